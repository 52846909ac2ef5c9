/*
 * Tests the three contract annexes XVI, XVII and XVIII over a small hand-built data set, plus
 * their registration in the annex catalogue and one run over the demo municipality. SetUp fills
 * two contracts of entities 1 and 3 with their commitments, invoices, payment orders, retentions,
 * bid and one amendment. Each test builds an EscolhaContratos through Escolha and asks
 * PrestAnexoContratos for the annex's rows (LinhasXVI, LinhasXVII, LinhasXVIII), then checks their
 * columns. It then passes those rows, the same choice and a header to the matching Relatorio
 * method and lays them out with ReportEngine to check the printed texts, comparing totals with
 * sums the database computes from the same rows.
 */
#include "reports/AnexosFixture.h"
#include "reports/DemoFixture.h"

#include "reports/MolduraRelatorio.h"
#include "reports/Prest_Anexo_Contratos.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportTestSupport.h"
#include "reports/UAnexos.h"

#include "core/ui/USelecaoContrato.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosFixture;

namespace {

// The first page of SUBANEXO XVIII over the fixture, every text in paint order.
#define GOLDEN_XVIII                                                                                         \
    "PREFEITURA DE CAMPO VERDE|"                                                                             \
    "Página: 1|"                                                                                            \
    "RUA UM, 10   CNPJ: 03.000.000/0001-01|"                                                                 \
    "TCE MS - SUBANEXO XVIII - DEMONSTRATIVO / CONTRATOS / TERMOS ADITIVOS|"                                 \
    "MÊS/ANO: MARÇO DE 2017|"                                                                              \
    "Impresso em: 01/04/2017 09:00:00|"                                                                      \
    "Contrato Nº:|"                                                                                         \
    "001/17|"                                                                                                \
    "Data:  |"                                                                                               \
    "05/03/2017|"                                                                                            \
    "Contratantes:|"                                                                                         \
    "PREFEITURA DE CAMPO VERDE|"                                                                             \
    "Concorrente:|"                                                                                          \
    "(Nome - Razão Social - CNPJ ou CPF)|"                                                                  \
    "Contratado:|"                                                                                           \
    "CONSTRUTORA ALFA - ALFA - 11.111.111/0001-11|"                                                          \
    "Valor Contratado:|"                                                                                     \
    "1.000,00|"                                                                                              \
    "Prazo de Vigência:|"                                                                                   \
    "05/03/2017 até 04/03/2018|"                                                                            \
    " (Termo Inicial e Final)|"                                                                              \
    "Publicação Extrato do Contrato:|"                                                                     \
    "DIARIO OFICIAL - 06/03/2017|"                                                                           \
    "(Nome do Jornal - Data)|"                                                                               \
    "Representante Legal Contratante:|"                                                                      \
    "(Nome - CPF)|"                                                                                          \
    "Representante Legal Contratada:|"                                                                       \
    "JOAO - 123.456.789-09|"                                                                                 \
    "Termo Aditivo:|"                                                                                        \
    "Alteração do Objeto:|"                                                                                \
    "Alteração do Prazo:|"                                                                                 \
    "Alteração do Valor:|"                                                                                 \
    "0,00|"                                                                                                  \
    "Outras Alterações:|"                                                                                  \
    "Publicação Extrato do Termo Aditivo:|"                                                                \
    "(Nome do Jornal - Data)"

// The data is built so each filter has a row on either side of it: contract 001/17 of entity 1 is
// signed in March 2017 and valid into 2018, while 002/17 of entity 3 is signed in February, valid
// to the end of 2017, and gets a March amendment that carries it to June 2018.
class ContratosAnexos : public AnexosFixture
{
protected:
    // Runs the base SetUp first and returns if that failed fatally, so no insert runs after a
    // failed base setup.
    void SetUp() override
    {
        AnexosFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Esvaziar is called on every table the inserts below fill, with DESFOR, the first one
        // filled, listed last.
        Esvaziar({ "CPFCONTRATOS", "CADPRO", "PROLIC", "CADLICITACAO", "CONTRATOSADITAMENTO", "DESCSUB",
            "RECDIS", "NOTA", "SUBORD", "ORDPAG", "DESPES", "DESDIS", "CONTRATOS", "DESFOR" });
        // Runs one statement on the shared banco; the optional values bind to the '?' placeholders
        // in order, and statements written with literal values pass none.
        auto x = [](const char* sql, const QVariantList& valores = {}) {
            banco->Execute(QString::fromUtf8(sql), valores);
        };
        // Supplier 7 has a trade name and CNPJ, which XVII and XVIII print as 'CONSTRUTORA ALFA -
        // ALFA - 11.111.111/0001-11'; supplier 8 has only a name.
        x("INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (7, 'CONSTRUTORA ALFA', 'ALFA', "
          "'11.111.111/0001-11')");
        x("INSERT INTO DESFOR (CODIF, NOME) VALUES (8, 'PAPELARIA BETA')");
        // Contract 001/17: entity 1, value 1000, signed and starting 2017-03-05, valid to
        // 2018-03-04, tied to bid 10 / process 000010/17. Its publication and representative fill
        // PUBLICCONTRATO and REPRESLEGAL in XVIII.
        x("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VALCON, DTASSI, VIGENI, VIGENF, PROCLIC, NUMLIC, "
          "MODALI, "
          "OBJETO, NPROLI, VEICPUB, DTPUBL, RESPON, RESPON_DOC) VALUES ('001/17', 1, 7, 1000, '2017-03-05', "
          "'2017-03-05', '2018-03-04', '000010/17', 10, 'PREGÃO', 'OBRA DA ESCOLA', '55/2017', 'DIARIO "
          "OFICIAL', "
          "'2017-03-06', 'JOAO', '123.456.789-09')");
        // Contract 002/17: entity 3, value 500, signed in February and valid only to 2017-12-31,
        // with no publication or representative, so XVIII joins those empty parts as ' - '.
        x("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VALCON, DTASSI, VIGENI, VIGENF, PROCLIC, NUMLIC, "
          "FLEGAL, "
          "OBJETO) VALUES ('002/17', 3, 8, 500, '2017-02-10', '2017-02-10', '2017-12-31', '000011/17', 11, "
          "'ART. 24', 'PAPEL')");
        // Amendment 1 of 002/17 is dated in March and closes on 2018-06-30. It gives XVIII its own
        // March row and lets 002/17 pass the validity filter in April.
        x("INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, DTLAN, VALOR, DESCRICAO, DATAENCERRAMENTO, "
          "VEIC_PUBLICACAO, DTPUBLICACAO) VALUES (1, '002/17', '1', '2017-03-15', 50, 'PRORROGA O PRAZO', "
          "'2018-06-30', 'JORNAL DA CIDADE', '2017-03-16')");
        // Fichas 1 and 3 carry entities 1 and 3, the same entities as the contracts whose
        // commitments use them.
        x("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (1, 1)");
        x("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (3, 3)");
        // Commitments 100 and 101 (600 + 400 = 1000, the value of 001/17) and 200 (300, of
        // 002/17); the first column is the key that the invoices, orders and retentions refer to.
        const char* despes
            = "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CONTRATO, VADEM, DATAE) VALUES (?, ?, ?, ?, ?, ?)";
        x(despes, { 100, 5, 1, "001/17", 600.0, QDate(2017, 3, 5) });
        x(despes, { 101, 6, 1, "001/17", 400.0, QDate(2017, 3, 6) });
        x(despes, { 200, 7, 3, "002/17", 300.0, QDate(2017, 3, 20) });
        // NUMSUB is fixed at 1 here, as in SUBORD and DESCSUB, so each invoice, order and
        // retention meets its commitment on the same sub-number.
        const char* nota
            = "INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, DTLAN, VALOR) VALUES (?, ?, 1, ?, ?, ?)";
        // Invoices 11 and 12 of March fall on commitment 100 (250 + 100 = 350) and 13 on 101
        // (400). Invoice 14 of commitment 200 is dated April 1, the only April line XVI finds.
        x(nota, { 1, 100, "11", QDate(2017, 3, 8), 250.0 });
        x(nota, { 2, 100, "12", QDate(2017, 3, 9), 100.0 });
        x(nota, { 3, 101, "13", QDate(2017, 3, 15), 400.0 });
        x(nota, { 4, 200, "14", QDate(2017, 4, 1), 300.0 });
        const char* ordem
            = "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DATAE, VALOR) VALUES (?, ?, ?, ?, ?)";
        // Orders 1000 and 1001 of entity 1 are dated in March and 1002 of entity 3 in April. Each
        // one equals the invoices of the commitment it settles (350, 400, 300).
        x(ordem, { 1000, 1, 1, QDate(2017, 3, 10), 350.0 });
        x(ordem, { 1001, 2, 1, QDate(2017, 3, 20), 400.0 });
        x(ordem, { 1002, 3, 3, QDate(2017, 4, 2), 300.0 });
        // Links each order to one commitment: 1000 to 100, 1001 to 101, 1002 to 200.
        for (const QVariantList& s :
            { QVariantList { 1000, 100 }, QVariantList { 1001, 101 }, QVariantList { 1002, 200 } })
            x("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, 1)", s);
        // Revenue fichas 51 and 52 with their codes; the XVI test reads the 12.5 retained under 51
        // as ISS and the 7 under 52 as IR.
        x("INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (51, '1113.05.01', 'N')");
        x("INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (52, '1112.04.31', 'N')");
        // Both retentions hang on commitment 100, so both of its invoice lines show 12.5 and 7,
        // and the line of commitment 101 shows 0.
        x("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 100, 1, 51, 12.5)");
        x("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR) VALUES (2, 100, 1, 52, 7)");
        // Bid 10 is the process of 001/17, and its two bidders are listed under that contract in
        // XVII in this insert order; bid 11 of 002/17 has no such rows.
        x("INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (10, '000010/17')");
        x("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (10, 7, 'CONSTRUTORA ALFA', 'A')");
        x("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (10, 8, 'PAPELARIA BETA', 'A')");
        x("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, SUBEM, STATUS, VATO1) VALUES (10, 7, 1, 1, 'C', 1000)");
        x("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, SUBEM, STATUS, VATO1) VALUES (10, 8, 1, 2, 'C', 1200)");
        // Signer of type 'E' for 001/17, which XVII prints as the contracting party's legal
        // representative.
        x("INSERT INTO CPFCONTRATOS (ID, CONTRATO, TIPOASSINATURA, CPF, NOME) VALUES (1, '001/17', 'E', "
          "'111.222.333-44', 'JOSE PREFEITO')");
    }

