#include "db/tools/DemoAnalise.h"

#include "db/tools/DemoDatabase.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QDate>
#include <QMap>

#include <stdexcept>
#include <utility>

namespace sicom {

namespace {

constexpr int CityHall = 1;
constexpr int Chamber = 2;
constexpr double ChamberShare = 125000.00; // the monthly duodécimo of the base demo
constexpr int ShareExpenseLine = 1790; // city hall's extra-budget line paying it
constexpr int ShareRevenueLine = 1790; // chamber's extra-budget line receiving it
constexpr int ChamberCreditor = 90;
constexpr int ShareOrders = 800000; // the shares' extra-budget order numbers, far from the others

void Execute(fb::Transaction& tx, const char* sql, const QVariantList& values = {})
{
    ExecuteDemoSql(tx, sql, values);
}

QDate Day(int month, int day)
{
    return QDate(DemoDatabase::Year, month, day);
}

void ChamberShares(fb::Transaction& tx, int scale, DemoDatabaseResult& result)
{
    Execute(tx,
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CEP, UF, CIDADE) VALUES (?, ?, ?, '1', '79990-000', "
        "'MS', 'ARARAS DO SUL')",
        { ChamberCreditor, QStringLiteral("CÂMARA MUNICIPAL DE ARARAS DO SUL"),
            FormatCnpj(CompleteCnpj(QStringLiteral("031245990001"))) });
    // Both sides are extra-budget accounts of their entity with the court's type of a transfer
    // between entities, so that the extra-budget file reports the share on each bank account.
    const auto account = [&tx](int entity, int line, const char* balco, const QString& description,
                             int breakdown, const QString& breakdownName) {
        Execute(tx,
            "INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, "
            "DESCR_DESDOBRA) "
            "VALUES (?, 4, 1, ?, ?, ?)",
            { line, breakdown, description, breakdownName });
        Execute(tx,
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, COD_TIPOEXTRA, VINGRUPO, VINCODIGO) "
            "VALUES (?, ?, ?, ?, ?, '000', '000')",
            { line, entity, QString::fromLatin1(balco), description, line });
    };
    account(CityHall, ShareExpenseLine, "351120000", QStringLiteral("TRANSFERÊNCIA FINANCEIRA À CÂMARA"), 1,
        QStringLiteral("REPASSE À CÂMARA MUNICIPAL"));
    account(Chamber, ShareRevenueLine + 1, "451120", QStringLiteral("TRANSFERÊNCIA FINANCEIRA RECEBIDA"), 2,
        QStringLiteral("DUODÉCIMO RECEBIDO DA PREFEITURA"));
    Execute(tx,
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, FONGRUPO, FONCODIGO, VINGRUPO, "
        "VINCODIGO, TIPO) VALUES (?, ?, 'S', ?, '351120000', '1', '00', '000', '000', 'EX')",
        { ShareExpenseLine, CityHall, ShareExpenseLine });
    Execute(tx,
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO, VINGRUPO, "
        "VINCODIGO, BALCO, TIPO) "
        "VALUES (?, NULL, ?, 'S', ?, '1', '00', '000', '000', '451120', 'EX')",
        { ShareRevenueLine, Chamber, ShareRevenueLine + 1 });
    ClientDataSet last;
    fb::FetchSql(tx,
        QStringLiteral("SELECT COALESCE(MAX(E.NEMPG), 0) AS NEMPG, (SELECT COALESCE(MAX(ID), 0) FROM "
                       "RATEIO_PAGAMENTO) AS RATEIO FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                       "WHERE D.EMPRESA = ?"),
        last, { CityHall });
    int number = last.FieldByName(QStringLiteral("NEMPG")).AsInteger();
    int split = last.FieldByName(QStringLiteral("RATEIO")).AsInteger();
    fb::Statement payment(tx,
        QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, DTPAG, "
            "CODIF, REFORCO, SUBEM, PRODU) VALUES (0, ?, 'EX', ?, ?, ?, ?, ?, ?, ?, 'N', '1', ?) "
            "RETURNING PKEMP"));
    // The payment's liquidation and its split over the city hall's free account, whose debit
    // the transfer between the entities books; the split carries the extra-budget order number.
    fb::Statement liquidation(tx,
        QStringLiteral(
            "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, FICHA, DATAE, VADEM, VAPAG, DESCO, DTPAG, "
            "DOC, PRODU) SELECT PKEMP, 1, 1, FICHA, DATAE, VADEM, VAPAG, 0, DTPAG, 'RECIBO', PRODU "
            "FROM DESPES WHERE PKEMP = ?"));
    fb::Statement splitRow(tx,
        QStringLiteral(
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, EMPRESA, CONTA, "
            "CONTAD, CHEQN, TIPODOCFINAN, VALOR, DESCO, DTLAN) SELECT ?, PKEMP, 1, NEMPG, ?, ?, ?, "
            "'102340', 2, ?, '5', VAPAG, 0, DTPAG FROM DESPES WHERE PKEMP = ?"));
    fb::Statement receipt(tx,
        QStringLiteral(
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD, TRANSFENTIDADE) "
            "VALUES (0, ?, ?, ?, ?, ?, '305672', 5, ?)"));
    // Paid and received in as many instalments as the demo's scale, so that its movements grow
    // with it; the instalments of a month add up to the one bank movement of each side.
    const int instalments = qMax(1, scale);
    int shares = 0;
    for (int month = 1; month <= DemoDatabase::ClosedMonths; ++month) {
        const QDate day = Day(month, 20);
        const QString history = QStringLiteral("REPASSE DO DUODÉCIMO %1/%2")
                                    .arg(month, 2, 10, QLatin1Char('0'))
                                    .arg(DemoDatabase::Year);
        const double part = qRound64(ChamberShare * 100.0 / instalments) / 100.0;
        for (int i = 0; i < instalments; ++i) {
            const double value = i + 1 < instalments ? part : ChamberShare - part * (instalments - 1);
            payment.SetParams(
                { ++number, ShareExpenseLine, day, value, value, value, day, ChamberCreditor, history });
            // Read back by its key: the line's payments all share one FICHA.
            const QVariant key = payment.ExecuteSingleRow(tx).value().at(0);
            liquidation.SetParams({ key });
            liquidation.Execute(tx);
            const int order = ShareOrders + ++shares;
            splitRow.SetParams({ ++split, order, order, CityHall, QStringLiteral("TED%1").arg(order), key });
            splitRow.Execute(tx);
            receipt.SetParams({ ShareRevenueLine, day, day, value, history, month });
            receipt.Execute(tx);
            ++result.commitments;
            ++result.liquidations;
            ++result.receipts;
        }
    }
}

