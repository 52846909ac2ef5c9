#pragma once

// The server probe of the Firebird layer (FbServerProbe.cpp).

#include <QtGlobal>

#include <memory>

namespace sicom::fb {

struct ConnectParams;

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

} // namespace sicom::fb
