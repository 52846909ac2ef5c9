// One figure, one value: every quantity two reports of the catalogue print (to pay, committed,
// paid, cash, revenue) is the same in each and equal to a sum taken straight from the tables, for
// several months, consolidated and under application codes, on the demo at two scales.

#include "common/BaseDemo.h"

#include "core/data/BaseDados.h"
#include "core/data/FuncoesBanco.h"
#include "reports/Anexo_I.h"
#include "reports/CodigoDeAplicacao.h"
#include "reports/DiarioDireto.h"
#include "reports/Men_Anexo.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/Prest_Anexo.h"
#include "reports/Prest_Anexo_II.h"
#include "reports/RelatoriosAplicacao.h"
#include "reports/UAnexo10.h"

#include <gtest/gtest.h>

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

// Committed (DATAE), paid (DTPAG) on budget lines up to a day, under an application code (''/'' for
// all), by the definitions: every commitment dated up to the day, of whatever year; every payment,
// under its commitment's code whatever code its liquidation carries.
double Empenhado(const QDate& ate, const QString& codigo, bool soMes = false)
{
    return Direto(QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA "
                                 "WHERE F.EXTRA = 'N' AND E.DATAE <= ? AND E.DATAE >= ? AND (CAST(? AS "
                                 "VARCHAR(8)) = '/' OR %1 = ?)")
                      .arg(test::CodigoDeAplicacao({ "E", "F" })),
        { ate, soMes ? QDate(ate.year(), ate.month(), 1) : QDate(1900, 1, 1), codigo, codigo });
}

double Pago(const QDate& ate, const QString& codigo, bool soMes = false)
{
    // The paid liquidations and the commitments paid whole without one, from the tables.
    const QDate desde = soMes ? QDate(ate.year(), ate.month(), 1) : QDate(1900, 1, 1);
    return Direto(QStringLiteral("SELECT (SELECT COALESCE(SUM(S.VAPAG), 0) FROM DESSUB S JOIN DESPES E ON "
                                 "E.PKEMP = S.PKEMP JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' "
                                 "AND S.DTPAG BETWEEN ? AND ? AND (CAST(? AS VARCHAR(8)) = '/' OR %1 = ?)) "
                                 "+ (SELECT COALESCE(SUM(E.VAPAG), 0) FROM DESPES E JOIN DESDIS F ON "
                                 "F.FICHA = E.FICHA WHERE F.EXTRA = 'N' AND E.SUBEM = '0' AND E.VADEM <> 0 "
                                 "AND E.DTPAG BETWEEN ? AND ? AND (CAST(? AS VARCHAR(8)) = '/' OR %1 = ?)) "
                                 "FROM RDB$DATABASE")
                      .arg(test::CodigoDeAplicacao({ "E", "F" })),
        { desde, ate, codigo, codigo, desde, ate, codigo, codigo });
}

// Committed on budget lines from the year's first day to the day before a month's first: the year's
// own commitments.
double EmpenhadoAntesDoMes(const QDate& inicio, const QString& codigo)
{
    return Direto(QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA "
                                 "WHERE F.EXTRA = 'N' AND E.DATAE >= ? AND E.DATAE < ? AND (CAST(? AS "
                                 "VARCHAR(8)) = '/' OR %1 = ?)")
                      .arg(test::CodigoDeAplicacao({ "E", "F" })),
        { QDate(inicio.year(), 1, 1), inicio, codigo, codigo });
}

// Paid on extra-budget lines up to a day (restos a pagar alone, or every such line), under an
// application code.
double PagoExtra(const QDate& ate, const QString& codigo, bool soRestos, bool soMes = false)
{
    return Direto(
        QStringLiteral("SELECT SUM(V.VAPAG) FROM VIEWVAPAG V JOIN DESPES E ON E.PKEMP = V.PKEMP "
                       "JOIN DESDIS F ON F.FICHA = V.FICHA "
                       "WHERE F.EXTRA = 'S' AND (? = 0 OR F.BALCO STARTING WITH '3211') AND V.DTPAG "
                       "BETWEEN ? AND ? AND (CAST(? AS VARCHAR(8)) = '/' OR %1 = ?)")
            .arg(test::CodigoDeAplicacao({ "E", "F" })),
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
