/*
 * Tests for the annex data-entry windows (TFrmDigAnexo) and the automatic fill (MontaDadosAnexos),
 * run against the database the fixture provides. Before each test, DigitacaoAnexos empties every
 * annex table and the budget, commitment and liquidation tables. It keeps the newest window in a
 * QPointer and deletes it at teardown, and it drops a test trigger if one was created. Tests drive
 * a window by setting field text and clicking its buttons, then check the messages recorded by
 * `dialogos` and the rows read back through `banco`. Liquidacoes and MovimentoMarco seed the
 * expense movement that the automatic fill sums, and Valor reads one stored figure back.
 */
#include "settings/ConfiguracoesFixture.h"

#include "core/data/BaseDados.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/RegistroJanelas.h"
#include "settings/PreenchimentoAnexos.h"
#include "settings/UDigAnexos.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

// The ten tables written by the annex windows; annex XXXI's table is named TCEMS_ANX_XXXI, unlike
// the others. SetUp empties each one so that no row from another test is counted.
const char* const kTabelas[]
    = { "TCEMT_ANX_VII", "TCEMT_ANX_VIII", "TCEMT_ANX_XXIV", "TCEMT_ANX_XXV", "TCEMT_ANX_XXIX",
          "TCEMT_ANX_XXX", "TCEMS_ANX_XXXI", "TCEMT_ANX_XXXII", "TCEMT_ANX_XXXIII", "TCEMT_ANX_XXXIV" };

// Fixture shared by every test here. It owns at most one open window at a time, tracked in
// `janela`.
class DigitacaoAnexos : public ConfiguracoesFixture
{
protected:
    void SetUp() override
    {
        // The base setup must run first because it provides `banco`; after a fatal failure there,
        // the deletes below are skipped.
        ConfiguracoesFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* tabela : kTabelas)
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // Tables filled by Liquidacoes (budget line, commitment, liquidations); emptying them
        // means an automatic fill sees only what the test inserts.
        for (const char* tabela : { "DESSUB", "DESPES", "DESDIS" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    }
    void TearDown() override
    {
        // Deleting through the QPointer is harmless when the test already deleted the window,
        // because the pointer is then null. It runs before the base teardown, while the database
        // is still there.
        delete janela.data();
        // The trigger test sets the flag before creating the trigger, so a test that stops early
        // still has it dropped here. When that test drops the trigger itself, this second DROP
        // throws and the exception is swallowed.
        if (recusaCriada) {
            try {
                banco->RunScript(QStringLiteral("DROP TRIGGER TCEMT_ANX_VII_RECUSA;\n"));
            } catch (const std::exception&) {
                // already dropped by the test
            }
        }
        ConfiguracoesFixture::TearDown();
    }

    // Builds the window for a catalogue class from its definition, shows it and returns it.
    // `janela` tracks only the newest window, so a caller opening a second one deletes the first
    // through `janela` beforehand. The reference stays valid until that delete or TearDown.
    TFrmDigAnexo& Abrir(const char* classe)
    {
        const DefinicaoDigitacaoAnexo* definicao = DefinicaoDoAnexo(QLatin1String(classe));
        EXPECT_NE(definicao, nullptr) << classe;
        auto* nova = new TFrmDigAnexo(*definicao);
        janela = nova;
        nova->show();
        return *nova;
    }

    // Row count of one table. The name is inserted into the SQL text, so only the constant table
    // names used here are passed.
    int Contar(const char* tabela)
    {
        return banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    }

    // Field of column `coluna` as a line edit. qobject_cast yields null when the field is of
    // another kind, such as the TCampoData date fields, which tests reach through Campo directly.
    QLineEdit* Edit(TFrmDigAnexo& j, const char* coluna)
    {
        return qobject_cast<QLineEdit*>(j.Campo(QLatin1String(coluna)));
    }

    // A budget line, its commitment and its liquidations (date, liquidated, paid).
    void Liquidacoes(int ficha, int empresa, const char* funcao, const char* tipo, const char* extra,
        const char* catec, const QList<std::tuple<QDate, double, double>>& liquidacoes,
        const char* balco = nullptr)
    {
        // Budget line row. BALCO_TCE is written as SQL NULL when `balco` is omitted.
        banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, EXTRA, BALCO_TCE) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
            { ficha, empresa, QLatin1String(funcao), QLatin1String(tipo), QLatin1String(extra),
                balco ? QVariant(QLatin1String(balco)) : QVariant() });
        // The commitment reuses `ficha` as PKEMP, NEMPG and FICHA, so each budget line gets
        // exactly one commitment keyed by its own number.
        banco->Execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC) VALUES (?, ?, ?, ?)"),
            { ficha, ficha, ficha, QLatin1String(catec) });
        int numero = 0;
        for (const auto& [data, liquidado, pago] : liquidacoes)
            banco->Execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM, VAPAG) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                { ficha, ++numero, ficha, data, liquidado, pago });
    }

    // Entity 1 in March 2017: education employer's part (and a February liquidation left unpaid),
    // health servants' part; entity 2 with the same education line, which entity 1 must not see.
    void MovimentoMarco()
    {
        Liquidacoes(10, 1, "12", "ef", "N", "3.1.91.13.00",
            { { QDate(2017, 3, 10), 100.0, 60.0 }, { QDate(2017, 3, 20), 50.25, 50.25 },
                { QDate(2017, 2, 10), 30.0, 10.0 } });
        Liquidacoes(20, 1, "10", "SD", "S", "2.1.88.10.00", { { QDate(2017, 3, 5), 40.0, 15.0 } });
        Liquidacoes(30, 2, "12", "EF", "N", "3.1.91.13.00", { { QDate(2017, 3, 10), 999.0, 0.0 } });
        // February's stored row: what the servants' part of health carried then.
        banco->Execute(
            QStringLiteral("INSERT INTO TCEMT_ANX_VII (CODIGO, ENTIDADE, MES, ANO, SA_VALOR5, ED_VALOR1) "
                           "VALUES (0, 1, '02', '2017', 7.5, 123)"));
    }

    // One figure from an annex row of year 2017 for an entity and month. The CAST returns numeric
    // columns as double. `mes` must be the stored two-digit text ("03", not "3").
    double Valor(const char* tabela, const char* coluna, int entidade, const char* mes)
    {
        return banco
            ->Scalar(QStringLiteral("SELECT CAST(%1 AS DOUBLE PRECISION) FROM %2 WHERE ENTIDADE = ? AND MES "
                                    "= ? AND ANO = '2017'")
                         .arg(QLatin1String(coluna), QLatin1String(tabela)),
                { entidade, QLatin1String(mes) })
            .toDouble();
    }

    // QPointer becomes null when the window is destroyed, so both tests and TearDown can delete
    // `janela.data()` without a double delete.
    QPointer<QWidget> janela;
    // Set only by the trigger test; tells TearDown to try dropping TCEMT_ANX_VII_RECUSA.
    bool recusaCriada = false;
};

