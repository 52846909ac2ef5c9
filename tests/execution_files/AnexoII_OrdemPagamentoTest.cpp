/*
 * These tests check the writing of the order-of-payment file OPS0217.TXT: its fixed-width 428-byte
 * lines for records 10 to 14 and the closing record 99, and its log entries. The OrdemPagamento
 * fixture prepares a municipality database for Annex II and writes the function and sub-function
 * reference tables. It then fills the auxiliary rows through Preencher. Each test inserts
 * commitments, liquidations, orders and payment-split rows with Pagar and retentions with Reter,
 * runs Gerar, and reads the output back through Linhas, Registros, LogComStatus and SaidaOps.
 * Tests that loop over cases call Preencher and NovoLog before each Gerar, so that one case's rows
 * and log entries do not reach the next case.
 */
#include "common/ArquivoGerado.h"
#include "execution_files/TrechosPagamento.h"
#include "generation/MunicipioTeste.h"

#include "core/base/Caminhos.h"
#include "core/base/SqlRegistrado.h"
#include "execution_files/AnexoII_Liquidacao.h"
#include "execution_files/AnexoII_OrdemPagamento.h"

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

// The file's names apart from those of the other sources compiled with it in one batch.
namespace anexo_ii_ordem_pagamento_test {

namespace {

using namespace sicom::test::pagamento;
// The treasurer block expected in record 10 is 61 bytes: the CPF that Preencher stores, with its
// punctuation removed, followed by the name padded to 50 columns.
const QByteArray Tesoureiro = "52998224725" + QByteArray("JOAO TESOUREIRO").leftJustified(50, ' ');
// This is the 24-byte account block that records 12 and 13 carry for account 102340 (bank 001,
// agency 0789). The account number loses its last digit, "10234", and is zero-filled to 12. That
// last digit, "0", follows as its own field. The closing "01" follows DESCON.CLASSPI "1".
const QByteArray ContaBB = "01"
                           "001"
                           "0789"
                           "000000010234"
                           "0"
                           "01";
// This is the block for the cash account "1", which has no bank or agency. Bank, agency, number
// and digit are filled with nines, and its CLASSPI "3" closes it as "03".
const QByteArray ContaCaixa = "01"
                              "999"
                              "9999"
                              "999999999999"
                              "9"
                              "03";

// The leading space is there because each description ends its sentence directly before this
// origin suffix.
const QString OrigemTesoureiro = QStringLiteral(" Origem: tesoureiro da entidade 1.");
const QString ResolverTesoureiro = QStringLiteral(
    "Corrigir em Contas > Cadastros Auxiliares > Entidades Contábeis > Aba Cargos da Entidade "
    "(tesoureiro da entidade 1): campo Tesoureiro");
// The payee's document is corrected in the supplier's record.
const QString OrigemCredor = QStringLiteral(" Origem: credor da ordem de pagamento 5 da entidade 1.");
// This is the correction hint that goes with OrigemCredor. Both name order 5, which is the default
// ordpgseq and not the ORDPG key.
const QString ResolverCredor = QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > Fornecedores "
                                              "(credor da ordem de pagamento 5 da entidade 1).");
// This origin names commitment 3, the default nempg, because the function and sub-function errors
// come from the budget line that the commitment uses.
const QString OrigemFicha = QStringLiteral(" Origem: ficha da despesa do empenho 3 da entidade 1.");
const QString ResolverFicha = QStringLiteral(
    "Corrigir em Contas > Despesa > Fichas da Despesa (ficha da despesa do empenho 3 da entidade 1).");

// This is the six-digit line counter that closes every line. For example, seq(1) gives "000001"
// and seq(11) gives "000011".
QByteArray seq(int linha)
{
    return QByteArray::number(linha).rightJustified(6, '0');
}

// Pads an order's text to the 200 columns of its field. The expected "PAGAMENTODA NOTA 3" shows
// that the CR LF which Pagar puts in PRODU is dropped with nothing in its place.
QByteArray especificacao(const char* texto)
{
    return QByteArray(texto).leftJustified(200, ' ');
}

// One commitment, its liquidation, the order and one payment-split row.
struct Pagamento
{
    // This is the commitment key that DESPES, DESSUB, SUBORD and RATEIO_PAGAMENTO share. It is
    // also the first argument of Reter.
    int pkemp = 1;
    // This is the commitment number the records show, zero-filled: 3 becomes "000003". Origins and
    // messages refer to "empenho 3".
    int nempg = 3;
    // Selects the DESDIS line: 1 is a budget line, 2 is the restos line whose ledger begins with
    // 3211, and 3 is the extra-budget line.
    int ficha = 1;
    // ORDPAG key. It appears in the extra-budget record 10 (55 becomes "000055"), in liquidation
    // messages, and it is what the journal's OrdPgSeq is matched against.
    int ordpg = 41;
    // This is the order number written in the records, 5 becoming "000005". The credor and order
    // log origins also name it.
    int ordpgseq = 5;
    // This is the split row's ID. Records 12 use it as the document number when the typed number
    // does not count: 101 becomes "000000000000101". Every additional split row needs its own
    // value.
    int id = 101;
    // One value serves as the commitment, the liquidation, the order and the split row when
    // novoEmpenho is true. Otherwise it is only the split row's value.
    double valor = 1000.00;
    // These must match a DESCON and DESCON_DETALHE pair filled by Preencher: 102340 with detail 2,
    // or cash "1" with detail 1.
    QString conta = QStringLiteral("102340");
    int contad = 2;
    // This is a QVariant so that a test can store a null as well as a string.
    QVariant cheqn = QStringLiteral("TED1");
    // This is TIPODOCFINAN. With the class-1 account, "5" comes out as type "03", "2" (cheque) as
    // "01" and "1" as "99", as TabelaDosNumerosDeDocumento lists.
    QString tipoDoc = QStringLiteral("5");
    // This is DESFOR.CODIF. Preencher inserts only creditor 1.
    int credor = 1;
    QDate empenho = QDate(2017, 2, 3);
    QDate liquidacao = QDate(2017, 2, 10);
    QDate pagamento = QDate(2017, 2, 20);
    // Written as both NUMSUB and NUMLIQ. Values over six digits exercise the liquidation-number
    // warning.
    int numsub = 1;
    // These are null by default. PagamentoDeRestos sets pkempr, cfproAnt and catecAnt; the other
    // two stay null throughout these tests.
    QVariant pkempr, cfproAnt, catecAnt, catecAnt2, codUniMs;
    bool novoEmpenho = true; // false: another split row of an existing commitment and order
};

// A restos a pagar payment: a 2016 commitment and liquidation on the restos line, with the former
// commitment key and classification.
Pagamento PagamentoDeRestos()
{
    // The 2016 dates put the commitment and liquidation in an earlier year than the February 2017
    // payment.
    Pagamento p;
    p.ficha = 2;
    p.empenho = QDate(2016, 10, 5);
    p.liquidacao = QDate(2016, 11, 10);
    // In record 11 the liquidation number becomes this key followed by numsub: 931 and 1 make
    // "9311", which is zero-filled to "009311".
    p.pkempr = 931;
    // These feed the restos classification that RestosAPagarSaiUmaVez expects. It includes
    // function 12 and sub-function 361, program "0002", "2"/"002" from 2002, and "339030" plus
    // "01" from the category.
    p.cfproAnt = QStringLiteral("12.361.0002.2002");
    p.catecAnt = QStringLiteral("3.3.90.30.01");
    return p;
}

using EntradaLogStatus = test::EntradaDoLog;

// gtest builds a new fixture for every TEST_F. Settings such as estado.ContaTce or the journal set
// therefore do not reach other tests, except the executable folder, which TearDown resets.
class OrdemPagamento : public test::MunicipioFixture
{
protected:
    void SetUp() override
    {
        // If preparation fails fatally, the rest of SetUp would work on a database and folder that
        // are not there. It stops, and gtest then skips the test body.
        Preparar(Anexo::II);
        if (HasFatalFailure())
            return;
        // This registers the OPS file among the checked files. The two booleans are passed as
        // given.
        estado.CheckTXT.append({ QStringLiteral("OPS   - ARQUIVO DAS ORDENS DE PAGAMENTO"), true, true });
        // The reference tables go into a "tce" folder inside the test folder, which must exist
        // before Referencia saves to it.
        estado.PastaTabelasTce = pasta.filePath(QStringLiteral("tce"));
        QDir().mkpath(estado.PastaTabelasTce);
        // These tables hold only function codes 04 and 12 and sub-functions 122 and 361. The
        // default budget lines (04/122) and the restos classification (12/361) therefore pass,
        // while '99' and '999' are logged as absent.
        Referencia(QStringLiteral("MS_Funcao.xml"), { "04", "12" });
        Referencia(QStringLiteral("MS_SubFuncao.xml"), { "122", "361" });
        // This runs before Preencher and before any Gerar, so the funding-source set that SaidaOps
        // reads is in place for every test.
        gera->CriarARQ_FR_Comparativo();
        Preencher();
    }

