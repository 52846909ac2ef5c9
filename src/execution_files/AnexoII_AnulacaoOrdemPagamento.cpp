/*
 * Builds the month's AOP file: the annulments of payment orders, with the liquidations, bank
 * documents, funding sources and retentions they reverse. RotinaAop first reads each kind of month
 * data into hashes keyed with chave(), reading once for all annulment links. It then merges every
 * link into TabelasAop, and after that every month annulment of a commitment ("DA") together with
 * the orders that paid it. Escrever walks the merged tables in key order to write records 10 to
 * 14. The tables must be complete before writing, because the records of an order line are written
 * under it from the nested maps. ANEXO_II_AOP opens the file, runs the routine inside
 * ComValoresDoMes and closes the file.
 */
#include "execution_files/AnexoII_AnulacaoOrdemPagamento.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/base/TextoData.h"
#include "execution_files/AnexoII_Comum.h"
#include "execution_files/AnexoII_OrdemPagamento.h"
#include "execution_files/PagamentoComum.h"
#include "execution_files/SqlExecucaoComum.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/BaseArquivo.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"
#include "generation/RegrasCredor.h"
#include "generation/Ret.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace sicom {

namespace {

using enum TipoCampo;
using namespace pagamento;

// ------------------------------------------------------------------------- statements
// The statements are laid out by clause, not by the formatter.
// clang-format off

// An annulment link of the month: an order of the entity whose value is below zero (S) pays the
// annulment row DS of a liquidation, which reverses the payment of an earlier liquidation
// (DS.NUMSUBA) by the annulled order SO.
#define AOP_JUNCAO_VINCULO                                                                                   \
    " FROM ORDPAG O2 INNER JOIN SUBORD S ON S.ORDPG = O2.ORDPG "                                             \
    "INNER JOIN DESSUB DS ON DS.PKEMP = S.PKEMP AND DS.NUMSUB = S.NUMSUB "                                   \
    "INNER JOIN SUBORD SO ON SO.PKEMP = DS.PKEMP AND SO.NUMSUB = DS.NUMSUBA "                                \
    "INNER JOIN DESPES CV ON CV.PKEMP = S.PKEMP "                                                            \
    "WHERE O2.EMPRESA = ? AND O2.DTPAG BETWEEN ? AND ? AND O2.VALOR + COALESCE(O2.DESCO, 0) < 0 "

// The month's links as a named set. The statements join it (never test it row by row), so it is
// read once and drives the look-ups by order.
#define AOP_VINCULOS                                                                                         \
    "WITH VINC AS (SELECT DISTINCT SO.ORDPG AS ORDPG_1, S.ORDPG AS ORDPG_2, S.PKEMP, "                       \
    "S.NUMSUB " AOP_JUNCAO_VINCULO ") "
// The annulled orders; of each, the commitment of its links; the annulling orders' rows.
#define AOP_DAS_ANULADAS(COLUNA)                                                                             \
    " INNER JOIN (SELECT DISTINCT ORDPG_1 FROM VINC) V ON V.ORDPG_1 = " COLUNA " "
// The annulled orders' payment-split rows, read from the month's few links, each order's rows
// found by its index: joined after the rows, the links had the server read the year's payment
// splits to match them (seconds at a large city's scale).
#define AOP_RATEIOS_DO_VINCULO                                                                               \
    " FROM (SELECT DISTINCT ORDPG_1, PKEMP FROM VINC) V INNER JOIN RATEIO_PAGAMENTO R ON R.ORDPG = "          \
    "V.ORDPG_1 AND R.PKEMP = V.PKEMP" SICOM_JUNCAO_DO_RATEIO
// Like AOP_RATEIOS_DO_VINCULO but without the PKEMP condition, so it gives every split row of the
// annulled order under any commitment. Only the extra-budget branch of SqlAopOrdens uses it.
#define AOP_RATEIOS_DAS_ANULADAS                                                                             \
    " FROM (SELECT DISTINCT ORDPG_1 FROM VINC) V INNER JOIN RATEIO_PAGAMENTO R ON R.ORDPG = V.ORDPG_1"        \
    SICOM_JUNCAO_DO_RATEIO
// Keeps only the split rows R of an annulling order that carry the link's own commitment key and
// NUMSUB. The liquidation and movement statements therefore see just the rows of the annulment
// itself, not other payments of that order.
#define AOP_DAS_ANULADORAS                                                                                   \
    " INNER JOIN (SELECT DISTINCT ORDPG_2, PKEMP, NUMSUB FROM VINC) V ON V.ORDPG_2 = R.ORDPG "               \
    "AND V.PKEMP = R.PKEMP AND V.NUMSUB = R.NUMSUB "

// The month's annulment links; IDORIGEM is the key of the annulled order's own payment-split
// row that the link reverses (the number of a budget order's document).
SICOM_SQL(SqlAopVinculos,
    "SELECT DISTINCT SO.ORDPG AS ORDPG_1, S.ORDPG AS ORDPG_2, DS.NUMSUB AS NRANULACAOOP, "
    "DS.DTPAG AS DTANULACAO, CAST(DS.VAPAG * -1 AS NUMERIC(18,2)) AS VLANULADOOP, S.PKEMP, S.NUMSUB, "
    "(SELECT MIN(R1.ID) FROM RATEIO_PAGAMENTO R1 INNER JOIN DESPES C1 ON C1.PKEMP = R1.PKEMP "
    "INNER JOIN DESDIS D1 ON D1.FICHA = C1.FICHA WHERE R1.ORDPG = SO.ORDPG AND R1.PKEMP = DS.PKEMP "
    "AND R1.NUMSUB = DS.NUMSUBA AND D1.EMPRESA = ? AND (UPPER(TRIM(R1.CHEQN)) <> 'DESCONTO' OR R1.CHEQN IS NULL)) "
    "AS IDORIGEM " AOP_JUNCAO_VINCULO "ORDER BY 2, 1, 3, 6, 4, 5");

// The columns shared by the three branches of SqlAopOrdens, numbered 12 to 25 after the eleven
// classification columns. The extra-budget branch passes R.DTLAN and R.ORDPG as its inscription
// date and extra-budget number, where the others pass C.DATAE and 0. VALOROP, column 25, is the
// one aggregate, which is why AOP_AGRUPA_ORDEM groups by 1 to 24.
#define AOP_COLUNAS_ORDEM(DTINSCRICAO, NREXTRA)                                                              \
    " C.NEMPG AS NROEMPENHO, R.ORDPG AS NROOP, R.ORDPGSEQ AS NROOPSEQ, " SICOM_TIPO_ORDEM_PAGAMENTO          \
    " AS TIPOOP, " DTINSCRICAO " AS DTINSCRICAO, R.DTLAN AS DTEMISSAO, "                                     \
    "CAST(SUBSTRING(F.NOME FROM 1 FOR 50) AS VARCHAR(50)) AS NOMECREDOR, F.CODTIP, F.INSMF AS CPFCNPJ, "     \
    "CAST(SUBSTRING(O.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS ESPECIFICACAOOP, " NREXTRA                   \
    " AS NREXTRAORCAMENTARIA, C.CODIF, F.CODIF AS CREDOR, CAST(SUM(R.VALOR) AS NUMERIC(18,2)) AS VALOROP "

// The creditor's codes belong to the commitment (column 3): they split no group.
#define AOP_AGRUPA_ORDEM                                                                                     \
    " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24 "

// The annulled orders' lines (records 10), by order and commitment: budget and restos rows of
// the links' commitments, extra-budget rows of any commitment of the annulled order.
SICOM_SQL(SqlAopOrdens,
    AOP_VINCULOS
    "SELECT 'OR' AS TIPO, R.ORDPG, R.PKEMP, CAST(NULL AS VARCHAR(10)) AS CODUNI_MS, "
    "CAST(D.PROGRAMA AS VARCHAR(20)) AS CODPROGRAMA, CAST(D.FUNCAO AS VARCHAR(20)) AS CODFUNCAO, "
    "CAST(D.SUBFUNCAO AS VARCHAR(20)) AS CODSUBFUNCAO, "
    "CAST(SUBSTRING(D.PROJATIV FROM 1 FOR 1) AS VARCHAR(20)) AS NATUREZAACAO, "
    "CAST(SUBSTRING(D.PROJATIV FROM 2 FOR 3) AS VARCHAR(20)) AS NROPROJATIV, "
    "CAST(D.CATEGORIA || D.GRUPO || D.MODALIDADE || D.ELEMENTO AS VARCHAR(40)) AS ELEMENTODESPESA, "
    "CAST(C.DESDOBRO AS VARCHAR(20)) AS SUBELEMENTO, " AOP_COLUNAS_ORDEM("C.DATAE", "CAST(0 AS INTEGER)")
        AOP_RATEIOS_DO_VINCULO
    "WHERE 1 = 1 " SICOM_PAGAMENTO_POSITIVO SICOM_LINHA_OR AOP_AGRUPA_ORDEM "UNION ALL "
    "SELECT 'RE', R.ORDPG, R.PKEMP, CAST(C.CODUNI_MS AS VARCHAR(10)), "
    "CAST(SUBSTRING(C.CFPRO_ANT FROM 8 FOR 4) AS VARCHAR(20)), "
    "CAST(SUBSTRING(C.CFPRO_ANT FROM 1 FOR 2) AS VARCHAR(20)), "
    "CAST(SUBSTRING(C.CFPRO_ANT FROM 4 FOR 3) AS VARCHAR(20)), "
    "CAST(SUBSTRING(C.CFPRO_ANT FROM 13 FOR 1) AS VARCHAR(20)), "
    "CAST(SUBSTRING(C.CFPRO_ANT FROM 14 FOR 3) AS VARCHAR(20)), "
    "CAST(SUBSTRING(" SICOM_CATEGORIA_RESTOS("2015") " FROM 1 FOR 6) AS VARCHAR(40)), "
    "CAST(SUBSTRING(" SICOM_CATEGORIA_RESTOS("2015") " FROM 7 FOR 2) AS VARCHAR(20)), "
    AOP_COLUNAS_ORDEM("C.DATAE", "CAST(0 AS INTEGER)") AOP_RATEIOS_DO_VINCULO
    "WHERE 1 = 1 " SICOM_PAGAMENTO_POSITIVO SICOM_LINHA_RE AOP_AGRUPA_ORDEM "UNION ALL "
    "SELECT 'EX', R.ORDPG, R.PKEMP, CAST(NULL AS VARCHAR(10)), CAST('0000' AS VARCHAR(20)), "
    "CAST('00' AS VARCHAR(20)), CAST('000' AS VARCHAR(20)), CAST('0' AS VARCHAR(20)), "
    "CAST('000' AS VARCHAR(20)), CAST('000000' AS VARCHAR(40)), CAST('00' AS VARCHAR(20)), "
    AOP_COLUNAS_ORDEM("R.DTLAN", "R.ORDPG") AOP_RATEIOS_DAS_ANULADAS
    "WHERE 1 = 1 " SICOM_PAGAMENTO_POSITIVO SICOM_LINHA_EX AOP_AGRUPA_ORDEM "ORDER BY 2, 12, 13, 1, 14, 17");

// The join from a split row to the liquidation it paid, narrowed to the annulling rows of each
// link and to rows of the month and the entity. Each branch that uses it takes its own start, end
// and entity placeholders.
#define AOP_JUNCAO_LIQUIDACAO                                                                                \
    SICOM_JUNCAO_LIQUIDACAO_PAGA AOP_DAS_ANULADORAS                                                          \
    "WHERE R.DTLAN + 0 BETWEEN ? AND ? AND D.EMPRESA = ? "

// The liquidations each annulment reverses: the annulling order's split rows of that annulment.
// A restos liquidation is numbered with its commitment key (of an earlier year: the former
// commitment key) in front.
SICOM_SQL(SqlAopLiquidacoes,
    AOP_VINCULOS
    "SELECT 'OR' AS TIPO, R.ORDPG, R.PKEMP, R.NUMSUB, R.NEMPG, CAST(L.NUMSUB AS VARCHAR(30)) AS NUMLIQ, "
    "L.DATAE AS DATALIQUIDA, CAST(SUM(R.VALOR) AS NUMERIC(18,2)) AS VLVINCULADO " AOP_JUNCAO_LIQUIDACAO
        SICOM_LINHA_OR "GROUP BY 1, 2, 3, 4, 5, 6, 7 "
    "UNION ALL "
    "SELECT 'RE', R.ORDPG, R.PKEMP, R.NUMSUB, R.NEMPG, CAST(CASE WHEN EXTRACT(YEAR FROM L.DATAE) = ? "
    "THEN CAST(L.PKEMP AS VARCHAR(12)) || CAST(L.NUMSUB AS VARCHAR(12)) "
    "ELSE COALESCE(CAST(C.PKEMPR AS VARCHAR(12)), '') || CAST(L.NUMSUB AS VARCHAR(12)) END AS VARCHAR(30)), "
    "L.DATAE, CAST(SUM(R.VALOR) AS NUMERIC(18,2)) " AOP_JUNCAO_LIQUIDACAO SICOM_PAGAMENTO_POSITIVO
    SICOM_LINHA_RE "GROUP BY 1, 2, 3, 4, 5, 6, 7 "
    "ORDER BY 2, 3, 4, 1, 6, 7");

// The select list of one movement branch. NO_MES fills the NOMES flag: budget rows get a CASE over
// the month (two more placeholders), while restos and extra-budget rows get a constant 1 because
// their WHERE already limits them to the month.
#define AOP_COLUNAS_MOVIMENTO(TIPO, CONTA, NO_MES)                                                           \
    "SELECT " TIPO " AS TIPO, R.ORDPG, R.PKEMP, R.NUMSUB, R.NEMPG, T.EMPRESA, " CONTA                        \
    SICOM_COLUNAS_DOCUMENTO_PAGAMENTO NO_MES " AS NOMES" SICOM_JUNCAO_DOCUMENTO_PAGAMENTO("D.EMPRESA")

// The bank documents (records 12 and 13), one row per payment-split row: of a budget order, the
// annulling order's rows of each annulment; of restos and extra-budget orders, the annulled
// order's rows of the month.
#define AOP_MOVIMENTOS(CONTA)                                                                                \
    AOP_VINCULOS AOP_COLUNAS_MOVIMENTO("'OR'", CONTA, "CASE WHEN R.DTLAN BETWEEN ? AND ? THEN 1 ELSE 0 END") \
    AOP_DAS_ANULADORAS                                                                                       \
    "WHERE D.EMPRESA = ? " SICOM_LINHA_OR SICOM_PAGAMENTO_SEM_DESCONTO                                       \
    "UNION ALL " AOP_COLUNAS_MOVIMENTO("'RE'", CONTA, "1") AOP_DAS_ANULADAS("R.ORDPG")                       \
    "WHERE R.DTLAN + 0 BETWEEN ? AND ? AND D.EMPRESA = ? " SICOM_PAGAMENTO_POSITIVO SICOM_LINHA_RE           \
    SICOM_PAGAMENTO_SEM_DESCONTO                                                                             \
    "UNION ALL " AOP_COLUNAS_MOVIMENTO("'EX'", CONTA, "1") AOP_DAS_ANULADAS("R.ORDPG")                       \
    "WHERE R.DTLAN + 0 BETWEEN ? AND ? AND D.EMPRESA = ? " SICOM_PAGAMENTO_POSITIVO SICOM_LINHA_EX           \
    SICOM_PAGAMENTO_SEM_DESCONTO "ORDER BY 1, 2, 3, 4, 5, 14"

// Movements whose account columns come from the bank account; LerMovimentos uses this when
// ContaTce is off.
SICOM_SQL(SqlAopMovimentos, AOP_MOVIMENTOS(SICOM_CONTA_CORRENTE_H_BANCO));
// The same statement with the account columns of the court's account register, chosen when
// ContaTce is set.
SICOM_SQL(SqlAopMovimentosContaTce, AOP_MOVIMENTOS(SICOM_CONTA_CORRENTE_H_TCE));

// What each annulled order paid, by commitment: in all (a budget document's value) and in the
// month above zero (a restos or extra-budget document's value).
SICOM_SQL(SqlAopTotaisOrdem,
    AOP_VINCULOS
    "SELECT R.ORDPG, R.NEMPG, CAST(SUM(R.VALOR) AS NUMERIC(18,2)) AS TOTAL, "
    "CAST(SUM(CASE WHEN R.DTLAN BETWEEN ? AND ? AND CAST(R.VALOR AS NUMERIC(14,2)) > 0 THEN R.VALOR ELSE 0 "
    "END) "
    "AS NUMERIC(18,2)) AS POSITIVOMES FROM RATEIO_PAGAMENTO R INNER JOIN DESPES C ON C.PKEMP = R.PKEMP "
    "INNER JOIN DESDIS D ON D.FICHA = C.FICHA " AOP_DAS_ANULADAS(
        "R.ORDPG") "WHERE D.EMPRESA = ? " SICOM_PAGAMENTO_SEM_DESCONTO "GROUP BY 1, 2");

// The retentions of the annulled orders, read from the orders (the annulled few) to their rows.
#define AOP_RETENCOES_DAS_ANULADAS                                                                           \
    " FROM (SELECT DISTINCT ORDPG_1 FROM VINC) V INNER JOIN SUBORD SO ON SO.ORDPG = V.ORDPG_1"               \
    SICOM_RETENCAO_DA_ORDEM

// Retentions of the annulled orders booked to budget revenue lines (paid in the month), by order
// and commitment: they are given back with the first document of the order line.
SICOM_SQL(SqlAopDeducoes,
    AOP_VINCULOS
    "SELECT SO.ORDPG, C.NEMPG, CAST(SUM(A.VALOR) AS NUMERIC(18,2)) AS TOTAL " AOP_RETENCOES_DAS_ANULADAS
    "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP INNER JOIN RECDIS E ON E.FICHA = A.FICHA "
    "INNER JOIN ORDPAG O ON O.ORDPG = SO.ORDPG "
    "WHERE O.DTPAG + 0 BETWEEN ? AND ? AND E.EMPRESA = ?" SICOM_RETIDO "AND E.EXTRA = 'N' GROUP BY 1, 2");

// The select list of one retention branch. The extra-budget branch passes a null commitment, so
// its retentions group across all commitments of the order. ColetarOrdem therefore looks them up
// with an empty commitment part.
#define AOP_COLUNAS_RETENCAO(TIPO, EMPENHO)                                                                  \
    "SELECT " TIPO " AS TIPO, " EMPENHO " AS NEMPG, SO.ORDPG," SICOM_COLUNAS_TIPO_RETENCAO                   \
    "CAST(SUM(A.VALOR) AS NUMERIC(18,2)) AS VLRETENCAO " AOP_RETENCOES_DAS_ANULADAS                          \
    "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP INNER JOIN DESDIS D ON D.FICHA = C.FICHA "                     \
    "INNER JOIN RECDIS E ON E.FICHA = A.FICHA" SICOM_JUNCAO_TIPO_RETENCAO                                    \
    "LEFT JOIN RECTAB RT ON RT.CODRE = E.CODRE "                                                             \
    "INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA INNER JOIN ORDPAG O ON O.ORDPG = SO.ORDPG "            \
    "WHERE T.EMPRESA = ?" SICOM_RETIDO

// The retentions of the annulled orders (records 14), by kind, commitment and order; of an
// extra-budget order those of any commitment.
SICOM_SQL(SqlAopRetencoes,
    AOP_VINCULOS AOP_COLUNAS_RETENCAO("'OR'", "C.NEMPG") SICOM_LINHA_OR
    "GROUP BY 2, 3, 4, 5, 6, 7 "
    "UNION ALL " AOP_COLUNAS_RETENCAO("'RE'", "C.NEMPG") SICOM_LINHA_RE
    "GROUP BY 2, 3, 4, 5, 6, 7 "
    "UNION ALL " AOP_COLUNAS_RETENCAO("'EX'", "CAST(NULL AS INTEGER)") SICOM_LINHA_EX
    "GROUP BY 2, 3, 4, 5, 6, 7 "
    "ORDER BY 1, 3, 2");

// The month's annulments of commitments ("DA") of the entity.
#define AOP_ANULACOES_EMPENHO                                                                                \
    " FROM DESPES A INNER JOIN DESDIS AD ON AD.FICHA = A.FICHA WHERE A.TPEM = 'DA' AND AD.EMPRESA = ? "      \
    "AND A.DATAE BETWEEN ? AND ? AND A.VADEM <> 0 "
// The commitments they annul, to join the paying orders' rows to.
#define AOP_EMPENHOS_ANULADOS " (SELECT DISTINCT A.PKEMPA" AOP_ANULACOES_EMPENHO ") AE "

// The month's commitment annulments. VADEM is negated so the annulled value is read as a positive
// amount. The placeholders of AOP_ANULACOES_EMPENHO run entity, start, end, the same order
// Anuladoras() supplies.
SICOM_SQL(SqlAopAnulacoesEmpenho,
    "SELECT A.NEMPG, A.PKEMP, A.PKEMPA, CAST(A.VADEM * -1 AS NUMERIC(18,2)) AS VLANULADOOP, "
    "A.DATAE AS DTANULACAO" AOP_ANULACOES_EMPENHO "ORDER BY A.NEMPG, A.PKEMP");

// The orders that paid each annulled commitment, with their order row; the creditor an outer
// join, its codes of the commitment (column 1).
SICOM_SQL(SqlAopPagadoras,
    "SELECT R.PKEMP, CAST(G.PROGRAMA AS VARCHAR(20)) AS CODPROGRAMA, CAST(G.FUNCAO AS VARCHAR(20)) AS "
    "CODFUNCAO, "
    "CAST(G.SUBFUNCAO AS VARCHAR(20)) AS CODSUBFUNCAO, "
    "CAST(SUBSTRING(G.PROJATIV FROM 1 FOR 1) AS VARCHAR(20)) AS NATUREZAACAO, "
    "CAST(SUBSTRING(G.PROJATIV FROM 2 FOR 3) AS VARCHAR(20)) AS NROPROJATIV, "
    "CAST(G.CATEGORIA || G.GRUPO || G.MODALIDADE || G.ELEMENTO AS VARCHAR(40)) AS ELEMENTODESPESA, "
    "CAST(C.DESDOBRO AS VARCHAR(20)) AS SUBELEMENTO, C.NEMPG AS NROEMPENHO, C.DATAE AS DTINSCRICAO, "
    "CAST(SUBSTRING(B.NOME FROM 1 FOR 50) AS VARCHAR(50)) AS NOMECREDOR, B.CODTIP, B.INSMF AS CPFCNPJ, "
    "R.ORDPG, O.ORDPG AS ORDPGORDEM, O.ORDPGSEQ, O.DATAE AS DTEMISSAO, "
    "CAST(SUBSTRING(O.PRODU FROM 1 FOR 200) AS VARCHAR(200)) AS PRODU, C.CODIF, B.CODIF AS CREDOR, "
    "CAST(SUM(R.VALOR) AS NUMERIC(18,2)) AS VALOR "
    "FROM" AOP_EMPENHOS_ANULADOS "INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = AE.PKEMPA "
    "INNER JOIN DESPES C ON C.PKEMP = R.PKEMP INNER JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA "
    "INNER JOIN DESDIS G ON G.FICHA = C.FICHA LEFT JOIN DESFOR B ON B.CODIF = C.CODIF "
    "LEFT JOIN ORDPAG O ON O.ORDPG = R.ORDPG "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 ORDER BY 1, 14");

// The liquidations each paying order paid.
SICOM_SQL(SqlAopLiquidacoesPagadoras,
    "SELECT DISTINCT R.ORDPG, R.PKEMP, CAST(L.NUMSUB AS VARCHAR(30)) AS NUMLIQ, L.DATAE AS DATALIQUIDA "
    "FROM" AOP_EMPENHOS_ANULADOS "INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = AE.PKEMPA "
    "INNER JOIN DESPES C ON C.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
    "LEFT JOIN SUBORD SB ON SB.PKEMP = R.PKEMP AND SB.NUMSUB = R.NUMSUB AND SB.ORDPG = R.ORDPG "
    "LEFT JOIN DESSUB DS ON DS.PKEMP = SB.PKEMP AND DS.NUMSUB = SB.NUMSUB "
    "LEFT JOIN VIEWLIQ L ON L.PKEMP = C.PKEMP AND L.NUMSUB = DS.NUMLIQ "
    "WHERE D.EMPRESA = ? ORDER BY 1, 2, 3, 4");

// The bank documents of the paying orders, against the split rows of the commitment that the
// paid commitment names (PKEMPA).
#define AOP_DOCUMENTOS_PAGADORAS(CONTA)                                                                      \
    "SELECT R.ORDPG, R.PKEMP, " CONTA "HD.FONGRUPO || HD.FONCODIGO || HD.VINGRUPO AS FONTERECURSO, "         \
    "R.TIPODOCFINAN, R.CHEQN, R.ID, X.DTLAN, CAST(X.VALOR * -1 AS NUMERIC(18,2)) AS VALOR, "                 \
    "CAST(COALESCE((SELECT SUM(Y.VALOR) FROM RATEIO_PAGAMENTO Y WHERE Y.ORDPG = R.ORDPG AND Y.CHEQN = "      \
    "R.CHEQN), "                                                                                             \
    "E.VADEM) AS NUMERIC(18,2)) AS VLDOCUMENTO "                                                             \
    "FROM" AOP_EMPENHOS_ANULADOS "INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = AE.PKEMPA "                     \
    "INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS G ON G.FICHA = E.FICHA "                     \
    "INNER JOIN RATEIO_PAGAMENTO X ON X.PKEMP = E.PKEMPA "                                                   \
    "INNER JOIN DESCON H ON H.CONTA = R.CONTA INNER JOIN DESCON_DETALHE HD ON HD.CONTAD = R.CONTAD "         \
    "WHERE (UPPER(TRIM(X.CHEQN)) <> 'DESCONTO' OR X.CHEQN IS NULL) " SICOM_PAGAMENTO_SEM_DESCONTO                         \
    "AND R.VALOR <> COALESCE(R.DESCO, 0) AND X.VALOR <> COALESCE(X.DESCO, 0) "                               \
    "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12"

// Documents of the paying orders with the bank account's columns; picked when ContaTce is off.
SICOM_SQL(SqlAopDocumentosPagadoras, AOP_DOCUMENTOS_PAGADORAS(SICOM_CONTA_CORRENTE_H_BANCO));
// The same statement with the court's account register columns, picked when ContaTce is set.
SICOM_SQL(SqlAopDocumentosPagadorasContaTce, AOP_DOCUMENTOS_PAGADORAS(SICOM_CONTA_CORRENTE_H_TCE));

// clang-format on

// ------------------------------------------------------------------------- helpers

const QString Zeros21 = QString(21, QLatin1Char('0'));
// The liquidation number of the placeholder an extra-budget line hangs its documents on. Escrever
// skips record 11 for this number but still writes the documents under it.
const QString LiquidacaoExtra = QStringLiteral("000");

// Joins the parts into one hash key, each part followed by '|'. For example {"12", "3"} gives
// "12|3|" while {"1", "23"} gives "1|23|", and an empty part still adds its separator, as in
// {"EX", "5", ""} giving "EX|5||".
QString chave(std::initializer_list<QString> partes)
{
    QString texto;
    for (const QString& parte : partes) {
        texto += parte;
        // The separator is appended after every part, including the last, so keys built with
        // different counts of parts differ in their number of separators.
        texto += QLatin1Char('|');
    }
    return texto;
}

// ------------------------------------------------------------------------- the four tables

// An annulled order line (record 10), by the court's fourteen key fields.
using ChaveOrdemAop = std::array<QString, 14>;
// Indexes into ChaveOrdemAop, in the same order the key is built in ColetarOrdem and
// AnulacoesDeEmpenhos. Because std::map compares the arrays position by position, lines are
// ordered by program first and by annulment number last.
enum PosicaoChave {
    Programa,
    Orgao,
    Unidade,
    Funcao,
    Subfuncao,
    Natureza,
    ProjAtiv,
    Elemento,
    Subelemento,
    // Always the 21 zeros of Zeros21 in the keys built here.
    DotOrig,
    // The commitment number as read, not zero-filled, so as text "10" sorts before "9".
    Empenho,
    Ordem,
    DataAnulacao,
    // Zero-filled to three digits, for example "7" becomes "007"; commitment annulments always use
    // "001".
    NumeroAnulacao
};

// One record 10 and the anchor of its records 11 to 14. Its descriptive fields are overwritten by
// every merge into the same key, so the last row merged supplies them, while vlAnulado accumulates
// across merges.
struct LinhaOrdemAop
{
    // Given by TabelasAop when the key is first inserted. It is the key under which this line's
    // liquidations are stored.
    int sequencia = 0;
    QString nroOpSeq, tipoOp, dtInscricao, dtEmissao, nomeCredor, tipoCredor, cpfCnpj, especificacao, nrExtra;
    // Both values are in cents. vlOp is replaced by each merged row and vlAnulado is summed.
    qint64 vlOp = 0, vlAnulado = 0;
    // Whose the values are: the line's kind (OR, RE, EX), its commitment ("empenho 3"), whether the
    // unit is the commitment's, the creditor's code and the annulment.
    QString tipo, empenho, codIf;
    // True only for a restos line whose commitment carries CODUNI_MS. OrigensDaClassificacao
    // receives it to name where the unit came from.
    bool unidadeDoEmpenho = false;
    // Names the annulment as the source of the annulment fields in records 10, 12 and 13.
    OrigemCampos daAnulacao;
    // The rows the line sends: annulling orders (ORDPAG) and commitment annulments (DESPES).
    QStringList chavesBase;
};

// A record 11 under an order line, keyed by its number and date text. The same number on another
// date is a separate row.
struct LiquidacaoAop
{
    // The key under which the liquidation's documents and retentions are stored.
    int sequencia = 0;
    // In cents. It is summed over every link row merged into the same number and date.
    qint64 vlAnulacao = 0;
    OrigemCampos origem; // the liquidation's row, or the register's
};

// A document's key under its liquidation: unit, bank, agency, account, account type, number.
using ChaveDocumentoAop = std::array<QString, 6>;

// A record 12 and its record 13, merged by unit, bank, agency, account, account type and number.
// The emission date and source are not part of that key, so the last group merged supplies them.
struct DocumentoAop
{
    int sequencia = 0;
    QString tipoDocumento, dtEmissao, fonte;
    // vlDocumento is set only when the document is first inserted; vlAnulacao adds up every group
    // merged into it.
    qint64 vlDocumento = 0, vlAnulacao = 0;
};

// A record 14, keyed under its liquidation by the retention type code that TipoRetencao returns.
struct RetencaoAop
{
    int sequencia = 0;
    // In cents, summed over the retentions that map to the same type.
    qint64 vlAnulacao = 0;
};

// The collected annulments. Every row takes the next number of one counter, so a child can
// name its parent; each table keeps its rows in the order of its key (texts compared as texts).
struct TabelasAop
{
    // Numbering starts at 1 because of the pre-increment, which leaves 0 free to mean "no row", as
    // ColetarLiquidacoes returns it.
    int contador = 0;
    // Ordered by the fourteen texts. That order is the order Escrever writes the lines in.
    std::map<ChaveOrdemAop, LinhaOrdemAop> ordens;
    std::map<int, std::map<std::pair<QString, QString>, LiquidacaoAop>> liquidacoes; // by order line
    std::map<int, std::map<ChaveDocumentoAop, DocumentoAop>> documentos; // by liquidation
    std::map<int, std::map<QString, RetencaoAop>> retencoes; // by liquidation

    // Merges: the row of that key, inserted (with the next number) when new.
    LinhaOrdemAop& Ordem(const ChaveOrdemAop& chave, bool* inserida = nullptr)
    {
        // try_emplace default-constructs the row only when the key is absent. An existing row
        // keeps its number and its accumulated values.
        auto [linha, nova] = ordens.try_emplace(chave);
        if (nova)
            linha->second.sequencia = ++contador;
        if (inserida)
            *inserida = nova;
        return linha->second;
    }
    // liquidacoes[ordem] creates the inner map for a new order line on first use.
    LiquidacaoAop& Liquidacao(int ordem, const QString& numero, const QString& data)
    {
        auto [linha, nova] = liquidacoes[ordem].try_emplace(qMakePair(numero, data));
        if (nova)
            linha->second.sequencia = ++contador;
        return linha->second;
    }
    // Reports insertion through the flag so callers set the document's type and value only once.
    DocumentoAop& Documento(int liquidacao, const ChaveDocumentoAop& chave, bool& inserido)
    {
        auto [linha, novo] = documentos[liquidacao].try_emplace(chave);
        if (novo)
            linha->second.sequencia = ++contador;
        inserido = novo;
        return linha->second;
    }
    // Rows with the same retention type under one liquidation merge into one record 14.
    RetencaoAop& Retencao(int liquidacao, const QString& tipo)
    {
        auto [linha, nova] = retencoes[liquidacao].try_emplace(tipo);
        if (nova)
            linha->second.sequencia = ++contador;
        return linha->second;
    }
};

// ------------------------------------------------------------------------- month data

struct Vinculo
{
    // ordemAnulada is the order being annulled and ordemAnuladora the negative order that annuls
    // it. pkemp and numsub locate the annulling rows, and idOrigem is the annulled order's own
    // split row.
    QString ordemAnulada, ordemAnuladora, numeroAnulacao, pkemp, numsub, idOrigem;
    QDate data;
    // In cents and positive, because the statement multiplies DS.VAPAG by -1.
    qint64 valor = 0;
};

struct LinhaOrdemLida
{
    // codUniMs is read only for restos lines and kept null otherwise, so ColetarOrdem can tell "no
    // unit" apart from an empty one.
    QString tipo, ordem, pkemp, codUniMs, programa, funcao, subfuncao, natureza, projAtiv, elemento,
        subelemento, empenho, nroOpSeq, tipoOp, credor, codTip, cpfCnpj, especificacao, nrExtra, codIf;
    // The commitment number as an integer, used only to sort a link's rows numerically.
    qint64 empenhoNumero = 0;
    QDate inscricao, emissao;
    qint64 valor = 0;
};

// A liquidation paid by the annulling rows of one link. vinculado is the sum of those rows in
// cents, and ColetarLiquidacoes negates it.
struct LiquidacaoLida
{
    QString numero;
    QDate data;
    qint64 vinculado = 0;
};

// One split row behind a bank document; the account, source, document kind and date are what
// ColetarDocumentos groups by.
struct MovimentoLido
{
    QString empresa, banco, agencia, conta, tipoConta, fonte, tipoDocFinan, cheque, id;
    QDate emissao;
    qint64 valor = 0;
    // False only for a budget row launched outside the month; such a row counts in
    // GrupoDocumento::soma but not in somaMes.
    bool noMes = true;
};

struct RetencaoLida
{
    // extra is the trimmed EXTRA column; ColetarRetencoes keeps a retention only when it is empty
    // or "S".
    QString codTipo, codSubtipo, codMs, extra;
    qint64 valor = 0;
};

// An annulled order's payments in cents: total over all its rows, and positivoMes over only the
// month's rows above zero.
struct Totais
{
    qint64 total = 0;
    qint64 positivoMes = 0;
};

// pkemp is the annulment's own commitment row and pkempa the commitment it annuls, which is the
// key of the paying orders.
struct AnulacaoEmpenho
{
    QString pkemp, pkempa;
    QDate data;
    qint64 valor = 0;
};

struct Pagadora
{
    // ordem is the split row's order and keys the liquidation and document look-ups. ordemDaOrdem
    // comes from the outer join to ORDPAG and goes into the line's key.
    QString programa, funcao, subfuncao, natureza, projAtiv, elemento, subelemento, empenho, credor, codTip,
        cpfCnpj, ordem, ordemDaOrdem, nroOpSeq, especificacao, codIf;
    QDate inscricao, emissao;
    qint64 valor = 0;
};

struct DocumentoPagadora
{
    QString banco, agencia, conta, tipoConta, fonte, tipoDocumento, numero, emissao;
    qint64 valor = 0, vlDocumento = 0;
    // The defaulted comparison makes QVector::contains match a document only when every field is
    // equal.
    friend bool operator==(const DocumentoPagadora&, const DocumentoPagadora&) = default;
};

// One record 12 being assembled from split rows: the rows' account, source, document and date.
struct GrupoDocumento
{
    QString empresa, banco, agencia, conta, tipoConta, fonte, tipoDocumento, numero;
    // somaMes adds only rows flagged noMes, and soma adds every row; both are in cents.
    qint64 somaMes = 0, soma = 0;
    QString emissao;
};

// One generation run. It reads the month data into the hashes below, merges it into m_tabelas and
// writes from there. It is built and executed once per file in ANEXO_II_AOP.
class RotinaAop
{
public:
    // m_periodo is built from m_estado, which works because m_estado is declared before it and is
    // therefore initialised first.
    RotinaAop(ContextoRotina& contexto, ArquivoEmGeracao& arquivo)
        : m_contexto(contexto)
        , m_arquivo(arquivo)
        , m_gera(contexto.Gera())
        , m_estado(contexto.Estado())
        , m_periodo(m_estado)
        , m_orgao(contexto.Escolhas().Orgao)
        , m_unidade(contexto.Escolhas().Unidade)
        , m_daEntidade(DaEntidade(m_estado.CodENTIDADE))
    {
    }

    // Both kinds of annulment merge into the same tables. A commitment annulment whose fourteen
    // key fields equal an order-annulment line joins that line instead of starting a new one.
    // Escrever must come last.
    void Executar()
    {
        AnulacoesDeOrdens();
        AnulacoesDeEmpenhos();
        Escrever();
    }

private:
    // Entity, start, end: the order of the link placeholders in AOP_JUNCAO_VINCULO and of
    // AOP_ANULACOES_EMPENHO. Every statement that starts with AOP_VINCULOS takes these first.
    QVariantList Anuladoras() const { return { m_periodo.entidade, m_periodo.inicio, m_periodo.fim }; }
    // The month placeholders as MesDaEntidade lays them out, appended once for each branch or
    // clause that follows the link set.
    QVariantList MesEntidade() const { return m_periodo.Parametros(); }

    void AnulacoesDeOrdens();
    void LerVinculos(QVector<Vinculo>& vinculos);
    void LerOrdens();
    void LerLiquidacoes();
    void LerMovimentos();
    void LerTotais();
    void LerRetencoes();
    void ColetarOrdem(
        const Vinculo& vinculo, const LinhaOrdemLida& linha, QSet<int>& creditadas, QSet<QString>& coletadas);
    int ColetarLiquidacoes(
        const Vinculo& vinculo, const LinhaOrdemLida& linha, int ordem, const QString& numEmp);
    void ColetarDocumentos(
        const Vinculo& vinculo, const LinhaOrdemLida& linha, int liquidacao, const QString& unidade);
    void ColetarRetencoes(int liquidacao, const QVector<RetencaoLida>& lidas);

    void AnulacoesDeEmpenhos();
    void ColetarPagadora(const AnulacaoEmpenho& anulacao, const Pagadora& pagadora, const QString& pkemp);

    // Logs that an annulment has no linked liquidation; its documents and retentions are then not
    // generated.
    void SemLiquidacao(const QString& ordem, const QString& empenho);
    // Names once an order and commitment whose creditor the register does not hold; its line
    // goes out with the creditor's fields blank.
    void VerificarCredor(
        const Field& codif, const Field& credor, const QString& ordem, const QString& empenho);

    void Escrever();

    ContextoRotina& m_contexto;
    ArquivoEmGeracao& m_arquivo;
    TGeraSicom& m_gera;
    EstadoGeracao& m_estado;
    // Supplies the entity and the month's start and end to every statement.
    const MesDaEntidade m_periodo;
    const QString m_orgao, m_unidade;
    // The source named for classification fields that come from the entity, passed to
    // OrigensDaClassificacao.
    const OrigemCampos m_daEntidade;
    // Filled by AnulacoesDeOrdens and AnulacoesDeEmpenhos, then read by Escrever.
    TabelasAop m_tabelas;
    QSet<QString> m_semCredor; // order|commitment already named

    // The month's rows of the order annulments, by the keys the links look them up with.
    QHash<QString, QVector<LinhaOrdemLida>> m_ordensDoEmpenho; // annulled order|commitment key (OR, RE)
    QHash<QString, QVector<LinhaOrdemLida>> m_ordensExtra; // annulled order (EX)
    QHash<QString, QVector<LiquidacaoLida>> m_liquidacoes; // kind|order|pkemp|numsub|commitment
    // Filled by LerLiquidacoesRegistradas and consulted only for restos lines, keyed by commitment
    // number and annulled order.
    QHash<QString, LiquidacaoRegistrada> m_liqRestos; // ChaveLiquidacaoRegistrada
    QHash<QString, QVector<MovimentoLido>>
        m_movimentos; // OR: kind|order|pkemp|numsub; else kind|order|commitment
    QHash<QString, Totais> m_totais; // order|commitment
    QHash<QString, Totais> m_totaisOrdem; // order
    QHash<QString, qint64> m_deducoes; // order|commitment
    QHash<QString, QVector<RetencaoLida>> m_retencoes; // kind|order|commitment (EX: kind|order|)
};

// ------------------------------------------------------------------------- order annulments

void RotinaAop::AnulacoesDeOrdens()
{
    // The links drive everything else: the other reads happen only when there is at least one
    // link.
    QVector<Vinculo> vinculos;
    LerVinculos(vinculos);
    // One progress step per link plus six for the reads, matching the six Progresso calls that
    // follow.
    m_arquivo.DefinirTotal(vinculos.size() + 6);
    // With no link nothing else is read; AnulacoesDeEmpenhos then sets its own total.
    if (vinculos.isEmpty())
        return;
    LerOrdens();
    m_arquivo.Progresso();
    LerLiquidacoes();
    m_arquivo.Progresso();
    LerMovimentos();
    m_arquivo.Progresso();
    LerTotais();
    m_arquivo.Progresso();
    LerRetencoes();
    m_arquivo.Progresso();
    m_liqRestos = LerLiquidacoesRegistradas(m_contexto);
    m_arquivo.Progresso();

    m_arquivo.Etapa(QStringLiteral("10 - Anulações das Ordens de Pagamento"));
    for (const Vinculo& vinculo : std::as_const(vinculos)) {
        // The link's rows: those of its commitment, then the extra-budget rows of the order, in
        // the order of the commitment numbers.
        QVector<const LinhaOrdemLida*> linhas;
        // Extra-budget rows are keyed by the annulled order alone, and the others by order and the
        // link's commitment key, as LerOrdens stores them.
        for (const auto* lidas : { &m_ordensDoEmpenho, &m_ordensExtra }) {
            const auto doVinculo
                = lidas->constFind(lidas == &m_ordensExtra ? vinculo.ordemAnulada
                                                           : chave({ vinculo.ordemAnulada, vinculo.pkemp }));
            if (doVinculo != lidas->constEnd())
                for (const LinhaOrdemLida& linha : *doVinculo)
                    linhas.append(&linha);
        }
        // The sort is stable, so rows with the same commitment number keep their read order, with
        // the commitment's own rows ahead of the extra-budget rows.
        std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaOrdemLida* a, const LinhaOrdemLida* b) {
            return a->empenhoNumero < b->empenhoNumero;
        });
        // Fresh for each link: a second link to the same line adds its value and its liquidations
        // again.
        QSet<int> creditadas;
        QSet<QString> coletadas;
        for (const LinhaOrdemLida* linha : std::as_const(linhas))
            ColetarOrdem(vinculo, *linha, creditadas, coletadas);
        m_arquivo.Progresso();
    }
}

