/*
 * Tests the extra-budget type register window, the account list that links a type to an account,
 * and the subtype search, against a database reseeded before every test. The suite adds a trigger
 * once. Each test then starts from four TIPO_EXTRA rows and four EXTRA accounts, opens a window
 * and drives it through button clicks and direct calls to field-exit handlers. It checks the
 * dialogs captured in dialogos and the rows read back through Valor.
 */
#include "settings/ConfiguracoesFixture.h"

#include "core/data/BaseDados.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/RegistroJanelas.h"
#include "settings/RegistroConfiguracoes.h"
#include "settings/UCadTipoExtra.h"
#include "settings/UExtraConfig.h"
#include "settings/ULocSubTipo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

// Seeded data: codes 1 and 2 are 01/002 with unfoldings 001 and 002, code 3 is 02/001/000 and code
// 4 is 04/003/001. Accounts 10, 11 and 12 belong to entity 1, and only 11 is linked (to code 1).
// Account 20 belongs to entity 2 and shares account 10's ledger.
class TipoExtraWindow : public ConfiguracoesFixture
{
protected:
    // Runs once for the whole suite, so the trigger outlives each per-test reseed. SET TERM swaps
    // the statement terminator to ^ so the semicolons inside the trigger body do not end the
    // script early.
    static void SetUpTestSuite()
    {
        ConfiguracoesFixture::SetUpTestSuite();
        // Linking classification 99 is refused by the database.
        banco->RunScript(QStringLiteral("SET TERM ^ ;\n"
                                        "CREATE TRIGGER EXTRA_FALHA FOR EXTRA ACTIVE BEFORE UPDATE AS BEGIN\n"
                                        "  IF (NEW.COD_TIPOEXTRA = 99) THEN EXCEPTION E_FALHA_TESTE;\n"
                                        "END^\n"
                                        "SET TERM ; ^\n"));
    }

    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        // A fatal failure in the base setup stops here, before any table is touched.
        if (HasFatalFailure())
            return;
        // Accounts are cleared before the types they point at through COD_TIPOEXTRA.
        banco->Execute(QStringLiteral("DELETE FROM EXTRA"));
        banco->Execute(QStringLiteral("DELETE FROM TIPO_EXTRA"));
        // One statement text is reused for every row. Parameters are code, type, subtype,
        // unfolding and the two descriptions, in that order.
        const QString tipo
            = QStringLiteral("INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, "
                             "DESCR_SUBTIPO, DESCR_DESDOBRA) VALUES (?, ?, ?, ?, ?, ?)");
        banco->Execute(tipo, { 1, 1, 2, 1, "RPPS", "INSTITUTO DE PREVIDENCIA" });
        banco->Execute(tipo, { 2, 1, 2, 2, "RPPS", "RPPS PATRONAL" });
        // The type 02 row has unfolding 0 and a null unfolding description, which QVariant()
        // stands for.
        banco->Execute(tipo, { 3, 2, 1, 0, "ANTECIPACAO DE RECEITA", QVariant() });
        banco->Execute(tipo, { 4, 4, 3, 1, "FMS", "TRANSFERENCIA DO FUNDO NACIONAL DE SAUDE" });
        const QString extra = QStringLiteral(
            "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, COD_TIPOEXTRA, VINGRUPO, VINCODIGO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // A null COD_TIPOEXTRA leaves accounts 10, 12 and 20 unlinked. Account 12's ledger starts
        // with 3211, which the list test expects to be left out.
        banco->Execute(extra, { 10, 1, "218810101", "INSS RETIDO", QVariant(), "1", "000" });
        banco->Execute(extra, { 11, 1, "218810102", "RPPS RETIDO", 1, "1", "000" });
        banco->Execute(extra, { 12, 1, "321100001", "DIVIDA FLUTUANTE", QVariant(), "1", "000" });
        banco->Execute(extra, { 20, 2, "218810101", "INSS DA CAMARA", QVariant(), "1", "000" });
    }

    void TearDown() override
    {
        // QPointer::data() is null for a window never opened or already destroyed, and deleting
        // null does nothing, so every test can share this teardown.
        delete cadastro.data();
        delete lista.data();
        ConfiguracoesFixture::TearDown();
    }

    // Opens the register in plain mode for entity 1; the link test passes true as the second
    // argument instead. It is shown so that visibility and focus checks mean something, and it is
    // kept in cadastro so TearDown frees it.
    TFrmCadTipoExtra& AbrirCadastro()
    {
        cadastro = new TFrmCadTipoExtra(nullptr, false);
        cadastro->Entidade = 1;
        cadastro->show();
        return *cadastro;
    }

