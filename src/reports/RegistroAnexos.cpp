#include "reports/RegistroAnexos.h"

#include "reports/Prest_Anexo_Contratos.h"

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
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XVI"), PrestAnexoContratos::ImprimirXVI);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XVII"), PrestAnexoContratos::ImprimirXVII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XVIII"), PrestAnexoContratos::ImprimirXVIII);
}

} // namespace sicom
