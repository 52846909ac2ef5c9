#pragma once

#include <QWidget>

namespace sicom {

// The annex catalogue ("Anexos"): a child window of the main window from which the court's
// annex reports are chosen. It destroys itself when closed and clears its global instance.
class TFrmAnexos : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmAnexos(QWidget* parent = nullptr);
    ~TFrmAnexos() override;

    // Creates the window into the global instance (the main window's factory).
    static TFrmAnexos* Criar();
};

extern TFrmAnexos* FrmAnexos;

} // namespace sicom
