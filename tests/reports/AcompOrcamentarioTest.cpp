// The budget follow-up: the amounts of each budget line as of a reference date against sums
// taken straight from the database, the scope and unit filters, the dialog's checks and the
// budget-unit look-up's matching.

#include "OrcamentoFixture.h"
#include "ReportTestSupport.h"

#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "reports/AcompOrcamentario.h"
#include "reports/LocalizaDespesa.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RelatoriosAplicacao.h"
#include "reports/ReportEngine.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace sicom;
using namespace sicom::testing;

namespace sicom::test {
inline namespace SICOM_UNITY_ID {

using AcompOrcamentarioTest = OrcamentoFixture;

TEST_F(AcompOrcamentarioTest, ValoresDaFichaNaDataDeReferencia)
{
    FiltroAcompanhamento filtro;
    filtro.data = QDate(2017, 3, 31);
    const auto linhas = LinhasAcompanhamento(filtro);
    // Three budget lines remain: 101, 102 and 103.
    ASSERT_EQ(linhas->RowCount(), 3); // the extra-budget line is not a budget line
    EXPECT_DOUBLE_EQ(Valor(*linhas, 101, "SALDODOT").toDouble(), 1150.0);
    // The reserves as of 31 March are 80, then −100, then 40, a net of 20.
    EXPECT_DOUBLE_EQ(Valor(*linhas, 101, "TOTRESERVA").toDouble(), 80.0 - 100.0 + 40.0);
    EXPECT_DOUBLE_EQ(Valor(*linhas, 101, "EMPENHO").toDouble(), 100.0);
    // The balance is the current appropriation minus reserves and commitments: 1150 − 20 − 100 =
    // 1030.
    EXPECT_DOUBLE_EQ(Valor(*linhas, 101, "SALDO").toDouble(), 1150.0 - 20.0 - 100.0);
    EXPECT_DOUBLE_EQ(Valor(*linhas, 101, "LIQUIDADO").toDouble(), 70.0);
    EXPECT_DOUBLE_EQ(Valor(*linhas, 101, "PAGO").toDouble(), 50.0);
    EXPECT_EQ(Valor(*linhas, 101, "CODLO").toString(), QStringLiteral("0101"));
    EXPECT_EQ(Valor(*linhas, 101, "NOMEACAO").toString(), QStringLiteral("2001 MANUTENCAO"));
    // A line without movements: nothing in the amounts, the balance is the appropriation.
    EXPECT_TRUE(Valor(*linhas, 103, "ALTERMAIS").isNull());
    EXPECT_TRUE(Valor(*linhas, 103, "EMPENHO").isNull());
    EXPECT_DOUBLE_EQ(Valor(*linhas, 103, "SALDODOT").toDouble(), 300.0);
    EXPECT_DOUBLE_EQ(Valor(*linhas, 103, "SALDO").toDouble(), 300.0);

    // Totals against the database.
    const QDate d = filtro.data;
    EXPECT_DOUBLE_EQ(Total(*linhas, "DOTAC"), Soma("SELECT SUM(DOTAC) FROM DESDIS WHERE EXTRA = 'N'"));
    EXPECT_DOUBLE_EQ(Total(*linhas, "ALTERMAIS") + Total(*linhas, "ALTERMENOS"),
        Soma("SELECT SUM(VALOR) FROM DESALD WHERE DTLAN <= ?", { d }));
    // Commitments of type RD are left out of EMPENHO; EMPENHORD is a separate column.
    EXPECT_DOUBLE_EQ(Total(*linhas, "EMPENHO"),
        Soma("SELECT SUM(VADEM) FROM DESPES WHERE TPEM <> 'RD' AND DATAE <= ?", { d }));
    EXPECT_DOUBLE_EQ(
        Total(*linhas, "LIQUIDADO"), Soma("SELECT SUM(VADEM) FROM DESSUB WHERE DATAE <= ?", { d }));
    // Payments are dated by DTPAG and liquidations by DATAE, both from DESSUB.
    EXPECT_DOUBLE_EQ(Total(*linhas, "PAGO"), Soma("SELECT SUM(VAPAG) FROM DESSUB WHERE DTPAG <= ?", { d }));

    // The printed unit totals.
    CabecalhoAcompanhamento cabecalho;
    cabecalho.escopo = QStringLiteral("Consolidado");
    const auto report = RelatorioAcompanhamento(filtro, cabecalho, linhas);
    const QStringList textos = TextosDoRelatorio(*report, QStringLiteral("Acompanhamento"));
    EXPECT_EQ(textos.count(QStringLiteral("TOTAL DA UNIDADE")), 2);
    EXPECT_TRUE(textos.contains(QStringLiteral("1.500,00"))); // appropriation of unit 0101
    EXPECT_TRUE(textos.contains(QStringLiteral("1.570,00"))); // its balance: 1030 + 540
    EXPECT_TRUE(textos.contains(QStringLiteral("Consolidado")));
    EXPECT_TRUE(textos.contains(QStringLiteral("31/03/2017")));
}

TEST_F(AcompOrcamentarioTest, OutraDataMostraCadaColunaNaNovaData)
{
    FiltroAcompanhamento filtro;
    filtro.data = QDate(2017, 1, 31);
    const auto linhas = LinhasAcompanhamento(filtro);
    // On 31 January the −50 reduction is not yet dated: 1000 + 200 = 1200.
    EXPECT_DOUBLE_EQ(Valor(*linhas, 101, "SALDODOT").toDouble(), 1200.0);
    EXPECT_TRUE(Valor(*linhas, 101, "ALTERMENOS").isNull());
    EXPECT_TRUE(Valor(*linhas, 101, "EMPENHORD").isNull());
    // PAGO is 0 here, not null, unlike the other empty columns.
    EXPECT_DOUBLE_EQ(Valor(*linhas, 101, "PAGO").toDouble(), 0.0);
    // The reserves up to that date are 80 − 100 = −20, so the balance is 1200 + 20 − 100 = 1120.
    EXPECT_DOUBLE_EQ(Valor(*linhas, 101, "SALDO").toDouble(), 1200.0 - (80.0 - 100.0) - 100.0);
    EXPECT_TRUE(Valor(*linhas, 102, "EMPENHO").isNull());
}

TEST_F(AcompOrcamentarioTest, EscopoEUnidadeFiltramAsFichas)
{
    struct Caso
    {
        int escopo;
        int entidade;
        int grupo;
        QString unidade;
        QList<int> fichas;
    };
    const QList<Caso> casos {
        { FiltroAcompanhamento::Entidade, 1, 0, QString(), { 101 } },
        { FiltroAcompanhamento::Grupo, 0, 3, QString(), { 102, 103 } },
        { FiltroAcompanhamento::Consolidado, 0, 0, QStringLiteral("0201"), { 103 } },
        { FiltroAcompanhamento::Grupo, 0, 3, QStringLiteral("0101"), { 102 } },
    };
    for (const Caso& caso : casos) {
        FiltroAcompanhamento filtro;
        filtro.escopo = caso.escopo;
        filtro.entidade = caso.entidade;
        filtro.grupo = caso.grupo;
        filtro.unidade = caso.unidade;
        // The year's last day, so no line is dropped because of its dates.
        filtro.data = QDate(2017, 12, 31);
        const auto linhas = LinhasAcompanhamento(filtro);
        QList<int> fichas;
        for (int r = 0; r < linhas->RowCount(); ++r)
            fichas << linhas->Value(r, 0).toInt();
        EXPECT_EQ(fichas, caso.fichas)
            << "escopo " << caso.escopo << " unidade " << caso.unidade.toStdString();
    }
}

TEST_F(AcompOrcamentarioTest, DialogoVerificaAntesDeImprimir)
{
    ScopedScriptedDialogs roteiro;
    QList<QString> impressos, nomes;
    // Printing is replaced by laying out the report and recording its text and proposed PDF name,
    // so each successful print can be counted.
    ImpressoraAnexos = [&](const Report& report) {
        const ReportDocument documento = ReportEngine::Layout(report);
        impressos << AllTexts(documento).join(u'|');
        nomes << documento.FileName(QStringLiteral(".pdf"));
    };
    TFrmAcompOrc janela(QStringLiteral("31 de março de 2017"), Assinaturas {});
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Acompanhamento Orçamentário"));

    // No date.
    EXPECT_FALSE(janela.BtnImprimirClick());
    EXPECT_TRUE(roteiro->Saw(QStringLiteral("Informe a data de Referência!!!")));
    // A date the calendar lacks: refused naming the field, not a database error.
    janela.dataref->setText(QStringLiteral("31/02/2017"));
    EXPECT_FALSE(janela.BtnImprimirClick());
    EXPECT_TRUE(roteiro->Texts().last().contains(QStringLiteral("\"Data de Referência\"")))
        << roteiro->Texts().last().toStdString();
    // This valid date stays in place for every check below.
    janela.dataref->setText(QStringLiteral("31/03/2017"));

    // Entity: empty, unknown, then one.
    janela.RbEntidade->setChecked(true);
    EXPECT_FALSE(janela.BtnImprimirClick());
    EXPECT_TRUE(roteiro->Saw(QStringLiteral("Empresa deve ser informada!")));
    janela.editempresa->setText(QStringLiteral("77"));
    EXPECT_FALSE(janela.BtnImprimirClick());
    EXPECT_TRUE(roteiro->Texts().last().contains(QStringLiteral("não está cadastrada")));
    janela.editempresa->setText(QStringLiteral("1"));
    EXPECT_TRUE(janela.BtnImprimirClick());
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos.last().contains(QStringLiteral("Entidade: 1 - PREFEITURA MUNICIPAL")));
    EXPECT_FALSE(impressos.last().contains(QStringLiteral("VENCIMENTOS"))); // entity 3's line
    // The proposed file names the entity and the date, so that another's does not overwrite it.
    EXPECT_TRUE(nomes.last().endsWith(QStringLiteral(" - ENTIDADE 0001 - 2017-03-31.pdf")))
        << nomes.last().toStdString();

    // Group: empty code, group without members, then group 3.
    janela.RbGrupo->setChecked(true);
    EXPECT_FALSE(janela.BtnImprimirClick());
    EXPECT_TRUE(roteiro->Saw(QStringLiteral("Grupo deve ser informado!")));
    janela.edgrupo->setText(QStringLiteral("4"));
    EXPECT_FALSE(janela.BtnImprimirClick());
    EXPECT_TRUE(
        roteiro->Texts().last().startsWith(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo!")));
    // The refused group printed nothing.
    EXPECT_EQ(impressos.size(), 1);
    janela.edgrupo->setText(QStringLiteral("3"));
    EXPECT_TRUE(janela.BtnImprimirClick());
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos.last().contains(QStringLiteral("Grupo: 3 - FUNDOS")));
    EXPECT_TRUE(nomes.last().endsWith(QStringLiteral(" - GRUPO 0003 - 2017-03-31.pdf")))
        << nomes.last().toStdString();

    // A unit without lines.
    janela.RbConsolidado->setChecked(true);
    // Unit 0999 has no lines in the consolidated scope.
    janela.Editlocal->setText(QStringLiteral("0999"));
    EXPECT_FALSE(janela.BtnImprimirClick());
    EXPECT_EQ(roteiro->Texts().last(), QStringLiteral("Nada a imprimir!"));
    // Nothing was printed after the group-3 print.
    EXPECT_EQ(impressos.size(), 2);
}

TEST_F(AcompOrcamentarioTest, UnidadeSegueOTamanhoDoCodigo)
{
    // The fixture's settings give four unit digits.
    EXPECT_EQ(DigitosUnidade(), 4);
    ScopedScriptedDialogs roteiro;
    TFrmAcompOrc janela(QString(), Assinaturas {});
    janela.dataref->setText(QStringLiteral("31/03/2017"));
    // A fifth digit and letters are kept as typed and refused naming the field, nothing printed.
    for (const QString& texto : { QStringLiteral("01019"), QStringLiteral("01a") }) {
        SCOPED_TRACE(texto.toStdString());
        // The text is typed key by key, so the edit's own input handling applies before the check.
        QTest::keyClicks(janela.Editlocal, texto);
        EXPECT_EQ(janela.Editlocal->text(), texto);
        EXPECT_FALSE(janela.BtnImprimirClick());
        EXPECT_TRUE(roteiro->Texts().last().contains(QStringLiteral("\"Unidade\"")))
            << roteiro->Texts().last().toStdString();
        // Cleared so the next text is not appended to this one.
        janela.Editlocal->clear();
    }
    // With no unit rows and only TAMORGAO set, each step of TAMORGAO adds one digit: 2 gives 6 and
    // 3 gives 7.
    banco->Execute(QStringLiteral("DELETE FROM TABUNIDADE"));
    banco->Execute(QStringLiteral("DELETE FROM PARAMORC"));
    banco->Execute(QStringLiteral("INSERT INTO PARAMORC (TAMORGAO) VALUES (2)"));
    EXPECT_EQ(DigitosUnidade(), 6);
    banco->Execute(QStringLiteral("UPDATE PARAMORC SET TAMORGAO = 3"));
    EXPECT_EQ(DigitosUnidade(), 7);
}

TEST(LocalizaDespesa, CodigoEDescricao)
{
    struct Caso
    {
        const char* codlo;
        const char* digitado;
        bool confere;
    };
    // In these cases each typed character is compared with the code at the same position, and a
    // space matches any digit. So "01" and "0 01" match 0101, "  02" fails at the last two digits,
    // an empty entry matches and a fifth digit fails.
    const Caso codigos[] = { { "0101", "01", true }, { "0101", "0 01", true }, { "0201", "01", false },
        { "0101", "", true }, { "0101", "01011", false }, { "0101", " 1", true }, { "0101", "  02", false },
        { "0101", "01  ", true } };
    for (const Caso& c : codigos)
        EXPECT_EQ(
            CodigoUnidadeConfere(QString::fromLatin1(c.codlo), QString::fromLatin1(c.digitado)), c.confere)
            << c.codlo << " / '" << c.digitado << "'";
    // In these cases case is ignored, the first typed word must start the name, and words after
    // ';' may appear later in it. So "SAUDE" fails while ";SAUDE" matches "FUNDO DE SAUDE".
    const Caso nomes[] = { { "SECRETARIA DE SAUDE", "secretaria", true },
        { "SECRETARIA DE SAUDE", "SAUDE", false }, { "SECRETARIA DE SAUDE", "SEC; SAU", true },
        { "SECRETARIA DE SAUDE", "SEC;EDUC", false }, { "FUNDO DE SAUDE", ";SAUDE", true } };
    for (const Caso& c : nomes)
        EXPECT_EQ(
            NomeUnidadeConfere(QString::fromLatin1(c.codlo), QString::fromLatin1(c.digitado)), c.confere)
            << c.codlo << " / '" << c.digitado << "'";
}

} // namespace SICOM_UNITY_ID
} // namespace sicom::test

