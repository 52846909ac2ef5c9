#include "db/tools/DemoContas.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>
#include <QHash>
#include <QSet>

namespace sicom {

namespace {

void execute(fb::Transaction& tx, const char* sql, const QVariantList& values = {})
{
    fb::ExecuteSql(tx, QString::fromUtf8(sql), values);
}

QDate day(int month, int dayOfMonth)
{
    return QDate(DemoDatabase::Year, month, dayOfMonth);
}

double cents(double value)
{
    return qRound64(value * 100.0) / 100.0;
}

struct NewAccount
{
    const char* conta;
    const char* classPi;
    const char* bank;
    const char* agency;
    const char* balcoTce; // the ledger code the transfer files write for classes 4 and 5
    const char* name;
    int contad;
    const char* group;
    const char* especificacao;
    double opening;
};

// The city hall's accounts of the classes the demo lacked: linked (2), financial investments (4)
// and an investment fund (5). The court's bank data of classes 1 and 2 are filled by the checks'
// own demo rows; those of 4 and 5 here. The investments hold their opening balance only: the
// transfer file names them by their ledger code where this file writes 8s and 7s, so a movement
// of theirs could never balance in the funding-source comparison.
const NewAccount NewAccounts[] = {
    { "708125", "2", "001", "0789", nullptr, "BB - CONTRAPARTIDA DE CONVÊNIOS", 7, "1", "00", 15000.00 },
    { "809236", "4", "001", "0789", "114110100", "BB - APLICAÇÃO RENDA FIXA", 8, "1", "00", 300000.00 },
    { "910347", "5", "104", "1234", "114110200", "CEF - FUNDO DE INVESTIMENTO FUNDEB", 9, "1", "18",
        80000.00 },
};

void Accounts(fb::Transaction& tx)
{
    for (const NewAccount& a : NewAccounts) {
        const QString conta = QLatin1String(a.conta);
        const bool investment = a.balcoTce != nullptr;
        execute(tx,
            "INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, BALCO_TCE, BANCO, AGENCIA, CLASSPI, FONGRUPO, "
            "FONCODIGO, VINGRUPO, VINCODIGO, SALDOINICIAL, SALDO, AGENCIA_XML, CONTA_XML, DV_CONTA_XML) "
            "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, '000', '000', ?, ?, ?, ?, ?)",
            { conta, QString::fromUtf8(a.name), investment ? "114110100" : "111111900",
                investment ? QVariant(QLatin1String(a.balcoTce)) : QVariant(), QLatin1String(a.bank),
                QLatin1String(a.agency), QLatin1String(a.classPi), QLatin1String(a.group),
                QLatin1String(a.especificacao), a.opening, a.opening,
                investment ? QVariant(QLatin1String(a.agency)) : QVariant(),
                investment ? QVariant(conta.left(conta.size() - 1)) : QVariant(),
                investment ? QVariant(conta.right(1)) : QVariant() });
        execute(tx,
            "INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, "
            "SALDOINICIAL) "
            "VALUES (?, ?, ?, ?, '000', '000', ?)",
            { a.contad, conta, QLatin1String(a.group), QLatin1String(a.especificacao), a.opening });
    }
}

// The year's opening: one entry on 1 January for every funding-source detail of every account,
// which the balances file counts in the opening balance and in the previous year's totals. It
// grows with the scale, as the payments do, so that a large demo's balances keep within the
// width of the file's amounts.
void Opening(fb::Transaction& tx, int scale)
{
    execute(tx,
        "INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, HISTO, NOME) "
        "SELECT 0, D.CONTA, D.CONTAD, ?, 0, D.SALDOINICIAL * ?, ?, ? FROM DESCON_DETALHE D "
        "WHERE D.SALDOINICIAL IS NOT NULL ORDER BY D.CONTAD",
        { day(1, 1), 2 * scale - 1, QStringLiteral("IMPLANTAÇÃO DO SALDO DO EXERCÍCIO ANTERIOR"),
            QStringLiteral("Saldo Anterior") });
}

struct Transfer
{
    const char* from;
    int fromDetail;
    const char* to;
    int toDetail;
    int dayOfMonth;
    double value;
    const char* history;
};

// Every closed month: the free account's counterpart to the agreements' account (different
// accounts, one source), its contribution to FUNDEB 40% (different accounts and sources, booked
// by the balances file on the origin account under the destination's source) and a move between
// the two sources of the FUNDEB account (one account, two sources: only its two movements show).
const Transfer MonthlyTransfers[] = {
    { "102340", 2, "708125", 7, 10, 25000.00, "CONTRAPARTIDA DE CONVÊNIOS" },
    { "102340", 2, "204561", 4, 12, 10000.00, "COMPLEMENTAÇÃO DO FUNDEB 40%" },
    { "204561", 3, "204561", 4, 15, 5000.00, "REMANEJAMENTO ENTRE FONTES DO FUNDEB" },
};

void Transfers(fb::Transaction& tx)
{
    fb::Statement transfer(tx,
        QStringLiteral(
            "INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADESTINO, CONTADORIGEM, "
            "CONTADDESTINO, VALOR, DTLAN, HISTO) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)"));
    fb::Statement movement(tx,
        QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NTRANSF, HISTO, NOME) "
                       "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int number = 0;
    for (int month = 1; month <= DemoDatabase::ClosedMonths; ++month)
        for (const Transfer& t : MonthlyTransfers) {
            const QDate date = day(month, t.dayOfMonth);
            const QString history = QString::fromUtf8(t.history);
            const QString name = QStringLiteral("Transferência Bancária");
            transfer.SetParams({ ++number, QLatin1String(t.from), QLatin1String(t.to), t.fromDetail,
                t.toDetail, t.value, date, history });
            transfer.Execute(tx);
            movement.SetParams(
                { QLatin1String(t.from), t.fromDetail, date, t.value, 0.0, number, history, name });
            movement.Execute(tx);
            movement.SetParams(
                { QLatin1String(t.to), t.toDetail, date, 0.0, t.value, number, history, name });
            movement.Execute(tx);
        }
}

// Service payments of the city hall retain 5% of municipal service tax (ISS), compensated in
// the payment: the tax is received as the revenue line's own receipt in the paying account, and
// the balances file counts it both in and out. The bank's rows of the compensation are booked
// with the demo's other compensated retentions, once every payment exists.
int Retentions(fb::Transaction& tx)
{
    const int issLine = 2; // ISSQN, a budget revenue line of the city hall (free source)
    ClientDataSet payments;
    fb::FetchSql(tx,
        QStringLiteral("SELECT S.PKEMP, S.NUMSUB, S.VAPAG, O.ORDPG, O.DTPAG, R.CONTA, R.CONTAD, R.CHEQN "
                       "FROM DESSUB S JOIN SUBORD B ON B.PKEMP = S.PKEMP AND B.NUMSUB = S.NUMSUB "
                       "JOIN ORDPAG O ON O.ORDPG = B.ORDPG JOIN RATEIO_PAGAMENTO R ON R.ORDPG = O.ORDPG "
                       "WHERE S.FICHA = ? AND S.DTPAG IS NOT NULL ORDER BY O.ORDPG"),
        payments, { issLine });
    // One payment in three of each month from January to March retains, so that the receipts grow
    // with the scale (the months after have too few payments a line for a third of them to).
    QHash<int, int> seen;
    int receipts = 0;
    for (payments.First(); !payments.Eof(); payments.Next()) {
        const auto field
            = [&payments](const char* name) { return payments.FieldByName(QLatin1String(name)); };
        const int month = field("DTPAG").AsDate().month();
        if (month > DemoDatabase::DetailedMonths || seen[month]++ % 3 != 0)
            continue;
        ++receipts;
        const double tax = cents(field("VAPAG").AsFloat() * 0.05);
        const QVariant pkemp = field("PKEMP").Value();
        const QVariant numsub = field("NUMSUB").Value();
        const QVariant order = field("ORDPG").Value();
        const QVariant conta = field("CONTA").Value();
        const QVariant contad = field("CONTAD").Value();
        execute(tx,
            "INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, CONTA, CONTAD, COMP) VALUES (0, ?, ?, ?, "
            "?, ?, ?, "
            "'S')",
            { pkemp, numsub, issLine, tax, conta, contad });
        execute(tx,
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CONTA, CONTAD) VALUES (0, ?, ?, ?, ?, ?, "
            "?)",
            { issLine, field("DTPAG").Value(), tax,
                QStringLiteral("ISS RETIDO NA ORDEM DE PAGAMENTO %1").arg(order.toInt()), conta, contad });
        execute(tx, "UPDATE DESSUB SET DESCO = ? WHERE PKEMP = ? AND NUMSUB = ?", { tax, pkemp, numsub });
        execute(tx, "UPDATE ORDPAG SET DESCO = ? WHERE ORDPG = ?", { tax, order });
        execute(tx, "UPDATE RATEIO_PAGAMENTO SET DESCO = ? WHERE ORDPG = ?", { tax, order });
    }
    return receipts;
}

// The code of an account's level (1 to 7): its digits up to that level, zero-filled to nine.
QString LevelCode(const QString& balco, int level)
{
    static const int end[] = { 1, 2, 3, 4, 5, 7, 9 };
    const int n = end[level - 1];
    return balco.left(n) + QString(9 - n, QLatin1Char('0'));
}

// The chart's level columns as the suite keeps them (each level's own code), a synthetic account
// for every level above each account, and the months in which the accounts were sent: the upper
// levels and the accounts in use since January, newer ones in February and March, one not before April and
// the restos inscription's in December.
void Chart(fb::Transaction& tx)
{
    ClientDataSet chart;
    fb::FetchSql(tx, QStringLiteral("SELECT BALCO, TITCO FROM CONPLA_TCE ORDER BY BALCO"), chart);
    QSet<QString> codes;
    QList<QString> accounts;
    for (chart.First(); !chart.Eof(); chart.Next()) {
        codes.insert(chart.FieldByName(QStringLiteral("BALCO")).AsString());
        accounts << chart.FieldByName(QStringLiteral("BALCO")).AsString();
    }
    const char* insert
        = "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESCRITURACAO, CODIGO_TCE, ENVIADO_TCE, "
          "IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    struct Added
    {
        const char* balco;
        const char* title;
        const char* nature;
        const char* sent;
        const char* surplus;
    };
    const Added added[] = {
        { "114110100", "APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA", "D", "02", "F" },
        { "114110200", "FUNDOS DE INVESTIMENTO", "D", "02", "F" },
        { "111111901", "BANCOS CONTA MOVIMENTO - RECURSOS VINCULADOS\r\nFUNDEB", "D", "03", "F" },
        { "218810401", "IRRF RETIDO", "C", "03", "P" },
        { "237110000", "SUPERÁVITS OU DÉFICITS ACUMULADOS", "C", "01", "P" },
        { "631100000", "RESTOS A PAGAR NÃO PROCESSADOS A LIQUIDAR", "C", "04", nullptr },
        // The year's closing inscribes the restos a pagar in December.
        { "531100000", "RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS", "D", "12", nullptr },
        { "532100000", "RESTOS A PAGAR PROCESSADOS INSCRITOS", "D", "12", nullptr },
        { "632100000", "RESTOS A PAGAR PROCESSADOS A PAGAR", "C", "12", nullptr },
    };
    for (const Added& a : added) {
        execute(tx, insert,
            { QLatin1String(a.balco), QString::fromUtf8(a.title), "A", QLatin1String(a.nature), "S",
                QLatin1String(a.balco), QLatin1String(a.sent),
                a.surplus ? QVariant(QLatin1String(a.surplus)) : QVariant() });
        codes.insert(QLatin1String(a.balco));
        accounts << QLatin1String(a.balco);
    }
    // The chart's summary accounts: the first two levels carry their nature, the others take that
    // of the next analytic account; the credit controls' group, last in the chart, has no analytic
    // account after it and so no nature: it is left out of the file without a message.
    const QHash<QString, QString> names { { "1", "ATIVO" }, { "2", "PASSIVO E PATRIMÔNIO LÍQUIDO" },
        { "3", "VARIAÇÃO PATRIMONIAL DIMINUTIVA" }, { "4", "VARIAÇÃO PATRIMONIAL AUMENTATIVA" },
        { "5", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO" },
        { "6", "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO" }, { "8", "CONTROLES CREDORES" } };
    const QHash<QString, QString> natures { { "1", "D" }, { "2", "C" }, { "3", "D" }, { "4", "C" },
        { "5", "D" }, { "6", "C" } };
    QList<QString> all = accounts;
    all << QStringLiteral("800000000");
    for (const QString& balco : std::as_const(all))
        for (int level = 1; level <= 6; ++level) {
            const QString code = LevelCode(balco, level);
            if (codes.contains(code))
                continue;
            codes.insert(code);
            const QString group = code.left(1);
            const bool top = level <= 2;
            execute(tx, insert,
                { code,
                    level == 1 ? names.value(group)
                               : QStringLiteral("GRUPO %1 - NÍVEL %2").arg(code).arg(level),
                    "S", top ? QVariant(natures.value(group)) : QVariant(), "N", code, "01", QVariant() });
        }
    fb::Statement levels(tx,
        QStringLiteral(
            "UPDATE CONPLA_TCE SET N1 = ?, N2 = ?, N3 = ?, N4 = ?, N5 = ?, N6 = ?, N7 = ? WHERE BALCO = ?"));
    for (const QString& balco : std::as_const(codes)) {
        QVariantList values;
        for (int level = 1; level <= 7; ++level)
            values << LevelCode(balco, level);
        values << balco;
        levels.SetParams(values);
        levels.Execute(tx);
    }
}

} // namespace

int DemoAccountFiles(fb::Transaction& tx, int scale, bool faulty)
{
    // The installation sends its chart of accounts.
    execute(tx, "UPDATE CADCLI SET TCEMS_PLANOCONTA = '1'");
    Accounts(tx);
    Opening(tx, qMax(1, scale));
    Transfers(tx);
    const int receipts = Retentions(tx);
    Chart(tx);
    if (faulty) {
        // The health fund's unit type differs from the court's organ-type file (the chart of
        // accounts' organ check). The balances file's own check, an empty organ code, cannot
        // be reached by a run: the run refuses to start without the organ code.
        execute(tx, "UPDATE TABEMPRESA SET TIPO_TCE = ? WHERE EMPRESA = ?", { "5", 3 });
    }
    return receipts;
}

} // namespace sicom
