/*
 * Tests the helpers that lay out captioned fields in a QGridLayout and the one that turns typed
 * letters into capitals. RotuloAoLado and RotuloAcima each create a caption label, place it and
 * the field, and return the label; the test reads every cell back through PosicaoNaGrade and
 * compares row, column and both spans. MaiusculasAoDigitar is driven with simulated key presses
 * and checked for text and cursor position.
 */
#include "core/ui/GradeCampos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Row, column, row span and column span of a grid cell; the defaulted equality lets EXPECT_EQ
// compare them whole.
struct Posicao
{
    int linha, coluna, linhas, colunas;
    bool operator==(const Posicao&) const = default;
};

// This overload takes layout items, so a nested layout such as a QHBoxLayout is found as well as
// widgets.
Posicao PosicaoNaGrade(QGridLayout* grade, QLayoutItem* item)
{
    Posicao p {};
    grade->getItemPosition(grade->indexOf(item), &p.linha, &p.coluna, &p.linhas, &p.colunas);
    return p;
}

Posicao PosicaoNaGrade(QGridLayout* grade, QWidget* widget)
{
    Posicao p {};
    grade->getItemPosition(grade->indexOf(widget), &p.linha, &p.coluna, &p.linhas, &p.colunas);
    return p;
}

TEST(GradeCampos, RotuloAoLadoEAcimaPoemCadaCampoNoSeuLugar)
{
    QWidget janela;
    auto* grade = new QGridLayout(&janela);
    auto* codigo = new QLineEdit(&janela);
    auto* nome = new QLineEdit(&janela);
    auto* objeto = new QLineEdit(&janela);
    auto* linha = new QHBoxLayout();

    // Trace: a side caption takes the given cell and its field the next column, spanning the last
    // argument (1 by default); Nome at column 2 with span 3 puts the field at row 0, column 3,
    // three columns wide.
    QLabel* rotuloCodigo = RotuloAoLado(grade, 0, 0, QStringLiteral("Código"), codigo);
    QLabel* rotuloNome = RotuloAoLado(grade, 0, 2, QStringLiteral("Nome"), nome, 3);
    QLabel* rotuloLinha = RotuloAoLado(grade, 1, 0, QStringLiteral("Entidade"), linha, 5);
    // A caption above takes the given cell and span, and its field goes one row below: row 3,
    // column 1, two columns wide.
    QLabel* rotuloObjeto = RotuloAcima(grade, 2, 1, QStringLiteral("Objeto"), objeto, 2);

    const struct
    {
        QLabel* rotulo;
        QString texto;
        Posicao doRotulo;
    } rotulos[] = {
        { rotuloCodigo, QStringLiteral("Código"), { 0, 0, 1, 1 } },
        { rotuloNome, QStringLiteral("Nome"), { 0, 2, 1, 1 } },
        { rotuloLinha, QStringLiteral("Entidade"), { 1, 0, 1, 1 } },
        { rotuloObjeto, QStringLiteral("Objeto"), { 2, 1, 1, 2 } },
    };
    for (const auto& r : rotulos) {
        SCOPED_TRACE(r.texto.toStdString());
        EXPECT_EQ(r.rotulo->text(), r.texto);
        // The caption belongs to the grid's widget, as the fields do.
        EXPECT_EQ(r.rotulo->parentWidget(), &janela);
        EXPECT_EQ(PosicaoNaGrade(grade, r.rotulo), r.doRotulo);
    }
    EXPECT_EQ(PosicaoNaGrade(grade, codigo), (Posicao { 0, 1, 1, 1 }));
    EXPECT_EQ(PosicaoNaGrade(grade, nome), (Posicao { 0, 3, 1, 3 }));
    EXPECT_EQ(PosicaoNaGrade(grade, linha), (Posicao { 1, 1, 1, 5 }));
    EXPECT_EQ(PosicaoNaGrade(grade, objeto), (Posicao { 3, 1, 1, 2 }));
}

TEST(GradeCampos, MaiusculasAoDigitarMantemOCursorOndeEstava)
{
    QLineEdit campo;
    MaiusculasAoDigitar(&campo);
    QTest::keyClicks(&campo, QStringLiteral("ac"));
    EXPECT_EQ(campo.text(), QStringLiteral("AC"));
    // With the cursor between A and C, typing b gives ABC and leaves the cursor right after the B.
    campo.setCursorPosition(1);
    QTest::keyClicks(&campo, QStringLiteral("b"));
    EXPECT_EQ(campo.text(), QStringLiteral("ABC"));
    EXPECT_EQ(campo.cursorPosition(), 2);
    // Accented letters too; a text set by the program (a row shown) is left as it is.
    QTest::sendKeyEvent(QTest::Click, &campo, Qt::Key_unknown, QStringLiteral("ç"), Qt::NoModifier);
    EXPECT_EQ(campo.text(), QStringLiteral("ABÇC"));
    // Text set by the program, not typed, is not changed to capitals.
    campo.setText(QStringLiteral("minúsculas"));
    EXPECT_EQ(campo.text(), QStringLiteral("minúsculas"));
}

} // namespace

} // namespace SICOM_UNITY_ID
