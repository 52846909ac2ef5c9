/*
 * Pick list of the extra-budget entry types in TIPO_EXTRA, with a search field above the grid that
 * filters the loaded rows as the user types. With no text the rows are ordered by their codes;
 * with text they are ordered by their descriptions. CodigoEscolhido gives the current row's
 * CODIGO.
 */
#include "settings/ULocSubTipo.h"

#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

// A null subtype becomes an empty text and a null breakdown drops its " - ", so a subtype
// "Depósitos" with no breakdown gives "Depósitos".
SICOM_SQL(SqlSubtipos,
    "SELECT TE.*, COALESCE(TE.DESCR_SUBTIPO, '') || COALESCE(' - ' || TE.DESCR_DESDOBRA, '') "
    "AS DESCRICAO FROM TIPO_EXTRA TE ORDER BY TE.CODTIPO");

} // namespace

TFrmLocSubTipo::TFrmLocSubTipo(QWidget* parent)
    : TJanelaEscolha(parent, QStringLiteral("Pesquisa Tipo de Lançamento de Ficha Extra Orçamentária"),
        SqlSubtipos,
        { { QStringLiteral("CODIGO"), QStringLiteral("Código") },
            { QStringLiteral("CODTIPO"), QStringLiteral("Tipo") },
            { QStringLiteral("CODSUBTIPO"), QStringLiteral("SubTipo") },
            { QStringLiteral("CODDESDSUBTIPO"), QStringLiteral("Desd. SubTipo") },
            { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição") } })
{
    setObjectName(QStringLiteral("FrmLocSubTipo"));
    resize(720, 460);
    // The base window's cancel button is relabelled Fechar.
    BtnCancelar->setText(QStringLiteral("Fechar"));
    EdtLocalizar = NovoCampo(this, "EdtLocalizar", CampoTexto(QStringLiteral("Localizar"), 0));
    auto* linha = new QHBoxLayout();
    linha->setContentsMargins(8, 6, 8, 6);
    linha->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    linha->addWidget(EdtLocalizar, 1);
    // The search line goes at index 1 of the base window's vertical layout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, linha);
    connect(EdtLocalizar, &QLineEdit::textChanged, this, [this](const QString& texto) { Filtrar(texto); });
}

void TFrmLocSubTipo::showEvent(QShowEvent* event)
{
    TJanelaEscolha::showEvent(event);
    // The current text is applied after the base showing, because Filtrar does nothing until the
    // list is active.
    Filtrar(EdtLocalizar->text());
    EdtLocalizar->setFocus();
}

void TFrmLocSubTipo::Filtrar(const QString& texto)
{
    if (!Lista->Active())
        return;
    const QString procurado = texto.trimmed();
    if (procurado.isEmpty()) {
        // An empty search clears the filter function and orders by type, subtype and breakdown.
        Lista->SetFilterFunction({});
        Lista->SetIndexFieldNames(QStringLiteral("CODTIPO;CODSUBTIPO;CODDESDSUBTIPO"));
    } else {
        // Field positions are read once, outside the filter, which matches each row by position.
        const int subTipo = Lista->FieldIndex(QStringLiteral("DESCR_SUBTIPO"));
        const int desdobra = Lista->FieldIndex(QStringLiteral("DESCR_DESDOBRA"));
        // Matched as typed, in memory: quotes and "%" are plain characters here.
        Lista->SetFilterFunction([=](const ClientDataSet&, const ClientDataSet::Row& linha) {
            // The match is case-sensitive and needs the text in either description.
            return linha.value(subTipo).toString().contains(procurado)
                || linha.value(desdobra).toString().contains(procurado);
        });
        Lista->SetIndexFieldNames(QStringLiteral("DESCR_SUBTIPO;DESCR_DESDOBRA"));
    }
    Lista->SetFiltered(true);
    // Moves to the first row that passes, so the current row is always one that is shown.
    Lista->First();
}

std::optional<int> TFrmLocSubTipo::CodigoEscolhido()
{
    // No code when the list is inactive or nothing passes.
    if (!Lista->Active() || Lista->IsEmpty())
        return std::nullopt;
    return Lista->FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

} // namespace sicom
