/*
 * Converts between ClientDataSet fields and rows and the client-dataset XML packet. ReadPacket
 * decodes the bytes and walks the elements. It builds a FieldDef from each FIELD, a Row from each
 * ROW keyed by field name in upper case, and gathers the PARAMS attributes. Writing is split into
 * writePacketStart, then writePacketRow once per row, then writePacketEnd, so that a packet can be
 * streamed; they must be called in that order on one writer. packetValue gives the text each value
 * takes, and valueFromPacket reads it back. Any bad value or malformed XML aborts the read with a
 * DataSetError naming the source and the line.
 */
#include "core/data/DataPacket.h"

#include "core/data/DataSetInternal.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace sicom::detail {

namespace {

// A currency Numeric is declared as "r8" so that older readers see a float; ReadPacket turns it
// back into a currency field through its SUBTYPE Money. The final return only covers a value
// outside the enum.
QString packetFieldType(const FieldDef& def)
{
    switch (def.type) {
    case FieldType::String:
        return QStringLiteral("string");
    case FieldType::Integer:
        return QStringLiteral("i4");
    case FieldType::LargeInt:
        return QStringLiteral("i8");
    case FieldType::Float:
        return QStringLiteral("r8");
    case FieldType::Numeric:
        return def.currency ? QStringLiteral("r8") : QStringLiteral("fixed");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::Time:
        return QStringLiteral("time");
    case FieldType::DateTime:
        return QStringLiteral("dateTime");
    case FieldType::Memo:
    case FieldType::Blob:
        return QStringLiteral("bin.hex");
    }
    return QStringLiteral("string");
}

// Types match in any case and the many integer widths collapse into Integer. bin.hex with subtype
// Binary is a Blob, and any other subtype (Text or none) is a Memo. On an unknown type it returns
// false and leaves out unchanged.
bool fieldTypeFromPacket(const QString& type, const QString& subtype, FieldType& out)
{
    const QString t = type.toLower();
    if (t == u"string" || t == u"string.uni")
        out = FieldType::String;
    else if (t == u"i1" || t == u"i2" || t == u"i4" || t == u"ui1" || t == u"ui2" || t == u"ui4")
        out = FieldType::Integer;
    else if (t == u"i8" || t == u"ui8")
        out = FieldType::LargeInt;
    else if (t == u"r4" || t == u"r8")
        out = FieldType::Float;
    else if (t == u"fixed" || t == u"fixedfmt")
        out = FieldType::Numeric;
    else if (t == u"boolean")
        out = FieldType::Boolean;
    else if (t == u"date")
        out = FieldType::Date;
    else if (t == u"time")
        out = FieldType::Time;
    else if (t == u"datetime" || t == u"sqldatetime")
        out = FieldType::DateTime;
    else if (t == u"bin.hex")
        out = subtype.compare(QLatin1String("Binary"), Qt::CaseInsensitive) == 0 ? FieldType::Blob
                                                                                 : FieldType::Memo;
    else
        return false;
    return true;
}

} // namespace

// Numeric values are stored scaled. Raw -5 at scale 2 gives whole 0 and frac 5; whole 0 has lost
// the sign, so "-" is added, giving "-0.05". Raw -12345 gives whole -123, which keeps its sign:
// "-123.45".
QString packetValue(const FieldDef& def, const QVariant& value)
{
    switch (def.type) {
    case FieldType::Numeric: {
        const qint64 raw = value.toLongLong();
        if (def.scale == 0)
            return QString::number(raw);
        const qint64 factor = pow10(def.scale);
        const qint64 whole = raw / factor;
        const qint64 frac = std::llabs(raw % factor);
        QString text = QStringLiteral("%1%2.%3")
                           .arg(raw < 0 && whole == 0 ? QStringLiteral("-") : QString())
                           .arg(whole)
                           .arg(frac, def.scale, 10, QLatin1Char('0'));
        // Currency has scale 4, so raw 12500 becomes "1.2500" and then "1.25", and raw 10000
        // becomes "1". The point always present at a scale above 0 stops the zero loop before
        // integer digits.
        if (def.currency) {
            // Written as a floating-point value is: no trailing zeros, no lone point.
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        return text;
    }
    case FieldType::Float:
        // Seventeen significant digits let the double read back as the same value.
        return QString::number(value.toDouble(), 'g', 17);
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("yyyyMMdd"));
    case FieldType::Time:
        // The three zeros fill a milliseconds place; reading keeps only the first eight
        // characters.
        return value.toTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("000");
    case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyyMMdd'T'hh:mm:ss")) + QStringLiteral("000");
    case FieldType::Blob:
        // Only Blob is written as hex; a Memo, though declared bin.hex, falls to the default and
        // is written as plain text, which valueFromPacket reads back as text.
        return QString::fromLatin1(value.toByteArray().toHex());
    default:
        return value.toString();
    }
}

