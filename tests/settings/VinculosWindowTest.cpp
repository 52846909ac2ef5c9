/*
 * Drives the link register windows through their widgets against the embedded test database: the
 * link tree (TFrmCadVinculo), the group register (TfrmcadVingrupo), the link search
 * (TFrmPesqVinculo) and the balance-to-link grid (TFrmConfigVinculo). Each test seeds rows with
 * Grupo, Codigo or banco->Execute, opens one window with Abrir, clicks its buttons, then checks
 * the messages recorded in dialogos and the rows left in the database. SetUp empties the link,
 * group, source and usage tables before each test, and TearDown deletes whatever window janela
 * still tracks. The suite also adds a trigger that refuses a link named FALHA, so the failed-save
 * paths can be reached.
 */
#include "settings/ConfiguracoesFixture.h"
#include "settings/PendentesAoFechar.h"

#include "core/data/BaseDados.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/RegistroJanelas.h"
#include "settings/RegistroConfiguracoes.h"
#include "settings/UCadVinGrupo.h"
#include "settings/UCadVinculo.h"
#include "settings/UConfigVinculo.h"
#include "settings/UPesqVinculo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

// Adds to ConfiguracoesFixture the table cleanup, the seeding helpers and the single tracked
// window that every test here shares.
class VinculosWindow : public ConfiguracoesFixture
{
protected:
    // The base suite setup has to run first because it creates banco. The added trigger fires only
    // BEFORE INSERT on CADVINCULO_FR_BG_MS. It raises E_FALHA_TESTE when VINCULO is 'FALHA', which
    // is how BalancoGravaSoOTipoEscolhido forces a refused save.
    static void SetUpTestSuite()
    {
        ConfiguracoesFixture::SetUpTestSuite();
        banco->RunScript(
            QStringLiteral("SET TERM ^ ;\n"
                           "CREATE TRIGGER CADVINCULO_RECUSA FOR CADVINCULO_FR_BG_MS ACTIVE BEFORE INSERT "
                           "AS BEGIN\n  IF (NEW.VINCULO = 'FALHA') THEN EXCEPTION E_FALHA_TESTE;\nEND^\n"
                           "SET TERM ; ^\n"));
    }

    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        // A fatal failure in the base setup leaves no usable database, so the cleanup is skipped.
        if (HasFatalFailure())
            return;
        // Empties the group, code, usage and balance-link tables, so counts and trees in a test
        // see only the rows that test inserts. SemeiaOPrimeiroVinculoUmaSoVez depends on VINGRUPO
        // and VINCODIGO starting empty.
        for (const char* tabela : { "VINCODIGO", "VINGRUPO", "DESPES", "DESDIS", "RECDIS", "DESCON",
                 "CADVINCULO_FR_BG_MS", "FONCODIGO" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    }
    void TearDown() override
    {
        // QPointer turns null once the window is destroyed, so a window the test already deleted
        // makes this a delete of nullptr, which does nothing.
        delete janela.data();
        ConfiguracoesFixture::TearDown();
    }

    // A link chosen in the list of "ANEXO 14C", not saved.
    sicom::test::JanelaComGrade VinculoDigitado()
    {
        // A used source code gives the ANEXO 14C grid a row at index 0 for the editor lambda to
        // type into.
        banco->Execute(
            QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('00', 'ORDINARIOS')"));
        banco->Execute(QStringLiteral(
            "INSERT INTO RECDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, EXTRA) VALUES (1, 1, '1', '00', 'N')"));
        const QString vinculo = QStringLiteral("22Transferência de Recursos do Sistema Único de Saúde - SUS");
        // Arguments in order: an opener that selects "ANEXO 14C" before returning, an editor, a
        // reader of the saved link, and a reset. Then come the empty value the reader gives while
        // nothing is saved (through COALESCE) and the typed link.
        return { [this]() -> QWidget* {
                    auto& j = Abrir<TFrmConfigVinculo>();
                    j.CbTipoBalanco->setCurrentIndex(1); // "ANEXO 14C"
                    return &j;
                },
            [vinculo](QWidget& j) {
                QAbstractItemModel* modelo = static_cast<TFrmConfigVinculo&>(j).DBGrid1->model();
                // Column 3 holds the link; an ASSERT failing here returns only from this lambda.
                ASSERT_TRUE(modelo->setData(modelo->index(0, 3), vinculo));
            },
            [] {
                return QVariant(
                    banco
                        ->Scalar(QStringLiteral("SELECT COALESCE(MAX(VINCULO), '') FROM "
                                                "CADVINCULO_FR_BG_MS WHERE BALANCO = 'ANEXO 14C'"))
                        .toString());
            },
            [] { banco->Execute(QStringLiteral("DELETE FROM CADVINCULO_FR_BG_MS")); }, QVariant(QString()),
            QVariant(vinculo) };
    }

    // The window is created without a parent and shown; janela tracks only the latest one. Tests
    // that open several in a loop delete each before opening the next.
    template <class T> T& Abrir()
    {
        auto* nova = new T;
        janela = nova;
        nova->show();
        return *nova;
    }

    void Grupo(const char* grupo, const char* nome)
    {
        // Values are bound to the two placeholders in order.
        banco->Execute(
            QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (?, ?)"), { grupo, nome });
    }
    void Codigo(const char* grupo, const char* codigo, const char* nome)
    {
        // Every seeded code has TIPO 'R' and CLASSE 'D', the same pair the window seeds on its own
        // in SemeiaOPrimeiroVinculoUmaSoVez.
        banco->Execute(
            QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO, CLASSE) VALUES "
                           "(?, ?, ?, 'R', 'D')"),
            { grupo, codigo, nome });
    }
    // Reads the first column of the first row as an int, for COUNT(*) queries.
    int Contar(const QString& sql) { return banco->Scalar(sql).toInt(); }

    // QTreeWidgetItemIterator walks in pre-order, so a group line comes before its codes. Example:
    // "001   ORDINÁRIO" and then "001 001   Recurso Próprio Município".
    static QStringList Nos(QTreeWidget* arvore)
    {
        QStringList nos;
        for (QTreeWidgetItemIterator it(arvore); *it; ++it)
            nos << (*it)->text(0);
        return nos;
    }
    // Only leaves are candidates, so a prefix such as "001" never selects the group node itself.
    // If nothing matches, the failure is non-fatal and the tree's current item stays as it was.
    static void Escolher(QTreeWidget* arvore, const QString& inicio)
    {
        for (QTreeWidgetItemIterator it(arvore); *it; ++it)
            if ((*it)->childCount() == 0 && (*it)->text(0).startsWith(inicio)) {
                arvore->setCurrentItem(*it);
                return;
            }
        ADD_FAILURE() << "nó não encontrado: " << inicio.toStdString();
    }

    QPointer<QWidget> janela;
};

// Opening on empty tables seeds group 001 and code 001. The second opening must find them and add
// nothing, which the count of one group checks after the loop.
TEST_F(VinculosWindow, SemeiaOPrimeiroVinculoUmaSoVez)
{
    for (int vez = 0; vez < 2; ++vez) {
        auto& j = Abrir<TFrmCadVinculo>();
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Cadastro de Vínculo..."));
        EXPECT_EQ(Nos(j.TreeView1),
            QStringList({ QStringLiteral("001   ORDINÁRIO"),
                QStringLiteral("001 001   Recurso Próprio Município") }));
        delete janela.data();
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO")), 1);
    // Code, class and type concatenated: "001" + "D" + "R".
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT VINCODIGO || CLASSE || TIPO FROM VINCODIGO")).toString(),
        QStringLiteral("001DR"));
    // The seeded class is one the window shows.
    auto& j = Abrir<TFrmCadVinculo>();
    Escolher(j.TreeView1, QStringLiteral("001 001"));
    EXPECT_EQ(j.RgClasse->Valor(), QStringLiteral("D"));
    EXPECT_EQ(j.RgTipo->Valor(), QStringLiteral("R"));
}

// Code 001/001 is the system link. Editing it shows one message and leaves only the detail memo
// enabled, while code 002 opens every field with no message. In both cases the tree is disabled
// during the edit and enabled again after OK.
TEST_F(VinculosWindow, SoODetalhamentoDoVinculoDoSistemaMuda)
{
    Grupo("001", "ORDINÁRIO");
    Codigo("001", "001", "Recurso Próprio Município");
    Codigo("001", "002", "Outro");
    for (const bool sistema : { true, false }) {
        auto& j = Abrir<TFrmCadVinculo>();
        Escolher(j.TreeView1, sistema ? QStringLiteral("001 001") : QStringLiteral("001 002"));
        // Only the messages shown by BtnAlterar are counted.
        dialogos->records.clear();
        j.BtnAlterar->click();
        EXPECT_EQ(dialogos->records.size(), sistema ? 1 : 0);
        for (QWidget* campo : std::initializer_list<QWidget*> {
                 j.EdtGrupo, j.BtnGrupo, j.EdtCodigo, j.EdtNome, j.RgTipo, j.RgClasse })
            EXPECT_EQ(campo->isEnabled(), !sistema) << campo->objectName().toStdString();
        EXPECT_TRUE(j.MemoDetalhamento->isEnabled());
        EXPECT_FALSE(j.TreeView1->isEnabled());
        j.MemoDetalhamento->setPlainText(QStringLiteral("Detalhe"));
        j.BtnOk->click();
        EXPECT_TRUE(j.TreeView1->isEnabled());
        EXPECT_EQ(banco
                      ->Scalar(QStringLiteral("SELECT DETALHAMENTO FROM VINCODIGO WHERE VINCODIGO = ?"),
                          { sistema ? "001" : "002" })
                      .toString(),
            QStringLiteral("Detalhe"));
        delete janela.data();
    }
}

// The checks run in order: an empty group is reported first, then a missing type once group, code
// and name are filled. Typed numbers are left-padded to three digits, "1" to "001" when the field
// is left and "7" to "007" on editingFinished.
TEST_F(VinculosWindow, IncluiComZerosETipoObrigatorio)
{
    Grupo("001", "ORDINÁRIO");
    Codigo("001", "001", "Recurso Próprio Município");
    auto& j = Abrir<TFrmCadVinculo>();
    j.BtnIncluir->click();
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Cancela&r"));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Grupo deve ser preenchido! Verifique!"));
    j.EdtGrupo->setText(QStringLiteral("1"));
    // The group name label is filled only when the field is left, so the text alone does not look
    // the group up.
    j.SairDoCampo(j.EdtGrupo);
    EXPECT_EQ(j.EdtGrupo->text(), QStringLiteral("001"));
    EXPECT_EQ(j.LblGrupoNome->text(), QStringLiteral("ORDINÁRIO"));
    j.EdtCodigo->setText(QStringLiteral("7"));
    emit j.EdtCodigo->editingFinished();
    EXPECT_EQ(j.EdtCodigo->text(), QStringLiteral("007"));
    j.EdtNome->setText(QStringLiteral("Saúde"));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("O Tipo deve ser informado.!"));
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
    j.RgTipo->Opcao(QStringLiteral("U"))->setChecked(true);
    j.RgClasse->Opcao(QStringLiteral("A"))->setChecked(true);
    ConfiguracoesFixture::Capturar(j, QStringLiteral("cadastro_vinculo"));
    dialogos->records.clear();
    j.BtnOk->click();
    // On failure, the recorded texts joined by '|' show which message appeared.
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(banco
                  ->Scalar(QStringLiteral(
                      "SELECT VINCODIGONOME || TIPO || CLASSE FROM VINCODIGO WHERE VINCODIGO = '007'"))
                  .toString(),
        QStringLiteral("SaúdeUA"));
    EXPECT_TRUE(Nos(j.TreeView1).contains(QStringLiteral("001 007   Saúde")));

    // Located by group and code, then by code alone.
    j.EdtLocalizar->setText(QStringLiteral("001 007"));
    j.BtnLocalizar->click();
    ASSERT_TRUE(j.TreeView1->currentItem());
    EXPECT_EQ(j.TreeView1->currentItem()->text(0), QStringLiteral("001 007   Saúde"));
    j.CbLocalizar->setCurrentIndex(1);
    j.EdtLocalizar->setText(QStringLiteral("001"));
    j.BtnLocalizar->click();
    EXPECT_EQ(j.TreeView1->currentItem()->text(0), QStringLiteral("001 001   Recurso Próprio Município"));
}

