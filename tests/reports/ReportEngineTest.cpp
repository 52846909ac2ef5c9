/*
 * Lays out report definitions built in code through ReportEngine::Layout and checks the pages and
 * primitives it returns: texts, rectangles, fills, lines and page sizes. Builder helpers
 * (ListReport, GroupedReport, DuasEntidades) set up bands, fields, groups and sums over in-memory
 * row sources, and each test then asserts one layout rule. The rules covered are page headers and
 * footers on every page, group sums and running totals, memo wrapping across pages, row hooks,
 * side-by-side and per-row sub-reports, multi-section documents, keep-together and orphan rules,
 * and where closing bands land. Text wrapping, the signature helpers and DataSetRowSource are also
 * tested. Every layout receives the same fixed print time, so page output does not depend on the
 * clock.
 */
#include "ReportTestSupport.h"

#include "core/data/ClientDataSet.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportSignatures.h"
#include "reports/ReportTextMeasure.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace sicom;
using namespace sicom::testing;

namespace SICOM_UNITY_ID {

// The file's names apart from those of the other sources compiled with it in one batch.
namespace report_engine_test {

namespace {

// Fixed print moment passed to every Layout call, so anything the engine derives from the print
// time is the same on every run.
const QDateTime kPrintTime(QDate(2017, 7, 5), QTime(14, 30, 0));

std::shared_ptr<TableRowSource> NumberedRows(int count)
{
    // Column order ENTIDADE, CONTA, VALOR matters because each AddRow value list is positional.
    auto rows = std::make_shared<TableRowSource>(QStringList { "ENTIDADE", "CONTA", "VALOR" });
    // For i = 1..9 the entity is "E0" and for 10..19 it is "E1", by integer division. Row 7 gives
    // CONTA "Conta 007" and VALOR 10.5.
    for (int i = 1; i <= count; ++i)
        rows->AddRow({ QStringLiteral("E%1").arg(i / 10),
            QStringLiteral("Conta %1").arg(i, 3, 10, QChar('0')), i * 1.5 });
    return rows;
}

// A plain list: header, column header, detail, footer with page n of m.
std::unique_ptr<Report> ListReport(std::shared_ptr<const ReportRowSource> rows)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Lista");
    report->rows = std::move(rows);
    report->pageHeader.height = 10;
    report->pageHeader.AddLabel(QRectF(0, 0, 190, 8), QStringLiteral("MUNICÍPIO DE TESTE")).Bold();
    report->columnHeader.height = 6;
    report->columnHeader.AddLabel(QRectF(0, 0, 100, 6), QStringLiteral("Conta"));
    report->columnHeader.AddLabel(QRectF(100, 0, 40, 6), QStringLiteral("Valor R$")).Align(Qt::AlignRight);
    report->detail.height = 5;
    report->detail.AddField(QRectF(0, 0, 100, 5), QStringLiteral("CONTA"));
    // Only positive values occur in these rows, so the first section of this format is the one
    // used. HeadersFootersAndPageNofMOnEveryPage compares against FormatarNumero with "#,0.00"
    // alone.
    report->detail.AddField(QRectF(100, 0, 40, 5), QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"))
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    report->pageFooter.height = 8;
    // Prints the page number and page count; the tests expect the text "Página n de m".
    report->pageFooter.AddPageNofM(QRectF(150, 2, 40, 5)).Align(Qt::AlignRight);
    return report;
}

// Lowest y a body band may reach: paper height minus bottom margin minus page footer. For A4 with
// a 10 mm bottom margin and ListReport's 8 mm footer, that is 297 - 10 - 8 = 279.
double BodyBottom(const Report& report)
{
    return report.page.PaperSize().height() - report.page.margins.bottom() - report.pageFooter.height;
}

TEST(ReportEngine, HeadersFootersAndPageNofMOnEveryPage)
{
    // 120 detail rows of 5 mm cannot fit on one A4 body, so at least three pages are required.
    auto report = ListReport(NumberedRows(120));
    const ReportDocument document = ReportEngine::Layout(*report, kPrintTime);
    ASSERT_GE(document.pages.size(), 3);
    const int count = document.pages.size();
    // Gathers detail texts across all pages in print order. This lets the final comparison catch
    // rows lost or repeated at page breaks.
    QStringList details;
    for (int i = 0; i < count; ++i) {
        const ReportPage& page = document.pages.at(i);
        EXPECT_NEAR(page.size.width(), 210.0, 0.1);
        EXPECT_NEAR(page.size.height(), 297.0, 0.1);
        const QStringList texts = Texts(page);
        EXPECT_EQ(texts.count(QStringLiteral("MUNICÍPIO DE TESTE")), 1) << i;
        EXPECT_EQ(texts.count(QStringLiteral("Conta")), 1) << i;
        EXPECT_TRUE(texts.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(count)))
            << texts.join('/').toStdString();
        // Every detail primitive must start at or below the bottom of this page's column header,
        // within a 0.01 mm tolerance.
        const ReportPrimitive* columnHeader = FindText(page, QStringLiteral("Conta"));
        for (const ReportPrimitive& primitive : page.primitives) {
            if (primitive.band != BandKind::Detail)
                continue;
            details << primitive.text;
            EXPECT_GE(primitive.rect.top(), columnHeader->rect.bottom() - 0.01);
            EXPECT_LE(primitive.rect.bottom(), BodyBottom(*report) + 0.01);
        }
    }
    QStringList expected;
    for (int i = 1; i <= 120; ++i)
        expected << QStringLiteral("Conta %1").arg(i, 3, 10, QChar('0')) << FormatarNumero(i * 1.5, "#,0.00");
    // Each row's CONTA and formatted VALOR must appear exactly once, in row order, across all
    // pages.
    EXPECT_EQ(details, expected);
}

std::unique_ptr<Report> GroupedReport(std::shared_ptr<const ReportRowSource> rows)
{
    auto report = std::make_unique<Report>();
    report->rows = std::move(rows);
    // AddGroup returns a reference to the stored group, so bands configured through it belong to
    // the report.
    ReportGroup& entity = report->AddGroup(QStringLiteral("ENTIDADE"));
    entity.header.height = 6;
    entity.header.AddField(QRectF(0, 0, 60, 6), QStringLiteral("ENTIDADE"))
        .Prefix(QStringLiteral("Entidade: "));
    // With groupLevel 0 the sum restarts for each ENTIDADE group. Placed in the group header, it
    // must already show the whole group's total before that group's rows print.
    ReportSum groupTotal;
    groupTotal.field = QStringLiteral("VALOR");
    groupTotal.groupLevel = 0;
    entity.header.AddSum(QRectF(140, 0, 40, 6), groupTotal); // computed ahead
    entity.footer.height = 6;
    entity.footer.AddField(QRectF(0, 0, 60, 6), QStringLiteral("ENTIDADE")).Prefix(QStringLiteral("Total "));
    entity.footer.AddSum(QRectF(140, 0, 40, 6), groupTotal);
    report->detail.height = 5;
    report->detail.AddField(QRectF(0, 0, 60, 5), QStringLiteral("CONTA"));
    report->detail.AddField(QRectF(100, 0, 40, 5), QStringLiteral("VALOR"), QStringLiteral("#,0.00"))
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // Copy of the group sum with running set. Each detail row shows the total so far: 10, 30, 60
    // for A, then restarting at 5, 12 for B.
    ReportSum running = groupTotal;
    running.running = true;
    report->detail.AddSum(QRectF(140, 0, 40, 5), running);
    report->summary.height = 12;
    report->summary.AddLabel(QRectF(0, 0, 60, 6), QStringLiteral("Total geral"));
    // No groupLevel is set here, so the summary shows the total over all rows: 60 + 12 = 72.
    ReportSum grand;
    grand.field = QStringLiteral("VALOR");
    report->summary.AddSum(QRectF(140, 0, 40, 6), grand);
    report->summary.AddLabel(QRectF(0, 6, 60, 6), QStringLiteral("Acima de 6"));
    ReportSum above = grand;
    // The include rule drops rows whose VALOR is not above 6. Only the 5,00 row fails, so the sum
    // is 72 - 5 = 67.
    above.include = [](const ReportContext& context) { return context.Number(QStringLiteral("VALOR")) > 6; };
    report->summary.AddSum(QRectF(140, 6, 40, 6), above);
    // Computed text reads the report sum of VALOR, 72, and spells it in words.
    report->summary.AddComputed(QRectF(0, 12, 180, 6),
        [](const ReportContext& context) { return ValorExtenso(context.Sum(QStringLiteral("VALOR"))); });
    return report;
}

TEST(ReportEngine, GroupSumsAheadRunningTotalsAndInclusionRule)
{
    auto report = GroupedReport(MovementRows({ { "A", "1.1", 10.0 }, { "A", "1.2", 20.0 },
        { "A", "1.3", 30.0 }, { "B", "2.1", 5.0 }, { "B", "2.2", 7.0 } }));
    const ReportDocument document = ReportEngine::Layout(*report, kPrintTime);
    ASSERT_EQ(document.pages.size(), 1);
    // Each entry is one printed row, with that row's texts joined by " | ". The group header's
    // 60,00 and 12,00 appear before the rows they add up.
    const QStringList expected { "Entidade: A | 60,00", "1.1 | 10,00 | 10,00", "1.2 | 20,00 | 30,00",
        "1.3 | 30,00 | 60,00", "Total A | 60,00", "Entidade: B | 12,00", "2.1 | 5,00 | 5,00",
        "2.2 | 7,00 | 12,00", "Total B | 12,00", "Total geral | 72,00", "Acima de 6 | 67,00",
        "setenta e dois reais" };
    EXPECT_EQ(document.pages.first().Text().split('\n'), expected);
}

TEST(ReportEngine, InnerGroupsBreakWithOuterOnesUpToSixLevels)
{
    auto rows = MovementRows({ { "A", "X", 1.0 }, { "B", "X", 2.0 }, { "B", "X", 3.0 } });
    Report report;
    report.rows = rows;
    ReportGroup& outer = report.AddGroup(QStringLiteral("ENTIDADE"));
    outer.header.height = 5;
    outer.header.AddField(QRectF(0, 0, 50, 5), QStringLiteral("ENTIDADE")).Prefix("Entidade ");
    ReportGroup& inner = report.AddGroup(QStringLiteral("CONTA"));
    inner.header.height = 5;
    inner.header.AddField(QRectF(10, 0, 50, 5), QStringLiteral("CONTA")).Prefix("Conta ");
    inner.footer.height = 5;
    ReportSum sum;
    sum.field = QStringLiteral("VALOR");
    sum.groupLevel = 1;
    inner.footer.AddSum(QRectF(10, 0, 50, 5), sum).Prefix("Soma ");
    // Adds groups for levels 2 to 5 on CONTA, with no bands, bringing the count up to
    // Report::MaximumGroups.
    for (int level = 2; level < Report::MaximumGroups; ++level)
        report.AddGroup(QStringLiteral("CONTA"));
    EXPECT_EQ(report.groups.size(), 6u);
    // A seventh group exceeds the limit, and AddGroup throws instead of adding it.
    EXPECT_THROW(report.AddGroup(QStringLiteral("VALOR")), std::logic_error);

    const QStringList texts = AllTexts(ReportEngine::Layout(report, kPrintTime));
    // Both B rows have CONTA "X", like row A. The inner group still breaks when the outer ENTIDADE
    // changes, so "Conta X" prints again and B's sum is 2 + 3 = 5.
    EXPECT_EQ(
        texts, (QStringList { "Entidade A", "Conta X", "Soma 1,00", "Entidade B", "Conta X", "Soma 5,00" }));
}

TEST(ReportEngine, LongMemoWrapsAndSplitsAcrossPages)
{
    QStringList words;
    // Each word is 11 characters. With separators, 900 words make 900 * 12 - 1 = 10799 characters,
    // well above one page of 120 mm lines.
    for (int i = 0; i < 900; ++i)
        words << QStringLiteral("palavra%1").arg(i, 4, 10, QChar('0'));
    const QString memo = words.join(' ');
    ASSERT_GT(memo.size(), 8000);
    auto rows = std::make_shared<TableRowSource>(QStringList { "TEXTO" });
    rows->AddRow({ QStringLiteral("antes") });
    rows->AddRow({ memo });
    rows->AddRow({ QStringLiteral("depois") });
    Report report;
    report.rows = rows;
    report.pageFooter.height = 8;
    report.pageFooter.AddPageNofM(QRectF(0, 2, 190, 5));
    report.detail.height = 5;
    report.detail.AddLabel(QRectF(0, 0, 20, 5), QStringLiteral("Texto:"));
    // Memo lets the field grow past its 5 mm height and wrap within its 120 mm width.
    report.detail.AddField(QRectF(20, 0, 120, 5), QStringLiteral("TEXTO")).Memo();
    // The line's y = 5 is the bottom of the unstretched band, so growth of the memo must push it
    // down.
    report.detail.AddLine(QPointF(0, 5), QPointF(190, 5)); // below the memo: moves down with it

    const ReportDocument document = ReportEngine::Layout(report, kPrintTime);
    ASSERT_GE(document.pages.size(), 2);
    QStringList lines;
    for (const ReportPage& page : document.pages) {
        for (const ReportPrimitive& primitive : page.primitives) {
            if (primitive.band != BandKind::Detail)
                continue;
            EXPECT_LE(primitive.rect.bottom(), BodyBottom(report) + 0.01);
            EXPECT_GE(primitive.rect.top(), report.page.margins.top() - 0.01);
            // The fixed label "Texto:" is excluded so that only the memo's wrapped lines and the
            // other rows' values are collected.
            if (primitive.kind == ReportPrimitive::Kind::Text && primitive.text != "Texto:") {
                EXPECT_LE(ReportTextMeasure::Width(primitive.font, primitive.text), 120.01);
                lines << primitive.text;
            }
        }
    }
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), QStringLiteral("antes"));
    EXPECT_EQ(lines.last(), QStringLiteral("depois"));
    // The wrapped lines, rejoined with single spaces, must rebuild the memo exactly. Wrapping
    // neither drops, repeats nor reorders words, including across the page break.
    EXPECT_EQ(lines.mid(1, lines.size() - 2).join(' '), memo); // every word once, in order
    // The line under the memo sits below its last line.
    const ReportPage& last = document.pages.last();
    // Searched with endsWith because the last memo line may hold several words before the final
    // one.
    const ReportPrimitive* lastWord = nullptr;
    for (const ReportPrimitive& primitive : last.primitives) {
        if (primitive.text.endsWith(QStringLiteral("palavra0899")))
            lastWord = &primitive;
    }
    ASSERT_NE(lastWord, nullptr);
    // Any line primitive whose top is at or below the last memo line's bottom satisfies the check.
    bool lineBelow = false;
    for (const ReportPrimitive& primitive : last.primitives)
        lineBelow = lineBelow
            || (primitive.kind == ReportPrimitive::Kind::Line
                && primitive.rect.top() >= lastWord->rect.bottom() - 0.01);
    EXPECT_TRUE(lineBelow);
}

