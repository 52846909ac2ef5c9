#pragma once

#include <QString>

#include <stdexcept>

namespace sicom {

// Raised before any connection is tried when GORV.INI cannot give the database: the file is
// missing, unreadable or empty, or lacks the section [GORV] or one of the keys that name the
// database. The message names the file, the folder where it was looked for and what is missing.
class ConfiguracaoGorvError : public std::runtime_error
{
public:
    explicit ConfiguracaoGorvError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// What a connection to the configured year's database needs, built anew before every
// connection from GORV.INI.
struct ConnectionSettings
{
    QString year;
    QString database;
    QString clientLibrary;
    QString user;
    QString password;
    bool driverMissing = false;
};

// The before-connect step: checks that the Firebird client library can be loaded (when it
// cannot, shows the "Erro na Base de Dados" box and asks the application to end), then reads
// the year, the database path, the client library and the credentials from [GORV]:
// database = ArquivoBaseDados (a local path unless a server is set),
// clientLibrary = DLL or "gds32.DLL", user = Usuario_BD or "QDLGORV8", password = Senha_BD or
// the suite's built-in one.
ConnectionSettings ConexaoBeforeConnect();

// The same settings without the driver check and its box (for connections of their own,
// such as the error translator's). Both raise ConfiguracaoGorvError when GORV.INI lacks what
// names the database (keys Ano and Caminho_Base_Dados), instead of trying a relative path.
ConnectionSettings LerConfiguracaoConexao();

// The client library a connection loads for a DLL value: the value unless blank, else "gds32.DLL".
QString BibliotecaCliente(const QString& dllValue);

} // namespace sicom
