#pragma once

namespace sicom {

class ContextoRotina;

// AAL<MMYY>.TXT: the changes of the entity's court organ and unit codes (TCEMS_ALT_ORGAO) that
// start in the month and have not ended before it; a change without end date is sent once, in
// the month it starts. A month without changes holds only the trailer.
void ANEXO_II_AAL(ContextoRotina& contexto);

// Files the court's list holds that the municipality has nothing to send in: each is written
// with its trailer line only, so that the remittance carries every file of the list.
void ANEXO_II_CVC(ContextoRotina& contexto); // vehicles and fuel consumption
void ANEXO_II_ECL(ContextoRotina& contexto); // fuel and lubricant stock
void ANEXO_II_DFR(ContextoRotina& contexto); // funding sources
void ANEXO_II_DIC(ContextoRotina& contexto); // consolidated debt
void ANEXO_II_DCL(ContextoRotina& contexto); // data complementary to the fiscal responsibility law
void ANEXO_II_PAR(ContextoRotina& contexto); // actuarial projection of the pension scheme

} // namespace sicom
