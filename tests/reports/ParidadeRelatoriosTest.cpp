// One figure, one value: every quantity two reports of the catalogue print (to pay, committed,
// paid, cash, revenue) is the same in each and equal to a sum taken straight from the tables, for
// several months, consolidated and under application codes, on the demo at two scales.

#include "common/BaseDemo.h"

#include "core/data/BaseDados.h"
#include "core/data/FuncoesBanco.h"
#include "reports/Anexo_I.h"
#include "reports/CodigoDeAplicacao.h"
#include "reports/DiarioDireto.h"
#include "reports/Financeiro.h"
#include "reports/Men_Anexo.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/MolduraRelatorio.h"
#include "reports/Prest_Anexo.h"
#include "reports/Prest_Anexo_II.h"
#include "reports/RelatoriosAplicacao.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportSpreadsheet.h"
#include "reports/ReportTestSupport.h"
#include "reports/TotaisImpressos.h"
#include "reports/UAnexo10.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sicom;

namespace SICOM_UNITY_ID {

// The file's names apart from those of the other sources compiled with it in one batch.
namespace paridade_relatorios_test {

namespace {

double Soma(const ReportRowSource& linhas, const char* coluna)
{
    double total = 0;
    const int c = linhas.ColumnIndex(QLatin1String(coluna));
    for (int i = 0; i < linhas.RowCount(); ++i)
        total += linhas.Value(i, c).toDouble();
    return total;
}

double Direto(const QString& sql, const QVariantList& valores)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsParidade"));
    consulta.Open(QStringLiteral("SELECT COALESCE((%1), 0) AS TOTAL FROM RDB$DATABASE").arg(sql), valores);
    return consulta.FieldByName(QStringLiteral("TOTAL")).AsFloat();
}

struct Caso
{
    int mes;
    QString grupo, codigo; // empty: every application code
};

// The commitment row E's root (the commitment an annulment or a reinforcement names), as R: every
// amount counts under its root commitment's application code.
const char* const kRaiz = " LEFT JOIN DESPES R ON R.PKEMP = COALESCE(E.PKEMPA, E.PKEMP) ";

// The budget lines' entity condition: every entity (0) or an entity group's members.
const char* const kGrupo
    = " AND (CAST(? AS INTEGER) = 0 OR F.EMPRESA IN (SELECT T.EMPRESA FROM TABEMPREL T WHERE T.GRUPO = ?)) ";

// Committed (DATAE), paid (DTPAG) on budget lines up to a day, under an application code (''/'' for
// all) and in an entity group (0: every entity), by the definitions: every commitment dated up to
// the day, of whatever year; every payment, annulment and reinforcement under its root commitment's
// code whatever code its own row or its liquidation carries.
double Empenhado(const QDate& ate, const QString& codigo, bool soMes = false, int grupo = 0)
{
    return Direto(
        QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA %2 "
                       "WHERE F.EXTRA = 'N' AND E.DATAE <= ? AND E.DATAE >= ? AND (CAST(? AS "
                       "VARCHAR(8)) = '/' OR %1 = ?) %3")
            .arg(test::CodigoDeAplicacao({ "R", "F" }), QLatin1String(kRaiz), QLatin1String(kGrupo)),
        { ate, soMes ? QDate(ate.year(), ate.month(), 1) : QDate(1900, 1, 1), codigo, codigo, grupo, grupo });
}

double Pago(const QDate& ate, const QString& codigo, bool soMes = false, int grupo = 0)
{
    // The paid liquidations and the commitments paid whole without one, from the tables.
    const QDate desde = soMes ? QDate(ate.year(), ate.month(), 1) : QDate(1900, 1, 1);
    return Direto(
        QStringLiteral("SELECT (SELECT COALESCE(SUM(S.VAPAG), 0) FROM DESSUB S JOIN DESPES E ON "
                       "E.PKEMP = S.PKEMP JOIN DESDIS F ON F.FICHA = E.FICHA %2 WHERE F.EXTRA = 'N' "
                       "AND S.DTPAG BETWEEN ? AND ? AND (CAST(? AS VARCHAR(8)) = '/' OR %1 = ?) %3) "
                       "+ (SELECT COALESCE(SUM(E.VAPAG), 0) FROM DESPES E JOIN DESDIS F ON "
                       "F.FICHA = E.FICHA %2 WHERE F.EXTRA = 'N' AND E.SUBEM = '0' AND E.VADEM <> 0 "
                       "AND E.DTPAG BETWEEN ? AND ? AND (CAST(? AS VARCHAR(8)) = '/' OR %1 = ?) %3) "
                       "FROM RDB$DATABASE")
            .arg(test::CodigoDeAplicacao({ "R", "F" }), QLatin1String(kRaiz), QLatin1String(kGrupo)),
        { desde, ate, codigo, codigo, grupo, grupo, desde, ate, codigo, codigo, grupo, grupo });
}

// Committed on budget lines from the year's first day to the day before a month's first: the year's
// own commitments.
double EmpenhadoAntesDoMes(const QDate& inicio, const QString& codigo)
{
    return Direto(QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA %2 "
                                 "WHERE F.EXTRA = 'N' AND E.DATAE >= ? AND E.DATAE < ? AND (CAST(? AS "
                                 "VARCHAR(8)) = '/' OR %1 = ?)")
                      .arg(test::CodigoDeAplicacao({ "R", "F" }), QLatin1String(kRaiz)),
        { QDate(inicio.year(), 1, 1), inicio, codigo, codigo });
}

// Paid on extra-budget lines up to a day (restos a pagar alone, or every such line), under an
// application code.
double PagoExtra(const QDate& ate, const QString& codigo, bool soRestos, bool soMes = false)
{
    return Direto(
        QStringLiteral("SELECT SUM(V.VAPAG) FROM VIEWVAPAG V JOIN DESPES E ON E.PKEMP = V.PKEMP "
                       "JOIN DESDIS F ON F.FICHA = V.FICHA %2 "
                       "WHERE F.EXTRA = 'S' AND (? = 0 OR F.BALCO STARTING WITH '3211') AND V.DTPAG "
                       "BETWEEN ? AND ? AND (CAST(? AS VARCHAR(8)) = '/' OR %1 = ?)")
            .arg(test::CodigoDeAplicacao({ "R", "F" }), QLatin1String(kRaiz)),
        { soRestos ? 1 : 0, soMes ? QDate(ate.year(), ate.month(), 1) : QDate(1900, 1, 1), ate, codigo,
            codigo });
}

// Revenue of the budget lines received between two days.
double Receita(const QDate& de, const QDate& ate)
{
    return Direto(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA WHERE "
                                 "F.EXTRA = 'N' AND R.DTLAN BETWEEN ? AND ?"),
        { de, ate });
}

// A trial balance's journal lines of a system, in the previous balance or in the month: the net of
// the debit accounts (debit less credit), of the others (credit less debit), and every debit and
// credit.
struct ColunasDiario
{
    double devedoras = 0, credoras = 0, debitos = 0, creditos = 0;
};

