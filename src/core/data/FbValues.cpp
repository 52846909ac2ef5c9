/*
 * Converts values between Qt types and the Firebird message buffers laid out by IMessageMetadata.
 * DescribeColumns reads each column's type, scale, length, character set and buffer offsets, and
 * FieldDefOf maps that to the application's field types. WriteValue encodes a parameter at its
 * column's offset and sets its null indicator, creating blobs through the attachment first.
 * ReadValue decodes a column back into a QVariant, reading blobs unless their bytes were fetched
 * ahead. RowReader runs over whole rows and reuses the decoded text of a CHAR or VARCHAR cell
 * whose bytes equal the previous row's; Restart clears that reuse.
 */
#include "core/data/FbValues.h"
#include "core/data/RowBlobs.h"

#include "core/base/Windows1252.h"
#include "core/data/Numeric.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace sicom::fb {

namespace {

constexpr int kMjdToJulian = 2400001; // ISC_DATE counts days from 17 November 1858
// Character set identifiers as DescribeColumns keeps them, masked to the low byte of what the
// metadata reports.
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;
// Segment size used both to write blobs and to read them; readBlob holds a buffer of this size on
// the stack.
constexpr int kBlobSegment = 32768;

// No overflow check: every caller keeps the exponent at 18 or below, and 10^18 still fits in
// qint64.
qint64 powerOf10(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// For values that cannot become the column's type; rangeError below is for values that convert but
// do not fit.
FbError conversionError(const QString& message, const QString& sql)
{
    return FbError(QStringList { message }, QList<qint64> { isc::convert_error }, -413, sql);
}

FbError rangeError(const QString& message, const QString& sql)
{
    return FbError(
        QStringList { message }, QList<qint64> { isc::arith_except, isc::numeric_out_of_range }, -802, sql);
}

// value (scale from) rescaled to scale to, rounding half away from zero.
bool rescale(qint64 value, int from, int to, qint64& out)
{
    // Same scale: the value is copied unchanged.
    if (to == from) {
        out = value;
        return true;
    }
    // Raising the scale multiplies by 10^diff, e.g. 5 from scale 0 to scale 2 gives 500. Past 18
    // digits any nonzero value overflows, so only zero succeeds.
    if (to > from) {
        const int diff = to - from;
        if (diff > 18)
            return value == 0 ? (out = 0, true) : false;
        return !__builtin_mul_overflow(value, powerOf10(diff), &out);
    }
    // Lowering the scale divides, and more than 18 dropped digits yield zero.
    const int diff = from - to;
    if (diff > 18) {
        out = 0;
        return true;
    }
    const qint64 divisor = powerOf10(diff);
    qint64 quotient = value / divisor;
    const qint64 remainder = value % divisor;
    // Half away from zero. For 1250 from scale 3 to scale 1, the quotient is 12 and the remainder
    // 50, and 100 >= 100 makes it 13. For -1250 the quotient is -12 and the remainder -50, which
    // gives -13.
    if (std::abs(remainder) * 2 >= divisor)
        quotient += value < 0 ? -1 : 1;
    out = quotient;
    return true;
}

// Most bytes one character takes in the charset. It turns byte lengths into character counts in
// FieldDefOf, in error messages and in the CHAR cut. Any charset other than UTF8 or UNICODE_FSS
// counts as one byte.
int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case kCharsetUtf8:
        return 4;
    case kCharsetUnicodeFss:
        return 3;
    default:
        return 1;
    }
}

bool isUnicode(unsigned charSet)
{
    return charSet == kCharsetUtf8 || charSet == kCharsetUnicodeFss;
}

// Texts of the suite are Windows-1252 bytes: in WIN1252 columns and in columns without a
// character set (NONE), whose bytes the server hands over untouched.
QString decodeText(const char* data, int length, unsigned charSet)
{
    // OCTETS bytes map one-to-one to code points 0–255, so every byte survives decoding.
    if (charSet == kCharsetOctets)
        return QString::fromLatin1(data, length);
    if (isUnicode(charSet))
        return QString::fromUtf8(data, length);
    return DecodificarWindows1252(data, length);
}

