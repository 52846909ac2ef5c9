#include "db/tools/DemoOrdensPagamento.h"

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

// Keys of this family's own rows, far from the generated ones.
// Restos a pagar are held on extra-budget lines of the restos account, never on the year's budget.
constexpr int RestosLine = 1701, RestosSecondLine = 1702;
constexpr int ExtraBudgetLine = 1703; // extra-budget payments through a commitment
constexpr int InssCityHall = 1711, IrrfCityHall = 1712, IssExtraCityHall = 1713, BondCityHall = 1714,
              InssChamber = 1715, InssFund = 1716;
constexpr int IssqnBudget = 2; // the city hall's ISSQN revenue line (a budget line)
constexpr int BondAccount = 1721, InssChamberAccount = 1722, InssFundAccount = 1723, RestosAccount = 1724;
constexpr int SocialSecurity = 1741;

QVariant Null()
{
    return QVariant();
}

QDate Day(int month, int day)
{
    return QDate(Year, month, day);
}

// One commitment, liquidated and paid by one order through one payment-split row.
struct Payment
{
    int entity = 1;
    int ficha = IssqnBudget;
    int creditor = 2;
    double value = 0;
    QDate committed, liquidated, paid;
    QString conta = QStringLiteral("102340");
    int contad = 2;
    QVariant cheque; // CHEQN
    QString documentKind = QStringLiteral("5"); // TIPODOCFINAN
    QString history;
    // Restos a pagar: the former classification and the commitment it came from.
    QVariant formerProgram, formerCategory, formerCategory2, courtUnit, formerKey;
    int number = 0; // NEMPG; 0 takes the entity's next
    int order = 0; // ORDPG; 0 takes the next
};

// One prepared statement re-executed per row.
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

class PaymentOrders
{
public:
    PaymentOrders(fb::Transaction& transaction, int scale, bool faulty, DemoDatabaseResult& result)
        : m_tx(transaction)
        , m_scale(qMax(1, scale))
        , m_faulty(faulty)
        , m_result(result)
    {
    }

    void Run()
    {
        Treasurers();
        Classification();
        Lines();
        Retentions();
        Prepare();
        for (int month = 1; month <= DemoDatabase::DetailedMonths; ++month)
            for (int round = 0; round < m_scale; ++round)
                Month(month, round);
        for (int month = 1; month < DemoDatabase::DetailedMonths; ++month)
            for (int round = 0; round < m_scale; ++round)
                PaidNextMonth(month, round);
        if (m_faulty)
            Faulty(DemoDatabase::DetailedMonths);
    }

private:
    void Execute(const QString& sql, const QVariantList& values = {}) { fb::ExecuteSql(m_tx, sql, values); }

    int Max(const QString& sql, const QVariantList& values = {})
    {
        fb::Statement statement(m_tx, sql);
        statement.SetParams(values);
        const std::optional<QVariantList> row = statement.ExecuteSingleRow(m_tx);
        return row && !row->isEmpty() ? row->at(0).toInt() : 0;
    }

    void Treasurers();
    void Classification();
    void Lines();
    void Retentions();
    void Prepare();
    void Month(int month, int round);
    void PaidNextMonth(int month, int round);
    void Faulty(int month);
    // Returns the commitment key and (through order) the order key.
    int Pay(const Payment& payment, int* order = nullptr);
    void Retain(int pkemp, int ficha, double value);

    fb::Transaction& m_tx;
    int m_scale;
    bool m_faulty;
    DemoDatabaseResult& m_result;
    std::unique_ptr<Prepared> m_despes, m_dessub, m_ordpag, m_subord, m_rateio, m_ordcai, m_descsub,
        m_liqRestos;
    int m_pkemp = 0, m_ordpg = 0, m_split = 0, m_cashEntry = 0, m_restos = 0;
    QHash<int, int> m_number, m_sequence; // per entity
};

