#pragma once

// What the monthly-account annexes of advances, per diems, transfers received and agreement
// transfers need of the demo's own movements. Existing movements are only marked, never added,
// so that the files a run writes stay the same: the petty-cash payments of the city hall become
// an advance (one holder) and a per diem (another), the extra-budget lines of transfers carry
// their six-character ledger account, and each month's first works commitment (with its
// annulments) belongs to the month's agreement.

namespace sicom {

namespace fb {
class Transaction;
}

void FillMovimentosAnexos(fb::Transaction& transaction);

} // namespace sicom
