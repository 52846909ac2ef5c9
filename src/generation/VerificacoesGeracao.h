#pragma once

#include "generation/OrigemCampos.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace sicom {

class TExecucaoGeracao;
struct GanchosGeracao;

// One row of the court's standard funding-source table (UF 'MS', year 2017) as the checks
// read it.
struct LinhaPadraoFonte
{
    QString Grupo, Especificacao, Detalhamento, Natureza, Descricao;
};

// The consistency checks made before a run writes any file. Every finding is an entry of the
// run's error log (file "FonteDeRecurso", "CTB" or "Codigos", line 0); the run stops afterwards when any
// of them is an error. A check looks at the entities whose data the remittance carries: for
// Annex II the run's entity, for Annex I (the municipality's planning) every entity.
class VerificacoesGeracao
{
public:
    explicit VerificacoesGeracao(TExecucaoGeracao& execucao);

    // Funding sources of expense lines, budget lines and bank accounts against the standard table.
    void VerificarFontesDespesaEContas();
    // Funding source of each budget revenue line against its revenue nature.
    void VerificarNaturezaReceita();
    // Funding sources of the budget module against those of the accounts module.
    void VerificarOrcamentoDisponivel();
    // The rows whose codes and flags the files would not read as written (a flag in lower case,
    // after blanks, or neither of its two values): each an error naming the row, so that no row
    // leaves the files without a word.
    void VerificarCodigosGravados();
    // The flag columns ("DESDIS.EXTRA") whose rows the check above names in any form but the one
    // the files compare: the only flag columns a file's statement may compare raw.
    static QStringList ColunasConferidasNaForma();
    // The rows the files read through a join to a register (an order, an entity, an account, a
    // revenue code, an action) whose register row is missing: each an error naming the row and
    // the code, so that the join does not leave it out of its file without a word.
    void VerificarCadastrosDasLinhas();
    // The court's bank fields (only when ContaTce is "S").
    void VerificarDadosBancariosTce();
    // The court classification of the entity's bank accounts (Annex II).
    void VerificarClassificacaoContas();
    // The month's cash-book rows of a deduction ('DESCON') without the deduction's receipt
    // ("Receita Desc.") that cancels it: no money leaves the bank, so the bank file does not count
    // them, while the cash book and the journal take them out. Each a warning naming the row, so
    // that the file's balances and the cash book's never part without a word (Annex II, when
    // the run writes CTB).
    void VerificarDescontosSemReceita();
    // The two payment-allocation questions (Annex II); false stops the run.
    bool VerificarRateios();

    // Whether a line's detail is allowed by the standard rows of its nature, group and
    // especificação (the code's middle part): 'XXX', empty, '5XX' for details beginning
    // with 5, or the detail itself.
    static bool DetalhamentoCompativel(const QVector<LinhaPadraoFonte>& linhasNatureza, const QString& grupo,
        const QString& especificacao, const QString& detalhamento);
    // The revenue nature of a court revenue code: nine digits for deductions (beginning
    // with 9), eight otherwise.
    static QString NaturezaReceita(const QString& codMs);

private:
    const QVector<LinhaPadraoFonte>& Padrao();
    bool AnexoI() const;
    // The rows the remittance carries: for Annex II the run's entity and month; for Annex I every
    // entity (all null).
    struct Periodo
    {
        QVariant entidade, inicio, fim;
    };
    Periodo Remessa() const;
    void Registrar(bool advertencia, const QString& arquivo, const QString& campo, const QString& descricao,
        const QString& resolver);
    // The same naming the row and the screen that corrects it.
    void Registrar(bool advertencia, const QString& arquivo, const QString& campo, const QString& descricao,
        const OrigemCampos& origem, const QString& detalhe = QString());

    TExecucaoGeracao& m_execucao;
    QVector<LinhaPadraoFonte> m_padrao;
    bool m_padraoLido = false;
};

// Installs the adjustments and the checks in the run's hooks (the analysis stays as it is).
void InstalarVerificacoesEAjustes(GanchosGeracao& ganchos);

} // namespace sicom
