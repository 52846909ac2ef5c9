/*
 * Turns numbers, dates, times and other variant values into report text, and writes money amounts
 * out in Portuguese words. A numeric mask is split on semicolons outside quotes into positive,
 * negative and zero sections, and each section is parsed into a MaskSection. The value is scaled
 * to an integer at the section's decimals and rounded, then laid out with a comma before the
 * decimals and dots between thousands. ValorImpresso repeats the same rounding to return the
 * number the page shows. Amounts in words split a whole number into three-digit classes and write
 * each class with its scale word.
 */
#include "reports/ReportFormat.h"

#include <QStringList>

#include <cmath>

namespace sicom {

namespace {

// Parsed form of one mask section: the literal text around the number and how many digits are
// forced or allowed on each side of the point.
struct MaskSection
{
    // Literal characters met before the first placeholder or point.
    QString prefix;
    // Literal characters after a placeholder or the point; once this is non-empty, later '.' and
    // ',' are literals too.
    QString suffix;
    // Count of '0' placeholders before the point; a '#' there adds nothing.
    int minimumIntegerDigits = 0;
    // Position of the last '0' after the point, so "0.#0" gives 2 and "0.0#" gives 1.
    int minimumDecimals = 0;
    // Count of all placeholders after the point.
    int maximumDecimals = 0;
    bool thousands = false;
};

// Splits on ';' only outside single or double quotes, and the quotes stay in the pieces for
// ParseSection; "a;b;" gives three sections with the last one empty.
QStringList SplitSections(const QString& mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// The mask uses '.' for the decimal point and ',' for grouping, while ApplySection prints the
// reverse. Quoted text is copied without its quotes, and an unclosed quote runs to the end.
MaskSection ParseSection(const QString& text)
{
    MaskSection section;
    bool digitSeen = false;
    bool inDecimals = false;
    auto literal = [&](QChar c) { (digitSeen ? section.suffix : section.prefix) += c; };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            int end = text.indexOf(c, i + 1);
            if (end < 0)
                end = text.size();
            for (int k = i + 1; k < end; ++k)
                literal(text.at(k));
            // Jumps to the closing quote; the loop increment then steps past it.
            i = end;
        } else if (c == u'0' || c == u'#') {
            digitSeen = true;
            if (inDecimals) {
                ++section.maximumDecimals;
                if (c == u'0')
                    section.minimumDecimals = section.maximumDecimals;
            } else if (c == u'0') {
                ++section.minimumIntegerDigits;
            }
        } else if (c == u'.' && !inDecimals && section.suffix.isEmpty()) {
            inDecimals = true;
            // The point counts as a digit, so literals after "0." go to the suffix.
            digitSeen = true;
        } else if (c == u',' && !inDecimals && section.suffix.isEmpty()) {
            section.thousands = true;
        } else {
            literal(c);
        }
    }
    return section;
}

// Scaled integer of |value| rounded half away from zero; a tiny nudge first absorbs the binary
// representation error of decimal amounts (1.005 is stored as 1.00499...).
qint64 RoundScaled(double value, int decimals)
{
    const double scaled = std::abs(value) * std::pow(10.0, decimals);
    const double nudged = scaled < 1e12 ? std::round(scaled * 1e6) / 1e6 : scaled;
    // The sign was dropped above, so the result is never negative.
    return static_cast<qint64>(std::llround(nudged));
}

// Puts a '.' before every third digit counted from the right: "1234567" becomes "1.234.567", and
// "123" stays as it is.
QString GroupThousands(const QString& digits)
{
    QString grouped;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += u'.';
        grouped += digits.at(i);
    }
    return grouped;
}

// Splits the scaled integer at maximumDecimals digits; scaled 123450 under "#,0.00" gives "1234"
// and "50", printed "1.234,50".
QString ApplySection(qint64 scaled, const MaskSection& section)
{
    const qint64 divisor = static_cast<qint64>(std::pow(10.0, section.maximumDecimals));
    QString integerDigits = QString::number(scaled / divisor);
    QString decimals = section.maximumDecimals > 0
        ? QString::number(scaled % divisor).rightJustified(section.maximumDecimals, u'0')
        : QString();
    // Zero '#' decimals are dropped, stopping at the '0' minimum: 1.5 under "0.00##" gives "5000",
    // trimmed to "50".
    while (decimals.size() > section.minimumDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // With no '0' before the point, a zero integer part vanishes: 0.5 under "#.##" prints ",5".
    if (integerDigits == QLatin1String("0") && section.minimumIntegerDigits == 0)
        integerDigits.clear();
    integerDigits = integerDigits.rightJustified(section.minimumIntegerDigits, u'0');
    if (section.thousands)
        integerDigits = GroupThousands(integerDigits);
    QString result = section.prefix + integerDigits;
    if (!decimals.isEmpty())
        result += u',' + decimals;
    return result + section.suffix;
}

} // namespace

