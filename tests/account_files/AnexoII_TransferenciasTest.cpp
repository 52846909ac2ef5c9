#include "account_files/ContasFixture.h"

#include "account_files/AnexoII_ContasBancarias.h"
#include "account_files/AnexoII_Transferencias.h"
#include "core/base/ArquivosAuxiliares.h"
#include "generation/ChaveLnc.h"

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;

namespace {

class AnexoIITransferencias : public test::ContasFixture
{
protected:
    void SetUp() override
    {
        ContasFixture::SetUp();
        if (!banco)
            return;
        for (const char* item : { "TRB   – ARQUIVO DAS TRANSFERÊNCIAS BANCÁRIAS",
                 "TFR   – ARQUIVO DAS TRANSFERÊNCIAS ENTRE FONTES" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
        Mes(3);
        // The free account, the linked account, the FUNDEB account with two sources, the cash.
        Conta(
            QStringLiteral("102340"), 1, QStringLiteral("1"), QStringLiteral("001"), QStringLiteral("0789"));
        Conta(
            QStringLiteral("708125"), 1, QStringLiteral("2"), QStringLiteral("001"), QStringLiteral("0789"));
        Conta(
            QStringLiteral("204561"), 1, QStringLiteral("1"), QStringLiteral("104"), QStringLiteral("1234"));
        Conta(QStringLiteral("305672"), 1, QStringLiteral("3"));
        Detalhe(2, QStringLiteral("102340"), QStringLiteral("1.00.000"));
        Detalhe(7, QStringLiteral("708125"), QStringLiteral("1.00.000"));
        Detalhe(3, QStringLiteral("204561"), QStringLiteral("1.18.000"));
        Detalhe(4, QStringLiteral("204561"), QStringLiteral("1.19.000"));
        Detalhe(5, QStringLiteral("305672"), QStringLiteral("1.00.000"));
    }

    QList<QByteArray> Gerar(void (*rotina)(ContextoRotina&), const char* codigo, int largura,
        const QString& orgao = QStringLiteral("1"))
    {
        rotina(Contexto(orgao, QStringLiteral("1")));
        const QList<QByteArray> linhas
            = Linhas(QLatin1String(codigo) + estado.MesAno + QStringLiteral(".TXT"));
        for (const QByteArray& linha : linhas)
            EXPECT_EQ(linha.size(), largura) << linha.toStdString();
        EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
        return linhas;
    }

    QList<QByteArray> Trb(const QString& orgao = QStringLiteral("1"))
    {
        return Gerar(ANEXO_II_TRB, "TRB", 77, orgao);
    }
    QList<QByteArray> Tfr() { return Gerar(ANEXO_II_TFR, "TFR", 59); }

    // An amount of the comparison, 0 when the row or the column is empty.
    double Comparativo(const char* conta, const char* fonte, const char* tipo, const char* coluna)
    {
        ClientDataSet& fr = gera->CdsFR;
        if (!fr.Locate(QStringLiteral("CONTA;FONTERECURSO;TIPO"),
                { QLatin1String(conta), QLatin1String(fonte), QLatin1String(tipo) }))
            return 0.0;
        return fr.FieldByName(QLatin1String(coluna)).AsFloat();
    }

    // The identification fields of the accounts of these tests.
    static QByteArray Livre() { return "0010789000000010234001"; }
    static QByteArray Vinculada() { return "0010789000000070812502"; }
    static QByteArray Fundeb() { return "1041234000000020456101"; }
    static QByteArray Caixa() { return "9999999999999999999903"; }
};

// Two transfers to one account add up under one record 11; a second destination of the same
// origin and source follows in the order it was first met; a transfer to another source opens its
// own record 10 under the destination's source; a move between two sources of one account, a
// transfer of February and one of another entity give nothing.
TEST_F(AnexoIITransferencias, TrbAgrupaPorOrigemFonteEDestino)
{
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("708125"), 7, QDate(2017, 3, 10), 100.0);
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("204561"), 4, QDate(2017, 3, 12), 30.0);
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("305672"), 5, QDate(2017, 3, 13), 20.0);
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("708125"), 7, QDate(2017, 3, 11), 50.0);
    Transferencia(QStringLiteral("204561"), 3, QStringLiteral("204561"), 4, QDate(2017, 3, 15), 5.0);
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("708125"), 7, QDate(2017, 2, 15), 999.0);
    Conta(QStringLiteral("507894"), 2, QStringLiteral("1"), QStringLiteral("001"), QStringLiteral("0789"));
    Detalhe(9, QStringLiteral("507894"), QStringLiteral("1.00.000"));
    Transferencia(QStringLiteral("507894"), 9, QStringLiteral("102340"), 2, QDate(2017, 3, 15), 888.0);

    const QByteArray blocos24(24, ' ');
    const QList<QByteArray> esperado {
        "100101" + Livre() + "100000" + "0000000170,00" + blocos24 + "000001",
        "110101" + Livre() + "100000" + "01" + Vinculada() + "0000000150,00" + "000002",
        "110101" + Livre() + "100000" + "01" + Caixa() + "0000000020,00" + "000003",
        "100101" + Livre() + "119000" + "0000000030,00" + blocos24 + "000004",
        "110101" + Livre() + "119000" + "01" + Fundeb() + "0000000030,00" + "000005",
        "99" + QByteArray(69, ' ') + "000006",
    };
    EXPECT_EQ(Trb(), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
    EXPECT_TRUE(QFile::exists(CaminhoArquivoAuxiliar(QStringLiteral("temporario1.XML"))));
    EXPECT_TRUE(QFile::exists(CaminhoArquivoAuxiliar(QStringLiteral("temporario2.XML"))));

    // Both sides under the destination's source; the move within one account is not TRB's.
    EXPECT_DOUBLE_EQ(Comparativo("000000010234", "100000", "SAI", "TRB"), 170.0);
    EXPECT_DOUBLE_EQ(Comparativo("000000070812", "100000", "ENT", "TRB"), 150.0);
    EXPECT_DOUBLE_EQ(Comparativo("999999999999", "100000", "ENT", "TRB"), 20.0);
    EXPECT_DOUBLE_EQ(Comparativo("000000010234", "119000", "SAI", "TRB"), 30.0);
    EXPECT_DOUBLE_EQ(Comparativo("000000020456", "119000", "ENT", "TRB"), 30.0);
    EXPECT_DOUBLE_EQ(Comparativo("000000020456", "118000", "SAI", "TRB"), 0.0);
}

