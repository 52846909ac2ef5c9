#pragma once

#include "execution_files/AnexoII_Comum.h"

#include <QString>

namespace sicom {

class ContextoRotina;

// OPS<MMYY>.TXT: the payment orders the entity paid in the month. One record 10 per order and
// commitment (budget "OR", restos a pagar "RE", extra-budget "EX"), then the liquidations it pays
// (11), each bank movement with its funding source (12 and 13) and the retentions withheld (14).
// Feeds the accounting-entry key store and the funding-source comparison ("OPS" exits).
void ANEXO_II_OPS(ContextoRotina& contexto);

// The document type a bank movement is written with ("05" cash, "01" cheque, "03", "02", "99").
QString TipoDocumentoPagamento(const QString& classeConta, const QString& tipoDocFinan);

// The prefixed document number of a bank movement: "A;999999999999999" for cash, "B;" and the
// split row's key when the typed number is empty, "0" or begins with a letter, else "C;" and the
// typed number (a cheque or transfer number).
QString NumeroDocumentoPagamento(
    const QString& classeConta, const QString& numeroDigitado, const QString& idRateio);

// The court's retention type of a revenue line withheld from an order ("01" to "04", "99").
QString TipoRetencao(
    const QString& codTipoExtra, const QString& codSubtipoExtra, const QString& codigoReceitaMs);

} // namespace sicom