    // Fills the register panel of a row being edited (type 0: none chosen).
    static void Preencher(TFrmCadTipoExtra& j, int tipo, const QString& subTipo, const QString& desdobra)
    {
        // The combo index is the type minus one: type 4 selects index 3, and type 0 gives index
        // -1, an empty selection.
        j.CbTipo->setCurrentIndex(tipo - 1);
        j.EdtSubTipo->setText(subTipo);
        j.EdtDesdobra->setText(desdobra);
    }

    // Reads a single value so tests can check what the window actually wrote.
    QVariant Valor(const QString& sql, const QVariantList& parametros = {})
    {
        return banco->Scalar(sql, parametros);
    }

    // QPointer members turn null by themselves if a window is destroyed during a test.
    QPointer<TFrmCadTipoExtra> cadastro;
    QPointer<TFrmExtraConfig> lista;
};

TEST_F(TipoExtraWindow, ConfirmarConfereTipoSubTipoEDesdobramentoNaOrdem)
{
    TFrmCadTipoExtra& j = AbrirCadastro();
    const QString zero1
        = QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for "
                         "1 e o SubTipo for 001,002,003 ou 004");
    // Each case lists the first rule its input breaks, the message expected and the field that
    // must get focus. For example, 1/"4"/"000" breaks the zero-unfolding rule for type 1, while
    // 4/"3"/"2" is accepted and saved.
    const struct
    {
        int tipo;
        const char* subTipo;
        const char* desdobra;
        QString mensagem; // empty: saved
        QWidget* foco;
    } casos[] = {
        { 0, "1", "0", "Selecione o Tipo de Lançamento!!!", j.CbTipo },
        { 1, "", "0", "Informe o Código do SubTipo!!!", j.EdtSubTipo },
        { 1, "000", "0", "O Códido do SubTipo do Lançamento Extra não pode ser ZERO.", j.EdtSubTipo },
        { 1, "2", "", "Informe o Código do Desdobramento do SubTipo!!!", j.EdtDesdobra },
        { 1, "4", "000", zero1, j.EdtDesdobra },
        { 4, "1", "0",
            "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo "
            "for 001",
            j.EdtDesdobra },
        { 4, "3", "0",
            "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo "
            "for 003",
            j.EdtDesdobra },
        { 4, "3", "3",
            "O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 quando o Tipo "
            "for 4 e o SubTipo for 003",
            j.EdtDesdobra },
        { 2, "5", "1", "O Desdobramento de Subtipo do Lançamento precisa ser Zero.", j.EdtDesdobra },
        { 1, "5", "001", "O Desdobramento de Subtipo do Lançamento precisa ser Zero.", j.EdtDesdobra },
        { 4, "2", "1", "O Desdobramento de Subtipo do Lançamento precisa ser Zero.", j.EdtDesdobra },
        { 4, "3", "2", "", nullptr },
        { 2, "7", "000", "", nullptr },
        { 1, "1", "4", "", nullptr },
        { 4, "1", "5", "", nullptr },
    };
    for (const auto& caso : casos) {
        const QString rotulo = QStringLiteral("%1/%2/%3")
                                   .arg(caso.tipo)
                                   .arg(QLatin1String(caso.subTipo), QLatin1String(caso.desdobra));
        // The row count before the attempt lets a refused case prove that nothing was written.
        const int antes = Valor(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")).toInt();
        j.BtnIncluir->click();
        Preencher(j, caso.tipo, QLatin1String(caso.subTipo), QLatin1String(caso.desdobra));
        // Clearing after filling means only dialogs raised by confirming are counted, and exactly
        // one is expected.
        dialogos->records.clear();
        j.BtnOk->click();
        ASSERT_EQ(dialogos->records.size(), 1) << rotulo.toStdString();
        const QString& esperado = caso.mensagem;
        // A saved case must leave exactly one matching row. Texts are compared as numbers, so
        // "000" becomes 0 and "001" becomes 1. continue skips the cancel because saving already
        // ended the edit.
        if (esperado.isEmpty()) {
            EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Salvo com sucesso!"))
                << rotulo.toStdString();
            EXPECT_FALSE(j.Editando());
            EXPECT_EQ(Valor(QStringLiteral(
                                "SELECT COUNT(*) FROM TIPO_EXTRA WHERE CODTIPO = ? AND CODSUBTIPO = ? AND "
                                "CODDESDSUBTIPO = ?"),
                          { caso.tipo, QString::fromLatin1(caso.subTipo).toInt(),
                              QString::fromLatin1(caso.desdobra).toInt() })
                          .toInt(),
                1)
                << rotulo.toStdString();
            continue;
        }
        // A refusal shows no caption, moves focus to the offending field, keeps the row in edit
        // and writes nothing.
        EXPECT_EQ(dialogos->records[0].text, esperado) << rotulo.toStdString();
        EXPECT_EQ(dialogos->records[0].caption, QString()) << rotulo.toStdString();
        EXPECT_EQ(j.focusWidget(), caso.foco) << rotulo.toStdString();
        EXPECT_TRUE(j.Editando());
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")).toInt(), antes);
        j.BtnFechar->click(); // cancels the row
    }
}

