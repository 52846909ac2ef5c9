#include "generation/RegrasCredor.h"

#include "core/base/Funcoes.h"
#include "core/data/ClientDataSet.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/LeituraCodigos.h"
#include "generation/Ret.h"

namespace sicom {

QString TipoCredor(const QString& codTip)
{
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
    if (codif.IsNull())
        return { descricao + QStringLiteral(" não tem credor informado e ") + destino + QLatin1Char('.'),
            resolverSemCodigo };
    return { descricao + QStringLiteral(" tem o credor de código \"") + codif.AsString()
            + QStringLiteral("\", que não existe no cadastro de fornecedores, e ") + destino
            + QLatin1Char('.'),
        OndeFornecedores };
}

bool CredorAusente(ArquivoEmGeracao& arquivo, const QString& campo, const Field& codif, const Field& credor,
    const QString& descricao, const QString& destino, const QString& resolverSemCodigo)
{
    if (!credor.IsNull())
        return false;
    const EntradaCredorAusente entrada = DescreverCredorAusente(codif, descricao, destino, resolverSemCodigo);
    arquivo.Log(campo, entrada.Descricao, entrada.Resolver);
    return true;
}

} // namespace sicom
