/*
 * Builds the demo municipality's Firebird database. Generate checks the options, writes the
 * court's reference files, creates the database from the schema script and, in one transaction,
 * runs Filler and then the other demo steps in a fixed order. Filler writes the installation,
 * entities, funding sources, budget, planning and each closed month's movements. Its counters and
 * seeded random generator carry keys and numbers across months and into the steps it calls.
 * Closing passes fill missing line codes, move some health-fund payments to its own account and
 * cover any overdraft. While the build runs, ExecuteDemoSql reuses prepared statements through a
 * thread-local map, and any failure deletes the half-built file.
 */
#include "db/tools/DemoDatabase.h"
#include "db/tools/DemoAnalise.h"
#include "db/tools/DemoAnaliseExercicio.h"
#include "db/tools/DemoAnexosContratos.h"
#include "db/tools/DemoAnexosPrestacao.h"
#include "db/tools/DemoAnulacaoOrdens.h"
#include "db/tools/DemoArquivosContratos.h"
#include "db/tools/DemoBalanceteFinanceiro.h"
#include "db/tools/DemoBalancetes.h"
#include "db/tools/DemoContas.h"
#include "db/tools/DemoContratos.h"
#include "db/tools/DemoGruposEntidades.h"
#include "db/tools/DemoLicitacoes.h"
#include "db/tools/DemoNomesOrcamento.h"
#include "db/tools/DemoOrdensPagamento.h"
#include "db/tools/DemoPlanejamento.h"
#include "db/tools/DemoVerificacoes.h"

#include "db/tools/DemoAlteracoes.h"
#include "db/tools/DemoEmpenhos.h"
#include "db/tools/DemoExtraOrcamentaria.h"
#include "db/tools/DemoLancamentos.h"
#include "db/tools/DemoLiquidacao.h"
#include "db/tools/DemoReceita.h"

#include "core/base/IniFile.h"
#include "core/data/ClientDataSet.h"
#include "core/data/Connection.h"
#include "core/data/FbScript.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/TransactionGuard.h"
#include "generation/TabelaReceitasTce.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTime>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sicom {

// The message is stored as UTF-8 through toStdString, so what() returns the Portuguese text byte
// for byte.
DemoDatabaseError::DemoDatabaseError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

// ------------------------------------------------------------------ statements

namespace {

// The statements prepared while one demo is built, by transaction and text.
using PreparedStatements
    = std::map<std::pair<const fb::Transaction*, std::string>, std::unique_ptr<fb::Statement>>;
// Non-null only while a PreparedDuringBuild object lives on this thread. Outside that scope
// ExecuteDemoSql prepares and runs each text once.
thread_local PreparedStatements* t_prepared = nullptr;

// A scope guard: while it lives, ExecuteDemoSql caches statements in m_statements.
class PreparedDuringBuild
{
public:
    PreparedDuringBuild()
        : m_previous(t_prepared)
    {
        // The previous pointer is saved first and restored by the destructor, so nested guards
        // hand the cache back correctly.
        t_prepared = &m_statements;
    }
    ~PreparedDuringBuild() { t_prepared = m_previous; }
    PreparedDuringBuild(const PreparedDuringBuild&) = delete;
    PreparedDuringBuild& operator=(const PreparedDuringBuild&) = delete;

private:
    // Owns every cached statement, and they are freed with the guard. The guard must therefore end
    // before the transaction they were prepared on. Generate declares it after the
    // TransactionGuard, so it is destroyed first.
    PreparedStatements m_statements;
    PreparedStatements* m_previous;
};

} // namespace

// During a build, the cache key is the transaction's address plus the exact SQL text. The same
// text on another transaction gets its own statement. The first call prepares the statement; later
// calls only bind and execute.
void ExecuteDemoSql(fb::Transaction& tx, const char* sql, const QVariantList& values)
{
    if (!t_prepared) {
        fb::ExecuteSql(tx, QString::fromUtf8(sql), values);
        return;
    }
    // operator[] inserts an empty pointer for a new key, which the next line fills.
    std::unique_ptr<fb::Statement>& statement = (*t_prepared)[{ &tx, std::string(sql) }];
    if (!statement)
        statement = std::make_unique<fb::Statement>(tx, QString::fromUtf8(sql));
    // An empty list skips SetParams, so a text without parameters needs no binding.
    if (!values.isEmpty())
        statement->SetParams(values);
    statement->Execute(tx);
}

// ------------------------------------------------------------------ tax numbers

