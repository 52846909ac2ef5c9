// The consistency checks made before a run: each check's cases with the exact log entries
// they give, the stop with "Existem Configurações Inválidas!" and the payment-allocation
// question with its three outcomes.

#include "generation/VerificacoesGeracao.h"
#include "ExecucaoFixture.h"
#include "common/TestDatabase.h"
#include "core/data/UClasseFonteRecPadrao.h"

#include <QDate>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ExecucaoFixture;
using sicom::test::rotinaFalsa;
using sicom::test::TestDatabase;

namespace {

// Descriptions seeded for group 1, especificação 00 and detalhamento 000. The cases expect them to
// agree with the rows FontePadraoMS writes, so any mismatch comes only from a case's own UPDATE.
const QString kGrupo1 = QStringLiteral("Recursos do Tesouro - Exercício Corrente");
const QString kEspec00 = QStringLiteral("Recursos Ordinários");
const QString kDetalhe000 = QStringLiteral("Recursos que não se enquadram nos Detalhamentos anteriores");

// One database serves the whole suite. Each test empties the tables the checks read, reseeds the
// descriptions and sets the run state. Checks read that state and write into the log that execucao
// holds.
class Verificacoes : public ::testing::Test
{
public:
    // Creates the full-schema database once per suite. The default-source table is filled only
    // when the schema exists; otherwise SetUp's assertion fails every test.
    static void SetUpTestSuite()
    {
        banco = new TestDatabase(TestDatabase::Schema::Full);
        if (TestDatabase::SchemaAvailable())
            TClasseFonteRecPadrao().FontePadraoMS(QStringLiteral("2017"));
    }
    // The pointer is cleared after deletion so that nothing reaches a deleted database through the
    // static.
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }

    // Runs before each test, and again for each case of FontesDeDespesaEContasContraATabelaPadrao.
    // Default rows whose nature starts with 99 are the ones FonteDaReceitaContraANatureza inserts.
    // Because FONTEREC_PADRAO is not emptied here, they would otherwise stay in it for later
    // tests.
    void SetUp() override
    {
        ASSERT_TRUE(test::EsquemaDisponivel());
        for (const char* tabela : { "DESDIS", "DESORC", "DESCON", "RECDIS", "RECORC", "FONGRUPO", "FONCODIGO",
                 "VINGRUPO", "ORDPAG", "RATEIO_PAGAMENTO", "DESSUB" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        banco->Execute(QStringLiteral("DELETE FROM FONTEREC_PADRAO WHERE NATUREZAREC LIKE '99%'"));
        // Each description table takes three values: code, text and NULL.
        const auto descricao = [](const char* tabela, const char* codigo, const QString& texto) {
            banco->Execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?, NULL)").arg(QLatin1String(tabela)),
                { QString::fromLatin1(codigo), texto });
        };
        descricao("FONGRUPO", "1", kGrupo1.toUpper()); // letter case does not count
        descricao("FONCODIGO", "00", kEspec00);
        // Detalhamento 000 is stored cut to 50 characters, just as 008 is below.
        banco->Execute(QStringLiteral("INSERT INTO VINGRUPO VALUES ('000', ?)"), { kDetalhe000.left(50) });
        // The suite's column holds 50 characters of the court's longer descriptions.
        banco->Execute(QStringLiteral("INSERT INTO VINGRUPO VALUES ('008', ?)"),
            { QStringLiteral("Componente Piso da Atenção Básica Fixo – PAB Fixo (Bloco de Atenção Básica)")
                    .left(50) });
        // State the checks read: Annex II, entity 1 and the month's last day. Accounts closed
        // before DataFIM are skipped, as DadosBancariosDoTribunal shows. ContaTce "S" turns the
        // bank-data check on.
        estado().TipoAnexo = Anexo::II;
        estado().CodENTIDADE = QStringLiteral("1");
        estado().Exerc = QStringLiteral("2017");
        estado().Mes = QStringLiteral("05");
        estado().DataFIM = QStringLiteral("31/05/2017");
        estado().ContaTce = QStringLiteral("S");
    }

    EstadoGeracao& estado() { return execucao.Estado(); }

