/*
 * Drives the window that records each month's sending to the TCE through its own buttons and
 * fields, then reads back the TCE_ENVIO rows, the dialogs it raised and the state of its widgets.
 * Most tests open the window through Abrir, which picks an entity and loads its list, and TearDown
 * deletes whatever window is left. Incluir repeats a user's insert in the order the window needs:
 * button, month, month check, date, Ok. MesAceito and the report test query the table directly, so
 * they check what the stored rows mean outside the window.
 */
#include "settings/ConfiguracoesFixture.h"

#include "core/base/Funcoes.h"
#include "core/base/Relogio.h"
#include "reports/RelatorioControleEnvio.h"
#include "reports/ReportEngine.h"
#include "settings/UCadTceEnvio.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

class CadTceEnvio : public ConfiguracoesFixture
{
protected:
    void SetUp() override
    {
        // The fixture's own setup runs first; the table is then emptied so that every count and
        // report in a test sees only the rows that test wrote.
        ConfiguracoesFixture::SetUp();
        banco->Execute(QStringLiteral("DELETE FROM TCE_ENVIO"));
        // The state in lower case: the window stores it in upper case.
        banco->Execute(QStringLiteral("UPDATE CADCLI SET EST = 'ms'"));
    }
    void TearDown() override
    {
        // QPointer turns null once the window is destroyed, and deleting null does nothing, so a
        // test that opened no window, or whose window is already gone, is covered; the window goes
        // before the fixture's teardown.
        delete janela.data();
        ConfiguracoesFixture::TearDown();
    }

    // The entity is 1-based: entity 1 is combo index 0. ComboTipoENTChange is then called
    // directly, the step after which a chosen entity's list is present
    // (AlterarMantemMesEVersaoEExcluirPedeConfirmacao finds its row right after this).
    TFrmCadTceEnvio& Abrir(int entidade = 1)
    {
        janela = new TFrmCadTceEnvio;
        janela->show();
        janela->ComboTipoENT->setCurrentIndex(entidade - 1);
        janela->ComboTipoENTChange();
        return *janela;
    }

    // The order matters: Inserir opens the edit page, EdtMesExit runs the month check before the
    // date is set, and Ok saves. No dialog is checked here; callers read dialogos or Linhas
    // afterwards.
    void Incluir(int mes, const QDate& envio)
    {
        janela->BtnInserir->click();
        janela->EdtMes->setText(QString::number(mes));
        janela->EdtMesExit();
        janela->EdtDtEnvio->setDate(envio);
        janela->BtnOk->click();
    }

    // What the generation run asks before an Annex II month from February on.
    bool MesAceito(int empresa, int mes)
    {
        // January has no earlier month to look for, so it is accepted without a query.
        if (mes <= 1)
            return true;
        // Counts rows of the state and exercise year held in CADCLI for this entity and the month
        // before: month 3 is accepted only if a month 2 row exists.
        return banco
                   ->Scalar(QStringLiteral(
                                "select count(*) from tce_envio where uf = ( select est from cadcli ) and "
                                "ano = ( select mexer from cadcli ) and empresa = ? and mes = ?"),
                       { empresa, mes - 1 })
                   .toInt()
            > 0;
    }

