#pragma once

namespace sicom {

// Gives the run's list of file routines the Annex II budget-execution files built in this
// library (IDE, ORGAO, ISI, UOC, ...). The program calls it once at start-up, before the
// first run; calling it again changes nothing.
void RegistrarRotinasExecucao();

} // namespace sicom
