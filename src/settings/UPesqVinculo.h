#pragma once

#include "core/data/BaseDados.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace sicom {

class TPainelTitulo;

// Picks an application code from a tree grouped by detailing. vsCriterio restricts the groups
// (a comma-separated list of groups; "XXX" restricts nothing, "5XX" allows the groups beginning with 5).
// After an accepted exec() the chosen code is the current row of cdsLocVinculo (VINGRUPO, VINCODIGO).
class TFrmPesqVinculo : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPesqVinculo(QWidget* parent = nullptr);
    ~TFrmPesqVinculo() override;

    QString vsCriterio;
    SqlDataSet cdsLocVinculo;
    TPainelTitulo* LblTitulo;
    QTreeWidget* TreeView1;
    QLineEdit* EdtPesquisa;
    QPushButton* BtnPesquisar;
    QCheckBox* CkSomenteUsados; // "Mostrar somente Vinculos com ficha ou conta"
    QPushButton* BtnIncluir;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;

    void Carregar();
    QString VinGrupo();
    QString VinCodigo();
    // The groups of the criterion, each bound on its own; empty when it restricts nothing.
    static QStringList GruposDoCriterio(const QString& criterio);

protected:
    bool event(QEvent* event) override;

private:
    bool m_carregando = false;
    bool m_avisado = false;
};

} // namespace sicom