// The city hall's March: at least one row for each check.
void Inconsistencies(fb::Transaction& tx, DemoDatabaseResult& result)
{
    const QDate march = Day(3, 10);
    const auto commitment = [&](int ficha, const QVariant& creditor, const char* element,
                                const QVariant& work, const QVariant& contract, const char* reinforcement,
                                double value, const QDate& date) {
        Execute(tx,
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, REFORCO, "
            "ELEMENTO, CODOBRA, CONTRATO, PRODU) SELECT 0, COALESCE(MAX(E.NEMPG), 0) + 1, 'OR', ?, ?, ?, 0, "
            "?, ?, "
            "?, ?, ?, ?, 'EMPENHO PARA A ANÁLISE' FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
            "WHERE D.EMPRESA = ?",
            { ficha, date, value, value, creditor, QString::fromLatin1(reinforcement),
                QString::fromLatin1(element), work, contract, CityHall });
        ++result.commitments;
    };
    const QVariant none;

    // 1: a company and a person whose numbers fail their rules, and a kind of its own without
    // a number; a creditor of that kind with a good CPF passes.
    Execute(tx, "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF) VALUES (?, ?, ?, ?, 'MS')",
        { 91, QStringLiteral("COMERCIAL CNPJ ERRADO LTDA"), "03.124.567/0001-00", "1" });
    Execute(tx, "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF) VALUES (?, ?, ?, ?, 'MS')",
        { 92, QStringLiteral("PEDRO DIGITOS IGUAIS"), "111.111.111-11", "2" });
    Execute(tx, "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF) VALUES (?, ?, ?, ?, 'MS')",
        { 93, QStringLiteral("ASSOCIAÇÃO SEM DOCUMENTO"), "123", "3" });
    Execute(tx, "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF) VALUES (?, ?, ?, ?, 'MS')",
        { 94, QStringLiteral("PRODUTOR RURAL"), FormatCpf(CompleteCpf(QStringLiteral("456123789"))), "3" });
    for (int creditor : { 91, 92, 93, 94 })
        commitment(2, creditor, "33903900", none, none, "N", 100.0 * creditor, march);

    // Works: 7001 complete but for its coordinates (seven and nine digits) and its unit, which
    // is not the commitment line's; 7002 with nothing filled in.
    Execute(tx, "UPDATE DESDIS SET CODLO = '010101' WHERE FICHA = 5");
    Execute(tx,
        "INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, EMPRESA, CODLO, DESCRICAO, LOCALIZACAO, BAIRRO, "
        "LAT_INICIAL, LONG_INICIAL, SITUACAO, PRAZO, QUANT, UNIDADE) VALUES (7001, 7001, 2017, ?, '010299', "
        "?, "
        "?, 'CENTRO', '2012345', '540123456', '1', 180, 1200, 'M2')",
        { CityHall, QStringLiteral("PAVIMENTAÇÃO DA RUA DAS PALMEIRAS"),
            QStringLiteral("RUA DAS PALMEIRAS") });
    Execute(tx, "INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, EMPRESA) VALUES (7002, 7002, 2017, ?)",
        { CityHall });
    // 2 and 4: works commitments without a work, and on work 7001.
    commitment(5, 3, "51", none, none, "N", 45000.0, march);
    commitment(5, 3, "51", 7001, none, "N", 52000.0, march);
    // 3: a reinforcement inside the month.
    commitment(2, 2, "33903900", none, none, "S", 1234.5, march);

    // 6, 7 and 8: contracts.
    Execute(tx, "UPDATE CADCLI SET TCEMS_FORNCONTRATO = '1'");
    const char* contract
        = "INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, CODIF, OBJETO, VALCON, DTASSI, VIGENI, "
          "VIGENF, DTPUBL) VALUES (?, ?, 2017, ?, ?, ?, ?, ?, ?, ?)";
    Execute(tx, contract,
        { "0012017", CityHall, 2, QStringLiteral("MATERIAL DE EXPEDIENTE"), 20000.0, Day(1, 5), Day(1, 5),
            Day(12, 31), Day(1, 6) });
    Execute(tx, contract,
        { "0022017", CityHall, 4, QStringLiteral("PEÇAS PARA A FROTA"), 15000.0, Day(1, 9), Day(12, 31),
            Day(1, 10), Day(1, 11) });
    Execute(tx, contract,
        { "0032017", CityHall, 8, QStringLiteral("LICENÇAS DE PROGRAMAS"), 9000.0, Day(2, 1), Day(2, 1),
            Day(12, 31), QDate(DemoDatabase::Year + 1, 2, 1) });
    commitment(2, 3, "33903900", none, "0012017", "N", 800.0, march); // supplier 3, contract's is 2
    commitment(2, 8, "33903900", none, "0032017", "N", 750.0, march); // published next year

    // 9: an order paid in March with a blank history.
    Execute(tx,
        "UPDATE ORDPAG SET PRODU = '   ' WHERE ORDPG = (SELECT MIN(O.ORDPG) FROM ORDPAG O "
        "INNER JOIN SUBORD S ON S.ORDPG = O.ORDPG INNER JOIN DESPES E ON E.PKEMP = S.PKEMP "
        "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA = ? AND O.DTPAG BETWEEN ? AND ?)",
        { CityHall, Day(3, 1), Day(3, 31) });

    // 10: an extra-budget account whose court type lacks its subtype and detailing.
    Execute(tx, "INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, DESCR_SUBTIPO) VALUES (90, 2, ?)",
        { QStringLiteral("CAUÇÕES") });
    Execute(tx,
        "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, COD_TIPOEXTRA, VINGRUPO, VINCODIGO) "
        "VALUES (90, ?, '218810199', ?, 90, '000', '000')",
        { CityHall, QStringLiteral("CAUÇÕES RECEBIDAS") });

    // 11: restos a pagar of 2016 without the earlier year's classification.
    Execute(tx,
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, FONGRUPO, FONCODIGO, VINGRUPO, "
        "VINCODIGO, TIPO) SELECT 95, X.EMPRESA, 'S', MIN(X.EXTRA), '321110100', '1', '00', '000', "
        "'000', 'RP' FROM EXTRA X WHERE X.EMPRESA = ? AND X.BALCO STARTING WITH '3211' GROUP BY "
        "X.EMPRESA",
        { CityHall });
    Execute(tx,
        "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, REFORCO, "
        "ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, PRODU) VALUES (0, 4321, 'OR', 95, ?, 3000, 0, 3000, 2, "
        "'N', "
        "2016, '0101', '04.122.0001.2001', '3.3.90.39', 'RESTO A PAGAR DE 2016')",
        { QDate(DemoDatabase::Year - 1, 11, 4) });
    ++result.commitments;

    // 12: a bank fee debited with no payment behind it.
    Execute(tx,
        "INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, HISTO) "
        "VALUES (0, '102340', 2, ?, 48.9, 0, ?)",
        { Day(3, 28), QStringLiteral("TARIFA BANCÁRIA SEM EMPENHO") });

    // 13: a unit the adjustments cannot map to a court code.
    Execute(tx, "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO) VALUES ('RS', 'RESMA')");

    // 14: the budget names a use of the source that the expense line does not.
    Execute(tx, "UPDATE DESORC SET FONINDUSO = '1' WHERE FICHA = 2");
}

