#pragma once

// The financial balance statement of a month: the money that came in (budget revenue, extra-budget
// receipts, the balances carried in) against the money that went out (commitments by function,
// extra-budget payments, the balances carried forward). Two printouts share its lines: the court's
// ANEXO I (catalogue, "Balancetes Mensais" item 0) and the financial window's side-by-side print
// (TFrmFinanceiro).
//
// The same rules hold in both: a column's "previous" part (ANTERIOR) is everything dated before the
// month's first day, the month (MES) is the month's own movements and TOTAL both together; the year's
// opening balance is the cash booked up to 1 January (the opening entries); revenue codes beginning
// with 7 count with the current revenue and those with 8 with the capital revenue. So each column
// balances: receipts + balance carried in = payments + balance carried forward.

#include "core/base/Relogio.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportPage.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace sicom {

struct PedidoAnexo;

// What the statement covers.
struct EscopoBalancete
{
    int ano = 0;
    int mes = 1; // 1 to 12
    int entidade = 0; // one entity; 0: none chosen
    int grupo = 0; // the members of an entity group; 0: none chosen
    QString vinGrupo; // application code; empty: any
    QString vinCodigo;
    bool empenhosReserva = true; // reserve commitments (TPEM 'RD') and their annulments count

    QDate DataIni() const { return QDate(ano, mes, 1); }
    QDate DataFim() const { return QDate(ano, mes, 1).addMonths(1).addDays(-1); }
    bool TemVinculo() const { return !vinGrupo.isEmpty() || !vinCodigo.isEmpty(); }
};

// The two printouts differ in the lines they show, not in the amounts' rules.
enum class ModeloBalancete {
    AnexoI, // every function, the six balance lines always, one "a pagar" line
    Financeiro, // the month's unpaid commitments, earlier months' annulments and payments apart;
                // extra-budget lines titled by their ledger account; balance lines with amounts only
};

// The statement lines of one side: GRUPO, GRUPO2, GRUPO3, CODIGO, NOME, ANTERIOR, MES, TOTAL, in the
// order they print.
class LinhasBalancete : public TableRowSource
{
public:
    static const QStringList Colunas;
    LinhasBalancete()
        : TableRowSource(Colunas)
    {
    }
};

struct Balancete
{
    std::shared_ptr<LinhasBalancete> receita = std::make_shared<LinhasBalancete>();
    std::shared_ptr<LinhasBalancete> despesa = std::make_shared<LinhasBalancete>();
    // Checked as the statement is made: empty when both sides carry the same totals in every
    // column the statement prints; otherwise the warning its page prints above the signatures.
    QString aviso;
};

// Section names and fixed line names.
namespace TextoBalancete {
inline const QString Orcamentaria = QStringLiteral("ORÇAMENTÁRIA");
inline const QString Extra = QStringLiteral("EXTRA-ORÇAMENTÁRIA");
inline const QString Movimento = QStringLiteral("->");
inline const QString Correntes = QStringLiteral("RECEITAS CORRENTES");
inline const QString Capital = QStringLiteral("RECEITAS DE CAPITAL");
inline const QString Deducoes = QStringLiteral("DEDUÇÕES");
inline const QString Depositos = QStringLiteral("DEPÓSITOS");
inline const QString APagar = QStringLiteral("DESPESA ORCAM. DO EXERCICIO A PAGAR");
inline const QString Anulacao = QStringLiteral("ANULAÇÃO EMP DE MESES ANTERIORES");
inline const QString Pagos = QStringLiteral(" EMPENHOS PAGOS");
inline const QString SaldoExercicioAnterior = QStringLiteral("SALDOS DO EXERCÍCIO ANTERIOR");
inline const QString SaldoAnterior = QStringLiteral("SALDO ANTERIOR");
inline const QString SaldoSeguinte = QStringLiteral("SALDOS PARA O MÊS SEGUINTE");
} // namespace TextoBalancete

// Appends a movement line: ANTERIOR and TOTAL as given, MES their difference, each rounded to
// four decimals.
void Incluir_Linha(LinhasBalancete& linhas, const QString& grupo, const QString& grupo2,
    const QString& grupo3, const QString& codigo, const QString& nome, double anterior, double atual);

// Reads the statement's lines from the database (a few set queries). progresso, when given, hears
// how far it is (20, 40, 50, 70, 90 and 100, after each part).
Balancete MontarBalancete(
    const EscopoBalancete& escopo, ModeloBalancete modelo, const std::function<void(int)>& progresso = {});

// The sum of a column over one side's lines.
double SomaColuna(const LinhasBalancete& linhas, const QString& coluna);

// An entity code as the headers show it: its digits, at least three, zero-filled, none dropped
// ("7" gives "007", "1234" stays "1234").
QString CodigoEntidadeCabecalho(const QString& texto);

// "MÊS/ANO: " + the month's name (the month line "05 - MAIO" from its fifth character, at most
// twenty characters, upper-cased) + " DE " + the year.
QString PeriodoBalancete(const QString& linhaMes, int ano);

// The court's ANEXO I: two sections (revenue, then expense), each grouped by GRUPO, GRUPO2 and
// GRUPO3 with the columns previous, month and total; the expense side ends with the signatures.
class TFrmMen_Anexo_I
{
public:
    static constexpr const char* Titulo = "TCE MS - ANEXO I - BALANCETE FINANCEIRO";

    struct Opcoes
    {
        QString entidade; // the header's name line
        QString periodo; // PeriodoBalancete
        bool dataImpressao = true; // the print date in the page footers
        QString dataAssinatura;
        Assinaturas assinaturas;
    };

    static std::unique_ptr<Report> CriarReceita(
        std::shared_ptr<const LinhasBalancete> linhas, const Opcoes& opcoes);
    // `avisoConferencia`: the statement's warning that its sides do not balance (Balancete::aviso).
    static std::unique_ptr<Report> CriarDespesa(std::shared_ptr<const LinhasBalancete> linhas,
        const Opcoes& opcoes, const QString& avisoConferencia = QString());
    static ReportDocument Montar(
        const Balancete& balancete, const Opcoes& opcoes, const QDateTime& printTime = Agora());

    // What the catalogue runs for the entry (the month in the request's tag).
    static void Imprimir(const PedidoAnexo& pedido);
    // The scope the catalogue's choices give.
    static EscopoBalancete EscopoDoCatalogo(const PedidoAnexo& pedido);
};

} // namespace sicom
