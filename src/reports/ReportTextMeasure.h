#pragma once

#include "reports/ReportPage.h"

#include <QStringList>

namespace sicom {

// Text metrics in millimetres, taken at a fixed high resolution so that the layout is the
// same whatever device later paints it (screen, printer, PDF).
class ReportTextMeasure
{
public:
    static double LineHeight(const ReportFont& font);
    static double Width(const ReportFont& font, const QString& text);
    // Breaks a text into lines no wider than width: at blanks, at line breaks (CR LF, LF or CR),
    // and inside a word that alone is wider than the line. An empty text gives one empty line.
    static QStringList Wrap(const ReportFont& font, const QString& text, double width);
};

} // namespace sicom
