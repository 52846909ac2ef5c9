#pragma once

// The database routines of Funcoes: statements on the shared connection of the data module.

#include <QString>
#include <QVariantList>

namespace sicom {

// Runs one statement on the shared connection, committing on its own, with every value as
// a bound parameter. A failure shows "Erro no processo de gravação do registro." and returns
// false, so that a caller can stop before a later statement that depends on this one. A wait
// the user gave up is no failure to save: its fb::WaitGivenUp reaches the caller.
bool ExecSQL(const QString& sql, const QVariantList& params = {});
// The same, but a failure raises the database error (nothing shown here): for chains whose
// later statements would destroy data when an earlier one failed.
void ExecSQLOuFalha(const QString& sql, const QVariantList& params = {});

bool VerificaOrgaoDuplicado(); // two or more entities share a court organ code

} // namespace sicom
