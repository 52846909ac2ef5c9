#pragma once

#include <QString>

namespace sicom {

namespace fb {
class Transaction;
}

// The court's types of budget alteration the demo's alterations carry (DESALD.TIPO_MS), written as
// the "Dotações" window offers them: the alteration file sends their first two characters, so the
// number must be the type the alteration is.
namespace DemoAlterationType {
inline constexpr const char* SupplementByExcessRevenue = "02 - Suplementação – Excesso de Arrecadação";
inline constexpr const char* SupplementByAnnulment = "03 - Suplementação – Anulação de Dotações";
inline constexpr const char* SpecialBySurplus = "05 - Créditos Especiais – Superávit Financeiro";
inline constexpr const char* SpecialByExcessRevenue = "06 - Créditos Especiais – Excesso de Arrecadação";
inline constexpr const char* Annulment = "09 - Anulação de Dotação Orçamentária";
inline constexpr const char* AnnulmentForReallocation
    = "14 - Anulação de Dotação Orçamentária para Realocação";
inline constexpr const char* Transposition = "15 - Transposição de Recursos – Anulação de Dotações";
inline constexpr const char* SupplementByNewSource = "16 - Suplementação - Nova Fonte de Recurso";
} // namespace DemoAlterationType

// The budget alterations of the demo's March that the alteration file reports beyond
// the monthly supplementation: a supplementation by annulment of another line and by excess revenue,
// a type 16 alteration, a special credit, a reallocation into a reopened credit, a special credit
// opened by decree and an alteration of the plan, each with its decree and law, and the element
// columns of the budget lines. With faulty set, the rows each of the file's
// checks reports (an unknown function, laws without date).
void FillBudgetAlterations(fb::Transaction& transaction, bool faulty);

// Writes the documents of the laws the demo's budget alterations of a month cite into that
// month's Annex II folder (created when missing), named as the alteration file looks for them:
// the kind of the law's record, its number and its year ("SUP002517.doc"), one of them in
// capitals as a user may save it. With faulty the special credit's document is left out.
// Raises std::runtime_error when a document cannot be written.
void PlaceDemoAlterationLawDocuments(const QString& annexFolder, int month, bool faulty);

} // namespace sicom