// Every digitação class is reached through the window registry, and each window, with nothing
// typed, refuses to save.
TEST_F(DigitacaoAnexos, CadaAnexoAbrePeloCatalogoComSeusCampos)
{
    // The registry is cleared and the digitação windows registered, so FabricaModal finds exactly
    // these. It is cleared again at the end, so later tests do not inherit the registrations.
    LimparRegistroJanelas();
    RegistrarJanelasDigitacao();
    struct Caso
    {
        const char* classe;
        const char* titulo;
        bool mes;
        bool preenche;
    };
    // `mes`: the annex has a month field (EdtMes non-null). `preenche`: it has the automatic-fill
    // button, here only VII, VIII and XXXII.
    const Caso casos[] = { { "TFrmDigVII", "Digitação do Anexo VII - RPPS", true, true },
        { "TFrmDigVIII", "Digitação do Anexo VIII - RGPS INSS", true, true },
        { "TFrmDigXXIV", "Digitação do Anexo XXIV", false, false },
        { "TFrmDigXXV", "Digitação do Anexo XXV", false, false },
        { "TFrmDigXXIX", "Digitação do Anexo XXIX", false, false },
        { "TFrmDigXXX", "Digitação do Anexo XXX", true, false },
        { "TFrmDigXXXI", "Digitação do Anexo XXXI", true, false },
        { "TFrmDigXXXII", "Digitação do Anexo XXXII", true, true },
        { "TFrmDigXXXIII", "Digitação do Anexo XXXIII", true, false },
        { "TFrmDigXXXIV", "Digitação do Anexo XXXIV", true, false } };
    for (const Caso& caso : casos) {
        const FabricaJanelaModal fabrica = FabricaModal(QLatin1String(caso.classe));
        ASSERT_TRUE(fabrica) << caso.classe;
        // The factory builds the dialog with no parent; the QPointer lets the end of each pass
        // delete it explicitly.
        QPointer<QDialog> aberta = fabrica(nullptr);
        auto* j = qobject_cast<TFrmDigAnexo*>(aberta.data());
        ASSERT_NE(j, nullptr) << caso.classe;
        j->show();
        EXPECT_EQ(j->windowTitle(), QStringLiteral("TCE - MS"));
        // The object name is the class name without its first character, e.g. "TFrmDigVII" gives
        // "FrmDigVII".
        EXPECT_EQ(j->objectName(), QLatin1String(caso.classe).mid(1));
        EXPECT_EQ(j->Definicao.titulo, QString::fromUtf8(caso.titulo));
        EXPECT_EQ(j->EdtMes != nullptr, caso.mes) << caso.classe;
        EXPECT_EQ(j->btnPreencheAuto != nullptr, caso.preenche) << caso.classe;
        EXPECT_EQ(j->BtnConfirma->text(), QStringLiteral("Confirmar"));
        // In browse state nothing can be confirmed until Incluir or Alterar is clicked.
        EXPECT_FALSE(j->BtnConfirma->isEnabled());
        // Nothing typed: the first required field's message, nothing written.
        j->BtnIncluir->click();
        // Starting an insert renames Fechar to Cancelar.
        EXPECT_EQ(j->BtnFechar->text(), QStringLiteral("Cancelar"));
        dialogos->records.clear();
        j->BtnConfirma->click();
        // Validation stops at the first empty required field, so there is exactly one message. The
        // month comes first when the annex has one; otherwise the entity does.
        ASSERT_EQ(dialogos->records.size(), 1) << caso.classe;
        EXPECT_EQ(dialogos->records[0].text,
            caso.mes ? QStringLiteral("Campo Mês Obrigatório!")
                     : QStringLiteral("Campo Entidade Obrigatório!"));
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
        Capturar(*j, QLatin1String(caso.classe));
        // Cancel abandons the pending insert and the button reads Fechar again.
        j->BtnFechar->click();
        EXPECT_EQ(j->BtnFechar->text(), QStringLiteral("Fechar"));
        delete aberta.data();
    }
    // No annex table received a row from any of the refused confirmations.
    for (const char* tabela : kTabelas)
        EXPECT_EQ(Contar(tabela), 0) << tabela;
    LimparRegistroJanelas();
}

// Annex XXX requires Processo, Período, Responsável and CPF after month and entity.
TEST_F(DigitacaoAnexos, ObrigatoriosNaOrdemComMensagemDeCadaCampo)
{
    // Every required field but one filled: the message names the one left empty.
    struct Caso
    {
        const char* coluna;
        const char* mensagem;
    };
    const Caso casos[] = { { "PROCESSO", "Campo Processo Obrigatório!" },
        { "PERIODO", "Campo Período das Contas Obrigatório!" },
        { "RESPONSAVEL", "Campo Responsável Obrigatório!" },
        { "CPF", "Campo CPF do Responsável Obrigatório!" } };
    for (const Caso& caso : casos) {
        TFrmDigAnexo& j = Abrir("TFrmDigXXX");
        j.BtnIncluir->click();
        j.EdtMes->setText(QStringLiteral("4"));
        j.EdtEntidade->setText(QStringLiteral("1"));
        Edit(j, "PROCESSO")->setText(QStringLiteral("P-1"));
        Edit(j, "PERIODO")->setText(QStringLiteral("2016"));
        Edit(j, "RESPONSAVEL")->setText(QStringLiteral("ANA"));
        Edit(j, "CPF")->setText(QStringLiteral("529.982.247-25"));
        // Two spaces count as empty. For example, with PROCESSO blanked and everything else valid,
        // the only message is "Campo Processo Obrigatório!".
        Edit(j, caso.coluna)->setText(QStringLiteral("  "));
        dialogos->records.clear();
        j.BtnConfirma->click();
        ASSERT_EQ(dialogos->records.size(), 1) << caso.coluna;
        EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.mensagem));
        // A refused confirmation keeps the insert open so the user can correct the field.
        EXPECT_TRUE(j.BtnConfirma->isEnabled());
        // Deleted before the next pass opens another window through Abrir.
        delete janela.data();
    }
    EXPECT_EQ(Contar("TCEMT_ANX_XXX"), 0);
}

