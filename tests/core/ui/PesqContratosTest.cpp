/*
 * Checks the contract search window, the procurement search window and the two report range
 * dialogs that open them, plus a disabled timing run on a generated large database. Each fixture
 * loads its SQL script into the database that PesquisaFixture provides, then shows the window and
 * waits until it is active so that key clicks and focus changes reach it. The tests then drive
 * buttons and line edits and read the grid model, the status bar and the dataset fields.
 * DATA_EMPENHO is global state that a search can set and later windows read, so it is cleared
 * around each contract test. The callbacks given to QuandoAbrir drive the window that the next
 * static Escolher call or dialog button opens.
 */
#include "core/ui/PesquisaFixture.h"

#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/PesqLicita.h"
#include "core/ui/USelecaoContrato.h"
#include "core/ui/USelecaoLicitacao.h"
#include "core/ui/uPesqContratos.h"
#include "db/tools/DemoDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <iostream>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::PesquisaFixture;

namespace {

// Two suppliers and three contracts, with doubled quotes, accents and a literal % so that the
// filters must escape their input. TIPO_CONTRATO is 'P', 'R' and absent, which selects TabDespesa,
// TabReceita and TabIndefinido. 0001/16 has two amendments ending 30/09/2017 and 31/05/2017.
// 0010/17 shares the procurement process 000002/17 with 0002/17 and the supplier 10 with 0001/16.
const char* const kContratos = R"(
INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'PAPELARIA CENTRAL LTDA');
INSERT INTO DESFOR (CODIF, NOME) VALUES (11, 'JOSÉ D''ÁVILA');
INSERT INTO CONTRATOS (CODIGO, ANO, CODIF, CONTRATONUM, TIPOCO, OBJETO, OBJETO_COMPLETO, VALCON, DTASSI, VIGENF,
  DTPUBL, PROCLIC, NUMLICMOD, MODALI, NPROLI, TIPO_CONTRATO, ADITADO, EMPENHADO, SALDOARRECADAR)
  VALUES ('0001/16', 2016, 10, 'CT-1', '01', 'MATERIAL DE EXPEDIENTE', 'MATERIAL DE EXPEDIENTE PARA AS ESCOLAS',
  1000.5, '2016-02-01', '2017-01-31', '2016-02-05', '000001/16', '3/2016', 'DISPENSA', 'PA-1', 'P', 0, 400, 0);
INSERT INTO CONTRATOS (CODIGO, ANO, CODIF, CONTRATONUM, TIPOCO, OBJETO, VALCON, DTASSI, VIGENF, DTPUBL, PROCLIC,
  NUMLICMOD, MODALI, NPROLI, TIPO_CONTRATO, SALDOARRECADAR)
  VALUES ('0002/17', 2017, 11, 'CT-2', '02', 'CONCESSÃO DA PRAÇA D''ÁGUA - 50% DA ÁREA', 2500, '2017-03-10',
  '2017-12-31', '2017-03-15', '000002/17', '12/2017', 'PREGÃO PRESENCIAL', 'PA-2', 'R', 2500);
INSERT INTO CONTRATOS (CODIGO, ANO, CODIF, CONTRATONUM, OBJETO, VALCON, DTASSI, VIGENF, PROCLIC, MODALI)
  VALUES ('0010/17', 2017, 10, 'CT-10', 'CONSTRUÇÃO DE ESCOLA', 90000, '2017-01-05', '2017-06-30', '000002/17',
  'PREGÃO PRESENCIAL');
INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, DATAENCERRAMENTO) VALUES (1, '0001/16', '00001/17', '2017-09-30');
INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, DATAENCERRAMENTO) VALUES (2, '0001/16', '00002/17', '2017-05-31');
)";

// Keeps one contract search window per test. Its SetUp runs the base setup first, so the script's
// rows exist before the window is shown.
class PesqContratos : public PesquisaFixture
{
protected:
    void SetUp() override
    {
        PesquisaFixture::SetUp();
        db.RunScript(QString::fromUtf8(kContratos));
        // A search with an "active on" date writes DATA_EMPENHO, and later windows filter by it
        // (see VigenciaAtivoEm). Clearing it on both ends keeps one test's date out of the next.
        DATA_EMPENHO.clear();
        janela.show();
        janela.activateWindow();
        // Focus moves and key clicks later in the tests need the window to be active; asserting
        // stops a test that could not get focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    void TearDown() override { DATA_EMPENHO.clear(); }

    // Reads column 0 of the grid model in row order, so comparisons check the sort order as well
    // as the set of codes.
    QStringList Codigos()
    {
        QStringList codigos;
        for (int r = 0; r < janela.DBGrid1->model()->rowCount(); ++r)
            codigos << janela.DBGrid1->model()->index(r, 0).data().toString();
        return codigos;
    }

    QStringList Pesquisar()
    {
        janela.BtnPesquisar->click();
        return Codigos();
    }

    TfrmPesqContratos janela;
};

} // namespace

