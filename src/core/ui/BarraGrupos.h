#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace sicom {

// The main window's group bar: a column of groups, each a header that opens or closes its
// list of item buttons. At most one group is open at a time; all start closed.
class TBarraGrupos : public QWidget
{
    Q_OBJECT
public:
    explicit TBarraGrupos(QWidget* parent = nullptr);

    // Adds a group (its header gets objectName) and returns its index.
    int AdicionarGrupo(const QString& objectName, const QString& legenda);
    // Adds an item button to a group; the button gets objectName.
    QToolButton* AdicionarItem(
        int grupo, const QString& objectName, const QString& legenda, const QIcon& icone);

    int QuantidadeGrupos() const { return m_grupos.size(); }
    QString LegendaGrupo(int grupo) const;
    QList<QToolButton*> Itens(int grupo) const;
    bool Aberto(int grupo) const;
    void Abrir(int grupo); // closes every other group
    void Fechar(int grupo);
    void FecharTodos();

private:
    struct Grupo
    {
        QToolButton* cabecalho = nullptr;
        QWidget* painel = nullptr;
        QVBoxLayout* itens = nullptr;
        QList<QToolButton*> botoes;
    };

    void Alternar(int grupo);
    void Mostrar(int grupo, bool aberto);

    QVBoxLayout* m_layout = nullptr;
    QList<Grupo> m_grupos;
};

} // namespace sicom
