/*
 * Presents a ClientDataSet to Qt views as a flat table. The model registers a listener on the
 * dataset: datasetChanged turns each change into a reset when the row or field count moves, or
 * into one dataChanged over the whole grid when it does not. datasetGoingAway empties the model
 * when the dataset dies first. Columns are either every field or a chosen list of names resolved
 * to field indexes, and edits go through Edit, SetValue and Post on the dataset. In deferred mode
 * changes are only flagged until applyDeferredChanges.
 */
#include "core/data/DataSetModel.h"

#include "core/base/Funcoes.h"

#include <cmath>

namespace sicom {

namespace {
// Grids show amounts grouped in the Brazilian form whatever the workstation's locale says.
QString brazilianNumber(double value, int decimals)
{
    // Grouping dots and a decimal comma: with decimals 2 the mask ends in "##0,00", and with 0
    // there is no comma part.
    QString mask = QStringLiteral("###.###.###.###.###.##0");
    if (decimals > 0)
        mask += u',' + QString(decimals, u'0');
    return Formatar(value, mask).trimmed(); // the routine pads to the mask's width
}
} // namespace

DataSetModel::DataSetModel(ClientDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
{
    // The two callbacks capture this; the destructor removes the listener so the dataset never
    // calls a dead model.
    m_listener = m_dataSet->AddListener([this] { datasetChanged(); }, [this] { datasetGoingAway(); });
    // These counts are what the views were last told; datasetChanged compares against them to
    // choose between a reset and a repaint.
    m_rows = m_dataSet->RecordCount();
    m_fields = m_dataSet->FieldCount();
}

DataSetModel::~DataSetModel()
{
    // After datasetGoingAway the pointer is null and the listener belongs to a dataset that no
    // longer exists.
    if (m_dataSet)
        m_dataSet->RemoveListener(m_listener);
}

void DataSetModel::datasetGoingAway()
{
    // The views hear of the reset while the rows can still be read, and find none after it.
    beginResetModel();
    m_dataSet = nullptr;
    m_rows = 0;
    m_fields = 0;
    m_changed = false;
    endResetModel();
}

void DataSetModel::setColumns(const QStringList& fieldNames)
{
    beginResetModel();
    m_columnNames = fieldNames;
    m_columns.clear();
    for (const QString& name : fieldNames)
        m_columns.append(m_dataSet ? m_dataSet->FieldIndex(name) : -1);
    endResetModel();
}

void DataSetModel::setColumnTitle(const QString& fieldName, const QString& title)
{
    // Keys are upper-cased and headerData upper-cases the field name, so the title is found
    // whatever case either name uses.
    m_titles.insert(fieldName.toUpper(), title);
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int DataSetModel::fieldOfColumn(int column) const
{
    if (!m_dataSet)
        return -1;
    if (m_columnNames.isEmpty())
        return column;
    // The name is looked up again on each call, so a column follows its field even after the
    // dataset's fields change.
    return column >= 0 && column < m_columns.size() ? m_dataSet->FieldIndex(m_columnNames[column]) : -1;
}

int DataSetModel::columnOfField(const QString& fieldName) const
{
    if (!m_dataSet)
        return -1;
    if (m_columnNames.isEmpty())
        return m_dataSet->FieldIndex(fieldName);
    for (int i = 0; i < m_columnNames.size(); ++i)
        if (m_columnNames[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataSet)
        return 0;
    // Deferred: the counts the views were last told, so that they never see rows unannounced.
    return m_deferred ? m_rows : m_dataSet->RecordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataSet)
        return 0;
    // A chosen list fixes the column count at the number of names, including names the dataset
    // lacks.
    if (!m_columnNames.isEmpty())
        return int(m_columnNames.size());
    return m_deferred ? m_fields : m_dataSet->FieldCount();
}

void DataSetModel::setDeferredChanges(bool deferred)
{
    // Unchanged mode keeps any pending flag as it is.
    if (m_deferred == deferred)
        return;
    if (!deferred) {
        m_deferred = false;
        applyDeferredChanges();
        return;
    }
    if (!m_dataSet)
        return;
    // Freezes the counts the views already know, so rowCount keeps answering them while the
    // dataset grows.
    m_rows = m_dataSet->RecordCount();
    m_fields = m_dataSet->FieldCount();
    m_deferred = true;
}

void DataSetModel::applyDeferredChanges()
{
    if (!m_changed || !m_dataSet)
        return;
    m_changed = false;
    // datasetChanged only records a flag while deferred, so deferral is lifted for the one call
    // and then restored. Calling this while deferred shows the changes and stays deferred with the
    // new counts.
    const bool deferred = m_deferred;
    m_deferred = false;
    datasetChanged();
    m_deferred = deferred;
}

QString DataSetModel::displayText(const FieldDef& def, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (def.type) {
    case FieldType::Numeric: {
        // Numeric values are whole numbers scaled by 10^scale: 12345 with scale 2 is divided twice
        // to 123.45 and shown as "123,45".
        double scaled = double(value.toLongLong());
        for (int i = 0; i < def.scale; ++i)
            scaled /= 10.0;
        // Currency shows cents, as its mask "###,###,###,##0.00" does.
        return brazilianNumber(scaled, def.currency ? 2 : def.scale);
    }
    case FieldType::Float:
        // Float always shows two decimals.
        return brazilianNumber(value.toDouble(), 2);
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::DateTime: {
        // A timestamp without a time of day (a date kept in a TIMESTAMP column) shows as the date
        // alone, as the suite's grids show it.
        const QDateTime momento = value.toDateTime();
        return momento.toString(momento.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                              : QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case FieldType::Blob:
        return QString();
    default:
        return value.toString();
    }
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    const int field = fieldOfColumn(index.column());
    // The row is checked against the live record count, so a view holding an old index gets an
    // empty value instead of reading past the end.
    if (!index.isValid() || field < 0 || !m_dataSet || field >= m_dataSet->FieldCount()
        || index.row() >= m_dataSet->RecordCount())
        return QVariant();
    const FieldDef& def = m_dataSet->FieldDefs()[field];
    const QVariant value = m_dataSet->VisibleValue(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(def, value);
    case Qt::EditRole:
        return value;
    // Number types are right-aligned so that digits line up in the grid.
    case Qt::TextAlignmentRole:
        switch (def.type) {
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float:
        case FieldType::Numeric:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const int field = fieldOfColumn(section);
    const QString name = m_dataSet && field >= 0 && field < m_dataSet->FieldCount()
        ? m_dataSet->FieldDefs()[field].name
        : (section < m_columnNames.size() ? m_columnNames[section] : QString());
    return m_titles.value(name.toUpper(), name);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int field = fieldOfColumn(index.column());
    // field >= 0 also means the dataset exists, since fieldOfColumn gives -1 without one, so
    // m_dataSet can be used here.
    if (!m_readOnly && field >= 0
        && (m_editableFields.isEmpty()
            || m_editableFields.contains(m_dataSet->FieldDefs().at(field).name, Qt::CaseInsensitive)))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int field = fieldOfColumn(index.column());
    if (role != Qt::EditRole || field < 0 || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Record numbers on the dataset start at 1, model rows at 0.
    m_dataSet->SetRecNo(index.row() + 1);
    m_dataSet->Edit();
    try {
        m_dataSet->Fields(field).SetValue(value);
        m_dataSet->Post();
    } catch (const DataSetError&) {
        // The edit buffer is cancelled before the error goes on, so a rejected value does not
        // leave the record in edit mode.
        m_dataSet->Cancel();
        throw;
    }
    return true;
}

void DataSetModel::datasetChanged()
{
    if (m_deferred) {
        m_changed = true;
        return;
    }
    const int rows = m_dataSet->RecordCount();
    const int fields = m_dataSet->FieldCount();
    // Column indexes are resolved again on a reset because the field list may be what changed.
    if (rows != m_rows || fields != m_fields) {
        beginResetModel();
        m_rows = rows;
        m_fields = fields;
        if (!m_columnNames.isEmpty())
            for (int i = 0; i < m_columnNames.size(); ++i)
                m_columns[i] = m_dataSet->FieldIndex(m_columnNames[i]);
        endResetModel();
        return;
    }
    // With the same shape, every cell is announced as changed, as the listener does not say which
    // ones changed.
    if (rows > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

} // namespace sicom
