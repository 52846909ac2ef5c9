#pragma once

namespace sicom {

namespace fb {
class Transaction;
}

struct DemoDatabaseResult;

// The demo's liquidation data, added after the movements: the columns the liquidation files
// read (budget classification parts, authorisers, creditors' registrations), every document
// kind, partial annulments of March's unpaid liquidations, restos a pagar of 2016
// liquidated every month with one annulled; with faulty, one case per check of LQD and ALQ in
// the city hall's March.
// The commitments and liquidations (annulments included) it adds are counted in result.
void FillLiquidations(fb::Transaction& transaction, int scale, bool faulty, DemoDatabaseResult& result);

} // namespace sicom
