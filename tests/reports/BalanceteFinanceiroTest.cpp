// The financial balance statement: its lines against sums read straight from the database, the
// balance of every column, the month boundary, the scope (entity, group, application code), the
// reserve-commitment switch, both printouts and the financial window's checks.

#include "reports/AnexosFixture.h"
#include "reports/CodigoDeAplicacao.h"
#include "reports/DemoFixture.h"

#include "core/data/BaseDados.h"
#include "reports/Financeiro.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSpreadsheet.h"
#include "reports/ReportTestSupport.h"
#include "reports/TotaisImpressos.h"
#include "reports/UAnexos.h"
#include "reports/XlsxReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosFixture;

namespace {

// Fixed print timestamp handed to every Montar and Gerar call, so the printed "Impresso em:
// 03/04/2017 09:30:00" footer and the file names stay the same from run to run.
const QDateTime kImpressao(QDate(2017, 4, 3), QTime(9, 30));

// Fixture that seeds a small municipality for March 2017 in its own tables: budget and
// extra-budget revenue lines, commitments with payments, liquidations and annulments, and a cash
// book built from them. Its static helpers read statement lines by name and code, or run direct
// sums to compare against.
class BalanceteFinanceiro : public AnexosFixture
{
protected:
    // Empties the tables the statement reads and then seeds them in dependency order. The cash
    // book is filled last because it is copied from the receipts and from the payments view.
    void SetUp() override
    {
        AnexosFixture::SetUp();
        // A fatal failure in the base setup leaves no usable database, so seeding is skipped
        // rather than failing again on every insert.
        if (HasFatalFailure())
            return;
        // Clearing these tables first means each sum in the tests counts only the rows inserted
        // below, whatever earlier tests left behind.
        Esvaziar({ "ORDCAI", "DESCON", "DESSUB", "DESPES", "DESDIS", "RECEIT", "RECDIS", "RECTAB",
            "TABFUNCAO", "TABUNIDADE", "CONPLA", "EXTRA" });

        // Revenue titles keyed by short code. A statement line shows the title of its code, so
        // ficha 1 (code 1112020000) appears as "IMPOSTOS" with code "11", and ficha 5 (code
        // 9110000000) appears under "DEDUÇÕES DA RECEITA" with code "9".
        const QString titulo = QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)");
        for (const auto& [codigo, nome] :
            std::initializer_list<std::pair<const char*, const char*>> { { "11", "IMPOSTOS" },
                { "72", "RECEITA INTRA CORRENTE" }, { "24", "TRANSFERÊNCIAS DE CAPITAL" },
                { "81", "RECEITA INTRA DE CAPITAL" }, { "9", "DEDUÇÕES DA RECEITA" },
                { "91", "DEDUÇÕES DA RECEITA CORRENTE" }, { "2001", "INSS RETIDO" } })
            banco->Execute(titulo, { QLatin1String(codigo), QString::fromUtf8(nome) });
        // The chart's level-two titles at full length, which the window's title check looks for.
        for (const char* codigo :
            { "1100.00.00.00", "7200.00.00.00", "2400.00.00.00", "8100.00.00.00", "9100.00.00.00" })
            banco->Execute(titulo, { QLatin1String(codigo), QStringLiteral("TÍTULO") });

        // Revenue lines as ficha, code, entity, extra flag and group. Fichas 1, 2 and 5 belong to
        // entity 1, fichas 3 and 6 to entity 3, and ficha 4 to entity 5. Only ficha 3 is in group
        // 008. Fichas 20 and 21 are extra-budget lines on ledger account 211100.
        const QString receita
            = QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, "
                             "BALCO) VALUES (?, ?, ?, ?, ?, '000', ?)");
        banco->Execute(receita, { 1, "1112020000", 1, "N", "000", QVariant() });
        banco->Execute(receita, { 2, "7210000000", 1, "N", "000", QVariant() });
        banco->Execute(receita, { 3, "2410000000", 3, "N", "008", QVariant() });
        banco->Execute(receita, { 4, "8110000000", 5, "N", "000", QVariant() });
        banco->Execute(receita, { 5, "9110000000", 1, "N", "000", QVariant() });
        banco->Execute(receita, { 6, "1113000000", 3, "N", "000", QVariant() });
        banco->Execute(receita, { 20, "2001", 1, "S", "000", "211100" });
        banco->Execute(receita, { 21, "2001", 3, "S", "000", "211100" });

        // Receipts. Ficha 1 has three: 1000.10 on 10 February falls before March, while 500.25 on
        // 1 March and 100.00 on 31 March are the month's two boundary days. The 999.99 on 2 April
        // for ficha 6 lies past any March statement.
        const QString recebimento
            = QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (?, ?, ?, ?)");
        banco->Execute(recebimento, { 1, 1, QDate(2017, 2, 10), 1000.10 });
        banco->Execute(recebimento, { 2, 1, QDate(2017, 3, 1), 500.25 });
        banco->Execute(recebimento, { 3, 1, QDate(2017, 3, 31), 100.00 });
        banco->Execute(recebimento, { 4, 2, QDate(2017, 3, 15), 300.00 });
        banco->Execute(recebimento, { 5, 3, QDate(2017, 1, 20), 2000.00 });
        banco->Execute(recebimento, { 6, 3, QDate(2017, 3, 20), 750.50 });
        banco->Execute(recebimento, { 7, 4, QDate(2017, 2, 5), 400.00 });
        // A negative receipt on the deduction line, which the tests expect in the month column as
        // -50.05.
        banco->Execute(recebimento, { 8, 5, QDate(2017, 3, 10), -50.05 });
        banco->Execute(recebimento, { 9, 6, QDate(2017, 4, 2), 999.99 });
        banco->Execute(recebimento, { 10, 20, QDate(2017, 2, 1), 80.00 });
        banco->Execute(recebimento, { 11, 21, QDate(2017, 3, 5), 40.00 });

