#pragma once

#include "reports/ReportPage.h"

#include <QDialog>
#include <QHash>
#include <QImage>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;

namespace sicom {

// The pages of a report, one under the other, at a zoom.
class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPageView(const ReportDocument& document, QWidget* parent = nullptr);
    void SetZoom(int percent);
    int Zoom() const { return m_zoom; }
    int PageTop(int index) const; // widget y of a page
    int PageAt(int y) const; // 0-based page under a widget y
    int ZoomForWidth(int width) const; // the zoom at which the widest page and its margins fill width
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize PageSize(int index) const;
    double DotsPerInch() const;

    const ReportDocument& m_document;
    int m_zoom = 100;
    QHash<int, QImage> m_cache;
    double m_cacheRatio = 1.0; // the device pixel ratio the cached pages were drawn for
};

// Report preview window: page view, page navigation, zoom, printing and export to PDF and
// spreadsheet. It owns a copy of the laid-out document.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(ReportDocument document, QWidget* parent = nullptr);

    // The zoom that keeps the page fitted to the window's width as it changes.
    static constexpr int kPageWidth = 0;

    // Shows the preview modally, maximised on the program's screen, at the given zoom (by
    // default fitted to the page width, as the program's previews open).
    static void Preview(
        const ReportDocument& document, QWidget* parent = nullptr, int zoomPercent = kPageWidth);
    // What Preview does before showing: the program's screen's whole area, maximised, the zoom.
    void PrepareMaximised(QWidget* parent, int zoomPercent = kPageWidth);

    const ReportDocument& Document() const { return m_document; }
    int PageCount() const { return m_document.pages.size(); }
    int CurrentPage() const; // 1-based
    void GoToPage(int number);
    void SetZoom(int percent); // a zoom of the user's: the page no longer follows the width
    void FitPageWidth();
    bool FitsPageWidth() const { return m_fitWidth; }
    int Zoom() const;

    // The export and print steps without their pickers; false (with a message) on failure.
    bool ExportPdf(const QString& path);
    bool ExportSpreadsheet(const QString& path);
    bool PrintTo(QPrinter& printer);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void OnPrint();
    void OnPdf();
    void OnSpreadsheet();
    void UpdatePageLabel();

private:
    QString SuggestedPath(const QString& extension) const;
    void ApplyZoom(int percent);
    void ApplyPageWidth();

    ReportDocument m_document;
    ReportPageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageLabel = nullptr;
    bool m_fitWidth = false;
};

} // namespace sicom