    // Counts every row, of any entity, state or year.
    int Linhas() { return banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM TCE_ENVIO")).toInt(); }

    // Guarded pointer to the current test's window; it lets TearDown delete it without deleting
    // twice.
    QPointer<TFrmCadTceEnvio> janela;
};

TEST_F(CadTceEnvio, InserirGravaComUfVersaoEAnoDoExercicio)
{
    TFrmCadTceEnvio& j = Abrir();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Controle de Envios ao TCE"));
    // Tab 1 is the edit page: hidden while browsing, shown between Inserir and the end of the
    // save, and Ok is enabled only while it shows.
    EXPECT_FALSE(j.PageControl->isTabVisible(1));
    EXPECT_FALSE(j.BtnOk->isEnabled());
    j.BtnInserir->click();
    EXPECT_TRUE(j.PageControl->isTabVisible(1));
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_FALSE(j.BtnInserir->isEnabled());
    // The insert fills the year from the exercise, 2017, and the entity chosen in Abrir, with its
    // name.
    EXPECT_EQ(j.EdtAno->text(), QStringLiteral("2017"));
    EXPECT_EQ(j.EdtEmpresa->text(), QStringLiteral("1"));
    EXPECT_EQ(j.LABELEMPRESA->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    j.EdtMes->setText(QStringLiteral("1"));
    j.EdtDtEnvio->setDate(QDate(2017, 2, 20));
    ConfiguracoesFixture::Capturar(j, QStringLiteral("controle_envio"));
    j.BtnOk->click();
    // An empty dialog list means the save passed every check; on failure the collected texts are
    // printed to show which one refused it.
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_FALSE(j.PageControl->isTabVisible(1));
    // UF comes out as MS although CADCLI holds 'ms'; VERSAO is the running program's GetBuildInfo,
    // appended after the last separator.
    EXPECT_EQ(banco
                  ->Scalar(QStringLiteral(
                      "SELECT UF || '|' || EMPRESA || '|' || ANO || '|' || MES || '|' || DTENVIO "
                      "|| '|' || VERSAO FROM TCE_ENVIO"))
                  .toString(),
        QStringLiteral("MS|1|2017|1|2017-02-20|") + GetBuildInfo());
    EXPECT_EQ(j.LabRegistros->text(), QStringLiteral(".: 1 Registros encontrados."));
}

TEST_F(CadTceEnvio, DataDigitadaNoCampoVazioEGravada)
{
    // Typed key by key into the empty field, as a user does; the Enter key moves to the next field.
    const struct
    {
        const char* teclas;
        int mes;
    } casos[] = { { "25022017", 2 }, { "25/02/2017", 3 }, { "5/3/2017", 4 } };
    TFrmCadTceEnvio& j = Abrir();
    // Each case uses its own month, 2, 3 and 4, because a repeated month is refused.
    for (const auto& caso : casos) {
        j.BtnInserir->click();
        j.EdtMes->setText(QString::number(caso.mes));
        j.EdtMesExit();
        // The month check must leave the date empty, so the keys are typed into a blank field and
        // not mixed with a prefilled date.
        ASSERT_TRUE(j.EdtDtEnvio->text().isEmpty());
        j.EdtDtEnvio->setFocus();
        // "25022017" has no separators, "25/02/2017" has them, "5/3/2017" has one-digit day and
        // month; the first two both give 25/02/2017 and the third 05/03/2017.
        QTest::keyClicks(j.EdtDtEnvio, QLatin1String(caso.teclas));
        QTest::keyClick(j.EdtDtEnvio, Qt::Key_Return);
        ConfiguracoesFixture::Capturar(j, QStringLiteral("controle_envio_data_digitada"));
        // Cleared so only the messages raised by this Ok are counted.
        dialogos->records.clear();
        j.BtnOk->click();
        EXPECT_TRUE(dialogos->records.isEmpty())
            << caso.teclas << " " << dialogos->Texts().join(u'|').toStdString();
    }
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT DTENVIO FROM TCE_ENVIO WHERE MES = 2")).toDate(),
        QDate(2017, 2, 25));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT DTENVIO FROM TCE_ENVIO WHERE MES = 3")).toDate(),
        QDate(2017, 2, 25));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT DTENVIO FROM TCE_ENVIO WHERE MES = 4")).toDate(),
        QDate(2017, 3, 5));
}

TEST_F(CadTceEnvio, DataImpossivelERecusadaNomeandoOCampo)
{
    TFrmCadTceEnvio& j = Abrir();
    j.BtnInserir->click();
    j.EdtMes->setText(QStringLiteral("2"));
    j.EdtMesExit();
    // "31022017" reads as 31 February, a day that does not exist; the message quotes the text
    // exactly as typed.
    QTest::keyClicks(j.EdtDtEnvio, QStringLiteral("31022017"));
    QTest::keyClick(j.EdtDtEnvio, Qt::Key_Return);
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "Data inválida no campo \"Data de Envio\": \"31022017\".\nInforme a data como 25/02/2017."));
    // Focus goes back to the date field and Ok stays enabled, so the entry can be corrected in
    // place; nothing is written.
    EXPECT_EQ(j.focusWidget(), j.EdtDtEnvio);
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(Linhas(), 0);
}

