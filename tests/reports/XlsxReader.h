/*
 * ReadXlsx first reads the shared string table and the list of style formats, because cells refer
 * to both by index; it then takes the sheet names from the workbook part and reads each sheet's
 * part to fill one XlsxSheet with XlsxCell values. ZipEntry turns a part that cannot be read into
 * an empty array, and each reader then finds no elements and returns an empty result. No state is
 * kept between calls, so every ReadXlsx call opens the archive afresh.
 */
#pragma once

// Reads back what the tests check of an .xlsx file, a zip of XML parts: the sheets in order
// with their cells (type, value and number format), frozen pane, autofilter and column widths.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "core/base/Zip.h"

#include <stdexcept>

namespace sicom::testing {

// A std::runtime_error from LerEntradaZip is caught here and becomes an empty array, so a part
// that is absent reads as empty XML, for example an empty string table when there is no
// xl/sharedStrings.xml.
inline QByteArray ZipEntry(const QString& archive, const char* name)
{
    try {
        return LerEntradaZip(archive, QString::fromLatin1(name));
    } catch (const std::runtime_error&) {
        return {};
    }
}

struct XlsxCell
{
    QString type; // "s" text, "n" number, "b" boolean
    QString value; // the text of a text cell, else the stored value
    QString format; // number format code ("General" when none)

    double Number() const { return value.toDouble(); }
};

struct XlsxSheet
{
    QString name;
    QMap<QString, XlsxCell> cells; // by reference, "A1"
    int frozenRows = 0;
    int frozenColumns = 0;
    QString autoFilter; // its range, "A1:G6"
    QStringList merged; // ranges of merged cells, "B4:E4", in the file's order
    QMap<int, double> widths; // by 0-based column
    // Derived from each stored cell's reference through RowOf, so a row with only empty cells does
    // not count.
    int rowCount = 0; // the last row with cells, 1-based

    // References are built from one letter, 'A' plus the index, so Row(2, 3) reads A2, B2 and C2.
    // A missing cell gives an empty string in its slot.
    QStringList Row(int row, int columns) const
    {
        QStringList values;
        for (int column = 0; column < columns; ++column)
            values << cells.value(QString(QChar(u'A' + column)) + QString::number(row)).value;
        return values;
    }
};

namespace xlsx_detail {

// Each si element starts a new entry, and the text of every t inside it is appended, so a string
// split into formatted runs comes back as one string. A t seen before any si is ignored.
inline QStringList SharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si")
            strings << QString();
        else if (reader.isStartElement() && reader.name() == u"t" && !strings.isEmpty())
            strings.last() += reader.readElementText();
    }
    return strings;
}

// The number format code of each cell style, by style index.
inline QStringList StyleFormats(const QByteArray& xml)
{
    // Ids found in neither the built-in table nor the file's own numFmt list come back as "?"
    // followed by the id, for example "?49".
    static const QHash<int, QString> builtIn { { 0, "General" }, { 1, "0" }, { 2, "0.00" }, { 3, "#,##0" },
        { 4, "#,##0.00" }, { 14, "m/d/yy" }, { 20, "h:mm" }, { 21, "h:mm:ss" }, { 22, "m/d/yy h:mm" } };
    QHash<int, QString> custom;
    QStringList formats;
    bool inCellStyles = false;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"numFmt") {
            custom.insert(reader.attributes().value(QLatin1String("numFmtId")).toInt(),
                reader.attributes().value(QLatin1String("formatCode")).toString());
        } else if (reader.name() == u"cellXfs") {
            // The start of cellXfs sets the flag and its end clears it, so only xf entries inside
            // cellXfs are collected. Their position in the list is the style index that a cell's s
            // attribute uses.
            inCellStyles = reader.isStartElement();
        } else if (inCellStyles && reader.isStartElement() && reader.name() == u"xf") {
            const int id = reader.attributes().value(QLatin1String("numFmtId")).toInt();
            formats << custom.value(id, builtIn.value(id, QStringLiteral("?%1").arg(id)));
        }
    }
    return formats;
}

// Skips the column letters and reads the digits after them, so "AB12" gives 12.
inline int RowOf(QStringView reference)
{
    qsizetype digits = 0;
    while (digits < reference.size() && !reference.at(digits).isDigit())
        ++digits;
    return reference.mid(digits).toInt();
}

} // namespace xlsx_detail

inline QList<XlsxSheet> ReadXlsx(const QString& path)
{
    using namespace xlsx_detail;
    const QStringList strings = SharedStrings(ZipEntry(path, "xl/sharedStrings.xml"));
    const QStringList formats = StyleFormats(ZipEntry(path, "xl/styles.xml"));
    QList<XlsxSheet> sheets;
    QXmlStreamReader workbook(ZipEntry(path, "xl/workbook.xml"));
    while (!workbook.atEnd()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == u"sheet") {
            XlsxSheet sheet;
            sheet.name = workbook.attributes().value(QLatin1String("name")).toString();
            sheets << sheet;
        }
    }
    for (int i = 0; i < sheets.size(); ++i) {
        XlsxSheet& sheet = sheets[i];
        // The i-th sheet listed in workbook.xml is read from the part numbered i + 1.
        const QByteArray part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1).toUtf8();
        QXmlStreamReader reader(ZipEntry(path, part.constData()));
        QString reference;
        XlsxCell cell;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            if (reader.name() == u"pane" && attributes.value(QLatin1String("state")) == u"frozen") {
                sheet.frozenRows = attributes.value(QLatin1String("ySplit")).toInt();
                sheet.frozenColumns = attributes.value(QLatin1String("xSplit")).toInt();
            } else if (reader.name() == u"mergeCell") {
                sheet.merged << attributes.value(QLatin1String("ref")).toString();
            } else if (reader.name() == u"autoFilter") {
                sheet.autoFilter = attributes.value(QLatin1String("ref")).toString();
            } else if (reader.name() == u"col") {
                // The min and max of a col entry are 1-based and inclusive, so min 2, max 3, width
                // 12 stores width 12 at columns 1 and 2.
                for (int column = attributes.value(QLatin1String("min")).toInt();
                     column <= attributes.value(QLatin1String("max")).toInt(); ++column)
                    sheet.widths.insert(column - 1, attributes.value(QLatin1String("width")).toDouble());
            } else if (reader.name() == u"c") {
                reference = attributes.value(QLatin1String("r")).toString();
                cell = XlsxCell();
                // A cell without a t attribute is a number.
                cell.type = attributes.hasAttribute(QLatin1String("t"))
                    ? attributes.value(QLatin1String("t")).toString()
                    : QStringLiteral("n");
                const int style = attributes.value(QLatin1String("s")).toInt();
                // A cell without s reads style 0; an index past the end of the list falls back to
                // "General".
                cell.format = style < formats.size() ? formats.at(style) : QStringLiteral("General");
            } else if (reader.name() == u"v" && !reference.isEmpty()) {
                const QString value = reader.readElementText();
                // A shared string index outside the table gives an empty string, because
                // QStringList::value returns a default there.
                cell.value = cell.type == u"s" ? strings.value(value.toInt()) : value;
                sheet.cells.insert(reference, cell);
                sheet.rowCount = std::max(sheet.rowCount, RowOf(reference));
            }
        }
    }
    return sheets;
}

} // namespace sicom::testing
