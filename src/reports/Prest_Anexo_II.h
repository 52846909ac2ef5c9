#pragma once

// The trial balances of the monthly accountability annexes, read from the journal kept in the
// court's chart (CONDIA_TCE, CONPLA_TCE): SUBANEXO II, the financial system (accounts marked
// 'F' as financial), and SUBANEXO III, the budget system (accounts of group 'O'). One row per
// account (analytic kind) or per level-5 parent account (synthetic kind), with the balance of
// the previous month, the movement of the month and up to it, and the balance carried on. Which
// lines count where and which accounts are listed is the rule of RegrasBalancete.h.

#include "reports/RegrasBalancete.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace sicom {

struct PedidoAnexo;

class BalanceteVerificacao
{
public:
    enum class Sistema { Financeiro, Orcamentario };
    enum class Tipo { Analitico, Sintetico };

    // Whose entries count: every entity (no entity, no members), one entity or a group's members.
    struct Escopo
    {
        int entidade = 0;
        QList<int> membros;

        bool Inclui(int ug) const;
    };

    struct Parametros
    {
        Sistema sistema = Sistema::Financeiro;
        Tipo tipo = Tipo::Analitico;
        int ano = 0;
        int mes = 1;
        Escopo escopo;
    };

    struct Linha
    {
        QString balco; // the account, or the prefix of a synthetic account
        QString nomeConta;
        QString dc;
        QString tipo;
        double devant = 0, creant = 0; // balance of the previous month
        double devmov = 0, cremov = 0; // up to the month: previous balance + the month's movement
        double devsal = 0, cresal = 0; // balance carried to the next month
        double debitomes = 0, creditomes = 0; // movement of the month
    };

    // What the page header, summary and footer print besides the rows.
    struct Cabecalho
    {
        QString entidade;
        QString periodo; // "MÊS/ANO: MARÇO DE 2017"
        QString grupo; // the group's name, or empty
        QString dataAssinatura;
        bool dataRodape = false;
        Assinaturas assinaturas;
        QString aviso; // printed above the totals when the columns do not balance
    };

    // The account prefix of a synthetic row (the code without its trailing zeros within its
    // first nine characters) and whether a journal account falls under a prefix: a one-character
    // prefix matches only its level-1 account, a prefix of 2 to 8 characters every account that
    // starts with it, a longer one the account itself.
    static QString Prefixo(const QString& balco);
    static bool Casa(const QString& prefixo, const QString& conta);

    // The rows from the journal of the year up to the end of the month (one query).
    static std::vector<Linha> Calcular(const Parametros& parametros);

    // The budget system books both sides of every event inside itself, so its debit and credit
    // columns must balance; the financial system holds only one side of the events that reach the
    // patrimony, and its columns differ by nature.
    static bool Fechado(Sistema sistema) { return sistema == Sistema::Orcamentario; }
    // The amount columns summed over the rows (the page's "Totais").
    static Linha Totais(const std::vector<Linha>& linhas);
    // The totals of the four pairs of columns; for a closed system, the page's warning when one
    // pair does not balance (empty otherwise).
    static balancete::Conferencia Conferir(const std::vector<Linha>& linhas);
    static QString Aviso(Sistema sistema, const std::vector<Linha>& linhas);

    static QString Titulo(Sistema sistema);
    static QString Periodo(int ano, int mes);
    static std::shared_ptr<TableRowSource> Fonte(const std::vector<Linha>& linhas);
    static std::unique_ptr<Report> Criar(Sistema sistema, Tipo tipo,
        std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho);

    // The catalogue's print: asks for the kind, computes and shows the preview.
    static void Imprimir(const PedidoAnexo& pedido, Sistema sistema);
    static void SubanexoII(const PedidoAnexo& pedido); // TFrmPrest_Anexo_II
    static void SubanexoIII(const PedidoAnexo& pedido); // TFrmPrest_Anexo_III
};

} // namespace sicom
