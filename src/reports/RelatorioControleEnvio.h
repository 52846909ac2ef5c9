#pragma once

#include "core/base/Relogio.h"
#include "reports/RelatorioERRO.h"

namespace sicom {

// The client's name, address, tax number (CADCLI) and logo for a printout's page header.
CabecalhoCliente LerCabecalhoCliente();

// The printout of the months sent to the court: one group per entity with its months and dates
// of sending. Fed the rows EMPRESA, NOME, ANO, MES, DTENVIO in that order.
class RelatorioControleEnvio
{
public:
    static constexpr const char* Titulo = "CONTROLE DE ENVIO AO TCE";

    static std::unique_ptr<Report> Criar(
        std::shared_ptr<const ReportRowSource> envios, const CabecalhoCliente& cliente);
    static ReportDocument Montar(
        const ClientDataSet& envios, const CabecalhoCliente& cliente, const QDateTime& printTime = Agora());
    static void Imprimir(
        const ClientDataSet& envios, const CabecalhoCliente& cliente, QWidget* parent = nullptr);
};

} // namespace sicom
