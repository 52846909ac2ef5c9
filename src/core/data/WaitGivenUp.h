#pragma once

#include "core/data/FbError.h"

#include <QString>

namespace sicom::fb {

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

} // namespace sicom::fb
