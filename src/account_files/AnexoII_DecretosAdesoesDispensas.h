#pragma once

namespace sicom {

class ContextoRotina;

// The decree, price-registration and waiver files of the procurement family (with the
// procurement option on; otherwise each file holds only its trailer).

// DMR<MMYY>.TXT: record 10 per reverse-auction or price-registration decree issued in the month.
void ANEXO_II_DMR(ContextoRotina& contexto);
// ARP<MMYY>.TXT: record 10 per price survey of a price-registration procurement ratified in the
// month, each followed by records 11 for the survey's winning quotations.
void ANEXO_II_ARP(ContextoRotina& contexto);
// DSI<MMYY>.TXT: record 10 per waiver or non-requirement ratified in the month, then its
// responsible persons (11), items (12), budget allocations (13) and suppliers (14, or 15 for a
// public call). Logs a waiver without a publication date.
void ANEXO_II_DSI(ContextoRotina& contexto);

} // namespace sicom
