/*
 * Tests three groups of window helpers. ORDENA_GRID sorts a ClientDataSet by a field on each
 * header click and mirrors the sort in a QTableView's header. Desabilita and Abilita switch a form
 * between browse and edit modes, enabling, colouring and clearing each widget according to its
 * class, tag, data-field property, component kind and name. ShowMessageEspecial builds a choice
 * box through the scripted dialogs recorder, whose records and button lists the tests read back.
 * The fixtures build the data set and the widget tree anew for every test.
 */
#include "core/base/Dialogs.h"
#include "core/data/ClientDataSet.h"
#include "core/ui/FuncoesJanelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// ---- ORDENA_GRID

class FuncoesOrdenaGrid : public ::testing::Test
{
protected:
    // Three records out of order on both fields, so every sort moves a different record to the
    // front.
    void SetUp() override
    {
        data.AddField("CODIGO", FieldType::Integer);
        data.AddField("NOME", FieldType::String, 20);
        data.CreateDataSet();
        data.AppendRecord({ 2, "Bruno" });
        data.AppendRecord({ 1, "Carla" });
        data.AppendRecord({ 3, "Ana" });
        // The model holds only empty rows; the grid needs it for a current index and a header sort
        // indicator.
        model.setColumnCount(2);
        model.setRowCount(3);
        grid.setModel(&model);
    }

    // Reads the current record, which ORDENA_GRID is expected to leave on the first one.
    QString FirstName() { return data.FieldByName("NOME").AsString(); }

    ClientDataSet data;
    QStandardItemModel model;
    QTableView grid;
};

// Trace of the table: NOME first sorts ascending (Ana), a second click on it descends (Carla), a
// third ascends again; switching to CODIGO starts ascending (code 1, Carla), then descends (code
// 3, Ana); going back to NOME starts ascending again.
TEST_F(FuncoesOrdenaGrid, ClicksToggleAscendingAndDescendingAndStartOnTheFirstRow)
{
    const struct
    {
        const char* field;
        int column;
        const char* first;
        Qt::SortOrder order;
    } clicks[] = { { "NOME", 1, "Ana", Qt::AscendingOrder }, { "NOME", 1, "Carla", Qt::DescendingOrder },
        { "NOME", 1, "Ana", Qt::AscendingOrder }, { "CODIGO", 0, "Carla", Qt::AscendingOrder },
        { "CODIGO", 0, "Ana", Qt::DescendingOrder }, { "NOME", 1, "Ana", Qt::AscendingOrder } };
    for (const auto& click : clicks) {
        // Each click starts from the last record and the last row, so returning to record 1 and
        // row 0 is really checked.
        data.Last();
        grid.setCurrentIndex(model.index(2, 1));
        ORDENA_GRID(&data, click.field, &grid, click.column);
        EXPECT_EQ(data.RecNo(), 1) << click.field;
        EXPECT_EQ(FirstName(), click.first) << click.field;
        EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), click.column);
        EXPECT_EQ(grid.horizontalHeader()->sortIndicatorOrder(), click.order);
        EXPECT_EQ(grid.currentIndex().row(), 0);
    }
}

TEST_F(FuncoesOrdenaGrid, WorksWithoutAGridAndIgnoresAMissingOrClosedDataSet)
{
    // Without a grid the data set is still sorted; the first record then has code 1.
    ORDENA_GRID(&data, "CODIGO");
    EXPECT_EQ(data.FieldByName("CODIGO").AsInteger(), 1);
    // A null data set is ignored, with a grid given or not.
    ORDENA_GRID(nullptr, "CODIGO", &grid, 0);
    data.Close();
    ORDENA_GRID(&data, "NOME", &grid, 1);
    // A closed data set is not sorted again: its index fields stay CODIGO from the first call.
    EXPECT_EQ(data.IndexFieldNames(), "CODIGO");
}

// ---- Desabilita / Abilita

