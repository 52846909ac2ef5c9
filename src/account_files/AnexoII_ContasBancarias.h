#pragma once

#include <QString>

namespace sicom {

class ContextoRotina;

// A bank or cash account as the register DESCON holds it.
struct DadosContaBancaria
{
    QString Conta; // CONTA: the account number with its check digit last
    QString Agencia; // AGENCIA
    QString Banco; // BANCO
    QString AgenciaXml; // AGENCIA_XML, CONTA_XML, DV_CONTA_XML: the court's bank data
    QString ContaXml;
    QString DvContaXml;
    QString ClassPi; // CLASSPI: 1 bank, 2, 4 and 5 linked, 3 cash
};

// The account as the balances file names it: bank (3 digits), agency (4), account number (12),
// check digit (1) and class (2 digits). Classes 3, 4 and 5 carry the court's fillers (9s, 8s,
// 7s); the others take the court's bank data when the installation keeps them (ContaTce "S"),
// else the agency and the account whose last character is the check digit.
struct IdentificacaoConta
{
    QString Banco;
    QString Agencia;
    QString ContaCorrente;
    QString DigVerif;
    QString TipoConta;
};

IdentificacaoConta IdentificarConta(const DadosContaBancaria& conta, bool contaTce);

// CTB<MMYY>.TXT: the month's bank and cash balances of the chosen entity. Record 10 per account
// (opening balance, entries, exits, closing balance), under it record 11 per funding source of
// the account; then record 90 with the previous year's and the carried balances of the cash,
// bank and linked accounts of the window's organ and unit, and record 91 per funding source.
// A row created later comes first in each group. Feeds the funding-source comparison (column
// "CTB") with each record 11's entries and exits. The run calls it last.
void ANEXO_II_CTB(ContextoRotina& contexto);

} // namespace sicom
