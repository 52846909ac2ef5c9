#pragma once

#include <QString>

namespace sicom {

class ContextoRotina;

// The liquidation files of the monthly (Annex II) remittance, written in this order after the
// commitment files:
// LQD<MMYY>.TXT: the month's liquidations of the year's commitments and of restos a pagar
//   (budget lines whose ledger account begins "3211"), each with record 10, one record 11 with
//   its funding source and one record 12 per fiscal document;
// ALQ<MMYY>.TXT: the month's annulments of liquidations, with the same three records.
// Data problems are logged (some as warnings) and the lines written as far as the data allow.
// With the chart-of-accounts switch on, each record 10 claims its journal lines for LNC.
void ANEXO_II_LQD(ContextoRotina& contexto);
void ANEXO_II_ALQ(ContextoRotina& contexto);

// The court's kind of a fiscal document (TipoDocFiscal) for the liquidation's document text
// (VIEWLIQ.DOC); 0 when the text is none of the kinds the court knows.
int TipoDocFiscal(const QString& doc);

// A liquidation number as the court takes it: six characters at most, a longer one by its last
// six (the caller warns that two liquidations may then share a number).
QString NumeroLiquidacaoSicom(const QString& numero);

// The number of an invoice as the court takes it: the digits of the note's number, the last
// ten of them, without leading zeros ("NF 000123" gives "123"). Empty when the number holds no
// digit at all: it cannot be read as a number.
QString NumeroNotaFiscal(const QString& nota);

// The published CNPJ rule: fourteen digits (a mask is ignored) whose two check digits agree.
// Defined once, with the payment order file (AnexoII_OrdemPagamento.h declares it too).
bool CnpjValido(const QString& cnpj);

} // namespace sicom
