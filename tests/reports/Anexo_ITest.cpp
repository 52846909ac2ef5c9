#include "reports/AnexosFixture.h"

#include "core/data/BaseDados.h"
#include "reports/Anexo_I.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosComTabelas;

namespace {

// Opening date for balances and end of the March period that most tests analyse.
const QDate kJaneiro1(2017, 1, 1);
const QDate kMarco31(2017, 3, 31);

// Builds one journal entry for entity 1, with kind ie defaulting to 1. Every other field keeps
// LancamentoAnalise's default, which the tests rely on to treat the entry as real (not simulated).
LancamentoAnalise Real(
    int sequencia, const QString& balco, const QDate& data, double debit, double credi, int ie = 1)
{
    LancamentoAnalise l;
    // Both numbering fields get the same value; simulated entries are expected to keep them equal
    // too.
    l.sequencia = l.seq = sequencia;
    l.empresa = 1;
    l.balco = balco;
    l.datae = data;
    l.debit = debit;
    l.credi = credi;
    l.ie = ie;
    return l;
}

// The simulated entries with an account as "balco D|C value (histo)", in the order written.
QStringList Simulados(const QList<LancamentoAnalise>& copia, int grupo)
{
    // Keeps only simulated entries of the given imp group that have an account, in copy order. The
    // side is D when debit is non-zero, else C when credit is, else "-". The amount is the debit
    // when non-zero, else the credit. A debit of 30 on 391101 with histo 466 gives "391101 D 30
    // (466)".
    QStringList texto;
    for (const LancamentoAnalise& l : copia)
        if (l.simulado && l.imp == grupo && !l.balco.isEmpty())
            texto << QStringLiteral("%1 %2 %3 (%4)")
                         .arg(l.balco,
                             l.debit != 0       ? QStringLiteral("D")
                                 : l.credi != 0 ? QStringLiteral("C")
                                                : QStringLiteral("-"))
                         .arg(l.debit != 0 ? l.debit : l.credi)
                         .arg(l.histo);
    return texto;
}

// The opening balances of 351101 (A, on 1 January) and 361101 (B) and the result 491101 (R).
QList<LancamentoAnalise> Diario(double a, double b, double r)
{
    // A zero argument adds no entry. A goes to the debit of 351101 and B to the credit of 361101,
    // both on 1 January, numbered 10 and 11.
    QList<LancamentoAnalise> copia;
    if (a != 0)
        copia << Real(10, QStringLiteral("351101"), kJaneiro1, a, 0);
    if (b != 0)
        copia << Real(11, QStringLiteral("361101"), kJaneiro1, 0, b);
    // The sign of r picks the side: r = -30 gives 491101 with credit 30 on 10 March, and r = 25
    // gives debit 25.
    if (r != 0)
        copia << Real(12, QStringLiteral("491101"), QDate(2017, 3, 10), r > 0 ? r : 0, r < 0 ? -r : 0);
    return copia;
}

// One closing case: the name shown by SCOPED_TRACE, the A, B and R passed to Diario, and the
// expected group-700 lines.
struct CasoFechamento
{
    const char* nome;
    double a, b, r;
    QStringList patrimonial;
};

// Group 700 closes the result against the patrimonial accounts, and each case must close it
// exactly once. When the deficit exceeds A it is split: A = 20 goes to 351101 and the other 30 -
// 20 = 10 to 361101. A surplus over B = 10 closes 10 against 361101, and the remaining 25 - 10 =
// 15 goes against 351101.
TEST(AnaliseExercicioSeguinte, FechamentosDoResultadoUmaVezPorConta)
{
    const std::vector<CasoFechamento> casos {
        { "deficit contra 361101", 0, 50, -30, { "391101 D 30 (466)", "361101 C 30 (468)" } },
        // B > 0 and A != 0 both take the deficit: it is closed once, by the first rule.
        { "deficit com regras sobrepostas", 40, 50, -30, { "391101 D 30 (466)", "361101 C 30 (468)" } },
        { "deficit igual a A", 30, 0, -30, { "391101 D 30 (496)", "351101 C 30 (467)" } },
        { "deficit maior que A", 20, 0, -30,
            { "391101 D 20 (465)", "391101 D 10 (466)", "351101 C 20 (467)", "361101 C 10 (482)" } },
        { "superavit igual a B", 0, 25, 25, { "391101 C 25 (484)", "361101 D 25 (494)" } },
        { "superavit maior que B", 0, 10, 25,
            { "391101 C 10 (493)", "361101 D 10 (495)", "391101 C 15 (484)", "351101 D 15 (482)" } },
        // B > 0 and A != 0 (and A + B = 0 would be a third): the surplus is closed once.
        { "superavit com regras sobrepostas", 40, 50, 25, { "391101 C 25 (484)", "361101 D 25 (494)" } },
        { "superavit contra 351101", 40, 0, 25, { "391101 C 25 (484)", "351101 D 25 (482)" } },
        { "sem saldos iniciais", 0, 0, 25, { "391101 C 25 (484)", "351101 D 25 (482)" } },
        { "nada a fechar", 0, 0, 0, {} },
    };
    for (const CasoFechamento& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Every case uses 31 March as the end date, so no December reversal is involved.
        AnaliseExercicioSeguinte analise(Diario(caso.a, caso.b, caso.r), kMarco31);
        analise.Calculo();
        // Only group 700 is compared here; the result's own transfer is group 701.
        EXPECT_EQ(Simulados(analise.Copia(), 700), caso.patrimonial);
    }
}

TEST(AnaliseExercicioSeguinte, ResultadoEconomicoPeloSinal)
{
    // R = -30 is a credit on 491101, so group 701 debits 491101 by 30 to empty it and credits
    // 391101.
    AnaliseExercicioSeguinte negativo(Diario(0, 0, -30), kMarco31);
    negativo.Calculo();
    // The result reaches equity: the accumulated result, which the patrimonial group carries on.
    EXPECT_EQ(Simulados(negativo.Copia(), 701), (QStringList { "491101 D 30 (469)", "391101 C 30 (470)" }));

    AnaliseExercicioSeguinte zero(Diario(0, 0, 0), kMarco31);
    zero.Calculo();
    // R = 0 still writes the pair, with zero amounts.
    int entradas = 0;
    // Counted rather than formatted, so the zero-amount pair is checked only for being present,
    // whatever side Simulados would show.
    for (const LancamentoAnalise& l : zero.Copia())
        if (l.simulado && l.imp == 701 && !l.balco.isEmpty())
            ++entradas;
    EXPECT_EQ(entradas, 2);
}

// Simulated entries must take numbers above the highest real one (3 here), without repeats, while
// the real entries stay in place.
TEST(AnaliseExercicioSeguinte, LancamentosSimuladosNuncaSubstituemLancamentosReais)
{
    // Real entries numbered 1 and 2 are the numbers the first simulated entries would take.
    QList<LancamentoAnalise> copia { Real(1, QStringLiteral("111101"), QDate(2017, 3, 2), 100, 0),
        Real(2, QStringLiteral("211101"), QDate(2017, 3, 2), 0, 100),
        Real(3, QStringLiteral("491101"), QDate(2017, 3, 5), 0, 40) };
    AnaliseExercicioSeguinte analise(copia, kMarco31);
    analise.Calculo();
    int reais = 0;
    QSet<int> numeros;
    for (const LancamentoAnalise& l : analise.Copia()) {
        if (!l.simulado) {
            ++reais;
        } else {
            EXPECT_GT(l.sequencia, 3);
            EXPECT_EQ(l.seq, l.sequencia);
        }
        // The set spans real and simulated entries, so a simulated number that reuses a real one
        // fails here.
        EXPECT_FALSE(numeros.contains(l.sequencia)) << l.sequencia;
        numeros.insert(l.sequencia);
    }
    // All three real entries survive, and the first two keep their position and amounts.
    EXPECT_EQ(reais, 3);
    EXPECT_EQ(analise.Copia().at(0).debit, 100);
    EXPECT_EQ(analise.Copia().at(1).credi, 100);
}

// With a 31 December end date, Reverso runs after Calculo. Entry 7, of kind 36, is a real reversal
// and must not remain in the copy.
TEST(AnaliseExercicioSeguinte, ReversoDeDezembro)
{
    const QDate dezembro(2017, 12, 31);
    QList<LancamentoAnalise> copia { Real(1, QStringLiteral("161101"), QDate(2017, 2, 1), 0, 500),
        Real(2, QStringLiteral("151101"), QDate(2017, 2, 1), 300, 0),
        Real(3, QStringLiteral("163101"), QDate(2017, 2, 1), 0, 400),
        Real(4, QStringLiteral("153101"), QDate(2017, 2, 1), 300, 0),
        Real(5, QStringLiteral("325101"), QDate(2017, 2, 1), 0, 90),
        Real(6, QStringLiteral("242101"), QDate(2017, 2, 1), 0, 70),
        Real(7, QStringLiteral("161101"), QDate(2017, 2, 1), 0, 999, 36) };
    AnaliseExercicioSeguinte analise(copia, dezembro);
    analise.Calculo();
    // Commitments and payments per budget type, with their element code and amount.
    const QList<ValorTipoOrcamento> empenhado { { QStringLiteral("1"), 1, QStringLiteral("3.3.90.30"), 80 },
        { QStringLiteral("1"), 1, QStringLiteral("3.1.90.11"), 10 } };
    // Paid without any commitment of that type: a negative credit.
    const QList<ValorTipoOrcamento> pago { { QStringLiteral("1"), 1, QStringLiteral("3.3.90.30"), 30 },
        { QStringLiteral("2"), 1, QStringLiteral("3.1.90.13"), 5 } };
    // Writes the reversal groups: 800 for the budget control accounts, 801 for the commitment
    // balances and 803 for the financial pair.
    analise.Reverso(empenhado, pago);

    for (const LancamentoAnalise& l : analise.Copia())
        EXPECT_FALSE(!l.simulado && l.ie == 36) << "real reversals are taken out of the copy";
    // The deficit line credits 142101 by 100. Its text gives revenue 300 against expense 400, and
    // 400 - 300 = 100.
    EXPECT_EQ(Simulados(analise.Copia(), 800),
        (QStringList { "161101 D 500 (471)", "151101 C 300 (471)", "163101 D 400 (472)", "153101 C 400 (473)",
            "142101 C 100 ()", "153101 D 100 (477)" }));
    // The 50 on 321102 matches 80 committed less 30 paid for 3.3.90.30. The -5 on 321105 is the
    // type-2 payment with no commitment.
    EXPECT_EQ(Simulados(analise.Copia(), 801),
        (QStringList { "325101 D 90 ()", "321102 C 50 ()", "321104 C 10 ()", "321105 C -5 ()" }));
    EXPECT_EQ(Simulados(analise.Copia(), 803), (QStringList { "242101 D 70 ()", "241101 C 70 ()" }));
    EXPECT_EQ(analise.UltimoGrupo(), 803);
    bool textoDeficit = false;
    // Only the discri of the 142101 entry is checked; the loop keeps the result of the last match.
    for (const LancamentoAnalise& l : analise.Copia())
        if (l.balco == QLatin1String("142101"))
            textoDeficit = l.discri.endsWith(
                QStringLiteral("Receita Arrec:300,00 Despesa Realizd:400,00  Deficit Verif:100,00"));
    EXPECT_TRUE(textoDeficit);
}

// Compared with the December test, where 801 is filled and the financial pair lands in 803, an
// empty 801 leaves the pair in 802.
TEST(AnaliseExercicioSeguinte, GrupoFinanceiroSemPatrimonialE802)
{
    QList<LancamentoAnalise> copia { Real(1, QStringLiteral("242101"), QDate(2017, 2, 1), 0, 70) };
    AnaliseExercicioSeguinte analise(copia, QDate(2017, 12, 31));
    analise.Calculo();
    analise.Reverso({}, {});
    EXPECT_EQ(Simulados(analise.Copia(), 801), QStringList {});
    EXPECT_EQ(Simulados(analise.Copia(), 802), (QStringList { "242101 D 70 ()", "241101 C 70 ()" }));
}

TEST(AnaliseExercicioSeguinte, PrefixoEPadraoDaConta)
{
    // Each case is code, prefix and pattern. Only trailing zeros are cut, so "101000" keeps its
    // inner zero as "101". A code without trailing zeros stays whole, and its pattern has no "%",
    // so it matches exactly.
    const std::vector<std::array<const char*, 3>> casos { { "100000", "1", "1%" }, { "110000", "11", "11%" },
        { "111100", "1111", "1111%" }, { "111200", "1112", "1112%" }, { "111101", "111101", "111101" },
        { "101000", "101", "101%" } };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso[0]);
        const QString prefixo = AnaliseExercicioSeguinte::Prefixo(QString::fromLatin1(caso[0]));
        EXPECT_EQ(prefixo, QString::fromLatin1(caso[1]));
        EXPECT_EQ(AnaliseExercicioSeguinte::Padrao(prefixo), QString::fromLatin1(caso[2]));
    }
}

