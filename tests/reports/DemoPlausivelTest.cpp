// The demo municipality is one an accountant would accept: what its pages print holds by the
// database's own rows, read here by direct queries.

#include "reports/Prest_Anexo_II.h"

#include "reports/Anexo_I.h"
#include "reports/Men_Anexo.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRenderer.h"
#include "reports/UAnexo10.h"

#include "core/data/BaseDados.h"
#include "generation/TabelaReceitasTce.h"
#include "reports/CodigoDeAplicacao.h"
#include "reports/DemoFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

class DemoPlausivel : public test::DemoFixture
{
protected:
    static QVariant Valor(const QString& sql, const QVariantList& parametros = {})
    {
        const QList<QVariantList> linhas = Linhas(sql, parametros);
        return linhas.isEmpty() ? QVariant() : linhas.front().value(0);
    }
};

// A commitment is annulled only in what it has not paid: the annulments of none exceed its value
// (with its reinforcements) less what the payments view paid of it.
TEST_F(DemoPlausivel, NenhumEmpenhoAnuladoAlemDoQueFaltaPagar)
{
    const QString anulado = QStringLiteral(
        "COALESCE((SELECT -SUM(A.VADEM) FROM DESPES A WHERE A.PKEMPA = E.PKEMP AND A.VADEM < 0), 0)");
    const QString reforco = QStringLiteral(
        "COALESCE((SELECT SUM(A.VADEM) FROM DESPES A WHERE A.PKEMPA = E.PKEMP AND A.VADEM > 0), 0)");
    const QString pago
        = QStringLiteral("COALESCE((SELECT SUM(V.VAPAG) FROM VIEWVAPAG V WHERE V.PKEMP = E.PKEMP), 0)");
    EXPECT_GT(Valor(QStringLiteral("SELECT COUNT(*) FROM DESPES E WHERE E.PKEMPA IS NULL AND ") + anulado
                  + QStringLiteral(" > 0"))
                  .toInt(),
        10);
    const QList<QVariantList> excedidos = Linhas(QStringLiteral("SELECT E.NEMPG, E.FICHA FROM DESPES E WHERE "
                                                                "E.PKEMPA IS NULL AND ")
        + anulado + QStringLiteral(" > E.VADEM + ") + reforco + QStringLiteral(" - ") + pago
        + QStringLiteral(" + 0.005"));
    for (const QVariantList& e : excedidos)
        ADD_FAILURE() << "empenho " << e[0].toInt() << " da ficha " << e[1].toInt()
                      << " anulado além do que falta pagar";
}

// The cash book of every bank account and of each of its funding sources never ends a month
// below zero.
TEST_F(DemoPlausivel, NenhumaContaBancariaNegativaNoFimDoMes)
{
    for (int mes = 1; mes <= 3; ++mes) {
        const QDate fim = QDate(2017, mes, 1).addMonths(1).addDays(-1);
        const QList<QVariantList> contas = Linhas(
            QStringLiteral("SELECT C.CONTA, SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM DESCON C "
                           "JOIN ORDCAI O ON O.CONTA = C.CONTA WHERE O.DTLAN <= ? GROUP BY C.CONTA"),
            { fim });
        EXPECT_GE(contas.size(), 5) << mes;
        for (const QVariantList& conta : contas)
            EXPECT_GE(conta[1].toDouble(), 0.0)
                << "conta " << conta[0].toString().toStdString() << ", mês " << mes;
        for (const QVariantList& fonte :
            Linhas(QStringLiteral(
                       "SELECT O.CONTAD, SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O "
                       "WHERE O.DTLAN <= ? GROUP BY O.CONTAD"),
                { fim }))
            EXPECT_GE(fonte[1].toDouble(), 0.0) << "fonte " << fonte[0].toInt() << ", mês " << mes;
    }
}

