#pragma once

// The entry forms' grids: each field with its caption, beside it or over it, and the text fields
// whose letters are kept in capitals as they are typed.

class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QString;
class QWidget;

namespace sicom {

// The caption at (linha, coluna) of grade and the field at its right, over colunas columns; the
// caption belongs to the grid's widget. Returns the caption.
QLabel* RotuloAoLado(
    QGridLayout* grade, int linha, int coluna, const QString& texto, QWidget* campo, int colunas = 1);
QLabel* RotuloAoLado(
    QGridLayout* grade, int linha, int coluna, const QString& texto, QLayout* campo, int colunas = 1);

// The caption at (linha, coluna) of grade and the field under it, both over colunas columns.
QLabel* RotuloAcima(
    QGridLayout* grade, int linha, int coluna, const QString& texto, QWidget* campo, int colunas = 1);

// Letters typed into campo become capitals at once, the cursor staying where it was, within the
// code page (MaiusculasWindows1252); the field is marked so, and what is read of it for a save
// (CaixaDoCampo) is in capitals too, whatever reached it (a pasted or stored text).
void MaiusculasAoDigitar(QLineEdit* campo);
// The same in small letters.
void MinusculasAoDigitar(QLineEdit* campo);
// texto in the case campo was declared with (unchanged for a field without one).
QString CaixaDoCampo(const QWidget* campo, const QString& texto);

} // namespace sicom
