#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace sicom {

// INI file with the semantics of the Windows profile routines: sections and keys matched
// without case, values read raw (backslashes kept, no quoting rules), a missing file or
// section reads as defaults. Writing keeps every other line of the file as it was and
// replaces the file whole (temporary file, then rename).
class IniFile {
public:
    explicit IniFile(const QString& path);

    QString FileName() const { return m_path; }
    bool Exists() const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    // The raw value after the first '=' with blanks around it removed, or the default.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    QStringList ReadSection(const QString& section) const; // key names, in file order

    // Changes are kept in memory until UpdateFile(); the setters call it themselves.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // Raises std::runtime_error with a Portuguese message naming the file when it cannot be written.
    void UpdateFile();

private:
    struct Line {
        QString text; // the line as read, for lines that are not key=value
        QString key; // empty for comments, blanks and section headers
        QString value;
        QString section; // section this line belongs to (header lines: its own name)
        bool header = false;
    };

    void Load();
    int FindKey(const QString& section, const QString& key) const;

    QString m_path;
    std::vector<Line> m_lines;
};

} // namespace sicom
