/*
 * Tests the data layer against a Firebird database built fresh for each test from kDdl. Most tests
 * drive the datasets and the connection TConexao of the shared data module DM, whose transaction
 * is shared by all its datasets. The tests cover opening and executing, applying cached changes,
 * the transaction guard, and the SalvarAlteracoes and DescartarPendentes conventions. Two fixture
 * helpers open a second, independent connection. One counts only what is committed. The other
 * drops every other attachment, which stands for a server restart. The last tests check
 * FirstTableOf and open the fixed queries on the full schema.
 */
#include "common/TestDatabase.h"

#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/data/Statement.h"

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::TestDatabase;

// The file's names apart from those of the other sources compiled with it in one batch.
namespace base_dados_test {

namespace {

// Three tables with different roles. ITEM has a primary key and a unique NOME, so inserting a name
// already present fails. LOG_PRESTACAO_CONTAS has a trigger that replaces a null or zero ID with
// the next generator value. SEM_CHAVE has no key and holds two identical rows. SET TERM changes
// the statement terminator so the semicolon inside the trigger body does not end the CREATE
// TRIGGER early. The closing COMMIT makes the seed rows visible to every other connection.
const QString kDdl = QStringLiteral(R"(
    CREATE TABLE ITEM (
        ID INTEGER NOT NULL PRIMARY KEY,
        NOME VARCHAR(30) NOT NULL UNIQUE,
        VALOR NUMERIC(15,2),
        DATA DATE
    );
    CREATE TABLE LOG_PRESTACAO_CONTAS (
        ID INTEGER NOT NULL PRIMARY KEY,
        MODULO VARCHAR(40),
        EXERCICIO INTEGER
    );
    CREATE TABLE SEM_CHAVE (
        A INTEGER,
        B VARCHAR(10)
    );
    CREATE GENERATOR GEN_LOG;
    SET TERM ^ ;
    CREATE TRIGGER LOG_BI FOR LOG_PRESTACAO_CONTAS BEFORE INSERT AS
    BEGIN
        IF (NEW.ID IS NULL OR NEW.ID = 0) THEN NEW.ID = GEN_ID(GEN_LOG, 1);
    END^
    SET TERM ; ^
    INSERT INTO ITEM (ID, NOME, VALOR, DATA) VALUES (1, 'um', 1.10, '2017-01-31');
    INSERT INTO ITEM (ID, NOME, VALOR, DATA) VALUES (2, 'dois', 2.20, NULL);
    INSERT INTO ITEM (ID, NOME, VALOR, DATA) VALUES (3, 'três', 3.30, NULL);
    INSERT INTO SEM_CHAVE (A, B) VALUES (1, 'gêmeo');
    INSERT INTO SEM_CHAVE (A, B) VALUES (1, 'gêmeo');
    INSERT INTO SEM_CHAVE (A, B) VALUES (2, 'só');
    COMMIT;
)");

// Each test gets its own database, built with TestDatabase::Schema::None and the script kDdl, so
// changes never leak from one test into the next.
class BaseDadosTest : public ::testing::Test
{
protected:
    BaseDadosTest()
        : db(TestDatabase::Schema::None, kDdl)
    {
    }