// Bytes of a CHAR value that hold its first `chars` UTF-16 units: a multi-byte charset pads
// the value with blanks up to four (or three) bytes a character, which need no decoding only
// to be cut off again.
int bytesForChars(const char* data, int length, int chars, unsigned charSet)
{
    // With one byte per character, the first `chars` bytes hold the first `chars` characters.
    if (bytesPerChar(charSet) == 1)
        return std::min(length, chars);
    int units = 0;
    int at = 0;
    while (at < length && units < chars) {
        const auto lead = static_cast<unsigned char>(data[at]);
        // The UTF-8 lead byte gives the sequence length. Bytes below 0xC0, ASCII and stray
        // continuation bytes alike, step one byte. Example: a, ç (C3 A7), ã (C3 A3), o gives 4
        // units in 6 bytes.
        const int size = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += size == 4 ? 2 : 1; // beyond the BMP: a surrogate pair
        at += size;
    }
    // A sequence cut short at the end could step past length, so the result is capped.
    return std::min(at, length);
}

// Both strings and byte arrays count as text when parsing and when an empty value is treated as
// NULL.
bool isTextual(const QVariant& value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

} // namespace

namespace detail {

// Accepts day/month/year with "/" or "." between the parts, or ISO year-month-day, either one
// optionally followed by a blank or "T" and anything. The QDate constructor yields an invalid date
// for impossible days, and no match does too.
QDate ParseDate(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression brazilian(
        QStringLiteral("^(\\d{1,2})[/.](\\d{1,2})[/.](\\d{4})(?:[ T].*)?$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T].*)?$"));
    if (auto m = brazilian.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return QDate();
}

QTime ParseTime(const QString& text)
{
    // The pattern is anchored only at the end, so it takes the time at the tail of a longer text.
    // The fraction may have one to four digits.
    static const QRegularExpression time(
        QStringLiteral("(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,4}))?)?$"));
    const auto m = time.match(text.trimmed());
    if (!m.hasMatch())
        return QTime();
    int msec = 0;
    if (m.hasCaptured(4))
        msec = QString(m.captured(4) + QStringLiteral("000")).left(3).toInt();
    return QTime(
        m.captured(1).toInt(), m.captured(2).toInt(), m.hasCaptured(3) ? m.captured(3).toInt() : 0, msec);
}

// ParseDate ignores whatever follows the separator, so the time is parsed here separately. Without
// a separator the time is midnight. An unparsable time makes the whole value invalid, and the
// callers then raise a conversion error.
QDateTime ParseDateTime(const QString& text)
{
    const QDate date = ParseDate(text);
    if (!date.isValid())
        return QDateTime();
    const QString t = text.trimmed();
    const int separator = t.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    QTime time(0, 0);
    if (separator > 0) {
        time = ParseTime(t.mid(separator + 1));
        if (!time.isValid())
            return QDateTime();
    }
    return QDateTime(date, time);
}

// Null metadata yields no columns.
QVector<Column> DescribeColumns(ClientLibrary& library, IMessageMetadata* metadata)
{
    QVector<Column> columns;
    if (!metadata)
        return columns;
    ClientLibrary::Status status(library);
    // The count is checked at once. Each column's getters share one status that is checked after
    // all of them.
    const unsigned count = metadata->getCount(status.get());
    library.Check(status);
    columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        Column c;
        c.name = DecodeClientText(metadata->getAlias(status.get(), i));
        // The lowest bit of the type flags a nullable column; clearing it lets the switches
        // compare against the plain SQL_ constants.
        c.type = metadata->getType(status.get(), i) & ~1u;
        c.subType = metadata->getSubType(status.get(), i);
        c.scale = metadata->getScale(status.get(), i);
        c.length = metadata->getLength(status.get(), i);
        // The high byte carries the collation, and only the character set id in the low byte is
        // kept.
        c.charSet = metadata->getCharSet(status.get(), i) & 0xFF;
        // Where the value and its 16-bit null indicator sit in the message buffer used by
        // WriteValue, ReadValue and RowReader.
        c.offset = metadata->getOffset(status.get(), i);
        c.nullOffset = metadata->getNullOffset(status.get(), i);
        library.Check(status);
        columns.append(c);
    }
    return columns;
}

FieldDef FieldDefOf(const Column& column)
{
    FieldDef def;
    def.name = column.name;
    switch (column.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        def.type = FieldType::String;
        // The size is counted in characters. A UTF8 VARCHAR(10) reports 40 bytes, and 40 / 4 gives
        // 10.
        def.size = static_cast<int>(column.length) / bytesPerChar(column.charSet);
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A negative scale marks a fixed-point value. Its precision is the most digits the storage
        // type holds: 4, 9 or 18.
        if (column.scale < 0) {
            def.type = FieldType::Numeric;
            def.size = column.type == SQL_SHORT ? 4 : column.type == SQL_LONG ? 9 : 18;
            def.scale = -column.scale;
        } else {
            def.type = column.type == SQL_INT64 ? FieldType::LargeInt : FieldType::Integer;
        }
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        def.type = FieldType::Float;
        break;
    case SQL_TYPE_DATE:
        def.type = FieldType::Date;
        break;
    case SQL_TYPE_TIME:
        def.type = FieldType::Time;
        break;
    case SQL_TIMESTAMP:
        def.type = FieldType::DateTime;
        break;
    case SQL_BOOLEAN:
        def.type = FieldType::Boolean;
        break;
    case SQL_BLOB:
        // Subtype 1 is a text blob; every other subtype is read as binary.
        def.type = column.subType == 1 ? FieldType::Memo : FieldType::Blob;
        break;
    // Types not listed above are presented as strings.
    default:
        def.type = FieldType::String;
        break;
    }
    return def;
}

} // namespace detail

