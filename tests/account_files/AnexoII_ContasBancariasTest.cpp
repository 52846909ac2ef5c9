#include "account_files/ContasFixture.h"

#include "account_files/AnexoII_ContasBancarias.h"

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;

namespace {

class AnexoIIContasBancarias : public test::ContasFixture
{
protected:
    void SetUp() override
    {
        ContasFixture::SetUp();
        if (!banco)
            return;
        Mes(2);
    }

    QList<QByteArray> Gerar(
        const QString& orgao = QStringLiteral("1"), const QString& unidade = QStringLiteral("2"))
    {
        ANEXO_II_CTB(Contexto(orgao, unidade));
        const QList<QByteArray> linhas
            = Linhas(QStringLiteral("CTB") + estado.MesAno + QStringLiteral(".TXT"));
        for (const QByteArray& linha : linhas)
            EXPECT_EQ(linha.size(), 96) << linha.toStdString();
        EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
        return linhas;
    }

    // The current account "10234-0" of bank 001, agency 0789, with a free source (11) and a
    // FUNDEB source (12), and the cash account "1" (13).
    void ContaECaixa()
    {
        Conta(QStringLiteral("10234-0"), 1, QStringLiteral("1"), QStringLiteral("001"),
            QStringLiteral("0789-1"), QStringLiteral("10234"));
        Detalhe(11, QStringLiteral("10234-0"), QStringLiteral("1.00.000"));
        Detalhe(12, QStringLiteral("10234-0"), QStringLiteral("1.18.000"));
        Conta(QStringLiteral("1"), 1, QStringLiteral("3"));
        Detalhe(13, QStringLiteral("1"), QStringLiteral("1.00.000"));
    }

    // The comparison's CTB amount of an account, source and direction; -1 when there is no row.
    double Comparativo(const QString& conta, const QString& fonte, const QString& tipo)
    {
        ClientDataSet& fr = gera->CdsFR;
        if (!fr.Locate(QStringLiteral("CONTA;FONTERECURSO;TIPO"), { conta, fonte, tipo }))
            return -1;
        return fr.FieldByName(QStringLiteral("CTB")).AsFloat();
    }

    // Record 11 of an account number and source; empty when not written.
    static QByteArray Registro11(
        const QList<QByteArray>& linhas, const QByteArray& conta, const QByteArray& fonte)
    {
        for (const QByteArray& linha : linhas)
            if (linha.startsWith("11") && linha.mid(13, 12) == conta && linha.mid(28, 6) == fonte)
                return linha;
        return QByteArray();
    }

