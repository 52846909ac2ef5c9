/*
 * Implements an in-memory dataset with a change log, a filtered and sorted view, field conversion
 * and XML packets. Each row is stored with an id that is never reused and a status (Unmodified,
 * Inserted, Modified), and deleted rows are kept in a separate list. The view is a list of indices
 * into the stored rows, and the cursor, RecNo, Locate and the grid all work through it. Append or
 * Edit fill an edit buffer that readers see until Post moves it into the stored row and puts that
 * one row back into the view. Writes go through ConvertTo and then FitToField, while reads go
 * through a table of readers with one row per field type. Listeners are told of every move and
 * change through Notify.
 */
#include "core/data/ClientDataSet.h"

#include "core/base/ComAndamento.h"
#include "core/base/GravacaoSegura.h"
#include "core/base/TextoData.h"
#include "core/data/DataPacket.h"
#include "core/data/DataSetFilter.h"
#include "core/data/DataSetInternal.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace sicom {

// Numeric fields hold their value as a whole number scaled by 10^scale, so with scale 4 an amount
// of 12.5 is stored as 125000.
FieldDef CurrencyField(const QString& name)
{
    FieldDef def;
    def.name = name;
    def.type = FieldType::Numeric;
    def.size = 19;
    def.scale = 4;
    def.currency = true;
    return def;
}

DataSetError::DataSetError(
    const QString& message, Kind kind, const QString& dataSetName, const QString& fieldName)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_dataSetName(dataSetName)
    , m_fieldName(fieldName)
{
}

namespace detail {

// Builds 10^scale by repeated multiplication: scale 4 gives 10000, and scale 0 or below gives 1.
qint64 pow10(int scale)
{
    qint64 factor = 1;
    for (int i = 0; i < scale; ++i)
        factor *= 10;
    return factor;
}

bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo;
}

