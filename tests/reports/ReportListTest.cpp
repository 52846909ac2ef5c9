/*
 * Checks that a report with list columns is exported as a spreadsheet table of its detail rows,
 * not as a copy of the printed page. PaymentList builds a grouped payment report with a hook that
 * hides rows and with a set of list columns. Each test lays a report out with ReportEngine::Layout
 * at a fixed print time, writes it with ReportSpreadsheet::Write into a temporary folder, and
 * reads the file back with ReadXlsx. The checks cover sheet names, rows, cell types and formats,
 * frozen rows, filters, merges and widths. Further tests cover one sheet per list section, an
 * empty list, title lines with heading levels and totals, and the sheet-name rules.
 */
#include "ReportTestSupport.h"
#include "TotaisImpressos.h"
#include "XlsxReader.h"

#include "reports/ReportEngine.h"
#include "reports/ReportSpreadsheet.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sicom;
using namespace sicom::testing;

namespace SICOM_UNITY_ID {

namespace {

// A fixed print time, passed to every Layout call, so the laid-out pages come out the same on each
// run.
const QDateTime kPrintTime(QDate(2017, 7, 5), QTime(14, 30, 0));

// Payments grouped by entity over two pages: printed, the rows are scattered among headers,
// group sums and footers; as a list they are one table.
std::unique_ptr<Report> PaymentList(int rowCount)
{
    // OCULTA is read only by the detail hook and has no list column.
    auto rows = std::make_shared<TableRowSource>(
        QStringList { "ENTIDADE", "DATA", "HORA", "CREDOR", "PARCELAS", "VALOR", "OCULTA" });
    for (int i = 1; i <= rowCount; ++i) {
        // Payments up to rowCount/2 belong to "Entidade 1" and the rest to "Entidade 2". i = 1
        // gives 2 Jan, 08:01:30, one installment and 1000.5, which are the values checked in row
        // 4. Payment 3 is the hidden one.
        rows->AddRow(
            { QStringLiteral("Entidade %1").arg(i <= rowCount / 2 ? 1 : 2), QDate(2017, 1, i % 28 + 1),
                QTime(8, i % 60, 30), QStringLiteral("Credor número %1").arg(i), i % 4, i * 1000.5, i == 3 });
    }
    // Added last, so it falls in entity 2's group. Its null date and time must leave their cells
    // absent, and its negative value checks the minus section of the mask.
    rows->AddRow({ QStringLiteral("Entidade 2"), QVariant(), QVariant(), QStringLiteral("Sem data"), 0, -2.25,
        false });
    auto report = std::make_unique<Report>();
    // '/', ':' and the brackets cannot appear in a sheet name, which is why the sheet is named
    // "Pagamentos-Empenhos- -2017-".
    report->title = QStringLiteral("Pagamentos/Empenhos: [2017]");
    report->rows = rows;
    report->pageHeader.height = 10;
    report->pageHeader.AddLabel(QRectF(0, 0, 190, 8), report->title).Bold();
    report->pageFooter.height = 6;
    report->pageFooter.AddPageNofM(QRectF(140, 0, 50, 5));
    // The rows are already ordered by entity, so each entity forms one group. Its footer sum of
    // VALOR is the total that must reappear right after the group's rows.
    ReportGroup& group = report->AddGroup(QStringLiteral("ENTIDADE"));
    group.header.height = 6;
    group.header.AddField(QRectF(0, 0, 100, 6), QStringLiteral("ENTIDADE")).Bold();
    ReportSum sum;
    sum.field = QStringLiteral("VALOR");
    sum.groupLevel = 0;
    group.footer.height = 6;
    group.footer.AddSum(QRectF(150, 0, 40, 6), sum);
    report->detail.height = 5;
    report->detail.AddField(QRectF(0, 0, 25, 5), QStringLiteral("DATA"));
    report->detail.AddField(QRectF(25, 0, 95, 5), QStringLiteral("CREDOR"));
    report->detail.AddField(QRectF(150, 0, 40, 5), QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"));
    // A row that the hook keeps out of print stays out of the list.
    report->detail.beforePrint
        = [](BandPrint& print) { print.visible = !print.context.Value("OCULTA").toBool(); };

    // The order of the list columns sets the sheet columns A to F.
    report->list.AddColumn(QStringLiteral("Data"), QStringLiteral("DATA"));
    report->list.AddColumn(QStringLiteral("Hora"), QStringLiteral("HORA"));
    report->list.AddColumn(QStringLiteral("Credor"), QStringLiteral("CREDOR"));
    report->list.AddColumn(QStringLiteral("Parcelas"), QStringLiteral("PARCELAS"));
    report->list.AddColumn(
        QStringLiteral("Valor R$"), QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"));
    // With no field, the cell takes the lambda's result. That gives "ENTIDADE 1" in F4, while the
    // printed "Entidade 1" header never reaches the sheet.
    report->list.AddColumn(QStringLiteral("Entidade"), QString()).value
        = [](const ReportContext& context) { return context.Text("ENTIDADE").toUpper(); };
    return report;
}

// Excel's day number of a date (days since 30/12/1899).
double ExcelDay(const QDate& date)
{
    // Counts days from 30/12/1899, so 31/12/1899 gives 1. The result is compared with the number
    // stored in a date cell.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

TEST(ReportList, SpreadsheetIsATableOfTheDetailRows)
{
    auto report = PaymentList(60);
    const ReportDocument document = ReportEngine::Layout(*report, kPrintTime);
    // At least two pages, so the checks below show that page headers and footers are not repeated
    // in the sheet.
    ASSERT_GE(document.pages.size(), 2);
    QTemporaryDir folder;
    const QString path = folder.filePath("pagamentos.xlsx");
    QString error;
    ASSERT_TRUE(ReportSpreadsheet::Write(document, path, &error)) << error.toStdString();

    const QList<XlsxSheet> sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 1);
    const XlsxSheet& sheet = sheets.first();
    EXPECT_EQ(sheet.name, QStringLiteral("Pagamentos-Empenhos- -2017-"));
    // The page header's title line, a blank row, the captions.
    EXPECT_EQ(sheet.Row(1, 2), (QStringList { report->title, "" }));
    EXPECT_EQ(sheet.Row(2, 1), QStringList { "" });
    EXPECT_EQ(
        sheet.Row(3, 7), (QStringList { "Data", "Hora", "Credor", "Parcelas", "Valor R$", "Entidade", "" }));
    EXPECT_EQ(sheet.cells.value("A3").type, QStringLiteral("s"));
    // 60 rows, one hidden, one without a date, and each entity's total after its rows.
    EXPECT_EQ(sheet.rowCount, 3 + 60 + 2);
    EXPECT_EQ(sheet.frozenRows, 3);
    EXPECT_EQ(sheet.frozenColumns, 0);
    // Entity 1 has payments 1, 2 and 4 to 30, in rows 4 to 32, with its total in row 33. Entity 2
    // has payments 31 to 60 plus the undated row, in rows 34 to 64, with its total in row 65. The
    // filter runs from the captions down to the last data row.
    EXPECT_EQ(sheet.autoFilter, QStringLiteral("A3:F64"));

    // Row 4 is payment 1: typed cells with their formats.
    struct Expected
    {
        const char* cell;
        const char* type;
        double number;
        const char* text;
        const char* format;
    };
    // B4 is 08:01:30 as a fraction of a day, and the amount mask comes back in spreadsheet syntax
    // as "#,##0.00;-#,##0.00".
    const Expected expected[] = {
        { "A4", "n", ExcelDay(QDate(2017, 1, 2)), "", "dd/mm/yyyy" },
        { "B4", "n", (8 * 3600 + 1 * 60 + 30) / 86400.0, "", "hh:mm:ss" },
        { "C4", "s", 0, "Credor número 1", "General" },
        { "D4", "n", 1, "", "0" },
        { "E4", "n", 1000.5, "", "#,##0.00;-#,##0.00" },
        { "F4", "s", 0, "ENTIDADE 1", "General" },
        { "C5", "s", 0, "Credor número 2", "General" },
        { "C6", "s", 0, "Credor número 4", "General" }, // payment 3 was hidden
        { "C32", "s", 0, "Credor número 30", "General" },
        { "E64", "n", -2.25, "", "#,##0.00;-#,##0.00" },
        { "C64", "s", 0, "Sem data", "General" },
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.cell);
        ASSERT_TRUE(sheet.cells.contains(e.cell));
        const XlsxCell& cell = sheet.cells.value(e.cell);
        EXPECT_EQ(cell.type, QString::fromUtf8(e.type));
        EXPECT_EQ(cell.format, QString::fromUtf8(e.format));
        // Times are stored as fractions of a day, so numbers are compared within a tolerance and
        // texts exactly.
        if (cell.type == u"n")
            EXPECT_NEAR(cell.Number(), e.number, 1e-9);
        else
            EXPECT_EQ(cell.value, QString::fromUtf8(e.text));
    }
    // A null value leaves no cell at all, not an empty text cell.
    EXPECT_FALSE(sheet.cells.contains("A64")); // no date: an empty cell
    EXPECT_FALSE(sheet.cells.contains("B64"));
    // Each group's sum as the page prints it, right after the group's last row.
    const std::vector<LinhaDeTotal> printed = TotaisImpressos(document);
    ASSERT_EQ(printed.size(), 2u);
    // The two totals found on the laid-out pages must land in rows 33 and 65, the rows traced
    // above.
    EXPECT_EQ(TotaisNaPlanilha(printed, sheet), (std::vector<int> { 33, 65 }));
    // Nothing else of the printed page: group headers, page numbers.
    for (const XlsxCell& cell : sheet.cells) {
        EXPECT_FALSE(cell.value.startsWith(QStringLiteral("Página"))) << cell.value.toStdString();
        EXPECT_NE(cell.value, QStringLiteral("Entidade 1"));
    }
    // Columns fit their captions and values, within reason.
    ASSERT_EQ(sheet.widths.size(), 6);
    for (double width : sheet.widths)
        EXPECT_TRUE(width >= 6 && width <= 61) << width;
    EXPECT_GT(sheet.widths.value(2), sheet.widths.value(3)); // "Credor número 60" against "Parcelas"
    EXPECT_GE(sheet.widths.value(0), 10); // dd/mm/yyyy
}

TEST(ReportList, ListsOfSeveralSectionsGetASheetEachAndAnyOtherSectionKeepsThePrintedPage)
{
    auto first = PaymentList(4);
    auto second = PaymentList(2);
    auto plain = PaymentList(2);
    plain->list.columns.clear();
    // With no list columns the report is not a list, so layout produces no table for it.
    ASSERT_FALSE(plain->IsList());

    EXPECT_EQ(ReportEngine::Layout(*first, kPrintTime).tables.size(), 1);
    EXPECT_TRUE(ReportEngine::Layout(*plain, kPrintTime).tables.isEmpty());
    // One section without list columns is enough for the whole document to produce no tables.
    EXPECT_TRUE(ReportEngine::Layout({ first.get(), plain.get() }, "Misto", kPrintTime).tables.isEmpty());

    QTemporaryDir folder;
    const QString path = folder.filePath("secoes.xlsx");
    const ReportDocument both = ReportEngine::Layout({ first.get(), second.get() }, "Dois", kPrintTime);
    ASSERT_EQ(both.tables.size(), 2);
    ASSERT_TRUE(ReportSpreadsheet::Write(both, path));
    const QList<XlsxSheet> sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 2);
    // Same report title twice: the second sheet's name is made unique.
    EXPECT_EQ(sheets.at(0).name, QStringLiteral("Pagamentos-Empenhos- -2017-"));
    EXPECT_EQ(sheets.at(1).name, QStringLiteral("Pagamentos-Empenhos- -2017- (2)"));
    // 4 rows + the undated one, less the hidden third, and the two entities' totals.
    EXPECT_EQ(sheets.at(0).rowCount, 3 + 4 + 2);
    EXPECT_EQ(sheets.at(1).rowCount, 3 + 3 + 2);
}

// A report with no bands and no rows: the captions are the sheet's only row, so the filter and the
// frozen rows cover just that row.
TEST(ReportList, EmptyListStillHasItsHeaderRow)
{
    Report report;
    report.title = QStringLiteral("Vazio");
    report.rows = std::make_shared<TableRowSource>(QStringList { "NOME" });
    report.list.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    QTemporaryDir folder;
    const QString path = folder.filePath("vazio.xlsx");
    ASSERT_TRUE(ReportSpreadsheet::Write(ReportEngine::Layout(report, kPrintTime), path));
    const QList<XlsxSheet> sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.first().name, QStringLiteral("Vazio"));
    EXPECT_EQ(sheets.first().Row(1, 1), QStringList { "Nome" });
    EXPECT_EQ(sheets.first().rowCount, 1);
    EXPECT_EQ(sheets.first().frozenRows, 1);
    EXPECT_EQ(sheets.first().autoFilter, QStringLiteral("A1"));
}

// A contribution list as the page prints it: the entity and period over two lines (page numbers
// beside them), two levels of headings over the amounts, and the totals of the whole list.
TEST(ReportList, SheetCarriesTitleLinesHeadingLevelsAndTotals)
{
    auto rows = std::make_shared<TableRowSource>(
        QStringList { "ENTIDADE", "NOME", "BASE_PAT", "SALDO_PAT", "BASE_SERV", "SALDO_SERV" });
    // The sums are 1000.10 + 300 = 1300.1, 20.05 + 0 = 20.05, 500 + 100.25 = 600.25 and 7.50 +
    // 2.25 = 9.75, the figures expected in row 10.
    rows->AddRow({ 1, QStringLiteral("PREFEITURA"), 1000.10, 20.05, 500.00, 7.50 });
    rows->AddRow({ 1, QStringLiteral("CÂMARA"), 300.00, 0.00, 100.25, 2.25 });
    Report report;
    report.title = QStringLiteral("Contribuições");
    report.rows = rows;
    report.pageHeader.height = 12;
    report.pageHeader.AddLabel(QRectF(0, 0, 190, 5), QStringLiteral("MUNICÍPIO DE TESTE")).Bold();
    report.pageHeader.AddLabel(QRectF(0, 6, 90, 5), QStringLiteral("MÊS/ANO: MARÇO/2017"));
    report.pageHeader.AddLabel(QRectF(100, 6, 90, 5), QStringLiteral("GRUPO 3"));
    // Sits on the first title line but must not reach the sheet.
    report.pageHeader.AddPageNofM(QRectF(150, 0, 40, 5));
    // One group over every row: its footer's total is the list's total too.
    ReportGroup& all = report.AddGroup(QStringLiteral("ENTIDADE"));
    ReportSum basePat;
    basePat.field = QStringLiteral("BASE_PAT");
    basePat.groupLevel = 0;
    all.footer.height = 5;
    all.footer.AddLabel(QRectF(0, 0, 40, 5), QStringLiteral("Total da entidade:"));
    all.footer.AddSum(QRectF(50, 0, 30, 5), basePat);
    report.detail.height = 5;
    report.detail.AddField(QRectF(0, 0, 40, 5), QStringLiteral("NOME"));
    report.summary.height = 30;
    report.summary.AddLabel(QRectF(0, 0, 40, 5), QStringLiteral("Total:"));
    const char* fields[] = { "BASE_PAT", "SALDO_PAT", "BASE_SERV", "SALDO_SERV" };
    for (int i = 0; i < 4; ++i) {
        ReportSum sum;
        sum.field = QString::fromLatin1(fields[i]);
        report.summary.AddSum(QRectF(50 + 30 * i, 0, 30, 5), sum);
    }
    report.summary.AddLabel(QRectF(0, 20, 60, 5), QStringLiteral("MARIA DA SILVA")); // a signature
    report.list.AddColumn(QStringLiteral("Entidade"), QStringLiteral("NOME"));
    for (const char* field : fields)
        report.list.AddColumn(QString::fromLatin1(field).startsWith("BASE") ? "Base" : "Saldo Devedor",
            QString::fromLatin1(field), QStringLiteral("#,0.00;-#,0.00"));
    // Going by the merges expected below, each entry is a text, a level and the first and last
    // column it spans, counted from 0 at A. Level 0 covers B to E. At level 1, "PATRONAL" covers B
    // to C and "SERVIDORES" D to E.
    report.list.headings = { { QStringLiteral("CONTRIBUIÇÕES"), 0, 1, 4 },
        { QStringLiteral("PATRONAL"), 1, 1, 2 }, { QStringLiteral("SERVIDORES"), 1, 3, 4 } };

    QTemporaryDir folder;
    const QString path = folder.filePath("contribuicoes.xlsx");
    ASSERT_TRUE(ReportSpreadsheet::Write(ReportEngine::Layout(report, kPrintTime), path));
    const QList<XlsxSheet> sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 1);
    const XlsxSheet& sheet = sheets.first();
    EXPECT_EQ(sheet.Row(1, 2), (QStringList { "MUNICÍPIO DE TESTE", "" })); // no page number
    // The two labels on the same band line are joined into one cell, three blanks apart.
    EXPECT_EQ(sheet.Row(2, 2), (QStringList { "MÊS/ANO: MARÇO/2017   GRUPO 3", "" }));
    EXPECT_EQ(sheet.Row(4, 5), (QStringList { "Entidade", "CONTRIBUIÇÕES", "", "", "" }));
    EXPECT_EQ(sheet.Row(5, 5), (QStringList { "", "PATRONAL", "", "SERVIDORES", "" }));
    EXPECT_EQ(sheet.Row(6, 5), (QStringList { "", "Base", "Saldo Devedor", "Base", "Saldo Devedor" }));
    // Rows 1 and 2 are title lines and row 3 is blank, so the headings fill rows 4 to 6.
    // "Entidade" has no heading above it, so its cell is merged down over all three rows.
    EXPECT_EQ(sheet.merged, (QStringList { "B4:E4", "B5:C5", "D5:E5", "A4:A6" }));
    EXPECT_EQ(sheet.frozenRows, 6);
    EXPECT_EQ(sheet.autoFilter, QStringLiteral("A6:E8"));
    // Amounts are read back as the raw stored number, not the masked text.
    EXPECT_EQ(sheet.Row(7, 2), (QStringList { "PREFEITURA", "1000.1" }));
    // The totals as numbers under their columns: the group's, then the list's.
    EXPECT_EQ(sheet.Row(9, 2), (QStringList { "Total da entidade:", "1300.1" }));
    EXPECT_EQ(sheet.Row(10, 5), (QStringList { "Total:", "1300.1", "20.05", "600.25", "9.75" }));
    EXPECT_EQ(sheet.cells.value("C10").type, QStringLiteral("n"));
    EXPECT_EQ(sheet.cells.value("C10").format, QStringLiteral("#,##0.00;-#,##0.00"));
    // The summary's lower label sits below the totals line and is dropped, so the sheet ends at
    // row 10.
    EXPECT_EQ(sheet.rowCount, 10); // no signature
}

