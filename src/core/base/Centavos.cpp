/*
 * Rounds floating-point amounts to whole cents, refusing figures that have no cents before llround
 * could overflow on them.
 */
#include "core/base/Centavos.h"

#include <QString>

#include <cmath>

namespace sicom {

std::optional<qint64> Centavos(double valor)
{
    // NaN, infinities and magnitudes of 1e15 or more give none before llround is ever reached.
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e15)
        return std::nullopt;
    return std::llround(valor * 100.0);
}

qint64 CentavosDe(double valor)
{
    if (const std::optional<qint64> centavos = Centavos(valor))
        return *centavos;
    throw ValorForaDaFaixa(ConversionError::Kind::Float,
        QStringLiteral("'%1' é um valor grande demais").arg(QString::number(valor, 'g', 17)));
}

} // namespace sicom
