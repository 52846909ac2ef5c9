#pragma once

// For the window test programs only: a grid cell typed into as a user does.

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace sicom::test {

// Types texto over celula of grade (its first key opens the cell editor, as in the windows) and
// presses Enter; returns the editor's text before Enter. With tela and SICOM_CAPTURAS set, the grid
// is saved there as tela.png while the editor is open.
inline QString DigitarNaGrade(
    QTableView* grade, const QModelIndex& celula, const QString& texto, const QString& tela = {})
{
    grade->setCurrentIndex(celula);
    grade->setFocus();
    QTest::keyClick(grade, texto.at(0).toLatin1());
    QLineEdit* editor = nullptr;
    for (QLineEdit* aberto : grade->findChildren<QLineEdit*>(QStringLiteral("EditorCelula")))
        if (aberto->isVisible())
            editor = aberto;
    if (!editor)
        return QStringLiteral("<sem editor>");
    QTest::keyClicks(editor, texto.mid(1));
    const QString digitado = editor->text();
    if (!tela.isEmpty() && qEnvironmentVariableIsSet("SICOM_CAPTURAS"))
        grade->grab().save(
            QDir(qEnvironmentVariable("SICOM_CAPTURAS")).filePath(tela + QStringLiteral(".png")));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits the cell on its next turn
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return digitado;
}

} // namespace sicom::test
