#include "core/base/Zip.h"

#include "core/base/GravacaoSegura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace sicom {

namespace {

// CRC-32 (IEEE), the checksum the ZIP format stores for every entry.
quint32 acumularCrc(quint32 crc, const char* dados, qint64 tamanho)
{
    while (tamanho > 0) {
        const uInt parte = uInt(std::min<qint64>(tamanho, 1 << 30));
        crc = quint32(crc32(crc, reinterpret_cast<const Bytef*>(dados), parte));
        dados += parte;
        tamanho -= parte;
    }
    return crc;
}

} // namespace

// A stream made here is checked once, where it is made, so that the archive's own check need not
// inflate it again.
bool DeflacaoDevolve(
    const QByteArray& comprimido, qint64 tamanho, quint32 crc, const std::function<bool()>& seguir)
{
    // Runs on the early compression's thread too, where nothing may be raised: without memory
    // for its block the stream is simply not taken.
    std::vector<char> saida;
    try {
        saida.resize(std::size_t(1) << 18);
    } catch (const std::bad_alloc&) {
        return false;
    }
    z_stream fluxo {};
    if (inflateInit2(&fluxo, -MAX_WBITS) != Z_OK)
        return false;
    const char* entrada = comprimido.constData();
    qint64 restantes = comprimido.size();
    qint64 inflados = 0;
    quint32 crcInflado = 0;
    int resultado = Z_OK;
    while (resultado == Z_OK && (!seguir || seguir())) {
        if (fluxo.avail_in == 0 && restantes > 0) {
            const qint64 parte = std::min<qint64>(restantes, 1 << 30);
            fluxo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entrada));
            fluxo.avail_in = uInt(parte);
            entrada += parte;
            restantes -= parte;
        }
        fluxo.next_out = reinterpret_cast<Bytef*>(saida.data());
        fluxo.avail_out = uInt(saida.size());
        resultado = inflate(&fluxo, Z_NO_FLUSH);
        const qint64 produzidos = qint64(saida.size()) - fluxo.avail_out;
        crcInflado = acumularCrc(crcInflado, saida.data(), produzidos);
        inflados += produzidos;
    }
    const bool inteiro = resultado == Z_STREAM_END && fluxo.avail_in == 0 && restantes == 0;
    inflateEnd(&fluxo);
    return inteiro && inflados == tamanho && crcInflado == crc;
}

namespace {

// Runs independent tasks on a few threads while the calling thread stays free to
// call aCada: a task reports each step of its work through `avancar` (any thread), and every step
// reported becomes one call of aCada on the calling thread, which may repaint a window.
class TarefasParalelas
{
public:
    using Tarefa = std::function<void(int tarefa, int trabalhador, const std::function<void()>& avancar)>;

    static int Trabalhadores(int quantidade)
    {
        const int nucleos = int(std::max(1u, std::thread::hardware_concurrency()));
        return std::max(1, std::min({ quantidade, nucleos, 8 }));
    }

