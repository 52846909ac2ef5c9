// Prepared statements: named parameters, binding, execution and fetching into datasets.

#include "core/base/Windows1252.h"
#include "core/data/Connection.h"
#include "core/data/ContagemConsultas.h"
#include "core/data/FbError.h"
#include "core/data/FbInternal.h"
#include "core/data/LayerTiming.h"
#include "core/data/RowBlobs.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <ibase.h>

#include <atomic>
#include <chrono>
#include <functional>

using namespace Firebird;

namespace sicom::fb {

using detail::Column;

namespace {

// A name starts with a letter or underscore, while later characters may also be digits or $, so
// ":ID$2" is one parameter name.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// PSQL bodies use ":variable" for their own variables: such statements keep their text.
bool carriesPsqlBody(const QString& sql)
{
    // Object definitions and EXECUTE BLOCK are left untranslated, so a body's :variable references
    // reach the server as written. Their parameters are then positional only, as the constructor
    // sets up.
    static const QRegularExpression psql(
        QStringLiteral("^\\s*(CREATE|ALTER|RECREATE|DECLARE|EXECUTE\\s+BLOCK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return psql.match(sql).hasMatch();
}

// Copies a quoted run (string literal or quoted identifier) starting at i, doubled quotes inside.
int copyQuoted(const QString& sql, int i, QString& out)
{
    // Returns the index just past the closing quote, or sql.size() when the quote never closes.
    // Example: for 'it''s' at index 0 it copies all seven characters and returns 7.
    const QChar quote = sql[i];
    out += quote;
    ++i;
    while (i < sql.size()) {
        out += sql[i];
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                out += sql[i + 1];
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

} // namespace

// Every parameter becomes "?" and one name is recorded per "?" in order: an empty name for a plain
// "?", and the bare name for ":name". Example: "A = :X AND B = ? OR C = :x" becomes "A = ? AND B =
// ? OR C = ?" with names X, empty, x. Quoted text and comments are copied verbatim, so a ":" or
// "?" inside them is not a parameter.
TranslatedSql TranslateNamedParams(const QString& sql)
{
    TranslatedSql result;
    QString& out = result.sql;
    out.reserve(sql.size());
    int i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == u'\'' || c == u'"') {
            i = copyQuoted(sql, i, out);
        } else if (c == u'-' && next == u'-') {
            const int end = sql.indexOf(u'\n', i);
            const int stop = end < 0 ? sql.size() : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && next == u'*') {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            const int stop = end < 0 ? sql.size() : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'?') {
            out += u'?';
            result.names.append(QString());
            ++i;
        } else if (c == u':' && isNameStart(next) && (i == 0 || !isNameChar(sql[i - 1]))) {
            int end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            result.names.append(sql.mid(i + 1, end - i - 1));
            out += u'?';
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return result;
}

// ---------------------------------------------------------------- Statement

struct Statement::Impl
{
    // Shared ownership keeps the handle object valid while this statement lives. Alive() is
    // checked before the destructor's server call and in Valid().
    std::shared_ptr<AttachmentHandle> attachment;
    IStatement* statement = nullptr;
    // The statement type reported after prepare; ReturnsRows compares it with the two select
    // types.
    unsigned type = 0;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    // Holds one Column per "?" position, in the order of the input message.
    QVector<Column> inputs;
    QVector<Column> outputs;
    // The output columns' definitions, with duplicate names made unique by fieldDefsOf.
    QVector<FieldDef> fields;
    std::unique_ptr<detail::RowReader> reader; // the outputs' conversions, chosen once
    std::unique_ptr<detail::RowBlobs> blobs; // the outputs' blobs, read with their rows' batch
    // Both buffers are sized from their metadata's message length at prepare. bindInputs writes
    // inBuffer, while execute and fetch fill outBuffer.
    QByteArray inBuffer;
    QByteArray outBuffer;
    // Always the same length as inputs. A slot whose name repeats writes the same value into each
    // of its positions.
    QVariantList values; // per '?' position

    ClientLibrary& library() const { return *attachment->library; }

    // The metadata is always released. The statement is freed on the server only while the
    // attachment is alive, and a successful free also disposes of the interface, so the destructor
    // returns then. Otherwise (dead attachment, failed or abandoned call) only the local handle is
    // released.
    ~Impl()
    {
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
        if (!statement)
            return;
        if (attachment->Alive()) {
            ClientLibrary::Status status(library());
            try {
                detail::ServerCall(*attachment, [&] { statement->free(status.get()); });
            } catch (...) {
                // Given up: the attachment was abandoned or the call cancelled.
            }
            if (attachment->Alive() && !status.Failed())
                return;
        }
        statement->release();
    }
};

namespace {

// Input metadata with CHAR parameters sent as VARCHAR (no padding to manage).
IMessageMetadata* inputMetadata(ClientLibrary& library, IStatement* statement, const QString& sql)
{
    ClientLibrary::Status status(library);
    // Types are read before the builder is taken, and ~1u clears the nullable flag bit, so
    // nullable and NOT NULL CHAR both compare equal to SQL_TEXT.
    IMessageMetadata* described = statement->getInputMetadata(status.get());
    library.Check(status, sql);
    const unsigned count = described->getCount(status.get());
    QVector<unsigned> types;
    for (unsigned i = 0; i < count; ++i)
        types.append(described->getType(status.get(), i) & ~1u);
    IMetadataBuilder* builder = described->getBuilder(status.get());
    described->release();
    library.Check(status, sql);
    for (unsigned i = 0; i < count; ++i) {
        // Sending CHAR as VARCHAR lets values be written with their own length instead of being
        // padded to the declared size.
        if (types[i] == SQL_TEXT) {
            builder->setType(status.get(), i, SQL_VARYING);
        } else if (types[i] == SQL_NULL) {
            // "? IS NULL" gives no type: send text so that any value can be bound.
            builder->setType(status.get(), i, SQL_VARYING);
            builder->setLength(status.get(), i, 4);
        }
    }
    // The caller owns the returned metadata; Impl's destructor releases it.
    IMessageMetadata* result = builder->getMetadata(status.get());
    builder->release();
    library.Check(status, sql);
    return result;
}

// Example: columns X, X, x become X, X_1, x_2. The comparison ignores case, so for the third
// column "x" and then "x_1" are both taken and the number moves on.
QVector<FieldDef> fieldDefsOf(const QVector<Column>& outputs)
{
    QVector<FieldDef> fields;
    fields.reserve(outputs.size());
    for (const Column& column : outputs) {
        FieldDef def = detail::FieldDefOf(column);
        // Two columns with one name ("a.X, b.X") become X and X_1, as dataset fields must differ.
        QString name = def.name;
        for (int n = 1;; ++n) {
            const bool taken = std::any_of(fields.begin(), fields.end(),
                [&](const FieldDef& other) { return other.name.compare(name, Qt::CaseInsensitive) == 0; });
            if (!taken)
                break;
            name = def.name + QLatin1Char('_') + QString::number(n);
        }
        def.name = name;
        fields.append(def);
    }
    return fields;
}

} // namespace

namespace {

// These are process-wide totals that Timing() reads: the layer time of outermost calls,
// executions, time inside client-library calls, and engine time reported by
// CountEngineNanoseconds.
std::atomic<qint64> g_nanoseconds { 0 };
std::atomic<qint64> g_executions { 0 };
std::atomic<qint64> g_clientNanoseconds { 0 };
std::atomic<qint64> g_engineNanoseconds { 0 }; // the client library's calls at work, on whichever thread
// The nesting depth of LayerClock on this thread. Only the depth-0 call is timed and counted, and
// only it consults the failure hook.
thread_local int t_depth = 0;

// Executions per statement text, kept only while a benchmark asks for them.
std::atomic<bool> g_countBySql { false };
QMutex g_bySqlMutex;
// Both maps are guarded by g_bySqlMutex and keyed by the statement's original text, so the same
// SQL with different spacing counts separately.
QHash<QString, qint64> g_bySql;
QHash<QString, qint64> g_nanosecondsBySql;

void countSql(const QString& sql)
{
    // The relaxed flag check avoids the lock entirely while counting is off.
    if (!g_countBySql.load(std::memory_order_relaxed))
        return;
    const QMutexLocker lock(&g_bySqlMutex);
    ++g_bySql[sql];
}

void timeSql(const QString& sql, qint64 nanoseconds)
{
    if (!g_countBySql.load(std::memory_order_relaxed))
        return;
    const QMutexLocker lock(&g_bySqlMutex);
    // Receives the outer call's time, minus any periods spent outside the layer through
    // OutsideLayer.
    g_nanosecondsBySql[sql] += nanoseconds;
}

// The tests' failure on demand (FalharExecucoesQuando): the flag spares the lock when unset.
std::atomic<bool> g_falharLigado { false };
QMutex g_falharMutex;
std::function<bool(const QString&)> g_falhar;

// Before an execution's own clock: only the outermost call asks (ExecuteSingleRow may call
// Execute), as a real failure would come once.
void falharSePedido(const QString& sql)
{
    if (t_depth != 0 || !g_falharLigado.load(std::memory_order_relaxed))
        return;
    // The predicate is copied under the lock and called outside it, so a predicate that calls
    // FalharExecucoesQuando itself does not deadlock on g_falharMutex.
    std::function<bool(const QString&)> falhar;
    {
        const QMutexLocker lock(&g_falharMutex);
        falhar = g_falhar;
    }
    // The error is built with message lines, codes, an SQL code and the statement text, the same
    // four-part form RunScript uses when it rethrows.
    if (falhar && falhar(sql))
        throw FbError(
            { QStringLiteral("arithmetic exception, numeric overflow, or string truncation"),
                QStringLiteral("string right truncation"), QStringLiteral("expected length 10, actual 12") },
            { isc::arith_except, isc::string_truncation }, -802, sql);
}

class LayerClock;
// These per-thread pointers name the clocks now running; OutsideLayer saves and clears them, then
// restores them.
thread_local LayerClock* t_outerClock = nullptr;
thread_local detail::ClientCallClock* t_clientClock = nullptr;

qint64 monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Counts the time of the outermost layer call only (ExecuteSingleRow may call Execute).
class LayerClock
{
public:
    // m_outer uses the depth before the increment, so when ExecuteSingleRow calls Execute only the
    // outer clock counts an execution and its time. The Statement constructor passes execution
    // false, so preparing adds time but no execution and no per-text count.
    explicit LayerClock(bool execution, const QString* sql = nullptr)
        : m_outer(t_depth++ == 0)
        , m_sql(execution ? sql : nullptr)
    {
        if (!m_outer)
            return;
        t_outerClock = this;
        if (execution)
            ++g_executions;
        if (m_sql)
            countSql(*m_sql);
        m_clock.start();
    }
    ~LayerClock()
    {
        // Example: 3 ms fetching, 5 ms in the caller's row callback under OutsideLayer, then 2 ms
        // more fetching. g_nanoseconds gains 3 and then 2, while the per-text total gets m_earlier
        // 3 plus elapsed 2, which is 5 ms.
        --t_depth;
        if (!m_outer)
            return;
        t_outerClock = nullptr;
        const qint64 elapsed = m_clock.nsecsElapsed();
        g_nanoseconds += elapsed;
        if (m_sql)
            timeSql(*m_sql, m_earlier + elapsed);
    }
    LayerClock(const LayerClock&) = delete;
    LayerClock& operator=(const LayerClock&) = delete;

private:
    friend class detail::OutsideLayer;
    bool m_outer;
    const QString* m_sql;
    qint64 m_earlier = 0; // the layer's time before the caller's own work in the middle
    QElapsedTimer m_clock;
};

} // namespace

// A client call is timed only inside a timed layer call and only when no other client-call clock
// is running, so nested client calls are never counted twice.
detail::ClientCallClock::ClientCallClock()
    : m_counts(t_outerClock && !t_clientClock)
{
    if (!m_counts)
        return;
    t_clientClock = this;
    m_start = monotonicNanoseconds();
}

detail::ClientCallClock::~ClientCallClock()
{
    if (!m_counts)
        return;
    g_clientNanoseconds += monotonicNanoseconds() - m_start;
    t_clientClock = nullptr;
}

// Depth is set to 0 and the outer clock cleared. Statements the caller runs inside its callback
// are then timed as outermost calls, and the failure hook applies to them.
detail::OutsideLayer::OutsideLayer()
    : m_depth(t_depth)
    , m_clock(t_outerClock)
    , m_clientClock(t_clientClock)
{
    // A client call's clock stops while the caller's own work runs in the middle of it, before
    // the layer's, and starts again after it: the client's part stays within the layer's time.
    if (m_clientClock)
        g_clientNanoseconds += monotonicNanoseconds() - m_clientClock->m_start;
    t_clientClock = nullptr;
    if (auto* clock = static_cast<LayerClock*>(m_clock)) {
        const qint64 elapsed = clock->m_clock.nsecsElapsed();
        g_nanoseconds += elapsed;
        clock->m_earlier += elapsed;
    }
    t_depth = 0;
    t_outerClock = nullptr;
}

// Restores the depth and both pointers and restarts both clocks, so the time spent outside is
// never added to the layer or client totals.
detail::OutsideLayer::~OutsideLayer()
{
    t_depth = m_depth;
    auto* clock = static_cast<LayerClock*>(m_clock);
    t_outerClock = clock;
    if (clock)
        clock->m_clock.restart();
    t_clientClock = m_clientClock;
    if (m_clientClock)
        m_clientClock->m_start = monotonicNanoseconds();
}

qint64 detail::MonotonicNanoseconds()
{
    return monotonicNanoseconds();
}

void detail::CountEngineNanoseconds(qint64 nanoseconds)
{
    g_engineNanoseconds += nanoseconds;
}

// Each counter is loaded separately, so a snapshot taken while other threads work may mix values
// from slightly different moments.
LayerTiming Timing()
{
    return { g_nanoseconds.load(), g_executions.load(), g_clientNanoseconds.load(),
        g_engineNanoseconds.load() };
}

void CountExecutionsBySql(bool on)
{
    // The maps are cleared on every call, so each benchmark starts empty, and switching counting
    // off also empties them.
    const QMutexLocker lock(&g_bySqlMutex);
    g_bySql.clear();
    g_nanosecondsBySql.clear();
    g_countBySql = on;
}

QHash<QString, qint64> ExecutionsBySql()
{
    const QMutexLocker lock(&g_bySqlMutex);
    return g_bySql;
}

QHash<QString, qint64> NanosecondsBySql()
{
    const QMutexLocker lock(&g_bySqlMutex);
    return g_nanosecondsBySql;
}

void FalharExecucoesQuando(std::function<bool(const QString& sql)> falhar)
{
    const QMutexLocker lock(&g_falharMutex);
    // An empty function switches the hook off. The flag and the function change under the same
    // lock that falharSePedido takes to copy the function.
    g_falharLigado = static_cast<bool>(falhar);
    g_falhar = std::move(falhar);
}

// Prepares the text on the server and builds what later calls need: metadata, column descriptions,
// buffers, the row reader, blob handling and the name-to-positions slots. It throws FbError when
// the connection is closed or any preparation step fails.
Statement::Statement(Transaction& transaction, const QString& sql)
    : m_sql(sql)
    , m_impl(std::make_unique<Impl>())
{
    // Preparation is timed as layer work but not counted as an execution.
    LayerClock clock(false);
    Connection& connection = transaction.GetConnection();
    if (!connection.Connected())
        throw FbError(QStringLiteral("Não há conexão com a base de dados."));
    m_impl->attachment = connection.Handle();
    detail::AwaitCallInFlight(*m_impl->attachment);
    ClientLibrary& library = m_impl->library();

    TranslatedSql translated;
    const bool keepText = carriesPsqlBody(sql);
    if (keepText)
        translated.sql = sql;
    else
        translated = TranslateNamedParams(sql);

    ClientLibrary::Status status(library);
    // The statement's text travels in the connection's character set, as its literals do.
    const QByteArray text
        = m_impl->attachment->utf8 ? translated.sql.toUtf8() : CodificarWindows1252(translated.sql);
    auto* tra = static_cast<ITransaction*>(transaction.Raw());
    // Preparing is a round trip too: a server that stopped answering holds it as long as any.
    detail::ServerCall(*m_impl->attachment, [&] {
        m_impl->statement = m_impl->attachment->attachment->prepare(status.get(), tra,
            static_cast<unsigned>(text.size()), text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    });
    // Errors report the caller's original SQL, not the translated text.
    library.Check(status, sql);
    m_impl->type = m_impl->statement->getType(status.get());
    library.Check(status, sql);

    m_impl->inMeta = inputMetadata(library, m_impl->statement, sql);
    m_impl->inputs = detail::DescribeColumns(library, m_impl->inMeta);
    m_impl->inBuffer.fill('\0', m_impl->inMeta->getMessageLength(status.get()));
    m_impl->outMeta = m_impl->statement->getOutputMetadata(status.get());
    library.Check(status, sql);
    m_impl->outputs = detail::DescribeColumns(library, m_impl->outMeta);
    m_impl->outBuffer.fill('\0', m_impl->outMeta->getMessageLength(status.get()));
    library.Check(status, sql);
    m_impl->fields = fieldDefsOf(m_impl->outputs);
    m_impl->reader = std::make_unique<detail::RowReader>(m_impl->outputs);
    m_impl->blobs = std::make_unique<detail::RowBlobs>(m_impl->outputs);

    const int positions = m_impl->inputs.size();
    // The server's parameter count decides. When text was kept, or translation found a different
    // number of "?", every name is blanked and each position becomes its own unnamed slot.
    if (keepText || translated.names.size() != positions)
        translated.names = QStringList(positions, QString());
    m_impl->values = QVariantList(positions);
    // Positions with the same name, ignoring case, share one slot, while an empty name never
    // matches, so each plain "?" gets its own slot. Example: names X, empty, x give slots X at
    // positions {0,2} and an unnamed slot at {1}, and SetParams then expects 2 values.
    for (int p = 0; p < positions; ++p) {
        const QString& name = translated.names[p];
        auto slot = std::find_if(m_slots.begin(), m_slots.end(),
            [&](const Slot& s) { return !name.isEmpty() && s.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (slot == m_slots.end())
            m_slots.append(Slot { name, { p } });
        else
            slot->positions.append(p);
    }
}

Statement::~Statement() = default;

bool Statement::ReturnsRows() const
{
    // Both the plain select type and the select-for-update type count as returning rows.
    return m_impl->type == isc_info_sql_stmt_select || m_impl->type == isc_info_sql_stmt_select_for_upd;
}

QStringList Statement::ParamNames() const
{
    // Returns one entry per slot in slot order, with unnamed slots as empty strings; each index is
    // the one SetParam(int) takes.
    QStringList names;
    for (const Slot& slot : m_slots)
        names.append(slot.name);
    return names;
}

void Statement::ClearParams()
{
    // Every position becomes an empty QVariant, while the prepared statement and its slots are
    // kept.
    for (QVariant& value : m_impl->values)
        value = QVariant();
}

void Statement::SetParam(int slot, const QVariant& value)
{
    // Slot indexes are 0-based here, but the error message reports them 1-based.
    if (slot < 0 || slot >= m_slots.size())
        throw FbError(
            QStringLiteral("Parâmetro %1 inexistente no comando SQL:\n%2").arg(slot + 1).arg(m_sql));
    for (int position : m_slots[slot].positions)
        m_impl->values[position] = value;
}

void Statement::SetParam(const QString& name, const QVariant& value)
{
    // The first slot whose name matches, ignoring case, receives the value.
    for (int i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            SetParam(i, value);
            return;
        }
    throw FbError(QStringLiteral("Parâmetro \"%1\" inexistente no comando SQL:\n%2").arg(name, m_sql));
}

void Statement::SetParams(const QVariantList& values)
{
    // The list is positional and needs exactly one value per slot, not per "?", because repeated
    // names share a slot.
    if (values.size() != m_slots.size())
        throw FbError(QStringLiteral("O comando SQL espera %1 parâmetro(s), mas recebeu %2:\n%3")
                          .arg(m_slots.size())
                          .arg(values.size())
                          .arg(m_sql));
    for (int i = 0; i < values.size(); ++i)
        SetParam(i, values[i]);
}

QVector<FieldDef> Statement::OutputFields() const
{
    return m_impl->fields;
}

bool Statement::Valid() const
{
    // Valid needs both a prepared statement and a live attachment, so it turns false once the
    // connection is lost.
    return m_impl->statement && m_impl->attachment->Alive();
}

namespace {

void requireValid(const Statement& statement, const QString& sql)
{
    if (!statement.Valid())
        throw FbError(QStringList { QStringLiteral("A conexão com a base de dados foi perdida.") },
            QList<qint64> { isc::network_error }, -902, sql);
}

} // namespace

// Binds every position's value into the input buffer (blobs are created in the transaction).
static void bindInputs(Statement::Impl& impl, ITransaction* transaction, const QString& sql)
{
    // Every position is written before each execution, including positions that were never set.
    auto* buffer = reinterpret_cast<unsigned char*>(impl.inBuffer.data());
    for (int p = 0; p < impl.inputs.size(); ++p)
        detail::WriteValue(
            impl.library(), *impl.attachment, transaction, impl.inputs[p], buffer, impl.values[p], sql);
}

static QVariantList readRow(Statement::Impl& impl, ITransaction* transaction, const QString& sql)
{
    // Converts the current contents of outBuffer column by column through ReadValue. Single-row
    // results use it, while FetchEach uses the prepared RowReader.
    QVariantList row;
    row.reserve(impl.outputs.size());
    const auto* buffer = reinterpret_cast<const unsigned char*>(impl.outBuffer.constData());
    for (const Column& column : impl.outputs)
        row.append(detail::ReadValue(impl.library(), *impl.attachment, transaction, column, buffer, sql));
    return row;
}

qint64 Statement::Execute(Transaction& transaction)
{
    falharSePedido(m_sql);
    LayerClock clock(true, &m_sql);
    requireValid(*this, m_sql);
    // A select is sent to ExecuteSingleRow, which reads only its first row, and the result is 0.
    // LayerClock's depth keeps that nested call from counting again.
    if (ReturnsRows()) {
        ExecuteSingleRow(transaction);
        return 0;
    }
    auto* tra = static_cast<ITransaction*>(transaction.Raw());
    detail::AwaitCallInFlight(*m_impl->attachment);
    bindInputs(*m_impl, tra, m_sql);
    ClientLibrary& library = m_impl->library();
    ClientLibrary::Status status(library);
    // The output message is passed only when the statement describes output columns; the returned
    // values are then left in outBuffer.
    const bool hasOutput = !m_impl->outputs.isEmpty();
    detail::ServerCall(*m_impl->attachment, [&] {
        m_impl->statement->execute(status.get(), tra, m_impl->inMeta, m_impl->inBuffer.data(),
            hasOutput ? m_impl->outMeta : nullptr, hasOutput ? m_impl->outBuffer.data() : nullptr);
    });
    library.Check(status, m_sql);
    unsigned long long affected = 0;
    detail::ServerCall(
        *m_impl->attachment, [&] { affected = m_impl->statement->getAffectedRecords(status.get()); });
    library.Check(status, m_sql);
    // Otherwise the result is the server's count of affected records.
    return static_cast<qint64>(affected);
}

namespace {

// Runs the statement's cursor, calling onRow for every fetched row until it returns false.
void runCursor(
    Statement::Impl& impl, ITransaction* transaction, const QString& sql, const std::function<bool()>& onRow)
{
    ClientLibrary& library = impl.library();
    ClientLibrary::Status status(library);
    // Opening and the first row are where the server does the work of most statements (joins,
    // sorts, aggregates): they may take long.
    IResultSet* cursor = nullptr;
    // Opening and the first fetch share one ServerCall, and fetched carries that first result into
    // FetchCursor.
    int fetched = IStatus::RESULT_NO_DATA;
    try {
        detail::ServerCall(*impl.attachment, [&] {
            cursor = impl.statement->openCursor(
                status.get(), transaction, impl.inMeta, impl.inBuffer.data(), impl.outMeta, 0);
            if (cursor && !status.Failed())
                fetched = cursor->fetchNext(status.get(), impl.outBuffer.data());
        });
        // A null cursor means the open failed, and Check throws. A failure after the cursor opened
        // is checked once FetchCursor returns.
        if (!cursor)
            library.Check(status, sql);
        detail::FetchCursor(*impl.attachment, cursor, status.get(), impl.outBuffer, fetched, transaction,
            impl.blobs.get(), onRow);
        library.Check(status, sql);
    } catch (...) {
        // On error the cursor is closed on the server when possible. Release is needed only when
        // the close failed or the attachment is gone, because a successful close disposes of the
        // interface.
        if (cursor) {
            ClientLibrary::Status closing(library);
            try {
                if (impl.attachment->Alive())
                    detail::ServerCall(*impl.attachment, [&] { cursor->close(closing.get()); });
            } catch (...) {
                // Already on the way out with the error that matters.
            }
            if (closing.Failed() || !impl.attachment->Alive())
                cursor->release();
        }
        throw;
    }
    // The normal end closes the cursor after the last row or after onRow returned false. If that
    // close fails, the handle is released before Check throws.
    detail::ServerCall(*impl.attachment, [&] { cursor->close(status.get()); });
    if (status.Failed()) {
        cursor->release();
        library.Check(status, sql);
    }
}

} // namespace

// Streams rows to onRow without building a list, reading each one through the RowReader that was
// set up at prepare.
void Statement::FetchEach(Transaction& transaction, const std::function<void(ClientDataSet::Row&&)>& onRow)
{
    falharSePedido(m_sql);
    LayerClock clock(true, &m_sql);
    requireValid(*this, m_sql);
    auto* tra = static_cast<ITransaction*>(transaction.Raw());
    detail::AwaitCallInFlight(*m_impl->attachment);
    bindInputs(*m_impl, tra, m_sql);
    const int count = m_impl->outputs.size();
    const auto* buffer = reinterpret_cast<const unsigned char*>(m_impl->outBuffer.constData());
    ClientLibrary& library = m_impl->library();
    AttachmentHandle& attachment = *m_impl->attachment;
    detail::RowReader& reader = *m_impl->reader;
    reader.Restart();
    // A row the caller left where it was (read, not kept) takes the next row's values.
    ClientDataSet::Row row;
    runCursor(*m_impl, tra, m_sql, [&] {
        if (row.size() != count || !row.isDetached())
            row = ClientDataSet::Row(count);
        reader.Read(library, attachment, tra, buffer, row.data(), m_sql, m_impl->blobs.get());
        // onRow runs under OutsideLayer, so the caller's work and any statements it runs are not
        // charged to this fetch.
        const detail::OutsideLayer outside;
        onRow(std::move(row));
        return true;
    });
}

QList<ClientDataSet::Row> Statement::FetchRows(
    Transaction& transaction, const std::function<void()>& whileFetching)
{
    // Rows between two calls of whileFetching: a fraction of a millisecond of fetching.
    constexpr int RowsPerCall = 256;
    QList<ClientDataSet::Row> rows;
    FetchEach(transaction, [&](ClientDataSet::Row&& row) {
        rows.append(std::move(row));
        if (whileFetching && rows.size() % RowsPerCall == 0)
            whileFetching();
    });
    return rows;
}

void Statement::Fetch(Transaction& transaction, ClientDataSet& into)
{
    QList<ClientDataSet::Row> rows = FetchRows(transaction);
    // The fields come from the prepared output description, with duplicate names renamed, and not
    // from the rows.
    into.SetData(m_impl->fields, std::move(rows));
}

void Statement::Fetch(
    Transaction& transaction, ClientDataSet& into, const std::function<void()>& whileFetching)
{
    QList<ClientDataSet::Row> rows = FetchRows(transaction, whileFetching);
    into.SetData(m_impl->fields, std::move(rows));
}

// There are three paths. With no outputs it calls Execute and returns nullopt. With outputs but no
// select it executes once and reads outBuffer. For a select it reads the first row from a cursor,
// or returns nullopt when there is none.
std::optional<QVariantList> Statement::ExecuteSingleRow(Transaction& transaction)
{
    falharSePedido(m_sql);
    LayerClock clock(true, &m_sql);
    requireValid(*this, m_sql);
    auto* tra = static_cast<ITransaction*>(transaction.Raw());
    if (!ReturnsRows()) {
        if (m_impl->outputs.isEmpty()) {
            Execute(transaction);
            return std::nullopt;
        }
        detail::AwaitCallInFlight(*m_impl->attachment);
        bindInputs(*m_impl, tra, m_sql);
        ClientLibrary& library = m_impl->library();
        ClientLibrary::Status status(library);
        detail::ServerCall(*m_impl->attachment, [&] {
            m_impl->statement->execute(status.get(), tra, m_impl->inMeta, m_impl->inBuffer.data(),
                m_impl->outMeta, m_impl->outBuffer.data());
        });
        library.Check(status, m_sql);
        return readRow(*m_impl, tra, m_sql);
    }
    detail::AwaitCallInFlight(*m_impl->attachment);
    bindInputs(*m_impl, tra, m_sql);
    std::optional<QVariantList> first;
    runCursor(*m_impl, tra, m_sql, [&] {
        first = readRow(*m_impl, tra, m_sql);
        // Returning false stops the fetch after the first row, and runCursor then closes the
        // cursor.
        return false;
    });
    return first;
}

// ---------------------------------------------------------------- one-shot helpers

qint64 ExecuteSql(Transaction& transaction, const QString& sql, const QVariantList& params)
{
    // Each call prepares a new Statement, which is destroyed on return. An empty params list skips
    // SetParams, leaving every position empty.
    Statement statement(transaction, sql);
    if (!params.isEmpty())
        statement.SetParams(params);
    return statement.Execute(transaction);
}

void FetchSql(Transaction& transaction, const QString& sql, ClientDataSet& into, const QVariantList& params)
{
    // Prepares, binds and fetches all rows into the dataset at once, with fields taken from the
    // statement's output description.
    Statement statement(transaction, sql);
    if (!params.isEmpty())
        statement.SetParams(params);
    statement.Fetch(transaction, into);
}

} // namespace sicom::fb
