#pragma once

// The demo municipality's planning data beyond the plan, guidelines and budget laws that the
// demo generator writes itself: the plan's alteration laws, the rows of the faulty variant
// that the planning files must report, and the law documents a user places beside the Annex I
// text files.

#include <QString>

namespace sicom {

namespace fb {
class Transaction;
}

// Alteration laws of the plan; with faulty, one row for each check of the planning files.
void DemoPlanningExtras(fb::Transaction& transaction, bool faulty);

// Writes the law documents of the demo's budget year into an Annex I folder (created when
// missing): LDO14217.doc, LOA14217.doc and the plan's as "ppa14217.DOC" (the name as a user
// may save it: documents are found whatever their case). With faulty the plan's document is
// left out. Raises std::runtime_error when a document cannot be written.
void PlaceDemoLawDocuments(const QString& annexFolder, bool faulty);

} // namespace sicom
