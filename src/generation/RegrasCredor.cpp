#include "generation/RegrasCredor.h"

#include "core/base/Funcoes.h"
#include "generation/LeituraCodigos.h"

namespace sicom {

QString TipoCredor(const QString& codTip)
{
    bool ok = false;
    const int valor = codTip.trimmed().toInt(&ok);
    return ok && valor == 1 ? QStringLiteral("2") : QStringLiteral("1");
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

} // namespace sicom