    // Entries and exits of a record 11 (columns 48-60 and 61-73).
    static QByteArray EntradasSaidas(const QByteArray& registro11) { return registro11.mid(47, 26); }
};

// Each account before its sources, the row created last first: the cash account (created after the
// current account by the opening balances' order) leads, and the FUNDEB source comes before the
// free one; then the totals of the organ and unit and of each source.
TEST_F(AnexoIIContasBancarias, ContasComFontesETotais)
{
    ContaECaixa();
    const QString cc = QStringLiteral("10234-0");
    Movimento(cc, 11, QDate(2017, 1, 1), 1000.00, 0); // the year's opening
    Movimento(cc, 12, QDate(2017, 1, 1), 500.00, 0);
    Movimento(cc, 11, QDate(2017, 1, 15), 200.00, 0); // January: February's opening balance
    Movimento(cc, 11, QDate(2017, 2, 10), 300.00, 0);
    Movimento(cc, 11, QDate(2017, 2, 12), 0, 150.00);
    Movimento(cc, 12, QDate(2017, 2, 14), 0, -20.00); // a negative debit enters
    Movimento(cc, 12, QDate(2017, 2, 16), -5.00, 0); // a negative credit leaves
    Movimento(cc, 11, QDate(2017, 2, 20), 99.00, 0, QStringLiteral("Receita Desc. FPM"));
    Movimento(cc, 11, QDate(2017, 2, 21), 0, 77.00, QVariant(), QStringLiteral("DESCON"));
    Movimento(cc, 11, QDate(2017, 3, 1), 1.00, 0); // after the period
    Movimento(QStringLiteral("1"), 13, QDate(2017, 1, 1), 50.00, 0);
    Movimento(QStringLiteral("1"), 13, QDate(2017, 2, 5), 0, 1284.50);

    const QList<QByteArray> esperado {
        "100102" + QByteArray(20, '9')
            + "03"
              "0000000050,00"
              "0000000000,00"
              "0000001284,50"
              "-000001234,50"
              "          000001",
        "110102" + QByteArray(20, '9')
            + "03"
              "100000"
              "0000000050,00"
              "0000000000,00"
              "0000001284,50"
              "-0000000001234,50"
              "000002",
        "100102001078900000001023400"
        "1"
        "0000001700,00"
        "0000000320,00"
        "0000000155,00"
        "0000001865,00"
        "          000003",
        "110102001078900000001023400"
        "1118000"
        "0000000500,00"
        "0000000020,00"
        "0000000005,00"
        "00000000000515,00"
        "000004",
        "110102001078900000001023400"
        "1100000"
        "0000001200,00"
        "0000000300,00"
        "0000000150,00"
        "00000000001350,00"
        "000005",
        "900102"
        "0000000050,00"
        "0000001500,00"
        "0000000000,00"
        "-000001234,50"
        "0000001865,00"
        "0000000000,00"
        "      000006",
        "910102118000"
        "0000000000,00"
        "0000000500,00"
        "0000000000,00"
        "0000000000,00"
        "0000000515,00"
        "0000000000,00"
        "000007",
        "910102100000"
        "0000000050,00"
        "0000001000,00"
        "0000000000,00"
        "-000001234,50"
        "0000001350,00"
        "0000000000,00"
        "000008",
        "99" + QByteArray(88, ' ') + "000009",
    };
    EXPECT_EQ(Gerar(), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());

    // Each record 11 feeds the comparison with its entries and exits, class cut to one digit.
    EXPECT_DOUBLE_EQ(
        Comparativo(QStringLiteral("000000010234"), QStringLiteral("100000"), QStringLiteral("ENT")), 300.0);
    EXPECT_DOUBLE_EQ(
        Comparativo(QStringLiteral("000000010234"), QStringLiteral("100000"), QStringLiteral("SAI")), 150.0);
    EXPECT_DOUBLE_EQ(
        Comparativo(QStringLiteral("000000010234"), QStringLiteral("118000"), QStringLiteral("ENT")), 20.0);
    EXPECT_DOUBLE_EQ(
        Comparativo(QStringLiteral("999999999999"), QStringLiteral("100000"), QStringLiteral("SAI")), 1284.5);
    ASSERT_TRUE(gera->CdsFR.Locate(
        QStringLiteral("CONTA;TIPO"), { QStringLiteral("999999999999"), QStringLiteral("ENT") }));
    EXPECT_EQ(gera->CdsFR.FieldByName(QStringLiteral("TIPOCONTA")).AsString(), QStringLiteral("3"));
    EXPECT_EQ(gera->CdsFR.FieldByName(QStringLiteral("BANCO")).AsString(), QStringLiteral("999"));
    EXPECT_EQ(gera->CdsFR.FieldByName(QStringLiteral("ERRO")).AsString(), QString()); // 0 against 0
    EXPECT_EQ(gera->CdsFR.RecordCount(), 6);
}

TEST_F(AnexoIIContasBancarias, SemContasSoTrailer)
{
    // An account of another entity does not count.
    Conta(QStringLiteral("55"), 2, QStringLiteral("1"), QStringLiteral("001"), QStringLiteral("0789"));
    Detalhe(55, QStringLiteral("55"), QStringLiteral("1.00.000"));
    Movimento(QStringLiteral("55"), 55, QDate(2017, 1, 1), 10.0, 0);
    Movimento(QStringLiteral("55"), 55, QDate(2017, 2, 3), 10.0, 0);
    EXPECT_EQ(Gerar(), QList<QByteArray>({ "99" + QByteArray(88, ' ') + "000001" }));
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// January's period starts on the 2nd: the 1st holds the opening entries. The previous year's
// totals take every movement up to and including 1 January in every month.
TEST_F(AnexoIIContasBancarias, RegraDeJaneiro)
{
    ContaECaixa();
    const QString cc = QStringLiteral("10234-0");
    Movimento(cc, 11, QDate(2016, 12, 30), 400.00, 0);
    Movimento(cc, 11, QDate(2017, 1, 1), 1000.00, 0);
    Movimento(cc, 11, QDate(2017, 1, 1), 0, 100.00);
    Movimento(cc, 11, QDate(2017, 1, 2), 50.00, 0);
    Movimento(cc, 11, QDate(2017, 1, 31), 0, 30.00);
    struct Caso
    {
        int mes;
        QByteArray valores; // record 11's four amounts
    };
    const Caso casos[] = {
        { 1,
            "0000001300,00"
            "0000000050,00"
            "0000000030,00"
            "00000000001320,00" },
        // A month without movements: entries and exits zero, closing equal to opening.
        { 2,
            "0000001320,00"
            "0000000000,00"
            "0000000000,00"
            "00000000001320,00" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mes);
        Mes(caso.mes);
        const QList<QByteArray> linhas = Gerar();
        ASSERT_EQ(linhas.size(), 5);
        EXPECT_EQ(linhas[1].mid(34, 56), caso.valores);
        EXPECT_EQ(linhas[2].mid(6, 39),
            "0000000000,00"
            "0000001300,00"
            "0000000000,00");
        EXPECT_EQ(linhas[2].mid(58, 13), "0000001320,00");
        EXPECT_EQ(linhas[3].left(12), "910102100000");
        EXPECT_EQ(linhas[3].mid(25, 13), "0000001300,00");
    }
}

// The cash book is summed per detail before it meets the accounts: the opening balance and the
// month's movements both follow the detail's account (not the account a movement names), so
// February's closing balance is March's opening; a movement of a detail the register does not
// have counts nowhere.
TEST_F(AnexoIIContasBancarias, MovimentosPorDetalheDaConta)
{
    ContaECaixa();
    const QString cc = QStringLiteral("10234-0");
    const QString caixa = QStringLiteral("1");
    Movimento(cc, 11, QDate(2017, 1, 15), 200.00, 0);
    Movimento(caixa, 11, QDate(2017, 1, 20), 40.00, 0); // detail 11 is the current account's
    Movimento(caixa, 11, QDate(2017, 2, 10), 70.00, 0);
    Movimento(cc, 11, QDate(2017, 2, 12), 0, 30.00);
    Movimento(cc, 99, QDate(2017, 1, 10), 900.00, 0); // no detail 99
    Movimento(cc, 99, QDate(2017, 2, 11), 500.00, 0);

    const QList<QByteArray> linhas = Gerar();
    const QByteArray corrente = Registro11(linhas, "000000010234", "100000");
    ASSERT_FALSE(corrente.isEmpty());
    EXPECT_EQ(corrente.mid(34, 56),
        "0000000240,00"
        "0000000070,00"
        "0000000030,00"
        "00000000000280,00");
    EXPECT_TRUE(Registro11(linhas, "999999999999", "100000").isEmpty());
    EXPECT_TRUE(Registro11(linhas, "000000010234", "118000").isEmpty());
    EXPECT_DOUBLE_EQ(
        Comparativo(QStringLiteral("000000010234"), QStringLiteral("100000"), QStringLiteral("ENT")), 70.0);
    EXPECT_DOUBLE_EQ(
        Comparativo(QStringLiteral("000000010234"), QStringLiteral("100000"), QStringLiteral("SAI")), 30.0);
    EXPECT_DOUBLE_EQ(
        Comparativo(QStringLiteral("999999999999"), QStringLiteral("100000"), QStringLiteral("ENT")), -1);

    Mes(3);
    const QByteArray marco = Registro11(Gerar(), "000000010234", "100000");
    ASSERT_FALSE(marco.isEmpty());
    EXPECT_EQ(marco.mid(34, 13), corrente.mid(73, 17).right(13));
}

// The transfer passes, each against the same file without it: a transfer's two movements count
// as an entry and an exit; the passes correct them as the court reads them.
TEST_F(AnexoIIContasBancarias, Transferencias)
{
    struct Caso
    {
        const char* nome;
        std::function<void()> preparar;
        QList<QPair<QByteArray, QByteArray>> registros11; // account + source -> entries and exits
        QByteArray saldoFinal; // the origin account's record 10
    };
    const QByteArray cc = "000000010234";
    const QByteArray outra = "000000020456";
    const QList<Caso> casos {
        { "mesma conta e mesma fonte: os dois movimentos se anulam",
            [this] {
                Transferencia(
                    QStringLiteral("10234-0"), 11, QStringLiteral("10234-0"), 11, QDate(2017, 2, 10), 100.0);
            },
            { { cc + "100000",
                "0000000300,00"
                "0000000150,00" } },
            "0000000150,00" },
        { "contas e fontes diferentes: na conta de origem sob a fonte de destino",
            [this] {
                Transferencia(
                    QStringLiteral("10234-0"), 11, QStringLiteral("20456-7"), 21, QDate(2017, 2, 10), 100.0);
            },
            { { cc + "100000",
                  "0000000300,00"
                  "0000000250,00" },
                { cc + "119000",
                    "0000000100,00"
                    "0000000100,00" },
                { outra + "119000",
                    "0000000100,00"
                    "0000000000,00" } },
            "0000000050,00" },
        // Two sources of one account fall in no transfer pass: only the movements show.
        { "duas fontes da mesma conta",
            [this] {
                Transferencia(
                    QStringLiteral("10234-0"), 11, QStringLiteral("10234-0"), 12, QDate(2017, 2, 10), 100.0);
            },
            { { cc + "100000",
                  "0000000300,00"
                  "0000000250,00" },
                { cc + "118000",
                    "0000000100,00"
                    "0000000000,00" } },
            "0000000150,00" },
        // Same account and source in the register but another entity's destination: not this pass.
        { "destino de outra entidade",
            [this] {
                banco->Execute(QStringLiteral("UPDATE DESCON SET EMPRESA = 2 WHERE CONTA = '20456-7'"));
                Transferencia(
                    QStringLiteral("10234-0"), 11, QStringLiteral("20456-7"), 21, QDate(2017, 2, 10), 100.0);
            },
            { { cc + "100000",
                  "0000000300,00"
                  "0000000250,00" },
                { cc + "119000", QByteArray() } },
            "0000000050,00" },
        { "fora do mês",
            [this] {
                Transferencia(
                    QStringLiteral("10234-0"), 11, QStringLiteral("20456-7"), 21, QDate(2017, 3, 1), 100.0);
            },
            { { cc + "100000",
                  "0000000300,00"
                  "0000000150,00" },
                { cc + "119000", QByteArray() } },
            "0000000150,00" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        ContaECaixa();
        Conta(QStringLiteral("20456-7"), 1, QStringLiteral("1"), QStringLiteral("104"),
            QStringLiteral("1234"), QStringLiteral("20456"));
        Detalhe(21, QStringLiteral("20456-7"), QStringLiteral("1.19.000"));
        Movimento(QStringLiteral("10234-0"), 11, QDate(2017, 2, 3), 300.00, 0);
        Movimento(QStringLiteral("10234-0"), 11, QDate(2017, 2, 4), 0, 150.00);
        caso.preparar();
        const QList<QByteArray> linhas = Gerar();
        for (const auto& [chave, valores] : caso.registros11) {
            SCOPED_TRACE(chave.toStdString());
            const QByteArray registro = Registro11(linhas, chave.left(12), chave.mid(12));
            EXPECT_EQ(registro.isEmpty() ? QByteArray() : EntradasSaidas(registro), valores);
        }
        // The net of every account stays what its movements make it.
        for (const QByteArray& linha : linhas) {
            if (linha.startsWith("10") && linha.mid(13, 12) == cc) {
                EXPECT_EQ(linha.mid(67, 13), caso.saldoFinal);
            }
        }
        EXPECT_EQ(Log(), QList<EntradaLog>());
    }
}

// Retentions compensated in a payment of the month enter and leave the account in which they
// were retained, in its source; the closing balance does not change.
TEST_F(AnexoIIContasBancarias, RetencoesCompensadas)
{
    ContaECaixa();
    Movimento(QStringLiteral("10234-0"), 11, QDate(2017, 2, 3), 0, 950.00); // the payment, net
    const QString receita = QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (?, ?, ?)");
    banco->Execute(receita, { 2, 1, "N" });
    banco->Execute(receita, { 3, 1, "S" }); // extra-budget
    banco->Execute(receita, { 4, 2, "N" }); // the chamber's
    const QString ordem = QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG) VALUES (?, 1, ?)");
    banco->Execute(ordem, { 1, QDate(2017, 2, 3) });
    banco->Execute(ordem, { 2, QDate(2017, 3, 1) });
    struct Retencao
    {
        int pkemp, ordem, ficha;
        double valor;
        const char* comp;
    };
    // Counted: the first. Not counted: paid in March, not compensated, extra-budget, another
    // entity's revenue, zero.
    const Retencao retencoes[] = { { 1, 1, 2, 50.0, "S" }, { 2, 2, 2, 7.0, "S" }, { 3, 1, 2, 11.0, "N" },
        { 4, 1, 3, 13.0, "S" }, { 5, 1, 4, 17.0, "S" }, { 6, 1, 2, 0.0, "S" } };
    int id = 0;
    for (const Retencao& r : retencoes) {
        banco->Execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA) VALUES (?, 1)"), { r.pkemp });
        banco->Execute(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, 1)"),
            { r.ordem, r.pkemp });
        banco->Execute(
            QStringLiteral("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, CONTA, CONTAD, COMP) "
                           "VALUES (?, ?, 1, ?, ?, '10234-0', 11, ?)"),
            { ++id, r.pkemp, r.ficha, r.valor, QString::fromLatin1(r.comp) });
    }
    const QList<QByteArray> linhas = Gerar();
    const QByteArray registro = Registro11(linhas, "000000010234", "100000");
    EXPECT_EQ(registro.mid(34, 56),
        "0000000000,00"
        "0000000050,00"
        "0000001000,00"
        "-0000000000950,00");
}

