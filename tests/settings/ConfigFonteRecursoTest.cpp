/*
 * Sets up a standard table of revenue sources for 2017/MS and local names, then checks how the
 * source configuration window analyses and corrects budget lines. Each test inserts expense,
 * account or revenue lines through Despesa, Receita or direct SQL before it opens the window with
 * Abrir. It then runs the analysis and reads the problem rows with Problemas, or edits them
 * through the window's CdsFonteRecurso dataset or an F2 pick. The tests check the result in the
 * database with banco->Scalar and the messages shown through the recorded dialogs in dialogos. The
 * window lives in janela from Abrir until TearDown deletes it, so a test may close and reopen it.
 */
#include "settings/ConfiguracoesFixture.h"

#include "core/data/BaseDados.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "settings/UConfigFonteRecurso.h"
#include "settings/UPesqFonteRecurso.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

// A small standard table of 2017/MS: group 1, especificações 00 and 01, detalhamentos 000 and 510,
// and the natures below; local names agree with it unless a test says otherwise.
class ConfigFonteRecurso : public ConfiguracoesFixture
{
protected:
    // Runs once for the suite, after the base setup. It refuses any DESDIS update whose new row
    // has FICHA 99 and FONGRUPO '1'. AtualizacaoRecusadaParaNoPonto triggers this by moving ficha
    // 99 from group 2 to group 1.
    static void SetUpTestSuite()
    {
        ConfiguracoesFixture::SetUpTestSuite();
        RecusarAtualizacao(QStringLiteral("DESDIS"), QStringLiteral("NEW.FICHA = 99 AND NEW.FONGRUPO = '1'"));
    }

    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        // If the base setup has already failed fatally, the seeding is skipped. TearDown still
        // runs.
        if (HasFatalFailure())
            return;
        // Each table the tests read or write is emptied, so a test sees only the rows seeded below
        // plus its own.
        for (const char* tabela : { "FONTEREC_PADRAO", "FONGRUPO", "FONCODIGO", "VINGRUPO", "VINCODIGO",
                 "DESDIS", "DESORC", "DESCON", "RECDIS", "RECORC" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // Name rows have an empty natureza, and nature rows have an empty description.
        Padrao("1", "", "", "", "RECURSOS DO TESOURO");
        Padrao("", "00", "", "", "RECURSOS ORDINARIOS DO TESOURO MUNICIPAL");
        Padrao("", "01", "", "", "RECEITAS DE IMPOSTOS - EDUCACAO");
        Padrao("", "", "000", "", "SEM DETALHAMENTO");
        Padrao("", "", "510", "", "CONVENIOS DA UNIAO");
        // These nature rows say which group, especificação and detalhamento a revenue nature
        // accepts. "XXX" accepts any detalhamento and "5XX" accepts those starting with 5. For
        // example, nature 17210100 accepts 1.00.510 through 5XX, but 17220100 only lists 500, so
        // 1.00.510 fails for it. The nine-digit 911120200 is for natures beginning with 9.
        Padrao("1", "00", "XXX", "11120200", "");
        Padrao("1", "00", "5XX", "17210100", "");
        Padrao("1", "00", "500", "17220100", "");
        Padrao("2", "00", "XXX", "13110000", "");
        Padrao("1", "01", "XXX", "13120000", "");
        Padrao("1", "00", "XXX", "911120200", "");
        // Group 1 differs from its standard name only in case, and especificação 00 is shortened.
        // Group 2 and detalhamento 777 have no standard name row. NomesTrazidosDaTabelaPadrao
        // relies on these differences.
        Local("FONGRUPO", "FONGRUPODESC", "1", "Recursos do Tesouro");
        Local("FONGRUPO", "FONGRUPODESC", "2", "OUTRO GRUPO");
        Local("FONCODIGO", "FONCODIGODESC", "00", "RECURSOS ORDINARIOS DO TES. (abreviado)");
        Local("FONCODIGO", "FONCODIGODESC", "01", "RECEITAS DE IMPOSTOS - EDUCACAO");
        Local("VINGRUPO", "VINGRUPONOME", "000", "SEM DETALHAMENTO");
        Local("VINGRUPO", "VINGRUPONOME", "510", "CONVENIOS DA UNIAO");
        Local("VINGRUPO", "VINGRUPONOME", "777", "LOCAL SEM PADRAO");
    }
    void TearDown() override
    {
        // janela is a QPointer, so it is null if the window is already gone, and deleting null
        // does nothing. The window is deleted before the base TearDown.
        delete janela.data();
        ConfiguracoesFixture::TearDown();
    }

    // Every row is written for year 2017 and UF 'MS'. An empty argument is stored as an empty
    // string, which the table uses to mean "not this level".
    static void Padrao(const char* grupo, const char* especificacao, const char* detalhamento,
        const char* natureza, const char* descricao)
    {
        banco->Execute(
            QStringLiteral(
                "INSERT INTO FONTEREC_PADRAO (ANO, UF, FONGRUPO, FONCODIGO, VINGRUPO, NATUREZAREC, "
                "DESCRICAO) VALUES (2017, 'MS', ?, ?, ?, ?, ?)"),
            { grupo, especificacao, detalhamento, natureza, descricao });
    }
    // The table name doubles as its code column, so Local("FONGRUPO", "FONGRUPODESC", "1", …)
    // inserts FONGRUPO(FONGRUPO, FONGRUPODESC) = ('1', …).
    static void Local(const char* tabela, const char* nome, const char* codigo, const char* descricao)
    {
        banco->Execute(QStringLiteral("INSERT INTO %1 (%1, %2) VALUES (?, ?)")
                           .arg(QLatin1String(tabela), QLatin1String(nome)),
            { codigo, descricao });
    }
    // fonte must have exactly three dot-separated parts. For example, "1.01.777" becomes group 1,
    // especificação 01 and detalhamento 777. VINCODIGO is always '001'.
    static void Despesa(int ficha, int empresa, const char* catec, const char* fonte)
    {
        const QStringList partes = QString::fromLatin1(fonte).split(u'.');
        banco->Execute(
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, FONGRUPO, FONCODIGO, VINGRUPO, "
                           "VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, '001')"),
            { ficha, empresa, catec, partes[0], partes[1], partes[2] });
    }
    // Splits the source the same way as Despesa and stores the line as budgetary (EXTRA 'N').
    // codMs is stored as written, dots included.
    static void Receita(int ficha, int empresa, const char* codMs, const char* fonte)
    {
        const QStringList partes = QString::fromLatin1(fonte).split(u'.');
        banco->Execute(
            QStringLiteral(
                "INSERT INTO RECDIS (FICHA, EMPRESA, COD_MS, EXTRA, FONGRUPO, FONCODIGO, VINGRUPO, "
                "VINCODIGO) VALUES (?, ?, ?, 'N', ?, ?, ?, '001')"),
            { ficha, empresa, codMs, partes[0], partes[1], partes[2] });
    }

