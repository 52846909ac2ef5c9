#include "core/base/Zip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <zip.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace sicom {

namespace {

// CRC-32 (IEEE), the checksum the ZIP format stores for every entry.
const std::array<quint32, 256>& tabelaCrc()
{
    static const std::array<quint32, 256> tabela = [] {
        std::array<quint32, 256> t {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return tabela;
}

quint32 acumularCrc(quint32 crc, const char* dados, qint64 tamanho)
{
    const auto& tabela = tabelaCrc();
    crc = ~crc;
    for (qint64 i = 0; i < tamanho; ++i)
        crc = tabela[(crc ^ quint8(dados[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

struct DadosArquivo
{
    qint64 Tamanho = 0;
    quint32 Crc = 0;
};

// Size and CRC of a file on disk.
bool lerDadosArquivo(const QString& caminho, DadosArquivo& dados, const std::function<void()>& aCada)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    qint64 lidos = 0;
    dados = DadosArquivo();
    while ((lidos = arquivo.read(bloco.data(), bloco.size())) > 0) {
        dados.Crc = acumularCrc(dados.Crc, bloco.constData(), lidos);
        dados.Tamanho += lidos;
        if (aCada && (dados.Tamanho & 0xFFFFF) < lidos) // about every megabyte
            aCada();
    }
    return lidos == 0;
}

// The files to pack: the folder's own first, then each subfolder's, in name order.
void coletar(const QDir& pasta, const QStringList& mascaras, QStringList& arquivos)
{
    const QFileInfoList proprios
        = pasta.entryInfoList(mascaras, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : proprios)
        arquivos.append(info.absoluteFilePath());
    const QFileInfoList subpastas = pasta.entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : subpastas)
        coletar(QDir(info.absoluteFilePath()), mascaras, arquivos);
}

QString erroDe(zip_t* zip)
{
    return QString::fromLocal8Bit(zip_strerror(zip));
}

struct FecharZip
{
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using ZipAberto = std::unique_ptr<zip_t, FecharZip>;

ZipAberto abrirLeitura(const QString& caminho, QString& erro)
{
    int codigo = 0;
    zip_t* zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!zip) {
        zip_error_t detalhe;
        zip_error_init_with_code(&detalhe, codigo);
        erro = QString::fromLocal8Bit(zip_error_strerror(&detalhe));
        zip_error_fini(&detalhe);
    }
    return ZipAberto(zip);
}

// Reads an entry to its end and returns its CRC; libzip also checks the stored CRC.
bool crcDaEntrada(
    zip_t* zip, zip_uint64_t indice, quint32& crc, qint64& tamanho, const std::function<void()>& aCada)
{
    zip_file_t* entrada = zip_fopen_index(zip, indice, 0);
    if (!entrada)
        return false;
    std::array<char, 1 << 16> bloco {};
    crc = 0;
    tamanho = 0;
    zip_int64_t lidos = 0;
    while ((lidos = zip_fread(entrada, bloco.data(), bloco.size())) > 0) {
        crc = acumularCrc(crc, bloco.data(), lidos);
        tamanho += lidos;
        if (aCada && (tamanho & 0xFFFFF) < lidos) // about every megabyte
            aCada();
    }
    zip_fclose(entrada);
    return lidos == 0;
}

QString conferir(const QString& caminhoZip, const QStringList& arquivos, const std::function<void()>& aCada)
{
    QString erro;
    ZipAberto zip = abrirLeitura(caminhoZip, erro);
    if (!zip)
        return QStringLiteral("O arquivo compactado não pôde ser reaberto: ") + erro;
    const zip_int64_t quantidade = zip_get_num_entries(zip.get(), 0);
    if (quantidade != arquivos.size())
        return QStringLiteral("O arquivo compactado tem %1 arquivos; eram esperados %2.")
            .arg(quantidade)
            .arg(arquivos.size());
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString nome = QFileInfo(arquivos[i]).fileName();
        zip_stat_t estado;
        zip_stat_init(&estado);
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &estado) != 0)
            return QStringLiteral("Não foi possível ler a entrada %1: %2").arg(nome, erroDe(zip.get()));
        DadosArquivo disco;
        if (!lerDadosArquivo(arquivos[i], disco, aCada))
            return QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivos[i]);
        quint32 crcLido = 0;
        qint64 tamanhoLido = 0;
        const bool legivel = crcDaEntrada(zip.get(), zip_uint64_t(i), crcLido, tamanhoLido, aCada);
        if (QString::fromUtf8(estado.name) != nome || qint64(estado.size) != disco.Tamanho
            || estado.crc != disco.Crc || !legivel || crcLido != disco.Crc || tamanhoLido != disco.Tamanho)
            return QStringLiteral("A entrada %1 do arquivo compactado não confere com o arquivo em disco.")
                .arg(nome);
    }
    return QString();
}

// The process's file-creation mask, read without changing it (another thread may be creating
// files); the mask is set and put back only where the kernel does not show it.
mode_t mascaraCriacao()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray linha = status.readLine();
            if (linha.startsWith("Umask:")) {
                bool ok = false;
                const uint mascara = linha.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mascara);
            }
        }
    }
    const mode_t mascara = umask(022);
    umask(mascara);
    return mascara;
}

// Called by the library as it compresses, at every step it counts: a thousandth of the work was
// too coarse, since each entry gets an equal share of the range whatever its size, and a month's
// journal file alone took seconds between two calls.
void progressoZip(zip_t*, double, void* aCada)
{
    try {
        (*static_cast<const std::function<void()>*>(aCada))();
    } catch (...) {
        // nothing may cross the library's C frames
    }
}

