// The printout of the inconsistency analysis: its caption on every page, the memo's lines in
// order across pages, the PDF and the spreadsheet.

#include "ReportTestSupport.h"
#include "XlsxReader.h"

#include "core/base/Dialogs.h"
#include "reports/RelatorioAnalise.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sicom;
using namespace sicom::testing;

namespace SICOM_UNITY_ID {

namespace {

// The caption every page must open with. The test checks it as the first text of each page and
// searches for it in the PDF.
const QString kTitulo = QStringLiteral("RESULTADO DA ANÁLISE DE INCONSISTÊNCIAS");

// Builds a memo shaped like the analysis output: a blank line, a "##########" section heading, a
// blank line, then `unidades` numbered unit lines and a closing blank line, each ending in a
// newline. For unidades = 2 that gives six lines, of which three carry text.
QString Memo(int unidades)
{
    QStringList linhas { QStringLiteral(" "),
        QStringLiteral("########## => UNIDADE DE MEDIDA - Verificação da Unidade de Medida..."),
        QStringLiteral(" ") };
    for (int i = 1; i <= unidades; ++i)
        linhas << QStringLiteral("Unidade de Medida: U%1 - UNIDADE %1").arg(i);
    linhas << QStringLiteral(" ");
    return linhas.join(u'\n') + u'\n';
}

TEST(RelatorioAnalise, TituloEmCadaPaginaELinhasEmOrdem)
{
    // With 150 unit lines the layout has to break across pages. That break is what the order and
    // count checks below exercise.
    const ReportDocument documento = RelatorioAnalise::Montar(Memo(150));
    ASSERT_GE(documento.pages.size(), 2); // 150 lines do not fit one A4 page
    QStringList linhas;
    for (const ReportPage& pagina : documento.pages) {
        // The first text of each page is the caption and the rest are body lines. The body lines
        // are gathered over all pages, so wherever a page break falls, the joined list must still
        // equal the memo.
        const QStringList textos = Texts(pagina);
        EXPECT_EQ(textos.first(), kTitulo);
        linhas << textos.mid(1);
    }
    // Every written line of the memo, in order, once (blank lines print nothing).
    ASSERT_EQ(linhas.size(), 1 + 150);
    // Index 0 is the section heading and indexes 1 to 150 are the unit lines in memo order. This
    // proves no line is dropped or repeated at a page break.
    EXPECT_EQ(linhas.at(0),
        QStringLiteral("########## => UNIDADE DE MEDIDA - Verificação da Unidade de Medida..."));
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(linhas.at(i), QStringLiteral("Unidade de Medida: U%1 - UNIDADE %1").arg(i));
    // Margins of 6.35 mm: the body starts there.
    for (const ReportPrimitive& primitive : documento.pages.first().primitives)
        EXPECT_GE(primitive.rect.left(), 6.35 - 0.01);
}

TEST(RelatorioAnalise, PdfEPlanilha)
{
    // Captures any dialog instead of showing it, so the test can assert that the export raised
    // none.
    ScopedScriptedDialogs roteiro;
    QTemporaryDir pasta;
    const ReportDocument documento = RelatorioAnalise::Montar(Memo(2));
    const QString pdf = pasta.filePath(QStringLiteral("analise.pdf"));
    ASSERT_TRUE(ReportRenderer::WritePdf(documento, pdf));
    const QString texto = PdfText(pdf);
    EXPECT_TRUE(texto.contains(kTitulo));
    EXPECT_TRUE(texto.contains(QStringLiteral("Unidade de Medida: U2 - UNIDADE 2")));

    ReportPreview preview(documento);
    const QString xlsx = pasta.filePath(QStringLiteral("analise.xlsx"));
    ASSERT_TRUE(preview.ExportSpreadsheet(xlsx));
    EXPECT_TRUE(roteiro->records.isEmpty());
    const QList<XlsxSheet> planilhas = ReadXlsx(xlsx);
    ASSERT_EQ(planilhas.size(), 1);
    EXPECT_EQ(planilhas.first().name, QStringLiteral("Análise de Inconsistências"));
    // The page header's lines, a blank row, then the table.
    const QStringList titulos = documento.tables.first().titleLines;
    ASSERT_FALSE(titulos.isEmpty());
    EXPECT_EQ(planilhas.first().Row(1, 1), QStringList { titulos.first() });
    // t is the number of rows above the table: the title lines plus one blank row. The counts
    // imply that the spreadsheet, unlike the page, keeps the memo's blank lines as rows. Row t+1
    // is the caption "Análise", t+2 to t+7 are the six memo lines, and U2 lands on t+6. With one
    // title line, t = 2, U2 is row 8 and there are 9 rows.
    const int t = titulos.size() + 1;
    EXPECT_EQ(planilhas.first().rowCount, t + 1 + 6);
    EXPECT_EQ(planilhas.first().Row(t + 1, 1), QStringList { QStringLiteral("Análise") });
    EXPECT_EQ(
        planilhas.first().Row(t + 6, 1), QStringList { QStringLiteral("Unidade de Medida: U2 - UNIDADE 2") });
}

TEST(RelatorioAnalise, LinhaLongaQuebraSemPerderTexto)
{
    const QString longa
        = QStringLiteral("Obra: 007001/2017 com o campo \"Latitude Inicial\" inválido, efetue a correção de "
                         "acordo com o Layout do "
                         "SICOM GGMMSSSS(Campo Numérico - GG: Graus, MM: Minutos, SSSS: Segundos)");
    const QString texto
        = QStringList { QStringLiteral(" "), QStringLiteral("########## => VERIFICANDO CADASTRO DE OBRAS"),
              QStringLiteral(" "), longa, QStringLiteral(" ") }
              .join(u'\n');
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("analise.pdf"));
    ASSERT_TRUE(ReportRenderer::WritePdf(RelatorioAnalise::Montar(texto), pdf));
    // simplified() collapses the line breaks the wrap puts into the extracted text. Without it, a
    // phrase split across two printed lines would not match.
    const QString extraido = PdfText(pdf).simplified();
    EXPECT_TRUE(extraido.contains(QStringLiteral("SSSS: Segundos)"))) << extraido.toStdString();
    EXPECT_TRUE(extraido.contains(QStringLiteral("Obra: 007001/2017")));
    if (qEnvironmentVariableIsSet("SICOM_SCREENSHOT_DIR")) {
        // Only when the variable is set is the PDF kept for inspection. The old copy is removed
        // first because QFile::copy does not overwrite an existing file.
        QFile::remove(QDir(qEnvironmentVariable("SICOM_SCREENSHOT_DIR"))
                          .filePath(QStringLiteral("RelatorioAnalise.pdf")));
        EXPECT_TRUE(QFile::copy(pdf,
            QDir(qEnvironmentVariable("SICOM_SCREENSHOT_DIR"))
                .filePath(QStringLiteral("RelatorioAnalise.pdf"))));
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