// Entries before the period start (1 March) form the opening columns, and those inside it form the
// movement. Each row's final balance goes on one side according to the net.
TEST(AnaliseExercicioSeguinte, BalanceteSaldosPelaNatureza)
{
    const QList<LancamentoAnalise> copia { Real(1, QStringLiteral("111101"), QDate(2017, 2, 1), 100, 0),
        Real(2, QStringLiteral("111101"), QDate(2017, 3, 5), 30, 10),
        Real(3, QStringLiteral("211101"), QDate(2017, 2, 1), 0, 100),
        Real(4, QStringLiteral("211101"), QDate(2017, 3, 5), 0, 20) };
    // Each chart row is code, title and nature (D or C).
    const QList<ContaAnalise> contas { { "100000", "ATIVO", "D" }, { "110000", "CIRCULANTE", "D" },
        { "111101", "CAIXA", "D" }, { "120000", "SEM MOVIMENTO", "D" }, { "210000", "PASSIVO CIRC", "C" },
        { "211101", "FORNECEDORES", "C" } };
    const QList<LinhaAnalise> linhas
        = AnaliseExercicioSeguinte::Balancete(copia, contas, QDate(2017, 3, 1), kMarco31);
    QStringList codigos;
    for (const LinhaAnalise& l : linhas)
        codigos << l.balco;
    // "12" has nothing and goes; the one-digit system row "1" stays even when empty.
    EXPECT_EQ(codigos, (QStringList { "1", "11", "111101", "21", "211101" }));
    // The system's row holds its children.
    EXPECT_DOUBLE_EQ(linhas.at(0).devant, 100);
    // The system row 1 sums its children: 100 opening + 30 debit - 10 credit = 120.
    EXPECT_DOUBLE_EQ(linhas.at(0).devsal, 120);
    const LinhaAnalise& circulante = linhas.at(1);
    EXPECT_DOUBLE_EQ(circulante.devant, 100);
    EXPECT_DOUBLE_EQ(circulante.devmov, 30);
    EXPECT_DOUBLE_EQ(circulante.cremov, 10);
    EXPECT_DOUBLE_EQ(circulante.devsal, 120);
    // Row 3 is "21", the liability group. Its net credit is 100 + 20 = 120, so nothing is left on
    // the debit side.
    const LinhaAnalise& passivo = linhas.at(3);
    EXPECT_DOUBLE_EQ(passivo.creant, 100);
    EXPECT_DOUBLE_EQ(passivo.cresal, 120);
    EXPECT_DOUBLE_EQ(passivo.devsal, 0);
}

