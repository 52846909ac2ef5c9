/*
 * Implements Dialogs with modal Qt message boxes and file dialogs whose parent is the active
 * window. Every box text goes through displayText, and each box is widened by LarguraDoTitulo
 * before exec so that its title fits. Message also logs the caption and text with qInfo. Question
 * and Choose get their answers from the button that was clicked.
 */
#include "core/ui/QtDialogs.h"

#include "core/base/MotivosEmPortugues.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace sicom {

namespace {
QWidget* parentWindow()
{
    // Null when no window of the program is active, and then the box has no parent.
    return QApplication::activeWindow();
}

// Messages carry the original line breaks as CR; a Qt box breaks lines only on LF. A reason a
// library gave in English is read in Portuguese.
QString displayText(QString text)
{
    text = MotivosEmPortugues(text);
    // CRLF is replaced first, so a pair becomes one LF rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}
} // namespace

void LarguraDoTitulo(QMessageBox& box)
{
    // With no title set, the application name is measured instead.
    const QString titulo = box.windowTitle().isEmpty() ? QApplication::applicationName() : box.windowTitle();
    // Room for the title-bar icon and buttons beside the text.
    const int largura = box.fontMetrics().horizontalAdvance(titulo) + 140;
    // Only a grid layout gets the spacer: a zero-height item in a new last row spanning every
    // column, whose minimum width keeps the box from shrinking. A title 200 px wide, for example,
    // asks for a 340 px row.
    if (auto* grade = qobject_cast<QGridLayout*>(box.layout()))
        grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grade->rowCount(), 0, 1, grade->columnCount());
}

void QtDialogs::Message(const QString& caption, const QString& text, MessageIcon icon)
{
    QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::Information:
        qtIcon = QMessageBox::Information;
        break;
    case MessageIcon::Warning:
        qtIcon = QMessageBox::Warning;
        break;
    case MessageIcon::Error:
        qtIcon = QMessageBox::Critical;
        break;
    case MessageIcon::Question:
        qtIcon = QMessageBox::Question;
        break;
    // None keeps NoIcon.
    case MessageIcon::None:
        break;
    }
    // Kept on the console too, so a support call can read what the user saw.
    qInfo("[%s] %s", qPrintable(caption), qPrintable(MotivosEmPortugues(text)));
    QMessageBox box(qtIcon, caption, displayText(text), QMessageBox::Ok, parentWindow());
    LarguraDoTitulo(box);
    box.exec();
}

bool QtDialogs::Question(const QString& caption, const QString& text)
{
    // With NoButton, only the two captioned buttons are added. Não is both the default and the
    // escape button, so Enter, Esc or closing the box all answer no, and the answer is true only
    // when Sim was clicked.
    QMessageBox box(QMessageBox::Question, caption, displayText(text), QMessageBox::NoButton, parentWindow());
    QPushButton* yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    LarguraDoTitulo(box);
    box.exec();
    return box.clickedButton() == yes;
}

QString QtDialogs::ChooseFolder(const QString& caption, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parentWindow(), caption, startFolder);
}

QString QtDialogs::ChooseSaveFile(const QString& caption, const QString& startPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), caption, startPath, filter);
}

QString QtDialogs::ChooseOpenFile(const QString& caption, const QString& startPath, const QString& filter)
{
    return QFileDialog::getOpenFileName(parentWindow(), caption, startPath, filter);
}

bool QtDialogs::LaunchUrl(const QString& url)
{
    // False when the platform could not open the URL.
    return QDesktopServices::openUrl(QUrl(url));
}

int QtDialogs::Choose(const QString& caption, const QString& text, MessageIcon icon,
    const QStringList& buttons, int defaultIndex)
{
    // Indexed by the integer value of the MessageIcon.
    static const QMessageBox::Icon icons[] = { QMessageBox::NoIcon, QMessageBox::Information,
        QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Question };
    QMessageBox box(icons[int(icon)], caption, displayText(text), QMessageBox::NoButton, parentWindow());
    QList<QAbstractButton*> added;
    for (const QString& label : buttons)
        added << box.addButton(label, QMessageBox::ActionRole);
    // A defaultIndex outside the list leaves the box with no default button.
    if (defaultIndex >= 0 && defaultIndex < added.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(added[defaultIndex]));
    LarguraDoTitulo(box);
    box.exec();
    // The position of the clicked button among the added ones, or -1 when it is none of them.
    return int(added.indexOf(box.clickedButton()));
}

} // namespace sicom