// Without filters the list comes back by descending code: 0010/17, then 0002/17, then 0001/16.
TEST_F(PesqContratos, SemFiltroListaTodosDoAnoMaisNovo)
{
    EXPECT_EQ(janela.windowTitle(), "Localizar Contratos");
    EXPECT_EQ(janela.PnTitulo->Texto(), "   PESQUISA DE CONTRATOS");
    EXPECT_EQ(janela.stspn1->text(), " Registro 0 de 0");
    // The dataset stays closed until a search runs, which is why the status bar reads 0 of 0.
    EXPECT_FALSE(janela.cdsContratos.Active()); // nothing until "Pesquisar"
    EXPECT_FALSE(janela.checkvigencia->isChecked());
    EXPECT_TRUE(janela.PnVigencia->isVisible());
    EXPECT_EQ(Pesquisar(), (QStringList { "0010/17", "0002/17", "0001/16" }));
    EXPECT_EQ(janela.stspn1->text(), " Registro 1 de 3");
    EXPECT_TRUE(janela.BtnOk->isDefault());
    EXPECT_EQ(janela.DBGrid1->model()->headerData(5, Qt::Horizontal).toString(), "Fornecedor");
    // The first row, 0010/17, has no amendment, so the date is null.
    EXPECT_EQ(janela.cdsContratos.FieldByName("DTADITAMENTO").AsDate(), QDate()); // no amendment
    janela.cdsContratos.Last();
    // 0001/16 has amendments ending in September and in May; the later one, 30/09/2017, is the one
    // shown.
    EXPECT_EQ(janela.cdsContratos.FieldByName("DTADITAMENTO").AsDate(), QDate(2017, 9, 30));
    EXPECT_EQ(janela.stspn1->text(), " Registro 3 de 3");
    EXPECT_EQ(janela.MemoObjeto->toPlainText(), "MATERIAL DE EXPEDIENTE PARA AS ESCOLAS");
    EXPECT_EQ(janela.PageValores->currentWidget(), janela.TabDespesa);
    // Money is shown with a comma decimal and dot thousands, so 1000.5 becomes "1.000,50" and 400
    // becomes "400,00".
    EXPECT_EQ(janela.findChild<QLabel*>("EMPENHADO")->text(), "400,00");
    EXPECT_EQ(janela.lblValor->text(), "1.000,50");
    janela.BtnAnterior->click();
    EXPECT_EQ(janela.PageValores->currentWidget(), janela.TabReceita);
    EXPECT_EQ(janela.stspn1->text(), " Registro 2 de 3");
    janela.BtnPrimeiro->click();
    // 0010/17 has no OBJETO_COMPLETO, so the memo is empty after moving back to it.
    EXPECT_EQ(janela.PageValores->currentWidget(), janela.TabIndefinido);
    EXPECT_TRUE(janela.MemoObjeto->toPlainText().isEmpty());
    Capturar(janela, "frmPesqContratos");
    // Any dialog the window had raised would show up here; an empty list means no error was
    // reported.
    EXPECT_TRUE(dialogos->records.isEmpty());
}

