/*
 * Checks the revenue configuration window, which links each budgetary revenue line to a code from
 * a court revenue table read from ms_receitas_2017.xml. The suite runs twice, with the table
 * written with dots and with digits only, and both must give the same codes. Each test inserts
 * lines with Linha and opens the window with Abrir. On a first open the window fills and saves the
 * codes. Gravado reads what the database holds and NaTela reads what the window's dataset holds,
 * and the two differ until the user confirms. Further tests cover the search dialog, its Encontra
 * match rule and the registry of configuration windows.
 */
#include "settings/ConfiguracoesFixture.h"

#include "common/TabelaReceitasTeste.h"

#include "core/data/BaseDados.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/RegistroJanelas.h"
#include "settings/RegistroConfiguracoes.h"
#include "settings/UConfigReceita.h"
#include "settings/UPesqReceitasTCE.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

// Type labels written into the court table: a synthetic row is never accepted as a code, and an
// analytic row may be.
const QString kSintetica = QStringLiteral("Sintética");
const QString kAnalitica = QStringLiteral("Analítica");

// The revenue lines of the year over a court revenue table written with "." separators or with
// digits only (the parameter): both must give the same codes.
class ConfigReceitaWindow : public ConfiguracoesFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // Runs once for the suite. It refuses any RECDIS update that gives rubric 1113.09.09.09 a
    // non-empty COD_MS, which FalhaAoGravarPreenchimentoEAvisadaEFicaNaTela relies on.
    static void SetUpTestSuite()
    {
        ConfiguracoesFixture::SetUpTestSuite();
        // A save of a code on this rubric fails, as a database refusal would.
        RecusarAtualizacao(QStringLiteral("RECDIS"),
            QStringLiteral("NEW.CODRE = '1113.09.09.09' AND COALESCE(NEW.COD_MS, '') <> ''"));
    }

    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        if (HasFatalFailure())
            return;
        // RECTAB is emptied together with RECDIS so that each test's rubrics and their names come
        // only from Linha.
        for (const char* tabela : { "RECDIS", "RECTAB" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // GetParam() decides whether the court table's codes keep their dots.
        EscreverTabelaTce(GetParam());
    }

    void TearDown() override
    {
        // janela can already be null here, because the closing tests destroy the window through a
        // deferred delete.
        if (janela) {
            janela->CdsConfigRec.CancelUpdates(); // no question left for the destruction
            delete janela.data();
        }
        ConfiguracoesFixture::TearDown();
    }

    // Nine rows. For example, rubric 1112.04.31.05 takes 11120431 from 1112.04.31. Rubric
    // 1112.04.32.07 has no 1112.04.32, so it falls back to 1112.04.00 and gets 11120400. Rubric
    // 1112.05.10.01 finds only the synthetic 1112.05.00 and gets nothing.
    void EscreverTabelaTce(bool comPontos)
    {
        test::GravarTabelaReceitasTce(PastaTabelas() + QStringLiteral("ms_receitas_2017.xml"),
            { { "1000.00.00", "RECEITAS CORRENTES", kSintetica },
                { "1112.04.00", "IMPOSTO SOBRE A RENDA", kAnalitica },
                { "1112.04.31", "IRRF SOBRE OS RENDIMENTOS DO TRABALHO", kAnalitica },
                { "1112.05.00", "IMPOSTOS SOBRE O PATRIMÔNIO", kSintetica },
                { "1113.01.00", "IMPOSTO SOBRE SERVIÇOS", kAnalitica },
                { "1113.09.00", "OUTROS IMPOSTOS", kAnalitica },
                { "1113.09.09", "OUTROS IMPOSTOS MUNICIPAIS", kAnalitica },
                { "90000.00.00", "DEDUÇÕES DA RECEITA", kAnalitica },
                { "91722.01.00", "DEDUÇÃO DO FPM", kAnalitica } },
            comPontos);
    }

    // UPDATE OR INSERT … MATCHING (CODRE) keeps one RECTAB row per rubric, named "RUBRICA " plus
    // the rubric, even when several lines share it. codigo defaults to a null QVariant, and a line
    // with extra "S" is extra-budgetary.
    void Linha(
        int ficha, const QString& rubrica, const QVariant& codigo = QVariant(), const char* extra = "N")
    {
        banco->Execute(
            QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?) MATCHING (CODRE)"),
            { rubrica, QStringLiteral("RUBRICA ") + rubrica });
        banco->Execute(
            QStringLiteral(
                "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, COD_MS, EXTRA) VALUES (?, ?, 1, ?, ?)"),
            { ficha, rubrica, codigo, QLatin1String(extra) });
    }

    QString Gravado(int ficha)
    {
        // A null COD_MS comes back as an empty QString.
        return banco->Scalar(QStringLiteral("SELECT COD_MS FROM RECDIS WHERE FICHA = ?"), { ficha })
            .toString();
    }

    TFrmConfigReceita& Abrir()
    {
        janela = new TFrmConfigReceita;
        janela->show();
        return *janela;
    }

    // The line of the ficha made current, as a click on it would.
    void IrPara(int ficha) { ASSERT_TRUE(janela->CdsConfigRec.Locate(QStringLiteral("FICHA"), ficha)); }

    QString NaTela(int ficha)
    {
        // Reads the window's dataset, including edits not yet confirmed.
        QVariant codigo
            = janela->CdsConfigRec.Lookup(QStringLiteral("FICHA"), { ficha }, QStringLiteral("COD_MS"));
        return codigo.toString();
    }

    QPointer<TFrmConfigReceita> janela;
};

