/*
 * Measures and wraps report text in millimetres by sizing each font in pixels at 1200 dots per
 * inch, measuring in those dots and converting back with one shared factor. Metrics are cached per
 * font in a function-local list that only grows. Wrap first splits the text at line breaks, then
 * fills each paragraph word by word, and breaks any word wider than the line character by
 * character.
 */
#include "reports/ReportTextMeasure.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <vector>

namespace sicom {

namespace {

constexpr double kReferenceDpi = 1200.0;
// 25.4 / 1200 is about 0.0212 mm per dot; its inverse, about 47.24 dots per millimetre, is what
// ReferenceDotsPerMillimetre returns.
constexpr double kMillimetresPerDot = 25.4 / kReferenceDpi;

const QFontMetricsF& MetricsFor(const ReportFont& font)
{
    // Reports use a handful of fonts: a short list beats building a key on every call.
    static std::vector<std::pair<ReportFont, std::unique_ptr<QFontMetricsF>>> cache;
    for (const auto& [cached, metrics] : cache) {
        if (cached == font)
            return *metrics;
    }
    // Each metrics object sits behind a unique_ptr, so a reference returned earlier stays valid
    // when a new font makes the vector reallocate.
    cache.emplace_back(font, std::make_unique<QFontMetricsF>(ReportTextMeasure::ReferenceFont(font)));
    return *cache.back().second;
}

// Splits one paragraph (no line breaks) into lines.
void WrapParagraph(
    const QFontMetricsF& metrics, const QString& paragraph, double widthDots, QStringList& lines)
{
    const QStringList words = paragraph.split(u' ');
    QString line;
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (metrics.horizontalAdvance(candidate) <= widthDots || (line.isEmpty() && word.isEmpty())) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty()) {
            lines << line;
            line.clear();
        }
        // A word wider than the line is broken where it no longer fits.
        QString rest = word;
        // The size check means a single character wider than the line is still placed, alone, and
        // the loop stops.
        while (metrics.horizontalAdvance(rest) > widthDots && rest.size() > 1) {
            // fit starts at 1 so each pass takes at least one character. If the line holds 3
            // characters, "abcdefg" gives "abc" and "def", and "g" carries on as the line.
            int fit = 1;
            while (fit < rest.size() && metrics.horizontalAdvance(rest.left(fit + 1)) <= widthDots)
                ++fit;
            lines << rest.left(fit);
            rest = rest.mid(fit);
        }
        line = rest;
    }
    // The last line is always appended, so an empty paragraph still yields one empty line.
    lines << line;
}

} // namespace

double ReportTextMeasure::ReferenceDotsPerMillimetre()
{
    return 1.0 / kMillimetresPerDot;
}

QFont ReportTextMeasure::ReferenceFont(const ReportFont& font)
{
    QFont reference = font.ToQFont();
    // In pixels, the size no longer depends on the device's resolution.
    reference.setPixelSize(std::max(1, qRound(font.pointSize * kReferenceDpi / 72.0)));
    return reference;
}

double ReportTextMeasure::LineHeight(const ReportFont& font)
{
    return MetricsFor(font).height() * kMillimetresPerDot;
}

double ReportTextMeasure::Width(const ReportFont& font, const QString& text)
{
    return MetricsFor(font).horizontalAdvance(text) * kMillimetresPerDot;
}

QStringList ReportTextMeasure::Wrap(const ReportFont& font, const QString& text, double width)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QFontMetricsF& metrics = MetricsFor(font);
    // The width converts from millimetres to dots, so 10 mm is about 472.4 dots.
    const double widthDots = width / kMillimetresPerDot;
    QStringList lines;
    for (const QString& paragraph : text.split(lineBreak))
        WrapParagraph(metrics, paragraph, widthDots, lines);
    return lines;
}

} // namespace sicom
