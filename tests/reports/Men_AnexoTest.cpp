/*
 * Tests RelatorioMensal's monthly readers (revenue, authorized expense, commitments, payments,
 * commitments to pay, alterations and the cash balance) and the annex reports built from their
 * rows. The tests run against small fixture databases and against the demo municipality.
 * RelatorioMensalTest fills one March with known rows; RegraAplicacaoTest and NomesDaDotacaoTest
 * add rows on top of it, so their SetUps call the base first and stop on a fatal failure. Most
 * expected figures are traced by hand from those rows, and many are checked again by a direct SQL
 * sum. The last tests build rows in memory to check page breaks and the spreadsheet export.
 */
#include "reports/AnexosFixture.h"
#include "reports/CodigoDeAplicacao.h"
#include "reports/DemoFixture.h"

#include "core/data/BaseDados.h"
#include "reports/Men_Anexo.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/RelatoriosAplicacao.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSpreadsheet.h"
#include "reports/ReportTestSupport.h"
#include "reports/TotaisImpressos.h"

#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosFixture;

namespace {

using Filtro = RelatorioMensal::Filtro;

double SomaColuna(const ReportRowSource& linhas, const QString& coluna)
{
    double total = 0;
    for (int i = 0; i < linhas.RowCount(); ++i)
        total += linhas.Value(i, linhas.ColumnIndex(coluna)).toDouble();
    return total;
}

// A sum taken straight from the database.
double Soma(const QString& sql, const QVariantList& valores = {})
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsTeste"));
    // Wraps the expression as a scalar subquery over RDB$DATABASE, Firebird's one-row table. An
    // aggregate that finds no rows then gives 0 instead of null. The expression must return a
    // single value.
    consulta.Open(QStringLiteral("SELECT COALESCE((%1), 0) AS TOTAL FROM RDB$DATABASE").arg(sql), valores);
    return consulta.FieldByName(QStringLiteral("TOTAL")).AsFloat();
}

// Returns one column's values as strings in row order, so a comparison checks the order of the
// rows as well as their set.
QStringList Coluna(const ReportRowSource& linhas, const QString& coluna)
{
    QStringList valores;
    for (int i = 0; i < linhas.RowCount(); ++i)
        valores << linhas.Value(i, linhas.ColumnIndex(coluna)).toString();
    return valores;
}

// Budget lines of entities 1 and 5 (one with the application code 001/002), an extra-budget
// line, commitments of March and April, revenue lines with receipts of February and March,
// budget alterations of March and the cash book of the city hall.
class RelatorioMensalTest : public AnexosFixture
{
protected:
    void SetUp() override
    {
        AnexosFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Empties every table the fixture writes, so rows left from elsewhere cannot change the
        // sums traced below.
        Esvaziar({ "DESSUB", "DESALD", "DESPES", "DESDIS", "DESFOR", "RECEIT", "RECDIS", "RECTAB", "ORDCAI",
            "DESCON" });
        const QString linha
            = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, CATEC, DOTAC, EXTRA, "
                             "VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        banco->Execute(linha, { 1, 1, "02.01", "04.122.0001.2001", "33903000", 1000.0, "N", "001", "002" });
        banco->Execute(linha, { 2, 5, "05.01", "09.272.0002.2002", "31901100", 0.0, "N", "000", "000" });
        banco->Execute(linha, { 3, 1, "02.01", "04.122.0001.2001", "33903900", 0.0, "S", "000", "000" });
        banco->Execute(QStringLiteral("UPDATE DESDIS SET PODER = CASE FICHA WHEN 2 THEN 'L' ELSE 'E' END"));
        banco->Execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'PAPELARIA CENTRAL')"));
        const QString empenho = QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, "
                                               "CODIF) VALUES (?, ?, ?, ?, ?, ?, 1)");
        // March's budget commitments are 9 (20), 10 (150.25) and 11 (80). Commitment 12 is on the
        // extra-budget line, and 13 falls in April.
        banco->Execute(empenho, { 1, 10, "OR", 1, QDate(2017, 3, 2), 150.25 });
        banco->Execute(empenho, { 2, 11, "ES", 2, QDate(2017, 3, 31), 80.0 });
        banco->Execute(empenho, { 3, 12, "OR", 3, QDate(2017, 3, 5), 999.0 }); // extra-budget line
        banco->Execute(empenho, { 4, 13, "OR", 1, QDate(2017, 4, 1), 70.0 }); // April
        banco->Execute(empenho, { 5, 9, "GL", 1, QDate(2017, 3, 1), 20.0 });
        // An annulment of part of the commitment 10 in March: a row of its own naming it.
        banco->Execute(
            QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, PKEMPA) "
                           "VALUES (6, 10, 'OR', 1, ?, -0.25, 1, 1)"),
            { QDate(2017, 3, 30) });

        const QString liquidacao
            = QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM, VAPAG, "
                             "DTPAG, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // A null value of type QDate, used for a liquidation that has not been paid.
        const QVariant semData(QMetaType(QMetaType::QDate));
        // Commitment 10 has two liquidations: 100 paid on 4 March and 30 unpaid. At the end of
        // March, 30 is processed and 150.25 - 0.25 - 130 = 20 is not.
        banco->Execute(
            liquidacao, { 1, 1, 1, QDate(2017, 3, 2), 100.0, 100.0, QDate(2017, 3, 4), "001", "002" });
        banco->Execute(liquidacao, { 1, 2, 1, QDate(2017, 3, 20), 30.0, 0.0, semData, "001", "002" });
        // Commitment 11 is liquidated on 31 March but paid on 3 April. It is owed at the end of
        // March and shows up among April's payments.
        banco->Execute(
            liquidacao, { 2, 1, 2, QDate(2017, 3, 31), 80.0, 80.0, QDate(2017, 4, 3), "000", "000" });
        banco->Execute(
            liquidacao, { 3, 1, 3, QDate(2017, 3, 5), 999.0, 999.0, QDate(2017, 3, 6), "000", "000" });

        const QString receita
            = QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO, "
                             "TOTOR, EXTRA) VALUES (?, ?, ?, '000', '000', ?, 'N')");
        banco->Execute(receita, { 10, "1112020000", 1, 1000.0 });
        banco->Execute(receita, { 11, "1721010200", 1, 500.0 });
        banco->Execute(receita, { 12, "1325010000", 5, 0.0 });
        banco->Execute(receita, { 13, "1113050000", 5, 300.0 });
        banco->Execute(
            QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1', 'RECEITAS CORRENTES')"));
        banco->Execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('111', 'IMPOSTOS')"));
        const QString recebido
            = QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (?, ?, ?, ?, ?)");
        banco->Execute(recebido, { 1, 10, QDate(2017, 2, 10), QDate(2017, 2, 10), 400.0 });
        banco->Execute(recebido, { 2, 10, QDate(2017, 3, 10), QDate(2017, 3, 10), 700.0 });
        banco->Execute(recebido, { 3, 11, QDate(2017, 3, 31), QDate(2017, 3, 31), 100.0 });
        banco->Execute(recebido, { 4, 13, QDate(2017, 4, 1), QDate(2017, 4, 1), 50.0 });

        const QString alteracao = QStringLiteral(
            "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (?, ?, ?, ?, ?, ?)");
        banco->Execute(alteracao, { 1, 1, "001/2017", 1, -200.0, QDate(2017, 3, 3) });
        banco->Execute(alteracao, { 2, 1, "001/2017", 1, 200.0, QDate(2017, 3, 3) });
        banco->Execute(alteracao, { 3, 2, "002/2017", 3, 350.0, QDate(2017, 3, 20) });
        banco->Execute(
            alteracao, { 4, 1, "003/2017", 7, -40.0, QDate(2017, 3, 21) }); // not a cancellation kind
        banco->Execute(alteracao, { 5, 1, "004/2017", 2, 90.0, QDate(2017, 4, 2) }); // April

        // CX1 is the cash account and BB1 a bank account, both of entity 1. The cash balance reads
        // CX1 only.
        banco->Execute(
            QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, VINGRUPO, VINCODIGO) VALUES "
                           "('CX1', 1, '111110100', '000', '000')"));
        banco->Execute(
            QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, VINGRUPO, VINCODIGO) VALUES "
                           "('BB1', 1, '111111900', '000', '000')"));
        const QString caixa
            = QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI) VALUES (?, ?, ?, ?, ?)");
        // The cash book has a credit of 1000 in January and a debit of 250.5 in March, leaving
        // 749.5 at the end of March. The 2016 credit and the bank's 5000 are outside it.
        banco->Execute(caixa, { 1, "CX1", QDate(2017, 1, 1), 0.0, 1000.0 });
        banco->Execute(caixa, { 2, "CX1", QDate(2017, 3, 15), 250.5, 0.0 });
        banco->Execute(caixa, { 3, "CX1", QDate(2017, 4, 2), 100.0, 0.0 }); // after March
        banco->Execute(caixa, { 4, "CX1", QDate(2016, 12, 31), 0.0, 77.0 }); // the year before
        banco->Execute(caixa, { 5, "BB1", QDate(2017, 3, 1), 0.0, 5000.0 }); // a bank, not cash
    }

    // The month every test of this fixture reads: March 2017.
    static const QDate Inicio() { return QDate(2017, 3, 1); }
    static const QDate Fim() { return QDate(2017, 3, 31); }
};

