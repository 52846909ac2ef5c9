/*
 * Pick list of the suppliers in DESFOR on the shared choice window, plus a lookup of a supplier's
 * name by CODIF. Escolher returns the code and the name straight from the current row.
 */
#include "settings/ULocCodif.h"

#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "settings/ConsultasJanela.h"

namespace sicom {

namespace {

SICOM_SQL(SqlCredores, "SELECT CODIF,NOME,INSMF FROM DESFOR");
SICOM_SQL(SqlNomeDoCredor, "SELECT NOME FROM DESFOR WHERE CODIF = ?");

} // namespace

TFrmLocCodif::TFrmLocCodif(QWidget* parent)
    : TJanelaEscolha(parent, QStringLiteral("Pesquisa Fornecedores"), SqlCredores,
        { { QStringLiteral("CODIF"), QStringLiteral("Código") },
            { QStringLiteral("NOME"), QStringLiteral("Nome") },
            { QStringLiteral("INSMF"), QStringLiteral("CPF/CNPJ") } })
{
    setObjectName(QStringLiteral("FrmLocCodif"));
}

std::optional<CampoPesquisa::Escolha> TFrmLocCodif::Escolher(QWidget* parent)
{
    TFrmLocCodif janela(parent);
    // A cancel, or an inactive or empty list, gives no choice.
    if (janela.exec() != QDialog::Accepted || !janela.Lista->Active() || janela.Lista->IsEmpty())
        return std::nullopt;
    return CampoPesquisa::Escolha { janela.Lista->FieldByName(QStringLiteral("CODIF")).AsLargeInt(),
        janela.Lista->FieldByName(QStringLiteral("NOME")).AsString() };
}

std::optional<QString> NomeFornecedor(qint64 codif)
{
    // Looks the name up in DESFOR by CODIF; the result stays empty when TextoDoCodigo finds
    // nothing.
    return TextoDoCodigo(SqlNomeDoCredor, codif);
}

} // namespace sicom
