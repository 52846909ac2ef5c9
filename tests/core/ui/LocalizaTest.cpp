/*
 * Drives the look-up dialogs against the test database of PesquisaFixture: the entity list, the
 * entity-group list, the tree of application codes and the filtered search window, plus the
 * code-and-year helpers shared by search forms. Each test opens a dialog, checks captions, columns
 * and rows, then confirms by Enter, double click or button and reads the chosen record from the
 * dialog's dataset. For the static Escolher functions, a lambda registered with QuandoAbrir acts
 * on the dialog that Escolher opens, which returns a value on confirm and nothing on cancel. An
 * empty dialogos->records shows that no message appeared.
 */
#include "core/ui/PesquisaFixture.h"

#include "core/base/ConversionError.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/LocalizaEmpGrupo.h"
#include "core/ui/LocalizaVinculo.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/ULocEmpresa.h"
#include "core/ui/UPesquisar.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::PesquisaFixture;

namespace {

class Localiza : public PesquisaFixture
{
};

// Centre of a cell in viewport coordinates, the target for mouse clicks sent to the grid's
// viewport.
QPoint centroCelula(QTableView* grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// Display text of one column for every row in the model's current order, so filtering and sorting
// show up as a changed list.
QStringList textosColuna(QAbstractItemModel* modelo, int coluna)
{
    QStringList textos;
    for (int r = 0; r < modelo->rowCount(); ++r)
        textos << modelo->index(r, coluna).data().toString();
    return textos;
}

} // namespace

// ---- entity look-up

TEST_F(Localiza, EntidadeListaConfirmaComEnterEDuploClique)
{
    TFrmLocEmpresa janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_EQ(janela.windowTitle(), "TCE - MT");
    EXPECT_EQ(janela.PnTitulo->Texto(), "Pesquisa Entidades");
    QAbstractItemModel* modelo = janela.DBGrid1->model();
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), "Entidade");
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), "Nome");
    // The code's column shows its whole title (48 wide, as it was, cut "Entidade").
    EXPECT_GE(janela.DBGrid1->columnWidth(0), janela.DBGrid1->horizontalHeader()->sectionSizeHint(0));
    EXPECT_EQ(janela.DBGrid1->columnWidth(1), 384);
    EXPECT_EQ(modelo->rowCount(), 3);
    Capturar(janela, "FrmLocEmpresa");

    // Enter on row 1 accepts and leaves the dataset on that row's entity.
    janela.DBGrid1->setCurrentIndex(modelo->index(1, 1));
    QTest::keyClick(janela.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.CdsLocEmpresa.FieldByName("EMPRESA").AsInteger(), 2);
    EXPECT_EQ(janela.CdsLocEmpresa.FieldByName("NOME").AsString(), "CÂMARA MUNICIPAL");

    // A double click picks the row clicked.
    janela.setResult(0);
    janela.show();
    DuploClique(janela.DBGrid1, janela.DBGrid1->model()->index(2, 0)); // the model of the new search
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.CdsLocEmpresa.FieldByName("EMPRESA").AsInteger(), 3);
}

TEST_F(Localiza, EntidadeEscolherDevolveOValorOuNada)
{
    QuandoAbrir<TFrmLocEmpresa>([](TFrmLocEmpresa& janela) {
        janela.DBGrid1->setCurrentIndex(janela.DBGrid1->model()->index(2, 0));
        janela.BtnConfirmar->click();
    });
    const auto escolha = TFrmLocEmpresa::Escolher();
    ASSERT_TRUE(escolha.has_value());
    EXPECT_EQ(escolha->empresa, 3);
    EXPECT_EQ(escolha->nome, "FUNDO D'ÁGUA 50%");

    // Escape closes the dialog without a choice.
    QuandoAbrir<TFrmLocEmpresa>([](TFrmLocEmpresa& janela) { QTest::keyClick(&janela, Qt::Key_Escape); });
    EXPECT_FALSE(TFrmLocEmpresa::Escolher().has_value());

    // With the table empty, confirming finds no row: Escolher gives nothing and shows no message.
    db.Execute("DELETE FROM TABEMPRESA");
    QuandoAbrir<TFrmLocEmpresa>([](TFrmLocEmpresa& janela) { janela.BtnConfirmar->click(); });
    EXPECT_FALSE(TFrmLocEmpresa::Escolher().has_value()); // nothing to pick
    EXPECT_TRUE(dialogos->records.isEmpty());
}

