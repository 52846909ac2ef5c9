#pragma once

#include "settings/UConfigDevolucaoDuodecimo.h"

namespace sicom {

// The destination entity's extra-budget receipts that a return may reverse, the latest first.
class TFrmPesqArrecExtra : public TFrmPesqDevolucao
{
    Q_OBJECT
public:
    explicit TFrmPesqArrecExtra(TFrmConfigDevolucaoDuodecimo* dono);
};

} // namespace sicom