ColunasDiario Diario(const char* sistema, bool anterior, const QDate& inicio, const QDate& fim)
{
    const test::TrechoSql trecho = test::LinhasDoPeriodo(anterior, inicio, fim);
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsDiarioParidade"));
    consulta.Open(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN P.D_C = 'D' THEN COALESCE(J.DEBIT, 0) - "
                       "COALESCE(J.CREDI, 0) END), 0) AS DEVEDORAS, COALESCE(SUM(CASE WHEN "
                       "COALESCE(P.D_C, '') <> 'D' THEN COALESCE(J.CREDI, 0) - COALESCE(J.DEBIT, 0) "
                       "END), 0) AS CREDORAS, COALESCE(SUM(J.DEBIT), 0) AS DEBITOS, "
                       "COALESCE(SUM(J.CREDI), 0) AS CREDITOS FROM CONDIA_TCE J JOIN CONPLA_TCE P ON "
                       "P.BALCO = J.BALCO WHERE %1 AND ")
                .arg(QLatin1String(sistema))
            + trecho.sql,
        trecho.valores);
    return { consulta.FieldByName(QStringLiteral("DEVEDORAS")).AsFloat(),
        consulta.FieldByName(QStringLiteral("CREDORAS")).AsFloat(),
        consulta.FieldByName(QStringLiteral("DEBITOS")).AsFloat(),
        consulta.FieldByName(QStringLiteral("CREDITOS")).AsFloat() };
}

double LinhaAnexoI(const LinhasBalancete& linhas, const QString& nome)
{
    double total = 0;
    for (int i = 0; i < linhas.RowCount(); ++i)
        if (linhas.Value(i, 4).toString() == nome)
            total += linhas.Value(i, linhas.ColumnIndex(QStringLiteral("TOTAL"))).toDouble();
    return total;
}

// The budget expense of ANEXO I (its lines by function) or its extra-budget payments (all, or the
// lines named in `fichas`), in a column.
double DespesaAnexoI(const LinhasBalancete& linhas, const QString& secao, const char* coluna = "TOTAL",
    const QStringList& fichas = {})
{
    double total = 0;
    for (int i = 0; i < linhas.RowCount(); ++i)
        if (linhas.Value(i, 0).toString() == TextoBalancete::Movimento
            && linhas.Value(i, 1).toString() == secao
            && (fichas.isEmpty() || fichas.contains(linhas.Value(i, 3).toString().trimmed())))
            total += linhas.Value(i, linhas.ColumnIndex(QLatin1String(coluna))).toDouble();
    return total;
}

double EmpenhadoAnexoI(const LinhasBalancete& linhas, const char* coluna = "TOTAL")
{
    return DespesaAnexoI(linhas, TextoBalancete::Orcamentaria, coluna);
}

// The extra-budget lines of restos a pagar.
QStringList FichasRestos()
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsFichasRestos"));
    consulta.Open(
        QStringLiteral("SELECT FICHA FROM DESDIS WHERE EXTRA = 'S' AND BALCO STARTING WITH '3211'"));
    QStringList fichas;
    for (consulta.First(); !consulta.Eof(); consulta.Next())
        fichas << consulta.FieldByName(QStringLiteral("FICHA")).AsString().trimmed();
    return fichas;
}

double SaldoSeguinteAnexoI(const LinhasBalancete& linhas)
{
    double total = 0;
    for (int i = 0; i < linhas.RowCount(); ++i)
        if (linhas.Value(i, 0).toString() == TextoBalancete::SaldoSeguinte)
            total += linhas.Value(i, linhas.ColumnIndex(QStringLiteral("TOTAL"))).toDouble();
    return total;
}

