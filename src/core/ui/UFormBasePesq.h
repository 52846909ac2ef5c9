#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace sicom {

class TPainelTitulo;

// Base layout of the search windows: title bar, a body for the filters and the grid, the bar
// with the record navigation, new/alter/delete and confirm/cancel, and a two-pane status bar.
// Confirmar closes with Accepted, Cancelar (and Esc) with Rejected; the other handlers belong
// to the windows built on it.
class TFormBasePesq : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBasePesq(QWidget* parent = nullptr);

    TPainelTitulo* PnTitulo;
    QWidget* Corpo; // the window's filters and grid go here
    QFrame* PnConf;
    QToolButton* BtnPrimeiro;
    QToolButton* BtnAnterior;
    QToolButton* BtnProximo;
    QToolButton* BtnUltimo;
    QPushButton* BtnNovo;
    QPushButton* BtnAlterar;
    QFrame* PnExcluir; // hidden until a window shows its delete button
    QPushButton* BtnExcluir;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    QStatusBar* stsBar;
    QLabel* stspn1;
    QLabel* stspn2;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_centralizado = false;
};

} // namespace sicom
