/*
 * Table-driven tests for the text, search, number and date helpers. Text cases share one
 * parameterized test that applies each helper to an input. The search tests check that PESQUISA
 * builds a LIKE condition whose typed words travel only as bound values, with wildcards escaped.
 * The number tests pin down rounding, masks and parsing. The date tests pin down leap years, month
 * ends and period arithmetic, where parts that are not numbers raise ConversionError. TextoData is
 * compared with Qt's own formatting.
 */
#include "core/base/Funcoes.h"
#include "core/base/ConversionError.h"
#include "core/base/TextoData.h"
#include "core/base/funcoes_tce.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

struct TextCase
{
    const char* routine;
    // Holds the helper under test as a function object, so helpers with the same signature share
    // one table.
    std::function<QString(const QString&)> apply;
    QString input;
    QString expected;
};

// Lets gtest name a failing parameter as routine("input") instead of dumping the struct's raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.routine << "(\"" << c.input.toStdString() << "\")";
}

class FuncoesTexto : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(FuncoesTexto, GivesTheExpectedText)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(c.apply(c.input), c.expected) << c.routine;
}

// A long text whose last three characters differ from the rest, used by the Upper and Right cases.
const QString k300 = QString(297, u'x') + QStringLiteral("abc");

// Notable rows: RTrim of several blanks leaves a single blank. OnlyCarac drops digits and turns
// any other character that is not an ASCII letter into a blank. Upper changes only ASCII letters.
// SemAcentos maps accented vowels, ª and º to plain letters, & to E and punctuation to blanks,
// while grave vowels and ñ stay. MascaraCnpjCpfCei masks 14 digits as a CNPJ, 12 as a CEI and 11
// as a CPF; digits of any other count come back bare.
INSTANTIATE_TEST_SUITE_P(Tabela, FuncoesTexto,
    ::testing::Values(
        // AllTrim removes every blank, also inside; tabs stay.
        TextCase { "AllTrim", AllTrim, " a b c ", "abc" }, TextCase { "AllTrim", AllTrim, "\t a\n", "\ta\n" },
        TextCase { "AllTrim", AllTrim, "", "" }, TextCase { "LTrim", LTrim, "  a b ", "a b " },
        TextCase { "LTrim", LTrim, "\ta", "\ta" }, TextCase { "RTrim", RTrim, "  a b  ", "  a b" },
        TextCase { "RTrim", RTrim, "   ", " " }, TextCase { "RTrim", RTrim, " ", " " },
        TextCase { "RTrim", RTrim, "", "" }, TextCase { "RTrim", RTrim, "a\t ", "a\t" },
        TextCase { "TiraEnter", TiraEnter, "a\r\nb\nc\r", "abc" },
        TextCase { "TiraEnter", TiraEnter, "a\tb", "a\tb" },
        TextCase { "OnlyDigit", OnlyDigit, "a1-2.3é4 5", "12345" },
        TextCase { "OnlyDigit", OnlyDigit,
            QString::fromUtf8("x\u0661"
                              "2"),
            "2" }, // other scripts' digits are not digits
        TextCase { "Peganumero", Peganumero, "(67) 3321-0000", "6733210000" },
        TextCase { "OnlyDigit_Carac", OnlyDigit_Carac, "Ab-1 é_Z\t", "Ab1 Z" },
        TextCase { "OnlyCarac", OnlyCarac, "AB-12c", "AB c" },
        TextCase { "OnlyCarac", OnlyCarac, "é\t1", "  " }, TextCase { "Upper", Upper, "ação", "AçãO" },
        TextCase { "Upper", Upper, "abc xyz_ñ", "ABC XYZ_ñ" },
        TextCase { "Upper", Upper, k300, QString(297, u'X') + QStringLiteral("ABC") },
        TextCase { "SemAcentos", SemAcentos, "Ação & Cia", "Acao E Cia" },
        TextCase { "SemAcentos", SemAcentos, "ÀÂÃÁ ÊÉ Í ÔÕÓ ÛÚÜ Ç", "AAAA EE I OOO UUU C" },
        TextCase { "SemAcentos", SemAcentos, "àâãáª êé í ôõóº° ûúü ç", "aaaaa ee i ooooo uuu c" },
        TextCase { "SemAcentos", SemAcentos, "*?!@#$%\u00B4`\u00A8^~\"'", QString(14, u' ') },
        TextCase { "SemAcentos", SemAcentos, "è ì ò ù È ñ Ñ", "è ì ò ù È ñ Ñ" },
        TextCase { "MascaraCnpjCpfCei", MascaraCnpjCpfCei, "12345678000190", "12.345.678/0001-90" },
        TextCase { "MascaraCnpjCpfCei", MascaraCnpjCpfCei, "123456789012", "12.345.67890-12" },
        TextCase { "MascaraCnpjCpfCei", MascaraCnpjCpfCei, "123.456.789-09", "123.456.789-09" },
        TextCase { "MascaraCnpjCpfCei", MascaraCnpjCpfCei, "12345678909", "123.456.789-09" },
        TextCase { "MascaraCnpjCpfCei", MascaraCnpjCpfCei, "12.3-4", "1234" },
        TextCase { "MascaraCnpjCpfCei", MascaraCnpjCpfCei, "", "" }));

