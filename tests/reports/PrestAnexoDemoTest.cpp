// The monthly-account annexes on the demo municipality: each one the demo feeds prints real rows,
// and every annex previews in under two seconds on the large municipality (run in a Release build
// with --gtest_also_run_disabled_tests; SICOM_ESCALA, default 1040, the benchmark scale; building
// that demo takes minutes, so the test is off by default).

#include "ReportTestSupport.h"
#include "common/BaseDemo.h"
#include "common/TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "reports/Prest_Anexo.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRenderer.h"
#include "reports/UAnexos.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <iostream>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

ParametrosAnexo Mes(int mes)
{
    ParametrosAnexo parametros;
    parametros.mes = mes;
    parametros.ano = 2017;
    parametros.dataAssinatura = QStringLiteral("31 de Março de 2017");
    return parametros;
}

ParametrosAnexo Marco()
{
    return Mes(3);
}

// One value of a direct sum over the database (0 for null).
double Soma(const char* sql, const QVariantList& valores)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsSomaTeste"));
    consulta.Open(QString::fromUtf8(sql), valores);
    const double valor = consulta.Fields(0).AsFloat();
    consulta.Close();
    return valor;
}

// One demo municipality for the suite's tests, which only read it: built by the first test that
// asks for it (the large municipality's timing builds its own) and dropped after the suite.
class PrestAnexoDemo : public ::testing::Test
{
protected:
    static void UsarDemo()
    {
        if (!base)
            base = new test::BaseDemo(1);
    }
    static void TearDownTestSuite()
    {
        delete base;
        base = nullptr;
    }

    static inline test::BaseDemo* base = nullptr;
};

TEST_F(PrestAnexoDemo, CadaAnexoTemLinhasReais)
{
    ASSERT_TRUE(test::EsquemaDisponivel());
    ScopedScriptedDialogs dialogos;
    UsarDemo();
    // With SICOM_CAPTURAS set, each annex's PDF is written there to be looked at.
    const QString capturas = qEnvironmentVariable("SICOM_CAPTURAS");
    for (const QString& classe : ClassesPrestAnexos()) {
        SCOPED_TRACE(classe.toStdString());
        const ResultadoAnexo resultado = MontarAnexo(*DefinicaoPrestAnexo(classe), Marco());
        ASSERT_TRUE(resultado.relatorio) << resultado.aviso.toStdString();
        EXPECT_GT(resultado.relatorio->rows->RowCount(), 0);
        const ReportDocument documento = ReportEngine::Layout(*resultado.relatorio);
        EXPECT_GE(documento.pages.size(), 1);
        EXPECT_EQ(sicom::testing::PagesOfClosingBandsOnly(documento), QList<int> {});
        if (!capturas.isEmpty()) {
            EXPECT_TRUE(
                ReportRenderer::WritePdf(documento, capturas + u'/' + classe + QStringLiteral("_demo.pdf")));
        }
    }
}

// One text of the database (empty for null).
QString Texto(const char* sql, const QVariantList& valores)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsTextoTeste"));
    consulta.Open(QString::fromUtf8(sql), valores);
    const QString valor = consulta.Fields(0).AsString();
    consulta.Close();
    return valor;
}

// The demo's chamber prints its own name and court code; the city hall, like the consolidated
// entity, the municipality's name.
TEST_F(PrestAnexoDemo, CabecalhoComONomeDaEntidadeOuDoMunicipio)
{
    ASSERT_TRUE(test::EsquemaDisponivel());
    ScopedScriptedDialogs dialogos;
    UsarDemo();
    const QString municipio = Texto("SELECT CLNT1 FROM CADCLI", {});
    const QString camara = Texto("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?", { 2 });
    const QString codigo = Texto("SELECT COD_TCE FROM TABEMPRESA WHERE EMPRESA = ?", { 2 });
    ASSERT_FALSE(municipio.isEmpty());
    ASSERT_FALSE(camara.isEmpty());
    ASSERT_FALSE(codigo.isEmpty());
    const QString proprio = camara + QStringLiteral("  (Cód. TCE - ") + codigo + u')';
    struct Caso
    {
        int escopo;
        const char* empresa;
        QString cabecalho;
    };
    const Caso casos[] = { { TFrmAnexos::Entidade, "2", proprio }, { TFrmAnexos::Entidade, "1", municipio },
        { TFrmAnexos::Consolidado, "", municipio } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.empresa);
        ParametrosAnexo parametros = Marco();
        parametros.escopo = caso.escopo;
        parametros.empresa = QLatin1String(caso.empresa);
        const ResultadoAnexo resultado = MontarAnexo(*DefinicaoPrestAnexo("TFrmPrest_Anexo_I"), parametros);
        ASSERT_TRUE(resultado.relatorio) << resultado.aviso.toStdString();
        const ReportDocument documento = ReportEngine::Layout(*resultado.relatorio);
        ASSERT_FALSE(documento.pages.isEmpty());
        EXPECT_EQ(sicom::testing::Texts(documento.pages.first()).value(0), caso.cabecalho);
    }
}

