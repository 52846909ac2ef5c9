// The title bar's two looks: the base windows' (left to right) and the look-up windows' (top to
// bottom), painted without a title so that no font takes part.

#include "core/ui/PainelTitulo.h"

#include <QImage>

#include <gtest/gtest.h>
#include <memory>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

struct Cor
{
    int r, g, b;
};

void ConferirCor(const QImage& imagem, int x, int y, Cor esperada)
{
    SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
    const QColor cor = imagem.pixelColor(x, y);
    EXPECT_NEAR(cor.red(), esperada.r, 4);
    EXPECT_NEAR(cor.green(), esperada.g, 4);
    EXPECT_NEAR(cor.blue(), esperada.b, 4);
}

QImage Pintar(TPainelTitulo& painel)
{
    painel.resize(300, painel.height());
    return painel.grab().toImage();
}

} // namespace

TEST(PainelTitulo, JanelaVaiDoVerdeEscuroAoClaroDaEsquerdaParaADireita)
{
    TPainelTitulo painel;
    EXPECT_EQ(painel.height(), 29);
    const QImage imagem = Pintar(painel);
    for (int y : { 0, 28 }) {
        ConferirCor(imagem, 0, y, { 64, 128, 128 });
        ConferirCor(imagem, 299, y, { 83, 166, 167 });
    }
}

TEST(PainelTitulo, PesquisaVaiDoVerdeAoPretoDeCimaParaBaixo)
{
    TPainelTitulo* painel = TPainelTitulo::Novo(nullptr, QString(), TPainelTitulo::Estilo::Pesquisa);
    std::unique_ptr<TPainelTitulo> dono(painel);
    EXPECT_EQ(painel->objectName(), "PnTitulo");
    EXPECT_EQ(painel->height(), 33);
    const QImage imagem = Pintar(*painel);
    for (int x : { 0, 299 }) {
        ConferirCor(imagem, x, 0, { 83, 166, 167 });
        ConferirCor(imagem, x, 32, { 0, 0, 0 });
    }
}

} // namespace SICOM_UNITY_ID