// Every budget line carries its unit code, one of the unit register's, and its functional code
// made of its function, sub-function, program and project/activity.
TEST_F(DemoPlausivel, TodaDotacaoTemFuncionalEUnidade)
{
    EXPECT_GE(Valor(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'N'")).toInt(), 9);
    for (const QVariantList& linha : Linhas(QStringLiteral(
             "SELECT D.FICHA, D.CFPRO, D.FUNCAO || '.' || D.SUBFUNCAO || '.' || D.PROGRAMA || '.' "
             "|| D.PROJATIV, D.CODLO, (SELECT COUNT(*) FROM TABUNIDADE U WHERE U.CODLO = D.CODLO "
             "AND U.PODER = D.PODER AND U.ORGAO = D.ORGAO AND U.UNIDADE = D.UNIDADE) "
             "FROM DESDIS D WHERE D.EXTRA = 'N'"))) {
        const int ficha = linha[0].toInt();
        EXPECT_FALSE(linha[1].toString().trimmed().isEmpty()) << ficha;
        EXPECT_EQ(linha[1].toString(), linha[2].toString()) << ficha;
        EXPECT_FALSE(linha[3].toString().trimmed().isEmpty()) << ficha;
        EXPECT_EQ(linha[4].toInt(), 1) << ficha;
    }
}

// Commitments of earlier years (restos a pagar) are kept as the accounting keeps them: each on an
// extra-budget line of a restos ledger account (3211) whose extra-budget account is a restos
// account too, never on a line of the year's budget, and each commitment once.
TEST_F(DemoPlausivel, RestosAPagarSoEmFichasExtraDeRestos)
{
    const QDate inicioAno(2017, 1, 1);
    EXPECT_GE(
        Valor(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE DATAE < ?"), { inicioAno }).toInt(), 10);
    EXPECT_GE(Valor(QStringLiteral("SELECT COUNT(DISTINCT E.FICHA) FROM DESPES E JOIN DESDIS D ON D.FICHA = "
                                   "E.FICHA WHERE D.BALCO STARTING WITH '3211'"))
                  .toInt(),
        2);
    for (const QVariantList& e :
        Linhas(QStringLiteral("SELECT E.NEMPG, E.FICHA FROM DESPES E JOIN DESDIS D ON "
                              "D.FICHA = E.FICHA WHERE E.DATAE < ? AND (D.EXTRA = 'N' "
                              "OR COALESCE(D.BALCO, '') NOT STARTING WITH '3211')"),
            { inicioAno }))
        ADD_FAILURE() << "empenho " << e[0].toInt() << " de ano anterior na ficha " << e[1].toInt()
                      << ", que não é extra-orçamentária de restos";
    for (const QVariantList& e : Linhas(QStringLiteral(
             "SELECT E.NEMPG, E.FICHA FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.BALCO "
             "STARTING WITH '3211' AND (D.EXTRA <> 'S' OR NOT EXISTS (SELECT 1 FROM EXTRA X WHERE X.EXTRA = "
             "D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA AND X.BALCO STARTING WITH '3211'))")))
        ADD_FAILURE() << "empenho " << e[0].toInt() << " de restos na ficha " << e[1].toInt()
                      << ", sem conta extra-orçamentária de restos";
    for (const QVariantList& e :
        Linhas(QStringLiteral(
                   "SELECT D.EMPRESA, E.NEMPG, EXTRACT(YEAR FROM E.DATAE) FROM DESPES E JOIN DESDIS D "
                   "ON D.FICHA = E.FICHA WHERE E.DATAE < ? AND E.VADEM > 0 GROUP BY 1, 2, 3 "
                   "HAVING COUNT(*) > 1"),
            { inicioAno }))
        ADD_FAILURE() << "empenho " << e[1].toInt() << "/" << e[2].toInt() << " da entidade " << e[0].toInt()
                      << " mantido mais de uma vez";
}

// Some commitments, and the payments of them, carry an application code other than their budget
// line's, so the row's own code and the line's give different sums.
TEST_F(DemoPlausivel, EmpenhosEPagamentosComCodigoDiferenteDoDaDotacao)
{
    const int empenhos = Valor(
        QStringLiteral(
            "SELECT COUNT(*) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA WHERE E.PKEMPA IS NULL AND "
            "COALESCE(TRIM(E.VINGRUPO), '') <> '' AND E.VINGRUPO || E.VINCODIGO <> D.VINGRUPO || "
            "D.VINCODIGO"))
                             .toInt();
    EXPECT_GT(empenhos, 0);
    const int pagamentos
        = Valor(QStringLiteral("SELECT COUNT(*) FROM VIEWVAPAG V JOIN DESDIS D ON D.FICHA = V.FICHA WHERE "
                               "COALESCE(TRIM(V.VINGRUPO), "
                               "'') <> '' AND V.VINGRUPO || V.VINCODIGO <> D.VINGRUPO || D.VINCODIGO"))
              .toInt();
    EXPECT_GT(pagamentos, 0);
    // Under code 000-000 the health fund commits something by its own rows and nothing by its lines.
    const double proprio = Valor(QStringLiteral("SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E JOIN DESDIS "
                                                "D ON D.FICHA = E.FICHA WHERE D.EMPRESA = 3 "
                                                "AND %1 STARTING WITH '000/'")
                                     .arg(test::CodigoDeAplicacao({ "E", "D" })))
                               .toDouble();
    const double daLinha
        = Valor(QStringLiteral("SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E JOIN DESDIS D ON "
                               "D.FICHA = E.FICHA WHERE D.EMPRESA = 3 AND D.VINGRUPO = '000'"))
              .toDouble();
    EXPECT_GT(proprio, 0.0);
    EXPECT_EQ(daLinha, 0.0);
}

// The budget trial balance of March moves the revenue account by the month's receipts of the budget
// lines: credited by what came in (revenue withheld on a payment too), debited by the receipts
// given back. Extra-budget receipts (deposits, the chamber's share of the budget received from the
// city hall) and asset incorporations are not the year's revenue.
TEST_F(DemoPlausivel, BalanceteMovimentaAReceitaDoMes)
{
    BalanceteVerificacao::Parametros parametros;
    parametros.sistema = BalanceteVerificacao::Sistema::Orcamentario;
    parametros.ano = 2017;
    parametros.mes = 3;
    double credito = 0, debito = 0;
    bool achou = false;
    for (const BalanceteVerificacao::Linha& linha : BalanceteVerificacao::Calcular(parametros))
        if (linha.balco == QStringLiteral("621200000")) {
            credito += linha.creditomes;
            debito += linha.debitomes;
            achou = true;
        }
    ASSERT_TRUE(achou);
    const QVariantList marco { QDate(2017, 3, 1), QDate(2017, 3, 31) };
    const double recebido
        = Valor(QStringLiteral("SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R JOIN RECDIS D ON "
                               "D.FICHA = R.FICHA WHERE R.VAREC > 0 AND R.DTLAN BETWEEN ? AND ? "
                               "AND D.EXTRA = 'N'"),
            marco)
              .toDouble();
    const double devolvido
        = Valor(QStringLiteral("SELECT COALESCE(-SUM(R.VAREC), 0) FROM RECEIT R JOIN RECDIS D "
                               "ON D.FICHA = R.FICHA WHERE R.VAREC < 0 AND R.DTLAN BETWEEN ? "
                               "AND ? AND D.EXTRA = 'N'"),
            marco)
              .toDouble();
    EXPECT_GT(recebido, 1000000.0);
    EXPECT_GT(devolvido, 0.0);
    EXPECT_NEAR(credito, recebido, 0.005);
    EXPECT_NEAR(debito, devolvido, 0.005);
}

// The revenue rubrics are written with their dots; the line saved without its court code got the
// code of its rubric's parent in the court's table, and the levels of every rubric have names.
TEST_F(DemoPlausivel, RubricasComPontosELinhaSemCodigoPreenchida)
{
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'N' AND COALESCE(COD_MS, '') = ''"))
            .toInt(),
        0);
    EXPECT_GE(
        Valor(QStringLiteral("SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'N' AND CODRE LIKE '____.__.__.__'"))
            .toInt(),
        8);
    // 1325.01.00.11 is the municipality's detail of the court's 1325.01.00, which has no code of its own.
    const TabelaReceitasTce tabela(base->Resultado().referenceFolder);
    EXPECT_EQ(tabela.Buscar(QStringLiteral("1325.01.00.11")), nullptr);
    const TabelaReceitasTce::Rubrica* pai = tabela.Buscar(QStringLiteral("1325.01.00"));
    ASSERT_NE(pai, nullptr);
    EXPECT_TRUE(pai->Analitica);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COD_MS FROM RECDIS WHERE CODRE = '1325.01.00.11'")).toString(),
        QStringLiteral("13250100"));
    for (const QVariantList& nivel :
        Linhas(QStringLiteral(
                   "SELECT N.FICHA, N.N5, N.NOME1, N.NOME2, N.NOME3, N.NOME4, N.NOME5, N.NOME6, N.NOME7 FROM "
                   "RECEITA_NIVEL(?, ?) N JOIN RECDIS R ON R.FICHA = N.FICHA WHERE R.CODRE LIKE "
                   "'____.__.__.__'"),
            { QDate(2017, 3, 1), QDate(2017, 3, 31) })) {
        // The levels are the chart's full-length codes: N5 keeps the first 7 characters.
        EXPECT_EQ(nivel[1].toString().size(), 13) << nivel[0].toInt();
        EXPECT_TRUE(nivel[1].toString().endsWith(QStringLiteral(".00.00"))) << nivel[0].toInt();
        for (int i = 2; i < nivel.size(); ++i)
            EXPECT_FALSE(nivel[i].toString().isEmpty()) << nivel[0].toInt() << " nível " << i - 1;
    }
}

// The bimonthly comparison rolls every rubric up to the chart's level-1 rows and the deductions up to
// their root, so its TOTAL GERAL is the budget, the forecast and the receipts of the budget revenue
// lines, each net of the deductions, and each rubric's row holds its own line's budget once.
TEST_F(DemoPlausivel, ComparativoDaReceitaTotalizaOrcamentoEArrecadacao)
{
    const PeriodoBimestre periodo = PeriodoBimestre::DoMes(2017, 3);
    TotaisComparativo totais;
    const QList<LinhaComparativo> linhas
        = ComparativoReceita::Calcular(LerDadosComparativo(periodo), &totais);
    const QString linhasOrcamento = QStringLiteral("T.EXTRA = 'N' AND T.CODRE NOT LIKE '9%'");
    const double orcado
        = Valor(QStringLiteral("SELECT SUM(T.TOTOR) FROM RECDIS T WHERE ") + linhasOrcamento).toDouble();
    const double deducoes = Valor(QStringLiteral("SELECT COALESCE(SUM(D.VALOR), 0) FROM RECORC_DEDUCOES D "
                                                 "JOIN RECDIS T ON T.FICHA = D.FICHA AND T.EXTRA = 'N'"))
                                .toDouble();
    // The bimester's forecast net of the deductions' (negative) forecast, as the collection is net.
    const double previsto
        = Valor(QStringLiteral("SELECT SUM(P.VMARCO + P.VABRIL) FROM PREREC P JOIN RECTAB R "
                               "ON R.CODRE = P.CODRE"))
              .toDouble();
    // Collected net of the deductions, as ANEXO III prints it: every budget revenue line's receipts.
    const auto arrecadado = [&](const QDate& inicio) {
        return Valor(QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E JOIN RECDIS T ON T.FICHA = E.FICHA "
                                    "WHERE E.DTLAN BETWEEN ? AND ? AND T.EXTRA = 'N'"),
            { inicio, periodo.fim })
            .toDouble();
    };
    ASSERT_GT(orcado, 1000000.0);
    EXPECT_NEAR(totais.orc2, orcado + deducoes, 0.005);
    EXPECT_GT(previsto, 0.0);
    EXPECT_NEAR(totais.orc1, previsto, 0.005);
    EXPECT_GT(arrecadado(periodo.inicio), 0.0);
    EXPECT_NEAR(totais.arr1, arrecadado(periodo.inicio), 0.005);
    EXPECT_NEAR(totais.arr2, arrecadado(QDate(2017, 1, 1)), 0.005);

    QHash<QString, double> porCodigo;
    for (const LinhaComparativo& l : linhas)
        porCodigo.insert(l.codre, l.orc2);
    EXPECT_NEAR(porCodigo.value(QStringLiteral("1000.00.00.00")), orcado, 0.005);
    for (const QVariantList& rubrica :
        Linhas(QStringLiteral("SELECT T.CODRE, SUM(T.TOTOR) FROM RECDIS T WHERE ") + linhasOrcamento
            + QStringLiteral(" GROUP BY T.CODRE")))
        EXPECT_NEAR(porCodigo.value(rubrica[0].toString().trimmed()), rubrica[1].toDouble(), 0.005)
            << rubrica[0].toString().toStdString();

    const QString pasta = qEnvironmentVariable("SICOM_DEMO_PDF");
    if (!pasta.isEmpty())
        ReportRenderer::WritePdf(
            ReportEngine::Layout(*RelatorioAnexo10::Criar(linhas, totais, {}, periodo, QString(), {})),
            pasta + QStringLiteral("/comparativo.pdf"));
}

// The bank statements follow the cash book, the openings carried over included: none departs
// from it by more than the one pending item the demo keeps on its free account (350,00).
TEST_F(DemoPlausivel, ExtratosSeguemOLivroCaixa)
{
    const QList<QVariantList> extratos = Linhas(QStringLiteral(
        "SELECT S.CONTA, S.DATA, S.SALDO - (SELECT COALESCE(SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, "
        "0)), "
        "0) FROM ORDCAI O WHERE O.CONTA = S.CONTA AND O.DTLAN <= S.DATA) FROM EXTRATO_BANCARIO S"));
    ASSERT_GT(extratos.size(), 3);
    for (const QVariantList& extrato : extratos)
        EXPECT_LE(std::abs(extrato[2].toDouble()), 350.005)
            << extrato[0].toString().toStdString() << " " << extrato[1].toDate().toString().toStdString();
}

// Every summary level of the revenue chart has a name of its own, not its code.
TEST_F(DemoPlausivel, NiveisDaReceitaTemNome)
{
    const QList<QVariantList> semNome = Linhas(
        QStringLiteral("SELECT CODRE FROM RECTAB WHERE TIPO = 'S' AND NOMRE = 'RECEITA ' || TRIM(CODRE)"));
    EXPECT_TRUE(semNome.isEmpty()) << semNome.size() << " níveis sem nome";
    EXPECT_GT(Valor(QStringLiteral("SELECT COUNT(*) FROM RECTAB WHERE TIPO = 'S'")).toInt(), 5);
}

// Every action a budget line names is in the action register with its name.
TEST_F(DemoPlausivel, TodaAcaoDasDotacoesTemNome)
{
    EXPECT_GE(Valor(QStringLiteral("SELECT COUNT(DISTINCT PROJATIV) FROM DESDIS WHERE "
                                   "COALESCE(TRIM(PROJATIV), '') <> ''"))
                  .toInt(),
        5);
    for (const QVariantList& acao :
        Linhas(QStringLiteral("SELECT DISTINCT D.PROJATIV FROM DESDIS D WHERE COALESCE(TRIM(D.PROJATIV), '') "
                              "<> '' AND NOT EXISTS (SELECT 1 FROM TABPROJATIV P WHERE P.PROJATIV = "
                              "D.PROJATIV AND COALESCE(TRIM(P.NOME), '') <> '')")))
        ADD_FAILURE() << "ação " << acao[0].toString().toStdString() << " sem nome";
}

// The pages an accountant reads at the end of March: ANEXO VII lists nothing negative to pay and
// ANEXO I's amount to pay is its total, not below zero. SICOM_DEMO_PDF names a folder to keep the
// pages (ANEXO I, IV and VII of January and March, and March's closing analysis; the comparison
// writes its own) for a look.
TEST_F(DemoPlausivel, PaginasDeMarcoSemValorAPagarNegativo)
{
    const QDate fim(2017, 3, 31);
    const auto aPagar = RelatorioMensal::LinhasAPagar({}, fim);
    const int coluna = aPagar->ColumnIndex(QStringLiteral("APAGAR"));
    double total = 0;
    ASSERT_GT(aPagar->RowCount(), 2);
    for (int i = 0; i < aPagar->RowCount(); ++i) {
        const double valor = aPagar->Value(i, coluna).toDouble();
        EXPECT_GT(valor, 0.0) << "linha " << i << " do ANEXO VII";
        total += valor;
    }
    EscopoBalancete escopo;
    escopo.ano = 2017;
    escopo.mes = 3;
    const Balancete balancete = MontarBalancete(escopo, ModeloBalancete::AnexoI);
    bool achou = false;
    for (int i = 0; i < balancete.receita->RowCount(); ++i)
        if (balancete.receita->Value(i, 4).toString() == TextoBalancete::APagar) {
            EXPECT_NEAR(balancete.receita->Value(i, balancete.receita->ColumnIndex(QStringLiteral("TOTAL")))
                            .toDouble(),
                total, 0.005);
            achou = true;
        }
    EXPECT_TRUE(achou);

    const QString pasta = qEnvironmentVariable("SICOM_DEMO_PDF");
    if (pasta.isEmpty())
        return;
    for (const int mes : { 1, 3 }) {
        const QDate inicioMes(2017, mes, 1);
        const QDate fimMes = inicioMes.addMonths(1).addDays(-1);
        const QString sufixo = QStringLiteral("-%1.pdf").arg(mes, 2, 10, QLatin1Char('0'));
        RelatorioMensal::Cabecalho cabecalho;
        cabecalho.periodo = QStringLiteral("MÊS/ANO: %1 DE 2017")
                                .arg(mes == 1 ? QStringLiteral("JANEIRO") : QStringLiteral("MARÇO"));
        ReportRenderer::WritePdf(ReportEngine::Layout(*RelatorioMensal::CriarAnexoVII(
                                     RelatorioMensal::LinhasAPagar({}, fimMes), 2017, cabecalho)),
            pasta + QStringLiteral("/anexo7") + sufixo);
        ReportRenderer::WritePdf(ReportEngine::Layout(*RelatorioMensal::CriarAnexoIV(
                                     RelatorioMensal::LinhasDespesa({}, inicioMes, fimMes), cabecalho)),
            pasta + QStringLiteral("/anexo4") + sufixo);
        EscopoBalancete escopoMes;
        escopoMes.ano = 2017;
        escopoMes.mes = mes;
        TFrmMen_Anexo_I::Opcoes opcoes;
        ReportRenderer::WritePdf(TFrmMen_Anexo_I::Montar(MontarBalancete(escopoMes, ModeloBalancete::AnexoI),
                                     opcoes, QDateTime(fimMes.addDays(3), QTime(9, 0))),
            pasta + QStringLiteral("/anexo1") + sufixo);
    }
    const PedidoAnaliseExercicio pedido { QDate(2017, 3, 1), fim, 0, {} };
    ReportRenderer::WritePdf(ReportEngine::Layout(*RelatorioAnexoI::Criar(
                                 CalcularAnaliseExercicio(pedido), {}, QString(), QString(), {}, false)),
        pasta + QStringLiteral("/analise.pdf"));
}

} // namespace

} // namespace SICOM_UNITY_ID
