/*
 * Reads and writes a settings file of sections and key=value lines, keeping every byte it does not
 * change. Load splits the file into Line records, each holding its raw bytes with its own
 * terminator and the section, key and value parsed from them. The reads search these records
 * without regard to case, and SetValue rewrites or inserts just one record. UpdateFile joins the
 * records' bytes behind the original byte-order mark, turns them back into UTF-16 when the file
 * was UTF-16, and saves the whole through GravarArquivo. A file that could not be read refuses
 * every write, so its contents are not replaced.
 */
#include "core/base/IniFile.h"

#include "core/base/GravacaoSegura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

namespace sicom {

namespace {
// The Windows profile routines strip spaces and tabs around keys and values.
QString stripBlanks(const QString& text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    // A trailing carriage return is dropped too, but only at the end.
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t' || text[end - 1] == u'\r'))
        --end;
    return text.mid(begin, end - begin);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when the bytes decode as UTF-8 without error. Load asks only for files with a byte at or
// above 0x80, since pure ASCII reads the same in either encoding.
bool validUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

bool hasNonAscii(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

bool utf16(IniFile::Codificacao encoding)
{
    return encoding == IniFile::Codificacao::Utf16LE || encoding == IniFile::Codificacao::Utf16BE;
}

// The lines of a UTF-16 file are kept as UTF-8 bytes while it is open, and turned back into
// UTF-16 when it is written.
QString decodeAs(IniFile::Codificacao encoding, const QByteArray& bytes)
{
    if (encoding == IniFile::Codificacao::Utf8 || utf16(encoding))
        return QString::fromUtf8(bytes);
    QStringDecoder ansi("windows-1252");
    return ansi.decode(bytes);
}

// The name shown in the refusal message; UTF-16 files are named as such even though their lines
// are held as UTF-8.
QString encodingName(IniFile::Codificacao encoding)
{
    if (utf16(encoding))
        return QStringLiteral("UTF-16");
    return encoding == IniFile::Codificacao::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}
} // namespace

IniValorRecusado::IniValorRecusado(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

IniFile::IniFile(const QString& path)
    : m_path(path)
{
    // Loading happens at once. A missing file leaves no lines and no read error, so the first
    // write creates it.
    Load();
}

bool IniFile::Exists() const
{
    // Asks the disk now, not what Load found.
    return QFileInfo::exists(m_path);
}

void IniFile::Load()
{
    // Every field returns to the defaults of a new file, Windows-1252 and CR LF, which the first
    // write of a missing file then uses.
    m_lines.clear();
    m_bom.clear();
    m_codificacao = Codificacao::Windows1252;
    m_lineEnd = QByteArrayLiteral("\r\n");
    m_erroLeitura.clear();
    const QFileInfo info(m_path);
    if (!info.exists())
        return;
    const QString arquivo = QDir::toNativeSeparators(m_path);
    // No real settings file comes near this size; reading one that does would keep the program
    // busy for minutes with nothing shown.
    if (info.isFile() && info.size() > TamanhoMaximo) {
        m_erroLeitura = QStringLiteral("O arquivo de configuração %1 tem %2 MB, muito mais do que um "
                                       "arquivo de configuração tem (até 1 MB): ele não foi lido. "
                                       "Confira o arquivo ou restaure uma cópia dele.")
                            .arg(arquivo,
                                QLocale(QLocale::Portuguese, QLocale::Brazil)
                                    .toString(double(info.size()) / (1024 * 1024), 'f', 1));
        return;
    }
    QFile file(m_path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        m_erroLeitura
            = QStringLiteral("O arquivo de configuração %1 não pôde ser lido (%2).")
                  .arg(arquivo, info.isFile() ? file.errorString() : QStringLiteral("não é um arquivo"));
        return;
    }
    // At most TamanhoMaximo + 1 bytes are read, whatever size the file has reached since it was
    // checked.
    QByteArray bytes = file.read(TamanhoMaximo + 1);
    // UTF-16 content is turned into UTF-8 bytes here, so the line splitting and the Line bytes
    // below work on UTF-8. The two BOM bytes are kept for UpdateFile.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        m_codificacao = bytes.startsWith("\xFF\xFE") ? Codificacao::Utf16LE : Codificacao::Utf16BE;
        m_bom = bytes.left(2);
        QStringDecoder decodificador(
            m_codificacao == Codificacao::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        bytes = QString(decodificador.decode(bytes.mid(2))).toUtf8();
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        // The UTF-8 BOM is taken off the first line and kept in m_bom, so UpdateFile writes it
        // back ahead of the lines.
        m_bom = bytes.left(3);
        bytes.remove(0, 3);
        m_codificacao = Codificacao::Utf8;
    } else if (hasNonAscii(bytes) && validUtf8(bytes)) {
        m_codificacao = Codificacao::Utf8;
    }
    // CR LF (Windows), LF and a lone CR (an old Mac editor) all end a line.
    const auto fimDaLinha = [&bytes](qsizetype from, qsizetype& size) {
        qsizetype i = from;
        while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r')
            ++i;
        size = i == bytes.size()                                               ? 0
            : bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2
                                                                               : 1;
        return i;
    };
    qsizetype firstEndSize = 0;
    const qsizetype firstEnd = fimDaLinha(0, firstEndSize);
    // New lines use the file's first line end; a file of one unterminated line keeps CR LF.
    if (firstEndSize > 0)
        m_lineEnd = bytes.mid(firstEnd, firstEndSize);

    QStringDecoder ansi("windows-1252", QStringDecoder::Flag::Stateless);
    QString section;
    qsizetype begin = 0;
    while (begin < bytes.size()) {
        qsizetype endSize = 0;
        const qsizetype contentEnd = fimDaLinha(begin, endSize);
        Line line;
        // Each Line keeps its bytes with their own terminator, so joining all of them gives back
        // the file unchanged.
        line.bytes = bytes.mid(begin, contentEnd + endSize - begin);
        const QByteArray content = bytes.mid(begin, contentEnd - begin);
        begin = contentEnd + endSize;
        const QString raw = m_codificacao == Codificacao::Windows1252 ? QString(ansi.decode(content))
                                                                      : QString::fromUtf8(content);
        const QString stripped = stripBlanks(raw);
        line.blank = stripped.isEmpty();
        if (stripped.startsWith(u'[')) {
            const int close = stripped.indexOf(u']');
            // The section is the text between the bracket and the first ']', or the rest of the
            // line when there is none.
            section = stripBlanks(stripped.mid(1, close < 0 ? -1 : close - 1));
            line.header = true;
        } else if (!stripped.startsWith(u';')) {
            // The '=' is looked up in the unstripped text. A line that starts with '=', or has
            // none, gets no key. Only the first '=' splits, so a value may contain more.
            const int equal = raw.indexOf(u'=');
            if (equal > 0) {
                line.key = stripBlanks(raw.left(equal));
                line.value = stripBlanks(raw.mid(equal + 1));
            }
        }
        // Every line, blank or comment included, records the section it lies in; lines before the
        // first header have an empty section.
        line.section = section;
        m_lines.push_back(line);
    }
}

QByteArray IniFile::Encode(const QString& text) const
{
    // Lines of UTF-16 files are held as UTF-8, so they are encoded the same way as UTF-8 files.
    if (m_codificacao == Codificacao::Utf8 || utf16(m_codificacao))
        return text.toUtf8();
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text);
}

QByteArray IniFile::LineOf(const QString& text) const
{
    return Encode(text) + m_lineEnd;
}

QString IniFile::MotivoRecusa(const QString& key, const QString& value) const
{
    const QString arquivo = QFileInfo(m_path).fileName();
    // A line break would split the value into lines of its own on the next Load.
    if (value.contains(u'\r') || value.contains(u'\n'))
        return QStringLiteral("O valor de %1 não pode ser gravado em %2: ele tem uma quebra de linha.")
            .arg(key, arquivo);
    // A character the encoding lacks comes back as another one (or a substitute byte).
    QString faltam;
    // Each character, a surrogate pair counted as one, is encoded and decoded back, and one that
    // comes back different is listed once in faltam. A lone surrogate is listed without the test.
    // In UTF-8 and UTF-16 files, only lone surrogates can be refused.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const qsizetype size
            = value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate() ? 2 : 1;
        const QString one = value.mid(i, size);
        i += size - 1;
        if (!one[0].isSurrogate() || size == 2)
            if (decodeAs(m_codificacao, Encode(one)) == one)
                continue;
        if (!faltam.contains(one))
            faltam += one;
    }
    if (faltam.isEmpty())
        return QString();
    return QStringLiteral("O valor \"%1\" de %2 não pode ser gravado em %3, que usa a codificação %4: "
                          "ela não tem os caracteres \"%5\". Use um nome só com letras, números e "
                          "acentos do português.")
        .arg(value, key, arquivo, encodingName(m_codificacao), faltam);
}

bool IniFile::SectionExists(const QString& section) const
{
    for (const Line& line : m_lines)
        if (line.header && sameName(line.section, section))
            return true;
    return false;
}

int IniFile::FindKey(const QString& section, const QString& key) const
{
    // When a key appears twice, the first line wins. Names are compared without regard to case,
    // and lines without a key never match.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (!line.header && !line.key.isEmpty() && sameName(line.section, section) && sameName(line.key, key))
            return int(i);
    }
    return -1;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    return FindKey(section, key) >= 0;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int index = FindKey(section, key);
    if (index < 0)
        return defaultValue;
    // Windows drops one pair of quotes (double or single) that surrounds the whole value:
    // Caminho_Base_Dados="C:\GORV_8\" is the folder C:\GORV_8\.
    const QString& value = m_lines[size_t(index)].value;
    // Only matching quotes at both ends are dropped; "abc' stays as it is.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    // A value that is not a whole integer, such as "12abc" or an empty one, gives the default.
    const int value = text.toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any nonzero integer is true; text such as "yes" is not an integer and gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList IniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    // Keys come in file order, a repeated key as many times as it appears.
    for (const Line& line : m_lines)
        if (!line.header && !line.key.isEmpty() && sameName(line.section, section))
            keys << line.key;
    return keys;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // A refused value throws before anything in memory or on disk changes.
    const QString motivo = MotivoRecusa(key, value);
    if (!motivo.isEmpty())
        throw IniValorRecusado(motivo);
    SetValue(section, key, value);
    UpdateFile();
}

void IniFile::WriteStrings(const QString& section, const std::vector<std::pair<QString, QString>>& values)
{
    // Every value is checked before any is set, so one refusal leaves all of them unwritten. The
    // file is then saved once for all of them.
    for (const auto& [key, value] : values) {
        const QString motivo = MotivoRecusa(key, value);
        if (!motivo.isEmpty())
            throw IniValorRecusado(motivo);
    }
    for (const auto& [key, value] : values)
        SetValue(section, key, value);
    UpdateFile();
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString name = QStringLiteral("[") + section + u']';
    const int index = FindKey(section, key);
    if (index >= 0) {
        Line& line = m_lines[size_t(index)];
        // Only this line changes: its key as the file spells it, its own line end.
        const QByteArray end = line.bytes.endsWith("\r\n") ? QByteArrayLiteral("\r\n")
            : line.bytes.endsWith('\n')                    ? QByteArrayLiteral("\n")
            : line.bytes.endsWith('\r')                    ? QByteArrayLiteral("\r")
                                                           : QByteArray();
        line.value = value;
        line.bytes = Encode(line.key + u'=' + value) + end;
    } else {
        // Insert after the last line of the section, or add the section at the end.
        int last = -1;
        // The new key goes after the section's last header or non-blank line, so blank lines that
        // close the section stay after it. With [S], a=1, a blank line and [T], last is 1 and the
        // key lands at index 2, ahead of the blank.
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (sameName(m_lines[i].section, section) && (m_lines[i].header || !m_lines[i].blank))
                last = int(i);
        Line line;
        line.key = key;
        line.value = value;
        line.bytes = LineOf(key + u'=' + value);
        line.section = section;
        // A last line without its line end gets one, or the new line would join it.
        const size_t before = last < 0 ? m_lines.size() : size_t(last) + 1;
        if (before > 0 && !m_lines[before - 1].bytes.endsWith('\n')
            && !m_lines[before - 1].bytes.endsWith('\r'))
            m_lines[before - 1].bytes += m_lineEnd;
        // A section with no lines is added at the end of the file, its header spelled as the
        // caller gave it.
        if (last < 0) {
            Line header;
            header.header = true;
            header.section = section;
            header.bytes = LineOf(name);
            m_lines.push_back(header);
            m_lines.push_back(line);
        } else {
            m_lines.insert(m_lines.begin() + last + 1, line);
        }
    }
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::UpdateFile()
{
    // What could not be read would be lost: the file is left as it is.
    if (!m_erroLeitura.isEmpty())
        throw ErroGravacao(m_erroLeitura + QStringLiteral(" Ele não foi alterado."));
    // The original BOM goes first. For UTF-16 files, the UTF-8 lines are encoded back to UTF-16
    // after it.
    QByteArray bytes = m_bom;
    QByteArray linhas;
    for (const Line& line : m_lines)
        linhas += line.bytes;
    if (utf16(m_codificacao)) {
        QStringEncoder codificador(
            m_codificacao == Codificacao::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        bytes += QByteArray(codificador.encode(QString::fromUtf8(linhas)));
    } else {
        bytes += linhas;
    }
    // GravarArquivo saves the file whole or not at all and raises ErroGravacao on failure, leaving
    // the earlier file in place.
    GravarArquivo(m_path, bytes);
}

} // namespace sicom
