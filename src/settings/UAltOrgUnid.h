#pragma once

#include "core/ui/CampoData.h"
#include "settings/JanelaCadastro.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace sicom {

// The register of changes of an entity's court organ and budget-unit codes (TCEMS_ALT_ORGAO),
// which the monthly AAL file reports. Kept in the data module's CdsAltOrg.
class TFrmAltOrgUnid : public TJanelaCadastro
{
    Q_OBJECT
public:
    explicit TFrmAltOrgUnid(QWidget* parent = nullptr);
    ~TFrmAltOrgUnid() override;

    QLineEdit* EdtEmpresa;
    QToolButton* BtnLocEmpresa;
    QLabel* LABELEMPRESA;
    QLineEdit* EdtOrgaoOri;
    QLineEdit* EdtUnidOri;
    QLineEdit* EdtOrgaoDest;
    QLineEdit* EdtUnidDest;
    TCampoData* EdtDataInicio;
    TCampoData* EdtDataFim;
    QLineEdit* EdtJustificativa;

    void EdtEmpresaExit() { SairDoCampo(EdtEmpresa); }
    void BtnLocEmpresaClick() { Pesquisar(EdtEmpresa); }

protected:
    QWidget* PrimeiroCampo() const override;
    QList<QPair<QWidget*, QString>> Obrigatorios() const override;
    bool Conferir() override;
    void AposExit(QLineEdit* edit) override;
};

extern TFrmAltOrgUnid* FrmAltOrgUnid;

} // namespace sicom
