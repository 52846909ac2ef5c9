// The suite's schema script and the demo municipality built on it.

#include "core/base/IniFile.h"
#include "core/data/ClientDataSet.h"
#include "core/data/Connection.h"
#include "core/data/FbError.h"
#include "core/data/FbScript.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

const QString SchemaScript = QStringLiteral(SICOM_DB_DIR "/schema.sql");

// Runs one query in a transaction of its own and commits it, so what earlier helper calls wrote is
// visible and nothing stays open between calls. Only the first column of the first row is
// returned; a query with no row gives an invalid QVariant, which converts to 0 or an empty string.
QVariant Scalar(fb::Connection& connection, const QString& sql, const QVariantList& params = {})
{
    fb::Transaction transaction(connection);
    fb::Statement statement(transaction, sql);
    statement.SetParams(params);
    const auto row = statement.ExecuteSingleRow(transaction);
    transaction.Commit();
    return row ? row->value(0) : QVariant();
}

// Collects every row of the result into plain QVariantLists, copying each ClientDataSet row, so
// callers can index rows[i][j] and compare whole results with QList equality after the transaction
// is committed.
QList<QVariantList> Rows(fb::Connection& connection, const QString& sql, const QVariantList& params = {})
{
    fb::Transaction transaction(connection);
    fb::Statement statement(transaction, sql);
    statement.SetParams(params);
    QList<QVariantList> rows;
    for (const ClientDataSet::Row& row : statement.FetchRows(transaction))
        rows.append(QVariantList(row.begin(), row.end()));
    transaction.Commit();
    return rows;
}

// Executes a statement in its own committed transaction and passes on the count of rows that
// fb::ExecuteSql reports, which the view-update test checks.
qint64 Execute(fb::Connection& connection, const QString& sql, const QVariantList& params = {})
{
    fb::Transaction transaction(connection);
    const qint64 affected = fb::ExecuteSql(transaction, sql, params);
    transaction.Commit();
    return affected;
}

// One database built from the script, shared by the schema tests (building takes a second).
class SchemaTest : public ::testing::Test
{
protected:
    // Builds the database once for the whole suite: the temporary folder has to exist before the
    // connection creates SCHEMA.FDB inside it, and the script runs last on the empty database.
    // Every test in this fixture shares the result, so each one deletes the rows it inserted.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        s_connection = std::make_unique<fb::Connection>();
        fb::ConnectParams params;
        params.database = QDir(s_dir->path()).filePath(QStringLiteral("SCHEMA.FDB"));
        s_connection->Create(params);
        fb::RunScriptFile(*s_connection, SchemaScript);
    }

    // Releases the connection before the folder that holds its database file, the reverse of the
    // order in which they were made.
    static void TearDownTestSuite()
    {
        s_connection.reset();
        s_dir.reset();
    }

    // Only usable between SetUpTestSuite and TearDownTestSuite, while the shared connection
    // exists.
    fb::Connection& Db() { return *s_connection; }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::unique_ptr<fb::Connection> s_connection;
};

std::unique_ptr<QTemporaryDir> SchemaTest::s_dir;
std::unique_ptr<fb::Connection> SchemaTest::s_connection;

} // namespace

TEST_F(SchemaTest, CreatesTheSharedTablesViewAndProcedures)
{
    // Each name must exist exactly once as a table: in the Firebird catalogue a relation with a
    // NULL RDB$VIEW_BLR is not a view.
    const QStringList tables { "CADCLI", "TABEMPRESA", "DESDIS", "DESORC", "RECDIS", "RECORC", "DESPES",
        "DESSUB", "NOTA", "ORDPAG", "SUBORD", "RATEIO_PAGAMENTO", "DESCSUB", "RECEIT", "DESALD", "DESCON",
        "DESCON_DETALHE", "ORDCAI", "TRANSFERENCIA", "TRANSFENTIDADE", "CONPLA_TCE", "EXTRA", "TIPO_EXTRA",
        "TCEMS_TIPOEXTRA", "FONGRUPO", "FONCODIGO", "VINGRUPO", "VINCODIGO", "FONTEREC_PADRAO",
        "CADUNIMEDIDA", "RESPONSAVEIS", "TCE_ENVIO", "TCE_CONTROLE", "CADDECRETO", "CADOBRA", "PPA_CADASTRO",
        "PPA_ACOES", "PARAMORC", "CONTRATOS", "CONTRATOSADITAMENTO", "CADLIC", "CADLICITACAO", "DESFOR",
        "RECTAB", "TABPROJATIV", "VERSAO", "CONFIG_GORV", "LOG_PRESTACAO_CONTAS", "CONDIA_TCE", "PARAMCOPRAS",
        "TCEMS_ALT_ORGAO" };
    for (const QString& table : tables)
        EXPECT_EQ(
            Scalar(Db(),
                "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ? AND RDB$VIEW_BLR IS NULL",
                { table })
                .toInt(),
            1)
            << table.toStdString();
    // VIEWLIQ is checked the other way round: it must be a relation that carries view BLR.
    EXPECT_EQ(Scalar(Db(),
                  "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VIEWLIQ' "
                  "AND RDB$VIEW_BLR IS NOT NULL")
                  .toInt(),
        1);
    // Each literal is copied into a QString so it can be bound as the parameter and printed when
    // the count is not 1.
    for (const QString procedure : { "RECEITA_NIVEL", "PPA_LISTA_ACOES", "PEGA_NUMERO" })
        EXPECT_EQ(
            Scalar(Db(), "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?", { procedure })
                .toInt(),
            1)
            << procedure.toStdString();
}