// name becomes the test instance's name, through the lambda at the end of the instantiation.
struct SheetNameCase
{
    const char* name;
    const char* title;
    const char* sheet;
};

class ReportSheetName : public ::testing::TestWithParam<SheetNameCase>
{
};

TEST_P(ReportSheetName, FollowsTheSpreadsheetsRules)
{
    const QString sheet = ReportSpreadsheet::SheetName(QString::fromUtf8(GetParam().title));
    EXPECT_EQ(sheet, QString::fromUtf8(GetParam().sheet));
    // 31 characters is the spreadsheet format's limit for a sheet name.
    EXPECT_LE(sheet.size(), 31);
}

INSTANTIATE_TEST_SUITE_P(Titles, ReportSheetName,
    ::testing::Values(SheetNameCase { "Short", "Log de Erros", "Log de Erros" },
        SheetNameCase {
            "LongCutAtABlank", "ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS", "ARQUIVO DE LOG DA GERAÇÃO DOS" },
        SheetNameCase { "CutLeavesNoDanglingDash", "ANEXO 1 - Demonstração da Receita e Despesa",
            "ANEXO 1 - Demonstração da" },
        SheetNameCase {
            "LongWithoutBlanks", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234" },
        SheetNameCase { "ForbiddenCharacters", "A[1]:B*C?D/E\\F", "A-1--B-C-D-E-F" },
        SheetNameCase { "ApostrophesAtTheEnds", "'Anexo 2'", "Anexo 2" },
        SheetNameCase { "LineBreaksAndBlanks", "  Receita\r\nCorrente  ", "Receita Corrente" },
        SheetNameCase { "Empty", "", "Relatório" }, SheetNameCase { "Reserved", "History", "History (1)" }),
    [](const ::testing::TestParamInfo<SheetNameCase>& info) { return std::string(info.param.name); });

} // namespace

} // namespace SICOM_UNITY_ID
