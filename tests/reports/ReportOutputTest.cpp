#include "ReportTestSupport.h"
#include "XlsxReader.h"
#include "common/EsperaJanela.h"
#include "common/ProcessoDeTela.h"

#include "core/base/Dialogs.h"
#include "reports/MolduraRelatorio.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSpreadsheet.h"
#include "reports/ReportTextMeasure.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

using namespace sicom;
using namespace sicom::testing;

namespace SICOM_UNITY_ID {

// The file's names apart from those of the other sources compiled with it in one batch.
namespace report_output_test {

namespace {

const QDateTime kPrintTime(QDate(2017, 7, 5), QTime(14, 30, 0));

// An annex-like list: header, two-level column headings, amounts, totals, page n of m.
std::unique_ptr<Report> AnnexReport(int rowCount)
{
    auto rows = std::make_shared<TableRowSource>(QStringList { "DATA", "NOME", "VALOR" });
    for (int i = 1; i <= rowCount; ++i)
        rows->AddRow(
            { QDate(2017, 1, 1).addDays(i % 28), QStringLiteral("Credor número %1").arg(i), i * 1000.5 });
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("ANEXO IV - Transferências Concedidas");
    report->page.orientation = QPageLayout::Landscape;
    report->rows = rows;
    const double width = report->page.BodyWidth();
    report->pageHeader.height = 12;
    report->pageHeader.AddLabel(QRectF(0, 0, width, 7), report->title).Font(12, true).Align(Qt::AlignCenter);
    report->columnHeader.height = 10;
    report->columnHeader.AddRectangle(QRectF(0, 0, width, 10), QColor(230, 230, 230), 0.2);
    report->columnHeader.AddLabel(QRectF(0, 0, 160, 5), "Identificação").Align(Qt::AlignCenter).Bold();
    report->columnHeader.AddLabel(QRectF(0, 5, 30, 5), "Data").Bold();
    report->columnHeader.AddLabel(QRectF(30, 5, 130, 5), "Entidade Beneficiária").Bold();
    report->columnHeader.AddLabel(QRectF(160, 5, 40, 5), "Valor R$")
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Bold();
    report->detail.height = 5;
    report->detail.AddField(QRectF(0, 0, 30, 5), "DATA");
    report->detail.AddField(QRectF(30, 0, 130, 5), "NOME");
    report->detail.AddField(QRectF(160, 0, 40, 5), "VALOR", "#,0.00;-#,0.00")
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    report->summary.height = 6;
    report->summary.AddLabel(QRectF(0, 0, 160, 6), "Total:").Bold();
    ReportSum total;
    total.field = "VALOR";
    report->summary.AddSum(QRectF(160, 0, 40, 6), total).Bold();
    report->pageFooter.height = 6;
    report->pageFooter.AddPageNofM(QRectF(width - 50, 1, 50, 5)).Align(Qt::AlignRight | Qt::AlignVCenter);
    return report;
}

TEST(ReportOutput, PdfCarriesTheTextsTitleAndCreator)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("anexo.pdf");
    auto report = AnnexReport(60);
    const ReportDocument document = ReportEngine::Layout(*report, kPrintTime);
    ASSERT_TRUE(ReportRenderer::WritePdf(document, path));
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains("ANEXO IV - Transferências Concedidas"));
    EXPECT_TRUE(text.contains("Credor número 60"));
    EXPECT_TRUE(text.contains("05/01/2017"));
    EXPECT_TRUE(text.contains("1.830.915,00")); // 1000.5 * (60 * 61 / 2)
    EXPECT_EQ(text.count('\f'), document.pages.size());
    const QString info = PdfInfo(path);
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+ANEXO IV - Transferências Concedidas")));
    EXPECT_TRUE(info.contains(ReportRenderer::Creator()));
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1").arg(document.pages.size()))));
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+(841\\.[0-9]+|842) x 595")))
        << info.toStdString();
}

TEST(ReportOutput, PrinterGetsThePagesOfItsRange)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("impresso.pdf");
    auto report = AnnexReport(90);
    const ReportDocument document = ReportEngine::Layout(*report, kPrintTime);
    ASSERT_GE(document.pages.size(), 3);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    ASSERT_TRUE(ReportRenderer::Print(document, printer));
    const QString text = PdfText(path);
    EXPECT_EQ(text.count('\f'), 1);
    EXPECT_TRUE(text.contains(QString("Página 2 de %1").arg(document.pages.size())));
    EXPECT_FALSE(text.contains("Credor número 1\n"));
    EXPECT_TRUE(PdfInfo(path).contains(QRegularExpression("Page size:\\s+(841\\.[0-9]+|842) x 595")));
}

