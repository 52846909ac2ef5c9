/*
 * Exercises the municipality and organ-type window TFrmMunicipio end to end. Each test sets the
 * municipality and the TIPO_ORGAO.XML file through the fixture, opens the window, then clicks its
 * buttons or sets its widgets. It then checks three things: the message boxes the fixture's
 * dialogos recorded, the window's own dataset CdsMunOrg, and the file read back by LerTipoOrgao.
 * Incluir and Alterar enable BtnOk and turn BtnFechar into a cancel. A save returns the window to
 * browsing, while a refusal or a failed write keeps it editing with the typed text. A final plain
 * test checks the window registry outside the fixture.
 */
#include "settings/ConfiguracoesFixture.h"

#include "common/DiscoPequeno.h"
#include "core/base/Funcoes.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/RegistroJanelas.h"
#include "settings/RegistroConfiguracoes.h"
#include "settings/TipoOrgao.h"
#include "settings/UMunicipio.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

// One window per test, held in a QPointer so TearDown can delete whatever is still alive without
// tracking whether a window was opened or already destroyed.
class MunicipioWindow : public ConfiguracoesFixture
{
protected:
    void TearDown() override
    {
        // Deleting through data() removes the window before the base fixture's own teardown runs;
        // when Abrir was never called or the window is already gone, data() is null and the delete
        // does nothing.
        delete janela.data();
        ConfiguracoesFixture::TearDown();
    }

    // Creates and shows the window; the checks right after this returns already see its opening
    // work, such as the warning asking for a municipality when none is set, or the file reseeded
    // for the one that is.
    TFrmMunicipio& Abrir()
    {
        janela = new TFrmMunicipio;
        janela->show();
        return *janela;
    }

    // Types an organ into the open row and confirms.
    void Preencher(const QString& codigo, const QString& descricao, int tipo)
    {
        // Only fills the fields: callers click BtnOk themselves, often after clearing dialogos so
        // that only the boxes of that click are counted.
        janela->EdtCodOrgao->setText(codigo);
        janela->EdtOrgao->setText(descricao);
        // tipo is a combo index, not an organ type code: -1 leaves no type chosen, which Ok
        // reports as the missing "Tipo de Orgão", index 2 is saved as code 3 and index 14 shows
        // type 99.
        janela->ComboTipoOrgao->setCurrentIndex(tipo);
    }

    QPointer<TFrmMunicipio> janela;
};

// With no municipality set, opening warns once and leaves only the municipality combo and Fechar
// usable; choosing one stores its code, locks the combo and seeds the file with three organs.
TEST_F(MunicipioWindow, PrimeiraAberturaPedeOMunicipioEDepoisSemeiaOArquivo)
{
    TFrmMunicipio& j = Abrir();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("Escolha um Municipio para listar as Opções ja cadastradas!"));
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Warning);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Configuração do Código do Municipio e dos Tipos de Orgãos"));
    QStringList itens;
    for (int i = 0; i < j.ComboMUN->count(); ++i)
        itens << j.ComboMUN->itemText(i);
    EXPECT_EQ(itens, QStringList({ "14 - AGUA CLARA", "91 - CAMPO VERDE", "143 - OUTRO MUNICIPIO" }));
    EXPECT_TRUE(j.ComboMUN->isEnabled());
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_FALSE(j.BtnIncluir->isEnabled());
    EXPECT_TRUE(j.BtnFechar->isEnabled());
    EXPECT_EQ(j.CdsMunOrg.RecordCount(), 0);
    // The file does not exist yet: nothing is written until a municipality is chosen.
    EXPECT_FALSE(QFile::exists(PastaDados() + QStringLiteral("TIPO_ORGAO.XML")));
    Capturar(j, QStringLiteral("municipio_escolha"));

    // The handler is called explicitly after setCurrentIndex, so it runs here however the combo's
    // signal is connected; index 1 is "91 - CAMPO VERDE".
    j.ComboMUN->setCurrentIndex(1);
    j.ComboMUNChange();
    // The chosen code is stored in the COD_MUNIC column of CADCLI.
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT COD_MUNIC FROM CADCLI")).toInt(), 91);
    EXPECT_FALSE(j.ComboMUN->isEnabled());
    EXPECT_EQ(j.ComboMUN->currentText(), QStringLiteral("91 - CAMPO VERDE"));
    EXPECT_TRUE(j.BtnIncluir->isEnabled());
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 3);
    ClientDataSet& arquivo = LerTipoOrgao();
    ASSERT_EQ(arquivo.RecordCount(), 3);
    // Each seeded row's TipoOrgao text must equal AchaTipoOrgao of its type code padded by IntZero
    // to two places, so code 3 is looked up as "03", the same key the inclusion test checks.
    for (arquivo.First(); !arquivo.Eof(); arquivo.Next())
        EXPECT_EQ(arquivo.FieldByName("TipoOrgao").AsString(),
            AchaTipoOrgao(IntZero(arquivo.FieldByName("CodTipoOrgao").AsInteger(), 2)));
    EXPECT_EQ(dialogos->records.size(), 1); // no message of its own on success
}

