/*
 * Tests the monthly trial balance and its printed report. The fixture builds a small chart of
 * accounts in CONPLA_TCE and a double-entry journal in CONDIA_TCE. BalanceteVerificacao::Calcular
 * turns parameters (system, analytic or synthetic, 2017, a month, an entity or a group) into rows,
 * and most tests check those rows against sums taken straight from the journal. The rows then pass
 * through Fonte and Criar into a Report, and ReportEngine::Layout lays it out so the page texts,
 * colours, spreadsheet export and PDF can be checked. A second fixture runs the same path over the
 * demo municipality; the helpers share DM->CdsAux3 and close it before and after each query.
 */
#include "reports/AnexosFixture.h"
#include "reports/DemoFixture.h"
#include "reports/DiarioDireto.h"

#include "core/data/BaseDados.h"
#include "reports/MolduraRelatorio.h"
#include "reports/Prest_Anexo_II.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSpreadsheet.h"
#include "reports/ReportTestSupport.h"
#include "reports/XlsxReader.h"

#include <QTemporaryDir>

#include <map>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosFixture;

namespace {

using Sistema = BalanceteVerificacao::Sistema;
using Tipo = BalanceteVerificacao::Tipo;
using Linha = BalanceteVerificacao::Linha;

// A small chart and journal: a cash group with two debit accounts, a withholding group whose
// children have both natures and no nature of its own, and two budget accounts. Entity 1
// keeps the opening, an entry of 1 January that is not an opening, entries of February and
// March and one of April; entities 3 and 5 each one entry in March; one entry of the year
// before on the accounts the opening carries, and one of an opening kind in mid-March.
class BalanceteVerificacaoTest : public AnexosFixture
{
protected:
    // Runs the base fixture first and returns on its fatal failure, so nothing is written to a
    // database the base setup could not prepare.
    void SetUp() override
    {
        AnexosFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Both tables are emptied so every count and sum below sees only the rows inserted here.
        banco->Execute(QStringLiteral("DELETE FROM CONDIA_TCE"));
        banco->Execute(QStringLiteral("DELETE FROM CONPLA_TCE"));
        // Columns in order: account code, title, S or A (the synthetic rows are the S accounts,
        // the analytic test lists only A accounts), nature, the parent code in N5, GRUPO 'O' for
        // the budget system and IDENTIFICADOR_SUP_FINAN 'F' for the financial one, the same
        // conditions the demo test uses to select each system.
        const QString conta = QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N5, GRUPO, IDENTIFICADOR_SUP_FINAN) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // A null QVariant binds as SQL NULL; it leaves 218810000 without a nature, which the
        // synthetic test depends on.
        const QVariant nulo;
        const QVariantList contas[] = {
            { "111110000", "CAIXA E EQUIVALENTES", "S", "D", "111110000", nulo, "F" },
            { "111110100", "CAIXA", "A", "D", "111110000", nulo, "F" },
            { "111111900", "BANCOS", "A", "D", "111110000", nulo, "F" },
            { "218810000", "CONSIGNAÇÕES", "S", nulo, "218810000", nulo, "F" },
            { "218810101", "INSS RETIDO", "A", "C", "218810000", nulo, "F" },
            { "218810200", "ADIANTAMENTOS DE CONSIGNAÇÕES", "A", "D", "218810000", nulo, "F" },
            { "522110000", "DOTAÇÃO", "S", "D", "522110000", "O", nulo },
            { "522110100", "DOTAÇÃO INICIAL", "A", "D", "522110000", "O", nulo },
            { "621200000", "RECEITA A REALIZAR", "A", "C", "621200000", "O", nulo },
            { "621300000", "RECEITA REALIZADA", "A", "C", "621300000", "O", nulo },
        };
        for (const QVariantList& valores : contas)
            banco->Execute(conta, valores);
        // Dated 2016 on the same accounts the opening uses. With the opening present, the previous
        // balance must not add this 999 on top of it, so CAIXA opens March at 650 and not at 1649.
        Lancar(1, QDate(2016, 12, 31), "7", "111110100", "218810101", 999);
        // The opening has a null kind on 1 January. January's previous balance takes it (CAIXA
        // 1000), while the entry of kind 5 on the same day counts as January movement.
        Lancar(1, QDate(2017, 1, 1), nullptr, "111110100", "218810101", 1000);
        Lancar(1, QDate(2017, 1, 1), "5", "111111900", "111110100", 50);
        Lancar(1, QDate(2017, 2, 10), "7", "111111900", "111110100", 300);
        Lancar(1, QDate(2017, 3, 5), "7", "218810200", "111111900", 40);
        // An opening kind dated mid-March counts as March movement: 10 in CAIXA's debits and in
        // INSS's credits.
        Lancar(1, QDate(2017, 3, 15), "1", "111110100", "218810101", 10);
        // Only this entry and the next belong to entities 5 and 3; the entity and group filters
        // are read from them.
        Lancar(5, QDate(2017, 3, 20), "7", "111110100", "218810101", 200);
        Lancar(3, QDate(2017, 3, 22), "7", "111111900", "218810101", 7);
        // Dated April, so none of March's month columns may include this 1.
        Lancar(1, QDate(2017, 4, 2), "7", "111110100", "111111900", 1);
        // The budget entries touch only accounts with GRUPO 'O', so the financial tests never list
        // them.
        Lancar(1, QDate(2017, 2, 12), "3", "522110100", "621300000", 80);
        Lancar(1, QDate(2017, 3, 10), "3", "522110100", "621200000", 500);
    }

