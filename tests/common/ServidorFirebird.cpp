/*
 * Runs a private Firebird server for a test and stops it again. Iniciar prepares the temporary
 * folder: firebird.conf, an empty databases.conf, the lock and intl folders, a copy of the INTL
 * module, and a security database filled through an embedded isql-fb. It then starts the server
 * and polls its port until it answers, making up to three attempts. Reiniciar, Congelar,
 * Descongelar and Parar all act on the same m_processo, so the environment, log file and child
 * settings from Iniciar carry over to them. The port in m_porta is only known after Iniciar.
 */
#include "common/ServidorFirebird.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sicom::test {

namespace {

const QString kServidor = QStringLiteral("/usr/sbin/firebird");

// The package's root folder (firebird.msg, intl/): /usr/lib/<multiarch>/firebird/3.0.
QString raizDoPacote()
{
    // Looks at every subfolder of /usr/lib and returns the first one, in entryList's name order,
    // whose firebird/3.0 holds intl/libfbintl.so; if none does, the result is empty.
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString& pasta : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString raiz = lib.filePath(pasta + QStringLiteral("/firebird/3.0"));
        if (QFileInfo::exists(raiz + QStringLiteral("/intl/libfbintl.so")))
            return raiz;
    }
    return QString();
}

// A port of 127.0.0.1 that nobody listens on right now.
int portaLivre()
{
    // Binding port 0 lets the kernel choose a free port, and getsockname reads it back. The socket
    // is then closed, so another program can take the port before the server binds it. The result
    // is 0 when any call fails.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in endereco {};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = 0;
    socklen_t tamanho = sizeof endereco;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0)
        porta = ntohs(endereco.sin_port);
    ::close(s);
    return porta;
}

// Returns true only when a connect to the port on loopback succeeds, meaning something is
// listening there.
bool atende(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in endereco {};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = htons(static_cast<uint16_t>(porta));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0;
    ::close(s);
    return ok;
}

// Returns true only when the file opened, was truncated and took every byte. Empty content leaves
// an empty file, which is how databases.conf is written.
bool escrever(const QString& caminho, const QByteArray& conteudo)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && arquivo.write(conteudo) == conteudo.size();
}

// Doubles each single quote and wraps the text in quotes, so a'b becomes 'a''b'.
QString literalSql(const QString& texto)
{
    QString t = texto;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

ServidorFirebird::~ServidorFirebird()
{
    Parar();
}

QString ServidorFirebird::Programa()
{
    // Empty when either the binary is not executable or the package root is not found, because
    // Iniciar needs both.
    return QFileInfo(kServidor).isExecutable() && !raizDoPacote().isEmpty() ? kServidor : QString();
}

QString ServidorFirebird::Servidor() const
{
    // Before Iniciar has chosen a port, this gives localhost/0.
    return QStringLiteral("localhost/%1").arg(m_porta);
}

QString ServidorFirebird::Saida() const
{
    // Reads servidor.log, where m_processo's output goes; empty when that file cannot be opened.
    QFile arquivo(m_pasta.filePath(QStringLiteral("servidor.log")));
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(arquivo.readAll()) : QString();
}

QProcessEnvironment ServidorFirebird::Ambiente() const
{
    // FIREBIRD moves the configuration root (firebird.conf, databases.conf, intl/) to the
    // private folder; FIREBIRD_LOCK its lock files; FIREBIRD_MSG points back at the package's
    // message file.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"), m_pasta.path());
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), m_pasta.filePath(QStringLiteral("lock")));
    // Empty when raizDoPacote finds no package, which Iniciar rules out first through Programa.
    ambiente.insert(QStringLiteral("FIREBIRD_MSG"), raizDoPacote());
    return ambiente;
}

QString ServidorFirebird::CriarSegurancaBancoDados(const QList<Login>& logins)
{
    // isql-fb attaches without a server (embedded) under the private configuration, so the
    // logins go into the private security database and nowhere else.
    QString script = QStringLiteral("CREATE DATABASE %1 USER 'SYSDBA';\n")
                         .arg(literalSql(m_pasta.filePath(QStringLiteral("security3.fdb"))));
    // The user name goes in unquoted, as an identifier; only the password is quoted as a literal.
    for (const Login& login : logins)
        script += QStringLiteral("CREATE USER %1 PASSWORD %2 USING PLUGIN Srp;\n")
                      .arg(login.usuario, literalSql(login.senha));
    script += QStringLiteral("COMMIT;\nQUIT;\n");

    QProcess isql;
    isql.setProcessEnvironment(Ambiente());
    // With -b, isql-fb stops at the first error, so a failed statement shows up in its exit code.
    isql.start(QStringLiteral("isql-fb"), { QStringLiteral("-q"), QStringLiteral("-b") });
    if (!isql.waitForStarted(10000))
        return QStringLiteral("isql-fb não iniciou: %1").arg(isql.errorString());
    isql.write(script.toUtf8());
    // Closing stdin gives isql-fb end of input even if QUIT is not reached.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000)) {
        // Kills a hung isql-fb and waits for it, so no child is left behind.
        isql.kill();
        isql.waitForFinished();
        return QStringLiteral("isql-fb não terminou ao criar a base de segurança");
    }
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        return QStringLiteral("isql-fb falhou ao criar a base de segurança: %1")
            .arg(QString::fromLocal8Bit(isql.readAllStandardError() + isql.readAllStandardOutput()));
    return QString();
}