TEST(ReportEngine, WrappedTextStaysInsideItsBand)
{
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("palavra%1").arg(i);
    auto rows = std::make_shared<TableRowSource>(QStringList { "TEXTO" });
    rows->AddRow({ words.join(' ') });
    // A memo box drawn past the band's right edge: on the page (body 190 mm wide) and in a
    // sub-report 80 mm wide.
    auto child = std::make_shared<SubReport>();
    child->report = std::make_shared<Report>();
    child->report->rows = rows;
    child->report->detail.height = 5;
    child->report->detail.AddField(QRectF(10, 0, 120, 5), QStringLiteral("TEXTO")).Named("filho").Memo();
    Report report;
    report.rows = rows;
    report.detail.height = 5;
    // The box runs from 100 to 250 mm, past the 190 mm body, so wrapping must use the width left
    // inside the band instead of 150.
    report.detail.AddField(QRectF(100, 0, 150, 5), QStringLiteral("TEXTO")).Named("pagina").Memo();
    report.summary.height = 5;
    report.summary.AddSubReport(QRectF(20, 0, 80, 5), child);

    const ReportDocument document = ReportEngine::Layout(report, kPrintTime);
    ASSERT_EQ(document.pages.size(), 1);
    // Expected horizontal span on the paper of one memo's wrapped lines, used to select them and
    // to bound their widths.
    struct Band
    {
        double left; // the memo's left edge on the paper
        double right;
    };
    // Page memo: 10 mm margin + 100 gives 110, clipped at 10 + 190 = 200. Sub-report: 10 + 20 = 30
    // on the paper, child field + 10 gives 40, clipped at 30 + 80 = 110.
    for (const Band& band : { Band { 110, 200 }, Band { 40, 110 } }) {
        QStringList lines;
        for (const ReportPrimitive& primitive : document.pages.first().primitives) {
            if (primitive.kind != ReportPrimitive::Kind::Text
                || qAbs(primitive.rect.left() - band.left) > 0.01)
                continue;
            // Each line's rectangle must end exactly at the clipped edge, not at the box's
            // declared right side.
            EXPECT_NEAR(primitive.rect.right(), band.right, 0.01) << primitive.text.toStdString();
            EXPECT_LE(
                ReportTextMeasure::Width(primitive.font, primitive.text), band.right - band.left + 0.01);
            lines << primitive.text;
        }
        EXPECT_GT(lines.size(), 2) << band.left;
        EXPECT_EQ(lines.join(' '), words.join(' '));
    }
}

