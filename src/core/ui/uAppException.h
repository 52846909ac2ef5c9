#pragma once

// The request to end the program lives below the windows (any layer may make it); it is
// included here because the handler and the program body use it together.
#include "core/base/FimAplicacao.h"

#include <QApplication>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

namespace sicom {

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

// Makes every configuration look-up (camIniUsuario) call verificaAppException, so that the
// handler is in place from the first one on. The application's constructor does this.
void InstalarAppExceptionNaConfiguracao();

// What windows call in their catch blocks, and what the application's notify() calls for
// errors that escape an event handler. Before the handler is installed, and for errors
// raised while it is already at work, the plain platform box is shown instead.
void TratarExcecao(const std::exception& error);

// Runs work and routes any error it raises to TratarExcecao; false when it raised.
bool ExecutarProtegido(const std::function<bool()>& work);

// A handler for a signal that runs the action through ExecutarProtegido.
inline std::function<void()> Protegido(std::function<void()> acao)
{
    return [acao = std::move(acao)] {
        ExecutarProtegido([&acao] {
            acao();
            return true;
        });
    };
}

// The opening work of a window, run at its first showing only; an error reaches the global
// handling and leaves the window open.
void NaPrimeiraExibicao(bool& mostrada, const std::function<void()>& abertura);

// Closes and reopens the shared connection after a broken link; the data module's owner sets
// it (the program body). Nothing happens while none is set.
void DefinirReconexao(std::function<void()> reconectar);

class TConexao;
// The reconnection of a broken link: closes and reopens the connection; a connection that does
// not open is reported with the start-up message (the database, "Motivo: ..."), not the
// engine's bare text. Returns whether it is open again.
bool ReabrirConexao(TConexao& conexao);

// The application: installs the Qt dialogs and the handler's hook on the configuration
// look-up, and routes errors that escape event handlers to TratarExcecao, so that no error
// leaves the message loop.
class TSicomApplication : public QApplication
{
public:
    TSicomApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace sicom