        const QString linha
            = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, EXTRA, VINGRUPO, VINCODIGO, "
                             "CODLO, BALCO) VALUES (?, ?, ?, ?, ?, '000', ?, ?)");
        banco->Execute(linha, { 100, 1, "04", "N", "000", QVariant(), QVariant() });
        banco->Execute(linha, { 101, 3, "10", "N", "008", QVariant(), QVariant() });
        banco->Execute(linha, { 102, 5, "12", "N", "000", QVariant(), QVariant() });
        banco->Execute(linha, { 103, 1, "04", "N", "000", QVariant(), QVariant() });
        banco->Execute(linha, { 200, 1, QVariant(), "S", "000", "0101", "211100" });
        banco->Execute(linha, { 201, 3, QVariant(), "S", "000", QVariant(), "211100" });
        // A line without a unit goes by its extra-budget account's description.
        banco->Execute(QStringLiteral("UPDATE DESDIS SET FICHA_EXTRA = 9 WHERE FICHA = 201"));
        banco->Execute(
            QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, DESCRICAO) VALUES (9, 3, 'CAUÇÕES')"));
        // Functions named on the expense side. Function 99 has no budget line, and the test that
        // lists every function expects it absent.
        banco->Execute(QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRAÇÃO')"));
        banco->Execute(QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'SAÚDE')"));
        banco->Execute(QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'EDUCAÇÃO')"));
        banco->Execute(QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('99', 'SEM USO')"));
        banco->Execute(QStringLiteral(
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '01', '01', '0101', "
            "'RETENÇÕES')"));
        // Ledger title for account 211100. The Financeiro printout shows this title in the
        // category column of extra-budget lines.
        banco->Execute(QStringLiteral(
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('211100', 'DEPÓSITOS DE DIVERSAS ORIGENS')"));

        // Commitments: 1 of January paid whole in March, 2 of 1 March paid in part by a
        // liquidation, 3 of February paid in February and annulled in part in March (4), 5 a reserve
        // commitment annulled in part in its own month (9), 6 after the month, 7 and 8 extra-budget.
        const QString empenho = QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, DTPAG, SUBEM, PKEMPA) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Commitment 1: 1000 made in January and paid whole on 1 March, so it counts in ANTERIOR
        // as committed and in MES as paid.
        banco->Execute(empenho,
            { 1, 1, "OR", 100, QDate(2017, 1, 10), 1000.0, 1000.0, QDate(2017, 3, 1), "0", QVariant() });
        // Commitment 2: 600 on 1 March with SUBEM '1'. It is paid only through its liquidation in
        // DESSUB, 400 on 20 March, so its own VAPAG stays 0.
        banco->Execute(
            empenho, { 2, 2, "OR", 100, QDate(2017, 3, 1), 600.0, 0.0, QVariant(), "1", QVariant() });
        // Commitment 3: 800 in February, paid in February, so its payment falls entirely before
        // March.
        banco->Execute(empenho,
            { 3, 3, "OR", 101, QDate(2017, 2, 15), 800.0, 800.0, QDate(2017, 2, 20), "0", QVariant() });
        // The annulment of commitment 3 (PKEMPA 3) for -200 in March. The Financeiro shows it on
        // its own "Anulação" line rather than netting it into the amount to pay.
        banco->Execute(empenho, { 4, 3, "AN", 101, QDate(2017, 3, 10), -200.0, 0.0, QVariant(), "0", 3 });
        banco->Execute(
            empenho, { 5, 5, "RD", 102, QDate(2017, 3, 2), 300.0, 0.0, QVariant(), "0", QVariant() });
        // Commitment 6 is dated 5 April, so a March statement never counts it under function 04.
        banco->Execute(
            empenho, { 6, 6, "OR", 103, QDate(2017, 4, 5), 999.0, 0.0, QVariant(), "0", QVariant() });
        // Commitments 7 and 8 sit on the extra-budget lines and are paid within their own months.
        // Their payments, 50 and 30, make up the extra-budget payments the tests sum directly.
        banco->Execute(
            empenho, { 7, 7, "EX", 200, QDate(2017, 2, 1), 50.0, 50.0, QDate(2017, 2, 10), "0", QVariant() });
        banco->Execute(
            empenho, { 8, 8, "EX", 201, QDate(2017, 3, 6), 30.0, 30.0, QDate(2017, 3, 6), "0", QVariant() });
        // Annulment 9 cuts reserve commitment 5 by 100 in the same month it was made, giving 300 -
        // 100 = 200.
        banco->Execute(empenho, { 9, 5, "AN", 102, QDate(2017, 3, 5), -100.0, 0.0, QVariant(), "0", 5 });
        // The liquidation of commitment 2: 400 paid on 20 March. This is the part of the 600 paid
        // by March.
        banco->Execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM, VAPAG, DTPAG) "
                                      "VALUES (2, 1, 100, '2017-03-05', 400, 400, '2017-03-20')"));

        // Cash: the opening entries of 1 January, each receipt and each payment in its entity's
        // account, and a transfer between two accounts of entity 1.
        const QString conta = QStringLiteral(
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, '000', '000')");
        // Cash accounts. Entity 1 has C1 and C1A, entity 3 has C3 and entity 5 has C5. The tests
        // expect C1A's opening under "APLICAÇÕES FINANCEIRAS", C3's under "BANCO CONTA MOVIMENTO"
        // and C5's under "CAIXA".
        banco->Execute(conta, { "C1", 1, "111111900" });
        banco->Execute(conta, { "C1A", 1, "114110100" });
        banco->Execute(conta, { "C3", 3, "311200" });
        banco->Execute(conta, { "C5", 5, "111110100" });
        const QString caixa
            = QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI) VALUES (?, ?, ?, ?, ?)");
        // Opening entries on 1 January. CREDI carries the money in, so the book's opening is 10000
        // + 2000 + 5000 + 300 = 17300.
        banco->Execute(caixa, { 1, "C1", QDate(2017, 1, 1), 0.0, 10000.0 });
        banco->Execute(caixa, { 2, "C1A", QDate(2017, 1, 1), 0.0, 2000.0 });
        banco->Execute(caixa, { 3, "C3", QDate(2017, 1, 1), 0.0, 5000.0 });
        banco->Execute(caixa, { 4, "C5", QDate(2017, 1, 1), 0.0, 300.0 });
        // A 500 transfer from C1 to C1A within entity 1. It moves money between two balance lines
        // of one entity without changing the entity's total.
        banco->Execute(caixa, { 5, "C1", QDate(2017, 3, 12), 500.0, 0.0 });
        banco->Execute(caixa, { 6, "C1A", QDate(2017, 3, 12), 0.0, 500.0 });
        // Copies every receipt as a credit into its entity's account. The entity goes to C1 or C3
        // by number, and any other entity falls to C5. Adding 100 to NLANC keeps these keys clear
        // of the entries above.
        banco->Execute(QStringLiteral(
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI) SELECT 100 + R.NLANC, "
            "CASE F.EMPRESA WHEN 1 THEN 'C1' WHEN 3 THEN 'C3' ELSE 'C5' END, R.DTLAN, 0, R.VAREC "
            "FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA"));
        // Copies every payment from VIEWVAPAG as a debit. The key 200 + PKEMP * 10 + NUMSUB keeps
        // a commitment's own payment and its liquidations apart, for example 221 for commitment
        // 2's liquidation 1.
        banco->Execute(QStringLiteral(
            "INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI) SELECT 200 + V.PKEMP * 10 + V.NUMSUB, "
            "CASE F.EMPRESA WHEN 1 THEN 'C1' WHEN 3 THEN 'C3' ELSE 'C5' END, V.DTPAG, V.VAPAG, 0 "
            "FROM VIEWVAPAG V JOIN DESDIS F ON F.FICHA = V.FICHA"));
    }

    // Builds a 2017 scope for one month. The cases below pass 0 for entity and group to get the
    // statement of all entities.
    static EscopoBalancete Escopo(int mes, int entidade = 0, int grupo = 0)
    {
        EscopoBalancete escopo;
        escopo.ano = 2017;
        escopo.mes = mes;
        escopo.entidade = entidade;
        escopo.grupo = grupo;
        return escopo;
    }

    // One value of a direct sum over the database (0 for null).
    static double Soma(const QString& sql, const QVariantList& valores)
    {
        // Opens and closes its own dataset around the single value, so a sum never shares a cursor
        // with the statement it is checked against.
        SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsSomaTeste"));
        consulta.Open(sql, valores);
        const double valor = consulta.Fields(0).AsFloat();
        consulta.Close();
        return valor;
    }

    // The line of a side with that name (and code, when given); -1 when absent.
    static int Linha(const LinhasBalancete& linhas, const QString& nome, const QString& codigo = QString())
    {
        // Column 4 holds the line's name and column 3 its code. An empty code matches on the name
        // alone, and the first matching line is the one returned.
        for (int i = 0; i < linhas.RowCount(); ++i)
            if (linhas.Value(i, 4).toString() == nome
                && (codigo.isEmpty() || linhas.Value(i, 3).toString() == codigo))
                return i;
        return -1;
    }

    static double Valor(const LinhasBalancete& linhas, int linha, const char* coluna)
    {
        // Looks the column up by name, so the checks do not depend on where ANTERIOR, MES or TOTAL
        // sit among the columns.
        return linhas.Value(linha, linhas.ColumnIndex(QLatin1String(coluna))).toDouble();
    }

    // The sum of a column over the lines of one GRUPO2 section.
    static double SomaSecao(const LinhasBalancete& linhas, const QString& grupo2, const char* coluna)
    {
        double soma = 0;
        // Column 1 holds the section (budget or extra-budget), so this adds one column over every
        // line of that section.
        for (int i = 0; i < linhas.RowCount(); ++i)
            if (linhas.Value(i, 1).toString() == grupo2)
                soma += Valor(linhas, i, coluna);
        return soma;
    }
};

// Half a cent of tolerance, because the amounts are summed as doubles on both the statement's side
// and the database's side.
constexpr double kCentavo = 0.005;

// For every scope, month and printout, each column of receipts must equal the same column of
// expenses. The 12-month and January cases cover the year's ends, and the entity and group cases
// cover partial scopes.
TEST_F(BalanceteFinanceiro, CadaColunaFechaEmTodoEscopoMesEModelo)
{
    struct Caso
    {
        int mes, entidade, grupo;
        ModeloBalancete modelo;
    };
    const Caso casos[] = {
        { 1, 0, 0, ModeloBalancete::AnexoI },
        { 3, 0, 0, ModeloBalancete::AnexoI },
        { 3, 1, 0, ModeloBalancete::AnexoI },
        { 3, 0, 3, ModeloBalancete::AnexoI },
        { 12, 0, 0, ModeloBalancete::AnexoI },
        { 1, 0, 0, ModeloBalancete::Financeiro },
        { 3, 0, 0, ModeloBalancete::Financeiro },
        { 3, 3, 0, ModeloBalancete::Financeiro },
        { 3, 0, 3, ModeloBalancete::Financeiro },
        { 12, 0, 0, ModeloBalancete::Financeiro },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(::testing::Message() << "mes " << caso.mes << " entidade " << caso.entidade << " grupo "
                                          << caso.grupo << " modelo " << static_cast<int>(caso.modelo));
        const Balancete balancete = MontarBalancete(Escopo(caso.mes, caso.entidade, caso.grupo), caso.modelo);
        for (const char* coluna : { "ANTERIOR", "MES", "TOTAL" }) {
            const double receitas = SomaColuna(*balancete.receita, QLatin1String(coluna));
            const double despesas = SomaColuna(*balancete.despesa, QLatin1String(coluna));
            EXPECT_NEAR(receitas, despesas, kCentavo) << coluna;
            // Keeps the balance check from passing when both sides are empty or zero.
            EXPECT_GT(std::abs(receitas), 1.0) << coluna;
        }
    }
}

