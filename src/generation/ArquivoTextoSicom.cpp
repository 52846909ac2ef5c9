#include "generation/ArquivoTextoSicom.h"

#include "core/base/Zip.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>

#include <algorithm>
#include <array>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#endif

namespace sicom {

ErroArquivo::ErroArquivo(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

constexpr qsizetype TamanhoBuffer = 1024 * 1024;

// The byte of each printable character Windows-1252 can hold, 0 for any other, taken from the
// code page itself. The C1 control points (U+0080 to U+009F) are left out: some converters pass
// them through as the code page's undefined bytes, which the court's reader refuses.
const std::array<unsigned char, 65536>& bytesDoCodigo()
{
    static const std::array<unsigned char, 65536> tabela = [] {
        std::array<unsigned char, 65536> t {};
        QByteArray todos(256, '\0');
        for (int i = 0; i < 256; ++i)
            todos[i] = char(i);
        QStringDecoder decodificador("windows-1252");
        const QString decodificado = decodificador.decode(todos);
        for (int i = 0; i < decodificado.size() && i < 256; ++i) {
            const QChar c = decodificado.at(i);
            if (c != QChar::ReplacementCharacter && c.unicode() >= 0x20 && c.unicode() != 0x7F
                && !(c.unicode() >= 0x80 && c.unicode() <= 0x9F))
                t[c.unicode()] = static_cast<unsigned char>(i);
        }
        return t;
    }();
    return tabela;
}

bool controle(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

// Copies sixteen UTF-16 units as bytes when all are printable ASCII (0x20 to 0x7E); false, with
// nothing written, otherwise.
inline bool asciiImprimivel(const char16_t* c, char* destino)
{
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 8));
    // Signed comparisons: a unit from 0x8000 up reads as negative and fails the first.
    const __m128i minimo = _mm_set1_epi16(0x1F);
    const __m128i maximo = _mm_set1_epi16(0x7F);
    const __m128i dentro
        = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi16(a, minimo), _mm_cmplt_epi16(a, maximo)),
            _mm_and_si128(_mm_cmpgt_epi16(b, minimo), _mm_cmplt_epi16(b, maximo)));
    if (_mm_movemask_epi8(dentro) != 0xFFFF)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destino), _mm_packus_epi16(a, b));
    return true;
#else
    unsigned fora = 0;
    for (int k = 0; k < 16; ++k)
        fora |= unsigned(char16_t(c[k] - 0x20) >= 0x5F);
    if (fora)
        return false;
    for (int k = 0; k < 16; ++k)
        destino[k] = char(c[k]);
    return true;
#endif
}

// Encodes the line into destino, one byte for each UTF-16 unit, so that a line keeps its width
// in bytes: a control character (a TAB or a NUL in a name) becomes a blank, any other character
// the code page lacks becomes "?" (a character outside the basic plane counts as two, and gives
// two "?"). Returns the end of what was written; quebras tells whether a CR or LF was met.
char* codificarLinha(const QString& linha, char* destino, bool& quebras)
{
    const auto& tabela = bytesDoCodigo();
    const char16_t* c = reinterpret_cast<const char16_t*>(linha.constData());
    const char16_t* const fim = c + linha.size();
    bool quebra = false;
    while (c != fim) {
        // Most of a line is plain printable ASCII, which is its own byte: taken sixteen units
        // at a time.
        constexpr int Bloco = 16;
        if (fim - c >= Bloco && asciiImprimivel(c, destino)) {
            c += Bloco;
            destino += Bloco;
            continue;
        }
        const char16_t* const ate = c + std::min<qsizetype>(Bloco, fim - c);
        for (; c != ate; ++c) {
            const unsigned char byte = tabela[*c];
            if (byte != 0) {
                *destino++ = char(byte);
            } else {
                quebra = quebra || *c == u'\r' || *c == u'\n';
                *destino++ = controle(*c) ? ' ' : '?';
            }
        }
    }
    quebras = quebra;
    return destino;
}

// The byte a character is written with, "?" for one the code page lacks (controls too: only
// the bytes that read as UTF-8 matter where this is used).
unsigned char byteDoCaractere(const std::array<unsigned char, 65536>& tabela, QChar c)
{
    const unsigned char byte = tabela[c.unicode()];
    return byte != 0 ? byte : static_cast<unsigned char>('?');
}

// The bytes a text is written with, each as byteDoCaractere gives it.
QByteArray bytesDoTexto(const QString& texto)
{
    const auto& tabela = bytesDoCodigo();
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const QChar c : texto)
        bytes.append(char(byteDoCaractere(tabela, c)));
    return bytes;
}

} // namespace

DefeitoTexto DefeitoDoTexto(const QString& texto)
{
    const auto& tabela = bytesDoCodigo();
    // Nearly every text is plain ASCII: its blocks are passed over a block at a time, and only
    // from the first block with another character on are the characters looked at one by one.
    const char16_t* const unidades = reinterpret_cast<const char16_t*>(texto.constData());
    constexpr qsizetype Bloco = 16;
    qsizetype inicio = 0;
    for (; inicio + Bloco <= texto.size(); inicio += Bloco) {
        char16_t todas = 0;
        for (qsizetype k = 0; k < Bloco; ++k)
            todas |= unidades[inicio + k];
        if (todas >= 0x80)
            break;
    }
    bool ascii = true;
    for (const QChar c : QStringView(texto).sliced(inicio)) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        ascii = false;
        if (tabela[u] == 0)
            return DefeitoTexto::ForaDoCodigo;
    }
    if (ascii)
        return DefeitoTexto::Nenhum;
    // A lead byte of a two-byte UTF-8 letter of the Latin-1 range followed by a continuation
    // byte: no Portuguese text holds "Ã" or "Â" before one of those characters. The bytes are
    // those the text is written with, taken one by one.
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        const unsigned char c = byteDoCaractere(tabela, texto.at(i));
        const unsigned char d = byteDoCaractere(tabela, texto.at(i + 1));
        if ((c == 0xC2 || c == 0xC3) && d >= 0x80 && d <= 0xBF)
            return DefeitoTexto::Utf8;
    }
    return DefeitoTexto::Nenhum;
}

