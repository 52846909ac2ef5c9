/*
 * Tests the bimester comparison of budgeted, forecast and collected revenue that feeds Anexo 10.
 * It covers how a revenue code's ancestors and a month's bimester are found, and how
 * ComparativoReceita::Calcular rolls amounts up the chart and nets deductions. On a seeded
 * database, it checks that totals match direct SQL sums and print on the laid-out report. Plain
 * tests build DadosComparativo by hand through Dados(). Fixture tests seed RECTAB, RECDIS, PREREC
 * and RECEIT in SetUp, then read them back with LerDadosComparativo.
 */
#include "reports/AnexosFixture.h"

#include "core/data/BaseDados.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"
#include "reports/UAnexo10.h"
#include "reports/UAnexos.h"

#include <QPointer>
#include <QRadioButton>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosComTabelas;

namespace {

TEST(ComparativoReceita, AncestralPorNivel)
{
    // Every group of this code is non-zero, so each level's ancestor differs from the code itself
    // and from the other levels.
    const QString codigo = QStringLiteral("1112.02.01.05");
    // Levels 1 to 4 keep one more digit of the first group each ("1", "11", "111", "1112"). Levels
    // 5 and 6 keep one more two-digit group each.
    const std::vector<std::pair<int, const char*>> casos { { 1, "1000.00.00.00" }, { 2, "1100.00.00.00" },
        { 3, "1110.00.00.00" }, { 4, "1112.00.00.00" }, { 5, "1112.02.00.00" }, { 6, "1112.02.01.00" } };
    for (const auto& [nivel, esperado] : casos)
        EXPECT_EQ(ComparativoReceita::Ancestral(codigo, nivel), QString::fromLatin1(esperado)) << nivel;
}

TEST(ComparativoReceita, BimestreDoMes)
{
    // Each case is month, expected bimester, first month of the bimester and last day of its
    // second month; 2017 is not a leap year, so February ends on the 28th.
    const std::vector<std::array<int, 4>> casos { { 1, 1, 1, 28 }, { 2, 1, 1, 28 }, { 4, 2, 3, 30 },
        { 11, 6, 11, 31 }, { 12, 6, 11, 31 } };
    for (const auto& caso : casos) {
        const PeriodoBimestre p = PeriodoBimestre::DoMes(2017, caso[0]);
        EXPECT_EQ(p.bimestre, caso[1]) << caso[0];
        EXPECT_EQ(p.inicio, QDate(2017, caso[2], 1)) << caso[0];
        // The end month is the start month plus one, so month 4 gives 1 March to 30 April.
        EXPECT_EQ(p.fim, QDate(2017, caso[2] + 1, caso[3])) << caso[0];
    }
}

// A small chart with its rubrics listed out of code order, so the test expects Calcular itself to
// order its rows. Here 1112.02 is both budgeted (1000) and deducted (budget -100, year receipts
// -30), and 1300 adds a second level-2 branch budgeted at 50.
DadosComparativo Dados()
{
    DadosComparativo d;
    d.rubricas = { { "9002.00.00.00", 4, "DEDUCAO B" }, { "9001.00.00.00", 4, "DEDUCAO A" },
        { "1300.00.00.00", 2, "PATRIMONIAL" }, { "1112.02.00.00", 5, "IPTU" },
        { "1112.00.00.00", 4, "PATRIMONIO" }, { "1110.00.00.00", 3, "IMPOSTOS" },
        { "1100.00.00.00", 2, "TRIBUTARIA" }, { "1000.00.00.00", 1, "CORRENTES" } };
    d.orcado = { { "1112.02.00.00", 5, 1000 }, { "1300.00.00.00", 2, 50 } };
    d.previsto = { { "1112.02.00.00", 5, 200 } };
    d.arrecadadoBimestre = { { "1112.02.00.00", 5, 200 } };
    d.arrecadadoAno = { { "1112.02.00.00", 5, 1200 } };
    d.rubricasDeducao = { "1112.02.00.00" };
    d.deducoesOrcadas = { { "1112.02.00.00", 0, -100 } };
    d.deducoesAno = { { "1112.02.00.00", 0, -30 } };
    return d;
}

// Returns a pointer into the caller's list, valid only while that list lives; nullptr when no row
// has that code.
const LinhaComparativo* Linha(const QList<LinhaComparativo>& linhas, const char* codigo)
{
    for (const LinhaComparativo& l : linhas)
        if (l.codre == QLatin1String(codigo))
            return &l;
    return nullptr;
}

TEST(ComparativoReceita, AcumulaNivelEDeducoesEDiferencas)
{
    TotaisComparativo totais;
    const QList<LinhaComparativo> linhas = ComparativoReceita::Calcular(Dados(), &totais);
    QStringList codigos;
    for (const LinhaComparativo& l : linhas)
        codigos << l.codre;
    // The 900 rubrics fold into one root row; the deduction chain stops at the last level in the chart.
    EXPECT_EQ(codigos,
        (QStringList { "1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1112.00.00.00", "1112.02.00.00",
            "1300.00.00.00", "90000.00.00.00", "91000.00.00.00", "91100.00.00.00", "91110.00.00.00",
            "91112.00.00.00", "91112.02.00.00" }));
    const LinhaComparativo* corrente = Linha(linhas, "1000.00.00.00");
    ASSERT_NE(corrente, nullptr);
    // The level-1 row gathers both branches, 1000 under 1112.02 plus 50 under 1300.
    EXPECT_DOUBLE_EQ(corrente->orc2, 1050);
    EXPECT_DOUBLE_EQ(corrente->arr2, 1200);
    // Year receipts 1200 exceed the year budget 1050 by 150, so the excess lands on difmais2 and
    // difmenos2 stays zero.
    EXPECT_DOUBLE_EQ(corrente->difmais2, 150);
    EXPECT_DOUBLE_EQ(corrente->difmenos2, 0);
    // Forecast equal to collection: no difference either way.
    EXPECT_DOUBLE_EQ(corrente->difmais1, 0);
    EXPECT_DOUBLE_EQ(corrente->difmenos1, 0);
    const LinhaComparativo* raiz = Linha(linhas, "90000.00.00.00");
    ASSERT_NE(raiz, nullptr);
    // DEDUCAO B is the first of the two 900 rubrics as Dados() lists them.
    EXPECT_EQ(raiz->nome, QStringLiteral("DEDUCAO B"));
    EXPECT_DOUBLE_EQ(raiz->orc2, -100);
    EXPECT_DOUBLE_EQ(raiz->arr2, -30);
    const LinhaComparativo* deducao = Linha(linhas, "91112.02.00.00");
    ASSERT_NE(deducao, nullptr);
    // The chain row for 1112.02 is named after that rubric with a "(R) DEDUCOES DA" prefix.
    EXPECT_EQ(deducao->nome, QStringLiteral("(R) DEDUCOES DA IPTU"));
    EXPECT_DOUBLE_EQ(deducao->orc2, -100);
    // Level-1 rows and the deductions root make the general total.
    EXPECT_DOUBLE_EQ(totais.orc2, 1050 - 100);
    EXPECT_DOUBLE_EQ(totais.arr2, 1200 - 30);
    // The forecast total is the single forecast of 200; Dados() has no forecast on any deduction.
    EXPECT_DOUBLE_EQ(totais.orc1, 200);
}

// A rubric of level 7 whose levels 5 and 6 share one ancestor code ("1325.01.00.00") puts its
// amount on that row once: every summary row equals the sum of its children.
TEST(ComparativoReceita, AncestralRepetidoSomaUmaVez)
{
    DadosComparativo d;
    // For level 7, "1325.01.00.11" has "1325.01.00.00" as both its level-5 and level-6 ancestor,
    // which gives the duplicate this test guards against.
    d.rubricas = { { "1325.01.00.11", 7, "REMUNERACAO" }, { "1325.01.00.00", 5, "DEPOSITOS" },
        { "1325.00.00.00", 4, "JUROS" }, { "1300.00.00.00", 2, "PATRIMONIAL" },
        { "1000.00.00.00", 1, "CORRENTES" } };
    d.orcado = { { "1325.01.00.11", 7, 2000 } };
    d.arrecadadoAno = { { "1325.01.00.11", 7, 300 } };
    d.arrecadadoBimestre = { { "1325.01.00.11", 7, 100 } };
    TotaisComparativo totais;
    const QList<LinhaComparativo> linhas = ComparativoReceita::Calcular(d, &totais);
    for (const char* codigo :
        { "1325.01.00.11", "1325.01.00.00", "1325.00.00.00", "1300.00.00.00", "1000.00.00.00" }) {
        SCOPED_TRACE(codigo);
        const LinhaComparativo* l = Linha(linhas, codigo);
        ASSERT_NE(l, nullptr);
        // Each ancestor must carry the amount exactly once; a second addition on the shared code
        // would show 4000, 600 and 200 there.
        EXPECT_DOUBLE_EQ(l->orc2, 2000);
        EXPECT_DOUBLE_EQ(l->arr2, 300);
        EXPECT_DOUBLE_EQ(l->arr1, 100);
    }
    EXPECT_DOUBLE_EQ(totais.orc2, 2000);
    EXPECT_DOUBLE_EQ(totais.arr2, 300);
}

// A deduction rubric's own forecast and receipts (9 + the deducted rubric's digits) are that
// deduction's: on its rows and the root, never on rows of their own, so every total is net.
TEST(ComparativoReceita, PrevisaoEArrecadacaoDaRubricaDeDeducaoLiquidas)
{
    DadosComparativo d = Dados();
    d.rubricas << DadosComparativo::Rubrica { "9111.20.20.00", 6, "DEDUCAO DO IPTU" }
               << DadosComparativo::Rubrica { "9100.00.00.00", 2, "DEDUCOES CORRENTES" };
    d.previsto << DadosComparativo::Valor { "9111.20.20.00", 6, -40 };
    d.arrecadadoBimestre << DadosComparativo::Valor { "9111.20.20.00", 6, -10 };
    d.arrecadadoAno << DadosComparativo::Valor { "9111.20.20.00", 6, -15 };
    // 9111.20.20.00 without its leading 9 reads 1112.02.0…, the IPTU rubric of Dados(). A code
    // whose remainder names no listed rubric yields an empty string.
    EXPECT_EQ(ComparativoReceita::RubricaDeduzida(QStringLiteral("9111.20.20.00"), d.rubricas),
        QStringLiteral("1112.02.00.00"));
    EXPECT_EQ(ComparativoReceita::RubricaDeduzida(QStringLiteral("9999.90.00.00"), d.rubricas), QString());
    TotaisComparativo totais;
    const QList<LinhaComparativo> linhas = ComparativoReceita::Calcular(d, &totais);
    // Neither the deduction rubric nor its level-2 parent gets a row of its own; their amounts go
    // only to the chain and the root.
    EXPECT_EQ(Linha(linhas, "9111.20.20.00"), nullptr);
    EXPECT_EQ(Linha(linhas, "9100.00.00.00"), nullptr);
    for (const char* codigo : { "90000.00.00.00", "91112.02.00.00" }) {
        SCOPED_TRACE(codigo);
        const LinhaComparativo* l = Linha(linhas, codigo);
        ASSERT_NE(l, nullptr);
        EXPECT_DOUBLE_EQ(l->orc1, -40);
        EXPECT_DOUBLE_EQ(l->arr1, -10);
        // The year figure adds the deduction rubric's own receipts (-15) to the deduction already
        // held for 1112.02 (-30).
        EXPECT_DOUBLE_EQ(l->arr2, -30 - 15);
        // The budget stays at the deducted budget of -100, since no budget was added on the
        // deduction rubric here.
        EXPECT_DOUBLE_EQ(l->orc2, -100);
    }
    EXPECT_DOUBLE_EQ(totais.orc1, 200 - 40);
    EXPECT_DOUBLE_EQ(totais.arr1, 200 - 10);
    EXPECT_DOUBLE_EQ(totais.orc2, 1050 - 100);
    EXPECT_DOUBLE_EQ(totais.arr2, 1200 - 30 - 15);
}

class Comparativo : public AnexosComTabelas
{
protected:
    // Only the listed tables are prepared for the fixture.
    Comparativo()
        : AnexosComTabelas({ "RECEIT", "PREREC", "RECORC_DEDUCOES", "RECDIS", "RECTAB" })
    {
    }

