/*
 * Tests the database helper functions against a private test database that holds only TABEMPRESA.
 * ExecSQL runs one statement in its own committed transaction and reports a failure through a
 * dialog. ExecSQLOuFalha throws fb::FbError and shows nothing, so a chain of calls stops at the
 * first failure. PESQUISA builds a LIKE-style condition with bound parameters for the dataset
 * CdsAux. VerificaOrgaoDuplicado checks CODAUDESP for repeated values. A ScopedScriptedDialogs
 * fixture member records every message box instead of showing it, and the tests read those
 * records.
 */
#include "core/data/FuncoesBanco.h"
#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/data/BaseDados.h"
#include "core/data/FbError.h"
#include "core/data/Statement.h"
#include "core/data/TransactionGuard.h"

#include "common/TestDatabase.h"

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

// The file's names apart from those of the other sources compiled with it in one batch.
namespace funcoes_banco_test {

namespace {

const char* const kDdl = R"(
CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(12), CODAUDESP VARCHAR(10));
)";

class FuncoesBanco : public ::testing::Test
{
protected:
    // Schema::None with this DDL leaves TABEMPRESA as the only table.
    FuncoesBanco()
        : db(test::TestDatabase::Schema::None, kDdl)
    {
    }

    int Count() { return db.Scalar("SELECT COUNT(*) FROM TABEMPRESA").toInt(); }

    test::TestDatabase db;
    // Kept for the whole test so that every dialog the helpers raise lands in records.
    ScopedScriptedDialogs scripted;
};

TEST_F(FuncoesBanco, ExecSqlCommitsOnItsOwnWithBoundValues)
{
    // The apostrophe and accent are passed as bound values, not spliced into the SQL.
    EXPECT_TRUE(ExecSQL("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)", { 1, "D'Ávila" }));
    EXPECT_TRUE(scripted->records.isEmpty());
    // Seen from a second attachment: the row is committed.
    fb::Connection other;
    // A separate attachment sees only committed rows, so finding the row here shows that ExecSQL
    // committed by itself.
    other.Open(db.Params());
    fb::TransactionGuard transaction(other);
    fb::Statement statement(transaction, "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1");
    const auto row = statement.ExecuteSingleRow(transaction);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ((*row)[0].toString(), "D'Ávila");
}

TEST_F(FuncoesBanco, AFailingStatementIsReportedAndTheCallerGoesOn)
{
    ASSERT_TRUE(ExecSQL("INSERT INTO TABEMPRESA (EMPRESA) VALUES (1)"));
    EXPECT_FALSE(ExecSQL("INSERT INTO TABEMPRESA (EMPRESA) VALUES (1)")); // duplicate key
    EXPECT_FALSE(ExecSQL("UPDATE TABELA_QUE_NAO_EXISTE SET X = 1"));
    // Each failed call yields exactly one error dialog, with the same caption, text and icon
    // whatever the cause.
    ASSERT_EQ(scripted->records.size(), 2);
    for (const auto& record : scripted->records) {
        EXPECT_EQ(record.caption, "Atenção");
        EXPECT_EQ(record.text, "Erro no processo de gravação do registro.\rTente Novamente!");
        EXPECT_EQ(record.icon, MessageIcon::Error);
    }
    // After the failures, later calls still work and commit.
    EXPECT_TRUE(ExecSQL("INSERT INTO TABEMPRESA (EMPRESA) VALUES (2)"));
    EXPECT_EQ(Count(), 2);
}

TEST_F(FuncoesBanco, TheRaisingFormStopsAChainBeforeItsDestructiveStep)
{
    ASSERT_TRUE(ExecSQL("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'A')"));
    auto chain = [] {
        ExecSQLOuFalha("INSERT INTO TABEMPRESA (EMPRESA) VALUES (1)"); // fails
        ExecSQLOuFalha("DELETE FROM TABEMPRESA");
    };
    // The failing insert throws before the DELETE runs, so the table keeps its one row.
    EXPECT_THROW(chain(), fb::FbError);
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(scripted->records.isEmpty()); // the caller decides what to show
}

TEST_F(FuncoesBanco, PesquisaFiltersThroughBoundPatterns)
{
    const QStringList names
        = { "JOAO SILVA", "Joana Silva", "MARIA SILVA", "O'BRIEN", "JOÃO 50% SÁ", "ANA_B", "ANAXB" };
    // IDs follow list order, from 1 for "JOAO SILVA" to 7 for "ANAXB".
    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE(ExecSQL("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)", { i + 1, names[i] }));
    const auto search = [this](const QString& typed) {
        const FiltroPesquisa filtro = PESQUISA("NOME", typed);
        SqlDataSet& aux = db.Dm().CdsAux;
        aux.Close();
        aux.Open(
            "SELECT EMPRESA FROM TABEMPRESA WHERE " + filtro.condition + " ORDER BY EMPRESA", filtro.params);
        QList<int> found;
        for (aux.First(); !aux.Eof(); aux.Next())
            found << aux.FieldByName("EMPRESA").AsInteger();
        aux.Close();
        return found;
    };
    // Words are separated by ";". Here "jo" must start the name and "silva" must appear later in
    // it.
    EXPECT_EQ(search("jo;silva"), (QList<int> { 1, 2 }));
    EXPECT_EQ(search("silva"), QList<int> {}); // the first word must begin the name
    EXPECT_EQ(search(""), (QList<int> { 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(search("o'b"), QList<int> { 4 });
    // Accented letters match whatever their case; "%" and "_" are only themselves.
    EXPECT_EQ(search("joão;sá"), QList<int> { 5 });
    EXPECT_EQ(search("JOÃO 50%"), QList<int> { 5 });
    // "%" is matched literally, so "j%a" finds nothing.
    EXPECT_EQ(search("j%a"), QList<int> {});
    // A literal underscore matches "ANA_B" but not "ANAXB".
    EXPECT_EQ(search("ana_"), QList<int> { 6 });
    EXPECT_EQ(search("a much longer text than the column holds"), QList<int> {});
}

TEST_F(FuncoesBanco, VerificaOrgaoDuplicado)
{
    // Two null codes count as a duplicate, while one null beside a code does not. An empty table
    // is never a duplicate.
    const struct
    {
        QVariantList codes;
        bool duplicated;
    } cases[] = {
        { { "01", "02" }, false },
        { { "01", "01" }, true },
        { { QVariant(), QVariant() }, true }, // two entities without a code
        { { QVariant(), "01" }, false },
        { {}, false },
    };
    for (const auto& c : cases) {
        db.Execute("DELETE FROM TABEMPRESA");
        for (int i = 0; i < c.codes.size(); ++i)
            db.Execute("INSERT INTO TABEMPRESA (EMPRESA, CODAUDESP) VALUES (?, ?)", { i + 1, c.codes[i] });
        EXPECT_EQ(VerificaOrgaoDuplicado(), c.duplicated) << c.codes.size();
        // The check leaves the shared CdsAux dataset closed whatever its result.
        EXPECT_FALSE(db.Dm().CdsAux.Active());
    }
}

} // namespace

} // namespace funcoes_banco_test

} // namespace SICOM_UNITY_ID