class FuncoesModoEdicao : public ::testing::Test
{
protected:
    // Creates a widget of type W inside parent, with the tag and optional data-field properties
    // the mode helpers read; parent must already have a layout.
    template <typename W>
    W* Add(QWidget* parent, const char* name, int tag = 0, const char* dataField = nullptr)
    {
        auto* widget = new W(parent);
        widget->setObjectName(name);
        widget->setProperty(kTagProperty, tag);
        if (dataField)
            widget->setProperty(kDataFieldProperty, dataField);
        parent->layout()->addWidget(widget);
        return widget;
    }

    void SetUp() override
    {
        // The form needs its layout before the first Add, which calls parent->layout().
        new QVBoxLayout(&form);
        auto* tabs = Add<QTabWidget>(&form, "PageControl");
        auto* page = new QWidget;
        new QVBoxLayout(page);
        tabs->addTab(page, "Dados"); // components on a page still belong to the form

        plainEdit = Add<QLineEdit>(page, "EdtBusca");
        dataEdit = Add<QLineEdit>(page, "EdtNome", 0, "NOME");
        keptMemo = Add<QPlainTextEdit>(page, "MemoAjuda", 99);
        plainMemo = Add<QPlainTextEdit>(page, "MemoObs");
        plainCombo = Add<QComboBox>(page, "ComboTipo");
        dataCombo = Add<QComboBox>(page, "ComboUf", 0, "UF");
        check = Add<QCheckBox>(page, "CkAtivo");
        date = Add<QDateEdit>(page, "EdtData");
        radio = Add<QGroupBox>(page, "RgTipo", 0, "TIPO");
        plainBox = Add<QGroupBox>(page, "GbOutro");
        speed = Add<QToolButton>(page, "SpeedButton1");
        grid2 = Add<QTableView>(page, "GridTag2", 2);
        grid55 = Add<QTableView>(page, "GridTag55", 55);
        grid = Add<QTableView>(page, "Grid");
        btnOk = Add<QPushButton>(&form, "BtnOk");
        btnCancelar2 = Add<QPushButton>(&form, "BtnCancelar", 2);
        btnIncluir = Add<QPushButton>(&form, "BtnIncluir");
        btnExcluir2 = Add<QPushButton>(&form, "BtnExcluir", 2);
        // These four carry the RzBitBtn component kind, so the table can set them against plain
        // push buttons whose names and tags are close.
        rzCancel99 = Add<QPushButton>(&form, "BTNCANCEL", 99);
        rzOk2 = Add<QPushButton>(&form, "btnok", 2);
        rzOk = Add<QPushButton>(&form, "BtnOk2Rz"); // not one of the confirm names
        rzAlterar2 = Add<QPushButton>(&form, "BtnAlterar", 2);
        for (QPushButton* framed : { rzCancel99, rzOk2, rzOk, rzAlterar2 })
            framed->setProperty(kComponentKindProperty, "RzBitBtn");

        for (QLineEdit* edit : { plainEdit, dataEdit })
            edit->setText("texto");
        for (QPlainTextEdit* memo : { keptMemo, plainMemo })
            memo->setPlainText("texto");
        for (QComboBox* combo : { plainCombo, dataCombo }) {
            combo->addItems({ "A", "B" });
            combo->setCurrentIndex(1);
        }
        // A check box inside the radio group, so the group is a parent of other controls in this
        // tree.
        auto* inner = new QCheckBox("dentro", radio);
        (void)inner;
        form.setProperty(kTagProperty, 0);
    }

    // The Base role is the field background colour the mode helpers are expected to paint.
    static QColor Base(QWidget* w) { return w->palette().color(QPalette::Base); }

