#pragma once

// What the financial balance statement names besides the movements: the budget functions
// (TABFUNCAO) of the demo's budget lines and the titles (CONPLA) of the ledger groups of its
// extra-budget lines.

namespace sicom {

namespace fb {
class Transaction;
}

// Runs after the budget and extra-budget lines exist.
void FillBalanceteFinanceiro(fb::Transaction& transaction);

} // namespace sicom
