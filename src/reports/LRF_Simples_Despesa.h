#pragma once

// "DESPESA - LRF Simples - Dados para Digitação": per function, subfunction and economic class,
// the bimester's supplements, annulments, commitments, liquidations and cancellations.

#include "reports/LRF_Simples_Receita.h"

#include <QVariant>

namespace sicom {

// A row of the expense figures; an amount is null when its movement set has no row for the key.
struct LinhaLrfDespesa
{
    QString funcao;
    QString subfuncao;
    QString catec;
    double liquidado = 0;
    double pago = 0;
    QVariant suplementacao;
    QVariant anulacao;
    QVariant empenhado;
    QVariant cancelamento;
};

QList<LinhaLrfDespesa> LerLrfDespesa(const PeriodoLrf& periodo, const EntidadesLrf& entidades);

class RelatorioLrfDespesa
{
public:
    static constexpr const char* Titulo = "DESPESA - LRF Simples - Dados para Digitação";
    static std::unique_ptr<Report> Criar(const QList<LinhaLrfDespesa>& linhas,
        const CabecalhoCliente& cabecalho, const QString& periodo, const QString& dataAssinatura,
        const Assinaturas& assinaturas, bool dataRodape);
};

// The catalogue's print entry ("TLrfSimplesDespesa"); the bimester is the request's tag.
void ImprimirLrfSimplesDespesa(const PedidoAnexo& pedido);

} // namespace sicom
