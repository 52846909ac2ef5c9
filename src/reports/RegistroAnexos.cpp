/*
 * Keeps one process-wide map from a catalogue class name to the callable that prints that report.
 * RegistrarRelatoriosAnexos fills the map once, and the catalogue looks an entry up with
 * RelatorioAnexo; an empty result means the report is unavailable. LimparRelatoriosAnexos empties
 * the map so tests can register their own callables. Registering a name a second time replaces the
 * earlier callable.
 */
#include "reports/RegistroAnexos.h"

#include "reports/AcompOrcamentario.h"
#include "reports/Anexo_I.h"
#include "reports/Financeiro.h"
#include "reports/LRF_Simples_Despesa.h"
#include "reports/LRF_Simples_Receita.h"
#include "reports/Men_Anexo.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/Prest_Anexo.h"
#include "reports/Prest_Anexo_Contratos.h"
#include "reports/Prest_Anexo_II.h"
#include "reports/RelatoriosAplicacao.h"
#include "reports/UAnexo10.h"

#include <QHash>

namespace sicom {

namespace {

// A function-local static is created on its first use. Registration and lookup therefore work from
// any caller without depending on the order in which file-scope objects are initialised.
QHash<QString, ImpressaoAnexo>& Registro()
{
    static QHash<QString, ImpressaoAnexo> registro;
    return registro;
}

} // namespace

void RegistrarRelatorioAnexo(const QString& classe, ImpressaoAnexo impressao)
{
    // QHash::insert overwrites the value of an existing key, so the last registration of a class
    // name is the one printed.
    Registro().insert(classe, std::move(impressao));
}

ImpressaoAnexo RelatorioAnexo(const QString& classe)
{
    // For an unknown name, value() returns a default-constructed std::function. That is empty and
    // tests false, and calling it would throw std::bad_function_call, so callers must test it
    // first.
    return Registro().value(classe);
}

void LimparRelatoriosAnexos()
{
    // After clearing, every lookup returns an empty callable until something registers again.
    Registro().clear();
}

void RegistrarRelatoriosAnexos()
{
    // One line per annex report: RegistrarRelatorioAnexo(QStringLiteral("TFrm..."), ...);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_II"), BalanceteVerificacao::SubanexoII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_III"), BalanceteVerificacao::SubanexoIII);
    // The monthly annexes are functions of RelatorioMensal. Each class name gets its own function,
    // and the month or bimester reaches it through PedidoAnexo::tag.
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_III"), RelatorioMensal::AnexoIII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_IV"), RelatorioMensal::AnexoIV);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_V"), RelatorioMensal::AnexoV);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_VI"), RelatorioMensal::AnexoVI);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_VII"), RelatorioMensal::AnexoVII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_VIII"), RelatorioMensal::AnexoVIII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_rendas_Locais"), RelatorioMensal::RendasLocais);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Termo"), RelatorioMensal::Termo);
    // ImpressaoPrestAnexo builds a separate callable for each annex numeral. Many class names thus
    // share one printing path and differ only by the numeral they pass.
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_I"), ImpressaoPrestAnexo("I"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_IV"), ImpressaoPrestAnexo("IV"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_V"), ImpressaoPrestAnexo("V"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_VI"), ImpressaoPrestAnexo("VI"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_VII"), ImpressaoPrestAnexo("VII"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_VIII"), ImpressaoPrestAnexo("VIII"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_IX"), ImpressaoPrestAnexo("IX"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_X"), ImpressaoPrestAnexo("X"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XIX"), ImpressaoPrestAnexo("XIX"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XX"), ImpressaoPrestAnexo("XX"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXI"), ImpressaoPrestAnexo("XXI"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXII"), ImpressaoPrestAnexo("XXII"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXIV"), ImpressaoPrestAnexo("XXIV"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXV"), ImpressaoPrestAnexo("XXV"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXVI"), ImpressaoPrestAnexo("XXVI"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXVII"), ImpressaoPrestAnexo("XXVII"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXVIII"), ImpressaoPrestAnexo("XXVIII"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXIX"), ImpressaoPrestAnexo("XXIX"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXX"), ImpressaoPrestAnexo("XXX"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXXI"), ImpressaoPrestAnexo("XXXI"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXXII"), ImpressaoPrestAnexo("XXXII"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXXIII"), ImpressaoPrestAnexo("XXXIII"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XXXIV"), ImpressaoPrestAnexo("XXXIV"));
    // The three contract annexes have their own print functions rather than the shared numeral
    // path.
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XVI"), PrestAnexoContratos::ImprimirXVI);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XVII"), PrestAnexoContratos::ImprimirXVII);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_XVIII"), PrestAnexoContratos::ImprimirXVIII);
    // Taken by address, each of these is called with the request as its only argument, as
    // ImpressaoAnexo requires.
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Anexo_I"), &TFrmMen_Anexo_I::Imprimir);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmFinanceiro"), &TFrmFinanceiro::Abrir);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmAnexo_I"), ImprimirAnexoI);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmAnexo10"), ImprimirAnexo10);
    RegistrarRelatorioAnexo(QStringLiteral("TLrfSimplesReceita"), ImprimirLrfSimplesReceita);
    RegistrarRelatorioAnexo(QStringLiteral("TLrfSimplesDespesa"), ImprimirLrfSimplesDespesa);
    // One factory serves three class names, chosen by the Demonstracao value. TFrm_Ensino_FUNDEF
    // is bound to Demonstracao::Fundeb.
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMen_Saude_I"), ImpressaoDemonstracao(Demonstracao::Saude));
    RegistrarRelatorioAnexo(QStringLiteral("TFrm_Ensino_212"), ImpressaoDemonstracao(Demonstracao::Ensino));
    RegistrarRelatorioAnexo(
        QStringLiteral("TFrm_Ensino_FUNDEF"), ImpressaoDemonstracao(Demonstracao::Fundeb));
    // Plain free functions of the same signature are stored directly.
    RegistrarRelatorioAnexo(QStringLiteral("TFrmMediaFicha"), ImprimirMediaFicha);
    RegistrarRelatorioAnexo(QStringLiteral("TFRM_Mensal_DespElem"), ImprimirDespesaElemento);
    RegistrarRelatorioAnexo(QStringLiteral("TFRMDISPONIVEL"), ImprimirDisponivel);
    RegistrarRelatorioAnexo(QStringLiteral("TFrmAcompOrc"), TFrmAcompOrc::Abrir);
}

} // namespace sicom