namespace {

// The modulo-11 check digit of Brazilian CPF and CNPJ numbers: sum each digit times its weight,
// then a remainder below 2 gives 0 and any other remainder r gives 11 - r. The digits and weights
// must have the same length, and every character must be a decimal digit.
int CheckDigit(const QString& digits, const QVector<int>& weights)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(i).digitValue() * weights.at(i);
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

// Worked example: "123456789" with weights 10 to 2 sums to 210, remainder 1, so the first digit is
// 0. "1234567890" with weights 11 to 2 sums to 255, remainder 2, so the second digit is 9. Result:
// "12345678909". The second digit's weights include the first check digit, so the two calls must
// run in this order.
QString CompleteCpf(const QString& nineDigits)
{
    QString cpf = nineDigits;
    cpf += QString::number(CheckDigit(cpf, { 10, 9, 8, 7, 6, 5, 4, 3, 2 }));
    cpf += QString::number(CheckDigit(cpf, { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2 }));
    return cpf;
}

// The same scheme with the CNPJ weights: 12 digits go in and 14 come out. The second digit again
// covers the first.
QString CompleteCnpj(const QString& twelveDigits)
{
    QString cnpj = twelveDigits;
    cnpj += QString::number(CheckDigit(cnpj, { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }));
    cnpj += QString::number(CheckDigit(cnpj, { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }));
    return cnpj;
}

// Expects the 11 digits CompleteCpf returns. For example, "12345678909" becomes "123.456.789-09".
QString FormatCpf(const QString& d)
{
    return d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
}

// Expects the 14 digits CompleteCnpj returns, laid out as 2.3.3/4-2.
QString FormatCnpj(const QString& d)
{
    return d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
}

// ------------------------------------------------------------------ the municipality

namespace {

const QString Town = QStringLiteral("ARARAS DO SUL");

// A funding source split into the four columns that DESCON, DESCON_DETALHE, RECDIS, DESDIS and
// DESORC all store.
struct Source
{
    QString group, especificacao, detail, application; // FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO
    // The reference file's source code, with the application left out. Free gives "100000" and
    // SusPab gives "114008".
    QString Code() const { return group + especificacao + detail; }
};

// The four sources shared by lines, accounts and the reference file. FundingSources must insert
// every part they use.
const Source Free { "1", "00", "000", "000" };
const Source Fundeb60 { "1", "18", "000", "000" };
const Source Fundeb40 { "1", "19", "000", "000" };
const Source SusPab { "1", "14", "008", "000" };

struct Entity
{
    int id;
    QString name;
    // The health fund's value is "10". The same value goes to TABEMPRESA and both organ files.
    QString organType; // TIPO_TCE, written without leading zeros as the settings store it
    QString organTypeName;
    QString cnpjBase; // 12 digits
    QString power;
    QString balanceSheetType; // TIPO_TCE2, the entity's kind in the balance sheet: two digits
};

// Ids must equal position + 1, because Budget reads Entities[l.entity - 1] and Installation takes
// Entities[0] as the city hall.
const std::vector<Entity> Entities {
    { 1, "PREFEITURA MUNICIPAL DE " + Town, "1", "PODER EXECUTIVO", "031245670001", "E", "09" },
    { 2, QStringLiteral("CÂMARA MUNICIPAL DE ") + Town, "2", "PODER LEGISLATIVO", "031245990001", "L", "02" },
    { 3, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE ") + Town, "10",
        QStringLiteral("FMS - FUNDO MUNICIPAL DE SAÚDE"), "112233440001", "E", "08" },
};

// A bank or cash account of one entity, with one or more funding-source details.
struct Account
{
    QString conta; // the account number with its check digit last
    int entity;
    QString classPi; // 1 current account, 3 cash
    QString bank, agency, name;
    double openingBalance;
    // The first pair's source is the account's own source in DESCON. The opening balance is split
    // evenly over all the pairs.
    std::vector<std::pair<int, Source>> details; // CONTAD and its funding source
};

// These numbers and details also appear as literals in Transfers (102340/2 to 305672/5) and in
// OwnApplicationCodes (406783, 406790 and detail 41), so changing one means changing those too.
const std::vector<Account> Accounts {
    { "1", 1, "3", "", "", "CAIXA GERAL", 1500.00, { { 1, Free } } },
    { "102340", 1, "1", "001", "0789", "BB - MOVIMENTO LIVRE", 850000.00, { { 2, Free } } },
    { "204561", 1, "1", "104", "1234", "CEF - FUNDEB", 120000.00, { { 3, Fundeb60 }, { 4, Fundeb40 } } },
    { "305672", 2, "1", "001", "0789", QStringLiteral("BB - CÂMARA MUNICIPAL"), 90000.00, { { 5, Free } } },
    { "406783", 3, "1", "104", "1234", QStringLiteral("CEF - FMS ATENÇÃO BÁSICA"), 200000.00,
        { { 6, SusPab } } },
    // The health fund's own resources, which pay what it commits under the free code.
    { "406790", 3, "1", "104", "1234", QStringLiteral("CEF - FMS RECURSOS PRÓPRIOS"), 50000.00,
        { { 41, Free } } },
};

// A revenue line (RECDIS/RECORC). Its receipts go to conta/contad.
struct RevenueLine
{
    int ficha;
    int entity;
    QString codre; // the municipality's rubric, written with its dots
    QString courtCode; // the court's analytic code the rubric answers to (its table lists it)
    QString name;
    Source source;
    QString conta;
    int contad;
    double budget; // at scale 1, as the movements (a larger demo has both grow); a deduction's is negative
    // The line was saved without its court code: the rubric details one of the court's, and the
    // automatic fill of the revenue correspondence gives it its parent's code.
    bool courtCodeFilled = false;
};

const std::vector<RevenueLine> RevenueLines {
    { 1, 1, "1112.02.00.00", "11120200", "IPTU", Free, "102340", 2, 1200000.00 },
    { 2, 1, "1113.05.00.00", "11130500", "ISSQN", Free, "102340", 2, 900000.00 },
    { 3, 1, "1721.01.02.00", "17210102", "COTA-PARTE DO FPM", Free, "102340", 2, 9600000.00 },
    { 4, 1, "1722.01.01.00", "17220101", "COTA-PARTE DO ICMS", Free, "102340", 2, 7200000.00 },
    { 5, 1, "1724.01.00.00", "17240100", "TRANSFERÊNCIAS DO FUNDEB", Fundeb60, "204561", 3, 4800000.00 },
    { 6, 1, "9172.10.10.20", "917210102", "DEDUÇÃO DO FPM PARA O FUNDEB", Free, "102340", 2, -1920000.00 },
    { 7, 3, "1721.33.11.00", "17213311", "SUS - PISO DA ATENÇÃO BÁSICA FIXO", SusPab, "406783", 6,
        600000.00 },
    { 8, 3, "1325.01.00.11", "13250100", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS", SusPab, "406783", 6, 12000.00,
        true },
};

// The line a deduction line deducts from (its court code without the leading 9); 0 for a line
// that deducts nothing.
int DeductedFicha(const RevenueLine& deduction)
{
    if (!deduction.codre.startsWith('9'))
        return 0;
    // Deduction lines are skipped in the search, so a deduction never matches another deduction.
    for (const RevenueLine& l : RevenueLines)
        if (!l.codre.startsWith('9') && l.courtCode == deduction.courtCode.mid(1))
            return l.ficha;
    return 0;
}

// The chart's code of the rubric's ancestor at a level from 1 to 6: the rubric's first 1, 2, 3, 4, 7
// or 10 characters, every later digit zero ("1112.02.00.00" at level 2 is "1100.00.00.00"). The
// chart holds every level at the rubric's full length, as the revenue reports roll amounts up.
QString RubricAncestor(const QString& rubric, int level)
{
    // How many leading characters each level keeps, counting the dots. Example: "1112.02.00.00" at
    // level 4 keeps "1112" and becomes "1112.00.00.00".
    static constexpr std::array<int, 6> kKept { 1, 2, 3, 4, 7, 10 };
    QString code = rubric;
    // Only digits past the kept prefix become '0'; the dots stay where they are. The rubric must
    // be at least as long as the kept prefix for the result to differ from it.
    for (int i = kKept.at(level - 1); i < code.size(); ++i)
        if (code.at(i).isDigit())
            code[i] = u'0';
    return code;
}

// The rubric's own level: the first whose ancestor code is the rubric itself, 7 when none is.
int RubricLevelOf(const QString& rubric)
{
    // Example: "1112.02.00.00" first equals its own ancestor at level 5. "9172.10.10.20" and
    // "1325.01.00.11" differ at every level, so both get level 7.
    for (int level = 1; level <= 6; ++level)
        if (RubricAncestor(rubric, level) == rubric)
            return level;
    return 7;
}

// An expense budget line, plus the shape of the commitments Commitments generates on it.
struct ExpenseLine
{
    int ficha;
    int entity;
    QString funcao, subfuncao, programa, projativ;
    QString catec, elemento;
    double budget; // at scale 1, as the movements (a larger demo has both grow)
    Source source;
    QString conta;
    int contad;
    QString commitmentKind; // TPEM
    QString documentKind; // DOC of its liquidations
    // Commitment values are drawn uniformly between these bounds, in cents.
    double minValue, maxValue;
};

// Fichas run 1 to 9 in order. Planning reads ExpenseLines[ficha - 2] as the previous line, and
// Alterations and OwnApplicationCodes name fichas 5, 2 and 9 directly.
const std::vector<ExpenseLine> ExpenseLines {
    { 1, 1, "04", "122", "0001", "2001", "319011000000", "31901100", 6000000.00, Free, "102340", 2, "ES",
        "FOLHA DE PAGAMEN", 40000, 90000 },
    { 2, 1, "04", "122", "0001", "2001", "339039000000", "33903900", 1500000.00, Free, "102340", 2, "OR",
        "NOTA FISCAL", 800, 25000 },
    { 3, 1, "12", "361", "0002", "2002", "319011000000", "31901100", 4000000.00, Fundeb60, "204561", 3, "ES",
        "FOLHA DE PAGAMEN", 30000, 70000 },
    { 4, 1, "12", "361", "0002", "2003", "339030000000", "33903000", 800000.00, Fundeb40, "204561", 4, "OR",
        "NOTA FISCAL", 500, 15000 },
    { 5, 1, "15", "451", "0003", "1001", "449051000000", "44905100", 2000000.00, Free, "102340", 2, "GL",
        "NOTA FISCAL", 20000, 150000 },
    { 6, 2, "01", "031", "0004", "2004", "319011000000", "31901100", 1200000.00, Free, "305672", 5, "ES",
        "FOLHA DE PAGAMEN", 20000, 45000 },
    { 7, 2, "01", "031", "0004", "2004", "339039000000", "33903900", 300000.00, Free, "305672", 5, "OR",
        "RECIBO", 300, 6000 },
    { 8, 3, "10", "301", "0005", "2005", "319011000000", "31901100", 2000000.00, SusPab, "406783", 6, "ES",
        "FOLHA DE PAGAMEN", 25000, 60000 },
    { 9, 3, "10", "301", "0005", "2005", "339030000000", "33903000", 600000.00, SusPab, "406783", 6, "OR",
        "NOTA FISCAL", 400, 12000 },
};

struct Program
{
    QString code, name, objective;
};
// One program for each distinct PROGRAMA code used in ExpenseLines.
const std::vector<Program> Programs {
    { "0001", QStringLiteral("GESTÃO ADMINISTRATIVA"),
        QStringLiteral("Manter os serviços administrativos do município.") },
    { "0002", QStringLiteral("EDUCAÇÃO BÁSICA"),
        QStringLiteral("Garantir o acesso e a qualidade do ensino fundamental.") },
    { "0003", "INFRAESTRUTURA URBANA",
        QStringLiteral("Ampliar a pavimentação e a drenagem das vias urbanas.") },
    { "0004", QStringLiteral("AÇÃO LEGISLATIVA"),
        QStringLiteral("Manter as atividades do Poder Legislativo.") },
    { "0005", QStringLiteral("ATENÇÃO BÁSICA EM SAÚDE"),
        QStringLiteral("Ampliar a cobertura da atenção básica.") },
};

struct Project
{
    QString code, name, indicator;
};
// The project "1002" is used by no expense line, so it gets no plan action.
const std::vector<Project> Projects {
    { "2001", QStringLiteral("MANUTENÇÃO DA ADMINISTRAÇÃO GERAL"), QStringLiteral("SERVIÇOS MANTIDOS") },
    { "2002", QStringLiteral("MANUTENÇÃO DO ENSINO FUNDAMENTAL - FUNDEB 60%"), "PROFESSORES REMUNERADOS" },
    { "2003", QStringLiteral("MANUTENÇÃO DO ENSINO FUNDAMENTAL - FUNDEB 40%"), "ESCOLAS MANTIDAS" },
    { "1001", QStringLiteral("PAVIMENTAÇÃO DE VIAS URBANAS"), "VIAS PAVIMENTADAS" },
    { "2004", QStringLiteral("MANUTENÇÃO DA CÂMARA MUNICIPAL"), "SESSÕES REALIZADAS" },
    { "2005", QStringLiteral("MANUTENÇÃO DA ATENÇÃO BÁSICA"), "EQUIPES MANTIDAS" },
    { "1002", QStringLiteral("AMPLIAÇÃO DA REDE MUNICIPAL DE ESCOLAS"), "SALAS CONSTRUÍDAS" },
};

struct Creditor
{
    int id;
    QString name;
    bool company;
    QString base; // 12 digits (company) or 9 digits (person)
};
// Id must equal position + 1, because Commitments reads Creditors[creditorId - 1]. Creditor 1
// takes every payroll commitment.
const std::vector<Creditor> Creditors {
    { 1, "SERVIDORES MUNICIPAIS - FOLHA", true, "031245670001" },
    { 2, QStringLiteral("PAPELARIA CENTRAL LTDA"), true, "045678120001" },
    { 3, QStringLiteral("CONSTRUTORA PANTANAL LTDA"), true, "078123450001" },
    { 4, QStringLiteral("AUTO PEÇAS SUL LTDA"), true, "091234560001" },
    { 5, QStringLiteral("JOSÉ CARLOS DA SILVA"), false, "123456789" },
    { 6, QStringLiteral("MARIA APARECIDA SOUZA"), false, "987654321" },
    { 7, QStringLiteral("DISTRIBUIDORA DE MEDICAMENTOS MS LTDA"), true, "034567890001" },
    { 8, QStringLiteral("INFORMÁTICA ARARAS ME"), true, "056789010001" },
};

// ------------------------------------------------------------------ statements

// One prepared INSERT re-executed per row.
class Inserter
{
public:
    // Builds the statement text once. For example, table "X" with columns a and b gives "INSERT
    // INTO X (a, b) VALUES (?, ?)".
    Inserter(fb::Transaction& transaction, const QString& table, const QStringList& columns)
        : m_transaction(transaction)
        , m_statement(transaction,
              QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")),
                      QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))))
    {
    }

    // Values must come in column order and in the same number as the columns.
    void Add(const QVariantList& values)
    {
        m_statement.SetParams(values);
        m_statement.Execute(m_transaction);
    }

private:
    fb::Transaction& m_transaction;
    fb::Statement m_statement;
};

QVariant Null()
{
    return QVariant();
}

// Rounds to cents through a 64-bit integer. For example, 1234.567 becomes 123456.7, then 123457,
// then 1234.57.
double Cents(double value)
{
    return qRound64(value * 100.0) / 100.0;
}

QDate Day(int month, int day)
{
    return QDate(DemoDatabase::Year, month, day);
}

// The first of the next month minus one day. For example, month 4 gives 30 April.
QDate LastDay(int month)
{
    return Day(month, 1).addMonths(1).addDays(-1);
}

// For example, "04", "122", "0001", "2001" gives "04.122.0001.2001", the CFPRO that LineCodes also
// builds in SQL.
QString FunctionalCode(
    const QString& funcao, const QString& subfuncao, const QString& programa, const QString& projativ)
{
    return QStringList { funcao, subfuncao, programa, projativ }.join(u'.');
}

// ------------------------------------------------------------------ filling

void FillCourtRevenueCodes(fb::Transaction& tx, const QString& referenceFolder);

// Writes the municipality's own rows and each closed month's movements. It also holds the state
// the steps share: the random generator, the Inserters built by Movements, per-entity number
// counters and global keys that keep counting across months.
class Filler
{
public:
    // The scale is clamped to at least 1. The seed is fixed, so the same options produce the same
    // rows on every run. Every Amount and Pick draws from this generator in call order, so adding
    // or moving a draw shifts every value after it.
    Filler(fb::Transaction& transaction, int scale, bool faulty, DemoDatabaseResult& result)
        : m_tx(transaction)
        , m_scale(qMax(1, scale))
        , m_faulty(faulty)
        , m_result(result)
        , m_random(20170331u)
    {
    }

