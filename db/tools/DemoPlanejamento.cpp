#include "db/tools/DemoPlanejamento.h"

#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <stdexcept>

namespace sicom {

namespace {

void execute(fb::Transaction& transaction, const char* sql, const QVariantList& values)
{
    fb::ExecuteSql(transaction, QString::fromUtf8(sql), values);
}

QString yearSuffix()
{
    return QString::number(DemoDatabase::Year).right(2);
}

} // namespace

void DemoPlanningExtras(fb::Transaction& tx, bool faulty)
{
    const QString gazette = QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO");
    const QDate firstDay(DemoDatabase::Year, 1, 1);
    const char* law
        = "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTPUBL, VEICPUBL, ANOINI, "
          "ANOFIM, DTINIALT, VIGINI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // Two alterations in force on 1 January: the plan file reports the latest (highest number).
    execute(tx, law,
        { 3, "ALT", "AL", "001690", QDate(2016, 6, 20), QDate(2016, 6, 24), gazette, 2014, 2017, firstDay,
            firstDay });
    execute(tx, law,
        { 4, "ALT", "AL", "001781", QDate(2016, 11, 30), QDate(2016, 12, 5), gazette, 2014, 2017, firstDay,
            firstDay });
    if (!faulty)
        return;

    // Plan law published "in the future" (a typing slip): the plan law file logs it.
    execute(tx, "UPDATE PPA_CADASTRO SET DTPUBL = ? WHERE CODLEI = ?", { QDate(2099, 12, 2), 1 });
    // A project with a five-character code, no indicator and no unit of measure, planned
    // under a function and sub-function the court does not know, with a negative second year.
    execute(tx, "INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES (?, ?, ?, ?)",
        { "20061", QStringLiteral("MANUTENÇÃO DE PRAÇAS E JARDINS"), QVariant(), QVariant() });
    execute(tx,
        "INSERT INTO PPA_ACOES (ID, EMPRESA, CODLEI, TIPO_LANC, PROGRAMA, PROJATIV, FUNCAO, SUBFUNCAO, "
        "META1, META2, "
        "META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        { 100, 1, 1, "NV", "0003", "20061", "99", "999", 1.0, 1.0, 1.0, 1.0, 5000.0, -1500.0, 5000.0, 0.0 });
    // The health fund's action planned 1.000,00 above its budget lines.
    execute(tx, "UPDATE PPA_ACOES SET ANO4 = ANO4 + 1000 WHERE PROJATIV = ?", { "2005" });
    // A budget line of an action the plan does not hold, on a source of an unknown group.
    execute(tx,
        "INSERT INTO DESORC (ID, FICHA, EMPRESA, PROGRAMA, PROJATIV, FUNCAO, SUBFUNCAO, CATEGORIA, GRUPO, "
        "MODALIDADE, "
        "ELEMENTO, DOTAC, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)",
        { 190, 190, 1, "0001", "2099", "04", "122", "3", "3", "90", "39", 25000.0, "3", "00", "000" });
    // The total revenue target typed twice, the second time different from the bimesters.
    execute(tx, "INSERT INTO LDO_META (ID, ESP, VCRRA) VALUES (?, ?, ?)", { 100, "Receita Total", 1000.0 });
    // The budget law without its number.
    execute(tx, "UPDATE PARAMORC SET LEI = NULL", {});
    // Revenue lines under a summary court code and under a ten-character code the court's
    // table lacks, and a source of an unknown grupo and especificação.
    const char* line
        = "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, COD_MS, EXTRA, FONGRUPO, FONCODIGO, VINGRUPO, "
          "VINCODIGO, BALCO, TIPO, TOTOR, DEDUZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    execute(tx, line,
        { 190, "1112.02.00.00", 1, "11", "N", "1", "00", "000", "000", "621200", "OR", 1000.0, "N" });
    execute(tx, line,
        { 191, "1112.02.00.00", 1, "1112999999", "N", "1", "00", "000", "000", "621200", "OR", 2000.0, "N" });
    const char* budget
        = "INSERT INTO RECORC (ID, FICHA, CODRE, EMPRESA, TOTOR, FONGRUPO, FONCODIGO, VINGRUPO) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    execute(tx, budget, { 190, 190, "1112.02.00.00", 1, 1000.0, "1", "00", "000" });
    execute(tx, budget, { 191, 191, "1112.02.00.00", 1, 2000.0, "3", "77", "000" });
}

void PlaceDemoLawDocuments(const QString& annexFolder, bool faulty)
{
    if (!QDir().mkpath(annexFolder))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1")
                                     .arg(QDir::toNativeSeparators(annexFolder))
                                     .toStdString());
    const QString code = QStringLiteral("%1").arg(DemoDatabase::MunicipalityCode, 3, 10, QLatin1Char('0'));
    QStringList names { QStringLiteral("LDO") + code + yearSuffix() + QStringLiteral(".doc"),
        QStringLiteral("LOA") + code + yearSuffix() + QStringLiteral(".doc") };
    if (!faulty)
        names << QStringLiteral("ppa") + code + yearSuffix() + QStringLiteral(".DOC");
    for (const QString& name : names) {
        QFile document(QDir(annexFolder).filePath(name));
        if (!document.open(QIODevice::WriteOnly)
            || document.write(QStringLiteral("Texto da lei %1 do município de demonstração.\r\n")
                                  .arg(name.left(3).toUpper())
                                  .toUtf8())
                < 0)
            throw std::runtime_error(QStringLiteral("Não foi possível gravar o documento %1")
                                         .arg(QDir::toNativeSeparators(document.fileName()))
                                         .toStdString());
    }
}

} // namespace sicom
