/*
 * Draws the program's pictures with QPainter at run time. DesenharGlifo makes a transparent square
 * image and scales its painter so that a 16-unit grid fills the image. It then hands the painter
 * to desenhar, which sends each Glifo to one drawing routine. The routines share the colour
 * constants and set their own pen and brush first, because one painter carries that state from
 * step to step. A disabled picture then goes through desbotar, which greys and fades its pixels
 * before the image becomes a pixmap.
 */
#include "core/ui/Glifos.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace sicom {

namespace {

// Every picture is drawn on a 16 by 16 grid and scaled to the size asked for.
const QColor kTeal(0, 110, 110);
// These colours are shared by several pictures, so changing one recolours all of them: kVerde is
// used by Incluir, the tick, the exit arrow, the printer light, the chart and the banknote, and
// kVermelho by Cancelar, the bin, the calendar and the chart.
const QColor kVerde(46, 150, 64);
const QColor kVermelho(204, 52, 40);
const QColor kAzul(40, 96, 176);
const QColor kEscuro(60, 60, 60);
const QColor kAmarelo(240, 190, 60);

// Fills the triangle with no outline, and leaves the pen off and the brush set to cor, so any
// later step in the same picture must set its own.
void triangulo(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& cor)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawPolygon(QPolygonF { a, b, c });
}

// Primeiro and Ultimo are a bar plus a triangle, mirrored about x = 8 (bar 3..5 against 11..13,
// triangle 6..13 against 3..10). Anterior and Proximo are a lone triangle spanning 4.5 to 11.5.
// The default branch is Ultimo, the only other glyph that desenhar sends here.
void navegacao(QPainter& p, Glifo glifo)
{
    switch (glifo) {
    case Glifo::Primeiro:
        p.fillRect(QRectF(3, 3, 2, 10), kTeal);
        triangulo(p, { 13, 3 }, { 6, 8 }, { 13, 13 }, kTeal);
        break;
    case Glifo::Anterior:
        triangulo(p, { 11.5, 3 }, { 4.5, 8 }, { 11.5, 13 }, kTeal);
        break;
    case Glifo::Proximo:
        triangulo(p, { 4.5, 3 }, { 11.5, 8 }, { 4.5, 13 }, kTeal);
        break;
    default:
        triangulo(p, { 3, 3 }, { 10, 8 }, { 3, 13 }, kTeal);
        p.fillRect(QRectF(11, 3, 2, 10), kTeal);
        break;
    }
}

// A disc of radius 6.5 about the grid's centre, spanning 1.5 to 14.5, with a darker rim. mais
// draws a plus and false draws a diagonal cross, each in 2-unit round-ended strokes, so Incluir
// and Cancelar share one shape.
void circuloComSinal(QPainter& p, const QColor& cor, bool mais)
{
    p.setPen(QPen(cor.darker(130), 0.8));
    p.setBrush(cor);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
    if (mais) {
        p.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    } else {
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }
}

// The pencil is drawn along its own axis, then turned 45 degrees about the centre. save and
// restore keep that transform, pen and brush from reaching anything drawn afterwards.
void lapis(QPainter& p)
{
    p.save();
    p.translate(8, 8);
    p.rotate(-45);
    p.setPen(QPen(kEscuro, 0.7));
    p.setBrush(kAmarelo);
    p.drawRect(QRectF(-4, -1.8, 8.5, 3.6));
    p.setBrush(QColor(230, 120, 120));
    p.drawRect(QRectF(4.5, -1.8, 2, 3.6));
    p.setBrush(QColor(245, 220, 180));
    p.drawPolygon(QPolygonF { QPointF(-4, -1.8), QPointF(-7, 0), QPointF(-4, 1.8) });
    p.restore();
}

void lixeira(QPainter& p)
{
    p.setPen(QPen(kVermelho.darker(120), 0.8));
    p.setBrush(kVermelho);
    p.drawRect(QRectF(2.5, 3, 11, 2));
    p.drawRect(QRectF(6, 1.5, 4, 1.5));
    p.drawPolygon(
        QPolygonF { QPointF(3.5, 5.5), QPointF(12.5, 5.5), QPointF(11.5, 14.5), QPointF(4.5, 14.5) });
    p.setPen(QPen(Qt::white, 1.0));
    for (double x : { 6.3, 8.0, 9.7 })
        p.drawLine(QPointF(x, 7.5), QPointF(x, 12.5));
}

// The handle is drawn first, so the filled lens drawn over it hides the inner end of its round
// cap.
void lupa(QPainter& p)
{
    p.setPen(QPen(kEscuro, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
    p.setPen(QPen(kAzul, 1.6));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
}

// Paper out of the top, the grey body, the printed sheet below with one blue line, and a small
// green light at the body's right.
void impressora(QPainter& p)
{
    p.setPen(QPen(kEscuro, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1, 1);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10, 7, 4.5));
    p.setPen(QPen(kAzul, 0.8));
    p.drawLine(QPointF(5.5, 12), QPointF(10.5, 12));
    p.fillRect(QRectF(12, 7.5, 1.5, 1.2), kVerde);
}

void confirmar(QPainter& p)
{
    p.setPen(QPen(kVerde, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF { QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5) });
}

void sair(QPainter& p)
{
    p.setPen(QPen(QColor(110, 70, 30), 0.8));
    p.setBrush(QColor(170, 110, 55));
    p.drawRect(QRectF(2, 1.5, 7.5, 13));
    p.fillRect(QRectF(7.3, 7.5, 1.2, 1.2), kAmarelo);
    p.setPen(QPen(kVerde, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8, 8), QPointF(14, 8));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF { QPointF(11.5, 5.5), QPointF(14, 8), QPointF(11.5, 10.5) });
}

