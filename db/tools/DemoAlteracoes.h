#pragma once

namespace sicom {

namespace fb {
class Transaction;
}

// The budget alterations of the demo's closing month that the alteration file reports beyond
// the monthly supplementation: a type 16 alteration, a supplementation, a special credit, a
// reallocation, a decree credit and an alteration of the plan, each with its decree and law,
// and the element columns of the budget lines. With faulty set, the rows each of the file's
// checks reports (an unknown function, laws without date).
void FillBudgetAlterations(fb::Transaction& transaction, bool faulty);

} // namespace sicom
