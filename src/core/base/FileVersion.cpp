/*
 * Reads the four-part file version from a Windows PE executable's version resource, and builds a
 * minimal PE image that carries one. ParseFileVersion checks the MZ and PE signatures.
 * ResourceDirectory finds the resource directory and collects the section table into a shared
 * ParseState, which OffsetOfRva then uses to map virtual addresses to file offsets. DirectoryEntry
 * walks the three-level resource tree and FixedInfo decodes the fixed block. Every read goes
 * through ImageReader, so a truncated or malformed image yields nullopt with a Portuguese reason
 * in *error instead of a read past its end.
 */
#include "core/base/FileVersion.h"

#include "core/base/GravacaoSegura.h"

#include <QFile>

namespace sicom {

namespace {

// The value the fixed-info block must start with; FixedInfo requires it and ResourceSection writes
// it.
constexpr quint32 kFixedInfoSignature = 0xFEEF04BD;
constexpr quint32 kResourceTypeVersion = 16; // RT_VERSION
// The high bit of a resource entry's target is set when the entry points to a further directory
// and clear for a data entry; the other bits are the offset within the resource data.
constexpr quint32 kSubdirectoryFlag = 0x80000000;
// ReadFileVersion refuses larger files before readAll, so no call loads more than 512 MiB.
constexpr qint64 kMaxImageSize = 512LL * 1024 * 1024;
constexpr int kMaxSections = 96; // the PE format's own limit
const QString kVersionKey = QStringLiteral("VS_VERSION_INFO");

// Little-endian reads that fail instead of running past the end of the image.
class ImageReader
{
public:
    // Holds a reference, so the byte array must outlive the reader.
    explicit ImageReader(const QByteArray& data)
        : m_data(data)
    {
    }

    bool Has(qint64 offset, qint64 length) const
    {
        // Written as length <= size - offset so that no sum can overflow; with size 100, Has(98,
        // 2) holds, Has(98, 3) does not, and Has(100, 0) holds.
        return offset >= 0 && length >= 0 && offset <= m_data.size() && length <= m_data.size() - offset;
    }
    qint64 Size() const { return m_data.size(); }
    std::optional<quint16> U16(qint64 offset) const
    {
        if (!Has(offset, 2))
            return std::nullopt;
        const auto* p = reinterpret_cast<const uchar*>(m_data.constData() + offset);
        return quint16(p[0] | (p[1] << 8));
    }
    std::optional<quint32> U32(qint64 offset) const
    {
        if (!Has(offset, 4))
            return std::nullopt;
        const auto* p = reinterpret_cast<const uchar*>(m_data.constData() + offset);
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    }

private:
    const QByteArray& m_data;
};

struct Section
{
    quint32 virtualAddress = 0;
    quint32 virtualSize = 0;
    quint32 rawSize = 0;
    quint32 rawOffset = 0;
};

// Shared by the parse helpers: ResourceDirectory fills sections, which OffsetOfRva searches
// afterwards, so ResourceDirectory must run first; error receives the reason of the failure that
// ends the parse.
struct ParseState
{
    const ImageReader& reader;
    QList<Section> sections;
    QString* error;