// Fixture over the shared test database with a small chart for entities 1 and 5, plus a March
// journal that the CalcularAnaliseExercicio tests compare against SQL.
class AnaliseExercicioBanco : public AnexosComTabelas
{
protected:
    // Names the tables the base fixture works with for these tests.
    AnaliseExercicioBanco()
        : AnexosComTabelas({ "CONDIA", "CONPLA_GORV", "CONPLA", "DESSUB", "DESPES", "DESDIS", "VINCODIGO" })
    {
    }

    void SetUp() override
    {
        // The base setup must run first; if it failed fatally, the inserts below are skipped
        // rather than run without a database.
        AnexosComTabelas::SetUp();
        if (HasFatalFailure())
            return;
        // Synthetic chart rows shared by all entities, each with its nature.
        for (const auto& conta : std::vector<std::array<const char*, 3>> { { "100000", "ATIVO", "D" },
                 { "110000", "ATIVO CIRCULANTE", "D" }, { "400000", "RESULTADO", "D" },
                 { "490000", "APURACAO", "D" }, { "300000", "PATRIMONIO", "C" },
                 { "390000", "RESULTADOS", "C" } })
            banco->Execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES (?, ?, ?)"),
                { conta[0], conta[1], conta[2] });
        // The same four analytic accounts are defined for each entity, so rows for either entity
        // find a title and nature.
        for (int empresa : { 1, 5 })
            for (const auto& conta : std::vector<std::array<const char*, 3>> { { "111101", "CAIXA", "D" },
                     { "491101", "RESULTADO DO EXERCICIO", "D" }, { "391101", "RESULTADO ACUMULADO", "C" },
                     { "351101", "SUPERAVIT", "C" } })
                banco->Execute(
                    QStringLiteral(
                        "INSERT INTO CONPLA_GORV (BALCO, EMPRESA, TITCO, D_C) VALUES (?, ?, ?, ?)"),
                    { conta[0], empresa, conta[1], conta[2] });
        // Entity 1: cash and a surplus; entity 5: cash only; an old closing (kind 35) stays out.
        Lancar(1, 1, "111101", QDate(2017, 2, 10), 1000, 0, 1);
        // One row may carry both a debit (250) and a credit (40).
        Lancar(2, 1, "111101", QDate(2017, 3, 10), 250, 40, 1);
        // A debit of 200 on 491101 is a deficit that the analysis closes in the same period.
        Lancar(3, 1, "491101", QDate(2017, 3, 10), 200, 0, 1);
        Lancar(4, 5, "111101", QDate(2017, 3, 12), 70, 0, 1);
        Lancar(5, 1, "111101", QDate(2017, 3, 15), 999, 0, 35);
        // Dated in April, so it falls after the March period and counts in no column.
        Lancar(6, 1, "111101", QDate(2017, 4, 2), 500, 0, 1);
    }

    void Lancar(
        int sequencia, int empresa, const char* balco, const QDate& data, double debit, double credi, int ie)
    {
        // Values are bound as parameters in the column order given.
        banco->Execute(
            QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, DEBIT, CREDI, IE) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            { sequencia, empresa, balco, data, debit, credi, ie });
    }

    // Count and sums of the journal, to prove nothing was written.
    QString Diario()
    {
        // The shared auxiliary dataset is closed before and after use, so it is never left open
        // for other code.
        SqlDataSet& aux = DM->CdsAux3;
        aux.Close();
        aux.Open(QStringLiteral(
            "SELECT COUNT(*) AS N, SUM(DEBIT) AS D, SUM(CREDI) AS C, MAX(SEQUENCIA) AS S FROM CONDIA"));
        // Gives "count/debits/credits/highest number"; a write that adds rows or changes a sum or
        // the top number changes this text.
        const QString texto = aux.FieldByName(QStringLiteral("N")).AsString() + u'/'
            + aux.FieldByName(QStringLiteral("D")).AsString() + u'/'
            + aux.FieldByName(QStringLiteral("C")).AsString() + u'/'
            + aux.FieldByName(QStringLiteral("S")).AsString();
        aux.Close();
        return texto;
    }

    // The debit sum of the journal for the accounts like the pattern, the entities given and the month.
    double SomaDebitoBanco(const QString& padrao, const QString& entidades)
    {
        SqlDataSet& aux = DM->CdsAux3;
        aux.Close();
        // IE <> 35 drops old closings and the dates fix March 2017. Wrapping the entity in commas
        // and searching a comma list such as ",1,5," matches whole numbers only, so entity 1 does
        // not match ",15,".
        aux.Open(
            QStringLiteral("SELECT COALESCE(SUM(DEBIT), 0) AS D FROM CONDIA WHERE BALCO LIKE ? AND IE <> 35 "
                           "AND DATAE BETWEEN ? AND ? AND POSITION(',' || EMPRESA || ',' IN ?) > 0"),
            { padrao, QDate(2017, 3, 1), kMarco31, entidades });
        const double valor = aux.FieldByName(QStringLiteral("D")).AsFloat();
        aux.Close();
        return valor;
    }

    // Returns a pointer into linhas, valid only while that list lives unchanged; returns nullptr
    // when no row has that code.
    static const LinhaAnalise* Linha(const QList<LinhaAnalise>& linhas, const QString& balco)
    {
        for (const LinhaAnalise& l : linhas)
            if (l.balco == balco)
                return &l;
        return nullptr;
    }
};

