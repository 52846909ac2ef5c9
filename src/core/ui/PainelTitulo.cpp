/*
 * Draws the windows' title bar and provides small window helpers. TPainelTitulo keeps a text and a
 * style and, on each paint, fills itself with a gradient and draws the text over it.
 * CentralizarNaTela places a window in the middle of its screen's available area, and
 * CentralizarNaPrimeiraVez does so once per window flag. EscPressiona turns a plain Esc into a
 * click on the first usable button.
 */
#include "core/ui/PainelTitulo.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace sicom {

TPainelTitulo::TPainelTitulo(QWidget* parent, Estilo estilo)
    : QWidget(parent)
    , m_estilo(estilo)
{
    setFixedHeight(m_estilo == Estilo::Pesquisa ? 33 : 29);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(15);
    fonte.setBold(true);
    setFont(fonte);
}

TPainelTitulo* TPainelTitulo::Novo(QWidget* janela, const QString& texto, Estilo estilo)
{
    auto* painel = new TPainelTitulo(janela, estilo);
    painel->setObjectName(QStringLiteral("PnTitulo"));
    painel->SetTexto(texto);
    return painel;
}

void TPainelTitulo::SetTexto(const QString& texto)
{
    m_texto = texto;
    update();
}

void TPainelTitulo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The base windows' bar runs from left to right, the look-up windows' from top to bottom.
    const bool pesquisa = m_estilo == Estilo::Pesquisa;
    QLinearGradient gradiente(rect().topLeft(), pesquisa ? rect().bottomLeft() : rect().topRight());
    gradiente.setColorAt(0, pesquisa ? QColor(83, 166, 167) : QColor(64, 128, 128));
    gradiente.setColorAt(1, pesquisa ? QColor(Qt::black) : QColor(83, 166, 167));
    p.fillRect(rect(), gradiente);
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, m_texto);
}

void CentralizarNaTela(QWidget* janela)
{
    // A window not yet on a screen falls back to the primary one. With no screen at all, the
    // window stays where it is.
    QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    // The frame geometry is centred rather than the client area, so the borders and the system
    // title bar count in the size.
    QRect area = janela->frameGeometry();
    area.moveCenter(tela->availableGeometry().center());
    janela->move(area.topLeft());
}

void CentralizarNaPrimeiraVez(QWidget* janela, bool& centralizado)
{
    // The flag is set only for top-level windows, and before the centring, so later showings keep
    // wherever the user has moved the window.
    if (centralizado || !janela->isWindow())
        return;
    centralizado = true;
    CentralizarNaTela(janela);
}

bool EscPressiona(QKeyEvent* evento, QWidget* janela, std::initializer_list<QPushButton*> botoes)
{
    if (evento->key() != Qt::Key_Escape || evento->modifiers() != Qt::NoModifier)
        return false;
    for (QPushButton* botao : botoes)
        if (botao->isVisibleTo(janela) && botao->isEnabled()) {
            botao->click();
            // Only the first qualifying button is clicked. The key is accepted even when no button
            // qualifies.
            break;
        }
    evento->accept();
    return true;
}

} // namespace sicom
