/*
 * Builds a small frameless waiting window with a background picture, a bold white centred caption
 * and a thin progress bar, each placed at fixed coordinates in a 187 by 45 area. The constructor
 * installs the window as an event filter on the whole application, so any QDialog that shows while
 * this window is visible hides it. Each show resets the caption and uses the gauge's maximum to
 * decide whether the bar appears. MostrarAgora centres the window again and has it painted
 * straight away.
 */
#include "core/ui/UAguardeVista.h"

#include "core/ui/Aguarde.h"
#include "core/ui/PainelTitulo.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>

namespace sicom {

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(187, 45);
    // 220 of 255 gives an opacity of about 0.86, so the window is slightly see-through.
    setWindowOpacity(220.0 / 255.0);

    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(rect());
    Img->setPixmap(FundoAguarde(size()));

    lblCaption = new QLabel(QStringLiteral("Aguarde..."), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(19);
    fonte.setBold(true);
    lblCaption->setFont(fonte);
    lblCaption->setAlignment(Qt::AlignCenter);
    QPalette paleta = lblCaption->palette();
    paleta.setColor(QPalette::WindowText, Qt::white);
    lblCaption->setPalette(paleta);
    lblCaption->setGeometry(2, 4, 183, 30);

    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    // A range of 0..1 means "no gauge": FormShow hides the bar while the maximum is still 1. A
    // caller that wants the bar must set its own maximum before showing the window.
    Gauge->setRange(0, 1);
    Gauge->setValue(0);
    Gauge->setTextVisible(false);
    Gauge->setGeometry(4, 37, 179, 5);
    Gauge->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid rgb(190, 225, 225); background: rgb(30, 80, 80); }"
                       "QProgressBar::chunk { background-color: rgb(128, 255, 0); }"));

    CentralizarNaTela(this);
    qApp->installEventFilter(this);
}

bool TfrmAguardeVista::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::Show && isVisible() && qobject_cast<QDialog*>(object))
        hide();
    return QWidget::eventFilter(object, event);
}

void TfrmAguardeVista::FormShow()
{
    // This runs on every show, so a gauge that was shown once hides again if the maximum is later
    // set back to 1.
    Gauge->setVisible(Gauge->maximum() != 1);
    lblCaption->setText(QStringLiteral("Aguarde..."));
}

void TfrmAguardeVista::showEvent(QShowEvent* event)
{
    FormShow();
    QWidget::showEvent(event);
}

void TfrmAguardeVista::MostrarAgora()
{
    CentralizarNaTela(this);
    PintarJaJanela(this);
}

} // namespace sicom
