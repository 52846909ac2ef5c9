/*
 * Draws report pages onto any painter and drives three outputs: screen images, PDF files and
 * printers. PaintPage scales the painter from the text-measuring reference resolution to the
 * device and paints the primitives in order, so texts keep the widths the layout measured. A
 * TextState carried through one page avoids setting font and pen again between consecutive texts
 * that share them. RenderPage paints into an image in device pixels, while WritePdf and Print open
 * a painter on their device and switch the page layout before each new page. The PDF also gets an
 * XMP metadata packet built here, with PDF/A-1b identification when archival.
 */
#include "reports/ReportRenderer.h"

#include "core/base/Relogio.h"
#include "reports/ReportTextMeasure.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cstdlib>

namespace sicom {

namespace {

QPageLayout LayoutFor(const ReportPage& page)
{
    const QSizeF size = page.size;
    const bool landscape = size.width() > size.height();
    // QPageSize takes the portrait size, so a page wider than tall is transposed and marked
    // landscape: 297×210 mm becomes 210×297 in landscape.
    const QPageSize pageSize(landscape ? size.transposed() : size, QPageSize::Millimeter);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QRectF ToDevice(const QRectF& rect, double scale)
{
    return QRectF(rect.left() * scale, rect.top() * scale, rect.width() * scale, rect.height() * scale);
}

struct TextState
{
    // Points into the page being painted; the next text is compared with it to skip setting an
    // unchanged font or pen.
    const ReportPrimitive* last = nullptr; // font and colour of the last text painted
    QFontMetricsF metrics { QFont() };
};

// Texts are single lines already broken by the layout, so they are placed on their baseline
// directly: much cheaper than the painter's formatted text, above all in PDF.
void PaintText(QPainter& painter, const ReportPrimitive& primitive, double scale, TextState& state)
{
    if (primitive.text.isEmpty())
        return;
    const QRectF rect = ToDevice(primitive.rect, scale);
    // Comparing ReportFonts avoids building a QFont and its metrics for every text.
    if (!state.last || !(state.last->font == primitive.font)) {
        const QFont font = ReportTextMeasure::ReferenceFont(primitive.font);
        painter.setFont(font);
        state.metrics = QFontMetricsF(font);
    }
    // The pen is set again after any other primitive, because PaintPrimitive clears last.
    if (!state.last || state.last->color != primitive.color)
        painter.setPen(primitive.color);
    state.last = &primitive;
    const QFontMetricsF& metrics = state.metrics;
    double x = rect.left();
    // The width is measured only for right-aligned or centred texts; left-aligned ones start at
    // the box edge.
    if (primitive.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
        const double width = metrics.horizontalAdvance(primitive.text);
        x = primitive.alignment & Qt::AlignRight ? rect.right() - width
                                                 : rect.left() + (rect.width() - width) / 2;
    }
    double baseline;
    if (primitive.alignment & Qt::AlignTop)
        baseline = rect.top() + metrics.ascent();
    else if (primitive.alignment & Qt::AlignBottom)
        baseline = rect.bottom() - metrics.descent();
    else
        baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    if (primitive.clip) {
        painter.save();
        // The clip is widened by 0.2 mm sideways and 0.5 mm up and down (scale is per mm), so
        // glyphs reaching slightly outside the box are not cut; save and restore keep the clip
        // from later primitives.
        painter.setClipRect(rect.adjusted(-scale * 0.2, -scale * 0.5, scale * 0.2, scale * 0.5));
    }
    painter.drawText(QPointF(x, baseline), primitive.text);
    if (primitive.clip)
        painter.restore();
}

void PaintPrimitive(QPainter& painter, const ReportPrimitive& primitive, double scale, TextState& state)
{
    if (primitive.kind != ReportPrimitive::Kind::Text)
        state.last = nullptr; // other primitives change the pen
    switch (primitive.kind) {
    case ReportPrimitive::Kind::Text:
        PaintText(painter, primitive, scale, state);
        break;
    case ReportPrimitive::Kind::Line: {
        QPen pen(primitive.color);
        // Widths below 0.1 mm, including 0, draw 0.1 mm, so a Line is always visible.
        pen.setWidthF(std::max(primitive.penWidth, 0.1) * scale);
        painter.setPen(pen);
        painter.drawLine(primitive.rect.topLeft() * scale, primitive.rect.bottomRight() * scale);
        break;
    }
    case ReportPrimitive::Kind::Rect: {
        const QRectF rect = ToDevice(primitive.rect, scale);
        // Fill only for a valid, not fully transparent colour; border only for a positive width.
        if (primitive.fill.isValid() && primitive.fill.alpha() > 0)
            painter.fillRect(rect, primitive.fill);
        if (primitive.penWidth > 0) {
            QPen pen(primitive.color);
            pen.setWidthF(primitive.penWidth * scale);
            painter.setPen(pen);
            // No brush, so the border does not paint over the fill.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
        }
        break;
    }
    case ReportPrimitive::Kind::Image: {
        if (primitive.image.isNull())
            break;
        const QRectF box = ToDevice(primitive.rect, scale);
        // Scaled to fit the box with its aspect ratio kept, then centred in the box.
        QSizeF size = QSizeF(primitive.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.left() + (box.width() - size.width()) / 2,
            box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(target, primitive.image);
        break;
    }
    }
}

} // namespace

namespace {

// The document's metadata packet as the PDF writer would make it, with this program also as the
// document's author (dc:creator), which the writer has no setting for.
QByteArray MetadadosXmp(const QString& title, const QString& creator, bool archival)
{
    // The offset from UTC is written as ±hh:mm: -14400 s gives "-04:00", and zero gives "Z".
    const QDateTime now = Agora();
    const int offset = now.offsetFromUtc();
    QString zone = QStringLiteral("Z");
    if (offset != 0)
        zone = QString::asprintf(
            "%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 3600, (std::abs(offset) / 60) % 60);
    const QString date = now.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + zone;
    const QString producer = QStringLiteral("Qt " QT_VERSION_STR);
    QString xml = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "    <rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n"
        "      <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "      <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "    </rdf:Description>\n"
        "    <rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\" "
        "xmp:CreatorTool=\"%2\" xmp:CreateDate=\"%3\" xmp:ModifyDate=\"%3\"/>\n"
        "    <rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" rdf:about=\"\" "
        "pdf:Producer=\"%4\"/>\n")
                      .arg(title.toHtmlEscaped(), creator.toHtmlEscaped(), date, producer);
    // Only archival files declare PDF/A part 1, conformance B, matching the writer's
    // PdfVersion_A1b.
    if (archival)
        xml += QStringLiteral(
            "    <rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" rdf:about=\"\" "
            "pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n");
    xml += QStringLiteral("  </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    return xml.toUtf8();
}

} // namespace

QString ReportRenderer::Creator()
{
    // The creator text carries the version given by SICOM_VERSION at build time.
    return QStringLiteral("SICOM TCE/MS %1").arg(QStringLiteral(SICOM_VERSION));
}

void ReportRenderer::PaintPage(QPainter& painter, const ReportPage& page, double dotsPerMillimetre)
{
    // save and restore keep the scale and hints out of the caller's painter state.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The page is painted at the resolution its texts were measured at and scaled to the
    // device, so that every text takes the width the layout gave it on any device.
    const double reference = ReportTextMeasure::ReferenceDotsPerMillimetre();
    // With a reference of r dots per mm and a device of d, the painter scales by d/r: primitives
    // are placed at r dots per mm and land at d on the device.
    painter.scale(dotsPerMillimetre / reference, dotsPerMillimetre / reference);
    TextState state;
    for (const ReportPrimitive& primitive : page.primitives)
        PaintPrimitive(painter, primitive, reference, state);
    painter.restore();
}

QImage ReportRenderer::RenderPage(const ReportPage& page, double dotsPerInch, double devicePixelRatio)
{
    // A non-positive ratio is treated as 1.
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Painted in device pixels: scaling a page drawn at the logical resolution up would blur it.
    const double deviceDotsPerInch = dotsPerInch * ratio;
    const double scale = deviceDotsPerInch / 25.4;
    // At 96 dpi and ratio 2, an A4 page is 1587×2245 pixels, white and without alpha.
    QImage image(qRound(page.size.width() * scale), qRound(page.size.height() * scale), QImage::Format_RGB32);
    // 192 dpi gives 7559 dots per metre.
    const int dotsPerMeter = qRound(deviceDotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        // The painter is scoped so it ends before the ratio is set and the image is returned.
        QPainter painter(&image);
        PaintPage(painter, page, scale);
    }
    // With the ratio set, the image draws at its logical size on a high-density screen, which
    // paintEvent relies on.
    image.setDevicePixelRatio(ratio);
    return image;
}

bool ReportRenderer::WritePdf(const ReportDocument& document, const QString& path, bool archival)
{
    QPdfWriter writer(path);
    writer.setTitle(document.title);
    writer.setCreator(Creator());
    // At 600 dpi a millimetre is 600/25.4 ≈ 23.6 device units.
    writer.setResolution(600);
    if (archival)
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setDocumentXmpMetadata(MetadadosXmp(document.title, Creator(), archival));
    // The first page's layout is set before begin so the file opens at its size; each later page
    // sets its own before newPage.
    if (!document.pages.isEmpty())
        writer.setPageLayout(LayoutFor(document.pages.first()));
    QPainter painter;
    // A failing begin returns false without writing any page.
    if (!painter.begin(&writer))
        return false;
    const double scale = writer.resolution() / 25.4;
    for (int i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(LayoutFor(document.pages.at(i)));
            writer.newPage();
        }
        PaintPage(painter, document.pages.at(i), scale);
    }
    // The result of end reports whether the file was completed.
    return painter.end();
}

bool ReportRenderer::Print(const ReportDocument& document, QPrinter& printer)
{
    // An empty document prints nothing and returns false.
    if (document.pages.isEmpty())
        return false;
    // Full page puts the painter's origin at the paper corner, matching the zero-margin layouts.
    printer.setFullPage(true);
    printer.setDocName(document.title);
    printer.setPageLayout(LayoutFor(document.pages.first()));
    int first = 1;
    int last = document.pages.size();
    // A range from the print dialog limits the pages, with a to-page of 0 meaning the end: a range
    // of 2..5 on a 3-page document prints pages 2..3.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / 25.4;
    for (int number = first; number <= last; ++number) {
        if (number > first) {
            printer.setPageLayout(LayoutFor(document.pages.at(number - 1)));
            printer.newPage();
        }
        PaintPage(painter, document.pages.at(number - 1), scale);
    }
    return painter.end();
}

} // namespace sicom
