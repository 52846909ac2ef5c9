#pragma once

#include "core/base/GravacaoSegura.h"

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <QXmlStreamWriter>

#include <functional>
#include <stdexcept>

namespace sicom {

// In-memory dataset modelled on the client datasets the windows and file routines were
// written against: typed fields, rows, a cursor, locate/filter/sort, an edit buffer with a
// change log, and the client-dataset XML packet. Field names are matched without case.

enum class FieldType { String, Integer, LargeInt, Float, Numeric, Boolean, Date, Time, DateTime, Memo, Blob };

struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // width of a String; precision of a Numeric
    int scale = 0; // decimals of a Numeric (value kept as a scaled qint64, exact)
    bool required = false;
    // Currency: a Numeric of scale 4 (exact), written in packets as "r8" of subtype "Money"
    // and shown with two decimals. CurrencyField() builds one.
    bool currency = false;
};

FieldDef CurrencyField(const QString& name);

// Raised for misuse and for unreadable packets; the message is Portuguese and user-facing.
// The kind says what went wrong, so that the error handling does not depend on the text.
class DataSetError : public std::runtime_error
{
public:
    enum class Kind {
        Other,
        FieldNotFound, // a field the code names is not in the dataset (an outdated database)
        DataSetClosed, // an operation on a closed dataset
        FieldRequired, // posting a row whose required field is empty
        NotEditing, // writing a field outside edit or insert mode
        NoCurrentRecord, // editing or deleting in an empty dataset
        InvalidValue, // a value that does not convert to the field's type
    };

    explicit DataSetError(const QString& message, Kind kind = Kind::Other,
        const QString& dataSetName = QString(), const QString& fieldName = QString());
    QString message() const { return QString::fromUtf8(what()); }
    Kind kind() const { return m_kind; }
    QString dataSetName() const { return m_dataSetName; }
    QString fieldName() const { return m_fieldName; }

private:
    Kind m_kind;
    QString m_dataSetName;
    QString m_fieldName;
};

class ClientDataSet;

// A light handle to one field of the current record (or of the edit buffer).
class Field
{
public:
    Field(ClientDataSet* dataSet, int index)
        : m_dataSet(dataSet)
        , m_index(index)
    {
    }

    const FieldDef& Def() const;
    QString FieldName() const { return Def().name; }
    int Index() const { return m_index; }

    bool IsNull() const;
    QVariant Value() const; // Numeric comes back as double; use AsLargeInt/RawValue for exact
    QVariant RawValue() const; // as stored (Numeric: scaled qint64)
    QString AsString() const; // numbers in the C locale; dates as dd/MM/yyyy; null -> ""
    int AsInteger() const; // null -> 0; text is converted, invalid text raises
    qint64 AsLargeInt() const;
    double AsFloat() const; // Numeric -> exact value as double
    bool AsBoolean() const;
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsDateTime() const;

    void SetValue(const QVariant& value); // converted to the field's type; only in Edit/Insert
    void SetAsString(const QString& value) { SetValue(value); }
    void SetAsInteger(int value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    // A Numeric as its scaled integer (value * 10^scale), exactly; other fields convert it.
    void SetAsScaled(qint64 scaled);
    void Clear() { SetValue(QVariant()); }

private:
    ClientDataSet* m_dataSet;
    int m_index;
};

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class RowStatus { Unmodified, Inserted, Modified, Deleted };

struct LocateOptions
{
    bool caseInsensitive = false;
    bool partialKey = false;
};

class ClientDataSet
{
public:
    using Row = QVector<QVariant>;
    using FilterFunction = std::function<bool(const ClientDataSet&, const Row&)>;

    // One pending change, for applying the change log to a table.
    struct Change
    {
        int rowId = 0;
        RowStatus status = RowStatus::Unmodified;
        Row oldValues; // empty for Inserted
        Row newValues; // empty for Deleted
    };

    explicit ClientDataSet(const QString& name = QString());
    virtual ~ClientDataSet();
    ClientDataSet(const ClientDataSet&) = delete;
    ClientDataSet& operator=(const ClientDataSet&) = delete;

    QString Name() const { return m_name; }

