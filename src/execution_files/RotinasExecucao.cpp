#include "execution_files/RotinasExecucao.h"

#include "execution_files/AnexoII_AlteracaoOrcamentaria.h"
#include "execution_files/AnexoII_AnulacaoOrdemPagamento.h"
#include "execution_files/AnexoII_Cabecalho.h"
#include "execution_files/AnexoII_Empenho.h"
#include "execution_files/AnexoII_ExtraOrcamentaria.h"
#include "execution_files/AnexoII_Liquidacao.h"
#include "execution_files/AnexoII_OrdemPagamento.h"
#include "execution_files/AnexoII_Receita.h"
#include "execution_files/AnexoII_RestosPagar.h"
#include "generation/RotinasArquivos.h"

namespace sicom {

namespace {

// The entity's organ, every month, whatever its extinction date says: the other files send its
// unit whenever it has rows.
const BaseArquivo BaseOrgao = BaseArquivo::Conferida(Tela::Entidades,
    {
        .tabela = "TABEMPRESA B",
        .chave = "B.EMPRESA",
        .entidade = "B.EMPRESA",
    });

// The entity's unit and its responsible persons, every month, each person in its role's record:
// a unit left out, or a person of a role the layout does not have, or typed otherwise, is named.
const BaseArquivo BaseUnidade = BaseArquivo::Conferida({
    { Tela::Entidades,
        {
            .tabela = "TABEMPRESA B",
            .chave = "B.EMPRESA",
            .entidade = "B.EMPRESA",
        } },
    { Tela::Responsaveis,
        {
            .tabela = "RESPONSAVEIS B",
            .chave = "CAST(B.EMPRESA AS VARCHAR(12)) || '.' || CAST(B.CODIGO AS VARCHAR(12))",
            .entidade = "B.EMPRESA",
        } },
});

// The commitments of the month: every DESPES row of a budget line (not extra-budget) that is
// neither an annulment nor a reinforcement. A commitment whose line is gone has no entity and
// is named in every run; one of no amount or no date too. Its amount is the gross one: with the
// reinforcements of its month (their flag read in any case).
const BaseArquivo BaseEmpenhos = BaseArquivo::Conferida(Tela::ContasEmpenho,
    {
        .tabela = "DESPES B",
        .chave = "B.PKEMP",
        .data = "B.DATAE",
        .valor
        = "B.VADEM + COALESCE((SELECT SUM(X.VADEM) FROM DESPES X WHERE X.PKEMPA = B.PKEMP "
          "AND UPPER(TRIM(X.REFORCO)) = 'S' AND EXTRACT(YEAR FROM X.DATAE) = EXTRACT(YEAR FROM B.DATAE) "
          "AND EXTRACT(MONTH FROM X.DATAE) = EXTRACT(MONTH FROM B.DATAE)), 0)",
        .entidade = "F.EMPRESA",
        .juncaoEntidade = "LEFT JOIN DESDIS F ON F.FICHA = B.FICHA",
        .regra = "COALESCE(UPPER(TRIM(F.EXTRA)), '') <> 'S' AND COALESCE(UPPER(TRIM(B.REFORCO)), '') <> 'S' "
                 "AND COALESCE(B.VADEM, 0) >= 0",
        .consultas = { { { "B.FICHA", "DESDIS", "FICHA" }, { "B.CODIF", "DESFOR", "CODIF" } } },
    });

// The annulments of the month: the DESPES rows of negative amount of a budget line, each sent
// with its amount as a positive one. A row of no amount may be a commitment or an annulment:
// EMP and ANL both name it.
const BaseArquivo BaseAnulacoes = BaseArquivo::Conferida(Tela::ContasEmpenho,
    {
        .tabela = "DESPES B",
        .chave = "B.PKEMP",
        .data = "B.DATAE",
        .valor = "B.VADEM * -1",
        .entidade = "F.EMPRESA",
        .juncaoEntidade = "LEFT JOIN DESDIS F ON F.FICHA = B.FICHA",
        .regra = "COALESCE(UPPER(TRIM(F.EXTRA)), '') <> 'S' AND (B.VADEM < 0 OR B.VADEM IS NULL)",
        .consultas = { { { "B.FICHA", "DESDIS", "FICHA" }, { "B.CODIF", "DESFOR", "CODIF" },
            { "B.PKEMPA", "DESPES", "PKEMP" } } },
    });

// The liquidation rows of the month (DESSUB) of a budget line or of restos a pagar (ledger
// account 3211...), whatever their commitment's amount, of the amounts the rule takes, each
// with its amount as the file sends it.
BaseArquivo LiquidacoesDoMes(const char* valor, const char* regraValor)
{
    return BaseArquivo::Conferida(Tela::ContasLiquidacao,
        {
            .tabela = "DESSUB B",
            .chave = "CAST(B.PKEMP AS VARCHAR(12)) || '.' || CAST(B.NUMSUB AS VARCHAR(12))",
            .data = "B.DATAE",
            .valor = valor,
            .entidade = "F.EMPRESA",
            .juncaoEntidade
            = "LEFT JOIN DESPES E ON E.PKEMP = B.PKEMP LEFT JOIN DESDIS F ON F.FICHA = E.FICHA",
            .regra = regraValor,
            .consultas = { { { "B.PKEMP", "DESPES", "PKEMP" }, { "E.FICHA", "DESDIS", "FICHA" } } },
        });
}

// The liquidations of the month: the rows of positive amount.
const BaseArquivo BaseLiquidacoes = LiquidacoesDoMes("B.VADEM",
    "(B.VADEM > 0 OR B.VADEM IS NULL) AND "
    "(COALESCE(UPPER(TRIM(F.EXTRA)), '') <> 'S' OR F.BALCO LIKE '3211%')");

// The annulments of liquidations of the month: the rows of negative amount, sent as positive
// ones. A row of no amount may be a liquidation or its annulment: LQD and ALQ both name it.
const BaseArquivo BaseAnulacoesLiquidacao = LiquidacoesDoMes("B.VADEM * -1",
    "(CAST(B.VADEM AS NUMERIC(14,2)) < 0 OR B.VADEM IS NULL) "
    "AND (COALESCE(UPPER(TRIM(F.EXTRA)), '') <> 'S' OR F.BALCO LIKE '3211%')");

// Every works of the entity, each month.
const BaseArquivo BaseObras = BaseArquivo::Conferida(Tela::ContasObras,
    {
        .tabela = "CADOBRA B",
        .chave = "B.SEQUENCIAL",
        .entidade = "B.EMPRESA",
    });

// The payment-split rows of the month's orders of every kind (budget, restos, extra-budget) of
// positive value, whether or not their order's kind can be told; a record 10 adds up several
// and reports each. An extra-budget payment without an order row is EXT's alone. A row whose
// commitment or line is gone has no entity and is named every run.
const BaseArquivo BaseOrdensPagamento = BaseArquivo::Conferida(Tela::ContasOrdemPagamento,
    {
        .tabela = "RATEIO_PAGAMENTO B",
        .chave = "B.ID",
        .data = "B.DTLAN",
        .valor = "B.VALOR",
        .entidade = "D.EMPRESA",
        .juncaoEntidade = "LEFT JOIN DESPES C ON C.PKEMP = B.PKEMP LEFT JOIN DESDIS D ON D.FICHA = C.FICHA",
        .regra
        = "COALESCE(CAST(B.VALOR AS NUMERIC(14,2)), 1) > 0 AND (COALESCE(UPPER(TRIM(D.EXTRA)), '') <> 'S' "
          "OR EXISTS (SELECT 1 FROM ORDPAG O WHERE O.ORDPG = B.ORDPG))",
        .consultas = { { { "B.ORDPG", "ORDPAG", "ORDPG" }, { "B.PKEMP", "DESPES", "PKEMP" },
            { "C.FICHA", "DESDIS", "FICHA" } } },
    });

// The restos a pagar of the month: the commitments of earlier years on the restos lines (ledger
// account 3211...) of no negative amount; in January every one, later those whose payments or
// liquidations of the month do not add up to zero. A record 10 adds up alike commitments and
// reports each. One whose line is gone, or of no amount or date, is named every run; one of
// amount zero when the month takes it.
const BaseArquivo BaseRestosPagar = BaseArquivo::Conferida(Tela::ContasRestosPagar,
    {
        .tabela = "DESPES B",
        .chave = "B.PKEMP",
        .data = "B.DATAE",
        .valor = "B.VADEM",
        .entidade = "F.EMPRESA",
        .juncaoEntidade = "LEFT JOIN DESDIS F ON F.FICHA = B.FICHA",
        .regra
        = "(F.FICHA IS NULL OR F.BALCO LIKE '3211%') AND COALESCE(CAST(B.VADEM AS NUMERIC(14,2)), 0) >= 0 "
          "AND (B.DATAE IS NULL OR EXTRACT(YEAR FROM B.DATAE) "
          "< (SELECT FIRST 1 CAST(C.MEXER AS INTEGER) FROM CADCLI C))",
        // The month's two bounds read once; "+ 0" keeps each commitment's look-up on its key.
        .periodo = "EXISTS (SELECT 1 FROM (SELECT CAST(? AS DATE) AS INICIO, CAST(? AS DATE) AS FIM "
                   "FROM RDB$DATABASE) P WHERE EXTRACT(MONTH FROM P.INICIO) = 1 "
                   "OR (SELECT CAST(COALESCE(SUM(R.VALOR), 0) AS NUMERIC(18,2)) FROM RATEIO_PAGAMENTO R "
                   "WHERE R.PKEMP = B.PKEMP AND R.DTLAN + 0 >= P.INICIO AND R.DTLAN + 0 < P.FIM) <> 0 "
                   "OR (SELECT CAST(COALESCE(SUM(V.VADEM), 0) AS NUMERIC(18,2)) FROM VIEWLIQ V "
                   "WHERE V.PKEMP = B.PKEMP AND V.DATAE + 0 >= P.INICIO AND V.DATAE + 0 < P.FIM) <> 0)",
        .consultas = { { { "B.FICHA", "DESDIS", "FICHA" }, { "B.CODIF", "DESFOR", "CODIF" } } },
    });

// The payment-order annulments of the month, from two tables: the entity's orders of negative
// value paid in the month, each annulling payments of earlier orders, and the month's annulments
// ("DA") of commitments that orders had paid. A record 10 reports the rows it takes. An order of
// no value or date is named every run, as is an annulment of no amount, date or line.
const BaseArquivo BaseAnulacoesOrdens = BaseArquivo::Conferida({
    { Tela::ContasOrdemPagamento,
        {
            .tabela = "ORDPAG B",
            .chave = "B.ORDPG",
            .data = "B.DTPAG",
            .valor = "B.VALOR",
            .entidade = "B.EMPRESA",
            .regra = "COALESCE(B.VALOR + COALESCE(B.DESCO, 0), -1) < 0",
        } },
    { Tela::ContasEmpenho,
        {
            .tabela = "DESPES B",
            .chave = "B.PKEMP",
            .data = "B.DATAE",
            .valor = "B.VADEM",
            .entidade = "F.EMPRESA",
            .juncaoEntidade = "LEFT JOIN DESDIS F ON F.FICHA = B.FICHA",
            .regra
            = "UPPER(TRIM(B.TPEM)) = 'DA' AND COALESCE(B.VADEM, 1) <> 0 "
              "AND (B.PKEMPA IS NULL OR EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = B.PKEMPA))",
            .consultas = { { { "B.FICHA", "DESDIS", "FICHA" }, { "B.PKEMPA", "DESPES", "PKEMP" } } },
        } },
});

// The extra-budget lines' receipts (by the day they were received) and payment splits of the
// month, but those of restos a pagar (account 3211...), which RSP sends. The lines are read
// through their flag in any case and their extra-budget account may be empty: such a row is
// named, where the file's joins would leave it out. A row whose line (or commitment) is gone may
// have been of any file: it is named here too, as is one of no amount (in EXT and AEX).
#define EXTRA_DA_RECEITA                                                                                     \
    "LEFT JOIN RECDIS F ON F.FICHA = B.FICHA LEFT JOIN EXTRA X ON X.EXTRA = F.FICHA_EXTRA"
#define EXTRA_DO_PAGAMENTO                                                                                   \
    "LEFT JOIN DESPES C ON C.PKEMP = B.PKEMP LEFT JOIN DESDIS F ON F.FICHA = C.FICHA LEFT JOIN EXTRA X ON "  \
    "X.EXTRA = F.FICHA_EXTRA"
#define EXTRA_FORA_RESTOS                                                                                    \
    "(F.FICHA IS NULL OR (UPPER(TRIM(F.EXTRA)) = 'S' AND COALESCE(X.BALCO, '') NOT LIKE '3211%'))"
// The receipts and payment splits of the month's extra-budget lines under each kind's rule (the
// amount of a split and what else it requires), as EXT and AEX read them.
BaseArquivo ExtraDoMes(const char* regraReceitas, const char* valorPagamentos, const char* regraPagamentos)
{
    return BaseArquivo::Conferida({
        { Tela::ContasLancamentosReceita,
            {
                .tabela = "RECEIT B",
                .chave = "B.NLANC",
                .data = "B.DTREC",
                .valor = "B.VAREC",
                .entidade = "F.EMPRESA",
                .juncaoEntidade = EXTRA_DA_RECEITA,
                .regra = regraReceitas,
                .consultas = { { { "B.FICHA", "RECDIS", "FICHA" }, { "F.FICHA_EXTRA", "EXTRA", "EXTRA" },
                    { "X.BALCO" } } },
            } },
        { Tela::ContasOrdemPagamento,
            {
                .tabela = "RATEIO_PAGAMENTO B",
                .chave = "B.ID",
                .data = "B.DTLAN",
                .valor = valorPagamentos,
                .entidade = "F.EMPRESA",
                .juncaoEntidade = EXTRA_DO_PAGAMENTO,
                .regra = regraPagamentos,
                .consultas = { { { "B.PKEMP", "DESPES", "PKEMP" }, { "F.FICHA_EXTRA", "EXTRA", "EXTRA" },
                    { "X.BALCO" } } },
            } },
    });
}

const BaseArquivo BaseExtraOrcamentaria
    = ExtraDoMes(EXTRA_FORA_RESTOS " AND (B.VAREC > 0 OR B.VAREC IS NULL)", "B.VALOR + COALESCE(B.DESCO, 0)",
        EXTRA_FORA_RESTOS
        " AND (B.VALOR > 0 OR B.VALOR IS NULL) AND COALESCE(UPPER(TRIM(B.CHEQN)), '') <> 'DESCONTO'");

// Their reversals of the month (negative amounts), of the same lines.
const BaseArquivo BaseAnulacoesExtra = ExtraDoMes(EXTRA_FORA_RESTOS " AND (B.VAREC < 0 OR B.VAREC IS NULL)",
    "B.VALOR", EXTRA_FORA_RESTOS " AND (B.VALOR < 0 OR B.VALOR IS NULL)");
#undef EXTRA_FORA_RESTOS
#undef EXTRA_DO_PAGAMENTO
#undef EXTRA_DA_RECEITA

// The budget alterations of the month on the entity's budget lines, each with its decree. They are
// also the rows of the records 10 (one per budget action altered in the month): each alteration
// goes out in a record 11 under its action's record 10, and an action has a record 10 only
// through its alterations, so the records 10 have no base rows of their own (their balances add
// the lines' allocations to the alterations, not a sum of the month's rows).
const BaseArquivo BaseAlteracoesOrcamentarias = BaseArquivo::Conferida(Tela::ContasDotacao,
    {
        .tabela = "DESALD B",
        .chave = "B.NLANC",
        .data = "B.DTLAN",
        .valor = "B.VALOR",
        .entidade = "F.EMPRESA",
        .juncaoEntidade = "LEFT JOIN DESDIS F ON F.FICHA = B.FICHA",
        .consultas = { { { "B.FICHA", "DESDIS", "FICHA" }, { "B.DECRETO", "CADDECRETO", "DECRETO" } } },
    });

// The receipts of the month of the entity's budget lines that count for their rubric: the
// collections of an ordinary rubric, the (negative) deductions of a deduction rubric (court code
// 9...). They reach the court through the accounts of their rubric (records 11); a receipt whose
// rubric is marked synthetic, or whose account is not registered, is named. A receipt whose line
// is gone, or of no amount, is named here too. A deduction reaches its account as a positive
// amount.
//
// And the forecast of the rubrics collected in the month (records 10): each of the entity's
// budget revenue lines (the flag read in any case) whose rubric, the first nine positions of its
// court code, has a receipt of the month that counts, with its forecast (negative for a
// deduction rubric). A line whose revenue code is not in the table, or is marked synthetic, is
// named: the rubric's forecast would go out without it.
#define REC_CONTA_NA_RUBRICA(D, R)                                                                           \
    "((COALESCE(" D ".COD_MS, '') STARTING WITH '9' AND " R ".VAREC < 0) OR (NOT (COALESCE(" D               \
    ".COD_MS, '') STARTING WITH '9') AND " R ".VAREC > 0))"
const BaseArquivo BaseReceitas = BaseArquivo::Conferida({
    { Tela::ContasLancamentosReceita,
        {
            .tabela = "RECEIT B",
            .chave = "B.NLANC",
            .data = "B.DTLAN",
            .valor = "B.VAREC * CASE WHEN COALESCE(F.COD_MS, '') STARTING WITH '9' THEN -1 ELSE 1 END",
            .entidade = "F.EMPRESA",
            .juncaoEntidade = "LEFT JOIN RECDIS F ON F.FICHA = B.FICHA",
            .regra = "F.FICHA IS NULL OR B.VAREC IS NULL OR (COALESCE(UPPER(TRIM(F.EXTRA)), '') <> 'S' "
                     "AND ((COALESCE(F.COD_MS, '') STARTING WITH '9' AND B.VAREC < 0) "
                     "OR (NOT (COALESCE(F.COD_MS, '') STARTING WITH '9') AND B.VAREC > 0)))",
            .consultas = { { { "B.FICHA", "RECDIS", "FICHA" }, { "B.CONTA", "DESCON", "CONTA" },
                { "B.CONTAD", "DESCON_DETALHE", "CONTAD" } } },
        } },
    { Tela::OrcamentoFichasReceita,
        {
            .tabela = "RECDIS B",
            .chave = "B.FICHA",
            .valor = "B.TOTOR * CASE WHEN COALESCE(B.COD_MS, '') STARTING WITH '9' THEN -1 ELSE 1 END",
            .entidade = "B.EMPRESA",
            .regra = "COALESCE(UPPER(TRIM(B.EXTRA)), '') <> 'S'",
            .periodo
            = "EXISTS (SELECT 1 FROM (SELECT CAST(? AS DATE) AS INICIO, CAST(? AS DATE) AS FIM "
              "FROM RDB$DATABASE) P WHERE EXISTS (SELECT 1 FROM RECDIS D WHERE D.EMPRESA = B.EMPRESA "
              "AND COALESCE(UPPER(TRIM(D.EXTRA)), '') <> 'S' "
              "AND SUBSTRING(D.COD_MS FROM 1 FOR 9) = SUBSTRING(B.COD_MS FROM 1 FOR 9) "
              "AND EXISTS (SELECT 1 FROM RECEIT R WHERE R.FICHA = D.FICHA AND R.DTLAN >= P.INICIO "
              "AND R.DTLAN < P.FIM AND " REC_CONTA_NA_RUBRICA("D", "R") ")))",
            .consultas = { { { "B.CODRE", "RECTAB", "CODRE" } } },
        } },
});
#undef REC_CONTA_NA_RUBRICA

// The annulled receipts of the month (negative amounts) of the entity's budget lines, but those
// of a deduction rubric (court code 9...), which count in REC. The line's flag is read in any
// case; a receipt whose line is gone, or of no amount, is named here too.
const BaseArquivo BaseAnulacoesReceita = BaseArquivo::Conferida(Tela::ContasLancamentosReceita,
    {
        .tabela = "RECEIT B",
        .chave = "B.NLANC",
        .data = "B.DTLAN",
        .valor = "B.VAREC",
        .entidade = "F.EMPRESA",
        .juncaoEntidade = "LEFT JOIN RECDIS F ON F.FICHA = B.FICHA",
        .regra = "(F.FICHA IS NULL OR (COALESCE(UPPER(TRIM(F.EXTRA)), '') <> 'S' "
                 "AND NOT (COALESCE(F.COD_MS, '') STARTING WITH '9'))) AND (B.VAREC < 0 OR B.VAREC IS NULL)",
        .consultas = { { { "B.FICHA", "RECDIS", "FICHA" }, { "B.CONTA", "DESCON", "CONTA" } } },
    });

// One row per file of this library; the order of the run is the engine's own.
const RotinaDaTabela Rotinas[] = {
    { "IDE", ANEXO_II_IDE,
        BaseArquivo::SemTabela(
            "identificação da remessa: um registro do município e da entidade da execução") },
    { "ORGAO", ANEXO_II_ORGAO, BaseOrgao },
    { "ISI", ANEXO_II_ISI,
        BaseArquivo::SemTabela(
            "um registro do fornecedor do sistema, lido das configurações e não do banco") },
    { "UOC", ANEXO_II_UOC, BaseUnidade },
    { "COB", ANEXO_II_COB, BaseObras },
    { "EMP", ANEXO_II_EMP, BaseEmpenhos },
    { "ANL", ANEXO_II_ANL, BaseAnulacoes },
    { "EOC", ANEXO_II_EOC, BaseArquivo::SemTabela("o arquivo leva só o seu registro de encerramento") },
    { "REC", ANEXO_II_REC, BaseReceitas },
    { "ARE", ANEXO_II_ARE, BaseAnulacoesReceita },
    { "AOC", ANEXO_II_AOC, BaseAlteracoesOrcamentarias },
    { "EXT", ANEXO_II_EXT, BaseExtraOrcamentaria },
    { "AEX", ANEXO_II_AEX, BaseAnulacoesExtra },
    { "OPS", ANEXO_II_OPS, BaseOrdensPagamento },
    { "LQD", ANEXO_II_LQD, BaseLiquidacoes },
    { "ALQ", ANEXO_II_ALQ, BaseAnulacoesLiquidacao },
    { "AOP", ANEXO_II_AOP, BaseAnulacoesOrdens },
    { "RSP", ANEXO_II_RSP, BaseRestosPagar },
};

} // namespace

void RegistrarRotinasExecucao()
{
    RegistrarRotinas(Anexo::II, Rotinas);
}

} // namespace sicom
