/*
 * GoogleTest cases for the TFrmAltOrgUnid window, built on ConfiguracoesFixture, which provides
 * the database connection banco, the data module DM and dialogos. dialogos records each message
 * box and gives the queued answers to questions and choices. Each test opens a window through
 * Abrir, drives it by clicking its buttons and filling its fields through Preencher, and then
 * checks the recorded messages, the widgets and the rows in TCEMS_ALT_ORGAO read back by SQL.
 * TearDown deletes whatever window is still alive before the fixture's own teardown runs.
 */
#include "settings/ConfiguracoesFixture.h"

#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/ULocEmpresa.h"
#include "settings/UAltOrgUnid.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

// Fixture holding the window under test in a QPointer, so tests can check whether the window still
// exists after closing it.
class AltOrgUnidWindow : public ConfiguracoesFixture
{
protected:
    void TearDown() override
    {
        // The QPointer is null when a test already deleted the window, and deleting null does
        // nothing. The window is destroyed before the fixture's teardown runs.
        delete janela.data();
        ConfiguracoesFixture::TearDown();
    }

    // Replaces janela without deleting any earlier window, so a test that opens several windows
    // deletes each one itself.
    TFrmAltOrgUnid& Abrir()
    {
        janela = new TFrmAltOrgUnid;
        janela->show();
        return *janela;
    }

    // EdtEmpresaExit runs right after the entity is set, because leaving that field looks up the
    // entity and fills its label and the origin organ and unit. An invalid date leaves the field's
    // current date in place. The tests call this after Incluir or Alterar.
    void Preencher(const QString& empresa, const QString& orgaoDest, const QString& unidDest,
        const QDate& inicio, const QDate& fim, const QString& justificativa)
    {
        janela->EdtEmpresa->setText(empresa);
        janela->EdtEmpresaExit();
        janela->EdtOrgaoDest->setText(orgaoDest);
        janela->EdtUnidDest->setText(unidDest);
        if (inicio.isValid())
            janela->EdtDataInicio->setDate(inicio);
        if (fim.isValid())
            janela->EdtDataFim->setDate(fim);
        janela->EdtJustificativa->setText(justificativa);
    }

    // Counts rows through the test's own connection, not through the window's dataset.
    int Linhas() { return banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM TCEMS_ALT_ORGAO")).toInt(); }

    QPointer<TFrmAltOrgUnid> janela;
};

TEST_F(AltOrgUnidWindow, IncluirTrazOrgaoEUnidadeDaEntidadeEGrava)
{
    TFrmAltOrgUnid& j = Abrir();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("TCE - MS"));
    // No entity chosen yet, so the label shows its placeholder.
    EXPECT_EQ(j.LABELEMPRESA->text(), QStringLiteral("???"));
    EXPECT_TRUE(j.BtnIncluir->isEnabled());
    EXPECT_FALSE(j.EdtEmpresa->isEnabled());
    j.BtnIncluir->click();
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Cancelar"));
    Preencher(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QDate(2017, 3, 15),
        QDate(2017, 12, 31), QStringLiteral("REFORMA ADMINISTRATIVA"));
    // Entity 1 brings origin organ 1 and unit 1, which the tests never type.
    EXPECT_EQ(j.LABELEMPRESA->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(j.EdtOrgaoOri->text(), QStringLiteral("1"));
    EXPECT_EQ(j.EdtUnidOri->text(), QStringLiteral("1"));
    Capturar(j, QStringLiteral("alteracao_orgao"));
    j.BtnOk->click();
    // On failure the recorded message texts are printed, joined with '|'.
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Fechar"));

    // Reopening the auxiliary dataset reads the saved row back from the table, field by field.
    DM->CdsAux3.Close();
    DM->CdsAux3.Open(QStringLiteral("SELECT * FROM TCEMS_ALT_ORGAO"));
    ASSERT_EQ(DM->CdsAux3.RecordCount(), 1);
    EXPECT_GT(DM->CdsAux3.FieldByName("ID").AsInteger(), 0);
    EXPECT_EQ(DM->CdsAux3.FieldByName("EMPRESA").AsInteger(), 1);
    EXPECT_EQ(DM->CdsAux3.FieldByName("ORGAO_ORI").AsInteger(), 1);
    EXPECT_EQ(DM->CdsAux3.FieldByName("UNID_ORI").AsInteger(), 1);
    EXPECT_EQ(DM->CdsAux3.FieldByName("ORGAO_DEST").AsInteger(), 3);
    EXPECT_EQ(DM->CdsAux3.FieldByName("UNID_DEST").AsInteger(), 4);
    EXPECT_EQ(DM->CdsAux3.FieldByName("DATA_INICIO").AsDate(), QDate(2017, 3, 15));
    EXPECT_EQ(DM->CdsAux3.FieldByName("DATA_FIM").AsDate(), QDate(2017, 12, 31));
    EXPECT_EQ(DM->CdsAux3.FieldByName("JUSTIFICATIVA").AsString(), QStringLiteral("REFORMA ADMINISTRATIVA"));
    DM->CdsAux3.Close();
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 1);
}