// ---- entity-group look-up

TEST_F(Localiza, GrupoOrdenadoPorGrupoConfirmaECancela)
{
    TFLocalizaEmpGrupo janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_EQ(janela.windowTitle(), "Entidades Contábeis Grupo");
    // Rows come out ordered by group code.
    EXPECT_EQ(textosColuna(janela.gridpesquisa->model(), 0), (QStringList { "1", "2" }));
    EXPECT_EQ(janela.gridpesquisa->columnWidth(1), 270);
    EXPECT_EQ(janela.BtnOk->text(), "&Ok");
    EXPECT_EQ(janela.BtnCancela->text(), "&Cancela");
    Capturar(janela, "FLocalizaEmpGrupo");
    // A double click on row 1 accepts with the dataset on FUNDOS.
    DuploClique(janela.gridpesquisa, janela.gridpesquisa->model()->index(1, 1));
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.CdsLocGrupo.FieldByName("DESCRICAO").AsString(), "FUNDOS");

    // Cancel gives no value; Ok with no row changed takes the first group.
    QuandoAbrir<TFLocalizaEmpGrupo>([](TFLocalizaEmpGrupo& j) { j.BtnCancela->click(); });
    EXPECT_FALSE(TFLocalizaEmpGrupo::Escolher().has_value());
    QuandoAbrir<TFLocalizaEmpGrupo>([](TFLocalizaEmpGrupo& j) { j.BtnOk->click(); });
    const auto escolha = TFLocalizaEmpGrupo::Escolher();
    ASSERT_TRUE(escolha.has_value());
    EXPECT_EQ(escolha->grupo.toInt(), 1);
    EXPECT_EQ(escolha->descricao, "ADMINISTRAÇÃO DIRETA");
}

// ---- application-code tree

TEST_F(Localiza, VinculoArvoreComGruposEAbertos)
{
    TFrmPesquisaVinculo janela;
    // CARREGA builds one top-level item per group, labelled with the group code, three spaces and
    // the group name, and puts the group's codes under it as children labelled with group code,
    // code and name. Group 099 has no group record, so its label ends after the spaces.
    janela.CARREGA();
    QTreeWidget* arvore = janela.TreeView1;
    ASSERT_EQ(arvore->topLevelItemCount(), 3);
    EXPECT_EQ(arvore->topLevelItem(0)->text(0), "000   LIVRES");
    EXPECT_EQ(arvore->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(arvore->topLevelItem(0)->child(1)->text(0), "000 001   ROYALTIES");
    EXPECT_EQ(arvore->topLevelItem(1)->text(0), "008   SUS");
    EXPECT_EQ(arvore->topLevelItem(2)->text(0), "099   "); // a code whose group is not registered
    EXPECT_EQ(arvore->topLevelItem(2)->child(0)->text(0), "099 005   SEM GRUPO");
    for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
        EXPECT_TRUE(arvore->topLevelItem(i)->isExpanded());
        EXPECT_EQ(arvore->topLevelItem(i)->background(0).color(), TFrmPesquisaVinculo::kCorGrupo);
        // "Arial" as the program draws it, not the machine's pick for the name.
        EXPECT_EQ(QFontInfo(arvore->topLevelItem(i)->font(0)).family(), QStringLiteral("Liberation Sans"));
    }
    EXPECT_EQ(QFontInfo(arvore->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(DM->CdsLocVinculo.Eof()); // left after its last row
    EXPECT_TRUE(dialogos->records.isEmpty());
}

TEST_F(Localiza, VinculoMostraNomesLongosInteiros)
{
    // Adds a name longer than the narrowed tree is wide; the item must still be laid out at its
    // full text width, and the window must fit the screen.
    db.RunScript(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES "
                                "('000', '002', 'MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO M');"));
    TFrmPesquisaVinculo janela;
    janela.resize(300, 400); // narrower than the name, as on a scaled screen
    janela.show();
    janela.CARREGA();
    QTreeWidget* arvore = janela.TreeView1;
    QTreeWidgetItem* longo = arvore->topLevelItem(0)->child(2);
    ASSERT_NE(longo, nullptr);
    ASSERT_TRUE(longo->text(0).endsWith(QStringLiteral("ENSINO M")));
    // Measures with the item's own font when it sets one, and otherwise with the tree's font, the
    // same font the item is drawn with.
    const QFont fonte = longo->data(0, Qt::FontRole).isValid() ? longo->font(0) : arvore->font();
    const int texto = QFontMetrics(fonte).horizontalAdvance(longo->text(0));
    EXPECT_GE(arvore->visualItemRect(longo).width(), texto);
    EXPECT_LE(janela.frameGeometry().width(), janela.screen()->availableGeometry().width());
}

TEST_F(Localiza, VinculoEscolhaPosicionaODatasetCompartilhado)
{
    TFrmPesquisaVinculo janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    janela.CARREGA();
    QTreeWidget* arvore = janela.TreeView1;
    Capturar(janela, "FrmPesquisaVinculo");

    // The second code of a group: the group comes from the code just above it.
    arvore->setCurrentItem(arvore->topLevelItem(0)->child(1));
    // Selecting the second code of group 000 moves the shared DM->CdsLocVinculo to that code.
    EXPECT_EQ(DM->CdsLocVinculo.FieldByName("VINCODIGO").AsString(), "001");
    EXPECT_EQ(DM->CdsLocVinculo.FieldByName("VINCODIGONOME").AsString(), "ROYALTIES");

    // A click on a group takes its first code.
    QTest::mouseClick(
        arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(arvore->topLevelItem(1)).center());
    EXPECT_EQ(arvore->currentItem(), arvore->topLevelItem(1)->child(0));
    EXPECT_EQ(DM->CdsLocVinculo.FieldByName("VINGRUPO").AsString(), "008");
    EXPECT_EQ(DM->CdsLocVinculo.FieldByName("VINGRUPONOME").AsString(), "SUS");

    // Enter on the selected code accepts without any message.
    QTest::keyClick(arvore, Qt::Key_Return);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogos->records.isEmpty());
}

