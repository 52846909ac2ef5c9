#pragma once

namespace sicom::fb {
class Transaction;
}

namespace sicom {

// The demo's contracts with their amendments, procurement processes and entity groups, for the
// search windows: 30 contracts and 20 processes per step of the scale, over the demo's
// creditors (codes 2 to 8) and entities (1 to 3).
void FillContratosLicitacoes(fb::Transaction& transaction, int scale);

} // namespace sicom