// A pasted justification of 320 characters was cut to 255 without a word.
TEST_F(AltOrgUnidWindow, JustificativaMaiorQueAColunaRecusada)
{
    TFrmAltOrgUnid& j = Abrir();
    j.BtnIncluir->click();
    // The phrase has 28 characters, so twelve copies make 336, and left(320) keeps exactly 320.
    const QString longo = QStringLiteral("REORGANIZACAO DA SECRETARIA ").repeated(12).left(320);
    Preencher(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QDate(2017, 3, 15),
        QDate(2017, 12, 31), QString());
    j.EdtJustificativa->setFocus();
    QGuiApplication::clipboard()->setText(longo);
    // Pasting shows that the field itself takes all 320 characters; only confirming refuses them.
    QTest::keySequence(j.EdtJustificativa, QKeySequence::Paste);
    EXPECT_EQ(j.EdtJustificativa->text(), longo);
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "O campo \"Justificativa\" aceita no máximo 255 caracteres; o texto informado tem 320.\n"
            "Encurte-o para gravar."));
    // After the warning, focus goes back to the field that is too long.
    EXPECT_EQ(j.focusWidget(), j.EdtJustificativa);
    EXPECT_EQ(Linhas(), 0);
    // Exactly 255 characters fits the column and is saved.
    j.EdtJustificativa->setText(longo.left(255));
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT JUSTIFICATIVA FROM TCEMS_ALT_ORGAO")).toString(),
        longo.left(255).trimmed());
}

