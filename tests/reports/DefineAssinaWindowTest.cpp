/*
 * Tests the signature-definition window TFDefineAssina against the fixture database. The tests
 * cover the entity or group label, the default columns and filling a column from the register when
 * its function changes. They also cover saving and re-reading, refusing a save that another
 * window's save has overtaken, keeping groups apart, refusing over-long or tab-bearing fields, and
 * asking before unsaved typing is closed away. Each test opens windows through Abrir, and
 * `dialogos` both records every message shown and supplies the scripted answers to questions.
 */
#include "reports/AnexosFixture.h"

#include "reports/AssinaturaRelatorio.h"
#include "reports/UDefineAssina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosFixture;

namespace {

// Indexes the window's per-column widget arrays (Check, EdtNome, EdtCargo, EdtCpf, ComboTipo) and
// a read Assinaturas; the test on empty storage ties Cen to the widget named CheckCEN and Dir to
// EdtCpfDIR.
enum Slot { Esq = 0, Cen = 1, Dir = 2 };

class DefineAssinaWindow : public AnexosFixture
{
protected:
    // A test that already deleted its window leaves the QPointer null, so this delete is then a
    // delete of nullptr and does nothing; the fixture's own teardown runs after the window is
    // gone.
    void TearDown() override
    {
        delete janela.data();
        AnexosFixture::TearDown();
    }

    // The codes are set before show() so the window's showing runs with them in place; a test that
    // reopens deletes the previous window first, since janela is simply reassigned.
    TFDefineAssina& Abrir(const QString& empresa, const QString& grupo = QString())
    {
        janela = new TFDefineAssina;
        janela->VarCodEMP = empresa;
        janela->VarGrupo = grupo;
        janela->show();
        return *janela;
    }

    // QPointer nulls itself when the window is destroyed, which lets TearDown and the tests delete
    // through it without a double delete.
    QPointer<TFDefineAssina> janela;
};

TEST_F(DefineAssinaWindow, RotuloDaEntidadeDoConsolidadoEDoGrupo)
{
    // Leading zeros are dropped ("0012" shows 12), an empty code and "0" both mean the
    // consolidated entity, and a group code alone shows the group's description instead of an
    // entity.
    const struct
    {
        const char* empresa;
        const char* grupo;
        const char* rotulo;
    } casos[] = {
        { "0012", "", " Empresa: 12 - " },
        { "0001", "", " Empresa: 1 - PREFEITURA MUNICIPAL" },
        { "", "", " Empresa: 0 - Consolidado. " },
        { "0", "", " Empresa: 0 - Consolidado. " },
        { "", "3", " Grupo: 3 - FUNDOS" },
    };
    // Entity 12 gets a NULL name, so its label ends at " - " with nothing after it.
    banco->Execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (12, NULL)"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        TFDefineAssina& j = Abrir(QString::fromLatin1(caso.empresa), QString::fromLatin1(caso.grupo));
        EXPECT_EQ(j.LabEMP->text(), QString::fromUtf8(caso.rotulo));
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Definições de Assinaturas para os Relatórios"));
        // Each case's window is deleted before the next Abrir replaces the pointer.
        delete janela.data();
    }
    // Every case here is a known entity or group, so no dialog may have been shown.
    EXPECT_TRUE(dialogos->records.isEmpty());
}

// Neither entity 99 nor group 77 exists, so FormShow returns false after exactly one "not
// registered" message, and the label must not fall back to the consolidated text.
TEST_F(DefineAssinaWindow, EntidadeOuGrupoInexistenteEErroNaoConsolidado)
{
    for (const auto& [empresa, grupo] : { std::pair { "99", "" }, { "", "77" } }) {
        SCOPED_TRACE(empresa);
        dialogos->records.clear();
        // The window is built without show() so FormShow's return value can be checked directly.
        janela = new TFDefineAssina;
        janela->VarCodEMP = QString::fromLatin1(empresa);
        janela->VarGrupo = QString::fromLatin1(grupo);
        EXPECT_FALSE(janela->FormShow());
        ASSERT_EQ(dialogos->records.size(), 1);
        EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("não está cadastrad")));
        EXPECT_NE(janela->LabEMP->text(), QStringLiteral(" Empresa: 99 - Consolidado. "));
        delete janela.data();
    }
}

