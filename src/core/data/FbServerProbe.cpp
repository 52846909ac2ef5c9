// The server probe (ServerProbe.h): a fresh attachment on a thread of its own, which nobody waits
// for.

#include "core/data/ServerProbe.h"

#include "core/data/Connection.h"
#include "core/data/FbInternal.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>

namespace sicom::fb {

struct ServerProbe::State
{
    std::atomic<int> outcome { int(Outcome::Pending) };
    QElapsedTimer clock;
};

ServerProbe::ServerProbe(const ConnectParams& params)
    : m_state(std::make_shared<State>())
{
    m_state->clock.start();
    if (!IsRemoteDatabase(params.database)) {
        m_state->outcome = int(Outcome::Answered);
        return;
    }
    // Detached: a server that does not answer may hold the attempt for long, and no window waits
    // for it; the state it writes is its own and the library's shutdown waits for it.
    if (!detail::BackgroundCallBegins()) {
        m_state->outcome = int(Outcome::Failed);
        return;
    }
    // The attempt is bounded by the connect timeout: a server that never answers fails it in
    // seconds, so probes do not pile up behind one another nor hold the library's shutdown.
    std::thread([state = m_state, params] {
        try {
            Connection probe;
            probe.Open(params);
            probe.Close();
            state->outcome = int(Outcome::Answered);
        } catch (...) {
            state->outcome = int(Outcome::Failed);
        }
        detail::BackgroundCallEnds();
    }).detach();
}

ServerProbe::Outcome ServerProbe::Result() const
{
    return Outcome(m_state->outcome.load());
}

qint64 ServerProbe::ElapsedMilliseconds() const
{
    return m_state->clock.elapsed();
}

} // namespace sicom::fb
