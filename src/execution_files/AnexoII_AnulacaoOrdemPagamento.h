#pragma once

namespace sicom {

class ContextoRotina;

// AOP<MMYY>.TXT: the payment orders (or parts of them) the entity annulled in the month. Two
// sources are collected first and merged by the court's keys: orders of the month that annul
// earlier payments (budget "OR", restos a pagar "RE" and extra-budget "EX" orders), and
// annulments of commitments ("DA") with the orders that had paid the annulled commitment. Then
// one record 10 per annulled order line, under it its liquidations (11), each bank document with
// its funding source (12 and 13) and the retentions given back (14). Feeds the funding-source
// comparison ("AOP" entries); registers no accounting-entry keys.
void ANEXO_II_AOP(ContextoRotina& contexto);

} // namespace sicom
