/*
 * Implements the shared text, number, date, search and file helpers with hand-written loops over
 * ASCII ranges and the space character. Number formatting and currency rounding share one internal
 * routine that rounds on a printed decimal expansion of the value, then lays the digits out as
 * text. Date and period helpers read fields at fixed 1-based positions through the local Copy and
 * convert them with StrToInt, so malformed text raises ConversionError from inside them. The
 * search helpers split typed text at ";" into LIKE patterns, and PESQUISA keeps the words out of
 * the SQL text as bound parameters.
 */
#include "core/base/Funcoes.h"

#include "core/base/ConversionError.h"
#include "core/base/FileVersion.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>

#include <cmath>
#include <cstdio>

#ifndef SICOM_VERSION_MAJOR
#define SICOM_VERSION_MAJOR 0
#endif
#ifndef SICOM_VERSION_MINOR
#define SICOM_VERSION_MINOR 0
#endif
#ifndef SICOM_VERSION_PATCH
#define SICOM_VERSION_PATCH 0
#endif
#ifndef SICOM_VERSION_BUILD
#define SICOM_VERSION_BUILD 0
#endif

namespace sicom {

// Indexed by month minus one in MesExtenso, so entry 0 is January.
const std::array<QString, 12> Meses = { QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"),
    QStringLiteral("Março"), QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
    QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"), QStringLiteral("Outubro"),
    QStringLiteral("Novembro"), QStringLiteral("Dezembro") };

namespace {

constexpr QChar kBlank = u' ';

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Delphi's Copy: 1-based start, a start beyond the text gives an empty text.
QString Copy(const QString& text, int start, int count)
{
    // A count running past the end is cut short by mid: Copy("ABCDE", 4, 5) gives "DE"; a start of
    // 0 or a count of 0 gives an empty text.
    if (start < 1 || start > text.size() || count <= 0)
        return QString();
    return text.mid(start - 1, count);
}

// Trailing blanks removed, with no special case for a text of blanks only.
QString RTrimPlain(const QString& text)
{
    qsizetype end = text.size();
    // Only the space character counts; a trailing tab or line break stops the scan and stays.
    while (end > 0 && text.at(end - 1) == kBlank)
        --end;
    return text.left(end);
}

QString TrimBlanks(const QString& text)
{
    // Unlike RTrim, a text of blanks only comes back empty here; DecPeri and VarToFloat parse this
    // result.
    return RTrimPlain(LTrim(text));
}

} // namespace

// ---- one-character tests: true when the text occurs in the set

namespace {
bool OccursIn(const QString& text, const QString& set)
{
    // A substring test, not a one-character one: IsDigit("12") is true because "12" occurs in
    // "0123456789", while IsDigit("21") and IsDigit("") are false.
    return !text.isEmpty() && set.contains(text);
}
} // namespace

bool IsDigit(const QString& character)
{
    return OccursIn(character, QStringLiteral("0123456789"));
}

bool IsCarac(const QString& character)
{
    return OccursIn(character, QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVXYWZabcdefghijklmnopqrstuvxywz"));
}

bool IsDigit_Carac(const QString& character)
{
    return OccursIn(
        character, QStringLiteral("0123456789 ABCDEFGHIJKLMNOPQRSTUVXYWZabcdefghijklmnopqrstuvxywz"));
}

// ---- text routines

bool Empty(const QString& text)
{
    for (QChar c : text)
        if (c != kBlank)
            return false;
    return true;
}

QString AllTrim(const QString& text)
{
    QString result = text;
    // Only spaces are removed; tabs and line breaks stay.
    result.remove(kBlank);
    return result;
}

QString LTrim(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == kBlank)
        ++start;
    return text.mid(start);
}

QString RTrim(const QString& text)
{
    // The Empty check must come first, because RTrimPlain alone would cut "   " down to nothing;
    // an empty argument still gives an empty result.
    if (!text.isEmpty() && Empty(text))
        return QString(kBlank);
    return RTrimPlain(text);
}

QString TiraEnter(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Every CR and LF goes wherever it stands, not only at the end; the result is never longer
    // than the argument, so the reserve covers it.
    for (QChar c : text)
        if (c != u'\r' && c != u'\n')
            result.append(c);
    return result;
}

QString OnlyDigit(const QString& text)
{
    QString result;
    for (QChar c : text)
        if (IsAsciiDigit(c))
            result.append(c);
    return result;
}

QString Peganumero(const QString& text)
{
    return OnlyDigit(text);
}

QString OnlyDigit_Carac(const QString& text)
{
    QString result;
    for (QChar c : text)
        if (IsAsciiDigit(c) || IsAsciiLetter(c) || c == kBlank)
            result.append(c);
    return result;
}

QString OnlyCarac(const QString& text)
{
    QString result;
    for (QChar c : text) {
        // Accented letters are neither ASCII letters nor digits, so they become blanks: "Ab1-é"
        // gives "Ab" followed by two blanks.
        if (IsAsciiLetter(c) || c == kBlank)
            result.append(c);
        else if (!IsAsciiDigit(c))
            result.append(kBlank);
    }
    return result;
}

bool SeTemCaracter(const QString& text)
{
    for (QChar c : text)
        if (!IsAsciiDigit(c))
            return true;
    return false;
}

QString Upper(const QString& text)
{
    QString result = text;
    // Subtracting 32 maps ASCII a-z onto A-Z; accented letters keep their case.
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return result;
}

QString SemAcentos(const QString& text)
{
    // Built once on the first call; a character absent from the table maps to itself through
    // value's default, so each character gives exactly one and the length never changes.
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> map;
        auto add = [&map](const QString& from, QChar to) {
            for (QChar c : from)
                map.insert(c, to);
        };
        // Punctuation and accent marks become blanks rather than being removed, which is what
        // keeps the length.
        add(QStringLiteral("*?!@#$%\u00B4`\u00A8^~\"'"), kBlank);
        add(QStringLiteral("&"), u'E');
        add(QStringLiteral("àâãáª"), u'a');
        add(QStringLiteral("êé"), u'e');
        add(QStringLiteral("í"), u'i');
        add(QStringLiteral("ôõóº°"), u'o');
        add(QStringLiteral("ûúü"), u'u');
        add(QStringLiteral("ç"), u'c');
        add(QStringLiteral("ÀÂÃÁ"), u'A');
        add(QStringLiteral("ÊÉ"), u'E');
        add(QStringLiteral("Í"), u'I');
        add(QStringLiteral("ÔÕÓ"), u'O');
        add(QStringLiteral("ÛÚÜ"), u'U');
        add(QStringLiteral("Ç"), u'C');
        return map;
    }();
    QString result = text;
    for (QChar& c : result)
        c = table.value(c, c);
    return result;
}