    // Every log entry: status | file | field | description | hint.
    QStringList Entradas()
    {
        QStringList linhas;
        ClientDataSet& log = execucao.Gera().CdsLog();
        // Walks the log dataset from First to Eof, so entries come in the order the checks logged
        // them.
        for (log.First(); !log.Eof(); log.Next()) {
            QStringList campos;
            for (const char* nome : { "STATUS", "TIPOARQUIVO", "ARQUIVO", "DESCRICAO", "RESOLVER" })
                campos << log.FieldByName(QLatin1String(nome)).AsString();
            // None of these checks ties an entry to a record number, so each entry is expected to
            // have REGISTRO 0.
            EXPECT_EQ(log.FieldByName(QStringLiteral("REGISTRO")).AsInteger(), 0);
            linhas << campos.join(QStringLiteral(" | "));
        }
        return linhas;
    }

    // Inserts one expense line with the funding source grupo.espec.detalhe. DESDIS has no ID
    // column. The other tables get ID equal to ficha, spliced into the text, so the bound values
    // stay five. Example: Despesa("DESORC", 11, …) gives "INSERT INTO DESORC (ID, FICHA, …) VALUES
    // (11, ?, …)".
    void Despesa(
        const char* tabela, int ficha, int empresa, const char* grupo, const char* espec, const char* detalhe)
    {
        const bool desdis = QLatin1String(tabela) == QLatin1String("DESDIS");
        banco->Execute(
            QStringLiteral("INSERT INTO %1 (%2FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (%3?, ?, "
                           "?, ?, ?)")
                .arg(QLatin1String(tabela), desdis ? QString() : QStringLiteral("ID, "),
                    desdis ? QString() : QString::number(ficha) + QStringLiteral(", ")),
            { ficha, empresa, grupo, espec, detalhe });
    }

    // A bank account row with especificação 00 and detalhamento 000 fixed and group "1" by
    // default. A null encerra leaves the account open.
    void ContaCorrente(const char* conta, int empresa, const QVariant& classe, const QVariant& agenciaXml,
        const QVariant& contaXml, const QVariant& encerra = QVariant(), const char* grupo = "1")
    {
        banco->Execute(
            QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, CLASSPI, AGENCIA_XML, CONTA_XML, "
                           "DATA_ENCERRA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (?, ?, ?, ?, ?, ?, ?, '00', "
                           "'000')"),
            { QString::fromLatin1(conta), empresa, classe, agenciaXml, contaXml, encerra,
                QString::fromLatin1(grupo) });
    }

    // Shared by every test of the suite and created in SetUpTestSuite. dialogos records the boxes
    // a check shows and answers its questions from choiceAnswers.
    static inline TestDatabase* banco = nullptr;
    ScopedScriptedDialogs dialogos;
    TExecucaoGeracao execucao;
};

// Tail of every entry about an unknown group.
const QString kHintGrupo = QStringLiteral(
    "Indique em Fonte de Recurso no campo GRUPO, um código válido, conf. Subanexo V do SICOM-MS");

