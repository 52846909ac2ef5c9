#pragma once

namespace sicom {

// Gives the run's list of file routines the Annex II accounts, contracts and procurement files
// built in this library (PCT, CTB, ...). The program calls it once at start-up, before the first
// run; calling it again changes nothing.
void RegistrarRotinasContas();

} // namespace sicom
