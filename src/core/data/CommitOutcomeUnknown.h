#pragma once

#include "core/data/WaitGivenUp.h"

#include <QString>

#include <exception>
#include <utility>

namespace sicom::fb {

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

} // namespace sicom::fb