TEST_F(Verificacoes, FontesDeDespesaEContasContraATabelaPadrao)
{
    struct Caso
    {
        const char* nome;
        Anexo anexo;
        std::function<void(Verificacoes&)> dados;
        QStringList entradas;
    };
    const Caso casos[] = {
        { "fonte válida, descrições iguais sem contar maiúsculas", Anexo::II,
            [](Verificacoes& t) { t.Despesa("DESDIS", 10, 1, "1", "00", "000"); }, {} },
        { "descrição cortada na largura da coluna", Anexo::II,
            [](Verificacoes& t) { t.Despesa("DESDIS", 10, 1, "1", "00", "008"); }, {} },
        { "grupo inexistente na ficha do Contas", Anexo::II,
            [](Verificacoes& t) { t.Despesa("DESDIS", 10, 1, "9", "00", "000"); },
            { QStringLiteral(
                  "ERRO | FonteDeRecurso |  Fonte de Recurso: 9.00.000 | Entidade/Ficha de DESPESA no "
                  "Contas - Ficha: 1/10 | Acesse Contas > Despesa > Fichas da Despesa > Manutencao de "
                  "Ficha > ")
                + kHintGrupo } },
        { "especificação inexistente no Orçamento", Anexo::II,
            [](Verificacoes& t) { t.Despesa("DESORC", 11, 1, "1", "77", "000"); },
            { QStringLiteral(
                "ERRO | FonteDeRecurso |  Fonte de Recurso: 1.77.000 | Entidade/Ficha de DESPESA no "
                "Orçamento - Ficha: 1/11 | Acesse Orcamento > Despesa > Orcamento da Despesa > Indique "
                "em Fonte de Recurso no campo CÓDIGO, uma ESPECIFICACÃO válida, conf. Subanexo V do "
                "SICOM-MS") } },
        { "detalhamento inexistente na conta corrente", Anexo::II,
            [](Verificacoes& t) {
                t.banco->Execute(QStringLiteral(
                    "INSERT INTO DESCON (CONTA, EMPRESA, CLASSPI, AGENCIA_XML, CONTA_XML, "
                    "FONGRUPO, FONCODIGO, VINGRUPO, CONTAC) VALUES ('45', 1, '1', '1', '1', '1', "
                    "'00', '999', '12345-6')"));
            },
            // Named by the number the bank gives it.
            { QStringLiteral(
                "ERRO | FonteDeRecurso |  Fonte de Recurso: 1.00.999 | Entidade/Conta Corrente - Conta: "
                "1/12345-6 | Acesse Contas > Conta Corrente > Manutencao > Indique em Código de Aplicação no "
                "campo GRUPO, um DETALHAMENTO válido, conf. Subanexo V do SICOM-MS") } },
        { "conta corrente com grupo inexistente no Anexo I: advertência", Anexo::I,
            [](Verificacoes& t) { t.ContaCorrente("45", 2, "1", "1", "1", QVariant(), "9"); },
            { QStringLiteral(
                  "ADVERTENCIA | FonteDeRecurso |  Fonte de Recurso: 9.00.000 | Entidade/Conta Corrente "
                  "- Conta: 2/45 | Acesse Contas > Conta Corrente > Manutencao > ")
                + kHintGrupo } },
        { "ficha com grupo inexistente no Anexo I: erro", Anexo::I,
            [](Verificacoes& t) { t.Despesa("DESDIS", 12, 3, "9", "00", "000"); },
            { QStringLiteral(
                  "ERRO | FonteDeRecurso |  Fonte de Recurso: 9.00.000 | Entidade/Ficha de DESPESA no "
                  "Contas - Ficha: 3/12 | Acesse Contas > Despesa > Fichas da Despesa > Manutencao de "
                  "Ficha > ")
                + kHintGrupo } },
        { "outra entidade no Anexo II não é lida", Anexo::II,
            [](Verificacoes& t) { t.Despesa("DESDIS", 12, 3, "9", "00", "000"); }, {} },
        { "conta encerrada não é lida", Anexo::II,
            [](Verificacoes& t) { t.ContaCorrente("46", 1, "1", "1", "1", QDate(2017, 1, 2), "9"); }, {} },
        { "descrição diferente da do Tribunal", Anexo::II,
            [](Verificacoes& t) {
                // Only the especificação description changes, so the entry names the
                // Especificação.
                t.banco->Execute(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'Livres'"));
                t.Despesa("DESDIS", 10, 1, "1", "00", "000");
            },
            { QStringLiteral(
                "ERRO | FonteDeRecurso | Descrição da Fonte de Recurso diferente que do TCE | Atualize a "
                "Descrição da Especificação -  Fonte de Recurso: 1.00.000 | Acesse Contas > "
                "Cad.Auxiliares > Fonte de Recurso") } },
        { "descrição diferente no Anexo I: advertência", Anexo::I,
            [](Verificacoes& t) {
                t.banco->Execute(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'Tesouro'"));
                t.Despesa("DESDIS", 10, 1, "1", "00", "000");
            },
            { QStringLiteral(
                "ADVERTENCIA | FonteDeRecurso | Descrição da Fonte de Recurso diferente que do TCE | "
                "Atualize a Descrição do Grupo -  Fonte de Recurso: 1.00.000 | Acesse Contas > "
                "Cad.Auxiliares > Fonte de Recurso") } },
        { "linha padrão de grupo sem descrição não compara", Anexo::II,
            [](Verificacoes& t) {
                // The group's default row has no especificação and no nature; with its description
                // blanked, the changed group description is not compared and nothing is logged.
                t.banco->Execute(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'Tesouro'"));
                t.banco->Execute(
                    QStringLiteral("UPDATE FONTEREC_PADRAO SET DESCRICAO = '' WHERE FONGRUPO = '1' AND "
                                   "COALESCE(FONCODIGO, '') = '' AND COALESCE(NATUREZAREC, '') = ''"));
                t.Despesa("DESDIS", 10, 1, "1", "00", "000");
            },
            {} },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Every case starts from freshly seeded tables, because the cases share one test.
        SetUp();
        // A case may have changed FONTEREC_PADRAO descriptions, and SetUp removes only the 99
        // rows, so the default table is rebuilt for each case.
        banco->Execute(QStringLiteral("DELETE FROM FONTEREC_PADRAO"));
        TClasseFonteRecPadrao().FontePadraoMS(QStringLiteral("2017"));
        // An empty log, so Entradas holds only this case's entries.
        execucao.Gera().LogErros().Recriar();
        estado().TipoAnexo = caso.anexo;
        caso.dados(*this);
        VerificacoesGeracao(execucao).VerificarFontesDespesaEContas();
        EXPECT_EQ(Entradas(), caso.entradas);
    }
}

TEST(VerificacoesRegras, NaturezaDaReceita)
{
    // Dots are dropped and the digits cut: "1112.02.00.01" becomes 1112020001 and keeps eight
    // digits, 11120200. "91112.0200.1" becomes 9111202001 and keeps nine, 911120200.
    EXPECT_EQ(
        VerificacoesGeracao::NaturezaReceita(QStringLiteral("1112.02.00.01")), QStringLiteral("11120200"));
    EXPECT_EQ(
        VerificacoesGeracao::NaturezaReceita(QStringLiteral("91112.0200.1")), QStringLiteral("911120200"));
}

TEST_F(Verificacoes, FonteDaReceitaContraANatureza)
{
    const QString insere
        = QStringLiteral("INSERT INTO FONTEREC_PADRAO (ANO, UF, FONGRUPO, FONCODIGO, VINGRUPO, "
                         "NATUREZAREC, DESCRICAO) VALUES (2017, 'MS', ?, ?, ?, ?, '')");
    // Default rows with natures starting 99, which SetUp removes before the next test.
    banco->Execute(insere, { "1", "94", "5XX", "99000001" });
    banco->Execute(insere, { "1", "03", "000", "99000002" });
    banco->Execute(insere, { "X", "XX", "XXX", "99000003" }); // wildcard group: not consulted for group 1
    banco->Execute(insere, { "1", "00", "", "990000041" }); // nine digits for a deduction
    banco->Execute(insere, { "1", "00", "100", "99000005" });
    struct Caso
    {
        int ficha;
        const char *codMs, *grupo, *espec, *detalhe;
        bool compativel;
    };
    // Traced: nature 99000001 admits 1.94.5XX, so detalhamento 501 passes and 100 does not. The
    // row 1.00.100 admits 100 but not 101. The row with an empty detalhamento admits 123.
    const Caso casos[] = {
        { 1, "99000001", "1", "94", "501", true }, { 2, "99000001", "1", "94", "100", false },
        { 3, "99000002", "1", "00", "000", true }, // rows for the nature, none for its source
        { 4, "99000003", "1", "00", "000", true }, { 5, "990000041", "1", "00", "123", true },
        { 6, "99000005", "1", "00", "100", true }, { 7, "99000005", "1", "00", "101", false },
        { 8, "98888888", "1", "00", "000", false }, // no row for the nature
        { 9, "990000041.7", "1", "00", "502", true }, // nine digits of a longer deduction code
    };
    for (const Caso& caso : casos)
        banco->Execute(
            QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, COD_MS, EXTRA, FONGRUPO, FONCODIGO, "
                           "VINGRUPO) VALUES (?, 1, ?, 'N', ?, ?, ?)"),
            { caso.ficha, caso.codMs, caso.grupo, caso.espec, caso.detalhe });
    banco->Execute(
        QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, COD_MS, EXTRA, FONGRUPO, FONCODIGO, VINGRUPO) "
                       "VALUES (20, 1, '98888888', 'S', '1', '00', '000')")); // extra-budget: not read
    VerificacoesGeracao(execucao).VerificarNaturezaReceita();

    QStringList esperadas;
    // Expected entries only for the incompatible cases, in casos order: fichas 2, 7 and 8.
    for (const Caso& caso : casos) {
        if (caso.compativel)
            continue;
        const QString campo
            = QStringLiteral("Fonte de Recurso: \"%1.%2.%3\" ")
                  .arg(QLatin1String(caso.grupo), QLatin1String(caso.espec), QLatin1String(caso.detalhe));
        esperadas << QStringLiteral("ADVERTENCIA | FonteDeRecurso | ") + campo
                + QStringLiteral(
                    " | Entidade/Ficha de Receita: 1 / %1 Fonte de Recurso não é compatível com a Natureza "
                    "de Receita. De acordo com o SUBANEXO VI (NATUREZA DA RECEITA X FONTE/DESTINAÇÃO DE "
                    "RECURSOS) do layout vigente, a ")
                      .arg(caso.ficha)
                + campo
                + QStringLiteral(" não é compatível para ser utilizada nesta conta \"%1\"  | (Neste Sistema) "
                                 "Acesse Configurações > Fonte de Recurso ")
                      .arg(QLatin1String(caso.codMs));
    }
    EXPECT_EQ(Entradas(), esperadas);
    // These entries are warnings, so the error count stays 0.
    EXPECT_EQ(estado().ErrosGeral, 0);
}

