#pragma once

#include "reports/ReportPage.h"
#include "reports/ReportRowSource.h"

#include <QDateTime>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace sicom {

class Report;

// What a band's elements see while the report is laid out: the current row, the page and
// the sums the engine keeps.
class ReportContext
{
public:
    const ReportRowSource* rows = nullptr;
    int row = -1; // -1 when the band prints without a row (empty report)
    int page = 0; // 1-based; known in every band
    int pageCount = 0; // known only in the page header and footer
    QDateTime printTime;
    // Sum of a field over the current instance of a group level (-1: every row).
    std::function<double(const QString& field, int groupLevel)> sumOf;

    bool HasRow() const { return rows && row >= 0 && row < rows->RowCount(); }
    QVariant Value(const QString& field) const;
    QString Text(const QString& field) const; // FormatarValor of the value
    double Number(const QString& field) const;
    int RecordNumber() const { return row + 1; }
    double Sum(const QString& field, int groupLevel = -1) const
    {
        return sumOf ? sumOf(field, groupLevel) : 0.0;
    }
};

// A sum printed by an element: over the current instance of a group level (-1: every row),
// either complete (group footer, summary, or a group header, computed ahead) or running up
// to the current row. A custom inclusion rule may skip rows.
struct ReportSum
{
    QString field;
    std::function<double(const ReportContext&)> value; // instead of a field
    int groupLevel = -1;
    bool running = false;
    std::function<bool(const ReportContext&)> include;
};

// The complete sum of a field over the current instance of a group level (-1: every row).
inline ReportSum SomaDe(const QString& campo, int nivel = -1)
{
    ReportSum soma;
    soma.field = campo;
    soma.groupLevel = nivel;
    return soma;
}

struct SubReport;

enum class ElementKind { Label, Field, Computed, PageText, Sum, Rectangle, Line, Image, SubReport };

// One element of a band. Its box is in millimetres from the band's top-left corner (the left
// page margin).
struct ReportElement
{
    ElementKind kind = ElementKind::Label;
    QString name; // for per-row hooks
    QRectF rect;
    QString text; // Label; for Field, Computed and Sum a prefix printed before the value
    QString field; // Field
    std::function<QString(const ReportContext&)> compute; // Computed, PageText
    ReportSum sum; // Sum
    QString mask; // numbers: FormatarNumero mask
    bool blankWhenZero = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    ReportFont font;
    bool wordWrap = false; // texts broken into lines at the box's width
    bool stretch = false; // the box (and the band) grows to hold every line
    bool stretchToBand = false; // rectangles and vertical lines reach the band's bottom
    QColor color = Qt::black;
    QColor fill; // Rectangle
    double penWidth = 0.2; // mm; Rectangle border (0: none), Line width
    QImage image;
    std::shared_ptr<SubReport> subReport;
    bool visible = true;
    // A list report's group header text printed over the values of this field's column: the
    // sheet gives it as that column's caption over the group's rows.
    QString captionOf;

    ReportElement& Named(const QString& elementName)
    {
        name = elementName;
        return *this;
    }
    ReportElement& Align(Qt::Alignment value)
    {
        alignment = value;
        return *this;
    }
    ReportElement& Font(double points, bool isBold = false)
    {
        font.pointSize = points;
        font.bold = isBold;
        return *this;
    }
    ReportElement& Bold(bool on = true)
    {
        font.bold = on;
        return *this;
    }
    ReportElement& Mask(const QString& value)
    {
        mask = value;
        return *this;
    }
    ReportElement& BlankWhenZero(bool on = true)
    {
        blankWhenZero = on;
        return *this;
    }
    ReportElement& Memo()
    {
        wordWrap = stretch = true;
        return *this;
    }
    ReportElement& Wrap()
    {
        wordWrap = true;
        return *this;
    }
    ReportElement& Prefix(const QString& value)
    {
        text = value;
        return *this;
    }
    ReportElement& Fill(const QColor& value)
    {
        fill = value;
        return *this;
    }
    ReportElement& Pen(double width)
    {
        penWidth = width;
        return *this;
    }
    ReportElement& ToBandBottom()
    {
        stretchToBand = true;
        return *this;
    }
    ReportElement& Hidden()
    {
        visible = false;
        return *this;
    }
    ReportElement& CaptionOf(const QString& columnField)
    {
        captionOf = columnField;
        return *this;
    }
};

// What a band's per-row hook may change for the row at hand.
class BandPrint
{
public:
    explicit BandPrint(const ReportContext& context)
        : context(context)
    {
    }
    const ReportContext& context;
    bool visible = true;

    void Hide(const QString& element) { m_shown[element] = false; }
    void Show(const QString& element) { m_shown[element] = true; }
    void SetFill(const QString& element, const QColor& color) { m_fill[element] = color; }
    void SetText(const QString& element, const QString& text) { m_text[element] = text; }