// Annex XXV's EMPRESA field has its own required-field wording, and the row saves once it is
// filled.
TEST_F(DigitacaoAnexos, CampoEmpresaDoAnexoXXVTemMensagemPropria)
{
    TFrmDigAnexo& j = Abrir("TFrmDigXXV");
    j.BtnIncluir->click();
    j.EdtEntidade->setText(QStringLiteral("1"));
    Edit(j, "LEI")->setText(QStringLiteral("123/2016"));
    // Date fields are TCampoData, so they are cast and set with setDate rather than text.
    qobject_cast<TCampoData*>(j.Campo(QStringLiteral("DATA")))->setDate(QDate(2016, 5, 2));
    qobject_cast<TCampoData*>(j.Campo(QStringLiteral("VIGENCIA")))->setDate(QDate(2018, 5, 2));
    dialogos->records.clear();
    j.BtnConfirma->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Campo Empresa Cadastrada Obrigatório!"));
    Edit(j, "EMPRESA")->setText(QStringLiteral("MERCADO BOA VISTA LTDA"));
    j.BtnConfirma->click();
    // A successful save returns to browse state, which disables Confirmar again.
    EXPECT_FALSE(j.BtnConfirma->isEnabled());
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT EMPRESA FROM TCEMT_ANX_XXV")).toString(),
        QStringLiteral("MERCADO BOA VISTA LTDA"));
    // CODIGO is not typed; the window assigns a positive one on insert.
    EXPECT_GT(banco->Scalar(QStringLiteral("SELECT CODIGO FROM TCEMT_ANX_XXV")).toInt(), 0);
}

// A month typed with one digit is stored padded to two; anything outside 01..12 is refused.
TEST_F(DigitacaoAnexos, MesGravadoComDoisDigitosEForaDe01a12Recusado)
{
    struct Caso
    {
        const char* digitado;
        const char* gravado; // null: refused
    };
    // For example, "5" is saved as "05", while "0", "00" and "13" each give the invalid-month
    // message.
    const Caso casos[] = { { "5", "05" }, { "12", "12" }, { "01", "01" }, { "0", nullptr }, { "13", nullptr },
        { "00", nullptr } };
    for (const Caso& caso : casos) {
        // Cleared on every pass, so the Scalar reads below see the single row of this pass.
        banco->Execute(QStringLiteral("DELETE FROM TCEMT_ANX_XXXIII"));
        TFrmDigAnexo& j = Abrir("TFrmDigXXXIII");
        j.BtnIncluir->click();
        j.EdtMes->setText(QLatin1String(caso.digitado));
        j.EdtEntidade->setText(QStringLiteral("2"));
        // Amounts use the Brazilian form: "." groups thousands and "," is the decimal mark, so
        // "1.234,56" is 1234.56.
        Edit(j, "VL_PREF")->setText(QStringLiteral("1.234,56"));
        Edit(j, "VL_INAT")->setText(QStringLiteral("7,5"));
        dialogos->records.clear();
        j.BtnConfirma->click();
        if (caso.gravado) {
            EXPECT_TRUE(dialogos->records.isEmpty()) << caso.digitado;
            EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT MES FROM TCEMT_ANX_XXXIII")).toString(),
                QLatin1String(caso.gravado));
            // ANO is never typed, yet the saved row carries "2017".
            EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT ANO FROM TCEMT_ANX_XXXIII")).toString(),
                QStringLiteral("2017"));
            EXPECT_DOUBLE_EQ(
                banco->Scalar(
                         QStringLiteral("SELECT CAST(VL_PREF AS DOUBLE PRECISION) FROM TCEMT_ANX_XXXIII"))
                    .toDouble(),
                1234.56);
            EXPECT_DOUBLE_EQ(
                banco->Scalar(
                         QStringLiteral("SELECT CAST(VL_INAT AS DOUBLE PRECISION) FROM TCEMT_ANX_XXXIII"))
                    .toDouble(),
                7.5);
            // A blank amount field is stored as NULL, not as zero.
            EXPECT_TRUE(banco->Scalar(QStringLiteral("SELECT VL_CAMA FROM TCEMT_ANX_XXXIII")).isNull());
            // After saving, the field keeps the text in the same form.
            EXPECT_EQ(Edit(j, "VL_PREF")->text(), QStringLiteral("1.234,56"));
        } else {
            ASSERT_EQ(dialogos->records.size(), 1) << caso.digitado;
            EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Mês inválido! Informe um mês de 01 a 12."));
            EXPECT_TRUE(j.BtnConfirma->isEnabled());
            // A refused month stays in the field exactly as typed.
            EXPECT_EQ(j.EdtMes->text(), QLatin1String(caso.digitado));
            EXPECT_EQ(Contar("TCEMT_ANX_XXXIII"), 0) << caso.digitado;
        }
        delete janela.data();
    }
}

