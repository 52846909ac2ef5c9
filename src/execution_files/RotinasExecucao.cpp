#include "execution_files/RotinasExecucao.h"

#include "execution_files/AnexoII_Cabecalho.h"
#include "execution_files/AnexoII_Empenho.h"
#include "generation/RotinasArquivos.h"

namespace sicom {

namespace {

struct RotinaExecucao
{
    const char* codigo;
    PonteiroRotinaArquivo rotina;
};

// One row per file of this library; the order of the run is the engine's own.
const RotinaExecucao Rotinas[] = {
    { "IDE", ANEXO_II_IDE },
    { "ORGAO", ANEXO_II_ORGAO },
    { "ISI", ANEXO_II_ISI },
    { "UOC", ANEXO_II_UOC },
    { "COB", ANEXO_II_COB },
    { "EMP", ANEXO_II_EMP },
    { "ANL", ANEXO_II_ANL },
    { "EOC", ANEXO_II_EOC },
};

} // namespace

void RegistrarRotinasExecucao()
{
    for (const RotinaExecucao& rotina : Rotinas)
        RegistrarRotinaArquivo(Anexo::II, QLatin1String(rotina.codigo), rotina.rotina);
}

} // namespace sicom