TEST_F(Localiza, VinculoSemEscolhaAvisaOuFicaNaUltimaLinha)
{
    TFrmPesquisaVinculo janela;
    // PEGA with nothing selected shows exactly one warning, telling the user to pick a code.
    janela.CARREGA();
    janela.PEGA();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].caption, "Atenção");
    EXPECT_EQ(dialogos->records[0].text, "Clique duas vezes sobre o grupo e escolha o vínculo!");

    // Confirming at once takes the row where the dataset stands: the last code.
    QuandoAbrir<TFrmPesquisaVinculo>([](TFrmPesquisaVinculo& j) { j.BtnOk->click(); });
    // The group and the code are returned as separate strings.
    const auto escolha = TFrmPesquisaVinculo::Escolher();
    ASSERT_TRUE(escolha.has_value());
    EXPECT_EQ(escolha->vinGrupo, "099");
    EXPECT_EQ(escolha->vinCodigo, "005");
    QuandoAbrir<TFrmPesquisaVinculo>([](TFrmPesquisaVinculo& j) { QTest::keyClick(&j, Qt::Key_Escape); });
    EXPECT_FALSE(TFrmPesquisaVinculo::Escolher().has_value());
    EXPECT_FALSE(DM->CdsLocVinculo.Active()); // closed with the window
}

// ---- filtered search

class Pesquisar : public PesquisaFixture
{
protected:
    // The caller's title and SQL are set before show, so opening the window runs this query.
    void SetUp() override
    {
        PesquisaFixture::SetUp();
        janela.LabTitulo->setText("Pesquisar Entidade");
        janela.VarPesqSQL = "SELECT   EMPRESA,   NOME FROM   TABEMPRESA ORDER BY EMPRESA ";
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }

    QStringList Empresas() { return textosColuna(janela.DBGrid1->model(), 0); }

    TFrmPesquisar janela;
};