// A pasted legal ground of 320 characters was cut to 255 where only scrolling showed it; keys an
// amount does not take were dropped ("1e5" saved 15); a law in force before it was passed was saved.
TEST_F(DigitacaoAnexos, TextoLongoValorComLetrasEVigenciaAntesDaLeiRecusados)
{
    // One confirmation shows one problem: here the amount is reported first, then the long text,
    // and each time focus moves to the field at fault.
    TFrmDigAnexo& j = Abrir("TFrmDigXXXIV");
    j.BtnIncluir->click();
    j.EdtMes->setText(QStringLiteral("3"));
    j.EdtEntidade->setText(QStringLiteral("2"));
    QLineEdit* fundamento = Edit(j, "FU_PATRONAL");
    ASSERT_NE(fundamento, nullptr);
    // The 24-character phrase repeated 14 times is 336 characters, cut to 320, which is more than
    // the column's 255.
    const QString longo = QStringLiteral("LEI MUNICIPAL 1234/2017 ").repeated(14).left(320);
    fundamento->setFocus();
    QGuiApplication::clipboard()->setText(longo);
    // Pasting by key sequence goes through the line edit's own input handling, so any input length
    // limit on the field would show here.
    QTest::keySequence(fundamento, QKeySequence::Paste);
    EXPECT_EQ(fundamento->text(), longo); // nothing cut on the way in
    QLineEdit* aliquota = Edit(j, "AL_PATRONAL");
    aliquota->clear();
    // Typed key by key: the "e" must reach the field, so "1e5" is refused rather than read as 15.
    QTest::keyClicks(aliquota, QStringLiteral("1e5"));
    dialogos->records.clear();
    j.BtnConfirma->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "Valor inválido no campo \"Alíq. Patronal\": \"1e5\".\nInforme o valor como 1.234,56."));
    aliquota->setText(QStringLiteral("14,5"));
    dialogos->records.clear();
    j.BtnConfirma->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "O campo \"Fundamento Legal Patrontal\" aceita no máximo 255 caracteres; o texto informado "
            "tem 320.\nEncurte-o para gravar."));
    // Focus is moved to the field whose text is too long.
    EXPECT_EQ(j.focusWidget(), fundamento);
    EXPECT_EQ(Contar("TCEMT_ANX_XXXIV"), 0);
    // Exactly 255 characters is within the limit and saves.
    fundamento->setText(longo.left(255));
    dialogos->records.clear();
    j.BtnConfirma->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT FU_PATRONAL FROM TCEMT_ANX_XXXIV")).toString(), longo.left(255));
    delete janela.data();

    // Annex XXIV: the Vigência date must not fall before the Data Lei date.
    TFrmDigAnexo& x = Abrir("TFrmDigXXIV");
    x.BtnIncluir->click();
    x.EdtEntidade->setText(QStringLiteral("1"));
    Edit(x, "LEI")->setText(QStringLiteral("1234"));
    qobject_cast<TCampoData*>(x.Campo(QStringLiteral("DATA")))->setDate(QDate(2017, 3, 10));
    // One day before the law date: 09/03/2017 against 10/03/2017.
    qobject_cast<TCampoData*>(x.Campo(QStringLiteral("VIGENCIA")))->setDate(QDate(2017, 3, 9));
    Edit(x, "SEGMENTO")->setText(QStringLiteral("COMERCIO"));
    Edit(x, "VALOR")->setText(QStringLiteral("100,00"));
    Edit(x, "TIPOBENEFICIO")->setText(QStringLiteral("ISENCAO"));
    Edit(x, "FINALIDADE")->setText(QStringLiteral("EMPREGO"));
    dialogos->records.clear();
    x.BtnConfirma->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "A data do campo \"Vigência\" (09/03/2017) é anterior à do campo \"Data Lei\" (10/03/2017). "
            "Informe uma data igual ou posterior."));
    // Focus moves to the Vigência field named in the message.
    EXPECT_EQ(x.focusWidget(), x.Campo(QStringLiteral("VIGENCIA")));
    EXPECT_EQ(Contar("TCEMT_ANX_XXIV"), 0);
    qobject_cast<TCampoData*>(x.Campo(QStringLiteral("VIGENCIA")))->setDate(QDate(2017, 4, 1));
    dialogos->records.clear();
    x.BtnConfirma->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT VIGENCIA FROM TCEMT_ANX_XXIV")).toDate(), QDate(2017, 4, 1));
}

// A decimal point in the place of the decimal comma is refused, naming the field.
TEST_F(DigitacaoAnexos, ValorForaDaFormaBrasileiraERecusadoNomeandoOCampo)
{
    TFrmDigAnexo& j = Abrir("TFrmDigXXXIII");
    j.BtnIncluir->click();
    j.EdtMes->setText(QStringLiteral("3"));
    j.EdtEntidade->setText(QStringLiteral("2"));
    Edit(j, "VL_PREF")->setText(QStringLiteral("1.234,56"));
    Edit(j, "VL_CAMA")->setText(QStringLiteral("4300.50"));
    // Focus starts elsewhere, so the check below shows that Confirmar moved it to VL_CAMA.
    j.EdtMes->setFocus();
    dialogos->records.clear();
    j.BtnConfirma->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "Valor inválido no campo \"Vlr. Câmara\": \"4300.50\".\nInforme o valor como 1.234,56."));
    EXPECT_EQ(j.focusWidget(), Edit(j, "VL_CAMA"));
    EXPECT_EQ(Contar("TCEMT_ANX_XXXIII"), 0);

    // "4.300,5" is read as 4300.5.
    Edit(j, "VL_CAMA")->setText(QStringLiteral("4.300,5"));
    dialogos->records.clear();
    j.BtnConfirma->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(
        banco->Scalar(QStringLiteral("SELECT CAST(VL_CAMA AS DOUBLE PRECISION) FROM TCEMT_ANX_XXXIII"))
            .toDouble(),
        4300.5);
    // After saving, the field is shown again in full form with two decimals, "4.300,50".
    EXPECT_EQ(Edit(j, "VL_CAMA")->text(), QStringLiteral("4.300,50"));
}

// "-1,5" was saved as the amount of a tax benefit; only a result of financial investments (and
// the total that carries it) may be negative.
TEST_F(DigitacaoAnexos, ValorNegativoSoOndeOSentidoPede)
{
    // Annex XXIV's Valor is a benefit amount and must not be negative.
    TFrmDigAnexo& j = Abrir("TFrmDigXXIV");
    j.BtnIncluir->click();
    j.EdtEntidade->setText(QStringLiteral("1"));
    Edit(j, "LEI")->setText(QStringLiteral("123/2016"));
    qobject_cast<TCampoData*>(j.Campo(QStringLiteral("DATA")))->setDate(QDate(2016, 5, 2));
    qobject_cast<TCampoData*>(j.Campo(QStringLiteral("VIGENCIA")))->setDate(QDate(2017, 1, 1));
    Edit(j, "SEGMENTO")->setText(QStringLiteral("COMERCIO"));
    Edit(j, "TIPOBENEFICIO")->setText(QStringLiteral("ISENCAO"));
    Edit(j, "FINALIDADE")->setText(QStringLiteral("EMPREGO"));
    Edit(j, "VALOR")->setText(QStringLiteral("-1,5"));
    dialogos->records.clear();
    j.BtnConfirma->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(
        dialogos->records[0].text, QStringLiteral("O campo \"Valor\" não aceita valor negativo: \"-1,5\"."));
    EXPECT_EQ(Contar("TCEMT_ANX_XXIV"), 0);
    Edit(j, "VALOR")->setText(QStringLiteral("1,5"));
    dialogos->records.clear();
    j.BtnConfirma->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    // Casting to NUMERIC(18,2) and then to text shows the stored value as "1.50", with two
    // decimals.
    EXPECT_EQ(banco
                  ->Scalar(QStringLiteral(
                      "SELECT CAST(CAST(VALOR AS NUMERIC(18,2)) AS VARCHAR(30)) FROM TCEMT_ANX_XXIV"))
                  .toString(),
        QStringLiteral("1.50"));
}