    // Tasks are started in the order given (the largest first keeps every thread busy to the end).
    // Returns, per task, whether it raised (nothing may leave a thread).
    static std::vector<bool> Executar(const std::vector<int>& ordem, int trabalhadores, const Tarefa& tarefa,
        const std::function<void()>& aCada)
    {
        std::vector<char> falhou(ordem.size(), 0);
        std::mutex trava;
        std::condition_variable sinal;
        std::atomic<int> proxima { 0 };
        std::atomic<qint64> passos { 0 };
        int ativos = trabalhadores;
        const std::function<void()> avancar = [&] {
            passos.fetch_add(1, std::memory_order_relaxed);
            if (aCada)
                sinal.notify_one();
        };
        std::vector<std::thread> threads;
        threads.reserve(std::size_t(trabalhadores));
        for (int t = 0; t < trabalhadores; ++t)
            threads.emplace_back([&, t] {
                for (int i = proxima++; i < int(ordem.size()); i = proxima++) {
                    try {
                        tarefa(ordem[std::size_t(i)], t, avancar);
                    } catch (...) {
                        falhou[std::size_t(ordem[std::size_t(i)])] = 1; // e.g. out of memory
                    }
                }
                const std::lock_guard<std::mutex> guarda(trava);
                --ativos;
                sinal.notify_one();
            });
        qint64 avisados = 0;
        for (;;) {
            bool fim = false;
            {
                std::unique_lock<std::mutex> espera(trava);
                sinal.wait_for(espera, std::chrono::milliseconds(20));
                fim = ativos == 0;
            }
            for (const qint64 feitos = passos.load(); avisados < feitos; ++avisados)
                if (aCada)
                    aCada();
            if (fim)
                break;
        }
        for (std::thread& thread : threads)
            thread.join();
        return std::vector<bool>(falhou.begin(), falhou.end());
    }
};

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

// The files' indexes, the largest first: started first, it does not finish alone at the end.
std::vector<int> OrdemPorTamanho(const QStringList& arquivos)
{
    std::vector<std::pair<qint64, int>> tamanhos;
    tamanhos.reserve(std::size_t(arquivos.size()));
    for (int i = 0; i < arquivos.size(); ++i)
        tamanhos.emplace_back(QFileInfo(arquivos[i]).size(), i);
    std::stable_sort(
        tamanhos.begin(), tamanhos.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> ordem;
    ordem.reserve(tamanhos.size());
    for (const auto& par : tamanhos)
        ordem.push_back(par.second);
    return ordem;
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

// An entry whose compressed bytes were made here and inflated back to the file when made: the
// archive's check compares its stored bytes with them instead of inflating them once more.
struct EntradaFeita
{
    bool Conferida = false;
    qint64 TamanhoComprimido = 0;
    quint32 CrcComprimido = 0;
};

// Reads an entry to its end and returns its CRC; libzip also checks the stored CRC. With
// `comprimida`, the entry's stored bytes as they are, not inflated (the CRC is theirs).
bool crcDaEntrada(zip_t* zip, zip_uint64_t indice, bool comprimida, quint32& crc, qint64& tamanho,
    const std::function<void()>& aCada)
{
    zip_file_t* entrada = zip_fopen_index(zip, indice, comprimida ? ZIP_FL_COMPRESSED : 0);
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

QString conferir(const QString& caminhoZip, const QStringList& arquivos,
    const std::vector<EntradaFeita>& feitas, const std::function<void()>& aCada)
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
    std::vector<zip_stat_t> estados(std::size_t(arquivos.size()));
    for (int i = 0; i < arquivos.size(); ++i) {
        zip_stat_init(&estados[std::size_t(i)]);
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &estados[std::size_t(i)]) != 0)
            return QStringLiteral("Não foi possível ler a entrada %1: %2")
                .arg(QFileInfo(arquivos[i]).fileName(), erroDe(zip.get()));
    }

    // The files on disk and the entries are read back as separate tasks (the largest file's two
    // readings run side by side), each thread through its own handle; the first fault in archive
    // order is the one told.
    struct Leitura
    {
        DadosArquivo Disco;
        bool DiscoLido = false;
        quint32 Crc = 0;
        qint64 Tamanho = 0;
        bool EntradaLida = false;
        QString ErroAbertura;
    };
    const int quantas = int(arquivos.size());
    const int trabalhadores = TarefasParalelas::Trabalhadores(2 * quantas);
    std::vector<ZipAberto> leitores(static_cast<std::size_t>(trabalhadores));
    leitores[0] = std::move(zip);
    std::vector<Leitura> leituras(std::size_t(arquivos.size()));
    const auto lerDeNovo = [&](int tarefa, int trabalhador, const std::function<void()>& avancar) {
        const int i = tarefa / 2;
        Leitura& leitura = leituras[std::size_t(i)];
        if (tarefa % 2 == 1) {
            leitura.DiscoLido = lerDadosArquivo(arquivos[i], leitura.Disco, avancar);
            return;
        }
        ZipAberto& leitor = leitores[std::size_t(trabalhador)];
        if (!leitor) {
            QString motivo;
            leitor = abrirLeitura(caminhoZip, motivo);
            if (!leitor) {
                leitura.ErroAbertura
                    = QStringLiteral("O arquivo compactado não pôde ser reaberto: ") + motivo;
                return;
            }
        }
        leitura.EntradaLida = crcDaEntrada(leitor.get(), zip_uint64_t(i), feitas[std::size_t(i)].Conferida,
            leitura.Crc, leitura.Tamanho, avancar);
    };
    std::vector<int> ordem;
    for (const int i : OrdemPorTamanho(arquivos)) {
        ordem.push_back(2 * i);
        ordem.push_back(2 * i + 1);
    }
    const std::vector<bool> falharam = TarefasParalelas::Executar(ordem, trabalhadores, lerDeNovo, aCada);
    for (int i = 0; i < quantas; ++i) {
        const QString nome = QFileInfo(arquivos[i]).fileName();
        const Leitura& leitura = leituras[std::size_t(i)];
        const zip_stat_t& estado = estados[std::size_t(i)];
        if (falharam[std::size_t(2 * i)] || falharam[std::size_t(2 * i + 1)])
            return QStringLiteral("Não foi possível conferir a entrada %1.").arg(nome);
        if (!leitura.ErroAbertura.isEmpty())
            return leitura.ErroAbertura;
        if (!leitura.DiscoLido)
            return QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivos[i]);
        // An entry made here holds the very bytes that were inflated back to the file when made.
        const EntradaFeita& feita = feitas[std::size_t(i)];
        const bool conteudoConfere = feita.Conferida
            ? estado.comp_method == ZIP_CM_DEFLATE && qint64(estado.comp_size) == feita.TamanhoComprimido
                && leitura.Tamanho == feita.TamanhoComprimido && leitura.Crc == feita.CrcComprimido
            : leitura.Crc == leitura.Disco.Crc && leitura.Tamanho == leitura.Disco.Tamanho;
        if (QString::fromUtf8(estado.name) != nome || qint64(estado.size) != leitura.Disco.Tamanho
            || estado.crc != leitura.Disco.Crc || !leitura.EntradaLida || !conteudoConfere)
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

// Called by the library as it writes the archive.
void progressoZip(zip_t*, double, void* aCada)
{
    try {
        (*static_cast<const std::function<void()>*>(aCada))();
    } catch (...) {
        // nothing may cross the library's C frames
    }
}

// zlib's own default level, not the library's strongest: at the strongest a large month's
// journal (half a gigabyte of mostly blank columns) takes longer to compress than the run takes
// to write it, and the archive waited seconds for it, for files only a tenth smaller. With the
// library's stream parameters, a file compressed here gives the very bytes the library writes
// when told this level.
constexpr int kNivelCompressao = 6;
// The entry's flags for the level, as the library sets them: "fast" below 3, "maximum" above 7.
constexpr zip_uint16_t kBitsNivel = kNivelCompressao < 3 ? 2 << 1 : kNivelCompressao > 7 ? 1 << 1 : 0;
constexpr zip_uint16_t kMascaraBits = 0x0836; // the entry flags a source may set
constexpr zip_uint8_t kVersaoDeflate = 20;
constexpr qint64 kPasso = 1 << 16; // a step of the work, as told to the caller

// One file compressed ahead of the archive's writing, by the library's own rules, so that the
// slow part (deflate) runs for several files at once; the library then
// copies the compressed bytes in.
struct EntradaPronta
{
    QByteArray Comprimido;
    quint32 Crc = 0;
    qint64 Tamanho = 0;
    time_t Modificado = 0;
    mode_t Modo = 0;
    bool Pronta = false; // false: left to the library (an empty file, or not smaller compressed)
    // When Pronta: the CRC of Comprimido, a stream already inflated back to the file's bytes.
    quint32 CrcComprimido = 0;
    QString Erro;
    qint64 Lidos = 0;
    zip_error_t ErroZip {};
};

// The stream the library writes for an entry: raw deflate at its level and defaults. Fed the
// same bytes, in blocks of any size, it gives the same compressed bytes.
class Deflacao
{
public:
    Deflacao()
        : m_iniciada(deflateInit2(&m_fluxo, kNivelCompressao, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL,
                         Z_DEFAULT_STRATEGY)
            == Z_OK)
    {
    }
    ~Deflacao()
    {
        if (m_iniciada)
            deflateEnd(&m_fluxo);
    }
    Deflacao(const Deflacao&) = delete;
    Deflacao& operator=(const Deflacao&) = delete;

    bool Iniciada() const { return m_iniciada; }

    // The next bytes (fim: and the end of the stream); false on a fault of the library.
    bool Comprimir(const char* dados, qint64 tamanho, bool fim)
    {
        while (tamanho > 0) {
            const qint64 parte = std::min<qint64>(tamanho, 1 << 30);
            if (!Passo(dados, parte, Z_NO_FLUSH))
                return false;
            dados += parte;
            tamanho -= parte;
        }
        return !fim || Passo(nullptr, 0, Z_FINISH);
    }

    // The compressed bytes (after the end of the stream).
    QByteArray Tomar()
    {
        m_saida.resize(m_usados);
        m_usados = 0;
        return std::exchange(m_saida, QByteArray());
    }

private:
    bool Passo(const char* dados, qint64 tamanho, int modo)
    {
        m_fluxo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados));
        m_fluxo.avail_in = uInt(tamanho);
        int resultado = Z_OK;
        do {
            if (m_saida.size() - m_usados < kPasso)
                m_saida.resize(std::max<qint64>(m_saida.size() * 2, m_usados + kPasso));
            m_fluxo.next_out = reinterpret_cast<Bytef*>(m_saida.data() + m_usados);
            m_fluxo.avail_out = uInt(m_saida.size() - m_usados);
            resultado = deflate(&m_fluxo, modo);
            m_usados = m_saida.size() - m_fluxo.avail_out;
        } while (m_fluxo.avail_in > 0 || (modo == Z_FINISH && resultado == Z_OK));
        return modo == Z_FINISH ? resultado == Z_STREAM_END : resultado == Z_OK || resultado == Z_BUF_ERROR;
    }

