/*
 * Checks that CodigoTceCanonico keeps only a code's digits, in their order. Masked and plain forms
 * of one code therefore compare equal, and blanks, dots and letters are dropped.
 */
#include "core/base/CodigosTce.h"

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

TEST(CodigosTce, ComparaSoOsDigitos)
{
    const struct
    {
        const char* codigo;
        const char* canonico;
    } casos[] = {
        { "11120431", "11120431" },
        { "1112.04.31", "11120431" },
        { " 1.1.1 1 ", "1111" },
        { "90000.00.00", "900000000" },
        { "", "" },
        { " . ", "" },
        { "A1B2", "12" },
    };
    for (const auto& caso : casos)
        EXPECT_EQ(CodigoTceCanonico(QString::fromUtf8(caso.codigo)), QString::fromUtf8(caso.canonico))
            << caso.codigo;
    EXPECT_EQ(CodigoTceCanonico(QStringLiteral("1112.04.31")), CodigoTceCanonico(QStringLiteral("11120431")));
    // Dropping one digit gives a different canonical text, so removing separators does not merge
    // these two codes.
    EXPECT_NE(
        CodigoTceCanonico(QStringLiteral("1112.04.31")), CodigoTceCanonico(QStringLiteral("1112.04.3")));
}

} // namespace

} // namespace SICOM_UNITY_ID
