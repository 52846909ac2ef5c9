/*
 * Reads the database connection settings from the GORV section of GORV.INI and checks, before
 * connecting, that the Firebird client library named there can be loaded. LerConfiguracaoConexao
 * finds the INI through camIniUsuario and takes the year and database file from LerGorvConfig and
 * ArquivoBaseDados. It falls back to built-in library, user and password values when those keys
 * are blank. ConexaoBeforeConnect adds the load check: on failure it marks driverMissing, shows an
 * error and asks the application to end, but still returns the settings.
 */
#include "core/ConexaoConfig.h"

#include "core/Caminhos.h"
#include "core/Dialogs.h"
#include "core/Firebird.h"
#include "core/IniFile.h"
#include "core/uAppException.h"

namespace sicom {

namespace {
const QString kSecao = QStringLiteral("GORV");

QString mensagemDriverAusente()
{
    return QStringLiteral(
        "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
        "(dbxfb.dll) !!! \n"
        "\n"
        "SOLUÇÃO:\n"
        "Faça atualização do sistema utilizando o atualizador automático e marque a opção "
        "\"Biblioteca para Conexão Nova\" .\n"
        "\n"
        "O Sistema será finalizado.");
}

// Only the space character counts as blank, and empty text counts as blank too; a value holding a
// tab is kept as given.
bool ehBranco(const QString& text)
{
    for (const QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

// An absent or blank key keeps the suite's built-in value.
QString valorOuPadrao(const IniFile& ini, const QString& key, const QString& padrao)
{
    const QString value = ini.ReadString(kSecao, key, QString());
    return ehBranco(value) ? padrao : value;
}
} // namespace

// An absent or blank DLL key gives the default library name; any other value, even one with spaces
// around it, passes unchanged.
QString BibliotecaCliente(const QString& dllValue)
{
    return ehBranco(dllValue) ? QStringLiteral("gds32.DLL") : dllValue;
}

ConnectionSettings LerConfiguracaoConexao()
{
    ConnectionSettings settings;
    // camIniUsuario returns a folder that already ends in a slash, so appending the name gives the
    // file path.
    const QString arquivoIni = camIniUsuario(QStringLiteral("GORV.INI"), false) + QStringLiteral("GORV.INI");
    const IniFile ini(arquivoIni);
    const GorvConfig config = LerGorvConfig(arquivoIni);
    settings.year = config.ano;
    const QString arquivo = ArquivoBaseDados(config);
    // "host:path" is for the server to resolve; only a local path is made one of this machine.
    settings.database = config.servidor.isEmpty() ? CaminhoLocal(arquivo) : arquivo;
    settings.clientLibrary = BibliotecaCliente(ini.ReadString(kSecao, QStringLiteral("DLL"), QString()));
    settings.user = valorOuPadrao(ini, QStringLiteral("Usuario_BD"), QStringLiteral("QDLGORV8"));
    settings.password = valorOuPadrao(ini, QStringLiteral("Senha_BD"), QStringLiteral("tazq"));
    return settings;
}

ConnectionSettings ConexaoBeforeConnect()
{
    ConnectionSettings settings = LerConfiguracaoConexao();
    // The driver here is the Firebird client library itself; without it nothing can connect.
    if (!fb::ClientLibraryLoadable(settings.clientLibrary)) {
        settings.driverMissing = true;
        dialogs().Error(mensagemDriverAusente(), QStringLiteral("Erro na Base de Dados"));
        // This only requests the end, and the settings are still returned, so a caller must test
        // driverMissing before connecting.
        SolicitarFimDaAplicacao();
    }
    return settings;
}

} // namespace sicom