    // The window is kept in janela so TearDown can delete it. The returned reference is valid
    // until that happens.
    TFrmConfigFonteRecurso& Abrir()
    {
        auto* nova = new TFrmConfigFonteRecurso;
        janela = nova;
        nova->show();
        return *nova;
    }

    // Picks source "1" for the current row by F2, as the user does (not yet confirmed).
    static bool EscolherFonteUmComF2(TFrmConfigFonteRecurso& j)
    {
        // The handler passed to QuandoAbrir works on the search dialog: it moves to code "1" and
        // confirms. The tests assert that EscolherPara returns true afterwards.
        QuandoAbrir<TFrmPesqFonteRecurso>([](TFrmPesqFonteRecurso& p) {
            ASSERT_TRUE(p.Lista->Locate(QStringLiteral("CODIGO"), QStringLiteral("1")));
            p.BtnConfirmar->click();
        });
        return j.EscolherPara(Qt::Key_F2);
    }

    // Every problem row as "Tipo|Categoria|Empresa|Ficha|group|especificação|detalhamento|Erro".
    static QStringList Problemas(TFrmConfigFonteRecurso& j)
    {
        // Reads every row from first to Eof, in the dataset's own order. It puts the cursor back
        // on the first row so the caller's next Edit acts on that row.
        QStringList linhas;
        ClientDataSet& d = j.CdsFonteRecurso;
        for (d.First(); !d.Eof(); d.Next()) {
            QStringList campos;
            for (const char* campo : { "Tipo", "Categoria", "Empresa", "Ficha", "FonteGrupo",
                     "FonteEspecificacao", "FonteDetalhamento", "Erro" })
                campos << d.FieldByName(QLatin1String(campo)).AsString();
            linhas << campos.join(u'|');
        }
        d.First();
        return linhas;
    }

