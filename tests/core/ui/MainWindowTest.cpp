/*
 * Drives the SICOM main window through its start-up checks, group bar, data fix-ups, error-log
 * printout, web analyser link and MDI children, using a test database and a temporary program
 * folder. The MainWindowTest fixture points the program folder at a fresh temporary directory.
 * Before and after each test it also clears the window registry and the end-of-application flag.
 * Every dialog is scripted, so its text, icon and kind can be compared. Tests seed CADCLI and
 * VERSAO rows and write a versioned zorni8.exe to steer the checks. They then build a
 * TFrmPrincipalKelt_Sicom and either call FormShow directly or show the window. Window factories
 * registered by name answer the buttons, so openings, owners and destructions can be counted.
 */
#include "common/TestDatabase.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/FileVersion.h"
#include "core/base/IniFile.h"
#include "core/ui/Aguarde.h"
#include "core/ui/BarraGrupos.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "core/ui/RegistroJanelas.h"
#include "core/ui/uAppException.h"
#include "reports/UAnexos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::TestDatabase;

namespace {

// Deletions queued by deletions run at the next pass.
void FlushDeletes()
{
    // Three passes cover a deletion that queues a second, which queues a third; a longer chain
    // would still be pending when the caller checks.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Expected texts are compared as whole strings, including the \r\r separators, so any change of
// wording in the window must be matched here character for character.
const QString kConexao = QStringLiteral("Não foi possível efetuar a conexão com a base de dados");
const QString kZorniAusente = QStringLiteral(
    "Arquivo \"ZORNI8\" (GORV - Auxiliares(Velmor)) não foi encontrado.\r\rAtualize seu sistema.");
const QString kSemRegistros = QStringLiteral("Não há registros para Imprimir!!!");
const QString kSair = QStringLiteral("Deseja Finalizar o Módulo SICOM?");

// The database each test opens (the refusal of another year names it).
QString& BaseAberta()
{
    // A function-local static keeps the path set in SetUp readable by MensagemAno, which builds
    // the expected refusal only when a case runs.
    static QString base;
    return base;
}

// Builds the expected year refusal: the year appears twice, once as the current exercise and once
// in parentheses after the path, which is shown with native separators.
QString MensagemAno(const QString& ano)
{
    return QStringLiteral("Atenção! Execução permitida somente para bases de 2017! Exercício Atual: ") + ano
        + QStringLiteral("\r\rBase de dados aberta: ") + QDir::toNativeSeparators(BaseAberta())
        + QStringLiteral(" (exercício ") + ano
        + QStringLiteral("). Confira no arquivo GORV.INI, na pasta do programa, as chaves Ano e "
                         "Caminho_Base_Dados: devem indicar a base de dados de 2017.");
}

// Expected text when the VERSAO script number is refused; the number is written in decimal, so
// 9084 appears between quotes as "9084".
QString MensagemScript(const QString& exerc, int script)
{
    return QStringLiteral(
               "Atualize e Execute o arquivo \"VELMOR\" (Definição das Tabelas(Velmor)) do atual exercício (")
        + exerc + QStringLiteral(")\r\rVersão Atual: \"") + QString::number(script) + QStringLiteral("\"");
}

// Expected text for a refused zorni8.exe; versao comes already formatted, as the cases below pass
// it (version 8,0,0,211 is expected as "800211").
QString MensagemZorni(const QString& exerc, const QString& versao)
{
    return QStringLiteral(
               "Atualize e Execute o arquivo \"ZORNI8\" (GORV - Auxiliares(Velmor)) do atual exercício (")
        + exerc + QStringLiteral(")\r\rVersão Atual: \"") + versao + QStringLiteral("\"");
}

// Records the wait windows shown, with their title and detail.
class WaitWindowSpy : public QObject
{
public:
    // Filtering on qApp sees the Show event of any TFrmAguarde created later, so a wait window
    // shown and hidden inside FormShow is still recorded; the destructor removes the filter so the
    // spy never outlives its test.
    WaitWindowSpy() { qApp->installEventFilter(this); }
    ~WaitWindowSpy() override { qApp->removeEventFilter(this); }
    // Each entry is the title label and the detail label joined by "|", e.g. "Fontes de
    // Recursos|Criando Tabela Padrão".
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* wait = qobject_cast<TFrmAguarde*>(watched))
                shown.append(wait->Label1->text() + QStringLiteral("|") + wait->label_detalhe->text());
        // Returning false lets the Show event go on, so the wait window behaves as it would
        // without the spy.
        return false;
    }
};

// Members are built in declaration order, so the temporary folder and the database exist before
// SetUp runs; dialogs records each message, question and URL request the window raises, reached
// through ->.
class MainWindowTest : public ::testing::Test
{
protected:
    QTemporaryDir exeDir;
    TestDatabase db;
    ScopedScriptedDialogs dialogs;

    void SetUp() override
    {
        // Must be set before any expected year refusal is built, since MensagemAno reads this
        // path.
        BaseAberta() = db.Settings().database;
        // Makes the program look up zorni8.exe, GORV.INI and LOG_ERROS.XML in the temporary
        // folder.
        DefinirPastaExecutavel(exeDir.path());
        // Stops the event loop from quitting when a test closes its last top-level window, since
        // several tests keep pumping events afterwards.
        qApp->setQuitOnLastWindowClosed(false);
        // The window registry and the end-of-application flag are global, so each test starts and
        // ends with them cleared; otherwise a factory registered by one test could answer clicks
        // in the next.
        LimparRegistroJanelas();
        LimparFimDaAplicacao();
    }

    void TearDown() override
    {
        // Runs queued deletions before the folder and registry are reset, so no window of this
        // test is destroyed during the next one.
        FlushDeletes();
        DefinirPastaExecutavel(QString());
        LimparRegistroJanelas();
        LimparFimDaAplicacao();
    }

    // Adds one client row whose MEXER column holds the year and one VERSAO row with the script
    // number; the parameterised cases show the start-up checks reacting to both.
    void Seed(const QString& ano, int script)
    {
        db.Execute(
            QStringLiteral("INSERT INTO CADCLI (MEXER, EST, CLNT1, ENDERE, CGC) VALUES (?, 'MS', ?, ?, ?)"),
            { ano, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"), QStringLiteral("RUA UM, 1"),
                QStringLiteral("01.234.567/0001-89") });
        db.Execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (?)"), { script });
    }

