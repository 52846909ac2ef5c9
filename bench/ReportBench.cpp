// Times the report layer on a list of 5,000 rows with groups, sums and row shading: layout,
// PDF and spreadsheet. Usage: bench_ReportBench [rows] [output folder]
#include "reports/ReportEngine.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSpreadsheet.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace sicom;

namespace {

// Builds a grouped, summed and shaded report over rowCount generated rows; the caller owns the
// returned Report, which holds its row source through a shared pointer.
std::unique_ptr<Report> BenchReport(int rowCount)
{
    auto rows = std::make_shared<TableRowSource>(
        QStringList { "ENTIDADE", "DATA", "CREDOR", "HISTORICO", "VALOR" });
    for (int i = 0; i < rowCount; ++i) {
        // Row i belongs to entity i/1000+1, so 5,000 rows give Entidade 1 to 5 in unbroken runs (i
        // = 2500 is Entidade 3). Dates cycle over 365 days from 1 January 2017, and VALOR is (i %
        // 97) * 123.45, so i = 98 gives 123.45.
        rows->AddRow({ QStringLiteral("Entidade %1").arg(i / 1000 + 1), QDate(2017, 1, 1).addDays(i % 365),
            QStringLiteral("Credor %1").arg(i % 250),
            QStringLiteral("Pagamento referente ao empenho %1").arg(i), (i % 97) * 123.45 });
    }
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Benchmark");
    report->page.orientation = QPageLayout::Landscape;
    report->rows = rows;
    const double width = report->page.BodyWidth();
    report->pageHeader.height = 10;
    report->pageHeader.AddLabel(QRectF(0, 0, width, 8), QStringLiteral("PAGAMENTOS DO EXERCÍCIO"))
        .Font(12, true);
    report->columnHeader.height = 6;
    // The columns sit side by side at 0, 25, 85 and 235 (0+25, 25+60, 85+150), and Valor ends at
    // 275; the detail fields below use the same x positions and widths.
    report->columnHeader.AddLabel(QRectF(0, 0, 25, 6), QStringLiteral("Data")).Bold();
    report->columnHeader.AddLabel(QRectF(25, 0, 60, 6), QStringLiteral("Credor")).Bold();
    report->columnHeader.AddLabel(QRectF(85, 0, 150, 6), QStringLiteral("Histórico")).Bold();
    report->columnHeader.AddLabel(QRectF(235, 0, 40, 6), QStringLiteral("Valor R$"))
        .Bold()
        .Align(Qt::AlignRight);
    ReportGroup& group = report->AddGroup(QStringLiteral("ENTIDADE"));
    group.header.height = 6;
    group.header.AddField(QRectF(0, 0, 200, 6), QStringLiteral("ENTIDADE")).Bold();
    ReportSum sum;
    sum.field = QStringLiteral("VALOR");
    sum.groupLevel = 0;
    group.footer.height = 6;
    group.footer.AddSum(QRectF(235, 0, 40, 6), sum).Bold();
    report->detail.height = 4.5;
    // A full-width rectangle under the detail fields, named so that beforePrint can find it and
    // change its fill for each row.
    report->detail.AddRectangle(QRectF(0, 0, width, 4.5), Qt::white, 0).Named(QStringLiteral("ppQuadro"));
    report->detail.AddField(QRectF(0, 0, 25, 4.5), QStringLiteral("DATA"));
    report->detail.AddField(QRectF(25, 0, 60, 4.5), QStringLiteral("CREDOR"));
    report->detail.AddField(QRectF(85, 0, 150, 4.5), QStringLiteral("HISTORICO"));
    report->detail
        .AddField(QRectF(235, 0, 40, 4.5), QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"))
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // Odd rows (row % 2 is 1) get the green fill and even rows stay white, which gives the
    // alternate shading.
    report->detail.beforePrint = [](BandPrint& print) {
        print.SetFill(
            QStringLiteral("ppQuadro"), print.context.row % 2 ? QColor(192, 220, 192) : QColor(Qt::white));
    };
    report->summary.height = 6;
    // The same ReportSum, already placed at level 0 in the group footer, is set to level -1 and
    // placed in the summary band.
    sum.groupLevel = -1;
    report->summary.AddSum(QRectF(235, 0, 40, 6), sum).Bold();
    report->pageFooter.height = 6;
    report->pageFooter.AddPageNofM(QRectF(width - 50, 1, 50, 5)).Align(Qt::AlignRight);
    return report;
}

} // namespace

int main(int argc, char** argv)
{
    // Sets offscreen only when the variable is unset, so the benchmark runs without a display but
    // keeps a caller's own choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A first argument that is not a number yields 0 rows.
    const int rowCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    // The temporary folder is used only when no second argument names one, and it is removed when
    // main returns.
    QTemporaryDir temporary;
    const QDir folder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());

    auto report = BenchReport(rowCount);
    QElapsedTimer timer;
    timer.start();
    // restart returns the time since the previous start, so each measure covers one stage only:
    // layout, then PDF, then spreadsheet.
    const ReportDocument document = ReportEngine::Layout(*report);
    const qint64 layout = timer.restart();
    const bool pdf = ReportRenderer::WritePdf(document, folder.filePath(QStringLiteral("bench.pdf")));
    const qint64 pdfTime = timer.restart();
    const bool xlsx = ReportSpreadsheet::Write(document, folder.filePath(QStringLiteral("bench.xlsx")));
    const qint64 xlsxTime = timer.restart();
    std::printf("%d rows, %lld pages: layout %lld ms, PDF %lld ms%s, xlsx %lld ms%s\n", rowCount,
        static_cast<long long>(document.pages.size()), static_cast<long long>(layout),
        static_cast<long long>(pdfTime), pdf ? "" : " (FAILED)", static_cast<long long>(xlsxTime),
        xlsx ? "" : " (FAILED)");
    // Exit status is 1 when either file failed to write.
    return pdf && xlsx ? 0 : 1;
}