TEST_P(ConfigReceitaWindow, PrimeiraAberturaPreencheEGravaSemMensagem)
{
    Linha(1, QStringLiteral("1112.04.31.05"));
    Linha(2, QStringLiteral("1112.05.10.01")); // nothing analytic up its tree
    Linha(3, QStringLiteral("1112.04.00.00"));
    Linha(4, QStringLiteral("1112.04.32.07")); // completed with the second level
    Linha(5, QStringLiteral("1113.01.02.00")); // completed with the second level
    Linha(6, QStringLiteral("1112.04.31.05"), QVariant(), "S"); // extra-budget: not shown
    TFrmConfigReceita& j = Abrir();
    // The first fill is saved without any message.
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Configurar Rúbricas de Receita do Sistema"));
    // Five lines are shown, because the extra-budgetary ficha 6 is left out. ChangeCount 0 shows
    // the fill was saved, so nothing is pending.
    EXPECT_EQ(j.CdsConfigRec.RecordCount(), 5);
    EXPECT_EQ(j.CdsConfigRec.ChangeCount(), 0);
    EXPECT_EQ(Gravado(1), QStringLiteral("11120431"));
    EXPECT_EQ(Gravado(2), QString());
    // On a first fill a second-level rubric takes its own first three parts: 1112.04.00.00 gives
    // 11120400.
    EXPECT_EQ(Gravado(3), QStringLiteral("11120400"));
    EXPECT_EQ(Gravado(4), QStringLiteral("11120400"));
    EXPECT_EQ(Gravado(5), QStringLiteral("11130100"));
    EXPECT_EQ(Gravado(6), QString());
    EXPECT_EQ(j.CdsConfigRec.Lookup(QStringLiteral("FICHA"), { 1 }, QStringLiteral("NOMRE")).toString(),
        QStringLiteral("RUBRICA 1112.04.31.05"));
    Capturar(j, QStringLiteral("config_receita"));
}

TEST_P(ConfigReceitaWindow, CompletaSoLinhasSemCodigoPeloNivelAcima)
{
    // Because one line already has a code, opening does a completion instead of a first fill. That
    // line keeps "99".
    Linha(1, QStringLiteral("1112.04.31.05"), QStringLiteral("99")); // kept: no first fill
    Linha(2, QStringLiteral("1112.04.31.05"));
    Linha(3, QStringLiteral("1112.04.00.00")); // second level: stays empty
    Linha(4, QStringLiteral("1112.04.33.05"));
    Linha(5, QStringLiteral("1113.01.00.00")); // second level: stays empty
    Linha(6, QStringLiteral("1112.05.01.00")); // its parent is synthetic
    Abrir();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(Gravado(1), QStringLiteral("99"));
    EXPECT_EQ(Gravado(2), QStringLiteral("11120431"));
    EXPECT_EQ(Gravado(3), QString());
    // 1112.04.33 is not in the table, so ficha 4 takes the level above and gets 11120400.
    EXPECT_EQ(Gravado(4), QStringLiteral("11120400"));
    EXPECT_EQ(Gravado(5), QString());
    EXPECT_EQ(Gravado(6), QString());
}