QString Right(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    // A count at or beyond the length gives the whole text; zero or a negative count gives an
    // empty one.
    return n >= text.size() ? text : text.right(n);
}

QString Replic(int n, QChar character)
{
    return n > 0 ? QString(n, character) : QString();
}

namespace {
// Zeros in front up to n characters; the rightmost n when longer.
QString FitLeftZeros(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    // A longer text keeps its rightmost characters: StrZero("123456", 4) gives "3456", and
    // StrZero("12-3", 5) gives "00123" because OnlyDigit runs first.
    if (text.size() >= n)
        return text.right(n);
    return Replic(n - int(text.size()), u'0') + text;
}
} // namespace

QString StrZero(const QString& text, int n)
{
    return FitLeftZeros(OnlyDigit(text), n);
}

QString IntZero(qint64 value, int n)
{
    // The sign is part of the number's text, so IntZero(-12345, 4) keeps "2345" and loses the
    // sign.
    return FitLeftZeros(QString::number(value), n);
}

QString ZerosDireita(const QString& text, QChar character, int n)
{
    // A text of n characters or more comes back unchanged, because Replic gives nothing for a
    // count of zero or less.
    return text + Replic(n - int(text.size()), character);
}

QString IifStr(bool condition, const QString& a, const QString& b)
{
    return condition ? a : b;
}

