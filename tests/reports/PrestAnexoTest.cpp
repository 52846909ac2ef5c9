// The monthly-account annexes on a small municipality: the rows each annex selects, its totals
// against sums taken straight from the database, the scope and month rules, the messages that
// stop a print and one page of each family as text.

#include "reports/AnexosFixture.h"

#include "core/base/Relogio.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/ContagemConsultas.h"
#include "core/data/FbError.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "reports/Prest_Anexo.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportTestSupport.h"
#include "reports/UAnexos.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosFixture;
using sicom::testing::AllTexts;
using sicom::testing::Texts;

namespace {

// Fixed print moment passed to ReportEngine::Layout by most tests, so footer text such as
// "Impresso em: 03/04/2017 09:30:00" is the same on every run. The one test that leaves it out
// reads the program clock instead.
const QDateTime kImpressao(QDate(2017, 4, 3), QTime(9, 30, 0));

// Fixture shared by every test below. SetUp wipes the annex tables and loads one March 2017 data
// set. The static helpers build parameters and an annex by class name. The column helpers read a
// built report so it can be compared with sums the database computes itself.
class PrestAnexo : public AnexosFixture
{
protected:
    // Runs before each test in a fixed order: the base fixture, then the wipe, then the inserts.
    // This keeps rows written by a previous test out of the next one.
    void SetUp() override
    {
        AnexosFixture::SetUp();
        // If the base fixture already failed fatally, the wipe and the inserts are skipped rather
        // than run against a connection that was not set up.
        if (HasFatalFailure())
            return;
        // The suite shares one database: each test starts from the same rows.
        Esvaziar({ "RESPONSAVEIS", "DESFOR", "CONPLA", "DESDIS", "DESPES", "DESSUB", "DESPESAD",
            "TCMCE_DIARIA", "CONTRATOS", "CONTRATOSADITAMENTO", "TRANSFENTIDADE", "RECDIS", "RECEIT",
            "TCEMT_ANX_VII", "TCEMT_ANX_XXIV", "TCEMT_ANX_XXXII", "PT_CADPATD", "PT_CADPATS", "PT_CADPAT",
            "PT_CADBAI", "PT_MOVBEM", "PT_CADPAT_EMPEN", "CADCONV", "CADCONVADITAMENTO", "EXTRA",
            "RATEIO_PAGAMENTO", "DESCON", "ORDCAI", "EXTRATO_BANCARIO" });
        const char* comandos[] = {
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'ASSOCIACAO BENEFICENTE')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (11, 'JOAO VIAJANTE')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('323710', 'TRANSFERENCIAS CONCEDIDAS')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('323720', 'TRANSFERENCIAS RECEBIDAS')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, CATEC) VALUES (100, 1, '323710', 'S', "
            "'3.3.50.43')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, CATEC) VALUES (101, 3, '323710', 'S', "
            "'3.3.50.43')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, CATEC) VALUES (102, 1, '333901', 'N', "
            "'3.3.90.14')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, CATEC) VALUES (103, 5, '333901', 'N', "
            "'3.3.90.14')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, CATEC) VALUES (104, 1, '323710', 'N', "
            "'3.3.50.43')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, CATEC, PRODU) VALUES "
            "(1, 1, 'OR', 100, '2017-03-01', 10, '3.3.50.43', 'LEI 123/2017 - SUBVENCAO')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, CATEC) VALUES "
            "(2, 2, 'OR', 101, '2017-03-02', 10, '3.3.50.43')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF) VALUES (3, 30, 'OR', 104, "
            "'2017-03-02', 10)",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, CATEC) VALUES "
            "(4, 4, 'AD', 102, '2017-03-10', 11, '3.3.90.14')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, CATEC) VALUES "
            "(5, 5, 'AD', 103, '2017-03-12', 11, '3.3.90.14')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, CONTRATO) VALUES "
            "(6, 9, 'GL', 102, '2017-01-05', 10, 'C1')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, CONTRATO) VALUES "
            "(7, 3, 'GL', 102, '2017-01-06', 10, 'C1')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (1, 1, 1000, '2017-03-05')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (1, 2, 250.5, '2017-03-20')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (2, 1, 300, '2017-03-15')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (2, 2, 77, '2017-04-01')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (3, 1, 500, '2017-03-05')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (4, 1, 800, '2017-03-11')",
            // The same month of the year before: not a payment of March 2017.
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (4, 2, 45, '2016-03-11')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (5, 1, 600, '2017-03-13')",
            "INSERT INTO DESPESAD (PKEMP, TIPO) VALUES (4, 'M')",
            "INSERT INTO DESPESAD (PKEMP, TIPO) VALUES (5, 'M')",
            "INSERT INTO TCMCE_DIARIA (PKEMP, NOME, VLR_TOTAL, CIDADE, ESTADO, MOTIVO, QTD, DT_SAIDA, "
            "DT_CHEGADA) "
            "VALUES (4, 'JOAO VIAJANTE', 800, 'CAMPO GRANDE', 'MS', 'CURSO', 2, '2017-03-14', '2017-03-16')",
            "INSERT INTO TCMCE_DIARIA (PKEMP, NOME, VLR_TOTAL, CIDADE, ESTADO, MOTIVO, QTD, DT_SAIDA, "
            "DT_CHEGADA) "
            "VALUES (5, 'ANA SAUDE', 600, 'DOURADOS', 'MS', 'REUNIAO', 1.5, '2017-03-20', '2017-03-21')",
            "INSERT INTO CONTRATOS (CODIGO, EMPRESA, VIGENI, VIGENF) VALUES ('C1', 1, '2017-01-01', "
            "'2017-12-31')",
            "INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, DTLAN, VALOR, DESCRICAO) VALUES "
            "(1, 'C1', '1', '2017-03-10', 5000, 'PRORROGACAO DE PRAZO')",
            "INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, DTLAN, VALOR, DESCRICAO) VALUES "
            "(2, 'C1', '2', '2017-05-10', 900, 'ACRESCIMO')",
            "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO) VALUES (1, 1, 3)",
            "INSERT INTO RECDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (200, 3, '323720', 'S')",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, TRANSFENTIDADE) VALUES "
            "(1, 200, '2017-03-05', 300, 'REPASSE DUODECIMO', 1)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, TRANSFENTIDADE) VALUES "
            "(2, 200, '2017-03-05', 200, 'REPASSE DUODECIMO', 1)",
            "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, RG, ORGAO_EXP, CPF, ENDERECO, NUMERO, "
            "BAIRRO, "
            "MUNICIPIO, ESTADO, FONE, DATA_INICIO, DATA_FIM) VALUES (1, 1, 'MARIA PREFEITA', 'PREFEITA', "
            "'123', "
            "'SSP', '111.111.111-11', 'RUA A', '10', 'CENTRO', 'CAMPO VERDE', 'MS', '33334444', "
            "'2017-01-01', "
            "'2020-12-31')",
            "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO) VALUES (3, 1, 'ANTONIO GESTOR', "
            "'SECRETARIO')",
            "INSERT INTO TCEMT_ANX_VII (CODIGO, ENTIDADE, MES, ANO, ED_VALOR1, SA_VALOR2) "
            "VALUES (1, 3, '03', '2017', 100, 50)",
            "INSERT INTO TCEMT_ANX_VII (CODIGO, ENTIDADE, MES, ANO, ED_VALOR1) VALUES (2, 5, '03', '2017', "
            "20)",
            "INSERT INTO TCEMT_ANX_VII (CODIGO, ENTIDADE, MES, ANO) VALUES (3, 1, '03', '2017')",
            "INSERT INTO TCEMT_ANX_VII (CODIGO, ENTIDADE, MES, ANO, ED_VALOR1) VALUES (4, 1, '04', '2017', "
            "7)",
            "INSERT INTO TCEMT_ANX_XXIV (CODIGO, ENTIDADE, DATA, LEI, SEGMENTO, VIGENCIA, VALOR, "
            "TIPOBENEFICIO, "
            "FINALIDADE) VALUES (1, 1, '2017-03-10', 123, 'COMERCIO', '2018-12-31', 1500.25, 'ISENCAO', "
            "'FOMENTO')",
            "INSERT INTO TCEMT_ANX_XXIV (CODIGO, ENTIDADE, DATA, LEI, VALOR) VALUES (2, 3, '2017-03-11', 7, "
            "300)",
            "INSERT INTO TCEMT_ANX_XXIV (CODIGO, ENTIDADE, DATA, LEI, VALOR) VALUES (3, 1, '2017-04-01', 8, "
            "999)",
            "INSERT INTO TCEMT_ANX_XXXII (CODIGO, ENTIDADE, MES, ANO, VL_PROV, VL_OUTR, VL_DADM, VL_DAPL) "
            "VALUES (1, 1, '03', '2017', 10, 20, 30, 40.5)",
            "INSERT INTO TCEMT_ANX_XXXII (CODIGO, ENTIDADE, MES, ANO, VL_PROV, VL_OUTR, VL_DADM, VL_DAPL) "
            "VALUES (2, 5, '03', '2017', 1, 2, 3, 4)",
            "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES) VALUES (1, 1)",
            "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES) VALUES (3, 3)",
            "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (11, 1)",
            "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (31, 3)",
            "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
            "CODIGO_SET_PAT, "
            "LICITACAO_PAT) VALUES (1, '12', '0001', 'MESA DE ESCRITORIO', 'o', 11, 'PP 3/2017')",
            "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
            "CODIGO_SET_PAT) "
            "VALUES (2, '12', '0002', 'CADEIRA', 'C', 31)",
            "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
            "CODIGO_SET_PAT) "
            "VALUES (3, '12', '0003', 'SEM EMPENHO', 'D', 11)",
            "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT, NEMPG) VALUES (1, 41)",
            "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT, NEMPG) VALUES (1, 42)",
            "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT, NEMPG) VALUES (2, 43)",
            "INSERT INTO PT_CADBAI (CODIGO_BAI, DESCRICAO_BAI) VALUES (1, 'INSERVIVEL')",
            "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
            "VALUES (1, 1, 'A', '2017-03-02', 450)",
            "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
            "VALUES (2, 2, 'A', '2017-03-03', 120)",
            "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
            "VALUES (3, 3, 'A', '2017-03-04', 999)",
            "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, "
            "CODIGO_BAI_MOV) "
            "VALUES (4, 1, 'B', '2017-03-20', 300, 1)",
            "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
            "VALUES (5, 2, 'B', '2017-03-21', 80)",
            "INSERT INTO CADCONV (ID, EMPRESA, NUMCONV, DATA, CODIF, CODIF_CONC, ESPECIF, NOME, VALOR, "
            "TIPOPRES) "
            "VALUES (1, 1, '12/2017', '2017-03-08', 10, 11, 'REFORMA DA UBS', 'SAUDE', 10000, '001-90 DIAS')",
            // A grantor that is not a registered creditor.
            "INSERT INTO CADCONV (ID, EMPRESA, NUMCONV, DATA, CODIF, CODIF_CONC, NOME, VALOR) "
            "VALUES (2, 3, '13/2017', '2017-03-09', 10, 99, 'TRANSPORTE ESCOLAR', 5000)",
            "INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DATA, VALOR, DESCRICAO) "
            "VALUES (1, '12/2017', '1', '2017-03-15', 2000, 'ACRESCIMO DE META')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, CONVENIO) VALUES "
            "(8, 8, 'OR', 102, '2017-03-15', 700, 10, '12/2017')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, CONVENIO) VALUES "
            "(9, 6, 'OR', 102, '2017-02-01', 50, 10, '12/2017')",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CONVENIO) VALUES "
            "(3, 200, '2017-03-18', 1000, 'REPASSE DO ESTADO', '13/2017')",
            // Extra-budget accounts: two transfer accounts with a chart title, one without (its own
            // description names it), a withholding account of the court's chart and a transfer
            // received on the court's chart (a revenue, not an extra-budget deposit).
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (50, 1, '323710', 'REPASSE "
            "CONSORCIO')",
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (51, 3, '323720', 'DUODECIMO')",
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (52, 1, '218810', 'INSS RETIDO')",
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (53, 5, '3237999', 'SEM TITULO')",
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (54, 1, '451120', 'DUODECIMO "
            "RECEBIDO')",
            "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (304, 1, 'S', 54)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (17, 304, '2017-03-07', "
            "'2017-03-07', 77)",
            "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (300, 1, 'S', 50)",
            "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (301, 3, 'S', 51)",
            "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (302, 1, 'S', 52)",
            "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (303, 5, 'S', 53)",
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (310, 1, 'S', 50)",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF) VALUES (20, 20, 'EX', 310, "
            "'2017-01-02', 10)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (10, 300, '2017-02-10', "
            "'2017-02-10', 400)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (11, 300, '2017-03-10', "
            "'2017-03-10', 250)",
            // A reversal in the month, and a receipt after it.
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (12, 300, '2017-03-12', "
            "'2017-03-12', -50)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (13, 300, '2017-04-02', "
            "'2017-04-02', 99)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (14, 301, '2017-03-05', "
            "'2017-03-05', 120)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (15, 302, '2017-03-05', "
            "'2017-03-05', 999)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (16, 303, '2017-03-07', "
            "'2017-03-07', 30)",
            // Paid net of a discount of 10,00 (the payments view's amount); a payment of April is not
            // March's.
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, VAPAG, DESCO, DTPAG) VALUES (20, 1, 110, 100, 10, "
            "'2017-03-15')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, VAPAG, DTPAG) VALUES (20, 2, 70, 70, '2017-01-20')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, VAPAG, DTPAG) VALUES (20, 3, 33, 33, '2017-04-03')",
            // Bank accounts: old-chart cash (3111), bank (3112) and investment (3114), court-chart
            // bank and investment (1141), and a bank account never reconciled.
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, RECUR) VALUES "
            "('A1', 1, '311110', '001', '0789', NULL, 'CAIXA')",
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, RECUR) VALUES "
            "('B1', 1, '311210', '1', '0789', '12345-6', 'MOVIMENTO LIVRE')",
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, RECUR) VALUES "
            "('B2', 1, '311410', '104', NULL, NULL, 'APLICACAO CDB')",
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, RECUR) VALUES "
            "('B3', 3, '111111900', '001', '0789', '999-1', 'FUNDO SAUDE')",
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, RECUR) VALUES "
            "('B4', 1, '311210', '001', '0789', '777-7', 'SEM CONCILIACAO')",
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA, CONTAC, RECUR) VALUES "
            "('B5', 5, '114110100', '237', '0001', '55-5', 'FUNDO DE INVESTIMENTO')",
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 'A1', '2017-03-01', 10, 0)",
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, 'B1', '2017-03-01', 1000, 0)",
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (3, 'B1', '2017-03-10', 0, 200)",
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (4, 'B1', '2017-04-02', 500, 0)",
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (5, 'B2', '2017-01-05', 5000, "
            "NULL)",
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (6, 'B3', '2017-02-01', 300, 0)",
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (7, 'B3', '2017-03-31', 0, 50)",
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (8, 'B4', '2017-03-02', 40, 0)",
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (9, 'B5', '2017-03-02', 700, 0)",
            "INSERT INTO EXTRATO_BANCARIO (CONTA, DATA, SALDO) VALUES ('A1', '2017-03-31', 10)",
            // The statement of the reconciliation date is the latest on or before it.
            "INSERT INTO EXTRATO_BANCARIO (CONTA, DATA, SALDO) VALUES ('B1', '2017-02-28', 111)",
            "INSERT INTO EXTRATO_BANCARIO (CONTA, DATA, SALDO) VALUES ('B1', '2017-03-31', 750)",
            "INSERT INTO EXTRATO_BANCARIO (CONTA, DATA, SALDO) VALUES ('B1', '2017-04-30', 999)",
            "INSERT INTO EXTRATO_BANCARIO (CONTA, DATA, SALDO) VALUES ('B2', '2017-03-31', 5000)",
            "INSERT INTO EXTRATO_BANCARIO (CONTA, DATA, SALDO) VALUES ('B3', '2017-03-15', 250)",
            "INSERT INTO EXTRATO_BANCARIO (CONTA, DATA, SALDO) VALUES ('B5', '2017-03-31', 700)",
        };
        // Runs the statements in listed order, so each test starts from exactly these rows plus
        // whatever it inserts itself.
        for (const char* comando : comandos)
            banco->Execute(QString::fromUtf8(comando));
    }

    // Builds annex parameters for March 2017. The code is read only by the scope that needs it: an
    // entity code for Entidade, where both "1" and "0001" select entity 1 in the tests, or a group
    // code for Grupo. Consolidado ignores it.
    static ParametrosAnexo Parametros(int escopo = TFrmAnexos::Consolidado, const QString& codigo = QString())
    {
        ParametrosAnexo parametros;
        parametros.escopo = escopo;
        if (escopo == TFrmAnexos::Entidade)
            parametros.empresa = codigo;
        if (escopo == TFrmAnexos::Grupo) {
            parametros.grupo = codigo;
            // The group scope also carries a display name; the typed-annex page test expects
            // "FUNDOS" in its header.
            parametros.nomeGrupo = QStringLiteral("FUNDOS");
        }
        parametros.mes = 3;
        parametros.ano = 2017;
        // Printed as the last text of each page, after the total, as the full-page tests show.
        parametros.dataAssinatura = QStringLiteral("31 de Março de 2017");
        return parametros;
    }

    // Looks up the annex definition by its form class name and builds it. An unknown class records
    // a non-fatal failure naming the class and returns an empty result, so the caller's
    // ASSERT_TRUE on relatorio then stops that test.
    static ResultadoAnexo Montar(const QString& classe, const ParametrosAnexo& parametros)
    {
        const DefinicaoAnexo* definicao = DefinicaoPrestAnexo(classe);
        if (!definicao) {
            ADD_FAILURE() << classe.toStdString();
            return {};
        }
        return MontarAnexo(*definicao, parametros);
    }

    // Runs a query that returns one number, a SUM or a COUNT, and gives the first column of its
    // row. CdsAux7 belongs to DM and is shared, so it is closed before opening and again after
    // reading; no test leaves it open. The reference queries wrap their sums in COALESCE wherever
    // an empty match must read as 0.
    double SomaBanco(const QString& sql, const QVariantList& valores = {})
    {
        SqlDataSet& aux = DM->CdsAux7;
        aux.Close();
        aux.Open(sql, valores);
        const double soma = aux.Fields(0).AsFloat();
        aux.Close();
        return soma;
    }

    static double SomaColuna(const Report& report, const QString& campo)
    {
        double soma = 0;
        const int coluna = report.rows->ColumnIndex(campo);
        for (int linha = 0; linha < report.rows->RowCount(); ++linha)
            soma += report.rows->Value(linha, coluna).toDouble();
        return soma;
    }

    // Returns one column as the report formats it through FormatarValor: amounts as "1.000,00",
    // dates as "05/03/2017". The expected lists in the tests are therefore written the way a user
    // reads the page.
    static QStringList Coluna(const Report& report, const QString& campo)
    {
        QStringList valores;
        const int coluna = report.rows->ColumnIndex(campo);
        for (int linha = 0; linha < report.rows->RowCount(); ++linha)
            valores << FormatarValor(report.rows->Value(linha, coluna));
        return valores;
    }
};

