#pragma once

namespace sicom::fb {
class Transaction;
}

namespace sicom {

// The demo's procurements ratified by the city hall in March, one of every modality per step of
// the scale (invitation, price taking, competition, both reverse auctions, auction, waivers and a
// non-requirement, one of them a public call, and a price registration with two price surveys),
// with items, proposals, final results, bidders and their certificates, publications,
// commissions, legal opinions and the month's decrees; the procurement option is switched on.
// With faulty set, a procurement without publications (ABL and DSI log it) whose commission's
// act number does not fit its field.
void FillLicitacoes(fb::Transaction& transaction, int scale, bool faulty);

} // namespace sicom