TEST_F(AltOrgUnidWindow, ConfirmarConfereOsCamposNaOrdem)
{
    TFrmAltOrgUnid& j = Abrir();
    const struct
    {
        const char* campo; // left empty
        const char* mensagem;
    } casos[] = {
        { "EdtOrgaoOri", "Campo Orgão Origem Obrigatório!" },
        { "EdtUnidOri", "Campo Unidade Origem Obrigatório!" },
        { "EdtOrgaoDest", "Campo Orgão Destino Obrigatório!" },
        { "EdtUnidDest", "Campo Unidade Destino Obrigatório!" },
        { "EdtDataInicio", "Data Inicio Obrigatório!" },
        { "EdtDataFim", "Data Fim Obrigatório!" },
        { "EdtEmpresa", "Campo Entidade Obrigatório!" },
    };
    // Each case empties one field after a complete fill, so the only message is the one for that
    // field.
    for (const auto& caso : casos) {
        j.BtnIncluir->click();
        Preencher(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QDate(2017, 3, 1),
            QDate(2017, 3, 31), QStringLiteral("X"));
        QWidget* vazio = j.findChild<QWidget*>(QLatin1String(caso.campo));
        ASSERT_NE(vazio, nullptr);
        // Date fields are emptied by setting their minimum date; every other field named in the
        // cases is a QLineEdit.
        if (auto* data = qobject_cast<TCampoData*>(vazio))
            data->setDate(data->minimumDate());
        else
            qobject_cast<QLineEdit*>(vazio)->clear();
        dialogos->records.clear();
        j.BtnOk->click();
        // Streams the field name, so a failure shows which case broke.
        ASSERT_EQ(dialogos->records.size(), 1) << caso.campo;
        EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
        EXPECT_TRUE(j.BtnOk->isEnabled());
        // In edit mode this button cancels, so each case starts again from browse mode.
        j.BtnFechar->click();
    }
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(AltOrgUnidWindow, FimAntesDoInicioERecusado)
{
    TFrmAltOrgUnid& j = Abrir();
    j.BtnIncluir->click();
    Preencher(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QDate(2017, 3, 15),
        QDate(2017, 2, 28), QStringLiteral("INVERTIDA"));
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    // The dates in the message are in day/month/year form.
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "A Data Fim (28/02/2017) é anterior à Data Inicio (15/03/2017). Informe uma Data Fim igual "
            "ou posterior à Data Inicio."));
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(Linhas(), 0);

    // The same day for both is a valid change.
    dialogos->records.clear();
    j.EdtDataFim->setDate(QDate(2017, 3, 15));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty());
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(AltOrgUnidWindow, EntidadeInexistenteAbreAPesquisa)
{
    TFrmAltOrgUnid& j = Abrir();
    j.BtnIncluir->click();
    bool abriu = false;
    // Registered before leaving the field, so the handler runs when the entity search opens. It
    // picks entity 2 and confirms.
    QuandoAbrir<TFrmLocEmpresa>([&abriu](TFrmLocEmpresa& pesquisa) {
        abriu = true;
        ASSERT_TRUE(pesquisa.CdsLocEmpresa.Locate("EMPRESA", 2));
        pesquisa.BtnConfirmar->click();
    });
    // No entity 999 exists, so leaving the field opens the search.
    j.EdtEmpresa->setText(QStringLiteral("999"));
    j.EdtEmpresaExit();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(j.EdtEmpresa->text(), QStringLiteral("2"));
    EXPECT_EQ(j.LABELEMPRESA->text(), QStringLiteral("CAMARA MUNICIPAL"));
    // Every key goes into the entity, and leaving it refuses what is not a code (the keys other
    // than digits were dropped, "1' OR '1'='1" becoming entity 111); nothing is looked up.
    j.EdtEmpresa->clear();
    // keyClicks types each character as a key press, so this checks that the field accepts every
    // character.
    QTest::keyClicks(j.EdtEmpresa, QStringLiteral("1' OR '1'='1"));
    EXPECT_EQ(j.EdtEmpresa->text(), QStringLiteral("1' OR '1'='1"));
    dialogos->records.clear();
    abriu = false;
    j.EdtEmpresaExit();
    EXPECT_FALSE(abriu);
    EXPECT_EQ(dialogos->Texts(),
        QStringList { QStringLiteral("O campo \"Entidade\" aceita somente algarismos: \"1' OR '1'='1\".") });
    EXPECT_EQ(j.EdtEmpresa->text(), QStringLiteral("1' OR '1'='1"));
}

