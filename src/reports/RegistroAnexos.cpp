#include "reports/RegistroAnexos.h"

#include "reports/Anexo_I.h"
#include "reports/LRF_Simples_Despesa.h"
#include "reports/LRF_Simples_Receita.h"
#include "reports/UAnexo10.h"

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
    RegistrarRelatorioAnexo(QStringLiteral("TFrmAnexo_I"), ImprimirAnexoI);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmAnexo10"), ImprimirAnexo10);
    RegistrarRelatorioAnexo(QStringLiteral("TLrfSimplesReceita"), ImprimirLrfSimplesReceita);
    RegistrarRelatorioAnexo(QStringLiteral("TLrfSimplesDespesa"), ImprimirLrfSimplesDespesa);
}

} // namespace sicom