// The detailed description showed 410 pasted characters and stored 255.
TEST_F(VinculosWindow, DetalhamentoMaiorQueAColunaRecusado)
{
    Grupo("001", "ORDINÁRIO");
    auto& j = Abrir<TFrmCadVinculo>();
    j.BtnIncluir->click();
    j.EdtGrupo->setText(QStringLiteral("1"));
    j.SairDoCampo(j.EdtGrupo);
    j.EdtCodigo->setText(QStringLiteral("008"));
    j.EdtNome->setText(QStringLiteral("Convênio"));
    j.RgTipo->Opcao(QStringLiteral("U"))->setChecked(true);
    j.RgClasse->Opcao(QStringLiteral("A"))->setChecked(true);
    // The sentence has 40 characters, so 11 repeats give 440, cut to 410. The 255-character prefix
    // is six full sentences (240) plus "Recursos do con" (15). It has no edge whitespace, so
    // trimmed() leaves it unchanged.
    const QString longo = QStringLiteral("Recursos do convênio estadual de saúde. ").repeated(11).left(410);
    j.MemoDetalhamento->setPlainText(longo);
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("O campo \"Descrição Detalhada do Vínculo\" aceita no máximo 255 caracteres; o texto "
                       "informado tem 410.\nEncurte-o para gravar."));
    // The refused text stays in the memo, and no row with code 008 is written.
    EXPECT_EQ(j.MemoDetalhamento->toPlainText(), longo);
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE VINCODIGO = '008'")).toInt(), 0);
    j.MemoDetalhamento->setPlainText(longo.left(255));
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT DETALHAMENTO FROM VINCODIGO WHERE VINCODIGO = '008'"))
                  .toString(),
        longo.left(255).trimmed());
}

