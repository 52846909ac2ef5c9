/*
 * Marks the demo's journal accounts with their system: four cash, bank and withholding accounts
 * become financial ('F'), and every account of classes 5 and 6 joins group 'O'.
 */
#include "db/tools/DemoBalancetes.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

namespace sicom {

void FillBalancetes(fb::Transaction& transaction)
{
    // Only rows whose column is still NULL change, so a value set by an earlier step is kept.
    fb::ExecuteSql(transaction,
        QStringLiteral(
            "UPDATE CONPLA_TCE SET IDENTIFICADOR_SUP_FINAN = 'F' WHERE IDENTIFICADOR_SUP_FINAN IS NULL "
            "AND BALCO IN ('111110100', '111111900', '213110100', '218810101')"));
    fb::ExecuteSql(transaction,
        QStringLiteral(
            "UPDATE CONPLA_TCE SET GRUPO = 'O' WHERE GRUPO IS NULL AND (BALCO STARTING WITH '5' OR "
            "BALCO STARTING WITH '6')"));
}

} // namespace sicom
