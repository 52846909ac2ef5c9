#pragma once

#include "core/data/BaseDados.h"
#include "settings/JanelaCadastro.h"

#include "core/data/BaseAnterior.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// The year's bank accounts with an opening balance beside the previous year's accounts with a
// closing balance, so that the account type (CLASSPI) of the year can be set to match.
class TFrmCompararContaBancaria : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmCompararContaBancaria(QWidget* parent = nullptr);
    ~TFrmCompararContaBancaria() override;

    TPainelTitulo* PnTitulo;
    QLabel* LblAtual;
    QLabel* LblAnterior;
    TGORVDBGridConsulta* DBGridAtual;
    TGORVDBGridConsulta* DBGridAnterior;
    QPushButton* BtnGravar;
    QPushButton* BtnFechar;

    SqlDataSet CdsAtual;
    std::unique_ptr<BaseAnterior> Anterior;
    std::unique_ptr<SqlDataSet> CdsAnterior; // on the previous year's database, when it opened

    void FormShow() override;
    bool BtnGravarClick();

private:
};

} // namespace sicom