    // What another workstation sees (committed data only).
    qint64 CountSeenByOthers(const QString& where = QStringLiteral("1 = 1"))
    {
        // This is a connection of its own, not DM->Conexao, so its transaction sees only committed
        // rows and never the uncommitted work of the connection under test.
        fb::Connection other;
        other.Open(db.Params());
        fb::Transaction transaction(other);
        // The where clause is pasted in as raw SQL; the default "1 = 1" counts every row of ITEM.
        fb::Statement statement(transaction, QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE ") + where);
        return statement.ExecuteSingleRow(transaction)->value(0).toLongLong();
    }

    // Drops every link to the database but the one this makes: the server's side of a restart.
    void DerrubarAsOutrasConexoes()
    {
        // Opens its own attachment, so CURRENT_CONNECTION below spares only this helper. Every
        // other link, DM's included, is cut.
        fb::Connection derrubador;
        derrubador.Open(db.Params());
        fb::Transaction transaction(derrubador);
        fb::ExecuteSql(transaction,
            QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        // Commits before the helper's connection goes out of scope, so the deletion of the
        // attachments is not left uncommitted.
        transaction.Commit();
    }

    // Owns the database and the data module; the first test checks that the global DM points at
    // db.Dm().
    TestDatabase db;
};

} // namespace

TEST_F(BaseDadosTest, OpenFetchesEveryRowWithTheCursorOnTheFirst)
{
    // Every test that uses DM depends on DM being this fixture's data module.
    ASSERT_EQ(DM, &db.Dm());
    SqlDataSet& cds = DM->CdsAux;
    // Closes the dataset first so the new CommandText and parameter are taken up by the next Open.
    cds.Close();
    cds.CommandText = QStringLiteral("SELECT ID, NOME FROM ITEM WHERE ID >= :MINIMO ORDER BY ID");
    // The parameter is declared as :MINIMO and found as "minimo", so parameter names ignore case.
    // With 2, the rows with ID 2 and 3 match.
    cds.ParamByName(QStringLiteral("minimo")).SetValue(2);
    cds.Open();
    ASSERT_EQ(cds.RecordCount(), 2);
    // RecNo counts from 1, so a freshly opened dataset sits on its first row.
    EXPECT_EQ(cds.RecNo(), 1);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("dois"));
    cds.Next();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("três"));

    // Positional values fill the "?" placeholders. The Brazilian date text 31/01/2017 must match
    // the DATE stored as 2017-01-31.
    cds.Open(QStringLiteral("SELECT NOME FROM ITEM WHERE DATA = ?"), { QStringLiteral("31/01/2017") });
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("um"));
    EXPECT_THROW(cds.ParamByName(QStringLiteral("NENHUM")), DataSetError);
    EXPECT_EQ(DM->ExercicioAtual, QStringLiteral("2017"));
}

TEST_F(BaseDadosTest, ExecuteKeepsNoRowsAndCommitsOnItsOwn)
{
    SqlDataSet& cds = DM->CdsAux2;
    // Rows with ID < 3 are doubled: ID 1 goes from 1.10 to 2.20 and ID 2 from 2.20 to 4.40. Two
    // rows are affected, and exactly one row then holds 2.20. Another connection sees that row
    // only if Execute committed.
    EXPECT_EQ(cds.Execute(QStringLiteral("UPDATE ITEM SET VALOR = VALOR * 2 WHERE ID < :ID"), { 3 }), 2);
    EXPECT_EQ(CountSeenByOthers(QStringLiteral("VALOR = 2.20")), 1);

    cds.CommandText = QStringLiteral("SELECT * FROM ITEM");
    // Execute on a SELECT runs it but keeps no rows: the dataset stays inactive and empty.
    cds.Execute();
    EXPECT_FALSE(cds.Active());
    EXPECT_TRUE(cds.IsEmpty());
}

// MON$STATEMENTS counts the statements this connection holds. If reopening with new parameter
// values prepared again, the count would grow. If the connection had been made again, Generation
// would change.
TEST_F(BaseDadosTest, ConnectionStaysOpenAndStatementsArePreparedOnce)
{
    SqlDataSet& cds = DM->CdsAux3;
    SqlDataSet& probe = DM->CdsAux4;
    const QString count
        = QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    cds.Open(QStringLiteral("SELECT NOME FROM ITEM WHERE ID = :ID"), { 1 });
    const quint64 generation = DM->Conexao.Generation();
    // The probe is opened before the count is taken, so its own statement is already included in
    // "before", and its second open must not add another.
    probe.Open(count);
    const qint64 before = probe.Fields(0).AsLargeInt();
    for (int id = 1; id <= 3; ++id) {
        cds.Close();
        cds.ParamByName(QStringLiteral("ID")).SetValue(id);
        cds.Open();
        EXPECT_EQ(cds.RecordCount(), 1);
    }
    probe.Open(count);
    EXPECT_EQ(probe.Fields(0).AsLargeInt(), before);
    EXPECT_EQ(DM->Conexao.Generation(), generation);
    EXPECT_TRUE(DM->Conexao.Connected());
}