TEST_P(ConfigReceitaWindow, RubricasSemPontosPreenchemComoAsComPontos)
{
    // The first fill and the completion, each on dotted and undotted rubrics alike.
    for (const bool primeira : { true, false }) {
        SCOPED_TRACE(primeira);
        // Deleting the previous round's window sends it through TearDown-like cleanup before
        // RECDIS is emptied. On the first round janela is null, and the delete does nothing.
        delete janela.data();
        banco->Execute(QStringLiteral("DELETE FROM RECDIS"));
        if (!primeira)
            Linha(9, QStringLiteral("1112.04.31.05"), QStringLiteral("99")); // no first fill then
        Linha(1, QStringLiteral("1112.04.31.05"));
        Linha(2, QStringLiteral("1112043105"));
        Linha(3, QStringLiteral("1112.04.33.05"));
        Linha(4, QStringLiteral("1112043305"));
        Linha(5, QStringLiteral("1113.01.02.00"));
        Linha(6, QStringLiteral("1113010200"));
        Linha(7, QStringLiteral("1112.04.00.00"));
        Linha(8, QStringLiteral("1112040000"));
        Abrir();
        EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
        for (int ficha : { 1, 2 })
            EXPECT_EQ(Gravado(ficha), QStringLiteral("11120431")) << ficha;
        for (int ficha : { 3, 4 })
            EXPECT_EQ(Gravado(ficha), QStringLiteral("11120400")) << ficha;
        for (int ficha : { 5, 6 })
            EXPECT_EQ(Gravado(ficha), QStringLiteral("11130100")) << ficha;
        // A second-level rubric is filled by the first fill only (its own first three parts).
        for (int ficha : { 7, 8 })
            EXPECT_EQ(Gravado(ficha), primeira ? QStringLiteral("11120400") : QString()) << ficha;
    }
}

TEST_P(ConfigReceitaWindow, FalhaAoGravarPreenchimentoEAvisadaEFicaNaTela)
{
    Linha(1, QStringLiteral("1112.04.31.05"));
    Linha(2, QStringLiteral("1113.09.09.09")); // its save is refused
    TFrmConfigReceita& j = Abrir();
    // Opening shows exactly one message, captioned "Erro".
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(dialogos->records[0].text.startsWith(
        QStringLiteral("Não foi possível gravar os códigos de receita do TCE preenchidos automaticamente.")));
    // Rolled back whole: not even the line that could be saved.
    EXPECT_EQ(Gravado(1), QString());
    EXPECT_EQ(Gravado(2), QString());
    // The filled codes stay in the window and are pending, even though nothing reached the
    // database.
    EXPECT_EQ(NaTela(1), QStringLiteral("11120431"));
    EXPECT_EQ(NaTela(2), QStringLiteral("11130909"));
    EXPECT_TRUE(j.TemPendentes());

    dialogos->records.clear();
    j.BtnConfirmar->click();
    // Confirmar hits the same refusal. The database's reason follows the message after a blank
    // line, and the lines stay pending.
    ASSERT_EQ(dialogos->records.size(), 1);
    // With the database's reason after the message.
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!\n\n")))
        << dialogos->records[0].text.toStdString();
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(Gravado(1), QString());
    EXPECT_TRUE(j.TemPendentes());
}

