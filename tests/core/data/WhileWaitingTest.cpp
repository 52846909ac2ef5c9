#include "core/data/WhileWaiting.h"
#include "common/ServidorFirebird.h"
#include "core/data/Connection.h"
#include "core/data/FbError.h"
#include "core/data/FbInternal.h"
#include "core/data/LayerTiming.h"
#include "core/data/ServerProbe.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace sicom;
using namespace sicom::fb;

namespace SICOM_UNITY_ID {

namespace {

// Rows enough that a three-way cross join keeps the server busy for a good fraction of a second.
constexpr int Numeros = 160;
constexpr qint64 Combinacoes = qint64(Numeros) * Numeros * Numeros;

// Statements the server takes long over: every combination of three numbers.
const QString ContagemLonga = QStringLiteral("SELECT COUNT(*) FROM NUMEROS A, NUMEROS B, NUMEROS C");
const QString InsercaoLonga = QStringLiteral(
    "INSERT INTO RESULTADOS (ID, TOTAL) SELECT ?, COUNT(*) FROM NUMEROS A, NUMEROS B, NUMEROS C");
// Fails with a division by zero only at one combination, after a long while.
const QString FalhaTardia = QStringLiteral("SELECT SUM(1 / (A.N * %1 + B.N * %2 + C.N - %3)) "
                                           "FROM NUMEROS A, NUMEROS B, NUMEROS C")
                                .arg(Numeros * Numeros)
                                .arg(Numeros)
                                .arg(Combinacoes - 1);

void CriarNumeros(Connection& connection)
{
    Transaction transaction(connection);
    ExecuteSql(transaction, QStringLiteral("CREATE TABLE NUMEROS (N INTEGER NOT NULL PRIMARY KEY)"));
    ExecuteSql(transaction,
        QStringLiteral("CREATE TABLE RESULTADOS (ID INTEGER NOT NULL PRIMARY KEY, TOTAL BIGINT)"));
    transaction.Commit();
    Transaction filling(connection);
    Statement insert(filling, QStringLiteral("INSERT INTO NUMEROS (N) VALUES (?)"));
    for (int n = 0; n < Numeros; ++n) {
        insert.SetParams({ n });
        insert.Execute(filling);
    }
    filling.Commit();
}

qint64 Contar(Connection& connection, const QString& sql)
{
    Transaction transaction(connection);
    Statement statement(transaction, sql);
    return statement.ExecuteSingleRow(transaction).value_or(QVariantList { -1 }).value(0).toLongLong();
}

class WhileWaitingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        params.database = QDir(dir.path()).filePath(QStringLiteral("ESPERA.FDB"));
        connection.Create(params);
        CriarNumeros(connection);
    }

    QTemporaryDir dir;
    ConnectParams params;
    Connection connection;
};

FbError ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const FbError& error) {
        return error;
    }
    ADD_FAILURE() << "nenhum FbError";
    return FbError(QString());
}

// How a statement is run: each path that hands a server call to the helper thread.
struct Forma
{
    const char* nome;
    std::function<qint64(Transaction&)> executar; // the count the statement found
};

const Forma Formas[] = {
    { "Fetch",
        [](Transaction& transaction) {
            Statement statement(transaction, ContagemLonga);
            ClientDataSet rows;
            statement.Fetch(transaction, rows);
            return rows.RecordCount() == 1 ? rows.CurrentValue(0).toLongLong() : qint64(-1);
        } },
    { "ExecuteSingleRow",
        [](Transaction& transaction) {
            Statement statement(transaction, ContagemLonga);
            return statement.ExecuteSingleRow(transaction)
                .value_or(QVariantList { -1 })
                .value(0)
                .toLongLong();
        } },
    { "Execute",
        [](Transaction& transaction) {
            Statement statement(transaction, InsercaoLonga);
            static int id = 0;
            statement.SetParams({ ++id });
            if (statement.Execute(transaction) != 1)
                return qint64(-1);
            Statement total(transaction, QStringLiteral("SELECT TOTAL FROM RESULTADOS WHERE ID = ?"));
            total.SetParams({ id });
            return total.ExecuteSingleRow(transaction).value_or(QVariantList { -1 }).value(0).toLongLong();
        } },
};

} // namespace

