#pragma once

#include "reports/ReportPage.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace sicom {

// The one routine that paints laid-out pages, on any device: preview images, the printer
// and PDF files.
class ReportRenderer
{
public:
    // Paints a page; dotsPerMillimetre is the device's resolution (the painter draws in device
    // pixels from the paper's corner). Texts take the width the layout measured on any device.
    static void PaintPage(QPainter& painter, const ReportPage& page, double dotsPerMillimetre);
    // A page as an image at the given resolution (preview, checks). On a screen that scales by
    // devicePixelRatio the image holds that many more pixels, drawn at the device's own
    // resolution, and carries the ratio: it still covers the page at dotsPerInch logical pixels.
    static QImage RenderPage(const ReportPage& page, double dotsPerInch, double devicePixelRatio = 1.0);
    // Writes the document as a PDF with its title and this program as creator (PDF/A-1b when
    // archival is set). False when the file cannot be written.
    static bool WritePdf(const ReportDocument& document, const QString& path, bool archival = true);
    // Prints every page, or the range the printer was given (fromPage/toPage).
    static bool Print(const ReportDocument& document, QPrinter& printer);
    static QString Creator(); // the creator/author text of exported files
};

} // namespace sicom