void PaymentOrders::Treasurers()
{
    const QString update
        = QStringLiteral("UPDATE TABEMPRESA SET NOME_TESOU = ?, CPF_TESOU = ?, CARGO_TESOU = ? "
                         "WHERE EMPRESA = ?");
    Execute(update,
        { QStringLiteral("JOÃO BATISTA MOREIRA"), FormatCpf(CompleteCpf("521436987")),
            QStringLiteral("TESOUREIRO"), 1 });
    Execute(update,
        { QStringLiteral("HELENA CASTRO PIRES"), FormatCpf(CompleteCpf("632547198")),
            QStringLiteral("TESOUREIRA"), 2 });
    Execute(update,
        { QStringLiteral("MÁRCIO TEIXEIRA LOPES"), FormatCpf(CompleteCpf("743658219")),
            QStringLiteral("TESOUREIRO"), 3 });
}

void PaymentOrders::Classification()
{
    // The expense element by its parts: category, group, modality and element (3.3.90.39).
    Execute(QStringLiteral(
        "UPDATE DESDIS SET GRUPO = SUBSTRING(CATEC FROM 2 FOR 1), MODALIDADE = SUBSTRING(CATEC "
        "FROM 3 FOR 2), ELEMENTO = SUBSTRING(CATEC FROM 5 FOR 2) WHERE CATEC IS NOT NULL"));
    // A liquidation row settles itself: its NUMLIQ is its own number.
    Execute(QStringLiteral("UPDATE DESSUB SET NUMLIQ = NUMSUB"));
}

void PaymentOrders::Lines()
{
    const QString line = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, "
                                        "SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, "
                                        "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, CREDITO, EXTRA, "
                                        "FICHA_EXTRA, BALCO, FONGRUPO, FONCODIGO, "
                                        "VINGRUPO, VINCODIGO, TIPO) VALUES (?, 1, 'E', '01', '01', ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, '1', "
                                        "'00', '000', '000', ?)");
    for (const int restos : { RestosLine, RestosSecondLine })
        Execute(line,
            { restos, "04", "122", "0001", "2001", "339039000000", "3", "3", "90", "39", "S", RestosAccount,
                "321110100", "RP" });
    Execute(line,
        { ExtraBudgetLine, Null(), Null(), Null(), Null(), Null(), Null(), Null(), Null(), Null(), "S", 1,
            "218810101", "EX" });

    const QString account = QStringLiteral(
        "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, COD_TIPOEXTRA, VINGRUPO, VINCODIGO) "
        "VALUES (?, ?, ?, ?, ?, '000', '000')");
    Execute(account, { BondAccount, 1, "218810199", QStringLiteral("CAUÇÕES E RETENÇÕES CONTRATUAIS"), 3 });
    Execute(account, { InssChamberAccount, 2, "218810101", QStringLiteral("INSS RETIDO NA FONTE"), 1 });
    Execute(account, { InssFundAccount, 3, "218810101", QStringLiteral("INSS RETIDO NA FONTE"), 1 });
    // The court classifies no restos account: it has no extra-budget type.
    Execute(account, { RestosAccount, 1, "321110100", QStringLiteral("RESTOS A PAGAR"), Null() });

    const QString revenue = QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, COD_MS, EXTRA, "
                                           "FICHA_EXTRA, FONGRUPO, FONCODIGO, VINGRUPO, "
                                           "VINCODIGO, BALCO, TIPO, TOTOR, DEDUZ) VALUES (?, NULL, ?, ?, "
                                           "'S', ?, '1', '00', '000', '000', '218810', "
                                           "'EX', 0, 'N')");
    Execute(revenue, { InssCityHall, 1, Null(), 1 });
    Execute(revenue, { IrrfCityHall, 1, Null(), 2 });
    Execute(revenue, { IssExtraCityHall, 1, "11130501", BondAccount });
    Execute(revenue, { BondCityHall, 1, Null(), BondAccount });
    Execute(revenue, { InssChamber, 2, Null(), InssChamberAccount });
    Execute(revenue, { InssFund, 3, Null(), InssFundAccount });

    Execute(QStringLiteral(
                "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CEP, UF, CIDADE) VALUES (?, ?, ?, 'J', "
                "'70000-000', 'DF', 'BRASILIA')"),
        { SocialSecurity, QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL"),
            FormatCnpj(CompleteCnpj("299790360001")) });
}

