#pragma once

#include "core/data/ClientDataSet.h"

namespace sicom::detail {

// A filter expression over dataSet's fields as a function: Field op literal joined by and/or,
// with not and parentheses. Throws DataSetError for an expression it cannot read or a field the
// dataset lacks.
ClientDataSet::FilterFunction ParseFilter(
    const QString& expression, const ClientDataSet& dataSet, bool caseInsensitive);

} // namespace sicom::detail
