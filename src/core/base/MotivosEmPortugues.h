#pragma once

#include <QString>

namespace sicom {

// A box's text with the reasons that libraries, the system and the database engine give in
// English put in Portuguese: the Firebird engine, libzip, the C library's and Qt's file errors
// pass their own words on ("Seek error: No space left on device"), and the user reads every box
// in Portuguese. Only those fixed phrases are replaced; the program's own texts stay as they are.
// Every message box passes its text through here.
QString MotivosEmPortugues(const QString& texto);

} // namespace sicom
