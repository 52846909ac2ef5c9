#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace sicom {

// Every screen that a log entry, a check before the run or the analysis names as where a value
// is corrected, one spelling each. This program's windows are named as its group bar shows them
// ("Configurações > Entidades": the group, then the item); the screens of the accounting suite's
// other modules by their menu path ("Contas > Conta Corrente > Manutenção").
enum class Tela {
    // This program's windows.
    GerarTxt,
    Entidades,
    Responsaveis,
    AlterarOrgaoUnidade,
    MunicipioOrgao,
    FichaExtra,
    ConfigReceitas,
    CategEconRestos,
    Dotacoes,
    DevolucaoDuodecimo,
    FonteRecurso,
    LicitacaoNoEmpenho,
    DecretoPregao,
    PublicacoesLic,
    LiqRestos,
    Pcasp,
    ControleEnvios,
    ControleDocumentos,
    VinculoBG,
    // The accounting system (module Contas).
    ContasFornecedores,
    ContasContratos,
    ContasObras,
    ContasFiscaisObra,
    ContasEntidadesContabeis,
    ContasCargosEntidade,
    ContasFonteRecurso,
    ContasAutorizador,
    ContasProdutos,
    ContasContaCorrente,
    ContasOrdemCredito,
    ContasFichasDespesa,
    ContasDotacao,
    ContasEmpenho,
    ContasRestosPagar,
    ContasLiquidacao,
    ContasOrdemPagamento,
    ContasLancamentosReceita,
    ContasFichasReceita,
    ContasTabelaReceitas,
    ContasFichasExtras,
    ContasAdiantamentos,
    ContasDiario,
    ContasBoletimCaixa,
    ContasLicitacoes,
    ContasFasesLicitacao,
    ContasPareceres,
    ContasRegistroPreco,
    ContasComissoes,
    ContasOrcamentosLicitacao,
    // The purchasing module.
    ComprasProdutos,
    ComprasUnidadesMedida,
    // The budget and plan modules.
    OrcamentoParametros,
    OrcamentoFichasDespesa,
    OrcamentoFichasReceita,
    PpaLeiPpa,
    PpaLeiLdo,
    PpaProgramas,
    PpaAcoes,
    PpaProjetosAtividades,
};

struct DadosTela
{
    Tela tela;
    // This program's windows: the group bar's group and item captions. The other modules' screens:
    // the module and the menu path under it.
    QStringView grupo;
    QStringView item;
    bool doPrograma;

    // "Configurações > Entidades", "Contas > Conta Corrente > Manutenção".
    QString Caminho() const { return grupo.toString() + QStringLiteral(" > ") + item.toString(); }
};

// The whole table, in the order of the enumeration.
std::span<const DadosTela> TabelaTelas();
const DadosTela& DadosDaTela(Tela tela);
// The screen's name as entries write it.
inline QString Onde(Tela tela)
{
    return DadosDaTela(tela).Caminho();
}
// "Corrigir em <screen>".
inline QString CorrigirEm(Tela tela)
{
    return QStringLiteral("Corrigir em ") + Onde(tela);
}
// The screen an entry's hint names after "Corrigir em " (the longest name of the table that
// follows it), or none.
std::optional<Tela> TelaNomeadaEm(QStringView resolver);

} // namespace sicom
