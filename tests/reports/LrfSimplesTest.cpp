/*
 * Checks the simplified LRF readers. PeriodoLrf::DoBimestre gives a bimester's own window and the
 * previous one. LerLrfReceita gives the estimate and receipts per six-digit revenue code.
 * LerLrfDespesa gives the commitments, cancellations, alterations, liquidations and payments per
 * function, subfunction and class. Each is then laid out by its report. The database fixture's
 * SetUp fills the revenue and expense tables with a few rows across entities 1 and 5, and every
 * expected figure below is a sum of those rows over the bimester's dates.
 */
#include "reports/AnexosFixture.h"

#include "core/data/BaseDados.h"
#include "reports/LRF_Simples_Despesa.h"
#include "reports/LRF_Simples_Receita.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosComTabelas;

namespace {

TEST(LrfSimples, PeriodosDoBimestre)
{
    struct Caso
    {
        int bimestre;
        QDate inicio, fim, inicioAnterior, fimAnterior;
    };
    // The first bimester compares with November and December of the year before.
    for (const Caso& caso : { Caso { 1, { 2017, 1, 1 }, { 2017, 2, 28 }, { 2016, 11, 1 }, { 2016, 12, 31 } },
             Caso { 2, { 2017, 3, 1 }, { 2017, 4, 30 }, { 2017, 1, 1 }, { 2017, 2, 28 } },
             Caso { 6, { 2017, 11, 1 }, { 2017, 12, 31 }, { 2017, 9, 1 }, { 2017, 10, 31 } } }) {
        // Bimester b covers months 2b-1 and 2b, and the previous window is the two months just
        // before it. So bimester 1's previous window falls in the year before, and bimester 6's is
        // September and October.
        const PeriodoLrf p = PeriodoLrf::DoBimestre(2017, caso.bimestre);
        EXPECT_EQ(p.inicio, caso.inicio) << caso.bimestre;
        EXPECT_EQ(p.fim, caso.fim) << caso.bimestre;
        EXPECT_EQ(p.inicioAnterior, caso.inicioAnterior) << caso.bimestre;
        EXPECT_EQ(p.fimAnterior, caso.fimAnterior) << caso.bimestre;
    }
}

// Fixture whose SetUp fills the tables named in its constructor: one revenue code, two revenue
// lines, four receipts, three expense lines with their commitments and liquidations, and one
// alteration.
class LrfSimplesBanco : public AnexosComTabelas
{
protected:
    LrfSimplesBanco()
        : AnexosComTabelas({ "RECEIT", "RECDIS", "RECTAB", "DESALD", "DESSUB", "DESPES", "DESDIS" })
    {
    }

    void SetUp() override
    {
        // The base setup runs first. On a fatal failure there, the inserts are skipped and the
        // test stops at the first error.
        AnexosComTabelas::SetUp();
        if (HasFatalFailure())
            return;
        banco->Execute(
            QStringLiteral("INSERT INTO RECTAB (CODRE, NIVEL, NOMRE) VALUES ('11120200', 6, 'IPTU')"));
        // Both revenue lines' codes begin with 11120200, the only RECTAB code, so they meet on one
        // row. Entity 1's estimate of 1000 and entity 5's 400 give the consolidated 1400.
        banco->Execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (1, "
                                      "'1112020001', 1, 'N', 1000)"));
        banco->Execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (2, "
                                      "'1112020002', 5, 'N', 400)"));
        int nlanc = 1;
        // January's and February's receipts fall in bimester 2's previous window (120 + 60 = 180).
        // March's and April's fall in its own (90 + 15 = 105). NLANC counts up from 1.
        for (const auto& [ficha, data, valor] :
            std::vector<std::tuple<int, QDate, double>> { { 1, QDate(2017, 1, 10), 120 },
                { 2, QDate(2017, 2, 20), 60 }, { 1, QDate(2017, 3, 5), 90 }, { 2, QDate(2017, 4, 5), 15 } })
            banco->Execute(
                QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (?, ?, ?, ?)"),
                { nlanc++, ficha, data, valor });

        banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, EXTRA) "
                                      "VALUES (10, 1, '04', '122', '3.3.90.30', 'N')"));
        banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, EXTRA) "
                                      "VALUES (11, 5, '04', '122', '3.3.90.30', 'N')"));
        banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, EXTRA) "
                                      "VALUES (12, 1, '10', '301', '3.1.90.11', 'N')"));
        banco->Execute(QStringLiteral(
            "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 10, '2017-03-02', 500)"));
        // A negative commitment on ficha 10 lands in the cancellation column as -50. It is not
        // netted into the committed 500 + 70 = 570.
        banco->Execute(QStringLiteral(
            "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 10, '2017-03-09', -50)"));
        banco->Execute(QStringLiteral(
            "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (3, 11, '2017-03-09', 70)"));
        // Liquidated and paid inside bimester 2, 300 each. Ficha 12's liquidation below has no
        // payment and no commitment, so its row carries only the liquidated 80.
        banco->Execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM, VAPAG, DTPAG) "
                                      "VALUES (1, 1, 10, '2017-03-10', 300, 300, '2017-04-01')"));
        banco->Execute(QStringLiteral(
            "INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (9, 1, 12, '2017-04-10', 80)"));
        // The only alteration, +200 on ficha 10 in March, is the supplementation column's 200.
        banco->Execute(QStringLiteral(
            "INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (1, 10, 200, '2017-03-15')"));
    }
};