TEST_P(ConfigReceitaWindow, SemTabelaDoTribunalOErroEAvisado)
{
    QFile::remove(PastaTabelas() + QStringLiteral("ms_receitas_2017.xml"));
    Linha(1, QStringLiteral("1112.04.31.05"));
    TFrmConfigReceita& j = Abrir();
    ASSERT_FALSE(dialogos->records.isEmpty());
    // The message names the file in upper case, although the test removed it in lower case.
    EXPECT_TRUE(dialogos->Texts().join(u'|').contains(QStringLiteral("MS_Receitas_2017.XML")))
        << dialogos->Texts().join(u'|').toStdString();
    // Without the table the line is still listed, but nothing is filled or saved.
    EXPECT_EQ(j.CdsConfigRec.RecordCount(), 1);
    EXPECT_EQ(Gravado(1), QString());
}

TEST_P(ConfigReceitaWindow, EscolhaNaPesquisaFicaPendenteAteConfirmar)
{
    Linha(1, QStringLiteral("1112.05.10.01"));
    Linha(2, QStringLiteral("1999.01.01.01"));
    TFrmConfigReceita& j = Abrir();
    IrPara(2);
    QTest::keyClick(j.DBGrid1, Qt::Key_F3);
    TFrmPesqReceitasTCE* pesquisa = j.Pesquisa();
    ASSERT_NE(pesquisa, nullptr);
    EXPECT_TRUE(pesquisa->isVisible());
    EXPECT_EQ(pesquisa->windowTitle(), QStringLiteral("Pesquisar Receitas TCE"));
    // The search opens with the current rubric's digits, and no court code matches 1999010101.
    EXPECT_EQ(pesquisa->EdtLocalizar->text(), QStringLiteral("1999010101"));
    EXPECT_EQ(pesquisa->CdsPesqRec.RecordCount(), 0);

    pesquisa->EdtLocalizar->setText(QStringLiteral("1112.04.31"));
    ASSERT_EQ(pesquisa->CdsPesqRec.RecordCount(), 1);
    Capturar(*pesquisa, QStringLiteral("pesquisa_receitas_tce"));
    pesquisa->DBGrid1->setFocus();
    QTest::keyClick(pesquisa->DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(pesquisa->isVisible());
    // The pick is only in the window until Confirmar, and no message is shown in between.
    EXPECT_EQ(NaTela(2), QStringLiteral("11120431")); // stored without its dots
    EXPECT_EQ(Gravado(2), QString());
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();

    j.BtnConfirmar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(dialogos->records[0].caption, QString());
    // The success message is informational and has no caption.
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Information);
    EXPECT_EQ(Gravado(2), QStringLiteral("11120431"));
    EXPECT_FALSE(j.TemPendentes());
}

TEST_P(ConfigReceitaWindow, ContasSinteticasNaoSaoTransferidas)
{
    Linha(1, QStringLiteral("1999.01.01.01"));
    TFrmConfigReceita& j = Abrir();
    j.AbrirPesquisa();
    TFrmPesqReceitasTCE* pesquisa = j.Pesquisa();
    ASSERT_NE(pesquisa, nullptr);
    pesquisa->EdtLocalizar->clear();
    // Clearing the search text lists all nine rows of the court table.
    EXPECT_EQ(pesquisa->CdsPesqRec.RecordCount(), 9); // the whole table
    Capturar(*pesquisa, QStringLiteral("pesquisa_receitas_tce_todas"));
    // "RECEITAS CORRENTES" is a synthetic row. "DEDUÇÕES" and "FPM" find rows written as analytic
    // that start with 9, yet they are refused with a different message naming the code. The %1 in
    // that message is filled with the code read before PegaCodigo.
    const struct
    {
        const char* busca;
        QString mensagem;
        QString titulo;
    } casos[] = {
        { "RECEITAS CORRENTES", QStringLiteral("Somente Selecione Contas Analíticas. Processo Cancelado!"),
            QStringLiteral("Atenção") },
        { "DEDUÇÕES", QStringLiteral("A Conta de Receita %1 é uma conta sintética e não pode ser utilizada."),
            QStringLiteral("ATENÇÃO") },
        { "FPM", QStringLiteral("A Conta de Receita %1 é uma conta sintética e não pode ser utilizada."),
            QStringLiteral("ATENÇÃO") },
    };
    for (const auto& caso : casos) {
        dialogos->records.clear();
        pesquisa->EdtLocalizar->setText(QString::fromUtf8(caso.busca));
        ASSERT_EQ(pesquisa->CdsPesqRec.RecordCount(), 1) << caso.busca;
        const QString codigo = pesquisa->CdsPesqRec.FieldByName(QStringLiteral("CODIGO")).AsString();
        pesquisa->PegaCodigo();
        ASSERT_EQ(dialogos->records.size(), 1) << caso.busca;
        EXPECT_EQ(dialogos->records[0].text,
            caso.mensagem.contains(u'%') ? caso.mensagem.arg(codigo) : caso.mensagem);
        EXPECT_EQ(dialogos->records[0].caption, caso.titulo);
        // After a refusal the search stays open, and nothing is set or pending.
        EXPECT_TRUE(pesquisa->isVisible()) << caso.busca;
        EXPECT_EQ(NaTela(1), QString()) << caso.busca;
        EXPECT_FALSE(j.TemPendentes()) << caso.busca;
    }
}