TEST_F(AltOrgUnidWindow, AlterarNaoTrocaOrigemEGravacaoRecusadaMantemOsDados)
{
    // Entity 2, with origin 9/9, differs from what looking up the entity would give, so the later
    // check shows that Alterar keeps the stored origin.
    banco->Execute(
        QStringLiteral("INSERT INTO TCEMS_ALT_ORGAO (ID, EMPRESA, ORGAO_ORI, UNID_ORI, ORGAO_DEST, "
                       "UNID_DEST, DATA_INICIO, DATA_FIM, JUSTIFICATIVA) VALUES (0, 2, 9, 9, 3, 4, "
                       "'2017-03-01', '2017-03-31', 'ANTIGA')"));
    TFrmAltOrgUnid& j = Abrir();
    EXPECT_EQ(j.EdtJustificativa->text(), QStringLiteral("ANTIGA"));
    j.BtnAlterar->click();
    j.EdtEmpresaExit();
    EXPECT_EQ(j.LABELEMPRESA->text(), QStringLiteral("CAMARA MUNICIPAL"));
    EXPECT_EQ(j.EdtOrgaoOri->text(), QStringLiteral("9")); // a change keeps its origin
    // In this fixture the justification FALHA makes the database refuse the write, with a message
    // that contains "falha de teste".
    j.EdtJustificativa->setText(QStringLiteral("FALHA"));
    j.EdtUnidDest->setText(QStringLiteral("5"));
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    // The message says why the database refused the row.
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!\n\n")))
        << dialogos->records[0].text.toStdString();
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("falha de teste")));
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.EdtUnidDest->text(), QStringLiteral("5"));
    // After the refusal the field still holds 5 while the table still holds 4.
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT UNID_DEST FROM TCEMS_ALT_ORGAO")).toInt(), 4);

    dialogos->records.clear();
    j.EdtJustificativa->setText(QStringLiteral("CORRIGIDA"));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty());
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT UNID_DEST FROM TCEMS_ALT_ORGAO")).toInt(), 5);
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT JUSTIFICATIVA FROM TCEMS_ALT_ORGAO")).toString(),
        QStringLiteral("CORRIGIDA"));
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(AltOrgUnidWindow, CancelarDescartaAInclusao)
{
    TFrmAltOrgUnid& j = Abrir();
    j.BtnIncluir->click();
    Preencher(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QDate(2017, 3, 1),
        QDate(2017, 3, 31), QStringLiteral("FALHA"));
    // FALHA makes the database refuse the write.
    j.BtnOk->click(); // refused by the database: the row stays pending
    // The first click cancels the pending insert, leaving no record and no change in the dataset.
    // The second click closes the window.
    j.BtnFechar->click();
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_EQ(DM->CdsAltOrg.RecordCount(), 0);
    EXPECT_EQ(DM->CdsAltOrg.ChangeCount(), 0);
    EXPECT_EQ(Linhas(), 0);
    j.BtnFechar->click();
    EXPECT_FALSE(j.isVisible());
}

TEST_F(AltOrgUnidWindow, ExcluirPerguntaEApaga)
{
    TFrmAltOrgUnid& j = Abrir();
    j.BtnAlterar->click();
    j.BtnExcluir->click();
    EXPECT_EQ(dialogos->Texts(),
        QStringList({ "Não há Registros para Alterar!", "Não há Registros para Excluir!" }));

    banco->Execute(
        QStringLiteral("INSERT INTO TCEMS_ALT_ORGAO (ID, EMPRESA, ORGAO_ORI, UNID_ORI, ORGAO_DEST, "
                       "UNID_DEST, DATA_INICIO, DATA_FIM) VALUES (0, 1, 1, 1, 3, 4, '2017-03-01', "
                       "'2017-03-31')"));
    // The row was inserted behind the window, so the dataset must re-read it before Excluir sees
    // it.
    DM->CdsAltOrg.Refresh();
    dialogos->records.clear();
    // No queued answer, so the question gets a No, and the row stays.
    j.BtnExcluir->click(); // No
    EXPECT_EQ(Linhas(), 1);
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(dialogos->Texts(),
        QStringList({ "Deseja realmente Excluir o Registro?", "Deseja realmente Excluir o Registro?" }));
    EXPECT_EQ(Linhas(), 0);
    // The delete leaves no transaction open on the window's connection.
    EXPECT_FALSE(DM->Conexao.InTransaction());
}

