/*
 * Lays out the page header of the portrait list reports in millimetres over a 190 mm width. The
 * client block sits on the left and the page number on the right, followed by a centred title, a
 * dated line and a rule, in a band 32 mm high.
 */
#include "reports/CabecalhoPagina.h"

namespace sicom {

namespace {

constexpr double kWidth = 190.0; // A4 portrait less 10 mm margins

} // namespace

void MontarCabecalhoPagina(ReportBand& band, const CabecalhoCliente& cliente, const QString& titulo,
    const QString& nomeData, const QString& prefixoData, std::function<QString(const ReportContext&)> data)
{
    // With a logo, the client lines start 25 mm in, after the 22 mm image and a 3 mm gap. Their
    // width of 135 - left keeps them clear of the page number, which starts at 140 mm.
    double left = 0;
    if (!cliente.logo.isNull()) {
        band.AddImage(QRectF(0, 0, 22, 16), cliente.logo).Named(QStringLiteral("ppLogo"));
        left = 25;
    }
    band.AddLabel(QRectF(left, 0, 135 - left, 6), cliente.nome)
        .Named(QStringLiteral("LabCliente"))
        .Font(11, true);
    band.AddLabel(QRectF(left, 6, 135 - left, 4.5), cliente.endereco).Named(QStringLiteral("LabEndereco"));
    band.AddLabel(QRectF(left, 10.5, 135 - left, 4.5), QStringLiteral("CNPJ: ") + cliente.cnpj)
        .Named(QStringLiteral("LabCnpj"));
    band.AddPageText(QRectF(140, 0, kWidth - 140, 5),
            [](const ReportContext& context) { return QStringLiteral("Página: %1").arg(context.page); })
        .Named(QStringLiteral("LabPagina"))
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    band.AddLabel(QRectF(0, 18, kWidth, 6), titulo)
        .Named(QStringLiteral("LabTitulo"))
        .Font(12, true)
        .Align(Qt::AlignCenter);
    band.AddComputed(QRectF(0, 24.5, kWidth, 5), std::move(data))
        .Named(nomeData)
        .Prefix(prefixoData)
        .Align(Qt::AlignCenter);
    band.AddLine(QPointF(0, 30.5), QPointF(kWidth, 30.5), 0.4);
    // The 32 mm height covers the rule drawn at 30.5 mm and leaves 1.5 mm under it.
    band.height = 32;
}

} // namespace sicom