TEST_F(AnexoIIContasBancarias, OrgaoVazio)
{
    ContaECaixa();
    Movimento(QStringLiteral("1"), 13, QDate(2017, 2, 5), 10.0, 0);
    const QList<QByteArray> linhas = Gerar(QString(), QStringLiteral("2"));
    ASSERT_EQ(linhas.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linhas[i].mid(2, 4), "0002") << i;
    const QList<EntradaLog> esperado { { "CTB0217.TXT", QStringLiteral("Código do Órgão"),
        QStringLiteral("O código do órgão não pode ser vazio"),
        QStringLiteral("SICOM > Configurações > Entidade > Campo Órgão "), 0 } };
    EXPECT_EQ(Log(), esperado);
}

// An account closed before the period keeps its movements up to 1 January in the previous
// year's totals and gives no record of its own.
TEST_F(AnexoIIContasBancarias, ContaEncerrada)
{
    Conta(QStringLiteral("30567-1"), 1, QStringLiteral("2"), QStringLiteral("001"), QStringLiteral("0789"),
        QStringLiteral("30567"), QDate(2017, 1, 20));
    Detalhe(31, QStringLiteral("30567-1"), QStringLiteral("1.14.008"));
    Movimento(QStringLiteral("30567-1"), 31, QDate(2017, 1, 1), 80.0, 0);
    Movimento(QStringLiteral("30567-1"), 31, QDate(2017, 1, 10), 0, 80.0);
    const QList<QByteArray> linhas = Gerar();
    const QList<QByteArray> esperado {
        "900102"
        "0000000000,00"
        "0000000000,00"
        "0000000080,00"
        "0000000000,00"
        "0000000000,00"
        "0000000000,00"
        "      000001",
        "910102114008"
        "0000000000,00"
        "0000000000,00"
        "0000000080,00"
        "0000000000,00"
        "0000000000,00"
        "0000000000,00"
        "000002",
        "99" + QByteArray(88, ' ') + "000003",
    };
    EXPECT_EQ(linhas, esperado);
}