TEST_F(Verificacoes, OrcamentoXDisponivel)
{
    // Ficha 5 agrees on both sides and is not listed.
    Despesa("DESDIS", 5, 1, "1", "00", "000");
    Despesa("DESORC", 5, 1, "1", "00", "000");
    Despesa("DESORC", 6, 1, "1", "00", "000"); // no expense line with its source
    Despesa("DESORC", 7, 2, "1", "00", "000"); // another entity
    // No group and no especificação on either side: listed, not taken as agreeing.
    banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, VINGRUPO) VALUES (8, 1, '000')"));
    banco->Execute(
        QStringLiteral("INSERT INTO DESORC (ID, FICHA, EMPRESA, VINGRUPO) VALUES (80, 8, 1, '000')"));
    // The revenue line differs in detalhamento only (000 against 001), and that is enough to list
    // it.
    banco->Execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FONGRUPO, FONCODIGO, VINGRUPO) "
                                  "VALUES (3, 1, 'N', '1', '00', '000')"));
    banco->Execute(QStringLiteral("INSERT INTO RECORC (ID, FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) "
                                  "VALUES (1, 3, 1, '1', '00', '001')"));
    VerificacoesGeracao(execucao).VerificarOrcamentoDisponivel();
    const QString fim = QStringLiteral(
        " | Efetue a manutenção da Fonte de Recurso na ficha, nos Módulos: Orçamento e Contas");
    EXPECT_EQ(Entradas(),
        (QStringList {
            QStringLiteral("ERRO | FonteDeRecurso | ORCAMENTO X DISPONIVEL | Divergência da Fonte de "
                           "Recurso na Ficha de DESPESA : 6 Ent: 1")
                + fim,
            QStringLiteral("ERRO | FonteDeRecurso | ORCAMENTO X DISPONIVEL | Divergência da Fonte de "
                           "Recurso na Ficha de DESPESA : 8 Ent: 1")
                + fim,
            QStringLiteral(
                "ERRO | FonteDeRecurso | ORCAMENTO X DISPONIVEL | Divergência da Fonte de Recurso na Ficha "
                "de RECEITA : 3 Ent: 1")
                + fim }));
    // The three entries are counted as errors.
    EXPECT_EQ(execucao.Gera().LogErros().TextoContaErros(), QStringLiteral("3 Erros Encontrados."));

    // Annex I carries every entity's budget.
    execucao.Gera().LogErros().Recriar();
    // ErrosGeral is not reset by Recriar, so it is cleared by hand before the second run.
    estado().ErrosGeral = 0;
    estado().TipoAnexo = Anexo::I;
    VerificacoesGeracao(execucao).VerificarOrcamentoDisponivel();
    EXPECT_EQ(Entradas().size(), 4); // with the line of no group nor especificação
}

