#include "core/ui/SaidaJanela.h"

#include <QWidget>

namespace sicom {

SaidaJanela* SaidaDe(QWidget* widget)
{
    return dynamic_cast<SaidaJanela*>(widget);
}

} // namespace sicom
