#pragma once

#include <QString>

namespace sicom {

// Helpers that more than one Annex II file routine needs.

// The published CNPJ rule: fourteen digits (a mask is ignored) whose two check digits agree.
bool CnpjValido(const QString& cnpj);

// The creditor kind of every file that sends a creditor: "2" for a company (DESFOR.CODTIP read
// as a number is 1, so "1", "01" and " 1" alike), else "1".
QString TipoCredor(const QString& codTip);

} // namespace sicom
