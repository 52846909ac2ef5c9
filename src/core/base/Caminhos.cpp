/*
 * Resolves where the suite's configuration and data live: the executable folder (replaceable by
 * tests), the per-user folder, the GORV.INI to read, and the year's database, data and VELMOR
 * folders. camIniUsuario picks the executable's INI or a per-user copy according to its
 * TERMINAL_SERVICES switch, and LerGorvConfig reads the GORV section of that file. CaminhoDB and
 * ArquivoBaseDados assemble paths in the server's separator style. CaminhoLocal turns drive-letter
 * and UNC paths into paths of this machine. An optional hook runs before each INI lookup, and it
 * lives with the executable folder in function-local statics.
 */
#include "core/base/Caminhos.h"

#include "core/base/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace sicom {

namespace {
const QString kSecao = QStringLiteral("GORV");
const QString kGorvIni = QStringLiteral("GORV.INI");

GanchoConfiguracao& ganchoConfiguracao()
{
    static GanchoConfiguracao gancho;
    return gancho;
}

QString& pastaExecutavelDefinida()
{
    static QString folder;
    return folder;
}

QString comBarraFinal(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Blank means the space character only, as the suite's own trimming does.
QString tiraBrancos(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only spaces are stripped, so "S" followed by a tab still differs from "S".
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// x up to and including its first "GORV_8" (sought without case, written back in upper
// case), or x whole when it has none.
QString ateGorv8(const QString& text)
{
    const QString marca = QStringLiteral("GORV_8");
    // Example: "C:\Sist\gorv_8\dados" has the mark at position 8, giving "C:\Sist\" + "GORV_8" =
    // "C:\Sist\GORV_8".
    const qsizetype pos = text.indexOf(marca, 0, Qt::CaseInsensitive);
    return pos < 0 ? text : text.left(pos) + marca;
}

bool terminalServicesLigado(const QString& iniPath)
{
    const IniFile ini(iniPath);
    // With the default "N" an absent key leaves the switch off; only exactly "S" after trimming
    // turns it on, so a lower-case "s" does not.
    return tiraBrancos(ini.ReadString(kSecao, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")))
        == QStringLiteral("S");
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QString raizDaUnidade(QChar letter)
{
    // Example: for "d:\dados" the variable SICOM_DRIVE_D is read; when it is unset the root is the
    // home folder + "/drive_d".
    const QString variable = QStringLiteral("SICOM_DRIVE_") + letter.toUpper();
    const QString configured = GetEnvVarValue(variable);
    if (!configured.isEmpty())
        return configured;
    return QDir::homePath() + QStringLiteral("/drive_") + letter.toLower();
}
} // namespace

DiretorioError::DiretorioError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString GetEnvVarValue(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString PastaExecutavel()
{
    const QString& defined = pastaExecutavelDefinida();
    if (!defined.isEmpty())
        return comBarraFinal(defined);
    return comBarraFinal(QCoreApplication::applicationDirPath());
}

void DefinirPastaExecutavel(const QString& folder)
{
    pastaExecutavelDefinida() = folder;
}

QString PastaUsuario()
{
    const QString appData = GetEnvVarValue(QStringLiteral("APPDATA"));
    // An APPDATA of spaces only counts as absent. The separator follows APPDATA's own style, and
    // CaminhoLocal then maps a drive-letter value to its local root.
    if (!tiraBrancos(appData).isEmpty()) {
        const QString sep = appData.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
        return CaminhoLocal(
            appData + sep + QStringLiteral("Quendral") + sep + QStringLiteral("GORV_8") + sep);
    }
    // No APPDATA on this platform as a rule: the XDG configuration folder takes its place.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return comBarraFinal(config) + QStringLiteral("Quendral/GORV_8/");
}

GanchoConfiguracao DefinirGanchoConfiguracao(GanchoConfiguracao gancho)
{
    // The previous hook is returned so that a caller can put it back afterwards.
    return std::exchange(ganchoConfiguracao(), std::move(gancho));
}

QString camIniUsuario(const QString& fileName, bool replace)
{
    // The hook runs on every call, before any INI is read, so it can prepare the files that are
    // read next.
    if (ganchoConfiguracao())
        ganchoConfiguracao()();
    const QString pastaExe = PastaExecutavel();
    // The switch always comes from the executable's copy, so that it can be turned off there.
    if (!terminalServicesLigado(pastaExe + fileName))
        return pastaExe;

    const QString pastaUsuario = PastaUsuario();
    const QString arquivoUsuario = pastaUsuario + fileName;
    if (!QFileInfo::exists(arquivoUsuario) || replace) {
        // An existing per-user copy is never overwritten: QFile::copy refuses to.
        if (!QDir().mkpath(pastaUsuario) || !QFile::copy(pastaExe + fileName, arquivoUsuario))
            return pastaExe;
    }
    return QFileInfo::exists(arquivoUsuario) ? pastaUsuario : pastaExe;
}

GorvConfig LerGorvConfig(const QString& iniPath)
{
    const IniFile ini(iniPath);
    GorvConfig config;
    config.ano = ini.ReadString(kSecao, QStringLiteral("Ano"), QString());
    config.servidor = ini.ReadString(kSecao, QStringLiteral("Servidor"), QString());
    // Only an exact "LINUX" switches CaminhoDB to forward slashes; any other value, the default
    // included, gives backslashes.
    config.soServidor = ini.ReadString(kSecao, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    config.caminhoBaseDados = ini.ReadString(kSecao, QStringLiteral("Caminho_Base_Dados"), QString());
    config.diretorioServidor = ini.ReadString(kSecao, QStringLiteral("Diretorio_Servidor"), QString());
    config.diretorioServidorVelmor
        = ini.ReadString(kSecao, QStringLiteral("Diretorio_Servidor_VELMOR"), QString());
    return config;
}

GorvConfig LerGorvConfig()
{
    return LerGorvConfig(camIniUsuario(kGorvIni, false) + kGorvIni);
}

QString CaminhoDB(const GorvConfig& config, const QString& code)
{
    // s is the server's separator for paths under Caminho_Base_Dados; barra is always a backslash
    // and is used under Diretorio_Servidor and its VELMOR counterpart.
    const QString s
        = config.soServidor == QStringLiteral("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    const QString barra = QStringLiteral("\\");
    const QString arqAno = QStringLiteral("ARQ") + config.ano;
    const bool comServidor = !config.servidor.isEmpty();
    const QString codigo = code.toUpper();

    // Example: year "2017", Caminho_Base_Dados "C:\GORV\" on Windows gives "C:\GORV\ARQ2017\", and
    // with Servidor "srv" gives "srv:C:\GORV\ARQ2017\". No separator is added before ARQ, so the
    // key must end with one.
    if (codigo == QStringLiteral("B")) {
        const QString pasta = config.caminhoBaseDados + arqAno + s;
        return comServidor ? config.servidor + u':' + pasta : pasta;
    }
    if (codigo == QStringLiteral("D"))
        return comServidor ? config.diretorioServidor + arqAno + barra : config.caminhoBaseDados + arqAno + s;
    if (codigo == QStringLiteral("TD")) {
        if (comServidor) {
            // A blank VELMOR key falls back to Diretorio_Servidor.
            const QString velmor = tiraBrancos(config.diretorioServidorVelmor).isEmpty()
                ? config.diretorioServidor
                : config.diretorioServidorVelmor;
            QString pasta = ateGorv8(velmor);
            if (!pasta.endsWith(barra))
                pasta += barra;
            return pasta + QStringLiteral("VELMOR") + barra;
        }
        QString pasta = ateGorv8(config.caminhoBaseDados);
        if (!pasta.endsWith(s))
            pasta += s;
        return pasta + QStringLiteral("VELMOR") + s;
    }
    // Any other code gives empty text.
    return QString();
}

QString ArquivoBaseDados(const GorvConfig& config)
{
    const QString arquivo = QStringLiteral("GORV") + config.ano + QStringLiteral(".FDB");
    const QString& base = config.caminhoBaseDados;
    // Recognises a Unix-style server path: forward slashes only and no drive letter. Example: base
    // "/srv/gorv", Servidor "db", year "2017" gives "db:/srv/gorv/ARQ2017/GORV2017.FDB"; every
    // other case goes through CaminhoDB with code B.
    const bool caminhoComBarra = base.contains(u'/') && !base.contains(u'\\')
        && !(base.size() >= 2 && isAsciiLetter(base[0]) && base[1] == u':');
    if (config.servidor.isEmpty() || !caminhoComBarra)
        return CaminhoDB(config, QStringLiteral("B")) + arquivo;
    return config.servidor + u':' + comBarraFinal(base) + QStringLiteral("ARQ") + config.ano + u'/' + arquivo;
}

QString CaminhoDB(const QString& code)
{
    const GorvConfig config = LerGorvConfig();
    // With a server the year's folders are the server's: without Diretorio_Servidor they would
    // become a relative "ARQ<ano>" folder of wherever the program happens to stand.
    const QString codigo = code.toUpper();
    // Only D, or TD with its VELMOR key blank as well, throws here; code B needs neither key.
    if (!config.servidor.isEmpty() && tiraBrancos(config.diretorioServidor).isEmpty()
        && (codigo == QStringLiteral("D")
            || (codigo == QStringLiteral("TD") && tiraBrancos(config.diretorioServidorVelmor).isEmpty())))
        throw DiretorioError(QStringLiteral(
            "A chave Diretorio_Servidor não está preenchida na seção [GORV] do arquivo GORV.INI "
            "da pasta \"%1\". Com a chave Servidor preenchida, é ela que indica a pasta "
            "dos arquivos do ano no servidor.\r\rPreencha-a e abra o módulo novamente.")
                                 .arg(QDir::toNativeSeparators(camIniUsuario(kGorvIni, false))));
    const QString pasta = CaminhoDB(config, code);
    // Only TD with a server creates its folder, through the local mapping; D folders and local TD
    // folders are not created here.
    if (code.toUpper() == QStringLiteral("TD") && !config.servidor.isEmpty()) {
        const QString local = CaminhoLocal(pasta);
        if (!QFileInfo(local).isDir() && !QDir().mkpath(local))
            throw DiretorioError(QStringLiteral("Não é possível criar o diretório: ") + local);
    }
    return pasta;
}

QString CaminhoLocal(const QString& path)
{
    QString local = path;
    // A UNC path only has its separators turned: "\\srv\share" becomes "//srv/share".
    if (local.startsWith(QStringLiteral("\\\\")))
        return local.replace(u'\\', u'/');
    // A drive letter counts only alone ("D:") or followed by a separator; a drive-relative
    // "D:dados" falls through to separator replacement.
    if (local.size() >= 2 && isAsciiLetter(local[0]) && local[1] == u':'
        && (local.size() == 2 || local[2] == u'\\' || local[2] == u'/')) {
        QString root = raizDaUnidade(local[0]);
        QString rest = local.mid(2).replace(u'\\', u'/');
        // This avoids a double slash: root "/mnt/d/" with rest "/dados" gives "/mnt/d/dados", and
        // "D:" alone gives the root with a final slash.
        if (root.endsWith(u'/') && rest.startsWith(u'/'))
            root.chop(1);
        return rest.isEmpty() ? comBarraFinal(root) : root + rest;
    }
    return local.replace(u'\\', u'/');
}

QString CaminhoDBLocal(const QString& code)
{
    return CaminhoLocal(CaminhoDB(code));
}

} // namespace sicom
