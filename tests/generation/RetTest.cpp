/*
 * Tests Ret, which formats one field value by a kind name and a width: S text, N digits, V
 * amounts, D and DSBarra dates, CPFSemPontos tax numbers, and any other kind. A table of fixed
 * cases checks the layout rules, and separate tests cover the errors (ConversionError,
 * ValorForaDaFaixa) and LerValorDezMilesimos. A reference formatter built from Qt string and
 * number calls is then run against Ret for every kind, value and width. Both the name overload and
 * the TipoCampo overload are checked, and raised errors are compared by kind through resultado.
 */
#include "generation/Ret.h"
#include "core/base/ConversionError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// One table row: the kind name, the input, the requested width and the exact string Ret must
// return.
struct CasoRet
{
    const char* tipo;
    QString valor;
    int tamanho;
    QString esperado;
};

// gtest finds this by argument lookup and uses it to name failing parameters; the expected text is
// left out because EXPECT_EQ already prints it.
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
    // The kind goes through fromLatin1, so the kind names in the table must be plain ASCII.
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
    // Each value must fail for V. A value of only blanks fails, unlike the empty value, which
    // gives zeros. The Arabic-Indic digit fails because only ASCII digits count.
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
    // These must raise ValorForaDaFaixa specifically, not another ConversionError; leading zeros
    // still count toward the digit limit.
    for (const QString& valor : { QStringLiteral("1e15"), QStringLiteral("-1E+15"),
             QStringLiteral("1000000000000000"), QStringLiteral("123.456.789.012.345,00"),
             QStringLiteral("000000000000000123") /* more than fourteen digits, zeros or not */ }) {
        SCOPED_TRACE(valor.toStdString());
        EXPECT_THROW(Ret(QStringLiteral("V"), valor, 16), ValorForaDaFaixa);
    }
    // Fourteen nines is accepted: width 17 is exactly 14 digits, the comma and 2 decimals, so no
    // padding appears.
    EXPECT_EQ(
        Ret(QStringLiteral("V"), QStringLiteral("99999999999999"), 17), QStringLiteral("99999999999999,00"));
}

TEST(RetConversao, DataInvalidaLevantaErro)
{
    // Each bad date must fail for both date kinds: impossible days, 29/02 of a non-leap year, day
    // zero, a bare year, a word, and a letter O in place of a zero.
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
    // The result is in ten-thousandths, with the fifth decimal rounded away from zero: 12.34495 is
    // 123449.5, giving 123450, and -0,00005 is -0.5, giving -1.
    EXPECT_EQ(LerValorDezMilesimos(QStringLiteral("12,3449")), 123449);
    EXPECT_EQ(LerValorDezMilesimos(QStringLiteral("12.34495")), 123450);
    EXPECT_EQ(LerValorDezMilesimos(QStringLiteral("-0,00005")), -1);
    EXPECT_EQ(LerValorDezMilesimos(QStringLiteral("+3")), 30000);
    EXPECT_EQ(LerValorDezMilesimos(QStringLiteral(",5")), 5000);
}

} // namespace

namespace {

// The formatting as it was first written, through Qt's number and text functions: the fields
// put together character by character must come out the same for every value.
QString referenciaZerosAte(QString texto, int tamanho)
{
    // Blanks (code 32 or below) at both ends are skipped only to measure the text; the text
    // returned keeps them.
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1).unicode() <= 32)
        --fim;
    qsizetype inicio = 0;
    while (inicio < fim && texto.at(inicio).unicode() <= 32)
        ++inicio;
    // A text whose trimmed length already reaches the width comes back untouched, even if it is
    // wider.
    if (fim - inicio >= tamanho)
        return texto;
    // The zero count is the width minus the length without trailing blanks, but at least one. With
    // "12  " and width 4 that is 2, giving "0012  ". With "  12" and width 4 it is max(1, 0),
    // giving "0  12".
    texto.prepend(QString(qMax<qsizetype>(1, tamanho - fim), QLatin1Char('0')));
    return texto;
}

