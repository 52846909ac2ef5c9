#include "execution_files/RotinasExecucao.h"

#include "execution_files/AnexoII_AlteracaoOrcamentaria.h"
#include "execution_files/AnexoII_AnulacaoOrdemPagamento.h"
#include "execution_files/AnexoII_Cabecalho.h"
#include "execution_files/AnexoII_Empenho.h"
#include "execution_files/AnexoII_ExtraOrcamentaria.h"
#include "execution_files/AnexoII_Liquidacao.h"
#include "execution_files/AnexoII_OrdemPagamento.h"
#include "execution_files/AnexoII_Receita.h"
#include "execution_files/AnexoII_RestosPagar.h"
#include "generation/RotinasArquivos.h"

namespace sicom {

namespace {

// One row per file of this library; the order of the run is the engine's own.
const RotinaDaTabela Rotinas[] = {
    { "IDE", ANEXO_II_IDE },
    { "ORGAO", ANEXO_II_ORGAO },
    { "ISI", ANEXO_II_ISI },
    { "UOC", ANEXO_II_UOC },
    { "COB", ANEXO_II_COB },
    { "EMP", ANEXO_II_EMP },
    { "ANL", ANEXO_II_ANL },
    { "EOC", ANEXO_II_EOC },
    { "REC", ANEXO_II_REC },
    { "ARE", ANEXO_II_ARE },
    { "AOC", ANEXO_II_AOC },
    { "EXT", ANEXO_II_EXT },
    { "AEX", ANEXO_II_AEX },
    { "OPS", ANEXO_II_OPS },
    { "LQD", ANEXO_II_LQD },
    { "ALQ", ANEXO_II_ALQ },
    { "AOP", ANEXO_II_AOP },
    { "RSP", ANEXO_II_RSP },
};

} // namespace

void RegistrarRotinasExecucao()
{
    RegistrarRotinas(Anexo::II, Rotinas);
}

} // namespace sicom
