#pragma once

#include "reports/ReportPage.h"

#include <QString>

namespace sicom {

// Writes the texts of a laid-out document to an .xlsx sheet: one sheet row per text row, one
// column per distinct left edge. Amounts go in as numbers with a matching number format.
// The page header and column header are kept from the first page only, page footers left
// out. Returns false (with a reason in error) when the file cannot be written.
class ReportSpreadsheet
{
public:
    static bool Write(const ReportDocument& document, const QString& path, QString* error = nullptr);
    // The spreadsheet number format for a report mask ("#,0.00;-#,0.00" -> "#,##0.00;-#,##0.00").
    static QString ExcelFormat(const QString& mask);
};

} // namespace sicom
