#pragma once

// The check that a connection reads and writes texts as the suite's Windows programs do:
// Windows-1252 bytes both in a WIN1252 column and in a column without a character set (NONE),
// byte for byte. Shared by the embedded and the real-server tests.

#include <QString>

namespace sicom::fb {
class Connection;
}

namespace sicom::test {

// The text of the check, with the characters that differ between the encodings.
extern const QString kTextoAcentuado; // "AÇÃO – nº"

// Creates the table (a name of its own for each caller), writes rows as a Windows program
// leaves them and as this program writes them, and checks with GoogleTest what comes back
// through the layer and what bytes lie in the columns.
void ConferirTextoWindows1252(fb::Connection& conexao, const QString& tabela);

} // namespace sicom::test