QString MascaraCnpjCpfCei(const QString& code)
{
    const QString d = OnlyDigit(code);
    // Only the digit count decides the layout: 14 give "11.222.333/4444-55", 12 give
    // "11.222.33333-44", 11 give "111.222.333-44"; any other count returns the bare digits.
    switch (d.size()) {
    case 14:
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-'
            + d.mid(12, 2);
    case 12:
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 5) + u'-' + d.mid(10, 2);
    case 11:
        return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    default:
        return d;
    }
}

QStringList PesquisaPadroes(const QString& searchText)
{
    const QStringList words = searchText.split(u';');
    QStringList patterns;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Every word closed by a ";" is trimmed; the last one is used as typed.
        const bool last = i == words.size() - 1;
        // For "joao; silva " the words are "joao" and " silva ": the first is trimmed to "JOAO",
        // the last keeps its blanks.
        const QString word = Upper(last ? words[i] : LTrim(RTrimPlain(words[i])));
        // The first word must match at the start of the field ("JOAO%"), every later one anywhere
        // ("% SILVA %"); an empty search text gives the single pattern "%".
        patterns << (i == 0 ? word + u'%' : u'%' + word + u'%');
    }
    return patterns;
}

QString EscapaLike(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // The backslash is escaped too, since it is the ESCAPE character: "50%_a" becomes
        // "50\%\_a".
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

FiltroPesquisa PESQUISA(const QString& fieldName, const QString& searchText)
{
    FiltroPesquisa filtro;
    QStringList terms;
    // The cast keeps a pattern longer than the column from failing as a truncation; Upper on
    // the pattern too, because the database upper-cases accented letters and Upper does not.
    // The escape character is written as its code, so the condition holds no quote at all.
    const QString term = QStringLiteral(" (Upper(") + fieldName
        + QStringLiteral(") like Upper(CAST(? AS VARCHAR(1024))) ESCAPE ASCII_CHAR(92))");
    // Each word adds one copy of the same condition and one parameter, so the "?" marks and params
    // stay in step; joining with AND means every word must match.
    const QStringList words = searchText.split(u';');
    for (qsizetype i = 0; i < words.size(); ++i) {
        const bool last = i == words.size() - 1;
        const QString word = EscapaLike(Upper(last ? words[i] : LTrim(RTrimPlain(words[i]))));
        terms << term;
        filtro.params << (i == 0 ? word + u'%' : u'%' + word + u'%');
    }
    // An empty search text still yields one condition whose parameter is "%", which any non-null
    // value matches.
    filtro.condition = terms.join(QStringLiteral(" AND "));
    return filtro;
}

// ---- integer conversion

int StrToInt(const QString& text)
{
    // Typed as returning int only so that "return fail();" fits inside an int function; it always
    // throws.
    const auto fail = [&text]() -> int {
        throw ConversionError(
            ConversionError::Kind::Integer, QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    };
    // Only spaces may lead; a blank after the digits is a stray character and raises, so "12 "
    // fails.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == kBlank)
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    int base = 10;
    // A leading "$", "x" or "X", or "0x" / "0X", switches to base 16.
    if (i < text.size() && (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == u'0'
        && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // Nothing left after blanks, sign and prefix: "", "-", "$" and "0x" all raise here.
    if (i >= text.size())
        return fail();
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        // Letters give -1 and fall to the hexadecimal branch; the ascii test keeps non-ASCII
        // digits out even though digitValue accepts them.
        const int digit = QChar(text.at(i)).digitValue();
        const bool ascii = text.at(i).unicode() < 128;
        if (!ascii || digit < 0 || (base == 10 && digit > 9)) {
            const QChar c = text.at(i).toLower();
            if (base == 16 && c >= u'a' && c <= u'f')
                value = value * 16 + (c.unicode() - u'a' + 10);
            else
                return fail();
        } else {
            value = value * base + digit;
        }
        // Checked after every digit, so the 64-bit accumulator cannot overflow: anything above 32
        // bits raises in either base.
        if (value > 0xFFFFFFFFull)
            return fail();
    }
    if (base == 16) {
        // Hexadecimal is read as a 32-bit pattern: "$FFFFFFFF" gives -1 and "$80000000" gives
        // -2147483648; a minus sign then negates that value.
        const qint64 wrapped = qint32(quint32(value));
        return int(negative ? -wrapped : wrapped);
    }
    // The negative side allows one more: "-2147483648" passes, "2147483648" raises.
    if (value > (negative ? 2147483648ull : 2147483647ull))
        return fail();
    return int(negative ? -qint64(value) : qint64(value));
}

// ---- numbers

namespace {

struct DecimalText
{
    bool negative = false;
    QString integer = QStringLiteral("0");
    QString fraction; // exactly the requested decimals
};

// The value rounded to `decimals` places, halves away from zero, on its decimal expansion
// to 18 significant digits (the precision the amounts were always formatted with).
DecimalText RoundDecimal(long double value, int decimals)
{
    decimals = qMax(0, decimals);
    DecimalText result;
    // Infinity and NaN come out as a non-negative zero with the requested number of zero decimals.
    if (!std::isfinite(value)) {
        result.fraction = QString(decimals, u'0');
        return result;
    }
    char buffer[64];
    // Writes one digit, the point and 17 more, so 18 significant digits of the magnitude; the sign
    // is applied only at the end.
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
    const QString text = QString::fromLatin1(buffer); // d.ddddddddddddddddde+XX
    const qsizetype e = text.indexOf(u'e');
    const QString digits = text.left(1) + text.mid(2, e - 2);
    // For 0.25 the text is "2.50000000000000000e-01", so pointAfter is 0 and every digit belongs
    // to the fraction.
    const int pointAfter = text.mid(e + 1).toInt() + 1; // digits before the decimal point
    QString integer;
    QString fraction;
    // Below 1, -pointAfter zeros sit between the decimal point and the first digit.
    if (pointAfter <= 0) {
        integer = QStringLiteral("0");
        fraction = QString(-pointAfter, u'0') + digits;
    } else if (pointAfter >= digits.size()) {
        integer = digits + QString(pointAfter - digits.size(), u'0');
    } else {
        integer = digits.left(pointAfter);
        fraction = digits.mid(pointAfter);
    }
    // Guarantees one digit beyond the kept ones; leftJustified never truncates, so a longer
    // fraction keeps a tail that is ignored.
    fraction = fraction.leftJustified(decimals + 1, u'0');
    // Only the first dropped digit decides, so halves go away from zero: 0.25 to 1 decimal looks
    // at "5" and gives 0.3.
    const bool roundUp = fraction.at(decimals) >= u'5';
    QString kept = integer + fraction.left(decimals);
    // The carry walks left over 9s: 9.5 to 0 decimals turns "9" into "0" and then prepends "1",
    // giving 10.
    if (roundUp) {
        qsizetype i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == u'9')
            kept[i--] = u'0';
        if (i >= 0)
            kept[i] = QChar(kept.at(i).unicode() + 1);
        else
            kept.prepend(u'1');
    }
    result.fraction = kept.right(decimals);
    result.integer = kept.left(kept.size() - decimals);
    while (result.integer.size() > 1 && result.integer.at(0) == u'0')
        result.integer.remove(0, 1);
    if (result.integer.isEmpty())
        result.integer = QStringLiteral("0");
    // A value that rounds to all zeros loses its sign: -0.004 to 2 decimals keeps "000", so
    // Formatar shows "0,00", not "-0,00".
    result.negative = value < 0 && kept.count(u'0') != kept.size();
    return result;
}

// Lays the mask's dots over the formatted number from the right.
QString ApplyMaskDots(QString text, const QString& mask)
{
    // k marks where the next dot would go; each non-dot mask character, the comma included, steps
    // over one text character.
    qsizetype k = text.size();
    for (qsizetype m = mask.size() - 1; m >= 0 && k > 0; --m) {
        // "1234567,89" under "#.###.###,##" gets dots at positions 4 and then 1, giving
        // "1.234.567,89"; the loop stops once k reaches 0, so no dot leads the number.
        if (mask.at(m) == u'.')
            text.insert(k, u'.');
        else
            --k;
    }
    return text;
}

} // namespace

QString Formatar(double value, const QString& mask)
{
    const qsizetype comma = mask.indexOf(u',');
    // Decimals are the mask characters after the first comma; a mask without a comma gives 0.
    const int decimals = comma < 0 ? 0 : int(mask.size() - comma - 1);
    const DecimalText number = RoundDecimal(value, decimals);
    QString text = (number.negative ? QStringLiteral("-") : QString()) + number.integer;
    if (decimals > 0)
        text += u',' + number.fraction;
    if (!text.contains(u','))
        text += u',';
    // Padding with zeros and then cutting just after the comma plus decimals keeps exactly that
    // many fraction digits.
    text += QString(11, u'0');
    text = text.left(text.indexOf(u',') + 1 + decimals);
    text = ApplyMaskDots(text, mask);
    // A shorter result is right-aligned with blanks to the mask's width; a longer one is left as
    // it is.
    if (text.size() < mask.size())
        text = QString(mask.size() - text.size(), kBlank) + text;
    const qsizetype first = text.size() - LTrim(text).size();
    // A dot that landed right after the minus sign is swapped out: -123.4 under "#.###,#" becomes
    // "-.123,4" and then " -123,4".
    if (first + 1 < text.size() && text.at(first) == u'-' && text.at(first + 1) == u'.') {
        text[first] = kBlank;
        text[first + 1] = u'-';
    }
    return text;
}

double Arredonda_Currency(long double value, int decimals)
{
    // Uses the same rounding as Formatar, so a displayed amount and the returned one agree.
    const DecimalText number = RoundDecimal(value, decimals);
    QString text = number.integer;
    if (!number.fraction.isEmpty())
        text += u'.' + number.fraction;
    const double magnitude = text.toDouble();
    return number.negative ? -magnitude : magnitude;
}

double VarToFloat(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0; // a true variant counts as -1
    case QMetaType::QDate:
        // Dates count whole days from the fixed base day in the code, so that day gives 0 and
        // earlier days are negative.
        return double(QDate(1899, 12, 30).daysTo(value.toDate()));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        const double days = double(QDate(1899, 12, 30).daysTo(moment.date()));
        // The time adds a fraction of a day: noon adds 0.5.
        return days + moment.time().msecsSinceStartOfDay() / 86400000.0;
    }
    case QMetaType::QString: {
        bool ok = false;
        // Only spaces are trimmed before parsing; the error message quotes the untrimmed text.
        const QString text = TrimBlanks(value.toString());
        const double number = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text, &ok);
        if (!ok)
            throw ConversionError(ConversionError::Kind::Float,
                QStringLiteral("'%1' não é um valor numérico válido").arg(value.toString()));
        return number;
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            throw ConversionError(ConversionError::Kind::Float,
                QStringLiteral("'%1' não é um valor numérico válido").arg(value.toString()));
        return number;
    }
    }
}

