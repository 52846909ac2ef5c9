#pragma once

namespace sicom {

class TExecucaoGeracao;
class TGeraSicom;

// The identification files that open an Annex I (planning) remittance, written in this order:
// IDE.TXT (municipality and plan years, no trailer), ORGAO.TXT (every entity still existing in
// the budget year), ISI<year>.TXT (software supplier) and UOC<year>.TXT (every entity with
// plan actions). They describe the municipality as a whole, so organ and unit codes come from
// the entity register, not from the codes the window holds for one entity.
// Each routine returns at once when the writer refuses its file (run stopped, not ticked).
void ANEXO_I_IDE(TGeraSicom& gera);
void ANEXO_I_ORGAO(TGeraSicom& gera);
void ANEXO_I_ISI(TGeraSicom& gera);
void ANEXO_I_UOC(TGeraSicom& gera);

// The same, as entries of the run's list of file routines.
void ANEXO_I_IDE(TExecucaoGeracao& execucao);
void ANEXO_I_ORGAO(TExecucaoGeracao& execucao);
void ANEXO_I_ISI(TExecucaoGeracao& execucao);
void ANEXO_I_UOC(TExecucaoGeracao& execucao);

} // namespace sicom
