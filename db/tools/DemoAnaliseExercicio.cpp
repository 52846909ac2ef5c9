#include "db/tools/DemoAnaliseExercicio.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Firebird.h"

#include <QDate>
#include <QVariantList>

namespace sicom {

namespace {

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

    ClientDataSet ano;
    fb::Statement(tx, QStringLiteral("SELECT MEXER FROM CADCLI")).Fetch(tx, ano);
    const int exercicio = ano.IsEmpty() ? 2017 : ano.FieldByName(QStringLiteral("MEXER")).AsInteger();
    const QDate primeiroDia(exercicio, 1, 1);

    fb::Statement lancamento(tx,
        QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    ClientDataSet maior;
    fb::Statement(tx, QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) AS S FROM CONDIA")).Fetch(tx, maior);
    int sequencia = maior.FieldByName(QStringLiteral("S")).AsInteger();
    const auto lancar = [&](int empresa, const char* balco, const QDate& data, const char* histo,
                            double debit, double credi) {
        lancamento.SetParams({ ++sequencia, empresa, QString::fromLatin1(balco), data,
            QString::fromLatin1(histo), debit, credi, 1 });
        lancamento.Execute(tx);
    };
    // Opening balances: cash against the accumulated surplus and adjustments.
    for (int empresa : std::as_const(codigos)) {
        lancar(empresa, "111101", primeiroDia, "1", 15000.0 * empresa, 0);
        lancar(empresa, "351101", primeiroDia, "1", 10000.0 * empresa, 0);
        lancar(empresa, "361101", primeiroDia, "1", 0, 25000.0 * empresa);
    }
    // Receipts raise cash and the result; paid liquidations lower both.
    ClientDataSet movimentos;
    fb::Statement(tx,
        QStringLiteral(
            "SELECT D.EMPRESA, R.DTLAN AS DATA, SUM(R.VAREC) AS VALOR, 'R' AS K FROM RECEIT R "
            "INNER JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.EMPRESA IS NOT NULL AND R.DTLAN IS NOT NULL "
            "GROUP BY D.EMPRESA, R.DTLAN "
            "UNION ALL SELECT D.EMPRESA, S.DTPAG, SUM(S.VAPAG), 'P' FROM DESSUB S "
            "INNER JOIN DESDIS D ON D.FICHA = S.FICHA WHERE D.EMPRESA IS NOT NULL AND S.DTPAG IS NOT NULL "
            "GROUP BY D.EMPRESA, S.DTPAG"))
        .Fetch(tx, movimentos);
    for (movimentos.First(); !movimentos.Eof(); movimentos.Next()) {
        const int empresa = movimentos.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
        const QDate data = movimentos.FieldByName(QStringLiteral("DATA")).AsDate();
        const double valor = movimentos.FieldByName(QStringLiteral("VALOR")).AsFloat();
        if (valor == 0 || !data.isValid())
            continue;
        if (movimentos.FieldByName(QStringLiteral("K")).AsString() == QLatin1String("R")) {
            lancar(empresa, "111101", data, "10", valor, 0);
            lancar(empresa, "491101", data, "10", 0, valor);
        } else {
            lancar(empresa, "491101", data, "20", valor, 0);
            lancar(empresa, "111101", data, "20", 0, valor);
        }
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

} // namespace sicom
