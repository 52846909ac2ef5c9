/*
 * Tests the generation window TFrmGeraSicom2017 through its widgets, looked up by object name. The
 * covered paths are opening with and without TIPO_ORGAO.XML and saved parameters, the annex,
 * entity and month combos, the file checklist, the output-folder picker, the log and balance
 * grids, the progress bars and labels, and closing during a run. The GenerationWindow fixture
 * writes keys into TCEMSPARAM.INI, and Abrir then builds and shows the window, so parameters must
 * be written first; TearDown deletes any window still alive. Runs use the fixture's fake routine,
 * whose acao and extra hook inject warnings, errors or a mid-run close, and every message box is
 * recorded by the scripted dialogs. GenerationWindowCores checks row colours without a window, and
 * the last test covers TFrmOpcoes against CADCLI.
 */
#include "generation/ExecucaoFixture.h"

#include "common/DialogosQueOlham.h"
#include "core/base/IniFile.h"
#include "core/data/DataSetModel.h"
#include "core/data/Statement.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/RotinasArquivos.h"
#include "generation/VerificacoesGeracao.h"
#include "generation/ui/UGeraSicom2017.h"
#include "generation/ui/UOpcoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ExecucaoFixture;
using sicom::test::RotinaFalsa;
using sicom::test::rotinaFalsa;

namespace {

class GenerationWindow : public ExecucaoFixture
{
protected:
    // janelaGeracao is a QPointer, so this delete is a no-op when the test or the window itself
    // already destroyed it; the window goes before the fixture's own teardown.
    void TearDown() override
    {
        delete janelaGeracao.data();
        ExecucaoFixture::TearDown();
    }

    void Parametros(const QString& chave, const QString& valor)
    {
        // Each call opens the INI anew and writes one key under section TCEMS; the window reads
        // these when it is built, so calls must come before Abrir.
        IniFile(PastaDados() + QStringLiteral("TCEMSPARAM.INI"))
            .WriteString(QStringLiteral("TCEMS"), chave, valor);
    }

    TFrmGeraSicom2017& Abrir()
    {
        // Storing into the QPointer lets TearDown and Destruir see whether the window still
        // exists; the fixed 1280×800 size keeps the grid width checks repeatable.
        janelaGeracao = new TFrmGeraSicom2017;
        janelaGeracao->resize(1280, 800);
        janelaGeracao->show();
        return *janelaGeracao;
    }