// While the server works on a long statement the calling thread calls back, on its own thread,
// again and again; the callback's own time is not the layer's, each statement counts once; with
// the guard gone nothing calls back any more.
TEST_F(WhileWaitingTest, CallsBackOnTheCallingThreadWhileAStatementRuns)
{
    for (const Forma& forma : Formas) {
        SCOPED_TRACE(forma.nome);
        int calls = 0;
        bool otherThread = false;
        const auto caller = std::this_thread::get_id();
        constexpr int PausaMs = 5;
        QElapsedTimer elapsed;
        LayerTiming before;
        LayerTiming after;
        qint64 total = 0;
        {
            const WhileWaiting waiting(
                [&] {
                    ++calls;
                    otherThread = otherThread || std::this_thread::get_id() != caller;
                    QThread::msleep(PausaMs);
                },
                10);
            Transaction transaction(connection);
            before = Timing();
            elapsed.start();
            total = forma.executar(transaction);
            after = Timing();
            transaction.Commit();
        }
        const qint64 wallNs = elapsed.nsecsElapsed();
        EXPECT_EQ(total, Combinacoes);
        EXPECT_GE(calls, 3) << "statement took " << wallNs / 1'000'000 << " ms";
        EXPECT_FALSE(otherThread);
        EXPECT_LE(after.nanoseconds - before.nanoseconds, wallNs - qint64(calls) * PausaMs * 1'000'000);
        // Nearly all of it is the engine's, inside the client's calls, the callback's pauses left out
        // of those too.
        const qint64 layerNs = after.nanoseconds - before.nanoseconds;
        const qint64 clientNs = after.clientNanoseconds - before.clientNanoseconds;
        EXPECT_LE(clientNs, layerNs);
        EXPECT_GE(clientNs, layerNs * 9 / 10);
        // One statement (two for the insert and its check), each counted once.
        EXPECT_EQ(after.executions - before.executions, std::string(forma.nome) == "Execute" ? 2 : 1);

        const int callsBefore = calls;
        Transaction transaction(connection);
        EXPECT_EQ(forma.executar(transaction), Combinacoes);
        EXPECT_EQ(calls, callsBefore); // no guard, no call back
    }
}

// While the callback runs, the statement really is in the server: another attachment sees it
// running (a statement on another attachment is not held back), and the guard's own attachment
// is still free of anything but it once the count comes back.
TEST_F(WhileWaitingTest, TheStatementRunsInTheServerWhileTheCallbackIsCalled)
{
    const qint64 attachmentId
        = Contar(connection, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    Connection other;
    other.Open(params);
    QList<qint64> runningSeen;
    // Started and prepared before the guard, which covers those round trips too: every call back
    // then comes while the count itself runs.
    Transaction counting(connection);
    Statement longCount(counting, ContagemLonga);
    {
        const WhileWaiting waiting(
            [&] {
                if (runningSeen.size() < 3) {
                    Transaction transaction(other);
                    Statement statement(transaction,
                        QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = ? AND "
                                       "MON$STATE = 1"));
                    statement.SetParams({ attachmentId });
                    runningSeen.append(statement.ExecuteSingleRow(transaction)->value(0).toLongLong());
                }
            },
            10);
        EXPECT_EQ(longCount.ExecuteSingleRow(counting).value_or(QVariantList { -1 }).value(0).toLongLong(),
            Combinacoes);
    }
    ASSERT_FALSE(runningSeen.isEmpty());
    for (qint64 running : runningSeen)
        EXPECT_EQ(running, 1);
}

// A statement run from inside the callback on the same attachment waits for the one in flight and
// then runs on the calling thread without calling back (the callback is not re-entered); the
// statement in flight then returns at once, as it has ended.
TEST_F(WhileWaitingTest, AStatementFromInsideTheCallbackWaitsForTheOneInFlight)
{
    int calls = 0;
    int depth = 0;
    int deepest = 0;
    qint64 nested = 0;
    qint64 activeAtNested = -1;
    // The transaction's start and the prepare are round trips the guard covers too: done before
    // it, so that the first call back comes while the long count itself runs.
    Transaction outer(connection);
    Statement longCount(outer, ContagemLonga);
    {
        const WhileWaiting waiting(
            [&] {
                ++calls;
                deepest = std::max(deepest, ++depth);
                if (calls == 1) {
                    Transaction transaction(connection);
                    // Of this attachment's statements only this one is running by now.
                    Statement active(transaction,
                        QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
                                       "CURRENT_CONNECTION AND MON$STATE = 1"));
                    activeAtNested = active.ExecuteSingleRow(transaction)->value(0).toLongLong();
                    Statement statement(transaction, ContagemLonga);
                    nested = statement.ExecuteSingleRow(transaction)->value(0).toLongLong();
                }
                --depth;
            },
            10);
        EXPECT_EQ(longCount.ExecuteSingleRow(outer).value_or(QVariantList { -1 }).value(0).toLongLong(),
            Combinacoes);
    }
    EXPECT_EQ(nested, Combinacoes);
    EXPECT_EQ(activeAtNested, 1);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(calls, 1);
}

