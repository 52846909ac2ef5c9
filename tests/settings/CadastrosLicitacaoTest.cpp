/*
 * Tests the decree, publication, liquidation and bid-completion windows (TFrmCadDecretoPregao,
 * TFrmCadPublicLic, TFrmCadLiqRestos, TFrmCompletarLicitacao) by working their widgets as a user
 * would and reading the tables back. CadastrosLicitacao empties the tables these windows touch and
 * fixes the program's clock at 2017-05-04 14:37:52 for every test, so defaults taken from the
 * clock, such as the publication's date and hour, are known in advance. Abrir<T> opens one window
 * of any of these types and keeps it in janela for TearDown; loops that open several windows
 * delete the previous one themselves. A refused save is checked through its message, the field
 * left with focus and an unchanged row count. CompletarLicitacao adds dotations, four commitments
 * and one registered bid.
 */
#include "settings/ConfiguracoesFixture.h"

#include "core/base/Relogio.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PesqLicita.h"
#include "settings/UCadDecretoPregao.h"
#include "settings/UCadLiqRestos.h"
#include "settings/UCadPublicLic.h"
#include "settings/UCompletarLicitacao.h"
#include "settings/ULocCadLic.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <optional>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConfiguracoesFixture;

namespace {

class CadastrosLicitacao : public ConfiguracoesFixture
{
protected:
    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        // Also empties DESFOR, DESPES and DESDIS, which the publication and bid-completion tests
        // fill with their own rows.
        for (const char* tabela : { "CADDECRETOPREGAO", "PUBLICLIC", "TCEMS_LIQRESTOS", "CADLIC",
                 "CADLICITACAO", "DESFOR", "DESPES", "DESDIS" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // emplace builds the fixed clock in place after the base setup; it lives until TearDown
        // resets it.
        relogio.emplace(QDateTime(QDate(2017, 5, 4), QTime(14, 37, 52)));
    }
    void TearDown() override
    {
        // The window is deleted before the clock is released and both before the fixture's
        // teardown; QPointer makes this a no-op when no window is left.
        delete janela.data();
        relogio.reset();
        ConfiguracoesFixture::TearDown();
    }

    // Opens a new window of type T and returns it; a window already held in janela is not deleted
    // here, only forgotten, which is why loops delete janela before calling it again.
    template <class T> T& Abrir()
    {
        auto* nova = new T;
        janela = nova;
        nova->show();
        return *nova;
    }

    // The table name is pasted into the statement, so it is called only with the fixed names in
    // these tests.
    int Contar(const char* tabela)
    {
        return banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    }

    // A QPointer to QWidget, so one member can hold any of the window types Abrir opens.
    QPointer<QWidget> janela;
    // Held in an optional so it can be created in SetUp and released in TearDown.
    std::optional<RelogioDeTeste> relogio; // the program's clock, fixed for each test
};

// Makes a field look empty the way its kind allows: a TCampoData goes to its minimum date, a combo
// to no selection, and a line edit gets only blanks, so the required-field checks must treat
// whitespace as empty.
void Limpar(QWidget* campo)
{
    if (auto* data = qobject_cast<TCampoData*>(campo))
        data->setDate(data->minimumDate());
    else if (auto* combo = qobject_cast<QComboBox*>(campo))
        combo->setCurrentIndex(-1);
    else
        qobject_cast<QLineEdit*>(campo)->setText(QStringLiteral("   "));
}

TEST_F(CadastrosLicitacao, DecretoGravaAlteraEExclui)
{
    auto& j = Abrir<TFrmCadDecretoPregao>();
    // Before Incluir, Ok and the entity field are disabled; Incluir enables editing and turns
    // Fechar into Cancelar.
    EXPECT_EQ(j.windowTitle(), QStringLiteral("TCE - MS"));
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_FALSE(j.EdtEmpresa->isEnabled());
    j.BtnIncluir->click();
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Cancelar"));
    j.EdtEmpresa->setText(QStringLiteral("2"));
    // SairDoCampo runs the entity field's exit step, which fills LABELEMPRESA with entity 2's
    // name.
    j.SairDoCampo(j.EdtEmpresa);
    EXPECT_EQ(j.LABELEMPRESA->text(), QStringLiteral("CAMARA MUNICIPAL"));
    j.EdtNumero->setText(QStringLiteral("45"));
    // Type index 1 is stored as TIPO 2, as the concatenation below shows.
    j.CbTipo->setCurrentIndex(1);
    j.EdtDataEmissao->setDate(QDate(2017, 2, 1));
    j.EdtDataPublicacao->setDate(QDate(2017, 2, 3));
    ConfiguracoesFixture::Capturar(j, QStringLiteral("decreto_pregao"));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Fechar"));
    // TIPO, NUMERO, EMPRESA and DATAPUBLICACAO joined by dashes: 2, 45, 2 and 2017-02-03.
    EXPECT_EQ(
        banco
            ->Scalar(QStringLiteral("SELECT TIPO || '-' || NUMERO || '-' || EMPRESA || '-' || DATAPUBLICACAO "
                                    "FROM CADDECRETOPREGAO"))
            .toString(),
        QStringLiteral("2-45-2-2017-02-03"));
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 1);

    j.BtnAlterar->click();
    j.EdtNumero->setText(QStringLiteral("46"));
    j.BtnOk->click();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT NUMERO FROM CADDECRETOPREGAO")).toInt(), 46);

    // The first Excluir is answered No and keeps the row; the second is answered Yes and removes
    // it.
    dialogos->questionAnswers = { false };
    j.BtnExcluir->click();
    EXPECT_EQ(Contar("CADDECRETOPREGAO"), 1);
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(Contar("CADDECRETOPREGAO"), 0);
    dialogos->records.clear();
    // With the table empty again, Alterar refuses with its own message instead of opening an empty
    // edit.
    j.BtnAlterar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Não há Registros para Alterar!"));
}

TEST_F(CadastrosLicitacao, DecretoRepetidoERecusadoSemPerderOQueFoiDigitado)
{
    // The values go in as EMPRESA 1, NUMERO 10, TIPO '1' and the two dates, as the duplicate
    // message below names them.
    banco->Execute(
        QStringLiteral("INSERT INTO CADDECRETOPREGAO VALUES (1, 10, '1', '2017-01-02', '2017-01-03')"));
    auto& j = Abrir<TFrmCadDecretoPregao>();
    j.BtnIncluir->click();
    j.EdtEmpresa->setText(QStringLiteral("1"));
    j.EdtNumero->setText(QStringLiteral("10"));
    // Index 0 is TIPO '1', so entity, type and number all repeat the stored row.
    j.CbTipo->setCurrentIndex(0);
    j.EdtDataEmissao->setDate(QDate(2017, 3, 1));
    j.EdtDataPublicacao->setDate(QDate(2017, 3, 2));
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    // Which record already exists, in Portuguese, not the engine's English.
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("Erro ao Gravar o Registro!\n\nJá existe um registro com EMPRESA = 1, TIPO = '1', "
                       "NUMERO = 10 na tabela "
                       "CADDECRETOPREGAO."))
        << dialogos->records[0].text.toStdString();
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    // After the refusal the window stays in editing with the typed number, no transaction is open,
    // and the table still has one row.
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.EdtNumero->text(), QStringLiteral("10"));
    EXPECT_FALSE(DM->Conexao.InTransaction());
    EXPECT_EQ(Contar("CADDECRETOPREGAO"), 1);

    dialogos->records.clear();
    // Changing only the number to 11 is enough for the same edit to save.
    j.EdtNumero->setText(QStringLiteral("11"));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(Contar("CADDECRETOPREGAO"), 2);
}

