/*
 * Creates the grid picture module: an image list of six 16-pixel pictures drawn on demand. Index i
 * draws kFiguras[i], so the array's order fixes the index meanings given in the header.
 */
#include "core/ui/uDMBPL.h"

#include "core/ui/Glifos.h"

namespace sicom {

QPointer<TdmBPL> dmBPL;

TdmBPL::TdmBPL(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmBPL"));
    static const Glifo kFiguras[] = { Glifo::OrdemAscendente, Glifo::OrdemDescendente, Glifo::CheckMarcado,
        Glifo::CheckDesmarcado, Glifo::RadioMarcado, Glifo::RadioDesmarcado };
    // The drawing lambda captures nothing because the table is static.
    ImageListBPL = new TImageList(
        QStringLiteral("ImageListBPL"), 16, 6,
        [](int index, int tamanho) { return DesenharGlifo(kFiguras[index], tamanho); }, this);
}

} // namespace sicom
