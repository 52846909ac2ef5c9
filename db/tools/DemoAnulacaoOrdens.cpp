#include "db/tools/DemoAnulacaoOrdens.h"

#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>
#include <QHash>
#include <QVariant>

#include <memory>

namespace sicom {

namespace {

constexpr int Year = DemoDatabase::Year;
constexpr int Entity = 1; // the city hall

// Lines and revenue lines of the payment-order scenarios (DemoOrdensPagamento), whose other files
// are known to take them: the city hall's services line, restos a pagar, extra-budget payments,
// the social security withheld on an extra line and the ISSQN withheld on the budget line.
constexpr int ServicesLine = 2;
constexpr int RestosLine = 1701;
constexpr int ExtraBudgetLine = 1703;
constexpr int InssWithheld = 1711, IssExtraWithheld = 1713, IssqnBudget = 2;
constexpr int SocialSecurity = 1741;
// The faulty payment-order variant's account without class.
const QString AccountWithoutClass = QStringLiteral("507896");
constexpr int DetailWithoutClass = 1750;

QVariant Null()
{
    return QVariant();
}

QDate Day(int month, int day)
{
    return QDate(Year, month, day);
}

class Prepared
{
public:
    Prepared(fb::Transaction& transaction, const QString& sql)
        : m_transaction(transaction)
        , m_statement(transaction, sql)
    {
    }
    void Add(const QVariantList& values)
    {
        m_statement.SetParams(values);
        m_statement.Execute(m_transaction);
    }

private:
    fb::Transaction& m_transaction;
    fb::Statement m_statement;
};

// One payment: a commitment (or an existing one), its liquidation, the order and its split row.
struct Payment
{
    int ficha = ServicesLine;
    int creditor = 3;
    double value = 0;
    QDate committed, liquidated, paid;
    int liquidation = 1; // NUMSUB of the liquidation
    QString conta = QStringLiteral("102340");
    int contad = 2;
    QVariant cheque;
    QString documentKind = QStringLiteral("5");
    QString history;
    QVariant formerProgram, formerCategory, formerCategory2; // restos a pagar
    double unpaid = 0; // committed beyond what is liquidated and paid, annulled later
};

struct Paid
{
    int pkemp = 0, number = 0, order = 0;
};

class Annulments
{
public:
    Annulments(fb::Transaction& transaction, int scale, bool faulty, DemoDatabaseResult& result)
        : m_tx(transaction)
        , m_scale(qMax(1, scale))
        , m_faulty(faulty)
        , m_result(result)
    {
    }

    void Run()
    {
        Prepare();
        for (int month = 1; month <= DemoDatabase::DetailedMonths; ++month)
            for (int round = 0; round < m_scale; ++round)
                Month(month, round);
        for (int round = 0; round < m_scale; ++round)
            StillRestos();
        // The faulty cases stay as the faulty files' checks expect them: they move no bank account.
        m_bank = false;
        if (m_faulty)
            Faulty(DemoDatabase::DetailedMonths);
    }

private:
    int Max(const QString& sql, const QVariantList& values = {})
    {
        fb::Statement statement(m_tx, sql);
        statement.SetParams(values);
        const std::optional<QVariantList> row = statement.ExecuteSingleRow(m_tx);
        return row && !row->isEmpty() ? row->at(0).toInt() : 0;
    }

    void Prepare();
    void Month(int month, int round);
    void StillRestos();
    void Faulty(int month);
    Paid Pay(const Payment& payment);
    // Annuls part of a paid liquidation: the annulment row, the annulling order and its split row.
    void Annul(const Paid& paid, const Payment& payment, double value, const QDate& day, int numsub);