// With an empty table, Alterar and Excluir each warn and leave the window in browse state.
TEST_F(DigitacaoAnexos, AlterarEExcluirSemRegistrosAvisam)
{
    TFrmDigAnexo& j = Abrir("TFrmDigXXIX");
    j.BtnAlterar->click();
    j.BtnExcluir->click();
    EXPECT_EQ(dialogos->Texts(),
        (QStringList { QStringLiteral("Não há Registros para Alterar!"),
            QStringLiteral("Não há Registros para Excluir!") }));
    EXPECT_FALSE(j.BtnConfirma->isEnabled());
}

// Editing and deleting work on the row the window opens on.
TEST_F(DigitacaoAnexos, AlteraEExcluiUmRegistro)
{
    banco->Execute(
        QStringLiteral("INSERT INTO TCEMT_ANX_XXIX (CODIGO, ENTIDADE, DATA, PROCESSO, MOTIVO, RESPONSAVEL) "
                       "VALUES (0, 1, '2017-03-02', '10/2017', 'OBRA PARADA', 'JOSE')"));
    TFrmDigAnexo& j = Abrir("TFrmDigXXIX");
    // On opening, the window shows the existing row's fields.
    EXPECT_EQ(Edit(j, "PROCESSO")->text(), QStringLiteral("10/2017"));
    j.BtnAlterar->click();
    Edit(j, "MOTIVO")->setText(QStringLiteral("OBRA RETOMADA"));
    j.BtnConfirma->click();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT MOTIVO FROM TCEMT_ANX_XXIX")).toString(),
        QStringLiteral("OBRA RETOMADA"));
    // The queued answer confirms the delete question with yes.
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(dialogos->records.last().text, QStringLiteral("Deseja realmente Excluir o Registro?"));
    EXPECT_EQ(Contar("TCEMT_ANX_XXIX"), 0);
}

// EdtCPFExit, the handler for leaving the CPF field, warns about an invalid CPF but not about an
// empty one, since emptiness is checked on confirmation.
TEST_F(DigitacaoAnexos, CpfInvalidoAvisaAoSairDoCampo)
{
    TFrmDigAnexo& j = Abrir("TFrmDigXXX");
    j.BtnIncluir->click();
    for (const char* cpf : { "123.456.789-00", "", "529.982.247-25" }) {
        Edit(j, "CPF")->setText(QLatin1String(cpf));
        dialogos->records.clear();
        j.EdtCPFExit();
        // Of the three values, only the last is expected to pass the CPF check.
        const bool valido = QLatin1String(cpf) == QLatin1String("529.982.247-25");
        EXPECT_EQ(dialogos->Saw(QStringLiteral("CPF do responsável Inválido!")), !valido) << cpf;
    }
}

// Annex XXXI codes are the highest existing CODIGO plus one, regardless of the order in which rows
// are read.
TEST_F(DigitacaoAnexos, AnexoXXXINumeraPeloMaiorCodigoMaisUm)
{
    // Rows read without an order do not end at the highest code: 1, 3 and 2 give 4, not 3.
    for (int codigo : { 1, 3, 2 })
        banco->Execute(
            QStringLiteral(
                "INSERT INTO TCEMS_ANX_XXXI (CODIGO, ENTIDADE, MES, ANO) VALUES (?, 1, '01', '2017')"),
            { codigo });
    TFrmDigAnexo& j = Abrir("TFrmDigXXXI");
    j.BtnIncluir->click();
    j.EdtMes->setText(QStringLiteral("2"));
    j.EdtEntidade->setText(QStringLiteral("1"));
    Edit(j, "VALOR_TOTAL")->setText(QStringLiteral("10,00"));
    j.BtnConfirma->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    // Existing codes 1, 3, 2 give 4.
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CODIGO FROM TCEMS_ANX_XXXI WHERE MES = '02'")).toInt(), 4);

    banco->Execute(QStringLiteral("DELETE FROM TCEMS_ANX_XXXI"));
    // With no rows the next code is 1.
    EXPECT_EQ(ProximoCodigoAnexoXXXI(), 1);
}

