/*
 * Checks the alteration window TFrmDotacao against a seeded database. Each test opens a fresh
 * window and drives its month and entity combos, grid header and type-cell editor. It then checks
 * the rows listed, the dialogs raised and what DESALD holds afterwards. Before each test the
 * fixture empties DESDIS and DESALD, then seeds two fichas, one per entity, and four alterations,
 * three in 2017 and one in 2016. The static helpers take the window as an argument, so they also
 * serve as callbacks handed to ConferirTrocaComPendentes.
 */
#include "settings/ConfiguracoesFixture.h"

#include "core/base/IniFile.h"
#include "core/data/BaseDados.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "generation/ExecucaoGeracao.h"
#include "settings/PendentesAoFechar.h"
#include "settings/UDotacao.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

class DotacaoWindow : public ConfiguracoesFixture
{
protected:
    // Runs once for the suite after the base setup: RecusarAtualizacao is given DESALD and a
    // condition on the new TIPO_MS starting with '13', and the tests pick type 13 wherever they
    // expect the database to refuse a save.
    static void SetUpTestSuite()
    {
        ConfiguracoesFixture::SetUpTestSuite();
        RecusarAtualizacao(QStringLiteral("DESALD"), QStringLiteral("NEW.TIPO_MS STARTING WITH '13'"));
    }

    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Both tables are emptied so each test sees only the rows seeded below, which the filter
        // and sort expectations count on.
        banco->Execute(QStringLiteral("DELETE FROM DESALD"));
        banco->Execute(QStringLiteral("DELETE FROM DESDIS"));
        const QString ficha = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA, FUNCAO, "
                                             "SUBFUNCAO, PROJATIV, CATEC) VALUES (?, ?, ?, ?, ?, ?, ?)");
        banco->Execute(ficha, { 60, 1, "0001", "04", "122", "2001", "339030000000" });
        banco->Execute(ficha, { 61, 2, "0002", "01", "031", "2002", "319011000000" });
        const QString alteracao = QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, "
                                                 "DTLAN, TIPO_MS) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Alterations 1, 2 and 4 are on ficha 60 (entity 1) with no type, 1 in March and 2 in
        // April of 2017; alteration 3 is on ficha 61 (entity 2), in March 2017, and starts with
        // type TiposAlteracao()[8].
        banco->Execute(alteracao, { 1, 60, "25", 1, 1500.50, QDate(2017, 3, 5), QVariant() });
        banco->Execute(alteracao, { 2, 60, "26", 2, 300.00, QDate(2017, 4, 10), QVariant() });
        banco->Execute(
            alteracao, { 3, 61, "27", 1, 800.00, QDate(2017, 3, 7), TFrmDotacao::TiposAlteracao()[8] });
        banco->Execute(alteracao, { 4, 60, "28", 1, 100.00, QDate(2016, 3, 1), QVariant() }); // another year
    }

    void TearDown() override
    {
        // QPointer gives null once the window has been destroyed elsewhere, so this delete then
        // does nothing rather than freeing it a second time.
        delete janela.data();
        ConfiguracoesFixture::TearDown();
    }

    TFrmDotacao& Abrir()
    {
        janela = new TFrmDotacao;
        janela->show();
        return *janela;
    }

    // The window active on March's lines, on the type cell of line 1.
    static QModelIndex CelulaDoTipoDoLancamento1(TFrmDotacao& j)
    {
        // The window is made active before a test opens an editor in its grid; EXPECT is used here
        // because an ASSERT cannot appear in a function that returns a value.
        j.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&j));
        // Index 2 is March, whose entity-1 rows include alteration 1.
        j.ComboMes->setCurrentIndex(2);
        EXPECT_TRUE(j.CdsDes.Locate(QStringLiteral("NLANC"), 1));
        auto* modelo = static_cast<DataSetModel*>(j.DBGrid1->model());
        // RecNo counts from one while model rows count from zero: alteration 1 as the first record
        // gives RecNo 1, row 0, in the column bound to TIPO_MS.
        return modelo->index(j.CdsDes.RecNo() - 1, modelo->columnOfField(QStringLiteral("TIPO_MS")));
    }

    static QList<int> Lancamentos(TFrmDotacao& j)
    {
        QList<int> lista;
        // Walks from the first record, so the NLANC values come in the current filter and sort
        // order, and the cursor is left past the last record; callers Locate again before editing.
        for (j.CdsDes.First(); !j.CdsDes.Eof(); j.CdsDes.Next())
            lista << j.CdsDes.FieldByName(QStringLiteral("NLANC")).AsInteger();
        return lista;
    }

    // Chooses a type in the grid's cell of the alteration, as the drop-down does.
    static void EscolherTipo(TFrmDotacao& j, int nlanc, int tipo)
    {
        // A failed ASSERT here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(j.CdsDes.Locate(QStringLiteral("NLANC"), nlanc));
        auto* modelo = static_cast<DataSetModel*>(j.DBGrid1->model());
        const QModelIndex celula
            = modelo->index(j.CdsDes.RecNo() - 1, modelo->columnOfField(QStringLiteral("TIPO_MS")));
        ASSERT_TRUE(modelo->flags(celula) & Qt::ItemIsEditable);
        QAbstractItemDelegate* celulaTipo = j.DBGrid1->itemDelegateForColumn(celula.column());
        ASSERT_NE(celulaTipo, nullptr);
        // The editor is built outside the view and deleted right after setModelData, so no editor
        // is left open in the grid.
        QWidget* editor = celulaTipo->createEditor(j.DBGrid1->viewport(), QStyleOptionViewItem(), celula);
        auto* combo = qobject_cast<QComboBox*>(editor);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->count(), 16);
        // Types are numbered from 1 in the 16-entry list: tipo 2 selects index 1, the text of
        // TiposAlteracao()[1].
        combo->setCurrentIndex(tipo - 1);
        celulaTipo->setModelData(combo, modelo, celula);
        delete editor;
    }

    // Null until Abrir; TearDown deletes the window through it.
    QPointer<TFrmDotacao> janela;
};

