// Waiting for the server with the caller's window live: the WhileWaiting guard, its helper
// thread and the cursor's fetch ahead.
//
// Threads: the guarded thread (the program's own, or whichever made the guard) runs the guard's
// callback, takes the rows of a fetch and runs every call made from inside the callback. The
// guard's helper thread runs the calls to the server the guarded thread hands it, one at a time,
// and the fetch of a cursor's next batch of rows while the guarded thread takes the batch before.
// Both share only the guard's State under its mutex; an attachment passes between them, one call
// at a time, as the client library allows.

#include "core/data/Connection.h"
#include "core/data/FbError.h"
#include "core/data/FbInternal.h"
#include "core/data/RowBlobs.h"
#include "core/data/WhileWaiting.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <ibase.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

using namespace Firebird;

namespace sicom::fb {

struct WhileWaiting::State
{
    std::function<void()> duringWait;
    std::chrono::milliseconds slice;
    State* previous = nullptr; // the guard this one took over from

    // Shared with the helper thread.
    std::mutex mutex;
    std::condition_variable changed;
    const std::function<void()>* job = nullptr; // posted, until the caller takes the outcome back
    const AttachmentHandle* inFlight = nullptr; // the job's attachment
    bool done = false;
    bool quit = false;
    std::exception_ptr failure;
    std::thread helper;

    // The owning thread's alone.
    AttachmentHandle* posted = nullptr; // a posted call's attachment, until it is waited for
    bool inCallback = false;
    QElapsedTimer sinceCallback;
    bool inCall = false; // a call is in flight and the callback is called for it
    QElapsedTimer sinceCallStart;

    void Serve()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return quit || (job && !done); });
            if (quit)
                return;
            const std::function<void()>* work = job;
            lock.unlock();
            std::exception_ptr raised;
            const qint64 start = detail::MonotonicNanoseconds();
            try {
                (*work)();
            } catch (...) {
                raised = std::current_exception();
            }
            detail::CountEngineNanoseconds(detail::MonotonicNanoseconds() - start);
            lock.lock();
            failure = raised;
            done = true;
            changed.notify_all();
        }
    }

    void AwaitFree(const AttachmentHandle& attachment)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return inFlight != &attachment || done; });
    }

    void CallBack()
    {
        inCallback = true;
        const auto over = qScopeGuard([this] {
            inCallback = false;
            sinceCallback.start();
        });
        const detail::OutsideLayer outside;
        duringWait();
    }

    // Asks the engine to end what the attachment is doing (called while the helper thread is
    // inside a call on it, as the client library allows).
    static void Cancel(AttachmentHandle& attachment, int option)
    {
        if (!attachment.Alive() || (option == fb_cancel_raise && cancellationUnheard))
            return;
        ClientLibrary::Status status(*attachment.library);
        attachment.attachment->cancelOperation(status.get(), option);
    }

    void Run(AttachmentHandle& attachment, const std::function<void()>& call)
    {
        Start(attachment, call);
        if (const std::exception_ptr failed = Await(attachment))
            std::rethrow_exception(failed);
    }

    // Starts a call and returns at once: the caller works meanwhile and waits for it with
    // Collect. A call made in between on the same thread waits for it first. The
    // call reports its errors in its own status (a fetch), it raises none.
    void Post(AttachmentHandle& attachment, const std::function<void()>& call)
    {
        Start(attachment, call);
        posted = &attachment;
    }

    // Waits for the posted call as Run waits (the window kept live, a stop honoured); nothing
    // when a call made in between has already waited for it. Any call on this thread does so
    // first (Start, AwaitCallInFlight).
    void Collect()
    {
        if (!posted)
            return;
        if (const std::exception_ptr failed = Await(*std::exchange(posted, nullptr)))
            std::rethrow_exception(failed);
    }

    void Start(AttachmentHandle& attachment, const std::function<void()>& call)
    {
        Collect();
        for (State* other = previous; other; other = other->previous)
            other->AwaitFree(attachment);
        {
            const std::lock_guard lock(mutex);
            job = &call;
            inFlight = &attachment;
            done = false;
            failure = nullptr;
        }
        changed.notify_all();
    }

    // Waits for the call in flight, calling back after every slice; raises what the callback
    // raised, returns what the call raised.
    std::exception_ptr Await(AttachmentHandle& attachment)
    {
        // A call made while the stack unwinds (a rollback in a destructor) must not raise the
        // callback's exception on top of the one in flight, nor be cancelled by it.
        const bool unwinding = std::uncaught_exceptions() > 0;
        inCall = true;
        sinceCallStart.start();
        const auto notInCall = qScopeGuard([this] { inCall = false; });
        std::exception_ptr callbackFailure;
        QElapsedTimer sinceCancel;
        bool abandoned = false;
        for (;;) {
            // The first slice counts from the last call back, so that a run of short statements
            // keeps the same pace as one long one.
            const auto wait = callbackFailure ? std::chrono::milliseconds(10)
                                              : std::max(std::chrono::milliseconds(1),
                                                  slice - std::chrono::milliseconds(sinceCallback.elapsed()));
            {
                std::unique_lock lock(mutex);
                if (changed.wait_for(lock, wait, [this] { return done; }))
                    break;
            }
            if (callbackFailure) {
                // The call still owns the attachment and what it writes lives on the caller's
                // stack: it must end before the caller goes on. A server that does not hear the
                // cancellation is left: closing the client side ends the call at once.
                if (!abandoned && sinceCancel.elapsed() >= CancelGraceMilliseconds) {
                    Cancel(attachment, fb_cancel_abort);
                    abandoned = true;
                }
                continue;
            }
            try {
                CallBack();
            } catch (...) {
                // While unwinding the stop is already on its way: the call (a rollback) goes on.
                if (!unwinding) {
                    callbackFailure = std::current_exception();
                    Cancel(attachment, fb_cancel_raise);
                    sinceCancel.start();
                }
            }
        }
        std::exception_ptr callFailure;
        {
            const std::lock_guard lock(mutex);
            callFailure = failure;
            failure = nullptr;
            job = nullptr;
            inFlight = nullptr;
        }
        changed.notify_all();
        if (abandoned) {
            attachment.Abandon();
        } else if (callbackFailure) {
            // A call that ended before the cancellation reached the engine would leave it
            // pending for the next one: cleared.
            Cancel(attachment, fb_cancel_disable);
            Cancel(attachment, fb_cancel_enable);
        }
        if (callbackFailure)
            std::rethrow_exception(callbackFailure);
        return callFailure;
    }

    // How long a cancelled call may take to end before its attachment is abandoned.
    static constexpr qint64 CancelGraceMilliseconds = 1000;
    static inline std::atomic<bool> cancellationUnheard { false };
};

