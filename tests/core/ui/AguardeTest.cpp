/*
 * Tests the two wait windows. TFrmAguarde is checked for its fixed size, its frameless
 * always-on-top flags, its label texts and styling, and for MostrarAgora showing and painting it
 * without an event loop. TfrmAguardeVista is checked for its size, a gauge shown only when the
 * maximum differs from one, a caption reset to its default on showing, and hiding when a dialog
 * opens.
 */
#include "core/ui/Aguarde.h"
#include "core/ui/UAguardeVista.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Counts the paints a widget receives.
class ContaPinturas : public QObject
{
public:
    int pinturas = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++pinturas;
        // Returning false lets every event, paints included, still reach the widget, so counting
        // does not change what it draws.
        return false;
    }
};

} // namespace

TEST(Aguarde, LabelsAndLayout)
{
    TFrmAguarde janela;
    EXPECT_EQ(janela.size(), QSize(238, 51));
    EXPECT_TRUE(janela.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(janela.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(janela.findChild<QLabel*>("Label1")->text(), "Calculando...");
    EXPECT_NE(janela.findChild<QLabel*>("label_detalhe"), nullptr);
    EXPECT_NE(janela.findChild<QLabel*>("Img"), nullptr);
    EXPECT_EQ(janela.Label2->text(), "Aguarde...");
    EXPECT_TRUE(janela.Label1->font().italic());
    EXPECT_TRUE(janela.Label1->font().bold());
    EXPECT_EQ(janela.Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_GT(janela.label_detalhe->y(), janela.Label1->y());
    // The bar starts hidden, checked relative to the window itself because the window was never
    // shown.
    EXPECT_FALSE(janela.ProgressBar1->isVisibleTo(&janela));
}

TEST(Aguarde, PaintsBeforeTheWorkStarts)
{
    TFrmAguarde janela;
    janela.Label1->setText("Fontes de Recursos");
    janela.label_detalhe->setText("Criando Tabela Padrão");
    ContaPinturas contador;
    janela.label_detalhe->installEventFilter(&contador);
    janela.MostrarAgora();
    // No event loop runs here, as during the long work that follows.
    EXPECT_TRUE(janela.isVisible());
    // At least one paint reached the detail label inside MostrarAgora itself, since nothing after
    // it processes events.
    EXPECT_GE(contador.pinturas, 1);
    EXPECT_EQ(janela.label_detalhe->text(), "Criando Tabela Padrão");
}

TEST(AguardeVista, GaugeOnlyWithAMaximumOtherThanOne)
{
    struct Caso
    {
        int maximo;
        bool visivel;
    };
    // Maximum 1, the default, hides the gauge, while both 10 and 0 show it, so the rule is
    // inequality with one rather than a positive maximum.
    for (const Caso& caso : { Caso { 1, false }, Caso { 10, true }, Caso { 0, true } }) {
        SCOPED_TRACE(caso.maximo);
        TfrmAguardeVista janela;
        EXPECT_EQ(janela.size(), QSize(187, 45));
        EXPECT_EQ(janela.Gauge->maximum(), 1);
        janela.Gauge->setMaximum(caso.maximo);
        janela.lblCaption->setText("outro");
        janela.MostrarAgora();
        EXPECT_EQ(janela.Gauge->isVisible(), caso.visivel);
        // The caption set before showing is replaced by the default text when the window shows.
        EXPECT_EQ(janela.findChild<QLabel*>("lblCaption")->text(), "Aguarde...");
    }
}

TEST(AguardeVista, SomeQuandoUmaCaixaAbreParaNadaFicarPintadoAtras)
{
    TfrmAguardeVista janela;
    janela.MostrarAgora();
    ASSERT_TRUE(janela.isVisible());
    QWidget outra;
    outra.show(); // any other window leaves it
    EXPECT_TRUE(janela.isVisible());
    QDialog caixa;
    caixa.show();
    // A plain widget leaves the wait window up, but a QDialog appearing hides it.
    EXPECT_FALSE(janela.isVisible());
}

} // namespace SICOM_UNITY_ID
