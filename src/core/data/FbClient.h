#pragma once

// The Firebird client library, loaded at run time by name (FbClient.cpp): which file, whether it
// loads, its shutdown at program end and the termination signals it would otherwise catch.

#include <QString>

#include <functional>

namespace sicom::fb {

// The file actually loaded for a configured client library name: a Windows name (ending
// ".dll", any case) or an empty name means the platform's own "libfbclient.so.2".
QString ClientLibraryFileName(const QString& configuredName);
// Whether the client library can be loaded (the driver check of the start-up).
bool ClientLibraryLoadable(const QString& configuredName);

// Shuts down every loaded client library (engine threads); call once at program end. Returns
// whether it ended within the time given, the server probes and attempts left on their threads
// included; when not, the caller should end the process without waiting for the library again
// (its exit handlers would).
bool ShutdownClientLibraries(int milliseconds = 1500);

// The client library catches SIGINT and SIGTERM itself: left alone it only shuts its own
// connections down and the program keeps running, deaf to a logout or a kill. With a handler
// set, such a signal is refused to the library and the handler runs instead (on a thread of
// its own: it must only post work to the program's own thread). An empty handler gives the
// signals back to whoever had them before.
void SetTerminationRequestHandler(std::function<void()> handler);

} // namespace sicom::fb