// A file holding only another municipality's organ (143) is replaced on opening by the three
// seeded for 91, with no box at all, since the municipality is already set.
TEST_F(MunicipioWindow, ArquivoDeOutroMunicipioESemeadoDeNovoAoAbrir)
{
    DefinirMunicipio(91);
    EscreverTipoOrgao({ { 143, "OUTRO MUNICIPIO", 1, "PREFEITURA", 1, "PODER EXECUTIVO" } });
    TFrmMunicipio& j = Abrir();
    EXPECT_TRUE(dialogos->records.isEmpty());
    EXPECT_EQ(j.ComboMUN->currentText(), QStringLiteral("91 - CAMPO VERDE"));
    EXPECT_FALSE(j.ComboMUN->isEnabled());
    EXPECT_EQ(j.CdsMunOrg.RecordCount(), 3);
    EXPECT_EQ(LerTipoOrgao().RecordCount(), 3);
    EXPECT_EQ(j.EdtCodOrgao->text(), QStringLiteral("1")); // the first row shown
}

// The window opens showing the current row, its organ type included, as after a click on it; the
// fields follow the row when another one becomes current, by mouse or keyboard.
TEST_F(MunicipioWindow, AbreMostrandoALinhaAtual)
{
    DefinirMunicipio(91);
    EscreverTipoOrgao({ { 91, "CAMPO VERDE", 2, "CAMARA", 2, "PODER LEGISLATIVO" },
        { 91, "CAMPO VERDE", 100, "SECRETARIA DE OBRAS", 99, "SECRETARIA MUNICIPAL" } });
    TFrmMunicipio& j = Abrir();
    // Lets work queued during show run, so the current index and the fields are checked as the
    // user first sees them.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    ASSERT_EQ(j.DBGrid1->model()->rowCount(), 2);
    // The grid has a valid current index on row 0, and the edit fields are filled from that row
    // rather than left blank.
    const QModelIndex atual = j.DBGrid1->currentIndex();
    EXPECT_TRUE(atual.isValid());
    EXPECT_EQ(atual.row(), 0);
    EXPECT_EQ(j.EdtCodMunicipio->text(), QStringLiteral("91"));
    EXPECT_EQ(j.EdtMunicipio->text(), QStringLiteral("CAMPO VERDE"));
    EXPECT_EQ(j.EdtCodOrgao->text(), QStringLiteral("2"));
    EXPECT_EQ(j.EdtOrgao->text(), QStringLiteral("CAMARA"));
    // The combo entry is the two-digit type code and its description, found from the row's
    // CodTipoOrgao 2.
    EXPECT_EQ(j.ComboTipoOrgao->currentText(), QStringLiteral("02 - PODER LEGISLATIVO"));
    Capturar(j, QStringLiteral("municipio_aberta"));

    // The keyboard's next row shows that row, its type included.
    j.DBGrid1->setFocus();
    // With focus on the grid the key press moves the current row to organ 100, whose type 99 must
    // be found in the combo as well.
    QTest::keyClick(j.DBGrid1, Qt::Key_Down);
    EXPECT_EQ(j.EdtCodOrgao->text(), QStringLiteral("100"));
    EXPECT_EQ(j.EdtOrgao->text(), QStringLiteral("SECRETARIA DE OBRAS"));
    EXPECT_EQ(j.ComboTipoOrgao->currentText(), QStringLiteral("99 - SECRETARIA MUNICIPAL"));

    // A change given up shows the row as it stands, not the type picked for it.
    j.BtnAlterar->click();
    j.ComboTipoOrgao->setCurrentIndex(0);
    j.BtnFechar->click();
    EXPECT_FALSE(j.BtnOk->isEnabled());
    // After the cancel the fields are refilled from whatever row CdsMunOrg has current, so the
    // expected code and type are read from the dataset instead of assuming a row.
    EXPECT_EQ(j.EdtCodOrgao->text(), j.CdsMunOrg.FieldByName("CodOrgao").AsString());
    const int tipo = j.CdsMunOrg.FieldByName("CodTipoOrgao").AsInteger();
    EXPECT_NE(tipo, 1); // neither row is of the type picked
    EXPECT_EQ(j.ComboTipoOrgao->currentIndex(), IndiceComboTipoOrgao(tipo));
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
}