void Conferir(int escala)
{
    test::BaseDemo base(escala);
    const std::vector<Caso> casos { { 1, {}, {} }, { 2, {}, {} }, { 3, {}, {} }, { 12, {}, {} },
        { 3, QStringLiteral("000"), QStringLiteral("000") },
        { 3, QStringLiteral("008"), QStringLiteral("000") },
        { 1, QStringLiteral("000"), QStringLiteral("000") },
        { 12, QStringLiteral("008"), QStringLiteral("000") } };
    for (const Caso& caso : casos) {
        const QDate inicio(2017, caso.mes, 1);
        const QDate fim = inicio.addMonths(1).addDays(-1);
        const QString codigo = caso.grupo + u'/' + caso.codigo;
        SCOPED_TRACE(QStringLiteral("escala %1, mês %2, código %3")
                         .arg(escala)
                         .arg(caso.mes)
                         .arg(codigo)
                         .toStdString());

        const RelatorioMensal::Filtro filtro { 0, {}, caso.grupo, caso.codigo };
        EscopoBalancete escopo;
        escopo.ano = 2017;
        escopo.mes = caso.mes;
        escopo.vinGrupo = caso.grupo;
        escopo.vinCodigo = caso.codigo;
        const Balancete anexoI = MontarBalancete(escopo, ModeloBalancete::AnexoI);
        ParametrosAplicacao aplicacao;
        aplicacao.mes = caso.mes;
        aplicacao.inicio = inicio;
        aplicacao.fim = fim;
        aplicacao.vinGrupo = caso.grupo;
        aplicacao.vinCodigo = caso.codigo;
        const auto elementos = LinhasDespesaElemento(aplicacao);
        const DadosDisponivel disponivel = LinhasDisponivel(aplicacao);
        const auto anexoIV = RelatorioMensal::LinhasDespesa(filtro, inicio, fim);

        const QStringList restos = FichasRestos();
        ASSERT_GE(restos.size(), 2);
        const double empenhado = Empenhado(fim, codigo);
        const double pago = Pago(fim, codigo);
        const struct
        {
            const char* quantidade;
            double direto;
            std::vector<std::pair<const char*, double>> relatorios;
        } quantidades[] = {
            { "a pagar", empenhado - pago,
                { { "ANEXO VII", Soma(*RelatorioMensal::LinhasAPagar(filtro, fim), "APAGAR") },
                    { "ANEXO I", LinhaAnexoI(*anexoI.receita, TextoBalancete::APagar) },
                    { "por elemento", Soma(*elementos, "LIQAPAGAR") + Soma(*elementos, "NLIQAPAGAR") },
                    { "disponibilidade", Soma(*disponivel.codigos, "APAGAR") } } },
            { "empenhado", empenhado,
                { { "ANEXO I", EmpenhadoAnexoI(*anexoI.despesa) },
                    { "ANEXO IV", Soma(*anexoIV, "REALIZADA") }, { "por elemento", Soma(*elementos, "VEMP") },
                    { "disponibilidade", Soma(*disponivel.codigos, "EMP") } } },
            { "empenhado no mês", Empenhado(fim, codigo, true),
                { { "ANEXO IV", Soma(*anexoIV, "MES") },
                    { "ANEXO V", Soma(*RelatorioMensal::LinhasEmpenhos(filtro, inicio, fim), "VADEM") } } },
            { "pago", pago,
                { { "por elemento", Soma(*elementos, "VAPG") },
                    { "disponibilidade", Soma(*disponivel.codigos, "VAPAG") } } },
            { "pago no mês", Pago(fim, codigo, true),
                { { "ANEXO VI",
                    Soma(*RelatorioMensal::LinhasPagamentos(filtro, inicio, fim, false), "VAPAG") } } },
            // Only the year's commitments come before the month: restos a pagar are not budget expense.
            { "empenhado antes do mês", EmpenhadoAntesDoMes(inicio, codigo),
                { { "ANEXO I", EmpenhadoAnexoI(*anexoI.despesa, "ANTERIOR") },
                    { "ANEXO IV", Soma(*anexoIV, "REALIZADA") - Soma(*anexoIV, "MES") } } },
            // They are paid out of extra-budget lines.
            { "pago extra-orçamentário", PagoExtra(fim, codigo, false),
                { { "ANEXO I", DespesaAnexoI(*anexoI.despesa, TextoBalancete::Extra) } } },
            { "restos pagos", PagoExtra(fim, codigo, true),
                { { "ANEXO I", DespesaAnexoI(*anexoI.despesa, TextoBalancete::Extra, "TOTAL", restos) } } },
            { "pago extra-orçamentário no mês", PagoExtra(fim, codigo, false, true),
                { { "ANEXO VI",
                    Soma(*RelatorioMensal::LinhasPagamentos(filtro, inicio, fim, true), "VAPAG") } } },
        };
        for (const auto& q : quantidades) {
            for (const auto& [relatorio, valor] : q.relatorios)
                EXPECT_NEAR(valor, q.direto, 0.005) << q.quantidade << " em " << relatorio;
        }

        if (!caso.grupo.isEmpty())
            continue;
        // Cash: the cash book up to the day, on every account of the availability's classes.
        const double caixa = Direto(QStringLiteral("SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O "
                                                   "WHERE O.DTLAN <= ?"),
            { fim });
        EXPECT_NEAR(SaldoSeguinteAnexoI(*anexoI.despesa), caixa, 0.005) << "caixa em ANEXO I";
        EXPECT_NEAR(
            SaldoSeguinteAnexoI(*MontarBalancete(escopo, ModeloBalancete::Financeiro).despesa), caixa, 0.005)
            << "caixa no Financeiro";
        EXPECT_NEAR(Soma(*disponivel.codigos, "SALDO"), caixa, 0.005) << "caixa na disponibilidade";
        // The cash-count term: the cash desk's accounts only (cash on either chart).
        EXPECT_NEAR(RelatorioMensal::SaldoCaixa(filtro, fim),
            Direto(QStringLiteral(
                       "SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O JOIN DESCON C ON C.CONTA = "
                       "O.CONTA WHERE O.DTLAN <= ? AND (C.BALCO LIKE '3111%' OR C.BALCO LIKE '1111101%')"),
                { fim }),
            0.005)
            << "caixa no termo";
        // The financial system's trial balance: each cash, bank and investment account of the journal
        // carries the cash book's balance of the accounts kept under it.
        BalanceteVerificacao::Parametros financeiro;
        financeiro.ano = 2017;
        financeiro.mes = caso.mes;
        const std::vector<BalanceteVerificacao::Linha> balancete = BalanceteVerificacao::Calcular(financeiro);
        SqlDataSet contas(DM->Conexao, QStringLiteral("CdsContasParidade"));
        contas.Open(QStringLiteral("SELECT DISTINCT COALESCE(C.BALCO_TCE, C.BALCO) AS BALCO FROM DESCON C "
                                   "JOIN ORDCAI O ON O.CONTA = "
                                   "C.CONTA"));
        int vistas = 0;
        for (contas.First(); !contas.Eof(); contas.Next()) {
            const QString conta = contas.FieldByName(QStringLiteral("BALCO")).AsString().trimmed();
            double saldo = 0;
            for (const BalanceteVerificacao::Linha& linha : balancete)
                if (linha.balco.trimmed() == conta)
                    saldo += linha.devsal - linha.cresal;
            EXPECT_NEAR(saldo,
                Direto(QStringLiteral("SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O JOIN DESCON C ON "
                                      "C.CONTA = O.CONTA WHERE COALESCE(C.BALCO_TCE, C.BALCO) = ? AND "
                                      "O.DTLAN <= ?"),
                    { conta, fim }),
                0.005)
                << "conta " << conta.toStdString() << " no SUBANEXO II";
            ++vistas;
        }
        EXPECT_GE(vistas, 3);
        // The bank reconciliation: every account but the cash desk's, its book balance in the current
        // account or invested.
        ParametrosAnexo conciliacao;
        conciliacao.ano = 2017;
        conciliacao.mes = caso.mes;
        const ResultadoAnexo xxviii
            = MontarAnexo(*DefinicaoPrestAnexo(QStringLiteral("TFrmPrest_Anexo_XXVIII")), conciliacao);
        ASSERT_TRUE(xxviii.relatorio) << xxviii.aviso.toStdString();
        const double bancos
            = Direto(QStringLiteral("SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O JOIN "
                                    "DESCON C ON C.CONTA = O.CONTA WHERE C.CLASSPI <> '3' AND "
                                    "O.DTLAN <= ?"),
                { fim });
        EXPECT_NEAR(Soma(*xxviii.relatorio->rows, "DISPONIVEL") + Soma(*xxviii.relatorio->rows, "APLICACAO"),
            bancos, 0.005)
            << "bancos no SUBANEXO XXVIII";
        // The reconciled balance is the bank's statement (the demo's has a cheque not yet cashed).
        EXPECT_NEAR(Soma(*xxviii.relatorio->rows, "CONCILIADO"),
            Direto(QStringLiteral("SELECT SUM(E.SALDO) FROM EXTRATO_BANCARIO E JOIN DESCON C ON C.CONTA = "
                                  "E.CONTA WHERE C.CLASSPI <> '3' AND E.DATA = ?"),
                { fim }),
            0.005)
            << "extratos no SUBANEXO XXVIII";

        // The closing analysis carries the cash book's money to the next year (the cash desk, the
        // banks and the investments of every entity).
        PedidoAnaliseExercicio analise;
        analise.inicio = inicio;
        analise.fim = fim;
        double caixaAnalise = 0;
        QHash<QString, double> sistemas; // the one-digit rows' balances, debit less credit
        const QList<LinhaAnalise> linhasAnalise = CalcularAnaliseExercicio(analise);
        for (const LinhaAnalise& linha : linhasAnalise) {
            if (linha.balco.trimmed() == QLatin1String("111101"))
                caixaAnalise += linha.devsal - linha.cresal;
            if (linha.balco.size() == 1)
                sistemas[linha.balco] += linha.devsal - linha.cresal;
        }
        EXPECT_NEAR(caixaAnalise, caixa, 0.005) << "caixa na análise do exercício seguinte";
        // After the closing the assets' row holds the cash, the result has reached equity and the
        // statement balances.
        EXPECT_NEAR(sistemas.value(QStringLiteral("1")), caixa, 0.005) << "ativo na análise";
        EXPECT_NEAR(sistemas.value(QStringLiteral("4")), 0, 0.005) << "resultado na análise";
        EXPECT_NEAR(sistemas.value(QStringLiteral("1")),
            -sistemas.value(QStringLiteral("2")) - sistemas.value(QStringLiteral("3")), 0.005)
            << "ativo contra passivo e patrimônio na análise";
        EXPECT_TRUE(AnaliseExercicioSeguinte::Conferir(linhasAnalise).Confere())
            << AnaliseExercicioSeguinte::Conferir(linhasAnalise).Aviso().toStdString();

        // Revenue of the budget lines up to the day: ANEXO III and, at a bimester's end, ANEXO XII.
        const double receita
            = Direto(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON "
                                    "F.FICHA = R.FICHA WHERE F.EXTRA = 'N' AND R.DTLAN <= ?"),
                { fim });
        const auto anexoIII = RelatorioMensal::LinhasReceita(filtro, inicio, fim, false);
        EXPECT_NEAR(Soma(*anexoIII, "ATUAL"), receita, 0.005) << "receita em ANEXO III";
        // The budget system's trial balance: the realised revenue account, net of the deductions.
        BalanceteVerificacao::Parametros orcamentario;
        orcamentario.sistema = BalanceteVerificacao::Sistema::Orcamentario;
        orcamentario.ano = 2017;
        orcamentario.mes = caso.mes;
        double realizada = 0;
        bool listada = false;
        for (const BalanceteVerificacao::Linha& linha : BalanceteVerificacao::Calcular(orcamentario))
            if (linha.balco.trimmed() == QLatin1String("621200000")) {
                realizada += linha.cresal - linha.devsal;
                listada = true;
            }
        // It lists every account with a balance, moved in the month or not.
        EXPECT_TRUE(listada || receita == 0) << "receita no SUBANEXO III";
        EXPECT_NEAR(realizada, receita, 0.005) << "receita no SUBANEXO III";
        if (caso.mes % 2 == 0) {
            TotaisComparativo totais;
            const PeriodoBimestre bimestre = PeriodoBimestre::DoMes(2017, caso.mes);
            const QList<LinhaComparativo> comparativo
                = ComparativoReceita::Calcular(LerDadosComparativo(bimestre), &totais);
            EXPECT_NEAR(totais.arr2, receita, 0.005) << "receita em ANEXO XII";
            // The year's estimate, net of the deductions, as ANEXO III prints it.
            EXPECT_NEAR(totais.orc2, Soma(*anexoIII, "ORCADA_ATUAL"), 0.005) << "orçada em ANEXO XII";
            // The bimester's pair is net on both sides: every forecast of the two months (the
            // deductions' negative ones among them) and every receipt of the budget lines.
            const char* const meses[] = { "VJANEIRO", "VFEVEREIRO", "VMARCO", "VABRIL", "VMAIO", "VJUNHO",
                "VJULHO", "VAGOSTO", "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO" };
            EXPECT_NEAR(totais.orc1,
                Direto(QStringLiteral("SELECT SUM(P.%1 + P.%2) FROM PREREC P JOIN RECTAB R ON R.CODRE = "
                                      "P.CODRE")
                           .arg(QLatin1String(meses[caso.mes - 2]), QLatin1String(meses[caso.mes - 1])),
                    {}),
                0.005)
                << "orçada no bimestre em ANEXO XII";
            EXPECT_NEAR(totais.arr1, Receita(bimestre.inicio, bimestre.fim), 0.005)
                << "arrecadada no bimestre em ANEXO XII";
            // Each deduction prints once: on the rows of the rubric it deducts from, none of its own.
            for (const LinhaComparativo& l : comparativo)
                EXPECT_FALSE(l.codre.startsWith(u'9') && l.codre.size() == 13) << l.codre.toStdString();
        }

        // The budget system's trial balance: each event inside the system, so the month's debits
        // equal its credits.
        BalanceteVerificacao::Parametros orcamentarioMes;
        orcamentarioMes.sistema = BalanceteVerificacao::Sistema::Orcamentario;
        orcamentarioMes.ano = 2017;
        orcamentarioMes.mes = caso.mes;
        double debitos = 0, creditos = 0;
        for (const BalanceteVerificacao::Linha& linha : BalanceteVerificacao::Calcular(orcamentarioMes)) {
            debitos += linha.debitomes;
            creditos += linha.creditomes;
        }
        EXPECT_NEAR(debitos, creditos, 0.005) << "débitos e créditos do SUBANEXO III";
        EXPECT_GT(debitos, 0) << "SUBANEXO III";

        // Every column of both trial balances is the journal's, and the budget system's pairs
        // balance: the previous balance, the movement up to the month and the next balance too.
        for (const auto& [sistema, condicao] : { std::pair { BalanceteVerificacao::Sistema::Financeiro,
                                                     "P.IDENTIFICADOR_SUP_FINAN = 'F' AND P.TIPO = 'A'" },
                 std::pair { BalanceteVerificacao::Sistema::Orcamentario, "P.GRUPO = 'O'" } }) {
            const bool financeiro = sistema == BalanceteVerificacao::Sistema::Financeiro;
            SCOPED_TRACE(financeiro ? "SUBANEXO II" : "SUBANEXO III");
            BalanceteVerificacao::Parametros parametros;
            parametros.sistema = sistema;
            parametros.ano = 2017;
            parametros.mes = caso.mes;
            const std::vector<BalanceteVerificacao::Linha> linhas
                = BalanceteVerificacao::Calcular(parametros);
            const BalanceteVerificacao::Linha total = BalanceteVerificacao::Totais(linhas);
            const ColunasDiario anterior = Diario(condicao, true, inicio, fim);
            const ColunasDiario mes = Diario(condicao, false, inicio, fim);
            const std::pair<const char*, std::pair<double, double>> colunas[] = {
                { "saldo anterior devedor", { total.devant, anterior.devedoras } },
                { "saldo anterior credor", { total.creant, anterior.credoras } },
                { "débito no mês", { total.debitomes, mes.debitos } },
                { "crédito no mês", { total.creditomes, mes.creditos } },
                { "débito até o mês", { total.devmov, anterior.devedoras + mes.debitos } },
                { "crédito até o mês", { total.cremov, anterior.credoras + mes.creditos } },
                { "saldo seguinte devedor", { total.devsal, anterior.devedoras + mes.devedoras } },
                { "saldo seguinte credor", { total.cresal, anterior.credoras + mes.credoras } },
            };
            for (const auto& [coluna, valores] : colunas)
                EXPECT_NEAR(valores.first, valores.second, 0.005) << coluna;
            if (!financeiro) {
                EXPECT_NEAR(total.devant, total.creant, 0.005) << "saldo anterior";
                EXPECT_NEAR(total.devmov, total.cremov, 0.005) << "movimento até o mês";
                EXPECT_NEAR(total.devsal, total.cresal, 0.005) << "saldo seguinte";
                EXPECT_GT(total.devant, 0);
                EXPECT_TRUE(BalanceteVerificacao::Aviso(sistema, linhas).isEmpty());
            }
        }

        // The extra-budget ledger moves each account by what ANEXO I received and paid on its lines,
        // and a retention account never holds less than nothing.
        ParametrosAnexo extra;
        extra.ano = 2017;
        extra.mes = caso.mes;
        const ResultadoAnexo vi
            = MontarAnexo(*DefinicaoPrestAnexo(QStringLiteral("TFrmPrest_Anexo_VI")), extra);
        ASSERT_TRUE(vi.relatorio) << vi.aviso.toStdString();
        SqlDataSet linhasExtra(DM->Conexao, QStringLiteral("CdsLinhasExtraParidade"));
        linhasExtra.Open(
            QStringLiteral("SELECT 'R' AS LADO, FICHA, FICHA_EXTRA FROM RECDIS WHERE EXTRA = 'S' "
                           "UNION ALL SELECT 'D', FICHA, FICHA_EXTRA FROM DESDIS WHERE EXTRA = 'S'"));
        QHash<QString, int> contaDaLinha;
        for (linhasExtra.First(); !linhasExtra.Eof(); linhasExtra.Next())
            contaDaLinha.insert(linhasExtra.FieldByName(QStringLiteral("LADO")).AsString()
                    + linhasExtra.FieldByName(QStringLiteral("FICHA")).AsString().trimmed(),
                linhasExtra.FieldByName(QStringLiteral("FICHA_EXTRA")).AsInteger());
        QHash<int, double> recebido, saiu;
        for (const auto& [lado, linhasLado] : { std::pair { QStringLiteral("R"), anexoI.receita },
                 std::pair { QStringLiteral("D"), anexoI.despesa } }) {
            QHash<int, double>& porConta = lado == QStringLiteral("R") ? recebido : saiu;
            for (int i = 0; i < linhasLado->RowCount(); ++i) {
                const QString linha = lado + linhasLado->Value(i, 3).toString().trimmed();
                if (linhasLado->Value(i, 1).toString() == TextoBalancete::Extra
                    && contaDaLinha.contains(linha))
                    porConta[contaDaLinha.value(linha)]
                        += linhasLado->Value(i, linhasLado->ColumnIndex(QStringLiteral("MES"))).toDouble();
            }
        }
        SqlDataSet retencoes(DM->Conexao, QStringLiteral("CdsRetencoesParidade"));
        retencoes.Open(QStringLiteral("SELECT X.EXTRA FROM EXTRA X JOIN TIPO_EXTRA T ON T.CODIGO = "
                                      "X.COD_TIPOEXTRA WHERE T.CODTIPO = 1"));
        QSet<int> deRetencao;
        for (retencoes.First(); !retencoes.Eof(); retencoes.Next())
            deRetencao.insert(retencoes.FieldByName(QStringLiteral("EXTRA")).AsInteger());
        const ReportRowSource& razao = *vi.relatorio->rows;
        ASSERT_GE(razao.RowCount(), 3);
        for (int i = 0; i < razao.RowCount(); ++i) {
            const int conta = razao.Value(i, razao.ColumnIndex(QStringLiteral("EXTRA"))).toInt();
            SCOPED_TRACE(conta);
            EXPECT_NEAR(razao.Value(i, razao.ColumnIndex(QStringLiteral("CREDI"))).toDouble(),
                recebido.value(conta), 0.005)
                << "recebido no SUBANEXO VI";
            EXPECT_NEAR(razao.Value(i, razao.ColumnIndex(QStringLiteral("DEBIT"))).toDouble(),
                saiu.value(conta), 0.005)
                << "pago no SUBANEXO VI";
            if (deRetencao.contains(conta)) {
                EXPECT_GE(razao.Value(i, razao.ColumnIndex(QStringLiteral("SALDO_FINAL"))).toDouble(), -0.005)
                    << "retenção abaixo de zero";
            }
        }
    }

    // Both sides of the financial statements carry the same total, consolidated and under every
    // application code.
    SqlDataSet codigos(DM->Conexao, QStringLiteral("CdsCodigosParidade"));
    codigos.Open(QStringLiteral("SELECT DISTINCT VINGRUPO, VINCODIGO FROM VINCODIGO ORDER BY 1, 2"));
    QList<std::pair<QString, QString>> aplicacoes { { QString(), QString() } };
    for (codigos.First(); !codigos.Eof(); codigos.Next())
        aplicacoes.append({ codigos.FieldByName(QStringLiteral("VINGRUPO")).AsString().trimmed(),
            codigos.FieldByName(QStringLiteral("VINCODIGO")).AsString().trimmed() });
    ASSERT_GE(aplicacoes.size(), 3);
    for (int mes : { 1, 3, 12 })
        for (const auto& [grupo, codigo] : aplicacoes)
            for (const ModeloBalancete modelo : { ModeloBalancete::AnexoI, ModeloBalancete::Financeiro }) {
                SCOPED_TRACE(QStringLiteral("escala %1, mês %2, código %3/%4, %5")
                                 .arg(escala)
                                 .arg(mes)
                                 .arg(grupo, codigo,
                                     modelo == ModeloBalancete::AnexoI ? QStringLiteral("ANEXO I")
                                                                       : QStringLiteral("Financeiro"))
                                 .toStdString());
                EscopoBalancete escopo;
                escopo.ano = 2017;
                escopo.mes = mes;
                escopo.vinGrupo = grupo;
                escopo.vinCodigo = codigo;
                const Balancete balancete = MontarBalancete(escopo, modelo);
                EXPECT_NEAR(Soma(*balancete.receita, "TOTAL"), Soma(*balancete.despesa, "TOTAL"), 0.005);
                // Every column it prints balances: no warning on the page.
                EXPECT_TRUE(balancete.aviso.isEmpty()) << balancete.aviso.toStdString();
            }
}