    // Finds a child by object name and records a failure carrying that name when none exists; the
    // pointer is returned either way.
    template <class T> T* Widget(const char* nome) const
    {
        T* w = janelaGeracao->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    QStringList Itens(const char* nome) const
    {
        // Every item text of the named combo, in order, so whole lists can be compared at once.
        QStringList itens;
        auto* combo = Widget<QComboBox>(nome);
        for (int i = 0; i < combo->count(); ++i)
            itens << combo->itemText(i);
        return itens;
    }

    void Destruir()
    {
        // Runs pending events and then flushes deleteLater requests, so a window that scheduled
        // its own deletion is really gone and the QPointer reads null.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<TFrmGeraSicom2017> janelaGeracao;
};

TEST_F(GenerationWindow, SemTipoDeOrgaoAvisaEFecha)
{
    // Without TIPO_ORGAO.XML the window must warn exactly once and flag itself for closing before
    // querying any entity.
    QFile::remove(PastaDados() + QStringLiteral("TIPO_ORGAO.XML"));
    Abrir();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "Cadastro de TIPO DE ORGAO ainda não definido.\r\rEntre em Configurações > \"Municipio/Tipo "
            "de Orgão\" para criar a nova tabela de inserção de Códigos e volte a abrir esta janela."));
    EXPECT_EQ(Widget<QComboBox>("ComboTipoENT")->count(), 0); // nothing queried
    // The run state carries the closing flag, and once Destruir flushes events the window has
    // deleted itself.
    EXPECT_TRUE(janelaGeracao->Execucao().Estado().Fechar);
    Destruir();
    EXPECT_TRUE(janelaGeracao.isNull());
}

TEST_F(GenerationWindow, PrimeiraAberturaSemParametros)
{
    Abrir();
    EXPECT_TRUE(dialogos->records.isEmpty());
    // With no saved parameters the annex combo starts at index 1, not 0, and the first entity is
    // chosen.
    EXPECT_EQ(Widget<QComboBox>("ComboTipo")->currentIndex(), 1);
    EXPECT_EQ(Itens("ComboTipoENT"),
        QStringList({ "0001 - PREFEITURA MUNICIPAL", "0002 - CAMARA MUNICIPAL", "0003 - FUNDO SEM DIARIO" }));
    EXPECT_EQ(Widget<QComboBox>("ComboTipoENT")->currentIndex(), 0);
    EXPECT_TRUE(Widget<QLineEdit>("edtLocal")->text().isEmpty());
    EXPECT_EQ(Widget<QLineEdit>("EdtOrgao")->text(), QStringLiteral("01"));
    EXPECT_FALSE(Widget<QWidget>("PanelOrgao")->isVisible());
    EXPECT_EQ(Itens("ComboMes"), TFrmGeraSicom2017::LinhasMeses().mid(0, 6)); // locked 30/06/2017
    auto* paginas = Widget<QTabWidget>("PageGeral");
    EXPECT_EQ(paginas->currentIndex(), 0);
    // At first only tabs 0, 1 and 5 are visible; the log tab (2) shows after a run and tab 4 only
    // through AlternarPaginaSQL.
    for (int i = 0; i < paginas->count(); ++i)
        EXPECT_EQ(paginas->isTabVisible(i), i == 0 || i == 1 || i == 5) << i;
}

TEST_F(GenerationWindow, EntidadeComTravaEmJunhoECodigosCompletados)
{
    // The saved organ code 99 is not kept: the window shows "07" for entity index 1 and fills the
    // unit with "00".
    Parametros(QStringLiteral("COMBOTIPOENT"), QStringLiteral("1"));
    Parametros(QStringLiteral("EDTORGAO"), QStringLiteral("99"));
    Abrir();
    EXPECT_EQ(Widget<QComboBox>("ComboTipoENT")->currentIndex(), 1);
    EXPECT_EQ(Widget<QLineEdit>("EdtOrgao")->text(), QStringLiteral("07"));
    EXPECT_EQ(Widget<QLineEdit>("EdtUnidade")->text(), QStringLiteral("00"));
    EXPECT_EQ(Itens("ComboMes"), TFrmGeraSicom2017::LinhasMeses().mid(0, 6));
    EXPECT_EQ(Widget<QComboBox>("ComboMes")->currentText(), QStringLiteral("01 - JANEIRO"));
    EXPECT_EQ(Widget<QLabel>("LabDiario")->text(), QStringLiteral("Diario finalizado em \"15/06/2017\""));

    auto* entidades = Widget<QComboBox>("ComboTipoENT");
    // After the index is set, the change handler is called directly to apply it.
    entidades->setCurrentIndex(2);
    janelaGeracao->ComboTipoENTChange();
    // Entity index 2 has no journal closing, so the month list shrinks to the single
    // SemFinalizacaoDiario line and the journal label empties.
    EXPECT_EQ(Itens("ComboMes"), QStringList { TExecucaoGeracao::SemFinalizacaoDiario });
    EXPECT_TRUE(Widget<QLabel>("LabDiario")->text().isEmpty());
}

// The month saved by the last run comes back on opening and stays while the annex or the
// entity changes, as long as the entity's journal is closed up to it.
TEST_F(GenerationWindow, MesEscolhidoSobreviveAReaberturaEATrocas)
{
    struct Caso
    {
        const char* comboMes; // as the last run saved it
        const char* esperado;
    };
    // COMBOMES holds a zero-based month index: "3" is the fourth month, April, and "5" is June,
    // the lock month; "6" (July) and "-1" both fall back to January at index 0.
    const Caso casos[] = {
        { "3", "04 - ABRIL" }, { "5", "06 - JUNHO" }, // the lock month itself
        { "6", "01 - JANEIRO" }, // July is past the lock of 30/06
        { "-1", "01 - JANEIRO" }, // an Annex I run chose none
    };
    // The window is deleted at the end of each round, so the next Abrir builds a fresh one that
    // reads the new COMBOMES.
    for (const Caso& caso : casos) {
        Parametros(QStringLiteral("COMBOMES"), QString::fromUtf8(caso.comboMes));
        Abrir();
        EXPECT_EQ(Widget<QComboBox>("ComboMes")->currentText(), QString::fromUtf8(caso.esperado))
            << caso.comboMes;
        delete janelaGeracao.data();
    }

    Parametros(QStringLiteral("COMBOMES"), QStringLiteral("3"));
    Abrir();
    auto* meses = Widget<QComboBox>("ComboMes");
    auto* entidades = Widget<QComboBox>("ComboTipoENT");
    auto* anexos = Widget<QComboBox>("ComboTipo");
    // Index 4 is May, inside entity 1's 15/06 lock, so it should survive the entity and annex
    // changes that follow.
    meses->setCurrentIndex(4); // the user picks May
    auto trocarEntidade = [&](int indice) {
        entidades->setCurrentIndex(indice);
        janelaGeracao->ComboTipoENTChange();
    };
    trocarEntidade(1); // locked 15/06: May allowed
    EXPECT_EQ(meses->currentText(), QStringLiteral("05 - MAIO"));
    trocarEntidade(2); // no lock: only the "no journal closing" line
    EXPECT_EQ(meses->currentText(), TExecucaoGeracao::SemFinalizacaoDiario);
    // Back on entity 0, whose lock also allows May, the earlier choice returns instead of January.
    trocarEntidade(0);
    EXPECT_EQ(meses->currentText(), QStringLiteral("05 - MAIO"));
    // Annex index 0 empties the month combo (index -1); returning to index 1 brings May back, so
    // the choice is kept while the combo is empty.
    anexos->setCurrentIndex(0);
    janelaGeracao->ComboTipoChange();
    EXPECT_EQ(meses->currentIndex(), -1);
    anexos->setCurrentIndex(1);
    janelaGeracao->ComboTipoChange();
    EXPECT_EQ(meses->currentText(), QStringLiteral("05 - MAIO"));
    // Escolhas reports the restored month text, the value a run would use.
    EXPECT_EQ(janelaGeracao->Escolhas().TextoMes, QStringLiteral("05 - MAIO"));
}

TEST_F(GenerationWindow, AnexoIDesabilitaEntidadeEMes)
{
    // Saved annex index 0 disables entity, month, organ and unit, and leaves them all empty.
    Parametros(QStringLiteral("COMBOTIPO"), QStringLiteral("0"));
    Abrir();
    for (const char* nome : { "ComboTipoENT", "ComboMes" }) {
        EXPECT_FALSE(Widget<QComboBox>(nome)->isEnabled()) << nome;
        EXPECT_EQ(Widget<QComboBox>(nome)->currentIndex(), -1) << nome;
    }
    for (const char* nome : { "EdtOrgao", "EdtUnidade" }) {
        EXPECT_FALSE(Widget<QLineEdit>(nome)->isEnabled());
        EXPECT_TRUE(Widget<QLineEdit>(nome)->text().isEmpty());
    }
    auto* lista = Widget<QListWidget>("CheckTXT");
    // This annex lists 11 files, every one of them ticked.
    ASSERT_EQ(lista->count(), 11);
    for (int i = 0; i < lista->count(); ++i)
        EXPECT_EQ(lista->item(i)->checkState(), Qt::Checked);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("AMP   - ARQUIVO DAS AÇÕES E METAS DO PPA"));
}

TEST_F(GenerationWindow, ListaDeArquivosComVetado)
{
    Abrir();
    auto* lista = Widget<QListWidget>("CheckTXT");
    // The default annex lists 41 files; item 9, BLC, is not enabled and starts unticked, so 40 are
    // ticked.
    ASSERT_EQ(lista->count(), 41);
    auto marcados = [lista] {
        int n = 0;
        for (int i = 0; i < lista->count(); ++i)
            n += lista->item(i)->checkState() == Qt::Checked;
        return n;
    };
    const QListWidgetItem* blc = lista->item(9);
    EXPECT_TRUE(blc->text().startsWith(QStringLiteral("BLC")));
    EXPECT_FALSE(blc->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(marcados(), 40);
    auto* todos = Widget<QCheckBox>("CheckBoxTXT");
    EXPECT_EQ(todos->text(), QStringLiteral("Marcar/Desmarcar Todos."));
    QTest::mouseClick(todos, Qt::LeftButton);
    EXPECT_EQ(marcados(), 0);
    QTest::mouseClick(todos, Qt::LeftButton);
    EXPECT_EQ(marcados(), 40);
    EXPECT_EQ(blc->checkState(), Qt::Unchecked);
}

TEST_F(GenerationWindow, CtrlF10EMemos)
{
    Abrir();
    auto* paginas = Widget<QTabWidget>("PageGeral");
    // The first toggle shows tab 4, makes index 3 current and leaves tab 3 hidden; the second
    // hides tab 4 again and returns to tab 0.
    janelaGeracao->AlternarPaginaSQL();
    EXPECT_TRUE(paginas->isTabVisible(4));
    EXPECT_EQ(paginas->currentIndex(), 3);
    EXPECT_FALSE(paginas->isTabVisible(3));
    janelaGeracao->AlternarPaginaSQL();
    EXPECT_FALSE(paginas->isTabVisible(4));
    EXPECT_EQ(paginas->currentIndex(), 0);

    auto* memo = Widget<QPlainTextEdit>("Memo4");
    const QStringList linhas = memo->toPlainText().split(u'\n');
    // Memo4 holds the help text: 65 lines, from its heading down to the last-update line.
    ASSERT_EQ(linhas.size(), 65);
    EXPECT_EQ(linhas.first(), QStringLiteral("SOLUÇÃO DE INCONSISTÊNCIAS DO SICOM"));
    EXPECT_EQ(linhas.last(), QStringLiteral("Última atualização em: 03/04/2014"));
    // Tab 5 is made current so the memo can take the key; Ctrl+A must select the whole text.
    paginas->setCurrentIndex(5);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo->textCursor().selectedText().size(), memo->toPlainText().size());
}

