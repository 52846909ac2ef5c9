#include "settings/UPesqTransfDuodecimo.h"

#include "core/base/SqlRegistrado.h"

namespace sicom {

namespace {

SICOM_SQL(SqlTransferenciasDuodecimo,
    "SELECT RP.ID, RP.CONTA, RP.VALOR, RP.DTLAN, C.DESCRICAO FROM RATEIO_PAGAMENTO RP "
    "INNER JOIN DESPES DP ON DP.PKEMP = RP.PKEMP "
    "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = DD.EMPRESA "
    "INNER JOIN EXTRA C ON C.EXTRA = DD.FICHA_EXTRA AND C.EMPRESA = E.EMPRESA "
    "WHERE DD.EXTRA = 'S' AND COALESCE(C.BALCO, '') NOT LIKE '3211%' AND RP.VALOR > 0");

} // namespace

TFrmPesqTransfDuodecimo::TFrmPesqTransfDuodecimo(TFrmConfigDevolucaoDuodecimo* dono)
    : TFrmPesqDevolucao(dono,
        { "FrmPesqTransfDuodecimo", QStringLiteral("Pesquisar Transferências Realizadas"),
            QStringLiteral("IDEXTRAANULADO_MS"), QStringLiteral("CONTAORIGEM"),
            QStringLiteral("ENTIDADEORIGEM"), QStringLiteral(" é menor que Valor Devolvido: "),
            QStringLiteral("Valor Transferido: "), QStringLiteral("Conta Bancária da Transferência: "),
            QStringLiteral(" é diferente que da Devolução: "), SqlTransferenciasDuodecimo,
            QStringLiteral(" AND E.EMPRESA = ?"), QStringLiteral(" AND DP.FICHA = ?"),
            QStringLiteral(" AND RP.DTLAN <= ?"), QStringLiteral(" ORDER BY RP.DTLAN DESC") })
{
}

} // namespace sicom