// With nothing saved for entity 1, every column starts checked, empty and on function 0 of 6.
TEST_F(DefineAssinaWindow, SemLinhaGravadaAsTresMarcadasEVazias)
{
    TFDefineAssina& j = Abrir(QStringLiteral("1"));
    Capturar(j, QStringLiteral("TFDefineAssina"));
    for (int slot : { Esq, Cen, Dir }) {
        EXPECT_TRUE(j.Check[slot]->isChecked());
        EXPECT_EQ(j.Check[slot]->text(), QStringLiteral("Mostrar Assinatura no Relatorio"));
        EXPECT_TRUE(j.EdtNome[slot]->text().isEmpty());
        EXPECT_EQ(j.ComboTipo[slot]->currentIndex(), 0);
        EXPECT_EQ(j.ComboTipo[slot]->count(), 6);
    }
    // The widgets also answer to object names ending in the column's suffix.
    EXPECT_EQ(j.findChild<QCheckBox*>(QStringLiteral("CheckCEN")), j.Check[Cen]);
    EXPECT_EQ(j.findChild<QLineEdit*>(QStringLiteral("EdtCpfDIR")), j.EdtCpf[Dir]);
    EXPECT_EQ(j.ComboTipo[Esq]->itemText(5), QStringLiteral("SECRETÁRIO DE FINANÇAS"));
}

// Choosing a function copies name, office and CPF from the entity's register for that function,
// here entity 1's contador and autoridade.
TEST_F(DefineAssinaWindow, FuncaoCopiaOCadastroDaEntidade)
{
    TFDefineAssina& j = Abrir(QStringLiteral("0001"));
    // Unchecking first shows that the copy leaves the column's checkbox as the user set it.
    j.Check[Cen]->setChecked(false);
    j.ComboTipo[Cen]->setCurrentIndex(2); // CONTADOR
    EXPECT_EQ(j.EdtNome[Cen]->text(), QStringLiteral("MARIA CONTADORA"));
    EXPECT_EQ(j.EdtCargo[Cen]->text(), QStringLiteral("CONTADORA CRC 1234"));
    EXPECT_EQ(j.EdtCpf[Cen]->text(), QStringLiteral("111.222.333-44"));
    EXPECT_FALSE(j.Check[Cen]->isChecked());
    j.ComboTipo[Esq]->setCurrentIndex(1); // AUTORIDADE
    EXPECT_EQ(j.EdtNome[Esq]->text(), QStringLiteral("JOSE PREFEITO"));
    EXPECT_EQ(j.EdtCargo[Esq]->text(), QStringLiteral("PREFEITO"));
}

// For the consolidated entity the function change does not read a register: it puts back the
// stored name and office ("GRAVADA", "CARGO GRAVADA") and overwrites the typed "DIGITADA".
TEST_F(DefineAssinaWindow, ConsolidadoFuncaoSoRestauraOGravado)
{
    GravarAssinatura(QStringLiteral("0"), QStringLiteral("GRAVADA"));
    TFDefineAssina& j = Abrir(QString());
    EXPECT_EQ(j.EdtNome[Esq]->text(), QStringLiteral("GRAVADA"));
    j.EdtNome[Esq]->setText(QStringLiteral("DIGITADA"));
    j.ComboTipo[Esq]->setCurrentIndex(2);
    EXPECT_EQ(j.EdtNome[Esq]->text(), QStringLiteral("GRAVADA"));
    EXPECT_EQ(j.EdtCargo[Esq]->text(), QStringLiteral("CARGO GRAVADA"));
}

