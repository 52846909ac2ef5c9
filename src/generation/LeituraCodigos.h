#pragma once

// How the files read a code or a flag that the suite keeps as typed: a CHAR column pads it with
// blanks, a user types " 1" or "me". Read through one rule, a row is compared and written the
// same way by every file, instead of one file zero-filling what another refuses.

#include "generation/Ret.h"

#include <QString>

namespace sicom {

// A code (sub-element, account, function): without the blanks and control characters around it.
inline QString LerCodigo(const QString& valor)
{
    return TrimControle(valor);
}

// A flag or a code of letters ("S"/"N", "ME", "EPP"): read as a code, in upper case.
inline QString LerFlag(const QString& valor)
{
    return TrimControle(valor).toUpper();
}

} // namespace sicom
