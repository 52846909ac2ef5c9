#pragma once

namespace sicom {

namespace fb {
class Transaction;
}

struct DemoDatabaseResult;

// The demo's payment-order scenarios, added after the monthly movements: treasurers, the
// budget lines' classification parts, retentions of several types on the paid orders, and per
// month from January to March a cheque paying three orders, cash payments, restos a pagar (one registered
// liquidation), an extra-budget payment and an order paid through a deduction only, each as often
// as the scale says. The faulty variant adds one row per check of the payment-order file. The
// commitments, liquidations and orders added are counted in result.
void FillPaymentOrders(fb::Transaction& transaction, int scale, bool faulty, DemoDatabaseResult& result);

} // namespace sicom