TEST_P(ConfigReceitaWindow, UmaSoJanelaDePesquisaEReaproveitada)
{
    Linha(1, QStringLiteral("1112.04.31.05"));
    Linha(2, QStringLiteral("1113.01.02.00"));
    TFrmConfigReceita& j = Abrir();
    IrPara(1);
    j.AbrirPesquisa();
    QPointer<TFrmPesqReceitasTCE> primeira = j.Pesquisa();
    ASSERT_TRUE(primeira);
    // Escape only hides the search dialog.
    QTest::keyClick(primeira->EdtLocalizar, Qt::Key_Escape);
    EXPECT_FALSE(primeira->isVisible());
    IrPara(2);
    j.AbrirPesquisa();
    // Reopening on another line reuses the same dialog and refills it with ficha 2's digits. The
    // window has exactly one such child.
    EXPECT_EQ(j.Pesquisa(), primeira.data());
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_EQ(primeira->EdtLocalizar->text(), QStringLiteral("1113010200"));
    EXPECT_EQ(j.findChildren<TFrmPesqReceitasTCE*>().size(), 1);
}

TEST_P(ConfigReceitaWindow, DeleteApagaSoCodigoPreenchido)
{
    Linha(1, QStringLiteral("1112.04.31.05"));
    Linha(2, QStringLiteral("1112.05.10.01"));
    TFrmConfigReceita& j = Abrir();
    IrPara(2);
    QTest::keyClick(j.DBGrid1, Qt::Key_Delete);
    // Delete on a line without a code leaves nothing pending.
    EXPECT_FALSE(j.TemPendentes());
    IrPara(1);
    QTest::keyClick(j.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(NaTela(1), QString());
    EXPECT_TRUE(j.TemPendentes());
    // Delete clears the code in the window only, and the database keeps 11120431 until a
    // confirmation.
    EXPECT_EQ(Gravado(1), QStringLiteral("11120431"));
}

TEST_P(ConfigReceitaWindow, FecharComAlteracoesPergunta)
{
    Linha(1, QStringLiteral("1112.04.31.05"));
    TFrmConfigReceita& j = Abrir();
    IrPara(1);
    j.ApagarCodigo();
    // Cancelar keeps the window open with its change pending.
    dialogos->choiceAnswers = { 2 }; // Cancelar
    j.BtnFechar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Gravar as alterações?"));
    EXPECT_TRUE(j.isVisible());
    EXPECT_TRUE(j.TemPendentes());

    dialogos->choiceAnswers = { 1 }; // Não
    j.BtnFechar->click();
    // Runs the deferred delete that follows the close, so the QPointer becomes null. The cleared
    // code was not saved.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela);
    EXPECT_EQ(Gravado(1), QStringLiteral("11120431"));
}

TEST_P(ConfigReceitaWindow, FecharSemAlteracoesNaoPergunta)
{
    Linha(1, QStringLiteral("1112.04.31.05"));
    TFrmConfigReceita& j = Abrir();
    j.BtnFechar->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela);
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
}