    // Writes one entry as two journal rows, a debit row and a credit row, each with the next ID
    // and the same entity, date and kind. A null kind leaves IE NULL, which is the form the
    // opening takes.
    void Lancar(
        int ug, const QDate& data, const char* tipo, const char* debito, const char* credito, double valor)
    {
        const QString linha = QStringLiteral(
            "INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES (?, ?, ?, ?, ?, ?, ?)");
        const QVariant ie = tipo ? QVariant(QString::fromLatin1(tipo)) : QVariant();
        banco->Execute(linha, { ++m_id, ug, data, QString::fromLatin1(debito), valor, 0.0, ie });
        banco->Execute(linha, { ++m_id, ug, data, QString::fromLatin1(credito), 0.0, valor, ie });
    }

    // Always asks for 2017. An entity of 0 with no members gives the consolidated view, as the
    // first case of the entity test shows.
    static std::vector<Linha> Calcular(
        Sistema sistema, Tipo tipo, int mes, int entidade = 0, QList<int> membros = {})
    {
        BalanceteVerificacao::Parametros parametros;
        parametros.sistema = sistema;
        parametros.tipo = tipo;
        parametros.ano = 2017;
        parametros.mes = mes;
        parametros.escopo.entidade = entidade;
        parametros.escopo.membros = membros;
        return BalanceteVerificacao::Calcular(parametros);
    }

    // Keys rows by account code. A duplicate code fails the test, but the later row still replaces
    // the earlier one.
    static std::map<QString, Linha> PorConta(const std::vector<Linha>& linhas)
    {
        std::map<QString, Linha> mapa;
        for (const Linha& linha : linhas) {
            EXPECT_EQ(mapa.count(linha.balco), 0u) << "conta repetida " << linha.balco.toStdString();
            mapa[linha.balco] = linha;
        }
        return mapa;
    }

    // Debits or credits of an account (of every entity, or of one) straight from the journal, in a
    // month's previous balance or in the month.
    static double Soma(const char* coluna, const QString& balco, int mes, bool anterior, int entidade = 0)
    {
        // The month runs from its first day to the day before the next month starts; for March
        // that is 1 to 31. LinhasDoPeriodo supplies the SQL fragment and its values for the
        // previous-balance lines when anterior is true, or for the month's lines otherwise.
        const QDate inicio(2017, mes, 1);
        const test::TrechoSql trecho
            = test::LinhasDoPeriodo(anterior, inicio, inicio.addMonths(1).addDays(-1));
        SqlDataSet& aux = DM->CdsAux3;
        aux.Close();
        // An entity of 0 makes the UG test true for every row, which is why the entity is bound
        // twice. COALESCE turns an account with no lines into 0 rather than NULL.
        aux.Open(QStringLiteral("SELECT COALESCE(SUM(J.%1), 0) AS TOTAL FROM CONDIA_TCE J WHERE J.BALCO = ? "
                                "AND (? = 0 OR J.UG = ?) AND ")
                     .arg(QLatin1String(coluna))
                + trecho.sql,
            QVariantList { balco, entidade, entidade } + trecho.valores);
        const double total = aux.FieldByName(QStringLiteral("TOTAL")).AsFloat();
        aux.Close();
        return total;
    }

    // Lancar advances this counter; it starts at 0 for each test because gtest builds a new
    // fixture per test, so IDs 1 to 22 are taken after SetUp.
    int m_id = 0;
};

TEST_F(BalanceteVerificacaoTest, AnaliticoFinanceiroConfereComOLivroDiario)
{
    const std::map<QString, Linha> linhas = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, 3));
    // Only analytic accounts, every one moved in the year up to March.
    ASSERT_EQ(linhas.size(), 4u);
    double debitosMes = 0, creditosMes = 0, saldoDevedor = 0, saldoCredor = 0;
    for (const auto& [balco, linha] : linhas) {
        SCOPED_TRACE(balco.toStdString());
        const double anteriorDeb = Soma("DEBIT", balco, 3, true);
        const double anteriorCre = Soma("CREDI", balco, 3, true);
        const double mesDeb = Soma("DEBIT", balco, 3, false);
        const double mesCre = Soma("CREDI", balco, 3, false);
        EXPECT_DOUBLE_EQ(linha.debitomes, mesDeb);
        EXPECT_DOUBLE_EQ(linha.creditomes, mesCre);
        // A debit-nature row keeps its previous balance on the debit side, and the "to date" debit
        // column adds the month's debits to it (CAIXA: 650 + 210 = 860). The credit "to date"
        // column is then only the month's credits. A credit-nature row mirrors this.
        if (linha.dc == QStringLiteral("D")) {
            EXPECT_DOUBLE_EQ(linha.devant, anteriorDeb - anteriorCre);
            EXPECT_DOUBLE_EQ(linha.devsal, linha.devant + mesDeb - mesCre);
            EXPECT_DOUBLE_EQ(linha.devmov, linha.devant + mesDeb);
            EXPECT_DOUBLE_EQ(linha.cremov, mesCre);
            // Compared exactly, since the opposite side of a debit row must be a plain zero.
            EXPECT_EQ(linha.creant, 0.0);
            EXPECT_EQ(linha.cresal, 0.0);
        } else {
            EXPECT_DOUBLE_EQ(linha.creant, anteriorCre - anteriorDeb);
            EXPECT_DOUBLE_EQ(linha.cresal, linha.creant + mesCre - mesDeb);
            EXPECT_DOUBLE_EQ(linha.cremov, linha.creant + mesCre);
            EXPECT_DOUBLE_EQ(linha.devmov, mesDeb);
        }
        debitosMes += linha.debitomes;
        creditosMes += linha.creditomes;
        saldoDevedor += linha.devsal;
        saldoCredor += linha.cresal;
    }
    // Every entry of the fixture's financial system has both sides in it.
    EXPECT_DOUBLE_EQ(debitosMes, creditosMes);
    // 40, 10, 200 and 7 are March's four financial entries across all entities; April's 1 is
    // excluded.
    EXPECT_DOUBLE_EQ(debitosMes, 40 + 10 + 200 + 7);
    EXPECT_DOUBLE_EQ(saldoDevedor, saldoCredor);
    // The year's opening carries the entry of the year before on its accounts; the opening kind of
    // mid-March is March's.
    EXPECT_DOUBLE_EQ(linhas.at("111110100").devant, 1000 - 50 - 300);
    // 650 plus the mid-March opening kind's 10 plus entity 5's 200.
    EXPECT_DOUBLE_EQ(linhas.at("111110100").devsal, 650 + 10 + 200);
    // 1000 from the opening plus March's credits of 10, 200 and 7.
    EXPECT_DOUBLE_EQ(linhas.at("218810101").cresal, 1000 + 10 + 200 + 7);
}

