#include "planning_files/RotinasPlanejamento.h"

#include "generation/RotinasArquivos.h"
#include "planning_files/AcoesPlano.h"
#include "planning_files/AnexoI_Identificacao.h"
#include "planning_files/AnexoI_Orcamento.h"
#include "planning_files/AnexoI_PlanoLeis.h"

#include <QDir>

namespace sicom {

namespace {

// One row per file of this library; the order of the run is the engine's own.
const RotinaDaTabela Rotinas[] = {
    { "IDE", ANEXO_I_IDE },
    { "ORGAO", ANEXO_I_ORGAO },
    { "ISI", ANEXO_I_ISI },
    { "UOC", ANEXO_I_UOC },
    { "LPP", ANEXO_I_LPP },
    { "PRO", ANEXO_I_PRO },
    { "AMP", ANEXO_I_AMP },
    { "LDO", ANEXO_I_LDO },
    { "LOC", ANEXO_I_LOC },
    { "REC", ANEXO_I_REC },
    { "DSP", ANEXO_I_DSP },
};

} // namespace

void RegistrarRotinasPlanejamento()
{
    RegistrarRotinas(Anexo::I, Rotinas);
    RegistrarArquivosLaterais(Anexo::I, QStringLiteral("AMP"), [](const EstadoGeracao& estado) {
        return QStringList { QDir(estado.PastaDados).filePath(AcoesPlano::NomeArquivo) };
    });
}

} // namespace sicom