    void TearDown() override
    {
        // AvisoDeNumeroDeChequeSoComArquivoDeTeste points the executable folder at the test
        // folder, which holds the teste.crc marker. Clearing it here keeps that warning from
        // appearing in later tests.
        DefinirPastaExecutavel(QString());
        test::MunicipioFixture::TearDown();
    }

    // Writes a one-column table named Codigo, with one record per given code, under the given file
    // name in the tce folder.
    void Referencia(const QString& nome, const QStringList& codigos)
    {
        ClientDataSet tabela;
        tabela.AddField(QStringLiteral("Codigo"), FieldType::String, 10);
        tabela.CreateDataSet();
        for (const QString& codigo : codigos)
            tabela.AppendRecord({ codigo });
        tabela.SaveToFile(QDir(estado.PastaTabelasTce).filePath(nome));
    }

    // This deletes every table the tests write and inserts the shared rows again. The loops in
    // VerificacoesDaOrdem, ValorImpossivelNomeiaOPagamento and CampoInvalidoNomeiaALinhaEAJanela
    // call it per case, which undoes each case's UPDATE and lets Pagar reuse the same keys.
    void Preencher()
    {
        for (const char* tabela :
            { "RATEIO_PAGAMENTO", "SUBORD", "ORDPAG", "DESCSUB", "DESSUB", "DESPES", "DESDIS",
                "DESCON_DETALHE", "DESCON", "DESFOR", "RECDIS", "EXTRA", "TIPO_EXTRA", "TCEMS_LIQRESTOS" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // Resets both treasurer fields every time, because cases set the CPF to NULL or the name
        // to a blank.
        banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET NOME_TESOU = 'JOAO TESOUREIRO', CPF_TESOU = "
                                      "'529.982.247-25' WHERE EMPRESA = 1"));
        banco->Execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (?, ?, ?, ?)"),
            { 1, "PAPELARIA CENTRAL LTDA", "11.222.333/0001-81", "1" });
        const QString conta = QStringLiteral(
            "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CLASSPI) VALUES (?, 1, ?, ?, ?)");
        // Account 102340 with class 1 is what ContaBB expects. The cash account "1", with no bank
        // or agency and class 3, is what ContaCaixa expects.
        banco->Execute(conta, { "102340", "001", "0789", "1" });
        banco->Execute(conta, { "1", test::nulo(), test::nulo(), "3" });
        // The funding source of a record 13 is FONGRUPO, FONCODIGO and VINGRUPO joined: '1' + '00'
        // + '000' gives "100000". With FONGRUPO 'I' it gives "I00000".
        const QString detalhe = QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, "
                                               "FONCODIGO, VINGRUPO) VALUES (?, ?, '1', '00', '000')");
        banco->Execute(detalhe, { 2, "102340" });
        banco->Execute(detalhe, { 1, "1" });
        // The three lines share function, sub-function, program, action and expense
        // classification. They differ only in the EXTRA flag and the ledger BALCO.
        const QString linha = QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
            "MODALIDADE, "
            "ELEMENTO, EXTRA, BALCO) VALUES (?, 1, '04', '122', '0001', '2001', '3', '3', '90', '39', ?, ?)");
        banco->Execute(linha, { 1, "N", "522110100" });
        banco->Execute(linha, { 2, "N", "321110100" }); // restos a pagar, processed
        banco->Execute(linha, { 3, "S", "218810101" }); // extra-budget
        banco->Execute(
            QStringLiteral("INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO) VALUES (1, 1, 1)"));
        banco->Execute(
            QStringLiteral("INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO) VALUES (3, 2, 1)"));
        banco->Execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, COD_TIPOEXTRA) VALUES (10, 1, 1)"));
        banco->Execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, COD_TIPOEXTRA) VALUES (11, 1, 3)"));
        // The revenue lines that Reter's ficha argument points to are 20, 21 and 22.
        const QString receita = QStringLiteral(
            "INSERT INTO RECDIS (FICHA, EMPRESA, COD_MS, EXTRA, FICHA_EXTRA) VALUES (?, 1, ?, ?, ?)");
        banco->Execute(receita, { 20, test::nulo(), "S", 10 }); // INSS withheld: type 01
        banco->Execute(receita, { 21, test::nulo(), "S", 11 }); // a deposit: type 99
        banco->Execute(receita, { 22, "11130501", "N", test::nulo() }); // ISSQN, a budget revenue line
    }

    // With novoEmpenho true this writes the commitment (DESDOBRO '00'), its liquidation dated
    // p.liquidacao and paid on p.pagamento, the order and the SUBORD link. In every case it then
    // adds one split row. A second call with novoEmpenho false and the same keys only adds another
    // split row to the existing order.
    void Pagar(const Pagamento& p)
    {
        if (p.novoEmpenho) {
            banco->Execute(
                QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, DESDOBRO, "
                               "PKEMPR, CFPRO_ANT, CATEC_ANT, CATEC_ANT2, CODUNI_MS) "
                               "VALUES (?, ?, ?, ?, ?, ?, '00', ?, ?, ?, ?, ?)"),
                { p.pkemp, p.nempg, p.ficha, p.empenho, p.valor, p.credor, p.pkempr, p.cfproAnt, p.catecAnt,
                    p.catecAnt2, p.codUniMs });
            banco->Execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, DTPAG) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                { p.pkemp, p.numsub, p.numsub, p.liquidacao, p.valor, p.pagamento });
            // The CR LF in PRODU makes every generated order text exercise the removal of line
            // breaks.
            banco->Execute(
                QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, VALOR, PRODU) "
                               "VALUES (?, ?, 1, ?, ?, ?)"),
                { p.ordpg, p.ordpgseq, p.pagamento, p.valor,
                    QStringLiteral("PAGAMENTO\r\nDA NOTA %1").arg(p.nempg) });
            banco->Execute(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, ?)"),
                { p.ordpg, p.pkemp, p.numsub });
        }
        banco->Execute(
            QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, "
                           "EMPRESA, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR, DTLAN) "
                           "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
            { p.id, p.pkemp, p.numsub, p.nempg, p.ordpg, p.ordpgseq, p.conta, p.contad, p.cheqn, p.tipoDoc,
                p.valor, p.pagamento });
    }

    // Adds a retention to liquidation 1 of commitment pkemp, booked to the revenue line ficha. In
    // the tests, 20 is INSS, 21 is the deposit and 22 is ISSQN.
    void Reter(int pkemp, int ficha, double valor, int id)
    {
        banco->Execute(QStringLiteral("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, COMP) "
                                      "VALUES (?, ?, 1, ?, ?, 'S')"),
            { id, pkemp, ficha, valor });
    }

    void Gerar(const QString& orgao = QStringLiteral("1"))
    {
        // An empty organ code is what the "orgao vazio" case passes, and the run logs it.
        ANEXO_II_OPS(Contexto(orgao, QStringLiteral("1")));
    }

    // The file's lines without CR LF.
    QList<QByteArray> Linhas() { return test::LinhasDoArquivo(Conteudo(QStringLiteral("OPS0217.TXT"))); }

    // Keeps the lines whose first two bytes equal tipo, in file order.
    QList<QByteArray> Registros(const char* tipo) { return test::RegistrosDoTipo(Linhas(), tipo); }

    // Reads the generator's log as comparable entries: status, field, description, correction and
    // line number.
    QList<EntradaLogStatus> LogComStatus() { return test::EntradasDoLog(gera->CdsLog()); }

    double SaidaOps(const QString& fonte)
    {
        // This is the generator's own set, not a copy. Clearing its filter and walking it moves
        // its cursor.
        ClientDataSet& fr = gera->CdsFR;
        // Without this, a filter left by the generator would hide rows, and the sum would cover
        // only part of the source.
        fr.SetFiltered(false);
        double total = 0;
        // The sum covers every row of the given source. In OrdemOrcamentariaComRetencoes, source
        // "100000" sums to 1020.00.
        for (fr.First(); !fr.Eof(); fr.Next())
            if (fr.FieldByName(QStringLiteral("FONTERECURSO")).AsString() == fonte)
                total += fr.FieldByName(QStringLiteral("OPS")).AsFloat();
        return total;
    }
};

