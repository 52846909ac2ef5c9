#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace sicom {

// Font of a report text, in points.
struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    QFont ToQFont() const;
    bool operator==(const ReportFont&) const = default;
};

// Where a primitive came from; the spreadsheet export keeps page headers only once and
// leaves page footers out.
enum class BandKind { PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// One thing drawn on a page. Coordinates are millimetres from the paper's top-left corner.
struct ReportPrimitive
{
    enum class Kind { Text, Line, Rect, Image };

    Kind kind = Kind::Text;
    QRectF rect; // a Line goes from rect.topLeft() to rect.bottomRight()
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool clip = false; // single-line text cut at its box
    QColor color = Qt::black; // text or pen colour
    QColor fill; // invalid: no fill
    double penWidth = 0.0; // mm; 0 draws no border (a Line takes a hairline)
    QImage image;
    QVariant number; // numeric value behind a formatted text, for the spreadsheet
    QString numberMask; // its mask
    BandKind band = BandKind::Detail;
};

struct ReportPage
{
    QSizeF size; // mm
    QList<ReportPrimitive> primitives;

    // The page's texts in reading order: one line per text row, the row's texts from left to
    // right separated by " | ".
    QString Text() const;
    // Every primitive, one per line, with its kind, box in tenths of a millimetre and text.
    QString Dump() const;
};

// The rows of a list report as its spreadsheet takes them. They are copied when the report
// is laid out: the dataset behind the rows may be gone when the user exports from the preview.
struct ReportTable
{
    struct Column
    {
        QString caption;
        QString mask; // numbers
        double width = 0; // characters; 0: fitted
    };

    struct Heading
    {
        QString caption;
        int level = 0; // 0 the highest
        int firstColumn = 0;
        int lastColumn = 0;
    };

    // A totals line of the page: its caption and the sums under their columns (null elsewhere),
    // printed after the first `row` detail rows (a group's total after the group's rows; -1: after
    // every row).
    struct Total
    {
        QString caption;
        QVariantList values;
        int row = -1;
    };

    // Captions a group's header prints over some columns for the group's rows (the balances'
    // own names over the amounts): a line before detail row `row`, one text per column.
    struct CaptionLine
    {
        int row = 0;
        QStringList texts;
    };

    QString name; // the sheet's name, before the spreadsheet's naming rules
    QStringList titleLines; // the page header's texts, line by line
    QList<Heading> headings;
    QList<Column> columns;
    QList<QVariantList> rows; // one value per column
    QList<Total> totals; // in the order the page prints them
    QList<CaptionLine> captionLines;
};

struct ReportDocument
{
    QString title;
    QString entity; // whose figures it shows, as the proposed file name gives it; empty: none
    QString period; // the period it covers, likewise; empty: none

    // The name proposed when the report is saved (extension with its dot): title, entity and
    // period joined by " - ", so that a month's or an entity's file does not overwrite another's.
    QString FileName(const QString& extension) const;
    // The entity and period parts as every report names them: "ENTIDADE 0003", "GRUPO 0002", or
    // "CONSOLIDADO" when neither is given (0); "2017-03".
    static QString EntityPart(int entity, int group = 0);
    static QString PeriodPart(int year, int month);
    QList<ReportPage> pages;
    QList<ReportTable> tables; // one per section when every section is a list report

    QString Text() const; // every page's Text(), pages separated by a form feed line
};

} // namespace sicom
