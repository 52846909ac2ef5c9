/*
 * Creates the shared image lists, each drawn by a function from glyphs, and the global access to
 * them. novaLista maps each pair of indices to one glyph: the even index draws it plain and the
 * odd index draws it faded. A pair not named in a list's table falls back to a cycle of ten
 * generic glyphs. The first TDMImg built registers itself in DMImg and clears it when destroyed.
 * DMImgInstancia builds one under the application object when none exists.
 */
#include "core/ui/UImg.h"

#include "core/ui/Glifos.h"

#include <QCoreApplication>
#include <QHash>
#include <QPushButton>

#include <iterator>

namespace sicom {

TDMImg* DMImg = nullptr;

namespace {

// Pictures that no button names by index still get a tidy picture of their own.
const Glifo kAvulsas[] = { Glifo::Documento, Glifo::Pasta, Glifo::Engrenagem, Glifo::Calendario,
    Glifo::Grafico, Glifo::Pessoa, Glifo::Dinheiro, Glifo::Disquete, Glifo::Localizar, Glifo::Imprimir };

TImageList* novaLista(
    const char* nome, int tamanho, int quantidade, QHash<int, Glifo> conhecidas, QObject* dono)
{
    auto desenho = [conhecidas](int index, int lado) {
        // Example: index 7 gives par 6, so it draws pair 6's glyph with the faded flag; index 6
        // draws the same glyph plain.
        const int par = index - index % 2;
        // A pair with no entry cycles through kAvulsas. Example: par 24 is pair 12, and 12 % 10 =
        // 2, so it draws Engrenagem.
        const Glifo glifo = conhecidas.value(par, kAvulsas[(par / 2) % std::size(kAvulsas)]);
        return DesenharGlifo(glifo, lado, index % 2 == 1);
    };
    auto* lista = new TImageList(QString::fromLatin1(nome), tamanho, quantidade, desenho, dono);
    lista->SetGemeasDesabilitadas(true);
    return lista;
}

} // namespace

TDMImg::TDMImg(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("DMImg"));
    using G = Glifo;
    Img16x16 = novaLista("Img16x16", 16, 62,
        { { 0, G::Primeiro }, { 2, G::Anterior }, { 4, G::Proximo }, { 6, G::Ultimo } }, this);
    ImgImpressao = novaLista(
        "ImgImpressao", 24, 6, { { 0, G::Imprimir }, { 2, G::Documento }, { 4, G::Disquete } }, this);
    ImgCadastro32x32 = novaLista("ImgCadastro32x32", 32, 39,
        { { 0, G::Incluir }, { 2, G::Alterar }, { 4, G::Excluir }, { 6, G::Localizar }, { 8, G::Imprimir } },
        this);
    Img24x24 = novaLista("Img24x24", 24, 18, {}, this);
    // The list named 26x26 holds 24-pixel pictures, and NovoBotaoComFigura sizes its icons from
    // the list, so these buttons show 24-pixel icons.
    ImgCadastro26x26 = novaLista("ImgCadastro26x26", 24, 20,
        { { 0, G::Confirmar }, { 2, G::Cancelar }, { 4, G::Incluir }, { 6, G::Excluir }, { 8, G::Alterar } },
        this);
    ImgGeral32x32 = novaLista("ImgGeral32x32", 32, 102, {}, this);
    ImgGeral26x26 = novaLista("ImgGeral26x26", 24, 139, { { 0, G::Confirmar }, { 2, G::Sair } }, this);
    ImgGeral48x48 = novaLista("ImgGeral48x48", 48, 2, { { 0, G::Ampulheta } }, this);
    imgTCE = novaLista("imgTCE", 32, 3, { { 0, G::Documento }, { 2, G::Grafico } }, this);
    ImgPopMenu = novaLista("ImgPopMenu", 16, 2, { { 0, G::Confirmar } }, this);
    ImgBan16 = novaLista("ImgBan16", 16, 27, {}, this);
    ImgPneu26x26 = novaLista("ImgPneu26x26", 26, 6, {}, this);
    // Only the first module registers itself; a later TDMImg keeps its own lists, but
    // DMImgInstancia does not return it.
    if (!DMImg)
        DMImg = this;
}

TDMImg::~TDMImg()
{
    if (DMImg == this)
        DMImg = nullptr;
}

TDMImg& DMImgInstancia()
{
    // As a child of the application object, the module is deleted with it, and its destructor then
    // clears DMImg.
    if (!DMImg)
        DMImg = new TDMImg(QCoreApplication::instance());
    return *DMImg;
}

QPushButton* NovoBotaoComFigura(
    QWidget* pai, const char* nome, const QString& texto, const TImageList* lista, int figura, int largura)
{
    auto* botao = new QPushButton(lista->Icon(figura), texto, pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setIconSize(QSize(lista->Size(), lista->Size()));
    // With autoDefault off, the button never becomes the dialog's default when it takes focus, so
    // Enter is not captured by a bar button.
    botao->setAutoDefault(false);
    botao->setMinimumSize(largura, 31);
    return botao;
}

} // namespace sicom
