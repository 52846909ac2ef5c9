/*
 * Splits the CTB text into lines and turns each record 11 into a SaldoArquivoCtb, reading every
 * field at its fixed zero-based offset.
 */
#include "account_files/LeituraCtb.h"

#include "generation/Ret.h"

#include <QStringList>

namespace sicom {

QList<SaldoArquivoCtb> LerSaldosCtb(const QString& texto)
{
    QList<SaldoArquivoCtb> saldos;
    const QStringList linhas = texto.split(u'\n');
    for (QString linha : linhas) {
        // Drops the carriage return of a CRLF line so the last field keeps its width.
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (!linha.startsWith(QLatin1String("11")))
            continue;
        SaldoArquivoCtb saldo;
        saldo.Banco = linha.mid(6, 3);
        saldo.Agencia = linha.mid(9, 4);
        saldo.ContaCorrente = linha.mid(13, 12);
        saldo.DigVerif = linha.mid(25, 1);
        saldo.TipoConta = linha.mid(26, 2);
        saldo.Fonte = linha.mid(28, 6);
        const QString valor = linha.mid(73, 17).trimmed();
        // A blank balance reads as zero; otherwise the parsed integer is divided by 10000, so
        // 1234500 gives 123.45.
        saldo.SaldoFinal = valor.isEmpty() ? 0.0 : double(LerValorDezMilesimos(valor)) / 10000.0;
        saldos << saldo;
    }
    return saldos;
}

} // namespace sicom