// A folder whose name the settings file cannot hold is not taken as the output folder.
TEST_F(GenerationWindow, PastaQueOArquivoDeParametrosNaoGuardaNaoEEscolhida)
{
    // Two subfolders of the output folder, one with characters the settings file cannot hold and
    // one it can; the picker returns them in that order, one per click.
    const QString recusada = Saida() + QString::fromUtf8("Łódź");
    const QString aceita = Saida() + QString::fromUtf8("Gestão");
    ASSERT_TRUE(QDir().mkpath(recusada) && QDir().mkpath(aceita));
    Abrir();
    auto* local = Widget<QLineEdit>("edtLocal");
    local->setText(Saida());
    dialogos->pickerAnswers = { recusada, aceita };
    auto* botao = Widget<QToolButton>("sb");
    botao->click();
    // The refused folder leaves edtLocal with its previous value.
    EXPECT_EQ(local->text(), Saida());
    ASSERT_EQ(dialogos->records.size(), 2); // the picker, then why the folder was refused
    // MotivoRecusaPasta gets the native path with a trailing separator, the same form edtLocal
    // shows, and must give a non-empty reason.
    const QString nativa = QDir::toNativeSeparators(recusada) + QDir::separator();
    EXPECT_EQ(dialogos->records[1].text,
        TExecucaoGeracao::MotivoRecusaPasta(nativa) + QStringLiteral("\r\rEscolha ou crie outra pasta."));
    EXPECT_FALSE(TExecucaoGeracao::MotivoRecusaPasta(nativa).isEmpty());
    botao->click();
    // The second click takes the accepted folder in native form with a trailing separator, and
    // adds only the picker's own record.
    EXPECT_EQ(local->text(), QDir::toNativeSeparators(aceita) + QDir::separator());
    EXPECT_EQ(dialogos->records.size(), 3);
}

