#pragma once

// The waiting guard of the Firebird layer (FbWaiting.cpp): who runs a call to the server while
// the calling thread keeps its window live, the default guard and the deadline on any call.

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace sicom::fb {

struct ConnectParams;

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

} // namespace sicom::fb