QString ServidorFirebird::EscreverConfiguracao()
{
    const QString pasta = m_pasta.path();
    const QByteArray conf = QStringLiteral("RemoteServicePort = %1\n"
                                           "RemoteBindAddress = 127.0.0.1\n"
                                           "ServerMode = Super\n"
                                           "SecurityDatabase = %2/security3.fdb\n"
                                           "AuthServer = Srp\n"
                                           "UserManager = Srp\n")
                                .arg(m_porta)
                                .arg(pasta)
                                .toUtf8();
    if (!escrever(pasta + QStringLiteral("/firebird.conf"), conf))
        return QStringLiteral("não foi possível escrever %1/firebird.conf").arg(pasta);
    return QString();
}

QString ServidorFirebird::Iniciar(const QList<Login>& logins)
{
    if (Programa().isEmpty())
        return QStringLiteral("o pacote firebird3.0-server não está instalado (%1)").arg(kServidor);
    if (!m_pasta.isValid())
        return QStringLiteral("pasta temporária: %1").arg(m_pasta.errorString());

    const QString pasta = m_pasta.path();
    // This first write happens while m_porta is still 0; the loop below rewrites the file with the
    // chosen port.
    if (const QString falha = EscreverConfiguracao(); !falha.isEmpty())
        return falha;
    if (!escrever(pasta + QStringLiteral("/databases.conf"), QByteArray())
        || !QDir().mkpath(pasta + QStringLiteral("/lock")) || !QDir().mkpath(pasta + QStringLiteral("/intl")))
        return QStringLiteral("não foi possível preparar a configuração em %1").arg(pasta);
    // The engine finds its character sets through $FIREBIRD/intl and refuses a module whose
    // real path differs from that (a symbolic link), so the module is copied.
    if (!QFile::copy(raizDoPacote() + QStringLiteral("/intl/libfbintl.so"),
            pasta + QStringLiteral("/intl/libfbintl.so")))
        return QStringLiteral("não foi possível copiar o módulo INTL do Firebird");
    if (const QString falha = CriarSegurancaBancoDados(logins); !falha.isEmpty())
        return falha;

    // Another program may take the free port before the server binds it: then a new one.
    QString falha;
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // Each attempt takes a new free port, because a failed attempt may have lost its port to
        // another program.
        m_porta = portaLivre();
        if (m_porta <= 0)
            return QStringLiteral("nenhuma porta livre em 127.0.0.1");
        if (falha = EscreverConfiguracao(); !falha.isEmpty())
            return falha;
        m_processo.setProcessEnvironment(Ambiente());
        m_processo.setProcessChannelMode(QProcess::MergedChannels);
        // The log file is truncated by default, so Saida shows only the latest attempt or restart.
        m_processo.setStandardOutputFile(pasta + QStringLiteral("/servidor.log"));
        m_processo.setStandardInputFile(QProcess::nullDevice());
        // Dies with the test program, even when that one crashes.
        m_processo.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_processo.start(kServidor, {});
        if (!m_processo.waitForStarted(10000))
            return QStringLiteral("%1 não iniciou: %2").arg(kServidor, m_processo.errorString());

        const QDeadlineTimer prazo(30000);
        bool terminou = false;
        // Every 100 ms it tries a connection and then waits up to 100 ms for the process to exit,
        // for at most 30 s in all.
        while (!prazo.hasExpired() && !terminou) {
            if (atende(m_porta))
                return QString();
            terminou = m_processo.waitForFinished(100);
        }
        falha = terminou ? QStringLiteral("%1 terminou ao iniciar (código %2): %3")
                               .arg(kServidor)
                               .arg(m_processo.exitCode())
                               .arg(Saida())
                         : QStringLiteral("%1 não atendeu na porta %2 em 30 s: %3")
                               .arg(kServidor)
                               .arg(m_porta)
                               .arg(Saida());
        // Stops a server that is still running but silent before the next attempt. After the third
        // failure, the last reason is returned.
        Parar();
    }
    return falha;
}

QString ServidorFirebird::Reiniciar()
{
    Parar();
    // The process keeps the settings from Iniciar, and firebird.conf still names m_porta, so
    // clients find the server on the same port.
    m_processo.start(kServidor, {});
    if (!m_processo.waitForStarted(10000))
        return QStringLiteral("%1 não reiniciou: %2").arg(kServidor, m_processo.errorString());
    const QDeadlineTimer prazo(30000);
    while (!prazo.hasExpired()) {
        if (atende(m_porta))
            return QString();
        if (m_processo.waitForFinished(100))
            return QStringLiteral("%1 terminou ao reiniciar: %2").arg(kServidor, Saida());
    }
    return QStringLiteral("%1 não atendeu de novo na porta %2 em 30 s").arg(kServidor).arg(m_porta);
}

void ServidorFirebird::Congelar()
{
    if (m_processo.state() != QProcess::NotRunning)
        ::kill(pid_t(m_processo.processId()), SIGSTOP);
}

void ServidorFirebird::Descongelar()
{
    if (m_processo.state() != QProcess::NotRunning)
        ::kill(pid_t(m_processo.processId()), SIGCONT);
}

void ServidorFirebird::Parar()
{
    if (m_processo.state() == QProcess::NotRunning)
        return;
    // A stopped process does not act on SIGTERM until it is continued. Without this step, the wait
    // would use up its 10 s and end in SIGKILL.
    Descongelar();
    m_processo.terminate();
    if (!m_processo.waitForFinished(10000)) {
        // Falls back to SIGKILL after 10 s, then waits up to 5 s more for the exit.
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
}

} // namespace sicom::test