    QWidget form;
    QLineEdit *plainEdit, *dataEdit;
    QPlainTextEdit *keptMemo, *plainMemo;
    QComboBox *plainCombo, *dataCombo;
    QCheckBox* check;
    QDateEdit* date;
    QGroupBox *radio, *plainBox;
    QToolButton* speed;
    QTableView *grid2, *grid55, *grid;
    QPushButton *btnOk, *btnCancelar2, *btnIncluir, *btnExcluir2, *rzCancel99, *rzOk2, *rzOk, *rzAlterar2;
};

TEST_F(FuncoesModoEdicao, EnabledStatesFollowTheModeTable)
{
    // The plain colours a field or grid is expected to get back in edit mode, taken from the
    // application palette.
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor face = QApplication::palette().color(QPalette::Button);
    struct Expect
    {
        QWidget* widget;
        bool browse; // enabled after Desabilita
        bool edit; // enabled after Abilita
        QColor browseColour; // invalid: not looked at
        QColor editColour;
    };
    // Reading the table: a grid tagged 2 is disabled in browse and enabled in edit, while an
    // untagged grid is the other way round; the grid tagged 55 behaves like the untagged one in
    // enabled state but takes the tagged colours; rzCancel99 stays enabled in both modes.
    const Expect table[] = {
        { plainEdit, false, true, kCorCinzaClaro, window },
        { dataEdit, false, true, kCorCinzaClaro, window },
        { plainMemo, false, true, kCorCinzaClaro, window },
        { plainCombo, false, true, kCorCinzaClaro, window },
        { dataCombo, false, true, kCorCinzaClaro, window },
        { date, false, true, kCorCinzaClaro, window },
        { check, false, true, {}, {} },
        { radio, false, true, {}, {} },
        { speed, false, true, {}, {} },
        { grid2, false, true, face, kCorGradeClara },
        { grid55, true, false, face, kCorGradeClara },
        { grid, true, false, kCorGradeClara, face },
        { btnOk, false, true, {}, {} },
        { btnCancelar2, true, false, {}, {} },
        { btnIncluir, true, false, {}, {} },
        { btnExcluir2, false, true, {}, {} },
        { rzCancel99, true, true, {}, {} },
        { rzOk2, true, false, {}, {} },
        { rzOk, true, false, {}, {} },
        { rzAlterar2, false, true, {}, {} },
    };
    for (int round = 0; round < 2; ++round) { // both directions, twice: no state is kept
        Desabilita(&form);
        for (const Expect& e : table) {
            EXPECT_EQ(e.widget->isEnabled(), e.browse)
                << "Desabilita " << e.widget->objectName().toStdString();
            // An invalid colour marks a widget whose background is not checked.
            if (e.browseColour.isValid()) {
                EXPECT_EQ(Base(e.widget), e.browseColour) << e.widget->objectName().toStdString();
            }
        }
        Abilita(&form);
        for (const Expect& e : table) {
            EXPECT_EQ(e.widget->isEnabled(), e.edit) << "Abilita " << e.widget->objectName().toStdString();
            if (e.editColour.isValid()) {
                EXPECT_EQ(Base(e.widget), e.editColour) << e.widget->objectName().toStdString();
            }
        }
    }
}

// Unbound edits and memos are emptied by both helpers; a widget with a data field keeps its text,
// and a plain combo loses its selection only in browse mode.
TEST_F(FuncoesModoEdicao, PlainEditsAndMemosAreClearedInBothDirections)
{
    Desabilita(&form);
    EXPECT_EQ(plainEdit->text(), "");
    EXPECT_EQ(plainMemo->toPlainText(), "");
    EXPECT_EQ(dataEdit->text(), "texto"); // a bound edit shows its field
    EXPECT_EQ(plainCombo->currentIndex(), -1);
    EXPECT_EQ(dataCombo->currentIndex(), 1);

    plainEdit->setText("de novo");
    plainMemo->setPlainText("de novo");
    plainCombo->setCurrentIndex(0);
    Abilita(&form);
    EXPECT_EQ(plainEdit->text(), "");
    EXPECT_EQ(plainMemo->toPlainText(), "");
    EXPECT_EQ(plainCombo->currentIndex(), 0); // only browse mode empties the selection
}

