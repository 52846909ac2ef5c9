/*
 * Tests the PCASP correlation window TFrmPcasp against a CONPLA_TCE table that the fixture refills
 * with five accounts before every test. The database is set to refuse court codes 666 and
 * 666666666, so failing saves can be provoked. Grid edits and the month fill typed in EdtMes stay
 * in the window's CdsCon until Gravar; tests tell the two apart with MesNaTela, which reads
 * CdsCon, and Gravada, which queries the table. Import and default read the standard
 * correspondence file built by EscreverPadrao and export writes one. An import writes straight to
 * the table, is undone whole on a failure and closes the window on success.
 */
#include "settings/ConfiguracoesFixture.h"
#include "settings/PendentesAoFechar.h"

#include "common/DigitarNaGrade.h"

#include "core/data/BaseDados.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "settings/UPcasp.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

// Court code and month of one account, compared as a pair; NULL columns read back as empty
// strings, so {"", ""} stands for an account with neither.
struct Correlacao
{
    QString codigo;
    QString mes;
    bool operator==(const Correlacao&) const = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print a Correlacao in
// failure messages instead of its raw bytes.
void PrintTo(const Correlacao& c, std::ostream* os)
{
    *os << "{" << c.codigo.toStdString() << ", " << c.mes.toStdString() << "}";
}

// Five accounts of the chart, three with a court code, two of them with a month.
class PcaspWindow : public ConfiguracoesFixture
{
protected:
    // Runs once for the whole fixture, after the base suite setup, so the refusal rule is in place
    // for every test here.
    static void SetUpTestSuite()
    {
        ConfiguracoesFixture::SetUpTestSuite();
        // The court codes 666 (imported) and 666666666 (typed) are refused by the database.
        RecusarAtualizacao(
            QStringLiteral("CONPLA_TCE"), QStringLiteral("NEW.CODIGO_TCE IN ('666', '666666666')"));
    }

    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        // A fatal failure in the base setup skips the accounts, so the test stops on that failure.
        if (HasFatalFailure())
            return;
        CriarContas();
    }

    // Deletes first so it can be called again inside a test, starting each case from the same five
    // rows.
    void CriarContas()
    {
        banco->Execute(QStringLiteral("DELETE FROM CONPLA_TCE"));
        const QString conta = QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, CODIGO_TCE, ENVIADO_TCE) VALUES (?, ?, ?, ?, ?)");
        // 111100000 has neither code nor month; 111110100 has a NULL month and 218810101 an empty
        // one, both blank for the month fill; 111111900 and 999000000 already carry months 03 and
        // 02, and 999000000's code "999" is short of nine digits.
        banco->Execute(conta, { "111100000", "DISPONIBILIDADES", "S", QVariant(), QVariant() });
        banco->Execute(conta, { "111110100", "CAIXA", "A", "111110100", QVariant() });
        banco->Execute(conta, { "111111900", "BANCOS CONTA MOVIMENTO", "A", "111111900", "03" });
        banco->Execute(conta, { "218810101", "INSS RETIDO", "A", "218810101", "" });
        banco->Execute(conta, { "999000000", "OUTRA CONTA", "A", "999", "02" });
    }

    void TearDown() override
    {
        // Deleted through data(), which is null after a test has deleted the window itself, as the
        // import cases do, so the delete then does nothing.
        delete janela.data();
        ConfiguracoesFixture::TearDown();
    }

    // Creates and shows the window; by the time this returns CdsCon already holds the table's
    // accounts.
    TFrmPcasp& Abrir()
    {
        janela = new TFrmPcasp;
        janela->show();
        return *janela;
    }

    Correlacao Gravada(const char* conta)
    {
        // Closed first so Open runs the new query with this account as its parameter; reading
        // CdsAux3 shows what the table holds, not what the window has pending.
        DM->CdsAux3.Close();
        DM->CdsAux3.Open(QStringLiteral("SELECT CODIGO_TCE, ENVIADO_TCE FROM CONPLA_TCE WHERE BALCO = ?"),
            { QLatin1String(conta) });
        return { DM->CdsAux3.FieldByName("CODIGO_TCE").AsString(),
            DM->CdsAux3.FieldByName("ENVIADO_TCE").AsString() };
    }

    QString MesNaTela(const char* conta)
    {
        // Looks the account up in the window's own dataset, so it shows months filled or typed but
        // not yet saved.
        return janela->CdsCon
            .Lookup(QStringLiteral("BALCO"), { QLatin1String(conta) }, QStringLiteral("ENVIADO_TCE"))
            .toString();
    }

    // A standard correspondence file of (account, court code, type) rows.
    void EscreverPadrao(const QString& caminho, const QList<QStringList>& linhas)
    {
        ClientDataSet arquivo;
        // Field names and widths of the standard file; each row's TitCo is written as "CONTA "
        // followed by its account.
        arquivo.AddField(QStringLiteral("BalCo"), FieldType::String, 20);
        arquivo.AddField(QStringLiteral("Codigo_TCE"), FieldType::String, 20);
        arquivo.AddField(QStringLiteral("Tipo"), FieldType::String, 1);
        arquivo.AddField(QStringLiteral("TitCo"), FieldType::String, 200);
        arquivo.CreateDataSet();
        for (const QStringList& linha : linhas)
            arquivo.AppendRecord({ linha[0], linha[1], linha[2], QStringLiteral("CONTA ") + linha[0] });
        arquivo.SaveToFile(caminho);
    }

    // The file of the import tests: a code with points and blanks, a type that differs from the
    // account's own, an account without a code and a code with points.
    QString PadraoDeTeste()
    {
        // The file goes in a "trabalho" folder under the fixture's pasta, whose path is returned
        // for EdtPasta; 999000000 is absent from it, which the import tests use to show what
        // happens to an account the file does not list.
        const QString pastaTrabalho = pasta.filePath(QStringLiteral("trabalho"));
        QDir().mkpath(pastaTrabalho);
        EscreverPadrao(pastaTrabalho + QStringLiteral("/ms_plano_contas_padrao_2017.XML"),
            { { "111110100", "1.1.1 1", "A" }, { "111111900", "111111900", "S" }, { "111100000", "", "S" },
                { "218810101", "218.810.101", "A" } });
        return pastaTrabalho;
    }

    QPointer<TFrmPcasp> janela;
};

