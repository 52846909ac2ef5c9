#include "core/base/Windows1252.h"

namespace sicom {

namespace {

// Characters of the bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr char16_t kFaixa80[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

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
    if (tamanho <= 0) // an empty text stays empty, not null, as the bytes' own conversion gives it
        return QString::fromLatin1(dados, tamanho);
    // One pass over the bytes, which the compiler widens many at a time: each byte becomes the
    // character of the same number, and whether any lies in 0x80-0x9F is noted on the way. Those
    // are rare (dashes, quotes, the euro sign) and are put right afterwards in the text itself.
    QString texto(tamanho, Qt::Uninitialized);
    char16_t* destino = reinterpret_cast<char16_t*>(texto.data());
    const auto* origem = reinterpret_cast<const unsigned char*>(dados);
    unsigned faixa80 = 0;
    for (qsizetype i = 0; i < tamanho; ++i) {
        const unsigned byte = origem[i];
        destino[i] = char16_t(byte);
        faixa80 |= unsigned((byte & 0xE0) == 0x80);
    }
    if (faixa80)
        for (qsizetype i = 0; i < tamanho; ++i)
            if ((destino[i] & 0xFFE0) == 0x80)
                destino[i] = kFaixa80[destino[i] - 0x80];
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

namespace {

template <class Troca> QString TrocarCaixa(QStringView texto, Troca troca)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (const QChar c : texto) {
        const QChar outra = troca(c);
        // QChar's own mapping is one character for one; the code page decides the rest.
        resultado += outra != c && RepresentavelEmWindows1252(QStringView(&outra, 1)) ? outra : c;
    }
    return resultado;
}

} // namespace

QString MaiusculasWindows1252(QStringView texto)
{
    return TrocarCaixa(texto, [](QChar c) { return c.toUpper(); });
}

QString MinusculasWindows1252(QStringView texto)
{
    return TrocarCaixa(texto, [](QChar c) { return c.toLower(); });
}

} // namespace sicom