TEST_F(SchemaTest, KeyZeroOrNullGetsTheNextKeyAndExplicitKeysMoveTheGenerator)
{
    // One table to probe: its key column, the generator expected to feed it, and one further
    // column with a value that gives the insert a non-key value.
    struct Case
    {
        QString table, key, generator, otherColumns;
        QVariantList otherValues;
    };
    // A table whose generator is not the one named here fails at the GEN_ID read or at the key
    // checks, and the table is named in the trace.
    const QList<Case> cases {
        { "LOG_PRESTACAO_CONTAS", "ID", "G_LOG_PRESTACAO_CONTAS", "MODULO", { "SICOM" } },
        { "RESPONSAVEIS", "CODIGO", "G_RESPONSAVEIS", "EMPRESA", { 1 } },
        { "TCEMS_ALT_ORGAO", "ID", "G_TCEMS_ALT_ORGAO", "EMPRESA", { 1 } },
        { "TIPO_EXTRA", "CODIGO", "G_TIPO_EXTRA", "CODTIPO", { 1 } },
        { "EXTRA", "EXTRA", "G_EXTRA", "EMPRESA", { 1 } },
        { "TABEMPRESA", "EMPRESA", "G_TABEMPRESA", "NOME", { "X" } },
        { "RATEIO_PAGAMENTO", "ID", "G_RATEIO_PAGAMENTO", "VALOR", { 1.0 } },
        { "DESPES", "PKEMP", "G_DESPES", "NEMPG", { 1 } },
        { "ORDPAG", "ORDPG", "G_ORDPAG", "VALOR", { 1.0 } },
        { "RECEIT", "NLANC", "G_RECEIT", "VAREC", { 1.0 } },
        { "DESALD", "NLANC", "G_DESALD", "VALOR", { 1.0 } },
        { "DESDIS", "FICHA", "G_DESDIS", "EMPRESA", { 1 } },
        { "RECDIS", "FICHA", "G_RECDIS", "EMPRESA", { 1 } },
        { "DESCON_DETALHE", "CONTAD", "G_DESCON_DETALHE", "CONTA", { "1" } },
        { "ORDCAI", "NLANC", "G_ORDCAI", "CONTA", { "1" } },
        { "TRANSFERENCIA", "NTRANSF", "G_TRANSFERENCIA", "VALOR", { 1.0 } },
        { "TRANSFENTIDADE", "TRANSFENTIDADE", "G_TRANSFENTIDADE", "VALOR", { 1.0 } },
        { "NOTA", "ID", "G_NOTA", "NOTA", { "1" } },
        { "DESCSUB", "ID", "G_DESCSUB", "VALOR", { 1.0 } },
        { "DESFOR", "CODIF", "G_DESFOR", "NOME", { "X" } },
        { "CADOBRA", "SEQUENCIAL", "G_CADOBRA", "NUMERO", { 1 } },
        { "CADLIC", "NUMLIC", "G_CADLIC", "EMPRESA", { 1 } },
        { "CONTRATOSADITAMENTO", "ID", "G_CONTRATOSADITAMENTO", "VALOR", { 1.0 } },
        { "PPA_CADASTRO", "CODLEI", "G_PPA_CADASTRO", "MODULO", { "PPA" } },
        { "PPA_ACOES", "ID", "G_PPA_ACOES", "EMPRESA", { 1 } },
        { "CONDIA_TCE", "ID", "G_CONDIA_TCE", "UG", { 1 } },
        { "RECORC", "ID", "G_RECORC", "FICHA", { 1 } },
        { "DESORC", "ID", "G_DESORC", "FICHA", { 1 } },
        { "LDO_META", "ID", "G_LDO_META", "ESP", { "Receita Total" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        // Both the key and the other column are bound as parameters, so the same text serves the
        // zero, NULL and explicit inserts.
        const QString insert
            = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(c.table, c.key, c.otherColumns);
        // Sorting by the key lines the four rows up in the order they were inserted, because each
        // insert is expected to get a larger key than the one before.
        const QString keys = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(c.key, c.table);
        // Empties the table first so rows left by the schema script or by another test cannot
        // change the count of four.
        Execute(Db(), QStringLiteral("DELETE FROM %1").arg(c.table));
        Execute(Db(), insert, { 0, c.otherValues.value(0) });
        Execute(Db(), insert, { QVariant(), c.otherValues.value(0) });
        // GEN_ID with an increment of 0 reads the generator without moving it, so current is the
        // last value handed out by the two automatic inserts.
        const qint64 current
            = Scalar(Db(), QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(c.generator))
                  .toLongLong();
        // An explicit key well above the generator. For example, if the automatic inserts got 1
        // and 2 and current reads 2, this row keeps 102, and the next zero key must become 103
        // rather than 3. That only works if the explicit key also moved the generator.
        Execute(Db(), insert, { current + 100, c.otherValues.value(0) });
        Execute(Db(), insert, { 0, c.otherValues.value(0) });

        const QList<QVariantList> rows = Rows(Db(), keys);
        // ASSERT rather than EXPECT, because the indexing below would go out of range if a row
        // were missing.
        ASSERT_EQ(rows.size(), 4);
        const qint64 first = rows[0][0].toLongLong();
        EXPECT_GT(first, 0);
        EXPECT_EQ(rows[1][0].toLongLong(), first + 1);
        EXPECT_EQ(rows[2][0].toLongLong(), current + 100);
        EXPECT_EQ(rows[3][0].toLongLong(), current + 101);
        // Leaves the table empty again for the other tests that share the database.
        Execute(Db(), QStringLiteral("DELETE FROM %1").arg(c.table));
    }
}

TEST_F(SchemaTest, ViewliqDocumentColumnsCanBeUpdatedThroughTheView)
{
    // Two rows of the same PKEMP; only the second one is targeted, so the first shows whether the
    // update through the view spread to other rows.
    Execute(Db(), "INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE) VALUES (7, 1, 100, '10.03.2017')");
    Execute(Db(), "INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE) VALUES (7, 2, 50, '11.03.2017')");
    // The affected count of 1 is checked as well as the stored values, so an update that silently
    // touched no rows or several rows fails here.
    EXPECT_EQ(Execute(Db(), "UPDATE VIEWLIQ SET NUMERODOC = ?, DOC = ? WHERE PKEMP = ? AND NUMSUB = ?",
                  { "1700000001", "RECIBO", 7, 2 }),
        1);
    const QList<QVariantList> rows
        = Rows(Db(), "SELECT NUMSUB, NUMERODOC, DOC FROM DESSUB WHERE PKEMP = 7 ORDER BY NUMSUB");
    ASSERT_EQ(rows.size(), 2);
    // The untouched first row keeps a NULL NUMERODOC.
    EXPECT_TRUE(rows[0][1].isNull());
    EXPECT_EQ(rows[1][1].toString(), "1700000001");
    EXPECT_EQ(rows[1][2].toString(), "RECIBO");
    Execute(Db(), "DELETE FROM DESSUB WHERE PKEMP = 7");
}

TEST_F(SchemaTest, PegaNumeroKeepsTheDigitsAndAnswersEmptyWithoutThem)
{
    // Pairs of input and expected result: only the digits are kept, in their order, so "CH-12a3"
    // gives "123". Input with no digit, an empty string and NULL all give an empty answer.
    const QList<QPair<QVariant, QString>> cases {
        { "850123", "850123" },
        { "CH-12a3", "123" },
        { "TED", "" },
        { "", "" },
        { QVariant(), "" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(Scalar(Db(), "SELECT NUMERO FROM PEGA_NUMERO(?)", { input }).toString(), expected)
            << input.toString().toStdString();
}

TEST_F(SchemaTest, ReceitaNivelGivesLevelsForecastAndPeriodReceipts)
{
    // The name row is keyed by the two-digit prefix '17', which the procedure is expected to
    // report as NOME2 for the ten-digit code of ficha 901.
    Execute(Db(), "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('17', 'TRANSFERENCIAS CORRENTES')");
    Execute(Db(),
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (901, '1721010200', 1, 'N', 1200)");
    // Ficha 902 has EXTRA = 'S', and the single row expected below shows the procedure leaves it
    // out.
    Execute(Db(),
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (902, '2188010000', 1, 'S', 0)");
    // Each NLANC of 0 lets the key trigger number the receipt, the behaviour checked by the
    // generator test above.
    Execute(Db(), "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (0, 901, '31.12.2016', 1000)");
    Execute(Db(), "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (0, 901, '15.01.2017', 100)");
    Execute(Db(), "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (0, 901, '01.02.2017', 20)");
    Execute(Db(), "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (0, 901, '28.02.2017', 5)");
    Execute(Db(), "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (0, 901, '01.03.2017', 7)");

    // The period is February 2017. Worked through the receipts of ficha 901: 31.12.2016 (1000) is
    // from the year before and 01.03.2017 (7) comes after the period, so both drop out. 15.01.2017
    // (100) counts as ANTERIOR, and 01.02 (20) plus 28.02 (5) give MES = 25. ATUAL is their sum,
    // 125.
    const QList<QVariantList> rows = Rows(Db(),
        "SELECT FICHA, N1, N2, N7, NOME2, ORCADA_ATUAL, ANTERIOR, MES, ATUAL FROM RECEITA_NIVEL(?, ?) "
        "WHERE FICHA IN (901, 902)",
        { "01.02.2017", "28.02.2017" });
    ASSERT_EQ(rows.size(), 1); // the extra-budget line is not a budget revenue line
    EXPECT_EQ(rows[0][0].toInt(), 901);
    // The expected N1, N2 and N7 are the first one digit, the first two digits and the whole of
    // CODRE.
    EXPECT_EQ(rows[0][1].toString(), "1");
    EXPECT_EQ(rows[0][2].toString(), "17");
    EXPECT_EQ(rows[0][3].toString(), "1721010200");
    EXPECT_EQ(rows[0][4].toString(), "TRANSFERENCIAS CORRENTES");
    // ORCADA_ATUAL is the TOTOR of the budget line, 1200, and is unaffected by the receipts.
    EXPECT_DOUBLE_EQ(rows[0][5].toDouble(), 1200);
    EXPECT_DOUBLE_EQ(rows[0][6].toDouble(), 100); // the previous year's receipt does not count
    EXPECT_DOUBLE_EQ(rows[0][7].toDouble(), 25);
    EXPECT_DOUBLE_EQ(rows[0][8].toDouble(), 125);

    // Removes the receipts, lines and name this test added, so the shared database is as it was.
    Execute(Db(), "DELETE FROM RECEIT WHERE FICHA = 901");
    Execute(Db(), "DELETE FROM RECDIS WHERE FICHA IN (901, 902)");
    Execute(Db(), "DELETE FROM RECTAB WHERE CODRE = '17'");
}

TEST_F(SchemaTest, PpaListaAcoesListsActionsInForceWithTheirNames)
{
    // Only action 2901 gets a name row, and it is the only action expected in the result.
    Execute(Db(), "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0901', 'PROGRAMA TESTE')");
    Execute(Db(), "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2901', 'ACAO TESTE')");
    // Law 901 is the plan itself, dated before the reference date 01.01.2017; law 902 is an
    // amendment that starts on 01.06.2017, after that date.
    Execute(Db(),
        "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, DTINIALT) VALUES (901, 'PPA', 'NV', "
        "'01.01.2014')");
    Execute(Db(),
        "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, DTINIALT) VALUES (902, 'ALT', 'AL', "
        "'01.06.2017')");
    // The action expected in the list: NV under law 901, with ANO4 = 500 expected back as
    // ANO4_FINAL.
    Execute(Db(),
        "INSERT INTO PPA_ACOES (ID, EMPRESA, CODLEI, TIPO_LANC, PROGRAMA, PROJATIV, ANO4) "
        "VALUES (901, 1, 901, 'NV', '0901', '2901', 500)");
    // Included by the later law 902, so it does not appear at the reference date.
    Execute(Db(),
        "INSERT INTO PPA_ACOES (ID, EMPRESA, CODLEI, TIPO_LANC, PROGRAMA, PROJATIV) "
        "VALUES (902, 1, 902, 'IN', '0901', '2902')");
    // Belongs to law 901 but has TIPO_LANC 'EX', and it must not be listed either.
    Execute(Db(),
        "INSERT INTO PPA_ACOES (ID, EMPRESA, CODLEI, TIPO_LANC, PROGRAMA, PROJATIV) "
        "VALUES (903, 1, 901, 'EX', '0901', '2903')");

    // The WHERE on PROGRAMA keeps actions from any other data out of the count.
    const QList<QVariantList> rows = Rows(Db(),
        "SELECT PROGRAMA, NOMEPROGRAMA, EMPRESA, PROJATIV, NOMEPROJATIV, ANO4_FINAL FROM PPA_LISTA_ACOES(?, "
        "?) "
        "WHERE PROGRAMA = '0901'",
        { "A", "01.01.2017" });
    ASSERT_EQ(rows.size(), 1); // the later inclusion and the excluded action are left out
    EXPECT_EQ(rows[0][1].toString(), "PROGRAMA TESTE");
    EXPECT_EQ(rows[0][3].toString(), "2901");
    EXPECT_EQ(rows[0][4].toString(), "ACAO TESTE");
    EXPECT_DOUBLE_EQ(rows[0][5].toDouble(), 500);

    // IDs and CODLEIs from 901 up cover every row this test inserted into the two plan tables.
    Execute(Db(), "DELETE FROM PPA_ACOES WHERE ID >= 901");
    Execute(Db(), "DELETE FROM PPA_CADASTRO WHERE CODLEI >= 901");
    Execute(Db(), "DELETE FROM TABPROGRAMA WHERE PROGRAMA = '0901'");
    Execute(Db(), "DELETE FROM TABPROJATIV WHERE PROJATIV = '2901'");
}

// ------------------------------------------------------------------ demo municipality

TEST(DemoTaxNumbers, CheckDigitsFollowThePublishedRules)
{
    // Nine digits in, the same nine digits plus two check digits out; CompleteCnpj does the same
    // for twelve digits, giving fourteen.
    EXPECT_EQ(CompleteCpf("111444777"), "11144477735");
    EXPECT_EQ(CompleteCpf("529982247"), "52998224725");
    EXPECT_EQ(CompleteCnpj("112223330001"), "11222333000181");
    // Besides the rule named in the comment, these numbers pin down the full output of each call.
    EXPECT_EQ(CompleteCpf("123456789"), "12345678909"); // a remainder below 2 gives the digit 0
    // The formatters only add punctuation to the eleven and fourteen digits.
    EXPECT_EQ(FormatCpf("11144477735"), "111.444.777-35");
    EXPECT_EQ(FormatCnpj("11222333000181"), "11.222.333/0001-81");
}

TEST(DemoReferenceFolder, FollowsTheSuiteRuleForGorv8)
{
    // With or without a trailing slash, the same folder results, always ending in a slash.
    EXPECT_EQ(DemoDatabase::ReferenceFolderFor("/srv/dados"), "/srv/dados/VELMOR/");
    EXPECT_EQ(DemoDatabase::ReferenceFolderFor("/srv/dados/"), "/srv/dados/VELMOR/");
    // As expected here, a path that runs through a gorv_8 folder in lower case gives the GORV_8
    // folder, upper-cased, with VELMOR under it; the later parts of the path are dropped.
    EXPECT_EQ(DemoDatabase::ReferenceFolderFor("/home/u/gorv_8/cidades/x/"), "/home/u/GORV_8/VELMOR/");
}

namespace {

// Each test gets a fresh temporary folder through m_dir, so every Generate call starts without a
// database or files from another test unless the test made them itself.
class DemoDatabaseTest : public ::testing::Test
{
protected:
    // The output folder and the ini sit in separate subfolders of the test folder; the tests below
    // look for the database under demo/ARQ2017 and for the ini at bin/GORV.INI. Scale defaults to
    // 1, the size the counts are compared against.
    DemoDatabaseOptions Options(int scale = 1) const
    {
        DemoDatabaseOptions options;
        options.outputFolder = m_dir.path() + "/demo";
        options.iniPath = m_dir.path() + "/bin/GORV.INI";
        options.schemaPath = SchemaScript;
        options.scale = scale;
        return options;
    }

    // Opens the generated database under the given login, by default SYSDBA. The caller owns the
    // returned connection, and tests that rebuild the database drop it first by closing a scope.
    std::unique_ptr<fb::Connection> Open(const DemoDatabaseResult& result, const QString& user = "SYSDBA")
    {
        auto connection = std::make_unique<fb::Connection>();
        fb::ConnectParams params;
        params.database = result.databasePath;
        params.user = user;
        connection->Open(params);
        return connection;
    }

    QTemporaryDir m_dir;
};

// Any exception thrown by LoadFromFile reaches the caller, which is what the EXPECT_NO_THROW on
// the reference files relies on.
ClientDataSet* Load(ClientDataSet& packet, const QString& path)
{
    packet.LoadFromFile(path);
    return &packet;
}

} // namespace

TEST_F(DemoDatabaseTest, BuildsAMunicipalityThatPassesTheStartUpChecks)
{
    // A fresh folder, so created must be true and the database is at the path under the output
    // folder checked below.
    const DemoDatabaseResult result = DemoDatabase::Generate(Options());
    ASSERT_TRUE(result.created);
    EXPECT_EQ(result.databasePath, m_dir.path() + "/demo/ARQ2017/GORV2017.FDB");
    ASSERT_TRUE(QFileInfo::exists(result.databasePath));
    auto db = Open(result);

    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM CADCLI").toInt(), 1);
    EXPECT_EQ(Scalar(*db, "SELECT MEXER FROM CADCLI").toString(), "2017");
    EXPECT_EQ(Scalar(*db, "SELECT EST FROM CADCLI").toString(), "MS");
    // The schema version recorded in VERSAO must be at least this script number.
    EXPECT_GE(Scalar(*db, "SELECT FIRST 1 NROSCRIPT FROM VERSAO").toInt(), 9085);
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM TABEMPRESA WHERE TIPO_TCE = '1'").toInt(), 1);
    // Every entity that Generate reports is in TABEMPRESA, and exactly one of them has TIPO_TCE
    // '1'.
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM TABEMPRESA").toInt(), result.entities);
    // The run's own refusals: an entity without organ code, a revenue line without court code.
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM TABEMPRESA WHERE CODAUDESP IS NULL").toInt(), 0);
    // A budget revenue line whose COD_MS is NULL or empty counts the same through COALESCE, so
    // both are refused.
    EXPECT_EQ(
        Scalar(*db, "SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'N' AND COALESCE(COD_MS, '') = ''").toInt(),
        0);
    // The last closed month can be generated: the journal is locked at its end and the month
    // before it was sent by every entity.
    const QDate lock(DemoDatabase::Year, DemoDatabase::ClosedMonths, 1);
    EXPECT_EQ(
        Scalar(*db, "SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVA = ?", { lock.addMonths(1).addDays(-1) })
            .toInt(),
        result.entities);
    // One remittance per entity for the month before the last closed one, in 2017 and for MS.
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM TCE_ENVIO WHERE UF = 'MS' AND ANO = 2017 AND MES = ?",
                  { DemoDatabase::ClosedMonths - 1 })
                  .toInt(),
        result.entities);
    // No remittance exists yet for the last closed month or any later month.
    EXPECT_EQ(
        Scalar(*db, "SELECT COUNT(*) FROM TCE_ENVIO WHERE MES >= ?", { DemoDatabase::ClosedMonths }).toInt(),
        0);
    // Every ORGAO and UOC input is present.
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM RESPONSAVEIS WHERE TIPO_RELAT = 'GESTOR'").toInt(),
        result.entities);
    // Exactly one plan record of module PPA and kind NV, and the same procedure tested above must
    // list actions for every entity at 01.01.2017.
    EXPECT_EQ(
        Scalar(*db, "SELECT COUNT(*) FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'").toInt(),
        1);
    // Exactly one PARAMORC row must exist.
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM PARAMORC").toInt(), 1);
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(DISTINCT EMPRESA) FROM PPA_LISTA_ACOES('A', '01.01.2017')").toInt(),
        result.entities);
    // Texts with accents survive the trip through the WIN1252 database.
    EXPECT_EQ(Scalar(*db, "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2").toString(),
        QStringLiteral("CÂMARA MUNICIPAL DE ARARAS DO SUL"));
    // New rows still get fresh keys after the explicit keys of the fill.
    Execute(*db, "INSERT INTO LOG_PRESTACAO_CONTAS (ID, MODULO) VALUES (0, 'SICOM')");
    // A key of 0 asks the trigger for the next key. If the fill wrote 40 commitments, the new row
    // must get 41, so the generator has to sit at the fill's last explicit key.
    Execute(*db, "INSERT INTO DESPES (PKEMP, NEMPG) VALUES (0, 1)");
    EXPECT_EQ(Scalar(*db, "SELECT MAX(PKEMP) FROM DESPES").toInt(), result.commitments + 1);
}

TEST_F(DemoDatabaseTest, TheProgramsLoginCanReadWriteAndCallEverything)
{
    // The program connects with its own login, not as the owner that created the database.
    const DemoDatabaseResult result = DemoDatabase::Generate(Options());
    // Under this login a failed grant raises an exception, and Google Test counts any exception
    // that escapes the test body as a failure. Each line below therefore checks one kind of
    // access: reading a table, a view and a procedure, then inserting and deleting.
    auto db = Open(result, "QDLGORV8");
    EXPECT_EQ(Scalar(*db, "SELECT MEXER FROM CADCLI").toString(), "2017");
    EXPECT_GT(Scalar(*db, "SELECT COUNT(*) FROM VIEWLIQ").toInt(), 0);
    EXPECT_GT(Scalar(*db, "SELECT COUNT(*) FROM RECEITA_NIVEL('01.01.2017', '31.01.2017')").toInt(), 0);
    Execute(*db, "INSERT INTO LOG_PRESTACAO_CONTAS (ID, MODULO) VALUES (0, 'SICOM')");
    Execute(*db, "DELETE FROM FONTEREC_PADRAO");
}

TEST_F(DemoDatabaseTest, MovementsAreConsistentWithTheirBudgetLinesAndAccounts)
{
    const DemoDatabaseResult result = DemoDatabase::Generate(Options());
    auto db = Open(result);
    // The counts that Generate reports must match the rows actually in the database.
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM DESPES").toInt(), result.commitments);
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM VIEWLIQ").toInt(), result.liquidations);
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM ORDPAG").toInt(), result.paymentOrders);
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM RECEIT").toInt(), result.receipts);
    EXPECT_GT(result.paymentOrders, 0);
    // Together with the check above, some commitments are paid and some are not, which the closing
    // test needs for processed and unprocessed restos a pagar.
    EXPECT_LT(result.paymentOrders, result.commitments); // some commitments stay unpaid

    // Each query counts rows that break one link or rule and must return 0. A liquidation must
    // belong to a commitment of the same line and be dated no earlier than it, an order must split
    // exactly into its payment rows to the cent, and lines starting with '3211' hold only
    // commitments dated before 2017.
    const QStringList orphans {
        "SELECT COUNT(*) FROM DESPES D WHERE NOT EXISTS (SELECT 1 FROM DESDIS S WHERE S.FICHA = D.FICHA)",
        "SELECT COUNT(*) FROM DESSUB L WHERE NOT EXISTS (SELECT 1 FROM DESPES D WHERE D.PKEMP = L.PKEMP "
        "AND D.FICHA = L.FICHA AND L.DATAE >= D.DATAE)",
        "SELECT COUNT(*) FROM SUBORD O WHERE NOT EXISTS (SELECT 1 FROM DESSUB L WHERE L.PKEMP = O.PKEMP "
        "AND L.NUMSUB = O.NUMSUB)",
        "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R WHERE NOT EXISTS (SELECT 1 FROM DESCON_DETALHE D "
        "WHERE D.CONTAD = R.CONTAD AND D.CONTA = R.CONTA)",
        "SELECT COUNT(*) FROM RECEIT R WHERE NOT EXISTS (SELECT 1 FROM DESCON_DETALHE D "
        "WHERE D.CONTAD = R.CONTAD AND D.CONTA = R.CONTA)",
        "SELECT COUNT(*) FROM RECEIT R WHERE NOT EXISTS (SELECT 1 FROM RECDIS F WHERE F.FICHA = R.FICHA)",
        "SELECT COUNT(*) FROM DESPES D WHERE NOT EXISTS (SELECT 1 FROM DESFOR F WHERE F.CODIF = D.CODIF)",
        "SELECT COUNT(*) FROM ORDPAG O WHERE CAST(O.VALOR AS NUMERIC(14,2)) <> (SELECT CAST(SUM(R.VALOR) AS "
        "NUMERIC(14,2)) FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = O.ORDPG)",
        // Restos a pagar carried over from earlier years are the only commitments not of the year.
        "SELECT COUNT(*) FROM DESPES C JOIN DESDIS D ON D.FICHA = C.FICHA WHERE D.BALCO NOT STARTING WITH "
        "'3211' AND C.ANO_RESTO IS NULL AND EXTRACT(YEAR FROM C.DATAE) <> 2017",
        "SELECT COUNT(*) FROM DESPES C JOIN DESDIS D ON D.FICHA = C.FICHA WHERE D.BALCO STARTING WITH '3211' "
        "AND EXTRACT(YEAR FROM C.DATAE) >= 2017",
        // Restos a pagar were committed in the year they name, before this one.
        "SELECT COUNT(*) FROM DESPES WHERE ANO_RESTO IS NOT NULL AND (ANO_RESTO >= 2017 "
        "OR EXTRACT(YEAR FROM DATAE) <> ANO_RESTO)",
        "SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE DTLAN > '31.12.2017'",
    };
    // The query text is printed on failure, so the broken rule can be read off the output.
    for (const QString& sql : orphans)
        EXPECT_EQ(Scalar(*db, sql).toInt(), 0) << sql.toStdString();
    // Payments of an entity leave from its own accounts.
    EXPECT_EQ(Scalar(*db,
                  "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R JOIN DESCON C ON C.CONTA = R.CONTA "
                  "WHERE C.EMPRESA <> R.EMPRESA")
                  .toInt(),
        0);
}

// The demo lives through the whole year: every month receives, commits, pays and books, and the
// journal is closed on 31 December (kinds 35 and 36) with the restos a pagar the commitments leave.
TEST_F(DemoDatabaseTest, EveryMonthMovesAndTheYearIsClosedInTheJournal)
{
    // Each query returns one row per month that has movements: the month number, then the count of
    // movements in it.
    const DemoDatabaseResult result = DemoDatabase::Generate(Options());
    auto db = Open(result);
    const QStringList perMonth {
        "SELECT EXTRACT(MONTH FROM R.DTLAN), COUNT(*) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
        "WHERE D.EXTRA = 'N' AND EXTRACT(YEAR FROM R.DTLAN) = 2017 GROUP BY 1",
        "SELECT EXTRACT(MONTH FROM E.DATAE), COUNT(*) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
        "WHERE D.EXTRA = 'N' AND EXTRACT(YEAR FROM E.DATAE) = 2017 GROUP BY 1",
        "SELECT EXTRACT(MONTH FROM DTPAG), COUNT(*) FROM VIEWVAPAG WHERE EXTRACT(YEAR FROM DTPAG) = 2017 "
        "GROUP BY 1",
        "SELECT EXTRACT(MONTH FROM DATAE), COUNT(*) FROM CONDIA_TCE WHERE EXTRACT(YEAR FROM DATAE) = 2017 "
        "AND CHAVE IS NOT NULL GROUP BY 1",
    };
    // Only months with a positive count are kept, and the set drops duplicates, so a size of 12
    // means January to December each had at least one movement.
    for (const QString& sql : perMonth) {
        QSet<int> months;
        for (const QVariantList& row : Rows(*db, sql))
            if (row.at(1).toInt() > 0)
                months.insert(row.at(0).toInt());
        EXPECT_EQ(months.size(), 12) << sql.toStdString();
    }

    // The closing's entries are of 31 December, each balanced, and leave no balance on the result
    // accounts (3, 4) or on the year's budget accounts (5.2, 6.2) in the year's own lines, as the
    // year's remittances send them: the lines of earlier years (restos a pagar liquidated then) are
    // not the year's to close.
    EXPECT_GT(Scalar(*db, "SELECT COUNT(*) FROM CONDIA_TCE WHERE IE IN ('35', '36')").toInt(), 0);
    // Every closing entry of kinds 35 and 36 must be dated 31 December 2017.
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM CONDIA_TCE WHERE IE IN ('35', '36') AND DATAE <> ?",
                  { QDate(2017, 12, 31) })
                  .toInt(),
        0);
    // Grouped by UG and CHAVE, each closing entry must balance: a debit and credit difference of
    // half a cent or more makes a row, and the expected result is an empty list.
    EXPECT_EQ(Rows(*db,
                  "SELECT UG, CHAVE FROM CONDIA_TCE WHERE IE IN ('35', '36') GROUP BY 1, 2 "
                  "HAVING ABS(SUM(DEBIT) - SUM(CREDI)) >= 0.005"),
        QList<QVariantList>());
    // Lines of classes 3 and 4 dated before 2017 must exist, so the zero-balance check below
    // relies on its date range and would not hold without it.
    EXPECT_GT(Scalar(*db,
                  "SELECT COUNT(*) FROM CONDIA_TCE WHERE DATAE < ? AND (BALCO STARTING WITH '3' OR BALCO "
                  "STARTING WITH '4')",
                  { QDate(2017, 1, 1) })
                  .toInt(),
        0);
    // For each UG and account in classes 3 and 4 or starting with 52 or 62, the movements dated in
    // 2017 must sum to zero within half a cent once the closing entries are included.
    EXPECT_EQ(
        Rows(*db,
            "SELECT UG, BALCO FROM CONDIA_TCE WHERE DATAE BETWEEN ? AND ? AND (BALCO STARTING WITH '3' OR "
            "BALCO STARTING WITH '4' OR BALCO STARTING WITH '52' OR BALCO STARTING WITH '62') GROUP BY 1, 2 "
            "HAVING ABS(SUM(DEBIT) - SUM(CREDI)) >= 0.005",
            { QDate(2017, 1, 1), QDate(2017, 12, 31) }),
        QList<QVariantList>());
    // The year's result reaches the accumulated surplus.
    EXPECT_GT(
        Scalar(*db, "SELECT COUNT(*) FROM CONDIA_TCE WHERE IE = '35' AND BALCO = '237110000'").toInt(), 0);

    // Inscribed per entity: not processed, what was committed and not liquidated; processed, what was
    // liquidated and not paid; summed from the commitments, liquidations and payments themselves.
    const QList<QVariantList> owed = Rows(*db,
        "SELECT D.EMPRESA, "
        "CAST(COALESCE((SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE "
        "F.EMPRESA = D.EMPRESA AND F.EXTRA = 'N' AND EXTRACT(YEAR FROM E.DATAE) = 2017), 0) - "
        "COALESCE((SELECT SUM(S.VADEM) FROM DESSUB S JOIN DESDIS F ON F.FICHA = S.FICHA WHERE F.EMPRESA = "
        "D.EMPRESA AND F.EXTRA = 'N' AND EXTRACT(YEAR FROM S.DATAE) = 2017), 0) AS NUMERIC(15, 2)), "
        "CAST(COALESCE((SELECT SUM(S.VADEM) FROM DESSUB S JOIN DESDIS F ON F.FICHA = S.FICHA WHERE F.EMPRESA "
        "= "
        "D.EMPRESA AND F.EXTRA = 'N' AND EXTRACT(YEAR FROM S.DATAE) = 2017), 0) - "
        "COALESCE((SELECT SUM(P.VAPAG) FROM VIEWVAPAG P JOIN DESDIS F ON F.FICHA = P.FICHA WHERE F.EMPRESA = "
        "D.EMPRESA AND F.EXTRA = 'N' AND EXTRACT(YEAR FROM P.DTPAG) = 2017), 0) AS NUMERIC(15, 2)), "
        "CAST((SELECT COALESCE(SUM(J.CREDI - J.DEBIT), 0) FROM CONDIA_TCE J WHERE J.UG = D.EMPRESA AND "
        "J.IE = '36' AND J.BALCO = '631100000') AS NUMERIC(15, 2)), "
        "CAST((SELECT COALESCE(SUM(J.CREDI - J.DEBIT), 0) FROM CONDIA_TCE J WHERE J.UG = D.EMPRESA AND "
        "J.IE = '36' AND J.BALCO = '632100000') AS NUMERIC(15, 2)) "
        "FROM TABEMPRESA D ORDER BY D.EMPRESA");
    // One row per entity, in order of EMPRESA, because the outer query reads TABEMPRESA itself.
    ASSERT_EQ(owed.size(), result.entities);
    double notProcessed = 0, processed = 0;
    for (const QVariantList& row : owed) {
        SCOPED_TRACE(row.at(0).toInt());
        // Each entity's closing must inscribe its own unprocessed and processed amounts within
        // half a cent.
        EXPECT_NEAR(row.at(3).toDouble(), row.at(1).toDouble(), 0.005) << "restos não processados";
        EXPECT_NEAR(row.at(4).toDouble(), row.at(2).toDouble(), 0.005) << "restos processados";
        notProcessed += row.at(1).toDouble();
        processed += row.at(2).toDouble();
    }
    // The totals must be positive, so the closing is checked against real restos a pagar and not
    // only against zeros.
    EXPECT_GT(notProcessed, 0);
    EXPECT_GT(processed, 0);
}