void PaymentOrders::Retentions()
{
    // Every paid payroll withholds social security (and the city hall income tax); the city
    // hall's invoices withhold ISSQN on its budget line, its works ISS and a contract bond on
    // extra lines. Percentages of the liquidated value.
    Prepared retain(m_tx,
        QStringLiteral(
            "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) SELECT S.PKEMP, S.NUMSUB, "
            "CAST(? AS INTEGER), CAST(S.VADEM * CAST(? AS DOUBLE PRECISION) AS NUMERIC(14,2)), 'S' "
            "FROM DESSUB S INNER JOIN DESPES C ON C.PKEMP = S.PKEMP INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
            "WHERE C.TPEM = ? AND D.EMPRESA = ? AND S.DTPAG IS NOT NULL"));
    retain.Add({ InssCityHall, 0.11, "ES", 1 });
    retain.Add({ InssChamber, 0.11, "ES", 2 });
    retain.Add({ InssFund, 0.11, "ES", 3 });
    retain.Add({ IrrfCityHall, 0.075, "ES", 1 });
    retain.Add({ IssqnBudget, 0.02, "OR", 1 });
    retain.Add({ IssExtraCityHall, 0.03, "GL", 1 });
    retain.Add({ BondCityHall, 0.05, "GL", 1 });
}

void PaymentOrders::Prepare()
{
    const auto prepare
        = [this](const char* sql) { return std::make_unique<Prepared>(m_tx, QString::fromUtf8(sql)); };
    m_despes
        = prepare("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, "
                  "REFORCO, DESDOBRO, PKEMPR, CFPRO_ANT, CATEC_ANT, CATEC_ANT2, CODUNI_MS, PRODU) "
                  "VALUES (?, ?, 'OR', ?, ?, ?, ?, ?, ?, 'N', '00', ?, ?, ?, ?, ?, ?)");
    m_dessub
        = prepare("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, FICHA, DATAE, VADEM, VAPAG, DESCO, DTPAG, DOC, "
                  "PRODU) VALUES (?, 1, 1, ?, ?, ?, ?, 0, ?, 'RECIBO', ?)");
    m_ordpag
        = prepare("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DATAE, DTPAG, VALOR, DESCO, PRODU) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)");
    m_subord = prepare("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, 1)");
    m_rateio
        = prepare("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, EMPRESA, CONTA, "
                  "CONTAD, CHEQN, TIPODOCFINAN, VALOR, DESCO, DTLAN) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?, 0, ?)");
    // A payment leaves its account: the cash book's debit.
    m_ordcai = prepare("INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, CHEQN, HISTO) "
                       "VALUES (?, ?, ?, ?, ?, 0, ?, ?)");
    m_descsub = prepare("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (?, 1, ?, ?, 'S')");
    m_liqRestos = prepare("INSERT INTO TCEMS_LIQRESTOS (EMPRESA, NUMEMP, NUMOP, NUMLIQ, DATALIQ, VALORLIQ) "
                          "VALUES (1, ?, ?, ?, ?, ?)");
    m_pkemp = Max(QStringLiteral("SELECT MAX(PKEMP) FROM DESPES"));
    m_ordpg = Max(QStringLiteral("SELECT MAX(ORDPG) FROM ORDPAG"));
    m_split = Max(QStringLiteral("SELECT MAX(ID) FROM RATEIO_PAGAMENTO"));
    m_cashEntry = Max(QStringLiteral("SELECT MAX(NLANC) FROM ORDCAI"));
    for (int entity = 1; entity <= 3; ++entity) {
        m_number[entity]
            = Max(QStringLiteral("SELECT MAX(C.NEMPG) FROM DESPES C INNER JOIN DESDIS D ON D.FICHA = "
                                 "C.FICHA WHERE D.EMPRESA = ?"),
                { entity });
        m_sequence[entity]
            = Max(QStringLiteral("SELECT MAX(ORDPGSEQ) FROM ORDPAG WHERE EMPRESA = ?"), { entity });
    }
}

