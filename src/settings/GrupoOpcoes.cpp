/*
 * Radio-button group box whose buttons each stand for one stored string. Valor reads the checked
 * button's value, and DefinirValor checks the button that matches a value.
 */
#include "settings/GrupoOpcoes.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sicom {

TGrupoOpcoes::TGrupoOpcoes(
    const QString& titulo, const QList<QPair<QString, QString>>& opcoes, QWidget* parent)
    : QGroupBox(titulo, parent)
    , m_botoes(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    for (const auto& [valor, texto] : opcoes) {
        auto* botao = new QRadioButton(texto, this);
        // Named after its value: value "A" gives the button "OpcaoA".
        botao->setObjectName(QStringLiteral("Opcao") + valor);
        m_botoes->addButton(botao);
        m_opcoes.append({ botao, valor });
        layout->addWidget(botao);
    }
}

QString TGrupoOpcoes::Valor() const
{
    // The first checked button in option order gives the value.
    for (const auto& [botao, valor] : m_opcoes)
        if (botao->isChecked())
            return valor;
    return QString();
}

void TGrupoOpcoes::DefinirValor(const QString& valor)
{
    // An exclusive group cannot uncheck its last button: lifted while every option is cleared.
    m_botoes->setExclusive(false);
    for (const auto& [botao, seu] : std::as_const(m_opcoes))
        botao->setChecked(seu == valor);
    m_botoes->setExclusive(true);
}

QRadioButton* TGrupoOpcoes::Opcao(const QString& valor) const
{
    for (const auto& [botao, seu] : m_opcoes)
        if (seu == valor)
            return botao;
    // nullptr when no option carries the value.
    return nullptr;
}

} // namespace sicom