TEST_F(OrdemPagamento, MesSemPagamentosSoTrailer)
{
    // With no split rows dated in the month, only the trailer is written: "99", 420 blanks and
    // line counter 1, making 428 bytes.
    Gerar();
    EXPECT_EQ(Linhas(), QList<QByteArray> { "99" + QByteArray(420, ' ') + "000001" });
    EXPECT_TRUE(LogComStatus().isEmpty());
}

TEST_F(OrdemPagamento, OrdemOrcamentariaComRetencoes)
{
    // Both retentions hang on liquidation 1 of commitment 1, which the default Pagar creates.
    Pagar({});
    Reter(1, 20, 110.00, 1); // INSS withheld on an extra line: record 14
    Reter(1, 22, 20.00, 2); // ISSQN booked to budget revenue: into the associated value
    Gerar();
    // The associated value in records 12 and 13 is 1020.00: the 1000.00 paid plus the 20.00 ISSQN
    // booked to budget revenue. The 110.00 INSS instead becomes record 14 with type "01", and that
    // amount stays out of the sum.
    const QList<QByteArray> esperado {
        "10" + ClsOrcamento
            + "000003"
              "000005"
              "2"
              "03022017"
              "20022017"
              "0000001000,00"
            + Credor + "2" + "11222333000181" + especificacao("PAGAMENTODA NOTA 3") + Tesoureiro + "000000"
            + seq(1),
        "11" + ClsOrcamento
            + "000003"
              "000005"
              "000001"
              "10022017"
              "0000001000,00"
              "0000001000,00"
            + QByteArray(322, ' ') + seq(2),
        "12" + ClsOrcamento
            + "000003"
              "000005"
            + ContaBB
            + "000000000000101"
              "03"
              "0000001000,00"
              "20022017"
            + "0000001020,00" + QByteArray(287, ' ') + seq(3),
        "13" + ClsOrcamento
            + "000003"
              "000005"
            + ContaBB
            + "000000000000101"
              "100000"
              "0000001020,00"
            + QByteArray(304, ' ') + seq(4),
        "14" + ClsOrcamento
            + "000003"
              "000005"
              "01"
              "000000"
            + QByteArray(50, ' ') + "0000000110,00" + QByteArray(291, ' ') + seq(5),
        "99" + QByteArray(420, ' ') + seq(6),
    };
    EXPECT_EQ(Linhas(), esperado);
    EXPECT_TRUE(LogComStatus().isEmpty());
    // This counts lines whose width or fields break the layout. Zero here confirms the hand-built
    // lines above match the layout, not just each other.
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
    // The order leaves its account and source with the deductions included.
    EXPECT_DOUBLE_EQ(SaidaOps(QStringLiteral("100000")), 1020.00);
}

// A sub-element is a code: typed " 1" or "1 " it is the "01" the commitment file sends, not a
// field too wide for its two positions, written "00" and logged.
TEST_F(OrdemPagamento, SubelementoLidoComoCodigo)
{
    // Each iteration rewrites DESDOBRO on the same commitment and compares the file and log with
    // the first run, where "01" was typed.
    Pagar({});
    QList<QList<QByteArray>> arquivos;
    QList<QList<EntradaLogStatus>> logs;
    for (const char* digitado : { "01", " 1", "1 ", "1" }) {
        SCOPED_TRACE(digitado);
        banco->Execute(QStringLiteral("UPDATE DESPES SET DESDOBRO = ?"), { QLatin1String(digitado) });
        // NovoLog starts an empty log, so each entry of logs holds only its own run's messages.
        NovoLog();
        Gerar();
        arquivos << Linhas();
        logs << LogComStatus();
        EXPECT_EQ(arquivos.last(), arquivos.first());
        EXPECT_EQ(logs.last(), logs.first());
    }
    // Guards against the loop passing only because every run wrote nothing.
    ASSERT_FALSE(arquivos.first().isEmpty());
}

TEST_F(OrdemPagamento, OrdemExtraOrcamentaria)
{
    // Ficha 3 is the extra-budget line, so this order has no record 11.
    Pagamento p;
    p.ficha = 3;
    p.nempg = 7;
    p.ordpg = 55;
    p.ordpgseq = 9;
    p.id = 301;
    p.valor = 1500.00;
    Pagar(p);
    Reter(1, 21, 100.00, 1);
    Reter(1, 20, 40.00, 2);
    Gerar();
    // In record 10 the commitment field is "000000", the date is "00000000", and the order key
    // "000055" takes the place the budget order fills with zeros. The associated value stays
    // 1500.00 because neither retention is added. Record 14 for the 40.00 INSS, type "01", comes
    // before the 100.00 deposit, type "99", even though the deposit was inserted first.
    const QList<QByteArray> esperado {
        "10" + ClsExtra
            + "000000"
              "000009"
              "9"
              "00000000"
              "20022017"
              "0000001500,00"
            + Credor + "2" + "11222333000181" + especificacao("PAGAMENTODA NOTA 7") + Tesoureiro + "000055"
            + seq(1),
        "12" + ClsExtra
            + "000000"
              "000009"
            + ContaBB
            + "000000000000301"
              "03"
              "0000001500,00"
              "20022017"
            + "0000001500,00" + QByteArray(287, ' ') + seq(2),
        "13" + ClsExtra
            + "000000"
              "000009"
            + ContaBB
            + "000000000000301"
              "100000"
              "0000001500,00"
            + QByteArray(304, ' ') + seq(3),
        "14" + ClsExtra
            + "000000"
              "000009"
              "01"
              "000055"
            + QByteArray(50, ' ') + "0000000040,00" + QByteArray(291, ' ') + seq(4),
        "14" + ClsExtra
            + "000000"
              "000009"
              "99"
              "000055"
            + QByteArray("DESCONTO EXTRA").leftJustified(50, ' ') + "0000000100,00" + QByteArray(291, ' ')
            + seq(5),
        "99" + QByteArray(420, ' ') + seq(6),
    };
    EXPECT_EQ(Linhas(), esperado);
    EXPECT_TRUE(LogComStatus().isEmpty());
    // This source exit is 0.0, while the budget order's exit in OrdemOrcamentariaComRetencoes was
    // 1020.00.
    EXPECT_DOUBLE_EQ(SaidaOps(QStringLiteral("100000")), 0.0); // no funding-source exit
}

