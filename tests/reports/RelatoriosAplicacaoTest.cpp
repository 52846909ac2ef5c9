// The application and analytic reports: their rows against sums taken straight from the
// database, under each scope and application code, and what the pages print.

#include "OrcamentoFixture.h"

#include "core/base/Dialogs.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportEngine.h"
#include "reports/UAnexos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace sicom;
using namespace sicom::testing;

namespace sicom::test {
inline namespace SICOM_UNITY_ID {

using RelatoriosAplicacaoTest = OrcamentoFixture;

namespace {

// Builds parameters for month mes of 2017. codigo goes to entidade or grupo according to escopo,
// and the other stays 0 (both stay 0 under Consolidado). fim comes from daysInMonth, so February
// gives 28 February and March gives 31 March.
ParametrosAplicacao Parametros(int mes, int escopo = ParametrosAplicacao::Consolidado, int codigo = 0,
    const QString& vinGrupo = QString(), const QString& vinCodigo = QString())
{
    ParametrosAplicacao p;
    p.escopo = escopo;
    p.entidade = escopo == ParametrosAplicacao::Entidade ? codigo : 0;
    p.grupo = escopo == ParametrosAplicacao::Grupo ? codigo : 0;
    p.vinGrupo = vinGrupo;
    p.vinCodigo = vinCodigo;
    p.mes = mes;
    p.inicio = QDate(2017, mes, 1);
    p.fim = QDate(2017, mes, p.inicio.daysInMonth());
    p.dataAssinatura = QStringLiteral("31 de março de 2017");
    return p;
}

// Sums campo over the rows that incluir accepts. An empty std::function means every row. A cell
// that QVariant cannot read as a number adds 0.
double Coluna(
    const TableRowSource& linhas, const QString& campo, const std::function<bool(int)>& incluir = {})
{
    double total = 0;
    for (int r = 0; r < linhas.RowCount(); ++r) {
        if (!incluir || incluir(r))
            total += linhas.Value(r, linhas.ColumnIndex(campo)).toDouble();
    }
    return total;
}

QString Texto(const TableRowSource& linhas, int r, const QString& campo)
{
    return linhas.Value(r, linhas.ColumnIndex(campo)).toString();
}

// Gathers the texts the report prints, so that tests can check them with contains and count.
QStringList Pagina(const Report& report)
{
    return TextosDoRelatorio(report, report.title);
}

} // namespace

TEST_F(RelatoriosAplicacaoTest, DemonstracaoDaSaudeSomaOMesDoEscopo)
{
    const ParametrosAplicacao marco = Parametros(3);
    const auto linhas = LinhasDemonstracao(Demonstracao::Saude, marco);
    // secao(grupo) makes a row filter on column 0. The inner lambda must copy grupo, because the
    // outer lambda's parameter is gone by the time Coluna calls the filter. linhas is taken by
    // reference, since it outlives both lambdas.
    auto secao
        = [&](int grupo) { return [&linhas, grupo](int r) { return linhas->Value(r, 0).toInt() == grupo; }; };
    // Section 1 must equal March's receipts on the lines in RECDIS; section 2 must equal March's
    // liquidations on function 10 lines that are not extra.
    EXPECT_DOUBLE_EQ(Coluna(*linhas, "ATUAL", secao(1)),
        Soma("SELECT SUM(A.VAREC) FROM RECEIT A JOIN RECDIS R ON R.FICHA = A.FICHA WHERE A.DTLAN BETWEEN ? "
             "AND ?",
            { marco.inicio, marco.fim }));
    EXPECT_DOUBLE_EQ(Coluna(*linhas, "ATUAL", secao(2)),
        Soma("SELECT SUM(S.VADEM) FROM DESSUB S JOIN DESDIS D ON D.FICHA = S.FICHA WHERE D.FUNCAO = '10' "
             "AND D.EXTRA = 'N' AND S.DATAE BETWEEN ? AND ?",
            { marco.inicio, marco.fim }));
    // The fixture's data puts exactly 60 of liquidations in that section in March.
    EXPECT_DOUBLE_EQ(Coluna(*linhas, "ATUAL", secao(2)), 60.0);

    // One entity: only its lines.
    const auto entidade
        = LinhasDemonstracao(Demonstracao::Saude, Parametros(3, ParametrosAplicacao::Entidade, 3));
    // Entity 3 scope keeps the whole 60, and none of its rows may carry element 339030, which
    // belongs to entity 1's line.
    EXPECT_DOUBLE_EQ(Coluna(*entidade, "ATUAL"), 60.0 + 0.0);
    for (int r = 0; r < entidade->RowCount(); ++r)
        EXPECT_NE(Texto(*entidade, r, "CODIGO"), QStringLiteral("339030"));
    // An application code: only the lines that carry it.
    const auto vinculo = LinhasDemonstracao(
        Demonstracao::Saude, Parametros(1, ParametrosAplicacao::Consolidado, 0, "001", "002"));
    EXPECT_DOUBLE_EQ(Coluna(*vinculo, "ATUAL"), 100.0 + 70.0); // January's IPTU and line 101's liquidation

    const auto report = RelatorioDemonstracao(Demonstracao::Saude, marco, linhas);
    EXPECT_EQ(report->title, QStringLiteral("Aplicação na Saúde"));
    const QStringList textos = Pagina(*report);
    EXPECT_TRUE(textos.contains(QStringLiteral("TCE MS - APLICAÇÃO NA SAÚDE - E.C. 29")));
    // The scope's name is printed on the page; in Brazilian format 60 prints as "60,00".
    EXPECT_TRUE(textos.contains(QStringLiteral("Consolidado")));
    EXPECT_TRUE(textos.contains(QStringLiteral("MÊS/ANO: MARÇO DE 2017")));
    EXPECT_TRUE(textos.contains(QStringLiteral("60,00")));
}

TEST_F(RelatoriosAplicacaoTest, TituloDoFundebMudaEm2007EPercentualSoNasLinhasDoCinco)
{
    // The title depends on the year: 2006 still names FUNDEF and its law, while 2007 names FUNDEB.
    EXPECT_EQ(TituloDemonstracao(Demonstracao::Fundeb, 2006),
        QStringLiteral("TCE MS - DEMONSTRATIVO DA APLICAÇÃO DO FUNDEF - Lei 9424/96"));
    EXPECT_EQ(TituloDemonstracao(Demonstracao::Fundeb, 2007),
        QStringLiteral("TCE MS - DEMONSTRATIVO DA APLICAÇÃO DO FUNDEB - Lei 11.494/07"));

    auto linhas = std::make_shared<TableRowSource>(
        QStringList { "GRUPO", "NGRUPO", "DADOS", "CODIGO", "NOME", "ATUAL" });
    // Three hand-made rows test where "%" prints. Only the first has exactly three spaces before
    // "5 - ", so the page must show exactly one "%": the second row has two spaces and the third
    // starts with "4".
    linhas->AddRow({ 1, "RECEITAS", "Receita", "1", "   5 - PERCENTUAL APLICADO", 60.0 });
    linhas->AddRow({ 1, "RECEITAS", "Receita", "2", "  5 - DOIS BRANCOS", 10.0 });
    linhas->AddRow({ 1, "RECEITAS", "Receita", "3", "   4 - OUTRO", 5.0 });
    const QStringList textos = Pagina(*RelatorioDemonstracao(Demonstracao::Fundeb, Parametros(3), linhas));
    EXPECT_EQ(textos.count(QStringLiteral("%")), 1);

    // The FUNDEB revenue is the receipts of its rubric only.
    const auto fundeb = LinhasDemonstracao(Demonstracao::Fundeb, Parametros(2));
    // February's group 1 rows must all be of rubric 1724, and their column 5 (ATUAL) must add up
    // to 50.
    double receita = 0;
    for (int r = 0; r < fundeb->RowCount(); ++r) {
        if (fundeb->Value(r, 0).toInt() == 1) {
            EXPECT_TRUE(Texto(*fundeb, r, "CODIGO").startsWith(QStringLiteral("1724")));
            receita += fundeb->Value(r, 5).toDouble();
        }
    }
    EXPECT_DOUBLE_EQ(receita, 50.0);
}

TEST_F(RelatoriosAplicacaoTest, MediaAnualExtrapolaOsMesesAteDoze)
{
    struct Caso
    {
        int mes;
        double ficha101;
        double ficha102;
    };
    // Line 101: 100 in January, 40 in February; line 102: 60 in March.
    for (const Caso& caso :
        { Caso { 1, 100.0 * 12, -1 }, Caso { 3, 140.0 / 3 * 12, 60.0 / 3 * 12 }, Caso { 12, 140.0, 60.0 } }) {
        const auto linhas = LinhasMediaFicha(TipoFicha::Despesa, Parametros(caso.mes));
        QHash<int, double> valores;
        for (int r = 0; r < linhas->RowCount(); ++r)
            valores.insert(
                linhas->Value(r, 0).toInt(), linhas->Value(r, linhas->ColumnIndex("VALOR")).toDouble());
        EXPECT_NEAR(valores.value(101), caso.ficha101, 1e-9) << "mês " << caso.mes;
        // contains() checks that the row is present or absent, since value() would give 0 for a
        // missing key.
        EXPECT_EQ(valores.contains(102), caso.ficha102 >= 0) << "mês " << caso.mes;
        if (caso.ficha102 >= 0) {
            EXPECT_NEAR(valores.value(102), caso.ficha102, 1e-9) << "mês " << caso.mes;
        }
        const ParametrosAplicacao p = Parametros(caso.mes);
        // TOTAL is not extrapolated: summed over the rows it equals what was committed on lines
        // that are not extra, from 1 January to the month's end.
        EXPECT_NEAR(Coluna(*linhas, "TOTAL"),
            Soma("SELECT SUM(A.VADEM) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' "
                 "AND A.DATAE BETWEEN ? AND ?",
                { QDate(2017, 1, 1), p.fim }),
            1e-9);
    }
    const auto receita = LinhasMediaFicha(TipoFicha::Receita, Parametros(3, ParametrosAplicacao::Grupo, 3));
    ASSERT_EQ(receita->RowCount(), 1); // entity 3's line only
    EXPECT_EQ(receita->Value(0, 0).toInt(), 202);
    EXPECT_NEAR(receita->Value(0, receita->ColumnIndex("VALOR")).toDouble(), 50.0 / 3 * 12, 1e-9);
    const QStringList textos = Pagina(
        *RelatorioMediaFicha(TipoFicha::Receita, Parametros(3, ParametrosAplicacao::Grupo, 3), receita));
    EXPECT_TRUE(textos.contains(QStringLiteral("Grupo: 3 - FUNDOS")));
    EXPECT_TRUE(textos.contains(QStringLiteral("200,00")));
}

TEST_F(RelatoriosAplicacaoTest, PerguntaFechadaNaoImprime)
{
    ScopedScriptedDialogs roteiro;
    TipoFicha tipo = TipoFicha::Despesa;
    // The answers are used in order: -1 stands for a closed question, so the first call returns
    // false; 0 picks the first button, Despesa.
    roteiro->choiceAnswers = { -1, 0 };
    EXPECT_FALSE(EscolherTipoFicha(&tipo));
    EXPECT_TRUE(EscolherTipoFicha(&tipo));
    EXPECT_EQ(tipo, TipoFicha::Despesa);
    EXPECT_TRUE(EscolherTipoFicha(&tipo)); // unanswered: the focused Receita
    EXPECT_EQ(tipo, TipoFicha::Receita);
    // The dialog log keeps the button labels of the first question asked, in order.
    EXPECT_EQ(roteiro->choiceButtons.first(), (QStringList { "&Despesa", "&Receita" }));

    // Through the catalogue: closing the question prints nothing.
    TFrmAnexos catalogo;
    catalogo.MesATU = QStringLiteral("03");
    catalogo.DataIni = QStringLiteral("01.03.2017");
    catalogo.DataFim = QStringLiteral("31.03.2017");
    int impressos = 0;
    // The printer hook is replaced by a counter, so that the test sees whether a report would have
    // been printed.
    ImpressoraAnexos = [&](const Report&) { ++impressos; };
    // The same queued answers again: the closed question must leave the count at 0, and the next
    // call, answered 0, prints once.
    roteiro->choiceAnswers = { -1, 0 };
    ImprimirMediaFicha(PedidoAnexo { catalogo, 0, nullptr });
    EXPECT_EQ(impressos, 0);
    ImprimirMediaFicha(PedidoAnexo { catalogo, 0, nullptr });
    EXPECT_EQ(impressos, 1);
}

TEST_F(RelatoriosAplicacaoTest, DespesaPorElementoRestringePorCodigoEEntidade)
{
    const auto todas = LinhasDespesaElemento(Parametros(3));
    const QDate fim(2017, 3, 31);
    // Without a code filter, the three columns must equal the whole table's commitments,
    // liquidations and payments up to 31 March.
    EXPECT_DOUBLE_EQ(Coluna(*todas, "VEMP"), Soma("SELECT SUM(VADEM) FROM DESPES WHERE DATAE <= ?", { fim }));
    EXPECT_DOUBLE_EQ(Coluna(*todas, "VLIQ"), Soma("SELECT SUM(VADEM) FROM DESSUB WHERE DATAE <= ?", { fim }));
    EXPECT_DOUBLE_EQ(Coluna(*todas, "VAPG"), Soma("SELECT SUM(VAPAG) FROM DESSUB WHERE DTPAG <= ?", { fim }));
    // The two to-pay columns split what is committed and not yet paid. Row 001/002: 140 committed,
    // 70 liquidated, 50 paid gives 20 liquidated to pay and 70 not liquidated, which add up to 140
    // - 50 = 90.
    EXPECT_DOUBLE_EQ(Coluna(*todas, "LIQAPAGAR") + Coluna(*todas, "NLIQAPAGAR"),
        Coluna(*todas, "VEMP") - Coluna(*todas, "VAPG"));

    const auto uma = LinhasDespesaElemento(Parametros(3, ParametrosAplicacao::Entidade, 1, "001", "002"));
    ASSERT_EQ(uma->RowCount(), 1);
    EXPECT_EQ(Texto(*uma, 0, "CODCATEC"), QStringLiteral("339030"));
    EXPECT_EQ(Texto(*uma, 0, "CODMODALIDADE"), QStringLiteral("3.3.90"));
    EXPECT_DOUBLE_EQ(uma->Value(0, uma->ColumnIndex("VEMP")).toDouble(), 140.0);
    EXPECT_DOUBLE_EQ(uma->Value(0, uma->ColumnIndex("LIQAPAGAR")).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(uma->Value(0, uma->ColumnIndex("NLIQAPAGAR")).toDouble(), 70.0);
    // Entity 3 has nothing under 001/002 in the expense by element, so no rows come back.
    EXPECT_EQ(
        LinhasDespesaElemento(Parametros(3, ParametrosAplicacao::Entidade, 3, "001", "002"))->RowCount(), 0);

    ParametrosAplicacao p = Parametros(3, ParametrosAplicacao::Entidade, 1, "001", "002");
    // The group and code names come from the parameters and are printed next to the codes.
    p.vinGrupoNome = QStringLiteral("SAUDE");
    p.vinCodigoNome = QStringLiteral("ASPS");
    const auto report = RelatorioDespesaElemento(p, uma);
    EXPECT_EQ(report->title, QStringLiteral("Despesa por Elemento"));
    const QStringList textos = Pagina(*report);
    EXPECT_TRUE(textos.contains(QStringLiteral("GRUPO : 001 - SAUDE")));
    EXPECT_TRUE(textos.contains(QStringLiteral("CODIGO : 002 - ASPS")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Entidade: 1 - PREFEITURA MUNICIPAL")));
    EXPECT_TRUE(textos.contains(QStringLiteral("TCE MS - DESPESA POR ELEMENTO")));
    // The title gains "CONSOLIDADO" only in the consolidated scope, as the last check shows.
    EXPECT_FALSE(textos.contains(QStringLiteral("TCE MS - DESPESA POR ELEMENTO CONSOLIDADO")));
    // 140 prints five times, for the element's four header levels and the total.
    EXPECT_EQ(textos.count(QStringLiteral("140,00")), 5); // four headers and the total
    EXPECT_TRUE(Pagina(*RelatorioDespesaElemento(Parametros(3), todas))
                    .contains(QStringLiteral("TCE MS - DESPESA POR ELEMENTO CONSOLIDADO")));
}

TEST_F(RelatoriosAplicacaoTest, DisponibilidadeDeixaCodigosSemMovimentoEMostraContas)
{
    const DadosDisponivel dados = LinhasDisponivel(Parametros(3));
    QStringList codigos;
    for (int r = 0; r < dados.codigos->RowCount(); ++r)
        codigos << Texto(*dados.codigos, r, "VINGRUPO") + u'/' + Texto(*dados.codigos, r, "VINCODIGO");
    // 003/001 has neither commitments nor money; 002/001 only money.
    EXPECT_EQ(codigos, (QStringList { "001/002", "001/003", "002/001" }));
    const QDate fim(2017, 3, 31);
    EXPECT_DOUBLE_EQ(Coluna(*dados.codigos, "EMP"),
        Soma("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' AND "
             "E.DATAE <= ?",
            { fim }));
    EXPECT_DOUBLE_EQ(Coluna(*dados.codigos, "SALDO"),
        Soma("SELECT SUM(CREDI) - SUM(DEBIT) FROM ORDCAI WHERE DTLAN <= ?", { fim }));
    // Row 0 is 001/002: A Pagar is committed minus paid, 140 - 50 = 90; APAGARLIQ is liquidated
    // minus paid, 70 - 50 = 20.
    EXPECT_DOUBLE_EQ(dados.codigos->Value(0, dados.codigos->ColumnIndex("APAGAR")).toDouble(), 140.0 - 50.0);
    EXPECT_DOUBLE_EQ(
        dados.codigos->Value(0, dados.codigos->ColumnIndex("APAGARLIQ")).toDouble(), 70.0 - 50.0);
    ASSERT_EQ(dados.contas->RowCount(), 2);

    const auto report = RelatorioDisponivel(Parametros(3), dados);
    EXPECT_EQ(report->title, QStringLiteral("Disponibilidade por Código de Aplicação"));
    const QStringList textos = Pagina(*report);
    // indexOf gives print order, so the bank being after the code shows that the account prints
    // below its code.
    const qsizetype codigo = textos.indexOf(QStringLiteral("MDE"));
    const qsizetype banco = textos.indexOf(QStringLiteral("BANCO DO BRASIL"));
    ASSERT_GE(codigo, 0);
    EXPECT_GT(banco, codigo); // the account prints under its code
    EXPECT_TRUE(textos.contains(QStringLiteral("BANCOS, CONTA MOVIMENTO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("--> Insuficiência financeira")));

    // Entity 3: its account keeps 001/002; entity 1's line and entity 5's line are out.
    const DadosDisponivel terceira = LinhasDisponivel(Parametros(3, ParametrosAplicacao::Entidade, 3));
    codigos.clear();
    for (int r = 0; r < terceira.codigos->RowCount(); ++r)
        codigos << Texto(*terceira.codigos, r, "VINGRUPO") + u'/' + Texto(*terceira.codigos, r, "VINCODIGO");
    EXPECT_EQ(codigos, (QStringList { "001/002", "001/003" }));
    // An application code keeps only its row.
    EXPECT_EQ(LinhasDisponivel(Parametros(3, ParametrosAplicacao::Consolidado, 0, "002", "001"))
                  .codigos->RowCount(),
        1);
}

// Each amount goes under its own row's application code (commitment 1 of line 101, code 001/002, is
// made under 001/003 itself), a commitment paid whole without a liquidation counts as liquidated
// and paid, and an account of the court's chart (1.1.1.1.1.19, banks) is listed under its code.
TEST_F(RelatoriosAplicacaoTest, DisponibilidadePeloCodigoDoProprioRegistroNosDoisPlanos)
{
    // Moves commitment 1 from 001/002 to 001/003. Together with its liquidation of 70 and payment
    // of 50, this gives 001/002 140 - 100 = 40 and 001/003 60 + 100 = 160, 60 + 70 = 130 and 60 +
    // 50 = 110.
    banco->Execute(QStringLiteral("UPDATE DESPES SET VINGRUPO = '001', VINCODIGO = '003' WHERE PKEMP = 1"));
    // Commitment 4 is paid whole (25 of 25) with SUBEM '0' and no liquidation. The queries below
    // count such a commitment as both liquidated and paid.
    banco->Execute(
        QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, DTPAG, "
                       "SUBEM) VALUES (4, 4, 'OR', 103, '2017-03-14', 25, 25, '2017-03-15', '0')"));
    // Account C3 is of the court chart (111111901) and is tied to code 002/001.
    banco->Execute(
        QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, FONGRUPO, FONCODIGO, "
                       "VINGRUPO, VINCODIGO) VALUES ('C3', 1, '111111901', '001', '1', '01', '002', '001')"));
    // A credit of 45 on C3 in March raises 002/001's balance from 380 to 425.
    banco->Execute(QStringLiteral(
        "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI) VALUES (5, 'C3', '2017-03-02', 0, 45)"));

    const DadosDisponivel dados = LinhasDisponivel(Parametros(3));
    const struct
    {
        const char* codigo;
        double emp, liq, pag, saldo;
    } casos[] = {
        { "001/002", 40, 0, 0, 30 },
        { "001/003", 160, 130, 110, 0 },
        { "002/001", 25, 25, 25, 425 },
    };
    // The case table expects three code rows in the order listed, so the row count is asserted
    // before it is indexed.
    ASSERT_EQ(dados.codigos->RowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        const auto& caso = casos[r];
        SCOPED_TRACE(caso.codigo);
        EXPECT_EQ(Texto(*dados.codigos, r, "VINGRUPO") + u'/' + Texto(*dados.codigos, r, "VINCODIGO"),
            QLatin1String(caso.codigo));
        EXPECT_DOUBLE_EQ(dados.codigos->Value(r, dados.codigos->ColumnIndex("EMP")).toDouble(), caso.emp);
        EXPECT_DOUBLE_EQ(dados.codigos->Value(r, dados.codigos->ColumnIndex("VALIQ")).toDouble(), caso.liq);
        EXPECT_DOUBLE_EQ(dados.codigos->Value(r, dados.codigos->ColumnIndex("VAPAG")).toDouble(), caso.pag);
        EXPECT_DOUBLE_EQ(dados.codigos->Value(r, dados.codigos->ColumnIndex("SALDO")).toDouble(), caso.saldo);
    }
    // By other routes: every payment (liquidations paid and commitments paid whole) and every
    // liquidated amount up to the end of March, and the same in the expense by element.
    const QDate fim(2017, 3, 31);
    // RDB$DATABASE is Firebird's one-row system table, which lets two subquery sums be added in
    // one SELECT. Here pago = 110 from liquidations plus 25 from commitment 4.
    const double pago
        = Soma("SELECT (SELECT SUM(VAPAG) FROM DESSUB WHERE DTPAG <= ?) + (SELECT SUM(VAPAG) FROM "
               "DESPES WHERE SUBEM = '0' AND DTPAG <= ?) FROM RDB$DATABASE",
            { fim, fim });
    const double liquidado
        = Soma("SELECT (SELECT SUM(VADEM) FROM DESSUB WHERE DATAE <= ?) + (SELECT SUM(VAPAG) "
               "FROM DESPES WHERE SUBEM = '0' AND DTPAG <= ?) FROM RDB$DATABASE",
            { fim, fim });
    EXPECT_DOUBLE_EQ(Coluna(*dados.codigos, "VAPAG"), pago);
    EXPECT_DOUBLE_EQ(Coluna(*dados.codigos, "VALIQ"), liquidado);
    const auto elementos = LinhasDespesaElemento(Parametros(3));
    EXPECT_DOUBLE_EQ(Coluna(*elementos, "VAPG"), pago);
    EXPECT_DOUBLE_EQ(Coluna(*elementos, "VLIQ"), liquidado);
    // The expense by element must give the same totals, and its two to-pay columns must add up to
    // committed minus every payment.
    EXPECT_DOUBLE_EQ(Coluna(*elementos, "LIQAPAGAR") + Coluna(*elementos, "NLIQAPAGAR"),
        Coluna(*elementos, "VEMP") - pago);
    // The code's filter reads the commitment's own code.
    const auto saude
        = LinhasDespesaElemento(Parametros(3, ParametrosAplicacao::Consolidado, 0, "001", "003"));
    // 160 = the 60 already under 001/003 plus commitment 1's 100, which now carries that code on
    // its own row.
    EXPECT_DOUBLE_EQ(Coluna(*saude, "VEMP"), 160);

    // The court-chart account is listed under 002/001 with the banks.
    QStringList contas;
    for (int r = 0; r < dados.contas->RowCount(); ++r)
        contas << Texto(*dados.contas, r, "CONTA") + u' ' + Texto(*dados.contas, r, "COD") + u' '
                + Texto(*dados.contas, r, "TIT") + u' ' + Texto(*dados.contas, r, "SALDO");
    // Balances are raw values, hence "30" and not "30,00". C2 is under 001/002, and C1 and C3
    // share 3112 under 002/001.
    EXPECT_EQ(contas,
        (QStringList { "C2 3111 TESOURARIA 30", "C1 3112 BANCOS, CONTA MOVIMENTO 380",
            "C3 3112 BANCOS, CONTA MOVIMENTO 45" }));
}

// A commitment whose pair is not registered (a group and no code; a code never registered) still
// counts: each prints on a row of its own that says so, and the columns add up to every amount.
TEST_F(RelatoriosAplicacaoTest, DisponibilidadeContaParesNaoCadastrados)
{
    // Commitment 2 gets a group without a code and commitment 3 a pair that was never registered,
    // so neither pair is in the code table.
    banco->Execute(QStringLiteral("UPDATE DESPES SET VINGRUPO = '001', VINCODIGO = NULL WHERE PKEMP = 2"));
    banco->Execute(QStringLiteral("UPDATE DESPES SET VINGRUPO = '009', VINCODIGO = '009' WHERE PKEMP = 3"));
    const QDate fim(2017, 3, 31);
    const DadosDisponivel dados = LinhasDisponivel(Parametros(3));
    const struct
    {
        const char* coluna;
        const char* sql;
    } somas[] = {
        { "EMP",
            "SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' "
            "AND E.DATAE <= ?" },
        { "VALIQ",
            "SELECT SUM(S.VADEM) FROM DESSUB S JOIN DESDIS F ON F.FICHA = S.FICHA WHERE F.EXTRA = 'N' "
            "AND S.DATAE <= ?" },
        { "VAPAG",
            "SELECT SUM(S.VAPAG) FROM DESSUB S JOIN DESDIS F ON F.FICHA = S.FICHA WHERE F.EXTRA = 'N' "
            "AND S.DTPAG <= ?" },
    };
    // Each column must still equal the database's sum over lines that are not extra, so amounts
    // under unregistered pairs are not lost.
    for (const auto& soma : somas) {
        SCOPED_TRACE(soma.coluna);
        EXPECT_DOUBLE_EQ(Coluna(*dados.codigos, soma.coluna), Soma(soma.sql, { fim }));
    }
    QStringList linhas;
    for (int r = 0; r < dados.codigos->RowCount(); ++r)
        linhas << Texto(*dados.codigos, r, "VINGRUPO") + u'/' + Texto(*dados.codigos, r, "VINCODIGO") + u' '
                + Texto(*dados.codigos, r, "VINCODIGONOME");
    // A null code prints as nothing after the slash. On failure, the message joins every row to
    // show what was built.
    EXPECT_TRUE(linhas.contains(QStringLiteral("001/ CÓDIGO NÃO CADASTRADO")))
        << linhas.join(u';').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("009/009 CÓDIGO NÃO CADASTRADO")));
    EXPECT_TRUE(
        Pagina(*RelatorioDisponivel(Parametros(3), dados)).contains(QStringLiteral("CÓDIGO NÃO CADASTRADO")));
}

TEST_F(RelatoriosAplicacaoTest, CatalogoTemOsSeteRelatorios)
{
    // The registry is emptied before and after, so that only these registrations are checked and
    // none are left behind for other tests.
    LimparRelatoriosAnexos();
    RegistrarRelatoriosAnexos();
    for (const char* classe : { "TFrmMen_Saude_I", "TFrm_Ensino_212", "TFrm_Ensino_FUNDEF", "TFrmMediaFicha",
             "TFRM_Mensal_DespElem", "TFRMDISPONIVEL", "TFrmAcompOrc" })
        EXPECT_TRUE(static_cast<bool>(RelatorioAnexo(QString::fromLatin1(classe)))) << classe;
    LimparRelatoriosAnexos();
}

} // namespace SICOM_UNITY_ID
} // namespace sicom::test

namespace sicom::test {
inline namespace SICOM_UNITY_ID {

// The availability page as the user reads it, line by line.
TEST_F(RelatoriosAplicacaoTest, PaginaDouradaDaDisponibilidade)
{
    const ParametrosAplicacao p = Parametros(3);
    const auto report = RelatorioDisponivel(p, LinhasDisponivel(p));
    // A fixed moment is given to the layout so that the page does not depend on when the test
    // runs.
    const ReportDocument documento = ReportEngine::Layout(*report, QDateTime(QDate(2017, 4, 1), QTime(9, 0)));
    ASSERT_EQ(documento.pages.size(), 1);
    // The group rows add up their codes: 001 SAUDE is 140 + 60 = 200, 70 + 60 = 130 and 50 + 60 =
    // 110. The balance in TOTAL is 30 + 380 = 410.
    const QString esperado = QStringList {
        QStringLiteral("PREFEITURA DE CAMPO VERDE | Página: 1"),
        QStringLiteral("RUA UM, 10"),
        QStringLiteral("CNPJ: 03.000.000/0001-01"),
        QStringLiteral("TCE MS - DISPONIBILIDADES POR CÓDIGO DE APLICAÇÃO"),
        QStringLiteral("Consolidado"),
        QStringLiteral("MÊS/ANO: MARÇO DE 2017"),
        // "A Pagar Liquidado" breaks into two lines rather than touch "Pago".
        QStringLiteral("Código de Aplicação | A Pagar | Disponibilidade"),
        QStringLiteral("Empenhado | Liquidado | Pago | A Pagar Total"),
        QStringLiteral("Liquidado | Financeira"),
        QStringLiteral("001 | SAUDE | 200,00 | 130,00 | 110,00 | 20,00 | 90,00 | 30,00"),
        QStringLiteral("002 | ASPS | 140,00 | 70,00 | 50,00 | 20,00 | 90,00 | 30,00"),
        QStringLiteral("3111 | TESOURARIA | 30,00"),
        QStringLiteral("C2 | 1.01 | 30,00"),
        QStringLiteral("003 | OUTROS DA SAUDE | 60,00 | 60,00 | 60,00 | 0,00 | 0,00 | 0,00"),
        QStringLiteral("002 | EDUCACAO | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 380,00"),
        QStringLiteral("001 | MDE | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 380,00"),
        QStringLiteral("3112 | BANCOS, CONTA MOVIMENTO | 380,00"),
        QStringLiteral("BANCO DO BRASIL | C1 | 1.01 | 380,00"),
        QStringLiteral("TOTAL | 200,00 | 130,00 | 20,00 | 90,00 | 410,00"),
        QStringLiteral("31 de março de 2017"),
        QStringLiteral("--> Insuficiência financeira"),
    }.join(u'\n');
    // The page's Text() must match the expected page line for line, with cells joined by " | ".
    EXPECT_EQ(documento.pages.first().Text(), esperado);
}

} // namespace SICOM_UNITY_ID
} // namespace sicom::test
