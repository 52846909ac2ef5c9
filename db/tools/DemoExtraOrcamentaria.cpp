#include "db/tools/DemoExtraOrcamentaria.h"

#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>

namespace sicom {

namespace {

// Keys of this family's rows, far from the other movements of the demo.
const int Base = 700000;
// The month of the reversals and of the faulty rows: March, like the demo's other particular cases.
const int Special = DemoDatabase::DetailedMonths;

void Execute(fb::Transaction& tx, const char* sql, const QVariantList& values)
{
    ExecuteDemoSql(tx, sql, values);
}

// An extra-budget account of the city hall with its court type and its receipt and payment lines.
void Account(fb::Transaction& tx, int id, const char* balco, const char* description, const QVariant& type,
    const QVariant& subtype, const QVariant& breakdown, const QVariant& breakdownName)
{
    Execute(tx,
        "INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        { Base + id, type, subtype, breakdown, QString::fromUtf8(description), breakdownName });
    Execute(tx,
        "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, COD_TIPOEXTRA, VINGRUPO, VINCODIGO) "
        "VALUES (?, 1, ?, ?, ?, '000', '000')",
        { Base + id, balco, QString::fromUtf8(description), Base + id });
    // The lines carry the account's application code, as the reports of each code read them.
    Execute(tx,
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, TIPO, VINGRUPO, VINCODIGO) "
        "VALUES (?, 1, 'S', ?, 'EX', '000', '000')",
        { Base + id, Base + id });
    Execute(tx,
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, TIPO, VINGRUPO, VINCODIGO) "
        "VALUES (?, 1, 'S', ?, ?, 'EX', '000', '000')",
        { Base + id, Base + id, balco });
}

struct Keys
{
    int& pkemp; // the demo's commitment keys run on without a gap
    int nempg = 90000, receipt = Base, order = Base, split = Base, deposit = Base + 150000;
    ExtraBudgetCounts counts;
    // Whether the movements book their bank rows (the faulty variant's own rows do not), and the
    // liquidation each commitment's splits fall on: one per payment day.
    bool bank = true;
    QHash<int, std::pair<int, QDate>> liquidation;
};

// The bank row of a movement on the city hall's free account: a receipt is its credit (a
// reversal a negative one), a payment its debit (a reversal a negative one). Its number comes
// from the table's generator: MAX(NLANC) reads the whole cash book on every row (no descending
// index), which made the large demo's generation quadratic.
void Bank(fb::Transaction& tx, int contad, const QDate& day, double debit, double credit,
    const QVariant& document, const QString& history)
{
    Execute(tx,
        "INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, CHEQN, HISTO) "
        "VALUES (0, '102340', ?, ?, ?, ?, ?, ?)",
        { contad, day, debit, credit, document, history });
}

int Receipt(fb::Transaction& tx, Keys& keys, int line, const QDate& day, double value, const QString& history,
    const QVariant& deposit, const QVariant& reversed = QVariant(), const QVariant& transfer = QVariant(),
    int contad = 2)
{
    const int nlanc = ++keys.receipt;
    ++keys.counts.receipts;
    Execute(tx,
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD, ORDCRE, NLANC_ANULA, "
        "TRANSFENTIDADE) VALUES (?, ?, ?, ?, ?, ?, '102340', ?, ?, ?, ?)",
        { nlanc, Base + line, day, day, value, history, contad, deposit, reversed, transfer });
    if (keys.bank)
        Bank(tx, contad, day, 0.0, value, QVariant(), QStringLiteral("RECEITA EXTRA %1").arg(nlanc));
    return nlanc;
}

// A payment split (negative for a reversal) of an order over the city hall's free account.
int Split(
    fb::Transaction& tx, Keys& keys, int pkemp, int order, const QDate& day, double value, int contad = 2)
{
    const int id = ++keys.split;
    auto& [numsub, paid] = keys.liquidation[pkemp];
    if (paid != day) {
        ++numsub;
        paid = day;
    }
    const QString document = QStringLiteral("TED%1").arg(order);
    Execute(tx,
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, EMPRESA, CONTA, CONTAD, "
        "CHEQN, "
        "TIPODOCFINAN, VALOR, DESCO, DTLAN) VALUES (?, ?, ?, ?, ?, ?, 1, '102340', ?, ?, '5', ?, ?, ?)",
        { id, pkemp, numsub, QVariant(), order, order - Base, contad, document, value, value > 0 ? 25.0 : 0.0,
            day });
    if (keys.bank)
        Bank(tx, contad, day, value, 0.0, document, QStringLiteral("ORDEM EXTRA %1").arg(order));
    return id;
}

int Commitment(fb::Transaction& tx, Keys& keys, int line, const QDate& day, double value,
    const QString& history, const QVariant& transfer = QVariant())
{
    const int pkemp = ++keys.pkemp;
    ++keys.counts.commitments;
    Execute(tx,
        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, REFORCO, "
        "PRODU, "
        "TRANSFENTIDADE) VALUES (?, ?, 'OR', ?, ?, ?, ?, ?, 1, 'N', ?, ?)",
        { pkemp, ++keys.nempg, Base + line, day, value, value, value, history, transfer });
    return pkemp;
}

// The payments' liquidation rows: what the orders paid of each commitment on each payment day,
// so the allocation check before a run finds them in agreement and the cash analysis finds the
// bank's debit of that day among the payments. Rows without a bank movement keep no amount.
int PaidLiquidations(fb::Transaction& tx, bool booked)
{
    const auto count = [&tx]() {
        fb::Statement statement(tx, QStringLiteral("SELECT COUNT(*) FROM DESSUB"));
        const std::optional<QVariantList> row = statement.ExecuteSingleRow(tx);
        return row && !row->isEmpty() ? row->at(0).toInt() : 0;
    };
    const int before = count();
    Execute(tx,
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, FICHA, DATAE, VADEM, VAPAG, DESCO, DTPAG, DOC, PRODU) "
        "SELECT R.PKEMP, R.NUMSUB, R.NUMSUB, C.FICHA, MIN(R.DTLAN), "
        "CASE WHEN ? = 1 THEN SUM(R.VALOR) ELSE 0 END, SUM(R.VALOR), 0, MAX(R.DTLAN), 'RECIBO', C.PRODU "
        "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES C ON C.PKEMP = R.PKEMP WHERE R.ORDPG > ? AND NOT EXISTS "
        "(SELECT 1 FROM DESSUB S WHERE S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB) "
        "GROUP BY R.PKEMP, R.NUMSUB, C.FICHA, C.PRODU",
        { booked ? 1 : 0, Base });
    return count() - before;
}

} // namespace

