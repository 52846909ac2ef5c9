/*
 * Tests of the register of responsible persons (TFrmCadResponsavel), driven through its buttons
 * and fields and checked both on screen and by reading the RESPONSAVEIS table back with SQL. The
 * fixture below opens one window at a time into janela, seeds rows with Pessoa (in the current
 * base or in anterior, the previous year's base) and reads them with Valor and Linhas. Every
 * message box goes through the scripted dialogs, so a test sets its answers before the click and
 * reads the records after it. Rows must be seeded before Abrir, because opening reads the list and
 * also moves the entity blocks of TABEMPRESA into RESPONSAVEIS.
 */
#include "settings/TransicaoFixture.h"

#include "core/base/Relogio.h"
#include "core/data/BaseAnterior.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "settings/UCadResponsavel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::TestDatabase;
using sicom::test::TransicaoFixture;

namespace {

// The year is replaced only where it stands alone as four digits: in ARQ2017 and GORV2017 it
// follows letters and becomes 2016, while in "/lote120170" it sits inside the longer digit run
// 120170 and stays. A path with no year gives an empty result.
TEST(CaminhoBaseAnterior, TrocaOAnoOndeEleEstaSozinho)
{
    // Each case pairs a path with the path expected for the previous year; an empty expected path
    // means there is nowhere to look.
    const struct
    {
        const char* caminho;
        const char* esperado;
    } casos[] = {
        { "/gorv/base/ARQ2017/GORV2017.FDB", "/gorv/base/ARQ2016/GORV2016.FDB" },
        { "servidor:/dados/GORV2017.FDB", "servidor:/dados/GORV2016.FDB" },
        { "C:\\GORV_8\\base\\GORV2017.FDB", "C:\\GORV_8\\base\\GORV2016.FDB" },
        { "/lote120170/GORV2017.FDB", "/lote120170/GORV2016.FDB" }, // 2017 inside a longer number stays
        { "/gorv/base/GORV.FDB", "" }, // no year: nowhere to look
    };
    // Every path is checked against the year "2017", and the path is streamed so that a failure
    // names its case.
    for (const auto& caso : casos)
        EXPECT_EQ(CaminhoBaseAnterior(QString::fromLatin1(caso.caminho), QStringLiteral("2017")),
            QString::fromLatin1(caso.esperado))
            << caso.caminho;
    // AnoAnterior steps a numeric year down by one, and gives a null QString for text that is not
    // a year.
    EXPECT_EQ(AnoAnterior(QStringLiteral("2017")), QStringLiteral("2016"));
    EXPECT_EQ(AnoAnterior(QStringLiteral("xx")), QString());
}

// janela is a QPointer, so it turns null when its window is destroyed; a test that deletes the
// window itself leaves TearDown deleting null, which does nothing.
class ResponsaveisWindow : public TransicaoFixture
{
protected:
    // The window is deleted before the fixture's own teardown runs.
    void TearDown() override
    {
        delete janela.data();
        TransicaoFixture::TearDown();
    }

    // Each call makes a new window, and the one janela held before is not deleted here; a test
    // that opens a second window deletes the first itself beforehand.
    TFrmCadResponsavel& Abrir()
    {
        janela = new TFrmCadResponsavel;
        janela->show();
        return *janela;
    }

    // Inserts straight into the given base (banco or anterior) with TIPO_RELAT 'GESTOR' and
    // PROVIMENTO 'CARGO EFETIVO' fixed; the term dates default to empty QVariants.
    static void Pessoa(TestDatabase* base, int empresa, int codigo, const QString& nome,
        const QVariant& inicio = {}, const QVariant& fim = {})
    {
        base->Execute(
            QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT, PROVIMENTO, "
                           "DATA_INICIO, DATA_FIM) VALUES (?, ?, ?, 'GESTOR', 'CARGO EFETIVO', ?, ?)"),
            { empresa, codigo, nome, inicio, fim });
    }

    // Reads one column of one row. The column name is spliced into the SQL by arg and the two keys
    // are bound; after a delete, the tests read a null result as "no such person".
    QVariant Valor(const QString& coluna, int empresa, int codigo)
    {
        return banco->Scalar(
            QStringLiteral("SELECT %1 FROM RESPONSAVEIS WHERE EMPRESA = ? AND CODIGO = ?").arg(coluna),
            { empresa, codigo });
    }

