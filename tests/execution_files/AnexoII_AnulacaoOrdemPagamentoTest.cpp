#include "common/ArquivoGerado.h"
#include "execution_files/TrechosPagamento.h"
#include "generation/MunicipioTeste.h"

#include "execution_files/AnexoII_AnulacaoOrdemPagamento.h"

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

// The file's names apart from those of the other sources compiled with it in one batch.
namespace anexo_ii_anulacao_ordem_pagamento_test {

namespace {

using namespace sicom::test::pagamento;
// Unit, bank, agency, the account with its check digit (13) and the account's class.
const QByteArray ContaBB = "01"
                           "001"
                           "0789"
                           "0000000102340"
                           "01";
const QString ResolverSemLiquidacao = QStringLiteral(
    "Corrigir em Contas > Ordem de Pagamento (anulação da ordem de pagamento 44 do empenho 4): "
    "Anulação: vincule a anulação à liquidação que foi paga");

QByteArray seq(int linha)
{
    return QByteArray::number(linha).rightJustified(6, '0');
}

QByteArray especificacao(const char* texto)
{
    return QByteArray(texto).leftJustified(200, ' ');
}

QByteArray trailer(int linha)
{
    return "99" + QByteArray(383, ' ') + seq(linha);
}

// One commitment, its liquidation (NUMSUB 1), the order and one payment-split row.
struct Pagamento
{
    int pkemp = 1;
    int nempg = 3;
    int ficha = 1;
    int ordpg = 41;
    int ordpgseq = 5;
    int id = 4711;
    double valor = 1000.00;
    QString conta = QStringLiteral("102340");
    int contad = 2;
    QVariant cheqn = QStringLiteral("TED1");
    QString tipoDoc = QStringLiteral("5");
    QDate empenho = QDate(2017, 2, 3);
    QDate liquidacao = QDate(2017, 2, 10);
    QDate pagamento = QDate(2017, 2, 20);
    QVariant pkempa, pkempr, cfproAnt, catecAnt, codUniMs;
    bool novoEmpenho = true; // false: another split row of an existing commitment and order
};

// The annulment of part of a paid liquidation by an order of the month.
struct Anulacao
{
    int pkemp = 1;
    int nempg = 3;
    int numsub = 2; // the annulment's own liquidation row
    int numsuba = 1; // the liquidation whose payment it annuls
    int numliq = 1;
    int ordpg = 42;
    int ordpgseq = 6;
    int id = 4800;
    double valor = 400.00;
    QDate data = QDate(2017, 2, 25);
    QString conta = QStringLiteral("102340");
    int contad = 2;
    QVariant cheqn = QStringLiteral("EST1");
};

using EntradaLogStatus = test::EntradaDoLog;

class AnulacaoOrdemPagamento : public test::MunicipioFixture
{
protected:
    void SetUp() override
    {
        Preparar(Anexo::II);
        if (HasFatalFailure())
            return;
        estado.CheckTXT.append(
            { QStringLiteral("AOP   - ARQUIVO DAS ANULAÇÕES DAS ORDENS DE PAGAMENTO"), true, true });
        gera->CriarARQ_FR_Comparativo();
        Preencher();
    }