// Three-way comparison used by sorting and Locate. Numeric fields compare their scaled integers
// directly, which keeps the order because both sides share the field's scale.
int compareValues(const QVariant& a, const QVariant& b, FieldType type, bool caseInsensitive)
{
    // An invalid QVariant and a null one both count as null. A null sorts before any value, and
    // two nulls are equal.
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return a.toString().compare(b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case FieldType::Float: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Numeric:
    case FieldType::Boolean: {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Time: {
        const QTime x = a.toTime(), y = b.toTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Blob: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
    // Reached only for a type value outside the enumeration: such values compare equal.
    return 0;
}

} // namespace detail

using detail::compareValues;
using detail::isTextType;
using detail::pow10;

namespace {

// Accepts "1234.56", "1234,56" and "1.234,56": amounts typed or read in the Brazilian form.
bool parseNumber(const QString& raw, double& out)
{
    // An empty or blank text is not a number, so the caller decides whether that means null or a
    // refusal.
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    // The C-locale reading comes first, so "1234.56" is taken as it stands.
    out = text.toDouble(&ok);
    if (ok)
        return true;
    // If that fails, every dot is removed and the comma becomes the decimal point: "1.234,56"
    // becomes "1234,56", then "1234.56".
    QString brazilian = text;
    brazilian.remove(u'.');
    brazilian.replace(u',', u'.');
    out = brazilian.toDouble(&ok);
    return ok;
}

// Tries each format in turn, and reads only as many leading characters as the format has. With
// "dd/MM/yyyy" only the first 10 characters are read, so a time written after the date is ignored.
// Returns an invalid date when no format fits.
QDate parseDate(const QString& raw)
{
    const QString text = raw.trimmed();
    for (const char* format : { "dd/MM/yyyy", "yyyy-MM-dd", "dd.MM.yyyy", "yyyyMMdd", "d/M/yyyy" }) {
        const QDate date
            = QDate::fromString(text.left(QString::fromLatin1(format).size()), QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return QDate();
}

// Unlike parseDate, the whole trimmed text must fit one of the formats.
QTime parseTime(const QString& raw)
{
    const QString text = raw.trimmed();
    for (const char* format : { "hh:mm:ss.zzz", "hh:mm:ss", "hh:mm", "h:mm:ss" }) {
        const QTime time = QTime::fromString(text, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return QTime();
}

// Raises InvalidValue naming the field and the rejected text. The dataset name is left empty
// because these helpers do not know which dataset they serve.
[[noreturn]] void invalidValue(const FieldDef& def, const QVariant& value)
{
    throw DataSetError(
        QStringLiteral("'%1' não é um valor válido para o campo %2.").arg(value.toString(), def.name),
        DataSetError::Kind::InvalidValue, QString(), def.name);
}

// A whole number for an Integer or LargeInt field; one that an Integer cannot hold is refused
// rather than wrapped into another number.
QVariant wholeNumber(const FieldDef& def, const QVariant& value, qint64 number)
{
    // LargeInt keeps the full 64-bit number. An Integer field refuses anything outside the 32-bit
    // range, so 3000000000 raises instead of becoming a negative number.
    if (def.type != FieldType::Integer)
        return QVariant(number);
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        invalidValue(def, value);
    return QVariant(int(number));
}

// ---- reading a stored value through the As* accessors: one row per field type, one column per
// accessor. A null never reaches the table: it reads as the accessor's empty value.

template <typename T> T refused(const FieldDef& def, const QVariant& value)
{
    // Fills a table cell where a type cannot be read through that accessor. It always raises, so
    // the missing return is never reached.
    invalidValue(def, value);
}

QString plainText(const FieldDef&, const QVariant& value)
{
    return value.toString();
}

QString numericText(const FieldDef& def, const QVariant& value)
{
    // A Numeric value reads as text in the same form detail::packetValue gives it for packets.
    return detail::packetValue(def, value);
}

QString floatText(const FieldDef&, const QVariant& value)
{
    // Uses up to 15 significant digits, so a sum stored as 0.30000000000000004 reads as "0.3".
    return QString::number(value.toDouble(), 'g', 15);
}

QString booleanText(const FieldDef&, const QVariant& value)
{
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

QString dateText(const FieldDef&, const QVariant& value)
{
    return TextoData(value.toDate());
}

QString timeText(const FieldDef&, const QVariant& value)
{
    return value.toTime().toString(QStringLiteral("hh:mm:ss"));
}

QString momentText(const FieldDef&, const QVariant& value)
{
    const QDateTime moment = value.toDateTime();
    // A moment exactly at midnight shows as its date alone.
    if (moment.time() == QTime(0, 0))
        return TextoData(moment.date());
    return moment.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString blobText(const FieldDef&, const QVariant& value)
{
    // Each byte becomes one Latin-1 character.
    return QString::fromLatin1(value.toByteArray());
}

qint64 storedWhole(const FieldDef&, const QVariant& value)
{
    return value.toLongLong();
}

qint64 roundedFloat(const FieldDef&, const QVariant& value)
{
    // llround rounds halves away from zero: 2.5 reads as 3 and -2.5 as -3.
    return qint64(std::llround(value.toDouble()));
}

double numericReal(const FieldDef& def, const QVariant& value)
{
    // Undoes the scaling: 125000 with scale 4 reads as 12.5.
    return double(value.toLongLong()) / double(pow10(def.scale));
}

qint64 roundedNumeric(const FieldDef& def, const QVariant& value)
{
    // Rounds the real amount, not the scaled integer: 125000 with scale 4 reads as 12.5 and then
    // 13.
    return qint64(std::llround(numericReal(def, value)));
}

qint64 parsedWhole(const FieldDef& def, const QVariant& value)
{
    // Surrounding blanks are allowed, but the text must be a whole number: "12.5" is refused here.
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        invalidValue(def, value);
    return number;
}

double storedReal(const FieldDef&, const QVariant& value)
{
    return value.toDouble();
}

double parsedReal(const FieldDef& def, const QVariant& value)
{
    double number = 0;
    // Accepts both decimal forms of parseNumber: "1.234,56" reads as 1234.56.
    if (!parseNumber(value.toString(), number))
        invalidValue(def, value);
    return number;
}

bool storedLogical(const FieldDef&, const QVariant& value)
{
    return value.toBool();
}

// The flags of the suite's tables are one-letter texts.
bool textLogical(const FieldDef&, const QVariant& value)
{
    // Case and blanks do not matter. Anything other than S, 1, TRUE or T reads as false, including
    // "N", and no text is refused.
    const QString text = value.toString().trimmed().toUpper();
    return text == u"S" || text == u"1" || text == u"TRUE" || text == u"T";
}

QDate storedDate(const FieldDef&, const QVariant& value)
{
    return value.toDate();
}

QDate dateOfMoment(const FieldDef&, const QVariant& value)
{
    return value.toDateTime().date();
}

// A blank text is no date; any other text must read as one.
QDate parsedDate(const FieldDef& def, const QVariant& value)
{
    const QDate date = parseDate(value.toString());
    if (!date.isValid() && !value.toString().trimmed().isEmpty())
        invalidValue(def, value);
    return date;
}

QTime storedTime(const FieldDef&, const QVariant& value)
{
    return value.toTime();
}

QTime timeOfMoment(const FieldDef&, const QVariant& value)
{
    return value.toDateTime().time();
}

// Unlike parsedDate, unreadable text gives an invalid QTime instead of raising.
QTime parsedTime(const FieldDef&, const QVariant& value)
{
    return parseTime(value.toString());
}

QDateTime storedMoment(const FieldDef&, const QVariant& value)
{
    return value.toDateTime();
}

QDateTime momentOfDate(const FieldDef&, const QVariant& value)
{
    return QDateTime(value.toDate(), QTime(0, 0));
}

// A time alone falls on the day the suite counts time from.
QDateTime momentOfTime(const FieldDef&, const QVariant& value)
{
    return QDateTime(QDate(1899, 12, 30), value.toTime());
}

QDateTime momentOfReadDate(const FieldDef& def, const QVariant& value);

// One pointer per As* accessor. readAs picks the column through a pointer to member and the row by
// field type.
struct Reading
{
    FieldType type;
    QString (*text)(const FieldDef&, const QVariant&);
    qint64 (*whole)(const FieldDef&, const QVariant&);
    double (*real)(const FieldDef&, const QVariant&);
    bool (*logical)(const FieldDef&, const QVariant&);
    QDate (*date)(const FieldDef&, const QVariant&);
    QTime (*time)(const FieldDef&, const QVariant&);
    QDateTime (*moment)(const FieldDef&, const QVariant&);
};

// clang-format off
constexpr Reading kReadings[] = {
    { FieldType::String,   plainText,   parsedWhole,       parsedReal,        textLogical,   parsedDate,        parsedTime,      momentOfReadDate },
    { FieldType::Integer,  plainText,   storedWhole,       storedReal,        storedLogical, refused<QDate>,    refused<QTime>,  momentOfReadDate },
    { FieldType::LargeInt, plainText,   storedWhole,       storedReal,        storedLogical, refused<QDate>,    refused<QTime>,  momentOfReadDate },
    { FieldType::Float,    floatText,   roundedFloat,      storedReal,        storedLogical, refused<QDate>,    refused<QTime>,  momentOfReadDate },
    { FieldType::Numeric,  numericText, roundedNumeric,    numericReal,       storedLogical, refused<QDate>,    refused<QTime>,  momentOfReadDate },
    { FieldType::Boolean,  booleanText, storedWhole,       storedReal,        storedLogical, refused<QDate>,    refused<QTime>,  momentOfReadDate },
    { FieldType::Date,     dateText,    refused<qint64>,   refused<double>,   storedLogical, storedDate,        refused<QTime>,  momentOfDate },
    { FieldType::Time,     timeText,    refused<qint64>,   refused<double>,   storedLogical, refused<QDate>,    storedTime,      momentOfTime },
    { FieldType::DateTime, momentText,  refused<qint64>,   refused<double>,   storedLogical, dateOfMoment,      timeOfMoment,    storedMoment },
    { FieldType::Memo,     plainText,   parsedWhole,       parsedReal,        storedLogical, parsedDate,        refused<QTime>,  momentOfReadDate },
    { FieldType::Blob,     blobText,    refused<qint64>,   refused<double>,   storedLogical, refused<QDate>,    refused<QTime>,  momentOfReadDate },
};
// clang-format on

constexpr bool readingsInTypeOrder()
{
    // Each row's type must equal its position, and the table must have Blob+1 rows, so readingOf
    // can index it directly.
    for (int i = 0; i < int(std::size(kReadings)); ++i)
        if (int(kReadings[i].type) != i)
            return false;
    return int(std::size(kReadings)) == int(FieldType::Blob) + 1;
}
static_assert(readingsInTypeOrder(), "one reading per field type, in the order of FieldType");

const Reading& readingOf(FieldType type)
{
    // Plain indexing by the enumeration value; the static_assert above guarantees the match.
    return kReadings[int(type)];
}

// Other types read as a date first (which refuses what is no date), at midnight.
QDateTime momentOfReadDate(const FieldDef& def, const QVariant& value)
{
    // The date column of the field's own type decides. An Integer field reaches refused<QDate> and
    // raises, while a String field is parsed as a date.
    return QDateTime(readingOf(def.type).date(def, value), QTime(0, 0));
}

template <typename Result>
Result readAs(const Field& field, Result (*Reading::*column)(const FieldDef&, const QVariant&))
{
    const FieldDef& def = field.Def();
    const QVariant value = field.RawValue();
    // A null never reaches the readers: it gives the result type's default, such as an empty
    // string, 0, false or an invalid date.
    if (!value.isValid() || value.isNull())
        return Result();
    return (readingOf(def.type).*column)(def, value);
}

} // namespace

// ====================================================================== Field

const FieldDef& Field::Def() const
{
    // A Field from FindField for an absent name carries index -1, so its first use raises
    // FieldNotFound here and not earlier.
    if (m_index < 0 || m_index >= m_dataSet->FieldCount())
        throw DataSetError(
            QStringLiteral("Campo inexistente no conjunto de dados %1.").arg(m_dataSet->Name()),
            DataSetError::Kind::FieldNotFound, m_dataSet->Name());
    return m_dataSet->FieldDefs()[m_index];
}

QVariant Field::RawValue() const
{
    // Called only for its range check.
    Def();
    // CurrentValue gives the edit buffer while the dataset is editing, so a value just set reads
    // back before Post.
    return m_dataSet->CurrentValue(m_index);
}

bool Field::IsNull() const
{
    const QVariant value = RawValue();
    return !value.isValid() || value.isNull();
}

QVariant Field::Value() const
{
    const QVariant raw = RawValue();
    // Numeric values leave through Value as a double, not as the stored scaled integer: 125000
    // with scale 4 gives 12.5. Other types return the raw value.
    if (Def().type == FieldType::Numeric && !raw.isNull())
        return AsFloat();
    return raw;
}

QString Field::AsString() const
{
    return readAs(*this, &Reading::text);
}

qint64 Field::AsLargeInt() const
{
    return readAs(*this, &Reading::whole);
}

int Field::AsInteger() const
{
    return int(AsLargeInt());
}

double Field::AsFloat() const
{
    return readAs(*this, &Reading::real);
}

bool Field::AsBoolean() const
{
    return readAs(*this, &Reading::logical);
}

QDate Field::AsDate() const
{
    return readAs(*this, &Reading::date);
}

QTime Field::AsTime() const
{
    return readAs(*this, &Reading::time);
}

QDateTime Field::AsDateTime() const
{
    return readAs(*this, &Reading::moment);
}

void Field::SetValue(const QVariant& value)
{
    // Conversion errors raise before anything is stored. Outside Edit or Insert, SetCurrentValue
    // raises NotEditing.
    m_dataSet->SetCurrentValue(
        m_index, ClientDataSet::FitToField(Def(), ClientDataSet::ConvertTo(Def(), value)));
}

void Field::SetAsScaled(qint64 scaled)
{
    const FieldDef& def = Def();
    if (def.type != FieldType::Numeric) {
        // Other field types get the number as a double, so ConvertTo applies their own rules: 7
        // becomes 7.0 and then 7 in an Integer field.
        SetValue(double(scaled));
        return;
    }
    // Stored as given, with no multiplication, because the caller already scaled it by 10^scale.
    m_dataSet->SetCurrentValue(m_index, QVariant(scaled));
}

// ====================================================================== ClientDataSet

ClientDataSet::ClientDataSet(const QString& name)
    : m_name(name)
{
}

ClientDataSet::~ClientDataSet()
{
    // The list is taken out before the calls, so a goingAway that removes listeners or calls back
    // into the dataset cannot change the list being walked.
    const QList<ListenerEntry> listeners = std::exchange(m_listeners, {});
    for (const ListenerEntry& listener : listeners)
        if (listener.goingAway)
            listener.goingAway();
}

// Only String fields with a declared width and a QString value are cut: "ABCDEFG" in a field of
// width 5 becomes "ABCDE". Memo fields keep their full text.
QVariant ClientDataSet::FitToField(const FieldDef& def, const QVariant& converted)
{
    // A text wider than its field is cut to the width, as the packets' metadata declares it.
    if (def.type == FieldType::String && def.size > 0 && converted.typeId() == QMetaType::QString) {
        const QString text = converted.toString();
        if (text.size() > def.size)
            return text.left(def.size);
    }
    return converted;
}

QVariant ClientDataSet::ConvertTo(const FieldDef& def, const QVariant& value)
{
    // A null or invalid input is null for every field type.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    switch (def.type) {
    case FieldType::String:
    case FieldType::Memo:
        // A date written into a text field takes the form dd/MM/yyyy.
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return value.toString();
    case FieldType::Integer:
    case FieldType::LargeInt: {
        if (isText) {
            // A blank text clears a whole-number field to null instead of being refused.
            if (text.trimmed().isEmpty())
                return QVariant();
            bool ok = false;
            const qint64 number = text.trimmed().toLongLong(&ok);
            if (!ok)
                invalidValue(def, value);
            return wholeNumber(def, value, number);
        }
        if (value.typeId() == QMetaType::Double) {
            // Beyond +-2^63 llround is undefined: such a figure is refused before rounding.
            const double number = value.toDouble();
            if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
                invalidValue(def, value);
            return wholeNumber(def, value, std::llround(number));
        }
        // Any other type, such as bool or qint64, goes through toLongLong, which refuses what it
        // cannot convert.
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok)
            invalidValue(def, value);
        return wholeNumber(def, value, number);
    }
    case FieldType::Float: {
        if (isText) {
            if (text.trimmed().isEmpty())
                return QVariant();
            double number = 0;
            if (!parseNumber(text, number))
                invalidValue(def, value);
            return number;
        }
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            invalidValue(def, value);
        return number;
    }
    case FieldType::Numeric: {
        // A blank text clears the field to null.
        if (isText && text.trimmed().isEmpty())
            return QVariant();
        const qint64 factor = pow10(def.scale);
        // Whole numbers are scaled exactly, with no double involved: 12 with scale 4 becomes
        // 120000.
        if (!isText && (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong))
            return QVariant(value.toLongLong() * factor);
        double number = 0;
        if (isText) {
            if (!parseNumber(text, number))
                invalidValue(def, value);
        } else {
            bool ok = false;
            number = value.toDouble(&ok);
            if (!ok)
                invalidValue(def, value);
        }
        // Other values are scaled and then rounded: "1.234,56" with scale 4 becomes 1234.56 *
        // 10000 = 12345600.
        return QVariant(qint64(std::llround(number * double(factor))));
    }
    case FieldType::Boolean:
        if (isText) {
            const QString upper = text.trimmed().toUpper();
            // Never raises: a blank text or any text outside S, 1, TRUE and T gives false, not
            // null.
            return upper == u"S" || upper == u"1" || upper == u"TRUE" || upper == u"T";
        }
        return value.toBool();
    case FieldType::Date: {
        if (value.typeId() == QMetaType::QDate)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        // A blank text gives null. Any other text must parse as a date or the value is refused.
        if (isText && text.trimmed().isEmpty())
            return QVariant();
        const QDate date = parseDate(value.toString());
        if (!date.isValid())
            invalidValue(def, value);
        return date;
    }
    case FieldType::Time: {
        if (value.typeId() == QMetaType::QTime)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().time();
        // Blank text is not turned into null here: parseTime finds no time in it, so the value is
        // refused.
        const QTime time = parseTime(value.toString());
        if (!time.isValid())
            invalidValue(def, value);
        return time;
    }
    case FieldType::DateTime: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        const QString raw = value.toString().trimmed();
        // Tries the form with a time first, then ISO 8601, then a date alone at midnight.
        QDateTime dt = QDateTime::fromString(raw, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(raw, Qt::ISODate);
        if (!dt.isValid()) {
            const QDate date = parseDate(raw);
            if (date.isValid())
                dt = QDateTime(date, QTime(0, 0));
        }
        if (!dt.isValid())
            invalidValue(def, value);
        return dt;
    }
    case FieldType::Blob:
        return value.toByteArray();
    }
    return value;
}

void ClientDataSet::ClearFields()
{
    // Close runs first, so no row or edit buffer outlives the field list its size depends on.
    Close();
    m_fields.clear();
}

void ClientDataSet::AddField(const FieldDef& def)
{
    // Fields can change only while the dataset is inactive, because stored rows are sized to the
    // field list.
    if (Active())
        throw DataSetError(
            QStringLiteral("Não é possível incluir campos com o conjunto de dados %1 aberto.").arg(m_name));
    // Field names are unique regardless of case, so "Valor" and "VALOR" clash.
    if (FieldIndex(def.name) >= 0)
        throw DataSetError(
            QStringLiteral("Campo %1 duplicado no conjunto de dados %2.").arg(def.name, m_name));
    m_fields.append(def);
}

void ClientDataSet::AddField(const QString& name, FieldType type, int size, int scale)
{
    AddField(FieldDef { name, type, size, scale, false });
}

int ClientDataSet::FieldIndex(const QString& name) const
{
    // A linear search that ignores case; -1 means the field is absent.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field ClientDataSet::FindField(const QString& name)
{
    // Never raises. A missing field shows up only when the returned Field is first used.
    return Field(this, FieldIndex(name));
}

Field ClientDataSet::FieldByName(const QString& name)
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw DataSetError(
            QStringLiteral("Campo '%1' não encontrado no conjunto de dados %2.").arg(name, m_name),
            DataSetError::Kind::FieldNotFound, m_name, name);
    return Field(this, index);
}

void ClientDataSet::CreateDataSet()
{
    // Keeps the field list but drops every row and the change log, then opens the dataset with the
    // cursor on the first row.
    m_rows.clear();
    m_deleted.clear();
    m_state = DataSetState::Browse;
    RebuildView();
    First();
}

void ClientDataSet::SetData(const QVector<FieldDef>& fields, QList<Row> rows)
{
    m_fields = fields;
    m_rows.clear();
    m_deleted.clear();
    m_rows.reserve(rows.size());
    for (Row& values : rows) {
        // Each row is padded with invalid values, or cut, to the number of fields.
        values.resize(fields.size());
        // Loaded rows are Unmodified, so they are not pending changes. Ids keep counting from
        // m_nextId and are not reused across loads.
        m_rows.append(StoredRow { m_nextId++, std::move(values), {}, RowStatus::Unmodified });
    }
    m_state = DataSetState::Browse;
    RebuildView();
    First();
}

void ClientDataSet::Close()
{
    // Closing also discards pending changes and any unposted edit.
    m_rows.clear();
    m_deleted.clear();
    m_view.clear();
    m_buffer.clear();
    m_cursor = 0;
    m_eof = m_bof = true;
    m_state = DataSetState::Inactive;
    Notify();
}

void ClientDataSet::EmptyDataSet()
{
    RequireActive();
    // The rows go together with the change log, so emptying does not log deletions.
    m_rows.clear();
    m_deleted.clear();
    m_state = DataSetState::Browse;
    RebuildView();
    First();
}

void ClientDataSet::EmptyDataSet(int rowsPerPart, const std::function<void()>& betweenParts)
{
    RequireActive();
    // Same effect as the other overload, but the rows are emptied by EsvaziarComAndamento in parts
    // of rowsPerPart, with betweenParts called between parts.
    m_deleted.clear();
    // Nothing may reach a row while the rows go: betweenParts may repaint a grid over this dataset.
    m_view.clear();
    m_cursor = 0;
    m_eof = m_bof = true;
    // Restores Browse, the view and the cursor even if betweenParts throws partway.
    const auto restore = qScopeGuard([this] {
        m_state = DataSetState::Browse;
        RebuildView();
        First();
    });
    EsvaziarComAndamento(m_rows, betweenParts, rowsPerPart);
}

void ClientDataSet::RequireActive() const
{
    if (!Active())
        throw DataSetError(QStringLiteral("O conjunto de dados %1 não está aberto.").arg(m_name),
            DataSetError::Kind::DataSetClosed, m_name);
}

bool ClientDataSet::RowMatchesFilter(const Row& row) const
{
    // Every row passes while filtering is off or no filter is set.
    return !m_filtered || !m_filter || m_filter(*this, row);
}

void ClientDataSet::RebuildView()
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        if (RowMatchesFilter(m_rows[i].values))
            m_view.append(i);
    m_sortKeys.clear();
    if (!m_indexFieldNames.isEmpty()) {
        // The index text lists fields separated by semicolons, each optionally followed by "
        // DESC", as in "NOME;VALOR DESC".
        for (QString part : m_indexFieldNames.split(u';', Qt::SkipEmptyParts)) {
            part = part.trimmed();
            bool descending = false;
            // The space before DESC is required, so a field whose name merely ends in DESC is not
            // taken as descending.
            if (part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
                descending = true;
                part.chop(5);
            }
            const int field = FieldIndex(part.trimmed());
            // An unknown field clears the sort keys and raises. By then the view is already
            // refilled in dataset order.
            if (field < 0) {
                m_sortKeys.clear();
                throw DataSetError(
                    QStringLiteral("Campo '%1' não encontrado no conjunto de dados %2.").arg(part, m_name),
                    DataSetError::Kind::FieldNotFound, m_name, part.trimmed());
            }
            m_sortKeys.append({ field, descending });
        }
        std::sort(m_view.begin(), m_view.end(), [this](int a, int b) { return ViewLess(a, b); });
    }
    // Keeps the cursor inside the rebuilt view; an empty view leaves it at 0.
    if (m_cursor >= m_view.size())
        m_cursor = std::max(0, int(m_view.size()) - 1);
}

bool ClientDataSet::ViewLess(int storedA, int storedB) const
{
    const Row& a = m_rows[storedA].values;
    const Row& b = m_rows[storedB].values;
    for (const SortKey& key : m_sortKeys) {
        // Text is compared with case, unlike Locate's case-insensitive option.
        const int c = compareValues(a[key.field], b[key.field], m_fields[key.field].type, false);
        if (c != 0)
            return key.descending ? c > 0 : c < 0;
    }
    // Breaking ties by stored index makes the order strict and total, which lower_bound in
    // InsertIntoView relies on.
    return storedA < storedB; // equal keys keep the dataset's order
}

int ClientDataSet::InsertIntoView(int stored)
{
    // -1 tells the caller that the row is hidden by the filter.
    if (!RowMatchesFilter(m_rows[stored].values))
        return -1;
    // Binary search over the view, which is kept sorted by ViewLess. With no sort keys, ViewLess
    // compares stored indices, so the row lands in dataset order.
    const auto place = std::lower_bound(
        m_view.begin(), m_view.end(), stored, [this](int a, int b) { return ViewLess(a, b); });
    const int position = int(place - m_view.begin());
    m_view.insert(position, stored);
    return position;
}

int ClientDataSet::RemoveFromView(int stored)
{
    // Usually the current row: no search.
    int position = m_cursor >= 0 && m_cursor < m_view.size() && m_view[m_cursor] == stored
        ? m_cursor
        : int(m_view.indexOf(stored));
    if (position >= 0)
        m_view.remove(position);
    // The row's former place in the view, or -1 if it was not shown.
    return position;
}

void ClientDataSet::First()
{
    // A pending edit is posted before the move, so a failing Post raises and the cursor stays
    // where it was. The other moves below work the same way.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    RequireActive();
    m_cursor = 0;
    m_bof = true;
    // On an empty view the cursor is at both ends at once.
    m_eof = m_view.isEmpty();
    Notify();
}

void ClientDataSet::Last()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    RequireActive();
    m_cursor = std::max(0, int(m_view.size()) - 1);
    // Eof reads true right after Last, even when there are rows.
    m_eof = true;
    m_bof = m_view.isEmpty();
    Notify();
}

void ClientDataSet::Next()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    RequireActive();
    // At the last row the cursor stays and only the end flag is set, so a loop of "while not Eof,
    // Next" visits each row once.
    if (m_cursor + 1 < m_view.size()) {
        ++m_cursor;
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
    }
    Notify();
}

void ClientDataSet::Prior()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    RequireActive();
    if (m_cursor > 0) {
        --m_cursor;
        m_eof = false;
        m_bof = false;
    } else {
        m_bof = true;
    }
    Notify();
}

bool ClientDataSet::Eof() const
{
    // An inactive dataset or an empty view also counts as being at the end.
    return !Active() || m_eof || m_view.isEmpty();
}

bool ClientDataSet::Bof() const
{
    return !Active() || m_bof;
}

int ClientDataSet::RecordCount() const
{
    return Active() ? int(m_view.size()) : 0;
}

int ClientDataSet::RecNo() const
{
    // 1-based position in the view, or 0 when nothing is shown.
    return m_view.isEmpty() ? 0 : m_cursor + 1;
}

void ClientDataSet::SetRecNo(int recNo)
{
    RequireActive();
    // Positions outside 1 to RecordCount are ignored without an error. A pending edit is not
    // posted here.
    if (recNo < 1 || recNo > m_view.size())
        return;
    m_cursor = recNo - 1;
    m_eof = m_bof = false;
    Notify();
}

const ClientDataSet::Row& ClientDataSet::VisibleRow(int index) const
{
    // index is a position in the view, not in the stored rows.
    return m_rows[m_view.at(index)].values;
}

QVariant ClientDataSet::VisibleValue(int index, int field) const
{
    return VisibleRow(index).value(field);
}

int ClientDataSet::CurrentStoredIndex() const
{
    if (m_view.isEmpty() || m_cursor < 0 || m_cursor >= m_view.size())
        return -1;
    return m_view[m_cursor];
}

QVariant ClientDataSet::CurrentValue(int field) const
{
    // During Edit or Insert the buffer answers, including a new record that has no stored row yet.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer.value(field);
    const int stored = CurrentStoredIndex();
    if (stored < 0)
        return QVariant();
    return m_rows[stored].values.value(field);
}

void ClientDataSet::SetCurrentValue(int field, const QVariant& value)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DataSetError(
            QStringLiteral("O conjunto de dados %1 não está em modo de edição ou inclusão.").arg(m_name),
            DataSetError::Kind::NotEditing, m_name);
    m_buffer[field] = value;
}

// Searches the view in its current filtered and sorted order and stops at the first match. When
// nothing matches it returns false and leaves the cursor where it was.
bool ClientDataSet::Locate(const QString& keyFields, const QVariantList& values, LocateOptions options)
{
    if (!Active())
        return false;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DataSetError(
            QStringLiteral("Número de valores diferente do número de campos em %1.").arg(keyFields));
    QVector<int> fields;
    QVariantList keys;
    for (int i = 0; i < names.size(); ++i) {
        const int field = FieldIndex(names[i].trimmed());
        if (field < 0)
            throw DataSetError(
                QStringLiteral("Campo '%1' não encontrado no conjunto de dados %2.").arg(names[i], m_name),
                DataSetError::Kind::FieldNotFound, m_name, names[i].trimmed());
        fields.append(field);
        const FieldDef& def = m_fields[field];
        // Keys for text fields are compared as text. Other keys are converted like a write, so
        // "12" finds Integer 12, and a key that cannot be converted raises.
        keys.append(isTextType(def.type) ? QVariant(values[i].toString()) : ConvertTo(def, values[i]));
    }
    for (int v = 0; v < m_view.size(); ++v) {
        const Row& row = m_rows[m_view[v]].values;
        bool match = true;
        for (int k = 0; k < fields.size() && match; ++k) {
            const FieldDef& def = m_fields[fields[k]];
            const QVariant& cell = row[fields[k]];
            // A null key matches only null cells, and a non-null key never matches a null cell.
            if (keys[k].isNull()) {
                match = cell.isNull();
            } else if (isTextType(def.type)) {
                const Qt::CaseSensitivity cs
                    = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                const QString text = cell.toString();
                match = !cell.isNull()
                    && (options.partialKey ? text.startsWith(keys[k].toString(), cs)
                                           : text.compare(keys[k].toString(), cs) == 0);
            } else {
                match = !cell.isNull() && compareValues(cell, keys[k], def.type, false) == 0;
            }
        }
        if (match) {
            m_cursor = v;
            m_eof = m_bof = false;
            Notify();
            return true;
        }
    }
    return false;
}

QVariant ClientDataSet::Lookup(
    const QString& keyFields, const QVariantList& values, const QString& resultField)
{
    // The cursor and flags are saved so that Lookup leaves the position as it found it. The result
    // is null when no row matches.
    const int saveCursor = m_cursor;
    const bool saveEof = m_eof, saveBof = m_bof;
    QVariant result;
    if (Locate(keyFields, values))
        result = FieldByName(resultField).Value();
    m_cursor = saveCursor;
    m_eof = saveEof;
    m_bof = saveBof;
    return result;
}

void ClientDataSet::SetFilterFunction(FilterFunction filter)
{
    // Setting a function drops any filter text. Neither takes effect until SetFiltered(true).
    m_filter = std::move(filter);
    m_filterText.clear();
    if (Active()) {
        RebuildView();
        First();
    }
}

void ClientDataSet::SetFilterText(const QString& expression, bool caseInsensitive)
{
    FilterFunction filter;
    // A blank expression removes the filter. ParseFilter runs before any member changes, so a bad
    // expression raises and keeps the old filter.
    if (!expression.trimmed().isEmpty())
        filter = detail::ParseFilter(expression, *this, caseInsensitive);
    m_filter = std::move(filter);
    m_filterText = expression;
    if (Active()) {
        RebuildView();
        First();
    }
}

void ClientDataSet::SetFiltered(bool on)
{
    // Turning the filter on or off rebuilds the view and goes to the first row. While inactive,
    // the setting applies at the next open.
    m_filtered = on;
    if (Active()) {
        RebuildView();
        First();
    }
}

void ClientDataSet::SetIndexFieldNames(const QString& fields)
{
    // Sort keys are parsed only when the view is rebuilt, so an unknown field raises here only if
    // the dataset is active.
    m_indexFieldNames = fields;
    if (Active()) {
        RebuildView();
        First();
    }
}

void ClientDataSet::Append()
{
    RequireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Post();
    // The new record is a buffer of nulls sized to the fields. It joins the stored rows only at
    // Post.
    m_buffer = Row(m_fields.size());
    m_state = DataSetState::Insert;
    // SqlDataSet overrides this hook to run its handler.
    OnNewRecord();
}

void ClientDataSet::Edit()
{
    RequireActive();
    // Does nothing while already editing or inserting, so the buffer keeps what was typed.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    const int stored = CurrentStoredIndex();
    if (stored < 0)
        throw DataSetError(QStringLiteral("Não há registro para alterar em %1.").arg(m_name),
            DataSetError::Kind::NoCurrentRecord, m_name);
    m_buffer = m_rows[stored].values;
    m_state = DataSetState::Edit;
}

void ClientDataSet::Post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    // Required fields are checked first. On failure the dataset stays in Edit or Insert with its
    // buffer intact.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].required && (m_buffer[i].isNull() || !m_buffer[i].isValid()))
            throw DataSetError(QStringLiteral("O campo '%1' deve ter um valor.").arg(m_fields[i].name),
                DataSetError::Kind::FieldRequired, m_name, m_fields[i].name);
    int visible = -1;
    if (m_state == DataSetState::Insert) {
        m_rows.append(StoredRow {
            m_nextId++, m_buffer, {}, m_logChanges ? RowStatus::Inserted : RowStatus::Unmodified });
        visible = InsertIntoView(int(m_rows.size()) - 1);
    } else {
        const int storedIndex = CurrentStoredIndex();
        StoredRow& row = m_rows[storedIndex];
        if (row.values != m_buffer) {
            // The original values are saved only on the first change. Later edits keep the
            // earliest values, and an Inserted row stays Inserted.
            if (m_logChanges && row.status == RowStatus::Unmodified) {
                row.original = row.values;
                row.status = RowStatus::Modified;
            }
            row.values = m_buffer;
            // Only this row may move in, out of or within the view.
            RemoveFromView(storedIndex);
            visible = InsertIntoView(storedIndex);
        } else {
            // An unchanged row is neither logged nor moved.
            visible = m_cursor;
        }
    }
    m_buffer.clear();
    m_state = DataSetState::Browse;
    // The cursor follows the posted row to its new place. If the filter now hides the row, the
    // cursor keeps its position, clamped to the view.
    if (visible >= 0)
        m_cursor = visible;
    else if (m_cursor >= m_view.size())
        m_cursor = std::max(0, int(m_view.size()) - 1);
    m_eof = m_bof = m_view.isEmpty();
    Notify();
}