// Annex VII figures for entity 1, March 2017, summed from the movement MovimentoMarco seeds.
TEST_F(DigitacaoAnexos, PreenchimentoVIISomaLiquidacoesDoMesETrazSaldoAnterior)
{
    MovimentoMarco();
    // Entity and month are passed as typed text; "3" is accepted for March.
    const ResultadoPreenchimento r
        = MontaDadosAnexos(PreenchimentoAnexo::VII, QStringLiteral("1"), QStringLiteral("3"));
    ASSERT_TRUE(r.Ok()) << r.erro.toStdString();
    // No March row existed, so the fill inserts one.
    EXPECT_EQ(r.incluidos, 1);
    EXPECT_EQ(r.alterados, 0);
    EXPECT_EQ(r.Mensagem(QStringLiteral("1"), QStringLiteral("3")),
        QStringLiteral("Preenchimento Automático da Entidade/Periodo: 1/3 Efetuado com Sucesso!\n\n"
                       "Registros incluídos: 1. Registros atualizados: 0."));
    // Liquidated less paid in February, carried over; the month's liquidations of entity 1 only.
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "ED_VALOR1", 1, "03"), 20.0);
    // Worked: ED_VALOR1 = 30 - 10 = 20 (February, not the 123 stored in February's row), ED_VALOR2
    // = 150.25 liquidated, ED_VALOR3 = 110.25 paid, ED_VALOR4 = 20 + 150.25 - 110.25 = 60.
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "ED_VALOR2", 1, "03"), 150.25);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "ED_VALOR3", 1, "03"), 110.25);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "ED_VALOR4", 1, "03"), 60.0);
    // Nothing left in February for the servants of health: February's stored balance.
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "SA_VALOR5", 1, "03"), 7.5);
    // Health: SA_VALOR5 is February's stored 7.5, SA_VALOR6 is 40 liquidated, SA_VALOR7 is 15
    // paid, and SA_VALOR8 = 7.5 + 40 - 15 = 32.5.
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "SA_VALOR6", 1, "03"), 40.0);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "SA_VALOR7", 1, "03"), 15.0);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "SA_VALOR8", 1, "03"), 32.5);
    // Groups and columns with no movement are written as zero.
    for (const char* coluna : { "SA_VALOR2", "FU_VALOR2", "DE_VALOR2", "ED_VALOR6", "DE_VALOR6" })
        EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", coluna, 1, "03"), 0.0) << coluna;
    // The month's total as the database sums it for the education line of entity 1.
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "ED_VALOR2", 1, "03"),
        banco
            ->Scalar(
                QStringLiteral("SELECT SUM(VADEM) FROM DESSUB WHERE FICHA = 10 AND DATAE >= '2017-03-01'"))
            .toDouble());

    // The general regime's category: the employer's part of education is not its own.
    ASSERT_TRUE(MontaDadosAnexos(PreenchimentoAnexo::VIII, QStringLiteral("1"), QStringLiteral("03")).Ok());
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VIII", "ED_VALOR2", 1, "03"), 0.0);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VIII", "SA_VALOR6", 1, "03"), 40.0);
}

// A second fill of the same entity and month updates the existing row instead of adding one.
TEST_F(DigitacaoAnexos, SegundoPreenchimentoAtualizaALinhaDoMes)
{
    MovimentoMarco();
    ASSERT_TRUE(MontaDadosAnexos(PreenchimentoAnexo::VII, QStringLiteral("1"), QStringLiteral("03")).Ok());
    const int codigo
        = banco->Scalar(QStringLiteral("SELECT CODIGO FROM TCEMT_ANX_VII WHERE MES = '03'")).toInt();
    banco->Execute(QStringLiteral("UPDATE DESSUB SET VADEM = 200 WHERE FICHA = 10 AND NUMSUB = 1"));
    const ResultadoPreenchimento r
        = MontaDadosAnexos(PreenchimentoAnexo::VII, QStringLiteral("1"), QStringLiteral("3"));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.incluidos, 0);
    EXPECT_EQ(r.alterados, 1);
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM TCEMT_ANX_VII WHERE MES = '03'")).toInt(), 1);
    // The updated row keeps its CODIGO.
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT CODIGO FROM TCEMT_ANX_VII WHERE MES = '03'")).toInt(), codigo);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "ED_VALOR2", 1, "03"), 250.25);
}

// For January, the previous row is December of the year before.
TEST_F(DigitacaoAnexos, JaneiroTomaDezembroDoAnoAnterior)
{
    banco->Execute(
        QStringLiteral("INSERT INTO TCEMT_ANX_VII (CODIGO, ENTIDADE, MES, ANO, ED_VALOR1, DE_VALOR5) "
                       "VALUES (0, 1, '12', '2016', 9, 4)"));
    ASSERT_TRUE(MontaDadosAnexos(PreenchimentoAnexo::VII, QStringLiteral("1"), QStringLiteral("1")).Ok());
    // With no movement, ED_VALOR1 = 9 is carried from December and ED_VALOR4 = 9 + 0 - 0 = 9.
    // DE_VALOR8 = 4 comes from December's DE_VALOR5.
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "ED_VALOR1", 1, "01"), 9.0);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "ED_VALOR4", 1, "01"), 9.0);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "DE_VALOR8", 1, "01"), 4.0);
}

// Entities not registered, including a non-numeric one, and months outside 1..12 are refused
// before anything is written.
TEST_F(DigitacaoAnexos, PreenchimentoRecusaEntidadeInexistenteEMesInvalido)
{
    MovimentoMarco();
    const int antes = Contar("TCEMT_ANX_VII");
    struct Caso
    {
        const char* entidade;
        const char* mes;
        const char* erro;
    };
    const Caso casos[] = {
        { "9", "3", "A entidade \"9\" não está cadastrada. Informe uma entidade existente." },
        { "X", "3", "A entidade \"X\" não está cadastrada. Informe uma entidade existente." },
        { "1", "13", "Mês inválido: \"13\". Informe um mês de 01 a 12." },
        { "1", "0", "Mês inválido: \"0\". Informe um mês de 01 a 12." },
    };
    for (const Caso& caso : casos) {
        const ResultadoPreenchimento r = MontaDadosAnexos(
            PreenchimentoAnexo::VII, QLatin1String(caso.entidade), QLatin1String(caso.mes));
        EXPECT_FALSE(r.Ok()) << caso.entidade << "/" << caso.mes;
        EXPECT_EQ(r.erro, QString::fromUtf8(caso.erro));
        EXPECT_EQ(
            r.Mensagem(QLatin1String(caso.entidade), QLatin1String(caso.mes)), QString::fromUtf8(caso.erro));
    }
    // None of the refused fills wrote a row.
    EXPECT_EQ(Contar("TCEMT_ANX_VII"), antes);
}