TEST(FuncoesTexto, EmptyIsTrueOnlyForBlanks)
{
    EXPECT_TRUE(Empty(""));
    EXPECT_TRUE(Empty(" "));
    EXPECT_TRUE(Empty(QString(300, u' ')));
    // Only the space character counts as blank: a tab, a newline or a no-break space makes the
    // text non-empty.
    EXPECT_FALSE(Empty("\t"));
    EXPECT_FALSE(Empty(" \n "));
    EXPECT_FALSE(Empty("  a"));
    EXPECT_FALSE(Empty(QString(QChar(0xA0)))); // a no-break space is not a blank
}

TEST(FuncoesTexto, SemAcentosKeepsTheLength)
{
    const QString text = QStringLiteral("Joã'o \"da\" Silva & Cia nº 5 - 100% ok?");
    // Each replaced character becomes exactly one character (& becomes E, a quote becomes a
    // blank), so positions in fixed-width text stay put.
    EXPECT_EQ(SemAcentos(text).size(), text.size());
}

TEST(FuncoesTexto, SeTemCaracter)
{
    // Digits alone are not characters; any other character, even a blank, is.
    EXPECT_FALSE(SeTemCaracter(""));
    EXPECT_FALSE(SeTemCaracter("0123456789"));
    EXPECT_TRUE(SeTemCaracter("12a"));
    EXPECT_TRUE(SeTemCaracter("1 2"));
}

TEST(FuncoesTexto, OneCharacterTests)
{
    EXPECT_TRUE(IsDigit("5"));
    EXPECT_FALSE(IsDigit("a"));
    EXPECT_FALSE(IsDigit(""));
    // IsCarac accepts ASCII letters and the blank but not accented letters, as OnlyCarac does.
    EXPECT_TRUE(IsCarac("W"));
    EXPECT_TRUE(IsCarac(" "));
    EXPECT_FALSE(IsCarac("é"));
    EXPECT_FALSE(IsCarac("1"));
    EXPECT_TRUE(IsDigit_Carac("0"));
    EXPECT_TRUE(IsDigit_Carac("y"));
    EXPECT_FALSE(IsDigit_Carac("-"));
}

TEST(FuncoesTexto, RightCountsFromTheEnd)
{
    EXPECT_EQ(Right("abc", 5), "abc");
    EXPECT_EQ(Right("abc", 3), "abc");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Right("abc", 0), "");
    // A negative count is treated like zero.
    EXPECT_EQ(Right("abc", -1), "");
    EXPECT_EQ(Right("", 2), "");
    EXPECT_EQ(Right(k300, 3), "abc");
}