    // Counts the rows of every entity together.
    int Linhas() { return banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS")).toInt(); }

    // EdtEMPRESAExit is called directly, as leaving the field would be, so LABELEMPRESA is filled
    // from the entity code before the other fields are set. Index 3 of CbTIPO_RELAT is stored as
    // 'GESTOR'.
    void Preencher(const QString& empresa, const QString& nome, const QString& cpf, int tipo)
    {
        janela->EdtEMPRESA->setText(empresa);
        janela->EdtEMPRESAExit();
        janela->EdtNOME->setText(nome);
        janela->EdtCPF->setText(cpf);
        janela->CbTIPO_RELAT->setCurrentIndex(tipo);
    }

    QPointer<TFrmCadResponsavel> janela;
};

// The entity blocks are split into columns on opening. "RUA 7 DE SETEMBRO 1234" gives NUMERO
// "1234", while "AV BRASIL 12345" gives "2345", the last four digits. "(67) 3333-4444" gives DDD
// "67" and FONE "33334444", the CEP keeps only its digits, and the e-mail is lower-cased.
TEST_F(ResponsaveisWindow, MigraOsBlocosDaEntidadeComNumeroETelefone)
{
    banco->Execute(QStringLiteral(
        "UPDATE TABEMPRESA SET NOME_GESTOR = 'JOAO DA SILVA', CARGO_GESTOR = 'PREFEITO', CPF_GESTOR = "
        "'529.982.247-25', "
        "END_GESTOR = 'RUA 7 DE SETEMBRO 1234', FONE_GESTOR = '(67) 3333-4444', CEP_GESTOR = '79000-000', "
        "EMAIL_GESTOR = 'Joao@Prefeitura.MS', INIMANDATO_GESTOR = '2017-01-01', FIMMANDATO_GESTOR = "
        "'2020-12-31' "
        "WHERE EMPRESA = 1"));
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET NOME_CONT = 'MARIA CONTADORA', CARGO_CONTADOR = "
                                  "'CONTADORA', END_CONT = 'AV BRASIL 12345', "
                                  "CRC_CONT = 'MS-009999', UF_CRC_CONT = 'MS' WHERE EMPRESA = 2"));
    TFrmCadResponsavel& j = Abrir();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    // Fatal, because the column checks below need both migrated rows.
    ASSERT_EQ(Linhas(), 2); // entity 3 has every block blank
    EXPECT_EQ(Valor(QStringLiteral("TIPO_RELAT"), 1, 1).toString(), QStringLiteral("GESTOR"));
    EXPECT_EQ(Valor(QStringLiteral("NUMERO"), 1, 1).toString(), QStringLiteral("1234"));
    EXPECT_EQ(Valor(QStringLiteral("DDDFONE"), 1, 1).toString(), QStringLiteral("67"));
    EXPECT_EQ(Valor(QStringLiteral("FONE"), 1, 1).toString(), QStringLiteral("33334444"));
    EXPECT_EQ(Valor(QStringLiteral("CEP"), 1, 1).toString(), QStringLiteral("79000000"));
    EXPECT_EQ(Valor(QStringLiteral("EMAIL"), 1, 1).toString(), QStringLiteral("joao@prefeitura.ms"));
    EXPECT_EQ(Valor(QStringLiteral("DATA_FIM"), 1, 1).toDate(), QDate(2020, 12, 31));
    EXPECT_TRUE(Valor(QStringLiteral("CRC"), 1, 1).isNull());
    EXPECT_EQ(Valor(QStringLiteral("TIPO_RELAT"), 2, 2).toString(), QStringLiteral("CONTADOR"));
    EXPECT_EQ(Valor(QStringLiteral("NUMERO"), 2, 2).toString(), QStringLiteral("2345"));
    EXPECT_EQ(Valor(QStringLiteral("CARGO"), 2, 2).toString(), QStringLiteral("CONTADORA"));
    EXPECT_EQ(Valor(QStringLiteral("CRC"), 2, 2).toString(), QStringLiteral("MS-009999"));
    EXPECT_EQ(j.LblRegistros->text(), QStringLiteral(".: 2 Registros encontrados."));
    // The window opens on the list's first person, not on empty fields.
    EXPECT_EQ(j.EdtNOME->text(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(j.LABELEMPRESA->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    // Page 1 of PageControl1 is captured under the list's name.
    Capturar(j, QStringLiteral("responsaveis_cadastro"));
    j.PageControl1->setCurrentIndex(1);
    Capturar(j, QStringLiteral("responsaveis_lista"));

    // A second opening finds the register filled and brings nothing again.
    delete janela.data();
    Abrir();
    EXPECT_EQ(Linhas(), 2);
}

// The base refuses the name 'FALHA', so the accountant of entity 2 fails. Entity 1's gestor is not
// kept either (no rows at all), and a single error box names the person and the entity.
TEST_F(ResponsaveisWindow, MigracaoRecusadaEDesfeitaEAvisada)
{
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET NOME_GESTOR = 'JOAO' WHERE EMPRESA = 1"));
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET NOME_CONT = 'FALHA' WHERE EMPRESA = 2"));
    Abrir();
    EXPECT_EQ(Linhas(), 0);
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("FALHA (entidade 2)")));
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Error);
}

