/*
 * Tests the report frame helpers against the annex fixture's database, where entities 1, 2, 3 and
 * 5 exist and group 3 has members 3 and 5. The helpers covered are group lookup, scope conditions,
 * the year a report reads, entity code normalisation, the entity header and the signatures. Those
 * helpers share state through DM: its CdsAux2, Cabecalho and CdsAssinatura datasets and its
 * ExercicioAtual field. Tests that change that state reopen, restore or recheck it. The last two
 * tests lay a report out with ReportEngine and check the creator metadata the PDF and spreadsheet
 * writers put in their files.
 */
#include "reports/AnexosFixture.h"

#include "core/base/Zip.h"
#include "core/data/BaseDados.h"
#include "reports/MolduraRelatorio.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSpreadsheet.h"
#include "reports/ReportTestSupport.h"

#include <QFileInfo>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosFixture;

namespace {

// An empty subclass that only names the suite, so each TEST_F below runs AnexosFixture's own SetUp
// and TearDown.
class MolduraRelatorio : public AnexosFixture
{
};

TEST_F(MolduraRelatorio, GrupoComMembrosEmListaInEFiltro)
{
    // Group 3's members 3 and 5 come out as a comma list with a trailing space, and as one
    // equality per member on the given column joined by OR.
    EXPECT_EQ(ACHA_GRUPO(QStringLiteral("3")), QStringLiteral("(3,5) "));
    EXPECT_EQ(ACHA_GRUPO_XML(QStringLiteral("EMPRESA"), QStringLiteral("3")),
        QStringLiteral("( (EMPRESA = 3 )  OR (EMPRESA = 5 ) )"));
    // A one-member group shows the single forms: no comma in the list and no OR in the filter.
    banco->Execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (4, 1)"));
    EXPECT_EQ(ACHA_GRUPO(QStringLiteral("4")), QStringLiteral("(1) "));
    EXPECT_EQ(ACHA_GRUPO_XML(QStringLiteral("E.EMPRESA"), QStringLiteral("4")),
        QStringLiteral("( (E.EMPRESA = 1 ) )"));
}

TEST_F(MolduraRelatorio, GrupoSemMembrosOuCodigoInvalidoDaTextoVazio)
{
    // A code that is not a number reaches no statement: it has no members.
    for (const char* grupo : { "4", "99", "", "3 OR 1=1", "3)" }) {
        // Labels any failure with the code being tried.
        SCOPED_TRACE(grupo);
        // Group 4 has no rows here, because only the test above inserts it.
        EXPECT_EQ(ACHA_GRUPO(QString::fromLatin1(grupo)), QString());
        EXPECT_EQ(ACHA_GRUPO_XML(QStringLiteral("EMPRESA"), QString::fromLatin1(grupo)), QString());
        // The member list agrees with both text forms: empty for every code in the loop.
        EXPECT_TRUE(MembrosGrupo(QString::fromLatin1(grupo)).isEmpty());
    }
}

// One statement for every scope: all entities, the one typed, a group's members.
TEST_F(MolduraRelatorio, CondicaoDeEscopoComValoresVinculados)
{
    // Each case gives a scope kind, an entity, a group and the companies expected in order. For
    // example, kind 2 with group 3 reads 3 and 5, and kind 1 with the absent entity 9 reads none.
    const struct
    {
        int escopo;
        int entidade;
        int grupo;
        QList<int> esperadas;
    } casos[] = { { 0, 0, 0, { 1, 2, 3, 5 } }, { 1, 3, 0, { 3 } }, { 2, 0, 3, { 3, 5 } }, { 2, 0, 4, {} },
        { 1, 9, 0, {} } };
    SqlDataSet& aux = DM->CdsAux2;
    for (const auto& caso : casos) {
        // Packs the case into one number for the trace: kind 2 with group 3 gives 203.
        SCOPED_TRACE(caso.escopo * 100 + caso.entidade + caso.grupo);
        // CdsAux2 belongs to DM, so it is closed before each reopen, and again after the loop so
        // the next user finds it closed.
        aux.Close();
        // The scope macro is a literal spliced between WHERE and ORDER BY, so the statement text
        // is the same in every case. Only the values bound by ValoresEscopo change.
        aux.Open(QStringLiteral("SELECT E.EMPRESA FROM TABEMPRESA E WHERE" SICOM_ESCOPO_ANEXO(
                     "E.EMPRESA") "ORDER BY E.EMPRESA"),
            ValoresEscopo(caso.escopo, caso.entidade, caso.grupo));
        QList<int> lidas;
        for (aux.First(); !aux.Eof(); aux.Next())
            lidas << aux.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
        EXPECT_EQ(lidas, caso.esperadas);
    }
    aux.Close();
}

// A report over a chosen period reads the period's year; a report over the year's books (the budget
// follow-up) the configured year, the reference date's only when none is configured.
TEST_F(MolduraRelatorio, AnoDoPeriodoEAnoDosLivros)
{
    // ExercicioAtual lives on DM and is read by later tests, so it is saved here and put back
    // after the loop.
    const QString configurado = DM->ExercicioAtual;
    const struct
    {
        const char* exercicio;
        QDate dia;
        // With 2017 configured and a day in 2016, the period year is 2016 while the books stay on
        // 2017. An invalid day falls back to 2017 for both. With nothing configured, both years
        // come from the day.
        int doPeriodo, dosLivros;
    } casos[] = {
        { "2017", QDate(2016, 3, 1), 2016, 2017 },
        { "2017", QDate(2018, 1, 15), 2018, 2017 },
        { "2017", QDate(), 2017, 2017 },
        { "", QDate(2018, 1, 15), 2018, 2018 },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.exercicio);
        DM->ExercicioAtual = QString::fromLatin1(caso.exercicio);
        EXPECT_EQ(AnoDoPeriodo(caso.dia), caso.doPeriodo);
        EXPECT_EQ(AnoDosRelatorios(caso.dia), caso.dosLivros);
    }
    DM->ExercicioAtual = configurado;
}