// Opening lands on the correlation tab with all five accounts loaded, the first one current, and
// the progress bar hidden.
TEST_F(PcaspWindow, AbreNaCorrelacaoComAsContas)
{
    TFrmPcasp& j = Abrir();
    ASSERT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Correlação do PCASP - Subanexo XX"));
    EXPECT_EQ(j.PageControl1->currentWidget(), j.TabCorrelacao);
    EXPECT_EQ(j.PageControl1->tabText(0), QStringLiteral("Correlação"));
    EXPECT_EQ(j.PageControl1->tabText(1), QStringLiteral("Configurar"));
    EXPECT_EQ(j.CdsCon.RecordCount(), 5);
    EXPECT_EQ(j.CdsCon.FieldByName("BALCO").AsString(), QStringLiteral("111100000"));
    EXPECT_EQ(j.LblVersao->text(), QStringLiteral("(Exige atualização do zorni8 versão: 8.0.0.208)"));
    EXPECT_EQ(j.GbPasta->title(), QStringLiteral("Indique pasta de trabalho"));
    EXPECT_FALSE(j.ProgressBar1->isVisible());
    // Only the court code and the month are typed.
    const QAbstractItemModel* modelo = j.DBGrid1->model();
    // Checked on row 0 for every column of the model, index 3 being the court code and index 4 the
    // month as the other tests edit them.
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
        EXPECT_EQ(bool(modelo->flags(modelo->index(0, coluna)) & Qt::ItemIsEditable), coluna >= 3) << coluna;
    Capturar(j, QStringLiteral("pcasp_correlacao"));
    // Switching tabs before the second capture shows the configuration page.
    j.PageControl1->setCurrentWidget(j.TabConfigurar);
    Capturar(j, QStringLiteral("pcasp_configurar"));
}

TEST_F(PcaspWindow, CodigoDigitadoGuardaSoDigitosAteGravar)
{
    TFrmPcasp& j = Abrir();
    QAbstractItemModel* modelo = j.DBGrid1->model();
    EXPECT_TRUE(modelo->setData(modelo->index(0, 3), QStringLiteral("1.1.1 1.2.00.00"), Qt::EditRole));
    EXPECT_TRUE(modelo->setData(modelo->index(0, 4), QStringLiteral("05"), Qt::EditRole));
    // Column 2, the account title, refuses the edit and returns false.
    EXPECT_FALSE(modelo->setData(modelo->index(0, 2), QStringLiteral("OUTRO TITULO"), Qt::EditRole));
    // Before Gravar the table still holds the account's NULL code and month.
    EXPECT_EQ(Gravada("111100000"), (Correlacao { "", "" }));
    j.BtnGravar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(Gravada("111100000"), (Correlacao { "111120000", "05" }));
    // A successful Gravar leaves no pending changes.
    EXPECT_EQ(j.CdsCon.ChangeCount(), 0);
}