// ---- dates and periods

bool AnoBiSexto(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool Bissexto(const QString& yearText)
{
    // StrToInt raises for any text that is not a number, including an empty one.
    int year = StrToInt(yearText);
    // A one- or two-digit year is 2000-2019 below 20 and 1920-1999 otherwise.
    if (yearText.size() <= 2)
        year += year < 20 ? 2000 : 1900;
    // Only divisibility by 4 is tested: "00" becomes 2000, and "1900" also counts as a leap year.
    return year % 4 == 0;
}

QString PegaDia(const QString& monthText, const QString& yearText)
{
    const int month = StrToInt(monthText);
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return QStringLiteral("31");
    case 4:
    case 6:
    case 9:
    case 11:
        return QStringLiteral("30");
    case 2:
        // February applies the Gregorian rule to the year as written, with no two-digit expansion,
        // and the year text is parsed only for February.
        return AnoBiSexto(StrToInt(yearText)) ? QStringLiteral("29") : QStringLiteral("28");
    default:
        // Months outside 1-12 give an empty text; a non-numeric month raises from StrToInt.
        return QString();
    }
}

int UltDia(const QString& dateText)
{
    QString text = dateText;
    // "mm/yy" and "mm/yyyy" get a day in front, so every form has the month at positions 4-5.
    if (text.size() == 5 || text.size() == 7)
        text.prepend(QStringLiteral("01/"));
    const QString month = Copy(text, 4, 2);
    if (month == u"04" || month == u"06" || month == u"09" || month == u"11")
        return 30;
    // Any month text other than 04, 06, 09, 11 and 02 gives 31, an empty or garbled one included.
    if (month != u"02")
        return 31;
    // Only the last two year digits are read: "02/2024" becomes "01/02/2024" with year "24", which
    // Bissexto turns into 2024, giving 29.
    const QString year = text.size() == 8 ? Copy(text, 7, 2) : Copy(text, 9, 2);
    return Bissexto(year) ? 29 : 28;
}