TEST_F(DotacaoWindow, FiltraPorEntidadeEMesDoAno)
{
    // The window reads its starting month from the parameters file, so COMBOMES 2 makes it open on
    // March.
    IniFile ini(TExecucaoGeracao::CaminhoParametros());
    ini.WriteInteger(TExecucaoGeracao::SecaoParametros, QStringLiteral("COMBOMES"), 2);
    TFrmDotacao& j = Abrir();
    EXPECT_TRUE(j.ComboTipoENT->isEnabled());
    EXPECT_EQ(j.ComboMes->currentText(), QStringLiteral("03 - MARÇO"));
    EXPECT_EQ(j.ComboTipoENT->currentText(), QStringLiteral("0001 - PREFEITURA MUNICIPAL"));
    // Entity 1 in March lists only alteration 1; alteration 4 is March of 2016 and stays out.
    EXPECT_EQ(Lancamentos(j), QList<int>({ 1 }));
    Capturar(j, QStringLiteral("dotacao"));
    j.ComboTipoENT->setCurrentIndex(1);
    // Entity 2's March holds alteration 3 alone, and its April nothing.
    EXPECT_EQ(Lancamentos(j), QList<int>({ 3 }));
    j.ComboMes->setCurrentIndex(3);
    EXPECT_TRUE(Lancamentos(j).isEmpty());
    // Without a month, only the entity filter applies (and only the database's year).
    j.ComboTipoENT->setCurrentIndex(0);
    j.ComboMes->setCurrentIndex(-1);
    EXPECT_EQ(Lancamentos(j), QList<int>({ 1, 2 }));

    // A title click sorts by the alterations' own columns only.
    auto* modelo = static_cast<DataSetModel*>(j.DBGrid1->model());
    // Sorting by VALOR puts 300.00 (alteration 2) before 1500.50 (alteration 1); CATEC comes from
    // DESDIS, so its click keeps the VALOR order.
    emit j.DBGrid1->horizontalHeader()->sectionClicked(modelo->columnOfField(QStringLiteral("VALOR")));
    EXPECT_EQ(Lancamentos(j), QList<int>({ 2, 1 }));
    emit j.DBGrid1->horizontalHeader()->sectionClicked(modelo->columnOfField(QStringLiteral("CATEC")));
    EXPECT_EQ(j.CdsDes.IndexFieldNames(), QStringLiteral("VALOR"));
    emit j.DBGrid1->horizontalHeader()->sectionClicked(modelo->columnOfField(QStringLiteral("NLANC")));
    EXPECT_EQ(j.CdsDes.IndexFieldNames(), QStringLiteral("NLANC"));
    EXPECT_EQ(Lancamentos(j), QList<int>({ 1, 2 }));
}

