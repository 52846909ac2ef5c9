/*
 * Integration tests of the Firebird data layer, each against a fresh database file. They cover
 * parameter binding and conversion for every column type, field definitions of fetched results,
 * fixed-width and Windows-1252 or UTF8 text, exact NUMERIC values, named parameters, reuse of
 * prepared statements, the layer's timing counters, error codes and messages, row locks, lost
 * connections, transaction guards, script splitting and running, loading the client library,
 * SIGTERM handling and index statistics. The FirebirdTest fixture creates the database and the
 * tables TIPOS, PAI and FILHO in SetUp. Its helpers Row and Exec each open, use and commit a
 * transaction of their own, so what Exec writes is visible to later reads. ErrorOf turns a thrown
 * FbError into a value that tests can inspect. The termination tests run in death-test child
 * processes because they raise signals and end the process.
 */
#include "common/ServidorFirebird.h"
#include "common/TextoWindows1252.h"
#include "core/data/Connection.h"
#include "core/data/ContagemConsultas.h"
#include "core/data/FbClient.h"
#include "core/data/FbError.h"
#include "core/data/FbInternal.h"
#include "core/data/FbScript.h"
#include "core/data/LayerTiming.h"
#include "core/data/Numeric.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

using namespace sicom;
using namespace sicom::fb;

namespace SICOM_UNITY_ID {

namespace {

// A fresh database with one table of every type the layer handles.
class FirebirdTest : public ::testing::Test
{
protected:
    // The database file lives inside the temporary directory, which goes away with the fixture.
    // Create leaves the connection open, so the script and the helpers use it without calling
    // Open.
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so nothing runs against an empty database
        // path.
        ASSERT_TRUE(dir.isValid());
        params.database = QDir(dir.path()).filePath(QStringLiteral("FB.FDB"));
        connection.Create(params);
        RunScript(connection, QStringLiteral(R"(
            CREATE TABLE TIPOS (
                ID INTEGER NOT NULL PRIMARY KEY,
                TEXTO VARCHAR(40),
                FIXO CHAR(5),
                PEQUENO SMALLINT,
                GRANDE BIGINT,
                REAL_ DOUBLE PRECISION,
                VALOR NUMERIC(15,2),
                TAXA NUMERIC(9,4),
                DATA DATE,
                HORA TIME,
                MOMENTO TIMESTAMP,
                MEMO BLOB SUB_TYPE TEXT,
                BINARIO BLOB SUB_TYPE 0
            );
            CREATE TABLE PAI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20) NOT NULL UNIQUE);
            CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER REFERENCES PAI(ID));
        )"));
    }

    // Rows 1 to n of TIPOS, only their ID: a result long enough for several batches of rows.
    static void InserirIds(Transaction& transaction, int n)
    {
        // One statement is prepared and executed n times inside the caller's transaction, which is
        // not committed here. With n = 600, the fetch tests get more than two batches of rows.
        Statement insert(transaction, QStringLiteral("INSERT INTO TIPOS (ID) VALUES (?)"));
        for (int i = 1; i <= n; ++i) {
            insert.SetParams({ i });
            insert.Execute(transaction);
        }
    }

    // Returns the first row, or an empty list when the query finds none. Callers' value(0) then
    // gives an invalid QVariant instead of failing. Values are bound only when some are given.
    QVariantList Row(const QString& sql, const QVariantList& values = {})
    {
        Transaction transaction(connection);
        Statement statement(transaction, sql);
        if (!values.isEmpty())
            statement.SetParams(values);
        auto row = statement.ExecuteSingleRow(transaction);
        transaction.Commit();
        return row.value_or(QVariantList());
    }

    // Returns the number of rows ExecuteSql reports as affected. The commit makes the change
    // visible to Row's separate transaction.
    qint64 Exec(const QString& sql, const QVariantList& values = {})
    {
        Transaction transaction(connection);
        const qint64 affected = ExecuteSql(transaction, sql, values);
        transaction.Commit();
        return affected;
    }

    QTemporaryDir dir;
    ConnectParams params;
    Connection connection;
};

// Only FbError is caught; other exceptions pass through. If nothing is thrown, a nonfatal failure
// is recorded and an empty error is returned, so the caller's own expectations fail instead of
// crashing.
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

} // namespace

