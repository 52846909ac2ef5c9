#pragma once

#include "core/data/BaseDados.h"
#include "settings/JanelaCadastro.h"

#include <QLineEdit>

namespace sicom {

// The groups of application codes (VINGRUPO): the detailing part of the court's funding-source
// code. A double click on a saved group closes the window with that group chosen, for the code
// register that opened it.
class TfrmcadVingrupo : public TJanelaCadastro
{
    Q_OBJECT
public:
    explicit TfrmcadVingrupo(QWidget* parent = nullptr);

    SqlDataSet& cdsVinGru = Registro;
    QLineEdit* EdtGrupo;
    QLineEdit* EdtNome;

    // The group of the current row (after an accepted exec()).
    QString GrupoEscolhido() const;

protected:
    QWidget* PrimeiroCampo() const override { return EdtGrupo; }
    QList<QPair<QWidget*, QString>> Obrigatorios() const override;
    bool PodeExcluir() override;
    void DuploClique() override;
};

// A code typed as digits, left-padded with "0" to three characters; empty stays empty.
QString CodigoTresDigitos(const QString& texto);
// Pads the field in place when it is left (or Enter is pressed in it).
void PreencherComZerosAoSair(QLineEdit* edit);

} // namespace sicom