TEST_F(PesqContratos, CadaCriterioDaPesquisa)
{
    struct Caso
    {
        const char* nome;
        std::function<void(TfrmPesqContratos&)> preencher;
        QStringList codigos;
    };
    // Turns a pointer to a line-edit member into a filler that sets that field, so each case
    // touches exactly one criterion.
    const auto texto = [](QLineEdit* TfrmPesqContratos::*campo, const char* valor) {
        return [campo, valor](TfrmPesqContratos& j) { (j.*campo)->setText(QString::fromUtf8(valor)); };
    };
    // The cases show the matching rules. "1/" pads to 0001/ and does not match 0010/17. A code
    // starting with "/" filters by year only. Text is matched case-insensitively and without
    // regard to accents. ';' splits the object into pieces that may appear apart ("concessão" and
    // "d'água - 50%"). Because '%' is literal, "c%o" finds nothing. The input "x'y" yields no rows
    // and no error.
    const QList<Caso> casos {
        { "código", texto(&TfrmPesqContratos::edtCodigo, "1/"), { "0001/16" } },
        { "código com ano", texto(&TfrmPesqContratos::edtCodigo, "2/17"), { "0002/17" } },
        { "só o ano do código", texto(&TfrmPesqContratos::edtCodigo, "/17"), { "0010/17", "0002/17" } },
        { "só o ano do código, outro ano", texto(&TfrmPesqContratos::edtCodigo, "/16"), { "0001/16" } },
        { "assinatura", texto(&TfrmPesqContratos::edtDtAss, "10/03/2017"), { "0002/17" } },
        { "publicação", texto(&TfrmPesqContratos::edtDtPub, "05/02/2016"), { "0001/16" } },
        { "objeto", texto(&TfrmPesqContratos::edtObjeto, "constru"), { "0010/17" } },
        { "objeto com aspas, % e acento", texto(&TfrmPesqContratos::edtObjeto, "concessão;d'água - 50%"),
            { "0002/17" } },
        { "objeto com % literal", texto(&TfrmPesqContratos::edtObjeto, "c%o"), {} },
        { "processo administrativo", texto(&TfrmPesqContratos::EdProcLic, "PA-1"), { "0001/16" } },
        { "fornecedor", texto(&TfrmPesqContratos::Defor, "10"), { "0010/17", "0001/16" } },
        { "número detalhado", texto(&TfrmPesqContratos::contratonum, "CT-2"), { "0002/17" } },
        { "nome do fornecedor", texto(&TfrmPesqContratos::ednome, "josé d'á"), { "0002/17" } },
        { "modalidade",
            [](TfrmPesqContratos& j) {
                j.cboModalidade->setCurrentText(QStringLiteral("PREGÃO PRESENCIAL"));
            },
            { "0010/17", "0002/17" } },
        { "processo licitatório sem ano", texto(&TfrmPesqContratos::edtlicitacao, "2/"),
            { "0010/17", "0002/17" } },
        { "processo licitatório", texto(&TfrmPesqContratos::edtlicitacao, "1/16"), { "0001/16" } },
        { "número da modalidade", texto(&TfrmPesqContratos::edModalidade, "/2017"), { "0002/17" } },
        { "termo aditivo", texto(&TfrmPesqContratos::edtermo, "2/17"), { "0001/16" } },
        { "nada encontrado", texto(&TfrmPesqContratos::ednome, "x'y"), {} },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Clears every line edit and resets the combo before each case so criteria from the
        // previous case do not stack.
        for (QLineEdit* e : janela.findChildren<QLineEdit*>())
            e->clear();
        janela.cboModalidade->setCurrentIndex(0);
        caso.preencher(janela);
        EXPECT_EQ(Pesquisar(), caso.codigos);
    }
    // The last case found nothing, so the status bar is back to 0 of 0.
    EXPECT_EQ(janela.stspn1->text(), " Registro 0 de 0");
    EXPECT_TRUE(dialogos->records.isEmpty());
}

TEST_F(PesqContratos, VigenciaAtivoEmValeParaAsPesquisasSeguintes)
{
    // Only 0002/17 (ends 31/12) and 0001/16 (amendment to 30/09) are in force on 01/07/2017;
    // 0010/17 ended on 30/06.
    janela.edAtivo->setText("01/07/2017");
    // In force on 01/07: 0002/17 by its end, 0001/16 by an amendment; 0010/17 ended in June.
    EXPECT_EQ(Pesquisar(), (QStringList { "0002/17", "0001/16" }));
    // The chosen date is stored globally in dotted day.month.year form.
    EXPECT_EQ(DATA_EMPENHO, "01.07.2017");
    TfrmPesqContratos outra;
    outra.show();
    // A fresh window with no date typed still finds two contracts, because it picks up
    // DATA_EMPENHO.
    outra.BtnPesquisar->click();
    EXPECT_EQ(outra.cdsContratos.RecordCount(), 2);
    // Showing every contract leaves the validity out and hides the range.
    janela.checkvigencia->setChecked(true);
    EXPECT_FALSE(janela.PnVigencia->isVisible());
    EXPECT_EQ(Pesquisar().size(), 3);
}

