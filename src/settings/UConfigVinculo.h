#pragma once

#include "core/data/BaseDados.h"
#include "settings/JanelaCadastro.h"

#include <QStringList>

class QComboBox;
class QPushButton;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// Links each funding source (group and especificação) of the budget lines to a line of the
// balance-sheet annex 13 or 14C (CADVINCULO_FR_BG_MS), one balance type at a time.
class TFrmConfigVinculo : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmConfigVinculo(QWidget* parent = nullptr);

    // The balance lines offered for a balance type ("ANEXO 13" or "ANEXO 14C"), in order.
    static QStringList LinhasDoBalanco(const QString& balanco);

    TPainelTitulo* PnTitulo;
    QComboBox* CbTipoBalanco; // "Tipo de Balanço"
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnGravar;
    QPushButton* BtnFechar;
    SqlDataSet CdsFonte;

    void FormShow() override { } // the list waits for a balance type
    void CarregarLista();
    bool BtnGravarClick();
};

} // namespace sicom
