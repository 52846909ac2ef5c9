#pragma once

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QMargins;
class QPushButton;
class QToolButton;

namespace sicom {

class TPainelTitulo;

// Base layout of the register windows: title bar, the insert/alter/delete/find/print bar, a body
// for the window's own fields and the confirm bar. The windows built on it give the buttons
// their handlers and switch between browse and edit mode with Desabilita and Abilita.
class TFormBase : public QDialog
{
    Q_OBJECT
public:
    static const QColor kCorFundo; // $00D8E9EC
    // The windows' background colour (kCorFundo) on janela.
    static void PintarFundo(QWidget* janela);
    // A raised bar of janela (object name nome, altura pixels high) into barra; its buttons go
    // into the row returned, with margens around them and espaco between them.
    static QHBoxLayout* NovaBarra(
        QFrame*& barra, QWidget* janela, const char* nome, int altura, const QMargins& margens, int espaco);

    explicit TFormBase(QWidget* parent = nullptr);

    TPainelTitulo* PnTitulo;
    QFrame* PnInc;
    QToolButton* BtnIncluir;
    QToolButton* BtnAlterar;
    QToolButton* BtnExcluir;
    QToolButton* BtnLocalizar;
    QToolButton* BtnImprimir;
    QWidget* Corpo; // the window's own fields go here
    QFrame* PnConf;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    QFrame* PnSair; // hidden until a window shows its exit button
    QPushButton* BtnSair;

public slots:
    void BtnSairClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_centralizado = false;
};

} // namespace sicom