// A contract matches when any of its end dates (its own VIGENF or an amendment's) falls in the
// range. For example, 0001/16 has 31/01, 31/05 and 30/09, so it passes "up to 30/06" but not 01/06
// to 30/06.
TEST_F(PesqContratos, VigenciaEntreDatas)
{
    const struct
    {
        const char* de;
        const char* ate;
        QStringList codigos;
    } casos[] = {
        { "01/07/2017", "", { "0002/17", "0001/16" } },
        { "", "30/06/2017", { "0010/17", "0001/16" } }, // 0001/16 ended in January, and an amendment in May
        { "01/06/2017", "30/06/2017", { "0010/17" } },
        { "01/10/2017", "30/11/2017", {} },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " - " + c.ate);
        janela.edFimDe->setText(c.de);
        janela.edFimAte->setText(c.ate);
        EXPECT_EQ(Pesquisar(), c.codigos);
    }
    // An incomplete date reaches the error handling; the window stays as it was.
    janela.edFimDe->setText("01/07/");
    janela.edFimAte->clear();
    janela.BtnPesquisar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.contains("01/07/")) << dialogos->records[0].text.toStdString();
    EXPECT_TRUE(janela.isVisible());
}

// The origin restricts contract types. RECEITAS keeps 'R' and untyped contracts, EMPENHOS keeps
// 'P' and untyped ones, and SELECAOCONTRATO keeps all. The origin also picks the page shown before
// any search.
TEST_F(PesqContratos, OrigemFiltraOTipoECampoImposto)
{
    const struct
    {
        const char* origem;
        QStringList codigos;
        const char* pagina;
    } casos[] = {
        { "RECEITAS", { "0010/17", "0002/17" }, "TabReceita" },
        { "EMPENHOS", { "0010/17", "0001/16" }, "TabDespesa" },
        { "SELECAOCONTRATO", { "0010/17", "0002/17", "0001/16" }, "TabIndefinido" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origem);
        TfrmPesqContratos j;
        j.FORM_ORIGEM = c.origem;
        // A blank supplier of one space counts as none, so the supplier field stays editable.
        j.Fornecedor = " ";
        j.show();
        EXPECT_EQ(j.PageValores->currentWidget()->objectName(), c.pagina);
        j.BtnPesquisar->click();
        EXPECT_EQ(j.cdsContratos.RecordCount(), c.codigos.size());
        QStringList codigos;
        // Walks the dataset itself rather than the grid, so the order is the query's own.
        for (j.cdsContratos.First(); !j.cdsContratos.Eof(); j.cdsContratos.Next())
            codigos << j.cdsContratos.FieldByName("CODIGO").AsString();
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_TRUE(j.Defor->isEnabled()); // a blank creditor imposes nothing
    }
    TfrmPesqContratos j;
    // A preset process and supplier lock their fields and both apply. 000002/17 alone gives
    // 0002/17 and 0010/17, and supplier 10 leaves only 0010/17.
    j.Licitacao = "000002/17";
    j.Fornecedor = "10";
    j.show();
    EXPECT_FALSE(j.edtlicitacao->isEnabled());
    EXPECT_FALSE(j.Defor->isEnabled());
    j.BtnPesquisar->click();
    EXPECT_EQ(j.cdsContratos.RecordCount(), 1);
    EXPECT_EQ(j.cdsContratos.FieldByName("CODIGO").AsString(), "0010/17");
}

// Leaving a code field pads and completes it. A contract code pads to 4 digits ("12" → "0012/"), a
// process to 6 plus the database's year ("123" → "000123/17"), and an amendment term to 5 ("7" →
// "00007/").
TEST_F(PesqContratos, CamposDeCodigoNormalizadosAoSair)
{
    janela.edtCodigo->setFocus();
    QTest::keyClicks(janela.edtCodigo, "12");
    QTest::keyClick(janela.edtCodigo, Qt::Key_Return); // moves on, as Enter does in the filters
    EXPECT_EQ(janela.edtCodigo->text(), "0012/");
    EXPECT_NE(QApplication::focusWidget(), janela.edtCodigo);
    janela.edtlicitacao->setFocus();
    QTest::keyClicks(janela.edtlicitacao, "123");
    QTest::keyClick(janela.edtlicitacao, Qt::Key_Down);
    EXPECT_EQ(janela.edtlicitacao->text(), "000123/17"); // the database's year
    janela.edtermo->setFocus();
    QTest::keyClicks(janela.edtermo, "7");
    QTest::keyClick(janela.edtermo, Qt::Key_Up);
    EXPECT_EQ(janela.edtermo->text(), "00007/");
    // While the filters have focus, Enter belongs to the search button; after a search the OK
    // button is the default.
    EXPECT_TRUE(janela.BtnPesquisar->isDefault());
}

