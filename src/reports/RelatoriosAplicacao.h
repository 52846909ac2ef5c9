#pragma once

// How the year's money was applied and what is left, printed from the catalogue's list of
// monthly balances: the health, education and FUNDEB demonstrations, the analytic balance with
// the annual average, the expense by element and the availability by application code. Each
// report takes the catalogue's scope (one entity, a group or the consolidated entity) and its
// application code; the rows come from a few set queries with bound values.

#include "reports/RelatorioERRO.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace sicom {

struct PedidoAnexo;

// The catalogue's choices as the reports of this family use them.
struct ParametrosAplicacao
{
    enum Escopo { Consolidado = 0, Entidade = 1, Grupo = 2 };
    int escopo = Consolidado;
    int entidade = 0; // with Entidade
    int grupo = 0; // with Grupo
    QString nomeGrupo;
    QString vinGrupo; // application group, empty for all
    QString vinGrupoNome;
    QString vinCodigo; // application code inside the group, empty for all
    QString vinCodigoNome;
    int mes = 1;
    QDate inicio; // first day of the month
    QDate fim; // last day of the month
    bool dataImpressao = false; // the catalogue's "Exibir data de Impressão"
    QString dataAssinatura;
    Assinaturas assinaturas;

    static ParametrosAplicacao DoCatalogo(const PedidoAnexo& pedido);

    // The values bound to the statements' scope and application-code filter (in their order).
    QVariantList ValoresEscopo() const;
    // The header's scope line: "Entidade: 5 - NOME", "Grupo: 3 - FUNDOS" or "Consolidado".
    QString DescricaoEscopo(const QString& nomeEntidade) const;
    // The application-code lines of a header; empty without a group.
    QString LinhaVinculo() const;
};

// A header for the reports of this family: client or entity, address and CNPJ, page number,
// title, the scope line and a period line. Returns its height.
double MontarCabecalhoAnexo(ReportBand& band, double largura, const CabecalhoCliente& cliente,
    const QString& titulo, const QString& escopo, const QString& periodo);
// The page footer: signature date and signatures, then the print date when asked for.
void MontarRodapeAnexo(ReportBand& band, double largura, const ParametrosAplicacao& parametros);

// The demonstrations: 1 health, 2 education, 3 FUNDEF/FUNDEB.
enum class Demonstracao { Saude = 1, Ensino = 2, Fundeb = 3 };
QString TituloDemonstracao(Demonstracao tipo, int ano);
std::shared_ptr<TableRowSource> LinhasDemonstracao(Demonstracao tipo, const ParametrosAplicacao& parametros);
std::unique_ptr<Report> RelatorioDemonstracao(
    Demonstracao tipo, const ParametrosAplicacao& parametros, std::shared_ptr<const ReportRowSource> linhas);

// The analytic balance: the month's yearly average of commitments (expense) or receipts
// (revenue) per budget line, extrapolated to twelve months.
enum class TipoFicha { Despesa, Receita };
std::shared_ptr<TableRowSource> LinhasMediaFicha(TipoFicha tipo, const ParametrosAplicacao& parametros);
std::unique_ptr<Report> RelatorioMediaFicha(
    TipoFicha tipo, const ParametrosAplicacao& parametros, std::shared_ptr<const ReportRowSource> linhas);
// The question "Escolha um Tipo": false when the user closed it without choosing.
bool EscolherTipoFicha(TipoFicha* tipo);

// The expense by element on the month's last day.
QString TituloDespesaElemento(const ParametrosAplicacao& parametros);
std::shared_ptr<TableRowSource> LinhasDespesaElemento(const ParametrosAplicacao& parametros);
std::unique_ptr<Report> RelatorioDespesaElemento(
    const ParametrosAplicacao& parametros, std::shared_ptr<const ReportRowSource> linhas);

// The availability by application code on the month's last day: the codes (with commitments
// or a cash balance) and the bank and cash accounts of each code.
struct DadosDisponivel
{
    std::shared_ptr<TableRowSource> codigos;
    std::shared_ptr<TableRowSource> contas;
};
DadosDisponivel LinhasDisponivel(const ParametrosAplicacao& parametros);
std::unique_ptr<Report> RelatorioDisponivel(
    const ParametrosAplicacao& parametros, const DadosDisponivel& dados);

// What the catalogue runs for each of them (registered in RegistroAnexos.cpp). The analytic
// balance asks first for expense or revenue; closing that question prints nothing.
std::function<void(const PedidoAnexo&)> ImpressaoDemonstracao(Demonstracao tipo);
void ImprimirMediaFicha(const PedidoAnexo& pedido);
void ImprimirDespesaElemento(const PedidoAnexo& pedido);
void ImprimirDisponivel(const PedidoAnexo& pedido);

// Where these reports and the budget follow-up go instead of the preview (tests); empty: RBPrint.
extern std::function<void(const Report&)> ImpressoraAnexos;

} // namespace sicom