    // An ASSERT inside a void helper only returns from the helper; the test goes on, and a failed
    // write then shows up as a missing-tool message.
    void WriteTool(const FileVersionNumbers& version)
    {
        ASSERT_TRUE(WriteVersionedExecutable(exeDir.filePath(QStringLiteral("zorni8.exe")), version));
    }

    // A database and tool that pass every check.
    void SeedGood()
    {
        // The year, script and tool version the AllPass case accepts.
        Seed(QStringLiteral("2017"), 9085);
        WriteTool({ 8, 0, 0, 212 });
    }

    std::unique_ptr<TFrmPrincipalKelt_Sicom> Start()
    {
        // Calls FormShow without showing the window, so the start-up checks run synchronously and
        // their dialogs are recorded before Start returns.
        auto window = std::make_unique<TFrmPrincipalKelt_Sicom>();
        window->FormShow();
        return window;
    }

    int StandardRows()
    {
        // Counts the standard income-source rows for 2017 and MS, the year and state Seed writes;
        // any count above zero means the table was built.
        return db
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM FONTEREC_PADRAO WHERE ANO = 2017 AND UF = 'MS'"))
            .toInt();
    }

    static QToolButton* Item(TFrmPrincipalKelt_Sicom& window, const char* name)
    {
        // Finds a button by object name and returns null if there is none, so callers that click
        // at once depend on the name being right.
        return window.findChild<QToolButton*>(QString::fromLatin1(name));
    }

    static void RegisterAnnexes()
    {
        // Makes the annex button open the real TFrmAnexos through its Criar factory rather than a
        // test widget.
        RegistrarJanelaMdi(QStringLiteral("TFrmAnexos"), [] { return TFrmAnexos::Criar(); });
    }
};

// One row of the start-up table: seeded year and script, tool version or none, the dialogs
// expected in order, whether the window asks to close and whether it builds the standard table.
struct StartupCase
{
    const char* name;
    const char* year;
    int script;
    std::optional<FileVersionNumbers> tool; // nullopt: zorni8.exe missing
    // A function rather than a list, so the texts are built when the test runs, after SetUp has
    // set BaseAberta.
    QStringList (*messages)(); // expected, in order
    bool closes;
    bool buildsTable;
};

class MainWindowStartup : public MainWindowTest, public ::testing::WithParamInterface<StartupCase>
{
};

TEST_P(MainWindowStartup, ChecksInOrderAndClosesOnlyWhenRefused)
{
    const StartupCase& c = GetParam();
    Seed(QString::fromLatin1(c.year), c.script);
    if (c.tool)
        WriteTool(*c.tool);
    WaitWindowSpy spy;
    auto window = Start();
    // Order matters: the year message comes before the script's and the tool's, and a refused year
    // does not stop the later checks.
    EXPECT_EQ(dialogs->Texts(), c.messages());
    // A refusal is a failure to start and reads as one.
    for (const ScriptedDialogs::Record& caixa : dialogs->records)
        EXPECT_EQ(caixa.icon, MessageIcon::Error) << caixa.text.toStdString();
    // Closing and table building are independent: a refused tool still builds the table yet asks
    // to close, while a refused year or script does neither.
    EXPECT_EQ(window->FechamentoSolicitado(), c.closes);
    EXPECT_EQ(window->TabelaPadraoCriada(), c.buildsTable);
    EXPECT_EQ(StandardRows() > 0, c.buildsTable);
    // The wait window appears exactly once when the table is built and not at all otherwise.
    EXPECT_EQ(spy.shown.size(), c.buildsTable ? 1 : 0);
    // The year labels show the seeded year even when that year is refused.
    EXPECT_EQ(window->AnoATU, QString::fromLatin1(c.year));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Exerc"))->text(), QString::fromLatin1(c.year));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("LabANO1"))->text(),
        QStringLiteral("- ") + QString::fromLatin1(c.year) + QStringLiteral(" "));
}