void ClientDataSet::Cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    // The buffer is dropped; an inserted record never existed in the stored rows.
    m_buffer.clear();
    m_state = DataSetState::Browse;
    Notify();
}

void ClientDataSet::Delete()
{
    RequireActive();
    // Deleting while inserting only drops the new record.
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_state == DataSetState::Edit)
        Cancel();
    const int stored = CurrentStoredIndex();
    if (stored < 0)
        throw DataSetError(QStringLiteral("Não há registro para excluir em %1.").arg(m_name),
            DataSetError::Kind::NoCurrentRecord, m_name);
    RemoveFromView(stored);
    StoredRow row = m_rows.takeAt(stored);
    // An Inserted row disappears without a trace, since there is nothing in the log to delete.
    // Other rows are logged as deletions.
    if (m_logChanges && row.status != RowStatus::Inserted) {
        if (row.status == RowStatus::Modified)
            row.values = row.original;
        row.original.clear();
        row.status = RowStatus::Deleted;
        m_deleted.append(row);
    }
    // The rows after it moved up one place in the dataset.
    for (int& index : m_view)
        if (index > stored)
            --index;
    if (m_cursor >= m_view.size())
        m_cursor = std::max(0, int(m_view.size()) - 1);
    m_eof = m_view.isEmpty() || m_cursor >= m_view.size();
    Notify();
}