// Each annex the demo feeds from its marked movements, in each month they happen: its amount
// column adds up to what the movements themselves hold, read another way than the annex reads
// them (the ledger account of the extra-budget account instead of the line's, the payment splits
// instead of the liquidations, the commitment instead of its per diem, the annulments through
// the commitment they annul).
TEST_F(PrestAnexoDemo, AnexosDosMovimentosMarcadosSomamOQueOBancoGuarda)
{
    ASSERT_TRUE(test::EsquemaDisponivel());
    ScopedScriptedDialogs dialogos;
    UsarDemo();
    struct Caso
    {
        const char* classe;
        const char* coluna;
        QList<int> meses;
        const char* soma; // parameters: the month's first and last day
    };
    const Caso casos[] = {
        { "TFrmPrest_Anexo_V", "VALOR", { 3 },
            "SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS B ON B.FICHA = R.FICHA "
            "JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA WHERE R.TRANSFENTIDADE IS NOT NULL "
            "AND X.BALCO STARTING WITH '3237' AND R.DTLAN BETWEEN ? AND ?" },
        { "TFrmPrest_Anexo_IX", "VAPAG", { 1, 2, 3 },
            "SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPESAD D ON D.PKEMP = P.PKEMP "
            "WHERE D.TIPO = 'M' AND P.DTLAN BETWEEN ? AND ?" },
        { "TFrmPrest_Anexo_X", "VLR_TOTAL", { 1, 2, 3 },
            "SELECT SUM(E.VADEM) FROM DESPES E WHERE E.DATAE BETWEEN ? AND ? "
            "AND EXISTS (SELECT 1 FROM TCMCE_DIARIA D WHERE D.PKEMP = E.PKEMP)" },
        { "TFrmPrest_Anexo_XXII", "CONCEDIDO", { 1, 2, 3 },
            "SELECT SUM(E.VADEM) FROM DESPES E JOIN DESPES O ON O.PKEMP = COALESCE(E.PKEMPA, E.PKEMP) "
            "WHERE O.CONVENIO IS NOT NULL AND E.DATAE BETWEEN ? AND ?" },
    };
    for (const Caso& caso : casos)
        for (int mes : caso.meses) {
            SCOPED_TRACE(std::string(caso.classe) + " " + std::to_string(mes));
            const ParametrosAnexo parametros = Mes(mes);
            const ResultadoAnexo resultado = MontarAnexo(*DefinicaoPrestAnexo(caso.classe), parametros);
            ASSERT_TRUE(resultado.relatorio) << resultado.aviso.toStdString();
            const ReportRowSource& linhas = *resultado.relatorio->rows;
            const int coluna = linhas.ColumnIndex(QLatin1String(caso.coluna));
            ASSERT_GE(coluna, 0);
            ASSERT_GT(linhas.RowCount(), 0);
            double total = 0;
            for (int linha = 0; linha < linhas.RowCount(); ++linha)
                total += linhas.Value(linha, coluna).toDouble();
            const double esperado = Soma(caso.soma, { parametros.Inicio(), parametros.Fim() });
            EXPECT_NE(esperado, 0.0);
            EXPECT_NEAR(total, esperado, 0.005);
        }
}

TEST_F(PrestAnexoDemo, DISABLED_MaiorAnexoDoMunicipioGrandeEmMenosDeDoisSegundos)
{
    ASSERT_TRUE(test::EsquemaDisponivel());
    ScopedScriptedDialogs dialogos;
    const int escala
        = qEnvironmentVariableIsSet("SICOM_ESCALA") ? qEnvironmentVariableIntValue("SICOM_ESCALA") : 1040;
    // The demo's own time shows apart: a run stopped from outside while it builds (a time limit's
    // SIGTERM) ends in the engine's "connection shutdown" before any annex is measured.
    std::cout << "Base de demonstração, escala " << escala << ": gerando..." << std::endl;
    QElapsedTimer geracao;
    geracao.start();
    test::BaseDemo grande(escala);
    std::cout << "  " << geracao.elapsed() / 1000 << " s; empenhos " << grande.Resultado().commitments
              << ", liquidações " << grande.Resultado().liquidations << ", ordens "
              << grande.Resultado().paymentOrders << ", receitas " << grande.Resultado().receipts
              << std::endl;

    qint64 maior = 0;
    QString qual;
    for (const QString& classe : ClassesPrestAnexos()) {
        // What the preview waits for: the rows read and every page laid out.
        QElapsedTimer relogio;
        relogio.start();
        const ResultadoAnexo resultado = MontarAnexo(*DefinicaoPrestAnexo(classe), Marco());
        const qint64 leitura = relogio.elapsed();
        const int linhas = resultado.relatorio ? resultado.relatorio->rows->RowCount() : 0;
        const int paginas = resultado.relatorio ? ReportEngine::Layout(*resultado.relatorio).pages.size() : 0;
        const qint64 tempo = relogio.elapsed();
        std::cout << classe.toStdString() << ": " << linhas << " linhas, " << paginas << " páginas, " << tempo
                  << " ms (leitura " << leitura << " ms, paginação " << tempo - leitura << " ms)"
                  << std::endl;
        EXPECT_LT(tempo, 2000) << classe.toStdString();
        if (tempo > maior) {
            maior = tempo;
            qual = classe;
        }
    }
    std::cout << "Maior: " << qual.toStdString() << ", " << maior << " ms" << std::endl;
}

} // namespace

} // namespace SICOM_UNITY_ID
