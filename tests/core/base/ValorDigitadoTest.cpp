/*
 * Checks that typed amounts with dot thousands, comma decimals and an optional minus are read into
 * whole cents with a situation, and that formatted cents read back to the same amount. Reading
 * gives Vazio for blank text, DigitosDemais when the integer part, leading zeros aside, passes the
 * digit limit, FormaInvalida for misplaced separators or signs, and zero cents in every case but
 * Valido.
 */
#include "core/base/ValorDigitado.h"

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

using Situacao = ValorDigitado::Situacao;

TEST(ValorDigitado, LeCentavosExatos)
{
    const struct
    {
        const char* texto;
        int digitos;
        Situacao situacao;
        qint64 centavos;
    } casos[] = {
        { "", 10, Situacao::Vazio, 0 },
        { "   ", 10, Situacao::Vazio, 0 },
        { "1.234,56", 10, Situacao::Valido, 123456 },
        { " 1234,5 ", 10, Situacao::Valido, 123450 },
        { "4300", 10, Situacao::Valido, 430000 },
        { "-12,30", 10, Situacao::Valido, -1230 },
        { "0,07", 10, Situacao::Valido, 7 },
        { "9.999.999.999,99", 10, Situacao::Valido, 999999999999 },
        { "00000000001,00", 10, Situacao::Valido, 100 }, // leading zeros are no digits of the amount
        { "10.000.000.000,00", 10, Situacao::DigitosDemais, 0 },
        { "99999999999999,99", 14, Situacao::Valido, 9999999999999999 },
        { "99999999999999,99", 10, Situacao::DigitosDemais, 0 },
        { "999999999999999999", 16, Situacao::DigitosDemais, 0 },
        { "4300.50", 10, Situacao::FormaInvalida, 0 },
        { "1.23,00", 10, Situacao::FormaInvalida, 0 },
        { "12,345", 10, Situacao::FormaInvalida, 0 },
        { "1,2,3", 10, Situacao::FormaInvalida, 0 },
        { "1e18", 10, Situacao::FormaInvalida, 0 },
        { "--1", 10, Situacao::FormaInvalida, 0 },
        { ",50", 10, Situacao::FormaInvalida, 0 },
    };
    for (const auto& caso : casos) {
        // Latin-1 is enough here because every case is ASCII.
        const ValorDigitado lido = LerValorDigitado(QString::fromLatin1(caso.texto), caso.digitos);
        // Streaming the text names the failing case in the report.
        EXPECT_EQ(lido.situacao, caso.situacao) << caso.texto;
        EXPECT_EQ(lido.centavos, caso.centavos) << caso.texto;
    }
    EXPECT_EQ(kDigitosInteirosValor, 10);
    // A negative amount under one unit still keeps its sign.
    EXPECT_TRUE(LerValorDigitado(u"-0,01").Negativo());
}

TEST(ValorDigitado, FormataCentavosComoSeDigita)
{
    const struct
    {
        qint64 centavos;
        const char* texto;
    } casos[] = { { 0, "0,00" }, { 5, "0,05" }, { -50, "-0,50" }, { 123456, "1.234,56" },
        { 999999999999, "9.999.999.999,99" }, { -100000, "-1.000,00" } };
    for (const auto& caso : casos) {
        // Thousands grouped by dots: 123456 cents gives "1.234,56".
        EXPECT_EQ(FormatarCentavos(caso.centavos), QLatin1String(caso.texto));
        // What is shown reads back as the same amount.
        EXPECT_EQ(LerValorDigitado(FormatarCentavos(caso.centavos), 16).centavos, caso.centavos);
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