void ClientDataSet::AppendRecord(const QVariantList& values)
{
    Append();
    // Values are matched to fields by position: extra values are ignored, and fields without a
    // value stay null. Conversion is the same as in Field::SetValue.
    for (int i = 0; i < values.size() && i < m_fields.size(); ++i)
        m_buffer[i] = FitToField(m_fields[i], ConvertTo(m_fields[i], values[i]));
    Post();
}

int ClientDataSet::ChangeCount() const
{
    // Counts deletions plus every row that is not Unmodified.
    int count = int(m_deleted.size());
    for (const StoredRow& row : m_rows)
        if (row.status != RowStatus::Unmodified)
            ++count;
    return count;
}

QList<ClientDataSet::Change> ClientDataSet::PendingChanges() const
{
    QList<Change> changes;
    // Deletions come first, then inserts and modifications in stored order. Each change carries
    // its id, status, old values and new values.
    for (const StoredRow& row : m_deleted)
        changes.append({ row.id, RowStatus::Deleted, row.values, {} });
    for (const StoredRow& row : m_rows) {
        if (row.status == RowStatus::Inserted)
            changes.append({ row.id, RowStatus::Inserted, {}, row.values });
        else if (row.status == RowStatus::Modified)
            changes.append({ row.id, RowStatus::Modified, row.original, row.values });
    }
    return changes;
}