    void Preencher()
    {
        for (const char* tabela :
            { "RATEIO_PAGAMENTO", "SUBORD", "ORDPAG", "DESCSUB", "DESSUB", "DESPES", "DESDIS",
                "DESCON_DETALHE", "DESCON", "DESFOR", "RECDIS", "EXTRA", "TIPO_EXTRA", "TCEMS_LIQRESTOS" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        banco->Execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (?, ?, ?, ?)"),
            { 1, "PAPELARIA CENTRAL LTDA", "12.345.678/0001-90", "1" });
        const QString conta = QStringLiteral(
            "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CLASSPI) VALUES (?, 1, ?, ?, ?)");
        banco->Execute(conta, { "102340", "001", "0789", "1" });
        banco->Execute(conta, { "1", test::nulo(), test::nulo(), "3" });
        banco->Execute(conta, { "507894", "001", "0789", test::nulo() }); // no class
        const QString detalhe
            = QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, "
                             "VINGRUPO) VALUES (?, ?, '1', '00', '000')");
        banco->Execute(detalhe, { 2, "102340" });
        banco->Execute(detalhe, { 1, "1" });
        banco->Execute(detalhe, { 3, "507894" });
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
        const QString receita = QStringLiteral(
            "INSERT INTO RECDIS (FICHA, EMPRESA, COD_MS, EXTRA, FICHA_EXTRA) VALUES (?, 1, ?, ?, ?)");
        banco->Execute(receita, { 20, test::nulo(), "S", 10 }); // INSS withheld: type 01
        banco->Execute(receita, { 21, test::nulo(), "S", 11 }); // a deposit: type 99
        banco->Execute(receita, { 22, "11130501", "N", test::nulo() }); // ISSQN, a budget revenue line
    }

    void Pagar(const Pagamento& p)
    {
        if (p.novoEmpenho) {
            banco->Execute(
                QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, "
                               "DESDOBRO, PKEMPA, PKEMPR, CFPRO_ANT, CATEC_ANT, CODUNI_MS) "
                               "VALUES (?, ?, 'OR', ?, ?, ?, 1, '00', ?, ?, ?, ?, ?)"),
                { p.pkemp, p.nempg, p.ficha, p.empenho, p.valor, p.pkempa, p.pkempr, p.cfproAnt, p.catecAnt,
                    p.codUniMs });
            banco->Execute(
                QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, VAPAG, DTPAG) "
                               "VALUES (?, 1, 1, ?, ?, ?, ?)"),
                { p.pkemp, p.liquidacao, p.valor, p.valor, p.pagamento });
            banco->Execute(
                QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DATAE, DTPAG, VALOR, DESCO, "
                               "PRODU) VALUES (?, ?, 1, ?, ?, ?, 0, ?)"),
                { p.ordpg, p.ordpgseq, p.liquidacao, p.pagamento, p.valor,
                    QStringLiteral("PAGAMENTO\r\nDA NOTA %1").arg(p.nempg) });
            banco->Execute(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, 1)"),
                { p.ordpg, p.pkemp });
        }
        banco->Execute(
            QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, "
                           "EMPRESA, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR, DESCO, DTLAN) "
                           "VALUES (?, ?, 1, ?, ?, ?, 1, ?, ?, ?, ?, ?, 0, ?)"),
            { p.id, p.pkemp, p.nempg, p.ordpg, p.ordpgseq, p.conta, p.contad, p.cheqn, p.tipoDoc, p.valor,
                p.pagamento });
    }

    void Anular(const Anulacao& a)
    {
        banco->Execute(
            QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, NUMLIQ, DATAE, VADEM, VAPAG, "
                           "DTPAG) VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
            { a.pkemp, a.numsub, a.numsuba, a.numliq, a.data, -a.valor, a.data });
        banco->Execute(
            QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DATAE, DTPAG, VALOR, DESCO, "
                           "PRODU) VALUES (?, ?, 1, ?, ?, ?, 0, 'ESTORNO')"),
            { a.ordpg, a.ordpgseq, a.data, a.data, -a.valor });
        banco->Execute(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, ?)"),
            { a.ordpg, a.pkemp, a.numsub });
        banco->Execute(
            QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, "
                           "EMPRESA, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR, DESCO, DTLAN) "
                           "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, '5', ?, 0, ?)"),
            { a.id, a.pkemp, a.numsub, a.nempg, a.ordpg, a.ordpgseq, a.conta, a.contad, a.cheqn, -a.valor,
                a.data });
    }

    void Reter(int pkemp, int ficha, double valor, int id)
    {
        banco->Execute(QStringLiteral("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, COMP) "
                                      "VALUES (?, ?, 1, ?, ?, 'S')"),
            { id, pkemp, ficha, valor });
    }

    void Gerar() { ANEXO_II_AOP(Contexto(QStringLiteral("1"), QStringLiteral("1"))); }

    QList<QByteArray> Linhas() { return test::LinhasDoArquivo(Conteudo(QStringLiteral("AOP0217.TXT"))); }

    QList<QByteArray> Registros(const char* tipo) { return test::RegistrosDoTipo(Linhas(), tipo); }

    QList<EntradaLogStatus> LogComStatus() { return test::EntradasDoLog(gera->CdsLog()); }

    double EntradaAop(const QString& fonte)
    {
        ClientDataSet& fr = gera->CdsFR;
        fr.SetFiltered(false);
        double total = 0;
        for (fr.First(); !fr.Eof(); fr.Next())
            if (fr.FieldByName(QStringLiteral("FONTERECURSO")).AsString() == fonte)
                total += fr.FieldByName(QStringLiteral("AOP")).AsFloat();
        return total;
    }
};

