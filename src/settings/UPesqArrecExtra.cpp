/*
 * Sets up the shared return-search window for extra-budget receipts. The constructor only passes
 * TFrmPesqDevolucao a table of field names, messages and SQL, and that base class does the work.
 * Besides the base query, the table holds three filter fragments, each starting with AND and
 * carrying one placeholder, and the ORDER BY.
 */
#include "settings/UPesqArrecExtra.h"

#include "core/base/SqlRegistrado.h"

namespace sicom {

namespace {

// COALESCE lets rows with a null BALCO pass the NOT LIKE; a bare null would fail it and drop the
// row.
SICOM_SQL(SqlArrecadacoesExtra,
    "SELECT REC.NLANC AS ID, REC.CONTA, REC.VAREC AS VALOR, CAST(REC.DTLAN AS DATE) AS "
    "DTLAN, C.DESCRICAO "
    "FROM RECEIT REC LEFT JOIN RECDIS RD ON RD.FICHA = REC.FICHA "
    "LEFT JOIN TABEMPRESA E ON E.EMPRESA = RD.EMPRESA "
    "INNER JOIN EXTRA C ON C.EXTRA = RD.FICHA_EXTRA AND C.EMPRESA = E.EMPRESA "
    "LEFT JOIN TIPO_EXTRA TE ON TE.CODIGO = C.COD_TIPOEXTRA "
    "WHERE RD.EXTRA = 'S' AND COALESCE(C.BALCO, '') NOT LIKE '3211%' AND REC.VAREC > 0");

} // namespace

TFrmPesqArrecExtra::TFrmPesqArrecExtra(TFrmConfigDevolucaoDuodecimo* dono)
    : TFrmPesqDevolucao(dono,
        { "FrmPesqArrecExtra", QStringLiteral("Pesquisar Receitas Extras Realizadas"),
            QStringLiteral("IDEXTRAANULADO_MS2"), QStringLiteral("CONTADESTINO"),
            QStringLiteral("ENTIDADEDESTINO"), QStringLiteral(" é menor que Valor Estornado: "),
            QStringLiteral("Valor Arrecadado: "), QStringLiteral("Conta Bancária da Arrecadação: "),
            QStringLiteral(" é diferente que do Estorno: "), SqlArrecadacoesExtra,
            QStringLiteral(" AND RD.EMPRESA = ?"), QStringLiteral(" AND RD.FICHA = ?"),
            QStringLiteral(" AND REC.DTLAN <= ?"), QStringLiteral(" ORDER BY REC.DTLAN DESC") })
{
}

} // namespace sicom
