#pragma once

// What the closing analysis and the bimonthly revenue comparison read besides the demo's budget:
// the suite's own chart and journal (CONPLA, CONPLA_GORV, CONDIA: opening balances of every
// entity on 1 January, then each day's money in and out of its cash book), and the monthly revenue
// forecast (PREREC, a twelfth of each revenue line's budget per month).

namespace sicom {

namespace fb {
class Transaction;
}

// Runs after the receipts and liquidations exist.
void FillAnaliseExercicio(fb::Transaction& transaction);
// Once the cash book is final: the journal's cash (111101) opens with the entities' cash book
// openings and moves with its money in and out, against the result.
void FillAnaliseCaixa(fb::Transaction& transaction);

} // namespace sicom
