#pragma once

#include "core/base/DocumentoPessoa.h" // CpfValido and CnpjValido, by which the creditors are checked
#include "generation/OrigemCampos.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

namespace sicom {

// Screens of the accounting suite where the values of the budget-execution files are kept, named
// by a field check as where the value is corrected.
inline const QString OndeEmpenho = Onde(Tela::ContasEmpenho);
inline const QString OndeLiquidacao = Onde(Tela::ContasLiquidacao);
// The earlier-year classification and source of a restos a pagar commitment.
inline const QString OndeRestosPagar = Onde(Tela::ContasRestosPagar);
inline const QString OndeAutorizador = Onde(Tela::ContasAutorizador);
// The hint of a missing authoriser, as the users know it (with its trailing blank).
inline const QString ResolverAutorizador = OndeAutorizador + QLatin1Char(' ');
inline const QString OndeDotacao = Onde(Tela::ContasDotacao);

// Helpers that more than one Annex II file routine needs.

class ArquivoEmGeracao;

// Where a file sends the amount of a commitment or liquidation, to name it in the log.
struct CampoDeValor
{
    QString registro; // "10"; empty for an amount the file only adds up
    QString campo; // "Valor Bruto do Empenho"
};

// The amounts a file reads, each with the field it goes to; an empty field is an amount the
// file does not read.
struct ValoresDoArquivo
{
    ValoresDoArquivo() = default;
    // A file of commitments or liquidations: the amount of either goes to one field.
    ValoresDoArquivo(const QString& registro, const QString& campo)
        : empenho { registro, campo }
        , liquidacao { registro, campo }
    {
    }

    CampoDeValor empenho; // of the commitment
    CampoDeValor valorOriginal; // the commitment's original amount
    CampoDeValor liquidacao; // of the liquidation
    CampoDeValor pagoDaLiquidacao; // paid of the liquidation
    CampoDeValor pagamento; // of a payment of an order
    CampoDeValor retencao; // withheld from a liquidation
};

// Runs the reading and writing of a file. The statements cast amounts to NUMERIC(14,2) or
// (18,2), so an amount of 10^12 or more can stop them with the engine's overflow; the run then
// stops naming the file, the record and field and each such amount the file reads (up to the
// month's last day, of the entity) in the log and in its message.
void ComValoresDoMes(ArquivoEmGeracao& arquivo, const QVariant& empresa, const QDate& fimDoMes,
    const ValoresDoArquivo& campos, const std::function<void()>& corpo);

// ------------------------------------------------------------------------- where values are corrected
// The windows of this module and of the accounting system where the rows of the payment,
// unpaid-commitment and extra-budget files are kept: a field check names them.

inline const QString OndeCategEconRestos = Onde(Tela::CategEconRestos);
inline const QString OndeTipoFichaExtra = Onde(Tela::FichaExtra);
inline const QString OndeLiqRestos = Onde(Tela::LiqRestos);
inline const QString OndeOrdemPagamento = Onde(Tela::ContasOrdemPagamento);
inline const QString OndeCargosEntidade = Onde(Tela::ContasCargosEntidade);
inline const QString OndeFichasExtras = Onde(Tela::ContasFichasExtras);
inline const QString OndeReceita = Onde(Tela::ContasLancamentosReceita);

} // namespace sicom