void RotinaAop::LerVinculos(QVector<Vinculo>& vinculos)
{
    // Reads the month's links in the statement's order: annulling order, annulled order, annulment
    // number, commitment key, date, value.
    Consulta q(m_contexto, SqlAopVinculos);
    const Field anulada = q.Coluna(QStringLiteral("ORDPG_1")),
                anuladora = q.Coluna(QStringLiteral("ORDPG_2")),
                numero = q.Coluna(QStringLiteral("NRANULACAOOP")),
                data = q.Coluna(QStringLiteral("DTANULACAO")),
                valor = q.Coluna(QStringLiteral("VLANULADOOP")), pkemp = q.Coluna(QStringLiteral("PKEMP")),
                numsub = q.Coluna(QStringLiteral("NUMSUB")), idOrigem = q.Coluna(QStringLiteral("IDORIGEM"));
    // The IDORIGEM subquery's entity placeholder sits in the select list, ahead of the link
    // join's, so it is bound before Anuladoras().
    q.Abrir(QVariantList { m_periodo.entidade } + Anuladoras());
    for (; !q.Fim(); q.Proxima())
        vinculos.append({ anulada.AsString(), anuladora.AsString(), numero.AsString(), pkemp.AsString(),
            numsub.AsString(), idOrigem.AsString(), data.AsDate(), centavos(valor) });
}

