#pragma once

// Conversions between QVariant values and Firebird message buffers. Internal to Fb*.cpp.

#include "core/data/ClientDataSet.h"
#include "core/data/FbInternal.h"
#include "core/data/Firebird.h"

#include <QVariant>

namespace sicom::fb::detail {

// One column of a message (input parameter or output field), as described by the metadata.
struct Column
{
    QString name; // alias for outputs
    unsigned type = 0; // SQL_* without the nullable bit
    int subType = 0;
    int scale = 0;
    unsigned length = 0; // bytes
    unsigned charSet = 0; // character set id (collation bits removed)
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

QVector<Column> DescribeColumns(ClientLibrary& library, Firebird::IMessageMetadata* metadata);

// The dataset field for an output column (String size in characters, Numeric scaled).
FieldDef FieldDefOf(const Column& column);

// Writes value, converted to the column's type, into the message buffer. Blobs are created in
// the transaction. Raises FbError (Portuguese) when the value does not convert.
void WriteValue(ClientLibrary& library, Firebird::IAttachment* attachment,
    Firebird::ITransaction* transaction, const Column& column, unsigned char* buffer, const QVariant& value,
    const QString& sql);

// Reads the column of a fetched row as the dataset stores it.
QVariant ReadValue(ClientLibrary& library, Firebird::IAttachment* attachment,
    Firebird::ITransaction* transaction, const Column& column, const unsigned char* buffer,
    const QString& sql);

// Parses dates written as dd/MM/yyyy, d/M/yyyy, dd.MM.yyyy or yyyy-MM-dd (with an optional time).
QDate ParseDate(const QString& text);
QTime ParseTime(const QString& text);
QDateTime ParseDateTime(const QString& text);

} // namespace sicom::fb::detail