TEST_F(CadastrosLicitacao, ConfirmarConfereOsCamposNaOrdem)
{
    // Bid 15 exists so the publication cases fail only on the emptied field, not on an unknown bid
    // number.
    banco->Execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC) VALUES (15, '000015/17')"));
    struct Caso
    {
        int janela; // 0 decree, 1 publication, 2 liquidation
        const char* campo; // left empty (blanks only)
        const char* mensagem;
    };
    // Each case fills every field of its window with a valid value and then empties one, so the
    // message can only be that field's; the list follows the order the window checks its fields.
    const Caso casos[] = {
        { 0, "EdtEmpresa", "Campo Empresa Obrigatório!" },
        { 0, "EdtNumero", "Campo Número Obrigatório!" },
        { 0, "CbTipo", "Campo Tipo Obrigatório!" },
        { 0, "EdtDataEmissao", "Campo Data de Emissão Obrigatório!" },
        { 0, "EdtDataPublicacao", "Campo Data de Publicação Obrigatório!" },
        { 1, "EdtNumLic", "Número da Licitação Obrigatório!" },
        { 1, "EdtNroPubl", "Número da Publicação Obrigatório!" },
        { 1, "CbTipoPubl", "Tipo Obrigatório!" },
        { 1, "EdtDtPub", "Data de Publicação Obrigatório!" },
        { 2, "EdtEmpresa", "Campo Empresa Obrigatório!" },
        { 2, "EdtNumEmp", "Campo Empenho Obrigatório!" },
        { 2, "EdtNumOp", "Campo OP Obrigatório!" },
        { 2, "EdtNumLiq", "Campo Liquidação Obrigatório!" },
        { 2, "EdtDataLiq", "Campo Data de Liquidação Obrigatório!" },
    };
    for (const Caso& caso : casos) {
        // The previous case's window is deleted first, because Abrir does not.
        delete janela.data();
        // Each of the three window types is used through TJanelaCadastro, the base that gives them
        // BtnOk.
        TJanelaCadastro* j = nullptr;
        if (caso.janela == 0) {
            auto& d = Abrir<TFrmCadDecretoPregao>();
            d.BtnIncluir->click();
            d.EdtEmpresa->setText(QStringLiteral("1"));
            d.EdtNumero->setText(QStringLiteral("7"));
            d.CbTipo->setCurrentIndex(0);
            d.EdtDataEmissao->setDate(QDate(2017, 1, 2));
            d.EdtDataPublicacao->setDate(QDate(2017, 1, 3));
            j = &d;
        } else if (caso.janela == 1) {
            // The publication case leaves EdtDtPub as Incluir filled it from the fixed clock, so
            // only the emptied field is missing.
            auto& p = Abrir<TFrmCadPublicLic>();
            p.BtnIncluir->click();
            p.EdtNumLic->setText(QStringLiteral("15"));
            p.EdtNroPubl->setText(QStringLiteral("123"));
            p.CbTipoPubl->setCurrentIndex(0);
            j = &p;
        } else {
            auto& l = Abrir<TFrmCadLiqRestos>();
            l.BtnIncluir->click();
            l.EdtEmpresa->setText(QStringLiteral("1"));
            l.EdtNumEmp->setText(QStringLiteral("100"));
            l.EdtNumOp->setText(QStringLiteral("200"));
            l.EdtNumLiq->setText(QStringLiteral("300"));
            l.EdtDataLiq->setDate(QDate(2016, 12, 20));
            j = &l;
        }
        // Fields are found by object name, so the names in casos must match the widgets' object
        // names.
        QWidget* vazio = j->findChild<QWidget*>(QLatin1String(caso.campo));
        ASSERT_NE(vazio, nullptr) << caso.campo;
        Limpar(vazio);
        dialogos->records.clear();
        j->BtnOk->click();
        ASSERT_EQ(dialogos->records.size(), 1) << caso.campo;
        EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
        // A refusal keeps the window editing, so the user can fill the field and confirm again.
        EXPECT_TRUE(j->BtnOk->isEnabled()) << caso.campo;
    }
    // None of the 14 refusals wrote a row to any of the three tables.
    EXPECT_EQ(Contar("CADDECRETOPREGAO") + Contar("PUBLICLIC") + Contar("TCEMS_LIQRESTOS"), 0);
}

