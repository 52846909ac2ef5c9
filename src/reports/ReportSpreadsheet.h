#pragma once

#include "reports/ReportPage.h"

#include <QString>

namespace sicom {

// Writes a laid-out document to an .xlsx file. A list report (its document carries tables)
// becomes one table per sheet: the page header's title lines, the headings over several columns
// (merged cells, as the page spans them), a frozen row of captions with an autofilter, one row
// per detail row and, where the page prints them, the captions a group's header gives its rows and
// every total (a group's after its rows), as numbers; dates, times and numbers as
// typed cells with their formats, the sheet named after the report. Any other report becomes a copy of its
// printed texts: one sheet row per text row, one column per distinct left edge, amounts as numbers with a
// matching number format, the page header and column header from the first page only, page footers left out.
// Returns false (with a reason in error) when the file cannot be written.
class ReportSpreadsheet
{
public:
    static bool Write(const ReportDocument& document, const QString& path, QString* error = nullptr);
    // The spreadsheet number format for a report mask ("#,0.00;-#,0.00" -> "#,##0.00;-#,##0.00").
    static QString ExcelFormat(const QString& mask);
    // A name that the spreadsheet accepts for a sheet: none of []:*?/\ (each becomes '-'), no
    // apostrophe at either end, at most 31 characters (cut at a blank where one is near).
    static QString SheetName(const QString& name);
};

} // namespace sicom
