/*
 * Supplies the lookups behind the report row sources. The base class finds a column by name
 * without regard to case. In-memory tables return a null value for columns a row lacks. Dataset
 * sources read the dataset's visible rows and turn scaled integer numerics into doubles.
 */
#include "reports/ReportRowSource.h"

#include "core/data/ClientDataSet.h"

#include <cmath>

namespace sicom {

int ReportRowSource::ColumnIndex(const QString& name) const
{
    // A linear scan over ColumnName; when two names differ only in case, the first one wins.
    for (int column = 0; column < ColumnCount(); ++column) {
        if (ColumnName(column).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

QVariant TableRowSource::Value(int row, int column) const
{
    const QVariantList& values = m_rows.at(row);
    // A row shorter than the column list, or a negative column, gives a null QVariant instead of a
    // value.
    return column >= 0 && column < values.size() ? values.at(column) : QVariant();
}

int DataSetRowSource::RowCount() const
{
    // An inactive dataset counts as having no rows, so a report over a closed dataset prints
    // nothing.
    return m_dataSet.Active() ? m_dataSet.RecordCount() : 0;
}

int DataSetRowSource::ColumnCount() const
{
    return m_dataSet.FieldCount();
}

QString DataSetRowSource::ColumnName(int column) const
{
    return m_dataSet.FieldDefs().at(column).name;
}

int DataSetRowSource::ColumnIndex(const QString& name) const
{
    // Uses the dataset's own field lookup instead of the base class's scan over column names.
    return m_dataSet.FieldIndex(name);
}

QVariant DataSetRowSource::Value(int row, int column) const
{
    if (column < 0 || column >= m_dataSet.FieldCount())
        return QVariant();
    const ClientDataSet::Row& values = m_dataSet.VisibleRow(row);
    const QVariant value = column < values.size() ? values.at(column) : QVariant();
    const FieldDef& def = m_dataSet.FieldDefs().at(column);
    // Exact numerics held as LongLong are divided by 10^scale: 12345 with scale 2 becomes 123.45.
    // Null values and other types pass through unchanged.
    if (def.type == FieldType::Numeric && !value.isNull() && value.typeId() == QMetaType::LongLong)
        return static_cast<double>(value.toLongLong()) / std::pow(10.0, def.scale);
    return value;
}

} // namespace sicom