TEST(GenerationWindowCores, LinhaPeloStatus)
{
    struct Caso
    {
        QStringList subitens;
        std::optional<QColor> cor;
    };
    // The warning colour is the palette's button colour, so the expectation reads it at run time
    // instead of fixing a value.
    const QColor botao = QApplication::palette().color(QPalette::Button);
    // Only the fifth subitem counts: an error text gives pink, a warning gives the button colour,
    // an empty status gives no colour, and a four-item row gives none even though it holds "COM
    // ERROS!".
    const QList<Caso> casos {
        { { "BALANCETE_06", "3", "01/06/2017", "1,000 Kb", "3 REGISTROS COM ERROS!" },
            QColor(0xFF, 0xE6, 0xE6) },
        { { "BALANCETE_06", "3", "01/06/2017", "1,000 Kb", "COM ADVERTÊNCIA!" }, botao },
        { { "BALANCETE_06", "3", "01/06/2017", "1,000 Kb", "" }, std::nullopt },
        { { "BALANCETE_06", "3", "01/06/2017", "COM ERROS!" }, std::nullopt },
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(TFrmGeraSicom2017::CorLinhaArquivo(caso.subitens), caso.cor)
            << caso.subitens.join(u'|').toStdString();
}

// The log page shows what the user needs to act on: the description and the hint take the width
// the other columns leave, and the box under the grid holds the whole entry, hint included,
// whichever cell is chosen.
TEST_F(GenerationWindow, LogDeErrosMostraDescricaoEComoResolver)
{
    // CAMINHO points the run at the fixture's output folder.
    Parametros(QStringLiteral("CAMINHO"), Saida());
    const QString descricao
        = QStringLiteral("O valor \"7999O000\" do campo numérico \"CEP Residêncial\" tem "
                         "caracteres que não são dígitos. Origem: GESTOR código 3 da entidade 2.");
    const QString resolver
        = QStringLiteral("Corrigir em Configurações > Responsáveis (GESTOR código 3 da "
                         "entidade 2): o leiaute do TCE admite somente números neste campo.");
    // The fake routine flags a warning and logs one entry with its description and hint, so the
    // run ends on the log page with a single row.
    rotinaFalsa().extra = [&](ContextoRotina& contexto) {
        contexto.Estado().Advertencia = true;
        contexto.Gera().Log(contexto.Estado().Arq, QStringLiteral("CEP Residêncial"), descricao, resolver, 1);
    };
    // The guard clears the hook even when an ASSERT returns early, so later tests get the plain
    // fake routine.
    const auto limpar = qScopeGuard([] { rotinaFalsa().extra = nullptr; });
    Abrir();
    QTest::mouseClick(Widget<QPushButton>("BtnConfirma"), Qt::LeftButton);
    auto* paginas = Widget<QTabWidget>("PageGeral");
    ASSERT_EQ(paginas->currentIndex(), 2);
    auto* grade = Widget<TGORVDBGridConsulta>("DBGrid1");
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // Lets queued selection and layout events settle before the memo and column widths are read.
    QCoreApplication::processEvents();

    auto* memo = Widget<QPlainTextEdit>("Memo3");
    // The first entry is selected by the run and shown at once.
    EXPECT_TRUE(memo->toPlainText().contains(descricao)) << memo->toPlainText().toStdString();
    EXPECT_TRUE(memo->toPlainText().contains(resolver)) << memo->toPlainText().toStdString();
    auto* modelo = grade->Model();
    // The memo is cleared before each click, which proves the click itself refills it with the
    // whole entry, whatever the column.
    for (const char* campo : { "ARQUIVO", "DESCRICAO", "DATA" }) {
        memo->clear();
        grade->CellClick(grade->model()->index(0, modelo->columnOfField(QLatin1String(campo))));
        EXPECT_TRUE(memo->toPlainText().contains(descricao)) << campo;
        EXPECT_TRUE(memo->toPlainText().contains(resolver)) << campo;
    }

    // The columns fill the grid and the two texts get the room: each shows at least 40 characters.
    int total = 0;
    for (int c = 0; c < modelo->columnCount(); ++c)
        total += grade->columnWidth(c);
    // The -1 allows for rounding when the viewport width is split among the columns.
    EXPECT_GE(total, grade->viewport()->width() - 1);
    // Forty characters of the description, measured in the grid's font, set the minimum width for
    // both text columns.
    const int quarenta = grade->fontMetrics().horizontalAdvance(descricao.left(40));
    for (const char* campo : { "DESCRICAO", "RESOLVER" })
        EXPECT_GE(grade->columnWidth(modelo->columnOfField(QLatin1String(campo))), quarenta) << campo;

    // The screenshot goes to SICOM_SCREENSHOT_DIR when it is set, otherwise into the fixture's
    // pasta.
    const QString destino = qEnvironmentVariableIsSet("SICOM_SCREENSHOT_DIR")
        ? qEnvironmentVariable("SICOM_SCREENSHOT_DIR")
        : pasta.path();
    EXPECT_TRUE(
        janelaGeracao->grab().toImage().save(QDir(destino).filePath(QStringLiteral("LogDeErros.png"))));
}

// A new run starts from empty bars, and a long line the run shows while it waits breaks within
// the window instead of widening it past its buttons.
TEST_F(GenerationWindow, NovaExecucaoZeraAsBarrasELinhaLongaNaoAlargaAJanela)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    Abrir();
    auto* confirmar = Widget<QPushButton>("BtnConfirma");
    QTest::mouseClick(confirmar, Qt::LeftButton);
    auto* total = Widget<QProgressBar>("ProgTotal");
    auto* parcial = Widget<QProgressBar>("ProgParcial");
    // The first run leaves the total bar full, so the second run's hook can tell that both bars
    // were reset.
    ASSERT_EQ(total->value(), total->maximum()); // the run went to its end

    const int largura = janelaGeracao->width();
    const int minimo = janelaGeracao->minimumSizeHint().width();
    std::optional<int> totalNaEspera, parcialNaEspera;
    int larguraNaEspera = 0, minimoNaEspera = 0;
    // During the second run this hook samples both bars, posts a long waiting message with a hint,
    // repaints and processes events, then measures the window's width and minimum size hint.
    janelaGeracao->Execucao().Ganchos().AjustarBaseDados = [&](TExecucaoGeracao&) {
        totalNaEspera = total->value();
        parcialNaEspera = parcial->value();
        // 160 X's with no spaces make a single word far wider than the window, which the label
        // must break or keep within bounds.
        const QString caminho = QStringLiteral("/srv/firebird/dados/") + QString(160, QLatin1Char('X'))
            + QStringLiteral("/SICOM2017.FDB");
        janelaGeracao->RotulosAlterados(
            QStringLiteral("Aguardando a base de dados ") + caminho + QStringLiteral("… 31 s"),
            QStringLiteral(
                "Outra conexão mantém esses registros em uso: a estação com a janela de controle de "
                "documentos ou de contadores aberta, ou uma geração em andamento. Aguardando desde "
                "10:15:00."));
        janelaGeracao->Repintar();
        QCoreApplication::processEvents();
        larguraNaEspera = janelaGeracao->width();
        minimoNaEspera = janelaGeracao->minimumSizeHint().width();
    };
    QTest::mouseClick(confirmar, Qt::LeftButton);
    ASSERT_TRUE(totalNaEspera.has_value());
    EXPECT_EQ(*totalNaEspera, 0);
    EXPECT_EQ(*parcialNaEspera, 0);
    EXPECT_EQ(larguraNaEspera, largura);
    // The minimum width may shrink but must not grow, so the window never has to widen past its
    // buttons.
    EXPECT_LE(minimoNaEspera, minimo);
}

TEST_F(GenerationWindow, ExecucaoPelaJanela)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    // Advertencia makes the fake routine log a warning, so the run ends with the warnings message
    // and the log page current.
    rotinaFalsa().acao = RotinaFalsa::Acao::Advertencia;
    Abrir();
    auto* confirmar = Widget<QPushButton>("BtnConfirma");
    QTest::mouseClick(confirmar, Qt::LeftButton);
    EXPECT_TRUE(dialogos->Saw(
        QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!")));
    EXPECT_TRUE(confirmar->isEnabled());
    auto* lista = Widget<QTreeWidget>("lstArqs");
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(1)->text(0), QStringLiteral("REC0117.TXT")); // January is selected
    EXPECT_EQ(lista->topLevelItem(1)->text(5), QStringLiteral("COM ADVERTÊNCIA!"));
    auto* paginas = Widget<QTabWidget>("PageGeral");
    EXPECT_TRUE(paginas->isTabVisible(2));
    EXPECT_EQ(paginas->currentIndex(), 2);
    auto* grade = Widget<TGORVDBGridConsulta>("DBGrid1");
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // Every head of the file list and of the log shows whole.
    for (int c = 0; c < lista->columnCount(); ++c)
        EXPECT_GE(lista->columnWidth(c),
            lista->header()->fontMetrics().horizontalAdvance(lista->headerItem()->text(c)))
            << c;
    // Each title comes from the model's header data and is measured in the header's own font.
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(grade->columnWidth(c), grade->horizontalHeader()->fontMetrics().horizontalAdvance(titulo))
            << titulo.toStdString();
    }
    // A click on a cell of the row, here column 4, fills Memo3 with that entry.
    grade->CellClick(grade->model()->index(0, 4));
    EXPECT_TRUE(Widget<QPlainTextEdit>("Memo3")->toPlainText().contains(QStringLiteral("Aviso de teste")));
    // The labels say the run ended (no longer the last file's name).
    EXPECT_EQ(Widget<QLabel>("LabArqATU")->text(), TExecucaoGeracao::RotuloConcluido);
    // One step per ticked file; the files not built yet are skipped, yet a finished run shows a
    // full bar, not the few files that exist today.
    EXPECT_EQ(Widget<QProgressBar>("ProgTotal")->maximum(), 41);
    EXPECT_EQ(Widget<QProgressBar>("ProgTotal")->value(), 41);

    // Tab 0 is made current before the screenshot is taken.
    paginas->setCurrentIndex(0);
    const QImage imagem = janelaGeracao->grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    const QString destino = qEnvironmentVariableIsSet("SICOM_SCREENSHOT_DIR")
        ? qEnvironmentVariable("SICOM_SCREENSHOT_DIR")
        : pasta.path();
    EXPECT_TRUE(imagem.save(QDir(destino).filePath(QStringLiteral("TFrmGeraSicom2017.png"))));
}