TEST_F(Verificacoes, DadosBancariosDoTribunal)
{
    // Account 10 gives two entries, one per missing field. Account 13 misses only its agency and
    // is still read.
    ContaCorrente("10", 1, "1", QVariant(), ""); // both missing
    ContaCorrente("11", 1, "1", "0001", "000000000011"); // complete
    ContaCorrente("12", 1, "3", QVariant(), QVariant()); // cash
    ContaCorrente(
        "13", 1, "1", QVariant(), "1", QDate(2017, 5, 31)); // closed on the month's last day: still read
    ContaCorrente("14", 1, "1", QVariant(), "1", QDate(2017, 5, 30)); // closed before
    ContaCorrente("20", 2, "1", QVariant(), "1"); // another entity
    const QString dica = QStringLiteral(" | Complete a informação em Contas > Conta Corrente > Manutenção");
    // Builds one expected line. inicio goes through fromUtf8 because of its accented letters, and
    // the entity number is added by a second arg.
    const auto entrada = [&dica](const char* status, const char* inicio, const char* conta, int ent) {
        return QStringLiteral("%1 | CTB | Conta Corrente | %2 em Conta Reduzida: %3 / Ent: %4")
                   .arg(QLatin1String(status), QString::fromUtf8(inicio), QLatin1String(conta))
                   .arg(ent)
            + dica;
    };

    VerificacoesGeracao(execucao).VerificarDadosBancariosTce();
    EXPECT_EQ(Entradas(),
        (QStringList { entrada("ERRO", "Agência_XML é Obrigatória", "10", 1),
            entrada("ERRO", "Número da Conta_XML é Obrigatória", "10", 1),
            entrada("ERRO", "Agência_XML é Obrigatória", "13", 1) }));

    execucao.Gera().LogErros().Recriar();
    estado().TipoAnexo = Anexo::I;
    VerificacoesGeracao(execucao).VerificarDadosBancariosTce();
    EXPECT_EQ(Entradas(), QStringList { entrada("ADVERTENCIA", "Agência_XML é Obrigatória", "20", 2) });

    execucao.Gera().LogErros().Recriar();
    estado().TipoAnexo = Anexo::II;
    // With ContaTce "N" the check logs nothing.
    estado().ContaTce = QStringLiteral("N");
    VerificacoesGeracao(execucao).VerificarDadosBancariosTce();
    EXPECT_EQ(Entradas(), QStringList());
}

