#pragma once

// Thin layer over the Firebird client library's object API: connection, transaction,
// prepared statement with bound parameters, fetch into a ClientDataSet, and applying a
// dataset's change log to a table. The client library is loaded at run time by name.

#include "core/data/ClientDataSet.h"
#include "core/data/FbError.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace sicom::fb {

// An exact decimal for NUMERIC/DECIMAL parameters: value = scaled / 10^scale.
struct Numeric
{
    qint64 scaled = 0;
    int scale = 0;

    static Numeric FromString(const QString& text, int scale); // "1234.5", "1.234,5"; raises FbError
    QString ToString() const; // "1234.50" (C locale)
    double ToDouble() const;
    friend bool operator==(const Numeric&, const Numeric&) = default;
};

// --- client library

// The file actually loaded for a configured client library name: a Windows name (ending
// ".dll", any case) or an empty name means the platform's own "libfbclient.so.2".
QString ClientLibraryFileName(const QString& configuredName);
// Whether the client library can be loaded (the driver check of the start-up).
bool ClientLibraryLoadable(const QString& configuredName);

// --- connection

// Character set the connection speaks. The suite's programs read and write Windows-1252
// bytes, also in columns declared without a character set (NONE), so that is the default;
// UTF8 serves only databases whose texts need more than Windows-1252 holds.
enum class ConnectionCharset { Win1252, Utf8 };

struct ConnectParams
{
    QString database; // local path (embedded) or "host:path" / "host/port:path"
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString clientLibrary; // configured name, see ClientLibraryFileName
    QString role;
    ConnectionCharset charset = ConnectionCharset::Win1252;
};

class Transaction;
class Statement;
struct ClientLibrary;
struct AttachmentHandle;

class Connection
{
public:
    Connection();
    ~Connection(); // detaches (rolling back what is still open)
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Attaches to an existing database: dialect 3, lc_ctype from params.charset (WIN1252).
    void Open(const ConnectParams& params);
    // Creates a new database file (charset WIN1252, page size 16384) and stays attached to it.
    void Create(const ConnectParams& params);
    // Detaches; a lost attachment is dropped without error, and so is one whose server does not
    // answer within CloseDeadlineMilliseconds (the server rolls back what it leaves).
    void Close();
    void Drop(); // drops the attached database (tests)
    bool Connected() const;
    const ConnectParams& Params() const { return m_params; }

    // After a lost-connection error the handle is dead: forget it without talking to the server.
    void Abandon();

    // Internals for Transaction and Statement.
    const std::shared_ptr<AttachmentHandle>& Handle() const { return m_handle; }

    // How long a detach may wait for the server before the attachment is abandoned.
    static constexpr int CloseDeadlineMilliseconds = 1000;

private:
    void Attach(const ConnectParams& params, bool create);
    static std::shared_ptr<AttachmentHandle> AttachHandle(const ConnectParams& params, bool create);

    ConnectParams m_params;
    std::shared_ptr<AttachmentHandle> m_handle;
};

// How a transaction sees the database.
enum class Isolation {
    ReadCommitted, // read committed, record version, wait, read-write: saves and adjustments
    ReadOnlySnapshot, // one consistent picture from the start, read-only: reading a whole remittance
};

// A transaction (read committed, record version, wait unless told otherwise). Rolls back in its
// destructor when still active (an exception or an early return never leaves a transaction
// open). lockTimeoutSeconds > 0 limits the wait on a locked row (tests of lock conflicts); 0
// waits without limit.
class Transaction
{
public:
    explicit Transaction(Connection& connection, bool start = true, int lockTimeoutSeconds = 0,
        Isolation isolation = Isolation::ReadCommitted);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Start(); // raises when already active
    void Commit();
    void CommitRetaining();
    void Rollback(); // nothing when not active
    bool Active() const;
    Connection& GetConnection() const { return m_connection; }
    Isolation Kind() const { return m_isolation; }

