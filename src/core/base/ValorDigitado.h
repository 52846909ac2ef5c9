#pragma once

// Amounts typed in the Brazilian form ("1.234,56"), read into exact cents: never through a
// floating-point number, so that what is typed is what is stored, digit for digit.

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace sicom {

// The court's amount fields are 13 wide: ten integer digits, the comma and two decimals.
inline constexpr int kDigitosInteirosValor = 10;

struct ValorDigitado
{
    enum class Situacao {
        Vazio, // blank
        Valido, // centavos holds the amount
        FormaInvalida, // not an amount in the Brazilian form
        DigitosDemais, // more integer digits than the field holds
    };
    Situacao situacao = Situacao::Vazio;
    qint64 centavos = 0;

    bool Vazio() const { return situacao == Situacao::Vazio; }
    bool Valido() const { return situacao == Situacao::Valido; }
    bool Negativo() const { return Valido() && centavos < 0; }
};

// "1.234,56", "1234,5", "4300", "-12,30": thousands dots optional but only in groups of three (so
// "4300.50" is no amount), a decimal comma with one or two decimals, a leading minus; blanks
// around are ignored. Leading zeros do not count among the integer digits (at most
// digitosInteiros, itself at most 16).
ValorDigitado LerValorDigitado(QStringView texto, int digitosInteiros = kDigitosInteirosValor);

// Cents as typed back: "1.234,56", "-0,50".
QString FormatarCentavos(qint64 centavos);

} // namespace sicom