QString referenciaSem(QString texto, const QString& caracteres)
{
    // Each listed character is removed wherever it occurs, not only at the ends.
    for (QChar c : caracteres)
        texto.remove(c);
    return texto;
}

QString referenciaValor(const QString& valor, int tamanho)
{
    // An empty amount skips parsing: width 15 gives 11 zeros plus "0,00". Widths below 5 still
    // give "0,00", which can be wider than asked.
    if (valor.isEmpty())
        return QString(qMax(0, tamanho - 4), QLatin1Char('0')) + QStringLiteral("0,00");
    const qint64 dezMilesimos = LerValorDezMilesimos(valor);
    const qint64 absoluto = dezMilesimos < 0 ? -dezMilesimos : dezMilesimos;
    // Ten-thousandths are rounded to cents on the magnitude, half up: 0,005 is 50, giving 1 cent,
    // and 0,0049 is 49, giving 0.
    const qint64 centavos = (absoluto + 50) / 100;
    // A negative amount that rounds to zero cents loses its sign, so "-0,004" gives "000,00".
    const bool negativo = dezMilesimos < 0 && centavos != 0;
    QString texto = QString::number(centavos / 100) + QLatin1Char(',')
        + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    // The sign replaces the first padding zero only when padding was added. Otherwise it goes in
    // front: "-123,45" at width 6 stays 7 characters.
    const bool haEspacoParaSinal = texto.size() < tamanho;
    if (texto.size() < tamanho)
        texto.prepend(QString(tamanho - texto.size(), QLatin1Char('0')));
    if (negativo) {
        if (haEspacoParaSinal)
            texto[0] = QLatin1Char('-');
        else
            texto.prepend(QLatin1Char('-'));
    }
    return texto;
}

QString referenciaRet(const QString& tipo, const QString& valor, int tamanhoPedido)
{
    // A negative width behaves as zero.
    const int tamanho = qMax(0, tamanhoPedido);
    if (tipo == QLatin1String("N"))
        return referenciaZerosAte(referenciaSem(valor, QStringLiteral(".,")), tamanho);
    if (tipo == QLatin1String("CPFSemPontos"))
        return referenciaZerosAte(referenciaSem(valor, QStringLiteral(".-/,")), tamanho);
    if (tipo == QLatin1String("V"))
        return referenciaValor(valor, tamanho);
    if (tipo == QLatin1String("D") || tipo == QLatin1String("DSBarra")) {
        // all_of is true for an empty value too, so empty and all-space dates land here. Only
        // spaces count; tabs or other blanks go on to LerData.
        if (std::all_of(valor.cbegin(), valor.cend(), [](QChar c) { return c == QLatin1Char(' '); }))
            return tipo == QLatin1String("D") ? QString() : QString(8, QLatin1Char(' '));
        // The width is ignored for dates: a parsed date always has the full pattern length.
        return LerData(valor).toString(
            tipo == QLatin1String("D") ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("ddMMyyyy"));
    }
    QString r = valor;
    // Only CR LF pairs are removed; a lone CR or LF stays in the text.
    r.remove(QStringLiteral("\r\n"));
    // Kinds other than S are only cut to the width. S is also padded on the right with spaces.
    if (tipo != QLatin1String("S") || r.size() >= tamanho)
        return r.left(tamanho);
    return r.leftJustified(tamanho, QLatin1Char(' '));
}

// The result, or the kind of error raised.
QString resultado(const std::function<QString()>& formatar)
{
    // Turns a raised error into a marker string, so the reference and Ret can be compared when one
    // or both throw. ValorForaDaFaixa is caught first so that it gets its own marker, not the
    // general kind number.
    try {
        return formatar();
    } catch (const ValorForaDaFaixa&) {
        return QStringLiteral("<grande demais>");
    } catch (const ConversionError& erro) {
        return QStringLiteral("<erro %1>").arg(int(erro.kind()));
    }
}

} // namespace