    void* Raw() const; // Firebird::ITransaction*, for Statement

private:
    Connection& m_connection;
    std::shared_ptr<AttachmentHandle> m_attachment;
    void* m_transaction = nullptr;
    int m_lockTimeout = 0;
    Isolation m_isolation = Isolation::ReadCommitted;
};

// Starts a transaction and rolls it back on destruction unless Commit() was called.
class TransactionGuard
{
public:
    explicit TransactionGuard(Connection& connection)
        : m_transaction(connection)
    {
    }
    Transaction& Get() { return m_transaction; }
    operator Transaction&() { return m_transaction; }
    void Commit() { m_transaction.Commit(); }

private:
    Transaction m_transaction;
};

// A prepared statement. Parameters are positional '?' or named ':NAME' (a name may appear
// more than once; every position gets the value). The parameter "slots" are each '?' and
// each distinct name, in the order of their first appearance; SetParams fills them in order.
// Values are converted to the type the statement expects (QString, int, qint64, double,
// Numeric, QDate, QTime, QDateTime, bool, QByteArray, a null QVariant; text to dates accepts
// "dd/MM/yyyy" and ISO forms).
class Statement
{
public:
    Statement(Transaction& transaction, const QString& sql); // prepares
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& Sql() const { return m_sql; } // as given (with named parameters)
    bool ReturnsRows() const; // SELECT (a cursor) as opposed to DML/DDL/EXECUTE PROCEDURE
    bool IsSelect() const { return ReturnsRows(); }

    int SlotCount() const { return m_slots.size(); }
    QStringList ParamNames() const; // names of the slots ("" for a '?')
    void ClearParams(); // every parameter null
    void SetParam(int slot, const QVariant& value);
    void SetParam(const QString& name, const QVariant& value); // raises FbError when unknown
    void SetParams(const QVariantList& values); // raises when the count differs

    QVector<FieldDef> OutputFields() const;

    // Runs the statement; a SELECT is opened and closed again. Returns the affected rows.
    qint64 Execute(Transaction& transaction);
    // Runs a SELECT and puts every row into the dataset (SetData: no change log).
    void Fetch(Transaction& transaction, ClientDataSet& into);
    // The same, calling whileFetching after every few hundred rows: a long result keeps the
    // window that waits for it live. Its time is not the layer's; what it raises ends the fetch
    // (the cursor is closed) and reaches the caller.
    void Fetch(Transaction& transaction, ClientDataSet& into, const std::function<void()>& whileFetching);
    QList<ClientDataSet::Row> FetchRows(
        Transaction& transaction, const std::function<void()>& whileFetching = std::function<void()>());
    // Runs a SELECT and hands each row to onRow as it is read, none kept: a result of any size
    // in the memory of one row. What onRow raises ends the fetch (the cursor is closed).
    void FetchEach(Transaction& transaction, const std::function<void(ClientDataSet::Row&&)>& onRow);
    // The first row of a SELECT, or the output of EXECUTE PROCEDURE / INSERT ... RETURNING;
    // nullopt when there is no row.
    std::optional<QVariantList> ExecuteSingleRow(Transaction& transaction);

    // Whether the statement still belongs to a live attachment.
    bool Valid() const;

    struct Impl;

private:
    struct Slot
    {
        QString name;
        QVector<int> positions; // 0-based '?' positions after translation
    };
    QString m_sql;
    QVector<Slot> m_slots;
    std::unique_ptr<Impl> m_impl;
};

// Named parameters ':NAME' translated to '?', leaving string literals, quoted identifiers
// and comments alone. names[i] is the name of the i-th '?' ("" for a written '?').
struct TranslatedSql
{
    QString sql;
    QStringList names;
};
TranslatedSql TranslateNamedParams(const QString& sql);

// Runs one statement with parameters (prepared and freed). Returns the affected rows.
qint64 ExecuteSql(Transaction& transaction, const QString& sql, const QVariantList& params = {});
// Runs a SELECT with parameters into a dataset.
void FetchSql(
    Transaction& transaction, const QString& sql, ClientDataSet& into, const QVariantList& params = {});