// Entity 0 with no members is the consolidated request over entities 1 and 5.
TEST_F(AnaliseExercicioBanco, ConsolidadoConfereComOBancoENaoGravaNada)
{
    const QString antes = Diario();
    PedidoAnaliseExercicio pedido { QDate(2017, 3, 1), kMarco31, 0, {} };
    QList<LancamentoAnalise> copia;
    const QList<LinhaAnalise> linhas = CalcularAnaliseExercicio(pedido, &copia);
    // The analysis works on a copy, so the journal's count, sums and top number must match those
    // taken before.
    EXPECT_EQ(Diario(), antes);

    const LinhaAnalise* circulante = Linha(linhas, QStringLiteral("11"));
    ASSERT_NE(circulante, nullptr);
    EXPECT_DOUBLE_EQ(circulante->devant, 1000);
    // The SQL sum for March is 250 + 70 = 320; entry 5 (kind 35) and entry 6 (April) are left out
    // on both sides.
    EXPECT_DOUBLE_EQ(circulante->devmov, SomaDebitoBanco(QStringLiteral("11%"), QStringLiteral(",1,5,")));
    // 1000 opening + 250 + 70 debits - 40 credit = 1280.
    EXPECT_DOUBLE_EQ(circulante->devsal, 1000 + 250 + 70 - 40);
    // The deficit of 200 is closed: 491101 C 200 against the accumulated result, 391101 D 200.
    const LinhaAnalise* apuracao = Linha(linhas, QStringLiteral("49"));
    ASSERT_NE(apuracao, nullptr);
    EXPECT_DOUBLE_EQ(apuracao->devmov, 200);
    EXPECT_DOUBLE_EQ(apuracao->cremov, 200);
    EXPECT_DOUBLE_EQ(apuracao->devsal, 0);
    const LinhaAnalise* resultados = Linha(linhas, QStringLiteral("39"));
    ASSERT_NE(resultados, nullptr);
    EXPECT_DOUBLE_EQ(resultados->cremov, 200);
}