// An error of the server raised while the helper thread ran the statement reaches the caller as
// the same FbError, lines, codes, SQLCODE and SQL text, as without the guard.
TEST_F(WhileWaitingTest, ServerErrorsReachTheCallerAsWithoutTheGuard)
{
    const QStringList statements {
        FalhaTardia, // fails in the first fetch, after the callback was called
        QStringLiteral("SELECT 1 FROM RDB$DATABASE UNION ALL ") + FalhaTardia, // in a later fetch
        QStringLiteral("INSERT INTO NUMEROS (N) VALUES (?)"), // duplicate key, on execute
        QStringLiteral(
            "SELECT N FROM NUMEROS WHERE N = 1 / CAST(? AS INTEGER)"), // division by zero on opening
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        auto run = [&] {
            Transaction transaction(connection);
            Statement statement(transaction, sql);
            if (statement.SlotCount() == 1)
                statement.SetParams({ 0 });
            ClientDataSet rows;
            if (statement.ReturnsRows())
                statement.Fetch(transaction, rows);
            else
                statement.Execute(transaction);
        };
        const FbError plain = ErrorOf(run);
        int calls = 0;
        FbError guarded = FbError(QString());
        {
            const WhileWaiting waiting([&] { ++calls; }, 5);
            guarded = ErrorOf(run);
        }
        EXPECT_FALSE(plain.Codes().isEmpty());
        EXPECT_EQ(guarded.Lines(), plain.Lines());
        EXPECT_EQ(guarded.Codes(), plain.Codes());
        EXPECT_EQ(guarded.SqlCode(), plain.SqlCode());
        EXPECT_EQ(guarded.Sql(), sql);
        EXPECT_STREQ(guarded.what(), plain.what());
        if (sql.endsWith(FalhaTardia)) {
            EXPECT_GE(calls, 2);
        }
    }
    // The attachment is fine afterwards.
    EXPECT_EQ(Contar(connection, QStringLiteral("SELECT COUNT(*) FROM NUMEROS")), Numeros);
}

// What the callback raises (the user's stop) ends the wait: the statement in flight is
// cancelled, the caller gets that exception, and the attachment goes on serving.
TEST_F(WhileWaitingTest, WhatTheCallbackRaisesEndsTheWait)
{
    struct Parada
    {
    };
    int calls = 0;
    // Started and prepared before the guard, and rolled back after it: the rollback, run while
    // the stop unwinds, may call back too on a loaded machine.
    Transaction transaction(connection);
    Statement statement(transaction, ContagemLonga);
    {
        const WhileWaiting waiting(
            [&] {
                if (++calls >= 2)
                    throw Parada();
            },
            10);
        EXPECT_THROW(statement.ExecuteSingleRow(transaction), Parada);
        EXPECT_EQ(calls, 2);
        // The next statement under the same guard calls back again.
        EXPECT_THROW(Contar(connection, ContagemLonga), Parada);
        EXPECT_GE(calls, 3);
    }
    transaction.Rollback();
    EXPECT_EQ(Contar(connection, QStringLiteral("SELECT COUNT(*) FROM NUMEROS")), Numeros);
}

// Over the network the client library's attachment passes between threads the same way.
TEST(WhileWaitingServerTest, CallsBackAndReportsErrorsOverTheServer)
{
    if (sicom::test::ServidorFirebird::Programa().isEmpty())
        GTEST_SKIP() << "pacote firebird3.0-server não instalado: scripts/install-deps.sh o instala";
    sicom::test::ServidorFirebird servidor;
    const QString falha = servidor.Iniciar({ { QStringLiteral("SYSDBA"), QStringLiteral("espera#1") } });
    ASSERT_TRUE(falha.isEmpty()) << "servidor Firebird não iniciou: " << falha.toStdString();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ConnectParams params;
    params.database = servidor.Servidor() + u':' + QDir(pasta.path()).filePath(QStringLiteral("REDE.FDB"));
    params.password = QStringLiteral("espera#1");
    {
        Connection connection;
        connection.Create(params);
        CriarNumeros(connection);
        const FbError plain = ErrorOf([&] { Contar(connection, FalhaTardia); });
        int calls = 0;
        {
            const WhileWaiting waiting([&] { ++calls; }, 10);
            EXPECT_EQ(Contar(connection, ContagemLonga), Combinacoes);
            EXPECT_GE(calls, 3);
            const FbError guarded = ErrorOf([&] { Contar(connection, FalhaTardia); });
            EXPECT_EQ(guarded.Codes(), plain.Codes());
            EXPECT_EQ(guarded.Lines(), plain.Lines());
        }
        connection.Close();
    }
    servidor.Parar();
}