TEST_F(PesqContratos, EscolheComEnterOuDuploCliqueECancela)
{
    janela.edtCodigo->setText("2/17");
    janela.BtnPesquisar->click();
    // Enter on the grid accepts the dialog and leaves the dataset on the chosen row, including the
    // joined supplier name.
    QTest::keyClick(janela.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.cdsContratos.FieldByName("CODIGO").AsString(), "0002/17");
    EXPECT_EQ(janela.cdsContratos.FieldByName("NOME").AsString(), "JOSÉ D'ÁVILA");

    QuandoAbrir<TfrmPesqContratos>([](TfrmPesqContratos& j) {
        j.BtnPesquisar->click();
        j.cdsContratos.Last();
        DuploClique(j.DBGrid1, j.DBGrid1->currentIndex());
    });
    // A double-click on the last row returns its code; Escape makes EscolherCodigo return no
    // value.
    EXPECT_EQ(TfrmPesqContratos::EscolherCodigo("SELECAOCONTRATO"), "0001/16");
    QuandoAbrir<TfrmPesqContratos>([](TfrmPesqContratos& j) {
        j.BtnPesquisar->click();
        QTest::keyClick(&j, Qt::Key_Escape);
    });
    EXPECT_FALSE(TfrmPesqContratos::EscolherCodigo("SELECAOCONTRATO").has_value());
}

// ---- procurement search

namespace {

// CADLIC holds three processes and CADLICITACAO holds five. Row 4 has a NULL NLICITACAO and is
// left out of the list. Row 5 has no CADLIC row and shows blank columns. COMP values '1', '3' and
// '4' show as ABERTA, ENCERRADA and ANULADA, and the modality code 'XX99' shows as an empty
// modality.
const char* const kLicitacoes = R"(
INSERT INTO CADLIC (NUMLIC, COMP, EMPRESA, PROCLIC, PROCESSO) VALUES (1, '1', 1, '000001/17', 'PA-1');
INSERT INTO CADLIC (NUMLIC, COMP, EMPRESA, PROCLIC, PROCESSO) VALUES (2, '3', 2, '000002/17', 'PA-2');
INSERT INTO CADLIC (NUMLIC, COMP, EMPRESA, PROCLIC, PROCESSO) VALUES (3, '4', 1, '000003/16', 'PA-3');
INSERT INTO CADLICITACAO (NUMLIC, MODLIC, PROCLIC, NLICITACAO, LICITACAO, EMPRESA, OBS)
  VALUES (1, 'PP01', '000001/17', '1', '5/2017', 1, 'AQUISIÇÃO DE MERENDA ESCOLAR');
INSERT INTO CADLICITACAO (NUMLIC, MODLIC, PROCLIC, NLICITACAO, LICITACAO, EMPRESA, OBS)
  VALUES (2, 'DI01', '000002/17', '2', '1/2017', 2, 'REFORMA DA PRAÇA D''ÁGUA - 50%');
INSERT INTO CADLICITACAO (NUMLIC, MODLIC, PROCLIC, NLICITACAO, LICITACAO, EMPRESA, OBS)
  VALUES (3, 'XX99', '000003/16', '3', '2/2016', 1, 'OBRA ANTIGA');
INSERT INTO CADLICITACAO (NUMLIC, MODLIC, PROCLIC, NLICITACAO, LICITACAO, EMPRESA)
  VALUES (4, 'PP01', '000004/17', NULL, '9/2017', 1);
INSERT INTO CADLICITACAO (NUMLIC, MODLIC, PROCLIC, NLICITACAO, LICITACAO, EMPRESA)
  VALUES (5, 'CON4', '000005/17', '5', '3/2017', 3);
)";

class PesqLicita : public PesquisaFixture
{
protected:
    void SetUp() override
    {
        PesquisaFixture::SetUp();
        db.RunScript(QString::fromUtf8(kLicitacoes));
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }

    // Column 0 holds the process number in model order.
    QStringList Processos()
    {
        QStringList p;
        for (int r = 0; r < janela.DBGrid1->model()->rowCount(); ++r)
            p << janela.DBGrid1->model()->index(r, 0).data().toString();
        return p;
    }

    TFrmPesqLicita janela;
};

} // namespace

