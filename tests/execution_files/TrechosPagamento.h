#pragma once

// Fragments of the payment-order records (OPS and AOP) that the municipality fixture's payments
// give: the budget classification that opens every record and the fixture's creditor.

#include <QByteArray>

namespace sicom::test::pagamento {

inline const QByteArray Zeros21(21, '0');
// Positions 3 to 27 of the records: budget line 1 of the fixture, organ 01, unit 01.
inline const QByteArray ClsOrcamento = "0001"
                                       "01"
                                       "01"
                                       "04"
                                       "122"
                                       "2"
                                       "001"
                                       "339039"
                                       "00"
    + Zeros21;
// The same positions of a payment without a budget line (extra-budget).
inline const QByteArray ClsExtra = "0000"
                                   "01"
                                   "01"
                                   "00"
                                   "000"
                                   "0"
                                   "000"
                                   "000000"
                                   "00"
    + Zeros21;
inline const QByteArray Credor = QByteArray("PAPELARIA CENTRAL LTDA").leftJustified(50, ' ');

} // namespace sicom::test::pagamento
