#pragma once

#include "core/base/Centavos.h"
#include "core/base/ConversionError.h"
#include "generation/TipoCampo.h"

#include <QDate>
#include <QString>

#include <optional>

namespace sicom {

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

// The amount an amount field writes for a text, in reais, for a record to report with its base
// rows (Registro::Base): empty, or a text the field cannot take (written in its empty form),
// gives 0.
double ValorEscrito(const QString& valor);

// Cents as the field formatter reads them: "-1234.50".
QString TextoCentavos(qint64 centavos);

// An amount summed in cents while every part has cents that fit; past that the parts' stored
// values are summed as they are, so that the field (and the log entry that quotes it) shows the
// figure the database holds.
struct Montante
{
    std::optional<qint64> centavos = 0;
    double valor = 0.0;

    static Montante De(double valor) { return { Centavos(valor), valor }; }
    Montante& operator+=(const Montante& outro);
    Montante operator-() const
    {
        return { centavos ? std::optional<qint64>(-*centavos) : std::nullopt, -valor };
    }
    // The sign: of the cents while they fit.
    int Sinal() const;
    // For a field: its cents while they fit, beyond that the stored value itself
    // ("120000000000000000.00", "1e+300"), never the figure an overflow makes of it.
    QString Texto() const;
};

// An amount quoted in a message, as Montante::Texto with the decimal comma: every message that
// names an amount quotes it through here, so a figure too large for cents is quoted as stored.
QString ValorNaMensagem(const Montante& valor);
inline QString ValorNaMensagem(double valor)
{
    return ValorNaMensagem(Montante::De(valor));
}

// Reads a date written DD/MM/YYYY (also with "." or "-" between the parts) or YYYY-MM-DD.
// Raises ConversionError when the text is not a date.
QDate LerData(const QString& valor);

// Trim of the other platform: drops characters at or below the blank at both ends.
QString TrimControle(const QString& texto);

} // namespace sicom