void RotinaAop::LerOrdens()
{
    // Reads the annulled orders' lines of all three kinds (OR, RE, EX) in one pass and files each
    // under the key its link will look it up with.
    Consulta q(m_contexto, SqlAopOrdens);
    const auto col = [&q](const char* nome) { return q.Coluna(QLatin1String(nome)); };
    const Field tipo = col("TIPO"), ordem = col("ORDPG"), pkemp = col("PKEMP"), codUniMs = col("CODUNI_MS"),
                programa = col("CODPROGRAMA"), funcao = col("CODFUNCAO"), subfuncao = col("CODSUBFUNCAO"),
                natureza = col("NATUREZAACAO"), projAtiv = col("NROPROJATIV"),
                elemento = col("ELEMENTODESPESA"), subelemento = col("SUBELEMENTO"),
                empenho = col("NROEMPENHO"), opSeq = col("NROOPSEQ"), tipoOp = col("TIPOOP"),
                inscricao = col("DTINSCRICAO"), emissao = col("DTEMISSAO"), credor = col("NOMECREDOR"),
                codTip = col("CODTIP"), cpfCnpj = col("CPFCNPJ"), especificacao = col("ESPECIFICACAOOP"),
                nrExtra = col("NREXTRAORCAMENTARIA"), valor = col("VALOROP"), codif = col("CODIF"),
                codigoCredor = col("CREDOR");
    // The dotation check setting, as 1 or 0, fills the two placeholders after the link's three.
    const QVariant dotacao = m_estado.vbCheckDotacao ? 1 : 0;
    q.Abrir(Anuladoras() + QVariantList { dotacao, dotacao });
    for (; !q.Fim(); q.Proxima()) {
        // Checked before the row is stored, so a missing creditor is named once per order and
        // commitment even when several rows share them.
        VerificarCredor(codif, codigoCredor, opSeq.AsString(), empenho.AsString());
        LinhaOrdemLida l { tipo.AsString(), ordem.AsString(), pkemp.AsString(),
            codUniMs.IsNull() ? QString() : codUniMs.AsString(), programa.AsString(), funcao.AsString(),
            subfuncao.AsString(), natureza.AsString(), projAtiv.AsString(), elemento.AsString(),
            subelemento.AsString(), empenho.AsString(), opSeq.AsString(), tipoOp.AsString(),
            credor.AsString(), codTip.AsString(), cpfCnpj.AsString(), especificacao.AsString(),
            nrExtra.AsString(), codif.AsString(), empenho.AsLargeInt(), inscricao.AsDate(), emissao.AsDate(),
            centavos(valor) };
        // An extra-budget line belongs to any commitment of the annulled order, so only the order
        // keys it.
        if (l.tipo == QLatin1String("EX"))
            m_ordensExtra[l.ordem].append(l);
        else
            m_ordensDoEmpenho[chave({ l.ordem, l.pkemp })].append(l);
    }
}

