#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QLockFile>
#include <QString>

#include <functional>
#include <stdexcept>

namespace sicom {

// A file that could not be saved. The message is the user's, in Portuguese: the file, the reason
// ("o disco está cheio") and whether the earlier file was kept.
class ErroGravacao : public std::runtime_error
{
public:
    explicit ErroGravacao(const QString& mensagem);
    QString Mensagem() const { return QString::fromUtf8(what()); }
};

// The one way this program saves a file: whole or not at all. The bytes go to a temporary file
// beside the final one, each write to the disk checked (a short write is retried, and the retry
// says why the disk took no more); Concluir then writes what is still buffered, syncs the file to
// the disk, compares its size on disk with the bytes given and closes it, and only when all of
// that succeeded does the file take the old one's place. Any failure removes the temporary file
// and leaves the earlier file as it was. QSaveFile is not used: Qt 6.4's commit() renames an
// empty temporary file over the original when the last buffered write failed on a full disk.
//
// It is a QIODevice, so a stream writer can write into it; a write that fails returns -1 and
// every later write fails too.
class GravacaoSegura : public QIODevice
{
public:
    explicit GravacaoSegura(const QString& caminho);
    ~GravacaoSegura() override; // not concluded: the temporary file goes, the earlier file stays
    GravacaoSegura(const GravacaoSegura&) = delete;
    GravacaoSegura& operator=(const GravacaoSegura&) = delete;

    // Creates the temporary file; raises ErroGravacao when it cannot be created.
    void Abrir();
    // Puts the file in place; raises ErroGravacao (and keeps the earlier file) on any failure.
    // With enquantoSincroniza, the sync to the disk (seconds, on a busy disk or a network share)
    // runs on a thread of its own while this thread calls it back every few milliseconds; what
    // it raises is raised once the file is in place (or the save's own failure instead).
    void Concluir(const std::function<void()>& enquantoSincroniza = {});
    // Drops what was written; the earlier file stays.
    void Cancelar();

    QString Caminho() const { return m_caminho; }
    bool Falhou() const { return m_errno != 0 || !m_motivo.isEmpty(); }
    // Why the save failed, in a few Portuguese words ("o disco está cheio"); empty while it has not.
    QString Motivo() const;
    // The sentence for the user: the file, the reason and what was kept.
    QString Mensagem() const;

    bool isSequential() const override { return true; }
    bool open(OpenMode mode) override; // WriteOnly only; false when the file cannot be created
    void close() override; // the same as Cancelar: only Concluir puts the file in place

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool Descarregar();
    void Falhar(int erro, const QString& motivo = QString());
    void ApagarTemporario();

    QString m_caminho; // where the file ends up (a link's target when it is a link)
    QString m_temporario;
    int m_descritor = -1;
    QByteArray m_buffer;
    qint64 m_recebidos = 0; // bytes given by the caller
    qint64 m_gravados = 0; // bytes the disk took
    int m_errno = 0;
    QString m_motivo;
    bool m_existia = false;
};

// Replaces the call that syncs a file descriptor to the disk (returns 0 or the error number), for
// tests that need a slow or failing disk or that watch what is synced when; an empty function puts
// fsync back.
void DefinirSincronizacaoParaTestes(std::function<int(int descritor)> sincronizar);

// Puts a file written whole under the name `temporario` (beside `caminho`, by a writer of its own,
// such as the zip library) in place by the rules of GravacaoSegura::Concluir: its bytes synced to
// the disk, the rename, then the folder synced so that the new name survives a power cut. Only
// after that may the caller delete what the file replaces. Returns 0, or the error number of the
// sync or rename that failed (the temporary file is then left to the caller). enquantoSincroniza
// as in Concluir.
int ColocarNoLugar(
    const QString& temporario, const QString& caminho, const std::function<void()>& enquantoSincroniza = {});

// Why a file cannot be saved in `pasta` (a full disk, a read-only or missing folder), found by
// writing, syncing and dropping a small file there; empty when the folder takes it.
QString MotivoPastaRecusada(const QString& pasta);

// Why trava.tryLock failed: empty when another process holds the
// lock; otherwise the reason the folder would give any save ("o disco está cheio"), found by
// writing a file of a lock's size beside it, never "in use".
QString MotivoTravaRecusada(const QLockFile& trava);

// Takes trava, the lock of `arquivo` that every workstation's save of it holds while it writes,
// waiting up to esperaMs for another's. Empty when taken; else the sentence for the user: the
// file in use by another workstation, or why the lock could not be made (MotivoTravaRecusada).
QString TravarParaGravar(QLockFile& trava, const QString& arquivo, int esperaMs);

// The name mask of the temporary files the saves of process `processo` create (hidden, beside the
// final file): what a killed run leaves behind.
QString MascaraTemporarios(qint64 processo);

// Saves conteudo as the file at caminho through GravacaoSegura; raises ErroGravacao.
void GravarArquivo(const QString& caminho, const QByteArray& conteudo);

// Writes every byte to the open file descriptor, again after a short write; the system error
// number of the write that failed, 0 when all went. gravados grows by what the disk took.
int EscreverTudo(int descritor, const char* dados, qsizetype tamanho, qint64& gravados);

// The Portuguese reason for a system error number met while saving a file.
QString MotivoErroGravacao(int erro);

} // namespace sicom
