#include "core/base/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t' || text[end - 1] == u'\r'))
        --end;
    return text.mid(begin, end - begin);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The suite writes its INI files in the Windows code page; accept UTF-8 as well.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.decode(bytes);
}
} // namespace

IniFile::IniFile(const QString& path) : m_path(path)
{
    Load();
}

bool IniFile::Exists() const
{
    return QFileInfo::exists(m_path);
}

void IniFile::Load()
{
    m_lines.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = decode(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QString section;
    const QStringList rows = text.split(u'\n');
    for (int i = 0; i < rows.size(); ++i) {
        QString raw = rows[i];
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        if (i == rows.size() - 1 && raw.isEmpty())
            break;
        Line line;
        line.text = raw;
        const QString stripped = stripBlanks(raw);
        if (stripped.startsWith(u'[')) {
            const int close = stripped.indexOf(u']');
            section = stripBlanks(stripped.mid(1, close < 0 ? -1 : close - 1));
            line.header = true;
        } else if (!stripped.startsWith(u';')) {
            const int equal = raw.indexOf(u'=');
            if (equal > 0) {
                line.key = stripBlanks(raw.left(equal));
                line.value = stripBlanks(raw.mid(equal + 1));
            }
        }
        line.section = section;
        m_lines.push_back(line);
    }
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
    return index < 0 ? defaultValue : m_lines[size_t(index)].value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList IniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    for (const Line& line : m_lines)
        if (!line.header && !line.key.isEmpty() && sameName(line.section, section))
            keys << line.key;
    return keys;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const int index = FindKey(section, key);
    if (index >= 0) {
        m_lines[size_t(index)].value = value;
        m_lines[size_t(index)].text = m_lines[size_t(index)].key + u'=' + value;
    } else {
        // Insert after the last line of the section, or add the section at the end.
        int last = -1;
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (sameName(m_lines[i].section, section) && (m_lines[i].header || !stripBlanks(m_lines[i].text).isEmpty()))
                last = int(i);
        Line line;
        line.key = key;
        line.value = value;
        line.text = key + u'=' + value;
        line.section = section;
        if (last < 0) {
            Line header;
            header.header = true;
            header.section = section;
            header.text = u'[' + section + u']';
            m_lines.push_back(header);
            m_lines.push_back(line);
        } else {
            m_lines.insert(m_lines.begin() + last + 1, line);
        }
    }
    UpdateFile();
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
    QString text;
    for (const Line& line : m_lines)
        text += line.text + QStringLiteral("\r\n");
    QStringEncoder encoder("windows-1252");
    const QByteArray bytes = encoder.encode(text);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo de configuração %1.").arg(m_path).toStdString());
}

} // namespace sicom