TEST_P(ConfigReceitaWindow, TituloOrdenaSempreAscendenteEVaiAPrimeiraLinha)
{
    Linha(3, QStringLiteral("1112.04.00.00"));
    Linha(1, QStringLiteral("1113.01.02.00"));
    Linha(2, QStringLiteral("1112.04.31.05"));
    TFrmConfigReceita& j = Abrir();
    IrPara(1);
    // Clicking the same header twice keeps an ascending sort by CODRE and moves to the first row,
    // 1112.04.00.00.
    for (int clique = 0; clique < 2; ++clique) {
        emit j.DBGrid1->horizontalHeader()->sectionClicked(1); // "Código Receita Sistema"
        EXPECT_EQ(j.CdsConfigRec.RecNo(), 1);
        EXPECT_EQ(
            j.CdsConfigRec.FieldByName(QStringLiteral("CODRE")).AsString(), QStringLiteral("1112.04.00.00"));
    }
    // Column 3 sorts by ficha, so ficha 1 comes first.
    emit j.DBGrid1->horizontalHeader()->sectionClicked(3); // "Ficha de Receita Orçamento"
    EXPECT_EQ(j.CdsConfigRec.FieldByName(QStringLiteral("FICHA")).AsInteger(), 1);
    EXPECT_EQ(
        j.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código Receita TCE"));
    EXPECT_EQ(j.LblDica->text(),
        QStringLiteral(
            "F3 - Pesquisa uma Conta de Receita do TCE. / DELETE - Apaga o Código da Receita do TCE "
            "selecionada."));
}

// The parameter names the instances ComPontos (dotted table) and SoDigitos (digits only).
INSTANTIATE_TEST_SUITE_P(FormasDoCodigo, ConfigReceitaWindow, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ComPontos" : "SoDigitos"; });

TEST(PesquisaReceitasTce, EncontraPorCodigoEmQualquerFormaOuDescricao)
{
    // A code matches in either form, and a dotted part such as "04.3" also matches. A text longer
    // than the code does not match. Descriptions match regardless of case but not regardless of
    // accents, so "SERVICOS" misses "SERVIÇOS".
    const struct
    {
        const char* codigo;
        const char* especificacao;
        const char* texto;
        bool encontra;
    } casos[] = {
        { "1112.04.31", "IRRF", "11120431", true },
        { "11120431", "IRRF", "1112.04.31", true },
        { "1112.04.31", "IRRF", "04.3", true },
        { "1112.04.31", "IRRF", "1112043105", false },
        { "1113.01.00", "IMPOSTO SOBRE SERVIÇOS", "serviços", true },
        { "1113.01.00", "IMPOSTO SOBRE SERVIÇOS", "SERVICOS", false },
        { "1113.01.00", "IMPOSTO SOBRE SERVIÇOS", "taxa", false },
        { "1113.01.00", "IMPOSTO 1113", "imposto 1113", true },
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TFrmPesqReceitasTCE::Encontra(QString::fromUtf8(caso.codigo),
                      QString::fromUtf8(caso.especificacao), QString::fromUtf8(caso.texto)),
            caso.encontra)
            << caso.codigo << " / " << caso.texto;
}

TEST(RegistroConfiguracoes, ReceitasEPcaspAbremPelaBarra)
{
    // The registry is cleared first so the two factories are absent until
    // RegistrarJanelasConfiguracoes adds them. TFrmConfigReceita is registered as MDI and
    // TFrmPcasp as modal.
    LimparRegistroJanelas();
    EXPECT_FALSE(FabricaMdi(QStringLiteral("TFrmConfigReceita")));
    EXPECT_FALSE(FabricaModal(QStringLiteral("TFrmPcasp")));
    RegistrarJanelasConfiguracoes();
    EXPECT_TRUE(FabricaMdi(QStringLiteral("TFrmConfigReceita")));
    EXPECT_TRUE(FabricaModal(QStringLiteral("TFrmPcasp")));
    // Clears the registry again so other tests start without these registrations.
    LimparRegistroJanelas();
}

} // namespace

} // namespace SICOM_UNITY_ID