// Saving under "0001" and reopening under "1" reach the same record, so the code is compared as a
// number.
TEST_F(DefineAssinaWindow, ConfirmarGravaRelidoAoAbrirDeNovo)
{
    {
        TFDefineAssina& j = Abrir(QStringLiteral("0001"));
        j.ComboTipo[Cen]->setCurrentIndex(2);
        j.Check[Dir]->setChecked(false);
        QTest::keyClicks(j.EdtNome[Esq], QStringLiteral("joao da silva"));
        // Typed lower case is shown in capitals.
        EXPECT_EQ(j.EdtNome[Esq]->text(), QStringLiteral("JOAO DA SILVA"));
        EXPECT_FALSE(j.Salvou());
        j.BtnConfirma->click();
        EXPECT_TRUE(j.Salvou());
        // Confirming saves and shows the success message, yet the window stays open.
        EXPECT_TRUE(j.isVisible()); // stays open
        ASSERT_EQ(dialogos->records.size(), 1);
        EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Salvo com Sucesso!"));
        delete janela.data();
    }
    TFDefineAssina& j = Abrir(QStringLiteral("1"));
    EXPECT_EQ(j.EdtNome[Esq]->text(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(j.EdtNome[Cen]->text(), QStringLiteral("MARIA CONTADORA"));
    EXPECT_EQ(j.ComboTipo[Cen]->currentIndex(), 2);
    // Only the left name was typed, so its function stays 0 while the centre keeps function 2.
    EXPECT_EQ(j.ComboTipo[Esq]->currentIndex(), 0);
    EXPECT_TRUE(j.Check[Esq]->isChecked());
    EXPECT_FALSE(j.Check[Dir]->isChecked());
    // Read straight from the store, independent of the window; index 1 is the centre column.
    const std::optional<Assinaturas> gravada
        = ArquivoAssinaturas(ArquivoAssinatura()).Ler(QStringLiteral("1"));
    ASSERT_TRUE(gravada.has_value());
    EXPECT_EQ((*gravada)[1].cargo, QStringLiteral("CONTADORA CRC 1234"));
}

// A record written for entity 5 after this window opened survives entity 2's save, so a save
// replaces only its own entity's record.
TEST_F(DefineAssinaWindow, ConfirmarNaoApagaOQueOutraEstacaoGravou)
{
    TFDefineAssina& j = Abrir(QStringLiteral("2"));
    GravarAssinatura(QStringLiteral("5"), QStringLiteral("OUTRA ESTACAO"));
    j.EdtNome[Esq]->setText(QStringLiteral("CAMARA"));
    j.BtnConfirma->click();
    ArquivoAssinaturas arquivo(ArquivoAssinatura());
    ASSERT_TRUE(arquivo.Ler(QStringLiteral("5")).has_value());
    EXPECT_EQ(arquivo.Ler(QStringLiteral("5"))->at(0).nome, QStringLiteral("OUTRA ESTACAO"));
    EXPECT_EQ(arquivo.Ler(QStringLiteral("2"))->at(0).nome, QStringLiteral("CAMARA"));
}

// Two workstations' windows on the consolidated entity's signatures, both opened before either
// saved: A sets the left signature, then B the right one. B's save is refused, B shows what A
// saved, and A's left signature stays in the file.
TEST_F(DefineAssinaWindow, AssinaturaGravadaEmOutraEstacaoNaoEApagada)
{
    GravarAssinatura(QStringLiteral("0"), QStringLiteral("ANTIGA"));
    TFDefineAssina& a = Abrir(QStringLiteral("0"));
    // B lives on the stack and dies at the end of the test; A is the fixture's window.
    TFDefineAssina b;
    b.VarCodEMP = QStringLiteral("0");
    b.show();
    a.EdtNome[Esq]->setText(QStringLiteral("JOSE PREFEITO"));
    a.BtnConfirma->click();
    ASSERT_EQ(dialogos->Texts(), QStringList { "Salvo com Sucesso!" });

    dialogos->records.clear();
    b.EdtNome[Dir]->setText(QStringLiteral("ANA CONTADORA"));
    b.Check[Dir]->setChecked(true);
    b.BtnConfirma->click();
    // B's save is refused with one warning, B is reloaded with A's left name, and its typed right
    // name is discarded.
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("As assinaturas do consolidado foram alteradas em outra estação; confira e grave "
                       "novamente."));
    EXPECT_FALSE(b.Salvou());
    EXPECT_EQ(b.EdtNome[Esq]->text(), QStringLiteral("JOSE PREFEITO"));
    EXPECT_TRUE(b.EdtNome[Dir]->text().isEmpty());

    std::optional<Assinaturas> gravada = ArquivoAssinaturas(ArquivoAssinatura()).Ler(QStringLiteral("0"));
    ASSERT_TRUE(gravada.has_value());
    EXPECT_EQ((*gravada)[Esq].nome, QStringLiteral("JOSE PREFEITO"));
    EXPECT_TRUE((*gravada)[Dir].nome.isEmpty());

    // Checked and confirmed again, B's right signature goes in beside A's left one; A, whose
    // reading is now older than B's save, is refused in turn.
    dialogos->records.clear();
    // The refusal cleared B's right name, so it is typed again before the second confirm.
    b.EdtNome[Dir]->setText(QStringLiteral("ANA CONTADORA"));
    b.BtnConfirma->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { "Salvo com Sucesso!" });
    gravada = ArquivoAssinaturas(ArquivoAssinatura()).Ler(QStringLiteral("0"));
    EXPECT_EQ((*gravada)[Esq].nome, QStringLiteral("JOSE PREFEITO"));
    EXPECT_EQ((*gravada)[Dir].nome, QStringLiteral("ANA CONTADORA"));
    dialogos->records.clear();
    // A's reading predates B's save, so A's change to the centre is refused in the same way.
    a.EdtNome[Cen]->setText(QStringLiteral("OUTRO"));
    a.BtnConfirma->click();
    EXPECT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("outra estação")))
        << dialogos->records[0].text.toStdString();
}

