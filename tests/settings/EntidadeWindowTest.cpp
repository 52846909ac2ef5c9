/*
 * Checks the entity settings window TFrmEntidade through its buttons, organ combo and edit fields,
 * against the fixture's database and an organ-type file written for municipality 91. Each test
 * opens a window that only hides on close. IrPara moves the shared DM->CdsEntidade to an entity,
 * Alterar enters edit mode and Ok confirms. The test then checks the dialogs raised, the widgets'
 * state and the TABEMPRESA row. A closing test, outside the fixture, matches the demo base's
 * entity types against TiposEntidadeBalanco.
 */
#include "settings/ConfiguracoesFixture.h"

#include "common/BaseDemo.h"
#include "core/data/BaseDados.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "settings/TipoOrgao.h"
#include "settings/UEntidade.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

class EntidadeWindow : public ConfiguracoesFixture
{
protected:
    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Only rows of the municipality set here reach the organ combo: the 143 row is left out,
        // and the other four appear in file order.
        DefinirMunicipio(91);
        // Each row gives municipality code and name, organ code and name, then type code and name;
        // organ 100 has type 99 and organ 10 type 10.
        EscreverTipoOrgao({ { 91, "CAMPO VERDE", 1, "PREFEITURA", 1, "PODER EXECUTIVO" },
            { 91, "CAMPO VERDE", 2, "CAMARA", 2, "PODER LEGISLATIVO" },
            { 143, "OUTRO MUNICIPIO", 3, "OUTRA PREFEITURA", 1, "PODER EXECUTIVO" },
            { 91, "CAMPO VERDE", 100, "SECRETARIA DE OBRAS", 99, "SECRETARIA MUNICIPAL" },
            { 91, "CAMPO VERDE", 10, "FUNDO DE SAUDE", 10, "FMS - FUNDO MUNICIPAL DE SAÚDE" } });
    }

    void TearDown() override
    {
        delete janela.data();
        ConfiguracoesFixture::TearDown();
    }

    TFrmEntidade& Abrir()
    {
        janela = new TFrmEntidade;
        // Closing must only hide the window, so tests can check isVisible after Fechar and
        // TearDown still finds it through the QPointer.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->resize(1100, 640);
        janela->show();
        return *janela;
    }

    void IrPara(int empresa)
    {
        // Locates the entity in the shared dataset, then Pesquisar_Orgao refreshes the organ combo
        // and label for that record; a failed Locate returns from this helper only.
        ASSERT_TRUE(DM->CdsEntidade.Locate("EMPRESA", empresa));
        janela->Pesquisar_Orgao();
    }

    void Escolher(const QString& entrada)
    {
        // Chooses by exact item text, then runs CbEntChange, which fills the type label and
        // EdtTIPO_TCE as later checks show; the message prints the text when no item matches.
        const int indice = janela->CbEnt->findText(entrada);
        ASSERT_GE(indice, 0) << entrada.toStdString();
        janela->CbEnt->setCurrentIndex(indice);
        janela->CbEntChange();
    }

    // Null until Abrir; TearDown and the loop in OrgaoForaDoArquivoMostraNenhumAteEscolher delete
    // through it.
    QPointer<TFrmEntidade> janela;
};

TEST_F(EntidadeWindow, SemArquivoDeTiposAvisaEFecha)
{
    // Without the organ-type file the window warns once and closes.
    QFile::remove(PastaDados() + QStringLiteral("TIPO_ORGAO.XML"));
    TFrmEntidade& j = Abrir();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "Cadastro de TIPO DE ORGAO ainda não definido.\r\rEntre em Configurações > \"Municipio/Tipo "
            "de Orgão\" para criar a nova tabela de inserção de Códigos e volte a abrir esta janela."));
    // Visibility is checked only after pending events have run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(j.isVisible());
}