    // A QPointer, so it turns null by itself when the window is destroyed elsewhere.
    QPointer<TFrmConfigFonteRecurso> janela;
};

TEST_F(ConfigFonteRecurso, DespesasEContasContraATabelaPadrao)
{
    Despesa(1, 1, "33903000", "1.00.000"); // names agree (the 26th character on differs)
    Despesa(2, 1, "33903900", "2.00.000"); // group 2 has no standard row, but a local name
    Despesa(3, 2, "31901100", "1.01.777"); // detalhamento 777 only here
    banco->Execute(
        QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO) VALUES "
                       "('101', 1, '1', '09', '000', '001')")); // especificação 09 nowhere, unnamed
    auto& j = Abrir();
    // Before the analysis the grid has no rows.
    EXPECT_EQ(j.DbgFichas->model()->rowCount(), 0);
    j.BtnAnalisar->click();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Análise efetuada!")));
    // "X", "XX" or "XXX" marks the part that failed, and the other parts keep their codes. The
    // BANCO row comes from DESCON: its Ficha column holds account 101 and its Categoria is empty.
    // Ficha 1 is absent because it was accepted. The rows are compared in the window's own order.
    EXPECT_EQ(Problemas(j).join(u'\n').toStdString(),
        QStringList(
            { QStringLiteral("BANCO||1|101|1|XX|000|Especificação Inválido"),
                QStringLiteral(
                    "DESPESA|31901100|2|3|1|01|XXX|Detalhamento - Descrição do Detalhamento Inválido"),
                QStringLiteral("DESPESA|33903900|1|2|X|00|000|Grupo - Descrição do Grupo Inválido") })
            .join(u'\n')
            .toStdString());
    // The working file holds the list.
    ClientDataSet arquivo;
    // The working file is read back from the data folder. Its three records are the three problem
    // rows above.
    arquivo.LoadFromFile(PastaDados() + QStringLiteral("ERROS_FONTERECURSO.XML"));
    EXPECT_EQ(arquivo.RecordCount(), 3);
    ConfiguracoesFixture::Capturar(j, QStringLiteral("fonte_recurso"));
}

