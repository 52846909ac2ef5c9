#pragma once

namespace sicom::fb {
class Transaction;
}

namespace sicom {

struct DemoDatabaseResult;

// The demo's rows for the inconsistency analysis made before a monthly run. Every demo gets
// its bank movements on the sides the suite books them (receipts as credits, payments and
// transfers out as debits) and the chamber's monthly share as the receipt and the payment the
// suite records with it, so that no month of the clean demo shows an inconsistency. With
// inconsistencies set, the city hall's March holds at least one row for each of the fourteen
// checks (some of them, being of the whole entity or of every entity, show in other runs too).
void FillAnalysis(fb::Transaction& transaction, int scale, bool inconsistencies, DemoDatabaseResult& result);

} // namespace sicom