TEST_F(TipoExtraWindow, NovoTipo01SubTipo2RecebeRppsEOProximoDesdobramento)
{
    TFrmCadTipoExtra& j = AbrirCadastro();
    // The hint text is checked as soon as the window opens, before any row is started.
    EXPECT_EQ(
        j.LabDica->text(), QStringLiteral("Clique 2 vezes na grade acima para alterar o código escolhido."));
    j.BtnIncluir->click();
    EXPECT_EQ(j.CbTipo->currentText(), QStringLiteral("01 - Depósitos e Consignações"));
    // Type 01 is preselected, and the subtype proposed is 3 because 002 is already taken in that
    // type.
    EXPECT_EQ(j.EdtSubTipo->text().toInt(), 3); // the next free subtype of type 01
    j.EdtSubTipo->setText(QStringLiteral("2"));
    // Calling the exit handler directly runs what leaving the field would. The subtype is padded
    // to three digits, the description of the existing 01/002 rows is taken, and the next free
    // unfolding after 001 and 002 is proposed.
    j.EdtSubTipoExit();
    EXPECT_EQ(j.EdtSubTipo->text(), QStringLiteral("002"));
    EXPECT_EQ(j.EdtDescrSubTipo->text(), QStringLiteral("RPPS"));
    EXPECT_EQ(j.EdtDesdobra->text(), QStringLiteral("003"));
    j.EdtDesdobraExit();
    EXPECT_EQ(j.EdtDescrDesdobra->text(), QStringLiteral("RPPS"));
    // A typed description gives way to the court's text.
    j.EdtDescrSubTipo->setText(QStringLiteral("OUTRA"));
    // Leaving the description field brings back the stored text for 01/002 in place of whatever
    // was typed.
    j.EdtDescrSubTipoExit();
    EXPECT_EQ(j.EdtDescrSubTipo->text(), QStringLiteral("RPPS"));
    Capturar(j, QStringLiteral("tipo_extra_cadastro"));
    j.BtnOk->click();
    // On failure, every captured dialog text is printed, joined by "|".
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(dialogos->records[0].caption, QString());
    // The new row is expected under code 5, right after the seeded codes 1 to 4.
    EXPECT_EQ(Valor(QStringLiteral(
                        "SELECT DESCR_SUBTIPO || '|' || DESCR_DESDOBRA FROM TIPO_EXTRA WHERE CODIGO = 5"))
                  .toString(),
        QStringLiteral("RPPS|RPPS"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODDESDSUBTIPO FROM TIPO_EXTRA WHERE CODIGO = 5")).toInt(), 3);

    // Type 02 takes the unfolding 000 and its next subtype.
    j.BtnIncluir->click();
    // Index 1 is type 02. Its seeded row holds subtype 001, so 002 is proposed with unfolding 000,
    // and it gets no description because no 02/002 row exists.
    j.CbTipo->setCurrentIndex(1);
    j.CbTipoExit();
    EXPECT_EQ(j.EdtSubTipo->text(), QStringLiteral("002"));
    j.EdtSubTipoExit();
    EXPECT_EQ(j.EdtDesdobra->text(), QStringLiteral("000"));
    EXPECT_EQ(j.EdtDescrSubTipo->text(), QString());
}

TEST_F(TipoExtraWindow, CombinacaoExistenteERecusadaNaInclusaoENaAlteracao)
{
    TFrmCadTipoExtra& j = AbrirCadastro();
    // The refusal names "3", the next free unfolding for 01/002.
    const QString recusa = QStringLiteral(
        "Este código de Desdobramento já foi utilizado!\nCódigo indicado para utilização: \"3\"");
    j.BtnIncluir->click();
    // 01/002/001 is code 1's combination, so the insert is refused and the row count stays at 4.
    Preencher(j, 1, QStringLiteral("002"), QStringLiteral("001"));
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, recusa);
    EXPECT_EQ(dialogos->records[0].caption, QString());
    EXPECT_EQ(j.focusWidget(), j.EdtDesdobra);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")).toInt(), 4);
    j.BtnFechar->click();

    // Changing row 2 (01/002/002) into 01/002/001 is refused the same way.
    ASSERT_TRUE(j.Posicionar(2));
    dialogos->records.clear();
    j.BtnAlterar->click();
    j.EdtDesdobra->setText(QStringLiteral("001"));
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, recusa);
    // After the refused change, code 2 still holds unfolding 2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODDESDSUBTIPO FROM TIPO_EXTRA WHERE CODIGO = 2")).toInt(), 2);

    // Keeping its own combination is no clash.
    j.EdtDesdobra->setText(QStringLiteral("002"));
    j.EdtDescrDesdobra->setText(QStringLiteral("PATRONAL"));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCR_DESDOBRA FROM TIPO_EXTRA WHERE CODIGO = 2")).toString(),
        QStringLiteral("PATRONAL"));
}