    z_stream m_fluxo {};
    bool m_iniciada = false;
    QByteArray m_saida;
    qint64 m_usados = 0;
};

bool tomarAntecipada(const struct stat& info, EntradaPronta& entrada, const std::function<void()>& avancar);

std::function<void(const QString&)>& antesDaConferencia()
{
    static std::function<void(const QString&)> antes;
    return antes;
}

bool comprimir(const QString& caminho, EntradaPronta& entrada, const std::function<void()>& avancar)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        entrada.Erro = arquivo.errorString();
        return false;
    }
    struct stat info
    {
    };
    if (::fstat(arquivo.handle(), &info) != 0 || !S_ISREG(info.st_mode)) {
        entrada.Erro = QStringLiteral("não é um arquivo comum");
        return false;
    }
    entrada.Modificado = info.st_mtime;
    entrada.Modo = info.st_mode;
    if (info.st_size == 0)
        return true; // the library stores an empty file as it is
    if (tomarAntecipada(info, entrada, avancar))
        return true;

    Deflacao deflacao;
    if (!deflacao.Iniciada()) {
        entrada.Erro = QStringLiteral("memória insuficiente");
        return false;
    }
    QByteArray bloco(int(kPasso), Qt::Uninitialized);
    bool bom = true;
    qint64 lidos = 0;
    while (bom && (lidos = arquivo.read(bloco.data(), bloco.size())) > 0) {
        entrada.Crc = acumularCrc(entrada.Crc, bloco.constData(), lidos);
        entrada.Tamanho += lidos;
        bom = deflacao.Comprimir(bloco.constData(), lidos, false);
        avancar();
    }
    bom = bom && lidos == 0 && deflacao.Comprimir(nullptr, 0, true);
    if (!bom || entrada.Tamanho != info.st_size) {
        entrada.Erro
            = lidos < 0 ? arquivo.errorString() : QStringLiteral("o arquivo mudou durante a leitura");
        return false;
    }
    entrada.Comprimido = deflacao.Tomar();
    // A file that does not shrink is the library's to store or compress by its own rule, and so
    // is one whose stream would not give it back.
    entrada.Pronta = entrada.Comprimido.size() < entrada.Tamanho
        && DeflacaoDevolve(entrada.Comprimido, entrada.Tamanho, entrada.Crc);
    if (entrada.Pronta)
        entrada.CrcComprimido = acumularCrc(0, entrada.Comprimido.constData(), entrada.Comprimido.size());
    else
        entrada.Comprimido = QByteArray();
    return true;
}