    void SetUp() override
    {
        AnexosComTabelas::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& r :
            std::vector<std::tuple<const char*, int, const char*>> { { "1000.00.00.00", 1, "CORRENTES" },
                { "1100.00.00.00", 2, "TRIBUTARIA" }, { "1110.00.00.00", 3, "IMPOSTOS" },
                { "1112.00.00.00", 4, "PATRIMONIO" }, { "1112.02.00.00", 5, "IPTU" } })
            banco->Execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NIVEL, NOMRE) VALUES (?, ?, ?)"),
                { std::get<0>(r), std::get<1>(r), std::get<2>(r) });
        // Two budget entries for one rubric under different EMPRESA values, 1000 and 500. The
        // consolidated budget of 1500 needs both.
        banco->Execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (1, "
                                      "'1112.02.00.00', 1, 'N', 1000)"));
        banco->Execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (2, "
                                      "'1112.02.00.00', 5, 'N', 500)"));
        // For the second bimester (March and April), the forecast is 70 + 80 = 150.
        banco->Execute(
            QStringLiteral("INSERT INTO PREREC (ID, CODRE, EMPRESA, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL) "
                           "VALUES (1, '1112.02.00.00', 1, 100, 150, 70, 80)"));
        int nlanc = 1;
        // Receipts on 10 January, 20 February and 5 March (120, 60, 90) fall in the year up to
        // April, 270 in all. Of these, only 90 falls in March–April. The 5 May entry of 999 lies
        // past the period and must count nowhere.
        for (const auto& [ficha, data, valor] :
            std::vector<std::tuple<int, QDate, double>> { { 1, QDate(2017, 1, 10), 120 },
                { 2, QDate(2017, 2, 20), 60 }, { 1, QDate(2017, 3, 5), 90 }, { 1, QDate(2017, 5, 5), 999 } })
            banco->Execute(
                QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (?, ?, ?, ?)"),
                { nlanc++, ficha, data, valor });
    }

    // Sums every RECEIT amount dated within the closed range straight through SQL, as a figure
    // independent of Calcular. COALESCE returns 0 for an empty range. The shared dataset is closed
    // before opening, so an earlier query on it does not get in the way.
    double Soma(const QDate& inicio, const QDate& fim)
    {
        SqlDataSet& aux = DM->CdsAux3;
        aux.Close();
        aux.Open(
            QStringLiteral("SELECT COALESCE(SUM(VAREC), 0) AS V FROM RECEIT WHERE DTLAN BETWEEN ? AND ?"),
            { inicio, fim });
        const double valor = aux.FieldByName(QStringLiteral("V")).AsFloat();
        aux.Close();
        return valor;
    }
};

