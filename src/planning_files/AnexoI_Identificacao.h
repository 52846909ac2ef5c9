#pragma once

namespace sicom {

class ContextoRotina;

// The identification files that open an Annex I (planning) remittance, written in this order:
// IDE.TXT (municipality and plan years, no trailer), ORGAO.TXT (every entity still existing in
// the budget year), ISI<year>.TXT (software supplier) and UOC<year>.TXT (every entity with
// plan actions). They describe the municipality as a whole, so organ and unit codes come from
// the entity register, not from the codes the window holds for one entity.
void ANEXO_I_IDE(ContextoRotina& contexto);
void ANEXO_I_ORGAO(ContextoRotina& contexto);
void ANEXO_I_ISI(ContextoRotina& contexto);
void ANEXO_I_UOC(ContextoRotina& contexto);

} // namespace sicom