// Prepares, without executing, every registered SQL of the annex module against the live schema,
// all inside one transaction. A missing table or column surfaces as fb::FbError at prepare time
// and is reported together with the statement text. Each statement must also return at least one
// column.
TEST_F(PrestAnexo, TodasAsConsultasPreparamContraOEsquema)
{
    int preparadas = 0;
    fb::Transaction transacao(DM->Conexao.Handle());
    for (const SqlRegistrado* consulta : SqlsRegistrados()) {
        // SqlsRegistrados lists the statements of every module; this filter keeps the test to
        // those whose origin names Prest_Anexo.
        if (!consulta->Origem().contains(QStringLiteral("Prest_Anexo")))
            continue;
        SCOPED_TRACE(consulta->Origem().toStdString());
        try {
            // Preparing alone checks table and column names against the schema; no rows are read.
            fb::Statement comando(transacao, consulta->Texto());
            EXPECT_GT(comando.OutputFields().size(), 0);
            ++preparadas;
        } catch (const fb::FbError& erro) {
            ADD_FAILURE() << erro.what() << "\n" << consulta->Texto().toStdString();
        }
    }
    // Both counts pin the set. The prepared statements may exceed 23 when an annex registers more
    // than one, but the class list must be exactly 23.
    EXPECT_GE(preparadas, 23);
    EXPECT_EQ(ClassesPrestAnexos().size(), 23);
}