// Leading zeros are dropped, an empty entry gives 0, and the five-digit "12345" keeps only its
// last four digits, 2345.
TEST_F(MolduraRelatorio, CodigoDaEntidadeNormalizado)
{
    const struct
    {
        const char* digitado;
        int codigo;
    } casos[] = { { "0012", 12 }, { "", 0 }, { "7", 7 }, { "12345", 2345 }, { "0", 0 } };
    for (const auto& caso : casos)
        EXPECT_EQ(NormalizarCodigoEntidade(QString::fromLatin1(caso.digitado)), caso.codigo) << caso.digitado;
}

TEST_F(MolduraRelatorio, CabecalhoDaEntidadeComESemCodigoTce)
{
    // With MNOME 'T' and a TCE code, the header shows the entity's own name with the code appended
    // after two spaces.
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET MNOME = 'T', COD_TCE = '101', ENDERECO = 'AV DOIS', "
                                  "CGC = '04.000.000/0001-02' WHERE EMPRESA = 2"));
    CabecalhoCliente cabecalho = Retorna_Entidade(2);
    EXPECT_EQ(cabecalho.nome, QStringLiteral("CAMARA MUNICIPAL  (Cód. TCE - 101)"));
    EXPECT_EQ(cabecalho.endereco, QStringLiteral("AV DOIS"));
    EXPECT_EQ(cabecalho.cnpj, QStringLiteral("04.000.000/0001-02"));
    // Retorna_Entidade also writes exactly one header record into DM->Cabecalho, and that record
    // holds the same name, address and CNPJ it returns.
    ASSERT_EQ(DM->Cabecalho.RecordCount(), 1);
    DM->Cabecalho.First();
    EXPECT_EQ(DM->Cabecalho.FieldByName(QStringLiteral("NOME_ENTIDADE")).AsString(), cabecalho.nome);
    EXPECT_EQ(
        DM->Cabecalho.FieldByName(QStringLiteral("ENDERECO_ENTIDADE")).AsString(), QStringLiteral("AV DOIS"));
    EXPECT_EQ(DM->Cabecalho.FieldByName(QStringLiteral("CNPJ_ENTIDADE")).AsString(), cabecalho.cnpj);

    // Without a TCE code, the suffix disappears and the bare name remains.
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET COD_TCE = NULL WHERE EMPRESA = 2"));
    EXPECT_EQ(Retorna_Entidade(2).nome, QStringLiteral("CAMARA MUNICIPAL"));
}

TEST_F(MolduraRelatorio, CabecalhoDoClienteSemNomeProprioEConsolidado)
{
    // With MNOME 'F', entity 2 and the consolidated code 0 both print the client's name, address
    // and CNPJ, and the entity's TCE code is not shown.
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET MNOME = 'F', COD_TCE = '101' WHERE EMPRESA = 2"));
    for (int entidade : { 2, 0 }) {
        SCOPED_TRACE(entidade);
        const CabecalhoCliente cabecalho = Retorna_Entidade(entidade);
        EXPECT_EQ(cabecalho.nome, QStringLiteral("PREFEITURA DE CAMPO VERDE"));
        EXPECT_EQ(cabecalho.endereco, QStringLiteral("RUA UM, 10"));
        EXPECT_EQ(cabecalho.cnpj, QStringLiteral("03.000.000/0001-01"));
        EXPECT_EQ(DM->Cabecalho.RecordCount(), 1);
    }
}