TEST_F(ConfigFonteRecurso, ReceitasPelaNatureza)
{
    struct Caso
    {
        const char* codMs;
        const char* fonte;
        const char* problema; // empty: accepted
    };
    // Fichas are numbered from 1 in array order, so the expected rows refer to them by position:
    // the fourth case is ficha 4, and so on. Problem rows show the code without dots, such as
    // 17220100.
    const Caso casos[] = {
        { "1112.02.00", "1.00.000", "" },
        { "91112.0200", "1.00.000", "" }, // nine digits for natures beginning with 9
        { "1721.01.00", "1.00.510", "" }, // 5XX takes 510
        { "1722.01.00", "1.00.510", "RECEITA|17220100|1|4|1|00|XXX|Detalhamento Inválido" },
        { "1311.00.00", "1.00.000", "RECEITA|13110000|1|5|X|00|000|Grupo Inválido" },
        { "1312.00.00", "1.00.000", "RECEITA|13120000|1|6|1|XX|000|Especificação Inválido" },
        { "1999.99.99", "1.00.000",
            "RECEITA|19999999|1|7|X|XX|XXX|Rúbrica inválida para consistência. Verifique em Configurações > "
            "Config. Receitas" },
        { "111", "1.00.000",
            "RECEITA|111|1|8|X|XX|XXX|Rúbrica inválida para consistência. Verifique em Configurações > "
            "Config. Receitas" },
        { "1723.01.00", "1.00.777", "RECEITA|17230100|1|9|1|00|XXX|Detalhamento Inválido" },
    };
    // Nature 17230100 gets group 1 and especificação 00 with detalhamentos 000 and 5XX, plus group
    // 2 with 100. Ficha 9, with 1.00.777, fails, and its CriterioDET lists only "000,5XX".
    Padrao("1", "00", "000", "17230100", "");
    Padrao("1", "00", "5XX", "17230100", "");
    Padrao("2", "00", "100", "17230100", ""); // another group: not offered
    int ficha = 1;
    QStringList esperados;
    for (const Caso& caso : casos) {
        Receita(ficha++, 1, caso.codMs, caso.fonte);
        if (*caso.problema)
            esperados << QString::fromUtf8(caso.problema);
    }
    auto& j = Abrir();
    j.Analisar();
    // Both sides are sorted, so only the set of problem rows is compared, not their order.
    esperados.sort();
    QStringList obtidos = Problemas(j);
    obtidos.sort();
    EXPECT_EQ(obtidos, esperados);
    ClientDataSet& d = j.CdsFonteRecurso;
    // Ficha 7 (1999.99.99) matches no nature at all, so it is flagged on the category and not on
    // the group.
    ASSERT_TRUE(d.Locate(QStringLiteral("Ficha"), QStringLiteral("7")));
    EXPECT_TRUE(d.FieldByName(QStringLiteral("ERRO_CATEC")).AsBoolean());
    EXPECT_FALSE(d.FieldByName(QStringLiteral("ERRO_GRUPO")).AsBoolean());
    // Ficha 5's nature 13110000 only has a group 2 row, so the group shows X and the offered group
    // is "2". Ficha 6's nature 13120000 only allows especificação 01.
    ASSERT_TRUE(d.Locate(QStringLiteral("Ficha"), QStringLiteral("5")));
    EXPECT_EQ(d.FieldByName(QStringLiteral("CriterioGRU")).AsString(), QStringLiteral("2"));
    ASSERT_TRUE(d.Locate(QStringLiteral("Ficha"), QStringLiteral("6")));
    EXPECT_EQ(d.FieldByName(QStringLiteral("CriterioESP")).AsString(), QStringLiteral("01"));
    // F4 offers the details the nature's rows with the line's group and especificação allow.
    ASSERT_TRUE(d.Locate(QStringLiteral("Ficha"), QStringLiteral("4")));
    // Ficha 4's nature 17220100 allows only detalhamento 500 under group 1 and especificação 00.
    EXPECT_EQ(d.FieldByName(QStringLiteral("CriterioDET")).AsString(), QStringLiteral("500"));
    ASSERT_TRUE(d.Locate(QStringLiteral("Ficha"), QStringLiteral("9")));
    EXPECT_EQ(d.FieldByName(QStringLiteral("CriterioDET")).AsString(), QStringLiteral("000,5XX"));

    // The category filter: blanks show everything, "311" the categories holding it.
    j.CampoPesq->setText(QStringLiteral("311"));
    // Among the problem categories only 13110000 (ficha 5) contains "311". 13120000 does not,
    // because its digits run 1-3-1-2.
    EXPECT_EQ(j.DbgFichas->model()->rowCount(), 1);
    j.CampoPesq->setText(QStringLiteral("  "));
    // Spaces count as blank, so all six problem rows come back.
    EXPECT_EQ(j.DbgFichas->model()->rowCount(), int(esperados.size()));
}

