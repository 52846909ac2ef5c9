#pragma once

#include <QString>

namespace sicom {

class ContextoRotina;

// CON<MMYY>.TXT: every contract of the entity that received a positive commitment in the month
// on an ordinary budget line (record 10), the works it concerns (11) and its addenda: those of
// the month for works contracts (21), the month's value changes, increases and decreases alike,
// with the contract's running value (22), and, when the contract was rescinded in the month, each
// of its addenda with the value cancelled (23). A contract's other records are found by its own
// code, never by the part of it that the court receives as its number. Every problem is logged
// on its line and the line is still written.
void ANEXO_II_CON(ContextoRotina& contexto);

// The number of an addendum's term as the four-digit field takes it: the digits before the "/"
// of TERMO ("00012/17" gives "12"), without leading zeros. A number of more than four digits is
// returned whole, so that the writer cuts and logs it instead of letting the line grow.
QString NumeroTermoAditivo(const QString& termo);

} // namespace sicom