TEST(FuncoesTexto, ReplicAndZerosDireita)
{
    EXPECT_EQ(Replic(3, u'x'), "xxx");
    EXPECT_EQ(Replic(0, u'x'), "");
    EXPECT_EQ(Replic(-2, u'x'), "");
    // ZerosDireita pads on the right with the given character up to the length and does not cut a
    // longer text.
    EXPECT_EQ(ZerosDireita("12", u'0', 5), "12000");
    EXPECT_EQ(ZerosDireita("123456", u'0', 3), "123456");
    EXPECT_EQ(ZerosDireita("", u' ', 2), "  ");
    EXPECT_EQ(IifStr(true, "a", "b"), "a");
    EXPECT_EQ(IifStr(false, "a", "b"), "b");
}

TEST(FuncoesTexto, StrZeroKeepsDigitsOnlyAndCutsFromTheLeft)
{
    EXPECT_EQ(StrZero("12", 5), "00012");
    // StrZero keeps only the digits, pads them on the left with zeros and cuts from the left.
    // "AB-1.234" gives "1234" and then "234"; "-12,5" gives "125" and then "00125".
    EXPECT_EQ(StrZero("AB-1.234", 3), "234");
    EXPECT_EQ(StrZero("-12,5", 5), "00125");
    EXPECT_EQ(StrZero("", 3), "000");
    EXPECT_EQ(StrZero("123", 0), "");
    EXPECT_EQ(StrZero("123", -4), "");
    EXPECT_EQ(StrZero(" 7 ", 255).size(), 255);
}

TEST(FuncoesTexto, IntZeroPutsZerosBeforeTheSign)
{
    // Zeros go to the left of the minus sign, and a wider number keeps its rightmost digits:
    // 123456 in three places gives "456".
    EXPECT_EQ(IntZero(-5, 4), "00-5");
    EXPECT_EQ(IntZero(12, 5), "00012");
    EXPECT_EQ(IntZero(123456, 3), "456");
    EXPECT_EQ(IntZero(7, 0), "");
    EXPECT_EQ(IntZero(0, 2), "00");
}

TEST(FuncoesTexto, StrZeroOfFuncoesTceNeverCutsNorDrops)
{
    // STRZERO pads the whole text, sign and comma included, and leaves longer text whole.
    EXPECT_EQ(STRZERO("12", 5), "00012");
    EXPECT_EQ(STRZERO("-1,5", 6), "00-1,5");
    EXPECT_EQ(STRZERO("123456", 3), "123456");
    EXPECT_EQ(STRZERO("", 2), "00");
}

// ---- search filter

TEST(FuncoesPesquisa, BuildsOneBoundPatternPerWord)
{
    // Each ;-separated word gives one condition with its own placeholder, joined by AND. The first
    // word is upper-cased as a prefix pattern and the rest as substring patterns; ASCII_CHAR(92)
    // names the backslash as LIKE's escape.
    const FiltroPesquisa filtro = PESQUISA("NOME", "joao;silva");
    const QString term
        = QStringLiteral(" (Upper(NOME) like Upper(CAST(? AS VARCHAR(1024))) ESCAPE ASCII_CHAR(92))");
    EXPECT_EQ(filtro.condition, term + QStringLiteral(" AND ") + term);
    EXPECT_EQ(filtro.params, (QVariantList { "JOAO%", "%SILVA%" }));
}

