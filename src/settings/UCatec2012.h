#pragma once

#include "settings/JanelaCadastro.h"

#include "core/data/BaseDados.h"

#include <QDialog>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// The old economic category, budget unit, funding source and first amount of each unpaid
// commitment carried from earlier years, which the court's analyser checks against the earlier
// years' files. Changes stay pending until "Gravar".
class TFrmCatec2012 : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmCatec2012(QWidget* parent = nullptr);
    ~TFrmCatec2012() override;

    // The old category with its sub-element zeroed: from CATEC_ANT2 when it has one, else from
    // the dotted CATEC_ANT (N.N.NN.NN.NN).
    static QString SubElementoZerado(const QString& catecAnt, const QString& catecAnt2);

    TPainelTitulo* PnTitulo;
    QComboBox* CbEntidade;
    TGORVDBGridConsulta* DBGrid1;
    QProgressBar* Progresso;
    QPushButton* BtnGravar;
    QPushButton* BtnFechar;
    QPushButton* BtnZerar;
    QPushButton* BtnValorOriginal;

    SqlDataSet CdsCatec;

    void FormShow() override;
    void CarregarLista();
    void BtnZerarClick();
    void BtnValorOriginalClick();
    bool BtnGravarClick();

private:
};

} // namespace sicom
