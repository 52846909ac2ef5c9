/*
 * Builds the small wait window and two helpers shared by wait windows: a gradient background
 * picture and an immediate paint. The constructor places every child at fixed pixel positions in a
 * 238 by 51 frame, the background label first so that the later labels and bar are drawn above it.
 * MostrarAgora centres the window again and paints it at once, because the work that follows keeps
 * the event loop from painting.
 */
#include "core/ui/Aguarde.h"

#include "core/ui/Glifos.h"
#include "core/ui/PainelTitulo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>

namespace sicom {

namespace {

// Makes a white-text Tahoma label at a fixed pixel size and geometry; the colour goes through the
// palette's WindowText role.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int pixels, bool negrito, bool italico,
    Qt::Alignment alinhamento, const QRect& area)
{
    auto* label = new QLabel(texto, pai);
    label->setObjectName(QLatin1String(nome));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    fonte.setItalic(italico);
    label->setFont(fonte);
    label->setAlignment(alinhamento);
    QPalette paleta = label->palette();
    paleta.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(paleta);
    label->setGeometry(area);
    return label;
}

} // namespace

QPixmap FundoAguarde(const QSize& tamanho)
{
    QPixmap fundo(tamanho);
    fundo.fill(Qt::transparent);
    QPainter p(&fundo);
    QLinearGradient gradiente(0, 0, 0, tamanho.height());
    gradiente.setColorAt(0, QColor(83, 166, 167));
    gradiente.setColorAt(1, QColor(40, 105, 105));
    p.fillRect(fundo.rect(), gradiente);
    p.setPen(QColor(190, 225, 225));
    // The outline rectangle is shrunk by one pixel on the right and bottom, because an outline of
    // the full rect would fall outside the picture on those two sides.
    p.drawRect(fundo.rect().adjusted(0, 0, -1, -1));
    return fundo;
}

void PintarJaJanela(QWidget* janela)
{
    janela->show();
    janela->raise();
    janela->repaint();
    // Pending paint and layout events are handled here while clicks and keys stay queued, so no
    // user action runs before the work starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TFrmAguarde::TFrmAguarde(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmAguarde"));
    setFixedSize(238, 51);
    // 220 out of 255: the window is slightly see-through.
    setWindowOpacity(220.0 / 255.0);

    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    // Created first and covering the whole window, so it lies beneath every child created after
    // it.
    Img->setGeometry(rect());
    Img->setPixmap(FundoAguarde(size()));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, 48, 48);
    Image1->setPixmap(DesenharGlifo(Glifo::Ampulheta, 48));

    Label2 = rotulo(this, "Label2", QStringLiteral("Aguarde..."), 9, true, false,
        Qt::AlignRight | Qt::AlignTop, QRect(140, 2, 94, 11));
    Label1 = rotulo(this, "Label1", QStringLiteral("Calculando..."), 13, true, true, Qt::AlignCenter,
        QRect(52, 12, 182, 18));
    label_detalhe
        = rotulo(this, "label_detalhe", QString(), 11, false, false, Qt::AlignCenter, QRect(52, 31, 182, 15));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(52, 46, 182, 4);
    ProgressBar1->setTextVisible(false);
    // Four pixels high with no text, it fits under the detail line; callers that show progress
    // must show it themselves.
    ProgressBar1->hide();

    // MostrarAgora centres again just before showing.
    CentralizarNaTela(this);
}

void TFrmAguarde::MostrarAgora()
{
    CentralizarNaTela(this);
    PintarJaJanela(this);
}

} // namespace sicom
