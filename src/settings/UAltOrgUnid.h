#pragma once

#include "settings/CamposJanela.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// The register of changes of an entity's court organ and budget-unit codes (TCEMS_ALT_ORGAO),
// which the monthly AAL file reports.
class TFrmAltOrgUnid : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAltOrgUnid(QWidget* parent = nullptr);
    ~TFrmAltOrgUnid() override;

    TPainelTitulo* PnTitulo;
    QLineEdit* EdtEmpresa;
    QToolButton* BtnLocEmpresa;
    QLabel* LABELEMPRESA;
    QLineEdit* EdtOrgaoOri;
    QLineEdit* EdtUnidOri;
    QLineEdit* EdtOrgaoDest;
    QLineEdit* EdtUnidDest;
    QDateEdit* EdtDataInicio;
    QDateEdit* EdtDataFim;
    QLineEdit* EdtJustificativa;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnOk; // "Confirmar"
    QPushButton* BtnFechar;

    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnOkClick();
    void BtnExcluirClick();
    void BtnFecharClick();
    void EdtEmpresaExit();
    void BtnLocEmpresaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ModoConsulta();
    bool Editando() const;
    void DesfazerPendentes();

    CamposVinculados m_campos;
    int m_ouvinte = 0;
    bool m_mostrada = false;
    bool m_incluindo = false;
    bool m_saindoEmpresa = false; // the entity field's exit is running
};

extern TFrmAltOrgUnid* FrmAltOrgUnid;

} // namespace sicom