QString DecPeri(const QString& period, int n)
{
    const QString text = TrimBlanks(period);
    const bool slash = text.contains(u'/');
    // At most five characters means a two-digit year ("mm/yy" or "yymm"); longer texts are read as
    // "mm/yyyy" or "yyyymm".
    const bool shortForm = text.size() <= 5;
    int month = 0;
    int year = 0;
    if (slash) {
        month = StrToInt(Copy(text, 1, 2));
        year = StrToInt(shortForm ? Copy(text, 4, 2) : Copy(text, 4, 4));
    } else {
        month = StrToInt(shortForm ? Copy(text, 3, 2) : Copy(text, 5, 2));
        year = StrToInt(shortForm ? Copy(text, 1, 2) : Copy(text, 1, 4));
    }
    // "01/2024" with n 1 gives month 0, then 12 and year 2023, returned as "12/2023"; "2401" gives
    // "2312".
    month -= n;
    while (month < 1) {
        month += 12;
        --year;
        // A two-digit year below 00 wraps to 99: "0001" with n 1 gives "9912".
        if (year < 0)
            year = 99;
    }
    const QString monthPart = QStringLiteral("%1").arg(month, 2, 10, QChar(u'0'));
    // Years of 100 or more are written with four digits and smaller ones with two.
    const QString yearPart = QStringLiteral("%1").arg(year, year >= 100 ? 4 : 2, 10, QChar(u'0'));
    return slash ? monthPart + u'/' + yearPart : yearPart + monthPart;
}

