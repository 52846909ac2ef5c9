/*
 * Exports a laid-out report document as an xlsx workbook through libxlsxwriter, then uses libzip
 * to rewrite the application name in the archive. Write takes one of two paths. A document without
 * tables has its printed text snapped into rows and columns on one sheet. A document with tables
 * gets one sheet per table, holding headings, captions, typed detail cells, totals, widths, frozen
 * captions and an autofilter. Formats caches the workbook's formats across sheets. Typed decides
 * whether a value is written as a date, a number or text, and WriteCell writes it. When the
 * workbook closed but a later step failed, the file is removed.
 */
#include "reports/ReportSpreadsheet.h"

#include "reports/ReportFormat.h"
#include "reports/ReportRenderer.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace sicom {

namespace {

// The writer names a spreadsheet program as the file's application (docProps/app.xml); the file
// is this program's. False when the archive cannot be rewritten.
bool NomearAplicativo(const QString& path)
{
    const QByteArray fileName = path.toUtf8();
    int error = 0;
    zip_t* archive = zip_open(fileName.constData(), 0, &error);
    if (!archive)
        return false;
    const char* entry = "docProps/app.xml";
    QByteArray xml;
    zip_stat_t stat;
    zip_file_t* file = nullptr;
    // The entry is read only when it exists and opens. A short read empties the buffer, so the
    // archive is then discarded untouched.
    if (zip_stat(archive, entry, 0, &stat) == 0 && (file = zip_fopen(archive, entry, 0)) != nullptr) {
        xml.resize(static_cast<qsizetype>(stat.size));
        const zip_int64_t read = zip_fread(file, xml.data(), stat.size);
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(stat.size))
            xml.clear();
    }
    // Every Application element's text becomes the escaped creator text. Without such an element
    // the XML is written back as it was.
    static const QRegularExpression application(QStringLiteral("<Application>[^<]*</Application>"));
    const QString replaced = QString::fromUtf8(xml).replace(application,
        QStringLiteral("<Application>") + ReportRenderer::Creator().toHtmlEscaped()
            + QStringLiteral("</Application>"));
    if (xml.isEmpty()) {
        zip_discard(archive);
        return false;
    }
    // The buffer must outlive zip_close, which reads it.
    const QByteArray content = replaced.toUtf8();
    // The buffer source does not free the bytes. When adding fails the archive has not taken the
    // source, so it is freed here.
    zip_source_t* source = zip_source_buffer(archive, content.constData(), content.size(), 0);
    if (!source || zip_file_add(archive, entry, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        if (source)
            zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    // The new entry is written only now, on close, and the close's result is the function's
    // result.
    return zip_close(archive) == 0;
}

constexpr double kColumnSnap = 1.0; // mm: left edges closer than this share a column
constexpr double kRowSnap = 1.0; // mm: vertical centres closer than this share a row

// A text primitive placed on one tall virtual sheet where pages are stacked. Despite the name, top
// holds the text's vertical centre plus the heights of the pages before it.
struct Cell
{
    double top;
    double left;
    const ReportPrimitive* primitive;
};

bool Exported(const ReportPrimitive& primitive, int pageIndex)
{
    // Only non-empty text is exported. Page footers are dropped, and page and column headers are
    // kept only from the first page so that repeated headers do not become repeated rows.
    if (primitive.kind != ReportPrimitive::Kind::Text || primitive.text.isEmpty())
        return false;
    switch (primitive.band) {
    case BandKind::PageFooter:
        return false;
    case BandKind::PageHeader:
    case BandKind::ColumnHeader:
        return pageIndex == 0;
    default:
        return true;
    }
}

std::vector<double> ColumnEdges(const std::vector<Cell>& cells)
{
    std::vector<double> lefts;
    for (const Cell& cell : cells)
        lefts.push_back(cell.left);
    std::sort(lefts.begin(), lefts.end());
    std::vector<double> edges;
    for (double left : lefts) {
        // An edge is compared with the last edge, not the last left. Lefts 10, 10.6, 11.5 and 40
        // give edges 10, 11.5 and 40.
        if (edges.empty() || left - edges.back() > kColumnSnap)
            edges.push_back(left);
    }
    return edges;
}

int ColumnOf(const std::vector<double>& edges, double left)
{
    // Takes the last edge at or before left + 0.5. With edges {10, 20}, a left of 19.7 gives
    // column 1 and a left of 19 gives column 0. A left before the first edge clamps to column 0.
    auto it = std::upper_bound(edges.begin(), edges.end(), left + kColumnSnap / 2);
    return std::max(0, static_cast<int>(it - edges.begin()) - 1);
}

// The spreadsheet's limit on a sheet name's length, in characters.
constexpr int kSheetNameMaximum = 31;
constexpr int kCellTextMaximum = 32767; // bytes of a cell's text
constexpr double kNarrowestColumn = 6; // characters
constexpr double kWidestColumn = 60;
constexpr double kFilterButton = 3; // characters the autofilter's button takes beside a caption

const QString kDateFormat = QStringLiteral("dd/mm/yyyy");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");
const QString kDateTimeFormat = QStringLiteral("dd/mm/yyyy hh:mm:ss");

// The workbook's formats, made once each: libxlsxwriter keeps every one it is given.
class Formats
{
public:
    explicit Formats(lxw_workbook* workbook)
        : m_workbook(workbook)
    {
    }

    lxw_format* Number(const QString& excelFormat, bool bold = false)
    {
        // The key adds 'B' or 'N' to the format text, so the bold and plain versions of one number
        // format are cached apart.
        lxw_format*& format = m_formats[excelFormat + (bold ? u'B' : u'N')];
        if (!format) {
            format = workbook_add_format(m_workbook);
            const QByteArray code = excelFormat.toUtf8();
            format_set_num_format(format, code.constData());
            if (bold)
                format_set_bold(format);
        }
        return format;
    }

    lxw_format* Bold()
    {
        if (!m_bold) {
            m_bold = workbook_add_format(m_workbook);
            format_set_bold(m_bold);
        }
        return m_bold;
    }

    // A caption over several columns or rows: centred in its merged cells.
    lxw_format* Heading()
    {
        if (!m_heading) {
            m_heading = workbook_add_format(m_workbook);
            format_set_bold(m_heading);
            // Light grey, shared with Header so that both kinds of caption read alike.
            format_set_bg_color(m_heading, 0xDCDCDC);
            format_set_border(m_heading, LXW_BORDER_THIN);
            format_set_align(m_heading, LXW_ALIGN_CENTER);
            format_set_align(m_heading, LXW_ALIGN_VERTICAL_CENTER);
            format_set_text_wrap(m_heading);
        }
        return m_heading;
    }

    lxw_format* Header()
    {
        if (!m_header) {
            m_header = workbook_add_format(m_workbook);
            format_set_bold(m_header);
            format_set_bg_color(m_header, 0xDCDCDC);
            format_set_bottom(m_header, LXW_BORDER_THIN);
            format_set_align(m_header, LXW_ALIGN_VERTICAL_CENTER);
        }
        return m_header;
    }

private:
    lxw_workbook* m_workbook;
    QHash<QString, lxw_format*> m_formats;
    lxw_format* m_bold = nullptr;
    lxw_format* m_header = nullptr;
    lxw_format* m_heading = nullptr;
};

lxw_error WritePrintedPage(lxw_worksheet* sheet, const ReportDocument& document, Formats& formats)
{
    std::vector<Cell> cells;
    // Each page's height is added to the offset, so page 2's texts sort below page 1's.
    double offset = 0; // pages follow one another downwards
    for (int pageIndex = 0; pageIndex < document.pages.size(); ++pageIndex) {
        const ReportPage& page = document.pages.at(pageIndex);
        for (const ReportPrimitive& primitive : page.primitives) {
            if (Exported(primitive, pageIndex))
                cells.push_back({ offset + primitive.rect.center().y(), primitive.rect.left(), &primitive });
        }
        offset += page.size.height();
    }
    // Being stable, the sort keeps page and drawing order among texts at the same height.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.top < b.top; });
    const std::vector<double> edges = ColumnEdges(cells);

    int row = -1;
    // Far above any centre, so the first cell always opens row 0.
    double rowTop = -1000;
    std::map<std::pair<int, int>, bool> used;
    for (const Cell& cell : cells) {
        // rowTop stays at the first cell of a row, so a row gathers the centres within 1 mm of
        // that cell, not of the cell before.
        if (cell.top - rowTop > kRowSnap) {
            ++row;
            rowTop = cell.top;
        }
        int column = ColumnOf(edges, cell.left);
        // A second text that lands in a taken row and column moves right to the next free column
        // instead of overwriting the first.
        while (used[{ row, column }])
            ++column;
        used[{ row, column }] = true;
        const ReportPrimitive& primitive = *cell.primitive;
        lxw_error result;
        // Only finite numbers are written as numbers, with the report mask turned into a sheet
        // format. Anything else is written as its printed text.
        if (primitive.number.isValid() && std::isfinite(primitive.number.toDouble())) {
            result = worksheet_write_number(sheet, row, column,
                ValorImpresso(primitive.number.toDouble(), primitive.numberMask),
                formats.Number(ReportSpreadsheet::ExcelFormat(primitive.numberMask), primitive.font.bold));
        } else {
            const QByteArray text = primitive.text.toUtf8();
            result = worksheet_write_string(
                sheet, row, column, text.constData(), primitive.font.bold ? formats.Bold() : nullptr);
        }
        if (result != LXW_NO_ERROR)
            return result;
    }
    for (size_t i = 0; i < edges.size(); ++i) {
        // Widths come from the gaps between edges, in mm halved: edges 10 and 40 give column 0 a
        // width of 15. The last column gets 30 mm, which is 15, and no column is narrower than 4.
        const double width = i + 1 < edges.size() ? edges[i + 1] - edges[i] : 30.0;
        // Column widths are in characters; about 2 mm each at the report's usual sizes.
        worksheet_set_column(
            sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), std::max(4.0, width / 2.0), nullptr);
    }
    return LXW_NO_ERROR;
}

bool IsInteger(const QVariant& value)
{
    // This is only reached after EhNumero, so any numeric type other than double or float counts
    // as whole.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return false;
    default:
        return true;
    }
}