TEST_F(MolduraRelatorio, PrimeiroUsoCriaOArquivoEPerguntaAntesDeImprimir)
{
    ASSERT_FALSE(QFileInfo::exists(ArquivoAssinatura()));
    // The single queued answer is "no". The check still returns true, so the report goes on; it
    // creates the file, asks once and turns every region off.
    dialogos->questionAnswers = { false };
    Assinaturas assinaturas;
    assinaturas[0].visivel = true;
    EXPECT_TRUE(VerificaAssinatura(QStringLiteral("12"), &assinaturas));
    EXPECT_TRUE(QFileInfo::exists(ArquivoAssinatura()));
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].kind, QStringLiteral("question"));
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Definir Assinaturas?"));
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "Relatório sem Assinatura definida para a Entidade: \"12\" \rDeseja definir as assinaturas "
            "agora?\r\rObs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas."));
    for (const Assinatura& assinatura : assinaturas)
        EXPECT_FALSE(assinatura.visivel);

    // Answering yes returns false. With no answer left, the key "G3" is asked about as group "3",
    // while "12" is named as an entity.
    dialogos->questionAnswers = { true };
    EXPECT_FALSE(VerificaAssinatura(QStringLiteral("12"), &assinaturas));
    EXPECT_TRUE(VerificaAssinatura(QStringLiteral("G3"), &assinaturas)); // unanswered: No
    EXPECT_TRUE(dialogos->records.last().text.startsWith(
        QStringLiteral("Relatório sem Assinatura definida para o Grupo: \"3\" \rDeseja")));
}

TEST_F(MolduraRelatorio, AssinaturasDaChavePedidaSemFiltroRestante)
{
    // Only "12" gets the third argument, and only for that key is region 1 read back visible, as
    // the loop checks.
    GravarAssinatura(QStringLiteral("0"), QStringLiteral("CONSOLIDADO"));
    GravarAssinatura(QStringLiteral("12"), QStringLiteral("DOZE"), true);
    GravarAssinatura(QStringLiteral("G3"), QStringLiteral("GRUPO TRES"));

    for (const auto& [chave, nome] :
        { std::pair { "12", "DOZE" }, { "0", "CONSOLIDADO" }, { "G3", "GRUPO TRES" } }) {
        SCOPED_TRACE(chave);
        Assinaturas assinaturas;
        EXPECT_TRUE(VerificaAssinatura(QString::fromLatin1(chave), &assinaturas));
        EXPECT_TRUE(assinaturas[0].visivel);
        EXPECT_EQ(assinaturas[0].nome, QString::fromLatin1(nome));
        EXPECT_EQ(assinaturas[1].visivel, QString::fromLatin1(chave) == QStringLiteral("12"));
        EXPECT_FALSE(assinaturas[2].visivel);
        // The store is left whole for whoever reads it next.
        EXPECT_FALSE(DM->CdsAssinatura.Filtered());
        // All three stored keys are still there after each lookup.
        EXPECT_EQ(DM->CdsAssinatura.RecordCount(), 3);
    }
    // No question is asked when the key already has a stored signature.
    EXPECT_TRUE(dialogos->records.isEmpty());
}

