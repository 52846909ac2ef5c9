/*
 * Tests RelatorioERRO, which turns a generation log stored as a ClientDataSet XML file into a
 * paged report. The report is grouped by file, line and field, with the client's header on top and
 * the print date and time at the foot. Preparar loads the log from a path and, when there is
 * nothing to print, tells the user through one dialog and returns no document. Montar lays out a
 * dataset that has already been loaded. The tests check the page text and its grouping, headings
 * repeated after page breaks, long problem text kept inside its band in the layout, the rendered
 * image and the PDF, the spreadsheet with typed cells, the run-identifying header line and the
 * proposed file names, and the dialog for missing, empty or malformed logs.
 */
#include "ReportTestSupport.h"
#include "XlsxReader.h"

#include "core/base/Dialogs.h"
#include "core/data/ClientDataSet.h"
#include "reports/RelatorioERRO.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSpreadsheet.h"
#include "reports/ReportTextMeasure.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sicom;
using namespace sicom::testing;

namespace SICOM_UNITY_ID {

namespace {

// A fixed print time keeps the footer's "Data" and "Hora" exact. It differs from the log's own
// generation time, so the two cannot be confused in the checks.
const QDateTime kPrintTime(QDate(2017, 7, 6), QTime(9, 15, 30));
const QString kFixture = QStringLiteral(SICOM_FIXTURE_DIR "/reports/LOG_ERROS.XML");

// The solid-colour 64x64 logo is the only image the page should carry, which is what the image
// count checks.
CabecalhoCliente Cliente()
{
    CabecalhoCliente cliente;
    cliente.nome = QStringLiteral("PREFEITURA MUNICIPAL DE TERRA NOVA");
    cliente.endereco = QStringLiteral("RUA DAS PALMEIRAS, 100 - CENTRO");
    cliente.cnpj = QStringLiteral("03.501.509/0001-06");
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(QColor(20, 80, 160));
    cliente.logo = logo;
    return cliente;
}

TEST(RelatorioERRO, PrintsTheLogGroupedByFileLineFieldAndProblem)
{
    ScopedScriptedDialogs scripted;
    const std::optional<ReportDocument> document = RelatorioERRO::Preparar(kFixture, Cliente(), kPrintTime);
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(scripted->records.isEmpty());
    ASSERT_EQ(document->pages.size(), 1);
    // Page text lists one printed row per line, with side-by-side texts joined by " | ", so a
    // caption and its value compare as one string.
    const QStringList lines = document->pages.first().Text().split('\n');
    const QStringList head {
        "PREFEITURA MUNICIPAL DE TERRA NOVA | Página: 1",
        "RUA DAS PALMEIRAS, 100 - CENTRO",
        "CNPJ: 03.501.509/0001-06",
        "ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS",
        "DATA/HORA DA GERAÇÃO: 05/07/2017 14:32:10",
        "Arquivo: CTB0617.TXT",
        "Registro: | 3",
        "Campo: | Codigo do Banco",
        "Situação: | ERRO",
        "Problema: | O Codigo do Banco da Conta Corrente \"12345-6\" da Empresa \"1\" não foi informado",
        "Solução: | Contas > Conta Corrente > Manutenção > Campo Banco",
    };
    ASSERT_GT(lines.size(), head.size());
    // The header, title, run time and the first entry's block must open the page in exactly this
    // order.
    EXPECT_EQ(lines.mid(0, head.size()), head);
    // The second problem of line 3 stays under the same line header; line 7 gets its own.
    EXPECT_EQ(lines.count("Registro: | 3"), 1);
    EXPECT_EQ(lines.count("Registro: | 7"), 1);
    EXPECT_EQ(lines.count("Situação: | ERRO"), 4); // each entry its own
    EXPECT_EQ(lines.count("Situação: | ADVERTENCIA"), 1);
    EXPECT_EQ(lines.count("Arquivo: CTB0617.TXT"), 1);
    EXPECT_EQ(lines.count("Campo: | Codigo do Banco"), 2); // lines 3 and 7
    EXPECT_TRUE(lines.contains("Arquivo: EMP0617.TXT"));
    EXPECT_TRUE(lines.contains("Campo: | Dotação de 2012"));
    EXPECT_TRUE(lines.contains("Arquivo: FonteDeRecurso"));
    EXPECT_TRUE(lines.contains("Registro: | 12"));
    EXPECT_TRUE(lines.contains("Registro: | 0"));
    EXPECT_EQ(lines.last(), QStringLiteral("Data: 06/07/2017 | Hora: 09:15:30"));
    // The long warning wraps inside its column and the solution moves down below it.
    const ReportPage& page = document->pages.first();
    const ReportPrimitive* first = FindText(page, "Problema:");
    ASSERT_NE(first, nullptr);
    // Counts primitives holding either fragment of the long warning. A wrapped text is laid out as
    // separate line primitives.
    int wrapped = 0;
    for (const ReportPrimitive& primitive : page.primitives)
        wrapped += primitive.text.contains("Preservar dotação antiga")
            || primitive.text.contains("inconsistências");
    EXPECT_GE(wrapped, 1);
    const QString all = document->Text();
    EXPECT_TRUE(all.contains("Empenho: \"000123\""));
    int imageCount = 0;
    for (const ReportPrimitive& primitive : page.primitives)
        imageCount += primitive.kind == ReportPrimitive::Kind::Image;
    EXPECT_EQ(imageCount, 1); // the logo
}

TEST(RelatorioERRO, ManyEntriesRunOverPagesWithHeaderAndFooterOnEach)
{
    QTemporaryDir folder;
    ClientDataSet log;
    log.LoadFromFile(kFixture);
    // The fixture is loaded for its field layout and then emptied, so only the appended entries
    // are saved. The values follow the fixture's field order: status, file, field, line, problem,
    // solution, date and time.
    log.EmptyDataSet();
    for (int i = 0; i < 120; ++i) {
        // i / 20 puts 20 entries in each of ARQ0 to ARQ5. Each problem text is repeated six times
        // so the entries are tall enough to need at least three pages.
        log.AppendRecord({ "ERRO", QString("ARQ%1.TXT").arg(i / 20), QString("Campo %1").arg(i), i,
            QString("Descrição do problema número %1 ").arg(i).repeated(6), "Onde resolver",
            QDate(2017, 7, 5), QTime(8, 0, 0) });
    }
    const QString path = folder.filePath("LOG_ERROS.XML");
    log.SaveToFile(path);
    ScopedScriptedDialogs scripted;
    const std::optional<ReportDocument> document = RelatorioERRO::Preparar(path, Cliente(), kPrintTime);
    ASSERT_TRUE(document.has_value());
    ASSERT_GE(document->pages.size(), 3);
    for (int i = 0; i < document->pages.size(); ++i) {
        const QStringList texts = Texts(document->pages.at(i));
        EXPECT_TRUE(texts.contains(QString("Página: %1").arg(i + 1)));
        EXPECT_TRUE(texts.contains("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"));
        EXPECT_TRUE(texts.contains("Data: 06/07/2017"));
        for (const ReportPrimitive& primitive : document->pages.at(i).primitives) {
            if (primitive.band == BandKind::GroupHeader) {
                // No group header may end lower than 17 mm above the bottom of the 297 mm page,
                // with a 0.01 mm tolerance.
                EXPECT_LE(primitive.rect.bottom(), 297 - 10 - 7 + 0.01);
            }
        }
    }
    // Every page that holds a file's entries carries that file's heading, the continuation pages too.
    for (int i = 0; i < document->pages.size(); ++i) {
        const QStringList lines = document->pages.at(i).Text().split('\n');
        for (int entry = 0; entry < 120; ++entry)
            if (lines.contains(QString("Campo: | Campo %1").arg(entry))) {
                // entry / 20 recovers the file an entry belongs to. Any page showing that entry's
                // field must also show that file's heading, continuation pages included.
                EXPECT_TRUE(lines.contains(QString("Arquivo: ARQ%1.TXT").arg(entry / 20)))
                    << "page " << i + 1 << ", entry " << entry;
            }
    }
    // Each entry here has its own line number i, so there is one exact "Registro:" caption per
    // entry: 120.
    EXPECT_EQ(AllTexts(*document).filter(QRegularExpression("^Registro:$")).size(), 120);
}

// One line's entries of both kinds: each prints its own status, not the first entry's for all.
// A file whose entries run over pages has its heading at the top of each of them.
TEST(RelatorioERRO, StatusOfEachEntryAndFileHeadingOnEveryPage)
{
    QTemporaryDir folder;
    ClientDataSet log;
    log.LoadFromFile(kFixture);
    log.EmptyDataSet();
    for (int i = 0; i < 90; ++i) {
        log.AppendRecord({ i % 3 == 0 ? "ADVERTENCIA" : "ERRO", QString("EMP0317.TXT"), QString("Campo"), 1,
            QString("Problema %1 da linha.").arg(i), "Corrigir em Contas > Despesa > Empenho.",
            QDate(2017, 7, 5), QTime(8, 0, 0) });
    }
    const QString path = folder.filePath("LOG_ERROS.XML");
    log.SaveToFile(path);
    ScopedScriptedDialogs scripted;
    const std::optional<ReportDocument> document = RelatorioERRO::Preparar(path, Cliente(), kPrintTime);
    ASSERT_TRUE(document.has_value());
    ASSERT_GE(document->pages.size(), 2);
    for (int i = 0; i < document->pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList lines = document->pages.at(i).Text().split('\n');
        EXPECT_TRUE(lines.contains("Arquivo: EMP0317.TXT"));
    }
    const QStringList lines = document->Text().split('\n');
    EXPECT_EQ(lines.count("Registro: | 1"), 1);
    EXPECT_EQ(lines.count("Situação: | ADVERTENCIA"), 30);
    EXPECT_EQ(lines.count("Situação: | ERRO"), 60);
    // Each status prints beside its own problem.
    const qsizetype segundo = lines.indexOf("Problema: | Problema 1 da linha.");
    ASSERT_GT(segundo, 0);
    EXPECT_EQ(lines.at(segundo - 1), QStringLiteral("Situação: | ERRO"));
    const qsizetype terceiro = lines.indexOf("Problema: | Problema 3 da linha.");
    ASSERT_GT(terceiro, 0);
    EXPECT_EQ(lines.at(terceiro - 1), QStringLiteral("Situação: | ADVERTENCIA"));
}

TEST(RelatorioERRO, ExportsToPdfAndSpreadsheet)
{
    ScopedScriptedDialogs scripted;
    QTemporaryDir folder;
    const std::optional<ReportDocument> document = RelatorioERRO::Preparar(kFixture, Cliente(), kPrintTime);
    ASSERT_TRUE(document.has_value());
    const QString pdf = folder.filePath("log.pdf");
    ASSERT_TRUE(ReportRenderer::WritePdf(*document, pdf));
    const QString text = PdfText(pdf);
    for (const char* expected : { "PREFEITURA MUNICIPAL DE TERRA NOVA", "CNPJ: 03.501.509/0001-06",
             "ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS", "DATA/HORA DA GERAÇÃO: 05/07/2017 14:32:10",
             "Arquivo: EMP0617.TXT", "Página: 1", "Solução:", "Data: 06/07/2017", "Hora: 09:15:30" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The report title must also appear in what PdfInfo reads from the file, not only in the page
    // text.
    EXPECT_TRUE(PdfInfo(pdf).contains("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"));
    const QString xlsx = folder.filePath("log.xlsx");
    // Writes the spreadsheet straight from the document, without going through the preview.
    EXPECT_TRUE(ReportSpreadsheet::Write(*document, xlsx));
    EXPECT_TRUE(QFile::exists(xlsx));
}

TEST(RelatorioERRO, SpreadsheetListsOneEntryPerRow)
{
    ScopedScriptedDialogs scripted;
    QTemporaryDir folder;
    // Laid out from the file: the log's dataset is gone by the time the preview exports.
    const std::optional<ReportDocument> document = RelatorioERRO::Preparar(kFixture, Cliente(), kPrintTime);
    ASSERT_TRUE(document.has_value());
    ReportPreview preview(*document);
    const QString path = folder.filePath("log.xlsx");
    ASSERT_TRUE(preview.ExportSpreadsheet(path));
    EXPECT_TRUE(scripted->records.isEmpty());

    const QList<XlsxSheet> sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 1);
    const XlsxSheet& sheet = sheets.first();
    EXPECT_EQ(sheet.name, QStringLiteral("Log de Erros"));
    // The page header's lines head the sheet, a blank row under them.
    const QStringList titulos = document->tables.first().titleLines;
    ASSERT_FALSE(titulos.isEmpty());
    EXPECT_EQ(sheet.Row(1, 1), QStringList { titulos.first() });
    // linha maps a table row n to its sheet row, and celula builds its A1 reference. With three
    // title lines, t = 4: the captions are on row 5, the first entry on row 6, and celula("B", 2)
    // is "B6".
    const int t = titulos.size() + 1; // rows above the captions
    const auto linha = [t](int n) { return n + t; };
    const auto celula
        = [t](const char* coluna, int n) { return QString::fromLatin1(coluna) + QString::number(n + t); };
    EXPECT_EQ(sheet.Row(linha(1), 8),
        (QStringList { "Arquivo", "Registro", "Campo", "Situação", "Problema", "Solução", "Data", "Hora" }));
    // The caption row plus five entry rows. Rows freeze through the captions, and the filter spans
    // from the captions down to the last entry.
    EXPECT_EQ(sheet.rowCount, t + 1 + 5); // every entry, also the two under one printed header
    EXPECT_EQ(sheet.frozenRows, t + 1);
    EXPECT_EQ(sheet.autoFilter, QStringLiteral("A%1:H%2").arg(linha(1)).arg(linha(6)));
    const QStringList first = sheet.Row(linha(2), 6);
    EXPECT_EQ(first.mid(0, 3), (QStringList { "CTB0617.TXT", "3", "Codigo do Banco" }));
    EXPECT_EQ(first.mid(3),
        (QStringList { "ERRO",
            "O Codigo do Banco da Conta Corrente \"12345-6\" da Empresa \"1\" não foi informado",
            "Contas > Conta Corrente > Manutenção > Campo Banco" }));
    EXPECT_EQ(sheet.Row(linha(3), 3), (QStringList { "CTB0617.TXT", "3", "Codigo do Banco" }));
    EXPECT_EQ(
        sheet.Row(linha(5), 4), (QStringList { "EMP0617.TXT", "12", "Dotação de 2012", "ADVERTENCIA" }));
    // The line number, the date and the time are typed cells.
    const XlsxCell registro = sheet.cells.value(celula("B", 2));
    EXPECT_EQ(registro.type, QStringLiteral("n"));
    EXPECT_EQ(registro.Number(), 3);
    const XlsxCell data = sheet.cells.value(celula("G", 2));
    EXPECT_EQ(data.type, QStringLiteral("n"));
    // The date is stored as a day count from the spreadsheet epoch, with a display format. The
    // time is the fraction of a day, seconds divided by 86400, and is the entry's own time, not
    // the print time.
    EXPECT_EQ(data.Number(), QDate(1899, 12, 30).daysTo(QDate(2017, 7, 5)));
    EXPECT_EQ(data.format, QStringLiteral("dd/mm/yyyy"));
    const XlsxCell hora = sheet.cells.value(celula("H", 2));
    EXPECT_NEAR(hora.Number(), (14 * 3600 + 32 * 60 + 10) / 86400.0, 1e-9);
    EXPECT_EQ(hora.format, QStringLiteral("hh:mm:ss"));
}

// A run's log names the run in the printout's header and in the names proposed for its PDF and
// spreadsheet: two months' logs look alike otherwise.
TEST(RelatorioERRO, NomeiaAnexoEntidadeEMesDaExecucao)
{
    // Each case sets the run's packet parameters and expects a header line (empty when none should
    // print) and a proposed PDF name.
    struct Caso
    {
        const char* nome;
        QString anexo, entidade, nomeEntidade, exercicio, mes;
        QString linha; // the header line; empty: none
        QString arquivo; // the PDF's proposed name
    };
    const QString titulo = QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS");
    const QList<Caso> casos {
        { "anexo II", "II", "3", "0003 - FUNDO MUNICIPAL DE SAÚDE", "2017", "04",
            "ANEXO II - ENTIDADE: 0003 - FUNDO MUNICIPAL DE SAÚDE - MÊS: 04/2017",
            titulo + " - ENTIDADE 0003 - 2017-04.pdf" },
        { "anexo I", "I", "1", "0001 - PREFEITURA MUNICIPAL", "2017", "",
            "ANEXO I - ENTIDADE: 0001 - PREFEITURA MUNICIPAL - EXERCÍCIO: 2017",
            titulo + " - ENTIDADE 0001 - 2017.pdf" },
        { "log sem a execução", "", "", "", "", "", "", titulo + ".pdf" },
    };
    QTemporaryDir folder;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ClientDataSet log;
        log.LoadFromFile(kFixture);
        const std::pair<const char*, QString> params[]
            = { { "ANEXO", caso.anexo }, { "ENTIDADE", caso.entidade }, { "NOMEENTIDADE", caso.nomeEntidade },
                  { "EXERCICIO", caso.exercicio }, { "MES", caso.mes } };
        // The parameters are only written when anexo is set, so the last case saves a log without
        // them. With mes empty, the header shows the year instead of the month, and the file name
        // carries only the year.
        for (const auto& [nome, valor] : params)
            if (!caso.anexo.isEmpty())
                log.SetPacketParam(QLatin1String(nome), valor);
        const QString path = folder.filePath("LOG_ERROS.XML");
        log.SaveToFile(path);
        ScopedScriptedDialogs scripted;
        const std::optional<ReportDocument> document = RelatorioERRO::Preparar(path, Cliente(), kPrintTime);
        ASSERT_TRUE(document.has_value());
        ASSERT_GE(document->pages.size(), 1);
        // In the page header of every page.
        for (const ReportPage& page : document->pages) {
            const ReportPrimitive* linha
                = FindText(page, caso.linha.isEmpty() ? QStringLiteral("ANEXO") : caso.linha);
            if (caso.linha.isEmpty()) {
                EXPECT_EQ(linha, nullptr);
            } else {
                ASSERT_NE(linha, nullptr) << page.Text().toStdString();
                EXPECT_EQ(linha->band, BandKind::PageHeader);
            }
        }
        EXPECT_EQ(document->FileName(".pdf"), caso.arquivo);
        // Only a case with a month is written out for inspection, and the file is removed first so
        // a stale copy never remains.
        if (qEnvironmentVariableIsSet("SICOM_SCREENSHOT_DIR") && !caso.mes.isEmpty()) {
            const QString destino
                = QDir(qEnvironmentVariable("SICOM_SCREENSHOT_DIR")).filePath("RelatorioERRO.pdf");
            QFile::remove(destino);
            EXPECT_TRUE(ReportRenderer::WritePdf(*document, destino));
        }
    }
}

// A long "Problema": many words, one word longer than the line, a menu path with no blanks.
struct LongProblemCase
{
    const char* name;
    // A function rather than a string, so each case builds its text when the test runs.
    QString (*text)();
};

class RelatorioERROLongProblem : public ::testing::TestWithParam<LongProblemCase>
{
};

TEST_P(RelatorioERROLongProblem, StaysInsideTheBandOnThePageThePreviewAndThePdf)
{
    ClientDataSet log;
    log.LoadFromFile(kFixture);
    log.EmptyDataSet();
    const QString problem = GetParam().text();
    log.AppendRecord({ "ERRO", "REC0617.TXT", "Codigo do Banco", 3, problem, "Contas > Conta Corrente",
        QDate(2017, 7, 5), QTime(8, 0, 0) });
    // Montar takes the dataset directly, positioned at its first record, with no file round trip.
    log.First();
    const ReportDocument document = RelatorioERRO::Montar(log, Cliente(), kPrintTime);
    ASSERT_EQ(document.pages.size(), 1);
    const ReportPage& page = document.pages.first();
    constexpr double bandRight = 200.0; // A4 less the 10 mm right margin
    const ReportPrimitive* problemCaption = FindText(page, "Problema:");
    const ReportPrimitive* solutionCaption = FindText(page, "Solução:");
    ASSERT_TRUE(problemCaption && solutionCaption);
    QStringList lines;
    for (const ReportPrimitive& primitive : page.primitives) {
        EXPECT_LE(primitive.rect.right(), bandRight + 0.01) << primitive.text.toStdString();
        if (primitive.kind != ReportPrimitive::Kind::Text || primitive.band != BandKind::Detail)
            continue;
        // The text's measured width in its own font must fit its rectangle, so no glyph is drawn
        // past its box.
        EXPECT_LE(primitive.rect.left() + ReportTextMeasure::Width(primitive.font, primitive.text),
            primitive.rect.right() + 0.01)
            << primitive.text.toStdString();
        // Collects the texts right of the "Problema:" caption, from its top down to the "Solução:"
        // caption's top. These are the problem's wrapped lines.
        if (primitive.rect.left() > problemCaption->rect.right() - 0.01
            && primitive.rect.top() > problemCaption->rect.top() - 0.01
            && primitive.rect.top() < solutionCaption->rect.top() - 0.01)
            lines << primitive.text;
    }
    EXPECT_GT(lines.size(), 2);
    // Blanks are removed before comparing, since wrapping may drop or add spaces at the breaks.
    // Every other character must survive.
    EXPECT_EQ(lines.join(QString()).remove(' '), QString(problem).remove(' ')); // nothing lost
    // Painted as the preview shows it (80 % and 100 %): only the rules' square caps and one
    // pixel of anti-aliasing may pass the edge.
    for (double dotsPerInch : { 76.8, 96.0 }) {
        const QImage image = ReportRenderer::RenderPage(page, dotsPerInch);
        EXPECT_LE(RightmostInk(image, dotsPerInch), bandRight + 0.25 + 25.4 / dotsPerInch) << dotsPerInch;
    }
    QTemporaryDir folder;
    const QString pdf = folder.filePath("log.pdf");
    ASSERT_TRUE(ReportRenderer::WritePdf(document, pdf));
    // The rightmost PDF word must stay within 0.1 mm of the band's edge yet come within 15 mm of
    // it, so lines are filled rather than broken early.
    EXPECT_LE(PdfRightmostWord(pdf), bandRight + 0.1);
    EXPECT_GT(PdfRightmostWord(pdf), bandRight - 15);
}

QString ManyWords()
{
    // 120 distinct words, so the text needs several lines at ordinary word breaks.
    QStringList words;
    for (int i = 0; i < 120; ++i)
        words << QStringLiteral("inconsistência%1").arg(i);
    return words.join(' ');
}

QString OneLongWord()
{
    // 300 characters with no blank, so the text can only be split inside the word.
    return QString(300, QChar('X'));
}

QString MenuPath()
{
    // Thirty steps joined by '/', with no blank anywhere.
    QStringList steps;
    for (int i = 0; i < 30; ++i)
        steps << QStringLiteral("Contas>Conta%1").arg(i);
    return steps.join('/');
}

INSTANTIATE_TEST_SUITE_P(Texts, RelatorioERROLongProblem,
    ::testing::Values(LongProblemCase { "ManyWords", ManyWords },
        LongProblemCase { "OneLongWord", OneLongWord }, LongProblemCase { "MenuPath", MenuPath }),
    [](const ::testing::TestParamInfo<LongProblemCase>& info) { return std::string(info.param.name); });

struct NothingCase
{
    const char* file;
    const char* message;
};

class RelatorioERRONothing : public ::testing::TestWithParam<NothingCase>
{
};

TEST_P(RelatorioERRONothing, ToldToTheUser)
{
    ScopedScriptedDialogs scripted;
    QTemporaryDir folder;
    // Only the empty and truncated files are created. "nao_existe.xml" stays absent to cover the
    // missing file.
    QFile::copy(QString(SICOM_FIXTURE_DIR "/reports/LOG_ERROS_VAZIO.XML"), folder.filePath("vazio.xml"));
    QFile broken(folder.filePath("quebrado.xml"));
    broken.open(QIODevice::WriteOnly);
    broken.write("<DATAPACKET><METADATA>");
    broken.close();
    const QString path = folder.filePath(QString::fromUtf8(GetParam().file));
    EXPECT_FALSE(RelatorioERRO::Preparar(path, Cliente(), kPrintTime).has_value());
    // Each case must raise exactly one dialog. When the case has no message, only the dialog's
    // caption "Erro" is checked.
    ASSERT_EQ(scripted->records.size(), 1);
    if (*GetParam().message)
        EXPECT_EQ(scripted->records.first().text, QString::fromUtf8(GetParam().message));
    else
        EXPECT_EQ(scripted->records.first().caption, QStringLiteral("Erro"));
}

INSTANTIATE_TEST_SUITE_P(Files, RelatorioERRONothing,
    ::testing::Values(NothingCase { "nao_existe.xml", "Não há registros para Imprimir!!!" },
        NothingCase { "vazio.xml", "Não há registros para Imprimir!!!" },
        NothingCase { "quebrado.xml", "" }));

} // namespace

} // namespace SICOM_UNITY_ID