// A unit of nine digits was stored although the AAL file writes two; capitals made after the checks
// turned "ß" into "SS" and "µ" into a Greek letter the database refused by its column's name.
TEST_F(AltOrgUnidWindow, CodigosDeDoisDigitosEJustificativaComoDigitada)
{
    TFrmAltOrgUnid& j = Abrir();
    const struct
    {
        const char* orgao;
        const char* unidade;
        const char* justificativa;
        // Empty means the row should save and the justification be stored as in gravada.
        const char* aviso; // empty: saved
        const char* gravada;
    } casos[] = {
        { "3", "999999999", "REFORMA",
            "O campo \"Unidade Destino\" aceita no máximo 2 algarismos: \"999999999\".", "" },
        { "100", "4", "REFORMA", "O campo \"Orgão Destino\" aceita no máximo 2 algarismos: \"100\".", "" },
        { "3", "4a", "REFORMA", "O campo \"Unidade Destino\" aceita somente algarismos: \"4a\".", "" },
        { "3", "99", "straße µ", "", "STRAßE µ" },
    };
    for (const auto& caso : casos) {
        j.BtnIncluir->click();
        Preencher(QStringLiteral("1"), QLatin1String(caso.orgao), QLatin1String(caso.unidade),
            QDate(2017, 3, 15), QDate(2017, 12, 31), QString::fromUtf8(caso.justificativa));
        dialogos->records.clear();
        j.BtnOk->click();
        if (*caso.aviso) {
            EXPECT_EQ(dialogos->Texts(), QStringList { QString::fromUtf8(caso.aviso) });
            EXPECT_EQ(Linhas(), 0);
            // Cancels the refused insert, so the next case starts from browse mode.
            j.BtnFechar->click();
            continue;
        }
        EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
        EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT UNID_DEST FROM TCEMS_ALT_ORGAO")).toInt(), 99);
        EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT JUSTIFICATIVA FROM TCEMS_ALT_ORGAO")).toString(),
            QString::fromUtf8(caso.gravada));
    }
}

} // namespace

namespace {

// A row being typed was lost when the title bar (or Alt+F4) closed the window: it asks first,
// and each answer does what it says (read back by SQL). Untouched, the edit goes unasked.
TEST_F(AltOrgUnidWindow, TituloComLinhaDigitadaPergunta)
{
    // MAX gives NULL when the table is empty, which reads back as an empty string.
    const QString justificativa = QStringLiteral("SELECT MAX(JUSTIFICATIVA) FROM TCEMS_ALT_ORGAO");
    struct Caso
    {
        // Otherwise the answer given to the close question: 0 saves and closes, 1 closes without
        // saving, 2 keeps the window open.
        int resposta; // -2: nothing typed
        bool fica;
        const char* gravado;
    };
    const Caso casos[] = { { -2, false, "" }, { 2, true, "" }, { 1, false, "" }, { 0, false, "NOVA SEDE" } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.resposta);
        // Each case starts from an empty table.
        banco->Execute(QStringLiteral("DELETE FROM TCEMS_ALT_ORGAO"));
        TFrmAltOrgUnid& j = Abrir();
        j.BtnIncluir->click();
        // With -2 nothing is typed, so closing asks nothing.
        if (caso.resposta != -2)
            Preencher(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QDate(2017, 3, 15),
                QDate(2017, 12, 31), QStringLiteral("NOVA SEDE"));
        dialogos->records.clear();
        dialogos->choiceAnswers = { caso.resposta };
        j.close();
        // The window may already be deleted when it closes, so the QPointer is checked before
        // isVisible.
        EXPECT_EQ(janela && janela->isVisible(), caso.fica);
        EXPECT_EQ(dialogos->Texts().value(0),
            caso.resposta == -2 ? QString() : QStringLiteral("Gravar as alterações?"));
        EXPECT_EQ(banco->Scalar(justificativa).toString(), QLatin1String(caso.gravado));
        // Deleted here so the next case's Abrir starts with only one window alive.
        delete janela.data();
    }
}