TEST_F(CadastrosLicitacao, PublicacaoNumeraPelaMaiorSequenciaEPadroesDeInclusao)
{
    // The bid carries LICIT, and supplier 8 exists so SairDoCampo on EdtCodif can show its name.
    banco->Execute(
        QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC, LICIT) VALUES (15, '000015/17', 'PREGAO')"));
    banco->Execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (8, 'JORNAL DA CIDADE')"));
    auto& j = Abrir<TFrmCadPublicLic>();
    // Each insert checks the defaults Incluir sets: edital "N", and hour 14:37 and date 2017-05-04
    // from the fixed clock.
    auto incluir = [&](const QString& numero) {
        j.BtnIncluir->click();
        EXPECT_EQ(j.CbEdital->currentData().toString(), QStringLiteral("N"));
        EXPECT_EQ(j.EdtHorPub->text(), QStringLiteral("14:37"));
        EXPECT_EQ(j.EdtDtPub->date(), QDate(2017, 5, 4));
        j.EdtNumLic->setText(QStringLiteral("15"));
        // Leaving the bid field is what looks up bid 15 and fills the next publication code.
        j.SairDoCampo(j.EdtNumLic);
        j.EdtNroPubl->setText(numero);
        // Type index 1 is stored as the text 'Diário Oficial do Estado', not as the index.
        j.CbTipoPubl->setCurrentIndex(1);
        j.EdtCodif->setText(QStringLiteral("8"));
        j.SairDoCampo(j.EdtCodif);
        j.BtnOk->click();
    };
    incluir(QStringLiteral("A1"));
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(j.LabFornecedor->text(), QStringLiteral("JORNAL DA CIDADE"));
    // The first publication of bid 15 gets CODPUBL 1, and the hour, edital and supplier come from
    // the defaults and the look-up.
    EXPECT_EQ(
        banco
            ->Scalar(QStringLiteral("SELECT CODPUBL || '|' || TIPOPUBL || '|' || HORPUB || '|' || EDITAL || "
                                    "'|' || CODIF FROM PUBLICLIC"))
            .toString(),
        QStringLiteral("1|Diário Oficial do Estado|14:37|N|8"));
    incluir(QStringLiteral("A2"));
    incluir(QStringLiteral("A3"));
    // A2 and A3 took codes 2 and 3; code 2 is removed behind the window's back and FormShow
    // reloads the list.
    banco->Execute(QStringLiteral("DELETE FROM PUBLICLIC WHERE CODPUBL = 2"));
    j.FormShow();
    // A4 gets 4, one past the largest code 3, not the freed 2, leaving codes 1, 3 and 4.
    incluir(QStringLiteral("A4"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CODPUBL FROM PUBLICLIC WHERE NROPUBL = 'A4'")).toInt(), 4);
    EXPECT_EQ(Contar("PUBLICLIC"), 3);
    ConfiguracoesFixture::Capturar(j, QStringLiteral("publicacao_licitacao"));
}

// A half-typed time "2:" was saved, and altering only the detail turned a stored 08:00:00 into
// midnight; a character outside the database's code page in the detail became "?".
TEST_F(CadastrosLicitacao, PublicacaoHoraNaFormaEHoraGuardadaMantida)
{
    banco->Execute(
        QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC, LICIT) VALUES (15, '000015/17', 'PREGAO')"));
    // The stored DTPUB carries 08:00 as its time and HORPUB holds '08:00'; the alter below must
    // keep both.
    banco->Execute(QStringLiteral(
        "INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, NROPUBL, DTPUB, HORPUB, TIPOPUBL, NOMPUBL, "
        "EDITAL) VALUES (15, 1, 'A1', '2017-05-04 08:00:00', '08:00', 'Outros', 'ANTES', 'N')"));
    auto& j = Abrir<TFrmCadPublicLic>();
    j.BtnAlterar->click();
    // "Ł" is outside the characters the column can store; the refusal names the field and the
    // character, and nothing is written.
    j.EdtNomPubl->setText(QString::fromUtf8("DETALHE ŁÓDŹ"));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QString::fromUtf8("O campo \"Detalhamento da Publicação\" contém o caractere \"Ł\", que não pode ser "
                          "gravado.\nRetire-o ou troque-o por outro."));
    j.EdtNomPubl->setText(QStringLiteral("DEPOIS"));
    // Four malformed hours: no minutes, no hour, hour 24 and minute 60; each is refused naming the
    // field, and focus returns to it.
    for (const char* hora : { "2:", ":30", "24:00", "12:60" }) {
        j.EdtHorPub->setText(QLatin1String(hora));
        dialogos->records.clear();
        j.BtnOk->click();
        ASSERT_EQ(dialogos->records.size(), 1) << hora;
        EXPECT_EQ(dialogos->records[0].text,
            QStringLiteral(
                "Hora inválida no campo \"Hora da Publicação\": \"%1\".\nInforme a hora como 14:37.")
                .arg(QLatin1String(hora)));
        EXPECT_EQ(j.focusWidget(), j.EdtHorPub);
    }
    // None of the refused saves changed the row: hour and detail are still the stored ones.
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT HORPUB || '|' || NOMPUBL FROM PUBLICLIC")).toString(),
        QStringLiteral("08:00|ANTES"));
    // "8:00" is accepted and stored as "08:00", and DTPUB keeps its 08:00 time after the alter.
    j.EdtHorPub->setText(QStringLiteral("8:00"));
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT HORPUB || '|' || NOMPUBL FROM PUBLICLIC")).toString(),
        QStringLiteral("08:00|DEPOIS"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT DTPUB FROM PUBLICLIC")).toDateTime(),
        QDateTime(QDate(2017, 5, 4), QTime(8, 0)));
}

TEST_F(CadastrosLicitacao, PublicacaoTomaASequenciaAoGravarNaoAoDigitar)
{
    banco->Execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC) VALUES (15, '000015/17')"));
    auto& j = Abrir<TFrmCadPublicLic>();
    j.BtnIncluir->click();
    j.EdtNumLic->setText(QStringLiteral("15"));
    // Leaving the bid field shows 1, the next code while bid 15 has no publication.
    j.SairDoCampo(j.EdtNumLic);
    EXPECT_EQ(j.EdtCodPubl->text(), QStringLiteral("1"));
    // Another workstation saves the first publication meanwhile.
    banco->Execute(
        QStringLiteral("INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, NROPUBL) VALUES (15, 1, 'OUTRA')"));
    j.EdtNroPubl->setText(QStringLiteral("MINHA"));
    j.CbTipoPubl->setCurrentIndex(0);
    // The save reads the sequence again, so it stores 2, one past the code the other station took,
    // and not the 1 shown while typing.
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT CODPUBL FROM PUBLICLIC WHERE NROPUBL = 'MINHA'")).toInt(), 2);
}