// Each annex's total against the database's own sum, for every scope.
TEST_F(PrestAnexo, TotaisConferemComOBanco)
{
    // Each reference query ends in "IN " so that the scope's member list, such as "(3, 5)",
    // completes it below. It is written apart from the annex's own SQL: payments are joined to
    // their line, kept on extra accounts starting 3237, and limited to March.
    const QString pagamentos
        = QStringLiteral("SELECT COALESCE(SUM(S.VAPAG), 0) FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP "
                         "JOIN DESDIS B ON B.FICHA = E.FICHA WHERE B.BALCO LIKE '3237%' AND B.EXTRA = 'S' "
                         "AND S.DTPAG >= '2017-03-01' AND S.DTPAG <= '2017-03-31' AND B.EMPRESA IN ");
    // Advances are commitments of type AD whose DESPESAD row has TIPO 'M', paid in March. The
    // 45,00 paid on 11/03/2016 falls outside the date range.
    const QString adiantamentos = QStringLiteral(
        "SELECT COALESCE(SUM(S.VAPAG), 0) FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP "
        "JOIN DESDIS B ON B.FICHA = E.FICHA JOIN DESPESAD D ON D.PKEMP = E.PKEMP WHERE E.TPEM = 'AD' "
        "AND D.TIPO = 'M' AND S.DTPAG >= '2017-03-01' AND S.DTPAG <= '2017-03-31' AND B.EMPRESA IN ");
    // Benefits are typed in by date: March gives 1.500,25 for entity 1 and 300,00 for entity 3.
    // The 999,00 of April is left out.
    const QString beneficios = QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM TCEMT_ANX_XXIV WHERE DATA "
                                              ">= '2017-03-01' AND DATA <= '2017-03-31' "
                                              "AND ENTIDADE IN ");
    // Contract amendments launched in March, scoped by the contract's entity. Only the 5.000,00 of
    // C1 (entity 1) qualifies; the 900,00 of May does not.
    const QString aditamentos
        = QStringLiteral("SELECT COALESCE(SUM(A.VALOR), 0) FROM CONTRATOSADITAMENTO A JOIN CONTRATOS C ON "
                         "C.CODIGO = A.CONTRATO "
                         "WHERE A.DTLAN >= '2017-03-01' AND A.DTLAN <= '2017-03-31' AND C.EMPRESA IN ");
    // Transfers received between entities are the receipts linked to a TRANSFENTIDADE on a 3237
    // extra line: 300 + 200 = 500,00 for entity 3. The agreement receipt on the same line has no
    // TRANSFENTIDADE and stays out.
    const QString recebidos
        = QStringLiteral("SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R JOIN RECDIS B ON B.FICHA = R.FICHA "
                         "WHERE R.TRANSFENTIDADE IS NOT NULL AND B.BALCO LIKE '3237%' AND B.EXTRA = 'S' "
                         "AND R.DTLAN >= '2017-03-01' AND R.DTLAN <= '2017-03-31' AND B.EMPRESA IN ");
    // Pairs each annex class with the report column holding its amount and with its reference
    // query.
    const struct
    {
        const char* classe;
        const char* campo;
        const QString* sql;
    } anexos[] = { { "TFrmPrest_Anexo_IV", "VAPAG", &pagamentos },
        { "TFrmPrest_Anexo_IX", "VAPAG", &adiantamentos }, { "TFrmPrest_Anexo_XXIV", "VALOR", &beneficios },
        { "TFrmPrest_Anexo_XIX", "VALOR", &aditamentos }, { "TFrmPrest_Anexo_V", "VALOR", &recebidos } };
    // Each scope is listed with the entities it covers, as they go into the IN list. For Anexo IV
    // the expected totals are 1.550,50 consolidated, 1.250,50 for entity 1, 300,00 for entity 3
    // and 300,00 for group 3, since entity 5 has no transfer line.
    const struct
    {
        int escopo;
        const char* codigo;
        const char* membros;
    } escopos[] = { { TFrmAnexos::Consolidado, "", "(1, 2, 3, 5)" }, { TFrmAnexos::Entidade, "0001", "(1)" },
        { TFrmAnexos::Entidade, "3", "(3)" }, { TFrmAnexos::Grupo, "3", "(3, 5)" } };
    for (const auto& anexo : anexos) {
        for (const auto& escopo : escopos) {
            // The trace names the annex and its member list, so a failure among the twenty
            // combinations shows which one broke.
            SCOPED_TRACE(std::string(anexo.classe) + " " + escopo.membros);
            const ResultadoAnexo resultado = Montar(QString::fromLatin1(anexo.classe),
                Parametros(escopo.escopo, QString::fromLatin1(escopo.codigo)));
            // relatorio is empty when the build stops with a message, and that message is streamed
            // to show why. A scope with no rows, such as entity 1 on Anexo V, still builds and
            // sums to 0.
            ASSERT_TRUE(resultado.relatorio) << resultado.aviso.toStdString();
            const double esperado = SomaBanco(*anexo.sql + QString::fromLatin1(escopo.membros));
            EXPECT_NEAR(SomaColuna(*resultado.relatorio, QString::fromLatin1(anexo.campo)), esperado, 0.001);
            // The printed total is the same sum.
            const QStringList textos = AllTexts(ReportEngine::Layout(*resultado.relatorio, kImpressao));
            // lastIndexOf picks the report's final "Total:" label, and the text right after it is
            // the printed amount. It is formatted with the same pattern, so 1550.5 reads
            // "1.550,50".
            const int rotulo = textos.lastIndexOf(QStringLiteral("Total:"));
            ASSERT_GE(rotulo, 0);
            EXPECT_EQ(textos.at(rotulo + 1), FormatarNumero(esperado, QStringLiteral("#,0.00;-#,0.00")));
        }
    }
}

