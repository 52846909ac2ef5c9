#pragma once

// The name tables the budget reports print beside the codes of the demo's budget: budget units
// (one per organ and unit of the expense lines), economic categories and their parts, and banks.

namespace sicom {

namespace fb {
class Transaction;
}

// Runs after the expense lines and bank accounts exist.
void FillNomesOrcamento(fb::Transaction& transaction);

} // namespace sicom
