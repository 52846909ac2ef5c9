// The main window with the real child windows on a 1366×768 screen: whatever is opened, the
// main window keeps to the screen (maximised or not) and the generation window's buttons stay
// in sight.

#include "common/ProcessoDeTela.h"
#include "generation/ExecucaoFixture.h"

#include "core/base/Caminhos.h"
#include "core/base/FileVersion.h"
#include "core/ui/BarraGrupos.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "core/ui/RegistroJanelas.h"
#include "generation/ui/UGeraSicom2017.h"
#include "settings/RegistroConfiguracoes.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace sicom;
using namespace sicom::testing;
using sicom::test::ExecucaoFixture;

namespace {

class JanelaPrincipalNaTela : public ExecucaoFixture
{
protected:
    void SetUp() override
    {
        if (!NaTelaPropria())
            return; // the parent process only starts the child
        ExecucaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A database and tool that pass the start-up checks.
        banco->Execute(QStringLiteral("DELETE FROM VERSAO"));
        banco->Execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (9085)"));
        ASSERT_TRUE(WriteVersionedExecutable(
            QDir(PastaExecutavel()).filePath(QStringLiteral("zorni8.exe")), { 8, 0, 0, 212 }));
        qApp->setQuitOnLastWindowClosed(false);
        LimparRegistroJanelas();
        RegistrarJanelaMdi(QStringLiteral("TFrmGeraSicom2017"), [] { return new TFrmGeraSicom2017(); });
        RegistrarJanelasConfiguracoes();
    }

    void TearDown() override
    {
        if (!NaTelaPropria())
            return;
        LimparRegistroJanelas();
        ExecucaoFixture::TearDown();
    }

    static QRect Tela() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    static void Clicar(TFrmPrincipalKelt_Sicom& janela, const char* nome)
    {
        auto* botao = janela.findChild<QToolButton*>(QString::fromLatin1(nome));
        ASSERT_NE(botao, nullptr) << nome;
        ASSERT_TRUE(botao->isVisible()) << nome;
        botao->click();
        QCoreApplication::processEvents();
    }

    // A group header: it opens its group (or closes it when open).
    static void AbrirGrupo(TFrmPrincipalKelt_Sicom& janela, int grupo)
    {
        if (!janela.BarraGrupos()->Aberto(grupo))
            janela.BarraGrupos()->Abrir(grupo);
        QCoreApplication::processEvents();
    }

    // The main window's minimum with nothing open: what it opens must never raise it (a larger
    // minimum is what pushes the window past the screen on a desktop with larger fonts).
    QSize minimoInicial;

    void GuardarMinimo(const TFrmPrincipalKelt_Sicom& janela) { minimoInicial = janela.minimumSizeHint(); }

    // The main window on the screen, its status bar in sight.
    void NaTela(const TFrmPrincipalKelt_Sicom& janela, const char* passo) const
    {
        SCOPED_TRACE(passo);
        const QRect tela = Tela();
        EXPECT_TRUE(tela.contains(janela.frameGeometry()))
            << "janela " << janela.frameGeometry().width() << 'x' << janela.frameGeometry().height() << '+'
            << janela.frameGeometry().x() << '+' << janela.frameGeometry().y();
        ASSERT_TRUE(minimoInicial.isValid());
        EXPECT_LE(janela.minimumSizeHint().height(), minimoInicial.height());
        EXPECT_LE(janela.minimumSizeHint().width(), minimoInicial.width());
        const QStatusBar* status = const_cast<TFrmPrincipalKelt_Sicom&>(janela).statusBar();
        EXPECT_TRUE(tela.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())));
    }

    // The buttons of the generation window, where the user can click them.
    static void BotoesDaGeracaoVisiveis(const TFrmPrincipalKelt_Sicom& janela)
    {
        ASSERT_NE(FrmGeraSicom2017, nullptr);
        const QWidget* area = janela.AreaMdi()->viewport();
        const QRect visivel(area->mapToGlobal(QPoint(0, 0)), area->size());
        for (const char* nome : { "BtnConfirma", "BtnFechar" }) {
            auto* botao = FrmGeraSicom2017->findChild<QPushButton*>(QString::fromLatin1(nome));
            ASSERT_NE(botao, nullptr);
            const QRect onde(botao->mapToGlobal(QPoint(0, 0)), botao->size());
            EXPECT_TRUE(visivel.contains(onde)) << nome;
            EXPECT_TRUE(Tela().contains(onde)) << nome;
        }
    }
};