// The new code is one over the highest code of every entity: the only row is code 7 at entity 2,
// so the person gets 8 although it goes into entity 1. BtnOk is enabled only while a record is
// being edited.
TEST_F(ResponsaveisWindow, IncluiComProximoCodigoEValidaCpfETipo)
{
    Pessoa(banco, 2, 7, QStringLiteral("OUTRO"));
    TFrmCadResponsavel& j = Abrir();
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_FALSE(j.PnTipoCargo->isEnabled());
    EXPECT_TRUE(j.ChkExcluirAnteriores->isEnabled());
    j.BtnInserir->click();
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.EdtCODIGO->text(), QStringLiteral("8")); // over every entity
    EXPECT_FALSE(j.EdtCODIGO->isEnabled());

    j.BtnOk->click();
    // The save checks run in the order the test follows: an empty entity, an entity with no
    // record, an invalid CPF, then a missing type.
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Código da Empresa do Responsável precisa ser Informado!")));
    // A code no entity has (its look-up closed without a choice) was stored as the person's entity.
    j.EdtEMPRESA->setText(QStringLiteral("123"));
    j.CbTIPO_RELAT->setCurrentIndex(3);
    j.BtnOk->click();
    EXPECT_TRUE(
        dialogos->Saw(QStringLiteral("O campo \"Entidade\" não corresponde a nenhum registro: \"123\".")))
        << dialogos->Texts().join(u'|').toStdString();
    // The seeded row is still the only one after each refused save.
    EXPECT_EQ(Linhas(), 1);
    Preencher(QStringLiteral("1"), QStringLiteral("ana souza"), QStringLiteral("529.982.247-24"), 3);
    EXPECT_EQ(j.LABELEMPRESA->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("CPF do Responsável Inválido!")));
    // A cleared CPF passes the check and is stored as NULL.
    j.EdtCPF->clear(); // a blank CPF is accepted
    j.CbTIPO_RELAT->setCurrentIndex(-1);
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Tipo de Cargo necessário informar!")));
    EXPECT_EQ(Linhas(), 1);
    j.CbTIPO_RELAT->setCurrentIndex(3);
    j.EdtEMAIL->setText(QStringLiteral("Ana@Mail.COM"));
    j.BtnOk->click();
    // BtnOk turns off again once the save succeeds; the name is stored upper-cased and the e-mail
    // lower-cased.
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_EQ(Valor(QStringLiteral("NOME"), 1, 8).toString(), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(Valor(QStringLiteral("TIPO_RELAT"), 1, 8).toString(), QStringLiteral("GESTOR"));
    EXPECT_EQ(Valor(QStringLiteral("EMAIL"), 1, 8).toString(), QStringLiteral("ana@mail.com"));
    EXPECT_TRUE(Valor(QStringLiteral("CPF"), 1, 8).isNull());
    EXPECT_EQ(j.LblRegistros->text(), QStringLiteral(".: 2 Registros encontrados."));
}

// A save the database refuses shows one box: the fixed prefix, then the database's own text.
TEST_F(ResponsaveisWindow, GravacaoRecusadaNaoPerdeODigitadoNemMostraSucesso)
{
    Pessoa(banco, 1, 1, QStringLiteral("PRIMEIRO"));
    TFrmCadResponsavel& j = Abrir();
    j.BtnInserir->click();
    Preencher(QStringLiteral("1"), QStringLiteral("FALHA"), QStringLiteral("52998224725"), 0);
    j.BtnOk->click();
    // The typed fields stay, edit mode stays, and no transaction is left open, so the next save
    // goes through; that save takes code 2 and stores the unmasked CPF as typed.
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("ERRO ao Salvar o Registro: ")));
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("falha de teste")));
    EXPECT_EQ(Linhas(), 1);
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.EdtNOME->text(), QStringLiteral("FALHA"));
    EXPECT_FALSE(DM->Conexao.InTransaction());
    j.EdtNOME->setText(QStringLiteral("SEGUNDO"));
    j.BtnOk->click();
    EXPECT_EQ(Valor(QStringLiteral("NOME"), 1, 2).toString(), QStringLiteral("SEGUNDO"));
    EXPECT_EQ(Valor(QStringLiteral("CPF"), 1, 2).toString(), QStringLiteral("52998224725"));
}

