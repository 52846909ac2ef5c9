// Applying a dataset's change log to a table, and table metadata helpers.

#include "core/data/FbApply.h"
#include "core/base/Windows1252.h"
#include "core/data/FbError.h"
#include "core/data/Numeric.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/WaitGivenUp.h"

#include <QHash>
#include <QRegularExpression>

#include <map>
#include <memory>
#include <optional>

namespace sicom::fb {

// Reason returns this same text for lock conflicts, deadlocks, update conflicts and lock timeouts,
// so the user reads one message however the held row showed itself.
QString RowHeldMessage()
{
    return QStringLiteral("Outra estação está alterando este registro neste momento. Aguarde que ela "
                          "termine de gravar e grave novamente.");
}

// Three cases: text already in quotes (two characters at least) is returned trimmed as written; a
// plain name is upper-cased and quoted (" id " becomes "ID"); anything else keeps its case and has
// inner quotes doubled (a"b becomes "a""b").
QString QuoteIdentifier(const QString& name)
{
    const QString trimmed = name.trimmed();
    // The size check keeps a lone quote character from counting as an already quoted name.
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return trimmed;
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (plain.match(trimmed).hasMatch())
        return QLatin1Char('"') + trimmed.toUpper() + QLatin1Char('"');
    return QLatin1Char('"') + QString(trimmed).replace(QLatin1String("\""), QLatin1String("\"\""))
        + QLatin1Char('"');
}

namespace {

// The name as stored in RDB$ tables: quotes removed, a plain name upper-cased.
QString storedName(const QString& name)
{
    // Goes through QuoteIdentifier so both share one rule, then strips the outer quotes and
    // undoubles inner ones: id gives ID, "Mix" gives Mix, a"b gives a"b.
    const QString quoted = QuoteIdentifier(name);
    return quoted.mid(1, quoted.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
}

// A stored value as a statement parameter (exact NUMERIC kept exact). A text with a character
// the database's code page lacks is refused: the engine would store it as "?".
QVariant parameterOf(const FieldDef& def, const QVariant& value)
{
    // Null or invalid values skip both checks and pass unchanged. The FbError thrown here is
    // caught in Run like any other row error, so the row counts as failed.
    if ((def.type == FieldType::String || def.type == FieldType::Memo) && value.isValid()
        && !value.isNull()) {
        const QString foreign = ForaDeWindows1252(value.toString());
        if (!foreign.isEmpty())
            throw FbError(QStringLiteral("O campo %1 contém o caractere \"%2\", que não pode ser gravado.")
                              .arg(def.name, foreign));
    }
    // A double passes as it is; any other value is taken as an integer and paired with the field's
    // scale, e.g. 12345 on a scale-2 field becomes Numeric { 12345, 2 }.
    if (def.type == FieldType::Numeric && value.isValid() && !value.isNull()) {
        if (value.typeId() == QMetaType::Double)
            return value;
        return QVariant::fromValue(Numeric { value.toLongLong(), def.scale });
    }
    return value;
}

// Invalid and null count as the same: two of them are equal, and one of them never equals a real
// value. Insert uses this to skip nulls and Update to find changed columns.
bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull;
    return a == b;
}

// Built per ApplyChanges call. It holds references to the transaction, dataset and options, and
// caches prepared statements and the primary-key answer for that apply only.
class Applier
{
public:
    Applier(Transaction& transaction, ClientDataSet& dataSet, const ApplyOptions& options)
        : m_transaction(transaction)
        , m_dataSet(dataSet)
        , m_options(options)
        , m_table(QuoteIdentifier(options.table))
    {
    }

