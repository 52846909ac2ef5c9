#include "reports/RegistroAnexos.h"

#include "reports/Men_Anexo.h"
#include "reports/Prest_Anexo_II.h"

#include <QHash>

namespace sicom {

namespace {

QHash<QString, ImpressaoAnexo>& Registro()
{
    static QHash<QString, ImpressaoAnexo> registro;
    return registro;
}

} // namespace

void RegistrarRelatorioAnexo(const QString& classe, ImpressaoAnexo impressao)
{
    Registro().insert(classe, std::move(impressao));
}

ImpressaoAnexo RelatorioAnexo(const QString& classe)
{
    return Registro().value(classe);
}

void LimparRelatoriosAnexos()
{
    Registro().clear();
}

void RegistrarRelatoriosAnexos()
{
    // One line per annex report: RegistrarRelatorioAnexo(QStringLiteral("TFrm..."), ...);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_II"), BalanceteVerificacao::SubanexoII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_III"), BalanceteVerificacao::SubanexoIII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_III"), RelatorioMensal::AnexoIII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_IV"), RelatorioMensal::AnexoIV);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_V"), RelatorioMensal::AnexoV);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_VI"), RelatorioMensal::AnexoVI);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_VII"), RelatorioMensal::AnexoVII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_VIII"), RelatorioMensal::AnexoVIII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_rendas_Locais"), RelatorioMensal::RendasLocais);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Termo"), RelatorioMensal::Termo);
}

} // namespace sicom
