// Times a full fetch of 100,000 rows through our Firebird layer into a ClientDataSet and
// through isql-fb on the same database, and prints both times and the ratio.

#include "core/data/ClientDataSet.h"
#include "core/data/FbScript.h"
#include "core/data/Firebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace sicom;

namespace {

constexpr int kRows = 100000;

void fill(fb::Connection& connection)
{
    fb::RunScript(connection,
        QStringLiteral("CREATE TABLE MOVIMENTO (ID INTEGER NOT NULL PRIMARY KEY, "
                       "HISTORICO VARCHAR(60), CONTA CHAR(12), VALOR NUMERIC(15,2), DATA DATE);"));
    fb::TransactionGuard transaction(connection);
    fb::Statement insert(transaction, QStringLiteral("INSERT INTO MOVIMENTO VALUES (?, ?, ?, ?, ?)"));
    const QDate start(2017, 1, 1);
    for (int i = 1; i <= kRows; ++i) {
        insert.SetParams({ i, QStringLiteral("Pagamento de fornecedor nº %1 – ação").arg(i),
            QStringLiteral("1.1.%1").arg(i % 997), QVariant::fromValue(fb::Numeric { i * 37LL, 2 }),
            start.addDays(i % 365) });
        insert.Execute(transaction);
    }
    transaction.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    fb::ConnectParams params;
    params.database = QDir(dir.path()).filePath(QStringLiteral("BENCH.FDB"));

    QElapsedTimer timer;
    qint64 layerMs = 0;
    int fetched = 0;
    try {
        fb::Connection connection;
        connection.Create(params);
        timer.start();
        fill(connection);
        std::printf("inserção de %d linhas (preparada, uma transação): %lld ms\n", kRows,
            static_cast<long long>(timer.elapsed()));

        ClientDataSet data(QStringLiteral("Movimento"));
        fb::Transaction transaction(connection);
        timer.restart();
        fb::FetchSql(transaction, QStringLiteral("SELECT * FROM MOVIMENTO"), data);
        layerMs = timer.elapsed();
        fetched = data.RecordCount();
        transaction.Commit();
        connection.Close();
    } catch (const fb::FbError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // The embedded engine holds the file while attached; ours is closed before isql-fb opens it.
    fb::ShutdownClientLibraries();

    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    timer.restart();
    isql.start(QStringLiteral("isql-fb"),
        { QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), QStringLiteral("-u"),
            QStringLiteral("SYSDBA"), params.database });
    isql.write("SELECT * FROM MOVIMENTO;\nQUIT;\n");
    isql.closeWriteChannel();
    if (!isql.waitForFinished(600000) || isql.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb falhou: %s\n", isql.readAllStandardError().constData());
        return 1;
    }
    const qint64 isqlMs = timer.elapsed();

    std::printf("camada -> ClientDataSet: %d linhas em %lld ms\n", fetched, static_cast<long long>(layerMs));
    std::printf("isql-fb -> /dev/null:    %lld ms\n", static_cast<long long>(isqlMs));
    std::printf("razão camada/isql-fb:    %.2f\n", isqlMs > 0 ? double(layerMs) / double(isqlMs) : 0.0);
    return 0;
}
