#pragma once

// The checks of one written remittance folder and its archive, shared by the whole-remittance
// test, the command-line checker and the generation benchmark. Only the base layer: the record
// widths come from the caller, so that this links neither the engine nor any widget.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace sicom {

// One thing wrong with a written file: the file (or archive), the line (0 for the whole file)
// and what is wrong, in Portuguese.
struct FalhaRemessa
{
    QString Arquivo;
    int Linha = 0;
    QString Descricao;

    // "UOC0317.TXT, linha 4: ..." for a report.
    QString Texto() const;
};

// The record width of a file's layout by its file name ("REC0617.TXT"); nothing when the
// layout has no fixed width known (IDE has no trailer), then all lines must have one width.
using LarguraPorArquivo = std::function<std::optional<int>(const QString& nomeArquivo)>;

// The checks of one text file: ends with CR LF and uses no other line break; every line of the
// width (or of one width); the last six characters of each line number it from 1; the "99"
// trailer (blanks between "99" and its number) last and nowhere else when a width is known;
// Windows-1252 text with no tab or other control character.
QVector<FalhaRemessa> VerificarArquivoSicom(
    const QString& nome, const QByteArray& conteudo, std::optional<int> largura);

// The checks of an annex folder (BALANCETE/, PPA_LDO_LOA/): every *.TXT of the folder, and,
// when arquivoZip is not empty, that archive: it must exist, its entries have no folder part,
// appear once, and equal byte for byte any text file of that name still in the folder; every
// text file of the folder is in it; each *.TXT entry gets the checks of a text file. A folder
// with no text file at all is a fault.
// periodo, when given, is the period the remittance's file names carry ("0317" for March 2017,
// "2017" for Annex I): a text entry of the archive named for another period is a fault (only
// IDE.TXT and ORGAO.TXT carry none), and a text file of another period left in the folder is not
// expected in the archive.
QVector<FalhaRemessa> VerificarRemessa(const QString& pastaAnexo, const QString& arquivoZip,
    const LarguraPorArquivo& largura, const QString& periodo = QString());

// Whether a text file's name belongs to the period ("REC0317.TXT" to "0317"; IDE.TXT and
// ORGAO.TXT to any).
bool ArquivoDoPeriodo(const QString& nomeArquivo, const QString& periodo);

} // namespace sicom