// --- applying a change log

struct ApplyOptions
{
    QString table; // as written in SQL; an unquoted name is upper-cased, then quoted
    QStringList keyFields; // locate UPDATE and DELETE rows (by the OLD values)
    QStringList insertFields; // empty: every non-null field of the inserted row
    QStringList readOnlyFields; // never written (computed or joined columns)
    int maxErrors = 0; // failures tolerated before stopping: 0 stops at the first, -1 never stops
    bool acceptApplied = true; // accept applied changes at once (else the caller does, after commit)
};

struct ApplyResult
{
    int failed = 0;
    QList<int> appliedRowIds;
    QList<int> failedRowIds;
    QStringList errors; // one message per failed row
    bool stopped = false; // stopped because failed > maxErrors
};

// Sends every pending change of the dataset as INSERT/UPDATE/DELETE with bound parameters
// inside the given transaction. A row whose statement fails or whose UPDATE/DELETE finds no
// row counts as failed and stays in the change log.
ApplyResult ApplyChanges(Transaction& transaction, ClientDataSet& dataSet, const ApplyOptions& options);

// Why a write was refused when another connection holds its row (or changed it meanwhile).
QString RowHeldMessage();

// The primary key columns of a table, read from the RDB$ metadata (empty when none).
QStringList PrimaryKeyFields(Transaction& transaction, const QString& table);

// A quoted identifier: a plain name is upper-cased ("id" -> "ID"), anything else kept as written.
QString QuoteIdentifier(const QString& name);

// Time this program spent in the layer on the database's behalf (preparing, executing and
// fetching, conversion of the values included) and the statements run, since the start; for
// benchmarks, which take the difference around what they measure. clientNanoseconds is the part
// of it inside the client library's calls that go to the engine (preparing, executing, opening,
// fetching, blobs); the rest is the layer's own work (binding, converting the rows' values).
// engineNanoseconds is how long those calls worked, wherever they ran: a fetch of the next rows
// runs on a WhileWaiting's helper thread while the caller takes the rows before them, so that
// part of the engine's time is in no wait of the caller's.
struct LayerTiming
{
    qint64 nanoseconds = 0;
    qint64 executions = 0;
    qint64 clientNanoseconds = 0;
    qint64 engineNanoseconds = 0;
};
LayerTiming Timing();

// Raised from a WhileWaiting's callback when the user gives the wait up: it passes through what
// records a statement's failure and goes on (a row of ApplyChanges) up to the caller.
class WaitGivenUp : public FbError
{
public:
    using FbError::FbError;
    WaitGivenUp(const QString& message, const QString& interruption)
        : FbError(message)
        , m_interruption(interruption)
    {
    }
    // What was given up and after how long, without what became of it (for a message that says
    // that in its own words); empty when the one who gave up did not tell.
    const QString& Interruption() const { return m_interruption; }

private:
    QString m_interruption;
};

// A commit given up while the server had it: the engine may have committed or not. Raised only
// when the call did not end before the click was handled (a commit that ended well is a success)
// and the engine did not report it cancelled (then nothing was committed).
class CommitOutcomeUnknown : public WaitGivenUp
{
public:
    using WaitGivenUp::WaitGivenUp;
    CommitOutcomeUnknown(const QString& message, const QString& interruption, std::exception_ptr cause)
        : WaitGivenUp(message, interruption)
        , m_cause(std::move(cause))
    {
    }
    // What the guard's callback raised to stop the wait (a WaitGivenUp, a run's stop).
    const std::exception_ptr& Cause() const { return m_cause; }

private:
    std::exception_ptr m_cause;
};

