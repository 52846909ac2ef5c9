#pragma once

#include "reports/ReportPage.h"

#include <QFont>
#include <QStringList>

namespace sicom {

// Text metrics in millimetres, taken at a fixed high resolution so that the layout is the
// same whatever device later paints it (screen, printer, PDF).
class ReportTextMeasure
{
public:
    // The resolution texts are measured at, and painted at before the painter scales them to
    // the device: Qt rounds a font's size to whole device pixels, so a font sized for each
    // device would paint wider or narrower than the layout measured (8 points at the
    // preview's 80 % are 9 pixels instead of 8.5, and every line runs 5 % too long).
    static double ReferenceDotsPerMillimetre();
    // The font at its size in pixels of that resolution.
    static QFont ReferenceFont(const ReportFont& font);
    static double LineHeight(const ReportFont& font);
    static double Width(const ReportFont& font, const QString& text);
    // Breaks a text into lines no wider than width: at blanks, at line breaks (CR LF, LF or CR),
    // and inside a word that alone is wider than the line. An empty text gives one empty line.
    static QStringList Wrap(const ReportFont& font, const QString& text, double width);
};

} // namespace sicom
