#pragma once

namespace sicom {

// Asks the application to end once control returns to the message loop (a queued quit),
// and raises a flag that the program body checks before entering the loop. Any layer may
// ask (a missing database driver, a deadlock); only the program body ends.
void SolicitarFimDaAplicacao();
bool FimDaAplicacaoSolicitado();
void LimparFimDaAplicacao(); // tests

} // namespace sicom