TEST(ReportEngine, LineBreaksInTextsStartNewLines)
{
    const QStringList lines
        = ReportTextMeasure::Wrap(ReportFont(), QStringLiteral("um\r\ndois\ntrês\rquatro"), 100);
    EXPECT_EQ(lines, (QStringList { "um", "dois", "três", "quatro" }));
    // A run of 80 characters with no spaces does not fit in 20 mm, so it must be split inside the
    // word. Concatenating the pieces restores the original.
    const QStringList broken = ReportTextMeasure::Wrap(ReportFont(), QString(80, QChar('x')), 20);
    EXPECT_GT(broken.size(), 1);
    EXPECT_EQ(broken.join(QString()), QString(80, QChar('x')));
}

TEST(ReportEngine, RowHooksShadeRowsAndHideElementsAndBands)
{
    auto rows = MovementRows({ { "A", "primeira", 10.0 }, { "A", "oculta", 20.0 }, { "A", "segunda", 5.0 },
        { "A", "terceira", 30.0 } });
    Report report;
    report.rows = rows;
    report.detail.height = 5;
    // The named rectangle spans the whole band height, so its fill acts as row shading that the
    // hook can change per row.
    report.detail.AddRectangle(QRectF(0, 0, 190, 5), Qt::white, 0).Named("ppQuadro").ToBandBottom();
    report.detail.AddField(QRectF(0, 0, 60, 5), QStringLiteral("CONTA"));
    report.detail.AddLabel(QRectF(60, 0, 60, 5), QStringLiteral("valor baixo")).Named("Obs");
    const QColor moneyGreen(192, 220, 192);
    // Counts only rows that print. The hidden row is skipped before the increment, so shading
    // alternates over visible rows.
    int printed = 0;
    report.detail.beforePrint = [&](BandPrint& print) {
        if (print.context.Text("CONTA") == "oculta") {
            // Setting visible to false drops the whole band for this row: no text and no
            // rectangle.
            print.visible = false;
            return;
        }
        print.SetFill("ppQuadro", printed++ % 2 == 0 ? Qt::white : moneyGreen);
        // Hides the "Obs" label for rows with VALOR of 10 or more. Only "segunda" (5) keeps it.
        if (print.context.Number("VALOR") >= 10)
            print.Hide("Obs");
    };
    const ReportPage page = ReportEngine::Layout(report, kPrintTime).pages.first();
    EXPECT_EQ(page.Text().split('\n'), (QStringList { "primeira", "segunda | valor baixo", "terceira" }));
    QList<QColor> fills;
    for (const ReportPrimitive& primitive : page.primitives) {
        if (primitive.kind == ReportPrimitive::Kind::Rect)
            fills << primitive.fill;
    }
    // Three rectangles remain after the hidden row, coloured white, green, white by the
    // alternating count.
    EXPECT_EQ(fills, (QList<QColor> { Qt::white, moneyGreen, Qt::white }));
}