// Year 0 was saved as a sending of year 0. The refusal names the field by its caption (it named
// none, so a typist could not tell which field was wrong).
TEST_F(CadTceEnvio, AnoSemQuatroDigitosRecusado)
{
    TFrmCadTceEnvio& j = Abrir();
    // A year of four digits out of the range is told so, not told to have four digits.
    const QString foraDoIntervalo = QStringLiteral(
        "ERRO ao Salvar o Registro: campo \"Ano\": o ano %1 está fora do intervalo aceito: informe um "
        "ano de 2000 a 2099.");
    // Two values short of four digits and two of four digits just outside 2000 to 2099; quatro
    // selects which of the two messages is expected.
    for (const char* ano : { "0", "17", "1999", "2100" }) {
        const bool quatro = QByteArray(ano).size() == 4;
        j.BtnInserir->click();
        // The year field is enabled here so the test can type into it; the insert filled it from
        // the exercise year.
        j.EdtAno->setEnabled(true);
        j.EdtAno->setText(QLatin1String(ano));
        j.EdtMes->setText(QStringLiteral("2"));
        j.EdtDtEnvio->setText(QStringLiteral("25/02/2017"));
        dialogos->records.clear();
        j.BtnOk->click();
        ASSERT_EQ(dialogos->records.size(), 1) << ano;
        EXPECT_EQ(dialogos->records[0].text,
            quatro
                ? foraDoIntervalo.arg(QLatin1String(ano))
                : QStringLiteral(
                    "ERRO ao Salvar o Registro: campo \"Ano\": informe o ano com quatro dígitos, como 2017."))
            << ano;
        EXPECT_EQ(Linhas(), 0) << ano;
        // Cancelar ends each refused edit, so the next Inserir starts from browsing again.
        j.BtnCancelar->click();
    }
}

TEST_F(CadTceEnvio, OrdemDosMesesComJaneiroEMarcoEnviados)
{
    Abrir();
    // January and March are stored for entity 1; February is missing.
    Incluir(1, QDate(2017, 2, 10));
    Incluir(3, QDate(2017, 4, 10));
    ASSERT_EQ(Linhas(), 2) << dialogos->Texts().join(u'|').toStdString();
    ConfiguracoesFixture::Capturar(*janela, QStringLiteral("controle_envio_lista"));
    // The run matches the state as CADCLI holds it; the rows were stored in upper case.
    banco->Execute(QStringLiteral("UPDATE CADCLI SET EST = 'MS'"));
    // Month 2 follows the stored January, 3 finds no February, 4 follows the stored March, and 5
    // finds no April.
    const struct
    {
        int mes;
        bool aceito;
    } casos[] = { { 1, true }, { 2, true }, { 3, false }, { 4, true }, { 5, false } };
    for (const auto& caso : casos)
        EXPECT_EQ(MesAceito(1, caso.mes), caso.aceito) << caso.mes;
    // Entity 2 has no rows at all, so even its February finds no January.
    EXPECT_FALSE(MesAceito(2, 2)); // another entity's sending does not count
}

TEST_F(CadTceEnvio, MesForaDeUmADozeEInvalido)
{
    TFrmCadTceEnvio& j = Abrir();
    j.BtnInserir->click();
    // "00" is refused as well: its value is zero, whatever the leading digit.
    for (const char* mes : { "13", "0", "00", "99" }) {
        dialogos->records.clear();
        j.EdtMes->setText(QLatin1String(mes));
        j.EdtMesExit();
        ASSERT_EQ(dialogos->records.size(), 1) << mes;
        EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Mês Inválido"));
        // A refused month is cleared from the field, not left for the save to meet.
        EXPECT_TRUE(j.EdtMes->text().isEmpty());
    }
    // The bounds 1 and 12 pass without a dialog and keep the text as typed.
    for (const char* mes : { "1", "12" }) {
        dialogos->records.clear();
        j.EdtMes->setText(QLatin1String(mes));
        j.EdtMesExit();
        EXPECT_TRUE(dialogos->records.isEmpty()) << mes;
        EXPECT_EQ(j.EdtMes->text(), QLatin1String(mes));
    }
}