// An extra-budget liability (a retention, a deposit, an amount to pass on) is received before it is
// paid: its balance, receipts less payments, never ends a month below zero.
TEST_F(DemoDatabaseTest, ExtraBudgetLiabilitiesNeverEndAMonthBelowZero)
{
    const DemoDatabaseResult result = DemoDatabase::Generate(Options());
    auto db = Open(result);
    // The shared tail of both queries: %1 is the budget-line table, %2 the movement table with its
    // alias M, and %3 its date column. Only extra-budget lines linked to an EXTRA account of the
    // same entity with BALCO starting with '2' or '323' count, grouped per account and month.
    const QString liability = QStringLiteral(
        "FROM EXTRA X JOIN %1 D ON D.FICHA_EXTRA = X.EXTRA AND D.EMPRESA = X.EMPRESA AND D.EXTRA = 'S' "
        "JOIN %2 ON M.FICHA = D.FICHA WHERE (X.BALCO STARTING WITH '2' OR X.BALCO STARTING WITH '323') "
        "AND EXTRACT(YEAR FROM M.%3) = 2017 GROUP BY 1, 2");
    // Per account and month: what came in (positive) and what went out (negative).
    QMap<int, QMap<int, double>> movement;
    // Set once any month shows a payment of half a cent or more, so the test fails if the demo
    // never paid an extra-budget liability and the balances were trivially non-negative.
    bool paid = false;
    // Receipts go into the map as positive amounts per account and month.
    for (const QVariantList& row : Rows(*db,
             "SELECT X.EXTRA, EXTRACT(MONTH FROM M.DTLAN), SUM(M.VAREC) "
                 + liability.arg("RECDIS", "RECEIT M", "DTLAN")))
        movement[row.at(0).toInt()][row.at(1).toInt()] += row.at(2).toDouble();
    // Payments of the same account and month are subtracted from what was received.
    for (const QVariantList& row : Rows(*db,
             "SELECT X.EXTRA, EXTRACT(MONTH FROM M.DTPAG), SUM(M.VAPAG) "
                 + liability.arg("DESDIS", "VIEWVAPAG M", "DTPAG"))) {
        movement[row.at(0).toInt()][row.at(1).toInt()] -= row.at(2).toDouble();
        paid = paid || qAbs(row.at(2).toDouble()) >= 0.005;
    }
    // At least four liability accounts must have movements in the year.
    EXPECT_GE(movement.size(), 4);
    EXPECT_TRUE(paid);
    // QMap walks the accounts in ascending order. The running balance carries from month to month,
    // and a month without movement adds 0 through value(month), so for example 100 in January and
    // 100 out in March leaves a February balance of 100. A month may end at zero, but not below
    // minus half a cent.
    for (auto account = movement.cbegin(); account != movement.cend(); ++account) {
        double balance = 0;
        for (int month = 1; month <= 12; ++month) {
            balance += account.value().value(month);
            EXPECT_GE(balance, -0.005) << "conta " << account.key() << ", mês " << month;
        }
    }
}