TEST_F(CadastrosLicitacao, PesquisaDeLicitacaoPreencheONumero)
{
    banco->Execute(
        QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (15, 1, '000015/17')"));
    banco->Execute(
        QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (16, 1, '000016/17')"));
    auto& j = Abrir<TFrmCadPublicLic>();
    j.BtnIncluir->click();
    // QuandoAbrir registers what to do when the search window opens: move to bid 16 and confirm
    // it.
    QuandoAbrir<TFrmLocCadLic>([](TFrmLocCadLic& pesquisa) {
        ASSERT_TRUE(pesquisa.Lista->Locate(QStringLiteral("NUMLIC"), 16));
        pesquisa.BtnConfirmar->click();
    });
    // Pesquisar opens the search for the bid field; the chosen bid's number fills it and its code
    // and label are looked up as on leaving the field.
    j.Pesquisar(j.EdtNumLic);
    EXPECT_EQ(j.EdtNumLic->text(), QStringLiteral("16"));
    // Code 1, because bid 16 has no publication yet.
    EXPECT_EQ(j.EdtCodPubl->text(), QStringLiteral("1"));
    EXPECT_TRUE(j.LabLicitacao->text().contains(QStringLiteral("000016/17")));
}

TEST_F(CadastrosLicitacao, LiquidacaoDeRestosGravaValorELocalizaPelosValoresLidos)
{
    // The stored value 50 is shown as "50,00" when the window opens on that row.
    banco->Execute(QStringLiteral("INSERT INTO TCEMS_LIQRESTOS VALUES (1, 100, 200, 300, '2016-12-20', 50)"));
    auto& j = Abrir<TFrmCadLiqRestos>();
    EXPECT_EQ(j.EdtValorLiq->text(), QStringLiteral("50,00"));
    j.BtnIncluir->click();
    // Incluir empties the value instead of carrying over the row shown.
    EXPECT_TRUE(j.EdtValorLiq->text().isEmpty());
    j.EdtEmpresa->setText(QStringLiteral("1"));
    j.EdtNumEmp->setText(QStringLiteral("100"));
    j.EdtNumOp->setText(QStringLiteral("201"));
    j.EdtNumLiq->setText(QStringLiteral("301"));
    j.EdtDataLiq->setDate(QDate(2016, 12, 21));
    // The dot groups thousands and the comma marks the decimals, giving 1234.56.
    j.EdtValorLiq->setText(QStringLiteral("1.234,56"));
    ConfiguracoesFixture::Capturar(j, QStringLiteral("liquidacao_restos"));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(
        banco->Scalar(QStringLiteral("SELECT VALORLIQ FROM TCEMS_LIQRESTOS WHERE NUMOP = 201")).toDouble(),
        1234.56);
    // Changing one of two rows of the same commitment touches only that row.
    ASSERT_TRUE(j.Registro.Locate(QStringLiteral("NUMOP"), 200));
    // Registro was moved to the row with OP 200; the new row has the same entity and commitment,
    // and must not change.
    j.BtnAlterar->click();
    j.EdtNumLiq->setText(QStringLiteral("399"));
    j.BtnOk->click();
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT NUMLIQ FROM TCEMS_LIQRESTOS WHERE NUMOP = 200")).toInt(), 399);
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT NUMLIQ FROM TCEMS_LIQRESTOS WHERE NUMOP = 201")).toInt(), 301);
}

// The value of a liquidation is what the payment-order files send: it must be there and be
// positive, and is stored exactly as typed (no rounding on the way in).
TEST_F(CadastrosLicitacao, LiquidacaoDeRestosSoGravaValorPositivoNaFormaBrasileira)
{
    struct Caso
    {
        const char* digitado;
        const char* gravado; // as NUMERIC(18,2) text; empty: refused
        const char* aviso;
    };
    // One row per outcome; each typed form's reading is ValorDigitado's own test.
    const Caso casos[] = {
        { "9.999.999.999,99", "9999999999.99", "" },
        { "-12,30", "", "O campo \"Valor da Liquidação\" não aceita valor negativo: \"-12,30\"." },
        { "", "", "Informe o valor no campo \"Valor da Liquidação\"." },
        { "0,00", "", "O valor do campo \"Valor da Liquidação\" deve ser maior que zero." },
        { "99999999999999,99", "",
            "Valor grande demais no campo \"Valor da Liquidação\": \"99999999999999,99\".\nO valor pode ter "
            "até 10 "
            "dígitos antes da vírgula." },
        { "4300.50", "",
            "Valor inválido no campo \"Valor da Liquidação\": \"4300.50\".\nInforme o valor como 1.234,56." },
    };
    // Each case starts from an empty table and a new window, so an accepted row from one case does
    // not meet the next.
    for (const Caso& caso : casos) {
        banco->Execute(QStringLiteral("DELETE FROM TCEMS_LIQRESTOS"));
        delete janela.data();
        auto& j = Abrir<TFrmCadLiqRestos>();
        j.BtnIncluir->click();
        j.EdtEmpresa->setText(QStringLiteral("1"));
        j.EdtNumEmp->setText(QStringLiteral("100"));
        j.EdtNumOp->setText(QStringLiteral("200"));
        j.EdtNumLiq->setText(QStringLiteral("300"));
        j.EdtDataLiq->setDate(QDate(2016, 12, 20));
        // Focus is put elsewhere before the value is set, so finding it on the value field after a
        // refusal shows the refusal put it there.
        j.EdtNumOp->setFocus();
        j.EdtValorLiq->setText(QString::fromUtf8(caso.digitado));
        dialogos->records.clear();
        j.BtnOk->click();
        // A non-empty gravado marks a case that must save; an empty one, a case that must be
        // refused with aviso.
        if (!QByteArray(caso.gravado).isEmpty()) {
            EXPECT_TRUE(dialogos->records.isEmpty())
                << caso.digitado << dialogos->Texts().join(u'|').toStdString();
            ASSERT_EQ(Contar("TCEMS_LIQRESTOS"), 1) << caso.digitado;
            EXPECT_EQ(
                banco
                    ->Scalar(QStringLiteral(
                        "SELECT CAST(CAST(VALORLIQ AS NUMERIC(18,2)) AS VARCHAR(30)) FROM TCEMS_LIQRESTOS"))
                    .toString(),
                QLatin1String(caso.gravado))
                << caso.digitado;
        } else {
            ASSERT_EQ(dialogos->records.size(), 1) << caso.digitado;
            EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.aviso));
            EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
            EXPECT_EQ(j.focusWidget(), j.EdtValorLiq) << caso.digitado;
            EXPECT_TRUE(j.BtnOk->isEnabled()) << caso.digitado;
            // The refused text stays in the field exactly as typed.
            EXPECT_EQ(j.EdtValorLiq->text(), QString::fromUtf8(caso.digitado));
            EXPECT_EQ(Contar("TCEMS_LIQRESTOS"), 0) << caso.digitado;
        }
    }
}

