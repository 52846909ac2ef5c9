#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sicom {

// Range of contracts for the contract reports: on OK the report reads the two codes and the
// option chosen. Each search button opens the contract search and puts the chosen code in
// its field.
class TFSelecaoContrato : public QDialog
{
    Q_OBJECT
public:
    explicit TFSelecaoContrato(QWidget* parent = nullptr);

    QLineEdit* EdContratoDe;
    QLineEdit* EdContratoAte;
    QPushButton* BtnPesqContratoDe;
    QPushButton* BtnPesqContratoAte;
    QRadioButton* RdNormativa;
    QRadioButton* RdVigencia;
    QPushButton* BtnConfirmar;
    QPushButton* BtnFechar;

    // Opens the contract search for the field; the search is replaceable for tests.
    void PesquisarContrato(QLineEdit* campo);
    std::function<std::optional<QString>(QWidget*)> Pesquisa;
};

} // namespace sicom