void ClientDataSet::MergeChangeLog()
{
    // Accepts every change at once: current values become the new baseline and deletions are
    // forgotten.
    m_deleted.clear();
    for (StoredRow& row : m_rows) {
        row.status = RowStatus::Unmodified;
        row.original.clear();
    }
    Notify();
}

void ClientDataSet::CancelUpdates()
{
    Cancel();
    // Walks backwards so that removeAt does not shift rows still to be visited.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (m_rows[i].status == RowStatus::Inserted)
            m_rows.removeAt(i);
        else if (m_rows[i].status == RowStatus::Modified) {
            m_rows[i].values = m_rows[i].original;
            m_rows[i].original.clear();
            m_rows[i].status = RowStatus::Unmodified;
        }
    }
    for (StoredRow& row : m_deleted) {
        row.status = RowStatus::Unmodified;
        // Restored deletions go back at the end of the stored rows, holding their original values
        // as Delete left them.
        m_rows.append(row);
    }
    m_deleted.clear();
    if (Active()) {
        RebuildView();
        First();
    }
}

int ClientDataSet::StoredIndexOfId(int rowId) const
{
    // Linear search by id; -1 when the row is not among the stored rows.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == rowId)
            return i;
    return -1;
}

// Marks one applied change as done. A remaining row becomes Unmodified, and a deletion leaves the
// log. An unknown id does nothing. There is no Notify because no value changes.
void ClientDataSet::AcceptChange(int rowId)
{
    const int stored = StoredIndexOfId(rowId);
    if (stored >= 0) {
        m_rows[stored].status = RowStatus::Unmodified;
        m_rows[stored].original.clear();
        return;
    }
    for (int i = 0; i < m_deleted.size(); ++i)
        if (m_deleted[i].id == rowId) {
            m_deleted.removeAt(i);
            return;
        }
}