// "31022017" typed over a stored start of term was written as NULL with no message.
TEST_F(ResponsaveisWindow, DataInvalidaRecusadaSemApagarAGuardada)
{
    // 31 February is refused with a single box that names the field's label and shows the date
    // format expected. The stored date is unchanged and the field keeps the text as typed.
    Pessoa(banco, 1, 1, QStringLiteral("PRIMEIRO"), QDate(2017, 1, 1));
    TFrmCadResponsavel& j = Abrir();
    j.BtnPrimeiro->click();
    j.BtnAlterar->click();
    ASSERT_TRUE(j.BtnOk->isEnabled());
    j.EdtDATA_INICIO->setText(QStringLiteral("31022017"));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "Data inválida no campo \"Inicio do Mandato\": \"31022017\".\nInforme a data como 25/02/2017."));
    EXPECT_EQ(Valor(QStringLiteral("DATA_INICIO"), 1, 1).toDate(), QDate(2017, 1, 1));
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.EdtDATA_INICIO->text(), QStringLiteral("31022017"));
}

// An end of term a year before its start was saved (the organ record sends both); a text longer
// than its column was cut to fit without a word.
TEST_F(ResponsaveisWindow, FimDoMandatoAntesDoInicioETextoLongoRecusados)
{
    // An end a year before the start is refused, and the focus goes to the end field.
    Pessoa(banco, 1, 1, QStringLiteral("PRIMEIRO"), QDate(2017, 1, 1), QDate(2020, 12, 31));
    TFrmCadResponsavel& j = Abrir();
    j.BtnPrimeiro->click();
    j.BtnAlterar->click();
    ASSERT_TRUE(j.BtnOk->isEnabled());
    j.EdtDATA_FIM->setText(QStringLiteral("31/12/2016"));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("A data do campo \"Fim do Mandato\" (31/12/2016) é anterior à do campo \"Inicio do "
                       "Mandato\" (01/01/2017). Informe uma data igual ou posterior."));
    EXPECT_EQ(j.focusWidget(), j.EdtDATA_FIM);
    EXPECT_EQ(Valor(QStringLiteral("DATA_FIM"), 1, 1).toDate(), QDate(2020, 12, 31));

    // A start and an end on the same day pass the date check, but NUMERO holds at most 4
    // characters, so "12345" refuses the whole save: DATA_FIM also keeps its old value.
    j.EdtDATA_FIM->setText(QStringLiteral("01/01/2017")); // a term of one day is a term
    j.EdtNUMERO->setText(QStringLiteral("12345"));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "O campo \"Numero\" aceita no máximo 4 caracteres; o texto informado tem 5.\nEncurte-o "
            "para gravar."));
    EXPECT_EQ(j.EdtNUMERO->text(), QStringLiteral("12345"));
    EXPECT_EQ(Valor(QStringLiteral("DATA_FIM"), 1, 1).toDate(), QDate(2020, 12, 31));

    // With four digits both changes are written in one save.
    j.EdtNUMERO->setText(QStringLiteral("1234"));
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("DATA_FIM"), 1, 1).toDate(), QDate(2017, 1, 1));
    EXPECT_EQ(Valor(QStringLiteral("NUMERO"), 1, 1).toString(), QStringLiteral("1234"));
}

