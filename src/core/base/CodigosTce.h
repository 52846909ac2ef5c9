#pragma once

#include <QString>

namespace sicom {

// The court writes its revenue and account codes with or without "." separators (and now and
// then with blanks); the database keeps digits only. Every comparison of such codes goes
// through this form, so a code matches whichever way the court's file writes it.
QString CodigoTceCanonico(const QString& codigo);

} // namespace sicom