TEST(FuncoesPesquisa, PatternsTrimEveryWordButTheLast)
{
    // The first and middle words are trimmed of blanks but not of tabs, while the last keeps its
    // leading blank. Empty text gives a lone "%", and a trailing ; gives "%%", which matches
    // anything.
    EXPECT_EQ(PesquisaPadroes("joao ; silva"), (QStringList { "JOAO%", "% SILVA%" }));
    EXPECT_EQ(PesquisaPadroes(" ana ;b; ção"), (QStringList { "ANA%", "%B%", "% çãO%" }));
    EXPECT_EQ(PesquisaPadroes("\tana\t;x"), (QStringList { "\tANA\t%", "%X%" }));
    EXPECT_EQ(PesquisaPadroes(""), QStringList { "%" });
    EXPECT_EQ(PesquisaPadroes("joao;"), (QStringList { "JOAO%", "%%" }));
}

TEST(FuncoesPesquisa, TypedTextNeverReachesTheStatement)
{
    const FiltroPesquisa filtro = PESQUISA("NOME", "o'brien'); delete from x; --");
    // The typed quote and SQL stay in the bound values. The condition holds one ? per ;-separated
    // word, three here.
    EXPECT_FALSE(filtro.condition.contains(u'\''));
    EXPECT_FALSE(filtro.condition.contains("delete"));
    EXPECT_EQ(filtro.params, (QVariantList { "O'BRIEN')%", "%DELETE FROM X%", "% --%" }));
    EXPECT_EQ(filtro.condition.count(u'?'), 3);
}

TEST(FuncoesPesquisa, WildcardsTypedInTheWordsAreEscaped)
{
    // A % or _ the user types gets a backslash so LIKE matches it literally, and a typed backslash
    // is doubled. The wildcards the pattern adds itself stay bare: "50%" becomes 50\%%.
    EXPECT_EQ(PESQUISA("NOME", "50%;a_b").params, (QVariantList { "50\\%%", "%A\\_B%" }));
    EXPECT_EQ(PESQUISA("NOME", "c:\\x").params, QVariantList { "C:\\\\X%" });
    EXPECT_EQ(EscapaLike("100% o_k\\"), "100\\% o\\_k\\\\");
    EXPECT_EQ(EscapaLike("joão"), "joão");
}

// ---- numbers

struct FormatCase
{
    double value;
    const char* mask;
    const char* expected;
};

class FuncoesFormatar : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FuncoesFormatar, LaysTheMaskFromTheRight)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(Formatar(c.value, c.mask), QString::fromUtf8(c.expected)) << c.value << " " << c.mask;
}

// Output is as wide as the mask when the number fits ("###.###.##0,00" is 14 characters). A minus
// sits just left of the first digit, and blanks fill the rest. A number wider than the mask is not
// cut: its extra digits go on the left with no separator, as in 1234.567.890,50.
INSTANTIATE_TEST_SUITE_P(Tabela, FuncoesFormatar,
    ::testing::Values(FormatCase { 1234567.891, "###.###.##0,00", "  1.234.567,89" },
        FormatCase { -1234.5, "###.###.##0,00", "     -1.234,50" },
        FormatCase { -123456, "###.###.##0,00", "   -123.456,00" },
        FormatCase { -999, "###.###.##0,00", "       -999,00" },
        FormatCase { 0, "###.###.##0,00", "          0,00" }, FormatCase { 12345, "##0,00", "12345,00" },
        FormatCase { 0.125, "##0,00", "  0,13" }, // a half rounds away from zero
        FormatCase { -0.125, "##0,00", " -0,13" },
        FormatCase { 1.005, "##0,00", "  1,00" }, // 1.005 is stored just below the half
        FormatCase { 999.995, "##0,00", "1000,00" }, // stored just above the half
        FormatCase { 1234.5, "########0,00", "     1234,50" },
        FormatCase { 1234567890123.45, "###.###.###.###.##0,00", "  1.234.567.890.123,45" },
        FormatCase { 1234567890.5, "###.###.##0,00", "1234.567.890,50" }));