// Non-finite values give empty text. An empty mask allows up to ten decimals and drops their
// trailing zeros.
QString FormatarNumero(double value, const QString& mask)
{
    if (!std::isfinite(value))
        return QString();
    const QStringList texts = SplitSections(mask.isEmpty() ? QStringLiteral("0.##########") : mask);
    const MaskSection positive = ParseSection(texts.at(0));
    auto sectionAt = [&](int index) {
        // A missing or empty section falls back to the positive one.
        return index < texts.size() && !texts.at(index).isEmpty() ? ParseSection(texts.at(index)) : positive;
    };
    const bool negative = value < 0;
    MaskSection section = negative ? sectionAt(1) : positive;
    qint64 scaled = RoundScaled(value, section.maximumDecimals);
    // Any value, of either sign, that rounds to zero uses the third section when it is present.
    if (scaled == 0) {
        // A negative amount that rounds to zero prints as zero, never as "-0,00".
        section = sectionAt(2);
        // The zero section may have other decimals, so zero is scaled again for it; the result is
        // always 0.
        scaled = RoundScaled(0.0, section.maximumDecimals);
        return ApplySection(scaled, section);
    }
    // An explicit negative section formats the absolute value, so its literals must carry the
    // sign: "0.00;(0.00)" prints -5 as "(5,00)", while "0.00" prints "-5,00".
    const bool explicitNegativeSection = negative && texts.size() > 1 && !texts.at(1).isEmpty();
    const QString text = ApplySection(scaled, section);
    return negative && !explicitNegativeSection ? u'-' + text : text;
}

// Returns the value rounded to the decimals of the section FormatarNumero would pick for its sign;
// 2.345 under "0.00" returns 2.35. Non-finite values pass through unchanged.
double ValorImpresso(double value, const QString& mask)
{
    if (!std::isfinite(value))
        return value;
    const QStringList texts = SplitSections(mask.isEmpty() ? QStringLiteral("0.##########") : mask);
    // The zero section is ignored here, because a value that rounds to zero comes out as 0 under
    // any section.
    const int index = value < 0 && texts.size() > 1 && !texts.at(1).isEmpty() ? 1 : 0;
    const int decimals = ParseSection(texts.at(index)).maximumDecimals;
    const double scale = std::pow(10.0, decimals);
    // Beyond the integers a double holds exactly there is nothing left to round.
    if (std::abs(value) * scale >= 9007199254740992.0)
        return value;
    const double rounded = static_cast<double>(RoundScaled(value, decimals)) / scale;
    // A negative that rounds to nothing is a plain zero, as the page prints it.
    return value < 0 && rounded != 0 ? -rounded : rounded;
}

// Invalid dates, times and date-times all give empty text.
QString FormatarData(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormatarHora(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("hh:mm:ss")) : QString();
}

QString FormatarDataHora(const QDateTime& dateTime)
{
    return dateTime.isValid() ? FormatarData(dateTime.date()) + u' ' + FormatarHora(dateTime.time())
                              : QString();
}