// The account groups of records 90: bank 01, linked 02, 04 and 05, cash 03; any other class is
// written with its own bank data and counts in no group.
TEST_F(AnexoIIContasBancarias, GruposDasClasses)
{
    struct Classe
    {
        const char* conta;
        const char* classe;
        double saldo;
    };
    const Classe classes[] = { { "11-1", "1", 1.0 }, { "22-2", "2", 2.0 }, { "3", "3", 4.0 },
        { "44-4", "4", 8.0 }, { "55-5", "5", 16.0 }, { "66-6", "6", 32.0 } };
    int contad = 0;
    for (const Classe& c : classes) {
        Conta(QLatin1String(c.conta), 1, QLatin1String(c.classe), QStringLiteral("237"),
            QStringLiteral("4321"));
        Detalhe(++contad, QLatin1String(c.conta), QStringLiteral("1.00.000"));
        Movimento(QLatin1String(c.conta), contad, QDate(2017, 1, 1), c.saldo, 0);
    }
    const QList<QByteArray> linhas = Gerar();
    ASSERT_EQ(linhas.size(), 6 * 2 + 3);
    QList<QByteArray> contas;
    for (const QByteArray& linha : linhas)
        if (linha.startsWith("10"))
            contas << linha.mid(6, 22);
    const QList<QByteArray> esperadas { "2374321"
                                        "000000000066"
                                        "6"
                                        "06",
        QByteArray(20, '7') + "05", QByteArray(20, '8') + "04", QByteArray(20, '9') + "03",
        "2374321"
        "000000000022"
        "2"
        "02",
        "2374321"
        "000000000011"
        "1"
        "01" };
    EXPECT_EQ(contas, esperadas);
    EXPECT_EQ(linhas[12].mid(6, 78),
        "0000000004,00"
        "0000000001,00"
        "0000000026,00"
        "0000000004,00"
        "0000000001,00"
        "0000000026,00");
}