// A liquidation recoded on its own (008/000 under a 000/000 commitment) and paid: what is left to pay
// and what was paid stay under the commitment's code in every report, so no code owes what another
// paid.
TEST(ParidadeRelatorios, PagamentoRecodificadoContaNoSeuEmpenho)
{
    test::BaseDemo base(1);
    const QDate inicio(2017, 3, 1);
    const QDate fim(2017, 3, 31);
    SqlDataSet liquidacao(DM->Conexao, QStringLiteral("CdsRecodificada"));
    liquidacao.Open(QStringLiteral("SELECT FIRST 1 S.PKEMP, S.NUMSUB, S.VAPAG FROM DESSUB S JOIN DESPES E ON "
                                   "E.PKEMP = S.PKEMP JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' "
                                   "AND S.VAPAG > 0 AND S.DTPAG BETWEEN ? AND ? AND S.DATAE < S.DTPAG AND "
                                   "%1 = '000/000' ORDER BY S.VAPAG DESC")
                        .arg(test::CodigoDeAplicacao({ "E", "F" })),
        { inicio, fim });
    ASSERT_FALSE(liquidacao.Eof());
    ExecSQLOuFalha(QStringLiteral("UPDATE DESSUB SET VINGRUPO = '008', VINCODIGO = '000' WHERE PKEMP = ? "
                                  "AND NUMSUB = ?"),
        { liquidacao.FieldByName(QStringLiteral("PKEMP")).AsInteger(),
            liquidacao.FieldByName(QStringLiteral("NUMSUB")).AsInteger() });

    for (const QString& codigo : { QStringLiteral("000"), QStringLiteral("008") }) {
        SCOPED_TRACE(codigo.toStdString());
        const QString aplicacao = codigo + QStringLiteral("/000");
        const RelatorioMensal::Filtro filtro { 0, {}, codigo, QStringLiteral("000") };
        EscopoBalancete escopo;
        escopo.ano = 2017;
        escopo.mes = 3;
        escopo.vinGrupo = codigo;
        escopo.vinCodigo = QStringLiteral("000");
        ParametrosAplicacao parametros;
        parametros.mes = 3;
        parametros.inicio = inicio;
        parametros.fim = fim;
        parametros.vinGrupo = codigo;
        parametros.vinCodigo = QStringLiteral("000");
        const auto elementos = LinhasDespesaElemento(parametros);
        const DadosDisponivel disponivel = LinhasDisponivel(parametros);
        const double pago = Pago(fim, aplicacao);
        const double aPagar = Empenhado(fim, aplicacao) - pago;
        EXPECT_NEAR(Soma(*RelatorioMensal::LinhasAPagar(filtro, fim), "APAGAR"), aPagar, 0.005)
            << "ANEXO VII";
        EXPECT_NEAR(
            LinhaAnexoI(*MontarBalancete(escopo, ModeloBalancete::AnexoI).receita, TextoBalancete::APagar),
            aPagar, 0.005)
            << "ANEXO I";
        EXPECT_NEAR(Soma(*elementos, "LIQAPAGAR") + Soma(*elementos, "NLIQAPAGAR"), aPagar, 0.005)
            << "por elemento";
        EXPECT_NEAR(Soma(*disponivel.codigos, "APAGAR"), aPagar, 0.005) << "disponibilidade";
        EXPECT_NEAR(Soma(*disponivel.codigos, "VAPAG"), pago, 0.005) << "pago na disponibilidade";
        EXPECT_NEAR(Soma(*elementos, "VAPG"), pago, 0.005) << "pago por elemento";
        EXPECT_NEAR(Soma(*disponivel.codigos, "VALIQ") - Soma(*disponivel.codigos, "VAPAG"),
            Soma(*disponivel.codigos, "APAGARLIQ"), 0.005);
        EXPECT_NEAR(Soma(*RelatorioMensal::LinhasPagamentos(filtro, inicio, fim, false), "VAPAG"),
            Pago(fim, aplicacao, true), 0.005)
            << "ANEXO VI";
    }
}

