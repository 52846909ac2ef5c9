#include "generation/VerificacoesGeracao.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/PerguntaDiarioTce.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/FbError.h"
#include "generation/AjustesBase.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/Ret.h"

#include <QDate>

#include <algorithm>
#include <iterator>

namespace sicom {

namespace {

const QString kFonteDeRecurso = QStringLiteral("FonteDeRecurso");
const QString kCtb = QStringLiteral("CTB");
const QString kCodigos = QStringLiteral("Codigos");

SICOM_SQL(SqlPadraoFontes,
    "SELECT FONGRUPO, FONCODIGO, VINGRUPO, NATUREZAREC, DESCRICAO FROM FONTEREC_PADRAO "
    "WHERE UF = 'MS' AND ANO = 2017");

// One query, ordered by type, entity and line. A null entity argument reads every entity. A bank
// account is named by its number as the bank writes it (CONTAC), by its code when it has none.
SICOM_SQL(SqlFontesDespesaEContas,
    "SELECT CAST('Ficha de DESPESA no Contas' AS VARCHAR(30)) AS TIPO, COALESCE(D.EMPRESA, 0) AS EMPRESA, "
    "CAST(D.FICHA AS VARCHAR(20)) AS FICHA, D.FONGRUPO AS FONTE_GRUPO, G.FONGRUPODESC AS GRUPO_DESCRICAO, "
    "D.FONCODIGO AS FONTE_ESPECIFICACAO, C.FONCODIGODESC AS ESPECIFICACAO_DESCRICAO, "
    "D.VINGRUPO AS FONTE_DETALHAMENTO, V.VINGRUPONOME AS DETALHAMENTO_DESCRICAO "
    "FROM DESDIS D LEFT JOIN FONGRUPO G ON G.FONGRUPO = D.FONGRUPO "
    "LEFT JOIN FONCODIGO C ON C.FONCODIGO = D.FONCODIGO LEFT JOIN VINGRUPO V ON V.VINGRUPO = D.VINGRUPO "
    "WHERE D.FICHA_EXTRA IS NULL AND (CAST(? AS INTEGER) IS NULL OR D.EMPRESA = ?) "
    "UNION ALL "
    "SELECT CAST('Ficha de DESPESA no Orçamento' AS VARCHAR(30)), COALESCE(D.EMPRESA, 0), "
    "CAST(D.FICHA AS VARCHAR(20)), D.FONGRUPO, G.FONGRUPODESC, D.FONCODIGO, C.FONCODIGODESC, D.VINGRUPO, "
    "V.VINGRUPONOME FROM DESORC D LEFT JOIN FONGRUPO G ON G.FONGRUPO = D.FONGRUPO "
    "LEFT JOIN FONCODIGO C ON C.FONCODIGO = D.FONCODIGO LEFT JOIN VINGRUPO V ON V.VINGRUPO = D.VINGRUPO "
    "WHERE (CAST(? AS INTEGER) IS NULL OR D.EMPRESA = ?) "
    "UNION ALL "
    "SELECT CAST('Conta Corrente' AS VARCHAR(30)), COALESCE(D.EMPRESA, 0), "
    "CAST(COALESCE(NULLIF(TRIM(D.CONTAC), ''), D.CONTA) AS VARCHAR(20)), "
    "D.FONGRUPO, G.FONGRUPODESC, D.FONCODIGO, C.FONCODIGODESC, D.VINGRUPO, V.VINGRUPONOME "
    "FROM DESCON D LEFT JOIN FONGRUPO G ON G.FONGRUPO = D.FONGRUPO "
    "LEFT JOIN FONCODIGO C ON C.FONCODIGO = D.FONCODIGO LEFT JOIN VINGRUPO V ON V.VINGRUPO = D.VINGRUPO "
    "WHERE D.DATA_ENCERRA IS NULL AND (CAST(? AS INTEGER) IS NULL OR D.EMPRESA = ?) "
    "ORDER BY 1, 2, 3");

SICOM_SQL(SqlReceitasOrcamentarias,
    "SELECT FICHA, COALESCE(EMPRESA, 0) AS EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, COD_MS FROM RECDIS "
    "WHERE EXTRA = 'N' AND (CAST(? AS INTEGER) IS NULL OR EMPRESA = ?) ORDER BY FICHA");

// A part of the source missing on both sides is no agreement: the line is listed.
SICOM_SQL(SqlOrcamentoDisponivel,
    "SELECT CAST('Ficha de DESPESA ' AS VARCHAR(20)) AS TIPO, O.FICHA, O.EMPRESA FROM DESORC O "
    "WHERE (CAST(? AS INTEGER) IS NULL OR O.EMPRESA = ?) AND NOT EXISTS (SELECT 1 FROM DESDIS D "
    "WHERE D.FICHA = O.FICHA AND D.FONGRUPO = O.FONGRUPO "
    "AND D.FONCODIGO = O.FONCODIGO AND D.VINGRUPO = O.VINGRUPO) "
    "UNION ALL "
    "SELECT CAST('Ficha de RECEITA ' AS VARCHAR(20)), O.FICHA, O.EMPRESA FROM RECORC O "
    "WHERE (CAST(? AS INTEGER) IS NULL OR O.EMPRESA = ?) AND NOT EXISTS (SELECT 1 FROM RECDIS D "
    "WHERE D.FICHA = O.FICHA AND D.FONGRUPO = O.FONGRUPO "
    "AND D.FONCODIGO = O.FONCODIGO AND D.VINGRUPO = O.VINGRUPO) "
    "ORDER BY 1, 3, 2");

// Annex II: the accounts of the run's entity still open at the month's end.
SICOM_SQL(SqlDadosBancariosMes,
    "SELECT CONTA, EMPRESA, AGENCIA_XML, CONTA_XML FROM DESCON WHERE (CLASSPI IS NULL OR CLASSPI <> '3') "
    "AND (DATA_ENCERRA IS NULL OR DATA_ENCERRA >= ?) AND EMPRESA = ? ORDER BY EMPRESA, CONTA");
// Annex I: the open accounts of the other entities (the city hall's own give nothing).
SICOM_SQL(SqlDadosBancariosAno,
    "SELECT CONTA, EMPRESA, AGENCIA_XML, CONTA_XML FROM DESCON WHERE (CLASSPI IS NULL OR CLASSPI <> '3') "
    "AND DATA_ENCERRA IS NULL AND (EMPRESA IS NULL OR EMPRESA <> ?) ORDER BY EMPRESA, CONTA");

SICOM_SQL(SqlContasSemClassificacao,
    "SELECT CONTA, EMPRESA FROM DESCON WHERE (CLASSPI IS NULL OR CLASSPI NOT IN ('1', '2', '3', '4', '5')) "
    "AND (DATA_ENCERRA IS NULL OR DATA_ENCERRA >= ?) AND EMPRESA = ? ORDER BY CONTA");

// The deduction's receipt is the row of the same detail and day whose credit equals the
// deduction's debit, as the suite books the pair. Flags read in any case and after blanks.
SICOM_SQL(SqlDescontosSemReceita,
    "SELECT 0 AS DESCONTO, R.NLANC, R.DTLAN, R.CONTAD, "
    "CAST(COALESCE(R.CREDI, 0) - COALESCE(R.DEBIT, 0) AS NUMERIC(14, 2)) AS VALOR, "
    "CAST(NULL AS VARCHAR(12)) AS CONTA, CAST(NULL AS INTEGER) AS EMPRESA FROM ORDCAI R "
    "WHERE R.DTLAN BETWEEN ? AND ? AND UPPER(TRIM(R.NOME)) STARTING WITH 'RECEITA DESC.' "
    "UNION ALL "
    "SELECT 1, O.NLANC, O.DTLAN, O.CONTAD, CAST(COALESCE(O.DEBIT, 0) - COALESCE(O.CREDI, 0) AS NUMERIC(14, "
    "2)), "
    "D.CONTA, D.EMPRESA FROM ORDCAI O JOIN DESCON_DETALHE L ON L.CONTAD = O.CONTAD "
    "JOIN DESCON D ON D.CONTA = L.CONTA "
    "WHERE O.DTLAN BETWEEN ? AND ? AND D.EMPRESA = ? AND UPPER(TRIM(O.CHEQN)) = 'DESCON' "
    "ORDER BY 1, 3, 2");

SICOM_SQL(SqlPagamentosSemRateio,
    "SELECT O.ORDPG FROM ORDPAG O WHERE UPPER(TRIM(O.COMP)) = 'S' AND O.DTPAG BETWEEN ? AND ? AND O.EMPRESA "
    "= ? "
    "AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = O.ORDPG) ORDER BY "
    "O.DTPAG, O.ORDPG");

// A liquidation allocated with no payment in the month differs from it by the whole amount. A row
// without item is an ordinary allocation (many databases never fill the column); only '99999' is
// left out.
SICOM_SQL(SqlRateiosDivergentes,
    "SELECT R.PKEMP, R.NEMPG, R.EMPRESA, R.NUMSUB, R.ORDPGSEQ FROM RATEIO_PAGAMENTO R "
    "WHERE R.DTLAN BETWEEN ? AND ? AND (R.ITEM IS NULL OR R.ITEM <> '99999') AND R.EMPRESA = ? "
    "GROUP BY R.PKEMP, R.NEMPG, R.EMPRESA, R.NUMSUB, R.ORDPGSEQ "
    "HAVING CAST(SUM(R.VALOR) AS NUMERIC(14, 2)) <> (SELECT CAST(COALESCE(SUM(S.VAPAG), 0) AS NUMERIC(14, "
    "2)) "
    "FROM DESSUB S WHERE S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB AND S.DTPAG BETWEEN ? AND ?) "
    "ORDER BY R.EMPRESA, R.NEMPG, R.NUMSUB, R.ORDPGSEQ");

// The amounts that stop the check above with the engine's overflow: an allocation or a payment of
// the month beyond what its NUMERIC(14, 2) cast holds, named by the row the check compares.
SICOM_SQL(SqlRateiosForaDaFaixa,
    "SELECT CAST('Rateio' AS VARCHAR(10)) AS ORIGEM, R.EMPRESA, R.NEMPG, R.NUMSUB, R.ORDPGSEQ, R.VALOR "
    "FROM RATEIO_PAGAMENTO R WHERE R.DTLAN BETWEEN ? AND ? AND (R.ITEM IS NULL OR R.ITEM <> '99999') "
    "AND R.EMPRESA = ? AND ABS(R.VALOR) >= ? "
    "UNION ALL SELECT 'Pagamento', R.EMPRESA, R.NEMPG, R.NUMSUB, R.ORDPGSEQ, S.VAPAG FROM DESSUB S "
    "JOIN RATEIO_PAGAMENTO R ON R.PKEMP = S.PKEMP AND R.NUMSUB = S.NUMSUB "
    "WHERE S.DTPAG BETWEEN ? AND ? AND R.DTLAN BETWEEN ? AND ? AND R.EMPRESA = ? AND ABS(S.VAPAG) >= ? "
    "ORDER BY 2, 3, 4, 5, 1");

// The codes and flags the files compare as the suite writes them ('S', 'N', 'DA', 'NV', ...),
// each row whose value the files would not read: a two-way flag (EXTRA, REFORCO) holding neither
// of its values, which leaves the row out of every file, and a code written in another case or
// after blanks, which reads as one of the compared codes but leaves the row out of the files that
// look for it. A code with other legitimate values (TPEM, TIPO, ...) is listed only in the second
// form. The rows are the remittance's: for Annex II the run's entity and, for the commitments, the
// month (earlier months' were named by their runs; null dates for Annex I read none). The
// commitments come by their date index ("+ 0" keeps the expense line's key from driving a walk of
// every line's commitments). One query: a few hundred milliseconds at the benchmark's scale.
// Parameters: the entity twice (expense lines), twice (revenue lines), twice (credit kinds), the
// month's first and last day and the entity twice (commitments).
// clang-format off
#define SICOM_LIDO_COMO(coluna, codigos) \
    " " coluna " NOT IN (" codigos ") AND UPPER(TRIM(" coluna ")) IN (" codigos ") "
SICOM_SQL(SqlCodigosForaDaForma,
    "SELECT CAST('DESDIS.EXTRA' AS VARCHAR(30)) AS TIPO, CAST(D.FICHA AS VARCHAR(20)) AS CHAVE, "
    "CAST(NULL AS DATE) AS DATA, CAST(D.EXTRA AS VARCHAR(20)) AS VALOR, COALESCE(D.EMPRESA, 0) AS EMPRESA "
    "FROM DESDIS D WHERE (D.EXTRA IS NULL OR D.EXTRA NOT IN ('S', 'N')) "
    "AND (CAST(? AS INTEGER) IS NULL OR D.EMPRESA = ?) "
    "UNION ALL "
    "SELECT 'RECDIS.EXTRA', D.FICHA, NULL, D.EXTRA, COALESCE(D.EMPRESA, 0) FROM RECDIS D "
    "WHERE (D.EXTRA IS NULL OR D.EXTRA NOT IN ('S', 'N')) AND (CAST(? AS INTEGER) IS NULL OR D.EMPRESA = ?) "
    "UNION ALL "
    "SELECT 'DESDIS.CREDITO', D.FICHA, NULL, D.CREDITO, COALESCE(D.EMPRESA, 0) FROM DESDIS D "
    "WHERE" SICOM_LIDO_COMO("D.CREDITO", "'RE', 'ES', 'DEC'") "AND (CAST(? AS INTEGER) IS NULL OR D.EMPRESA = ?) "
    "UNION ALL "
    "SELECT IIF(E.REFORCO IS NOT NULL AND E.REFORCO NOT IN ('S', 'N'), 'DESPES.REFORCO', 'DESPES.TPEM'), "
    "E.NEMPG, E.DATAE, IIF(E.REFORCO IS NOT NULL AND E.REFORCO NOT IN ('S', 'N'), E.REFORCO, E.TPEM), "
    "COALESCE(F.EMPRESA, 0) FROM DESPES E INNER JOIN DESDIS F ON F.FICHA = E.FICHA + 0 "
    "WHERE E.DATAE BETWEEN ? AND ? AND (CAST(? AS INTEGER) IS NULL OR F.EMPRESA = ?) "
    "AND ((E.REFORCO IS NOT NULL AND E.REFORCO NOT IN ('S', 'N')) OR" SICOM_LIDO_COMO("E.TPEM", "'DA'") ") "
    "UNION ALL "
    "SELECT 'RECTAB.TIPO', T.CODRE, NULL, T.TIPO, 0 FROM RECTAB T WHERE" SICOM_LIDO_COMO("T.TIPO", "'A'")
    "UNION ALL "
    "SELECT 'PPA_CADASTRO.MODULO', P.LEI, P.DTLEI, P.MODULO, 0 FROM PPA_CADASTRO P "
    "WHERE" SICOM_LIDO_COMO("P.MODULO", "'PPA', 'LDO', 'ALT'")
    "UNION ALL "
    "SELECT 'PPA_CADASTRO.TIPO_LANC', P.LEI, P.DTLEI, P.TIPO_LANC, 0 FROM PPA_CADASTRO P "
    "WHERE" SICOM_LIDO_COMO("P.TIPO_LANC", "'NV', 'IN', 'AL'")
    "UNION ALL "
    "SELECT 'PPA_ACOES.TIPO_LANC', A.PROGRAMA || '/' || A.PROJATIV, NULL, A.TIPO_LANC, COALESCE(A.EMPRESA, 0) "
    "FROM PPA_ACOES A WHERE" SICOM_LIDO_COMO("A.TIPO_LANC", "'NV', 'IN'")
    "UNION ALL "
    "SELECT IIF(" SICOM_LIDO_COMO("L.REGISTROPRECO", "'S', 'N'") ", 'CADLIC.REGISTROPRECO', 'CADLIC.LICIT'), "
    "L.PROCLIC, NULL, IIF(" SICOM_LIDO_COMO("L.REGISTROPRECO", "'S', 'N'") ", L.REGISTROPRECO, L.LICIT), "
    "COALESCE(L.EMPRESA, 0) FROM CADLIC L WHERE" SICOM_LIDO_COMO("L.REGISTROPRECO", "'S', 'N'") "OR"
    SICOM_LIDO_COMO("L.LICIT", "'INEXIGIBILIDADE', 'DISPENSA', 'OBRA DISPENSA'")
    "UNION ALL "
    "SELECT 'PARECERLIC.PARECERRESPTPDOC', R.NUMLIC || '/' || R.CODIGO, R.PARECERDT, R.PARECERRESPTPDOC, 0 "
    "FROM PARECERLIC R WHERE" SICOM_LIDO_COMO("R.PARECERRESPTPDOC", "'C'")
    "UNION ALL "
    "SELECT 'REGPRECODOC.ULTIMA', R.NUMLIC || '/' || R.CODIGO, NULL, R.ULTIMA, 0 FROM REGPRECODOC R "
    "WHERE" SICOM_LIDO_COMO("R.ULTIMA", "'S'")
    "ORDER BY 1, 5, 2");
#undef SICOM_LIDO_COMO
// clang-format on

// The rows the files read through an inner join to a register whose row is missing, each with
// the first register it lacks (FALTA) and the code it names there (CODIGO). Annex II: the month's
// payment-split rows, receipts, budget alterations and transfers of the entity (an extra-budget
// split row may have no order: the extra-budget file reads it without one), and the split rows of
// other months that the month's commitment annulments reach (their paying orders, in AOP); Annex I
// (the last three values, 1): every entity's planned revenue, budget lines and plan actions. The
// month's rows come by their date index and every register by its key: one pass, no statement per
// row. The values are bound once, in the first row of P (the month's first and last day, the
// entity, and the Annex I switch), and every branch reads them there: a branch added or moved
// cannot shift another's values. A row is named only when a file would lose it: a split row
// of no amount loses nothing when its account is unknown, an extra-budget receipt is read through
// its detail's account, not its own, and an action that PPA_LISTA_ACOES does not list ('AL') is
// in no file.
// clang-format off
#define SICOM_ORCAMENTO_OU_RESTOS "(D.EXTRA = 'N' OR D.BALCO LIKE '3211%')"
// A split row that moves money: one of no amount loses none when its account is unknown.
#define SICOM_RATEIO_COM_VALOR "COALESCE(CAST(R.VALOR AS NUMERIC(14, 2)), 0) <> 0"
// What a split row (R) lacks, first the registers every file that reads it joins (commitment, budget
// line, entity, account, account detail: all AOP reads), then those of OPS and EXT.
#define SICOM_RATEIO_SEM_CADASTRO                                                                            \
    "CAST('RATEIO_PAGAMENTO' AS VARCHAR(20)) AS TIPO, CAST('da Ordem de Pagamento \"' || "                   \
    "COALESCE(CAST(R.ORDPGSEQ AS VARCHAR(12)), '') || '\"' || COALESCE(' do Empenho \"' || "                 \
    "CAST(COALESCE(R.NEMPG, C.NEMPG) AS VARCHAR(12)) || '\"', '') AS VARCHAR(80)) AS CHAVE, R.DTLAN AS DATA, " \
    "CAST(CASE WHEN C.PKEMP IS NULL THEN 'DESPES' WHEN D.FICHA IS NULL THEN 'DESDIS' "                       \
    "WHEN T.EMPRESA IS NULL THEN 'TABEMPRESA' WHEN B.CONTA IS NULL AND " SICOM_RATEIO_COM_VALOR " THEN 'DESCON' " \
    "WHEN DD.CONTAD IS NULL AND " SICOM_RATEIO_COM_VALOR " THEN 'DESCON_DETALHE' "                           \
    "WHEN H.CONTA IS NULL AND " SICOM_RATEIO_COM_VALOR " THEN 'DESCON_DETALHE.CONTA' "                       \
    "WHEN D.EXTRA = 'S' AND COALESCE(D.BALCO, '') NOT LIKE '3211%' AND XE.EXTRA IS NULL THEN 'EXTRA' "      \
    "WHEN " SICOM_ORCAMENTO_OU_RESTOS " AND O.ORDPG IS NULL THEN 'ORDPAG' "                                  \
    "WHEN " SICOM_ORCAMENTO_OU_RESTOS " AND S.PKEMP IS NULL THEN 'DESSUB' "                                  \
    "WHEN " SICOM_ORCAMENTO_OU_RESTOS " AND L.PKEMP IS NULL THEN 'VIEWLIQ' END AS VARCHAR(30)) AS FALTA, "   \
    "CAST(CASE WHEN C.PKEMP IS NULL THEN CAST(R.PKEMP AS VARCHAR(20)) "                                      \
    "WHEN D.FICHA IS NULL THEN CAST(C.FICHA AS VARCHAR(20)) "                                                \
    "WHEN T.EMPRESA IS NULL THEN CAST(R.EMPRESA AS VARCHAR(20)) "                                            \
    "WHEN B.CONTA IS NULL AND " SICOM_RATEIO_COM_VALOR " THEN R.CONTA "                                      \
    "WHEN DD.CONTAD IS NULL AND " SICOM_RATEIO_COM_VALOR " THEN CAST(R.CONTAD AS VARCHAR(20)) "              \
    "WHEN H.CONTA IS NULL AND " SICOM_RATEIO_COM_VALOR " THEN DD.CONTA "                                     \
    "WHEN D.EXTRA = 'S' AND COALESCE(D.BALCO, '') NOT LIKE '3211%' AND XE.EXTRA IS NULL "                   \
    "THEN CAST(D.FICHA_EXTRA AS VARCHAR(20)) WHEN O.ORDPG IS NULL THEN CAST(R.ORDPG AS VARCHAR(20)) "       \
    "WHEN S.PKEMP IS NULL THEN CAST(R.NUMSUB AS VARCHAR(20)) "                                               \
    "ELSE CAST(S.NUMLIQ AS VARCHAR(20)) END AS VARCHAR(20)) AS CODIGO, "                                     \
    "COALESCE(D.EMPRESA, R.EMPRESA, 0) AS EMPRESA "
// ... and the registers looked up by their keys; VIEWLIQ is the liquidation its instalment names.
#define SICOM_CADASTROS_DO_RATEIO                                                                            \
    "LEFT JOIN DESPES C ON C.PKEMP = R.PKEMP LEFT JOIN DESDIS D ON D.FICHA = C.FICHA "                       \
    "LEFT JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA LEFT JOIN DESCON B ON B.CONTA = R.CONTA "               \
    "LEFT JOIN DESCON_DETALHE DD ON DD.CONTAD = R.CONTAD LEFT JOIN DESCON H ON H.CONTA = DD.CONTA "          \
    "LEFT JOIN ORDPAG O ON O.ORDPG = R.ORDPG LEFT JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB " \
    "LEFT JOIN VIEWLIQ L ON L.PKEMP = R.PKEMP AND L.NUMSUB = S.NUMLIQ "                                     \
    "LEFT JOIN EXTRA XE ON XE.EXTRA = D.FICHA_EXTRA AND XE.EMPRESA = D.EMPRESA "
SICOM_SQL(SqlLinhasSemCadastro,
    "WITH P AS (SELECT CAST(? AS DATE) AS INICIO, CAST(? AS DATE) AS FIM, CAST(? AS INTEGER) AS EMPRESA, "
    "CAST(? AS INTEGER) AS ANEXOI FROM RDB$DATABASE) "
    "SELECT X.ARQUIVO, X.TIPO, X.CHAVE, X.DATA, X.FALTA, X.CODIGO, X.EMPRESA FROM ("
    "SELECT CAST(IIF(D.FICHA IS NULL OR " SICOM_ORCAMENTO_OU_RESTOS ", 'OPS', 'EXT') AS VARCHAR(10)) AS ARQUIVO, "
    SICOM_RATEIO_SEM_CADASTRO "FROM P JOIN RATEIO_PAGAMENTO R ON R.DTLAN BETWEEN P.INICIO AND P.FIM "
    SICOM_CADASTROS_DO_RATEIO "WHERE COALESCE(D.EMPRESA, R.EMPRESA) = P.EMPRESA "
    "UNION ALL "
    "SELECT 'AOP', " SICOM_RATEIO_SEM_CADASTRO
    "FROM P JOIN (SELECT DISTINCT A.PKEMPA FROM P PA JOIN DESPES A "
    "ON A.DATAE BETWEEN PA.INICIO AND PA.FIM INNER JOIN DESDIS AD ON AD.FICHA = A.FICHA "
    "WHERE A.TPEM = 'DA' AND AD.EMPRESA = PA.EMPRESA AND A.VADEM <> 0) AE ON 1 = 1 "
    "INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = AE.PKEMPA " SICOM_CADASTROS_DO_RATEIO
    "WHERE IIF(R.DTLAN BETWEEN P.INICIO AND P.FIM AND COALESCE(D.EMPRESA, R.EMPRESA) = P.EMPRESA, 1, 0) = 0 "
    "UNION ALL "
    "SELECT IIF(D.EXTRA = 'N', 'REC', 'EXT'), 'RECEIT', 'do Lançamento \"' || R.NLANC || '\"', R.DTLAN, "
    "CASE WHEN D.EXTRA = 'N' AND T.CODRE IS NULL THEN 'RECTAB' WHEN D.EXTRA = 'N' AND H.CONTA IS NULL THEN 'DESCON' "
    "WHEN DD.CONTAD IS NULL THEN 'DESCON_DETALHE' WHEN D.EXTRA = 'S' AND HD.CONTA IS NULL THEN 'DESCON_DETALHE.CONTA' "
    "WHEN D.EXTRA = 'S' AND XE.EXTRA IS NULL THEN 'EXTRA' END, "
    "CASE WHEN D.EXTRA = 'N' AND T.CODRE IS NULL THEN D.CODRE WHEN D.EXTRA = 'N' AND H.CONTA IS NULL THEN R.CONTA "
    "WHEN DD.CONTAD IS NULL THEN CAST(R.CONTAD AS VARCHAR(20)) WHEN D.EXTRA = 'S' AND HD.CONTA IS NULL THEN DD.CONTA "
    "ELSE CAST(D.FICHA_EXTRA AS VARCHAR(20)) END, "
    "D.EMPRESA "
    "FROM P JOIN RECEIT R ON R.DTLAN BETWEEN P.INICIO AND P.FIM INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
    "LEFT JOIN RECTAB T ON T.CODRE = D.CODRE "
    "LEFT JOIN DESCON H ON H.CONTA = R.CONTA LEFT JOIN DESCON_DETALHE DD ON DD.CONTAD = R.CONTAD "
    "LEFT JOIN DESCON HD ON HD.CONTA = DD.CONTA "
    "LEFT JOIN EXTRA XE ON XE.EXTRA = D.FICHA_EXTRA AND XE.EMPRESA = D.EMPRESA "
    "WHERE D.EMPRESA = P.EMPRESA "
    "UNION ALL "
    // Without its revenue line a receipt is the entity's whose account holds it; without that too,
    // no run can tell whose it is, and every entity's run names it.
    "SELECT 'REC', 'RECEIT', 'do Lançamento \"' || R.NLANC || '\"', R.DTLAN, 'RECDIS', "
    "CAST(R.FICHA AS VARCHAR(20)), COALESCE(H.EMPRESA, HD.EMPRESA, 0) "
    "FROM P JOIN RECEIT R ON R.DTLAN BETWEEN P.INICIO AND P.FIM "
    "LEFT JOIN DESCON H ON H.CONTA = R.CONTA LEFT JOIN DESCON_DETALHE DD ON DD.CONTAD = R.CONTAD "
    "LEFT JOIN DESCON HD ON HD.CONTA = DD.CONTA "
    "WHERE NOT EXISTS (SELECT 1 FROM RECDIS D WHERE D.FICHA = R.FICHA) "
    "AND COALESCE(H.EMPRESA, HD.EMPRESA, P.EMPRESA) = P.EMPRESA "
    "UNION ALL "
    "SELECT 'AOC', 'DESALD', 'do Lançamento \"' || A.NLANC || '\"', A.DTLAN, "
    "IIF(D.DECRETO IS NULL, 'CADDECRETO', NULL), A.DECRETO, B.EMPRESA "
    "FROM P JOIN DESALD A ON A.DTLAN BETWEEN P.INICIO AND P.FIM INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "LEFT JOIN CADDECRETO D ON D.DECRETO = A.DECRETO WHERE B.EMPRESA = P.EMPRESA "
    "UNION ALL "
    "SELECT 'TRB', 'TRANSFERENCIA', 'de número \"' || T.NTRANSF || '\"', T.DTLAN, "
    "CASE WHEN OL.CONTAD IS NULL OR DL.CONTAD IS NULL THEN 'DESCON_DETALHE' "
    "WHEN O.CONTA IS NULL OR D.CONTA IS NULL THEN 'DESCON_DETALHE.CONTA' END, "
    "CASE WHEN OL.CONTAD IS NULL THEN CAST(T.CONTADORIGEM AS VARCHAR(20)) "
    "WHEN DL.CONTAD IS NULL THEN CAST(T.CONTADDESTINO AS VARCHAR(20)) WHEN O.CONTA IS NULL THEN OL.CONTA "
    "ELSE DL.CONTA END, COALESCE(O.EMPRESA, T.EMPRESA, 0) "
    "FROM P JOIN TRANSFERENCIA T ON T.DTLAN BETWEEN P.INICIO AND P.FIM "
    "LEFT JOIN DESCON_DETALHE OL ON OL.CONTAD = T.CONTADORIGEM "
    "LEFT JOIN DESCON O ON O.CONTA = OL.CONTA LEFT JOIN DESCON_DETALHE DL ON DL.CONTAD = T.CONTADDESTINO "
    "LEFT JOIN DESCON D ON D.CONTA = DL.CONTA WHERE COALESCE(O.EMPRESA, T.EMPRESA) = P.EMPRESA "
    "UNION ALL "
    "SELECT 'REC', 'RECORC', 'da Ficha \"' || COALESCE(CAST(A.FICHA AS VARCHAR(12)), '') || '\"', NULL, "
    "CASE WHEN D.FICHA IS NULL THEN 'RECDIS' WHEN C.CODRE IS NULL THEN 'RECTAB' "
    "WHEN B.EMPRESA IS NULL THEN 'TABEMPRESA' END, "
    "CASE WHEN D.FICHA IS NULL THEN CAST(A.FICHA AS VARCHAR(20)) WHEN C.CODRE IS NULL THEN A.CODRE "
    "ELSE CAST(A.EMPRESA AS VARCHAR(20)) END, COALESCE(A.EMPRESA, 0) "
    "FROM P JOIN RECORC A ON P.ANEXOI = 1 LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
    "LEFT JOIN RECTAB C ON C.CODRE = A.CODRE LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
    "UNION ALL "
    "SELECT 'DSP', 'DESORC', 'da Ficha \"' || COALESCE(CAST(A.FICHA AS VARCHAR(12)), '') || '\"', NULL, "
    "IIF(B.EMPRESA IS NULL, 'TABEMPRESA', NULL), CAST(A.EMPRESA AS VARCHAR(20)), COALESCE(A.EMPRESA, 0) "
    "FROM P JOIN DESORC A ON P.ANEXOI = 1 LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
    "UNION ALL "
    "SELECT 'AMP', 'PPA_ACOES', '(Programa/Proj.Ativ.) \"' || COALESCE(A.PROGRAMA, '') || '/' || "
    "COALESCE(A.PROJATIV, '') || '\"', NULL, "
    "CASE WHEN B.EMPRESA IS NULL THEN 'TABEMPRESA' WHEN PA.PROJATIV IS NULL THEN 'TABPROJATIV' END, "
    "IIF(B.EMPRESA IS NULL, CAST(A.EMPRESA AS VARCHAR(20)), A.PROJATIV), COALESCE(A.EMPRESA, 0) "
    "FROM P JOIN PPA_ACOES A ON P.ANEXOI = 1 AND A.TIPO_LANC IN ('NV', 'IN') "
    "LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA LEFT JOIN TABPROJATIV PA ON PA.PROJATIV = A.PROJATIV"
    ") X WHERE X.FALTA IS NOT NULL AND (X.ARQUIVO <> 'AOP' OR X.FALTA IN "
    "('DESPES', 'DESDIS', 'TABEMPRESA', 'DESCON', 'DESCON_DETALHE')) ORDER BY 1, 2, 7, 4, 3");
#undef SICOM_CADASTROS_DO_RATEIO
#undef SICOM_RATEIO_SEM_CADASTRO
#undef SICOM_ORCAMENTO_OU_RESTOS
#undef SICOM_RATEIO_COM_VALOR
// clang-format on

const QString kMenuRateio = QStringLiteral(
    "\"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"");

// A code as compared: without the blanks a CHAR column or a fixed text pads it with.
QString Codigo(const QString& texto)
{
    QString codigo = texto;
    while (!codigo.isEmpty() && codigo.back() == QLatin1Char(' '))
        codigo.chop(1);
    return codigo;
}

QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

// The screen where each kind of row is kept.
Tela TelaDoTipo(const QString& tipo)
{
    if (tipo == QLatin1String("Ficha de DESPESA no Contas"))
        return Tela::ContasFichasDespesa;
    if (tipo == QStringLiteral("Ficha de DESPESA no Orçamento"))
        return Tela::OrcamentoFichasDespesa;
    return Tela::ContasContaCorrente;
}

// A row of an entity as the checks name it: "ficha 12 da entidade 1".
QString LinhaDaEntidade(const QString& linha, const QString& chave, const QString& empresa)
{
    return linha + u' ' + chave.trimmed() + QStringLiteral(" da ") + EntidadeOrigem(empresa.trimmed());
}

} // namespace

VerificacoesGeracao::VerificacoesGeracao(TExecucaoGeracao& execucao)
    : m_execucao(execucao)
{
}

bool VerificacoesGeracao::AnexoI() const
{
    return m_execucao.Estado().TipoAnexo == Anexo::I;
}

VerificacoesGeracao::Periodo VerificacoesGeracao::Remessa() const
{
    const EstadoGeracao& estado = m_execucao.Estado();
    if (AnexoI())
        return {};
    const QDate primeiro(estado.Exerc.toInt(), estado.Mes.toInt(), 1);
    return { inteiroOuNulo(estado.CodENTIDADE), primeiro, primeiro.addMonths(1).addDays(-1) };
}

void VerificacoesGeracao::Registrar(bool advertencia, const QString& arquivo, const QString& campo,
    const QString& descricao, const QString& resolver)
{
    m_execucao.Estado().Advertencia = advertencia;
    m_execucao.Gera().Log(arquivo, campo, descricao, resolver, 0);
}

void VerificacoesGeracao::Registrar(bool advertencia, const QString& arquivo, const QString& campo,
    const QString& descricao, const OrigemCampos& origem, const QString& detalhe)
{
    m_execucao.Estado().Advertencia = advertencia;
    m_execucao.Gera().Log(arquivo, campo, descricao, origem, detalhe, 0);
}

const QVector<LinhaPadraoFonte>& VerificacoesGeracao::Padrao()
{
    if (m_padraoLido)
        return m_padrao;
    SqlDataSet consulta(DM->Conexao, QStringLiteral("QrFontePadrao"));
    consulta.Open(SqlPadraoFontes);
    const Field grupo = consulta.FieldByName(QStringLiteral("FONGRUPO"));
    const Field especificacao = consulta.FieldByName(QStringLiteral("FONCODIGO"));
    const Field detalhamento = consulta.FieldByName(QStringLiteral("VINGRUPO"));
    const Field natureza = consulta.FieldByName(QStringLiteral("NATUREZAREC"));
    const Field descricao = consulta.FieldByName(QStringLiteral("DESCRICAO"));
    for (consulta.First(); !consulta.Eof(); consulta.Next())
        m_padrao.append({ Codigo(grupo.AsString()), Codigo(especificacao.AsString()),
            Codigo(detalhamento.AsString()), Codigo(natureza.AsString()), descricao.AsString() });
    consulta.Close();
    m_padraoLido = true;
    return m_padrao;
}

// ------------------------------------------------------------------ funding sources

void VerificacoesGeracao::VerificarFontesDespesaEContas()
{
    const QVector<LinhaPadraoFonte>& padrao = Padrao();
    // A group, especificação or detail row of the court's table describes that part of the
    // source code alone; a revenue-nature row (even one without a source) describes none.
    const auto procurar = [&padrao](int parte, const QString& codigo) -> const LinhaPadraoFonte* {
        if (codigo.isEmpty())
            return nullptr;
        for (const LinhaPadraoFonte& linha : padrao) {
            if (!linha.Natureza.isEmpty())
                continue;
            const QString partes[] = { linha.Grupo, linha.Especificacao, linha.Detalhamento };
            bool confere = true;
            for (int i = 0; i < 3 && confere; ++i)
                confere = i == parte ? partes[i] == codigo : Empty(partes[i]);
            if (confere)
                return &linha;
        }
        return nullptr;
    };
    struct Parte
    {
        const char* Codigo;
        const char* Descricao;
        QString Dica;
        QString Atualize;
    };
    const Parte partes[] = {
        { "FONTE_GRUPO", "GRUPO_DESCRICAO",
            QStringLiteral(
                "Indique em Fonte de Recurso no campo GRUPO, um código válido, conf. Subanexo V do SICOM-MS"),
            QStringLiteral("Atualize a Descrição do Grupo - ") },
        { "FONTE_ESPECIFICACAO", "ESPECIFICACAO_DESCRICAO",
            QStringLiteral(
                "Indique em Fonte de Recurso no campo CÓDIGO, uma ESPECIFICACÃO válida, conf. Subanexo V do "
                "SICOM-MS"),
            QStringLiteral("Atualize a Descrição da Especificação - ") },
        { "FONTE_DETALHAMENTO", "DETALHAMENTO_DESCRICAO",
            QStringLiteral(
                "Indique em Código de Aplicação no campo GRUPO, um DETALHAMENTO válido, conf. Subanexo V do "
                "SICOM-MS"),
            QStringLiteral("Atualize a Descrição do Detalhamento - ") },
    };

    const QVariant entidade = AnexoI() ? QVariant() : inteiroOuNulo(m_execucao.Estado().CodENTIDADE);
    SqlDataSet linhas(DM->Conexao, QStringLiteral("QrFontesDespesa"));
    linhas.Open(SqlFontesDespesaEContas, { entidade, entidade, entidade, entidade, entidade, entidade });
    const Field tipo = linhas.FieldByName(QStringLiteral("TIPO"));
    const Field empresa = linhas.FieldByName(QStringLiteral("EMPRESA"));
    const Field ficha = linhas.FieldByName(QStringLiteral("FICHA"));
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        m_execucao.PermitirRepintura();
        const QString tipoLinha = RTrim(tipo.AsString());
        const QString grupo = linhas.FieldByName(QStringLiteral("FONTE_GRUPO")).AsString();
        const QString especificacao = linhas.FieldByName(QStringLiteral("FONTE_ESPECIFICACAO")).AsString();
        const QString detalhamento = linhas.FieldByName(QStringLiteral("FONTE_DETALHAMENTO")).AsString();
        const QString campo
            = QStringLiteral(" Fonte de Recurso: ") + grupo + u'.' + especificacao + u'.' + detalhamento;
        const QString descricao = QStringLiteral("Entidade/") + tipoLinha + QStringLiteral(" - ")
            + tipoLinha.left(5) + QStringLiteral(": ") + empresa.AsString() + u'/'
            + AllTrim(ficha.AsString());
        const bool contaCorrente = tipoLinha == QLatin1String("Conta Corrente");
        const QString daLinha = LinhaDaEntidade(tipoLinha, ficha.AsString(), empresa.AsString());

        for (int i = 0; i < 3; ++i) {
            const Field codigo = linhas.FieldByName(QLatin1String(partes[i].Codigo));
            const Field descricaoPropria = linhas.FieldByName(QLatin1String(partes[i].Descricao));
            const LinhaPadraoFonte* achada = procurar(i, Codigo(codigo.AsString()));
            if (!achada) {
                Registrar(contaCorrente && AnexoI(), kFonteDeRecurso, campo, descricao,
                    OrigemCampos { daLinha, Onde(TelaDoTipo(tipoLinha)) }, partes[i].Dica);
                continue;
            }
            // A description the suite's column cannot hold whole is compared on what it holds:
            // the user could never type the rest.
            const int largura = descricaoPropria.Def().size;
            const QString padraoDescricao
                = largura > 0 ? RTrim(achada->Descricao.left(largura)) : RTrim(achada->Descricao);
            if (Empty(achada->Descricao)
                || padraoDescricao.compare(RTrim(descricaoPropria.AsString()), Qt::CaseInsensitive) == 0)
                continue;
            Registrar(AnexoI(), kFonteDeRecurso,
                QStringLiteral("Descrição da Fonte de Recurso diferente que do TCE"),
                partes[i].Atualize + campo,
                OrigemCampos { QStringLiteral("fonte de recurso ") + grupo + u'.' + especificacao + u'.'
                        + detalhamento + QStringLiteral(" da ") + daLinha,
                    Onde(Tela::ContasFonteRecurso) });
        }
    }
}

QString VerificacoesGeracao::NaturezaReceita(const QString& codMs)
{
    const QString digitos = OnlyDigit(codMs);
    return digitos.left(digitos.startsWith(QLatin1Char('9')) ? 9 : 8);
}

bool VerificacoesGeracao::DetalhamentoCompativel(const QVector<LinhaPadraoFonte>& linhasNatureza,
    const QString& grupo, const QString& especificacao, const QString& detalhamento)
{
    bool consultada = false;
    for (const LinhaPadraoFonte& linha : linhasNatureza) {
        // Group and especificação compared by exact value: the court's 'X' group and 'XX'
        // especificação rows are patterns of their own, and taking them as wildcards would let
        // a line of another group pass.
        if (linha.Grupo != Codigo(grupo) || linha.Especificacao != Codigo(especificacao))
            continue;
        consultada = true;
        const QString padrao = linha.Detalhamento;
        if (padrao == QLatin1String("XXX") || padrao.isEmpty() || padrao == Codigo(detalhamento)
            || (padrao == QLatin1String("5XX") && detalhamento.startsWith(QLatin1Char('5'))))
            return true;
    }
    return !consultada;
}

void VerificacoesGeracao::VerificarNaturezaReceita()
{
    QHash<QString, QVector<LinhaPadraoFonte>> porNatureza;
    for (const LinhaPadraoFonte& linha : Padrao())
        if (!linha.Natureza.isEmpty())
            porNatureza[linha.Natureza].append(linha);

    const QVariant entidade = AnexoI() ? QVariant() : inteiroOuNulo(m_execucao.Estado().CodENTIDADE);
    SqlDataSet receitas(DM->Conexao, QStringLiteral("QrReceitasNatureza"));
    receitas.Open(SqlReceitasOrcamentarias, { entidade, entidade });
    const Field ficha = receitas.FieldByName(QStringLiteral("FICHA"));
    const Field empresa = receitas.FieldByName(QStringLiteral("EMPRESA"));
    const Field grupo = receitas.FieldByName(QStringLiteral("FONGRUPO"));
    const Field especificacao = receitas.FieldByName(QStringLiteral("FONCODIGO"));
    const Field detalhamento = receitas.FieldByName(QStringLiteral("VINGRUPO"));
    const Field codMs = receitas.FieldByName(QStringLiteral("COD_MS"));
    for (receitas.First(); !receitas.Eof(); receitas.Next()) {
        m_execucao.PermitirRepintura();
        const auto linhas = porNatureza.constFind(NaturezaReceita(codMs.AsString()));
        const bool compativel = linhas != porNatureza.constEnd()
            && DetalhamentoCompativel(
                *linhas, grupo.AsString(), especificacao.AsString(), detalhamento.AsString());
        if (compativel)
            continue;
        const QString campo = QStringLiteral("Fonte de Recurso: \"") + grupo.AsString() + u'.'
            + especificacao.AsString() + u'.' + detalhamento.AsString() + QStringLiteral("\" ");
        const QString descricao = QStringLiteral("Entidade/Ficha de Receita: ") + empresa.AsString()
            + QStringLiteral(" / ") + ficha.AsString()
            + QStringLiteral(" Fonte de Recurso não é compatível com a Natureza de Receita. ")
            + QStringLiteral(
                "De acordo com o SUBANEXO VI (NATUREZA DA RECEITA X FONTE/DESTINAÇÃO DE RECURSOS) do "
                "layout vigente, ")
            + QStringLiteral("a ") + campo + QStringLiteral(" não é compatível para ser utilizada ")
            + QStringLiteral("nesta conta ") + u'"' + codMs.AsString() + QStringLiteral("\" ");
        Registrar(true, kFonteDeRecurso, campo, descricao,
            OrigemCampos {
                LinhaDaEntidade(QStringLiteral("ficha de receita"), ficha.AsString(), empresa.AsString()),
                Onde(Tela::FonteRecurso) });
    }
}

void VerificacoesGeracao::VerificarOrcamentoDisponivel()
{
    const QVariant entidade = AnexoI() ? QVariant() : inteiroOuNulo(m_execucao.Estado().CodENTIDADE);
    SqlDataSet divergencias(DM->Conexao, QStringLiteral("QrOrcamentoDisponivel"));
    divergencias.Open(SqlOrcamentoDisponivel, { entidade, entidade, entidade, entidade });
    const Field tipo = divergencias.FieldByName(QStringLiteral("TIPO"));
    const Field ficha = divergencias.FieldByName(QStringLiteral("FICHA"));
    const Field empresa = divergencias.FieldByName(QStringLiteral("EMPRESA"));
    for (divergencias.First(); !divergencias.Eof(); divergencias.Next()) {
        m_execucao.PermitirRepintura();
        Registrar(false, kFonteDeRecurso, QStringLiteral("ORCAMENTO X DISPONIVEL"),
            QStringLiteral("Divergência da Fonte de Recurso na ") + tipo.AsString() + QStringLiteral(": ")
                + ficha.AsString() + QStringLiteral(" Ent: ") + empresa.AsString(),
            OrigemCampos {
                LinhaDaEntidade(tipo.AsString().trimmed().toLower(), ficha.AsString(), empresa.AsString()),
                Onde(tipo.AsString().contains(QLatin1String("RECEITA")) ? Tela::ContasFichasReceita
                                                                        : Tela::ContasFichasDespesa) },
            QStringLiteral(
                "Efetue a manutenção da Fonte de Recurso na ficha, nos Módulos: Orçamento e Contas"));
    }
}

// ------------------------------------------------------------------ codes as the files read them

namespace {

// The row of a table whose key column holds qual; null when none does.
template <typename T, std::size_t N>
const T* Achar(const T (&tabela)[N], const QString& qual, const char* T::*chave)
{
    const auto achado = std::find_if(std::begin(tabela), std::end(tabela),
        [&qual, chave](const T& linha) { return qual == QLatin1String(linha.*chave); });
    return achado == std::end(tabela) ? nullptr : achado;
}

// A row as an entry names it: its kind, its key, its date and entity when it has them.
QString NomeDaLinha(const QString& tipo, const Field& chave, const Field& data, const Field& empresa)
{
    QString linha = tipo + chave.AsString();
    if (!data.IsNull())
        linha += QStringLiteral(" de ") + data.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (empresa.AsInteger() != 0)
        linha += QStringLiteral(" Ent: ") + empresa.AsString();
    return linha;
}

// What an entry says of each kind of row the codes query lists.
struct CodigoLido
{
    const char* tipo; // the query's TIPO
    const char* linha; // the row, before its key
    const char* campo;
    const char* valores; // the values the files read
    Tela tela; // where the row is corrected
};

constexpr CodigoLido CodigosLidos[] = {
    { "DESDIS.EXTRA", "Ficha de Despesa ", "Extra-Orçamentária (EXTRA)", "\"S\" ou \"N\"",
        Tela::ContasFichasDespesa },
    { "RECDIS.EXTRA", "Ficha de Receita ", "Extra-Orçamentária (EXTRA)", "\"S\" ou \"N\"",
        Tela::ContasFichasReceita },
    { "DESDIS.CREDITO", "Ficha de Despesa ", "Tipo do Crédito (CREDITO)", "\"RE\", \"ES\" ou \"DEC\"",
        Tela::ContasFichasDespesa },
    { "DESPES.REFORCO", "Empenho ", "Reforço (REFORCO)", "\"S\", \"N\" ou vazio", Tela::ContasEmpenho },
    { "DESPES.TPEM", "Empenho ", "Tipo do Empenho (TPEM)", "\"DA\"", Tela::ContasEmpenho },
    { "RECTAB.TIPO", "Código de Receita ", "Tipo (TIPO)", "\"A\"", Tela::ContasTabelaReceitas },
    { "PPA_CADASTRO.MODULO", "Lei ", "Módulo (MODULO)", "\"PPA\", \"LDO\" ou \"ALT\"", Tela::PpaLeiPpa },
    { "PPA_CADASTRO.TIPO_LANC", "Lei ", "Tipo de Lançamento (TIPO_LANC)", "\"NV\", \"IN\" ou \"AL\"",
        Tela::PpaLeiPpa },
    { "PPA_ACOES.TIPO_LANC", "Ação (Programa/Proj.Ativ.) ", "Tipo de Lançamento (TIPO_LANC)",
        "\"NV\" ou \"IN\"", Tela::PpaAcoes },
    { "CADLIC.REGISTROPRECO", "Licitação ", "Registro de Preço (REGISTROPRECO)", "\"S\" ou \"N\"",
        Tela::ContasLicitacoes },
    { "CADLIC.LICIT", "Licitação ", "Modalidade (LICIT)",
        "\"INEXIGIBILIDADE\", \"DISPENSA\" ou \"OBRA DISPENSA\"", Tela::ContasLicitacoes },
    { "PARECERLIC.PARECERRESPTPDOC", "Parecer da Licitação (Licitação/Código) ",
        "Tipo do Documento do Responsável (PARECERRESPTPDOC)", "\"C\"", Tela::ContasPareceres },
    { "REGPRECODOC.ULTIMA", "Documento do Registro de Preço (Licitação/Código) ", "Última (ULTIMA)", "\"S\"",
        Tela::ContasRegistroPreco },
};

} // namespace

QStringList VerificacoesGeracao::ColunasConferidasNaForma()
{
    QStringList colunas;
    for (const CodigoLido& lido : CodigosLidos)
        colunas << QString::fromUtf8(lido.tipo);
    return colunas;
}

void VerificacoesGeracao::VerificarCodigosGravados()
{
    const auto [entidade, inicio, fim] = Remessa();
    SqlDataSet codigos(DM->Conexao, QStringLiteral("QrCodigosGravados"));
    codigos.Open(SqlCodigosForaDaForma,
        { entidade, entidade, entidade, entidade, entidade, entidade, inicio, fim, entidade, entidade });
    const Field tipo = codigos.FieldByName(QStringLiteral("TIPO"));
    const Field chave = codigos.FieldByName(QStringLiteral("CHAVE"));
    const Field data = codigos.FieldByName(QStringLiteral("DATA"));
    const Field valor = codigos.FieldByName(QStringLiteral("VALOR"));
    const Field empresa = codigos.FieldByName(QStringLiteral("EMPRESA"));
    for (codigos.First(); !codigos.Eof(); codigos.Next()) {
        m_execucao.PermitirRepintura();
        // A kind the table does not describe is named by the query's own column name.
        const CodigoLido* lido = Achar(CodigosLidos, Codigo(tipo.AsString()), &CodigoLido::tipo);
        const QString coluna = Codigo(tipo.AsString());
        const QString linha
            = NomeDaLinha(lido ? QString::fromUtf8(lido->linha) : coluna + u' ', chave, data, empresa);
        const QString gravado = valor.IsNull() ? QStringLiteral(" sem valor")
                                               : QStringLiteral(" com o valor \"") + valor.AsString() + u'"';
        const QString valores = lido ? QString::fromUtf8(lido->valores) : QStringLiteral("os seus códigos");
        Registrar(false, kCodigos, lido ? QString::fromUtf8(lido->campo) : coluna,
            linha + gravado + QStringLiteral(": os arquivos leem somente ") + valores
                + QStringLiteral(" (letras maiúsculas, sem espaços antes), e sem isso a linha ficaria fora "
                                 "deles."),
            OrigemCampos { linha, Onde(lido ? lido->tela : Tela::GerarTxt) });
    }
}

// ------------------------------------------------------------------ registers the files join

namespace {

// What an entry says of each kind of row, and of each register it may lack.
struct LinhaDeArquivo
{
    const char* tipo; // the query's TIPO
    const char* linha; // the row, before its key
};

constexpr LinhaDeArquivo LinhasDeArquivo[] = {
    { "RATEIO_PAGAMENTO", "O rateio de pagamento " },
    { "RECEIT", "A receita " },
    { "DESALD", "A alteração orçamentária " },
    { "TRANSFERENCIA", "A transferência " },
    { "RECORC", "A previsão da receita " },
    { "DESORC", "A dotação da despesa " },
    { "PPA_ACOES", "A ação " },
};

struct CadastroDaLinha
{
    const char* falta; // the query's FALTA
    const char* campo;
    const char* cadastro; // the register's row, as the entry names it
    Tela tela; // where the row is corrected
};

constexpr CadastroDaLinha CadastrosDasLinhas[] = {
    { "DESPES", "Empenho (PKEMP)", "o empenho", Tela::ContasEmpenho },
    { "DESDIS", "Ficha de Despesa (FICHA)", "a ficha de despesa", Tela::ContasFichasDespesa },
    { "TABEMPRESA", "Entidade (EMPRESA)", "a entidade", Tela::Entidades },
    { "DESCON", "Conta Corrente (CONTA)", "a conta corrente", Tela::ContasContaCorrente },
    { "DESCON_DETALHE", "Detalhamento da Conta (CONTAD)", "o detalhamento da conta corrente",
        Tela::ContasContaCorrente },
    { "DESCON_DETALHE.CONTA", "Conta do Detalhamento (CONTA)", "a conta corrente do seu detalhamento",
        Tela::ContasContaCorrente },
    { "ORDPAG", "Ordem de Pagamento (ORDPG)", "a ordem de pagamento", Tela::ContasOrdemPagamento },
    { "DESSUB", "Parcela do Empenho (NUMSUB)", "a parcela do empenho", Tela::ContasLiquidacao },
    { "VIEWLIQ", "Liquidação da Parcela (NUMLIQ)", "a liquidação", Tela::ContasLiquidacao },
    { "EXTRA", "Ficha Extra-Orçamentária (FICHA_EXTRA)", "a ficha extra-orçamentária",
        Tela::ContasFichasExtras },
    { "CADDECRETO", "Decreto (DECRETO)", "o decreto", Tela::ContasDotacao },
    { "RECTAB", "Código de Receita (CODRE)", "o código de receita", Tela::ContasTabelaReceitas },
    { "RECDIS", "Ficha de Receita (FICHA)", "a ficha de receita", Tela::ContasFichasReceita },
    { "TABPROJATIV", "Proj.Ativ. (PROJATIV)", "o projeto/atividade", Tela::PpaProjetosAtividades },
};

} // namespace

void VerificacoesGeracao::VerificarCadastrosDasLinhas()
{
    const auto [entidade, inicio, fim] = Remessa();
    const QVariant anexoI = AnexoI() ? 1 : 0;
    SqlDataSet linhas(DM->Conexao, QStringLiteral("QrLinhasSemCadastro"));
    linhas.Open(SqlLinhasSemCadastro, { inicio, fim, entidade, anexoI });
    const Field arquivo = linhas.FieldByName(QStringLiteral("ARQUIVO"));
    const Field tipo = linhas.FieldByName(QStringLiteral("TIPO"));
    const Field chave = linhas.FieldByName(QStringLiteral("CHAVE"));
    const Field data = linhas.FieldByName(QStringLiteral("DATA"));
    const Field falta = linhas.FieldByName(QStringLiteral("FALTA"));
    const Field codigo = linhas.FieldByName(QStringLiteral("CODIGO"));
    const Field empresa = linhas.FieldByName(QStringLiteral("EMPRESA"));
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        m_execucao.PermitirRepintura();
        // A kind of row or register the tables below do not describe yet is named by the query's
        // own codes: the row still stops the run, never passes unnamed.
        const LinhaDeArquivo* linha = Achar(LinhasDeArquivo, Codigo(tipo.AsString()), &LinhaDeArquivo::tipo);
        const CadastroDaLinha* cadastro
            = Achar(CadastrosDasLinhas, Codigo(falta.AsString()), &CadastroDaLinha::falta);
        const QString tipoLinha = linha ? QString::fromUtf8(linha->linha)
                                        : QStringLiteral("A linha de ") + Codigo(tipo.AsString()) + u' ';
        QString texto = NomeDaLinha(tipoLinha, chave, data, empresa);
        const QString qual = cadastro ? QString::fromUtf8(cadastro->cadastro)
                                      : QStringLiteral("o registro de ") + Codigo(falta.AsString());
        const QString valor = Codigo(codigo.AsString());
        texto += valor.isEmpty() ? QStringLiteral(" não informa ") + qual
                                 : QStringLiteral(" tem ") + qual + QStringLiteral(" de código \"") + valor
                + QStringLiteral("\", que não existe no cadastro");
        // A kind the tables do not know can come only from a statement changed without them: the
        // row is still named, and the place is the run that refused it.
        Registrar(false, Codigo(arquivo.AsString()),
            cadastro ? QString::fromUtf8(cadastro->campo) : Codigo(falta.AsString()),
            texto + QStringLiteral(", e ficaria fora do arquivo."),
            OrigemCampos { NomeDaLinha(tipoLinha, chave, data, empresa),
                Onde(cadastro ? cadastro->tela : Tela::GerarTxt) });
    }
}

