#include "db/tools/DemoVerificacoes.h"

#include "core/base/Funcoes.h"
#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/UClasseFonteRecPadrao.h"

#include <QDate>

namespace sicom {

namespace {

QString Nature(const QString& courtCode)
{
    const QString digits = OnlyDigit(courtCode);
    return digits.left(digits.startsWith('9') ? 9 : 8);
}

// The suite's own description of each code, as the court's table writes it (cut to the
// suite's column, which cannot hold some of them whole).
void CourtDescriptions(fb::Transaction& tx)
{
    struct Table
    {
        QStringList texts;
        int codeLength;
        const char* update;
        int width;
    };
    const Table tables[] = {
        { TClasseFonteRecPadrao::Grupos(), 1, "UPDATE FONGRUPO SET FONGRUPODESC = ? WHERE FONGRUPO = ?", 70 },
        { TClasseFonteRecPadrao::Especificacoes(), 2,
            "UPDATE FONCODIGO SET FONCODIGODESC = ? WHERE FONCODIGO = ?", 250 },
        { TClasseFonteRecPadrao::Detalhamentos(), 3,
            "UPDATE VINGRUPO SET VINGRUPONOME = ? WHERE VINGRUPO = ?", 50 },
    };
    for (const Table& table : tables) {
        fb::Statement update(tx, QString::fromLatin1(table.update));
        for (const QString& text : table.texts) {
            update.SetParams(
                { text.mid(table.codeLength + 1).left(table.width), text.left(table.codeLength) });
            update.Execute(tx);
        }
    }
}

// The shipped table holds only a few revenue natures: the demo's own lines get theirs.
void StandardTable(fb::Transaction& tx, bool faulty)
{
    const QString year = QStringLiteral("2017");
    fb::Statement insert(tx,
        QStringLiteral(
            "INSERT INTO FONTEREC_PADRAO (ANO, UF, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, "
            "NATUREZAREC, DESCRICAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QList<LinhaFontePadrao> rows = TClasseFonteRecPadrao().Linhas(year);
    ClientDataSet lines;
    fb::FetchSql(tx,
        QStringLiteral("SELECT DISTINCT COD_MS, FONGRUPO, FONCODIGO, VINGRUPO FROM RECDIS WHERE EXTRA = 'N'"),
        lines);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        LinhaFontePadrao row;
        row.ano = year;
        row.uf = QStringLiteral("MS");
        row.naturezaRec = Nature(lines.FieldByName("COD_MS").AsString());
        row.fonGrupo = lines.FieldByName("FONGRUPO").AsString();
        row.fonCodigo = lines.FieldByName("FONCODIGO").AsString();
        row.vinGrupo = lines.FieldByName("VINGRUPO").AsString();
        // Faulty: the court allows the basic-care nature only under another detailing.
        if (faulty && row.naturezaRec == QLatin1String("17213311"))
            row.vinGrupo = QStringLiteral("009");
        const bool covered = std::any_of(rows.begin(), rows.end(), [&row](const LinhaFontePadrao& other) {
            return other.naturezaRec == row.naturezaRec && other.fonGrupo == row.fonGrupo
                && other.fonCodigo == row.fonCodigo
                && (other.vinGrupo == row.vinGrupo || other.vinGrupo == QLatin1String("XXX"));
        });
        if (!covered)
            rows.append(row);
    }
    for (const LinhaFontePadrao& row : rows) {
        insert.SetParams(row.Valores());
        insert.Execute(tx);
    }
}

void BankFields(fb::Transaction& tx)
{
    ClientDataSet accounts;
    fb::FetchSql(
        tx, QStringLiteral("SELECT CONTA, AGENCIA FROM DESCON WHERE CLASSPI IN ('1', '2')"), accounts);
    fb::Statement update(tx,
        QStringLiteral("UPDATE DESCON SET AGENCIA_XML = ?, CONTA_XML = ?, DV_CONTA_XML = ? WHERE CONTA = ?"));
    for (accounts.First(); !accounts.Eof(); accounts.Next()) {
        const QString account = OnlyDigit(accounts.FieldByName("CONTA").AsString());
        update.SetParams({ StrZero(OnlyDigit(accounts.FieldByName("AGENCIA").AsString()).left(4), 4),
            StrZero(account.left(account.size() - 1), 12), account.right(1),
            accounts.FieldByName("CONTA").AsString() });
        update.Execute(tx);
    }
}

// Rows the checks report in runs the whole-remittance test does not need to finish: every
// March run still writes its files (the checks that stop a run regardless of the month are
// shown by the tests of the checks over their own fixtures).
void FaultyRows(fb::Transaction& tx)
{
    // The chamber closed an account in February without its court classification: the
    // chamber's January and February runs stop with it.
    fb::ExecuteSql(tx,
        QStringLiteral(
            "INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, BANCO, AGENCIA, CLASSPI, FONGRUPO, FONCODIGO, "
            "VINGRUPO, VINCODIGO, SALDOINICIAL, SALDO, DATA_ENCERRA) "
            "VALUES (?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?)"),
        { "507894", 2, QStringLiteral("BB - CONTA ENCERRADA"), "111111900", "001", "0789", "1", "00", "000",
            "000", 0.0, 0.0, QDate(2017, 2, 15) });
    // A payment of the city hall in February with no allocation to its commitment.
    fb::ExecuteSql(tx,
        QStringLiteral(
            "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DATAE, DTPAG, VALOR, DESCO, PRODU) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { 900001, 9001, 1, "S", QDate(2017, 2, 10), QDate(2017, 2, 10), 1500.0, 0.0,
            QStringLiteral("PAGAMENTO SEM RATEIO") });
    // The health fund allocated ten reais more than it paid in January.
    fb::ExecuteSql(tx,
        QStringLiteral("UPDATE RATEIO_PAGAMENTO SET VALOR = VALOR + 10 WHERE ID = (SELECT MIN(ID) FROM "
                       "RATEIO_PAGAMENTO WHERE EMPRESA = ? AND DTLAN BETWEEN ? AND ?)"),
        { 3, QDate(2017, 1, 1), QDate(2017, 1, 31) });
}

} // namespace

void FillPreRunChecks(fb::Transaction& transaction, bool faulty)
{
    CourtDescriptions(transaction);
    StandardTable(transaction, faulty);
    BankFields(transaction);
    if (faulty)
        FaultyRows(transaction);
}

} // namespace sicom