TEST(RetReferencia, CadaTipoSaiComoAntes)
{
    // Amount inputs chosen around rounding halves, signed zeros, exponents, grouping dots, the
    // fourteen-digit limit and values that are not numbers.
    const QStringList numeros { QString(), QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("0,00"),
        QStringLiteral("-0,00"), QStringLiteral("+0"), QStringLiteral("0,005"), QStringLiteral("-0,005"),
        QStringLiteral("0,0049"), QStringLiteral("-0,0049"), QStringLiteral("0,00499"),
        QStringLiteral("1,005"), QStringLiteral("2,675"), QStringLiteral("-2,675"),
        QStringLiteral("12,34565"), QStringLiteral("-12,34564"), QStringLiteral("1234.5"),
        QStringLiteral("1.234.567,891"), QStringLiteral(".5"), QStringLiteral("5."), QStringLiteral(" 7,1 "),
        QStringLiteral("\t-7,1\n"), QStringLiteral("99,995"), QStringLiteral("-99,995"),
        QStringLiteral("99999999999999,99"), QStringLiteral("-99999999999999,995"),
        QStringLiteral("99999999999999,994"), QStringLiteral("100000000000000"), QStringLiteral("1e3"),
        QStringLiteral("-1.5E2"), QStringLiteral("9e14"), QStringLiteral("-9e14"), QStringLiteral("1e15"),
        QStringLiteral("abc"), QStringLiteral("1,2,3"), QStringLiteral("-"), QStringLiteral("12 345"),
        QStringLiteral("1.000"), QStringLiteral("0,1"), QStringLiteral("-0,1"), QStringLiteral("123456,78") };
    // Text inputs with separators, blanks at either end, CR and LF mixes, non-ASCII letters, long
    // strings and date shapes, run through every kind as well.
    const QStringList textos { QString(), QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("42"),
        QStringLiteral("1.234,56"), QStringLiteral(" 12"), QStringLiteral("12  "), QStringLiteral("\t12\n"),
        QStringLiteral("123.456.789-01"), QStringLiteral("12.345.678/0001-90"), QStringLiteral("12/3,4"),
        QStringLiteral("..,,"), QStringLiteral("a.b,c-d/e"), QStringLiteral("-5"), QStringLiteral("0"),
        QStringLiteral("12345678901234567890"), QStringLiteral("ÁÇ€1.2"), QStringLiteral("Órgão – ç€"),
        QStringLiteral("A\r\nB"), QStringLiteral("A\rB\n"), QStringLiteral("\r\n\r\n"),
        QStringLiteral("Prefeitura"), QStringLiteral("  AB"), QString(40, QLatin1Char('x')),
        QStringLiteral("01/02/2017"), QStringLiteral("2017-02-01"), QStringLiteral("1/2/17"),
        QStringLiteral("31/02/2017"), QStringLiteral("01/02/0999"), QStringLiteral(" 01/02/2017 ") };
    // -1 and 0 check the clamp; the other widths fall below, at and above the lengths of the
    // sample inputs.
    const int larguras[] = { -1, 0, 1, 2, 4, 5, 6, 8, 11, 13, 15, 16, 30 };
    const char* tipos[] = { "S", "N", "V", "D", "DSBarra", "CPFSemPontos", "X" };
    for (const char* tipo : tipos) {
        const QString nome = QString::fromLatin1(tipo);
        for (const QStringList* valores : { &numeros, &textos })
            for (const QString& valor : *valores)
                for (int largura : larguras) {
                    // The reference is wrapped too, since it calls LerValorDezMilesimos and
                    // LerData and can throw just as Ret does.
                    const QString esperado = resultado([&] { return referenciaRet(nome, valor, largura); });
                    EXPECT_EQ(resultado([&] { return Ret(nome, valor, largura); }), esperado)
                        << tipo << " '" << valor.toStdString() << "' " << largura;
                    // TipoCampoDoNome returns a value only for some names; when it does, the
                    // TipoCampo overload must give the same result or error marker as the name
                    // overload.
                    if (const std::optional<TipoCampo> porTipo = TipoCampoDoNome(nome)) {
                        EXPECT_EQ(resultado([&] { return Ret(*porTipo, valor, largura); }), esperado)
                            << tipo << " '" << valor.toStdString() << "' " << largura;
                    }
                }
    }
}

} // namespace SICOM_UNITY_ID