// Characters outside the database's code page became "?" while the window kept showing them.
TEST_F(ResponsaveisWindow, CaractereForaDoBancoRecusadoNomeandoCampoECaractere)
{
    // Only the first character outside the code page is named. In "JOÃO — TESTE € 😀 ŁÓDŹ" that is
    // 😀, since the same name without it is stored as typed below. BAIRRO stays NULL, and
    // BtnCancelar leaves edit mode before the next case.
    Pessoa(banco, 1, 1, QStringLiteral("PRIMEIRO"));
    TFrmCadResponsavel& j = Abrir();
    struct Caso
    {
        QLineEdit* campo;
        const char* digitado;
        const char* rotulo;
        const char* caractere;
    };
    const Caso casos[] = {
        { j.EdtNOME, "JOÃO — TESTE € 😀 ŁÓDŹ", "Nome do Responsável", "😀" },
        { j.EdtBAIRRO, "CENTRO Ł", "Bairro", "Ł" },
    };
    for (const Caso& caso : casos) {
        j.BtnPrimeiro->click();
        j.BtnAlterar->click();
        caso.campo->setText(QString::fromUtf8(caso.digitado));
        dialogos->records.clear();
        j.BtnOk->click();
        ASSERT_EQ(dialogos->records.size(), 1) << caso.rotulo;
        EXPECT_EQ(dialogos->records[0].text,
            QStringLiteral(
                "O campo \"%1\" contém o caractere \"%2\", que não pode ser gravado.\nRetire-o ou troque-o "
                "por outro.")
                .arg(QString::fromUtf8(caso.rotulo), QString::fromUtf8(caso.caractere)));
        EXPECT_EQ(Valor(QStringLiteral("NOME"), 1, 1).toString(), QStringLiteral("PRIMEIRO"));
        EXPECT_TRUE(Valor(QStringLiteral("BAIRRO"), 1, 1).isNull());
        j.BtnCancelar->click();
    }
    // What the code page holds is stored as typed.
    j.BtnPrimeiro->click();
    j.BtnAlterar->click();
    j.EdtNOME->setText(QString::fromUtf8("JOÃO — TESTE €"));
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("NOME"), 1, 1).toString(), QString::fromUtf8("JOÃO — TESTE €"));
}

// A question answered No deletes nothing. The question names the person selected on the list tab
// by Locate (code 2), and after Yes that row is gone and the count label follows.
TEST_F(ResponsaveisWindow, ExcluirPerguntaAntes)
{
    Pessoa(banco, 1, 1, QStringLiteral("PRIMEIRO"));
    Pessoa(banco, 2, 2, QStringLiteral("SEGUNDO"));
    TFrmCadResponsavel& j = Abrir();
    j.PageControl1->setCurrentIndex(1);
    j.CdsLista.Locate(QStringLiteral("CODIGO"), 2);
    dialogos->questionAnswers = { false };
    j.BtnExcluir->click();
    EXPECT_EQ(Linhas(), 2);
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].kind, QStringLiteral("question"));
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("SEGUNDO")));
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(Linhas(), 1);
    EXPECT_TRUE(Valor(QStringLiteral("NOME"), 2, 2).isNull());
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Responsável excluido com Sucesso!")));
    EXPECT_EQ(j.LblRegistros->text(), QStringLiteral(".: 1 Registros encontrados."));
}

// The search field is NOME by default and filters as soon as its text is set. "d'av" matches
// "BRUNO D'AVILA" despite the quote and the lower case, and shows no error box. Clearing it brings
// back all three rows for the navigation checks.
TEST_F(ResponsaveisWindow, PesquisaENavegacao)
{
    Pessoa(banco, 1, 1, QStringLiteral("ANA"));
    Pessoa(banco, 1, 2, QStringLiteral("BRUNO D'AVILA"));
    Pessoa(banco, 2, 3, QStringLiteral("CARLA"));
    TFrmCadResponsavel& j = Abrir();
    EXPECT_EQ(j.CbCampo->currentText(), QStringLiteral("NOME"));
    j.EdtPesquisa->setText(QStringLiteral("d'av")); // typed text goes as a value, quote and all
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(j.LblRegistros->text(), QStringLiteral(".: 1 Registros encontrados."));
    j.EdtPesquisa->clear();
    j.BtnPrimeiro->click();
    EXPECT_EQ(j.EdtNOME->text(), QStringLiteral("ANA"));
    j.BtnProximo->click();
    EXPECT_EQ(j.EdtNOME->text(), QStringLiteral("BRUNO D'AVILA"));
    j.BtnUltimo->click();
    EXPECT_EQ(j.EdtNOME->text(), QStringLiteral("CARLA"));
    // CARLA belongs to entity 2, whose name is shown.
    EXPECT_EQ(j.LABELEMPRESA->text(), QStringLiteral("CAMARA MUNICIPAL"));
    j.BtnAnterior->click();
    // Stepping back from CARLA (code 3) lands on code 2.
    EXPECT_EQ(j.EdtCODIGO->text(), QStringLiteral("2"));
}