zip_int64_t fontePronta(void* dados, void* destino, zip_uint64_t tamanho, zip_source_cmd_t comando)
{
    EntradaPronta& entrada = *static_cast<EntradaPronta*>(dados);
    switch (comando) {
    case ZIP_SOURCE_OPEN:
        entrada.Lidos = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 parte = std::min<qint64>(qint64(tamanho), entrada.Comprimido.size() - entrada.Lidos);
        std::memcpy(destino, entrada.Comprimido.constData() + entrada.Lidos, std::size_t(parte));
        entrada.Lidos += parte;
        return parte;
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (tamanho < sizeof(zip_stat_t))
            break;
        zip_stat_t& estado = *static_cast<zip_stat_t*>(destino);
        zip_stat_init(&estado);
        estado.valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC
            | ZIP_STAT_MTIME | ZIP_STAT_ENCRYPTION_METHOD;
        estado.size = zip_uint64_t(entrada.Tamanho);
        estado.comp_size = zip_uint64_t(entrada.Comprimido.size());
        estado.comp_method = ZIP_CM_DEFLATE;
        estado.encryption_method = ZIP_EM_NONE;
        estado.crc = entrada.Crc;
        estado.mtime = entrada.Modificado;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        if (tamanho < sizeof(zip_file_attributes_t))
            break;
        // What the library's own file source and compression give an entry.
        zip_file_attributes_t& atributos = *static_cast<zip_file_attributes_t*>(destino);
        atributos.valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES
            | ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        atributos.host_system = ZIP_OPSYS_UNIX;
        atributos.external_file_attributes
            = (zip_uint32_t(entrada.Modo) << 16) | ((entrada.Modo & S_IWUSR) ? 0 : 1);
        atributos.version_needed = kVersaoDeflate;
        atributos.general_purpose_bit_flags = kBitsNivel;
        atributos.general_purpose_bit_mask = kMascaraBits;
        return sizeof(zip_file_attributes_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&entrada.ErroZip, destino, tamanho);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS,
            ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    default:
        break;
    }
    zip_error_set(&entrada.ErroZip, ZIP_ER_INVAL, 0);
    return -1;
}

