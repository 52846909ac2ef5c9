#pragma once

#include "core/data/BaseDados.h"
#include "settings/JanelaCadastro.h"

class QComboBox;
class QPushButton;

namespace sicom {

// The court's type of budget change (DESALD.TIPO_MS) of each budget alteration of the year, by
// entity and month; the budget-alteration file writes the type's number.
class TFrmDotacao : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmDotacao(QWidget* parent = nullptr);

    QComboBox* ComboTipoENT;
    QComboBox* ComboMes;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnGravar;
    QPushButton* BtnFechar;
    SqlDataSet CdsDes;

    void FormShow() override;
    void Carregar();
    bool BtnGravarClick();

    // The 16 court types, as stored.
    static const QStringList& TiposAlteracao();
};

} // namespace sicom
