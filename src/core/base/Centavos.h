#pragma once

// Amounts in cents from floating-point figures: the one place that rounds them, so that a figure
// no cents can hold is caught here instead of overflowing wherever it was rounded.

#include "core/base/ConversionError.h"

#include <QtGlobal>

#include <optional>

namespace sicom {

// A number too large for any amount field (and for the exact reading of amounts).
class ValorForaDaFaixa : public ConversionError
{
public:
    using ConversionError::ConversionError;
};

// An amount in cents, halves rounded away from zero; none for an amount whose cents a 64-bit
// sum of many could not hold (1e15 and beyond, or not a number): such a figure is no amount a
// field of the court takes, and rounding it would give an overflowed one.
std::optional<qint64> Centavos(double valor);

// The same for an amount that must have cents (one the database handed over, summed as it casts
// them to NUMERIC(18,2)): one that has none raises ValorForaDaFaixa naming it.
qint64 CentavosDe(double valor);

} // namespace sicom
