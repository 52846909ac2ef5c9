#include "reports/RegistroAnexos.h"

#include "reports/Financeiro.h"
#include "reports/Mensal_Anexo_I.h"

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
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_I"), &TFrmMen_Anexo_I::Imprimir);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmFinanceiro"), &TFrmFinanceiro::Abrir);
}

} // namespace sicom