TEST(ReportOutput, PdfToAnUnwritablePlaceFails)
{
    auto report = AnnexReport(1);
    EXPECT_FALSE(ReportRenderer::WritePdf(ReportEngine::Layout(*report), "/proc/nao/existe/anexo.pdf"));
}

TEST(ReportOutput, SpreadsheetHoldsAmountsAsNumbers)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("anexo.xlsx");
    auto report = AnnexReport(70); // two pages: the header and column titles appear once
    const ReportDocument document = ReportEngine::Layout(*report, kPrintTime);
    ASSERT_GE(document.pages.size(), 2);
    QString error;
    ASSERT_TRUE(ReportSpreadsheet::Write(document, path, &error)) << error.toStdString();
    const QString sheet = QString::fromUtf8(ZipEntry(path, "xl/worksheets/sheet1.xml"));
    const QString strings = QString::fromUtf8(ZipEntry(path, "xl/sharedStrings.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    // Amounts are numeric cells (no t="s"), the total included.
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"[A-Z]+[0-9]+\" s=\"[0-9]+\"><v>1000.5</v></c>")));
    EXPECT_TRUE(sheet.contains("<v>2486242.5</v>")); // 1000.5 * (70 * 71 / 2)
    EXPECT_TRUE(strings.contains("Credor número 70"));
    EXPECT_EQ(strings.count("Entidade Beneficiária"), 1);
    EXPECT_FALSE(strings.contains("Página"));
    const QString styles = QString::fromUtf8(ZipEntry(path, "xl/styles.xml"));
    EXPECT_TRUE(styles.contains("#,##0.00;-#,##0.00"));
    const QString core = QString::fromUtf8(ZipEntry(path, "docProps/core.xml"));
    EXPECT_TRUE(core.contains("ANEXO IV - Transferências Concedidas"));
    EXPECT_TRUE(core.contains(ReportRenderer::Creator()));
}