// Without the tick, import adds only the keys the year lacks. The existing (1,1) keeps its
// corrected name, CPF and dates, while the missing (2,5) is added with its name, the dates of the
// current year and no PROVIMENTO, although Pessoa stored 'CARGO EFETIVO' in the previous base. The
// last box counts both.
TEST_F(ResponsaveisWindow, ImportaSoAsChavesQueFaltamSemTocarNasExistentes)
{
    // The mayor corrected in the new year keeps this year's person and CPF.
    Pessoa(banco, 1, 1, QStringLiteral("PREFEITO CORRIGIDO"), QDate(2017, 3, 1), QDate(2017, 6, 30));
    banco->Execute(QStringLiteral("UPDATE RESPONSAVEIS SET CPF = '111.444.777-35' WHERE EMPRESA = 1"));
    Pessoa(anterior, 1, 1, QStringLiteral("PREFEITO DE 2016"), QDate(2013, 1, 1), QDate(2016, 12, 31));
    anterior->Execute(QStringLiteral("UPDATE RESPONSAVEIS SET CPF = '529.982.247-25' WHERE EMPRESA = 1"));
    Pessoa(anterior, 2, 5, QStringLiteral("CONTADOR DE 2016"), QDate(2016, 1, 1), QDate(2016, 12, 31));
    TFrmCadResponsavel& j = Abrir();

    // A No to the question touches nothing, even with exclusion ticked; exactly one box is shown,
    // captioned "Importação".
    dialogos->questionAnswers = { false };
    j.ChkExcluirAnteriores->setChecked(true);
    j.BtnImportar->click();
    EXPECT_EQ(Linhas(), 1); // "Não" changes nothing, even with the box ticked
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Importação"));

    j.ChkExcluirAnteriores->setChecked(false);
    dialogos->questionAnswers = { true };
    j.BtnImportar->click();
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(Valor(QStringLiteral("NOME"), 1, 1).toString(), QStringLiteral("PREFEITO CORRIGIDO"));
    EXPECT_EQ(Valor(QStringLiteral("CPF"), 1, 1).toString(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(Valor(QStringLiteral("DATA_INICIO"), 1, 1).toDate(), QDate(2017, 3, 1));
    EXPECT_EQ(Valor(QStringLiteral("DATA_FIM"), 1, 1).toDate(), QDate(2017, 6, 30));
    EXPECT_EQ(Valor(QStringLiteral("NOME"), 2, 5).toString(), QStringLiteral("CONTADOR DE 2016"));
    EXPECT_EQ(Valor(QStringLiteral("DATA_INICIO"), 2, 5).toDate(), QDate(2017, 1, 1));
    EXPECT_EQ(Valor(QStringLiteral("DATA_FIM"), 2, 5).toDate(), QDate(2017, 12, 31));
    EXPECT_TRUE(Valor(QStringLiteral("PROVIMENTO"), 2, 5).isNull()); // not carried
    EXPECT_EQ(dialogos->records.last().text,
        QStringLiteral("Importação realizada com sucesso !\n\nIncluídos: 1. Já existentes, mantidos: 1."));
}

// With exclusion, every row of the year goes, including (3,9), which exists only in 2017, and the
// previous year's rows replace them with the start moved to 1 January 2017.
TEST_F(ResponsaveisWindow, ImportaComExclusaoTrocaOCadastroDoAnoPeloAnterior)
{
    Pessoa(banco, 1, 1, QStringLiteral("PREFEITO CORRIGIDO"), QDate(2017, 3, 1), QDate(2017, 6, 30));
    Pessoa(banco, 3, 9, QStringLiteral("SO EM 2017"));
    Pessoa(anterior, 1, 1, QStringLiteral("PREFEITO DE 2016"), QDate(2013, 1, 1), QDate(2016, 12, 31));
    TFrmCadResponsavel& j = Abrir();
    j.ChkExcluirAnteriores->setChecked(true);
    dialogos->questionAnswers = { true };
    j.BtnImportar->click();
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(Valor(QStringLiteral("NOME"), 1, 1).toString(), QStringLiteral("PREFEITO DE 2016"));
    EXPECT_EQ(Valor(QStringLiteral("DATA_INICIO"), 1, 1).toDate(), QDate(2017, 1, 1));
}

// ComAnterior(false) leaves no previous base. The single box names the year and contains the file
// name it looked for, and the year's row is untouched.
TEST_F(ResponsaveisWindow, ImportaSemBaseAnteriorAvisaOndeProcurou)
{
    ComAnterior(false);
    Pessoa(banco, 1, 1, QStringLiteral("FICA"));
    TFrmCadResponsavel& j = Abrir();
    j.ChkExcluirAnteriores->setChecked(true);
    dialogos->questionAnswers = { true };
    j.BtnImportar->click();
    EXPECT_EQ(Linhas(), 1);
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(
        dialogos->records[0].text.startsWith(QStringLiteral("Base de 2016 não encontrada. \nErro: ")));
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("GORV2016.FDB")));
}

