#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace sicom {

// Raised when a folder that a path routine must create cannot be created.
class DiretorioError : public std::runtime_error
{
public:
    explicit DiretorioError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The [GORV] values the path routines use, as read from GORV.INI (raw, untrimmed beyond
// what the INI reader does). Absent keys keep these defaults.
struct GorvConfig
{
    QString ano;
    QString servidor;
    QString soServidor = QStringLiteral("WINDOWS");
    QString caminhoBaseDados;
    QString diretorioServidor;
    QString diretorioServidorVelmor;
};

// The value of a process environment variable; empty when unset or empty.
QString GetEnvVarValue(const QString& name);

// Folder of the running binary, ending with '/'. Tests point it elsewhere so that nothing is
// written beside the test program; an empty text restores the real folder.
QString PastaExecutavel();
void DefinirPastaExecutavel(const QString& folder);

// Per-user folder of the suite's configuration (ending with a separator): APPDATA when set,
// else the XDG configuration folder, followed by Quendral/GORV_8.
QString PastaUsuario();

// Folder (ending with a separator) from which fileName is read: the executable's folder, or
// the per-user copy when TERMINAL_SERVICES is "S". Runs the configuration hook first.
QString camIniUsuario(const QString& fileName, bool replace = false);

// Runs at the start of every configuration look-up. The window layer sets it so that the first
// look-up installs the global error handler, which this layer cannot reach; empty: nothing runs.
// Returns the previous hook.
using GanchoConfiguracao = std::function<void()>;
GanchoConfiguracao DefinirGanchoConfiguracao(GanchoConfiguracao gancho);

// Reads [GORV] from GORV.INI in the folder given by camIniUsuario (or from a given file).
GorvConfig LerGorvConfig();
GorvConfig LerGorvConfig(const QString& iniPath);

// Folder for a location code ("B", "D", "TD"; any case) in the form the suite writes it,
// Windows separators and all; empty for any other code. Pure: no file is touched.
QString CaminhoDB(const GorvConfig& config, const QString& code);

// The year's database file as the connection names it: CaminhoDB(config, "B") + "GORV" + Ano +
// ".FDB". With a server whose path is written with '/' (no backslash and no drive letter) the
// folder is joined with '/' whatever SO_Servidor says, since such a server would not find
// "/srv/gorv/ARQ2017\GORV2017.FDB"; a missing '/' after that path is added.
QString ArquivoBaseDados(const GorvConfig& config);

// CaminhoDB for a code, reading GORV.INI at every call. "TD" with a server creates the folder when
// missing and raises DiretorioError when it cannot.
QString CaminhoDB(const QString& code);

// Turns a path in the suite's Windows form into a path of this machine:
// - "\\srv\share\x" becomes "//srv/share/x";
// - a drive root "X:\" becomes the folder given by the environment variable SICOM_DRIVE_X
//   when set, else "<home>/drive_x" (the Wine convention), so "C:\GORV_8\" is
//   "<home>/drive_c/GORV_8/";
// - every other backslash becomes '/'. Paths already in local form pass unchanged.
QString CaminhoLocal(const QString& path);

// CaminhoLocal(CaminhoDB(code)): a folder of this machine, for the workstation-side codes.
QString CaminhoDBLocal(const QString& code);

} // namespace sicom