// Version 8,0,0,212 passes while both a lower build (8,0,0,211) and a higher minor version
// (8,1,0,0) are refused, so the tool check is not an at-least comparison; the last lambda appends
// each case's name to the generated test name, e.g. .../Tool211.
INSTANTIATE_TEST_SUITE_P(Boundaries, MainWindowStartup,
    ::testing::Values(StartupCase { "AllPass", "2017", 9085, FileVersionNumbers { 8, 0, 0, 212 },
                          [] { return QStringList(); }, false, true },
        StartupCase { "Year2016", "2016", 9085, FileVersionNumbers { 8, 0, 0, 212 },
            [] { return QStringList { MensagemAno(QStringLiteral("2016")) }; }, true, false },
        StartupCase { "Year2016LaterStepsStillRun", "2016", 9084, std::nullopt,
            [] {
                // With year, script and tool all wrong, three messages appear in check order:
                // year, script, then missing tool.
                return QStringList { MensagemAno(QStringLiteral("2016")),
                    MensagemScript(QStringLiteral("2016"), 9084), kZorniAusente };
            },
            true, false },
        StartupCase { "Script9084", "2017", 9084, FileVersionNumbers { 8, 0, 0, 212 },
            [] { return QStringList { MensagemScript(QStringLiteral("2017"), 9084) }; }, true, false },
        StartupCase { "Tool211", "2017", 9085, FileVersionNumbers { 8, 0, 0, 211 },
            [] { return QStringList { MensagemZorni(QStringLiteral("2017"), QStringLiteral("800211")) }; },
            true, true },
        StartupCase { "Tool8100", "2017", 9085, FileVersionNumbers { 8, 1, 0, 0 },
            [] { return QStringList { MensagemZorni(QStringLiteral("2017"), QStringLiteral("8100")) }; },
            true, true },
        StartupCase { "ToolMissing", "2017", 9085, std::nullopt, [] { return QStringList { kZorniAusente }; },
            true, true }),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, AToolWithoutVersionIsLeftAlone)
{
    Seed(QStringLiteral("2017"), 9085);
    // Plain bytes, so the file exists but carries no version to compare; the window is expected to
    // say nothing and stay open.
    QFile tool(exeDir.filePath(QStringLiteral("zorni8.exe")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("not an executable");
    tool.close();
    auto window = Start();
    // Streaming the joined texts after a failing EXPECT shows which dialogs did appear.
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(window->FechamentoSolicitado());
}

TEST_F(MainWindowTest, FailedConnectionStopsTheStartUpAfterItsMessage)
{
    ConnectionSettings bad = db.Settings();
    // A file that does not exist in the temporary folder, so the connection fails for a known
    // reason.
    bad.database = exeDir.filePath(QStringLiteral("NAO_EXISTE.FDB"));
    db.Dm().SetConnectionOverride(bad);
    WriteTool({ 8, 0, 0, 212 });
    auto window = Start();
    // One box: the connection's, with the error icon; nothing technical after it.
    ASSERT_EQ(dialogs->Texts().size(), 1) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs->records.first().icon, MessageIcon::Error);
    // The fixed sentence first, then the database tried and why it failed.
    const QStringList linhas = dialogs->Texts().first().split(QLatin1Char('\n'));
    ASSERT_GE(linhas.size(), 3) << dialogs->Texts().first().toStdString();
    EXPECT_EQ(linhas[0], kConexao);
    EXPECT_EQ(linhas[1], QStringLiteral("Base de dados: ") + bad.database);
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Motivo: o arquivo da base de dados não foi encontrado")))
        << linhas[2].toStdString();
    EXPECT_FALSE(dialogs->Saw(kZorniAusente));
    // A failed connection is not a refusal: the window does not ask to close, and AnoATU stays
    // empty because no year was read.
    EXPECT_FALSE(window->FechamentoSolicitado());
    EXPECT_TRUE(window->AnoATU.isEmpty());
    // A click that needs the database says again, once, why it cannot be used.
    int opened = 0;
    // Counts openings of the generation window; with no usable connection the click must never
    // reach this factory.
    RegistrarJanelaMdi(QStringLiteral("TFrmGeraSicom2017"), [&] {
        ++opened;
        return new QWidget;
    });
    // Cleared so the next count holds only the click's own dialog.
    dialogs->records.clear();
    Item(*window, "BtnGerarTxt")->click();
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(dialogs->Texts().size(), 1) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs->Texts().first().startsWith(kConexao));
    // Restores the working override so TearDown and later tests connect normally.
    db.Dm().SetConnectionOverride(db.Settings());
}

TEST_F(MainWindowTest, AGorvIniThatNamesNoDatabaseIsReportedAndNothingIsTried)
{
    db.Dm().ClearConnectionOverride(); // GORV.INI of the program's folder: there is none
    WriteTool({ 8, 0, 0, 212 });
    auto window = Start();
    // The folder in the expected text ends with a separator and uses native separators.
    EXPECT_EQ(dialogs->Texts(),
        QStringList { kConexao
            + QStringLiteral(".\r\rO arquivo de configuração GORV.INI não foi encontrado na pasta \"")
            + QDir::toNativeSeparators(exeDir.path() + QStringLiteral("/"))
            + QStringLiteral(
                "\".\r\rCorrija o arquivo (ou reinstale o sistema) e abra o módulo novamente.") });
    // With no settings file neither a connection nor a release happens.
    EXPECT_FALSE(DM->Conexao.Connected());
    EXPECT_FALSE(window->ConexaoLiberada());
    db.Dm().SetConnectionOverride(db.Settings());
}

