/*
 * Fills the 2017 rows of the monthly-account annexes for every entity in TABEMPRESA, mostly with
 * one INSERT ... SELECT per step. FillAnexosPrestacao first makes the ledger titles, bank account
 * texts and asset destinations, sectors and write-off reason. It then adds, per month, two assets
 * bought per entity, an agreement with its amendment and a write-off, followed by the typed annex
 * tables. It ends with FillMovimentosAnexos. FillExtratosBancarios derives month-end balances from
 * the cash book ORDCAI, so it reads whatever ORDCAI holds when it runs.
 */
#include "db/tools/DemoAnexosPrestacao.h"

#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"
#include "db/tools/DemoMovimentosAnexos.h"

#include <QDate>
#include <QVariantList>

namespace sicom {

namespace {

void Execute(fb::Transaction& tx, const char* sql, const QVariantList& values = {})
{
    ExecuteDemoSql(tx, sql, values);
}

} // namespace

void FillAnexosPrestacao(fb::Transaction& tx)
{
    // One title per distinct BALCO; MAX picks a single description when several EXTRA rows share
    // an account.
    Execute(tx,
        "INSERT INTO CONPLA (BALCO, TITCO) SELECT BALCO, MAX(DESCRICAO) FROM EXTRA WHERE BALCO IS NOT NULL "
        "GROUP BY BALCO");
    // The bank accounts as the bank writes them.
    Execute(tx,
        "UPDATE DESCON SET RECUR = NOME, CONTAC = CASE WHEN CONTA_XML IS NULL THEN NULL ELSE "
        "TRIM(LEADING '0' FROM CONTA_XML) || '-' || COALESCE(DV_CONTA_XML, '0') END");
    // Each entity's assets: a destination and a sector of its own, a write-off reason.
    Execute(tx,
        "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, NOME_DES) SELECT EMPRESA, EMPRESA, NOME FROM "
        "TABEMPRESA");
    // The sector code is EMPRESA * 10 + 1, so entity 3 gets sector 31. The assets below take the
    // same formula as CODIGO_SET_PAT.
    Execute(tx,
        "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, NOME_SET) SELECT EMPRESA * 10 + 1, EMPRESA, "
        "'ADMINISTRAÇÃO' FROM TABEMPRESA");
    // A single reason 1 serves every entity; the write-offs below refer to it.
    Execute(tx, "INSERT INTO PT_CADBAI (CODIGO_BAI, DESCRICAO_BAI) VALUES (1, 'BEM INSERVÍVEL')");
    for (int mes = 1; mes <= 12; ++mes) {
        // Purchases are dated the 8th, and each item's movement the 8th plus its item number.
        const QDate compra(2017, mes, 8);
        for (int item = 1; item <= 2; ++item) {
            // Month 3, item 2 gives (30 + 2) * 100 = 3200, so entity 1's asset is 3201 with plate
            // '003201'.
            const int base = (mes * 10 + item) * 100;
            // Each ? binds once, so base and item are passed twice. The commitment number is 1000
            // + mes.
            Execute(tx,
                "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
                "CODIGO_SET_PAT, "
                "EMPENHO_PAT, LICITACAO_PAT) SELECT ? + EMPRESA, '44', LPAD(? + EMPRESA, 6, '0'), "
                "CASE WHEN ? = 1 THEN 'MICROCOMPUTADOR COM MONITOR' ELSE 'MESA DE ESCRITÓRIO EM MDF' END, "
                "CASE WHEN ? = 1 THEN 'C' ELSE 'd' END, EMPRESA * 10 + 1, ?, 'PREGÃO 12/2017' FROM "
                "TABEMPRESA",
                { base, base, item, item, 1000 + mes });
            // Links each asset to the same commitment, 1000 + mes, that it carries in EMPENHO_PAT.
            Execute(tx,
                "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT, NEMPG) SELECT ? + EMPRESA, ? FROM TABEMPRESA",
                { base, 1000 + mes });
            // The movement code equals the asset code. The value is 850 * item + EMPRESA, so item
            // 2 of entity 3 costs 1703.
            Execute(tx,
                "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
                "SELECT ? + EMPRESA, ? + EMPRESA, 'A', ?, 850 * ? + EMPRESA FROM TABEMPRESA",
                { base, base, compra.addDays(item), item });
        }
        // An agreement of the city hall signed in the month and amended at its end.
        const QString numero = QStringLiteral("%1/2017").arg(mes, 3, 10, QLatin1Char('0'));
        // One agreement per month for entity 1 only, with ID 900000 + mes and number e.g.
        // "003/2017". The smallest and largest DESFOR codes supply CODIF and CODIF_CONC. The value
        // is 150000 + 1000 * mes, so March gives 153000.
        Execute(tx,
            "INSERT INTO CADCONV (ID, EMPRESA, NUMCONV, DATA, CODIF, CODIF_CONC, ESPECIF, NOME, VALOR, "
            "TIPOPRES) "
            "SELECT 900000 + ?, 1, ?, ?, MIN(CODIF), MAX(CODIF), 'CONSTRUÇÃO DE QUADRA POLIESPORTIVA', "
            "'ESPORTE E LAZER', 150000 + 1000 * ?, '001-60 DIAS APÓS A VIGÊNCIA' FROM DESFOR",
            { mes, numero, compra, mes });
        // Shares the agreement's ID and refers to it by its number; it is dated the 20th.
        Execute(tx,
            "INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DATA, VALOR, DESCRICAO) "
            "VALUES (900000 + ?, ?, '1', ?, 12500, 'PRORROGAÇÃO DE PRAZO E ACRÉSCIMO DE META')",
            { mes, numero, QDate(2017, mes, 20) });
        // The first asset bought in the month is written off at its end.
        const int primeiro = (mes * 10 + 1) * 100;
        // The write-off code is primeiro + 50 + EMPRESA, which keeps it apart from the purchase
        // movement primeiro + EMPRESA. With entities numbered below 50, it also stays below item
        // 2's codes. The value is 120 + EMPRESA on the 25th, with reason 1.
        Execute(tx,
            "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, "
            "CODIGO_BAI_MOV) "
            "SELECT ? + 50 + EMPRESA, ? + EMPRESA, 'B', ?, 120 + EMPRESA, 1 FROM TABEMPRESA",
            { primeiro, primeiro, QDate(2017, mes, 25) });
    }
    for (int mes = 1; mes <= 12; ++mes) {
        // Two-digit month text, e.g. 3 becomes "03".
        const QString mesTexto = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        const QDate dia(2017, mes, 12);
        // One row per entity and month; the amounts grow with the entity and the month.
        for (const char* tabela : { "TCEMT_ANX_VII", "TCEMT_ANX_VIII" }) {
            // The table name cannot be a parameter, so it is put into the text. The temporary
            // QByteArray lives until Execute returns. The code is mes * 100 + EMPRESA, so March
            // for entity 2 gives 302.
            Execute(tx,
                QStringLiteral(
                    "INSERT INTO %1 (CODIGO, ENTIDADE, MES, ANO, ED_VALOR1, ED_VALOR2, ED_VALOR3, ED_VALOR4, "
                    "ED_VALOR5, ED_VALOR6, ED_VALOR7, ED_VALOR8, SA_VALOR2, SA_VALOR3, SA_VALOR6, SA_VALOR7, "
                    "FU_VALOR2, FU_VALOR3, DE_VALOR6, DE_VALOR7) "
                    "SELECT ? * 100 + EMPRESA, EMPRESA, ?, '2017', 0, 1000 * EMPRESA + ?, 1000 * EMPRESA + "
                    "?, 0, "
                    "0, 110 * EMPRESA, 110 * EMPRESA, 0, 800 + ?, 800 + ?, 88, 88, 2500, 2500, 45.5, 45.5 "
                    "FROM TABEMPRESA")
                    .arg(QLatin1String(tabela))
                    .toUtf8()
                    .constData(),
                { mes, mesTexto, mes, mes, mes, mes });
        }
        // Entity 1 only. The CAST gives the parameter a type inside the sum, so LEI becomes 1200 +
        // mes and the value 1500.75 * mes.
        Execute(tx,
            "INSERT INTO TCEMT_ANX_XXIV (CODIGO, ENTIDADE, DATA, LEI, SEGMENTO, VIGENCIA, VALOR, "
            "TIPOBENEFICIO, "
            "FINALIDADE) SELECT ? * 100 + EMPRESA, EMPRESA, ?, 1200 + CAST(? AS INTEGER), 'COMÉRCIO "
            "VAREJISTA', "
            "CAST('2020-12-31' AS DATE), "
            "1500.75 * ?, 'ISENÇÃO PARCIAL DE ISSQN', 'FOMENTO À INSTALAÇÃO DE NOVAS EMPRESAS NO MUNICÍPIO' "
            "FROM TABEMPRESA WHERE EMPRESA = 1",
            { mes, dia, mes, mes });
        Execute(tx,
            "INSERT INTO TCEMT_ANX_XXV (CODIGO, ENTIDADE, DATA, LEI, EMPRESA, VIGENCIA) SELECT ? * 100 + "
            "EMPRESA, "
            "EMPRESA, ?, 1200 + CAST(? AS INTEGER), 'COMERCIAL CAMPO VERDE LTDA', CAST('2020-12-31' AS DATE) "
            "FROM TABEMPRESA WHERE EMPRESA "
            "= 1",
            { mes, dia, mes });
        // Every entity, with process e.g. "30/2017" in March.
        Execute(tx,
            "INSERT INTO TCEMT_ANX_XXIX (CODIGO, ENTIDADE, DATA, PROCESSO, MOTIVO, RESPONSAVEL) "
            "SELECT ? * 100 + EMPRESA, EMPRESA, ?, ? || '/2017', 'PRESTAÇÃO DE CONTAS DE CONVÊNIO NÃO "
            "APRESENTADA', "
            "'COMISSÃO DE TOMADA DE CONTAS' FROM TABEMPRESA",
            { mes, dia, QString::number(mes * 10) });
        // Entity 1 only, with process e.g. "30/2016".
        Execute(tx,
            "INSERT INTO TCEMT_ANX_XXX (CODIGO, ENTIDADE, MES, ANO, PROCESSO, PERIODO, MOTIVO, RESPONSAVEL, "
            "CPF, "
            "ENDRESP, CONCLUSAO, VALOR, PROCESSO_TCE) SELECT ? * 100 + EMPRESA, EMPRESA, ?, '2017', ? || "
            "'/2016', "
            "'JANEIRO A DEZEMBRO DE 2016', 'DANO AO ERÁRIO', 'JOSÉ DA SILVA', '123.456.789-00', "
            "'RUA DAS FLORES, 100 - CENTRO', 'RESSARCIMENTO DETERMINADO E ATENDIDO', 3200.4, 'TC/MS "
            "1234/2017' "
            "FROM TABEMPRESA WHERE EMPRESA = 1",
            { mes, mesTexto, QString::number(mes * 10) });
        // Constant amounts for every entity and month; only the code and month vary.
        Execute(tx,
            "INSERT INTO TCEMS_ANX_XXXI (CODIGO, ENTIDADE, MES, ANO, VALOR_SERV_PRF, VALOR_SERV_CAM, "
            "VALOR_SERV_ADM, VALOR_PATR_PRF, VALOR_PATR_CAM, VALOR_PATR_ADM, VALOR_INAT_PEN, VALOR_APLC_FIN, "
            "VALOR_COMP_FIN, VALOR_MULT_JUR, VALOR_OUTR_REC, VALOR_TOTAL) SELECT ? * 100 + EMPRESA, EMPRESA, "
            "?, "
            "'2017', 41000, 3200, 5100, 52000, 4100, 6400, 1500, 900.5, 300, 12.3, 50, 114562.8 FROM "
            "TABEMPRESA",
            { mes, mesTexto });
        Execute(tx,
            "INSERT INTO TCEMT_ANX_XXXII (CODIGO, ENTIDADE, MES, ANO, VL_PROV, VL_OUTR, VL_DADM, VL_DAPL) "
            "SELECT ? * 100 + EMPRESA, EMPRESA, ?, '2017', 88000, 4300, 2100.5, 350 FROM TABEMPRESA",
            { mes, mesTexto });
        Execute(tx,
            "INSERT INTO TCEMT_ANX_XXXIII (CODIGO, ENTIDADE, MES, ANO, VL_PREF, VL_CAMA, VL_ADMI, VL_INAT) "
            "SELECT ? * 100 + EMPRESA, EMPRESA, ?, '2017', 410000, 32000, 51000, 6400 FROM TABEMPRESA",
            { mes, mesTexto });
        Execute(tx,
            "INSERT INTO TCEMT_ANX_XXXIV (CODIGO, ENTIDADE, MES, ANO, AL_PATRONAL, FU_PATRONAL, AL_SERVIDOR, "
            "FU_SERVIDOR, AL_INATIVOS, FU_INATIVOS, AL_PENSIONI, FU_PENSIONI) SELECT ? * 100 + EMPRESA, "
            "EMPRESA, "
            "?, '2017', 14, 'LEI MUNICIPAL 1.234/2015', 11, 'LEI MUNICIPAL 1.234/2015', 11, "
            "'LEI MUNICIPAL 1.234/2015', 11, 'LEI MUNICIPAL 1.234/2015' FROM TABEMPRESA",
            { mes, mesTexto });
    }
    // Runs after every row above, in the same transaction.
    FillMovimentosAnexos(tx);
}

void FillExtratosBancarios(fb::Transaction& tx)
{
    // A statement at each month's end: the cash book's balance, except for a cheque of the city
    // hall's main account not yet cashed.
    for (int mes = 1; mes <= 12; ++mes) {
        // The month's last day, e.g. 28 February.
        const QDate fim(2017, mes, QDate(2017, mes, 1).daysInMonth());
        // The balance is the running CREDI minus DEBIT of the account's ORDCAI lines up to fim, or
        // 0 when there are none. Account '102340' adds 350. Accounts of class '3' get no
        // statement.
        Execute(tx,
            "INSERT INTO EXTRATO_BANCARIO (CONTA, DATA, SALDO) SELECT C.CONTA, ?, "
            "(SELECT COALESCE(SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)), 0) FROM ORDCAI O "
            "WHERE O.CONTA = C.CONTA AND O.DTLAN <= ?) + CASE WHEN C.CONTA = '102340' THEN 350 ELSE 0 END "
            "FROM DESCON C WHERE C.CLASSPI <> '3'",
            { fim, fim });
    }
}

} // namespace sicom