TEST(ReportEngine, TwoSubReportsSideBySideFlowOverPages)
{
    // Builds a sub-report of count rows named "<prefix> n", under a bold column header in upper
    // case.
    auto column = [](int count, const QString& prefix) {
        auto rows = std::make_shared<TableRowSource>(QStringList { "NOME" });
        for (int i = 1; i <= count; ++i)
            rows->AddRow({ QStringLiteral("%1 %2").arg(prefix).arg(i) });
        auto sub = std::make_shared<SubReport>();
        sub->report = std::make_shared<Report>();
        sub->report->rows = rows;
        sub->report->columnHeader.height = 6;
        sub->report->columnHeader.AddLabel(QRectF(0, 0, 90, 6), prefix.toUpper()).Bold();
        sub->report->detail.height = 5;
        sub->report->detail.AddField(QRectF(0, 0, 90, 5), QStringLiteral("NOME"));
        return sub;
    };
    Report report;
    report.pageHeader.height = 8;
    report.pageHeader.AddLabel(QRectF(0, 0, 190, 8), QStringLiteral("BALANCETE"));
    report.summary.height = 10;
    // The two sub-reports sit side by side in one summary band: left one 0 to 95 mm, right one 95
    // to 190 mm.
    report.summary.AddSubReport(QRectF(0, 0, 95, 10), column(80, "Receita"));
    report.summary.AddSubReport(QRectF(95, 0, 95, 10), column(30, "Despesa"));
    const ReportDocument document = ReportEngine::Layout(report, kPrintTime);
    // The left column's 80 rows of 5 mm take 400 mm, more than one body, so both columns must
    // continue onto a second page.
    ASSERT_EQ(document.pages.size(), 2);
    const ReportPrimitive* left = FindText(document.pages.first(), "RECEITA");
    const ReportPrimitive* right = FindText(document.pages.first(), "DESPESA");
    ASSERT_TRUE(left && right);
    // Both column headers must start at the same y, so neither sub-report is printed below the
    // other.
    EXPECT_DOUBLE_EQ(left->rect.top(), right->rect.top());
    const QStringList texts = AllTexts(document);
    for (int i = 1; i <= 80; ++i)
        EXPECT_EQ(texts.count(QStringLiteral("Receita %1").arg(i)), 1) << i;
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(texts.count(QStringLiteral("Despesa %1").arg(i)), 1) << i;
    for (const ReportPage& page : document.pages) {
        for (const ReportPrimitive& primitive : page.primitives) {
            if (primitive.text.startsWith("Receita")) {
                // 10 + 95 is the left margin plus the left sub-report's width. Each column's rows
                // must stay on their own side on every page.
                EXPECT_LT(primitive.rect.left(), 10 + 95);
            }
            if (primitive.text.startsWith("Despesa")) {
                EXPECT_GE(primitive.rect.left(), 10 + 95);
            }
            // 287 = 297 mm A4 height minus the 10 mm bottom margin these tests assume. No
            // primitive may cross it.
            EXPECT_LE(primitive.rect.bottom(), 287.01);
        }
        EXPECT_TRUE(Texts(page).contains("BALANCETE"));
    }
}

