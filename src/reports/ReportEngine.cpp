/*
 * Lays report definitions out into pages of positioned primitives. RowsLayout handles one report
 * over one row set: at construction it finds each row's group instance at every level, it keeps
 * cached sums, and it lays each band into a LayoutBlock in which stretching elements push lower
 * ones down. Its Stream orders the blocks and marks the heights that must stay together. Placer
 * walks those blocks page by page, breaking before them, cutting them between text lines and
 * reprinting open group headers. It lays out page headers and footers at each new page only to
 * learn their heights, then draws them in Finish once the page count is known. When every section
 * is a list, ReportEngine::Layout also builds one table per section.
 */
#include "reports/ReportEngine.h"

#include "reports/ReportFormat.h"
#include "reports/ReportTextMeasure.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>

namespace sicom {

namespace {

// A tolerance for comparing positions, so rounding never counts as an overlap or an overflow.
constexpr double kEpsilon = 0.01; // mm

// A laid-out band (or a whole sub-report): primitives relative to its top-left corner.
struct LayoutBlock
{
    QList<ReportPrimitive> primitives;
    double height = 0;
    // Set only when an element of the band grew, and for whole sub-reports.
    bool splittable = false; // may break across pages between text lines
    // The row the block prints for; the Placer gives it to a new page, so that page's header and
    // footer see this row.
    int row = -1;
    int groupHeaderLevel = -1; // >= 0: header of that group level
    int groupFooterLevel = -1;
    bool newPageBefore = false;
    bool reprintHeader = false;
    double keepTogetherHeight = 0; // group header: height of the whole group instance
    double keepWithNextHeight = 0; // group header: itself and the start of what follows
    // The last rows of a report and the closing footers and summary after them: a page never
    // holds only totals or signatures.
    double keepWithTailHeight = 0;
};

// Texts and images cannot be cut across; rectangles and lines can be split at a cut.
bool IsAtomic(const ReportPrimitive& primitive)
{
    return primitive.kind == ReportPrimitive::Kind::Text || primitive.kind == ReportPrimitive::Kind::Image;
}

// The lowest y <= limit that cuts through no text line or image; 0 when there is none.
double FindCut(const LayoutBlock& block, double limit)
{
    // Each pass moves y up to the top of any text or image that straddles it, and repeats, because
    // the new y may fall inside another one. Example: with a limit of 50, a text at 45–52 moves y
    // to 45, and an image at 40–47 then moves it to 40. A pass where nothing straddles returns 40.
    // Nothing but a cut at the very top gives 0.
    double y = limit;
    for (;;) {
        double moved = y;
        for (const ReportPrimitive& primitive : block.primitives) {
            if (IsAtomic(primitive) && primitive.rect.top() < y - kEpsilon
                && primitive.rect.bottom() > y + kEpsilon)
                moved = std::min(moved, primitive.rect.top());
        }
        // Nothing straddles y, so it is a valid cut.
        if (moved >= y)
            return y;
        y = moved;
    }
}

std::pair<LayoutBlock, LayoutBlock> Split(const LayoutBlock& block, double cut)
{
    LayoutBlock top;
    // The rest keeps the row and group tags. Its break and keep heights are cleared so that the
    // continuation never forces another page of its own.
    LayoutBlock rest = block;
    rest.primitives.clear();
    rest.newPageBefore = false;
    rest.keepTogetherHeight = 0;
    rest.keepWithNextHeight = 0;
    rest.keepWithTailHeight = 0;
    top.row = block.row;
    // The top part is exactly as tall as the cut, even where its last primitive ends higher.
    top.height = cut;
    rest.height = block.height - cut;
    for (const ReportPrimitive& primitive : block.primitives) {
        const QRectF& r = primitive.rect;
        // A text or image goes on top when it starts above the cut, which FindCut makes sure ends
        // above it too. A box or line goes on top only when it already ends by the cut.
        if (IsAtomic(primitive) ? r.top() < cut - kEpsilon : r.bottom() <= cut + kEpsilon) {
            top.primitives << primitive;
        } else if (r.top() >= cut - kEpsilon || IsAtomic(primitive)) {
            // Whatever starts at or below the cut moves to the rest, shifted up by the cut so its
            // coordinates start from the rest's top.
            ReportPrimitive moved = primitive;
            moved.rect.translate(0, -cut);
            rest.primitives << moved;
        } else {
            // Boxes and vertical lines continue on the next page.
            ReportPrimitive upper = primitive;
            upper.rect.setBottom(cut);
            ReportPrimitive lower = primitive;
            // The part below the cut starts at the rest's top and keeps the height the box had
            // left.
            lower.rect = QRectF(r.left(), 0, r.width(), r.bottom() - cut);
            top.primitives << upper;
            rest.primitives << lower;
        }
    }
    return { top, rest };
}

void Append(LayoutBlock& target, const LayoutBlock& block, double dx, double dy)
{
    // Only the primitives are copied over; the callers add up the heights themselves.
    for (ReportPrimitive primitive : block.primitives) {
        primitive.rect.translate(dx, dy);
        target.primitives << primitive;
    }
}

QString KeyText(const QVariant& value)
{
    // A null value gets a fixed control character as its key text. A null key and an empty text
    // key therefore break into separate groups.
    return value.isNull() ? QStringLiteral("\x01") : value.toString();
}

// The text a label or computed element prints for the context (a hook may have replaced it).
QString PrintedText(const ReportElement& element, const ReportContext& context, const BandPrint& print)
{
    // A hook's replacement text wins over everything. Otherwise a computed element prints its text
    // as a prefix to the computed value.
    if (const QString* text = print.TextOf(element))
        return *text;
    if (element.kind == ElementKind::Computed && element.compute)
        return element.text + element.compute(context);
    return element.text;
}

// Whether a band prints for the print's context, once its hook has had its say.
bool Prints(const ReportBand& band, BandPrint& print)
{
    // The same checks Band makes, for table building, which needs the hook's decision but no
    // layout.
    if (!band.visible || band.IsEmpty())
        return false;
    if (band.beforePrint)
        band.beforePrint(print);
    return print.visible;
}

// The layout of one report over one set of rows: group instances, sums and band layout.
class RowsLayout
{
public:
    // bandWidth: the width of the bands, the page's body or the box of a sub-report.
    RowsLayout(const Report& report, std::shared_ptr<const ReportRowSource> rows, double bandWidth,
        const QDateTime& printTime)
        : m_report(report)
        , m_rows(std::move(rows))
        , m_bandWidth(bandWidth)
        , m_printTime(printTime)
    {
        // Indexed at construction, so the instance ranges exist before any sum, band or stream
        // uses them.
        IndexGroups();
    }