TEST_F(TipoExtraWindow, ExcluirPerguntaEApaga)
{
    TFrmCadTipoExtra& j = AbrirCadastro();
    ASSERT_TRUE(j.Posicionar(3));
    // Answering no to the confirmation leaves all four rows in place.
    dialogos->questionAnswers = { false };
    j.BtnExcluir->click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")).toInt(), 4);
    ASSERT_TRUE(j.Posicionar(3));
    dialogos->records.clear();
    // Code 3 is used by no account, so a yes answer deletes it after the question and a success
    // notice.
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(dialogos->Texts(),
        QStringList({ QStringLiteral("Deseja realmente Excluir o Registro?"),
            QStringLiteral("Registro Excluído com Sucesso!!!") }));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA WHERE CODIGO = 3")).toInt(), 0);

    // After emptying the table, FormShow reloads the window so the grid is empty. Alterar and
    // Excluir then each give one informative message instead of acting.
    banco->Execute(QStringLiteral("DELETE FROM TIPO_EXTRA"));
    j.FormShow();
    dialogos->records.clear();
    j.BtnAlterar->click();
    j.BtnExcluir->click();
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Não existem registros para alterar!!!"));
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Informação"));
    EXPECT_EQ(dialogos->records[1].text, QStringLiteral("Não existem registros para excluir!!!"));
}

TEST_F(TipoExtraWindow, ListaDeFichasOmite3211EVinculaOTipoEscolhido)
{
    // An account without a ledger account is left out as well.
    banco->Execute(QStringLiteral(
        "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (13, 1, NULL, 'SEM CONTA')"));
    lista = new TFrmExtraConfig;
    lista->show();
    TFrmExtraConfig& j = *lista;
    ASSERT_EQ(j.ComboTipoENT->currentIndex(), 0);
    EXPECT_TRUE(j.ComboTipoENT->isEnabled());
    // Entity 1 without the 3211 account nor the one without ledger account, the unlinked account first.
    ASSERT_EQ(j.CdsExtra.RecordCount(), 2);
    EXPECT_EQ(j.CdsExtra.FieldByName(QStringLiteral("EXTRA")).AsInteger(), 10);
    EXPECT_EQ(j.LabExtra->text(), QStringLiteral("Descr. Ficha Extra: INSS RETIDO"));
    j.CdsExtra.Next();
    // A linked account shows its type as subtype description, a dash, then unfolding description.
    EXPECT_EQ(j.CdsExtra.FieldByName(QStringLiteral("DESCRICAO_TIPO")).AsString(),
        QStringLiteral("RPPS - INSTITUTO DE PREVIDENCIA"));
    // Returning to the first record makes the double click act on account 10.
    j.CdsExtra.First();
    Capturar(j, QStringLiteral("tipo_extra_fichas"));

    bool abriu = false;
    // The handler runs when the link window opens. It checks that link mode hides the register
    // buttons, picks code 4 and double-clicks the grid.
    QuandoAbrir<TFrmCadTipoExtra>([&](TFrmCadTipoExtra& vinculo) {
        abriu = true;
        EXPECT_TRUE(vinculo.ModoVinculo());
        EXPECT_FALSE(vinculo.BtnIncluir->isVisible());
        EXPECT_FALSE(vinculo.BtnOk->isVisible());
        EXPECT_EQ(vinculo.LabFicha->text(), QStringLiteral("Vinculando na FICHA: \"10\""));
        Capturar(vinculo, QStringLiteral("tipo_extra_vinculo"));
        vinculo.Posicionar(4);
        emit vinculo.DBGrid1->doubleClicked(vinculo.DBGrid1->currentIndex());
        // If the double click did not close the window, rejecting it lets the modal call return so
        // the test can go on.
        if (vinculo.isVisible())
            vinculo.reject();
    });
    j.DBGrid1DblClick();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(dialogos->Texts(),
        QStringList({ QStringLiteral("Gravação na Ficha Extra \"10\" efetuada com Sucesso!") }));
    // Only account 10 is linked; entity 2's account 20 shares its ledger but stays unlinked.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COD_TIPOEXTRA FROM EXTRA WHERE EXTRA = 10")).toInt(), 4);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM EXTRA WHERE EMPRESA = 2 AND COD_TIPOEXTRA IS NOT NULL"))
            .toInt(),
        0);
    // The list is read again: the account now shows its classification.
    ASSERT_TRUE(j.CdsExtra.Locate(QStringLiteral("EXTRA"), 10));
    EXPECT_EQ(j.CdsExtra.FieldByName(QStringLiteral("CODTIPO")).AsInteger(), 4);
}

