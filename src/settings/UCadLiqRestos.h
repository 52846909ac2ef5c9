#pragma once

#include "settings/CamposJanela.h"

class QDateEdit;
class QLabel;
#include <QLineEdit>

namespace sicom {

// The liquidations of processed restos a pagar of earlier years as the court knows them
// (TCEMS_LIQRESTOS), read by the payment-order files for a commitment and payment order.
class TFrmCadLiqRestos : public TJanelaCadastro
{
    Q_OBJECT
public:
    explicit TFrmCadLiqRestos(QWidget* parent = nullptr);
    ~TFrmCadLiqRestos() override;

    SqlDataSet& CdsCadLiqRestos = Registro;
    QLineEdit* EdtEmpresa;
    QLabel* LABELEMPRESA;
    QLineEdit* EdtNumEmp;
    QLineEdit* EdtNumOp;
    QLineEdit* EdtNumLiq;
    QDateEdit* EdtDataLiq;
    QLineEdit* EdtValorLiq;

protected:
    QWidget* PrimeiroCampo() const override { return EdtEmpresa; }
    QList<QPair<QWidget*, QString>> Obrigatorios() const override;
    void AoIncluir() override;
    void AntesDeAplicar() override;

private:
    int m_ouvinteValor = 0;
};

} // namespace sicom