void RotinaAop::LerLiquidacoes()
{
    // Reads the liquidations behind each link's annulling rows, for budget and restos lines.
    Consulta q(m_contexto, SqlAopLiquidacoes);
    const Field tipo = q.Coluna(QStringLiteral("TIPO")), ordem = q.Coluna(QStringLiteral("ORDPG")),
                pkemp = q.Coluna(QStringLiteral("PKEMP")), numsub = q.Coluna(QStringLiteral("NUMSUB")),
                empenho = q.Coluna(QStringLiteral("NEMPG")), numero = q.Coluna(QStringLiteral("NUMLIQ")),
                data = q.Coluna(QStringLiteral("DATALIQUIDA")),
                vinculado = q.Coluna(QStringLiteral("VLVINCULADO"));
    // The year placeholder sits in the restos branch's select list, before that branch's join
    // placeholders, so it goes between the two month sets.
    q.Abrir(Anuladoras() + MesEntidade() + QVariantList { m_estado.Exerc.toInt() } + MesEntidade());
    for (; !q.Fim(); q.Proxima())
        m_liquidacoes[chave({ tipo.AsString(), ordem.AsString(), pkemp.AsString(), numsub.AsString(),
                          empenho.AsString() })]
            .append({ numero.AsString(), data.AsDate(), centavos(vinculado) });
}