TEST_F(FirebirdTest, EveryParameterTypeRoundTrips)
{
    // The memo is longer than 65535 characters and ends in a non-ASCII character, so both its full
    // length and its encoding at the end are checked.
    const QString longText = QString(70000, u'x') + QStringLiteral("fim Ó");
    // The explicit length of 6 keeps the embedded zero byte, where the char pointer alone would
    // stop.
    const QByteArray binary("\x00\x01\xFF\x10zz", 6);
    // The values include a Numeric of 123456 at scale 2 (1234.56) and TAXA given as the text
    // "1,2345" with a decimal comma, so the layer's own conversions are exercised along with
    // native types.
    Exec(QStringLiteral(
             "INSERT INTO TIPOS (ID, TEXTO, FIXO, PEQUENO, GRANDE, REAL_, VALOR, TAXA, DATA, HORA, MOMENTO, "
             "MEMO, BINARIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { 1, QStringLiteral("Ó–ç ação"), QStringLiteral("ab"), 12, Q_INT64_C(9000000000123), 2.5,
            QVariant::fromValue(Numeric { 123456, 2 }), QStringLiteral("1,2345"), QDate(2017, 2, 28),
            QTime(13, 45, 7, 250), QDateTime(QDate(2017, 12, 31), QTime(23, 59, 58)), longText, binary });

    ClientDataSet data;
    Transaction transaction(connection);
    FetchSql(transaction, QStringLiteral("SELECT * FROM TIPOS"), data);
    ASSERT_EQ(data.RecordCount(), 1);
    EXPECT_EQ(data.FieldByName(QStringLiteral("TEXTO")).AsString(), QStringLiteral("Ó–ç ação"));
    // CHAR(5) comes back padded with blanks to five characters.
    EXPECT_EQ(data.FieldByName(QStringLiteral("FIXO")).RawValue().toString(), QStringLiteral("ab   "));
    EXPECT_EQ(data.FieldByName(QStringLiteral("PEQUENO")).RawValue(), QVariant(12));
    EXPECT_EQ(data.FieldByName(QStringLiteral("GRANDE")).RawValue(), QVariant(Q_INT64_C(9000000000123)));
    EXPECT_DOUBLE_EQ(data.FieldByName(QStringLiteral("REAL_")).AsFloat(), 2.5);
    // The raw value of a NUMERIC is its scaled integer: 1234.56 at scale 2 is 123456.
    EXPECT_EQ(data.FieldByName(QStringLiteral("VALOR")).RawValue().toLongLong(), 123456);
    // "1,2345" at scale 4 is 1.2345 × 10000 = 12345.
    EXPECT_EQ(data.FieldByName(QStringLiteral("TAXA")).RawValue().toLongLong(), 12345);
    EXPECT_EQ(data.FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2017, 2, 28));
    EXPECT_EQ(data.FieldByName(QStringLiteral("HORA")).AsTime(), QTime(13, 45, 7, 250));
    EXPECT_EQ(data.FieldByName(QStringLiteral("MOMENTO")).AsDateTime(),
        QDateTime(QDate(2017, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(data.FieldByName(QStringLiteral("MEMO")).RawValue().toString(), longText);
    EXPECT_EQ(data.FieldByName(QStringLiteral("BINARIO")).RawValue().toByteArray(), binary);
}

// A fixed-width text keeps its blanks up to the declared characters, whatever the bytes each
// character takes (one in the database's charset, up to four in a UTF8 column). Characters
// beyond Windows-1252 need a UTF8 connection, which the layer also speaks.
TEST_F(FirebirdTest, FixedTextKeepsItsDeclaredCharacters)
{
    RunScript(connection,
        QStringLiteral("CREATE TABLE FIXOS (ID INTEGER NOT NULL PRIMARY KEY, "
                       "LATIN CHAR(5), UNI CHAR(3) CHARACTER SET UTF8);"));
    // The table was created over the default charset; the connection is reopened with UTF8 so that
    // characters outside Windows-1252 can travel.
    connection.Close();
    params.charset = ConnectionCharset::Utf8;
    connection.Open(params);
    // Each case gives the text written to LATIN CHAR(5) and UNI CHAR(3) and the text read back.
    // Padding is counted in characters, not bytes: "ação" gains one blank, an empty value reads
    // back as all blanks, and a value that fills the width (five letters, or three euro signs of
    // three UTF8 bytes each) comes back unchanged.
    const struct
    {
        const char* latin;
        const char* uni;
        const char* latinRead;
        const char* uniRead;
    } cases[] = {
        { "ab", "a", "ab   ", "a  " },
        { "ação", "çã", "ação ", "çã " },
        { "ÇÃÕÉÊ", "€€€", "ÇÃÕÉÊ", "€€€" },
        { "", "", "     ", "   " },
        { " x", "a😀", " x   ", "a😀" },
    };
    // Each ID is its case's index, so ORDER BY ID returns the rows in table order.
    for (int i = 0; i < int(std::size(cases)); ++i)
        Exec(QStringLiteral("INSERT INTO FIXOS VALUES (?, ?, ?)"),
            { i, QString::fromUtf8(cases[i].latin), QString::fromUtf8(cases[i].uni) });
    ClientDataSet data;
    Transaction transaction(connection);
    FetchSql(transaction, QStringLiteral("SELECT LATIN, UNI FROM FIXOS ORDER BY ID"), data);
    ASSERT_EQ(data.RecordCount(), int(std::size(cases)));
    // Moves to the first record explicitly before walking the records with Next.
    data.First();
    for (const auto& c : cases) {
        EXPECT_EQ(data.FieldByName(QStringLiteral("LATIN")).AsString(), QString::fromUtf8(c.latinRead))
            << c.latin;
        EXPECT_EQ(data.FieldByName(QStringLiteral("UNI")).AsString(), QString::fromUtf8(c.uniRead)) << c.uni;
        data.Next();
    }
}

// Rows read one after another give each row's own values, as a row read alone does: of every
// column type, texts repeated from the row before, changed in their last byte or length only,
// null between equal values, equal in two columns; rows the caller keeps stay as they were.
TEST_F(FirebirdTest, RowsReadInTurnGiveEachRowsOwnValues)
{
    // One column per type the row reader converts, with text in the default charset, in NONE and
    // in OCTETS.
    RunScript(connection, QStringLiteral(R"(
        CREATE TABLE SEQUENCIA (
            ID INTEGER NOT NULL PRIMARY KEY,
            V VARCHAR(12),
            W VARCHAR(12) CHARACTER SET NONE,
            C CHAR(4),
            N CHAR(3) CHARACTER SET NONE,
            O CHAR(2) CHARACTER SET OCTETS,
            P SMALLINT,
            PD NUMERIC(4,2),
            I INTEGER,
            ID2 NUMERIC(9,3),
            G BIGINT,
            F FLOAT,
            D DOUBLE PRECISION,
            DT DATE,
            H TIME,
            M TIMESTAMP,
            B BOOLEAN,
            T BLOB SUB_TYPE TEXT
        );
    )"));
    const QVariant nulo;
    const QString texto = QStringLiteral("AÇÃO – nº");
    // Each row: V, W, C, N, O; the numbers follow the row.
    const QVariantList textos[] = {
        { QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("x"),
            QByteArray("a") },
        { QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("x"),
            QByteArray("a") },
        { QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("ab "), QStringLiteral("x"),
            QByteArray("a") },
        { QStringLiteral("abd"), QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("y"),
            QByteArray("ab") },
        { nulo, nulo, nulo, nulo, nulo },
        { QStringLiteral("abd"), QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("y"),
            QByteArray("ab") },
        { nulo, QStringLiteral("abd"), QStringLiteral("abc"), nulo, QByteArray("b") },
        { QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("€"),
            QByteArray("\x80") },
        { QStringLiteral(""), texto, texto.left(4), QStringLiteral("–"), QByteArray("\x96") },
        { texto, texto, texto.left(4), QStringLiteral("—"), QByteArray("\x96") },
        { texto, texto.left(8), texto.left(3), QStringLiteral("—"), QByteArray("\x97") },
    };
    {
        Transaction transaction(connection);
        Statement insert(transaction,
            QStringLiteral(
                "INSERT INTO SEQUENCIA VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Row 1 repeats row 0. Row 2 shortens V and gives C a trailing blank. Row 3 changes V's
        // last character and grows C. Row 4 is all null between the equal rows 3 and 5. Row 6
        // mixes nulls and values. The last rows move between empty, accented and truncated texts.
        for (int id = 0; id < int(std::size(textos)); ++id) {
            // Even ids get a null SMALLINT and a true BOOLEAN, so nulls and values alternate in
            // those columns.
            const bool par = id % 2 == 0;
            // PD is id × 125 − 700 at scale 2 (−7.00 for id 0, 5.50 for id 10). G cycles through
            // 0, 5000000000 and 10000000000, beyond 32 bits. DT changes every third row, and T is
            // set only when id is a multiple of 3.
            QVariantList valores = { id };
            valores += textos[id];
            valores += { par ? nulo : QVariant(id - 5), QVariant::fromValue(Numeric { id * 125 - 700, 2 }),
                id * 1000, QVariant::fromValue(Numeric { id * 1001, 3 }), Q_INT64_C(5000000000) * (id % 3),
                id / 4.0, id / 3.0, QDate(2017, 3, 1 + id / 3), QTime(8, id, 30, id),
                QDateTime(QDate(2017, 3, 1), QTime(id, 0)), par, id % 3 == 0 ? QVariant(texto) : nulo };
            insert.SetParams(valores);
            insert.Execute(transaction);
        }
        transaction.Commit();
    }

    Transaction transaction(connection);
    // Each row read alone by ExecuteSingleRow is the reference the sequential reads must match.
    Statement alone(transaction, QStringLiteral("SELECT * FROM SEQUENCIA WHERE ID = ?"));
    QList<QVariantList> expected;
    for (int id = 0; id < int(std::size(textos)); ++id) {
        alone.SetParams({ id });
        // value() on an empty optional throws std::bad_optional_access, which the test reports as
        // an error.
        expected.append(alone.ExecuteSingleRow(transaction).value());
    }
    // What was written, for the texts: a check of the single row's reading too.
    for (int id = 0; id < int(std::size(textos)); ++id) {
        const QVariantList& row = expected[id];
        EXPECT_EQ(row[1], textos[id][0]) << id;
        EXPECT_EQ(row[2], textos[id][1]) << id;
        // C is CHAR(4) and N is CHAR(3), so what was written reads back left-justified to that
        // width. A null stays a null string rather than becoming blanks.
        EXPECT_EQ(
            row[3].toString(), textos[id][2].isNull() ? QString() : textos[id][2].toString().leftJustified(4))
            << id;
        EXPECT_EQ(
            row[4].toString(), textos[id][3].isNull() ? QString() : textos[id][3].toString().leftJustified(3))
            << id;
    }

    // Besides value equality, the lambda compares the type id and whether the text is null.
    // QVariant equality alone would accept an int for a long long, or an empty string for a null
    // one.
    const auto same = [](const QVariantList& row, const QVariantList& wanted, int id) {
        ASSERT_EQ(row.size(), wanted.size()) << id;
        for (int c = 0; c < row.size(); ++c) {
            EXPECT_EQ(row[c].typeId(), wanted[c].typeId()) << "linha " << id << ", coluna " << c;
            EXPECT_EQ(row[c], wanted[c]) << "linha " << id << ", coluna " << c;
            EXPECT_EQ(row[c].toString().isNull(), wanted[c].toString().isNull())
                << "linha " << id << ", coluna " << c;
        }
    };
    Statement all(transaction, QStringLiteral("SELECT * FROM SEQUENCIA ORDER BY ID"));
    // The second round reruns the already prepared statement, so nothing left over from the first
    // run's last row may show in the second run's first.
    for (int round = 0; round < 2; ++round) { // the second time, the same statement again
        // Rows looked at and left, rows kept as copies, rows taken over.
        QList<QVariantList> copies, taken;
        int id = 0;
        // The callback gets each row as an rvalue. Kept rows are checked only after the whole
        // fetch, when later rows have already been read.
        all.FetchEach(transaction, [&](ClientDataSet::Row&& row) {
            same(row, expected.value(id), id);
            ++id;
            // id has already been incremented here. id % 3 == 0 copies rows 2, 5 and 8, and id % 3
            // == 1 moves rows 0, 3, 6 and 9, so copies[n] is row n × 3 + 2 and taken[n] is row n ×
            // 3.
            if (id % 3 == 0)
                copies.append(row);
            else if (id % 3 == 1)
                taken.append(std::move(row));
        });
        EXPECT_EQ(id, int(std::size(textos)));
        for (int n = 0; n < copies.size(); ++n)
            same(copies[n], expected[n * 3 + 2], n * 3 + 2);
        for (int n = 0; n < taken.size(); ++n)
            same(taken[n], expected[n * 3], n * 3);
    }
    // Backwards: every change met the other way round.
    Statement backwards(transaction, QStringLiteral("SELECT * FROM SEQUENCIA ORDER BY ID DESC"));
    // FetchRows returns the whole result at once; in descending order, each row follows the one
    // that came after it going forward.
    const QList<ClientDataSet::Row> rows = backwards.FetchRows(transaction);
    ASSERT_EQ(rows.size(), int(std::size(textos)));
    for (int n = 0; n < rows.size(); ++n)
        same(rows[n], expected[rows.size() - 1 - n], rows.size() - 1 - n);
}

// The connection speaks Windows-1252 as the suite's programs do: a column without a character
// set (NONE) and a WIN1252 column both hold Windows-1252 bytes, read and written byte for byte.
TEST_F(FirebirdTest, ColumnsWithoutCharsetHoldWindows1252LikeTheSuite)
{
    // The same check also runs over a server, with its own table name.
    sicom::test::ConferirTextoWindows1252(connection, QStringLiteral("TEXTOS_SUITE"));
}

// Over the network as embedded: a real server (the firebird3.0-server package run as a plain
// process) passes the same bytes.
TEST(FirebirdServerTest, ColumnsWithoutCharsetHoldWindows1252OverTheServer)
{
    // The test is skipped when no server program is found.
    if (sicom::test::ServidorFirebird::Programa().isEmpty())
        GTEST_SKIP() << "pacote firebird3.0-server não instalado: scripts/install-deps.sh o instala";
    sicom::test::ServidorFirebird servidor;
    // An empty string means the server started; otherwise it carries the reason it did not.
    const QString falha = servidor.Iniciar({ { QStringLiteral("SYSDBA"), QStringLiteral("chave#1252") } });
    ASSERT_TRUE(falha.isEmpty()) << "servidor Firebird não iniciou: " << falha.toStdString();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ConnectParams params;
    // A server part, a colon and a file path form a Firebird remote connection string, so the
    // connection goes through the server process.
    params.database = servidor.Servidor() + u':' + QDir(pasta.path()).filePath(QStringLiteral("REDE.FDB"));
    params.password = QStringLiteral("chave#1252");
    Connection connection;
    connection.Create(params);
    sicom::test::ConferirTextoWindows1252(connection, QStringLiteral("TEXTOS_SUITE_REDE"));
    connection.Close();
    // The connection is closed before the server is stopped.
    servidor.Parar();
}

// Texts of the server in the connection's character set (a trigger's Portuguese message)
// reach the error as they were written; the statement's own literals travel the same way.
TEST_F(FirebirdTest, PortugueseTextsOfTheServerAndOfStatementsKeepTheirAccents)
{
    RunScript(connection,
        QStringLiteral("CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!';"));
    // The exception is raised from an EXECUTE BLOCK, so its stored message travels back in the
    // error status.
    const FbError error
        = ErrorOf([&] { Exec(QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION E_BLOQUEIO; END")); });
    // contains, not equality: the error carries other lines from the server besides the message.
    EXPECT_TRUE(error.Message().contains(QStringLiteral("Operação não permitida, banco de dados bloqueado!")))
        << error.Message().toStdString();
    // A literal in the statement's own text returns through the same charset conversion.
    const QVariantList row = Row(QStringLiteral("SELECT 'Ação – nº' FROM RDB$DATABASE"));
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].toString(), QStringLiteral("Ação – nº"));
}

TEST_F(FirebirdTest, FieldDefinitionsFollowTheColumns)
{
    ClientDataSet data;
    Transaction transaction(connection);
    // The FIXO column is fetched under the alias APELIDO; the field must take the alias as its
    // name.
    FetchSql(transaction,
        QStringLiteral("SELECT ID, TEXTO, FIXO AS APELIDO, GRANDE, VALOR, TAXA, REAL_, DATA, HORA, "
                       "MOMENTO, MEMO, BINARIO FROM TIPOS"),
        data);
    struct Expected
    {
        const char* name;
        FieldType type;
        int size;
        int scale;
    };
    // VALOR, declared NUMERIC(15,2), is expected with size 18, while TAXA keeps its declared 9. A
    // size of 0 marks a type whose size is not checked.
    const Expected expected[] = {
        { "ID", FieldType::Integer, 0, 0 },
        { "TEXTO", FieldType::String, 40, 0 },
        { "APELIDO", FieldType::String, 5, 0 },
        { "GRANDE", FieldType::LargeInt, 0, 0 },
        { "VALOR", FieldType::Numeric, 18, 2 },
        { "TAXA", FieldType::Numeric, 9, 4 },
        { "REAL_", FieldType::Float, 0, 0 },
        { "DATA", FieldType::Date, 0, 0 },
        { "HORA", FieldType::Time, 0, 0 },
        { "MOMENTO", FieldType::DateTime, 0, 0 },
        { "MEMO", FieldType::Memo, 0, 0 },
        { "BINARIO", FieldType::Blob, 0, 0 },
    };
    ASSERT_EQ(data.FieldCount(), int(std::size(expected)));
    for (int i = 0; i < data.FieldCount(); ++i) {
        const FieldDef& def = data.FieldDefs()[i];
        SCOPED_TRACE(def.name.toStdString());
        EXPECT_EQ(def.name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(def.type, expected[i].type);
        if (expected[i].size) {
            EXPECT_EQ(def.size, expected[i].size);
        }
        EXPECT_EQ(def.scale, expected[i].scale);
    }
    // The table is empty: a fetch that yields no rows still defines every field.
    EXPECT_TRUE(data.IsEmpty());
}

TEST_F(FirebirdTest, NumericStaysExact)
{
    // 0.1 + 0.2 in binary floating point is 0.30000000000000004; NUMERIC(15,2) must give 0.30.
    Exec(QStringLiteral("INSERT INTO TIPOS (ID, VALOR) VALUES (1, ?)"),
        { QVariant::fromValue(Numeric { 10, 2 }) });
    // A double parameter is added to the exact 0.10 in the database, and the sum reads back as 30
    // hundredths.
    Exec(QStringLiteral("UPDATE TIPOS SET VALOR = VALOR + ? WHERE ID = 1"), { 0.2 });
    EXPECT_EQ(Row(QStringLiteral("SELECT VALOR FROM TIPOS WHERE ID = 1")).value(0).toLongLong(), 30);

    struct Case
    {
        QVariant input;
        qint64 stored; // in hundredths
    };
    // "1.234,56" uses Brazilian digit grouping; "1234.565" reads the dot as a decimal point and
    // rounds to 1234.57. "-0,005" rounds to −1 hundredth. 9999999999999 still fits the column's 15
    // digits as 999999999999900. Numeric {15, 1} (1.5) is rescaled to 150.
    const Case cases[] = {
        { QStringLiteral("1.234,56"), 123456 },
        { QStringLiteral("1234.565"), 123457 }, // half away from zero
        { QStringLiteral("-0,005"), -1 },
        { 7, 700 },
        { Q_INT64_C(9999999999999), 999999999999900 },
        { 0.1 + 0.2, 30 },
        { QVariant::fromValue(Numeric { 15, 1 }), 150 },
    };
    // Ids start at 10, clear of the row with ID 1 inserted above.
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toString().toStdString());
        Exec(QStringLiteral("INSERT INTO TIPOS (ID, VALOR) VALUES (?, ?)"), { id, c.input });
        EXPECT_EQ(Row(QStringLiteral("SELECT VALOR FROM TIPOS WHERE ID = ?"), { id }).value(0).toLongLong(),
            c.stored);
        ++id;
    }
}

TEST_F(FirebirdTest, TextConvertsToTheParameterType)
{
    struct Case
    {
        QString column;
        QString text;
        QVariant expected;
    };
    // Text goes into columns of different types. Dates are read day first ("01/02/2017" is 1
    // February) and ISO dates are accepted too. Numbers may carry a decimal comma.
    const Case cases[] = {
        { QStringLiteral("DATA"), QStringLiteral("01/02/2017"), QDate(2017, 2, 1) }, // Brazilian day first
        { QStringLiteral("DATA"), QStringLiteral("2017-03-04"), QDate(2017, 3, 4) },
        { QStringLiteral("MOMENTO"), QStringLiteral("05/06/2017 07:08:09"),
            QDateTime(QDate(2017, 6, 5), QTime(7, 8, 9)) },
        { QStringLiteral("HORA"), QStringLiteral("10:11"), QTime(10, 11) },
        { QStringLiteral("PEQUENO"), QStringLiteral("42"), 42 },
        { QStringLiteral("REAL_"), QStringLiteral("2,5"), 2.5 },
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The column name is placed into the SQL text because placeholders carry only values.
        Exec(QStringLiteral("INSERT INTO TIPOS (ID, %1) VALUES (?, ?)").arg(c.column), { id, c.text });
        EXPECT_EQ(Row(QStringLiteral("SELECT %1 FROM TIPOS WHERE ID = ?").arg(c.column), { id }).value(0),
            c.expected);
        ++id;
    }
    // 31 February does not exist. The error has convert_error among its codes and quotes the text
    // it could not convert.
    const FbError bad = ErrorOf([&] {
        Exec(QStringLiteral("INSERT INTO TIPOS (ID, DATA) VALUES (99, ?)"), { QStringLiteral("31/02/2017") });
    });
    EXPECT_TRUE(bad.HasCode(isc::convert_error));
    EXPECT_TRUE(bad.Message().contains(QStringLiteral("31/02/2017")));
}

TEST_F(FirebirdTest, NullsAndNamedParameters)
{
    // Named placeholders are bound by position from the list.
    Exec(QStringLiteral("INSERT INTO TIPOS (ID, TEXTO, DATA) VALUES (:ID, :T, :D)"),
        { 1, QVariant(), QVariant() });
    // :X is bound to null. TEXTO = NULL is never true, so only the IS NULL branch finds the row.
    const QVariantList row = Row(
        QStringLiteral("SELECT TEXTO, DATA FROM TIPOS WHERE ID = :ID AND (TEXTO = :X OR TEXTO IS NULL)"),
        { 1, QVariant() });
    ASSERT_EQ(row.size(), 2);
    EXPECT_TRUE(row[0].isNull());
    EXPECT_TRUE(row[1].isNull());

    // ':' inside literals and comments is no parameter; a repeated name is one slot.
    Transaction transaction(connection);
    Statement statement(transaction,
        QStringLiteral("SELECT ':NAO' || CAST(? AS VARCHAR(5)) AS A, /* :NEM */ CAST(:V AS INTEGER) + "
                       "CAST(:v AS INTEGER) AS B "
                       "FROM RDB$DATABASE -- :TAMPOUCO\n"));
    // The `?` placeholder is an unnamed slot. :V and :v are one slot named V; names in literals
    // and comments are ignored, leaving two slots in all.
    EXPECT_EQ(statement.ParamNames(), (QStringList { QString(), QStringLiteral("V") }));
    statement.SetParam(0, QStringLiteral("x"));
    // The name matches regardless of case. Both :V and :v take the one value, so the sum is 21 +
    // 21 = 42.
    statement.SetParam(QStringLiteral("v"), 21);
    const auto result = statement.ExecuteSingleRow(transaction);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->value(0).toString(), QStringLiteral(":NAOx"));
    EXPECT_EQ(result->value(1).toLongLong(), 42);
    // An unknown name throws, and so does a list of one value for two slots.
    EXPECT_THROW(statement.SetParam(QStringLiteral("OUTRO"), 1), FbError);
    EXPECT_THROW(statement.SetParams({ 1 }), FbError);
}

TEST_F(FirebirdTest, PreparedStatementIsReExecuted)
{
    Transaction transaction(connection);
    Statement insert(transaction, QStringLiteral("INSERT INTO TIPOS (ID, TEXTO) VALUES (?, ?)"));
    for (int i = 1; i <= 50; ++i) {
        insert.SetParams({ i, QStringLiteral("linha %1").arg(i) });
        // The statement is prepared once and executed 50 times, each execution inserting one row.
        EXPECT_EQ(insert.Execute(transaction), 1);
    }
    Statement update(transaction, QStringLiteral("UPDATE TIPOS SET PEQUENO = 1 WHERE ID <= ?"));
    update.SetParams({ 20 });
    // ID <= 20 updates rows 1 to 20.
    EXPECT_EQ(update.Execute(transaction), 20);
    transaction.Commit();

    Transaction reading(connection);
    Statement select(reading, QStringLiteral("SELECT TEXTO FROM TIPOS WHERE ID = ?"));
    for (int i : { 3, 50, 17 }) {
        select.SetParams({ i });
        EXPECT_EQ(select.ExecuteSingleRow(reading)->value(0).toString(), QStringLiteral("linha %1").arg(i));
    }
    select.SetParams({ 51 });
    // No row has ID 51, so the optional is empty.
    EXPECT_FALSE(select.ExecuteSingleRow(reading).has_value());
}

// The benchmarks' "time in the database layer": every execution counted once, also when one
// call of the layer runs through another, and its time added.
TEST_F(FirebirdTest, LayerTimingCountsEachExecutionOnce)
{
    Transaction transaction(connection);
    Statement insert(transaction, QStringLiteral("INSERT INTO TIPOS (ID, TEXTO) VALUES (?, ?)"));
    // The counters only grow; each test compares two snapshots.
    const LayerTiming before = Timing();
    insert.SetParams({ 1, QStringLiteral("a") });
    insert.Execute(transaction);
    insert.SetParams({ 2, QStringLiteral("b") });
    EXPECT_FALSE(insert.ExecuteSingleRow(transaction).has_value()); // runs Execute inside
    Statement select(transaction, QStringLiteral("SELECT TEXTO FROM TIPOS ORDER BY ID"));
    ClientDataSet rows;
    select.Fetch(transaction, rows);
    ASSERT_EQ(rows.RecordCount(), 2);
    const LayerTiming after = Timing();
    // Three executions: Execute, ExecuteSingleRow (whose inner Execute is not counted again) and
    // Fetch.
    EXPECT_EQ(after.executions - before.executions, 3);
    EXPECT_GT(after.nanoseconds, before.nanoseconds);
}

// A long result keeps its caller live: the caller's function runs between batches of rows,
// its own time is not the layer's, and what it raises ends the fetch with the cursor closed.
TEST_F(FirebirdTest, FetchCallsBackWhileRowsArriveAndStopsWhenItRaises)
{
    Transaction transaction(connection);
    // The 600 rows are read in the same uncommitted transaction that inserted them.
    InserirIds(transaction, 600);
    Statement select(transaction, QStringLiteral("SELECT ID FROM TIPOS ORDER BY ID"));
    ClientDataSet rows;
    int calls = 0;
    const LayerTiming before = Timing();
    select.Fetch(transaction, rows, [&] {
        ++calls;
        QThread::msleep(150);
    });
    const LayerTiming after = Timing();
    EXPECT_EQ(rows.RecordCount(), 600);
    EXPECT_EQ(calls, 2); // after rows 256 and 512
    EXPECT_LT(after.nanoseconds - before.nanoseconds, 300'000'000); // the two pauses of 150 ms left out
    // The engine's part of it, inside the client's calls: some of it, and not the conversion of
    // the rows' values nor the pauses.
    EXPECT_GT(after.clientNanoseconds, before.clientNanoseconds);
    // The client library's share is part of the layer's time, never all of it.
    EXPECT_LT(after.clientNanoseconds - before.clientNanoseconds, after.nanoseconds - before.nanoseconds);

    struct Stop
    {
    };
    calls = 0;
    // Stop is a local type, not an FbError: the exception raised in the callback leaves Fetch
    // unchanged.
    EXPECT_THROW(select.Fetch(transaction, rows,
                     [&] {
                         if (++calls == 1)
                             throw Stop();
                     }),
        Stop);
    EXPECT_EQ(calls, 1);
    // The cursor was closed: the statement runs again, and the layer counts its time again.
    const LayerTiming again = Timing();
    // A count of 600 and no more shows that the fetch refills the dataset rather than appending to
    // it.
    select.Fetch(transaction, rows);
    EXPECT_EQ(rows.RecordCount(), 600);
    EXPECT_EQ(Timing().executions - again.executions, 1);
    EXPECT_GT(Timing().nanoseconds, again.nanoseconds);
}

// The benchmark's time per statement: the same clock as the layer's, the caller's pauses
// between batches of rows left out, counted only while switched on.
TEST_F(FirebirdTest, TimePerStatementIsTheLayersTimeForIt)
{
    Transaction transaction(connection);
    InserirIds(transaction, 600);
    const QString sql = QStringLiteral("SELECT ID FROM TIPOS ORDER BY ID");
    Statement select(transaction, sql);
    ClientDataSet rows;
    // Counting per statement is keyed by SQL text and records only while switched on.
    CountExecutionsBySql(true);
    const LayerTiming before = Timing();
    select.Fetch(transaction, rows, [] { QThread::msleep(150); });
    const LayerTiming after = Timing();
    const qint64 tempo = NanosecondsBySql().value(sql);
    EXPECT_EQ(ExecutionsBySql().value(sql), 1);
    // Only this statement ran between the snapshots, so its own time equals the layer's whole
    // difference.
    EXPECT_EQ(tempo, after.nanoseconds - before.nanoseconds);
    EXPECT_GT(tempo, 0);
    EXPECT_LT(tempo, 300'000'000);

    CountExecutionsBySql(false);
    // Switching counting off empties the tables, and fetches made afterwards add nothing to them.
    EXPECT_TRUE(NanosecondsBySql().isEmpty());
    select.Fetch(transaction, rows);
    EXPECT_TRUE(NanosecondsBySql().isEmpty());
    EXPECT_TRUE(ExecutionsBySql().isEmpty());
}

TEST_F(FirebirdTest, SyntaxErrorCarriesCodesAndSql)
{
    // The misspelt keyword makes a syntax error.
    const QString sql = QStringLiteral("SELEC * FROM TIPOS");
    const FbError error = ErrorOf([&] { Exec(sql); });
    EXPECT_TRUE(error.HasCode(isc::dsql_error));
    EXPECT_TRUE(error.HasCode(isc::dsql_token_unk_err));
    // −104 is the SQLCODE Firebird gives syntax errors.
    EXPECT_EQ(error.SqlCode(), -104);
    EXPECT_EQ(error.Sql(), sql);
    EXPECT_GE(error.Lines().size(), 2);
    // what() is the error's lines joined with newlines, as UTF-8.
    EXPECT_EQ(QString::fromUtf8(error.what()), error.Lines().join(QLatin1Char('\n')));

    const FbError unknown = ErrorOf([&] { Exec(QStringLiteral("SELECT * FROM NAO_EXISTE")); });
    EXPECT_TRUE(unknown.HasCode(isc::dsql_relation_err));
    EXPECT_TRUE(unknown.Message().contains(QStringLiteral("NAO_EXISTE")));
}

TEST_F(FirebirdTest, ConstraintViolationsAreReportedByCode)
{
    // Row 1, named 'A', exists, so the cases collide with it.
    Exec(QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES (1, 'A')"));
    struct Case
    {
        const char* label;
        QString sql;
        qint64 code;
    };
    // The same unique_key_violation code reports both the primary key and the UNIQUE constraint. A
    // missing NOT NULL value reports not_valid.
    const Case cases[] = {
        { "chave primária", QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES (1, 'B')"),
            isc::unique_key_violation },
        { "única", QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES (2, 'A')"), isc::unique_key_violation },
        { "estrangeira", QStringLiteral("INSERT INTO FILHO (ID, PAI) VALUES (1, 99)"), isc::foreign_key },
        { "não nula", QStringLiteral("INSERT INTO PAI (ID) VALUES (3)"), isc::not_valid },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const FbError error = ErrorOf([&] { Exec(c.sql); });
        EXPECT_TRUE(error.HasCode(c.code)) << error.what();
        EXPECT_FALSE(error.IsConnectionLost());
    }
    // A failed statement leaves the transaction usable.
    Transaction transaction(connection);
    // After the failed statement, the same transaction still inserts and commits: row 1 plus row 5
    // gives a count of 2.
    EXPECT_THROW(ExecuteSql(transaction, cases[0].sql), FbError);
    EXPECT_EQ(ExecuteSql(transaction, QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES (5, 'E')")), 1);
    transaction.Commit();
    EXPECT_EQ(Row(QStringLiteral("SELECT COUNT(*) FROM PAI")).value(0).toLongLong(), 2);
}

TEST_F(FirebirdTest, LockedRowGivesUpdateConflictAfterTheTimeout)
{
    Exec(QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES (1, 'A')"));
    Transaction first(connection);
    ExecuteSql(first, QStringLiteral("UPDATE PAI SET NOME = 'B' WHERE ID = 1"));
    Connection other;
    other.Open(params);
    // The first transaction still holds its uncommitted update of row 1, so this update of the
    // same row over a second attachment conflicts with it.
    Transaction second(other, true, 1);
    const FbError error
        = ErrorOf([&] { ExecuteSql(second, QStringLiteral("UPDATE PAI SET NOME = 'C' WHERE ID = 1")); });
    // Both deadlock and update_conflict are present among the error's codes.
    EXPECT_TRUE(error.HasCode(isc::deadlock)) << error.what();
    EXPECT_TRUE(error.HasCode(isc::update_conflict)) << error.what();
    EXPECT_FALSE(error.IsConnectionLost());
}

TEST_F(FirebirdTest, LostConnectionIsRecognised)
{
    Connection killer;
    killer.Open(params);
    {
        Transaction transaction(killer);
        // Deleting rows of MON$ATTACHMENTS ends those attachments. Only the killer's own
        // attachment is spared, so the fixture's connection dies.
        ExecuteSql(transaction,
            QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        transaction.Commit();
    }
    const FbError error = ErrorOf([&] { Row(QStringLiteral("SELECT COUNT(*) FROM TIPOS")); });
    EXPECT_TRUE(error.IsConnectionLost()) << error.what();
    // After Abandon the connection reports itself closed and can be opened again.
    connection.Abandon();
    EXPECT_FALSE(connection.Connected());
    connection.Open(params);
    // TIPOS is empty in a fresh fixture, so 0 proves the reopened connection works.
    EXPECT_EQ(Row(QStringLiteral("SELECT COUNT(*) FROM TIPOS")).value(0).toLongLong(), 0);
}

TEST_F(FirebirdTest, TransactionRollsBackUnlessCommitted)
{
    {
        // The guard is destroyed without Commit, so the insert is rolled back.
        TransactionGuard guard(connection);
        ExecuteSql(guard, QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES (1, 'A')"));
    }
    EXPECT_EQ(Row(QStringLiteral("SELECT COUNT(*) FROM PAI")).value(0).toLongLong(), 0);
    {
        TransactionGuard guard(connection);
        ExecuteSql(guard, QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES (1, 'A')"));
        guard.Commit();
    }
    EXPECT_EQ(Row(QStringLiteral("SELECT COUNT(*) FROM PAI")).value(0).toLongLong(), 1);
}

TEST(FirebirdLibraryTest, UnloadableClientLibraryGivesPortugueseError)
{
    // The Windows names, in any case, and an empty name all map to the same shared library here.
    EXPECT_EQ(ClientLibraryFileName(QStringLiteral("gds32.DLL")), QStringLiteral("libfbclient.so.2"));
    EXPECT_EQ(ClientLibraryFileName(QStringLiteral("FBCLIENT.dll")), QStringLiteral("libfbclient.so.2"));
    EXPECT_EQ(ClientLibraryFileName(QString()), QStringLiteral("libfbclient.so.2"));
    EXPECT_TRUE(ClientLibraryLoadable(QStringLiteral("gds32.DLL")));

    // With a path that does not exist, Open fails before any attach. It raises a Portuguese
    // message naming the path and leaves the connection closed.
    const QString missing = QStringLiteral("/nao/existe/libfbclient.so");
    EXPECT_FALSE(ClientLibraryLoadable(missing));
    ConnectParams params;
    params.database = QStringLiteral("/tmp/qualquer.fdb");
    params.clientLibrary = missing;
    Connection connection;
    try {
        connection.Open(params);
        FAIL() << "abriu sem biblioteca";
    } catch (const FbError& error) {
        EXPECT_TRUE(error.Message().startsWith(
            QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird")));
        EXPECT_TRUE(error.Message().contains(missing));
    }
    EXPECT_FALSE(connection.Connected());
}

TEST(FirebirdLibraryTest, MissingDatabaseNamesTheFile)
{
    QTemporaryDir dir;
    ConnectParams params;
    // The file is missing inside an existing directory. The first line of the error names the
    // file, and the codes include io_error.
    params.database = QDir(dir.path()).filePath(QStringLiteral("NAO_EXISTE.FDB"));
    Connection connection;
    try {
        connection.Open(params);
        FAIL();
    } catch (const FbError& error) {
        EXPECT_EQ(error.Lines().value(0),
            QStringLiteral("Não foi possível conectar à base de dados \"%1\".").arg(params.database));
        EXPECT_TRUE(error.HasCode(isc::io_error));
    }
}

TEST(FbScriptTest, SplitsStatementsLikeIsql)
{
    // CREATE DATABASE, SET SQL DIALECT and SET TERM are taken by the splitter and not returned.
    // Terminators inside comments and quoted strings do not split. While the terminator is `^`, a
    // trigger body keeps its semicolons. The last statement is returned even without a terminator.
    const QString script = QStringLiteral("CREATE DATABASE 'x.fdb' PAGE_SIZE 16384;\n"
                                          "SET SQL DIALECT 3;\n"
                                          "-- a comment; with a semicolon\n"
                                          "CREATE TABLE A (T VARCHAR(10) DEFAULT ';');\n"
                                          "/* block; comment */ INSERT INTO A VALUES ('it''s; fine');\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS\n"
                                          "BEGIN\n"
                                          "  NEW.T = 'x;';\n"
                                          "END^\n"
                                          "SET TERM ; ^\n"
                                          "SET GENERATOR G TO 5;\n"
                                          "COMMIT;\n"
                                          "SELECT 1 FROM RDB$DATABASE");
    const QList<ScriptStatement> statements = SplitScript(script);
    const QStringList expected = {
        QStringLiteral("CREATE TABLE A (T VARCHAR(10) DEFAULT ';')"),
        QStringLiteral("INSERT INTO A VALUES ('it''s; fine')"),
        QStringLiteral("CREATE TRIGGER A_BI FOR A BEFORE INSERT AS\nBEGIN\n  NEW.T = 'x;';\nEND"),
        QStringLiteral("SET GENERATOR G TO 5"),
        QStringLiteral("COMMIT"),
        QStringLiteral("SELECT 1 FROM RDB$DATABASE"),
    };
    ASSERT_EQ(statements.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(statements[i].sql, expected[i]);
    // Line numbers are 1-based and point to where a statement starts: CREATE TABLE is on the
    // fourth line and the trigger on the seventh.
    EXPECT_EQ(statements[0].line, 4);
    EXPECT_EQ(statements[2].line, 7);
}

TEST_F(FirebirdTest, ScriptRunsTriggersAndReportsTheFailingLine)
{
    // The trigger replaces the ID 0 of each insert with the generator's next value, 1 and then 2,
    // so MAX(ID) is 2.
    RunScript(connection,
        QStringLiteral("CREATE GENERATOR GEN_A;\n"
                       "CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10));\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS\n"
                       "BEGIN\n"
                       "  IF (NEW.ID IS NULL OR NEW.ID = 0) THEN NEW.ID = GEN_ID(GEN_A, 1);\n"
                       "END^\n"
                       "SET TERM ; ^\n"
                       "INSERT INTO A (ID, NOME) VALUES (0, 'um');\n"
                       "INSERT INTO A (ID, NOME) VALUES (0, 'dois');\n"));
    EXPECT_EQ(Row(QStringLiteral("SELECT MAX(ID) FROM A")).value(0).toInt(), 2);

    try {
        RunScript(connection,
            QStringLiteral("INSERT INTO A (ID, NOME) VALUES (0, 'três');\n\nINSERT INTO NADA VALUES (1);\n"),
            QStringLiteral("fixture.sql"));
        FAIL();
    } catch (const FbError& error) {
        EXPECT_EQ(error.Lines().value(0), QStringLiteral("Erro no script fixture.sql, linha 3:"));
        EXPECT_TRUE(error.HasCode(isc::dsql_relation_err));
    }
    // The DML before the failure was not committed.
    EXPECT_EQ(Row(QStringLiteral("SELECT COUNT(*) FROM A")).value(0).toInt(), 2);
}

// The client library swallows SIGTERM; with a handler set the program hears it instead.
TEST(FirebirdTermination, SigtermReachesTheProgramsHandler)
{
    // The threadsafe style runs the child from a fresh start of the test program instead of
    // forking a process that has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The handler exits with 7, the code the expectation waits for. An exit with 1 after the wait
    // means the handler never ran.
    EXPECT_EXIT(
        {
            SetTerminationRequestHandler([] { std::_Exit(7); });
            // The library takes the signal over once its engine has started: an attempt is enough.
            Connection connection;
            ConnectParams params;
            params.database = QStringLiteral("/nao/existe/GORV2017.FDB");
            try {
                // Opening a nonexistent file throws, and the error is ignored: the attempt alone
                // starts the library's engine.
                connection.Open(params);
            } catch (const FbError&) {
            }
            std::raise(SIGTERM);
            // The handler runs on a thread of its own: give it time on a loaded machine.
            std::this_thread::sleep_for(std::chrono::seconds(60));
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(7), "");
}

namespace {

// The threads of this process but the allocator's own (a program built with jemalloc starts its
// background thread whenever the allocator decides, a library call's allocations among them).
std::set<QString> ThreadsOfThisProcess()
{
    // Each directory name under /proc/self/task is a thread id; the thread's comm file holds its
    // name.
    const QStringList names
        = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::set<QString> threads;
    for (const QString& name : names) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(name));
        // A thread whose name cannot be read stays in the set.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("jemalloc"))
            continue;
        threads.insert(name);
    }
    return threads;
}

// Written by the signal handler and polled by the test thread, hence atomic.
std::atomic<bool> threadHeld { false };

// Runs as a signal handler and keeps the thread it interrupted waiting in pause() for good.
void HoldThisThread(int)
{
    threadHeld = true;
    for (;;)
        pause();
}

} // namespace

// The library listens for the signal on a thread of its own, which on a loaded machine can end
// before the signal comes (it starts before the library has finished setting it up); the
// program must hear the request without that thread. Here the thread is held in a handler.
TEST(FirebirdTermination, SigtermReachesTheHandlerWithoutTheLibrarysShutdownThread)
{
    // Same reason as above: the library starts threads of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit codes: 7 means the handler heard SIGTERM, 2 means the library call did not fail or
    // started more than one thread, 3 means the thread could not be held, and 1 means nothing
    // answered the signal.
    EXPECT_EXIT(
        {
            SetTerminationRequestHandler([] { std::_Exit(7); });
            const std::shared_ptr<ClientLibrary> library = LoadClientLibrary(QString());
            const std::set<QString> before = ThreadsOfThisProcess();
            // The first call into the library installs its signal handlers and starts its
            // shutdown thread; an unreadable parameter block makes it fail right after that.
            ClientLibrary::Status status(*library);
            const unsigned char invalidBlock[] = { 99 };
            library->provider->attachDatabase(status.get(), "", sizeof invalidBlock, invalidBlock);
            std::vector<QString> started;
            std::ranges::set_difference(ThreadsOfThisProcess(), before, std::back_inserter(started));
            if (!status.Failed() || started.size() > 1)
                std::_Exit(2);

            // On a loaded machine the thread may already have ended by itself; if not, hold it.
            if (!started.empty()) {
                // The SIGUSR1 handler is installed process-wide, but only the library's new thread
                // is sent the signal.
                struct sigaction hold = {};
                hold.sa_handler = HoldThisThread;
                sigemptyset(&hold.sa_mask);
                sigaction(SIGUSR1, &hold, nullptr);
                // std::set hands the thread lists to set_difference in sorted order, which it
                // needs; the single new thread is the library's.
                const QString thread = started.front();
                // tgkill delivers SIGUSR1 to that one thread, whose id is its directory name.
                syscall(SYS_tgkill, getpid(), thread.toInt(), SIGUSR1);
                const auto gone = [&thread] { return !ThreadsOfThisProcess().contains(thread); };
                // Polls for up to 600 × 100 ms = 60 s until the handler reports or the thread is
                // gone.
                for (int i = 0; i < 600 && !threadHeld && !gone(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (!threadHeld && !gone())
                    std::_Exit(3);
            }

            std::raise(SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(60));
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(7), "");
}

// Once the handler is removed the signal does what it did before one was set.
TEST(FirebirdTermination, WithoutAHandlerSigtermEndsTheProgram)
{
    // Same reason as above: the library starts threads of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An empty function removes the handler, so SIGTERM's default action kills the child.
    EXPECT_EXIT(
        {
            SetTerminationRequestHandler([] { std::_Exit(7); });
            SetTerminationRequestHandler({});
            std::raise(SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(60));
            std::_Exit(1);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

// An index made on an empty table keeps the selectivity 0 after a bulk load until it is
// recomputed; the demo does that, so its plans are those of a database in use.
TEST_F(FirebirdTest, IndexStatisticsAreRecomputedAfterALoad)
{
    RunScript(connection,
        QStringLiteral("CREATE TABLE CARGA (ID INTEGER NOT NULL PRIMARY KEY, GRUPO INTEGER);"
                       "CREATE INDEX IX_CARGA_GRUPO ON CARGA (GRUPO);"));
    Exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 200) DO BEGIN "
                        "INSERT INTO CARGA VALUES (:I, MOD(:I, 4)); I = I + 1; END END"));
    const auto selectividade = [this](const char* indice) {
        return Row(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"),
            { QString::fromLatin1(indice) })
            .value(0)
            .toDouble();
    };
    EXPECT_EQ(selectividade("IX_CARGA_GRUPO"), 0.0);
    // The result is the number of indexes recomputed, at least the one made here.
    EXPECT_GE(RecomputeIndexStatistics(connection), 1);
    // Selectivity is one over the distinct keys: 1 / 4 = 0.25.
    EXPECT_DOUBLE_EQ(selectividade("IX_CARGA_GRUPO"), 0.25);
}

} // namespace SICOM_UNITY_ID
