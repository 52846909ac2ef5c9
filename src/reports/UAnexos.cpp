#include "reports/UAnexos.h"

#include <QVBoxLayout>

namespace sicom {

TFrmAnexos* FrmAnexos = nullptr;

TFrmAnexos::TFrmAnexos(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAnexos"));
    setWindowTitle(QStringLiteral("Anexos"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
}

TFrmAnexos::~TFrmAnexos()
{
    // A newer catalogue may already be in the global while this one is being destroyed.
    if (FrmAnexos == this)
        FrmAnexos = nullptr;
}

TFrmAnexos* TFrmAnexos::Criar()
{
    FrmAnexos = new TFrmAnexos;
    return FrmAnexos;
}

} // namespace sicom