// Each piece of the clean demo books its own bank rows on the account and day of its documents,
// so no day of the cash analysis is left for the bulletin to close.
TEST_F(DemoDatabaseTest, EveryMovementBooksItsOwnBankRows)
{
    // Both scales use the same output folder, so force is set to rebuild the database; without it
    // the second run would keep the first one.
    for (int scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        DemoDatabaseOptions options = Options(scale);
        options.force = true;
        const DemoDatabaseResult result = DemoDatabase::Generate(options);
        // Generate must report that no row was left for the cash bulletin, and the database must
        // contain none of its rows.
        EXPECT_EQ(result.cashBulletinRows, 0);
        auto db = Open(result);
        EXPECT_EQ(
            Scalar(*db, "SELECT COUNT(*) FROM ORDCAI WHERE HISTO = 'MOVIMENTO DO BOLETIM DE CAIXA'").toInt(),
            0);
        // The chamber's share leaves the city hall as an extra-budget order on its free account,
        // one split per instalment, and enters the chamber on an extra-budget line of its own.
        EXPECT_EQ(
            Scalar(*db,
                "SELECT CAST(SUM(R.VALOR) AS DOUBLE PRECISION) FROM RATEIO_PAGAMENTO R JOIN DESPES E ON "
                "E.PKEMP = R.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA JOIN EXTRA X ON X.EXTRA = "
                "D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA WHERE E.FICHA = 1790 AND R.CONTA = '102340'")
                .toDouble(),
            125000.0 * DemoDatabase::ClosedMonths);
        EXPECT_EQ(
            Scalar(*db,
                "SELECT COUNT(*) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA JOIN EXTRA X ON X.EXTRA "
                "= D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA WHERE D.EMPRESA = 2 AND R.FICHA = 1790")
                .toInt(),
            DemoDatabase::ClosedMonths * scale);
        // The orders split the budget-line retentions compensated in their payments off as
        // deductions; those received on the paying account leave and come back on the bank.
        EXPECT_EQ(Scalar(*db,
                      "SELECT COUNT(*) FROM DESCSUB A JOIN RECDIS E ON E.FICHA = A.FICHA JOIN SUBORD B ON "
                      "B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB JOIN ORDPAG O ON O.ORDPG = B.ORDPG "
                      "WHERE A.COMP = 'S' AND E.EXTRA = 'N' AND O.DTPAG IS NOT NULL AND "
                      "NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = O.ORDPG AND R.CHEQN = "
                      "'DESCONTO')")
                      .toInt(),
            0);
        // Each bank row that takes a retention off under 'DESCON' must be matched, one to one by
        // count, by a row whose NOME starts with 'Receita Desc.'.
        EXPECT_EQ(Scalar(*db,
                      "SELECT COUNT(*) FROM ORDCAI WHERE CHEQN = 'DESCON' AND HISTO STARTING WITH "
                      "'RETENÇÃO'")
                      .toInt(),
            Scalar(*db, "SELECT COUNT(*) FROM ORDCAI WHERE NOME STARTING WITH 'Receita Desc.'").toInt());
        // At least one such retention row must exist, so the equality above is not met by two zero
        // counts.
        EXPECT_GT(Scalar(*db, "SELECT COUNT(*) FROM ORDCAI WHERE CHEQN = 'DESCON'").toInt(), 0);
    }
}