TEST_F(TipoExtraWindow, VinculoSemEntidadeOuRecusadoNaoGravaNemAnunciaSucesso)
{
    // Code 99 is the classification the suite trigger refuses when an account is linked to it.
    banco->Execute(QStringLiteral(
        "INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO) VALUES (99, 5, 1, 0)"));
    // Link mode is set for account 10, but no entity is set yet.
    cadastro = new TFrmCadTipoExtra(nullptr, true);
    cadastro->Ficha = QStringLiteral("10");
    cadastro->show();
    TFrmCadTipoExtra& j = *cadastro;
    ASSERT_TRUE(j.Posicionar(4));
    // Without an entity, the double click only warns and writes nothing.
    emit j.DBGrid1->doubleClicked(j.DBGrid1->currentIndex());
    EXPECT_EQ(dialogos->Texts(), QStringList({ QStringLiteral("Indique a Entidade para configurar!") }));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT COD_TIPOEXTRA FROM EXTRA WHERE EXTRA = 10")).isNull());

    j.Entidade = 1;
    ASSERT_TRUE(j.Posicionar(99));
    dialogos->records.clear();
    // With an entity, linking code 99 fires the trigger. The test expects one error dialog, no
    // success notice, Vinculou still false and the window left open.
    emit j.DBGrid1->doubleClicked(j.DBGrid1->currentIndex());
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Error);
    EXPECT_FALSE(dialogos->Saw(QStringLiteral("Gravação na Ficha Extra \"10\" efetuada com Sucesso!")));
    EXPECT_FALSE(j.Vinculou);
    EXPECT_TRUE(j.isVisible());
    EXPECT_TRUE(Valor(QStringLiteral("SELECT COD_TIPOEXTRA FROM EXTRA WHERE EXTRA = 10")).isNull());

    // "Adicionar/Alterar" turns to the register and back.
    j.BtnAdicionarAlterar->click();
    EXPECT_FALSE(j.ModoVinculo());
    EXPECT_TRUE(j.BtnIncluir->isVisible());
    EXPECT_TRUE(j.PnCampos->isVisible());
    j.BtnAdicionarAlterar->click();
    EXPECT_FALSE(j.PnCampos->isVisible());
}

TEST_F(TipoExtraWindow, PesquisaPorDescricaoPosicionaOCadastro)
{
    TFrmCadTipoExtra& j = AbrirCadastro();
    bool abriu = false;
    QuandoAbrir<TFrmLocSubTipo>([&](TFrmLocSubTipo& pesquisa) {
        abriu = true;
        // All four types are listed before any filter. Surrounding spaces are ignored and the
        // match is case-sensitive, so "nacional" finds nothing.
        EXPECT_EQ(pesquisa.Lista->RecordCount(), 4);
        pesquisa.EdtLocalizar->setText(QStringLiteral("  NACIONAL "));
        EXPECT_EQ(pesquisa.Lista->RecordCount(), 1);
        pesquisa.EdtLocalizar->setText(QStringLiteral("nacional")); // case as typed
        EXPECT_EQ(pesquisa.Lista->RecordCount(), 0);
        pesquisa.EdtLocalizar->setText(QStringLiteral("RPPS"));
        // "RPPS" matches codes 1 and 2, and the first record shows code 1's combined description.
        ASSERT_EQ(pesquisa.Lista->RecordCount(), 2);
        EXPECT_EQ(pesquisa.Lista->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
            QStringLiteral("RPPS - INSTITUTO DE PREVIDENCIA"));
        // "FUNDO" leaves only code 4, and confirming moves the register onto it.
        pesquisa.EdtLocalizar->setText(QStringLiteral("FUNDO"));
        Capturar(pesquisa, QStringLiteral("tipo_extra_pesquisa"));
        pesquisa.BtnConfirmar->click();
    });
    j.BtnLocalizar->click();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(j.Registro.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 4);
}

} // namespace