TEST_F(Verificacoes, ClassificacaoDasContas)
{
    // Accounts 10 (no class) and 11 (class 7) are reported. Class 5 passes. Account 13 closed
    // before the month and entity 2's account are skipped.
    ContaCorrente("10", 1, QVariant(), "1", "1");
    ContaCorrente("11", 1, "7", "1", "1");
    ContaCorrente("12", 1, "5", "1", "1");
    ContaCorrente("13", 1, QVariant(), "1", "1", QDate(2017, 4, 30));
    ContaCorrente("20", 2, QVariant(), "1", "1");
    VerificacoesGeracao(execucao).VerificarClassificacaoContas();
    const auto entrada = [](const char* conta) {
        return QStringLiteral(
            "ERRO | CTB | Conta Corrente | Classificação da Conta Corrente para o SICOM-MS não "
            "definida na conta: %1 / Ent: 1 | Complete a informação em Contas > Conta Corrente > "
            "Manutenção")
            .arg(QLatin1String(conta));
    };
    EXPECT_EQ(Entradas(), (QStringList { entrada("10"), entrada("11") }));

    execucao.Gera().LogErros().Recriar();
    estado().TipoAnexo = Anexo::I;
    VerificacoesGeracao(execucao).VerificarClassificacaoContas();
    EXPECT_EQ(Entradas(), QStringList());
}

// ------------------------------------------------------------------ payment allocation

const QString kMenu = QStringLiteral(
    "\"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"");

TEST_F(Verificacoes, PagamentoSemRateioPerguntaTresSaidas)
{
    // Order 41 falls in the run's month, has no allocation and asks. Order 42 is outside the
    // month.
    banco->Execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (41, 1, 'S', ?)"),
        { QDate(2017, 5, 31) });
    banco->Execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (42, 1, 'S', ?)"),
        { QDate(2017, 6, 1) }); // another month
    const QString pergunta = QStringLiteral("Foram encontrados alguns pagamentos sem especificação do "
                                            "empenho!\rEntre no módulo contas, no menu ")
        + kMenu + u'!';
    struct Caso
    {
        int botao;
        bool continua;
        QString aviso;
    };
    // Answers: 0 ("Vou efetuar") stops the run; 1 ("Já efetuei") stops it and adds a warning
    // naming order 41; -1, the box closed, lets the run go on.
    const Caso casos[] = {
        { 0, false, QString() },
        { 1, false,
            QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE "
                           "PAGAMENTO N.41!") },
        { -1, true, QString() },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.botao);
        dialogos->records.clear();
        dialogos->choiceAnswers = { caso.botao };
        // The return value tells whether the run may continue.
        EXPECT_EQ(VerificacoesGeracao(execucao).VerificarRateios(), caso.continua);
        ASSERT_GE(dialogos->records.size(), 1);
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("DIARIO TCE"));
        EXPECT_EQ(dialogos->records[0].text, pergunta);
        EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Information);
        EXPECT_EQ(dialogos->choiceButtons.last(),
            (QStringList { QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!") }));
        // Only answer 1 adds the second box.
        EXPECT_EQ(dialogos->records.size(), caso.aviso.isEmpty() ? 1 : 2);
        if (!caso.aviso.isEmpty()) {
            EXPECT_EQ(dialogos->records[1].caption, QStringLiteral("Atenção"));
            EXPECT_EQ(dialogos->records[1].text, caso.aviso);
        }
    }
    // With its allocation the payment asks nothing.
    banco->Execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, EMPRESA) VALUES (1, 41, 1)"));
    dialogos->records.clear();
    EXPECT_TRUE(VerificacoesGeracao(execucao).VerificarRateios());
    EXPECT_TRUE(dialogos->records.isEmpty());
}