    fb::Transaction& m_tx;
    int m_scale;
    bool m_faulty;
    DemoDatabaseResult& m_result;
    std::unique_ptr<Prepared> m_despes, m_dessub, m_ordpag, m_subord, m_rateio, m_descsub, m_annulment,
        m_ordcai;
    bool m_bank = true;
    int m_pkemp = 0, m_ordpg = 0, m_split = 0, m_number = 0, m_sequence = 0;
};

void Annulments::Prepare()
{
    const auto prepare
        = [this](const char* sql) { return std::make_unique<Prepared>(m_tx, QString::fromUtf8(sql)); };
    m_despes = prepare(
        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, "
        "REFORCO, ELEMENTO, DESDOBRO, CATEC, CFPRO_ANT, CATEC_ANT, CATEC_ANT2, CODLO_ANT, PRODU) "
        "VALUES (?, ?, 'OR', ?, ?, ?, ?, ?, ?, 'N', '33903900', '00', '339039000000', ?, ?, ?, ?, ?)");
    m_dessub = prepare(
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, NUMLIQ, FICHA, DATAE, VADEM, VAPAG, DESCO, DTPAG, "
        "DOC, PRODU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 'RECIBO', ?)");
    m_ordpag
        = prepare("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DATAE, DTPAG, VALOR, DESCO, PRODU) "
                  "VALUES (?, ?, 1, ?, ?, ?, ?, 0, ?)");
    m_subord = prepare("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, ?)");
    m_rateio = prepare(
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, EMPRESA, CONTA, "
        "CONTAD, CHEQN, TIPODOCFINAN, VALOR, DESCO, DTLAN) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, "
        "0, ?)");
    m_descsub = prepare("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (?, ?, ?, ?, 'S')");
    // A payment leaves its account on the day it is paid: the cash book's debit, numbered by the
    // table's generator (MAX(NLANC) would read the whole cash book on every row).
    m_ordcai = prepare("INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, CHEQN, HISTO) "
                       "VALUES (0, ?, ?, ?, ?, 0, ?, ?)");
    // The annulment of a commitment (kind "DA"): the commitment's own columns, a negative value.
    m_annulment
        = prepare("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, "
                  "REFORCO, ELEMENTO, DESDOBRO, CATEC, PKEMPA, PRODU) SELECT CAST(? AS INTEGER), "
                  "CAST(? AS INTEGER), 'DA', FICHA, CAST(? AS DATE), CAST(? AS DOUBLE PRECISION), 0, "
                  "CAST(? AS DOUBLE PRECISION), CODIF, 'N', ELEMENTO, DESDOBRO, CATEC, PKEMP, "
                  "CAST(? AS VARCHAR(500)) FROM DESPES WHERE PKEMP = ?");
    m_pkemp = Max(QStringLiteral("SELECT MAX(PKEMP) FROM DESPES"));
    m_ordpg = Max(QStringLiteral("SELECT MAX(ORDPG) FROM ORDPAG"));
    m_split = Max(QStringLiteral("SELECT MAX(ID) FROM RATEIO_PAGAMENTO"));
    m_number
        = Max(QStringLiteral("SELECT MAX(C.NEMPG) FROM DESPES C INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                             "WHERE D.EMPRESA = ? AND C.NEMPG < 500000"),
            { Entity });
    m_sequence = Max(QStringLiteral("SELECT MAX(ORDPGSEQ) FROM ORDPAG WHERE EMPRESA = ?"), { Entity });
}

Paid Annulments::Pay(const Payment& p)
{
    Paid paid { ++m_pkemp, ++m_number, ++m_ordpg };
    const int sequence = ++m_sequence;
    const QString history = p.history.isEmpty() ? QStringLiteral("EMPENHO %1").arg(paid.number) : p.history;
    m_despes->Add({ paid.pkemp, paid.number, p.ficha, p.committed, p.value + p.unpaid, p.value,
        p.value + p.unpaid, p.creditor, p.formerProgram, p.formerCategory, p.formerCategory2,
        p.formerProgram.isNull() ? Null() : QVariant("010101"), history });
    m_dessub->Add({ paid.pkemp, p.liquidation, Null(), p.liquidation, p.ficha, p.liquidated, p.value, p.value,
        p.paid, QStringLiteral("LIQUIDAÇÃO DO ") + history });
    m_ordpag->Add({ paid.order, sequence, QStringLiteral("%1").arg(p.paid.month(), 2, 10, QLatin1Char('0')),
        p.liquidated, p.paid, p.value, QStringLiteral("PAGAMENTO DO ") + history });
    m_subord->Add({ paid.order, paid.pkemp, p.liquidation });
    m_rateio->Add({ ++m_split, paid.pkemp, p.liquidation, paid.number, paid.order, sequence, p.conta,
        p.contad, p.cheque, p.documentKind, p.value, p.paid });
    if (m_bank)
        m_ordcai->Add(
            { p.conta, p.contad, p.paid, p.value, p.cheque, QStringLiteral("OP %1").arg(sequence) });
    ++m_result.commitments;
    ++m_result.liquidations;
    ++m_result.paymentOrders;
    return paid;
}

void Annulments::Annul(const Paid& paid, const Payment& p, double value, const QDate& day, int numsub)
{
    const int order = ++m_ordpg;
    const int sequence = ++m_sequence;
    const QString history = QStringLiteral("ANULAÇÃO DO PAGAMENTO DO EMPENHO %1").arg(paid.number);
    // The payment goes back to the account it left: the annulment carries its amount as a
    // liquidation annulment too, so that the cash analysis finds the money given back among the
    // day's payments. The faulty cases move no bank account and carry none.
    const bool bank = m_bank;
    m_dessub->Add({ paid.pkemp, numsub, p.liquidation, p.liquidation, p.ficha, day, bank ? -value : 0.0,
        -value, day, history });
    m_ordpag->Add({ order, sequence, QStringLiteral("%1").arg(day.month(), 2, 10, QLatin1Char('0')), day, day,
        -value, history });
    m_subord->Add({ order, paid.pkemp, numsub });
    // Given back by transfer (or into the cash account it left).
    const bool cash = p.conta == QLatin1String("1");
    m_rateio->Add({ ++m_split, paid.pkemp, numsub, paid.number, order, sequence, p.conta, p.contad,
        cash ? Null() : QVariant(QStringLiteral("EST%1").arg(order)),
        cash ? p.documentKind : QStringLiteral("5"), -value, day });
    if (bank)
        m_ordcai->Add({ p.conta, p.contad, day, -value,
            cash ? Null() : QVariant(QStringLiteral("EST%1").arg(order)), history });
    ++m_result.liquidations;
    ++m_result.paymentOrders;
}

void Annulments::Month(int month, int round)
{
    // A budget order paid by cheque, with social security and ISSQN withheld; half of it is
    // given back by transfer in the following month (March's order stays paid).
    // Given back in a later month, the order's withholdings stay with the month it was paid in.
    {
        Payment p;
        p.creditor = 3 + round % 4;
        p.value = 2400.00 + 10 * month + round;
        p.committed = Day(month, 2);
        p.liquidated = Day(month, 3);
        p.paid = Day(month, 5);
        p.cheque = QString::number(6000000 + 10000 * month + round);
        p.documentKind = QStringLiteral("2");
        p.history = QStringLiteral("MANUTENÇÃO DE EQUIPAMENTOS %1/%2").arg(month).arg(round + 1);
        const Paid paid = Pay(p);
        m_descsub->Add({ paid.pkemp, 1, InssWithheld, 110.00 });
        m_descsub->Add({ paid.pkemp, 1, IssqnBudget, 48.00 });
        if (month < DemoDatabase::DetailedMonths)
            Annul(paid, p, p.value / 2, Day(month + 1, 19), 2);
    }
    // An extra-budget order paid from the cash account, ISS withheld, annulled whole.
    {
        Payment p;
        p.ficha = ExtraBudgetLine;
        p.creditor = SocialSecurity;
        p.value = 730.00 + month + round;
        p.committed = Day(month, 6);
        p.liquidated = Day(month, 6);
        p.paid = Day(month, 7);
        p.conta = QStringLiteral("1");
        p.contad = 1;
        p.documentKind = QStringLiteral("1");
        p.history = QStringLiteral("DEVOLUÇÃO DE CAUÇÃO %1/%2").arg(month).arg(Year);
        const Paid paid = Pay(p);
        m_descsub->Add({ paid.pkemp, 1, IssExtraWithheld, 21.90 });
        Annul(paid, p, p.value, Day(month, 21), 2);
    }
    // A commitment paid by transfer whose unpaid remainder is annulled (kind "DA") at the month's
    // end.
    {
        Payment p;
        p.creditor = 2 + round % 5;
        p.value = 1800.00 + month + round;
        p.unpaid = 300.00;
        p.committed = Day(month, 4);
        p.liquidated = Day(month, 8);
        p.paid = Day(month, 9);
        p.cheque = QStringLiteral("TED%1").arg(m_ordpg + 1);
        p.history = QStringLiteral("AQUISIÇÃO DE MATERIAL DE LIMPEZA %1/%2").arg(month).arg(round + 1);
        const Paid paid = Pay(p);
        m_annulment->Add({ ++m_pkemp, ++m_number, Day(month, 26), -p.unpaid, -p.unpaid,
            QStringLiteral("ANULAÇÃO PARCIAL DO EMPENHO %1").arg(paid.number), paid.pkemp });
        ++m_result.commitments;
    }
    // A resto a pagar of 2015, liquidated then and paid now.
    {
        Payment p;
        p.ficha = RestosLine;
        p.creditor = 4 + round % 3;
        p.value = 3150.00 + 100 * month + round;
        p.committed = QDate(Year - 2, 9, 14);
        p.liquidated = QDate(Year - 2, 12, 10);
        p.paid = Day(month, 16);
        p.cheque = QStringLiteral("TED-RP%1").arg(month);
        p.formerProgram = QStringLiteral("04.122.0001.2001");
        p.formerCategory = QStringLiteral("3.3.90.30.00");
        p.formerCategory2 = QStringLiteral("3.3.90.39.00");
        p.history = QStringLiteral("RESTOS A PAGAR DE %1").arg(Year - 2);
        Pay(p);
    }
}

// Restos a pagar of 2015 and 2016 with no movement this year: only January's file lists them.
void Annulments::StillRestos()
{
    const QDate committed[] = { QDate(Year - 2, 6, 30), QDate(Year - 1, 8, 31) };
    for (const QDate& day : committed) {
        m_despes->Add({ ++m_pkemp, ++m_number, RestosLine, day, 5200.00, 0.0, 5200.00, 5, "04.122.0001.2001",
            "3.3.90.39.00", Null(), "010101", QStringLiteral("RESTOS A PAGAR DE %1").arg(day.year()) });
        ++m_result.commitments;
    }
}

// One case per check of the annulment file, in the given month.
void Annulments::Faulty(int month)
{
    // A liquidation numbered with seven digits, its payment annulled.
    {
        Payment p;
        p.value = 990.00;
        p.committed = Day(month, 2);
        p.liquidated = Day(month, 3);
        p.paid = Day(month, 4);
        p.liquidation = 1234567;
        p.cheque = QStringLiteral("TED-LONGO");
        const Paid paid = Pay(p);
        Annul(paid, p, 190.00, Day(month, 22), 1234568);
    }
    // A budget order paid from an account without class, annulled.
    {
        Payment p;
        p.value = 870.00;
        p.committed = Day(month, 2);
        p.liquidated = Day(month, 3);
        p.paid = Day(month, 4);
        p.conta = AccountWithoutClass;
        p.contad = DetailWithoutClass;
        p.cheque = QStringLiteral("TED-SEMCLASSE");
        const Paid paid = Pay(p);
        Annul(paid, p, 870.00, Day(month, 23), 2);
    }
    // A resto a pagar paid and annulled: the annulling order's negative rows reach no liquidation.
    {
        Payment p;
        p.ficha = RestosLine;
        p.value = 1450.00;
        p.committed = QDate(Year - 1, 5, 2);
        p.liquidated = QDate(Year - 1, 6, 2);
        p.paid = Day(month, 4);
        p.cheque = QStringLiteral("TED-RESTOS");
        p.formerProgram = QStringLiteral("04.122.0001.2001");
        p.formerCategory = QStringLiteral("3.3.90.39.00");
        const Paid paid = Pay(p);
        Annul(paid, p, 1450.00, Day(month, 24), 2);
    }
}

} // namespace

void FillPaymentAnnulments(fb::Transaction& transaction, int scale, bool faulty, DemoDatabaseResult& result)
{
    Annulments(transaction, scale, faulty, result).Run();
}

} // namespace sicom
