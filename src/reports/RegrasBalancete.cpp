/*
 * Applies the shared trial-balance rules: where the period starts and ends, in which column a
 * journal line counts, how an account's sums accumulate and when it is listed, and how paired
 * totals are checked and turned into the printed warning. Every amount comparison goes through the
 * same half-cent tolerance.
 */
#include "reports/RegrasBalancete.h"

#include "reports/ReportFormat.h"

#include <QStringList>

#include <cmath>

namespace sicom::balancete {

namespace {

// Amounts are cents: anything below half a cent is nothing.
bool Zero(double valor)
{
    // 0.004 counts as zero and 0.005 does not. A floating-point residue such as 0.1 + 0.2 − 0.3
    // therefore never shows as a difference.
    return std::fabs(valor) < 0.005;
}

} // namespace

bool TipoDeAbertura(int tipo)
{
    // Only kinds 0, 1 and 2 qualify; negative kinds are not opening kinds.
    return tipo >= 0 && tipo <= 2;
}

void Aberturas::Registrar(int entidade, const QString& conta)
{
    // A repeated registration of the same entity and account is absorbed by the set.
    m_contas.insert({ entidade, conta });
}

bool Aberturas::Carrega(int entidade, const QString& conta) const
{
    return m_contas.contains({ entidade, conta });
}

Periodo Periodo::DoMes(int ano, int mes)
{
    const QDate inicio(ano, mes, 1);
    // DoMes(2017, 3) gives the year start 2017-01-01, the start 2017-03-01 and the end 2017-03-31.
    // A month outside 1 to 12 gives invalid dates.
    return { QDate(ano, 1, 1), inicio, QDate(ano, mes, inicio.daysInMonth()) };
}

Periodo Periodo::Entre(const QDate& inicio, const QDate& fim)
{
    // The year start is taken from the end date, so a range that spans two years starts its year
    // at the end's January 1st.
    return { QDate(fim.year(), 1, 1), inicio, fim };
}

bool Periodo::Abertura(const QDate& data, int tipo) const
{
    return data == inicioAno && TipoDeAbertura(tipo);
}

Coluna Periodo::DoLancamento(const QDate& data, int tipo, bool carregadaPelaAbertura) const
{
    // The order of the tests matters, traced for DoMes(2017, 3). A line dated 2016-12-10 is Fora
    // when an opening carries its account and Anterior otherwise. A line on 2017-01-01 of kind 1
    // and one on 2017-02-15 are Anterior, and one on 2017-03-01 is Mes whatever its kind.
    if (!data.isValid() || data > fim)
        return Coluna::Fora;
    if (data < inicioAno)
        return carregadaPelaAbertura ? Coluna::Fora : Coluna::Anterior;
    if (data < inicio || Abertura(data, tipo))
        return Coluna::Anterior;
    return Coluna::Mes;
}

void Somas::Somar(Coluna coluna, double debito, double credito)
{
    // A Fora line adds nothing to any column.
    if (coluna == Coluna::Anterior) {
        antDeb += debito;
        antCre += credito;
    } else if (coluna == Coluna::Mes) {
        movDeb += debito;
        movCre += credito;
    }
}

Somas& Somas::operator+=(const Somas& outra)
{
    antDeb += outra.antDeb;
    antCre += outra.antCre;
    movDeb += outra.movDeb;
    movCre += outra.movCre;
    return *this;
}

bool Somas::Listada() const
{
    // Only the net previous balance is tested. Previous debits of 100 against credits of 100 with
    // no movement in the month leave the account unlisted.
    return !Zero(antDeb - antCre) || !Zero(movDeb) || !Zero(movCre);
}

Conferencia::Conferencia(QString totais, QString primeiro, QString segundo, QString conferir)
    : m_totais(std::move(totais))
    , m_primeiro(std::move(primeiro))
    , m_segundo(std::move(segundo))
    , m_conferir(std::move(conferir))
{
}

void Conferencia::Par(const QString& nome, double devedor, double credor)
{
    m_pares.push_back({ nome, devedor, credor });
}

bool Conferencia::Confere() const
{
    // With no pairs registered, the totals always check.
    for (const Total& par : m_pares)
        if (!Zero(par.devedor - par.credor))
            return false;
    return true;
}

QString Conferencia::Aviso() const
{
    QStringList diferencas;
    for (const Total& par : m_pares)
        if (!Zero(par.devedor - par.credor))
            diferencas << par.nome + QStringLiteral(": ") + FormatarNumero(par.devedor, kMascaraDinheiro)
                    + u' ' + m_primeiro + QStringLiteral(" e ") + FormatarNumero(par.credor, kMascaraDinheiro)
                    + u' ' + m_segundo;
    // The warning is empty exactly when Confere is true, since both use the same test.
    if (diferencas.isEmpty())
        return {};
    return QStringLiteral("ATENÇÃO: os totais ") + m_totais + QStringLiteral(" não conferem (")
        + diferencas.join(QStringLiteral("; ")) + QStringLiteral("). Confira ") + m_conferir
        + QStringLiteral(" antes de assinar.");
}

} // namespace sicom::balancete