void RotinaAop::LerMovimentos()
{
    // The account columns come from the register that ContaTce selects.
    Consulta q(m_contexto, m_estado.ContaTce ? SqlAopMovimentosContaTce : SqlAopMovimentos);
    const auto col = [&q](const char* nome) { return q.Coluna(QLatin1String(nome)); };
    const Field tipo = col("TIPO"), ordem = col("ORDPG"), pkemp = col("PKEMP"), numsub = col("NUMSUB"),
                empenho = col("NEMPG"), empresa = col("EMPRESA"), banco = col("BANCO"),
                agencia = col("AGENCIA"), conta = col("CONTACORRENTE"), tipoConta = col("TIPOCONTA"),
                fonte = col("FONTERECURSO"), tipoDoc = col("TIPODOCFINAN"), cheque = col("CHEQN"),
                id = col("ID"), emissao = col("DTLAN"), valor = col("VALOR"), noMes = col("NOMES");
    // The link's three placeholders come first, then one month set for each of the three branches.
    q.Abrir(Anuladoras() + MesEntidade() + MesEntidade() + MesEntidade());
    for (; !q.Fim(); q.Proxima()) {
        // Budget rows are those of the annulling order, keyed like the link. Restos and
        // extra-budget rows are the annulled order's own, keyed by order and commitment number.
        const QString k = LerFlag(tipo.AsString()) == QLatin1String("OR")
            ? chave({ tipo.AsString(), ordem.AsString(), pkemp.AsString(), numsub.AsString() })
            : chave({ tipo.AsString(), ordem.AsString(), empenho.AsString() });
        // NOMES is 1 or 0 in the statement and is kept as a flag.
        m_movimentos[k].append({ empresa.AsString(), banco.AsString(), agencia.AsString(), conta.AsString(),
            tipoConta.AsString(), fonte.AsString(), tipoDoc.AsString(), cheque.AsString(), id.AsString(),
            emissao.AsDate(), centavos(valor), noMes.AsInteger() == 1 });
    }
}

// Reads the annulled orders' payment totals and their budget-revenue deductions, which
// ColetarDocumentos uses for the document value and the first document's amount.
void RotinaAop::LerTotais()
{
    {
        Consulta q(m_contexto, SqlAopTotaisOrdem);
        const Field ordem = q.Coluna(QStringLiteral("ORDPG")), empenho = q.Coluna(QStringLiteral("NEMPG")),
                    total = q.Coluna(QStringLiteral("TOTAL")),
                    positivo = q.Coluna(QStringLiteral("POSITIVOMES"));
        q.Abrir(Anuladoras() + MesEntidade());
        for (; !q.Fim(); q.Proxima()) {
            // The same row feeds both maps: per order and commitment, and summed over all
            // commitments per order.
            Totais& doEmpenho = m_totais[chave({ ordem.AsString(), empenho.AsString() })];
            doEmpenho.total += centavos(total);
            doEmpenho.positivoMes += centavos(positivo);
            Totais& daOrdem = m_totaisOrdem[ordem.AsString()];
            daOrdem.total += centavos(total);
            daOrdem.positivoMes += centavos(positivo);
        }
    }
    {
        Consulta q(m_contexto, SqlAopDeducoes);
        const Field ordem = q.Coluna(QStringLiteral("ORDPG")), empenho = q.Coluna(QStringLiteral("NEMPG")),
                    total = q.Coluna(QStringLiteral("TOTAL"));
        q.Abrir(Anuladoras() + MesEntidade());
        for (; !q.Fim(); q.Proxima())
            m_deducoes[chave({ ordem.AsString(), empenho.AsString() })] += centavos(total);
    }
}

void RotinaAop::LerRetencoes()
{
    Consulta q(m_contexto, SqlAopRetencoes);
    const Field tipo = q.Coluna(QStringLiteral("TIPO")), empenho = q.Coluna(QStringLiteral("NEMPG")),
                ordem = q.Coluna(QStringLiteral("ORDPG")), codTipo = q.Coluna(QStringLiteral("CODTIPO")),
                codSubtipo = q.Coluna(QStringLiteral("CODSUBTIPO")),
                codMs = q.Coluna(QStringLiteral("COD_MS")), extra = q.Coluna(QStringLiteral("EXTRA")),
                valor = q.Coluna(QStringLiteral("VLRETENCAO"));
    const QVariantList p = Anuladoras() + QVariantList { m_periodo.entidade };
    q.Abrir(p + QVariantList { m_periodo.entidade } + QVariantList { m_periodo.entidade });
    for (; !q.Fim(); q.Proxima())
        m_retencoes[chave({ tipo.AsString(), ordem.AsString(), empenho.AsString() })].append(
            { codTipo.AsString(), codSubtipo.AsString(), codMs.AsString(), TrimControle(extra.AsString()),
                centavos(valor) });
}