TEST_F(GenerationWindow, ErroDuranteAExecucaoChegaAoUsuario)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    // ErroDisco makes the fake routine fail with a disk-full error after IDE.TXT has been written.
    rotinaFalsa().acao = RotinaFalsa::Acao::ErroDisco;
    Abrir();
    auto* confirmar = Widget<QPushButton>("BtnConfirma");
    QTest::mouseClick(confirmar, Qt::LeftButton);
    // First which files were written whole and which one was discarded, then the error.
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Geração interrompida"));
    EXPECT_TRUE(
        dialogos->records[0].text.contains(QStringLiteral("Arquivos gravados por completo: IDE.TXT.")))
        << dialogos->records[0].text.toStdString();
    EXPECT_TRUE(dialogos->records[1].text.contains(QStringLiteral(": disco cheio.")))
        << dialogos->records[1].text.toStdString();
    auto* lista = Widget<QTreeWidget>("lstArqs");
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(1)->text(5), QStringLiteral("INTERROMPIDO POR ERRO"));
    EXPECT_TRUE(confirmar->isEnabled());
    // The interrupted REC file is removed rather than left partial, and nothing reaches the
    // prestação log.
    EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
    EXPECT_EQ(LinhasLogPrestacao(), 0);
}

TEST_F(GenerationWindow, FecharDuranteAExecucao)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    Abrir();
    // The hook clicks Fechar from inside the routine, so the close request arrives in the middle
    // of the run.
    rotinaFalsa().extra = [this](ContextoRotina&) { janelaGeracao->BtnFecharClick(); };
    QTest::mouseClick(Widget<QPushButton>("BtnConfirma"), Qt::LeftButton);
    // The window outlived the run, which skipped the files after the one being written.
    EXPECT_EQ(rotinaFalsa().chamadasRec, 0);
    EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT"))));
    // IDE.TXT is complete and logged once; the window deletes itself only when Destruir flushes
    // events afterwards.
    EXPECT_EQ(LinhasLogPrestacao(), 1);
    Destruir();
    EXPECT_TRUE(janelaGeracao.isNull());
}

// A long file keeps the window alive: the list, the bars and the labels move while it is
// written, only "Fechar" can be used, and "Fechar" stops the file at once.
TEST_F(GenerationWindow, ArquivoLongoMostraProgressoEFecharParaNaHora)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    Abrir();
    constexpr int Linhas = 3000;
    // Static so the capture-free routine can count rows; it is reset here because a static keeps
    // its value between runs of the test.
    static int escritas = 0;
    escritas = 0;
    // Replaces annex II's REC routine with one that writes 3000 rows at 1 ms each and reports
    // progress after every row, so the file takes about three seconds unless stopped;
    // RestaurarRotinasArquivos puts the registered routines back at the end.
    RegistrarRotinaArquivo(Anexo::II, QStringLiteral("REC"), [](ContextoRotina& contexto) {
        ArquivoEmGeracao arquivo(contexto, QStringLiteral("REC") + contexto.Estado().MesAno);
        // When Gerar returns false the routine writes nothing.
        if (!arquivo.Gerar())
            return;
        arquivo.DefinirTotal(Linhas);
        for (int i = 0; i < Linhas; ++i) {
            QThread::msleep(1);
            arquivo.Gravar(arquivo.Novo(QStringLiteral("10")).Campo(TipoCampo::S, QString::number(i), 152));
            ++escritas;
            // Progresso is where the window gets to handle its events, so the sampling timer can
            // fire and a Fechar click is noticed between rows.
            arquivo.Progresso();
        }
        arquivo.Fechar();
    });

    auto* parcial = Widget<QProgressBar>("ProgParcial");
    auto* lista = Widget<QTreeWidget>("lstArqs");
    auto* mes = Widget<QComboBox>("ComboMes");
    QSet<int> posicoes;
    int linhasNaLista = 0;
    bool entradasBloqueadas = true;
    QElapsedTimer relogio;
    qint64 clicouEm = -1;
    int escritasAoClicar = 0;
    QTimer amostra;
    // Every 10 ms: record the partial bar value, the most list rows seen and whether the month
    // combo stayed disabled; once 300 rows exist, click Fechar a single time and note the time and
    // row count.
    QObject::connect(&amostra, &QTimer::timeout, [&] {
        posicoes.insert(parcial->value());
        linhasNaLista = qMax(linhasNaLista, lista->topLevelItemCount());
        entradasBloqueadas = entradasBloqueadas && !mes->isEnabled();
        if (clicouEm < 0 && escritas >= 300) {
            clicouEm = relogio.elapsed();
            escritasAoClicar = escritas;
            QTest::mouseClick(Widget<QPushButton>("BtnFechar"), Qt::LeftButton);
        }
    });
    amostra.start(10);
    relogio.start();
    QTest::mouseClick(Widget<QPushButton>("BtnConfirma"), Qt::LeftButton);
    const qint64 terminou = relogio.elapsed();
    amostra.stop();

    // clicouEm stays -1 when the timer never fired during the run.
    ASSERT_GE(clicouEm, 0) << "the run never let the window handle its events";
    // The file stops at the very next row (1 ms here); the rest is the end of the run (log, messages).
    EXPECT_LE(escritas - escritasAoClicar, 1);
    EXPECT_LT(terminou - clicouEm, 2000) << "Fechar took " << (terminou - clicouEm) << " ms";
    // Fewer than 3000 rows proves the file was cut short rather than finished.
    EXPECT_LT(escritas, Linhas);
    EXPECT_GE(posicoes.size(), 3) << "the partial bar did not move during the run";
    EXPECT_GE(linhasNaLista, 2); // IDE and the file being written
    EXPECT_TRUE(entradasBloqueadas);
    EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
    RestaurarRotinasArquivos();
}