    // --- structure
    void ClearFields(); // closes the dataset and drops field definitions
    void AddField(const FieldDef& def);
    void AddField(const QString& name, FieldType type, int size = 0, int scale = 0);
    const QVector<FieldDef>& FieldDefs() const { return m_fields; }
    int FieldCount() const { return m_fields.size(); }
    int FieldIndex(const QString& name) const; // -1 when absent, case-insensitive
    Field FindField(const QString& name); // Index() == -1 when absent
    Field FieldByName(const QString& name); // raises DataSetError when absent
    Field Fields(int index) { return Field(this, index); }

    // --- life cycle
    void CreateDataSet(); // empty and active, with the current definitions
    void SetData(const QVector<FieldDef>& fields, QList<Row> rows); // replaces everything, no change log
    virtual void Close();
    bool Active() const { return m_state != DataSetState::Inactive; }
    DataSetState State() const { return m_state; }
    void EmptyDataSet(); // removes every row and the change log
    // As EmptyDataSet, for a dataset of many rows: they are freed rowsPerPart at a time, from the
    // last, with betweenParts called between two parts (the dataset shows no row meanwhile). When
    // betweenParts raises, the rows not yet freed are the dataset's rows again.
    void EmptyDataSet(int rowsPerPart, const std::function<void()>& betweenParts);

    // --- cursor (over the visible rows: filtered and sorted)
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecordCount() const; // visible rows
    int RecNo() const; // 1-based, 0 when empty
    void SetRecNo(int recNo);
    bool Locate(const QString& keyFields, const QVariantList& values, LocateOptions options = {});
    bool Locate(const QString& keyField, const QVariant& value, LocateOptions options = {})
    {
        return Locate(keyField, QVariantList { value }, options);
    }
    QVariant Lookup(const QString& keyFields, const QVariantList& values, const QString& resultField);

    // Direct row access for adapters (grid model, reports); index into the visible rows.
    const Row& VisibleRow(int index) const;
    QVariant VisibleValue(int index, int field) const;
    // Identity of a visible row that survives sorting, filtering and reverted changes, so that a
    // grid can keep its place; VisibleIndexOfRowId gives -1 when the row is gone or hidden.
    int VisibleRowId(int index) const;
    int VisibleIndexOfRowId(int rowId) const;

    // --- filter and sort
    void SetFilterFunction(FilterFunction filter); // empty function = no filter
    // A filter in the simple expression form the file routines use:
    //   Field = 'text' [and|or Field <> 123 ...], with = <> < > <= >= and LIKE 'x%'.
    void SetFilterText(const QString& expression, bool caseInsensitive = false);
    void SetFiltered(bool on);
    bool Filtered() const { return m_filtered; }
    QString FilterText() const { return m_filterText; }
    // Sort on fields separated by ';', ascending; a field may end in " DESC".
    void SetIndexFieldNames(const QString& fields);
    QString IndexFieldNames() const { return m_indexFieldNames; }

    // --- editing with a change log
    void Append(); // new record at the end; fields start null
    void Insert() { Append(); }
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Convenience: appends one row with the given values in field order and posts it.
    void AppendRecord(const QVariantList& values);

    int ChangeCount() const;
    QList<Change> PendingChanges() const;
    void MergeChangeLog(); // accepts every change as the new original state
    void CancelUpdates(); // undoes every pending change
    void AcceptChange(int rowId); // one applied change becomes original state
    void RevertChange(int rowId); // undoes one change (a deleted row comes back)
    bool LogChanges() const { return m_logChanges; }
    void SetLogChanges(bool on) { m_logChanges = on; }

    // --- client-dataset XML packet (DATAPACKET / METADATA / ROWDATA)
    void LoadFromFile(const QString& path); // whole or nothing: raises naming the file
    void LoadFromXml(const QByteArray& xml, const QString& sourceName = QString());
    // Written to a temporary file, then renamed; whileWriting, when given, is called now and
    // then while a large packet is written (to show progress) and while it is synced to the disk.
    void SaveToFile(const QString& path, const std::function<void()>& whileWriting = {}) const;
    QByteArray SaveToXml() const;
    // Values about the data as a whole that travel with it in the packet (attributes of its
    // PARAMS element), in the order they were set; loading a packet replaces them.
    void SetPacketParam(const QString& name, const QString& value);
    QString PacketParam(const QString& name) const;
    void ClearPacketParams() { m_packetParams.clear(); }
    using PacketParams = QList<std::pair<QString, QString>>;