TEST_F(EntidadeWindow, AberturaMostraOOrgaoDaEntidadeSoDoMunicipio)
{
    TFrmEntidade& j = Abrir();
    EXPECT_TRUE(dialogos->records.isEmpty());
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Configurações da Entidade"));
    QStringList itens;
    for (int i = 0; i < j.CbEnt->count(); ++i)
        itens << j.CbEnt->itemText(i);
    // Only the four municipality-91 organs are listed; entity 1 opens on organ 1 with its type
    // label, and the combo stays disabled until Alterar.
    EXPECT_EQ(itens,
        QStringList({ "1 - PREFEITURA", "2 - CAMARA", "100 - SECRETARIA DE OBRAS", "10 - FUNDO DE SAUDE" }));
    EXPECT_EQ(j.CbEnt->currentIndex(), 0);
    EXPECT_EQ(j.LblTipoOrgao->text(), QStringLiteral("1 - PODER EXECUTIVO"));
    EXPECT_FALSE(j.CbEnt->isEnabled());
    EXPECT_TRUE(j.BtnAlterar->isEnabled());
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.EdtNOME->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(j.DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Cod. Orgão"));

    // Moving to entity 2 reloads the combo and label for its organ 2.
    IrPara(2);
    EXPECT_EQ(j.CbEnt->currentText(), QStringLiteral("2 - CAMARA"));
    EXPECT_EQ(j.LblTipoOrgao->text(), QStringLiteral("2 - PODER LEGISLATIVO"));
}

TEST_F(EntidadeWindow, SemOrgaoMostraNenhumERecusaConfirmar)
{
    TFrmEntidade& j = Abrir();
    // Entity 3 has no organ: the combo shows no item, and Ok is refused with an error while
    // staying enabled for another try.
    IrPara(3);
    EXPECT_EQ(j.CbEnt->currentIndex(), -1);
    EXPECT_EQ(j.LblTipoOrgao->text(), QStringLiteral("Nenhum Orgão foi escolhido..."));
    j.BtnAlterar->click();
    EXPECT_TRUE(j.CbEnt->isEnabled());
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(j.CbEnt->currentIndex(), -1);
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "O campo Orgão da Entidade é de preenchimento obrigatório para validação dos arquivos SICOM"));
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Error);
    EXPECT_TRUE(j.BtnOk->isEnabled());
}

TEST_F(EntidadeWindow, OrgaoForaDoArquivoMostraNenhumAteEscolher)
{
    // Organ 3 belongs to another municipality of the file; 77 is in no row.
    for (const int orgao : { 3, 77 }) {
        SCOPED_TRACE(orgao);
        banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = 3"), { orgao });
        // Clearing entity 1's organ frees organ 1, which the duplicate-code check would otherwise
        // refuse when entity 3 picks it below.
        banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 1"));
        // Each pass reopens the window and clears the dialog log, so the counts below belong to
        // this pass alone.
        delete janela.data();
        dialogos->records.clear();
        TFrmEntidade& j = Abrir();
        IrPara(3);
        EXPECT_EQ(j.CbEnt->currentIndex(), -1);
        EXPECT_EQ(j.LblTipoOrgao->text(), QStringLiteral("Nenhum Orgão foi escolhido..."));
        j.BtnAlterar->click();
        EXPECT_EQ(j.CbEnt->currentIndex(), -1);
        j.BtnOk->click();
        ASSERT_EQ(dialogos->records.size(), 1);
        EXPECT_EQ(dialogos->records[0].text,
            QStringLiteral("O campo Orgão da Entidade é de preenchimento obrigatório para validação dos "
                           "arquivos SICOM"));
        // The refused confirm leaves the stored code as it was, known or not.
        EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3")).toInt(),
            orgao);
        // Picking one saves the organ picked.
        Escolher(QStringLiteral("1 - PREFEITURA"));
        dialogos->records.clear();
        j.BtnOk->click();
        EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
        EXPECT_EQ(
            banco->Scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3")).toInt(), 1);
    }
}

