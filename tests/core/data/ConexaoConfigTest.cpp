#include "core/data/ConexaoConfig.h"

#include "common/CaminhosFixture.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/FimAplicacao.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace sicom;
using namespace sicom::test;

// Readable failures for texts.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// ---- before-connect step

TEST_F(CaminhosFixture, ConnectionSettingsFromGorvIni)
{
    writeExeIni(
        "Ano=2017\r\nServidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/gorv/\r\nDLL=\r\n");
    ScopedScriptedDialogs scripted;
    const ConnectionSettings settings = ConexaoBeforeConnect();
    EXPECT_EQ(settings.year, "2017");
    EXPECT_EQ(settings.database, "srv:/dados/gorv/ARQ2017/GORV2017.FDB");
    EXPECT_EQ(settings.clientLibrary, "gds32.DLL");
    EXPECT_EQ(settings.user, "QDLGORV8");
    EXPECT_EQ(settings.password, "tazq");
    EXPECT_FALSE(settings.driverMissing);
    EXPECT_TRUE(scripted->records.isEmpty());
    EXPECT_FALSE(FimDaAplicacaoSolicitado());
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

TEST_F(CaminhosFixture, MissingFileOrSectionReadsDefaults)
{
    const QString bodies[] = { QString(), "[OUTRA]\r\nAno=2017\r\nDLL=x.dll\r\n" };
    for (const QString& body : bodies) {
        QFile::remove(m_exe + "GORV.INI");
        if (!body.isNull())
            writeFile(m_exe + "GORV.INI", body);
        ScopedScriptedDialogs scripted;
        const ConnectionSettings settings = ConexaoBeforeConnect();
        EXPECT_EQ(settings.year, "");
        EXPECT_EQ(settings.database, "ARQ/GORV.FDB");
        EXPECT_EQ(settings.clientLibrary, "gds32.DLL");
        EXPECT_EQ(settings.user, "QDLGORV8");
        EXPECT_EQ(LerGorvConfig().soServidor, "WINDOWS");
        EXPECT_EQ(camIniUsuario("GORV.INI", false), m_exe);
    }
}

TEST_F(CaminhosFixture, DriverMissingShowsBoxAndAsksToEnd)
{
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
