#pragma once

#include "core/data/ClientDataSet.h"

#include <QVariant>

// What the dataset shares with its filter expressions and its XML packet (DataSetFilter.cpp,
// DataPacket.cpp); not for other code.
namespace sicom::detail {

// The factor of a Numeric field's scaled whole number: 10^scale.
qint64 pow10(int scale);
bool isTextType(FieldType type);
// Orders two values of a field of the given type; a null comes first.
int compareValues(const QVariant& a, const QVariant& b, FieldType type, bool caseInsensitive);

} // namespace sicom::detail
