#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace sicom {

enum class MessageIcon { None, Information, Warning, Error, Question };

// Every message box, question, folder or file picker and "open this page" goes through
// this interface: the program installs the Qt implementation (QtDialogs, core/ui), tests a
// scripted one.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message box with one OK button.
    virtual void Message(const QString& caption, const QString& text, MessageIcon icon) = 0;
    // A Yes/No question; No is the default button. Returns true for Yes.
    virtual bool Question(const QString& caption, const QString& text) = 0;
    // A folder picker; empty when cancelled.
    virtual QString ChooseFolder(const QString& caption, const QString& startFolder) = 0;
    // A file picker for saving (filter in Qt form, "PDF (*.pdf)"); empty when cancelled.
    virtual QString ChooseSaveFile(const QString& caption, const QString& startPath, const QString& filter)
        = 0;
    // A file picker for opening; empty when cancelled.
    virtual QString ChooseOpenFile(const QString& caption, const QString& startPath, const QString& filter)
        = 0;
    // A message box with the given buttons, left to right; returns the index of the button
    // pressed, -1 when the box was closed without one. The base shows a plain message.
    virtual int Choose(const QString& caption, const QString& text, MessageIcon icon,
        const QStringList& buttons, int defaultIndex);

    // Shorthands with the captions the program uses.
    void Information(const QString& text, const QString& caption = QStringLiteral("Informação"));
    void Warning(const QString& text, const QString& caption = QStringLiteral("Atenção"));
    void Error(const QString& text, const QString& caption = QStringLiteral("Erro"));

    // Opens a web address in the default browser, or a local file (a file: URL) in the program
    // the system gives its type. A failure is told to the user here, in an error box, so no
    // caller can leave it unsaid; returns false then.
    bool OpenUrl(const QString& url);
    // What that box says.
    static QString OpenUrlFailure(const QString& url);

protected:
    // Asks the system to open the address; false when that failed. Tells the user nothing.
    virtual bool LaunchUrl(const QString& url) = 0;
};

// The installed implementation; never null (a ConsoleDialogs until a program installs its own).
Dialogs& dialogs();
// Installs an implementation (null: a ConsoleDialogs) and returns the previous one.
std::unique_ptr<Dialogs> installDialogs(std::unique_ptr<Dialogs> dialogs);

// What a program without windows gets until it installs another implementation (the program
// installs the Qt one at start): messages go to the console, questions get No, pickers an
// empty answer, a choice its default button. Never waits for anyone.
class ConsoleDialogs : public Dialogs
{
public:
    void Message(const QString& caption, const QString& text, MessageIcon icon) override;
    bool Question(const QString& caption, const QString& text) override;
    QString ChooseFolder(const QString& caption, const QString& startFolder) override;
    QString ChooseSaveFile(const QString& caption, const QString& startPath, const QString& filter) override;
    QString ChooseOpenFile(const QString& caption, const QString& startPath, const QString& filter) override;

protected:
    bool LaunchUrl(const QString& url) override;
};

// Records every dialog and answers from a script; unanswered questions get No, pickers
// get an empty answer. Never shows a window, so a test can never hang on it.
class ScriptedDialogs : public Dialogs
{
public:
    struct Record
    {
        QString kind; // "message", "question", "folder", "savefile", "openfile", "url"
        QString caption;
        QString text;
        MessageIcon icon = MessageIcon::None;
    };

    void Message(const QString& caption, const QString& text, MessageIcon icon) override;
    bool Question(const QString& caption, const QString& text) override;
    QString ChooseFolder(const QString& caption, const QString& startFolder) override;
    QString ChooseSaveFile(const QString& caption, const QString& startPath, const QString& filter) override;
    QString ChooseOpenFile(const QString& caption, const QString& startPath, const QString& filter) override;
    int Choose(const QString& caption, const QString& text, MessageIcon icon, const QStringList& buttons,
        int defaultIndex) override;

    QList<bool> questionAnswers; // consumed in order
    QList<int> choiceAnswers; // button indexes, consumed in order; unanswered -> the default
    QList<QStringList> choiceButtons; // the buttons of each "choice" record, in order
    QStringList pickerAnswers; // consumed in order by the pickers
    bool openUrlResult = true;
    QList<Record> records;

    QStringList Texts() const; // every recorded text, in order
    bool Saw(const QString& text) const; // a recorded text equals text

protected:
    bool LaunchUrl(const QString& url) override; // records "url", answers openUrlResult
};

// Installs a ScriptedDialogs for a scope (tests) and restores the previous one after.
class ScopedScriptedDialogs
{
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScriptedDialogs& operator*() { return *m_scripted; }
    ScriptedDialogs* operator->() { return m_scripted; }

private:
    ScriptedDialogs* m_scripted;
    std::unique_ptr<Dialogs> m_previous;
};

} // namespace sicom
