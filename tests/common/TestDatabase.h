#pragma once

// A fresh embedded database for a test: created in a temporary folder, filled by the schema
// script (or by the test's own DDL), opened by a data module that becomes the global DM.
// Everything is removed when the object goes away.

#include "core/data/BaseDados.h"
#include "core/data/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

namespace sicom::test {

// db/schema.sql is there; otherwise a failure that says so. The tests over the schema assert it
// rather than skip: ctest counts a skipped test as passed, and a missing schema must not pass.
::testing::AssertionResult EsquemaDisponivel();

class TestDatabase
{
public:
    enum class Schema { Full, None };

    // Schema::Full runs db/schema.sql when it exists; then the extra DDL script, if any.
    explicit TestDatabase(Schema schema = Schema::Full, const QString& extraScript = QString());
    ~TestDatabase(); // closes DM, restores the previous global DM, removes the files
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    static bool SchemaAvailable(); // db/schema.sql exists
    static QString SchemaPath();

    QString Folder() const; // the temporary folder (write a GORV.INI here if needed)
    QString Path() const; // the database file
    ConnectionSettings Settings() const; // what the data module connects with
    fb::ConnectParams Params() const; // for a second, independent attachment

    TDM& Dm() { return *m_dm; }

    // Statement helpers on the data module's connection (each commits on its own unless
    // Conexao is inside a transaction).
    qint64 Execute(const QString& sql, const QVariantList& params = {});
    void RunScript(const QString& script);
    QVariant Scalar(const QString& sql, const QVariantList& params = {}); // first column of first row

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<TDM> m_dm;
    TDM* m_previousDm = nullptr;
};

} // namespace sicom::test
