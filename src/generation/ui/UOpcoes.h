#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace sicom {

// The module's switches in the client configuration row (CADCLI): zip, chart of accounts,
// old appropriation, AOC record 93, procurement, supplier check and the extra-budget
// descriptions. Shown modally by the generation window.
class TFrmOpcoes : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmOpcoes(QWidget* owner = nullptr);

    void FormShow();
    void BtnOkClick();
    void BtnCancelClick();

    QComboBox* CbTCEMS_EXTRA = nullptr;
    QCheckBox* CkTCEMS_ZIPAR = nullptr;
    QCheckBox* CkTCEMS_PLANOCONTA = nullptr;
    QCheckBox* CkTCEMS_DOTACAO = nullptr;
    QCheckBox* CkTCEMS_REGAOC = nullptr;
    QCheckBox* CkTCEMS_LICITACAO = nullptr;
    QCheckBox* CkTCEMS_FORNCONTRATO = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace sicom
