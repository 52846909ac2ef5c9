#pragma once

#include "core/data/BaseDados.h"
#include "core/ui/CampoData.h"
#include "settings/JanelaCadastro.h"

class QComboBox;
class QLabel;
#include <QLineEdit>

namespace sicom {

// The municipal decrees that regulate the reverse auction and price registration
// (CADDECRETOPREGAO), which the decree file DMR reports.
class TFrmCadDecretoPregao : public TJanelaCadastro
{
    Q_OBJECT
public:
    explicit TFrmCadDecretoPregao(QWidget* parent = nullptr);

    SqlDataSet& CdsCadDecretoPregao = Registro;
    QLineEdit* EdtEmpresa;
    QLabel* LABELEMPRESA;
    QLineEdit* EdtNumero;
    QComboBox* CbTipo;
    TCampoData* EdtDataEmissao;
    TCampoData* EdtDataPublicacao;

protected:
    QWidget* PrimeiroCampo() const override { return EdtEmpresa; }
    QList<QPair<QWidget*, QString>> Obrigatorios() const override;
    bool Conferir() override;
};

} // namespace sicom