TEST_F(Pesquisar, AbreComAConsultaDoChamadorEFiltraAPrimeiraColuna)
{
    // Opening filters on the first column, EMPRESA, read as an integer (VarTipoCampo "I"); typing
    // 2 leaves one row.
    EXPECT_EQ(janela.windowTitle(), "TCE - MS");
    EXPECT_EQ(janela.PnTitulo->Texto(), "Pesquisar Entidade");
    EXPECT_EQ(Empresas(), (QStringList { "1", "2", "3" }));
    EXPECT_EQ(janela.VarCampoFiltro, "EMPRESA");
    EXPECT_EQ(VarTipoCampo, "I");
    EXPECT_EQ(janela.LabCampo->text(), "Pesquisando por EMPRESA");
    QTest::keyClicks(janela.EdtFiltro, "2");
    EXPECT_EQ(Empresas(), QStringList { "2" });
    // Letters for a number column: nothing can be compared, every row stays.
    janela.EdtFiltro->clear();
    QTest::keyClicks(janela.EdtFiltro, "x");
    EXPECT_EQ(Empresas(), (QStringList { "1", "2", "3" }));
    EXPECT_TRUE(dialogos->records.isEmpty());
}

TEST_F(Pesquisar, OutraColunaFiltraPorTrechoLiteral)
{
    // Clicking a cell of column 1 switches the filter to NOME, a string column.
    QTest::mouseClick(janela.DBGrid1->viewport(), Qt::LeftButton, {}, centroCelula(janela.DBGrid1, 0, 1));
    EXPECT_EQ(janela.VarCampoFiltro, "NOME");
    EXPECT_EQ(VarTipoCampo, "S");
    // The typed text is upper-cased and matched as a literal piece anywhere in NOME. The
    // apostrophe, % and _ carry no special meaning, so "%" finds only the name containing 50% and
    // "a_" finds nothing. An empty filter shows every row.
    const struct
    {
        const char* digitado;
        QStringList empresas;
    } casos[] = {
        { "municipal", { "1", "2" } },
        { "câmara", { "2" } },
        { "d'á", { "3" } },
        { "50%", { "3" } },
        { "%", { "3" } },
        { "a_", {} },
        { "nada disso", {} },
        { "", { "1", "2", "3" } },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        janela.EdtFiltro->clear();
        Digitar(janela.EdtFiltro, QString::fromUtf8(caso.digitado));
        EXPECT_EQ(janela.EdtFiltro->text(), QString::fromUtf8(caso.digitado).toUpper());
        EXPECT_EQ(Empresas(), caso.empresas);
        EXPECT_EQ(janela.VarCampoFiltro, "NOME"); // the column stays while the rows change
    }
    Capturar(janela, "FrmPesquisar");
}

TEST_F(Pesquisar, EscolheComDuploCliqueECancelaComEsc)
{
    // Filtering on 3 leaves one row, and a double click anywhere on it accepts that entity.
    QTest::keyClicks(janela.EdtFiltro, "3");
    DuploClique(janela.DBGrid1, janela.DBGrid1->model()->index(0, 1));
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.CdsPesquisa.FieldByName("EMPRESA").AsInteger(), 3);

    QuandoAbrir<TFrmPesquisar>([](TFrmPesquisar& j) {
        j.DBGrid1->setCurrentIndex(j.DBGrid1->model()->index(0, 0));
        j.BtnConfirmar->click();
    });
    // Escolher runs the given SQL and returns the value of the named field in the chosen row, here
    // GRUPO of the first row.
    const auto grupo = TFrmPesquisar::Escolher("Pesquisar Grupo de Entidade",
        "SELECT   GRUPO,   DESCRICAO FROM   TABEMPGRUPO ORDER BY GRUPO ", "GRUPO");
    ASSERT_TRUE(grupo.has_value());
    EXPECT_EQ(grupo->toInt(), 1);
    QuandoAbrir<TFrmPesquisar>([](TFrmPesquisar& j) { QTest::keyClick(&j, Qt::Key_Escape); });
    EXPECT_FALSE(TFrmPesquisar::Escolher("Pesquisar Entidade", janela.VarPesqSQL, "EMPRESA").has_value());
}