TEST(ReportEngine, ChildReportPerMasterRow)
{
    auto movements = MovementRows({ { "A", "1.1", 10.0 }, { "B", "2.1", 5.0 }, { "A", "1.2", 20.0 } });
    auto entities = std::make_shared<TableRowSource>(QStringList { "ENTIDADE" });
    entities->AddRow({ "A" });
    entities->AddRow({ "B" });
    entities->AddRow({ "C" });
    auto child = std::make_shared<SubReport>();
    child->report = std::make_shared<Report>();
    child->report->detail.height = 5;
    child->report->detail.AddField(QRectF(10, 0, 50, 5), QStringLiteral("CONTA"));
    child->report->summary.height = 5;
    ReportSum sum;
    sum.field = QStringLiteral("VALOR");
    child->report->summary.AddSum(QRectF(10, 0, 50, 5), sum).Prefix("Subtotal ");
    // Called for each master row. It returns only the movements whose ENTIDADE equals the
    // master's, copying all three columns in the same order.
    child->rowsFor = [movements](const ReportContext& master) {
        auto rows = std::make_shared<TableRowSource>(QStringList { "ENTIDADE", "CONTA", "VALOR" });
        for (int row = 0; row < movements->RowCount(); ++row) {
            if (movements->Value(row, 0) == master.Value("ENTIDADE"))
                rows->AddRow(
                    { movements->Value(row, 0), movements->Value(row, 1), movements->Value(row, 2) });
        }
        return rows;
    };
    Report report;
    report.rows = entities;
    report.detail.height = 5;
    report.detail.AddField(QRectF(0, 0, 50, 5), QStringLiteral("ENTIDADE")).Prefix("Entidade ");
    // A sub-report box of height 0 in the detail band, below the entity field. The band has to
    // grow to hold each child's rows.
    report.detail.AddSubReport(QRectF(0, 5, 190, 0), child);
    const QStringList lines = ReportEngine::Layout(report, kPrintTime).pages.first().Text().split('\n');
    // Entity C has no movements, so its child prints no detail rows, only its summary with a zero
    // subtotal.
    EXPECT_EQ(lines,
        (QStringList { "Entidade A", "1.1", "1.2", "Subtotal 30,00", "Entidade B", "2.1", "Subtotal 5,00",
            "Entidade C", "Subtotal 0,00" }));
}

