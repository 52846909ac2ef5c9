#pragma once

#include "core/base/Relogio.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportPage.h"

#include <QDateTime>

#include <vector>

namespace sicom {

// Lays a report out once into pages of primitives; the preview, the printer, the PDF and the
// spreadsheet all take these pages.
class ReportEngine
{
public:
    static ReportDocument Layout(const Report& report, const QDateTime& printTime = Agora());
    // Sections one after another, each starting on a new page with its own page setup,
    // header and footer; pages are numbered through the whole document.
    static ReportDocument Layout(const std::vector<const Report*>& sections, const QString& title,
        const QDateTime& printTime = Agora());
};

} // namespace sicom