TEST(FuncoesNumeros, ArredondaCurrencyRoundsHalvesAwayFromZero)
{
    // Takes a long double; a half in the last kept place goes away from zero for both signs, so
    // -0.125 at two places gives -0.13.
    EXPECT_DOUBLE_EQ(Arredonda_Currency(1.5L, 0), 2.0);
    EXPECT_DOUBLE_EQ(Arredonda_Currency(-1.5L, 0), -2.0);
    EXPECT_DOUBLE_EQ(Arredonda_Currency(0.125L, 2), 0.13);
    EXPECT_DOUBLE_EQ(Arredonda_Currency(-0.125L, 2), -0.13);
    EXPECT_DOUBLE_EQ(Arredonda_Currency(2.675, 2), 2.67); // the double is below 2.675
    EXPECT_DOUBLE_EQ(Arredonda_Currency(1234.5678L, 3), 1234.568);
}

TEST(FuncoesNumeros, VarToFloat)
{
    // Null gives 0 and true gives -1. Text uses comma as the decimal mark and dot for thousands,
    // with blanks around allowed; text that is no number raises ConversionError.
    EXPECT_EQ(VarToFloat(QVariant()), 0.0);
    EXPECT_EQ(VarToFloat(QVariant(3)), 3.0);
    EXPECT_EQ(VarToFloat(QVariant(QStringLiteral("1.234,5"))), 1234.5);
    EXPECT_EQ(VarToFloat(QVariant(QStringLiteral(" 2,25 "))), 2.25);
    EXPECT_EQ(VarToFloat(QVariant(true)), -1.0);
    EXPECT_EQ(VarToFloat(QVariant(QDate(1900, 1, 1))), 2.0);
    EXPECT_THROW(VarToFloat(QVariant(QStringLiteral("abc"))), ConversionError);
}

TEST(FuncoesNumeros, StrToIntReadsLikeThePlatform)
{
    // Leading blanks, a sign, leading zeros and the hex prefixes $ and 0x are accepted. A trailing
    // blank, a leading tab, a decimal point, a lone sign or a value past INT_MAX raises
    // ConversionError.
    EXPECT_EQ(StrToInt("12"), 12);
    EXPECT_EQ(StrToInt("  12"), 12);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(StrToInt("+7"), 7);
    EXPECT_EQ(StrToInt("007"), 7);
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_EQ(StrToInt("0x10"), 16);
    EXPECT_EQ(StrToInt("-2147483648"), INT_MIN);
    for (const char* bad : { "", " ", "12 ", "1a", "\t1", "2147483648", "-", "1.0" })
        EXPECT_THROW(StrToInt(bad), ConversionError) << bad;
}

// ---- dates and periods

TEST(FuncoesDatas, AnoBiSextoAndBissexto)
{
    EXPECT_TRUE(AnoBiSexto(2016));
    EXPECT_TRUE(AnoBiSexto(2000));
    EXPECT_FALSE(AnoBiSexto(1900));
    EXPECT_FALSE(AnoBiSexto(2017));
    // Bissexto takes a two-digit year, and "00" counts as leap although AnoBiSexto(1900) is false.
    EXPECT_TRUE(Bissexto("00"));
    EXPECT_TRUE(Bissexto("16"));
    EXPECT_FALSE(Bissexto("17"));
    EXPECT_TRUE(Bissexto("20")); // 1920
}

struct PegaDiaCase
{
    const char* month;
    const char* year;
    const char* expected;
};

class FuncoesPegaDia : public ::testing::TestWithParam<PegaDiaCase>
{
};

TEST_P(FuncoesPegaDia, GivesTheLastDayAsTwoCharacters)
{
    const PegaDiaCase& c = GetParam();
    EXPECT_EQ(PegaDia(c.month, c.year), c.expected) << c.month << "/" << c.year;
}

