#pragma once

// The pieces the settings windows are built of: the action bars and their buttons, the list
// windows' layout, a window's name, title and size, a grid's column widths.

#include <QString>

#include <functional>

class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// A button of the windows' action bar with its picture of the register image list (0 confirm,
// 2 cancel, 4 new, 6 delete, 8 alter), added to the bar.
QPushButton* NovoBotao(QHBoxLayout* barra, QWidget* pai, const char* nome, const QString& texto, int figura);

// The raised frame at the foot of a window that holds its action buttons (object name
// "PnBotoes"); the buttons go into its horizontal layout.
QFrame* NovaBarraBotoes(QWidget* pai);
QHBoxLayout* LayoutBarra(QFrame* barra);

// The foot bar of a window with one action: at its right end the action's button (picture 0;
// acao runs with its errors reported) and "Fechar" (BtnFechar), which closes the window as Esc
// does.
struct BarraAcaoFechar
{
    QFrame* barra;
    QPushButton* acao;
    QPushButton* fechar;
};
BarraAcaoFechar NovaBarraAcaoFechar(
    QDialog* janela, const char* nome, const QString& texto, std::function<void()> acao);

// A register window's frame: the title panel on top, the body (with margins of its own) taking the
// room, the foot bar of buttons, edge to edge.
void DisporJanela(QWidget* janela, QWidget* titulo, QLayout* corpo, QWidget* barra);

// A list window's layout: the title panel (PnTitulo), the grid (DBGrid1), a bold hint line under it
// (LblDica) and the foot bar with "Confirmar" (BtnConfirmar) and "Fechar" (BtnFechar).
struct PartesLista
{
    TPainelTitulo* titulo;
    TGORVDBGridConsulta* grade;
    QLabel* dica;
    QPushButton* confirmar;
    QPushButton* fechar;
};
PartesLista MontarJanelaLista(QWidget* janela, const QString& titulo, const QString& dica);

// Name, title, size and the register windows' background of a window.
void PrepararJanela(QWidget* janela, const char* nome, const QString& titulo, int largura, int altura);

// Columns as wide as their titles and the values shown, none wider than maxima (long texts are
// cut rather than pushing the others out of sight); the fields that can be typed in at least
// minimaEditavel wide, leaving room for what is typed.
void AjustarColunas(TGORVDBGridConsulta* grade, int minimaEditavel = 0, int maxima = 320);

} // namespace sicom
