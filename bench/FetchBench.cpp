// Times a full fetch of 100,000 rows three ways on the same table in the same run: through
// our Firebird layer into a ClientDataSet, through a bare fetch loop on the client library's
// own object API (open cursor, fetch into one buffer, nothing converted: the floor any layer
// stands on), and through isql-fb. Prints the times and the layer's ratio to the floor, and the
// layer's time split into its calls to the client library and the rest (its own conversion of the
// values, the dataset's taking the rows).
// Usage: bench_FetchBench [rounds]   (best of the rounds; default 5)

#include "core/data/ClientDataSet.h"
#include "core/data/Connection.h"
#include "core/data/FbClient.h"
#include "core/data/FbScript.h"
#include "core/data/LayerTiming.h"
#include "core/data/Numeric.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/TransactionGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <stdexcept>
#include <vector>

using namespace sicom;

namespace {

constexpr int kRows = 100000;
const char* const kSelect = "SELECT * FROM MOVIMENTO";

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

struct LayerFetch
{
    qint64 wall = 0;
    qint64 client = 0; // the part of wall inside the client library's calls
};

// The layer as the program uses it: prepare, fetch every row into a dataset.
LayerFetch layerFetch(fb::Connection& connection, int& rows)
{
    ClientDataSet data(QStringLiteral("Movimento"));
    fb::Transaction transaction(connection);
    QElapsedTimer timer;
    const fb::LayerTiming before = fb::Timing();
    timer.start();
    fb::FetchSql(transaction, QString::fromLatin1(kSelect), data);
    LayerFetch fetch { timer.nsecsElapsed(), fb::Timing().clientNanoseconds - before.clientNanoseconds };
    rows = data.RecordCount();
    transaction.Commit();
    return fetch;
}

// The floor: the client library's object API on its own, with the same attachment settings
// (dialect 3, WIN1252) and the same transaction kind as the layer. Prepare, open, fetch every
// row into one buffer, close.
class Floor
{
public:
    explicit Floor(const QString& database)
    {
        void* handle = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error("libfbclient.so.2 não carregou");
        using MasterFunction = Firebird::IMaster* (*)();
        const auto getMaster = reinterpret_cast<MasterFunction>(dlsym(handle, "fb_get_master_interface"));
        m_master = getMaster();
        m_status = m_master->getStatus();
        Firebird::CheckStatusWrapper status(m_status);
        Firebird::IUtil* util = m_master->getUtilInterface();
        Firebird::IXpbBuilder* dpb = util->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
        dpb->insertString(&status, isc_dpb_lc_ctype, "WIN1252");
        const QByteArray path = database.toUtf8();
        m_attachment = m_master->getDispatcher()->attachDatabase(
            &status, path.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        dpb->dispose();
        check(status);
    }

    ~Floor()
    {
        Firebird::CheckStatusWrapper status(m_status);
        if (m_attachment)
            m_attachment->detach(&status);
        m_status->dispose();
    }

    qint64 Fetch(int& rows)
    {
        Firebird::CheckStatusWrapper status(m_status);
        Firebird::IUtil* util = m_master->getUtilInterface();
        Firebird::IXpbBuilder* tpb = util->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        tpb->insertTag(&status, isc_tpb_wait);
        tpb->insertTag(&status, isc_tpb_write);
        Firebird::ITransaction* transaction
            = m_attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
        tpb->dispose();
        check(status);

        QElapsedTimer timer;
        timer.start();
        Firebird::IStatement* statement = m_attachment->prepare(
            &status, transaction, 0, kSelect, 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        check(status);
        Firebird::IMessageMetadata* meta = statement->getOutputMetadata(&status);
        std::vector<unsigned char> buffer(meta->getMessageLength(&status));
        Firebird::IResultSet* cursor = statement->openCursor(&status, transaction, nullptr, nullptr, meta, 0);
        check(status);
        rows = 0;
        while (cursor->fetchNext(&status, buffer.data()) == Firebird::IStatus::RESULT_OK)
            ++rows;
        check(status);
        cursor->close(&status);
        meta->release();
        statement->free(&status);
        const qint64 elapsed = timer.nsecsElapsed();
        check(status);
        transaction->commit(&status);
        check(status);
        return elapsed;
    }

private:
    void check(Firebird::CheckStatusWrapper& status)
    {
        if (status.getState() & Firebird::IStatus::STATE_ERRORS) {
            char text[1024];
            m_master->getUtilInterface()->formatStatus(text, sizeof text, &status);
            throw std::runtime_error(text);
        }
    }

    Firebird::IMaster* m_master = nullptr;
    Firebird::IStatus* m_status = nullptr;
    Firebird::IAttachment* m_attachment = nullptr;
};

double ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTemporaryDir dir;
    fb::ConnectParams params;
    params.database = QDir(dir.path()).filePath(QStringLiteral("BENCH.FDB"));

    LayerFetch layerBest { -1, -1 };
    qint64 floorBest = -1;
    int layerRows = 0;
    int floorRows = 0;
    try {
        fb::Connection connection;
        connection.Create(params);
        QElapsedTimer timer;
        timer.start();
        fill(connection);
        std::printf("inserção de %d linhas (preparada, uma transação): %lld ms\n", kRows,
            static_cast<long long>(timer.elapsed()));

        Floor floor(params.database);
        // Alternate the two so that neither gets a warmer cache; keep the best of each.
        for (int round = 0; round < rounds; ++round) {
            const LayerFetch layer = layerFetch(connection, layerRows);
            const qint64 bare = floor.Fetch(floorRows);
            if (layerBest.wall < 0 || layer.wall < layerBest.wall)
                layerBest = layer;
            floorBest = floorBest < 0 ? bare : std::min(floorBest, bare);
        }
        connection.Close();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (layerRows != kRows || floorRows != kRows) {
        std::fprintf(stderr, "linhas lidas: camada %d, API %d (esperadas %d)\n", layerRows, floorRows, kRows);
        return 1;
    }
    // The embedded engine holds the file while attached; ours is closed before isql-fb opens it.
    fb::ShutdownClientLibraries();

    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    isql.start(QStringLiteral("isql-fb"),
        { QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1252"), QStringLiteral("-u"),
            QStringLiteral("SYSDBA"), params.database });
    isql.write("SELECT * FROM MOVIMENTO;\nQUIT;\n");
    isql.closeWriteChannel();
    if (!isql.waitForFinished(600000) || isql.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb falhou: %s\n", isql.readAllStandardError().constData());
        return 1;
    }
    const qint64 isqlNs = timer.nsecsElapsed();

    std::printf("melhor de %d rodadas, %d linhas\n", rounds, kRows);
    std::printf("camada -> ClientDataSet:      %8.1f ms\n", ms(layerBest.wall));
    std::printf("  chamadas ao cliente:        %8.1f ms\n", ms(layerBest.client));
    std::printf("  camada e ClientDataSet:     %8.1f ms\n", ms(layerBest.wall - layerBest.client));
    std::printf("API do cliente (piso):        %8.1f ms\n", ms(floorBest));
    std::printf("isql-fb -> /dev/null:         %8.1f ms\n", ms(isqlNs));
    std::printf("razão camada/piso:            %8.2f\n", double(layerBest.wall) / double(floorBest));
    std::printf("razão camada/isql-fb:         %8.2f\n", double(layerBest.wall) / double(isqlNs));
    return 0;
}