// Each case fills one more field than the one before, so the messages show Ok checking code,
// description and type in that order and only then looking for a duplicate code; 2 and 100 are
// codes already among the organs seeded for 91.
TEST_F(MunicipioWindow, ConfirmarConfereOsCamposNaOrdem)
{
    DefinirMunicipio(91);
    TFrmMunicipio& j = Abrir();
    const struct
    {
        const char* codigo;
        const char* descricao;
        int tipo;
        const char* mensagem;
    } casos[] = {
        { "", "", -1, "Campo \"Código do Orgão\" Obrigatório!!!" },
        { "7", "", -1, "Campo \"Descrição do Orgão\" Obrigatório!!!" },
        { "7", "FUNDO", -1, "Campo \"Tipo de Orgão\" Obrigatório!!!" },
        { "2", "FUNDO", 3, "O Código do Orgão informado ja existe no Cadastro!!!" },
        { "100", "FUNDO", 3, "O Código do Orgão informado ja existe no Cadastro!!!" },
    };
    for (const auto& caso : casos) {
        // Each pass starts a fresh inclusion, which prefills the municipality fields and turns
        // BtnFechar into "Cancela&r".
        j.BtnIncluir->click();
        ASSERT_TRUE(j.BtnOk->isEnabled());
        EXPECT_EQ(j.EdtCodMunicipio->text(), QStringLiteral("91"));
        EXPECT_EQ(j.EdtMunicipio->text(), QStringLiteral("CAMPO VERDE"));
        EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Cancela&r"));
        Preencher(QString::fromUtf8(caso.codigo), QString::fromUtf8(caso.descricao), caso.tipo);
        // Cleared after filling so the single record expected belongs to the Ok click.
        dialogos->records.clear();
        j.BtnOk->click();
        ASSERT_EQ(dialogos->records.size(), 1) << caso.mensagem;
        EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
        EXPECT_TRUE(j.BtnOk->isEnabled()); // still editing, the typed text kept
        EXPECT_EQ(j.EdtOrgao->text(), QString::fromUtf8(caso.descricao));
        // Fechar cancels the inclusion, so the next case starts from browsing and nothing is
        // added.
        j.BtnFechar->click();
        EXPECT_FALSE(j.BtnOk->isEnabled());
    }
    // All five refusals left both the file and the dataset at the three seeded rows.
    EXPECT_EQ(LerTipoOrgao().RecordCount(), 3);
    EXPECT_EQ(j.CdsMunOrg.RecordCount(), 3);
}

