/*
 * Checks the report formatting helpers against fixed Brazilian-style outputs. Two table-driven
 * suites run each row of mask cases through FormatarNumero and each centavo amount through
 * ValorExtensoCentavos. The plain tests check that output ignores the default locale, that
 * FormatarValor picks a format by the variant's type, and that ValorExtenso rounds reais to the
 * centavo. The locale test changes the process-wide default locale and puts it back before it
 * ends.
 */
#include "reports/ReportFormat.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// One row of the mask table: an input value, a mask in the report's own syntax, and the exact text
// expected. The strings are UTF-8 and are converted when the row is used.
struct MaskCase
{
    double value;
    const char* mask;
    const char* expected;
};

class ReportNumberMask : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(ReportNumberMask, FormatsTheBrazilianWay)
{
    const MaskCase& c = GetParam();
    // The value and mask go into the failure message, so a failing row can be found among the many
    // instances.
    EXPECT_EQ(FormatarNumero(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
        << c.value << " " << c.mask;
}

// ';' splits the mask into positive, negative and zero sections, and a single section gets a minus
// added. Only '#' digits turn 0 into empty text, while "#000000" pads 42 to six digits but leaves
// 1234567 whole. The '%' mask shows 87.5 as "87,5%", so the value is not multiplied by 100.
INSTANTIATE_TEST_SUITE_P(Masks, ReportNumberMask,
    ::testing::Values(MaskCase { 1234.56, "#,0.00;-#,0.00", "1.234,56" },
        MaskCase { -1234.56, "#,0.00;-#,0.00", "-1.234,56" }, MaskCase { 0.0, "#,0.00;-#,0.00", "0,00" },
        MaskCase { 1234567.891, "#,0.00", "1.234.567,89" },
        MaskCase { -0.004, "#,0.00;-#,0.00", "0,00" }, // never "-0,00"
        MaskCase { 1.005, "#,0.00", "1,01" }, // half away from zero despite binary 1.00499...
        MaskCase { 2.675, "0.00", "2,68" }, MaskCase { 999.999, "#,0.00", "1.000,00" },
        MaskCase { 42, "#000000", "000042" }, MaskCase { 1234567, "#000000", "1234567" },
        MaskCase { 7, "000", "007" }, MaskCase { 0, "##########", "" }, MaskCase { 123, "##########", "123" },
        MaskCase { 1500, "###,###,##0.00", "1.500,00" },
        MaskCase { -5, "#,0.00", "-5,00" }, // one section: the minus is added
        MaskCase { -5, "#,0.00;(#,0.00)", "(5,00)" }, MaskCase { 0, "#,0.00;-#,0.00;\"zero\"", "zero" },
        MaskCase { 0.5, "#,0.##", "0,5" }, MaskCase { 12.5, "R$ #,0.00", "R$ 12,50" },
        MaskCase { 87.5, "0.0%", "87,5%" }));

TEST(ReportFormat, SameOutputWhateverTheLocale)
{
    // Holds the default locale in effect now, so the last line can restore it. EXPECT failures do
    // not stop the test, so the restore still runs and later tests keep their locale.
    const QLocale previous;
    // en_US uses '.' for decimals and month-first dates, so any output that followed the default
    // locale would differ from the Brazilian strings below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatarNumero(1234.56, QStringLiteral("#,0.00")), QStringLiteral("1.234,56"));
    EXPECT_EQ(FormatarData(QDate(2017, 1, 31)), QStringLiteral("31/01/2017"));
    EXPECT_EQ(FormatarHora(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
    QLocale::setDefault(previous);
}

TEST(ReportFormat, ValuesByType)
{
    EXPECT_EQ(FormatarValor(QVariant(QDate(2017, 12, 5))), QStringLiteral("05/12/2017"));
    EXPECT_EQ(FormatarValor(QVariant(QDateTime(QDate(2017, 3, 1), QTime(8, 0, 0)))),
        QStringLiteral("01/03/2017 08:00:00"));
    EXPECT_EQ(FormatarValor(QVariant(12)), QStringLiteral("12"));
    // A double with no mask comes out with two decimals, while the int above has none.
    EXPECT_EQ(FormatarValor(QVariant(12.3)), QStringLiteral("12,30"));
    // With the third argument true, a zero amount becomes empty text. With false, the same value
    // and mask give "0,00".
    EXPECT_EQ(FormatarValor(QVariant(0.0), QStringLiteral("#,0.00"), true), QString());
    EXPECT_EQ(FormatarValor(QVariant(0.0), QStringLiteral("#,0.00"), false), QStringLiteral("0,00"));
    EXPECT_EQ(FormatarValor(QVariant(QStringLiteral("texto"))), QStringLiteral("texto"));
    EXPECT_EQ(FormatarValor(QVariant()), QString());
    EXPECT_EQ(FormatarData(QDate()), QString());
}

struct WordsCase
{
    // Hundredths of a real, so 123456 is R$ 1234,56. Being 64-bit, it reaches the billions case of
    // 300000000000.
    qint64 centavos;
    const char* expected;
};

class ReportAmountInWords : public ::testing::TestWithParam<WordsCase>
{
};

TEST_P(ReportAmountInWords, WritesReaisAndCentavos)
{
    const WordsCase& c = GetParam();
    EXPECT_EQ(ValorExtensoCentavos(c.centavos), QString::fromUtf8(c.expected)) << c.centavos;
}

// Exact millions and billions take "de reais", while "dois milhões e um reais" does not. Hundreds
// and thousands are joined by "e" only as the cases show. A negative amount is prefixed with
// "menos".
INSTANTIATE_TEST_SUITE_P(Amounts, ReportAmountInWords,
    ::testing::Values(WordsCase { 0, "zero reais" }, WordsCase { 100, "um real" },
        WordsCase { 1, "um centavo" }, WordsCase { 50, "cinquenta centavos" },
        WordsCase { 150, "um real e cinquenta centavos" },
        WordsCase { 123456, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos" },
        WordsCase { 100000000, "um milhão de reais" },
        WordsCase { 200000101, "dois milhões e um reais e um centavo" }, WordsCase { 10000, "cem reais" },
        WordsCase { 10100, "cento e um reais" }, WordsCase { 110000, "mil e cem reais" },
        WordsCase { 120000, "mil e duzentos reais" }, WordsCase { 101500, "mil e quinze reais" },
        WordsCase { 2100000, "vinte e um mil reais" },
        WordsCase { 1411100, "quatorze mil cento e onze reais" },
        WordsCase { 99999999,
            "novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos" },
        WordsCase { 110000000, "um milhão e cem mil reais" },
        WordsCase { 123456789000,
            "um bilhão duzentos e trinta e quatro milhões quinhentos e sessenta e sete mil oitocentos e "
            "noventa reais" },
        WordsCase { 300000000000, "três bilhões de reais" },
        WordsCase { -250, "menos dois reais e cinquenta centavos" }));

TEST(ReportFormat, AmountInWordsFromReaisRoundsToTheCentavo)
{
    EXPECT_EQ(ValorExtenso(1234.56),
        QStringLiteral("mil duzentos e trinta e quatro reais e cinquenta e seis centavos"));
    // 0.015 is stored just below 0.015 in binary, yet it gives two centavos. The amount is rounded
    // half away from zero, the same way the 1.005 mask case is.
    EXPECT_EQ(ValorExtenso(0.015), QStringLiteral("dois centavos"));
    EXPECT_EQ(ValorExtenso(2000001.01), QStringLiteral("dois milhões e um reais e um centavo"));
}

} // namespace

} // namespace SICOM_UNITY_ID