    // Observers (grid model): changed is called after any change of rows, cursor or structure;
    // goingAway once, as the dataset is destroyed, after which the listener is gone. A model may
    // outlive the dataset it shows (a window's grid dies after the window's own datasets).
    using Listener = std::function<void()>;
    int AddListener(Listener changed, Listener goingAway = {});
    void RemoveListener(int id);

    // Used by Field.
    QVariant CurrentValue(int field) const;
    void SetCurrentValue(int field, const QVariant& value);
    static QVariant ConvertTo(const FieldDef& def, const QVariant& value); // raises on bad input
    // A converted value as the field holds it: a text cut to the width of its String field.
    static QVariant FitToField(const FieldDef& def, const QVariant& converted);

protected:
    void Notify();
    // Hook for datasets that give new records defaults (key 0 and the like).
    virtual void OnNewRecord();

private:
    struct StoredRow
    {
        int id = 0;
        Row values;
        Row original; // for Modified rows
        RowStatus status = RowStatus::Unmodified;
    };

    struct SortKey
    {
        int field;
        bool descending;
    };

    void RequireActive() const;
    void WritePacket(QIODevice& device, const std::function<void()>& whileWriting) const;
    void RebuildView();
    // The view holds the rows the filter lets through, ordered by the index fields and then by
    // their place in the dataset; these keep that order as one row comes or goes.
    bool ViewLess(int storedA, int storedB) const;
    int InsertIntoView(int stored);
    int RemoveFromView(int stored);
    int CurrentStoredIndex() const;
    int StoredIndexOfId(int rowId) const;
    bool RowMatchesFilter(const Row& row) const;

    QString m_name;
    QVector<FieldDef> m_fields;
    PacketParams m_packetParams;
    QList<StoredRow> m_rows;
    QList<StoredRow> m_deleted;
    QVector<int> m_view; // indices into m_rows
    int m_cursor = 0; // index into m_view; == size() means Eof
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Inactive;
    Row m_buffer; // edit/insert buffer
    int m_nextId = 1;
    bool m_logChanges = true;
    bool m_filtered = false;
    QString m_filterText;
    FilterFunction m_filter;
    QString m_indexFieldNames;
    QVector<SortKey> m_sortKeys; // parsed from m_indexFieldNames by RebuildView
    struct ListenerEntry
    {
        int id;
        Listener changed;
        Listener goingAway;
    };
    QList<ListenerEntry> m_listeners;
    int m_nextListener = 1;
};

inline int ClientDataSet::VisibleRowId(int index) const
{
    return m_rows[m_view.at(index)].id;
}

inline int ClientDataSet::VisibleIndexOfRowId(int rowId) const
{
    for (int i = 0; i < m_view.size(); ++i)
        if (m_rows[m_view[i]].id == rowId)
            return i;
    return -1;
}

// A packet written to its file row by row, never held whole: the same bytes SaveToFile gives for a
// dataset of these fields and rows. Written to a temporary file beside the final one; Commit puts
// it in place, and a writer dropped without Commit leaves no file. Every String field must have
// its width. Raises DataSetError naming the file when it cannot be written.
class PacketFileWriter
{
public:
    PacketFileWriter(const QString& path, const QVector<FieldDef>& fields);
    ~PacketFileWriter();
    PacketFileWriter(const PacketFileWriter&) = delete;
    PacketFileWriter& operator=(const PacketFileWriter&) = delete;

    void Append(const ClientDataSet::Row& values);
    // whileSyncing: called back while the file is synced to the disk.
    void Commit(const std::function<void()>& whileSyncing = {});

private:
    QString m_path;
    QVector<FieldDef> m_fields;
    GravacaoSegura m_file;
    QXmlStreamWriter m_writer;
};

} // namespace sicom
