#include "db/tools/DemoReceita.h"

#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>
#include <QString>

namespace sicom {

namespace {

// The revenue lines of DemoDatabase these receipts belong to (FICHA), and their accounts.
constexpr int Iptu = 1;
constexpr int Issqn = 2;
constexpr int Fundeb = 5;
constexpr int Sus = 7;
const QString Free = QStringLiteral("102340"); // BB, free resources (CONTAD 2)
const QString Cash = QStringLiteral("1"); // the cash (CONTAD 1)
const QString FundebAccount = QStringLiteral("204561"); // CONTAD 3 FUNDEB 60%, 4 FUNDEB 40%
const QString FundAccount = QStringLiteral("406783"); // the health fund's (CONTAD 6)

int Next(fb::Transaction& transaction, const char* table)
{
    fb::Statement statement(
        transaction, QStringLiteral("SELECT COALESCE(MAX(NLANC), 0) FROM %1").arg(QLatin1String(table)));
    const std::optional<QVariantList> row = statement.ExecuteSingleRow(transaction);
    return row ? row->value(0).toInt() : 0;
}

class RevenueFiller
{
public:
    RevenueFiller(fb::Transaction& transaction, int scale)
        : m_tx(transaction)
        , m_scale(qMax(1, scale))
        , m_receipt(transaction,
              QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        , m_cash(transaction,
              QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, HISTO) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"))
        , m_nlanc(Next(transaction, "RECEIT"))
        , m_cashEntry(Next(transaction, "ORDCAI"))
    {
    }

    // A receipt (an annulment when negative) with its line in the cash book.
    int Receive(int ficha, QDate day, const QVariant& value, const QVariant& history, const QString& account,
        int contad, bool cashBook = true)
    {
        const int nlanc = ++m_nlanc;
        m_receipt.SetParams({ nlanc, ficha, day, day, value, history, account, contad });
        m_receipt.Execute(m_tx);
        ++m_added;
        if (cashBook) {
            const double amount = value.toDouble();
            // A receipt is its account's credit; an annulment (negative) a negative credit.
            m_cash.SetParams({ ++m_cashEntry, account, contad, day, 0.0, amount,
                QStringLiteral("RECEITA ") + QString::number(nlanc) });
            m_cash.Execute(m_tx);
        }
        return nlanc;
    }

    void Month(int month)
    {
        const auto day = [month](int d) { return QDate(DemoDatabase::Year, month, d); };
        const QString period
            = QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(DemoDatabase::Year);
        for (int i = 0; i < m_scale; ++i) {
            // IPTU paid at the cash desk too: one rubric on two accounts.
            Receive(Iptu, day(8 + i % 15), 180.0 + 10.0 * i + month,
                QStringLiteral("IPTU RECEBIDO NO CAIXA - ") + period, Cash, 1);
            // The FUNDEB transfer also credits its 40% source: one account with two sources.
            Receive(Fundeb, day(10 + i % 15), 120000.0 + 100.0 * i + month,
                QStringLiteral("FUNDEB 40% - ") + period, FundebAccount, 4);
            // The month's annulments: IPTU paid twice, FUNDEB credited in excess on both
            // sources, a health-fund transfer returned.
            const double extra = i + month;
            Receive(Iptu, day(25), -(45.60 + extra),
                QStringLiteral("ANULAÇÃO DE IPTU PAGO EM DUPLICIDADE - ") + period, Free, 2);
            Receive(Fundeb, day(26), -(1200.0 + extra), QStringLiteral("ANULAÇÃO DE FUNDEB 60% - ") + period,
                FundebAccount, 3);
            Receive(Fundeb, day(26), -(800.0 + extra), QStringLiteral("ANULAÇÃO DE FUNDEB 40% - ") + period,
                FundebAccount, 4);
            Receive(Sus, day(27), -(95.30 + extra), QStringLiteral("DEVOLUÇÃO DO PAB FIXO - ") + period,
                FundAccount, 6);
        }
    }

    // One row for each check of REC and ARE, in the city hall's March.
    void Faulty()
    {
        const auto execute = [this](const char* sql, const QVariantList& values = {}) {
            fb::ExecuteSql(m_tx, QString::fromUtf8(sql), values);
        };
        const QDate day(DemoDatabase::Year, DemoDatabase::DetailedMonths, 15);
        const char* rubric = "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO) VALUES (?, ?, 10, 'A')";
        execute(rubric, { "9511000000", QStringLiteral("DEDUÇÃO DO ICMS PARA O FUNDEB") });
        execute(rubric, { "1119990000", QStringLiteral("RECEITA SEM CÓDIGO DO TRIBUNAL") });
        execute(rubric, { "1729990000", QStringLiteral("TRANSFERÊNCIA NA RUBRICA SINTÉTICA") });
        execute(rubric, { "1112020100", QStringLiteral("IPTU PARCELADO") });
        const char* line
            = "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, COD_MS, EXTRA, TOTOR) VALUES (?, ?, 1, ?, 'N', ?)";
        execute(line, { 101, "9511000000", "917210102", 0.0 }); // deduction without its deduction line
        execute(line, { 102, "1119990000", "11199900", 5000.0 }); // not in the court's table
        execute(line, { 103, "1729990000", "17", 1000.0 }); // a synthetic court code
        execute(line, { 104, "1112020100", "1112020001", 2000.0 }); // ten positions
        // Closed in January, so that the checks before a later run pass it by; it still receives.
        execute("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BANCO, AGENCIA, CLASSPI, DATA_ENCERRA) "
                "VALUES (?, 1, ?, ?, ?, NULL, '2017-01-31')",
            { "508894", QStringLiteral("BB - CONTA SEM CLASSIFICAÇÃO"), "001", "0789" });
        const char* detail = "INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO) "
                             "VALUES (?, ?, ?, ?, ?)";
        execute(detail, { 20, Free, "1", QVariant(), "000" }); // source incomplete
        execute(detail, { 21, Free, ",", "00", "000" }); // a comma for a group
        execute(detail, { 22, Free, "1", "77", "000" }); // no such especificação
        execute(detail, { 23, Free, "1", "0", "000" }); // five characters
        execute(detail, { 24, "508894", "1", "00", "000" });

        const auto history = [](const char* text) { return QVariant(QString::fromUtf8(text)); };
        Receive(101, day, -250.0, history("DEDUÇÃO SEM FICHA"), Free, 2, false);
        Receive(102, day, 500.0, history("RECEITA SEM CÓDIGO"), Free, 2, false);
        Receive(102, day, -50.0, history("ANULAÇÃO DE RECEITA SEM CÓDIGO"), Free, 2, false);
        Receive(103, day, 300.0, history("RECEITA NA SINTÉTICA"), Free, 2, false);
        Receive(Issqn, day, 100.0, history("ISSQN NA FONTE INCOMPLETA"), Free, 20, false);
        Receive(Issqn, day, -10.0, history("ANULAÇÃO NA FONTE INCOMPLETA"), Free, 20, false);
        Receive(Issqn, day, 110.0, history("ISSQN NO GRUPO VÍRGULA"), Free, 21, false);
        Receive(Issqn, day, 120.0, history("ISSQN NA ESPECIFICAÇÃO 77"), Free, 22, false);
        Receive(Issqn, day, -15.0, history("ANULAÇÃO NA FONTE CURTA"), Free, 23, false);
        Receive(Iptu, day, 130.0, history("IPTU NA CONTA SEM CLASSIFICAÇÃO"), QStringLiteral("508894"), 24,
            false);
        Receive(Iptu, day, -20.0, history("ANULAÇÃO NA CONTA SEM CLASSIFICAÇÃO"), QStringLiteral("508894"),
            24, false);
        Receive(Iptu, day, QVariant(), history("IPTU SEM VALOR"), Free, 2, false);
        Receive(Iptu, day, 140.0, QVariant(), Free, 2, false);
        Receive(104, day, 160.0, history("IPTU PARCELADO"), Free, 2, false);
        Receive(104, day, -30.0, history("ANULAÇÃO DE IPTU PARCELADO"), Free, 2, false);
    }

    int Added() const { return m_added; }

private:
    fb::Transaction& m_tx;
    int m_scale;
    fb::Statement m_receipt, m_cash;
    int m_nlanc, m_cashEntry;
    int m_added = 0;
};

} // namespace

int FillDemoRevenue(fb::Transaction& transaction, int scale, bool faulty)
{
    RevenueFiller filler(transaction, scale);
    for (int month = 1; month <= DemoDatabase::DetailedMonths; ++month)
        filler.Month(month);
    if (faulty)
        filler.Faulty();
    return filler.Added();
}

QList<QVariantList> DemoRevenueCourtCodes()
{
    return { { "1112020001", QStringLiteral("IPTU - PARCELAMENTO"), QStringLiteral("Analítica") } };
}

} // namespace sicom
