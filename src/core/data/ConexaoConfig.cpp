/*
 * Reads the connection settings from GORV.INI in the user's settings folder. faltaNoGorvIni first
 * works out in Portuguese why the file cannot name the database: missing, unreadable, oversized,
 * empty, without the [GORV] section, or with a blank Ano or Caminho_Base_Dados.
 * LerConfiguracaoConexao raises that text as a ConfiguracaoGorvError. Otherwise it fills
 * ConnectionSettings from LerGorvConfig and from other [GORV] keys, and blank keys fall back to
 * built-in defaults. ConexaoBeforeConnect adds a check that the client library loads, and shows an
 * error box and asks the application to end when it does not.
 */
#include "core/data/ConexaoConfig.h"

#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/FimAplicacao.h"
#include "core/base/IniFile.h"
#include "core/data/FbClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace sicom {

namespace {
const QString kSecao = QStringLiteral("GORV");
const QString kGorvIni = QStringLiteral("GORV.INI");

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

// Only the space character counts as blank, so an empty text is blank and "  " is blank, but a
// value holding a tab is not.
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
    // The empty default makes an absent key and a key of only spaces both end up as padrao.
    const QString value = ini.ReadString(kSecao, key, QString());
    return ehBranco(value) ? padrao : value;
}
// Why GORV.INI in pasta cannot give the database; empty when it can.
QString faltaNoGorvIni(const QString& pasta)
{
    const QString onde = QDir::toNativeSeparators(pasta);
    const QString inicio = QStringLiteral("O arquivo de configuração GORV.INI");
    // The file name is appended with no separator added, so pasta must already end in one.
    const QString arquivo = pasta + kGorvIni;
    const QFileInfo info(arquivo);
    if (!info.exists())
        return inicio + QStringLiteral(" não foi encontrado na pasta \"%1\".").arg(onde);
    QFile leitura(arquivo);
    // The isFile test runs first and short-circuits, so a folder named GORV.INI is never opened;
    // it gets "não é um arquivo" instead of an open error.
    if (!info.isFile() || !leitura.open(QIODevice::ReadOnly))
        return inicio
            + QStringLiteral(" da pasta \"%1\" não pôde ser lido (%2).")
                  .arg(onde, info.isFile() ? leitura.errorString() : QStringLiteral("não é um arquivo"));
    // A file far larger than any settings file is refused unread, at once: reading it would
    // keep the start-up busy for minutes with nothing shown.
    if (info.size() > IniFile::TamanhoMaximo)
        return inicio
            + QStringLiteral(" da pasta \"%1\" tem %2 MB, muito mais do que um arquivo de configuração "
                             "tem (até 1 MB): ele não foi lido.")
                  .arg(onde,
                      QLocale(QLocale::Portuguese, QLocale::Brazil)
                          .toString(double(info.size()) / (1024 * 1024), 'f', 1));
    // A file of only whitespace counts as empty. The size check above bounds this read, and
    // IniFile then reads the file a second time.
    if (leitura.readAll().trimmed().isEmpty())
        return inicio + QStringLiteral(" da pasta \"%1\" está vazio.").arg(onde);
    const IniFile ini(arquivo);
    if (!ini.SectionExists(kSecao))
        return inicio + QStringLiteral(" da pasta \"%1\" não tem a seção [GORV].").arg(onde);
    // Only these two keys must be filled in; the other keys have defaults.
    for (const QString& chave : { QStringLiteral("Ano"), QStringLiteral("Caminho_Base_Dados") })
        if (ehBranco(ini.ReadString(kSecao, chave, QString())))
            return inicio
                + QStringLiteral(" da pasta \"%1\" não tem a chave %2 preenchida na seção [GORV].")
                      .arg(onde, chave);
    return QString();
}
} // namespace

// toStdString gives UTF-8, which message() decodes back with fromUtf8, so accented text survives.
ConfiguracaoGorvError::ConfiguracaoGorvError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString BibliotecaCliente(const QString& dllValue)
{
    return ehBranco(dllValue) ? QStringLiteral("gds32.DLL") : dllValue;
}

ConnectionSettings LerConfiguracaoConexao()
{
    ConnectionSettings settings;
    const QString pastaIni = camIniUsuario(kGorvIni, false);
    const QString falta = faltaNoGorvIni(pastaIni);
    // The diagnosis runs before any parsing, so a broken file is reported rather than read as
    // empty defaults. "\r\r" separates the cause from the advice in the dialog text.
    if (!falta.isEmpty())
        throw ConfiguracaoGorvError(falta
            + QStringLiteral("\r\rCorrija o arquivo (ou reinstale o sistema) e "
                             "abra o módulo novamente."));
    const QString arquivoIni = pastaIni + kGorvIni;
    // The same file is parsed twice: LerGorvConfig for the year and the database, and this IniFile
    // for DLL and the credentials.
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
    // A ConfiguracaoGorvError from the read propagates before the library check, so no driver box
    // appears for a bad GORV.INI.
    ConnectionSettings settings = LerConfiguracaoConexao();
    // The driver here is the Firebird client library itself; without it nothing can connect.
    if (!fb::ClientLibraryLoadable(settings.clientLibrary)) {
        settings.driverMissing = true;
        dialogs().Error(mensagemDriverAusente(), QStringLiteral("Erro na Base de Dados"));
        // If SolicitarFimDaAplicacao returns, the settings are still returned, and driverMissing
        // is the caller's sign not to connect.
        SolicitarFimDaAplicacao();
    }
    return settings;
}

} // namespace sicom