TEST(ReportEngine, SectionsStartNewPagesWithTheirOwnPageSetup)
{
    auto first = ListReport(NumberedRows(3));
    auto second = ListReport(NumberedRows(2));
    second->page.size = QPageSize::Letter;
    second->page.orientation = QPageLayout::Landscape;
    // Lays out several reports as sections of one titled document. Each section starts a new page
    // and uses its own page setup.
    const ReportDocument document = ReportEngine::Layout({ first.get(), second.get() }, "Livro", kPrintTime);
    ASSERT_EQ(document.pages.size(), 2);
    EXPECT_EQ(document.title, QStringLiteral("Livro"));
    // US Letter in landscape: 279.4 by 215.9 mm.
    EXPECT_NEAR(document.pages.at(1).size.width(), 279.4, 0.1);
    EXPECT_NEAR(document.pages.at(1).size.height(), 215.9, 0.1);
    // Page n of m counts across the whole document, so the A4 section's only page reads 1 of 2.
    EXPECT_TRUE(Texts(document.pages.at(0)).contains("Página 1 de 2"));
    EXPECT_TRUE(Texts(document.pages.at(1)).contains("Página 2 de 2"));
    EXPECT_TRUE(Texts(document.pages.at(1)).contains("Conta 002"));
    // The second section prints only its own two rows; the first section's third row must not
    // carry over.
    EXPECT_FALSE(Texts(document.pages.at(1)).contains("Conta 003"));
}

// One keep-together setting and the index of the page expected to hold the header "Grupo B".
struct KeepCase
{
    bool keepTogether;
    int pageOfSecondHeader;
};

class ReportKeepTogether : public ::testing::TestWithParam<KeepCase>
{
};

// Entity A with linhasA rows "a0", "a1", ... and B with linhasB, grouped by entity under a 6 mm
// header "Grupo X", each row 10 mm high.
void DuasEntidades(Report& report, int linhasA, int linhasB)
{
    QList<QVariantList> rows;
    for (int i = 0; i < linhasA; ++i)
        rows << QVariantList { "A", QStringLiteral("a%1").arg(i), 1.0 };
    for (int i = 0; i < linhasB; ++i)
        rows << QVariantList { "B", QStringLiteral("b%1").arg(i), 1.0 };
    report.rows = MovementRows(rows);
    ReportGroup& group = report.AddGroup("ENTIDADE");
    group.header.height = 6;
    group.header.AddField(QRectF(0, 0, 50, 6), "ENTIDADE").Prefix("Grupo ");
    report.detail.height = 10;
    report.detail.AddField(QRectF(0, 0, 50, 10), "CONTA");
}

TEST_P(ReportKeepTogether, MovesAGroupThatFitsOnOnePage)
{
    Report report;
    DuasEntidades(report, 20, 8);
    // DuasEntidades adds a single group, so front() is the ENTIDADE group.
    report.groups.front().keepTogether = GetParam().keepTogether;
    const ReportDocument document = ReportEngine::Layout(report, kPrintTime);
    // Group A takes 6 + 20 * 10 = 206 mm. B needs 6 + 80 = 86 mm, and 292 exceeds the 277 mm body,
    // so two pages result either way.
    ASSERT_EQ(document.pages.size(), 2);
    EXPECT_TRUE(Texts(document.pages.at(GetParam().pageOfSecondHeader)).contains("Grupo B"));
}

// With keepTogether, B fits whole on a page and moves to page index 1. Without it, B's header
// stays on page index 0 and its rows continue after.
INSTANTIATE_TEST_SUITE_P(
    Groups, ReportKeepTogether, ::testing::Values(KeepCase { true, 1 }, KeepCase { false, 0 }));

TEST(ReportEngine, GroupHeaderIsNeverLeftAloneAtAPageFootAndCanBeRepeated)
{
    Report report;
    DuasEntidades(report, 26, 30);
    // B's header is 6 mm plus 300 mm of rows, so B spans pages 1 and 2. reprintHeader repeats its
    // header at the top of page 2.
    report.groups.front().reprintHeader = true;
    // Page body 277 mm: group A takes 6 + 260, leaving 11 mm: enough for B's header, not its first row.
    const ReportDocument document = ReportEngine::Layout(report, kPrintTime);
    ASSERT_EQ(document.pages.size(), 3);
    EXPECT_FALSE(Texts(document.pages.at(0)).contains("Grupo B"));
    EXPECT_EQ(Texts(document.pages.at(1)).first(), QStringLiteral("Grupo B"));
    EXPECT_EQ(Texts(document.pages.at(2)).first(), QStringLiteral("Grupo B")); // repeated
    // The repeated header must not repeat rows: B's last row prints once.
    EXPECT_EQ(AllTexts(document).count("b29"), 1);
}

// One pagination scenario for the closing-bands test: row counts, band heights, expected page
// count and the opening texts of the last page.
struct ClosingCase
{
    const char* name;
    int rowsA; // rows of group A ("a0", "a1", ...), then rowsB of group B
    int rowsB;
    double groupHeader; // mm; 0: no header band
    double groupFooter; // mm; 0: no footer band
    double summary; // mm
    int pages;
    QStringList lastPage; // the first texts of the last page
};

class ReportClosingBands : public ::testing::TestWithParam<ClosingCase>
{
};