// Only the kinds below 30 count, compared as numbers: "35" and "30" are closings, "12" and "29"
// ordinary movements (as text "35" would sort between "0" and "9").
TEST_F(BalanceteVerificacaoTest, TiposDeLancamentoAbaixoDeTrintaComoNumero)
{
    // The baseline is CAIXA's March debits before the extra entries, 210.
    const double antes
        = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, 3)).at("111110100").debitomes;
    const struct
    {
        const char* tipo;
        double valor;
        bool conta;
    } casos[]
        = { { "12", 1, true }, { "29", 2, true }, { "30", 4, false }, { "35", 8, false }, { "3", 16, true } };
    double esperado = antes;
    for (const auto& caso : casos) {
        Lancar(1, QDate(2017, 3, 25), caso.tipo, "111110100", "218810101", caso.valor);
        if (caso.conta)
            esperado += caso.valor;
    }
    const std::map<QString, Linha> linhas = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, 3));
    EXPECT_DOUBLE_EQ(linhas.at("111110100").debitomes, esperado);
    // 210 + 1 + 2 + 16 = 229; the kinds 30 (4) and 35 (8) are left out.
    EXPECT_DOUBLE_EQ(linhas.at("111110100").debitomes, antes + 1 + 2 + 16);
}

TEST_F(BalanceteVerificacaoTest, JaneiroContaOPrimeiroDiaUmaVezSo)
{
    const std::map<QString, Linha> linhas = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, 1));
    // CAIXA, BANCOS and INSS; ADIANTAMENTOS has no line until March.
    ASSERT_EQ(linhas.size(), 3u);
    // The opening (no kind) is January's previous balance; the other entry of 1 January is movement.
    EXPECT_DOUBLE_EQ(linhas.at("111110100").devant, 1000);
    EXPECT_DOUBLE_EQ(linhas.at("111110100").creditomes, 50);
    // The opening's 1000 less the 50 credited on 1 January.
    EXPECT_DOUBLE_EQ(linhas.at("111110100").devsal, 950);
    EXPECT_DOUBLE_EQ(linhas.at("111111900").devant, 0);
    EXPECT_DOUBLE_EQ(linhas.at("111111900").debitomes, 50);
    // The opening's credit is INSS's previous balance, so its January credit column stays 0.
    EXPECT_DOUBLE_EQ(linhas.at("218810101").creant, 1000);
    EXPECT_DOUBLE_EQ(linhas.at("218810101").creditomes, 0);
    // February starts where January closed.
    const std::map<QString, Linha> fevereiro = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, 2));
    // at() throws, and so fails the test, if February omits an account January listed; INSS has no
    // February entry and is still expected there with its balance.
    for (const auto& [balco, linha] : linhas) {
        SCOPED_TRACE(balco.toStdString());
        EXPECT_DOUBLE_EQ(fevereiro.at(balco).devant, linha.devsal);
        EXPECT_DOUBLE_EQ(fevereiro.at(balco).creant, linha.cresal);
    }
}

TEST_F(BalanceteVerificacaoTest, EntidadeEGrupoFiltramOsLancamentos)
{
    const struct
    {
        const char* nome;
        int entidade;
        QList<int> membros;
        // The expected values are March's CAIXA, BANCOS and INSS month columns and CAIXA's
        // previous balance.
        double caixaMes, bancosMes, inssMes, caixaAnterior;
    } casos[] = {
        { "consolidado", 0, {}, 210, 7, 217, 650 },
        { "entidade 5", 5, {}, 200, 0, 200, 0 },
        { "grupo 3 e 5", 0, { 3, 5 }, 200, 7, 207, 0 },
        { "entidade 1", 1, {}, 10, 0, 10, 650 },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::map<QString, Linha> linhas
            = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, 3, caso.entidade, caso.membros));
        // A missing account reads as 0 (entity 5 has no BANCOS row). The member pointer picks the
        // column to read.
        const auto valor = [&linhas](const char* conta, double Linha::*campo) {
            return linhas.count(conta) ? linhas.at(conta).*campo : 0.0;
        };
        EXPECT_DOUBLE_EQ(valor("111110100", &Linha::debitomes), caso.caixaMes);
        EXPECT_DOUBLE_EQ(valor("111111900", &Linha::debitomes), caso.bancosMes);
        EXPECT_DOUBLE_EQ(valor("218810101", &Linha::creditomes), caso.inssMes);
        EXPECT_DOUBLE_EQ(valor("111110100", &Linha::devant), caso.caixaAnterior);
    }
    // A group's entities with nothing in the range give no row at all.
    EXPECT_TRUE(Calcular(Sistema::Financeiro, Tipo::Analitico, 3, 0, { 2 }).empty());
}

