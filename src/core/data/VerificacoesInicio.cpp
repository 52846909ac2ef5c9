/*
 * Three start-up checks, each returning an empty string when it passes and otherwise the refusal
 * text for the user. The year check compares text only; the script check reads table VERSAO
 * through the data module's shared query, so it needs an open connection; the tool check looks
 * only at a file beside the executable and its version.
 */
#include "core/data/VerificacoesInicio.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/FileVersion.h"
#include "core/base/Funcoes.h"
#include "core/data/BaseDados.h"

#include <QFileInfo>

namespace sicom {

QString MotivoRecusaAno(const QString& ano)
{
    // Compared as text, so the year must be exactly the plain decimal form: "02017" or "2017 " is
    // refused.
    if (ano == QString::number(AnoPermitidoSicom))
        return QString();
    return QStringLiteral("Atenção! Execução permitida somente para bases de 2017! Exercício Atual: ") + ano;
}

QString MotivoRecusaScript(const QString& exercicio)
{
    // The shared query is closed before use, dropping whatever it held, and closed again after
    // reading, so it is left closed for its next user.
    SqlDataSet& consulta = DM->QrAtualiza;
    consulta.Close();
    consulta.Open(QStringLiteral("SELECT * FROM VERSAO"));
    // No row at all is as old as it gets.
    const int script = consulta.IsEmpty() ? 0 : consulta.FieldByName(QStringLiteral("NROSCRIPT")).AsInteger();
    consulta.Close();
    // Example: NROSCRIPT 9084 gives the message ending in "Versão Atual: \"9084\""; 9085 or more
    // passes.
    if (script >= ScriptMinimoSicom)
        return QString();
    return QStringLiteral("Atualize e Execute o arquivo \"VELMOR\" (Definição das Tabelas(Velmor)) do atual "
                          "exercício (")
        + exercicio + QStringLiteral(")") + QStringLiteral("\r\r") + QStringLiteral("Versão Atual: \"")
        + QString::number(script) + QStringLiteral("\"");
}

QString MotivoRecusaZorni8(const QString& exercicio)
{
    // Windows file names: the file is found whatever the case of its name.
    const QString encontrado = LocalizarArquivoSemCaixa(PastaExecutavel(), QStringLiteral("zorni8.exe"));
    if (!QFileInfo(encontrado).isFile())
        return QStringLiteral("Arquivo \"ZORNI8\" (GORV - Auxiliares(Velmor)) não foi "
                              "encontrado.\r\rAtualize seu sistema.");
    // A file without a readable version is left alone.
    if (!ReadFileVersion(encontrado))
        return QString();
    const QString versao = GetFileVersion(encontrado);
    bool numero = false;
    const int valor = versao.toInt(&numero);
    // A version text that is not a whole number passes too, like an unreadable one; only a numeric
    // version below the minimum is refused, so "800211" is refused and "800212" passes.
    if (!numero || valor >= VersaoMinimaZorni8Sicom)
        return QString();
    return QStringLiteral("Atualize e Execute o arquivo \"ZORNI8\" (GORV - Auxiliares(Velmor)) do atual "
                          "exercício (")
        + exercicio + QStringLiteral(")") + QStringLiteral("\r\r") + QStringLiteral("Versão Atual: \"")
        + versao + QStringLiteral("\"");
}

} // namespace sicom
