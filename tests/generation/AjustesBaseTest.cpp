// The database adjustments made before a run, step by step over a small embedded database:
// the rows before and after, a failure in the middle of the fold, and the document numbering
// from two workstations at once.

#include "generation/AjustesBase.h"
#include "common/TestDatabase.h"
#include "core/base/ErroCorrigivel.h"
#include "core/data/Connection.h"
#include "core/data/FbError.h"
#include "core/data/LayerTiming.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QDate>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::TestDatabase;

namespace {

// Fixture for the adjustment steps: one shared embedded database for the suite, reset by SetUp
// before each test, plus helpers that insert accounts, references and liquidations and read back
// details, document numbers and counters as plain strings for comparison.
class AjustesBaseTest : public ::testing::Test
{
protected:
    // The database is created once for the whole suite with the full schema; tests do not recreate
    // it but rely on SetUp emptying every table they touch.
    static void SetUpTestSuite() { banco = new TestDatabase(TestDatabase::Schema::Full); }
    static void TearDownTestSuite()
    {
        // The static pointer is cleared after deletion so no helper can reach a freed database
        // after the suite ends.
        delete banco;
        banco = nullptr;
    }

    void SetUp() override
    {
        // Without the schema the ASSERT ends the test here, before any table is emptied or filled.
        ASSERT_TRUE(test::EsquemaDisponivel());
        // Every table the steps read or write is emptied, so a test sees only the rows it inserts
        // plus the client row and the two entities seeded below.
        for (const char* tabela : { "CADCLI", "TABEMPRESA", "DESCON", "DESCON_DETALHE", "RATEIO_PAGAMENTO",
                 "BORDERO_CONVENIO_GESTAO", "CADCONV", "CHEQORD", "CONTROLE_EXTRA", "DESCON_RECDIS",
                 "DESCSUB", "ORDCAI", "ORDCRE", "RECEIT", "TRANSFENTIDADE", "TRANSFERENCIA", "CADUNIMEDIDA",
                 "DESALD", "DESDIS", "CONPLA_TCE", "TCE_CONTROLE", "DESSUB", "DESPES", "NOTA" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // The single CADCLI row carries CONTATCE 'S'; DadosBancariosSoDasContasSemEles switches it
        // to 'N' to show the bank-data step then writes nothing.
        banco->Execute(
            QStringLiteral("INSERT INTO CADCLI (MEXER, EST, CONTATCE) VALUES ('2017', 'MS', 'S')"));
        // Entity 1 has a journal lock date of 31 May 2017 that the fold tests check stays put;
        // entity 2 is inserted without TRAVA so EntidadeSemTravaContinuaSemTrava can check it
        // stays null.
        banco->Execute(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVA) VALUES (1, 'PREFEITURA', ?)"),
            { QDate(2017, 5, 31) });
        banco->Execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')"));
    }

    // Builds the object under test on the application's shared connection DM->Conexao with
    // (entity, year 2017, month); an empty month is passed by AnexoINaoNumeraNada.
    AjustesBase Ajustes(
        const QString& mes = QStringLiteral("05"), const QString& entidade = QStringLiteral("1"))
    {
        return AjustesBase(DM->Conexao, { entidade, QStringLiteral("2017"), mes });
    }

    // First column of the first row of a query run through the test database, returned as a
    // QVariant, so a SQL null reaches the caller as a null QVariant.
    static QVariant Valor(const QString& sql, const QVariantList& params = {})
    {
        return banco->Scalar(sql, params);
    }

    // An account with its details: (CONTAD, group, balance or null).
    void Conta(const QString& conta, int empresa, const QList<std::tuple<int, QString, QVariant>>& detalhes)
    {
        // Every account gets CLASSPI '1' and every detail source code '00' and link group '000',
        // so only the group and the opening balance vary; passing QVariant() as the balance stores
        // a null.
        banco->Execute(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, CLASSPI) VALUES (?, ?, '1')"),
            { conta, empresa });
        for (const auto& [contad, grupo, saldo] : detalhes)
            banco->Execute(
                QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, "
                               "SALDOINICIAL) VALUES (?, ?, ?, '00', '000', ?)"),
                { contad, conta, grupo, saldo });
    }

    // One row pointing at (conta, contad) in every table that refers to a detail.
    void Referencias(const QString& conta, int contad)
    {
        // Seven tables keyed by ID each get one row pointing at the detail, ORDCRE, ORDCAI and
        // RECEIT one more each, and both transfer tables point origin and destination at it: 7 + 3
        // + 2×2 = 14, the total ReferenciasPara counts.
        for (const char* tabela : { "RATEIO_PAGAMENTO", "BORDERO_CONVENIO_GESTAO", "CADCONV", "CHEQORD",
                 "CONTROLE_EXTRA", "DESCON_RECDIS", "DESCSUB" })
            banco->Execute(QStringLiteral("INSERT INTO %1 (ID, CONTA, CONTAD) VALUES (1, ?, ?)")
                               .arg(QLatin1String(tabela)),
                { conta, contad });
        // A bank deposit is keyed by its own number.
        banco->Execute(
            QStringLiteral("INSERT INTO ORDCRE (ORDCRE, CONTA, CONTAD) VALUES (1, ?, ?)"), { conta, contad });
        banco->Execute(
            QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, CONTAD) VALUES (1, ?, ?)"), { conta, contad });
        banco->Execute(
            QStringLiteral("INSERT INTO RECEIT (NLANC, CONTA, CONTAD) VALUES (1, ?, ?)"), { conta, contad });
        // The table name and its key column are spliced in through one placeholder, which
        // completes the column list opened by "%1, CONTAORIGEM".
        for (const char* chave : { "TRANSFENTIDADE (TRANSFENTIDADE", "TRANSFERENCIA (NTRANSF" })
            banco->Execute(
                QStringLiteral("INSERT INTO %1, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO) "
                               "VALUES (1, ?, ?, ?, ?)")
                    .arg(QLatin1String(chave)),
                { conta, contad, conta, contad });
    }