TEST_F(BalanceteVerificacaoTest, SinteticoUmaLinhaPorContaPaiComSaldoLiquido)
{
    // The synthetic financial list has only two parents; the budget parent 522110000 is outside
    // the system.
    const std::vector<Linha> lista = Calcular(Sistema::Financeiro, Tipo::Sintetico, 3);
    const std::map<QString, Linha> linhas = PorConta(lista);
    ASSERT_EQ(linhas.size(), 2u);
    // Synthetic rows are keyed by the parent code's prefix (trailing zeros dropped, as the Prefixo
    // cases show), while the printed name keeps the full code and title.
    const Linha& caixa = linhas.at("11111");
    EXPECT_EQ(caixa.nomeConta, QStringLiteral("111110000 - CAIXA E EQUIVALENTES"));
    EXPECT_EQ(caixa.dc, QStringLiteral("D"));
    // 650 + 350 = 1000: the transfers of 50 and 300 between CAIXA and BANCOS cancel inside the
    // group.
    EXPECT_DOUBLE_EQ(caixa.devant, (1000 - 50 - 300) + (50 + 300));
    EXPECT_DOUBLE_EQ(caixa.debitomes, 10 + 200 + 7);
    EXPECT_DOUBLE_EQ(caixa.creditomes, 40);
    // 1000 + 217 - 40 = 1177.
    EXPECT_DOUBLE_EQ(caixa.devsal, 1000 + 217 - 40);
    // Children of both natures and none of its own: one row, on the side of its net balance.
    const Linha& consignacoes = linhas.at("21881");
    // The parent has no nature of its own; its net balance is a credit (1000 + 217 - 40 = 1177 on
    // INSS against 40 on ADIANTAMENTOS), so the row is a credit row.
    EXPECT_EQ(consignacoes.dc, QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(consignacoes.creant, 1000);
    EXPECT_DOUBLE_EQ(consignacoes.debitomes, 40);
    EXPECT_DOUBLE_EQ(consignacoes.creditomes, 217);
    EXPECT_DOUBLE_EQ(consignacoes.cresal, 1000 + 217 - 40);
    EXPECT_EQ(consignacoes.devsal, 0.0);
}

// An account whose only lines are of an earlier year (no opening in the year carries them) is
// listed with the balance they leave, as its counterpart's previous balance counts them.
TEST_F(BalanceteVerificacaoTest, ContaSoDeAnosAnterioresEListadaComSeuSaldo)
{
    // An entry of 4 in June 2016 on ADIANTAMENTOS and BANCOS. No opening carries it, so
    // ADIANTAMENTOS has no line in the year before March.
    Lancar(1, QDate(2016, 6, 30), "7", "218810200", "111111900", 4);
    for (int mes : { 1, 3 }) {
        SCOPED_TRACE(mes);
        const std::map<QString, Linha> analitico
            = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, mes));
        ASSERT_EQ(analitico.count("218810200"), 1u);
        // The expected previous balance is read through the same period rule as the journal
        // helper, for January and for March.
        EXPECT_DOUBLE_EQ(analitico.at("218810200").devant,
            Soma("DEBIT", "218810200", mes, true) - Soma("CREDI", "218810200", mes, true));
        EXPECT_DOUBLE_EQ(analitico.at("111111900").devant,
            Soma("DEBIT", "111111900", mes, true) - Soma("CREDI", "111111900", mes, true));
        double devedor = 0, credor = 0;
        for (const auto& [balco, linha] : analitico) {
            devedor += linha.devant;
            credor += linha.creant;
        }
        // Previous debits equal previous credits only if both sides of the old 4 are listed;
        // leaving ADIANTAMENTOS out would make debits 4 short.
        EXPECT_DOUBLE_EQ(devedor, credor) << "the old entry's two sides are both listed";
    }
}

// Two shapes of a year's database: one that keeps the earlier years' lines and opens nothing, and
// one that holds both an opening of 1 January and the older lines that opening carries. The
// previous balance counts the older lines in the first and the opening alone in the second.
TEST_F(BalanceteVerificacaoTest, AberturaDoAnoEHistoricoNuncaContamDuasVezes)
{
    // Net DEBIT minus CREDI of an account before February: from 1 January 2017 when soDoAno,
    // otherwise from 1900, so every older line counts. For CAIXA that is 1000 - 50 = 950 against
    // 999 + 950 = 1949, which is why the two differ.
    const auto direto = [this](const char* conta, bool soDoAno) {
        SqlDataSet& aux = DM->CdsAux3;
        aux.Close();
        aux.Open(QStringLiteral("SELECT COALESCE(SUM(DEBIT - CREDI), 0) AS SALDO FROM CONDIA_TCE WHERE "
                                "BALCO = ? AND DATAE < ? AND DATAE >= ?"),
            { QString::fromLatin1(conta), QDate(2017, 2, 1),
                soDoAno ? QDate(2017, 1, 1) : QDate(1900, 1, 1) });
        const double saldo = aux.FieldByName(QStringLiteral("SALDO")).AsFloat();
        aux.Close();
        return saldo;
    };
    // With the opening: only the year's lines; the line of 31/12/2016 is in the opening already.
    std::map<QString, Linha> fevereiro = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, 2));
    EXPECT_DOUBLE_EQ(fevereiro.at("111110100").devant, direto("111110100", true));
    // INSS is a credit account, so its net is negative and is negated: -(-1000) = 1000.
    EXPECT_DOUBLE_EQ(fevereiro.at("218810101").creant, -direto("218810101", true));
    EXPECT_NE(direto("111110100", true), direto("111110100", false));
    // Without it (the history kept instead): every older line counts.
    banco->Execute(
        QStringLiteral("DELETE FROM CONDIA_TCE WHERE DATAE = ? AND IE IS NULL"), { QDate(2017, 1, 1) });
    fevereiro = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, 2));
    EXPECT_DOUBLE_EQ(fevereiro.at("111110100").devant, direto("111110100", false));
    EXPECT_DOUBLE_EQ(fevereiro.at("218810101").creant, -direto("218810101", false));
}