// Two payment-split rows of one order and commitment make one record 10 with their sum, and
// each its own document.
TEST_F(OrdemPagamento, DuasParcelasDaMesmaOrdemSomadas)
{
    // The second row reuses the order and commitment that the first call created, and carries a
    // new id and value.
    Pagar({});
    Pagamento parcela;
    parcela.novoEmpenho = false;
    parcela.id = 102;
    parcela.valor = 250.35;
    Pagar(parcela);
    Gerar();
    ASSERT_EQ(Registros("10").size(), 1);
    // Offset 77 holds the order value, 1000.00 + 250.35 = "0000001250,35".
    EXPECT_EQ(Registros("10").at(0).mid(77, 13), "0000001250,35");
    ASSERT_EQ(Registros("11").size(), 1);
    EXPECT_EQ(Registros("11").at(0).mid(87, 13), "0000001250,35"); // bound to the liquidation
    const QList<QByteArray> documentos = Registros("12");
    ASSERT_EQ(documentos.size(), 2);
    // Offsets 84 to 100 hold the 15-digit document number and the two-digit type. Offset 122 holds
    // each row's own associated value.
    EXPECT_EQ(documentos[0].mid(84, 17) + documentos[0].mid(122, 13),
        "000000000000101"
        "03"
        "0000001000,00");
    EXPECT_EQ(documentos[1].mid(84, 17) + documentos[1].mid(122, 13),
        "000000000000102"
        "03"
        "0000000250,35");
    EXPECT_TRUE(LogComStatus().isEmpty());
}

// A liquidation paid by a cheque and two deductions was sent with its value three times (once
// per split row that pays it): its value is the liquidation's, taken here from DESSUB itself.
TEST_F(OrdemPagamento, LiquidacaoPagaPorChequeEDescontosComSeuValor)
{
    // The cheque row creates the commitment and liquidation with 6056.15. The two rows with
    // DESCONTO add 100.00 each to the order but not to DESSUB.
    Pagamento cheque;
    cheque.valor = 6056.15;
    cheque.cheqn = QStringLiteral("850123");
    cheque.tipoDoc = QStringLiteral("2");
    Pagar(cheque);
    for (int id : { 102, 103 }) {
        Pagamento desconto;
        desconto.novoEmpenho = false;
        desconto.id = id;
        desconto.valor = 100.00;
        desconto.cheqn = QStringLiteral("DESCONTO");
        Pagar(desconto);
    }
    Gerar();
    // The value is read as integer cents, so the comparison does not depend on how a double
    // prints.
    const qint64 centavos
        = banco
              ->Scalar(QStringLiteral(
                  "SELECT CAST(VADEM * 100 AS BIGINT) FROM DESSUB WHERE PKEMP = 1 AND NUMSUB = 1"))
              .toLongLong();
    ASSERT_EQ(centavos, 605615);
    const QList<QByteArray> registros11 = Registros("11");
    ASSERT_EQ(registros11.size(), 1);
    // Removing the comma turns "0000006056,15" into 605615, the DESSUB value. It is neither
    // 6256.15 (the order total) nor a multiple of it.
    EXPECT_EQ(registros11.at(0).mid(74, 13).replace(",", "").toLongLong(), centavos);
}

TEST_F(OrdemPagamento, ChequeQuePagaTresOrdens)
{
    // Each order is a separate commitment and order paid by the same cheque "12345".
    const double valores[] = { 100.10, 200.20, 300.30 };
    for (int i = 0; i < 3; ++i) {
        Pagamento p;
        p.pkemp = p.nempg = 21 + i;
        p.ordpg = 61 + i;
        p.ordpgseq = 11 + i;
        p.id = 401 + i;
        p.valor = valores[i];
        p.cheqn = QStringLiteral("12345");
        p.tipoDoc = QStringLiteral("2");
        Pagar(p);
    }
    Gerar();
    const QList<QByteArray> registros = Registros("12");
    ASSERT_EQ(registros.size(), 3);
    const QByteArray associados[] = { "0000000100,10", "0000000200,20", "0000000300,30" };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(registros[i],
            "12" + ClsOrcamento + "0000" + QByteArray::number(21 + i) + "0000" + QByteArray::number(11 + i)
                + ContaBB
                + "000000000012345"
                  "01"
                  "0000000600,60"
                  "20022017"
                + associados[i] + QByteArray(287, ' ') + seq(4 * i + 3));
}

TEST_F(OrdemPagamento, ContaCaixa)
{
    // Both payments go to the cash account "1" with a null number. That is class 3 in Preencher,
    // which turns the document number into fifteen nines.
    for (int i = 0; i < 2; ++i) {
        Pagamento p;
        p.pkemp = p.nempg = 31 + i;
        p.ordpg = 71 + i;
        p.ordpgseq = 21 + i;
        p.id = 501 + i;
        p.valor = i == 0 ? 10.00 : 15.50;
        p.conta = QStringLiteral("1");
        p.contad = 1;
        p.cheqn = test::nulo();
        p.tipoDoc = QStringLiteral("1");
        Pagar(p);
    }
    Gerar();
    const QList<QByteArray> registros = Registros("12");
    ASSERT_EQ(registros.size(), 2);
    const QByteArray associados[] = { "0000000010,00", "0000000015,50" };
    // From offset 60 on: the cash block, fifteen nines, type "05" and the document value 25.50.
    // That value is 10.00 + 15.50, summed over both cash rows, while the associated value stays
    // per order.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(registros[i].mid(60),
            ContaCaixa
                + "999999999999999"
                  "05"
                  "0000000025,50"
                  "20022017"
                + associados[i] + QByteArray(287, ' ') + seq(4 * i + 3));
    EXPECT_TRUE(LogComStatus().isEmpty());
}

TEST_F(OrdemPagamento, NumeroDoDocumentoVazioZeroOuLetra)
{
    // These are the empty string, "0", a non-digit text and null. The table test maps the first
    // three to the "B" form for class 1, which uses the split row's ID.
    const QVariant numeros[] = { QString(), QStringLiteral("0"), QStringLiteral("ABC"), test::nulo() };
    for (int i = 0; i < 4; ++i) {
        Pagamento p;
        p.pkemp = p.nempg = 41 + i;
        p.ordpg = 81 + i;
        p.ordpgseq = 31 + i;
        p.id = 7001 + i;
        p.cheqn = numeros[i];
        p.tipoDoc = QStringLiteral("2");
        Pagar(p);
    }
    Gerar();
    const QList<QByteArray> registros = Registros("12");
    ASSERT_EQ(registros.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The split row's own key, zero-filled: the number typed says nothing.
        EXPECT_EQ(registros[i].mid(84, 17), "00000000000" + QByteArray::number(7001 + i) + "01");
        // Because each of these falls back to its own ID, the four 1000.00 payments are not summed
        // into 4000.00 as cheques sharing a number would be.
        EXPECT_EQ(registros[i].mid(101, 13), "0000001000,00"); // the order's own total
    }
}

