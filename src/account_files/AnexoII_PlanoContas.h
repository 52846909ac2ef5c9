#pragma once

#include <QString>

namespace sicom {

class ContextoRotina;

// PCT<MMYY>.TXT: the court's chart of accounts as the month sends it. Record 10 with the
// entity's unit type and the sending type (0 in January, 2 after), records 11 with the levels of
// the accounts sent and their digit counts, records 12 with one account each: every account of
// CONPLA_TCE with a court code whose sending month (ENVIADO_TCE, "01" to "12") is the run's month
// in January and any month up to the run's afterwards. With the chart-of-accounts option off the
// file holds only its trailer. Logs nothing itself; the organ check of the entity logs its own.
void ANEXO_II_PCT(ContextoRotina& contexto);

} // namespace sicom
