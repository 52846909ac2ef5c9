/*
 * Pick list of the procurements in CADLIC on the shared choice window, plus a lookup of a
 * procurement's description by NUMLIC. Escolher opens the list modally and, on acceptance, returns
 * the current row's NUMLIC with that description.
 */
#include "settings/ULocCadLic.h"

#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "settings/ConsultasJanela.h"

namespace sicom {

namespace {

SICOM_SQL(SqlLicitacoes, "SELECT EMPRESA,NUMLIC,DATAE,DTPUB,DTENC FROM CADLIC");
// Example: PROCLIC " 7 " with a null LICIT gives "Processo 7 - ".
SICOM_SQL(SqlDescricaoDaLicitacao,
    "SELECT 'Processo ' || COALESCE(TRIM(PROCLIC), '') || ' - ' || "
    "COALESCE(TRIM(LICIT), '') FROM CADLIC WHERE NUMLIC = ?");

} // namespace

TFrmLocCadLic::TFrmLocCadLic(QWidget* parent)
    : TJanelaEscolha(parent, QStringLiteral("Pesquisa Licitações"), SqlLicitacoes,
        { { QStringLiteral("EMPRESA"), QStringLiteral("Entidade") },
            { QStringLiteral("NUMLIC"), QStringLiteral("Licitação") },
            { QStringLiteral("DATAE"), QStringLiteral("Data") },
            { QStringLiteral("DTPUB"), QStringLiteral("Publicação") },
            { QStringLiteral("DTENC"), QStringLiteral("Encerramento") } })
{
    setObjectName(QStringLiteral("FrmLocCadLic"));
}

std::optional<CampoPesquisa::Escolha> TFrmLocCadLic::Escolher(QWidget* parent)
{
    TFrmLocCadLic janela(parent);
    // A cancel, or an inactive or empty list, gives no choice.
    if (janela.exec() != QDialog::Accepted || !janela.Lista->Active() || janela.Lista->IsEmpty())
        return std::nullopt;
    const qint64 numlic = janela.Lista->FieldByName(QStringLiteral("NUMLIC")).AsLargeInt();
    // The description is looked up again by NUMLIC; when none is found the text is empty.
    return CampoPesquisa::Escolha { numlic, DescricaoLicitacao(numlic).value_or(QString()) };
}

std::optional<QString> DescricaoLicitacao(qint64 numlic)
{
    return TextoDoCodigo(SqlDescricaoDaLicitacao, numlic);
}

} // namespace sicom