    // Builds the choice the annexes take: year 2017, the given month, Consolidado scope by default
    // and a fixed signature-date text. The tests use entidade with the Entidade scope and grupo
    // with the Grupo scope.
    EscolhaContratos Escolha(int mes, int escopo = TFrmAnexos::Consolidado, int entidade = 0, int grupo = 0)
    {
        EscolhaContratos e;
        e.ano = 2017;
        e.mes = mes;
        e.escopo = escopo;
        e.entidade = entidade;
        e.grupo = grupo;
        e.dataAssinatura = QStringLiteral("31 de Março de 2017");
        return e;
    }

    // Reads one column as strings, row by row. The expectations compare QVariant::toString forms
    // such as 'true', '12.5' and '0'.
    static QStringList Coluna(const TableRowSource& linhas, const char* coluna)
    {
        QStringList valores;
        for (int i = 0; i < linhas.RowCount(); ++i)
            valores << linhas.Value(i, linhas.ColumnIndex(QLatin1String(coluna))).toString();
        return valores;
    }

    // Returns one value computed by the database, so report totals are checked against an
    // independent SQL sum rather than against numbers written into the test.
    static double Numero(const char* sql) { return banco->Scalar(QString::fromUtf8(sql)).toDouble(); }
};

// March has three invoices, all on contract 001/17, so XVI gives one line per invoice: 11 and 12
// of commitment 100, and 13 of 101. The commitment and its order show only on the first invoice
// line of each commitment, hence true, false, true, while the retentions of 100 repeat on both of
// its lines.
TEST_F(ContratosAnexos, XVIUmaLinhaPorNotaComEmpenhoEOrdemNaPrimeira)
{
    const auto linhas = PrestAnexoContratos::LinhasXVI(Escolha(3));
    ASSERT_EQ(linhas->RowCount(), 3);
    EXPECT_EQ(Coluna(*linhas, "CODNOT"), (QStringList { "11", "12", "13" }));
    EXPECT_EQ(Coluna(*linhas, "MOSTRA_EMP"), (QStringList { "true", "false", "true" }));
    EXPECT_EQ(Coluna(*linhas, "MOSTRA_ORD"), (QStringList { "true", "false", "true" }));
    EXPECT_EQ(Coluna(*linhas, "ISS"), (QStringList { "12.5", "12.5", "0" }));
    EXPECT_EQ(Coluna(*linhas, "IR"), (QStringList { "7", "7", "0" }));
    EXPECT_EQ(Coluna(*linhas, "MODALIDADE"), (QStringList { "PREGÃO", "PREGÃO", "PREGÃO" }));

    // The contract's totals count each commitment and each order once, as the database sums them.
    const ReportDocument documento
        = ReportEngine::Layout(*PrestAnexoContratos::RelatorioXVI(linhas, Escolha(3), Retorna_Entidade(0)),
            QDateTime(QDate(2017, 4, 1), QTime(9, 0)));
    const QStringList textos = sicom::testing::AllTexts(documento);
    // Sums over the fixture: commitments 600 + 400 = 1000, orders of entity 1 350 + 400 = 750,
    // invoices 250 + 100 + 400 = 750. Each must appear, formatted, among the page texts.
    const double empenhos = Numero("SELECT SUM(VADEM) FROM DESPES WHERE CONTRATO = '001/17'");
    const double ordens = Numero("SELECT SUM(VALOR) FROM ORDPAG WHERE EMPRESA = 1");
    const double notas = Numero("SELECT SUM(VALOR) FROM NOTA WHERE PKEMP IN (100, 101)");
    for (double total : { empenhos, ordens, notas })
        EXPECT_TRUE(textos.contains(FormatarNumero(total, QStringLiteral("#,0.00;-#,0.00")))) << total;
    // Pins the number format, thousands with '.' and decimals with ',', so 1000 prints as
    // 1.000,00.
    EXPECT_EQ(FormatarNumero(empenhos, QStringLiteral("#,0.00")), QStringLiteral("1.000,00"));
    EXPECT_EQ(textos.count(QStringLiteral("600,00")), 1); // the commitment's value on its first line only
    // Order 1000 is printed once, on the line of invoice 11, even though it also covers invoice
    // 12.
    EXPECT_EQ(textos.count(QStringLiteral("350,00")), 1);
    EXPECT_TRUE(textos.contains(QStringLiteral("12,50")));
}

// Each case is one filter set: the month, a contract range whose edges may be empty or the blank
// mask '    /  ', the validity flag, and the number of XVI lines expected.
TEST_F(ContratosAnexos, XVIAplicaMesFaixaComUmaPontaEmBrancoEVigencia)
{
    struct Caso
    {
        int mes;
        const char* de;
        const char* ate;
        bool vigencia;
        int linhas;
    };
    // Traced through the data: March has the three invoice lines of 001/17 and April only invoice
    // 14 of 002/17. A lone lower edge 002/17 drops 001/17 in March, and a lone upper edge 001/17
    // drops 002/17 in April. With validity on, 001/17 passes in March through its 2018 end, and
    // 002/17 passes in April only through its amendment closing on 2018-06-30.
    const Caso casos[] = {
        { 3, "", "", false, 3 }, { 3, "    /  ", "    /  ", false, 3 },
        { 4, "", "", false, 1 }, // the order of April
        { 3, "002/17", "", false, 0 }, // one edge typed: that side only, not every contract
        { 4, "002/17", "    /  ", false, 1 }, { 3, "", "001/17", false, 3 }, { 4, "", "001/17", false, 0 },
        { 3, "001/17", "001/17", false, 3 }, { 3, "", "", true, 3 }, // validity to 2018
        { 4, "", "", true, 1 }, // the amendment runs to 2018
    };
    for (const Caso& caso : casos) {
        EscolhaContratos e = Escolha(caso.mes);
        e.contratoDe = QLatin1String(caso.de);
        e.contratoAte = QLatin1String(caso.ate);
        e.vigencia = caso.vigencia;
        EXPECT_EQ(PrestAnexoContratos::LinhasXVI(e)->RowCount(), caso.linhas)
            << caso.mes << " [" << caso.de << "] [" << caso.ate << "] " << caso.vigencia;
    }
    // With 001/17 now ending inside 2017 and having no amendment, no March line is left under the
    // validity filter. SetUp runs again before the next test, so this change stays within this
    // test.
    banco->Execute(QStringLiteral("UPDATE CONTRATOS SET VIGENF = '2017-12-31' WHERE CODIGO = '001/17'"));
    EscolhaContratos e = Escolha(3);
    e.vigencia = true;
    EXPECT_EQ(PrestAnexoContratos::LinhasXVI(e)->RowCount(), 0);
    // With validity on, the title names the contracts whose validity goes past the financial year.
    EXPECT_EQ(PrestAnexoContratos::TituloXVI(true),
        QStringLiteral(
            "TCE MS - SUBANEXO XVI - DEMONSTRATIVO/PLANILHA DOS CONTRATOS COM VIGÊNCIA ULTRAPASSANDO O "
            "EXERCÍCIO FINANCEIRO"));
    // The entity of the payment order, one or a group's members.
    EXPECT_EQ(PrestAnexoContratos::LinhasXVI(Escolha(4, TFrmAnexos::Entidade, 3))->RowCount(), 1);
    // Entity 1 has no April order, so April is empty for it.
    EXPECT_EQ(PrestAnexoContratos::LinhasXVI(Escolha(4, TFrmAnexos::Entidade, 1))->RowCount(), 0);
    EXPECT_EQ(PrestAnexoContratos::LinhasXVI(Escolha(4, TFrmAnexos::Grupo, 0, 3))->RowCount(), 1);
    // Group 3 keeps the April line of entity 3 but none of the March lines, whose orders belong to
    // entity 1.
    EXPECT_EQ(PrestAnexoContratos::LinhasXVI(Escolha(3, TFrmAnexos::Grupo, 0, 3))->RowCount(), 0);
}

// XVII lists contracts by signing month, narrowed by entity. A full contract or bid range replaces
// the month, while a range with one edge blank leaves the month in force.
TEST_F(ContratosAnexos, XVIIMesComEntidadeOuFaixaSemMes)
{
    struct Caso
    {
        int mes;
        int escopo;
        int entidade;
        const char* cde;
        const char* cate;
        const char* lde;
        const char* late;
        QStringList contratos;
    };
    // 001/17 was signed in March and 002/17 in February. The range 001/17 to 002/17 brings both in
    // March, entity 1 still cuts that to 001/17, and bid process 000011/17 picks 002/17.
    const Caso casos[] = {
        { 3, TFrmAnexos::Consolidado, 0, "", "", "", "", { "001/17" } },
        { 2, TFrmAnexos::Consolidado, 0, "", "", "", "", { "002/17" } },
        // The entity keeps the month: entity 3 signed nothing in March.
        { 3, TFrmAnexos::Entidade, 3, "", "", "", "", {} },
        { 2, TFrmAnexos::Entidade, 3, "", "", "", "", { "002/17" } },
        { 3, TFrmAnexos::Consolidado, 0, "001/17", "002/17", "", "", { "001/17", "002/17" } },
        { 3, TFrmAnexos::Entidade, 1, "001/17", "002/17", "", "", { "001/17" } },
        { 3, TFrmAnexos::Consolidado, 0, "", "", "000011/17", "000011/17", { "002/17" } },
        { 3, TFrmAnexos::Consolidado, 0, "001/17", "", "", "", { "001/17" } }, // a half range: the month
    };
    for (const Caso& caso : casos) {
        EscolhaContratos e = Escolha(caso.mes, caso.escopo, caso.entidade);
        e.contratoDe = QLatin1String(caso.cde);
        e.contratoAte = QLatin1String(caso.cate);
        e.licitacaoDe = QLatin1String(caso.lde);
        e.licitacaoAte = QLatin1String(caso.late);
        EXPECT_EQ(Coluna(*PrestAnexoContratos::LinhasXVII(e), "CODIGO"), caso.contratos)
            << caso.mes << " " << caso.entidade << " " << caso.cde << " " << caso.lde;
    }
    // Lays out March for entity 1 and joins the texts with newlines, so the two bidders of bid 10
    // must be consecutive texts, and the contracting representative must come from CPFCONTRATOS.
    const ReportDocument documento = ReportEngine::Layout(*PrestAnexoContratos::RelatorioXVII(
        PrestAnexoContratos::LinhasXVII(Escolha(3)), Escolha(3), Retorna_Entidade(1)));
    const QString texto = sicom::testing::AllTexts(documento).join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSTRUTORA ALFA\nPAPELARIA BETA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("001/17   CONSTRUTORA ALFA - ALFA - 11.111.111/0001-11")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Representante Legal Contratante: JOSE PREFEITO - 111.222.333-44")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Prazo de Vigência: 05/03/2017 até 04/03/2018")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor Contratado: 1.000,00")));
}

