/*
 * Tests writing and reading the four version numbers of a Windows executable.
 * WriteVersionedExecutable and BuildVersionedExecutable produce a minimal PE image, and
 * ReadFileVersion, ParseFileVersion and GetFileVersion read the numbers back. Round trips check
 * both the numbers and the joined text GetFileVersion gives. The other tests check that missing,
 * foreign, truncated, corrupted and random inputs give no version, or "0", and do not crash.
 * GetBuildInfo must be four dot-separated numbers beginning with SICOM_VERSION.
 */
#include "core/base/FileVersion.h"
#include "core/base/Funcoes.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Builds the little-endian value byte by byte, so the result depends neither on the host's byte
// order nor on alignment.
quint32 U32At(const QByteArray& image, int offset)
{
    const auto* p = reinterpret_cast<const uchar*>(image.constData() + offset);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

struct VersionCase
{
    FileVersionNumbers version;
    const char* joined;
};

class FileVersionRoundTrip : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(FileVersionRoundTrip, WrittenImageReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zorni8.exe");
    QString error;
    ASSERT_TRUE(WriteVersionedExecutable(path, GetParam().version, &error)) << error.toStdString();
    const auto read = ReadFileVersion(path, &error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    EXPECT_EQ(*read, GetParam().version);
    EXPECT_EQ(GetFileVersion(path), GetParam().joined);
}

// The joined text is the four numbers in decimal, one after another with no separator: {10, 2, 0,
// 5} gives "10205", and {65535, 1, 65534, 3} gives "655351655343".
INSTANTIATE_TEST_SUITE_P(Tabela, FileVersionRoundTrip,
    ::testing::Values(VersionCase { { 8, 0, 0, 212 }, "800212" }, VersionCase { { 8, 0, 0, 211 }, "800211" },
        VersionCase { { 10, 2, 0, 5 }, "10205" }, VersionCase { { 65535, 1, 65534, 3 }, "655351655343" },
        VersionCase { { 0, 0, 0, 0 }, "0000" }));

TEST(FileVersion, WrittenImageIsAPlausiblePeFile)
{
    const QByteArray image = BuildVersionedExecutable({ 1, 2, 3, 4 });
    ASSERT_GE(image.size(), 0x400);
    EXPECT_EQ(image.left(2), QByteArray("MZ"));
    // The 32-bit value at 0x3C is the offset where "PE" and two zero bytes must stand.
    const quint32 pe = U32At(image, 0x3C);
    EXPECT_EQ(image.mid(int(pe), 4), QByteArray("PE\0\0", 4));
    EXPECT_EQ(image.size() % 0x200, 0); // raw data padded to the file alignment
}

TEST(FileVersion, MissingUnreadableOrForeignFilesGiveZero)
{
    QTemporaryDir dir;
    // A missing file, a folder, an empty file, a bare "MZ" and plain text all give the text "0"
    // from GetFileVersion. ReadFileVersion instead returns nothing and fills the error.
    EXPECT_EQ(GetFileVersion(dir.filePath("nao_existe.exe")), "0");
    EXPECT_EQ(GetFileVersion(dir.path()), "0"); // a folder
    EXPECT_EQ(GetFileVersion(WriteFile(dir, "vazio.exe", QByteArray())), "0");
    EXPECT_EQ(GetFileVersion(WriteFile(dir, "mz.exe", QByteArray("MZ"))), "0");
    EXPECT_EQ(GetFileVersion(WriteFile(dir, "texto.exe", QByteArray(4096, 'A'))), "0");

    QString error;
    EXPECT_FALSE(ReadFileVersion(dir.filePath("nao_existe.exe"), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST(FileVersion, EveryTruncationFailsCleanly)
{
    const QByteArray image = BuildVersionedExecutable({ 8, 0, 0, 212 });
    // The version block ends well before the padding; every shorter prefix must fail.
    int firstComplete = -1;
    // Tries every prefix length. Once one prefix parses, every longer one must parse too. The
    // first complete length must lie past 0x200 and before the full size, so the trailing padding
    // is not needed to read the version.
    for (int length = 0; length <= image.size(); ++length) {
        const bool read = ParseFileVersion(image.left(length)).has_value();
        if (read && firstComplete < 0)
            firstComplete = length;
        if (firstComplete >= 0) {
            EXPECT_TRUE(read) << length;
        }
    }
    ASSERT_GT(firstComplete, 0x200);
    EXPECT_LT(firstComplete, image.size());
}

TEST(FileVersion, CorruptedFieldsAreRefused)
{
    const QByteArray image = BuildVersionedExecutable({ 8, 0, 0, 212 });
    // Finds the fixed-info signature by its bytes; zeroing its first byte must make the parse
    // fail.
    const int signature = image.indexOf(QByteArray("\xBD\x04\xEF\xFE", 4));
    ASSERT_GT(signature, 0);
    QByteArray noSignature = image;
    noSignature[signature] = 0;
    EXPECT_FALSE(ParseFileVersion(noSignature).has_value());

    QByteArray badPe = image;
    badPe[int(U32At(image, 0x3C))] = 'X';
    EXPECT_FALSE(ParseFileVersion(badPe).has_value());

    QByteArray farPe = image;
    farPe[0x3C] = char(0xFF);
    // With byte 0x3C at 0xFF and byte 0x3F at 0x7F, the little-endian offset is at least
    // 0x7F0000FF, far beyond any image this test builds.
    farPe[0x3F] = char(0x7F); // PE header offset far past the end
    EXPECT_FALSE(ParseFileVersion(farPe).has_value());

    // Resource directory entries pointing out of the file.
    QByteArray wildEntries = image;
    // Touches the three 24-byte entries starting 16 bytes into the section at 0x200. Bytes 4 and 6
    // of each are set so the offset they carry points outside the image.
    for (int i = 0x200 + 16; i < 0x200 + 88; i += 24) {
        wildEntries[i + 4] = char(0xF0);
        wildEntries[i + 6] = char(0x7F);
    }
    EXPECT_FALSE(ParseFileVersion(wildEntries).has_value());
}

TEST(FileVersion, RandomBytesNeverCrash)
{
    QRandomGenerator random(20170531);
    QByteArray base = BuildVersionedExecutable({ 8, 0, 0, 212 });
    for (int round = 0; round < 2000; ++round) {
        QByteArray image = base;
        // One to eight bytes at random places get random values. The only demands are that the
        // parse returns and that any major number it reads fits in 16 bits.
        const int flips = 1 + int(random.bounded(8));
        for (int i = 0; i < flips; ++i)
            image[int(random.bounded(image.size()))] = char(random.bounded(256));
        const auto version = ParseFileVersion(image); // must simply return
        if (version) {
            EXPECT_LE(version->major, 0xFFFF);
        }
    }
    for (int round = 0; round < 200; ++round) {
        QByteArray noise(int(random.bounded(2048)), '\0');
        for (char& c : noise)
            c = char(random.bounded(256));
        if (noise.size() >= 2) {
            noise[0] = 'M';
            noise[1] = 'Z';
        }
        // Noise shorter than 64 bytes cannot hold the 4-byte field at 0x3C (0x3C + 4 = 64), so it
        // must never parse, even when it starts with "MZ".
        EXPECT_FALSE(ParseFileVersion(noise).has_value() && noise.size() < 64);
    }
}

TEST(FileVersion, BuildInfoHasFourNumbersFromTheBuild)
{
    const QString info = GetBuildInfo();
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(info).hasMatch())
        << info.toStdString();
    EXPECT_TRUE(info.startsWith(QStringLiteral(SICOM_VERSION ".")));
}

} // namespace

} // namespace SICOM_UNITY_ID