// Transfers paid straight from the commitment (no liquidation) are payments of the month too,
// in date order among the liquidations paid; another month's, an unpaid one and one of a line
// that is not extra are not.
TEST_F(PrestAnexo, RepassesPagosSemLiquidacaoEntramNoMes)
{
    for (const char* comando :
        { "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, SUBEM, VADEM, VAPAG, DTPAG, PRODU) "
          "VALUES (40, 40, 'OR', 100, '2017-03-03', 10, '0', 400, 400, '2017-03-07', 'LEI 9/2017')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, SUBEM, VADEM, VAPAG, DTPAG) "
            "VALUES (41, 41, 'OR', 100, '2017-03-03', 10, '0', 90, 90, '2017-04-02')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, SUBEM, VADEM, VAPAG, DTPAG) "
            "VALUES (42, 42, 'OR', 100, '2017-03-03', 10, '0', 80, 0, '2017-03-08')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, SUBEM, VADEM, VAPAG, DTPAG) "
            "VALUES (43, 43, 'OR', 104, '2017-03-03', 10, '0', 70, 70, '2017-03-09')" })
        banco->Execute(QString::fromLatin1(comando));
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_IV"), Parametros());
    ASSERT_TRUE(resultado.relatorio);
    // Rows come in payment-date order. The direct payment of the 7th falls between the liquidation
    // paid on the 5th and the one paid on the 15th.
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("DTPAG")),
        (QStringList { "05/03/2017", "07/03/2017", "15/03/2017", "20/03/2017" }));
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("VAPAG")),
        (QStringList { "1.000,00", "400,00", "300,00", "250,50" }));
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("PRODU")).at(1), QStringLiteral("LEI 9/2017"));
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("CREDOR")).at(1),
        QStringLiteral("ASSOCIACAO BENEFICENTE"));
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("TITCO")).at(1),
        QStringLiteral("TRANSFERENCIAS CONCEDIDAS"));
}

// An advance paid straight from its commitment is an advance of the month as well.
TEST_F(PrestAnexo, AdiantamentoPagoSemLiquidacaoEntraNoMes)
{
    // Commitment 24 is paid on 21 March and 25 in February. Both have DESPESAD TIPO 'M', so only
    // the payment month decides which one is listed.
    for (const char* comando :
        { "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, SUBEM, VADEM, VAPAG, DTPAG) "
          "VALUES (24, 24, 'AD', 102, '2017-03-20', 11, '0', 120, 120, '2017-03-21')",
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, CODIF, SUBEM, VADEM, VAPAG, DTPAG) "
            "VALUES (25, 25, 'AD', 102, '2017-02-20', 11, '0', 130, 130, '2017-02-21')",
            "INSERT INTO DESPESAD (PKEMP, TIPO) VALUES (24, 'M')",
            "INSERT INTO DESPESAD (PKEMP, TIPO) VALUES (25, 'M')" })
        banco->Execute(QString::fromLatin1(comando));
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_IX"), Parametros());
    ASSERT_TRUE(resultado.relatorio);
    // Ordered by payment date: 800,00 on 11/03, 600,00 on 13/03, then the direct payment of 120,00
    // on 21/03.
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("VAPAG")),
        (QStringList { "800,00", "600,00", "120,00" }));
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("DTPAG")).at(2), QStringLiteral("21/03/2017"));
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("CREDOR")).at(2), QStringLiteral("JOAO VIAJANTE"));
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("CATEC")).at(2), QStringLiteral("3.3.90.14"));
}

// Checks that the month filter also matches the year. Commitment 4 has a 45,00 payment on
// 11/03/2016 that must not appear next to its 800,00 of 11/03/2017.
TEST_F(PrestAnexo, PagamentosSaoDoMesEDoAno)
{
    // The advance paid in March 2016 is not a payment of March 2017.
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_IX"), Parametros());
    ASSERT_TRUE(resultado.relatorio);
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("VAPAG")), (QStringList { "800,00", "600,00" }));
    EXPECT_EQ(
        Coluna(*resultado.relatorio, QStringLiteral("DTPAG")), (QStringList { "11/03/2017", "13/03/2017" }));
    // The deadline is the month's last day, on every row.
    EXPECT_EQ(
        Coluna(*resultado.relatorio, QStringLiteral("PRAZO")), (QStringList { "31.03.2017", "31.03.2017" }));
}

// Contract C1 has commitments 9 and 3, and the amendment row names NEMPG 3, the smaller of the
// two. The May amendment is left out, so there is exactly one row.
TEST_F(PrestAnexo, AditamentoNomeiaOMenorEmpenhoDoContrato)
{
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_XIX"), Parametros());
    ASSERT_TRUE(resultado.relatorio);
    ASSERT_EQ(resultado.relatorio->rows->RowCount(), 1);
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("NEMPG")), QStringList { "3" });
    // TERMO '1' reads "Aditamento n.º 1". The term printed next to it comes from the contract's
    // VIGENI and VIGENF.
    EXPECT_EQ(Coluna(*resultado.relatorio, QStringLiteral("TIPO")), QStringList { "Aditamento n.º 1" });
    EXPECT_EQ(
        Coluna(*resultado.relatorio, QStringLiteral("VIGENCIA")), QStringList { "01/01/2017 a 31/12/2017" });
    const QStringList textos = AllTexts(ReportEngine::Layout(*resultado.relatorio, kImpressao));
    // On the laid-out page the commitment number is padded to six digits.
    EXPECT_TRUE(textos.contains(QStringLiteral("000003")));
}