namespace {

// "-123.4567" as value * 10^scale, exactly; nothing for any other form (exponents, more
// decimals than the scale, overflow).
std::optional<qint64> exactDecimal(const QString& text, int scale)
{
    // The regex allows up to 18 integer digits and any number of decimals, but more decimals than
    // the scale are refused. For "12.5" at scale 2 the digits become "1250". Forms such as "+5" or
    // "1e3" give nothing.
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d{1,18})(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || match.captured(3).size() > scale)
        return std::nullopt;
    qint64 value = 0;
    const QString digits = match.captured(2) + match.captured(3).leftJustified(scale, u'0');
    for (const QChar c : digits)
        if (__builtin_mul_overflow(value, 10, &value)
            || __builtin_add_overflow(value, c.digitValue(), &value))
            return std::nullopt;
    return match.captured(1).isEmpty() ? value : -value;
}

QVariant valueFromPacket(const FieldDef& def, const QString& text)
{
    switch (def.type) {
    case FieldType::String:
    case FieldType::Memo:
        return text;
    case FieldType::Date: {
        // An unparsable date, an empty one included, becomes null rather than raising.
        const QDate date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldType::Time: {
        const QTime time = QTime::fromString(text.left(8), QStringLiteral("hh:mm:ss"));
        return time.isValid() ? QVariant(time) : QVariant();
    }
    case FieldType::DateTime: {
        const QDate date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
        QTime time(0, 0);
        // The time sits after the 'T' at position 9. A missing or invalid time gives midnight, and
        // only an invalid date makes the whole value null.
        if (text.size() >= 17)
            time = QTime::fromString(text.mid(9, 8), QStringLiteral("hh:mm:ss"));
        return date.isValid() ? QVariant(QDateTime(date, time.isValid() ? time : QTime(0, 0))) : QVariant();
    }
    case FieldType::Blob:
        return QByteArray::fromHex(text.toLatin1());
    case FieldType::Boolean:
        // Only "TRUE" in any case or "1" is true; every other text is false.
        return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || text == u"1";
    case FieldType::Numeric:
        // A text that is not exact falls through to ConvertTo, which may raise; ReadPacket turns
        // that into a packet error.
        if (const std::optional<qint64> scaled = exactDecimal(text, def.scale))
            return *scaled;
        [[fallthrough]];
    default:
        // An empty attribute becomes null for the converted types instead of failing conversion.
        if (text.isEmpty())
            return QVariant();
        return ClientDataSet::ConvertTo(def, text);
    }
}

} // namespace

void ReadPacket(const QByteArray& xml, const QString& source, QVector<FieldDef>& fields,
    QList<ClientDataSet::Row>& rows, ClientDataSet::PacketParams* params)
{
    // Packets written by older tools declare no encoding but hold Windows-1252 bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // A stateless UTF-8 decode flags any invalid sequence. On error, the whole buffer is decoded
    // again as Windows-1252, never mixed.
    QString text = utf8.decode(xml);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        text = ansi.decode(xml);
    }
    QXmlStreamReader reader(text);
    bool sawPacket = false;
    // The lambda always throws, and the line number is that of the reader at the failure. fields
    // and rows are appended to, not cleared first.
    auto fail = [&](const QString& why) -> void {
        throw DataSetError(QStringLiteral("O arquivo %1 não é um pacote de dados válido: %2 (linha %3).")
                               .arg(source, why)
                               .arg(reader.lineNumber()));
    };
    QHash<QString, int> fieldByName;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // Element names match in any case; attribute names are lower-cased below for the same
        // reason.
        const QString element = reader.name().toString().toUpper();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (element == u"DATAPACKET") {
            sawPacket = true;
        } else if (element == u"PARAMS") {
            // With params null the PARAMS attributes are discarded; otherwise they are appended in
            // document order.
            if (params)
                for (const QXmlStreamAttribute& attribute : attributes)
                    params->append({ attribute.name().toString(), attribute.value().toString() });
        } else if (element == u"FIELD") {
            if (!sawPacket)
                fail(QStringLiteral("elemento FIELD fora de DATAPACKET"));
            FieldDef def;
            QString type, subtype;
            for (const QXmlStreamAttribute& attribute : attributes) {
                const QString name = attribute.name().toString().toLower();
                const QString value = attribute.value().toString();
                if (name == u"attrname")
                    def.name = value;
                else if (name == u"fieldtype")
                    type = value;
                else if (name == u"subtype")
                    subtype = value;
                else if (name == u"width")
                    def.size = value.toInt();
                else if (name == u"decimals")
                    def.scale = value.toInt();
                else if (name == u"required")
                    def.required = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            }
            if (def.name.isEmpty())
                fail(QStringLiteral("campo sem nome"));
            if (!fieldTypeFromPacket(type, subtype, def.type))
                fail(QStringLiteral("tipo de campo desconhecido \"%1\"").arg(type));
            // A Money float becomes a currency field (an exact Numeric of scale 4), keeping only
            // required; width and decimals from the packet are dropped.
            if (def.type == FieldType::Float
                && subtype.compare(QLatin1String("Money"), Qt::CaseInsensitive) == 0) {
                const bool required = def.required;
                def = CurrencyField(def.name);
                def.required = required;
            }
            // A string.uni WIDTH of 40 gives a field size of 20.
            if (type.compare(QLatin1String("string.uni"), Qt::CaseInsensitive) == 0)
                def.size /= 2;
            // When a name repeats in any case, the later field takes the index, so ROW values go
            // to it and the earlier field stays null.
            fieldByName.insert(def.name.toUpper(), int(fields.size()));
            fields.append(def);
        } else if (element == u"ROW") {
            if (!sawPacket)
                fail(QStringLiteral("elemento ROW fora de DATAPACKET"));
            // An attribute a row lacks leaves its slot as an invalid QVariant, meaning null,
            // matching writePacketRow's omission of nulls.
            ClientDataSet::Row row(fields.size());
            for (const QXmlStreamAttribute& attribute : attributes) {
                const auto found = fieldByName.constFind(attribute.name().toString().toUpper());
                if (found == fieldByName.constEnd())
                    continue; // RowState and other bookkeeping attributes
                try {
                    row[*found] = valueFromPacket(fields[*found], attribute.value().toString());
                } catch (const DataSetError& error) {
                    // The conversion message is raised again with the source and the line.
                    fail(error.message());
                }
            }
            rows.append(std::move(row));
        }
    }
    // Malformed XML ends the loop early and is reported here, after the elements read so far.
    if (reader.hasError())
        fail(reader.errorString());
    if (!sawPacket)
        fail(QStringLiteral("elemento DATAPACKET ausente"));
}