// Merges one row of a link into its order line. It then collects, once per commitment of the link,
// the liquidations and documents, and the retentions once per commitment, or once per link for
// extra-budget lines.
void RotinaAop::ColetarOrdem(
    const Vinculo& vinculo, const LinhaOrdemLida& linha, QSet<int>& creditadas, QSet<QString>& coletadas)
{
    const bool extra = linha.tipo == QLatin1String("EX");
    // When TIPOOP is "9" the line carries commitment "0" and its extra-budget number, and no FR
    // comparison entry is written for its documents.
    const bool semEmpenho = linha.tipoOp == QLatin1String("9");
    const QString numEmp = semEmpenho ? QStringLiteral("0") : linha.empenho;
    // A restos line takes its commitment's unit, or the chosen unit zero-filled to two when the
    // commitment has none; other kinds take the chosen unit as it stands.
    const QString unidade = linha.tipo == QLatin1String("RE")
        ? (linha.codUniMs.isNull() ? StrZero(m_unidade, 2) : linha.codUniMs)
        : m_unidade;

    const ChaveOrdemAop chaveOrdem { linha.programa, m_orgao, unidade, linha.funcao, linha.subfuncao,
        linha.natureza, linha.projAtiv, linha.elemento, linha.subelemento, Zeros21, numEmp, linha.ordem,
        textoData(vinculo.data), StrZero(vinculo.numeroAnulacao, 3) };
    LinhaOrdemAop& ordem = m_tabelas.Ordem(chaveOrdem);
    // Every merged row adds the annulling order's base key, so a line names each order whose rows
    // it sends.
    ordem.chavesBase << BaseArquivo::ChaveDaTabela(QStringLiteral("ORDPAG"), vinculo.ordemAnuladora);
    // Several rows of one link can share the line's key (split rows paid on other dates, the
    // commitments of an extra-budget order): the annulment still counts once.
    if (!creditadas.contains(ordem.sequencia)) {
        creditadas.insert(ordem.sequencia);
        ordem.vlAnulado += vinculo.valor;
    }
    ordem.nroOpSeq = linha.nroOpSeq;
    ordem.tipoOp = linha.tipoOp;
    // An extra-budget line sends eight zeros as its inscription date.
    ordem.dtInscricao = extra ? QStringLiteral("00000000") : TextoData(linha.inscricao, false);
    ordem.dtEmissao = textoData(linha.emissao);
    ordem.vlOp = linha.valor;
    ordem.nomeCredor = TrimControle(linha.credor).left(50);
    ordem.tipoCredor = TipoCredor(linha.codTip);
    // The digits first: a number kept with its mask would lose its last digits to the width.
    ordem.cpfCnpj = OnlyDigit(linha.cpfCnpj).left(14);
    ordem.especificacao = TrimControle(TiraEnter(linha.especificacao)).left(200);
    // The extra-budget number is sent only for TIPOOP "9"; other lines send "0".
    ordem.nrExtra = semEmpenho ? linha.nrExtra : QStringLiteral("0");
    // A resto's commitment is of an earlier year.
    ordem.tipo = linha.tipo;
    // A restos label gets the inscription year after a slash, so commitments with the same number
    // from different years are told apart.
    ordem.empenho = QStringLiteral("empenho ") + linha.empenho
        + (linha.tipo == QLatin1String("RE") && linha.inscricao.isValid()
                ? u'/' + QString::number(linha.inscricao.year())
                : QString());
    ordem.codIf = linha.codIf;
    ordem.unidadeDoEmpenho = linha.tipo == QLatin1String("RE") && !linha.codUniMs.isNull();
    ordem.daAnulacao = { QStringLiteral("anulação ") + vinculo.numeroAnulacao
            + QStringLiteral(" da ordem de pagamento ") + linha.nroOpSeq,
        OndeOrdemPagamento };

    // The liquidations, documents and retentions of a commitment come once per link, however
    // many of its rows share the line.
    const QString doEmpenho = chave({ linha.tipo, linha.empenho });
    const QString dasRetencoes = extra ? chave({ linha.tipo }) : doEmpenho;
    const bool novoEmpenho = !coletadas.contains(doEmpenho);
    const bool novasRetencoes = !coletadas.contains(dasRetencoes);
    coletadas.insert(doEmpenho);
    coletadas.insert(dasRetencoes);
    // Both already collected for this link: the merge above was all this row adds.
    if (!novoEmpenho && !novasRetencoes)
        return;

    // Retentions hang on the last liquidation merged, and documents too.
    const int liquidacao = ColetarLiquidacoes(vinculo, linha, ordem.sequencia, numEmp);
    if (liquidacao == 0) {
        // The missing liquidation is logged only on the commitment's first row in the link.
        if (novoEmpenho)
            SemLiquidacao(vinculo.ordemAnuladora, numEmp);
        return;
    }
    if (novoEmpenho)
        ColetarDocumentos(vinculo, linha, liquidacao, unidade);
    // The key matches LerRetencoes' own: kind, annulled order and commitment, with an empty
    // commitment for extra-budget lines.
    if (novasRetencoes)
        ColetarRetencoes(liquidacao,
            m_retencoes.value(
                chave({ linha.tipo, vinculo.ordemAnulada, extra ? QString() : linha.empenho })));
}

// The liquidation rows of the line; returns the number of the last one merged (0: none).
int RotinaAop::ColetarLiquidacoes(
    const Vinculo& vinculo, const LinhaOrdemLida& linha, int ordem, const QString& numEmp)
{
    // The placeholder carries no value, so its amount is reset to 0 on every merge.
    if (linha.tipo == QLatin1String("EX")) {
        // An extra-budget order has no liquidation: one placeholder carries its documents.
        LiquidacaoAop& marcador = m_tabelas.Liquidacao(ordem, LiquidacaoExtra, QStringLiteral("00000000"));
        marcador.vlAnulacao = 0;
        return marcador.sequencia;
    }
    int ultima = 0;
    // Built from the annulling order and the link's commitment key and NUMSUB, the same parts
    // LerLiquidacoes keys its rows by.
    const QString k
        = chave({ linha.tipo, vinculo.ordemAnuladora, vinculo.pkemp, vinculo.numsub, linha.empenho });
    // value() returns an empty list for an unknown key, and the function then returns 0.
    for (const LiquidacaoLida& lida : m_liquidacoes.value(k)) {
        QString numero = NumeroLiquidacao(m_arquivo, lida.numero, vinculo.ordemAnuladora);
        QString data = textoData(lida.data);
        // The annulling rows are negated into the annulled amount, for example a linked sum of
        // -15000 cents gives 15000.
        qint64 valor = -lida.vinculado;
        OrigemCampos origem { QStringLiteral("liquidação ") + numero + QStringLiteral(" do empenho ")
                + linha.empenho,
            OndeLiquidacao };
        // A restos liquidation held in the register replaces the number, date and source read from
        // the liquidation.
        if (linha.tipo == QLatin1String("RE")) {
            const auto registro
                = m_liqRestos.constFind(ChaveLiquidacaoRegistrada(numEmp, vinculo.ordemAnulada));
            if (registro != m_liqRestos.constEnd()) {
                // The register's number obeys the same six-digit rule, so it never widens the line.
                numero = NumeroLiquidacao(m_arquivo, registro->numero, vinculo.ordemAnuladora);
                data = textoData(registro->data);
                // The register's row, as its window lists it: commitment and order.
                origem = { QStringLiteral("liquidação de restos do empenho ") + numEmp
                        + QStringLiteral(", ordem ") + vinculo.ordemAnulada,
                    OndeLiqRestos };
                // Without a value in the register, the link's own amount stays and a warning is
                // logged.
                if (registro->valor)
                    valor = *registro->valor;
                else
                    AvisarLiquidacaoSemValor(m_arquivo, numEmp, vinculo.ordemAnulada);
            }
        }
        // A number and date merged before adds up with this one.
        LiquidacaoAop& liquidacao = m_tabelas.Liquidacao(ordem, numero, data);
        liquidacao.vlAnulacao += valor;
        liquidacao.origem = origem;
        ultima = liquidacao.sequencia;
    }
    return ultima;
}

// Groups the split rows behind a line's commitment into bank documents. It writes each group to
// the FR comparison and merges it into records 12 and 13 under the liquidation.
void RotinaAop::ColetarDocumentos(
    const Vinculo& vinculo, const LinhaOrdemLida& linha, int liquidacao, const QString& unidade)
{
    const bool orcamentaria = linha.tipo == QLatin1String("OR");
    // The same key LerMovimentos stores the rows under.
    const QString k = orcamentaria
        ? chave({ linha.tipo, vinculo.ordemAnuladora, vinculo.pkemp, vinculo.numsub })
        : chave({ linha.tipo, vinculo.ordemAnulada, linha.empenho });
    // The split rows grouped by account, source, document and date, in that order.
    std::map<std::array<QString, 9>, GrupoDocumento> grupos;
    for (const MovimentoLido& m : m_movimentos.value(k)) {
        // A budget document is numbered with the annulled order's split row from IDORIGEM, so all
        // its groups share one number; the others are numbered from the row's cheque or id.
        const QString numero = orcamentaria ? QStringLiteral("B;") + vinculo.idOrigem
                                            : NumeroDocumentoPagamento(m.tipoConta, m.cheque, m.id);
        const QString tipoDocumento = TipoDocumentoPagamento(m.tipoConta, m.tipoDocFinan);
        const QString emissao = m.emissao.toString(Qt::ISODate);
        GrupoDocumento& g = grupos[{
            m.empresa, m.banco, m.agencia, m.conta, m.tipoConta, m.fonte, tipoDocumento, numero, emissao }];
        // The group is rewritten with its sums carried forward, so the last row supplies the same
        // identifying texts and the running totals.
        g = GrupoDocumento { m.empresa, m.banco, m.agencia, m.conta, m.tipoConta, m.fonte, tipoDocumento,
            numero, g.somaMes + (m.noMes ? m.valor : 0), g.soma + m.valor, textoData(m.emissao) };
    }

    qint64 valorDocumento = 0;
    // A budget line uses the annulled order's total, a restos line the order's positive month
    // amount, and an extra-budget line that amount for the order and commitment.
    if (orcamentaria)
        valorDocumento = m_totaisOrdem.value(vinculo.ordemAnulada).total;
    else if (linha.tipo == QLatin1String("RE"))
        valorDocumento = m_totaisOrdem.value(vinculo.ordemAnulada).positivoMes;
    else
        valorDocumento = m_totais.value(chave({ vinculo.ordemAnulada, linha.empenho })).positivoMes;
    const qint64 deducoes = m_deducoes.value(chave({ vinculo.ordemAnulada, linha.empenho }));
    bool deducoesSomadas = false;

    for (const auto& [ordemDoGrupo, g] : grupos) {
        DefinirConta(m_gera, m_estado, g.tipoConta, g.empresa, g.banco, g.agencia, g.conta);
        // A budget order's annulment gives back what the annulling order took out in the month.
        qint64 anulado = orcamentaria ? -g.somaMes : g.soma;
        // The deductions go into the first group in map order only, which is the group with the
        // smallest nine-part key.
        if (deducoes > 0 && !deducoesSomadas) {
            anulado += deducoes;
            deducoesSomadas = true;
        }
        // Cents are written as reais, for example 12345 becomes 123.45.
        if (linha.tipoOp != QLatin1String("9"))
            m_gera.GravarARQ_FR_Comparativo(m_estado.VarBanco, m_estado.VarAgencia, m_estado.VarContaCor,
                m_estado.VarDigVerif, m_estado.VarTipoConta, g.fonte, QStringLiteral("ENT"),
                QStringLiteral("AOP"), double(anulado) / 100.0);
        bool inserido = false;
        // The emission date and source are not in this key, so groups that differ only in them
        // merge into one document whose date and source are the last ones merged.
        DocumentoAop& documento = m_tabelas.Documento(
            liquidacao, { unidade, g.banco, g.agencia, g.conta, g.tipoConta, g.numero }, inserido);
        // Only the first group merged sets the document's type and its document value.
        if (inserido) {
            documento.tipoDocumento = g.tipoDocumento;
            documento.vlDocumento = valorDocumento;
        }
        documento.vlAnulacao += anulado;
        documento.dtEmissao = g.emissao;
        documento.fonte = g.fonte;
    }
}

// Adds the kept retentions of one link and commitment to the liquidation's record 14 rows, merging
// by retention type.
void RotinaAop::ColetarRetencoes(int liquidacao, const QVector<RetencaoLida>& lidas)
{
    for (const RetencaoLida& lida : lidas) {
        // Retentions booked to budget revenue lines went into the first document.
        if (!lida.extra.isEmpty() && lida.extra != QLatin1String("S"))
            continue;
        m_tabelas.Retencao(liquidacao, TipoRetencao(lida.codTipo, lida.codSubtipo, lida.codMs)).vlAnulacao
            += lida.valor;
    }
}

