#pragma once

namespace sicom::fb {
class Transaction;
}

namespace sicom {

// What the contract annexes print besides the contracts themselves: the bidders' names and
// status, one proposal per bidder (the contracted one first), the publication vehicles, the
// contractor's representative and the persons who signed for the entity.
void FillAnexosContratos(fb::Transaction& transaction);

} // namespace sicom
