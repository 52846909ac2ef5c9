#pragma once

namespace sicom {

namespace fb {
class Transaction;
}

// The demo's commitment data beyond the plain commitments: the budget lines' element parts, the
// authoriser of each budget unit, works with their inspectors, contracts, the modality, process
// and works of the commitments and partial annulments in every month. With faulty, rows that
// each check of the commitment files must report (all for the city hall in March).
// Runs after the movements are filled; the annulments grow with the scale. Returns the
// commitment rows (DESPES) it added.
int FillDemoCommitments(fb::Transaction& transaction, int scale, bool faulty);

} // namespace sicom
