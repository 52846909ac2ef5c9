#include "core/ui/NavegacaoCampos.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace sicom {

void NavegacaoTeclado::Instalar(QWidget* campo)
{
    campo->installEventFilter(this);
}

bool NavegacaoTeclado::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(objeto);
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (widget && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down)) {
            // The chain also holds widgets that take no focus; step on to one that does.
            QWidget* atual = widget->nextInFocusChain();
            while (atual && atual != widget
                && !(atual->isEnabled() && atual->isVisible() && (atual->focusPolicy() & Qt::TabFocus)))
                atual = atual->nextInFocusChain();
            if (atual)
                atual->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (widget && tecla == Qt::Key_Up) {
            QWidget* atual = widget->previousInFocusChain();
            while (atual && atual != widget
                && !(atual->isEnabled() && atual->isVisible() && (atual->focusPolicy() & Qt::TabFocus)))
                atual = atual->previousInFocusChain();
            if (atual)
                atual->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace sicom
