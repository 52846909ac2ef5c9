#pragma once

// The demo municipality's revenue beyond the monthly collections of DemoDatabase: receipts on
// a second account of a rubric and on a second source of an account, the month's annulments
// of revenue, the receipt date of every receipt, and, for the faulty demo, one row for each
// check of the revenue files (REC, ARE).

#include <QList>
#include <QVariantList>

namespace sicom {

namespace fb {
class Transaction;
}

// Returns the number of receipts added.
int FillDemoRevenue(fb::Transaction& transaction, int scale, bool faulty);

// Rows (CODIGO, ESPECIFICACAO, TIPO) the court's revenue table of the demo holds for these
// receipts, beside the codes of the demo's revenue lines.
QList<QVariantList> DemoRevenueCourtCodes();

} // namespace sicom