QString gravar(const QString& caminhoZip, const QStringList& arquivos, const QString& comentario,
    const std::function<void()>& aCada, std::vector<EntradaFeita>& feitas)
{
    // The files are compressed first, several at a time, then written in their order.
    std::vector<EntradaPronta> prontas(std::size_t(arquivos.size()));
    const auto comprimirArquivo = [&](int i, int, const std::function<void()>& avancar) {
        comprimir(arquivos[i], prontas[std::size_t(i)], avancar);
    };
    const std::vector<bool> falharam = TarefasParalelas::Executar(OrdemPorTamanho(arquivos),
        TarefasParalelas::Trabalhadores(int(arquivos.size())), comprimirArquivo, aCada);
    for (std::size_t i = 0; i < prontas.size(); ++i)
        if (falharam[i])
            prontas[i].Erro = QStringLiteral("memória insuficiente");
    for (int i = 0; i < arquivos.size(); ++i)
        if (!prontas[std::size_t(i)].Erro.isEmpty())
            return QStringLiteral("Não foi possível incluir %1: %2")
                .arg(arquivos[i], prontas[std::size_t(i)].Erro);

    int codigo = 0;
    zip_t* zip = zip_open(QFile::encodeName(caminhoZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!zip)
        return QStringLiteral("Não foi possível criar o arquivo compactado %1.").arg(caminhoZip);
    if (aCada)
        zip_register_progress_callback_with_state(
            zip, 0.0, progressoZip, nullptr, const_cast<std::function<void()>*>(&aCada));
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString& caminho = arquivos[i];
        EntradaPronta& pronta = prontas[std::size_t(i)];
        zip_error_init(&pronta.ErroZip);
        zip_source_t* fonte = pronta.Pronta
            ? zip_source_function(zip, fontePronta, &pronta)
            : zip_source_file(zip, QFile::encodeName(caminho).constData(), 0, -1);
        const QByteArray nome = QFileInfo(caminho).fileName().toUtf8();
        if (!fonte || zip_file_add(zip, nome.constData(), fonte, ZIP_FL_ENC_GUESS) < 0) {
            const QString erro = erroDe(zip);
            if (fonte)
                zip_source_free(fonte);
            zip_discard(zip);
            return QStringLiteral("Não foi possível incluir %1: %2").arg(caminho, erro);
        }
    }
    feitas.assign(prontas.size(), EntradaFeita());
    for (std::size_t i = 0; i < prontas.size(); ++i)
        if (prontas[i].Pronta)
            feitas[i] = { true, qint64(prontas[i].Comprimido.size()), prontas[i].CrcComprimido };
    const QByteArray textoComentario = comentario.toUtf8();
    if (!textoComentario.isEmpty()
        && zip_set_archive_comment(zip, textoComentario.constData(), zip_uint16_t(textoComentario.size()))
            != 0) {
        const QString erro = erroDe(zip);
        zip_discard(zip);
        return QStringLiteral("Não foi possível gravar o comentário do arquivo compactado: ") + erro;
    }
    const bool fechado = zip_close(zip) == 0;
    QString erro;
    if (!fechado) {
        erro = QStringLiteral("Não foi possível gravar o arquivo compactado: ") + erroDe(zip);
        zip_discard(zip);
    }
    for (EntradaPronta& pronta : prontas)
        zip_error_fini(&pronta.ErroZip);
    return erro;
}

} // namespace