    // Changes are applied in log order. A given-up wait or a lost connection ends the whole apply
    // with nothing accepted; any other error only marks its row as failed.
    ApplyResult Run()
    {
        ApplyResult result;
        for (const ClientDataSet::Change& change : m_dataSet.PendingChanges()) {
            try {
                ApplyOne(change);
                result.appliedRowIds.append(change.rowId);
            } catch (const WaitGivenUp&) {
                throw;
            } catch (const FbError& error) {
                if (error.IsConnectionLost())
                    throw;
                Fail(result, change.rowId, Reason(error));
            } catch (const std::exception& error) {
                Fail(result, change.rowId, QString::fromUtf8(error.what()));
            }
            // Checked after every row. maxErrors 0 stops at the first failure (1 > 0), 2 stops
            // after the third, and -1 never stops.
            if (m_options.maxErrors >= 0 && result.failed > m_options.maxErrors) {
                result.stopped = true;
                break;
            }
        }
        // Acceptance waits until the loop ends, so an exception rethrown above leaves the change
        // log untouched. Failed rows are never accepted and stay pending.
        if (m_options.acceptApplied)
            for (int rowId : result.appliedRowIds)
                m_dataSet.AcceptChange(rowId);
        return result;
    }

private:
    // Why a row was refused, for the user: a repeated key in Portuguese with the values that
    // already exist; anything else as the engine said it.
    QString Reason(const FbError& error) const
    {
        // A row another connection holds (or changed and committed while this one waited).
        if (error.HasCode(isc::lock_conflict) || error.HasCode(isc::deadlock)
            || error.HasCode(isc::update_conflict) || error.HasCode(isc::lock_timeout))
            return RowHeldMessage();
        // Only a duplicate key gets the rewritten text; the key values come from the engine's
        // "Problematic key value is (...)" line, the last such line winning, with its quotes
        // removed.
        if (!error.HasCode(isc::unique_key_violation) && !error.HasCode(isc::no_dup))
            return error.Message();
        static const QRegularExpression keyValue(QStringLiteral("Problematic key value is \\((.*)\\)\\s*$"));
        QString values;
        for (const QString& line : error.Lines()) {
            const QRegularExpressionMatch match = keyValue.match(line);
            if (match.hasMatch())
                values = match.captured(1).remove(u'"');
        }
        // The table is named as stored, without quotes, e.g. "Já existe um registro com ID = 5 na
        // tabela CLIENTES."
        const QString table = storedName(m_options.table);
        return values.isEmpty()
            ? QStringLiteral("Já existe um registro com a mesma chave na tabela %1.").arg(table)
            : QStringLiteral("Já existe um registro com %1 na tabela %2.").arg(values, table);
    }

    // The three fields grow together, so errors[i] is the message for failedRowIds[i].
    static void Fail(ApplyResult& result, int rowId, const QString& message)
    {
        ++result.failed;
        result.failedRowIds.append(rowId);
        result.errors.append(message);
    }

    bool Writable(const QString& field) const
    {
        return !m_options.readOnlyFields.contains(field, Qt::CaseInsensitive);
    }

    // A missing field throws FbError, which Run records as a failure of the current row.
    int IndexOf(const QString& field) const
    {
        const int index = m_dataSet.FieldIndex(field);
        if (index < 0)
            throw FbError(QStringLiteral("Campo \"%1\" inexistente no conjunto de dados %2.")
                              .arg(field, m_dataSet.Name()));
        return index;
    }

    // An Unmodified change sends nothing but still lands in appliedRowIds.
    void ApplyOne(const ClientDataSet::Change& change)
    {
        switch (change.status) {
        case RowStatus::Inserted:
            Insert(change.newValues);
            break;
        case RowStatus::Modified:
            Update(change.oldValues, change.newValues);
            break;
        case RowStatus::Deleted:
            Delete(change.oldValues);
            break;
        case RowStatus::Unmodified:
            break;
        }
    }

    // With insertFields given, exactly those columns are sent in that order, nulls included;
    // otherwise every writable non-null field goes. With no column at all the row is inserted with
    // DEFAULT VALUES.
    void Insert(const ClientDataSet::Row& values)
    {
        const QVector<FieldDef>& defs = m_dataSet.FieldDefs();
        QStringList columns;
        QVariantList params;
        auto add = [&](int index) {
            columns.append(QuoteIdentifier(defs[index].name));
            params.append(parameterOf(defs[index], values.value(index)));
        };
        if (!m_options.insertFields.isEmpty()) {
            for (const QString& field : m_options.insertFields)
                add(IndexOf(field));
        } else {
            for (int i = 0; i < defs.size(); ++i)
                if (Writable(defs[i].name) && !sameValue(values.value(i), QVariant()))
                    add(i);
        }
        // One placeholder per column: three columns give "VALUES (?, ?, ?)".
        const QString sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_table, columns.join(QLatin1String(", ")),
                      QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")));
        Run(sql, params);
    }

    // WHERE clause locating the row by its key's old values.
    QString Where(const ClientDataSet::Row& oldValues, QVariantList& params) const
    {
        // A null old key value becomes IS NULL, because "= ?" bound to null would match no row.
        // Parameters are appended after any already in params.
        if (m_options.keyFields.isEmpty())
            throw FbError(
                QStringLiteral("Não há campos-chave para localizar o registro na tabela %1.").arg(m_table));
        QStringList conditions;
        for (const QString& key : m_options.keyFields) {
            const int index = IndexOf(key);
            const QVariant value = oldValues.value(index);
            if (sameValue(value, QVariant())) {
                conditions.append(QuoteIdentifier(key) + QStringLiteral(" IS NULL"));
            } else {
                conditions.append(QuoteIdentifier(key) + QStringLiteral(" = ?"));
                params.append(parameterOf(m_dataSet.FieldDefs()[index], value));
            }
        }
        return conditions.join(QLatin1String(" AND "));
    }