// ---------------------------------------------------------------- Numeric

Numeric Numeric::FromString(const QString& text, int scale)
{
    // A sign may stand before the digits, with blanks on either side of it.
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }
    // The last separator is the decimal one when both appear ("1.234,56" or "1,234.56").
    const int lastComma = t.lastIndexOf(u',');
    // With both separators present, the other kind is stripped as thousands grouping. "1.234,56"
    // gives an integer part of "1234" and a fraction of "56". A lone separator is always taken as
    // decimal, so "1.234" is 1 plus 234 thousandths.
    const int lastDot = t.lastIndexOf(u'.');
    const int decimalAt = std::max(lastComma, lastDot);
    QString integerPart = decimalAt >= 0 ? t.left(decimalAt) : t;
    const QString fraction = decimalAt >= 0 ? t.mid(decimalAt + 1) : QString();
    if (lastComma >= 0 && lastDot >= 0)
        integerPart.remove(decimalAt == lastComma ? u'.' : u',');
    static const QRegularExpression digits(QStringLiteral("^\\d*$"));
    // Either part may be empty, so ",5" and "5," are accepted. Text with stray characters or
    // repeated separators of one kind, such as "1.2.3", fails the digit check.
    if ((integerPart.isEmpty() && fraction.isEmpty()) || !digits.match(integerPart).hasMatch()
        || !digits.match(fraction).hasMatch())
        throw FbError(QStringList { QStringLiteral("Valor numérico inválido: \"%1\".").arg(text) },
            QList<qint64> { isc::convert_error }, -413, QString());

    qint64 raw = 0;
    int rawScale = 0;
    // The integer digits must fit a qint64 exactly, or a range error is raised.
    for (QChar c : integerPart) {
        if (__builtin_mul_overflow(raw, 10, &raw) || __builtin_add_overflow(raw, c.digitValue(), &raw))
            throw FbError(
                QStringList { QStringLiteral("Valor numérico fora do intervalo: \"%1\".").arg(text) },
                QList<qint64> { isc::arith_except, isc::numeric_out_of_range }, -802, QString());
    }
    // Fraction digits past 18, or any that would overflow, are dropped before rescale rounds the
    // rest.
    for (QChar c : fraction) {
        if (rawScale >= 18)
            break;
        qint64 next = 0;
        if (__builtin_mul_overflow(raw, 10, &next) || __builtin_add_overflow(next, c.digitValue(), &next))
            break;
        raw = next;
        ++rawScale;
    }
    qint64 scaled = 0;
    // Rounds to the requested scale: "2,345" at scale 2 reads raw 2345 at scale 3 and gives 235.
    if (!rescale(negative ? -raw : raw, rawScale, scale, scaled))
        throw FbError(QStringList { QStringLiteral("Valor numérico fora do intervalo: \"%1\".").arg(text) },
            QList<qint64> { isc::arith_except, isc::numeric_out_of_range }, -802, QString());
    return Numeric { scaled, scale };
}

QString Numeric::ToString() const
{
    if (scale <= 0)
        return QString::number(scaled);
    const bool negative = scaled < 0;
    // The magnitude is taken through unsigned negation, so the most negative qint64 prints without
    // overflow.
    QString digits = QString::number(negative ? -static_cast<quint64>(scaled) : static_cast<quint64>(scaled));
    if (digits.size() <= scale)
        digits = QString(scale + 1 - digits.size(), u'0') + digits;
    digits.insert(digits.size() - scale, u'.');
    return negative ? QLatin1Char('-') + digits : digits;
}