// Undoes one change: an insert is removed, a modification gets its original values back, and a
// deletion returns at the end of the stored rows.
void ClientDataSet::RevertChange(int rowId)
{
    const int stored = StoredIndexOfId(rowId);
    if (stored >= 0) {
        StoredRow& row = m_rows[stored];
        if (row.status == RowStatus::Inserted)
            m_rows.removeAt(stored);
        else if (row.status == RowStatus::Modified) {
            row.values = row.original;
            row.original.clear();
            row.status = RowStatus::Unmodified;
        }
    } else {
        for (int i = 0; i < m_deleted.size(); ++i)
            if (m_deleted[i].id == rowId) {
                StoredRow row = m_deleted.takeAt(i);
                row.status = RowStatus::Unmodified;
                m_rows.append(row);
                break;
            }
    }
    if (Active())
        RebuildView();
    Notify();
}

// By default nothing happens; subclasses fill new records here.
void ClientDataSet::OnNewRecord() { }

// ---- XML packet

void ClientDataSet::LoadFromFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened raises with its path and the reason Qt gives.
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, file.errorString()));
    LoadFromXml(file.readAll(), path);
}

void ClientDataSet::LoadFromXml(const QByteArray& xml, const QString& sourceName)
{
    QVector<FieldDef> fields;
    QList<Row> rows;
    PacketParams params;
    // ReadPacket fills the fields, rows and packet parameters. Nothing in the dataset changes
    // before it returns, and the rows then load as Unmodified through SetData.
    detail::ReadPacket(xml, sourceName.isEmpty() ? m_name : sourceName, fields, rows, &params);
    SetData(fields, std::move(rows));
    m_packetParams = std::move(params);
}