namespace {

// Its first row at once, its second only once the server has counted every combination.
const QString SegundaLinhaLonga
    = QStringLiteral("SELECT CAST(0 AS BIGINT) FROM RDB$DATABASE UNION ALL ") + ContagemLonga;

} // namespace

// The server may take long over a row after the first too (the next part of a union, the next
// rows of a join): that fetch runs on the helper thread as well, and the caller calls back.
TEST_F(WhileWaitingTest, CallsBackWhileALaterRowIsFetched)
{
    int calls = 0;
    bool otherThread = false;
    const auto caller = std::this_thread::get_id();
    ClientDataSet rows;
    {
        const WhileWaiting waiting(
            [&] {
                ++calls;
                otherThread = otherThread || std::this_thread::get_id() != caller;
            },
            10);
        Transaction transaction(connection);
        Statement statement(transaction, SegundaLinhaLonga);
        statement.Fetch(transaction, rows);
    }
    ASSERT_EQ(rows.RecordCount(), 2);
    rows.Last();
    EXPECT_EQ(rows.CurrentValue(0).toLongLong(), Combinacoes);
    EXPECT_GE(calls, 10); // the count takes a good fraction of a second: tens of slices
    EXPECT_FALSE(otherThread);

    // A stop raised there ends the fetch, and the attachment goes on serving.
    struct Parada
    {
    };
    {
        // Started and prepared before the guard, whose every call back raises: the stop must come
        // from the fetch, not from those round trips.
        Transaction transaction(connection);
        Statement statement(transaction, SegundaLinhaLonga);
        ClientDataSet stopped;
        const WhileWaiting waiting([] { throw Parada(); }, 10);
        EXPECT_THROW(statement.Fetch(transaction, stopped), Parada);
    }
    EXPECT_EQ(Contar(connection, QStringLiteral("SELECT COUNT(*) FROM NUMEROS")), Numeros);
}

// Rows fetched many at a time reach the caller each as fetched alone: every row, in order, with its
// values (a blob read after later rows were fetched, a null), with the guard and without; under the
// guard a statement without blobs has its next rows fetched while the caller takes the ones before.
TEST_F(WhileWaitingTest, ManyRowsComeWholeAndInOrder)
{
    const QString comBlob = QStringLiteral(
        "SELECT A.N * %1 + B.N AS K, CAST(CAST(A.N AS VARCHAR(8)) AS BLOB SUB_TYPE TEXT) AS T, "
        "NULLIF(B.N, 0) AS Z FROM NUMEROS A, NUMEROS B ORDER BY 1")
                                .arg(Numeros);
    const QString semBlob = QStringLiteral("SELECT A.N * %1 + B.N AS K, CAST(A.N AS VARCHAR(8)) AS T, "
                                           "NULLIF(B.N, 0) AS Z FROM NUMEROS A, NUMEROS B ORDER BY 1")
                                .arg(Numeros);
    for (const auto& [guarded, sql] : { std::pair { false, comBlob }, std::pair { true, comBlob },
             std::pair { false, semBlob }, std::pair { true, semBlob } }) {
        SCOPED_TRACE((guarded ? "guarded " : "plain ") + sql.toStdString());
        std::optional<WhileWaiting> waiting;
        if (guarded)
            waiting.emplace([] {}, 1);
        Transaction transaction(connection);
        Statement statement(transaction, sql);
        ClientDataSet rows;
        statement.Fetch(transaction, rows);
        ASSERT_EQ(rows.RecordCount(), Numeros * Numeros);
        int expected = 0;
        for (rows.First(); !rows.Eof(); rows.Next(), ++expected) {
            ASSERT_EQ(rows.CurrentValue(0).toLongLong(), expected);
            ASSERT_EQ(rows.CurrentValue(1).toString(), QString::number(expected / Numeros)) << expected;
            if (expected % Numeros == 0)
                ASSERT_TRUE(rows.CurrentValue(2).isNull()) << expected;
            else
                ASSERT_EQ(rows.CurrentValue(2).toInt(), expected % Numeros);
        }
    }
}