namespace sicom::test {
inline namespace SICOM_UNITY_ID {

// The page as the user reads it, line by line.
TEST_F(AcompOrcamentarioTest, PaginaDourada)
{
    FiltroAcompanhamento filtro;
    filtro.data = QDate(2017, 3, 31);
    filtro.unidade = QStringLiteral("0101");
    CabecalhoAcompanhamento cabecalho;
    cabecalho.cliente = Retorna_Entidade(0);
    cabecalho.escopo = QStringLiteral("Consolidado");
    cabecalho.dataAssinatura = QStringLiteral("31 de março de 2017");
    const auto report = RelatorioAcompanhamento(filtro, cabecalho, LinhasAcompanhamento(filtro));
    // A fixed print time, so the layout does not depend on when the test runs.
    const ReportDocument documento = ReportEngine::Layout(*report, QDateTime(QDate(2017, 4, 1), QTime(9, 0)));
    ASSERT_EQ(documento.pages.size(), 1);
    const QString esperado = QStringList {
        QStringLiteral("PREFEITURA DE CAMPO VERDE | Página: 1"),
        QStringLiteral("RUA UM, 10"),
        QStringLiteral("CNPJ: 03.000.000/0001-01"),
        QStringLiteral("ACOMPANHAMENTO ORÇAMENTÁRIO"),
        QStringLiteral("Consolidado"),
        QStringLiteral("Exercício: 2017"),
        QStringLiteral("Data de Referência: | 31/03/2017"),
        QStringLiteral("Unidade Orçamentária: | 0101 | SECRETARIA DE SAUDE"),
        QStringLiteral("FICHA | ELEMENTO DE DESPESA | DOTAÇÃO | SALDO | SALDO"),
        QStringLiteral("ALTER (+) | ALTER (-) | RESERVA | EMPENHO | LIQUIDADO | PAGO"),
        QStringLiteral("PROJETO / ATIVIDADE | INICIAL | DOTAÇÃO | DA DOTAÇÃO"),
        QStringLiteral("2001 MANUTENCAO"),
        QStringLiteral("101 | MATERIAL DE CONSUMO | 1.000,00 | 200,00 | -50,00 | 1.150,00 | 20,00 | 100,00 | 1.030,00 | 70,00 | 50,00"),
        QStringLiteral("102 | VENCIMENTOS | 500,00 | 100,00 | 600,00 | 0,00 | 60,00 | 540,00 | 60,00 | 60,00"),
        QStringLiteral("TOTAL DA UNIDADE | 1.500,00 | 300,00 | -50,00 | 1.750,00 | 20,00 | 160,00 | 1.570,00 | 130,00 | 110,00"),
        QStringLiteral("31 de março de 2017"),
    }.join(u'\n');
    EXPECT_EQ(documento.pages.first().Text(), esperado);
}

} // namespace SICOM_UNITY_ID
} // namespace sicom::test
