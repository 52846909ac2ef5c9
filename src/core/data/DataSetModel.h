#pragma once

#include "core/data/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QHash>

namespace sicom {

// Shows a ClientDataSet in a grid: one column per field (or the chosen fields), one row per
// visible record, amounts and dates in the Brazilian form. Edits go through the dataset's
// edit buffer so the change log sees them. A dataset destroyed first leaves the model empty,
// showing nothing (dataSet() is then null).
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(ClientDataSet* dataSet, QObject* parent = nullptr);
    ~DataSetModel() override;

    ClientDataSet* dataSet() const { return m_dataSet; }
    // Fields shown, in order; empty shows every field.
    void setColumns(const QStringList& fieldNames);
    void setColumnTitle(const QString& fieldName, const QString& title);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Only these fields may be edited (empty: every field, unless the model is read-only).
    void setEditableFields(const QStringList& fieldNames) { m_editableFields = fieldNames; }
    int fieldOfColumn(int column) const;
    int columnOfField(const QString& fieldName) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // While deferred, changes of the dataset are only noted; ApplyDeferredChanges shows them
    // at once (a grid fed row by row during a long run repaints when the window chooses).
    void setDeferredChanges(bool deferred);
    void applyDeferredChanges();

    // Text of a stored value as a grid shows it.
    static QString displayText(const FieldDef& def, const QVariant& value);

private:
    void datasetChanged();
    void datasetGoingAway();

    ClientDataSet* m_dataSet;
    int m_listener = 0;
    QVector<int> m_columns;
    QStringList m_columnNames;
    QHash<QString, QString> m_titles;
    int m_rows = 0;
    int m_fields = 0;
    bool m_readOnly = false;
    QStringList m_editableFields;
    bool m_deferred = false;
    bool m_changed = false;
};

} // namespace sicom