// The entity or the group members limit which real entries enter the copy; simulated entries are
// not checked for entity.
TEST_F(AnaliseExercicioBanco, EntidadeEGrupoRestringemACopia)
{
    struct Caso
    {
        const char* nome;
        int entidade;
        QList<int> membros;
        const char* entidades;
    };
    // Entity 0 with members 3 and 5 is a group. Only entity 5 has entries here, so its March debit
    // is 70, while entity 1 alone gives 250.
    for (const Caso& caso : { Caso { "entidade 1", 1, {}, ",1," }, Caso { "entidade 5", 5, {}, ",5," },
             Caso { "grupo 3 (3 e 5)", 0, { 3, 5 }, ",3,5," } }) {
        SCOPED_TRACE(caso.nome);
        PedidoAnaliseExercicio pedido { QDate(2017, 3, 1), kMarco31, caso.entidade, caso.membros };
        QList<LancamentoAnalise> copia;
        const QList<LinhaAnalise> linhas = CalcularAnaliseExercicio(pedido, &copia);
        for (const LancamentoAnalise& l : copia) {
            if (!l.simulado) {
                EXPECT_TRUE(pedido.Inclui(l.empresa)) << l.empresa;
            }
        }
        const LinhaAnalise* circulante = Linha(linhas, QStringLiteral("11"));
        ASSERT_NE(circulante, nullptr);
        EXPECT_DOUBLE_EQ(
            circulante->devmov, SomaDebitoBanco(QStringLiteral("11%"), QString::fromLatin1(caso.entidades)));
    }
}