// The budget lines must match sums taken straight from the tables. Receipts are split at the
// month's first day, and commitments are counted up to the month's last day.
TEST_F(BalanceteFinanceiro, ReceitaEDespesaOrcamentariasConferemComAsSomasDoBanco)
{
    const EscopoBalancete escopo = Escopo(3);
    for (ModeloBalancete modelo : { ModeloBalancete::AnexoI, ModeloBalancete::Financeiro }) {
        const Balancete balancete = MontarBalancete(escopo, modelo);
        const QVariantList datas { escopo.DataIni(), escopo.DataFim() };
        // ANTERIOR runs from 1 January up to the day before DataIni. For March this is 1000.10 +
        // 2000.00 + 400.00 = 3400.10.
        const double receitaAnterior = Soma(
            QStringLiteral(
                "SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA WHERE F.EXTRA = 'N' "
                "AND R.DTLAN >= '2017-01-01' AND R.DTLAN < ?"),
            { escopo.DataIni() });
        const double receitaMes = Soma(
            QStringLiteral(
                "SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA WHERE F.EXTRA = 'N' "
                "AND R.DTLAN BETWEEN ? AND ?"),
            datas);
        double orcamentariaAnterior = 0, orcamentariaMes = 0;
        for (int i = 0; i < balancete.receita->RowCount(); ++i)
            if (balancete.receita->Value(i, 1).toString() == TextoBalancete::Orcamentaria) {
                orcamentariaAnterior += Valor(*balancete.receita, i, "ANTERIOR");
                orcamentariaMes += Valor(*balancete.receita, i, "MES");
            }
        EXPECT_NEAR(orcamentariaAnterior, receitaAnterior, kCentavo);
        EXPECT_NEAR(orcamentariaMes, receitaMes, kCentavo);

        // Every budget commitment up to the month's end, annulments and reserve included: 1000 +
        // 600 + 800 - 200 + 300 - 100 = 2400. Commitment 6 in April is left out.
        const double empenhado = Soma(
            QStringLiteral(
                "SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' "
                "AND E.DATAE <= ?"),
            { escopo.DataFim() });
        EXPECT_NEAR(
            SomaSecao(*balancete.despesa, TextoBalancete::Orcamentaria, "TOTAL"), empenhado, kCentavo);
        const double pagoExtra = Soma(
            QStringLiteral(
                "SELECT SUM(V.VAPAG) FROM VIEWVAPAG V JOIN DESDIS F ON F.FICHA = V.FICHA WHERE F.EXTRA = 'S' "
                "AND V.DTPAG <= ?"),
            { escopo.DataFim() });
        // The paid-commitments line may sit in the extra-budget section, so it is taken off that
        // section's total. Where a printout has no such line, the index is -1 and nothing is
        // subtracted. What remains must equal the extra-budget payments, 50 + 30 = 80.
        const int pagos = Linha(*balancete.despesa, TextoBalancete::Pagos);
        const double pagosEmpenhos = pagos < 0 ? 0 : Valor(*balancete.despesa, pagos, "TOTAL");
        EXPECT_NEAR(SomaSecao(*balancete.despesa, TextoBalancete::Extra, "TOTAL") - pagosEmpenhos, pagoExtra,
            kCentavo);
    }
}

// Commitments count under their own application code, else the budget line's, and their payments
// under the commitment's. Commitment 2 (line 100, code 000) is made under 008 itself; its
// liquidation is recoded 000 on its own, and its payment still goes with the commitment.
TEST_F(BalanceteFinanceiro, VinculoDoProprioEmpenhoEDoPagamento)
{
    // Gives commitment 2 code 008 of its own and recodes its liquidation to 000. The scope's group
    // 008 should then still count both the commitment and its payment, because the payment follows
    // the commitment's code.
    banco->Execute(QStringLiteral("UPDATE DESPES SET VINGRUPO = '008', VINCODIGO = '000' WHERE PKEMP = 2"));
    banco->Execute(QStringLiteral("UPDATE DESSUB SET VINGRUPO = '000', VINCODIGO = '000' WHERE PKEMP = 2"));
    EscopoBalancete escopo = Escopo(3);
    escopo.vinGrupo = QStringLiteral("008");
    // The shared code expression for aliases E and F, matched by prefix. This is the same filter
    // the statement applies for group 008.
    const QString empenhado = QStringLiteral(
        "SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = "
        "'N' AND E.DATAE <= ? AND %1 STARTING WITH '008/'")
                                  .arg(test::CodigoDeAplicacao({ "E", "F" }));
    const QString pago
        = QStringLiteral(
            "SELECT (SELECT COALESCE(SUM(S.VAPAG), 0) FROM DESSUB S JOIN DESPES E ON E.PKEMP = "
            "S.PKEMP JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' AND S.DTPAG <= ? AND "
            "%1 STARTING WITH '008/') + (SELECT COALESCE(SUM(E.VAPAG), 0) FROM DESPES E JOIN "
            "DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' AND E.SUBEM = '0' AND E.DTPAG <= ? "
            "AND %2 STARTING WITH '008/') FROM RDB$DATABASE")
              .arg(test::CodigoDeAplicacao({ "E", "F" }), test::CodigoDeAplicacao({ "E", "F" }));
    // Both direct sums are asserted first, so the statement checks below rest on known totals
    // rather than on whatever these queries return.
    const double comprometido = Soma(empenhado, { escopo.DataFim() });
    const double pagoAteFim = Soma(pago, { escopo.DataFim(), escopo.DataFim() });
    ASSERT_NEAR(comprometido, 1200, kCentavo); // 600 of commitment 2 and 800 - 200 of line 101
    ASSERT_NEAR(pagoAteFim, 1200, kCentavo); // 400 of commitment 2 and 800 of commitment 3

    const struct
    {
        ModeloBalancete modelo;
        const char* nome;
    } modelos[] = { { ModeloBalancete::AnexoI, "ANEXO I" }, { ModeloBalancete::Financeiro, "Financeiro" } };
    for (const auto& caso : modelos) {
        SCOPED_TRACE(caso.nome);
        const Balancete balancete = MontarBalancete(escopo, caso.modelo);
        // Function 04 holds commitment 2, function 10 the line of code 008.
        QStringList funcoes;
        // Only budget lines carry a function code in column 3. Function 04 shows up here only
        // because of commitment 2's own code.
        for (int i = 0; i < balancete.despesa->RowCount(); ++i)
            if (balancete.despesa->Value(i, 1).toString() == TextoBalancete::Orcamentaria)
                funcoes << balancete.despesa->Value(i, 3).toString();
        EXPECT_EQ(funcoes, (QStringList { "04", "10" }));
        EXPECT_NEAR(
            SomaSecao(*balancete.despesa, TextoBalancete::Orcamentaria, "TOTAL"), comprometido, kCentavo);
    }
    const Balancete anexo = MontarBalancete(escopo, ModeloBalancete::AnexoI);
    // Committed minus paid under 008 is 1200 - 1200 = 0. The amount to pay must reach 0, which it
    // does only if commitment 2's 400 payment is counted with the commitment and not with its
    // recoded liquidation.
    const int aPagar = Linha(*anexo.receita, TextoBalancete::APagar);
    ASSERT_GE(aPagar, 0);
    EXPECT_NEAR(Valor(*anexo.receita, aPagar, "TOTAL"), comprometido - pagoAteFim, kCentavo);
}