// In March, XVIII has two rows: contract 001/17, signed that month, and amendment 1 of 002/17,
// dated that month. The amendment row carries its contract's original validity together with the
// amendment's new end 30/06/2018 and its publication.
TEST_F(ContratosAnexos, XVIIIContratoDoMesEAditivoDoMesEmLinhasProprias)
{
    const auto linhas = PrestAnexoContratos::LinhasXVIII(Escolha(3));
    ASSERT_EQ(linhas->RowCount(), 2);
    EXPECT_EQ(Coluna(*linhas, "CODCONTRATO"), (QStringList { "001/17", "002/17" }));
    EXPECT_EQ(Coluna(*linhas, "TERMOADIT"), (QStringList { "", "1" }));
    EXPECT_EQ(Coluna(*linhas, "PRAZOVIGENCIA"),
        (QStringList { "05/03/2017 até 04/03/2018", "10/02/2017 até 31/12/2017" }));
    // The empty vehicle and date of 002/17 still join as ' - ', and the contract row leaves the
    // amendment columns empty.
    EXPECT_EQ(Coluna(*linhas, "PUBLICCONTRATO"), (QStringList { "DIARIO OFICIAL - 06/03/2017", " - " }));
    EXPECT_EQ(Coluna(*linhas, "ALTERPRAZO"), (QStringList { "", "30/06/2018" }));
    EXPECT_EQ(Coluna(*linhas, "PUBLICTERMO"), (QStringList { "", "JORNAL DA CIDADE - 16/03/2017" }));
    EXPECT_EQ(Coluna(*linhas, "REPRESLEGAL"), (QStringList { "JOAO - 123.456.789-09", " - " }));
    // Group 3 keeps only the amendment row of 002/17 (entity 3); May has neither a signing nor an
    // amendment.
    EXPECT_EQ(PrestAnexoContratos::LinhasXVIII(Escolha(3, TFrmAnexos::Grupo, 0, 3))->RowCount(), 1);
    EXPECT_EQ(PrestAnexoContratos::LinhasXVIII(Escolha(5))->RowCount(), 0);

    // Golden page: the whole first page as text.
    EscolhaContratos e = Escolha(3);
    // Turns on the print line, whose text comes from the fixed moment passed to Layout below and
    // reads 01/04/2017 09:00:00 on the golden page.
    e.imprimirData = true;
    const ReportDocument documento
        = ReportEngine::Layout(*PrestAnexoContratos::RelatorioXVIII(linhas, e, Retorna_Entidade(0)),
            QDateTime(QDate(2017, 4, 1), QTime(9, 0)));
    // The two rows lay out into two pages here. The golden text covers the first page, contract
    // 001/17, where Alteração do Valor prints 0,00.
    ASSERT_EQ(documento.pages.size(), 2u);
    const QString pagina = sicom::testing::Texts(documento.pages[0]).join(u'|');
    EXPECT_EQ(pagina.toStdString(), std::string(GOLDEN_XVIII));
    // The PDF goes into the fixture's pasta, and WritePdf must report success.
    const QString pdf = pasta.filePath(QStringLiteral("xviii.pdf"));
    ASSERT_TRUE(ReportRenderer::WritePdf(documento, pdf));
    // Only when SICOM_CAPTURAS is set: copies this PDF and also writes the March XVI and XVII
    // there, laid out with Layout's default print time. The results of these writes are not
    // checked.
    if (const QString destino = qEnvironmentVariable("SICOM_CAPTURAS"); !destino.isEmpty()) {
        QDir().mkpath(destino);
        QFile::copy(pdf, destino + QStringLiteral("/xviii.pdf"));
        ReportRenderer::WritePdf(
            ReportEngine::Layout(*PrestAnexoContratos::RelatorioXVI(
                PrestAnexoContratos::LinhasXVI(Escolha(3)), Escolha(3), Retorna_Entidade(0))),
            destino + QStringLiteral("/xvi.pdf"));
        ReportRenderer::WritePdf(
            ReportEngine::Layout(*PrestAnexoContratos::RelatorioXVII(
                PrestAnexoContratos::LinhasXVII(Escolha(3)), Escolha(3), Retorna_Entidade(0))),
            destino + QStringLiteral("/xvii.pdf"));
    }
}

} // namespace