    // How many of the 14 references point at contad.
    int ReferenciasPara(int contad)
    {
        // Counts single-column references in the ten tables, then origin and destination
        // separately in the two transfer tables, so a transfer whose both ends point at contad
        // counts twice.
        int total = 0;
        for (const char* tabela : { "RATEIO_PAGAMENTO", "BORDERO_CONVENIO_GESTAO", "CADCONV", "CHEQORD",
                 "CONTROLE_EXTRA", "DESCON_RECDIS", "DESCSUB", "ORDCRE", "ORDCAI", "RECEIT" })
            total += Valor(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CONTAD = ?").arg(QLatin1String(tabela)),
                { contad })
                         .toInt();
        for (const char* tabela : { "TRANSFENTIDADE", "TRANSFERENCIA" })
            total += Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CONTADORIGEM = ?")
                               .arg(QLatin1String(tabela)),
                         { contad })
                         .toInt()
                + Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CONTADDESTINO = ?")
                            .arg(QLatin1String(tabela)),
                    { contad })
                      .toInt();
        return total;
    }

    // Reads through DM->Conexao in its own Run transaction, the connection the adjustments use;
    // each line is CONTAD/FONGRUPO/balance, the balance with two decimals or "null", in CONTAD
    // order, e.g. "8/1/150.00".
    QStringList Detalhes(const QString& conta)
    {
        QStringList linhas;
        ClientDataSet dados;
        DM->Conexao.Run([&](fb::Transaction& t) {
            fb::FetchSql(t,
                QStringLiteral("SELECT CONTAD, FONGRUPO, SALDOINICIAL FROM DESCON_DETALHE WHERE CONTA = ? "
                               "ORDER BY CONTAD"),
                dados, { conta });
        });
        for (dados.First(); !dados.Eof(); dados.Next())
            linhas << dados.FieldByName(QStringLiteral("CONTAD")).AsString() + u'/'
                    + dados.FieldByName(QStringLiteral("FONGRUPO")).AsString() + u'/'
                    + (dados.FieldByName(QStringLiteral("SALDOINICIAL")).IsNull()
                            ? QStringLiteral("null")
                            : QString::number(
                                dados.FieldByName(QStringLiteral("SALDOINICIAL")).AsFloat(), 'f', 2));
        return linhas;
    }

    // A liquidation of entity 1's line 1 (a budget line) in the given month.
    void Liquidacao(int pkemp, int numsub, const QDate& data, const QString& doc,
        const QVariant& numero = QVariant(), double valor = 100.0)
    {
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE FICHA = 1")).toInt() == 0)
            banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')"));
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE PKEMP = ?"), { pkemp }).toInt() == 0)
            banco->Execute(
                QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, TPEM) VALUES (?, 1, ?, 'OR')"),
                { pkemp, data });
        // A null numero leaves NUMERODOC unset, which is what the numbering steps fill; valor 0.0
        // makes the liquidation that PrimeiraGeracaoDeMaio expects to stay unnumbered.
        banco->Execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DOC, NUMERODOC) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
            { pkemp, numsub, data, valor, doc, numero });
    }

    // A null NUMERODOC comes back as an empty QString, which is how the tests spell not numbered.
    QString Numero(int pkemp, int numsub = 1)
    {
        return Valor(
            QStringLiteral("SELECT NUMERODOC FROM DESSUB WHERE PKEMP = ? AND NUMSUB = ?"), { pkemp, numsub })
            .toString();
    }

    // Renders entity 1's 2017 counter of the given type as CONTROLE/MES_INICIO, with -1 for a null
    // start month; the string concatenation with a null CONTROLE is null, so that case and a
    // missing counter both read as empty.
    QString Contador(const QString& tipo)
    {
        return Valor(QStringLiteral("SELECT CONTROLE || '/' || COALESCE(MES_INICIO, -1) FROM TCE_CONTROLE "
                                    "WHERE EMPRESA = 1 AND ANO = 2017 AND TIPO_CONTROLE = ?"),
            { tipo })
            .toString();
    }

    // Inline static so the static Valor and the capture-less lambdas in the tests can reach the
    // database.
    static inline TestDatabase* banco = nullptr;
};

// ------------------------------------------------------------------ step 1

TEST(AjustesBaseRegras, DadosBancariosNoLeiauteDoTribunal)
{
    // Expected layout, traced: the agency keeps its first four digits, zero-padded on the left
    // ("789" → "0789", "" → "0000"); the account drops non-digits, its last character is the check
    // digit even without a dash ("102340" → "10234" + "0"), and the rest is padded or cut to
    // twelve.
    struct Caso
    {
        const char *agencia, *conta, *agenciaTce, *contaTce, *digito;
    };
    const Caso casos[] = {
        { "0012-3", "1234-5", "0012", "000000001234", "5" },
        { "789", "102340", "0789", "000000010234", "0" },
        { "12345-6", "98765432109876-X", "1234", "765432109876", "X" }, // longer: the last twelve digits
        { "", "45 67-8", "0000", "000000004567", "8" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.conta);
        const AjustesBase::DadosBancarios dados = AjustesBase::DadosBancariosTce(
            QString::fromLatin1(caso.agencia), QString::fromLatin1(caso.conta));
        EXPECT_EQ(dados.Agencia, QLatin1String(caso.agenciaTce));
        EXPECT_EQ(dados.Conta, QLatin1String(caso.contaTce));
        EXPECT_EQ(dados.Digito, QLatin1String(caso.digito));
    }
}

// Only accounts with CLASSPI '1' or '2' and no bank fields yet are written; an empty CONTA_XML
// counts as missing, the account of entity 2 is filled in an entity 1 run, and a row already
// filled keeps its values.
TEST_F(AjustesBaseTest, DadosBancariosSoDasContasSemEles)
{
    const QString insere = QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, AGENCIA, CLASSPI, AGENCIA_XML, CONTA_XML, DV_CONTA_XML) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    banco->Execute(insere, { "1234-5", 1, "0012-3", "1", QVariant(), QVariant(), QVariant() });
    banco->Execute(insere, { "2222-2", 2, "0001", "2", QVariant(), "", QVariant() }); // another entity too
    banco->Execute(insere, { "3333-3", 1, "0001", "3", QVariant(), QVariant(), QVariant() }); // cash
    banco->Execute(insere, { "4444-4", 1, "0001", "1", "9999", "000000000001", "1" }); // already filled
    // Each null field shows as '-', so "-/-/-" means the step wrote nothing to that account.
    const auto linha = [](const char* conta) {
        return Valor(
            QStringLiteral("SELECT COALESCE(AGENCIA_XML, '-') || '/' || COALESCE(CONTA_XML, '-') || '/' || "
                           "COALESCE(DV_CONTA_XML, '-') FROM DESCON WHERE CONTA = ?"),
            { QString::fromLatin1(conta) })
            .toString();
    };

    // With CONTATCE 'N' the step leaves even an eligible account untouched.
    banco->Execute(QStringLiteral("UPDATE CADCLI SET CONTATCE = 'N'"));
    Ajustes().PreencherDadosBancarios();
    EXPECT_EQ(linha("1234-5"), QStringLiteral("-/-/-"));

    banco->Execute(QStringLiteral("UPDATE CADCLI SET CONTATCE = 'S'"));
    Ajustes().PreencherDadosBancarios();
    EXPECT_EQ(linha("1234-5"), QStringLiteral("0012/000000001234/5"));
    EXPECT_EQ(linha("2222-2"), QStringLiteral("0001/000000002222/2"));
    EXPECT_EQ(linha("3333-3"), QStringLiteral("-/-/-"));
    EXPECT_EQ(linha("4444-4"), QStringLiteral("9999/000000000001/1"));
}

