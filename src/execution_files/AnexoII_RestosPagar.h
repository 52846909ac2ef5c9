#pragma once

namespace sicom {

class ContextoRotina;

// RSP<MMYY>.TXT: the entity's unpaid commitments of earlier years (restos a pagar, budget lines
// whose ledger account begins "3211"). In January every one of them, each of 2016 or before
// followed by its take-over record 12; in the other months those paid or liquidated in the
// month. Each is identified by its number, date, creditor and the classification of its origin,
// rebuilt from the commitment's former classification columns. Commitments that agree in every
// column the file identifies them by are one record with their amounts summed.
void ANEXO_II_RSP(ContextoRotina& contexto);

} // namespace sicom
