#pragma once

#include <QStringList>

namespace sicom {

class ContextoRotina;

// TRB<MMYY>.TXT: the month's transfers between two accounts of the chosen entity (the destination
// may belong to another entity). Record 10 per origin account and funding source (the transfer's
// source is the destination detail's), under it record 11 per destination account, each with the
// sum of its transfers. A transfer whose two sides name the same account and class gives nothing.
// Feeds the funding-source comparison ("SAI" on the origin, "ENT" on the destination, column
// "TRB") and, with the chart-of-accounts option on, registers the journal lines of event
// "3.R.058" of both accounts of each record 11 in the key store (file code "15").
void ANEXO_II_TRB(ContextoRotina& contexto);

// TFR<MMYY>.TXT: the month's transfers between two funding sources. Record 10 per origin account
// and origin source, under it record 11 per destination source. Feeds the comparison on the
// origin account: "SAI" under the origin source and "ENT" under the destination source ("TFR").
void ANEXO_II_TFR(ContextoRotina& contexto);

// The scratch tables both files save in the side-file folder (records 10 and 11), full paths.
QStringList ArquivosTemporariosTransferencias();

} // namespace sicom