// A line of an opening kind dated inside a month counts in that month, so each month starts where
// the one before it closed.
TEST_F(BalanceteVerificacaoTest, LancamentoSemTipoNoMeioDoMesContaNoSeuMes)
{
    // An extra opening kind of 100 on 15 March, debit BANCOS and credit INSS.
    Lancar(1, QDate(2017, 3, 15), nullptr, "111111900", "218810101", 100);
    const std::map<QString, Linha> marco = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, 3));
    const std::map<QString, Linha> abril = PorConta(Calcular(Sistema::Financeiro, Tipo::Analitico, 4));
    SqlDataSet& aux = DM->CdsAux3;
    aux.Close();
    aux.Open(QStringLiteral("SELECT COALESCE(SUM(DEBIT), 0) AS D FROM CONDIA_TCE WHERE BALCO = ? AND "
                            "DATAE BETWEEN ? AND ?"),
        { QStringLiteral("111111900"), QDate(2017, 3, 1), QDate(2017, 3, 31) });
    // March's BANCOS debits are every March line whatever its kind: 7 + 100 = 107.
    EXPECT_DOUBLE_EQ(marco.at("111111900").debitomes, aux.FieldByName(QStringLiteral("D")).AsFloat());
    aux.Close();
    for (const auto& [balco, linha] : marco) {
        SCOPED_TRACE(balco.toStdString());
        // ASSERT rather than EXPECT, since the next lines would call at() on an account April
        // might lack.
        ASSERT_EQ(abril.count(balco), 1u);
        EXPECT_DOUBLE_EQ(abril.at(balco).devant, linha.devsal);
        EXPECT_DOUBLE_EQ(abril.at(balco).creant, linha.cresal);
    }
}

// The budget system lists every account with a balance or a movement, not only those moved in the
// month, so that its columns balance every month; each figure is the journal's.
TEST_F(BalanceteVerificacaoTest, OrcamentarioListaTodaContaComSaldoEConfere)
{
    // 621300000 moves only in February and 522110100 not at all in April, yet both must be listed
    // in each month.
    for (int mes : { 2, 3, 4 }) {
        SCOPED_TRACE(mes);
        const std::vector<Linha> lista = Calcular(Sistema::Orcamentario, Tipo::Analitico, mes);
        const std::map<QString, Linha> linhas = PorConta(lista);
        for (const char* conta : { "522110100", "621300000" }) {
            SCOPED_TRACE(conta);
            ASSERT_EQ(linhas.count(conta), 1u);
            const Linha& linha = linhas.at(conta);
            // For March, 522110100 gives 80 before and 500 in the month, so 580; 621300000 gives
            // -80, shown as a credit balance of 80.
            const double saldo = Soma("DEBIT", conta, mes, true) - Soma("CREDI", conta, mes, true)
                + Soma("DEBIT", conta, mes, false) - Soma("CREDI", conta, mes, false);
            EXPECT_DOUBLE_EQ(linha.devsal - linha.cresal, saldo);
            EXPECT_DOUBLE_EQ(linha.debitomes, Soma("DEBIT", conta, mes, false));
        }
        // Conferir compares the list's debit and credit totals; Aviso returns empty text when they
        // agree.
        EXPECT_TRUE(BalanceteVerificacao::Conferir(lista).Confere());
        EXPECT_TRUE(BalanceteVerificacao::Aviso(Sistema::Orcamentario, lista).isEmpty());
    }
}

