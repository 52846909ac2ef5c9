/*
 * Checks the base register form, its search variant and the purchases search variant as a user
 * sees them: titles, sizes, colours, button captions and pictures, panel heights, and how
 * Confirmar, Cancelar, Sair and Esc close the window or keep it open. Button checks go through
 * conferirBotoes, which finds each button by object name and compares both its caption and its
 * icon with the picture the shared image module holds. Size and position checks run only after the
 * window is shown and exposed, because layouts settle then.
 */
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/UFormBasePesq.h"
#include "core/ui/UFormBasePesqCompras.h"
#include "core/ui/UImg.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// One expected button: its object name, its caption with the mnemonic ampersand, the TDMImg member
// holding its image list, and the index of its picture in that list.
struct Botao
{
    const char* nome;
    QString texto;
    // A pointer to member, so the list is read from whatever DMImgInstancia returns when the check
    // runs.
    TImageList* TDMImg::*lista;
    int figura;
};

// Both sides are converted to ARGB32 so QImage equality compares pixels rather than failing on two
// formats of the same picture.
QImage imagem(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Each button's icon is rendered at the side of its own image list and compared with the list's
// pixmap at the given index.
void conferirBotoes(QWidget& janela, const QList<Botao>& botoes)
{
    for (const Botao& b : botoes) {
        SCOPED_TRACE(b.nome);
        auto* botao = janela.findChild<QAbstractButton*>(b.nome);
        // ASSERT_NE returns from this helper only, so a missing button skips the buttons after it
        // but the calling test goes on.
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), b.texto);
        const TImageList* lista = DMImgInstancia().*(b.lista);
        const int lado = lista->Size();
        EXPECT_EQ(imagem(botao->icon().pixmap(lado, lado)), imagem(lista->Pixmap(b.figura)));
    }
}

} // namespace

TEST(FormBase, LayoutNamesCaptionsAndPictures)
{
    TFormBase form;
    EXPECT_EQ(form.windowTitle(), "Contas");
    EXPECT_EQ(form.size(), QSize(519, 390));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(236, 233, 216));
    EXPECT_EQ(form.PnTitulo->Texto(), "Contas");
    // The title panel follows later changes of the window title, not only the one set at
    // construction.
    form.setWindowTitle("Aplicações");
    EXPECT_EQ(form.PnTitulo->Texto(), "Aplicações");
    conferirBotoes(form,
        {
            { "BtnIncluir", "&Inserir", &TDMImg::ImgCadastro32x32, 0 },
            { "BtnAlterar", "&Alterar", &TDMImg::ImgCadastro32x32, 2 },
            { "BtnExcluir", "&Excluir", &TDMImg::ImgCadastro32x32, 4 },
            { "BtnLocalizar", "&Localizar", &TDMImg::ImgCadastro32x32, 6 },
            { "BtnImprimir", "Im&primir", &TDMImg::ImgCadastro32x32, 8 },
            { "BtnOk", "&Confirmar", &TDMImg::ImgCadastro26x26, 0 },
            { "BtnCancel", "Cancela&r", &TDMImg::ImgCadastro26x26, 2 },
            { "BtnSair", "Sair (Esc)", &TDMImg::ImgGeral26x26, 2 },
        });
    // Heights, sizes and x positions are only meaningful once the window is exposed and laid out.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.findChild<QWidget*>("PnTitulo")->height(), 29);
    EXPECT_EQ(form.findChild<QWidget*>("PnInc")->height(), 60);
    EXPECT_EQ(form.findChild<QWidget*>("PnConf")->height(), 43);
    EXPECT_EQ(form.BtnIncluir->size(), QSize(62, 54));
    // The Sair panel starts hidden; the next test shows it before clicking.
    EXPECT_FALSE(form.BtnSair->isVisible());
    // Left to right on the register bar.
    EXPECT_LT(form.BtnIncluir->x(), form.BtnAlterar->x());
    EXPECT_LT(form.BtnLocalizar->x(), form.BtnImprimir->x());
    EXPECT_LT(form.BtnOk->x(), form.BtnCancel->x());
}