// An inclusion is saved uppercased, under the current municipality, with the same type text that
// seeding gives its code.
TEST_F(MunicipioWindow, IncluirGravaOArquivoComOMesmoTextoDeTipoDosSemeados)
{
    DefinirMunicipio(91);
    TFrmMunicipio& j = Abrir();
    j.BtnIncluir->click();
    // Combo index 2 stands for type code 3, as the saved CodTipoOrgao shows below.
    Preencher(QStringLiteral("7"), QStringLiteral("fundeb municipal"), 2);
    j.BtnOk->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { "Registro Gravado com Sucesso!!!" });
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Information);
    // After a save the window is back to browsing: Ok disabled, BtnFechar closing again and the
    // type combo cleared to no selection.
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Fecha&r"));
    EXPECT_EQ(j.ComboTipoOrgao->currentIndex(), -1);
    Capturar(j, QStringLiteral("municipio"));

    ClientDataSet& arquivo = LerTipoOrgao();
    ASSERT_EQ(arquivo.RecordCount(), 4);
    ASSERT_TRUE(arquivo.Locate("CodOrgao", 7));
    EXPECT_EQ(arquivo.FieldByName("CodMunicipio").AsInteger(), 91);
    EXPECT_EQ(arquivo.FieldByName("Municipio").AsString(), QStringLiteral("CAMPO VERDE"));
    // The lowercase description typed is stored uppercased.
    EXPECT_EQ(arquivo.FieldByName("Orgao").AsString(), QStringLiteral("FUNDEB MUNICIPAL"));
    EXPECT_EQ(arquivo.FieldByName("CodTipoOrgao").AsInteger(), 3);
    // The same text a row of type 03 gets when seeded from the court's list.
    EXPECT_EQ(arquivo.FieldByName("TipoOrgao").AsString(), AchaTipoOrgao(QStringLiteral("03")));
    EXPECT_EQ(arquivo.FieldByName("TipoOrgao").AsString(), QStringLiteral("FUNDEF / FUNDEB"));
}

// Locate makes organ 100 the current row, so Alterar loads it; its type 99 sits at combo index 14.
TEST_F(MunicipioWindow, AlterarMostraOTipoNoveNoveEBloqueiaCodigoDeOutraLinha)
{
    DefinirMunicipio(91);
    TFrmMunicipio& j = Abrir();
    ASSERT_TRUE(j.CdsMunOrg.Locate("CodOrgao", 100));
    j.BtnAlterar->click();
    EXPECT_EQ(j.ComboTipoOrgao->currentIndex(), 14);
    EXPECT_EQ(j.ComboTipoOrgao->currentText(), QStringLiteral("99 - SECRETARIA MUNICIPAL"));
    // While changing, the municipality stays locked and only the organ fields are open.
    EXPECT_FALSE(j.ComboMUN->isEnabled());
    EXPECT_FALSE(j.EdtCodMunicipio->isEnabled());
    EXPECT_TRUE(j.EdtCodOrgao->isEnabled());

    // Taking another organ's code is refused on a change too.
    j.EdtCodOrgao->setText(QStringLiteral("2"));
    j.BtnOk->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { "O Código do Orgão informado ja existe no Cadastro!!!" });
    // The refused change leaves organ 100 in the file under its old code.
    EXPECT_TRUE(LerTipoOrgao().Locate("CodOrgao", 100));

    // Keeping its own code is not.
    dialogos->records.clear();
    // The duplicate check skips the row being changed, so keeping code 100 passes; BtnOk stayed
    // enabled after the refusal, so no new Alterar is needed.
    j.EdtCodOrgao->setText(QStringLiteral("100"));
    j.EdtOrgao->setText(QStringLiteral("SECRETARIA DE OBRAS E SERVICOS"));
    j.BtnOk->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { "Registro Gravado com Sucesso!!!" });
    ClientDataSet& arquivo = LerTipoOrgao();
    ASSERT_TRUE(arquivo.Locate("CodOrgao", 100));
    EXPECT_EQ(arquivo.FieldByName("Orgao").AsString(), QStringLiteral("SECRETARIA DE OBRAS E SERVICOS"));
    EXPECT_EQ(arquivo.FieldByName("CodTipoOrgao").AsInteger(), 99);
    EXPECT_EQ(arquivo.FieldByName("TipoOrgao").AsString(), QStringLiteral("SECRETARIA MUNICIPAL"));
    // A change rewrites the row in place: still three rows.
    EXPECT_EQ(arquivo.RecordCount(), 3);
}

