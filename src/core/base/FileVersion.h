#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sicom {

// The four numbers of a file version: major, minor, release and build.
struct FileVersionNumbers
{
    quint16 major = 0;
    quint16 minor = 0;
    quint16 release = 0;
    quint16 build = 0;

    bool operator==(const FileVersionNumbers&) const = default;
};

// Reads the fixed version block (VS_FIXEDFILEINFO) from the version resource of a Windows
// executable image. The image is read defensively: a truncated or foreign file gives
// nothing and an explanation in *error, never a crash.
std::optional<FileVersionNumbers> ReadFileVersion(const QString& path, QString* error = nullptr);
std::optional<FileVersionNumbers> ParseFileVersion(const QByteArray& image, QString* error = nullptr);

// A minimal, valid PE32 image whose only section holds a version resource with the given
// numbers: the stand-in for the suite's auxiliary tool in tests and in the demo set-up.
QByteArray BuildVersionedExecutable(const FileVersionNumbers& version);
bool WriteVersionedExecutable(
    const QString& path, const FileVersionNumbers& version, QString* error = nullptr);

} // namespace sicom
