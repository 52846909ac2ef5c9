#pragma once

// The Firebird server of the firebird3.0-server package, run by a test as a plain child process
// on a free port of 127.0.0.1. Its configuration, security database (holding the logins the
// test asks for), lock files and INTL module live in a temporary folder, so nothing of the
// machine's own installation is used or changed and no system service is involved. It is
// stopped when the object goes away, and the kernel kills it if the test program dies first.

#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace sicom::test {

class ServidorFirebird
{
public:
    struct Login
    {
        QString usuario;
        QString senha;
    };

    ServidorFirebird() = default;
    ~ServidorFirebird();
    ServidorFirebird(const ServidorFirebird&) = delete;
    ServidorFirebird& operator=(const ServidorFirebird&) = delete;

    // The package's server program; empty when the package is not installed.
    static QString Programa();

    // Creates the security database with the logins and starts the server. Returns an empty
    // text when it answers on its port, else why it could not be started.
    QString Iniciar(const QList<Login>& logins);
    void Parar(); // SIGTERM, then SIGKILL when it does not end in time
    // Stops the server and starts it again on the same port, as a server restarted by its
    // administrator: the clients' open connections are gone. Empty when it answers again.
    QString Reiniciar();
    bool EmExecucao() const { return m_processo.state() != QProcess::NotRunning; }
    // Freezes the server process (SIGSTOP), as a cut cable or a hung machine looks to a client,
    // and lets it go on (SIGCONT). Parar lets a frozen server go on first.
    void Congelar();
    void Descongelar();

    int Porta() const { return m_porta; }
    QString Servidor() const; // "localhost/<port>", as GORV.INI's Servidor names it
    QString Saida() const; // what the server printed (for failure reports)

private:
    QString EscreverConfiguracao();
    QString CriarSegurancaBancoDados(const QList<Login>& logins);
    QProcessEnvironment Ambiente() const;

    QTemporaryDir m_pasta;
    QProcess m_processo;
    int m_porta = 0;
};

} // namespace sicom::test