namespace {

// LimparRelatoriosAnexos is called before registering and again after the checks, so the
// registrations made here do not carry into other tests.
TEST_F(ContratosAnexos, CatalogoRegistraOsTresAnexosELeSuasEscolhas)
{
    LimparRelatoriosAnexos();
    RegistrarRelatoriosAnexos();
    for (const char* classe : { "TFrmPrest_Anexo_XVI", "TFrmPrest_Anexo_XVII", "TFrmPrest_Anexo_XVIII" })
        EXPECT_TRUE(RelatorioAnexo(QLatin1String(classe))) << classe;
    LimparRelatoriosAnexos();

    // DoPedido takes the month from MesATU ('05' gives 5), the signature text from
    // vsDataAssinatura, and the contract edge and validity from the selection form. Index 0 yields
    // the Consolidado scope, and only the prefix of the typed '002/17' is compared.
    TFrmAnexos catalogo;
    catalogo.MesATU = QStringLiteral("05");
    catalogo.vsDataAssinatura = QStringLiteral("31 de Maio de 2017");
    TFSelecaoContrato selecao;
    selecao.EdContratoDe->setText(QStringLiteral("002/17"));
    selecao.RdVigencia->setChecked(true);
    const EscolhaContratos e = EscolhaContratos::DoPedido(PedidoAnexo { catalogo, 0, &selecao });
    EXPECT_EQ(e.mes, 5);
    EXPECT_EQ(e.escopo, int(TFrmAnexos::Consolidado));
    EXPECT_TRUE(e.vigencia);
    EXPECT_EQ(e.Periodo(), QStringLiteral("MÊS/ANO: MAIO DE %1").arg(e.ano));
    EXPECT_EQ(e.dataAssinatura, QStringLiteral("31 de Maio de 2017"));
    EXPECT_TRUE(e.contratoDe.startsWith(QStringLiteral("002"))) << e.contratoDe.toStdString();

    // XVII without a contract signed in May: the message, and no preview.
    PrestAnexoContratos::ImprimirXVII(PedidoAnexo { catalogo, 0, nullptr });
    // With no selection form and no contract signed in May, exactly one dialog is recorded: the
    // information box with this caption and text.
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Sem Registros"));
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Relatório sem Informação!"));
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Information);
}

