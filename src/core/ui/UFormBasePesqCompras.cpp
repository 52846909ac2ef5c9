/*
 * Derives the procurement search layout from TFormBasePesq and changes only the object name, the
 * caption and the first status pane's width, from 185 to 189.
 */
#include "core/ui/UFormBasePesqCompras.h"

#include <QLabel>

namespace sicom {

TFormBasePesqCompras::TFormBasePesqCompras(QWidget* parent)
    : TFormBasePesq(parent)
{
    setObjectName(QStringLiteral("FormBasePesqCompras"));
    setWindowTitle(QStringLiteral("FormBasePesqCompras"));
    stspn1->setFixedWidth(189);
}

} // namespace sicom
