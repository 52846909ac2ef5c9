#pragma once

// The court's monthly balance reports of the list "Balancetes Mensais": ANEXO III (revenue
// estimated against collected), ANEXO IV (expense authorised against committed), ANEXO V
// (commitments issued), ANEXO VI (commitments paid), ANEXO
// VII (commitments to be paid in the year), ANEXO VIII (budget alterations),
// the local-revenue table and the cash-count term. Each reads its rows with one fixed query for
// the month, keeps those of the chosen entity or group and application code, and prints them
// with the entity's header, the period and the signatures.

#include "reports/ReportDefinition.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace sicom {

struct PedidoAnexo;

class RelatorioMensal
{
public:
    // Which rows count: the entity (0: every one) or the group's members, and the application
    // code (group and code, each only when filled).
    struct Filtro
    {
        int entidade = 0;
        QList<int> membros;
        QString vinGrupo;
        QString vinCodigo;

        bool Inclui(const QVariant& empresa, const QVariant& grupo, const QVariant& codigo) const;
    };

    struct Cabecalho
    {
        QString entidade;
        QString periodo; // "MÊS/ANO: MARÇO DE 2017"
        QString dataAssinatura;
        bool dataRodape = false;
        Assinaturas assinaturas;
    };

    // ANEXO III and the local-revenue table: per revenue line FICHA, N1..N7, NOME1..NOME7,
    // ORCADA_ATUAL, ANTERIOR, MES, ATUAL, DIF_MAIS, DIF_MENOS, ordered by N7; lines with the six
    // amounts at zero are left out. The local-revenue table keeps the local revenue natures only.
    static std::shared_ptr<TableRowSource> LinhasReceita(
        const Filtro& filtro, const QDate& inicio, const QDate& fim, bool rendasLocais);
    // ANEXO IV: per budget line FICHA, PODER, ORGAO, CODLO, CFPRO, CATEC, ORCAMENTARIO (initial
    // amount and supplements), CRED_ESP (special credits), TOTAL, MES (committed in the month),
    // REALIZADA (committed in the year up to its end) and DIFERENCA (TOTAL less REALIZADA).
    static std::shared_ptr<TableRowSource> LinhasDespesa(
        const Filtro& filtro, const QDate& inicio, const QDate& fim);
    // ANEXO V: DATAE, NEMPG, TPEM, CFPRO, CATEC, CREDOR, VADEM of the month's commitments of
    // budget lines, by date and number, under the commitment's own application code.
    static std::shared_ptr<TableRowSource> LinhasEmpenhos(
        const Filtro& filtro, const QDate& inicio, const QDate& fim);
    // ANEXO VI: DTPAG, NEMPG, TPEM, CFPRO, CATEC, CODLO, PROC, CREDOR, VAPAG, PODER, EXTRA of the
    // month's payments (paid liquidations and commitments paid whole), of budget lines (by power,
    // date and number) or of extra-budget lines (by unit, date and number), under the payment's
    // own application code.
    static std::shared_ptr<TableRowSource> LinhasPagamentos(
        const Filtro& filtro, const QDate& inicio, const QDate& fim, bool extra);
    // ANEXO VII: the commitments of budget lines still to pay at the end of the day, of this year
    // and of earlier ones, as the database's CALCULA_APAGAR gives them: MES (year and month of
    // the commitment, YYYYMM), DATAE, NEMPG, TPEM, CFPRO, CATEC, CODLO, PROC, CREDOR, PROCESSADO
    // (liquidated, not paid), NPROCESSADO (not liquidated) and APAGAR (both).
    static std::shared_ptr<TableRowSource> LinhasAPagar(const Filtro& filtro, const QDate& fim);
    // ANEXO VIII: ID (1 cancellation, 2 supplementary, 3 special), DECRETO, DTLAN, CODLO, CFPRO,
    // CATEC, SUPLEMENTACAO, ESPECIAL, CANCELAMENTO, IE, by ID and decree.
    static std::shared_ptr<TableRowSource> LinhasAlteracoes(
        const Filtro& filtro, const QDate& inicio, const QDate& fim);
    // The cash balance at the end of the day: credits less debits of the cash accounts' book
    // in the year up to it.
    static double SaldoCaixa(const Filtro& filtro, const QDate& fim);

    // The local revenue natures: the revenue codes the table keeps.
    static bool RendaLocal(const QString& n7);
    // The term's text with its placeholders <nome>, <mes> and <ano> replaced; other words in
    // angle brackets are dropped.
    static QString TextoTermo(
        const QString& modelo, const QString& nome, const QString& mes, const QString& ano);
    static QString ExtensoTermo(double saldo);

    static std::unique_ptr<Report> CriarAnexoIII(
        std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho, bool rendasLocais);
    static std::unique_ptr<Report> CriarAnexoIV(
        std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho);
    static std::unique_ptr<Report> CriarAnexoV(
        std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho);
    static std::unique_ptr<Report> CriarAnexoVI(
        std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho, bool extra);
    static std::unique_ptr<Report> CriarAnexoVII(
        std::shared_ptr<const ReportRowSource> linhas, int ano, const Cabecalho& cabecalho);
    static std::unique_ptr<Report> CriarAnexoVIII(
        std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho);
    static std::unique_ptr<Report> CriarTermo(
        double saldo, const QString& mes, int ano, const Cabecalho& cabecalho);

    // The catalogue's prints (the request's tag is the month).
    static void AnexoIII(const PedidoAnexo& pedido);
    static void AnexoIV(const PedidoAnexo& pedido);
    static void AnexoV(const PedidoAnexo& pedido);
    static void AnexoVI(const PedidoAnexo& pedido); // asks whether to print the extra-budget payments too
    static void AnexoVII(const PedidoAnexo& pedido);
    static void AnexoVIII(const PedidoAnexo& pedido);
    static void RendasLocais(const PedidoAnexo& pedido);
    static void Termo(const PedidoAnexo& pedido);
};

} // namespace sicom