// ------------------------------------------------------------------ bank accounts

void VerificacoesGeracao::VerificarDadosBancariosTce()
{
    const EstadoGeracao& estado = m_execucao.Estado();
    if (!estado.ContaTce)
        return;
    SqlDataSet contas(DM->Conexao, QStringLiteral("QrDadosBancariosTce"));
    if (AnexoI())
        contas.Open(SqlDadosBancariosAno, { inteiroOuNulo(estado.CodENTIDADE) });
    else
        contas.Open(SqlDadosBancariosMes,
            { QDate::fromString(estado.DataFIM, QStringLiteral("dd/MM/yyyy")),
                inteiroOuNulo(estado.CodENTIDADE) });
    const Field conta = contas.FieldByName(QStringLiteral("CONTA"));
    const Field empresa = contas.FieldByName(QStringLiteral("EMPRESA"));
    const Field agencia = contas.FieldByName(QStringLiteral("AGENCIA_XML"));
    const Field numero = contas.FieldByName(QStringLiteral("CONTA_XML"));
    const QString dica = QStringLiteral("complete a informação");
    for (contas.First(); !contas.Eof(); contas.Next()) {
        m_execucao.PermitirRepintura();
        const QString sufixo = conta.AsString() + QStringLiteral(" / Ent: ") + empresa.AsString();
        const OrigemCampos daConta { LinhaDaEntidade(QStringLiteral("conta bancária"), conta.AsString(),
                                         empresa.AsString()),
            OndeContaCorrente };
        if (Empty(agencia.AsString()))
            Registrar(AnexoI(), kCtb, QStringLiteral("Conta Corrente"),
                QStringLiteral("Agência_XML é Obrigatória em Conta Reduzida: ") + sufixo, daConta, dica);
        if (Empty(numero.AsString()))
            Registrar(AnexoI(), kCtb, QStringLiteral("Conta Corrente"),
                QStringLiteral("Número da Conta_XML é Obrigatória em Conta Reduzida: ") + sufixo, daConta,
                dica);
    }
}

