// The analysis window: its texts, the read-only memo, printing through the installed printout
// and its absence, closing, and the generation window showing it when the analysis stops a run.

#include "common/EsperaJanela.h"
#include "generation/ExecucaoFixture.h"

#include "generation/ui/UAnalise.h"
#include "generation/ui/UGeraSicom2017.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace sicom;
using namespace sicom::testing;

namespace SICOM_UNITY_ID {

using sicom::test::ExecucaoFixture;

namespace {

// Five report-like lines, blanks included; every test compares the memo or the printed text with
// them joined by '\n', so AdicionarLinhas must give one memo line per entry with no trailing
// newline.
const QStringList kLinhas { QStringLiteral(" "),
    QStringLiteral("########## => UNIDADE DE MEDIDA - Verificação da Unidade de Medida..."),
    QStringLiteral(" "), QStringLiteral("Unidade de Medida: RS - RESMA"), QStringLiteral(" ") };

class JanelaAnalise : public ::testing::Test
{
protected:
    // The printout hook is static and outlives each window, so it is reset to null after every
    // test; otherwise a lambda capturing one test's locals by reference would still be installed
    // for the next test that clicks "Imprimir".
    void TearDown() override { TFrmAnalise::DefinirImpressao(nullptr); }
    // Scripted dialogs stand in for the message boxes during the test, so warnings land in records
    // instead of blocking the run.
    ScopedScriptedDialogs dialogos;
};

TEST_F(JanelaAnalise, TextosMemoEBotoes)
{
    TFrmAnalise janela;
    // Constructing the window registers it as the global FrmAnalise; InstanciaGlobalLiberada
    // checks that destruction clears it again.
    EXPECT_EQ(FrmAnalise, &janela);
    janela.AdicionarLinhas(kLinhas);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Análise de Inconsistências"));
    EXPECT_EQ(janela.size(), QSize(720, 473));
    auto* memo = janela.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->toPlainText(), kLinhas.join(u'\n'));
    EXPECT_EQ(
        janela.findChild<QPushButton*>(QStringLiteral("RzBitBtn1"))->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(janela.findChild<QPushButton*>(QStringLiteral("BtnFechar"))->text(), QStringLiteral("Fechar"));

    // The image is always grabbed, but it is written only when SICOM_SCREENSHOT_DIR is set, so
    // ordinary runs leave no files.
    const QImage imagem = janela.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    if (qEnvironmentVariableIsSet("SICOM_SCREENSHOT_DIR")) {
        EXPECT_TRUE(imagem.save(
            QDir(qEnvironmentVariable("SICOM_SCREENSHOT_DIR")).filePath(QStringLiteral("TFrmAnalise.png"))));
    }

    QTest::mouseClick(janela.BtnFechar, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(JanelaAnalise, ImprimirEntregaOTextoAImpressao)
{
    QString impresso;
    QWidget* dono = nullptr;
    TFrmAnalise::Remessa remessa;
    // The hook receives the memo text, the remessa given to DefinirRemessa and the window as
    // parent; TearDown clears it before any later click could reach these captured locals.
    TFrmAnalise::DefinirImpressao([&](const QString& texto, const TFrmAnalise::Remessa& r, QWidget* parent) {
        impresso = texto;
        remessa = r;
        dono = parent;
    });
    TFrmAnalise janela;
    janela.AdicionarLinhas(kLinhas);
    janela.DefinirRemessa({ 3, 2017, 6 });
    QTest::mouseClick(janela.RzBitBtn1, Qt::LeftButton);
    EXPECT_EQ(impresso, kLinhas.join(u'\n'));
    EXPECT_EQ(remessa.entidade, 3);
    EXPECT_EQ(remessa.exercicio, 2017);
    EXPECT_EQ(remessa.mes, 6);
    EXPECT_EQ(dono, &janela);
    // With a printout installed, printing raises no dialog at all.
    EXPECT_TRUE(dialogos->records.isEmpty());
}

TEST_F(JanelaAnalise, SemImpressaoInstaladaAvisa)
{
    TFrmAnalise janela;
    // No hook is installed here (TearDown leaves it null), so the click falls back to the warning
    // box.
    QTest::mouseClick(janela.RzBitBtn1, Qt::LeftButton);
    EXPECT_TRUE(
        dialogos->Saw(QStringLiteral("A impressão da análise não está disponível nesta instalação.")));
}

TEST_F(JanelaAnalise, InstanciaGlobalLiberada)
{
    {
        TFrmAnalise janela;
    }
    EXPECT_EQ(FrmAnalise, nullptr);
}

class AnaliseNaJanelaDeGeracao : public ExecucaoFixture
{
};

TEST_F(AnaliseNaJanelaDeGeracao, RunParadaMostraAJanelaModal)
{
    // Held in a QPointer so that, if the window has already deleted itself, the delete at the end
    // acts on null and does nothing.
    QPointer<TFrmGeraSicom2017> geracao = new TFrmGeraSicom2017;
    QString mostrado;
    bool modal = false;
    // QuandoAparecer polls until FrmAnalise exists and is visible, then runs the handler while the
    // window is up; the handler reads its state and clicks Fechar, which lets MostrarAnalise
    // return.
    QuandoAparecer([]() -> QWidget* { return FrmAnalise && FrmAnalise->isVisible() ? FrmAnalise : nullptr; },
        [&](QWidget&) {
            modal = FrmAnalise->isModal();
            mostrado = FrmAnalise->Texto();
            QTest::mouseClick(FrmAnalise->BtnFechar, Qt::LeftButton);
        },
        QStringLiteral("TFrmAnalise"));
    geracao->MostrarAnalise(kLinhas);
    EXPECT_TRUE(modal);
    EXPECT_EQ(mostrado, kLinhas.join(u'\n'));
    EXPECT_EQ(FrmAnalise, nullptr); // freed after it was shown
    delete geracao.data();
}

} // namespace

} // namespace SICOM_UNITY_ID
