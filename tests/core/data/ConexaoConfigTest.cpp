/*
 * Tests how the connection settings for the module are built from GORV.INI in the executable
 * folder that CaminhosFixture prepares. Each test writes the file, often records message boxes
 * through ScopedScriptedDialogs instead of showing them, then calls ConexaoBeforeConnect or
 * LerConfiguracaoConexao and checks the resulting fields. It also checks the recorded dialogs and
 * whether the end of the application was requested. A file that names no usable database must
 * throw ConfiguracaoGorvError from both readers, while LerGorvConfig alone still falls back to
 * default values.
 */
#include "core/data/ConexaoConfig.h"

#include "common/CaminhosFixture.h"
#include "common/TextoLegivel.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/FimAplicacao.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace sicom;
using namespace sicom::test;

namespace SICOM_UNITY_ID {

// ---- before-connect step

TEST_F(CaminhosFixture, ConnectionSettingsFromGorvIni)
{
    writeExeIni(
        "Ano=2017\r\nServidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/gorv/\r\nDLL=\r\n");
    ScopedScriptedDialogs scripted;
    const ConnectionSettings settings = ConexaoBeforeConnect();
    EXPECT_EQ(settings.year, "2017");
    // The database string is built as server, colon, base folder, then ARQ plus the year as a
    // subfolder and GORV plus the year with .FDB: srv + ":" + /dados/gorv/ + ARQ2017/GORV2017.FDB.
    EXPECT_EQ(settings.database, "srv:/dados/gorv/ARQ2017/GORV2017.FDB");
    // An empty DLL key and absent Usuario_BD and Senha_BD keys give the default library and
    // credentials checked here.
    EXPECT_EQ(settings.clientLibrary, "gds32.DLL");
    EXPECT_EQ(settings.user, "QDLGORV8");
    EXPECT_EQ(settings.password, "tazq");
    EXPECT_FALSE(settings.driverMissing);
    // A good file shows no dialog and does not ask the application to end.
    EXPECT_TRUE(scripted->records.isEmpty());
    EXPECT_FALSE(FimDaAplicacaoSolicitado());
}

TEST_F(CaminhosFixture, ServerWithUnixPathIsAskedForASlashJoinedFile)
{
    // The server value is kept whole before the colon, including its slash part, and the Unix base
    // folder keeps forward slashes.
    writeExeIni("Ano=2017\r\nServidor=localhost/30550\r\nCaminho_Base_Dados=/srv/gorv/\r\n");
    EXPECT_EQ(LerConfiguracaoConexao().database, "localhost/30550:/srv/gorv/ARQ2017/GORV2017.FDB");
}

TEST_F(CaminhosFixture, LocalDatabaseBecomesAPathOfThisMachine)
{
    ScopedEnv driveC("SICOM_DRIVE_C", m_dir.path() + "/c");
    writeExeIni("Ano=2017\r\nCaminho_Base_Dados=C:\\GORV_8\\\r\nDLL=fbclient.dll\r\n"
                "Usuario_BD=OUTRO\r\nSenha_BD=segredo\r\n");
    ScopedScriptedDialogs scripted;
    const ConnectionSettings settings = ConexaoBeforeConnect();
    EXPECT_EQ(settings.database, m_dir.path() + "/c/GORV_8/ARQ2017/GORV2017.FDB");
    EXPECT_EQ(settings.clientLibrary, "fbclient.dll");
    EXPECT_EQ(settings.user, "OUTRO");
    EXPECT_EQ(settings.password, "segredo");
}

// The paths still read absent keys as their defaults...
TEST_F(CaminhosFixture, MissingFileOrSectionReadsDefaultPaths)
{
    // A null string stands for no file at all; the second body has keys only under a section other
    // than [GORV].
    const QString bodies[] = { QString(), "[OUTRA]\r\nAno=2017\r\nDLL=x.dll\r\n" };
    for (const QString& body : bodies) {
        QFile::remove(m_exe + "GORV.INI");
        if (!body.isNull())
            writeFile(m_exe + "GORV.INI", body);
        const GorvConfig config = LerGorvConfig();
        EXPECT_EQ(config.ano, "");
        EXPECT_EQ(config.soServidor, "WINDOWS");
        // With an empty year and the WINDOWS default, the folder is the bare ARQ with a backslash.
        EXPECT_EQ(CaminhoDB(config, "B"), "ARQ\\");
        EXPECT_EQ(camIniUsuario("GORV.INI", false), m_exe);
    }
}

// ...but no connection is tried with a database that GORV.INI does not name: the error names
// the file, the folder where it was looked for and what is missing.
TEST_F(CaminhosFixture, GorvIniThatNamesNoDatabaseIsRefusedBeforeAnyConnection)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        QString detail; // after "O arquivo de configuração GORV.INI"
    };
    // Native separators are used because the message shows the folder as the user sees it.
    const QString folder = QDir::toNativeSeparators(m_exe);
    const QList<Case> cases {
        { "missing", [] {}, " não foi encontrado na pasta \"" + folder + "\"." },
        { "empty", [this] { writeFile(m_exe + "GORV.INI", " \r\n"); },
            " da pasta \"" + folder + "\" está vazio." },
        { "unreadable", [this] { QDir().mkpath(m_exe + "GORV.INI"); },
            " da pasta \"" + folder + "\" não pôde ser lido (não é um arquivo)." },
        { "no section", [this] { writeFile(m_exe + "GORV.INI", "[OUTRA]\r\nAno=2017\r\n"); },
            " da pasta \"" + folder + "\" não tem a seção [GORV]." },
        { "no year", [this] { writeExeIni("Caminho_Base_Dados=/dados/\r\n"); },
            " da pasta \"" + folder + "\" não tem a chave Ano preenchida na seção [GORV]." },
        { "blank folder", [this] { writeExeIni("Ano=2017\r\nCaminho_Base_Dados=  \r\n"); },
            " da pasta \"" + folder + "\" não tem a chave Caminho_Base_Dados preenchida na seção [GORV]." },
        // Refused unread: read, it kept the start-up busy for minutes.
        { "far too large",
            [this] {
                QByteArray bytes = "[GORV]\r\nAno=2017\r\nCaminho_Base_Dados=/dados/\r\n";
                // 45 × 1024 × 1024 filler bytes are reported as "45,0 MB", well above the 1 MB
                // limit in the message.
                bytes += QByteArray(45 * 1024 * 1024, ';');
                QFile file(m_exe + "GORV.INI");
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(bytes);
            },
            " da pasta \"" + folder
                + "\" tem 45,0 MB, muito mais do que um arquivo de configuração tem (até 1 MB): "
                  "ele não foi lido." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_exe + "GORV.INI");
        // The "unreadable" case leaves a directory named GORV.INI, which QFile::remove cannot
        // delete, so it is cleared here before the next case.
        QDir(m_exe + "GORV.INI").removeRecursively();
        c.prepare();
        ScopedScriptedDialogs scripted;
        // Every detail is followed by the same advice, joined by two carriage returns.
        const QString expected = "O arquivo de configuração GORV.INI" + c.detail
            + "\r\rCorrija o arquivo (ou reinstale o sistema) e abra o módulo novamente.";
        // Both entry points must refuse each case with the same message.
        for (const auto& read : { std::function<ConnectionSettings()>(ConexaoBeforeConnect),
                 std::function<ConnectionSettings()>(LerConfiguracaoConexao) }) {
            try {
                const ConnectionSettings settings = read();
                // Reaching this line means a read returned settings for a database the file does
                // not name.
                ADD_FAILURE() << "tried " << settings.database.toStdString();
            } catch (const ConfiguracaoGorvError& error) {
                EXPECT_EQ(error.message(), expected);
            }
        }
        // The error is thrown, not shown, so no dialog may be recorded.
        EXPECT_TRUE(scripted->records.isEmpty());
    }
}