// The month may have one or two digits, and February follows the full century rule: 2000 gives 29,
// while 1900 and 2100 give 28.
INSTANTIATE_TEST_SUITE_P(Tabela, FuncoesPegaDia,
    ::testing::Values(PegaDiaCase { "1", "2017", "31" }, PegaDiaCase { "01", "2017", "31" },
        PegaDiaCase { "03", "2017", "31" }, PegaDiaCase { "05", "2017", "31" },
        PegaDiaCase { "07", "2017", "31" }, PegaDiaCase { "08", "2017", "31" },
        PegaDiaCase { "10", "2017", "31" }, PegaDiaCase { "12", "2017", "31" },
        PegaDiaCase { "04", "2017", "30" }, PegaDiaCase { "6", "2017", "30" },
        PegaDiaCase { "09", "2017", "30" }, PegaDiaCase { "11", "2017", "30" },
        PegaDiaCase { "02", "2000", "29" }, PegaDiaCase { "2", "2016", "29" },
        PegaDiaCase { "02", "2017", "28" }, PegaDiaCase { "02", "1900", "28" },
        PegaDiaCase { "02", "2100", "28" }));

TEST(FuncoesDatas, PegaDiaRaisesOnNumbersThatAreNot)
{
    EXPECT_THROW(PegaDia("xx", "2017"), ConversionError);
    EXPECT_THROW(PegaDia("02", "20a7"), ConversionError);
}

struct UltDiaCase
{
    const char* date;
    int expected;
};

class FuncoesUltDia : public ::testing::TestWithParam<UltDiaCase>
{
};

TEST_P(FuncoesUltDia, GivesTheLastDayOfTheMonth)
{
    EXPECT_EQ(UltDia(GetParam().date), GetParam().expected) << GetParam().date;
}

// Accepts day/month/year with slashes or dots and month/year, with two- or four-digit years.
// Because only the year's last two digits count, 1900 and 2100 give 29 here, where PegaDia gives
// 28.
INSTANTIATE_TEST_SUITE_P(Tabela, FuncoesUltDia,
    ::testing::Values(UltDiaCase { "15/02/2016", 29 }, UltDiaCase { "01.02.2016", 29 },
        UltDiaCase { "15/02/2017", 28 }, UltDiaCase { "15/02/1900", 29 }, // only the last two digits count
        UltDiaCase { "15/02/2000", 29 }, UltDiaCase { "15/02/2100", 29 }, UltDiaCase { "15/02/16", 29 },
        UltDiaCase { "15/02/01", 28 }, UltDiaCase { "02/2017", 28 }, UltDiaCase { "02/16", 29 },
        UltDiaCase { "02/19", 28 }, UltDiaCase { "02/20", 29 }, UltDiaCase { "02/00", 29 },
        UltDiaCase { "30/04/2017", 30 }, UltDiaCase { "06/2017", 30 }, UltDiaCase { "15/09/17", 30 },
        UltDiaCase { "11/17", 30 }, UltDiaCase { "01/2017", 31 }, UltDiaCase { "31/12/2017", 31 },
        UltDiaCase { "12/17", 31 }));

TEST(FuncoesDatas, UltDiaRaisesOnAFebruaryYearThatIsNotANumber)
{
    EXPECT_THROW(UltDia("15/02/20ab"), ConversionError);
}

struct DecPeriCase
{
    const char* period;
    int n;
    const char* expected;
};

class FuncoesDecPeri : public ::testing::TestWithParam<DecPeriCase>
{
};

TEST_P(FuncoesDecPeri, MovesBackKeepingTheForm)
{
    const DecPeriCase& c = GetParam();
    EXPECT_EQ(DecPeri(c.period, c.n), c.expected) << c.period << " - " << c.n;
}

