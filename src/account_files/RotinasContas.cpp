#include "account_files/RotinasContas.h"

#include "account_files/AnexoII_ArquivosSimples.h"
#include "account_files/AnexoII_ContasBancarias.h"
#include "account_files/AnexoII_Contratos.h"
#include "account_files/AnexoII_DecretosAdesoesDispensas.h"
#include "account_files/AnexoII_Lancamentos.h"
#include "account_files/AnexoII_Licitacoes.h"
#include "account_files/AnexoII_PlanoContas.h"
#include "account_files/AnexoII_Transferencias.h"
#include "generation/RotinasArquivos.h"

namespace sicom {

namespace {

// One row per file of this library; the order of the run is the engine's own.
const RotinaDaTabela Rotinas[] = {
    { "CON", ANEXO_II_CON },
    { "CVC", ANEXO_II_CVC },
    { "ECL", ANEXO_II_ECL },
    { "DFR", ANEXO_II_DFR },
    { "DIC", ANEXO_II_DIC },
    { "DCL", ANEXO_II_DCL },
    { "PAR", ANEXO_II_PAR },
    { "PCT", ANEXO_II_PCT },
    { "AAL", ANEXO_II_AAL },
    { "TRB", ANEXO_II_TRB },
    { "TFR", ANEXO_II_TFR },
    { "LNC", ANEXO_II_LNC },
    { "CTB", ANEXO_II_CTB },
    { "ABL", ANEXO_II_ABL },
    { "ARP", ANEXO_II_ARP },
    { "DMR", ANEXO_II_DMR },
    { "DSI", ANEXO_II_DSI },
    { "HBL", ANEXO_II_HBL },
    { "HML", ANEXO_II_HML },
    { "JGL", ANEXO_II_JGL },
    { "PRL", ANEXO_II_PRL },
    { "RPL", ANEXO_II_RPL },
};

} // namespace

void RegistrarRotinasContas()
{
    RegistrarRotinas(Anexo::II, Rotinas);
    for (const char* codigo : { "TRB", "TFR" })
        RegistrarArquivosLaterais(Anexo::II, QLatin1String(codigo),
            [](const EstadoGeracao&) { return ArquivosTemporariosTransferencias(); });
}

} // namespace sicom
