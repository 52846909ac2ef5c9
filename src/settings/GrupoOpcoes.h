#pragma once

#include <QGroupBox>
#include <QList>
#include <QPair>
#include <QString>

class QButtonGroup;
class QRadioButton;

namespace sicom {

// A framed group of radio buttons, each standing for one stored value; bound like a combo box.
class TGrupoOpcoes : public QGroupBox
{
    Q_OBJECT
public:
    TGrupoOpcoes(
        const QString& titulo, const QList<QPair<QString, QString>>& opcoes, QWidget* parent = nullptr);
    QString Valor() const; // empty while no option is chosen
    void DefinirValor(const QString& valor); // an unknown value leaves every option unchosen
    QRadioButton* Opcao(const QString& valor) const;

private:
    QButtonGroup* m_botoes;
    QList<QPair<QRadioButton*, QString>> m_opcoes;
};

} // namespace sicom
