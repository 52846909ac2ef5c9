#include "settings/UPesqTransfDuodecimo.h"

namespace sicom {

TFrmPesqTransfDuodecimo::TFrmPesqTransfDuodecimo(TFrmConfigDevolucaoDuodecimo* dono)
    : TFrmPesqDevolucao(dono,
        { "FrmPesqTransfDuodecimo", QStringLiteral("Pesquisar Transferências Realizadas"),
            QStringLiteral("IDEXTRAANULADO_MS"), QStringLiteral("CONTAORIGEM"),
            QStringLiteral(" é menor que Valor Devolvido: "), QStringLiteral("Valor Transferido: "),
            QStringLiteral("Conta Bancária da Transferência: "),
            QStringLiteral(" é diferente que da Devolução: ") })
{
}

void TFrmPesqTransfDuodecimo::Consultar(int entidade, int ficha, const QDate& data)
{
    QString sql
        = QStringLiteral("SELECT RP.ID, RP.CONTA, RP.VALOR, RP.DTLAN, C.DESCRICAO FROM RATEIO_PAGAMENTO RP "
                         "INNER JOIN DESPES DP ON DP.PKEMP = RP.PKEMP "
                         "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
                         "INNER JOIN TABEMPRESA E ON E.EMPRESA = DD.EMPRESA "
                         "INNER JOIN EXTRA C ON C.EXTRA = DD.FICHA_EXTRA AND C.EMPRESA = E.EMPRESA "
                         "WHERE DD.EXTRA = 'S' AND COALESCE(C.BALCO, '') NOT LIKE '3211%' AND RP.VALOR > 0");
    QVariantList parametros;
    if (entidade != 0) {
        sql += QStringLiteral(" AND E.EMPRESA = ?");
        parametros << entidade;
    }
    if (ficha != 0) {
        sql += QStringLiteral(" AND DP.FICHA = ?");
        parametros << ficha;
    }
    if (data.isValid()) {
        sql += QStringLiteral(" AND RP.DTLAN <= ?");
        parametros << data;
    }
    CdsPesquisa.Open(sql + QStringLiteral(" ORDER BY RP.DTLAN DESC"), parametros);
}

} // namespace sicom
