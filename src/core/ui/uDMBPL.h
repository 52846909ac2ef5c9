#pragma once

#include "core/ui/ImageList.h"

#include <QObject>
#include <QPointer>

namespace sicom {

// The data grid's pictures: 0 ascending and 1 descending order marks, 2/3 check box marked and
// not marked, 4/5 radio button marked and not marked; 16 by 16.
class TdmBPL : public QObject
{
public:
    explicit TdmBPL(QObject* owner = nullptr);

    TImageList* ImageListBPL;
};

// The module the grids draw with; the grid that creates one owns it.
extern QPointer<TdmBPL> dmBPL;

} // namespace sicom