TEST_F(OrdemPagamento, TabelaDosNumerosDeDocumento)
{
    struct Caso
    {
        const char* classe;
        const char* digitado;
        const char* esperado;
    };
    // NumeroDocumentoPagamento takes the account class, the typed number and the split row ID, and
    // returns a letter, ";", and the number. Class 3 gives "A" with fifteen nines. Class 1 keeps a
    // typed number with digits as "C", blanks and leading zeros included ("12 ", "00"). Anything
    // else gives "B" with the ID, here 7.
    const Caso casos[] = {
        { "1", "", "B;7" },
        { "1", "0", "B;7" },
        // Blanks only, or "0" and blanks, were numbered "C;" with no digits: 15 zeros, valued as
        // every such cheque of the month together.
        { "1", " ", "B;7" },
        { "1", "0 ", "B;7" },
        { "1", "   ", "B;7" },
        { "1", "12 ", "C;12 " },
        { "1", "ABC", "B;7" },
        { "1", "abc1", "B;7" },
        { "1", "12345", "C;12345" },
        { "1", "00", "C;00" },
        { "3", "12345", "A;999999999999999" },
        { "3", "", "A;999999999999999" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(
            NumeroDocumentoPagamento(QLatin1String(c.classe), QLatin1String(c.digitado), QStringLiteral("7")),
            QLatin1String(c.esperado))
            << c.classe << " " << c.digitado;
    // TipoDocumentoPagamento maps account class and TIPODOCFINAN: class 3 with "2" gives "05".
    // With class 1, "2" gives "01", "5" gives "03" and "6" gives "02". Other codes, and an empty
    // pair, give "99".
    const char* tipos[][3] = { { "3", "2", "05" }, { "1", "1", "99" }, { "1", "2", "01" }, { "1", "3", "99" },
        { "1", "4", "99" }, { "1", "5", "03" }, { "1", "6", "02" }, { "1", "7", "99" }, { "", "", "99" } };
    for (const auto& t : tipos)
        EXPECT_EQ(TipoDocumentoPagamento(QLatin1String(t[0]), QLatin1String(t[1])), QLatin1String(t[2]))
            << t[0] << " " << t[1];
}

TEST_F(OrdemPagamento, TabelaDosTiposDeRetencao)
{
    // TipoRetencao takes the extra type, extra subtype and revenue code. Extra type 1 maps
    // subtypes 1 to 5 onto 01, 04, 02, 03 and 03. With no extra type, revenue 11120431 gives "02".
    // Type 2/1 gives "02" only with revenue 11120434 and "99" without it.
    const char* casos[][4] = {
        { "1", "1", "", "01" },
        { "1", "2", "", "04" },
        { "1", "3", "", "02" },
        { "1", "4", "", "03" },
        { "1", "5", "11130501", "03" },
        { "", "", "11120431", "02" },
        { "2", "1", "11120434", "02" },
        { "1", "1", "11120431", "01" }, // the extra type decides first
        { "2", "1", "", "99" },
        { "", "", "", "99" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(
            TipoRetencao(QLatin1String(c[0]), QLatin1String(c[1]), QLatin1String(c[2])), QLatin1String(c[3]))
            << c[0] << "/" << c[1] << "/" << c[2];
}

TEST_F(OrdemPagamento, CnpjValido)
{
    // Punctuation is accepted: both forms of the same number pass.
    EXPECT_TRUE(CnpjValido(QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(CnpjValido(QStringLiteral("11222333000181")));
    EXPECT_FALSE(CnpjValido(QStringLiteral("11.222.333/0001-82")));
    // These reject a wrong check digit, a string of repeated digits, a 13-digit number and an
    // empty string.
    EXPECT_FALSE(CnpjValido(QStringLiteral("11.111.111/1111-11")));
    EXPECT_FALSE(CnpjValido(QStringLiteral("1122233300018")));
    EXPECT_FALSE(CnpjValido(QString()));
}

TEST_F(OrdemPagamento, VerificacoesDaOrdem)
{
    struct Caso
    {
        const char* nome;
        std::function<void(Pagamento&)> ajuste;
        const char* sql;
        QString orgao;
        QList<EntradaLogStatus> log;
    };
    const QString erro = QStringLiteral("ERRO");
    // Each case expects exactly one entry, or none. The last field is the file line where the
    // problem shows: 1 for record 10, 2 for the liquidation's record 11, and 4 for the source in
    // record 13.
    const QList<Caso> casos {
        { "tudo certo", {}, nullptr, "1", {} },
        { "orgao vazio", {}, nullptr, "",
            { { erro, QStringLiteral("Código do Órgão"),
                QStringLiteral("O código do órgão não pode ser vazio Origem: entidade 1."),
                QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): campo Órgão"), 1 } } },
        { "tesoureiro sem CPF", {}, "UPDATE TABEMPRESA SET CPF_TESOU = NULL", "1",
            { { erro, "CPF do Responsavel (Tesoureiro)",
                QStringLiteral("O CPF do Tesoureiro não foi informado.") + OrigemTesoureiro,
                ResolverTesoureiro, 1 } } },
        { "tesoureiro sem nome", {}, "UPDATE TABEMPRESA SET NOME_TESOU = ' '", "1",
            { { erro, "Nome do Responsavel (Tesoureiro)",
                QStringLiteral("O Nome do Tesoureiro não foi informado.") + OrigemTesoureiro,
                ResolverTesoureiro, 1 } } },
        { "credor sem documento", {}, "UPDATE DESFOR SET INSMF = NULL", "1",
            { { erro, "CNPJ/CPF do Credor",
                QStringLiteral("O CNPJ/CPF do credor precisa ser informado. Nº da Ordem Pagto: \"5\".")
                    + OrigemCredor,
                ResolverCredor, 1 } } },
        { "CNPJ invalido", {}, "UPDATE DESFOR SET INSMF = '11.222.333/0001-82'", "1",
            { { erro, "CNPJ do Credor",
                QStringLiteral("O CNPJ do credor precisa ser válido. Nº da Ordem Pagto: \"5\".")
                    + OrigemCredor,
                ResolverCredor, 1 } } },
        { "CPF invalido", {}, "UPDATE DESFOR SET INSMF = '529.982.247-26'", "1",
            { { erro, "CPF do Credor",
                QStringLiteral("O CNPJ/CPF do credor precisa ser válido. Nº da Ordem Pagto: \"5\".")
                    + OrigemCredor,
                ResolverCredor, 1 } } },
        { "funcao fora da tabela", {}, "UPDATE DESDIS SET FUNCAO = '99'", "1",
            { { erro, QStringLiteral("Código Função"),
                QStringLiteral("O código 99 de Função não existe na tabela oficial do TCE") + OrigemFicha,
                ResolverFicha, 1 } } },
        { "subfuncao fora da tabela", {}, "UPDATE DESDIS SET SUBFUNCAO = '999'", "1",
            { { erro, QStringLiteral("Código Sub Função"),
                QStringLiteral("O código 999 de Sub Função não existe na tabela oficial do TCE")
                    + OrigemFicha,
                ResolverFicha, 1 } } },
        { "liquidacao com sete digitos", [](Pagamento& p) { p.numsub = 1234567; }, nullptr, "1",
            { { QStringLiteral("ADVERTENCIA"), QStringLiteral("Numero da Liquidação"),
                QStringLiteral(
                    "O Numero da Liquidação da Ordem Pagto: \"41\" Excedeu o limite de 6 digitos. Origem: "
                    "liquidação 1234567 da ordem de pagamento 41 da entidade 1."),
                QStringLiteral(
                    "Corrigir em Contas > Despesa > Liquidação (liquidação 1234567 da ordem de pagamento 41 "
                    "da entidade 1): O Sistema irá utilizar os ultimos 6 digitos deste numero, porem pode "
                    "ocorrer "
                    "duplicidade de registro. Evite Utilizar Numero de Lançamentos de Liquidação Maior "
                    "que 100."),
                2 } } },
        { "fonte vazia", {}, "UPDATE DESCON_DETALHE SET FONGRUPO = NULL", "1",
            { { erro, QStringLiteral("Códigos da Fonte de Recurso"),
                QStringLiteral("O código da Fonte de Recurso não pode ser vazio. Conta: \"102340\"  Origem: "
                               "conta bancária 102340 da entidade 1."),
                QStringLiteral("Corrigir em Contas > Conta Corrente > Manutenção (conta bancária 102340 da "
                               "entidade 1): campo Fonte de Recurso"),
                4 } } },
    };
    // Preencher comes first so the previous case's UPDATE is undone and Pagar can insert the same
    // keys again. Pagar runs before the case's SQL, so the SQL can change the rows just written.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Preencher();
        Pagamento p;
        if (caso.ajuste)
            caso.ajuste(p);
        Pagar(p);
        if (caso.sql)
            banco->Execute(QString::fromUtf8(caso.sql));
        NovoLog();
        Gerar(caso.orgao);
        EXPECT_EQ(LogComStatus(), caso.log);
        // Whatever the log says, every line written keeps the 428-byte width.
        for (const QByteArray& linha : Linhas())
            EXPECT_EQ(linha.size(), 428);
    }
}

TEST_F(OrdemPagamento, LiquidacaoComSeteDigitosGuardaOsUltimosSeis)
{
    Pagamento p;
    // Seven digits: 1234567 becomes its last six, "234567", at offset 60 of record 11.
    p.numsub = 1234567;
    Pagar(p);
    Gerar();
    ASSERT_EQ(Registros("11").size(), 1);
    EXPECT_EQ(Registros("11").at(0).mid(60, 6), "234567");
}

TEST_F(OrdemPagamento, ChequeComApostrofoChegaComoValor)
{
    // A typed number is a value: a quote in it reaches no statement text, and a cheque's value is
    // matched on the number exactly as typed.
    Pagamento p;
    // The other row types the same digits without the quote. The two must not be treated as one
    // cheque.
    p.cheqn = QStringLiteral("12'34");
    p.tipoDoc = QStringLiteral("2");
    Pagar(p);
    Pagamento outra;
    outra.pkemp = outra.nempg = 4;
    outra.ordpg = 42;
    outra.ordpgseq = 6;
    outra.id = 102;
    outra.valor = 50.00;
    outra.cheqn = QStringLiteral("1234");
    Pagar(outra);
    Gerar();
    const QList<QByteArray> registros = Registros("12");
    ASSERT_EQ(registros.size(), 2);
    // The quoted number comes out as "1234" with type "01". Its document value is only its own
    // 1000.00, not 1050.00, because its value is matched on "12'34" as typed.
    EXPECT_EQ(registros[0].mid(84, 30),
        "000000000001234"
        "01"
        "0000001000,00");
    // The second row uses the default document type "5", hence "03" and its own 50.00.
    EXPECT_EQ(registros[1].mid(84, 30),
        "000000000001234"
        "03"
        "0000000050,00");
    EXPECT_TRUE(LogComStatus().isEmpty());
}

TEST_F(OrdemPagamento, OrdemPagaSoPorDesconto)
{
    Pagamento p;
    // A DESCONTO row of type "1" gives document type "99" and a document value of zero.
    p.cheqn = QStringLiteral("DESCONTO");
    p.tipoDoc = QStringLiteral("1");
    Pagar(p);
    Reter(1, 22, 20.00, 1);
    Gerar();
    ASSERT_EQ(Registros("12").size(), 1);
    ASSERT_EQ(Registros("13").size(), 1);
    // No value of its own; the budget deduction still enters the associated value.
    EXPECT_EQ(Registros("12").at(0).mid(84, 51),
        "000000000000101"
        "99"
        "0000000000,00"
        "20022017"
        "0000000020,00");
    // The order value in record 10 is still the split row's 1000.00, even though no money leaves
    // an account.
    EXPECT_EQ(Registros("10").at(0).mid(77, 13), "0000001000,00");
}

// A restos a pagar commitment on a budget line not marked extra met both the budget part (EXTRA
// 'N', no ledger filter) and the restos part (ledger 3211, any EXTRA): its payment was written
// twice, once with the current classification and once with the former one.
TEST_F(OrdemPagamento, RestosAPagarSaiUmaVez)
{
    // The restos payment sits on ficha 2, whose EXTRA is 'N' and whose ledger begins with 3211, so
    // it meets both selections.
    Pagamento p = PagamentoDeRestos();
    p.nempg = 5001;
    Pagar(p);
    // The fixture's line passes both selections as they were written.
    const auto conta = [&](const char* filtro) {
        // The filter text is joined into the statement as written. Only the fixed literals below
        // are passed.
        return banco
            ->Scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES C ON C.PKEMP = R.PKEMP "
                         "INNER JOIN DESDIS D ON D.FICHA = C.FICHA WHERE ")
                + QLatin1String(filtro))
            .toInt();
    };
    // Each filter counts the single split row once, 1 + 1 = 2. This proves the row meets both,
    // while the generated file below has one record 10.
    ASSERT_EQ(conta("D.EXTRA = 'N'") + conta("D.BALCO LIKE '3211%'"), 2);

    Gerar();
    const QList<QByteArray> registros = Registros("10");
    ASSERT_EQ(registros.size(), 1);
    // This is the classification built from the former program "12.361.0002.2002" and category
    // "3.3.90.30.01", followed by Zeros21.
    const QByteArray clsRestos = "0002"
                                 "01"
                                 "01"
                                 "12"
                                 "361"
                                 "2"
                                 "002"
                                 "339030"
                                 "01"
        + Zeros21;
    EXPECT_EQ(registros[0].left(61),
        "10" + clsRestos
            + "005001"
              "000005"
              "2");
    // The commitment date written is the 2016 one, 05 October 2016 as "05102016".
    EXPECT_EQ(registros[0].mid(61, 8), "05102016");
    // A liquidation of an earlier year is numbered with the former commitment key in front.
    ASSERT_EQ(Registros("11").size(), 1);
    // "009311" is the former key 931 followed by liquidation 1, and "10112016" is the 2016
    // liquidation date.
    EXPECT_EQ(Registros("11").at(0).mid(60, 14),
        "009311"
        "10112016");
}

// The movements of an order (records 12): a budget order sends each of its split rows, a negative
// one too; a restos or extra-budget order its positive rows only. One statement reads the three
// kinds; each row is sent under its own order's kind.
TEST_F(OrdemPagamento, MovimentosNegativosSoDaOrdemOrcamentaria)
{
    struct Caso
    {
        int ficha;
        QList<QByteArray> documentos; // document number and type of each record 12
    };
    // Ficha 1 sends both rows, 101 and the reversal 102. Ficha 2 (restos) and ficha 3
    // (extra-budget) send only 101.
    const Caso casos[] = {
        { 1, { "00000000000010103", "00000000000010203" } },
        { 2, { "00000000000010103" } },
        { 3, { "00000000000010103" } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ficha);
        // Only the payment tables are cleared. The DESDIS, DESCON and RECDIS rows from SetUp stay
        // for every case.
        banco->Execute(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO"));
        banco->Execute(QStringLiteral("DELETE FROM SUBORD"));
        banco->Execute(QStringLiteral("DELETE FROM ORDPAG"));
        banco->Execute(QStringLiteral("DELETE FROM DESSUB"));
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        Pagamento p = caso.ficha == 2 ? PagamentoDeRestos() : Pagamento {};
        p.ficha = caso.ficha;
        Pagar(p);
        // The copy keeps the order and commitment keys, so the reversal joins the same order as a
        // second split row with a negative value.
        Pagamento estorno = p;
        estorno.novoEmpenho = false;
        estorno.id = 102;
        estorno.valor = -200.00;
        Pagar(estorno);
        Gerar();
        QList<QByteArray> documentos;
        for (const QByteArray& registro : Registros("12"))
            documentos << registro.mid(84, 17);
        EXPECT_EQ(documentos, caso.documentos);
        ASSERT_EQ(Registros("10").size(), 1);
    }
}

// The register of restos liquidations replaced the number after the six-digit rule had been
// applied, so a longer registered number reached the line whole (the old formatter does not cut
// a number field) and pushed every later field.
TEST_F(OrdemPagamento, LiquidacaoRegistradaLongaObedeceOsSeisDigitos)
{
    // Ret with "N" does not cut a seven-character number to six. The six-digit cut must therefore
    // happen before the value reaches it.
    ASSERT_EQ(sicom::Ret(QStringLiteral("N"), QStringLiteral("7654321"), 6).size(), 7);
    Pagamento p;
    p.ficha = 2;
    p.nempg = 5002;
    p.empenho = QDate(2016, 10, 5);
    p.liquidacao = QDate(2016, 11, 10);
    p.cfproAnt = QStringLiteral("04.122.0001.2001");
    p.catecAnt = QStringLiteral("3.3.90.39.00");
    Pagar(p);
    // The register row for order key 41 supplies the number, date and value of the restos
    // liquidation that record 11 carries.
    banco->Execute(
        QStringLiteral("INSERT INTO TCEMS_LIQRESTOS (EMPRESA, NUMEMP, NUMOP, NUMLIQ, DATALIQ, VALORLIQ) "
                       "VALUES (1, 5002, 41, ?, ?, 987.65)"),
        { 7654321, QDate(2016, 12, 1) });
    Gerar();
    ASSERT_EQ(Registros("11").size(), 1);
    const QByteArray r11 = Registros("11").at(0);
    EXPECT_EQ(r11.size(), 428);
    // The register's 7654321 is cut to "654321". Its date, 01/12/2016, and its value 987.65
    // replace the liquidation's, and the line keeps 428 bytes.
    EXPECT_EQ(r11.mid(60, 27),
        "654321"
        "01122016"
        "0000000987,65");
    const QList<EntradaLogStatus> log = LogComStatus();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].status, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(log[0].campo, QStringLiteral("Numero da Liquidação"));
}

// A registered liquidation whose value was left blank went out with 0,00 and no log entry; the
// line now keeps the value the accounting gives for that liquidation and the log says why.
TEST_F(OrdemPagamento, LiquidacaoRegistradaSemValorRegistradaNoLog)
{
    Pagamento p;
    p.ficha = 2;
    p.nempg = 5003;
    p.empenho = QDate(2016, 10, 5);
    p.liquidacao = QDate(2016, 11, 10);
    p.cfproAnt = QStringLiteral("04.122.0001.2001");
    p.catecAnt = QStringLiteral("3.3.90.39.00");
    Pagar(p);
    Gerar();
    ASSERT_EQ(Registros("11").size(), 1);
    // What the line carries without a register row: the accounting's own value.
    const QByteArray valorDaContabilidade = Registros("11").at(0).mid(74, 13);
    ASSERT_NE(valorDaContabilidade, "0000000000,00");

    // With VALORLIQ NULL the register still provides number 77 and its date, but not the value.
    banco->Execute(
        QStringLiteral("INSERT INTO TCEMS_LIQRESTOS (EMPRESA, NUMEMP, NUMOP, NUMLIQ, DATALIQ, VALORLIQ) "
                       "VALUES (1, 5003, 41, 77, ?, NULL)"),
        { QDate(2016, 12, 1) });
    Gerar();
    ASSERT_EQ(Registros("11").size(), 1);
    const QByteArray r11 = Registros("11").at(0);
    EXPECT_EQ(r11.mid(60, 14),
        "000077"
        "01122016");
    EXPECT_EQ(r11.mid(74, 13), valorDaContabilidade);
    const QList<EntradaLogStatus> log = LogComStatus();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].status, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(log[0].campo, QStringLiteral("Valor da Liquidação"));
}

// The extra-budget number is the order key, which may have more digits than the field.
TEST_F(OrdemPagamento, NumeroExtraOrcamentarioLongoCortadoERegistrado)
{
    // An order key of 1700001 has seven digits, and Ret alone would keep all seven.
    ASSERT_EQ(sicom::Ret(QStringLiteral("N"), QStringLiteral("1700001"), 6).size(), 7);
    Pagamento p;
    p.ficha = 3;
    p.ordpg = 1700001;
    Pagar(p);
    Gerar();
    for (const QByteArray& linha : Linhas())
        EXPECT_EQ(linha.size(), 428);
    const QList<EntradaLogStatus> log = LogComStatus();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].campo, QStringLiteral("Número Extra-Orçamentário"));
    EXPECT_EQ(log[0].registro, 1);
}

// An account without class kept the account values of the movement written before it: the
// record went out with another account's bank, agency and number.
TEST_F(OrdemPagamento, ContaSemClasseEscritaComOsProprios)
{
    // This adds a second account with a NULL CLASSPI and its own source detail 9.
    banco->Execute(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CLASSPI) VALUES "
                                  "('557781', 1, '104', '1234', NULL)"));
    banco->Execute(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO) "
                                  "VALUES (9, '557781', '1', '00', '000')"));
    Pagar({});
    Pagamento semClasse;
    semClasse.pkemp = semClasse.nempg = 4;
    semClasse.ordpg = 42;
    semClasse.ordpgseq = 6;
    semClasse.id = 102;
    semClasse.conta = QStringLiteral("557781");
    semClasse.contad = 9;
    Pagar(semClasse);
    Gerar();
    const QList<QByteArray> registros = Registros("12");
    ASSERT_EQ(registros.size(), 2);
    EXPECT_EQ(registros[0].mid(60, 24), ContaBB);
    // Its own bank 104 and agency 1234 are written, and 557781 splits into "000000055778" and
    // digit "1". The NULL class comes out as "00".
    EXPECT_EQ(registros[1].mid(60, 24),
        "01"
        "104"
        "1234"
        "000000055778"
        "1"
        "00");
    EXPECT_EQ(Registros("13").at(1).mid(60, 24),
        "01"
        "104"
        "1234"
        "000000055778"
        "1"
        "00");
    const QList<EntradaLogStatus> log = LogComStatus();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].descricao,
        QStringLiteral("O Tipo da Conta Corrente \"557781\" da Empresa \"1\" não foi informado Origem: conta "
                       "bancária 557781 da entidade 1."));
    EXPECT_EQ(log[0].registro, 7);
}