TEST_F(AnulacaoOrdemPagamento, MesSemAnulacoesSoTrailer)
{
    Pagar({}); // a payment of the month that nothing annuls
    Gerar();
    EXPECT_EQ(Linhas(), QList<QByteArray> { trailer(1) });
    EXPECT_TRUE(LogComStatus().isEmpty());
}

TEST_F(AnulacaoOrdemPagamento, OrdemOrcamentariaAnuladaEmParte)
{
    Pagar({});
    Reter(1, 20, 110.00, 1); // INSS withheld on an extra line: given back in record 14
    Reter(1, 22, 20.00, 2); // ISSQN booked to budget revenue: into the annulled value of the document
    Anular({});
    Gerar();
    // Line key: the annulled order's commitment 3, order sequence 5, annulled on 25/02 by annulment 2.
    const QByteArray comum = ClsOrcamento
        + "000003"
          "000005"
          "25022017"
          "002";
    const QList<QByteArray> esperado {
        // The creditor's CNPJ keeps all its digits: cut to fourteen characters before its mask was
        // removed, "12.345.678/0001-90" used to become 00012345678000.
        "10" + comum
            + "2"
              "03022017"
              "20022017"
              "0000001000,00"
              "0000000400,00"
            + Credor + "2" + "12345678000190" + especificacao("PAGAMENTODA NOTA 3") + "000000" + seq(1),
        "11" + comum
            + "000001"
              "10022017"
              "0000000400,00"
            + QByteArray(287, ' ') + seq(2),
        // "B;4711": the annulled order's own split row; the value of the whole annulled order.
        "12" + comum + ContaBB
            + "000000000004711"
              "03"
              "0000001000,00"
              "25022017"
              "0000000420,00"
            + QByteArray(239, ' ') + seq(3),
        "13" + comum + ContaBB
            + "000000000004711"
              "100000"
              "0000000420,00"
            + QByteArray(256, ' ') + seq(4),
        "14" + comum
            + "01"
              "0000000110,00"
              "000000"
            + QByteArray(293, ' ') + seq(5),
        trailer(6),
    };
    EXPECT_EQ(Linhas(), esperado);
    EXPECT_TRUE(LogComStatus().isEmpty());
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
    EXPECT_DOUBLE_EQ(EntradaAop(QStringLiteral("100000")), 420.00);
}