// An edit, a delete and an append are applied in one ApplyUpdates. A limit of 0 failures must
// return 0 failed and leave no change pending.
TEST_F(BaseDadosTest, ApplyUpdatesWritesInsertsUpdatesAndDeletes)
{
    SqlDataSet& cds = DM->CdsAux;
    cds.Open(QStringLiteral("select * from ITEM order by ID"));
    // The table to write is taken from the lower-case SQL and returned upper-cased.
    EXPECT_EQ(cds.UpdateTable(), QStringLiteral("ITEM"));
    cds.Locate(QStringLiteral("ID"), 2);
    cds.Edit();
    cds.FieldByName(QStringLiteral("VALOR")).SetValue(QStringLiteral("0.3"));
    cds.Post();
    cds.Locate(QStringLiteral("ID"), 3);
    cds.Delete();
    cds.Append();
    cds.FieldByName(QStringLiteral("ID")).SetValue(4);
    cds.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("quatro"));
    cds.Post();

    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(cds.ChangeCount(), 0);
    // VALOR is NUMERIC(15,2), and the 0.3 set above is read back here as 30, in hundredths.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR FROM ITEM WHERE ID = 2")).toLongLong(), 30);
    EXPECT_EQ(CountSeenByOthers(QStringLiteral("ID = 3")), 0);
    // The appended row never set VALOR, so it is written as NULL.
    EXPECT_EQ(CountSeenByOthers(QStringLiteral("ID = 4 AND NOME = 'quatro' AND VALOR IS NULL")), 1);
}

// The limit passed to ApplyUpdates decides whether the rows that succeeded are kept. Only "onze"
// is new; "um" and "dois" already exist in ITEM's unique NOME column.
TEST_F(BaseDadosTest, FailedRowsStayPendingAndCount)
{
    struct Case
    {
        // The limit passed to ApplyUpdates: 0 stops at the first failure, -1 tries every row, and
        // 1 tolerates one failure.
        int maxErrors;
        int expectedFailed;
        qint64 expectedRows; // rows in ITEM afterwards
        int expectedPending;
    };
    // Three inserts: the first and third collide with existing names.
    const Case cases[] = {
        { 0, 1, 3, 3 }, // stops at the first failure; its own transaction rolls back
        { -1, 2, 4, 2 }, // tries all: the good row is written and accepted
        { 1, 2, 3, 3 }, // second failure exceeds one: everything rolled back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxErrors);
        // Removes the row that a previous case (ID 11) may have committed, so every case starts
        // from the three seed rows.
        db.Execute(QStringLiteral("DELETE FROM ITEM WHERE ID > 3"));
        SqlDataSet& cds = DM->CdsAux5;
        // Reopening starts each case with only its own three appends pending, as the exact
        // ChangeCount checks require.
        cds.Open(QStringLiteral("SELECT * FROM ITEM"));
        cds.AppendRecord({ 10, QStringLiteral("um"), QVariant(), QVariant() });
        cds.AppendRecord({ 11, QStringLiteral("onze"), QVariant(), QVariant() });
        cds.AppendRecord({ 12, QStringLiteral("dois"), QVariant(), QVariant() });
        // With -1, "onze" is written and accepted, so 2 fail, 2 stay pending and 4 rows are seen.
        // With 1, the second failure goes over the limit, so the whole transaction, "onze"
        // included, is rolled back.
        EXPECT_EQ(cds.ApplyUpdates(c.maxErrors), c.expectedFailed);
        EXPECT_EQ(cds.LastApplyErrors().size(), c.expectedFailed);
        EXPECT_EQ(cds.ChangeCount(), c.expectedPending);
        EXPECT_EQ(CountSeenByOthers(), c.expectedRows);
    }
}