namespace {

const QString Pares
    = QStringLiteral("SELECT A.N * %1 + B.N AS K FROM NUMEROS A, NUMEROS B ORDER BY 1").arg(Numeros);

} // namespace

// While the caller takes a batch's rows, the next batch is fetched on the helper thread: the
// engine's time grows while the caller is busy with a row, which it never does when each batch is
// fetched only once the rows before it are taken. A statement with blobs too: they are read with
// their batch, not each in a call of its own between the rows.
TEST_F(WhileWaitingTest, TheNextRowsAreFetchedWhileTheCallerTakesTheRowsBefore)
{
    const QString comBlob = QStringLiteral("SELECT A.N * %1 + B.N AS K, CAST(CAST(A.N * %1 + B.N AS "
                                           "VARCHAR(8)) AS BLOB SUB_TYPE TEXT) AS T FROM NUMEROS A, "
                                           "NUMEROS B ORDER BY 1")
                                .arg(Numeros);
    for (const QString& sql : { Pares, comBlob }) {
        SCOPED_TRACE(sql.toStdString());
        const WhileWaiting waiting([] {}, 30);
        Transaction transaction(connection);
        Statement statement(transaction, sql);
        int row = 0, busyBatches = 0, fetchedMeanwhile = 0;
        statement.FetchEach(transaction, [&](ClientDataSet::Row&& values) {
            ASSERT_EQ(values.value(0).toLongLong(), row);
            if (values.size() > 1) {
                ASSERT_EQ(values.value(1).toString(), QString::number(row));
            }
            // Rows 1, 257, 513...: each the first of a batch after the first row's own.
            if (row % 256 == 1 && busyBatches < 10) {
                ++busyBatches;
                const qint64 before = Timing().engineNanoseconds;
                QThread::msleep(100);
                if (Timing().engineNanoseconds > before)
                    ++fetchedMeanwhile;
            }
            ++row;
        });
        EXPECT_EQ(row, Numeros * Numeros);
        EXPECT_EQ(busyBatches, 10);
        // Ten batches of a few milliseconds each behind ten pauses of 100 ms: half is a loaded machine.
        EXPECT_GE(fetchedMeanwhile, 5);
    }
}

// A statement the caller runs from a row, on the same attachment and transaction, while the next
// rows are being fetched: it waits for that fetch and both give every row.
TEST_F(WhileWaitingTest, AStatementRunFromARowWaitsForTheRowsBeingFetched)
{
    const WhileWaiting waiting([] {}, 30);
    Transaction transaction(connection);
    Statement statement(transaction, Pares);
    Statement menores(transaction, QStringLiteral("SELECT COUNT(*) FROM NUMEROS WHERE N < ?"));
    Statement grava(transaction, QStringLiteral("INSERT INTO RESULTADOS (ID, TOTAL) VALUES (?, ?)"));
    int row = 0;
    statement.FetchEach(transaction, [&](ClientDataSet::Row&& values) {
        ASSERT_EQ(values.value(0).toLongLong(), row);
        if (row % 97 == 0) {
            const int n = (row / 97) % Numeros;
            menores.SetParams({ n });
            EXPECT_EQ(
                menores.ExecuteSingleRow(transaction).value_or(QVariantList { -1 }).value(0).toInt(), n);
            grava.SetParams({ row, n });
            grava.Execute(transaction);
            // A whole fetch of its own too, many batches long.
            Statement inner(transaction, QStringLiteral("SELECT N FROM NUMEROS ORDER BY N"));
            int innerRows = 0;
            inner.FetchEach(
                transaction, [&](ClientDataSet::Row&& v) { EXPECT_EQ(v.value(0).toInt(), innerRows++); });
            EXPECT_EQ(innerRows, Numeros);
        }
        ++row;
    });
    EXPECT_EQ(row, Numeros * Numeros);
    Statement soma(transaction, QStringLiteral("SELECT COUNT(*), SUM(ID) FROM RESULTADOS"));
    const QVariantList gravados = soma.ExecuteSingleRow(transaction).value_or(QVariantList { 0, 0 });
    const qint64 vezes = (qint64(Numeros) * Numeros + 96) / 97;
    EXPECT_EQ(gravados.value(0).toLongLong(), vezes);
    EXPECT_EQ(gravados.value(1).toLongLong(), 97 * vezes * (vezes - 1) / 2);
}

