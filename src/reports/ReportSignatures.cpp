/*
 * Reads the three signature slots from the current row of a signature dataset and lays them out as
 * a block in a report band. LerAssinaturas builds each field name from a prefix plus the slot's
 * suffix. AdicionarAssinaturas gives each slot a third of the band's width. Both keep the same
 * slot order: left, centre, right. Every slot's elements are added whatever its visibility, so
 * hiding a slot leaves its place empty and never moves the others.
 */
#include "reports/ReportSignatures.h"

#include "core/data/ClientDataSet.h"

namespace sicom {

namespace {

// Both arrays are indexed by slot, so their orders must stay matched with each other and with the
// Assinaturas array.
const char* const kSlotFields[] = { "ESQUERDA", "CENTRO", "DIREITA" };
const char* const kRegionNames[] = { "ppRegionESQ", "ppRegionCEN", "ppRegionDIR" };

constexpr double kLineTop = 10.0; // room to sign above the line
constexpr double kTextHeight = 4.0;

} // namespace

Assinaturas LerAssinaturas(ClientDataSet& store)
{
    Assinaturas assinaturas;
    // Without an active, non-empty dataset all three slots keep their defaults: hidden, with empty
    // texts and tipo 0.
    if (!store.Active() || store.IsEmpty())
        return assinaturas;
    for (int slot = 0; slot < 3; ++slot) {
        const QString suffix = QString::fromLatin1(kSlotFields[slot]);
        Assinatura& assinatura = assinaturas[slot];
        assinatura.visivel = store.FieldByName(QStringLiteral("FAZ_") + suffix).AsBoolean();
        assinatura.nome = store.FieldByName(QStringLiteral("NOME_") + suffix).AsString();
        assinatura.cargo = store.FieldByName(QStringLiteral("CARGO_") + suffix).AsString();
        assinatura.cpf = store.FieldByName(QStringLiteral("CPF_") + suffix).AsString();
        // TIPO_ is optional. FindField gives an index below 0 when the field is absent, and tipo
        // then stays 0.
        const Field tipo = store.FindField(QStringLiteral("TIPO_") + suffix);
        if (tipo.Index() >= 0)
            assinatura.tipo = tipo.AsInteger();
    }
    return assinaturas;
}

double AdicionarAssinaturas(ReportBand& band, double top, double width, const Assinaturas& assinaturas)
{
    const double slotWidth = width / 3.0;
    const double margin = 6.0;
    for (int slot = 0; slot < 3; ++slot) {
        const Assinatura& assinatura = assinaturas[slot];
        const QString region = QString::fromLatin1(kRegionNames[slot]);
        // With a width of 180 each slot is 60 wide. Slot 1 starts at 60 + 6 = 66 and its elements
        // are 60 − 12 = 48 wide.
        const double left = slot * slotWidth + margin;
        const double inner = slotWidth - 2 * margin;
        double y = top + kLineTop;
        // Elements are always created and named, and only their visibility follows the slot's
        // visivel flag.
        auto hideUnlessVisible = [&](ReportElement& element) -> ReportElement& {
            element.visible = assinatura.visivel;
            return element;
        };
        hideUnlessVisible(
            band.AddLine(QPointF(left, y), QPointF(left + inner, y), 0.2).Named(region + "Linha"));
        y += 0.5;
        hideUnlessVisible(band.AddLabel(QRectF(left, y, inner, kTextHeight), assinatura.nome)
                              .Named(region + "Nome")
                              .Align(Qt::AlignHCenter | Qt::AlignVCenter)
                              .Bold());
        y += kTextHeight;
        hideUnlessVisible(band.AddLabel(QRectF(left, y, inner, kTextHeight), assinatura.cargo)
                              .Named(region + "Cargo")
                              .Align(Qt::AlignHCenter | Qt::AlignVCenter));
        y += kTextHeight;
        const QString cpf
            = assinatura.cpf.trimmed().isEmpty() ? QString() : QStringLiteral("CPF: ") + assinatura.cpf;
        hideUnlessVisible(band.AddLabel(QRectF(left, y, inner, kTextHeight), cpf)
                              .Named(region + "Cpf")
                              .Align(Qt::AlignHCenter | Qt::AlignVCenter));
    }
    // The height is fixed at 10 + 0.5 + 3 × 4 = 22.5 whatever the slots' visibility. The band
    // grows to top + 22.5 but never shrinks.
    const double height = kLineTop + 0.5 + 3 * kTextHeight;
    band.height = std::max(band.height, top + height);
    return height;
}

} // namespace sicom
