#pragma once

// The court's contract annexes of the list "Anexos (I.N. 35/2011)": SUBANEXO XVI (the contracts
// with their commitments, payment orders, invoices and retentions), XVII (the contracts that come
// from a procurement, with its bidders, proposals, result and contracting parties) and XVIII (the
// contracts signed and the amendments registered in the month).

#include "reports/RelatorioERRO.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace sicom {

struct PedidoAnexo;
class TableRowSource;

// What the three reports read from the catalogue and the range windows.
struct EscolhaContratos
{
    int escopo = 0; // TFrmAnexos::Escopo: consolidated, one entity, a group
    int entidade = 0;
    int grupo = 0; // the group's code (its members come from TABEMPREL)
    QString nomeGrupo; // the group's name, for the title line
    int ano = 0;
    int mes = 0;
    QString contratoDe, contratoAte; // a blank edge leaves that side of the range open
    QString licitacaoDe, licitacaoAte;
    bool vigencia = false; // XVI: contracts whose validity passes the year
    bool imprimirData = false; // the print date in the footer
    QString dataAssinatura;
    Assinaturas assinaturas;

    static EscolhaContratos DoPedido(const PedidoAnexo& pedido);
    // "MÊS/ANO: MARÇO DE 2017".
    QString Periodo() const;
};

class PrestAnexoContratos
{
public:
    static QString TituloXVI(bool vigencia);
    static constexpr const char* TituloXVII
        = "TCE MS - SUBANEXO XVII - DEM./CONTRATOS/INSTR.HÁBEIS/PROVENIENTES DE PROC.LICITATORIO";
    static constexpr const char* TituloXVIII
        = "TCE MS - SUBANEXO XVIII - DEMONSTRATIVO / CONTRATOS / TERMOS ADITIVOS";

    // The rows of each report, read with a few set queries. XVI's rows carry, besides the
    // commitment, order and invoice columns, whether the line opens its commitment (MOSTRA_EMP)
    // and its payment order (MOSTRA_ORD), and the commitment's ISS and IR retentions.
    static std::shared_ptr<TableRowSource> LinhasXVI(const EscolhaContratos& escolha);
    static std::shared_ptr<TableRowSource> LinhasXVII(const EscolhaContratos& escolha);
    static std::shared_ptr<TableRowSource> LinhasXVIII(const EscolhaContratos& escolha);

    static std::unique_ptr<Report> RelatorioXVI(std::shared_ptr<const ReportRowSource> linhas,
        const EscolhaContratos& escolha, const CabecalhoCliente& cabecalho);
    // The five lists of each procurement are read once for every procurement of the rows.
    static std::unique_ptr<Report> RelatorioXVII(std::shared_ptr<const ReportRowSource> linhas,
        const EscolhaContratos& escolha, const CabecalhoCliente& cabecalho);
    static std::unique_ptr<Report> RelatorioXVIII(std::shared_ptr<const ReportRowSource> linhas,
        const EscolhaContratos& escolha, const CabecalhoCliente& cabecalho);

    // The catalogue's entries.
    static void ImprimirXVI(const PedidoAnexo& pedido);
    static void ImprimirXVII(const PedidoAnexo& pedido);
    static void ImprimirXVIII(const PedidoAnexo& pedido);
};

} // namespace sicom