namespace {

thread_local WhileWaiting::State* t_waiting = nullptr;

// The guard installed for calls made without one (read from any thread: a probe's attach asks
// too, and gets none).
std::mutex g_defaultMutex;
std::shared_ptr<const DefaultWaiting> g_default;

std::unique_ptr<WhileWaiting> DefaultWaitingFor(const ConnectParams& params)
{
    if (t_waiting)
        return nullptr;
    std::shared_ptr<const DefaultWaiting> factory;
    {
        const std::lock_guard lock(g_defaultMutex);
        factory = g_default;
    }
    return factory && *factory ? (*factory)(params) : nullptr;
}

} // namespace

void SetDefaultWaiting(DefaultWaiting factory)
{
    auto installed = factory ? std::make_shared<const DefaultWaiting>(std::move(factory)) : nullptr;
    const std::lock_guard lock(g_defaultMutex);
    g_default = std::move(installed);
}

void WithinDeadline(int milliseconds, const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    const WhileWaiting bound(
        [&clock, milliseconds] {
            if (clock.elapsed() >= milliseconds)
                throw FbError(QStringLiteral("O servidor da base de dados não respondeu em %1 s.")
                                  .arg(milliseconds / 1000.0));
        },
        10);
    work();
}

WhileWaiting::WhileWaiting(std::function<void()> duringWait, int sliceMilliseconds)
    : m_state(std::make_unique<State>())
{
    m_state->duringWait = std::move(duringWait);
    m_state->slice = std::chrono::milliseconds(std::max(1, sliceMilliseconds));
    m_state->sinceCallback.start();
    m_state->previous = t_waiting;
    m_state->helper = std::thread([state = m_state.get()] { state->Serve(); });
    t_waiting = m_state.get();
}

WhileWaiting::~WhileWaiting()
{
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->quit = true;
    }
    m_state->changed.notify_all();
    m_state->helper.join();
    t_waiting = m_state->previous;
}

bool WhileWaiting::InScope()
{
    return t_waiting != nullptr;
}

std::optional<qint64> WhileWaiting::CallMilliseconds()
{
    const WhileWaiting::State* waiting = t_waiting;
    if (!waiting || !waiting->inCallback || !waiting->inCall)
        return std::nullopt;
    return waiting->sinceCallStart.elapsed();
}

void detail::ServerCall(AttachmentHandle& attachment, const std::function<void()>& call)
{
    const ClientCallClock clock;
    const std::unique_ptr<WhileWaiting> byDefault = DefaultWaitingFor(attachment.params);
    WhileWaiting::State* waiting = t_waiting;
    if (waiting && !waiting->inCallback && waiting->duringWait) {
        waiting->Run(attachment, call);
        return;
    }
    AwaitCallInFlight(attachment);
    const qint64 start = detail::MonotonicNanoseconds();
    const auto timed
        = qScopeGuard([start] { detail::CountEngineNanoseconds(detail::MonotonicNanoseconds() - start); });
    call();
}

