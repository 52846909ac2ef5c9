#pragma once

#include "core/data/BaseDados.h"
#include "core/ui/CampoData.h"
#include "core/ui/CampoValor.h"
#include "settings/JanelaCadastro.h"

class QLabel;
class QLineEdit;

namespace sicom {

// The liquidations of processed restos a pagar of earlier years as the court knows them
// (TCEMS_LIQRESTOS), read by the payment-order files for a commitment and payment order.
class TFrmCadLiqRestos : public TJanelaCadastro
{
    Q_OBJECT
public:
    explicit TFrmCadLiqRestos(QWidget* parent = nullptr);

    SqlDataSet& CdsCadLiqRestos = Registro;
    QLineEdit* EdtEmpresa;
    QLabel* LABELEMPRESA;
    QLineEdit* EdtNumEmp;
    QLineEdit* EdtNumOp;
    QLineEdit* EdtNumLiq;
    TCampoData* EdtDataLiq;
    TCampoValor* EdtValorLiq;

protected:
    QWidget* PrimeiroCampo() const override { return EdtEmpresa; }
    QList<QPair<QWidget*, QString>> Obrigatorios() const override;
    bool Conferir() override;
    void AoAlterar() override;
    // A row with identical twins (left by older data) is deleted here, one of them only.
    bool PodeExcluir() override;

private:
    // Entity, commitment, order and liquidation number as typed.
    QList<qint64> ChaveDigitada() const;
    QList<qint64> m_chaveLida; // of the row being altered, as it was read
};

} // namespace sicom