TEST_F(ConfigFonteRecurso, ConfirmarReescreveALinhaDaEntidade)
{
    Despesa(2, 1, "33903900", "2.00.000");
    Despesa(3, 1, "31901100", "1.00.777");
    // The same line number in another entity's budget stays as it is.
    for (const auto& [id, empresa] : { std::pair { 1, 1 }, std::pair { 2, 2 } })
        banco->Execute(
            QStringLiteral(
                "INSERT INTO DESORC (ID, FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (?, "
                "2, ?, '2', '00', '000')"),
            { id, empresa });
    Receita(7, 1, "1999.99.99", "1.00.000");
    auto& j = Abrir();
    j.Analisar();
    ClientDataSet& d = j.CdsFonteRecurso;
    // Picking a detalhamento also sets the sub-detalhamento to "000". That is why ficha 3 ends up
    // with VINGRUPO||VINCODIGO = "510000".
    auto escolher = [&d](const char* ficha, const char* campo, const char* valor) {
        ASSERT_TRUE(d.Locate(QStringLiteral("Ficha"), QString::fromLatin1(ficha)));
        d.Edit();
        d.FieldByName(QLatin1String(campo)).SetValue(QString::fromLatin1(valor));
        if (QLatin1String(campo) == u"FonteDetalhamento")
            d.FieldByName(QStringLiteral("FonteSubDetalhamento")).SetValue(QStringLiteral("000"));
        d.Post();
    };
    escolher("2", "FonteGrupo", "1");
    escolher("3", "FonteDetalhamento", "510"); // group 510 has no code yet
    escolher("7", "FonteGrupo", "1"); // a missing nature is never rewritten
    // The records are cleared so the success message checked next can only come from the Confirmar
    // click.
    dialogos->records.clear();
    j.BtnConfirma->click();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Atualização Efetuada!")));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT FONGRUPO FROM DESDIS WHERE FICHA = 2")).toString(),
        QStringLiteral("1"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT FONGRUPO FROM DESORC WHERE ID = 1")).toString(),
        QStringLiteral("1"));
    // The DESORC row with ID 2 belongs to entity 2, so it keeps group 2 although its ficha is also
    // 2.
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT FONGRUPO FROM DESORC WHERE ID = 2")).toString(),
        QStringLiteral("2"));
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT VINGRUPO || VINCODIGO FROM DESDIS WHERE FICHA = 3")).toString(),
        QStringLiteral("510000"));
    // The new VINCODIGO row for group 510 gets a name cut to 40 characters. "recursos que não se
    // enquadram nos detalh" is exactly 40.
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '510'"))
                  .toString(),
        QStringLiteral("recursos que não se enquadram nos detalh"));
    // The group picked for revenue ficha 7 is written to RECDIS even though its nature stays
    // unmatched.
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT FONGRUPO FROM RECDIS WHERE FICHA = 7")).toString(),
        QStringLiteral("1"));
    // Analysed again: only the revenue line with no nature is left.
    EXPECT_EQ(Problemas(j).size(), 1);
}

TEST_F(ConfigFonteRecurso, AtualizacaoRecusadaParaNoPonto)
{
    Despesa(99, 1, "33903900", "2.00.000");
    auto& j = Abrir();
    j.Analisar();
    ClientDataSet& d = j.CdsFonteRecurso;
    d.First();
    d.Edit();
    d.FieldByName(QStringLiteral("FonteGrupo")).SetValue(QStringLiteral("1"));
    d.Post();
    dialogos->records.clear();
    j.BtnConfirma->click();
    // The refused update produces exactly one message. It starts with the fixed text, followed by
    // "\r" and the database's reason.
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(
        QStringLiteral("Erro na atualização da Fonte de Recurso na Despesa.\rErro: ")));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT FONGRUPO FROM DESDIS WHERE FICHA = 99")).toString(),
        QStringLiteral("2"));
    // After the failure the database keeps group 2 and no transaction is left open.
    EXPECT_FALSE(DM->Conexao.InTransaction());
}

