// Loading of the Firebird client library, status vectors, connection and transaction.

#include "core/data/FbInternal.h"

#include "core/base/Windows1252.h"
#include "core/data/CommitOutcomeUnknown.h"
#include "core/data/Connection.h"
#include "core/data/FbClient.h"
#include "core/data/FbError.h"
#include "core/data/Transaction.h"
#include "core/data/WaitGivenUp.h"
#include "core/data/WhileWaiting.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>

#include <dlfcn.h>
#include <ibase.h>
#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using namespace Firebird;

namespace sicom::fb {

namespace {

using MasterFunction = IMaster* (*)();
using InterpretFunction = ISC_LONG (*)(char*, unsigned int, const ISC_STATUS**);

std::map<QString, std::shared_ptr<ClientLibrary>>& loadedLibraries()
{
    static std::map<QString, std::shared_ptr<ClientLibrary>> libraries;
    return libraries;
}

// The loaded libraries are shared with the server probes' threads, which load the library too,
// and the probes still running when the libraries shut down are waited for.
struct LibraryUse
{
    std::mutex mutex;
    std::condition_variable probeEnded;
    int probesRunning = 0; // probes and given-up attempts to attach, still on their threads
    bool shuttingDown = false;
};

LibraryUse& libraryUse()
{
    // Never destroyed: a probe's thread may end during the program's exit.
    static LibraryUse* use = new LibraryUse;
    return *use;
}

using ShutdownCallbackFunction = ISC_STATUS (*)(ISC_STATUS*, FB_SHUTDOWN_CALLBACK, const int, void*);

// The client library hears SIGINT and SIGTERM on a thread of its own that can miss them: the
// thread ends at once when it starts before the library has finished setting it up, and it
// drops a signal that comes before it first waits; the library's signal handler then takes
// every later signal and nobody acts on it. So the program catches both signals itself: the
// signal handler only posts a semaphore and a thread of the program calls the handler.
struct TerminationHandler
{
    std::mutex mutex;
    std::function<void()> handler;
};

TerminationHandler& terminationHandler()
{
    // Never destroyed: the listening thread may still wake during the program's exit.
    static TerminationHandler* instance = new TerminationHandler;
    return *instance;
}

constexpr int terminationSignals[] = { SIGINT, SIGTERM };
std::atomic<bool> terminationHandlerSet { false };
sem_t terminationRequests;
struct sigaction actionsBeforeOurs[std::size(terminationSignals)];

// Without a handler the signal goes where it went before ours was installed.
void forwardTerminationSignal(const int signal, siginfo_t* info, void* context)
{
    struct sigaction& before = actionsBeforeOurs[signal == SIGINT ? 0 : 1];
    if (before.sa_flags & SA_SIGINFO)
        before.sa_sigaction(signal, info, context);
    else if (before.sa_handler == SIG_DFL) {
        sigaction(signal, &before, nullptr);
        raise(signal); // takes the default action once this handler returns
    } else if (before.sa_handler != SIG_IGN)
        before.sa_handler(signal);
}

void onTerminationSignal(const int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    struct sigaction current;
    if (terminationHandlerSet.load())
        sem_post(&terminationRequests);
    // When the library installed its handler after ours, it calls ours and acts on its own.
    else if (sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO)
        && current.sa_sigaction == onTerminationSignal)
        forwardTerminationSignal(signal, info, context);
    errno = savedErrno;
}

void listenForTerminationSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sem_init(&terminationRequests, 0, 0);
        std::thread([] {
            for (;;) {
                if (sem_wait(&terminationRequests) != 0)
                    continue; // interrupted
                TerminationHandler& termination = terminationHandler();
                std::lock_guard<std::mutex> lock(termination.mutex);
                if (termination.handler)
                    termination.handler();
            }
        }).detach();
        struct sigaction action = {};
        action.sa_sigaction = onTerminationSignal;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(terminationSignals); ++i) {
            sigaction(terminationSignals[i], nullptr, &actionsBeforeOurs[i]);
            sigaction(terminationSignals[i], &action, nullptr);
        }
    });
}

// Runs on the library's shutdown thread when it took SIGINT or SIGTERM: the program heard the
// signal itself, so the library must not drop its connections.
int onLibraryShutdown(const int reason, const int, void*)
{
    return reason == fb_shutrsn_signal && terminationHandlerSet.load() ? 1 : 0;
}

void registerShutdownCallback(void* handle)
{
    const auto registerCallback
        = reinterpret_cast<ShutdownCallbackFunction>(dlsym(handle, "fb_shutdown_callback"));
    if (!registerCallback)
        return;
    ISC_STATUS status[20] = {};
    registerCallback(status, onLibraryShutdown, fb_shut_confirmation, nullptr);
}