struct CompressaoAntecipada::Trabalho
{
    std::mutex Trava;
    std::condition_variable Sinal;
    qint64 Gravados = 0; // what the writer has put in the file so far
    bool Fim = false; // the file is complete
    bool Abandonado = false;
    bool Terminado = false; // the thread's work is over; Falhou tells whether it came to nothing
    bool Falhou = false;
    QByteArray Comprimido;
    quint32 Crc = 0;
    qint64 Tamanho = 0;
    quint32 CrcComprimido = 0; // of Comprimido, when it is smaller than the file (then inflated back)
    // The file as it stood when it was completed.
    struct stat Arquivo
    {
    };
    int Descritor = -1; // the thread's own reading of the file being written
    std::thread Thread; // last: started once everything above is built

    explicit Trabalho(const QString& caminho)
        : Descritor(::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC))
        , Thread([this] { Executar(); })
    {
    }
    ~Trabalho()
    {
        {
            const std::lock_guard<std::mutex> guarda(Trava);
            Abandonado = true;
        }
        Sinal.notify_all();
        Thread.join();
        if (Descritor >= 0)
            ::close(Descritor);
    }

    // Reads what the writer has written, behind it, from the system's cache of the file: the
    // writer never waits and nothing is held twice in memory.
    void Executar()
    {
        Deflacao deflacao;
        bool bom = Descritor >= 0 && deflacao.Iniciada();
        QByteArray bloco(int(kPasso) * 16, Qt::Uninitialized);
        while (bom) {
            qint64 ate = 0;
            {
                std::unique_lock<std::mutex> espera(Trava);
                Sinal.wait(espera, [&] { return Abandonado || Fim || Gravados > Tamanho; });
                if (Abandonado)
                    bom = false;
                if (!bom || (Fim && Gravados == Tamanho))
                    break;
                ate = Gravados;
            }
            while (bom && Tamanho < ate) {
                const qint64 parte = std::min<qint64>(ate - Tamanho, bloco.size());
                const ssize_t lidos = ::pread(Descritor, bloco.data(), std::size_t(parte), off_t(Tamanho));
                bom = lidos > 0;
                if (bom) {
                    Crc = acumularCrc(Crc, bloco.constData(), lidos);
                    Tamanho += lidos;
                    bom = deflacao.Comprimir(bloco.constData(), lidos, false);
                }
            }
        }
        bom = bom && deflacao.Comprimir(nullptr, 0, true);
        QByteArray saida = bom ? deflacao.Tomar() : QByteArray();
        // Inflated back here, while the run writes its next files, rather than at the archive's
        // check, which the run waits for: a large city's journal is half a gigabyte.
        quint32 crcComprimido = 0;
        if (bom && saida.size() < Tamanho) {
            bom = DeflacaoDevolve(saida, Tamanho, Crc, [this] {
                const std::lock_guard<std::mutex> guarda(Trava);
                return !Abandonado;
            });
            if (bom)
                crcComprimido = acumularCrc(0, saida.constData(), saida.size());
        }
        {
            const std::lock_guard<std::mutex> guarda(Trava);
            Comprimido = std::move(saida);
            CrcComprimido = crcComprimido;
            Falhou = !bom;
            Terminado = true;
        }
        Sinal.notify_all();
    }
};