// Month 13 and a seven-digit court code were saved: the account then never reached the file.
TEST_F(PcaspWindow, MesForaDoAnoECodigoDeOutroTamanhoRecusados)
{
    TFrmPcasp& j = Abrir();
    QAbstractItemModel* modelo = j.DBGrid1->model();
    struct Caso
    {
        int coluna;
        const char* digitado;
        const char* aviso; // empty: accepted
    };
    // Months "13", "00" and "1a" are refused and "7" is saved as "07"; a code must have nine
    // digits once its points are dropped, so "1.1.1.1.1.01.00" passes as 111110100, while seven or
    // ten digits, or a letter O among the digits, are refused.
    const Caso casos[] = {
        { 4, "13", "Mês inválido no campo \"Enviado TCE\": \"13\".\nInforme um mês de 01 a 12." },
        { 4, "00", "Mês inválido no campo \"Enviado TCE\": \"00\".\nInforme um mês de 01 a 12." },
        { 4, "1a", "Mês inválido no campo \"Enviado TCE\": \"1a\".\nInforme um mês de 01 a 12." },
        { 4, "7", "" },
        { 3, "1111101", "Código TCE inválido: \"1111101\".\nO código do PCASP tem 9 dígitos." },
        { 3, "1111101000", "Código TCE inválido: \"1111101000\".\nO código do PCASP tem 9 dígitos." },
        { 3, "11111O100", "Código TCE inválido: \"11111O100\".\nO código do PCASP tem 9 dígitos." },
        { 3, "1.1.1.1.1.01.00", "" },
    };
    for (const Caso& caso : casos) {
        dialogos->records.clear();
        // A case with an empty aviso must be accepted with no box; any other must be refused with
        // exactly that box.
        const bool aceito = QLatin1String(caso.aviso).isEmpty();
        EXPECT_EQ(
            modelo->setData(modelo->index(0, caso.coluna), QString::fromUtf8(caso.digitado), Qt::EditRole),
            aceito)
            << caso.digitado;
        if (aceito) {
            EXPECT_TRUE(dialogos->records.isEmpty()) << caso.digitado;
        } else {
            ASSERT_EQ(dialogos->records.size(), 1) << caso.digitado;
            EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.aviso));
        }
    }
    dialogos->records.clear();
    j.BtnGravar->click();
    // Gravar saves the two accepted values; the refused ones left no trace.
    EXPECT_EQ(Gravada("111100000"), (Correlacao { "111110100", "07" }));
}

// Row 1's code 666666666 is refused by the database, and row 0's edit, saved in the same Gravar,
// is not kept either.
TEST_F(PcaspWindow, GravarRecusadoAvisaENaoMudaOBanco)
{
    TFrmPcasp& j = Abrir();
    QAbstractItemModel* modelo = j.DBGrid1->model();
    modelo->setData(modelo->index(0, 3), QStringLiteral("110000000"), Qt::EditRole);
    modelo->setData(modelo->index(1, 3), QStringLiteral("666666666"), Qt::EditRole);
    j.BtnGravar->click();
    // One box, with the database's reason.
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!\n\n")));
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("falha de teste")))
        << dialogos->records[0].text.toStdString();
    // Row 0's valid code did not reach the table: the refusal of row 1 undid the whole save.
    EXPECT_EQ(Gravada("111100000"), (Correlacao { "", "" }));
    EXPECT_EQ(Gravada("111110100"), (Correlacao { "111110100", "" }));
    EXPECT_EQ(j.CdsCon.ChangeCount(), 2); // nothing typed is lost
}