// The database was locked at start-up and is released later: the first use of the new
// connection runs the start-up checks, and a refused database stays refused.
TEST_F(MainWindowTest, AConnectionMadeAfterTheStartUpIsCheckedBeforeUse)
{
    struct Case
    {
        const char* name;
        const char* year;
        bool opens;
    };
    // Runs the locked-then-released scenario twice, first with a year the checks refuse, then with
    // one they accept.
    const Case cases[] = { { "refused year", "2016", false }, { "good year", "2017", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The database persists across passes, so each pass empties the seeded tables first;
        // emptying FONTEREC_PADRAO lets the second pass build the standard table again.
        db.Execute(QStringLiteral("DELETE FROM CADCLI"));
        db.Execute(QStringLiteral("DELETE FROM VERSAO"));
        db.Execute(QStringLiteral("DELETE FROM FONTEREC_PADRAO"));
        Seed(QString::fromLatin1(c.year), 9085);
        WriteTool({ 8, 0, 0, 212 });
        int opened = 0;
        // Registered each pass so the factory counts into this pass's own opened.
        RegistrarJanelaMdi(QStringLiteral("TFrmGeraSicom2017"), [&] {
            ++opened;
            return new QWidget;
        });
        ConnectionSettings locked = db.Settings();
        // A path that does not exist makes the first connection fail, as a locked database would.
        locked.database = exeDir.filePath(QStringLiteral("BLOQUEADA.FDB"));
        db.Dm().SetConnectionOverride(locked);
        auto window = Start();
        ASSERT_FALSE(dialogs->Texts().isEmpty());
        // The sentence first; the database tried and the reason follow on their own lines.
        EXPECT_TRUE(dialogs->Texts().first().startsWith(kConexao)) << dialogs->Texts().first().toStdString();
        // While no connection is up, the data module reports it as not released.
        EXPECT_FALSE(DM->ConexaoLiberada());
        dialogs->records.clear();

        db.Dm().SetConnectionOverride(db.Settings()); // the lock is released
        // The first click after the connection comes up runs the start-up checks before anything
        // opens.
        Item(*window, "BtnGerarTxt")->click();
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        EXPECT_EQ(window->TabelaPadraoCriada(), c.opens);
        // A refused year asks the window to close, just as it does at start-up.
        EXPECT_EQ(window->FechamentoSolicitado(), !c.opens);
        const QStringList refusal
            = c.opens ? QStringList() : QStringList { MensagemAno(QStringLiteral("2016")) };
        EXPECT_EQ(dialogs->Texts(), refusal);
        // Later uses: the run asks too; a refusal is shown again each time.
        EXPECT_EQ(DM->ConexaoLiberada(), c.opens);
        Item(*window, "BtnGerarTxt")->click();
        EXPECT_EQ(opened, c.opens ? 2 : 0);
        // For the refused year the second click is expected to raise three dialogs and open
        // nothing.
        EXPECT_EQ(dialogs->Texts().size(), c.opens ? 0 : 3);
        dialogs->records.clear();
        // Destroys the window before the next pass, so that pass begins with no main window.
        window.reset();
        FlushDeletes();
        EXPECT_TRUE(DM->ConexaoLiberada()); // no main window: nothing to ask
    }
}

TEST_F(MainWindowTest, StandardTableIsBuiltOnceBehindTheWaitWindow)
{
    SeedGood();
    WaitWindowSpy spy;
    auto first = Start();
    EXPECT_TRUE(first->TabelaPadraoCriada());
    // One wait window, whose title and detail name the table being built.
    EXPECT_EQ(spy.shown, QStringList { QStringLiteral("Fontes de Recursos|Criando Tabela Padrão") });
    const int rows = StandardRows();
    EXPECT_GT(rows, 0);
    // The wait window is gone once the table is built.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TFrmAguarde*>(widget) && widget->isVisible());

    // A row changed by hand shows whether a second start rebuilt the table.
    db.Execute(QStringLiteral("UPDATE FONTEREC_PADRAO SET DESCRICAO = 'marca' WHERE FONCODIGO = '00'"));
    auto second = Start();
    // The second start finds the rows and builds nothing, so the hand-changed description
    // survives.
    EXPECT_FALSE(second->TabelaPadraoCriada());
    // The spy's list accumulates across both starts, so a single entry means no second wait
    // window.
    EXPECT_EQ(spy.shown.size(), 1);
    EXPECT_EQ(StandardRows(), rows);
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT DESCRICAO FROM FONTEREC_PADRAO WHERE FONCODIGO = '00'")).toString(),
        QStringLiteral("marca"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(MainWindowTest, FormShowRunsOnceAfterTheFirstShow)
{
    SeedGood();
    TFrmPrincipalKelt_Sicom window;
    window.show();
    // Showing posts the first show; pumping events lets FormShow run from it and fill the year,
    // client and version labels.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.AnoATU, QStringLiteral("2017"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("SCliente"))->text(),
        QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("Vrs"))->text().startsWith(QStringLiteral("Vrs.")));
    window.hide();
    // A refused year written after the first show: if FormShow ran again it would read 2016 and
    // raise the refusal.
    db.Execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2016'"));
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.AnoATU, QStringLiteral("2017"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    window.close();
}

TEST_F(MainWindowTest, GroupBarHoldsTheFourGroupsAndTheirItemsAllClosed)
{
    TFrmPrincipalKelt_Sicom window;
    // No seeding is needed: the title and the group bar exist as soon as the window is built.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("SICOM - 2017"));
    TBarraGrupos* bar = window.BarraGrupos();
    // The first entry of each list is the group caption and the rest are its buttons in order,
    // including the leading space in " Fonte Recurso".
    const QList<QStringList> expected {
        { QStringLiteral("SICOM"), QStringLiteral("Gerar TXT"), QStringLiteral("Log de Erros"),
            QStringLiteral("Analisador Web") },
        { QStringLiteral("Configurações"), QStringLiteral("Entidades"), QStringLiteral("Responsáveis"),
            QStringLiteral("Alterar Orgão/Unidade"), QStringLiteral("Municipio/Orgão"),
            QStringLiteral("Ficha Extra"), QStringLiteral("Config. Receitas"),
            QStringLiteral("Categ. Econ de Restos a Pagar"), QStringLiteral("Dotações"),
            QStringLiteral("Devolução Duod./Transf."), QStringLiteral(" Fonte Recurso") },
        { QStringLiteral("Cadastros"), QStringLiteral("Licitação no Emp."), QStringLiteral("Decreto Pregão"),
            QStringLiteral("Comparar Contas"), QStringLiteral("Publicações Lic."),
            QStringLiteral("Liq.Restos"), QStringLiteral("Verificar Contas"), QStringLiteral("PCASP"),
            QStringLiteral("Controle de Envios"), QStringLiteral("Controle de Documentos"),
            QStringLiteral("Vínculo com o B.G.") },
        { QStringLiteral("Relatórios"), QStringLiteral("Impressão dos Anexos") },
    };
    // ASSERT, so the loop never indexes past the expected groups.
    ASSERT_EQ(bar->QuantidadeGrupos(), expected.size());
    for (int g = 0; g < expected.size(); ++g) {
        QStringList actual { bar->LegendaGrupo(g) };
        for (QToolButton* item : bar->Itens(g))
            actual.append(item->text());
        EXPECT_EQ(actual, expected.at(g));
        EXPECT_FALSE(bar->Aberto(g));
    }
    // Opening a group closes the one that was open.
    bar->findChild<QToolButton*>(QStringLiteral("GrupoSICOM"))->click();
    EXPECT_TRUE(bar->Aberto(0));
    bar->findChild<QToolButton*>(QStringLiteral("GrupoRelatorios"))->click();
    EXPECT_FALSE(bar->Aberto(0));
    EXPECT_TRUE(bar->Aberto(3));
    for (const char* pane : { "Exerc", "SCliente", "Vrs" })
        EXPECT_NE(window.statusBar()->findChild<QLabel*>(QString::fromLatin1(pane)), nullptr) << pane;
    // The scrolling pane holds its whole text.
    QLabel* letreiro = window.statusBar()->findChild<QLabel*>(QStringLiteral("LetreiroStatus"));
    ASSERT_NE(letreiro, nullptr);
    // Uses the label's own font metrics, so the check holds with whatever font the platform
    // supplies.
    EXPECT_GE(letreiro->contentsRect().width(),
        letreiro->fontMetrics().horizontalAdvance(
            QStringLiteral("Tribunal de Contas do Estado do Mato Grosso Do Sul")));
}

TEST_F(MainWindowTest, ItemsWhoseWindowIsNotAvailableSaySoAndChangeNothing)
{
    SeedGood();
    // A TCEMS_TIPOEXTRA row gives the fix-ups something to copy, so an empty TIPO_EXTRA afterwards
    // shows they did not run.
    db.Execute(
        QStringLiteral("INSERT INTO TCEMS_TIPOEXTRA (CODTIPO, CODSUBTIPO, DESCSUBTIPO) VALUES (1, 1, 'A')"));
    // No factory is registered for these buttons after SetUp cleared the registry, so each click
    // is expected to report its window as not available.
    TFrmPrincipalKelt_Sicom window;
    Item(window, "BtnGerarTxt")->click();
    Item(window, "BtnResponsaveis")->click();
    // One dialog per click, in click order.
    ASSERT_EQ(dialogs->records.size(), 2);
    EXPECT_TRUE(dialogs->records.at(0).text.contains(QStringLiteral("Gerar TXT")));
    EXPECT_TRUE(dialogs->records.at(0).text.startsWith(QStringLiteral("Em desenvolvimento")));
    EXPECT_TRUE(dialogs->records.at(1).text.contains(QStringLiteral("Responsáveis")));
    // The data fix-ups run only when the window really opens.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")).toInt(), 0);
    EXPECT_TRUE(window.AreaMdi()->subWindowList().isEmpty());
}

// ---- data fix-ups

class MainWindowFixUps : public MainWindowTest
{
protected:
    // EXTRA 10 points at the pair (1,2) that exists, EXTRA 11 at (9,9) that does not; company 1
    // lacks COD_UNID while company 2 has one, so unit completion shows on 1 and leaves 2 alone.
    void SeedExtra()
    {
        db.Execute(QStringLiteral(
            "INSERT INTO TCEMS_TIPOEXTRA (CODTIPO, CODSUBTIPO, DESCSUBTIPO) VALUES (1, 1, 'A')"));
        db.Execute(QStringLiteral(
            "INSERT INTO TCEMS_TIPOEXTRA (CODTIPO, CODSUBTIPO, DESCSUBTIPO) VALUES (1, 2, 'B')"));
        db.Execute(
            QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, TIPO_TCE, SUBTIPO_TCE) VALUES (10, 1, 1, 2)"));
        db.Execute(
            QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, TIPO_TCE, SUBTIPO_TCE) VALUES (11, 1, 9, 9)"));
        db.Execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, COD_UNID) VALUES (1, 'A', 7, NULL)"));
        db.Execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, COD_UNID) VALUES (2, 'B', 8, 5)"));
    }
    QVariant Extra(int key, const char* column)
    {
        // The column name is pasted into the SQL text while the key is bound, so only literal
        // column names belong here.
        return db.Scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column)
                + QStringLiteral(" FROM EXTRA WHERE EXTRA = ?"),
            { key });
    }
    QVariant Unidade(int key)
    {
        return db.Scalar(QStringLiteral("SELECT COD_UNID FROM TABEMPRESA WHERE EMPRESA = ?"), { key });
    }
};