// A failed file write shows an error and keeps the window editing with the typed text, so the same
// Ok succeeds once the file can be written again.
TEST_F(MunicipioWindow, GravacaoDoArquivoQueFalhaMantemOQueFoiDigitado)
{
    DefinirMunicipio(91);
    TFrmMunicipio& j = Abrir();
    ASSERT_TRUE(j.CdsMunOrg.Locate("CodOrgao", 2));
    j.BtnAlterar->click();
    j.EdtOrgao->setText(QStringLiteral("CAMARA DOS VEREADORES"));
    // A folder in the file's place: the write cannot succeed.
    const QString caminho = PastaDados() + QStringLiteral("TIPO_ORGAO.XML");
    const QString guardado = PastaDados() + QStringLiteral("guardado.xml");
    // The file is moved aside rather than deleted, so the rename back below restores its contents
    // for the retry.
    ASSERT_TRUE(QFile::rename(caminho, guardado));
    ASSERT_TRUE(QDir().mkpath(caminho));
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    // Only the caption and the opening of the message are checked, the text that follows being the
    // reason for the failure.
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(dialogos->records[0].text.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo TIPO_ORGAO.XML")));
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.EdtOrgao->text(), QStringLiteral("CAMARA DOS VEREADORES"));

    ASSERT_TRUE(QDir().rmdir(caminho));
    // Folder removed and file back in place; BtnOk is still enabled, so the retry needs no new
    // Alterar.
    ASSERT_TRUE(QFile::rename(guardado, caminho));
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { "Registro Gravado com Sucesso!!!" });
    ClientDataSet& arquivo = LerTipoOrgao();
    ASSERT_TRUE(arquivo.Locate("CodOrgao", 2));
    EXPECT_EQ(arquivo.FieldByName("Orgao").AsString(), QStringLiteral("CAMARA DOS VEREADORES"));
    // The retry changed organ 2 in place and added no row.
    EXPECT_EQ(arquivo.RecordCount(), 3);
}

// The year's data folder on a full disk: a change is not announced as saved, the box says the disk
// is full, TIPO_ORGAO.XML keeps every byte (never an empty file that every later run stops at), and
// once there is room the same change is saved.
TEST_F(MunicipioWindow, DiscoCheioNaoGravaMantemOArquivoEDizPorque)
{
    DefinirMunicipio(91);
    TFrmMunicipio& j = Abrir();
    sicom::test::DiscoPequeno disco;
    EXIGIR_DISCO_PEQUENO(disco);
    // The data folder moves to the small disk (the window reaches it by the same path).
    const QString dados = PastaDados().chopped(1);
    // Every plain file of the folder is copied onto the small disk before the folder is removed;
    // QDir::Files leaves subfolders out.
    for (const QString& nome : QDir(dados).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(dados).filePath(nome), disco.Caminho(nome)));
    ASSERT_TRUE(QDir(dados).removeRecursively());
    // The link at the old path points to the disk's folder, so every path built from PastaDados
    // now lands on the small disk.
    ASSERT_TRUE(QFile::link(disco.Pasta(), dados));
    const QString caminho = PastaDados() + QStringLiteral("TIPO_ORGAO.XML");
    // Returns the file's bytes, or an empty array when it cannot be opened; antes being non-empty
    // confirms the copy brought the file along.
    const auto ler = [&caminho] {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    };
    const QByteArray antes = ler();
    ASSERT_FALSE(antes.isEmpty());

    ASSERT_TRUE(j.CdsMunOrg.Locate("CodOrgao", 2));
    j.BtnAlterar->click();
    j.EdtOrgao->setText(QStringLiteral("CAMARA DOS VEREADORES"));
    // The disk is filled after the edit is typed and just before Ok, so only the save meets the
    // full disk.
    disco.Encher();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(dialogos->records[0].text.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo TIPO_ORGAO.XML")));
    // Besides naming the file, the message must give the reason, recognised by its wording for a
    // full disk.
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("o disco está cheio")))
        << dialogos->records[0].text.toStdString();
    EXPECT_EQ(ler(), antes);
    EXPECT_EQ(j.EdtOrgao->text(), QStringLiteral("CAMARA DOS VEREADORES"));

    // Esvaziar frees room; BtnOk is still enabled, so a second click saves the same edit.
    disco.Esvaziar();
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { "Registro Gravado com Sucesso!!!" });
    ClientDataSet& arquivo = LerTipoOrgao();
    ASSERT_TRUE(arquivo.Locate("CodOrgao", 2));
    EXPECT_EQ(arquivo.FieldByName("Orgao").AsString(), QStringLiteral("CAMARA DOS VEREADORES"));
    EXPECT_EQ(arquivo.RecordCount(), 3);
    QFile::remove(dados); // the link, before the disk goes
}