// The financial window's opening balance is the cash book's on the year's first day, not the
// accounts' stored SALDOINICIAL: only the cash book's carries the movements the statement sets against
// it, so only it lets both sides close. A stale stored balance changes nothing.
TEST_F(BalanceteFinanceiro, SaldoDeAberturaDoFinanceiroEOLivroCaixaDoPrimeiroDia)
{
    // Stores a balance of 999 on C1 and C3 that disagrees with the cash book. The financial window
    // must ignore it.
    banco->Execute(QStringLiteral("UPDATE DESCON SET SALDOINICIAL = 999 WHERE CONTA IN ('C1', 'C3')"));
    // Only the opening entries are dated on or before 1 January, since the first receipt is on 20
    // January. The book's opening is therefore 17300, against 1998 stored.
    const double livroCaixa
        = Soma(QStringLiteral("SELECT SUM(CREDI) - SUM(DEBIT) FROM ORDCAI WHERE DTLAN <= '2017-01-01'"), {});
    const double guardado = Soma(QStringLiteral("SELECT SUM(COALESCE(SALDOINICIAL, 0)) FROM DESCON"), {});
    ASSERT_GT(std::abs(livroCaixa - guardado), 1.0);
    // January, March and December all carry the same year's opening in TOTAL, since the year's
    // start does not move with the month.
    for (int mes : { 1, 3, 12 }) {
        SCOPED_TRACE(mes);
        const Balancete balancete = MontarBalancete(Escopo(mes), ModeloBalancete::Financeiro);
        double abertura = 0;
        // Column 0 marks the section that holds the balances carried in. Adding its TOTAL over all
        // balance lines gives the opening the window used.
        for (int i = 0; i < balancete.receita->RowCount(); ++i)
            if (balancete.receita->Value(i, 0).toString() == TextoBalancete::SaldoAnterior)
                abertura += Valor(*balancete.receita, i, "TOTAL");
        EXPECT_NEAR(abertura, livroCaixa, kCentavo);
        const double receitas = SomaColuna(*balancete.receita, QStringLiteral("TOTAL"));
        const double despesas = SomaColuna(*balancete.despesa, QStringLiteral("TOTAL"));
        EXPECT_NEAR(receitas, despesas, kCentavo);
        // The stored balances in its place would leave the statement open by their difference.
        EXPECT_GT(std::abs(receitas - abertura + guardado - despesas), 1.0);
    }
}

// Commitments on extra-budget lines (restos a pagar carried from earlier years, deposits paid out)
// are no expense by function: they are paid through the extra-budget payments, and the receipts side
// has no line that would set them off. Counted under their function, both sides would part by their
// amount every month.
TEST_F(BalanceteFinanceiro, EmpenhosDeLinhasExtraNaoSaoDespesaPorFuncao)
{
    banco->Execute(QStringLiteral("UPDATE DESDIS SET FUNCAO = '04' WHERE FICHA = 200"));
    banco->Execute(
        QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, SUBEM) "
                       "VALUES (10, 10, 'OR', 200, '2016-11-10', 700, 0, '0')"));
    for (ModeloBalancete modelo : { ModeloBalancete::AnexoI, ModeloBalancete::Financeiro })
        for (int mes : { 1, 3 }) {
            SCOPED_TRACE(::testing::Message() << "mes " << mes << " modelo " << static_cast<int>(modelo));
            const EscopoBalancete escopo = Escopo(mes);
            const Balancete balancete = MontarBalancete(escopo, modelo);
            const int funcao04
                = Linha(*balancete.despesa, QStringLiteral("ADMINISTRAÇÃO"), QStringLiteral("04"));
            ASSERT_GE(funcao04, 0);
            // The direct sum filters on EXTRA = 'N', so function 04's expected March total is 1000
            // + 600 = 1600, with the 700 left out.
            EXPECT_NEAR(Valor(*balancete.despesa, funcao04, "TOTAL"),
                Soma(QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA "
                                    "WHERE F.EXTRA = 'N' AND F.FUNCAO = '04' AND E.DATAE <= ?"),
                    { escopo.DataFim() }),
                kCentavo);
            for (const char* coluna : { "ANTERIOR", "MES", "TOTAL" })
                EXPECT_NEAR(SomaColuna(*balancete.receita, QLatin1String(coluna)),
                    SomaColuna(*balancete.despesa, QLatin1String(coluna)), kCentavo)
                    << coluna;
        }
}

// Both printouts must put the first and last days of March in the month column and not in
// ANTERIOR.
TEST_F(BalanceteFinanceiro, PrimeiroDiaDoMesEntraNoMesNasDuasJanelas)
{
    for (ModeloBalancete modelo : { ModeloBalancete::AnexoI, ModeloBalancete::Financeiro }) {
        const Balancete balancete = MontarBalancete(Escopo(3), modelo);
        const int impostos = Linha(*balancete.receita, QStringLiteral("IMPOSTOS"), QStringLiteral("11"));
        ASSERT_GE(impostos, 0);
        // Ficha 1 in March: ANTERIOR is 1000.10 from February, MES is 500.25 + 100.00 = 600.25,
        // and TOTAL is 1600.35.
        EXPECT_NEAR(Valor(*balancete.receita, impostos, "ANTERIOR"), 1000.10, kCentavo);
        EXPECT_NEAR(Valor(*balancete.receita, impostos, "MES"), 600.25, kCentavo);
        EXPECT_NEAR(Valor(*balancete.receita, impostos, "TOTAL"), 1600.35, kCentavo);
        const int administracao
            = Linha(*balancete.despesa, QStringLiteral("ADMINISTRAÇÃO"), QStringLiteral("04"));
        ASSERT_GE(administracao, 0);
        // Commitment 1 from January counts as previous and commitment 2 of 1 March counts in the
        // month. Commitment 6 in April is in neither column.
        EXPECT_NEAR(Valor(*balancete.despesa, administracao, "ANTERIOR"), 1000.0, kCentavo);
        EXPECT_NEAR(Valor(*balancete.despesa, administracao, "MES"), 600.0, kCentavo);
    }
}

// Revenue codes starting with 7 must be classed with current revenue, codes starting with 8 with
// capital, and codes starting with 9 as deductions, in both printouts.
TEST_F(BalanceteFinanceiro, CodigosSeteEOitoContamComCorrentesECapitalNasDuasJanelas)
{
    for (ModeloBalancete modelo : { ModeloBalancete::AnexoI, ModeloBalancete::Financeiro }) {
        const Balancete balancete = MontarBalancete(Escopo(3), modelo);
        const int intraCorrente
            = Linha(*balancete.receita, QStringLiteral("RECEITA INTRA CORRENTE"), QStringLiteral("72"));
        const int intraCapital
            = Linha(*balancete.receita, QStringLiteral("RECEITA INTRA DE CAPITAL"), QStringLiteral("81"));
        const int deducao
            = Linha(*balancete.receita, QStringLiteral("DEDUÇÕES DA RECEITA"), QStringLiteral("9"));
        ASSERT_GE(intraCorrente, 0);
        ASSERT_GE(intraCapital, 0);
        ASSERT_GE(deducao, 0);
        EXPECT_EQ(balancete.receita->Value(intraCorrente, 2).toString(), TextoBalancete::Correntes);
        EXPECT_EQ(balancete.receita->Value(intraCapital, 2).toString(), TextoBalancete::Capital);
        EXPECT_EQ(balancete.receita->Value(deducao, 2).toString(), TextoBalancete::Deducoes);
        // Ficha 4's only receipt, 400 on 5 February, is the whole TOTAL of the intra capital line
        // in March.
        EXPECT_NEAR(Valor(*balancete.receita, intraCapital, "TOTAL"), 400.0, kCentavo);
        EXPECT_NEAR(Valor(*balancete.receita, deducao, "MES"), -50.05, kCentavo);
    }
}

TEST_F(BalanceteFinanceiro, GrupoEEntidadeCobremSoSuasEntidadesEmTodasAsPartes)
{
    // Group 3: entities 3 and 5. Entity 1's revenue (code 11), function 04, extra line 200 and
    // accounts stay out of every part.
    const Balancete grupo = MontarBalancete(Escopo(3, 0, 3), ModeloBalancete::AnexoI);
    // Code 11 of the group is entity 3's line, collected only in April.
    const int impostos = Linha(*grupo.receita, QStringLiteral("IMPOSTOS"), QStringLiteral("11"));
    ASSERT_GE(impostos, 0);
    EXPECT_NEAR(Valor(*grupo.receita, impostos, "TOTAL"), 0.0, kCentavo);
    EXPECT_GE(Linha(*grupo.receita, QStringLiteral("TRANSFERÊNCIAS DE CAPITAL"), QStringLiteral("24")), 0);
    EXPECT_LT(Linha(*grupo.despesa, QStringLiteral("ADMINISTRAÇÃO"), QStringLiteral("04")), 0);
    EXPECT_LT(Linha(*grupo.despesa, QStringLiteral("RETENÇÕES"), QStringLiteral("200")), 0);
    EXPECT_GE(Linha(*grupo.despesa, QStringLiteral("CAUÇÕES"), QStringLiteral("201")), 0);
    const int caixa = Linha(*grupo.receita, QStringLiteral("CAIXA"));
    const int movimento = Linha(*grupo.receita, QStringLiteral("BANCO CONTA MOVIMENTO"));
    const int aplicacoes = Linha(*grupo.receita, QStringLiteral("APLICAÇÕES FINANCEIRAS"));
    ASSERT_GE(caixa, 0);
    // Openings of the group's accounts: C5's 300 under CAIXA and C3's 5000 under BANCO CONTA
    // MOVIMENTO. Entity 1's C1A gives nothing under APLICAÇÕES.
    EXPECT_NEAR(Valor(*grupo.receita, caixa, "TOTAL"), 300.0, kCentavo);
    EXPECT_NEAR(Valor(*grupo.receita, movimento, "TOTAL"), 5000.0, kCentavo);
    EXPECT_NEAR(Valor(*grupo.receita, aplicacoes, "TOTAL"), 0.0, kCentavo);

    // Entity 1 alone keeps its own revenue, drops entity 3's transfers, and shows C1A's 2000
    // opening under APLICAÇÕES FINANCEIRAS.
    const Balancete entidade = MontarBalancete(Escopo(3, 1), ModeloBalancete::AnexoI);
    EXPECT_GE(Linha(*entidade.receita, QStringLiteral("IMPOSTOS"), QStringLiteral("11")), 0);
    EXPECT_LT(Linha(*entidade.receita, QStringLiteral("TRANSFERÊNCIAS DE CAPITAL"), QStringLiteral("24")), 0);
    EXPECT_NEAR(
        Valor(*entidade.receita, Linha(*entidade.receita, QStringLiteral("APLICAÇÕES FINANCEIRAS")), "TOTAL"),
        2000.0, kCentavo);
}

