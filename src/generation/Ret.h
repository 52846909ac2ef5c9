#pragma once

#include "core/base/ConversionError.h"
#include "generation/TipoCampo.h"

#include <QDate>
#include <QString>

namespace sicom {

// A number too large for any amount field (and for the exact reading of amounts).
class ValorForaDaFaixa : public ConversionError
{
public:
    using ConversionError::ConversionError;
};

// Formats one field of a SICOM record.
//   "S"            text, cut or blank-padded to Tamanho
//   "N"            digits: "." and "," removed, zeros in front until the trimmed text fills Tamanho
//   "V"            amount with two decimals and a comma, zero-filled, "-" in the first position
//   "D"            date as DD/MM/YYYY (empty for a blank value), not padded
//   "DSBarra"      date as DDMMYYYY, eight blanks when blank
//   "CPFSemPontos" tax number: ".", "-", "/" and "," removed, zero-filled
// Other kinds return the value (CR LF pairs removed) cut to Tamanho.
// "N", "V" and "CPFSemPontos" never cut, so the result may be wider than Tamanho; the writer's
// own Ret (TGeraSicom::Ret) refuses such a field instead of letting the line grow.
// Raises ConversionError for a "V" value that is not a number and a date that is not a date.
QString Ret(const QString& Tipo, const QString& Valor, int Tamanho);
// The same for a kind the caller already knows (no name to compare).
QString Ret(TipoCampo Tipo, const QString& Valor, int Tamanho);

// Reads an amount the way the files receive it: "1234,56" (comma decimal, dots as thousands
// marks when a comma is present) or "1234.56" (as datasets render numbers). Blanks around the
// value are ignored. The result is held with four decimals (ten-thousandths), halves rounded
// away from zero. Raises ConversionError when the text is not a number, ValorForaDaFaixa when
// it is one of more than fourteen integer digits.
qint64 LerValorDezMilesimos(const QString& valor);

// Reads a date written DD/MM/YYYY (also with "." or "-" between the parts) or YYYY-MM-DD.
// Raises ConversionError when the text is not a date.
QDate LerData(const QString& valor);

// Trim of the other platform: drops characters at or below the blank at both ends.
QString TrimControle(const QString& texto);

} // namespace sicom
