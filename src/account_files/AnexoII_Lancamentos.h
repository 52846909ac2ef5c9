#pragma once

namespace sicom {

class ContextoRotina;

// LNC<MMYY>.TXT: the month's accounting entries of the chosen entity from the court's journal
// CONDIA_TCE. Record 10 per entry (January's opening entry, the entries by key and event, the
// entries of the event family "5.R.006" by asset code), under it record 11 per account, account
// attribute and nature of the entry's lines of that date, each carrying the key of the line of the
// remittance's file that registered the entry's first journal line ("00" and zeros when none did).
// With the chart-of-accounts option off the file holds only its trailer. The run calls it after
// every file that registers keys; it closes the key store and saves it as CHAVE_LNC.XML.
void ANEXO_II_LNC(ContextoRotina& contexto);

} // namespace sicom
