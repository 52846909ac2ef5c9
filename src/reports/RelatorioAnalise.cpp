/*
 * Turns a block of text into a single-column report. Each line of the text becomes one row,
 * printed as a monospaced memo under a page header made of the title and a rule. Montar lays the
 * report out at a given print time. Imprimir adds the entity and period to the document and opens
 * the preview.
 */
#include "reports/RelatorioAnalise.h"

#include "reports/ReportEngine.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRowSource.h"

namespace sicom {

namespace {

constexpr double kMargem = 6.35; // mm on every side
const QString kLinha = QStringLiteral("LINHA");

} // namespace

std::unique_ptr<Report> RelatorioAnalise::Criar(const QString& texto)
{
    auto report = std::make_unique<Report>();
    report->title = QString::fromUtf8(Titulo);
    report->page.size = QPageSize::A4;
    report->page.orientation = QPageLayout::Portrait;
    report->page.margins = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    const double largura = report->page.BodyWidth();

    // One row per line of the memo: the text breaks across pages between its lines.
    auto linhas = std::make_shared<TableRowSource>(QStringList { kLinha });
    // Without this, text ending in a newline would print a blank last row. "a\nb\n" gives the rows
    // "a" and "b", while "a\n\n" keeps a single blank row. An empty text leaves no rows at all.
    QStringList partes = texto.split(u'\n');
    if (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    for (const QString& linha : std::as_const(partes))
        linhas->AddRow({ linha });
    report->rows = linhas;

    report->pageHeader.height = 12;
    report->pageHeader.AddLabel(QRectF(0, 0, largura, 7), report->title)
        .Named(QStringLiteral("ppLabel1"))
        .Font(12, true)
        .Align(Qt::AlignCenter);
    report->pageHeader.AddLine(QPointF(0, 9), QPointF(largura, 9), 0.3);

    report->detail.height = 4;
    ReportElement& memo
        = report->detail.AddField(QRectF(0, 0, largura, 4), kLinha).Named(QStringLiteral("ppMemo1")).Memo();
    memo.font.family = QStringLiteral("Courier New");
    memo.font.pointSize = 8;
    memo.alignment = Qt::AlignLeft | Qt::AlignTop;

    report->list.sheetName = QStringLiteral("Análise de Inconsistências");
    // The spreadsheet export takes the same LINHA field as the page, so it holds one cell per line
    // of the text.
    report->list.AddColumn(QStringLiteral("Análise"), kLinha).width = 120;
    return report;
}

ReportDocument RelatorioAnalise::Montar(const QString& texto, const QDateTime& printTime)
{
    const std::unique_ptr<Report> report = Criar(texto);
    // The layout stamps the given print time, which defaults to Agora(), so tests can pass a fixed
    // moment.
    return ReportEngine::Layout(*report, printTime);
}

void RelatorioAnalise::Imprimir(
    const QString& texto, const QString& entidade, const QString& periodo, QWidget* parent)
{
    ReportDocument documento = Montar(texto);
    documento.entity = entidade;
    documento.period = periodo;
    ReportPreview::Preview(documento, parent, 80);
}

} // namespace sicom