// A statement run from a row waits for the rows being fetched ahead as for any call: the window
// is called back meanwhile (here the fetch ahead reaches a count that takes the server long).
TEST_F(WhileWaitingTest, AStatementRunFromARowCallsBackWhileTheRowsAheadAreFetched)
{
    const QString sql
        = QStringLiteral("SELECT CAST(A.N * %1 + B.N AS BIGINT) FROM NUMEROS A, NUMEROS B UNION ALL ")
              .arg(Numeros)
        + ContagemLonga;
    int calls = 0;
    const WhileWaiting waiting([&] { ++calls; }, 10);
    Transaction transaction(connection);
    Statement statement(transaction, sql);
    Statement menores(transaction, QStringLiteral("SELECT COUNT(*) FROM NUMEROS WHERE N < ?"));
    int row = 0, callsDuringTheStatement = -1;
    qint64 last = -1;
    statement.FetchEach(transaction, [&](ClientDataSet::Row&& values) {
        last = values.value(0).toLongLong();
        // The batch before the one that holds the count: the count is being fetched ahead.
        if (row == Numeros * Numeros - 300) {
            const int before = calls;
            menores.SetParams({ 7 });
            EXPECT_EQ(
                menores.ExecuteSingleRow(transaction).value_or(QVariantList { -1 }).value(0).toInt(), 7);
            callsDuringTheStatement = calls - before;
        }
        ++row;
    });
    EXPECT_EQ(row, Numeros * Numeros + 1);
    EXPECT_EQ(last, Combinacoes);
    EXPECT_GE(callsDuringTheStatement, 5); // the count takes a good fraction of a second
}

// What the caller raises from a row, with the next rows being fetched, reaches it as raised; the
// fetch in flight ends first and the attachment goes on serving. A single-row read of a long
// result takes its first row only.
TEST_F(WhileWaitingTest, WhatARowRaisesWhileTheNextRowsAreFetchedReachesTheCaller)
{
    struct Recusa
    {
        int linha;
    };
    const WhileWaiting waiting([] {}, 30);
    for (const int at : { 0, 1, 255, 256, 300, 1000 }) {
        SCOPED_TRACE(at);
        Transaction transaction(connection);
        Statement statement(transaction, Pares);
        int row = 0;
        try {
            statement.FetchEach(transaction, [&](ClientDataSet::Row&&) {
                if (row == at)
                    throw Recusa { row };
                ++row;
            });
            ADD_FAILURE() << "nothing raised";
        } catch (const Recusa& recusa) {
            EXPECT_EQ(recusa.linha, at);
        }
        EXPECT_EQ(
            statement.ExecuteSingleRow(transaction).value_or(QVariantList { -1 }).value(0).toLongLong(), 0);
    }
    EXPECT_EQ(Contar(connection, QStringLiteral("SELECT COUNT(*) FROM NUMEROS")), Numeros);
}

namespace {

struct Parada
{
};

// A row of RESULTADOS that another attachment holds with an uncommitted update; the statement
// under test waits for it without limit.
const QString AtualizaResultado = QStringLiteral("UPDATE RESULTADOS SET TOTAL = TOTAL + 1 WHERE ID = 1");

void CriarResultado(Connection& connection)
{
    Transaction transaction(connection);
    ExecuteSql(transaction, QStringLiteral("INSERT INTO RESULTADOS (ID, TOTAL) VALUES (1, 0)"));
    transaction.Commit();
}

qint64 TotalDoResultado(Connection& connection)
{
    return Contar(connection, QStringLiteral("SELECT TOTAL FROM RESULTADOS WHERE ID = 1"));
}

// Runs the held update under a guard whose callback raises once the wait has lasted
// stopAfterMs (the user's "Fechar"); returns the milliseconds from the raise to the caller
// getting it back, or -1 when the statement ended otherwise. The holder lets go after
// releaseAfterMs at the latest (so that a guard that does not cancel ends too).
qint64 StopWhileHeld(Connection& waiter, Transaction& holder, qint64 stopAfterMs, qint64 releaseAfterMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 raisedAt = -1;
    qint64 stopped = -1;
    std::optional<qint64> seenCall;
    try {
        const WhileWaiting waiting(
            [&] {
                // The longest wait seen: a short call (the start, the commit) may come last.
                if (const std::optional<qint64> call = WhileWaiting::CallMilliseconds())
                    seenCall = std::max(seenCall.value_or(0), *call);
                if (clock.elapsed() >= releaseAfterMs && holder.Active())
                    holder.Rollback();
                if (clock.elapsed() >= stopAfterMs && raisedAt < 0) {
                    raisedAt = clock.elapsed();
                    throw Parada();
                }
            },
            10);
        Transaction transaction(waiter);
        ExecuteSql(transaction, AtualizaResultado);
        transaction.Commit();
    } catch (const Parada&) {
        stopped = clock.elapsed() - raisedAt;
    }
    EXPECT_TRUE(seenCall.has_value());
    if (seenCall) {
        EXPECT_GE(*seenCall, stopAfterMs / 2);
    }
    return stopped;
}

} // namespace

