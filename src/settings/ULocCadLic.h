#pragma once

#include "settings/CampoPesquisa.h"
#include "settings/JanelaEscolha.h"

namespace sicom {

// Pick list of the procurements (CADLIC); the caller reads NUMLIC of the current row.
class TFrmLocCadLic : public TJanelaEscolha
{
    Q_OBJECT
public:
    explicit TFrmLocCadLic(QWidget* parent = nullptr);
    // The chosen procurement, or none when cancelled.
    static std::optional<CampoPesquisa::Escolha> Escolher(QWidget* parent = nullptr);
};

// How a procurement is named beside its code: its process and modality.
std::optional<QString> DescricaoLicitacao(qint64 numlic);

} // namespace sicom
