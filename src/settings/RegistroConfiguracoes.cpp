/*
 * Registers each settings window under its class name together with a function that creates it.
 * RegistrarJanelaModal takes factories that receive an owner widget and pass it to the window's
 * constructor; RegistrarJanelaMdi takes factories that take no owner. RegistrarJanelasDigitacao
 * registers a further group of windows itself.
 */
#include "settings/RegistroConfiguracoes.h"

#include "core/ui/RegistroJanelas.h"
#include "settings/UAltOrgUnid.h"
#include "settings/UCadDecretoPregao.h"
#include "settings/UCadLiqRestos.h"
#include "settings/UCadPublicLic.h"
#include "settings/UCadResponsavel.h"
#include "settings/UCadTceEnvio.h"
#include "settings/UCatec2012.h"
#include "settings/UCompararContaBancaria.h"
#include "settings/UCompletarLicitacao.h"
#include "settings/UConfigDevolucaoDuodecimo.h"
#include "settings/UConfigFonteRecurso.h"
#include "settings/UConfigReceita.h"
#include "settings/UConfigVinculo.h"
#include "settings/UControleDocumento.h"
#include "settings/UDigAnexos.h"
#include "settings/UDotacao.h"
#include "settings/UEntidade.h"
#include "settings/UExtraConfig.h"
#include "settings/UMunicipio.h"
#include "settings/UPcasp.h"
#include "settings/UVerificarContaCorrente.h"

namespace sicom {

// Registration only stores the factories; each lambda builds a new window every time it is called.
// Four windows go through the MDI path: TFrmEntidade, TFrmConfigDevolucaoDuodecimo,
// TFrmConfigReceita and TFrmConfigFonteRecurso.
void RegistrarJanelasConfiguracoes()
{
    RegistrarJanelaModal(
        QStringLiteral("TFrmMunicipio"), [](QWidget* dono) { return new TFrmMunicipio(dono); });
    RegistrarJanelaModal(
        QStringLiteral("TFrmAltOrgUnid"), [](QWidget* dono) { return new TFrmAltOrgUnid(dono); });
    RegistrarJanelaModal(
        QStringLiteral("TFrmCadDecretoPregao"), [](QWidget* dono) { return new TFrmCadDecretoPregao(dono); });
    RegistrarJanelaModal(
        QStringLiteral("TFrmCadPublicLic"), [](QWidget* dono) { return new TFrmCadPublicLic(dono); });
    RegistrarJanelaModal(
        QStringLiteral("TFrmCadLiqRestos"), [](QWidget* dono) { return new TFrmCadLiqRestos(dono); });
    RegistrarJanelaModal(
        QStringLiteral("TFrmCadTceEnvio"), [](QWidget* dono) { return new TFrmCadTceEnvio(dono); });
    RegistrarJanelaModal(QStringLiteral("TFrmCompletarLicitacao"),
        [](QWidget* dono) { return new TFrmCompletarLicitacao(dono); });
    RegistrarJanelaModal(QStringLiteral("TFrmControleDocumento"),
        [](QWidget* dono) { return new TFrmControleDocumento(dono); });
    RegistrarJanelaMdi(QStringLiteral("TFrmEntidade"), [] { return new TFrmEntidade(); });
    RegistrarJanelaMdi(
        QStringLiteral("TFrmConfigDevolucaoDuodecimo"), [] { return new TFrmConfigDevolucaoDuodecimo(); });
    RegistrarJanelaMdi(QStringLiteral("TFrmConfigReceita"), [] { return new TFrmConfigReceita(); });
    RegistrarJanelaModal(QStringLiteral("TFrmPcasp"), [](QWidget* dono) { return new TFrmPcasp(dono); });
    RegistrarJanelaModal(
        QStringLiteral("TFrmCadResponsavel"), [](QWidget* dono) { return new TFrmCadResponsavel(dono); });
    RegistrarJanelaModal(
        QStringLiteral("TFrmCatec2012"), [](QWidget* dono) { return new TFrmCatec2012(dono); });
    RegistrarJanelaModal(QStringLiteral("TFrmCompararContaBancaria"),
        [](QWidget* dono) { return new TFrmCompararContaBancaria(dono); });
    RegistrarJanelaModal(QStringLiteral("TFrmDotacao"), [](QWidget* dono) { return new TFrmDotacao(dono); });
    RegistrarJanelaModal(
        QStringLiteral("TFrmExtraConfig"), [](QWidget* dono) { return new TFrmExtraConfig(dono); });
    RegistrarJanelaModal(QStringLiteral("TFrmVerificarContaCorrente"),
        [](QWidget* dono) { return new TFrmVerificarContaCorrente(dono); });
    // The windows registered by this call are added at this point of the sequence, between
    // TFrmVerificarContaCorrente and TFrmConfigVinculo.
    RegistrarJanelasDigitacao();
    RegistrarJanelaModal(
        QStringLiteral("TFrmConfigVinculo"), [](QWidget* dono) { return new TFrmConfigVinculo(dono); });
    RegistrarJanelaMdi(QStringLiteral("TFrmConfigFonteRecurso"), [] { return new TFrmConfigFonteRecurso(); });
}

} // namespace sicom