// With CADCLI.MEXER set to '2016', import refuses. The window then closes itself from the event
// loop, so the test waits up to 60000 ms for it to hide; the row stays.
TEST_F(ResponsaveisWindow, ImportaEmOutroExercicioFechaSemTocarNaBase)
{
    banco->Execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2016'"));
    Pessoa(banco, 1, 1, QStringLiteral("FICA"));
    TFrmCadResponsavel& j = Abrir();
    j.ChkExcluirAnteriores->setChecked(true);
    dialogos->questionAnswers = { true };
    j.BtnImportar->click();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Configuração válida apenas no Exercício de 2017. ")));
    // The window closes itself from the event loop once the box is answered.
    EXPECT_TRUE(QTest::qWaitFor([&j] { return !j.isVisible(); }, 60000));
    EXPECT_EQ(Linhas(), 1);
}

// Letters were stored in "Cep" and "DDD", "31/12/99" became 31/12/2099 without a word, and the
// name's capitals made after the checks turned "ß" into "SS" and "µ" into a Greek letter that the
// database refused by the column's name: each field stores what was typed or is refused by its label.
TEST_F(ResponsaveisWindow, CamposGravadosComoDigitadosOuRecusadosPeloRotulo)
{
    Pessoa(banco, 1, 1, QStringLiteral("PRIMEIRO"));
    // The test clock is fixed for as long as this object lives, which is the whole test.
    const RelogioDeTeste relogio(QDateTime(QDate(2017, 8, 14), QTime(10, 0)));
    TFrmCadResponsavel& j = Abrir();
    struct Caso
    {
        QLineEdit* campo;
        const char* coluna;
        const char* digitado;
        const char* aviso; // empty: stored as gravado
        const char* gravado;
    };
    // aviso set means exactly that one box, the column still NULL and the text left in its field;
    // otherwise there is no box and the column reads back as gravado. "31/12/99" and "311299" are
    // refused as two-digit years, while "01/01/17" is stored as 2017-01-01. The name is
    // upper-cased and the e-mail lower-cased, with ß and µ kept in both.
    const Caso casos[] = {
        { j.EdtCEP, "CEP", "79OO2-1", "O campo \"Cep\" aceita somente algarismos: \"79OO2-1\".", "" },
        { j.EdtCEP, "CEP", "790021000", "O campo \"Cep\" aceita no máximo 8 algarismos: \"790021000\".", "" },
        { j.EdtCEP, "CEP", "79002100", "", "79002100" },
        { j.EdtDDDFONE, "DDDFONE", "6a", "O campo \"DDD\" aceita somente algarismos: \"6a\".", "" },
        { j.EdtDDDFONE, "DDDFONE", "67", "", "67" },
        { j.EdtDATA_INICIO, "DATA_INICIO", "31/12/99",
            "Ano de dois algarismos no campo \"Inicio do Mandato\": \"31/12/99\".\nInforme o ano com quatro "
            "algarismos, como 31/12/1999.",
            "" },
        { j.EdtDATA_INICIO, "DATA_INICIO", "311299",
            "Ano de dois algarismos no campo \"Inicio do Mandato\": \"311299\".\nInforme o ano com quatro "
            "algarismos, como 31/12/1999.",
            "" },
        { j.EdtDATA_INICIO, "DATA_INICIO", "01/01/17", "", "2017-01-01" },
        { j.EdtNOME, "NOME", "josé straße µ", "", "JOSÉ STRAßE µ" },
        { j.EdtEMAIL, "EMAIL", "ANA.ß@EXEMPLO.BR", "", "ana.ß@exemplo.br" },
    };
    for (const Caso& caso : casos) {
        j.BtnPrimeiro->click();
        j.BtnAlterar->click();
        caso.campo->setText(QString::fromUtf8(caso.digitado));
        dialogos->records.clear();
        j.BtnOk->click();
        const QVariant gravado = Valor(QLatin1String(caso.coluna), 1, 1);
        if (*caso.aviso) {
            EXPECT_EQ(dialogos->Texts(), QStringList { QString::fromUtf8(caso.aviso) }) << caso.digitado;
            EXPECT_TRUE(gravado.isNull()) << caso.digitado;
            EXPECT_EQ(caso.campo->text(), QString::fromUtf8(caso.digitado));
            // A refused case leaves edit mode before the next case starts from the first record.
            j.BtnCancelar->click();
            continue;
        }
        EXPECT_TRUE(dialogos->records.isEmpty())
            << caso.digitado << ": " << dialogos->Texts().join(u'|').toStdString();
        // Dates compare as ISO text; other columns are compared trimmed.
        const QString lido = gravado.typeId() == QMetaType::QDate ? gravado.toDate().toString(Qt::ISODate)
                                                                  : gravado.toString().trimmed();
        EXPECT_EQ(lido, QString::fromUtf8(caso.gravado)) << caso.digitado;
    }
}

} // namespace