TEST_F(DemoDatabaseTest, WritesTheIniTheOrganTypesAndTheCourtFiles)
{
    const DemoDatabaseResult result = DemoDatabase::Generate(Options());
    IniFile ini(m_dir.path() + "/bin/GORV.INI");
    // The default "?" tells a missing key apart from an empty value, which is what the checks on
    // Servidor and DLL need.
    EXPECT_EQ(ini.ReadString("GORV", "Ano", "?"), "2017");
    EXPECT_EQ(ini.ReadString("GORV", "Caminho_Base_Dados", "?"), m_dir.path() + "/demo/");
    EXPECT_EQ(ini.ReadString("GORV", "Servidor", "?"), "");
    EXPECT_EQ(ini.ReadString("GORV", "DLL", "?"), "");

    ClientDataSet organs;
    // The organ-type file has one record per entity.
    Load(organs, result.dataFolder + "TIPO_ORGAO.XML");
    EXPECT_EQ(organs.RecordCount(), result.entities);
    auto db = Open(result);
    for (const QVariantList& entity : Rows(*db, "SELECT CODAUDESP, TIPO_TCE FROM TABEMPRESA")) {
        // The organ check compares the window's two-digit organ code with the file's text.
        organs.SetFilterText(QStringLiteral("CodOrgao = '%1' and CodMunicipio = '%2'")
                                 .arg(entity[0].toInt(), 2, 10, QLatin1Char('0'))
                                 .arg(DemoDatabase::MunicipalityCode));
        // SetFilterText replaces the previous entity's condition on each pass, and the filtered
        // set must hold exactly one record.
        organs.SetFiltered(true);
        ASSERT_EQ(organs.RecordCount(), 1) << entity[0].toString().toStdString();
        // Moves to that single record before its field is read.
        organs.First();
        EXPECT_EQ(organs.FieldByName("CodTipoOrgao").AsString(), entity[1].toString());
    }

    ClientDataSet revenue;
    Load(revenue, result.referenceFolder + "MS_Receitas_2017.XML");
    for (const QVariantList& line : Rows(*db, "SELECT COD_MS FROM RECDIS WHERE EXTRA = 'N'")) {
        // Every budget revenue line's COD_MS must be found in the revenue reference file, and the
        // record found must be of type "Analítica".
        ASSERT_TRUE(revenue.Locate("CODIGO", line[0])) << line[0].toString().toStdString();
        EXPECT_EQ(revenue.FieldByName("TIPO").AsString(), QStringLiteral("Analítica"));
    }
    ClientDataSet sources;
    Load(sources, result.referenceFolder + "MS_Fontes_Recursos_2012.xml");
    // The source code looked up is FONGRUPO, FONCODIGO and VINGRUPO joined in that order.
    for (const QVariantList& line :
        Rows(*db, "SELECT DISTINCT FONGRUPO || FONCODIGO || VINGRUPO FROM DESCON_DETALHE"))
        EXPECT_TRUE(sources.Locate("Codigo", line[0])) << line[0].toString().toStdString();
    // These reference files only have to load without an exception and hold at least one record.
    for (const QString name : { "MS_fonte_recursos_indireta_fundos.xml", "MS_Funcao.xml", "MS_SubFuncao.xml",
             "MS_municipio_orgaos.xml", "MS_PLANO_CONTAS_PADRAO_2017.XML" }) {
        ClientDataSet packet;
        EXPECT_NO_THROW(Load(packet, result.referenceFolder + name)) << name.toStdString();
        EXPECT_GT(packet.RecordCount(), 0) << name.toStdString();
    }
}