// One demo municipality for the suite's tests, which only read it.
class ContratosAnexosDemo : public test::DemoFixture
{
};

// The demo municipality gives the three contract annexes of March real rows; with SICOM_PDF_DIR
// set, their pages go there too (to look at them).
TEST_F(ContratosAnexosDemo, TresAnexosDoMesComLinhasReais)
{
    // The demo test needs the schema, so without it the assertion stops the test here.
    ASSERT_TRUE(test::EsquemaDisponivel());
    // A default choice except for year 2017, month 3 and the signature text, with the header of
    // entity 0 shared by all three annexes.
    EscolhaContratos e;
    e.ano = 2017;
    e.mes = 3;
    e.dataAssinatura = QStringLiteral("31 de Março de 2017");
    const CabecalhoCliente cabecalho = Retorna_Entidade(0);
    const auto xvi = PrestAnexoContratos::LinhasXVI(e);
    const auto xvii = PrestAnexoContratos::LinhasXVII(e);
    const auto xviii = PrestAnexoContratos::LinhasXVIII(e);
    const std::pair<const char*, std::unique_ptr<Report>> relatorios[] = {
        { "xvi", PrestAnexoContratos::RelatorioXVI(xvi, e, cabecalho) },
        { "xvii", PrestAnexoContratos::RelatorioXVII(xvii, e, cabecalho) },
        { "xviii", PrestAnexoContratos::RelatorioXVIII(xviii, e, cabecalho) },
    };
    // Each annex must have rows in the demo data and lay out into at least one page;
    // WritePdfToLookAt saves it under a 'demo-' name.
    for (const auto& [nome, report] : relatorios) {
        SCOPED_TRACE(nome);
        EXPECT_GT(report->rows->RowCount(), 0);
        const ReportDocument documento = ReportEngine::Layout(*report);
        EXPECT_FALSE(documento.pages.isEmpty());
        sicom::testing::WritePdfToLookAt(documento, QStringLiteral("demo-") + QLatin1String(nome));
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