TEST_F(LrfSimplesBanco, ReceitaAnteriorDaMesmaEntidade)
{
    const PeriodoLrf periodo = PeriodoLrf::DoBimestre(2017, 2);
    struct Caso
    {
        EntidadesLrf entidades;
        double orcada, anterior, atual;
    };
    // Three filters: no entity, entity 1, and entity 0 with the group {3, 5}. The group case sees
    // only entity 5's ficha 2, since entity 3 has no rows.
    for (const Caso& caso : { Caso { { 0, {} }, 1400, 180, 105 }, Caso { { 1, {} }, 1000, 120, 90 },
             Caso { { 0, { 3, 5 } }, 400, 60, 15 } }) {
        SCOPED_TRACE(caso.entidades.entidade);
        const QList<LinhaLrfReceita> linhas = LerLrfReceita(periodo, caso.entidades);
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas.at(0).n6, QStringLiteral("11120200"));
        EXPECT_DOUBLE_EQ(linhas.at(0).orcadaAtual, caso.orcada);
        EXPECT_DOUBLE_EQ(linhas.at(0).mesAnterior, caso.anterior);
        EXPECT_DOUBLE_EQ(linhas.at(0).mesAtual, caso.atual);
    }
    // The year's database has nothing before January: the first bimester's previous column is 0.
    const QList<LinhaLrfReceita> primeiro = LerLrfReceita(PeriodoLrf::DoBimestre(2017, 1), {});
    ASSERT_EQ(primeiro.size(), 1);
    EXPECT_DOUBLE_EQ(primeiro.at(0).mesAnterior, 0);
    EXPECT_DOUBLE_EQ(primeiro.at(0).mesAtual, 180);

    // The page text must carry the consolidated row with its numbers in Brazilian format, so 1400
    // prints as 1.400,00.
    const auto report = RelatorioLrfReceita::Criar(LerLrfReceita(periodo, {}), {},
        QStringLiteral("Bimestre/ANO: 2º BIMESTRE DE 2017"), QString(), {}, false);
    const QString texto = ReportEngine::Layout(*report).pages.at(0).Text();
    EXPECT_TRUE(texto.contains(QStringLiteral("11120200 | IPTU | 1.400,00 | 180,00 | 105,00")))
        << texto.toStdString();
}

TEST_F(LrfSimplesBanco, DespesaPorFuncaoSubfuncaoEClasse)
{
    const PeriodoLrf periodo = PeriodoLrf::DoBimestre(2017, 2);
    const QList<LinhaLrfDespesa> todas = LerLrfDespesa(periodo, {});
    ASSERT_EQ(todas.size(), 2);
    const LinhaLrfDespesa& administracao = todas.at(0);
    EXPECT_EQ(administracao.catec, QStringLiteral("3.3.90.30"));
    EXPECT_DOUBLE_EQ(administracao.empenhado.toDouble(), 570);
    EXPECT_DOUBLE_EQ(administracao.cancelamento.toDouble(), -50);
    EXPECT_DOUBLE_EQ(administracao.suplementacao.toDouble(), 200);
    EXPECT_DOUBLE_EQ(administracao.liquidado, 300);
    EXPECT_DOUBLE_EQ(administracao.pago, 300);
    // No annulment for this key and nothing but liquidation for the other: no value, not zero.
    EXPECT_TRUE(administracao.anulacao.isNull());
    const LinhaLrfDespesa& saude = todas.at(1);
    EXPECT_DOUBLE_EQ(saude.liquidado, 80);
    EXPECT_TRUE(saude.empenhado.isNull());

    // Entity 5 alone has only ficha 11's 70 and no negative commitment, so its cancellation stays
    // null.
    const QList<LinhaLrfDespesa> fundo = LerLrfDespesa(periodo, { 5, {} });
    ASSERT_EQ(fundo.size(), 1);
    EXPECT_DOUBLE_EQ(fundo.at(0).empenhado.toDouble(), 70);
    EXPECT_TRUE(fundo.at(0).cancelamento.isNull());

    const auto report = RelatorioLrfDespesa::Criar(
        todas, {}, QStringLiteral("Bimestre/ANO: 2º BIMESTRE DE 2017"), QString(), {}, false);
    const QString texto = ReportEngine::Layout(*report).pages.at(0).Text();
    // A key missing from a movement set prints no value on its row.
    EXPECT_TRUE(texto.contains(QStringLiteral("\n3.1.90.11 | 80,00\n"))) << texto.toStdString();
    // In the general total, 380,00 is the 300 and 80 liquidated under both keys, and 570,00 is the
    // positive commitments. A column no row fills still totals 0,00 rather than blank.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral | 200,00 | 0,00 | 570,00 | 380,00 | -50,00")))
        << texto.toStdString();
}

} // namespace

} // namespace SICOM_UNITY_ID