// ------------------------------------------------------------------ step 2

TEST_F(AjustesBaseTest, DetalheSemDestinoTrocaSoOGrupo)
{
    // A group-2 detail with no group-1 detail to fold into keeps its number and balance and only
    // moves to group 1, so all 14 references still point at 7.
    Conta(QStringLiteral("100"), 1, { { 7, QStringLiteral("2"), 100.0 } });
    Referencias(QStringLiteral("100"), 7);
    Ajustes().UnificarDetalhamento();
    EXPECT_EQ(Detalhes(QStringLiteral("100")), QStringList { QStringLiteral("7/1/100.00") });
    EXPECT_EQ(ReferenciasPara(7), 14);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2017, 5, 31));
}

// Detail 7 (group 2, 100.00) folds into detail 8 (group 1, 50.00): 8 ends at 150.00, 7 is gone and
// all 14 references move to 8; entity 2's account is outside an entity 1 run.
TEST_F(AjustesBaseTest, DetalhesUnificadosSomamSaldoEMovemReferencias)
{
    Conta(QStringLiteral("100"), 1, { { 7, QStringLiteral("2"), 100.0 }, { 8, QStringLiteral("1"), 50.0 } });
    Conta(QStringLiteral("200"), 2, { { 9, QStringLiteral("2"), 10.0 } }); // another entity: left alone
    Referencias(QStringLiteral("100"), 7);
    Ajustes().UnificarDetalhamento();
    EXPECT_EQ(Detalhes(QStringLiteral("100")), QStringList { QStringLiteral("8/1/150.00") });
    EXPECT_EQ(ReferenciasPara(7), 0);
    EXPECT_EQ(ReferenciasPara(8), 14);
    EXPECT_EQ(Detalhes(QStringLiteral("200")), QStringList { QStringLiteral("9/2/10.00") });
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2017, 5, 31));
}

// A null balance adds as zero: 0 + 50 = 50 into detail 8, and 20 + null = 20 into detail 11, the
// group-1 detail surviving even when its own balance was null.
TEST_F(AjustesBaseTest, DetalheSemSaldoInicialSomaZero)
{
    Conta(QStringLiteral("100"), 1,
        { { 7, QStringLiteral("2"), QVariant() }, { 8, QStringLiteral("1"), 50.0 } });
    Conta(QStringLiteral("300"), 1,
        { { 10, QStringLiteral("2"), 20.0 }, { 11, QStringLiteral("1"), QVariant() } });
    Ajustes().UnificarDetalhamento();
    EXPECT_EQ(Detalhes(QStringLiteral("100")), QStringList { QStringLiteral("8/1/50.00") });
    EXPECT_EQ(Detalhes(QStringLiteral("300")), QStringList { QStringLiteral("11/1/20.00") });
}

TEST_F(AjustesBaseTest, EntidadeSemTravaContinuaSemTrava)
{
    Conta(QStringLiteral("200"), 2, { { 9, QStringLiteral("2"), 10.0 } });
    // A run for entity 2, which has no lock date, still moves the detail to group 1 and leaves
    // TRAVA null.
    Ajustes(QStringLiteral("05"), QStringLiteral("2")).UnificarDetalhamento();
    EXPECT_EQ(Detalhes(QStringLiteral("200")), QStringList { QStringLiteral("9/1/10.00") });
    EXPECT_TRUE(Valor(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 2")).isNull());
}

// A statement that fails in the middle of the fold (after the balance was added and half the
// references moved) leaves nothing half merged and the journal lock where it was.
TEST_F(AjustesBaseTest, FalhaNoMeioDaUnificacaoNaoDeixaNadaPelaMetade)
{
    Conta(QStringLiteral("100"), 1, { { 7, QStringLiteral("2"), 100.0 }, { 8, QStringLiteral("1"), 50.0 } });
    Referencias(QStringLiteral("100"), 7);
    // The trigger raises only on UPDATE of ORDCRE, which the fold reaches while moving references;
    // SET TERM lets the trigger body's semicolon stay inside the statement.
    banco->RunScript(QStringLiteral("CREATE EXCEPTION E_FALHA_TESTE 'falha de teste';\n"
                                    "SET TERM ^ ;\n"
                                    "CREATE TRIGGER T_FALHA_ORDCRE FOR ORDCRE BEFORE UPDATE AS\n"
                                    "BEGIN EXCEPTION E_FALHA_TESTE; END^\n"
                                    "SET TERM ; ^\n"));
    // The database error must reach the caller as fb::FbError.
    EXPECT_THROW(Ajustes().UnificarDetalhamento(), fb::FbError);
    // The trigger and exception are dropped right away so the retry below and the later tests run
    // without them.
    banco->RunScript(QStringLiteral("DROP TRIGGER T_FALHA_ORDCRE;\nDROP EXCEPTION E_FALHA_TESTE;\n"));

    // The failure must not leave a transaction open on the shared connection used by the next
    // steps.
    EXPECT_FALSE(DM->Conexao.InTransaction());
    EXPECT_EQ(Detalhes(QStringLiteral("100")),
        (QStringList { QStringLiteral("7/2/100.00"), QStringLiteral("8/1/50.00") }));
    EXPECT_EQ(ReferenciasPara(7), 14);
    EXPECT_EQ(ReferenciasPara(8), 0);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2017, 5, 31));

    // Once the cause is gone the same step completes.
    Ajustes().UnificarDetalhamento();
    // The retry gives the same result as a clean run: one group-1 detail with 100 + 50.
    EXPECT_EQ(Detalhes(QStringLiteral("100")), QStringList { QStringLiteral("8/1/150.00") });
}

// ------------------------------------------------------------------ step 3

TEST(AjustesBaseRegras, CodigoDasUnidadesDeMedida)
{
    // Expected codes: the abbreviation is matched without case ("UN", "un" → "01"), the
    // description decides when "m" could be two units, and an unknown unit ("Caixa") gets a null
    // string.
    struct Caso
    {
        QString descricao, sigla, codigo;
    };
    const Caso tabela[] = {
        { QStringLiteral("Unidade"), QStringLiteral("UN"), QStringLiteral("01") },
        { QStringLiteral("Peça"), QStringLiteral("un"), QStringLiteral("01") },
        { QStringLiteral("Metro"), QStringLiteral("M"), QStringLiteral("11") },
        { QStringLiteral("Mês"), QStringLiteral("m"), QStringLiteral("53") }, // the month, not the metre
        { QStringLiteral("Metragem"), QStringLiteral("m"), QStringLiteral("11") },
        { QStringLiteral("Centímetro Cúbico"), QStringLiteral("cc"), QStringLiteral("15") },
        { QStringLiteral("Quilograma"), QStringLiteral("kg"), QStringLiteral("21") },
        { QStringLiteral("Dólar"), QStringLiteral("US"), QStringLiteral("62") },
        { QStringLiteral("Caixa"), QStringLiteral("cx"), QString() },
    };
    for (const Caso& caso : tabela)
        EXPECT_EQ(AjustesBase::CodigoUnidadeMedida(caso.descricao, caso.sigla), caso.codigo)
            << caso.descricao.toStdString();
}