void VerificacoesGeracao::VerificarClassificacaoContas()
{
    if (AnexoI())
        return;
    const EstadoGeracao& estado = m_execucao.Estado();
    SqlDataSet contas(DM->Conexao, QStringLiteral("QrClassificacaoContas"));
    contas.Open(SqlContasSemClassificacao,
        { QDate::fromString(estado.DataFIM, QStringLiteral("dd/MM/yyyy")),
            inteiroOuNulo(estado.CodENTIDADE) });
    const Field conta = contas.FieldByName(QStringLiteral("CONTA"));
    const Field empresa = contas.FieldByName(QStringLiteral("EMPRESA"));
    for (contas.First(); !contas.Eof(); contas.Next()) {
        m_execucao.PermitirRepintura();
        Registrar(false, kCtb, QStringLiteral("Conta Corrente"),
            QStringLiteral("Classificação da Conta Corrente para o SICOM-MS não definida na conta: ")
                + conta.AsString() + QStringLiteral(" / Ent: ") + empresa.AsString(),
            OrigemCampos {
                LinhaDaEntidade(QStringLiteral("conta bancária"), conta.AsString(), empresa.AsString()),
                OndeContaCorrente },
            QStringLiteral("complete a informação"));
    }
}

void VerificacoesGeracao::VerificarDescontosSemReceita()
{
    // Only a run that writes the bank file can part from the cash book.
    if (AnexoI() || !m_execucao.Gera().Marcado(kCtb))
        return;
    const auto [entidade, inicio, fim] = Remessa();
    SqlDataSet linhas(DM->Conexao, QStringLiteral("QrDescontosSemReceita"));
    // The month's deductions' receipts come first, then its deductions; a deduction is matched to a
    // receipt of its day, detail and amount in memory: a statement that looked for each one's
    // receipt read the whole day again per deduction (minutes at a large city's month).
    linhas.Open(SqlDescontosSemReceita, { inicio, fim, inicio, fim, entidade });
    const Field desconto = linhas.FieldByName(QStringLiteral("DESCONTO"));
    const Field detalhe = linhas.FieldByName(QStringLiteral("CONTAD"));
    const Field lancamento = linhas.FieldByName(QStringLiteral("NLANC"));
    const Field data = linhas.FieldByName(QStringLiteral("DTLAN"));
    const Field valor = linhas.FieldByName(QStringLiteral("VALOR"));
    const Field conta = linhas.FieldByName(QStringLiteral("CONTA"));
    const Field empresa = linhas.FieldByName(QStringLiteral("EMPRESA"));
    QSet<QString> receitas;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        m_execucao.PermitirRepintura();
        const QString par = data.AsDate().toString(Qt::ISODate) + u'|' + detalhe.AsString().trimmed() + u'|'
            + valor.AsString();
        if (desconto.AsInteger() == 0) {
            receitas.insert(par);
            continue;
        }
        if (receitas.contains(par))
            continue;
        const QString linha
            = QStringLiteral("O lançamento \"%1\" do Boletim de Caixa de %2")
                  .arg(lancamento.AsString(), data.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
        Registrar(true, kCtb, QStringLiteral("Desconto (CHEQN)"),
            linha
                + QStringLiteral(" (conta %1, Ent: %2, valor %3) é um desconto (DESCON) sem a sua "
                                 "\"Receita Desc.\": nenhum dinheiro sai do banco e o arquivo não o conta, "
                                 "mas o Caixa e o Diário o tiram da conta, e os saldos ficam diferentes.")
                      .arg(conta.AsString().trimmed(), empresa.AsString(), ValorNaMensagem(valor.AsFloat())),
            OrigemCampos { linha, Onde(Tela::ContasBoletimCaixa) },
            QStringLiteral("lance a \"Receita Desc.\" do desconto, ou corrija o lançamento no Caixa e no "
                           "Diário"));
    }
}