TEST_F(MainWindowFixUps, CopyTypesMoveTheirCodesAndCompleteUnits)
{
    SeedExtra();
    TFrmPrincipalKelt_Sicom window;
    // Called directly, without FormShow, so only the fix-ups run.
    window.AplicaUpdate();
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    // Both TCEMS_TIPOEXTRA rows are copied into TIPO_EXTRA.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")).toInt(), 2);
    const QVariant code
        = db.Scalar(QStringLiteral("SELECT CODIGO FROM TIPO_EXTRA WHERE CODTIPO = 1 AND CODSUBTIPO = 2"));
    // EXTRA 10 takes the new code of its pair (1,2) and loses both old type columns.
    EXPECT_EQ(Extra(10, "COD_TIPOEXTRA").toInt(), code.toInt());
    EXPECT_TRUE(Extra(10, "TIPO_TCE").isNull());
    EXPECT_TRUE(Extra(10, "SUBTIPO_TCE").isNull());
    // A type without a new code keeps its old columns.
    EXPECT_TRUE(Extra(11, "COD_TIPOEXTRA").isNull());
    EXPECT_EQ(Extra(11, "TIPO_TCE").toInt(), 9);
    // Company 1 gets its CODAUDESP, 7, as COD_UNID, while company 2 keeps its own 5 rather than
    // taking 8.
    EXPECT_EQ(Unidade(1).toInt(), 7);
    EXPECT_EQ(Unidade(2).toInt(), 5);

    // With types present nothing is copied again.
    db.Execute(QStringLiteral("UPDATE EXTRA SET TIPO_TCE = 1, SUBTIPO_TCE = 1 WHERE EXTRA = 10"));
    // TIPO_EXTRA already has rows, so the copy is skipped and the TIPO_TCE just restored on EXTRA
    // 10 stays.
    window.AplicaUpdate();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")).toInt(), 2);
    EXPECT_EQ(Extra(10, "TIPO_TCE").toInt(), 1);
}

TEST_F(MainWindowFixUps, AFailedCopyKeepsTheOldColumnsAndTheUnitsStillComplete)
{
    SeedExtra();
    // The trigger rejects any EXTRA update that sets COD_TIPOEXTRA, so the code transfer fails
    // partway.
    db.RunScript(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha de teste';\n"
                                "SET TERM ^ ;\n"
                                "CREATE TRIGGER T_FALHA FOR EXTRA BEFORE UPDATE AS\n"
                                "BEGIN IF (NEW.COD_TIPOEXTRA IS NOT NULL) THEN EXCEPTION E_TESTE; END^\n"
                                "SET TERM ; ^\n"));
    TFrmPrincipalKelt_Sicom window;
    window.AplicaUpdate();
    // Exactly one generic save-error box is expected.
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!") });
    // TIPO_EXTRA is empty again: the copy is undone together with the failed transfer.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")).toInt(), 0);
    EXPECT_EQ(Extra(10, "TIPO_TCE").toInt(), 1);
    EXPECT_EQ(Extra(10, "SUBTIPO_TCE").toInt(), 2);
    // Unit completion still runs after the failed transfer.
    EXPECT_EQ(Unidade(1).toInt(), 7);
}

