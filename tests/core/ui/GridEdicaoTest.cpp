#include "common/DigitarNaGrade.h"
#include "core/base/Dialogs.h"
#include "core/data/ClientDataSet.h"
#include "core/data/DataSetModel.h"
#include "core/ui/CampoData.h"
#include "core/ui/CampoValor.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace sicom;

namespace SICOM_UNITY_ID {

using Forma = TGORVDBGridConsulta::FormaCelula;
using Tipo = TGORVDBGridConsulta::TipoCelula;

// The file's names apart from those of the other sources compiled with it in one batch.
namespace grid_edicao_test {

namespace {

enum Coluna { FONTE, VALOR, CODIGO, SERIE, CLASSE, SALDO, DATA };

// A grid typed into as a user does: every column of one row, each of its own kind.
class GridEdicao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.AddField("FONTE", FieldType::Integer);
        ds.AddField("VALOR", FieldType::Float);
        ds.AddField("CODIGO", FieldType::String, 4);
        ds.AddField("SERIE", FieldType::String, 3);
        ds.AddField("CLASSE", FieldType::String, 1);
        ds.AddField("SALDO", FieldType::Numeric, 14, 2);
        ds.AddField("DATA", FieldType::Date);
        ds.CreateDataSet();
        ds.AppendRecord({ 7, 3000.0, "0101", "A", "1", 10.0, QDate(2017, 2, 25) });
        ds.MergeChangeLog();
        grid = std::make_unique<TGORVDBGridConsulta>();
        grid->SetDataSet(&ds);
        grid->Model()->setReadOnly(false);
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
            | QAbstractItemView::AnyKeyPressed);
        grid->SetFormaCelula(QStringLiteral("CODIGO"), Forma { Tipo::Digitos });
        Forma classes { Tipo::Lista };
        classes.opcoes = { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5") };
        grid->SetFormaCelula(QStringLiteral("CLASSE"), classes);
        Forma saldo { Tipo::Valor };
        saldo.negativo = true;
        grid->SetFormaCelula(QStringLiteral("SALDO"), saldo);
        grid->resize(700, 120);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    // Types texto over the cell of the first row; returns the editor's text before Enter.
    QString Digitar(int coluna, const QString& texto, const QString& tela = {})
    {
        return test::DigitarNaGrade(grid.get(), grid->model()->index(0, coluna), texto, tela);
    }

    QVariant Guardado(int coluna) { return ds.VisibleValue(0, coluna); }

    ScopedScriptedDialogs dialogos;
    ClientDataSet ds { "Celulas" };
    std::unique_ptr<TGORVDBGridConsulta> grid;
};

} // namespace

// A typed amount is read as the entry windows read it; "3000.50" is refused and never taken for
// 300050, as a locale spin box would take it.
TEST_F(GridEdicao, AmountCellsReadAsTheEntryWindows)
{
    struct Caso
    {
        const char* digitado;
        double guardado; // the stored value after Enter
        const char* mensagem; // empty: none
    };
    const Caso casos[] = {
        { "3000.50", 3000.0,
            "Valor inválido no campo \"VALOR\": \"3000.50\".\nInforme o valor como 1.234,56." },
        { "3.000,50", 3000.5, "" },
        { "1234,5", 1234.5, "" },
        { "-1", 1234.5, "O campo \"VALOR\" não aceita valor negativo: \"-1\"." },
        { "12,345", 1234.5,
            "Valor inválido no campo \"VALOR\": \"12,345\".\nInforme o valor como 1.234,56." },
        // Letters go into the cell's editor and are refused with the rest, never dropped.
        { "xyz", 1234.5, "Valor inválido no campo \"VALOR\": \"xyz\".\nInforme o valor como 1.234,56." },
        { "1e5", 1234.5, "Valor inválido no campo \"VALOR\": \"1e5\".\nInforme o valor como 1.234,56." },
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        dialogos->records.clear();
        Digitar(VALOR, QString::fromUtf8(c.digitado), QStringLiteral("grade_valor_%1").arg(++n));
        EXPECT_DOUBLE_EQ(Guardado(VALOR).toDouble(), c.guardado);
        EXPECT_EQ(dialogos->Texts().join(u'|'), QString::fromUtf8(c.mensagem));
    }
    EXPECT_FALSE(QApplication::activePopupWidget());
    // A column that takes negative amounts takes them, exactly in cents.
    dialogos->records.clear();
    Digitar(SALDO, QStringLiteral("-1.234,56"));
    EXPECT_TRUE(dialogos->records.isEmpty());
    EXPECT_EQ(Guardado(SALDO).toLongLong(), -123456);
}

// Whole-number cells refuse what the field cannot hold instead of wrapping it; code and text cells
// take what is typed, whole, and refuse aloud what is not digits or is wider than the field (keys
// used to be dropped: "x1-2" stored 12, "123456" stored 1234).
TEST_F(GridEdicao, WholeNumbersAndCodesAreCheckedWithTheirWidth)
{
    struct Caso
    {
        int coluna;
        const char* digitado;
        const char* guardado; // the cell's value after Enter, as text
        const char* mensagem; // empty: none
    };
    const Caso casos[] = {
        { FONTE, "99999999999", "7",
            "Número inválido no campo \"FONTE\": \"99999999999\".\nInforme um número inteiro de 0 a "
            "2147483647." },
        { FONTE, "-3", "7",
            "Número inválido no campo \"FONTE\": \"-3\".\nInforme um número inteiro de 0 a 2147483647." },
        { FONTE, "2147483647", "2147483647", "" },
        { CODIGO, "x1-2", "0101", "O campo \"CODIGO\" aceita somente algarismos: \"x1-2\"." },
        { CODIGO, "123456", "0101", "O campo \"CODIGO\" aceita no máximo 4 caracteres: \"123456\"." },
        { CODIGO, "1234", "1234", "" },
        { SERIE, "ab,c.d", "A", "O campo \"SERIE\" aceita no máximo 3 caracteres: \"ab,c.d\"." },
        { SERIE, "ab,", "ab,", "" },
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        dialogos->records.clear();
        EXPECT_EQ(
            Digitar(c.coluna, QString::fromUtf8(c.digitado), QStringLiteral("grade_inteiro_%1").arg(++n)),
            QString::fromUtf8(c.digitado));
        EXPECT_EQ(Guardado(c.coluna).toString(), QString::fromUtf8(c.guardado));
        EXPECT_EQ(dialogos->Texts().join(u'|'), QString::fromUtf8(c.mensagem));
    }
}

// The read of a typed text, for each kind, without the editor.
TEST_F(GridEdicao, TypedTextsAreReadByTheColumnsKind)
{
    struct Caso
    {
        int coluna;
        const char* texto;
        QVariant valor; // invalid: refused
    };
    const Caso casos[] = {
        { FONTE, "12", QVariant(qint64(12)) },
        { FONTE, "2147483648", QVariant() },
        { FONTE, "1,00", QVariant() },
        { VALOR, "1.234,56", QVariant(1234.56) },
        { VALOR, "1234.56", QVariant() },
        { CODIGO, "12a", QVariant() },
        { CODIGO, "12345", QVariant() },
        { CLASSE, "5", QVariant(QStringLiteral("5")) },
        { CLASSE, "7", QVariant() },
        { CLASSE, "a", QVariant() },
        // Blanks around a text are dropped, as the entry fields drop them.
        { SERIE, " ab ", QVariant(QStringLiteral("ab")) },
        { SERIE, "a b", QVariant(QStringLiteral("a b")) },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const TGORVDBGridConsulta::Digitado lido = grid->LerCelula(c.coluna, QString::fromUtf8(c.texto));
        EXPECT_EQ(lido.recusa.isEmpty(), c.valor.isValid()) << lido.recusa.toStdString();
        if (c.valor.isValid()) {
            EXPECT_EQ(lido.valor, c.valor);
        }
    }
}

// An amount or a date typed into a cell is taken or refused by the entry fields' own rule, with
// their own words: the cell and the field never differ on what a text is.
TEST_F(GridEdicao, AmountAndDateCellsRefuseAsTheEntryFields)
{
    const struct
    {
        int coluna;
        const char* texto;
    } casos[] = {
        { VALOR, "1.234,56" },
        { VALOR, "3000.50" },
        { VALOR, "1e5" },
        { VALOR, "-1" },
        { VALOR, "12345678901,00" },
        { SALDO, "-1.234,56" },
        { DATA, "25022017" },
        { DATA, "5/3/17" },
        { DATA, "31/02/2017" },
        { DATA, "01/01/1900" },
        { DATA, "2a5/12/2016" },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        const QString texto = QString::fromUtf8(caso.texto);
        const QString titulo = grid->model()->headerData(caso.coluna, Qt::Horizontal).toString();
        ScopedScriptedDialogs campoDialogos; // what the field says
        bool aceito = false;
        QVariant lido;
        if (caso.coluna == DATA) {
            TCampoData campo(titulo);
            campo.setText(texto);
            aceito = campo.Conferir();
            lido = campo.date();
        } else {
            TCampoValor campo(titulo);
            campo.DefinirSinal(
                caso.coluna == SALDO ? TCampoValor::Sinal::QualquerSinal : TCampoValor::Sinal::NaoNegativo);
            campo.setText(texto);
            aceito = campo.Conferir();
            bool valido = false;
            lido = campo.Valor(&valido).value_or(0.0);
        }
        const TGORVDBGridConsulta::Digitado celula = grid->LerCelula(caso.coluna, texto);
        EXPECT_EQ(celula.recusa, campoDialogos->Texts().join(u'|'));
        EXPECT_EQ(celula.recusa.isEmpty(), aceito);
        if (aceito) {
            EXPECT_EQ(celula.valor, lido);
        }
    }
    // A date typed into the cell is stored as the field would store it.
    dialogos->records.clear();
    Digitar(DATA, QStringLiteral("25122016"));
    EXPECT_TRUE(dialogos->records.isEmpty());
    EXPECT_EQ(Guardado(DATA).toDate(), QDate(2016, 12, 25));
}

// A refused cell's message is a real modal box: it takes the focus and gives it back when closed.
// The keys typed next land in the grid, on the refused cell (they used to go nowhere: the box gave
// the focus back to the cell's editor, closed meanwhile).
TEST_F(GridEdicao, AfterARefusedCellTheNextKeysLandOnIt)
{
    // The grid in a window among other fields, as the windows lay it out.
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(new QLineEdit(&janela));
    layout->addWidget(grid.get());
    layout->addWidget(new QPushButton(QStringLiteral("Confirmar"), &janela));
    const auto devolver = qScopeGuard([this] { grid->setParent(nullptr); });
    janela.resize(700, 240);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    std::unique_ptr<Dialogs> anteriores = installDialogs(std::make_unique<QtDialogs>());
    const auto restaurar = qScopeGuard([&anteriores] { installDialogs(std::move(anteriores)); });
    QStringList vistas;
    QTimer fechar; // answers each box as the user does, so no box waits for anyone
    fechar.setInterval(20);
    QObject::connect(&fechar, &QTimer::timeout, [&vistas] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            vistas.append(caixa->text());
            caixa->accept();
        }
    });
    fechar.start();
    Digitar(VALOR, QStringLiteral("1e5"));
    // Until the refusal was shown and answered (a second box would stand open or be counted).
    EXPECT_TRUE(QTest::qWaitFor(
        [&vistas] { return !vistas.isEmpty() && !QApplication::activeModalWidget(); }, 60000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(vistas,
        QStringList {
            QStringLiteral("Valor inválido no campo \"VALOR\": \"1e5\".\nInforme o valor como 1.234,56.") });
    EXPECT_DOUBLE_EQ(Guardado(VALOR).toDouble(), 3000.0);
    // The window behind a closed box is active again, as a window manager makes it.
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    EXPECT_TRUE(QApplication::focusWidget() == grid.get() || grid->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, VALOR));
    // Typed as on a keyboard: into whatever holds the focus.
    for (const char tecla : { '2', '5', '0', '0' })
        QTest::keyClick(janela.windowHandle(), Qt::Key(tecla));
    QTest::keyClick(janela.windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_DOUBLE_EQ(Guardado(VALOR).toDouble(), 2500.0);
}

// The account-class cell offers its classes, and only those.
TEST_F(GridEdicao, ListCellsOfferTheirValues)
{
    const QModelIndex celula = grid->model()->index(0, CLASSE);
    grid->setCurrentIndex(celula);
    grid->edit(celula);
    auto* lista = grid->findChild<QComboBox*>(QStringLiteral("EditorCelula"));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->count(), 5);
    EXPECT_EQ(lista->currentText(), QStringLiteral("1"));
    lista->setCurrentIndex(3);
    QTest::keyClick(lista, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Guardado(CLASSE).toString(), QStringLiteral("4"));
}

} // namespace grid_edicao_test

} // namespace SICOM_UNITY_ID
