/*
 * A modal look-up of entity groups: the dialog puts a consultation grid over an OK/Cancel footer
 * and, each time it is shown, reopens CdsLocGrupo (TABEMPGRUPO ordered by GRUPO) into that grid.
 * Escolher runs it modally and, on acceptance, reads GRUPO and DESCRICAO from the data set's
 * current row while the dialog on its stack is still alive. The global FLocalizaEmpGrupo is
 * cleared by the destructor only when it points at the instance being destroyed.
 */
#include "core/ui/LocalizaEmpGrupo.h"

#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/uAppException.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace sicom {

TFLocalizaEmpGrupo* FLocalizaEmpGrupo = nullptr;

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(QWidget* parent)
    : QDialog(parent)
    , CdsLocGrupo(DM->Conexao, QStringLiteral("CdsLocGrupo"),
          QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO\norder by GRUPO"))
{
    setObjectName(QStringLiteral("FLocalizaEmpGrupo"));
    setWindowTitle(QStringLiteral("Entidades Contábeis Grupo"));
    resize(400, 320);

    gridpesquisa = new TGORVDBGridConsulta(this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    QPalette paleta = gridpesquisa->palette();
    paleta.setColor(QPalette::Base, TGORVDBGridConsulta::kCorParPadrao);
    gridpesquisa->setPalette(paleta);

    const RodapeOkCancela rodape
        = NovoRodapeOkCancela(this, gridpesquisa, QStringLiteral("&Ok"), QStringLiteral("&Cancela"));
    BtnOk = rodape.ok;
    BtnCancela = rodape.cancela;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gridpesquisa, 1);
    layout->addLayout(rodape.linha);
}

TFLocalizaEmpGrupo::~TFLocalizaEmpGrupo()
{
    // The global is cleared only when it names this window, so destroying another instance, such
    // as the stack one in Escolher, leaves a registered window in place.
    if (FLocalizaEmpGrupo == this)
        FLocalizaEmpGrupo = nullptr;
}

void TFLocalizaEmpGrupo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This runs on every showing, not only the first, so the list is read from the table again
    // each time the dialog appears. Column 1 is DESCRICAO in the list passed to ReabrirNaGrade,
    // and its width is set after the reopen.
    ExecutarProtegido([this] {
        ReabrirNaGrade(gridpesquisa, CdsLocGrupo,
            { { QStringLiteral("GRUPO"), QStringLiteral("GRUPO") },
                { QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO") } });
        gridpesquisa->setColumnWidth(1, 270);
        gridpesquisa->setFocus();
        return true;
    });
}

std::optional<TFLocalizaEmpGrupo::Escolha> TFLocalizaEmpGrupo::Escolher(QWidget* parent)
{
    TFLocalizaEmpGrupo janela(parent);
    // Nothing is chosen when the dialog is cancelled, when the data set is not open or when it
    // holds no rows, so FieldByName is read only on a current row.
    if (janela.exec() != QDialog::Accepted || !janela.CdsLocGrupo.Active() || janela.CdsLocGrupo.IsEmpty())
        return std::nullopt;
    return Escolha { janela.CdsLocGrupo.FieldByName(QStringLiteral("GRUPO")).Value(),
        janela.CdsLocGrupo.FieldByName(QStringLiteral("DESCRICAO")).AsString() };
}

} // namespace sicom