TEST_F(Comparativo, TotaisConferemComOBanco)
{
    const PeriodoBimestre periodo = PeriodoBimestre::DoMes(2017, 4);
    TotaisComparativo totais;
    const QList<LinhaComparativo> linhas
        = ComparativoReceita::Calcular(LerDadosComparativo(periodo), &totais);
    EXPECT_DOUBLE_EQ(totais.arr1, Soma(QDate(2017, 3, 1), QDate(2017, 4, 30)));
    EXPECT_DOUBLE_EQ(totais.arr2, Soma(QDate(2017, 1, 1), QDate(2017, 4, 30)));
    EXPECT_DOUBLE_EQ(totais.orc2, 1500);
    EXPECT_DOUBLE_EQ(totais.orc1, 150);
    // One row per rubric of the seeded chart, levels 1 to 5.
    EXPECT_EQ(linhas.size(), 5);

    CabecalhoCliente cabecalho { QStringLiteral("PREFEITURA DE CAMPO VERDE"), QStringLiteral("RUA UM, 10"),
        QStringLiteral("03.000.000/0001-01"), {} };
    const auto report = RelatorioAnexo10::Criar(
        linhas, totais, cabecalho, periodo, QStringLiteral("30 de Abril de 2017"), {});
    // A fixed print time keeps the layout the same from run to run.
    const ReportDocument documento = ReportEngine::Layout(*report, QDateTime(QDate(2017, 5, 1), QTime(9, 0)));
    ASSERT_EQ(documento.pages.size(), 1);
    const QString texto = documento.pages.at(0).Text();
    EXPECT_TRUE(texto.contains(QStringLiteral("2º. Bimestre - CONSOLIDADO"))) << texto.toStdString();
    // The columns read as forecast, collected and the differences over and under for the bimester,
    // then the same for the year. That gives 150 − 90 = 60 and 1500 − 270 = 1230.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "1112.02.00.00 | IPTU | 150,00 | 90,00 | 0,00 | 60,00 | 1.500,00 | 270,00 | 0,00 | 1.230,00")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "T O T A L  G E R A L | 150,00 | 90,00 | 0,00 | 60,00 | 1.500,00 | 270,00 | 0,00 | 1.230,00")))
        << texto.toStdString();
}

