#pragma once

#include "core/ui/ImageList.h"

#include <QObject>

class QPushButton;
class QWidget;

namespace sicom {

// The shared image lists. Buttons take their pictures by index; in every list an odd picture is
// the faded twin of the even one before it, shown while the button is disabled.
class TDMImg : public QObject
{
public:
    explicit TDMImg(QObject* owner = nullptr);
    ~TDMImg() override;

    TImageList* Img16x16; // navigation: 0 first, 2 previous, 4 next, 6 last
    TImageList* ImgImpressao;
    TImageList* ImgCadastro32x32; // register bar: 0 insert, 2 alter, 4 delete, 6 find, 8 print
    TImageList* Img24x24;
    TImageList* ImgCadastro26x26; // 0 confirm, 2 cancel, 4 new, 6 delete, 8 alter
    TImageList* ImgGeral32x32;
    TImageList* ImgGeral26x26; // 2 exit
    TImageList* ImgGeral48x48;
    TImageList* imgTCE;
    TImageList* ImgPopMenu;
    TImageList* ImgBan16;
    TImageList* ImgPneu26x26;
};

// Created at start-up; null before that.
extern TDMImg* DMImg;

// The shared module, created on first use (owned by the application) when start-up has not made it.
TDMImg& DMImgInstancia();

// A bar's push button with picture figura of lista at the list's size; never a default button,
// at least largura wide and 31 high.
QPushButton* NovoBotaoComFigura(
    QWidget* pai, const char* nome, const QString& texto, const TImageList* lista, int figura, int largura);

} // namespace sicom
