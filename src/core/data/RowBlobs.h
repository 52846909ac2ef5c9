#pragma once

// Internal to Fb*.cpp.

#include "core/data/FbValues.h"

#include <QByteArray>
#include <QVector>

namespace sicom::fb::detail {

// The blob columns of a cursor's rows and, for the row in the output buffer, their bytes when
// they were read with the row's batch (FetchCursor): a call to the server per blob would cost a
// round trip each, and keep the next batch from being fetched while the caller takes the rows.
struct RowBlobs
{
    explicit RowBlobs(const QVector<Column>& columns)
    {
        for (const Column& column : columns)
            if (column.type == SQL_BLOB)
                this->columns << column;
    }
    QVector<Column> columns;
    const QByteArray* current = nullptr; // one per column, in order; null: not read ahead
    const QByteArray* Of(const Column& column) const
    {
        if (!current)
            return nullptr;
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].offset == column.offset)
                return current + i;
        return nullptr;
    }
};

} // namespace sicom::fb::detail