namespace {

// A letter typed in the CPF was dropped when the field was left (the mask kept the digits, a
// valid number): it stays as typed and the save refuses it (read back by SQL).
TEST_F(ResponsaveisWindow, CpfComLetraFicaComoDigitadoERecusado)
{
    // EdtCPFExit is called as leaving the field would be: a text with a letter stays as typed, the
    // save refuses it with a single box, and the stored CPF stays NULL. Eleven digits alone are
    // masked as 529.982.247-24.
    Pessoa(banco, 1, 1, QStringLiteral("PRIMEIRO"));
    TFrmCadResponsavel& j = Abrir();
    j.BtnPrimeiro->click();
    j.BtnAlterar->click();
    j.EdtCPF->setText(QStringLiteral("52998224724x"));
    j.EdtCPFExit();
    EXPECT_EQ(j.EdtCPF->text(), QStringLiteral("52998224724x"));
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("CPF do Responsável Inválido!") });
    EXPECT_EQ(j.EdtCPF->text(), QStringLiteral("52998224724x"));
    EXPECT_TRUE(Valor(QStringLiteral("CPF"), 1, 1).isNull());
    // Digits alone are masked on leaving, as before.
    j.EdtCPF->setText(QStringLiteral("52998224724"));
    j.EdtCPFExit();
    EXPECT_EQ(j.EdtCPF->text(), QStringLiteral("529.982.247-24"));
    j.BtnCancelar->click();
}

} // namespace

namespace {

// The title bar's (and the program's) close while a person was typed lost it unasked: it asks,
// Cancelar keeps the window in edit mode, Não drops the person, Sim saves it (read back by SQL)
// unless a field refuses it, which keeps the window on it; with nothing typed it closes unasked.
TEST_F(ResponsaveisWindow, FecharPeloTituloDuranteAEdicaoPergunta)
{
    // Each case opens its own window and deletes it at the end, and the seeded person makes 1 the
    // base count. With the invalid CPF 529.982.247-24, Sim tries to save, the save is refused and
    // the window stays in edit mode. close() returns false exactly when the window stays.
    enum { Sim = 0, Nao = 1, Cancelar = 2, SemDigitar = -2 };
    struct Caso
    {
        int resposta;
        QString cpf;
        bool fica;
        bool gravado;
    };
    const Caso casos[] = {
        { SemDigitar, {}, false, false },
        { Cancelar, {}, true, false },
        { Nao, {}, false, false },
        { Sim, QStringLiteral("529.982.247-24"), true, false }, // CPF refused: the window stays
        { Sim, {}, false, true },
    };
    Pessoa(banco, 1, 1, QStringLiteral("PRIMEIRO"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.resposta) + " " + caso.cpf.toStdString());
        TFrmCadResponsavel& j = Abrir();
        j.BtnInserir->click();
        // SemDigitar only opens an insert: nothing is typed, so close asks nothing.
        if (caso.resposta != SemDigitar)
            Preencher(QStringLiteral("1"), QStringLiteral("SEGUNDO"), caso.cpf, 3);
        dialogos->records.clear();
        dialogos->choiceAnswers = { caso.resposta };
        const bool fechou = j.close();
        if (caso.resposta == SemDigitar)
            EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
        else
            EXPECT_EQ(dialogos->Texts().value(0), QStringLiteral("Gravar as alterações?"));
        EXPECT_EQ(fechou, !caso.fica);
        if (caso.fica) {
            EXPECT_TRUE(j.isVisible());
            EXPECT_TRUE(j.BtnOk->isEnabled());
            EXPECT_EQ(j.EdtNOME->text(), QStringLiteral("SEGUNDO"));
        }
        // Only a save that passes adds a second row, stored at code 2.
        EXPECT_EQ(Linhas(), caso.gravado ? 2 : 1);
        if (caso.gravado) {
            EXPECT_EQ(Valor(QStringLiteral("NOME"), 1, 2).toString(), QStringLiteral("SEGUNDO"));
        }
        delete janela.data();
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
