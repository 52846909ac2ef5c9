#include "generation/TelasCorrecao.h"

#include <array>

namespace sicom {

namespace {

using T = Tela;

// Lists the correction screens, one row per Tela value, each with its group, its path and a flag,
// and resolves a screen from the text of a resolution message. The table is indexed directly by
// the enumeration, and the static_asserts check at compile time that rows and values line up, so
// DadosDaTela needs no search. TelaNomeadaEm finds the marker "Corrigir em " and picks the row
// whose Caminho text the rest of the message begins with, preferring the longest when several fit.
// The flag is true for the first nineteen rows (groups SICOM, Configurações and Cadastros) and
// false for all that follow.
constexpr std::array kTelas {
    DadosTela { T::GerarTxt, u"SICOM", u"Gerar TXT", true },
    DadosTela { T::Entidades, u"Configurações", u"Entidades", true },
    DadosTela { T::Responsaveis, u"Configurações", u"Responsáveis", true },
    DadosTela { T::AlterarOrgaoUnidade, u"Configurações", u"Alterar Orgão/Unidade", true },
    DadosTela { T::MunicipioOrgao, u"Configurações", u"Municipio/Orgão", true },
    DadosTela { T::FichaExtra, u"Configurações", u"Ficha Extra", true },
    DadosTela { T::ConfigReceitas, u"Configurações", u"Config. Receitas", true },
    DadosTela { T::CategEconRestos, u"Configurações", u"Categ. Econ de Restos a Pagar", true },
    DadosTela { T::Dotacoes, u"Configurações", u"Dotações", true },
    DadosTela { T::DevolucaoDuodecimo, u"Configurações", u"Devolução Duod./Transf.", true },
    DadosTela { T::FonteRecurso, u"Configurações", u"Fonte Recurso", true },
    DadosTela { T::LicitacaoNoEmpenho, u"Cadastros", u"Licitação no Emp.", true },
    DadosTela { T::DecretoPregao, u"Cadastros", u"Decreto Pregão", true },
    DadosTela { T::PublicacoesLic, u"Cadastros", u"Publicações Lic.", true },
    DadosTela { T::LiqRestos, u"Cadastros", u"Liq.Restos", true },
    DadosTela { T::Pcasp, u"Cadastros", u"PCASP", true },
    DadosTela { T::ControleEnvios, u"Cadastros", u"Controle de Envios", true },
    DadosTela { T::ControleDocumentos, u"Cadastros", u"Controle de Documentos", true },
    DadosTela { T::VinculoBG, u"Cadastros", u"Vínculo com o B.G.", true },

    DadosTela { T::ContasFornecedores, u"Contas", u"Cadastros Auxiliares > Fornecedores", false },
    DadosTela { T::ContasContratos, u"Contas", u"Cadastros Auxiliares > Contratos", false },
    DadosTela { T::ContasObras, u"Contas", u"Cadastros Auxiliares > 15 - Cadastro de Obras", false },
    DadosTela {
        T::ContasFiscaisObra, u"Contas", u"Cadastros Auxiliares > 15 - Cadastro de Fiscais de Obra", false },
    DadosTela {
        T::ContasEntidadesContabeis, u"Contas", u"Cadastros Auxiliares > Entidades Contábeis", false },
    DadosTela { T::ContasCargosEntidade, u"Contas",
        u"Cadastros Auxiliares > Entidades Contábeis > Aba Cargos da Entidade", false },
    DadosTela { T::ContasFonteRecurso, u"Contas", u"Cadastros Auxiliares > Fonte de Recurso", false },
    DadosTela { T::ContasAutorizador, u"Contas",
        u"Cadastros Auxiliares > Autorizador de Despesa por Unidade Orçamentária", false },
    DadosTela { T::ContasProdutos, u"Contas", u"Cadastros Auxiliares > 12-Produtos", false },
    DadosTela { T::ContasContaCorrente, u"Contas", u"Conta Corrente > Manutenção", false },
    DadosTela { T::ContasOrdemCredito, u"Contas", u"Conta Corrente > Ordem de Crédito", false },
    DadosTela { T::ContasFichasDespesa, u"Contas", u"Despesa > Fichas da Despesa", false },
    DadosTela { T::ContasDotacao, u"Contas",
        u"Despesa > Manutenção de Dotação > Suplementação ou Remanejamento", false },
    DadosTela { T::ContasEmpenho, u"Contas", u"Despesa > Empenho", false },
    DadosTela {
        T::ContasRestosPagar, u"Contas", u"Despesa > Empenho > Quadro Dados do Resto a Pagar", false },
    DadosTela { T::ContasLiquidacao, u"Contas", u"Despesa > Liquidação", false },
    DadosTela { T::ContasOrdemPagamento, u"Contas", u"Ordem de Pagamento", false },
    DadosTela { T::ContasLancamentosReceita, u"Contas", u"Receita > Lançamentos", false },
    DadosTela { T::ContasFichasReceita, u"Contas", u"Receita > Fichas da Receita", false },
    DadosTela { T::ContasTabelaReceitas, u"Contas", u"Receita > Tabela de Receitas", false },
    DadosTela { T::ContasFichasExtras, u"Contas", u"Fichas Extras", false },
    DadosTela { T::ContasAdiantamentos, u"Contas", u"Prestação de Contas > Adiantamentos", false },
    DadosTela { T::ContasDiario, u"Contas", u"Diário da Contabilidade", false },
    DadosTela { T::ContasBoletimCaixa, u"Contas", u"Relatórios > Boletim de Caixa", false },
    DadosTela { T::ContasLicitacoes, u"Contas", u"Licitações", false },
    DadosTela { T::ContasFasesLicitacao, u"Contas", u"Licitações > Fases da Licitação > Publicações", false },
    DadosTela { T::ContasPareceres, u"Contas", u"Licitações > Parecer", false },
    DadosTela { T::ContasRegistroPreco, u"Contas", u"Licitações > Registro de Preço", false },
    DadosTela { T::ContasComissoes, u"Contas", u"Licitações > Comissões", false },
    DadosTela { T::ContasOrcamentosLicitacao, u"Contas", u"Licitações > Orçamentos", false },
    DadosTela { T::ComprasProdutos, u"Compras", u"Cadastros > Produtos", false },
    DadosTela { T::ComprasUnidadesMedida, u"Compras",
        u"Cadastros > Produtos > Cadastro de Unidades de Medida", false },
    DadosTela { T::OrcamentoParametros, u"Módulo Orçamento", u"Parâmetros > Orçamentário", false },
    DadosTela { T::OrcamentoFichasDespesa, u"Módulo Orçamento", u"Fichas da Despesa", false },
    DadosTela { T::OrcamentoFichasReceita, u"Módulo Orçamento", u"Fichas da Receita", false },
    DadosTela { T::PpaLeiPpa, u"Módulo PPA/LDO", u"Lei do PPA", false },
    DadosTela { T::PpaLeiLdo, u"Módulo PPA/LDO", u"Lei da LDO", false },
    DadosTela { T::PpaProgramas, u"Módulo PPA/LDO", u"Programas PPA", false },
    DadosTela { T::PpaAcoes, u"Módulo PPA/LDO", u"Programas PPA > Ações", false },
    DadosTela { T::PpaProjetosAtividades, u"Módulo PPA/LDO", u"Tabelas Auxiliares > Proj.Ativ.", false },
};

// The table is indexed by the enumeration: an entry out of place would name another screen.
constexpr bool EmOrdem()
{
    // Run by the compiler through the static_assert below: each row's tela has to equal its
    // position.
    for (std::size_t i = 0; i < kTelas.size(); ++i)
        if (static_cast<std::size_t>(kTelas[i].tela) != i)
            return false;
    return true;
}
// A row out of place stops the build instead of showing another screen's data.
static_assert(EmOrdem(), "kTelas must follow the order of enum Tela");
// Together with EmOrdem, this ties the number of rows to the last value: adding a Tela without its
// row, or a row without moving this check, fails the build.
static_assert(static_cast<std::size_t>(Tela::PpaProjetosAtividades) + 1 == kTelas.size(),
    "every Tela has its row in kTelas");

} // namespace

// The span views the constant array, so it stays valid for the whole program.
std::span<const DadosTela> TabelaTelas()
{
    return kTelas;
}

const DadosTela& DadosDaTela(Tela tela)
{
    // Indexes directly; the asserts above make each value from 0 to PpaProjetosAtividades land on
    // its own row.
    return kTelas[static_cast<std::size_t>(tela)];
}

std::optional<Tela> TelaNomeadaEm(QStringView resolver)
{
    // Built once, on the first call.
    static const QString corrigirEm = QStringLiteral("Corrigir em ");
    // The first occurrence is used, and the search is case-sensitive.
    const qsizetype inicio = resolver.indexOf(corrigirEm);
    // A message without the marker names no screen.
    if (inicio < 0)
        return std::nullopt;
    // Only the text after the marker is matched; whatever follows the path is ignored.
    const QStringView resto = resolver.mid(inicio + corrigirEm.size());
    std::optional<Tela> achada;
    // Starting at 0 means an empty Caminho can never be chosen, since a match has to be longer.
    qsizetype maior = 0;
    for (const DadosTela& dados : kTelas) {
        const QString caminho = dados.Caminho();
        // Some paths begin with another's, such as "Despesa > Empenho" and "Despesa > Empenho >
        // Quadro Dados do Resto a Pagar", so the longest path that fits decides; with equal
        // lengths the earlier row stays.
        if (caminho.size() > maior && resto.startsWith(caminho)) {
            achada = dados.tela;
            maior = caminho.size();
        }
    }
    // Empty when the marker is there but no row's path starts the rest of the text.
    return achada;
}

} // namespace sicom
