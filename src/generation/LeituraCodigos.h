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

// A switch read as a flag: on when it reads as ligado ("S", "1").
//
// Inside a statement a flag column is read the same way, as UPPER(TRIM(column)) compared with a
// literal in upper case ("descon", " S" and "Receita desc." compare as "DESCON", "S" and
// "RECEITA DESC."). A flag column a statement compares raw is one the checks before the run
// refuse in any other form (VerificacoesGeracao::ColunasConferidasNaForma). The test
// LeituraDeFlags.CadaComparacaoPassaPelaRegra holds every registered statement of the run and
// the files to one of the two, and the sources to LerFlag.
inline bool FlagLigada(const QString& valor, const char* ligado = "S")
{
    return LerFlag(valor) == QLatin1String(ligado);
}

} // namespace sicom
