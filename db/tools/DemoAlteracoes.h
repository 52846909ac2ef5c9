#pragma once

#include <QString>

namespace sicom {

namespace fb {
class Transaction;
}

// The budget alterations of the demo's March that the alteration file reports beyond
// the monthly supplementation: a type 16 alteration, a supplementation, a special credit, a
// reallocation, a decree credit and an alteration of the plan, each with its decree and law,
// and the element columns of the budget lines. With faulty set, the rows each of the file's
// checks reports (an unknown function, laws without date).
void FillBudgetAlterations(fb::Transaction& transaction, bool faulty);

// Writes the documents of the laws the demo's budget alterations of a month cite into that
// month's Annex II folder (created when missing), named as the alteration file looks for them:
// the kind of the law's record, its number and its year ("SUP002517.doc"), one of them in
// capitals as a user may save it. With faulty the special credit's document is left out.
// Raises std::runtime_error when a document cannot be written.
void PlaceDemoAlterationLawDocuments(const QString& annexFolder, int month, bool faulty);

} // namespace sicom