ExtraBudgetCounts FillExtraBudget(fb::Transaction& tx, bool faulty, int scale, int& pkemp)
{
    // The breakdown and its description that the court's rules ask of the demo's base types (INSS
    // and IRRF retentions, deposits), whose lines the payment orders' retentions also move.
    const char* breakdown = "UPDATE TIPO_EXTRA SET CODDESDSUBTIPO = ?, DESCR_DESDOBRA = ? WHERE CODIGO = ?";
    Execute(tx, breakdown, { 1, QStringLiteral("INSS - RETENÇÕES"), 1 });
    Execute(tx, breakdown, { 1, QStringLiteral("IRRF - RETENÇÕES"), 2 });
    Execute(tx, breakdown, { 0, QStringLiteral("DEPÓSITOS DE DIVERSAS ORIGENS"), 3 });
    Account(tx, 1, "218810102", "INSS RETIDO DE SERVIDORES", 1, 1, 1, QStringLiteral("INSS - SERVIDORES"));
    Account(tx, 2, "218850101", "CAUÇÕES RECEBIDAS", 2, 1, 0, QStringLiteral("DEPÓSITOS E CAUÇÕES"));
    Account(tx, 3, "323710100", "TRANSFERÊNCIAS A OUTRAS ENTIDADES", 4, 1, 1,
        QStringLiteral("REPASSE À CÂMARA MUNICIPAL"));

    Keys keys { pkemp, 90000, Base, Base, Base, Base + 150000, {}, true, {} };
    Account(tx, 4, "323720100", "TRANSFERÊNCIAS DE OUTRAS ENTIDADES", 4, 1, 2,
        QStringLiteral("DEVOLUÇÃO DA CÂMARA MUNICIPAL"));
    // The same movements again for every unit of the scale.
    for (int repeat = 0; repeat < qMax(1, scale); ++repeat) {
        int lastRetention = 0;
        int lastPayment = 0, lastOrder = 0;
        for (int month = 1; month <= DemoDatabase::ClosedMonths; ++month) {
            const QDate day(2017, month, 10);
            const QString period = QStringLiteral("%1/2017").arg(month, 2, 10, QLatin1Char('0'));
            // Retentions received, each with its own deposit slip (its own account and source).
            for (int i = 0; i < 2; ++i)
                lastRetention = Receipt(tx, keys, 1, day.addDays(i), 1800.0 + 150.0 * i + month,
                    QStringLiteral("RETENÇÃO DE INSS DA FOLHA ") + period, ++keys.deposit);
            // A caution deposited in the bank under the receipt's own number.
            const int caution = Receipt(tx, keys, 2, day.addDays(3), 5000.0 + month,
                QStringLiteral("CAUÇÃO DE CONTRATO ") + period, QVariant());
            Execute(tx, "INSERT INTO ORDCRE (ORDCRE, CONTAD, VALOR, DTLAN, NOME) VALUES (?, 2, ?, ?, ?)",
                { caution, 5000.0 + month, day.addDays(3),
                    QStringLiteral("Depósito de receita nesta data") });
            // What the city hall holds to pass on to the chamber, received (with its deposit slip)
            // before it is passed on.
            Receipt(tx, keys, 3, day.addDays(4), 2000.0,
                QStringLiteral("VALOR A REPASSAR À CÂMARA ") + period, ++keys.deposit);
            // The retentions paid over to the social security and the chamber's transfer.
            lastPayment = Commitment(
                tx, keys, 1, day.addDays(5), 3750.0, QStringLiteral("RECOLHIMENTO DO INSS ") + period);
            lastOrder = ++keys.order;
            Split(tx, keys, lastPayment, lastOrder, day.addDays(5), 3725.0);
            const int transfer = Commitment(tx, keys, 3, day.addDays(6), 2000.0,
                QStringLiteral("REPASSE EXTRAORÇAMENTÁRIO ") + period, month);
            Split(tx, keys, transfer, ++keys.order, day.addDays(6), 2000.0);

            if (month != Special)
                continue;
            // March reversals, one of each block.
            const QDate reversal(2017, Special, 25);
            Receipt(tx, keys, 1, reversal, -150.0, QStringLiteral("ESTORNO DE RETENÇÃO"), ++keys.deposit,
                lastRetention);
            // A receipt from the chamber (transfer 3 of the demo) and its reversal.
            Receipt(tx, keys, 4, reversal.addDays(-10), 900.0, QStringLiteral("DEVOLUÇÃO DE SALDO"),
                QVariant(), QVariant(), 3);
            Receipt(tx, keys, 4, reversal, -300.0, QStringLiteral("ESTORNO DE DEVOLUÇÃO"), QVariant(),
                QVariant(), 3);
            // The transfer paid to the chamber reversed in part, and a payment reversal.
            const int transferBack
                = Commitment(tx, keys, 3, reversal, -500.0, QStringLiteral("ESTORNO DE REPASSE"), 3);
            const int split = Split(tx, keys, transferBack, ++keys.order, reversal, -500.0);
            Execute(tx,
                "UPDATE TRANSFENTIDADE SET IDEXTRAANULADO_MS = ?, IDEXTRAANULADO_MS2 = ? WHERE "
                "TRANSFENTIDADE = 3",
                { split, keys.receipt - 1 });
            Split(tx, keys, lastPayment, lastOrder, reversal, -125.0);
        }
    }

    keys.counts.liquidations += PaidLiquidations(tx, true);
    if (!faulty)
        return keys.counts;
    keys.bank = false;
    // One entry per check of the type rules, and an empty breakdown description.
    struct Broken
    {
        QVariant type, subtype, breakdown, name;
    };
    const Broken broken[] = {
        { QVariant(), 1, 0, "SEM TIPO" },
        { 7, 1, 0, "TIPO 7" },
        { 2, QVariant(), 0, "SEM SUBTIPO" },
        { 2, 0, 0, "SUBTIPO ZERO" },
        { 2, 1, QVariant(), "SEM DESDOBRAMENTO" },
        { 1, 2, 0, "TIPO 1 SEM DESDOBRAMENTO" },
        { 4, 1, 0, "TIPO 4/001 SEM DESDOBRAMENTO" },
        { 4, 3, 0, "TIPO 4/003 SEM DESDOBRAMENTO" },
        { 4, 3, 5, "TIPO 4/003 DESDOBRAMENTO 5" },
        { 2, 1, 5, "TIPO 2 DESDOBRAMENTO 5" },
        { 2, 1, 0, QVariant() },
    };
    int id = 10;
    for (const Broken& b : broken) {
        Account(
            tx, ++id, "218890101", "CONTA EXTRA COM TIPO INCOMPLETO", b.type, b.subtype, b.breakdown, b.name);
        Receipt(tx, keys, id, QDate(2017, Special, 12), 100.0 + id,
            QStringLiteral("RECEITA EXTRA ") + QString::number(id), ++keys.deposit);
    }
    // A source of a grupo and especificação the court does not know.
    Execute(tx,
        "INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, SALDOINICIAL) "
        "VALUES (?, '102340', '3', '77', '000', '000', 0)",
        { Base });
    Receipt(tx, keys, 2, QDate(2017, Special, 13), 321.0, QStringLiteral("CAUÇÃO EM CONTA SEM FONTE VÁLIDA"),
        ++keys.deposit, QVariant(), QVariant(), Base);
    // A retention paid over without its bank movement.
    const int unpaid
        = Commitment(tx, keys, 1, QDate(2017, Special, 14), 50.0, QStringLiteral("RECOLHIMENTO SEM CONTA"));
    Split(tx, keys, unpaid, ++keys.order, QDate(2017, Special, 14), 50.0, Base + 1);
    // A receipt reversed by hand, without the receipt it reverses.
    Receipt(tx, keys, 2, QDate(2017, Special, 26), -40.0, QStringLiteral("ESTORNO MANUAL"), ++keys.deposit);
    keys.counts.liquidations += PaidLiquidations(tx, false);
    return keys.counts;
}

} // namespace sicom
