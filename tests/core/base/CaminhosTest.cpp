/*
 * Tests how paths are derived from the [GORV] settings. Folder and database paths are tested as
 * pure functions of a GorvConfig, and Windows-form paths are mapped to local ones. Through
 * CaminhosFixture's INI files and ScopedEnv variables, it also tests which copy of GORV.INI is
 * read, the configuration hook, when the reference folder is created, and the DiretorioError
 * raised when a folder is missing or cannot be made.
 */
#include "core/base/Caminhos.h"

#include "common/CaminhosFixture.h"
#include "common/TextoLegivel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace sicom;
using namespace sicom::test;

namespace SICOM_UNITY_ID {

// ---- the folder by location code, as a pure function of the [GORV] values

struct CaminhoCase
{
    // Printed with each failing expectation, so a table failure names its case.
    const char* name;
    GorvConfig config;
    const char* code;
    const char* expected;
};

// The two server directories default to empty, so most cases give only year, server, system and
// base path.
GorvConfig cfg(const char* ano, const char* servidor, const char* so, const char* base, const char* dir = "",
    const char* velmor = "")
{
    GorvConfig config;
    config.ano = ano;
    config.servidor = servidor;
    config.soServidor = so;
    config.caminhoBaseDados = base;
    config.diretorioServidor = dir;
    config.diretorioServidorVelmor = velmor;
    return config;
}

TEST(CaminhosPure, CaminhoDBTable)
{
    // Worked through the table: with a server and LINUX, B joins server, colon, base and "ARQ"
    // plus the year with '/', as in "srv:/dados/gorv/ARQ2017/". "linux" in lower case does not
    // count, so the folder ends in a backslash. TD goes to VELMOR, cutting a base at GORV_8 in any
    // case and writing it in capitals. An unknown code gives "", and an empty configuration gives
    // "ARQ\".
    const CaminhoCase cases[] = {
        { "server linux B", cfg("2017", "srv", "LINUX", "/dados/gorv/"), "B", "srv:/dados/gorv/ARQ2017/" },
        { "lower-case linux is not linux", cfg("2017", "srv", "linux", "/dados/gorv/"), "B",
            "srv:/dados/gorv/ARQ2017\\" },
        { "no server B", cfg("2017", "", "WINDOWS", "C:\\GORV_8\\"), "B", "C:\\GORV_8\\ARQ2017\\" },
        { "no server D", cfg("2017", "", "WINDOWS", "C:\\GORV_8\\"), "D", "C:\\GORV_8\\ARQ2017\\" },
        { "no server TD", cfg("2017", "", "WINDOWS", "C:\\GORV_8\\"), "TD", "C:\\GORV_8\\VELMOR\\" },
        { "no server td", cfg("2017", "", "WINDOWS", "C:\\GORV_8\\"), "td", "C:\\GORV_8\\VELMOR\\" },
        { "no server TD after GORV_8 cut", cfg("2017", "", "WINDOWS", "C:\\gorv_8\\cidades\\"), "TD",
            "C:\\GORV_8\\VELMOR\\" },
        { "no server TD linux", cfg("2017", "", "LINUX", "/dados/gorv"), "TD", "/dados/gorv/VELMOR/" },
        { "no server D linux", cfg("2017", "", "LINUX", "/dados/gorv/"), "d", "/dados/gorv/ARQ2017/" },
        { "server D keeps the workstation separator",
            cfg("2017", "srv", "LINUX", "/dados/gorv/", "\\\\srv\\gorv\\"), "D", "\\\\srv\\gorv\\ARQ2017\\" },
        { "server TD cut at GORV_8",
            cfg("2017", "srv", "WINDOWS", "", "\\\\srv\\x\\", "\\\\srv\\gorv_8\\cidades\\x\\"), "TD",
            "\\\\srv\\GORV_8\\VELMOR\\" },
        { "server TD without GORV_8 used whole", cfg("2017", "srv", "WINDOWS", "", "", "\\\\srv\\dados\\"),
            "TD", "\\\\srv\\dados\\VELMOR\\" },
        { "server TD adds the missing separator", cfg("2017", "srv", "LINUX", "", "", "\\\\srv\\dados"), "TD",
            "\\\\srv\\dados\\VELMOR\\" },
        { "server TD blank VELMOR falls back",
            cfg("2017", "srv", "WINDOWS", "", "\\\\srv\\GORV_8\\a\\", "   "), "TD",
            "\\\\srv\\GORV_8\\VELMOR\\" },
        { "empty configuration", GorvConfig(), "B", "ARQ\\" },
        { "unknown code", cfg("2017", "", "WINDOWS", "C:\\GORV_8\\"), "X", "" },
    };
    for (const CaminhoCase& c : cases)
        EXPECT_EQ(CaminhoDB(c.config, c.code), QString::fromUtf8(c.expected)) << c.name;
}

TEST(CaminhosPure, DatabaseOfServerLinuxExample)
{
    const GorvConfig config = cfg("2017", "srv", "LINUX", "/dados/gorv/");
    // The B folder plus "GORV", the year and ".FDB" gives the full database file on the server.
    EXPECT_EQ(CaminhoDB(config, "B") + "GORV" + config.ano + ".FDB", "srv:/dados/gorv/ARQ2017/GORV2017.FDB");
}

// A server path written with '/' is joined with '/', whatever SO_Servidor says; one written
// with '\\' or a drive letter, and every local path, keep the suite's form.
TEST(CaminhosPure, ArquivoBaseDadosTable)
{
    // Worked through the table: a server path written with '/', even without the final slash, gets
    // "ARQ2017/"; a drive letter or any backslash keeps "ARQ2017\", as in
    // "srv:D:/GORV_8/ARQ2017\GORV2017.FDB". Without a server, "/srv/gorv/" still gets the
    // backslash form.
    const CaminhoCase cases[] = {
        { "server with port, unix path, default SO", cfg("2017", "localhost/30550", "WINDOWS", "/srv/gorv/"),
            "", "localhost/30550:/srv/gorv/ARQ2017/GORV2017.FDB" },
        { "unix path without the last slash", cfg("2017", "srv", "WINDOWS", "/srv/gorv"), "",
            "srv:/srv/gorv/ARQ2017/GORV2017.FDB" },
        { "lower-case linux", cfg("2017", "srv", "linux", "/dados/gorv/"), "",
            "srv:/dados/gorv/ARQ2017/GORV2017.FDB" },
        { "linux", cfg("2016", "srv", "LINUX", "/dados/gorv/"), "", "srv:/dados/gorv/ARQ2016/GORV2016.FDB" },
        { "windows path on a server", cfg("2017", "srv", "WINDOWS", "D:\\GORV_8\\"), "",
            "srv:D:\\GORV_8\\ARQ2017\\GORV2017.FDB" },
        { "drive letter with slashes keeps backslash", cfg("2017", "srv", "WINDOWS", "D:/GORV_8/"), "",
            "srv:D:/GORV_8/ARQ2017\\GORV2017.FDB" },
        { "mixed separators keep backslash", cfg("2017", "srv", "WINDOWS", "/dados\\gorv\\"), "",
            "srv:/dados\\gorv\\ARQ2017\\GORV2017.FDB" },
        { "no server, windows path", cfg("2017", "", "WINDOWS", "C:\\GORV_8\\"), "",
            "C:\\GORV_8\\ARQ2017\\GORV2017.FDB" },
        { "no server, unix path keeps the suite's form", cfg("2017", "", "WINDOWS", "/srv/gorv/"), "",
            "/srv/gorv/ARQ2017\\GORV2017.FDB" },
        { "server without a path", cfg("2017", "srv", "WINDOWS", ""), "", "srv:ARQ2017\\GORV2017.FDB" },
    };
    for (const CaminhoCase& c : cases)
        EXPECT_EQ(ArquivoBaseDados(c.config), QString::fromUtf8(c.expected)) << c.name;
}

TEST(CaminhosPure, CaminhoLocalTable)
{
    // SICOM_DRIVE_C maps C: under /mnt/c, and SICOM_DRIVE_D is left without a value, so the D:
    // case lands in drive_d under the home folder.
    ScopedEnv driveC("SICOM_DRIVE_C", "/mnt/c");
    ScopedEnv driveD("SICOM_DRIVE_D", QString(), false);
    const struct
    {
        // From the cases: backslashes become '/', a doubled one stays doubled, a UNC path starts
        // with "//", and Unix or relative paths change only their separators.
        const char* in;
        QString expected;
    } cases[] = {
        { "C:\\GORV_8\\ARQ2017\\", "/mnt/c/GORV_8/ARQ2017/" },
        { "c:\\GORV_8\\VELMOR\\\\MS_Funcao.xml", "/mnt/c/GORV_8/VELMOR//MS_Funcao.xml" },
        { "C:\\", "/mnt/c/" },
        { "D:\\dados\\", QDir::homePath() + "/drive_d/dados/" },
        { "\\\\srv\\share\\x\\", "//srv/share/x/" },
        { "/dados/gorv/ARQ2017/", "/dados/gorv/ARQ2017/" },
        { "ARQ\\GORV.FDB", "ARQ/GORV.FDB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaminhoLocal(c.in), c.expected) << c.in;
}

// ---- folder of the configuration file

TEST_F(CaminhosFixture, TerminalServicesSwitch)
{
    // APPDATA points inside the test folder, so the per-user copy of GORV.INI is made there and
    // never in the real profile.
    ScopedEnv appData("APPDATA", m_appData);
    const struct
    {
        const char* line;
        // From the cases: the key matches in any case and the value is trimmed, but only a capital
        // S alone turns the per-user copy on; "s", "SIM" and no line at all leave it off.
        bool perUser;
    } cases[] = {
        { "TERMINAL_SERVICES= S \r\n", true },
        { "TERMINAL_SERVICES=S\r\n", true },
        { "terminal_services=S\r\n", true },
        { "TERMINAL_SERVICES=s\r\n", false },
        { "TERMINAL_SERVICES=N\r\n", false },
        { "TERMINAL_SERVICES=SIM\r\n", false },
        { "", false },
    };
    for (const auto& c : cases) {
        // Removing the per-user folder each round means the existence check only sees a copy made
        // by this case.
        QDir(m_appData).removeRecursively();
        writeExeIni(QString("Ano=2017\r\n") + c.line);
        EXPECT_EQ(camIniUsuario("GORV.INI", false), c.perUser ? userFolder() : m_exe) << c.line;
        EXPECT_EQ(QFile::exists(userFolder() + "GORV.INI"), c.perUser) << c.line;
    }
}

TEST_F(CaminhosFixture, EveryLookUpRunsTheConfigurationHook)
{
    int calls = 0;
    // The setter hands back the hook it replaced, kept in before. camIniUsuario and LerGorvConfig
    // each run the hook once, which gives 2.
    const GanchoConfiguracao before = DefinirGanchoConfiguracao([&calls] { ++calls; });
    camIniUsuario("GORV.INI", false);
    LerGorvConfig();
    EXPECT_EQ(calls, 2);

    // Replacing the hook hands back the one in place; an empty hook runs nothing.
    const GanchoConfiguracao mine = DefinirGanchoConfiguracao(GanchoConfiguracao());
    // The hook handed back is the counting one just replaced, so it must be non-empty. The count
    // staying at 2 shows that the empty hook ran nothing.
    ASSERT_TRUE(bool(mine));
    camIniUsuario("GORV.INI", false);
    EXPECT_EQ(calls, 2);
    // Puts back the hook that was in place before the test.
    DefinirGanchoConfiguracao(before);
}

TEST_F(CaminhosFixture, PerUserCopyIsNeverRefreshed)
{
    ScopedEnv appData("APPDATA", m_appData);
    writeExeIni("TERMINAL_SERVICES=S\r\nAno=2017\r\nCaminho_Base_Dados=/dados/\r\n");
    // The first look-up with the switch on copies the executable's INI into the user folder.
    ASSERT_EQ(camIniUsuario("GORV.INI", false), userFolder());

    // Changing the executable's copy afterwards is not seen. The year stays 2017, and the B folder
    // stays "/dados/ARQ2017\" because there is no server and the system is not LINUX.
    writeExeIni("TERMINAL_SERVICES=S\r\nAno=2018\r\nCaminho_Base_Dados=/outro/\r\n");
    EXPECT_EQ(LerGorvConfig().ano, "2017");
    EXPECT_EQ(CaminhoDB("B"), "/dados/ARQ2017\\");

    // The switch itself is always read from the executable's copy.
    writeExeIni("TERMINAL_SERVICES=N\r\nAno=2018\r\nCaminho_Base_Dados=/outro/\r\n");
    // With the switch off, the executable's folder is read again, so the new year 2018 appears.
    EXPECT_EQ(camIniUsuario("GORV.INI", false), m_exe);
    EXPECT_EQ(LerGorvConfig().ano, "2018");
}

TEST_F(CaminhosFixture, CopyImpossibleFallsBackToExecutableFolder)
{
    // APPDATA under a plain file: the per-user folder cannot be created.
    writeFile(m_dir.path() + "/arquivo", "x");
    // A folder cannot be made under a plain file. The look-up then answers with the executable's
    // folder instead of raising.
    ScopedEnv appData("APPDATA", m_dir.path() + "/arquivo/sub");
    writeExeIni("TERMINAL_SERVICES=S\r\nAno=2017\r\n");
    EXPECT_EQ(camIniUsuario("GORV.INI", false), m_exe);
}

TEST_F(CaminhosFixture, PerUserFolderWithoutAppDataIsXdgConfig)
{
    // The per-user folder is built from XDG_CONFIG_HOME plus a fixed subpath ending in GORV_8/,
    // and the switch sends the look-up there.
    ScopedEnv xdg("XDG_CONFIG_HOME", m_dir.path() + "/xdg");
    EXPECT_EQ(PastaUsuario(), m_dir.path() + "/xdg/Quendral/GORV_8/");
    writeExeIni("TERMINAL_SERVICES=S\r\nAno=2017\r\n");
    EXPECT_EQ(camIniUsuario("GORV.INI", false), m_dir.path() + "/xdg/Quendral/GORV_8/");
}

TEST_F(CaminhosFixture, AppDataSeparatorFollowsTheValue)
{
    ScopedEnv appData("APPDATA", m_appData);
    EXPECT_EQ(PastaUsuario(), userFolder());
    ScopedEnv driveC("SICOM_DRIVE_C", m_dir.path() + "/c");
    // This inner ScopedEnv overrides the outer APPDATA. A value in Windows form is mapped through
    // SICOM_DRIVE_C and gets '/' separators.
    ScopedEnv windowsStyle("APPDATA", "C:\\Users\\ana\\AppData\\Roaming");
    EXPECT_EQ(PastaUsuario(), m_dir.path() + "/c/Users/ana/AppData/Roaming/Quendral/GORV_8/");
}

TEST_F(CaminhosFixture, ReferenceFolderCreatedOnlyWithServer)
{
    const QString base = m_dir.path() + "/srv/gorv_8/cidades/x/";
    // With Servidor set, TD takes Diretorio_Servidor_VELMOR cut at gorv_8, written as GORV_8, and
    // adds "\VELMOR\". The folder is also created. The expected string mixes the temporary path's
    // '/' with the suffix's '\'.
    writeExeIni("Ano=2017\r\nServidor=srv\r\nDiretorio_Servidor_VELMOR=" + base + "\r\n");
    const QString expected = m_dir.path() + "/srv/GORV_8\\VELMOR\\";
    EXPECT_EQ(CaminhoDB("TD"), expected);
    EXPECT_TRUE(QFileInfo(m_dir.path() + "/srv/GORV_8/VELMOR").isDir());

    // Without a server the same code only builds the path, so nothing under /local may be created.
    writeExeIni("Ano=2017\r\nCaminho_Base_Dados=" + m_dir.path() + "/local/GORV_8/\r\n");
    EXPECT_EQ(CaminhoDB("td"), m_dir.path() + "/local/GORV_8\\VELMOR\\");
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + "/local"));
}

// With a server and no Diretorio_Servidor the year's folder is not made a relative "ARQ2017\":
// the user is told which key is missing where.
TEST_F(CaminhosFixture, ServidorSemDiretorioServidorDizQualChaveFalta)
{
    const QString esperado = "A chave Diretorio_Servidor não está preenchida na seção [GORV] do arquivo "
                             "GORV.INI da pasta \""
        + QDir::toNativeSeparators(m_exe)
        + "\". Com a chave Servidor preenchida, é ela que indica a pasta dos arquivos do ano no "
          "servidor.\r\rPreencha-a e abra o módulo novamente.";
    // A missing key and a value of only blanks are both treated as missing. D and TD raise the
    // same message for both.
    for (const char* falta : { "", "Diretorio_Servidor=  \r\n" }) {
        writeExeIni(QStringLiteral("Ano=2017\r\nServidor=srv\r\nCaminho_Base_Dados=/dados/\r\n") + falta);
        for (const char* codigo : { "D", "TD" }) {
            try {
                const QString pasta = CaminhoDBLocal(codigo);
                // Reaching this line means no exception was thrown. ADD_FAILURE records that and
                // lets the other cases run.
                ADD_FAILURE() << codigo << ": " << pasta.toStdString();
            } catch (const DiretorioError& erro) {
                EXPECT_EQ(QString::fromUtf8(erro.what()), esperado) << codigo;
            }
        }
    }
    // Once the key is filled, D is that folder plus "ARQ2017\".
    writeExeIni("Ano=2017\r\nServidor=srv\r\nDiretorio_Servidor=\\\\srv\\gorv\\\r\n");
    EXPECT_EQ(CaminhoDB("D"), "\\\\srv\\gorv\\ARQ2017\\");
}

TEST_F(CaminhosFixture, ReferenceFolderNotCreatableRaises)
{
    writeFile(m_dir.path() + "/arquivo", "x");
    writeExeIni("Ano=2017\r\nServidor=srv\r\nDiretorio_Servidor_VELMOR=" + m_dir.path() + "/arquivo/\r\n");
    // The configured path ends in '/', with no GORV_8 to cut at, and "/VELMOR/" is appended to it
    // whole, hence the doubled slash in the message. Creation fails because "arquivo" is a file.
    try {
        CaminhoDB("TD");
        FAIL() << "no error";
    } catch (const DiretorioError& error) {
        EXPECT_EQ(error.message(), "Não é possível criar o diretório: " + m_dir.path() + "/arquivo//VELMOR/");
    }
}

} // namespace SICOM_UNITY_ID