// Groups 3 and 6 and the consolidated entity each keep a separate record.
TEST_F(DefineAssinaWindow, CadaGrupoTemSuasAssinaturas)
{
    // Group 6 must exist, or opening it would be refused as in the test of unknown codes.
    banco->Execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (6, 'OUTRO')"));
    GravarAssinatura(QStringLiteral("0"), QStringLiteral("CONSOLIDADO"));
    TFDefineAssina& j = Abrir(QString(), QStringLiteral("3"));
    // The consolidated entity's saved record does not show in group 3.
    EXPECT_TRUE(j.EdtNome[Esq]->text().isEmpty());
    j.EdtNome[Esq]->setText(QStringLiteral("DO GRUPO TRES"));
    j.BtnConfirma->click();
    delete janela.data();
    EXPECT_TRUE(Abrir(QString(), QStringLiteral("6")).EdtNome[Esq]->text().isEmpty());
    delete janela.data();
    EXPECT_EQ(Abrir(QString(), QStringLiteral("3")).EdtNome[Esq]->text(), QStringLiteral("DO GRUPO TRES"));
    // Saving group 3 left the consolidated entity's record untouched.
    EXPECT_EQ(ArquivoAssinaturas(ArquivoAssinatura()).Ler(QStringLiteral("0"))->at(0).nome,
        QStringLiteral("CONSOLIDADO"));
}

// "µ" became the Greek capital "Μ" and "ß" became "SS" as they were typed, and a 248-character
// office was cut to 200 behind "Salvo com Sucesso!": kept as typed in capitals, and a text longer
// than its field refused naming it, nothing saved (read back from the saved file).
TEST_F(DefineAssinaWindow, DigitadoGuardadoComoDigitadoOuRecusadoSemCortar)
{
    TFDefineAssina& j = Abrir(QStringLiteral("0001"));
    QTest::keyClicks(j.EdtNome[Esq], QStringLiteral("jose straße µ"));
    // The capitals keep ß and µ as typed.
    EXPECT_EQ(j.EdtNome[Esq]->text(), QStringLiteral("JOSE STRAßE µ"));
    // setText bypasses typing, so the 248-character office reaches the save check whole.
    j.EdtCargo[Esq]->setText(QString(248, u'C'));
    EXPECT_EQ(j.EdtCargo[Esq]->text().size(), 248); // pasted whole
    dialogos->records.clear();
    j.BtnConfirma->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        QStringLiteral("O campo \"Cargo\" aceita no máximo 200 caracteres; o texto informado tem 248.\n"
                       "Encurte-o para gravar."));
    EXPECT_FALSE(j.Salvou());
    // The refusal saved nothing: entity 1 still has no record.
    EXPECT_FALSE(ArquivoAssinaturas(ArquivoAssinatura()).Ler(QStringLiteral("1")).has_value());
    // A tab inside the office is refused too, and the message names the "Cargo" field.
    j.EdtCargo[Esq]->setText(QStringLiteral("PREFEITO\tMUNICIPAL"));
    dialogos->records.clear();
    j.BtnConfirma->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("\"Cargo\"")));
    j.EdtCargo[Esq]->setText(QStringLiteral("PREFEITO MUNICIPAL"));
    dialogos->records.clear();
    j.BtnConfirma->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Salvo com Sucesso!") });
    const std::optional<Assinaturas> gravada
        = ArquivoAssinaturas(ArquivoAssinatura()).Ler(QStringLiteral("1"));
    ASSERT_TRUE(gravada.has_value());
    // The stored name is exactly what the field showed.
    EXPECT_EQ((*gravada)[0].nome, QStringLiteral("JOSE STRAßE µ"));
}