// ------------------------------------------------------------------ payment allocation

namespace {

// The check cannot compare an amount its sums do not hold: the run stops, the rows named.
void avisarRateioForaDaFaixa(SqlDataSet& consulta, const QVariantList& mes)
{
    // The engine keeps a NUMERIC(14, 2) in 64 bits: up to 92,233,720,368,547,758.07.
    constexpr double Limite = 9.2e16;
    consulta.Open(SqlRateiosForaDaFaixa,
        { mes[0], mes[1], mes[2], Limite, mes[0], mes[1], mes[0], mes[1], mes[2], Limite });
    const auto valor
        = [&consulta](const char* nome) { return consulta.FieldByName(QLatin1String(nome)).AsString(); };
    QStringList linhas;
    for (; !consulta.Eof(); consulta.Next())
        linhas << QStringLiteral(
            "%1 de %2 - Entidade: %3, Empenho: %4, Nº. Parcela: %5, Nº. Ordem Pagto.: %6")
                      .arg(valor("ORIGEM").trimmed(),
                          ValorNaMensagem(consulta.FieldByName(QStringLiteral("VALOR")).AsFloat()),
                          valor("EMPRESA"), valor("NEMPG"), valor("NUMSUB"), valor("ORDPGSEQ"));
    consulta.Close();
    if (linhas.isEmpty())
        linhas << QStringLiteral("A soma dos valores de um empenho do mês é grande demais.");
    dialogs().Warning(
        QStringLiteral("O rateio de pagamento do mês não pôde ser verificado: há valores grandes demais para "
                       "serem somados.\r\r")
            + linhas.join(u'\r') + QStringLiteral("\r\rCorrija o valor no módulo contas, no menu ")
            + kMenuRateio + QStringLiteral(", e gere a remessa novamente."),
        QStringLiteral("Atenção"));
}

} // namespace

