#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

namespace sicom {

// Helpers that more than one Annex II file routine needs.

// The published CNPJ rule: fourteen digits (a mask is ignored) whose two check digits agree.
bool CnpjValido(const QString& cnpj);

class ArquivoEmGeracao;

// Where a file sends the amount of a commitment or liquidation, to name it in the log.
struct CampoDeValor
{
    QString registro; // "10"
    QString campo; // "Valor Bruto do Empenho"
};

// Runs the reading and writing of a file of commitments or liquidations. The statements cast
// amounts to NUMERIC(14,2), so a commitment or liquidation of 10^12 or more stops them with
// the engine's overflow; the run then stops naming the file, the record and each such
// commitment (up to the month's last day, of the entity) in the log and in its message.
void ComValoresDoMes(ArquivoEmGeracao& arquivo, const QVariant& empresa, const QDate& fimDoMes,
    const CampoDeValor& campo, const std::function<void()>& corpo);

} // namespace sicom