// ---- error log

TEST_F(MainWindowTest, ErrorLogWithoutRowsSaysThereIsNothingToPrint)
{
    SeedGood();
    int previews = 0;
    // The temporary folder is new, so at first there is no log file at all.
    RegistrarVisualizadorLogErros([&](ClientDataSet&, QWidget*) { ++previews; });
    TFrmPrincipalKelt_Sicom window;
    Item(window, "BtnErros")->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { kSemRegistros });

    // An empty log file says the same.
    ClientDataSet empty;
    // A log with its fields but no rows.
    empty.AddField(QStringLiteral("STATUS"), FieldType::String, 11);
    empty.AddField(QStringLiteral("DESCRICAO"), FieldType::String, 5000);
    empty.CreateDataSet();
    empty.SaveToFile(exeDir.filePath(QStringLiteral("LOG_ERROS.XML")));
    Item(window, "BtnErros")->click();
    // Dialog records accumulate, so the second click adds a second identical text.
    EXPECT_EQ(dialogs->Texts(), QStringList({ kSemRegistros, kSemRegistros }));
    EXPECT_EQ(previews, 0);
}

TEST_F(MainWindowTest, ErrorLogWithRowsIsPreviewedUnfilteredFromItsFirstRow)
{
    SeedGood();
    ClientDataSet log;
    log.AddField(QStringLiteral("STATUS"), FieldType::String, 11);
    log.AddField(QStringLiteral("ARQUIVO"), FieldType::String, 50);
    log.AddField(QStringLiteral("REGISTRO"), FieldType::Integer);
    log.CreateDataSet();
    log.AppendRecord({ QStringLiteral("ERRO"), QStringLiteral("EMP"), 3 });
    log.AppendRecord({ QStringLiteral("ADVERTENCIA"), QStringLiteral("REC"), 7 });
    log.SaveToFile(exeDir.filePath(QStringLiteral("LOG_ERROS.XML")));

    int previews = 0;
    // The preview is expected to receive the data set at record 1 with both rows visible.
    RegistrarVisualizadorLogErros([&](ClientDataSet& shown, QWidget*) {
        ++previews;
        EXPECT_EQ(shown.RecordCount(), 2);
        EXPECT_EQ(shown.RecNo(), 1);
        EXPECT_EQ(shown.FieldByName(QStringLiteral("ARQUIVO")).AsString(), QStringLiteral("EMP"));
    });
    TFrmPrincipalKelt_Sicom window;
    // The window's own log data set gets a filter that matches nothing; the preview is still
    // expected to see both rows, so the click must not reuse that filter.
    window.CdsLOG1.AddField(QStringLiteral("STATUS"), FieldType::String, 11);
    window.CdsLOG1.CreateDataSet();
    window.CdsLOG1.SetFilterText(QStringLiteral("STATUS = 'NADA'"));
    window.CdsLOG1.SetFiltered(true);
    Item(window, "BtnErros")->click();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    // The client data set is expected to be open after the printout.
    EXPECT_TRUE(DM->CdsCliente.Active());
}

// A read-only install keeps its side files in the per-user folder: the printout reads the log
// where the run's writer put it. Root ignores folder rights, so the test makes the program's
// folder look read-only through the look-up's probe.
TEST_F(MainWindowTest, ErrorLogOfAReadOnlyInstallIsReadWhereTheRunWroteIt)
{
    SeedGood();
    QTemporaryDir userData;
    // Kept so the Restore guard can put the variable back even when an ASSERT returns early.
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", userData.path().toUtf8());
    const QString exe = QDir(exeDir.path()).absolutePath();
    // The probe calls the program folder unwritable and every other folder writable, so the
    // side-file look-up falls back to the per-user folder.
    DefinirTesteGravacaoPasta([exe](const QString& folder) { return QDir(folder).absolutePath() != exe; });
    // Its destructor runs on every exit from the test body, ASSERT returns included, clearing the
    // probe and restoring XDG_DATA_HOME.
    struct Restore
    {
        QByteArray xdg;
        ~Restore()
        {
            DefinirTesteGravacaoPasta(nullptr);
            qputenv("XDG_DATA_HOME", xdg);
        }
    } restore { oldXdg };

    // Where the run saves its log (the writer's own look-up).
    const QString written = CaminhoArquivoAuxiliar(QStringLiteral("LOG_ERROS.XML"));
    // Confirms the look-up chose the user folder before anything is written.
    ASSERT_TRUE(written.startsWith(userData.path())) << written.toStdString();
    ClientDataSet log;
    log.AddField(QStringLiteral("STATUS"), FieldType::String, 11);
    log.AddField(QStringLiteral("ARQUIVO"), FieldType::String, 50);
    log.CreateDataSet();
    log.AppendRecord({ QStringLiteral("ERRO"), QStringLiteral("EMP") });
    log.SaveToFile(written);

    int previews = 0;
    RegistrarVisualizadorLogErros([&](ClientDataSet& shown, QWidget*) {
        ++previews;
        EXPECT_EQ(shown.RecordCount(), 1);
    });
    TFrmPrincipalKelt_Sicom window;
    Item(window, "BtnErros")->click();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    // Nothing was written to the program folder.
    EXPECT_FALSE(QFileInfo::exists(exeDir.filePath(QStringLiteral("LOG_ERROS.XML"))));
}

// ---- web analyser

