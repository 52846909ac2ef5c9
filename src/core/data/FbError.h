#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace sicom::fb {

// ISC error codes that callers test for (values of the Firebird status vector).
namespace isc {
constexpr qint64 arith_except = 335544321;
constexpr qint64 bad_db_format = 335544323;
constexpr qint64 io_error = 335544344;
constexpr qint64 lock_conflict = 335544345;
constexpr qint64 deadlock = 335544336;
constexpr qint64 lock_timeout = 335544510; // lock time-out on wait transaction
constexpr qint64 foreign_key = 335544466;
constexpr qint64 unique_key_violation = 335544665;
constexpr qint64 no_dup = 335544349; // duplicate value in a unique index
constexpr qint64 not_valid = 335544347; // validation error (NOT NULL, CHECK domain)
constexpr qint64 check_constraint = 335544558;
constexpr qint64 network_error = 335544721;
constexpr qint64 net_read_error = 335544726;
constexpr qint64 net_write_error = 335544727;
constexpr qint64 lost_db_connection = 335544741;
constexpr qint64 att_shutdown = 335544856;
constexpr qint64 shutdown = 335544528; // database shut down
constexpr qint64 conn_lost = 335544648;
constexpr qint64 bad_db_handle = 335544324;
constexpr qint64 dsql_error = 335544569; // dynamic SQL error (syntax, unknown names)
constexpr qint64 dsql_relation_err = 335544580; // table unknown
constexpr qint64 dsql_field_err = 335544578; // column unknown
constexpr qint64 dsql_token_unk_err = 335544634; // token unknown (syntax)
constexpr qint64 login = 335544472;
constexpr qint64 except = 335544517; // user exception raised by a trigger or procedure
constexpr qint64 update_conflict = 335544451;
constexpr qint64 convert_error = 335544334; // conversion error from string
constexpr qint64 string_truncation = 335544914;
constexpr qint64 numeric_out_of_range = 335544916;
constexpr qint64 read_only_database = 335544765; // attempted update on read-only database
constexpr qint64 already_opened = 335545107; // opened by an engine of another process
constexpr qint64 cancelled = 335544794; // operation was cancelled
} // namespace isc

// A Firebird error: the status vector's lines, its codes, the SQLCODE and the SQL text that
// failed. what() is the lines joined with line breaks (UTF-8). Errors of our own layer (the
// client library cannot be loaded, a parameter that does not convert) use the same type with
// no codes.
class FbError : public std::runtime_error
{
public:
    explicit FbError(const QString& message);
    FbError(const QStringList& lines, const QList<qint64>& codes, int sqlCode, const QString& sql);

    QString Message() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList& Lines() const { return m_lines; }
    const QList<qint64>& Codes() const { return m_codes; } // every ISC code of the vector, in order
    bool HasCode(qint64 code) const { return m_codes.contains(code); }
    // The engine's numeric overflow: a value beyond what a cast or a sum of the statement holds.
    bool NumericOverflow() const { return HasCode(isc::arith_except) || HasCode(isc::numeric_out_of_range); }
    qint64 MainCode() const { return m_codes.isEmpty() ? 0 : m_codes.first(); }
    int SqlCode() const { return m_sqlCode; }
    QString Sql() const { return m_sql; }
    // The attachment is gone (network error, shutdown, attachment killed): reconnect.
    bool IsConnectionLost() const;

    // The same error with the SQL text attached (used when a lower layer did not know it).
    FbError WithSql(const QString& sql) const;

private:
    QStringList m_lines;
    QList<qint64> m_codes;
    int m_sqlCode = 0;
    QString m_sql;
};

} // namespace sicom::fb