    const Report& report() const { return m_report; }
    int RowCount() const { return m_rows ? m_rows->RowCount() : 0; }

    ReportContext Context(int row)
    {
        ReportContext context;
        context.rows = m_rows.get();
        context.row = row;
        context.printTime = m_printTime;
        // The sum function captures this layout and the row. Field sums run over the instance that
        // holds that row, and the context must not outlive the layout.
        context.sumOf = [this, row](const QString& field, int level) { return FieldSum(field, level, row); };
        return context;
    }

    std::vector<LayoutBlock> Stream();
    ReportTable Table();
    QStringList TitleLines();
    // The totals lines a footer band prints for the instance ending at row (the summary: the last).
    void AddTotals(ReportTable& table, const ReportBand& band, int row);
    // The captions a group header prints over list columns for its instance starting at row.
    void AddCaptions(ReportTable& table, const ReportBand& band, int row);
    std::optional<LayoutBlock> Band(const ReportBand& band, const ReportContext& context, BandKind kind);

private:
    // An element's state while its band is laid out: the text or wrapped lines filled in, how far
    // it grows past its box, and how far the growth of elements above shifts it down.
    struct Item
    {
        const ReportElement* element = nullptr;
        QString text;
        QStringList lines;
        double wrapWidth = 0;
        QVariant number;
        QColor fill;
        LayoutBlock child;
        double contentHeight = 0;
        double growth = 0;
        double shift = 0;
    };

    void IndexGroups();
    std::pair<int, int> Instance(int level, int row) const;
    double SumRange(const ReportSum& sum, int first, int last);
    double ElementSum(const ReportSum& sum, const ReportContext& context);
    double FieldSum(const QString& field, int level, int row);
    void Fill(Item& item, const ReportContext& context, const BandPrint& print);
    LayoutBlock Child(const SubReport& subReport, double width, const ReportContext& master);
    void Emit(LayoutBlock& block, const Item& item, double bandHeight, BandKind kind) const;
    LayoutBlock GroupBlock(const ReportGroup& group, int level, int row, bool header);