// After a run that went to its end both bars are full, whatever files were skipped.
TEST_F(GenerationWindow, BarrasCheiasAoFim)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    Abrir();
    QTest::mouseClick(Widget<QPushButton>("BtnConfirma"), Qt::LeftButton);
    for (const char* nome : { "ProgTotal", "ProgParcial" }) {
        auto* barra = Widget<QProgressBar>(nome);
        EXPECT_EQ(barra->value(), barra->maximum()) << nome;
    }
    // The month combo is enabled again once the run is over, unlike during it.
    EXPECT_TRUE(Widget<QComboBox>("ComboMes")->isEnabled());
}

// What the window shows while the run's closing message is up, and after it: a run that went to
// its end has both bars full and its labels say so, never the last file at 91 %.

TEST_F(GenerationWindow, FimDaExecucaoAntesDaMensagemFinal)
{
    // Each case pairs the fake routine's outcome with the closing message it raises and the text
    // LabRegAtu must show.
    struct Caso
    {
        RotinaFalsa::Acao acao;
        QString mensagem;
        QString registro;
    };
    const Caso casos[] = {
        { RotinaFalsa::Acao::Nada, QStringLiteral("Arquivos Gerados com Sucesso!"),
            TExecucaoGeracao::RotuloSucesso },
        { RotinaFalsa::Acao::Advertencia,
            QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!"),
            TExecucaoGeracao::RotuloAdvertencias },
        { RotinaFalsa::Acao::Erro, QStringLiteral("Existem Arquivos Gerados com Erro!"),
            TExecucaoGeracao::RotuloErros },
    };
    struct Tela
    {
        // Snapshot of both bars and both labels; the -1 defaults stand out if a field was never
        // read.
        int total = -1, maximoTotal = -1, parcial = -1, maximoParcial = -1;
        QString arquivo, registro;
    };
    Parametros(QStringLiteral("CAMINHO"), Saida());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        rotinaFalsa().acao = caso.acao;
        Abrir();
        auto* total = Widget<QProgressBar>("ProgTotal");
        auto* parcial = Widget<QProgressBar>("ProgParcial");
        auto* arquivo = Widget<QLabel>("LabArqATU");
        auto* registro = Widget<QLabel>("LabRegAtu");
        auto olhar = [&] {
            return Tela { total->value(), total->maximum(), parcial->value(), parcial->maximum(),
                arquivo->text(), registro->text() };
        };
        // aoMostrar is called for each message shown; ownership goes to installDialogs, which
        // hands back the previous dialogs so they can be reinstalled after the run.
        auto* dialogosDoCaso = new sicom::test::DialogosQueOlham;
        std::optional<Tela> naMensagem;
        // The snapshot is taken only for the case's own closing message, while that box is up.
        dialogosDoCaso->aoMostrar = [&](const QString& texto) {
            if (texto == caso.mensagem)
                naMensagem = olhar();
        };
        std::unique_ptr<Dialogs> anteriores = installDialogs(std::unique_ptr<Dialogs>(dialogosDoCaso));
        QTest::mouseClick(Widget<QPushButton>("BtnConfirma"), Qt::LeftButton);
        installDialogs(std::move(anteriores));

        ASSERT_TRUE(naMensagem.has_value());
        const Tela depois = olhar();
        // The same expectations must hold while the closing message is shown and after it.
        for (const Tela& tela : { *naMensagem, depois }) {
            // A maximum above 1 rules out a bar that reads full only because it has a single step.
            EXPECT_GT(tela.maximoTotal, 1);
            EXPECT_EQ(tela.total, tela.maximoTotal);
            EXPECT_EQ(tela.parcial, tela.maximoParcial);
            EXPECT_EQ(tela.arquivo, TExecucaoGeracao::RotuloConcluido);
            EXPECT_EQ(tela.registro, caso.registro);
        }
        // Each case deletes its window so the next Abrir starts fresh.
        delete janelaGeracao.data();
    }
}