bool VerificacoesGeracao::VerificarRateios()
{
    if (AnexoI())
        return true;
    const EstadoGeracao& estado = m_execucao.Estado();
    const QDate primeiro(estado.Exerc.toInt(), estado.Mes.toInt(), 1);
    const QDate ultimo(primeiro.year(), primeiro.month(), PegaDia(estado.Mes, estado.Exerc).toInt());
    const QVariant entidade = inteiroOuNulo(estado.CodENTIDADE);

    SqlDataSet consulta(DM->Conexao, QStringLiteral("QrRateios"));
    consulta.Open(SqlPagamentosSemRateio, { primeiro, ultimo, entidade });
    if (!consulta.IsEmpty()) {
        const QString ordem = consulta.FieldByName(QStringLiteral("ORDPG")).AsString();
        consulta.Close();
        switch (PerguntaDiarioTce(
            QStringLiteral(
                "Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, "
                "no menu ")
            + kMenuRateio + u'!')) {
        case RespostaDiarioTce::VouEfetuar:
            return false;
        case RespostaDiarioTce::JaEfetuei:
            dialogs().Warning(
                QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a "
                               "ORDEM DE PAGAMENTO N.")
                    + ordem + u'!',
                QStringLiteral("Atenção"));
            return false;
        case RespostaDiarioTce::Fechada:
            break;
        }
    }
    consulta.Close();
    m_execucao.PermitirRepintura();

    try {
        consulta.Open(SqlRateiosDivergentes, { primeiro, ultimo, entidade, primeiro, ultimo });
    } catch (const fb::FbError& erro) {
        if (!erro.NumericOverflow())
            throw;
        consulta.Close();
        avisarRateioForaDaFaixa(consulta, { primeiro, ultimo, entidade });
        return false;
    }
    if (consulta.IsEmpty())
        return true;
    const auto valor
        = [&consulta](const char* nome) { return consulta.FieldByName(QLatin1String(nome)).AsString(); };
    const QString texto
        = QStringLiteral(
              "Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\rEntre no módulo "
              "contas, no menu ")
        + kMenuRateio + QStringLiteral("!\r\rEntidade: ") + valor("EMPRESA") + u'\r'
        + QStringLiteral("Empenho: ") + valor("NEMPG") + u'\r' + QStringLiteral("Nº. Parcela: ")
        + valor("NUMSUB") + u'\r' + QStringLiteral("Nº. Ordem Pagto.: ") + valor("ORDPGSEQ")
        + QStringLiteral("\r\r") + QStringLiteral("Obs.: Caso não dê certo, utilize tambem no Contas o Menu ")
        + QStringLiteral("\"Relatorios > 1.Boletim Caixa > 1.Analisar Inconsistências\"")
        + QStringLiteral(" para verificar possiveis diferenças nos pagamentos.");
    consulta.Close();
    switch (PerguntaDiarioTce(texto)) {
    case RespostaDiarioTce::VouEfetuar:
        return false;
    case RespostaDiarioTce::JaEfetuei:
        dialogs().Warning(
            QStringLiteral("Se o Rateio já foi efetuado, então verifique um possível problema com o "
                           "Pagamento do Empenho citado."),
            QStringLiteral("Atenção"));
        return false;
    case RespostaDiarioTce::Fechada:
        break;
    }
    return true;
}

