#include "core/base/Centavos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

struct CasoCentavos
{
    double valor;
    std::optional<qint64> centavos; // none: no amount a field takes
};

// Halves away from zero; a figure whose cents a sum of many could not hold, or no number at
// all, has none (rounded unguarded, 1e17 would give an overflowed amount and NaN any value).
TEST(Centavos, ArredondaOuRecusa)
{
    const CasoCentavos casos[] = {
        { 0.0, 0 },
        { 1234.56, 123456 },
        { -1234.56, -123456 },
        { 0.125, 13 },
        { -0.125, -13 },
        { 999999999999.99, 99999999999999 },
        { 9e14, 90000000000000000 },
        { 1e15, std::nullopt },
        { -1e15, std::nullopt },
        { 1e17, std::nullopt },
        { std::numeric_limits<double>::infinity(), std::nullopt },
        { std::nan(""), std::nullopt },
    };
    for (const CasoCentavos& caso : casos) {
        SCOPED_TRACE(caso.valor);
        EXPECT_EQ(Centavos(caso.valor), caso.centavos);
        if (caso.centavos)
            EXPECT_EQ(CentavosDe(caso.valor), *caso.centavos);
        else
            EXPECT_THROW(CentavosDe(caso.valor), ValorForaDaFaixa);
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
