#include "reports/RegistroAnexos.h"

#include "reports/AcompOrcamentario.h"
#include "reports/RelatoriosAplicacao.h"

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
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Saude_I"), ImpressaoDemonstracao(Demonstracao::Saude));
    RegistrarRelatorioAnexo(QStringLiteral("TFrm_Ensino_212"), ImpressaoDemonstracao(Demonstracao::Ensino));
    RegistrarRelatorioAnexo(QStringLiteral("TFrm_Ensino_FUNDEF"), ImpressaoDemonstracao(Demonstracao::Fundeb));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMediaFicha"), ImprimirMediaFicha);
    RegistrarRelatorioAnexo(QStringLiteral("TFRM_Mensal_DespElem"), ImprimirDespesaElemento);
    RegistrarRelatorioAnexo(QStringLiteral("TFRMDISPONIVEL"), ImprimirDisponivel);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmAcompOrc"), TFrmAcompOrc::Abrir);
}

} // namespace sicom