// A fill of all entities runs in one transaction: one refused insert undoes the others.
TEST_F(DigitacaoAnexos, PreenchimentoDeTodasAsEntidadesEUmaTransacao)
{
    MovimentoMarco();
    // Set before the trigger exists, so TearDown drops it even if this test stops early.
    recusaCriada = true;
    banco->RunScript(
        QStringLiteral("SET TERM ^ ;\n"
                       "CREATE TRIGGER TCEMT_ANX_VII_RECUSA FOR TCEMT_ANX_VII ACTIVE BEFORE INSERT AS BEGIN\n"
                       "  IF (NEW.ENTIDADE = 3) THEN EXCEPTION E_FALHA_TESTE;\n"
                       "END^\n"
                       "SET TERM ; ^\n"));
    // An empty entity string asks for every entity.
    const ResultadoPreenchimento r
        = MontaDadosAnexos(PreenchimentoAnexo::VII, QString(), QStringLiteral("3"));
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Erro no Preenchimento Automático: nada foi gravado.")))
        << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(QStringLiteral("falha de teste"))) << r.erro.toStdString();
    // Entities 1 and 2 came before the refused one and were not kept.
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM TCEMT_ANX_VII WHERE MES = '03'")).toInt(), 0);
    // After the failure, the connection is not left inside a transaction.
    EXPECT_FALSE(DM->Conexao.InTransaction());

    // Dropped here, so TearDown's second DROP throws and is caught there.
    banco->RunScript(QStringLiteral("DROP TRIGGER TCEMT_ANX_VII_RECUSA;\n"));
    const ResultadoPreenchimento todas
        = MontaDadosAnexos(PreenchimentoAnexo::VII, QString(), QStringLiteral("3"));
    ASSERT_TRUE(todas.Ok()) << todas.erro.toStdString();
    // Three rows: entities 1, 2 and 3, where entity 3 is the one the trigger refused before.
    EXPECT_EQ(todas.incluidos, 3);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_VII", "ED_VALOR2", 2, "03"), 999.0);
}

// Annex XXXII sorts entity 1's March liquidations by expense category.
TEST_F(DigitacaoAnexos, PreenchimentoXXXIISomaPorCategoria)
{
    MovimentoMarco();
    Liquidacoes(40, 1, "09", "PR", "N", "3.1.90.01.00", { { QDate(2017, 3, 3), 70.0, 0.0 } });
    Liquidacoes(41, 1, "09", "PR", "N", "3.3.90.39.00", { { QDate(2017, 3, 4), 25.0, 0.0 } });
    Liquidacoes(42, 1, "09", "PR", "N", "3.1.90.05.00",
        { { QDate(2017, 3, 5), 12.0, 0.0 }, { QDate(2017, 4, 1), 1.0, 0.0 } });
    Liquidacoes(43, 1, "09", "PR", "N", "9.9.99.99.00", { { QDate(2017, 3, 6), 5.0, 0.0 } });
    ASSERT_TRUE(MontaDadosAnexos(PreenchimentoAnexo::XXXII, QStringLiteral("1"), QStringLiteral("3")).Ok());
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_XXXII", "VL_PROV", 1, "03"), 70.0);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_XXXII", "VL_OUTR", 1, "03"), 12.0);
    // Every other expense of classes 3 and 4: the 25.00 and the education line's 150.25.
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_XXXII", "VL_DADM", 1, "03"), 175.25);
    EXPECT_DOUBLE_EQ(Valor("TCEMT_ANX_XXXII", "VL_DAPL", 1, "03"), 5.0);
}

// The window's automatic-fill button, in annexes VII and XXXII.
TEST_F(DigitacaoAnexos, BotaoPreencherDaJanela)
{
    MovimentoMarco();
    TFrmDigAnexo& j = Abrir("TFrmDigVII");
    EXPECT_TRUE(j.btnPreencheAuto->isEnabled());
    // The grid starts with the one February row that MovimentoMarco stores.
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 1);
    // Without entity or month: the message, then a new row as "Incluir" gives.
    j.EdtMes->clear();
    j.EdtEntidade->clear();
    j.btnPreencheAuto->click();
    EXPECT_TRUE(
        dialogos->Saw(QStringLiteral("É Necessário informar Empresa e Periodo antes de Prosseguir!")));
    // After the message the window is in insert state, as Incluir would leave it.
    EXPECT_TRUE(j.BtnConfirma->isEnabled());
    EXPECT_TRUE(j.btnPreencheAuto->isEnabled());
    j.EdtMes->setText(QStringLiteral("3"));
    j.EdtEntidade->setText(QStringLiteral("1"));
    dialogos->records.clear();
    j.btnPreencheAuto->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(
        QStringLiteral("Preenchimento Automático da Entidade/Periodo: 1/3 Efetuado com Sucesso!")));
    // A successful fill returns the window to browse state.
    EXPECT_FALSE(j.BtnConfirma->isEnabled());
    // The March row inserted by the fill appears in the grid alongside February's.
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 2);
    // Month and entity keep what was typed.
    EXPECT_EQ(j.EdtMes->text(), QStringLiteral("3"));
    EXPECT_EQ(j.EdtEntidade->text(), QStringLiteral("1"));

    // Annex XXXII fills from the browse state only; a missing entity is reported as an error.
    delete janela.data();
    TFrmDigAnexo& x = Abrir("TFrmDigXXXII");
    x.BtnIncluir->click();
    // In insert state the fill button is disabled; cancelling enables it again.
    EXPECT_FALSE(x.btnPreencheAuto->isEnabled());
    x.BtnFechar->click();
    EXPECT_TRUE(x.btnPreencheAuto->isEnabled());
    x.EdtMes->setText(QStringLiteral("3"));
    x.EdtEntidade->setText(QStringLiteral("77"));
    dialogos->records.clear();
    x.btnPreencheAuto->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    // An unknown entity is reported under the caption "Erro", and nothing is written.
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("A entidade \"77\" não está cadastrada. Informe uma entidade existente."));
    EXPECT_EQ(Contar("TCEMT_ANX_XXXII"), 0);
}

} // namespace

namespace {

// A row of annex j for entity 1 in a month with one amount typed, saved with "Confirmar".
void IncluirMes(TFrmDigAnexo& j, const char* mes, const char* coluna, const char* valor)
{
    // Each call starts a fresh insert for entity 1, fills one amount and confirms.
    j.BtnIncluir->click();
    j.EdtMes->setText(QLatin1String(mes));
    j.EdtEntidade->setText(QStringLiteral("1"));
    qobject_cast<QLineEdit*>(j.Campo(QLatin1String(coluna)))->setText(QString::fromUtf8(valor));
    j.BtnConfirma->click();
}

} // namespace