// A second liquidation with the same entity, commitment, order and number was accepted; the two
// rows could then never be told apart.
TEST_F(CadastrosLicitacao, LiquidacaoDeRestosRepetidaRecusada)
{
    // Two rows share entity 1, commitment 100 and OP 200 and differ only in liquidation number,
    // 300 and 301.
    banco->Execute(QStringLiteral("INSERT INTO TCEMS_LIQRESTOS VALUES (1, 100, 200, 300, '2016-12-20', 50)"));
    banco->Execute(QStringLiteral("INSERT INTO TCEMS_LIQRESTOS VALUES (1, 100, 200, 301, '2016-12-21', 60)"));
    auto& j = Abrir<TFrmCadLiqRestos>();
    const QString aviso = QStringLiteral(
        "Já existe uma liquidação cadastrada para a entidade 1, empenho 100, OP 200 e liquidação 300.");
    // The new row repeats all four numbers of the first one; only its date and value differ, and
    // it is refused.
    j.BtnIncluir->click();
    j.EdtEmpresa->setText(QStringLiteral("1"));
    j.EdtNumEmp->setText(QStringLiteral("100"));
    j.EdtNumOp->setText(QStringLiteral("200"));
    j.EdtNumLiq->setText(QStringLiteral("300"));
    j.EdtDataLiq->setDate(QDate(2016, 12, 22));
    j.EdtValorLiq->setText(QStringLiteral("70,00"));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, aviso);
    EXPECT_EQ(Contar("TCEMS_LIQRESTOS"), 2);
    EXPECT_TRUE(j.BtnOk->isEnabled());
    // Fechar leaves the refused edit so the next Alterar starts from browsing.
    j.BtnFechar->click();

    // Altering the other row into the same four numbers is refused; altering a row in place is not.
    ASSERT_TRUE(j.Registro.Locate(QStringLiteral("NUMLIQ"), 301));
    // Row 301 is moved onto liquidation 300, which the other row already has.
    j.BtnAlterar->click();
    j.EdtNumLiq->setText(QStringLiteral("300"));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, aviso);
    j.BtnFechar->click();
    // Row 300 altered in its own place: its four numbers match only itself, so changing its value
    // is accepted.
    ASSERT_TRUE(j.Registro.Locate(QStringLiteral("NUMLIQ"), 300));
    j.BtnAlterar->click();
    j.EdtValorLiq->setText(QStringLiteral("55,00"));
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(
        banco->Scalar(QStringLiteral("SELECT VALORLIQ FROM TCEMS_LIQRESTOS WHERE NUMLIQ = 300")).toDouble(),
        55.0);
    // The fields show the row just saved, not the first of the list.
    EXPECT_EQ(j.EdtNumLiq->text(), QStringLiteral("300"));
    EXPECT_EQ(j.EdtValorLiq->text(), QStringLiteral("55,00"));
}

// Two identical rows (written before the check existed): "Alterar" on one changed both and
// "Excluir" deleted both, later neither. Now a change is refused with the reason, and "Excluir"
// removes exactly one of them.
TEST_F(CadastrosLicitacao, LiquidacaoDeRestosGemeaNuncaMudaAsDuas)
{
    for (int i = 0; i < 2; ++i)
        banco->Execute(
            QStringLiteral("INSERT INTO TCEMS_LIQRESTOS VALUES (1, 100, 200, 300, '2016-12-20', 50)"));
    auto& j = Abrir<TFrmCadLiqRestos>();
    // Kept as they are, one of the two is refused as a repetition of the other.
    j.BtnAlterar->click();
    // Alterar starts from the first of the two identical rows; only its date changes, and the four
    // numbers still equal its twin's.
    j.EdtDataLiq->setDate(QDate(2016, 12, 30));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral(
            "Já existe uma liquidação cadastrada para a entidade 1, empenho 100, OP 200 e liquidação 300."));
    // Given a number of its own, the row still cannot be told from its twin: nothing changes.
    j.EdtNumLiq->setText(QStringLiteral("399"));
    // Even with liquidation 399 the save cannot single out one of the two identical rows, and
    // refuses with the count of equal rows.
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!")));
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("2 registros iguais")))
        << dialogos->records[0].text.toStdString();
    EXPECT_EQ(Contar("TCEMS_LIQRESTOS"), 2);
    // Both rows keep their stored date and number.
    EXPECT_EQ(banco
                  ->Scalar(QStringLiteral(
                      "SELECT COUNT(*) FROM TCEMS_LIQRESTOS WHERE DATALIQ = '2016-12-20' AND NUMLIQ = 300"))
                  .toInt(),
        2);
    j.BtnFechar->click();

    // "Excluir" removes one of the twins, says so, and keeps the other.
    dialogos->questionAnswers = { false };
    // Answered No, the question still says how many equal rows there are, and nothing is deleted.
    dialogos->records.clear();
    j.BtnExcluir->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Há 2 liquidações iguais a esta")))
        << dialogos->records[0].text.toStdString();
    EXPECT_EQ(Contar("TCEMS_LIQRESTOS"), 2);
    dialogos->questionAnswers = { true };
    dialogos->records.clear();
    // Answered Yes, the dialogs are the question and a result saying one of the 2 was deleted and
    // 1 kept.
    j.BtnExcluir->click();
    ASSERT_EQ(dialogos->records.size(), 2) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[1].text,
        QStringLiteral("Uma das 2 liquidações iguais foi excluída; 1 mantida(s)."));
    EXPECT_EQ(
        banco
            ->Scalar(QStringLiteral("SELECT COUNT(*) FROM TCEMS_LIQRESTOS WHERE EMPRESA = 1 AND NUMEMP = 100 "
                                    "AND NUMOP = 200 AND NUMLIQ = 300 AND DATALIQ = '2016-12-20' AND "
                                    "VALORLIQ = 50"))
            .toInt(),
        1);
    // The list is read again after the delete and holds just the remaining row.
    EXPECT_EQ(j.Registro.RecordCount(), 1);
    // The one left is an ordinary row again: altered and deleted as any other.
    j.BtnAlterar->click();
    // The remaining row is now unique, so altering its value and deleting it both work.
    j.EdtValorLiq->setText(QStringLiteral("51,00"));
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(banco->Scalar(QStringLiteral("SELECT VALORLIQ FROM TCEMS_LIQRESTOS")).toDouble(), 51.0);
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(Contar("TCEMS_LIQRESTOS"), 0);
}

