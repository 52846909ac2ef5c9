#pragma once

#include <QDate>
#include <QString>

namespace sicom {

// The date as QDate::toString gives it in the form "dd/MM/yyyy" (comBarras) or "ddMMyyyy", put
// together digit by digit: a run writes hundreds of thousands of dates, and the general
// formatting goes through the locale and the calendar for each one.
inline QString TextoData(const QDate& data, bool comBarras = true)
{
    const int ano = data.year();
    if (!data.isValid() || ano < 1000 || ano > 9999)
        return data.toString(comBarras ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("ddMMyyyy"));
    QString texto(comBarras ? 10 : 8, Qt::Uninitialized);
    QChar* c = texto.data();
    const auto dois = [&c](int n) {
        *c++ = QLatin1Char(char('0' + n / 10));
        *c++ = QLatin1Char(char('0' + n % 10));
    };
    dois(data.day());
    if (comBarras)
        *c++ = u'/';
    dois(data.month());
    if (comBarras)
        *c++ = u'/';
    dois(ano / 100);
    dois(ano % 100);
    return texto;
}

} // namespace sicom
