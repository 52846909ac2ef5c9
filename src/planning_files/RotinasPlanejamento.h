#pragma once

namespace sicom {

// Gives the run the routines of the Annex I (planning) files of this library.
void RegistrarRotinasPlanejamento();

} // namespace sicom
