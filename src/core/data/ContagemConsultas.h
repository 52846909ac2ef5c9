#pragma once

#include <QtGlobal>

namespace sicom {

// How many works (queries, statements, saves) the program's connections have started: what a
// window costs in round trips to the database can be measured, e.g. that a list costs one query
// and not one per row.
quint64 ConsultasAoBanco();

} // namespace sicom
