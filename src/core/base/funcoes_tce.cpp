/*
 * Calendar and text helpers: a month's last day, taken from the next month's first day, and zero
 * padding on the left.
 */
#include "core/base/funcoes_tce.h"

#include "core/base/ConversionError.h"

#include <QDate>

namespace sicom {

int retorna_ultimo_dia_mes(quint16 month, quint16 year)
{
    int nextYear = year;
    int nextMonth = month + 1;
    // December rolls over to January of the next year: month 12 of 2023 checks 1/2024 and gives
    // 31.
    if (month == 12) {
        nextMonth = 1;
        ++nextYear;
    }
    if (nextYear < 1 || nextYear > 9999 || nextMonth < 1 || nextMonth > 12)
        throw ConversionError(
            ConversionError::Kind::Date, QStringLiteral("Data inválida: mês %1 de %2").arg(month).arg(year));
    return QDate(nextYear, nextMonth, 1).addDays(-1).day();
}

QString STRZERO(const QString& text, int n)
{
    return text.size() >= n ? text : QString(n - text.size(), QLatin1Char('0')) + text;
}

} // namespace sicom
