#include "account_files/RotinasContas.h"

#include "account_files/AnexoII_ArquivosSimples.h"
#include "account_files/AnexoII_ContasBancarias.h"
#include "account_files/AnexoII_Contratos.h"
#include "account_files/AnexoII_DecretosAdesoesDispensas.h"
#include "account_files/AnexoII_Lancamentos.h"
#include "account_files/AnexoII_Licitacoes.h"
#include "account_files/AnexoII_PlanoContas.h"
#include "account_files/AnexoII_Transferencias.h"
#include "generation/RotinasArquivos.h"

namespace sicom {

namespace {

// The contracts that a commitment of the month names (its own amount, not an annulment), each in
// its record 10, and the addenda of those contracts that records 21 to 23 take. Each record type
// of the addenda is a table of its own (its key says which record), so that an addendum sent in
// one and left out of another is named. The month's bounds are read once; an addendum's contract
// gone, or left empty, is named by record 22's table in the month of the addendum.
#define CON_MES(CONDICAO)                                                                                    \
    "EXISTS (SELECT 1 FROM (SELECT CAST(? AS DATE) AS INICIO, CAST(? AS DATE) AS FIM FROM RDB$DATABASE) P "  \
    "WHERE " CONDICAO " AND (A.CODIGO IS NULL OR EXISTS (SELECT 1 FROM DESPES E WHERE E.CONTRATO = "         \
    "B.CONTRATO AND COALESCE(E.VADEM, 0) >= 0 AND E.DATAE >= P.INICIO AND E.DATAE < P.FIM)))"
#define CON_ADITIVO(REGISTRO) "CAST(B.ID AS VARCHAR(12)) || ' (registro " REGISTRO ")'"
#define CON_CONTRATO_DO_ADITIVO "LEFT JOIN CONTRATOS A ON A.CODIGO = B.CONTRATO"
const BaseArquivo BaseContratos = BaseArquivo::Conferida({
    { Tela::ContasContratos,
        {
            .tabela = "CONTRATOS B",
            .chave = "B.CODIGO",
            .valor = "B.VALCON",
            .entidade = "B.EMPRESA",
            .periodo
            = "EXISTS (SELECT 1 FROM DESPES E WHERE E.CONTRATO = B.CODIGO AND COALESCE(E.VADEM, 0) >= 0 "
              "AND E.DATAE >= ? AND E.DATAE < ?)",
            .consultas = { { { "B.CODIF", "DESFOR", "CODIF" } } },
        } },
    // 21: the extensions of the month of a works contract with a commitment not annulled; the
    // work is asked for by its key.
    { Tela::ContasContratos,
        {
            .tabela = "CONTRATOSADITAMENTO B",
            .chave = CON_ADITIVO("21"),
            .data = "B.DTLAN",
            .entidade = "A.EMPRESA",
            .juncaoEntidade = CON_CONTRATO_DO_ADITIVO,
            .regra = "A.NUMOBRA IS NOT NULL AND EXISTS (SELECT 1 FROM DESPES E WHERE E.CONTRATO = B.CONTRATO "
                     "AND COALESCE(E.ANULA, 0) = 0)",
            .periodo = CON_MES("B.DTLAN >= P.INICIO AND B.DTLAN < P.FIM"),
            .consultas = { { { "A.NUMOBRA", "CADOBRA", "SEQUENCIAL" } } },
        } },
    // 22: the addenda of the month that change the value, increases and decreases alike, each
    // with its own amount.
    { Tela::ContasContratos,
        {
            .tabela = "CONTRATOSADITAMENTO B",
            .chave = CON_ADITIVO("22"),
            .data = "B.DTLAN",
            .valor = "B.VALOR",
            .entidade = "A.EMPRESA",
            .juncaoEntidade = CON_CONTRATO_DO_ADITIVO,
            .regra = "A.CODIGO IS NULL OR B.VALOR IS NULL OR B.VALOR <> 0",
            .periodo = CON_MES("B.DTLAN >= P.INICIO AND B.DTLAN < P.FIM"),
            .consultas = { { { "B.CONTRATO", "CONTRATOS", "CODIGO" } } },
        } },
    // 23: every addendum of a contract rescinded in the month, with the amount it cancels.
    { Tela::ContasContratos,
        {
            .tabela = "CONTRATOSADITAMENTO B",
            .chave = CON_ADITIVO("23"),
            .valor = "B.VALOR * -1",
            .entidade = "A.EMPRESA",
            .juncaoEntidade = CON_CONTRATO_DO_ADITIVO,
            .regra = "A.DTANULA IS NOT NULL",
            .periodo = CON_MES("A.DTANULA >= P.INICIO AND A.DTANULA < P.FIM"),
        } },
});
#undef CON_CONTRATO_DO_ADITIVO
#undef CON_ADITIVO
#undef CON_MES

// The organ and unit changes that begin in the month; one typed with its end before its start
// is a cancelled entry, never sent.
const BaseArquivo BaseAlteracoesOrgao = BaseArquivo::Conferida(Tela::AlterarOrgaoUnidade,
    {
        .tabela = "TCEMS_ALT_ORGAO B",
        .chave = "B.ID",
        .data = "B.DATA_INICIO",
        .entidade = "B.EMPRESA",
        .regra = "B.DATA_FIM IS NULL OR B.DATA_INICIO IS NULL OR B.DATA_FIM >= B.DATA_INICIO",
    });

// ------------------------------------------------------------------ the procurement files

// A row of a procurement of the month: of the entity, ratified in the month (the procurement
// read through its key, a LEFT JOIN that keeps the row when it is gone), closed (a situation
// left blank or of no known code reads as closed; annulled, deserted, failed and revoked
// procurements are not sent), and the procurement files switched on. The files read the
// situation as '3' and want an awarded row: a procurement they leave out on that is named.
// Codes of digits are read trimmed, without UPPER: a digit has no case, and the server converts
// the text for UPPER on every row it tests.
#define BASE_LICITACAO_JUNCAO "LEFT JOIN CADLIC L ON L.NUMLIC = "
#define BASE_LICITACAO_PERIODO "L.DTHOM >= ? AND L.DTHOM < ?"
#define BASE_LICITACAO_REGRA                                                                                 \
    "(L.COMP IS NULL OR TRIM(L.COMP) NOT IN ('0', '1', '2', '4', '5', '6', '7')) AND EXISTS (SELECT "        \
    "1 FROM CADCLI X WHERE TRIM(X.TCEMS_LICITACAO) = '1')"
// A final-result row that won its item: the files read SUBEM as '1'; one left blank or of
// another value is named, a lost bid ('0') is not a winner.
#define BASE_LICITACAO_VENCEDOR "(B.SUBEM IS NULL OR TRIM(B.SUBEM) <> '0')"
// The item of a final-result row and its product, each by its key: the unit of measure the
// files join is asked for by the reconciliation, so an item whose unit is not in the register
// is named with that reason (joined only when the rows are asked why they were lost).
#define BASE_LICITACAO_ITEM                                                                                  \
    "LEFT JOIN CADPRO_PROPOSTA P ON P.NUMLIC = B.NUMLIC AND P.SESSAO = B.ULT_SESSAO AND P.CODIF = B.CODIF "  \
    "AND P.ITEMP = B.ITEMP LEFT JOIN CADPROLIC I ON I.NUMLIC = P.NUMLIC AND I.ITEM = P.ITEM LEFT JOIN "      \
    "CADEST E ON E.CADPRO = I.CADPRO"

// The decrees issued in the month.
const BaseArquivo BaseDecretos = BaseArquivo::Conferida(Tela::DecretoPregao,
    {
        .tabela = "CADDECRETOPREGAO B",
        .chave = "B.TIPO || '.' || B.NUMERO",
        .data = "B.DATAEMISSAO",
        .entidade = "B.EMPRESA",
        .regra = "EXISTS (SELECT 1 FROM CADCLI X WHERE TRIM(X.TCEMS_LICITACAO) = '1')",
    });

// A table of rows of a procurement (its column NUMLIC), with its key, the layout's rule beyond
// the procurement's own and, when given, one more register its rows name.
BaseArquivo::Colunas DaLicitacao(
    const char* tabela, const char* chave, const char* regra, ConsultaDaBase outra = {})
{
    return {
        .tabela = tabela,
        .chave = chave,
        .entidade = "L.EMPRESA",
        .juncaoEntidade = BASE_LICITACAO_JUNCAO "B.NUMLIC",
        .regra = regra,
        .periodo = BASE_LICITACAO_PERIODO,
        .consultas = { { { "B.NUMLIC", "CADLICITACAO", "NUMLIC" }, outra } },
    };
}

// Each commission of each procurement of the month (its members are the records).
const BaseArquivo BaseComissoesLicitacao = BaseArquivo::Conferida(Tela::ContasComissoes,
    DaLicitacao("LICITCOMISS B", "B.NUMLIC || '.' || B.COMISSAO", BASE_LICITACAO_REGRA,
        { "B.COMISSAO", "COMISSAO", "CODIGO" }));

// Each legal opinion of the procurements of the month signed by a person (the record carries a
// CPF); one whose signer's kind is blank is named.
const BaseArquivo BasePareceres = BaseArquivo::Conferida(Tela::ContasPareceres,
    DaLicitacao("PARECERLIC B", "B.NUMLIC || '.' || B.CODIGO",
        BASE_LICITACAO_REGRA " AND (B.PARECERRESPTPDOC IS NULL OR UPPER(TRIM(B.PARECERRESPTPDOC)) = 'C')"));

// Each bidder of the procurements of the month.
const BaseArquivo BaseLicitantes = BaseArquivo::Conferida(
    Tela::ContasLicitacoes, DaLicitacao("PROLIC B", "B.NUMLIC || '.' || B.CODIF", BASE_LICITACAO_REGRA));

// Final-result rows of the procurements of the month under the layout's rule, read with their
// item, product and unit of measure.
BaseArquivo::Colunas FinaisDaLicitacao(const char* regra)
{
    BaseArquivo::Colunas colunas = DaLicitacao("CADPRO_FINAL B",
        "B.NUMLIC || '.' || B.CODIF || '.' || B.ITEMP", regra, { "I.CADPRO", "CADEST", "CADPRO" });
    colunas.juncaoConsultas = BASE_LICITACAO_ITEM;
    colunas.consultas[2] = { "E.UNID1", "CADUNIMEDIDA", "SIGLA" };
    return colunas;
}

// Each priced final-result row of the procurements of the month (a price left blank is named).
const BaseArquivo BaseMapaPrecos = BaseArquivo::Conferida(
    Tela::ContasLicitacoes, FinaisDaLicitacao(BASE_LICITACAO_REGRA " AND (B.VAUNF IS NULL OR B.VAUNF > 0)"));

// Each winning final-result row of the procurements of the month.
const BaseArquivo BaseVencedores = BaseArquivo::Conferida(
    Tela::ContasLicitacoes, FinaisDaLicitacao(BASE_LICITACAO_REGRA " AND " BASE_LICITACAO_VENCEDOR));

// The procurements themselves (the record that opens each in its file): every closed one of the
// entity ratified in the month with a row of its final result not marked as lost (regra adds the
// file's own kind). One marked closed without its ratification date is named in every run of the
// year.
#define BASE_PROCEDIMENTO_REGRA                                                                              \
    "(B.COMP IS NULL OR TRIM(B.COMP) NOT IN ('0', '1', '2', '4', '5', '6', '7')) "                           \
    "AND (B.DTHOM IS NOT NULL OR TRIM(B.COMP) = '3') "                                                       \
    "AND (B.DTHOM IS NULL OR EXTRACT(YEAR FROM B.DTHOM) = (SELECT FIRST 1 CAST(X.MEXER AS INTEGER) FROM "    \
    "CADCLI X)) "                                                                                            \
    "AND EXISTS (SELECT 1 FROM CADCLI X WHERE TRIM(X.TCEMS_LICITACAO) = '1') "                               \
    "AND EXISTS (SELECT 1 FROM CADPRO_FINAL G WHERE G.NUMLIC = B.NUMLIC AND (G.SUBEM IS NULL OR "            \
    "TRIM(G.SUBEM) <> '0'))"
BaseArquivo::Colunas Procedimentos(const char* regra)
{
    return {
        .tabela = "CADLIC B",
        .chave = "B.NUMLIC",
        .data = "B.DTHOM",
        .entidade = "B.EMPRESA",
        .regra = regra,
        .consultas = { { { "B.NUMLIC", "CADLICITACAO", "NUMLIC" } } },
    };
}

// Each item of each price survey of the procurements of the month under the layout's rule (the
// procurement read through the survey).
BaseArquivo::Colunas ItensDePesquisa(const char* regra)
{
    return {
        .tabela = "ICADORC B",
        .chave = "B.NUMORC || '.' || B.ITEM",
        .entidade = "L.EMPRESA",
        .juncaoEntidade = "LEFT JOIN CADORC O ON O.NUMORC = B.NUMORC " BASE_LICITACAO_JUNCAO "O.NUMLIC",
        .regra = regra,
        .periodo = BASE_LICITACAO_PERIODO,
        .consultas = { { { "O.NUMLIC", "CADLICITACAO", "NUMLIC" } } },
    };
}

// ABL: the procurements of the month (record 10) and the items of their price surveys (11, 12).
const BaseArquivo BasePesquisasPrecos = BaseArquivo::Conferida({
    { Tela::ContasOrcamentosLicitacao, ItensDePesquisa(BASE_LICITACAO_REGRA) },
    { Tela::ContasLicitacoes, Procedimentos(BASE_PROCEDIMENTO_REGRA) },
});

// ARP: the price surveys of the price-registration procurements of the month (record 10; a kind
// left blank reads as one, as ABL writes it), each with its procurement's registration document,
// and their items (11).
#define BASE_ADESAO_REGRA                                                                                    \
    BASE_LICITACAO_REGRA " AND (L.REGISTROPRECO IS NULL OR UPPER(TRIM(L.REGISTROPRECO)) <> 'N')"
const BaseArquivo BaseAdesoes = BaseArquivo::Conferida({
    { Tela::ContasOrcamentosLicitacao, ItensDePesquisa(BASE_ADESAO_REGRA) },
    { Tela::ContasOrcamentosLicitacao,
        {
            .tabela = "CADORC B",
            .chave = "B.NUMORC",
            .entidade = "L.EMPRESA",
            .juncaoEntidade = BASE_LICITACAO_JUNCAO "B.NUMLIC",
            .regra = BASE_ADESAO_REGRA,
            .periodo = BASE_LICITACAO_PERIODO,
            .consultas
            = { { { "B.NUMLIC", "CADLICITACAO", "NUMLIC" }, { "B.NUMLIC", "REGPRECODOC", "NUMLIC" } } },
        } },
});

// DSI: the waivers and non-requirements of the month (record 10), their commissions (11, one
// record per member), the budget lines of the price surveys of their won items (13) and their
// winning final-result rows (12, and 14 or 15, which report them: the same rows of the same
// joins).
#define BASE_DISPENSA " IN ('INEXIGIBILIDADE', 'DISPENSA', 'OBRA DISPENSA')"
const BaseArquivo BaseVencedoresDispensas = BaseArquivo::Conferida({
    { Tela::ContasLicitacoes,
        FinaisDaLicitacao(
            BASE_LICITACAO_REGRA " AND " BASE_LICITACAO_VENCEDOR " AND L.LICIT" BASE_DISPENSA) },
    { Tela::ContasLicitacoes, Procedimentos(BASE_PROCEDIMENTO_REGRA " AND B.LICIT" BASE_DISPENSA) },
    { Tela::ContasComissoes,
        DaLicitacao("LICITCOMISS B", "B.NUMLIC || '.' || B.COMISSAO",
            BASE_LICITACAO_REGRA " AND L.LICIT" BASE_DISPENSA, { "B.COMISSAO", "COMISSAO", "CODIGO" }) },
    { Tela::ContasOrcamentosLicitacao,
        {
            .tabela = "ICADORC_FIC B",
            .chave = "B.NUMORC || '.' || B.ITEM || '.' || B.FICHA",
            .entidade = "L.EMPRESA",
            .juncaoEntidade = "LEFT JOIN CADORC O ON O.NUMORC = B.NUMORC " BASE_LICITACAO_JUNCAO "O.NUMLIC",
            .regra
            = BASE_LICITACAO_REGRA " AND L.LICIT" BASE_DISPENSA
                                   " AND EXISTS (SELECT 1 FROM CADPRO_FINAL G WHERE G.NUMLIC = O.NUMLIC "
                                   "AND G.ITEMP = B.ITEM AND (G.SUBEM IS NULL OR TRIM(G.SUBEM) <> '0'))",
            .periodo = BASE_LICITACAO_PERIODO,
            .consultas = { { { "O.NUMLIC", "CADLICITACAO", "NUMLIC" }, { "B.FICHA", "DESDIS", "FICHA" } } },
        } },
});

#undef BASE_DISPENSA
#undef BASE_ADESAO_REGRA
#undef BASE_PROCEDIMENTO_REGRA

#undef BASE_LICITACAO_ITEM
#undef BASE_LICITACAO_VENCEDOR
#undef BASE_LICITACAO_REGRA
#undef BASE_LICITACAO_PERIODO
#undef BASE_LICITACAO_JUNCAO
// The journal lines of the month, each sent in its entry: the lines with a key or an event (one
// with only one of them, or of the asset family without asset code, is named by the file
// itself), and in January the opening lines, which have neither. Nothing when the run does not
// send the chart of accounts (the file then goes empty by the user's choice).
const BaseArquivo BaseLancamentos = BaseArquivo::Conferida(Tela::ContasDiario,
    {
        .tabela = "CONDIA_TCE B",
        .chave = "B.ID",
        .data = "B.DATAE",
        .valor = "COALESCE(B.DEBIT, 0) + COALESCE(B.CREDI, 0)",
        .entidade = "B.UG",
        // The switch read once for the statement (an EXISTS of nothing of the row), not per line.
        .regra
        = "EXISTS (SELECT 1 FROM (SELECT FIRST 1 C.TCEMS_PLANOCONTA AS X FROM CADCLI C) K "
          "WHERE UPPER(TRIM(K.X)) = '1') "
          "AND (B.CHAVE IS NOT NULL OR B.EVENTO IS NOT NULL OR COALESCE(EXTRACT(MONTH FROM B.DATAE), 1) = 1)",
        .consultas = { { { "B.BALCO", "CONPLA_TCE", "BALCO" } } },
    });

// The cash-book rows of the month that move an account's money, under the entity of their
// detail's account: a row whose detail or account is gone has no entity and is named in every
// run. A deduction ('DESCON') and a deduction's receipt ("Receita Desc.") move none (the check
// before the run names a deduction without its receipt). The 1st of January holds the year's
// opening entries, which the file counts in the opening balance.
//
// And the registered accounts of the entity that a record 10 counts: open at the period's start
// (the 2nd of January in January), with a cash-book row that moves money before its end. One
// whose entity is left empty is named in every run.
const BaseArquivo BaseCaixa = BaseArquivo::Conferida({
    { Tela::ContasBoletimCaixa,
        {
            .tabela = "ORDCAI B",
            .chave = "B.NLANC",
            .data = "B.DTLAN",
            .valor = "COALESCE(B.CREDI, 0) - COALESCE(B.DEBIT, 0)",
            .entidade = "D.EMPRESA",
            .juncaoEntidade
            = "LEFT JOIN DESCON_DETALHE L ON L.CONTAD = B.CONTAD LEFT JOIN DESCON D ON D.CONTA = L.CONTA",
            .regra = "(B.NOME IS NULL OR UPPER(TRIM(B.NOME)) NOT STARTING WITH 'RECEITA DESC.') "
                     "AND (B.CHEQN IS NULL OR UPPER(TRIM(B.CHEQN)) <> 'DESCON')",
            .periodo = "B.DTLAN >= ? AND B.DTLAN < ? "
                       "AND (EXTRACT(MONTH FROM B.DTLAN) <> 1 OR EXTRACT(DAY FROM B.DTLAN) <> 1)",
            .consultas = { { { "B.CONTAD", "DESCON_DETALHE", "CONTAD" } } },
        } },
    { Tela::ContasContaCorrente,
        {
            .tabela = "DESCON B",
            .chave = "B.CONTA",
            .entidade = "B.EMPRESA",
            .periodo = "EXISTS (SELECT 1 FROM (SELECT CAST(? AS DATE) AS INICIO, CAST(? AS DATE) AS FIM "
                       "FROM RDB$DATABASE) P WHERE (B.DATA_ENCERRA IS NULL OR B.DATA_ENCERRA >= P.INICIO "
                       "+ IIF(EXTRACT(MONTH FROM P.INICIO) = 1, 1, 0)) AND EXISTS (SELECT 1 FROM ORDCAI O "
                       "WHERE O.CONTA = B.CONTA AND O.DTLAN < P.FIM "
                       "AND (O.NOME IS NULL OR UPPER(TRIM(O.NOME)) NOT STARTING WITH 'RECEITA DESC.') "
                       "AND (O.CHEQN IS NULL OR UPPER(TRIM(O.CHEQN)) <> 'DESCON')))",
        } },
});
// The court's chart of accounts due in the month, when the chart-of-accounts switch is on: every
// account with a court code and a nature (its own, else that of the next analytic account that
// has one) whose month of inclusion (a two-digit text; 'N' keeps it out) is the run's in January
// and up to the run's afterwards. One with no month is named every run; one the file leaves out
// as a repeated code when the month takes it.
const BaseArquivo BasePlanoContas = BaseArquivo::Conferida(Tela::Pcasp,
    {
        .tabela = "CONPLA_TCE B",
        .chave = "B.BALCO",
        .data = "B.ENVIADO_TCE",
        .regra = "B.CODIGO_TCE IS NOT NULL AND TRIM(B.CODIGO_TCE) <> '' "
                 "AND COALESCE(UPPER(TRIM(B.ENVIADO_TCE)), '') <> 'N' "
                 "AND EXISTS (SELECT 1 FROM (SELECT FIRST 1 C.TCEMS_PLANOCONTA AS X FROM CADCLI C) K "
                 "WHERE UPPER(TRIM(K.X)) = '1') "
                 "AND COALESCE(TRIM(CASE WHEN B.D_C IN ('D', 'C') THEN B.D_C ELSE (SELECT FIRST 1 A.D_C "
                 "FROM CONPLA_TCE A WHERE A.TIPO = 'A' AND A.BALCO > B.BALCO AND A.D_C IS NOT NULL "
                 "ORDER BY A.BALCO) END), '') <> ''",
        // The run's month as text, read once; the period's end is not needed.
        .periodo = "EXISTS (SELECT 1 FROM (SELECT LPAD(EXTRACT(MONTH FROM CAST(? AS DATE)), 2, '0') AS MES, "
                   "CAST(? AS DATE) AS FIM FROM RDB$DATABASE) P WHERE B.ENVIADO_TCE = P.MES "
                   "OR (P.MES > '01' AND B.ENVIADO_TCE < P.MES))",
    });

// The transfers of the month from an account of the entity (the origin detail's), named by
// their own key, that the file's kind of transfer (regra) takes. A transfer whose origin detail
// is gone has no entity and is named every run.
BaseArquivo::Colunas BaseTransferencias(const char* regra)
{
    return {
        .tabela = "TRANSFERENCIA B",
        .chave = "B.NTRANSF",
        .data = "B.DTLAN",
        .valor = "B.VALOR",
        .entidade = "O.EMPRESA",
        .juncaoEntidade = "LEFT JOIN DESCON_DETALHE OL ON OL.CONTAD = B.CONTADORIGEM LEFT JOIN DESCON O ON "
                          "O.CONTA = OL.CONTA",
        .regra = regra,
        .consultas = { { { "B.CONTADORIGEM", "DESCON_DETALHE", "CONTAD" },
            { "B.CONTADDESTINO", "DESCON_DETALHE", "CONTAD" } } },
    };
}

// Between accounts: every transfer but one whose two sides are known to be the same court account
// (the same court number and class, both cash, or the same investment's ledger code).
const BaseArquivo BaseTransferenciasBancarias = BaseArquivo::Conferida(Tela::ContasContaCorrente,
    BaseTransferencias(
        "NOT EXISTS (SELECT 1 FROM DESCON_DETALHE X INNER JOIN DESCON XC ON XC.CONTA = X.CONTA, "
        "DESCON_DETALHE Y INNER JOIN DESCON YC ON YC.CONTA = Y.CONTA WHERE X.CONTAD = B.CONTADORIGEM "
        "AND Y.CONTAD = B.CONTADDESTINO AND TRIM(XC.CLASSPI) = TRIM(YC.CLASSPI) "
        "AND (XC.CONTA_XML = YC.CONTA_XML OR TRIM(XC.CLASSPI) = '3' "
        "OR (TRIM(XC.CLASSPI) IN ('4', '5') AND XC.BALCO_TCE = YC.BALCO_TCE)))"));

// Between sources: every transfer but one whose two details are known to have the same source.
const BaseArquivo BaseTransferenciasFontes = BaseArquivo::Conferida(Tela::ContasContaCorrente,
    BaseTransferencias("NOT EXISTS (SELECT 1 FROM DESCON_DETALHE X, DESCON_DETALHE Y WHERE X.CONTAD = "
                       "B.CONTADORIGEM AND Y.CONTAD = B.CONTADDESTINO AND X.FONGRUPO || X.FONCODIGO || "
                       "X.VINGRUPO = Y.FONGRUPO || Y.FONCODIGO || Y.VINGRUPO)"));

// One row per file of this library; the order of the run is the engine's own.
const RotinaDaTabela Rotinas[] = {
    { "CON", ANEXO_II_CON, BaseContratos },
    { "CVC", ANEXO_II_CVC, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "ECL", ANEXO_II_ECL, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "DFR", ANEXO_II_DFR, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "DIC", ANEXO_II_DIC, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "DCL", ANEXO_II_DCL, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "PAR", ANEXO_II_PAR, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "PCT", ANEXO_II_PCT, BasePlanoContas },
    { "AAL", ANEXO_II_AAL, BaseAlteracoesOrgao },
    { "TRB", ANEXO_II_TRB, BaseTransferenciasBancarias },
    { "TFR", ANEXO_II_TFR, BaseTransferenciasFontes },
    { "LNC", ANEXO_II_LNC, BaseLancamentos },
    { "CTB", ANEXO_II_CTB, BaseCaixa },
    { "ABL", ANEXO_II_ABL, BasePesquisasPrecos },
    { "ARP", ANEXO_II_ARP, BaseAdesoes },
    { "DMR", ANEXO_II_DMR, BaseDecretos },
    { "DSI", ANEXO_II_DSI, BaseVencedoresDispensas },
    { "HBL", ANEXO_II_HBL, BaseLicitantes },
    { "HML", ANEXO_II_HML, BaseVencedores },
    { "JGL", ANEXO_II_JGL, BaseMapaPrecos },
    { "PRL", ANEXO_II_PRL, BasePareceres },
    { "RPL", ANEXO_II_RPL, BaseComissoesLicitacao },
};

} // namespace

void RegistrarRotinasContas()
{
    RegistrarRotinas(Anexo::II, Rotinas);
    for (const char* codigo : { "TRB", "TFR" })
        RegistrarArquivosLaterais(Anexo::II, QLatin1String(codigo),
            [](const EstadoGeracao&) { return ArquivosTemporariosTransferencias(); });
}

} // namespace sicom