QString gravar(const QString& caminhoZip, const QStringList& arquivos, const std::function<void()>& aCada)
{
    int codigo = 0;
    zip_t* zip = zip_open(QFile::encodeName(caminhoZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!zip)
        return QStringLiteral("Não foi possível criar o arquivo compactado %1.").arg(caminhoZip);
    if (aCada)
        zip_register_progress_callback_with_state(
            zip, 0.0, progressoZip, nullptr, const_cast<std::function<void()>*>(&aCada));
    for (const QString& caminho : arquivos) {
        zip_source_t* fonte = zip_source_file(zip, QFile::encodeName(caminho).constData(), 0, -1);
        const QByteArray nome = QFileInfo(caminho).fileName().toUtf8();
        if (!fonte || zip_file_add(zip, nome.constData(), fonte, ZIP_FL_ENC_GUESS) < 0) {
            const QString erro = erroDe(zip);
            if (fonte)
                zip_source_free(fonte);
            zip_discard(zip);
            return QStringLiteral("Não foi possível incluir %1: %2").arg(caminho, erro);
        }
    }
    if (zip_close(zip) != 0) {
        const QString erro = erroDe(zip);
        zip_discard(zip);
        return QStringLiteral("Não foi possível gravar o arquivo compactado: ") + erro;
    }
    return QString();
}

} // namespace

ResultadoZip ZiparPasta(const QString& pasta, const QStringList& mascaras, const QString& arquivoZip,
    const std::function<void()>& aCada)
{
    ResultadoZip resultado;
    const QDir raiz(pasta);
    if (!raiz.exists()) {
        resultado.Erro = QStringLiteral("Pasta inexistente: ") + pasta;
        return resultado;
    }
    QStringList encontrados;
    coletar(raiz, mascaras, encontrados);
    QSet<QString> nomes;
    for (const QString& caminho : std::as_const(encontrados)) {
        const QString nome = QFileInfo(caminho).fileName().toUpper();
        if (nomes.contains(nome)) {
            resultado.Ignorados.append(caminho);
            continue;
        }
        nomes.insert(nome);
        resultado.Arquivos.append(caminho);
    }

    // A name of our own beside the archive (its process and a unique part); no mask takes it.
    QTemporaryFile temporario(QFileInfo(arquivoZip).absolutePath() + QStringLiteral("/.zip-")
        + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX.tmp"));
    if (!temporario.open()) {
        resultado.Erro = QStringLiteral("Não foi possível criar um arquivo temporário em ")
            + QFileInfo(arquivoZip).absolutePath();
        return resultado;
    }
    const QString caminhoTemporario = temporario.fileName();
    temporario.close();

    resultado.Erro = gravar(caminhoTemporario, resultado.Arquivos, aCada);
    if (resultado.Erro.isEmpty())
        resultado.Erro = conferir(caminhoTemporario, resultado.Arquivos, aCada);
    if (resultado.Erro.isEmpty()) {
        // The temporary file is its owner's only; the archive is read by whoever shares the
        // folder, like the text files beside it (a new file's permissions under the umask).
        if (::chmod(QFile::encodeName(caminhoTemporario).constData(), 0666 & ~mascaraCriacao()) != 0)
            resultado.Erro = QStringLiteral("Não foi possível ajustar as permissões de %1.").arg(arquivoZip);
    }
    if (resultado.Erro.isEmpty()) {
        std::error_code erro;
        std::filesystem::rename(QFile::encodeName(caminhoTemporario).toStdString(),
            QFile::encodeName(arquivoZip).toStdString(), erro);
        if (erro)
            resultado.Erro = QStringLiteral("Não foi possível gravar %1: %2")
                                 .arg(arquivoZip, QString::fromLocal8Bit(erro.message().c_str()));
        else
            temporario.setAutoRemove(false);
    }
    resultado.Sucesso = resultado.Erro.isEmpty();
    return resultado;
}

QList<EntradaZip> ListarZip(const QString& arquivoZip)
{
    QString erro;
    ZipAberto zip = abrirLeitura(arquivoZip, erro);
    if (!zip)
        throw std::runtime_error(
            (QStringLiteral("Não foi possível abrir %1: %2").arg(arquivoZip, erro)).toStdString());
    QList<EntradaZip> entradas;
    const zip_int64_t quantidade = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < quantidade; ++i) {
        zip_stat_t estado;
        zip_stat_init(&estado);
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &estado) != 0)
            throw std::runtime_error(erroDe(zip.get()).toStdString());
        entradas.append({ QString::fromUtf8(estado.name), qint64(estado.size), estado.crc });
    }
    return entradas;
}

QByteArray LerEntradaZip(const QString& arquivoZip, const QString& nome)
{
    QString erro;
    ZipAberto zip = abrirLeitura(arquivoZip, erro);
    if (!zip)
        throw std::runtime_error(
            (QStringLiteral("Não foi possível abrir %1: %2").arg(arquivoZip, erro)).toStdString());
    zip_file_t* entrada = zip_fopen(zip.get(), nome.toUtf8().constData(), 0);
    if (!entrada)
        throw std::runtime_error((QStringLiteral("Entrada ausente: ") + nome).toStdString());
    QByteArray dados;
    std::array<char, 1 << 16> bloco {};
    zip_int64_t lidos = 0;
    while ((lidos = zip_fread(entrada, bloco.data(), bloco.size())) > 0)
        dados.append(bloco.data(), lidos);
    zip_fclose(entrada);
    if (lidos < 0)
        throw std::runtime_error((QStringLiteral("Entrada ilegível: ") + nome).toStdString());
    return dados;
}

} // namespace sicom
