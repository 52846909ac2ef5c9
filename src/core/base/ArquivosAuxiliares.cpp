/*
 * Chooses the folder for side files. A folder set by tests wins; otherwise the executable's folder
 * is used when a temporary file can be created there, else the per-user application data folder.
 * Write probes are cached per folder for the whole run, and tests may replace the probe. The set
 * folder and the probe live in function-local statics shared by every caller.
 */
#include "core/base/ArquivosAuxiliares.h"

#include "core/base/Caminhos.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace sicom {

namespace {

QString& pastaDefinida()
{
    static QString pasta;
    return pasta;
}

std::function<bool(const QString&)>& testeDefinido()
{
    static std::function<bool(const QString&)> teste;
    return teste;
}

bool podeGravarEm(const QString& pasta)
{
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return false;
    // QTemporaryFile fills the XXXXXX with a unique suffix and removes the file when teste goes
    // out of scope, so the probe leaves nothing behind.
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral("teste_gravacao_XXXXXX.tmp")));
    return teste.open();
}

bool executavelGravavel(const QString& doExecutavel)
{
    // A test probe bypasses the cache, so its answers are never stored and cannot leak into later
    // real probes.
    if (testeDefinido())
        return testeDefinido()(doExecutavel);
    // Whether a folder takes files does not change while the program runs: ask once per folder.
    static QHash<QString, bool> gravavel;
    auto conhecida = gravavel.find(doExecutavel);
    if (conhecida == gravavel.end())
        conhecida = gravavel.insert(doExecutavel, podeGravarEm(doExecutavel));
    return *conhecida;
}

QString pastaPadrao()
{
    const QString doExecutavel = PastaExecutavel();
    if (executavelGravavel(doExecutavel))
        return doExecutavel;
    const QString doUsuario = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(doUsuario);
    return doUsuario;
}

} // namespace

QString PastaArquivosAuxiliares()
{
    // Empty means nothing is set, which is why setting an empty folder restores the default.
    return pastaDefinida().isEmpty() ? pastaPadrao() : pastaDefinida();
}

QString CaminhoArquivoAuxiliar(const QString& nomeArquivo)
{
    return QDir(PastaArquivosAuxiliares()).filePath(nomeArquivo);
}

void DefinirPastaArquivosAuxiliares(const QString& pasta)
{
    pastaDefinida() = pasta;
}

void DefinirTesteGravacaoPasta(std::function<bool(const QString& pasta)> teste)
{
    testeDefinido() = std::move(teste);
}

QString LocalizarArquivoSemCaixa(const QString& pasta, const QString& nomeArquivo)
{
    const QDir dir(pasta);
    const QString exato = dir.filePath(nomeArquivo);
    // Trying the exact name first avoids listing the folder in the common case. When several names
    // differ only by case, the first one in the listing wins.
    if (QFileInfo::exists(exato))
        return exato;
    // Hidden and system entries are listed too, so a file matches whatever its attributes.
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : nomes)
        if (nome.compare(nomeArquivo, Qt::CaseInsensitive) == 0)
            return dir.filePath(nome);
    return exato;
}

} // namespace sicom
