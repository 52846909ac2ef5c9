#pragma once

// Conversions between QVariant values and Firebird message buffers. Internal to Fb*.cpp.

#include "core/data/ClientDataSet.h"
#include "core/data/FbInternal.h"

#include <QVariant>

#include <vector>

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
void WriteValue(ClientLibrary& library, AttachmentHandle& attachment, Firebird::ITransaction* transaction,
    const Column& column, unsigned char* buffer, const QVariant& value, const QString& sql);

// Reads the column of a fetched row as the dataset stores it. A blob whose bytes were read with
// its row's batch (blobAhead) is taken from them, without a call of its own.
QVariant ReadValue(ClientLibrary& library, AttachmentHandle& attachment, Firebird::ITransaction* transaction,
    const Column& column, const unsigned char* buffer, const QString& sql,
    const QByteArray* blobAhead = nullptr);

struct RowBlobs;

// Reads fetched rows into values as ReadValue does. A text whose bytes are those the column held
// in the previous row is handed over as that row's string again (shared, as Qt's strings are)
// instead of being decoded into a new one: results sorted on a key repeat it row after row.
class RowReader
{
public:
    explicit RowReader(const QVector<Column>& columns);

    // Forgets the previous row: the first row of a cursor is read in full.
    void Restart();

    // Reads the row in buffer into row[0] to row[columns - 1] (its blobs from blobs, when they
    // were read with the row's batch).
    void Read(ClientLibrary& library, AttachmentHandle& attachment, Firebird::ITransaction* transaction,
        const unsigned char* buffer, QVariant* row, const QString& sql, const RowBlobs* blobs = nullptr);

private:
    enum class Kind : unsigned char {
        FixedText, // CHAR of a one-byte character set
        VaryingText,
        Other, // through ReadValue: numbers, dates, blobs, CHAR of a multi-byte character set
    };
    struct Cell
    {
        Kind kind = Kind::Other;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        unsigned length = 0;
        unsigned charSet = 0;
        bool repeats = false; // last holds the text of the bytes kept in m_previous
        QString last;
    };
    QVector<Column> m_columns;
    QVector<Cell> m_cells;
    std::vector<char> m_previous; // the previous texts' bytes, each at its column's offset
};

// Parses dates written as dd/MM/yyyy, d/M/yyyy, dd.MM.yyyy or yyyy-MM-dd (with an optional time).
QDate ParseDate(const QString& text);
QTime ParseTime(const QString& text);
QDateTime ParseDateTime(const QString& text);

} // namespace sicom::fb::detail