InterpretFunction interpretOf(const ClientLibrary& library)
{
    return reinterpret_cast<InterpretFunction>(dlsym(library.handle, "fb_interpret"));
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

} // namespace

QString DecodeClientText(const char* text)
{
    const auto size = static_cast<qsizetype>(std::strlen(text));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(QByteArrayView(text, size));
    if (!decoder.hasError())
        return decoded;
    return DecodificarWindows1252(text, size);
}

// ---------------------------------------------------------------- status

ClientLibrary::Status::Status(ClientLibrary& library)
    : m_status(library.master->getStatus())
    , m_wrapper(m_status)
{
}

ClientLibrary::Status::~Status()
{
    m_status->dispose();
}

bool ClientLibrary::Status::Failed() const
{
    return (m_status->getState() & IStatus::STATE_ERRORS) != 0;
}

void ClientLibrary::Check(Status& status, const QString& sql) const
{
    if (status.Failed())
        throw ErrorOf(status, sql);
}

FbError ClientLibrary::ErrorOf(Status& status, const QString& sql) const
{
    const intptr_t* vector = status->getErrors();
    QList<qint64> codes;
    for (const intptr_t* p = vector; p && *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        if (kind == isc_arg_gds)
            codes.append(static_cast<qint64>(*p++));
        else if (kind == isc_arg_cstring)
            p += 2;
        else
            ++p;
    }

    QStringList lines;
    if (const InterpretFunction interpret = interpretOf(*this)) {
        const ISC_STATUS* cursor = reinterpret_cast<const ISC_STATUS*>(vector);
        char buffer[1024];
        while (interpret(buffer, sizeof buffer, &cursor) > 0)
            lines.append(DecodeClientText(buffer));
    } else {
        char buffer[4096];
        util->formatStatus(buffer, sizeof buffer, status.get());
        lines = DecodeClientText(buffer).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    if (lines.isEmpty())
        lines.append(QStringLiteral("Erro desconhecido do Firebird."));

    const int code = sqlCode ? static_cast<int>(sqlCode(reinterpret_cast<const ISC_STATUS*>(vector))) : 0;
    return FbError(lines, codes, code, sql);
}

// ---------------------------------------------------------------- library

QString ClientLibraryFileName(const QString& configuredName)
{
    const QString name = configuredName.trimmed();
    if (name.isEmpty() || name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        return QStringLiteral("libfbclient.so.2");
    return name;
}

std::shared_ptr<ClientLibrary> LoadClientLibrary(const QString& configuredName)
{
    const QString fileName = ClientLibraryFileName(configuredName);
    const std::lock_guard lock(libraryUse().mutex);
    auto& libraries = loadedLibraries();
    if (auto found = libraries.find(fileName); found != libraries.end())
        return found->second;

    // Never unloaded: the engine keeps threads and atexit handlers inside it.
    void* handle = dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw FbError(QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird \"%1\": %2")
                          .arg(fileName, QString::fromLocal8Bit(dlerror())));
    const auto getMaster = reinterpret_cast<MasterFunction>(dlsym(handle, "fb_get_master_interface"));
    if (!getMaster) {
        dlclose(handle);
        throw FbError(QStringLiteral("O arquivo \"%1\" não é uma biblioteca cliente do Firebird 3 ou mais "
                                     "recente (falta fb_get_master_interface).")
                          .arg(fileName));
    }
    auto library = std::make_shared<ClientLibrary>();
    library->fileName = fileName;
    library->handle = handle;
    library->master = getMaster();
    library->util = library->master->getUtilInterface();
    library->provider = library->master->getDispatcher();
    library->sqlCode = reinterpret_cast<ClientLibrary::SqlCodeFunction>(dlsym(handle, "isc_sqlcode"));
    registerShutdownCallback(handle);
    libraries[fileName] = library;
    return library;
}

bool ClientLibraryLoadable(const QString& configuredName)
{
    try {
        LoadClientLibrary(configuredName);
        return true;
    } catch (const FbError&) {
        return false;
    }
}

void SetTerminationRequestHandler(std::function<void()> handler)
{
    const bool set = static_cast<bool>(handler);
    if (set)
        listenForTerminationSignals();
    TerminationHandler& termination = terminationHandler();
    std::lock_guard<std::mutex> lock(termination.mutex);
    termination.handler = std::move(handler);
    terminationHandlerSet = set;
}

bool detail::BackgroundCallBegins()
{
    LibraryUse& use = libraryUse();
    const std::lock_guard lock(use.mutex);
    if (use.shuttingDown)
        return false;
    ++use.probesRunning;
    return true;
}

void detail::BackgroundCallEnds()
{
    LibraryUse& use = libraryUse();
    const std::lock_guard lock(use.mutex);
    --use.probesRunning;
    use.probeEnded.notify_all();
}

bool ShutdownClientLibraries(int milliseconds)
{
    LibraryUse& use = libraryUse();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::vector<std::shared_ptr<ClientLibrary>> libraries;
    {
        const std::lock_guard lock(use.mutex);
        use.shuttingDown = true;
        for (auto& [name, library] : loadedLibraries())
            libraries.push_back(library);
    }
    // The shutdown ends what the probes still wait for, on a thread of its own: the library's
    // shutdown waits for its connections' threads, and one that waits on a server that does not
    // answer would hold the program's exit. Past the time given it is left running.
    struct Shutdown
    {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };
    auto shutdown = std::make_shared<Shutdown>();
    std::thread([shutdown, libraries, milliseconds] {
        for (const auto& library : libraries) {
            ClientLibrary::Status status(*library);
            library->provider->shutdown(status.get(), unsigned(milliseconds), fb_shutrsn_app_stopped);
        }
        const std::lock_guard lock(shutdown->mutex);
        shutdown->done = true;
        shutdown->ended.notify_all();
    }).detach();
    bool ended;
    {
        std::unique_lock lock(shutdown->mutex);
        ended = shutdown->ended.wait_until(lock, deadline, [&] { return shutdown->done; });
    }
    std::unique_lock lock(use.mutex);
    // A probe that still holds the library keeps its provider from release.
    const bool probesEnded
        = use.probeEnded.wait_until(lock, deadline, [&] { return use.probesRunning == 0; });
    if (!ended)
        return false; // the libraries stay as they are: their threads may still use them
    if (probesEnded)
        for (auto& [name, library] : loadedLibraries())
            library->provider->release();
    loadedLibraries().clear();
    use.shuttingDown = false;
    return probesEnded;
}

// ---------------------------------------------------------------- attachment

AttachmentHandle::~AttachmentHandle()
{
    Detach();
    if (abandoned)
        abandoned->release();
}

void AttachmentHandle::Detach()
{
    if (!attachment)
        return;
    ClientLibrary::Status status(*library);
    try {
        detail::ServerCall(*this, [&] { attachment->detach(status.get()); });
    } catch (...) {
        Abandon(); // given up or cut short: what is left the server rolls back
        return;
    }
    if (!attachment) // abandoned while it waited
        return;
    if (status.Failed())
        attachment->release();
    attachment = nullptr;
}

void AttachmentHandle::Abandon()
{
    if (!attachment)
        return;
    abandoned = attachment;
    attachment = nullptr;
}

Connection::Connection() = default;

Connection::~Connection()
{
    Close();
}

void Connection::Open(const ConnectParams& params)
{
    Attach(params, false);
}

void Connection::Create(const ConnectParams& params)
{
    Attach(params, true);
}

void Connection::Attach(const ConnectParams& params, bool create)
{
    Close();
    // Made on a thread of its own under a guard, which the caller may leave before it ends:
    // everything it uses is its own.
    m_handle = detail::AttachCall(params, [params, create] { return AttachHandle(params, create); });
    m_params = params;
}

std::shared_ptr<AttachmentHandle> Connection::AttachHandle(const ConnectParams& params, bool create)
{
    auto library = LoadClientLibrary(params.clientLibrary);
    ClientLibrary::Status status(*library);
    IXpbBuilder* dpb = library->util->getXpbBuilder(status.get(), IXpbBuilder::DPB, nullptr, 0);
    library->Check(status);
    const QByteArray user = utf8(params.user);
    const QByteArray password = utf8(params.password);
    const QByteArray role = utf8(params.role);
    dpb->insertString(status.get(), isc_dpb_user_name, user.constData());
    if (!password.isEmpty())
        dpb->insertString(status.get(), isc_dpb_password, password.constData());
    if (!role.isEmpty())
        dpb->insertString(status.get(), isc_dpb_sql_role_name, role.constData());
    dpb->insertInt(status.get(), isc_dpb_sql_dialect, 3);
    // A server that takes the connection and never answers (frozen, a port of another program)
    // is given up in seconds, not the library's three minutes.
    dpb->insertInt(status.get(), isc_dpb_connect_timeout, detail::ConnectTimeoutSeconds);
    const bool utf8Connection = params.charset == ConnectionCharset::Utf8;
    dpb->insertString(status.get(), isc_dpb_lc_ctype, utf8Connection ? "UTF8" : "WIN1252");
    if (create) {
        dpb->insertString(status.get(), isc_dpb_set_db_charset, "WIN1252");
        dpb->insertInt(status.get(), isc_dpb_page_size, 16384);
        // Databases are created only for tests and the demo: without forced writes a schema
        // script takes a second instead of a quarter of a minute (one sync per DDL commit).
        dpb->insertInt(status.get(), isc_dpb_force_write, 0);
    }
    library->Check(status);

    const QByteArray path = utf8(params.database);
    IAttachment* attachment = create ? library->provider->createDatabase(status.get(), path.constData(),
                                  dpb->getBufferLength(status.get()), dpb->getBuffer(status.get()))
                                     : library->provider->attachDatabase(status.get(), path.constData(),
                                         dpb->getBufferLength(status.get()), dpb->getBuffer(status.get()));
    dpb->dispose();
    if (status.Failed()) {
        const FbError error = library->ErrorOf(status, QString());
        QStringList lines = error.Lines();
        lines.prepend(create
                ? QStringLiteral("Não foi possível criar a base de dados \"%1\".").arg(params.database)
                : QStringLiteral("Não foi possível conectar à base de dados \"%1\".").arg(params.database));
        throw FbError(lines, error.Codes(), error.SqlCode(), QString());
    }
    auto handle = std::make_shared<AttachmentHandle>();
    handle->library = std::move(library);
    handle->attachment = attachment;
    handle->database = params.database;
    handle->params = params;
    handle->utf8 = utf8Connection;
    return handle;
}

void Connection::Close()
{
    // Only a server can stop answering: an embedded engine's detach is work of this process
    // (flushing its cache), never cut short.
    if (m_handle && m_handle->Alive() && IsRemoteDatabase(m_handle->database)) {
        try {
            WithinDeadline(CloseDeadlineMilliseconds, [&] { m_handle->Detach(); });
        } catch (const FbError&) {
            m_handle->Abandon();
        }
    }
    if (m_handle)
        m_handle->Detach();
    m_handle.reset();
}

void Connection::Abandon()
{
    if (m_handle)
        m_handle->Abandon();
    m_handle.reset();
}

void Connection::Drop()
{
    if (!Connected())
        throw FbError(QStringLiteral("Não há conexão com a base de dados para excluir."));
    ClientLibrary& library = *m_handle->library;
    ClientLibrary::Status status(library);
    detail::ServerCall(*m_handle, [&] { m_handle->attachment->dropDatabase(status.get()); });
    library.Check(status);
    m_handle->attachment = nullptr; // dropDatabase released the interface
    m_handle.reset();
}

bool Connection::Connected() const
{
    return m_handle && m_handle->Alive();
}

// ---------------------------------------------------------------- transaction

Transaction::Transaction(Connection& connection, bool start, int lockTimeoutSeconds, Isolation isolation)
    : m_connection(connection)
    , m_lockTimeout(lockTimeoutSeconds)
    , m_isolation(isolation)
{
    if (start)
        Start();
}

Transaction::~Transaction()
{
    try {
        Rollback();
    } catch (...) {
        // The attachment is gone, the engine refused or the wait was stopped; nothing left to
        // undo from here.
    }
}

void Transaction::Start()
{
    if (m_transaction)
        throw FbError(QStringLiteral("Já existe uma transação ativa nesta conexão."));
    if (!m_connection.Connected())
        throw FbError(QStringLiteral("Não há conexão com a base de dados."));
    m_attachment = m_connection.Handle();
    ClientLibrary& library = *m_attachment->library;
    ClientLibrary::Status status(library);
    IXpbBuilder* tpb = library.util->getXpbBuilder(status.get(), IXpbBuilder::TPB, nullptr, 0);
    library.Check(status);
    if (m_isolation == Isolation::ReadOnlySnapshot) {
        // Reads never wait and never lock: a remittance read while other workstations post
        // entries sees the database as it was when the transaction started.
        tpb->insertTag(status.get(), isc_tpb_concurrency);
        tpb->insertTag(status.get(), isc_tpb_nowait);
        tpb->insertTag(status.get(), isc_tpb_read);
    } else {
        tpb->insertTag(status.get(), isc_tpb_read_committed);
        tpb->insertTag(status.get(), isc_tpb_rec_version);
        tpb->insertTag(status.get(), isc_tpb_wait);
        if (m_lockTimeout > 0)
            tpb->insertInt(status.get(), isc_tpb_lock_timeout, m_lockTimeout);
        tpb->insertTag(status.get(), isc_tpb_write);
    }
    const auto disposeTpb = qScopeGuard([tpb] { tpb->dispose(); });
    const unsigned length = tpb->getBufferLength(status.get());
    const unsigned char* buffer = tpb->getBuffer(status.get());
    library.Check(status);
    ITransaction* transaction = nullptr;
    // Every round trip goes through the waiting guard: a server that stopped answering may hold
    // any of them, and the window must still hear "Fechar".
    detail::ServerCall(*m_attachment,
        [&] { transaction = m_attachment->attachment->startTransaction(status.get(), length, buffer); });
    library.Check(status);
    m_transaction = transaction;
}

void Transaction::Commit()
{
    if (!m_transaction)
        throw FbError(QStringLiteral("Nenhuma transação ativa para confirmar."));
    ClientLibrary& library = *m_attachment->library;
    ClientLibrary::Status status(library);
    bool sent = false;
    try {
        detail::ServerCall(*m_attachment, [&] {
            sent = true;
            static_cast<ITransaction*>(m_transaction)->commit(status.get());
        });
    } catch (...) {
        // Only the guard's callback raises here (the commit's own errors are in its status).
        // The call ended before the wait was given up (as the click was handled): what it met
        // stands. Not sent, or cancelled by the engine: nothing was committed. Cut off on the
        // client's side: the engine may have committed or not.
        const bool cancelled = status.Failed() && m_attachment->Alive()
            && library.ErrorOf(status, QString()).HasCode(isc::cancelled);
        if (!sent || cancelled)
            throw;
        if (status.Failed() || !m_attachment->Alive()) {
            const std::exception_ptr cause = std::current_exception();
            QString interruption;
            try {
                throw;
            } catch (const WaitGivenUp& givenUp) {
                interruption = givenUp.Interruption().isEmpty() ? givenUp.Message() : givenUp.Interruption();
            } catch (...) {
                interruption = QStringLiteral("A espera pela confirmação da gravação foi interrompida.");
            }
            throw CommitOutcomeUnknown(interruption
                    + QStringLiteral(
                        " A confirmação já estava com o servidor: não se sabe se a gravação foi feita."),
                interruption, cause);
        }
    }
    library.Check(status); // still active after a failed commit: the destructor rolls back
    m_transaction = nullptr;
}

void Transaction::CommitRetaining()
{
    if (!m_transaction)
        throw FbError(QStringLiteral("Nenhuma transação ativa para confirmar."));
    ClientLibrary& library = *m_attachment->library;
    ClientLibrary::Status status(library);
    detail::ServerCall(
        *m_attachment, [&] { static_cast<ITransaction*>(m_transaction)->commitRetaining(status.get()); });
    library.Check(status);
}

void Transaction::Rollback()
{
    if (!m_transaction)
        return;
    auto* transaction = static_cast<ITransaction*>(m_transaction);
    m_transaction = nullptr;
    ClientLibrary& library = *m_attachment->library;
    if (!m_attachment->Alive()) {
        transaction->release();
        return;
    }
    ClientLibrary::Status status(library);
    // A rollback that ended well released the interface, and the library counts one cut off by a
    // lost link as ended well (the server rolls back with the attachment): only a rollback not
    // made or failed leaves the interface to release.
    bool sent = false;
    try {
        detail::ServerCall(*m_attachment, [&] {
            sent = true;
            transaction->rollback(status.get());
        });
    } catch (...) {
        if (!sent || status.Failed())
            transaction->release(); // stopped: what is left the server rolls back with the attachment
        throw;
    }
    if (!m_attachment->Alive()) { // abandoned while the rollback waited: the server rolls back
        if (status.Failed())
            transaction->release();
        return;
    }
    if (status.Failed()) {
        transaction->release();
        library.Check(status);
    }
}

bool Transaction::Active() const
{
    return m_transaction != nullptr;
}

void* Transaction::Raw() const
{
    if (!m_transaction)
        throw FbError(QStringLiteral("Nenhuma transação ativa."));
    return m_transaction;
}

// A database name that reaches a server (what a server probe asks).
bool IsRemoteDatabase(const QString& database)
{
    // "host:path" or "host/port:path"; "C:\..." is a local Windows path, "/..." a local one.
    const int colon = database.indexOf(u':');
    return colon > 1 && !database.startsWith(u'/') && !database.startsWith(u'\\');
}

} // namespace sicom::fb