TEST_F(CadTceEnvio, MesRepetidoERecusadoEInformadoSemSucesso)
{
    TFrmCadTceEnvio& j = Abrir();
    Incluir(2, QDate(2017, 3, 1));
    dialogos->records.clear();
    // Same entity, year and month as the row just stored, with a different date.
    Incluir(2, QDate(2017, 3, 9));
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("ERRO ao Salvar o Registro: ")));
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Error);
    // The refused save leaves the typed date in the form and no transaction open; the stored row
    // keeps its first date, 2017-03-01.
    EXPECT_TRUE(j.BtnOk->isEnabled()); // still editing what was typed
    EXPECT_EQ(j.EdtDtEnvio->date(), QDate(2017, 3, 9));
    EXPECT_FALSE(DM->Conexao.InTransaction());
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT DTENVIO FROM TCE_ENVIO")).toDate(), QDate(2017, 3, 1));
    // Cancelar discards the edit; the table still holds just the first row.
    j.BtnCancelar->click();
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(CadTceEnvio, AlterarMantemMesEVersaoEExcluirPedeConfirmacao)
{
    banco->Execute(
        QStringLiteral("INSERT INTO TCE_ENVIO VALUES ('MS', 1, 2017, 4, '2017-05-01', '1.0.0.1')"));
    TFrmCadTceEnvio& j = Abrir();
    ASSERT_EQ(j.CdsLista.RecordCount(), 1);
    j.BtnAlterar->click();
    // The month is locked while altering; only the date can change.
    EXPECT_FALSE(j.EdtMes->isEnabled());
    EXPECT_EQ(j.EdtMes->text(), QStringLiteral("4"));
    j.EdtDtEnvio->setDate(QDate(2017, 5, 2));
    j.BtnOk->click();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT DTENVIO || '|' || VERSAO FROM TCE_ENVIO")).toString(),
        QStringLiteral("2017-05-02|1.0.0.1"));

    // The confirmation is answered No, so nothing is deleted; the next click answers Yes.
    dialogos->questionAnswers = { false };
    j.BtnExcluir->click();
    EXPECT_EQ(Linhas(), 1);
    dialogos->records.clear();
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(Linhas(), 0);
    // The two dialogs are the confirmation question, captioned CONTROLE TCE, and the success
    // message.
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("CONTROLE TCE"));
    EXPECT_EQ(dialogos->records[1].text, QStringLiteral("Controle de Envio excluído com Sucesso!"));
}

TEST_F(CadTceEnvio, SemEntidadePedeEscolha)
{
    // Opened without Abrir, so no entity is chosen; each of the three buttons must only show its
    // own prompt.
    janela = new TFrmCadTceEnvio;
    janela->show();
    const struct
    {
        QPushButton* botao;
        const char* mensagem;
    } casos[] = { { janela->BtnInserir, "Escolher Entidade para inclusão!" },
        { janela->BtnAlterar, "Escolher Entidade para alteração!" },
        { janela->BtnExcluir, "Escolher Entidade para exclusão!" } };
    for (const auto& caso : casos) {
        dialogos->records.clear();
        caso.botao->click();
        ASSERT_EQ(dialogos->records.size(), 1);
        EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.mensagem));
    }
}

