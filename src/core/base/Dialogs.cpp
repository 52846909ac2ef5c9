/*
 * Holds the one process-wide Dialogs implementation and the two kinds that show no window.
 * dialogs() reads a lazily created static that starts as a ConsoleDialogs, and installDialogs
 * swaps it and returns the old one, which ScopedScriptedDialogs keeps so it can restore it on
 * destruction. Information, Warning, Error and the default Choose all end in the virtual Message,
 * and OpenUrl ends in LaunchUrl plus its own failure box.
 */
#include "core/base/Dialogs.h"

#include "core/base/MotivosEmPortugues.h"

#include <QDebug>
#include <QDir>
#include <QUrl>

namespace sicom {

namespace {
std::unique_ptr<Dialogs>& installed()
{
    // Created on first use, so dialogs() works before any program installs its own.
    static std::unique_ptr<Dialogs> instance = std::make_unique<ConsoleDialogs>();
    return instance;
}
} // namespace

Dialogs& dialogs()
{
    return *installed();
}

std::unique_ptr<Dialogs> installDialogs(std::unique_ptr<Dialogs> dialogs)
{
    std::unique_ptr<Dialogs> previous = std::move(installed());
    // Null falls back to a ConsoleDialogs, so the held pointer is never left empty after the move
    // and dialogs() can dereference it without a check.
    installed() = dialogs ? std::move(dialogs) : std::make_unique<ConsoleDialogs>();
    return previous;
}

void Dialogs::Information(const QString& text, const QString& caption)
{
    Message(caption, text, MessageIcon::Information);
}

void Dialogs::Warning(const QString& text, const QString& caption)
{
    Message(caption, text, MessageIcon::Warning);
}

void Dialogs::Error(const QString& text, const QString& caption)
{
    Message(caption, text, MessageIcon::Error);
}

bool Dialogs::OpenUrl(const QString& url)
{
    if (LaunchUrl(url))
        return true;
    // A file that was written and only fails to open is no failure of the work: a warning.
    if (QUrl(url).isLocalFile())
        Warning(OpenUrlFailure(url));
    else
        Error(OpenUrlFailure(url));
    return false;
}

QString Dialogs::OpenUrlFailure(const QString& url)
{
    const QUrl endereco(url);
    // A file: URL is shown as a local path with native separators; any other address is shown as
    // given.
    if (endereco.isLocalFile())
        return QStringLiteral(
            "Não foi possível abrir o arquivo:\r%1\r\rO arquivo foi gravado; verifique se há "
            "um programa para abrir arquivos deste tipo ou abra-o pela pasta onde está.")
            .arg(QDir::toNativeSeparators(endereco.toLocalFile()));
    return QStringLiteral("Não foi possível abrir o endereço:\r%1\r\rVerifique se há um navegador padrão "
                          "configurado neste computador ou copie o endereço para o navegador.")
        .arg(url);
}

int Dialogs::Choose(
    const QString& caption, const QString& text, MessageIcon icon, const QStringList&, int defaultIndex)
{
    // The buttons are ignored and the default index is reported as chosen.
    Message(caption, text, icon);
    return defaultIndex;
}

// ---- console

void ConsoleDialogs::Message(const QString& caption, const QString& text, MessageIcon)
{
    // The icon is not printed; the text passes through MotivosEmPortugues, as it does in the
    // scripted records.
    qInfo("[%s] %s", qPrintable(caption), qPrintable(MotivosEmPortugues(text)));
}

bool ConsoleDialogs::Question(const QString& caption, const QString& text)
{
    // Answers No without waiting, the same default button the interface names.
    qInfo("[%s] %s (Não)", qPrintable(caption), qPrintable(MotivosEmPortugues(text)));
    return false;
}

QString ConsoleDialogs::ChooseFolder(const QString&, const QString&)
{
    return QString();
}

QString ConsoleDialogs::ChooseSaveFile(const QString&, const QString&, const QString&)
{
    return QString();
}

QString ConsoleDialogs::ChooseOpenFile(const QString&, const QString&, const QString&)
{
    return QString();
}

bool ConsoleDialogs::LaunchUrl(const QString& url)
{
    qInfo("%s", qPrintable(url));
    // Prints the address but reports failure, so OpenUrl still adds its box.
    return false;
}

// ---- scripted

void ScriptedDialogs::Message(const QString& caption, const QString& text, MessageIcon icon)
{
    // Stores the text after MotivosEmPortugues, so Saw must be given that form.
    records.append({ QStringLiteral("message"), caption, MotivosEmPortugues(text), icon });
}

bool ScriptedDialogs::Question(const QString& caption, const QString& text)
{
    records.append({ QStringLiteral("question"), caption, MotivosEmPortugues(text), MessageIcon::Question });
    // Answers are consumed from the front; an empty queue answers No.
    return questionAnswers.isEmpty() ? false : questionAnswers.takeFirst();
}

QString ScriptedDialogs::ChooseFolder(const QString& caption, const QString& startFolder)
{
    records.append({ QStringLiteral("folder"), caption, startFolder, MessageIcon::None });
    // The three pickers share pickerAnswers in call order; their record text is the start path,
    // untransformed.
    return pickerAnswers.isEmpty() ? QString() : pickerAnswers.takeFirst();
}

QString ScriptedDialogs::ChooseSaveFile(const QString& caption, const QString& startPath, const QString&)
{
    records.append({ QStringLiteral("savefile"), caption, startPath, MessageIcon::None });
    return pickerAnswers.isEmpty() ? QString() : pickerAnswers.takeFirst();
}

QString ScriptedDialogs::ChooseOpenFile(const QString& caption, const QString& startPath, const QString&)
{
    records.append({ QStringLiteral("openfile"), caption, startPath, MessageIcon::None });
    return pickerAnswers.isEmpty() ? QString() : pickerAnswers.takeFirst();
}

bool ScriptedDialogs::LaunchUrl(const QString& url)
{
    records.append({ QStringLiteral("url"), QString(), url, MessageIcon::None });
    return openUrlResult;
}

int ScriptedDialogs::Choose(const QString& caption, const QString& text, MessageIcon icon,
    const QStringList& buttons, int defaultIndex)
{
    records.append({ QStringLiteral("choice"), caption, MotivosEmPortugues(text), icon });
    // choiceButtons gains one entry per Choose call, so its index follows the "choice" records
    // only.
    choiceButtons.append(buttons);
    return choiceAnswers.isEmpty() ? defaultIndex : choiceAnswers.takeFirst();
}

QStringList ScriptedDialogs::Texts() const
{
    QStringList texts;
    for (const Record& record : records)
        texts << record.text;
    return texts;
}

// Whole-text equality, not a substring match.
bool ScriptedDialogs::Saw(const QString& text) const
{
    return Texts().contains(text);
}

ScopedScriptedDialogs::ScopedScriptedDialogs()
{
    auto scripted = std::make_unique<ScriptedDialogs>();
    // The pointer is taken before ownership moves; it stays valid only until something else
    // installs over it.
    m_scripted = scripted.get();
    m_previous = installDialogs(std::move(scripted));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs()
{
    // Putting the earlier one back destroys the scripted instance together with its records.
    installDialogs(std::move(m_previous));
}

} // namespace sicom