TEST_F(RelatorioMensalTest, EmpenhosDoMesPorEscopoEVinculo)
{
    // The Filtro fields, in the order used below, are entity, group of entities, application group
    // and application code. Empty fields leave the rows unrestricted.
    const struct
    {
        const char* nome;
        Filtro filtro;
        QStringList numeros;
    } casos[] = {
        { "consolidado", {}, { "9", "10", "10", "11" } },
        { "entidade 1", { 1, {}, {}, {} }, { "9", "10", "10" } },
        { "grupo 3 e 5", { 0, { 3, 5 }, {}, {} }, { "11" } },
        { "vínculo 001", { 0, {}, "001", {} }, { "9", "10", "10" } },
        { "vínculo 001/003", { 0, {}, "001", "003" }, {} },
    };
    // Rows come in date order: 9 on 1 March, 10 on 2 March, its annulment on 30 March, 11 on 31
    // March. Commitments 12 (extra-budget) and 13 (April) never appear, and no line carries the
    // code 001/003.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto linhas = RelatorioMensal::LinhasEmpenhos(caso.filtro, Inicio(), Fim());
        EXPECT_EQ(Coluna(*linhas, QStringLiteral("NEMPG")), caso.numeros);
    }
    // The total against the database: budget lines only, the month only.
    const auto todas = RelatorioMensal::LinhasEmpenhos({}, Inicio(), Fim());
    SqlDataSet& aux = DM->CdsAux3;
    aux.Close();
    // The same total by a direct query: 20 + 150.25 - 0.25 + 80 = 250.
    aux.Open(
        QStringLiteral("SELECT SUM(E.VADEM) AS TOTAL FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE "
                       "F.EXTRA = 'N' AND E.DATAE BETWEEN ? AND ?"),
        { Inicio(), Fim() });
    EXPECT_DOUBLE_EQ(
        SomaColuna(*todas, QStringLiteral("VADEM")), aux.FieldByName(QStringLiteral("TOTAL")).AsFloat());
    aux.Close();
    EXPECT_DOUBLE_EQ(SomaColuna(*todas, QStringLiteral("VADEM")), 250);
}

TEST_F(RelatorioMensalTest, DespesaAutorizadaComARealizada)
{
    const auto linhas = RelatorioMensal::LinhasDespesa({}, Inicio(), Fim());
    // Budget lines only: the extra-budget line 3 is not one.
    ASSERT_EQ(Coluna(*linhas, QStringLiteral("FICHA")), (QStringList { "1", "2" }));
    const auto valor = [&linhas](int linha, const char* coluna) {
        return linhas->Value(linha, linhas->ColumnIndex(QLatin1String(coluna))).toDouble();
    };
    // Line 1: 1000 plus the March alterations +200, -200 and -40; the April one is later.
    EXPECT_DOUBLE_EQ(valor(0, "ORCAMENTARIO"), 1000 - 40);
    EXPECT_DOUBLE_EQ(valor(0, "CRED_ESP"), 0);
    // REALIZADA is what was committed up to the month's end, and MES is what was committed within
    // the month. With nothing before March, both are 20 + 150.25 - 0.25 = 170.
    EXPECT_DOUBLE_EQ(valor(0, "REALIZADA"), 20 + 150.25 - 0.25);
    EXPECT_DOUBLE_EQ(valor(0, "MES"), 170);
    // DIFERENCA is the authorized 960 less the 170 realized.
    EXPECT_DOUBLE_EQ(valor(0, "DIFERENCA"), 960 - 170);
    // Line 2 had no initial amount: its alteration is a special credit.
    EXPECT_DOUBLE_EQ(valor(1, "ORCAMENTARIO"), 0);
    EXPECT_DOUBLE_EQ(valor(1, "CRED_ESP"), 350);
    EXPECT_DOUBLE_EQ(valor(1, "TOTAL"), 350);
    // 270 is the 350 authorized less commitment 11's 80.
    EXPECT_DOUBLE_EQ(valor(1, "DIFERENCA"), 270);
    // April: March's commitments are before the month.
    const auto abril
        = RelatorioMensal::LinhasDespesa({ 1, {}, {}, {} }, QDate(2017, 4, 1), QDate(2017, 4, 30));
    ASSERT_EQ(abril->RowCount(), 1);
    EXPECT_DOUBLE_EQ(abril->Value(0, abril->ColumnIndex(QStringLiteral("MES"))).toDouble(), 70);
    // April's authorized amount adds the April alteration: 1000 - 40 + 90 = 1050. April's MES is
    // commitment 13's 70 alone.
    EXPECT_DOUBLE_EQ(abril->Value(0, abril->ColumnIndex(QStringLiteral("ORCAMENTARIO"))).toDouble(), 1050);
}

// Under an application code ANEXO IV counts each commitment under its own code, as ANEXO V does:
// the commitment 9 of line 1 (001/002) is made under 000/000 itself. The budget stays the line's.
TEST_F(RelatorioMensalTest, DespesaAutorizadaPeloCodigoDoEmpenho)
{
    // Commitment 9 (20) now carries the code 000/000 although its line is 001/002, so the two
    // codes must split the commitment from its line.
    banco->Execute(QStringLiteral("UPDATE DESPES SET VINGRUPO = '000', VINCODIGO = '000' WHERE PKEMP = 5"));
    for (const char* codigo : { "000", "002" }) {
        SCOPED_TRACE(codigo);
        // Code 000 goes with group 000 and code 002 with group 001, the two codes the fixture's
        // lines carry.
        const QString grupo
            = QLatin1String(codigo) == QStringLiteral("000") ? QStringLiteral("000") : QStringLiteral("001");
        const Filtro filtro { 0, {}, grupo, QLatin1String(codigo) };
        const auto linhas = RelatorioMensal::LinhasDespesa(filtro, Inicio(), Fim());
        // CodigoDeAplicacao supplies the SQL expression of the application code for aliases E and
        // F. That expression is compared with the string group/code.
        const double direto
            = Soma(QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA "
                                  "WHERE F.EXTRA = 'N' AND E.DATAE BETWEEN ? AND ? AND %1 = ?")
                       .arg(test::CodigoDeAplicacao({ "E", "F" })),
                { Inicio(), Fim(), grupo + u'/' + QLatin1String(codigo) });
        // ANEXO IV's month column must match both the direct sum and ANEXO V's commitments under
        // the same filter.
        EXPECT_DOUBLE_EQ(SomaColuna(*linhas, QStringLiteral("MES")), direto);
        EXPECT_DOUBLE_EQ(SomaColuna(*linhas, QStringLiteral("MES")),
            SomaColuna(*RelatorioMensal::LinhasEmpenhos(filtro, Inicio(), Fim()), QStringLiteral("VADEM")));
        // The budget is the lines' of the code only.
        EXPECT_DOUBLE_EQ(SomaColuna(*linhas, QStringLiteral("TOTAL")),
            Soma("SELECT SUM(F.DOTAC) + COALESCE((SELECT SUM(A.VALOR) FROM DESALD A JOIN DESDIS G ON "
                 "G.FICHA = A.FICHA WHERE G.EXTRA = 'N' AND G.VINGRUPO = ? AND G.VINCODIGO = ? AND A.DTLAN "
                 "<= ?), 0) FROM DESDIS F WHERE F.EXTRA = 'N' AND F.VINGRUPO = ? AND F.VINCODIGO = ?",
                { grupo, QLatin1String(codigo), Fim(), grupo, QLatin1String(codigo) }));
    }
}

