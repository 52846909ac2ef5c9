#pragma once

#include <QDialog>

#include <optional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace sicom {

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