double Numeric::ToDouble() const
{
    // Goes through the decimal text, so the double comes from parsing rather than from dividing by
    // a power of ten.
    return ToString().toDouble();
}

namespace detail {

namespace {

QString typeName(const QVariant& value)
{
    // Name for messages; an invalid QVariant has no type name and shows as null.
    return QString::fromLatin1(value.typeName() ? value.typeName() : "null");
}

// The value as a scaled integer with `digits` decimals.
qint64 toScaled(const QVariant& value, int digits, const QString& sql)
{
    // Integers start at scale 0 and are raised to `digits`: 12 with 2 digits gives 1200.
    qint64 out = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::Long:
        if (!rescale(value.toLongLong(), 0, digits, out))
            throw rangeError(
                QStringLiteral("Valor fora do intervalo numérico: %1.").arg(value.toString()), sql);
        return out;
    case QMetaType::ULongLong: {
        // Values above the qint64 maximum cannot be represented and raise a range error.
        const quint64 u = value.toULongLong();
        if (u > static_cast<quint64>(std::numeric_limits<qint64>::max())
            || !rescale(static_cast<qint64>(u), 0, digits, out))
            throw rangeError(
                QStringLiteral("Valor fora do intervalo numérico: %1.").arg(value.toString()), sql);
        return out;
    }
    case QMetaType::Bool:
        return rescale(value.toBool() ? 1 : 0, 0, digits, out), out;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Doubles are scaled and rounded: 2.5 with 2 digits gives 250. The 9.2e18 bound keeps the
        // cast within qint64.
        const double scaled = std::round(value.toDouble() * std::pow(10.0, digits));
        if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18)
            throw rangeError(
                QStringLiteral("Valor fora do intervalo numérico: %1.").arg(value.toDouble()), sql);
        return static_cast<qint64>(scaled);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        try {
            // FromString raises its errors without SQL, so they are raised again with the
            // statement's text attached.
            return Numeric::FromString(value.toString(), digits).scaled;
        } catch (const FbError& error) {
            throw error.WithSql(sql);
        }
    default:
        break;
    }
    // A Numeric is rescaled from its own scale, rounding half away from zero.
    if (value.typeId() == qMetaTypeId<Numeric>()) {
        const Numeric n = value.value<Numeric>();
        if (!rescale(n.scaled, n.scale, digits, out))
            throw rangeError(QStringLiteral("Valor fora do intervalo numérico: %1.").arg(n.ToString()), sql);
        return out;
    }
    throw conversionError(
        QStringLiteral("Não é possível converter um valor do tipo %1 em número.").arg(typeName(value)), sql);
}

double toDouble(const QVariant& value, const QString& sql)
{
    if (value.typeId() == qMetaTypeId<Numeric>())
        return value.value<Numeric>().ToDouble();
    if (isTextual(value)) {
        QString t = value.toString().trimmed();
        // A comma marks the Brazilian form: dots go as grouping and the comma becomes the point,
        // so "1.234,5" reads 1234.5. Text without a comma is parsed as is, so "1.5" is 1.5.
        if (t.contains(u',')) {
            t.remove(u'.');
            t.replace(u',', u'.');
        }
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            throw conversionError(
                QStringLiteral("Valor numérico inválido: \"%1\".").arg(value.toString()), sql);
        return d;
    }
    bool ok = false;
    // Other types rely on QVariant's own conversion, and the ones it refuses raise a conversion
    // error.
    const double d = value.toDouble(&ok);
    if (!ok)
        throw conversionError(
            QStringLiteral("Não é possível converter um valor do tipo %1 em número.").arg(typeName(value)),
            sql);
    return d;
}

// A date, a time or a timestamp from a value of its own type, of the other temporal type it is
// taken from (outra, through daOutra) or from a text (through doTexto); anything else, or what
// gives no valid value, raises a conversion error with invalida (its %1: the value's text).
template <class T, class DaOutra, class DoTexto>
T toTemporal(const QVariant& value, const QString& sql, QMetaType::Type outra, DaOutra daOutra,
    DoTexto doTexto, const QString& invalida)
{
    // A default-constructed T is invalid. A value of any other type, or text that fails to parse,
    // therefore ends in the conversion error.
    T t;
    if (value.typeId() == qMetaTypeId<T>())
        t = value.value<T>();
    else if (value.typeId() == outra)
        t = daOutra(value);
    else if (isTextual(value))
        t = doTexto(value.toString());
    if (!t.isValid())
        throw conversionError(invalida.arg(value.toString()), sql);
    return t;
}