TEST_F(EntidadeWindow, EscolherOrgaoGravaCodigoTipoEUnidadeVazia)
{
    TFrmEntidade& j = Abrir();
    IrPara(3);
    j.BtnAlterar->click();
    // A CNPJ with valid check digits, so that only the unit check can refuse.
    j.EdtCGC->setText(QStringLiteral("11.222.333/0001-81"));
    Escolher(QStringLiteral("100 - SECRETARIA DE OBRAS"));
    // Organ 100's type 99 fills the label and EdtTIPO_TCE at once, while the unit stays empty
    // until CbEntExit copies the organ code, 100, into it.
    EXPECT_EQ(j.LblTipoOrgao->text(), QStringLiteral("99 - SECRETARIA MUNICIPAL"));
    EXPECT_EQ(j.EdtTIPO_TCE->text(), QStringLiteral("99"));
    EXPECT_TRUE(j.EdtCOD_UNID->text().isEmpty());
    j.CbEntExit();
    EXPECT_EQ(j.EdtCOD_UNID->text(), QStringLiteral("100"));
    j.EdtCOD_TCE->setText(QStringLiteral("00"));
    // Index 10 of this combo is read back below as TIPO_TCE2 '11'.
    j.CbTIPO_TCE2->setCurrentIndex(10);
    Capturar(j, QStringLiteral("entidade"));
    // The organ's code copied into the unit does not fit the files' two digits: said, not cut.
    j.BtnOk->click();
    EXPECT_EQ(dialogos->Texts(),
        QStringList { QStringLiteral("O campo \"Unid. Orçam.\" aceita no máximo 2 algarismos: \"100\".") });
    dialogos->records.clear();
    j.EdtCOD_UNID->setText(QStringLiteral("10"));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    // After the save the window leaves edit mode, and the combo holds only the chosen organ.
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_FALSE(j.CbEnt->isEnabled());
    ASSERT_EQ(j.CbEnt->count(), 1);
    EXPECT_EQ(j.CbEnt->currentText(), QStringLiteral("100 - SECRETARIA DE OBRAS"));

    // The stored row is read through a fresh query on CdsAux3, which is closed before and after.
    DM->CdsAux3.Close();
    DM->CdsAux3.Open(
        QStringLiteral("SELECT CODAUDESP, TIPO_TCE, COD_UNID, COD_TCE, TIPO_TCE2, CGC FROM TABEMPRESA "
                       "WHERE EMPRESA = 3"));
    EXPECT_EQ(DM->CdsAux3.FieldByName("CODAUDESP").AsInteger(), 100);
    EXPECT_EQ(DM->CdsAux3.FieldByName("TIPO_TCE").AsString(), QStringLiteral("99"));
    EXPECT_EQ(DM->CdsAux3.FieldByName("COD_UNID").AsInteger(), 10);
    EXPECT_EQ(DM->CdsAux3.FieldByName("COD_TCE").AsString(), QStringLiteral("00"));
    EXPECT_EQ(DM->CdsAux3.FieldByName("TIPO_TCE2").AsString(), QStringLiteral("11"));
    EXPECT_EQ(DM->CdsAux3.FieldByName("CGC").AsString(), QStringLiteral("11.222.333/0001-81"));
    DM->CdsAux3.Close();
}

TEST_F(EntidadeWindow, TipoDeUmDigitoGravadoSemZeroAEsquerda)
{
    TFrmEntidade& j = Abrir();
    IrPara(3);
    j.BtnAlterar->click();
    Escolher(QStringLiteral("10 - FUNDO DE SAUDE"));
    j.BtnOk->click();
    // Type 10 is stored as '10', and organ 1's type 1 shows as '1', with no zero padding.
    EXPECT_TRUE(dialogos->records.isEmpty());
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT TIPO_TCE FROM TABEMPRESA WHERE EMPRESA = 3")).toString(),
        QStringLiteral("10"));
    // Organ 1's type 1 is stored as "1".
    IrPara(1);
    j.BtnAlterar->click();
    Escolher(QStringLiteral("1 - PREFEITURA"));
    EXPECT_EQ(j.EdtTIPO_TCE->text(), QStringLiteral("1"));
}

TEST_F(EntidadeWindow, CodigoDeOrgaoDeOutraEntidadeERecusado)
{
    // Two entities that already share organ 1: the check looks past the first one found, and
    // compares the whole code (100, not its first two characters).
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 1 WHERE EMPRESA = 2"));
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 100 WHERE EMPRESA = 3"));
    TFrmEntidade& j = Abrir();
    const struct
    {
        int empresa;
        const char* entrada;
        bool recusado;
    } casos[] = {
        { 1, "1 - PREFEITURA", true }, // entity 2 holds it too
        { 2, "100 - SECRETARIA DE OBRAS", true }, // entity 3 holds 100
        { 2, "10 - FUNDO DE SAUDE", false }, // 100 is not 10
        { 3, "100 - SECRETARIA DE OBRAS", false }, // its own code again
    };
    // Cases run in order on one window. A refusal is cancelled with Fechar, so entity 1 keeps
    // organ 1, entity 2 saves 10 and entity 3 saves its own 100 again, as the final queries check.
    for (const auto& caso : casos) {
        dialogos->records.clear();
        IrPara(caso.empresa);
        j.BtnAlterar->click();
        Escolher(QString::fromUtf8(caso.entrada));
        j.BtnOk->click();
        if (caso.recusado) {
            ASSERT_EQ(dialogos->records.size(), 1) << caso.entrada;
            EXPECT_EQ(dialogos->records[0].text,
                QStringLiteral(
                    "Este Código de Orgão ja esta sendo utilizado por outra Entidade. Escolha Outro!"));
            EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
            EXPECT_TRUE(j.BtnOk->isEnabled());
            j.BtnFechar->click();
        } else {
            EXPECT_TRUE(dialogos->records.isEmpty()) << caso.entrada;
            EXPECT_FALSE(j.BtnOk->isEnabled());
        }
    }
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1")).toInt(), 1);
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2")).toInt(), 10);
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3")).toInt(), 100);
}