// A row another workstation changed after the list was read: "Alterar" starts from what the
// table holds now, not from the old value the list showed.
TEST_F(AltOrgUnidWindow, AlterarLeALinhaComoEstaNaTabela)
{
    banco->Execute(
        QStringLiteral("INSERT INTO TCEMS_ALT_ORGAO (ID, EMPRESA, ORGAO_ORI, UNID_ORI, ORGAO_DEST, "
                       "UNID_DEST, DATA_INICIO, JUSTIFICATIVA) VALUES (1, 1, 1, 1, 3, 4, "
                       "'2017-03-15', 'ANTIGA')"));
    TFrmAltOrgUnid& j = Abrir();
    EXPECT_EQ(j.EdtJustificativa->text(), QStringLiteral("ANTIGA"));
    // Changes the table behind the open window, as another workstation would.
    banco->Execute(QStringLiteral("UPDATE TCEMS_ALT_ORGAO SET JUSTIFICATIVA = 'DE OUTRA ESTACAO'"));
    j.BtnAlterar->click();
    EXPECT_EQ(j.EdtJustificativa->text(), QStringLiteral("DE OUTRA ESTACAO"));
}

// In browse mode the window shows what another workstation saved since the list was read once it
// is activated again, on the same row; a row being edited keeps what was typed.
TEST_F(AltOrgUnidWindow, AtivadaMostraALinhaComoEstaNaTabela)
{
    const QString linha = QStringLiteral(
        "INSERT INTO TCEMS_ALT_ORGAO (ID, EMPRESA, ORGAO_ORI, UNID_ORI, ORGAO_DEST, UNID_DEST, "
        "DATA_INICIO, JUSTIFICATIVA) VALUES (?, 1, 1, 1, 3, 4, '2017-03-15', ?)");
    banco->Execute(linha, { 1, "PRIMEIRA" });
    banco->Execute(linha, { 2, "ANTIGA" });
    TFrmAltOrgUnid& j = Abrir();
    // Selects the second row (ID 2), the one the later updates change.
    j.DBGrid1->setCurrentIndex(j.DBGrid1->model()->index(1, 0));
    ASSERT_EQ(j.EdtJustificativa->text(), QStringLiteral("ANTIGA"));
    // A second window to take activation away, so that j can be activated again.
    QWidget outra;
    outra.show();
    // Activated, then the program idle (waiting for the user): when a window re-reads its lists.
    const auto ativar = [](QWidget& janela) {
        janela.activateWindow();
        const bool ativa = QTest::qWaitForWindowActive(&janela);
        QEventLoop ocioso;
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
            &ocioso, &QEventLoop::quit);
        ocioso.exec();
        return ativa;
    };
    ASSERT_TRUE(ativar(j));
    // The other workstation (the test's own connection) changes the row shown.
    banco->Execute(
        QStringLiteral("UPDATE TCEMS_ALT_ORGAO SET JUSTIFICATIVA = 'DE OUTRA ESTACAO' WHERE ID = 2"));
    // Without a new activation, the window does not re-read.
    EXPECT_EQ(j.EdtJustificativa->text(), QStringLiteral("ANTIGA")); // nothing read yet
    ASSERT_TRUE(ativar(outra));
    ASSERT_TRUE(ativar(j));
    EXPECT_EQ(j.EdtJustificativa->text(), QStringLiteral("DE OUTRA ESTACAO"));
    // The re-read keeps the same row selected.
    EXPECT_EQ(j.DBGrid1->currentIndex().row(), 1);
    // While a row is edited, what was typed stays.
    j.BtnAlterar->click();
    j.EdtJustificativa->setText(QStringLiteral("DIGITADA"));
    banco->Execute(QStringLiteral("UPDATE TCEMS_ALT_ORGAO SET JUSTIFICATIVA = 'OUTRA VEZ' WHERE ID = 2"));
    ASSERT_TRUE(ativar(outra));
    ASSERT_TRUE(ativar(j));
    EXPECT_EQ(j.EdtJustificativa->text(), QStringLiteral("DIGITADA"));
    // Queued for the save question that the window, with a row in edit, can raise when it goes
    // away during teardown. Answer 1 leaves without saving.
    dialogos->choiceAnswers = { 1 }; // Não: leave without saving
}

} // namespace

} // namespace SICOM_UNITY_ID