TEST_F(AnulacaoOrdemPagamento, OrdemExtraOrcamentariaComLiquidacaoMarcadora)
{
    Pagamento p;
    p.pkemp = p.nempg = 7;
    p.ficha = 3;
    p.ordpg = 55;
    p.ordpgseq = 9;
    p.id = 901;
    p.valor = 300.00;
    p.cheqn = QStringLiteral("12-A"); // a cheque typed with a letter after its digits
    p.tipoDoc = QStringLiteral("2");
    p.pagamento = p.empenho = p.liquidacao = QDate(2017, 2, 15);
    Pagar(p);
    Reter(7, 21, 15.00, 1);
    Anulacao a;
    a.pkemp = a.nempg = 7;
    a.ordpg = 56;
    a.ordpgseq = 10;
    a.id = 902;
    a.valor = 300.00;
    a.data = QDate(2017, 2, 26);
    Anular(a);
    Gerar();
    // No commitment number, the order key as extra-budget number, no record 11.
    const QByteArray comum = ClsExtra
        + "000000"
          "000009"
          "26022017"
          "002";
    const QList<QByteArray> esperado {
        "10" + comum
            + "9"
              "00000000"
              "15022017"
              "0000000300,00"
              "0000000300,00"
            + Credor + "2" + "12345678000190" + especificacao("PAGAMENTODA NOTA 7") + "000055" + seq(1),
        "12" + comum + ContaBB
            + "000000000000012"
              "01"
              "0000000300,00"
              "15022017"
              "0000000300,00"
            + QByteArray(239, ' ') + seq(2),
        "13" + comum + ContaBB
            + "000000000000012"
              "100000"
              "0000000300,00"
            + QByteArray(256, ' ') + seq(3),
        "14" + comum
            + "99"
              "0000000015,00"
              "000000"
            + QByteArray(293, ' ') + seq(4),
        trailer(5),
    };
    EXPECT_EQ(Linhas(), esperado);
    EXPECT_TRUE(LogComStatus().isEmpty());
    EXPECT_DOUBLE_EQ(EntradaAop(QStringLiteral("100000")), 0.0); // extra-budget: no funding-source entry
}

TEST_F(AnulacaoOrdemPagamento, DocumentoEmCaixa)
{
    Pagamento p;
    p.conta = QStringLiteral("1");
    p.contad = 1;
    p.cheqn = test::nulo();
    p.tipoDoc = QStringLiteral("1");
    p.ficha = 3;
    Pagar(p);
    Anulacao a;
    a.conta = QStringLiteral("1");
    a.contad = 1;
    a.valor = 1000.00;
    Anular(a);
    Gerar();
    const QList<QByteArray> registros = Registros("12");
    ASSERT_EQ(registros.size(), 1);
    // Cash: "A;999999999999999" in the table, its fifteen digits in the file.
    EXPECT_EQ(registros[0].mid(71, 41),
        "01"
        "999"
        "9999"
        "0999999999999"
        "03"
        "999999999999999"
        "05");
}

// The annulled value reaches the line once per annulment: the annulled order's two split rows of
// the same commitment, paid on two dates, are two rows of one line. Each used to add the
// annulment again to the line, to its liquidation and to its document (800, 800, 800).
TEST_F(AnulacaoOrdemPagamento, AnulacaoContaUmaVezPorLinha)
{
    Pagar({});
    Pagamento outra;
    outra.novoEmpenho = false;
    outra.id = 4712;
    outra.valor = 500.00;
    outra.pagamento = QDate(2017, 2, 21);
    Pagar(outra);
    Anular({});
    Gerar();
    const QList<QByteArray> linhas = Linhas();
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0].mid(101, 13), "0000000400,00"); // annulled value of the line
    EXPECT_EQ(linhas[1].mid(85, 13), "0000000400,00"); // of its liquidation
    EXPECT_EQ(linhas[2].mid(133, 13), "0000000400,00"); // of its document
    EXPECT_EQ(linhas[2].mid(112, 13), "0000001500,00"); // the whole annulled order
    EXPECT_DOUBLE_EQ(EntradaAop(QStringLiteral("100000")), 400.00);
}