namespace {

// The completed files' compressions not yet taken by an archive, by the file's device and inode
// (the name a folder's listing gives may be written differently from the writer's).
struct Antecipadas
{
    std::mutex Trava;
    std::map<std::pair<dev_t, ino_t>, std::shared_ptr<CompressaoAntecipada::Trabalho>> Trabalhos;
};

Antecipadas& antecipadas()
{
    static Antecipadas registro;
    return registro;
}

bool tomarAntecipada(const struct stat& info, EntradaPronta& entrada, const std::function<void()>& avancar)
{
    std::shared_ptr<CompressaoAntecipada::Trabalho> trabalho;
    {
        Antecipadas& registro = antecipadas();
        const std::lock_guard<std::mutex> guarda(registro.Trava);
        const auto achado = registro.Trabalhos.find({ info.st_dev, info.st_ino });
        if (achado == registro.Trabalhos.end())
            return false;
        trabalho = std::move(achado->second);
        registro.Trabalhos.erase(achado);
    }
    std::unique_lock<std::mutex> espera(trabalho->Trava);
    while (!trabalho->Terminado) {
        // Still compressing the end of a large file: the caller's window keeps repainting.
        if (!trabalho->Sinal.wait_for(
                espera, std::chrono::milliseconds(20), [&] { return trabalho->Terminado; })) {
            espera.unlock();
            avancar();
            espera.lock();
        }
    }
    const struct stat& escrito = trabalho->Arquivo;
    // Any write or change of times since then moves the change time as well.
    const auto igual
        = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    if (trabalho->Falhou || trabalho->Tamanho != info.st_size || escrito.st_size != info.st_size
        || !igual(escrito.st_mtim, info.st_mtim) || !igual(escrito.st_ctim, info.st_ctim))
        return false; // changed since it was written, or not compressed: compressed again
    entrada.Crc = trabalho->Crc;
    entrada.Tamanho = trabalho->Tamanho;
    entrada.Pronta = trabalho->Comprimido.size() < trabalho->Tamanho;
    if (entrada.Pronta) {
        entrada.Comprimido = std::move(trabalho->Comprimido);
        entrada.CrcComprimido = trabalho->CrcComprimido;
    }
    return true;
}

} // namespace

CompressaoAntecipada::CompressaoAntecipada(const QString& caminho)
    : m_trabalho(std::make_shared<Trabalho>(caminho))
{
}

CompressaoAntecipada::~CompressaoAntecipada()
{
    Abandonar();
}

void CompressaoAntecipada::Gravados(qint64 tamanho)
{
    if (!m_trabalho)
        return;
    {
        const std::lock_guard<std::mutex> guarda(m_trabalho->Trava);
        m_trabalho->Gravados = std::max(m_trabalho->Gravados, tamanho);
    }
    m_trabalho->Sinal.notify_all();
}

void CompressaoAntecipada::Concluir(const QString& caminho)
{
    if (!m_trabalho)
        return;
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Abandonar();
        return;
    }
    {
        const std::lock_guard<std::mutex> guarda(m_trabalho->Trava);
        m_trabalho->Fim = true;
        m_trabalho->Gravados = info.st_size;
        m_trabalho->Arquivo = info;
    }
    m_trabalho->Sinal.notify_all();
    std::shared_ptr<Trabalho> anterior;
    {
        Antecipadas& registro = antecipadas();
        const std::lock_guard<std::mutex> guarda(registro.Trava);
        anterior = std::exchange(registro.Trabalhos[{ info.st_dev, info.st_ino }], std::move(m_trabalho));
    }
    // An older file that had this inode is stopped here, outside the lock.
}

void CompressaoAntecipada::Abandonar()
{
    m_trabalho.reset(); // the last owner stops the thread and waits for it
}

void CompressaoAntecipada::DescartarTodas()
{
    std::map<std::pair<dev_t, ino_t>, std::shared_ptr<Trabalho>> descartadas;
    {
        Antecipadas& registro = antecipadas();
        const std::lock_guard<std::mutex> guarda(registro.Trava);
        descartadas.swap(registro.Trabalhos);
    }
}

int CompressaoAntecipada::Guardadas()
{
    Antecipadas& registro = antecipadas();
    const std::lock_guard<std::mutex> guarda(registro.Trava);
    return int(registro.Trabalhos.size());
}