namespace {

// An attempt to attach on a thread of its own, shared with it: the guarded thread may leave
// before it ends.
struct Attempt
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool givenUp = false;
    std::shared_ptr<AttachmentHandle> handle;
    std::exception_ptr failure;
};

} // namespace

std::shared_ptr<AttachmentHandle> detail::AttachCall(
    const ConnectParams& params, const std::function<std::shared_ptr<AttachmentHandle>()>& attach)
{
    const std::unique_ptr<WhileWaiting> byDefault = DefaultWaitingFor(params);
    WhileWaiting::State* waiting = t_waiting;
    if (!waiting || waiting->inCallback || !waiting->duringWait || !BackgroundCallBegins())
        return attach(); // the connect timeout bounds it
    auto attempt = std::make_shared<Attempt>();
    // The work is copied: the caller may be gone when the attempt ends.
    std::thread([attempt, attach = attach] {
        std::shared_ptr<AttachmentHandle> handle;
        std::exception_ptr failure;
        try {
            handle = attach();
        } catch (...) {
            failure = std::current_exception();
        }
        bool givenUp;
        {
            const std::lock_guard lock(attempt->mutex);
            givenUp = attempt->givenUp;
            if (!givenUp) {
                attempt->handle = std::move(handle);
                attempt->failure = failure;
            }
            attempt->done = true;
        }
        attempt->ended.notify_all();
        if (givenUp && handle && IsRemoteDatabase(handle->database))
            WithinDeadline(Connection::CloseDeadlineMilliseconds, [&] { handle.reset(); });
        handle.reset();
        BackgroundCallEnds();
    }).detach();

    // Waits as for any call: the window kept live and the wait counted from the start.
    waiting->inCall = true;
    waiting->sinceCallStart.start();
    const auto notInCall = qScopeGuard([waiting] { waiting->inCall = false; });
    for (;;) {
        const auto wait = std::max(std::chrono::milliseconds(1),
            waiting->slice - std::chrono::milliseconds(waiting->sinceCallback.elapsed()));
        {
            std::unique_lock lock(attempt->mutex);
            if (attempt->ended.wait_for(lock, wait, [&] { return attempt->done; })) {
                if (attempt->failure)
                    std::rethrow_exception(attempt->failure);
                return std::move(attempt->handle);
            }
        }
        try {
            waiting->CallBack();
        } catch (...) {
            std::unique_lock lock(attempt->mutex);
            // An attempt that ended meanwhile is what it is: its connection is kept or its
            // error dropped for the callback's.
            if (!attempt->done)
                attempt->givenUp = true;
            throw;
        }
    }
}

void detail::AwaitCallInFlight(const AttachmentHandle& attachment)
{
    // Rows being fetched ahead for a read this thread is taking rows of: ended first, the window
    // kept live meanwhile.
    if (WhileWaiting::State* current = t_waiting; current && !current->inCallback && current->duringWait)
        current->Collect();
    for (WhileWaiting::State* waiting = t_waiting; waiting; waiting = waiting->previous)
        waiting->AwaitFree(attachment);
}

void detail::SetCancellationUnheardForTests(bool unheard)
{
    WhileWaiting::State::cancellationUnheard = unheard;
}

void detail::CallBackWhenDue()
{
    WhileWaiting::State* waiting = t_waiting;
    if (!waiting || waiting->inCallback || !waiting->duringWait
        || waiting->sinceCallback.elapsed() < waiting->slice.count())
        return;
    waiting->CallBack();
}

namespace {

// Rows fetched in one call to the server after the first: a fraction of a millisecond of rows
// already on their way.
constexpr int RowsPerBatch = 256;

} // namespace

