#pragma once

// A temporary folder that stands in for the executable's folder, where a test writes the
// GORV.INI that the path and configuration routines read; APPDATA is unset for the test.

#include "core/base/Caminhos.h"
#include "core/base/FimAplicacao.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sicom::test {

// Sets (or unsets) an environment variable for a scope and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QString& value, bool set = true)
        : m_name(name)
    {
        m_wasSet = qEnvironmentVariableIsSet(name);
        m_old = qgetenv(name);
        if (set)
            qputenv(name, value.toUtf8());
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_wasSet = false;
};

inline void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

class CaminhosFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_exe = m_dir.path() + "/exe/";
        m_appData = m_dir.path() + "/appdata";
        QDir().mkpath(m_exe);
        DefinirPastaExecutavel(m_exe);
        LimparFimDaAplicacao();
    }
    void TearDown() override
    {
        DefinirPastaExecutavel(QString());
        LimparFimDaAplicacao();
    }

    QString userFolder() const { return m_appData + "/Quendral/GORV_8/"; }
    void writeExeIni(const QString& gorvBody) { writeFile(m_exe + "GORV.INI", "[GORV]\r\n" + gorvBody); }

    QTemporaryDir m_dir;
    QString m_exe;
    QString m_appData;
    ScopedEnv m_appDataEnv { "APPDATA", QString(), false };
};

} // namespace sicom::test