TEST_F(JanelaPrincipalNaTela, MaximizadaNaoCresceAlemDaTela)
{
    if (!NaTelaPropria()) {
        RodarNaTela({ 1366, 768, 1.0 });
        return;
    }
    ASSERT_EQ(Tela().height(), 768);
    TFrmPrincipalKelt_Sicom janela;
    janela.showMaximized();
    janela.FormShow();
    QCoreApplication::processEvents();
    ASSERT_FALSE(janela.FechamentoSolicitado());
    GuardarMinimo(janela);
    NaTela(janela, "aberta");

    // Cadastros > PCASP (a modal window), closed with Esc.
    AbrirGrupo(janela, 2);
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTimer::singleShot(3000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    Clicar(janela, "BtnPcasp");
    NaTela(janela, "PCASP");

    AbrirGrupo(janela, 0);
    Clicar(janela, "BtnGerarTxt");
    NaTela(janela, "Gerar TXT");
    BotoesDaGeracaoVisiveis(janela);

    AbrirGrupo(janela, 1); // "Configurações", the longest group, with "Gerar TXT" open
    NaTela(janela, "Configurações");
    EXPECT_TRUE(janela.isMaximized());
    BotoesDaGeracaoVisiveis(janela);

    // With SICOM_SCREENSHOT_DIR set, the screen as the user sees it, to look at.
    if (qEnvironmentVariableIsSet("SICOM_SCREENSHOT_DIR"))
        janela.grab().save(QDir(qEnvironmentVariable("SICOM_SCREENSHOT_DIR"))
                               .filePath(QStringLiteral("JanelaPrincipal1366x768.png")));

    Clicar(janela, "BtnFonteRecurso");
    NaTela(janela, "Fonte Recurso");
    EXPECT_TRUE(janela.isMaximized());

    // Every item of the open group can be reached: the bar scrolls when it is taller than the
    // room it has.
    QToolButton* ultimo = janela.BarraGrupos()->Itens(1).constLast();
    const QWidget* esquerda = janela.findChild<QWidget*>(QStringLiteral("PanelEsquerdo"));
    ASSERT_NE(esquerda, nullptr);
    EXPECT_LE(esquerda->mapToGlobal(QPoint(0, esquerda->height())).y(), Tela().bottom() + 1);
    EXPECT_TRUE(ultimo->isVisible());
    janela.close();
}

TEST_F(JanelaPrincipalNaTela, RestauradaGuardaSeuTamanho)
{
    if (!NaTelaPropria()) {
        RodarNaTela({ 1366, 768, 1.0 });
        return;
    }
    TFrmPrincipalKelt_Sicom janela;
    janela.showNormal();
    janela.setGeometry(40, 40, 1100, 600);
    janela.FormShow();
    QCoreApplication::processEvents();
    ASSERT_FALSE(janela.FechamentoSolicitado());
    GuardarMinimo(janela);
    const QSize tamanho = janela.size();

    AbrirGrupo(janela, 1);
    Clicar(janela, "BtnFonteRecurso");
    EXPECT_EQ(janela.size(), tamanho) << janela.height();
    NaTela(janela, "Fonte Recurso");

    AbrirGrupo(janela, 0);
    Clicar(janela, "BtnGerarTxt");
    EXPECT_EQ(janela.size(), tamanho) << janela.height();
    NaTela(janela, "Gerar TXT");
    ASSERT_NE(FrmGeraSicom2017, nullptr);
    janela.close();
}

} // namespace