// How a value of a list column is written: its spreadsheet value and format, or its text.
struct TypedValue
{
    std::optional<lxw_datetime> dateTime;
    std::optional<double> number;
    QString format; // number format of a date, time or number
    QString text; // also what the cell shows, for the column's width
};

TypedValue Typed(const QVariant& value, const QString& mask)
{
    TypedValue typed;
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // An invalid date, time or moment gives an empty TypedValue, and WriteCell then writes
        // nothing.
        if (date.isValid()) {
            typed.dateTime = lxw_datetime { date.year(), date.month(), date.day(), 0, 0, 0 };
            typed.format = kDateFormat;
            typed.text = FormatarData(date);
        }
        return typed;
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        if (time.isValid()) {
            // A time alone has no date: year, month and day 0.
            typed.dateTime
                = lxw_datetime { 0, 0, 0, time.hour(), time.minute(), time.second() + time.msec() / 1000.0 };
            typed.format = kTimeFormat;
            typed.text = FormatarHora(time);
        }
        return typed;
    }
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (moment.isValid()) {
            const QDate date = moment.date();
            const QTime time = moment.time();
            typed.dateTime = lxw_datetime { date.year(), date.month(), date.day(), time.hour(), time.minute(),
                time.second() + time.msec() / 1000.0 };
            typed.format = kDateTimeFormat;
            typed.text = FormatarDataHora(moment);
        }
        return typed;
    }
    default:
        break;
    }
    if (EhNumero(value)) {
        const double number = value.toDouble();
        // NaN and infinities give an empty TypedValue and therefore an empty cell.
        if (std::isfinite(number)) {
            // The mask is the column's own when it has one, otherwise "0" for whole numbers and
            // "#,0.00" for fractions. Fractions pass through ValorImpresso with that mask.
            const QString reportMask = !mask.isEmpty() ? mask
                : IsInteger(value)                     ? QStringLiteral("0")
                                                       : QStringLiteral("#,0.00");
            // Whole numbers go as they are; fractions as the page prints them (amounts in cents).
            typed.number = IsInteger(value) ? number : ValorImpresso(number, reportMask);
            typed.format = ReportSpreadsheet::ExcelFormat(reportMask);
            typed.text = FormatarNumero(number, reportMask);
        }
        return typed;
    }
    typed.text = value.toString();
    return typed;
}