// While the run waits for the document counters another workstation holds, the window says
// what it waits for, who holds it and since when, with a clock that moves; "Fechar" ends the run
// within two seconds and nothing is numbered.
TEST_F(GenerationWindow, EsperaPeloContadorMostradaEFecharParaNaHora)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    // The default hooks are saved, replaced with only the AjustarBaseDados hook taken from
    // InstalarVerificacoesEAjustes, and restored by the guard, which also empties TCE_CONTROLE
    // again.
    const GanchosGeracao ganchosAntes = GanchosPadrao();
    GanchosGeracao ganchos;
    InstalarVerificacoesEAjustes(ganchos);
    GanchosPadrao() = GanchosGeracao();
    GanchosPadrao().AjustarBaseDados = ganchos.AjustarBaseDados;
    const auto restaurar = qScopeGuard([&] {
        GanchosPadrao() = ganchosAntes;
        banco->Execute(QStringLiteral("DELETE FROM TCE_CONTROLE"));
    });
    banco->Execute(QStringLiteral("DELETE FROM TCE_CONTROLE"));
    // Three 2017 counter rows, one per document type, all with the same value, so the final count
    // can show that none was advanced.
    for (const char* tipo : { "RECIBO", "FOLHA", "CUPOM" })
        banco->Execute(
            QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
                           "VALUES ('MS', 1, 2017, ?, '1700000000', 1)"),
            { QString::fromLatin1(tipo) });
    // A second connection updates all three rows inside a transaction it keeps open, holding them
    // so the run has to wait.
    fb::Connection outra;
    fb::ConnectParams params;
    params.database = DM->Conexao.Settings().database;
    params.user = QStringLiteral("SYSDBA");
    outra.Open(params);
    fb::Transaction segura(outra);
    // The no-op update must touch 3 rows, the ones now held by the other connection.
    ASSERT_EQ(fb::ExecuteSql(segura, QStringLiteral("UPDATE TCE_CONTROLE SET CONTROLE = CONTROLE")), 3);

    Abrir();
    auto* arquivo = Widget<QLabel>("LabArqATU");
    auto* registro = Widget<QLabel>("LabRegAtu");
    const QString aguardando
        = QStringLiteral("Aguardando outra estação liberar o controle de documentos da entidade 0001… ");
    // Captures the seconds at the end of the waiting label, e.g. "… 12 s" gives 12.
    static const QRegularExpression segundos(QStringLiteral("… (\\d+) s$"));
    QList<int> vistos;
    QString detalhe;
    QElapsedTimer relogio;
    qint64 clicouEm = -1;
    QTimer amostra;
    // While the label shows the wait, each new seconds value and the detail label are recorded;
    // after 4 s of waiting, or 20 s in all, a screenshot is taken and Fechar is clicked once.
    QObject::connect(&amostra, &QTimer::timeout, [&] {
        if (arquivo->text().startsWith(aguardando)) {
            const int agora = segundos.match(arquivo->text()).captured(1).toInt();
            if (vistos.isEmpty() || vistos.last() != agora)
                vistos << agora;
            detalhe = registro->text();
        }
        // value returns 0 for an empty list, so this reads 0 until the wait has been seen.
        if (clicouEm < 0 && (vistos.value(vistos.size() - 1, 0) >= 4 || relogio.elapsed() > 20000)) {
            // Seen once as the user sees it.
            const QImage imagem = janelaGeracao->grab().toImage();
            const QString destino = qEnvironmentVariableIsSet("SICOM_SCREENSHOT_DIR")
                ? qEnvironmentVariable("SICOM_SCREENSHOT_DIR")
                : pasta.path();
            EXPECT_TRUE(imagem.save(QDir(destino).filePath(QStringLiteral("TFrmGeraSicom2017_espera.png"))));
            clicouEm = relogio.elapsed();
            QTest::mouseClick(Widget<QPushButton>("BtnFechar"), Qt::LeftButton);
        }
        // A run that did not stop goes on once the holder lets go.
        if (clicouEm >= 0 && relogio.elapsed() - clicouEm > 5000 && segura.Active())
            segura.Rollback();
    });
    amostra.start(20);
    // What the labels read behind the box that says the run was stopped.
    auto* dialogosDoCaso = new sicom::test::DialogosQueOlham;
    QStringList atrasDaCaixa;
    dialogosDoCaso->aoMostrar = [&](const QString& texto) {
        if (texto.startsWith(QStringLiteral("A geração foi interrompida")))
            atrasDaCaixa = QStringList { arquivo->text(), registro->text() };
    };
    std::unique_ptr<Dialogs> anteriores = installDialogs(std::unique_ptr<Dialogs>(dialogosDoCaso));
    relogio.start();
    QTest::mouseClick(Widget<QPushButton>("BtnConfirma"), Qt::LeftButton);
    const qint64 terminou = relogio.elapsed();
    amostra.stop();
    const QStringList textos = dialogosDoCaso->Texts();
    installDialogs(std::move(anteriores));
    // Rolls back the holding transaction if the timer did not, then closes the second connection.
    if (segura.Active())
        segura.Rollback();
    outra.Close();

    ASSERT_GE(clicouEm, 0);
    EXPECT_LT(terminou - clicouEm, 2000) << "Fechar took " << (terminou - clicouEm) << " ms";
    ASSERT_GE(vistos.size(), 3) << "the clock did not move";
    // The recorded seconds only increase, so the clock moved forward.
    EXPECT_TRUE(std::is_sorted(vistos.begin(), vistos.end()));
    EXPECT_TRUE(detalhe.startsWith(QStringLiteral("Em uso por: usuário SYSDBA, "))) << detalhe.toStdString();
    EXPECT_TRUE(detalhe.contains(QStringLiteral("Aguardando desde "))) << detalhe.toStdString();
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString& texto) {
        return texto.startsWith(
            QStringLiteral("A geração foi interrompida pelo botão \"Fechar\" enquanto aguardava "
                           "outra estação liberar o controle de documentos da entidade 0001."));
    })) << textos.join(u'|').toStdString();
    // Behind that box the window no longer says it waits ("Fechar" encerra a geração): it says
    // the run was stopped.
    EXPECT_EQ(
        atrasDaCaixa, QStringList({ TExecucaoGeracao::RotuloInterrompido, TExecucaoGeracao::RotuloFechar }));
    // All three counters still hold their starting value, so the stopped run numbered nothing.
    DM->CdsAux.Open(QStringLiteral("SELECT COUNT(*) FROM TCE_CONTROLE WHERE CONTROLE = '1700000000'"));
    EXPECT_EQ(DM->CdsAux.Fields(0).AsInteger(), 3);
    DM->CdsAux.Close();
}

// A run stopped with "Fechar" says so in the labels; its bars stay where it stopped.
TEST_F(GenerationWindow, RotulosDizemQueAExecucaoFoiInterrompida)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    Abrir();
    rotinaFalsa().extra = [this](ContextoRotina&) { janelaGeracao->BtnFecharClick(); };
    QTest::mouseClick(Widget<QPushButton>("BtnConfirma"), Qt::LeftButton);
    EXPECT_EQ(Widget<QLabel>("LabArqATU")->text(), TExecucaoGeracao::RotuloInterrompido);
    EXPECT_EQ(Widget<QLabel>("LabRegAtu")->text(), TExecucaoGeracao::RotuloFechar);
    auto* total = Widget<QProgressBar>("ProgTotal");
    // The total bar stays below its maximum, unlike a run that went to its end.
    EXPECT_LT(total->value(), total->maximum());
}

// The "Log de Erros" page follows the run: an entry shows in its grid at the next repaint, not
// only once the run is over.
TEST_F(GenerationWindow, LogDeErrosMostraAsEntradasDuranteAExecucao)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    Abrir();
    auto* grade = Widget<TGORVDBGridConsulta>("DBGrid1");
    auto* paginas = Widget<QTabWidget>("PageGeral");
    int linhasAntes = -1;
    int linhasDepois = -1;
    bool paginaVisivel = false;
    rotinaFalsa().extra = [&](ContextoRotina& contexto) {
        // The grid may have no model before it is first fed; -1 marks that case.
        linhasAntes = grade->model() ? grade->model()->rowCount() : -1;
        contexto.Estado().Advertencia = true;
        contexto.Gera().Log(contexto.Estado().Arq, QStringLiteral("Campo"),
            QStringLiteral("Aviso durante a execução"), QStringLiteral("Nada"), 1);
        QThread::msleep(60); // past the window's repaint interval
        contexto.Gera().PassoParcial(); // a repaint point, as every record is
        linhasDepois = grade->model() ? grade->model()->rowCount() : -1;
        paginaVisivel = paginas->isTabVisible(2);
    };
    QTest::mouseClick(Widget<QPushButton>("BtnConfirma"), Qt::LeftButton);
    // The grid had no rows before the entry and one right after the repaint point, with the log
    // tab already shown.
    EXPECT_EQ(linhasAntes, 0);
    EXPECT_EQ(linhasDepois, 1);
    EXPECT_TRUE(paginaVisivel);
    ASSERT_NE(grade->model(), nullptr);
    EXPECT_EQ(grade->model()->rowCount(), 1);
}

