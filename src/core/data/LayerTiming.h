#pragma once

// The Firebird layer's own account of its time (kept in FbStatement.cpp).

#include <QtGlobal>

namespace sicom::fb {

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

} // namespace sicom::fb