// Only rows with a null TCEMT_COD are coded; "cx" gets no code and stays null, and "kg" keeps "99"
// even though its abbreviation alone would give "21".
TEST_F(AjustesBaseTest, UnidadesSemCodigoRecebemOCodigo)
{
    const QString insere
        = QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES (?, ?, ?)");
    banco->Execute(insere, { "M", "Metro", QVariant() });
    banco->Execute(insere, { "m", QStringLiteral("Mês"), QVariant() });
    banco->Execute(insere, { "cx", "Caixa", QVariant() });
    banco->Execute(insere, { "kg", "Quilo", "99" }); // a code already given stays
    Ajustes().CodificarUnidadesMedida();
    const auto codigo = [](const char* sigla) {
        return Valor(QStringLiteral("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = ?"),
            { QString::fromLatin1(sigla) });
    };
    EXPECT_EQ(codigo("M").toString(), QStringLiteral("11"));
    EXPECT_EQ(codigo("m").toString(), QStringLiteral("53"));
    EXPECT_TRUE(codigo("cx").isNull());
    EXPECT_EQ(codigo("kg").toString(), QStringLiteral("99"));
}

// ------------------------------------------------------------------ step 4

TEST(AjustesBaseRegras, TipoDaAlteracaoOrcamentaria)
{
    // Expected rules: a negative value is an annulment for any IE, but not for a null IE; for a
    // positive value credit "EX" wins even where dotação 0 and IE 2 would give "06"; otherwise IE
    // 3, 2, 8/1, 4 pick the supplementation when the line has dotação and the special credit when
    // it has none.
    struct Caso
    {
        double valor;
        std::optional<double> dotacao;
        std::optional<int> ie;
        const char* credito;
        const char* tipo;
    };
    // IE 0 or a missing dotação yields an empty type, as does a null IE.
    const Caso casos[] = {
        { -10, 100, 1, "", "09 - Anulação de Dotação Orçamentária" },
        { -10, 100, 9, "", "09 - Anulação de Dotação Orçamentária" },
        { 10, 0, 2, "EX", "11 - Crédito Extraordinário" },
        { 10, 100, 3, "", "01 - Suplementação - Superávit Financeiro" },
        { 10, 100, 2, "", "02 - Suplementação - Excesso de Arrecadação" },
        { 10, 100, 8, "", "03 - Suplementação - Anulação de Dotações" },
        { 10, 100, 4, "", "04 - Suplementação - Operação de Crédito" },
        { 10, 0, 3, "", "05 - Créditos Especiais - Superávit Financeiro" },
        { 10, 0, 2, "", "06 - Créditos Especiais - Excesso de Arrecadação" },
        { 10, 0, 1, "", "07 - Créditos Especiais - Anulação de Dotações" },
        { 10, 0, 4, "", "08 - Créditos Especiais - Operação de Crédito" },
        { 10, 100, 0, "", "" },
        { 10, std::nullopt, 3, "", "" },
        { -10, 100, std::nullopt, "", "" },
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(
            AjustesBase::TipoAlteracao(caso.valor, caso.dotacao, caso.ie, QString::fromLatin1(caso.credito)),
            QString::fromUtf8(caso.tipo))
            << caso.tipo;
}

TEST_F(AjustesBaseTest, AlteracoesSemTipoRecebemOTipoUmaVez)
{
    banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC) VALUES (1, 1, 1000)"));
    const QString insere
        = QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, IE, VALOR, TIPO_MS) VALUES (?, ?, ?, ?, ?)");
    banco->Execute(insere, { 1, 1, 2, 500.0, QVariant() });
    banco->Execute(insere, { 2, 1, 0, 500.0, QVariant() });
    banco->Execute(insere, { 3, 1, 2, 500.0, QStringLiteral("10 - JÁ CLASSIFICADA") });
    Ajustes().ClassificarAlteracoes();
    const auto tipo = [](int nlanc) {
        return Valor(QStringLiteral("SELECT TIPO_MS FROM DESALD WHERE NLANC = ?"), { nlanc });
    };
    EXPECT_EQ(tipo(1).toString(), QStringLiteral("02 - Suplementação - Excesso de Arrecadação"));
    // An unclassifiable row is stored with an empty type instead of staying null, and a row
    // already typed keeps its text.
    EXPECT_FALSE(tipo(2).isNull());
    EXPECT_EQ(tipo(2).toString(), QString());
    EXPECT_EQ(tipo(3).toString(), QStringLiteral("10 - JÁ CLASSIFICADA"));
}

// ------------------------------------------------------------------ step 5

TEST_F(AjustesBaseTest, Conta431919700CopiadaUmaVez)
{
    // Without the source account 431910000 nothing is inserted.
    Ajustes().IncluirConta431919700(); // no source: nothing
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE")).toInt(), 0);
    banco->Execute(
        QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N5, N6, N7, ESCRITURACAO, "
                       "CODIGO_TCE, ENVIADO_TCE, USUARIO) VALUES ('431910000', 'OUTRAS', 'C', 'A', '4', "
                       "'43191', '431910000', '431910000', 'S', '431910000', 'S', 'X')"));
    // Two runs leave one copy: the copy takes BALCO, N6 and N7 as 431919700, keeps TITCO, N1 and
    // N5 of the source and gets USUARIO 'T'.
    Ajustes().IncluirConta431919700();
    Ajustes().IncluirConta431919700();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = '431919700'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral(
                        "SELECT TITCO || '/' || N1 || '/' || N5 || '/' || N6 || '/' || N7 || '/' || USUARIO "
                        "FROM CONPLA_TCE WHERE BALCO = '431919700'"))
                  .toString(),
        QStringLiteral("OUTRAS/4/43191/431919700/431919700/T"));
}

// ------------------------------------------------------------------ steps 6 to 8

