#include "db/tools/DemoLancamentos.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>
#include <QMap>

#include <cmath>
#include <tuple>

namespace sicom {

namespace {

QDate day(int month, int dayOfMonth)
{
    return QDate(DemoDatabase::Year, month, dayOfMonth);
}

// Every source query gives the same columns: entity, date, amount, key, history, the column that
// ties the lines to their source row, and the bank account of the debit and of the credit line.
#define JOURNAL_NULLS(receit, desald, pkemp, ordpg)                                                          \
    receit " AS RECEIT, " desald " AS DESALD, " pkemp " AS PKEMP, " ordpg " AS ORDPGSEQ, "
#define NO_VALUE "CAST(NULL AS INTEGER)"
#define NO_ACCOUNTS "CAST(NULL AS VARCHAR(12)) AS CONTA_D, CAST(NULL AS VARCHAR(12)) AS CONTA_C "

// The accumulated surplus: the counterpart of the openings and of what is not the year's revenue.
const char* const Surplus = "237110000";
// The patrimony's accounts of the year's events: what is owed to creditors once liquidated, and the
// income and expense the events bring.
const char* const Suppliers = "213110100";
const char* const OtherIncome = "459900000";
const char* const OtherExpense = "339900000";
// The budget's: the revenue forecast and its realisation, the appropriations and the stages of the
// commitments.
const char* const RevenueForecast = "521100000";
const char* const RevenueToCollect = "621100000";
const char* const RevenueCollected = "621200000";
const char* const InitialAppropriation = "522110100";
const char* const AdditionalCredit = "522120100";
const char* const CreditAvailable = "622110000";
// The kind of credit (DESDIS.CREDITO) of a line reopened from the year before.
const char* const ReopenedCredit = "RE";
const char* const CommittedToLiquidate = "622130100";
const char* const LiquidatedToPay = "622130300";
const char* const LiquidatedPaid = "622130400";
// The restos a pagar the year's closing inscribes: not processed (still to be liquidated) and
// processed (liquidated, still to be paid), each inscribed in class 5 against its control in 6.
const char* const RestosNotProcessedInscribed = "531100000";
const char* const RestosNotProcessedToLiquidate = "631100000";
const char* const RestosProcessedInscribed = "532100000";
const char* const RestosProcessedToPay = "632100000";

struct Source
{
    const char* select;
    const char* event;
    const char* ie;
    const char* debit;
    const char* credit;
};

// The source rows of each family of events.
#define RECEIPTS(sign, extra)                                                                                \
    "SELECT D.EMPRESA AS UG, R.DTREC AS DATAE, ABS(R.VAREC) AS VALOR, 'REC.' || R.NLANC AS CHAVE, "          \
    "R.HISTO AS DISCRI, " JOURNAL_NULLS("R.NLANC", NO_VALUE, NO_VALUE,                                       \
        NO_VALUE) "R.CONTA AS CONTA_D, "                                                                     \
                  "R.CONTA AS CONTA_C FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "                     \
                  "WHERE R.VAREC " sign " 0 AND R.DTREC IS NOT NULL AND D.EXTRA " extra                      \
                  " 'N' ORDER BY R.NLANC"
#define WITHHELD                                                                                             \
    "SELECT D.EMPRESA AS UG, R.DTLAN AS DATAE, R.VAREC AS VALOR, 'REC.' || R.NLANC AS CHAVE, "               \
    "R.HISTO AS DISCRI, " JOURNAL_NULLS("R.NLANC", NO_VALUE, NO_VALUE, NO_VALUE) NO_ACCOUNTS                 \
        "FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE R.VAREC > 0 AND R.DTREC IS NULL "            \
        "AND R.DTLAN IS NOT NULL AND D.EXTRA = 'N' ORDER BY R.NLANC"
#define ALTERATIONS(sign)                                                                                    \
    "SELECT B.EMPRESA AS UG, A.DTLAN AS DATAE, ABS(A.VALOR) AS VALOR, 'AOC.' || A.NLANC AS CHAVE, "          \
    "'ALTERAÇÃO ORÇAMENTÁRIA - DECRETO ' || COALESCE(A.DECRETO, '') AS DISCRI, " JOURNAL_NULLS(              \
        NO_VALUE, "A.NLANC", NO_VALUE, NO_VALUE) NO_ACCOUNTS                                                 \
        "FROM DESALD A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.VALOR " sign " 0 AND A.DTLAN IS NOT NULL " \
        "ORDER BY A.NLANC"
#define COMMITMENTS(sign)                                                                                    \
    "SELECT B.EMPRESA AS UG, P.DATAE AS DATAE, ABS(P.VADEM) AS VALOR, 'EMP.' || P.PKEMP AS CHAVE, "          \
    "P.PRODU AS DISCRI, " JOURNAL_NULLS(NO_VALUE, NO_VALUE, "P.PKEMP", NO_VALUE) NO_ACCOUNTS                 \
        "FROM DESPES P JOIN DESDIS B ON B.FICHA = P.FICHA WHERE P.VADEM " sign " 0 AND P.DATAE IS NOT NULL " \
        "AND B.EXTRA = 'N' ORDER BY P.PKEMP"
#define LIQUIDATIONS(sign, lines)                                                                            \
    "SELECT B.EMPRESA AS UG, S.DATAE AS DATAE, ABS(S.VADEM) AS VALOR, S.PKEMP || '.' || "                    \
    "COALESCE(S.NUMSUBA, S.NUMSUB) AS CHAVE, S.PRODU AS DISCRI, " JOURNAL_NULLS(                             \
        NO_VALUE, NO_VALUE, "S.PKEMP", NO_VALUE) NO_ACCOUNTS                                                 \
        "FROM DESSUB S JOIN DESPES P ON P.PKEMP = S.PKEMP JOIN DESDIS B ON B.FICHA = P.FICHA "               \
        "WHERE S.VADEM " sign " 0 AND S.DATAE IS NOT NULL AND " lines " ORDER BY S.PKEMP, S.NUMSUB"
// Budget lines, and the restos a pagar lines, whose liquidations owe the creditor.
#define OWED_LINES "(B.EXTRA = 'N' OR B.BALCO STARTING WITH '3211')"
#define ORDERS(condition, value)                                                                             \
    "SELECT O.EMPRESA AS UG, O.DTPAG AS DATAE, " value " AS VALOR, 'OPS.' || O.ORDPG AS CHAVE, "             \
    "O.PRODU AS DISCRI, " JOURNAL_NULLS(NO_VALUE, NO_VALUE, NO_VALUE, "O.ORDPG") NO_ACCOUNTS                 \
        "FROM ORDPAG O WHERE O.DTPAG IS NOT NULL AND O.VALOR <> 0 AND " condition " ORDER BY O.ORDPG"
// An order pays an extra-budget liability (a retention paid over) when it pays no line that owes a
// creditor.
#define PAYS_OWED                                                                                            \
    "EXISTS (SELECT 1 FROM SUBORD X JOIN DESPES P ON P.PKEMP = X.PKEMP JOIN DESDIS B ON B.FICHA = P.FICHA "  \
    "WHERE X.ORDPG = O.ORDPG AND " OWED_LINES ")"
// An order's budget part: what it paid of budget lines. One join grouped by order, reached from each
// order by its own liquidations: a subquery per order was planned from the payment date's index
// (the statistics of a table still loading), reading every liquidation paid that day for each order.
#define BUDGET_ORDERS                                                                                        \
    "SELECT O.EMPRESA AS UG, O.DTPAG AS DATAE, SUM(S.VAPAG) AS VALOR, 'OPS.' || O.ORDPG AS CHAVE, "          \
    "O.PRODU AS DISCRI, " JOURNAL_NULLS(NO_VALUE, NO_VALUE, NO_VALUE, "O.ORDPG") NO_ACCOUNTS                 \
        "FROM ORDPAG O JOIN SUBORD X ON X.ORDPG = O.ORDPG JOIN DESSUB S ON S.PKEMP = X.PKEMP AND "           \
        "S.NUMSUB = X.NUMSUB AND S.DTPAG = O.DTPAG JOIN DESPES P ON P.PKEMP = S.PKEMP JOIN DESDIS B ON "     \
        "B.FICHA = P.FICHA WHERE O.DTPAG IS NOT NULL AND O.VALOR <> 0 AND B.EXTRA = 'N' GROUP BY "           \
        "O.EMPRESA, O.DTPAG, O.ORDPG, O.PRODU HAVING SUM(S.VAPAG) <> 0 ORDER BY O.ORDPG"

// Receipts (REC, annulments reversed), budget alterations (AOC), commitments and their annulments
// (EMP, ANL), liquidations and their annulments (LQD, ALQ), payment orders (OPS) and transfers
// (TRB, both accounts named); their IE gives the three entry types. Kinds 0 to 2 are the opening's
// (the entries file dates them to the month's first day), so every ordinary entry carries 3 or
// more. Each event is booked inside each system it touches, with the same key: the budget's
// classes 5 against 6, the patrimony's 1 and 2 against each other or against 3 and 4. Only the
// year's budget lines have budget entries; the restos a pagar liquidated in earlier years are
// held by those years' entries, which the trial balances count in the previous balance.
const Source Sources[] = {
    { RECEIPTS(">", "="), "4.R.001", "3", "111111900", OtherIncome },
    { RECEIPTS(">", "="), "4.R.001", "3", RevenueToCollect, RevenueCollected },
    { RECEIPTS("<", "="), "4.R.002", "3", OtherIncome, "111111900" },
    { RECEIPTS("<", "="), "4.R.002", "3", RevenueCollected, RevenueToCollect },
    // Extra-budget receipts are deposits owed back, never the budget's revenue.
    { RECEIPTS(">", "<>"), "4.R.001", "3", "111111900", "218810101" },
    { RECEIPTS("<", "<>"), "4.R.002", "3", "218810101", "111111900" },
    // Revenue withheld on a payment (no money comes in): realised on its own date, out of what the
    // payment owed the creditor.
    { WITHHELD, "4.R.001", "3", Suppliers, OtherIncome },
    { WITHHELD, "4.R.001", "3", RevenueToCollect, RevenueCollected },
    { ALTERATIONS(">"), "1.R.002", "3", AdditionalCredit, CreditAvailable },
    { ALTERATIONS("<"), "1.R.002", "3", CreditAvailable, AdditionalCredit },
    { COMMITMENTS(">"), "2.R.001", "3", CreditAvailable, CommittedToLiquidate },
    { COMMITMENTS("<"), "2.R.002", "3", CommittedToLiquidate, CreditAvailable },
    { LIQUIDATIONS(">", "B.EXTRA = 'N'"), "3.R.004", "4", CommittedToLiquidate, LiquidatedToPay },
    { LIQUIDATIONS("<", "B.EXTRA = 'N'"), "3.R.005", "4", LiquidatedToPay, CommittedToLiquidate },
    { LIQUIDATIONS(">", OWED_LINES), "3.R.004", "4", OtherExpense, Suppliers },
    { LIQUIDATIONS("<", OWED_LINES), "3.R.005", "4", Suppliers, OtherExpense },
    { ORDERS(PAYS_OWED, "O.VALOR"), "3.R.040", "7", Suppliers, "111111900" },
    { ORDERS("NOT " PAYS_OWED, "O.VALOR"), "3.R.040", "7", "218810101", "111111900" },
    { BUDGET_ORDERS, "3.R.040", "7", LiquidatedToPay, LiquidatedPaid },
    { "SELECT T.EMPRESA AS UG, T.DTLAN AS DATAE, T.VALOR AS VALOR, 'TRB.' || T.NTRANSF AS CHAVE, "
      "T.HISTO AS DISCRI, " JOURNAL_NULLS(
          NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE) "T.CONTADESTINO AS CONTA_D, "
                                                  "T.CONTAORIGEM AS CONTA_C "
                                                  "FROM TRANSFERENCIA T ORDER BY "
                                                  "T.NTRANSF",
        "3.R.058", "7", "111111900", "111111900" },
};

#undef RECEIPTS
#undef WITHHELD
#undef ALTERATIONS
#undef COMMITMENTS
#undef LIQUIDATIONS
#undef OWED_LINES
#undef ORDERS
#undef PAYS_OWED
#undef BUDGET_ORDERS
#undef JOURNAL_NULLS
#undef NO_VALUE
#undef NO_ACCOUNTS

class Journal
{
public:
    explicit Journal(fb::Transaction& tx)
        : m_tx(tx)
        , m_line(tx,
              QStringLiteral(
                  "INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, DEBIT, CREDI, CHAVE, EVENTO, IE, DISCRI, "
                  "CODIGO_PAT, RECEIT, DESALD, PKEMP, ORDPGSEQ, CONTA, SEQUENCIA) "
                  "VALUES (GEN_ID(G_CONDIA_TCE, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "GEN_ID(G_CONDIA_TCE, 0))"))
    {
    }

    struct Entry
    {
        QVariant ug, date, key, event, ie, history, asset, receit, desald, pkemp, ordpg;
    };

    // A debit line and a credit line of one amount.
    void Add(const Entry& e, const QString& debit, const QString& credit, double value,
        const QVariant& debitAccount = QVariant(), const QVariant& creditAccount = QVariant())
    {
        Line(e, debit, value, 0.0, debitAccount);
        Line(e, credit, 0.0, value, creditAccount);
    }

    void Line(const Entry& e, const QString& balco, double debit, double credit, const QVariant& account)
    {
        m_line.SetParams({ e.ug, e.date, balco, debit, credit, e.key, e.event, e.ie, e.history, e.asset,
            e.receit, e.desald, e.pkemp, e.ordpg, account });
        m_line.Execute(m_tx);
    }

    // Both lines of every row of the source in one statement, in date order, each entry's debit
    // line before its credit line. Each line takes its number and its place in the journal
    // as it is written (the values are read left to right): setting the place afterwards
    // rewrote every line.
    void FromSource(const Source& source)
    {
        QString select = QString::fromUtf8(source.select);
        select.truncate(select.lastIndexOf(QLatin1String(" ORDER BY ")));
        fb::ExecuteSql(m_tx,
            QStringLiteral(
                "INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, DEBIT, CREDI, CHAVE, EVENTO, IE, DISCRI, "
                "RECEIT, DESALD, PKEMP, ORDPGSEQ, CONTA, SEQUENCIA) "
                "SELECT GEN_ID(G_CONDIA_TCE, 1), X.UG, X.DATAE, CASE WHEN L.LADO = 1 THEN CAST(? AS "
                "VARCHAR(20)) "
                "ELSE CAST(? AS VARCHAR(20)) END, CASE WHEN L.LADO = 1 THEN X.VALOR ELSE 0 END, "
                "CASE WHEN L.LADO = 2 THEN X.VALOR ELSE 0 END, X.CHAVE, CAST(? AS VARCHAR(10)), "
                "CAST(? AS VARCHAR(1)), SUBSTRING(X.DISCRI FROM 1 FOR 255), X.RECEIT, X.DESALD, X.PKEMP, "
                "X.ORDPGSEQ, CASE WHEN L.LADO = 1 THEN X.CONTA_D ELSE X.CONTA_C END, "
                "GEN_ID(G_CONDIA_TCE, 0) FROM (%1) X CROSS JOIN (SELECT 1 AS LADO FROM RDB$DATABASE UNION "
                "ALL "
                "SELECT 2 FROM RDB$DATABASE) L ORDER BY X.DATAE, X.CHAVE, L.LADO")
                .arg(select),
            { QLatin1String(source.debit), QLatin1String(source.credit), QLatin1String(source.event),
                QLatin1String(source.ie) });
    }

private:
    fb::Transaction& m_tx;
    fb::Statement m_line;
};

// The account of the cash book's accounts in the journal's chart.
#define CASH_BOOK_ACCOUNT "COALESCE(C.BALCO_TCE, C.BALCO)"
const char* const CashOpeningHistory = "IMPLANTAÇÃO DO SALDO DO EXERCÍCIO ANTERIOR";

} // namespace

void TieJournalToCashBook(fb::Transaction& tx)
{
    Journal journal(tx);
    // The opening of the year (no key, no event): each entity's cash book openings by account,
    // against the accumulated surplus.
    fb::Statement openings(tx,
        QStringLiteral("SELECT C.EMPRESA, " CASH_BOOK_ACCOUNT ", SUM(COALESCE(O.CREDI, 0) - "
                       "COALESCE(O.DEBIT, 0)) FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA "
                       "WHERE O.DTLAN = ? AND O.HISTO = ? AND O.NTRANSF IS NULL "
                       "GROUP BY 1, 2 ORDER BY 1, 2"));
    openings.SetParams({ day(1, 1), QString::fromUtf8(CashOpeningHistory) });
    for (const ClientDataSet::Row& row : openings.FetchRows(tx)) {
        const double value = row.value(2).toDouble();
        if (qAbs(value) < 0.005)
            continue;
        const Journal::Entry opening { row.value(0), day(1, 1), QVariant(), QVariant(), QVariant(),
            QStringLiteral("IMPLANTAÇÃO DOS SALDOS DO EXERCÍCIO ANTERIOR"), {}, {}, {}, {}, {} };
        if (value > 0)
            journal.Add(opening, row.value(1).toString(), QLatin1String(Surplus), value);
        else
            journal.Add(opening, QLatin1String(Surplus), row.value(1).toString(), -value);
    }

    // Each day's movement of those accounts: what the journal's entries do not book (cash book
    // rows of the extra-budget, annulments and analysis steps, the cash desk's own movements) or
    // book otherwise, one entry per entity, account and day.
    QMap<std::tuple<QDate, int, QString>, double> difference; // in date order
    fb::Statement book(tx,
        QStringLiteral("SELECT C.EMPRESA, " CASH_BOOK_ACCOUNT ", O.DTLAN, SUM(COALESCE(O.CREDI, 0) - "
                       "COALESCE(O.DEBIT, 0)) FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA "
                       "WHERE NOT (O.DTLAN = ? AND O.HISTO = ? AND O.NTRANSF IS NULL) "
                       "GROUP BY 1, 2, 3"));
    book.SetParams({ day(1, 1), QString::fromUtf8(CashOpeningHistory) });
    for (const ClientDataSet::Row& row : book.FetchRows(tx))
        difference[{ row.value(2).toDate(), row.value(0).toInt(), row.value(1).toString() }]
            += row.value(3).toDouble();
    // The cash book's accounts joined once, not looked up again for every line of the journal.
    fb::Statement booked(tx,
        QStringLiteral(
            "SELECT J.UG, J.BALCO, J.DATAE, SUM(J.DEBIT - J.CREDI) FROM CONDIA_TCE J JOIN "
            "(SELECT DISTINCT " CASH_BOOK_ACCOUNT " AS BALCO FROM DESCON C) C ON C.BALCO = J.BALCO "
            "WHERE J.CHAVE IS NOT NULL OR J.EVENTO IS NOT NULL GROUP BY 1, 2, 3"));
    for (const ClientDataSet::Row& row : booked.FetchRows(tx))
        difference[{ row.value(2).toDate(), row.value(0).toInt(), row.value(1).toString() }]
            -= row.value(3).toDouble();
    int number = 0;
    for (auto it = difference.cbegin(); it != difference.cend(); ++it) {
        const double value = std::round(it.value() * 100.0) / 100.0;
        if (qAbs(value) < 0.005)
            continue;
        const auto& [date, ug, account] = it.key();
        const Journal::Entry entry { ug, date, QStringLiteral("CXB.%1").arg(++number),
            QStringLiteral("5.R.001"), QStringLiteral("3"),
            QStringLiteral("MOVIMENTO DE CAIXA E BANCOS DO DIA"), {}, {}, {}, {}, {} };
        if (value > 0)
            journal.Add(entry, account, QLatin1String(Surplus), value);
        else
            journal.Add(entry, QLatin1String(Surplus), account, -value);
    }
    fb::ExecuteSql(tx, QStringLiteral("UPDATE CONDIA_TCE SET SEQUENCIA = ID WHERE SEQUENCIA IS NULL"));
}

#undef CASH_BOOK_ACCOUNT

void CloseJournalYear(fb::Transaction& tx)
{
    Journal journal(tx);
    const QDate closing(DemoDatabase::Year, 12, 31);
    // Every balance the closing moves, per entity and account: the year's own lines. The lines of
    // earlier years (the restos a pagar liquidated then) were closed in their year; closing them
    // again would leave their amount on the result accounts of the year's remittances.
    fb::Statement balances(tx,
        QStringLiteral("SELECT UG, BALCO, SUM(DEBIT - CREDI) FROM CONDIA_TCE WHERE DATAE BETWEEN ? AND ? AND "
                       "(BALCO STARTING WITH '3' OR BALCO STARTING WITH '4' OR BALCO STARTING WITH '52' OR "
                       "BALCO STARTING WITH '62') GROUP BY 1, 2 ORDER BY 1, 2"));
    balances.SetParams({ day(1, 1), closing });
    struct Balance
    {
        QString balco;
        double value; // debit minus credit
    };
    QMap<int, QList<Balance>> byEntity;
    for (const ClientDataSet::Row& row : balances.FetchRows(tx)) {
        const double value = std::round(row.value(2).toDouble() * 100.0) / 100.0;
        if (qAbs(value) >= 0.005)
            byEntity[row.value(0).toInt()].append({ row.value(1).toString(), value });
    }
    const auto entry
        = [&closing](int ug, const char* key, const char* event, const char* ie, const QString& history) {
              return Journal::Entry { ug, closing, QStringLiteral("%1.%2").arg(QLatin1String(key)).arg(ug),
                  QLatin1String(event), QLatin1String(ie), history, {}, {}, {}, {}, {} };
          };
    // A line that brings the account's balance to zero.
    const auto zero = [&journal](const Journal::Entry& e, const Balance& b) {
        if (b.value > 0)
            journal.Line(e, b.balco, 0.0, b.value, QVariant());
        else
            journal.Line(e, b.balco, -b.value, 0.0, QVariant());
    };
    for (auto it = byEntity.cbegin(); it != byEntity.cend(); ++it) {
        const int ug = it.key();
        // What the commitments still owe: credit balances of the stages to liquidate and to pay.
        double toLiquidate = 0, toPay = 0;
        for (const Balance& b : it.value()) {
            if (b.balco == QLatin1String(CommittedToLiquidate))
                toLiquidate = -b.value;
            else if (b.balco == QLatin1String(LiquidatedToPay))
                toPay = -b.value;
        }
        const Journal::Entry restos = entry(
            ug, "INSCRP", "6.R.001", "36", QStringLiteral("INSCRIÇÃO DE RESTOS A PAGAR DO EXERCÍCIO"));
        if (toLiquidate >= 0.005)
            journal.Add(restos, QLatin1String(RestosNotProcessedInscribed),
                QLatin1String(RestosNotProcessedToLiquidate), toLiquidate);
        if (toPay >= 0.005)
            journal.Add(
                restos, QLatin1String(RestosProcessedInscribed), QLatin1String(RestosProcessedToPay), toPay);
        // The budget's accounts of the year close against each other: every entry that touches them
        // stays inside the system, so their balances add up to nothing.
        const Journal::Entry budget = entry(ug, "ENCORC", "6.R.002", "36",
            QStringLiteral("ENCERRAMENTO DAS CONTAS ORÇAMENTÁRIAS DO EXERCÍCIO"));
        for (const Balance& b : it.value())
            if (b.balco.startsWith(u'5') || b.balco.startsWith(u'6'))
                zero(budget, b);
        // The result accounts into the accumulated surplus.
        const Journal::Entry result = entry(ug, "ENCRES", "6.R.003", "35",
            QStringLiteral("ENCERRAMENTO DAS CONTAS DE RESULTADO DO EXERCÍCIO"));
        double net = 0;
        for (const Balance& b : it.value())
            if (b.balco.startsWith(u'3') || b.balco.startsWith(u'4')) {
                zero(result, b);
                net += b.value;
            }
        net = std::round(net * 100.0) / 100.0;
        if (net >= 0.005)
            journal.Line(result, QLatin1String(Surplus), net, 0.0, QVariant());
        else if (net <= -0.005)
            journal.Line(result, QLatin1String(Surplus), 0.0, -net, QVariant());
    }
}

void FillJournal(fb::Transaction& tx, bool faulty)
{
    Journal journal(tx);
    // The budget's opening (no key, no event): each entity's revenue forecast (net of the
    // deductions) and initial appropriations of its budget lines. A line of a special credit of the
    // year before reopened (CREDITO 'RE') carries the reopened amount, no part of the budget law:
    // an additional credit, never the initial appropriation.
    fb::Statement budget(tx,
        QStringLiteral("SELECT E.EMPRESA, (SELECT COALESCE(SUM(R.TOTOR), 0) FROM RECDIS R WHERE R.EMPRESA = "
                       "E.EMPRESA AND R.EXTRA = 'N'), (SELECT COALESCE(SUM(D.DOTAC), 0) FROM DESDIS D WHERE "
                       "D.EMPRESA = E.EMPRESA AND D.EXTRA = 'N' AND COALESCE(D.CREDITO, '') <> ?), "
                       "(SELECT COALESCE(SUM(D.DOTAC), 0) FROM DESDIS D WHERE D.EMPRESA = E.EMPRESA AND "
                       "D.EXTRA = 'N' AND D.CREDITO = ?) FROM TABEMPRESA E ORDER BY E.EMPRESA"));
    budget.SetParams({ QLatin1String(ReopenedCredit), QLatin1String(ReopenedCredit) });
    for (const ClientDataSet::Row& row : budget.FetchRows(tx)) {
        const Journal::Entry opening { row.value(0), day(1, 1), QVariant(), QVariant(), QVariant(),
            QStringLiteral("PREVISÃO DA RECEITA E FIXAÇÃO DA DESPESA DO EXERCÍCIO"), {}, {}, {}, {}, {} };
        if (qAbs(row.value(1).toDouble()) >= 0.005)
            journal.Add(opening, QLatin1String(RevenueForecast), QLatin1String(RevenueToCollect),
                row.value(1).toDouble());
        if (qAbs(row.value(2).toDouble()) >= 0.005)
            journal.Add(opening, QLatin1String(InitialAppropriation), QLatin1String(CreditAvailable),
                row.value(2).toDouble());
        const Journal::Entry reopening { row.value(0), day(1, 1), QVariant(), QVariant(), QVariant(),
            QStringLiteral("REABERTURA DE CRÉDITOS ESPECIAIS DO EXERCÍCIO ANTERIOR"), {}, {}, {}, {}, {} };
        if (qAbs(row.value(3).toDouble()) >= 0.005)
            journal.Add(reopening, QLatin1String(AdditionalCredit), QLatin1String(CreditAvailable),
                row.value(3).toDouble());
    }
    ClientDataSet entities;
    fb::FetchSql(tx, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA"), entities);
    for (entities.First(); !entities.Eof(); entities.Next()) {
        const int ug = entities.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
        for (int month = 1; month <= DemoDatabase::ClosedMonths; ++month) {
            // The month's cash adjustment: an entry that no file of the remittance writes.
            journal.Add({ ug, day(month, 20), QStringLiteral("AJUSTE.%1").arg(month),
                            QStringLiteral("5.R.001"), QStringLiteral("3"),
                            QStringLiteral("AJUSTE DE CAIXA D'ÁGUA DO MÊS"), {}, {}, {}, {}, {} },
                QStringLiteral("111110100"), QStringLiteral("111111900"), 120.50 * month);
            // Two additions to fixed assets on one day, told apart by their asset code.
            for (int asset = 1; asset <= 2; ++asset)
                journal.Add(
                    { ug, day(month, 8), QStringLiteral("INC.%1").arg(month), QStringLiteral("5.R.006.1"),
                        QStringLiteral("3"),
                        QStringLiteral("INCORPORAÇÃO DO BEM %1 AO PATRIMÔNIO").arg(asset),
                        QStringLiteral("PAT-%1-%2-%3").arg(ug).arg(month).arg(asset), {}, {}, {}, {} },
                    QStringLiteral("111110100"), QLatin1String(Surplus), 900.00 * asset);
        }
    }
    for (const Source& source : Sources)
        journal.FromSource(source);

    if (faulty) {
        // An account of the chart that the court's correspondence never received.
        fb::ExecuteSql(tx,
            QStringLiteral(
                "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESCRITURACAO, CODIGO_TCE, ENVIADO_TCE) "
                "VALUES (?, ?, 'A', 'D', 'S', NULL, '01')"),
            { QStringLiteral("113819900"), QStringLiteral("OUTROS CRÉDITOS A RECEBER") });
        journal.Line(
            { 1, day(3, 20), QStringLiteral("AJUSTE.3"), QStringLiteral("5.R.001"), QStringLiteral("3"),
                QStringLiteral("AJUSTE DE CAIXA D'ÁGUA DO MÊS"), {}, {}, {}, {}, {} },
            QStringLiteral("113819900"), 10.00, 0.0, QVariant());
        journal.Line(
            { 1, day(3, 20), QStringLiteral("AJUSTE.3"), QStringLiteral("5.R.001"), QStringLiteral("3"),
                QStringLiteral("AJUSTE DE CAIXA D'ÁGUA DO MÊS"), {}, {}, {}, {}, {} },
            QStringLiteral("111111900"), 0.0, 10.00, QVariant());

        // A move to a source of the free account whose code lacks digits.
        // A detail key of its own range: the keys just above the others' belong to their dangling rows.
        const int contad = 770001;
        fb::ExecuteSql(tx,
            QStringLiteral(
                "INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO) "
                "VALUES (?, '102340', '1', '0', '00', '000')"),
            { contad });
        ClientDataSet number;
        fb::FetchSql(tx, QStringLiteral("SELECT MAX(NTRANSF) + 1 AS NOVO FROM TRANSFERENCIA"), number);
        number.First();
        const int ntransf = number.FieldByName(QStringLiteral("NOVO")).AsInteger();
        fb::ExecuteSql(tx,
            QStringLiteral(
                "INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADESTINO, CONTADORIGEM, "
                "CONTADDESTINO, VALOR, DTLAN, HISTO) VALUES (?, 1, '102340', '102340', 2, ?, ?, ?, ?)"),
            { ntransf, contad, 700.00, day(3, 22), QStringLiteral("REMANEJAMENTO PARA FONTE INCOMPLETA") });
        const QString movement = QStringLiteral(
            "INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NTRANSF, HISTO, NOME) "
            "VALUES (0, '102340', ?, ?, ?, ?, ?, ?, ?)");
        fb::ExecuteSql(tx, movement,
            { 2, day(3, 22), 700.00, 0.0, ntransf, QStringLiteral("REMANEJAMENTO PARA FONTE INCOMPLETA"),
                QStringLiteral("Transferência Bancária") });
        fb::ExecuteSql(tx, movement,
            { contad, day(3, 22), 0.0, 700.00, ntransf, QStringLiteral("REMANEJAMENTO PARA FONTE INCOMPLETA"),
                QStringLiteral("Transferência Bancária") });
    }
    // Each line's place in the journal.
    fb::ExecuteSql(tx, QStringLiteral("UPDATE CONDIA_TCE SET SEQUENCIA = ID WHERE SEQUENCIA IS NULL"));
}

} // namespace sicom
