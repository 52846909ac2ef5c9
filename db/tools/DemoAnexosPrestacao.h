#pragma once

// The rows of the monthly-account annexes that the demo's movements do not give by themselves:
// the typed-in annex tables (social-security contributions, tax benefits, account-taking
// processes, the fund's resources and rates) and the assets bought and written off, for every
// entity and month, the city hall's agreements and their amendments, and the titles of the
// extra-budget ledger accounts.

namespace sicom {

namespace fb {
class Transaction;
}

void FillAnexosPrestacao(fb::Transaction& transaction);

// The banks' statements of each month's end, taken from the finished cash book (run last).
void FillExtratosBancarios(fb::Transaction& transaction);

} // namespace sicom
