#include "settings/RegistroConfiguracoes.h"

#include "core/ui/RegistroJanelas.h"
#include "settings/UAltOrgUnid.h"
#include "settings/UConfigReceita.h"
#include "settings/UEntidade.h"
#include "settings/UMunicipio.h"
#include "settings/UPcasp.h"

namespace sicom {

void RegistrarJanelasConfiguracoes()
{
    RegistrarJanelaModal(QStringLiteral("TFrmMunicipio"), [](QWidget* dono) { return new TFrmMunicipio(dono); });
    RegistrarJanelaModal(QStringLiteral("TFrmAltOrgUnid"), [](QWidget* dono) { return new TFrmAltOrgUnid(dono); });
    RegistrarJanelaMdi(QStringLiteral("TFrmEntidade"), [] { return new TFrmEntidade(); });
    RegistrarJanelaMdi(QStringLiteral("TFrmConfigReceita"), [] { return new TFrmConfigReceita(); });
    RegistrarJanelaModal(QStringLiteral("TFrmPcasp"), [](QWidget* dono) { return new TFrmPcasp(dono); });
}

} // namespace sicom