TEST_F(EntidadeWindow, GravacaoRecusadaPeloBancoNaoPerdeNadaDigitado)
{
    TFrmEntidade& j = Abrir();
    IrPara(3);
    j.BtnAlterar->click();
    Escolher(QStringLiteral("10 - FUNDO DE SAUDE"));
    // The CGC text 'FALHA' is what this test expects the database to refuse at the write; BAIRRO
    // is typed to show that input survives the refusal.
    j.EdtCGC->setText(QStringLiteral("FALHA"));
    j.EdtBAIRRO->setText(QStringLiteral("CENTRO"));
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    // With the database's reason after the message.
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!\n\n")))
        << dialogos->records[0].text.toStdString();
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.EdtBAIRRO->text(), QStringLiteral("CENTRO"));
    // Nothing of the write reaches the table, and no transaction is left open on the shared
    // connection.
    EXPECT_TRUE(banco->Scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3")).isNull());
    EXPECT_FALSE(DM->Conexao.InTransaction());

    // Corrected and confirmed again.
    dialogos->records.clear();
    // With a valid CNPJ the next Ok stores the same edit, organ 10 and BAIRRO.
    j.EdtCGC->setText(QStringLiteral("11.222.333/0001-81"));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty());
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3")).toInt(), 10);
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT BAIRRO FROM TABEMPRESA WHERE EMPRESA = 3")).toString(),
        QStringLiteral("CENTRO"));
}

// A CNPJ with wrong check digits, letters in the consolidation number (printed on every report
// header) and a unit of nine digits (the files keep two) were saved.
TEST_F(EntidadeWindow, CnpjNumeroDeConsolidacaoEUnidadeConferidos)
{
    const struct
    {
        const char* campo;
        const char* texto;
        const char* aviso; // empty: saved
    } casos[] = {
        { "EdtCGC", "12.345.678/0001-00", "CNPJ da Entidade Inválido!" },
        { "EdtCGC", "11.111.111/1111-11", "CNPJ da Entidade Inválido!" },
        { "EdtCGC", "11.222.333/0001-81", "" },
        { "EdtCGC", "", "" },
        { "EdtCOD_TCE", "9Z", "O campo \"Num. Consolid.\" aceita somente algarismos: \"9Z\"." },
        { "EdtCOD_TCE", "510", "O campo \"Num. Consolid.\" aceita no máximo 2 algarismos: \"510\"." },
        { "EdtCOD_TCE", "51", "" },
        { "EdtCOD_UNID", "123456789",
            "O campo \"Unid. Orçam.\" aceita no máximo 2 algarismos: \"123456789\"." },
        { "EdtCOD_UNID", "1a", "O campo \"Unid. Orçam.\" aceita somente algarismos: \"1a\"." },
        { "EdtCOD_UNID", "7", "" },
    };
    TFrmEntidade& j = Abrir();
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.texto);
        // Each case restarts from the same row (CGC NULL, COD_TCE '00', COD_UNID 1) and cancels
        // the previous case's edit when a refusal left Ok enabled; FormShow then reloads the
        // window for the reset row.
        banco->Execute(QStringLiteral(
            "UPDATE TABEMPRESA SET CGC = NULL, COD_TCE = '00', COD_UNID = 1 WHERE EMPRESA = 1"));
        if (j.BtnOk->isEnabled())
            j.BtnFecharClick(); // cancels the refused edit
        j.FormShow();
        IrPara(1);
        j.BtnAlterar->click();
        ASSERT_TRUE(j.BtnOk->isEnabled());
        // The entity's code and name are read-only, and look it while the others are edited.
        EXPECT_FALSE(j.EdtNOME->isEnabled());
        EXPECT_FALSE(j.EdtEMPRESA->isEnabled());
        EXPECT_TRUE(j.EdtCGC->isEnabled());
        // The field is found by object name and filled with key clicks, as a user would type.
        auto* campo = j.findChild<QLineEdit*>(QLatin1String(caso.campo));
        ASSERT_NE(campo, nullptr);
        campo->clear();
        campo->setFocus();
        QTest::keyClicks(campo, QLatin1String(caso.texto));
        dialogos->records.clear();
        j.BtnOk->click();
        // Joins CGC, COD_TCE and COD_UNID with '|', a NULL CGC as empty, so the reset row reads
        // '|00|1'.
        const QString gravado
            = banco
                  ->Scalar(QStringLiteral("SELECT COALESCE(CGC, '') || '|' || COD_TCE || '|' || "
                                          "COD_UNID FROM TABEMPRESA WHERE EMPRESA = 1"))
                  .toString();
        if (QByteArray(caso.aviso).isEmpty()) {
            EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
            EXPECT_FALSE(j.BtnOk->isEnabled());
            // Only the edited field differs from the reset row: the valid CNPJ gives
            // '11.222.333/0001-81|00|1', the empty CNPJ '|00|1', COD_TCE 51 '|51|1' and COD_UNID 7
            // '|00|7'.
            const QString esperado = QLatin1String(caso.campo) == QLatin1String("EdtCGC")
                ? QStringLiteral("%1|00|1").arg(QLatin1String(caso.texto))
                : QLatin1String(caso.campo) == QLatin1String("EdtCOD_TCE") ? QStringLiteral("|51|1")
                                                                           : QStringLiteral("|00|7");
            EXPECT_EQ(gravado, esperado);
        } else {
            ASSERT_EQ(dialogos->records.size(), 1);
            EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.aviso));
            // A refused field gets the focus back with its text intact, and the row stays '|00|1'.
            EXPECT_EQ(j.focusWidget(), campo);
            EXPECT_TRUE(j.BtnOk->isEnabled());
            EXPECT_EQ(campo->text(), QString::fromUtf8(caso.texto));
            EXPECT_EQ(gravado, QStringLiteral("|00|1"));
        }
    }
}