TEST_F(DemoDatabaseTest, KeepsAnExistingDatabaseUnlessForced)
{
    // The first call builds the database in the fresh folder; the second finds it and must report
    // created as false.
    DemoDatabase::Generate(Options());
    DemoDatabaseResult result = DemoDatabase::Generate(Options());
    EXPECT_FALSE(result.created);
    {
        auto db = Open(result);
        Execute(*db, "UPDATE CADCLI SET CLNT3 = ?", { "MARCA" });
    }
    // The organ-type file is kept by the municipality window; a kept database keeps it too.
    const QString organTypes = result.dataFolder + "TIPO_ORGAO.XML";
    // The organ-type file is replaced by the 7 bytes "editado", so its size shows whether a later
    // run rewrote it.
    ASSERT_TRUE(QFile::remove(organTypes));
    QFile edited(organTypes);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("editado");
    edited.close();
    // A reference file is deleted to see whether a run that keeps the database restores it.
    QFile::remove(result.referenceFolder + "MS_Funcao.xml");

    result = DemoDatabase::Generate(Options());
    {
        auto db = Open(result);
        EXPECT_EQ(Scalar(*db, "SELECT CLNT3 FROM CADCLI").toString(), "MARCA");
    }
    // The kept database keeps the edited organ-type file, still 7 bytes, and its mark in CLNT3.
    EXPECT_EQ(QFileInfo(organTypes).size(), 7);
    EXPECT_TRUE(QFileInfo::exists(result.referenceFolder + "MS_Funcao.xml")); // missing files come back
    DemoDatabaseOptions options = Options();
    options.force = true;
    // Forcing rebuilds everything: the mark is gone, the organ-type file is rewritten at full
    // size, and CADCLI again has exactly one row.
    result = DemoDatabase::Generate(options);
    EXPECT_TRUE(result.created);
    auto db = Open(result);
    EXPECT_NE(Scalar(*db, "SELECT CLNT3 FROM CADCLI").toString(), "MARCA");
    EXPECT_GT(QFileInfo(organTypes).size(), 7); // a new database gets its own organ types
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM CADCLI").toInt(), 1);
}

