// The generation window and the entities' settings on a small screen and at a larger scale: each
// keeps to the room the main window gives it (its page scrolls when the room is short) and no
// field or column runs past its right edge.

#include "common/ProcessoDeTela.h"
#include "generation/ui/JanelaPrincipalFixture.h"

#include "core/base/Caminhos.h"
#include "core/base/FileVersion.h"
#include "core/ui/BarraGrupos.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "core/ui/RegistroJanelas.h"
#include "generation/ui/UGeraSicom2017.h"
#include "settings/RegistroConfiguracoes.h"
#include "settings/UEntidade.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

using namespace sicom;
using namespace sicom::testing;

namespace SICOM_UNITY_ID {

using sicom::test::JanelaPrincipalFixture;

namespace {

class JanelasNaEscala : public JanelaPrincipalFixture
{
protected:
    static void Abrir(TFrmPrincipalKelt_Sicom& janela, int grupo, const char* botao)
    {
        if (!janela.BarraGrupos()->Aberto(grupo))
            janela.BarraGrupos()->Abrir(grupo);
        QCoreApplication::processEvents();
        auto* item = janela.findChild<QToolButton*>(QString::fromLatin1(botao));
        ASSERT_NE(item, nullptr) << botao;
        item->click();
        QCoreApplication::processEvents();
    }

    // The window within the main window's area, each of its widgets within the window, and the
    // columns of each list within the list. A page that scrolls may run past the window's bottom
    // (the user scrolls to it), never past its right edge.
    static void DentroDaJanela(QWidget* janela, const QString& nome)
    {
        SCOPED_TRACE(nome.toStdString());
        ASSERT_NE(janela, nullptr);
        auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        ASSERT_NE(moldura, nullptr);
        const QRect area = moldura->parentWidget()->rect();
        EXPECT_TRUE(area.contains(moldura->geometry()))
            << "janela " << moldura->width() << 'x' << moldura->height() << " na área " << area.width() << 'x'
            << area.height();
        if (qEnvironmentVariableIsSet("SICOM_SCREENSHOT_DIR"))
            janela->window()->grab().save(
                QDir(qEnvironmentVariable("SICOM_SCREENSHOT_DIR"))
                    .filePath(QStringLiteral("%1_%2x%3_%4.png")
                                  .arg(nome)
                                  .arg(QGuiApplication::primaryScreen()->size().width())
                                  .arg(QGuiApplication::primaryScreen()->size().height())
                                  .arg(janela->devicePixelRatioF())));
        for (QWidget* filho : janela->findChildren<QWidget*>()) {
            if (!filho->isVisible())
                continue;
            const QString qual
                = QString::fromLatin1(filho->metaObject()->className()) + u' ' + filho->objectName();
            // Inside a scrolled page: within the page, and the page no wider than its view.
            QScrollArea* rolagem = nullptr;
            for (QWidget* acima = filho->parentWidget(); acima && acima != janela;
                 acima = acima->parentWidget())
                if (auto* r = qobject_cast<QScrollArea*>(acima);
                    r && r->widget() && r->widget()->isAncestorOf(filho)) {
                    rolagem = r;
                    break;
                }
            if (rolagem) {
                QWidget* pagina = rolagem->widget();
                const QRect onde(filho->mapTo(pagina, QPoint(0, 0)), filho->size());
                EXPECT_LE(onde.right(), pagina->rect().right()) << qual.toStdString();
                EXPECT_LE(pagina->width(), rolagem->viewport()->width()) << qual.toStdString();
            } else {
                const QRect onde(filho->mapTo(janela, QPoint(0, 0)), filho->size());
                EXPECT_TRUE(janela->rect().contains(onde))
                    << qual.toStdString() << ' ' << onde.x() << ',' << onde.y() << ' ' << onde.width() << 'x'
                    << onde.height() << " na janela " << janela->width() << 'x' << janela->height();
            }
            QHeaderView* titulos = nullptr;
            if (auto* arvore = qobject_cast<QTreeView*>(filho))
                titulos = arvore->header();
            else if (auto* tabela = qobject_cast<QTableView*>(filho))
                titulos = tabela->horizontalHeader();
            if (titulos) {
                EXPECT_LE(titulos->length(), static_cast<QAbstractScrollArea*>(filho)->viewport()->width())
                    << "colunas de " << qual.toStdString() << [&] {
                           std::string t;
                           for (int c = 0; c < titulos->count(); ++c)
                               t.append(1, ' ').append(std::to_string(titulos->sectionSize(c)));
                           return t;
                       }();
            }
        }
    }
};

TEST_F(JanelasNaEscala, GeracaoEEntidadesCabemNaAreaDaJanelaPrincipal)
{
    if (!NaTelaPropria()) {
        // 1366×768, 1920×1080 and 1366×768 at 1.5: the last two in the logical pixels they give.
        for (const TelaDeTeste& tela : { TelaDeTeste { 1366, 768, 1.0 }, TelaDeTeste { 1280, 720, 1.5 },
                 TelaDeTeste { 911, 512, 1.5 } }) {
            SCOPED_TRACE(std::to_string(tela.largura) + "x" + std::to_string(tela.altura));
            RodarNaTela(tela);
        }
        return;
    }
    TFrmPrincipalKelt_Sicom janela;
    janela.showMaximized();
    janela.FormShow();
    QCoreApplication::processEvents();
    ASSERT_FALSE(janela.FechamentoSolicitado());

    Abrir(janela, 0, "BtnGerarTxt");
    DentroDaJanela(FrmGeraSicom2017, QStringLiteral("geracao"));
    Abrir(janela, 1, "BtnEntidades");
    DentroDaJanela(FrmEntidade, QStringLiteral("entidades"));
    janela.close();
}

} // namespace

} // namespace SICOM_UNITY_ID