TEST_F(ConfigFonteRecurso, NomesTrazidosDaTabelaPadrao)
{
    // Only the name row of detalhamento 510 (empty NATUREZAREC) gets a longer description, and the
    // nature rows keep theirs.
    banco->Execute(
        QStringLiteral(
            "UPDATE FONTEREC_PADRAO SET DESCRICAO = ? WHERE VINGRUPO = '510' AND NATUREZAREC = ''"),
        { QStringLiteral("TRANSFERENCIAS DE CONVENIOS DA UNIAO PARA A SAUDE E OUTROS") });
    auto& j = Abrir();
    // The first question is answered with no, and both names stay as typed.
    dialogos->questionAnswers = { false };
    j.BtnDescricaoFR->click();
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '1'")).toString(),
        QStringLiteral("Recursos do Tesouro"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '00'"))
                  .toString(),
        QStringLiteral("RECURSOS ORDINARIOS DO TES. (abreviado)"));
    // With yes, names are copied from the standard table unless they differ only in case or have
    // no standard row. Especificação 00 gets the full name. Detalhamento 510 gets the new text cut
    // to 40 characters: "TRANSFERENCIAS DE CONVENIOS DA UNIAO PAR".
    dialogos->questionAnswers = { true };
    j.BtnDescricaoFR->click();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Procedimento finalizado!")));
    // A name that differs only in case is left as typed; one without a standard row as well.
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '1'")).toString(),
        QStringLiteral("Recursos do Tesouro"));
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '2'")).toString(),
        QStringLiteral("OUTRO GRUPO"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '00'"))
                  .toString(),
        QStringLiteral("RECURSOS ORDINARIOS DO TESOURO MUNICIPAL"));
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '510'")).toString(),
        QStringLiteral("TRANSFERENCIAS DE CONVENIOS DA UNIAO PAR"));
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '777'")).toString(),
        QStringLiteral("LOCAL SEM PADRAO"));
}

TEST_F(ConfigFonteRecurso, F2EscolheOGrupo)
{
    Despesa(2, 1, "33903900", "2.00.000");
    auto& j = Abrir();
    j.Analisar();
    QuandoAbrir<TFrmPesqFonteRecurso>([](TFrmPesqFonteRecurso& p) {
        ConfiguracoesFixture::Capturar(p, QStringLiteral("pesquisa_fonte"));
        ASSERT_TRUE(p.Lista->Locate(QStringLiteral("CODIGO"), QStringLiteral("1")));
        p.BtnConfirmar->click();
    });
    // The handler set just above runs when F2 opens the search. After it, the current row's group
    // is "1".
    EXPECT_TRUE(j.EscolherPara(Qt::Key_F2));
    EXPECT_EQ(j.CdsFonteRecurso.FieldByName(QStringLiteral("FonteGrupo")).AsString(), QStringLiteral("1"));
    // F3 on an especificação that did not fail does nothing.
    EXPECT_TRUE(j.EscolherPara(Qt::Key_F3));
    EXPECT_EQ(
        j.CdsFonteRecurso.FieldByName(QStringLiteral("FonteEspecificacao")).AsString(), QStringLiteral("00"));
}

