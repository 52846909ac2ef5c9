/*
 * Shows a laid-out report in a modal dialog. ReportPageView draws the pages stacked vertically at
 * a zoom and keeps rendered page images in a small cache. ReportPreview wraps the view in a scroll
 * area with a toolbar for paging, zoom, printing and export. The current page is derived from the
 * vertical scroll position, and every zoom change goes through ApplyZoom, which records that page,
 * resizes the view and scrolls back to it. In fit-width mode the zoom is recomputed from the
 * scroll area's width on each resize and show; output is handed to ReportRenderer and
 * ReportSpreadsheet, with failures reported through dialogs().
 */
#include "reports/ReportPreview.h"

#include "core/base/Dialogs.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSpreadsheet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace sicom {

namespace {
// Also the margin above the first page and at the sides; PageTop, PageAt, sizeHint, ZoomForWidth
// and paintEvent all count it.
constexpr int kGap = 12; // pixels between pages
// The resolution taken for 100% zoom, so 1 mm is 96/25.4 ≈ 3.78 pixels whatever the monitor
// reports.
constexpr double kScreenDpi = 96.0;
}

// Holds a reference, so the document must outlive the view; the preview passes its own copy.
ReportPageView::ReportPageView(const ReportDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    setObjectName(QStringLiteral("ReportPageView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(palette);
}

double ReportPageView::DotsPerInch() const
{
    // Zoom 150 gives 144 dpi.
    return kScreenDpi * m_zoom / 100.0;
}

QSize ReportPageView::PageSize(int index) const
{
    const QSizeF mm = m_document.pages.at(index).size;
    const double scale = DotsPerInch() / 25.4;
    // An A4 portrait page (210×297 mm) at 100% is 794×1123 pixels.
    return QSize(qRound(mm.width() * scale), qRound(mm.height() * scale));
}

void ReportPageView::SetZoom(int percent)
{
    // The zoom is kept within 10..400%. The cached images were drawn at the old scale, so they are
    // dropped. The widget is resized here because the scroll area is not widget-resizable and will
    // not size it.
    m_zoom = std::clamp(percent, 10, 400);
    m_cache.clear();
    resize(sizeHint());
    updateGeometry();
    update();
}

int ReportPageView::PageTop(int index) const
{
    // Sums the heights and gaps of the pages before index; an index at or past the end gives the
    // bottom of the view, which sizeHint uses as the total height.
    int y = kGap;
    for (int i = 0; i < index && i < m_document.pages.size(); ++i)
        y += PageSize(i).height() + kGap;
    return y;
}

int ReportPageView::PageAt(int y) const
{
    // A y in the gap after a page counts as that page, a y below every page gives the last page,
    // and an empty document gives 0.
    int top = kGap;
    for (int i = 0; i < m_document.pages.size(); ++i) {
        top += PageSize(i).height() + kGap;
        if (y < top)
            return i;
    }
    return std::max(0, static_cast<int>(m_document.pages.size()) - 1);
}

int ReportPageView::ZoomForWidth(int width) const
{
    double widest = 0; // millimetres
    for (const ReportPage& page : m_document.pages)
        widest = std::max(widest, page.size.width());
    // An empty document, or one whose pages have no width, keeps the current zoom.
    if (widest <= 0)
        return m_zoom;
    // The page, the gaps at its sides and its shadow.
    const double pixelsAt100 = widest * kScreenDpi / 25.4;
    // The 3 is the shadow offset drawn in paintEvent. With width 900 and A4 at 793.7 px for 100%,
    // (900 - 24 - 3) * 100 / 793.7 truncates to 109%.
    return std::clamp(static_cast<int>((width - 2 * kGap - 3) * 100 / pixelsAt100), 10, 400);
}

QSize ReportPageView::sizeHint() const
{
    int width = 0;
    for (int i = 0; i < m_document.pages.size(); ++i)
        width = std::max(width, PageSize(i).width());
    // The widest page plus both side gaps; the height is PageTop one past the last page.
    return QSize(width + 2 * kGap, PageTop(m_document.pages.size()));
}

void ReportPageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Pages are drawn for the pixels of the screen the view is on (a window moved to a screen of
    // another scale draws them again).
    const double ratio = devicePixelRatioF();
    // After a change of device pixel ratio every cached image has the wrong resolution.
    if (ratio != m_cacheRatio) {
        m_cache.clear();
        m_cacheRatio = ratio;
    }
    int top = kGap;
    for (int i = 0; i < m_document.pages.size(); ++i) {
        const QSize size = PageSize(i);
        // Centred horizontally, but never closer than kGap to the left edge when the view is
        // narrower than the page.
        const QRect rect(qMax(kGap, (width() - size.width()) / 2), top, size.width(), size.height());
        top += size.height() + kGap;
        // Only pages that meet the repaint region are rendered; the others only advance top.
        if (!rect.intersects(event->rect()))
            continue;
        auto it = m_cache.find(i);
        if (it == m_cache.end()) {
            // The cache is emptied wholesale once it holds more than 8 pages, so it never keeps
            // more than nine page images.
            if (m_cache.size() > 8)
                m_cache.clear();
            it = m_cache.insert(i, ReportRenderer::RenderPage(m_document.pages.at(i), DotsPerInch(), ratio));
        }
        // The shadow sits 3 pixels down and right and is drawn before the page, so the page covers
        // all but its edge.
        painter.fillRect(rect.translated(3, 3), QColor(60, 60, 60));
        // Every device pixel of the image onto the page's box, which it covers exactly.
        painter.drawImage(QRectF(rect), it.value(), QRectF(it.value().rect()));
    }
}

// The document is taken by value and moved in; the view built below reads this copy.
ReportPreview::ReportPreview(ReportDocument document, QWidget* parent)
    : QDialog(parent)
    , m_document(std::move(document))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(
        m_document.title.isEmpty() ? QStringLiteral("Visualização de Impressão") : m_document.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBarPreview"));
    // Each toolbar button is a named QAction connected to a member slot or a lambda.
    auto addAction = [&](const QString& name, const QString& text, auto slot) {
        QAction* action = toolbar->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addAction(QStringLiteral("ActImprimir"), QStringLiteral("Imprimir"), &ReportPreview::OnPrint);
    addAction(QStringLiteral("ActPdf"), QStringLiteral("Salvar PDF"), &ReportPreview::OnPdf);
    addAction(
        QStringLiteral("ActPlanilha"), QStringLiteral("Exportar Planilha"), &ReportPreview::OnSpreadsheet);
    toolbar->addSeparator();
    // Page numbers here are 1-based; GoToPage clamps numbers past either end.
    addAction(QStringLiteral("ActPrimeira"), QStringLiteral("|<"), [this] { GoToPage(1); });
    addAction(QStringLiteral("ActAnterior"), QStringLiteral("<"), [this] { GoToPage(CurrentPage() - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("LabPagina"));
    toolbar->addWidget(m_pageLabel);
    addAction(QStringLiteral("ActProxima"), QStringLiteral(">"), [this] { GoToPage(CurrentPage() + 1); });
    addAction(QStringLiteral("ActUltima"), QStringLiteral(">|"), [this] { GoToPage(PageCount()); });
    toolbar->addSeparator();
    addAction(QStringLiteral("ActZoomMenos"), QStringLiteral("-"), [this] { SetZoom(Zoom() - 10); });
    addAction(QStringLiteral("ActZoomMais"), QStringLiteral("+"), [this] { SetZoom(Zoom() + 10); });
    addAction(QStringLiteral("ActZoom100"), QStringLiteral("100%"), [this] { SetZoom(100); });
    addAction(
        QStringLiteral("ActLarguraPagina"), QStringLiteral("Largura da Página"), [this] { FitPageWidth(); });
    toolbar->addSeparator();
    addAction(QStringLiteral("ActFechar"), QStringLiteral("Fechar"), &QDialog::accept);

    m_view = new ReportPageView(m_document, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollPaginas"));
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setWidget(m_view);
    // The view keeps the size it gives itself from sizeHint, so a zoom change shows as scrolling
    // rather than a squeezed page.
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Scrolling keeps the page label in step with the page under the upper third of the viewport.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::UpdatePageLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_scroll);
    resize(900, 700);
    // Sets the initial zoom and, through GoToPage, the label; PrepareMaximised may set another
    // zoom.
    SetZoom(100);
}

void ReportPreview::Preview(const ReportDocument& document, QWidget* parent, int zoomPercent)
{
    // Blocks until closed; the dialog holds its own copy of the document, so the caller's may
    // change afterwards.
    ReportPreview preview(document, parent);
    preview.PrepareMaximised(parent, zoomPercent);
    preview.exec();
}

void ReportPreview::PrepareMaximised(QWidget* parent, int zoomPercent)
{
    // The screen of the program's window; the geometry too, for a desktop that does not
    // maximise dialogs (or has no window manager at all).
    QWidget* program = parent ? parent->window() : QApplication::activeWindow();
    QScreen* screen = program ? program->screen() : this->screen();
    if (screen)
        setGeometry(screen->availableGeometry());
    // The geometry is set first, so the dialog fills the screen even where the maximised state is
    // ignored.
    setWindowState(windowState() | Qt::WindowMaximized);
    // kPageWidth (0) selects fit-width mode rather than a percentage; any other value is clamped
    // by the view.
    if (zoomPercent == kPageWidth)
        FitPageWidth();
    else
        SetZoom(zoomPercent);
}

int ReportPreview::CurrentPage() const
{
    // The page under a point a third of the way down the viewport counts as current, so a page
    // mostly scrolled into view is reported before it reaches the top; +1 makes the number
    // 1-based.
    return m_view->PageAt(m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 3) + 1;
}

void ReportPreview::GoToPage(int number)
{
    // Clamped to 1..PageCount; an empty document goes to 1.
    const int page = std::clamp(number, 1, std::max(1, PageCount()));
    // Scrolls to 6 pixels above the page top, so half of the gap over it stays visible; the scroll
    // bar clamps values below its minimum.
    m_scroll->verticalScrollBar()->setValue(m_view->PageTop(page - 1) - 6);
    // Called explicitly because setValue emits nothing when the value does not change.
    UpdatePageLabel();
}

void ReportPreview::SetZoom(int percent)
{
    // Any explicit zoom leaves fit-width mode, so later resizes keep this zoom.
    m_fitWidth = false;
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ApplyZoom(percent);
}

void ReportPreview::FitPageWidth()
{
    m_fitWidth = true;
    // The page fits the width: there is nothing to scroll sideways.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ApplyPageWidth();
}

void ReportPreview::ApplyZoom(int percent)
{
    // The current page is read before the view changes size; after the zoom the same scroll value
    // would point into another page.
    const int page = CurrentPage();
    m_view->SetZoom(percent);
    GoToPage(page);
}

void ReportPreview::ApplyPageWidth()
{
    // Outside fit-width mode, resizes and shows leave the zoom alone.
    if (!m_fitWidth)
        return;
    // The room beside the vertical scroll bar, which the pages of a report always need.
    const int width
        = m_scroll->width() - 2 * m_scroll->frameWidth() - m_scroll->verticalScrollBar()->sizeHint().width();
    const int zoom = m_view->ZoomForWidth(width);
    // Only a different zoom is applied, which avoids re-rendering and re-scrolling on every resize
    // event.
    if (zoom != Zoom())
        ApplyZoom(zoom);
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the width used is the new one.
    QDialog::resizeEvent(event);
    ApplyPageWidth();
}

void ReportPreview::showEvent(QShowEvent* event)
{
    // Also on show, so the zoom follows the size the window has when it appears.
    QDialog::showEvent(event);
    ApplyPageWidth();
}

int ReportPreview::Zoom() const
{
    return m_view->Zoom();
}

void ReportPreview::UpdatePageLabel()
{
    m_pageLabel->setText(
        QStringLiteral(" Página %1 de %2  (%3%) ").arg(CurrentPage()).arg(PageCount()).arg(Zoom()));
}

QString ReportPreview::SuggestedPath(const QString& extension) const
{
    // Proposed in the home directory, named from the document's title, entity and period.
    return QDir::home().filePath(m_document.FileName(extension));
}

bool ReportPreview::ExportPdf(const QString& path)
{
    if (ReportRenderer::WritePdf(m_document, path))
        return true;
    // Only a general message with the file's path is shown, the path after a line break.
    dialogs().Error(
        QStringLiteral("Não foi possível gravar o arquivo PDF:\r%1").arg(QDir::toNativeSeparators(path)));
    return false;
}

bool ReportPreview::ExportSpreadsheet(const QString& path)
{
    QString error;
    // The writer fills error with the message shown on failure.
    if (ReportSpreadsheet::Write(m_document, path, &error))
        return true;
    dialogs().Error(error);
    return false;
}

bool ReportPreview::PrintTo(QPrinter& printer)
{
    if (ReportRenderer::Print(m_document, printer))
        return true;
    dialogs().Error(QStringLiteral("Não foi possível imprimir o relatório."));
    return false;
}

void ReportPreview::OnPrint()
{
    // HighResolution uses the printer's own resolution; Print scales the pages to it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_document.title);
    // The dialog offers pages 1..PageCount; the range chosen there is read back by
    // ReportRenderer::Print.
    printer.setFromTo(1, PageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, PageCount());
    // A cancelled dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void ReportPreview::OnPdf()
{
    const QString path = dialogs().ChooseSaveFile(
        QStringLiteral("Salvar PDF"), SuggestedPath(QStringLiteral(".pdf")), QStringLiteral("PDF (*.pdf)"));
    // An empty path means the picker was cancelled.
    if (!path.isEmpty())
        ExportPdf(path);
}

void ReportPreview::OnSpreadsheet()
{
    const QString path = dialogs().ChooseSaveFile(QStringLiteral("Exportar Planilha"),
        SuggestedPath(QStringLiteral(".xlsx")), QStringLiteral("Planilha Excel (*.xlsx)"));
    // The spreadsheet opens once written, as users expect from the export.
    if (!path.isEmpty() && ExportSpreadsheet(path))
        dialogs().OpenUrl(QUrl::fromLocalFile(path).toString());
}

} // namespace sicom