// Two workstations' windows on one data folder, both opened before either saved: A changes
// organ 2's description, then B its type. B's save is refused naming the organ, B goes back to
// browsing with A's description on show, and the file keeps A's save whole.
TEST_F(MunicipioWindow, DuasEstacoesNoMesmoOrgaoAUltimaERecusadaERecarregada)
{
    DefinirMunicipio(91);
    TFrmMunicipio& a = Abrir();
    // The second window is a local object destroyed when the test body ends, while the first is
    // deleted by TearDown.
    TFrmMunicipio b;
    b.show();
    // Both windows enter a change of organ 2 before either saves.
    for (TFrmMunicipio* j : { &a, &b }) {
        ASSERT_TRUE(j->CdsMunOrg.Locate("CodOrgao", 2));
        j->BtnAlterar->click();
    }
    a.EdtOrgao->setText(QStringLiteral("CAMARA DOS VEREADORES"));
    a.BtnOk->click();
    ASSERT_EQ(dialogos->Texts(), QStringList { "Registro Gravado com Sucesso!!!" });
    ClientDataSet& antes = LerTipoOrgao();
    ASSERT_TRUE(antes.Locate("CodOrgao", 2));
    // A's saved type is kept to show below that B's pick of type 99 never reached the file.
    const int tipoAntes = antes.FieldByName("CodTipoOrgao").AsInteger();

    dialogos->records.clear();
    b.ComboTipoOrgao->setCurrentIndex(14); // 99 - SECRETARIA MUNICIPAL
    b.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("O órgão 2 foi alterado em outra estação; confira e grave novamente."));
    EXPECT_FALSE(b.BtnOk->isEnabled()); // back to browsing
    // B's pending change is dropped and its dataset reloaded, so organ 2 shows A's description
    // both in the dataset and in the field.
    EXPECT_EQ(b.CdsMunOrg.ChangeCount(), 0);
    ASSERT_TRUE(b.CdsMunOrg.Locate("CodOrgao", 2));
    EXPECT_EQ(b.CdsMunOrg.FieldByName("Orgao").AsString(), QStringLiteral("CAMARA DOS VEREADORES"));
    EXPECT_EQ(b.EdtOrgao->text(), QStringLiteral("CAMARA DOS VEREADORES"));
    Capturar(b, QStringLiteral("municipio_recusado_outra_estacao"));

    ClientDataSet& arquivo = LerTipoOrgao();
    ASSERT_TRUE(arquivo.Locate("CodOrgao", 2));
    EXPECT_EQ(arquivo.FieldByName("Orgao").AsString(), QStringLiteral("CAMARA DOS VEREADORES"));
    EXPECT_EQ(arquivo.FieldByName("CodTipoOrgao").AsInteger(), tipoAntes);
    EXPECT_EQ(arquivo.RecordCount(), 3);
}

// While editing, BtnFechar cancels and returns to browsing; a second click, now in browsing, hides
// the window, and neither click asks anything.
TEST_F(MunicipioWindow, CancelarDesfazEFecharFechaEmConsulta)
{
    DefinirMunicipio(91);
    TFrmMunicipio& j = Abrir();
    j.BtnIncluir->click();
    Preencher(QStringLiteral("8"), QStringLiteral("AUTARQUIA"), 4);
    j.BtnFechar->click();
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Fecha&r"));
    // The cancelled inclusion added no row.
    EXPECT_EQ(j.CdsMunOrg.RecordCount(), 3);
    EXPECT_EQ(j.ComboMUN->currentText(), QStringLiteral("91 - CAMPO VERDE"));
    EXPECT_TRUE(j.isVisible());
    j.BtnFechar->click();
    EXPECT_FALSE(j.isVisible());
    EXPECT_TRUE(dialogos->records.isEmpty());
}

