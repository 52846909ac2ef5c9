#pragma once

// "ORÇAMENTO - Análise da Execução para o Exercício seguinte": the trial balance of the suite's
// journal (CONDIA) as it would stand after the year-end closing. The closing entries are simulated
// in an in-memory copy of the journal; nothing is ever written to the database.

#include "reports/RegrasBalancete.h"
#include "reports/RelatorioERRO.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace sicom {

struct PedidoAnexo;

// One row of the journal copy: a real entry or a simulated one (title rows have no account).
struct LancamentoAnalise
{
    int sequencia = 0;
    int empresa = 0;
    QString balco;
    QString titco;
    QDate datae;
    QString histo;
    double debit = 0;
    double credi = 0;
    int ie = 0;
    QString discri;
    int imp = 0;
    int seq = 0;
    QString tipo;
    bool simulado = false;
};

// Committed or paid amount of a budget type and entity, with the commitment's class (CATEC).
struct ValorTipoOrcamento
{
    QString tipoorc; // empty: no budget type
    int empresa = 0;
    QString catec;
    double valor = 0;
};

// An account of the trial balance (synthetic accounts of the chart and accounts with entries).
struct ContaAnalise
{
    QString balco;
    QString nome;
    QString dc;
};

// A printed row of the trial balance.
struct LinhaAnalise
{
    QString ordem; // the system: first digit of the account
    QString balco; // the code without a synthetic account's trailing zeros
    QString nome;
    QString dc;
    double devant = 0;
    double creant = 0;
    double devmov = 0;
    double cremov = 0;
    double devsal = 0;
    double cresal = 0;
};

// The closing simulation on a journal copy. Simulated entries take running numbers above every
// real SEQUENCIA, so they are always added and never replace a real entry.
class AnaliseExercicioSeguinte
{
public:
    AnaliseExercicioSeguinte(QList<LancamentoAnalise> copia, const QDate& fechamento);

    // The result and economic closings (groups 700 and 701), every month.
    void Calculo();
    // The December reversals (groups 800, 801 and the financial group): committed and paid
    // amounts per budget type, entity and class, already restricted to the chosen entities.
    void Reverso(const QList<ValorTipoOrcamento>& empenhado, const QList<ValorTipoOrcamento>& pago);

    const QList<LancamentoAnalise>& Copia() const { return m_copia; }
    int UltimoGrupo() const { return m_imp; }

    // The trial balance of the copy for the month from inicio to fim, one row per account that has
    // a balance or a movement (a system's one-digit row always stays), in the order of the accounts
    // given; a synthetic row sums the accounts under it, a balance prints on the side it falls on.
    static QList<LinhaAnalise> Balancete(const QList<LancamentoAnalise>& copia,
        const QList<ContaAnalise>& contas, const QDate& inicio, const QDate& fim);
    // The year's openings of the copy's real entries.
    static balancete::Aberturas Aberturas(
        const QList<LancamentoAnalise>& copia, const balancete::Periodo& periodo);
    // Per row, whether no other printed row holds it: a system's one-digit row, and any account
    // with no synthetic row of the chart printed above it. A system's total is the sum of these.
    static QList<bool> Topos(const QList<LinhaAnalise>& linhas);
    // The statement's pairs of columns, over the rows no other printed row holds.
    static balancete::Conferencia Conferir(const QList<LinhaAnalise>& linhas);
    // The code a row prints under and the LIKE pattern of its entries.
    static QString Prefixo(const QString& balco);
    static QString Padrao(const QString& prefixo);

private:
    // Balance (debit - credit) of an account over the real entries the predicate keeps.
    template <typename Pred> double Saldo(const QString& balco, Pred manter) const;
    void Titulo(const QString& nome, int ie);
    void Lancar(const QString& balco, int histo, bool debito, int ie, double valor,
        const QString& discri = QString(), const QString& tipo = QString());

    QList<LancamentoAnalise> m_copia;
    QDate m_fechamento;
    int m_seq = 1;
    int m_imp = 0;
};

// What the catalogue asked: the month, the entity (0: every one) or the group's members.
struct PedidoAnaliseExercicio
{
    QDate inicio;
    QDate fim;
    int entidade = 0;
    QList<int> membros; // a group: only these entities
    bool Inclui(int empresa) const;
};

// Reads the journal copy, the accounts and (for December) the committed and paid amounts, runs
// the simulation and gives the printed rows. Database errors go on to the caller.
QList<LinhaAnalise> CalcularAnaliseExercicio(
    const PedidoAnaliseExercicio& pedido, QList<LancamentoAnalise>* copiaFinal = nullptr);

class RelatorioAnexoI
{
public:
    static constexpr const char* Titulo
        = "TCE MS - ORÇAMENTO - Análise da Execução para o Exercício seguinte";

    // `avisoConferencia`: printed above the signatures when the columns do not balance.
    static std::unique_ptr<Report> Criar(const QList<LinhaAnalise>& linhas, const CabecalhoCliente& cabecalho,
        const QString& periodo, const QString& dataAssinatura, const Assinaturas& assinaturas,
        bool dataRodape, const QString& avisoConferencia = QString());
};

// The catalogue's print entry ("TFrmAnexo_I").
void ImprimirAnexoI(const PedidoAnexo& pedido);

} // namespace sicom
