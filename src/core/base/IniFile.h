#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

namespace sicom {

// Raised when a value cannot be written to an INI file as it is: a character that the file's
// encoding does not hold, or a line break. The message is the user's, in Portuguese.
class IniValorRecusado : public std::runtime_error
{
public:
    explicit IniValorRecusado(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// INI file with the semantics of the Windows profile routines: sections and keys matched
// without case, values read raw (backslashes kept; only a pair of quotes around the whole
// value is dropped), a missing file or
// section reads as defaults. Lines may end in CR LF, LF or CR alone. Writing keeps every other line of the
// file byte for byte as it was (encoding, line ends, a missing last line end) and replaces the file whole
// (temporary file, then rename).
class IniFile
{
public:
    // The suite writes its INI files in the Windows code page; a file that is valid UTF-8 with
    // some non-ASCII text (or a byte-order mark) is kept in UTF-8. A new file is Windows-1252.
    // A file saved as UTF-16 (a text editor's "Unicode") carries its byte-order mark; it is
    // read and written back in the same form.
    enum class Codificacao { Windows1252, Utf8, Utf16LE, Utf16BE };

    explicit IniFile(const QString& path);

    // A settings file larger than this is refused unread.
    static constexpr qint64 TamanhoMaximo = 1024 * 1024;

    QString FileName() const { return m_path; }
    // Why the file, which exists, could not be read (unreadable, or far too large), in a sentence
    // for the user; empty when it was read or is missing. Such a file reads as empty and is
    // never written over.
    QString ErroLeitura() const { return m_erroLeitura; }
    bool Exists() const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    // The raw value after the first '=' with blanks around it removed, less a pair of quotes
    // around it (as Windows reads it), or the default.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    QStringList ReadSection(const QString& section) const; // key names, in file order

    Codificacao CodificacaoArquivo() const { return m_codificacao; }
    // Why value cannot be written to this file (as the value of key), in a sentence for the
    // user; empty when it can.
    QString MotivoRecusa(const QString& key, const QString& value) const;

    // Changes are kept in memory until UpdateFile(); the setters call it themselves. A value
    // that MotivoRecusa refuses raises IniValorRecusado and changes nothing.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // Several values of one section in one replacement of the file (each setter above waits for
    // the disk once): all of them or, when MotivoRecusa refuses one, none.
    void WriteStrings(const QString& section, const std::vector<std::pair<QString, QString>>& values);
    // Raises ErroGravacao (a std::runtime_error) with a Portuguese message naming the file when
    // it cannot be written; the file on disk then stays as it was.
    void UpdateFile();

private:
    struct Line
    {
        QByteArray bytes; // the line as it is written, its line end included
        QString key; // empty for comments, blanks and section headers
        QString value;
        QString section; // section this line belongs to (header lines: its own name)
        bool header = false;
        bool blank = false;
    };

    void Load();
    void SetValue(const QString& section, const QString& key, const QString& value); // in memory only
    int FindKey(const QString& section, const QString& key) const;
    QByteArray Encode(const QString& text) const;
    QByteArray LineOf(const QString& text) const; // encoded, with the file's line end

    QString m_path;
    QString m_erroLeitura;
    Codificacao m_codificacao = Codificacao::Windows1252;
    QByteArray m_bom; // a byte-order mark the file starts with, kept
    QByteArray m_lineEnd = QByteArrayLiteral("\r\n"); // the file's first line end
    std::vector<Line> m_lines;
};

} // namespace sicom