// ------------------------------------------------------------------------- commitment annulments

void RotinaAop::AnulacoesDeEmpenhos()
{
    // Commitment annulments of the month. Each paying order of the annulled commitment becomes a
    // line, with its liquidations and documents under it.
    Consulta anulacoes(m_contexto, SqlAopAnulacoesEmpenho);
    const Field pkemp = anulacoes.Coluna(QStringLiteral("PKEMP")),
                pkempa = anulacoes.Coluna(QStringLiteral("PKEMPA")),
                valor = anulacoes.Coluna(QStringLiteral("VLANULADOOP")),
                data = anulacoes.Coluna(QStringLiteral("DTANULACAO"));
    anulacoes.Abrir(Anuladoras());
    // One step per annulment plus three: the open query, and the pagadoras and documentos reads.
    m_arquivo.DefinirTotal(anulacoes.Quantidade() + 3);
    m_arquivo.Progresso();
    // Vazia is checked right after opening; the loop below then reads the same query from its
    // first row.
    if (anulacoes.Vazia())
        return;

    // Keyed by PKEMP, which equals the annulled commitment's PKEMPA through the join.
    QHash<QString, QVector<Pagadora>> pagadoras; // paid commitment
    {
        Consulta q(m_contexto, SqlAopPagadoras);
        const auto col = [&q](const char* nome) { return q.Coluna(QLatin1String(nome)); };
        const Field pkemp = col("PKEMP"), programa = col("CODPROGRAMA"), funcao = col("CODFUNCAO"),
                    subfuncao = col("CODSUBFUNCAO"), natureza = col("NATUREZAACAO"),
                    projAtiv = col("NROPROJATIV"), elemento = col("ELEMENTODESPESA"),
                    subelemento = col("SUBELEMENTO"), empenho = col("NROEMPENHO"),
                    inscricao = col("DTINSCRICAO"), credor = col("NOMECREDOR"), codTip = col("CODTIP"),
                    cpfCnpj = col("CPFCNPJ"), ordem = col("ORDPG"), ordemDaOrdem = col("ORDPGORDEM"),
                    opSeq = col("ORDPGSEQ"), emissao = col("DTEMISSAO"), produ = col("PRODU"),
                    valorOrdem = col("VALOR"), codif = col("CODIF"), codigoCredor = col("CREDOR");
        q.Abrir(Anuladoras());
        for (; !q.Fim(); q.Proxima()) {
            VerificarCredor(codif, codigoCredor, opSeq.AsString(), empenho.AsString());
            pagadoras[pkemp.AsString()].append({ programa.AsString(), funcao.AsString(), subfuncao.AsString(),
                natureza.AsString(), projAtiv.AsString(), elemento.AsString(), subelemento.AsString(),
                empenho.AsString(), credor.AsString(), codTip.AsString(), cpfCnpj.AsString(),
                ordem.AsString(), ordemDaOrdem.AsString(), opSeq.AsString(), produ.AsString(),
                codif.AsString(), inscricao.AsDate(), emissao.AsDate(), centavos(valorOrdem) });
        }
    }
    m_arquivo.Progresso();
    QHash<QString, QVector<QPair<QString, QDate>>> liquidacoes; // order|pkemp
    {
        Consulta q(m_contexto, SqlAopLiquidacoesPagadoras);
        const Field ordem = q.Coluna(QStringLiteral("ORDPG")), pkemp = q.Coluna(QStringLiteral("PKEMP")),
                    numero = q.Coluna(QStringLiteral("NUMLIQ")),
                    dataLiq = q.Coluna(QStringLiteral("DATALIQUIDA"));
        q.Abrir(Anuladoras() + QVariantList { m_periodo.entidade });
        for (; !q.Fim(); q.Proxima())
            // A split row whose liquidation cannot be found names none.
            if (!numero.IsNull())
                liquidacoes[chave({ ordem.AsString(), pkemp.AsString() })].append(
                    { numero.AsString(), dataLiq.AsDate() });
    }
    QHash<QString, QVector<DocumentoPagadora>> documentos; // order|pkemp
    {
        Consulta q(
            m_contexto, m_estado.ContaTce ? SqlAopDocumentosPagadorasContaTce : SqlAopDocumentosPagadoras);
        const auto col = [&q](const char* nome) { return q.Coluna(QLatin1String(nome)); };
        const Field ordem = col("ORDPG"), pkemp = col("PKEMP"), banco = col("BANCO"),
                    agencia = col("AGENCIA"), conta = col("CONTACORRENTE"), tipoConta = col("TIPOCONTA"),
                    fonte = col("FONTERECURSO"), tipoDoc = col("TIPODOCFINAN"), cheque = col("CHEQN"),
                    id = col("ID"), emissao = col("DTLAN"), valorDoc = col("VALOR"),
                    vlDocumento = col("VLDOCUMENTO");
        q.Abrir(Anuladoras());
        for (; !q.Fim(); q.Proxima()) {
            const DocumentoPagadora d { banco.AsString(), agencia.AsString(), conta.AsString(),
                tipoConta.AsString(), fonte.AsString(),
                TipoDocumentoPagamento(tipoConta.AsString(), tipoDoc.AsString()),
                NumeroDocumentoPagamento(tipoConta.AsString(), cheque.AsString(), id.AsString()),
                textoData(emissao.AsDate()), centavos(valorDoc), centavos(vlDocumento) };
            // Distinct rows: the same document read through two split rows counts once.
            QVector<DocumentoPagadora>& lista = documentos[chave({ ordem.AsString(), pkemp.AsString() })];
            // A document identical in every field to one already listed is skipped.
            if (!lista.contains(d))
                lista.append(d);
        }
    }
    m_arquivo.Progresso();

    m_arquivo.Etapa(QStringLiteral("10 - Anulações das Ordens de Pagamento"));
    for (; !anulacoes.Fim(); anulacoes.Proxima()) {
        const AnulacaoEmpenho anulacao { pkemp.AsString(), pkempa.AsString(), data.AsDate(),
            centavos(valor) };
        // Every paying order of the annulled commitment gets a line, and each receives the
        // annulment's whole value.
        for (const Pagadora& pagadora : pagadoras.value(anulacao.pkempa)) {
            bool inserida = false;
            // The annulment number is always "001", and the order is the one from ORDPAG, which is
            // null when the split row has no order row.
            LinhaOrdemAop& ordem = m_tabelas.Ordem(
                { pagadora.programa, m_orgao, m_unidade, pagadora.funcao, pagadora.subfuncao,
                    pagadora.natureza, pagadora.projAtiv, pagadora.elemento, pagadora.subelemento, Zeros21,
                    pagadora.empenho, pagadora.ordemDaOrdem, textoData(anulacao.data),
                    QStringLiteral("001") },
                &inserida);
            // The order sequence is set only when the line is new, so a merged line keeps its
            // first one.
            if (inserida)
                ordem.nroOpSeq = pagadora.nroOpSeq;
            ordem.chavesBase << BaseArquivo::ChaveDaTabela(QStringLiteral("DESPES"), anulacao.pkemp);
            ordem.vlAnulado += anulacao.valor;
            // Every line from a commitment annulment is sent with order type "2" and extra-budget
            // number "000000".
            ordem.tipoOp = QStringLiteral("2");
            ordem.dtInscricao = TextoData(pagadora.inscricao, false);
            ordem.dtEmissao = textoData(pagadora.emissao);
            ordem.vlOp = pagadora.valor;
            ordem.nomeCredor = TrimControle(pagadora.credor).left(50);
            ordem.tipoCredor = TipoCredor(pagadora.codTip);
            ordem.cpfCnpj = OnlyDigit(pagadora.cpfCnpj).left(14);
            ordem.especificacao = TrimControle(TiraEnter(pagadora.especificacao)).left(200);
            ordem.nrExtra = QStringLiteral("000000");
            ordem.tipo = QStringLiteral("OR");
            ordem.empenho = QStringLiteral("empenho ") + pagadora.empenho;
            ordem.codIf = pagadora.codIf;
            ordem.daAnulacao = { QStringLiteral("anulação do ") + ordem.empenho, OndeEmpenho };

            // The paying order and the annulled commitment key both the liquidations and the
            // documents.
            const QString k = chave({ pagadora.ordem, anulacao.pkempa });
            int ultima = 0;
            for (const auto& [numero, dataLiq] : liquidacoes.value(k)) {
                LiquidacaoAop& liquidacao = m_tabelas.Liquidacao(ordem.sequencia, numero, textoData(dataLiq));
                // Each liquidation of the paying order also adds the annulment's whole value.
                liquidacao.vlAnulacao += anulacao.valor;
                liquidacao.origem
                    = { QStringLiteral("liquidação ") + numero + QStringLiteral(" do ") + ordem.empenho,
                          OndeLiquidacao };
                ultima = liquidacao.sequencia;
            }
            // Without a liquidation there is nothing to hang documents on; the line is still
            // written alone.
            if (ultima == 0) {
                SemLiquidacao(pagadora.ordem, pagadora.empenho);
                continue;
            }
            // All documents go under the last liquidation merged.
            for (const DocumentoPagadora& d : documentos.value(k)) {
                // The entity's code is used as the account's company here, where ColetarDocumentos
                // uses each row's own company.
                DefinirConta(
                    m_gera, m_estado, d.tipoConta, m_estado.CodENTIDADE, d.banco, d.agencia, d.conta);
                m_gera.GravarARQ_FR_Comparativo(m_estado.VarBanco, m_estado.VarAgencia, m_estado.VarContaCor,
                    m_estado.VarDigVerif, m_estado.VarTipoConta, d.fonte, QStringLiteral("ENT"),
                    QStringLiteral("AOP"), double(d.valor) / 100.0);
                bool inserido = false;
                DocumentoAop& documento = m_tabelas.Documento(
                    ultima, { m_unidade, d.banco, d.agencia, d.conta, d.tipoConta, d.numero }, inserido);
                if (inserido) {
                    documento.tipoDocumento = d.tipoDocumento;
                    documento.vlDocumento = d.vlDocumento;
                }
                documento.vlAnulacao += d.valor;
                documento.dtEmissao = d.emissao;
                documento.fonte = d.fonte;
            }
        }
        m_arquivo.Progresso();
    }
}

// ------------------------------------------------------------------------- shared steps

void RotinaAop::SemLiquidacao(const QString& ordem, const QString& empenho)
{
    // The log names the order and commitment, the source to open, and the action asked of the
    // user.
    m_arquivo.Log(QStringLiteral("Numero da Liquidação"),
        QStringLiteral("A anulação da Ordem Pagto: ") + entreAspas(ordem) + QStringLiteral(" do Empenho ")
            + entreAspas(empenho)
            + QStringLiteral(" não tem liquidação vinculada; seus documentos e retenções não foram gerados."),
        OrigemCampos { QStringLiteral("anulação da ordem de pagamento ") + TrimControle(ordem)
                + QStringLiteral(" do empenho ") + TrimControle(empenho),
            OndeOrdemPagamento },
        QStringLiteral("Anulação: vincule a anulação à liquidação que foi paga"));
}