// TFR: per origin account and source, under it each destination source; both comparison rows on
// the origin account.
TEST_F(AnexoIITransferencias, TfrAgrupaPorFonteOrigemEDestino)
{
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("708125"), 7, QDate(2017, 3, 10), 100.0);
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("204561"), 4, QDate(2017, 3, 12), 30.0);
    Transferencia(QStringLiteral("204561"), 3, QStringLiteral("204561"), 4, QDate(2017, 3, 15), 5.0);
    Transferencia(QStringLiteral("204561"), 3, QStringLiteral("204561"), 4, QDate(2017, 3, 16), 2.5);

    const QByteArray brancos6(6, ' ');
    const QList<QByteArray> esperado {
        "100101" + Livre() + "100000" + "0000000030,00" + brancos6 + "000001",
        "110101" + Livre() + "100000" + "119000" + "0000000030,00" + "000002",
        "100101" + Fundeb() + "118000" + "0000000007,50" + brancos6 + "000003",
        "110101" + Fundeb() + "118000" + "119000" + "0000000007,50" + "000004",
        "99" + QByteArray(51, ' ') + "000005",
    };
    EXPECT_EQ(Tfr(), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
    EXPECT_DOUBLE_EQ(Comparativo("000000010234", "100000", "SAI", "TFR"), 30.0);
    EXPECT_DOUBLE_EQ(Comparativo("000000010234", "119000", "ENT", "TFR"), 30.0);
    EXPECT_DOUBLE_EQ(Comparativo("000000020456", "118000", "SAI", "TFR"), 7.5);
    EXPECT_DOUBLE_EQ(Comparativo("000000020456", "119000", "ENT", "TFR"), 7.5);
}

// With TRB, TFR and the balances file's cross-source pass, every comparison row of a transfer
// between different accounts and sources balances: TRB books both sides under the destination's
// source, TFR moves the origin account from its source to the destination's.
TEST_F(AnexoIITransferencias, ComparativoFechaComTrbETfr)
{
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("204561"), 4, QDate(2017, 3, 12), 30.0);
    Trb();
    Tfr();
    EXPECT_DOUBLE_EQ(Comparativo("000000010234", "119000", "SAI", "TRB"), 30.0);
    EXPECT_DOUBLE_EQ(Comparativo("000000010234", "119000", "ENT", "TFR"), 30.0);
    EXPECT_DOUBLE_EQ(Comparativo("000000010234", "100000", "SAI", "TFR"), 30.0);
    EXPECT_DOUBLE_EQ(Comparativo("000000020456", "119000", "ENT", "TRB"), 30.0);
}