namespace {

TEST(JanelasTiposExtraEDevolucao, AbremDosItensDoGrupoConfiguracoes)
{
    // Registers the configuration group's windows, then checks a factory exists for each name: two
    // modal windows and one MDI window.
    RegistrarJanelasConfiguracoes();
    EXPECT_TRUE(FabricaModal(QStringLiteral("TFrmExtraConfig")));
    EXPECT_TRUE(FabricaModal(QStringLiteral("TFrmDotacao")));
    EXPECT_TRUE(FabricaMdi(QStringLiteral("TFrmConfigDevolucaoDuodecimo")));
}

// "1a" typed as the subtype became 000 on leaving the field and was refused as "ZERO".
TEST_F(TipoExtraWindow, CodigoComLetraFicaComoDigitadoERecusadoPeloRotulo)
{
    TFrmCadTipoExtra& j = AbrirCadastro();
    const int antes = Valor(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")).toInt();
    // aposSair is what the subtype field holds after its exit handler. "2" is padded to "002",
    // while "1a" and "1234" are left as typed for the confirm step to reject.
    const struct
    {
        const char* subTipo;
        const char* aposSair; // the subtype once its field is left
        const char* desdobra;
        const char* aviso;
    } casos[] = {
        { "1a", "1a", "0", "O campo \"Sub Tipo\" aceita somente algarismos: \"1a\"." },
        { "2", "002", "0b", "O campo \"Desdobram.\" aceita somente algarismos: \"0b\"." },
        { "1234", "1234", "0", "O campo \"Sub Tipo\" aceita no máximo 3 algarismos: \"1234\"." },
    };
    for (const auto& caso : casos) {
        j.BtnIncluir->click();
        // The unfolding is filled only after the subtype exit, because that handler can replace
        // the unfolding field.
        Preencher(j, 2, QLatin1String(caso.subTipo), QString());
        j.EdtSubTipoExit();
        EXPECT_EQ(j.EdtSubTipo->text(), QLatin1String(caso.aposSair)) << caso.aviso;
        j.EdtDesdobra->setText(QLatin1String(caso.desdobra));
        j.EdtDesdobraExit();
        dialogos->records.clear();
        j.BtnOk->click();
        // Confirming gives exactly one warning, naming the field label and the text as typed, and
        // no row is added.
        EXPECT_EQ(dialogos->Texts(), QStringList { QString::fromUtf8(caso.aviso) });
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")).toInt(), antes);
        j.BtnFechar->click();
    }
}

} // namespace

// A type that extra-budget accounts still use is not deleted: they would point at nothing.
TEST_F(TipoExtraWindow, ExcluirRecusaTipoEmUso)
{
    TFrmCadTipoExtra& j = AbrirCadastro();
    ASSERT_TRUE(j.Posicionar(1)); // account 11 uses it
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    // After the confirmation, the refusal names account 11, and both the type and the account's
    // link stay unchanged.
    EXPECT_EQ(dialogos->Texts(),
        QStringList({ QStringLiteral("Deseja realmente Excluir o Registro?"),
            QStringLiteral("Não pode ser eliminado! Esse Tipo é usado por fichas extra-orçamentárias (ficha "
                           "11).") }));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA WHERE CODIGO = 1")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COD_TIPOEXTRA FROM EXTRA WHERE EXTRA = 11")).toInt(), 1);
    // Once no account uses it, it goes.
    banco->Execute(QStringLiteral("UPDATE EXTRA SET COD_TIPOEXTRA = 2 WHERE EXTRA = 11"));
    ASSERT_TRUE(j.Posicionar(1));
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA WHERE CODIGO = 1")).toInt(), 0);
}

} // namespace SICOM_UNITY_ID
