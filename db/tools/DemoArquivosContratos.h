#pragma once

namespace sicom {

namespace fb {
class Transaction;
}

// The month's contract movements and organ changes that CON and AAL send, over the contracts the
// commitments already use: in March, works contracts with the works they concern, an addendum
// that raises a contract's value and one that lowers it, a contract rescinded with its addenda
// and one rescinded without any; organ and unit changes of the city hall and the health fund
// (one without end date, one that ends before it starts). With faulty, one row per check of
// CON in the city hall's March: a contract year of two digits, a works contract without its
// sub-subject and an addendum whose term number does not fit its field.
void FillContractFiles(fb::Transaction& transaction, bool faulty);

} // namespace sicom