TEST_F(BalanceteFinanceiro, VinculoListaSoFuncoesComMovimentoSemVinculoTodas)
{
    EscopoBalancete escopo = Escopo(3);
    const Balancete todos = MontarBalancete(escopo, ModeloBalancete::AnexoI);
    // Every function of the budget lines, with or without movement; none of the table alone.
    QStringList funcoes;
    for (int i = 0; i < todos.despesa->RowCount(); ++i)
        if (todos.despesa->Value(i, 1).toString() == TextoBalancete::Orcamentaria)
            funcoes << todos.despesa->Value(i, 3).toString();
    // Without a group filter, the functions of all budget lines are listed in code order, whether
    // or not they moved. Function 99 exists only in TABFUNCAO and does not appear.
    EXPECT_EQ(funcoes, (QStringList { "04", "10", "12" }));

    escopo.vinGrupo = QStringLiteral("008");
    const Balancete vinculo = MontarBalancete(escopo, ModeloBalancete::AnexoI);
    funcoes.clear();
    for (int i = 0; i < vinculo.despesa->RowCount(); ++i)
        if (vinculo.despesa->Value(i, 1).toString() == TextoBalancete::Orcamentaria)
            funcoes << vinculo.despesa->Value(i, 3).toString();
    EXPECT_EQ(funcoes, QStringList { "10" });
    EXPECT_LT(Linha(*vinculo.receita, QStringLiteral("IMPOSTOS")), 0);
    EXPECT_GE(Linha(*vinculo.receita, QStringLiteral("TRANSFERÊNCIAS DE CAPITAL")), 0);
}

// Turning off reserve commitments removes function 12's 300 - 100 = 200 and must leave both sides
// balanced either way.
TEST_F(BalanceteFinanceiro, EmpenhosDeReservaSaemQuandoDesmarcados)
{
    EscopoBalancete escopo = Escopo(3);
    for (const bool entra : { true, false }) {
        escopo.empenhosReserva = entra;
        for (ModeloBalancete modelo : { ModeloBalancete::AnexoI, ModeloBalancete::Financeiro }) {
            const Balancete balancete = MontarBalancete(escopo, modelo);
            const int educacao = Linha(*balancete.despesa, QStringLiteral("EDUCAÇÃO"), QStringLiteral("12"));
            ASSERT_GE(educacao, 0);
            EXPECT_NEAR(Valor(*balancete.despesa, educacao, "TOTAL"), entra ? 200.0 : 0.0, kCentavo);
            EXPECT_NEAR(SomaColuna(*balancete.receita, QStringLiteral("TOTAL")),
                SomaColuna(*balancete.despesa, QStringLiteral("TOTAL")), kCentavo);
        }
    }
}

TEST_F(BalanceteFinanceiro, FinanceiroSeparaAPagarDoMesAnulacoesEPagosDeMesesAnteriores)
{
    // In the Financeiro, the amount to pay, the annulments and the payments of earlier months'
    // commitments each get a line of their own.
    const Balancete balancete = MontarBalancete(Escopo(3), ModeloBalancete::Financeiro);
    struct Esperado
    {
        const LinhasBalancete* lado;
        QString nome;
        double anterior, mes, total;
    };
    const Esperado esperados[] = {
        // Commitments 1000 (Jan) + 800 (Feb) + 600 + 300 - 100 (Mar) less their own months' payments 800 +
        // 400.
        { balancete.receita.get(), TextoBalancete::APagar, 1000.0, 400.0, 1400.0 },
        { balancete.receita.get(), TextoBalancete::Anulacao, 0.0, -200.0, -200.0 },
        // January's commitment paid in March.
        { balancete.despesa.get(), TextoBalancete::Pagos, 0.0, 1000.0, 1000.0 },
    };
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.nome.toStdString());
        const int linha = Linha(*e.lado, e.nome);
        ASSERT_GE(linha, 0);
        EXPECT_NEAR(Valor(*e.lado, linha, "ANTERIOR"), e.anterior, kCentavo);
        EXPECT_NEAR(Valor(*e.lado, linha, "MES"), e.mes, kCentavo);
        EXPECT_NEAR(Valor(*e.lado, linha, "TOTAL"), e.total, kCentavo);
    }
    // The extra-budget lines carry their ledger group's title; the ANEXO I's carry none.
    const int retencao = Linha(*balancete.despesa, QStringLiteral("CAUÇÕES"), QStringLiteral("201"));
    ASSERT_GE(retencao, 0);
    EXPECT_EQ(
        balancete.despesa->Value(retencao, 2).toString(), QStringLiteral("DEPÓSITOS DE DIVERSAS ORIGENS"));

    const Balancete anexo = MontarBalancete(Escopo(3), ModeloBalancete::AnexoI);
    const int aPagar = Linha(*anexo.receita, TextoBalancete::APagar);
    ASSERT_GE(aPagar, 0);
    EXPECT_NEAR(Valor(*anexo.receita, aPagar, "TOTAL"), 200.0, kCentavo);
    EXPECT_LT(Linha(*anexo.receita, TextoBalancete::Anulacao), 0);
    // In the ANEXO I, extra-budget receipt fichas are shown with the deposits category instead of
    // a ledger title, as here for ficha 20.
    EXPECT_EQ(
        anexo.receita->Value(Linha(*anexo.receita, QStringLiteral("INSS RETIDO"), QStringLiteral("20")), 2),
        TextoBalancete::Depositos);
}

// The progress callback receives each step's percentage once, in this order, ending at 100.
TEST_F(BalanceteFinanceiro, ProgressoAvisaCadaParte)
{
    QList<int> passos;
    MontarBalancete(Escopo(3), ModeloBalancete::Financeiro, [&passos](int passo) { passos << passo; });
    EXPECT_EQ(passos, (QList<int> { 20, 40, 50, 70, 90, 100 }));
}

TEST_F(BalanceteFinanceiro, SaldosAnexoSempreSeisLinhasFinanceiroSoComValor)
{
    const Balancete anexo = MontarBalancete(Escopo(3, 5), ModeloBalancete::AnexoI);
    int saldos = 0;
    for (int i = 0; i < anexo.despesa->RowCount(); ++i)
        saldos += anexo.despesa->Value(i, 0).toString() == TextoBalancete::SaldoSeguinte;
    EXPECT_EQ(saldos, 6);
    const Balancete financeiro = MontarBalancete(Escopo(3, 5), ModeloBalancete::Financeiro);
    QStringList nomes;
    for (int i = 0; i < financeiro.despesa->RowCount(); ++i)
        if (financeiro.despesa->Value(i, 0).toString() == TextoBalancete::SaldoSeguinte)
            nomes << financeiro.despesa->Value(i, 4).toString();
    EXPECT_EQ(nomes, QStringList { "CAIXA" });
    // The balance carried in: the year's opening and, in the month column, the balance on 1 March.
    const int caixa = Linha(*financeiro.receita, QStringLiteral("CAIXA"));
    ASSERT_GE(caixa, 0);
    EXPECT_EQ(financeiro.receita->Value(caixa, 0).toString(), TextoBalancete::SaldoAnterior);
    EXPECT_NEAR(Valor(*financeiro.receita, caixa, "TOTAL"), 300.0, kCentavo);
    EXPECT_NEAR(Valor(*financeiro.receita, caixa, "MES"), 700.0, kCentavo);
}

