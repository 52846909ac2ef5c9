// The main window with the real child windows on a 1366×768 screen: whatever is opened, the
// main window keeps to the screen (maximised or not) and the generation window's buttons stay
// in sight.

#include "common/EsperaJanela.h"
#include "common/ProcessoDeTela.h"
#include "generation/ui/JanelaPrincipalFixture.h"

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
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

using namespace sicom;
using namespace sicom::testing;

namespace SICOM_UNITY_ID {

using sicom::test::JanelaPrincipalFixture;

namespace {

class JanelaPrincipalNaTela : public JanelaPrincipalFixture
{
protected:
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
    QuandoModalDaClasseAbrir(
        QStringLiteral("sicom::TFrmPcasp"), [](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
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

// The modal windows the application owns open over the main window, centred on it, even when the
// main window is restored at a corner of the screen.
TEST_F(JanelaPrincipalNaTela, JanelasModaisCentradasNaPrincipal)
{
    if (!NaTelaPropria()) {
        RodarNaTela({ 1366, 768, 1.0 });
        return;
    }
    TFrmPrincipalKelt_Sicom janela;
    janela.showNormal();
    // Small enough to be away from the screen's centre, large enough for each window to fit
    // around its centre.
    janela.setGeometry(0, 0, 1200, 720);
    janela.FormShow();
    QCoreApplication::processEvents();
    ASSERT_FALSE(janela.FechamentoSolicitado());
    const QPoint centro = janela.frameGeometry().center();
    ASSERT_GT((centro - Tela().center()).manhattanLength(), 60);

    const struct
    {
        int grupo;
        const char* botao;
        const char* classe;
    } itens[] = {
        { 1, "BtnFichaExtra", "sicom::TFrmExtraConfig" },
        { 1, "BtnCatec", "sicom::TFrmCatec2012" },
        { 2, "BtnCompararContas", "sicom::TFrmCompararContaBancaria" },
        { 1, "BtnResponsaveis", "sicom::TFrmCadResponsavel" },
    };
    for (const auto& item : itens) {
        SCOPED_TRACE(item.botao);
        AbrirGrupo(janela, item.grupo);
        QString classe;
        QRect onde;
        QuandoModalDaClasseAbrir(QLatin1String(item.classe), [&](QWidget& modal) {
            classe = QString::fromLatin1(modal.metaObject()->className());
            onde = modal.frameGeometry();
            if (qEnvironmentVariableIsSet("SICOM_SCREENSHOT_DIR")) {
                // The screen as the user sees it: the main window and the window over it.
                QPixmap tela(Tela().size());
                tela.fill(Qt::darkGray);
                QPainter pintor(&tela);
                pintor.drawPixmap(janela.geometry().topLeft(), janela.grab());
                pintor.drawPixmap(modal.geometry().topLeft(), modal.grab());
                pintor.end();
                tela.save(QDir(qEnvironmentVariable("SICOM_SCREENSHOT_DIR"))
                              .filePath(QLatin1String(item.botao) + QStringLiteral(".png")));
            }
            modal.close();
        });
        Clicar(janela, item.botao);
        ASSERT_EQ(classe, QLatin1String(item.classe));
        EXPECT_TRUE(Tela().contains(onde));
        const QPoint desvio = onde.center() - centro;
        EXPECT_LE(std::abs(desvio.x()), 3) << onde.center().x() << " " << centro.x();
        EXPECT_LE(std::abs(desvio.y()), 3) << onde.center().y() << " " << centro.y();
    }
    janela.close();
}

} // namespace

} // namespace SICOM_UNITY_ID
