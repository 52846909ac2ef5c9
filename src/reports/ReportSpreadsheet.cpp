#include "reports/ReportSpreadsheet.h"

#include "reports/ReportFormat.h"
#include "reports/ReportRenderer.h"

#include <QHash>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace sicom {

namespace {

constexpr double kColumnSnap = 1.0; // mm: left edges closer than this share a column
constexpr double kRowSnap = 1.0; // mm: vertical centres closer than this share a row

struct Cell
{
    double top;
    double left;
    const ReportPrimitive* primitive;
};

bool Exported(const ReportPrimitive& primitive, int pageIndex)
{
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
        if (edges.empty() || left - edges.back() > kColumnSnap)
            edges.push_back(left);
    }
    return edges;
}

int ColumnOf(const std::vector<double>& edges, double left)
{
    auto it = std::upper_bound(edges.begin(), edges.end(), left + kColumnSnap / 2);
    return std::max(0, static_cast<int>(it - edges.begin()) - 1);
}

} // namespace

QString ReportSpreadsheet::ExcelFormat(const QString& mask)
{
    if (mask.isEmpty())
        return QStringLiteral("General");
    QString format = mask;
    // "#,0.00" groups thousands in the report masks; the sheet spells it "#,##0.00".
    static const QRegularExpression grouped(QStringLiteral("#,0"));
    format.replace(grouped, QStringLiteral("#,##0"));
    return format;
}

bool ReportSpreadsheet::Write(const ReportDocument& document, const QString& path, QString* error)
{
    std::vector<Cell> cells;
    double offset = 0; // pages follow one another downwards
    for (int pageIndex = 0; pageIndex < document.pages.size(); ++pageIndex) {
        const ReportPage& page = document.pages.at(pageIndex);
        for (const ReportPrimitive& primitive : page.primitives) {
            if (Exported(primitive, pageIndex))
                cells.push_back({ offset + primitive.rect.center().y(), primitive.rect.left(), &primitive });
        }
        offset += page.size.height();
    }
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.top < b.top; });
    const std::vector<double> edges = ColumnEdges(cells);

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
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);

    QHash<QString, lxw_format*> numberFormats;
    auto formatFor = [&](const ReportPrimitive& primitive) -> lxw_format* {
        const QString key = ExcelFormat(primitive.numberMask) + (primitive.font.bold ? u'B' : u'N');
        lxw_format*& format = numberFormats[key];
        if (!format) {
            format = workbook_add_format(workbook);
            const QByteArray numberFormat = ExcelFormat(primitive.numberMask).toUtf8();
            format_set_num_format(format, numberFormat.constData());
            if (primitive.font.bold)
                format_set_bold(format);
        }
        return format;
    };
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);

    int row = -1;
    double rowTop = -1000;
    std::map<std::pair<int, int>, bool> used;
    for (const Cell& cell : cells) {
        if (cell.top - rowTop > kRowSnap) {
            ++row;
            rowTop = cell.top;
        }
        int column = ColumnOf(edges, cell.left);
        while (used[{ row, column }])
            ++column;
        used[{ row, column }] = true;
        const ReportPrimitive& primitive = *cell.primitive;
        if (primitive.number.isValid() && std::isfinite(primitive.number.toDouble())) {
            worksheet_write_number(sheet, row, column, primitive.number.toDouble(), formatFor(primitive));
        } else {
            const QByteArray text = primitive.text.toUtf8();
            worksheet_write_string(
                sheet, row, column, text.constData(), primitive.font.bold ? bold : nullptr);
        }
    }
    for (size_t i = 0; i < edges.size(); ++i) {
        const double width = i + 1 < edges.size() ? edges[i + 1] - edges[i] : 30.0;
        // Column widths are in characters; about 2 mm each at the report's usual sizes.
        worksheet_set_column(
            sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), std::max(4.0, width / 2.0), nullptr);
    }
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                         .arg(path, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}

} // namespace sicom