// The first row of a query's one column, as text ("" when none).
QString Primeiro(const QString& sql, const QVariantList& valores, const char* coluna)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsPrimeiro"));
    consulta.Open(sql, valores);
    return consulta.Eof() ? QString() : consulta.FieldByName(QLatin1String(coluna)).AsString().trimmed();
}

// An annulment and a reinforcement coded apart from their commitment (each given another code than
// its root's) count under the root's code in every report: committed, paid and to pay under each
// code, consolidated and for an entity group, equal the tables' sums by the root's code, and the
// element report's committed less paid is its own "a pagar".
TEST(ParidadeRelatorios, AnulacaoEReforcoContamNoCodigoDoEmpenho)
{
    test::BaseDemo base(1);
    const QString raiz = QStringLiteral(" LEFT JOIN DESPES R ON R.PKEMP = E.PKEMPA ");
    const QString codigoRaiz = test::CodigoDeAplicacao({ "R", "F" });
    // The largest annulment of a 008/000 commitment, and a reinforcement of any commitment.
    const QString anulacao = Primeiro(
        QStringLiteral("SELECT FIRST 1 E.PKEMP FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA %1 "
                       "WHERE F.EXTRA = 'N' AND E.VADEM < 0 AND E.PKEMPA IS NOT NULL AND %2 = "
                       "'008/000' ORDER BY E.VADEM, E.PKEMP")
            .arg(raiz, codigoRaiz),
        {}, "PKEMP");
    ASSERT_FALSE(anulacao.isEmpty());
    // The annulment coded 000/000, and a reinforcement of 1.500,00 of the same commitment made on
    // its day, coded 000/000 too.
    ExecSQLOuFalha(QStringLiteral("UPDATE DESPES SET VINGRUPO = '000', VINCODIGO = '000' WHERE PKEMP = ?"),
        { anulacao.toInt() });
    ExecSQLOuFalha(
        QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, "
            "PKEMPA, REFORCO, VINGRUPO, VINCODIGO, PRODU) SELECT (SELECT MAX(PKEMP) + 1 FROM DESPES), "
            "R.NEMPG, R.TPEM, R.FICHA, A.DATAE, 1500, 0, 0, R.CODIF, R.PKEMP, 'S', '000', '000', "
            "'REFORÇO' FROM DESPES A JOIN DESPES R ON R.PKEMP = A.PKEMPA WHERE A.PKEMP = ?"),
        { anulacao.toInt() });
    // The entity group of the annulment's line.
    const int grupo
        = Primeiro(QStringLiteral("SELECT FIRST 1 T.GRUPO FROM DESPES E JOIN DESDIS F ON F.FICHA = "
                                  "E.FICHA JOIN TABEMPREL T ON T.EMPRESA = F.EMPRESA WHERE E.PKEMP "
                                  "= ? ORDER BY T.GRUPO"),
            { anulacao.toInt() }, "GRUPO")
              .toInt();
    ASSERT_GT(grupo, 0);

    const struct
    {
        int grupo;
        const char* codigo;
    } casos[] = { { 0, "000" }, { 0, "008" }, { grupo, "008" }, { grupo, "000" } };
    for (const int mes : { 6, 12 }) {
        const QDate inicio(2017, mes, 1);
        const QDate fim = inicio.addMonths(1).addDays(-1);
        for (const auto& caso : casos) {
            const QString codigo = QLatin1String(caso.codigo);
            SCOPED_TRACE(QStringLiteral("mês %1, grupo %2, código %3/000")
                             .arg(mes)
                             .arg(caso.grupo)
                             .arg(codigo)
                             .toStdString());
            const QString aplicacao = codigo + QStringLiteral("/000");
            const double empenhado = Empenhado(fim, aplicacao, false, caso.grupo);
            const double pago = Pago(fim, aplicacao, false, caso.grupo);
            const double aPagar = empenhado - pago;

            const RelatorioMensal::Filtro filtro { 0,
                caso.grupo ? MembrosGrupo(QString::number(caso.grupo)) : QList<int> {}, codigo,
                QStringLiteral("000") };
            EscopoBalancete escopo;
            escopo.ano = 2017;
            escopo.mes = mes;
            escopo.grupo = caso.grupo;
            escopo.vinGrupo = codigo;
            escopo.vinCodigo = QStringLiteral("000");
            ParametrosAplicacao parametros;
            parametros.escopo = caso.grupo ? ParametrosAplicacao::Grupo : ParametrosAplicacao::Consolidado;
            parametros.grupo = caso.grupo;
            parametros.mes = mes;
            parametros.inicio = inicio;
            parametros.fim = fim;
            parametros.vinGrupo = codigo;
            parametros.vinCodigo = QStringLiteral("000");
            const auto elementos = LinhasDespesaElemento(parametros);
            const DadosDisponivel disponivel = LinhasDisponivel(parametros);
            const Balancete anexoI = MontarBalancete(escopo, ModeloBalancete::AnexoI);

            EXPECT_NEAR(Soma(*RelatorioMensal::LinhasAPagar(filtro, fim), "APAGAR"), aPagar, 0.005)
                << "ANEXO VII";
            EXPECT_NEAR(LinhaAnexoI(*anexoI.receita, TextoBalancete::APagar), aPagar, 0.005) << "ANEXO I";
            EXPECT_NEAR(Soma(*elementos, "LIQAPAGAR") + Soma(*elementos, "NLIQAPAGAR"), aPagar, 0.005)
                << "a pagar por elemento";
            EXPECT_NEAR(Soma(*elementos, "VEMP") - Soma(*elementos, "VAPG"),
                Soma(*elementos, "LIQAPAGAR") + Soma(*elementos, "NLIQAPAGAR"), 0.005)
                << "por elemento: empenhado menos pago contra a pagar";
            EXPECT_NEAR(Soma(*elementos, "VEMP"), empenhado, 0.005) << "empenhado por elemento";
            EXPECT_NEAR(Soma(*disponivel.codigos, "APAGAR"), aPagar, 0.005) << "disponibilidade";
            EXPECT_NEAR(Soma(*disponivel.codigos, "EMP"), empenhado, 0.005) << "empenhado na disponibilidade";
            EXPECT_NEAR(
                Soma(*RelatorioMensal::LinhasDespesa(filtro, inicio, fim), "REALIZADA"), empenhado, 0.005)
                << "ANEXO IV";
            EXPECT_NEAR(EmpenhadoAnexoI(*anexoI.despesa), empenhado, 0.005) << "despesa em ANEXO I";
        }
    }
}

