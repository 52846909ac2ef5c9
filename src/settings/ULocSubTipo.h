#pragma once

#include "settings/JanelaEscolha.h"

#include <optional>

class QLineEdit;

namespace sicom {

// Search of the extra-budget classifications (TIPO_EXTRA) by the descriptions of the subtype and
// of the unfolding; "Confirmar" gives the chosen CODIGO to the register window.
class TFrmLocSubTipo : public TJanelaEscolha
{
    Q_OBJECT
public:
    explicit TFrmLocSubTipo(QWidget* parent = nullptr);

    QLineEdit* EdtLocalizar;

    std::optional<int> CodigoEscolhido();
    void Filtrar(const QString& texto);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace sicom
