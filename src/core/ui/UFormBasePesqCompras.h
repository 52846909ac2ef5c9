#pragma once

#include "core/ui/UFormBasePesq.h"

namespace sicom {

// The search layout of the procurement searches: the same as TFormBasePesq with its own caption
// and a wider first status pane.
class TFormBasePesqCompras : public TFormBasePesq
{
    Q_OBJECT
public:
    explicit TFormBasePesqCompras(QWidget* parent = nullptr);
};

} // namespace sicom