// widthOf is asked only for a String field of no size, and a width below 1 is written as 1. A
// non-currency Numeric gets DECIMALS and WIDTH, with 18 when it has no size. ROWDATA is left open
// for the rows.
void writePacketStart(QXmlStreamWriter& writer, const QVector<FieldDef>& fields,
    const std::function<int(int field)>& widthOf, const ClientDataSet::PacketParams& params)
{
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("DATAPACKET"));
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    writer.writeStartElement(QStringLiteral("METADATA"));
    writer.writeStartElement(QStringLiteral("FIELDS"));
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef& def = fields[i];
        writer.writeEmptyElement(QStringLiteral("FIELD"));
        writer.writeAttribute(QStringLiteral("attrname"), def.name);
        writer.writeAttribute(QStringLiteral("fieldtype"), packetFieldType(def));
        if (def.type == FieldType::Numeric && !def.currency) {
            writer.writeAttribute(QStringLiteral("DECIMALS"), QString::number(def.scale));
            writer.writeAttribute(QStringLiteral("WIDTH"), QString::number(def.size > 0 ? def.size : 18));
        } else if (def.type == FieldType::String) {
            const int width = def.size > 0 ? def.size : widthOf(i);
            writer.writeAttribute(QStringLiteral("WIDTH"), QString::number(std::max(width, 1)));
        } else if (def.currency) {
            writer.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Money"));
        } else if (def.type == FieldType::Memo || def.type == FieldType::Blob) {
            writer.writeAttribute(QStringLiteral("SUBTYPE"),
                def.type == FieldType::Memo ? QStringLiteral("Text") : QStringLiteral("Binary"));
        }
        if (def.required)
            writer.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    }
    writer.writeEndElement(); // FIELDS
    // PARAMS is written even with no parameters, its attributes in the order given.
    writer.writeEmptyElement(QStringLiteral("PARAMS"));
    for (const auto& [name, value] : params)
        writer.writeAttribute(name, value);
    writer.writeEndElement(); // METADATA
    writer.writeStartElement(QStringLiteral("ROWDATA"));
}

// values must hold at least fields.size() entries. A null value writes no attribute, so it reads
// back as null.
void writePacketRow(
    QXmlStreamWriter& writer, const QVector<FieldDef>& fields, const ClientDataSet::Row& values)
{
    writer.writeEmptyElement(QStringLiteral("ROW"));
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant& value = values[i];
        if (value.isValid() && !value.isNull())
            writer.writeAttribute(fields[i].name, packetValue(fields[i], value));
    }
}

// Closes the ROWDATA and DATAPACKET elements left open by writePacketStart.
void writePacketEnd(QXmlStreamWriter& writer)
{
    writer.writeEndElement(); // ROWDATA
    writer.writeEndElement(); // DATAPACKET
    writer.writeEndDocument();
}

} // namespace sicom::detail