void detail::FetchCursor(AttachmentHandle& attachment, IResultSet* cursor, CheckStatusWrapper* status,
    QByteArray& outBuffer, int fetched, ITransaction* transaction, RowBlobs* blobs,
    const std::function<bool()>& onRow)
{
    // The rows after the first are fetched a batch at a time, each batch one call to the
    // server: a fetch may wait long too (the server producing the next rows of a join or a
    // union), and a guard's window stays live through it. Each row is then read from the
    // output buffer as it would be when fetched alone. Under a guard the next batch is
    // fetched on its helper thread while this thread takes the rows of the one before (the
    // engine and the caller's work on the rows overlap). The rows' blobs are read in the
    // same call as their batch: a call of its own per blob would be a round trip each, and
    // would have to wait for the batch being fetched ahead.
    WhileWaiting::State* waiting = t_waiting;
    const bool ahead = waiting && !waiting->inCallback && waiting->duringWait;
    const qsizetype blobColumns = blobs ? blobs->columns.size() : 0;
    std::vector<QByteArray> blobBytes[2] = { std::vector<QByteArray>(size_t(blobColumns) * RowsPerBatch),
        std::vector<QByteArray>(size_t(blobColumns) * RowsPerBatch) };
    const auto clearCurrent = qScopeGuard([&] {
        if (blobs)
            blobs->current = nullptr;
    });
    if (blobs)
        blobs->current = nullptr; // the first row's, fetched alone, are read on demand
    const qsizetype messageLength = outBuffer.size();
    const qsizetype stride = (messageLength + alignof(std::max_align_t) - 1) / alignof(std::max_align_t);
    std::vector<std::max_align_t> batches[2] = { std::vector<std::max_align_t>(size_t(stride) * RowsPerBatch),
        std::vector<std::max_align_t>(size_t(stride) * RowsPerBatch) };
    int rows[2] = { 0, 0 };
    int after[2] = { IStatus::RESULT_OK, IStatus::RESULT_OK }; // the fetch that ended each batch
    const auto slot
        = [&](int which, int row) { return reinterpret_cast<char*>(batches[which].data() + stride * row); };
    // The blobs of the row in the slot, into its place in blobBytes; false on an error (in status).
    const auto readBlobs = [&](int which, int row) {
        const auto* buffer = reinterpret_cast<const unsigned char*>(slot(which, row));
        for (qsizetype b = 0; b < blobColumns; ++b) {
            const Column& column = blobs->columns[b];
            QByteArray& into = blobBytes[which][size_t(row * blobColumns + b)];
            into.clear();
            short isNull = 0;
            std::memcpy(&isNull, buffer + column.nullOffset, sizeof isNull);
            if (isNull != 0)
                continue;
            ISC_QUAD id;
            std::memcpy(&id, buffer + column.offset, sizeof id);
            IBlob* blob = attachment.attachment->openBlob(status, transaction, &id, 0, nullptr);
            if (status->getState() & IStatus::STATE_ERRORS)
                return false;
            char segment[32768];
            for (;;) {
                unsigned got = 0;
                const int result = blob->getSegment(status, sizeof segment, segment, &got);
                if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                    break;
                into.append(segment, got);
            }
            if (status->getState() & IStatus::STATE_ERRORS) {
                blob->release();
                return false;
            }
            blob->close(status);
            if (status->getState() & IStatus::STATE_ERRORS) {
                blob->release();
                return false;
            }
        }
        return true;
    };
    const auto fetchInto = [&](int which) {
        int count = 0;
        int result;
        do {
            result = cursor->fetchNext(status, slot(which, count));
            if (result == IStatus::RESULT_OK && blobColumns > 0 && !readBlobs(which, count))
                result = IStatus::RESULT_ERROR;
        } while (result == IStatus::RESULT_OK && ++count < RowsPerBatch);
        rows[which] = count;
        after[which] = result;
    };
    const std::function<void()> fetches[2] = { [&] { fetchInto(0); }, [&] { fetchInto(1); } };
    bool inFlight = false;
    const auto fetchAhead = [&](int which) {
        waiting->Post(attachment, fetches[which]);
        inFlight = true;
    };
    const auto collectAhead = [&] {
        inFlight = false;
        const detail::ClientCallClock clock;
        waiting->Collect();
    };
    // The batch fetched ahead must end before the cursor is closed or its buffer goes, on
    // every way out; while an exception is on its way, a stop raised meanwhile is dropped.
    const auto settled = qScopeGuard([&] {
        if (!inFlight)
            return;
        try {
            collectAhead();
        } catch (...) {
        }
    });
    int current = -1, next = 0; // the batch whose rows are being taken, and the next of them
    while (fetched == IStatus::RESULT_OK) {
        if (!onRow())
            break;
        detail::CallBackWhenDue();
        if (current < 0 || (next == rows[current] && after[current] == IStatus::RESULT_OK)) {
            const int following = current < 0 ? 0 : 1 - current;
            if (inFlight) {
                collectAhead();
            } else {
                detail::ServerCall(attachment, fetches[following]);
            }
            current = following;
            next = 0;
            if (ahead && after[current] == IStatus::RESULT_OK)
                fetchAhead(1 - current);
        }
        if (next < rows[current]) {
            if (blobColumns > 0)
                blobs->current = blobBytes[current].data() + next * blobColumns;
            std::memcpy(outBuffer.data(), slot(current, next++), size_t(messageLength));
            fetched = IStatus::RESULT_OK;
        } else {
            fetched = after[current];
        }
    }
    if (inFlight) {
        // The caller wanted no more rows: what the fetch ahead met is not its concern, a stop
        // asked for while waiting for it is.
        collectAhead();
        status->init();
    }
}

} // namespace sicom::fb
