#pragma once

#include <QString>

namespace sicom {

class TExecucaoGeracao;
class TGeraSicom;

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
// errors and the lines written as far as the data allow. Each routine returns at once when
// the writer refuses its file (run stopped, not ticked).
void ANEXO_II_IDE(TGeraSicom& gera);
void ANEXO_II_ORGAO(TGeraSicom& gera, const OrgaoUnidadeJanela& janela);
void ANEXO_II_ISI(TGeraSicom& gera);
void ANEXO_II_UOC(TGeraSicom& gera, const OrgaoUnidadeJanela& janela);

// The same, as entries of the run's list of file routines (the window's codes come from the
// run's choices).
void ANEXO_II_IDE(TExecucaoGeracao& execucao);
void ANEXO_II_ORGAO(TExecucaoGeracao& execucao);
void ANEXO_II_ISI(TExecucaoGeracao& execucao);
void ANEXO_II_UOC(TExecucaoGeracao& execucao);

// The published CPF rule: eleven digits (a mask is ignored) whose two check digits agree.
bool CpfValido(const QString& cpf);

// The appointment code of a person (PROVIMENTO): "01" to "04", empty for anything else.
QString CodigoProvimento(const QString& provimento);

} // namespace sicom
