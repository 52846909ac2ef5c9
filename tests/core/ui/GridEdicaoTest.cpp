#include "common/DigitarNaGrade.h"
#include "core/base/Dialogs.h"
#include "core/data/ClientDataSet.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "settings/CamposJanela.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace sicom;
using Forma = TGORVDBGridConsulta::FormaCelula;
using Tipo = TGORVDBGridConsulta::TipoCelula;

namespace {

enum Coluna { FONTE, VALOR, CODIGO, SERIE, CLASSE, SALDO };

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
        ds.CreateDataSet();
        ds.AppendRecord({ 7, 3000.0, "0101", "A", "1", 10.0 });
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
        grid->SetLeitorValor(&TCampoValor::LerValor);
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
