#pragma once

#include "reports/RelatorioERRO.h"

#include <functional>

namespace sicom {

// The page header of the A4 portrait list reports: the client's logo, name, address and CNPJ,
// the page number, the report's title and, under it, a dated line (prefixo + what data gives
// at print time, in the element named nomeData).
void MontarCabecalhoPagina(ReportBand& band, const CabecalhoCliente& cliente, const QString& titulo,
    const QString& nomeData, const QString& prefixoData, std::function<QString(const ReportContext&)> data);

} // namespace sicom