TEST_F(DotacaoWindow, GravaOTipoEscolhidoEMantemOResto)
{
    TFrmDotacao& j = Abrir();
    j.ComboMes->setCurrentIndex(2);
    // Type 2 for alteration 1 leaves one change pending until the save, and VALOR must still read
    // 1500.50 afterwards.
    EscolherTipo(j, 1, 2);
    EXPECT_EQ(j.CdsDes.ChangeCount(), 1);
    j.BtnGravar->click();
    EXPECT_EQ(dialogos->Texts(), QStringList({ QStringLiteral("Salvo com sucesso!") }));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT TIPO_MS FROM DESALD WHERE NLANC = 1")).toString(),
        QStringLiteral("02 - Suplementação – Excesso de Arrecadação"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT VALOR FROM DESALD WHERE NLANC = 1")).toDouble(), 1500.50);
    // After a successful save nothing is pending and March still lists alteration 1 alone.
    EXPECT_EQ(j.CdsDes.ChangeCount(), 0);
    EXPECT_EQ(Lancamentos(j), QList<int>({ 1 }));
}

// A type picked in the cell's list and left open there (the focus still in the cell, "Gravar"
// pressed by its key) was not saved, yet "Salvo com sucesso!" was said: the save posts the open
// cell first, as leaving the window does.
TEST_F(DotacaoWindow, GravarLevaOTipoAindaAbertoNaCelula)
{
    TFrmDotacao& j = Abrir();
    // The editor is opened with edit(), its list closed and index 4 set, so when Gravar is clicked
    // the choice exists only in the open combo.
    const QModelIndex celula = CelulaDoTipoDoLancamento1(j);
    ASSERT_TRUE(celula.isValid());
    j.DBGrid1->setFocus();
    j.DBGrid1->setCurrentIndex(celula);
    j.DBGrid1->edit(celula);
    auto* combo = qobject_cast<QComboBox*>(j.DBGrid1->indexWidget(celula));
    ASSERT_NE(combo, nullptr);
    combo->hidePopup();
    combo->setCurrentIndex(4);
    j.BtnGravar->click();
    EXPECT_EQ(dialogos->Texts(), QStringList({ QStringLiteral("Salvo com sucesso!") }));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT TIPO_MS FROM DESALD WHERE NLANC = 1")).toString(),
        TFrmDotacao::TiposAlteracao()[4]);
}

// A stored type the list lacks was replaced by the list's first when Enter was pressed on its
// drop-down; "Fechar" dropped the types chosen and not saved without a word.
TEST_F(DotacaoWindow, TipoForaDaListaMantidoEFecharPerguntaAntesDeDescartar)
{
    // Gives alteration 1 a stored type that matches none of the list's entries.
    banco->Execute(
        QStringLiteral("UPDATE DESALD SET TIPO_MS = '99 - TIPO DE OUTRO SISTEMA' WHERE NLANC = 1"));
    TFrmDotacao& j = Abrir();
    const QModelIndex celula = CelulaDoTipoDoLancamento1(j);
    ASSERT_TRUE(celula.isValid());
    j.DBGrid1->setCurrentIndex(celula);
    j.DBGrid1->edit(celula);
    QComboBox* combo = nullptr;
    // The open editor is the visible combo among the viewport's children; if its list popped up,
    // the first Return closes it, and the second is Enter on the combo itself.
    for (QComboBox* aberto : j.DBGrid1->viewport()->findChildren<QComboBox*>())
        if (aberto->isVisible())
            combo = aberto;
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("99 - TIPO DE OUTRO SISTEMA"));
    if (combo->view()->isVisible())
        QTest::keyClick(combo->view(), Qt::Key_Return);
    QTest::keyClick(combo, Qt::Key_Return);
    // Pending events run before the checks, so whatever the Enter set off has been handled; the
    // row must still hold the foreign type with nothing pending.
    QCoreApplication::processEvents();
    EXPECT_EQ(j.CdsDes.ChangeCount(), 0);
    EXPECT_EQ(j.CdsDes.FieldByName(QStringLiteral("TIPO_MS")).AsString().trimmed(),
        QStringLiteral("99 - TIPO DE OUTRO SISTEMA"));

    EscolherTipo(j, 1, 2);
    // Answer 2 cancels the close, so the window and the pending type stay; answer 1 closes without
    // saving, and the database keeps the 99 type.
    dialogos->choiceAnswers = { 2 }; // Cancelar
    j.BtnFechar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Gravar as alterações?"));
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(j.CdsDes.ChangeCount(), 1);
    dialogos->choiceAnswers = { 1 }; // Não
    j.BtnFechar->click();
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT TIPO_MS FROM DESALD WHERE NLANC = 1")).toString(),
        QStringLiteral("99 - TIPO DE OUTRO SISTEMA"));
}