// A budget line booked on one side only: the page says the columns do not balance.
TEST_F(BalanceteVerificacaoTest, OrcamentarioQueNaoConfereAvisaNaPagina)
{
    // Only a debit row, so March's budget debits become 500 + 25 = 525 against 500 in credits. ID
    // 900 lies above the IDs Lancar has used here.
    banco->Execute(QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, DEBIT, CREDI, IE) VALUES "
                                  "(900, 1, ?, '522110100', 25, 0, '3')"),
        { QDate(2017, 3, 3) });
    const std::vector<Linha> linhas = Calcular(Sistema::Orcamentario, Tipo::Analitico, 3);
    EXPECT_FALSE(BalanceteVerificacao::Conferir(linhas).Confere());
    BalanceteVerificacao::Cabecalho cabecalho;
    cabecalho.periodo = BalanceteVerificacao::Periodo(2017, 3);
    cabecalho.aviso = BalanceteVerificacao::Aviso(Sistema::Orcamentario, linhas);
    ASSERT_FALSE(cabecalho.aviso.isEmpty());
    // The warning is carried in the header and is expected in the laid-out page text.
    const std::unique_ptr<Report> report = BalanceteVerificacao::Criar(
        Sistema::Orcamentario, Tipo::Analitico, BalanceteVerificacao::Fonte(linhas), cabecalho);
    const QString texto = sicom::testing::AllTexts(ReportEngine::Layout(*report)).join(u' ');
    EXPECT_TRUE(texto.contains(QStringLiteral("não conferem"))) << texto.toStdString();
    // The month's debits and credits it names are the journal's.
    SqlDataSet& aux = DM->CdsAux3;
    aux.Close();
    // No COALESCE here; March has budget lines, so both sums are set.
    aux.Open(
        QStringLiteral("SELECT SUM(J.DEBIT) AS D, SUM(J.CREDI) AS C FROM CONDIA_TCE J JOIN CONPLA_TCE P ON "
                       "P.BALCO = J.BALCO WHERE P.GRUPO = 'O' AND J.DATAE BETWEEN ? AND ?"),
        { QDate(2017, 3, 1), QDate(2017, 3, 31) });
    EXPECT_TRUE(texto.contains(
        QStringLiteral("movimento no mês: %1 a débito e %2 a crédito")
            .arg(FormatarNumero(aux.FieldByName(QStringLiteral("D")).AsFloat(), kMascaraDinheiro),
                FormatarNumero(aux.FieldByName(QStringLiteral("C")).AsFloat(), kMascaraDinheiro))))
        << texto.toStdString();
    aux.Close();
    // The financial system is not closed: its difference is no fault.
    EXPECT_TRUE(BalanceteVerificacao::Aviso(Sistema::Financeiro, linhas).isEmpty());
}

// Prefixo drops trailing zeros but keeps one digit for an all-zero code, and a ten-digit code
// loses its last zero. The Casa cases: "1" matches 100000000 but not 111110100, "11111" matches
// 111110100 but not 111120100, and 218810101 matches itself but not 2188101010.
TEST(BalanceteVerificacaoPrefixo, PrefixoECasamentoDeContas)
{
    const struct
    {
        const char* balco;
        const char* prefixo;
    } prefixos[] = { { "100000000", "1" }, { "111110000", "11111" }, { "111110100", "1111101" },
        { "218810101", "218810101" }, { "2188101010", "218810101" }, { "000000000", "0" } };
    for (const auto& caso : prefixos)
        EXPECT_EQ(
            BalanceteVerificacao::Prefixo(QString::fromLatin1(caso.balco)), QString::fromLatin1(caso.prefixo))
            << caso.balco;
    const struct
    {
        const char* prefixo;
        const char* conta;
        bool casa;
    } casamentos[] = { { "1", "100000000", true }, { "1", "111110100", false },
        { "11111", "111110100", true }, { "11111", "111120100", false }, { "218810101", "218810101", true },
        { "218810101", "2188101010", false } };
    for (const auto& caso : casamentos)
        EXPECT_EQ(
            BalanceteVerificacao::Casa(QString::fromLatin1(caso.prefixo), QString::fromLatin1(caso.conta)),
            caso.casa)
            << caso.prefixo << " " << caso.conta;
}

