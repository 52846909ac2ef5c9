#pragma once

// The demo municipality's data for the bank and cash balances file and the chart-of-accounts
// file: the year's opening entries of every account, accounts of every class, transfers between
// accounts and between funding sources, retentions compensated in payments, the chart's levels
// and sending months, and the chart-of-accounts option of the installation.

namespace sicom {

namespace fb {
class Transaction;
}

// Runs after the movements of the closed months (scale: the demo's, which multiplies the
// payments); with faulty, one row for each check of the two files that a run can reach. Returns
// the receipts it added (the retained taxes).
int DemoAccountFiles(fb::Transaction& transaction, int scale, bool faulty);

} // namespace sicom
