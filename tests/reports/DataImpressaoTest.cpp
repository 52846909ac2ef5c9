// "Impresso em" on the pages of the statements whose own header numbers their pages: shown when the
// catalogue asks for the print date, absent otherwise.

#include "reports/Financeiro.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"
#include "reports/UAnexo10.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace data_impressao_test {

namespace {

// A fixed print moment, so the print line on each page can be matched on '05/07/2017'.
const QDateTime kImpressao(QDate(2017, 7, 5), QTime(14, 30, 0));

// Builds each statement with the print date on and then off, and checks every page: a text
// starting with 'Impresso em: ' and holding the date must appear exactly when the date was asked
// for.
TEST(DataImpressao, FinanceiroEComparativoPorBimestre)
{
    const struct
    {
        const char* relatorio;
        std::function<ReportDocument(bool)> montar;
    } casos[] = {
        { "Financeiro",
            [](bool data) {
                // The Financeiro statement takes the choice through its header's dataRodape and is
                // built over an empty Balancete.
                TFrmFinanceiro::Cabecalho cabecalho;
                cabecalho.dataRodape = data;
                return TFrmFinanceiro::Montar(Balancete {}, cabecalho, kImpressao);
            } },
        { "Comparativo por bimestre",
            [](bool data) {
                // The bimester comparison takes the choice as the last argument of Criar and is
                // built over an empty first bimester of 2017.
                PeriodoBimestre periodo;
                periodo.bimestre = 1;
                periodo.inicio = QDate(2017, 1, 1);
                periodo.fim = QDate(2017, 2, 28);
                return ReportEngine::Layout(
                    *RelatorioAnexo10::Criar({}, TotaisComparativo {}, CabecalhoCliente {}, periodo,
                        QString(), Assinaturas {}, data),
                    kImpressao);
            } },
    };
    for (const auto& caso : casos)
        for (const bool data : { true, false }) {
            SCOPED_TRACE(std::string(caso.relatorio) + (data ? " com data" : " sem data"));
            const ReportDocument documento = caso.montar(data);
            ASSERT_FALSE(documento.pages.isEmpty());
            for (const ReportPage& pagina : documento.pages) {
                const QStringList textos = sicom::testing::Texts(pagina);
                const bool impressa = std::any_of(textos.cbegin(), textos.cend(), [](const QString& t) {
                    return t.startsWith(QStringLiteral("Impresso em: "))
                        && t.contains(QStringLiteral("05/07/2017"));
                });
                // On failure, prints the page's texts joined by '|'.
                EXPECT_EQ(impressa, data) << textos.join(u'|').toStdString();
            }
        }
}

} // namespace

} // namespace data_impressao_test

} // namespace SICOM_UNITY_ID