// Transfers of every kind with their movements: with TRB, TFR and the balances file, every row of
// the comparison balances. TRB books both accounts under the destination's source and TFR moves
// the origin account between the two sources, which the balances file's cross-source pass books on
// the origin account; the origin's own source would leave the origin account's rows apart.
TEST_F(AnexoIITransferencias, ComparativoSemErroComOArquivoDeSaldos)
{
    banco->Execute(QStringLiteral("UPDATE DESCON SET CONTA_XML = CONTA"));
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("708125"), 7, QDate(2017, 3, 10), 100.0);
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("204561"), 4, QDate(2017, 3, 12), 30.0);
    Transferencia(QStringLiteral("204561"), 3, QStringLiteral("204561"), 4, QDate(2017, 3, 15), 5.0);
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("305672"), 5, QDate(2017, 3, 16), 20.0);
    Trb();
    Tfr();
    ANEXO_II_CTB(Contexto(QStringLiteral("1"), QStringLiteral("1")));
    ClientDataSet& fr = gera->CdsFR;
    int linhas = 0;
    for (fr.First(); !fr.Eof(); fr.Next()) {
        ++linhas;
        EXPECT_TRUE(fr.FieldByName(QStringLiteral("ERRO")).AsString().isEmpty())
            << fr.FieldByName(QStringLiteral("CONTA")).AsString().toStdString() << ' '
            << fr.FieldByName(QStringLiteral("FONTERECURSO")).AsString().toStdString() << ' '
            << fr.FieldByName(QStringLiteral("TIPO")).AsString().toStdString();
    }
    EXPECT_GE(linhas, 8);
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

TEST_F(AnexoIITransferencias, SemTransferenciasSoOTrailer)
{
    EXPECT_EQ(Trb(), QList<QByteArray>({ "99" + QByteArray(69, ' ') + "000001" }));
    EXPECT_EQ(Tfr(), QList<QByteArray>({ "99" + QByteArray(51, ' ') + "000001" }));
    EXPECT_FALSE(QFile::exists(CaminhoArquivoAuxiliar(QStringLiteral("temporario1.XML"))));
    EXPECT_EQ(gera->CdsFR.RecordCount(), 0);
}

// An investment account (class 4) is named by its ledger code; a negative transfer is summed and
// written with its sign.
TEST_F(AnexoIITransferencias, AplicacaoPeloCodigoContabilEValorNegativo)
{
    Conta(QStringLiteral("809236"), 1, QStringLiteral("4"), QStringLiteral("001"), QStringLiteral("0789"));
    banco->Execute(QStringLiteral("UPDATE DESCON SET BALCO_TCE = '114110100' WHERE CONTA = '809236'"));
    Detalhe(8, QStringLiteral("809236"), QStringLiteral("1.00.000"));
    Transferencia(QStringLiteral("809236"), 8, QStringLiteral("102340"), 2, QDate(2017, 3, 2), -12.5);
    const QList<QByteArray> linhas = Trb();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0],
        "100101" + QByteArray("8888888000114110100804") + "100000" + "-000000012,50" + QByteArray(24, ' ')
            + "000001");
    EXPECT_EQ(linhas[1].mid(34, 24), "01" + Livre());
}