// Group 001 with code 001 already exists, so the insert fails. The message must start with "Erro
// ao Gravar o Registro!", no transaction may stay open, and the edit stays active with the typed
// name kept. Cancelling afterwards leaves only the seeded row.
TEST_F(VinculosWindow, GravacaoRecusadaDesfazTudoEAvisa)
{
    Grupo("001", "ORDINÁRIO");
    Codigo("001", "001", "Recurso Próprio Município");
    auto& j = Abrir<TFrmCadVinculo>();
    j.BtnIncluir->click();
    j.EdtGrupo->setText(QStringLiteral("001"));
    j.EdtCodigo->setText(QStringLiteral("001")); // the key exists
    j.EdtNome->setText(QStringLiteral("Repetido"));
    j.RgTipo->Opcao(QStringLiteral("O"))->setChecked(true);
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!")));
    EXPECT_FALSE(DM->Conexao.InTransaction());
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.EdtNome->text(), QStringLiteral("Repetido"));
    j.BtnFechar->click(); // "Cancelar"
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO")), 1);
}

// Group 9 does not exist, so leaving the group field opens the group register. The handler given
// to QuandoAbrir fills in that register: it adds group 009, selects it and double-clicks to pick
// it. After that the tree window's field shows "009" and its name.
TEST_F(VinculosWindow, GrupoNovoVoltaParaOCodigo)
{
    Grupo("001", "ORDINÁRIO");
    Codigo("001", "001", "Recurso Próprio Município");
    auto& j = Abrir<TFrmCadVinculo>();
    j.BtnIncluir->click();
    j.EdtGrupo->setText(QStringLiteral("9"));
    QuandoAbrir<TfrmcadVingrupo>([](TfrmcadVingrupo& g) {
        g.BtnIncluir->click();
        g.EdtGrupo->setText(QStringLiteral("9"));
        emit g.EdtGrupo->editingFinished();
        g.EdtNome->setText(QStringLiteral("SAÚDE"));
        g.BtnOk->click();
        // Positions the grid's data set on the new group before the picture and the double-click.
        g.DBGrid1->DataSet()->Locate(QStringLiteral("VINGRUPO"), QStringLiteral("009"));
        ConfiguracoesFixture::Capturar(g, QStringLiteral("grupo_vinculo"));
        emit g.DBGrid1->doubleClicked(g.DBGrid1->model()->index(0, 0));
        // Closes the register if the double-click did not, so the modal call in SairDoCampo
        // returns.
        if (g.isVisible())
            g.reject();
    });
    j.SairDoCampo(j.EdtGrupo); // a group that does not exist opens the group register
    EXPECT_EQ(j.EdtGrupo->text(), QStringLiteral("009"));
    EXPECT_EQ(j.LblGrupoNome->text(), QStringLiteral("SAÚDE"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO WHERE VINGRUPO = '009'")), 1);
}

// "Cancelar" clicked while the group field held a group that does not exist opened the group
// register (once or twice) before the edit could be dropped.
TEST_F(VinculosWindow, CancelarComGrupoDesconhecidoNaoAbreOCadastroDeGrupos)
{
    Grupo("001", "ORDINÁRIO");
    auto& j = Abrir<TFrmCadVinculo>();
    // The window must be active for the real focus change that the mouse click causes.
    j.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    int abertos = 0;
    QTimer vigia;
    // Every 10 ms, any visible group register is counted and rejected, so an opening is both
    // recorded and kept from blocking the test.
    QObject::connect(&vigia, &QTimer::timeout, [&abertos] {
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (auto* grupos = qobject_cast<TfrmcadVingrupo*>(janela); grupos && grupos->isVisible()) {
                ++abertos;
                grupos->reject();
            }
    });
    vigia.start(10);
    j.BtnIncluir->click();
    j.EdtGrupo->setFocus();
    // Real key and mouse events make the focus leave EdtGrupo during the click on "Cancelar", as
    // it does in use.
    QTest::keyClicks(j.EdtGrupo, QStringLiteral("9"));
    QTest::mouseClick(j.BtnFechar, Qt::LeftButton);
    // The field's exit runs as the focus leaves it, within the click; what the click posted runs
    // here. Once the edit is dropped and nothing is left to run, no register can open any more.
    EXPECT_TRUE(QTest::qWaitFor([&j] { return !j.BtnOk->isEnabled(); }, 60000)); // the edit was dropped
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    vigia.stop();
    EXPECT_EQ(abertos, 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO")), 0);
}

TEST_F(VinculosWindow, ExcluiSoVinculoSemUso)
{
    // A null uso means no usage row is inserted, so the link should be deleted. A null mensagem
    // means no refusal is expected.
    struct Caso
    {
        const char* uso; // the statement that uses code 001/002, or none
        const char* mensagem;
    };
    const Caso casos[] = {
        { "INSERT INTO DESPES (PKEMP, VINGRUPO, VINCODIGO) VALUES (1, '001', '002')",
            "Não pode ser eliminado! Esse Vinculo possui empenhos cadastrados" },
        { "INSERT INTO DESDIS (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (1, 1, '001', '002')",
            "Não pode ser eliminado! Esse Vinculo é usado por fichas da despesa, fichas da receita ou contas "
            "bancárias." },
        { "INSERT INTO RECDIS (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (1, 1, '001', '002')",
            "Não pode ser eliminado! Esse Vinculo é usado por fichas da despesa, fichas da receita ou contas "
            "bancárias." },
        { "INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('1', 1, '001', '002')",
            "Não pode ser eliminado! Esse Vinculo é usado por fichas da despesa, fichas da receita ou contas "
            "bancárias." },
        { nullptr, nullptr },
    };
    Grupo("001", "ORDINÁRIO");
    Codigo("001", "001", "Recurso Próprio Município");
    for (const Caso& caso : casos) {
        // Each case starts from clean usage tables and a fresh code 002. Without this, the
        // previous case's usage row or deletion would carry over.
        for (const char* tabela : { "DESPES", "DESDIS", "RECDIS", "DESCON" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        banco->Execute(QStringLiteral("DELETE FROM VINCODIGO WHERE VINCODIGO = '002'"));
        Codigo("001", "002", "Em uso");
        if (caso.uso)
            banco->Execute(QString::fromUtf8(caso.uso));
        auto& j = Abrir<TFrmCadVinculo>();
        Escolher(j.TreeView1, QStringLiteral("001 002"));
        dialogos->records.clear();
        // The one queued answer confirms the "Excluir Vinculo?" question.
        dialogos->questionAnswers = { true };
        j.BtnExcluir->click();
        ASSERT_GE(dialogos->records.size(), 1);
        EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Excluir Vinculo?"));
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Confirma"));
        const int resta = Contar(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE VINCODIGO = '002'"));
        if (caso.mensagem) {
            EXPECT_TRUE(dialogos->Saw(QString::fromUtf8(caso.mensagem))) << caso.uso;
            EXPECT_EQ(resta, 1) << caso.uso;
        } else {
            EXPECT_EQ(resta, 0);
            // After the deletion the tree keeps only group 001 and its code 001.
            EXPECT_EQ(Nos(j.TreeView1).size(), 2);
        }
        delete janela.data();
    }
}

// Group 001 has a code and group 002 has none. Deleting both removes only 002. An inclusion with
// no code typed is then refused with the message shown.
TEST_F(VinculosWindow, GrupoComCodigoNaoSaiEGrupoVazioPedeCodigo)
{
    Grupo("001", "ORDINÁRIO");
    Grupo("002", "LIVRE");
    Codigo("001", "001", "Recurso Próprio Município");
    auto& g = Abrir<TfrmcadVingrupo>();
    EXPECT_EQ(g.BtnFechar->text(), QStringLiteral("Sair (Esc)"));
    for (const char* grupo : { "001", "002" }) {
        g.DBGrid1->DataSet()->Locate(QStringLiteral("VINGRUPO"), QString::fromLatin1(grupo));
        dialogos->records.clear();
        dialogos->questionAnswers = { true };
        g.BtnExcluir->click();
        // The confirmation question is the first message recorded in both cases.
        EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Excluir Grupo de Vinculo?"));
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO WHERE VINGRUPO = '001'")), 1);
    g.BtnIncluir->click();
    dialogos->records.clear();
    g.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Digite o Códito do Grupo!"));
}

TEST_F(VinculosWindow, GrupoUsadoRecusaComAMensagem)
{
    Grupo("001", "ORDINÁRIO");
    Codigo("001", "001", "Recurso Próprio Município");
    auto& g = Abrir<TfrmcadVingrupo>();
    // Confirms the deletion, so the refusal has to come from the group being used by code 001.
    dialogos->questionAnswers = { true };
    g.BtnExcluir->click();
    EXPECT_TRUE(
        dialogos->Saw(QStringLiteral("Não pode ser eliminado! Essa Grupo de Vínculo esta sendo usado !")));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO")), 1);
}

// Usage: RECDIS uses 100/001, DESCON uses 100/003 and DESDIS uses 200/001. With "somente usados"
// checked, 100/002 drops out. "X" stands for any group, and a list or "2XX" selects groups by
// value or leading digit.
TEST_F(VinculosWindow, PesquisaRespeitaCriterioEUso)
{
    Grupo("100", "TRANSFERENCIAS");
    Grupo("200", "OUTROS");
    Codigo("100", "001", "Usado pela receita");
    Codigo("100", "002", "Sem uso");
    Codigo("100", "003", "Usado pela conta");
    Codigo("200", "001", "Usado por outro grupo");
    banco->Execute(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (1, 1, '100', '001')"));
    banco->Execute(QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('9', 1, '100', '003')"));
    banco->Execute(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (2, 1, '200', '001')"));
    struct Caso
    {
        const char* criterio;
        bool somenteUsados;
        QStringList codigos;
    };
    const Caso casos[] = {
        { "100", true, { "100 001", "100 003" } },
        { "100", false, { "100 001", "100 002", "100 003" } },
        { "X", true, { "100 001", "100 003", "200 001" } },
        { "'100', '200'", false, { "100 001", "100 002", "100 003", "200 001" } },
        // A detail wildcard of the standard table: the groups beginning with its digit.
        { "2XX", false, { "200 001" } },
        { "100,2XX", false, { "100 001", "100 002", "100 003", "200 001" } },
        { "XXX", false, { "100 001", "100 002", "100 003", "200 001" } },
    };
    for (const Caso& caso : casos) {
        TFrmPesqVinculo p;
        p.vsCriterio = QString::fromLatin1(caso.criterio);
        p.CkSomenteUsados->setChecked(caso.somenteUsados);
        p.Carregar();
        QStringList codigos;
        // Keeps code lines only. In "100 001   Usado..." position 3 is a space and position 4 is
        // '0', while the group line "100   TRANSFERENCIAS" has a space at position 4. The first
        // seven characters give "100 001".
        for (const QString& no : Nos(p.TreeView1))
            if (no.size() > 7 && no[3] == u' ' && no[4] != u' ')
                codigos << no.left(7);
        EXPECT_EQ(codigos, caso.codigos) << caso.criterio;
    }
    // A search by name keeps the criterion.
    TFrmPesqVinculo p;
    // The name search must still apply criterion 100. It finds group 100 and its codes 001 and
    // 003, whose names contain "Usado", but not "Usado por outro grupo" in group 200.
    p.vsCriterio = QStringLiteral("100");
    p.EdtPesquisa->setText(QStringLiteral("usado"));
    p.BtnPesquisar->click();
    EXPECT_EQ(Nos(p.TreeView1).size(), 3);
    Escolher(p.TreeView1, QStringLiteral("100 003"));
    p.BtnConfirmar->click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    // The chosen node gives group "100" and code "003".
    EXPECT_EQ(p.VinGrupo() + p.VinCodigo(), QStringLiteral("100003"));
}

TEST_F(VinculosWindow, PesquisaSemVinculoDoCriterioAvisa)
{
    Grupo("100", "TRANSFERENCIAS");
    Codigo("100", "001", "Um");
    TFrmPesqVinculo p;
    p.vsCriterio = QStringLiteral("555");
    // The data is loaded when the window receives WindowActivate, so the event is sent directly
    // without showing the window.
    QEvent ativar(QEvent::WindowActivate);
    QApplication::sendEvent(&p, &ativar);
    EXPECT_EQ(p.TreeView1->topLevelItemCount(), 0);
    ASSERT_EQ(dialogos->records.size(), 1);
    // The warning lists the criterion after the TCE rule text, with '\r' as its line breaks.
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("Nenhum Vínculo Compatível com o Critério envolvido! \rIncluir "
                       "Vínculos abaixo conforme regra do TCE: \r555"));
    ConfiguracoesFixture::Capturar(p, QStringLiteral("pesquisa_vinculo"));
}

TEST_F(VinculosWindow, BalancoGravaSoOTipoEscolhido)
{
    // Sources 00 and 02 are each used by several fichas. That makes the ANEXO 14C grid show two
    // rows, with SAUDE (02) as row 1. ANEXO 13 and ANEXO 14C each start with one saved row.
    banco->Execute(
        QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('00', 'ORDINARIOS')"));
    banco->Execute(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('02', 'SAUDE')"));
    banco->Execute(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, EXTRA) VALUES (1, 1, '1', '00', 'N')"));
    banco->Execute(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, EXTRA) VALUES (2, 1, '1', '02', 'S')"));
    banco->Execute(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, EXTRA) VALUES (3, 1, '1', '02', 'N')"));
    banco->Execute(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, EXTRA) VALUES (4, 2, '1', '00', 'N')"));
    banco->Execute(
        QStringLiteral("INSERT INTO CADVINCULO_FR_BG_MS VALUES ('ANEXO 13', '1', '00', 'ORDINÁRIA')"));
    banco->Execute(
        QStringLiteral("INSERT INTO CADVINCULO_FR_BG_MS VALUES ('ANEXO 14C', '9', '99', 'velho')"));

    auto& j = Abrir<TFrmConfigVinculo>();
    // Saving before a balance is chosen is refused and leaves both saved rows in place.
    j.BtnGravar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Escolha o Tipo de Balanço antes de gravar."));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM CADVINCULO_FR_BG_MS")), 2);

    j.CbTipoBalanco->setCurrentIndex(1); // "ANEXO 14C"
    ASSERT_EQ(j.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(j.DBGrid1->model()->index(1, 2).data().toString(), QStringLiteral("SAUDE"));
    // The number of lines the link lists offer for each balance type.
    EXPECT_EQ(TFrmConfigVinculo::LinhasDoBalanco(QStringLiteral("ANEXO 14C")).size(), 28);
    EXPECT_EQ(TFrmConfigVinculo::LinhasDoBalanco(QStringLiteral("ANEXO 13")).size(), 22);
    EXPECT_TRUE(j.DBGrid1->model()->setData(j.DBGrid1->model()->index(1, 3),
        QStringLiteral("22Transferência de Recursos do Sistema Único de Saúde - SUS")));
    ConfiguracoesFixture::Capturar(j, QStringLiteral("vinculo_balanco"));
    dialogos->records.clear();
    j.BtnGravar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(dialogos->records[0].caption, QString());
    // After the save, ANEXO 14C holds exactly its two grid rows, and the earlier 'velho' row no
    // longer counts. The ANEXO 13 row is not touched.
    EXPECT_EQ(
        Contar(QStringLiteral("SELECT COUNT(*) FROM CADVINCULO_FR_BG_MS WHERE BALANCO = 'ANEXO 14C'")), 2);
    EXPECT_EQ(
        banco
            ->Scalar(QStringLiteral("SELECT VINCULO FROM CADVINCULO_FR_BG_MS WHERE BALANCO = 'ANEXO 14C' AND "
                                    "FONCODIGO = '02'"))
            .toString(),
        QStringLiteral("22Transferência de Recursos do Sistema Único de Saúde - SUS"));
    EXPECT_EQ(
        Contar(QStringLiteral("SELECT COUNT(*) FROM CADVINCULO_FR_BG_MS WHERE BALANCO = 'ANEXO 13'")), 1);

    // A refused row: reported, rolled back, the typed links kept.
    j.DBGrid1->model()->setData(j.DBGrid1->model()->index(0, 3), QStringLiteral("FALHA"));
    dialogos->records.clear();
    j.BtnGravar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(
        QStringLiteral("Erro ao gravar os vínculos com o Balanço Geral!")));
    EXPECT_FALSE(DM->Conexao.InTransaction());
    EXPECT_EQ(
        Contar(QStringLiteral("SELECT COUNT(*) FROM CADVINCULO_FR_BG_MS WHERE BALANCO = 'ANEXO 14C'")), 2);
    EXPECT_EQ(j.DBGrid1->model()->index(0, 3).data().toString(), QStringLiteral("FALHA"));
}

// Clears the registry on both sides, so no other test sees these factories. In between, the link
// window must be registered as modal and the funding-source window as MDI.
TEST(RegistroConfiguracoes, VinculosEFontesAbremPelaBarra)
{
    LimparRegistroJanelas();
    RegistrarJanelasConfiguracoes();
    EXPECT_TRUE(FabricaModal(QStringLiteral("TFrmConfigVinculo")));
    EXPECT_TRUE(FabricaMdi(QStringLiteral("TFrmConfigFonteRecurso")));
    LimparRegistroJanelas();
}

// A link chosen and not saved was lost on "Fechar" or Esc without a word.
TEST_F(VinculosWindow, BalancoEscolhidoPerguntaAoFechar)
{
    // Runs the shared check for a grid edit that has not been saved: closing must ask before the
    // typed link is lost.
    sicom::test::ConferirFecharComPendentes(VinculoDigitado(), *dialogos);
}

// Another balance chosen read its list again over the link chosen and not saved.
TEST_F(VinculosWindow, OutroBalancoComVinculoEscolhidoPergunta)
{
    // Switching CbTipoBalanco to index 0 while the ANEXO 14C edit is still unsaved must ask first.
    sicom::test::ConferirTrocaComPendentes(
        VinculoDigitado(), { { QStringLiteral("CbTipoBalanco"), 0 } }, *dialogos);
}

} // namespace

} // namespace SICOM_UNITY_ID