// Keeps the calling thread's window live while the server works. While one is in scope, a
// statement that thread runs is executed (a SELECT opened and its first row fetched) on a helper
// thread of the guard's own, and the calling thread calls duringWait after every slice it waits;
// between the rows of a longer fetch it calls it as often. Errors reach the caller as before.
// The client library allows an attachment to pass between threads, one call at a time, and that
// is all this does: one call in flight, the caller waiting for it. The one exception is a fetch
// of many rows: the next batch is fetched on the helper thread while the caller takes the rows
// of the batch before it; a statement the caller runs meanwhile waits for that fetch to end.
//  - duringWait is not re-entered: a statement run from inside it (a window's event) runs on the
//    calling thread, after the call in flight on the same attachment has ended (it waits for it);
//  - what duringWait raises ends the wait at once: the engine is told to cancel the call in
//    flight (IAttachment::cancelOperation); when the call has not ended a second later (a server
//    that does not answer), the client side of the attachment is closed, the call fails on the
//    spot and the attachment is abandoned (every later use of it fails as a lost connection).
//    The call's own outcome is dropped and that exception reaches the caller;
//  - the helper thread ends with the guard; a guard made inside another one takes over until
//    it ends.
class WhileWaiting
{
public:
    explicit WhileWaiting(std::function<void()> duringWait, int sliceMilliseconds = 30);
    ~WhileWaiting();
    WhileWaiting(const WhileWaiting&) = delete;
    WhileWaiting& operator=(const WhileWaiting&) = delete;

    // Whether a guard is in scope on the calling thread (an outer one keeps its own callback).
    static bool InScope();
    // From inside duringWait: for how long the call in flight has been waiting for the server
    // (milliseconds); nothing between the rows of a fetch or outside a guard's callback.
    static std::optional<qint64> CallMilliseconds();

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// The guard a call to the server takes when none is in scope on its thread: the program
// installs one that shows the wait in its box (made for the call's connection, or nothing: on
// another thread, with no box); none installed, such a call runs unguarded as in tools and
// tests. So no call of the program's thread waits on a server without a way out, whoever
// makes it (attaching, a transaction's end, a detach included).
using DefaultWaiting = std::function<std::unique_ptr<WhileWaiting>(const ConnectParams&)>;
void SetDefaultWaiting(DefaultWaiting factory);

// Runs work with every call it makes to the server bounded: from `milliseconds` on, the call in
// flight is cancelled (its attachment abandoned a second later when the server does not hear it)
// and the work ends with an FbError saying the server did not answer. For what must end whatever
// the server does (closing a connection, the program's exit).
void WithinDeadline(int milliseconds, const std::function<void()>& work);

// Whether the server of a connection answers at all, asked with a fresh attachment of its own
// on a thread of its own: a statement waiting for a row another connection holds and a server
// that is frozen or cut off look the same from the attachment in use. A probe that gets no answer
// fails within the connect timeout (detail::ConnectTimeoutSeconds) and its thread ends. A local
// database (embedded engine) answers at once.
class ServerProbe
{
public:
    explicit ServerProbe(const ConnectParams& params);
    enum class Outcome { Pending, Answered, Failed };
    Outcome Result() const;
    qint64 ElapsedMilliseconds() const; // since the probe started

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// Whether a database name reaches a server over the network ("host:path", "host/port:path")
// rather than a local file.
bool IsRemoteDatabase(const QString& database);

// Shuts down every loaded client library (engine threads); call once at program end. Returns
// whether it ended within the time given, the server probes and attempts left on their threads
// included; when not, the caller should end the process without waiting for the library again
// (its exit handlers would).
bool ShutdownClientLibraries(int milliseconds = 1500);

// The client library catches SIGINT and SIGTERM itself: left alone it only shuts its own
// connections down and the program keeps running, deaf to a logout or a kill. With a handler
// set, such a signal is refused to the library and the handler runs instead (on a thread of
// its own: it must only post work to the program's own thread). An empty handler gives the
// signals back to whoever had them before.
void SetTerminationRequestHandler(std::function<void()> handler);

} // namespace sicom::fb

Q_DECLARE_METATYPE(sicom::fb::Numeric)