// "Fechar" during a wait for a row another attachment holds: the engine's wait is cancelled at
// once, nothing of the stopped transaction stays, and the attachment goes on serving.
TEST_F(WhileWaitingTest, TheCallbacksStopCancelsAWaitForAHeldRow)
{
    CriarResultado(connection);
    Connection other;
    other.Open(params);
    Transaction holder(other);
    ASSERT_EQ(ExecuteSql(holder, AtualizaResultado), 1);

    const qint64 stopped = StopWhileHeld(connection, holder, 700, 8000);
    EXPECT_GE(stopped, 0) << "the statement was not stopped";
    EXPECT_LT(stopped, 1500);
    ASSERT_TRUE(connection.Connected());
    holder.Rollback();
    EXPECT_EQ(TotalDoResultado(connection), 0);
    other.Close();
}

// A stop the engine does not hear within the grace (a loaded machine, a server that stopped
// answering) abandons the attachment; the cursor, statement and transaction of the stopped call
// are let go afterwards without a crash, the caller gets its stop, a later statement gets the
// lost connection's message, and a new attachment serves.
TEST_F(WhileWaitingTest, AStopTheEngineDoesNotHearAbandonsTheAttachmentSafely)
{
    struct Surdo
    {
        Surdo() { detail::SetCancellationUnheardForTests(true); }
        ~Surdo() { detail::SetCancellationUnheardForTests(false); }
    };
    // Each waits for the row another attachment holds: with a cursor open, and without.
    const Forma formas[] = {
        { "Fetch",
            [](Transaction& transaction) {
                Statement statement(
                    transaction, QStringLiteral("SELECT TOTAL FROM RESULTADOS WHERE ID = 1 WITH LOCK"));
                ClientDataSet rows;
                statement.Fetch(transaction, rows);
                return qint64(rows.RecordCount());
            } },
        { "ExecuteSingleRow",
            [](Transaction& transaction) {
                Statement statement(
                    transaction, QStringLiteral("SELECT TOTAL FROM RESULTADOS WHERE ID = 1 WITH LOCK"));
                return qint64(statement.ExecuteSingleRow(transaction).has_value());
            } },
        { "Execute",
            [](Transaction& transaction) {
                Statement statement(transaction, AtualizaResultado);
                return statement.Execute(transaction);
            } },
    };
    CriarResultado(connection);
    Connection other;
    other.Open(params);
    Transaction holder(other);
    ASSERT_EQ(ExecuteSql(holder, AtualizaResultado), 1);
    for (const Forma& forma : formas) {
        SCOPED_TRACE(forma.nome);
        QElapsedTimer clock;
        qint64 stopped = -1;
        {
            const Surdo surdo;
            // Once the held statement itself has waited a while (not the start or the prepare).
            const WhileWaiting waiting(
                [&] {
                    const std::optional<qint64> call = WhileWaiting::CallMilliseconds();
                    if (call && *call >= 200 && !clock.isValid()) {
                        clock.start();
                        throw Parada();
                    }
                },
                10);
            try {
                Transaction transaction(connection);
                forma.executar(transaction);
            } catch (const Parada&) {
                stopped = clock.elapsed();
            }
        }
        EXPECT_GE(stopped, 0) << "the statement was not stopped";
        EXPECT_FALSE(connection.Connected());
        const FbError lost = ErrorOf([&] { Contar(connection, ContagemLonga); });
        EXPECT_STREQ(lost.what(), "Não há conexão com a base de dados.");
        connection.Open(params);
        EXPECT_EQ(Contar(connection, QStringLiteral("SELECT COUNT(*) FROM NUMEROS")), Numeros);
    }
    holder.Rollback();
    EXPECT_EQ(TotalDoResultado(connection), 0);
    other.Close();
}