    bool Shown(const ReportElement& element) const { return m_shown.value(element.name, element.visible); }
    QColor FillOf(const ReportElement& element) const { return m_fill.value(element.name, element.fill); }
    const QString* TextOf(const ReportElement& element) const
    {
        auto it = m_text.constFind(element.name);
        return it == m_text.constEnd() ? nullptr : &it.value();
    }

private:
    QHash<QString, bool> m_shown;
    QHash<QString, QColor> m_fill;
    QHash<QString, QString> m_text;
};

class ReportBand
{
public:
    double height = 0; // mm; the least height, more when elements stretch
    bool visible = true;
    bool newPageBefore = false; // group headers: each instance starts a page
    std::function<void(BandPrint&)> beforePrint;
    std::deque<ReportElement> elements; // stable references for the builder functions

    bool IsEmpty() const { return elements.empty() && height <= 0; }
    ReportElement* Find(const QString& name);

    ReportElement& AddLabel(const QRectF& rect, const QString& text);
    ReportElement& AddField(const QRectF& rect, const QString& field, const QString& mask = QString());
    ReportElement& AddComputed(const QRectF& rect, std::function<QString(const ReportContext&)> compute);
    // A text that needs the page number or page count (page header and footer only).
    ReportElement& AddPageText(const QRectF& rect, std::function<QString(const ReportContext&)> compute);
    // "Página n de m".
    ReportElement& AddPageNofM(const QRectF& rect, const QString& label = QStringLiteral("Página"));
    ReportElement& AddSum(
        const QRectF& rect, const ReportSum& sum, const QString& mask = QStringLiteral("#,0.00;-#,0.00"));
    ReportElement& AddRectangle(const QRectF& rect, const QColor& fill = QColor(), double penWidth = 0.2);
    ReportElement& AddLine(const QPointF& from, const QPointF& to, double penWidth = 0.2);
    ReportElement& AddImage(const QRectF& rect, const QImage& image);
    ReportElement& AddSubReport(const QRectF& rect, std::shared_ptr<SubReport> subReport);
};

struct ReportGroup
{
    QString name;
    QString field; // the group breaks when this value changes from row to row
    std::function<QVariant(const ReportContext&)> key; // instead of a field
    ReportBand header;
    ReportBand footer;
    bool keepTogether = false; // start a new page when the whole group fits on one but not here
    bool reprintHeader = false; // repeat the header at the top of a page the group continues on
};

struct ReportPageSetup
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins { 10, 10, 10, 10 }; // mm: left, top, right, bottom

    QSizeF PaperSize() const; // mm, oriented
    double BodyWidth() const { return PaperSize().width() - margins.left() - margins.right(); }
};

// A column of a list report's table: the caption over it and the field, or a value computed
// from the row, that fills it.
struct ReportListColumn
{
    QString caption;
    QString field;
    std::function<QVariant(const ReportContext&)> value; // instead of a field
    QString mask; // numbers: the report mask; empty: integers as they are, fractions "#,0.00"
    double width = 0; // spreadsheet characters; 0: fitted to the caption and the values
};

// A caption over several columns of a list, as the page draws it over their captions (level 0
// the highest).
struct ReportListHeading
{
    QString caption;
    int level = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};

// What makes a report a list: one record per row. Its spreadsheet is then a table (the page
// header's title lines, the headings and a row of captions, one row per detail row with typed
// cells, and the totals the page prints) instead of the printed page.
struct ReportList
{
    QString sheetName; // empty: the report's title
    std::vector<ReportListColumn> columns;
    std::vector<ReportListHeading> headings;

    ReportListColumn& AddColumn(
        const QString& caption, const QString& field, const QString& mask = QString());
};

// A report definition: page setup, bands, up to six nested groups and the rows it prints.
class Report
{
public:
    static constexpr int MaximumGroups = 6;

    QString title;
    // Whose figures and which period the report shows, for the names proposed when it is saved
    // (see ReportDocument::FileName); empty: none.
    QString entity;
    QString period;
    ReportPageSetup page;
    ReportBand pageHeader;
    ReportBand columnHeader; // repeated under the page header on every page
    ReportBand detail;
    ReportBand summary;
    ReportBand pageFooter;
    std::vector<ReportGroup> groups; // outermost first
    std::shared_ptr<const ReportRowSource> rows;
    ReportList list; // columns given: a list report

    ReportGroup& AddGroup(const QString& field); // raises std::logic_error beyond six levels
    bool IsList() const { return !list.columns.empty(); }
};

// A report printed inside a band of another: two reports side by side, or a child report per
// master row (rowsFor receives the master's context). The child's page header and footer are
// not used; its column header prints once at its top.
struct SubReport
{
    std::shared_ptr<Report> report;
    std::function<std::shared_ptr<const ReportRowSource>(const ReportContext& master)> rowsFor;
};

} // namespace sicom