TEST_F(OrdemPagamento, AvisoDeNumeroDeChequeSoComArquivoDeTeste)
{
    // "CH-A" is a cheque number with non-digits. Without the marker file, the run logs nothing for
    // it.
    Pagamento p;
    p.cheqn = QStringLiteral("CH-A");
    p.tipoDoc = QStringLiteral("2");
    Pagar(p);
    Gerar();
    EXPECT_TRUE(LogComStatus().isEmpty());

    // The marker is an empty teste.crc in the executable folder. Its presence alone turns on the
    // warning, and TearDown points the folder away again.
    DefinirPastaExecutavel(pasta.path());
    QFile marca(pasta.filePath(QStringLiteral("teste.crc")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    NovoLog();
    Gerar();
    const QList<EntradaLogStatus> esperado { { QStringLiteral("ADVERTENCIA"),
        QStringLiteral("Numero de Documento do Pagamento"),
        QStringLiteral(
            "A Ordem de Pagamento \"5\" esta com o Numero do Documento inválido (\"CH-A\") para Tipo de "
            "Documento \"CHEQUE\". (Só pode conter numeros). O arquivo poderá ser validado, porem se der "
            "erros de ordem de pagamento, reveja estes pagamentos. Origem: ordem de pagamento 5 da entidade "
            "1."),
        QStringLiteral(
            "Corrigir em Contas > Ordem de Pagamento (ordem de pagamento 5 da entidade 1): campo Numero "
            "do Documento"),
        1 } };
    EXPECT_EQ(LogComStatus(), esperado);
}

TEST_F(OrdemPagamento, ChaveDosLancamentosDaOrdem)
{
    Pagar({});
    // The journal maps OrdPgSeq to a sequence. "41" is the default order's ORDPG key, and "99"
    // matches no order.
    ClientDataSet diario;
    diario.AddField(QStringLiteral("OrdPgSeq"), FieldType::String, 20);
    diario.AddField(QStringLiteral("Sequencia"), FieldType::Integer);
    diario.CreateDataSet();
    diario.AppendRecord({ "41", 700 });
    diario.AppendRecord({ "99", 701 });
    // Both the journal set and the flag must be in place before Gerar for the keys to be recorded.
    gera->DefinirCdsGerarLnc(&diario);
    estado.vbCheckGerarPlanoConta = true;
    Gerar();
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("700")),
        "10" + QString::fromLatin1(Linhas().at(0).left(60)));
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("701")), QStringLiteral("00"));
}

