#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace sicom {

// Brazilian presentation of numbers, dates and amounts in reports, independent of the
// workstation's locale: "1.234,56", "31/01/2017", "12:05:09".

// Formats a number with a mask in the form the report layouts use: sections
// "positive;negative;zero", '0' a forced digit, '#' an optional digit, '.' the decimal point
// and ',' anywhere in the integer part for thousands separators; other characters and quoted
// texts are printed as they are. The output uses '.' for thousands and ',' for decimals.
QString FormatarNumero(double value, const QString& mask);
// The number a mask prints: the value rounded as FormatarNumero rounds it, to the decimals of the
// mask's section for its sign (an amount to the centavo). A spreadsheet cell then holds the figure
// of the page, not the binary noise of a sum (3190955.59, never 3190955.590000001).
double ValorImpresso(double value, const QString& mask);
// The money of the annex reports: two decimals, thousands grouped, the minus sign kept.
inline const QString kMascaraDinheiro = QStringLiteral("#,0.00;-#,0.00");

QString FormatarData(const QDate& date); // dd/MM/yyyy, empty for an invalid date
QString FormatarHora(const QTime& time); // hh:mm:ss, empty for an invalid time
QString FormatarDataHora(const QDateTime& dateTime); // dd/MM/yyyy hh:mm:ss

// Formats any value for a report cell: numbers with the mask (or plainly when it is empty;
// fractional numbers then take "#,0.00"), dates, times and texts as above. With
// blankWhenZero a zero number gives the empty text.
QString FormatarValor(const QVariant& value, const QString& mask = QString(), bool blankWhenZero = false);

// True for the numeric variant types (integers and floating point).
bool EhNumero(const QVariant& value);

// An amount written out in Portuguese, in reais and centavos:
// 1.234,56 -> "mil duzentos e trinta e quatro reais e cinquenta e seis centavos".
// The amount is given in centavos so that nothing is lost to binary rounding.
QString ValorExtensoCentavos(qint64 centavos);
// The same from a value in reais, rounded to the centavo.
QString ValorExtenso(double reais);

} // namespace sicom
