/*
 * Tests that TabelaReceitasTce, built from a folder path, reads the court's revenue table and
 * answers look-ups by code. Before each test the fixture writes a five-row table into a temporary
 * folder. The boolean parameter chooses whether its codes are written with dots or as digits only.
 * The tests then check that RETORNA_RECEITA gives a code only for analytic rows, that Buscar
 * accepts a code written with dots or spaces, and that a missing table file raises DataSetError
 * naming the file.
 */
#include "generation/TabelaReceitasTce.h"

#include "common/TabelaReceitasTeste.h"
#include "core/data/ClientDataSet.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// The same table written as the court may write it: codes with "." separators or digits only.
class TabelaReceitas : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // ASSERT_TRUE stops SetUp here if the temporary folder could not be made, so no test runs
        // against a missing folder.
        ASSERT_TRUE(pasta.isValid());
        // The file's name in another case is found too.
        test::GravarTabelaReceitasTce(QDir(pasta.path()).filePath(QStringLiteral("ms_receitas_2017.xml")),
            { { "1", "RECEITAS CORRENTES", QStringLiteral("Sintética") },
                { "1112.04.31", "IRRF TRABALHO", QStringLiteral("Analítica") },
                { "1112.04.00", "IRRF", QStringLiteral("Analítica ") },
                { "1112.05.00", "IPTU", QStringLiteral("Sintética") },
                { "1325.01.00", "  RENDIMENTOS  ", QStringLiteral("Outra") } },
            GetParam());
    }

    // Kept for the whole test so the written table stays on disk while each test builds
    // TabelaReceitasTce from its path; the folder is removed when the fixture is destroyed.
    QTemporaryDir pasta;
};

TEST_P(TabelaReceitas, RetornaReceitaDaRubricaAnalitica)
{
    const TabelaReceitasTce tabela(pasta.path());
    // Each case pairs a rubric with the code expected back. For example, "1112.04.31.05" is cut to
    // "1112.04.31", an analytic row, giving "11120431". An empty string means no code.
    const struct
    {
        const char* rubrica;
        const char* codigo;
    } casos[] = {
        { "1112.04.31.05", "11120431" }, // first three parts, analytic
        { "1112.04.31.00", "11120431" },
        { "1112.04.00.00", "11120400" },
        { "1112.05.00.00", "" }, // synthetic
        { "1325.01.00.00", "" }, // neither kind
        { "1999.99.99.00", "" }, // absent
        { "1112.04.32.05", "" }, // absent, its parent is not tried here
        { "", "" },
        // The same rubrics written without dots give the same codes.
        { "1112043105", "11120431" },
        { "1112040000", "11120400" },
        { "1112050000", "" },
        { "1112043205", "" },
    };
    for (const auto& caso : casos)
        EXPECT_EQ(RETORNA_RECEITA(tabela, QString::fromUtf8(caso.rubrica)), QString::fromUtf8(caso.codigo))
            << caso.rubrica;
}

TEST_P(TabelaReceitas, BuscaPeloCodigoEmQualquerForma)
{
    const TabelaReceitasTce tabela(pasta.path());
    // Three spellings of one code, with dots, without dots, and with a leading blank and a missing
    // dot, must all reach the same row.
    for (const char* codigo : { "11120431", "1112.04.31", " 1112.0431" }) {
        const TabelaReceitasTce::Rubrica* rubrica = tabela.Buscar(QLatin1String(codigo));
        ASSERT_NE(rubrica, nullptr) << codigo;
        EXPECT_EQ(rubrica->Especificacao, QStringLiteral("IRRF TRABALHO"));
        EXPECT_TRUE(rubrica->Analitica);
        EXPECT_FALSE(rubrica->Sintetica);
    }
    const TabelaReceitasTce::Rubrica* sintetica = tabela.Buscar(QStringLiteral("11120500"));
    ASSERT_NE(sintetica, nullptr);
    EXPECT_TRUE(sintetica->Sintetica);
    EXPECT_FALSE(sintetica->Analitica);
    const TabelaReceitasTce::Rubrica* outra = tabela.Buscar(QStringLiteral("13250100"));
    ASSERT_NE(outra, nullptr);
    EXPECT_EQ(outra->Especificacao, QStringLiteral("RENDIMENTOS"));
    EXPECT_FALSE(outra->Sintetica);
    EXPECT_FALSE(outra->Analitica);
    // A code shorter than the stored ones is not matched to a row that starts with it.
    EXPECT_EQ(tabela.Buscar(QStringLiteral("111204")), nullptr);
}

// Runs every TEST_P twice, with the table written with dots and with digits only; the lambda names
// the two instances.
INSTANTIATE_TEST_SUITE_P(FormasDoCodigo, TabelaReceitas, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ComPontos" : "SoDigitos"; });

TEST(TabelaReceitasSemArquivo, FaltaDoArquivoLevantaErroQueNomeiaOArquivo)
{
    QTemporaryDir vazia;
    try {
        const TabelaReceitasTce tabela(vazia.path());
        FAIL() << "a tabela ausente foi aceita";
    } catch (const DataSetError& erro) {
        // The folder is empty, and the error must name the file in the case the program asks for,
        // whatever case the file is written in.
        EXPECT_TRUE(erro.message().contains(QStringLiteral("MS_Receitas_2017.XML"))) << erro.what();
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