// A memo tagged 99 and a group box with no data field keep whatever enabled state they had: each
// is set opposite to the mode before the call and is found unchanged after it.
TEST_F(FuncoesModoEdicao, MemoWithTag99AndOtherKindsAreLeftAlone)
{
    keptMemo->setEnabled(false);
    plainBox->setEnabled(false);
    Abilita(&form);
    EXPECT_FALSE(keptMemo->isEnabled());
    EXPECT_EQ(keptMemo->toPlainText(), "texto");
    EXPECT_FALSE(plainBox->isEnabled());
    keptMemo->setEnabled(true);
    plainBox->setEnabled(true);
    Desabilita(&form);
    EXPECT_TRUE(keptMemo->isEnabled());
    EXPECT_EQ(keptMemo->toPlainText(), "texto");
    EXPECT_TRUE(plainBox->isEnabled());
}

// ---- ShowMessageEspecial

TEST(FuncoesMensagem, CustomCaptionsGoToTheButtonsInTheirOrder)
{
    // Answer 0 picks the first button shown.
    ScopedScriptedDialogs scripted;
    scripted->choiceAnswers = { 0 };
    // The buttons are shown as Yes, No, Cancel whatever order they are passed in; the captions
    // replace the first ones in that order, the second cut to 20 characters, and Cancel keeps its
    // default caption. Answer 0 is Yes, so mrYes comes back.
    const int result = ShowMessageEspecial("Deseja gravar?", TMsgDlgType::mtConfirmation,
        { TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo }, mrNo, 0,
        { "Gravar", "Uma legenda longa demais para o botão" }, QString());
    EXPECT_EQ(result, mrYes);
    ASSERT_EQ(scripted->records.size(), 1);
    EXPECT_EQ(scripted->records[0].kind, "choice");
    EXPECT_EQ(scripted->records[0].caption, "Confirmação");
    EXPECT_EQ(scripted->records[0].text, "Deseja gravar?");
    EXPECT_EQ(scripted->records[0].icon, MessageIcon::Question);
    EXPECT_EQ(scripted->choiceButtons[0], (QStringList { "Gravar", "Uma legenda longa de", "Cancelar" }));
}

TEST(FuncoesMensagem, DefaultButtonTitleAndClosing)
{
    ScopedScriptedDialogs scripted;
    // No answer: the default button (here the second) is taken.
    EXPECT_EQ(ShowMessageEspecial("x", TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel },
                  mrCancel, 0, {}, "Meu título"),
        mrCancel);
    EXPECT_EQ(scripted->records[0].caption, "Meu título");
    EXPECT_EQ(scripted->choiceButtons[0], (QStringList { "OK", "Cancelar" }));
    scripted->choiceAnswers = { -1 }; // closed with the window's button
    EXPECT_EQ(
        ShowMessageEspecial("x", TMsgDlgType::mtError, { TMsgDlgBtn::mbOK }, mrOk, 0, {}, ""), mrCancel);
    // With an empty title the caption comes from the message type: error and information each have
    // their own.
    EXPECT_EQ(scripted->records[1].caption, "Erro");
    EXPECT_EQ(scripted->records[1].icon, MessageIcon::Error);
    ShowMessageEspecial("x", TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK }, mrOk, 0, {}, "");
    EXPECT_EQ(scripted->records[2].caption, "Informação");
    // A custom-type message takes the application's display name as its caption.
    QApplication::setApplicationDisplayName("TCE/MS - SICOM");
    ShowMessageEspecial("x", TMsgDlgType::mtCustom, { TMsgDlgBtn::mbOK }, mrOk, 0, {}, "");
    EXPECT_EQ(scripted->records[3].caption, "TCE/MS - SICOM");
}

} // namespace

} // namespace SICOM_UNITY_ID