void ClientDataSet::SetPacketParam(const QString& name, const QString& value)
{
    // Parameter names ignore case: a name that exists is overwritten, a new one is appended.
    for (auto& param : m_packetParams)
        if (param.first.compare(name, Qt::CaseInsensitive) == 0) {
            param.second = value;
            return;
        }
    m_packetParams.append({ name, value });
}

QString ClientDataSet::PacketParam(const QString& name) const
{
    for (const auto& param : m_packetParams)
        if (param.first.compare(name, Qt::CaseInsensitive) == 0)
            return param.second;
    return QString();
}

void ClientDataSet::WritePacket(QIODevice& device, const std::function<void()>& whileWriting) const
{
    // Writes every stored row, regardless of filter or sort. Deleted rows are not written.
    QXmlStreamWriter writer(&device);
    detail::writePacketStart(
        writer, m_fields,
        [this](int field) {
            // Each field's width is its longest text over the stored rows.
            int width = 0;
            for (const StoredRow& row : m_rows)
                width = std::max(width, int(row.values[field].toString().size()));
            return width;
        },
        m_packetParams);
    qsizetype written = 0;
    for (const StoredRow& row : m_rows) {
        // A large packet takes a while: the caller may show progress now and then.
        if (whileWriting && (++written & 0x3FFF) == 0)
            whileWriting();
        detail::writePacketRow(writer, m_fields, row.values);
    }
    detail::writePacketEnd(writer);
}

