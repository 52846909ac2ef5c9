// The monthly-account annexes on the demo municipality: each one the demo feeds prints real rows,
// and every annex previews in under two seconds on the large municipality (run in a Release build
// with --gtest_also_run_disabled_tests; SICOM_ESCALA, default 1040, the benchmark scale; building
// that demo takes minutes, so the test is off by default).

#include "common/TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "db/tools/DemoDatabase.h"
#include "reports/Prest_Anexo.h"
#include "reports/ReportEngine.h"
#include "reports/UAnexos.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace sicom;

namespace {

// The demo database in a DM of its own while the test runs.
class BaseDemo
{
public:
    explicit BaseDemo(int escala)
    {
        opcoes.outputFolder = pasta.path();
        opcoes.iniPath = pasta.filePath(QStringLiteral("GORV.INI"));
        opcoes.schemaPath = test::TestDatabase::SchemaPath();
        opcoes.scale = escala;
        demo = DemoDatabase::Generate(opcoes);
        ConnectionSettings conexao;
        conexao.year = QStringLiteral("2017");
        conexao.database = demo.databasePath;
        conexao.user = QStringLiteral("SYSDBA");
        dm = std::make_unique<TDM>(conexao);
        anterior = DM;
        DM = dm.get();
    }
    ~BaseDemo() { DM = anterior; }

    DemoDatabaseResult demo;

private:
    QTemporaryDir pasta;
    DemoDatabaseOptions opcoes;
    std::unique_ptr<TDM> dm;
    TDM* anterior = nullptr;
};

ParametrosAnexo Marco()
{
    ParametrosAnexo parametros;
    parametros.mes = 3;
    parametros.ano = 2017;
    parametros.dataAssinatura = QStringLiteral("31 de Março de 2017");
    return parametros;
}

TEST(PrestAnexoDemo, CadaAnexoTemLinhasReais)
{
    if (!test::TestDatabase::SchemaAvailable())
        GTEST_SKIP();
    ScopedScriptedDialogs dialogos;
    BaseDemo base(1);
    // Advances, per diems, transfers received and agreement transfers need movements the demo
    // does not make.
    const QStringList semDados { "TFrmPrest_Anexo_V", "TFrmPrest_Anexo_IX", "TFrmPrest_Anexo_X",
        "TFrmPrest_Anexo_XXII" };
    for (const QString& classe : ClassesPrestAnexos()) {
        SCOPED_TRACE(classe.toStdString());
        const ResultadoAnexo resultado = MontarAnexo(*DefinicaoPrestAnexo(classe), Marco());
        if (semDados.contains(classe)) {
            EXPECT_TRUE(!resultado.relatorio || resultado.relatorio->rows->RowCount() == 0);
            continue;
        }
        ASSERT_TRUE(resultado.relatorio) << resultado.aviso.toStdString();
        EXPECT_GT(resultado.relatorio->rows->RowCount(), 0);
        EXPECT_GE(ReportEngine::Layout(*resultado.relatorio).pages.size(), 1);
    }
}

TEST(PrestAnexoDemo, DISABLED_MaiorAnexoDoMunicipioGrandeEmMenosDeDoisSegundos)
{
    if (!test::TestDatabase::SchemaAvailable())
        GTEST_SKIP();
    ScopedScriptedDialogs dialogos;
    const int escala
        = qEnvironmentVariableIsSet("SICOM_ESCALA") ? qEnvironmentVariableIntValue("SICOM_ESCALA") : 1040;
    // The demo's own time shows apart: a run stopped from outside while it builds (a time limit's
    // SIGTERM) ends in the engine's "connection shutdown" before any annex is measured.
    std::cout << "Base de demonstração, escala " << escala << ": gerando..." << std::endl;
    QElapsedTimer geracao;
    geracao.start();
    BaseDemo base(escala);
    std::cout << "  " << geracao.elapsed() / 1000 << " s; empenhos " << base.demo.commitments
              << ", liquidações " << base.demo.liquidations << ", ordens " << base.demo.paymentOrders
              << ", receitas " << base.demo.receipts << std::endl;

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
