#pragma once

namespace sicom {

class ContextoRotina;

// The procurement files of the procurements ratified in the month (with the procurement option
// on; otherwise each file holds only its trailer).

// ABL<MMYY>.TXT: record 10 per procurement (tender notice), then its price survey as records 11
// and 12 per item. Logs a procurement without a publication date.
void ANEXO_II_ABL(ContextoRotina& contexto);
// RPL<MMYY>.TXT: record 20 per member of each commission of each procurement.
void ANEXO_II_RPL(ContextoRotina& contexto);
// HBL<MMYY>.TXT: record 10 per qualified bidder with its certificates.
void ANEXO_II_HBL(ContextoRotina& contexto);
// JGL<MMYY>.TXT: record 10 per priced item and supplier, record 30 after each procurement.
void ANEXO_II_JGL(ContextoRotina& contexto);
// HML<MMYY>.TXT: record 10 per winning item, each followed by record 30 per winner of the item.
void ANEXO_II_HML(ContextoRotina& contexto);
// PRL<MMYY>.TXT: record 10 per legal opinion of a procurement.
void ANEXO_II_PRL(ContextoRotina& contexto);

} // namespace sicom