QDate toDate(const QVariant& value, const QString& sql)
{
    return toTemporal<QDate>(
        value, sql, QMetaType::QDateTime, [](const QVariant& v) { return v.toDateTime().date(); }, ParseDate,
        QStringLiteral("Data inválida: \"%1\"."));
}

QTime toTime(const QVariant& value, const QString& sql)
{
    return toTemporal<QTime>(
        value, sql, QMetaType::QDateTime, [](const QVariant& v) { return v.toDateTime().time(); }, ParseTime,
        QStringLiteral("Hora inválida: \"%1\"."));
}

QDateTime toDateTime(const QVariant& value, const QString& sql)
{
    return toTemporal<QDateTime>(
        value, sql, QMetaType::QDate, [](const QVariant& v) { return QDateTime(v.toDate(), QTime(0, 0)); },
        ParseDateTime, QStringLiteral("Data e hora inválidas: \"%1\"."));
}

// Text of a value for a character column: dates as dd/MM/yyyy, numbers in the C locale.
QByteArray textBytes(const QVariant& value, unsigned charSet)
{
    // Byte arrays go as they are, without re-encoding.
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    QString text;
    if (value.typeId() == QMetaType::QDate)
        text = value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    else if (value.typeId() == QMetaType::QDateTime)
        text = value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    else if (value.typeId() == qMetaTypeId<Numeric>())
        text = value.value<Numeric>().ToString();
    else if (value.typeId() == QMetaType::Bool)
        text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    else
        text = value.toString();
    // The text is encoded for the column: Latin-1 for OCTETS, UTF-8 for the Unicode sets and
    // Windows-1252 otherwise.
    if (charSet == kCharsetOctets)
        return text.toLatin1();
    return isUnicode(charSet) ? text.toUtf8() : CodificarWindows1252(text);
}

ISC_DATE encodeDate(const QDate& date)
{
    return static_cast<ISC_DATE>(date.toJulianDay() - kMjdToJulian);
}

ISC_TIME encodeTime(const QTime& time)
{
    // ISC_TIME counts tenths of a millisecond, hence ×10. decodeTime divides by 10, dropping any
    // sub-millisecond part.
    return static_cast<ISC_TIME>(time.msecsSinceStartOfDay()) * 10;
}

QDate decodeDate(ISC_DATE value)
{
    return QDate::fromJulianDay(static_cast<qint64>(value) + kMjdToJulian);
}

QTime decodeTime(ISC_TIME value)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(value / 10));
}

// Creates a blob in the transaction, writes the data in segments and closes it. createBlob fills
// `id`, which the caller then stores in the parameter buffer. Empty data skips the loop and leaves
// an empty blob.
void writeBlob(ClientLibrary& library, AttachmentHandle& attachment, ITransaction* transaction, ISC_QUAD* id,
    const QByteArray& data, const QString& sql)
{
    const ClientCallClock clock;
    // The blob's round trips are one call to the server: a server that stopped answering may
    // hold any of them.
    detail::ServerCall(attachment, [&] {
        ClientLibrary::Status status(library);
        IBlob* blob = attachment.attachment->createBlob(status.get(), transaction, id, 0, nullptr);
        library.Check(status, sql);
        for (qsizetype at = 0; at < data.size(); at += kBlobSegment) {
            const auto length = static_cast<unsigned>(std::min<qsizetype>(kBlobSegment, data.size() - at));
            blob->putSegment(status.get(), length, data.constData() + at);
            // The error is taken before cancelling, and the cancel gets its own status so the
            // original error is not overwritten. A successful cancel or close frees the blob
            // interface, so release is called only when that call fails.
            if (status.Failed()) {
                const FbError error = library.ErrorOf(status, sql);
                ClientLibrary::Status cancel(library);
                blob->cancel(cancel.get());
                if (cancel.Failed())
                    blob->release();
                throw error;
            }
        }
        blob->close(status.get());
        // Same rule as above: release only when close failed, then report the close error.
        if (status.Failed()) {
            blob->release();
            library.Check(status, sql);
        }
    });
}