TEST_F(AnaliseExercicioBanco, DezembroReverteEComparaEmpenhadoComPagoDaEntidade)
{
    // One budget link of type '1', which the three expense records below all use.
    banco->Execute(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPOORC) VALUES ('001', '000', '1')"));
    const QString linha
        = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, VINGRUPO, VINCODIGO) "
                         "VALUES (?, ?, ?, 'N', '001', '000')");
    banco->Execute(linha, { 10, 1, "3.3.90.30" });
    banco->Execute(linha, { 11, 5, "3.3.90.30" });
    banco->Execute(linha, { 12, 1, "3.1.90.13" });
    const QString empenho
        = QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (?, ?, ?, ?)");
    // Commitments of 800, 300 and 90 dated May, so they count toward the December reversal.
    banco->Execute(empenho, { 1, 10, QDate(2017, 5, 1), 800 });
    banco->Execute(empenho, { 2, 11, QDate(2017, 5, 1), 300 });
    banco->Execute(empenho, { 3, 12, QDate(2017, 5, 1), 90 });
    // A payment of 500 against record 10, the only payment.
    banco->Execute(
        QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, VAPAG, DTPAG) VALUES (1, 1, 10, 500, ?)"),
        { QDate(2017, 6, 1) });
    Lancar(20, 1, "325101", QDate(2017, 6, 1), 0, 1000, 1);
    Lancar(21, 1, "242101", QDate(2017, 6, 1), 0, 60, 1);
    // The 5000 of kind 36 is a real reversal; it is dropped from the copy and must not reach
    // 241101.
    Lancar(22, 1, "242101", QDate(2017, 6, 2), 0, 5000, 36);
    const QString antes = Diario();

    // Entity 1 expects 800 - 500 = 300 on 321102. The consolidated run adds entity 5's 300 for
    // 600. The 90 on 321105 is record 12's unpaid commitment in both runs.
    for (const auto& [entidade, valor321102, valor321105] :
        std::vector<std::tuple<int, double, double>> { { 1, 300, 90 }, { 0, 600, 90 } }) {
        SCOPED_TRACE(entidade);
        // The December period triggers the reversal as well as the closing.
        PedidoAnaliseExercicio pedido { QDate(2017, 12, 1), QDate(2017, 12, 31), entidade, {} };
        QList<LancamentoAnalise> copia;
        CalcularAnaliseExercicio(pedido, &copia);
        QMap<QString, double> creditos;
        QSet<int> grupos;
        for (const LancamentoAnalise& l : copia) {
            if (l.simulado) {
                creditos[l.balco] += l.credi;
                grupos.insert(l.imp);
            } else {
                EXPECT_NE(l.ie, 36) << "kind 36 entries are taken out of the copy";
            }
        }
        EXPECT_DOUBLE_EQ(creditos.value(QStringLiteral("321102")), valor321102);
        EXPECT_DOUBLE_EQ(creditos.value(QStringLiteral("321105")), valor321105);
        EXPECT_DOUBLE_EQ(creditos.value(QStringLiteral("241101")), 60);
        // With patrimonial and financial entries both present, the financial pair is expected in
        // 803, not 802.
        EXPECT_EQ(grupos, (QSet<int> { 700, 701, 800, 801, 803 }));
    }
    // Both runs leave the journal as it was.
    EXPECT_EQ(Diario(), antes);
}