// The month fill asks first, then sets the typed month, padded to two digits, on every account
// that has a court code and a blank month, NULL or empty; an empty field or a refused month asks
// nothing and changes nothing.
TEST_F(PcaspWindow, MesCompletaContasComCodigoESemMes)
{
    // "13", "00" and a month with letters did nothing and said nothing ("1a" was even taken for
    // 01); they are refused aloud now.
    const struct
    {
        const char* digitado;
        const char* mostrado;
        bool pergunta;
        bool recusa;
    } casos[] = {
        { "", "", false, false },
        { "13", "13", false, true },
        { "00", "00", false, true },
        { "1a", "1a", false, true },
        { "123", "123", false, true },
        { "7", "07", true, false },
    };
    TFrmPcasp& j = Abrir();
    for (const auto& caso : casos) {
        dialogos->records.clear();
        // A Yes is queued each pass; only the valid month asks a question, so only that pass uses
        // it.
        dialogos->questionAnswers = { true };
        j.EdtMes->setText(QLatin1String(caso.digitado));
        j.BtnOk->click();
        EXPECT_EQ(j.EdtMes->text(), QLatin1String(caso.mostrado));
        // Expected boxes: the question plus the finishing message for the valid month, one warning
        // for a refused month, none for an empty field.
        EXPECT_EQ(dialogos->records.size(), caso.pergunta ? 2 : caso.recusa ? 1 : 0) << caso.digitado;
        if (caso.recusa) {
            EXPECT_EQ(
                dialogos->Texts().join(u'|'), QStringLiteral("Mês inválido! Informe um mês de 01 a 12."));
        }
        if (!caso.pergunta) {
            EXPECT_EQ(j.CdsCon.ChangeCount(), 0) << caso.digitado;
        }
    }
    // After the loop the boxes are those of the last case, "7".
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "Configuração do Mês de Inclusão do Plano de Contas para o TCE !\rProcessamento apenas para "
            "registros com o campo Enviado_Tce em branco!\rConfirma início da configuração do Mês "
            "indicado ?"));
    EXPECT_EQ(dialogos->records[1].text,
        QStringLiteral("Processo Finalizado !\rApós Conferência Confirme Gravar !"));
    // Only the two accounts with a code and a blank month take 07; the existing months 03 and 02
    // stay, and the account with no code is left blank.
    EXPECT_EQ(MesNaTela("111110100"), QStringLiteral("07"));
    EXPECT_EQ(MesNaTela("218810101"), QStringLiteral("07"));
    EXPECT_EQ(MesNaTela("111111900"), QStringLiteral("03"));
    EXPECT_EQ(MesNaTela("999000000"), QStringLiteral("02"));
    EXPECT_EQ(MesNaTela("111100000"), QString()); // no court code
    EXPECT_EQ(j.CdsCon.ChangeCount(), 2);
    EXPECT_EQ(Gravada("111110100"), (Correlacao { "111110100", "" })); // until "Gravar"
    j.BtnGravar->click();
    EXPECT_EQ(Gravada("111110100"), (Correlacao { "111110100", "07" }));
    EXPECT_EQ(Gravada("218810101"), (Correlacao { "218810101", "07" }));
}

// Answering No to the month question ends it with that one box and no change.
TEST_F(PcaspWindow, MesRespondidoNaoNadaMuda)
{
    TFrmPcasp& j = Abrir();
    dialogos->questionAnswers = { false };
    j.EdtMes->setText(QStringLiteral("7"));
    j.BtnOk->click();
    EXPECT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(j.CdsCon.ChangeCount(), 0);
}