// After a delete the list is read again: it shows what the table holds, not what it held when
// the window opened.
TEST_F(CadastrosLicitacao, LiquidacaoDeRestosExcluirReleALista)
{
    banco->Execute(QStringLiteral("INSERT INTO TCEMS_LIQRESTOS VALUES (1, 100, 200, 300, '2016-12-20', 50)"));
    banco->Execute(QStringLiteral("INSERT INTO TCEMS_LIQRESTOS VALUES (1, 100, 201, 301, '2016-12-20', 60)"));
    banco->Execute(QStringLiteral("INSERT INTO TCEMS_LIQRESTOS VALUES (1, 100, 202, 302, '2016-12-20', 70)"));
    // The window opens on three rows; the row of entity 2 is written after, so only a reread list
    // can contain it.
    auto& j = Abrir<TFrmCadLiqRestos>();
    banco->Execute(QStringLiteral("INSERT INTO TCEMS_LIQRESTOS VALUES (2, 900, 900, 900, '2016-12-20', 90)"));
    ASSERT_TRUE(j.Registro.Locate(QStringLiteral("NUMOP"), 201));
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(Contar("TCEMS_LIQRESTOS"), 3);
    // After the delete the list holds the 3 rows the table now has, the late OP 900 among them.
    EXPECT_EQ(j.Registro.RecordCount(), 3);
    EXPECT_TRUE(j.Registro.Locate(QStringLiteral("NUMOP"), 900));
}

// Enter from the entity field landed on its look-up button, and the digits typed next were lost.
TEST_F(CadastrosLicitacao, EnterNoCodigoPulaOBotaoDePesquisa)
{
    auto& j = Abrir<TFrmCadLiqRestos>();
    // The window is made active so key presses move focus as they do for a user.
    j.activateWindow();
    j.BtnIncluir->click();
    ASSERT_EQ(j.focusWidget(), j.EdtEmpresa);
    QTest::keyClicks(j.EdtEmpresa, QStringLiteral("1"));
    // Enter goes from the entity to the commitment field, past the look-up button between them, so
    // the digits typed next land in that field.
    QTest::keyClick(j.EdtEmpresa, Qt::Key_Return);
    ASSERT_EQ(j.focusWidget(), j.EdtNumEmp);
    QTest::keyClicks(j.focusWidget(), QStringLiteral("500001"));
    EXPECT_EQ(j.EdtNumEmp->text(), QStringLiteral("500001"));
    // Up and Down move between the two fields in the same order.
    QTest::keyClick(j.EdtNumEmp, Qt::Key_Up);
    EXPECT_EQ(j.focusWidget(), j.EdtEmpresa);
    QTest::keyClick(j.EdtEmpresa, Qt::Key_Down);
    EXPECT_EQ(j.focusWidget(), j.EdtNumEmp);
}

// A paste into a number or amount field went in filtered ("1.234.567" became 1234567): another
// number than the one pasted. It goes in whole, and saving says what the field cannot take.
TEST_F(CadastrosLicitacao, ColarNoCampoRestritoEntraInteiroERecusadoAoGravar)
{
    auto& j = Abrir<TFrmCadLiqRestos>();
    j.BtnIncluir->click();
    j.EdtEmpresa->setText(QStringLiteral("1"));
    j.EdtNumOp->setText(QStringLiteral("200"));
    j.EdtNumLiq->setText(QStringLiteral("300"));
    j.EdtDataLiq->setDate(QDate(2016, 12, 20));
    j.EdtValorLiq->setText(QStringLiteral("10,00"));
    const struct
    {
        QLineEdit* campo;
        const char* colado;
        const char* aviso;
    } casos[] = {
        { j.EdtNumEmp, "1.234.567",
            "O campo \"Número do Empenho\" aceita somente algarismos: \"1.234.567\"." },
        { j.EdtValorLiq, "R$ 1.234,56",
            "Valor inválido no campo \"Valor da Liquidação\": \"R$ 1.234,56\".\nInforme o valor como "
            "1.234,56." },
    };
    for (const auto& caso : casos) {
        // Reset each time, because the first case pastes into this field.
        j.EdtNumEmp->setText(QStringLiteral("100"));
        caso.campo->clear();
        caso.campo->setFocus();
        // The text goes through the clipboard and the standard paste keys, the way a user pastes.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(caso.colado));
        dialogos->records.clear();
        QTest::keySequence(caso.campo, QKeySequence::Paste);
        EXPECT_EQ(caso.campo->text(), QString::fromUtf8(caso.colado));
        // The paste itself raises no dialog; the field's rules are applied only on Ok.
        EXPECT_TRUE(dialogos->records.isEmpty()) << caso.colado;
        j.BtnOk->click();
        ASSERT_EQ(dialogos->records.size(), 1) << caso.colado;
        EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.aviso));
        EXPECT_EQ(j.focusWidget(), caso.campo) << caso.colado;
        EXPECT_EQ(Contar("TCEMS_LIQRESTOS"), 0) << caso.colado;
    }
}