// Only the listed integer and floating metatypes count; Bool and strings made of digits do not.
bool EhNumero(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Null or invalid values give empty text. Without a mask, integer types print with no grouping and
// floating types use "#,0.00", so 1234.5 prints "1.234,50".
QString FormatarValor(const QVariant& value, const QString& mask, bool blankWhenZero)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (EhNumero(value)) {
        const double number = value.toDouble();
        if (blankWhenZero && number == 0.0)
            return QString();
        if (!mask.isEmpty())
            return FormatarNumero(number, mask);
        const bool integral = value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
        return integral ? value.toString() : FormatarNumero(number, QStringLiteral("#,0.00"));
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return FormatarData(value.toDate());
    case QMetaType::QTime:
        return FormatarHora(value.toTime());
    case QMetaType::QDateTime:
        return FormatarDataHora(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    default:
        return value.toString();
    }
}

// ---- amounts in words

namespace {

// kUnits is indexed by values 0 to 19, kTens by the tens digit (below 20 kUnits is used, so its
// first two entries are empty), and kHundreds by the hundreds digit.
const char* const kUnits[]
    = { "zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez", "onze",
          "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove" };
const char* const kTens[]
    = { "", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa" };
const char* const kHundreds[] = { "", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
    "seiscentos", "setecentos", "oitocentos", "novecentos" };

// 1 to 999 written out: "cento e vinte e um", "cem", "duzentos e cinco".
QString GroupInWords(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    // A value of 0 would yield empty text, so callers pass only non-zero groups.
    QStringList parts;
    if (n >= 100)
        parts << QString::fromUtf8(kHundreds[n / 100]);
    const int rest = n % 100;
    if (rest >= 20) {
        parts << QString::fromUtf8(kTens[rest / 10]);
        if (rest % 10)
            parts << QString::fromUtf8(kUnits[rest % 10]);
    } else if (rest > 0) {
        parts << QString::fromUtf8(kUnits[rest]);
    }
    return parts.join(QStringLiteral(" e "));
}

// Scales 0 to 6 run from units to quintillions, enough for the seven classes a quint64 can hold. A
// single thousand is plain "mil"; the other scales use the singular only for one, "um milhão" but
// "dois milhões".
QString ScaledGroup(int n, int scale)
{
    static const char* const singular[]
        = { "", "mil", "milhão", "bilhão", "trilhão", "quatrilhão", "quintilhão" };
    static const char* const plural[]
        = { "", "mil", "milhões", "bilhões", "trilhões", "quatrilhões", "quintilhões" };
    if (scale == 0)
        return GroupInWords(n);
    if (scale == 1)
        return n == 1 ? QStringLiteral("mil") : GroupInWords(n) + QStringLiteral(" mil");
    return GroupInWords(n) + u' ' + QString::fromUtf8(n == 1 ? singular[scale] : plural[scale]);
}

// A whole number written out. Classes follow one another without a conjunction, except that
// the last one is joined by "e" when it is below one hundred or a round hundred
// ("mil e cem", "dois milhões e um", but "mil duzentos e trinta e quatro").
QString IntegerInWords(quint64 n)
{
    if (n == 0)
        return QStringLiteral("zero");
    // For example, 2000005 gives the classes [5, 0, 2].
    QList<int> groups; // lowest class first
    for (quint64 rest = n; rest > 0; rest /= 1000)
        groups << static_cast<int>(rest % 1000);
    // This loop ends because n is non-zero; the class it finds decides the final conjunction.
    int lowestNonZero = 0;
    while (groups.at(lowestNonZero) == 0)
        ++lowestNonZero;
    QString text;
    for (int scale = groups.size() - 1; scale >= 0; --scale) {
        const int value = groups.at(scale);
        if (value == 0)
            continue;
        if (!text.isEmpty()) {
            const bool last = scale == lowestNonZero;
            // For 2000005 this writes "dois milhões", skips the empty thousands class, then adds "
            // e cinco".
            text += last && (value < 100 || value % 100 == 0) ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        text += ScaledGroup(value, scale);
    }
    return text;
}

} // namespace

// Negatives get "menos " before their written absolute value. For example, 100000001 gives "um
// milhão de reais e um centavo".
QString ValorExtensoCentavos(qint64 centavos)
{
    if (centavos < 0)
        return QStringLiteral("menos ") + ValorExtensoCentavos(-centavos);
    const quint64 reais = static_cast<quint64>(centavos) / 100;
    const int cents = static_cast<int>(centavos % 100);
    if (reais == 0 && cents == 0)
        return QStringLiteral("zero reais");
    QString text;
    if (reais > 0) {
        text = IntegerInWords(reais);
        // "um milhão de reais": a whole number of millions takes "de" before the currency.
        if (reais >= 1000000 && reais % 1000000 == 0)
            text += QStringLiteral(" de");
        text += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (cents > 0) {
        if (!text.isEmpty())
            text += QStringLiteral(" e ");
        text += GroupInWords(cents) + (cents == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    return text;
}

// Rounds the absolute amount to centavos, then puts the sign back: -12.5 gives "menos doze reais e
// cinquenta centavos".
QString ValorExtenso(double reais)
{
    const qint64 cents = RoundScaled(reais, 2);
    return ValorExtensoCentavos(reais < 0 ? -cents : cents);
}

} // namespace sicom