TEST_F(MolduraRelatorio, BlocoDeAssinaturasMostraSoAsRegioesLigadas)
{
    Assinaturas assinaturas;
    // Regions 0 and 2 are on and region 1 is off. The laid-out texts must hold the date, the
    // visible names and roles, and the CPF with a "CPF: " prefix, and must lack both texts of
    // region 1.
    assinaturas[0]
        = { true, QStringLiteral("ANA ESQUERDA"), QStringLiteral("PREFEITA"), QStringLiteral("1"), 1 };
    assinaturas[1]
        = { false, QStringLiteral("BRUNO CENTRO"), QStringLiteral("CONTADOR"), QStringLiteral("2"), 2 };
    assinaturas[2] = { true, QStringLiteral("CARLA DIREITA"), QStringLiteral("TESOUREIRA"), QString(), 3 };
    Report report;
    report.title = QStringLiteral("Teste");
    report.rows = std::make_shared<TableRowSource>(QStringList { "A" });
    AdicionarBlocoAssinaturas(
        report.summary, 2, report.page.BodyWidth(), QStringLiteral("31 de Março de 2017"), assinaturas);
    const QStringList textos = sicom::testing::AllTexts(ReportEngine::Layout(report));
    EXPECT_TRUE(textos.contains(QStringLiteral("31 de Março de 2017")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ANA ESQUERDA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("PREFEITA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("CPF: 1")));
    EXPECT_TRUE(textos.contains(QStringLiteral("CARLA DIREITA")));
    EXPECT_FALSE(textos.contains(QStringLiteral("BRUNO CENTRO")));
    EXPECT_FALSE(textos.contains(QStringLiteral("CONTADOR")));
}

} // namespace

namespace {

TEST_F(MolduraRelatorio, PdfDoAnexoTemEsteProgramaComoAutorEAplicativo)
{
    Assinaturas assinaturas;
    assinaturas[0]
        = { true, QStringLiteral("ANA ESQUERDA"), QStringLiteral("PREFEITA"), QStringLiteral("1"), 1 };
    assinaturas[1] = { true, QStringLiteral("BRUNO CENTRO"), QStringLiteral("CONTADOR CRC 1"), QString(), 2 };
    assinaturas[2]
        = { true, QStringLiteral("CARLA DIREITA"), QStringLiteral("TESOUREIRA"), QStringLiteral("3"), 3 };
    Report report;
    report.title = QStringLiteral("Anexo & Teste");
    report.rows = std::make_shared<TableRowSource>(QStringList { "A" });
    // The page header carries entity 1's name, so the PDF has header text as well as the signature
    // block.
    report.pageHeader.AddLabel(QRectF(0, 0, 190, 6), Retorna_Entidade(1).nome).Font(11, true);
    report.pageHeader.height = 8;
    AdicionarBlocoAssinaturas(
        report.summary, 10, report.page.BodyWidth(), QStringLiteral("31 de Março de 2017"), assinaturas);
    // pasta is the fixture's temporary folder, so the file goes away with it.
    const QString pdf = pasta.filePath(QStringLiteral("anexo.pdf"));
    ASSERT_TRUE(ReportRenderer::WritePdf(ReportEngine::Layout(report), pdf));
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    const QByteArray programa = ReportRenderer::Creator().toUtf8();
    // The program name from ReportRenderer::Creator must appear both as the XMP dc:creator entry
    // and as CreatorTool.
    EXPECT_TRUE(bytes.contains("<dc:creator><rdf:Seq><rdf:li>" + programa + "</rdf:li>"));
    EXPECT_TRUE(bytes.contains("xmp:CreatorTool=\"" + programa + "\""));
    // The ampersand in the title must be written escaped in the metadata.
    EXPECT_TRUE(bytes.contains("Anexo &amp; Teste"));
    EXPECT_TRUE(bytes.contains("pdfaid:part=\"1\""));
    // Only when SICOM_CAPTURAS is set is a copy kept there for inspection. The old copy is removed
    // first because QFile::copy does not overwrite an existing file.
    const QString destino = qEnvironmentVariable("SICOM_CAPTURAS");
    if (!destino.isEmpty()) {
        QDir().mkpath(destino);
        QFile::remove(destino + QStringLiteral("/AnexoAssinaturas.pdf"));
        QFile::copy(pdf, destino + QStringLiteral("/AnexoAssinaturas.pdf"));
    }
}

} // namespace

namespace {

// A plain TEST without the fixture, so it makes its own temporary folder and needs no database.
TEST(PlanilhaDoAnexo, TemEsteProgramaComoAutorEAplicativo)
{
    Report report;
    report.title = QStringLiteral("Planilha");
    auto linhas = std::make_shared<TableRowSource>(QStringList { "NOME" });
    linhas->AddRow({ QStringLiteral("A") });
    report.rows = linhas;
    report.detail.height = 5;
    report.detail.AddField(QRectF(0, 0, 50, 5), QStringLiteral("NOME"));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("anexo.xlsx"));
    QString erro;
    // erro carries the writer's reason into the failure message.
    ASSERT_TRUE(ReportSpreadsheet::Write(ReportEngine::Layout(report), caminho, &erro)) << erro.toStdString();
    const QString programa = ReportRenderer::Creator();
    // The xlsx file is a zip. Its app.xml Application element and its core.xml dc:creator must
    // both hold the program name, and no other application's name may be left in app.xml.
    const QString aplicativo = QString::fromUtf8(LerEntradaZip(caminho, QStringLiteral("docProps/app.xml")));
    EXPECT_TRUE(
        aplicativo.contains(QStringLiteral("<Application>") + programa + QStringLiteral("</Application>")))
        << aplicativo.toStdString();
    EXPECT_FALSE(aplicativo.contains(QStringLiteral("Microsoft")));
    const QString documento = QString::fromUtf8(LerEntradaZip(caminho, QStringLiteral("docProps/core.xml")));
    EXPECT_TRUE(documento.contains(QStringLiteral(">") + programa + QStringLiteral("</dc:creator>")));
    // The sheet itself is still read.
    EXPECT_FALSE(LerEntradaZip(caminho, QStringLiteral("xl/worksheets/sheet1.xml")).isEmpty());
}

} // namespace

} // namespace SICOM_UNITY_ID
