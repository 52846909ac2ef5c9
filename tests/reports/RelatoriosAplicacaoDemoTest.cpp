// The budget follow-up and the application reports over the demo municipality: each gives at
// least a page of real rows, with the names of its units and categories.

#include "reports/MolduraRelatorio.h"
#include "reports/RelatoriosAplicacao.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"

#include "core/data/BaseDados.h"
#include "reports/AcompOrcamentario.h"
#include "reports/DemoFixture.h"

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Fixture over the demo municipality's data, with two helpers: parameters for March 2017 and a
// layout step that also leaves a PDF to look at.
class RelatoriosDemo : public test::DemoFixture
{
protected:
    // Only the month, the period and the signature date are set, so every other parameter (the
    // scope among them) keeps the default that ParametrosAplicacao gives it.
    static ParametrosAplicacao Marco()
    {
        ParametrosAplicacao p;
        p.mes = 3;
        p.inicio = QDate(2017, 3, 1);
        p.fim = QDate(2017, 3, 31);
        p.dataAssinatura = QStringLiteral("31 de março de 2017");
        return p;
    }

    // Lays the report out into pages, writes them to a PDF named "demo-" plus nome for a person to
    // inspect, and returns the page count, the only thing the callers check.
    static int Paginas(const Report& report, const QString& nome)
    {
        const ReportDocument documento = ReportEngine::Layout(report);
        sicom::testing::WritePdfToLookAt(documento, QStringLiteral("demo-") + nome);
        return documento.pages.size();
    }
};

TEST_F(RelatoriosDemo, CadaRelatorioTemLinhasReais)
{
    const ParametrosAplicacao p = Marco();

    FiltroAcompanhamento filtro;
    filtro.data = p.fim;
    const auto fichas = LinhasAcompanhamento(filtro);
    // ASSERT rather than EXPECT: row 0 is read on the next lines, so the test must stop when there
    // are fewer than six rows.
    ASSERT_GT(fichas->RowCount(), 5);
    EXPECT_FALSE(fichas->Value(0, fichas->ColumnIndex("UNIDADE")).toString().isEmpty());
    EXPECT_FALSE(fichas->Value(0, fichas->ColumnIndex("NOME")).toString().isEmpty());
    CabecalhoAcompanhamento cabecalho;
    cabecalho.cliente = Retorna_Entidade(0);
    cabecalho.escopo = QStringLiteral("Consolidado");
    EXPECT_GE(
        Paginas(*RelatorioAcompanhamento(filtro, cabecalho, fichas), QStringLiteral("acompanhamento")), 1);

    for (Demonstracao tipo : { Demonstracao::Saude, Demonstracao::Ensino }) {
        const auto linhas = LinhasDemonstracao(tipo, p);
        // The enum is streamed as its integer so that a failure says which demonstration had too
        // few rows.
        EXPECT_GT(linhas->RowCount(), 2) << static_cast<int>(tipo);
        // The page count is dropped here: these reports only have to lay out, and their PDFs are
        // written for inspection.
        Paginas(*RelatorioDemonstracao(tipo, p, linhas),
            QStringLiteral("demonstracao%1").arg(static_cast<int>(tipo)));
    }
    for (TipoFicha tipo : { TipoFicha::Despesa, TipoFicha::Receita }) {
        const auto linhas = LinhasMediaFicha(tipo, p);
        EXPECT_GT(linhas->RowCount(), 2);
        Paginas(*RelatorioMediaFicha(tipo, p, linhas),
            tipo == TipoFicha::Despesa ? QStringLiteral("media-despesa") : QStringLiteral("media-receita"));
    }
    const auto elementos = LinhasDespesaElemento(p);
    ASSERT_GT(elementos->RowCount(), 2);
    EXPECT_FALSE(elementos->Value(0, elementos->ColumnIndex("NOMECATEGORIA")).toString().isEmpty());
    Paginas(*RelatorioDespesaElemento(p, elementos), QStringLiteral("elemento"));
    const DadosDisponivel disponivel = LinhasDisponivel(p);
    // Only the code rows are counted; the account rows in disponivel.contas are not checked in
    // this test.
    EXPECT_GT(disponivel.codigos->RowCount(), 1);
    Paginas(*RelatorioDisponivel(p, disponivel), QStringLiteral("disponivel"));
}

} // namespace

} // namespace SICOM_UNITY_ID
