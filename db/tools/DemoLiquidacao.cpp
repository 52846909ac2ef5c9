#include "db/tools/DemoLiquidacao.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>

namespace sicom {

namespace {

int Scalar(fb::Transaction& tx, const QString& sql, const QVariantList& params = {})
{
    ClientDataSet result;
    fb::FetchSql(tx, sql, result, params);
    result.First();
    return result.Eof() ? 0 : result.FieldByName(result.FieldDefs().at(0).name).AsInteger();
}

void Execute(fb::Transaction& tx, const char* sql, const QVariantList& params = {})
{
    ExecuteDemoSql(tx, sql, params);
}

QDate Day(int month, int day)
{
    return QDate(DemoDatabase::Year, month, day);
}

const QString Dessub = QStringLiteral(
    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, NUMLIQ, FICHA, DATAE, VADEM, VAPAG, DESCO, DOC, NUMERODOC, "
    "SERIEDOC, VINGRUPO, VINCODIGO, PRODU) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, '000', '000', ?)");
const QString Despes
    = QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, "
                     "REFORCO, DESDOBRO, "
                     "CFPRO_ANT, CATEC_ANT, CODLO_ANT, FRG, FRC, VINGRUPO, ANO_RESTO, PRODU) "
                     "VALUES (?, ?, 'OR', ?, ?, ?, 0, ?, ?, 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString Nota = QStringLiteral(
    "INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?, ?, ?)");

// Columns the liquidation files read that the movements leave empty.
void Registers(fb::Transaction& tx)
{
    // The element of expense in its parts (CATEC 339039000000: 3, 3, 90, 39).
    Execute(tx,
        "UPDATE DESDIS SET GRUPO = SUBSTRING(CATEC FROM 2 FOR 1), MODALIDADE = SUBSTRING(CATEC FROM 3 FOR "
        "2), "
        "ELEMENTO = SUBSTRING(CATEC FROM 5 FOR 2)");
    // Each budget unit's expense authoriser is the entity's authority (extra-budget lines name
    // no unit); the faulty variant's lines of function 99 keep their unit without one.
    Execute(tx,
        "MERGE INTO TABAUTORIZADOR t USING (SELECT DISTINCT c.PODER, c.ORGAO, c.UNIDADE, e.CPF_AUTORID, "
        "e.NOME_AUTORID FROM DESDIS c JOIN TABEMPRESA e ON e.EMPRESA = c.EMPRESA "
        "WHERE c.PODER IS NOT NULL AND c.ORGAO IS NOT NULL AND c.UNIDADE IS NOT NULL "
        "AND c.FUNCAO IS DISTINCT FROM '99') s "
        "ON t.PODER = s.PODER AND t.ORGAO = s.ORGAO AND t.UNIDADE = s.UNIDADE "
        "WHEN NOT MATCHED THEN INSERT (PODER, ORGAO, UNIDADE, CPF, NOME) "
        "VALUES (s.PODER, s.ORGAO, s.UNIDADE, s.CPF_AUTORID, s.NOME_AUTORID)");
    // The unit of 2016 that the restos a pagar were committed in (CODLO_ANT 010101).
    Execute(tx,
        "MERGE INTO TABAUTORIZADOR t USING (SELECT CPF_AUTORID, NOME_AUTORID FROM TABEMPRESA WHERE EMPRESA = "
        "1) s "
        "ON t.PODER = '01' AND t.ORGAO = '01' AND t.UNIDADE = '01' "
        "WHEN NOT MATCHED THEN INSERT (PODER, ORGAO, UNIDADE, CPF, NOME) "
        "VALUES ('01', '01', '01', s.CPF_AUTORID, s.NOME_AUTORID)");
    // Person kind 1 is a company; companies carry their state and municipal registrations.
    Execute(tx,
        "UPDATE DESFOR SET CODTIP = CASE CODTIP WHEN 'J' THEN '1' WHEN 'F' THEN '2' ELSE CODTIP END, "
        "INEST = CASE WHEN CODTIP IN ('J', '1') THEN '28' || LPAD(CAST(CODIF AS VARCHAR(10)), 7, '0') END, "
        "NIM = CASE WHEN CODTIP IN ('J', '1') THEN LPAD(CAST(CODIF * 131 AS VARCHAR(10)), 6, '0') END");
}

// Every document kind: the city hall's invoice lines (services, FUNDEB 40%, works) take
// turns of contract, daily allowance, ticket and others; each keeps its note, so a daily
// allowance is never sent without one.
void DocumentKinds(fb::Transaction& tx)
{
    const char* kinds[] = { "CONTRATO", "DIÁRIA", "BILHETE PASSAGEM", "OUTROS" };
    for (int i = 0; i < 4; ++i)
        fb::ExecuteSql(tx,
            QStringLiteral("UPDATE DESSUB SET DOC = ? WHERE DOC = 'NOTA FISCAL' AND FICHA IN (2, 4, 5) "
                           "AND MOD(PKEMP, 6) = ?"),
            { QString::fromUtf8(kinds[i]), i });
}

// March's unpaid liquidations are annulled in part the day after.
void Annulments(fb::Transaction& tx, DemoDatabaseResult& result)
{
    ClientDataSet unpaid;
    fb::FetchSql(tx,
        QStringLiteral("SELECT s.PKEMP, s.FICHA, s.DATAE, CAST(s.VADEM AS NUMERIC(15,2)) AS VADEM, s.DOC, "
                       "s.NUMLIQ, s.PRODU FROM DESSUB s WHERE s.NUMSUB = 1 AND s.VAPAG = 0 AND s.VADEM > 0 "
                       "AND s.DATAE BETWEEN ? AND ? ORDER BY s.PKEMP"),
        unpaid,
        { Day(DemoDatabase::DetailedMonths, 1),
            Day(DemoDatabase::DetailedMonths, 1).addMonths(1).addDays(-1) });
    fb::Statement insert(tx, Dessub);
    for (unpaid.First(); !unpaid.Eof(); unpaid.Next()) {
        const double value = qRound64(unpaid.FieldByName(QStringLiteral("VADEM")).AsFloat() * 10.0) / 100.0;
        insert.SetParams({ unpaid.FieldByName(QStringLiteral("PKEMP")).AsInteger(), 2, 1,
            unpaid.FieldByName(QStringLiteral("NUMLIQ")).AsInteger(),
            unpaid.FieldByName(QStringLiteral("FICHA")).AsInteger(),
            unpaid.FieldByName(QStringLiteral("DATAE")).AsDate().addDays(1), -value,
            unpaid.FieldByName(QStringLiteral("DOC")).AsString(), QVariant(), QVariant(),
            QStringLiteral("ANULAÇÃO PARCIAL DA ")
                + unpaid.FieldByName(QStringLiteral("PRODU")).AsString().left(400) });
        insert.Execute(tx);
        ++result.liquidations;
    }
}

// Commitments of 2016 left unpaid (restos a pagar) on an extra-budget line of the city hall's
// restos account, liquidated month by month with their invoices; one of March's is annulled in
// part.
void Restos(fb::Transaction& tx, int scale, DemoDatabaseResult& result)
{
    const int ficha = Scalar(tx, QStringLiteral("SELECT MAX(FICHA) FROM DESDIS")) + 1;
    Execute(tx,
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, CREDITO, EXTRA, FICHA_EXTRA, BALCO, "
        "FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, TIPO) SELECT CAST(? AS INTEGER), 1, 'E', '01', '01', "
        "'04', '122', '0001', '2001', '339039000000', '3', '3', '90', '39', 0, 0, 'S', MIN(X.EXTRA), "
        "'321110100', '1', '00', '000', '000', 'RP' FROM EXTRA X WHERE X.EMPRESA = 1 AND X.BALCO "
        "STARTING WITH '3211'",
        { ficha });
    int pkemp = Scalar(tx, QStringLiteral("SELECT MAX(PKEMP) FROM DESPES"));
    int nota = Scalar(tx, QStringLiteral("SELECT MAX(ID) FROM NOTA"));
    fb::Statement commitment(tx, Despes);
    fb::Statement liquidation(tx, Dessub);
    fb::Statement note(tx, Nota);
    const int perMonth = 2 * scale;
    for (int month = 1; month <= DemoDatabase::DetailedMonths; ++month)
        for (int i = 0; i < perMonth; ++i) {
            ++pkemp;
            const int number = 9000 + (month - 1) * perMonth + i + 1;
            const double value = 1500.0 + 250.0 * ((pkemp * 7) % 11);
            const int creditor = 2 + pkemp % 7;
            commitment.SetParams({ pkemp, number, ficha, QDate(DemoDatabase::Year - 1, 11, 1 + i % 28), value,
                value, creditor, "00", "04.122.0001.2001", "3.3.90.39.00", "010101", "1", "00", "000",
                DemoDatabase::Year - 1, QStringLiteral("MATERIAL DE EXPEDIENTE - RESTOS A PAGAR DE 2016") });
            commitment.Execute(tx);
            ++result.commitments;
            const QDate liquidated = Day(month, 3 + i % 20);
            const QString invoice = QString::number(70000 + pkemp);
            liquidation.SetParams(
                { pkemp, 1, QVariant(), QVariant(), ficha, liquidated, value, "NOTA FISCAL", invoice, "1",
                    QStringLiteral("LIQUIDAÇÃO DE RESTOS A PAGAR DO EMPENHO %1/2016").arg(number) });
            liquidation.Execute(tx);
            ++result.liquidations;
            note.SetParams({ ++nota, pkemp, 1, invoice, "1", liquidated, value });
            note.Execute(tx);
            if (month == DemoDatabase::DetailedMonths && i == 0) {
                liquidation.SetParams(
                    { pkemp, 2, 1, QVariant(), ficha, liquidated.addDays(1), -250.0, "NOTA FISCAL",
                        QVariant(), QVariant(), QStringLiteral("ANULAÇÃO PARCIAL DE RESTOS A PAGAR") });
                liquidation.Execute(tx);
                ++result.liquidations;
            }
        }
}

// One case per check of LQD and ALQ, in the city hall's March, on a budget line of
// its own (function 99, sub-function 999, a unit without authoriser).
void FaultyRows(fb::Transaction& tx, DemoDatabaseResult& result)
{
    const int ficha = Scalar(tx, QStringLiteral("SELECT MAX(FICHA) FROM DESDIS")) + 1;
    Execute(tx,
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CATEC, "
        "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, CREDITO, EXTRA, BALCO, FONGRUPO, FONCODIGO, "
        "VINGRUPO, "
        "VINCODIGO, TIPO) VALUES (?, 1, 'E', '09', '09', '99', '999', '0001', '2001', '339039000000', '3', "
        "'3', "
        "'90', '39', 10000, 0, 'N', '522110100', '1', '00', '000', '000', 'OR')",
        { ficha });
    const int codif = Scalar(tx, QStringLiteral("SELECT MAX(CODIF) FROM DESFOR"));
    const QString creditor = QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CEP, UF) VALUES (?, ?, ?, ?, ?, ?)");
    fb::ExecuteSql(tx, creditor,
        { codif + 1, QStringLiteral("CREDOR SEM DOCUMENTO"), QVariant(), "2", "79990-000", "MS" });
    fb::ExecuteSql(tx, creditor,
        { codif + 2, QStringLiteral("CREDOR COM CPF ERRADO"), "529.982.247-26", "2", QVariant(),
            QVariant() });
    fb::ExecuteSql(tx, creditor,
        { codif + 3, QStringLiteral("EMPRESA COM CNPJ ERRADO"), "11.222.333/0001-82", "1", "79990-000",
            "MS" });