// Page body 277 mm, rows of 10 mm: 27 rows fill a page but for 7 mm.
TEST_P(ReportClosingBands, TotalsAndSignaturesNeverStandOnAPageWithoutRows)
{
    // Band heights of 0 in the case leave the header or footer band unconfigured.
    const ClosingCase& c = GetParam();
    Report report;
    QList<QVariantList> rows;
    for (int i = 0; i < c.rowsA; ++i)
        rows << QVariantList { "A", QStringLiteral("a%1").arg(i), 1.0 };
    for (int i = 0; i < c.rowsB; ++i)
        rows << QVariantList { "B", QStringLiteral("b%1").arg(i), 1.0 };
    report.rows = MovementRows(rows);
    ReportGroup& group = report.AddGroup("ENTIDADE");
    if (c.groupHeader > 0) {
        group.header.height = c.groupHeader;
        group.header.AddField(QRectF(0, 0, 50, c.groupHeader), "ENTIDADE").Prefix("Grupo ");
    }
    if (c.groupFooter > 0) {
        group.footer.height = c.groupFooter;
        ReportSum sum;
        sum.field = "VALOR";
        sum.groupLevel = 0;
        group.footer.AddSum(QRectF(0, 0, 50, c.groupFooter), sum).Prefix("Total do grupo: ");
    }
    report.detail.height = 10;
    report.detail.AddField(QRectF(0, 0, 50, 10), "CONTA");
    report.summary.height = c.summary;
    report.summary.AddLabel(QRectF(0, 0, 50, 5), "Assinaturas");
    const ReportDocument document = ReportEngine::Layout(report, kPrintTime);
    ASSERT_EQ(document.pages.size(), c.pages) << c.name;
    const QStringList last = Texts(document.pages.last());
    EXPECT_EQ(last.mid(0, c.lastPage.size()), c.lastPage) << c.name;
    // The summary must print exactly once, even when moved to a new page.
    EXPECT_EQ(AllTexts(document).count("Assinaturas"), 1) << c.name;
    // Matches only row texts such as "a12" or "b0". Every data row must print once, whether or not
    // it moved with the closing bands.
    EXPECT_EQ(AllTexts(document).filter(QRegularExpression("^[ab][0-9]+$")).size(), c.rowsA + c.rowsB)
        << c.name;
    // Skipped when the summary plus one 10 mm row exceeds the 277 mm body ("tall summary": 285).
    // Otherwise no page may hold closing bands without rows.
    if (c.summary + 10 <= 277) {
        EXPECT_TRUE(PagesOfClosingBandsOnly(document).isEmpty()) << c.name;
    }
}

// Traces: 27 rows take 270 mm, leaving 7 for a 20 mm summary. 26 rows plus a 6 mm footer leave 11.
// 6 + 250 + 6 + 10 = 272 leaves 5. 200 + 6 + 20 = 226 fits on one page. A 275 mm summary with any
// 10 mm row exceeds 277 mm.
INSTANTIATE_TEST_SUITE_P(Reports, ReportClosingBands,
    ::testing::Values(
        // The signatures do not fit under the 27th row: that row goes with them.
        ClosingCase { "summary", 27, 0, 0, 0, 20, 2, { "a26", "Assinaturas" } },
        // The group's total and the signatures take the last row along.
        ClosingCase {
            "footer and summary", 26, 0, 0, 6, 20, 2, { "a25", "Total do grupo: 26,00", "Assinaturas" } },
        // The last group's header goes with its only row.
        ClosingCase { "header of the last row", 25, 1, 6, 0, 20, 2, { "Grupo B", "b0", "Assinaturas" } },
        // Everything fits: one page.
        ClosingCase { "one page", 20, 0, 0, 6, 20, 1, { "a0" } },
        // A closing block taller than a page next to any row prints as it falls.
        ClosingCase { "tall summary", 3, 0, 0, 0, 275, 2, { "Assinaturas" } }),
    [](const ::testing::TestParamInfo<ClosingCase>& info) {
        // Test parameter names may hold only letters, digits and underscores, so spaces in case
        // names become underscores.
        return QString::fromLatin1(info.param.name).replace(' ', '_').toStdString();
    });

// A record kept whole (group B: header and five rows, 56 mm) that fits under group A (206 mm) but
// not with the signatures (20 mm) goes to the next page whole with them: its last row alone would
// leave the record split across the pages.
TEST(ReportEngine, LastRecordKeptWholeGoesWithTheSignaturesWhole)
{
    Report report;
    DuasEntidades(report, 20, 5);
    report.groups.front().keepTogether = true;
    report.summary.height = 20;
    report.summary.AddLabel(QRectF(0, 0, 50, 5), "Assinaturas");
    const ReportDocument document = ReportEngine::Layout(report, kPrintTime);
    // 206 mm for group A plus B's 6 + 50 = 56 mm gives 262, which fits. Adding the 20 mm summary
    // gives 282 > 277, so B and the summary move together.
    ASSERT_EQ(document.pages.size(), 2);
    EXPECT_EQ(Texts(document.pages.at(1)),
        (QStringList { "Grupo B", "b0", "b1", "b2", "b3", "b4", "Assinaturas" }));
    EXPECT_FALSE(Texts(document.pages.at(0)).contains("Grupo B"));
}