// This window searches on show, ordered by year and then number, so 000003/16 comes first.
TEST_F(PesqLicita, AbreListandoOsProcessosComNumero)
{
    EXPECT_EQ(janela.PnTitulo->Texto(), " Pesquisa de Licitações (Integrada / Avulsa)");
    EXPECT_FALSE(janela.BtnNovo->isVisible());
    EXPECT_FALSE(janela.BtnAlterar->isVisible());
    EXPECT_FALSE(janela.BtnExcluir->isVisible());
    // The modality combo has 13 entries and opens with no selection.
    EXPECT_EQ(janela.cboModalidade->count(), 13);
    EXPECT_EQ(janela.cboModalidade->currentText(), "");
    EXPECT_EQ(Processos(), (QStringList { "000003/16", "000001/17", "000002/17", "000005/17" }));
    EXPECT_EQ(janela.stspn1->text(), " Registro 1 de 4");
    // Each row holds the eight visible columns; the fourth row is blank where its CADLIC data
    // would be.
    const QStringList esperadas[] = {
        { "000003/16", "1", "", "2/2016", "OBRA ANTIGA", "PA-3", "000003/16", "ANULADA" },
        { "000001/17", "1", "PREGÃO PRESENCIAL", "5/2017", "AQUISIÇÃO DE MERENDA ESCOLAR", "PA-1",
            "000001/17", "ABERTA" },
        { "000002/17", "2", "DISPENSA", "1/2017", "REFORMA DA PRAÇA D'ÁGUA - 50%", "PA-2", "000002/17",
            "ENCERRADA" },
        { "000005/17", "3", "MAT / SERV - CONCORRENCIA", "3/2017", "", "", "", "ENCERRADA" }, // no CADLIC row
    };
    for (int r = 0; r < 4; ++r) {
        QStringList linha;
        for (int c = 0; c < 8; ++c)
            linha << janela.DBGrid1->model()->index(r, c).data().toString();
        EXPECT_EQ(linha, esperadas[r]) << r;
    }
    // Status colours: black for open, navy (0, 0, 128) for closed and red for annulled.
    EXPECT_EQ(TFrmPesqLicita::CorSituacao("ABERTA"), QColor(Qt::black));
    EXPECT_EQ(TFrmPesqLicita::CorSituacao("ENCERRADA"), QColor(0, 0, 128));
    EXPECT_EQ(TFrmPesqLicita::CorSituacao("ANULADA"), QColor(Qt::red));
    janela.BtnUltimo->click();
    EXPECT_EQ(janela.stspn1->text(), " Registro 4 de 4");
    Capturar(janela, "FrmPesqLicita");
}

TEST_F(PesqLicita, CadaCriterioDaPesquisa)
{
    struct Caso
    {
        const char* nome;
        std::function<void(TFrmPesqLicita&)> preencher;
        QStringList processos;
    };
    // Builds a filler for one line-edit member, as in the contract cases.
    const auto texto = [](QLineEdit* TFrmPesqLicita::*campo, const char* valor) {
        return [campo, valor](TFrmPesqLicita& j) { (j.*campo)->setText(QString::fromUtf8(valor)); };
    };
    // "D_ÁGUA" finds nothing, which shows that '_' is matched literally. The status ENCERRADA also
    // covers the process that has no CADLIC row.
    const QList<Caso> casos {
        { "processo sem ano", texto(&TFrmPesqLicita::edtlicitacao, "2/"), { "000002/17" } },
        { "processo com ano", texto(&TFrmPesqLicita::edtlicitacao, "3/16"), { "000003/16" } },
        { "ano", texto(&TFrmPesqLicita::edAno, "2016"), { "000003/16" } },
        { "modalidade", [](TFrmPesqLicita& j) { j.cboModalidade->setCurrentText("PREGÃO PRESENCIAL"); },
            { "000001/17" } },
        { "número da modalidade", texto(&TFrmPesqLicita::edModalidade, "1/2017"), { "000002/17" } },
        { "objeto com aspas e %", texto(&TFrmPesqLicita::edDesc, "D'ÁGUA - 50%"), { "000002/17" } },
        { "objeto com _ literal", texto(&TFrmPesqLicita::edDesc, "D_ÁGUA"), {} },
        { "entidade", texto(&TFrmPesqLicita::editempresa, "2"), { "000002/17" } },
        { "processo administrativo", texto(&TFrmPesqLicita::edProcAdm, "PA-1"), { "000001/17" } },
        { "situação aberta", [](TFrmPesqLicita& j) { j.cboSituacao->setCurrentText("ABERTA"); },
            { "000001/17" } },
        { "situação encerrada, também sem registro",
            [](TFrmPesqLicita& j) { j.cboSituacao->setCurrentText("ENCERRADA"); },
            { "000002/17", "000005/17" } },
        { "situação anulada", [](TFrmPesqLicita& j) { j.cboSituacao->setCurrentText("ANULADA"); },
            { "000003/16" } },
        { "nada encontrado", texto(&TFrmPesqLicita::edProcAdm, "x'); --"), {} },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (QLineEdit* e : janela.findChildren<QLineEdit*>())
            if (e != janela.cboModalidade->lineEdit())
                e->clear();
        janela.cboModalidade->setCurrentIndex(-1);
        janela.cboSituacao->setCurrentText("");
        caso.preencher(janela);
        janela.BtnPesquisar->click();
        EXPECT_EQ(Processos(), caso.processos);
    }
    EXPECT_EQ(janela.stspn1->text(), " Registro 0 de 0");
    EXPECT_TRUE(dialogos->records.isEmpty());
}