// One row per entity and month: a second one would be summed into the printed annex.
TEST_F(DigitacaoAnexos, UmRegistroPorEntidadeEMes)
{
    // The six month-based annexes each refuse a second row for the same entity and month.
    struct Caso
    {
        const char* classe;
        const char* tabela;
        const char* coluna;
    };
    const Caso casos[] = { { "TFrmDigVII", "TCEMT_ANX_VII", "ED_VALOR2" },
        { "TFrmDigVIII", "TCEMT_ANX_VIII", "ED_VALOR2" }, { "TFrmDigXXXI", "TCEMS_ANX_XXXI", "VALOR_TOTAL" },
        { "TFrmDigXXXII", "TCEMT_ANX_XXXII", "VL_PROV" }, { "TFrmDigXXXIII", "TCEMT_ANX_XXXIII", "VL_PREF" },
        { "TFrmDigXXXIV", "TCEMT_ANX_XXXIV", "AL_PATRONAL" } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        TFrmDigAnexo& j = Abrir(c.classe);
        // "1" and then "01" name the same month once padded.
        IncluirMes(j, "1", c.coluna, "10,00");
        ASSERT_EQ(Contar(c.tabela), 1);
        dialogos->records.clear();
        IncluirMes(j, "01", c.coluna, "20,00");
        EXPECT_EQ(dialogos->Texts().join(u'|'),
            QStringLiteral(
                "Já existe um registro da Entidade 1 no mês 01/2017.\nUse \"Alterar\" nesse registro: "
                "cada entidade tem um registro por mês."));
        // The refused insert stays open, so changing its month and confirming saves it.
        EXPECT_TRUE(j.BtnConfirma->isEnabled());
        EXPECT_EQ(Contar(c.tabela), 1);
        // Another month, and the existing row altered, are saved.
        j.EdtMes->setText(QStringLiteral("2"));
        j.BtnConfirma->click();
        EXPECT_EQ(Contar(c.tabela), 2);
        dialogos->records.clear();
        // Locate moves to January's row. Altering it is not taken for a duplicate, and the count
        // stays at 2.
        ASSERT_TRUE(j.Registro.Locate(QStringLiteral("MES"), QStringLiteral("01")));
        j.BtnAlterar->click();
        qobject_cast<QLineEdit*>(j.Campo(QLatin1String(c.coluna)))->setText(QStringLiteral("30,00"));
        j.BtnConfirma->click();
        EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
        EXPECT_EQ(Contar(c.tabela), 2);
        EXPECT_DOUBLE_EQ(Valor(c.tabela, c.coluna, 1, "01"), 30.0);
        delete janela.data();
    }
}

// Figures that make no sense are refused, naming the field; the limits themselves are taken.
TEST_F(DigitacaoAnexos, ValoresSemSentidoRecusadosNomeandoOCampo)
{
    // Negative amounts and rates above 100 % are refused; 0 and 100 are accepted.
    struct Caso
    {
        const char* classe;
        const char* tabela;
        const char* coluna;
        const char* valor;
        const char* mensagem; // null: saved
    };
    const Caso casos[] = {
        { "TFrmDigVII", "TCEMT_ANX_VII", "ED_VALOR3", "-1,00",
            "O campo \"Transferido no Mês\" não aceita valor negativo: \"-1,00\"." },
        { "TFrmDigVIII", "TCEMT_ANX_VIII", "SA_VALOR7", "-0,01",
            "O campo \"Recolhido no Mês\" não aceita valor negativo: \"-0,01\"." },
        { "TFrmDigVII", "TCEMT_ANX_VII", "ED_VALOR3", "0,00", nullptr },
        { "TFrmDigXXXIV", "TCEMT_ANX_XXXIV", "AL_PATRONAL", "150,00",
            "O campo \"Alíq. Patronal\" é uma alíquota: informe de 0 a 100 %." },
        { "TFrmDigXXXIV", "TCEMT_ANX_XXXIV", "AL_SERVIDOR", "-11,00",
            "O campo \"Alíq. Servidor\" não aceita valor negativo: \"-11,00\"." },
        { "TFrmDigXXXIV", "TCEMT_ANX_XXXIV", "AL_SERVIDOR", "100,00", nullptr },
        { "TFrmDigXXXIV", "TCEMT_ANX_XXXIV", "AL_SERVIDOR", "0,00", nullptr },
    };
    for (const Caso& c : casos) {
        // The trace labels failures with class and value, since the same class repeats.
        SCOPED_TRACE(std::string(c.classe) + " " + c.valor);
        // Emptied per case, so the count checks below are 0 or 1.
        banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.tabela)));
        TFrmDigAnexo& j = Abrir(c.classe);
        dialogos->records.clear();
        IncluirMes(j, "3", c.coluna, c.valor);
        if (c.mensagem) {
            EXPECT_EQ(dialogos->Texts().join(u'|'), QString::fromUtf8(c.mensagem));
            // Focus moves to the refused field.
            EXPECT_EQ(j.focusWidget(), j.Campo(QLatin1String(c.coluna)));
            EXPECT_EQ(Contar(c.tabela), 0);
        } else {
            EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
            EXPECT_EQ(Contar(c.tabela), 1);
        }
        delete janela.data();
    }

    // Annex XXX: a negative Valor, with every required field filled.
    TFrmDigAnexo& j = Abrir("TFrmDigXXX");
    // Every required field of annex XXX is filled, so the only refusal left is the negative Valor.
    j.BtnIncluir->click();
    j.EdtMes->setText(QStringLiteral("4"));
    j.EdtEntidade->setText(QStringLiteral("1"));
    Edit(j, "PROCESSO")->setText(QStringLiteral("P-1"));
    Edit(j, "PERIODO")->setText(QStringLiteral("2016"));
    Edit(j, "RESPONSAVEL")->setText(QStringLiteral("ANA"));
    Edit(j, "CPF")->setText(QStringLiteral("529.982.247-25"));
    Edit(j, "VALOR")->setText(QStringLiteral("-5,00"));
    dialogos->records.clear();
    j.BtnConfirma->click();
    EXPECT_EQ(dialogos->Texts().join(u'|'),
        QStringLiteral("O campo \"Valor\" não aceita valor negativo: \"-5,00\"."));
    EXPECT_EQ(Contar("TCEMT_ANX_XXX"), 0);
    Edit(j, "VALOR")->setText(QStringLiteral("5,00"));
    j.BtnConfirma->click();
    // This window stays open; TearDown deletes it through `janela`.
    EXPECT_EQ(Contar("TCEMT_ANX_XXX"), 1);
}

} // namespace SICOM_UNITY_ID