// Sums of amounts in binary carry noise in their last digits; a cell holds the figure the page
// prints, to the cent, whether the sheet copies the printed page or is a list's table.
TEST(ReportOutput, SpreadsheetHoldsAmountsToTheCentAsPrinted)
{
    struct Case
    {
        double value; // as a sum leaves it
        const char* printed;
        const char* stored;
    };
    const Case cases[] = {
        { 3190955.59 + 1e-9, "3.190.955,59", "3190955.59" }, // 3190955.590000001 as a sum left it
        { -1234.56 - 1e-12, "-1.234,56", "-1234.56" },
        { 2.675, "2,68", "2.68" }, // 2.67499999... in binary: the page rounds the decimal amount
        { -0.001, "0,00", "0" }, // no "-0"
    };
    auto rows = std::make_shared<TableRowSource>(QStringList { "NOME", "VALOR" });
    for (const Case& c : cases)
        rows->AddRow({ QString::fromUtf8(c.printed), c.value });
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Valores");
    report->rows = rows;
    report->detail.height = 5;
    report->detail.AddField(QRectF(0, 0, 60, 5), "NOME");
    report->detail.AddField(QRectF(100, 0, 40, 5), "VALOR", kMascaraDinheiro);
    const ReportDocument printed = ReportEngine::Layout(*report, kPrintTime);
    report->list.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    report->list.AddColumn(QStringLiteral("Valor"), QStringLiteral("VALOR"), kMascaraDinheiro);
    report->list.AddColumn(QStringLiteral("Sem máscara"), QStringLiteral("VALOR"));
    const ReportDocument list = ReportEngine::Layout(*report, kPrintTime);
    ASSERT_EQ(list.tables.size(), 1);

    QTemporaryDir folder;
    const QString printedPath = folder.filePath("impresso.xlsx");
    const QString listPath = folder.filePath("lista.xlsx");
    ASSERT_TRUE(ReportSpreadsheet::Write(printed, printedPath));
    ASSERT_TRUE(ReportSpreadsheet::Write(list, listPath));
    const QList<XlsxSheet> printedSheets = ReadXlsx(printedPath);
    const QList<XlsxSheet> listSheets = ReadXlsx(listPath);
    ASSERT_EQ(printedSheets.size(), 1);
    ASSERT_EQ(listSheets.size(), 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.printed);
        // The page prints the figure the cells must hold.
        EXPECT_NE(FindText(printed.pages.first(), QString::fromUtf8(c.printed)), nullptr);
        // The printed page's copy: the name in A, the amount in B, one row per line.
        const XlsxSheet& copy = printedSheets.first();
        EXPECT_EQ(copy.cells.value(QStringLiteral("A%1").arg(i + 1)).value, QString::fromUtf8(c.printed));
        const XlsxCell amount = copy.cells.value(QStringLiteral("B%1").arg(i + 1));
        EXPECT_EQ(amount.type, QStringLiteral("n"));
        EXPECT_EQ(amount.value, QString::fromLatin1(c.stored));
        // The table: with the amount mask and without any (fractions go as amounts).
        for (const char* column : { "B", "C" }) {
            const XlsxCell cell
                = listSheets.first().cells.value(QStringLiteral("%1%2").arg(column).arg(i + 2));
            EXPECT_EQ(cell.type, QStringLiteral("n")) << column;
            EXPECT_EQ(cell.value, QString::fromLatin1(c.stored)) << column;
        }
    }
}

TEST(ReportOutput, PrintedFigureOfAMask)
{
    struct Case
    {
        double value;
        const char* mask;
        double expected;
    };
    const Case cases[] = {
        { std::nextafter(3190955.59, 1e300), "#,0.00;-#,0.00", 3190955.59 },
        { 1.005, "#,0.00", 1.01 }, // stored as 1.00499..., printed "1,01"
        { -7.125, "#,0.00;(#,0.00)", -7.13 }, { 12.3456, "0.0", 12.3 }, { 12.5, "0", 13 },
        { 0.123456789012, "", 0.123456789 }, // no mask: ten decimals at most
        { 1e300, "#,0.00", 1e300 }, // nothing to round so far from the decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(ValorImpresso(c.value, QString::fromLatin1(c.mask)), c.expected) << c.value;
    }
}