// Restos a pagar carry the earlier year's whole classification: the unit, and the program with
// its sub-action after the action (the files read characters 1 to 16 only).
void RestosClassification(fb::Transaction& tx)
{
    Execute(tx,
        "UPDATE DESPES SET CFPRO_ANT = CFPRO_ANT || '.0000' WHERE CHAR_LENGTH(TRIM(CFPRO_ANT)) = 16 "
        "AND FICHA IN (SELECT FICHA FROM DESDIS WHERE BALCO LIKE '3211%')");
    Execute(tx,
        "UPDATE DESPES E SET CODLO_ANT = (SELECT LPAD(D.EMPRESA, 2, '0') || '0101' FROM DESDIS D "
        "WHERE D.FICHA = E.FICHA) WHERE E.CODLO_ANT IS NULL "
        "AND E.FICHA IN (SELECT FICHA FROM DESDIS WHERE BALCO LIKE '3211%')");
}

// Retentions on budget revenue lines settled in the payment (compensated), as the suite books
// them: the order's bank split pays the net amount and a deduction split the retained part, so
// the payment files report the gross amount. A retention received on the paying account (it
// names the account, and its receipt is there) is compensated on the bank too: the payment's
// debit shows the net amount, and the retained part leaves as a deduction row and comes back as
// the receipt's row, both of which the balances file leaves to the compensated retentions it
// counts in and out. A retention without an account stays in the payment's gross debit.
void CompensatedDeductions(fb::Transaction& tx)
{
    ClientDataSet rows;
    fb::FetchSql(tx,
        QStringLiteral(
            "SELECT A.CONTA AS RETIDA, CAST(A.VALOR AS NUMERIC(14, 2)) AS VALOR, R.ID AS RATEIO, "
            "R.CONTA, R.CONTAD, R.CHEQN, R.DTLAN, R.ORDPG FROM DESCSUB A "
            "INNER JOIN RECDIS E ON E.FICHA = A.FICHA "
            "INNER JOIN SUBORD B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB "
            "INNER JOIN ORDPAG O ON O.ORDPG = B.ORDPG "
            "INNER JOIN RATEIO_PAGAMENTO R ON R.ORDPG = O.ORDPG AND R.PKEMP = A.PKEMP "
            "AND R.NUMSUB = A.NUMSUB AND R.VALOR > 0 AND (R.CHEQN IS NULL OR R.CHEQN <> 'DESCONTO') "
            "WHERE A.COMP = 'S' AND A.VALOR > 0 AND E.EXTRA = 'N' AND O.DTPAG IS NOT NULL "
            "ORDER BY R.ID, A.ID"),
        rows);
    const auto field = [&rows](const char* name) { return rows.FieldByName(QLatin1String(name)); };
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const double value = field("VALOR").AsFloat();
        const QVariant split = field("RATEIO").Value();
        Execute(tx,
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, EMPRESA, CONTA, "
            "CONTAD, CHEQN, TIPODOCFINAN, VALOR, DESCO, DTLAN) "
            "SELECT 0, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, "
            "EMPRESA, CONTA, CONTAD, 'DESCONTO', TIPODOCFINAN, ?, 0, DTLAN "
            "FROM RATEIO_PAGAMENTO WHERE ID = ?",
            { value, split });
        Execute(tx, "UPDATE RATEIO_PAGAMENTO SET VALOR = VALOR - ? WHERE ID = ?", { value, split });
        if (field("RETIDA").IsNull())
            continue;
        const QVariant conta = field("CONTA").Value(), contad = field("CONTAD").Value(),
                       day = field("DTLAN").Value();
        const QString history
            = QStringLiteral("RETENÇÃO NA ORDEM DE PAGAMENTO %1").arg(field("ORDPG").AsInteger());
        // Sorted on an expression: ordered by its key the engine would walk the whole cash book
        // in key order instead of reading the account's day through its indexes.
        ClientDataSet debit;
        fb::FetchSql(tx,
            QStringLiteral("SELECT FIRST 1 NLANC FROM ORDCAI WHERE CONTA = ? AND CONTAD = ? AND DTLAN = ? "
                           "AND CHEQN IS NOT DISTINCT FROM ? AND DEBIT >= ? ORDER BY NLANC + 0"),
            debit, { conta, contad, day, field("CHEQN").Value(), value });
        if (debit.IsEmpty())
            throw std::runtime_error("Retenção compensada sem o débito bancário do seu pagamento.");
        Execute(
            tx, "UPDATE ORDCAI SET DEBIT = DEBIT - ? WHERE NLANC = ?", { value, debit.Fields(0).Value() });
        Execute(tx,
            "INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, CHEQN, HISTO) "
            "VALUES (0, ?, ?, ?, ?, 0, 'DESCON', ?)",
            { conta, contad, day, value, history });
        Execute(tx,
            "INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, HISTO, NOME) "
            "VALUES (0, ?, ?, ?, 0, ?, ?, ?)",
            { conta, contad, day, value, history, QStringLiteral("Receita Desc. ") + history });
    }
}