TEST(FormBase, SairClosesTheWindowWithCancel)
{
    TFormBase form;
    // PnSair is hidden by default, and a hidden button would not take the click.
    form.PnSair->show();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.BtnSair, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // Sair ends the dialog as a rejection, the same result Cancelar gives in the search form.
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(FormBase, EscPressesCancelarAndLeavesTheWindowOpen)
{
    TFormBase form;
    QSignalSpy cancelar(form.BtnCancel, &QAbstractButton::clicked);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // In this form Esc clicks BtnCancel once through the button's signal instead of rejecting, so
    // the window stays visible.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(cancelar.count(), 1);
    EXPECT_TRUE(form.isVisible());
}

TEST(FormBasePesq, LayoutNamesHintsAndPictures)
{
    TFormBasePesq form;
    EXPECT_EQ(form.windowTitle(), "FormBasePesq");
    EXPECT_EQ(form.size(), QSize(613, 261));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    conferirBotoes(form,
        {
            { "BtnPrimeiro", "", &TDMImg::Img16x16, 0 },
            { "BtnAnterior", "", &TDMImg::Img16x16, 2 },
            { "BtnProximo", "", &TDMImg::Img16x16, 4 },
            { "BtnUltimo", "", &TDMImg::Img16x16, 6 },
            { "BtnNovo", "&Novo", &TDMImg::ImgCadastro26x26, 4 },
            { "BtnAlterar", "&Alterar", &TDMImg::ImgCadastro26x26, 8 },
            { "BtnExcluir", "&Excluir", &TDMImg::ImgCadastro26x26, 6 },
            { "BtnOk", "&Confirmar", &TDMImg::ImgCadastro26x26, 0 },
            { "BtnCancel", "Cancela&r", &TDMImg::ImgCadastro26x26, 2 },
        });
    EXPECT_EQ(form.BtnPrimeiro->toolTip(), "Primeiro Registro");
    EXPECT_EQ(form.BtnAnterior->toolTip(), "Registro Anterior");
    EXPECT_EQ(form.BtnProximo->toolTip(), "Próximo Registro");
    EXPECT_EQ(form.BtnUltimo->toolTip(), "Último Registro");
    // isVisibleTo checks visibility relative to the form without showing it: Excluir starts
    // hidden, Novo does not.
    EXPECT_FALSE(form.BtnExcluir->isVisibleTo(&form));
    EXPECT_TRUE(form.BtnNovo->isVisibleTo(&form));
    EXPECT_EQ(form.findChild<QLabel*>("stspn1")->width(), 185);
    EXPECT_NE(form.findChild<QStatusBar*>("stsBar"), nullptr);
    EXPECT_NE(form.findChild<QLabel*>("stspn2"), nullptr);
}

TEST(FormBasePesq, ConfirmarAcceptsCancelarAndEscReject)
{
    struct Caso
    {
        const char* nome;
        int resultado;
    };
    // Each case builds a fresh form, because a closed dialog keeps its result and visibility from
    // the previous case.
    for (const Caso& caso : { Caso { "BtnOk", QDialog::Accepted }, Caso { "BtnCancel", QDialog::Rejected },
             Caso { "Esc", QDialog::Rejected } }) {
        SCOPED_TRACE(caso.nome);
        TFormBasePesq form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        if (QString(caso.nome) == "Esc")
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            QTest::mouseClick(form.findChild<QAbstractButton*>(caso.nome), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), caso.resultado);
    }
}

// The purchases variant keeps the title panel and button names of the base search form, with its
// own caption and a wider first status panel.
TEST(FormBasePesq, ComprasVariant)
{
    TFormBasePesqCompras form;
    EXPECT_EQ(form.windowTitle(), "FormBasePesqCompras");
    EXPECT_EQ(form.PnTitulo->Texto(), "FormBasePesqCompras");
    EXPECT_EQ(form.stspn1->width(), 189);
    EXPECT_EQ(form.BtnOk->objectName(), "BtnOk");
}

} // namespace SICOM_UNITY_ID