// The entity code is padded to three digits and leading zeros are dropped only down to three
// digits. So "0012" becomes "012", "01234" becomes "1234", and an empty code becomes "000".
TEST(BalanceteFinanceiroTextos, CodigoDaEntidadeCompletaComZerosSemPerderDigitos)
{
    const std::pair<const char*, const char*> casos[] = {
        { "7", "007" },
        { "0012", "012" },
        { "1234", "1234" },
        { "01234", "1234" },
        { "12345", "12345" },
        { "", "000" },
    };
    for (const auto& [entrada, saida] : casos)
        EXPECT_EQ(CodigoEntidadeCabecalho(QLatin1String(entrada)), QLatin1String(saida)) << entrada;
    // The period text keeps the month's name after the "03 - " prefix and adds the year.
    EXPECT_EQ(PeriodoBalancete(QStringLiteral("03 - MARÇO"), 2017), QStringLiteral("MÊS/ANO: MARÇO DE 2017"));
}

// A group scope from the catalogue takes its group and vinculo group. A code of only spaces
// becomes empty, and the entity stays 0.
TEST_F(BalanceteFinanceiro, CatalogoComGrupoFiltraPeloGrupoEVinculo)
{
    TFrmAnexos catalogo;
    catalogo.RbGrupo->setChecked(true);
    catalogo.EdtGrupo->setText(QStringLiteral("3"));
    catalogo.EdVingrupo->setText(QStringLiteral("008"));
    catalogo.EdVinCodigo->setText(QStringLiteral("  "));
    const EscopoBalancete escopo = TFrmMen_Anexo_I::EscopoDoCatalogo(PedidoAnexo { catalogo, 3, nullptr });
    EXPECT_EQ(escopo.mes, 3);
    EXPECT_EQ(escopo.grupo, 3);
    EXPECT_EQ(escopo.entidade, 0);
    EXPECT_EQ(escopo.vinGrupo, QStringLiteral("008"));
    EXPECT_TRUE(escopo.vinCodigo.isEmpty());
}

// Registration is cleared before and after, so the check sees only what RegistrarRelatoriosAnexos
// adds and no other test inherits it.
TEST_F(BalanceteFinanceiro, CatalogoRegistraAsDuasJanelas)
{
    LimparRelatoriosAnexos();
    RegistrarRelatoriosAnexos();
    EXPECT_TRUE(RelatorioAnexo(QStringLiteral("TFrmMen_Anexo_I")));
    EXPECT_TRUE(RelatorioAnexo(QStringLiteral("TFrmFinanceiro")));
    LimparRelatoriosAnexos();
}

TEST_F(BalanceteFinanceiro, PaginaDoAnexoI)
{
    TFrmMen_Anexo_I::Opcoes opcoes;
    opcoes.entidade = QStringLiteral("PREFEITURA DE CAMPO VERDE");
    opcoes.periodo = PeriodoBalancete(QStringLiteral("03 - MARÇO"), 2017);
    opcoes.dataAssinatura = QStringLiteral("31 de Março de 2017");
    opcoes.assinaturas[0]
        = { true, QStringLiteral("MARIA CONTADORA"), QStringLiteral("CONTADORA"), QString(), 0 };
    const ReportDocument documento
        = TFrmMen_Anexo_I::Montar(MontarBalancete(Escopo(3, 5), ModeloBalancete::AnexoI), opcoes, kImpressao);
    ASSERT_EQ(documento.pages.size(), 2u);
    const std::string receita = sicom::testing::Texts(documento.pages[0]).join(u'|').toStdString();
    // Receipts page text in print order. Code 81 prints 400 in ANTERIOR and TOTAL with nothing for
    // its empty month. The 200 to pay is the unpaid reserve commitment 5 (300 - 100). The totals
    // are 400 + 300 = 700, 200 + 700 = 900 and 400 + 200 + 300 = 900.
    EXPECT_EQ(receita,
        std::string(
            "TCE MS - ANEXO I - BALANCETE FINANCEIRO|PREFEITURA DE CAMPO VERDE|MÊS/ANO: MARÇO DE 2017|"
            "R E C E I T A|Código|Especificação|Acumulado Anterior|Movimento do Mes|Total|"
            "Impresso em: 03/04/2017 09:30:00|Página 1 de 2|"
            "ORÇAMENTÁRIA|RECEITAS DE CAPITAL|81|RECEITA INTRA DE CAPITAL|400,00|400,00|"
            "Total RECEITAS DE CAPITAL|400,00|400,00|Total ORÇAMENTÁRIA|400,00|400,00|"
            "EXTRA-ORÇAMENTÁRIA|DESPESA ORCAM. DO EXERCICIO A PAGAR|200,00|200,00|"
            "Total EXTRA-ORÇAMENTÁRIA|200,00|200,00|"
            "SALDOS DO EXERCÍCIO ANTERIOR|Saldo de abertura|Saldo no início do mês|Saldo de abertura|"
            "CAIXA|300,00|700,00|300,00|BANCO CONTA MOVIMENTO|"
            "BANCO CONTA ESPECIAL|APLICAÇÕES FINANCEIRAS|OUTRAS DISPONIBILIDADES|BANCO CONTA VINCULADA|"
            "Total SALDOS DO EXERCÍCIO ANTERIOR|300,00|700,00|300,00|"
            "TOTAL DA RECEITA|700,00|900,00|900,00"));
    const QStringList despesa = sicom::testing::Texts(documento.pages[1]);
    EXPECT_TRUE(despesa.contains(QStringLiteral("D E S P E S A")));
    EXPECT_TRUE(despesa.contains(QStringLiteral("MARIA CONTADORA")));
    EXPECT_TRUE(despesa.contains(QStringLiteral("31 de Março de 2017")));
    EXPECT_TRUE(despesa.contains(QStringLiteral("TOTAL DA DESPESA")));

    // The spreadsheet: one sheet per side, one row per line; the PDF carries the pages' text.
    ASSERT_EQ(documento.tables.size(), 2);
    EXPECT_EQ(documento.tables[0].name, QStringLiteral("RECEITA"));
    EXPECT_EQ(documento.tables[1].name, QStringLiteral("DESPESA"));
    EXPECT_EQ(documento.tables[0].rows.size(), 8); // code 81, the unpaid line, six balances
    QTemporaryDir pasta;
    // The sheet's headings are the page's, and a line names the groups it is printed under.
    const QString planilha = pasta.filePath(QStringLiteral("anexo.xlsx"));
    ASSERT_TRUE(ReportSpreadsheet::Write(documento, planilha));
    const QList<sicom::testing::XlsxSheet> folhas = sicom::testing::ReadXlsx(planilha);
    ASSERT_EQ(folhas.size(), 2);
    // Under the page header's lines and a blank row.
    const QStringList titulos = documento.tables[0].titleLines;
    ASSERT_FALSE(titulos.isEmpty());
    EXPECT_TRUE(titulos.contains(QStringLiteral("TCE MS - ANEXO I - BALANCETE FINANCEIRO")));
    // The sheet has the title lines, then a blank row, so the column headings sit at row t + 1 and
    // the first line at t + 2.
    const int t = titulos.size() + 1;
    for (const sicom::testing::XlsxSheet& folha : folhas) {
        SCOPED_TRACE(folha.name.toStdString());
        EXPECT_EQ(folha.Row(1, 1), QStringList { titulos.first() });
        EXPECT_EQ(folha.Row(t + 1, 8),
            (QStringList { "Grupo", "Subgrupo", "Código", "Especificação", "Acumulado Anterior",
                "Movimento do Mes", "Total", "" }));
        // No cell carries the movement section's label, as the grouping columns start from the
        // budget or extra-budget level.
        for (const sicom::testing::XlsxCell& celula : folha.cells)
            EXPECT_NE(celula.value, TextoBalancete::Movimento);
    }
    const sicom::testing::XlsxSheet& receitas = folhas.first();
    // A line repeats the groups it is printed under in its own row. Amounts go into the sheet as
    // plain numbers, "400", not in the page's "400,00" form.
    EXPECT_EQ(receitas.Row(t + 2, 4),
        (QStringList { "ORÇAMENTÁRIA", "RECEITAS DE CAPITAL", "81", "RECEITA INTRA DE CAPITAL" }));
    EXPECT_EQ(receitas.cells.value(QStringLiteral("E%1").arg(t + 2)).value, QStringLiteral("400"));
    EXPECT_EQ(receitas.cells.value(QStringLiteral("G%1").arg(t + 2)).value, QStringLiteral("400"));
    auto linhaCom = [&receitas](const QString& especificacao) {
        for (int linha = 1; linha <= receitas.rowCount; ++linha)
            if (receitas.cells.value(QStringLiteral("D%1").arg(linha)).value == especificacao)
                return linha;
        return 0;
    };
    const int aPagar = linhaCom(QStringLiteral("DESPESA ORCAM. DO EXERCICIO A PAGAR"));
    ASSERT_GT(aPagar, t + 2);
    EXPECT_EQ(receitas.Row(aPagar, 1), QStringList { "EXTRA-ORÇAMENTÁRIA" });
    const int caixa = linhaCom(QStringLiteral("CAIXA"));
    ASSERT_GT(caixa, aPagar);
    EXPECT_EQ(receitas.Row(caixa, 1), QStringList { "SALDOS DO EXERCÍCIO ANTERIOR" });
    // The balances stand under the captions their group's heading prints over the amounts, not
    // under the page's movement columns.
    const ReportPrimitive* saldos
        = sicom::testing::FindText(documento.pages[0], TextoBalancete::SaldoExercicioAnterior);
    ASSERT_NE(saldos, nullptr);
    // The captions printed on the balance group's heading, at the same height as its title, taken
    // left to right. There are three, matching the three amount columns E to G.
    std::vector<const ReportPrimitive*> legendas;
    for (const ReportPrimitive& p : documento.pages[0].primitives)
        if (p.kind == ReportPrimitive::Kind::Text && p.band == BandKind::GroupHeader && &p != saldos
            && std::abs(p.rect.top() - saldos->rect.top()) < 1 && !p.text.isEmpty())
            legendas.push_back(&p);
    std::sort(legendas.begin(), legendas.end(),
        [](const ReportPrimitive* a, const ReportPrimitive* b) { return a->rect.left() < b->rect.left(); });
    ASSERT_EQ(legendas.size(), 3u);
    const QStringList colunasValor { "E", "F", "G" };
    // The row just above CAIXA carries those captions in E, F and G: "Saldo de abertura", "Saldo
    // no início do mês" and "Saldo de abertura".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            receitas.cells.value(colunasValor[i] + QString::number(caixa - 1)).value, legendas[i]->text);
    // Every total each page prints, under its own caption, in the sheet of that side.
    for (int lado = 0; lado < 2; ++lado) {
        SCOPED_TRACE(lado);
        ReportDocument pagina;
        pagina.pages = { documento.pages[lado] };
        const std::vector<sicom::testing::LinhaDeTotal> impressos = sicom::testing::TotaisImpressos(pagina);
        ASSERT_FALSE(impressos.empty());
        const std::vector<int> achadas = sicom::testing::TotaisNaPlanilha(impressos, folhas[lado]);
        for (size_t i = 0; i < impressos.size(); ++i)
            EXPECT_GT(achadas[i], 0) << impressos[i].legenda.toStdString();
    }
    const QString pdf = pasta.filePath(QStringLiteral("anexo.pdf"));
    ASSERT_TRUE(ReportRenderer::WritePdf(documento, pdf));
    const QString texto = sicom::testing::PdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("TCE MS - ANEXO I - BALANCETE FINANCEIRO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL DA DESPESA")));
}