// Keys a field did not take were dropped in silence and the rest saved as another value ("1e5"
// stored 15). Every key goes in now; what the field cannot store is refused with its message and
// nothing reaches the table; what it can is stored as typed.
TEST_F(CadastrosLicitacao, DigitadoEGravadoComoDigitadoOuRecusado)
{
    struct Caso
    {
        const char* tipo;
        const char* campo; // object name
        const char* teclas;
        const char* gravado; // the table's text of the column; empty: refused
        const char* aviso;
    };
    const Caso casos[] = {
        { "valor", "EdtValorLiq", "1e5", "",
            "Valor inválido no campo \"Valor da Liquidação\": \"1e5\".\nInforme o valor como 1.234,56." },
        { "valor", "EdtValorLiq", "10OO,00", "",
            "Valor inválido no campo \"Valor da Liquidação\": \"10OO,00\".\nInforme o valor como 1.234,56." },
        { "valor", "EdtValorLiq", "1.234,56", "1234.56", "" },
        { "inteiro", "EdtNumEmp", "12ab34", "",
            "O campo \"Número do Empenho\" aceita somente algarismos: \"12ab34\"." },
        { "inteiro", "EdtNumEmp", "-5", "",
            "O campo \"Número do Empenho\" aceita somente algarismos: \"-5\"." },
        { "inteiro", "EdtNumEmp", "1234567890", "",
            "O campo \"Número do Empenho\" aceita no máximo 9 algarismos: \"1234567890\"." },
        { "inteiro", "EdtNumEmp", "123456789", "123456789", "" },
        { "data", "EdtDataLiq", "2a5/12/2016", "",
            "Data inválida no campo \"Data da Liquidação\": \"2a5/12/2016\".\nInforme a data como "
            "25/02/2017." },
        { "data", "EdtDataLiq", "25122016", "2016-12-25", "" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.teclas);
        banco->Execute(QStringLiteral("DELETE FROM TCEMS_LIQRESTOS"));
        delete janela.data();
        auto& j = Abrir<TFrmCadLiqRestos>();
        j.BtnIncluir->click();
        j.EdtEmpresa->setText(QStringLiteral("1"));
        j.EdtNumEmp->setText(QStringLiteral("100"));
        j.EdtNumOp->setText(QStringLiteral("200"));
        j.EdtNumLiq->setText(QStringLiteral("300"));
        j.EdtDataLiq->setDate(QDate(2016, 12, 20));
        j.EdtValorLiq->setText(QStringLiteral("50,00"));
        // Found by object name, then emptied, so the keys typed form the whole text of the field.
        auto* campo = j.findChild<QLineEdit*>(QLatin1String(caso.campo));
        ASSERT_NE(campo, nullptr);
        campo->clear();
        campo->setFocus();
        QTest::keyClicks(campo, QString::fromUtf8(caso.teclas));
        ConfiguracoesFixture::Capturar(j, QStringLiteral("digitado_%1").arg(QLatin1String(caso.campo)));
        EXPECT_EQ(campo->text(), QString::fromUtf8(caso.teclas)); // every key went in
        dialogos->records.clear();
        j.BtnOk->click();
        // Picks the column each kind of field stores: the amount as NUMERIC(18,2) text, the
        // commitment number as NUMEMP, the date as DATALIQ.
        const QString coluna = QLatin1String(caso.tipo) == QLatin1String("valor")
            ? QStringLiteral("CAST(CAST(VALORLIQ AS NUMERIC(18,2)) AS VARCHAR(30))")
            : QLatin1String(caso.tipo) == QLatin1String("inteiro") ? QStringLiteral("NUMEMP")
                                                                   : QStringLiteral("DATALIQ");
        if (QByteArray(caso.gravado).isEmpty()) {
            ASSERT_EQ(dialogos->records.size(), 1);
            EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.aviso));
            EXPECT_EQ(j.focusWidget(), campo);
            // "1234567890" has 10 digits, one over the 9 allowed; "25122016" is saved as
            // 2016-12-25.
            EXPECT_EQ(campo->text(), QString::fromUtf8(caso.teclas)); // nothing typed is lost
            EXPECT_EQ(Contar("TCEMS_LIQRESTOS"), 0);
        } else {
            EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
            EXPECT_EQ(
                banco
                    ->Scalar(
                        QStringLiteral("SELECT CAST(%1 AS VARCHAR(30)) FROM TCEMS_LIQRESTOS").arg(coluna))
                    .toString(),
                QLatin1String(caso.gravado));
        }
    }
}

// The hour and a free text of the publications register, typed key by key: "25:99" was stored as
// '02:09'; a detail longer than its column was cut without a word.
TEST_F(CadastrosLicitacao, PublicacaoHoraETextoLongoDigitados)
{
    banco->Execute(
        QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC, LICIT) VALUES (15, '000015/17', 'PREGAO')"));
    // 256 characters, one over the 255 the detail accepts; the last case types 255.
    const QString longo(256, u'A');
    const struct
    {
        const char* campo;
        QString teclas;
        const char* gravado; // HORPUB || '|' || NOMPUBL; empty: refused
        QString aviso;
    } casos[] = {
        { "EdtHorPub", QStringLiteral("25:99"), "",
            QStringLiteral(
                "Hora inválida no campo \"Hora da Publicação\": \"25:99\".\nInforme a hora como 14:37.") },
        { "EdtHorPub", QStringLiteral("1h30"), "",
            QStringLiteral(
                "Hora inválida no campo \"Hora da Publicação\": \"1h30\".\nInforme a hora como 14:37.") },
        { "EdtHorPub", QStringLiteral("8:5"), "08:05|X", QString() },
        { "EdtNomPubl", longo, "",
            QStringLiteral("O campo \"Detalhamento da Publicação\" aceita no máximo 255 caracteres; o texto "
                           "informado tem 256.\nEncurte-o para gravar.") },
        { "EdtNomPubl", longo.left(255), "", QString() },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.teclas.left(10).toStdString());
        banco->Execute(QStringLiteral("DELETE FROM PUBLICLIC"));
        delete janela.data();
        auto& j = Abrir<TFrmCadPublicLic>();
        j.BtnIncluir->click();
        j.EdtNumLic->setText(QStringLiteral("15"));
        j.EdtNroPubl->setText(QStringLiteral("A1"));
        j.CbTipoPubl->setCurrentIndex(0);
        // The detail is set to "X" first, so the hour cases read back as hour, a bar and X, such
        // as "08:05|X".
        j.EdtNomPubl->setText(QStringLiteral("X"));
        auto* campo = j.findChild<QLineEdit*>(QLatin1String(caso.campo));
        ASSERT_NE(campo, nullptr);
        campo->clear();
        campo->setFocus();
        QTest::keyClicks(campo, caso.teclas);
        EXPECT_EQ(campo->text(), caso.teclas);
        dialogos->records.clear();
        j.BtnOk->click();
        // Cases are told apart by aviso: an empty warning means the save must succeed.
        if (!caso.aviso.isEmpty()) {
            ASSERT_EQ(dialogos->records.size(), 1);
            EXPECT_EQ(dialogos->records[0].text, caso.aviso);
            EXPECT_EQ(j.focusWidget(), campo);
            EXPECT_EQ(Contar("PUBLICLIC"), 0);
        } else {
            EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
            const QString guardado
                = banco->Scalar(QStringLiteral("SELECT HORPUB || '|' || NOMPUBL FROM PUBLICLIC")).toString();
            // With no expected text, the detail after the first bar must be the 255 characters
            // typed, none cut off.
            if (QByteArray(caso.gravado).isEmpty())
                EXPECT_EQ(guardado.section(u'|', 1), caso.teclas); // stored whole
            else
                EXPECT_EQ(guardado, QLatin1String(caso.gravado));
        }
    }
}

// A decree published before it was issued was saved.
TEST_F(CadastrosLicitacao, DecretoPublicadoAntesDaEmissaoRecusado)
{
    auto& j = Abrir<TFrmCadDecretoPregao>();
    j.BtnIncluir->click();
    j.EdtEmpresa->setText(QStringLiteral("1"));
    j.EdtNumero->setText(QStringLiteral("45"));
    j.CbTipo->setCurrentIndex(0);
    j.EdtDataEmissao->setDate(QDate(2017, 2, 10));
    j.EdtDataPublicacao->setDate(QDate(2017, 2, 9));
    dialogos->records.clear();
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("A data do campo \"Data de Publicação\" (09/02/2017) é anterior à do campo \"Data de "
                       "Emissão\" (10/02/2017). Informe uma data igual ou posterior."));
    // Focus goes to the publication date, the later of the two fields in the comparison.
    EXPECT_EQ(j.focusWidget(), j.EdtDataPublicacao);
    EXPECT_EQ(Contar("CADDECRETOPREGAO"), 0);
    j.EdtDataPublicacao->setDate(QDate(2017, 2, 10)); // the same day is fine
    dialogos->records.clear();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(Contar("CADDECRETOPREGAO"), 1);
}