    // The order matters. Budget must come before FillCourtRevenueCodes, which completes its RECDIS
    // rows. Movements must come before the extra-budget, commitments and account-file steps, which
    // build on its commitments, payments and cash book. Each step adds its counts into m_result.
    void Run()
    {
        Installation();
        EntitiesAndPersons();
        FundingSources();
        Budget();
        // Reads the revenue table that Generate wrote into the reference folder before this run,
        // and fills COD_MS on the lines Budget left empty.
        FillCourtRevenueCodes(m_tx, m_result.referenceFolder);
        Planning();
        Registers();
        Movements();
        m_result.receipts += FillDemoRevenue(m_tx, m_scale, m_faulty);
        FillBudgetAlterations(m_tx, m_faulty);
        // Receives m_pkemp, the last commitment key Movements used, so the extra-budget
        // commitments can continue from it.
        const ExtraBudgetCounts extra = FillExtraBudget(m_tx, m_faulty, m_scale, m_pkemp);
        m_result.commitments += extra.commitments;
        m_result.receipts += extra.receipts;
        m_result.commitments += FillDemoCommitments(m_tx, m_scale, m_faulty);
        m_result.liquidations += extra.liquidations;
        m_result.receipts += DemoAccountFiles(m_tx, m_scale, m_faulty);
        FillPreRunChecks(m_tx, m_faulty);
        FillContratosLicitacoes(m_tx, m_scale);
        // Runs after every entity and person row exists, so its updates have rows to hit.
        if (m_faulty)
            FaultyRows();
        FillPaymentOrders(m_tx, m_scale, m_faulty, m_result);
    }

private:
    double Amount(double low, double high) { return Cents(low + (high - low) * m_random.generateDouble()); }
    // A uniform integer from 0 to count - 1. For example, Pick(20) gives day offsets 0 to 19.
    int Pick(int count) { return int(m_random.bounded(quint32(count))); }

    void Installation();
    void EntitiesAndPersons();
    void Persons(Inserter& insert, const Entity& entity, const QString& head, const QString& headCpf);
    void FundingSources();
    void Budget();
    void Planning();
    void Registers();
    void Movements();
    void Commitments(int month);
    void Receipts(int month);
    void Alterations(int month);
    void Transfers(int month);
    void FaultyRows();

    fb::Transaction& m_tx;
    int m_scale;
    bool m_faulty;
    DemoDatabaseResult& m_result;
    QRandomGenerator m_random;

    // Created by Movements and reused for every month. They are null before Movements runs, so the
    // monthly methods must not be called earlier.
    std::unique_ptr<Inserter> m_despes, m_dessub, m_nota, m_ordpag, m_subord, m_rateio, m_receit, m_ordcai;
    // Counted per entity, so each entity's commitment numbers start at 1 even though PKEMP is
    // shared.
    QHash<int, int> m_commitmentNumber; // per entity
    QHash<int, int> m_liquidationNumber; // per entity
    QHash<int, int> m_orderNumber; // per entity
    // Keys shared across entities and months. m_cashEntry is the NLANC of every cash-book row
    // Filler writes, so receipts, payments and transfers never collide.
    int m_pkemp = 0, m_ordpg = 0, m_rateioId = 0, m_notaId = 0, m_nlanc = 0, m_cashEntry = 0,
        m_alteration = 0;
};

void Filler::Installation()
{
    // Records the schema script number the database was built with.
    fb::ExecuteSql(m_tx, QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (?)"),
        { DemoDatabase::SchemaScriptNumber });
    Inserter cadcli(m_tx, "CADCLI",
        { "MEXER", "EST", "CLNT1", "CLNT2", "CLNT3", "CGC", "ENDERE", "CID", "CEP", "FONE", "COD_MUNIC",
            "CONTATCE", "TCEMS_ZIPAR", "TCEMS_PLANOCONTA", "TCEMS_DOTACAO", "TCEMS_REGAOC", "TCEMS_LICITACAO",
            "TCEMS_FORNCONTRATO", "TCEMS_EXTRA", "BLOQBANCO" });
    // The installation's CGC is the city hall's CNPJ, completed and formatted.
    cadcli.Add({ QString::number(DemoDatabase::Year), "MS", "MUNICIPIO DE " + Town,
        "PREFEITURA MUNICIPAL DE " + Town + " - MS", "ESTADO DE MATO GROSSO DO SUL",
        FormatCnpj(CompleteCnpj(Entities[0].cnpjBase)), QStringLiteral("PRAÇA DA MATRIZ, 100"), Town,
        "79990-000", "(67) 3411-1000", DemoDatabase::MunicipalityCode, "N", "1", "0", "0", "1", "0", "0", "0",
        "N" });
    fb::ExecuteSql(m_tx, QStringLiteral("INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (?, ?)"), { 1, "1" });
    Inserter config(m_tx, "CONFIG_GORV", { "MODULO", "PARAMETRO", "VALOR" });
    // Two CONTAS switches set to "S".
    config.Add({ "CONTAS", "RECEITA_DETALHE", "S" });
    config.Add({ "CONTAS", "CTA_PAG_DESCO", "S" });
}

// One TABEMPRESA row per entity, each followed by its five responsible persons.
void Filler::EntitiesAndPersons()
{
    Inserter entity(m_tx, "TABEMPRESA",
        { "EMPRESA", "NOME", "CGC", "ENDERECO", "BAIRRO", "CEP", "FONE", "CODAUDESP", "COD_UNID", "COD_TCE",
            "TIPO_TCE", "TIPO_TCE2", "PODER", "MNOME", "TRAVA", "NOME_GESTOR", "CPF_GESTOR", "CARGO_GESTOR",
            "NOME_AUTORID", "CPF_AUTORID", "CARGO_AUTORID" });
    Inserter persons(m_tx, "RESPONSAVEIS",
        { "EMPRESA", "CODIGO", "NOME", "CARGO", "TIPO_RELAT", "PROVIMENTO", "CPF", "ENDERECO", "NUMERO",
            "BAIRRO", "MUNICIPIO", "ESTADO", "CEP", "DDDFONE", "FONE", "EMAIL", "DATA_INICIO", "DATA_FIM",
            "CRC", "UF_CRC", "CNPJ_EMPRESA_TERC", "RAZAO_EMPRESA_TERC", "ATIVO" });
    for (const Entity& e : Entities) {
        const QString head = e.id == 1 ? QStringLiteral("ANTÔNIO PEREIRA LIMA")
            : e.id == 2                ? QStringLiteral("CARLOS EDUARDO MENDES")
                                       : QStringLiteral("LUCIANA FERREIRA ROCHA");
        // The head's CPF is built from the entity id. Example: id 3 gives 3 × 1111 = 3333, so the
        // nine digits "312453333" get their two check digits.
        const QString headCpf
            = FormatCpf(CompleteCpf(QStringLiteral("31245%1").arg(e.id * 1111, 4, 10, QLatin1Char('0'))));
        const QString office = e.id == 1 ? "PREFEITO MUNICIPAL"
            : e.id == 2                  ? "PRESIDENTE DA CÂMARA"
                                         : "SECRETÁRIA MUNICIPAL DE SAÚDE";
        // COD_UNID and COD_TCE both get the entity id. The head is written as both gestor and
        // authority, with the same CPF and office.
        entity.Add({ e.id, e.name, FormatCnpj(CompleteCnpj(e.cnpjBase)),
            QStringLiteral("RUA %1, %2").arg(e.id == 2 ? "DOS VEREADORES" : "CENTRAL").arg(100 * e.id),
            "CENTRO", "79990-000", "(67) 3411-100" + QString::number(e.id), e.id, e.id, "00", e.organType,
            // The chamber's reports carry its own name; the others the municipality's.
            e.balanceSheetType, e.power, e.id == 2 ? "T" : "N", LastDay(DemoDatabase::ClosedMonths), head,
            headCpf, office, head, headCpf, office });
        Persons(persons, e, head, headCpf);
    }
    // Counts only the entities written here.
    m_result.entities = int(Entities.size());
}

// Five roles per entity, with codes (entity - 1) × 10 + 1 to 5. For example, the chamber's roles
// are 11 to 15.
void Filler::Persons(Inserter& insert, const Entity& e, const QString& head, const QString& headCpf)
{
    struct Role
    {
        QString kind, name, office, appointment;
    };
    const std::vector<Role> roles {
        { "GESTOR", head, "GESTOR", QStringLiteral("CARGO COMISSÃO") },
        { "ORDENADOR", QStringLiteral("PAULO ROBERTO GONÇALVES"), "ORDENADOR DE DESPESAS",
            QStringLiteral("CARGO COMISSÃO") },
        { "CONTADOR", QStringLiteral("FERNANDA ALVES CORRÊA"), "CONTADORA", "CARGO EFETIVO" },
        { "CONTROLE INTERNO", "RICARDO MARTINS DIAS", "CONTROLADOR INTERNO", "CARGO EFETIVO" },
        { "SETOR JURIDICO", QStringLiteral("BEATRIZ NOGUEIRA CAMPOS"), QStringLiteral("PROCURADORA JURÍDICA"),
            "CARGO EFETIVO" },
    };
    int index = 0;
    for (const Role& role : roles) {
        ++index;
        const int code = (e.id - 1) * 10 + index;
        // The gestor reuses the head's CPF. Other roles build one: entity 2, code 12 gives 12 ×
        // 12345 = 148140, padded to "0148140", so the base is "420148140".
        const QString cpf = role.kind == "GESTOR"
            ? headCpf
            : FormatCpf(
                CompleteCpf(QStringLiteral("4%1%2").arg(e.id).arg(code * 12345, 7, 10, QLatin1Char('0'))));
        const bool accountant = role.kind == "CONTADOR";
        const bool legal = role.kind == "SETOR JURIDICO";
        // The e-mail's local part is the first word of the name in lower case. CRC is filled only
        // for the accountant and the legal officer, and both get UF "MS".
        insert.Add({ e.id, code, role.name, role.office, role.kind, role.appointment, cpf,
            QStringLiteral("RUA DAS PALMEIRAS"), QString::number(10 * index), "CENTRO", Town, "MS",
            "79990000", "67", QStringLiteral("3411%1").arg(2000 + code),
            role.name.section(' ', 0, 0).toLower() + "@araras.ms.gov.br", QDate(2017, 1, 1),
            QDate(2020, 12, 31),
            accountant  ? QVariant("MS012345O7")
                : legal ? QVariant("12345678")
                        : Null(),
            accountant || legal ? QVariant("MS") : Null(), Null(), Null(), "S" });
    }
}

// Inserts every group, especificação, detail and application that the Sources above combine. A new
// Source needs its parts added here.
void Filler::FundingSources()
{
    Inserter group(m_tx, "FONGRUPO", { "FONGRUPO", "FONGRUPODESC", "FONTIPO" });
    group.Add({ "1", QStringLiteral("Recursos do Tesouro - Exercício Corrente"), 1 });
    group.Add({ "2", QStringLiteral("Recursos do Tesouro - Exercícios Anteriores"), 2 });
    Inserter especificacoes(m_tx, "FONCODIGO", { "FONCODIGO", "FONCODIGODESC", "TIPO" });
    especificacoes.Add({ "00", QStringLiteral("Recursos Ordinários"), "L" });
    especificacoes.Add(
        { "14", QStringLiteral("Transferência de Recursos do Sistema Único de Saúde - SUS – UNIÃO"), "V" });
    especificacoes.Add({ "18", QStringLiteral("Transferências do FUNDEB - 60%"), "V" });
    especificacoes.Add({ "19", QStringLiteral("Transferências do FUNDEB - 40%"), "V" });
    Inserter detail(m_tx, "VINGRUPO", { "VINGRUPO", "VINGRUPONOME" });
    detail.Add({ "000", QStringLiteral("Recursos não enquadrados em outro detalhamento") });
    detail.Add({ "008", QStringLiteral("Piso da Atenção Básica Fixo – PAB Fixo") });
    Inserter application(m_tx, "VINCODIGO",
        { "VINGRUPO", "VINCODIGO", "VINCODIGONOME", "CLASSE", "TIPO", "VINCODIGO_TCE", "DETALHAMENTO" });
    application.Add({ "000", "000", QStringLiteral("RECURSOS ORDINÁRIOS"), "1", "L", "0000", Null() });
    application.Add({ "008", "000", QStringLiteral("PAB FIXO"), "1", "V", "0008", Null() });
}