TEST_F(DemoDatabaseTest, ScaleMultipliesTheMovements)
{
    const DemoDatabaseResult single = DemoDatabase::Generate(Options(1));
    // Same output folder as the single run, so force is needed for the second database to be built
    // at all.
    DemoDatabaseOptions options = Options(3);
    options.force = true;
    const DemoDatabaseResult triple = DemoDatabase::Generate(options);
    // Scale multiplies movement counts, while the number of entities stays the same.
    EXPECT_EQ(triple.commitments, 3 * single.commitments);
    EXPECT_EQ(triple.receipts, 3 * single.receipts);
    auto db = Open(triple);
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM DESPES").toInt(), triple.commitments);
    EXPECT_EQ(Scalar(*db, "SELECT COUNT(*) FROM TABEMPRESA").toInt(), single.entities);
}

TEST_F(DemoDatabaseTest, RefusesBadOptionsWithoutLeavingADatabase)
{
    struct Case
    {
        const char* name;
        // Changes one option of an otherwise valid set, so each case isolates a single refusal.
        std::function<void(DemoDatabaseOptions&)> change;
    };
    const QList<Case> cases {
        { "no output folder", [](DemoDatabaseOptions& o) { o.outputFolder.clear(); } },
        { "no ini", [](DemoDatabaseOptions& o) { o.iniPath.clear(); } },
        { "scale 0", [](DemoDatabaseOptions& o) { o.scale = 0; } },
        { "missing schema", [this](DemoDatabaseOptions& o) { o.schemaPath = m_dir.path() + "/nenhum.sql"; } },
    };
    for (const Case& c : cases) {
        DemoDatabaseOptions options = Options();
        c.change(options);
        EXPECT_THROW(DemoDatabase::Generate(options), DemoDatabaseError) << c.name;
        // A refused run must not leave the database file behind.
        EXPECT_FALSE(QFileInfo::exists(m_dir.path() + "/demo/ARQ2017/GORV2017.FDB")) << c.name;
    }

    // A script that fails halfway leaves no half-built database behind.
    const QString broken = m_dir.path() + "/quebrado.sql";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first statement is valid and the second is a syntax error, so the run fails after the
    // database already holds a table.
    file.write("CREATE TABLE VERSAO (NROSCRIPT INTEGER);\nCREATE TABLE ERRADA (;\n");
    file.close();
    DemoDatabaseOptions options = Options();
    options.schemaPath = broken;
    // This failure comes from the database as fb::FbError, not as DemoDatabaseError, and again no
    // database file may remain.
    EXPECT_THROW(DemoDatabase::Generate(options), fb::FbError);
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + "/demo/ARQ2017/GORV2017.FDB"));
}

TEST(DemoSchemaScript, FindsTheFirstExistingCandidate)
{
    QTemporaryDir dir;
    // An empty file is enough, because the search only needs a path that exists.
    QFile file(dir.path() + "/schema.sql");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The missing file and the empty string are skipped, and the first existing candidate is
    // returned as it was given.
    EXPECT_EQ(DemoDatabase::FindSchemaScript({ dir.path() + "/x.sql", "", dir.path() + "/schema.sql" }),
        dir.path() + "/schema.sql");
    // A folder that exists is not taken as a script, and when no candidate qualifies the result is
    // an empty QString.
    EXPECT_EQ(DemoDatabase::FindSchemaScript({ dir.path() + "/x.sql", dir.path() }), QString());
}

} // namespace SICOM_UNITY_ID