TEST_F(MainWindowTest, WebAnalyserOpensTheConfiguredAddressOrTheCourtsPage)
{
    TFrmPrincipalKelt_Sicom window;
    // With no GORV.INI the default address is requested.
    Item(window, "BtnAnalisador")->click();
    ASSERT_EQ(dialogs->records.size(), 1);
    EXPECT_EQ(dialogs->records.at(0).kind, QStringLiteral("url"));
    EXPECT_EQ(dialogs->records.at(0).text, TFrmPrincipalKelt_Sicom::EnderecoAnalisadorPadrao);
    EXPECT_TRUE(
        TFrmPrincipalKelt_Sicom::EnderecoAnalisadorPadrao.endsWith(QStringLiteral("/saepc/principal.jsp")));

    // The module's settings file of the year's data folder may name another server.
    const QString base = exeDir.path() + QStringLiteral("/dados/");
    // GORV.INI gives the year and a data folder; the test puts TCEMSPARAM.INI under that folder in
    // ARQ2017.
    IniFile gorv(exeDir.filePath(QStringLiteral("GORV.INI")));
    gorv.WriteString(QStringLiteral("GORV"), QStringLiteral("Ano"), QStringLiteral("2017"));
    gorv.WriteString(QStringLiteral("GORV"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    gorv.WriteString(QStringLiteral("GORV"), QStringLiteral("Caminho_Base_Dados"), base);
    gorv.UpdateFile();
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("ARQ2017")));
    IniFile parametros(base + QStringLiteral("ARQ2017/TCEMSPARAM.INI"));
    parametros.WriteString(QStringLiteral("TCEMS"), QStringLiteral("Analisador_Web"),
        QStringLiteral("http://analisador.example/saepc/principal.jsp"));
    parametros.UpdateFile();
    // The next URL request will report that the browser could not start.
    dialogs->openUrlResult = false;
    Item(window, "BtnAnalisador")->click();
    // Records accumulate: 0 is the first click's URL, 1 the configured URL, 2 the error box.
    ASSERT_EQ(dialogs->records.size(), 3);
    EXPECT_EQ(dialogs->records.at(1).text, QStringLiteral("http://analisador.example/saepc/principal.jsp"));
    // A browser that cannot be started is reported, not ignored.
    EXPECT_EQ(dialogs->records.at(2).kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs->records.at(2).icon, MessageIcon::Error);
}

// ---- child windows and "Sair"

TEST_F(MainWindowTest, AnnexCatalogueOpensMaximisedAndReplacesTheActiveChild)
{
    SeedGood(); // a start-up that fails closes the window, and with it its child
    RegisterAnnexes();
    TFrmPrincipalKelt_Sicom window;
    window.show();
    Item(window, "BtnAnexos")->click();
    // FrmAnexos is the global that points at the open catalogue.
    ASSERT_NE(FrmAnexos, nullptr);
    TFrmAnexos* first = FrmAnexos;
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Anexos"));
    ASSERT_EQ(window.AreaMdi()->subWindowList().size(), 1);
    EXPECT_TRUE(window.AreaMdi()->subWindowList().first()->isMaximized());

    // QPointer turns null when the child is destroyed, showing whether the second click destroyed
    // the first catalogue.
    QPointer<TFrmAnexos> watch(first);
    Item(window, "BtnAnexos")->click();
    EXPECT_TRUE(watch.isNull()) << "the previous child is destroyed";
    ASSERT_NE(FrmAnexos, nullptr);
    EXPECT_EQ(window.AreaMdi()->subWindowList().size(), 1);

    // Closing the catalogue destroys it and clears its global.
    FrmAnexos->close();
    // Closing queues the deletion; flushing runs it so the global can be checked.
    FlushDeletes();
    EXPECT_EQ(FrmAnexos, nullptr);
    EXPECT_TRUE(window.AreaMdi()->subWindowList().isEmpty());
    window.close();
}

TEST_F(MainWindowTest, ExitClosesTheChildFirstThenAsksWithNoAsDefault)
{
    SeedGood();
    RegisterAnnexes();
    TFrmPrincipalKelt_Sicom window;
    window.show();
    Item(window, "BtnAnexos")->click();
    ASSERT_NE(FrmAnexos, nullptr);

    QToolButton* exit = window.findChild<QToolButton*>(QStringLiteral("SpeedButton5"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), QStringLiteral("Sair"));
    // Its tip names what the click does.
    EXPECT_EQ(exit->toolTip(), QStringLiteral("Fechar a janela \"Anexos\""));
    // The first click only closes the child: no dialog and no end request.
    exit->click();
    EXPECT_EQ(FrmAnexos, nullptr);
    EXPECT_EQ(exit->toolTip(), QStringLiteral("Finalizar o Módulo SICOM"));
    EXPECT_TRUE(window.AreaMdi()->subWindowList().isEmpty());
    EXPECT_TRUE(dialogs->records.isEmpty()) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(FimDaAplicacaoSolicitado());

    // No child: the question, unanswered meaning No.
    exit->click();
    ASSERT_EQ(dialogs->records.size(), 1);
    EXPECT_EQ(dialogs->records.at(0).kind, QStringLiteral("question"));
    EXPECT_EQ(dialogs->records.at(0).caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogs->records.at(0).text, kSair);
    EXPECT_FALSE(FimDaAplicacaoSolicitado());

    // Scripts a Yes for the next question.
    dialogs->questionAnswers = { true };
    exit->click();
    EXPECT_TRUE(FimDaAplicacaoSolicitado());
    window.close();
}

// Closing the program from its title bar closes the open child first, as "Sair" does: a child that
// refuses (typed cells kept on "Cancelar") keeps the program open; one that closes had its say.
TEST_F(MainWindowTest, ClosingTheProgramClosesTheChildFirstAndAChildThatStaysKeepsItOpen)
{
    // A child whose close can be refused; pedidos counts the close requests it receives.
    class Filha : public QWidget
    {
    public:
        explicit Filha(bool recusa)
            : recusa(recusa)
        {
        }
        bool recusa;
        int pedidos = 0;

    protected:
        void closeEvent(QCloseEvent* event) override
        {
            ++pedidos;
            if (recusa)
                event->ignore();
        }
    };
    SeedGood();
    // Each pass builds its own main window; the factory captures this pass's filha and recusa by
    // reference.
    for (const bool recusa : { true, false }) {
        SCOPED_TRACE(recusa ? "the child stays" : "the child closes");
        QPointer<Filha> filha;
        RegistrarJanelaMdi(QStringLiteral("TFrmAnexos"), [&] {
            filha = new Filha(recusa);
            return filha.data();
        });
        TFrmPrincipalKelt_Sicom window;
        window.show();
        Item(window, "BtnAnexos")->click();
        ASSERT_TRUE(filha);

        // close() returns false when the child refuses, since the program waits on its child.
        EXPECT_EQ(window.close(), !recusa);
        FlushDeletes();
        EXPECT_EQ(window.isVisible(), recusa);
        if (recusa) {
            ASSERT_TRUE(filha);
            EXPECT_EQ(filha->pedidos, 1);
            EXPECT_EQ(window.AreaMdi()->subWindowList().size(), 1);
            // Let the child accept now so the window closes before the pass ends.
            filha->recusa = false;
            EXPECT_TRUE(window.close());
        } else {
            EXPECT_TRUE(filha.isNull()) << "closed, and so destroyed, before the program";
        }
    }
}