// Opens the blob by id and appends segments until getSegment returns neither RESULT_OK nor
// RESULT_SEGMENT. RESULT_SEGMENT means the buffer held only part of a segment and more follows.
QByteArray readBlob(ClientLibrary& library, AttachmentHandle& attachment, ITransaction* transaction,
    ISC_QUAD id, const QString& sql)
{
    const ClientCallClock clock;
    QByteArray data;
    detail::ServerCall(attachment, [&] {
        ClientLibrary::Status status(library);
        IBlob* blob = attachment.attachment->openBlob(status.get(), transaction, &id, 0, nullptr);
        library.Check(status, sql);
        char segment[kBlobSegment];
        for (;;) {
            unsigned got = 0;
            const int result = blob->getSegment(status.get(), sizeof segment, segment, &got);
            if (result == IStatus::RESULT_OK || result == IStatus::RESULT_SEGMENT)
                data.append(segment, got);
            else
                break;
        }
        // The loop also ends at the normal end of data, so only a failed status marks an error.
        if (status.Failed()) {
            const FbError error = library.ErrorOf(status, sql);
            blob->release();
            throw error;
        }
        blob->close(status.get());
        if (status.Failed())
            blob->release();
    });
    return data;
}

template <typename T> void put(unsigned char* buffer, unsigned offset, T value)
{
    std::memcpy(buffer + offset, &value, sizeof value);
}

template <typename T> T get(const unsigned char* buffer, unsigned offset)
{
    T value;
    std::memcpy(&value, buffer + offset, sizeof value);
    return value;
}

} // namespace

void WriteValue(ClientLibrary& library, AttachmentHandle& attachment, ITransaction* transaction,
    const Column& column, unsigned char* buffer, const QVariant& value, const QString& sql)
{
    // NULL for an invalid or null QVariant. An empty text is also NULL, except for CHAR, VARCHAR
    // and BLOB columns, which store it as an empty value.
    const bool isNull = !value.isValid() || value.isNull()
        || (isTextual(value) && value.toString().isEmpty() && column.type != SQL_TEXT
            && column.type != SQL_VARYING && column.type != SQL_BLOB);
    // The 16-bit indicator is -1 for NULL and 0 otherwise; a NULL value's bytes are left
    // untouched.
    put<short>(buffer, column.nullOffset, isNull ? -1 : 0);
    if (isNull)
        return;

    // The column's scale is negative for decimals, so a scale of -2 gives 2 digits.
    const int digits = -column.scale;
    switch (column.type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        const QByteArray bytes = textBytes(value, column.charSet);
        // The length is compared in bytes but reported in characters: 40 bytes of UTF8 are 10
        // characters.
        if (static_cast<unsigned>(bytes.size()) > column.length)
            throw FbError(QStringList { QStringLiteral(
                              "Texto longo demais para o parâmetro (máximo de %1 caracteres): \"%2\".")
                                            .arg(column.length / bytesPerChar(column.charSet))
                                            .arg(value.toString()) },
                QList<qint64> { isc::arith_except, isc::string_truncation }, -802, sql);
        if (column.type == SQL_TEXT) {
            // CHAR is filled with blanks to its full byte length, then the text is copied over the
            // start.
            std::memset(buffer + column.offset, ' ', column.length);
            std::memcpy(buffer + column.offset, bytes.constData(), bytes.size());
        } else {
            // VARCHAR stores a 16-bit byte count before the bytes.
            put<unsigned short>(buffer, column.offset, static_cast<unsigned short>(bytes.size()));
            std::memcpy(buffer + column.offset + sizeof(unsigned short), bytes.constData(), bytes.size());
        }
        return;
    }
    case SQL_SHORT: {
        const qint64 v = toScaled(value, digits, sql);
        // The range is checked after scaling. For NUMERIC(4,2), 400 becomes 40000, which exceeds
        // 32767 and raises.
        if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
            throw rangeError(
                QStringLiteral("Valor fora do intervalo numérico: %1.").arg(value.toString()), sql);
        put<short>(buffer, column.offset, static_cast<short>(v));
        return;
    }
    case SQL_LONG: {
        const qint64 v = toScaled(value, digits, sql);
        if (v < std::numeric_limits<ISC_LONG>::min() || v > std::numeric_limits<ISC_LONG>::max())
            throw rangeError(
                QStringLiteral("Valor fora do intervalo numérico: %1.").arg(value.toString()), sql);
        put<ISC_LONG>(buffer, column.offset, static_cast<ISC_LONG>(v));
        return;
    }
    case SQL_INT64:
        // No further check is needed: toScaled already keeps the value within qint64.
        put<ISC_INT64>(buffer, column.offset, toScaled(value, digits, sql));
        return;
    case SQL_FLOAT:
        put<float>(buffer, column.offset, static_cast<float>(toDouble(value, sql)));
        return;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        put<double>(buffer, column.offset, toDouble(value, sql));
        return;
    case SQL_TYPE_DATE:
        put<ISC_DATE>(buffer, column.offset, encodeDate(toDate(value, sql)));
        return;
    case SQL_TYPE_TIME:
        put<ISC_TIME>(buffer, column.offset, encodeTime(toTime(value, sql)));
        return;
    case SQL_TIMESTAMP: {
        const QDateTime dt = toDateTime(value, sql);
        ISC_TIMESTAMP ts { encodeDate(dt.date()), encodeTime(dt.time()) };
        put<ISC_TIMESTAMP>(buffer, column.offset, ts);
        return;
    }
    case SQL_BOOLEAN: {
        bool b = false;
        if (isTextual(value)) {
            const QString t = value.toString().trimmed().toUpper();
            // Case-insensitive S, 1, T and TRUE are true; any other text, "N" included, is false.
            b = t == u"S" || t == u"1" || t == u"T" || t == u"TRUE";
        } else {
            b = value.toBool();
        }
        put<FB_BOOLEAN>(buffer, column.offset, b ? FB_TRUE : FB_FALSE);
        return;
    }
    case SQL_BLOB: {
        // Byte arrays are stored raw; anything else is encoded as text for the column's charset.
        const QByteArray data = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                        : textBytes(value, column.charSet);
        ISC_QUAD id {};
        writeBlob(library, attachment, transaction, &id, data, sql);
        put<ISC_QUAD>(buffer, column.offset, id);
        return;
    }
    case SQL_NULL:
        return; // "? IS NULL": only the indicator matters
    default:
        throw conversionError(QStringLiteral("Tipo de parâmetro não suportado (%1).").arg(column.type), sql);
    }
}