TEST_F(AnaliseExercicioBanco, RelatorioComTotaisPorSistemaERegistroNoCatalogo)
{
    // Consolidated March request over the fixture journal.
    PedidoAnaliseExercicio pedido { QDate(2017, 3, 1), kMarco31, 0, {} };
    const QList<LinhaAnalise> linhas = CalcularAnaliseExercicio(pedido);
    CabecalhoCliente cabecalho { QStringLiteral("PREFEITURA DE CAMPO VERDE"), QStringLiteral("RUA UM, 10"),
        QStringLiteral("03.000.000/0001-01"), {} };
    const auto report = RelatorioAnexoI::Criar(linhas, cabecalho, QStringLiteral("MÊS/ANO: MARÇO DE 2017"),
        QStringLiteral("31 de Março de 2017"), Assinaturas {}, false);
    // A fixed print time keeps the laid-out page text stable across runs.
    const ReportDocument documento = ReportEngine::Layout(*report, QDateTime(QDate(2017, 4, 1), QTime(9, 0)));
    ASSERT_EQ(documento.pages.size(), 1);
    // Accounts without real entries (351101, 391101) are not listed; their system rows hold them.
    const QString esperado
        = QStringLiteral("PREFEITURA DE CAMPO VERDE\n"
                         "RUA UM, 10\n"
                         "CNPJ: 03.000.000/0001-01\n"
                         "TCE MS - ORÇAMENTO - Análise da Execução para o Exercício seguinte\n"
                         "MÊS/ANO: MARÇO DE 2017\n"
                         "Contas | Saldos Anteriores | Movimento | Saldos Atuais\n"
                         "Nome da Conta\n"
                         "Código | Devedores | Credores | Débito | Crédito | Devedores | Credores\n"
                         "1 | ATIVO | 1.000,00 | 0,00 | 320,00 | 40,00 | 1.280,00 | 0,00\n"
                         "11 | ATIVO CIRCULANTE | 1.000,00 | 0,00 | 320,00 | 40,00 | 1.280,00 | 0,00\n"
                         "111101 | CAIXA | 1.000,00 | 0,00 | 320,00 | 40,00 | 1.280,00 | 0,00\n"
                         "TOTAL DO SISTEMA | 1.000,00 | 0,00 | 320,00 | 40,00 | 1.280,00 | 0,00\n"
                         "3 | PATRIMONIO | 0,00 | 0,00 | 400,00 | 200,00 | 200,00 | 0,00\n"
                         "39 | RESULTADOS | 0,00 | 0,00 | 200,00 | 200,00 | 0,00 | 0,00\n"
                         "TOTAL DO SISTEMA | 0,00 | 0,00 | 200,00 | 200,00 | 0,00 | 0,00\n"
                         "4 | RESULTADO | 0,00 | 0,00 | 200,00 | 200,00 | 0,00 | 0,00\n"
                         "49 | APURACAO | 0,00 | 0,00 | 200,00 | 200,00 | 0,00 | 0,00\n"
                         "491101 | RESULTADO DO EXERCICIO | 0,00 | 0,00 | 200,00 | 200,00 | 0,00 | 0,00\n"
                         "TOTAL DO SISTEMA | 0,00 | 0,00 | 200,00 | 200,00 | 0,00 | 0,00\n"
                         "31 de Março de 2017\n");
    // Only the start of the page is compared, up to the place line.
    EXPECT_TRUE(documento.pages.at(0).Text().startsWith(esperado))
        << documento.pages.at(0).Text().toStdString();

    // The fixture's journal books one side of each entry: the statement says so on its page.
    const QString aviso = AnaliseExercicioSeguinte::Conferir(linhas).Aviso();
    ASSERT_FALSE(aviso.isEmpty());
    // The same report, this time with the warning as its extra argument.
    const auto avisado = RelatorioAnexoI::Criar(linhas, cabecalho, QStringLiteral("MÊS/ANO: MARÇO DE 2017"),
        QStringLiteral("31 de Março de 2017"), Assinaturas {}, false, aviso);
    const QString texto = sicom::testing::AllTexts(ReportEngine::Layout(*avisado)).join(u' ');
    EXPECT_TRUE(texto.contains(QStringLiteral("não conferem"))) << texto.toStdString();
    // Without the warning argument the text never appears, so the report does not add it by
    // itself.
    EXPECT_FALSE(sicom::testing::AllTexts(documento).join(u' ').contains(QStringLiteral("não conferem")));

    // Clearing and then registering the catalog checks that registration alone makes "TFrmAnexo_I"
    // resolvable.
    LimparRelatoriosAnexos();
    RegistrarRelatoriosAnexos();
    EXPECT_TRUE(static_cast<bool>(RelatorioAnexo(QStringLiteral("TFrmAnexo_I"))));
}

