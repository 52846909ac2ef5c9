#pragma once

#include "generation/EstadoGeracao.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sicom {

// The blanks of each file's "99" trailer (the record width less 8) for every file of both
// annexes; IDE has no trailer (0). The one place these widths live.
// Returns nothing for a code the annex does not have.
std::optional<int> TamanhoTrailer(Anexo anexo, const QString& codigoArquivo);

// Record width of a file (trailer blanks + 8); nothing for IDE and unknown codes.
std::optional<int> LarguraRegistro(Anexo anexo, const QString& codigoArquivo);

// Every file code of an annex, in the table's order.
QStringList CodigosArquivos(Anexo anexo);

// The file code of a file name: its letters ("REC0617" gives "REC", "ORGAO" gives "ORGAO").
QString CodigoDoArquivo(const QString& nomeArquivo);

} // namespace sicom
