#pragma once

// A dataset's change log applied to a table with bound parameters (FbApply.cpp), and the table
// look-ups it rests on.

#include <QList>
#include <QString>
#include <QStringList>

namespace sicom {
class ClientDataSet;
}

namespace sicom::fb {

class Transaction;

struct ApplyOptions
{
    QString table; // as written in SQL; an unquoted name is upper-cased, then quoted
    QStringList keyFields; // locate UPDATE and DELETE rows (by the OLD values)
    QStringList insertFields; // empty: every non-null field of the inserted row
    QStringList readOnlyFields; // never written (computed or joined columns)
    int maxErrors = 0; // failures tolerated before stopping: 0 stops at the first, -1 never stops
    bool acceptApplied = true; // accept applied changes at once (else the caller does, after commit)
};

struct ApplyResult
{
    int failed = 0;
    QList<int> appliedRowIds;
    QList<int> failedRowIds;
    QStringList errors; // one message per failed row
    bool stopped = false; // stopped because failed > maxErrors
};

// Sends every pending change of the dataset as INSERT/UPDATE/DELETE with bound parameters
// inside the given transaction. A row whose statement fails or whose UPDATE/DELETE finds no
// row counts as failed and stays in the change log.
ApplyResult ApplyChanges(Transaction& transaction, ClientDataSet& dataSet, const ApplyOptions& options);

// Why a write was refused when another connection holds its row (or changed it meanwhile).
QString RowHeldMessage();

// The primary key columns of a table, read from the RDB$ metadata (empty when none).
QStringList PrimaryKeyFields(Transaction& transaction, const QString& table);

// A quoted identifier: a plain name is upper-cased ("id" -> "ID"), anything else kept as written.
QString QuoteIdentifier(const QString& name);

} // namespace sicom::fb
