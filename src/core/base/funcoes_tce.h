#pragma once

#include <QString>

namespace sicom {

// Number of days of a month: the day before the first day of the next month. Raises
// sicom::ConversionError for a date outside the calendar (year 1 to 9999).
int retorna_ultimo_dia_mes(quint16 month, quint16 year);

// The text with "0" put in front until it has n characters; never cuts and never drops
// anything (unlike StrZero of Funcoes).
QString STRZERO(const QString& text, int n);

} // namespace sicom
