/*
 * Implements the building and reading side of a report definition. ReportContext looks up row
 * values by field name through its row source. ReportBand appends elements, each starting from
 * default members with only the ones its kind uses set, and returns a reference for the chained
 * setters. ReportPageSetup turns a page size id into oriented millimetres, and Report caps how
 * many group levels it holds.
 */
#include "reports/ReportDefinition.h"

#include "reports/ReportFormat.h"

#include <stdexcept>

namespace sicom {

QVariant ReportContext::Value(const QString& field) const
{
    // A null row source or a row outside the source gives a null QVariant, and so does a field the
    // source has no column for (a negative index).
    if (!HasRow())
        return QVariant();
    const int column = rows->ColumnIndex(field);
    return column < 0 ? QVariant() : rows->Value(row, column);
}

QString ReportContext::Text(const QString& field) const
{
    return FormatarValor(Value(field));
}

double ReportContext::Number(const QString& field) const
{
    return Value(field).toDouble();
}

ReportElement* ReportBand::Find(const QString& name)
{
    // Returns the first element with the name, so a duplicate name hides later elements.
    for (ReportElement& element : elements) {
        if (element.name == name)
            return &element;
    }
    return nullptr;
}

ReportElement& ReportBand::AddLabel(const QRectF& rect, const QString& text)
{
    ReportElement& element = elements.emplace_back();
    element.kind = ElementKind::Label;
    element.rect = rect;
    element.text = text;
    return element;
}

ReportElement& ReportBand::AddField(const QRectF& rect, const QString& field, const QString& mask)
{
    ReportElement& element = elements.emplace_back();
    element.kind = ElementKind::Field;
    element.rect = rect;
    element.field = field;
    element.mask = mask;
    return element;
}

ReportElement& ReportBand::AddComputed(
    const QRectF& rect, std::function<QString(const ReportContext&)> compute)
{
    ReportElement& element = elements.emplace_back();
    element.kind = ElementKind::Computed;
    element.rect = rect;
    element.compute = std::move(compute);
    return element;
}

ReportElement& ReportBand::AddPageText(
    const QRectF& rect, std::function<QString(const ReportContext&)> compute)
{
    // Built as a computed element and then retagged. The PageText kind is what lets the layout
    // drop these texts where no page numbers exist.
    ReportElement& element = AddComputed(rect, std::move(compute));
    element.kind = ElementKind::PageText;
    return element;
}

ReportElement& ReportBand::AddPageNofM(const QRectF& rect, const QString& label)
{
    return AddPageText(rect, [label](const ReportContext& context) {
        // The label is captured by value, so the text outlives the caller's string. For example,
        // with the default label on page 2 of 5 this gives "Página 2 de 5".
        return QStringLiteral("%1 %2 de %3").arg(label).arg(context.page).arg(context.pageCount);
    });
}

ReportElement& ReportBand::AddSum(const QRectF& rect, const ReportSum& sum, const QString& mask)
{
    ReportElement& element = elements.emplace_back();
    element.kind = ElementKind::Sum;
    element.rect = rect;
    element.sum = sum;
    element.mask = mask;
    // Sums are right-aligned by default, unlike every other element, which starts left-aligned.
    element.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return element;
}

ReportElement& ReportBand::AddRectangle(const QRectF& rect, const QColor& fill, double penWidth)
{
    ReportElement& element = elements.emplace_back();
    element.kind = ElementKind::Rectangle;
    element.rect = rect;
    element.fill = fill;
    element.penWidth = penWidth;
    return element;
}

ReportElement& ReportBand::AddLine(const QPointF& from, const QPointF& to, double penWidth)
{
    ReportElement& element = elements.emplace_back();
    element.kind = ElementKind::Line;
    // The line is kept as the rectangle its two points span. A vertical line therefore has equal
    // left and right, which the layout checks before stretching it to the band's bottom.
    element.rect = QRectF(from, to);
    element.penWidth = penWidth;
    return element;
}

ReportElement& ReportBand::AddImage(const QRectF& rect, const QImage& image)
{
    ReportElement& element = elements.emplace_back();
    element.kind = ElementKind::Image;
    element.rect = rect;
    element.image = image;
    return element;
}

ReportElement& ReportBand::AddSubReport(const QRectF& rect, std::shared_ptr<SubReport> subReport)
{
    ReportElement& element = elements.emplace_back();
    element.kind = ElementKind::SubReport;
    element.rect = rect;
    element.subReport = std::move(subReport);
    element.stretch = true;
    return element;
}

QSizeF ReportPageSetup::PaperSize() const
{
    // QPageSize gives portrait dimensions, and landscape swaps them: A4's 210 × 297 mm becomes 297
    // × 210.
    const QSizeF portrait = QPageSize::size(size, QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

ReportListColumn& ReportList::AddColumn(const QString& caption, const QString& field, const QString& mask)
{
    ReportListColumn& column = columns.emplace_back();
    column.caption = caption;
    column.field = field;
    column.mask = mask;
    return column;
}

ReportGroup& Report::AddGroup(const QString& field)
{
    // Throws before adding, so the six existing levels are left unchanged. The group's name starts
    // out as its field.
    if (groups.size() >= MaximumGroups)
        throw std::logic_error("a report holds at most six group levels");
    ReportGroup& group = groups.emplace_back();
    group.name = field;
    group.field = field;
    return group;
}

} // namespace sicom