TEST(ReportOutput, SpreadsheetToAnUnwritablePlaceFails)
{
    auto report = AnnexReport(1);
    QString error;
    EXPECT_FALSE(ReportSpreadsheet::Write(ReportEngine::Layout(*report), "/proc/nao/existe/a.xlsx", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportOutput, ExcelFormats)
{
    EXPECT_EQ(ReportSpreadsheet::ExcelFormat("#,0.00;-#,0.00"), QStringLiteral("#,##0.00;-#,##0.00"));
    EXPECT_EQ(ReportSpreadsheet::ExcelFormat("#000000"), QStringLiteral("#000000"));
    EXPECT_EQ(ReportSpreadsheet::ExcelFormat(""), QStringLiteral("General"));
}

TEST(ReportOutput, RenderedPageHasInkWhereTheTextsAre)
{
    auto report = AnnexReport(3);
    const ReportDocument document = ReportEngine::Layout(*report, kPrintTime);
    const QImage image = ReportRenderer::RenderPage(document.pages.first(), 96);
    EXPECT_EQ(image.width(), qRound(297 / 25.4 * 96));
    EXPECT_EQ(image.height(), qRound(210 / 25.4 * 96));
    const ReportPrimitive* title = FindText(document.pages.first(), report->title);
    ASSERT_NE(title, nullptr);
    const QRect box(title->rect.left() / 25.4 * 96, title->rect.top() / 25.4 * 96,
        title->rect.width() / 25.4 * 96, title->rect.height() / 25.4 * 96);
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    EXPECT_GT(dark, 50);
}

// A text painted on any device takes the width the layout measured: the preview at its
// zooms, the printer and the PDF all show the line breaks the layout chose.
class ReportTextWidth : public ::testing::TestWithParam<double>
{
};

TEST_P(ReportTextWidth, PaintedTextEndsWhereTheLayoutMeasured)
{
    const double dotsPerInch = GetParam();
    ReportPrimitive text;
    text.text
        = QStringLiteral("Conta Corrente \"000000012345\" da Empresa \"1\" sem Código do Banco informado");
    const double width = ReportTextMeasure::Width(text.font, text.text);
    text.rect = QRectF(10, 10, width, 5);
    ReportPage page;
    page.size = QSizeF(width + 20, 25);
    page.primitives << text;
    const double pixel = 25.4 / dotsPerInch;
    const double right = RightmostInk(ReportRenderer::RenderPage(page, dotsPerInch), dotsPerInch);
    EXPECT_LE(right, text.rect.right() + pixel);
    EXPECT_GE(right, text.rect.right() - 0.5 - pixel);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ReportTextWidth,
    ::testing::Values(50.0, 76.8, 96.0, 150.0, 300.0, 600.0),
    [](const ::testing::TestParamInfo<double>& info) {
        return QString::number(info.param).replace(u'.', u'_').toStdString() + "dpi";
    });

TEST(ReportPreviewWindow, NavigatesZoomsAndExportsThroughTheDialogs)
{
    ScopedScriptedDialogs scripted;
    QTemporaryDir folder;
    auto report = AnnexReport(90);
    ReportPreview preview(ReportEngine::Layout(*report, kPrintTime));
    EXPECT_EQ(preview.objectName(), QStringLiteral("ReportPreview"));
    EXPECT_EQ(preview.windowTitle(), report->title);
    ASSERT_GE(preview.PageCount(), 3);
    preview.resize(1000, 800);
    preview.show();
    preview.GoToPage(3);
    EXPECT_EQ(preview.CurrentPage(), 3);
    preview.SetZoom(80);
    EXPECT_EQ(preview.Zoom(), 80);
    EXPECT_EQ(preview.CurrentPage(), 3);
    auto* label = preview.findChild<QLabel*>("LabPagina");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().contains(QString("Página 3 de %1").arg(preview.PageCount())));

    const QString pdf = folder.filePath("anexo.pdf");
    const QString xlsx = folder.filePath("anexo.xlsx");
    scripted->pickerAnswers << pdf << xlsx;
    preview.findChild<QAction*>("ActPdf")->trigger();
    preview.findChild<QAction*>("ActPlanilha")->trigger();
    EXPECT_TRUE(PdfText(pdf).contains("Credor número 90"));
    EXPECT_FALSE(ZipEntry(xlsx, "xl/worksheets/sheet1.xml").isEmpty());
    ASSERT_EQ(scripted->records.size(), 3);
    EXPECT_EQ(scripted->records.at(0).kind, QStringLiteral("savefile"));
    EXPECT_EQ(scripted->records.at(2).kind, QStringLiteral("url")); // the spreadsheet opens
}

// On a screen that scales by 1.5 a page is drawn at the screen's own pixels: the same as the
// page drawn at 1.5 times the resolution, not the logical page's image blown up.
TEST(ReportPreviewWindow, PaginaDesenhadaNosPixelsDaTelaComEscala)
{
    if (!NaTelaPropria()) {
        RodarNaTela({ 1366, 768, 1.5 });
        return;
    }
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    auto report = AnnexReport(3);
    const ReportDocument document = ReportEngine::Layout(*report, kPrintTime);
    const ReportPage& page = document.pages.first();

    // The renderer: the device's pixels, with the ratio that makes them the logical page.
    const QImage fisica = ReportRenderer::RenderPage(page, 144);
    const QImage pagina = ReportRenderer::RenderPage(page, 96, 1.5);
    EXPECT_EQ(pagina.size(), fisica.size());
    EXPECT_EQ(pagina.devicePixelRatio(), 1.5);
    EXPECT_NEAR(pagina.deviceIndependentSize().width(), 297 / 25.4 * 96, 1);
    QImage semEscala = pagina;
    semEscala.setDevicePixelRatio(1);
    EXPECT_TRUE(semEscala == fisica);

    // The preview's page view, as the screen shows it.
    ReportPreview preview(document);
    preview.resize(1300, 700);
    preview.show();
    preview.SetZoom(100);
    QCoreApplication::processEvents();
    auto* view = preview.findChild<ReportPageView*>(QStringLiteral("ReportPageView"));
    ASSERT_NE(view, nullptr);
    const QImage tela = view->grab().toImage();
    ASSERT_EQ(tela.devicePixelRatio(), 1.5);
    if (qEnvironmentVariableIsSet("SICOM_SCREENSHOT_DIR"))
        tela.save(QDir(qEnvironmentVariable("SICOM_SCREENSHOT_DIR"))
                      .filePath(QStringLiteral("PreviewEscala150.png")));
    const int larguraLogica = qRound(297 / 25.4 * 96);
    const QPoint canto(qRound(qMax(12, (view->width() - larguraLogica) / 2) * 1.5), qRound(12 * 1.5));
    // Of the page's inked pixels, those the screen shows the same (the best of the half-pixel
    // placements of the page's box).
    double melhor = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int tinta = 0;
            int iguais = 0;
            for (int y = 0; y < fisica.height(); y += 1) {
                for (int x = 0; x < fisica.width(); ++x) {
                    const QRgb esperado = fisica.pixel(x, y);
                    if (qGray(esperado) > 250)
                        continue;
                    const QPoint ponto = canto + QPoint(x + dx, y + dy);
                    if (!tela.rect().contains(ponto))
                        continue;
                    ++tinta;
                    iguais += qAbs(qGray(tela.pixel(ponto)) - qGray(esperado)) <= 8;
                }
            }
            if (tinta > 0)
                melhor = std::max(melhor, double(iguais) / tinta);
        }
    }
    EXPECT_GT(melhor, 0.97);
}

