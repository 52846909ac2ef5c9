#pragma once

#include "core/base/DocumentoPessoa.h" // CpfValido, by which the persons are checked

#include <QString>

namespace sicom {

class ContextoRotina;

// The court organ and unit codes the generation window holds for the chosen entity
// (EdtOrgao, EdtUnidade); the header files write them as given.
struct OrgaoUnidadeJanela
{
    QString Orgao;
    QString Unidade;
};

// The header files that open every Annex II (monthly) remittance, written in this order:
// IDE.TXT (municipality, entity type and period; no trailer), ORGAO.TXT (organ and the
// manager who holds its electronic key), ISI<MMYY>.TXT (software supplier and version) and
// UOC<MMYY>.TXT (the budget unit and its responsible persons). Data problems are logged as
// errors and the lines written as far as the data allow. ORGAO and UOC write the organ and unit
// codes of the run's choices (the window's codes) as given.
void ANEXO_II_IDE(ContextoRotina& contexto);
void ANEXO_II_ORGAO(ContextoRotina& contexto);
void ANEXO_II_ISI(ContextoRotina& contexto);
void ANEXO_II_UOC(ContextoRotina& contexto);

// The appointment code of a person (PROVIMENTO): "01" to "04", empty for anything else.
QString CodigoProvimento(const QString& provimento);

} // namespace sicom
