#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace sicom {

// Ranges of procurement processes and of contracts for the procurement reports: on OK the
// report reads the four fields. The search buttons open the procurement or contract search
// and put the chosen code in their field.
class TFSelecaoLicitacao : public QDialog
{
    Q_OBJECT
public:
    explicit TFSelecaoLicitacao(QWidget* parent = nullptr);

    QLineEdit* EdLicitacaoDe;
    QLineEdit* EdLicitacaoAte;
    QLineEdit* EdContratoDe;
    QLineEdit* EdContratoAte;
    QPushButton* BtnPesqLicitacaoDe;
    QPushButton* BtnPesqLicitacaoAte;
    QPushButton* BtnPesqContratoDe;
    QPushButton* BtnPesqContratoAte;
    QPushButton* BtnConfirmar;
    QPushButton* BtnFechar;

    // The searches the buttons open; replaceable for tests.
    std::function<std::optional<QString>(QWidget*)> PesquisaLicitacao;
    std::function<std::optional<QString>(QWidget*)> PesquisaContrato;

private:
    void Escolher(const std::function<std::optional<QString>(QWidget*)>& pesquisa, QLineEdit* campo);
};

} // namespace sicom