// What the preview looked like once it was up: seen from inside its own modal loop, then closed.
struct PreviewAberta
{
    bool aberta = false;
    QRect geometria, tela;
    bool maximizada = false, naLargura = false;
    int zoom = 0, larguraDasPaginas = 0, larguraVisivel = 0, rolagemHorizontal = -1;
};

void AoAbrirAPreview(PreviewAberta& vista)
{
    QuandoModalAbrir<ReportPreview>([&vista](ReportPreview& janela) {
        ReportPreview* preview = &janela;
        QApplication::processEvents(); // the scroll area lays itself out once the window is up
        vista.aberta = true;
        vista.geometria = preview->geometry();
        vista.tela = preview->screen()->availableGeometry();
        vista.maximizada = preview->windowState().testFlag(Qt::WindowMaximized);
        vista.naLargura = preview->FitsPageWidth();
        vista.zoom = preview->Zoom();
        auto* rolagem = preview->findChild<QScrollArea*>(QStringLiteral("ScrollPaginas"));
        vista.larguraDasPaginas = rolagem->widget()->width();
        vista.larguraVisivel = rolagem->viewport()->width();
        vista.rolagemHorizontal = rolagem->horizontalScrollBar()->maximum();
        if (const QString destino = qEnvironmentVariable("SICOM_CAPTURAS"); !destino.isEmpty())
            preview->grab().save(destino + QStringLiteral("/ReportPreview.png"));
        preview->accept();
    });
}