// Extra-budget lines without a unit go each under its extra-budget account, by its description,
// never under a bare "Unidade:"; the lines with a unit keep it.
TEST_F(RelatorioMensalTest, PagamentosExtraSemUnidadePelaContaExtra)
{
    banco->Execute(QStringLiteral("DELETE FROM EXTRA"));
    banco->Execute(QStringLiteral(
        "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (70, 1, '218810102', 'INSS RETIDO')"));
    banco->Execute(QStringLiteral(
        "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (71, 1, '218850101', 'CAUCOES')"));
    const QString linha = QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, PODER) VALUES (?, 1, 'S', ?, 'E')");
    banco->Execute(linha, { 4, 70 });
    banco->Execute(linha, { 5, 71 });
    const QString empenho = QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, "
                                           "CODIF) VALUES (?, ?, 'EX', ?, ?, ?, 1)");
    banco->Execute(empenho, { 7, 20, 4, QDate(2017, 3, 10), 40.0 });
    banco->Execute(empenho, { 8, 21, 5, QDate(2017, 3, 11), 60.0 });
    const QString pago
        = QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM, VAPAG, DTPAG) "
                         "VALUES (?, 1, ?, ?, ?, ?, ?)");
    banco->Execute(pago, { 7, 4, QDate(2017, 3, 10), 40.0, 40.0, QDate(2017, 3, 12) });
    banco->Execute(pago, { 8, 5, QDate(2017, 3, 11), 60.0, 60.0, QDate(2017, 3, 13) });

    const auto extra = RelatorioMensal::LinhasPagamentos({}, Inicio(), Fim(), true);
    // The extra report's total must equal every paid liquidation of extra-budget lines in March:
    // 999 + 40 + 60 = 1099.
    EXPECT_DOUBLE_EQ(SomaColuna(*extra, QStringLiteral("VAPAG")),
        Soma("SELECT SUM(S.VAPAG) FROM DESSUB S JOIN DESDIS F ON F.FICHA = S.FICHA WHERE F.EXTRA = 'S' AND "
             "S.DTPAG BETWEEN ? AND ?",
            { Inicio(), Fim() }));
    RelatorioMensal::Cabecalho cabecalho;
    cabecalho.periodo = QStringLiteral("MÊS/ANO: MARÇO DE 2017");
    const QStringList textos = sicom::testing::AllTexts(
        ReportEngine::Layout(*RelatorioMensal::CriarAnexoVI(extra, cabecalho, true)));
    EXPECT_TRUE(textos.contains(QStringLiteral("Conta Extraorçamentária: 70 - INSS RETIDO")))
        << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Conta Extraorçamentária: 71 - CAUCOES")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Unidade: 02.01")));
    for (const QString& texto : textos)
        EXPECT_NE(texto.trimmed(), QStringLiteral("Unidade:"));
}

TEST_F(RelatorioMensalTest, PagamentosDoMesOrcamentariosEExtra)
{
    const auto orcamentarios = RelatorioMensal::LinhasPagamentos({}, Inicio(), Fim(), false);
    // The only budget payment in March is commitment 10's first liquidation (100, paid 4 March).
    // Its second liquidation is unpaid, and commitment 11's is paid in April.
    EXPECT_EQ(Coluna(*orcamentarios, QStringLiteral("NEMPG")), (QStringList { "10" }));
    EXPECT_DOUBLE_EQ(SomaColuna(*orcamentarios, QStringLiteral("VAPAG")), 100);
    const auto extra = RelatorioMensal::LinhasPagamentos({}, Inicio(), Fim(), true);
    EXPECT_EQ(Coluna(*extra, QStringLiteral("NEMPG")), (QStringList { "12" }));
    EXPECT_DOUBLE_EQ(SomaColuna(*extra, QStringLiteral("VAPAG")), 999);
    // April pays the chamber's liquidation; the application code is the payment's own.
    EXPECT_EQ(Coluna(*RelatorioMensal::LinhasPagamentos({}, QDate(2017, 4, 1), QDate(2017, 4, 30), false),
                  QStringLiteral("PODER")),
        (QStringList { "L" }));
    // The one March budget payment belongs to code 001/002, so group 000 finds nothing.
    EXPECT_EQ(RelatorioMensal::LinhasPagamentos({ 0, {}, "000", {} }, Inicio(), Fim(), false)->RowCount(), 0);
    SqlDataSet& aux = DM->CdsAux3;
    aux.Close();
    // Budget and extra payments together must make every DESSUB payment dated in March: 100 + 999.
    aux.Open(QStringLiteral("SELECT SUM(VAPAG) AS TOTAL FROM DESSUB WHERE DTPAG BETWEEN ? AND ?"),
        { Inicio(), Fim() });
    EXPECT_DOUBLE_EQ(
        SomaColuna(*orcamentarios, QStringLiteral("VAPAG")) + SomaColuna(*extra, QStringLiteral("VAPAG")),
        aux.FieldByName(QStringLiteral("TOTAL")).AsFloat());
    aux.Close();
}

TEST_F(RelatorioMensalTest, EmpenhosAPagarProcessadosENaoProcessados)
{
    // At the end of March, 9 has nothing liquidated (20 not processed). Commitment 10 owes 30
    // liquidated and 20 not, and 11 owes its 80 liquidated, making 150 in all. Commitment 12 is
    // extra-budget and stays out.
    const auto marco = RelatorioMensal::LinhasAPagar({}, Fim());
    ASSERT_EQ(Coluna(*marco, QStringLiteral("NEMPG")), (QStringList { "9", "10", "11" }));
    const auto valor = [](const ReportRowSource& linhas, int linha, const char* coluna) {
        return linhas.Value(linha, linhas.ColumnIndex(QLatin1String(coluna))).toDouble();
    };
    EXPECT_DOUBLE_EQ(valor(*marco, 0, "NPROCESSADO"), 20);
    EXPECT_DOUBLE_EQ(valor(*marco, 1, "PROCESSADO"), 30);
    EXPECT_DOUBLE_EQ(valor(*marco, 1, "NPROCESSADO"), 20); // less the annulment
    EXPECT_DOUBLE_EQ(valor(*marco, 2, "PROCESSADO"), 80);
    EXPECT_DOUBLE_EQ(SomaColuna(*marco, QStringLiteral("APAGAR")), 150);
    // At the end of April the chamber's commitment is paid and April's own is still whole.
    const auto abril = RelatorioMensal::LinhasAPagar({}, QDate(2017, 4, 30));
    // By 30 April, 11 is paid and 13 (70) joins. MES is the commitment's year times 100 plus its
    // month.
    EXPECT_EQ(Coluna(*abril, QStringLiteral("NEMPG")), (QStringList { "9", "10", "13" }));
    EXPECT_EQ(Coluna(*abril, QStringLiteral("MES")), (QStringList { "201703", "201703", "201704" }));
    EXPECT_DOUBLE_EQ(SomaColuna(*abril, QStringLiteral("APAGAR")), 20 + 50 + 70);
}