// The widest line of a text, in characters.
double TextWidth(const QString& text)
{
    qsizetype widest = 0;
    // Counts UTF-16 units per line: "ab\ncdef" has a width of 4.
    for (QStringView line : QStringView(text).split(u'\n'))
        widest = std::max(widest, line.size());
    return static_cast<double>(widest);
}

lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const TypedValue& typed,
    Formats& formats, bool bold = false)
{
    // Dates come before numbers, and numbers before text. Text cells are written without a format,
    // so the bold flag only affects dates and numbers.
    if (typed.dateTime) {
        lxw_datetime value = *typed.dateTime;
        return worksheet_write_datetime(sheet, row, column, &value, formats.Number(typed.format, bold));
    }
    if (typed.number)
        return worksheet_write_number(sheet, row, column, *typed.number, formats.Number(typed.format, bold));
    if (typed.text.isEmpty())
        return LXW_NO_ERROR;
    // A cell holds at most 32,767 bytes of text; a longer one is cut rather than lost.
    QString text = typed.text;
    QByteArray utf8 = text.toUtf8();
    while (utf8.size() > kCellTextMaximum) {
        // Each pass removes about a third as many characters as there are excess bytes, at least
        // one, and then measures again. At 33,000 bytes, 233 bytes are excess, so 77 characters go
        // first.
        text.chop(std::max<qsizetype>(1, (utf8.size() - kCellTextMaximum) / 3));
        utf8 = text.toUtf8();
    }
    return worksheet_write_string(sheet, row, column, utf8.constData(), nullptr);
}

