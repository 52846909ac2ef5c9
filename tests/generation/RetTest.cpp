#include "generation/Ret.h"
#include "core/base/ConversionError.h"

#include <gtest/gtest.h>

using namespace sicom;

namespace {

struct CasoRet
{
    const char* tipo;
    QString valor;
    int tamanho;
    QString esperado;
};

void PrintTo(const CasoRet& c, std::ostream* os)
{
    *os << c.tipo << " '" << c.valor.toStdString() << "' " << c.tamanho;
}

class RetTabela : public ::testing::TestWithParam<CasoRet>
{
};

TEST_P(RetTabela, FormataComoOLeiaute)
{
    const CasoRet& c = GetParam();
    EXPECT_EQ(Ret(QString::fromLatin1(c.tipo), c.valor, c.tamanho), c.esperado);
}

// The examples of the layout rules first, then the edges that matter.
INSTANTIATE_TEST_SUITE_P(RetCasos, RetTabela,
    ::testing::Values(
        // texts
        CasoRet { "S", "Prefeitura", 13, "Prefeitura   " }, CasoRet { "S", "ABCDEFGH", 4, "ABCD" },
        CasoRet { "S", "", 3, "   " }, CasoRet { "S", "A\r\nB", 4, "AB  " },
        CasoRet { "S", "  AB", 6, "  AB  " }, // leading blanks stay
        CasoRet { "S", "Órgão – ç", 10, "Órgão – ç " }, CasoRet { "S", "ABC", 0, "" },
        CasoRet { "S", "A\rB", 4, "A\rB " }, // a lone CR is not a pair (the writer blanks it)
        // digits
        CasoRet { "N", "42", 6, "000042" }, CasoRet { "N", "1.234,56", 8, "00123456" },
        CasoRet { "N", "", 3, "000" }, CasoRet { "N", "1234567", 4, "1234567" },
        CasoRet { "N", " 12", 4, "0 12" }, CasoRet { "N", "12", 2, "12" },
        CasoRet { "N", "12  ", 4, "0012  " }, // a CHAR column padded with blanks comes out wider
        // amounts
        CasoRet { "V", "1234,5", 15, "000000001234,50" }, CasoRet { "V", "-12,5", 15, "-00000000012,50" },
        CasoRet { "V", "0", 15, "000000000000,00" }, CasoRet { "V", "", 15, "000000000000,00" },
        CasoRet { "V", "1234.5", 15, "000000001234,50" }, // as datasets render numbers
        CasoRet { "V", "1.234.567,891", 15, "000001234567,89" }, CasoRet { "V", "0,005", 6, "000,01" },
        CasoRet { "V", "-0,005", 6, "-00,01" }, CasoRet { "V", "-0,004", 6, "000,00" },
        CasoRet { "V", " 7,1 ", 6, "007,10" }, CasoRet { "V", "1e3", 8, "01000,00" },
        CasoRet { "V", "-123,45", 6, "-123,45" }, // digits fill the width: sign in front, never over a digit
        CasoRet { "V", "99999,99", 5, "99999,99" },
        // plain digits with one separator are read without the general pattern: the same results
        CasoRet { "V", "5.", 6, "005,00" }, CasoRet { "V", "-0", 6, "000,00" },
        CasoRet { "V", "12,34567", 8, "00012,35" }, CasoRet { "V", "+,5", 6, "000,50" },
        CasoRet { "V", "\t12\r", 6, "012,00" },
        // dates
        CasoRet { "DSBarra", "", 8, "        " }, CasoRet { "DSBarra", "   ", 8, "        " },
        CasoRet { "DSBarra", "05/06/2017", 8, "05062017" },
        CasoRet { "DSBarra", "2017-06-30", 3, "30062017" }, CasoRet { "D", "", 10, "" },
        CasoRet { "D", "1/6/2017", 10, "01/06/2017" }, CasoRet { "D", "29.02.2016", 10, "29/02/2016" },
        CasoRet { "D", " 30/06/2017\t", 10, "30/06/2017" },
        CasoRet { "D", "30/06/2017 10:20:30", 10, "30/06/2017" },
        CasoRet { "D", "30/06/17", 10, "30/06/2017" }, CasoRet { "DSBarra", "29/02/2016", 8, "29022016" },
        // tax numbers
        CasoRet { "CPFSemPontos", "1.2-3/4,5", 6, "012345" },
        CasoRet { "CPFSemPontos", "1234", 8, "00001234" },
        CasoRet { "CPFSemPontos", "12.345.678/0001-90", 14, "12345678000190" },
        CasoRet { "CPFSemPontos", "123456789012345", 14, "123456789012345" },
        // any other kind: the value without CR LF pairs, cut, not padded; kinds are case-sensitive
        CasoRet { "X", "A\r\nBCDE", 3, "ABC" }, CasoRet { "s", "AB", 4, "AB" },
        CasoRet { "", "AB", 4, "AB" }));

TEST(RetConversao, ValorQueNaoENumeroLevantaErro)
{
    for (const QString& valor :
        { QStringLiteral("abc"), QStringLiteral("1,2,3"), QStringLiteral("12a"), QStringLiteral("-"),
            QStringLiteral(","), QStringLiteral("   "), QStringLiteral("1.2.3"), QStringLiteral("--5"),
            QStringLiteral("1 2"), QString::fromUtf8("\u0663") /* an Arabic digit */ }) {
        SCOPED_TRACE(valor.toStdString());
        EXPECT_THROW(Ret(QStringLiteral("V"), valor, 10), ConversionError);
    }
}

// A number too large for the exact reading is told apart from a text that is no number.
TEST(RetConversao, ValorGrandeDemaisLevantaErroProprio)
{
    for (const QString& valor : { QStringLiteral("1e15"), QStringLiteral("-1E+15"),
             QStringLiteral("1000000000000000"), QStringLiteral("123.456.789.012.345,00"),
             QStringLiteral("000000000000000123") /* more than fourteen digits, zeros or not */ }) {
        SCOPED_TRACE(valor.toStdString());
        EXPECT_THROW(Ret(QStringLiteral("V"), valor, 16), ValorForaDaFaixa);
    }
    EXPECT_EQ(
        Ret(QStringLiteral("V"), QStringLiteral("99999999999999"), 17), QStringLiteral("99999999999999,00"));
}

TEST(RetConversao, DataInvalidaLevantaErro)
{
    for (const QString& valor : { QStringLiteral("31/02/2017"), QStringLiteral("2017"),
             QStringLiteral("ontem"), QStringLiteral("13/13/2017"), QStringLiteral("29/02/2017"),
             QStringLiteral("00/06/2017"), QStringLiteral("3O/06/2017") }) {
        SCOPED_TRACE(valor.toStdString());
        EXPECT_THROW(Ret(QStringLiteral("DSBarra"), valor, 8), ConversionError);
        EXPECT_THROW(Ret(QStringLiteral("D"), valor, 10), ConversionError);
    }
}

TEST(RetConversao, ValorEmDezMilesimos)
{
    EXPECT_EQ(LerValorDezMilesimos(QStringLiteral("12,3449")), 123449);
    EXPECT_EQ(LerValorDezMilesimos(QStringLiteral("12.34495")), 123450);
    EXPECT_EQ(LerValorDezMilesimos(QStringLiteral("-0,00005")), -1);
    EXPECT_EQ(LerValorDezMilesimos(QStringLiteral("+3")), 30000);
    EXPECT_EQ(LerValorDezMilesimos(QStringLiteral(",5")), 5000);
}

} // namespace
