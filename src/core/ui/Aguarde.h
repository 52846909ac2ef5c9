#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace sicom {

// Small borderless "please wait" window shown while long work runs on the user-interface
// thread. The caller sets Label1 (title) and label_detalhe (detail), calls MostrarAgora so that
// the window is on screen before the work starts, does the work and closes or deletes it.
class TFrmAguarde : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget* parent = nullptr);

    // Shows the window and paints it at once (the event loop is busy while the work runs).
    void MostrarAgora();

    QLabel* Img; // background picture
    QLabel* Image1; // hourglass at the left
    QLabel* Label2; // "Aguarde..."
    QLabel* Label1; // title
    QLabel* label_detalhe; // detail, under the title
    QProgressBar* ProgressBar1; // hidden unless a caller shows progress
};

// Background of the wait windows: a teal gradient with a light rim.
QPixmap FundoAguarde(const QSize& tamanho);
// Paints a shown top-level window now, without letting user input through.
void PintarJaJanela(QWidget* janela);

} // namespace sicom
