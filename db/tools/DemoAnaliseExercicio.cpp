/*
 * Seeds the rows the year-end analysis reads: a small chart of accounts, a monthly revenue
 * forecast and daily journal entries derived from the cash book. FillAnaliseExercicio writes the
 * chart's synthetic accounts once, its analytic accounts for each entity in TABEMPRESA, and PREREC
 * from the budget revenue lines. FillAnaliseCaixa then books CONDIA entries against those account
 * codes: each entity's opening balance on the year's first day, and one pair of entries per day of
 * net cash movement, so that cash ends the year at the cash book's balance. Both write inside the
 * caller's transaction.
 */
#include "db/tools/DemoAnaliseExercicio.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QDate>
#include <QVariantList>

#include <cmath>

namespace sicom {

namespace {

// An account of the chart: its code, its title and its nature, "D" for debit or "C" for credit,
// written to the D_C column.
struct Conta
{
    const char* balco;
    const char* titulo;
    const char* dc;
};

// Synthetic accounts of the chart ("00" in characters 5 and 6).
constexpr Conta kSinteticas[] = { { "100000", "ATIVO", "D" }, { "110000", "ATIVO FINANCEIRO", "D" },
    { "111100", "DISPONIVEL", "D" }, { "200000", "PASSIVO", "C" }, { "210000", "PASSIVO FINANCEIRO", "C" },
    { "300000", "PATRIMONIO LIQUIDO", "C" }, { "350000", "RESULTADOS ANTERIORES", "C" },
    { "360000", "AJUSTES DE EXERCICIOS", "C" }, { "390000", "RESULTADO ACUMULADO", "C" },
    { "400000", "CONTAS DE RESULTADO", "D" }, { "490000", "APURACAO DO RESULTADO", "D" } };
// Analytic accounts, titled per entity.
constexpr Conta kAnaliticas[] = { { "111101", "CAIXA E BANCOS", "D" }, { "211101", "FORNECEDORES", "C" },
    { "351101", "SUPERAVIT ACUMULADO", "C" }, { "361101", "AJUSTES POSITIVOS", "C" },
    { "391101", "RESULTADO DO EXERCICIO ACUMULADO", "C" },
    { "451101", "VARIACAO PATRIMONIAL AUMENTATIVA", "D" },
    { "461101", "VARIACAO PATRIMONIAL DIMINUTIVA", "D" }, { "491101", "APURACAO DO RESULTADO", "D" } };

} // namespace

// Synthetic accounts go to CONPLA once, analytic ones to CONPLA_GORV once per entity in code
// order. The forecast splits TOTOR (zero when NULL) into twelve rounded months, e.g. 1000.00 gives
// 83.33 each, so the year adds up to 999.96; extra-budget lines and lines without CODRE get no
// forecast.
void FillAnaliseExercicio(fb::Transaction& tx)
{
    fb::Statement sintetica(tx, QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES (?, ?, ?)"));
    for (const Conta& c : kSinteticas) {
        sintetica.SetParams(
            { QString::fromLatin1(c.balco), QString::fromLatin1(c.titulo), QString::fromLatin1(c.dc) });
        sintetica.Execute(tx);
    }
    ClientDataSet entidades;
    fb::Statement(tx, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA")).Fetch(tx, entidades);
    fb::Statement analitica(
        tx, QStringLiteral("INSERT INTO CONPLA_GORV (BALCO, EMPRESA, TITCO, D_C) VALUES (?, ?, ?, ?)"));
    QList<int> codigos;
    for (entidades.First(); !entidades.Eof(); entidades.Next())
        codigos << entidades.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
    for (int empresa : std::as_const(codigos))
        for (const Conta& c : kAnaliticas) {
            analitica.SetParams({ QString::fromLatin1(c.balco), empresa, QString::fromLatin1(c.titulo),
                QString::fromLatin1(c.dc) });
            analitica.Execute(tx);
        }

    // A twelfth of each revenue line's budget per month.
    fb::ExecuteSql(tx,
        QStringLiteral(
            "INSERT INTO PREREC (ID, CODRE, EMPRESA, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, "
            "VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) "
            "SELECT FICHA, CODRE, EMPRESA, T, T, T, T, T, T, T, T, T, T, T, T FROM "
            "(SELECT FICHA, CODRE, EMPRESA, ROUND(COALESCE(TOTOR, 0) / 12, 2) AS T FROM RECDIS "
            "WHERE COALESCE(EXTRA, 'N') = 'N' AND CODRE IS NOT NULL)"));
}

void FillAnaliseCaixa(fb::Transaction& tx)
{
    ClientDataSet ano;
    fb::Statement(tx, QStringLiteral("SELECT MEXER FROM CADCLI")).Fetch(tx, ano);
    // With no CADCLI row the year falls back to 2017.
    const int exercicio = ano.IsEmpty() ? 2017 : ano.FieldByName(QStringLiteral("MEXER")).AsInteger();
    const QDate primeiroDia(exercicio, 1, 1);
    const QString abertura = QStringLiteral("IMPLANTAÇÃO DO SALDO DO EXERCÍCIO ANTERIOR");

    fb::Statement lancamento(tx,
        QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    ClientDataSet maior;
    // New entries continue after the highest SEQUENCIA already in CONDIA; lancar increments it
    // before each insert, and every entry is written with IE 1.
    fb::Statement(tx, QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) AS S FROM CONDIA")).Fetch(tx, maior);
    int sequencia = maior.FieldByName(QStringLiteral("S")).AsInteger();
    const auto lancar = [&](int empresa, const char* balco, const QDate& data, const char* histo,
                            double debit, double credi) {
        lancamento.SetParams({ ++sequencia, empresa, QString::fromLatin1(balco), data,
            QString::fromLatin1(histo), debit, credi, 1 });
        lancamento.Execute(tx);
    };
    // Opening balances: the cash book's openings of each entity's accounts, against the
    // accumulated surplus and adjustments.
    ClientDataSet aberturas;
    // An entity's opening is the net credit minus debit of its accounts' cash-book rows dated the
    // first day, with the opening history and no transfer number; the outer COALESCE gives 0 to an
    // entity without any.
    fb::Statement consultaAberturas(tx,
        QStringLiteral("SELECT E.EMPRESA, (SELECT COALESCE(SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)), "
                       "0) FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA WHERE C.EMPRESA = E.EMPRESA AND "
                       "O.DTLAN = ? AND O.HISTO = ? AND O.NTRANSF IS NULL) AS VALOR FROM TABEMPRESA E "
                       "ORDER BY E.EMPRESA"));
    consultaAberturas.SetParams({ primeiroDia, abertura });
    consultaAberturas.Fetch(tx, aberturas);
    for (aberturas.First(); !aberturas.Eof(); aberturas.Next()) {
        const int empresa = aberturas.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
        const double caixa = aberturas.FieldByName(QStringLiteral("VALOR")).AsFloat();
        // The three entries balance: entity 2 with 5000.00 of opening cash debits cash 5000.00 and
        // accumulated surplus 20000.00, and credits adjustments 25000.00.
        lancar(empresa, "111101", primeiroDia, "1", caixa, 0);
        lancar(empresa, "351101", primeiroDia, "1", 10000.0 * empresa, 0);
        lancar(empresa, "361101", primeiroDia, "1", 0, caixa + 10000.0 * empresa);
    }
    // Each day's money in raises cash and the result, money out lowers both: the cash book's
    // movements, so that the cash carried to the next year is the cash book's.
    ClientDataSet movimentos;
    // Every other cash-book row of an entity's accounts, transfers included, is netted per entity
    // and day; the NOT leaves out exactly the rows the opening query counted.
    fb::Statement consultaMovimentos(tx,
        QStringLiteral(
            "SELECT C.EMPRESA, O.DTLAN AS DATA, SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) "
            "AS VALOR FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA WHERE C.EMPRESA IS NOT NULL "
            "AND NOT (O.DTLAN = ? AND O.HISTO = ? AND O.NTRANSF IS NULL) "
            "GROUP BY C.EMPRESA, O.DTLAN ORDER BY C.EMPRESA, O.DTLAN"));
    consultaMovimentos.SetParams({ primeiroDia, abertura });
    consultaMovimentos.Fetch(tx, movimentos);
    for (movimentos.First(); !movimentos.Eof(); movimentos.Next()) {
        const int empresa = movimentos.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
        const QDate data = movimentos.FieldByName(QStringLiteral("DATA")).AsDate();
        const double valor
            = std::round(movimentos.FieldByName(QStringLiteral("VALOR")).AsFloat() * 100.0) / 100.0;
        // A day that nets to zero once rounded to cents, or a row without a date, books nothing.
        if (qAbs(valor) < 0.005 || !data.isValid())
            continue;
        // Net money in debits cash and credits the result with history "10"; net money out is
        // booked the other way with history "20", both as positive amounts.
        if (valor > 0) {
            lancar(empresa, "111101", data, "10", valor, 0);
            lancar(empresa, "491101", data, "10", 0, valor);
        } else {
            lancar(empresa, "491101", data, "20", -valor, 0);
            lancar(empresa, "111101", data, "20", 0, -valor);
        }
    }
}

} // namespace sicom
