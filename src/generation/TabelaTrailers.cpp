/*
 * Holds, for each annex, a fixed table of file codes with the number of blanks in each file's "99"
 * trailer, and answers look-ups by code. The look-ups scan the table without regard to case; the
 * record width is the blank count plus 8, and a count of 0 means the file has no width.
 * CodigosArquivos lists the codes in the table's own order, which for Annex II is not the order of
 * the run's list of routines. CodigoDoArquivo turns a file name into a code by keeping its
 * letters.
 */
#include "generation/TabelaTrailers.h"

#include <array>
#include <utility>

namespace sicom {

namespace {

struct Trailer
{
    const char* codigo;
    int brancos;
};

// The array sizes, 11 and 40, have to be changed together with the number of rows.
constexpr std::array<Trailer, 11> TrailersAnexoI { {
    { "IDE", 0 },
    { "ORGAO", 15 },
    { "ISI", 526 },
    { "UOC", 56 },
    { "LPP", 310 },
    { "PRO", 415 },
    { "AMP", 600 },
    { "LDO", 310 },
    { "LOC", 310 },
    { "REC", 128 },
    { "DSP", 41 },
} };

constexpr std::array<Trailer, 40> TrailersAnexoII { {
    { "IDE", 0 },
    { "ORGAO", 405 },
    { "ISI", 630 },
    { "UOC", 382 },
    { "REC", 152 },
    { "ARE", 281 },
    { "AOC", 78 },
    { "COB", 316 },
    { "EMP", 971 },
    { "ANL", 341 },
    { "EOC", 69 },
    { "LQD", 349 },
    { "ALQ", 234 },
    { "EXT", 82 },
    { "AEX", 70 },
    { "OPS", 420 },
    { "AOP", 383 },
    { "RSP", 149 },
    { "CON", 931 },
    { "TRB", 69 },
    { "TFR", 51 },
    { "CTB", 88 },
    { "PCT", 177 },
    { "CVC", 254 },
    { "ECL", 68 },
    { "DFR", 205 },
    { "DIC", 208 },
    { "DCL", 82 },
    { "PAR", 45 },
    { "AAL", 279 },
    { "LNC", 1034 },
    { "DMR", 27 },
    { "ABL", 1026 },
    { "RPL", 389 },
    { "HBL", 901 },
    { "JGL", 321 },
    { "HML", 321 },
    { "PRL", 330 },
    { "ARP", 670 },
    { "DSI", 1038 },
} };

// A linear scan: the first row whose code matches without regard to case wins, so "rec" finds REC.
template <std::size_t N>
std::optional<int> procurar(const std::array<Trailer, N>& tabela, const QString& codigo)
{
    for (const Trailer& t : tabela)
        if (codigo.compare(QLatin1String(t.codigo), Qt::CaseInsensitive) == 0)
            return t.brancos;
    return std::nullopt;
}

} // namespace

std::optional<int> TamanhoTrailer(Anexo anexo, const QString& codigoArquivo)
{
    return anexo == Anexo::I ? procurar(TrailersAnexoI, codigoArquivo)
                             : procurar(TrailersAnexoII, codigoArquivo);
}

std::optional<int> LarguraRegistro(Anexo anexo, const QString& codigoArquivo)
{
    const std::optional<int> brancos = TamanhoTrailer(anexo, codigoArquivo);
    // A count of 0 (IDE) gives no width, just as an unknown code does. Annex I's REC: 128 blanks +
    // 8 = 136.
    if (!brancos || *brancos == 0)
        return std::nullopt;
    return *brancos + 8;
}

QStringList CodigosArquivos(Anexo anexo)
{
    QStringList codigos;
    if (anexo == Anexo::I)
        for (const Trailer& t : TrailersAnexoI)
            codigos << QLatin1String(t.codigo);
    else
        for (const Trailer& t : TrailersAnexoII)
            codigos << QLatin1String(t.codigo);
    return codigos;
}

// Keeps only the ASCII letters, wherever they stand: digits, accented letters and punctuation are
// dropped, so the letters of an extension would be joined to the code ("REC0617.txt" gives
// "RECtxt").
QString CodigoDoArquivo(const QString& nomeArquivo)
{
    QString letras;
    for (QChar c : nomeArquivo) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            letras += c;
    }
    return letras;
}

} // namespace sicom
