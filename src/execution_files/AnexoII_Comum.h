#pragma once

#include <QString>

namespace sicom {

// Helpers that more than one Annex II file routine needs.

// The published CNPJ rule: fourteen digits (a mask is ignored) whose two check digits agree.
bool CnpjValido(const QString& cnpj);

} // namespace sicom
