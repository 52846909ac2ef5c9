#include "core/ui/PainelTitulo.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace sicom {

TPainelTitulo::TPainelTitulo(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(29);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(15);
    fonte.setBold(true);
    setFont(fonte);
}

TPainelTitulo* TPainelTitulo::Novo(QWidget* janela, const QString& texto)
{
    auto* painel = new TPainelTitulo(janela);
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
    QLinearGradient gradiente(rect().topLeft(), rect().topRight());
    gradiente.setColorAt(0, QColor(64, 128, 128));
    gradiente.setColorAt(1, QColor(83, 166, 167));
    p.fillRect(rect(), gradiente);
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, m_texto);
}

void CentralizarNaTela(QWidget* janela)
{
    QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    QRect area = janela->frameGeometry();
    area.moveCenter(tela->availableGeometry().center());
    janela->move(area.topLeft());
}

void CentralizarNaPrimeiraVez(QWidget* janela, bool& centralizado)
{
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
            break;
        }
    evento->accept();
    return true;
}

} // namespace sicom