// The codes picked reach the working file as the window closes (not only when it is destroyed);
// a file that cannot be written is told then, and the window closes all the same.
TEST_F(ConfigFonteRecurso, FecharGravaALista)
{
    Despesa(2, 1, "33903900", "2.00.000");
    auto& j = Abrir();
    j.Analisar();
    const QString caminho = PastaDados() + QStringLiteral("ERROS_FONTERECURSO.XML");
    auto grupoNoArquivo = [&caminho] {
        ClientDataSet lido;
        lido.LoadFromFile(caminho);
        return lido.FieldByName(QStringLiteral("FonteGrupo")).AsString();
    };
    // Right after the analysis the file holds the failing group as "X".
    ASSERT_EQ(grupoNoArquivo(), QStringLiteral("X"));
    ASSERT_TRUE(EscolherFonteUmComF2(j));
    // An F2 pick alone does not rewrite the file.
    EXPECT_EQ(grupoNoArquivo(), QStringLiteral("X"));
    // The pick is not written to the budget line: asked first (Não closes without writing it).
    dialogos->choiceAnswers = { 1 };
    j.BtnFechar->click();
    EXPECT_EQ(dialogos->Texts().value(0), QStringLiteral("Gravar as alterações?"));
    EXPECT_FALSE(j.isVisible());
    // After the window closes, the file holds the picked group "1".
    EXPECT_EQ(grupoNoArquivo(), QStringLiteral("1"));

    // Opened again and analysed, then closed over a folder where the file should be.
    j.show();
    j.Analisar();
    // A folder with the file's name means the save on close has to fail.
    ASSERT_TRUE(QFile::remove(caminho));
    ASSERT_TRUE(QDir().mkdir(caminho));
    dialogos->records.clear();
    j.BtnFechar->click();
    EXPECT_FALSE(j.isVisible());
    // Exactly one message, which names the file. The window is hidden anyway.
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("ERROS_FONTERECURSO.XML")))
        << dialogos->records[0].text.toStdString();
    // Removes the folder so the data folder no longer holds a directory where the file belongs.
    QDir(caminho).removeRecursively();
}

TEST_F(ConfigFonteRecurso, JanelaCabeEmTelaDe1366Por768)
{
    Receita(1, 1, "1722.01.00", "1.00.510");
    auto& j = Abrir();
    j.Analisar();
    // The minimum size must fit the screen before the window is resized to it.
    EXPECT_LE(j.minimumSizeHint().width(), 1366);
    EXPECT_LE(j.minimumSizeHint().height(), 768);
    j.resize(1366, 768);
    // Lets the layout take the new size before positions are read.
    QCoreApplication::processEvents();
    // "Fechar" inside the window, and the link on a line of its own above the buttons.
    const QRect fechar(j.BtnFechar->mapTo(&j, QPoint(0, 0)), j.BtnFechar->size());
    EXPECT_TRUE(j.rect().contains(fechar)) << fechar.x() << "," << fechar.right();
    EXPECT_LT(j.LblPortaria->mapTo(&j, QPoint(0, 0)).y(), j.BtnAnalisar->mapTo(&j, QPoint(0, 0)).y());
    ConfiguracoesFixture::Capturar(j, QStringLiteral("config_fonte_recurso_1366"));
}

// The court's document opens through the program's dialogs, which tell the user when the
// browser cannot be started.
TEST_F(ConfigFonteRecurso, LinkQueNaoAbreEAvisado)
{
    auto& j = Abrir();
    dialogos->records.clear();
    // The dialog stub reports that the URL could not be opened.
    dialogos->openUrlResult = false;
    emit j.LblPortaria->linkActivated(QStringLiteral("https://www.tce.ms.gov.br/"));
    // Two records in order: the request to open the URL, then an error message that repeats the
    // URL and mentions the browser.
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_EQ(dialogos->records[0].kind, QStringLiteral("url"));
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("https://www.tce.ms.gov.br/"));
    EXPECT_EQ(dialogos->records[1].icon, MessageIcon::Error);
    EXPECT_TRUE(dialogos->records[1].text.contains(QStringLiteral("https://www.tce.ms.gov.br/")));
    EXPECT_TRUE(dialogos->records[1].text.contains(QStringLiteral("navegador")));
}