TEST_F(DotacaoWindow, GravacaoRecusadaNaoGravaNadaEMantemOEscolhido)
{
    // Moving alteration 3 to ficha 60 puts it in entity 1's March, so one save carries type 16 for
    // alteration 1 and the refused type 13 for alteration 3.
    banco->Execute(QStringLiteral("UPDATE DESALD SET FICHA = 60 WHERE NLANC = 3"));
    TFrmDotacao& j = Abrir();
    j.ComboMes->setCurrentIndex(2);
    ASSERT_EQ(Lancamentos(j), QList<int>({ 1, 3 }));
    EscolherTipo(j, 1, 16);
    EscolherTipo(j, 3, 13);
    j.BtnGravar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!")));
    // Even alteration 1's valid type is not stored: the refusal leaves the database without any
    // part of the save, while both choices stay pending in the dataset.
    EXPECT_TRUE(banco->Scalar(QStringLiteral("SELECT TIPO_MS FROM DESALD WHERE NLANC = 1")).isNull());
    EXPECT_EQ(j.CdsDes.ChangeCount(), 2);
    ASSERT_TRUE(j.CdsDes.Locate(QStringLiteral("NLANC"), 1));
    EXPECT_EQ(j.CdsDes.FieldByName(QStringLiteral("TIPO_MS")).AsString(),
        QStringLiteral("16 - Suplementação - Nova Fonte de Recurso"));
}

// Another entity or month chosen read the list again over the types chosen and not saved.
TEST_F(DotacaoWindow, OutraEntidadeOuMesComTipoEscolhidoPergunta)
{
    const QString tipo = QStringLiteral("SELECT COALESCE(TIPO_MS, '') FROM DESALD WHERE NLANC = 1");
    // The first group opens the window on entity 1's March, picks type 2 for alteration 1, reads
    // the stored type with NULL as empty text and resets it to NULL. The two values are what that
    // read gives for no type and for type 2. Each name-and-index pair is a combo change to check,
    // and the last callback picks type 13.
    sicom::test::ConferirTrocaComPendentes(
        { [this]() -> QWidget* {
             TFrmDotacao& j = Abrir();
             j.ComboTipoENT->setCurrentIndex(0);
             j.ComboMes->setCurrentIndex(2); // March, with alteration 1 of entity 1
             return &j;
         },
            [](QWidget& j) { EscolherTipo(static_cast<TFrmDotacao&>(j), 1, 2); },
            [&] { return banco->Scalar(tipo); },
            [] { banco->Execute(QStringLiteral("UPDATE DESALD SET TIPO_MS = NULL WHERE NLANC = 1")); },
            QVariant(QString()), QVariant(TFrmDotacao::TiposAlteracao()[1]) },
        { { QStringLiteral("ComboTipoENT"), 1 }, { QStringLiteral("ComboMes"), 3 } }, *dialogos,
        [](QWidget& j) { EscolherTipo(static_cast<TFrmDotacao&>(j), 1, 13); }); // refused by the database
}

} // namespace

} // namespace SICOM_UNITY_ID
