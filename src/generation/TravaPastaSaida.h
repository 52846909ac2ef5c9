#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

class QLockFile;

namespace sicom {

// Keeps a second run (of this program or of another workstation) out of an output folder
// while a run writes there: a lock file in the folder holds the host and process of its
// holder. A lock whose process is gone on this host is stale and is taken over; one of another
// host is never guessed stale. The lock goes with the object.
class TravaPastaSaida
{
public:
    static inline const QString NomeArquivo = QStringLiteral("SICOM_GERACAO.LCK");

    explicit TravaPastaSaida(const QString& pasta);
    ~TravaPastaSaida();
    TravaPastaSaida(const TravaPastaSaida&) = delete;
    TravaPastaSaida& operator=(const TravaPastaSaida&) = delete;

    // True when the lock is now held; else Motivo() says why, for the user.
    bool Obter();
    QString Motivo() const { return m_motivo; }
    QString Caminho() const { return m_caminho; }
    // The process of this host whose lock was taken over because it had died (a killed run):
    // what it left half done is for the new holder to tidy. 0 when the lock was free.
    qint64 ProcessoAbandonado() const { return m_processoAbandonado; }
    // The lock that refused Obter() belongs to another computer: nothing here can tell whether
    // its run still lives (it may have crashed long ago). The user, who can, is asked.
    bool DeOutroComputador() const { return !m_computador.isEmpty(); }
    QString Computador() const { return m_computador; }
    QDateTime Desde() const { return m_desde; }
    // Removes the other computer's lock (the user confirmed that computer is not generating) and
    // takes the lock; true when it is now held. That computer's process then counts as
    // ProcessoAbandonado(), of ComputadorAbandonado().
    bool RemoverTravaDeOutroComputador();
    // The computer of ProcessoAbandonado() when it is not this one; empty for this one.
    QString ComputadorAbandonado() const { return m_computadorAbandonado; }

private:
    QString m_pasta;
    QString m_caminho;
    QString m_motivo;
    qint64 m_processoAbandonado = 0;
    QString m_computador; // the other computer holding the lock
    qint64 m_processoOutro = 0; // its process
    QString m_computadorAbandonado;
    QDateTime m_desde; // when it took it
    std::unique_ptr<QLockFile> m_trava;
};

} // namespace sicom