TEST(ReportEngine, EmptyReportStillPrintsHeaderSummaryAndSignatures)
{
    Report report;
    // No rows at all: the detail band never prints, but page header and summary still must.
    report.rows = MovementRows({});
    report.pageHeader.height = 8;
    report.pageHeader.AddLabel(QRectF(0, 0, 100, 8), "ANEXO IV");
    report.detail.height = 5;
    report.detail.AddField(QRectF(0, 0, 50, 5), "CONTA");
    report.summary.height = 6;
    ReportSum sum;
    sum.field = "VALOR";
    report.summary.AddSum(QRectF(0, 0, 50, 6), sum).Prefix("Total: ");
    Assinaturas assinaturas;
    // Slot indices 0, 1, 2 are left, centre and right. The first field of each entry controls
    // visibility.
    assinaturas[0] = { true, "MARIA DA SILVA", "PREFEITA", "111.222.333-44" };
    assinaturas[1] = { false, "OCULTO", "CARGO OCULTO", "" };
    assinaturas[2] = { true, "JOÃO SOUZA", "CONTADOR", "" };
    // Places the signature slots in the summary band starting at x = 10 over a 190 mm width, one
    // third per slot.
    AdicionarAssinaturas(report.summary, 10, 190, assinaturas);
    const ReportDocument document = ReportEngine::Layout(report, kPrintTime);
    ASSERT_EQ(document.pages.size(), 1);
    // The hidden centre slot prints nothing. The right slot's empty CPF adds no CPF line, so the
    // only CPF row is the left one's.
    EXPECT_EQ(document.pages.first().Text().split('\n'),
        (QStringList { "ANEXO IV", "Total: 0,00", "MARIA DA SILVA | JOÃO SOUZA", "PREFEITA | CONTADOR",
            "CPF: 111.222.333-44" }));
    int lines = 0;
    for (const ReportPrimitive& primitive : document.pages.first().primitives)
        lines += primitive.kind == ReportPrimitive::Kind::Line;
    EXPECT_EQ(lines, 2); // the hidden centre slot draws no line
    const ReportPrimitive* left = FindText(document.pages.first(), "MARIA DA SILVA");
    const ReportPrimitive* right = FindText(document.pages.first(), "JOÃO SOUZA");
    EXPECT_DOUBLE_EQ(left->rect.top(), right->rect.top());
    // The right slot starts at or after 10 + 2 * 190 / 3 ≈ 136.67 mm, the start of the last third.
    EXPECT_GT(right->rect.left(), 10 + 2 * 190 / 3.0 - 0.01);
}

TEST(ReportEngine, SignaturesReadFromTheSignatureStore)
{
    ClientDataSet store;
    // Each slot needs four fields: the FAZ_ flag, NOME_, CARGO_ and CPF_, suffixed with the slot
    // name.
    for (const char* slot : { "ESQUERDA", "CENTRO", "DIREITA" }) {
        store.AddField(QStringLiteral("FAZ_") + slot, FieldType::Boolean);
        store.AddField(QStringLiteral("NOME_") + slot, FieldType::String, 200);
        store.AddField(QStringLiteral("CARGO_") + slot, FieldType::String, 200);
        store.AddField(QStringLiteral("CPF_") + slot, FieldType::String, 20);
    }
    store.CreateDataSet();
    EXPECT_FALSE(LerAssinaturas(store)[0].visivel); // no row: no signatures
    // Values follow field order, four per slot: left slot, then centre, then right.
    store.AppendRecord(
        { true, "ANA", "PREFEITA", "1", false, "BIA", "X", "2", true, "CAIO", "CONTADOR", "3" });
    // Moves to the appended record before reading, so LerAssinaturas sees the current row.
    store.First();
    const Assinaturas assinaturas = LerAssinaturas(store);
    EXPECT_TRUE(assinaturas[0].visivel);
    EXPECT_FALSE(assinaturas[1].visivel);
    EXPECT_EQ(assinaturas[2].nome, QStringLiteral("CAIO"));
    EXPECT_EQ(assinaturas[2].cargo, QStringLiteral("CONTADOR"));
    EXPECT_EQ(assinaturas[2].cpf, QStringLiteral("3"));
}

TEST(ReportEngine, DataSetRowsFeedTheReportAsTheDatasetShowsThem)
{
    ClientDataSet data;
    data.AddField("ENTIDADE", FieldType::String, 10);
    data.AddField("CONTA", FieldType::String, 20);
    data.AddField("VALOR", FieldType::Numeric, 15, 2);
    data.CreateDataSet();
    data.AppendRecord({ "A", "1.1", 1234.56 });
    data.AppendRecord({ "B", "2.1", 0.1 });
    data.AppendRecord({ "A", "1.2", 0.2 });
    // The filter leaves only the two rows with ENTIDADE 'A'. The row source must show the data set
    // as filtered, not its stored rows.
    data.SetFilterText("ENTIDADE = 'A'");
    data.SetFiltered(true);
    auto rows = std::make_shared<DataSetRowSource>(data);
    EXPECT_EQ(rows->RowCount(), 2);
    // Column lookup by name ignores case: "valor" finds VALOR at index 2.
    EXPECT_EQ(rows->ColumnIndex("valor"), 2);
    // The numeric field with two decimals is read as a double, so sums work on it without
    // conversion.
    EXPECT_EQ(rows->Value(0, 2).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(rows->Value(0, 2).toDouble(), 1234.56);
    auto report = GroupedReport(rows);
    const QStringList lines = ReportEngine::Layout(*report, kPrintTime).pages.first().Text().split('\n');
    // Group A totals 1234.56 + 0.2 = 1234.76. The B row is filtered out, so the grand total is the
    // same.
    EXPECT_EQ(lines.first(), QStringLiteral("Entidade: A | 1.234,76"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total geral | 1.234,76")));
}

} // namespace

} // namespace report_engine_test

} // namespace SICOM_UNITY_ID
