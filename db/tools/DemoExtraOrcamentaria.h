#pragma once

namespace sicom {

namespace fb {
class Transaction;
}

// The city hall's extra-budget movements: retentions received and paid over, deposits,
// transfers to and from other entities and the reversals of each kind, every month. With
// faulty set, one entry per check of the extra-budget files (each broken type code, an empty
// description, a bad funding source, a payment without bank movement and a receipt reversal
// without origin).
// The commitments take their keys after pkemp (which is moved on); the movements are repeated
// scale times. Returns how many commitments and receipts were added.
struct ExtraBudgetCounts
{
    int commitments = 0;
    int receipts = 0;
    int liquidations = 0;
};
ExtraBudgetCounts FillExtraBudget(fb::Transaction& transaction, bool faulty, int scale, int& pkemp);

} // namespace sicom