// Runs once with the cleaning answered Yes and once with No; each pass refills the table and opens
// a fresh window, deleted at the end of the pass.
TEST_F(PcaspWindow, ImportarComLimparSimOuNao)
{
    const struct
    {
        bool limpar;
        Correlacao tipoDiferente, ausente, semCodigo;
    } casos[] = {
        { true, { "", "" }, { "", "" }, { "", "" } },
        { false, { "111111900", "03" }, { "999", "02" }, { "", "" } },
    };
    for (const auto& caso : casos) {
        CriarContas();
        TFrmPcasp& j = Abrir();
        j.EdtPasta->setText(PadraoDeTeste());
        dialogos->records.clear();
        // The first answer is to "Limpar correlação anterior ?", the second confirms the import.
        dialogos->questionAnswers = { caso.limpar, true };
        j.BtnImportar->click();
        // Imported codes keep only their digits ("1.1.1 1" becomes "1111", "218.810.101" becomes
        // "218810101") and take month 01.
        EXPECT_EQ(Gravada("111110100"), (Correlacao { "1111", "01" })) << caso.limpar;
        EXPECT_EQ(Gravada("218810101"), (Correlacao { "218810101", "01" })) << caso.limpar;
        // A file row whose type differs from the account's is not applied: cleaning leaves that
        // account empty, keeping leaves its code and its 03.
        EXPECT_EQ(Gravada("111111900"), caso.tipoDiferente) << caso.limpar;
        // The account missing from the file is emptied by the cleaning and untouched without it.
        EXPECT_EQ(Gravada("999000000"), caso.ausente) << caso.limpar;
        // A file row with no code leaves 111100000 empty in both cases.
        EXPECT_EQ(Gravada("111100000"), caso.semCodigo) << caso.limpar;
        ASSERT_EQ(dialogos->records.size(), 3) << dialogos->Texts().join(u'|').toStdString();
        EXPECT_EQ(
            dialogos->records[0].text, QStringLiteral("Limpar Informações\rLimpar correlação anterior ?"));
        EXPECT_EQ(dialogos->records[1].text,
            QStringLiteral(
                "Importação da Correlação com o Plano de Contas do Tribunal MS !\rConfirma importação de "
                "correlação padrão ?"));
        EXPECT_EQ(dialogos->records[2].text, QStringLiteral("Salvo com sucesso!"));
        EXPECT_FALSE(j.isVisible()); // closed after the import
        EXPECT_EQ(j.result(), QDialog::Accepted);
        EXPECT_FALSE(j.ProgressBar1->isVisible());
        // The progress bar is hidden again but keeps its last value, 5.
        EXPECT_EQ(j.ProgressBar1->value(), 5);
        // Deleted here so the next pass's Abrir puts a new window in janela; the QPointer then
        // holds null for TearDown.
        delete janela.data();
    }
}

// Cleaning answered Yes but the import No: nothing is cleared, so the cleaning takes effect only
// once the import is confirmed, and the window stays open.
TEST_F(PcaspWindow, ImportarRespondidoNaoDepoisDeLimparNaoMudaNada)
{
    TFrmPcasp& j = Abrir();
    j.EdtPasta->setText(PadraoDeTeste());
    dialogos->questionAnswers = { true, false };
    j.BtnImportar->click();
    EXPECT_EQ(dialogos->records.size(), 2);
    EXPECT_EQ(Gravada("111111900"), (Correlacao { "111111900", "03" }));
    EXPECT_EQ(Gravada("999000000"), (Correlacao { "999", "02" }));
    EXPECT_TRUE(j.isVisible());
}

// The second row of the file sets code 666, which the database refuses partway through the import;
// every change, the cleaning included, is undone.
TEST_F(PcaspWindow, FalhaNoMeioDaImportacaoDeixaTudoComoEstava)
{
    TFrmPcasp& j = Abrir();
    const QString pastaTrabalho = PadraoDeTeste();
    // Overwrites the test file in the same folder with three rows, the refused one between two
    // valid ones.
    EscreverPadrao(pastaTrabalho + QStringLiteral("/ms_plano_contas_padrao_2017.XML"),
        { { "111110100", "1111", "A" }, { "218810101", "666", "A" }, { "999000000", "9", "A" } });
    j.EdtPasta->setText(pastaTrabalho);
    dialogos->questionAnswers = { true, true };
    j.BtnImportar->click();
    EXPECT_TRUE(dialogos->Texts().join(u'|').contains(QStringLiteral("falha de teste")))
        << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(Gravada("111110100"), (Correlacao { "111110100", "" }));
    EXPECT_EQ(Gravada("111111900"), (Correlacao { "111111900", "03" }));
    EXPECT_EQ(Gravada("218810101"), (Correlacao { "218810101", "" }));
    EXPECT_EQ(Gravada("999000000"), (Correlacao { "999", "02" }));
    EXPECT_TRUE(j.isVisible());
    EXPECT_FALSE(j.ProgressBar1->isVisible());
    // No transaction is left open on the connection after the failure.
    EXPECT_FALSE(DM->Conexao.InTransaction());
}