TEST_F(CadTceEnvio, RelatorioListaTodasAsEntidadesDoEstado)
{
    banco->Execute(QStringLiteral("UPDATE CADCLI SET EST = 'MS'"));
    // Two MS rows for entities 1 and 2, and one MT row that the state filter must leave out.
    banco->Execute(QStringLiteral("INSERT INTO TCE_ENVIO VALUES ('MS', 1, 2017, 1, '2017-02-01', NULL)"));
    banco->Execute(QStringLiteral("INSERT INTO TCE_ENVIO VALUES ('MS', 2, 2017, 1, '2017-02-02', NULL)"));
    banco->Execute(QStringLiteral("INSERT INTO TCE_ENVIO VALUES ('MT', 2, 2017, 2, '2017-03-02', NULL)"));
    // The query joins TABEMPRESA for the entity names and filters by the state in CADCLI, now
    // upper case like the rows.
    SqlDataSet& envios = DM->CdsAux3;
    envios.Close();
    envios.Open(QStringLiteral("SELECT E.EMPRESA,E.NOME,T.ANO,T.MES,T.DTENVIO FROM TCE_ENVIO T INNER JOIN "
                               "TABEMPRESA E ON E.EMPRESA = "
                               "T.EMPRESA WHERE T.uf = ( SELECT EST FROM CADCLI ) ORDER BY 1,2,3,4"));
    CabecalhoCliente cliente = LerCabecalhoCliente();
    EXPECT_EQ(cliente.nome, QStringLiteral("MUNICIPIO"));
    // The report is built from the open dataset, the client header and a fixed print time, whose
    // date becomes part of the file name.
    const ReportDocument documento
        = RelatorioControleEnvio::Montar(envios, cliente, QDateTime(QDate(2017, 7, 6), QTime(9, 15)));
    envios.Close();
    // The list as it stood that day: the day names the file, so a later list does not overwrite it.
    EXPECT_EQ(documento.FileName(QStringLiteral(".pdf")),
        QStringLiteral("CONTROLE DE ENVIO AO TCE - 2017-07-06.pdf"));
    // Gathers the text of every primitive on every page, so the checks below do not depend on
    // where an item is placed.
    QStringList textos;
    for (const ReportPage& pagina : documento.pages)
        for (const ReportPrimitive& item : pagina.primitives)
            textos << item.text;
    EXPECT_TRUE(textos.contains(QStringLiteral("CONTROLE DE ENVIO AO TCE")));
    EXPECT_TRUE(textos.contains(QStringLiteral("PREFEITURA MUNICIPAL")));
    EXPECT_TRUE(textos.contains(QStringLiteral("CAMARA MUNICIPAL")));
    // Month 1 of 2017, with a space before the slash as the report writes it; "2 /2017" could come
    // only from the MT row.
    EXPECT_TRUE(textos.contains(QStringLiteral("1 /2017")));
    EXPECT_FALSE(textos.contains(QStringLiteral("2 /2017"))); // another state's row
}

// A two-digit year was read up to ten years after the machine's date: on a machine in 2026,
// "15/04/30" was stored as a 2030 sending date for December 2017. It is counted from the
// database's year: refused naming the field, nothing stored; "15/01/18" is January 2018.
TEST_F(CadTceEnvio, AnoDeDoisDigitosContadoDoAnoDaBase)
{
    // The clock is fixed nine years after the database's 2017, so a reading counted from the
    // machine's year would differ from one counted from the database's.
    const RelogioDeTeste relogio(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    // The client dataset is reopened once the clock is fixed and before the window opens, and
    // closed again at the end.
    DM->CdsCliente.Close();
    DM->CdsCliente.Open();
    TFrmCadTceEnvio& j = Abrir();
    j.BtnInserir->click();
    j.EdtMes->setText(QStringLiteral("1"));
    j.EdtMesExit();
    // Year "30" is too far from 2017 and is refused; "18" below becomes 2018.
    j.EdtDtEnvio->setText(QStringLiteral("15/04/30"));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(
        QStringLiteral("Ano de dois algarismos no campo \"Data de Envio\": \"15/04/30\".")))
        << dialogos->records[0].text.toStdString();
    EXPECT_EQ(Linhas(), 0);
    j.EdtDtEnvio->setText(QStringLiteral("15/01/18"));
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT DTENVIO FROM TCE_ENVIO WHERE MES = 1")).toDate(),
        QDate(2018, 1, 15));
    DM->CdsCliente.Close();
}

} // namespace

} // namespace SICOM_UNITY_ID