TEST_F(ConfigFonteRecurso, PesquisaDeEspecificacaoRestrita)
{
    // The third argument is a quoted SQL literal. With "'01'" only one of the two seeded
    // especificações (00 and 01) is listed, and with an empty string both are listed.
    TFrmPesqFonteRecurso p(nullptr, QStringLiteral("FONCODIGO"), QStringLiteral("'01'"));
    p.show();
    EXPECT_EQ(p.Lista->RecordCount(), 1);
    TFrmPesqFonteRecurso todos(nullptr, QStringLiteral("FONCODIGO"), QString());
    todos.show();
    EXPECT_EQ(todos.Lista->RecordCount(), 2);
}

// An F2 pick not written by "Confirmar" was dropped by "Fechar" (and by the title bar or the
// program's close) without a word: Cancelar keeps the window, Sim writes it to the budget line
// (read back by SQL).
TEST_F(ConfigFonteRecurso, EscolhaNaoConfirmadaPerguntaAoFechar)
{
    Despesa(2, 1, "33903900", "2.00.000");
    auto& j = Abrir();
    j.Analisar();
    ASSERT_TRUE(EscolherFonteUmComF2(j));
    dialogos->records.clear();
    // Answer 2 is Cancelar. j.close() asks the same question as the Fechar button.
    dialogos->choiceAnswers = { 2 };
    j.close();
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Gravar as alterações?") });
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT FONGRUPO FROM DESDIS WHERE FICHA = 2")).toString(),
        QStringLiteral("2"));
    dialogos->records.clear();
    // Answer 0 is Sim: the pick is written, the success message follows, and the window closes.
    dialogos->choiceAnswers = { 0 };
    j.BtnFechar->click();
    EXPECT_EQ(dialogos->Texts().value(0), QStringLiteral("Gravar as alterações?"));
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Atualização Efetuada!")));
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT FONGRUPO FROM DESDIS WHERE FICHA = 2")).toString(),
        QStringLiteral("1"));
}

// "Padrão" rebuilt the standard table under an F2 pick not yet written without a word: asked
// first; Cancelar leaves the table and the pick as they are, Sim writes the pick (read back by
// SQL) before the table is rebuilt.
TEST_F(ConfigFonteRecurso, PadraoPerguntaPelaEscolhaNaoConfirmada)
{
    Despesa(2, 1, "33903900", "2.00.000");
    auto& j = Abrir();
    j.Analisar();
    ASSERT_TRUE(EscolherFonteUmComF2(j));
    // The row count of FONTEREC_PADRAO shows whether "Padrão" rebuilt the standard table.
    const QString padroes = QStringLiteral("SELECT COUNT(*) FROM FONTEREC_PADRAO");
    const QString grupo = QStringLiteral("SELECT FONGRUPO FROM DESDIS WHERE FICHA = 2");
    const int antes = banco->Scalar(padroes).toInt();
    dialogos->records.clear();
    dialogos->choiceAnswers = { 2 };
    j.BtnPadrao->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Gravar as alterações?") });
    EXPECT_EQ(banco->Scalar(padroes).toInt(), antes);
    // After Cancelar the pick is still in the window's dataset, but it has not been written to
    // DESDIS.
    EXPECT_EQ(j.CdsFonteRecurso.FieldByName(QStringLiteral("FonteGrupo")).AsString(), QStringLiteral("1"));
    EXPECT_EQ(banco->Scalar(grupo).toString(), QStringLiteral("2"));
    dialogos->records.clear();
    dialogos->choiceAnswers = { 0 };
    j.BtnPadrao->click();
    EXPECT_EQ(dialogos->Texts().value(0), QStringLiteral("Gravar as alterações?"));
    EXPECT_EQ(banco->Scalar(grupo).toString(), QStringLiteral("1"));
    // After Sim the pick is written first, and then the table count changes.
    EXPECT_NE(banco->Scalar(padroes).toInt(), antes);
}

} // namespace

} // namespace SICOM_UNITY_ID
