#include "core/base/Windows1252.h"

namespace sicom {

namespace {

// Characters of the bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr char16_t kFaixa80[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

bool temFaixa80(const char* dados, qsizetype tamanho)
{
    for (qsizetype i = 0; i < tamanho; ++i) {
        const auto byte = static_cast<unsigned char>(dados[i]);
        if (byte >= 0x80 && byte < 0xA0)
            return true;
    }
    return false;
}

// The byte of a character, or -1 when the code page has none.
int byteDe(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString DecodificarWindows1252(const char* dados, qsizetype tamanho)
{
    if (!temFaixa80(dados, tamanho))
        return QString::fromLatin1(dados, tamanho);
    QString texto(tamanho, Qt::Uninitialized);
    char16_t* destino = reinterpret_cast<char16_t*>(texto.data());
    for (qsizetype i = 0; i < tamanho; ++i) {
        const auto byte = static_cast<unsigned char>(dados[i]);
        destino[i] = byte >= 0x80 && byte < 0xA0 ? kFaixa80[byte - 0x80] : char16_t(byte);
    }
    return texto;
}

QByteArray CodificarWindows1252(QStringView texto)
{
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    char* destino = bytes.data();
    qsizetype escritos = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < 0x80) {
            destino[escritos++] = static_cast<char>(c);
            continue;
        }
        // A character beyond the basic plane is one character: one '?', not two.
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            ++i;
        const int byte = byteDe(c);
        destino[escritos++] = byte < 0 ? '?' : static_cast<char>(byte);
    }
    bytes.truncate(escritos);
    return bytes;
}

bool RepresentavelEmWindows1252(QStringView texto)
{
    for (const QChar c : texto)
        if (byteDe(c.unicode()) < 0)
            return false;
    return true;
}

QString ForaDeWindows1252(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (byteDe(texto[i].unicode()) >= 0)
            continue;
        const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
        return texto.mid(i, par ? 2 : 1).toString();
    }
    return QString();
}

} // namespace sicom