// A link whose liquidation cannot be found is told in the log; its documents stay out of the file
// and of the comparison. They used to hang under the liquidation of the line collected before
// (an order and commitment not their own), or vanish while their amount went to the comparison.
TEST_F(AnulacaoOrdemPagamento, DocumentoSemLiquidacaoVaiAoLog)
{
    Pagar({});
    Anular({});
    Pagamento p;
    p.pkemp = p.nempg = 4;
    p.ordpg = 43;
    p.ordpgseq = 7;
    p.id = 4713;
    Pagar(p);
    Anulacao a;
    a.pkemp = a.nempg = 4;
    a.numliq = 99; // no such liquidation
    a.ordpg = 44;
    a.ordpgseq = 8;
    a.id = 4801;
    a.valor = 100.00;
    Anular(a);
    Gerar();
    ASSERT_EQ(Registros("10").size(), 2);
    ASSERT_EQ(Registros("11").size(), 1);
    const QList<QByteArray> documentos = Registros("12");
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(documentos[0].mid(48, 6), "000003"); // under its own commitment's line
    EXPECT_EQ(documentos[0].mid(133, 13), "0000000400,00");
    EXPECT_EQ(LogComStatus(),
        (QList<EntradaLogStatus> { { QStringLiteral("ERRO"), QStringLiteral("Numero da Liquidação"),
            QStringLiteral(
                "A anulação da Ordem Pagto: \"44\" do Empenho \"4\" não tem liquidação vinculada; seus "
                "documentos e retenções não foram gerados. Origem: anulação da ordem de pagamento 44 do "
                "empenho 4."),
            ResolverSemLiquidacao, 1 } }));
    EXPECT_DOUBLE_EQ(EntradaAop(QStringLiteral("100000")), 400.00);
}

