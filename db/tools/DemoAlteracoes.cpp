/*
 * Writes the demo database's budget alterations for the detailed month and the law documents they
 * cite. FillBudgetAlterations works through the caller's transaction: it splits each DESDIS
 * expense class into its parts, adds three budget lines, records decrees in CADDECRETO with their
 * alterations in DESALD, and adds one plan alteration in PPA_CADASTRO. With faulty set, it also
 * adds a line, decrees and alterations built as failing cases. PlaceDemoAlterationLawDocuments
 * writes small text files, named after the laws and chosen by month, into an annex folder, and
 * leaves out one law's document when faulty is set.
 */
#include "db/tools/DemoAlteracoes.h"

#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <stdexcept>

namespace sicom {

namespace {

const int Month = DemoDatabase::DetailedMonths; // March, the demo's month of particular cases

void Execute(fb::Transaction& tx, const char* sql, const QVariantList& values = {})
{
    ExecuteDemoSql(tx, sql, values);
}

QDate Day(int day)
{
    // Every date falls in 2017 within the demo month; for example, Day(10) is 10 March 2017.
    return QDate(2017, Month, day);
}

// Splits catec by position, as the UPDATE does: "449052000000" gives category 4, group 4, modality
// 90 and element 52. The other columns take fixed values.
void Line(fb::Transaction& tx, int ficha, const char* funcao, const char* subfuncao, const char* programa,
    const char* projativ, const char* catec, double dotac, const QVariant& credito)
{
    const QString c = QString::fromLatin1(catec);
    Execute(tx,
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CATEC, "
        "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC, CREDITO, EXTRA, BALCO, FONGRUPO, FONCODIGO, "
        "VINGRUPO, "
        "VINCODIGO, TIPO) VALUES (?, 1, 'E', '01', '01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', '522110100', "
        "'1', "
        "'00', '000', '000', 'OR')",
        { ficha, funcao, subfuncao, programa, projativ, c, c.mid(0, 1), c.mid(1, 1), c.mid(2, 2), c.mid(4, 2),
            dotac, credito });
}

// law and lawDate are QVariants so that a decree can be stored with a null law date.
void Decree(
    fb::Transaction& tx, const char* decree, const QVariant& law, const QVariant& lawDate, const QDate& date)
{
    Execute(tx, "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (?, ?, ?, ?)",
        { decree, law, lawDate, date });
}

// IE is 1 for a positive value and 0 otherwise, so -32000 stores 0.
void Alteration(fb::Transaction& tx, int nlanc, int ficha, const char* decree, double value,
    const QDate& date, const char* type)
{
    Execute(tx,
        "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN, TIPO_MS) VALUES (?, ?, ?, ?, ?, ?, ?)",
        { nlanc, ficha, decree, value > 0 ? 1 : 0, value, date, QString::fromUtf8(type) });
}

} // namespace

void FillBudgetAlterations(fb::Transaction& tx, bool faulty)
{
    // The element of expense in the court's parts (category, group, modality, element).
    Execute(tx,
        "UPDATE DESDIS SET GRUPO = SUBSTRING(CATEC FROM 2 FOR 1), MODALIDADE = SUBSTRING(CATEC FROM 3 FOR "
        "2), "
        "ELEMENTO = SUBSTRING(CATEC FROM 5 FOR 2) WHERE CATEC IS NOT NULL");

    // New lines: a special credit, a special credit of last year reopened (CREDITO 'RE', its reopened
    // amount as its appropriation, which is no part of the budget law) and a line opened by decree.
    Line(tx, 801, "12", "361", "0002", "1002", "449052000000", 0.0, "ES");
    Line(tx, 802, "04", "122", "0001", "2001", "339036000000", 50000.0, "RE");
    Line(tx, 803, "15", "451", "0003", "1001", "449051000000", 0.0, "DEC");

    Decree(tx, "SUP-0317", "0025/2017", QDate(2017, 3, 1), Day(10));
    Alteration(tx, 7001, 4, "SUP-0317", 20000.0, Day(10), DemoAlterationType::SupplementByAnnulment);
    Alteration(tx, 7002, 3, "SUP-0317", 12000.0, Day(10), DemoAlterationType::SupplementByExcessRevenue);
    Alteration(tx, 7003, 1, "SUP-0317", -32000.0, Day(10), DemoAlterationType::Annulment);
    Alteration(tx, 7004, 4, "SUP-0317", 5000.0, Day(20), DemoAlterationType::SupplementByNewSource);

    Decree(tx, "ESP-0317", "27", QDate(2017, 3, 3), Day(12));
    Alteration(tx, 7005, 801, "ESP-0317", 30000.0, Day(12), DemoAlterationType::SpecialByExcessRevenue);

    Decree(tx, "REA-0317", "0028", QDate(2017, 3, 5), Day(14));
    Alteration(tx, 7006, 802, "REA-0317", 15000.0, Day(14), DemoAlterationType::Transposition);
    Alteration(tx, 7007, 2, "REA-0317", -15000.0, Day(14), DemoAlterationType::AnnulmentForReallocation);

    Decree(tx, "DEC-0317", "0029", QDate(2017, 3, 6), Day(16));
    Alteration(tx, 7008, 803, "DEC-0317", 8000.0, Day(16), DemoAlterationType::SpecialBySurplus);

    // One plan alteration, code 93, under law 0031 dated 2 March.
    Execute(tx,
        "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTINIALT) VALUES (?, ?, ?, ?, ?, "
        "?)",
        { 93, "ALT", "AL", "0031", QDate(2017, 3, 2), Day(2) });

    // Everything below is written only when faulty is set.
    if (!faulty)
        return;
    // A line whose function and sub-function the court does not know.
    Line(tx, 804, "99", "999", "0009", "2009", "339030000000", 1000.0, "SU");
    // This decree's law is dated December 2016, before the demo year.
    Decree(tx, "FALHA-01", "001502", QDate(2016, 12, 15), Day(18));
    Alteration(tx, 7101, 804, "FALHA-01", 500.0, Day(18), DemoAlterationType::SupplementByAnnulment);
    // Laws typed without their date: a supplementation and a special credit.
    Decree(tx, "FALHA-02", "77", QVariant(), Day(19));
    Alteration(tx, 7102, 4, "FALHA-02", 700.0, Day(19), DemoAlterationType::SupplementByAnnulment);
    Decree(tx, "FALHA-03", "78", QVariant(), Day(19));
    Alteration(tx, 7103, 801, "FALHA-03", 900.0, Day(19), DemoAlterationType::SpecialByExcessRevenue);
}

void PlaceDemoAlterationLawDocuments(const QString& annexFolder, int month, bool faulty)
{
    // When the folder cannot be created, throws runtime_error with the folder's native path.
    if (!QDir().mkpath(annexFolder))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1")
                                     .arg(QDir::toNativeSeparators(annexFolder))
                                     .toStdString());
    // January's alterations of the plan (laws 001690 and 001781 of 2016) and March's
    // laws; the monthly supplementations are made under the budget law, which the file leaves
    // out, and the reallocation's law also supplements a line.
    QStringList names;
    // Month 1 gets the two plan laws and the demo month gets its own laws; any other month gets
    // none, so the loop writes nothing.
    if (month == 1)
        names << QStringLiteral("PPA001616.doc") << QStringLiteral("PPA001716.doc");
    if (month == Month) {
        names << QStringLiteral("SUP002517.doc") << QStringLiteral("SUP002817.doc")
              << QStringLiteral("REA002817.doc") << QStringLiteral("DEC002917.DOC")
              << QStringLiteral("PPA003117.doc");
        // With faulty set, the special credit's law 27 has no document.
        if (!faulty)
            names << QStringLiteral("ESP002717.doc");
    }
    for (const QString& name : names) {
        QFile document(QDir(annexFolder).filePath(name));
        // Each file holds one line naming its law, built from the name's characters 3–6 and 7–8:
        // SUP002517.doc gives 0025/17. A failed open or write throws.
        if (!document.open(QIODevice::WriteOnly)
            || document.write(QStringLiteral("Texto da lei %1 do município de demonstração.\r\n")
                                  .arg(name.mid(3, 4) + QLatin1Char('/') + name.mid(7, 2))
                                  .toUtf8())
                < 0)
            throw std::runtime_error(QStringLiteral("Não foi possível gravar o documento %1")
                                         .arg(QDir::toNativeSeparators(document.fileName()))
                                         .toStdString());
    }
}

} // namespace sicom
