/*
 * Reads typed amounts into integer cents and formats them back, with thousands dots and a decimal
 * comma.
 */
#include "core/base/ValorDigitado.h"

#include <QRegularExpression>

#include <algorithm>

namespace sicom {

ValorDigitado LerValorDigitado(QStringView texto, int digitosInteiros)
{
    // Groups: an optional minus sign; integer digits either plain or in dotted groups of three; up
    // to two decimals after a comma.
    static const QRegularExpression forma(
        QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{1,2}))?$"));
    ValorDigitado lido;
    const QString limpo = texto.trimmed().toString();
    if (limpo.isEmpty())
        return lido;
    const QRegularExpressionMatch partes = forma.match(limpo);
    if (!partes.hasMatch()) {
        lido.situacao = ValorDigitado::Situacao::FormaInvalida;
        return lido;
    }
    QString inteiros = partes.captured(2);
    inteiros.remove(u'.');
    // For "0007", the first nonzero digit is at index 3 and min(3, 3) is 3, so "7" remains. When
    // every digit is zero, indexOf gives -1 and nothing is removed.
    const qsizetype zeros
        = std::min(inteiros.size() - 1, inteiros.indexOf(QRegularExpression(QStringLiteral("[1-9]"))));
    if (zeros > 0)
        inteiros.remove(0, zeros);
    // The cap of 16 integer digits plus two decimals keeps the result within qint64.
    if (inteiros.size() > std::clamp(digitosInteiros, 1, 16)) {
        lido.situacao = ValorDigitado::Situacao::DigitosDemais;
        return lido;
    }
    qint64 centavos = 0;
    for (const QChar digito : std::as_const(inteiros))
        centavos = centavos * 10 + digito.digitValue();
    // ",5" becomes "50", which is fifty cents; with no decimals, "" becomes "00".
    const QString decimais = partes.captured(3).leftJustified(2, u'0');
    centavos = centavos * 100 + decimais.toInt();
    lido.situacao = ValorDigitado::Situacao::Valido;
    lido.centavos = partes.captured(1).isEmpty() ? centavos : -centavos;
    return lido;
}

QString FormatarCentavos(qint64 centavos)
{
    const bool negativo = centavos < 0;
    // The sign is dropped without negating the minimum qint64: for -50, -(-49) + 1 gives 50.
    const quint64 absoluto = negativo ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
    QString inteiros = QString::number(absoluto / 100);
    // Dots go in from the right every three digits: "1234567" becomes "1234.567" and then
    // "1.234.567".
    for (qsizetype i = inteiros.size() - 3; i > 0; i -= 3)
        inteiros.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + inteiros + u','
        + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

} // namespace sicom