TEST_F(AnexoIIContasBancarias, IdentificacaoDaConta)
{
    struct Caso
    {
        DadosContaBancaria conta;
        bool contaTce;
        IdentificacaoConta esperada;
    };
    const Caso casos[] = {
        { { "10234-0", "0789-1", "001 BB", "", "", "", "1" }, false,
            { "001", "0789", "000000010234", "0", "01" } },
        // The court's bank data: the check digit keeps letters, the account its rightmost twelve digits.
        { { "10234-0", "0789-1", "1", "12-3456", "9876543210987", "X", "2" }, true,
            { "001", "1234", "876543210987", "X", "02" } },
        { { "10234-0", "", "", "", "", "", "3" }, true, { "999", "9999", "999999999999", "9", "03" } },
        { { "10234-0", "", "", "", "", "", "4" }, false, { "888", "8888", "888888888888", "8", "04" } },
        { { "10234-0", "", "", "", "", "", "5" }, false, { "777", "7777", "777777777777", "7", "05" } },
        // Blanks inside the account are dropped before its check digit is taken off.
        { { "10 234 5", "78", "104", "", "", "", "1" }, false, { "104", "0078", "000000010234", "5", "01" } },
        { { "", "", "", "", "", "", "" }, false, { "000", "0000", "000000000000", "", "00" } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.conta.Conta.toStdString() + " " + caso.conta.ClassPi.toStdString());
        const IdentificacaoConta id = IdentificarConta(caso.conta, caso.contaTce);
        EXPECT_EQ(id.Banco, caso.esperada.Banco);
        EXPECT_EQ(id.Agencia, caso.esperada.Agencia);
        EXPECT_EQ(id.ContaCorrente, caso.esperada.ContaCorrente);
        EXPECT_EQ(id.DigVerif, caso.esperada.DigVerif);
        EXPECT_EQ(id.TipoConta, caso.esperada.TipoConta);
    }
}

