/*
 * Runs single statements on the data module's shared connection. ExecSQLOuFalha lets every error
 * through. ExecSQL turns any std::exception except a given-up wait into a logged warning, an error
 * box and false. VerificaOrgaoDuplicado uses the auxiliary dataset to check whether any CODAUDESP
 * value occurs in more than one TABEMPRESA row.
 */
#include "core/data/FuncoesBanco.h"

#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/data/WaitGivenUp.h"

#include <stdexcept>

namespace sicom {

bool ExecSQL(const QString& sql, const QVariantList& params)
{
    try {
        ExecSQLOuFalha(sql, params);
        return true;
    } catch (const fb::WaitGivenUp&) {
        throw; // the user stopped it: no failed save, and the caller must not go on
    } catch (const std::exception& error) {
        // The database's own text goes only to the log; the user sees the fixed box below.
        qWarning("ExecSQL: %s", error.what());
        dialogs().Message(QStringLiteral("Atenção"),
            QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"),
            MessageIcon::Error);
        return false;
    }
}

void ExecSQLOuFalha(const QString& sql, const QVariantList& params)
{
    // A missing data module raises like a database error, so ExecSQL shows the same failure box
    // for it.
    if (!DM)
        throw std::runtime_error("O módulo de dados não foi criado.");
    DM->Conexao.ExecuteDirect(sql, params);
}

bool VerificaOrgaoDuplicado()
{
    SqlDataSet& aux = DM->CdsAux;
    // Closed first so that Open runs this query even when CdsAux was left open on another one.
    aux.Close();
    aux.Open(
        QStringLiteral("SELECT CODAUDESP, COUNT(*) FROM TABEMPRESA GROUP BY CODAUDESP HAVING COUNT(*) > 1"));
    // Any returned row is a code held by two or more rows.
    const bool duplicated = !aux.IsEmpty();
    // The dataset is left closed, as the next user of CdsAux expects to find it.
    aux.Close();
    return duplicated;
}

} // namespace sicom