void documento(QPainter& p)
{
    p.setPen(QPen(kEscuro, 0.8));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF {
        QPointF(3, 1.5), QPointF(10, 1.5), QPointF(13, 4.5), QPointF(13, 14.5), QPointF(3, 14.5) });
    p.drawPolyline(QPolygonF { QPointF(10, 1.5), QPointF(10, 4.5), QPointF(13, 4.5) });
    p.setPen(QPen(kAzul, 0.8));
    for (double y : { 7.0, 9.0, 11.0, 13.0 })
        p.drawLine(QPointF(5, y), QPointF(11, y));
}

void pasta(QPainter& p)
{
    p.setPen(QPen(QColor(160, 120, 30), 0.8));
    p.setBrush(QColor(250, 210, 90));
    p.drawPolygon(QPolygonF { QPointF(1.5, 3), QPointF(6, 3), QPointF(7.5, 4.5), QPointF(14.5, 4.5),
        QPointF(14.5, 13.5), QPointF(1.5, 13.5) });
    p.setBrush(kAmarelo);
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

// Eight teeth, one every 45 degrees. Each is a 2.6-wide bar from 7 to 4 units above the centre,
// turned inside save and restore so the rotations don't add up. The radius-5 disc overlaps each
// tooth's inner unit, and a white radius-2 disc makes the hole.
void engrenagem(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 120, 130));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(i * 45.0);
        p.drawRect(QRectF(-1.3, -7, 2.6, 3));
        p.restore();
    }
    p.drawEllipse(QPointF(8, 8), 5, 5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 8), 2, 2);
}

// A red band and a 3 by 4 grid of day marks, 2.6 apart across and 2.3 down. The last mark (row 2,
// column 3) runs from (11.1, 12.1) to (12.6, 13.4), inside the frame that ends at 14.5.
void calendario(QPainter& p)
{
    p.setPen(QPen(kEscuro, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.fillRect(QRectF(2, 3, 12, 3), kVermelho);
    for (int linha = 0; linha < 3; ++linha)
        for (int coluna = 0; coluna < 4; ++coluna)
            p.fillRect(QRectF(3.3 + coluna * 2.6, 7.5 + linha * 2.3, 1.5, 1.3), kEscuro);
}

// Two axes and three bars that all stand on y = 14, since each bar's top plus its height gives 14
// (9+5, 5+9, 7+7).
void grafico(QPainter& p)
{
    p.setPen(QPen(kEscuro, 0.8));
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
    p.fillRect(QRectF(3.5, 9, 2.5, 5), kAzul);
    p.fillRect(QRectF(7, 5, 2.5, 9), kVerde);
    p.fillRect(QRectF(10.5, 7, 2.5, 7), kVermelho);
}

void pessoa(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kAzul);
    p.drawEllipse(QPointF(8, 5), 3, 3);
    QPainterPath corpo;
    corpo.moveTo(2, 15);
    corpo.cubicTo(2, 8.5, 14, 8.5, 14, 15);
    corpo.closeSubpath();
    p.drawPath(corpo);
}

void dinheiro(QPainter& p)
{
    p.setPen(QPen(kVerde.darker(140), 0.8));
    p.setBrush(QColor(170, 220, 160));
    p.drawRect(QRectF(1.5, 4, 13, 8));
    p.setBrush(kVerde);
    p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
}

void disquete(QPainter& p)
{
    p.setPen(QPen(kAzul.darker(140), 0.8));
    p.setBrush(kAzul);
    p.drawRect(QRectF(2, 2, 12, 12));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 8, 4.5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4.5, 9, 7, 5));
}

// Ascendente points up with its apex at y 4.5, Descendente points down with its apex at y 11.5,
// and both span x 3.5 to 12.5.
void ordem(QPainter& p, bool ascendente)
{
    // A small solid triangle: the title shows it beside its caption.
    const QColor cor(20, 60, 60);
    if (ascendente)
        triangulo(p, { 8, 4.5 }, { 12.5, 11 }, { 3.5, 11 }, cor);
    else
        triangulo(p, { 3.5, 5 }, { 12.5, 5 }, { 8, 11.5 }, cor);
}