// The extra-budget ledger of the deposit accounts of both charts: the balance before the month,
// what entered and what left in it, for every scope.
TEST_F(PrestAnexo, RazaoExtraorcamentarioDasTransferencias)
{
    // A receipt counts on the day it was booked, as the financial statement counts it, whatever day
    // the money was received: one booked in March and received in February stays in March.
    banco->Execute(QStringLiteral("UPDATE RECEIT SET DTREC = DTLAN - 30 WHERE DTLAN BETWEEN '2017-03-01' AND "
                                  "'2017-03-31' AND FICHA IN (SELECT FICHA FROM RECDIS WHERE EXTRA = 'S')"));
    ASSERT_GT(SomaBanco(QStringLiteral("SELECT COUNT(*) FROM RECEIT WHERE DTREC < '2017-03-01' AND DTLAN >= "
                                       "'2017-03-01'")),
        0);
    const struct
    {
        int escopo;
        const char* codigo;
        QStringList identificacao;
        QStringList saldoInicial, retencoes, recolhimentos, saldoFinal;
    } casos[] = {
        { TFrmAnexos::Consolidado, "",
            { "50 - TRANSFERENCIAS CONCEDIDAS", "51 - TRANSFERENCIAS RECEBIDAS", "52 - INSS RETIDO",
                "53 - SEM TITULO" },
            { "330,00", "0,00", "0,00", "0,00" }, { "200,00", "120,00", "999,00", "30,00" },
            { "100,00", "0,00", "0,00", "0,00" }, { "430,00", "120,00", "999,00", "30,00" } },
        { TFrmAnexos::Entidade, "0001", { "50 - TRANSFERENCIAS CONCEDIDAS", "52 - INSS RETIDO" },
            { "330,00", "0,00" }, { "200,00", "999,00" }, { "100,00", "0,00" }, { "430,00", "999,00" } },
        { TFrmAnexos::Grupo, "3", { "51 - TRANSFERENCIAS RECEBIDAS", "53 - SEM TITULO" }, { "0,00", "0,00" },
            { "120,00", "30,00" }, { "0,00", "0,00" }, { "120,00", "30,00" } },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.identificacao.join(u',').toStdString());
        const ResultadoAnexo resultado = Montar(
            QStringLiteral("TFrmPrest_Anexo_VI"), Parametros(caso.escopo, QString::fromLatin1(caso.codigo)));
        ASSERT_TRUE(resultado.relatorio) << resultado.aviso.toStdString();
        const Report& relatorio = *resultado.relatorio;
        // Accounts 50 and 51 take their label from the CONPLA title of 323710 and 323720. Accounts
        // 52 and 53 have no CONPLA row for their chart code, so their labels show the EXTRA
        // description.
        EXPECT_EQ(Coluna(relatorio, QStringLiteral("IDENTIFICACAO")), caso.identificacao);
        EXPECT_EQ(Coluna(relatorio, QStringLiteral("SALDO_INICIAL")), caso.saldoInicial);
        EXPECT_EQ(Coluna(relatorio, QStringLiteral("CREDI")), caso.retencoes);
        EXPECT_EQ(Coluna(relatorio, QStringLiteral("DEBIT")), caso.recolhimentos);
        EXPECT_EQ(Coluna(relatorio, QStringLiteral("SALDO_FINAL")), caso.saldoFinal);
    }
    // The month's receipts on the deposit accounts, straight from the tables, are the column's total.
    const double retencoes = SomaBanco(QStringLiteral(
        "SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA JOIN EXTRA X ON X.EXTRA = "
        "D.FICHA_EXTRA WHERE D.EXTRA = 'S' AND (X.BALCO LIKE '323%' OR X.BALCO LIKE '2188%') AND R.DTLAN "
        "BETWEEN '2017-03-01' AND "
        "'2017-03-31'"));
    // Builds the consolidated ledger again, to compare its totals with the independent sums.
    // Receipts come to 200 + 120 + 999 + 30 = 1.349,00.
    const ResultadoAnexo todos = Montar(QStringLiteral("TFrmPrest_Anexo_VI"), Parametros());
    ASSERT_TRUE(todos.relatorio);
    EXPECT_NEAR(SomaColuna(*todos.relatorio, QStringLiteral("CREDI")), retencoes, 0.001);
    const QStringList textos = AllTexts(ReportEngine::Layout(*todos.relatorio, kImpressao));
    const int rotulo = textos.lastIndexOf(QStringLiteral("Total:"));
    ASSERT_GE(rotulo, 0);
    // The four totals follow the last "Total:" in column order: opening 330,00, in 1.349,00, out
    // 100,00 and closing 1.579,00, where 330 + 1349 − 100 = 1579.
    EXPECT_EQ(textos.mid(rotulo + 1, 4), (QStringList { "330,00", "1.349,00", "100,00", "1.579,00" }));
    // What left, straight from the payments view, is the column's total.
    EXPECT_NEAR(SomaColuna(*todos.relatorio, QStringLiteral("DEBIT")),
        SomaBanco(QStringLiteral("SELECT SUM(V.VAPAG) FROM VIEWVAPAG V JOIN DESDIS D ON D.FICHA = V.FICHA "
                                 "JOIN EXTRA X ON X.EXTRA = D.FICHA_EXTRA WHERE D.EXTRA = 'S' AND (X.BALCO "
                                 "LIKE '323%' OR X.BALCO LIKE '2188%') AND V.DTPAG BETWEEN '2017-03-01' AND "
                                 "'2017-03-31'")),
        0.001);
}

// A month past the journal's lock says so above the signatures, for the entity that has the lock and
// for the scopes that hold it; a month within the lock, or a scope whose entities have none, does not.
TEST_F(PrestAnexo, MesDepoisDaTravaDoDiarioAvisaNaPagina)
{
    // Clears every entity's lock first, so only entity 1's lock of 31/03/2017 can raise the
    // notice.
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = NULL"));
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2017-03-31' WHERE EMPRESA = 1"));
    // Consolidated includes entity 1 and warns for December. Entity 1 warns for April and December
    // but not for March, the lock's own month. Group 3 (entities 3 and 5) has no lock and does not
    // warn.
    const struct
    {
        int escopo;
        const char* codigo;
        int mes;
        bool aviso;
    } casos[] = { { TFrmAnexos::Consolidado, "", 12, true }, { TFrmAnexos::Entidade, "0001", 12, true },
        { TFrmAnexos::Entidade, "0001", 3, false }, { TFrmAnexos::Entidade, "0001", 4, true },
        { TFrmAnexos::Grupo, "3", 12, false } };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.escopo) + caso.codigo + " " + std::to_string(caso.mes));
        ParametrosAnexo parametros = Parametros(caso.escopo, QString::fromLatin1(caso.codigo));
        // Overrides the month only; the year stays 2017.
        parametros.mes = caso.mes;
        const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_IV"), parametros);
        ASSERT_TRUE(resultado.relatorio) << resultado.aviso.toStdString();
        const QStringList textos = AllTexts(ReportEngine::Layout(*resultado.relatorio, kImpressao));
        // The notice appears once on the page. The total still prints, so the notice sits beside
        // the rows and does not replace them.
        EXPECT_EQ(textos.filter(QStringLiteral("posterior à trava do diário (31/03/2017)")).size(),
            caso.aviso ? 1 : 0);
        EXPECT_TRUE(textos.contains(QStringLiteral("Total:")));
    }
}

