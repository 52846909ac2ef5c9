#pragma once

// The class of a bank or cash account by its ledger code, read on both charts the databases carry:
// the old chart (3111 cash, 3112 bank current account, 3113 special account, 3114 investments,
// 3115 other, 312 linked accounts) and the court's (1.1.1.1.1.01 cash, 1.1.1.1.1.19 banks,
// 1.1.1.1.1.50 and 1.1.4.1 investments). 0: not an availability account. Every report that sorts
// the money by class reads it through this one expression.
#define SICOM_CLASSE_DISPONIBILIDADE(BALCO)                                                                  \
    "(CASE WHEN " BALCO " LIKE '3111%' OR " BALCO " LIKE '1111101%' THEN 1 "                                 \
    "WHEN " BALCO " LIKE '3112%' OR " BALCO " LIKE '1111119%' THEN 2 WHEN " BALCO " LIKE '3113%' THEN 3 "    \
    "WHEN " BALCO " LIKE '3114%' OR " BALCO " LIKE '1111150%' OR " BALCO " LIKE '1141%' THEN 4 "             \
    "WHEN " BALCO " LIKE '3115%' THEN 5 WHEN " BALCO " LIKE '312%' THEN 6 ELSE 0 END)"
