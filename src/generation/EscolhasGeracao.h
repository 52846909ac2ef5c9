#pragma once

#include <QString>

namespace sicom {

// The window's choices that one run reads (texts and indexes of its lists and edits).
struct EscolhasGeracao
{
    int IndiceTipo = -1; // ComboTipo: 0 Annex I, 1 Annex II, -1 none chosen
    QString TextoTipo; // the annex item ("SUBANEXO II - BALANCETES")
    QString Local; // edtLocal: the output folder, ending with a separator
    QString Orgao; // EdtOrgao
    QString Unidade; // EdtUnidade
    int IndiceMes = -1; // ComboMes
    QString TextoMes; // "06 - JUNHO" or "< SEM FINALIZAÇÃO DO DIARIO >"
    int IndiceEntidade = -1; // ComboTipoENT
    QString TextoEntidade; // "0001 - PREFEITURA MUNICIPAL"
};

} // namespace sicom