    const Report& m_report;
    std::shared_ptr<const ReportRowSource> m_rows;
    double m_bandWidth;
    QDateTime m_printTime;
    std::vector<std::vector<int>> m_start; // per level, per row: first row of its instance
    std::vector<std::vector<int>> m_end; // per level, per row: last row of its instance
    // Complete sums, keyed by the ReportSum's address (so one entry per element) and the first row
    // of the instance.
    std::map<std::pair<const ReportSum*, int>, double> m_totals;
    // Running sums: the last row added so far and the total up to it.
    std::map<std::pair<const ReportSum*, int>, std::pair<int, double>> m_running;
    // Keyed by the upper-cased field name, so fields that differ only in case share one entry.
    std::map<std::tuple<QString, int, int>, double> m_fieldSums;
};

void RowsLayout::IndexGroups()
{
    const int n = RowCount();
    const int levels = static_cast<int>(m_report.groups.size());
    std::vector<std::vector<QString>> keys(levels, std::vector<QString>(n));
    for (int level = 0; level < levels; ++level) {
        const ReportGroup& group = m_report.groups[level];
        const int column = m_rows ? m_rows->ColumnIndex(group.field) : -1;
        for (int row = 0; row < n; ++row) {
            // A key function takes precedence over the field. An unknown field gives every row the
            // same empty key, so that level never breaks by itself.
            if (group.key)
                keys[level][row] = KeyText(group.key(Context(row)));
            else
                keys[level][row] = column < 0 ? QString() : KeyText(m_rows->Value(row, column));
        }
    }
    m_start.assign(levels, std::vector<int>(n));
    m_end.assign(levels, std::vector<int>(n));
    for (int row = 0; row < n; ++row) {
        // A break at an outer level carries into every inner level. Example: rows with level-0
        // keys A, A, B and level-1 keys X, Y, Y: row 1 breaks at level 1 only. Row 2 breaks at
        // both levels, although its level-1 key Y matches the row before it.
        bool breaks = row == 0;
        for (int level = 0; level < levels; ++level) {
            // At row 0, breaks is already true, so the key of row -1 is never read.
            breaks = breaks || keys[level][row] != keys[level][row - 1];
            m_start[level][row] = breaks ? row : m_start[level][row - 1];
        }
    }
    for (int level = 0; level < levels; ++level) {
        for (int row = n - 1; row >= 0; --row) {
            // Walking backwards, a row ends its instance when it is the last row or the next row
            // starts a new instance.
            const bool last = row == n - 1 || m_start[level][row + 1] == row + 1;
            m_end[level][row] = last ? row : m_end[level][row + 1];
        }
    }
}

std::pair<int, int> RowsLayout::Instance(int level, int row) const
{
    const int n = RowCount();
    // No rows gives the empty range {0, -1}. A level outside the groups (such as -1) or a negative
    // row (an empty report's context) means the whole row set.
    if (n == 0)
        return { 0, -1 };
    if (level < 0 || level >= static_cast<int>(m_start.size()) || row < 0)
        return { 0, n - 1 };
    return { m_start[level][row], m_end[level][row] };
}

double RowsLayout::SumRange(const ReportSum& sum, int first, int last)
{
    double total = 0;
    ReportContext context = Context(first);
    for (int row = first; row <= last; ++row) {
        context.row = row;
        if (sum.include && !sum.include(context))
            continue;
        total += sum.value ? sum.value(context) : context.Number(sum.field);
    }
    return total;
}

double RowsLayout::ElementSum(const ReportSum& sum, const ReportContext& context)
{
    const auto [first, last] = Instance(sum.groupLevel, context.row);
    // An empty row set sums to 0.
    if (last < first)
        return 0;
    // Keyed by the instance's first row, so each group instance has its own entries.
    const auto key = std::make_pair(&sum, first);
    if (!sum.running) {
        auto it = m_totals.find(key);
        if (it == m_totals.end())
            it = m_totals.emplace(key, SumRange(sum, first, last)).first;
        return it->second;
    }
    // Running totals advance row by row; anything else is summed afresh.
    const int upTo = std::clamp(context.row, first, last);
    auto it = m_running.find(key);
    if (it == m_running.end())
        it = m_running.emplace(key, std::make_pair(first - 1, 0.0)).first;
    auto& [lastRow, total] = it->second;
    // Asked again for a row at or before the last one added, the total starts over from the
    // instance's first row. Example: in an instance of rows 10–14, asking for 11 and then 12 adds
    // only row 12. Asking for 12 a second time sums rows 10–12 afresh.
    if (lastRow >= upTo) {
        lastRow = first - 1;
        total = 0;
    }
    if (lastRow + 1 <= upTo)
        total += SumRange(sum, lastRow + 1, upTo);
    lastRow = upTo;
    return total;
}

double RowsLayout::FieldSum(const QString& field, int level, int row)
{
    // Field sums are always complete over the instance, never running.
    const auto [first, last] = Instance(level, row);
    const auto key = std::make_tuple(field.toUpper(), level, first);
    auto it = m_fieldSums.find(key);
    if (it == m_fieldSums.end()) {
        ReportSum sum;
        sum.field = field;
        it = m_fieldSums.emplace(key, last < first ? 0.0 : SumRange(sum, first, last)).first;
    }
    return it->second;
}

LayoutBlock RowsLayout::Child(const SubReport& subReport, double width, const ReportContext& master)
{
    LayoutBlock block;
    if (!subReport.report)
        return block;
    // Per-master rows come from rowsFor; without it the child prints its own rows. Its bands are
    // laid out at the element box's width, so wrapping fits the box.
    auto rows = subReport.rowsFor ? subReport.rowsFor(master) : subReport.report->rows;
    RowsLayout child(*subReport.report, std::move(rows), width, m_printTime);
    double y = 0;
    // The child's column header is laid out once with row 0's context; its page header and footer
    // are never laid out.
    if (auto header = child.Band(subReport.report->columnHeader, child.Context(0), BandKind::ColumnHeader)) {
        Append(block, *header, 0, y);
        y += header->height;
    }
    for (const LayoutBlock& part : child.Stream()) {
        Append(block, part, 0, y);
        y += part.height;
    }
    block.height = y;
    // Splittable so the Placer can cut a tall sub-report between the lines of its content.
    block.splittable = true;
    return block;
}

void RowsLayout::Fill(Item& item, const ReportContext& context, const BandPrint& print)
{
    const ReportElement& element = *item.element;
    // The hook's fill replaces the element's own.
    item.fill = print.FillOf(element);
    switch (element.kind) {
    case ElementKind::Label:
        item.text = element.text;
        break;
    case ElementKind::Field: {
        const QVariant value = context.Value(element.field);
        // The prefix is added only when something prints, so a blank value leaves no stray prefix.
        item.text = FormatarValor(value, element.mask, element.blankWhenZero);
        if (!item.text.isEmpty())
            item.text.prepend(element.text);
        // Numeric values are kept with the text so outputs can keep the cell typed.
        if (EhNumero(value))
            item.number = value;
        break;
    }
    case ElementKind::Computed:
    case ElementKind::PageText:
        item.text = element.compute ? element.text + element.compute(context) : element.text;
        break;
    case ElementKind::Sum: {
        const double value = ElementSum(element.sum, context);
        // Blank-when-zero also drops the prefix.
        item.text = element.blankWhenZero && value == 0 ? QString()
                                                        : element.text + FormatarNumero(value, element.mask);
        item.number = value;
        break;
    }
    case ElementKind::SubReport:
        item.child = Child(*element.subReport, element.rect.width(), context);
        item.contentHeight = item.child.height;
        // Unlike text, a sub-report grows whatever its stretch flag says, by however much taller
        // its content is than its box.
        item.growth = std::max(0.0, item.child.height - element.rect.height());
        return;
    default:
        return;
    }
    // The hook's text replaces the formatted one before any line break or wrapping handling.
    if (const QString* text = print.TextOf(element))
        item.text = *text;
    // A text kept on one line prints a line break in it as a blank: painted as it is, the break
    // draws nothing and joins the words on each side ("VINCULADOSFUNDEB").
    if (!element.wordWrap && (item.text.contains(u'\n') || item.text.contains(u'\r'))) {
        static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
        item.text = item.text.split(quebra).join(u' ');
    }
    if (element.wordWrap) {
        // A box that reaches past the band's right edge wraps at the edge.
        const double room = m_bandWidth - element.rect.left();
        // Example: in a band 190 mm wide, a box at left 150 with width 60 wraps at 40 mm. A box
        // that starts past the edge keeps its own width.
        item.wrapWidth = room > 0 ? std::min(element.rect.width(), room) : element.rect.width();
        item.lines = ReportTextMeasure::Wrap(element.font, item.text, item.wrapWidth);
        // Without stretch, the lines are still laid out in full and may run past the box; only
        // stretch makes the band grow.
        item.contentHeight = item.lines.size() * ReportTextMeasure::LineHeight(element.font);
        if (element.stretch)
            item.growth = std::max(0.0, item.contentHeight - element.rect.height());
    }
}

void RowsLayout::Emit(LayoutBlock& block, const Item& item, double bandHeight, BandKind kind) const
{
    const ReportElement& element = *item.element;
    // Moved down by what the stretching elements above it grew.
    QRectF rect = element.rect.translated(0, item.shift);
    ReportPrimitive primitive;
    primitive.band = kind;
    primitive.color = element.color;
    switch (element.kind) {
    case ElementKind::Rectangle:
        // The band height passed in is the final one, including everything that grew.
        if (element.stretchToBand)
            rect.setBottom(bandHeight);
        primitive.kind = ReportPrimitive::Kind::Rect;
        primitive.rect = rect;
        primitive.fill = item.fill;
        primitive.penWidth = element.penWidth;
        block.primitives << primitive;
        return;
    case ElementKind::Line:
        // Only vertical lines, with equal left and right, are stretched.
        if (element.stretchToBand && qFuzzyCompare(rect.left(), rect.right()))
            rect.setBottom(bandHeight);
        primitive.kind = ReportPrimitive::Kind::Line;
        primitive.rect = rect;
        primitive.penWidth = element.penWidth;
        block.primitives << primitive;
        return;
    case ElementKind::Image:
        primitive.kind = ReportPrimitive::Kind::Image;
        primitive.rect = rect;
        primitive.image = element.image;
        block.primitives << primitive;
        return;
    case ElementKind::SubReport:
        // The child's primitives are placed at the element box's shifted top-left corner.
        Append(block, item.child, rect.left(), rect.top());
        return;
    default:
        break;
    }
    primitive.kind = ReportPrimitive::Kind::Text;
    primitive.font = element.font;
    primitive.number = item.number;
    primitive.numberMask = element.mask;
    if (!element.wordWrap) {
        primitive.rect = rect;
        primitive.text = item.text;
        primitive.alignment = element.alignment;
        // Clipping costs in every output; only texts wider than their box need it.
        primitive.clip
            = !item.text.isEmpty() && ReportTextMeasure::Width(element.font, item.text) > rect.width();
        block.primitives << primitive;
        return;
    }
    const double lineHeight = ReportTextMeasure::LineHeight(element.font);
    // Lines are aligned within the larger of the box and its content. Example: one 4 mm line in a
    // 10 mm box centred starts 3 mm down. Three such lines (12 mm) fill the box as it has grown.
    const double boxHeight = std::max(rect.height(), item.contentHeight);
    double top = rect.top();
    if (element.alignment & Qt::AlignVCenter)
        top += (boxHeight - item.contentHeight) / 2;
    else if (element.alignment & Qt::AlignBottom)
        top += boxHeight - item.contentHeight;
    // The block of lines already carries the vertical alignment, so each line is centred in its
    // own line box.
    primitive.alignment = (element.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    for (int i = 0; i < item.lines.size(); ++i) {
        primitive.rect = QRectF(rect.left(), top + i * lineHeight, item.wrapWidth, lineHeight);
        primitive.text = item.lines.at(i);
        block.primitives << primitive;
    }
}

std::optional<LayoutBlock> RowsLayout::Band(
    const ReportBand& band, const ReportContext& context, BandKind kind)
{
    // The hook runs before anything is filled, and a band it hides yields no block at all.
    if (!band.visible || band.IsEmpty())
        return std::nullopt;
    BandPrint print(context);
    if (band.beforePrint)
        band.beforePrint(print);
    if (!print.visible)
        return std::nullopt;

    std::vector<Item> items;
    for (const ReportElement& element : band.elements) {
        // Hidden elements are skipped entirely: they neither print nor stretch the band.
        if (!print.Shown(element))
            continue;
        Item item;
        item.element = &element;
        Fill(item, context, print);
        items.push_back(std::move(item));
    }
    // After sorting by top, every element comes after those above it; elements with equal tops
    // keep their order.
    std::stable_sort(items.begin(), items.end(),
        [](const Item& a, const Item& b) { return a.element->rect.top() < b.element->rect.top(); });
    // An element moves down by what the stretching elements above it grew.
    double height = band.height;
    bool grew = false;
    for (size_t i = 0; i < items.size(); ++i) {
        // An element shifts by the largest shift plus growth of any growing element ending at or
        // above its top. Example: a memo at 0–5 mm grows by 7, so a field at 6–10 moves to 13–17
        // and a 10 mm band becomes 17 mm.
        for (size_t j = 0; j < i; ++j) {
            if (items[j].growth > 0
                && items[j].element->rect.bottom() <= items[i].element->rect.top() + kEpsilon)
                items[i].shift = std::max(items[i].shift, items[j].shift + items[j].growth);
        }
        grew = grew || items[i].growth > 0;
        // Elements reaching the band's bottom follow the height rather than set it.
        if (!items[i].element->stretchToBand)
            height = std::max(height, items[i].element->rect.bottom() + items[i].shift + items[i].growth);
    }
    LayoutBlock block;
    block.height = height;
    // Only a band that grew may be cut between its lines; a fixed band moves as a whole.
    block.splittable = grew;
    block.row = context.row;
    for (const Item& item : items)
        Emit(block, item, height, kind);
    return block;
}

LayoutBlock RowsLayout::GroupBlock(const ReportGroup& group, int level, int row, bool header)
{
    ReportContext context = Context(row);
    auto band = Band(header ? group.header : group.footer, context,
        header ? BandKind::GroupHeader : BandKind::GroupFooter);
    // A group band that prints nothing still yields an empty block carrying its level. The Placer
    // can then open and close the group, and the keep rules see where it starts and ends.
    LayoutBlock block = band ? *band : LayoutBlock();
    block.row = row;
    if (header) {
        block.groupHeaderLevel = level;
        block.newPageBefore = group.header.newPageBefore;
        block.reprintHeader = group.reprintHeader;
    } else {
        block.groupFooterLevel = level;
    }
    return block;
}

std::vector<LayoutBlock> RowsLayout::Stream()
{
    std::vector<LayoutBlock> blocks;
    const int n = RowCount();
    const int levels = static_cast<int>(m_report.groups.size());
    // Where each level's latest header block sits, so a kept-together group's height can be summed
    // from it.
    std::vector<size_t> headerIndex(levels, 0);
    for (int row = 0; row < n; ++row) {
        for (int level = 0; level < levels; ++level) {
            // Headers open from the outermost level inward at an instance's first row.
            if (m_start[level][row] != row)
                continue;
            headerIndex[level] = blocks.size();
            blocks.push_back(GroupBlock(m_report.groups[level], level, row, true));
        }
        if (auto detail = Band(m_report.detail, Context(row), BandKind::Detail))
            blocks.push_back(std::move(*detail));
        // Footers close from the innermost level outward at an instance's last row.
        for (int level = levels - 1; level >= 0; --level) {
            if (m_end[level][row] != row)
                continue;
            blocks.push_back(GroupBlock(m_report.groups[level], level, row, false));
            if (m_report.groups[level].keepTogether) {
                double total = 0;
                // The whole instance: its header, inner headers, details and inner footers through
                // the footer just added.
                for (size_t i = headerIndex[level]; i < blocks.size(); ++i)
                    total += blocks[i].height;
                blocks[headerIndex[level]].keepTogetherHeight = total;
            }
        }
    }
    // The tail starts where the summary goes.
    size_t tail = blocks.size();
    // The summary sees the last row; an empty report gives it row -1, with no row and sums over
    // nothing.
    if (auto summary = Band(m_report.summary, Context(n - 1), BandKind::Summary))
        blocks.push_back(std::move(*summary));
    // The closing footers and the summary take the last band before them (a row, or the
    // header of a group whose rows print nothing) with them, and the group headers that lead it.
    while (tail > 0 && blocks[tail - 1].groupFooterLevel >= 0)
        --tail;
    double tailHeight = 0;
    bool tailPrints = false;
    for (size_t i = tail; i < blocks.size(); ++i) {
        tailHeight += blocks[i].height;
        tailPrints = tailPrints || !blocks[i].primitives.isEmpty();
    }
    // Only a tail that draws something, with a band before it, asks for company.
    if (tailPrints && tail > 0) {
        LayoutBlock& last = blocks[tail - 1];
        last.keepWithTailHeight = last.height + tailHeight;
        // The group headers leading that band chain on, each adding its height. Example: a header
        // of 8 mm, a row of 5 mm and a 20 mm tail give the row 25 mm and the header 33 mm.
        for (size_t i = tail - 1; i-- > 0 && blocks[i].groupHeaderLevel >= 0;)
            blocks[i].keepWithTailHeight = blocks[i].height + blocks[i + 1].keepWithTailHeight;
        // A group kept whole (a record, a form) goes with the totals whole: its last line alone
        // would split the record the group keeps together.
        for (int level = 0; level < levels && n > 0; ++level) {
            if (!m_report.groups[level].keepTogether || headerIndex[level] >= tail)
                continue;
            // From the group's header to the end of the blocks, the summary included; only groups
            // whose latest header comes before the tail are counted.
            double whole = 0;
            for (size_t i = headerIndex[level]; i < blocks.size(); ++i)
                whole += blocks[i].height;
            blocks[headerIndex[level]].keepWithTailHeight
                = std::max(blocks[headerIndex[level]].keepWithTailHeight, whole);
        }
    }
    // A group header keeps company with what follows it: the inner headers and the first
    // line of the next band.
    for (size_t i = blocks.size(); i-- > 0;) {
        LayoutBlock& block = blocks[i];
        if (block.groupHeaderLevel < 0)
            continue;
        double next = 0;
        if (i + 1 < blocks.size()) {
            const LayoutBlock& following = blocks[i + 1];
            if (following.groupHeaderLevel >= 0)
                next = following.keepWithNextHeight;
            else
                next = following.splittable ? std::min(following.height, 10.0) : following.height;
        }
        block.keepWithNextHeight = block.height + next;
    }
    return blocks;
}

QStringList RowsLayout::TitleLines()
{
    // The page header without its page numbers, which a sheet has none of.
    ReportBand header = m_report.pageHeader;
    std::erase_if(
        header.elements, [](const ReportElement& element) { return element.kind == ElementKind::PageText; });
    QStringList lines;
    // Laid out with row 0's context; with no rows the context has no row.
    auto block = Band(header, Context(0), BandKind::PageHeader);
    if (!block)
        return lines;
    std::vector<const ReportPrimitive*> texts;
    for (const ReportPrimitive& primitive : block->primitives) {
        if (primitive.kind == ReportPrimitive::Kind::Text && !primitive.text.trimmed().isEmpty())
            texts.push_back(&primitive);
    }
    // Ordered by vertical centre, so texts of different heights on one line stay together.
    std::stable_sort(texts.begin(), texts.end(), [](const ReportPrimitive* a, const ReportPrimitive* b) {
        return a->rect.center().y() < b->rect.center().y();
    });
    // Texts side by side on the page share a line, left to right.
    for (size_t i = 0; i < texts.size();) {
        size_t end = i + 1;
        // Texts whose centres lie within 1 mm of the run's first text form one line, joined with
        // three spaces.
        while (end < texts.size() && texts[end]->rect.center().y() - texts[i]->rect.center().y() < 1.0)
            ++end;
        std::stable_sort(
            texts.begin() + i, texts.begin() + end, [](const ReportPrimitive* a, const ReportPrimitive* b) {
                return a->rect.left() < b->rect.left();
            });
        QStringList parts;
        for (size_t j = i; j < end; ++j)
            parts << texts[j]->text.trimmed();
        lines << parts.join(QStringLiteral("   "));
        i = end;
    }
    return lines;
}

void RowsLayout::AddTotals(ReportTable& table, const ReportBand& band, int row)
{
    const ReportContext context = Context(row);
    BandPrint print(context);
    if (!Prints(band, print))
        return;
    std::vector<const ReportElement*> elements;
    for (const ReportElement& element : band.elements) {
        // Only sums, labels and computed texts count; fields and drawings have no place in a
        // totals line.
        if (print.Shown(element)
            && (element.kind == ElementKind::Sum || element.kind == ElementKind::Label
                || element.kind == ElementKind::Computed))
            elements.push_back(&element);
    }
    std::stable_sort(elements.begin(), elements.end(),
        [](const ReportElement* a, const ReportElement* b) { return a->rect.top() < b->rect.top(); });
    const auto& columns = m_report.list.columns;
    for (size_t i = 0; i < elements.size();) {
        size_t end = i + 1;
        // Elements whose tops lie within 1 mm of the first one form one totals line.
        while (end < elements.size() && elements[end]->rect.top() - elements[i]->rect.top() < 1.0)
            ++end;
        std::stable_sort(elements.begin() + i, elements.begin() + end,
            [](const ReportElement* a, const ReportElement* b) { return a->rect.left() < b->rect.left(); });
        ReportTable::Total total;
        // One slot per list column, left null where no sum falls.
        total.values = QVariantList(static_cast<qsizetype>(columns.size()));
        bool sums = false;
        QStringList captions;
        for (size_t j = i; j < end; ++j) {
            const ReportElement& element = *elements[j];
            if (element.kind != ElementKind::Sum) {
                // Labels and computed texts become the line's caption.
                const QString caption = PrintedText(element, context, print).trimmed();
                if (!caption.isEmpty())
                    captions << caption;
                continue;
            }
            // A sum goes under the column of its field; sums of anything else have no column.
            for (size_t c = 0; c < columns.size(); ++c) {
                // A sum is matched to a field column without regard to case. Columns filled by a
                // value function never take a sum, and only the first matching column gets it.
                if (!element.sum.field.isEmpty() && !columns[c].value
                    && columns[c].field.compare(element.sum.field, Qt::CaseInsensitive) == 0) {
                    total.values[static_cast<qsizetype>(c)] = ElementSum(element.sum, context);
                    sums = true;
                    break;
                }
            }
        }
        // A line with no sum placed is dropped, captions and all.
        if (sums) {
            total.caption = captions.join(u' ');
            // The total is tied to the number of rows added so far, so it follows the rows of its
            // instance.
            total.row = static_cast<int>(table.rows.size());
            table.totals.append(std::move(total));
        }
        i = end;
    }
}

void RowsLayout::AddCaptions(ReportTable& table, const ReportBand& band, int row)
{
    const ReportContext context = Context(row);
    BandPrint print(context);
    if (!Prints(band, print))
        return;
    const auto& columns = m_report.list.columns;
    ReportTable::CaptionLine line;
    // The caption line is tied to the first row that follows it.
    line.row = static_cast<int>(table.rows.size());
    line.texts = QStringList(static_cast<qsizetype>(columns.size()));
    bool any = false;
    for (const ReportElement& element : band.elements) {
        if (element.captionOf.isEmpty() || !print.Shown(element))
            continue;
        const QString caption = PrintedText(element, context, print).trimmed();
        // A caption goes into every column whose field matches, without regard to case.
        for (size_t c = 0; c < columns.size() && !caption.isEmpty(); ++c) {
            if (!columns[c].value && columns[c].field.compare(element.captionOf, Qt::CaseInsensitive) == 0) {
                line.texts[static_cast<qsizetype>(c)] = caption;
                any = true;
            }
        }
    }
    if (any)
        table.captionLines.append(std::move(line));
}

ReportTable RowsLayout::Table()
{
    ReportTable table;
    table.name = m_report.list.sheetName.isEmpty() ? m_report.title : m_report.list.sheetName;
    table.titleLines = TitleLines();
    for (const ReportListHeading& heading : m_report.list.headings)
        table.headings.append({ heading.caption, heading.level, heading.firstColumn, heading.lastColumn });
    for (const ReportListColumn& column : m_report.list.columns)
        table.columns.append({ column.caption, column.mask, column.width });
    const int n = RowCount();
    const int levels = static_cast<int>(m_report.groups.size());
    // The rows with what the page prints between them: the captions a group's header gives its
    // rows, and every group's totals after its rows (innermost first); the summary's at the end.
    for (int row = 0; row < n; ++row) {
        for (int level = 0; level < levels; ++level) {
            if (m_start[level][row] == row)
                AddCaptions(table, m_report.groups[level].header, row);
        }
        const ReportContext context = Context(row);
        // A row that the detail band's hook leaves out of print is left out of the list too.
        bool shown = true;
        // A fresh print state runs the detail hook, and only its visibility decides; element
        // changes are ignored.
        if (m_report.detail.beforePrint) {
            BandPrint print(context);
            m_report.detail.beforePrint(print);
            shown = print.visible;
        }
        if (shown) {
            QVariantList values;
            values.reserve(table.columns.size());
            for (const ReportListColumn& column : m_report.list.columns)
                values.append(column.value ? column.value(context) : context.Value(column.field));
            table.rows.append(std::move(values));
        }
        for (int level = levels - 1; level >= 0; --level) {
            if (m_end[level][row] == row)
                AddTotals(table, m_report.groups[level].footer, row);
        }
    }
    // The summary's totals, using the last row's context (row -1 when there are no rows).
    AddTotals(table, m_report.summary, n - 1);
    return table;
}

// Places the blocks of one or more sections on pages.
class Placer
{
public:
    explicit Placer(const QString& title) { m_document.title = title; }

    void PlaceSection(RowsLayout& layout);
    ReportDocument Finish();

private:
    // Which layout and row each page began with and its footer height, so Finish can draw the page
    // header and footer again.
    struct PageInfo
    {
        RowsLayout* layout = nullptr;
        int row = -1;
        double footerHeight = 0;
    };

    void NewPage(int row);
    void Put(LayoutBlock block);
    void Place(LayoutBlock block);
    double Remaining() const { return m_bodyBottom - m_y; }

    ReportDocument m_document;
    std::vector<PageInfo> m_pages;
    RowsLayout* m_layout = nullptr;
    double m_y = 0;
    double m_bodyBottom = 0;
    double m_bodyTop = 0; // below the column header
    bool m_freshPage = false;
    // Per group level, the header block of the instance in progress, kept for reprinting on later
    // pages.
    std::vector<std::optional<LayoutBlock>> m_openHeaders;
};

void Placer::NewPage(int row)
{
    const Report& report = m_layout->report();
    const QSizeF paper = report.page.PaperSize();
    ReportPage page;
    page.size = paper;
    m_document.pages << page;
    ReportContext context = m_layout->Context(row);
    // The page number is known here, but the page count is still 0; the header and footer are laid
    // out only for their heights.
    context.page = m_document.pages.size();
    PageInfo info { m_layout, row, 0 };
    double headerHeight = 0;
    if (auto header = m_layout->Band(report.pageHeader, context, BandKind::PageHeader))
        headerHeight = header->height;
    if (auto footer = m_layout->Band(report.pageFooter, context, BandKind::PageFooter))
        info.footerHeight = footer->height;
    m_pages.push_back(info);
    // The body starts below the page header and ends above the footer.
    m_y = report.page.margins.top() + headerHeight;
    m_bodyBottom = paper.height() - report.page.margins.bottom() - info.footerHeight;
    if (auto columns = m_layout->Band(report.columnHeader, context, BandKind::ColumnHeader))
        Put(*columns);
    // Set after the column header but before reprinted group headers, so a page's full room for a
    // kept group includes the space they take.
    m_bodyTop = m_y;
    for (const std::optional<LayoutBlock>& header : m_openHeaders) {
        // Levels run outermost first, so reprinted headers keep their nesting order.
        if (header && header->reprintHeader)
            Put(*header);
    }
    // A fresh page skips the keep rules, and lets a block that fits nowhere be cut or overflow.
    m_freshPage = true;
}

void Placer::Put(LayoutBlock block)
{
    const double left = m_layout->report().page.margins.left();
    ReportPage& page = m_document.pages.last();
    page.primitives.reserve(page.primitives.size() + block.primitives.size());
    for (ReportPrimitive& primitive : block.primitives) {
        // Blocks are relative to the band's top-left corner, so they are moved to the left margin
        // and the current y. The y advances by the block's height even when it draws nothing.
        primitive.rect.translate(left, m_y);
        page.primitives << std::move(primitive);
    }
    m_y += block.height;
}

void Placer::Place(LayoutBlock block)
{
    if (!m_freshPage) {
        const bool breakBefore = block.newPageBefore;
        // Only a group that fits on a fresh page's body breaks to keep together; a taller one
        // flows as it falls.
        const bool keepTogether = block.keepTogetherHeight > Remaining() + kEpsilon
            && block.keepTogetherHeight <= m_bodyBottom - m_bodyTop + kEpsilon;
        // Not checked on a fresh page, so an oversized header cannot keep breaking pages.
        const bool orphan = block.keepWithNextHeight > Remaining() + kEpsilon;
        // Where the last rows and the totals cannot share any page, they part as they fall.
        const bool tail = block.keepWithTailHeight > Remaining() + kEpsilon
            && block.keepWithTailHeight <= m_bodyBottom - m_bodyTop + kEpsilon;
        if (breakBefore || keepTogether || orphan || tail)
            NewPage(block.row);
    }
    if (block.groupHeaderLevel >= 0) {
        // A new header at a level closes the headers at that level and every inner one; the list
        // is sized on first use.
        m_openHeaders.resize(m_layout->report().groups.size());
        for (size_t level = block.groupHeaderLevel; level < m_openHeaders.size(); ++level)
            m_openHeaders[level].reset();
    }
    // Only group headers are kept whole, to be repeated on the pages their group runs over.
    const int headerLevel = block.groupHeaderLevel;
    const int footerLevel = block.groupFooterLevel;
    std::optional<LayoutBlock> header;
    // The header is copied before any cut, so the whole header is reprinted.
    if (headerLevel >= 0)
        header = block;
    for (;;) {
        if (block.height <= Remaining() + kEpsilon) {
            Put(std::move(block));
            break;
        }
        // A fixed block is cut only on a fresh page, where nothing better can follow; a cut of 0
        // means nothing can be cut.
        const double cut = (block.splittable || m_freshPage) ? FindCut(block, Remaining()) : 0;
        if (cut > kEpsilon) {
            auto [top, rest] = Split(block, cut);
            Put(std::move(top));
            block = std::move(rest);
            // The continuation starts a new page, which is fresh, so the loop may cut again.
            NewPage(block.row);
            continue;
        }
        if (m_freshPage) {
            Put(std::move(block)); // taller than a page and nowhere to cut: it overflows
            break;
        }
        // It neither fits nor may be cut here, so it is tried again on a fresh page.
        NewPage(block.row);
    }
    m_freshPage = false;
    // Registered only after placement, so a header split across pages is not reprinted as part of
    // its own continuation.
    if (headerLevel >= 0)
        m_openHeaders[headerLevel] = std::move(header);
    // A footer closes its level's header.
    if (footerLevel >= 0 && footerLevel < static_cast<int>(m_openHeaders.size()))
        m_openHeaders[footerLevel].reset();
}

void Placer::PlaceSection(RowsLayout& layout)
{
    m_layout = &layout;
    m_openHeaders.clear();
    std::vector<LayoutBlock> blocks = layout.Stream();
    // Each section starts on a new page with no open headers, using its first block's row, or -1
    // when it has none.
    NewPage(blocks.empty() ? -1 : blocks.front().row);
    for (LayoutBlock& block : blocks)
        Place(std::move(block));
}

ReportDocument Placer::Finish()
{
    const int count = m_document.pages.size();
    for (int i = 0; i < count; ++i) {
        const PageInfo& info = m_pages[i];
        const Report& report = info.layout->report();
        ReportContext context = info.layout->Context(info.row);
        // Now that the count is known, each page's header and footer are laid out again with its
        // own section's layout and row.
        context.page = i + 1;
        context.pageCount = count;
        ReportPage& page = m_document.pages[i];
        const double left = report.page.margins.left();
        QList<ReportPrimitive> frame;
        auto addBand = [&](const std::optional<LayoutBlock>& band, double top) {
            if (!band)
                return;
            for (ReportPrimitive primitive : band->primitives) {
                primitive.rect.translate(left, top);
                frame << primitive;
            }
        };
        addBand(
            info.layout->Band(report.pageHeader, context, BandKind::PageHeader), report.page.margins.top());
        // The footer goes where its height was reserved at NewPage.
        addBand(info.layout->Band(report.pageFooter, context, BandKind::PageFooter),
            page.size.height() - report.page.margins.bottom() - info.footerHeight);
        // The header and footer come first, so the body draws over them.
        page.primitives = frame + page.primitives;
    }
    return m_document;
}

} // namespace

ReportDocument ReportEngine::Layout(const Report& report, const QDateTime& printTime)
{
    ReportDocument document = Layout(std::vector<const Report*> { &report }, report.title, printTime);
    document.entity = report.entity;
    document.period = report.period;
    return document;
}

ReportDocument ReportEngine::Layout(
    const std::vector<const Report*>& sections, const QString& title, const QDateTime& printTime)
{
    Placer placer(title);
    // Layouts are kept alive until Finish, because the Placer's pages point at them and their
    // contexts capture them.
    std::vector<std::unique_ptr<RowsLayout>> layouts;
    for (const Report* report : sections) {
        layouts.push_back(
            std::make_unique<RowsLayout>(*report, report->rows, report->page.BodyWidth(), printTime));
        placer.PlaceSection(*layouts.back());
    }
    ReportDocument document = placer.Finish();
    // A document that mixes lists with other sections keeps the printed page as its sheet.
    const bool lists = !sections.empty()
        && std::all_of(
            sections.begin(), sections.end(), [](const Report* report) { return report->IsList(); });
    if (lists) {
        for (const std::unique_ptr<RowsLayout>& layout : layouts)
            document.tables.append(layout->Table());
    }
    return document;
}

} // namespace sicom
