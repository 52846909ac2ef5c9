#include "db/tools/DemoArquivosContratos.h"

#include "core/data/Transaction.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>
#include <QVariantList>

namespace sicom {

namespace {

void Execute(fb::Transaction& tx, const char* sql, const QVariantList& values = {})
{
    ExecuteDemoSql(tx, sql, values);
}

QDate Day(int month, int day)
{
    return QDate(DemoDatabase::Year, month, day);
}

// ID 0 takes the next number of the table's generator.
void Addendum(fb::Transaction& tx, const char* contract, const char* term, const QDate& day, double value,
    const char* description)
{
    Execute(tx,
        "INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, DTLAN, VALOR, DESCRICAO, DATAENCERRAMENTO, "
        "DTPUBLICACAO) VALUES (0, ?, ?, ?, ?, ?, ?, ?)",
        { QLatin1String(contract), QLatin1String(term), day, value, QString::fromUtf8(description),
            Day(12, 31), day.addDays(3) });
}

// The first ordinary commitment of the city hall in March of the contract's creditor that has no
// contract yet now uses the contract, so that the contract is sent in March.
void CommitInMarch(fb::Transaction& tx, const char* contract)
{
    Execute(tx,
        "UPDATE DESPES SET CONTRATO = ? WHERE PKEMP = (SELECT FIRST 1 E.PKEMP FROM DESPES E "
        "JOIN DESDIS B ON B.FICHA = E.FICHA WHERE B.EMPRESA = 1 AND B.EXTRA = 'N' AND E.VADEM > 0 "
        "AND E.PKEMPA IS NULL AND E.CONTRATO IS NULL AND E.DATAE BETWEEN ? AND ? "
        "AND E.CODIF = (SELECT C.CODIF FROM CONTRATOS C WHERE C.CODIGO = ?) ORDER BY E.PKEMP)",
        { QLatin1String(contract), Day(3, 1), Day(3, 31), QLatin1String(contract) });
}

void ContractMovements(fb::Transaction& tx)
{
    // Four contracts of the city hall committed in March: the creditor of the one no commitment
    // uses yet is one the city hall pays every month.
    Execute(tx,
        "UPDATE CONTRATOS C SET C.CODIF = 6 WHERE C.CODIGO = '004/17' "
        "AND NOT EXISTS (SELECT 1 FROM DESPES E WHERE E.CONTRATO = C.CODIGO)");
    CommitInMarch(tx, "003/17");
    CommitInMarch(tx, "004/17");

    // Works contracts: a sub-subject of the court's list, and one described by its object (99).
    const char* works = "UPDATE CONTRATOS SET NUMOBRA = ?, TIPOCOOBRA = ? WHERE CODIGO = ?";
    Execute(tx, works, { 1, "01", "002/17" });
    Execute(tx, works, { 2, "99", "003/17" });
    Execute(tx, works, { 4, "02", "005/17" });

    // March: a works contract raised and then lowered (extensions and value changes), another
    // raised once; the fund's works contract extended without a value change.
    Addendum(tx, "002/17", "00001/17", Day(3, 10), 1000.0, "ACRÉSCIMO DE QUANTITATIVOS");
    Addendum(tx, "002/17", "00002/17", Day(3, 20), -300.0, "SUPRESSÃO DE ITENS");
    Addendum(tx, "003/17", "00001/17", Day(3, 15), 500.0, "ACRÉSCIMO DE SERVIÇOS");
    Addendum(tx, "005/17", "00001/17", Day(3, 6), 0.0, "PRORROGAÇÃO DO PRAZO DE EXECUÇÃO");

    // Rescinded in March: one contract with two addenda (one of February), one without any.
    Addendum(tx, "001/17", "00001/17", Day(2, 14), 2000.0, "ACRÉSCIMO DE QUANTITATIVOS");
    Addendum(tx, "001/17", "00002/17", Day(3, 2), 0.0, "APOSTILAMENTO DE DOTAÇÃO");
    Execute(tx, "UPDATE CONTRATOS SET DTANULA = ? WHERE CODIGO = ?", { Day(3, 25), "001/17" });
    Execute(tx, "UPDATE CONTRATOS SET DTANULA = ? WHERE CODIGO = ?", { Day(3, 28), "004/17" });
}

void OrganChanges(fb::Transaction& tx)
{
    const char* change
        = "INSERT INTO TCEMS_ALT_ORGAO (ID, EMPRESA, ORGAO_ORI, UNID_ORI, ORGAO_DEST, UNID_DEST, "
          "DATA_INICIO, DATA_FIM, JUSTIFICATIVA) "
          "VALUES ((SELECT COALESCE(MAX(ID), 0) + 1 FROM TCEMS_ALT_ORGAO), ?, ?, ?, ?, ?, ?, ?, ?)";
    const QVariant none;
    Execute(tx, change,
        { 1, 1, 1, 1, 2, Day(1, 10), Day(1, 31),
            QStringLiteral("UNIDADE TEMPORÁRIA DA SECRETARIA DE OBRAS") });
    Execute(tx, change,
        { 1, 1, 2, 1, 3, Day(3, 15), Day(12, 31),
            QStringLiteral("REORGANIZAÇÃO ADMINISTRATIVA DA SECRETARIA DE SAÚDE (LEI 1.234/2017)") });
    Execute(tx, change,
        { 1, 1, 3, 1, 4, Day(3, 1), none, QStringLiteral("CRIAÇÃO DA SECRETARIA DE ASSISTÊNCIA SOCIAL") });
    // Typed with an end before its start: never sent.
    Execute(tx, change, { 1, 1, 4, 1, 5, Day(3, 10), Day(2, 28), QStringLiteral("LANÇAMENTO CANCELADO") });
    Execute(tx, change,
        { 3, 4, 1, 4, 2, Day(3, 1), Day(6, 30), QStringLiteral("DESMEMBRAMENTO DA ATENÇÃO BÁSICA") });
}

void FaultyRows(fb::Transaction& tx)
{
    // The contract without modality also carries its year in two digits.
    Execute(tx, "UPDATE CONTRATOS SET ANO = 17 WHERE CODIGO = '090/17'");
    // The dispensation without reasons concerns a works and says nothing of its sub-subject, and
    // an addendum's term has six digits.
    Execute(tx, "UPDATE CONTRATOS SET NUMOBRA = 5, TIPOCOOBRA = NULL WHERE CODIGO = '091/17'");
    Addendum(tx, "091/17", "123456/17", Day(3, 12), 100.0, "ACRÉSCIMO COM TERMO NUMERADO A MAIS");
}

} // namespace

void FillContractFiles(fb::Transaction& transaction, bool faulty)
{
    ContractMovements(transaction);
    OrganChanges(transaction);
    if (faulty)
        FaultyRows(transaction);
}

} // namespace sicom