TEST_F(AjustesBaseTest, PrimeiraGeracaoDeMaioNumeraOsDocumentosDoMes)
{
    // Setup: DIÁRIA and RECIBO share one counter, payroll and ticket each have their own, while
    // the invoice, the numbered, the zero-valued and the April liquidation must stay as they are.
    Liquidacao(1, 1, QDate(2017, 5, 3), QStringLiteral("RECIBO"));
    Liquidacao(2, 1, QDate(2017, 5, 2), QStringLiteral("FOLHA DE PAGAMEN"));
    Liquidacao(3, 1, QDate(2017, 5, 2), QStringLiteral("DIÁRIA"));
    Liquidacao(4, 1, QDate(2017, 5, 2), QStringLiteral("NOTA FISCAL"));
    Liquidacao(5, 1, QDate(2017, 5, 9), QStringLiteral("BILHETE PASSAGEM"));
    Liquidacao(6, 1, QDate(2017, 5, 9), QStringLiteral("RECIBO"), QStringLiteral("77")); // numbered already
    Liquidacao(7, 1, QDate(2017, 5, 9), QStringLiteral("RECIBO"), QVariant(), 0.0); // no value
    Liquidacao(8, 1, QDate(2017, 4, 9), QStringLiteral("RECIBO")); // April: step 7
    Ajustes().NumerarDocumentosDoMes();

    // Within a class the day comes first: pkemp 3 on 2 May gets 1700000001 before pkemp 1 on 3
    // May.
    EXPECT_EQ(Numero(3), QStringLiteral("1700000001")); // 2 May, receipt class
    EXPECT_EQ(Numero(1), QStringLiteral("1700000002")); // 3 May
    EXPECT_EQ(Numero(2), QStringLiteral("1700000001")); // payroll counter
    EXPECT_EQ(Numero(5), QStringLiteral("1700000001")); // ticket counter
    EXPECT_EQ(Numero(4), QString());
    EXPECT_EQ(Numero(6), QStringLiteral("77"));
    EXPECT_EQ(Numero(7), QString());
    EXPECT_EQ(Numero(8), QString());
    // Each counter the step creates holds the last number given and starts in the run's month, 5.
    EXPECT_EQ(Contador(QStringLiteral("RECIBO")), QStringLiteral("1700000002/5"));
    EXPECT_EQ(Contador(QStringLiteral("FOLHA")), QStringLiteral("1700000001/5"));
    EXPECT_EQ(Contador(QStringLiteral("CUPOM")), QStringLiteral("1700000001/5"));

    // The counters' first month numbers the earlier months once.
    banco->Execute(
        QStringLiteral("INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA) VALUES (1, 8, 1, 'NF-000123')"));
    Ajustes().NumerarMesesAnteriores();
    EXPECT_EQ(Numero(8), QStringLiteral("81123"));
}

// The month's numbering runs the same statements for a few documents as for many: a statement
// per document made the step as long as the month.
TEST_F(AjustesBaseTest, NumeracaoDoMesNaoCresceComOMes)
{
    // n % 4 cycles the types: receipts, payroll, tickets, and invoices, which are never numbered.
    const char* tipos[] = { "RECIBO", "FOLHA DE PAGAMEN", "BILHETE PASSAGEM", "NOTA FISCAL" };
    std::vector<qint64> comandos;
    for (const int quantidade : { 8, 80 }) {
        // Counters and liquidations are cleared for each size so both runs start from new
        // counters.
        for (const char* tabela : { "TCE_CONTROLE", "DESSUB", "DESPES" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // Days and commitments against the insertion order: the numbers follow the day first.
        for (int n = 0; n < quantidade; ++n)
            Liquidacao(1000 - n, 1, QDate(2017, 5, 1 + n % 28), QString::fromUtf8(tipos[n % 4]));
        // fb::Timing().executions counts statements run, so the difference is what the step
        // executed.
        const qint64 antes = fb::Timing().executions;
        Ajustes().NumerarDocumentosDoMes();
        comandos.push_back(fb::Timing().executions - antes);

        for (int classe = 0; classe < 3; ++classe) {
            const QString doc = QString::fromUtf8(tipos[classe]);
            // Documents of class c among n = 0..q-1 with n % 4 == c: (q + 3 - c) / 4, e.g. q = 8,
            // c = 0 → 2; q = 80 → 20.
            const int daClasse = (quantidade + 3 - classe) / 4;
            // Every document of the class numbered once, from the counter's first number on, in the
            // order of day, then commitment.
            EXPECT_EQ(
                Valor(QStringLiteral("SELECT COUNT(DISTINCT NUMERODOC) FROM DESSUB WHERE DOC = ?"), { doc })
                    .toInt(),
                daClasse)
                << quantidade << " " << qPrintable(doc);
            // Counts pairs where a later document (by day, then commitment) has a smaller number;
            // zero means numbers ascend in that order.
            EXPECT_EQ(
                Valor(QStringLiteral("SELECT COUNT(*) FROM DESSUB A JOIN DESSUB B ON B.DOC = A.DOC "
                                     "AND (B.DATAE > A.DATAE OR (B.DATAE = A.DATAE AND B.PKEMP > A.PKEMP)) "
                                     "WHERE A.DOC = ? AND CAST(B.NUMERODOC AS BIGINT) < "
                                     "CAST(A.NUMERODOC AS BIGINT)"),
                    { doc })
                    .toInt(),
                0)
                << quantidade << " " << qPrintable(doc);
            // With the distinct count equal to daClasse, a range from 1700000001 to 1700000000 +
            // daClasse means the numbers are contiguous.
            EXPECT_EQ(Valor(QStringLiteral(
                                "SELECT MIN(NUMERODOC) || '-' || MAX(NUMERODOC) FROM DESSUB WHERE DOC = ?"),
                          { doc })
                          .toString(),
                QStringLiteral("1700000001-%1").arg(1700000000 + daClasse))
                << quantidade << " " << qPrintable(doc);
        }
        EXPECT_EQ(
            Valor(QStringLiteral(
                      "SELECT COUNT(*) FROM DESSUB WHERE DOC = 'NOTA FISCAL' AND NUMERODOC IS NOT NULL"))
                .toInt(),
            0);
        // Each counter ends at its class's last number: receipts (8 + 3) / 4 = 2, tickets (8 + 1)
        // / 4 = 2 above 1700000000.
        EXPECT_EQ(Contador(QStringLiteral("RECIBO")),
            QStringLiteral("%1/5").arg(1700000000 + (quantidade + 3) / 4));
        EXPECT_EQ(
            Contador(QStringLiteral("CUPOM")), QStringLiteral("%1/5").arg(1700000000 + (quantidade + 1) / 4));
    }
    // The same statement count for 8 and 80 documents.
    EXPECT_EQ(comandos.front(), comandos.back());
}

// The window stays live through a long step: the adjustments report from inside their loops,
// not only between steps (some twenty calls), so a step of many rows reports about once a row.
TEST_F(AjustesBaseTest, AvisaOAndamentoDentroDeUmPassoLongo)
{
    // Each account has CLASSPI '1', an agency and no bank fields, so the bank-data step has 300
    // rows to fill.
    constexpr int kContas = 300;
    for (int n = 0; n < kContas; ++n)
        banco->Execute(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, AGENCIA, CLASSPI) VALUES (?, 1, "
                                      "'0012-3', '1')"),
            { QStringLiteral("%1-1").arg(1000 + n) });
    int chamadas = 0;
    int contasGravadasNaPrimeira = -1;
    AjustesBase ajustes = Ajustes();
    // The callback counts every report and, on the first one only, records how many accounts
    // already have CONTA_XML.
    ajustes.DefinirAndamento([&] {
        ++chamadas;
        if (contasGravadasNaPrimeira < 0)
            contasGravadasNaPrimeira
                = Valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE CONTA_XML IS NOT NULL")).toInt();
    });
    ajustes.FazAjustes();
    // At least one report per account shows the step reports from inside its loop.
    EXPECT_GE(chamadas, kContas);
    EXPECT_EQ(contasGravadasNaPrimeira, 0); // the first call comes before any change
    // Account "1000-1" becomes "000000001000": digits before the check digit padded to twelve.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE CONTA_XML = '000000001000'")).toInt(), 1);
}

// The counters' first month numbers the earlier months in one statement; each number is the
// rule's (commitment, liquidation and the note's last ten digits), whatever the note's text.
TEST_F(AjustesBaseTest, MesesAnterioresNumeradosPelaRegraDaNota)
{
    const QVariant semNota;
    const QVariant notas[] = { QStringLiteral("NF-000123"), QStringLiteral("SEM DIGITOS"), QStringLiteral(""),
        QStringLiteral("12a34567890123"), QStringLiteral("  0007  "), QStringLiteral("\u00B2\u00B3-45"),
        semNota };
    int pkemp = 10;
    for (const QVariant& nota : notas) {
        // Liquidation number 3 on days 11 to 17 of February, each note keyed by its commitment;
        // the last entry gets no NOTA row at all.
        Liquidacao(pkemp, 3, QDate(2017, 2, 1 + pkemp % 20), QStringLiteral("RECIBO"));
        if (!nota.isNull())
            banco->Execute(QStringLiteral("INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA) VALUES (?, ?, 3, ?)"),
                { pkemp, pkemp, nota });
        ++pkemp;
    }
    // An invoice in an earlier month still gets no number.
    Liquidacao(90, 1, QDate(2017, 2, 3), QStringLiteral("NOTA FISCAL")); // invoices keep theirs
    // A RECIBO counter starting in May makes February an earlier month to number.
    banco->Execute(QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, "
                                  "MES_INICIO) VALUES ('MS', 1, 2017, 'RECIBO', '0', 5)"));
    const qint64 antes = fb::Timing().executions;
    Ajustes().NumerarMesesAnteriores();
    // At most three statements whatever the number of liquidations.
    EXPECT_LE(fb::Timing().executions - antes, 3);
    pkemp = 10;
    for (const QVariant& nota : notas) {
        // A liquidation without a note is expected to get the rule's number for note "0".
        EXPECT_EQ(Numero(pkemp, 3),
            AjustesBase::NumeroDocumentoAnterior(nota.isNull() ? QStringLiteral("0") : nota.toString(),
                QString::number(pkemp), QStringLiteral("3")))
            << qPrintable(nota.toString());
        ++pkemp;
    }
    EXPECT_EQ(Numero(90), QString());
}