// The bank accounts reconciled on the month's last day: cash accounts and accounts never
// reconciled are left out, investments show under their own column, the reconciled balance is
// the statement's.
TEST_F(PrestAnexo, ContasBancariasConciliadas)
{
    // Consolidated over DESCON. A1 on 311110 (cash) is left out, and so is B4, which moved 40,00
    // but has no statement. The kept accounts come as B1 (311210), B3 (111111900), B2 (311410) and
    // B5 (114110100).
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_XXVIII"), Parametros());
    ASSERT_TRUE(resultado.relatorio) << resultado.aviso.toStdString();
    const Report& relatorio = *resultado.relatorio;
    // B1's bank is stored as '1' and printed padded as "001".
    EXPECT_EQ(Coluna(relatorio, QStringLiteral("BANCO")), (QStringList { "001", "001", "104", "237" }));
    // B2 has no branch and prints "00000".
    EXPECT_EQ(
        Coluna(relatorio, QStringLiteral("AGENCIA")), (QStringList { "0789", "0789", "00000", "0001" }));
    // B2 has no CONTAC, so the column shows its DESCON code "B2".
    EXPECT_EQ(Coluna(relatorio, QStringLiteral("CONTA_CORRENTE")),
        (QStringList { "12345-6", "999-1", "B2", "55-5" }));
    EXPECT_EQ(Coluna(relatorio, QStringLiteral("RECUR")),
        (QStringList { "MOVIMENTO LIVRE", "FUNDO SAUDE", "APLICACAO CDB", "FUNDO DE INVESTIMENTO" }));
    // The available balance is the account's movement up to the month's end. B1 has 1.000 − 200 =
    // 800,00, with the April 500,00 left out. B3 has 300 − 50 = 250,00, including the debit of
    // 31/03. Investment accounts show 0,00 here.
    EXPECT_EQ(Coluna(relatorio, QStringLiteral("DISPONIVEL")),
        (QStringList { "800,00", "250,00", "0,00", "0,00" }));
    // Investments show only in this column. B2 holds 5.000,00 from a January credit with a NULL
    // debit; B5 holds 700,00.
    EXPECT_EQ(Coluna(relatorio, QStringLiteral("APLICACAO")),
        (QStringList { "0,00", "0,00", "5.000,00", "700,00" }));
    // The reconciled balance is the latest statement on or before 31/03. For B1 that is 750,00,
    // not the 111,00 of February nor the 999,00 of April. For B3 it is 250,00, from its statement
    // of 15/03.
    EXPECT_EQ(Coluna(relatorio, QStringLiteral("CONCILIADO")),
        (QStringList { "750,00", "250,00", "5.000,00", "700,00" }));
    const QStringList textos = AllTexts(ReportEngine::Layout(relatorio, kImpressao));
    EXPECT_TRUE(textos.contains(QStringLiteral("Saldo Final R$")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Em Conta Corrente")));
    const int rotulo = textos.lastIndexOf(QStringLiteral("Saldo Total: "));
    ASSERT_GE(rotulo, 0);
    // Totals after "Saldo Total: ": available 800 + 250 = 1.050,00, investments 5.000 + 700 =
    // 5.700,00, reconciled 750 + 250 + 5.000 + 700 = 6.700,00.
    EXPECT_EQ(textos.mid(rotulo + 1, 3), (QStringList { "1.050,00", "5.700,00", "6.700,00" }));

    // Entity "1" keeps B1 and B2, with A1 and B4 dropped as above. Group 3 keeps B3 and B5. Entity
    // 2 has no account and gives a report with no rows.
    const struct
    {
        int escopo;
        const char* codigo;
        QStringList contas;
    } escopos[] = { { TFrmAnexos::Entidade, "1", { "12345-6", "B2" } },
        { TFrmAnexos::Grupo, "3", { "999-1", "55-5" } }, { TFrmAnexos::Entidade, "2", {} } };
    for (const auto& escopo : escopos) {
        SCOPED_TRACE(escopo.codigo);
        const ResultadoAnexo parte = Montar(QStringLiteral("TFrmPrest_Anexo_XXVIII"),
            Parametros(escopo.escopo, QString::fromLatin1(escopo.codigo)));
        ASSERT_TRUE(parte.relatorio);
        EXPECT_EQ(Coluna(*parte.relatorio, QStringLiteral("CONTA_CORRENTE")), escopo.contas);
    }
}

TEST_F(PrestAnexo, MensagensQueImpedemAImpressao)
{
    // Removing every typed row of Anexo XXXII leaves the consolidated build with nothing to print.
    banco->Execute(QStringLiteral("DELETE FROM TCEMT_ANX_XXXII"));
    // Each case must stop the build with no report, a dialog title and a message. Entity scope
    // without a code asks for one, and groups 4 and 99 have no members. Entity 2 has no typed
    // rows, no daily allowances and no responsible persons. Entity 1 has a March row of Anexo VII
    // whose amounts are all NULL, which counts as nothing to print.
    const struct
    {
        const char* classe;
        int escopo;
        const char* codigo;
        const char* titulo;
        QString aviso;
    } casos[] = {
        { "TFrmPrest_Anexo_IV", TFrmAnexos::Entidade, "", "Atenção",
            QStringLiteral("Empresa deve ser informada!") },
        // A group without members: nothing printed, never the consolidated rows.
        { "TFrmPrest_Anexo_IV", TFrmAnexos::Grupo, "4", "Atenção",
            QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo!") },
        { "TFrmPrest_Anexo_XXIV", TFrmAnexos::Grupo, "99", "Atenção",
            QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo!") },
        { "TFrmPrest_Anexo_XXXII", TFrmAnexos::Consolidado, "", "Sem Registros", kSemInformacaoDigitacao },
        { "TFrmPrest_Anexo_XXIV", TFrmAnexos::Entidade, "2", "Sem Registros", kSemInformacaoDigitacao },
        { "TFrmPrest_Anexo_X", TFrmAnexos::Entidade, "2", "Sem Registros", kSemInformacaoDiarias },
        { "TFrmPrest_Anexo_I", TFrmAnexos::Entidade, "2", "Sem Registros", kSemInformacaoDigitacao },
        // Rows for the month whose amounts are all empty.
        { "TFrmPrest_Anexo_VII", TFrmAnexos::Entidade, "1", "Sem Registros", kSemInformacaoDigitacao },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.classe) + " " + caso.codigo);
        const ResultadoAnexo resultado = Montar(
            QString::fromLatin1(caso.classe), Parametros(caso.escopo, QString::fromLatin1(caso.codigo)));
        EXPECT_FALSE(resultado.relatorio);
        // The expected title is read as UTF-8 because "Atenção" holds non-ASCII letters.
        EXPECT_EQ(resultado.tituloAviso, QString::fromUtf8(caso.titulo));
        EXPECT_EQ(resultado.aviso, caso.aviso);
    }
}

// For entity 2, which has no rows, these listing annexes still build a report, unlike the typed
// and per-person annexes above. It is one page that prints 0,00.
TEST_F(PrestAnexo, ListasSemDadosImprimemEmBranco)
{
    for (const char* classe : { "TFrmPrest_Anexo_IV", "TFrmPrest_Anexo_V", "TFrmPrest_Anexo_VI",
             "TFrmPrest_Anexo_IX", "TFrmPrest_Anexo_XIX", "TFrmPrest_Anexo_XXVIII" }) {
        SCOPED_TRACE(classe);
        const ResultadoAnexo resultado
            = Montar(QString::fromLatin1(classe), Parametros(TFrmAnexos::Entidade, "2"));
        ASSERT_TRUE(resultado.relatorio);
        EXPECT_EQ(resultado.relatorio->rows->RowCount(), 0);
        const ReportDocument documento = ReportEngine::Layout(*resultado.relatorio, kImpressao);
        EXPECT_EQ(documento.pages.size(), 1);
        EXPECT_TRUE(AllTexts(documento).contains(QStringLiteral("0,00")));
    }
}

// Anexo VII for group 3 adds the typed amounts of entities 3 and 5. ED_VALOR1 gives 100 + 20 =
// 120,00 on the Educação line and SA_VALOR2 gives 50,00 on the Saúde line; every other cell is
// 0,00. Entity 1's rows stay out.
TEST_F(PrestAnexo, ContribuicoesSomamOsMembrosDoGrupo)
{
    const ResultadoAnexo resultado
        = Montar(QStringLiteral("TFrmPrest_Anexo_VII"), Parametros(TFrmAnexos::Grupo, "3"));
    ASSERT_TRUE(resultado.relatorio);
    const Report& report = *resultado.relatorio;
    EXPECT_EQ(Coluna(report, QStringLiteral("SEGURADO")),
        (QStringList { "Educação", "Saúde", "Fundeb 60%", "Demais Segurados" }));
    EXPECT_EQ(Coluna(report, QStringLiteral("VALOR1")), (QStringList { "120,00", "0,00", "0,00", "0,00" }));
    EXPECT_EQ(Coluna(report, QStringLiteral("VALOR2")), (QStringList { "0,00", "50,00", "0,00", "0,00" }));
    const QStringList textos = AllTexts(ReportEngine::Layout(report, kImpressao));
    // "FUNDOS" is the group name set by Parametros and printed in the header; "PATRONAL" is a
    // printed heading.
    EXPECT_TRUE(textos.contains(QStringLiteral("FUNDOS")));
    EXPECT_TRUE(textos.contains(QStringLiteral("PATRONAL")));
}

TEST_F(PrestAnexo, DiariasAgrupadasPorEntidadeComTotalDeCada)
{
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_X"), Parametros());
    ASSERT_TRUE(resultado.relatorio);
    const QStringList textos = AllTexts(ReportEngine::Layout(*resultado.relatorio, kImpressao));
    EXPECT_EQ(textos.count(QStringLiteral("Valor Total:")), 2);
    const int primeiro = textos.indexOf(QStringLiteral("Valor Total:"));
    EXPECT_EQ(textos.at(primeiro + 1), QStringLiteral("800,00"));
    EXPECT_EQ(textos.at(textos.lastIndexOf(QStringLiteral("Valor Total:")) + 1), QStringLiteral("600,00"));
    EXPECT_TRUE(textos.contains(QStringLiteral("CAMPO GRANDE - MS")));
    EXPECT_TRUE(textos.contains(QStringLiteral("14/03/2017 à 16/03/2017")));
}

// Counts the statements sent while Anexo IV is built consolidated. Its three rows (1.000,00,
// 250,50 and 300,00) must come from one statement rather than one per row. With the header's
// entity and client reads, the budget is 4.
TEST_F(PrestAnexo, LinhasVemDeUmaConsultaSo)
{
    // ConsultasAoBanco is a running counter, so only the difference around the build matters.
    const quint64 antes = ConsultasAoBanco();
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_IV"), Parametros());
    ASSERT_TRUE(resultado.relatorio);
    ASSERT_EQ(resultado.relatorio->rows->RowCount(), 3);
    // The header's entity and client, and the one statement of the rows.
    EXPECT_LE(ConsultasAoBanco() - antes, 4u);
}

// One page of each family as the user sees it, text by text.
TEST_F(PrestAnexo, PaginaDosAnexosContabeis)
{
    // Scoped to entity 1 with the footer's print date switched on. The page holds the two entity 1
    // payments of March and their total, 1.000,00 + 250,50 = 1.250,50.
    ParametrosAnexo parametros = Parametros(TFrmAnexos::Entidade, "0001");
    parametros.dataRodape = true;
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_IV"), parametros);
    ASSERT_TRUE(resultado.relatorio);
    const ReportDocument documento = ReportEngine::Layout(*resultado.relatorio, kImpressao);
    ASSERT_EQ(documento.pages.size(), 1);
    const QStringList esperado {
        "PREFEITURA DE CAMPO VERDE",
        "TCE MS - SUBANEXO IV - DEMONSTRATIVO DAS OCORRÊNCIAS MENSAIS RELATIVAS AOS REPASSES CONCEDIDOS",
        "MÊS/ANO: MARÇO DE 2017",
        // The page footer is laid out with the page header.
        "Impresso em: 03/04/2017 09:30:00",
        "Página 1 de 1",
        "Data",
        "Entidade Beneficiária",
        "Valor",
        "Finalidade",
        "Fundamento Legal",
        "05/03/2017",
        "ASSOCIACAO BENEFICENTE",
        "1.000,00",
        "TRANSFERENCIAS CONCEDIDAS",
        "LEI 123/2017 - SUBVENCAO",
        "20/03/2017",
        "ASSOCIACAO BENEFICENTE",
        "250,50",
        "TRANSFERENCIAS CONCEDIDAS",
        "LEI 123/2017 - SUBVENCAO",
        "Total:",
        "1.250,50",
        "31 de Março de 2017",
    };
    // Comparing one newline-joined string makes a mismatch show the whole page in the failure
    // output.
    EXPECT_EQ(Texts(documento.pages.front()).join(u'\n').toStdString(), esperado.join(u'\n').toStdString());
}

// Printed without a time of its own, a page reads the program's clock, as every date it writes.
TEST_F(PrestAnexo, ImpressoEmPeloRelogioDoPrograma)
{
    // Builds the same report as the page test above, but Layout below gets no print time.
    ParametrosAnexo parametros = Parametros(TFrmAnexos::Entidade, "0001");
    parametros.dataRodape = true;
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_IV"), parametros);
    ASSERT_TRUE(resultado.relatorio);
    // RelogioDeTeste must stay alive until Layout has run. It sets 31/12/2016 23:59:58, a moment
    // different from kImpressao, so the footer matches only if it was read from the program's
    // clock.
    const RelogioDeTeste relogio(QDateTime(QDate(2016, 12, 31), QTime(23, 59, 58)));
    const QStringList textos = Texts(ReportEngine::Layout(*resultado.relatorio).pages.front());
    // On failure the page texts are printed, joined by '|', to show what the footer held.
    EXPECT_TRUE(textos.contains(QStringLiteral("Impresso em: 31/12/2016 23:59:58")))
        << textos.join(u'|').toStdString();
}

// Anexo XXXII for group 3 comes from entity 5's March row (1, 2, 3, 4); entity 1's row belongs to
// no member. dataRodape stays unset, so no "Impresso em" line appears and the group name follows
// the month header. Each destination line prints its amount and no total line follows.
TEST_F(PrestAnexo, PaginaDosAnexosDigitados)
{
    const ResultadoAnexo resultado
        = Montar(QStringLiteral("TFrmPrest_Anexo_XXXII"), Parametros(TFrmAnexos::Grupo, "3"));
    ASSERT_TRUE(resultado.relatorio);
    const ReportDocument documento = ReportEngine::Layout(*resultado.relatorio, kImpressao);
    ASSERT_EQ(documento.pages.size(), 1);
    const QStringList esperado {
        "PREFEITURA DE CAMPO VERDE",
        "TCE MS - SUBANEXO XXXII - DEMONSTRATIVO ANALÍTICO DA UTILIZAÇÃO DOS RECURSOS",
        "MÊS/ANO: MARÇO DE 2017",
        "FUNDOS",
        "Página 1 de 1",
        "DESTINAÇÃO",
        "VALOR R$",
        "PROVENTOS E PENSÕES",
        "1,00",
        "OUTROS BENEFÍCIOS PREVIDENCIÁRIOS",
        "2,00",
        "DESPESAS ADMINISTRATIVAS (art. 15, Portaria MPS n° 402/2008)",
        "3,00",
        "DESPESAS COM APLICAÇÕES FINANCEIRAS (art. 15 II, Portaria MPS n° 402/2008)",
        "4,00",
        "31 de Março de 2017",
    };
    EXPECT_EQ(Texts(documento.pages.front()).join(u'\n').toStdString(), esperado.join(u'\n').toStdString());
}

// Anexo XXVI lists March acquisitions (TIPO_MOV 'A') once per commitment link. Asset 1 has links
// 41 and 42 and gives two rows of 450,00. Asset 2 gives one row of 120,00 on link 43. Asset 3 has
// no link and is dropped with its 999,00. The sum is 450 + 450 + 120 = 1.020.
TEST_F(PrestAnexo, BensAdquiridosUmaLinhaPorEmpenhoEFormaDeAquisicao)
{
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_XXVI"), Parametros());
    ASSERT_TRUE(resultado.relatorio);
    const Report& report = *resultado.relatorio;
    // The asset without a commitment link is left out; the one with two links gives two rows.
    EXPECT_EQ(Coluna(report, QStringLiteral("FORMA")), (QStringList { "COMODATO", "COMODATO", "COMPRA" }));
    EXPECT_EQ(Coluna(report, QStringLiteral("REGISTRO")), (QStringList { "12/0001", "12/0001", "12/0002" }));
    EXPECT_EQ(Coluna(report, QStringLiteral("NEMPG")), (QStringList { "41", "42", "43" }));
    // The location is the asset's sector code, 11 or 31.
    EXPECT_EQ(Coluna(report, QStringLiteral("LOTACAO")), (QStringList { "11", "11", "31" }));
    EXPECT_NEAR(SomaColuna(report, QStringLiteral("VALOR_MOV")), 1020, 0.001);
    // Group 3 reaches asset 2 through sector 31, whose department 3 belongs to entity 3.
    const ResultadoAnexo grupo
        = Montar(QStringLiteral("TFrmPrest_Anexo_XXVI"), Parametros(TFrmAnexos::Grupo, "3"));
    ASSERT_TRUE(grupo.relatorio);
    EXPECT_EQ(Coluna(*grupo.relatorio, QStringLiteral("REGISTRO")), QStringList { "12/0002" });
    // FormaAquisicao reads the origin in either case, as 'd', 'p' and 'O' show. Empty or unknown
    // codes such as 'X' give COMPRA.
    for (const auto& [origem, forma] : { std::pair { "d", "DOAÇÃO" }, { "F", "FAB. PRÓPRIA" },
             { "p", "PERMUTA" }, { "O", "COMODATO" }, { "", "COMPRA" }, { "X", "COMPRA" } })
        EXPECT_EQ(FormaAquisicao(QString::fromLatin1(origem)), QString::fromUtf8(forma)) << origem;
}

// Anexo XXVII lists March write-offs (TIPO_MOV 'B'). Movement 4 of asset 1 has reason 1 and is
// kept at 300,00. Movement 5 of asset 2 has no CODIGO_BAI_MOV and is dropped. The location and
// tender come from the asset: sector 11 and "PP 3/2017".
TEST_F(PrestAnexo, BensBaixadosComLotacaoELicitacaoPreenchidas)
{
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_XXVII"), Parametros());
    ASSERT_TRUE(resultado.relatorio);
    const Report& report = *resultado.relatorio;
    // A write-off without a reason is not listed.
    EXPECT_EQ(Coluna(report, QStringLiteral("DESCRICAO_BAI")), QStringList { "INSERVIVEL" });
    EXPECT_EQ(Coluna(report, QStringLiteral("LOTACAO")), QStringList { "11" });
    EXPECT_EQ(Coluna(report, QStringLiteral("LICITACAO")), QStringList { "PP 3/2017" });
    const QStringList textos = AllTexts(ReportEngine::Layout(report, kImpressao));
    EXPECT_TRUE(textos.contains(QStringLiteral("PP 3/2017")));
    // The single total is the one kept write-off, 300,00, not 300 + 80.
    EXPECT_EQ(textos.at(textos.indexOf(QStringLiteral("Valor Total:")) + 1), QStringLiteral("300,00"));
}

// Three annexes read the same agreements: XX lists them, XXI lists their amendments, and XXII
// shows what each granted and received in March.
TEST_F(PrestAnexo, ConveniosAditamentosETransferencias)
{
    const ResultadoAnexo convenios = Montar(QStringLiteral("TFrmPrest_Anexo_XX"), Parametros());
    ASSERT_TRUE(convenios.relatorio);
    // Only the agreement whose grantee and grantor are both registered creditors.
    EXPECT_EQ(Coluna(*convenios.relatorio, QStringLiteral("NUMCONV")), QStringList { "12/2017" });
    // The grantor printed is CODIF_CONC 11, JOAO VIAJANTE. Agreement 13/2017 names 99, which has
    // no DESFOR row, and is left out.
    EXPECT_EQ(Coluna(*convenios.relatorio, QStringLiteral("CONCEDENTE")), QStringList { "JOAO VIAJANTE" });
    // TIPOPRES '001-90 DIAS' prints as "90 DIAS". VIGENCIA shows the agreement's DATA.
    EXPECT_EQ(Coluna(*convenios.relatorio, QStringLiteral("PRAZO")), QStringList { "90 DIAS" });
    EXPECT_EQ(Coluna(*convenios.relatorio, QStringLiteral("VIGENCIA")), QStringList { "08/03/2017" });

    const ResultadoAnexo aditamentos = Montar(QStringLiteral("TFrmPrest_Anexo_XXI"), Parametros());
    ASSERT_TRUE(aditamentos.relatorio);
    // Amendment 1 of 12/2017 names NEMPG 6, the smaller of the agreement's commitments 8 and 6,
    // even though 6 is dated February.
    EXPECT_EQ(Coluna(*aditamentos.relatorio, QStringLiteral("NEMPG")), QStringList { "6" });
    EXPECT_EQ(Coluna(*aditamentos.relatorio, QStringLiteral("TIPO")), QStringList { "Aditamento n.º 1" });

    // The agreement that only received: one row with 0,00 granted.
    const ResultadoAnexo transferencias = Montar(QStringLiteral("TFrmPrest_Anexo_XXII"), Parametros());
    ASSERT_TRUE(transferencias.relatorio);
    const Report& report = *transferencias.relatorio;
    // 12/2017 granted 700,00 through commitment 8 of March and received nothing; the 50,00 of
    // February is left out. 13/2017 received 1.000,00 through receipt 3 and granted nothing.
    EXPECT_EQ(Coluna(report, QStringLiteral("NUMCONV")), (QStringList { "12/2017", "13/2017" }));
    EXPECT_EQ(Coluna(report, QStringLiteral("CONCEDIDO")), (QStringList { "700,00", "0,00" }));
    EXPECT_EQ(Coluna(report, QStringLiteral("RECEBIDO")), (QStringList { "0,00", "1.000,00" }));
    // The granted total must equal every March commitment that carries an agreement, summed
    // straight from DESPES.
    EXPECT_NEAR(SomaColuna(report, QStringLiteral("CONCEDIDO")),
        SomaBanco(QStringLiteral("SELECT SUM(VADEM) FROM DESPES WHERE CONVENIO IS NOT NULL AND DATAE >= "
                                 "'2017-03-01' AND DATAE <= '2017-03-31'")),
        0.001);
    // Group 3 keeps only 13/2017, the agreement of entity 3.
    const ResultadoAnexo grupo
        = Montar(QStringLiteral("TFrmPrest_Anexo_XXII"), Parametros(TFrmAnexos::Grupo, "3"));
    ASSERT_TRUE(grupo.relatorio);
    EXPECT_EQ(Coluna(*grupo.relatorio, QStringLiteral("NUMCONV")), QStringList { "13/2017" });
    const QStringList textos = AllTexts(ReportEngine::Layout(report, kImpressao));
    const int total = textos.lastIndexOf(QStringLiteral("Total:"));
    ASSERT_GE(total, 0);
    // The last total line prints 700,00 granted and 1.000,00 received, in that order.
    EXPECT_EQ(textos.mid(total + 1, 2), (QStringList { "700,00", "1.000,00" }));
}

TEST_F(PrestAnexo, ResponsaveisUmBlocoPorPessoa)
{
    const ResultadoAnexo resultado = Montar(QStringLiteral("TFrmPrest_Anexo_I"), Parametros());
    ASSERT_TRUE(resultado.relatorio);
    const QStringList valores = Coluna(*resultado.relatorio, QStringLiteral("VALOR"));
    ASSERT_EQ(valores.size(), 18);
    // Ordered by name; the computed lines are empty when their first field is.
    EXPECT_EQ(valores.at(0), QStringLiteral("ANTONIO GESTOR"));
    // ANTONIO has no RG, so his document line is empty rather than a lone separator; MARIA's reads
    // "123-SSP".
    EXPECT_EQ(valores.at(2), QString());
    EXPECT_EQ(valores.at(9), QStringLiteral("MARIA PREFEITA"));
    EXPECT_EQ(valores.at(11), QStringLiteral("123-SSP"));
    // The address line joins street, number, district, city and state.
    EXPECT_EQ(valores.at(13), QStringLiteral("RUA A, 10 - Bairro: CENTRO - Cidade/UF: CAMPO VERDE/MS"));
    // The term line joins DATA_INICIO and DATA_FIM.
    EXPECT_EQ(valores.at(16), QStringLiteral("De 01/01/2017 até 31/12/2020"));
}

} // namespace

namespace {

// Writes a PDF of one annex of each layout kind to look at, into the folder SICOM_CAPTURAS names. Run
// by hand: --gtest_also_run_disabled_tests --gtest_filter=PrestAnexo.DISABLED_PdfParaConferenciaVisual
TEST_F(PrestAnexo, DISABLED_PdfParaConferenciaVisual)
{
    // The output folder comes from SICOM_CAPTURAS. The test fails at once when it is unset and
    // creates the folder when it is missing.
    const QString destino = qEnvironmentVariable("SICOM_CAPTURAS");
    ASSERT_FALSE(destino.isEmpty()) << "defina SICOM_CAPTURAS com a pasta dos PDFs";
    QDir().mkpath(destino);
    // Eight annexes, one per layout kind, each built consolidated for March 2017.
    for (const char* classe : { "TFrmPrest_Anexo_IV", "TFrmPrest_Anexo_VII", "TFrmPrest_Anexo_X",
             "TFrmPrest_Anexo_I", "TFrmPrest_Anexo_XXVI", "TFrmPrest_Anexo_XXII", "TFrmPrest_Anexo_VI",
             "TFrmPrest_Anexo_XXVIII" }) {
        ParametrosAnexo parametros = Parametros();
        // Signature slots 0 and 2 are filled and slot 1 keeps what Parametros left in it.
        parametros.assinaturas[0]
            = { true, QStringLiteral("ANA ESQUERDA"), QStringLiteral("PREFEITA"), QStringLiteral("1"), 1 };
        parametros.assinaturas[2]
            = { true, QStringLiteral("CARLA DIREITA"), QStringLiteral("CONTADORA"), QString(), 3 };
        const ResultadoAnexo resultado = Montar(QString::fromLatin1(classe), parametros);
        ASSERT_TRUE(resultado.relatorio) << classe;
        // Each PDF is named after its class, as in TFrmPrest_Anexo_IV.pdf, and WritePdf's result
        // is checked.
        EXPECT_TRUE(ReportRenderer::WritePdf(ReportEngine::Layout(*resultado.relatorio, kImpressao),
            destino + u'/' + QString::fromLatin1(classe) + QStringLiteral(".pdf")));
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
