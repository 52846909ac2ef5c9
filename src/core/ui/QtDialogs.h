#pragma once

#include "core/base/Dialogs.h"

class QMessageBox;

namespace sicom {

// Widens a box whose text is shorter than its title, so that the title bar shows the whole
// title ("TCE/MS - SICOM") instead of cutting it.
void LarguraDoTitulo(QMessageBox& box);

// The dialogs of the program: Qt message boxes and file pickers over the active window. The
// program installs it at start (TSicomApplication); below the windows nothing knows about it.
class QtDialogs : public Dialogs
{
public:
    void Message(const QString& caption, const QString& text, MessageIcon icon) override;
    bool Question(const QString& caption, const QString& text) override;
    QString ChooseFolder(const QString& caption, const QString& startFolder) override;
    QString ChooseSaveFile(const QString& caption, const QString& startPath, const QString& filter) override;
    QString ChooseOpenFile(const QString& caption, const QString& startPath, const QString& filter) override;
    int Choose(const QString& caption, const QString& text, MessageIcon icon, const QStringList& buttons,
        int defaultIndex) override;

protected:
    bool LaunchUrl(const QString& url) override;
};

} // namespace sicom
