#include "settings/ULocCodif.h"

#include "core/data/BaseDados.h"
#include "settings/ConsultasJanela.h"

namespace sicom {

TFrmLocCodif::TFrmLocCodif(QWidget* parent)
    : TJanelaEscolha(parent, QStringLiteral("Pesquisa Fornecedores"),
        QStringLiteral("SELECT CODIF,NOME,INSMF FROM DESFOR"),
        { { QStringLiteral("CODIF"), QStringLiteral("Código") },
            { QStringLiteral("NOME"), QStringLiteral("Nome") },
            { QStringLiteral("INSMF"), QStringLiteral("CPF/CNPJ") } })
{
    setObjectName(QStringLiteral("FrmLocCodif"));
}

std::optional<CampoPesquisa::Escolha> TFrmLocCodif::Escolher(QWidget* parent)
{
    TFrmLocCodif janela(parent);
    if (janela.exec() != QDialog::Accepted || !janela.Lista->Active() || janela.Lista->IsEmpty())
        return std::nullopt;
    return CampoPesquisa::Escolha { janela.Lista->FieldByName(QStringLiteral("CODIF")).AsLargeInt(),
        janela.Lista->FieldByName(QStringLiteral("NOME")).AsString() };
}

std::optional<QString> NomeFornecedor(qint64 codif)
{
    return TextoDoCodigo(QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = ?"), codif);
}

} // namespace sicom
