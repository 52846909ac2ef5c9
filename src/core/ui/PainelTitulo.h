#pragma once

#include <QWidget>

#include <initializer_list>

class QKeyEvent;
class QPushButton;

namespace sicom {

// The title bar of the windows: the title in white bold on a teal gradient.
class TPainelTitulo : public QWidget
{
public:
    // Janela: the base windows' bar (29 pixels, teal to a lighter teal from left to right);
    // Pesquisa: the look-up windows' (33 pixels, $00A7A653 down to black).
    enum class Estilo { Janela, Pesquisa };

    explicit TPainelTitulo(QWidget* parent = nullptr, Estilo estilo = Estilo::Janela);
    // A window's title panel (PnTitulo) showing texto.
    static TPainelTitulo* Novo(QWidget* janela, const QString& texto, Estilo estilo = Estilo::Janela);

    QString Texto() const { return m_texto; }
    void SetTexto(const QString& texto);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_texto;
    Estilo m_estilo;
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