// Writes the revenue chart and lines, the programs and projects, the expense lines, the bank
// accounts and the creditors. Every budget figure is multiplied by the scale.
void Filler::Budget()
{
    Inserter rubric(m_tx, "RECTAB", { "CODRE", "NOMRE", "NIVEL", "TIPO" });
    QHash<QString, QString> names {
        { "1000.00.00.00", "RECEITAS CORRENTES" },
        { "1100.00.00.00", "IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA" },
        { "1110.00.00.00", "IMPOSTOS" },
        { "1112.00.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA" },
        { "1113.00.00.00", "IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO" },
        { "1300.00.00.00", "RECEITA PATRIMONIAL" },
        { "1320.00.00.00", "RECEITAS DE VALORES MOBILIÁRIOS" },
        { "1325.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS" },
        { "1325.01.00.00", "REMUNERAÇÃO DE DEPÓSITOS DE RECURSOS VINCULADOS" },
        { "1700.00.00.00", "TRANSFERÊNCIAS CORRENTES" },
        { "1720.00.00.00", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS" },
        { "1721.00.00.00", "TRANSFERÊNCIAS DA UNIÃO" },
        { "1721.01.00.00", "PARTICIPAÇÃO NA RECEITA DA UNIÃO" },
        { "1721.33.00.00", "TRANSFERÊNCIAS DE RECURSOS DO SUS" },
        { "1722.00.00.00", "TRANSFERÊNCIAS DOS ESTADOS" },
        { "1722.01.00.00", "PARTICIPAÇÃO NA RECEITA DOS ESTADOS" },
        { "1724.00.00.00", "TRANSFERÊNCIAS MULTIGOVERNAMENTAIS" },
        { "9000.00.00.00", "DEDUÇÕES DA RECEITA" },
        { "9100.00.00.00", "DEDUÇÕES DA RECEITA CORRENTE" },
        { "9170.00.00.00", "DEDUÇÕES DE TRANSFERÊNCIAS CORRENTES" },
        { "9172.00.00.00", "DEDUÇÕES DE TRANSFERÊNCIAS INTERGOVERNAMENTAIS" },
        { "9172.10.00.00", "DEDUÇÕES DA PARTICIPAÇÃO NA RECEITA DA UNIÃO" },
        { "9172.10.10.00", "DEDUÇÕES DA COTA-PARTE DO FPM" },
    };
    // Shared by all the lines, so a common ancestor such as "1000.00.00.00" is inserted only once.
    QHash<QString, bool> seen;
    for (const RevenueLine& line : RevenueLines) {
        // The summary levels above the rubric, then the rubric at its own level.
        const int own = RubricLevelOf(line.codre);
        // Each rubric's summary ancestors come before it, from level 1 down to its own level - 1.
        // A level-7 rubric therefore gets six ancestors.
        for (int level = 1; level < own; ++level) {
            const QString code = RubricAncestor(line.codre, level);
            if (seen.contains(code))
                continue;
            seen.insert(code, true);
            // An ancestor missing from the names table gets the name "RECEITA " followed by its
            // code.
            rubric.Add({ code, names.value(code, QStringLiteral("RECEITA ") + code), level, "S" });
        }
        // The rubric itself goes in as analytic ('A') at its own level.
        rubric.Add({ line.codre, line.name, own, "A" });
    }

    Inserter recdis(m_tx, "RECDIS",
        { "FICHA", "CODRE", "EMPRESA", "COD_MS", "EXTRA", "FONGRUPO", "FONCODIGO", "VINGRUPO", "VINCODIGO",
            "BALCO", "TIPO", "TOTOR", "DEDUZ" });
    Inserter recorc(
        m_tx, "RECORC", { "ID", "FICHA", "CODRE", "EMPRESA", "TOTOR", "FONGRUPO", "FONCODIGO", "VINGRUPO" });
    for (const RevenueLine& l : RevenueLines) {
        const bool deduction = l.codre.startsWith('9');
        // COD_MS stays NULL when courtCodeFilled is set, and FillCourtRevenueCodes fills it later.
        // A deduction gets BALCO 621300 and DEDUZ 'S'; any other line gets 621200.
        recdis.Add({ l.ficha, l.codre, l.entity, l.courtCodeFilled ? QVariant() : QVariant(l.courtCode), "N",
            l.source.group, l.source.especificacao, l.source.detail, l.source.application,
            deduction ? "621300" : "621200", "OR", l.budget * m_scale, deduction ? "S" : "N" });
        recorc.Add({ l.ficha, l.ficha, l.codre, l.entity, l.budget * m_scale, l.source.group,
            l.source.especificacao, l.source.detail });
    }
    // A deduction's budget is also kept against the line it deducts from, where the revenue
    // comparison reads it (its receipts name that line too).
    Inserter deducoes(m_tx, "RECORC_DEDUCOES", { "FICHA", "VALOR" });
    for (const RevenueLine& d : RevenueLines)
        if (DeductedFicha(d) != 0)
            deducoes.Add({ DeductedFicha(d), d.budget * m_scale });

    Inserter program(m_tx, "TABPROGRAMA", { "PROGRAMA", "NOME", "OBJETIVO" });
    for (const Program& p : Programs)
        program.Add({ p.code, p.name, p.objective });
    fb::ExecuteSql(m_tx,
        QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES (?, ?, ?)"),
        { "UN", "UNIDADE", "01" });
    Inserter project(m_tx, "TABPROJATIV", { "PROJATIV", "NOME", "INDICADOR", "UNIDADE" });
    for (const Project& p : Projects)
        project.Add({ p.code, p.name, p.indicator, "UN" });

    Inserter desdis(m_tx, "DESDIS",
        { "FICHA", "EMPRESA", "PODER", "ORGAO", "UNIDADE", "CODLO", "FUNCAO", "SUBFUNCAO", "PROGRAMA",
            "PROJATIV", "CFPRO", "CATEC", "CATEGORIA", "ELEMENTO", "DOTAC", "CREDITO", "EXTRA", "BALCO",
            "FONGRUPO", "FONCODIGO", "VINGRUPO", "VINCODIGO", "TIPO" });
    Inserter desorc(m_tx, "DESORC",
        { "ID", "FICHA", "EMPRESA", "PROGRAMA", "PROJATIV", "FUNCAO", "SUBFUNCAO", "CATEGORIA", "GRUPO",
            "MODALIDADE", "ELEMENTO", "DOTAC", "FONGRUPO", "FONCODIGO", "VINGRUPO" });
    for (const ExpenseLine& l : ExpenseLines) {
        // The organ is the entity id padded to two digits. For example, 3 gives "03", and with
        // unit "01" CODLO becomes "0301".
        const QString organ = QStringLiteral("%1").arg(l.entity, 2, 10, QLatin1Char('0'));
        // The unit code is the organ's and unit's, as the unit register and the works carry it; the
        // functional code is function.sub-function.program.project/activity.
        const QString unit = QStringLiteral("01");
        desdis.Add({ l.ficha, l.entity, Entities[l.entity - 1].power, organ, unit, organ + unit, l.funcao,
            l.subfuncao, l.programa, l.projativ,
            FunctionalCode(l.funcao, l.subfuncao, l.programa, l.projativ), l.catec, l.catec.left(1),
            l.elemento, l.budget * m_scale, 0.0, "N", "522110100", l.source.group, l.source.especificacao,
            l.source.detail, l.source.application, "OR" });
        // The category code is split by position. Example: "319011000000" gives CATEGORIA "3",
        // GRUPO "1", MODALIDADE "90" and ELEMENTO "11".
        desorc.Add({ l.ficha, l.ficha, l.entity, l.programa, l.projativ, l.funcao, l.subfuncao,
            l.catec.mid(0, 1), l.catec.mid(1, 1), l.catec.mid(2, 2), l.catec.mid(4, 2), l.budget * m_scale,
            l.source.group, l.source.especificacao, l.source.detail });
    }

    Inserter descon(m_tx, "DESCON",
        { "CONTA", "EMPRESA", "NOME", "BALCO", "BANCO", "AGENCIA", "CLASSPI", "FONGRUPO", "FONCODIGO",
            "VINGRUPO", "VINCODIGO", "SALDOINICIAL", "SALDO" });
    Inserter detail(m_tx, "DESCON_DETALHE",
        { "CONTAD", "CONTA", "FONGRUPO", "FONCODIGO", "VINGRUPO", "VINCODIGO", "SALDOINICIAL" });
    for (const Account& a : Accounts) {
        const Source& main = a.details.front().second;
        // A cash account (classPi "3") is booked under 111110100 and any other under 111111900.
        // Empty bank or agency becomes NULL.
        descon.Add({ a.conta, a.entity, a.name, a.classPi == "3" ? "111110100" : "111111900",
            a.bank.isEmpty() ? Null() : QVariant(a.bank), a.agency.isEmpty() ? Null() : QVariant(a.agency),
            a.classPi, main.group, main.especificacao, main.detail, main.application, a.openingBalance,
            a.openingBalance });
        // The opening balance is split evenly across the details. Example: 204561's 120000.00
        // gives 60000.00 on detail 3 and 60000.00 on detail 4.
        for (const auto& [contad, source] : a.details)
            detail.Add({ contad, a.conta, source.group, source.especificacao, source.detail,
                source.application, Cents(a.openingBalance / double(a.details.size())) });
    }

    // Companies get a CNPJ and type "J", people a CPF and type "F", completed from their base
    // digits.
    Inserter creditor(m_tx, "DESFOR", { "CODIF", "NOME", "INSMF", "CODTIP", "CEP", "UF", "CIDADE" });
    for (const Creditor& c : Creditors)
        creditor.Add(
            { c.id, c.name, c.company ? FormatCnpj(CompleteCnpj(c.base)) : FormatCpf(CompleteCpf(c.base)),
                c.company ? "J" : "F", "79990-000", "MS", Town });
}

// Writes the plan and the guidelines laws, one plan action per project, the revenue and expense
// targets, the bimester targets and the budget law's parameters.
void Filler::Planning()
{
    Inserter law(m_tx, "PPA_CADASTRO",
        { "CODLEI", "MODULO", "TIPO_LANC", "LEI", "DTLEI", "DTPUBL", "VEICPUBL", "ANOINI", "ANOFIM",
            "DTINIALT", "VIGINI" });
    law.Add({ 1, "PPA", "NV", "001234", QDate(2013, 11, 28), QDate(2013, 12, 2),
        QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO"), 2014, 2017, QDate(2014, 1, 1), QDate(2014, 1, 1) });
    law.Add({ 2, "LDO", "NV", "001456", QDate(2016, 7, 14), QDate(2016, 7, 18),
        QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO"), 2017, 2017, QDate(2017, 1, 1), QDate(2017, 1, 1) });
    Inserter action(m_tx, "PPA_ACOES",
        { "ID", "EMPRESA", "CODLEI", "TIPO_LANC", "PROGRAMA", "PROJATIV", "FUNCAO", "SUBFUNCAO", "META1",
            "META2", "META3", "META4", "ANO1", "ANO2", "ANO3", "ANO4" });
    int id = 0;
    for (const ExpenseLine& l : ExpenseLines) {
        // Relies on fichas running 1 to 9 in table order. A line whose project equals the previous
        // line's has already been covered by that action.
        if (l.ficha > 1 && ExpenseLines[l.ficha - 2].projativ == l.projativ)
            continue; // one action per project
        // The plan's fourth year (2017) holds the budget of every line of the action, as the
        // budget and plan check expects.
        double budget = 0;
        for (const ExpenseLine& other : ExpenseLines)
            if (other.projativ == l.projativ && other.entity == l.entity)
                budget += other.budget * m_scale;
        const double yearly = Cents(budget * 0.9);
        action.Add({ ++id, l.entity, 1, "NV", l.programa, l.projativ, l.funcao, l.subfuncao, 10.0, 10.0, 10.0,
            10.0, yearly, yearly, yearly, budget });
    }
    Inserter meta(m_tx, "LDO_META", { "ID", "ESP", "VCRRA" });
    // At scale 1 the revenue comes to 22,392,000 with the deduction subtracted. The expense comes
    // to 18,400,000, so the primary result is 3,992,000.
    double revenue = 0;
    for (const RevenueLine& l : RevenueLines)
        revenue += l.budget * m_scale;
    double expense = 0;
    for (const ExpenseLine& l : ExpenseLines)
        expense += l.budget * m_scale;
    meta.Add({ 1, "Receita Total", Cents(revenue) });
    meta.Add({ 2, "Despesa Total", Cents(expense) });
    meta.Add({ 3, QStringLiteral("Resultado Primário ( I - II )"), Cents(revenue - expense) });
    meta.Add({ 4, "Resultado Nominal", 0.0 });
    meta.Add({ 5, QStringLiteral("Dívida Consolidada Líquida"), 0.0 });
    // The sixth bimester takes the remainder, so the six always add up to the revenue despite
    // rounding. At scale 1 each is 3,732,000.
    const double bimester = Cents(revenue / 6.0);
    fb::ExecuteSql(m_tx,
        QStringLiteral("INSERT INTO LDO_METASBIM (ANO, BIM01, BIM02, BIM03, BIM04, BIM05, BIM06) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { DemoDatabase::Year, bimester, bimester, bimester, bimester, bimester,
            Cents(revenue - 5 * bimester) });
    fb::ExecuteSql(m_tx,
        QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, LOCAL_PUBLICACAO, PERCE, TAMORGAO) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        { "001502", QDate(2016, 12, 15), QDate(2016, 12, 19), QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO"),
            20.0, 2 });
    // The planning rows kept in their own file, which receive the faulty flag too.
    DemoPlanningExtras(m_tx, m_faulty);
}

// Writes the months already sent, the extra-budget types and items, and the starting chart of
// accounts.
void Filler::Registers()
{
    // Every month before the last closed one has been sent, so the last closed month can
    // be generated now.
    Inserter sent(m_tx, "TCE_ENVIO", { "UF", "EMPRESA", "ANO", "MES", "DTENVIO", "VERSAO" });
    // Each entity is marked sent for months 1 to ClosedMonths - 1, dated 20 days after each
    // month's end.
    for (const Entity& e : Entities)
        for (int month = 1; month < DemoDatabase::ClosedMonths; ++month)
            sent.Add({ "MS", e.id, DemoDatabase::Year, month, LastDay(month).addDays(20), "8.0.1" });

    Inserter typeList(m_tx, "TCEMS_TIPOEXTRA", { "CODTIPO", "CODSUBTIPO", "DESCSUBTIPO" });
    typeList.Add({ 1, 1, QStringLiteral("INSS - RETENÇÕES") });
    typeList.Add({ 1, 2, QStringLiteral("IRRF - RETENÇÕES") });
    typeList.Add({ 2, 1, QStringLiteral("DEPÓSITOS DE DIVERSAS ORIGENS") });
    // Retentions (type 1) name their breakdown; the other types have none (0), still described.
    Inserter type(m_tx, "TIPO_EXTRA",
        { "CODIGO", "CODTIPO", "CODSUBTIPO", "CODDESDSUBTIPO", "DESCR_SUBTIPO", "DESCR_DESDOBRA" });
    type.Add({ 1, 1, 1, 1, QStringLiteral("INSS - RETENÇÕES"), QStringLiteral("INSS - SERVIDORES") });
    type.Add({ 2, 1, 2, 1, QStringLiteral("IRRF - RETENÇÕES"), QStringLiteral("IRRF - SERVIDORES") });
    type.Add({ 3, 2, 1, 0, QStringLiteral("DEPÓSITOS DE DIVERSAS ORIGENS"),
        QStringLiteral("DEPÓSITOS E CAUÇÕES") });
    Inserter extra(m_tx, "EXTRA",
        { "EXTRA", "EMPRESA", "BALCO", "DESCRICAO", "COD_TIPOEXTRA", "VINGRUPO", "VINCODIGO" });
    extra.Add({ 1, 1, "218810101", QStringLiteral("INSS RETIDO NA FONTE"), 1, "000", "000" });
    extra.Add({ 2, 1, "218810401", QStringLiteral("IRRF RETIDO NA FONTE"), 2, "000", "000" });

    // The level columns here are the code's prefixes. DemoAccountFiles later rewrites N1 to N7
    // with zero-filled level codes for every chart row.
    Inserter chart(m_tx, "CONPLA_TCE",
        { "BALCO", "TITCO", "TIPO", "D_C", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "ESCRITURACAO",
            "CODIGO_TCE", "ENVIADO_TCE" });
    const QList<QStringList> accounts {
        { "111110100", "CAIXA", "A", "D", "111110100" },
        { "111111900", QStringLiteral("BANCOS CONTA MOVIMENTO"), "A", "D", "111111900" },
        { "213110100", QStringLiteral("FORNECEDORES E CONTAS A PAGAR NACIONAIS"), "A", "C", "213110100" },
        { "218810101", QStringLiteral("INSS RETIDO"), "A", "C", "218810101" },
        { "339900000", QStringLiteral("OUTRAS VARIAÇÕES PATRIMONIAIS DIMINUTIVAS"), "A", "D", "339900000" },
        { "459900000", QStringLiteral("OUTRAS VARIAÇÕES PATRIMONIAIS AUMENTATIVAS"), "A", "C", "459900000" },
        { "521100000", QStringLiteral("PREVISÃO INICIAL DA RECEITA"), "A", "D", "521100000" },
        { "522110100", QStringLiteral("DOTAÇÃO INICIAL"), "A", "D", "522110100" },
        { "522120100", QStringLiteral("CRÉDITOS ADICIONAIS SUPLEMENTARES E ESPECIAIS"), "A", "D",
            "522120100" },
        { "621100000", QStringLiteral("RECEITA A REALIZAR"), "A", "C", "621100000" },
        { "621200000", QStringLiteral("RECEITA REALIZADA"), "A", "C", "621200000" },
        { "622110000", QStringLiteral("CRÉDITO DISPONÍVEL"), "A", "C", "622110000" },
        { "622130100", QStringLiteral("CRÉDITO EMPENHADO A LIQUIDAR"), "A", "C", "622130100" },
        { "622130300", QStringLiteral("CRÉDITO EMPENHADO LIQUIDADO A PAGAR"), "A", "C", "622130300" },
        { "622130400", QStringLiteral("CRÉDITO EMPENHADO LIQUIDADO PAGO"), "A", "C", "622130400" },
    };
    // Example: "111110100" gets N1 "1", N2 "11", N3 "111", N4 "1111", N5 "11111", N6 "1111101" and
    // N7 the full code, all sent in month "01".
    for (const QStringList& a : accounts)
        chart.Add({ a[0], a[1], a[2], a[3], a[0].left(1), a[0].left(2), a[0].left(3), a[0].left(4),
            a[0].left(5), a[0].left(7), a[0], "S", a[4], "01" });
}

// Prepares the eight movement inserters once, then generates every closed month.
void Filler::Movements()
{
    m_despes = std::make_unique<Inserter>(m_tx, "DESPES",
        QStringList { "PKEMP", "NEMPG", "TPEM", "FICHA", "DATAE", "VADEM", "VAPAG", "VAORIGINAL", "CODIF",
            "REFORCO", "ELEMENTO", "DESDOBRO", "CATEC", "PRODU" });
    m_dessub = std::make_unique<Inserter>(m_tx, "DESSUB",
        QStringList { "PKEMP", "NUMSUB", "NUMLIQ", "FICHA", "DATAE", "VADEM", "VAPAG", "DESCO", "DTPAG",
            "DOC", "NUMERODOC", "SERIEDOC", "VINGRUPO", "VINCODIGO", "PRODU" });
    m_nota = std::make_unique<Inserter>(
        m_tx, "NOTA", QStringList { "ID", "PKEMP", "NUMSUB", "NOTA", "SERIE", "DTLAN", "VALOR" });
    m_ordpag = std::make_unique<Inserter>(m_tx, "ORDPAG",
        QStringList { "ORDPG", "ORDPGSEQ", "EMPRESA", "COMP", "DATAE", "DTPAG", "VALOR", "DESCO", "PRODU" });
    m_subord = std::make_unique<Inserter>(m_tx, "SUBORD", QStringList { "ORDPG", "PKEMP", "NUMSUB" });
    m_rateio = std::make_unique<Inserter>(m_tx, "RATEIO_PAGAMENTO",
        QStringList { "ID", "PKEMP", "NUMSUB", "NEMPG", "ORDPG", "ORDPGSEQ", "EMPRESA", "CONTA", "CONTAD",
            "CHEQN", "TIPODOCFINAN", "VALOR", "DESCO", "DTLAN" });
    m_receit = std::make_unique<Inserter>(m_tx, "RECEIT",
        QStringList {
            "NLANC", "FICHA", "DTLAN", "DTREC", "VAREC", "HISTO", "CONTA", "CONTAD", "FICHADEDUZ" });
    m_ordcai = std::make_unique<Inserter>(m_tx, "ORDCAI",
        QStringList { "NLANC", "CONTA", "CONTAD", "DTLAN", "DEBIT", "CREDI", "NTRANSF", "CHEQN", "HISTO" });
    // Within a month the order fixes the sequence of random draws and of cash-book keys.
    // Reordering these calls changes every generated value after that point.
    for (int month = 1; month <= DemoDatabase::ClosedMonths; ++month) {
        Receipts(month);
        Commitments(month);
        Alterations(month);
        Transfers(month);
    }
}

bool Detailed(int month)
{
    // The detailed months have more receipts and commitments, plus the global commitments.
    return month <= DemoDatabase::DetailedMonths;
}

void Filler::Commitments(int month)
{
    // The last closed month is treated as the year-end month, where unpaid commitments become
    // restos a pagar.
    const bool december = month == DemoDatabase::ClosedMonths;
    // The months after the detailed ones commit a third as much, December twice that on each line,
    // its second half left unpaid: the year's restos a pagar.
    const int perLine = Detailed(month) ? 3 * m_scale : (december ? 2 : 1) * m_scale;
    // Commitments per line: at scale 1 a detailed month makes 3, a later month 1, and the last
    // closed month 2.
    for (const ExpenseLine& line : ExpenseLines) {
        // The works' global commitments are all made by March; so the city hall's numbers stay below
        // those of its extra-budget family (90001 on) up to a scale of 1,100.
        if (!Detailed(month) && line.commitmentKind == QLatin1String("GL"))
            continue;
        for (int i = 0; i < perLine; ++i) {
            // PKEMP counts across all entities and months. Number, liquidation and order sequence
            // restart for each entity.
            const int pkemp = ++m_pkemp;
            const int number = ++m_commitmentNumber[line.entity];
            const bool payroll = line.documentKind.startsWith("FOLHA");
            // Payroll goes to creditor 1. Everything else draws creditor 2 to 8.
            const int creditorId = payroll ? 1 : 2 + Pick(int(Creditors.size()) - 1);
            const Creditor& creditor = Creditors[creditorId - 1];
            // Committed on day 1 to 20, liquidated 1 to 3 days later and paid 2 days after that.
            // The latest payment falls on day 25, so every step stays within the month.
            const QDate committed = Day(month, 1 + Pick(20));
            const double value = Amount(line.minValue, line.maxValue);
            // The last commitment of each line in March and December's second half stay unpaid;
            // December's of every other line are not even liquidated (restos not processed, the
            // others processed).
            const bool unpaid
                = december ? i >= m_scale : month == DemoDatabase::DetailedMonths && i == perLine - 1;
            // At scale 1, the last closed month has i = 0 paid and i = 1 unpaid. The last detailed
            // month leaves i = 2, its third, unpaid.
            const bool paid = !unpaid;
            // Unpaid year-end commitments on odd fichas get no liquidation at all. On even fichas
            // they are liquidated but not paid.
            const bool liquidatedAtAll = !(december && unpaid && line.ficha % 2 == 1);
            const QString history = QStringLiteral("EMPENHO %1 - %2").arg(number).arg(creditor.name);
            // VAPAG is the full value only when the commitment will be paid; otherwise it is 0.
            m_despes->Add({ pkemp, number, line.commitmentKind, line.ficha, committed, value,
                paid ? value : 0.0, value, creditorId, "N", line.elemento, "00", line.catec, history });
            ++m_result.commitments;
            if (!liquidatedAtAll)
                continue;

            const QDate liquidated = committed.addDays(1 + Pick(3));
            const int liquidation = ++m_liquidationNumber[line.entity];
            const bool invoice = line.documentKind == "NOTA FISCAL";
            // The invoice number is 1000 + PKEMP, so it is unique. Only "NOTA FISCAL" lines get a
            // number, a series and a NOTA row.
            const QString invoiceNumber = QString::number(1000 + pkemp);
            // An unpaid liquidation has no DTPAG. A paid one's DTPAG is the same day as the
            // order's payday below.
            m_dessub->Add({ pkemp, 1, liquidation, line.ficha, liquidated, value, paid ? value : 0.0, 0.0,
                paid ? QVariant(liquidated.addDays(2)) : Null(), line.documentKind,
                invoice ? QVariant(invoiceNumber) : Null(), invoice ? QVariant("1") : Null(),
                line.source.detail, line.source.application, QStringLiteral("LIQUIDAÇÃO DO ") + history });
            ++m_result.liquidations;
            if (invoice)
                m_nota->Add({ ++m_notaId, pkemp, 1, invoiceNumber, "1", liquidated, value });
            if (!paid)
                continue;

            const QDate payday = liquidated.addDays(2);
            const int order = ++m_ordpg;
            const int sequence = ++m_orderNumber[line.entity];
            // COMP is the month padded to two digits. For example, month 3 gives "03".
            m_ordpag->Add({ order, sequence, line.entity, QString::number(month).rightJustified(2, '0'),
                liquidated, payday, value, 0.0, QStringLiteral("PAGAMENTO DO ") + history });
            m_subord->Add({ order, pkemp, 1 });
            // Non-payroll payments with an even index are paid by cheque: number 850000 + order,
            // type "2". The rest are TEDs, type "5", named "TED" plus the order number.
            const bool cheque = !payroll && i % 2 == 0;
            const QString document
                = cheque ? QString::number(850000 + order) : QStringLiteral("TED") + QString::number(order);
            // The payment's apportionment names the account and detail that pay it.
            // OwnApplicationCodes later moves some of ficha 9's payments onto the fund's own
            // account.
            m_rateio->Add({ ++m_rateioId, pkemp, 1, number, order, sequence, line.entity, line.conta,
                line.contad, document, cheque ? "2" : "5", value, 0.0, payday });
            // Money leaving an account is its cash book's debit, money entering its credit.
            m_ordcai->Add({ ++m_cashEntry, line.conta, line.contad, payday, value, 0.0, Null(), document,
                QStringLiteral("OP %1 - ").arg(sequence) + creditor.name });
            ++m_result.paymentOrders;
        }
    }
}

// Writes each revenue line's receipts for one month and the matching credits in the cash book.
void Filler::Receipts(int month)
{
    // The months after the detailed ones receive in half as many parts.
    const int perLine = Detailed(month) ? 2 * m_scale : m_scale;
    for (const RevenueLine& line : RevenueLines) {
        // Example: IPTU at scale 1 gets 100,000 a month. In a detailed month that is 2 parts of
        // 42,500.00 to 57,500.00 each.
        const double monthly = line.budget * m_scale / 12.0;
        for (int i = 0; i < perLine; ++i) {
            // Each part is the even share times a factor from 0.85 to 1.15, so monthly totals only
            // approximate the budget.
            const double value = Cents(monthly / perLine * (0.85 + 0.3 * m_random.generateDouble()));
            // Receipt days run from 5 to 24.
            const QDate day = Day(month, 5 + Pick(20));
            const int nlanc = ++m_nlanc;
            m_receit->Add({ nlanc, line.ficha, day, day, value,
                QStringLiteral("ARRECADAÇÃO DE %1 - %2/%3")
                    .arg(line.name)
                    .arg(month, 2, 10, QLatin1Char('0'))
                    .arg(DemoDatabase::Year),
                line.conta, line.contad,
                DeductedFicha(line) != 0 ? QVariant(DeductedFicha(line)) : QVariant() });
            // A receipt is its account's credit; a deduction (negative) a negative credit.
            m_ordcai->Add({ ++m_cashEntry, line.conta, line.contad, day, 0.0, value, Null(), Null(),
                QStringLiteral("RECEITA ") + QString::number(nlanc) });
            ++m_result.receipts;
        }
    }
}

// One decree per month, numbered by month. For example, month 3 gives "030/" followed by the year.
void Filler::Alterations(int month)
{
    // One supplementary credit a month at the city hall: the works line is reinforced by
    // reducing the services line.
    const QString decree
        = QStringLiteral("%1/%2").arg(month * 10, 3, 10, QLatin1Char('0')).arg(DemoDatabase::Year);
    fb::ExecuteSql(m_tx,
        QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (?, ?, ?, ?)"),
        { decree, "001502", QDate(2016, 12, 15), Day(month, 15) });
    // Detailed months move 50,000 times the month number; for example, March moves 150,000. Later
    // months move 20,000.
    const double value = Detailed(month) ? Cents(50000.0 * month) : 20000.0;
    Inserter alteration(m_tx, "DESALD", { "NLANC", "FICHA", "DECRETO", "IE", "VALOR", "DTLAN", "TIPO_MS" });
    // Ficha 5 is reinforced (IE 1) and ficha 2 annulled (IE 0) by the same amount, so the city
    // hall's total budget is unchanged.
    alteration.Add({ ++m_alteration, 5, decree, 1, value, Day(month, 15),
        QString::fromUtf8(DemoAlterationType::SupplementByAnnulment) });
    alteration.Add({ ++m_alteration, 2, decree, 0, -value, Day(month, 15),
        QString::fromUtf8(DemoAlterationType::Annulment) });
}

// The chamber's monthly share: 125,000.00 on the 20th, from 102340/2 to 305672/5.
void Filler::Transfers(int month)
{
    // The chamber's monthly share of the budget (duodécimo), from the city hall's free
    // account to the chamber's account.
    const double value = 125000.00;
    const QDate day = Day(month, 20);
    // The TRANSFENTIDADE key is the month number, so only one such transfer per month fits.
    fb::ExecuteSql(m_tx,
        QStringLiteral(
            "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, "
            "CONTADESTINO, CONTADORIGEM, CONTADDESTINO, VALOR, DTLAN, HISTO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { month, 1, 2, "102340", "305672", 2, 5, value, day,
            QStringLiteral("REPASSE DO DUODÉCIMO %1/%2")
                .arg(month, 2, 10, QLatin1Char('0'))
                .arg(DemoDatabase::Year) });
    // A debit on the origin and a credit on the destination on the same day, so the cash book nets
    // to zero over both entities.
    m_ordcai->Add(
        { ++m_cashEntry, "102340", 2, day, value, 0.0, Null(), Null(), QStringLiteral("REPASSE DUODÉCIMO") });
    m_ordcai->Add(
        { ++m_cashEntry, "305672", 5, day, 0.0, value, Null(), Null(), QStringLiteral("REPASSE DUODÉCIMO") });
}

// The faulty variant: one row per check of the files written today, spread over the three
// entities so that every annex and entity run meets some of them.
void Filler::FaultyRows()
{
    // Plain ExecuteSql, not the cached path: each of these updates runs once.
    const auto execute = [this](const char* sql, const QVariantList& values) {
        fb::ExecuteSql(m_tx, QString::fromUtf8(sql), values);
    };
    // The health fund has no CNPJ (organ file of both annexes).
    execute("UPDATE TABEMPRESA SET CGC = NULL WHERE EMPRESA = ?", { 3 });
    // The chamber's authority has no CPF (Annex I organ file).
    execute("UPDATE TABEMPRESA SET CPF_AUTORID = NULL WHERE EMPRESA = ?", { 2 });
    // The city hall's internal controller has no CPF (unit file).
    execute(
        "UPDATE RESPONSAVEIS SET CPF = NULL WHERE EMPRESA = ? AND TIPO_RELAT = ?", { 1, "CONTROLE INTERNO" });
    // The chamber's head has a CEP typed with a letter O for a zero (organ file).
    execute(
        "UPDATE RESPONSAVEIS SET CEP = ? WHERE EMPRESA = ? AND TIPO_RELAT = ?", { "7999O000", 2, "GESTOR" });
    // A name pasted from a spreadsheet keeps its TAB (unit file).
    execute("UPDATE RESPONSAVEIS SET NOME = ? WHERE EMPRESA = ? AND TIPO_RELAT = ?",
        { QStringLiteral("PAULO ROBERTO\tGONÇALVES"), 2, "ORDENADOR" });
}

// ------------------------------------------------------------------ side files

// A file already there is left alone unless replace is set: the user may have edited it.
void SavePacket(
    const QString& path, const QVector<FieldDef>& fields, const QList<QVariantList>& rows, bool replace)
{
    // SavePacket builds a ClientDataSet with the given fields and rows and saves it to path.
    if (!replace && QFileInfo::exists(path))
        return;
    ClientDataSet packet;
    for (const FieldDef& field : fields)
        packet.AddField(field);
    packet.CreateDataSet();
    for (const QVariantList& row : rows)
        packet.AppendRecord(row);
    packet.MergeChangeLog();
    packet.SaveToFile(path);
}

// A string field of the given size. Rows must fit the declared sizes.
FieldDef Text(const QString& name, int size)
{
    return FieldDef { name, FieldType::String, size, 0, false };
}

// The court's organ files carry municipality and organ as numbers, so the window's zero-filled
// organ code ("01") and the database's plain one ("1") name the same organ.
FieldDef Int(const QString& name)
{
    return FieldDef { name, FieldType::Integer, 0, 0, false };
}

// Writes the court's tables that the windows and FillCourtRevenueCodes read: revenues, funding
// sources, functions, sub-functions, organs and the standard chart. Each is skipped when already
// present, unless replace is set.
void WriteReferenceFiles(const QString& folder, bool replace)
{
    QList<QVariantList> revenue;
    QHash<QString, bool> listed;
    // The synthetic codes above the lines' court codes, typed "Sintética".
    const QList<QStringList> summaries {
        { "1", "RECEITAS CORRENTES" },
        { "11", QStringLiteral("IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA") },
        { "13", "RECEITA PATRIMONIAL" },
        { "17", QStringLiteral("TRANSFERÊNCIAS CORRENTES") },
        { "9", QStringLiteral("DEDUÇÕES DA RECEITA") },
    };
    for (const QStringList& s : summaries)
        revenue.append({ s[0], s[1], QStringLiteral("Sintética") });
    for (const RevenueLine& line : RevenueLines)
        revenue.append({ line.courtCode, line.name, QStringLiteral("Analítica") });
    // Appends the other demo step's court codes, so its lines find theirs too.
    revenue.append(DemoRevenueCourtCodes());
    SavePacket(folder + "MS_Receitas_2017.XML",
        { Text("CODIGO", 15), Text("ESPECIFICACAO", 100), Text("TIPO", 10) }, revenue, replace);

    // Holds each source's full code and, separately, its two-digit especificação, so the lookups
    // by full code and by especificação both find a row.
    SavePacket(folder + "MS_Fontes_Recursos_2012.xml", { Text("Codigo", 10), Text("Descricao", 250) },
        { { Free.Code(), QStringLiteral("Recursos Ordinários") },
            { "101000", QStringLiteral("Receitas de Impostos - Educação") },
            { "102000", QStringLiteral("Receitas de Impostos - Saúde") },
            { Fundeb60.Code(), QStringLiteral("FUNDEB 60%") },
            { Fundeb40.Code(), QStringLiteral("FUNDEB 40%") },
            { SusPab.Code(), QStringLiteral("SUS União - PAB Fixo") },
            // Especificações, which the planning, revenue and extra-budget files look up by a
            // source's 2nd and 3rd characters.
            { Free.especificacao, QStringLiteral("Recursos Ordinários") },
            { SusPab.especificacao, QStringLiteral("Transferências do SUS - União") },
            { Fundeb60.especificacao, QStringLiteral("FUNDEB 60%") },
            { Fundeb40.especificacao, QStringLiteral("FUNDEB 40%") } },
        replace);
    SavePacket(folder + "MS_fonte_recursos_indireta_fundos.xml",
        { Text("Codigo", 10), Text("Descricao", 250) },
        { { "110000", QStringLiteral("Recursos diretamente arrecadados") } }, replace);
    SavePacket(folder + "MS_Funcao.xml", { Text("Codigo", 2), Text("Descricao", 100) },
        { { "01", "Legislativa" }, { "04", QStringLiteral("Administração") },
            { "10", QStringLiteral("Saúde") }, { "12", QStringLiteral("Educação") }, { "15", "Urbanismo" } },
        replace);
    SavePacket(folder + "MS_SubFuncao.xml", { Text("Codigo", 3), Text("Descricao", 100) },
        { { "031", QStringLiteral("Ação Legislativa") }, { "122", QStringLiteral("Administração Geral") },
            { "301", QStringLiteral("Atenção Básica") }, { "361", "Ensino Fundamental" },
            { "451", QStringLiteral("Infra-Estrutura Urbana") } },
        replace);

    QList<QVariantList> organs;
    for (const Entity& e : Entities)
        organs.append({ DemoDatabase::MunicipalityCode, Town, e.id, e.name, e.organTypeName, e.organType });
    // An organ 1 under another municipality code, so the file holds two rows with organ code 1 and
    // only the municipality code tells them apart.
    organs.append(
        { 143, "OUTRO MUNICIPIO", 1, "PREFEITURA MUNICIPAL DE OUTRO MUNICIPIO", "PODER EXECUTIVO", "1" });
    SavePacket(folder + "MS_municipio_orgaos.xml",
        { Int("CodMunicipio"), Text("Municipio", 100), Int("CodOrgao"), Text("Orgao", 255), Text("Tipo", 255),
            Text("CodTipoOrgao", 10) },
        organs, replace);

    // Three accounts: cash, bank current account and withheld INSS.
    SavePacket(folder + "MS_PLANO_CONTAS_PADRAO_2017.XML",
        { Text("BalCo", 20), Text("Codigo_TCE", 20), Text("Tipo", 1), Text("TitCo", 200) },
        { { "111110100", "111110100", "A", "CAIXA" },
            { "111111900", "111111900", "A", QStringLiteral("BANCOS CONTA MOVIMENTO") },
            { "218810101", "218810101", "A", QStringLiteral("INSS RETIDO") } },
        replace);
}

// The organ-type file sits in the data folder and is replaced only when Generate has just created
// the database.
void WriteOrganTypeFile(const QString& dataFolder, bool replace)
{
    QList<QVariantList> rows;
    for (const Entity& e : Entities)
        rows.append({ DemoDatabase::MunicipalityCode, Town, e.id, e.name, e.organType, e.organTypeName });
    SavePacket(dataFolder + "TIPO_ORGAO.XML",
        { Int("CodMunicipio"), Text("Municipio", 100), Int("CodOrgao"), Text("Orgao", 255),
            Text("CodTipoOrgao", 10), Text("TipoOrgao", 255) },
        rows, replace);
}

// Points the installation's INI at the demo: year, base folder, and empty server and DLL values. A
// folder that cannot be created raises DemoDatabaseError.
void WriteIni(const QString& iniPath, const QString& baseFolder)
{
    const QString folder = QFileInfo(iniPath).absolutePath();
    if (!QDir().mkpath(folder))
        throw DemoDatabaseError(QStringLiteral("Não foi possível criar a pasta %1").arg(folder));
    IniFile ini(iniPath);
    ini.WriteString("GORV", "Ano", QString::number(DemoDatabase::Year));
    ini.WriteString("GORV", "Caminho_Base_Dados", baseFolder);
    ini.WriteString("GORV", "Servidor", QString());
    ini.WriteString("GORV", "DLL", QString());
}

// Every budget line whose parts are known carries its unit code (organ and unit, as the unit
// register has it) and its functional code, whichever step of the demo wrote it.
void LineCodes(fb::Transaction& tx)
{
    // Fills CODLO only where it is empty and both parts exist. Example: ORGAO "03" and UNIDADE
    // "01" give "0301".
    fb::ExecuteSql(tx,
        QStringLiteral("UPDATE DESDIS SET CODLO = ORGAO || UNIDADE WHERE COALESCE(TRIM(CODLO), '') = '' "
                       "AND COALESCE(TRIM(ORGAO), '') <> '' AND COALESCE(TRIM(UNIDADE), '') <> ''"));
    // Fills CFPRO with the same dotted form FunctionalCode gives, only where it is empty and all
    // four parts are present.
    fb::ExecuteSql(tx,
        QStringLiteral(
            "UPDATE DESDIS SET CFPRO = FUNCAO || '.' || SUBFUNCAO || '.' || PROGRAMA || '.' || PROJATIV "
            "WHERE COALESCE(TRIM(CFPRO), '') = '' AND COALESCE(TRIM(FUNCAO), '') <> '' "
            "AND COALESCE(TRIM(SUBFUNCAO), '') <> '' AND COALESCE(TRIM(PROGRAMA), '') <> '' "
            "AND COALESCE(TRIM(PROJATIV), '') <> ''"));
}

// Some of the health fund's purchases are made with the municipality's own resources: the
// commitment, its annulments and its liquidations carry the free resources' application code
// while the budget line keeps the SUS one, so the reports count them under the row's own code;
// they are paid from the fund's account of that code.
void OwnApplicationCodes(fb::Transaction& tx)
{
    // Ficha 9's original commitments (PKEMPA NULL) with an even number. Each statement below
    // embeds this subquery, so its parameter 9 is bound once per embedding.
    const QString chosen = QStringLiteral(
        "SELECT E.PKEMP FROM DESPES E WHERE E.FICHA = ? AND E.PKEMPA IS NULL AND MOD(E.NEMPG, 2) = 0");
    const QVariantList params { 9 };
    const QString sus = QStringLiteral("406783"), own = QStringLiteral("406790");
    // The parameter order is: the SUS account, then ficha 9, then the new account and detail. This
    // matches the order of the markers in the MERGE.
    const int ownDetail = 41;
    // The cash book's rows of those payments, matched by account, day and cheque in one pass: the
    // account and the day are compared as expressions, so no index of the cash book is searched once
    // per payment (each would return every row of the account, or of the day).
    fb::ExecuteSql(tx,
        QStringLiteral(
            "MERGE INTO ORDCAI O USING (SELECT DISTINCT R.CONTA, R.DTLAN, R.CHEQN FROM "
            "RATEIO_PAGAMENTO R WHERE R.CONTA = ? AND R.PKEMP IN (%1)) R ON O.CONTA || '' = R.CONTA "
            "AND O.DTLAN + 0 = R.DTLAN AND O.CHEQN = R.CHEQN WHEN MATCHED THEN UPDATE SET CONTA = ?, CONTAD "
            "= ?")
            .arg(chosen),
        QVariantList { sus } + params + QVariantList { own, ownDetail });
    // Must run after the MERGE, because the MERGE's source reads the apportionment rows while they
    // still name the SUS account. Run first, this update would leave the MERGE nothing to match.
    fb::ExecuteSql(tx,
        QStringLiteral("UPDATE RATEIO_PAGAMENTO SET CONTA = ?, CONTAD = ? WHERE CONTA = ? AND PKEMP IN (%1)")
            .arg(chosen),
        QVariantList { own, ownDetail, sus } + params);
    // The liquidations move to application 000/000 while the line keeps the SUS source.
    fb::ExecuteSql(tx,
        QStringLiteral("UPDATE DESSUB SET VINGRUPO = '000', VINCODIGO = '000' WHERE PKEMP IN (%1)")
            .arg(chosen),
        params);
    // %1 appears twice, once for the commitments and once for the rows whose PKEMPA is one of
    // them, so the parameter list is doubled.
    fb::ExecuteSql(tx,
        QStringLiteral(
            "UPDATE DESPES SET VINGRUPO = '000', VINCODIGO = '000' WHERE PKEMP IN (%1) OR PKEMPA IN (%1)")
            .arg(chosen),
        params + params);
}

// No bank account is ever overdrawn: an account whose movements would take it below zero on some
// day had that much more (rounded up, with a margin) carried over from the year before. At scale 1
// only the health fund's account needs it; larger demos pay more than they collect on several.
void CoverOverdrafts(fb::Transaction& tx)
{
    // Must equal the history Opening writes in DemoContas, because the update below finds the
    // opening row by this text.
    const QString OpeningHistory = QStringLiteral("IMPLANTAÇÃO DO SALDO DO EXERCÍCIO ANTERIOR");
    // Each funding-source detail's net movement per day, in date order, with the January opening
    // included as a credit. Movements within one day count only as their net.
    fb::Statement days(tx,
        QStringLiteral("SELECT CONTAD, DTLAN, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI "
                       "WHERE CONTAD IS NOT NULL GROUP BY CONTAD, DTLAN ORDER BY CONTAD, DTLAN"));
    QHash<int, double> lowest;
    QHash<int, double> balance;
    // Runs the balance day by day. lowest starts at 0, so a detail that never goes negative stays
    // at 0.
    for (const ClientDataSet::Row& row : days.FetchRows(tx)) {
        const int contad = row.value(0).toInt();
        balance[contad] += row.value(2).toDouble();
        lowest[contad] = qMin(lowest.value(contad, 0.0), balance[contad]);
    }
    fb::Statement opening(tx,
        QStringLiteral(
            "UPDATE ORDCAI SET CREDI = CREDI + ? WHERE CONTAD = ? AND DTLAN = ? AND NTRANSF IS NULL "
            "AND HISTO = ?"));
    fb::Statement added(tx,
        QStringLiteral(
            "INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, HISTO, NOME) "
            "SELECT 0, CONTA, CONTAD, ?, 0, ?, ?, 'Saldo Anterior' FROM DESCON_DETALHE WHERE CONTAD = ?"));
    fb::Statement detail(tx,
        QStringLiteral(
            "UPDATE DESCON_DETALHE SET SALDOINICIAL = COALESCE(SALDOINICIAL, 0) + ? WHERE CONTAD = ?"));
    fb::Statement account(tx,
        QStringLiteral(
            "UPDATE DESCON SET SALDOINICIAL = COALESCE(SALDOINICIAL, 0) + ?, SALDO = COALESCE(SALDO, 0) + ? "
            "WHERE CONTA = (SELECT CONTA FROM DESCON_DETALHE WHERE CONTAD = ?)"));
    for (auto it = lowest.cbegin(); it != lowest.cend(); ++it) {
        // Balances down to -0.005 count as zero, which absorbs rounding.
        if (it.value() > -0.005)
            continue;
        // Rounds the deficit up to a whole 10,000 and adds one more. Example: a low of -23,456.78
        // gives ceil(2.35) = 3, plus 1, so 40,000.00.
        const double more = (std::ceil(-it.value() / 10000.0) + 1) * 10000.0;
        opening.SetParams({ more, it.key(), Day(1, 1), OpeningHistory });
        // Raises the existing 1 January opening row (not a transfer, matching history). When none
        // is updated, a new opening row is inserted for the detail's account.
        if (opening.Execute(tx) == 0) {
            added.SetParams({ Day(1, 1), more, OpeningHistory, it.key() });
            added.Execute(tx);
        }
        // The detail's and the account's opening balances, and the account's SALDO, rise by the
        // same amount, so they agree with the cash book.
        detail.SetParams({ more, it.key() });
        detail.Execute(tx);
        account.SetParams({ more, more, it.key() });
        account.Execute(tx);
    }
}

// The revenue correspondence's automatic fill, as its window runs it on the lines saved without a
// court code (budget lines only): each takes the code of its rubric's nearest parent in the
// court's table. Without it every run of the demo would stop at the line.
void FillCourtRevenueCodes(fb::Transaction& tx, const QString& referenceFolder)
{
    // Loads the court's revenue table from the reference folder that Generate filled before the
    // build.
    const TabelaReceitasTce table(referenceFolder);
    fb::Statement empty(tx,
        QStringLiteral("SELECT FICHA, CODRE FROM RECDIS WHERE (COD_MS = '' OR COD_MS IS NULL) "
                       "AND EXTRA <> 'S' ORDER BY FICHA"));
    fb::Statement fill(tx, QStringLiteral("UPDATE RECDIS SET COD_MS = ? WHERE FICHA = ?"));
    // Only budget lines (EXTRA other than 'S') with a NULL or empty COD_MS, in ficha order.
    for (const ClientDataSet::Row& row : empty.FetchRows(tx)) {
        const QString code = CodigoPorAscendente(table, row.value(1).toString());
        // When no ancestor of the rubric is in the table, the line keeps its empty code.
        if (code.isEmpty())
            continue;
        fill.SetParams({ code, row.value(0) });
        fill.Execute(tx);
    }
}

// Creates the folder and any missing parents. A failure raises DemoDatabaseError with the native
// path.
void MakeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw DemoDatabaseError(
            QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(folder)));
}

} // namespace

// ------------------------------------------------------------------ entry points

QString DemoDatabase::FindSchemaScript(const QStringList& candidates)
{
    // Returns the absolute path of the first candidate that names an existing file, skipping empty
    // entries. Returns empty when none does.
    for (const QString& candidate : candidates)
        if (!candidate.isEmpty() && QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    return QString();
}

QString DemoDatabase::ReferenceFolderFor(const QString& baseFolder)
{
    QString base = QDir::fromNativeSeparators(baseFolder);
    // The first case-insensitive match cuts the path. For example, "/srv/GORV_8/dados" gives
    // "/srv/GORV_8/VELMOR/". A path without GORV_8 just gets "VELMOR/" appended.
    const int at = base.indexOf(QStringLiteral("GORV_8"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        base = base.left(at) + QStringLiteral("GORV_8");
    if (!base.endsWith('/'))
        base += '/';
    return base + QStringLiteral("VELMOR/");
}

// Validates the options, lays out the folders, and builds the database only when it is missing or
// force is set. The INI is written on every call, and the organ-type file only if created or
// absent.
DemoDatabaseResult DemoDatabase::Generate(const DemoDatabaseOptions& options)
{
    if (options.outputFolder.trimmed().isEmpty())
        throw DemoDatabaseError(QStringLiteral("Informe a pasta de saída da base de demonstração."));
    if (options.iniPath.trimmed().isEmpty())
        throw DemoDatabaseError(QStringLiteral("Informe o caminho do arquivo GORV.INI."));
    if (options.scale < 1)
        throw DemoDatabaseError(QStringLiteral("A escala deve ser um número inteiro maior que zero."));

    // The base is absolute, uses forward slashes and ends with '/', so the folder names below can
    // be appended directly.
    QString base = QDir::fromNativeSeparators(QFileInfo(options.outputFolder).absoluteFilePath());
    if (!base.endsWith('/'))
        base += '/';
    DemoDatabaseResult result;
    result.dataFolder = base + QStringLiteral("ARQ%1/").arg(Year);
    result.referenceFolder = ReferenceFolderFor(base);
    result.databasePath = result.dataFolder + QStringLiteral("GORV%1.FDB").arg(Year);
    MakeFolder(result.dataFolder);
    MakeFolder(result.referenceFolder);

    const bool exists = QFileInfo::exists(result.databasePath);
    // An existing database without force is left untouched, and no filling runs.
    const bool create = !exists || options.force;
    // The court's files first: the database's revenue lines are completed from its revenue table.
    WriteReferenceFiles(result.referenceFolder, create);
    if (create) {
        // The schema is checked before an existing database is removed, so a bad path never costs
        // the old file.
        if (options.schemaPath.isEmpty() || !QFileInfo(options.schemaPath).isFile())
            throw DemoDatabaseError(QStringLiteral("Script das tabelas não encontrado: %1")
                                        .arg(QDir::toNativeSeparators(options.schemaPath)));
        // The file is removed before Create, which makes a new file at this path.
        if (exists && !QFile::remove(result.databasePath))
            throw DemoDatabaseError(QStringLiteral("Não foi possível substituir a base %1")
                                        .arg(QDir::toNativeSeparators(result.databasePath)));
        fb::ConnectParams params;
        params.database = result.databasePath;
        params.clientLibrary = options.clientLibrary;
        fb::Connection connection;
        try {
            connection.Create(params);
            fb::RunScriptFile(connection, options.schemaPath);
            fb::GrantAllToPublic(connection);
            fb::TransactionGuard transaction(connection);
            // Declared after the transaction guard, so its cached statements are freed before the
            // guard ends.
            const PreparedDuringBuild prepared;
            Filler(transaction, options.scale, options.faulty, result).Run();
            // The steps after Filler depend on its rows and on each other's, so their order is
            // part of the build.
            FillLiquidations(transaction, options.scale, options.faulty, result);
            FillPaymentAnnulments(transaction, options.scale, options.faulty, result);
            FillContractFiles(transaction, options.faulty);
            FillLicitacoes(transaction, options.scale, options.faulty);
            FillJournal(transaction, options.faulty);
            FillGruposEntidades(transaction);
            FillBalancetes(transaction);
            FillAnexosPrestacao(transaction);
            FillAnexosContratos(transaction);
            FillBalanceteFinanceiro(transaction);
            FillAnaliseExercicio(transaction);
            FillNomesOrcamento(transaction);
            FillAnalysis(transaction, options.scale, options.inconsistencies, result);
            // The closing passes run after every step that writes lines, payments or cash
            // movements. CoverOverdrafts needs the final cash book, and the journal's tie and
            // close need the covered openings.
            LineCodes(transaction);
            OwnApplicationCodes(transaction);
            CoverOverdrafts(transaction);
            TieJournalToCashBook(transaction);
            FillAnaliseCaixa(transaction);
            FillExtratosBancarios(transaction);
            CloseJournalYear(transaction);
            // Nothing is committed before this point, so a failure in any step leaves no rows
            // behind.
            transaction.Commit();
            // Loaded in one go, the tables' indexes still carry the selectivity of empty tables.
            fb::RecomputeIndexStatistics(connection);
        } catch (...) {
            // A half-built database would be kept by the next run: remove it.
            connection.Close();
            // The connection is closed first so the file can be deleted. The exception is then
            // rethrown to the caller.
            QFile::remove(result.databasePath);
            throw;
        }
        connection.Close();
        // Drives WriteOrganTypeFile: a fresh database replaces the organ-type file, while an
        // existing one keeps any edited copy.
        result.created = true;
    }

    WriteOrganTypeFile(result.dataFolder, result.created);
    WriteIni(options.iniPath, base);
    return result;
}

} // namespace sicom
