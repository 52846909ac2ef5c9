#pragma once

namespace sicom::fb {
class Transaction;
}

namespace sicom {

// The demo's rows for the checks and adjustments made before a run: the court's standard
// funding-source table with a nature row for every budget revenue line, the suite's
// funding-source descriptions as the court writes them and the court's bank fields, so that
// the clean demo passes every check. The faulty variant adds rows that the checks report
// without stopping the runs the whole-remittance test needs (see the source).
void FillPreRunChecks(fb::Transaction& transaction, bool faulty);

} // namespace sicom