// The checks of a row, each logged with the line the row's records will reach; the row is still
// written.
TEST_F(AnexoIITransferencias, VerificacoesDaLinha)
{
    struct Caso
    {
        const char* nome;
        std::function<void()> preparar;
        QString orgao;
        QList<EntradaLog> log;
    };
    const QString fonte = QStringLiteral("Códigos da Fonte de Recurso");
    const QString resolverFonte = QStringLiteral("Contas > Conta Corrente > Manutenção > Fonte de Recurso ");
    const QList<Caso> casos {
        { "órgão vazio", [] {}, QString(),
            { { "TRB0317.TXT", QStringLiteral("Código do Órgão"),
                QStringLiteral("O código do órgão não pode ser vazio"),
                QStringLiteral("SICOM > Configurações > Entidade > Campo Órgão "), 1 } } },
        { "fonte vazia",
            [this] {
                banco->Execute(QStringLiteral("UPDATE DESCON_DETALHE SET VINGRUPO = NULL WHERE CONTAD = 7"));
            },
            QStringLiteral("1"),
            { { "TRB0317.TXT", fonte,
                  QStringLiteral("O código da Fonte de Recurso não pode ser vazio. Conta: \"102340\" "),
                  resolverFonte, 1 },
                { "TRB0317.TXT", fonte,
                    QStringLiteral("O código da Fonte de Recurso não pode ser vazio. Conta: \"708125\" "),
                    resolverFonte, 1 } } },
        { "fonte curta",
            [this] {
                banco->Execute(QStringLiteral("UPDATE DESCON_DETALHE SET VINGRUPO = '0' WHERE CONTAD = 7"));
            },
            QStringLiteral("1"),
            { { "TRB0317.TXT", fonte,
                  QStringLiteral("O código da Fonte de Recurso é inválido. Conta: \"102340\" "),
                  resolverFonte, 1 },
                { "TRB0317.TXT", fonte,
                    QStringLiteral("O código da Fonte de Recurso é inválido. Conta: \"708125\" "),
                    resolverFonte, 1 } } },
        // Last: the account keeps no class for the check after the cases.
        { "conta sem classe",
            [this] {
                banco->Execute(QStringLiteral("UPDATE DESCON SET CLASSPI = NULL WHERE CONTA = '708125'"));
            },
            QStringLiteral("1"),
            { { "TRB0317.TXT", QStringLiteral("Tipo de Conta Corrente"),
                QStringLiteral("O Tipo da Conta Corrente \"708125\" da Empresa \"1\" não foi informado"),
                QStringLiteral(
                    "Contas > Conta Corrente > Manutenção > Campo Classificação das Contas Correntes"),
                1 } } },
    };
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("708125"), 7, QDate(2017, 3, 10), 100.0);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovoLog();
        banco->Execute(QStringLiteral("UPDATE DESCON_DETALHE SET VINGRUPO = '000' WHERE CONTAD = 7"));
        caso.preparar();
        const QList<QByteArray> linhas = Trb(caso.orgao);
        EXPECT_EQ(linhas.size(), 3);
        EXPECT_EQ(Log(), caso.log);
    }
    // The side without class is written with zeros and a blank check digit, never the other
    // side's values.
    const QList<QByteArray> linhas = Trb();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1].mid(34, 24), "01" + QByteArray(19, '0') + " 00");
}

