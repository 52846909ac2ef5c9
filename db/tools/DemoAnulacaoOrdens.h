#pragma once

namespace sicom {

namespace fb {
class Transaction;
}

struct DemoDatabaseResult;

// The demo's payment annulments and restos a pagar of earlier years, added after the payment
// orders and liquidations. Every month from January to March (as often as the scale says) the city hall pays
// and then annuls in part a budget order (with retentions given back), pays and annuls an
// extra-budget order from the cash account, annuls part of a paid commitment (kind "DA") and pays
// a resto a pagar of 2015; a resto of 2015 and one of 2016 never move. With faulty, one row per
// check of the annulment file in March: a liquidation number of seven digits, an
// account without class and a restos annulment whose liquidation cannot be found. The
// commitments, liquidations and orders added are counted in result.
void FillPaymentAnnulments(fb::Transaction& transaction, int scale, bool faulty, DemoDatabaseResult& result);

} // namespace sicom