// A deduction line as the accounting suite keeps it: its budget also against the line it deducts
// from, its monthly forecast on its own rubric, its receipts on its own line naming that line. The
// general total is net on both sides and counts each deduction once.
TEST_F(Comparativo, DeducaoUmaVezELiquidaNosDoisLados)
{
    for (const auto& r :
        std::vector<std::tuple<const char*, int, const char*>> { { "9000.00.00.00", 1, "DEDUCOES" },
            { "9100.00.00.00", 2, "DEDUCOES CORRENTES" }, { "9111.20.20.00", 6, "DEDUCAO DO IPTU" } })
        banco->Execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NIVEL, NOMRE) VALUES (?, ?, ?)"),
            { std::get<0>(r), std::get<1>(r), std::get<2>(r) });
    // The deduction carries a budget of -300 twice: once on its own rubric's entry (ficha 3) and
    // once against the deducted entry (ficha 1). The year budget must count it only once.
    banco->Execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (3, "
                                  "'9111.20.20.00', 1, 'N', -300)"));
    banco->Execute(QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, VALOR) VALUES (1, -300)"));
    banco->Execute(QStringLiteral("INSERT INTO PREREC (ID, CODRE, EMPRESA, VJANEIRO, VFEVEREIRO, VMARCO, "
                                  "VABRIL) VALUES (2, '9111.20.20.00', 1, -25, -25, -25, -25)"));
    // FICHADEDUZ points the -18 receipt at entry 1, the one it deducts from. Soma includes it, so
    // the receipt checks below are net.
    banco->Execute(
        QStringLiteral(
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, FICHADEDUZ) VALUES (10, 3, ?, -18, 1)"),
        { QDate(2017, 3, 5) });
    const PeriodoBimestre periodo = PeriodoBimestre::DoMes(2017, 4);
    TotaisComparativo totais;
    const QList<LinhaComparativo> linhas
        = ComparativoReceita::Calcular(LerDadosComparativo(periodo), &totais);
    SqlDataSet& aux = DM->CdsAux3;
    aux.Close();
    // Sums the March and April forecasts across both PREREC rows, so the IPTU forecast (150) is
    // netted by the deduction's (-50).
    aux.Open(QStringLiteral("SELECT COALESCE(SUM(VMARCO + VABRIL), 0) AS V FROM PREREC"));
    const double previsto = aux.FieldByName(QStringLiteral("V")).AsFloat();
    aux.Close();
    EXPECT_DOUBLE_EQ(totais.orc1, previsto);
    EXPECT_DOUBLE_EQ(totais.orc1, 150 - 50);
    EXPECT_DOUBLE_EQ(totais.arr1, Soma(QDate(2017, 3, 1), QDate(2017, 4, 30)));
    EXPECT_DOUBLE_EQ(totais.arr2, Soma(QDate(2017, 1, 1), QDate(2017, 4, 30)));
    EXPECT_DOUBLE_EQ(totais.orc2, 1500 - 300);
    // The deduction prints once, on the rows of the rubric it deducts from.
    for (const LinhaComparativo& l : linhas)
        EXPECT_FALSE(l.codre.startsWith(QLatin1String("91")) && l.codre.size() == 13)
            << l.codre.toStdString();
    const LinhaComparativo* deducao = Linha(linhas, "91112.02.00.00");
    ASSERT_NE(deducao, nullptr);
    EXPECT_DOUBLE_EQ(deducao->orc1, -50);
    EXPECT_DOUBLE_EQ(deducao->arr1, -18);
    EXPECT_DOUBLE_EQ(deducao->orc2, -300);
}

TEST_F(Comparativo, EntidadeOuGrupoSoConsolidado)
{
    // The registry is cleared before it is filled and again at the end, so registered reports do
    // not carry over into other tests.
    LimparRelatoriosAnexos();
    RegistrarRelatoriosAnexos();
    const ImpressaoAnexo impressao = RelatorioAnexo(QStringLiteral("TFrmAnexo10"));
    ASSERT_TRUE(static_cast<bool>(impressao));
    QPointer<TFrmAnexos> janela = TFrmAnexos::Criar();
    // Both non-consolidated scopes must stop the print with the same single message.
    for (QRadioButton* escopo : { janela->RbEntidade, janela->RbGrupo }) {
        escopo->setChecked(true);
        // Recorded dialogs are cleared on each pass, so the count checks only the current call.
        dialogos->records.clear();
        impressao(PedidoAnexo { *janela, 0, nullptr });
        ASSERT_EQ(dialogos->records.size(), 1);
        EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Emissão desse Anexo somente CONSOLIDADO !"));
    }
    // The window is deleted explicitly before the registry is cleared.
    delete janela.data();
    LimparRelatoriosAnexos();
}

} // namespace

} // namespace SICOM_UNITY_ID