// Without a folder, Importar and Exportar ask for one and Padrao reports its file missing from the
// reference folder; none of them touches the table.
TEST_F(PcaspWindow, ImportacaoSemArquivoOuSemPastaAvisa)
{
    TFrmPcasp& j = Abrir();
    j.BtnImportar->click();
    j.BtnPadrao->click();
    j.BtnExportar->click();
    ASSERT_EQ(dialogos->records.size(), 3);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "Indique a pasta de trabalho, onde se encontra o arquivo MS_PLANO_CONTAS_PADRAO_2017.xml !"));
    EXPECT_EQ(dialogos->records[1].text,
        QStringLiteral(
            "Arquivo XML de configuração não encontrado em VELMOR. Verifique a atualização do arquivo "
            "MS_PLANO_CONTAS_PADRAO_2017.xml !"));
    EXPECT_EQ(dialogos->records[2].text,
        QStringLiteral(
            "Indique a pasta de trabalho, onde irá gerar o arquivo MS_PLANO_CONTAS_PADRAO_2017.xml !"));
    EXPECT_EQ(Gravada("111111900"), (Correlacao { "111111900", "03" }));

    // A folder without the file: the error names it and nothing is cleared.
    dialogos->records.clear();
    dialogos->questionAnswers = { true, true };
    // The fixture's folder exists but has no correspondence file at its top level.
    j.EdtPasta->setText(pasta.path());
    j.BtnImportar->click();
    EXPECT_TRUE(dialogos->Texts().join(u'|').contains(QStringLiteral("MS_PLANO_CONTAS_PADRAO_2017.xml")))
        << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(Gravada("111111900"), (Correlacao { "111111900", "03" }));
    EXPECT_TRUE(j.isVisible());
}

// Padrao reads its file from PastaTabelas, here written with mixed-case letters, and imports it
// the way Importar does; the answers are no cleaning, then confirm.
TEST_F(PcaspWindow, PadraoDoTribunalVemDaPastaDeReferencia)
{
    EscreverPadrao(
        PastaTabelas() + QStringLiteral("Ms_Plano_Contas_Padrao_2017.xml"), { { "111100000", "1.1", "S" } });
    TFrmPcasp& j = Abrir();
    dialogos->questionAnswers = { false, true };
    j.BtnPadrao->click();
    EXPECT_EQ(Gravada("111100000"), (Correlacao { "11", "01" }));
    EXPECT_EQ(Gravada("999000000"), (Correlacao { "999", "02" }));
    EXPECT_FALSE(j.isVisible());
}

// Export writes every account, with or without a code; reimporting that file with cleaning leaves
// only the accounts with a code filled in, each with month 01.
TEST_F(PcaspWindow, ExportaTodasAsContasEReimportaSoAsComCodigo)
{
    TFrmPcasp& j = Abrir();
    const QString destino = pasta.filePath(QStringLiteral("exportado"));
    QDir().mkpath(destino);
    // An older file in another case is replaced.
    EscreverPadrao(destino + QStringLiteral("/MS_PLANO_CONTAS_PADRAO_2017.XML"), { { "1", "1", "A" } });
    // Gives the folder the BtnPasta dialog returns; EdtPasta receives it with native separators
    // and a trailing separator.
    dialogos->pickerAnswers = { destino };
    j.BtnPasta->click();
    EXPECT_EQ(j.EdtPasta->text(), QDir::toNativeSeparators(destino) + QDir::separator());
    j.BtnExportar->click();
    ASSERT_EQ(dialogos->records.size(), 2);
    EXPECT_EQ(dialogos->records[1].text, QStringLiteral("Processo Terminado!"));
    const QStringList arquivos = QDir(destino).entryList(QDir::Files);
    // Only the file with the lowercase extension is left: the export replaced the uppercase one
    // rather than adding a second file beside it.
    ASSERT_EQ(arquivos, QStringList { QStringLiteral("MS_PLANO_CONTAS_PADRAO_2017.xml") });

    ClientDataSet lidoExportado;
    lidoExportado.LoadFromFile(destino + QStringLiteral("/MS_PLANO_CONTAS_PADRAO_2017.xml"));
    ASSERT_EQ(lidoExportado.RecordCount(), 5);
    QStringList linhas;
    for (lidoExportado.First(); !lidoExportado.Eof(); lidoExportado.Next())
        linhas << QStringList { lidoExportado.FieldByName("BalCo").AsString(),
            lidoExportado.FieldByName("Codigo_TCE").AsString(), lidoExportado.FieldByName("Tipo").AsString(),
            lidoExportado.FieldByName("TitCo").AsString() }
                      .join(u';');
    // Rows come in account order with code, type and real title; the account without a code is
    // exported with an empty code.
    EXPECT_EQ(linhas,
        (QStringList { "111100000;;S;DISPONIBILIDADES", "111110100;111110100;A;CAIXA",
            "111111900;111111900;A;BANCOS CONTA MOVIMENTO", "218810101;218810101;A;INSS RETIDO",
            "999000000;999;A;OUTRA CONTA" }));

    // Both questions answered Yes: clean, then import the file just exported.
    dialogos->questionAnswers = { true, true };
    j.BtnImportar->click();
    EXPECT_EQ(Gravada("111100000"), (Correlacao { "", "" }));
    EXPECT_EQ(Gravada("111111900"), (Correlacao { "111111900", "01" }));
    EXPECT_EQ(Gravada("999000000"), (Correlacao { "999", "01" }));
}