TEST_F(EntidadeWindow, CancelarDesfazAsMudancas)
{
    TFrmEntidade& j = Abrir();
    IrPara(2);
    j.BtnAlterar->click();
    Escolher(QStringLiteral("100 - SECRETARIA DE OBRAS"));
    j.EdtFONE->setText(QStringLiteral("6733330000"));
    // In edit mode Fechar acts as Cancelar: the combo, the phone and the dataset changes are
    // undone and the window stays open; the second Fechar closes it.
    j.BtnFechar->click();
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(j.CbEnt->currentText(), QStringLiteral("2 - CAMARA"));
    EXPECT_TRUE(j.EdtFONE->text().isEmpty());
    EXPECT_EQ(DM->CdsEntidade.ChangeCount(), 0);
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2")).toInt(), 2);
    EXPECT_TRUE(j.isVisible());
    j.BtnFechar->click();
    EXPECT_FALSE(j.isVisible());
}

} // namespace

// The demo's entities are of the kind the balance-sheet list names for their organ type.
TEST(EntidadeDemo, TipoParaOBalancoGeralDeCadaEntidade)
{
    // Builds the demo base and reads each entity's TIPO_TCE and TIPO_TCE2; the
    // TiposEntidadeBalanco item whose value equals TIPO_TCE2 must be the name mapped to that
    // TIPO_TCE, e.g. TIPO_TCE '10' with 'FUNDO MUNICIPAL DE SAUDE'.
    const sicom::test::BaseDemo demo;
    const QHash<QString, QString> esperado { { QStringLiteral("1"), QStringLiteral("PREFEITURA MUNICIPAL") },
        { QStringLiteral("2"), QStringLiteral("CAMARA MUNICIPAL") },
        { QStringLiteral("10"), QStringLiteral("FUNDO MUNICIPAL DE SAUDE") } };
    SqlDataSet entidades(DM->Conexao, QStringLiteral("CdsEntidadesDemo"));
    entidades.Open(QStringLiteral("SELECT EMPRESA, TIPO_TCE, TIPO_TCE2 FROM TABEMPRESA ORDER BY EMPRESA"));
    int vistas = 0;
    // vistas grows in the loop's step, once per row visited, and must end equal to the entity
    // count the demo reports.
    for (entidades.First(); !entidades.Eof(); entidades.Next(), ++vistas) {
        const QString tipo = entidades.FieldByName(QStringLiteral("TIPO_TCE")).AsString().trimmed();
        SCOPED_TRACE(entidades.FieldByName(QStringLiteral("EMPRESA")).AsString().toStdString());
        QString item;
        // With no matching value the item stays empty and fails the comparison; with several
        // matches the last one counts.
        for (const TipoEntidadeBalanco& t : TiposEntidadeBalanco())
            if (t.valor == entidades.FieldByName(QStringLiteral("TIPO_TCE2")).AsString().trimmed())
                item = t.item;
        // A TIPO_TCE outside the three mapped codes stops the test here.
        ASSERT_TRUE(esperado.contains(tipo)) << tipo.toStdString();
        EXPECT_EQ(item, esperado.value(tipo));
    }
    EXPECT_EQ(vistas, demo.Resultado().entities);
}

} // namespace SICOM_UNITY_ID
