#include "core/ui/NavegacaoCampos.h"

#include "core/base/Dialogs.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QValidator>
#include <QWidget>

namespace sicom {

namespace {

// A control the keys step onto: one that takes what is typed. The look-up button beside a code
// field and a read-only field are passed by, so the digits typed next are never lost on them.
bool RecebeDigitacao(const QWidget* campo)
{
    if (!campo->isEnabled() || !campo->isVisible() || !(campo->focusPolicy() & Qt::TabFocus))
        return false;
    if (qobject_cast<const QToolButton*>(campo))
        return false;
    if (auto* edit = qobject_cast<const QLineEdit*>(campo))
        return !edit->isReadOnly();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(campo))
        return !memo->isReadOnly();
    return true;
}

// A paste into a field that takes only some characters (digits, a date, an amount): what fits
// goes in, in order, the rest is left out ("1.234.567" gives 1234567 in a number field); when
// nothing fits, the user is told why nothing happened. True when the paste was handled here.
bool ColarFiltrado(QLineEdit* campo)
{
    const QValidator* validador = campo->validator();
    if (!validador || campo->isReadOnly())
        return false;
    const QString colado = QGuiApplication::clipboard()->text();
    if (colado.isEmpty())
        return false;
    QString antes = campo->text();
    int posicao = campo->cursorPosition();
    if (campo->hasSelectedText()) {
        posicao = campo->selectionStart();
        antes.remove(posicao, campo->selectedText().size());
    }
    QString aceito;
    for (const QChar c : colado) {
        QString tentativa = antes;
        tentativa.insert(posicao, aceito + c);
        int cursor = posicao + aceito.size() + 1;
        if (validador->validate(tentativa, cursor) != QValidator::Invalid)
            aceito += c;
    }
    if (aceito.isEmpty()) {
        dialogs().Warning(
            QStringLiteral("O texto colado não cabe neste campo: \"%1\".").arg(colado.trimmed()));
        return true;
    }
    if (aceito == colado)
        return false; // the field's own paste, with its undo
    QString depois = antes;
    depois.insert(posicao, aceito);
    campo->setText(depois);
    campo->setCursorPosition(posicao + aceito.size());
    return true;
}

} // namespace

void NavegacaoTeclado::Instalar(QWidget* campo)
{
    campo->installEventFilter(this);
}

bool NavegacaoTeclado::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste))
        if (auto* campo = qobject_cast<QLineEdit*>(objeto); campo && ColarFiltrado(campo))
            return true;
    if (evento->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(objeto);
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (widget && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down)) {
            // The chain also holds widgets that take no focus; step on to one that does.
            QWidget* atual = widget->nextInFocusChain();
            while (atual && atual != widget && !RecebeDigitacao(atual))
                atual = atual->nextInFocusChain();
            if (atual)
                atual->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (widget && tecla == Qt::Key_Up) {
            QWidget* atual = widget->previousInFocusChain();
            while (atual && atual != widget && !RecebeDigitacao(atual))
                atual = atual->previousInFocusChain();
            if (atual)
                atual->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace sicom