// DecPeri moves back n months and keeps the form it was given: mm/yyyy, mm/yy, yyyymm or yymm.
// Two-digit years wrap from 00 to 99, blanks around the input are dropped, and 13 months back from
// 01/2017 is one year and one month, giving 12/2015.
INSTANTIATE_TEST_SUITE_P(Tabela, FuncoesDecPeri,
    ::testing::Values(DecPeriCase { "01/2017", 1, "12/2016" }, DecPeriCase { "03/17", 1, "02/17" },
        DecPeriCase { "01/17", 1, "12/16" }, DecPeriCase { "201701", 1, "201612" },
        DecPeriCase { "201705", 1, "201704" }, DecPeriCase { "1701", 1, "1612" },
        DecPeriCase { "01/00", 1, "12/99" }, DecPeriCase { "0001", 1, "9912" },
        DecPeriCase { "05/2017", 0, "05/2017" }, DecPeriCase { " 01/2017 ", 1, "12/2016" },
        DecPeriCase { "01/2017", 13, "12/2015" }));

TEST(FuncoesDatas, DecPeriRaisesOnAMonthThatIsNotANumber)
{
    EXPECT_THROW(DecPeri("ab/2017", 1), ConversionError);
}

TEST(FuncoesDatas, MesExtenso)
{
    EXPECT_EQ(MesExtenso("3"), "Março");
    EXPECT_EQ(MesExtenso("03"), "Março");
    EXPECT_EQ(MesExtenso("1"), "Janeiro");
    EXPECT_EQ(MesExtenso("12"), "Dezembro");
    // A month number past 12 gives an empty name, while text that is no number raises.
    EXPECT_EQ(MesExtenso("13"), "");
    EXPECT_THROW(MesExtenso("mar"), ConversionError);
}

TEST(FuncoesDatas, RetornaUltimoDiaMes)
{
    EXPECT_EQ(retorna_ultimo_dia_mes(2, 2016), 29);
    EXPECT_EQ(retorna_ultimo_dia_mes(2, 2017), 28);
    EXPECT_EQ(retorna_ultimo_dia_mes(2, 1900), 28);
    EXPECT_EQ(retorna_ultimo_dia_mes(2, 2000), 29);
    EXPECT_EQ(retorna_ultimo_dia_mes(12, 2017), 31);
    EXPECT_EQ(retorna_ultimo_dia_mes(4, 2017), 30);
    EXPECT_EQ(retorna_ultimo_dia_mes(1, 2017), 31);
    // Both a year of 0 and December of 9999 raise ConversionError rather than giving a day count.
    EXPECT_THROW(retorna_ultimo_dia_mes(12, 9999), ConversionError);
    EXPECT_THROW(retorna_ultimo_dia_mes(1, 0), ConversionError);
}

} // namespace

// The dates the files write, put together by hand, against Qt's own formatting of them: every
// day of a leap year and of a common one, the ends of the four-digit years, and the dates
// outside them (an invalid one gives an empty text).
TEST(TextoData, AsQtFormatsThem)
{
    std::vector<QDate> datas;
    for (QDate d(2016, 1, 1); d <= QDate(2017, 12, 31); d = d.addDays(1))
        datas.push_back(d);
    // Years with fewer or more than four digits and a negative year check that TextoData pads and
    // signs them as Qt's yyyy does. The default QDate is invalid and must give an empty text in
    // both forms.
    datas.insert(datas.end(),
        { QDate(1000, 1, 1), QDate(9999, 12, 31), QDate(999, 12, 31), QDate(10000, 1, 1), QDate(1, 2, 3),
            QDate(-44, 3, 15), QDate(1899, 12, 30), QDate(2000, 2, 29), QDate() });
    for (const QDate& data : datas) {
        // Labels each failure with its date, since one loop covers 740 of them.
        SCOPED_TRACE(data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(TextoData(data), data.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(TextoData(data, false), data.toString(QStringLiteral("ddMMyyyy")));
    }
    // A fixed example shows the expected form: day and month are zero-padded to two digits.
    EXPECT_EQ(TextoData(QDate(2017, 3, 9)), QStringLiteral("09/03/2017"));
    EXPECT_EQ(TextoData(QDate(2017, 3, 9), false), QStringLiteral("09032017"));
}

} // namespace SICOM_UNITY_ID