QString MesExtenso(const QString& monthText)
{
    const int month = StrToInt(monthText);
    // Out-of-range months give an empty text; a non-numeric one raises from StrToInt.
    return month >= 1 && month <= 12 ? Meses[month - 1] : QString();
}

// ---- files

void ApagaArquivos(const QString& pathWithMask)
{
    // Only "/" separates the folder; with none, separator is -1, the folder is empty and the mask
    // is the whole argument.
    const qsizetype separator = pathWithMask.lastIndexOf(u'/');
    const QString folder = pathWithMask.left(separator + 1);
    const QString mask = pathWithMask.mid(separator + 1);
    // An empty folder lists the current directory, and folder + name then stays a name relative to
    // it.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Without QDir::Hidden and QDir::System, hidden and system files are not listed.
    const QStringList names = dir.entryList(QStringList { mask }, QDir::Files);
    // The mask works as a QDir name filter, so "*" and "?" act as wildcards.
    for (const QString& name : names)
        QFile::remove(folder + name); // one that cannot go simply stays
}

QString GetBuildInfo()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(SICOM_VERSION_MAJOR)
        .arg(SICOM_VERSION_MINOR)
        .arg(SICOM_VERSION_PATCH)
        .arg(SICOM_VERSION_BUILD);
}

QString GetFileVersion(const QString& path)
{
    // The reason ReadFileVersion gives for a failure is discarded; the caller only sees "0".
    const auto version = ReadFileVersion(path);
    if (!version)
        return QStringLiteral("0");
    return QString::number(version->major) + QString::number(version->minor)
        + QString::number(version->release) + QString::number(version->build);
}

} // namespace sicom
