#include "generation/ArquivoTextoSicom.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace sicom {

ErroArquivo::ErroArquivo(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

constexpr qsizetype TamanhoBuffer = 512 * 1024;

// The printable characters Windows-1252 can hold, taken from the code page itself. The C1
// control points (U+0080 to U+009F) are left out: some converters pass them through as the
// code page's undefined bytes, which the court's reader refuses.
const std::array<bool, 65536>& caracteresDoCodigo()
{
    static const std::array<bool, 65536> tabela = [] {
        std::array<bool, 65536> t {};
        QByteArray todos(256, '\0');
        for (int i = 0; i < 256; ++i)
            todos[i] = char(i);
        QStringDecoder decodificador("windows-1252");
        const QString decodificado = decodificador.decode(todos);
        for (QChar c : decodificado)
            if (c != QChar::ReplacementCharacter && c.unicode() >= 0x20 && c.unicode() != 0x7F
                && !(c.unicode() >= 0x80 && c.unicode() <= 0x9F))
                t[c.unicode()] = true;
        return t;
    }();
    return tabela;
}

bool controle(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

// One for one, so that a line keeps its width in bytes: a control character (a TAB or a NUL
// in a name) becomes a blank, any other character the code page lacks becomes "?" (a
// character outside the basic plane counts as two, and gives two "?").
QString somenteDoCodigo(const QString& linha)
{
    const auto& tabela = caracteresDoCodigo();
    QString resultado;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const char16_t c = linha.at(i).unicode();
        if ((c < 0x7F && !controle(c)) || tabela[c])
            continue;
        if (resultado.isNull())
            resultado = linha;
        resultado[i] = controle(c) ? QLatin1Char(' ') : QLatin1Char('?');
    }
    return resultado.isNull() ? linha : resultado;
}

} // namespace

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

void ArquivoTextoSicom::Abrir(const QString& caminhoFinal)
{
    if (Aberto())
        Descartar();
    m_caminhoFinal = caminhoFinal;
    if (QFile::exists(caminhoFinal) && !QFile::remove(caminhoFinal))
        throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo %1.").arg(caminhoFinal));
    m_arquivo.setFileName(CaminhoTemporario(caminhoFinal));
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                              .arg(caminhoFinal, m_arquivo.errorString()));
    m_buffer.clear();
    m_buffer.reserve(TamanhoBuffer + 65536);
}

QByteArray ArquivoTextoSicom::Codificar(const QString& linha)
{
    QStringEncoder codificador("windows-1252");
    QByteArray bytes = codificador.encode(somenteDoCodigo(linha));
    bytes.append("\r\n", 2);
    return bytes;
}

void ArquivoTextoSicom::EscreverLinha(const QString& linha)
{
    if (!Aberto())
        throw ErroArquivo(QStringLiteral("Nenhum arquivo aberto para gravar a linha."));
    // Encoded straight into the file buffer: no allocation per line.
    const QString texto = somenteDoCodigo(linha);
    const qsizetype inicio = m_buffer.size();
    m_buffer.resize(inicio + m_codificador.requiredSpace(texto.size()) + 2);
    char* fim = m_codificador.appendToBuffer(m_buffer.data() + inicio, texto);
    *fim++ = '\r';
    *fim++ = '\n';
    m_buffer.resize(fim - m_buffer.constData());
    if (m_buffer.size() >= TamanhoBuffer)
        Descarregar();
}

ErroArquivo ArquivoTextoSicom::ErroGravacao() const
{
    // A full disk is the usual cause; the file is discarded, the files already written stay.
    return ErroArquivo(QStringLiteral("Erro ao gravar o arquivo %1: %2\r\rVerifique se há espaço livre no disco "
                                      "e permissão de gravação na pasta. Este arquivo não foi gerado; os "
                                      "arquivos já gravados foram mantidos.")
                           .arg(QDir::toNativeSeparators(m_caminhoFinal), m_arquivo.errorString()));
}

void ArquivoTextoSicom::Descarregar()
{
    if (m_buffer.isEmpty())
        return;
    if (m_arquivo.write(m_buffer) != m_buffer.size())
        throw ErroGravacao();
    m_buffer.resize(0); // keeps the capacity for the next block
}

void ArquivoTextoSicom::Fechar()
{
    if (!Aberto())
        return;
    Descarregar();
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
}

void ArquivoTextoSicom::Descartar()
{
    if (m_arquivo.isOpen())
        m_arquivo.close();
    m_buffer.clear();
    if (!m_arquivo.fileName().isEmpty())
        QFile::remove(m_arquivo.fileName());
}

} // namespace sicom