// ------------------------------------------------------------------ hooks

void InstalarVerificacoesEAjustes(GanchosGeracao& ganchos)
{
    ganchos.AjustarBaseDados = [](TExecucaoGeracao& execucao) {
        const EstadoGeracao& estado = execucao.Estado();
        AjustesBase ajustes(DM->Conexao, { estado.CodENTIDADE, estado.Exerc, estado.Mes });
        ajustes.DefinirAndamento([&execucao] { execucao.PermitirRepintura(); });
        ajustes.DefinirAvisoEspera([&execucao](const QString& assunto) { execucao.AssuntoEspera(assunto); },
            [&execucao](const std::optional<QString>& quem) { execucao.BloqueioEncontrado(quem); });
        ajustes.FazAjustes();
    };
    ganchos.VerificarFontesRecurso = [](TExecucaoGeracao& execucao) {
        VerificacoesGeracao verificacoes(execucao);
        verificacoes.VerificarFontesDespesaEContas();
        execucao.PermitirRepintura();
        verificacoes.VerificarNaturezaReceita();
        execucao.PermitirRepintura();
        verificacoes.VerificarOrcamentoDisponivel();
        execucao.PermitirRepintura();
        verificacoes.VerificarCodigosGravados();
        execucao.PermitirRepintura();
        verificacoes.VerificarCadastrosDasLinhas();
    };
    ganchos.VerificarContasBancarias = [](TExecucaoGeracao& execucao) {
        VerificacoesGeracao verificacoes(execucao);
        verificacoes.VerificarDadosBancariosTce();
        execucao.PermitirRepintura();
        verificacoes.VerificarClassificacaoContas();
        execucao.PermitirRepintura();
        verificacoes.VerificarDescontosSemReceita();
    };
    ganchos.VerificarRateios
        = [](TExecucaoGeracao& execucao) { return VerificacoesGeracao(execucao).VerificarRateios(); };
}

} // namespace sicom
