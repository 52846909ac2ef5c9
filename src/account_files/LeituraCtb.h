#pragma once

// Reading back the bank and cash balances file (CTB) that a remittance wrote, to check the
// next year's opening balances against the balances the court received.

#include <QList>
#include <QString>

namespace sicom {

// One record 11 of a CTB file: the account as the file names it, its funding source and the
// closing balance of that source.
struct SaldoArquivoCtb
{
    QString Banco; // columns 7-9
    QString Agencia; // 10-13
    QString ContaCorrente; // 14-25
    QString DigVerif; // 26
    QString TipoConta; // 27-28
    QString Fonte; // 29-34
    double SaldoFinal = 0; // 74-90, comma or point as the decimal mark
};

// Every record 11 of the file's text; the other records (the trailer 99 among them) are skipped,
// and a last line without its line break is read as well. Raises ConversionError for a balance
// that is not a number.
QList<SaldoArquivoCtb> LerSaldosCtb(const QString& texto);

} // namespace sicom
