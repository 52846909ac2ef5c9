#pragma once

#include "settings/UConfigDevolucaoDuodecimo.h"

namespace sicom {

// The origin entity's extra-budget payments that a return may annul, the latest first.
class TFrmPesqTransfDuodecimo : public TFrmPesqDevolucao
{
    Q_OBJECT
public:
    explicit TFrmPesqTransfDuodecimo(TFrmConfigDevolucaoDuodecimo* dono);
};

} // namespace sicom