// The fixture above, plus: commitment 14 of March on the line of code 001/002 but under code
// 000/000 itself, paid whole on 12 March without a liquidation; commitment 5 of November 2016 on
// the chamber's line (000/000), still whole; commitment 15 on the line of code 000/000 under
// 001/002 itself, liquidated in March with the liquidation under no code of its own and paid in
// part.
class RegraAplicacaoTest : public RelatorioMensalTest
{
protected:
    void SetUp() override
    {
        RelatorioMensalTest::SetUp();
        if (HasFatalFailure())
            return;
        // The commitment insert sets VAPAG, DTPAG and SUBEM on DESPES itself. Only commitment 14
        // has SUBEM '0' with its payment on the row, and the direct check below counts DESPES
        // payments only for SUBEM '0'.
        const QString empenho = QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, DTPAG, "
            "SUBEM, CODIF, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)");
        const QVariant semData(QMetaType(QMetaType::QDate));
        banco->Execute(empenho,
            { 7, 14, "OR", 1, QDate(2017, 3, 10), 40.0, 40.0, QDate(2017, 3, 12), "0", "000", "000" });
        // Commitment 5 of 2016 has no code of its own, and the expected rows put it under its
        // line's 000/000. It is still owed whole: 60.
        banco->Execute(
            empenho, { 8, 5, "OR", 2, QDate(2016, 11, 20), 60.0, 0.0, semData, "1", QVariant(), QVariant() });
        banco->Execute(
            empenho, { 9, 15, "OR", 2, QDate(2017, 3, 15), 90.0, 0.0, semData, "1", "001", "002" });
        // Commitment 15's liquidation: 90 liquidated and 35 paid on 18 March, leaving 55 owed.
        banco->Execute(
            QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM, VAPAG, DTPAG) VALUES "
                           "(9, 1, 2, '2017-03-16', 90, 35, '2017-03-18')"));
    }

    // A direct sum of the database for a check by another route.
    static double Soma(const QString& sql, const QVariantList& valores)
    {
        // Uses the shared CdsAux3 data set, closing it first so that any query it last held is
        // discarded. The query must name its result TOTAL.
        SqlDataSet& aux = DM->CdsAux3;
        aux.Close();
        aux.Open(sql, valores);
        const double total = aux.FieldByName(QStringLiteral("TOTAL")).AsFloat();
        aux.Close();
        return total;
    }
};

// Commitments go under their own application code, payments under the payment's, each under the
// budget line's only when the row has none; payments are every payment of the view (commitment 14
// was paid without a liquidation); the commitments to pay are those of every year.
TEST_F(RegraAplicacaoTest, CadaRelatorioLeOCodigoDoProprioRegistro)
{
    const QDate marco(2017, 3, 31);
    // Each case pairs a reader with a filter, the commitment numbers expected in row order, the
    // column to add up and that column's total.
    const struct
    {
        const char* nome;
        std::function<std::shared_ptr<TableRowSource>(const Filtro&)> linhas;
        Filtro filtro;
        QStringList numeros;
        const char* valor;
        double total;
    } casos[] = {
        { "V consolidado",
            [&](const Filtro& f) { return RelatorioMensal::LinhasEmpenhos(f, Inicio(), Fim()); }, {},
            { "9", "10", "14", "15", "10", "11" }, "VADEM", 380 },
        { "V código 001/002",
            [&](const Filtro& f) { return RelatorioMensal::LinhasEmpenhos(f, Inicio(), Fim()); },
            { 0, {}, "001", "002" }, { "9", "10", "15", "10" }, "VADEM", 260 },
        { "V código 000",
            [&](const Filtro& f) { return RelatorioMensal::LinhasEmpenhos(f, Inicio(), Fim()); },
            { 0, {}, "000", {} }, { "14", "11" }, "VADEM", 120 },
        { "VI consolidado",
            [&](const Filtro& f) { return RelatorioMensal::LinhasPagamentos(f, Inicio(), Fim(), false); }, {},
            { "10", "14", "15" }, "VAPAG", 175 },
        { "VI código 000",
            [&](const Filtro& f) { return RelatorioMensal::LinhasPagamentos(f, Inicio(), Fim(), false); },
            { 0, {}, "000", {} }, { "14" }, "VAPAG", 40 },
        { "VI código 001/002",
            [&](const Filtro& f) { return RelatorioMensal::LinhasPagamentos(f, Inicio(), Fim(), false); },
            { 0, {}, "001", "002" }, { "10", "15" }, "VAPAG", 135 },
        { "VII consolidado", [&](const Filtro& f) { return RelatorioMensal::LinhasAPagar(f, marco); }, {},
            { "5", "9", "10", "15", "11" }, "APAGAR", 150 + 60 + 55 },
        { "VII código 000", [&](const Filtro& f) { return RelatorioMensal::LinhasAPagar(f, marco); },
            { 0, {}, "000", {} }, { "5", "11" }, "APAGAR", 140 },
        { "VII código 001/002", [&](const Filtro& f) { return RelatorioMensal::LinhasAPagar(f, marco); },
            { 0, {}, "001", "002" }, { "9", "10", "15" }, "APAGAR", 70 + 55 },
    };
    // Totals traced by hand. For V consolidated: 20 + 150.25 + 40 + 90 - 0.25 + 80 = 380. For VI
    // consolidated: 100 + 40 + 35 = 175. VII consolidated adds commitment 5's 60 and 15's 55 to
    // the fixture's 150, while 14, paid whole, drops out.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto linhas = caso.linhas(caso.filtro);
        EXPECT_EQ(Coluna(*linhas, QStringLiteral("NEMPG")), caso.numeros);
        // Sums are compared within 0.001, since cents such as 150.25 and -0.25 are added as
        // doubles.
        EXPECT_NEAR(SomaColuna(*linhas, QLatin1String(caso.valor)), caso.total, 0.001);
    }

    // By other routes: the month's payments of budget lines (liquidations paid and commitments
    // paid whole) and what the budget commitments of every year still owe at the end of March.
    EXPECT_NEAR(
        SomaColuna(*RelatorioMensal::LinhasPagamentos({}, Inicio(), Fim(), false), QStringLiteral("VAPAG")),
        Soma(QStringLiteral(
                 "SELECT (SELECT SUM(S.VAPAG) FROM DESSUB S JOIN DESDIS F ON F.FICHA = S.FICHA "
                 "WHERE F.EXTRA = 'N' AND S.DTPAG BETWEEN ? AND ?) + (SELECT SUM(E.VAPAG) FROM "
                 "DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' AND E.SUBEM = '0' "
                 "AND E.DTPAG BETWEEN ? AND ?) AS TOTAL FROM RDB$DATABASE"),
            { Inicio(), Fim(), Inicio(), Fim() }),
        0.001);
    // Payments by the other route are liquidations paid in March (100 + 35) plus commitments paid
    // whole (40), making 175. The amount owed at the end of March is the commitments dated up to
    // it (440), less liquidation payments up to it (135), less commitments paid whole (40), making
    // 265.
    EXPECT_NEAR(SomaColuna(*RelatorioMensal::LinhasAPagar({}, marco), QStringLiteral("APAGAR")),
        Soma(QStringLiteral(
                 "SELECT (SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE "
                 "F.EXTRA = 'N' AND E.DATAE <= ?) - (SELECT SUM(S.VAPAG) FROM DESSUB S JOIN DESDIS F ON "
                 "F.FICHA = S.FICHA WHERE F.EXTRA = 'N' AND S.DTPAG <= ?) - (SELECT SUM(E.VAPAG) FROM DESPES "
                 "E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' AND E.SUBEM = '0' AND E.DTPAG <= "
                 "?) AS TOTAL FROM RDB$DATABASE"),
            { marco, marco, marco }),
        0.001);
}