// A caption in one cell, or merged over the cells the page spans it over.
lxw_error WriteCaption(lxw_worksheet* sheet, lxw_row_t top, lxw_col_t left, lxw_row_t bottom, lxw_col_t right,
    const QString& caption, lxw_format* format)
{
    const QByteArray text = caption.toUtf8();
    // A single cell is written plainly. A larger range is merged and its caption placed with the
    // same format.
    if (top == bottom && left == right)
        return worksheet_write_string(sheet, top, left, text.constData(), format);
    return worksheet_merge_range(sheet, top, left, bottom, right, text.constData(), format);
}

lxw_error WriteTable(lxw_worksheet* sheet, const ReportTable& table, Formats& formats)
{
    // From the top down: the title lines, bold in column A; a blank row; one row per heading
    // level; the caption row; then detail rows with totals and group captions between them.
    const int columnCount = table.columns.size();
    lxw_row_t row = 0;
    // The page's title lines, then a blank row.
    for (const QString& line : table.titleLines) {
        const QByteArray text = line.toUtf8();
        if (const lxw_error result
            = worksheet_write_string(sheet, row++, 0, text.constData(), formats.Bold()))
            return result;
    }
    if (!table.titleLines.isEmpty())
        ++row;
    // levels is one more than the deepest heading level. Headings at levels 0 and 1 give 2, so the
    // caption row is row + 2.
    int levels = 0;
    for (const ReportTable::Heading& heading : table.headings)
        levels = std::max(levels, heading.level + 1);
    const lxw_row_t captionRow = row + levels;
    for (const ReportTable::Heading& heading : table.headings) {
        // The heading's columns are forced into the table. A first column beyond the last falls on
        // the last column, and the last column never comes before the first. With no columns both
        // become 0.
        const int first = std::clamp(heading.firstColumn, 0, std::max(0, columnCount - 1));
        const int last = std::clamp(heading.lastColumn, first, std::max(0, columnCount - 1));
        if (const lxw_error result = WriteCaption(sheet, row + heading.level, first, row + heading.level,
                last, heading.caption, formats.Heading()))
            return result;
    }
    std::vector<double> widths(columnCount, 0);
    for (int column = 0; column < columnCount; ++column) {
        // A caption starts under the lowest heading over its column and reaches the caption row.
        int under = 0;
        for (const ReportTable::Heading& heading : table.headings) {
            if (heading.firstColumn <= column && column <= heading.lastColumn)
                under = std::max(under, heading.level + 1);
        }
        const QString& caption = table.columns.at(column).caption;
        if (const lxw_error result = WriteCaption(sheet, row + under, column, captionRow, column, caption,
                under < levels ? formats.Heading() : formats.Header()))
            return result;
        // The starting width leaves room for the autofilter's button beside the caption.
        widths[column] = TextWidth(caption) + kFilterButton;
    }
    const lxw_row_t firstRow = captionRow + 1;
    lxw_row_t sheetRow = firstRow;
    lxw_row_t lastDetail = captionRow;
    // The totals the page prints, as numbers under their columns, their caption before the first.
    auto writeTotal = [&](const ReportTable::Total& total) -> lxw_error {
        // Null values are skipped. The caption goes just left of the first value, or else into the
        // first column without a value. [null, null, 10] puts it in column 1, and [5, null] puts
        // it in column 1 as well. When no column qualifies the caption is left out.
        int firstSum = -1;
        for (int column = 0; column < columnCount && column < total.values.size(); ++column) {
            if (total.values.at(column).isNull())
                continue;
            if (firstSum < 0)
                firstSum = column;
            const TypedValue typed = Typed(total.values.at(column), table.columns.at(column).mask);
            if (const lxw_error result = WriteCell(sheet, sheetRow, column, typed, formats, true))
                return result;
        }
        int captionColumn = firstSum - 1;
        for (int column = 0; captionColumn < 0 && column < columnCount; ++column) {
            if (column >= total.values.size() || total.values.at(column).isNull())
                captionColumn = column;
        }
        if (!total.caption.isEmpty() && captionColumn >= 0) {
            const QByteArray text = total.caption.toUtf8();
            if (const lxw_error result
                = worksheet_write_string(sheet, sheetRow, captionColumn, text.constData(), formats.Bold()))
                return result;
        }
        ++sheetRow;
        return LXW_NO_ERROR;
    };
    // What the page prints before detail row `line`: the totals of what ended above it, then the
    // captions a group gives its rows.
    auto writeBefore = [&](int line) -> lxw_error {
        // For each line, the totals of what ends above it come first, then the group captions,
        // each taking a sheet row of its own. Totals do not widen columns.
        for (const ReportTable::Total& total : table.totals) {
            if (total.row != line)
                continue;
            if (const lxw_error result = writeTotal(total))
                return result;
        }
        for (const ReportTable::CaptionLine& captions : table.captionLines) {
            if (captions.row != line)
                continue;
            for (int column = 0; column < columnCount && column < captions.texts.size(); ++column) {
                const QString& caption = captions.texts.at(column);
                if (caption.isEmpty())
                    continue;
                if (const lxw_error result
                    = WriteCaption(sheet, sheetRow, column, sheetRow, column, caption, formats.Header()))
                    return result;
                widths[column] = std::max(widths[column], TextWidth(caption));
            }
            ++sheetRow;
        }
        return LXW_NO_ERROR;
    };
    const int rowCount = static_cast<int>(table.rows.size());
    for (int line = 0; line < rowCount; ++line) {
        if (const lxw_error result = writeBefore(line))
            return result;
        const QVariantList& values = table.rows.at(line);
        for (int column = 0; column < columnCount && column < values.size(); ++column) {
            const TypedValue typed = Typed(values.at(column), table.columns.at(column).mask);
            if (const lxw_error result = WriteCell(sheet, sheetRow, column, typed, formats))
                return result;
            widths[column] = std::max(widths[column], TextWidth(typed.text));
        }
        // Remembers the last detail row so the autofilter reaches it, including any totals written
        // between detail rows.
        lastDetail = sheetRow++;
    }
    // Totals and captions whose row equals rowCount come after the last detail row.
    if (const lxw_error result = writeBefore(rowCount))
        return result;
    for (const ReportTable::Total& total : table.totals) {
        // Totals already written (rows 0 to rowCount) are skipped. Any other row, such as −1,
        // lands at the end, below the filtered range.
        if (total.row >= 0 && total.row <= rowCount)
            continue;
        if (const lxw_error result = writeTotal(total))
            return result;
    }
    for (int column = 0; column < columnCount; ++column) {
        const double given = table.columns.at(column).width;
        const double width
            = given > 0 ? given : std::clamp(widths[column] + 1, kNarrowestColumn, kWidestColumn);
        worksheet_set_column(sheet, column, column, width, nullptr);
    }
    // A table without columns gets no frozen panes and no filter.
    if (columnCount == 0)
        return LXW_NO_ERROR;
    // The captions stay in sight while scrolling, and each can filter its column (down to the last
    // row, the totals printed between the rows included).
    worksheet_freeze_panes(sheet, firstRow, 0);
    // With no detail rows, lastDetail is still the caption row, so the filter covers just the
    // captions.
    return worksheet_autofilter(sheet, captionRow, 0, lastDetail, columnCount - 1);
}