// Leaving the process field appends the database year to a number typed without one.
TEST_F(PesqLicita, ProcessoSemAnoTomaOAnoDoBanco)
{
    janela.edtlicitacao->setFocus();
    QTest::keyClicks(janela.edtlicitacao, "123");
    janela.edAno->setFocus();
    EXPECT_EQ(janela.edtlicitacao->text(), "000123/17");
}

TEST_F(PesqLicita, EscolheECancela)
{
    // Row 2 is 000002/17; Enter accepts and leaves Query1 on that process.
    janela.DBGrid1->setCurrentIndex(janela.DBGrid1->model()->index(2, 0));
    QTest::keyClick(janela.DBGrid1, Qt::Key_Enter);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.Query1.FieldByName("PROCLIC").AsString(), "000002/17");
    EXPECT_EQ(janela.Query1.FieldByName("NUMLIC").AsInteger(), 2);

    QuandoAbrir<TFrmPesqLicita>([](TFrmPesqLicita& j) {
        j.Query1.Last();
        DuploClique(j.DBGrid1, j.DBGrid1->currentIndex());
    });
    // A double-click on the last row returns 000005/17; Cancel makes EscolherProcesso return no
    // value.
    EXPECT_EQ(TFrmPesqLicita::EscolherProcesso(), "000005/17");
    QuandoAbrir<TFrmPesqLicita>([](TFrmPesqLicita& j) { j.BtnCancel->click(); });
    EXPECT_FALSE(TFrmPesqLicita::EscolherProcesso().has_value());
}

// ---- range dialogs

TEST_F(PesquisaFixture, SelecaoContratoBuscaPreencheEFechar)
{
    TFSelecaoContrato dialogo;
    EXPECT_EQ(dialogo.windowTitle(), "Definições de Contratos para os Relatórios");
    EXPECT_TRUE(dialogo.RdNormativa->isChecked());
    QStringList respostas { "0002/17" };
    // Replaces the real search with a queue of answers; once the queue is empty it returns no
    // value, as a cancelled search would.
    dialogo.Pesquisa = [&respostas](QWidget*) -> std::optional<QString> {
        if (respostas.isEmpty())
            return std::nullopt;
        return respostas.takeFirst();
    };
    dialogo.show();
    dialogo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    dialogo.BtnPesqContratoAte->click();
    EXPECT_EQ(dialogo.EdContratoAte->text(), "0002/17");
    // After a pick, focus returns to the field that was filled.
    EXPECT_TRUE(dialogo.EdContratoAte->hasFocus());
    // The queue is now empty, so this second search acts as a cancel and the field keeps its code.
    dialogo.BtnPesqContratoAte->click(); // cancelled: the field keeps its code
    EXPECT_EQ(dialogo.EdContratoAte->text(), "0002/17");
    dialogo.BtnFechar->click();
    // Closing rejects the dialog; after the report type is changed, Confirmar accepts it.
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    dialogo.show();
    dialogo.RdVigencia->setChecked(true);
    dialogo.BtnConfirmar->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
}