void PaymentOrders::Retain(int pkemp, int ficha, double value)
{
    m_descsub->Add({ pkemp, ficha, value });
}

int PaymentOrders::Pay(const Payment& p, int* orderKey)
{
    const int pkemp = ++m_pkemp;
    const int number = p.number > 0 ? p.number : ++m_number[p.entity];
    const int order = p.order > 0 ? p.order : ++m_ordpg;
    const int sequence = ++m_sequence[p.entity];
    const QString history = p.history.isEmpty() ? QStringLiteral("EMPENHO %1").arg(number) : p.history;

    m_despes->Add({ pkemp, number, p.ficha, p.committed, p.value, p.value, p.value, p.creditor, p.formerKey,
        p.formerProgram, p.formerCategory, p.formerCategory2, p.courtUnit, history });
    m_dessub->Add({ pkemp, p.ficha, p.liquidated, p.value, p.value, p.paid,
        QStringLiteral("LIQUIDAÇÃO DO ") + history });
    m_ordpag->Add(
        { order, sequence, p.entity, QStringLiteral("%1").arg(p.paid.month(), 2, 10, QLatin1Char('0')),
            p.liquidated, p.paid, p.value, QStringLiteral("PAGAMENTO DO ") + history });
    m_subord->Add({ order, pkemp });
    m_rateio->Add({ ++m_split, pkemp, number, order, sequence, p.entity, p.conta, p.contad, p.cheque,
        p.documentKind, p.value, p.paid });
    m_ordcai->Add({ ++m_cashEntry, p.conta, p.contad, p.paid, p.value, p.cheque,
        QStringLiteral("OP %1").arg(sequence) });
    ++m_result.commitments;
    ++m_result.liquidations;
    ++m_result.paymentOrders;
    if (orderKey)
        *orderKey = order;
    return pkemp;
}

