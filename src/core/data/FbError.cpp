/*
 * Builds an FbError from one message split at line breaks or from a status vector's parts, tests
 * its codes for a lost attachment, and copies it with SQL text attached.
 */
#include "core/data/FbError.h"

namespace sicom::fb {

FbError::FbError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_lines(message.split(QLatin1Char('\n')))
{
}

FbError::FbError(const QStringList& lines, const QList<qint64>& codes, int sqlCode, const QString& sql)
    : std::runtime_error(lines.join(QLatin1Char('\n')).toStdString())
    , m_lines(lines)
    , m_codes(codes)
    , m_sqlCode(sqlCode)
    , m_sql(sql)
{
}

bool FbError::IsConnectionLost() const
{
    // A match anywhere in the vector counts, not only the main code.
    static const qint64 lost[] = { isc::network_error, isc::net_read_error, isc::net_write_error,
        isc::lost_db_connection, isc::att_shutdown, isc::shutdown, isc::conn_lost, isc::bad_db_handle };
    for (qint64 code : lost)
        if (HasCode(code))
            return true;
    return false;
}

FbError FbError::WithSql(const QString& sql) const
{
    // Lines, codes and SQLCODE carry over unchanged; only the SQL text is replaced.
    return FbError(m_lines, m_codes, m_sqlCode, sql);
}

} // namespace sicom::fb