// Deletion asks first; only a Yes rewrites the file.
TEST_F(MunicipioWindow, ExcluirPerguntaERegravaOArquivo)
{
    DefinirMunicipio(91);
    TFrmMunicipio& j = Abrir();
    ASSERT_TRUE(j.CdsMunOrg.Locate("CodOrgao", 2));
    j.BtnExcluir->click(); // unanswered: No
    EXPECT_EQ(dialogos->Texts(), QStringList { "Deseja realmente Excluir o Registro?" });
    // Answering No leaves the file's three rows.
    EXPECT_EQ(LerTipoOrgao().RecordCount(), 3);

    dialogos->records.clear();
    // Supplies Yes for the next question asked.
    dialogos->questionAnswers = { true };
    // The row is located again before the second click, so organ 2 is the one removed.
    ASSERT_TRUE(j.CdsMunOrg.Locate("CodOrgao", 2));
    j.BtnExcluir->click();
    EXPECT_EQ(dialogos->Texts(),
        QStringList({ "Deseja realmente Excluir o Registro?", "Registro Excluído com Sucesso!!!" }));
    ClientDataSet& arquivo = LerTipoOrgao();
    // Yes rewrote the file without organ 2, leaving two rows.
    EXPECT_EQ(arquivo.RecordCount(), 2);
    EXPECT_FALSE(arquivo.Locate("CodOrgao", 2));
}

// A deletion the file cannot take keeps the row, in the list and in the file, and says so.
TEST_F(MunicipioWindow, ExclusaoQueNaoGravaOArquivoMantemALinha)
{
    DefinirMunicipio(91);
    TFrmMunicipio& j = Abrir();
    const QString caminho = PastaDados() + QStringLiteral("TIPO_ORGAO.XML");
    const QString guardado = PastaDados() + QStringLiteral("guardado.xml");
    // The same folder-in-place setup as the failed save: the file is set aside and a folder of its
    // name makes the write fail.
    ASSERT_TRUE(QFile::rename(caminho, guardado));
    ASSERT_TRUE(QDir().mkpath(caminho));
    dialogos->questionAnswers = { true };
    ASSERT_TRUE(j.CdsMunOrg.Locate("CodOrgao", 2));
    j.BtnExcluir->click();
    // Two boxes: the confirmation question first, then the error at index 1.
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_EQ(dialogos->records[1].caption, QStringLiteral("Erro"));
    // The error joins its parts with carriage returns: the line naming the folder, then the
    // reason, then the closing line saying nothing was deleted.
    EXPECT_TRUE(dialogos->records[1].text.startsWith(QStringLiteral(
        "Não foi possível gravar o arquivo TIPO_ORGAO.XML na pasta de dados do exercício:\r")));
    EXPECT_TRUE(dialogos->records[1].text.endsWith(QStringLiteral("\r\rO registro não foi excluído.")));
    // The row is still in the window's dataset.
    EXPECT_TRUE(j.CdsMunOrg.Locate("CodOrgao", 2));

    ASSERT_TRUE(QDir().rmdir(caminho));
    ASSERT_TRUE(QFile::rename(guardado, caminho));
    // The restored file still holds all three rows, organ 2 included.
    ClientDataSet& arquivo = LerTipoOrgao();
    EXPECT_EQ(arquivo.RecordCount(), 3);
    EXPECT_TRUE(arquivo.Locate("CodOrgao", 2));
}