TEST_F(AjustesBaseTest, ContadorSemDocumentosFicaEmZero)
{
    // With no documents the RECIBO counter is still created, at 0 with start month 5.
    Ajustes().NumerarDocumentosDoMes();
    EXPECT_EQ(Contador(QStringLiteral("RECIBO")), QStringLiteral("0/5"));
    // The next month numbers from the counter as it stands: from 1.
    Liquidacao(1, 1, QDate(2017, 6, 3), QStringLiteral("RECIBO"));
    Ajustes(QStringLiteral("06")).NumerarDocumentosDoMes();
    // June continues the counter as it stands, 0 + 1 = "1", and the start month stays 5.
    EXPECT_EQ(Numero(1), QStringLiteral("1"));
    EXPECT_EQ(Contador(QStringLiteral("RECIBO")), QStringLiteral("1/5"));
}

TEST_F(AjustesBaseTest, ContadorQueComecaDepoisNaoNumera)
{
    // A counter starting in July is ahead of the May run: nothing is numbered and the counter
    // stays "40/7".
    banco->Execute(
        QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
                       "VALUES ('MS', 1, 2017, 'RECIBO', '40', 7)"));
    Liquidacao(1, 1, QDate(2017, 5, 3), QStringLiteral("RECIBO"));
    Ajustes().NumerarDocumentosDoMes();
    EXPECT_EQ(Numero(1), QString());
    EXPECT_EQ(Contador(QStringLiteral("RECIBO")), QStringLiteral("40/7"));
}

TEST_F(AjustesBaseTest, ContadorQueNaoEInteiroParaONumeroSemGravarNada)
{
    // Read as 0, these counters numbered the month again from 1, repeating numbers already sent.
    for (const char* controle : { "1.700.000.015", "", "  ", "17000000l5", "-5", "1700000015 " }) {
        // Each value starts from one FOLHA counter and no liquidations.
        banco->Execute(QStringLiteral("DELETE FROM TCE_CONTROLE"));
        banco->Execute(QStringLiteral("DELETE FROM DESSUB"));
        banco->Execute(
            QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
                           "VALUES ('MS', 1, 2017, 'FOLHA', ?, 1)"),
            { QString::fromLatin1(controle) });
        // The receipt has no counter yet, so a partial run would create one; the count of 1 below
        // shows none was.
        Liquidacao(1, 1, QDate(2017, 5, 3), QStringLiteral("RECIBO"));
        Liquidacao(2, 1, QDate(2017, 5, 4), QStringLiteral("FOLHA DE PAGAMEN"));
        const QString valido = QString::fromLatin1(controle).trimmed();
        if (valido == QStringLiteral("1700000015")) {
            // Surrounding blanks are trimmed: 1700000015 continues to 1700000016.
            Ajustes().NumerarDocumentosDoMes(); // blanks around the digits are no fault
            EXPECT_EQ(Numero(2), QStringLiteral("1700000016"));
            continue;
        }
        try {
            Ajustes().FazAjustes();
            // Reached only when no error was raised; any other exception type leaves the test
            // uncaught.
            ADD_FAILURE() << "aceitou o contador \"" << controle << "\"";
        } catch (const ErroCorrigivel& erro) {
            // Named by where the window is: the item is under "Cadastros".
            EXPECT_EQ(QString::fromUtf8(erro.what()),
                QStringLiteral(
                    "O contador de documentos \"FOLHA\" da entidade 1 não é um número inteiro: \"%1\".\n"
                    "Corrija o último número em Cadastros > Controle de Documentos > Controle (somente "
                    "dígitos) e gere novamente.")
                    .arg(QString::fromLatin1(controle)));
        }
        // The step rolled back whole: no document numbered, no counter created or changed.
        EXPECT_EQ(Numero(1), QString()) << controle;
        EXPECT_EQ(Numero(2), QString()) << controle;
        // The counter row keeps its raw text, blanks and all.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TCE_CONTROLE")).toInt(), 1) << controle;
        EXPECT_EQ(Valor(QStringLiteral("SELECT CONTROLE FROM TCE_CONTROLE")).toString(),
            QString::fromLatin1(controle));
    }
}