QByteArray ClientDataSet::SaveToXml() const
{
    // Builds the whole packet in memory, with no progress callback.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WritePacket(buffer, {});
    return bytes;
}

void ClientDataSet::SaveToFile(const QString& path, const std::function<void()>& whileWriting) const
{
    // Written straight to the file, never whole in memory; the file takes the old one's place
    // only when every byte reached the disk.
    GravacaoSegura file(path);
    try {
        file.Abrir();
        WritePacket(file, whileWriting);
        file.Concluir(whileWriting);
    } catch (const ErroGravacao& erro) {
        throw DataSetError(erro.Mensagem());
    }
}

// ---- packet written row by row

PacketFileWriter::PacketFileWriter(const QString& path, const QVector<FieldDef>& fields)
    : m_path(path)
    , m_fields(fields)
    , m_file(path)
{
    // The header is written before any row exists, so String fields cannot take their width from
    // the data and must declare one.
    for (const FieldDef& def : fields)
        if (def.type == FieldType::String && def.size <= 0)
            throw DataSetError(
                QStringLiteral("Campo '%1' sem largura: o pacote não pode ser gravado aos poucos.")
                    .arg(def.name));
    try {
        m_file.Abrir();
    } catch (const ErroGravacao& erro) {
        throw DataSetError(erro.Mensagem());
    }
    m_writer.setDevice(&m_file);
    // With no rows yet, the width measured from rows is always 0.
    detail::writePacketStart(m_writer, m_fields, [](int) { return 0; });
}

PacketFileWriter::~PacketFileWriter() = default; // not concluded: the earlier file stays, no other is left

void PacketFileWriter::Append(const ClientDataSet::Row& values)
{
    // Rows are written as given, without conversion or width fitting.
    detail::writePacketRow(m_writer, m_fields, values);
}

void PacketFileWriter::Commit(const std::function<void()>& whileSyncing)
{
    // The packet is closed first; Concluir then puts the file in place of the earlier one.
    detail::writePacketEnd(m_writer);
    try {
        m_file.Concluir(whileSyncing);
    } catch (const ErroGravacao& erro) {
        throw DataSetError(erro.Mensagem());
    }
}

// ---- listeners

int ClientDataSet::AddListener(Listener changed, Listener goingAway)
{
    // Ids only grow, so removing one listener never affects another's id.
    const int id = m_nextListener++;
    m_listeners.append({ id, std::move(changed), std::move(goingAway) });
    return id;
}

void ClientDataSet::RemoveListener(int id)
{
    // An unknown id is ignored.
    for (int i = 0; i < m_listeners.size(); ++i)
        if (m_listeners[i].id == id) {
            m_listeners.removeAt(i);
            return;
        }
}

void ClientDataSet::Notify()
{
    // Runs every listener's changed callback in the order they were added.
    for (const auto& listener : m_listeners)
        listener.changed();
}

} // namespace sicom