// Over the network, and against a server that stopped answering (its process frozen): the
// cancellation is not heard, so the attachment is abandoned and the caller gets its stop within
// two seconds all the same. A probe of the server says it does not answer, and that it answers
// again once it runs.
TEST(WhileWaitingServerTest, StopsWithinTwoSecondsAHeldRowAndAFrozenServer)
{
    if (sicom::test::ServidorFirebird::Programa().isEmpty())
        GTEST_SKIP() << "pacote firebird3.0-server não instalado: scripts/install-deps.sh o instala";
    sicom::test::ServidorFirebird servidor;
    const QString falha = servidor.Iniciar({ { QStringLiteral("SYSDBA"), QStringLiteral("espera#1") } });
    ASSERT_TRUE(falha.isEmpty()) << "servidor Firebird não iniciou: " << falha.toStdString();
    struct Descongelar
    {
        sicom::test::ServidorFirebird& servidor;
        ~Descongelar() { servidor.Descongelar(); }
    } descongelar { servidor };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ConnectParams params;
    params.database = servidor.Servidor() + u':' + QDir(pasta.path()).filePath(QStringLiteral("REDE.FDB"));
    params.password = QStringLiteral("espera#1");
    EXPECT_TRUE(IsRemoteDatabase(params.database));
    EXPECT_FALSE(IsRemoteDatabase(QDir(pasta.path()).filePath(QStringLiteral("REDE.FDB"))));
    EXPECT_FALSE(IsRemoteDatabase(QStringLiteral("C:\\GORV\\GORV2017.FDB")));

    Connection connection;
    connection.Create(params);
    CriarNumeros(connection);
    CriarResultado(connection);
    {
        Connection other;
        other.Open(params);
        Transaction holder(other);
        ASSERT_EQ(ExecuteSql(holder, AtualizaResultado), 1);
        const qint64 stopped = StopWhileHeld(connection, holder, 700, 8000);
        EXPECT_GE(stopped, 0) << "the statement was not stopped";
        EXPECT_LT(stopped, 1500);
        ASSERT_TRUE(connection.Connected());
        holder.Rollback();
        EXPECT_EQ(TotalDoResultado(connection), 0);
        other.Close();
    }
    {
        const ServerProbe probe(params);
        QElapsedTimer clock;
        clock.start();
        while (probe.Result() == ServerProbe::Outcome::Pending && clock.elapsed() < 10000)
            QThread::msleep(10);
        EXPECT_EQ(probe.Result(), ServerProbe::Outcome::Answered);
    }

    servidor.Congelar();
    const ServerProbe frozenProbe(params);
    QElapsedTimer clock;
    clock.start();
    qint64 raisedAt = -1;
    qint64 stopped = -1;
    try {
        const WhileWaiting waiting(
            [&] {
                if (clock.elapsed() >= 700 && raisedAt < 0) {
                    raisedAt = clock.elapsed();
                    throw Parada();
                }
            },
            10);
        Contar(connection, QStringLiteral("SELECT COUNT(*) FROM NUMEROS"));
    } catch (const Parada&) {
        stopped = clock.elapsed() - raisedAt;
    }
    EXPECT_GE(stopped, 0) << "the statement was not stopped";
    EXPECT_LT(stopped, 2000);
    EXPECT_FALSE(connection.Connected()); // abandoned: a later use reconnects
    EXPECT_EQ(frozenProbe.Result(), ServerProbe::Outcome::Pending);
    EXPECT_GE(frozenProbe.ElapsedMilliseconds(), 700);

    servidor.Descongelar();
    clock.restart();
    while (frozenProbe.Result() == ServerProbe::Outcome::Pending && clock.elapsed() < 20000)
        QThread::msleep(10);
    EXPECT_EQ(frozenProbe.Result(), ServerProbe::Outcome::Answered);
    connection.Open(params);
    EXPECT_EQ(Contar(connection, QStringLiteral("SELECT COUNT(*) FROM NUMEROS")), Numeros);
    connection.Close();
    servidor.Parar();
}

} // namespace SICOM_UNITY_ID