// A database whose revenue procedure gives the chart's long level codes ("1000.00.00.00").
class BalanceteCodigosLongos : public BalanceteFinanceiro
{
protected:
    // Replaces RECEITA_NIVEL with a version that returns long level codes. It then builds codes
    // from the first one and two characters, for example "1100.00.00.00" for code 1112020000. A
    // missing database after the base suite setup skips this.
    static void SetUpTestSuite()
    {
        BalanceteFinanceiro::SetUpTestSuite();
        if (!banco)
            return;
        // The procedure's MES is ATUAL minus ANTERIOR, both counted from 1 January. Levels 3 to 7
        // repeat level 2, so only the first two levels vary.
        banco->Execute(QStringLiteral(
            "CREATE OR ALTER PROCEDURE RECEITA_NIVEL (DATAINI DATE, DATAFIM DATE) RETURNS (FICHA INTEGER, "
            "N1 VARCHAR(13), NOME1 VARCHAR(100), N2 VARCHAR(13), NOME2 VARCHAR(100), N3 VARCHAR(13), "
            "NOME3 VARCHAR(100), N4 VARCHAR(13), NOME4 VARCHAR(100), N5 VARCHAR(13), NOME5 VARCHAR(100), "
            "N6 VARCHAR(13), NOME6 VARCHAR(100), N7 VARCHAR(13), NOME7 VARCHAR(100), ORCADA_ATUAL DOUBLE "
            "PRECISION, ANTERIOR DOUBLE PRECISION, MES DOUBLE PRECISION, ATUAL DOUBLE PRECISION) AS "
            "DECLARE VARIABLE CODRE VARCHAR(13); BEGIN "
            "FOR SELECT R.FICHA, R.CODRE FROM RECDIS R WHERE COALESCE(R.EXTRA, 'N') = 'N' INTO :FICHA, "
            ":CODRE DO "
            "BEGIN N1 = SUBSTRING(CODRE FROM 1 FOR 1) || '000.00.00.00'; "
            "N2 = SUBSTRING(CODRE FROM 1 FOR 2) || '00.00.00.00'; N3 = N2; N4 = N2; N5 = N2; N6 = N2; N7 = "
            "N2; "
            "NOME1 = (SELECT NOMRE FROM RECTAB WHERE CODRE = SUBSTRING(:CODRE FROM 1 FOR 1)); "
            "NOME2 = (SELECT NOMRE FROM RECTAB WHERE CODRE = SUBSTRING(:CODRE FROM 1 FOR 2)); "
            "ANTERIOR = (SELECT COALESCE(SUM(VAREC), 0) FROM RECEIT WHERE FICHA = :FICHA "
            "AND DTLAN >= '2017-01-01' AND DTLAN < :DATAINI); "
            "ATUAL = (SELECT COALESCE(SUM(VAREC), 0) FROM RECEIT WHERE FICHA = :FICHA "
            "AND DTLAN >= '2017-01-01' AND DTLAN <= :DATAFIM); MES = ATUAL - ANTERIOR; SUSPEND; END END"));
    }
};

// Revenue is classified by the first character of its level code, however long the code is.
TEST_F(BalanceteCodigosLongos, ReceitaClassificadaPeloPrimeiroCaractere)
{
    // The characters "17" mean codes starting with 1 or with 7. For "9", left(1) and right(1) are
    // both "9", so the same prefix is tested twice.
    const struct
    {
        const QString* categoria;
        const char* prefixos; // the codes' first characters, for the direct sum
    } categorias[] = { { &TextoBalancete::Correntes, "17" }, { &TextoBalancete::Capital, "28" },
        { &TextoBalancete::Deducoes, "9" } };
    for (ModeloBalancete modelo : { ModeloBalancete::AnexoI, ModeloBalancete::Financeiro }) {
        const Balancete balancete = MontarBalancete(Escopo(3), modelo);
        for (const auto& caso : categorias) {
            SCOPED_TRACE(caso.categoria->toStdString());
            double total = 0;
            int linhas = 0;
            // Column 2 holds the revenue's category. Every category must have at least one line,
            // and its TOTAL must equal the receipts whose code starts with one of its characters.
            for (int i = 0; i < balancete.receita->RowCount(); ++i)
                if (balancete.receita->Value(i, 2).toString() == *caso.categoria) {
                    total += Valor(*balancete.receita, i, "TOTAL");
                    ++linhas;
                }
            EXPECT_GT(linhas, 0);
            const QString prefixos = QLatin1String(caso.prefixos);
            const double direto
                = Soma(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON "
                                      "F.FICHA = R.FICHA WHERE F.EXTRA = 'N' AND R.DTLAN <= ? "
                                      "AND (SUBSTRING(F.CODRE FROM 1 FOR 1) = ? OR "
                                      "SUBSTRING(F.CODRE FROM 1 FOR 1) = ?)"),
                    { Escopo(3).DataFim(), prefixos.left(1), prefixos.right(1) });
            EXPECT_NEAR(total, direto, kCentavo);
        }
        // The long codes print as the procedure gives them.
        EXPECT_GE(Linha(*balancete.receita, QStringLiteral("IMPOSTOS"), QStringLiteral("1100.00.00.00")), 0);
    }
}

// The window's tests reuse the seeded data. The dialogs they raise are captured in the base
// fixture's record list.
class FinanceiroJanela : public BalanceteFinanceiro
{
};