TEST_F(AnulacaoOrdemPagamento, NumeroDeLiquidacaoLongoUsaOsSeisUltimos)
{
    Pagar({});
    banco->Execute(QStringLiteral("UPDATE DESSUB SET NUMSUB = 1234567, NUMLIQ = 1234567 WHERE PKEMP = 1"));
    banco->Execute(QStringLiteral("UPDATE SUBORD SET NUMSUB = 1234567 WHERE ORDPG = 41"));
    banco->Execute(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET NUMSUB = 1234567 WHERE ID = 4711"));
    Anulacao a;
    a.numsuba = a.numliq = 1234567;
    Anular(a);
    Gerar();
    const QList<QByteArray> liquidacoes = Registros("11");
    ASSERT_EQ(liquidacoes.size(), 1);
    EXPECT_EQ(liquidacoes[0].mid(71, 6), "234567");
    // Nothing is written while collecting, so the warning carries line 1.
    EXPECT_EQ(LogComStatus(),
        (QList<EntradaLogStatus> { { QStringLiteral("ADVERTENCIA"), QStringLiteral("Numero da Liquidação"),
            QStringLiteral("O Numero da Liquidação da Ordem Pagto: \"42\" Excedeu o limite de 6 digitos. "
                           "Origem: liquidação 1234567 da ordem de pagamento 42 da entidade 1."),
            QStringLiteral(
                "Corrigir em Contas > Despesa > Liquidação (liquidação 1234567 da ordem de pagamento 42 da "
                "entidade 1): O Sistema irá utilizar os ultimos 6 digitos deste numero, porem pode ocorrer "
                "duplicidade "
                "de registro. Evite Utilizar Numero de Lançamentos de Liquidação Maior que 100."),
            1 } }));
}

TEST_F(AnulacaoOrdemPagamento, ContaSemClasseVaiAoLog)
{
    Pagar({});
    Anulacao a;
    a.conta = QStringLiteral("507894");
    a.contad = 3;
    Anular(a);
    Gerar();
    EXPECT_EQ(LogComStatus(),
        (QList<EntradaLogStatus> { { QStringLiteral("ERRO"), QStringLiteral("Tipo de Conta Corrente"),
            QStringLiteral("O Tipo da Conta Corrente \"507894\" da Empresa \"1\" não foi informado Origem: "
                           "conta bancária 507894 da entidade 1."),
            QStringLiteral("Corrigir em Contas > Conta Corrente > Manutenção (conta bancária 507894 da "
                           "entidade 1): campo Classificação das Contas Correntes"),
            1 } }));
    // Its document still enters the comparison, with its own account.
    EXPECT_DOUBLE_EQ(EntradaAop(QStringLiteral("100000")), 400.00);
}

// The annulment of a commitment ("DA") annuls the orders that paid it. The paying order's split
// row has no document number (CHEQN null): it used to be dropped by the test that leaves out
// deductions, losing its document.
TEST_F(AnulacaoOrdemPagamento, AnulacaoDeEmpenhoComDocumentoSemNumero)
{
    Pagamento origem; // the commitment the paid one names (PKEMPA), with its own payment
    origem.pkemp = origem.nempg = 11;
    origem.ordpg = 62;
    origem.ordpgseq = 13;
    origem.id = 1101;
    origem.valor = 250.00;
    origem.cheqn = QStringLiteral("TED9");
    origem.pagamento = QDate(2017, 1, 20);
    Pagar(origem);
    Pagamento p;
    p.pkemp = p.nempg = 10;
    p.pkempa = 11;
    p.ordpg = 61;
    p.ordpgseq = 12;
    p.id = 1001;
    p.valor = 800.00;
    p.cheqn = test::nulo();
    p.liquidacao = QDate(2017, 2, 8);
    Pagar(p);
    banco->Execute(
        QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO, "
                       "PKEMPA) VALUES (12, 12, 'DA', 1, ?, -300, 1, '00', 10)"),
        { QDate(2017, 2, 27) });
    Gerar();
    const QByteArray comum = ClsOrcamento
        + "000010"
          "000012"
          "27022017"
          "001";
    const QList<QByteArray> esperado {
        "10" + comum
            + "2"
              "03022017"
              "08022017"
              "0000000800,00"
              "0000000300,00"
            + Credor + "2" + "12345678000190" + especificacao("PAGAMENTODA NOTA 10") + "000000" + seq(1),
        "11" + comum
            + "000001"
              "08022017"
              "0000000300,00"
            + QByteArray(287, ' ') + seq(2),
        // The row's own key as number; the commitment's value (no other row shares its number); the
        // other commitment's payment, negated: a negative amount keeps its sign in front.
        "12" + comum + ContaBB
            + "000000000001001"
              "03"
              "0000000800,00"
              "20012017"
              "-000000250,00"
            + QByteArray(239, ' ') + seq(3),
        "13" + comum + ContaBB
            + "000000000001001"
              "100000"
              "-000000250,00"
            + QByteArray(256, ' ') + seq(4),
        trailer(5),
    };
    EXPECT_EQ(Linhas(), esperado);
    EXPECT_TRUE(LogComStatus().isEmpty());
    EXPECT_DOUBLE_EQ(EntradaAop(QStringLiteral("100000")), -250.00);
}

TEST_F(AnulacaoOrdemPagamento, DuasAnulacoesDeEmpenhoNoMesmoDiaSomam)
{
    Pagamento p;
    p.pkemp = p.nempg = 10;
    p.ordpg = 61;
    p.ordpgseq = 12;
    Pagar(p);
    const QString da
        = QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO, "
                         "PKEMPA) VALUES (?, ?, 'DA', 1, ?, ?, 1, '00', 10)");
    banco->Execute(da, { 12, 12, QDate(2017, 2, 27), -100.00 });
    banco->Execute(da, { 13, 13, QDate(2017, 2, 27), -50.00 });
    Gerar();
    const QList<QByteArray> linhas = Registros("10");
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].mid(101, 13), "0000000150,00");
    const QList<QByteArray> liquidacoes = Registros("11");
    ASSERT_EQ(liquidacoes.size(), 1);
    EXPECT_EQ(liquidacoes[0].mid(85, 13), "0000000150,00");
}