// With municipality 14 the file's single row is the only one, and deleting it empties the list;
// Alterar and Excluir then each report there is nothing to act on, with different captions.
TEST_F(MunicipioWindow, SemLinhasAlterarEExcluirAvisam)
{
    DefinirMunicipio(14);
    EscreverTipoOrgao({ { 14, "AGUA CLARA", 1, "PREFEITURA", 1, "PODER EXECUTIVO" } });
    TFrmMunicipio& j = Abrir();
    // The Yes answers the question for deleting that one row.
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(j.CdsMunOrg.RecordCount(), 0);
    dialogos->records.clear();
    j.BtnAlterar->click();
    j.BtnExcluir->click();
    // Exactly two boxes, one per click, so Excluir on an empty list asks no confirmation.
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Não existem registros para alterar!!!"));
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Informação"));
    EXPECT_EQ(dialogos->records[1].text, QStringLiteral("Não há Registros para Excluir!"));
    EXPECT_EQ(dialogos->records[1].caption, QStringLiteral("Atenção"));
}

// Plain test outside the fixture: the registry is cleared before and after, so it starts with no
// factories and leaves none behind for later tests.
TEST(RegistroConfiguracoes, AsTresJanelasFicamDisponiveisNaBarra)
{
    LimparRegistroJanelas();
    EXPECT_FALSE(FabricaModal(QStringLiteral("TFrmMunicipio")));
    // Registration adds two modal factories and one MDI factory under the class names.
    RegistrarJanelasConfiguracoes();
    EXPECT_TRUE(FabricaModal(QStringLiteral("TFrmMunicipio")));
    EXPECT_TRUE(FabricaModal(QStringLiteral("TFrmAltOrgUnid")));
    EXPECT_TRUE(FabricaMdi(QStringLiteral("TFrmEntidade")));
    LimparRegistroJanelas();
}

// A pasted description longer than the file's column was cut to 250 behind the success box, and
// capitals made after the checks turned "ß" into "SS" and "µ" into a Greek letter.
TEST_F(MunicipioWindow, DescricaoGravadaComoDigitadaOuRecusadaPeloRotulo)
{
    DefinirMunicipio(91);
    TFrmMunicipio& j = Abrir();
    // 327 characters, above the 250 limit, so the message must give both numbers.
    const QString longa = QString(327, u'A');
    // Uppercasing keeps one character for each: "ß" and "µ" stay as typed, "ÿ" becomes "Ÿ" and the
    // accented letters take their capitals; exactly 250 characters is within the limit.
    const struct
    {
        QString descricao;
        QString gravada; // empty: refused with aviso
        QString aviso;
    } casos[] = {
        { longa, QString(),
            QStringLiteral(
                "O campo \"Descrição do Orgão\" aceita no máximo 250 caracteres; o texto informado "
                "tem 327.\nEncurte-o para gravar.") },
        { QStringLiteral("fundação straße µ ÿ"), QStringLiteral("FUNDAÇÃO STRAßE µ Ÿ"), QString() },
        { QString(250, u'b'), QString(250, u'B'), QString() },
    };
    // Codes start at 7, free among the seeded organs, and advance every case, so 7 is refused
    // while 8 and 9 are saved.
    int codigo = 7;
    for (const auto& caso : casos) {
        dialogos->records.clear();
        j.BtnIncluir->click();
        Preencher(QString::number(codigo), caso.descricao, 2);
        j.BtnOk->click();
        if (caso.gravada.isEmpty()) {
            EXPECT_EQ(dialogos->Texts(), QStringList { caso.aviso });
            EXPECT_EQ(j.EdtOrgao->text(), caso.descricao); // kept whole to be shortened
            EXPECT_FALSE(LerTipoOrgao().Locate("CodOrgao", codigo));
            // Fechar cancels the refused inclusion so the next case starts from browsing with a
            // fresh Incluir.
            j.BtnFechar->click();
        } else {
            EXPECT_EQ(dialogos->Texts(), QStringList { "Registro Gravado com Sucesso!!!" });
            ClientDataSet& arquivo = LerTipoOrgao();
            ASSERT_TRUE(arquivo.Locate("CodOrgao", codigo)) << caso.gravada.toStdString();
            EXPECT_EQ(arquivo.FieldByName("Orgao").AsString(), caso.gravada);
        }
        ++codigo;
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
