#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace sicom {

// How many works (queries, statements, saves) the program's connections have started: what a
// window costs in round trips to the database can be measured, e.g. that a list costs one query
// and not one per row.
quint64 ConsultasAoBanco();

} // namespace sicom

namespace sicom::fb {

// Executions through the Firebird layer counted per statement text, from the call that switches
// the count on (which clears it): a benchmark tells a query run per row from one run per file.
void CountExecutionsBySql(bool on);
QHash<QString, qint64> ExecutionsBySql();
// The layer's time per statement text over the same span, the rows' fetching included.
QHash<QString, qint64> NanosecondsBySql();

// For the tests of what a statement's failure does to its callers: while set, every execution
// through the layer (a statement run, a cursor opened) first asks `falhar` with its text, and
// when the answer is true fails with the server's error for a text longer than its column,
// without reaching the server. An empty function switches it off. The program never sets it.
void FalharExecucoesQuando(std::function<bool(const QString& sql)> falhar);

} // namespace sicom::fb
