#pragma once

// The window's handling of database errors: the boxes of TraducaoErros, shown.

#include "core/data/TraducaoErros.h"

#include <QString>

#include <exception>

namespace sicom {

// Shows the translation of a database error message; returns true. A deadlock asks the
// application to end. The overload for an exception also reads a Firebird error's codes.
bool Tratar_Erro(const QString& message);
bool Tratar_Erro(const std::exception& error);

} // namespace sicom
