#pragma once

#include "common/TextoLegivel.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportPage.h"
#include "reports/ReportRenderer.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <ostream>

namespace sicom::testing {

// Rows "ENTIDADE, CONTA, VALOR" for group and sum tests.
inline std::shared_ptr<TableRowSource> MovementRows(const QList<QVariantList>& rows)
{
    auto source = std::make_shared<TableRowSource>(QStringList { "ENTIDADE", "CONTA", "VALOR" });
    for (const QVariantList& row : rows)
        source->AddRow(row);
    return source;
}

// With SICOM_PDF_DIR set, writes the pages there as `name`.pdf, to look at them.
inline void WritePdfToLookAt(const ReportDocument& document, const QString& name)
{
    const QString folder = qEnvironmentVariable("SICOM_PDF_DIR");
    if (!folder.isEmpty())
        ReportRenderer::WritePdf(document, folder + u'/' + name + QStringLiteral(".pdf"));
}

// Every text primitive of a page, in paint order.
inline QStringList Texts(const ReportPage& page)
{
    QStringList texts;
    for (const ReportPrimitive& primitive : page.primitives) {
        if (primitive.kind == ReportPrimitive::Kind::Text && !primitive.text.isEmpty())
            texts << primitive.text;
    }
    return texts;
}

inline QStringList AllTexts(const ReportDocument& document)
{
    QStringList texts;
    for (const ReportPage& page : document.pages)
        texts << Texts(page);
    return texts;
}

inline const ReportPrimitive* FindText(const ReportPage& page, const QString& text)
{
    for (const ReportPrimitive& primitive : page.primitives) {
        if (primitive.kind == ReportPrimitive::Kind::Text && primitive.text == text)
            return &primitive;
    }
    return nullptr;
}

// Text of a PDF through poppler's pdftotext (reading order, no layout).
inline QString PdfText(const QString& path, const QStringList& extra = {})
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), extra + QStringList { path, QStringLiteral("-") });
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The right edge, in millimetres from the paper's left edge, of the rightmost ink of an image
// rendered at dotsPerInch; -1 for a blank image.
inline double RightmostInk(const QImage& image, double dotsPerInch)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 160)
                return (x + 1) * 25.4 / dotsPerInch;
        }
    }
    return -1;
}

// The right edge, in millimetres, of the rightmost word of a PDF's pages (pdftotext -bbox).
inline double PdfRightmostWord(const QString& path)
{
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""));
    double right = -1;
    const QString boxes = PdfText(path, { QStringLiteral("-bbox") });
    for (auto it = word.globalMatch(boxes); it.hasNext();)
        right = std::max(right, it.next().captured(1).toDouble() * 25.4 / 72.0);
    return right;
}

// The 1-based numbers of the pages that print closing bands (group footers, the summary) and no
// row or group header: pages of totals or signatures alone.
inline QList<int> PagesOfClosingBandsOnly(const ReportDocument& document)
{
    QList<int> pages;
    for (int n = 0; n < document.pages.size(); ++n) {
        bool closing = false;
        bool rows = false;
        for (const ReportPrimitive& primitive : document.pages.at(n).primitives) {
            closing
                = closing || primitive.band == BandKind::Summary || primitive.band == BandKind::GroupFooter;
            rows = rows || primitive.band == BandKind::Detail || primitive.band == BandKind::GroupHeader;
        }
        if (closing && !rows)
            pages << n + 1;
    }
    return pages;
}

inline QString PdfInfo(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), { path });
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace sicom::testing