// A value the court cannot take names the row it came from and the window where it is corrected:
// the organ and unit are the entity's (one entry for the four records), an account's balances and
// sources the account's, the totals of a source those of the entity's accounts.
TEST_F(AnexoIIContasBancarias, CampoNomeiaALinhaEAJanela)
{
    const QString contas = QStringLiteral("Contas > Conta Corrente > Manutenção");
    const QString conta = QStringLiteral("conta bancária 001/0789/000000010234-0 do tipo 01");
    struct Caso
    {
        const char* nome;
        const char* orgao;
        const char* fonte;
        double credito;
        QString campo;
        QStringList esperadas;
    };
    const Caso casos[] = {
        { "órgão", "O1", "1.00.000", 300.0, QStringLiteral("Código do Órgão"),
            { test::EntradaNaoNumerica("O1", "Código do Órgão", "entidade 1",
                QStringLiteral("SICOM > Configurações > Entidade")) } },
        { "entradas da conta", "1", "1.00.000", 20000000000.0,
            QStringLiteral("Campo das colunas 42 a 54 do registro 10"),
            { test::EntradaLarga(
                "20000000000.00", "Campo das colunas 42 a 54 do registro 10", 13, 1, conta, contas) } },
        { "fonte", "1", "1.O0.000", 300.0, QStringLiteral("Fonte de Recurso"),
            { test::EntradaNaoNumerica(
                  "1O0000", "Fonte de Recurso", QStringLiteral("fonte 1O0000 da ") + conta, contas),
                test::EntradaNaoNumerica("1O0000", "Fonte de Recurso",
                    "fonte 1O0000 das contas bancárias da entidade 1", contas) } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const char* tabela : { "ORDCAI", "DESCON_DETALHE", "DESCON" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        Conta(QStringLiteral("10234-0"), 1, QStringLiteral("1"), QStringLiteral("001"),
            QStringLiteral("0789-1"));
        Detalhe(11, QStringLiteral("10234-0"), QLatin1String(caso.fonte));
        Movimento(QStringLiteral("10234-0"), 11, QDate(2017, 2, 10), caso.credito, 0);
        NovoLog();
        ASSERT_EQ(Gerar(QLatin1String(caso.orgao)).size(), 5); // 10, 11, 90, 91 and the trailer
        EXPECT_EQ(EntradasDoCampo(caso.campo), test::Entradas(caso.esperadas));
    }
}

TEST_F(AnexoIIContasBancarias, NaoMarcadoNaoEscreve)
{
    ContaECaixa();
    Marcar(QStringLiteral("CTB"), false);
    ANEXO_II_CTB(Contexto(QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_FALSE(Existe(QStringLiteral("CTB0217.TXT")));
    EXPECT_EQ(gera->CdsFR.RecordCount(), 0);
}

} // namespace

} // namespace SICOM_UNITY_ID