QString TextoPretendido(const QString& texto)
{
    return QString::fromUtf8(bytesDoTexto(texto));
}

ArquivoTextoSicom::ArquivoTextoSicom() = default;

ArquivoTextoSicom::~ArquivoTextoSicom()
{
    if (Aberto())
        Descartar();
}

QString ArquivoTextoSicom::CaminhoTemporario(const QString& caminhoFinal)
{
    // Two programs writing the same file name never share the partial file.
    return caminhoFinal + SufixoTemporario(QCoreApplication::applicationPid());
}

QString ArquivoTextoSicom::SufixoTemporario(qint64 processo)
{
    return u'.' + QString::number(processo) + QStringLiteral(".parcial");
}

void ArquivoTextoSicom::Abrir(const QString& caminhoFinal, bool paraArquivar)
{
    if (Aberto())
        Descartar();
    m_compressao.reset();
    m_paraArquivar = paraArquivar;
    m_gravados = 0;
    m_caminhoFinal = caminhoFinal;
    if (QFile::exists(caminhoFinal) && !QFile::remove(caminhoFinal))
        throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo %1.").arg(caminhoFinal));
    m_arquivo.setFileName(CaminhoTemporario(caminhoFinal));
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                              .arg(caminhoFinal, m_arquivo.errorString()));
    m_buffer.clear();
    m_buffer.reserve(TamanhoBuffer + 65536);
    m_linhas = 0;
}

QByteArray ArquivoTextoSicom::Codificar(const QString& linha)
{
    QByteArray bytes(linha.size() + 2, Qt::Uninitialized);
    bool quebras = false;
    char* fim = codificarLinha(linha, bytes.data(), quebras);
    *fim++ = '\r';
    *fim++ = '\n';
    return bytes;
}

bool ArquivoTextoSicom::EscreverLinha(const QString& linha)
{
    if (!Aberto())
        throw ErroArquivo(QStringLiteral("Nenhum arquivo aberto para gravar a linha."));
    // Encoded in one pass straight into the file buffer: no allocation per line.
    const qsizetype inicio = m_buffer.size();
    m_buffer.resize(inicio + linha.size() + 2);
    bool quebras = false;
    char* fim = codificarLinha(linha, m_buffer.data() + inicio, quebras);
    *fim++ = '\r';
    *fim++ = '\n';
    ++m_linhas;
    if (m_buffer.size() >= TamanhoBuffer)
        Descarregar();
    return quebras;
}

ErroArquivo ArquivoTextoSicom::ErroGravacao() const
{
    // A full disk is the usual cause; the file is discarded, the files already written stay.
    if (m_arquivo.error() == QFileDevice::ResourceError)
        return ErroArquivo(
            QStringLiteral("Erro ao gravar o arquivo %1: o disco está cheio (não há espaço livre "
                           "para gravá-lo).\r\rLibere espaço no disco e gere a remessa novamente. "
                           "Este arquivo não foi gerado; os arquivos já gravados foram mantidos.")
                .arg(QDir::toNativeSeparators(m_caminhoFinal)));
    return ErroArquivo(
        QStringLiteral("Erro ao gravar o arquivo %1: %2\r\rVerifique se há espaço livre no disco "
                       "e permissão de gravação na pasta. Este arquivo não foi gerado; os "
                       "arquivos já gravados foram mantidos.")
            .arg(QDir::toNativeSeparators(m_caminhoFinal), m_arquivo.errorString()));
}

void ArquivoTextoSicom::Descarregar(bool ultimo)
{
    if (m_buffer.isEmpty())
        return;
    // A disk that fills up takes part of a block and says nothing: the rest is written again,
    // and that write fails with the reason (a full disk).
    for (qsizetype escritos = 0; escritos < m_buffer.size();) {
        const qint64 parte = m_arquivo.write(m_buffer.constData() + escritos, m_buffer.size() - escritos);
        if (parte <= 0)
            throw ErroGravacao();
        escritos += parte;
    }
    m_gravados += m_buffer.size();
    // A file of one block is compressed by the archive in no time: only a larger one starts
    // its compression here.
    if (m_paraArquivar && !m_compressao && !ultimo)
        m_compressao = std::make_unique<CompressaoAntecipada>(m_arquivo.fileName());
    if (m_compressao)
        m_compressao->Gravados(m_gravados);
    m_buffer.resize(0); // keeps the capacity for the next block
}

void ArquivoTextoSicom::Fechar()
{
    if (!Aberto())
        return;
    Descarregar(true);
    if (!m_arquivo.flush())
        throw ErroGravacao();
    m_arquivo.close();
    if (m_arquivo.error() != QFileDevice::NoError)
        throw ErroGravacao();
    QFile::remove(m_caminhoFinal);
    if (!QFile::rename(m_arquivo.fileName(), m_caminhoFinal)) {
        QFile::remove(m_arquivo.fileName());
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_caminhoFinal));
    }
    if (m_compressao) {
        m_compressao->Concluir(m_caminhoFinal);
        m_compressao.reset();
    }
}

void ArquivoTextoSicom::Descartar()
{
    m_compressao.reset();
    if (m_arquivo.isOpen())
        m_arquivo.close();
    m_buffer.clear();
    if (!m_arquivo.fileName().isEmpty())
        QFile::remove(m_arquivo.fileName());
}

} // namespace sicom
