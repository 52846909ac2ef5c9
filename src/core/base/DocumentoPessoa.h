#pragma once

#include <QString>

namespace sicom {

// The published check-digit rules of a person's (CPF) and a company's (CNPJ) number, shared by
// the file routines, the analysis before a run and the register windows. Only the digits count
// (a mask such as "111.444.777-35" is ignored); a number of another length, or of one digit
// repeated (which passes the arithmetic but is never issued), is not valid.
bool CpfValido(const QString& cpf);
bool CnpjValido(const QString& cnpj);

} // namespace sicom