TEST_F(PesquisaFixture, SelecaoLicitacaoAbreAsPesquisasReais)
{
    db.RunScript(QString::fromUtf8(kLicitacoes));
    db.RunScript(QString::fromUtf8(kContratos));
    TFSelecaoLicitacao dialogo;
    EXPECT_EQ(dialogo.windowTitle(), "Definições de Licitações para os Relatórios");
    dialogo.show();
    // Pressing OK at once takes the search's first row, 000003/16.
    QuandoAbrir<TFrmPesqLicita>([](TFrmPesqLicita& j) { j.BtnOk->click(); });
    dialogo.BtnPesqLicitacaoDe->click();
    EXPECT_EQ(dialogo.EdLicitacaoDe->text(), "000003/16");
    // The dialog opens the real contract search with origin SELECAOCONTRATO; its first row after a
    // search is 0010/17.
    QuandoAbrir<TfrmPesqContratos>([](TfrmPesqContratos& j) {
        EXPECT_EQ(j.FORM_ORIGEM, "SELECAOCONTRATO");
        j.BtnPesquisar->click();
        j.BtnOk->click();
    });
    dialogo.BtnPesqContratoAte->click();
    EXPECT_EQ(dialogo.EdContratoAte->text(), "0010/17");
    // A cancelled search leaves the empty field empty.
    QuandoAbrir<TfrmPesqContratos>([](TfrmPesqContratos& j) { j.BtnCancel->click(); });
    dialogo.BtnPesqContratoDe->click();
    EXPECT_TRUE(dialogo.EdContratoDe->text().isEmpty());
    dialogo.BtnFechar->click();
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
}

// ---- the large municipality: run with --gtest_also_run_disabled_tests (SICOM_ESCALA, default 1040)

TEST(PesquisaMunicipioGrande, DISABLED_PesquisasRespondemRapido)
{
    // Builds a demo database in a temporary folder; SICOM_ESCALA sets its scale, and without it
    // 1040 is used.
    QTemporaryDir pasta;
    DemoDatabaseOptions opcoes;
    opcoes.outputFolder = pasta.path();
    opcoes.iniPath = pasta.filePath("GORV.INI");
    opcoes.schemaPath = test::TestDatabase::SchemaPath();
    opcoes.scale
        = qEnvironmentVariableIsSet("SICOM_ESCALA") ? qEnvironmentVariableIntValue("SICOM_ESCALA") : 1040;
    const DemoDatabaseResult demo = DemoDatabase::Generate(opcoes);
    ConnectionSettings conexao;
    conexao.year = "2017";
    conexao.database = demo.databasePath;
    conexao.user = "SYSDBA";
    TDM dm(conexao);
    // Points the global DM at the generated database for this run and puts the previous one back
    // at the end.
    TDM* anterior = DM;
    DM = &dm;
    // Records any dialog raised during the run; the check at the end requires none.
    ScopedScriptedDialogs dialogos;
    {
        TfrmPesqContratos contratos;
        contratos.show();
        QElapsedTimer relogio;
        relogio.start();
        contratos.BtnPesquisar->click();
        // restart() returns the time since the last start and starts again, so each figure covers
        // only one step.
        const qint64 todos = relogio.restart();
        contratos.ednome->setText("papelaria");
        contratos.edtObjeto->setText("aquisição");
        contratos.BtnPesquisar->click();
        const qint64 filtrados = relogio.restart();
        // Moving to the last record is timed on its own, since it may fetch the remaining rows.
        contratos.cdsContratos.Last();
        const qint64 ultimo = relogio.elapsed();
        std::cout << "contratos: " << contratos.cdsContratos.RecordCount() << " filtrados; todos " << todos
                  << " ms, filtro " << filtrados << " ms, último " << ultimo << " ms" << std::endl;
        EXPECT_GT(contratos.cdsContratos.RecordCount(), 0);
        // Only the unfiltered search has a limit; the filtered and last-record times are only
        // printed.
        EXPECT_LT(todos, 5000);
    }
    {
        QElapsedTimer relogio;
        relogio.start();
        TFrmPesqLicita licitacoes;
        // Showing the window already runs the full search, so this figure includes the first
        // query.
        licitacoes.show(); // searches everything at once
        const qint64 abrir = relogio.restart();
        licitacoes.cboSituacao->setCurrentText("ENCERRADA");
        licitacoes.BtnPesquisar->click();
        const qint64 situacao = relogio.elapsed();
        std::cout << "licitações: " << licitacoes.Query1.RecordCount() << " encerradas; abrir " << abrir
                  << " ms, situação " << situacao << " ms" << std::endl;
        // Only the opening time has a limit; the status search time is printed.
        EXPECT_LT(abrir, 5000);
    }
    EXPECT_TRUE(dialogos->records.isEmpty());
    DM = anterior;
}

} // namespace SICOM_UNITY_ID
