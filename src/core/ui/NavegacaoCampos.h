#pragma once

// Moving between the entry fields of a window with the keyboard, as every window of the suite does.

#include <QObject>

class QWidget;

namespace sicom {

// A field is left for another field of its window (its "exit" runs), not for a popup or for
// another window coming to the front, such as the search that the exit itself opens.
inline bool SaidaParaOutroCampo(Qt::FocusReason motivo)
{
    return motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason;
}

// Enter and Down move the focus to the next control that takes input (not a look-up button, not a
// read-only field), Up to the previous one. A paste into a field that takes only some characters
// keeps what fits, or says that nothing did.
class NavegacaoTeclado : public QObject
{
public:
    explicit NavegacaoTeclado(QObject* parent)
        : QObject(parent)
    {
    }
    void Instalar(QWidget* campo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace sicom
