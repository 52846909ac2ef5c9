#pragma once

#include "settings/CampoPesquisa.h"
#include "settings/JanelaEscolha.h"

namespace sicom {

// Pick list of the suppliers (DESFOR); the caller reads CODIF and NOME of the current row.
class TFrmLocCodif : public TJanelaEscolha
{
    Q_OBJECT
public:
    explicit TFrmLocCodif(QWidget* parent = nullptr);
    // The chosen supplier, or none when cancelled.
    static std::optional<CampoPesquisa::Escolha> Escolher(QWidget* parent = nullptr);
};

// The supplier's name by its code, or none.
std::optional<QString> NomeFornecedor(qint64 codif);

} // namespace sicom