// The cash bulletin of each day: the bank accounts' debits are the day's payments and their
// credits the day's receipts, as the suite books them. The demo's pieces write their own
// movements on the accounts and days of their documents; only the faulty variant's rows leave a
// gap, which is booked on the entity's busiest account. Returns the rows booked.
int CashBulletin(fb::Transaction& tx)
{
    ClientDataSet entities;
    fb::FetchSql(tx,
        QStringLiteral("SELECT DISTINCT EMPRESA FROM DESCON WHERE EMPRESA IS NOT NULL ORDER BY 1"), entities);
    const QString days = QStringLiteral(
        "SELECT CAST('B' AS CHAR(1)) AS TIPO, O.DTLAN AS DIA, SUM(O.DEBIT) AS DEBITO, SUM(O.CREDI) AS "
        "CREDITO "
        "FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA WHERE C.EMPRESA = ? AND O.NTRANSF IS NULL "
        "GROUP BY O.DTLAN "
        "UNION ALL SELECT 'R', R.DTLAN, 0, SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = "
        "R.FICHA "
        "WHERE D.EMPRESA = ? GROUP BY R.DTLAN "
        "UNION ALL SELECT 'P', S.DTPAG, SUM(S.VAPAG), 0 FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = "
        "S.PKEMP "
        "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA = ? AND S.VADEM <> 0 AND S.VAPAG <> 0 "
        "GROUP BY S.DTPAG "
        "UNION ALL SELECT 'P', E.DTPAG, SUM(E.VAPAG), 0 FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = "
        "E.FICHA "
        "WHERE D.EMPRESA = ? AND E.SUBEM = '0' AND E.VADEM <> 0 AND E.VAPAG <> 0 GROUP BY E.DTPAG "
        "UNION ALL SELECT 'A', E.DTPAG, -SUM(E.VAPAG), -SUM(E.VAPAG) FROM DESPES E "
        "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA = ? AND E.SUBEM = '0' AND E.VADEM < 0 "
        "AND E.TPEM = 'DA' GROUP BY E.DTPAG");
    fb::Statement book(tx,
        QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI, HISTO) "
                       "VALUES (0, ?, ?, ?, ?, ?, 'MOVIMENTO DO BOLETIM DE CAIXA')"));
    int booked = 0;
    for (entities.First(); !entities.Eof(); entities.Next()) {
        const QVariant entity = entities.Fields(0).Value();
        ClientDataSet account;
        fb::FetchSql(tx,
            QStringLiteral(
                "SELECT FIRST 1 O.CONTA, O.CONTAD FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = "
                "O.CONTA WHERE C.EMPRESA = ? GROUP BY O.CONTA, O.CONTAD ORDER BY COUNT(*) DESC, 1, 2"),
            account, { entity });
        if (account.IsEmpty())
            continue;
        ClientDataSet rows;
        fb::FetchSql(tx, days, rows, { entity, entity, entity, entity, entity });
        // Per day: what the bank shows, and what the payments and receipts ask of it.
        QMap<QDate, std::pair<double, double>> shown, asked;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QDate day = rows.FieldByName(QStringLiteral("DIA")).AsDate();
            auto& side = rows.FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("B")
                ? shown[day]
                : asked[day];
            side.first += rows.FieldByName(QStringLiteral("DEBITO")).AsFloat();
            side.second += rows.FieldByName(QStringLiteral("CREDITO")).AsFloat();
        }
        const auto cents = [](double value) { return qRound64(value * 100.0) / 100.0; };
        for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
            const std::pair<double, double> bank = shown.value(it.key());
            const double debit = cents(it.value().first - bank.first);
            const double credit = cents(it.value().second - bank.second);
            if (!it.key().isValid() || (debit == 0.0 && credit == 0.0))
                continue;
            book.SetParams({ account.Fields(0).Value(), account.Fields(1).Value(), it.key(), debit, credit });
            book.Execute(tx);
            ++booked;
        }
    }
    return booked;
}

} // namespace

void FillAnalysis(fb::Transaction& transaction, int scale, bool inconsistencies, DemoDatabaseResult& result)
{
    ChamberShares(transaction, scale, result);
    // Every court type of the demo carries its detailing.
    Execute(transaction, "UPDATE TIPO_EXTRA SET CODDESDSUBTIPO = 1 WHERE CODDESDSUBTIPO IS NULL");
    RestosClassification(transaction);
    CompensatedDeductions(transaction);
    result.cashBulletinRows = CashBulletin(transaction);
    if (inconsistencies)
        Inconsistencies(transaction, result);
}

} // namespace sicom