// With the chart-of-accounts option on, each record 11 registers the month's journal lines of
// event 3.R.058 of both its accounts under "15" and its first 58 characters; off, nothing.
// Two ledger accounts of one bank account make one record 11; the scratch row keeps the account
// text of the last transfer that repeats it (the first one's stayed), as the side file shows.
// A value the court cannot take names the row it came from and the window where it is corrected:
// the organ and unit are the entity's (one entry for both records), the source the origin
// account's, the amount of a destination the destination account's.
TEST_F(AnexoIITransferencias, CampoNomeiaALinhaEAJanela)
{
    const QString contas = QStringLiteral("Contas > Conta Corrente > Manutenção");
    struct Caso
    {
        const char* nome;
        bool trb;
        const char* orgao;
        const char* alteracao;
        double valor;
        QString campo;
        QStringList esperadas;
    };
    const Caso casos[] = {
        { "órgão", true, "O1", nullptr, 100.0, QStringLiteral("Código do Órgão"),
            { test::EntradaNaoNumerica("O1", "Código do Órgão", "entidade 1",
                QStringLiteral("SICOM > Configurações > Entidade")) } },
        // The transfer's source is the destination detail's, booked on the origin account.
        { "fonte da conta de origem", true, "1",
            "UPDATE DESCON_DETALHE SET FONCODIGO = 'O0' WHERE CONTAD = 7", 100.0,
            QStringLiteral("Fonte de Recurso"),
            { test::EntradaNaoNumerica("1O0000", "Fonte de Recurso",
                "fonte 1O0000 da conta bancária 001/0789/000000010234-0 do tipo 01", contas) } },
        { "valor do destino", true, "1", nullptr, 20000000000.0,
            QStringLiteral("Campo das colunas 59 a 71 do registro 11"),
            { test::EntradaLarga("20000000000.0000", "Campo das colunas 59 a 71 do registro 11", 13, 2,
                "conta bancária 001/0789/000000070812-5 do tipo 02", contas) } },
        { "fonte de destino", false, "1", "UPDATE DESCON_DETALHE SET FONCODIGO = '1O' WHERE CONTAD = 4", 5.0,
            QStringLiteral("Fonte de Recurso"),
            { test::EntradaNaoNumerica("11O000", "Fonte de Recurso",
                "fonte 11O000 da conta bancária 104/1234/000000020456-1 do tipo 01", contas) } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->Execute(QStringLiteral("DELETE FROM TRANSFERENCIA"));
        banco->Execute(QStringLiteral("UPDATE DESCON_DETALHE SET FONCODIGO = '00' WHERE CONTAD = 7"));
        banco->Execute(QStringLiteral("UPDATE DESCON_DETALHE SET FONCODIGO = '19' WHERE CONTAD = 4"));
        if (caso.trb)
            Transferencia(
                QStringLiteral("102340"), 2, QStringLiteral("708125"), 7, QDate(2017, 3, 10), caso.valor);
        else
            Transferencia(
                QStringLiteral("204561"), 3, QStringLiteral("204561"), 4, QDate(2017, 3, 15), caso.valor);
        if (caso.alteracao)
            banco->Execute(QLatin1String(caso.alteracao));
        NovoLog();
        if (caso.trb)
            ASSERT_EQ(Trb(QLatin1String(caso.orgao)).size(), 3); // 10, 11 and the trailer
        else
            ASSERT_EQ(Tfr().size(), 3);
        EXPECT_EQ(EntradasDoCampo(caso.campo), test::Entradas(caso.esperadas));
    }
}

TEST_F(AnexoIITransferencias, LinhaRepetidaGuardaOTextoDaUltimaConta)
{
    Conta(QStringLiteral("10234-0"), 1, QStringLiteral("1"), QStringLiteral("001"), QStringLiteral("0789"));
    Detalhe(8, QStringLiteral("10234-0"), QStringLiteral("1.00.000"));
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("708125"), 7, QDate(2017, 3, 10), 100.0);
    Transferencia(QStringLiteral("10234-0"), 8, QStringLiteral("708125"), 7, QDate(2017, 3, 11), 50.0);
    const QList<QByteArray> linhas = Trb();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1], "110101" + Livre() + "100000" + "01" + Vinculada() + "0000000150,00" + "000002");
    ClientDataSet temp2;
    temp2.LoadFromFile(CaminhoArquivoAuxiliar(QStringLiteral("temporario2.XML")));
    ASSERT_EQ(temp2.RecordCount(), 1);
    temp2.First();
    EXPECT_EQ(temp2.FieldByName(QStringLiteral("ContaOri")).AsString(), QStringLiteral("10234-0"));
}

TEST_F(AnexoIITransferencias, RegistraChavesDasContas)
{
    ClientDataSet diario;
    diario.AddField(QStringLiteral("EVENTO"), FieldType::String, 12);
    diario.AddField(QStringLiteral("SEQUENCIA"), FieldType::Integer);
    diario.AddField(QStringLiteral("CONTA"), FieldType::String, 12);
    diario.CreateDataSet();
    diario.AppendRecord({ "3.R.058", 11, "102340" });
    diario.AppendRecord({ "3.R.058", 12, "708125" });
    diario.AppendRecord({ "3.R.059", 13, "708125" });
    diario.AppendRecord({ "3.R.058", 14, "204561" });
    gera->DefinirCdsGerarLnc(&diario);
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("708125"), 7, QDate(2017, 3, 10), 100.0);

    estado.vbCheckGerarPlanoConta = false;
    Trb();
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("11")), QStringLiteral("00"));

    estado.vbCheckGerarPlanoConta = true;
    const QList<QByteArray> linhas = Trb();
    ASSERT_EQ(linhas.size(), 3);
    const QString chave = QStringLiteral("15") + QString::fromLatin1(linhas[1].left(58));
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("11")).trimmed(), chave);
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("12")).trimmed(), chave);
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("13")), QStringLiteral("00"));
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("14")), QStringLiteral("00"));
}

} // namespace

} // namespace SICOM_UNITY_ID
