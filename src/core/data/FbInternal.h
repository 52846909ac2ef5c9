#pragma once

// Shared internals of the Firebird layer: the loaded client library, the attachment handle
// and the conversion of a status vector into FbError. Not for use outside Fb*.cpp.

#include "core/data/Connection.h"
#include "core/data/FbError.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace sicom::fb {

struct ClientLibrary
{
    QString fileName;
    void* handle = nullptr;
    Firebird::IMaster* master = nullptr;
    Firebird::IUtil* util = nullptr;
    Firebird::IProvider* provider = nullptr;
    using SqlCodeFunction = ISC_LONG (*)(const ISC_STATUS*);
    SqlCodeFunction sqlCode = nullptr;

    // A status object owned by the caller's scope.
    class Status
    {
    public:
        explicit Status(ClientLibrary& library);
        ~Status();
        Firebird::CheckStatusWrapper* operator->() { return &m_wrapper; }
        Firebird::CheckStatusWrapper* get() { return &m_wrapper; }
        bool Failed() const;

    private:
        Firebird::IStatus* m_status;
        Firebird::CheckStatusWrapper m_wrapper;
    };

    // Raises FbError from the status when it holds an error.
    void Check(Status& status, const QString& sql = QString()) const;
    FbError ErrorOf(Status& status, const QString& sql) const;
};

// Text the client library or the server hands over as bytes (messages, names): UTF-8 when the
// bytes are valid UTF-8 (engine texts, file paths), else Windows-1252 (the server's and the
// schema's own Portuguese texts under a WIN1252 connection).
QString DecodeClientText(const char* text);

// Loads (once) and returns the client library for a configured name; raises FbError with a
// Portuguese message naming the file when it cannot be loaded.
std::shared_ptr<ClientLibrary> LoadClientLibrary(const QString& configuredName);

struct AttachmentHandle
{
    std::shared_ptr<ClientLibrary> library;
    Firebird::IAttachment* attachment = nullptr;
    QString database;
    ConnectParams params; // what it was made with: a probe of its server asks with the same
    bool utf8 = false; // lc_ctype UTF8 instead of WIN1252

    ~AttachmentHandle();
    // Releases even when the server side is gone; raises nothing (a detach given up or cut
    // short abandons the attachment: the server rolls back what it leaves).
    void Detach();
    // Gives the attachment up without detaching: from then on it is no longer alive. The
    // interface is released only with the handle, after the statements, cursors and
    // transactions that hold the handle: the client library's objects for them point to the
    // attachment's, and a call on one of them after the attachment's release uses freed memory.
    void Abandon();
    bool Alive() const { return attachment != nullptr; }

private:
    Firebird::IAttachment* abandoned = nullptr;
};

namespace detail {

// Which thread runs what while a statement waits (FbWaiting.cpp): a WhileWaiting's helper
// thread makes the guarded thread's calls to the server, one at a time, and fetches the next
// batch of a cursor's rows ahead; the guarded thread (the program's own, a window's) meanwhile
// calls the guard's callback and takes the rows already fetched.

// One call to the server on an attachment. With a WhileWaiting in scope on this thread (and not
// from inside its callback) it runs on the guard's helper thread while this thread calls back;
// otherwise it runs here, after any call in flight on the same attachment has ended.
// Without a guard in scope, the default one installed for the program's thread is taken for the
// call (SetDefaultWaiting). Every call of the layer that goes to the server goes through here or
// through AttachCall (tests sweep the layer's sources for any other).
void ServerCall(AttachmentHandle& attachment, const std::function<void()>& call);
// Making an attachment (attach or create), which has no attachment to cancel yet: under a guard
// it runs on a thread of its own while the guarded thread calls back, and what the callback
// raises reaches the caller at once, the attempt left to end on its thread (its attachment, if
// any, then detached there). Without a guard it runs here, bounded by the connect timeout.
std::shared_ptr<AttachmentHandle> AttachCall(
    const ConnectParams& params, const std::function<std::shared_ptr<AttachmentHandle>()>& attach);
// Calls that talk to a server on a thread nobody waits for (the server probes, an attempt to
// attach that was given up): the library's shutdown waits for them, for a bounded time. Begin
// returns false when the libraries are shutting down (the call is then not made).
bool BackgroundCallBegins();
void BackgroundCallEnds();
// Seconds the client library may take to reach a server and hear its first answer.
inline constexpr int ConnectTimeoutSeconds = 5;
struct RowBlobs;
// Takes the rows of an open cursor: the first, already fetched into outBuffer with the outcome
// `fetched`, then the rest a batch at a time, each row copied into outBuffer before onRow is
// called, until onRow returns false or the rows end; status holds what the last fetch met. The
// blobs of blobs' columns are read in the batch's own call, in transaction, and blobs->current
// points at the row's while onRow runs. Under a WhileWaiting the next batch is fetched on the
// guard's helper thread while this thread takes the rows before it.
void FetchCursor(AttachmentHandle& attachment, Firebird::IResultSet* cursor,
    Firebird::CheckStatusWrapper* status, QByteArray& outBuffer, int fetched,
    Firebird::ITransaction* transaction, RowBlobs* blobs, const std::function<bool()>& onRow);
class OutsideLayer;
// Times a call into the client library made within a layer call (preparing, executing, opening,
// fetching, reading or writing a blob): the engine's part of the layer's time. The caller's own
// work in the middle of it (a WhileWaiting's callback) is left out, and a nested one counts once.
class ClientCallClock
{
public:
    ClientCallClock();
    ~ClientCallClock();
    ClientCallClock(const ClientCallClock&) = delete;
    ClientCallClock& operator=(const ClientCallClock&) = delete;

private:
    friend class OutsideLayer;
    bool m_counts;
    qint64 m_start = 0;
};
// The caller's own work in the middle of a layer call (a row handed over, a window kept live)
// is not the layer's time, and a layer call made meanwhile counts as an outermost one.
class OutsideLayer
{
public:
    OutsideLayer();
    ~OutsideLayer();
    OutsideLayer(const OutsideLayer&) = delete;
    OutsideLayer& operator=(const OutsideLayer&) = delete;

private:
    int m_depth;
    void* m_clock; // the layer call's clock, private to FbStatement.cpp
    ClientCallClock* m_clientClock;
};
// A steady clock for the layer's timing, and the engine's time spent on any thread.
qint64 MonotonicNanoseconds();
void CountEngineNanoseconds(qint64 nanoseconds);
// Before any other call on an attachment: waits for the call in flight on it, if any (a
// statement run from inside a WhileWaiting's callback).
void AwaitCallInFlight(const AttachmentHandle& attachment);
// Between the rows of a fetch: calls the WhileWaiting's callback when a slice has passed since
// the last call (nothing without a guard or from inside its callback).
void CallBackWhenDue();
// For tests: the engine is not told to cancel the call in flight when a guard's callback raises,
// as with a server that stopped answering (the attachment is then abandoned).
void SetCancellationUnheardForTests(bool unheard);

} // namespace detail

} // namespace sicom::fb