// A receipt of a budget revenue line under 000/000 that went into a bank account under 008/000:
// consolidated the statements balance; under either code, and for an entity group under one, each
// is open by the receipt, and ANEXO I and Financeiro say so on their page.
TEST(ParidadeRelatorios, BalanceteQueNaoFechaAvisaEmQualquerFiltro)
{
    test::BaseDemo base(1);
    const QString conta
        = Primeiro(QStringLiteral("SELECT FIRST 1 C.CONTA FROM DESCON C WHERE C.VINGRUPO = '008' "
                                  "AND C.VINCODIGO = '000' AND C.BALCO STARTING WITH '1111119' "
                                  "ORDER BY C.CONTA"),
            {}, "CONTA");
    ASSERT_FALSE(conta.isEmpty());
    const QString ficha
        = Primeiro(QStringLiteral("SELECT FIRST 1 F.FICHA FROM RECDIS F WHERE F.EXTRA = 'N' AND "
                                  "F.VINGRUPO = '000' AND F.VINCODIGO = '000' "
                                  "AND F.CODRE STARTING WITH '1' ORDER BY F.FICHA"),
            {}, "FICHA");
    ASSERT_FALSE(ficha.isEmpty());
    const QDate dia(2017, 3, 15);
    ExecSQLOuFalha(
        QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, CONTA) SELECT MAX(NLANC) + "
                       "1, ?, ?, ?, 52697.54, ? FROM RECEIT"),
        { ficha.toInt(), dia, dia, conta });
    ExecSQLOuFalha(
        QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI, HISTO) SELECT MAX(NLANC) + "
                       "1, ?, ?, 0, 52697.54, 'RECEITA' FROM ORDCAI"),
        { conta, dia });
    // The gap, by another route: the month's receipts of 000/000 lines booked into accounts of
    // another code.
    const double fora
        = Direto(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = "
                                "R.FICHA JOIN DESCON C ON C.CONTA = R.CONTA WHERE F.EXTRA = 'N' "
                                "AND F.VINGRUPO = '000' AND C.VINGRUPO <> F.VINGRUPO AND R.DTLAN "
                                "BETWEEN ? AND ?"),
            { QDate(2017, 3, 1), QDate(2017, 3, 31) });
    ASSERT_NEAR(fora, 52697.54, 0.005);
    // An entity group of the revenue line's entity.
    const int grupo = Primeiro(QStringLiteral("SELECT FIRST 1 T.GRUPO FROM TABEMPREL T JOIN RECDIS F ON "
                                              "F.EMPRESA = T.EMPRESA WHERE F.FICHA = ? ORDER BY T.GRUPO"),
        { ficha.toInt() }, "GRUPO")
                          .toInt();
    ASSERT_GT(grupo, 0);

    const struct
    {
        int grupo;
        const char* codigo;
        double receitaMenosDespesa;
    } casos[] = { { 0, "", 0 }, { 0, "000", fora }, { 0, "008", -fora }, { grupo, "000", fora } };
    for (const auto& caso : casos)
        for (const ModeloBalancete modelo : { ModeloBalancete::AnexoI, ModeloBalancete::Financeiro }) {
            const bool anexoI = modelo == ModeloBalancete::AnexoI;
            SCOPED_TRACE(QStringLiteral("grupo %1, código %2, %3")
                             .arg(caso.grupo)
                             .arg(QLatin1String(caso.codigo),
                                 anexoI ? QStringLiteral("ANEXO I") : QStringLiteral("Financeiro"))
                             .toStdString());
            EscopoBalancete escopo;
            escopo.ano = 2017;
            escopo.mes = 3;
            escopo.grupo = caso.grupo;
            escopo.vinGrupo = QLatin1String(caso.codigo);
            escopo.vinCodigo = escopo.vinGrupo.isEmpty() ? QString() : QStringLiteral("000");
            const Balancete balancete = MontarBalancete(escopo, modelo);
            for (const char* coluna : { "MES", "TOTAL" })
                EXPECT_NEAR(Soma(*balancete.receita, coluna) - Soma(*balancete.despesa, coluna),
                    caso.receitaMenosDespesa, 0.005)
                    << coluna;
            EXPECT_EQ(balancete.aviso.isEmpty(), caso.receitaMenosDespesa == 0)
                << balancete.aviso.toStdString();
            // The page says it above the signatures.
            ReportDocument documento;
            if (anexoI) {
                TFrmMen_Anexo_I::Opcoes opcoes;
                documento = TFrmMen_Anexo_I::Montar(balancete, opcoes);
            } else {
                documento = TFrmFinanceiro::Montar(balancete, TFrmFinanceiro::Cabecalho {});
            }
            sicom::testing::WritePdfToLookAt(documento,
                QStringLiteral("balancete-%1-%2-%3")
                    .arg(anexoI ? QStringLiteral("anexoI") : QStringLiteral("financeiro"))
                    .arg(caso.grupo)
                    .arg(QLatin1String(caso.codigo)));
            const QString texto = sicom::testing::AllTexts(documento).join(u' ');
            EXPECT_EQ(
                texto.contains(QStringLiteral("ATENÇÃO: os totais da receita e da despesa não conferem")),
                caso.receitaMenosDespesa != 0);
            // Each side's total, as the page prints it.
            if (caso.receitaMenosDespesa != 0) {
                for (const auto* lado : { balancete.receita.get(), balancete.despesa.get() }) {
                    EXPECT_TRUE(
                        balancete.aviso.contains(FormatarNumero(Soma(*lado, "TOTAL"), kMascaraDinheiro)))
                        << balancete.aviso.toStdString();
                }
            }
        }
}