void RotinaAop::VerificarCredor(
    const Field& codif, const Field& credor, const QString& ordem, const QString& empenho)
{
    // A creditor is reported only when its column is null, and only once per order and commitment.
    if (!credor.IsNull() || m_semCredor.contains(chave({ ordem, empenho })))
        return;
    m_semCredor.insert(chave({ ordem, empenho }));
    CredorAusente(m_arquivo, QStringLiteral("Credor do Empenho"), codif, credor,
        QStringLiteral("A Ordem de Pagamento ") + entreAspas(ordem) + QStringLiteral(" do Empenho ")
            + entreAspas(empenho) + QStringLiteral(", anulada no mês,"),
        QStringLiteral("foi enviada sem o credor"), OndeEmpenho);
}

// ------------------------------------------------------------------------- records

void RotinaAop::Escrever()
{
    // Resets the progress total to the count of lines, one step each.
    m_arquivo.DefinirTotal(int(m_tabelas.ordens.size()));
    // Lines come in ChaveOrdemAop order, and each line's records 11 to 14 follow it directly.
    for (const auto& [k, ordem] : m_tabelas.ordens) {
        m_arquivo.Etapa(QStringLiteral("10 - Anulações das Ordens de Pagamento"));
        // Whose the values are, named once per line.
        const OrigemCampos daOrdem { QStringLiteral("ordem de pagamento ") + ordem.nroOpSeq,
            OndeOrdemPagamento };
        const OrigemCampos doEmpenho { ordem.empenho, OndeEmpenho };
        // The retentions are the discounts of the liquidations the order paid.
        const OrigemCampos dasRetencoes { QStringLiteral("retenções da ") + daOrdem.linha, OndeLiquidacao };
        // The sources of the classification fields depend on the line's kind and on whether the
        // unit came from the commitment.
        const OrigensClassificacao origens = OrigensDaClassificacao(
            ordem.tipo, ordem.empenho, daOrdem, m_daEntidade, ordem.unidadeDoEmpenho);
        // Positions 3 to 71, the same in every record of the line; formatted (and checked) once.
        Registro linha = m_arquivo.Novo(QStringLiteral("10"));
        Classificacao(linha, origens, k[Programa], k[Orgao], k[Unidade], k[Funcao], k[Subfuncao], k[Natureza],
            k[ProjAtiv], k[Elemento], k[Subelemento]);
        linha.Origem(origens.acao)
            .Campo(N, k[DotOrig], 21, QStringLiteral("Dotação Original"))
            .Origem(doEmpenho)
            .Campo(N, k[Empenho], 6, QStringLiteral("Número do Empenho"))
            .Origem(daOrdem)
            .Campo(N, ordem.nroOpSeq, 6, QStringLiteral("Número da Ordem de Pagamento"))
            .Origem(ordem.daAnulacao)
            .Campo(DSBarra, k[DataAnulacao], 8, QStringLiteral("Data da Anulação"))
            .Campo(N, k[NumeroAnulacao], 3, QStringLiteral("Número da Anulação"));
        // Drops the record type, so "10", "11", "12", "13" and "14" can each be put in front of
        // the same fields.
        const QString comum = linha.Linha().mid(2);

        // Record 10: the shared fields, then the order's type, dates, values, creditor and
        // specification.
        m_arquivo.Gravar(
            m_arquivo.Novo(QStringLiteral("10") + comum)
                .Base(ordem.chavesBase)
                .Origem(daOrdem)
                .Campo(N, ordem.tipoOp, 1, QStringLiteral("Tipo da Ordem de Pagamento"))
                .Origem(doEmpenho)
                .Campo(S, ordem.dtInscricao, 8)
                .Origem(daOrdem)
                .Campo(DSBarra, ordem.dtEmissao, 8, QStringLiteral("Data de Emissão"))
                .Campo(V, textoValor(ordem.vlOp), 13, QStringLiteral("Valor da Ordem de Pagamento"))
                .Origem(ordem.daAnulacao)
                .Campo(V, textoValor(ordem.vlAnulado), 13, QStringLiteral("Valor Anulado"))
                .Origem({ QStringLiteral("credor ") + TrimControle(ordem.codIf) + QStringLiteral(" do ")
                        + ordem.empenho,
                    OndeFornecedores })
                .Campo(S, ordem.nomeCredor, 50, QStringLiteral("Nome do Credor"))
                .Codigo(
                    ordem.tipoCredor, 1, QLatin1String(kRotuloTipoCredor), QLatin1String(kColunaTipoCredor))
                .Campo(CPFSemPontos, ordem.cpfCnpj, 14, QStringLiteral("CNPJ/CPF do Credor"))
                .Origem(daOrdem)
                .Campo(S, ordem.especificacao, 200)
                .Campo(N, ordem.nrExtra, 6, QStringLiteral("Número Extra-Orçamentário")));

        // Liquidations are found by the line's sequence number; a line without any has only its
        // record 10.
        const auto liquidacoes = m_tabelas.liquidacoes.find(ordem.sequencia);
        if (liquidacoes != m_tabelas.liquidacoes.end())
            for (const auto& [numeroData, liquidacao] : liquidacoes->second) {
                // The extra-budget placeholder gets no record 11, but its documents and retentions
                // are still written.
                if (numeroData.first != LiquidacaoExtra) {
                    m_arquivo.Etapa(QStringLiteral("11 - Liquidações das Ordens de Pagamento Anuladas"));
                    m_arquivo.Gravar(
                        m_arquivo.Novo(QStringLiteral("11") + comum)
                            .Origem(liquidacao.origem)
                            .Campo(N, numeroData.first, 6, QStringLiteral("Numero da Liquidação"))
                            .Campo(DSBarra, numeroData.second, 8, QStringLiteral("Data da Liquidação"))
                            .Campo(V, textoValor(liquidacao.vlAnulacao), 13, QStringLiteral("Valor Anulado"))
                            .Brancos(287));
                }
                const auto documentos = m_tabelas.documentos.find(liquidacao.sequencia);
                if (documentos != m_tabelas.documentos.end())
                    for (const auto& [d, documento] : documentos->second) {
                        // The account's source is named from bank, agency and account (key
                        // positions 1 to 3).
                        const OrigemCampos daConta { ContaBancariaOrigem(d[1], d[2], d[3]),
                            OndeContaCorrente };
                        // The unit, account and number, formatted (and checked) once for records
                        // 12 and 13. The number's digits: the kind prefix ("A;", "B;", "C;") and a
                        // cheque's letters are not part of it.
                        Registro documentoDaLinha = m_arquivo.Novo(QStringLiteral("12") + comum);
                        documentoDaLinha.Origem(origens.unidade)
                            .Campo(N, d[0], 2, QStringLiteral("Código da Unidade"))
                            .Origem(daConta)
                            .Campo(N, d[1], 3, QStringLiteral("Codigo do Banco"))
                            .Campo(N, d[2], 4, QStringLiteral("Codigo da Agencia"))
                            .Campo(N, d[3], 13, QStringLiteral("Codigo da Conta Corrente"))
                            .Campo(N, d[4], 2, QStringLiteral("Tipo de Conta Corrente"))
                            .Origem(ordem.daAnulacao)
                            .Campo(N, OnlyDigit(d[5]), 15, QStringLiteral("Número do Documento"));
                        // This holds the line's shared fields followed by the unit, account and
                        // number.
                        const QString contaENumero = documentoDaLinha.Linha().mid(2);
                        m_arquivo.Etapa(QStringLiteral("12 – Movimentação Financeira das Anulações"));
                        // Record 12: the document's type, value, date and annulled amount.
                        m_arquivo.Gravar(
                            m_arquivo.Novo(QStringLiteral("12") + contaENumero)
                                .Origem(ordem.daAnulacao)
                                .Campo(N, documento.tipoDocumento, 2, QStringLiteral("Tipo do Documento"))
                                .Campo(V, textoValor(documento.vlDocumento), 13,
                                    QStringLiteral("Valor do Documento"))
                                .Campo(DSBarra, documento.dtEmissao, 8, QStringLiteral("Data de Emissão"))
                                .Campo(
                                    V, textoValor(documento.vlAnulacao), 13, QStringLiteral("Valor Anulado"))
                                .Brancos(239));
                        m_arquivo.Etapa(QStringLiteral("13 – Fonte de Recursos das Anulações"));
                        // Record 13: the document's source and its annulled amount, the same
                        // amount as in record 12.
                        m_arquivo.Gravar(
                            m_arquivo.Novo(QStringLiteral("13") + contaENumero)
                                .Origem(daConta)
                                .Campo(N, documento.fonte, 6, QStringLiteral("Códigos da Fonte de Recurso"))
                                .Origem(ordem.daAnulacao)
                                .Campo(
                                    V, textoValor(documento.vlAnulacao), 13, QStringLiteral("Valor Anulado"))
                                .Brancos(256));
                    }
                // Retentions follow the documents of the same liquidation, ordered by type code.
                const auto retencoes = m_tabelas.retencoes.find(liquidacao.sequencia);
                if (retencoes != m_tabelas.retencoes.end())
                    for (const auto& [tipo, retencao] : retencoes->second) {
                        m_arquivo.Etapa(QStringLiteral("14 - Retenções das Ordens de Pagamento Anuladas"));
                        m_arquivo.Gravar(m_arquivo.Novo(QStringLiteral("14") + comum)
                                             .Origem(dasRetencoes)
                                             .Campo(N, tipo, 2, QStringLiteral("Tipo de Retenção"))
                                             .Campo(V, textoValor(retencao.vlAnulacao), 13,
                                                 QStringLiteral("Valor da Retenção"))
                                             .Origem(daOrdem)
                                             .Campo(N, QStringLiteral("000000"), 6,
                                                 QStringLiteral("Número Extra-Orçamentário"))
                                             .Brancos(293));
                    }
            }
        m_arquivo.Progresso();
    }
}

} // namespace

// Generates the AOP file of the state's month and year.
void ANEXO_II_AOP(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("AOP") + contexto.Estado().MesAno);
    // When the file is not to be generated nothing is read.
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 - Anulações das Ordens de Pagamento"));
    // An annulled order's value is its payments'; an annulled amount is the paid amount of the
    // annulling liquidation or the annulled commitment's.
    ValoresDoArquivo campos;
    // Tells ComValoresDoMes which record and field carry each kind of month value: order value and
    // annulled amounts in record 10, retentions in record 14.
    campos.pagamento = { QStringLiteral("10"), QStringLiteral("Valor da Ordem de Pagamento") };
    campos.pagoDaLiquidacao = { QStringLiteral("10"), QStringLiteral("Valor Anulado") };
    campos.empenho = { QStringLiteral("10"), QStringLiteral("Valor Anulado") };
    campos.retencao = { QStringLiteral("14"), QStringLiteral("Valor da Retenção") };
    const pagamento::MesDaEntidade mes(contexto.Estado());
    // The routine runs inside ComValoresDoMes, which receives the entity, the month's end and the
    // field map.
    ComValoresDoMes(arquivo, mes.entidade, mes.fim, campos, [&] { RotinaAop(contexto, arquivo).Executar(); });
    // The file is closed after the routine, whether or not any record was written.
    arquivo.Fechar();
}

} // namespace sicom