    int pkemp = Scalar(tx, QStringLiteral("SELECT MAX(PKEMP) FROM DESPES"));
    const int number = Scalar(tx,
        QStringLiteral("SELECT MAX(d.NEMPG) FROM DESPES d JOIN DESDIS c ON c.FICHA = d.FICHA "
                       "WHERE c.EMPRESA = 1"));
    const int month = DemoDatabase::DetailedMonths;
    fb::Statement commitment(tx, Despes);
    fb::Statement liquidation(tx, Dessub);
    const auto commit = [&](int offset, int creditorCode) {
        commitment.SetParams({ pkemp + offset, number + offset, ficha, Day(month, 2), 3000.0, 3000.0,
            creditorCode, "01", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
            QVariant(), QStringLiteral("EMPENHO COM FALHAS PARA A LIQUIDAÇÃO") });
        commitment.Execute(tx);
        ++result.commitments;
    };
    const auto liquidate = [&](int offset, int numsub, const QVariant& numsuba, int day, double value,
                               const char* doc, const QString& description) {
        liquidation.SetParams({ pkemp + offset, numsub, numsuba, QVariant(), ficha, Day(month, day), value,
            QString::fromUtf8(doc), "1", QVariant(), description });
        liquidation.Execute(tx);
        ++result.liquidations;
    };
    // A creditor without tax number: a number of seven digits, no description, an unknown
    // document (annulled: both numbers too long, unknown kind); a daily allowance without note.
    commit(1, codif + 1);
    liquidate(1, 1234567, QVariant(), 5, 1000.0, "BOLETO", QString());
    liquidate(1, 2, QVariant(), 6, 500.0, "DIÁRIA", QStringLiteral("DIÁRIA SEM NOTA"));
    liquidate(1, 1234568, 1234567, 7, -100.0, "BOLETO", QStringLiteral("ANULAÇÃO"));
    // An invalid CPF without state or CEP: a note without number or series and of value 0; its
    // annulment carries a note of value 0.
    commit(2, codif + 2);
    liquidate(2, 1, QVariant(), 5, 800.0, "NOTA FISCAL", QStringLiteral("NOTA INCOMPLETA"));
    liquidate(2, 2, 1, 8, -80.0, "NOTA FISCAL", QStringLiteral("ANULAÇÃO"));
    int nota = Scalar(tx, QStringLiteral("SELECT MAX(ID) FROM NOTA"));
    fb::ExecuteSql(tx, Nota, { ++nota, pkemp + 2, 1, "", " ", Day(month, 5), 0.0 });
    fb::ExecuteSql(tx, Nota, { ++nota, pkemp + 2, 2, "1", "1", Day(month, 8), 0.0 });
    // An invalid CNPJ, and an annulment typed by hand (not linked to its liquidation).
    commit(3, codif + 3);
    liquidate(3, 1, QVariant(), 5, 700.0, "RECIBO", QStringLiteral("RECIBO"));
    liquidate(3, 2, QVariant(), 9, -70.0, "RECIBO", QStringLiteral("ANULAÇÃO MANUAL"));
    // A restos commitment without a funding source, on a restos line without one either.
    Execute(tx,
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, CREDITO, EXTRA, BALCO, TIPO) VALUES (?, 1, "
        "'E', "
        "'01', '01', '04', '122', '0001', '2001', '339039000000', '3', '3', '90', '39', 0, 0, 'N', "
        "'321110100', 'RP')",
        { ficha + 1 });
    fb::ExecuteSql(tx, Despes,
        { pkemp + 5, number + 5, ficha + 1, QDate(DemoDatabase::Year - 1, 11, 3), 900.0, 900.0, codif + 3,
            "00", "04.122.0001.2001", "3.3.90.39.00", "010101", QVariant(), QVariant(), QVariant(),
            DemoDatabase::Year - 1, QStringLiteral("RESTOS A PAGAR SEM FONTE DE RECURSOS") });
    ++result.commitments;
    fb::ExecuteSql(tx, Dessub,
        { pkemp + 5, 1, QVariant(), QVariant(), ficha + 1, Day(month, 5), 900.0, "RECIBO", "5", "1",
            QStringLiteral("LIQUIDAÇÃO DE RESTOS SEM FONTE") });
    fb::ExecuteSql(tx, Dessub,
        { pkemp + 5, 2, 1, QVariant(), ficha + 1, Day(month, 6), -90.0, "RECIBO", QVariant(), QVariant(),
            QStringLiteral("ANULAÇÃO DE RESTOS SEM FONTE") });
    result.liquidations += 2;
}

} // namespace

void FillLiquidations(fb::Transaction& transaction, int scale, bool faulty, DemoDatabaseResult& result)
{
    Registers(transaction);
    DocumentKinds(transaction);
    Annulments(transaction, result);
    Restos(transaction, qMax(1, scale), result);
    if (faulty)
        FaultyRows(transaction, result);
}

} // namespace sicom