// Lines come in the order of their keys compared as texts: commitment 123 before 45.
TEST_F(AnulacaoOrdemPagamento, EmpenhosOrdenadosComoTexto)
{
    int id = 5000;
    for (int empenho : { 45, 123 }) {
        Pagamento p;
        p.pkemp = p.nempg = empenho;
        p.ordpg = empenho * 10;
        p.ordpgseq = empenho;
        p.id = ++id;
        Pagar(p);
        Anulacao a;
        a.pkemp = a.nempg = empenho;
        a.ordpg = empenho * 10 + 1;
        a.ordpgseq = empenho + 1;
        a.id = ++id;
        Anular(a);
    }
    Gerar();
    const QList<QByteArray> linhas = Registros("10");
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].mid(48, 6), "000123");
    EXPECT_EQ(linhas[1].mid(48, 6), "000045");
}

TEST_F(AnulacaoOrdemPagamento, RestosComLiquidacaoRegistrada)
{
    Pagamento p;
    p.pkemp = p.nempg = 20;
    p.ficha = 2;
    p.ordpg = 71;
    p.ordpgseq = 15;
    p.id = 2001;
    p.empenho = QDate(2016, 10, 5);
    p.liquidacao = QDate(2016, 11, 10);
    p.pkempr = 777;
    p.cfproAnt = QStringLiteral("04.122.0001.2001");
    p.catecAnt = QStringLiteral("3.3.90.39.00");
    p.codUniMs = QStringLiteral("02");
    Pagar(p);
    // An annulling order of restos whose split row carries the amount as it was paid.
    Anulacao a;
    a.pkemp = a.nempg = 20;
    a.ordpg = 72;
    a.ordpgseq = 16;
    a.id = 2002;
    a.valor = -200.00;
    Anular(a);
    banco->Execute(QStringLiteral("UPDATE ORDPAG SET VALOR = -200 WHERE ORDPG = 72"));
    banco->Execute(
        QStringLiteral("INSERT INTO TCEMS_LIQRESTOS (EMPRESA, NUMEMP, NUMOP, NUMLIQ, DATALIQ, VALORLIQ) "
                       "VALUES (1, 20, 71, 45, ?, 190.5)"),
        { QDate(2016, 11, 30) });
    Gerar();
    const QList<QByteArray> linhas = Registros("10");
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].mid(2, 25),
        "0001"
        "01"
        "02"
        "04"
        "122"
        "2"
        "001"
        "339039"
        "00"); // the unit of the court
    EXPECT_EQ(linhas[0].mid(71, 9),
        "2"
        "05102016"); // a line not marked extra pays as budget (type 2)
    const QList<QByteArray> liquidacoes = Registros("11");
    ASSERT_EQ(liquidacoes.size(), 1);
    // The register's number, date and value (its sign as stored) replace the ones read.
    EXPECT_EQ(liquidacoes[0].mid(71, 27),
        "000045"
        "30112016"
        "0000000190,50");
}

