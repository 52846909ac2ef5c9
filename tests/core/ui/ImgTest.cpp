/*
 * Checks the image modules. TDMImg's named lists must hold the expected number of square pictures
 * of the given size, with null pixmaps outside the valid range. TdmBPL must hold six distinct
 * 16-pixel grid pictures. Pictures are compared as ARGB32 images, so pixmaps with different
 * internal formats compare by content. The global DMImg must point at the live module, and
 * DMImgInstancia must create one module and then reuse it.
 */
#include "core/ui/UImg.h"
#include "core/ui/uDMBPL.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {
// Converts to one fixed format so that QImage comparisons and contains depend on pixels only.
QImage imagem(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

TEST(DMImg, ListsHoldTheirCountsAndSizes)
{
    TDMImg modulo;
    struct Lista
    {
        TImageList* lista;
        const char* nome;
        int tamanho;
        int quantidade;
    };
    const QList<Lista> listas {
        { modulo.Img16x16, "Img16x16", 16, 62 },
        { modulo.ImgImpressao, "ImgImpressao", 24, 6 },
        { modulo.ImgCadastro32x32, "ImgCadastro32x32", 32, 39 },
        { modulo.Img24x24, "Img24x24", 24, 18 },
        { modulo.ImgCadastro26x26, "ImgCadastro26x26", 24, 20 },
        { modulo.ImgGeral32x32, "ImgGeral32x32", 32, 102 },
        { modulo.ImgGeral26x26, "ImgGeral26x26", 24, 139 },
        { modulo.ImgGeral48x48, "ImgGeral48x48", 48, 2 },
        { modulo.imgTCE, "imgTCE", 32, 3 },
        { modulo.ImgPopMenu, "ImgPopMenu", 16, 2 },
        { modulo.ImgBan16, "ImgBan16", 16, 27 },
        { modulo.ImgPneu26x26, "ImgPneu26x26", 26, 6 },
    };
    for (const Lista& l : listas) {
        SCOPED_TRACE(l.nome);
        EXPECT_EQ(l.lista->objectName(), l.nome);
        EXPECT_EQ(l.lista->Count(), l.quantidade);
        // Only the first and last index are checked; one past the end and -1 must give null
        // pixmaps.
        for (int index : { 0, l.quantidade - 1 }) {
            const QPixmap figura = l.lista->Pixmap(index);
            ASSERT_FALSE(figura.isNull());
            EXPECT_EQ(figura.size(), QSize(l.tamanho, l.tamanho));
        }
        EXPECT_TRUE(l.lista->Pixmap(l.quantidade).isNull());
        EXPECT_TRUE(l.lista->Pixmap(-1).isNull());
    }
}

TEST(DMImg, ButtonPicturesAreDistinctWithFadedTwins)
{
    TDMImg modulo;
    QList<QImage> vistas;
    // Even indexes 0 to 8 must all differ from each other, and each must differ from the odd index
    // that follows it.
    for (int index : { 0, 2, 4, 6, 8 }) {
        const QImage figura = imagem(modulo.ImgCadastro32x32->Pixmap(index));
        EXPECT_FALSE(vistas.contains(figura)) << index;
        vistas << figura;
        EXPECT_NE(imagem(modulo.ImgCadastro32x32->Pixmap(index + 1)), figura) << index;
    }
    const QIcon icone = modulo.Img16x16->Icon(0);
    // The disabled-mode pixmap of icon 0 must equal picture 1.
    EXPECT_EQ(imagem(icone.pixmap(16, 16, QIcon::Disabled)), imagem(modulo.Img16x16->Pixmap(1)));
}

TEST(DMImg, GlobalFollowsTheModule)
{
    // delete on a null pointer does nothing, so this line works whether or not a module exists;
    // the assert then shows that deletion clears DMImg.
    delete DMImg; // another test may have made the shared one
    ASSERT_EQ(DMImg, nullptr);
    {
        TDMImg modulo;
        EXPECT_EQ(DMImg, &modulo);
    }
    EXPECT_EQ(DMImg, nullptr);
    // With no module alive, DMImgInstancia creates one, and a second call returns the same one.
    TDMImg& criado = DMImgInstancia();
    EXPECT_EQ(DMImg, &criado);
    EXPECT_EQ(&DMImgInstancia(), &criado);
}

TEST(DmBPL, SixDistinctGridPictures)
{
    TdmBPL modulo;
    EXPECT_EQ(modulo.ImageListBPL->objectName(), "ImageListBPL");
    ASSERT_EQ(modulo.ImageListBPL->Count(), 6);
    QList<QImage> vistas;
    for (int index = 0; index < 6; ++index) {
        const QPixmap figura = modulo.ImageListBPL->Pixmap(index);
        EXPECT_EQ(figura.size(), QSize(16, 16));
        const QImage vista = imagem(figura);
        EXPECT_FALSE(vistas.contains(vista)) << index;
        vistas << vista;
    }
}

} // namespace SICOM_UNITY_ID