// A month typed and not saved was lost on "Fechar" or Esc without a word.
TEST_F(PcaspWindow, MesDigitadoPerguntaAoFechar)
{
    // The helper is given how to open the window, how to leave a pending month (05 typed in row 1,
    // account 111110100), how to read that account's saved month, how to reset it to NULL, and the
    // two expected values, empty and 05.
    sicom::test::ConferirFecharComPendentes(
        { [this]() -> QWidget* { return &Abrir(); },
            [this](QWidget&) {
                QAbstractItemModel* modelo = janela->DBGrid1->model();
                EXPECT_EQ(
                    sicom::test::DigitarNaGrade(janela->DBGrid1, modelo->index(1, 4), QStringLiteral("05")),
                    QStringLiteral("05"));
            },
            [this] { return QVariant(Gravada("111110100").mes); },
            [this] {
                banco->Execute(
                    QStringLiteral("UPDATE CONPLA_TCE SET ENVIADO_TCE = NULL WHERE BALCO = '111110100'"));
            },
            QVariant(QString()), QVariant(QStringLiteral("05")) },
        *dialogos);
}

// Esc after a refused cell closed the whole window and lost the month typed before it: it gives
// up the cell only.
TEST_F(PcaspWindow, EscDepoisDeCelulaRecusadaDesisteSoDaCelula)
{
    TFrmPcasp& j = Abrir();
    QAbstractItemModel* modelo = j.DBGrid1->model();
    // Row 1, account 111110100, takes 05, which leaves one pending change.
    EXPECT_EQ(sicom::test::DigitarNaGrade(j.DBGrid1, modelo->index(1, 4), QStringLiteral("05")),
        QStringLiteral("05"));
    ASSERT_EQ(j.CdsCon.ChangeCount(), 1);
    // Row 2, account 111111900, gets 13, which is refused with one box.
    sicom::test::DigitarNaGrade(
        j.DBGrid1, modelo->index(2, 4), QStringLiteral("13"), QStringLiteral("pcasp_recusada"));
    EXPECT_EQ(dialogos->Texts(),
        QStringList {
            QStringLiteral("Mês inválido no campo \"Enviado TCE\": \"13\".\nInforme um mês de 01 a 12.") });
    // The refused cell is open again with what was typed, to be mended or given up.
    QLineEdit* editor = nullptr;
    // qWaitFor keeps processing events until the cell's line edit is back, since it may reappear
    // only after the refusal box.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        editor = qobject_cast<QLineEdit*>(j.DBGrid1->indexWidget(modelo->index(2, 4)));
        return editor != nullptr;
    }));
    EXPECT_EQ(editor->text(), QStringLiteral("13"));
    Capturar(j, QStringLiteral("pcasp_celula_recusada"));
    // Esc reaches the cell's editor, which gives up only that cell: the window stays open, the
    // editor is gone, 111111900 keeps 03 and row 1's pending 05 stays.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(j.DBGrid1->indexWidget(modelo->index(2, 4)), nullptr);
    EXPECT_EQ(MesNaTela("111111900"), QStringLiteral("03"));
    EXPECT_EQ(MesNaTela("111110100"), QStringLiteral("05"));
    EXPECT_EQ(dialogos->records.size(), 1); // nothing asked: the cell alone was given up
    // A second Esc is for the window, which asks about the month typed before.
    dialogos->choiceAnswers = { 0 };
    QTest::keyClick(j.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(Gravada("111110100"), (Correlacao { "111110100", "05" }));
}

} // namespace

} // namespace SICOM_UNITY_ID
