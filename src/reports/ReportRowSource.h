#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace sicom {

class ClientDataSet;

// The rows a report prints. Reports never run queries: a window fills a dataset and hands
// the report its rows through this interface.
class ReportRowSource
{
public:
    virtual ~ReportRowSource() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    virtual QVariant Value(int row, int column) const = 0;
    // -1 when absent; names are matched without case.
    virtual int ColumnIndex(const QString& name) const;
};

// Rows held in memory (computed rows, tests, benchmarks).
class TableRowSource : public ReportRowSource
{
public:
    explicit TableRowSource(QStringList columns)
        : m_columns(std::move(columns))
    {
    }
    void AddRow(const QVariantList& values) { m_rows << values; }
    int RowCount() const override { return m_rows.size(); }
    int ColumnCount() const override { return m_columns.size(); }
    QString ColumnName(int column) const override { return m_columns.at(column); }
    QVariant Value(int row, int column) const override;

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

// The visible rows of a client dataset (filtered and sorted as the dataset shows them).
// Exact numerics come out as double reais, the form that report masks and sums use.
class DataSetRowSource : public ReportRowSource
{
public:
    explicit DataSetRowSource(const ClientDataSet& dataSet)
        : m_dataSet(dataSet)
    {
    }
    int RowCount() const override;
    int ColumnCount() const override;
    QString ColumnName(int column) const override;
    int ColumnIndex(const QString& name) const override;
    QVariant Value(int row, int column) const override;

private:
    const ClientDataSet& m_dataSet;
};

} // namespace sicom
