#pragma once

// The checks the program makes of its database and its suite before any use: the main window
// runs them at start-up, the command-line checker before its run. Each gives the refusal
// message for the user, empty when the check passes.

#include <QString>

namespace sicom {

inline constexpr int AnoPermitidoSicom = 2017;
inline constexpr int ScriptMinimoSicom = 9085;
inline constexpr int VersaoMinimaZorni8Sicom = 800212;

// The client year (CADCLI.MEXER) against the one year the module handles.
QString MotivoRecusaAno(const QString& ano);
// The schema script number of table VERSAO (on the shared connection) against the minimum;
// exercicio is the year shown in the message.
QString MotivoRecusaScript(const QString& exercicio);
// The suite's auxiliary tool zorni8.exe beside the executable and its version; a file whose
// version cannot be read is let through.
QString MotivoRecusaZorni8(const QString& exercicio);

} // namespace sicom
