/*
 * Places captions and fields in a QGridLayout, making each caption its field's buddy, and keeps a
 * text field's letters in one case. The case is stored as a property on the field, a handler
 * rewrites each edit, and CaixaDoCampo reads the same property to convert any text for that field.
 */
#include "core/ui/GradeCampos.h"

#include "core/base/Windows1252.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace sicom {

namespace {

QLabel* NovoRotulo(QGridLayout* grade, int linha, int coluna, const QString& texto, int colunas)
{
    auto* rotulo = new QLabel(texto, grade->parentWidget());
    grade->addWidget(rotulo, linha, coluna, 1, colunas);
    return rotulo;
}

} // namespace

QLabel* RotuloAoLado(
    QGridLayout* grade, int linha, int coluna, const QString& texto, QWidget* campo, int colunas)
{
    // The caption takes one column and the field starts just right of it: with coluna 0 and
    // colunas 3, the field fills columns 1 to 3.
    QLabel* rotulo = NovoRotulo(grade, linha, coluna, texto, 1);
    // The field's caption, which a refusal of what was typed in it names.
    rotulo->setBuddy(campo);
    grade->addWidget(campo, linha, coluna + 1, 1, colunas);
    return rotulo;
}

QLabel* RotuloAoLado(
    QGridLayout* grade, int linha, int coluna, const QString& texto, QLayout* campo, int colunas)
{
    QLabel* rotulo = NovoRotulo(grade, linha, coluna, texto, 1);
    // A row's caption names its first field (a code before its look-up button and name).
    if (campo->count() > 0)
        if (QWidget* primeiro = campo->itemAt(0)->widget())
            rotulo->setBuddy(primeiro);
    grade->addLayout(campo, linha, coluna + 1, 1, colunas);
    return rotulo;
}

QLabel* RotuloAcima(
    QGridLayout* grade, int linha, int coluna, const QString& texto, QWidget* campo, int colunas)
{
    QLabel* rotulo = NovoRotulo(grade, linha, coluna, texto, colunas);
    rotulo->setBuddy(campo);
    // The field goes on the next row under the same columns, so linha + 1 must be free.
    grade->addWidget(campo, linha + 1, coluna, 1, colunas);
    return rotulo;
}

namespace {

const char* const kCaixa = "sicomCaixa";
// The values start at 1 so that a field without the property reads as 0 and keeps its text
// unchanged.
enum Caixa { Alta = 1, Baixa = 2 };

void CaixaAoDigitar(QLineEdit* campo, Caixa caixa)
{
    campo->setProperty(kCaixa, int(caixa));
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        // textEdited comes only from typing, not from setText, so the rewrite doesn't retrigger
        // itself; the cursor is saved because setText moves it to the end.
        const int posicao = campo->cursorPosition();
        campo->setText(CaixaDoCampo(campo, texto));
        campo->setCursorPosition(posicao);
    });
}

} // namespace

void MaiusculasAoDigitar(QLineEdit* campo)
{
    CaixaAoDigitar(campo, Alta);
}

void MinusculasAoDigitar(QLineEdit* campo)
{
    CaixaAoDigitar(campo, Baixa);
}

QString CaixaDoCampo(const QWidget* campo, const QString& texto)
{
    switch (campo ? campo->property(kCaixa).toInt() : 0) {
    case Alta:
        return MaiusculasWindows1252(texto);
    case Baixa:
        return MinusculasWindows1252(texto);
    default:
        return texto;
    }
}

} // namespace sicom