TEST_F(Verificacoes, RateioDiferenteDoPagamento)
{
    banco->Execute(
        QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (7, 2, ?, 100.00)"),
        { QDate(2017, 5, 10) });
    const QString rateio
        = QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, ORDPGSEQ, EMPRESA, "
                         "VALOR, DTLAN, ITEM) VALUES (?, 7, 2, 33, 15, 1, ?, ?, ?)");
    // 60 + 40 equals the 100.00 payment, so no question is asked. The row with an ITEM set is left
    // out of the sum.
    banco->Execute(rateio, { 1, 60.0, QDate(2017, 5, 10), QVariant() });
    banco->Execute(rateio, { 2, 40.0, QDate(2017, 5, 10), QVariant() });
    banco->Execute(rateio, { 3, 99.0, QDate(2017, 5, 10), QStringLiteral("99999") }); // not counted
    dialogos->records.clear();
    EXPECT_TRUE(VerificacoesGeracao(execucao).VerificarRateios());
    EXPECT_TRUE(dialogos->records.isEmpty());

    // 0.01 more, dated another day of the same month, makes 100.01 against 100.00. The question
    // then names entity 1, empenho 33, instalment 2 and order 15.
    banco->Execute(rateio, { 4, 0.01, QDate(2017, 5, 11), QVariant() });
    const QString pergunta
        = QStringLiteral(
              "Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\rEntre no módulo "
              "contas, no menu ")
        + kMenu
        + QStringLiteral(
            "!\r\rEntidade: 1\rEmpenho: 33\rNº. Parcela: 2\rNº. Ordem Pagto.: 15\r\rObs.: Caso não dê "
            "certo, utilize tambem no Contas o Menu \"Relatorios > 1.Boletim Caixa > 1.Analisar "
            "Inconsistências\" para verificar possiveis diferenças nos pagamentos.");
    for (int botao : { 0, 1, -1 }) {
        SCOPED_TRACE(botao);
        dialogos->records.clear();
        dialogos->choiceAnswers = { botao };
        // Only the closed box lets the run continue.
        EXPECT_EQ(VerificacoesGeracao(execucao).VerificarRateios(), botao == -1);
        ASSERT_FALSE(dialogos->records.isEmpty());
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("DIARIO TCE"));
        EXPECT_EQ(dialogos->records[0].text, pergunta);
        EXPECT_EQ(dialogos->Saw(QStringLiteral(
                      "Se o Rateio já foi efetuado, então verifique um possível problema com o "
                      "Pagamento do Empenho citado.")),
            botao == 1);
    }
}

