#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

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

} // namespace sicom::fb