// The closing analysis: an account of system 3 with no level-2 row above it (325101) counts in
// its system's total, which equals the system's own row; the spreadsheet merges the headings over
// their columns; an account title holding a line break prints with a blank in it.
TEST(ParidadeRelatorios, AnaliseTotalDoSistemaPlanilhaETitulos)
{
    test::BaseDemo base(1);
    const QDate inicio(2017, 3, 1), fim(2017, 3, 31);
    PedidoAnaliseExercicio pedido;
    pedido.inicio = inicio;
    pedido.fim = fim;
    const auto totalDoSistema = [](const QList<LinhaAnalise>& linhas, const QString& sistema) {
        const ReportDocument documento = ReportEngine::Layout(*RelatorioAnexoI::Criar(
            linhas, CabecalhoCliente {}, QString(), QString(), Assinaturas {}, false));
        // The systems' totals in order; the one of `sistema` by its place among the one-digit rows.
        std::vector<std::vector<double>> totais;
        for (const sicom::testing::LinhaDeTotal& linha : sicom::testing::TotaisImpressos(documento))
            if (linha.legenda == QStringLiteral("TOTAL DO SISTEMA"))
                totais.push_back(linha.valores);
        QStringList sistemas;
        for (const LinhaAnalise& l : linhas)
            if (!sistemas.contains(l.ordem))
                sistemas << l.ordem;
        const qsizetype i = sistemas.indexOf(sistema);
        return i >= 0 && i < static_cast<qsizetype>(totais.size()) ? totais[static_cast<size_t>(i)]
                                                                   : std::vector<double> {};
    };
    const auto linhaDoSistema = [](const QList<LinhaAnalise>& linhas, const QString& sistema) {
        for (const LinhaAnalise& l : linhas)
            if (l.balco == sistema)
                return std::vector<double> { l.devant, l.creant, l.devmov, l.cremov, l.devsal, l.cresal };
        return std::vector<double> {};
    };
    const std::vector<double> antes = totalDoSistema(CalcularAnaliseExercicio(pedido), QStringLiteral("3"));
    ASSERT_EQ(antes.size(), 6u);

    // 325101 of the first entity, credited in March against the cash desk.
    const int empresa
        = Primeiro(QStringLiteral("SELECT MIN(EMPRESA) AS EMPRESA FROM CONDIA"), {}, "EMPRESA").toInt();
    ExecSQLOuFalha(
        QStringLiteral("UPDATE OR INSERT INTO CONPLA_GORV (BALCO, EMPRESA, TITCO, D_C) VALUES ('325101', ?, "
                       "'RESTOS A PAGAR INSCRITOS', 'C') MATCHING (BALCO, EMPRESA)"),
        { empresa });
    ExecSQLOuFalha(
        QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE) "
                       "SELECT MAX(SEQUENCIA) + 1, ?, '325101', ?, '1', 0, 450459.50, 1 FROM CONDIA"),
        { empresa, QDate(2017, 3, 20) });
    ExecSQLOuFalha(
        QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE) "
                       "SELECT MAX(SEQUENCIA) + 1, ?, '111101', ?, '1', 450459.50, 0, 1 FROM CONDIA"),
        { empresa, QDate(2017, 3, 20) });
    const double lancado = Direto(
        QStringLiteral("SELECT SUM(CREDI) - SUM(DEBIT) FROM CONDIA WHERE BALCO = '325101' AND DATAE <= ?"),
        { fim });
    ASSERT_NEAR(lancado, 450459.50, 0.005);

    const QList<LinhaAnalise> linhas = CalcularAnaliseExercicio(pedido);
    bool semNivel2 = true;
    for (const LinhaAnalise& l : linhas)
        semNivel2 = semNivel2 && l.balco != QStringLiteral("32");
    ASSERT_TRUE(semNivel2) << "the chart holds a 32 row: no fault to show";
    for (const QString& sistema :
        { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4") }) {
        SCOPED_TRACE(sistema.toStdString());
        const std::vector<double> total = totalDoSistema(linhas, sistema);
        const std::vector<double> linha = linhaDoSistema(linhas, sistema);
        ASSERT_EQ(total.size(), 6u);
        ASSERT_EQ(linha.size(), 6u);
        for (size_t c = 0; c < 6; ++c)
            EXPECT_NEAR(total[c], linha[c], 0.005) << "coluna " << c;
    }
    // The month's credit and the credit balance of system 3 grew by what was booked.
    const std::vector<double> depois = totalDoSistema(linhas, QStringLiteral("3"));
    EXPECT_NEAR(depois[3] - antes[3], lancado, 0.005) << "crédito do mês";
    EXPECT_NEAR((depois[5] - depois[4]) - (antes[5] - antes[4]), lancado, 0.005) << "saldo credor";
    EXPECT_TRUE(AnaliseExercicioSeguinte::Conferir(linhas).Confere());

    const ReportDocument documento = ReportEngine::Layout(
        *RelatorioAnexoI::Criar(linhas, CabecalhoCliente {}, QString(), QString(), Assinaturas {}, false));
    sicom::testing::WritePdfToLookAt(documento, QStringLiteral("analise"));
    // The title of 111111901 holds a line break: printed on its line with a blank, never run together.
    const QString texto = sicom::testing::AllTexts(documento).join(u'|');
    EXPECT_FALSE(texto.contains(QStringLiteral("VINCULADOSFUNDEB")));
    const QString caminho = base.Caminho(QStringLiteral("analise.xlsx"));
    QString erro;
    ASSERT_TRUE(ReportSpreadsheet::Write(documento, caminho, &erro)) << erro.toStdString();
    const QList<sicom::testing::XlsxSheet> folhas = sicom::testing::ReadXlsx(caminho);
    ASSERT_EQ(folhas.size(), 1);
    const sicom::testing::XlsxSheet& folha = folhas.first();
    // Each pair's heading merged over its two columns on one row, the captions under them.
    ASSERT_EQ(folha.merged.size(), 4) << folha.merged.join(u' ').toStdString();
    const int linhaTitulos = folha.merged.first().mid(1).section(u':', 0, 0).toInt();
    // The name's caption, with no heading over it, spans both rows.
    EXPECT_TRUE(folha.merged.contains(QStringLiteral("B%1:B%2").arg(linhaTitulos).arg(linhaTitulos + 1)))
        << folha.merged.join(u' ').toStdString();
    const QString pares[3][3]
        = { { QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("Saldos Anteriores") },
              { QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("Movimento") },
              { QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("Saldos Atuais") } };
    for (int p = 0; p < 3; ++p) {
        const QString faixa = QStringLiteral("%1%3:%2%3").arg(pares[p][0], pares[p][1]).arg(linhaTitulos);
        EXPECT_TRUE(folha.merged.contains(faixa)) << faixa.toStdString();
        EXPECT_EQ(folha.cells.value(pares[p][0] + QString::number(linhaTitulos)).value, pares[p][2]);
    }
    EXPECT_EQ(
        folha.cells.value(QStringLiteral("C%1").arg(linhaTitulos + 1)).value, QStringLiteral("Devedores"));
    EXPECT_EQ(
        folha.cells.value(QStringLiteral("F%1").arg(linhaTitulos + 1)).value, QStringLiteral("Crédito"));
    // No heading was left in column A among the title lines.
    for (int l = 1; l < linhaTitulos; ++l)
        EXPECT_FALSE(folha.cells.value(QStringLiteral("A%1").arg(l))
                         .value.contains(QStringLiteral("Saldos Anteriores")));
}

TEST(ParidadeRelatorios, MesmosValoresNaEscala1)
{
    Conferir(1);
}

TEST(ParidadeRelatorios, MesmosValoresNaEscala3)
{
    Conferir(3);
}

} // namespace

} // namespace paridade_relatorios_test

} // namespace SICOM_UNITY_ID
