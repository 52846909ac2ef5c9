// The demo municipality gives each report of the closing analysis, the bimonthly revenue
// comparison and the LRF simplified data at least a page of real rows.

#include "core/data/BaseDados.h"
#include "reports/Anexo_I.h"
#include "reports/DemoFixture.h"
#include "reports/LRF_Simples_Despesa.h"
#include "reports/LRF_Simples_Receita.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"
#include "reports/UAnexo10.h"

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

class ExercicioDemo : public test::DemoFixture
{
protected:
    // The detail lines that carry a number; with SICOM_PDF_DIR set, the pages go there as
    // demo-`nome`.pdf too.
    static int Linhas(const ReportDocument& documento, const QString& nome)
    {
        sicom::testing::WritePdfToLookAt(documento, QStringLiteral("demo-") + nome);
        // Adds one for each detail-band text primitive whose number is set; headers, footers,
        // labels and detail texts with a null number count nothing, since the bool converts to 0
        // or 1.
        int linhas = 0;
        for (const ReportPage& pagina : documento.pages)
            for (const ReportPrimitive& p : pagina.primitives)
                linhas += p.band == BandKind::Detail && p.kind == ReportPrimitive::Kind::Text
                    && !p.number.isNull();
        return linhas;
    }
};

TEST_F(ExercicioDemo, CadaRelatorioTemLinhasReais)
{
    // March and December of 2017; the period runs from the month's first day to its last, so
    // inicio.addMonths(1).addDays(-1) gives 31 March and 31 December.
    for (int mes : { 3, 12 }) {
        SCOPED_TRACE(mes);
        const QDate inicio(2017, mes, 1);
        const PedidoAnaliseExercicio pedido { inicio, inicio.addMonths(1).addDays(-1), 0, {} };
        const QList<LinhaAnalise> analise = CalcularAnaliseExercicio(pedido);
        const auto anexoI = RelatorioAnexoI::Criar(analise, {}, QString(), QString(), {}, false);
        // More than ten numbered detail texts each month; each month writes its own PDF,
        // demo-analise-3 and demo-analise-12.
        EXPECT_GT(Linhas(ReportEngine::Layout(*anexoI), QStringLiteral("analise-%1").arg(mes)), 10);
    }

    const PeriodoBimestre bimestre = PeriodoBimestre::DoMes(2017, 4);
    TotaisComparativo totais;
    // Calcular fills totais through the pointer besides returning the lines, and the annex takes
    // both.
    const QList<LinhaComparativo> comparativo
        = ComparativoReceita::Calcular(LerDadosComparativo(bimestre), &totais);
    EXPECT_GT(Linhas(ReportEngine::Layout(
                         *RelatorioAnexo10::Criar(comparativo, totais, {}, bimestre, QString(), {})),
                  QStringLiteral("comparativo")),
        10);

    // The LRF reports need only more than five numbered texts, a lower bar than the analysis and
    // the comparison.
    const PeriodoLrf lrf = PeriodoLrf::DoBimestre(2017, 2);
    const QList<LinhaLrfReceita> receita = LerLrfReceita(lrf, {});
    EXPECT_GT(Linhas(ReportEngine::Layout(
                         *RelatorioLrfReceita::Criar(receita, {}, QString(), QString(), {}, false)),
                  QStringLiteral("lrf-receita")),
        5);
    const QList<LinhaLrfDespesa> despesa = LerLrfDespesa(lrf, {});
    EXPECT_GT(Linhas(ReportEngine::Layout(
                         *RelatorioLrfDespesa::Criar(despesa, {}, QString(), QString(), {}, false)),
                  QStringLiteral("lrf-despesa")),
        5);
}

} // namespace

} // namespace SICOM_UNITY_ID