QStringList ArquivosDaPasta(const QString& pasta, const QStringList& mascaras)
{
    QStringList arquivos;
    const QDir raiz(pasta);
    if (raiz.exists())
        coletar(raiz, mascaras, arquivos);
    return arquivos;
}

QStringList MascarasTemporariosZip(qint64 processo)
{
    // Ours (QTemporaryFile's), and the one libzip writes beside it ("<name>.XXXXXX") until it
    // renames it over ours at its close.
    const QString nosso = QStringLiteral(".zip-%1-*.tmp").arg(processo);
    return { nosso, nosso + QStringLiteral(".*") };
}

ResultadoZip ZiparPasta(const QString& pasta, const QStringList& mascaras, const QString& arquivoZip,
    const std::function<void()>& aCada)
{
    if (!QDir(pasta).exists()) {
        ResultadoZip resultado;
        resultado.Erro = QStringLiteral("Pasta inexistente: ") + pasta;
        return resultado;
    }
    return ZiparArquivos(ArquivosDaPasta(pasta, mascaras), arquivoZip, aCada);
}

ResultadoZip ZiparArquivos(const QStringList& arquivos, const QString& arquivoZip,
    const std::function<void()>& aCada, const QString& comentario)
{
    ResultadoZip resultado;
    QSet<QString> nomes;
    for (const QString& arquivo : arquivos) {
        const QString caminho = QFileInfo(arquivo).absoluteFilePath();
        const QString nome = QFileInfo(caminho).fileName().toUpper();
        if (nomes.contains(nome)) {
            resultado.Ignorados.append(caminho);
            continue;
        }
        nomes.insert(nome);
        resultado.Arquivos.append(caminho);
    }

    // A name of our own beside the archive (its process and a unique part); no mask takes it.
    QString modelo = MascarasTemporariosZip(QCoreApplication::applicationPid()).constFirst();
    QTemporaryFile temporario(
        QFileInfo(arquivoZip).absolutePath() + u'/' + modelo.replace(u'*', QStringLiteral("XXXXXX")));
    if (!temporario.open()) {
        resultado.Erro = QStringLiteral("Não foi possível criar um arquivo temporário em ")
            + QFileInfo(arquivoZip).absolutePath();
        return resultado;
    }
    const QString caminhoTemporario = temporario.fileName();
    temporario.close();

    std::vector<EntradaFeita> feitas;
    resultado.Erro = gravar(caminhoTemporario, resultado.Arquivos, comentario, aCada, feitas);
    if (resultado.Erro.isEmpty() && antesDaConferencia())
        antesDaConferencia()(caminhoTemporario);
    if (resultado.Erro.isEmpty())
        resultado.Erro = conferir(caminhoTemporario, resultado.Arquivos, feitas, aCada);
    if (resultado.Erro.isEmpty()) {
        // The temporary file is its owner's only; the archive is read by whoever shares the
        // folder, like the text files beside it (a new file's permissions under the umask).
        if (::chmod(QFile::encodeName(caminhoTemporario).constData(), 0666 & ~mascaraCriacao()) != 0)
            resultado.Erro = QStringLiteral("Não foi possível ajustar as permissões de %1.").arg(arquivoZip);
    }
    if (resultado.Erro.isEmpty()) {
        // On the disk before anyone deletes the files it holds, as every file this program saves.
        if (const int erro = ColocarNoLugar(caminhoTemporario, arquivoZip, aCada); erro != 0)
            resultado.Erro
                = QStringLiteral("Não foi possível gravar %1: %2").arg(arquivoZip, MotivoErroGravacao(erro));
        else
            temporario.setAutoRemove(false);
    }
    resultado.Sucesso = resultado.Erro.isEmpty();
    return resultado;
}

void DefinirAntesDaConferenciaParaTestes(std::function<void(const QString& temporario)> antes)
{
    antesDaConferencia() = std::move(antes);
}

QString ComentarioZip(const QString& arquivoZip)
{
    QString erro;
    ZipAberto zip = abrirLeitura(arquivoZip, erro);
    if (!zip)
        return QString();
    int tamanho = 0;
    const char* texto = zip_get_archive_comment(zip.get(), &tamanho, ZIP_FL_ENC_RAW);
    return texto ? QString::fromUtf8(texto, tamanho) : QString();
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