TEST_F(Pesquisar, ColunasEBarraComAsPalavrasDoChamador)
{
    QStringList cabecalhos;
    QString barra;
    QuandoAbrir<TFrmPesquisar>([&](TFrmPesquisar& j) {
        for (int c = 0; c < j.DBGrid1->model()->columnCount(); ++c)
            cabecalhos << j.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        barra = j.LabCampo->text();
        j.BtnCancelar->click();
    });
    // Captions are given per field name. "descricao" in lower case still names the DESCRICAO
    // column, and the bar shows the caption of the filter field.
    TFrmPesquisar::Escolher("Pesquisar Grupo de Entidade",
        "SELECT   GRUPO,   DESCRICAO FROM   TABEMPGRUPO ORDER BY GRUPO ", "GRUPO", nullptr,
        { { "GRUPO", "Grupo" }, { "descricao", QString::fromUtf8("Descrição") } });
    EXPECT_EQ(cabecalhos, (QStringList { "Grupo", QString::fromUtf8("Descrição") }));
    EXPECT_EQ(barra, "Pesquisando por Grupo");
}

// ---- shared pieces

TEST(PesquisaComum, CodigosComAnoNormalizados)
{
    // Pads the code part with leading zeros to the digit count and keeps the slash. A missing year
    // takes anoPadrao and a given year stays; underscores are dropped, and a bare slash gives an
    // empty string. For example, "123/" with 6 digits and "17" becomes "000123/17".
    const struct
    {
        const char* texto;
        int digitos;
        const char* anoPadrao;
        const char* esperado;
    } casos[] = {
        { "12/17", 4, "", "0012/17" },
        { "12/", 4, "", "0012/" },
        { "12__/__", 4, "", "0012/" },
        { "/", 4, "", "" },
        { "123/", 6, "17", "000123/17" },
        { "123/16", 6, "17", "000123/16" },
        { "7/17", 5, "", "00007/17" },
        { "1234/17", 4, "", "1234/17" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(NormalizaCodigoAno(c.texto, c.digitos, c.anoPadrao), c.esperado) << c.texto;
    // Modality names map to codes, and an empty name gives an empty code.
    EXPECT_EQ(CodigoModalidade("PREGÃO ELETRÔNICO"), "PE01");
    EXPECT_EQ(CodigoModalidade("OBRA CONVITE"), "CCO5");
    EXPECT_EQ(CodigoModalidade(""), "");
    EXPECT_EQ(NomesModalidades().size(), 13);
}

TEST(PesquisaComum, CampoCodigoAnoNormalizaSoOQueAceita)
{
    // Fewer digits than the code has are filled with zeros when the field is left.
    QLineEdit* campo = NovoCampo(nullptr, "campo", CampoCodigoAno(QStringLiteral("Contrato"), 4));
    const std::unique_ptr<QLineEdit> dono(campo);
    // Normalizing after typing 12 pads the code to four digits and adds the slash.
    QTest::keyClicks(campo, "12");
    NormalizarCampoCodigo(campo, 4);
    EXPECT_EQ(campo->text(), "0012/");
    campo->setText("12/17");
    NormalizarCampoCodigo(campo, 4);
    EXPECT_EQ(campo->text(), "0012/17");
    // A key is never dropped while typing: "3a-5" stays as typed, refused naming the field, and
    // is not read as 35.
    campo->clear();
    QTest::keyClicks(campo, "3a-5");
    EXPECT_EQ(campo->text(), "3a-5");
    NormalizarCampoCodigo(campo, 4);
    EXPECT_EQ(campo->text(), "3a-5");
    EXPECT_TRUE(RecusaDoCampo(campo).contains("\"Contrato\"")) << RecusaDoCampo(campo).toStdString();
    campo->setText("12345/17"); // a fifth digit
    EXPECT_TRUE(RecusaDoCampo(campo).contains("\"Contrato\""));
    // Normalizing leaves a refused value as it is.
    NormalizarCampoCodigo(campo, 4);
    EXPECT_EQ(campo->text(), "12345/17");

    QLineEdit* data = NovoCampo(nullptr, "data", CampoDeData(QStringLiteral("Assinatura")));
    const std::unique_ptr<QLineEdit> donoData(data);
    // An empty date field gives no value and a full dd/MM/yyyy text gives the date; a partial or
    // impossible date throws ConversionError instead of returning nothing.
    EXPECT_FALSE(DataDigitada(data).has_value());
    data->setText("05/03/2017");
    EXPECT_EQ(DataDigitada(data), QDate(2017, 3, 5));
    data->setText("05/03/");
    EXPECT_THROW(DataDigitada(data), ConversionError);
    data->setText("31/02/2017");
    EXPECT_THROW(DataDigitada(data), ConversionError);
}

} // namespace SICOM_UNITY_ID