TEST_F(AjustesBaseTest, AnexoINaoNumeraNada)
{
    Liquidacao(1, 1, QDate(2017, 5, 3), QStringLiteral("RECIBO"));
    // An empty month makes the full run number nothing and create no counter.
    Ajustes(QString()).FazAjustes();
    EXPECT_EQ(Numero(1), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TCE_CONTROLE")).toInt(), 0);
}

// The month and the months before it are ranges of days of the database's year: the first and
// last day are in, the days around them and the same months of other years are not, nor a
// liquidation without a date; a month that is no month numbers nothing, month 13 the year before it.
TEST_F(AjustesBaseTest, NumeracaoPelosDiasDoMesEDoExercicio)
{
    // Nao: stays unnumbered; NoMes: numbered by the month step; Antes: numbered only by the
    // earlier-months step.
    enum Numerada { Nao, NoMes, Antes };
    struct Caso
    {
        const char* mes;
        std::vector<std::pair<QDate, Numerada>> liquidacoes;
    };
    // Month 13 puts the whole year before it; "xx" numbers nothing; December excludes 1 January
    // 2018.
    const Caso casos[] = {
        { "05",
            { { QDate(2017, 5, 1), NoMes }, { QDate(2017, 5, 31), NoMes }, { QDate(2017, 4, 30), Antes },
                { QDate(2017, 1, 1), Antes }, { QDate(2017, 6, 1), Nao }, { QDate(2016, 12, 31), Nao },
                { QDate(2016, 5, 15), Nao }, { QDate(2018, 5, 15), Nao }, { QDate(2018, 1, 1), Nao },
                { QDate(), Nao } } },
        { "12",
            { { QDate(2017, 12, 1), NoMes }, { QDate(2017, 12, 31), NoMes }, { QDate(2017, 11, 30), Antes },
                { QDate(2018, 1, 1), Nao }, { QDate(2016, 12, 31), Nao } } },
        { "01",
            { { QDate(2017, 1, 1), NoMes }, { QDate(2017, 1, 31), NoMes }, { QDate(2016, 12, 31), Nao },
                { QDate(2017, 2, 1), Nao } } },
        { "13",
            { { QDate(2017, 1, 1), Antes }, { QDate(2017, 12, 31), Antes }, { QDate(2018, 1, 1), Nao },
                { QDate(2016, 12, 31), Nao } } },
        { "xx", { { QDate(2017, 5, 1), Nao }, { QDate(2017, 1, 1), Nao } } },
    };
    for (const Caso& caso : casos) {
        for (const char* tabela : { "TCE_CONTROLE", "NOTA", "DESSUB", "DESPES" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // Each day twice: a receipt, and a document no counter numbers, which the month leaves
        // alone and the months before number all the same.
        std::vector<std::pair<QString, Numerada>> esperado;
        int pkemp = 0;
        for (const auto& [data, numerada] : caso.liquidacoes)
            for (const QString& doc : { QStringLiteral("RECIBO"), QStringLiteral("GUIA") }) {
                // The undated case is inserted on 2 May and then only DESSUB.DATAE is nulled, so
                // its commitment keeps a May date yet it stays unnumbered: the liquidation's own
                // date decides.
                Liquidacao(++pkemp, 1, data.isValid() ? data : QDate(2017, 5, 2), doc);
                if (!data.isValid())
                    banco->Execute(
                        QStringLiteral("UPDATE DESSUB SET DATAE = NULL WHERE PKEMP = ?"), { pkemp });
                // A GUIA in the month stays unnumbered by the month step, while a GUIA in an
                // earlier month is numbered like a receipt.
                esperado.emplace_back(
                    QString::fromLatin1(caso.mes) + u' ' + doc + u' ' + data.toString(Qt::ISODate),
                    doc == QLatin1String("GUIA") && numerada == NoMes ? Nao : numerada);
            }
        const QString mes = QString::fromLatin1(caso.mes);
        // The month's numbering first; the counters it creates start in this month, so the months
        // before it are numbered next.
        Ajustes(mes).NumerarDocumentosDoMes();
        // Records what the month step numbered, so numbers given afterwards can be told apart.
        QList<int> doMes;
        for (int n = 1; n <= pkemp; ++n)
            if (!Numero(n).isEmpty())
                doMes << n;
        Ajustes(mes).NumerarMesesAnteriores();
        for (int n = 1; n <= pkemp; ++n) {
            const auto& [rotulo, numerada] = esperado[std::size_t(n - 1)];
            // Month-step numbers go to NoMes rows only; numbers first appearing afterwards go to
            // Antes rows only.
            EXPECT_EQ(doMes.contains(n), numerada == NoMes) << qPrintable(rotulo);
            EXPECT_EQ(!doMes.contains(n) && !Numero(n).isEmpty(), numerada == Antes) << qPrintable(rotulo);
        }
    }
}

TEST(AjustesBaseRegras, NumeroDosDocumentosAnteriores)
{
    // Commitment, liquidation, then the note's digits: "12" + "3" + "0" = "1230"; "NF 00045" gives
    // 45, so "7145".
    EXPECT_EQ(
        AjustesBase::NumeroDocumentoAnterior(QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("3")),
        QStringLiteral("1230"));
    EXPECT_EQ(AjustesBase::NumeroDocumentoAnterior(
                  QStringLiteral("NF 00045"), QStringLiteral("7"), QStringLiteral("1")),
        QStringLiteral("7145"));
    // At most ten characters: the last ones.
    EXPECT_EQ(AjustesBase::NumeroDocumentoAnterior(
                  QStringLiteral("123456789012"), QStringLiteral("98765"), QStringLiteral("2")),
        QStringLiteral("3456789012"));
}

TEST_F(AjustesBaseTest, DevolucaoDeAdiantamentoRecebeODocumentoDoAdiantamento)
{
    // The advance is commitment 1, a DIÁRIA already numbered in April; commitment 2 is a return
    // ('DA') pointing back to it through PKEMPA.
    Liquidacao(1, 1, QDate(2017, 4, 3), QStringLiteral("DIÁRIA"), QStringLiteral("1700000009"));
    banco->Execute(
        QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, TPEM, PKEMPA) VALUES (2, 1, ?, 'DA', 1)"),
        { QDate(2017, 5, 20) });
    banco->Execute(
        QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (2, 1, ?, 0, 'OUTROS')"),
        { QDate(2017, 5, 20) });
    banco->Execute(
        QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (2, 2, ?, 0, 'OUTROS')"),
        { QDate(2017, 5, 21) });
    // Both zero-valued liquidations of the return get the advance's number and its document type.
    Ajustes().NumerarDevolucoesAdiantamento();
    for (int numsub : { 1, 2 }) {
        EXPECT_EQ(Numero(2, numsub), QStringLiteral("1700000009"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT DOC FROM DESSUB WHERE PKEMP = 2 AND NUMSUB = ?"), { numsub })
                      .toString(),
            QStringLiteral("DIÁRIA"));
    }
}

// A return of an advance is the run's month's by its commitment's date: the month's first and last
// day, not the days around it nor the same month of another year.
TEST_F(AjustesBaseTest, DevolucaoDeAdiantamentoSoDoMesDoExercicio)
{
    Liquidacao(1, 1, QDate(2017, 4, 3), QStringLiteral("DIÁRIA"), QStringLiteral("1700000009"));
    // Return dates paired with whether the May 2017 run should number them.
    const std::pair<QDate, bool> devolucoes[]
        = { { QDate(2017, 5, 1), true }, { QDate(2017, 5, 31), true }, { QDate(2017, 4, 30), false },
              { QDate(2017, 6, 1), false }, { QDate(2016, 5, 20), false }, { QDate(2018, 5, 20), false } };
    int pkemp = 10;
    for (const auto& [data, doMes] : devolucoes) {
        banco->Execute(
            QStringLiteral(
                "INSERT INTO DESPES (PKEMP, FICHA, DATAE, TPEM, PKEMPA) VALUES (?, 1, ?, 'DA', 1)"),
            { ++pkemp, data });
        banco->Execute(
            QStringLiteral(
                "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (?, 1, ?, 0, 'OUTROS')"),
            { pkemp, data });
    }
    Ajustes().NumerarDevolucoesAdiantamento();
    pkemp = 10;
    for (const auto& [data, doMes] : devolucoes)
        EXPECT_EQ(Numero(++pkemp), doMes ? QStringLiteral("1700000009") : QString())
            << qPrintable(data.toString(Qt::ISODate));
}

// Another workstation numbers the same entity at the same time: it holds the counter until it
// commits; this run waits for it, reads the counter again and hands out no number twice.
TEST_F(AjustesBaseTest, DuasEstacoesNaoRepetemNumero)
{
    // All three counters exist for entity 1 and 2017, RECIBO at 1700000005.
    banco->Execute(
        QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
                       "VALUES ('MS', 1, 2017, ?, '1700000005', 5)"),
        { QStringLiteral("RECIBO") });
    for (const char* tipo : { "FOLHA", "CUPOM" })
        banco->Execute(
            QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
                           "VALUES ('MS', 1, 2017, ?, '0', 5)"),
            { QString::fromLatin1(tipo) });
    Liquidacao(1, 1, QDate(2017, 5, 3), QStringLiteral("RECIBO"));
    Liquidacao(2, 1, QDate(2017, 5, 4), QStringLiteral("RECIBO"));

    // The other workstation: it locks the counter and gives 1700000006 and 1700000007.
    fb::Connection outraEstacao;
    // A second connection takes the RECIBO counter's row lock with an uncommitted update to
    // 1700000007 and inserts its own two receipts; the lock holds until the Commit below.
    outraEstacao.Open(banco->Params());
    fb::Transaction transacao(outraEstacao);
    fb::ExecuteSql(transacao,
        QStringLiteral("UPDATE TCE_CONTROLE SET CONTROLE = '1700000007' WHERE TIPO_CONTROLE = "
                       "'RECIBO'"));
    fb::ExecuteSql(transacao, QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE) VALUES (90, 1, ?)"),
        { QDate(2017, 5, 5) });
    fb::ExecuteSql(transacao,
        QStringLiteral(
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DOC, NUMERODOC) VALUES (90, 1, ?, 10, "
            "'RECIBO', '1700000006')"),
        { QDate(2017, 5, 5) });
    fb::ExecuteSql(transacao,
        QStringLiteral(
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DOC, NUMERODOC) VALUES (90, 2, ?, 10, "
            "'RECIBO', '1700000007')"),
        { QDate(2017, 5, 5) });

    // This workstation, on a connection of its own, waits for it.
    TConexao estaEstacao([settings = banco->Settings()] { return settings; });
    std::atomic<bool> terminou { false };
    std::string erro;
    std::thread numeracao([&] {
        // The exception is kept as text because one escaping a std::thread function calls
        // std::terminate.
        try {
            AjustesBase(estaEstacao, { QStringLiteral("1"), QStringLiteral("2017"), QStringLiteral("05") })
                .NumerarDocumentosDoMes();
        } catch (const std::exception& e) {
            erro = e.what();
        }
        terminou = true;
    });
    // The event itself: its statement on the counter stands waiting for the other workstation's
    // lock (the database's monitoring tables show it); only then does the other one commit.
    const auto esperandoOContador = [] {
        // Looks for a running statement on another attachment that selects from TCE_CONTROLE WITH
        // LOCK; CURRENT_CONNECTION leaves out this query's own attachment.
        return Valor(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                                    "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING "
                                    "'FROM TCE_CONTROLE' AND MON$SQL_TEXT CONTAINING 'WITH LOCK'"))
                   .toInt()
            > 0;
    };
    // Polls every 10 ms, for up to 60 seconds, until the worker finishes or is seen waiting on the
    // counter.
    QDeadlineTimer limite(std::chrono::seconds(60));
    while (!terminou.load() && !esperandoOContador() && !limite.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A worker that finished before the commit did not wait for the lock.
    EXPECT_FALSE(terminou.load()) << "a numeração não esperou a outra estação";
    EXPECT_FALSE(limite.hasExpired()) << "a numeração não chegou ao contador";
    // The commit releases the lock; the worker then reads 1700000007 and gives 1700000008 and
    // 1700000009.
    transacao.Commit();
    numeracao.join();
    estaEstacao.Close();
    outraEstacao.Close();
    // An error in the worker stops the test before the numbers are read.
    ASSERT_EQ(erro, std::string());

    EXPECT_EQ(Numero(1), QStringLiteral("1700000008"));
    EXPECT_EQ(Numero(2), QStringLiteral("1700000009"));
    EXPECT_EQ(Contador(QStringLiteral("RECIBO")), QStringLiteral("1700000009/5"));
    // No NUMERODOC appears twice across both workstations' rows.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT NUMERODOC FROM DESSUB WHERE NUMERODOC IS NOT NULL "
                             "GROUP BY NUMERODOC HAVING COUNT(*) > 1)"))
            .toInt(),
        0);
}

} // namespace

} // namespace SICOM_UNITY_ID