// The sheet names of the tables, unique without regard to case as the spreadsheet wants.
QStringList SheetNames(const QList<ReportTable>& tables)
{
    QStringList names;
    for (const ReportTable& table : tables) {
        const QString name = ReportSpreadsheet::SheetName(table.name);
        QString unique = name;
        // Repeated names get " (2)", " (3)" and so on, compared without case, with the base cut so
        // the result stays within 31 characters. "Vendas" twice gives "Vendas" and "Vendas (2)".
        for (int number = 2; names.contains(unique, Qt::CaseInsensitive); ++number) {
            const QString suffix = QStringLiteral(" (%1)").arg(number);
            unique = name.left(kSheetNameMaximum - suffix.size()).trimmed() + suffix;
        }
        names << unique;
    }
    return names;
}

QString WriteError(const QString& path, lxw_error result)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2")
        .arg(path, QString::fromUtf8(lxw_strerror(result)));
}

} // namespace

QString ReportSpreadsheet::ExcelFormat(const QString& mask)
{
    // A report without a mask shows values in the sheet's General format.
    if (mask.isEmpty())
        return QStringLiteral("General");
    QString format = mask;
    // "#,0.00" groups thousands in the report masks; the sheet spells it "#,##0.00".
    static const QRegularExpression grouped(QStringLiteral("#,0"));
    // A mask already written as "#,##0" has no "#,0" in it and stays unchanged.
    format.replace(grouped, QStringLiteral("#,##0"));
    return format;
}

