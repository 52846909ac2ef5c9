/*
 * Tests the engine routines that read the database against one real database of the full schema:
 * item grouping, the warning on an old budget line, running a statement with its echo, and the
 * current-account fragment. The suite creates a single TestDatabase once and every test shares it.
 * Each SetUp empties the four tables the tests fill, closes the shared auxiliary dataset and sets
 * the entity, file name and record description that echoes and log entries carry. A test inserts
 * rows, calls a routine on gera, then checks its result, CdsLog, the shared datasets of DM and
 * what the observer recorded.
 */
#include "GeracaoFixture.h"

#include "common/TestDatabase.h"
#include "core/data/BaseDados.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::GeracaoFixture;

namespace {

// The routines that read the database, on one fresh database of the full schema per suite.
class GeraSicomBanco : public GeracaoFixture
{
protected:
    // Created once per suite, so rows outlive a single test; the DELETEs in SetUp are what keep
    // one test's rows out of the next.
    static void SetUpTestSuite() { banco = new test::TestDatabase(test::TestDatabase::Schema::Full); }
    static void TearDownTestSuite()
    {
        // Nulled after deletion so the static never points at a freed database between suites.
        delete banco;
        banco = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure here ends SetUp before the fixture or any table is touched, so the test
        // body does not run.
        ASSERT_TRUE(test::EsquemaDisponivel());
        GeracaoFixture::SetUp();
        // Only these four tables are emptied; a test that writes to any other table leaves its
        // rows for the tests after it.
        for (const char* tabela : { "PARAMCOPRAS", "DESPES", "DESDIS", "DESCON" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // Closed so that the Active check in AgrupamentoDeItens shows the routine opened CdsAux
        // itself.
        DM->CdsAux.Close();
        estado.CodENTIDADE = QStringLiteral("1");
        // NomeARQ and DescrREG end up in the echo header, e.g. "OPS0617 - (10 – Ordens)".
        estado.NomeARQ = QStringLiteral("OPS0617");
        estado.Arq = QStringLiteral("OPS0617.TXT");
        estado.DescrREG = QStringLiteral("10 – Ordens");
    }

    static test::TestDatabase* banco;
};

test::TestDatabase* GeraSicomBanco::banco = nullptr;

TEST_F(GeraSicomBanco, AgrupamentoDeItens)
{
    struct Caso
    {
        const char* nome;
        const char* insercao; // nullptr: no row
        bool esperado;
    };
    // No row gives false, and so does a row stored only under ID 2; only the row with ID 1 and
    // AGRUPACAO NULL or '1' gives true.
    const QList<Caso> casos {
        { "sem linha", nullptr, false },
        { "nulo vale 1", "INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, NULL)", true },
        { "um", "INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '1')", true },
        { "dois", "INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '2')", false },
        { "outra linha", "INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (2, '1')", false },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Emptied for every case so each one sees at most its own single row.
        banco->Execute(QStringLiteral("DELETE FROM PARAMCOPRAS"));
        if (caso.insercao)
            banco->Execute(QString::fromLatin1(caso.insercao));
        EXPECT_EQ(gera->FazAgrupamentoItens(), caso.esperado);
        EXPECT_TRUE(DM->CdsAux.Active()); // left holding its result
    }
}

TEST_F(GeraSicomBanco, DotacaoAntigaDoEmpenho)
{
    // Ficha 10 sits on a ledger code starting 3211 and ficha 11 does not.
    banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (10, 1, '32110000')"));
    banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (11, 1, '33900000')"));
    const QString insercao = QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, "
                                            "CATEC_ANT, CATEC_ANT2) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Commitment 100 is the base row, and each later row differs from it in one respect: 101 has
    // no CATEC_ANT2, 102 is dated 2015, 103 is on ficha 11 and 104 has a value of 0.004. Number
    // 999 has no row at all.
    banco->Execute(insercao, { 1, 100, 10, QDate(2013, 5, 2), 50.0, "3390", "339030" });
    banco->Execute(insercao, { 2, 101, 10, QDate(2013, 5, 2), 50.0, "3390", QVariant() });
    banco->Execute(insercao, { 3, 102, 10, QDate(2015, 1, 5), 50.0, "3390", "339030" });
    banco->Execute(insercao, { 4, 103, 11, QDate(2013, 1, 5), 50.0, "3390", "339030" });
    banco->Execute(insercao, { 5, 104, 10, QDate(2012, 1, 5), 0.004, "3390", "339030" });

    struct Caso
    {
        const char* empenho;
        bool advertencia;
    };
    // Only a commitment of 2014 or earlier, on a 3211 line, with a value, carrying CATEC_ANT2 passes.
    const QList<Caso> casos { { "100", false }, { "101", true }, { "102", true }, { "103", true },
        { "104", true }, { "999", true } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.empenho);
        // The log and the counters are reset for each case, so RecordCount counts only the entry
        // of this call.
        gera->LogErros().Recriar();
        estado.IniciarContadores();
        gera->VerificaDotacao(QString::fromLatin1(caso.empenho));
        EXPECT_EQ(gera->CdsLog().RecordCount(), caso.advertencia ? 1 : 0);
        // A warning must not raise ErrosGeral.
        EXPECT_EQ(estado.ErrosGeral, 0);
        // CdsAux4 must be closed after the call in every case, whether or not a warning was
        // written.
        EXPECT_FALSE(DM->CdsAux4.Active());
        if (caso.advertencia) {
            gera->CdsLog().First();
            EXPECT_EQ(gera->CdsLog().FieldByName(QStringLiteral("STATUS")).AsString(),
                QStringLiteral("ADVERTENCIA"));
            EXPECT_EQ(gera->CdsLog().FieldByName(QStringLiteral("ARQUIVO")).AsString(),
                QStringLiteral("Dotação de 2012"));
            EXPECT_EQ(gera->CdsLog().FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                QStringLiteral(
                    "Alguns Empenhos de 2012 podem ocorrer inconsistências devido a sua validade para este "
                    "periodo e será necessário parametriza-lo conforme foi declarado em 2012. Marque a "
                    "opção nesta tela \"Preservar dotação antiga\" e altere o parametro. Empenho: \"")
                    + QString::fromLatin1(caso.empenho) + QLatin1Char('"'));
            EXPECT_EQ(gera->CdsLog().FieldByName(QStringLiteral("RESOLVER")).AsString(),
                QStringLiteral("Este Sistema > Configurações > Categoria Economica "));
        }
    }
}

TEST_F(GeraSicomBanco, DotacaoCitaOEmpenhoDaLinhaDoChamador)
{
    // The caller gives the number as its row writes it; whatever row a shared dataset stands on
    // has no say.
    gera->ExecutaSQL(QStringLiteral("SELECT CAST(? AS VARCHAR(10)) AS NROEMPENHO FROM RDB$DATABASE"),
        DM->CdsAux, { QStringLiteral("99/2099") });
    gera->VerificaDotacao(QStringLiteral("77"), QStringLiteral("77/2013"));
    gera->CdsLog().First();
    EXPECT_TRUE(gera->CdsLog()
                    .FieldByName(QStringLiteral("DESCRICAO"))
                    .AsString()
                    .endsWith(QStringLiteral("Empenho: \"77/2013\"")));
}

TEST_F(GeraSicomBanco, ExecutaSqlComParametrosEEco)
{
    banco->Execute(QStringLiteral("INSERT INTO DESCON (CONTA, BANCO) VALUES ('1', '001')"));
    banco->Execute(QStringLiteral("INSERT INTO DESCON (CONTA, BANCO) VALUES ('2', '104')"));
    DM->CdsAux.Open(QStringLiteral("SELECT CONTA, BANCO FROM DESCON"));
    // This filter matches neither row, so if ExecutaSQL kept it, RecordCount would read 0 instead
    // of 2.
    DM->CdsAux.SetFilterText(QStringLiteral("BANCO = '999'"));
    DM->CdsAux.SetFiltered(true);
    const QString consulta
        = QStringLiteral("SELECT CONTA, BANCO FROM DESCON WHERE CONTA >= ? ORDER BY CONTA");
    gera->ExecutaSQL(consulta, DM->CdsAux, { QStringLiteral("1") });
    EXPECT_FALSE(DM->CdsAux.Filtered()); // a filter left by an earlier step is dropped
    ASSERT_EQ(DM->CdsAux.RecordCount(), 2);
    EXPECT_EQ(DM->CdsAux.FieldByName(QStringLiteral("CONTA")).AsString(), QStringLiteral("1"));
    // Progress is counted apart from any cursor: the routine's own loop moves its rows.
    gera->PassoParcial();
    EXPECT_EQ(DM->CdsAux.FieldByName(QStringLiteral("CONTA")).AsString(), QStringLiteral("1"));
    // Only one echo is expected: the Open at the top goes straight to the dataset and does not
    // pass through ExecutaSQL.
    ASSERT_EQ(observador.ecos.size(), 1);
    // The statement is echoed with the values it was run with, for support.
    EXPECT_EQ(observador.ecos.first(),
        QStringLiteral(" \n-- ############ OPS0617 - (10 – Ordens) ############\n \n") + consulta
            + QStringLiteral("\n-- Parâmetros: 1 = '1'"));
    EXPECT_EQ(observador.rotuloRegistro, QStringLiteral("Gerando Registro 10 – Ordens"));
}

TEST_F(GeraSicomBanco, FragmentoDeContaCorrenteRodaNoBanco)
{
    // Account 10 has bank, agency and XML columns, account 20 has a NULL bank and agency, and
    // account 30 is of class '3'.
    banco->Execute(
        QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, CLASSPI, AGENCIA_XML, CONTA_XML, "
                       "DV_CONTA_XML) VALUES ('10', '001', '1234', '1', '4321', '98765', '4')"));
    banco->Execute(
        QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, CLASSPI) VALUES ('20', NULL, NULL, '2')"));
    banco->Execute(
        QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, CLASSPI) VALUES ('30', '001', '1', '3')"));
    struct Caso
    {
        const char* contaTce;
        QStringList esperado; // banco|agencia|conta|tipo per account
    };
    // With "N", the raw columns are used and NULLs become zeros ("000", "0000"). With "S", account
    // 10 takes AGENCIA_XML and CONTA_XML '98765' followed by DV '4', giving 987654, and account
    // 20, which has no XML columns, gets twelve zeros. Class 3 writes all nines under either
    // setting.
    const QList<Caso> casos {
        { "N", { "001|1234|10|1", "000|0000|20|2", "999|9999|999999999999|3" } },
        { "S", { "001|4321|987654|1", "000|0000|000000000000|2", "999|9999|999999999999|3" } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.contaTce);
        estado.ContaTce = QString::fromLatin1(caso.contaTce);
        // The fragment is placed between SELECT and another column, and it must read the columns
        // through alias D.
        gera->ExecutaSQL(QStringLiteral("SELECT ") + gera->PreparaSQL_ContaCorrente(QStringLiteral("D"))
                + QStringLiteral(" D.CONTA AS CODIGO FROM DESCON D ORDER BY D.CONTA"),
            DM->CdsAux);
        QStringList lidas;
        // The loop starts with no First(), because ExecutaSQL leaves the cursor on the first row.
        for (; !DM->CdsAux.Eof(); DM->CdsAux.Next())
            lidas << QStringList { DM->CdsAux.FieldByName(QStringLiteral("BANCO")).AsString(),
                DM->CdsAux.FieldByName(QStringLiteral("AGENCIA")).AsString(),
                DM->CdsAux.FieldByName(QStringLiteral("CONTACORRENTE")).AsString(),
                DM->CdsAux.FieldByName(QStringLiteral("TIPOCONTA")).AsString() }
                         .join(QLatin1Char('|'));
        EXPECT_EQ(lidas, caso.esperado);
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