void PaymentOrders::Month(int month, int round)
{
    const QDate paid = Day(month, 24);
    // One cheque pays three orders of the city hall.
    const int creditors[] = { 2, 3, 4 };
    const double values[] = { 1250.40, 980.00, 3310.75 };
    for (int i = 0; i < 3; ++i) {
        Payment p;
        p.creditor = creditors[i];
        p.value = values[i] + month;
        p.committed = Day(month, 3 + i);
        p.liquidated = Day(month, 10 + i);
        p.paid = paid;
        p.cheque = QString::number(7000000 + 100000 * month + round);
        p.documentKind = QStringLiteral("2");
        p.history = QStringLiteral("SERVIÇOS DIVERSOS %1/%2").arg(i + 1).arg(month);
        Pay(p);
    }
    // Two small payments from the cash account.
    for (int i = 0; i < 2; ++i) {
        Payment p;
        p.creditor = 5 + i;
        p.value = 85.30 + 10 * i + month;
        p.committed = Day(month, 6);
        p.liquidated = Day(month, 8);
        p.paid = Day(month, 9 + i);
        p.conta = QStringLiteral("1");
        p.contad = 1;
        p.documentKind = QStringLiteral("1");
        p.history = QStringLiteral("PEQUENAS DESPESAS DE PRONTO PAGAMENTO");
        Pay(p);
    }
    // Restos a pagar of 2016, paid now: one by transfer, one by cheque.
    for (int i = 0; i < 2; ++i) {
        Payment p;
        p.ficha = i == 0 ? RestosLine : RestosSecondLine;
        p.creditor = 7 + i;
        p.value = 4200.00 + 100 * month + i;
        p.committed = QDate(Year - 1, 10, 5 + i);
        p.liquidated = QDate(Year - 1, 11, 10 + i);
        p.paid = Day(month, 15);
        p.number = 500000 + ++m_restos;
        p.formerKey = 10000 + m_restos;
        p.formerProgram = QStringLiteral("04.122.0001.2001");
        p.formerCategory = QStringLiteral("3.3.90.39.00");
        p.courtUnit = QStringLiteral("01");
        p.cheque = i == 0 ? QVariant(QStringLiteral("TED%1").arg(month))
                          : QVariant(QString::number(8000000 + 100000 * month + round));
        p.documentKind = i == 0 ? QStringLiteral("5") : QStringLiteral("2");
        p.history = QStringLiteral("RESTOS A PAGAR DE %1").arg(Year - 1);
        int order = 0;
        Pay(p, &order);
        if (i == 0) // the court knows this liquidation by the register's number, date and value
            m_liqRestos->Add({ p.number, order, 40 + month, QDate(Year - 1, 11, 30), p.value });
    }
    // The social security withheld is paid out through an extra-budget commitment, which itself
    // withholds a contract bond; the account received the payroll's withholding the day before.
    {
        const double withheld = 15800.00 + month;
        const QString period = QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(Year);
        // Deposited with its own slip.
        Execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD, "
                               "ORDCRE) VALUES (0, ?, ?, ?, ?, ?, '102340', 2, ?)"),
            { InssCityHall, Day(month, 18), Day(month, 18), withheld,
                QStringLiteral("RETENÇÃO DE INSS DA FOLHA ") + period, 780000 + 1000 * month + round });
        Execute(QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, HISTO) "
                               "VALUES (?, '102340', 2, ?, 0, ?, ?)"),
            { ++m_cashEntry, Day(month, 18), withheld,
                QStringLiteral("RETENÇÃO DE INSS DA FOLHA ") + period });
        ++m_result.receipts;
        Payment p;
        p.ficha = ExtraBudgetLine;
        p.creditor = SocialSecurity;
        p.value = withheld;
        p.committed = Day(month, 19);
        p.liquidated = Day(month, 19);
        p.paid = Day(month, 20);
        p.cheque = QStringLiteral("GPS%1").arg(month);
        p.history = QStringLiteral("RECOLHIMENTO DO INSS RETIDO %1/%2")
                        .arg(month, 2, 10, QLatin1Char('0'))
                        .arg(Year);
        Retain(Pay(p), BondCityHall, 120.00);
    }
    // An order settled through a deduction only.
    {
        Payment p;
        p.creditor = 8;
        p.value = 310.00 + month;
        p.committed = Day(month, 11);
        p.liquidated = Day(month, 12);
        p.paid = Day(month, 13);
        p.cheque = QStringLiteral("DESCONTO");
        p.documentKind = QStringLiteral("1");
        p.history = QStringLiteral("COMPENSAÇÃO DE CRÉDITO");
        Pay(p);
        // Settled without money leaving the bank: the cash book marks the row as a deduction,
        // which the balances file leaves to the payment files.
        Execute(QStringLiteral("UPDATE ORDCAI SET CHEQN = 'DESCON' WHERE NLANC = ?"), { m_cashEntry });
    }
}

// A purchase committed and liquidated late in the month and paid early in the next: the month
// ends with it still to pay.
void PaymentOrders::PaidNextMonth(int month, int round)
{
    Payment p;
    p.creditor = 3 + round % 3;
    p.value = 2750.00 + 10 * month + round;
    p.committed = Day(month, 20);
    p.liquidated = Day(month, 27);
    p.paid = Day(month + 1, 6);
    p.cheque = QStringLiteral("TED-AP%1").arg(month);
    p.history = QStringLiteral("MATERIAL DE CONSUMO %1/%2").arg(month).arg(round + 1);
    Pay(p);
}