TEST_F(OrdemPagamento, ContasDaConsultaSaoAsDoMotor)
{
    // The movements' statement carries the engine's account columns for both settings, once: the
    // three kinds of order are read in one pass.
    estado.ContaTce = false;
    // Builds the engine's account-column fragment under each ContaTce setting, to match against
    // the generator's statements.
    const QString sem = gera->PreparaSQL_ContaCorrente(QStringLiteral("H"));
    estado.ContaTce = true;
    const QString com = gera->PreparaSQL_ContaCorrente(QStringLiteral("H"));
    int achados = 0;
    // Only the statements registered from the generator's source that select a CONTACORRENTE
    // column are checked. Exactly two are expected.
    for (const SqlRegistrado* sql : SqlsRegistrados()) {
        if (!sql->Origem().endsWith(QStringLiteral("AnexoII_OrdemPagamento.cpp"))
            || !sql->Texto().contains(QStringLiteral("as CONTACORRENTE")))
            continue;
        ++achados;
        EXPECT_TRUE(sql->Texto().contains(sem) || sql->Texto().contains(com));
        // One fragment, once per statement: a count of 2 would mean the account columns were
        // duplicated.
        EXPECT_EQ(sql->Texto().count(sem) + sql->Texto().count(com), 1);
    }
    EXPECT_EQ(achados, 2);
}