// A balanced journal: an opening of cash against the adjustments (a debit on the credit account
// 351101 among it), money in and out against the result. After the simulated closing each system's one-digit
// row holds its children, every balance stands on the side it falls on, assets equal equity and the columns
// balance; each figure is the journal's sum.
TEST_F(AnaliseExercicioBanco, FechamentoChegaAoPatrimonioEColunasConferem)
{
    // Removes the fixture journal so only the balanced entries below count.
    banco->Execute(QStringLiteral("DELETE FROM CONDIA"));
    const struct
    {
        const char* debito;
        const char* credito;
        QDate data;
        double valor;
        int ie;
    } lancamentos[] = {
        { "111101", "361101", kJaneiro1, 5000, 1 },
        { "351101", "361101", kJaneiro1, 800, 1 },
        { "111101", "491101", QDate(2017, 2, 3), 1200, 3 },
        { "491101", "111101", QDate(2017, 3, 8), 300, 3 },
        { "361101", "351101", QDate(2017, 3, 9), 200, 3 },
    };
    int sequencia = 0;
    // Each entry becomes two one-sided rows with consecutive numbers, one debit and one credit of
    // the same amount.
    for (const auto& l : lancamentos) {
        Lancar(++sequencia, 1, l.debito, l.data, l.valor, 0, l.ie);
        Lancar(++sequencia, 1, l.credito, l.data, 0, l.valor, l.ie);
    }
    // Adds 361101 to entity 1's chart, which the fixture does not define.
    banco->Execute(QStringLiteral("INSERT INTO CONPLA_GORV (BALCO, EMPRESA, TITCO, D_C) VALUES ('361101', 1, "
                                  "'AJUSTES', 'C')"));
    // Gives 351101 a synthetic parent, so the row "35" checked below exists.
    banco->Execute(QStringLiteral(
        "INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('350000', 'RESULTADOS ANTERIORES', 'C')"));
    PedidoAnaliseExercicio pedido { QDate(2017, 3, 1), kMarco31, 0, {} };
    QList<LancamentoAnalise> copia;
    const QList<LinhaAnalise> linhas = CalcularAnaliseExercicio(pedido, &copia);
    // Net balance of a row (debits minus credits), 0.0 when the row is absent.
    const auto saldo = [&linhas](const char* balco) {
        const LinhaAnalise* linha = Linha(linhas, QString::fromLatin1(balco));
        return linha ? linha->devsal - linha->cresal : 0.0;
    };
    // The journal's own sum of a system's accounts up to the month's end, closings aside.
    const auto diario = [](const char* sistema) {
        // Sums debit minus credit for every account under the system up to 31 March, with no
        // filter on kind.
        SqlDataSet& aux = DM->CdsAux3;
        aux.Close();
        aux.Open(
            QStringLiteral("SELECT COALESCE(SUM(DEBIT - CREDI), 0) AS S FROM CONDIA WHERE BALCO STARTING "
                           "WITH ? AND DATAE <= ?"),
            { QString::fromLatin1(sistema), kMarco31 });
        const double valor = aux.FieldByName(QStringLiteral("S")).AsFloat();
        aux.Close();
        return valor;
    };
    EXPECT_DOUBLE_EQ(saldo("1"), diario("1"));
    EXPECT_DOUBLE_EQ(saldo("1"), saldo("111101"));
    // The result left the result system and reached equity.
    EXPECT_DOUBLE_EQ(saldo("4"), 0);
    // The journal gives system 3 a net of 800 + 200 - 5000 - 800 - 200 = -5000 and system 4 a net
    // of 300 - 1200 = -900. Equity must therefore show -5900.
    EXPECT_DOUBLE_EQ(saldo("3"), diario("3") + diario("4"));
    // Cash is 5000 + 1200 - 300 = 5900, which offsets the -5900 of equity.
    EXPECT_DOUBLE_EQ(saldo("1") + saldo("3"), 0);
    // Each balance sits in one non-negative column, never as a negative on its nature's side.
    for (const LinhaAnalise& linha : linhas) {
        SCOPED_TRACE(linha.balco.toStdString());
        EXPECT_GE(linha.devant, 0);
        EXPECT_GE(linha.creant, 0);
        EXPECT_GE(linha.devsal, 0);
        EXPECT_GE(linha.cresal, 0);
    }
    // 351101 (credit nature) ends with more debits than credits: a debit balance.
    ASSERT_NE(Linha(linhas, QStringLiteral("35")), nullptr);
    // Before March, 351101 has only the 800 debit of 1 January, so its opening falls on the debit
    // side.
    EXPECT_GT(Linha(linhas, QStringLiteral("35"))->devant, 0);
    // With two-sided entries the totals agree, and the warning text is printed only when they do
    // not.
    EXPECT_TRUE(AnaliseExercicioSeguinte::Conferir(linhas).Confere())
        << AnaliseExercicioSeguinte::Conferir(linhas).Aviso().toStdString();
}

} // namespace

} // namespace SICOM_UNITY_ID
