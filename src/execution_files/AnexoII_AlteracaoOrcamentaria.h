#pragma once

#include <QString>

namespace sicom {

class ContextoRotina;

// AOC<MMYY>.TXT: the month's alterations of the expense budget. Per budget action the balance
// before and after the month (record 10), per alteration its element (11) and funding source
// (12) with the balances before and after it, then the laws and decrees that authorise them
// (records 90 to 94) with the check that each law's text is delivered beside the files.
void ANEXO_II_AOC(ContextoRotina& contexto);

// The law number as the court wants it, "LLLLAA": the first four digits of the stored number,
// zero-filled to four, then the last two digits of the year of the law's date (dd/MM/yyyy).
// Without a date only the four characters of the number are returned.
QString NumeroLeiAoc(const QString& lei, const QString& dataLei);

} // namespace sicom
