#pragma once

#include <QString>

namespace sicom {

class ContextoRotina;

// The planning laws of an Annex I remittance, for the whole municipality, written in this
// order after the identification files:
// LPP<year>.TXT  the multi-year plan law and its latest alteration in force on 1 January;
// PRO<year>.TXT  the plan's programs with their resources per plan year;
// AMP<year>.TXT  the plan's actions with targets and resources; also AMP_DSP.XML in the
//                year's data folder, which DSP checks the budget against;
// LDO<year>.TXT  the guidelines law, its fiscal and bimonthly targets, and a warning for each
//                law document (LDO/LOA/PPA + municipality + year + ".doc") missing beside
//                the text files;
// LOC<year>.TXT  the budget law.
// An empty date is written as eight zeros in every date field of these files.
void ANEXO_I_LPP(ContextoRotina& contexto);
void ANEXO_I_PRO(ContextoRotina& contexto);
void ANEXO_I_AMP(ContextoRotina& contexto);
void ANEXO_I_LDO(ContextoRotina& contexto);
void ANEXO_I_LOC(ContextoRotina& contexto);

// The name of a law document of the year ("LDO", "LOA", "PPA"): LDO14217.doc for
// municipality 142 in 2017.
QString NomeDocumentoLei(const QString& lei, const QString& codMunicipio, const QString& exercicio);

} // namespace sicom