QString ReportSpreadsheet::SheetName(const QString& name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    QString result;
    result.reserve(name.size());
    // Characters the spreadsheet forbids in sheet names become '-', and whitespace or control
    // characters become spaces.
    for (const QChar character : name) {
        if (forbidden.contains(character))
            result += u'-';
        else if (character.isSpace() || character.category() == QChar::Other_Control)
            result += u' ';
        else
            result += character;
    }
    auto tidy = [](QString& text) {
        text = text.simplified();
        // Names may not start or end with an apostrophe, so apostrophes are stripped from both
        // ends and the spaces they uncover are trimmed.
        while (text.startsWith(u'\'') || text.endsWith(u'\'')) {
            text.remove(text.startsWith(u'\'') ? 0 : text.size() - 1, 1);
            text = text.trimmed();
        }
    };
    tidy(result);
    if (result.size() > kSheetNameMaximum) {
        // A cut between words reads better, unless it would leave too little of the name.
        const qsizetype blank = result.lastIndexOf(u' ', kSheetNameMaximum);
        // The search looks backwards from position 31. A blank at 20 cuts the name to 20
        // characters, but a blank at 10 (below 15) gives a hard cut at 31.
        result = blank >= kSheetNameMaximum / 2 ? result.left(blank) : result.left(kSheetNameMaximum);
        // A cut between the two halves of a surrogate pair would leave half a character, so the
        // stray half is dropped.
        if (result.back().isHighSurrogate())
            result.chop(1);
        while (!result.isEmpty() && QStringView(u" -,;").contains(result.back()))
            result.chop(1);
        tidy(result);
    }
    // A name that tidies away to nothing falls back to "Relatório".
    if (result.isEmpty())
        return QStringLiteral("Relatório");
    // The spreadsheet keeps this name for itself.
    if (result.compare(QStringLiteral("History"), Qt::CaseInsensitive) == 0)
        result += QStringLiteral(" (1)");
    return result;
}

