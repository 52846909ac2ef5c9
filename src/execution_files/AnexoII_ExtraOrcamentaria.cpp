/*
 * Writes the EXT and AEX files of the monthly Annex II remittance. These cover the month's
 * extra-budgetary receipts and payment splits, and their reversals. Each main row becomes a record
 * 10, followed by records 11 (bank account movement) and 12 (funding source). For each main query
 * the routine first loads all the month's movements in one ordered read, into a hash keyed by
 * number (and line). It then opens the main query and, row by row, checks the codes, writes record
 * 10 and looks up that row's movements. Type, subtype and unfolding codes go through the
 * RegrasTipo table, and any problems are logged with texts from TextosErroTipo. Bank fields are
 * written from the state that VerificaTipoContaCorrente sets, so each movement is verified before
 * its records are written; each movement also feeds the account and source comparison.
 */
#include "execution_files/AnexoII_ExtraOrcamentaria.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "execution_files/AnexoII_Comum.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/BaseArquivo.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"
#include "generation/VerificaClassificacao.h"

#include <QDate>
#include <QHash>

#include <optional>

namespace sicom {

namespace {

using enum TipoCampo;

// ------------------------------------------------------------------------- statements

// The bank-account columns of the account H (as the engine's PreparaSQL_ContaCorrente gives
// them): with the court's own bank fields (CONTATCE "S") or the account's.
#define EXT_CONTA(AGENCIA, CONTA)                                                                            \
    " CASE WHEN H.CLASSPI = '3' THEN '999' WHEN H.CLASSPI = '4' THEN '888' WHEN H.CLASSPI = '5' THEN '777'"  \
    " ELSE COALESCE(H.BANCO, '000') END AS BANCO,"                                                           \
    " CASE WHEN H.CLASSPI = '3' THEN '9999' WHEN H.CLASSPI = '4' THEN '8888' WHEN H.CLASSPI = '5' THEN "     \
    "'7777'"                                                                                                 \
    " ELSE COALESCE(" AGENCIA ", '0000') END AS AGENCIA,"                                                    \
    " CASE WHEN H.CLASSPI = '3' THEN '999999999999' WHEN H.CLASSPI = '4' THEN '888888888888'"                \
    " WHEN H.CLASSPI = '5' THEN '777777777777' ELSE COALESCE(" CONTA                                         \
    ", '000000000000') END AS CONTACORRENTE,"                                                                \
    " H.CLASSPI AS TIPOCONTA "
// EXT_CONTA_BANCO takes the agency and account from the account's own fields. EXT_CONTA_TCE takes
// them from its _XML fields, with the check digit appended to the account number. Every movement
// statement below comes in both forms, and the routines pick one by the run's ContaTce setting.
#define EXT_CONTA_BANCO EXT_CONTA("H.AGENCIA", "H.CONTA")
#define EXT_CONTA_TCE EXT_CONTA("H.AGENCIA_XML", "H.CONTA_XML || H.DV_CONTA_XML")

// Receipts and payment splits on the entity's extra-budget lines, with their account and type.
// The splits come first, before the outer joins: read by their date index, not by every
// commitment of the extra-budget lines (AEX reads its payment reversals this way too).
#define EXT_RECEITAS_DE                                                                                      \
    " FROM RECEIT R INNER JOIN RECDIS RD ON RD.FICHA = R.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = "       \
    "RD.EMPRESA"                                                                                             \
    " INNER JOIN EXTRA EX ON EX.EXTRA = RD.FICHA_EXTRA AND EX.EMPRESA = RD.EMPRESA"                          \
    " LEFT JOIN TIPO_EXTRA T ON T.CODIGO = EX.COD_TIPOEXTRA "
// Payment splits reach their extra-budget line through the commitment (DESPES by PKEMP) and its
// budget line (DESDIS). Only the company and type joins are outer, so a split with no extra line
// of the same entity is dropped.
#define EXT_PAGAMENTOS_DE                                                                                    \
    " FROM RATEIO_PAGAMENTO P INNER JOIN DESPES D ON D.PKEMP = P.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = "  \
    "D.FICHA"                                                                                                \
    " LEFT JOIN TABEMPRESA E ON E.EMPRESA = DD.EMPRESA"                                                      \
    " INNER JOIN EXTRA EX ON EX.EXTRA = DD.FICHA_EXTRA AND EX.EMPRESA = DD.EMPRESA"                          \
    " LEFT JOIN TIPO_EXTRA T ON T.CODIGO = EX.COD_TIPOEXTRA "
// Drops splits marked DESCONTO in CHEQN. The IS NULL branch keeps splits with no CHEQN, which the
// <> test alone would drop, since a comparison with NULL is never true.
#define EXT_SEM_DEDUCOES " AND (UPPER(TRIM(P.CHEQN)) <> 'DESCONTO' OR P.CHEQN IS NULL) "
// Drops receipts whose trimmed, upper-cased history begins with RECEITA DESC. A receipt with a
// null history is dropped as well, because NOT LIKE on NULL is not true.
#define EXT_SEM_RECEITA_DESCONTO                                                                             \
    " AND UPPER(TRIM(R.HISTO)) NOT LIKE 'RECEITA DESC.%' AND NOT (UPPER(TRIM(R.HISTO)) LIKE 'RECEITA "       \
    "DESC.%' AND H.CLASSPI = '3') "
// The keys of the base rows a main row adds up, for the reconciliation of the file with them.
#define EXT_IDS_RECEITAS ", LIST(CAST(R.NLANC AS VARCHAR(12)), ' ') AS IDS"
// LIST joins the keys with single spaces, which is the separator ColunasPrincipal::ChavesBase
// splits on.
#define EXT_IDS_PAGAMENTOS ", LIST(CAST(P.ID AS VARCHAR(12)), ' ') AS IDS"
// A source code is the concatenation of group, code and binding group. It is taken from the
// account detail (DT) here, and from the account itself (H) in the AEX movements.
#define EXT_FONTE_DETALHE " DT.FONGRUPO || DT.FONCODIGO || DT.VINGRUPO AS FONTERECURSO "
#define EXT_FONTE_CONTA " H.FONGRUPO || H.FONCODIGO || H.VINGRUPO AS FONTERECURSO "

// EXT receipts: one row per receipt; the description as the client's TCEMS_EXTRA asks.
#define EXT_RECEITAS(DESCRICAO)                                                                              \
    "SELECT EX.BALCO, R.NLANC AS NREXTRAORCAMENTARIA, R.FICHA, SUBSTRING(" DESCRICAO " FROM 1 FOR 250) "     \
    "AS DESCEXTRAORC, T.CODTIPO, T.CODSUBTIPO, T.CODDESDSUBTIPO, CAST(SUM(R.VAREC) AS NUMERIC(18,2)) AS "    \
    "VALOR" EXT_IDS_RECEITAS EXT_RECEITAS_DE                                                                 \
    "WHERE RD.EXTRA = 'S' AND EX.BALCO NOT LIKE '3211%' AND RD.EMPRESA = ? AND R.VAREC > 0 "                 \
    "AND R.DTREC BETWEEN ? AND ? GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 3, 1, 2"
// Principal picks one of these three by ComboDescrExtra. Every form binds company, first day and
// last day, and excludes lines whose BALCO starts with 3211. Rows come ordered by line (FICHA),
// then BALCO, then number.
SICOM_SQL(SqlExtReceitasDesdobramento, EXT_RECEITAS("T.DESCR_DESDOBRA"));
SICOM_SQL(SqlExtReceitasHistorico, EXT_RECEITAS("R.HISTO"));
SICOM_SQL(SqlExtReceitasDescricao, EXT_RECEITAS("EX.DESCRICAO"));

// EXT payments: one row per extra-budgetary order and budget line; record 10 carries the split
// values with their discounts.
#define EXT_DESPESAS(DESCRICAO)                                                                              \
    "SELECT EX.BALCO, P.ORDPG AS NREXTRAORCAMENTARIA, D.FICHA, SUBSTRING(" DESCRICAO " FROM 1 FOR 250) "     \
    "AS DESCEXTRAORC, T.CODTIPO, T.CODSUBTIPO, T.CODDESDSUBTIPO, "                                           \
    "CAST(SUM(P.VALOR + COALESCE(P.DESCO, 0)) AS NUMERIC(18,2)) AS VALOR" EXT_IDS_PAGAMENTOS                 \
        EXT_PAGAMENTOS_DE                                                                                    \
    "WHERE DD.EXTRA = 'S' AND EX.BALCO NOT LIKE '3211%' AND P.VALOR > 0 AND DD.EMPRESA = ? "                 \
    "AND P.DTLAN BETWEEN ? AND ?" EXT_SEM_DEDUCOES "GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 3, 1, 2"
// The value adds each split's discount to it, with a null discount counting as 0. So record 10
// carries the gross amount, while SqlExtContasDespesas sums P.VALOR alone for records 11 and 12.
// The forms, parameters and order are the same as for receipts.
SICOM_SQL(SqlExtDespesasDesdobramento, EXT_DESPESAS("T.DESCR_DESDOBRA"));
SICOM_SQL(SqlExtDespesasHistorico, EXT_DESPESAS("D.PRODU"));
SICOM_SQL(SqlExtDespesasDescricao, EXT_DESPESAS("EX.DESCRICAO"));

// The bank movements of the month's receipts by receipt number and line (CHAVE1, CHAVE2): a
// receipt's own account and source, and the deposits registered under its number, the latter
// for every line of that number among the month's receipts. Rows of a key come in the order
// of its six columns.
#define EXT_MOVIMENTO_RECEITAS(CONTA)                                                                        \
    "SELECT R.NLANC AS CHAVE1, R.FICHA AS CHAVE2, RD.EMPRESA," CONTA "," EXT_FONTE_DETALHE                   \
    ", CAST(SUM(R.VAREC) AS NUMERIC(18,2)) AS VALOR "                                                        \
    "FROM RECEIT R INNER JOIN RECDIS RD ON RD.FICHA = R.FICHA INNER JOIN DESCON_DETALHE DT ON DT.CONTAD = "  \
    "R.CONTAD "                                                                                              \
    "INNER JOIN DESCON H ON H.CONTA = DT.CONTA WHERE RD.EXTRA = 'S' AND RD.EMPRESA = ? AND R.VAREC > 0 "     \
    "AND R.DTREC BETWEEN ? AND ? "                                                                           \
    "AND (R.ORDCRE IS NOT NULL OR R.TRANSFENTIDADE IS NOT NULL)" EXT_SEM_RECEITA_DESCONTO                    \
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 UNION ALL "                                                             \
    "SELECT K.NLANC, K.FICHA, H.EMPRESA," CONTA "," EXT_FONTE_DETALHE                                        \
    ", CAST(SUM(O.VALOR) AS NUMERIC(18,2)) "                                                                 \
    "FROM (SELECT DISTINCT R.NLANC, R.FICHA FROM RECEIT R INNER JOIN RECDIS RD ON RD.FICHA = R.FICHA "       \
    "INNER JOIN EXTRA EX ON EX.EXTRA = RD.FICHA_EXTRA AND EX.EMPRESA = RD.EMPRESA "                          \
    "WHERE RD.EXTRA = 'S' AND EX.BALCO NOT LIKE '3211%' AND RD.EMPRESA = ? AND R.VAREC > 0 "                 \
    "AND R.DTREC BETWEEN ? AND ?) K "                                                                        \
    "INNER JOIN ORDCRE O ON O.ORDCRE = K.NLANC INNER JOIN DESCON_DETALHE DT ON DT.CONTAD = O.CONTAD "        \
    "INNER JOIN DESCON H ON H.CONTA = DT.CONTA "                                                             \
    "WHERE H.EMPRESA = ? AND O.VALOR > 0 AND O.DTLAN BETWEEN ? AND ? "                                       \
    "AND UPPER(TRIM(O.NOME)) = 'DEPÓSITO DE RECEITA NESTA DATA' GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 "           \
    "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8"
// Takes nine parameters, three per company/month block: the receipts' own branch, the subquery K
// of the month's receipt numbers, and the deposits' account entity. The first branch keeps only
// receipts tied to a credit order or an entity transfer. The second adds deposits named 'DEPÓSITO
// DE RECEITA NESTA DATA' whose order number equals a receipt number. Column names come from the
// first branch, so carregarMovimentos finds CHAVE1, CHAVE2 and VALOR for both.
SICOM_SQL(SqlExtMovimentoReceitas, EXT_MOVIMENTO_RECEITAS(EXT_CONTA_BANCO));
SICOM_SQL(SqlExtMovimentoReceitasTce, EXT_MOVIMENTO_RECEITAS(EXT_CONTA_TCE));

// The accounts of the month's orders by order and line (CHAVE1, CHAVE2) with their sources,
// each key's rows ordered by account, then source. The account is an outer join that must
// match (H.CONTA IS NOT NULL): so it is looked up for the extra-budget splits only, not for
// every split of the month.
#define EXT_CONTAS_DESPESAS(CONTA)                                                                           \
    "SELECT P.ORDPG AS CHAVE1, D.FICHA AS CHAVE2, DD.EMPRESA," CONTA ", H.CONTA AS CONTA," EXT_FONTE_DETALHE \
    ", CAST(SUM(P.VALOR) AS NUMERIC(18,2)) "                                                                 \
    "AS VALOR FROM RATEIO_PAGAMENTO P INNER JOIN DESPES D ON D.PKEMP = P.PKEMP INNER JOIN DESDIS DD "        \
    "ON DD.FICHA = D.FICHA LEFT JOIN DESCON_DETALHE DT ON DT.CONTAD = P.CONTAD LEFT JOIN DESCON H "          \
    "ON H.CONTA = DT.CONTA WHERE H.CONTA IS NOT NULL AND DD.EXTRA = 'S' AND DD.EMPRESA = ? "                 \
    "AND P.DTLAN BETWEEN ? AND ? AND P.VALOR "                                                               \
    "> 0" EXT_SEM_DEDUCOES "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9"
// Ordered by all nine columns, so rows of one order, line and account are adjacent; the grouping
// of records 11 in RotinaExt::Despesas relies on this. The account's own code is column CONTA,
// read with comConta.
SICOM_SQL(SqlExtContasDespesas, EXT_CONTAS_DESPESAS(EXT_CONTA_BANCO));
SICOM_SQL(SqlExtContasDespesasTce, EXT_CONTAS_DESPESAS(EXT_CONTA_TCE));

// AEX: the month's receipt reversals, whose origin must be known before anything is written.
SICOM_SQL(SqlAexOrigem,
    "SELECT R.NLANC, R.NLANC_ANULA" EXT_RECEITAS_DE
    "WHERE RD.EXTRA = 'S' AND EX.BALCO NOT LIKE '3211%' AND EX.BALCO NOT LIKE '3237%' AND RD.EMPRESA = ? "
    "AND R.VAREC < 0 AND R.DTREC BETWEEN ? AND ? ORDER BY R.NLANC");

// AEX blocks: one row per reversal, with the number written and (block 3) the commitment.
SICOM_SQL(SqlAexReceitas,
    "SELECT R.NLANC_ANULA AS NREXTRAORCAMENTARIA, R.FICHA, SUBSTRING(R.HISTO FROM 1 FOR 250) AS "
    "DESCEXTRAORC, "
    "T.CODTIPO, T.CODSUBTIPO, T.CODDESDSUBTIPO, R.DTLAN AS DATAANULACAO, R.NLANC_ANULA AS NREXTRA, "
    "CAST(NULL AS INTEGER) AS PKEMP, CAST(-SUM(R.VAREC) AS NUMERIC(18,2)) AS VALOR" EXT_IDS_RECEITAS
        EXT_RECEITAS_DE
    "WHERE RD.EXTRA = 'S' AND EX.BALCO NOT LIKE '3211%' AND EX.BALCO NOT LIKE '3237%' AND R.VAREC < 0 "
    "AND R.DTREC BETWEEN ? AND ? AND RD.EMPRESA = ? GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 3, 1");
// Covers reversals on lines whose BALCO starts with 3237. The number is the reversal's own NLANC,
// and NREXTRA is the entity transfer's IDEXTRAANULADO_MS2, null when the receipt has no transfer.
// Like every AEX main statement, it binds first day, last day, then company. The sums are negated,
// so reversals report positive values.
SICOM_SQL(SqlAexReceitasEntidades,
    "SELECT R.NLANC AS NREXTRAORCAMENTARIA, R.FICHA, SUBSTRING(R.HISTO FROM 1 FOR 250) AS DESCEXTRAORC, "
    "T.CODTIPO, T.CODSUBTIPO, T.CODDESDSUBTIPO, R.DTLAN AS DATAANULACAO, TE.IDEXTRAANULADO_MS2 AS NREXTRA, "
    "CAST(NULL AS INTEGER) AS PKEMP, CAST(-SUM(R.VAREC) AS NUMERIC(18,2)) AS VALOR" EXT_IDS_RECEITAS
        EXT_RECEITAS_DE "LEFT JOIN TRANSFENTIDADE TE ON TE.TRANSFENTIDADE = R.TRANSFENTIDADE "
    "WHERE RD.EXTRA = 'S' AND EX.BALCO LIKE '3237%' AND R.VAREC < 0 "
    "AND R.DTREC BETWEEN ? AND ? AND RD.EMPRESA = ? GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 3, 1");
// The payment counterpart of the entity block. NREXTRA is the commitment of the split named by the
// transfer's IDEXTRAANULADO_MS. PKEMP, the reversal's own commitment, is the key of its movements
// (chavePorEmpenho).
SICOM_SQL(SqlAexDespesasEntidades,
    "SELECT P.ORDPG AS NREXTRAORCAMENTARIA, D.FICHA, SUBSTRING(D.PRODU FROM 1 FOR 250) AS DESCEXTRAORC, "
    "T.CODTIPO, T.CODSUBTIPO, T.CODDESDSUBTIPO, P.DTLAN AS DATAANULACAO, PX.PKEMP AS NREXTRA, D.PKEMP AS "
    "PKEMP, "
    "CAST(-SUM(P.VALOR) AS NUMERIC(18,2)) AS VALOR" EXT_IDS_PAGAMENTOS EXT_PAGAMENTOS_DE
    "LEFT JOIN TRANSFENTIDADE TE ON TE.TRANSFENTIDADE = D.TRANSFENTIDADE "
    "LEFT JOIN RATEIO_PAGAMENTO PX ON PX.ID = TE.IDEXTRAANULADO_MS "
    "WHERE DD.EXTRA = 'S' AND EX.BALCO LIKE '3237%' AND P.VALOR < 0 "
    "AND P.DTLAN BETWEEN ? AND ? AND DD.EMPRESA = ? GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 3, 1");
// Ordinary payment reversals: the order number is both the number reported in NREXTRA and the
// movements' key.
SICOM_SQL(SqlAexDespesas,
    "SELECT P.ORDPG AS NREXTRAORCAMENTARIA, D.FICHA, SUBSTRING(D.PRODU FROM 1 FOR 250) AS DESCEXTRAORC, "
    "T.CODTIPO, T.CODSUBTIPO, T.CODDESDSUBTIPO, P.DTLAN AS DATAANULACAO, P.ORDPG AS NREXTRA, "
    "CAST(NULL AS INTEGER) AS PKEMP, CAST(-SUM(P.VALOR) AS NUMERIC(18,2)) AS VALOR" EXT_IDS_PAGAMENTOS
        EXT_PAGAMENTOS_DE
    "WHERE DD.EXTRA = 'S' AND EX.BALCO NOT LIKE '3211%' AND EX.BALCO NOT LIKE '3237%' AND P.VALOR < 0 "
    "AND P.DTLAN BETWEEN ? AND ? AND DD.EMPRESA = ? GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 3, 1");

// AEX movements of the month: the reversed amounts per account of the movement itself and its
// source, by the block's key (CHAVE1), each key's rows in the order of its six columns.
#define AEX_MOVIMENTO_RECEITA(CONTA, CHAVE, FILTRO)                                                          \
    "SELECT " CHAVE " AS CHAVE1, RD.EMPRESA," CONTA "," EXT_FONTE_CONTA                                      \
    ", CAST(-SUM(R.VAREC) AS NUMERIC(18,2)) AS VALOR "                                                       \
    "FROM RECEIT R INNER JOIN RECDIS RD ON RD.FICHA = R.FICHA INNER JOIN DESCON H ON H.CONTA = R.CONTA "     \
    "WHERE RD.EXTRA = 'S' AND RD.EMPRESA = ? AND R.VAREC < 0 AND R.DTREC BETWEEN ? AND ? " FILTRO            \
    " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7"
// Both movement macros bind company, first day, then last day, and key their rows by CHAVE1 alone.
// The account is joined straight from the movement's CONTA. The source is that account's own
// (EXT_FONTE_CONTA), not an account detail's.
#define AEX_MOVIMENTO_DESPESA(CONTA, CHAVE, FILTRO)                                                          \
    "SELECT " CHAVE " AS CHAVE1, DD.EMPRESA," CONTA "," EXT_FONTE_CONTA                                      \
    ", CAST(-SUM(P.VALOR) AS NUMERIC(18,2)) AS VALOR "                                                       \
    "FROM RATEIO_PAGAMENTO P INNER JOIN DESPES D ON D.PKEMP = P.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = "   \
    "D.FICHA "                                                                                               \
    "INNER JOIN EXTRA EX ON EX.EXTRA = DD.FICHA_EXTRA AND EX.EMPRESA = DD.EMPRESA "                          \
    "INNER JOIN DESCON H ON H.CONTA = P.CONTA "                                                              \
    "WHERE DD.EXTRA = 'S' AND DD.EMPRESA = ? AND P.VALOR < 0 AND P.DTLAN BETWEEN ? AND ? " FILTRO            \
    " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7"
// Receipt reversals need a credit order or an entity transfer and no RECEITA DESC. history, like
// EXT's receipt movements. The entity receipt forms take no filter.
#define AEX_FILTRO_RECEITAS                                                                                  \
    "AND (R.ORDCRE IS NOT NULL OR R.TRANSFENTIDADE IS NOT NULL)" EXT_SEM_RECEITA_DESCONTO
#define AEX_FILTRO_DESPESAS_ENTIDADES "AND EX.BALCO LIKE '3237%'"
// The reversal's own order (record 10 is one order), on the block's lines.
#define AEX_FILTRO_DESPESAS "AND EX.BALCO NOT LIKE '3211%' AND EX.BALCO NOT LIKE '3237%'"
// Each CHAVE matches the key column its block looks up. NLANC_ANULA, NLANC and ORDPG match the
// block row's NREXTRAORCAMENTARIA, and D.PKEMP matches the entity payment row's PKEMP.
SICOM_SQL(SqlAexMovReceitas, AEX_MOVIMENTO_RECEITA(EXT_CONTA_BANCO, "R.NLANC_ANULA", AEX_FILTRO_RECEITAS));
SICOM_SQL(SqlAexMovReceitasTce, AEX_MOVIMENTO_RECEITA(EXT_CONTA_TCE, "R.NLANC_ANULA", AEX_FILTRO_RECEITAS));
SICOM_SQL(SqlAexMovReceitasEntidades, AEX_MOVIMENTO_RECEITA(EXT_CONTA_BANCO, "R.NLANC", ""));
SICOM_SQL(SqlAexMovReceitasEntidadesTce, AEX_MOVIMENTO_RECEITA(EXT_CONTA_TCE, "R.NLANC", ""));
SICOM_SQL(SqlAexMovDespesasEntidades,
    AEX_MOVIMENTO_DESPESA(EXT_CONTA_BANCO, "D.PKEMP", AEX_FILTRO_DESPESAS_ENTIDADES));
SICOM_SQL(SqlAexMovDespesasEntidadesTce,
    AEX_MOVIMENTO_DESPESA(EXT_CONTA_TCE, "D.PKEMP", AEX_FILTRO_DESPESAS_ENTIDADES));
SICOM_SQL(SqlAexMovDespesas, AEX_MOVIMENTO_DESPESA(EXT_CONTA_BANCO, "P.ORDPG", AEX_FILTRO_DESPESAS));
SICOM_SQL(SqlAexMovDespesasTce, AEX_MOVIMENTO_DESPESA(EXT_CONTA_TCE, "P.ORDPG", AEX_FILTRO_DESPESAS));

// ------------------------------------------------------------------------- type rules

enum class CampoTipo { Tipo, SubTipo, Desdobramento };
// Vazio tests the raw value; every other condition tests the zero-filled one.
enum class CondicaoValor {
    Vazio, // not given
    Zero, // all zeros
    NaoZero,
    NaLista, // one of lista
    ForaDaLista, // none of lista
    Qualquer,
};

// One rule: for the field, when the codes accepted so far match (nullptr: any) and the field's
// zero-filled value meets the condition, either the problem or (none) the value is accepted.
struct RegraTipo
{
    // The field this rule decides; rules for other fields are skipped.
    CampoTipo campo;
    // Comma-separated codes that the already-accepted type must be one of; nullptr sets no
    // condition. A rejected type leaves the accepted code empty, and no list holds an empty code.
    const char* tipos;
    // The same, for the subtype accepted before the unfolding is decided.
    const char* subTipos;
    CondicaoValor condicao;
    // Comma-separated codes for NaLista and ForaDaLista; the other conditions ignore it.
    const char* lista;
    // If set, the matching rule rejects the field with this problem; if empty, it accepts the
    // zero-filled value.
    std::optional<ErroTipoExtra> erro;
};

using enum CondicaoValor;
using enum ErroTipoExtra;

// The court's type rules, read top-down; the first matching rule of a field decides it.
const RegraTipo RegrasTipo[] = {
    { CampoTipo::Tipo, nullptr, nullptr, Vazio, nullptr, TipoVazio },
    { CampoTipo::Tipo, nullptr, nullptr, NaLista, "01,02,03,04,05", std::nullopt },
    { CampoTipo::Tipo, nullptr, nullptr, Qualquer, nullptr, TipoInvalido },
    { CampoTipo::SubTipo, nullptr, nullptr, Vazio, nullptr, SubTipoVazio },
    { CampoTipo::SubTipo, nullptr, nullptr, Zero, nullptr, SubTipoZero },
    { CampoTipo::SubTipo, nullptr, nullptr, Qualquer, nullptr, std::nullopt },
    { CampoTipo::Desdobramento, nullptr, nullptr, Vazio, nullptr, DesdobramentoVazio },
    { CampoTipo::Desdobramento, "01", "001,002,003,004", Zero, nullptr, DesdobramentoZeroTipo1 },
    { CampoTipo::Desdobramento, "01", "001,002,003,004", Qualquer, nullptr, std::nullopt },
    { CampoTipo::Desdobramento, "04", "001", Zero, nullptr, DesdobramentoZeroTipo4Sub1 },
    { CampoTipo::Desdobramento, "04", "001", Qualquer, nullptr, std::nullopt },
    { CampoTipo::Desdobramento, "04", "003", Zero, nullptr, DesdobramentoZeroTipo4Sub3 },
    { CampoTipo::Desdobramento, "04", "003", ForaDaLista, "001,002", DesdobramentoForaTipo4Sub3 },
    { CampoTipo::Desdobramento, "04", "003", Qualquer, nullptr, std::nullopt },
    { CampoTipo::Desdobramento, nullptr, nullptr, NaoZero, nullptr, DesdobramentoDeveSerZero },
    { CampoTipo::Desdobramento, nullptr, nullptr, Qualquer, nullptr, std::nullopt },
};

// Requires an exact match with one item of the list. An empty value is in no list, so ForaDaLista
// holds for it.
bool naLista(const char* lista, const QString& valor)
{
    return !valor.isEmpty() && QString::fromLatin1(lista).split(QLatin1Char(',')).contains(valor);
}

// Tests the rule's conditions on codes accepted for earlier fields first, then on the value. valor
// is bruto zero-filled, or empty when bruto is empty.
bool atende(
    const RegraTipo& regra, const QString& bruto, const QString& valor, const CodigosTipoExtra& aceitos)
{
    if (regra.tipos && !naLista(regra.tipos, aceitos.tipo))
        return false;
    if (regra.subTipos && !naLista(regra.subTipos, aceitos.subTipo))
        return false;
    // Zero means non-empty and made only of '0' characters, so an empty value counts as NaoZero.
    // The Vazio rule that heads each field stops an empty value from reaching those tests.
    const bool zero = !valor.isEmpty() && valor.count(QLatin1Char('0')) == valor.size();
    switch (regra.condicao) {
    case Vazio:
        return Empty(bruto);
    case Zero:
        return zero;
    case NaoZero:
        return !zero;
    case NaLista:
        return naLista(regra.lista, valor);
    case ForaDaLista:
        return !naLista(regra.lista, valor);
    case Qualquer:
        return true;
    }
    // Reached only for a condition outside the enumerators.
    return false;
}

// ------------------------------------------------------------------------- texts

// The court classification of an extra-budget line is linked in this program's window; the line
// itself (its description) is kept in the accounting system's.
const QString ProcureFicha = QStringLiteral("Procure por FICHA: ");

// Names a line for the log as "ficha extra <line> da <entity>", with the line trimmed; onde is the
// window where it is fixed.
OrigemCampos FichaExtraOrigem(const QString& ficha, const QString& empresa, const QString& onde)
{
    return { QStringLiteral("ficha extra ") + ficha.trimmed() + QStringLiteral(" da ")
            + EntidadeOrigem(empresa),
        onde };
}

// Labels, messages and where-to-fix texts of the type problems in the three places they are
// met (EXT receipts, EXT payments, AEX).
struct TextoErroTipo
{
    // The problem these texts belong to; Tipos finds each logged problem by searching the table in
    // order.
    ErroTipoExtra erro;
    // Log label in EXT files; rotuloAex is the label in AEX.
    const char* rotuloExt;
    const char* rotuloAex;
    // Used for EXT receipts only; mensagem serves EXT payments and AEX.
    const char* mensagemReceitasExt;
    const char* mensagem;
    bool resolverDoDesdobramento; // the unfolding's fields, else the type's
};

// Every problem that RegrasTipo can raise has exactly one entry here. Tipos logs a problem only
// through its entry.
const TextoErroTipo TextosErroTipo[] = {
    { TipoVazio, "Tipo do Lançamento Extra", "Tipo do Lançamento Extra",
        "O TIPO do Lançamento Extra não foi informado", "O TIPO do Lançamento Extra não foi informado",
        false },
    { TipoInvalido, "Tipo do Lançamento Extra", "Tipo do Lançamento Extra",
        "O Código do TIPO do Lançamento Extra é inválido.",
        "O Códido do TIPO do Lançamento Extra é inválido.", false },
    { SubTipoVazio, "SubTipo do Lançamento Extra", "SubTipo do Lançamento Extra",
        "O SubTipo do Lançamento Extra não foi informado", "O SubTipo do Lançamento Extra não foi informado",
        false },
    { SubTipoZero, "SubTipo do Lançamento Extra", "SubTipo do Lançamento Extra",
        "O Código do SubTipo do Lançamento Extra não pode ser ZERO.",
        "O Códido do SubTipo do Lançamento Extra não pode ser ZERO.", false },
    { DesdobramentoVazio, "Desdobramento de SubTipo", "Desdobramento de SubTipo do Lançamento Extra",
        "O Desdobramento do SubTipo do Lançamento Extra não foi informado",
        "O Desdobramento do SubTipo do Lançamento Extra não foi informado", false },
    { DesdobramentoZeroTipo1, "Desdobramento do Subtipo", "Desdobramento do Subtipo do Lançamento",
        "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 1 e o SubTipo for "
        "001,002,003 ou "
        "004",
        "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 1 e o SubTipo for "
        "001,002,003 ou "
        "004",
        true },
    { DesdobramentoZeroTipo4Sub1, "Desdobramento do Subtipo", "Desdobramento do Subtipo do Lançamento",
        "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 001",
        "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 001",
        true },
    { DesdobramentoZeroTipo4Sub3, "Desdobramento do Subtipo", "Desdobramento do Subtipo do Lançamento",
        "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 003",
        "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 003",
        true },
    { DesdobramentoForaTipo4Sub3, "Desdobramento do Subtipo", "Desdobramento do Subtipo do Lançamento",
        "O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 quando o Tipo for 4 e "
        "o SubTipo "
        "for 003",
        "O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 quando o Tipo for 4 e "
        "o SubTipo "
        "for 003",
        true },
    { DesdobramentoDeveSerZero, "Desdobramento do Subtipo", "Desdobramento do Subtipo do Lançamento",
        "O Desdobramento de Subtipo do Lançamento precisa ser Zero.",
        "O Desdobramento de Subtipo do Lançamento precisa ser Zero.", true },
};

QString entreAspas(const QString& texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

QString comFicha(const QString& resolver, const QString& ficha)
{
    return resolver + entreAspas(ficha) + QLatin1Char(' ');
}

// ------------------------------------------------------------------------- writing

enum class Origem { ReceitasExt, DespesasExt, Aex };

// The entity code as an integer parameter. Text that is not a number binds NULL, and a NULL
// company matches no row in the '= ?' conditions, so every read comes back empty.
QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

// A movement's amount as read (a null one is empty: zero).
double valorDe(const QString& valor)
{
    // LerValorDezMilesimos yields ten-thousandths, so a reading of 125000 becomes 12.5.
    return valor.isEmpty() ? 0.0 : double(LerValorDezMilesimos(valor)) / 10000.0;
}

// The month of the run as bound dates.
struct Mes
{
    QDate inicio, fim;
};

// First and last day of the run's month; for month 2 the end is the day before the first of month
// 3, so the 28th or 29th. A non-numeric year or month converts to 0 and gives an invalid date.
Mes mesDe(const EstadoGeracao& estado)
{
    const QDate inicio(estado.Exerc.toInt(), estado.Mes.toInt(), 1);
    return { inicio, inicio.addMonths(1).addDays(-1) };
}

// The columns of a main query (record 10).
struct ColunasPrincipal
{
    // Columns are bound by name when the query is built, before Abrir. Every main query of EXT and
    // AEX has these eight.
    explicit ColunasPrincipal(Consulta& c)
        : Numero(c.Coluna(QStringLiteral("NREXTRAORCAMENTARIA")))
        , Ficha(c.Coluna(QStringLiteral("FICHA")))
        , Descricao(c.Coluna(QStringLiteral("DESCEXTRAORC")))
        , Tipo(c.Coluna(QStringLiteral("CODTIPO")))
        , SubTipo(c.Coluna(QStringLiteral("CODSUBTIPO")))
        , Desdobramento(c.Coluna(QStringLiteral("CODDESDSUBTIPO")))
        , Valor(c.Coluna(QStringLiteral("VALOR")))
        , Ids(c.Coluna(QStringLiteral("IDS")))
    {
    }
    // The keys of the base rows of the row (tabela: their table), as the record reports them.
    QStringList ChavesBase(const QString& tabela) const
    {
        // IDS holds the listed keys; for example, "15 16 20" gives three keys of tabela, and an
        // empty IDS gives none.
        QStringList chaves;
        for (const QString& id : Ids.AsString().split(u' ', Qt::SkipEmptyParts))
            chaves << BaseArquivo::ChaveDaTabela(tabela, id);
        return chaves;
    }
    Field Numero, Ficha, Descricao, Tipo, SubTipo, Desdobramento, Valor, Ids;
};

// One account and source of an order (EXT payments).
struct LinhaConta
{
    // Every field is kept as read. valor stays text so totals can be summed exactly in
    // ten-thousandths.
    QString empresa, banco, agencia, conta, tipoConta, contaDescon, fonte, valor;

    // Source and value are left out, so rows that differ only by source count as one account.
    // RotinaExt::Despesas groups its record 11 this way.
    bool MesmaConta(const LinhaConta& outra) const
    {
        return empresa == outra.empresa && banco == outra.banco && agencia == outra.agencia
            && conta == outra.conta && tipoConta == outra.tipoConta && contaDescon == outra.contaDescon;
    }
};

using MovimentosDoMes = QHash<QString, QVector<LinhaConta>>;

// Whose the fields of a main row's records are: the row itself (a receipt or an order, or its
// reversal), the court type of its line and the entity's settings (organ and unit).
struct OrigensExtra
{
    // linha is the receipt, order or reversal; tipo is its line's court type; entidade is the
    // organ and unit settings.
    OrigemCampos linha, tipo, entidade;
};

// The key of a main row's movements (the values joined by '|'), as a bound integer would
// match them; empty when one is not a number, which matches nothing.
QString chaveMovimento(const QString& primeiro, const QString& segundo = QString(), bool dupla = false)
{
    // Numbers pass through int, so " 012" and "12" give the same key "12"; with dupla, "12" and
    // "3" give "12|3". This has to match how carregarMovimentos renders the integer CHAVE columns.
    bool ok = false;
    const int valor = primeiro.trimmed().toInt(&ok);
    if (!ok)
        return QString();
    QString chave = QString::number(valor);
    if (dupla) {
        const int outro = segundo.trimmed().toInt(&ok);
        if (!ok)
            return QString();
        chave += QLatin1Char('|') + QString::number(outro);
    }
    return chave;
}

// Every movement of the month in one ordered query, kept by key (CHAVE1, and CHAVE2 when
// dupla) in the query's order, instead of one query per main row. Rows of a null key belong
// to no row; comConta: the query has the account's own code (CONTA).
MovimentosDoMes carregarMovimentos(
    ContextoRotina& contexto, const QString& sql, const QVariantList& parametros, bool dupla, bool comConta)
{
    Consulta consulta(contexto, sql);
    const Field chave1 = consulta.Coluna(QStringLiteral("CHAVE1"));
    // Without dupla, CHAVE2 is bound to CHAVE1 only so the Field exists; its value is then never
    // tested or used.
    const Field chave2 = consulta.Coluna(dupla ? QStringLiteral("CHAVE2") : QStringLiteral("CHAVE1"));
    const Field empresa = consulta.Coluna(QStringLiteral("EMPRESA"));
    const Field banco = consulta.Coluna(QStringLiteral("BANCO"));
    const Field agencia = consulta.Coluna(QStringLiteral("AGENCIA"));
    const Field conta = consulta.Coluna(QStringLiteral("CONTACORRENTE"));
    const Field tipoConta = consulta.Coluna(QStringLiteral("TIPOCONTA"));
    const Field fonte = consulta.Coluna(QStringLiteral("FONTERECURSO"));
    const Field valor = consulta.Coluna(QStringLiteral("VALOR"));
    // Only the EXT payments read has a CONTA column; for other reads, contaDescon is empty in
    // every row.
    const std::optional<Field> contaDescon
        = comConta ? std::optional<Field>(consulta.Coluna(QStringLiteral("CONTA"))) : std::nullopt;
    consulta.Abrir(parametros);
    MovimentosDoMes movimentos;
    QString chaveAnterior;
    QVector<LinhaConta>* linhas = nullptr;
    for (; !consulta.Fim(); consulta.Proxima()) {
        // A movement with a null key belongs to no main row and is skipped.
        if (chave1.IsNull() || (dupla && chave2.IsNull()))
            continue;
        const QString chave
            = dupla ? chave1.AsString() + QLatin1Char('|') + chave2.AsString() : chave1.AsString();
        // The query is ordered by key, so the hash is looked up only when the key changes. A key
        // met again later still finds its vector and appends to it. The pointer is refreshed at
        // every lookup, which is also the only point where an entry can be inserted.
        if (!linhas || chave != chaveAnterior) {
            linhas = &movimentos[chave];
            chaveAnterior = chave;
        }
        linhas->append({ empresa.AsString(), banco.AsString(), agencia.AsString(), conta.AsString(),
            tipoConta.AsString(), contaDescon ? contaDescon->AsString() : QString(), fonte.AsString(),
            valor.AsString() });
    }
    return movimentos;
}

// Returns a shared empty list for an empty key (a non-numeric number) or a key with no movements,
// so callers can simply iterate.
const QVector<LinhaConta>& movimentosDe(const MovimentosDoMes& movimentos, const QString& chave)
{
    static const QVector<LinhaConta> nenhum;
    const auto achado = movimentos.constFind(chave);
    return chave.isEmpty() || achado == movimentos.constEnd() ? nenhum : *achado;
}

// Shared state and record pieces of the EXT and AEX routines. The month, company parameter and
// account switch are fixed at construction. The bank fields written by CamposConta are whatever
// m_estado holds after the last VerificarConta.
class RotinaExtra
{
public:
    RotinaExtra(ContextoRotina& contexto, ArquivoEmGeracao& arquivo)
        : m_contexto(contexto)
        , m_arquivo(arquivo)
        , m_gera(contexto.Gera())
        , m_estado(contexto.Estado())
        , m_mes(mesDe(m_estado))
        , m_empresa(inteiroOuNulo(m_estado.CodENTIDADE))
        , m_contaTce(m_estado.ContaTce)
        , m_daEntidade(DaEntidade(m_estado.CodENTIDADE))
    {
    }

    // Organ and unit come from the user's choices rather than the data, and are written in every
    // record.
    const QString& Orgao() const { return m_contexto.Escolhas().Orgao; }
    const QString& Unidade() const { return m_contexto.Escolhas().Unidade; }

    // Called once per main row, so an empty organ is logged again for each row written.
    void VerificarOrgao()
    {
        if (Empty(Orgao()))
            m_arquivo.Log(QStringLiteral("Código do Órgão"),
                QStringLiteral("O código do órgão não pode ser vazio"),
                DaEntidade(m_arquivo.Estado().CodENTIDADE), QStringLiteral("campo Órgão"));
    }

    // Runs RegrasTipoExtra on the row's three codes and logs each problem found. It uses the
    // receipt message for EXT receipts and the AEX label for reversals. Rejected fields come back
    // as empty text and are written that way.
    CodigosTipoExtra Tipos(const ColunasPrincipal& c, Origem origem)
    {
        const CodigosTipoExtra codigos
            = RegrasTipoExtra(c.Tipo.AsString(), c.SubTipo.AsString(), c.Desdobramento.AsString());
        const QString ficha = c.Ficha.AsString();
        for (ErroTipoExtra erro : codigos.erros)
            for (const TextoErroTipo& texto : TextosErroTipo)
                if (texto.erro == erro) {
                    const bool aex = origem == Origem::Aex;
                    m_arquivo.Log(QString::fromUtf8(aex ? texto.rotuloAex : texto.rotuloExt),
                        QString::fromUtf8(
                            origem == Origem::ReceitasExt ? texto.mensagemReceitasExt : texto.mensagem),
                        FichaExtraOrigem(ficha, m_estado.CodENTIDADE, OndeTipoFichaExtra),
                        comFicha(ProcureFicha, ficha));
                }
        return codigos;
    }

    // The origins of a main row: prefixo names the row ("receita extra "), onde its window.
    // A movement's account, where its bank fields and source are kept.
    static OrigemCampos DaConta(const LinhaConta& conta)
    {
        // The log names the account by bank, agency and number and points to the current-account
        // window.
        return { ContaBancariaOrigem(conta.banco, conta.agencia, conta.conta), OndeContaCorrente };
    }

    OrigensExtra OrigensDaLinha(
        const QString& numero, const QString& ficha, const QString& prefixo, const QString& onde) const
    {
        // The row is named like "receita extra 10 da ficha 5". The type origin is the line in its
        // type window, and the entity origin was fixed at construction.
        return { { prefixo + numero + QStringLiteral(" da ficha ") + ficha, onde },
            { QStringLiteral("ficha ") + ficha, OndeTipoFichaExtra }, m_daEntidade };
    }

    // Fields 2 to 7 (8 is the number); the number and what follows are the row's.
    Registro Inicio(const char* tipoRegistro, const QString& categoria, const CodigosTipoExtra& codigos,
        const OrigensExtra& origens)
    {
        // Origin switches make each field's problems point to where it is kept: organ and unit to
        // the entity, category to the row, and the three codes to the line's type. The origin is
        // left on the row for the fields the caller adds next.
        Registro registro = m_arquivo.Novo(QLatin1String(tipoRegistro));
        registro.Origem(origens.entidade)
            .Campo(N, Orgao(), 2, QStringLiteral("Código do Órgão"))
            .Campo(N, Unidade(), 2, QStringLiteral("Código da Unidade"))
            .Origem(origens.linha)
            .Campo(N, categoria, 1)
            .Origem(origens.tipo)
            .Campo(S, codigos.tipo, 2)
            .Campo(S, codigos.subTipo, 3)
            .Campo(S, codigos.desdobramento, 3)
            .Origem(origens.linha);
        return registro;
    }

    // The account of the movement, as VerificaTipoContaCorrente left it; what follows is the row's.
    void CamposConta(Registro& registro, const QString& tipoConta, const OrigensExtra& origens,
        const OrigemCampos& daConta)
    {
        // The financial unit repeats the user's unit. Bank, agency, account and digit come from
        // m_estado, so VerificarConta must run for this movement first; otherwise the previous
        // movement's account would be written.
        registro.Origem(origens.entidade)
            .Campo(N, Unidade(), 2, QStringLiteral("Código da Unidade Financeira"))
            .Origem(daConta)
            .Campo(N, m_estado.VarBanco, 3, QStringLiteral("Banco"))
            .Campo(N, m_estado.VarAgencia, 4, QStringLiteral("Agência"))
            .Campo(N, m_estado.VarContaCor, 12, QStringLiteral("Conta Corrente"))
            .Campo(S, m_estado.VarDigVerif, 1)
            .Campo(N, tipoConta, 2, QStringLiteral("Tipo de Conta"))
            .Origem(origens.linha);
    }

    // Checks the movement's account type and account, setting the Var fields of m_estado that
    // CamposConta and Comparativo then read.
    void VerificarConta(const LinhaConta& l)
    {
        m_gera.VerificaTipoContaCorrente(l.tipoConta, l.empresa, l.banco, l.agencia, l.conta);
    }

    void VerificarFonte(const QString& fonte, const OrigemCampos& daConta)
    {
        VerificarGrupoEEspecificacaoDaFonte(m_arquivo, fonte, QStringLiteral("Contas Bancárias"), daConta);
    }

    // Adds the amount to the comparison by account and source through GravarARQ_FR_Comparativo. It
    // passes direction ENT or SAI and the file name, and uses the Var fields set by the last
    // VerificarConta.
    void Comparativo(const QString& tipoConta, const QString& fonte, const char* direcao, const char* arquivo,
        double valor)
    {
        m_gera.GravarARQ_FR_Comparativo(m_estado.VarBanco, m_estado.VarAgencia, m_estado.VarContaCor,
            m_estado.VarDigVerif, tipoConta, fonte, QLatin1String(direcao), QLatin1String(arquivo), valor);
    }

protected:
    ContextoRotina& m_contexto;
    ArquivoEmGeracao& m_arquivo;
    TGeraSicom& m_gera;
    EstadoGeracao& m_estado;
    // Month, company and account switch stay fixed for the routine's life; one run covers one
    // month.
    const Mes m_mes;
    // NULL when the entity code is not a number.
    const QVariant m_empresa;
    const bool m_contaTce;
    const OrigemCampos m_daEntidade;
};

// ------------------------------------------------------------------------- EXT

const QString TituloExt10 = QStringLiteral(
    "10 - Detalhamento das Extra Orçamentárias (exclusive Restos a Pagar e Despesas a Pagar)");

// Writes EXT: every receipt row (category 0), then every payment row (category 1), each record 10
// followed by its records 11 and 12.
class RotinaExt : public RotinaExtra
{
public:
    using RotinaExtra::RotinaExtra;

    // Both parts write into the one file, which is closed once after the payments.
    void Executar()
    {
        m_arquivo.Etapa(TituloExt10);
        Receitas();
        Despesas();
        m_arquivo.Fechar();
    }

private:
    // Only settings 1 and 2 choose the history or the line's description; any other value, 0
    // included, uses the type's unfolding description.
    const SqlRegistrado& Principal(bool receitas) const
    {
        switch (m_estado.ComboDescrExtra) {
        case 1:
            return receitas ? SqlExtReceitasHistorico : SqlExtDespesasHistorico;
        case 2:
            return receitas ? SqlExtReceitasDescricao : SqlExtDespesasDescricao;
        default:
            return receitas ? SqlExtReceitasDesdobramento : SqlExtDespesasDesdobramento;
        }
    }

    // Checks and record 10 of a main row; the codes for records 11 and 12.
    CodigosTipoExtra Registro10(
        const ColunasPrincipal& c, Origem origem, const QString& categoria, const OrigensExtra& origens)
    {
        // The stage is reset for each row because records 11 and 12 move it to their own titles.
        m_arquivo.Etapa(TituloExt10);
        VerificarOrgao();
        const CodigosTipoExtra codigos = Tipos(c, origem);
        const QString descricao = TiraEnter(c.Descricao.AsString());
        // An empty description is logged against the line window for settings 1 and 2 and against
        // the type window otherwise. The record is still written, with the description empty.
        if (Empty(descricao)) {
            if (m_estado.ComboDescrExtra == 1 || m_estado.ComboDescrExtra == 2)
                m_arquivo.Log(QStringLiteral("Descrição da Ficha Extra"),
                    QStringLiteral("A Descrição da Ficha Extra do Lançamento precisa ser informado."),
                    FichaExtraOrigem(c.Ficha.AsString(), m_estado.CodENTIDADE, OndeFichasExtras),
                    comFicha(ProcureFicha, c.Ficha.AsString()));
            else
                m_arquivo.Log(QStringLiteral("Descrição do Desdobramento do Subtipo"),
                    QStringLiteral(
                        "A Descrição do Desdobramento de Subtipo do Lançamento precisa ser informado."),
                    FichaExtraOrigem(c.Ficha.AsString(), m_estado.CodENTIDADE, OndeTipoFichaExtra),
                    comFicha(ProcureFicha, c.Ficha.AsString()));
        }
        // The description is the court type's, the row's own history or the extra line's.
        const OrigemCampos daDescricao = m_estado.ComboDescrExtra == 1 ? origens.linha
            : m_estado.ComboDescrExtra == 2 ? OrigemCampos { origens.tipo.linha, OndeFichasExtras }
                                            : origens.tipo;
        // Record 10 holds the number (6), description (50) and value (13). The value is also
        // reported with the row's base keys, so the file can be reconciled with RECEIT or
        // RATEIO_PAGAMENTO.
        Registro registro = Inicio("10", categoria, codigos, origens);
        registro.Campo(N, c.Numero.AsString(), 6, QStringLiteral("Número Extra Orçamentário"))
            .Origem(daDescricao)
            .Campo(S, descricao, 50, QStringLiteral("Descrição Extra Orçamentária"))
            .Origem(origens.linha)
            .Campo(V, c.Valor.AsString(), 13, QStringLiteral("Valor Extra Orçamentário"))
            .Base(c.ChavesBase(origem == Origem::ReceitasExt ? QStringLiteral("RECEIT")
                                                             : QStringLiteral("RATEIO_PAGAMENTO")),
                c.Valor.AsFloat());
        m_arquivo.Gravar(registro);
        return codigos;
    }

    // Record 11 holds the number, the account fields and this movement's value, padded with 26
    // blanks.
    void Registro11(const QString& categoria, const CodigosTipoExtra& codigos, const OrigensExtra& origens,
        const QString& numero, const OrigemCampos& daConta, const QString& valor, const QString& titulo)
    {
        m_arquivo.Etapa(titulo);
        Registro registro = Inicio("11", categoria, codigos, origens);
        registro.Campo(N, numero, 6, QStringLiteral("Número Extra Orçamentário"));
        CamposConta(registro, m_estado.VarTipoConta, origens, daConta);
        registro.Campo(V, valor, 13, QStringLiteral("Valor da Movimentação Financeira")).Brancos(26);
        m_arquivo.Gravar(registro);
    }

    // Record 12 is laid out like record 11, then the source (6) and its value, padded with 20
    // blanks.
    void Registro12(const QString& categoria, const CodigosTipoExtra& codigos, const OrigensExtra& origens,
        const QString& numero, const OrigemCampos& daConta, const QString& fonte, const QString& valor,
        const QString& titulo)
    {
        m_arquivo.Etapa(titulo);
        Registro registro = Inicio("12", categoria, codigos, origens);
        registro.Campo(N, numero, 6, QStringLiteral("Número Extra Orçamentário"));
        CamposConta(registro, m_estado.VarTipoConta, origens, daConta);
        // The source is the account's.
        registro.Origem(daConta)
            .Campo(N, fonte, 6, QStringLiteral("Fonte de Recurso"))
            .Origem(origens.linha)
            .Campo(V, valor, 13, QStringLiteral("Valor por Fonte de Recurso"))
            .Brancos(20);
        m_arquivo.Gravar(registro);
    }

    void Receitas()
    {
        // The main query is built first so its columns can be bound. It is opened only after all
        // the month's movements are in memory.
        Consulta principal(m_contexto, Principal(true));
        const ColunasPrincipal c(principal);
        // Nine parameters, three per block of SqlExtMovimentoReceitas; rows are keyed by receipt
        // number and line.
        const MovimentosDoMes movimentos = carregarMovimentos(m_contexto,
            m_contaTce ? SqlExtMovimentoReceitasTce : SqlExtMovimentoReceitas,
            { m_empresa, m_mes.inicio, m_mes.fim, m_empresa, m_mes.inicio, m_mes.fim, m_empresa, m_mes.inicio,
                m_mes.fim },
            true, false);
        m_arquivo.Progresso(); // the window stays live between the month's two reads
        principal.Abrir({ m_empresa, m_mes.inicio, m_mes.fim });
        m_arquivo.DefinirTotal(principal.Quantidade());
        const QString categoria = QStringLiteral("0");
        for (; !principal.Fim(); principal.Proxima()) {
            const QString numero = c.Numero.AsString();
            const OrigensExtra origens
                = OrigensDaLinha(numero, c.Ficha.AsString(), QStringLiteral("receita extra "), OndeReceita);
            const CodigosTipoExtra codigos = Registro10(c, Origem::ReceitasExt, categoria, origens);
            // Each movement row gets one record 11 and one record 12; receipt movements are not
            // grouped by account the way payments are.
            for (const LinhaConta& m :
                movimentosDe(movimentos, chaveMovimento(numero, c.Ficha.AsString(), true))) {
                VerificarConta(m);
                const OrigemCampos daConta = DaConta(m);
                Registro11(categoria, codigos, origens, numero, daConta, m.valor,
                    QStringLiteral("11 – Movimentação Financeira das Receitas Extra orçamentárias"));
                VerificarFonte(m.fonte, daConta);
                // Receipts enter the account, so the EXT comparison uses direction ENT.
                Comparativo(m_estado.VarTipoConta, m.fonte, "ENT", "EXT", valorDe(m.valor));
                Registro12(categoria, codigos, origens, numero, daConta, m.fonte, m.valor,
                    QStringLiteral("12 – Detalhamento da Fonte de Recursos das Receitas"));
            }
            m_arquivo.Progresso();
        }
    }

    void Despesas()
    {
        Consulta principal(m_contexto, Principal(false));
        const ColunasPrincipal c(principal);
        // Keyed by order and line; each key's rows come grouped by account, then by source.
        const MovimentosDoMes contas
            = carregarMovimentos(m_contexto, m_contaTce ? SqlExtContasDespesasTce : SqlExtContasDespesas,
                { m_empresa, m_mes.inicio, m_mes.fim }, true, true);
        m_arquivo.Progresso();
        principal.Abrir({ m_empresa, m_mes.inicio, m_mes.fim });
        m_arquivo.DefinirTotal(principal.Quantidade());
        const QString categoria = QStringLiteral("1");
        const QString titulo11
            = QStringLiteral("11 – Movimentação Financeira das Receitas e Despesas Extra orçamentárias");
        const QString titulo12 = QStringLiteral("12 – Detalhamento da Fonte de Recursos das Despesas");
        for (; !principal.Fim(); principal.Proxima()) {
            const QString numero = c.Numero.AsString();
            const OrigensExtra origens = OrigensDaLinha(
                numero, c.Ficha.AsString(), QStringLiteral("ordem de pagamento "), OndeOrdemPagamento);
            const CodigosTipoExtra codigos = Registro10(c, Origem::DespesasExt, categoria, origens);
            // Rows come ordered by account, then source: record 11 with the account's total,
            // then a record 12 per source.
            const QVector<LinhaConta>& linhas
                = movimentosDe(contas, chaveMovimento(numero, c.Ficha.AsString(), true));
            // The type is zero-filled to two characters before being compared with "01" and "04".
            // An order of either type with no account movement is logged, and its record 10 stays
            // without records 11 and 12.
            const QString tipo = StrZero(c.Tipo.AsString(), 2);
            if (linhas.isEmpty() && (tipo == QLatin1String("01") || tipo == QLatin1String("04")))
                m_arquivo.Log(QStringLiteral("Movimentação Financeira (Reg.11)"),
                    QStringLiteral("Este registro é obrigatório para a Categoria = ")
                        + entreAspas(QStringLiteral("1")) + QStringLiteral(" (Despesa) e Tipo Lançamento = ")
                        + entreAspas(QStringLiteral("01")) + QStringLiteral(" (Depósitos e Consignações) ou ")
                        + entreAspas(QStringLiteral("04"))
                        + QStringLiteral(" (Transferências Financeiras). PKEMP/Ficha Extra: ")
                        + AllTrim(numero.mid(1, 10)) + QLatin1Char('/') + c.Ficha.AsString(),
                    OrigemCampos { QStringLiteral("pagamento extra ") + AllTrim(numero.mid(1, 10))
                            + QStringLiteral(" da ")
                            + FichaExtraOrigem(c.Ficha.AsString(), m_estado.CodENTIDADE, QString()).linha,
                        OndeOrdemPagamento },
                    QStringLiteral("informe a conta bancária do pagamento"));
            // Each pass takes the run of rows [i, fim) that share i's account and writes one
            // record 11 with their sum, then one record 12 per row. For example, 100.00 and 50.25
            // on one account read as 1000000 and 502500, sum to 1502500 and give "150.2500" in
            // record 11, followed by records 12 of 100.00 and 50.25.
            for (qsizetype i = 0; i < linhas.size();) {
                qsizetype fim = i;
                // Summed as integers in ten-thousandths so no rounding enters the total; four
                // decimals keep it exact.
                qint64 total = 0;
                for (; fim < linhas.size() && linhas[fim].MesmaConta(linhas[i]); ++fim)
                    total += LerValorDezMilesimos(linhas[fim].valor);
                VerificarConta(linhas[i]);
                // The account's origin serves its record 11 and the records 12 of its sources.
                const OrigemCampos daConta = DaConta(linhas[i]);
                Registro11(categoria, codigos, origens, numero, daConta,
                    QString::number(double(total) / 10000.0, 'f', 4), titulo11);
                // Each source row runs VerificarConta again with the same account fields, so its
                // record 12 writes the same account as the group's record 11.
                for (; i < fim; ++i) {
                    VerificarConta(linhas[i]);
                    VerificarFonte(linhas[i].fonte, daConta);
                    // Payments leave the account, so the direction is SAI.
                    Comparativo(m_estado.VarTipoConta, linhas[i].fonte, "SAI", "EXT",
                        double(LerValorDezMilesimos(linhas[i].valor)) / 10000.0);
                    Registro12(categoria, codigos, origens, numero, daConta, linhas[i].fonte, linhas[i].valor,
                        titulo12);
                }
            }
            m_arquivo.Progresso();
        }
    }
};

// ------------------------------------------------------------------------- AEX

struct BlocoAex
{
    const SqlRegistrado& principal;
    const SqlRegistrado& movimento;
    const SqlRegistrado& movimentoTce;
    // The category written after organ and unit: 0 for receipt reversals, 1 for payment reversals.
    const char* categoria;
    // Comparison direction, the opposite of EXT's: a receipt reversal leaves the account (SAI) and
    // a payment reversal returns to it (ENT).
    const char* direcao;
    bool receitas;
    bool chavePorEmpenho; // the movements are the commitment's (PKEMP), else the number's
    bool tipoContaDaLinha; // records 11 and 12 carry the row's own account type
};

// Blocks are written into one file in this order: receipt reversals, entity-transfer receipt
// reversals (BALCO 3237), entity-transfer payment reversals, then other payment reversals. Only
// the third keys by commitment and writes the movement's own account type.
const BlocoAex BlocosAex[] = {
    { SqlAexReceitas, SqlAexMovReceitas, SqlAexMovReceitasTce, "0", "SAI", true, false, false },
    { SqlAexReceitasEntidades, SqlAexMovReceitasEntidades, SqlAexMovReceitasEntidadesTce, "0", "SAI", true,
        false, false },
    { SqlAexDespesasEntidades, SqlAexMovDespesasEntidades, SqlAexMovDespesasEntidadesTce, "1", "ENT", false,
        true, true },
    { SqlAexDespesas, SqlAexMovDespesas, SqlAexMovDespesasTce, "1", "ENT", false, false, false },
};

class RotinaAex : public RotinaExtra
{
public:
    using RotinaExtra::RotinaExtra;

    // Each block reads and writes on its own. The file is closed once, either after the last block
    // or right after a failed origin check.
    void Executar()
    {
        m_arquivo.Etapa(QStringLiteral("10 – Detalhamento das Anulações Extraorçamentárias (exclusive Restos "
                                       "a Pagar e Despesas a Pagar)"));
        if (!OrigensConhecidas()) {
            m_arquivo.Fechar();
            return;
        }
        for (const BlocoAex& bloco : BlocosAex)
            Bloco(bloco);
        m_arquivo.Fechar();
    }

private:
    // A receipt reversal whose origin is unknown cannot be reported: the file is left with its
    // trailer alone and the user is told which entry to redo through the reversal option.
    bool OrigensConhecidas()
    {
        Consulta origens(m_contexto, SqlAexOrigem);
        const Field nLanc = origens.Coluna(QStringLiteral("NLANC"));
        const Field anulada = origens.Coluna(QStringLiteral("NLANC_ANULA"));
        origens.Abrir({ m_empresa, m_mes.inicio, m_mes.fim });
        for (; !origens.Fim(); origens.Proxima())
            if (Empty(anulada.AsString())) {
                m_gera.Log(m_estado.Arq, QStringLiteral("AEX"),
                    QStringLiteral("Não identificado origem do estorno de receita extra"),
                    OrigemCampos { QStringLiteral("estorno de receita extra do lançamento ")
                            + nLanc.AsString() + QStringLiteral(" da ")
                            + EntidadeOrigem(m_estado.CodENTIDADE),
                        OndeReceita },
                    QStringLiteral("O Estorno de Receita Extra, Lançamento nro: ") + nLanc.AsString()
                        + QStringLiteral(" deve ser realizado através da opção Estorno"),
                    0);
                return false;
            }
        return true;
    }

    // AEX records 10 to 12 share the organ-to-codes prefix, then the number (6) and the annulment
    // date in DSBarra format (8).
    Registro Inicio10a12(const char* tipoRegistro, const BlocoAex& bloco, const CodigosTipoExtra& codigos,
        const OrigensExtra& origens, const QString& nrExtra, const QString& data)
    {
        Registro registro = Inicio(tipoRegistro, QLatin1String(bloco.categoria), codigos, origens);
        registro.Campo(N, nrExtra, 6, QStringLiteral("Número Extra Orçamentário"))
            .Campo(DSBarra, data, 8, QStringLiteral("Data da Anulação"));
        return registro;
    }

    // Loads the block's movements keyed by CHAVE1. Then, for each reversal row, it writes a record
    // 10, plus one record 11 and one record 12 for each movement of that row's key.
    void Bloco(const BlocoAex& bloco)
    {
        Consulta principal(m_contexto, bloco.principal);
        const ColunasPrincipal c(principal);
        const Field data = principal.Coluna(QStringLiteral("DATAANULACAO"));
        const Field nrExtra = principal.Coluna(QStringLiteral("NREXTRA"));
        const Field pkEmp = principal.Coluna(QStringLiteral("PKEMP"));
        const MovimentosDoMes movimentos
            = carregarMovimentos(m_contexto, m_contaTce ? bloco.movimentoTce : bloco.movimento,
                { m_empresa, m_mes.inicio, m_mes.fim }, false, false);
        m_arquivo.Progresso();
        // Parameters follow the main AEX statements' placeholder order: first day, last day,
        // company. The movement statements above take company first.
        principal.Abrir({ m_mes.inicio, m_mes.fim, m_empresa });
        m_arquivo.DefinirTotal(principal.Quantidade());
        const QString titulo12 = bloco.receitas
            ? QStringLiteral("12 – Detalhamento da Fonte de Recursos das Receitas")
            : QStringLiteral("12 – Detalhamento da Fonte de Recursos das Despesas");
        for (; !principal.Fim(); principal.Proxima()) {
            // The stage is reset for each row because records 11 and 12 set their own titles.
            m_arquivo.Etapa(QStringLiteral("10 – Detalhamento das Anulações Extraorçamentárias (exclusive "
                                           "Restos a Pagar e Despesas a Pagar)"));
            VerificarOrgao();
            const CodigosTipoExtra codigos = Tipos(c, Origem::Aex);
            const QString numero = nrExtra.AsString();
            const QString dataAnulacao = data.AsString();
            // The row is named in the log by its NREXTRAORCAMENTARIA, while the records carry
            // NREXTRA; in the entity blocks these two differ.
            const OrigensExtra origens = bloco.receitas
                ? OrigensDaLinha(c.Numero.AsString(), c.Ficha.AsString(),
                    QStringLiteral("estorno da receita extra "), OndeReceita)
                : OrigensDaLinha(c.Numero.AsString(), c.Ficha.AsString(),
                    QStringLiteral("anulação da ordem de pagamento "), OndeOrdemPagamento);
            // The value is padded with 30 blanks. The base rows are negative while the query
            // negated their sum, so the reconciliation is given -Valor.
            m_arquivo.Gravar(
                Inicio10a12("10", bloco, codigos, origens, numero, dataAnulacao)
                    .Campo(V, c.Valor.AsString(), 13, QStringLiteral("Valor da Anulação Extra Orçamentária"))
                    .Brancos(30)
                    .Base(c.ChavesBase(
                              bloco.receitas ? QStringLiteral("RECEIT") : QStringLiteral("RATEIO_PAGAMENTO")),
                        -c.Valor.AsFloat()));

            // This must be the column that matches the block's CHAVE1: PKEMP for entity payment
            // reversals, otherwise the row's NREXTRAORCAMENTARIA.
            const QString chave = bloco.chavePorEmpenho ? pkEmp.AsString() : c.Numero.AsString();
            for (const LinhaConta& m : movimentosDe(movimentos, chaveMovimento(chave))) {
                VerificarConta(m);
                // Entity payment reversals write the movement's own account type; the other blocks
                // write the type VerificarConta left in m_estado.
                const QString tipoConta = bloco.tipoContaDaLinha ? m.tipoConta : m_estado.VarTipoConta;
                m_arquivo.Etapa(QStringLiteral(
                    "11 – Movimentação Financeira das Receitas e Despesas Extraorçamentárias"));
                const OrigemCampos daConta = DaConta(m);
                Registro registro11 = Inicio10a12("11", bloco, codigos, origens, numero, dataAnulacao);
                CamposConta(registro11, tipoConta, origens, daConta);
                registro11.Campo(V, m.valor, 13, QStringLiteral("Valor da Movimentação Financeira"))
                    .Brancos(6);
                m_arquivo.Gravar(registro11);

                const QString& fonte = m.fonte;
                VerificarFonte(fonte, daConta);
                Comparativo(tipoConta, fonte, bloco.direcao, "AEX", valorDe(m.valor));
                m_arquivo.Etapa(titulo12);
                Registro registro12 = Inicio10a12("12", bloco, codigos, origens, numero, dataAnulacao);
                CamposConta(registro12, tipoConta, origens, daConta);
                registro12.Origem(daConta)
                    .Campo(N, fonte, 6, QStringLiteral("Fonte de Recurso"))
                    .Origem(origens.linha)
                    .Campo(V, m.valor, 13, QStringLiteral("Valor por Fonte de Recurso"));
                m_arquivo.Gravar(registro12);
            }
            m_arquivo.Progresso();
        }
    }
};

} // namespace

// Decides the three codes in order (type, subtype, unfolding), so later fields' rules can test the
// codes accepted for earlier ones. Every field's rules end with an unconditional one, so each
// field is decided by its first matching rule. For example, with type "01", subtype "002" and
// unfolding "000", the type and subtype are accepted. The unfolding then meets the Zero rule for
// type 01 and subtypes 001 to 004, so DesdobramentoZeroTipo1 is recorded and the unfolding stays
// empty.
CodigosTipoExtra RegrasTipoExtra(const QString& tipo, const QString& subTipo, const QString& desdobramento)
{
    CodigosTipoExtra codigos;
    const struct
    {
        CampoTipo campo;
        const QString& bruto;
        int largura;
        // Member pointer to the CodigosTipoExtra field that receives the accepted value.
        QString CodigosTipoExtra::*destino;
    } campos[] = {
        { CampoTipo::Tipo, tipo, 2, &CodigosTipoExtra::tipo },
        { CampoTipo::SubTipo, subTipo, 3, &CodigosTipoExtra::subTipo },
        { CampoTipo::Desdobramento, desdobramento, 3, &CodigosTipoExtra::desdobramento },
    };
    for (const auto& campo : campos) {
        // An empty raw value stays empty, so the Vazio rule, which comes first for every field,
        // decides it.
        const QString valor = Empty(campo.bruto) ? QString() : StrZero(campo.bruto, campo.largura);
        for (const RegraTipo& regra : RegrasTipo) {
            if (regra.campo != campo.campo || !atende(regra, campo.bruto, valor, codigos))
                continue;
            // A rejected field keeps its empty default, which none of the later rules' code lists
            // contains.
            if (regra.erro)
                codigos.erros.append(*regra.erro);
            else
                codigos.*campo.destino = valor;
            break;
        }
    }
    return codigos;
}

// The file is named EXT plus the run's month and year. When Gerar declines, nothing is read or
// written.
void ANEXO_II_EXT(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("EXT") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    RotinaExt(contexto, arquivo).Executar();
}

// The file is named AEX plus the run's month and year. When Gerar declines, neither the origin
// check nor any block runs.
void ANEXO_II_AEX(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("AEX") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    RotinaAex(contexto, arquivo).Executar();
}

} // namespace sicom
