#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace sicom {

// Compact "Aguarde..." window with an optional thin progress gauge; the gauge shows only when
// the caller gave it a maximum other than 1 before showing the window. It hides for good when a
// dialog opens.
class TfrmAguardeVista : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);

    // Shows the window and paints it at once (the event loop is busy while the work runs).
    void MostrarAgora();

    QLabel* Img; // background picture
    QLabel* lblCaption;
    QProgressBar* Gauge;

public slots:
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    // A box or dialog that opens while the work runs takes the place of this window: it hides,
    // so that no part of it stays painted behind the box.
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace sicom
