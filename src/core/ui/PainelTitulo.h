#pragma once

#include <QWidget>

#include <initializer_list>

class QKeyEvent;
class QPushButton;

namespace sicom {

// The title bar of the base windows: the window's title in white bold on a teal gradient.
class TPainelTitulo : public QWidget
{
public:
    explicit TPainelTitulo(QWidget* parent = nullptr);
    // A window's title panel (PnTitulo) showing texto.
    static TPainelTitulo* Novo(QWidget* janela, const QString& texto);

    QString Texto() const { return m_texto; }
    void SetTexto(const QString& texto);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_texto;
};

// Puts a top-level window in the middle of its screen.
void CentralizarNaTela(QWidget* janela);
// The same at the window's first showing only (centralizado: the window's own flag).
void CentralizarNaPrimeiraVez(QWidget* janela, bool& centralizado);

// Esc without modifiers presses the first of botoes that is visible in janela and enabled
// (when none is, nothing happens) instead of closing the window behind its handlers' back;
// true when the key was that Esc, which is then taken.
bool EscPressiona(QKeyEvent* evento, QWidget* janela, std::initializer_list<QPushButton*> botoes);

} // namespace sicom