// An annex report opens over the program's whole screen, maximised, the landscape page fitted to
// the width: every column shows and nothing scrolls sideways (it used to open at 900 x 700, 100 %,
// cutting the page on the right).
TEST(ReportPreviewWindow, AnexoAbreMaximizadoNaLarguraDaPagina)
{
    QMainWindow programa;
    programa.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    programa.show();
    auto report = AnnexReport(90);
    PreviewAberta vista;
    AoAbrirAPreview(vista);
    RBPrint(*report, &programa);
    ASSERT_TRUE(vista.aberta);
    EXPECT_TRUE(vista.maximizada);
    // The whole screen (less the frame the platform draws around a window).
    EXPECT_GE(vista.geometria.width(), vista.tela.width() - 10);
    EXPECT_GE(vista.geometria.height(), vista.tela.height() - 40);
    EXPECT_TRUE(vista.naLargura);
    EXPECT_EQ(vista.rolagemHorizontal, 0);
    EXPECT_LE(vista.larguraDasPaginas, vista.larguraVisivel);
    // Fitted, not merely small: one step more would no longer fit.
    const double paginaA100 = 297.0 * 96.0 / 25.4;
    EXPECT_GT(paginaA100 * (vista.zoom + 1) / 100.0 + 2 * 12, vista.larguraVisivel - 3);
}

TEST(ReportPreviewWindow, LarguraDaPaginaSegueAJanelaAteOUsuarioEscolherUmZoom)
{
    auto report = AnnexReport(5);
    ReportPreview preview(ReportEngine::Layout(*report, kPrintTime));
    preview.FitPageWidth();
    preview.resize(700, 500);
    preview.show();
    const int estreita = preview.Zoom();
    preview.resize(1400, 500);
    const int larga = preview.Zoom();
    EXPECT_GT(larga, estreita * 19 / 10); // twice the room, about twice the zoom
    auto* rolagem = preview.findChild<QScrollArea*>(QStringLiteral("ScrollPaginas"));
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0);
    preview.SetZoom(80);
    EXPECT_FALSE(preview.FitsPageWidth());
    preview.resize(700, 500);
    EXPECT_EQ(preview.Zoom(), 80);
    preview.findChild<QAction*>(QStringLiteral("ActLarguraPagina"))->trigger();
    EXPECT_TRUE(preview.FitsPageWidth());
    EXPECT_EQ(preview.Zoom(), estreita);
}

TEST(ReportPreviewWindow, CancelledPickerWritesNothingAndFailureIsReported)
{
    ScopedScriptedDialogs scripted;
    auto report = AnnexReport(2);
    ReportPreview preview(ReportEngine::Layout(*report, kPrintTime));
    preview.findChild<QAction*>("ActPdf")->trigger(); // picker answers empty: cancelled
    EXPECT_EQ(scripted->records.size(), 1);
    EXPECT_FALSE(preview.ExportPdf("/proc/nao/existe/x.pdf"));
    EXPECT_EQ(scripted->records.last().caption, QStringLiteral("Erro"));
}

// The spreadsheet is written, but the system cannot open it: the user is told, with its path.
TEST(ReportPreviewWindow, PlanilhaQueNaoAbreEAvisada)
{
    ScopedScriptedDialogs scripted;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("anexo.xlsx"));
    scripted->pickerAnswers = { path };
    scripted->openUrlResult = false;
    auto report = AnnexReport(2);
    ReportPreview preview(ReportEngine::Layout(*report, kPrintTime));
    preview.findChild<QAction*>("ActPlanilha")->trigger();
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(scripted->records.size(), 3); // the picker, the opening, the failure
    EXPECT_EQ(scripted->records[1].kind, QStringLiteral("url"));
    const ScriptedDialogs::Record& aviso = scripted->records[2];
    EXPECT_EQ(aviso.kind, QStringLiteral("message"));
    EXPECT_EQ(aviso.icon, MessageIcon::Warning); // the file is there: only the opening failed
    EXPECT_TRUE(aviso.text.startsWith(QStringLiteral("Não foi possível abrir o arquivo:")))
        << aviso.text.toStdString();
    EXPECT_TRUE(aviso.text.contains(QDir::toNativeSeparators(path))) << aviso.text.toStdString();
}

} // namespace

} // namespace report_output_test

} // namespace SICOM_UNITY_ID
