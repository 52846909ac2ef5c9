/*
 * Adds three fixed memberships to TABEMPREL, reusing one prepared insert and binding each (group,
 * entity) pair before running it.
 */
#include "db/tools/DemoGruposEntidades.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QVariantList>

namespace sicom {

void FillGruposEntidades(fb::Transaction& tx)
{
    fb::Statement membro(tx, QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (?, ?)"));
    // Entities 1 and 2 join group 1, and entity 3 joins group 2.
    for (const QVariantList& linha :
        { QVariantList { 1, 1 }, QVariantList { 1, 2 }, QVariantList { 2, 3 } }) {
        membro.SetParams(linha);
        membro.Execute(tx);
    }
}

} // namespace sicom