bool ReportSpreadsheet::Write(const ReportDocument& document, const QString& path, QString* error)
{
    const QByteArray fileName = path.toUtf8();
    lxw_workbook* workbook = workbook_new(fileName.constData());
    if (!workbook) {
        if (error)
            *error = QStringLiteral("Não foi possível criar o arquivo %1.").arg(path);
        return false;
    }
    // The property fields are declared writable in the C API; it only reads them.
    QByteArray title = document.title.toUtf8();
    QByteArray creator = ReportRenderer::Creator().toUtf8();
    lxw_doc_properties properties {};
    properties.title = title.data();
    properties.author = creator.data();
    properties.company = creator.data();
    workbook_set_properties(workbook, &properties);

    Formats formats(workbook);
    lxw_error result = LXW_NO_ERROR;
    // Without tables, one sheet with the library's default name holds the printed pages.
    if (document.tables.isEmpty()) {
        result = WritePrintedPage(workbook_add_worksheet(workbook, nullptr), document, formats);
    } else {
        const QStringList names = SheetNames(document.tables);
        // Sheets stop at the first failure. A sheet the library refuses to add counts as a
        // parameter error.
        for (int i = 0; i < document.tables.size() && result == LXW_NO_ERROR; ++i) {
            const QByteArray name = names.at(i).toUtf8();
            lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.constData());
            result
                = sheet ? WriteTable(sheet, document.tables.at(i), formats) : LXW_ERROR_PARAMETER_VALIDATION;
        }
    }
    // The workbook is closed even after an error, and the first error is the one reported.
    const lxw_error closed = workbook_close(workbook);
    if (result == LXW_NO_ERROR)
        result = closed;
    // The application name is rewritten only after a clean close. If that rewrite fails, the
    // result counts as a creation error.
    if (result == LXW_NO_ERROR && !NomearAplicativo(path))
        result = LXW_ERROR_CREATING_XLSX_FILE;
    if (result != LXW_NO_ERROR) {
        // The file is removed only when the close succeeded. After a failed close, the file is
        // left as it is.
        if (closed == LXW_NO_ERROR)
            QFile::remove(path); // a sheet half written is no export
        if (error)
            *error = WriteError(path, result);
        return false;
    }
    return true;
}

} // namespace sicom