// Signatures typed and not confirmed went with the window by "Fechar", Esc or the title bar
// without a word: each asks "Gravar as alterações?" first; Cancelar keeps the window and the
// typing, Não lets it go unsaved, Sim saves it (read back from the store). Nothing typed: no box.
TEST_F(DefineAssinaWindow, DigitadoNaoConfirmadoPerguntaAoSair)
{
    // Reads entity 1's record afresh on each call, so each check sees the store as it is at that
    // moment.
    const auto lida = [this] { return ArquivoAssinaturas(ArquivoAssinatura()).Ler(QStringLiteral("1")); };
    {
        // Nothing typed: Fechar closes without any dialog.
        TFDefineAssina& j = Abrir(QStringLiteral("0001"));
        dialogos->records.clear();
        j.BtnFechar->click();
        EXPECT_FALSE(j.isVisible());
        EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
        delete janela.data();
    }
    // The three ways out, each applied to the same freshly opened window with the same typing.
    const struct
    {
        const char* saida;
        std::function<void(TFDefineAssina&)> sair;
    } saidas[] = {
        { "Fechar", [](TFDefineAssina& j) { j.BtnFechar->click(); } },
        { "Esc", [](TFDefineAssina& j) { QTest::keyClick(j.EdtNome[Esq], Qt::Key_Escape); } },
        { "barra de título", [](TFDefineAssina& j) { j.close(); } },
    };
    for (const auto& caso : saidas) {
        SCOPED_TRACE(caso.saida);
        TFDefineAssina& j = Abrir(QStringLiteral("0001"));
        QTest::keyClicks(j.EdtNome[Esq], QStringLiteral("joao"));
        dialogos->records.clear();
        // Answer 2 is Cancelar: the window stays open and keeps "JOAO".
        dialogos->choiceAnswers = { 2 };
        caso.sair(j);
        EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Gravar as alterações?") });
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(j.EdtNome[Esq]->text(), QStringLiteral("JOAO"));
        dialogos->records.clear();
        // Answer 1 is Não: the window closes and the store still has no record for entity 1.
        dialogos->choiceAnswers = { 1 };
        caso.sair(j);
        EXPECT_FALSE(j.isVisible());
        EXPECT_FALSE(lida().has_value());
        delete janela.data();
    }
    TFDefineAssina& j = Abrir(QStringLiteral("0001"));
    QTest::keyClicks(j.EdtNome[Esq], QStringLiteral("joao"));
    dialogos->records.clear();
    // Answer 0 is Sim: the question is asked, the typing is saved and the window closes.
    dialogos->choiceAnswers = { 0 };
    j.close();
    EXPECT_EQ(dialogos->Texts().value(0), QStringLiteral("Gravar as alterações?"));
    EXPECT_FALSE(j.isVisible());
    ASSERT_TRUE(lida().has_value());
    EXPECT_EQ((*lida())[Esq].nome, QStringLiteral("JOAO"));
}

} // namespace

} // namespace SICOM_UNITY_ID