namespace {

// A one-byte character set's CHAR holds as many characters as bytes: no cut needed.
bool fixedOneByte(const Column& column)
{
    return column.type == SQL_TEXT && bytesPerChar(column.charSet) == 1;
}

} // namespace

QVariant ReadValue(ClientLibrary& library, AttachmentHandle& attachment, ITransaction* transaction,
    const Column& column, const unsigned char* buffer, const QString& sql, const QByteArray* blobAhead)
{
    // Any nonzero indicator means NULL.
    if (get<short>(buffer, column.nullOffset) != 0)
        return QVariant();
    const auto* data = reinterpret_cast<const char*>(buffer + column.offset);
    switch (column.type) {
    case SQL_TEXT: {
        // CHAR keeps its blanks, cut to the declared number of characters.
        const int chars = static_cast<int>(column.length) / bytesPerChar(column.charSet);
        // Multi-byte CHARs arrive padded with blanks to four or three bytes a character. A UTF8
        // CHAR(3) of 12 bytes holding "abc" cuts at 3 bytes.
        const int bytes = bytesForChars(data, static_cast<int>(column.length), chars, column.charSet);
        QString text = decodeText(data, bytes, column.charSet);
        // A four-byte character at the cut counts two UTF-16 units and can pass `chars` by one.
        if (text.size() > chars)
            text.truncate(chars);
        return text;
    }
    case SQL_VARYING: {
        // A 16-bit byte count precedes the VARCHAR's bytes.
        const auto length = get<unsigned short>(buffer, column.offset);
        return decodeText(data + sizeof(unsigned short), length, column.charSet);
    }
    case SQL_SHORT:
        // Scaled columns yield their raw scaled integer as qint64 without applying the scale, and
        // callers must use column.scale. Unscaled columns yield int.
        return column.scale < 0 ? QVariant(static_cast<qint64>(get<short>(buffer, column.offset)))
                                : QVariant(static_cast<int>(get<short>(buffer, column.offset)));
    case SQL_LONG:
        return column.scale < 0 ? QVariant(static_cast<qint64>(get<ISC_LONG>(buffer, column.offset)))
                                : QVariant(static_cast<int>(get<ISC_LONG>(buffer, column.offset)));
    case SQL_INT64:
        return QVariant(static_cast<qint64>(get<ISC_INT64>(buffer, column.offset)));
    case SQL_FLOAT:
        return QVariant(static_cast<double>(get<float>(buffer, column.offset)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(get<double>(buffer, column.offset));
    case SQL_TYPE_DATE:
        return decodeDate(get<ISC_DATE>(buffer, column.offset));
    case SQL_TYPE_TIME:
        return decodeTime(get<ISC_TIME>(buffer, column.offset));
    case SQL_TIMESTAMP: {
        const auto ts = get<ISC_TIMESTAMP>(buffer, column.offset);
        return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN:
        return QVariant(get<FB_BOOLEAN>(buffer, column.offset) != FB_FALSE);
    case SQL_BLOB: {
        // Bytes fetched ahead save a round trip to open and read the blob.
        const QByteArray bytes = blobAhead
            ? *blobAhead
            : readBlob(library, attachment, transaction, get<ISC_QUAD>(buffer, column.offset), sql);
        // Text blobs are decoded by charset; binary ones return their bytes.
        if (column.subType == 1)
            return decodeText(bytes.constData(), static_cast<int>(bytes.size()), column.charSet);
        return bytes;
    }
    default:
        // Unhandled types read as NULL.
        return QVariant();
    }
}

// Sorts each column into a kind once. m_previous mirrors the buffer up to the end of the last text
// column, so each cell keeps its previous bytes at the same offset it has in the buffer.
RowReader::RowReader(const QVector<Column>& columns)
    : m_columns(columns)
{
    std::size_t textEnd = 0;
    m_cells.reserve(columns.size());
    for (const Column& column : columns) {
        Cell cell;
        cell.offset = column.offset;
        cell.nullOffset = column.nullOffset;
        cell.length = column.length;
        cell.charSet = column.charSet;
        if (column.type == SQL_TEXT) {
            // Multi-byte CHAR needs the cut in ReadValue, so it takes the general path.
            cell.kind = fixedOneByte(column) ? Kind::FixedText : Kind::Other;
            textEnd = std::max<std::size_t>(textEnd, column.offset + column.length);
        } else if (column.type == SQL_VARYING) {
            cell.kind = Kind::VaryingText;
            textEnd = std::max<std::size_t>(textEnd, column.offset + sizeof(unsigned short) + column.length);
        }
        m_cells.append(cell);
    }
    m_previous.resize(textEnd);
}

void RowReader::Restart()
{
    // Clears each cell's reuse flag and cached text, so the next row decodes every text afresh
    // whatever m_previous holds.
    for (Cell& cell : m_cells) {
        cell.repeats = false;
        cell.last = QString();
    }
}

void RowReader::Read(ClientLibrary& library, AttachmentHandle& attachment, ITransaction* transaction,
    const unsigned char* buffer, QVariant* row, const QString& sql, const RowBlobs* blobs)
{
    // A text is taken again from the previous row when its bytes are the same, else decoded and
    // its bytes kept for the next row.
    const auto text = [&](Cell& cell, QVariant& into, const char* bytes, std::size_t size, auto decode) {
        // Each cell's previous bytes sit in m_previous at the cell's own buffer offset.
        char* previous = m_previous.data() + cell.offset;
        // A false repeats flag, as on the first row or after Restart, forces decoding without
        // trusting m_previous.
        if (!cell.repeats || std::memcmp(bytes, previous, size) != 0) {
            cell.last = decode();
            std::memcpy(previous, bytes, size);
            cell.repeats = true;
        }
        into = QVariant(cell.last);
    };
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        Cell& cell = m_cells[i];
        QVariant& into = row[i];
        // A NULL cell keeps its cached text and previous bytes for the next non-null row.
        if (get<short>(buffer, cell.nullOffset) != 0) {
            into = QVariant();
            continue;
        }
        const auto* data = reinterpret_cast<const char*>(buffer + cell.offset);
        switch (cell.kind) {
        case Kind::FixedText:
            // One-byte CHAR is decoded at full length, keeping its trailing blanks.
            text(cell, into, data, cell.length,
                [&] { return decodeText(data, int(cell.length), cell.charSet); });
            break;
        case Kind::VaryingText: {
            const auto length = get<unsigned short>(buffer, cell.offset);
            // The length prefix is compared along with the bytes, so a shorter value sharing a
            // prefix still counts as different.
            text(cell, into, data, sizeof(unsigned short) + length,
                [&] { return decodeText(data + sizeof(unsigned short), length, cell.charSet); });
            break;
        }
        case Kind::Other:
            // Other kinds go through ReadValue, with bytes fetched ahead when a blob set is given.
            into = ReadValue(library, attachment, transaction, m_columns[i], buffer, sql,
                blobs ? blobs->Of(m_columns[i]) : nullptr);
            break;
        }
    }
}

} // namespace detail

} // namespace sicom::fb
