/*
 * Builds a throwaway Firebird database for one test and runs statements on it through the data
 * module that wraps it. The constructor makes the file in a temporary folder through a short-lived
 * connection and runs the schema and any extra script on it. It then opens a TDM and installs it
 * as the global DM, and the destructor undoes those steps in reverse. Execute, RunScript and
 * Scalar all go through that TDM's Conexao, so they need the object alive.
 */
#include "TestDatabase.h"

#include "core/data/FbScript.h"
#include "core/data/Statement.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace sicom::test {

// The old global is captured before the constructor body replaces DM, so the destructor can put
// back whatever was active, nullptr included.
TestDatabase::TestDatabase(Schema schema, const QString& extraScript)
    : m_previousDm(DM)
{
    // An invalid temporary folder has no usable path, so the constructor stops here before
    // creating any file.
    if (!m_dir.isValid())
        throw std::runtime_error("Não foi possível criar a pasta temporária da base de testes.");
    m_path = QDir(m_dir.path()).filePath(QStringLiteral("TESTE.FDB"));
    {
        // The creating connection lives only inside this block, so its attachment ends before the
        // data module opens the same file.
        fb::Connection connection;
        connection.Create(Params());
        // With Schema::Full and no schema file the database stays empty; tests that need the
        // schema assert EsquemaDisponivel themselves.
        if (schema == Schema::Full && SchemaAvailable())
            fb::RunScriptFile(connection, SchemaPath());
        if (!extraScript.isEmpty())
            fb::RunScript(connection, extraScript, QStringLiteral("teste"));
    }
    m_dm = std::make_unique<TDM>(Settings());
    DM = m_dm.get();
}

TestDatabase::~TestDatabase()
{
    // The steps run in order: close the connection, destroy the module, restore the previous
    // global and delete the file. QTemporaryDir then removes the folder when m_dir is destroyed.
    m_dm->Conexao.Close();
    m_dm.reset();
    DM = m_previousDm;
    QFile::remove(m_path);
}

QString TestDatabase::SchemaPath()
{
    return QStringLiteral(SICOM_DB_DIR "/schema.sql");
}

bool TestDatabase::SchemaAvailable()
{
    return QFileInfo::exists(SchemaPath());
}

::testing::AssertionResult EsquemaDisponivel()
{
    if (TestDatabase::SchemaAvailable())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "db/schema.sql ausente (" << TestDatabase::SchemaPath().toStdString()
        << "): os testes sobre o esquema do banco não podem rodar";
}

QString TestDatabase::Folder() const
{
    return m_dir.path();
}

QString TestDatabase::Path() const
{
    return m_path;
}

ConnectionSettings TestDatabase::Settings() const
{
    ConnectionSettings settings;
    settings.year = QStringLiteral("2017");
    settings.database = m_path;
    settings.user = QStringLiteral("SYSDBA");
    settings.password = QString();
    return settings;
}

fb::ConnectParams TestDatabase::Params() const
{
    fb::ConnectParams params;
    params.database = m_path;
    params.user = QStringLiteral("SYSDBA");
    return params;
}

qint64 TestDatabase::Execute(const QString& sql, const QVariantList& params)
{
    return m_dm->Conexao.ExecuteDirect(sql, params);
}

void TestDatabase::RunScript(const QString& script)
{
    fb::RunScript(m_dm->Conexao.Handle(), script, QStringLiteral("teste"));
}

QVariant TestDatabase::Scalar(const QString& sql, const QVariantList& params)
{
    QVariant value;
    // Run passes a transaction to the lambda. value stays an invalid QVariant when the query
    // returns no row or a row without columns.
    m_dm->Conexao.Run([&](fb::Transaction& transaction) {
        fb::Statement statement(transaction, sql);
        if (!params.isEmpty())
            statement.SetParams(params);
        const auto row = statement.ExecuteSingleRow(transaction);
        if (row && !row->isEmpty())
            value = row->first();
    });
    return value;
}

} // namespace sicom::test
