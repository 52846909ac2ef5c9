/*
 * Seeds the names that the financial balance statement looks up, without touching rows that
 * already exist. It writes five budget functions into TABFUNCAO and five ledger-group titles into
 * CONPLA. Each table gets one prepared statement that runs once per pair of code and name. Running
 * the whole step twice adds nothing the second time.
 */
#include "db/tools/DemoBalanceteFinanceiro.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QVariantList>

namespace sicom {

void FillBalanceteFinanceiro(fb::Transaction& tx)
{
    // The insert selects its values from RDB$DATABASE, Firebird's one-row table, so NOT EXISTS can
    // skip a code that is already there. The code is bound twice: once as the value to insert and
    // once for the check.
    fb::Statement funcao(tx,
        QStringLiteral(
            "INSERT INTO TABFUNCAO (FUNCAO, NOME) SELECT CAST(? AS VARCHAR(2)), CAST(? AS VARCHAR(100)) "
            "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TABFUNCAO WHERE FUNCAO = ?)"));
    const std::pair<const char*, const char*> funcoes[] = {
        { "01", "LEGISLATIVA" },
        { "04", "ADMINISTRAÇÃO" },
        { "10", "SAÚDE" },
        { "12", "EDUCAÇÃO" },
        { "15", "URBANISMO" },
    };
    for (const auto& [codigo, nome] : funcoes) {
        // Codes are ASCII and go in as Latin-1. Names carry accented letters and are decoded from
        // UTF-8.
        funcao.SetParams({ QLatin1String(codigo), QString::fromUtf8(nome), QLatin1String(codigo) });
        funcao.Execute(tx);
    }
    fb::Statement titulo(tx,
        QStringLiteral(
            "INSERT INTO CONPLA (BALCO, TITCO) SELECT CAST(? AS VARCHAR(20)), CAST(? AS VARCHAR(200)) "
            "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM CONPLA WHERE BALCO = ?)"));
    const std::pair<const char*, const char*> titulos[] = {
        { "218800", "VALORES RESTITUÍVEIS" },
        { "321100", "RESTOS A PAGAR" },
        { "323700", "TRANSFERÊNCIAS ENTRE ENTIDADES" },
        { "351100", "TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS" },
        { "451100", "TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS" },
    };
    // The titles are keyed by their six-digit BALCO group, so each code is inserted only once.
    for (const auto& [balco, nome] : titulos) {
        titulo.SetParams({ QLatin1String(balco), QString::fromUtf8(nome), QLatin1String(balco) });
        titulo.Execute(tx);
    }
}

} // namespace sicom
