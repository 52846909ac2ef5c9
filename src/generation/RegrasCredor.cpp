/*
 * Decides the creditor kind and company size that the creditor-bearing files send, and names in
 * the log any row whose creditor the register lacks. DescreverCredorAusente builds the entry's
 * text and its origin (the row itself, or the creditor of the row, and the screen where it is
 * fixed). CredorAusente writes that entry through the file being generated, but only when the
 * register's key came back null.
 */
#include "generation/RegrasCredor.h"

#include "core/base/Funcoes.h"
#include "core/data/ClientDataSet.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"
#include "generation/Ret.h"

namespace sicom {

QString TipoCredor(const QString& codTip)
{
    // When LerCodigo yields nothing, the creditor is taken as a person, the same as code 2.
    if (LerCodigo(codTip).isEmpty())
        return QStringLiteral("1");
    bool ok = false;
    const int valor = LerCodigo(codTip).toInt(&ok);
    if (ok && valor == 1)
        return QStringLiteral("2");
    if (ok && valor == 2)
        return QStringLiteral("1");
    return QString();
}

bool CodigoEntre(const QString& codigo, const QStringList& codigos)
{
    return !Empty(codigo) && codigos.contains(StrZero(codigo, 2));
}

QString PorteEmpresa(const QString& tipoCredor, const QString& tipoEmpresa)
{
    // A person ("1") always gets "0", whatever TIPO_EMPRESA holds.
    if (tipoCredor == QLatin1String("1"))
        return QStringLiteral("0");
    const QString tipo = LerFlag(tipoEmpresa);
    if (tipo == QLatin1String("ME"))
        return QStringLiteral("4");
    if (tipo == QLatin1String("MEI"))
        return QStringLiteral("3");
    if (tipo == QLatin1String("EPP"))
        return QStringLiteral("5");
    return QStringLiteral("8");
}

EntradaCredorAusente DescreverCredorAusente(
    const Field& codif, const QString& descricao, const QString& destino, const QString& resolverSemCodigo)
{
    // The row is the one the description names ("O Empenho "9006" de 10/03/2017"), without its
    // article; the supplier's code, when it has one, is what the register lacks.
    QString linha = descricao.trimmed();
    // Example: "O Empenho \"16\" de 12/02/2017" becomes "Empenho \"16\" de 12/02/2017".
    if (linha.startsWith(QLatin1String("O ")) || linha.startsWith(QLatin1String("A ")))
        linha = linha.mid(2);
    // With no code typed, the origin is the row itself, and the fix is sent to resolverSemCodigo.
    if (codif.IsNull()) {
        const OrigemCampos origem { linha, resolverSemCodigo };
        return { TGeraSicom::DescricaoComOrigem(
                     descricao + QStringLiteral(" não tem credor informado e ") + destino + QLatin1Char('.'),
                     &origem),
            TGeraSicom::ResolverComOrigem(QString(), &origem) };
    }
    // With code 123 and the description above, the origin reads "credor 123 do Empenho \"16\" de
    // 12/02/2017"; a description starting with "A " gives "da" instead of "do".
    const OrigemCampos origem { QStringLiteral("credor ") + codif.AsString().trimmed() + QStringLiteral(" d")
            + (descricao.startsWith(QLatin1String("A ")) ? QStringLiteral("a ") : QStringLiteral("o "))
            + linha,
        OndeFornecedores };
    return { TGeraSicom::DescricaoComOrigem(descricao + QStringLiteral(" tem o credor de código \"")
                     + codif.AsString() + QStringLiteral("\", que não existe no cadastro de fornecedores, e ")
                     + destino + QLatin1Char('.'),
                 &origem),
        TGeraSicom::ResolverComOrigem(QString(), &origem) };
}

bool CredorAusente(ArquivoEmGeracao& arquivo, const QString& campo, const Field& codif, const Field& credor,
    const QString& descricao, const QString& destino, const QString& resolverSemCodigo)
{
    // When the creditor is found, nothing is written and the function returns false, so the caller
    // goes on with the row.
    if (!credor.IsNull())
        return false;
    const EntradaCredorAusente entrada = DescreverCredorAusente(codif, descricao, destino, resolverSemCodigo);
    arquivo.Log(campo, entrada.Descricao, entrada.Resolver);
    return true;
}

} // namespace sicom