TEST_F(BaseDadosTest, UpdateOfAVanishedRowFails)
{
    SqlDataSet& cds = DM->CdsAux;
    cds.Open(QStringLiteral("SELECT * FROM ITEM WHERE ID = 1"));
    // The row disappears behind the dataset's back, committed by another connection after the
    // dataset has read it.
    db.Execute(QStringLiteral("DELETE FROM ITEM WHERE ID = 1"));
    cds.Edit();
    cds.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("outro"));
    cds.Post();
    // The UPDATE matches no row, which counts as a failure; the edit stays pending and the error
    // text says the record was not found.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_TRUE(cds.LastApplyErrors().value(0).contains(QStringLiteral("não encontrado")));
}

// A table without a key, its rows located by every value read: a change to one of two equal rows
// is refused and undone (never applied to both); a row that is alone is changed as usual.
TEST_F(BaseDadosTest, ChangeLocatedWithoutKeyTouchesOneRowOrNone)
{
    // Counts through db, so only committed rows are seen.
    const auto contar = [&](const QString& where) {
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM SEM_CHAVE WHERE ") + where).toLongLong();
    };
    for (const bool apagar : { false, true }) {
        SCOPED_TRACE(apagar);
        SqlDataSet& cds = DM->CdsAux;
        // Rows are located by A and B. The two (1, 'gêmeo') rows are indistinguishable, so an
        // update or delete of one would match both.
        cds.SetKeyFields({ QStringLiteral("A"), QStringLiteral("B") });
        cds.Open(QStringLiteral("SELECT * FROM SEM_CHAVE ORDER BY A"));
        ASSERT_TRUE(cds.Locate(QStringLiteral("A"), 1));
        if (apagar) {
            cds.Delete();
        } else {
            cds.Edit();
            cds.FieldByName(QStringLiteral("A")).SetValue(9);
            cds.Post();
        }
        EXPECT_EQ(cds.ApplyUpdates(-1), 1);
        EXPECT_TRUE(cds.LastApplyErrors().value(0).contains(QStringLiteral("2 registros iguais")))
            << cds.LastApplyErrors().join(u'|').toStdString();
        // The refused change is undone: both twin rows are still there and none became A = 9.
        EXPECT_EQ(contar(QStringLiteral("A = 1")), 2);
        EXPECT_EQ(contar(QStringLiteral("A = 9")), 0);
        // Drops the refused change, so the next ApplyUpdates carries only the edit of the row with
        // A = 2.
        cds.CancelUpdates();

        ASSERT_TRUE(cds.Locate(QStringLiteral("A"), 2));
        cds.Edit();
        cds.FieldByName(QStringLiteral("B")).SetValue(QStringLiteral("mudado"));
        cds.Post();
        EXPECT_EQ(cds.ApplyUpdates(-1), 0);
        EXPECT_EQ(contar(QStringLiteral("A = 2 AND B = 'mudado'")), 1);
        // Restores the row so the second pass of the loop starts from the seed data.
        db.Execute(QStringLiteral("UPDATE SEM_CHAVE SET B = 'só' WHERE A = 2"));
        cds.Close();
        // Clears the key fields so the shared CdsAux does not keep them for other tests.
        cds.SetKeyFields({});
    }
}