// Commitments of earlier years are grouped under their own month, with the year.
TEST_F(RegraAplicacaoTest, AnexoVIIMostraOAnoDosEmpenhosAnteriores)
{
    RelatorioMensal::Cabecalho cabecalho;
    cabecalho.entidade = QStringLiteral("PREFEITURA DE CAMPO VERDE");
    // ANEXO VII over the end of March, with commitment 5 of November 2016 among the rows.
    const auto report
        = RelatorioMensal::CriarAnexoVII(RelatorioMensal::LinhasAPagar({}, Fim()), 2017, cabecalho);
    const QStringList textos = sicom::testing::Texts(ReportEngine::Layout(*report).pages.front());
    // The 2016 month is printed with its year and March without one. 265,00 is the rows' general
    // total.
    EXPECT_TRUE(textos.contains(QStringLiteral("NOVEMBRO DE 2016"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("TOTAL A SEREM PAGOS EM NOVEMBRO DE 2016:")));
    EXPECT_TRUE(textos.contains(QStringLiteral("MARÇO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("265,00")));
}

// The fixture above with the budget lines' unit and action: line 1 and the extra-budget line 3 of
// unit E/02/01 (place 02.01) and action 2001, whose unit, action and economic class have names; line
// 2 of unit L/05/01 and action 2002, and a second extra-budget line 4 of unit E/09/01 (place 09.01)
// paid in March, whose codes have no row in the name tables; power E and organ E/02 have names, power L
// and organ L/05 none. No name equals its code.
class NomesDaDotacaoTest : public RelatorioMensalTest
{
protected:
    void SetUp() override
    {
        RelatorioMensalTest::SetUp();
        if (HasFatalFailure())
            return;
        // Empties the name tables first, so only the names inserted below exist.
        Esvaziar({ "TABPODER", "TABORGAO", "TABUNIDADE", "TABPROJATIV", "TABCATEC" });
        banco->Execute(QStringLiteral("UPDATE DESDIS SET ORGAO = '02', UNIDADE = '01', PROJATIV = '2001' "
                                      "WHERE FICHA IN (1, 3)"));
        banco->Execute(QStringLiteral("UPDATE DESDIS SET ORGAO = '05', UNIDADE = '01', PROJATIV = '2002' "
                                      "WHERE FICHA = 2"));
        banco->Execute(
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CFPRO, "
                           "CATEC, DOTAC, EXTRA, VINGRUPO, VINCODIGO) VALUES (4, 1, 'E', '09', '01', "
                           "'09.01', '', '35000000', 0, 'S', '000', '000')"));
        banco->Execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF) "
                                      "VALUES (7, 16, 'OR', 4, ?, 45, 1)"),
            { QDate(2017, 3, 7) });
        banco->Execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM, VAPAG, DTPAG, "
                                      "VINGRUPO, VINCODIGO) VALUES (7, 1, 4, ?, 45, 45, ?, '000', '000')"),
            { QDate(2017, 3, 7), QDate(2017, 3, 8) });
        // Names exist only for unit E/02/01, action 2001, power E, organ E/02 and class 33903000.
        // The L, 05 and 09 codes stay nameless.
        banco->Execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES "
                                      "('E', '02', '01', '02.01', 'SECRETARIA DE ADMINISTRACAO')"));
        banco->Execute(QStringLiteral(
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENCAO DO GABINETE')"));
        banco->Execute(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES ('E', 'PODER EXECUTIVO')"));
        banco->Execute(QStringLiteral(
            "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('E', '02', 'GABINETE DO PREFEITO')"));
        banco->Execute(
            QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('33903000', 'MATERIAL DE CONSUMO')"));
    }

    // Header shared by the four documents; only entity and period are set.
    static RelatorioMensal::Cabecalho Cabecalho()
    {
        RelatorioMensal::Cabecalho cabecalho;
        cabecalho.entidade = QStringLiteral("PREFEITURA DE CAMPO VERDE");
        cabecalho.periodo = QStringLiteral("MÊS/ANO: MARÇO DE 2017");
        return cabecalho;
    }

    // The texts printed below a column's caption and inside its width, top to bottom.
    static QStringList NaColuna(const ReportPage& pagina, const QString& titulo)
    {
        // A missing caption returns a one-item list naming it, so the comparison fails with a
        // readable message instead of dereferencing null.
        const ReportPrimitive* cabecalho = sicom::testing::FindText(pagina, titulo);
        if (!cabecalho)
            return { QStringLiteral("<sem coluna ") + titulo + u'>' };
        QList<const ReportPrimitive*> abaixo;
        // Keeps non-blank texts outside the page footer whose top is at or below the caption's
        // bottom (0.01 tolerance). Their left edge must lie from 0.5 left of the caption's left to
        // 0.5 short of its right.
        for (const ReportPrimitive& p : pagina.primitives)
            if (p.kind == ReportPrimitive::Kind::Text && p.band != BandKind::PageFooter
                && !p.text.trimmed().isEmpty() && p.rect.top() >= cabecalho->rect.bottom() - 0.01
                && p.rect.left() >= cabecalho->rect.left() - 0.5
                && p.rect.left() < cabecalho->rect.right() - 0.5)
                abaixo << &p;
        // stable_sort keeps the layout order of texts that share a top.
        std::stable_sort(abaixo.begin(), abaixo.end(),
            [](const ReportPrimitive* a, const ReportPrimitive* b) { return a->rect.top() < b->rect.top(); });
        QStringList textos;
        for (const ReportPrimitive* p : std::as_const(abaixo))
            textos << p->text;
        return textos;
    }
};

TEST_F(NomesDaDotacaoTest, AnexosImprimemOsNomesDaUnidadeAcaoECategoria)
{
    const ReportDocument extra = ReportEngine::Layout(*RelatorioMensal::CriarAnexoVI(
        RelatorioMensal::LinhasPagamentos({}, Inicio(), Fim(), true), Cabecalho(), true));
    const ReportDocument pagos = ReportEngine::Layout(*RelatorioMensal::CriarAnexoVI(
        RelatorioMensal::LinhasPagamentos({}, Inicio(), Fim(), false), Cabecalho(), false));
    const ReportDocument anexoIV = ReportEngine::Layout(
        *RelatorioMensal::CriarAnexoIV(RelatorioMensal::LinhasDespesa({}, Inicio(), Fim()), Cabecalho()));
    const ReportDocument anexoVIII = ReportEngine::Layout(*RelatorioMensal::CriarAnexoVIII(
        RelatorioMensal::LinhasAlteracoes({}, Inicio(), Fim()), Cabecalho()));
    // Each document must fit on one page, since every check below reads only pages.front().
    for (const ReportDocument* documento : { &extra, &pagos, &anexoIV, &anexoVIII })
        ASSERT_EQ(documento->pages.size(), 1);
    const ReportPage& paginaExtra = extra.pages.front();
    const ReportPage& paginaPagos = pagos.pages.front();
    const ReportPage& paginaIV = anexoIV.pages.front();
    const ReportPage& paginaVIII = anexoVIII.pages.front();

    // A code with no name prints the code alone: no dash, no blank name after it.
    const struct
    {
        const char* caso;
        const ReportPage* pagina;
        const char* texto;
    } cabecalhos[] = {
        { "VI extra, unidade com nome", &paginaExtra, "Unidade: 02.01 - SECRETARIA DE ADMINISTRACAO" },
        { "VI extra, unidade sem nome", &paginaExtra, "Unidade: 09.01" },
        { "IV, unidade com nome", &paginaIV, "Unidade: 02.01 - SECRETARIA DE ADMINISTRACAO" },
        { "IV, unidade sem nome", &paginaIV, "Unidade: 05.01" },
        { "IV, ação com nome", &paginaIV, "Funcional: 04.122.0001.2001 - MANUTENCAO DO GABINETE" },
        { "IV, ação sem nome", &paginaIV, "Funcional: 09.272.0002.2002" },
        { "IV, poder com nome", &paginaIV, "Poder: E - PODER EXECUTIVO" },
        { "IV, poder sem nome", &paginaIV, "Poder: L" },
        { "IV, órgão com nome", &paginaIV, "Órgão: 02 - GABINETE DO PREFEITO" },
        { "IV, órgão sem nome", &paginaIV, "Órgão: 05" },
        { "VI, poder com nome", &paginaPagos, "Poder: E - PODER EXECUTIVO" },
    };
    for (const auto& caso : cabecalhos)
        EXPECT_TRUE(sicom::testing::FindText(*caso.pagina, QString::fromUtf8(caso.texto)))
            << caso.caso << ": " << sicom::testing::Texts(*caso.pagina).join(u'|').toStdString();

    const struct
    {
        const char* caso;
        const ReportPage* pagina;
        const char* coluna;
        QStringList textos;
    } colunas[] = {
        // Payment of line 3 (named unit) then of line 4 (unit without a name: blank).
        { "VI extra, DISCR", &paginaExtra, "DISCR", { "SECRETARIA DE ADMINISTRACAO" } },
        { "VI extra, Local", &paginaExtra, "Local", { "02.01", "09.01" } },
        // Line 1 (class with a name), line 2 (class without one: blank).
        { "IV, Descrição", &paginaIV, "Descrição", { "MATERIAL DE CONSUMO" } },
        { "IV, Ficha", &paginaIV, "Ficha", { "1", "2" } },
        // The two alterations of line 1, then the special credit of line 2.
        { "VIII, Dotação", &paginaVIII, "Dotação Orçamentária",
            { "SECRETARIA DE ADMINISTRACAO - 04.122.0001.2001",
                "SECRETARIA DE ADMINISTRACAO - 04.122.0001.2001", "09.272.0002.2002" } },
        { "VIII, Cat. Econ.", &paginaVIII, "Cat. Econ.",
            { "33903000 - MATERIAL DE CONSUMO", "33903000 - MATERIAL DE CONSUMO", "31901100" } },
    };
    // NaColuna drops blank texts, so a nameless unit or class leaves one text fewer in its column.
    // DISCR and Descrição hold one name each although two rows print.
    for (const auto& caso : colunas)
        EXPECT_EQ(NaColuna(*caso.pagina, QString::fromUtf8(caso.coluna)), caso.textos) << caso.caso;
}

TEST_F(RelatorioMensalTest, ReceitaOrcadaEArrecadadaComDiferencas)
{
    // With false every revenue line is read. With true, used further down, only the local revenue
    // is kept.
    const auto linhas = RelatorioMensal::LinhasReceita({}, Inicio(), Fim(), false);
    // The line without estimate and receipts is left out; April's receipt is not in March.
    ASSERT_EQ(Coluna(*linhas, QStringLiteral("FICHA")), (QStringList { "10", "13", "11" }));
    const auto valor = [&linhas](int linha, const char* coluna) {
        return linhas->Value(linha, linhas->ColumnIndex(QLatin1String(coluna))).toDouble();
    };
    EXPECT_DOUBLE_EQ(valor(0, "ANTERIOR"), 400);
    EXPECT_DOUBLE_EQ(valor(0, "MES"), 700);
    EXPECT_DOUBLE_EQ(valor(0, "ATUAL"), 1100);
    EXPECT_DOUBLE_EQ(valor(0, "DIF_MAIS"), 100);
    EXPECT_DOUBLE_EQ(valor(0, "DIF_MENOS"), 0);
    EXPECT_DOUBLE_EQ(valor(1, "DIF_MENOS"), 300);
    EXPECT_DOUBLE_EQ(valor(2, "DIF_MENOS"), 400);
    // NOME3 is the name of the code's first three digits, 111.
    EXPECT_EQ(linhas->Value(0, linhas->ColumnIndex(QStringLiteral("NOME3"))).toString(),
        QStringLiteral("IMPOSTOS"));
    EXPECT_DOUBLE_EQ(SomaColuna(*linhas, QStringLiteral("MES")), 800);
    // The month's receipts against the database.
    SqlDataSet& aux = DM->CdsAux3;
    aux.Close();
    aux.Open(QStringLiteral("SELECT SUM(VAREC) AS TOTAL FROM RECEIT WHERE DTLAN BETWEEN ? AND ?"),
        { Inicio(), Fim() });
    EXPECT_DOUBLE_EQ(
        SomaColuna(*linhas, QStringLiteral("MES")), aux.FieldByName(QStringLiteral("TOTAL")).AsFloat());
    aux.Close();

    // The local revenue keeps the tax natures; an entity keeps its own lines.
    EXPECT_EQ(Coluna(*RelatorioMensal::LinhasReceita({}, Inicio(), Fim(), true), QStringLiteral("FICHA")),
        (QStringList { "10", "13" }));
    EXPECT_EQ(Coluna(*RelatorioMensal::LinhasReceita({ 5, {}, {}, {} }, Inicio(), Fim(), true),
                  QStringLiteral("FICHA")),
        (QStringList { "13" }));
    const struct
    {
        const char* n7;
        bool local;
    } naturezas[]
        = { { "1112020000", true }, { "1121010000", true }, { "1911380000", true }, { "1220990000", true },
              { "1130040000", true }, { "1721010200", false }, { "1113", true }, { "1913000000", false } };
    // RendaLocal takes the code alone; a short code such as 1113 is accepted too.
    for (const auto& caso : naturezas)
        EXPECT_EQ(RelatorioMensal::RendaLocal(QLatin1String(caso.n7)), caso.local) << caso.n7;
}

TEST_F(RelatorioMensalTest, AlteracoesOrcamentariasPorTipo)
{
    const auto linhas = RelatorioMensal::LinhasAlteracoes({}, Inicio(), Fim());
    // March's alterations 1, 2 and 3 appear. Alteration 4, of IE 7, is not among them, and 5 is in
    // April.
    EXPECT_EQ(Coluna(*linhas, QStringLiteral("ID")), (QStringList { "1", "2", "3" }));
    EXPECT_EQ(
        Coluna(*linhas, QStringLiteral("DECRETO")), (QStringList { "001/2017", "001/2017", "002/2017" }));
    EXPECT_DOUBLE_EQ(SomaColuna(*linhas, QStringLiteral("CANCELAMENTO")), 200);
    EXPECT_DOUBLE_EQ(SomaColuna(*linhas, QStringLiteral("SUPLEMENTACAO")), 200);
    EXPECT_DOUBLE_EQ(SomaColuna(*linhas, QStringLiteral("ESPECIAL")), 350);
    // The expected IE column is 0, 1, 3, although alterations 1 and 2 were both stored with IE 1.
    EXPECT_EQ(Coluna(*linhas, QStringLiteral("IE")), (QStringList { "0", "1", "3" }));
    EXPECT_EQ(
        Coluna(*RelatorioMensal::LinhasAlteracoes({ 5, {}, {}, {} }, Inicio(), Fim()), QStringLiteral("ID")),
        (QStringList { "3" }));
}

TEST_F(RelatorioMensalTest, TermoDeCaixaComSaldoEPorExtenso)
{
    // The cash book of the year up to the end of the month: credits less debits.
    EXPECT_DOUBLE_EQ(RelatorioMensal::SaldoCaixa({}, Fim()), 1000 - 250.5);
    // April's debit of 100 counts once the date reaches it. The 2016 credit and the bank's 5000
    // never count.
    EXPECT_DOUBLE_EQ(RelatorioMensal::SaldoCaixa({}, QDate(2017, 4, 30)), 1000 - 250.5 - 100);
    // Entity 5 has no cash account, so its balance is 0.
    EXPECT_DOUBLE_EQ(RelatorioMensal::SaldoCaixa({ 5, {}, {}, {} }, Fim()), 0);
    EXPECT_EQ(RelatorioMensal::ExtensoTermo(0), QStringLiteral("R$0,00 (zero reais)"));
    EXPECT_EQ(RelatorioMensal::ExtensoTermo(749.5),
        QStringLiteral("R$749,50 (setecentos e quarenta e nove reais e cinquenta centavos)"));

    // TextoTermo replaces every occurrence of <nome>, <mes> and <ano> as written. Any other <…>
    // marker, even <Nome>, is dropped.
    const struct
    {
        const char* modelo;
        const char* texto;
    } casos[] = {
        { "designado <nome>, de <mes> de <ano>.", "designado Caixa, de MARÇO de 2017." },
        { "sem marcadores", "sem marcadores" },
        { "outro <Nome> e <xyz>fim", "outro  e fim" },
        { "<ano><ano>", "20172017" },
    };
    for (const auto& caso : casos)
        EXPECT_EQ(RelatorioMensal::TextoTermo(QString::fromUtf8(caso.modelo), QStringLiteral("Caixa"),
                      QStringLiteral("MARÇO"), QStringLiteral("2017")),
            QString::fromUtf8(caso.texto))
            << caso.modelo;
}

TEST_F(RelatorioMensalTest, PaginaDoAnexoVComTotalEListras)
{
    RelatorioMensal::Cabecalho cabecalho;
    cabecalho.entidade = QStringLiteral("PREFEITURA DE CAMPO VERDE");
    cabecalho.periodo = QStringLiteral("MÊS/ANO: MARÇO DE 2017");
    cabecalho.dataAssinatura = QStringLiteral("31 de Março de 2017");
    const auto report
        = RelatorioMensal::CriarAnexoV(RelatorioMensal::LinhasEmpenhos({}, Inicio(), Fim()), cabecalho);
    const ReportDocument documento = ReportEngine::Layout(*report, QDateTime(QDate(2017, 4, 3), QTime(9, 0)));
    ASSERT_EQ(documento.pages.size(), 1u);
    // Every text of the page in order: the title, the header, the column captions, the four March
    // commitments with cents in Brazilian format, the total 250,00 and the signature date.
    const QStringList esperado { "TCE MS - ANEXO V - RELAÇÃO DOS EMPENHOS EMITIDOS",
        "PREFEITURA DE CAMPO VERDE", "MÊS/ANO: MARÇO DE 2017", "Página 1 de 1", "Data", "No. Empenho", "Tipo",
        "Funcional", "Cat. Econ.", "Credor", "Valor", "01/03/2017", "9", "GL", "04.122.0001.2001", "33903000",
        "PAPELARIA CENTRAL", "20,00", "02/03/2017", "10", "OR", "04.122.0001.2001", "33903000",
        "PAPELARIA CENTRAL", "150,25", "30/03/2017", "10", "OR", "04.122.0001.2001", "33903000",
        "PAPELARIA CENTRAL", "-0,25", "31/03/2017", "11", "ES", "09.272.0002.2002", "31901100",
        "PAPELARIA CENTRAL", "80,00", "Total de Empenhos Emitidos", "250,00", "31 de Março de 2017" };
    EXPECT_EQ(sicom::testing::Texts(documento.pages.front()).join(u'\n').toStdString(),
        esperado.join(u'\n').toStdString());
    // Filled rectangles are the row stripes, alternating white and light green over the four rows.
    QList<QColor> listras;
    for (const ReportPrimitive& primitive : documento.pages.front().primitives)
        if (primitive.kind == ReportPrimitive::Kind::Rect && primitive.fill.isValid())
            listras << primitive.fill;
    EXPECT_EQ(
        listras, (QList<QColor> { Qt::white, QColor(192, 220, 192), Qt::white, QColor(192, 220, 192) }));
}

TEST_F(RelatorioMensalTest, CatalogoAbreOsRelatoriosMensais)
{
    // The registry is cleared before and after, so the registrations made here do not carry into
    // other tests.
    LimparRelatoriosAnexos();
    RegistrarRelatoriosAnexos();
    // Each monthly form's class name must resolve to a report entry.
    for (const char* classe : { "TFrmMen_Anexo_III", "TFrmMen_Anexo_V", "TFrmMen_Anexo_VIII",
             "TFrmMen_Anexo_rendas_Locais", "TFrmMen_Termo" })
        EXPECT_TRUE(RelatorioAnexo(QLatin1String(classe))) << classe;
    LimparRelatoriosAnexos();
}

// One demo municipality for the suite's tests, which only read it.
class RelatorioMensalDemo : public test::DemoFixture
{
};

// The demo municipality prints every monthly report with real rows.
TEST_F(RelatorioMensalDemo, DemoImprimeCadaRelatorio)
{
    // The header takes its name from entity 0 through Retorna_Entidade.
    RelatorioMensal::Cabecalho cabecalho;
    cabecalho.entidade = Retorna_Entidade(0).nome;
    cabecalho.periodo = QStringLiteral("MÊS/ANO: MARÇO DE 2017");
    const QDate inicio(2017, 3, 1), fim(2017, 3, 31);
    const auto receita = RelatorioMensal::LinhasReceita({}, inicio, fim, false);
    const auto locais = RelatorioMensal::LinhasReceita({}, inicio, fim, true);
    const auto empenhos = RelatorioMensal::LinhasEmpenhos({}, inicio, fim);
    // The alterations span January to March; the other readers cover March only.
    const auto alteracoes = RelatorioMensal::LinhasAlteracoes({}, QDate(2017, 1, 1), fim);
    const auto despesa = RelatorioMensal::LinhasDespesa({}, inicio, fim);
    EXPECT_GT(SomaColuna(*despesa, QStringLiteral("MES")), 0);
    const auto pagos = RelatorioMensal::LinhasPagamentos({}, inicio, fim, false);
    const auto pagosExtra = RelatorioMensal::LinhasPagamentos({}, inicio, fim, true);
    const auto aPagar = RelatorioMensal::LinhasAPagar({}, fim);
    EXPECT_GT(pagos->RowCount(), 2);
    EXPECT_GT(pagosExtra->RowCount(), 0);
    EXPECT_GT(aPagar->RowCount(), 2);
    EXPECT_GT(receita->RowCount(), 2);
    EXPECT_GT(locais->RowCount(), 0);
    EXPECT_GT(empenhos->RowCount(), 2);
    EXPECT_GT(alteracoes->RowCount(), 0);
    const double saldo = RelatorioMensal::SaldoCaixa({}, fim);
    EXPECT_NE(saldo, 0.0);
    // Each report is built from the rows read above, and the term is built from the cash balance.
    const std::pair<const char*, std::unique_ptr<Report>> relatorios[] = {
        { "anexo3", RelatorioMensal::CriarAnexoIII(receita, cabecalho, false) },
        { "rendas", RelatorioMensal::CriarAnexoIII(locais, cabecalho, true) },
        { "anexo4", RelatorioMensal::CriarAnexoIV(despesa, cabecalho) },
        { "anexo5", RelatorioMensal::CriarAnexoV(empenhos, cabecalho) },
        { "anexo6", RelatorioMensal::CriarAnexoVI(pagos, cabecalho, false) },
        { "anexo6extra", RelatorioMensal::CriarAnexoVI(pagosExtra, cabecalho, true) },
        { "anexo7", RelatorioMensal::CriarAnexoVII(aPagar, 2017, cabecalho) },
        { "anexo8", RelatorioMensal::CriarAnexoVIII(alteracoes, cabecalho) },
        { "termo", RelatorioMensal::CriarTermo(saldo, QStringLiteral("MARÇO"), 2017, cabecalho) },
    };
    for (const auto& [nome, report] : relatorios) {
        const ReportDocument documento = ReportEngine::Layout(*report);
        EXPECT_FALSE(documento.pages.empty()) << nome;
        // When SICOM_MENSAL_DEMO is set, each document is also written as a PDF. The name is
        // appended to the value as it stands, so a folder must end with its separator.
        const QString destino = qEnvironmentVariable("SICOM_MENSAL_DEMO");
        if (!destino.isEmpty())
            ReportRenderer::WritePdf(documento, destino + QLatin1String(nome) + QStringLiteral(".pdf"));
    }
}

// On the demo municipality ANEXO VII, ANEXO I's unpaid commitments and the expense by element
// give one amount to pay at the end of March. The commitments of earlier years still owed are kept
// on extra-budget lines, so none of them is among it.
TEST_F(RelatorioMensalDemo, APagarIgualNosTresRelatorios)
{
    const QDate fim(2017, 3, 31);
    // Three routes to the amount owed at 31 March: ANEXO VII's APAGAR sum, ANEXO I's row labelled
    // as the amount to pay, and the liquidated plus unliquidated amounts to pay by element.
    const double anexoVII = SomaColuna(*RelatorioMensal::LinhasAPagar({}, fim), QStringLiteral("APAGAR"));
    EscopoBalancete escopo;
    escopo.ano = 2017;
    escopo.mes = 3;
    const Balancete balancete = MontarBalancete(escopo, ModeloBalancete::AnexoI);
    double anexoI = 0;
    // Column 4 holds each row's label. The TOTAL of the last row whose label matches
    // TextoBalancete::APagar is taken, and it stays 0 if none matches.
    for (int i = 0; i < balancete.receita->RowCount(); ++i)
        if (balancete.receita->Value(i, 4).toString() == TextoBalancete::APagar)
            anexoI = balancete.receita->Value(i, balancete.receita->ColumnIndex(QStringLiteral("TOTAL")))
                         .toDouble();
    ParametrosAplicacao aplicacao;
    aplicacao.mes = 3;
    aplicacao.inicio = QDate(2017, 3, 1);
    aplicacao.fim = fim;
    const auto elementos = LinhasDespesaElemento(aplicacao);
    const double porElemento = SomaColuna(*elementos, QStringLiteral("LIQAPAGAR"))
        + SomaColuna(*elementos, QStringLiteral("NLIQAPAGAR"));
    EXPECT_GT(anexoVII, 0);
    EXPECT_NEAR(anexoVII, anexoI, 0.005);
    EXPECT_NEAR(anexoVII, porElemento, 0.005);
    // The earlier years' commitments on extra-budget lines whose account starts with 3211 still
    // owe a positive amount, yet none of them enters the three totals above.
    EXPECT_GT(Soma("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = "
                   "'S' AND F.BALCO STARTING WITH '3211' AND E.DATAE < ?",
                  { QDate(2017, 1, 1) })
            - Soma("SELECT SUM(V.VAPAG) FROM VIEWVAPAG V JOIN DESDIS F ON F.FICHA = V.FICHA WHERE F.EXTRA = "
                   "'S' AND F.BALCO STARTING WITH '3211' AND V.DTPAG <= ?",
                { fim }),
        0.0);
    const auto linhas = RelatorioMensal::LinhasAPagar({}, fim);
    // Column 0 is the row's year and month as yyyymm, and column 2 its commitment number. No row
    // may date from before January 2017.
    for (int i = 0; i < linhas->RowCount(); ++i)
        EXPECT_GE(linhas->Value(i, 0).toInt(), 201701) << "empenho " << linhas->Value(i, 2).toInt();
}

} // namespace

namespace {

// ANEXO VI and VII of n rows of one month.
ReportDocument PaginasComLinhas(int n, bool anexoVII)
{
    // The columns each annex reads: VI by payment date and power, VII by month with processed and
    // unprocessed amounts. Every row is the same except its commitment number, 100 + i.
    auto linhas = std::make_shared<TableRowSource>(anexoVII
            ? QStringList { "MES", "DATAE", "NEMPG", "TPEM", "CFPRO", "CATEC", "CODLO", "PROC", "CREDOR",
                "PROCESSADO", "NPROCESSADO", "APAGAR" }
            : QStringList { "DTPAG", "NEMPG", "TPEM", "CFPRO", "CATEC", "CODLO", "PROC", "CREDOR", "VAPAG",
                "PODER", "EXTRA", "NOMEUNIDADE" });
    for (int i = 0; i < n; ++i) {
        if (anexoVII)
            linhas->AddRow({ 201703, QDate(2017, 3, 1), 100 + i, "OR", "04.122.0001.2001", "33903000", "0201",
                "1/2017", "PAPELARIA CENTRAL", 10.0, 5.0, 15.0 });
        else
            linhas->AddRow({ QDate(2017, 3, 1), 100 + i, "OR", "04.122.0001.2001", "33903000", "0201",
                "1/2017", "PAPELARIA CENTRAL", 10.0, "E", "N", "SECRETARIA" });
    }
    RelatorioMensal::Cabecalho cabecalho;
    cabecalho.periodo = QStringLiteral("MÊS/ANO: MARÇO DE 2017");
    cabecalho.assinaturas[0] = { true, QStringLiteral("PREFEITO"), QStringLiteral("PREFEITO MUNICIPAL"),
        QStringLiteral("123"), 0 };
    return ReportEngine::Layout(anexoVII ? *RelatorioMensal::CriarAnexoVII(linhas, 2017, cabecalho)
                                         : *RelatorioMensal::CriarAnexoVI(linhas, cabecalho, false));
}

} // namespace

// "Total Geral" prints under the last rows whenever their page has room for its line: it starts a
// page of its own only when the rows filled theirs.
TEST(RelatorioMensalPaginas, TotalGeralNaoFicaSozinho)
{
    for (const bool anexoVII : { false, true }) {
        SCOPED_TRACE(anexoVII ? "ANEXO VII" : "ANEXO VI");
        int sozinho = 0;
        // n runs from 20 to 90 rows, so the last rows end at many different heights on their page.
        for (int n = 20; n <= 90; ++n) {
            const ReportDocument documento = PaginasComLinhas(n, anexoVII);
            qsizetype pagina = 0;
            while (pagina < documento.pages.size()
                && !sicom::testing::Texts(documento.pages[pagina]).contains(QStringLiteral("Total Geral")))
                ++pagina;
            ASSERT_LT(pagina, documento.pages.size()) << n;
            const QStringList textos = sicom::testing::Texts(documento.pages[pagina]);
            // A total that shares its page with rows, or that is on the first page, is not alone.
            if (textos.contains(QStringLiteral("PAPELARIA CENTRAL")) || pagina == 0)
                continue;
            ++sozinho;
            // Alone: the rows' page had no room left for the total's line (7 mm) above its footer.
            double fimLinhas = 0, rodape = 1e9;
            // On the page before, finds the lowest bottom of the detail and group-footer
            // primitives and the highest top of the page footer.
            for (const ReportPrimitive& p : documento.pages[pagina - 1].primitives) {
                if (p.band == BandKind::Detail || p.band == BandKind::GroupFooter)
                    fimLinhas = std::max(fimLinhas, p.rect.bottom());
                if (p.band == BandKind::PageFooter)
                    rodape = std::min(rodape, p.rect.top());
            }
            // A total may stand alone only when the rows left less than 7 units above the footer.
            EXPECT_GT(fimLinhas + 7, rodape - 0.01) << n << " linhas";
        }
        // It may stand alone for fewer than 10 of the 71 row counts tried.
        EXPECT_LT(sozinho, 10);
    }
}

// The sheet of ANEXO VI holds every total its page prints under the page's own caption: each
// power's after that power's rows, then the general one.
TEST(RelatorioMensalPlanilha, AnexoVITemOTotalDeCadaPoder)
{
    // Five payments: three of power E (1250.40 + 80.15 + 3.05 = 1333.60) and two of L (990.00 +
    // 12.34 = 1002.34).
    auto linhas = std::make_shared<TableRowSource>(QStringList { "DTPAG", "NEMPG", "TPEM", "CFPRO", "CATEC",
        "CODLO", "PROC", "CREDOR", "VAPAG", "PODER", "EXTRA", "NOMEPODER" });
    const struct
    {
        int empenho;
        double valor;
        const char* poder;
    } pagamentos[] = { { 101, 1250.40, "E" }, { 102, 80.15, "E" }, { 103, 3.05, "E" }, { 201, 990.00, "L" },
        { 202, 12.34, "L" } };
    for (const auto& p : pagamentos)
        linhas->AddRow({ QDate(2017, 3, 1), p.empenho, "OR", "04.122.0001.2001", "33903000", "0201", "1/2017",
            "PAPELARIA CENTRAL", p.valor, p.poder, "N",
            QString::fromLatin1(p.poder) == u"E" ? "EXECUTIVO" : "LEGISLATIVO" });
    RelatorioMensal::Cabecalho cabecalho;
    cabecalho.periodo = QStringLiteral("MÊS/ANO: MARÇO DE 2017");
    const ReportDocument documento
        = ReportEngine::Layout(*RelatorioMensal::CriarAnexoVI(linhas, cabecalho, false));
    // TotaisImpressos collects the total lines printed on the document. The indexes below read
    // them as E's, then L's, then the general total.
    const std::vector<sicom::testing::LinhaDeTotal> impressos = sicom::testing::TotaisImpressos(documento);
    ASSERT_EQ(impressos.size(), 3u); // each power's and the general total
    // The sheet is written into a temporary folder that is removed when pasta goes out of scope.
    QTemporaryDir pasta;
    const QString planilha = pasta.filePath(QStringLiteral("anexo6.xlsx"));
    ASSERT_TRUE(ReportSpreadsheet::Write(documento, planilha));
    const QList<sicom::testing::XlsxSheet> folhas = sicom::testing::ReadXlsx(planilha);
    ASSERT_EQ(folhas.size(), 1);
    const sicom::testing::XlsxSheet& folha = folhas.first();
    // TotaisNaPlanilha gives, for each printed total, the sheet row where it was found; a row
    // above 0 means found.
    const std::vector<int> achadas = sicom::testing::TotaisNaPlanilha(impressos, folha);
    for (size_t i = 0; i < impressos.size(); ++i)
        EXPECT_GT(achadas[i], 0) << impressos[i].legenda.toStdString();
    // A power's total follows its last row (the power is the sheet's first column).
    ASSERT_GT(achadas[0], 1);
    ASSERT_GT(achadas[1], 1);
    // The row above each power's total has that power in column A, so each total follows its own
    // rows.
    EXPECT_EQ(folha.cells.value(QStringLiteral("A%1").arg(achadas[0] - 1)).value, QStringLiteral("E"));
    EXPECT_EQ(folha.cells.value(QStringLiteral("A%1").arg(achadas[1] - 1)).value, QStringLiteral("L"));
    // The general total sits on the row right after L's.
    EXPECT_EQ(achadas[2], achadas[1] + 1);
}

} // namespace SICOM_UNITY_ID