// A child that deletes itself on close frees its statements as it goes, and a slow server keeps the
// program live meanwhile (events pumped inside the child's destructor): its frame must not be
// deleted in that pump too, taking the child it is destroying with it a second time.
TEST_F(MainWindowTest, AChildThatPumpsEventsWhileItIsDestroyedIsDestroyedOnce)
{
    // Deletes itself on close and pumps events inside its destructor; destruidas counts destructor
    // runs, so any value above 1 is a second destruction.
    class Filha : public QWidget
    {
    public:
        explicit Filha(int& destruidas)
            : destruidas(destruidas)
        {
            setAttribute(Qt::WA_DeleteOnClose);
        }
        ~Filha() override
        {
            ++destruidas;
            QCoreApplication::processEvents(); // what a wait for the server does
        }
        int& destruidas;
    };
    SeedGood();
    // Two ways to close the child: through its MDI frame, and through the child itself.
    const std::pair<const char*, std::function<void(TFrmPrincipalKelt_Sicom&, QWidget&)>> saidas[] = {
        { "the frame's title bar",
            [](TFrmPrincipalKelt_Sicom& w, QWidget&) { w.AreaMdi()->subWindowList().first()->close(); } },
        { "the child's own close", [](TFrmPrincipalKelt_Sicom&, QWidget& filha) { filha.close(); } },
    };
    for (const auto& [nome, fechar] : saidas) {
        SCOPED_TRACE(nome);
        int destruidas = 0;
        QPointer<Filha> filha;
        RegistrarJanelaMdi(QStringLiteral("TFrmAnexos"), [&] {
            filha = new Filha(destruidas);
            return filha.data();
        });
        TFrmPrincipalKelt_Sicom window;
        window.show();
        Item(window, "BtnAnexos")->click();
        ASSERT_TRUE(filha);
        fechar(window, *filha);
        FlushDeletes();
        EXPECT_TRUE(filha.isNull());
        // Exactly one destructor run, whichever way the child was closed.
        EXPECT_EQ(destruidas, 1);
        EXPECT_TRUE(window.AreaMdi()->subWindowList().isEmpty());
        window.close();
    }
}

TEST_F(MainWindowTest, ModalWindowsAreOwnedAsListedAndDestroyedAfterwards)
{
    QList<QWidget*> owners;
    QList<QPointer<QDialog>> created;
    // Records the owner it is given and queues accept, so the modal loop ends as soon as it
    // starts.
    const auto factory = [&](QWidget* owner) {
        owners.append(owner);
        auto* dialog = new QDialog(owner);
        created.append(dialog);
        QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
        return dialog;
    };
    RegistrarJanelaModal(QStringLiteral("TFrmCadResponsavel"), factory);
    RegistrarJanelaModal(QStringLiteral("TFrmMunicipio"), factory);
    SeedGood(); // register windows open only on a database that passed the start-up checks
    TFrmPrincipalKelt_Sicom window;
    Item(window, "BtnResponsaveis")->click();
    Item(window, "BtnMunicipio")->click();
    FlushDeletes();
    ASSERT_EQ(owners.size(), 2);
    // The responsible-person dialog is expected with no owner, the municipality dialog with the
    // main window as owner.
    EXPECT_EQ(owners.at(0), nullptr);
    EXPECT_EQ(owners.at(1), &window);
    // Both dialogs are gone once queued deletions run.
    EXPECT_TRUE(created.at(0).isNull());
    EXPECT_TRUE(created.at(1).isNull());
}

// The group bar's panel keeps its width at the window's left edge; the child area lies beside it,
// reaches the right edge and alone takes what the window gains.
TEST_F(MainWindowTest, GroupBarKeepsItsWidthAndTheChildAreaTakesTheRest)
{
    SeedGood();
    RegisterAnnexes();
    TFrmPrincipalKelt_Sicom window;
    // Shown normal, so resize applies instead of being held by a maximised state.
    window.showNormal();
    window.FormShow();
    window.BarraGrupos()->Abrir(1);
    auto* painel = window.findChild<QWidget*>(QStringLiteral("PanelEsquerdo"));
    ASSERT_NE(painel, nullptr);
    const auto noJanela
        = [&window](const QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    int larguraDaArea[2] = {};
    const int larguras[2] = { 1024, 1600 };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(larguras[i]);
        window.resize(larguras[i], 800);
        QCoreApplication::processEvents();
        ASSERT_EQ(window.width(), larguras[i]);
        const QRect barra = noJanela(painel);
        const QRect area = noJanela(window.AreaMdi());
        EXPECT_EQ(barra.left(), 0);
        // The panel stays 250 pixels wide at both window widths.
        EXPECT_EQ(barra.width(), 250);
        EXPECT_TRUE(barra.contains(noJanela(window.BarraGrupos()).topLeft()));
        // The area starts one pixel after the panel's last column, since QRect::right is left +
        // width - 1.
        EXPECT_EQ(area.left(), barra.right() + 1);
        EXPECT_EQ(area.right(), window.width() - 1);
        EXPECT_EQ(area.top(), barra.top());
        larguraDaArea[i] = area.width();
    }
    // The whole gain, 1600 - 1024 = 576 pixels, goes to the area.
    EXPECT_EQ(larguraDaArea[1] - larguraDaArea[0], larguras[1] - larguras[0]);
    const QImage image = window.grab().toImage();
    // Saves a screenshot only when SICOM_SCREENSHOT names a target file.
    const QString target = qEnvironmentVariable("SICOM_SCREENSHOT");
    if (!target.isEmpty())
        image.save(target);
    window.close();
}

} // namespace

} // namespace SICOM_UNITY_ID
