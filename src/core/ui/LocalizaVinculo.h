#pragma once

#include <QDialog>

#include <optional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace sicom {

class ClientDataSet;

// What the application-code trees share (this look-up, the picker and the code register).
// The tree's look: every node open, groups in white bold on the group colour, the chosen node
// on the focus colour; fonte is the family of the group nodes.
void PrepararArvoreVinculos(QTreeWidget* arvore, const QString& fonte);
// Rebuilds the tree from the rows of dados (VINGRUPO, VINGRUPONOME, VINCODIGO, VINCODIGONOME) in
// their order: a group node "VINGRUPO   VINGRUPONOME" whenever it changes, and under it one node
// "VINGRUPO VINCODIGO   VINCODIGONOME" per row. No node is left chosen.
void MontarArvoreVinculos(QTreeWidget* arvore, ClientDataSet& dados, const QString& fonte);
// Positions dados on the code of the chosen node (its group from the node above it). With no
// node chosen it says how to choose one and returns false; a group node leaves dados alone.
bool PosicionarNoVinculo(QTreeWidget* arvore, ClientDataSet& dados);

// Application-code tree: every code of VINCODIGO under its group, all groups open. Choosing a
// code positions the shared DM.CdsLocVinculo on its row; on OK the caller reads VINGRUPO,
// VINCODIGO, VINGRUPONOME and VINCODIGONOME from there.
class TFrmPesquisaVinculo : public QDialog
{
    Q_OBJECT
public:
    struct Escolha
    {
        QString vinGrupo, vinCodigo, vinGrupoNome, vinCodigoNome;
    };

    static const QColor kCorGrupo; // $00736233

    explicit TFrmPesquisaVinculo(QWidget* parent = nullptr);
    ~TFrmPesquisaVinculo() override;

    // The row where DM.CdsLocVinculo stands after a modal OK; none when cancelled.
    static std::optional<Escolha> Escolher(QWidget* parent = nullptr);

    void CARREGA(); // loads the tree from DM.CdsLocVinculo
    void PEGA(); // positions DM.CdsLocVinculo on the chosen code

    QTreeWidget* TreeView1;
    QPushButton* BtnOk;
    QPushButton* BtnCancela;

protected:
    bool event(QEvent* event) override;

private:
    void Clique(QTreeWidgetItem* item);
    bool m_carregando = false;
};

extern TFrmPesquisaVinculo* FrmPesquisaVinculo;

} // namespace sicom