// An allocation or a payment whose amount the check's NUMERIC(14, 2) sums cannot hold stopped the
// run with the engine's English overflow, naming nothing: the run stops with the row named.
TEST_F(Verificacoes, RateioImpossivelNomeiaALinha)
{
    struct Caso
    {
        const char* nome;
        double rateio, pagamento;
        QString linha;
    };
    // An allocation of 1e300 is shown as "1e+300"; a payment of 1e17 is shown with two decimals
    // after a comma.
    const QList<Caso> casos {
        { "rateio 1e300", 1e300, 100.0,
            QStringLiteral(
                "Rateio de 1e+300 - Entidade: 1, Empenho: 33, Nº. Parcela: 2, Nº. Ordem Pagto.: 15") },
        { "pagamento de cem quatrilhoes", 100.0, 1e17,
            QStringLiteral(
                "Pagamento de 100000000000000000,00 - Entidade: 1, Empenho: 33, Nº. Parcela: 2, Nº. "
                "Ordem Pagto.: 15") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts with a single payment and a single allocation.
        banco->Execute(QStringLiteral("DELETE FROM DESSUB"));
        banco->Execute(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO"));
        banco->Execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (7, 2, ?, ?)"),
            { QDate(2017, 5, 10), caso.pagamento });
        banco->Execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, ORDPGSEQ, "
                                      "EMPRESA, VALOR, DTLAN) VALUES (1, 7, 2, 33, 15, 1, ?, ?)"),
            { caso.rateio, QDate(2017, 5, 10) });
        dialogos->records.clear();
        // No question is asked: one "Atenção" box names the row, and the check returns false.
        EXPECT_FALSE(VerificacoesGeracao(execucao).VerificarRateios());
        ASSERT_EQ(dialogos->records.size(), 1);
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(dialogos->records[0].text,
            QStringLiteral("O rateio de pagamento do mês não pôde ser verificado: há valores grandes demais "
                           "para serem somados.\r\r")
                + caso.linha + QStringLiteral("\r\rCorrija o valor no módulo contas, no menu ") + kMenu
                + QStringLiteral(", e gere a remessa novamente."));
    }
}

// ------------------------------------------------------------------ in the run

class VerificacoesNaExecucao : public ExecucaoFixture
{
protected:
    // The base fixture prepares the run. The tables are emptied, the default table is rebuilt, and
    // InstalarVerificacoesEAjustes hooks the checks into execucao, so BtnConfirmaClick runs them.
    void SetUp() override
    {
        ExecucaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* tabela :
            { "DESDIS", "DESORC", "DESCON", "FONTEREC_PADRAO", "ORDPAG", "RATEIO_PAGAMENTO" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        TClasseFonteRecPadrao().FontePadraoMS(QStringLiteral("2017"));
        InstalarVerificacoesEAjustes(execucao->Ganchos());
    }
};

TEST_F(VerificacoesNaExecucao, ErroParaComConfiguracoesInvalidas)
{
    // Group 9 does not exist, which makes an invalid configuration.
    banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) "
                                  "VALUES (1, 1, '9', '00', '000')"));
    EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Parada);
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Existem Configurações Inválidas!")));
    bool erro = false;
    // Saw checks only the text, so this loop also requires the "ERRO" caption on the same box.
    for (const ScriptedDialogs::Record& registro : dialogos->records)
        erro = erro
            || (registro.text == QStringLiteral("Existem Configurações Inválidas!")
                && registro.caption == QLatin1String("ERRO"));
    EXPECT_TRUE(erro);
    // The error log window is shown, confirming stays possible, and the file routine is never
    // called.
    EXPECT_TRUE(janela.chamadas.contains(QStringLiteral("MostrarLogErros")));
    EXPECT_TRUE(janela.confirmar);
    EXPECT_EQ(rotinaFalsa().chamadasIde, 0);
    EXPECT_TRUE(QFileInfo::exists(LogErros()));
}

TEST_F(VerificacoesNaExecucao, AdvertenciasNaoParam)
{
    // A revenue line whose nature the table lacks: a warning, and the files are written.
    banco->Execute(
        QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, COD_MS, EXTRA, FONGRUPO, FONCODIGO, VINGRUPO) "
                       "VALUES (1, 1, '98888888', 'N', '1', '00', '000')"));
    EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_FALSE(dialogos->Saw(QStringLiteral("Existem Configurações Inválidas!")));
    // The routine runs once despite the warning.
    EXPECT_EQ(rotinaFalsa().chamadasIde, 1);
    EXPECT_TRUE(dialogos->Saw(
        QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!")));
}

TEST_F(VerificacoesNaExecucao, PerguntaDoRateioParaOuDeixaSeguir)
{
    banco->Execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (41, 1, 'S', ?)"),
        { QDate(2017, 6, 5) });
    dialogos->choiceAnswers = { 0 };
    // Answer 0 stops the run before the routine.
    EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Parada);
    EXPECT_TRUE(janela.confirmar);
    EXPECT_EQ(rotinaFalsa().chamadasIde, 0);

    dialogos->choiceAnswers = { -1 }; // closed: the run goes on
    EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida);
    // The routine count was still 0 from the first click, so after this second click it is 1.
    EXPECT_EQ(rotinaFalsa().chamadasIde, 1);
}

} // namespace

} // namespace SICOM_UNITY_ID
