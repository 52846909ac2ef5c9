#pragma once

#include "core/data/BaseDados.h"
#include "settings/GrupoOpcoes.h"
#include "settings/JanelaCadastro.h"

#include <QLineEdit>

class QComboBox;
class QPlainTextEdit;
class QTreeWidget;

namespace sicom {

// The application codes (VINCODIGO) under their groups, browsed in a tree. Opening it on a
// database without groups seeds group 001 "ORDINÁRIO" and code 001/001, which the system uses
// for its own lines: of that code only the detailed description may be changed.
class TFrmCadVinculo : public TJanelaCadastro
{
    Q_OBJECT
public:
    explicit TFrmCadVinculo(QWidget* parent = nullptr);
    ~TFrmCadVinculo() override;

    SqlDataSet& cdsVinCod = Registro;
    QTreeWidget* TreeView1;
    QLineEdit* EdtGrupo;
    QToolButton* BtnGrupo;
    QLabel* LblGrupoNome;
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    TGrupoOpcoes* RgTipo; // "Tipo Vinculação"
    TGrupoOpcoes* RgClasse; // "ADMINISTRAÇÃO"
    QPlainTextEdit* MemoDetalhamento;
    QLineEdit* EdtLocalizar;
    QComboBox* CbLocalizar; // "Grupo e Código", "Código"
    QPushButton* BtnLocalizar;

    void FormShow() override;
    void CarregarArvore();
    void BtnLocalizarClick();

protected:
    QWidget* PrimeiroCampo() const override { return EdtGrupo; }
    QList<QPair<QWidget*, QString>> Obrigatorios() const override;
    bool Conferir() override;
    void AposExit(QLineEdit* edit) override;
    void AoAlterar() override;
    bool PodeExcluir() override;
    void AoVoltarConsulta() override;

private:
    void SemearPrimeiroVinculo();

    SqlDataSet m_arvore;
    bool m_carregando = false;
};

} // namespace sicom