// Closed while both grids show the run's datasets (the log, the balances): the datasets go with
// the run before the grids go with the window, and nothing reads them after that.
TEST_F(GenerationWindow, FecharComAsGradesMostrandoOsDadosDaExecucao)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    Abrir();
    // One warning entry gives the log grid a row from the run's dataset.
    rotinaFalsa().extra = [](ContextoRotina& contexto) {
        contexto.Estado().Advertencia = true;
        contexto.Gera().Log(contexto.Estado().Arq, QStringLiteral("Campo"), QStringLiteral("Aviso"),
            QStringLiteral("Nada"), 1);
    };
    const auto limpar = qScopeGuard([] { rotinaFalsa().extra = nullptr; });
    QTest::mouseClick(Widget<QPushButton>("BtnConfirma"), Qt::LeftButton);
    TGeraSicom& gera = janelaGeracao->Execucao().Gera();
    // Builds the comparison dataset and writes one row, so after ErrosSaldosCarregados the balance
    // grid DBGrid2 also shows run data.
    gera.CriarARQ_FR_Comparativo();
    gera.GravarARQ_FR_Comparativo(QStringLiteral("001"), QStringLiteral("1234"),
        QStringLiteral("000000012345"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("100000"),
        QStringLiteral("ENT"), QStringLiteral("REC"), 100);
    janelaGeracao->ErrosSaldosCarregados();
    for (const char* nome : { "DBGrid1", "DBGrid2" }) {
        auto* grade = Widget<TGORVDBGridConsulta>(nome);
        ASSERT_NE(grade->model(), nullptr) << nome;
        EXPECT_EQ(grade->model()->rowCount(), 1) << nome;
    }
    // After close and the event flush the window must be gone, with teardown reaching the end
    // while both grids had models.
    janelaGeracao->close();
    Destruir();
    EXPECT_TRUE(janelaGeracao.isNull());
}

// A title click on the log sorts it and goes to its first row, as ORDENA_GRID does; the
// balance grid sorts the same way.
TEST_F(GenerationWindow, TituloDoLogOrdenaEVaiParaAPrimeiraLinha)
{
    Parametros(QStringLiteral("CAMINHO"), Saida());
    Abrir();
    rotinaFalsa().extra = [](ContextoRotina& contexto) {
        // Entries are logged as Bravo, Charlie, Alfa, so sorting on DESCRICAO changes their order.
        for (const char* descricao : { "Bravo", "Charlie", "Alfa" }) {
            contexto.Estado().Advertencia = true;
            contexto.Gera().Log(contexto.Estado().Arq, QStringLiteral("Campo"),
                QString::fromLatin1(descricao), QStringLiteral("Nada"), 1);
        }
    };
    QTest::mouseClick(Widget<QPushButton>("BtnConfirma"), Qt::LeftButton);
    auto* grade = Widget<TGORVDBGridConsulta>("DBGrid1");
    DataSetModel* modelo = grade->Model();
    ASSERT_NE(modelo, nullptr);
    ASSERT_EQ(modelo->rowCount(), 3);
    const int descricao = modelo->columnOfField(QStringLiteral("DESCRICAO"));
    // Row 1 is made current and the dataset cursor follows it to Charlie.
    grade->setCurrentIndex(modelo->index(1, descricao));
    ClientDataSet& log = *modelo->dataSet();
    ASSERT_EQ(log.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Charlie"));
    // Clicks 5 px inside the DESCRICAO header section, at half the header's height.
    QTest::mouseClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {},
        QPoint(grade->horizontalHeader()->sectionViewportPosition(descricao) + 5,
            grade->horizontalHeader()->height() / 2));
    // After the sort the cursor sits on record 1, Alfa, and the view's current row is 0, instead
    // of staying on Charlie.
    EXPECT_EQ(log.RecNo(), 1);
    EXPECT_EQ(log.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Alfa"));
    EXPECT_EQ(grade->currentIndex().row(), 0);
    // DBGrid2 is set to go to its first row on sorting as well.
    EXPECT_TRUE(Widget<TGORVDBGridConsulta>("DBGrid2")->PrimeiraLinhaAoOrdenar());
}

TEST_F(GenerationWindow, Opcoes)
{
    // Each case stores TCEMS_EXTRA and TCEMS_ZIPAR in CADCLI, opens the dialog, checks what it
    // shows and what OK writes back.
    struct Caso
    {
        const char* nome;
        const char* extra; // nullptr: NULL
        const char* zipar;
        int linhaEsperada;
        bool zipMarcado;
    };
    // Empty and NULL TCEMS_EXTRA both show row 0 and "2" shows row 2; only "1" ticks the zip box,
    // while "S" and "0" leave it unticked.
    const Caso casos[] = {
        { "vazio", "", "S", 0, false },
        { "nulo", nullptr, "1", 0, true },
        { "dois", "2", "0", 2, false },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->Execute(QStringLiteral("UPDATE CADCLI SET TCEMS_EXTRA = ?, TCEMS_ZIPAR = ?"),
            { caso.extra ? QVariant(QString::fromLatin1(caso.extra)) : QVariant(),
                QString::fromLatin1(caso.zipar) });
        TFrmOpcoes opcoes;
        opcoes.FormShow();
        EXPECT_EQ(opcoes.CbTCEMS_EXTRA->currentIndex(), caso.linhaEsperada);
        EXPECT_EQ(opcoes.CkTCEMS_ZIPAR->isChecked(), caso.zipMarcado);
        opcoes.CkTCEMS_LICITACAO->setChecked(true);
        // OK writes the combo row as text, the zip box as "1" or "0" and the ticked licitação box
        // as "1", and accepts the dialog.
        opcoes.BtnOkClick();
        EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT TCEMS_EXTRA FROM CADCLI")).toString(),
            QString::number(caso.linhaEsperada));
        EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT TCEMS_ZIPAR FROM CADCLI")).toString(),
            caso.zipMarcado ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT TCEMS_LICITACAO FROM CADCLI")).toString(),
            QStringLiteral("1"));
        EXPECT_EQ(opcoes.result(), QDialog::Accepted);
    }
    // Cancel after unticking licitação must leave the "1" stored by the last case.
    TFrmOpcoes cancelada;
    cancelada.FormShow();
    cancelada.CkTCEMS_LICITACAO->setChecked(false);
    cancelada.BtnCancelClick();
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT TCEMS_LICITACAO FROM CADCLI")).toString(), QStringLiteral("1"));
}

} // namespace

} // namespace SICOM_UNITY_ID
