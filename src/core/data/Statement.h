#pragma once

// A prepared statement of the Firebird layer (FbStatement.cpp): bound parameters, a fetch into a
// ClientDataSet or row by row, and the one-call forms ExecuteSql and FetchSql.

#include "core/data/ClientDataSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace sicom::fb {

class Transaction;

// A prepared statement. Parameters are positional '?' or named ':NAME' (a name may appear
// more than once; every position gets the value). The parameter "slots" are each '?' and
// each distinct name, in the order of their first appearance; SetParams fills them in order.
// Values are converted to the type the statement expects (QString, int, qint64, double,
// Numeric, QDate, QTime, QDateTime, bool, QByteArray, a null QVariant; text to dates accepts
// "dd/MM/yyyy" and ISO forms).
class Statement
{
public:
    Statement(Transaction& transaction, const QString& sql); // prepares
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& Sql() const { return m_sql; } // as given (with named parameters)
    bool ReturnsRows() const; // SELECT (a cursor) as opposed to DML/DDL/EXECUTE PROCEDURE
    bool IsSelect() const { return ReturnsRows(); }

    int SlotCount() const { return m_slots.size(); }
    QStringList ParamNames() const; // names of the slots ("" for a '?')
    void ClearParams(); // every parameter null
    void SetParam(int slot, const QVariant& value);
    void SetParam(const QString& name, const QVariant& value); // raises FbError when unknown
    void SetParams(const QVariantList& values); // raises when the count differs

    QVector<FieldDef> OutputFields() const;

    // Runs the statement; a SELECT is opened and closed again. Returns the affected rows.
    qint64 Execute(Transaction& transaction);
    // Runs a SELECT and puts every row into the dataset (SetData: no change log).
    void Fetch(Transaction& transaction, ClientDataSet& into);
    // The same, calling whileFetching after every few hundred rows: a long result keeps the
    // window that waits for it live. Its time is not the layer's; what it raises ends the fetch
    // (the cursor is closed) and reaches the caller.
    void Fetch(Transaction& transaction, ClientDataSet& into, const std::function<void()>& whileFetching);
    QList<ClientDataSet::Row> FetchRows(
        Transaction& transaction, const std::function<void()>& whileFetching = std::function<void()>());
    // Runs a SELECT and hands each row to onRow as it is read, none kept: a result of any size
    // in the memory of one row. What onRow raises ends the fetch (the cursor is closed).
    void FetchEach(Transaction& transaction, const std::function<void(ClientDataSet::Row&&)>& onRow);
    // The first row of a SELECT, or the output of EXECUTE PROCEDURE / INSERT ... RETURNING;
    // nullopt when there is no row.
    std::optional<QVariantList> ExecuteSingleRow(Transaction& transaction);

    // Whether the statement still belongs to a live attachment.
    bool Valid() const;

    struct Impl;

private:
    struct Slot
    {
        QString name;
        QVector<int> positions; // 0-based '?' positions after translation
    };
    QString m_sql;
    QVector<Slot> m_slots;
    std::unique_ptr<Impl> m_impl;
};

// Named parameters ':NAME' translated to '?', leaving string literals, quoted identifiers
// and comments alone. names[i] is the name of the i-th '?' ("" for a written '?').
struct TranslatedSql
{
    QString sql;
    QStringList names;
};
TranslatedSql TranslateNamedParams(const QString& sql);

// Runs one statement with parameters (prepared and freed). Returns the affected rows.
qint64 ExecuteSql(Transaction& transaction, const QString& sql, const QVariantList& params = {});
// Runs a SELECT with parameters into a dataset.
void FetchSql(
    Transaction& transaction, const QString& sql, ClientDataSet& into, const QVariantList& params = {});

} // namespace sicom::fb
