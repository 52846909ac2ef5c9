#include "account_files/RotinasContas.h"

#include "account_files/AnexoII_ContasBancarias.h"
#include "account_files/AnexoII_Lancamentos.h"
#include "account_files/AnexoII_PlanoContas.h"
#include "account_files/AnexoII_Transferencias.h"
#include "generation/RotinasArquivos.h"

namespace sicom {

namespace {

struct RotinaContas
{
    const char* codigo;
    PonteiroRotinaArquivo rotina;
};

// One row per file of this library; the order of the run is the engine's own.
const RotinaContas Rotinas[] = {
    { "PCT", ANEXO_II_PCT },
    { "TRB", ANEXO_II_TRB },
    { "TFR", ANEXO_II_TFR },
    { "LNC", ANEXO_II_LNC },
    { "CTB", ANEXO_II_CTB },
};

} // namespace

void RegistrarRotinasContas()
{
    for (const RotinaContas& rotina : Rotinas)
        RegistrarRotinaArquivo(Anexo::II, QLatin1String(rotina.codigo), rotina.rotina);
}

} // namespace sicom
