#pragma once

#include "core/data/BaseDados.h"
#include "settings/JanelaCadastro.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace sicom {

// The extra-budget accounts of an entity with the court classification each is linked to; a
// double click opens the classifications to link one to the chosen account.
class TFrmExtraConfig : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmExtraConfig(QWidget* parent = nullptr);
    ~TFrmExtraConfig() override;

    QComboBox* ComboTipoENT;
    TGORVDBGridConsulta* DBGrid1;
    QLabel* LabExtra;
    QLabel* LabDica;
    QPushButton* BtnFechar;
    SqlDataSet CdsExtra;

    void FormShow() override;
    void Carregar();
    void MostrarFicha();
    void DBGrid1DblClick();

private:
    int m_ouvinte = 0;
};

} // namespace sicom