// One row per check of the payment-order file, in the given month.
void PaymentOrders::Faulty(int month)
{
    // The chamber's treasurer has no CPF and the fund's no name.
    Execute(QStringLiteral("UPDATE TABEMPRESA SET CPF_TESOU = NULL WHERE EMPRESA = 2"));
    Execute(QStringLiteral("UPDATE TABEMPRESA SET NOME_TESOU = NULL WHERE EMPRESA = 3"));

    const QString creditor = QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CEP, UF, "
                                            "CIDADE) VALUES (?, ?, ?, ?, '79990-000', 'MS', "
                                            "'ARARAS DO SUL')");
    Execute(
        creditor, { 1742, QStringLiteral("FORNECEDOR DE CNPJ INVÁLIDO LTDA"), "11.111.111/1111-11", "J" });
    Execute(creditor, { 1743, QStringLiteral("PRESTADOR DE CPF INVÁLIDO"), "123.456.789-00", "F" });
    Execute(creditor, { 1744, QStringLiteral("CREDOR SEM DOCUMENTO"), Null(), "F" });
    // An account without class and an account detail without funding source. The account was closed
    // in January (so the checks before a later run pass it by) and still moves in March.
    Execute(QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, BANCO, AGENCIA, CLASSPI, FONGRUPO, "
        "FONCODIGO, VINGRUPO, VINCODIGO, SALDOINICIAL, SALDO, DATA_ENCERRA) VALUES ('507896', 1, "
        "'BB - CONTA SEM CLASSE', '111111900', '001', '0789', NULL, '1', '00', '000', '000', 0, 0, "
        "'2017-01-31')"));
    Execute(
        QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, "
                       "SALDOINICIAL) VALUES (1750, '507896', '1', '00', '000', '000', 0)"));
    Execute(
        QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, "
                       "SALDOINICIAL) VALUES (1751, '102340', NULL, NULL, NULL, NULL, 0)"));

    const auto base = [&](int creditorId, double value) {
        Payment p;
        p.creditor = creditorId;
        p.value = value;
        p.committed = Day(month, 2);
        p.liquidated = Day(month, 4);
        p.paid = Day(month, 26);
        p.cheque = QStringLiteral("TED-FALHA");
        return p;
    };
    for (int creditorId : { 1742, 1743, 1744 })
        Pay(base(creditorId, 500.00 + creditorId % 10));
    Payment noClass = base(3, 640.00);
    noClass.conta = QStringLiteral("507896");
    noClass.contad = 1750;
    Pay(noClass);
    Payment noSource = base(4, 710.00);
    noSource.contad = 1751;
    Pay(noSource);

    // Restos: a function and subfunction the court does not list; a former commitment key that
    // makes the liquidation number too long; a registered liquidation number too long; a
    // commitment of 2012 without its 2012 classification.
    const auto restos = [&](int number, const QString& program, int formerKey, const QDate& committed) {
        Payment p = base(6, 900.00 + number % 100);
        p.ficha = RestosLine;
        p.number = number;
        p.formerKey = formerKey;
        p.formerProgram = program;
        p.formerCategory = QStringLiteral("3.3.90.39.00");
        p.committed = committed;
        p.liquidated = committed.addDays(30);
        int order = 0;
        Pay(p, &order);
        return order;
    };
    restos(5901, QStringLiteral("99.999.0001.2001"), 901, QDate(Year - 1, 6, 1));
    restos(5902, QStringLiteral("04.122.0001.2001"), 1234567, QDate(Year - 1, 6, 2));
    const int registered = restos(5903, QStringLiteral("04.122.0001.2001"), 903, QDate(Year - 1, 6, 3));
    m_liqRestos->Add({ 5903, registered, 7654321, QDate(Year - 1, 7, 3), 903.00 });
    restos(5904, QStringLiteral("04.122.0001.2001"), 904, QDate(2012, 5, 4));

    // An extra-budget order whose key has seven digits.
    Payment extra = base(SocialSecurity, 2100.00);
    extra.ficha = ExtraBudgetLine;
    extra.order = 1700001;
    Pay(extra);
}

} // namespace

void FillPaymentOrders(fb::Transaction& transaction, int scale, bool faulty, DemoDatabaseResult& result)
{
    PaymentOrders(transaction, scale, faulty, result).Run();
}

} // namespace sicom