// An amount no statement can hold stopped the run with the engine's English overflow text; the
// payment or retention is now named in Portuguese, with the record and field it goes to.
TEST_F(OrdemPagamento, ValorImpossivelNomeiaOPagamento)
{
    struct Caso
    {
        const char* nome;
        const char* sql;
        double valor;
        QString linha;
        // A payment is corrected in its order, a retention in the liquidation that holds it.
        QString tela = QStringLiteral("Contas > Ordem de Pagamento");
    };
    const QString pagamento = QStringLiteral(
        "O valor %1 do Pagamento de 20/02/2017 da Ordem de Pagamento 41 (da Liquidação 1 do Empenho \"3\" de "
        "03/02/2017) excede o maior valor que o campo \"Valor da Ordem de Pagamento\" do registro 10 do "
        "arquivo OPS0217.TXT (13 posições) admite.");
    // A payment over the 13-position field is printed as "1e+300", or with two decimals for
    // 1.2e17. The retention case overrides the correction screen with the liquidation's.
    const QList<Caso> casos {
        { "pagamento 1e300", "UPDATE RATEIO_PAGAMENTO SET VALOR = ?", 1e300, pagamento.arg("1e+300") },
        { "pagamento 1,2e17", "UPDATE RATEIO_PAGAMENTO SET VALOR = ?", 1.2e17,
            pagamento.arg("120000000000000000,00") },
        { "retenção 1e300", "UPDATE DESCSUB SET VALOR = ?", 1e300,
            QStringLiteral(
                "O valor 1e+300 da Retenção da Liquidação 1 do Empenho \"3\" de 03/02/2017 excede o "
                "maior valor que o campo \"Valor da Retenção\" do registro 14 do arquivo "
                "OPS0217.TXT (13 posições) admite."),
            QStringLiteral("Contas > Despesa > Liquidação") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Preencher undoes the previous case's UPDATE, and NovoLog empties the log before the run.
        Preencher();
        Pagar({});
        Reter(1, 20, 110.00, 1);
        banco->Execute(QString::fromLatin1(caso.sql), { caso.valor });
        NovoLog();
        QString mensagem;
        // The run is expected to stop with an exception. Its text is read through what() as UTF-8.
        try {
            Gerar();
        } catch (const std::exception& erro) {
            mensagem = QString::fromUtf8(erro.what());
        }
        EXPECT_EQ(mensagem,
            QStringLiteral("O arquivo OPS0217.TXT não pôde ser gerado:\n") + caso.linha
                + QStringLiteral("\n\nCorrija o valor na base de dados e gere a remessa novamente."));
        ASSERT_EQ(LogComStatus().size(), 1);
        const EntradaLogStatus entrada = LogComStatus().first();
        EXPECT_EQ(entrada.status, QStringLiteral("ERRO"));
        EXPECT_EQ(entrada.descricao,
            caso.linha + QStringLiteral(" O arquivo não foi gerado. Origem: empenho 3 de 03/02/2017."));
        EXPECT_EQ(entrada.resolver,
            QStringLiteral("Corrigir em ") + caso.tela
                + QStringLiteral(" (empenho 3 de 03/02/2017): Corrigir o valor."));
        // No OPS0217.TXT is left behind, so the error leaves no partial file.
        EXPECT_FALSE(Existe(QStringLiteral("OPS0217.TXT")));
    }
}

// A field the court cannot read names the row it comes from and the window that corrects it: the
// budget line, the commitment, the creditor, the treasurer, the order and the bank account.
TEST_F(OrdemPagamento, CampoInvalidoNomeiaALinhaEAJanela)
{
    struct Caso
    {
        const char* nome;
        const char* sql;
        QString campo, descricao, resolver;
    };
    const QString soNumeros = QStringLiteral("o leiaute do TCE admite somente números neste campo.");
    // Each case writes a letter where a digit belongs, except one that stores accented text as
    // UTF-8 bytes. The value is still written as given, and the log names the row and the window.
    const QList<Caso> casos {
        { "programa da ficha", "UPDATE DESDIS SET PROGRAMA = '00O1' WHERE FICHA = 1",
            QStringLiteral("Código do Programa"),
            QStringLiteral("O valor \"00O1\" do campo numérico \"Código do Programa\" tem caracteres que não "
                           "são dígitos e foi gravado como \"00O1\". Origem: ficha da despesa do empenho 3."),
            QStringLiteral(
                "Corrigir em Contas > Despesa > Fichas da Despesa (ficha da despesa do empenho 3): ")
                + soNumeros },
        { "subelemento do empenho", "UPDATE DESPES SET DESDOBRO = 'O1'", QStringLiteral("Subelemento"),
            QStringLiteral("O valor \"O1\" do campo numérico \"Subelemento\" tem caracteres que não são "
                           "dígitos e foi gravado como \"O1\". Origem: empenho 3."),
            QStringLiteral("Corrigir em Contas > Despesa > Empenho (empenho 3): ") + soNumeros },
        { "documento do credor", "UPDATE DESFOR SET INSMF = '1122233300018I'",
            QStringLiteral("CNPJ/CPF do Credor"),
            QStringLiteral(
                "O valor \"1122233300018I\" do campo numérico \"CNPJ/CPF do Credor\" tem caracteres "
                "que não são dígitos e foi gravado como \"1122233300018I\". Origem: credor 1 do "
                "empenho 3."),
            QStringLiteral(
                "Corrigir em Contas > Cadastros Auxiliares > Fornecedores (credor 1 do empenho 3): ")
                + soNumeros },
        { "CPF do tesoureiro", "UPDATE TABEMPRESA SET CPF_TESOU = '5299822472S'",
            QStringLiteral("CPF do Responsavel (Tesoureiro)"),
            QStringLiteral(
                "O valor \"5299822472S\" do campo numérico \"CPF do Responsavel (Tesoureiro)\" tem "
                "caracteres que não são dígitos e foi gravado como \"5299822472S\". Origem: "
                "tesoureiro da entidade 1."),
            QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > Entidades Contábeis > Aba Cargos da "
                           "Entidade (tesoureiro da entidade 1): ")
                + soNumeros },
        { "historico da ordem", "UPDATE ORDPAG SET PRODU = 'PAGAMENTO DE CAFÃ©'",
            QStringLiteral("Especificação da Ordem de Pagamento"),
            QStringLiteral("O texto \"PAGAMENTO DE CAFÃ©\" do campo \"Especificação da Ordem de "
                           "Pagamento\" está gravado na base de dados em UTF-8 (\"PAGAMENTO DE CAFé\") e "
                           "o TCE o lerá como está, na linha 1. Origem: ordem de pagamento 5."),
            QStringLiteral("Corrigir em Contas > Ordem de Pagamento (ordem de pagamento 5): regravar o texto "
                           "com a acentuação correta.") },
        { "fonte da conta", "UPDATE DESCON_DETALHE SET FONGRUPO = 'I' WHERE CONTAD = 2",
            QStringLiteral("Códigos da Fonte de Recurso"),
            QStringLiteral(
                "O valor \"I00000\" do campo numérico \"Códigos da Fonte de Recurso\" tem caracteres "
                "que não são dígitos e foi gravado como \"I00000\". Origem: conta bancária "
                "001/0789/102340."),
            QStringLiteral(
                "Corrigir em Contas > Conta Corrente > Manutenção (conta bancária 001/0789/102340): ")
                + soNumeros },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts again from Preencher and the default payment, then changes one field.
        Preencher();
        Pagar({});
        banco->Execute(QString::fromUtf8(caso.sql));
        NovoLog();
        Gerar();
        // The entries are filtered by field, so other messages the change may cause do not count.
        // On failure the whole log is printed.
        const QList<EntradaLogStatus> entradas = test::EntradasDoCampo(gera->CdsLog(), caso.campo);
        ASSERT_EQ(entradas.size(), 1) << ::testing::PrintToString(LogComStatus());
        EXPECT_EQ(entradas.first().descricao, caso.descricao);
        EXPECT_EQ(entradas.first().resolver, caso.resolver);
    }
}

} // namespace

} // namespace anexo_ii_ordem_pagamento_test

} // namespace SICOM_UNITY_ID
