#pragma once

// What every trial balance of the catalogue (SUBANEXO II and III, the closing analysis) agrees on:
// in which column a journal line counts, which accounts a statement lists, and whether the debit
// and credit columns of a statement that books both sides of each entry balance. One place, so
// that two statements never read the same journal two ways.

#include <QDate>
#include <QPair>
#include <QSet>
#include <QString>

#include <vector>

namespace sicom::balancete {

// Kinds 0 to 2 (a line without a kind is 0) are the opening's.
bool TipoDeAbertura(int tipo);

enum class Coluna { Anterior, Mes, Fora };

// The openings of the year, per entity and account. An account's opening carries its balance of the
// earlier years, so the lines of those years on that account and entity no longer count: counting
// both would give the balance twice. An account without an opening keeps its older lines.
class Aberturas
{
public:
    void Registrar(int entidade, const QString& conta);
    bool Carrega(int entidade, const QString& conta) const;

private:
    QSet<QPair<int, QString>> m_contas;
};

// A month (or any range of days) of a year.
struct Periodo
{
    QDate inicioAno, inicio, fim;

    static Periodo DoMes(int ano, int mes);
    static Periodo Entre(const QDate& inicio, const QDate& fim);

    // The year's opening: a line of an opening kind on the year's first day.
    bool Abertura(const QDate& data, int tipo) const;
    // Where a line counts: the year's opening and everything before the period are the previous
    // balance (older years only where no opening carries them); every other line counts in the
    // period its date falls in, whatever its kind, so that no line is lost between two months.
    Coluna DoLancamento(const QDate& data, int tipo, bool carregadaPelaAbertura) const;
};

// Debits and credits of an account (or of a parent's accounts): before the period and within it.
struct Somas
{
    double antDeb = 0, antCre = 0, movDeb = 0, movCre = 0;

    void Somar(Coluna coluna, double debito, double credito);
    Somas& operator+=(const Somas& outra);
    // An account is listed when it has a balance or a movement.
    bool Listada() const;
};

// The pairs of columns a statement prints side by side, totalled over its rows. A trial balance
// pairs its debit and credit columns; a financial statement its revenue and expense sides, each
// named by the statement.
class Conferencia
{
public:
    // The journal's sides, which a trial balance pairs.
    Conferencia() = default;
    // Other sides: what the warning calls the pair ("da receita e da despesa"), each side ("na
    // receita", "na despesa") and what to check ("os recebimentos e os pagamentos").
    Conferencia(QString totais, QString primeiro, QString segundo, QString conferir);

    void Par(const QString& nome, double devedor, double credor);
    bool Confere() const;
    // Empty when every pair balances; otherwise the text the page prints in place of a silent total.
    QString Aviso() const;

private:
    struct Total
    {
        QString nome;
        double devedor, credor;
    };
    std::vector<Total> m_pares;
    QString m_totais = QStringLiteral("de débito e crédito");
    QString m_primeiro = QStringLiteral("a débito");
    QString m_segundo = QStringLiteral("a crédito");
    QString m_conferir = QStringLiteral("os lançamentos do diário");
};

} // namespace sicom::balancete