TEST_F(FinanceiroJanela, ParaSemEntidadeOuGrupoEAvisaTitulosAusentes)
{
    // A budget revenue line with code 1325010000, whose level-two title "1300.00.00.00" is not in
    // RECTAB. The window warns about it before anything else.
    banco->Execute(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (30, '1325010000', 1, 'N')"));
    TFrmFinanceiro janela(nullptr);
    janela.RbEntidade->setChecked(true);
    // With entity mode on and no entity typed, Gerar returns no document. Its two dialogs are the
    // missing-title warning, then the request to choose an entity.
    EXPECT_FALSE(janela.Gerar(kImpressao));
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_TRUE(dialogos->records[0].text.endsWith(QStringLiteral("Títulos de receita: \r1300.00.00.00")));
    EXPECT_EQ(dialogos->records[1].text, QStringLiteral("Selecione uma Entidade!"));
    EXPECT_EQ(dialogos->records[1].caption, QStringLiteral("Atenção"));

    dialogos->records.clear();
    janela.RbGrupo->setChecked(true);
    EXPECT_FALSE(janela.Gerar(kImpressao));
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Selecione um Grupo de Entidades!")));
}

TEST_F(FinanceiroJanela, GrupoSemMembrosImprimeOConsolidadoDepoisDoAviso)
{
    TFrmFinanceiro janela(nullptr);
    // Index 2 of the month list is March, as the title "BALANCETE FINANCEIRO DE MARÇO DE 2017"
    // checked below shows.
    janela.EdtMes->setCurrentIndex(2);
    janela.RbGrupo->setChecked(true);
    janela.EdtGrupo->setText(QStringLiteral("4"));
    // Group 4 has no entities, so the window warns and then still prints the consolidated
    // statement with every line and a full progress bar.
    const std::optional<ReportDocument> documento = janela.Gerar(kImpressao);
    ASSERT_TRUE(documento);
    EXPECT_TRUE(
        dialogos->Saw(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !")));
    const QStringList textos = sicom::testing::AllTexts(*documento);
    EXPECT_TRUE(textos.contains(QStringLiteral("CONSOLIDADO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("BALANCETE FINANCEIRO DE MARÇO DE 2017")));
    EXPECT_TRUE(textos.contains(QStringLiteral("IMPOSTOS")));
    EXPECT_TRUE(textos.contains(QStringLiteral("TOTAL DA RECEITA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("TOTAL DA DESPESA")));
    EXPECT_EQ(janela.EV->value(), 100);
    EXPECT_TRUE(
        documento->FileName(QStringLiteral(".pdf")).endsWith(QStringLiteral(" - CONSOLIDADO - 2017-03.pdf")))
        << documento->FileName(QStringLiteral(".pdf")).toStdString();
}

TEST_F(FinanceiroJanela, EntidadeDeQuatroDigitosNoSegundoTitulo)
{
    // A four-digit entity must keep all its digits, both in the header's "1234 - CONSORCIO" and in
    // the file name.
    banco->Execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1234, 'CONSORCIO')"));
    TFrmFinanceiro janela(nullptr);
    janela.EdtMes->setCurrentIndex(2);
    janela.RbEntidade->setChecked(true);
    janela.EdtEntidade->setText(QStringLiteral("1234"));
    const std::optional<ReportDocument> documento = janela.Gerar(kImpressao);
    ASSERT_TRUE(documento);
    EXPECT_TRUE(sicom::testing::AllTexts(*documento).contains(QStringLiteral("1234 - CONSORCIO")));
    // Printed from its own window, the file is named by its entity and month too.
    EXPECT_TRUE(documento->FileName(QStringLiteral(".pdf"))
                    .endsWith(QStringLiteral(" - ENTIDADE 1234 - 2017-03.pdf")))
        << documento->FileName(QStringLiteral(".pdf")).toStdString();
}

// One demo municipality for the suite's tests, which only read it.
class BalanceteFinanceiroDemo : public test::DemoFixture
{
};

// The demo municipality gives each printout real lines in every part, and each column balances.
TEST_F(BalanceteFinanceiroDemo, DemoDaLinhasEmTodasAsPartesEFecha)
{
    // The demo database must have its schema, or the rest of the test has nothing to read.
    ASSERT_TRUE(test::EsquemaDisponivel());

    EscopoBalancete escopo;
    escopo.ano = 2017;
    escopo.mes = 3;
    for (ModeloBalancete modelo : { ModeloBalancete::AnexoI, ModeloBalancete::Financeiro }) {
        const Balancete balancete = MontarBalancete(escopo, modelo);
        for (const char* coluna : { "ANTERIOR", "MES", "TOTAL" })
            EXPECT_NEAR(SomaColuna(*balancete.receita, QLatin1String(coluna)),
                SomaColuna(*balancete.despesa, QLatin1String(coluna)), 0.005)
                << coluna;
        // Every section has lines with amounts: budget and extra-budget on both sides, balances.
        for (const LinhasBalancete* lado : { balancete.receita.get(), balancete.despesa.get() }) {
            // Sections are keyed by column 0 and column 1, counting only lines with a nonzero
            // value in column 7. Both movement sections and one balance section must have amounts,
            // and no fourth section may.
            QSet<QString> secoes;
            for (int i = 0; i < lado->RowCount(); ++i)
                if (lado->Value(i, 7).toDouble() != 0)
                    secoes << lado->Value(i, 0).toString() + u'/' + lado->Value(i, 1).toString();
            EXPECT_TRUE(secoes.contains(TextoBalancete::Movimento + u'/' + TextoBalancete::Orcamentaria));
            EXPECT_TRUE(secoes.contains(TextoBalancete::Movimento + u'/' + TextoBalancete::Extra));
            EXPECT_EQ(secoes.size(), 3);
        }
        TFrmMen_Anexo_I::Opcoes opcoesAnexo;
        // Each printout is built through its own Montar with default header options, so the test
        // checks that the demo's lines survive layout, here the name of function 04.
        const ReportDocument documento = modelo == ModeloBalancete::AnexoI
            ? TFrmMen_Anexo_I::Montar(balancete, opcoesAnexo, kImpressao)
            : TFrmFinanceiro::Montar(balancete, TFrmFinanceiro::Cabecalho {}, kImpressao);
        EXPECT_FALSE(documento.pages.empty());
        EXPECT_TRUE(sicom::testing::AllTexts(documento).contains(QStringLiteral("ADMINISTRAÇÃO")));
        // With SICOM_PDF_DIR set, the pages go there too (to look at them).
        sicom::testing::WritePdfToLookAt(documento,
            modelo == ModeloBalancete::AnexoI ? QStringLiteral("demo-anexo1")
                                              : QStringLiteral("demo-financeiro"));
    }
}

} // namespace

// Each row keeps a gap under it, also under a name that broke into lines: the zero line of
// annulments right under the two-line "to pay" name reads as a row of its own.
TEST_F(FinanceiroJanela, LinhaSobNomeQuebradoTemEspacoProprio)
{
    // The window's default scope for March, printed. The test then measures the gap between the
    // last line of the name to pay and the annulment line right under it.
    TFrmFinanceiro janela(nullptr);
    janela.EdtMes->setCurrentIndex(2);
    const std::optional<ReportDocument> documento = janela.Gerar(kImpressao);
    ASSERT_TRUE(documento);
    bool achou = false;
    for (const ReportPage& pagina : documento->pages) {
        const ReportPrimitive* anulacao = nullptr;
        // A piece of the annulment name is recognised as a text the name starts with. The last
        // such piece on the page is kept, and a page without one is skipped.
        for (const ReportPrimitive& p : pagina.primitives)
            if (p.kind == ReportPrimitive::Kind::Text && TextoBalancete::Anulacao.startsWith(p.text)
                && !p.text.isEmpty())
                anulacao = &p;
        if (!anulacao)
            continue;
        // The nearest text of the names' column above it: the last line of the name before.
        const ReportPrimitive* acima = nullptr;
        // The nearest text above in the same column of names is the closest text whose bottom is
        // above the annulment's top. It must be a closing piece of the name to pay.
        for (const ReportPrimitive& p : pagina.primitives)
            if (p.kind == ReportPrimitive::Kind::Text && !p.text.isEmpty()
                && qAbs(p.rect.left() - anulacao->rect.left()) < 0.01
                && p.rect.bottom() <= anulacao->rect.top() + 0.01
                && (!acima || p.rect.bottom() > acima->rect.bottom()))
                acima = &p;
        ASSERT_TRUE(acima);
        EXPECT_TRUE(TextoBalancete::APagar.endsWith(acima->text)) << acima->text.toStdString();
        // At least 0.9 of space must separate the two, so the zero annulment line does not read as
        // a second line of the name above it.
        EXPECT_GE(anulacao->rect.top() - acima->rect.bottom(), 0.9);
        achou = true;
    }
    // At least one page must have held the annulment line, or the gap was never checked.
    EXPECT_TRUE(achou);
}

} // namespace SICOM_UNITY_ID