// An amount no statement can hold stopped the run with the engine's English overflow text; each
// such amount the file reads is now named in Portuguese, with the record and field it goes to.
TEST_F(AnulacaoOrdemPagamento, ValorImpossivelNomeiaAAnulacao)
{
    const QString fim = QStringLiteral(" excede o maior valor que o campo \"%1\" do registro 10 do arquivo "
                                       "AOP0217.TXT (13 posições) admite.");
    struct Caso
    {
        const char* nome;
        std::function<void()> preparar;
        QStringList linhas;
        QString origem; // the commitment the log names
    };
    const QList<Caso> casos {
        { "ordem anulada em 1e300",
            [&] {
                Anulacao a;
                a.valor = 1e300;
                Anular(a);
            },
            { QStringLiteral(
                  "O valor pago -1e+300 da Liquidação 2 de 25/02/2017 do Empenho \"3\" de 03/02/2017")
                    + fim.arg(QStringLiteral("Valor Anulado")),
                QStringLiteral("O valor -1e+300 do Pagamento de 25/02/2017 da Ordem de Pagamento 42 (da "
                               "Liquidação 2 do Empenho \"3\" de 03/02/2017)")
                    + fim.arg(QStringLiteral("Valor da Ordem de Pagamento")) },
            QStringLiteral("empenho 3 de 03/02/2017") },
        { "empenho anulado em 1,2e17",
            [&] {
                banco->Execute(
                    QStringLiteral(
                        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO, "
                        "PKEMPA) VALUES (12, 12, 'DA', 1, ?, -1.2e17, 1, '00', 1)"),
                    { QDate(2017, 2, 26) });
            },
            { QStringLiteral("O valor -120000000000000000,00 do Empenho \"12\" de 26/02/2017")
                + fim.arg(QStringLiteral("Valor Anulado")) },
            QStringLiteral("empenho 12 de 26/02/2017") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Preencher();
        Pagar({});
        caso.preparar();
        NovoLog();
        QString mensagem;
        try {
            Gerar();
        } catch (const std::exception& erro) {
            mensagem = QString::fromUtf8(erro.what());
        }
        EXPECT_EQ(mensagem,
            QStringLiteral("O arquivo AOP0217.TXT não pôde ser gerado:\n")
                + caso.linhas.join(QLatin1Char('\n'))
                + QStringLiteral("\n\nCorrija o valor na base de dados e gere a remessa novamente."));
        QStringList descricoes;
        for (const EntradaLogStatus& entrada : LogComStatus()) {
            EXPECT_EQ(entrada.status, QStringLiteral("ERRO"));
            descricoes << entrada.descricao;
        }
        QStringList esperadas;
        for (const QString& linha : caso.linhas)
            esperadas << linha + QStringLiteral(" O arquivo não foi gerado. Origem: ") + caso.origem
                    + QStringLiteral(".");
        EXPECT_EQ(descricoes, esperadas);
        EXPECT_FALSE(Existe(QStringLiteral("AOP0217.TXT")));
    }
}

// A field the court cannot read names the row it comes from and the window that corrects it: the
// budget line, the commitment, the creditor and the bank account.
TEST_F(AnulacaoOrdemPagamento, CampoInvalidoNomeiaALinhaEAJanela)
{
    struct Caso
    {
        const char* nome;
        const char* sql;
        QString campo, descricao, resolver;
    };
    const QString soNumeros = QStringLiteral("o leiaute do TCE admite somente números neste campo.");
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
        { "nome do credor", "UPDATE DESFOR SET NOME = 'CAFÃ© CENTRAL LTDA'", QStringLiteral("Nome do Credor"),
            QStringLiteral(
                "O texto \"CAFÃ© CENTRAL LTDA\" do campo \"Nome do Credor\" está gravado na base de "
                "dados em UTF-8 (\"CAFé CENTRAL LTDA\") e o TCE o lerá como está, na linha 1. "
                "Origem: credor 1 do empenho 3."),
            QStringLiteral(
                "Corrigir em Contas > Cadastros Auxiliares > Fornecedores (credor 1 do empenho 3): "
                "regravar o texto com a acentuação correta.") },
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
        Preencher();
        Pagar({});
        Anular({});
        banco->Execute(QString::fromUtf8(caso.sql));
        NovoLog();
        Gerar();
        const QList<EntradaLogStatus> entradas = test::EntradasDoCampo(gera->CdsLog(), caso.campo);
        ASSERT_EQ(entradas.size(), 1) << ::testing::PrintToString(LogComStatus());
        EXPECT_EQ(entradas.first().descricao, caso.descricao);
        EXPECT_EQ(entradas.first().resolver, caso.resolver);
    }
}

} // namespace

} // namespace anexo_ii_anulacao_ordem_pagamento_test

} // namespace SICOM_UNITY_ID