// A window's save leaves the database as it was unless it reached its commit: an error or an
// early return in between rolls everything back.
TEST_F(BaseDadosTest, TransactionGuardRollsBackUnlessCommitted)
{
    TConexao& conexao = db.Dm().Conexao;
    const auto valor = [&] {
        return db.Scalar(QStringLiteral("SELECT CAST(VALOR AS INTEGER) FROM ITEM WHERE ID = 1")).toLongLong();
    };
    const qint64 original = valor();
    try {
        // The exception leaves this scope without Commit, so the guard's destructor rolls back the
        // UPDATE.
        GuardaTransacao guarda(conexao);
        conexao.ExecuteDirect(QStringLiteral("UPDATE ITEM SET VALOR = ? WHERE ID = 1"), { 777 });
        throw std::runtime_error("falha depois do primeiro comando");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(conexao.InTransaction());
    EXPECT_EQ(valor(), original);

    {
        // Here Commit is reached, so the value 778 must survive the guard leaving scope.
        GuardaTransacao guarda(conexao);
        conexao.ExecuteDirect(QStringLiteral("UPDATE ITEM SET VALOR = ? WHERE ID = 1"), { 778 });
        // A second guard while one is open is a fault of the caller, refused at once.
        EXPECT_THROW(GuardaTransacao { conexao }, fb::FbError);
        // After Commit the guard leaves scope with no transaction open and nothing to roll back.
        guarda.Commit();
    }
    EXPECT_FALSE(conexao.InTransaction());
    EXPECT_EQ(valor(), 778);
}

TEST_F(BaseDadosTest, SaveConventionCommitsOrRollsBackKeepingTheChanges)
{
    // Captures the message boxes in records instead of showing them, so the test can read caption,
    // text and icon.
    ScopedScriptedDialogs scripted;
    SqlDataSet& cds = DM->CdsAux6;
    cds.Open(QStringLiteral("SELECT * FROM ITEM"));
    cds.AppendRecord({ 20, QStringLiteral("vinte"), QVariant(), QVariant() });
    cds.AppendRecord({ 21, QStringLiteral("um"), QVariant(), QVariant() }); // duplicate name

    // Row 21 repeats the name "um" and fails. With -1 every row is tried, but any failure makes
    // the save roll back and return false; the global Erros holds the count.
    EXPECT_FALSE(SalvarAlteracoes(cds, -1));
    EXPECT_EQ(Erros, 1);
    EXPECT_FALSE(DM->Conexao.InTransaction());
    ASSERT_EQ(scripted->records.size(), 1);
    EXPECT_EQ(scripted->records[0].caption, QStringLiteral("Erro"));
    // The database's reason follows the message, naming the refused value.
    EXPECT_TRUE(scripted->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!\n\n")))
        << scripted->records[0].text.toStdString();
    EXPECT_TRUE(scripted->records[0].text.contains(QStringLiteral("um")))
        << scripted->records[0].text.toStdString();
    EXPECT_EQ(scripted->records[0].icon, MessageIcon::Error);
    // Rolled back: nothing written, and both rows still pending for another try.
    EXPECT_EQ(CountSeenByOthers(QStringLiteral("ID >= 20")), 0);
    // Row 20 was valid, yet it too stays pending because the rollback undid it along with the
    // failing row.
    EXPECT_EQ(cds.ChangeCount(), 2);

    // Renames the failing row, the last one appended, so both rows can now be written.
    cds.Last();
    cds.Edit();
    cds.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("vinte e um"));
    cds.Post();
    EXPECT_TRUE(SalvarAlteracoes(cds, 0));
    EXPECT_EQ(Erros, 0);
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(CountSeenByOthers(QStringLiteral("ID >= 20")), 2);

    // Nothing pending: success, even after the earlier failure.
    EXPECT_TRUE(SalvarAlteracoes(cds, 0));
    // The successful saves show no message, so only the first failure's dialog is recorded.
    EXPECT_EQ(scripted->records.size(), 1);
}

// The connection dropped while a save holds its transaction: the save fails with the reason,
// nothing of it reaches the caller as an exception, and what was typed stays pending.
TEST_F(BaseDadosTest, SaveConventionReportsAFailureWithoutThrowing)
{
    ScopedScriptedDialogs scripted;
    SqlDataSet& cds = DM->CdsAux6;
    cds.Open(QStringLiteral("SELECT * FROM ITEM"));
    cds.AppendRecord({ 30, QStringLiteral("trinta"), QVariant(), QVariant() });
    // DM's connection holds an open transaction when its link is cut, so the save finds a dead
    // connection mid-transaction.
    DM->Conexao.StartTransaction(TD);
    DerrubarAsOutrasConexoes();

    bool salvou = true;
    EXPECT_NO_THROW(salvou = SalvarAlteracoes(cds, 0));
    EXPECT_FALSE(salvou);
    ASSERT_EQ(scripted->records.size(), 1);
    EXPECT_TRUE(scripted->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!\n\n")))
        << scripted->records[0].text.toStdString();
    // The text must hold more than the fixed heading: the reason from the server follows it.
    EXPECT_GT(scripted->records[0].text.size(), QStringLiteral("Erro ao Gravar o Registro!\n\n").size());
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(CountSeenByOthers(QStringLiteral("ID = 30")), 0);
}

// What was typed is dropped and the shared connection's transaction undone, also when the link
// is gone and the rollback itself fails (a destructor calls this: a throw would end the program).
TEST_F(BaseDadosTest, DescartarPendentesNuncaLanca)
{
    SqlDataSet& cds = DM->CdsAux6;
    for (const bool derrubada : { false, true }) {
        SCOPED_TRACE(derrubada ? "conexão derrubada" : "conexão viva");
        cds.Open(QStringLiteral("SELECT * FROM ITEM"));
        // Leaves one appended row pending and the first row in edit, not posted, so both kinds of
        // typed data must be dropped.
        cds.AppendRecord({ 40, QStringLiteral("quarenta"), QVariant(), QVariant() });
        cds.First();
        cds.Edit();
        cds.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("digitado"));
        DM->Conexao.StartTransaction(TD);
        // Deletes row 1 inside DM's explicit transaction, which DescartarPendentes must roll back.
        DM->CdsAux.Execute(QStringLiteral("DELETE FROM ITEM WHERE ID = 1"));
        if (derrubada)
            DerrubarAsOutrasConexoes();

        EXPECT_NO_THROW(DescartarPendentes({ &cds, nullptr }));
        EXPECT_EQ(cds.State(), DataSetState::Browse);
        EXPECT_EQ(cds.ChangeCount(), 0);
        EXPECT_FALSE(DM->Conexao.InTransaction());
        // Three rows means the deletion of ID 1 was rolled back or never committed, even on the
        // dropped link.
        EXPECT_EQ(CountSeenByOthers(), 3);
        // The connection serves the next use.
        DM->CdsAux2.Open(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
        EXPECT_EQ(DM->CdsAux2.Fields(0).AsInteger(), 3);
    }
}

TEST_F(BaseDadosTest, NewLogRowGetsKeyZeroAndTheDatabaseKey)
{
    // The log dataset must give a new row an ID of 0, not null, so that the trigger assigns the
    // key from the generator.
    SqlDataSet& log = DM->CDSLOGSICOM;
    log.Open();
    EXPECT_TRUE(log.IsEmpty());
    // Through the plain dataset interface too: the key default must not depend on the caller.
    ClientDataSet& asDataSet = log;
    asDataSet.Append();
    // Zero, not null: the trigger treats null and 0 alike, but the dataset must not post a null
    // key.
    EXPECT_EQ(log.FieldByName(QStringLiteral("ID")).AsInteger(), 0);
    EXPECT_FALSE(log.FieldByName(QStringLiteral("ID")).IsNull());
    log.FieldByName(QStringLiteral("MODULO")).SetValue(QStringLiteral("SICOM"));
    log.Post();
    EXPECT_EQ(log.ApplyUpdates(0), 0);
    // The trigger turns the 0 into GEN_ID(GEN_LOG, 1); on a new generator that is 1, so the
    // smallest ID is 1.
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT MIN(ID) FROM LOG_PRESTACAO_CONTAS WHERE MODULO = 'SICOM'")).toInt(),
        1);
}

TEST_F(BaseDadosTest, LostConnectionIsMadeAgainAtOnceWithTheBeforeConnectStep)
{
    int beforeConnectRuns = 0;
    // A connection of its own, whose before-connect step counts how many times it runs and
    // supplies the settings for each connect.
    TConexao conexao([&] {
        ++beforeConnectRuns;
        return db.Settings();
    });
    SqlDataSet cds(conexao, QStringLiteral("CdsTeste"));
    cds.Open(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
    cds.Open(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
    // Two opens, one connect: the link stays open between uses.
    EXPECT_EQ(beforeConnectRuns, 1);

    DerrubarAsOutrasConexoes();
    // The next use finds the link gone when its transaction starts and makes it again at once
    // (the before-connect step runs again) instead of failing first.
    cds.Open();
    EXPECT_EQ(cds.Fields(0).AsInteger(), 3);
    EXPECT_EQ(beforeConnectRuns, 2);
    EXPECT_TRUE(conexao.Connected());
}

TEST_F(BaseDadosTest, ExplicitTransactionIsSharedByTheChains)
{
    // Opens one explicit transaction that every dataset of DM then shares; a second start while it
    // is open raises fb::FbError.
    DM->Conexao.StartTransaction(TD);
    EXPECT_THROW(DM->Conexao.StartTransaction(TD), fb::FbError);
    DM->CdsAux.Execute(QStringLiteral("DELETE FROM ITEM WHERE ID = 1"));
    DM->CdsAux2.Open(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
    // CdsAux2 sees 2 rows because it reads inside the transaction in which CdsAux deleted ID 1.
    EXPECT_EQ(DM->CdsAux2.Fields(0).AsInteger(), 2); // sees its own change
    EXPECT_EQ(CountSeenByOthers(), 3);
    DM->Conexao.Rollback(TD);
    // Nothing was committed before the rollback, so other connections see 3 rows both before and
    // after it.
    EXPECT_EQ(CountSeenByOthers(), 3);
    EXPECT_FALSE(DM->Conexao.InTransaction());
}

// FirstTableOf ignores "from" inside a string literal, keeps a quoted name as written, upper-cases
// unquoted names, accepts UPDATE, and returns an empty string when there is no table.
TEST(FirstTableOfTest, FindsTheTableToWrite)
{
    const std::pair<const char*, const char*> cases[] = {
        { "SELECT * FROM CADCLI", "CADCLI" },
        { "select a.* from log_prestacao_contas a where a.id = -1", "LOG_PRESTACAO_CONTAS" },
        { "select 'from x' as t, b.* from\n  TABEMPRESA b", "TABEMPRESA" },
        { "SELECT * FROM \"Misto\"", "\"Misto\"" },
        { "update DESPES set X = 1", "DESPES" },
        { "select 1 + 1", "" },
    };
    for (const auto& [sql, table] : cases)
        EXPECT_EQ(FirstTableOf(QString::fromUtf8(sql)), QString::fromUtf8(table)) << sql;
}

TEST(BaseDadosSchemaTest, FixedQueriesOpenOnTheSchema)
{
    // These queries need the full schema; the test stops here if it is missing.
    ASSERT_TRUE(test::EsquemaDisponivel());
    TestDatabase db;
    // Each fixed dataset of DM must open on the schema with its own stored SQL.
    for (SqlDataSet* cds : { &DM->CdsCliente, &DM->QrCliente, &DM->CdsCliConfMunic, &DM->CDSLOGSICOM,
             &DM->CdsLocVinculo, &DM->CdsEntidade, &DM->CdsEmpresa, &DM->CdsAltOrg }) {
        SCOPED_TRACE(cds->Name().toStdString());
        EXPECT_NO_THROW(cds->Open());
        EXPECT_TRUE(cds->Active());
    }
    EXPECT_TRUE(DM->CDSLOGSICOM.IsEmpty());
    // CdsCliConfMunic must come back with exactly 9 fields, and CDSLOGSICOM must include the
    // MES_REF column.
    EXPECT_EQ(DM->CdsCliConfMunic.FieldCount(), 9);
    EXPECT_GE(DM->CDSLOGSICOM.FieldIndex(QStringLiteral("MES_REF")), 0);
}

} // namespace base_dados_test

} // namespace SICOM_UNITY_ID