// The bid's number is given four digits and the year after the slash of PROCLIC: "7" with
// "000123/17" gives "0007/17", "0045" stays "0045", and "12/2017" gives "2017" with year 16.
TEST(NumeroModalidade, DigitosEmQuatroCasasEAnoDoProcesso)
{
    const struct
    {
        const char* licitacao;
        const char* proclic;
        const char* esperado;
    } casos[] = { { "7", "000123/17", "0007/17" }, { "12/2017", "000001/16", "2017/16" },
        { "0045", "000002/17", "0045/17" } };
    for (const auto& caso : casos)
        EXPECT_EQ(TFrmCompletarLicitacao::NumeroModalidade(
                      QLatin1String(caso.licitacao), QLatin1String(caso.proclic)),
            QLatin1String(caso.esperado));
}

// Adds the rows the bid-completion window lists: two dotations, one for each entity, and
// commitments tied to them.
class CompletarLicitacao : public CadastrosLicitacao
{
protected:
    void SetUp() override
    {
        CadastrosLicitacao::SetUp();
        // Dotation 1 belongs to entity 1 and dotation 2 to entity 2, so each commitment's entity
        // comes from its FICHA.
        banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')"));
        banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 2, 'N')"));
        const QString empenho
            = QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, LICIT, "
                             "FUNDLEGAL, PROCLIC, NUMLIC, NUMLICMOD) VALUES (?, ?, ?, ?, ?, 'OR', ?, ?, "
                             "'000009/17', 9, '0001/17')");
        // Commitment 10 (March) and commitments 11 and 12 (April) are entity 1's, commitment 13 is
        // entity 2's; all start with process '000009/17', bid 9 and modality number '0001/17'.
        banco->Execute(empenho, { 1, 10, 1, QDate(2017, 3, 5), 100.0, "INEXIGIBILIDADE", QVariant() });
        banco->Execute(
            empenho, { 2, 11, 1, QDate(2017, 4, 5), 200.0, "CONVITE", "INEXIGIBILIDADE (ART. 25)" });
        banco->Execute(empenho, { 3, 12, 1, QDate(2017, 4, 6), 300.0, "PREGAO", QVariant() });
        banco->Execute(empenho, { 4, 13, 2, QDate(2017, 4, 7), 400.0, "INEXIGIBILIDADE", QVariant() });
        // The one registered bid the search can offer: number 55, LICITACAO '7', process
        // '000123/17', entity 1.
        banco->Execute(
            QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, MODLIC, PROCLIC, NLICITACAO, LICITACAO, "
                           "EMPRESA) VALUES (55, 'IN', '000123/17', '55', '7', 1)"));
    }
};

TEST_F(CompletarLicitacao, ListaFiltraPorEntidadeEMes)
{
    auto& j = Abrir<TFrmCompletarLicitacao>();
    // Before an entity is chosen the list is empty and the data panel and search button are
    // disabled.
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 0);
    EXPECT_FALSE(j.PnDados->isEnabled());
    EXPECT_FALSE(j.BtnConsultaLic->isEnabled());
    j.ComboEntidade->setCurrentIndex(0); // entity 1, month empty
    // Of entity 1's three commitments only 10 and 11 are listed: April alone gives just 11, so
    // commitment 12, with LICIT PREGAO, is not among them.
    EXPECT_EQ(j.Cds.RecordCount(), 2);
    j.ComboPeriodo->setCurrentIndex(3); // April
    ASSERT_EQ(j.Cds.RecordCount(), 1);
    EXPECT_EQ(j.Cds.FieldByName(QStringLiteral("NEMPG")).AsInteger(), 11);
    // The value of commitment 11 is shown in Brazilian form.
    EXPECT_EQ(j.EdtValor->text(), QStringLiteral("200,00"));
    ConfiguracoesFixture::Capturar(j, QStringLiteral("completar_licitacao"));
}

TEST_F(CompletarLicitacao, ConsultaPreencheEConfirmarGrava_CancelarNaoApaga)
{
    auto& j = Abrir<TFrmCompletarLicitacao>();
    j.ComboEntidade->setCurrentIndex(0);
    // March leaves only commitment 10, whose bid fields are about to be completed.
    j.ComboPeriodo->setCurrentIndex(2); // March: commitment 10
    ASSERT_EQ(j.Cds.RecordCount(), 1);
    j.BtnAlterar->click();
    EXPECT_TRUE(j.BtnConsultaLic->isEnabled());
    EXPECT_TRUE(j.BtnOk->isEnabled());

    // A cancelled search leaves the commitment's bid 9, process '000009/17' and modality '0001/17'
    // as they were.
    QuandoAbrir<TFrmPesqLicita>([](TFrmPesqLicita& pesquisa) { pesquisa.reject(); });
    j.BtnConsultaLicClick();
    EXPECT_EQ(j.Cds.FieldByName(QStringLiteral("NUMLICMOD")).AsString(), QStringLiteral("0001/17"));
    EXPECT_EQ(j.Cds.FieldByName(QStringLiteral("PROCLIC")).AsString(), QStringLiteral("000009/17"));
    EXPECT_EQ(j.Cds.FieldByName(QStringLiteral("NUMLIC")).AsInteger(), 9);

    // The search is run and its first row, bid 55, is accepted.
    QuandoAbrir<TFrmPesqLicita>([](TFrmPesqLicita& pesquisa) {
        pesquisa.Pesquisar();
        ASSERT_FALSE(pesquisa.Query1.IsEmpty());
        pesquisa.accept();
    });
    j.BtnConsultaLicClick();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    // Ok saves and ends editing; the row gets bid 55, process '000123/17', modality '0007/17' and
    // the legal ground shown.
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_EQ(
        banco
            ->Scalar(QStringLiteral("SELECT NUMLIC || '|' || PROCLIC || '|' || NUMLICMOD || '|' || FUNDLEGAL "
                                    "FROM DESPES WHERE PKEMP = 1"))
            .toString(),
        QStringLiteral("55|000123/17|0007/17|INEXIGIBILIDADE (ART. 25)"));
    // Commitment 11, not selected, keeps its modality number '0001/17'.
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT NUMLICMOD FROM DESPES WHERE PKEMP = 2")).toString(),
        QStringLiteral("0001/17"));
}

} // namespace

} // namespace SICOM_UNITY_ID