TEST_F(BalanceteVerificacaoTest, PaginaComCabecalhoLinhasETotais)
{
    // Each header field is expected as its own text line in the page's expected texts.
    BalanceteVerificacao::Cabecalho cabecalho;
    cabecalho.entidade = QStringLiteral("PREFEITURA DE CAMPO VERDE");
    cabecalho.periodo = BalanceteVerificacao::Periodo(2017, 3);
    cabecalho.grupo = QStringLiteral("FUNDOS");
    cabecalho.dataAssinatura = QStringLiteral("31 de Março de 2017");
    const std::unique_ptr<Report> report = BalanceteVerificacao::Criar(Sistema::Financeiro, Tipo::Analitico,
        BalanceteVerificacao::Fonte(Calcular(Sistema::Financeiro, Tipo::Analitico, 3)), cabecalho);
    // A fixed date and time are passed to the layout instead of the current one.
    const ReportDocument documento = ReportEngine::Layout(*report, QDateTime(QDate(2017, 4, 3), QTime(9, 0)));
    ASSERT_EQ(documento.pages.size(), 1u);
    // The expected order is the title, entity, period, group, kind, page count, the headings, and
    // then eight amounts per account: previous debit and credit, debits in the month and to date,
    // credits in the month and to date, and closing debit and credit. The totals follow (1000 and
    // 1000, 257 and 1257 on each side, 1217 and 1217) and then the signature date.
    const QStringList esperado {
        "TCE MS - SUBANEXO II - BALANCETE DE VERIFICAÇÃO DO SISTEMA FINANCEIRO",
        "PREFEITURA DE CAMPO VERDE",
        "MÊS/ANO: MARÇO DE 2017",
        "FUNDOS",
        "Contas Analíticas",
        "Página 1 de 1",
        "Saldo do Mês Anterior (R$)",
        "Movimento a Débito (R$)",
        "Movimento a Crédito (R$)",
        "Saldo para o Mês Seguinte (R$)",
        "Contas Analíticas",
        "do Sistema Financeiro",
        "Devedor",
        "Credor",
        "No Mês",
        "Até o Mês",
        "No Mês",
        "Até o Mês",
        "Devedor",
        "Credor",
        "111110100 - CAIXA",
        "650,00",
        "0,00",
        "210,00",
        "860,00",
        "0,00",
        "0,00",
        "860,00",
        "0,00",
        "111111900 - BANCOS",
        "350,00",
        "0,00",
        "7,00",
        "357,00",
        "40,00",
        "40,00",
        "317,00",
        "0,00",
        "218810101 - INSS RETIDO",
        "0,00",
        "1.000,00",
        "0,00",
        "0,00",
        "217,00",
        "1.217,00",
        "0,00",
        "1.217,00",
        "218810200 - ADIANTAMENTOS DE CONSIGNAÇÕES",
        "0,00",
        "0,00",
        "40,00",
        "40,00",
        "0,00",
        "0,00",
        "40,00",
        "0,00",
        "Totais",
        "1.000,00",
        "1.000,00",
        "257,00",
        "1.257,00",
        "257,00",
        "1.257,00",
        "1.217,00",
        "1.217,00",
        "31 de Março de 2017",
    };
    // The texts are joined by newlines so a mismatch shows line by line.
    EXPECT_EQ(sicom::testing::Texts(documento.pages.front()).join(u'\n').toStdString(),
        esperado.join(u'\n').toStdString());
    // The budget system's first row is money green, the financial system's white.
    const auto primeiraCor = [](const ReportDocument& doc) {
        for (const ReportPrimitive& primitive : doc.pages.front().primitives)
            if (primitive.kind == ReportPrimitive::Kind::Rect && primitive.fill.isValid()
                && primitive.fill != QColor(Qt::transparent))
                return primitive.fill;
        return QColor();
    };
    EXPECT_EQ(primeiraCor(documento), QColor(Qt::white));
    const std::unique_ptr<Report> orcamentario
        = BalanceteVerificacao::Criar(Sistema::Orcamentario, Tipo::Sintetico,
            BalanceteVerificacao::Fonte(Calcular(Sistema::Orcamentario, Tipo::Sintetico, 3)), cabecalho);
    const ReportDocument outro = ReportEngine::Layout(*orcamentario);
    EXPECT_EQ(primeiraCor(outro), QColor(192, 220, 192));
    EXPECT_TRUE(sicom::testing::AllTexts(outro).contains(QStringLiteral("Contas Sintéticas")));
    EXPECT_TRUE(sicom::testing::AllTexts(outro).contains(QStringLiteral("do Sistema Orçamentário")));

    // The sheet's headings are the page's heading box: the pairs' captions merged over their two
    // columns, the amounts' captions under them, the account column's caption over both rows; the
    // box is none of the title lines.
    std::vector<const ReportPrimitive*> caixa;
    // A start far to the right; it ends as the smallest left edge of any numeric detail text.
    double primeiroValor = 1e9; // the left edge of the amounts on the page
    for (const ReportPrimitive& p : documento.pages.front().primitives) {
        if (p.kind != ReportPrimitive::Kind::Text || p.text.isEmpty())
            continue;
        if (p.band == BandKind::ColumnHeader)
            caixa.push_back(&p);
        if (p.band == BandKind::Detail && p.number.isValid())
            primeiroValor = std::min(primeiroValor, p.rect.left());
    }
    // Texts whose tops differ by under 1 unit count as one row and sort left to right; otherwise
    // the upper one comes first. The sort is stable, so equal texts keep page order.
    std::stable_sort(caixa.begin(), caixa.end(), [](const ReportPrimitive* a, const ReportPrimitive* b) {
        return std::abs(a->rect.top() - b->rect.top()) < 1 ? a->rect.left() < b->rect.left()
                                                           : a->rect.top() < b->rect.top();
    });
    QStringList conta, pares, valores;
    for (const ReportPrimitive* p : caixa) {
        // A text ending at or left of the first amount's edge (1 unit of slack) is the account
        // column's caption. The first other text and those on the box's top row are pair captions;
        // the rest are amount captions.
        if (p->rect.right() <= primeiroValor + 1)
            conta << p->text;
        else if (pares.isEmpty() || std::abs(p->rect.top() - caixa.front()->rect.top()) < 1)
            pares << p->text;
        else
            valores << p->text;
    }
    // The pairs' captions print above the amounts' captions.
    ASSERT_EQ(pares.size(), 4);
    ASSERT_EQ(valores.size(), 8);
    // The temporary folder, and the sheet in it, are removed when the test ends.
    QTemporaryDir pasta;
    const QString planilha = pasta.filePath(QStringLiteral("subanexo.xlsx"));
    ASSERT_TRUE(ReportSpreadsheet::Write(documento, planilha));
    const QList<sicom::testing::XlsxSheet> folhas = sicom::testing::ReadXlsx(planilha);
    ASSERT_EQ(folhas.size(), 1);
    const sicom::testing::XlsxSheet& folha = folhas.first();
    const QStringList titulos = documento.tables.first().titleLines;
    for (const QString& linha : titulos)
        for (const QString& texto : pares + valores)
            EXPECT_FALSE(linha.contains(texto)) << linha.toStdString();
    // The heading's first row in the sheet; the second is the row after it.
    const int cima = titulos.size() + 2; // under the title lines and a blank row
    EXPECT_EQ(folha.Row(cima, 9),
        (QStringList { conta.join(u' '), pares[0], "", pares[1], "", pares[2], "", pares[3], "" }));
    // A is empty on the second row because A is merged over both heading rows.
    EXPECT_EQ(folha.Row(cima + 1, 9), QStringList { QString() } + valores);
    for (const QString& faixa : { QStringLiteral("B%1:C%1"), QStringLiteral("D%1:E%1"),
             QStringLiteral("F%1:G%1"), QStringLiteral("H%1:I%1"), QStringLiteral("A%1:A%2") })
        EXPECT_TRUE(folha.merged.contains(faixa.arg(cima).arg(cima + 1))) << faixa.toStdString();
    // The freeze ends at the heading's second row, so both heading rows stay in view.
    EXPECT_EQ(folha.frozenRows, cima + 1);

    // The PDF is written to the fixture's data folder and copied out only when SICOM_BALANCETE_PDF
    // names a destination.
    const QString pdf = PastaDados() + QStringLiteral("balancete.pdf");
    ASSERT_TRUE(ReportRenderer::WritePdf(documento, pdf));
    if (qEnvironmentVariableIsSet("SICOM_BALANCETE_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("SICOM_BALANCETE_PDF"));
}

TEST_F(BalanceteVerificacaoTest, CatalogoAbreOsDoisBalancetes)
{
    // The registry starts cleared, so the first lookup fails. It is cleared again at the end so
    // the registration does not carry over to other tests.
    LimparRelatoriosAnexos();
    EXPECT_FALSE(RelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_II")));
    RegistrarRelatoriosAnexos();
    EXPECT_TRUE(RelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_II")));
    EXPECT_TRUE(RelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_III")));
    LimparRelatoriosAnexos();
}

} // namespace

namespace {

// One demo municipality for the suite's tests, which only read it.
class BalanceteVerificacaoDemo : public test::DemoFixture
{
};

// The demo municipality prints both trial balances with real rows; the month's movement agrees
// with the journal and every row carries its previous balance and movement into its closing.
TEST_F(BalanceteVerificacaoDemo, DemoImprimeOsDoisSistemas)
{
    // The SQL condition selects each system's accounts when summing the journal.
    const struct
    {
        Sistema sistema;
        const char* condicao;
        const char* pdf;
    } sistemas[] = { { Sistema::Financeiro, "P.IDENTIFICADOR_SUP_FINAN = 'F'", "financeiro" },
        { Sistema::Orcamentario, "P.GRUPO = 'O'", "orcamentario" } };
    for (const auto& caso : sistemas) {
        SCOPED_TRACE(caso.pdf);
        for (Tipo tipo : { Tipo::Analitico, Tipo::Sintetico }) {
            BalanceteVerificacao::Parametros parametros;
            parametros.sistema = caso.sistema;
            parametros.tipo = tipo;
            parametros.ano = 2017;
            parametros.mes = 3;
            const std::vector<Linha> linhas = BalanceteVerificacao::Calcular(parametros);
            // At least two rows, so the demo data gives each system and kind something to print.
            ASSERT_GE(linhas.size(), 2u);
            double debitos = 0, creditos = 0;
            for (const Linha& linha : linhas) {
                // Holds whichever side a row's balance is on: a debit row's closing is previous +
                // debits - credits, a credit row's closing is previous - debits + credits.
                EXPECT_DOUBLE_EQ(linha.devsal + linha.cresal,
                    linha.devant + linha.creant
                        + (linha.dc == QStringLiteral("D") ? 1 : -1) * (linha.debitomes - linha.creditomes))
                    << linha.nomeConta.toStdString();
                debitos += linha.debitomes;
                creditos += linha.creditomes;
            }
            // The budget system balances in both kinds.
            EXPECT_TRUE(BalanceteVerificacao::Aviso(caso.sistema, linhas).isEmpty())
                << BalanceteVerificacao::Aviso(caso.sistema, linhas).toStdString();
            // The month totals are compared with the journal for analytic rows only.
            if (tipo == Tipo::Analitico) {
                SqlDataSet& aux = DM->CdsAux3;
                aux.Close();
                aux.Open(QStringLiteral("SELECT SUM(J.DEBIT) AS D, SUM(J.CREDI) AS C FROM CONDIA_TCE J JOIN "
                                        "CONPLA_TCE P ON P.BALCO = J.BALCO WHERE ")
                        + test::LinhasDoPeriodo(false, QDate(2017, 3, 1), QDate(2017, 3, 31)).sql
                        + QStringLiteral(" AND ") + QLatin1String(caso.condicao),
                    test::LinhasDoPeriodo(false, QDate(2017, 3, 1), QDate(2017, 3, 31)).valores);
                // Half a cent of tolerance absorbs rounding in sums of many floating-point
                // amounts.
                EXPECT_NEAR(debitos, aux.FieldByName(QStringLiteral("D")).AsFloat(), 0.005);
                EXPECT_NEAR(creditos, aux.FieldByName(QStringLiteral("C")).AsFloat(), 0.005);
                EXPECT_GT(debitos + creditos, 0);
                aux.Close();
            }
            BalanceteVerificacao::Cabecalho cabecalho;
            cabecalho.entidade = Retorna_Entidade(0).nome;
            cabecalho.periodo = BalanceteVerificacao::Periodo(2017, 3);
            const std::unique_ptr<Report> report = BalanceteVerificacao::Criar(
                caso.sistema, tipo, BalanceteVerificacao::Fonte(linhas), cabecalho);
            const ReportDocument documento = ReportEngine::Layout(*report);
            ASSERT_FALSE(documento.pages.empty());
            // The PDFs are written only when SICOM_BALANCETE_DEMO names a destination prefix; each
            // name ends in _a for analytic or _s for synthetic.
            const QString destino = qEnvironmentVariable("SICOM_BALANCETE_DEMO");
            if (!destino.isEmpty())
                ReportRenderer::WritePdf(documento,
                    destino + QLatin1String(caso.pdf) + (tipo == Tipo::Analitico ? "_a" : "_s") + ".pdf");
        }
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
