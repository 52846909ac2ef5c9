#pragma once

#include <QApplication>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

namespace sicom {

// Asks the application to end once control returns to the message loop (a queued quit),
// and raises a flag that the program body checks before entering the loop.
void SolicitarFimDaAplicacao();
bool FimDaAplicacaoSolicitado();
void LimparFimDaAplicacao(); // tests

// Host of the global handler of uncaught errors. It has no state; one instance lives for the
// program's run once the first configuration look-up installed it.
class TfrmAppException : public QObject
{
public:
    using QObject::QObject;

    // Shows the message for one uncaught error and, for a broken link, reconnects.
    void AppException(QObject* sender, const std::exception& error);
};

extern TfrmAppException* frmAppException;

// Creates the handler's host once and installs it; later calls do nothing.
void verificaAppException();
bool AppExceptionInstalado();
void RemoverAppException(); // tests

// What windows call in their catch blocks, and what the application's notify() calls for
// errors that escape an event handler. Before the handler is installed, and for errors
// raised while it is already at work, the plain platform box is shown instead.
void TratarExcecao(const std::exception& error);

// Runs work and routes any error it raises to TratarExcecao; false when it raised.
bool ExecutarProtegido(const std::function<bool()>& work);

// Closes and reopens the shared connection after a broken link; the data module's owner sets
// it (the program body). Nothing happens while none is set.
void DefinirReconexao(std::function<void()> reconectar);

// The application: routes errors that escape event handlers to TratarExcecao, so that no
// error leaves the message loop.
class TSicomApplication : public QApplication
{
public:
    TSicomApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace sicom
