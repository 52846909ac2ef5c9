/*
 * Completes the rows the contract annexes read. It fills in names and status for bidders, trade
 * names for suppliers, and publication vehicles and representatives for contracts and addenda. It
 * then gives each bidder without a CADPRO row one proposal for item 1, based on the largest
 * contract of its bid or 1000 when there is none. For example, with a largest contract of 2000, a
 * bidder holding no contract offers 2160 and ranks 2. Last, each contract without a signer gets
 * one.
 */
#include "db/tools/DemoAnexosContratos.h"

#include "db/tools/DemoDatabase.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

namespace sicom {

namespace {

// Lets the calls below omit the parameter list.
void Execute(fb::Transaction& tx, const char* sql, const QVariantList& values = {})
{
    ExecuteDemoSql(tx, sql, values);
}

} // namespace

void FillAnexosContratos(fb::Transaction& tx)
{
    // Runs on every bidder, so a rerun overwrites status and name. A bidder whose CODIF has no
    // DESFOR row gets a NULL name.
    Execute(
        tx, "UPDATE PROLIC P SET STATUS = 'A', NOME = (SELECT F.NOME FROM DESFOR F WHERE F.CODIF = P.CODIF)");
    // SUBSTRING keeps at most the first 20 characters of the name.
    Execute(tx, "UPDATE DESFOR SET NOM_FANT = SUBSTRING(NOME FROM 1 FOR 20) WHERE NOM_FANT IS NULL");
    Execute(tx,
        "UPDATE CONTRATOS C SET VEICPUB = 'DIARIO OFICIAL DO MUNICIPIO', "
        "RESPON = (SELECT F.NOME FROM DESFOR F WHERE F.CODIF = C.CODIF), "
        "RESPON_DOC = (SELECT F.INSMF FROM DESFOR F WHERE F.CODIF = C.CODIF) WHERE C.VEICPUB IS NULL");
    Execute(tx,
        "UPDATE CONTRATOSADITAMENTO SET VEIC_PUBLICACAO = 'DIARIO OFICIAL DO MUNICIPIO' "
        "WHERE VEIC_PUBLICACAO IS NULL");
    // The contracted bidder ranks first; the others follow with a dearer proposal.
    Execute(tx,
        "INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, SUBEM, STATUS, VATO1) "
        "SELECT P.NUMLIC, P.CODIF, 1, "
        "CASE WHEN EXISTS (SELECT 1 FROM CONTRATOS C WHERE C.NUMLIC = P.NUMLIC AND C.CODIF = P.CODIF) "
        "THEN 1 ELSE 2 END, 'C', "
        "COALESCE((SELECT MAX(C.VALCON) FROM CONTRATOS C WHERE C.NUMLIC = P.NUMLIC), 1000) "
        "* CASE WHEN EXISTS (SELECT 1 FROM CONTRATOS C WHERE C.NUMLIC = P.NUMLIC AND C.CODIF = P.CODIF) "
        "THEN 1 ELSE 1.08 END "
        "FROM PROLIC P WHERE NOT EXISTS (SELECT 1 FROM CADPRO X WHERE X.NUMLIC = P.NUMLIC AND X.CODIF = "
        "P.CODIF)");

    // Only contracts without a signer row are read, so a rerun adds no duplicates.
    ClientDataSet contratos;
    fb::FetchSql(tx,
        QStringLiteral("SELECT C.CODIGO FROM CONTRATOS C WHERE NOT EXISTS "
                       "(SELECT 1 FROM CPFCONTRATOS S WHERE S.CONTRATO = C.CODIGO) ORDER BY C.CODIGO"),
        contratos, {});
    ClientDataSet maior;
    // COALESCE starts an empty table at 0, so the first signer gets ID 1.
    fb::FetchSql(tx, QStringLiteral("SELECT COALESCE(MAX(ID), 0) AS ID FROM CPFCONTRATOS"), maior, {});
    maior.First();
    int id = maior.FieldByName(QStringLiteral("ID")).AsInteger();
    // IDs follow the table's highest: with MAX(ID) 4 and two unsigned contracts, they take 5 and 6
    // in CODIGO order.
    for (contratos.First(); !contratos.Eof(); contratos.Next())
        Execute(tx,
            "INSERT INTO CPFCONTRATOS (ID, CONTRATO, TIPOASSINATURA, CPF, NOME) VALUES (?, ?, 'E', "
            "'529.982.247-25', 'PREFEITO MUNICIPAL')",
            { ++id, contratos.FieldByName(QStringLiteral("CODIGO")).AsString() });
}

} // namespace sicom