    void Update(const ClientDataSet::Row& oldValues, const ClientDataSet::Row& newValues)
    {
        const QVector<FieldDef>& defs = m_dataSet.FieldDefs();
        QStringList assignments;
        QVariantList params;
        // Only writable columns whose value changed are set. With none, nothing is sent and the
        // row still counts as applied.
        for (int i = 0; i < defs.size(); ++i)
            if (Writable(defs[i].name) && !sameValue(oldValues.value(i), newValues.value(i))) {
                assignments.append(QuoteIdentifier(defs[i].name) + QStringLiteral(" = ?"));
                params.append(parameterOf(defs[i], newValues.value(i)));
            }
        if (assignments.isEmpty())
            return;
        // Where runs after the SET parameters were added, so the parameter order matches the
        // placeholders: SET values first, then keys.
        const QString where = Where(oldValues, params);
        RunLocated(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(m_table, assignments.join(QLatin1String(", ")), where),
            params);
    }

    void Delete(const ClientDataSet::Row& oldValues)
    {
        QVariantList params;
        const QString where = Where(oldValues, params);
        RunLocated(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, where), params);
    }

    // An UPDATE or DELETE meant for one row. Where the key fields are not the table's primary
    // key (a table without one, located by every value read), the same values may stand for
    // more than one row: the statement runs inside a savepoint and is undone when it touched
    // more than one, as changing one row must never change its twins.
    void RunLocated(const QString& sql, const QVariantList& params)
    {
        // The savepoint is taken only when the key does not cover the primary key, because only
        // then may one set of values match several rows.
        const bool mayTouchMany = !KeyIsUnique();
        if (mayTouchMany)
            Run(QStringLiteral("SAVEPOINT SICOM_APLICAR_LINHA"), {});
        const qint64 touched = Run(sql, params);
        if (touched > 1 && mayTouchMany) {
            // Undoing back to the savepoint discards only this statement's effect; earlier rows in
            // the same transaction stay applied.
            Run(QStringLiteral("ROLLBACK TO SAVEPOINT SICOM_APLICAR_LINHA"), {});
            throw FbError(QStringLiteral("Há %1 registros iguais a este na tabela %2; nenhum foi alterado, "
                                         "pois não é possível saber qual deles alterar.")
                              .arg(touched)
                              .arg(m_table));
        }
        // No row touched means the row was deleted, or its key values changed, since it was read;
        // the row is marked as failed.
        if (touched == 0)
            throw FbError(QStringLiteral("Registro não encontrado ou alterado por outro usuário (tabela %1).")
                              .arg(m_table));
    }

    // Whether the key fields hold the table's primary key (asked once per apply).
    bool KeyIsUnique()
    {
        // Metadata is read on the first UPDATE or DELETE only. The key counts as unique when a
        // primary key exists and every one of its columns is among keyFields; extra key fields are
        // allowed. With a primary key (A, B), keys (A, B, C) count as unique, (A) does not, and a
        // table without one never does.
        if (!m_keyIsUnique) {
            const QStringList primary = PrimaryKeyFields(m_transaction, m_options.table);
            bool covered = !primary.isEmpty();
            for (const QString& field : primary)
                covered = covered && m_options.keyFields.contains(field, Qt::CaseInsensitive);
            m_keyIsUnique = covered;
        }
        return *m_keyIsUnique;
    }

    // Statements are prepared once per distinct SQL text, savepoint commands included, so rows
    // with the same column set reuse one statement. The row count Execute returns is what
    // RunLocated checks.
    qint64 Run(const QString& sql, const QVariantList& params)
    {
        auto found = m_statements.find(sql);
        if (found == m_statements.end())
            found = m_statements.emplace(sql, std::make_unique<Statement>(m_transaction, sql)).first;
        Statement& statement = *found->second;
        statement.SetParams(params);
        return statement.Execute(m_transaction);
    }

    Transaction& m_transaction;
    ClientDataSet& m_dataSet;
    const ApplyOptions& m_options;
    QString m_table;
    std::map<QString, std::unique_ptr<Statement>> m_statements;
    std::optional<bool> m_keyIsUnique;
};

} // namespace

ApplyResult ApplyChanges(Transaction& transaction, ClientDataSet& dataSet, const ApplyOptions& options)
{
    // A blank table name fails before any statement reaches the server.
    if (options.table.trimmed().isEmpty())
        throw FbError(QStringLiteral("Não foi possível determinar a tabela para gravar as alterações de %1.")
                          .arg(dataSet.Name()));
    return Applier(transaction, dataSet, options).Run();
}

QStringList PrimaryKeyFields(Transaction& transaction, const QString& table)
{
    Statement statement(transaction,
        QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                       "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "ORDER BY S.RDB$FIELD_POSITION"));
    // storedName matches the catalog's form: an unquoted name upper-cased, a quoted one as
    // written.
    statement.SetParams({ storedName(table) });
    QStringList fields;
    for (const ClientDataSet::Row& row : statement.FetchRows(transaction))
        fields.append(row.value(0).toString().trimmed());
    return fields;
}

} // namespace sicom::fb
