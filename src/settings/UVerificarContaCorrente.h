#pragma once

#include "settings/JanelaCadastro.h"

#include "core/data/ClientDataSet.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// Puts each account-and-source balance of the previous December's CTB file beside the opening
// balance of the matching bank account of the year, for the user to compare row by row.
class TFrmVerificarContaCorrente : public TJanelaAbertura
{
    Q_OBJECT
public:
    explicit TFrmVerificarContaCorrente(QWidget* parent = nullptr);

    // CTB + "12" + the previous year's two digits + ".txt" ("CTB1216.txt" for 2017).
    static QString NomeArquivo(const QString& ano);

    TPainelTitulo* PnTitulo;
    QComboBox* CbEntidade;
    QToolButton* BtnPasta;
    QLineEdit* EdtPasta;
    QLabel* LblArquivo;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnVerificar;
    QPushButton* BtnFechar;

    ClientDataSet Comparacao;

    void FormShow() override;
    void BtnPastaClick();
    void Verificar();

private:
    void CriarComparacao();
};

} // namespace sicom
