#pragma once

// The systems of the demo's journal accounts, so that the trial balances of the financial and
// budget systems have rows: cash, banks and the withholdings are financial accounts ('F'), the
// budget control classes 5 and 6 belong to the budget group ('O').

namespace sicom {

namespace fb {
class Transaction;
}

// Runs after the chart of accounts is complete.
void FillBalancetes(fb::Transaction& transaction);

} // namespace sicom
