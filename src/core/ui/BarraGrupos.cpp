/*
 * A vertical bar of collapsible groups: each group is a checkable header button with a panel of
 * item buttons under it, stacked above a final stretch that keeps them at the top. A group is
 * addressed by the index AdicionarGrupo returns, its position in m_grupos, and items are added to
 * it by that index. Abrir leaves only the named group open; the header's checked state, its arrow
 * and its panel's visibility change together through Mostrar.
 */
#include "core/ui/BarraGrupos.h"

#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

const QString kEstiloCabecalho
    = QStringLiteral("QToolButton { text-align: left; padding: 6px 8px; font-weight: bold; color: white;"
                     " border: 1px solid #1f4e79; border-radius: 3px;"
                     " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3c78b4, stop:1 #245a8f); }"
                     "QToolButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 "
                     "#5591cc, stop:1 #2f6aa3); }");

const QString kEstiloItem
    = QStringLiteral("QToolButton { text-align: left; padding: 4px 6px 4px 14px; border: none; }"
                     "QToolButton:hover { background: #dbe8f5; }");

} // namespace

TBarraGrupos::TBarraGrupos(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(2);
    // The stretch stays the last layout item: every group is inserted at count() - 1, just above
    // it.
    m_layout->addStretch(1);
}

int TBarraGrupos::AdicionarGrupo(const QString& objectName, const QString& legenda)
{
    Grupo grupo;
    grupo.cabecalho = new QToolButton(this);
    grupo.cabecalho->setObjectName(objectName);
    grupo.cabecalho->setText(legenda);
    grupo.cabecalho->setCheckable(true);
    grupo.cabecalho->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    grupo.cabecalho->setArrowType(Qt::RightArrow);
    grupo.cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grupo.cabecalho->setStyleSheet(kEstiloCabecalho);

    grupo.painel = new QWidget(this);
    grupo.itens = new QVBoxLayout(grupo.painel);
    grupo.itens->setContentsMargins(0, 2, 0, 6);
    grupo.itens->setSpacing(0);
    grupo.painel->setVisible(false);

    // Taken before the append, so the first group gets 0; the click lambda keeps it by value, and
    // it stays right because this class has no way to remove a group.
    const int indice = m_grupos.size();
    // Before the closing stretch.
    m_layout->insertWidget(m_layout->count() - 1, grupo.cabecalho);
    m_layout->insertWidget(m_layout->count() - 1, grupo.painel);
    connect(grupo.cabecalho, &QToolButton::clicked, this, [this, indice] { Alternar(indice); });
    m_grupos.append(grupo);
    return indice;
}

QToolButton* TBarraGrupos::AdicionarItem(
    int grupo, const QString& objectName, const QString& legenda, const QIcon& icone)
{
    // grupo must be an index AdicionarGrupo returned; it is not checked here.
    Grupo& destino = m_grupos[grupo];
    auto* botao = new QToolButton(destino.painel);
    botao->setObjectName(objectName);
    botao->setText(legenda);
    botao->setIcon(icone);
    botao->setAutoRaise(true);
    botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    botao->setStyleSheet(kEstiloItem);
    destino.itens->addWidget(botao);
    destino.botoes.append(botao);
    return botao;
}

QString TBarraGrupos::LegendaGrupo(int grupo) const
{
    // Like Itens and Aberto, this expects an index AdicionarGrupo returned.
    return m_grupos.at(grupo).cabecalho->text();
}

QList<QToolButton*> TBarraGrupos::Itens(int grupo) const
{
    return m_grupos.at(grupo).botoes;
}

bool TBarraGrupos::Aberto(int grupo) const
{
    return m_grupos.at(grupo).cabecalho->isChecked();
}

void TBarraGrupos::Abrir(int grupo)
{
    // Example with three groups: Abrir(1) calls Mostrar(0, false), Mostrar(1, true) and Mostrar(2,
    // false); an index matching no group closes them all.
    for (int i = 0; i < m_grupos.size(); ++i)
        Mostrar(i, i == grupo);
}

void TBarraGrupos::Fechar(int grupo)
{
    Mostrar(grupo, false);
}

void TBarraGrupos::FecharTodos()
{
    for (int i = 0; i < m_grupos.size(); ++i)
        Mostrar(i, false);
}

void TBarraGrupos::Alternar(int grupo)
{
    // The click has already toggled the header; open or close to match it.
    if (m_grupos.at(grupo).cabecalho->isChecked())
        Abrir(grupo);
    else
        Fechar(grupo);
}

void TBarraGrupos::Mostrar(int grupo, bool aberto)
{
    Grupo& alvo = m_grupos[grupo];
    alvo.cabecalho->setChecked(aberto);
    // Down while open, right while closed, matching the right arrow a new header starts with.
    alvo.cabecalho->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
    alvo.painel->setVisible(aberto);
}

} // namespace sicom