    // Returns nullopt so that any helper can return state.Fail(...) whatever optional it returns;
    // a null error only drops the reason.
    std::nullopt_t Fail(const QString& why) const
    {
        if (error)
            *error = why;
        return std::nullopt;
    }
};

// File offset of a relative virtual address, when it lies in a section's file data.
std::optional<qint64> OffsetOfRva(const ParseState& state, quint32 rva, quint32 length)
{
    for (const Section& section : state.sections) {
        // The first section whose span contains rva decides. The span is the larger of the virtual
        // and raw sizes, but only rawSize bytes (clipped to the file's end) exist in the file, so
        // an rva in a zero-filled tail maps to nothing.
        const quint64 extent = qMax(section.virtualSize, section.rawSize);
        if (rva < section.virtualAddress || quint64(rva) >= quint64(section.virtualAddress) + extent)
            continue;
        const quint64 inside = rva - section.virtualAddress;
        // Example: a section at rva 0x1000 with rawOffset 0x200 and rawSize 0x200 maps rva 0x1010
        // with length 16 to offset 0x210, but fails for length 0x200 since 0x10 + 0x200 exceeds
        // 0x200.
        if (inside + length > section.rawSize)
            return std::nullopt;
        return qint64(section.rawOffset + inside);
    }
    return std::nullopt;
}

// The optional header's resource directory entry, as (rva, size).
std::optional<std::pair<quint32, quint32>> ResourceDirectory(ParseState& state, qint64 peOffset)
{
    const ImageReader& r = state.reader;
    // The file header follows the 4-byte PE signature, with the section count at +6 and the
    // optional header size at +20; the optional header starts at +24.
    const auto sectionCount = r.U16(peOffset + 6);
    const auto optionalSize = r.U16(peOffset + 20);
    const qint64 optional = peOffset + 24;
    const auto magic = r.U16(optional);
    if (!sectionCount || !optionalSize || !magic)
        return state.Fail(QStringLiteral("cabeçalho PE incompleto"));
    qint64 directories = 0;
    qint64 countOffset = 0;
    // 0x10B is PE32 and 0x20B is PE32+, whose wider fields place the directory count and table 16
    // bytes further on.
    if (*magic == 0x10B) {
        countOffset = optional + 92;
        directories = optional + 96;
    } else if (*magic == 0x20B) {
        countOffset = optional + 108;
        directories = optional + 112;
    } else {
        return state.Fail(QStringLiteral("cabeçalho opcional desconhecido"));
    }
    const auto count = r.U32(countOffset);
    // The resource directory is entry 2, so at least three entries must be declared and the first
    // three must fit in the optional header's stated size.
    if (!count || *count < 3 || directories + 3 * 8 > optional + *optionalSize)
        return state.Fail(QStringLiteral("o arquivo não tem diretório de recursos"));
    const auto rva = r.U32(directories + 2 * 8);
    const auto size = r.U32(directories + 2 * 8 + 4);
    if (!rva || !size || *rva == 0)
        return state.Fail(QStringLiteral("o arquivo não tem recursos"));

    if (*sectionCount > kMaxSections)
        return state.Fail(QStringLiteral("tabela de seções inválida"));
    const qint64 table = optional + *optionalSize;
    // Section headers are 40 bytes each and start right after the optional header.
    for (int i = 0; i < *sectionCount; ++i) {
        const qint64 entry = table + qint64(i) * 40;
        const auto va = r.U32(entry + 12), vsize = r.U32(entry + 8), rawSize = r.U32(entry + 16),
                   rawOffset = r.U32(entry + 20);
        if (!va || !vsize || !rawSize || !rawOffset)
            return state.Fail(QStringLiteral("tabela de seções truncada"));
        // Raw data past the end of the file counts only as far as the file goes.
        const qint64 inFile = r.Has(*rawOffset, 0) ? r.Size() - *rawOffset : 0;
        const quint32 available = quint32(qMin<qint64>(*rawSize, inFile));
        state.sections.append({ *va, *vsize, available, *rawOffset });
    }
    return std::make_pair(*rva, *size);
}

// Offset, inside the resource section, of the first entry of a resource directory; for the
// top level, the entry with the wanted id.
std::optional<quint32> DirectoryEntry(
    const ParseState& state, qint64 base, quint32 directory, std::optional<quint32> wantedId)
{
    const ImageReader& r = state.reader;
    // A directory has 16 header bytes with the named and id entry counts at +12 and +14, then
    // 8-byte entries, named ones first; offsets count from base, the start of the resource data.
    const auto named = r.U16(base + directory + 12);
    const auto ids = r.U16(base + directory + 14);
    if (!named || !ids)
        return std::nullopt;
    const int total = *named + *ids;
    for (int i = 0; i < total; ++i) {
        const qint64 entry = base + directory + 16 + qint64(i) * 8;
        const auto name = r.U32(entry);
        const auto target = r.U32(entry + 4);
        if (!name || !target)
            return std::nullopt;
        const bool isId = i >= *named;
        // Without a wanted id the first entry is taken whatever its kind; with one, only entries
        // past the named ones can match.
        if (!wantedId || (isId && *name == *wantedId))
            return *target;
    }
    return std::nullopt;
}

std::optional<FileVersionNumbers> FixedInfo(const ParseState& state, qint64 offset, quint32 size)
{
    const ImageReader& r = state.reader;
    const auto valueLength = r.U16(offset + 2);
    // The block must hold the 40 bytes of header and key plus the 52-byte fixed part, and must
    // declare a value of at least 52 bytes.
    if (size < 40 + 52 || !valueLength || *valueLength < 52)
        return state.Fail(QStringLiteral("bloco de versão sem informação fixa"));
    // Only the key's characters are compared, not its terminator.
    for (int i = 0; i < kVersionKey.size(); ++i) {
        const auto unit = r.U16(offset + 6 + 2 * i);
        if (!unit || *unit != kVersionKey.at(i).unicode())
            return state.Fail(QStringLiteral("bloco de versão inválido"));
    }
    // Header (6 bytes) and the key with its terminator (32 bytes), aligned to 4 bytes.
    const qint64 fixed = offset + 40;
    const auto signature = r.U32(fixed);
    const auto high = r.U32(fixed + 8);
    // The version's high and low words each pack two 16-bit parts: high 0x00020005 with low
    // 0x00010003 gives 2.5.1.3.
    const auto low = r.U32(fixed + 12);
    if (!signature || *signature != kFixedInfoSignature || !high || !low)
        return state.Fail(QStringLiteral("assinatura do bloco de versão inválida"));
    return FileVersionNumbers { quint16(*high >> 16), quint16(*high & 0xFFFF), quint16(*low >> 16),
        quint16(*low & 0xFFFF) };
}

} // namespace

std::optional<FileVersionNumbers> ParseFileVersion(const QByteArray& image, QString* error)
{
    const ImageReader reader(image);
    ParseState state { reader, {}, error };
    const auto dosMagic = reader.U16(0);
    const auto peOffset = reader.U32(0x3C);
    if (!dosMagic || *dosMagic != 0x5A4D || !peOffset)
        return state.Fail(QStringLiteral("não é um executável (cabeçalho MZ ausente)"));
    const auto peSignature = reader.U32(*peOffset);
    if (!peSignature || *peSignature != 0x00004550)
        return state.Fail(QStringLiteral("não é um executável (cabeçalho PE ausente)"));

    const auto directory = ResourceDirectory(state, *peOffset);
    if (!directory)
        return std::nullopt;
    // Only the 16-byte root header must map into the file here; its entries are bounds-checked as
    // they are read.
    const auto base = OffsetOfRva(state, directory->first, 16);
    if (!base)
        return state.Fail(QStringLiteral("diretório de recursos fora do arquivo"));

    // type (RT_VERSION) -> name (the first) -> language (the first) -> data entry
    const auto byType = DirectoryEntry(state, *base, 0, kResourceTypeVersion);
    // The type entry must lead to a directory of names, and the name entry to a directory of
    // languages; the language entry, without the flag, is the offset of a data entry.
    if (!byType || !(*byType & kSubdirectoryFlag))
        return state.Fail(QStringLiteral("o arquivo não tem informação de versão"));
    const auto byName = DirectoryEntry(state, *base, *byType & ~kSubdirectoryFlag, std::nullopt);
    if (!byName || !(*byName & kSubdirectoryFlag))
        return state.Fail(QStringLiteral("recurso de versão inválido"));
    const auto byLanguage = DirectoryEntry(state, *base, *byName & ~kSubdirectoryFlag, std::nullopt);
    if (!byLanguage || (*byLanguage & kSubdirectoryFlag))
        return state.Fail(QStringLiteral("recurso de versão inválido"));

    // The data entry gives the version data as an rva and a size, so the data is mapped through
    // the sections again.
    const auto dataRva = reader.U32(*base + *byLanguage);
    const auto dataSize = reader.U32(*base + *byLanguage + 4);
    if (!dataRva || !dataSize)
        return state.Fail(QStringLiteral("recurso de versão truncado"));
    const auto data = OffsetOfRva(state, *dataRva, *dataSize);
    if (!data)
        return state.Fail(QStringLiteral("recurso de versão fora do arquivo"));
    return FixedInfo(state, *data, *dataSize);
}

std::optional<FileVersionNumbers> ReadFileVersion(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("não foi possível abrir \"%1\": %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxImageSize) {
        if (error)
            *error = QStringLiteral("\"%1\" é grande demais para um executável").arg(path);
        return std::nullopt;
    }
    return ParseFileVersion(file.readAll(), error);
}

// ---- writer

namespace {

class ImageWriter
{
public:
    void U16(quint16 value)
    {
        m_data.append(char(value & 0xFF));
        m_data.append(char(value >> 8));
    }
    void U32(quint32 value)
    {
        U16(quint16(value & 0xFFFF));
        U16(quint16(value >> 16));
    }
    void Bytes(const QByteArray& bytes) { m_data.append(bytes); }
    void PadTo(qint64 size) { m_data.append(QByteArray(int(size - m_data.size()), '\0')); }
    qint64 Size() const { return m_data.size(); }
    QByteArray Data() const { return m_data; }

private:
    QByteArray m_data;
};

// Layout of the built image: 0x200 bytes of headers with the PE header at 0x40, then the one
// section's data at file offset 0x200, loaded at rva 0x1000.
constexpr quint32 kSectionRva = 0x1000;
constexpr quint32 kFileAlignment = 0x200;
constexpr quint32 kHeadersSize = 0x200;
constexpr quint32 kPeOffset = 0x40;

// Resource tree with one version resource (name 1, Brazilian Portuguese), then its data.
QByteArray ResourceSection(const FileVersionNumbers& v)
{
    ImageWriter w;
    auto directory = [&w](quint32 id, quint32 target) {
        w.U32(0); // characteristics
        w.U32(0); // time stamp
        w.U16(0);
        w.U16(0); // version
        w.U16(0); // named entries
        w.U16(1); // id entries
        w.U32(id);
        w.U32(target);
    };
    // Each directory is 16 header bytes plus one 8-byte entry, so the levels sit at 0, 24 and 48,
    // the data entry at 72 and the version block at 88.
    directory(kResourceTypeVersion, kSubdirectoryFlag | 24);
    directory(1, kSubdirectoryFlag | 48);
    directory(0x0416, 72);
    const quint32 versionOffset = 88;
    // 40 bytes of header and key plus the 52-byte fixed part: the least FixedInfo accepts.
    const quint32 versionLength = 40 + 52;
    // A data entry holds an rva, hence the section's rva is added to the block's offset.
    w.U32(kSectionRva + versionOffset);
    w.U32(versionLength);
    w.U32(0); // code page
    w.U32(0);
    // VS_VERSIONINFO
    w.U16(versionLength);
    w.U16(52);
    w.U16(0); // binary
    for (QChar c : kVersionKey)
        w.U16(c.unicode());
    w.U16(0);
    w.U16(0); // alignment
    // VS_FIXEDFILEINFO
    const quint32 high = (quint32(v.major) << 16) | v.minor;
    const quint32 low = (quint32(v.release) << 16) | v.build;
    // The fixed part starts with its signature; the file and product versions both carry the given
    // numbers.
    for (quint32 value :
        { kFixedInfoSignature, 0x00010000u, high, low, high, low, 0x3Fu, 0u, 0x00040004u, 1u, 0u, 0u, 0u })
        w.U32(value);
    return w.Data();
}

} // namespace

QByteArray BuildVersionedExecutable(const FileVersionNumbers& version)
{
    const QByteArray resources = ResourceSection(version);
    // Rounded up to the file alignment: the 180 bytes ResourceSection writes give 512.
    const quint32 rawSize
        = (quint32(resources.size()) + kFileAlignment - 1) / kFileAlignment * kFileAlignment;
    ImageWriter w;
    w.U16(0x5A4D); // "MZ"
    w.PadTo(0x3C);
    w.U32(kPeOffset);
    w.PadTo(kPeOffset);
    w.U32(0x00004550); // "PE\0\0"
    // COFF header: i386, one section, executable 32-bit image
    w.U16(0x014C);
    w.U16(1);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    // Optional header size: 96 fixed bytes plus 16 data directories of 8 bytes, 224.
    w.U16(224);
    w.U16(0x0102);
    // PE32 optional header
    w.U16(0x10B);
    w.U16(0x000E); // linker version
    w.U32(0); // code size
    w.U32(rawSize); // initialised data
    w.U32(0);
    w.U32(0); // entry point: none, the image is never run
    w.U32(0); // base of code
    w.U32(kSectionRva); // base of data
    w.U32(0x00400000); // image base
    w.U32(0x1000); // section alignment
    w.U32(kFileAlignment);
    w.U16(4);
    w.U16(0); // OS version
    w.U16(0);
    w.U16(0); // image version
    w.U16(4);
    w.U16(0); // subsystem version
    w.U32(0);
    w.U32(kSectionRva + 0x1000); // size of image
    w.U32(kHeadersSize);
    w.U32(0); // checksum
    w.U16(2); // Windows GUI
    w.U16(0);
    for (quint32 value : { 0x100000u, 0x1000u, 0x100000u, 0x1000u, 0u })
        w.U32(value);
    w.U32(16); // data directories
    for (int i = 0; i < 16; ++i) {
        // Only directory 2, the resources, is set, at the section's rva, which is what
        // ResourceDirectory reads.
        w.U32(i == 2 ? kSectionRva : 0);
        w.U32(i == 2 ? quint32(resources.size()) : 0);
    }
    // section table
    w.Bytes(QByteArray(".rsrc\0\0\0", 8));
    w.U32(quint32(resources.size()));
    w.U32(kSectionRva);
    w.U32(rawSize);
    w.U32(kHeadersSize);
    w.U32(0);
    w.U32(0);
    w.U16(0);
    w.U16(0);
    w.U32(0x40000040); // initialised data, readable
    w.PadTo(kHeadersSize);
    w.Bytes(resources);
    // Pads to the aligned raw size so that every byte the section header declares exists in the
    // file.
    w.PadTo(kHeadersSize + rawSize);
    return w.Data();
}

bool WriteVersionedExecutable(const QString& path, const FileVersionNumbers& version, QString* error)
{
    try {
        // GravarArquivo raises ErroGravacao on failure; its Mensagem becomes *error and false is
        // returned.
        GravarArquivo(path, BuildVersionedExecutable(version));
    } catch (const ErroGravacao& erro) {
        if (error)
            *error = erro.Mensagem();
        return false;
    }
    return true;
}

} // namespace sicom
