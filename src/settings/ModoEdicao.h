#pragma once

#include <QString>

class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace sicom {

// The edit mode of a register window, kept at its bar's right end: "Confirmar" (BtnOk), enabled
// with the window's fields exactly while a row is edited, and the closing button (BtnFechar),
// which reads fechar in browse mode and cancelar while a row is edited, and which Esc presses.
class ModoEdicao
{
public:
    ModoEdicao(QWidget* janela, const QString& fechar, const QString& cancelar);
    // Adds "Confirmar" and the closing button at the end of barra (pai: their parent).
    void NovosBotoes(QHBoxLayout* barra, QWidget* pai, QPushButton*& ok, QPushButton*& fechar);
    bool Editando() const;
    // Browse mode: the window's fields and "Confirmar" disabled, the closing button closes.
    void Consultar();
    // Edit mode: the window's fields and "Confirmar" enabled, the closing button cancels.
    void Editar();
    void DefinirTextos(const QString& fechar, const QString& cancelar);
    // Esc presses the closing button (when enabled), so that it cancels an edit instead of
    // closing the window behind its back; true when the key was Esc.
    bool TeclaEsc(QKeyEvent* evento);

private:
    QWidget* m_janela;
    QPushButton* m_ok = nullptr;
    QPushButton* m_fechar = nullptr;
    QString m_textoFechar;
    QString m_textoCancelar;
};

} // namespace sicom