// An 11-unit box centred at y 7, the same height as botaoRadio's centre, so the two marks stand
// level, with a tick when marcado.
void caixaMarcacao(QPainter& p, bool marcado)
{
    p.setPen(QPen(QColor(110, 110, 110), 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 11, 11));
    if (marcado) {
        p.setPen(QPen(QColor(20, 20, 20), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF { QPointF(4.8, 7), QPointF(7.2, 9.6), QPointF(11.4, 4.2) });
    }
}

// A ring of radius 5.5 about (8,7); marcado adds a solid dot of radius 2.6.
void botaoRadio(QPainter& p, bool marcado)
{
    p.setPen(QPen(QColor(110, 110, 110), 1.0));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 7), 5.5, 5.5);
    if (marcado) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(QPointF(8, 7), 2.6, 2.6);
    }
}

// Pale outline and glass filled at alpha 60 of 255, two sand triangles, and caps at top and
// bottom.
void ampulheta(QPainter& p)
{
    p.setPen(QPen(QColor(250, 250, 250), 1.0));
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawPolygon(QPolygonF { QPointF(4, 2.5), QPointF(12, 2.5), QPointF(8.6, 8), QPointF(12, 13.5),
        QPointF(4, 13.5), QPointF(7.4, 8) });
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 120));
    p.drawPolygon(QPolygonF { QPointF(5.5, 4), QPointF(10.5, 4), QPointF(8, 7.5) });
    p.drawPolygon(QPolygonF { QPointF(8, 10), QPointF(10.8, 12.8), QPointF(5.2, 12.8) });
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(3, 1.5, 10, 1.2));
    p.drawRect(QRectF(3, 13.3, 10, 1.2));
}

// Sends each Glifo to its routine, with some routines shared (the four arrows, Incluir and
// Cancelar). There is no default branch, so an enumerator without a case leaves the image
// transparent.
void desenhar(QPainter& p, Glifo glifo)
{
    switch (glifo) {
    case Glifo::Primeiro:
    case Glifo::Anterior:
    case Glifo::Proximo:
    case Glifo::Ultimo:
        navegacao(p, glifo);
        break;
    case Glifo::Incluir:
        circuloComSinal(p, kVerde, true);
        break;
    case Glifo::Alterar:
        lapis(p);
        break;
    case Glifo::Excluir:
        lixeira(p);
        break;
    case Glifo::Localizar:
        lupa(p);
        break;
    case Glifo::Imprimir:
        impressora(p);
        break;
    case Glifo::Confirmar:
        confirmar(p);
        break;
    case Glifo::Cancelar:
        circuloComSinal(p, kVermelho, false);
        break;
    case Glifo::Sair:
        sair(p);
        break;
    case Glifo::Documento:
        documento(p);
        break;
    case Glifo::Pasta:
        pasta(p);
        break;
    case Glifo::Engrenagem:
        engrenagem(p);
        break;
    case Glifo::Calendario:
        calendario(p);
        break;
    case Glifo::Grafico:
        grafico(p);
        break;
    case Glifo::Pessoa:
        pessoa(p);
        break;
    case Glifo::Dinheiro:
        dinheiro(p);
        break;
    case Glifo::Disquete:
        disquete(p);
        break;
    case Glifo::OrdemAscendente:
        ordem(p, true);
        break;
    case Glifo::OrdemDescendente:
        ordem(p, false);
        break;
    case Glifo::CheckMarcado:
        caixaMarcacao(p, true);
        break;
    case Glifo::CheckDesmarcado:
        caixaMarcacao(p, false);
        break;
    case Glifo::RadioMarcado:
        botaoRadio(p, true);
        break;
    case Glifo::RadioDesmarcado:
        botaoRadio(p, false);
        break;
    case Glifo::Ampulheta:
        ampulheta(p);
        break;
    }
}

// Works on its own copy and returns it. Each pixel becomes the grey 128 + brightness/2 and keeps
// half its alpha: opaque black (gray 0, alpha 255) becomes 128 at alpha 127, and white becomes 255
// at alpha 127.
QImage desbotar(QImage imagem)
{
    for (int y = 0; y < imagem.height(); ++y) {
        // Format_ARGB32 holds one QRgb per pixel, so a scan line can be walked as width QRgb
        // values.
        auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        for (int x = 0; x < imagem.width(); ++x) {
            const int cinza = qGray(linha[x]);
            const int claro = 128 + cinza / 2;
            linha[x] = qRgba(claro, claro, claro, qAlpha(linha[x]) / 2);
        }
    }
    return imagem;
}

} // namespace

QPixmap DesenharGlifo(Glifo glifo, int tamanho, bool desabilitado)
{
    QImage imagem(tamanho, tamanho, QImage::Format_ARGB32);
    // A new QImage's pixels are undefined, so it is cleared first; whatever no routine covers
    // stays see-through.
    imagem.fill(Qt::transparent);
    {
        // The painter lives in its own block so it has ended before the image is faded or
        // converted.
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps the 16-unit grid onto the image: for tamanho 24 the factor is 1.5, so (16,16) lands
        // at (24,24) and a 0.8 pen becomes 1.2 pixels.
        p.scale(tamanho / 16.0, tamanho / 16.0);
        desenhar(p, glifo);
    }
    if (desabilitado) {
        // Straight (non-premultiplied) pixels so that fading the alpha keeps the grey right.
        imagem = desbotar(imagem);
    }
    return QPixmap::fromImage(imagem);
}

} // namespace sicom