// A GORV.INI saved with LF or with a lone CR (an old Mac editor) at the line ends reads as one
// with CR LF does.
TEST_F(CaminhosFixture, GorvIniWithAnyLineEndGivesTheDatabase)
{
    for (const char* fim : { "\r\n", "\n", "\r" }) {
        // The line end is traced as hex because raw CR or LF would be invisible in the failure
        // output.
        SCOPED_TRACE(QByteArray(fim).toHex().toStdString());
        const QString f = QString::fromLatin1(fim);
        writeFile(m_exe + "GORV.INI",
            "[GORV]" + f + "Ano=2017" + f + "Servidor=srv" + f + "SO_Servidor=LINUX" + f
                + "Caminho_Base_Dados=/dados/gorv/" + f + "Usuario_BD=OUTRO" + f);
        const ConnectionSettings settings = LerConfiguracaoConexao();
        EXPECT_EQ(settings.year, "2017");
        EXPECT_EQ(settings.database, "srv:/dados/gorv/ARQ2017/GORV2017.FDB");
        EXPECT_EQ(settings.user, "OUTRO");
    }
}

TEST_F(CaminhosFixture, DriverMissingShowsBoxAndAsksToEnd)
{
    // A library that cannot be found on this machine sets driverMissing.
    writeExeIni("Ano=2017\r\nCaminho_Base_Dados=/dados/\r\nDLL=libnao_existe_sicom.so\r\n");
    ScopedScriptedDialogs scripted;
    const ConnectionSettings settings = ConexaoBeforeConnect();
    EXPECT_TRUE(settings.driverMissing);
    EXPECT_TRUE(FimDaAplicacaoSolicitado());
    // The step goes on: the settings are still filled.
    EXPECT_EQ(settings.database, "/dados/ARQ2017/GORV2017.FDB");
    ASSERT_EQ(scripted->records.size(), 1);
    EXPECT_EQ(scripted->records[0].caption, "Erro na Base de Dados");
    EXPECT_EQ(scripted->records[0].icon, MessageIcon::Error);
    // The text names dbxfb.dll, not the library given in the DLL key.
    EXPECT_EQ(scripted->records[0].text,
        QString::fromUtf8("Um arquivo DLL necessário para o correto funcionamento do sistema não foi "
                          "encontrado (dbxfb.dll) !!! \n"
                          "\n"
                          "SOLUÇÃO:\n"
                          "Faça atualização do sistema utilizando o atualizador automático e marque a opção "
                          "\"Biblioteca para "
                          "Conexão Nova\" .\n"
                          "\n"
                          "O Sistema será finalizado."));
}

} // namespace SICOM_UNITY_ID
