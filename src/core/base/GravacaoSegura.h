#pragma once

#include <QByteArray>
#include <QIODevice>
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
// tests that need a slow or failing disk; an empty function puts fsync back.
void DefinirSincronizacaoParaTestes(std::function<int(int descritor)> sincronizar);

// Saves conteudo as the file at caminho through GravacaoSegura; raises ErroGravacao.
void GravarArquivo(const QString& caminho, const QByteArray& conteudo);

// Writes every byte to the open file descriptor, again after a short write; the system error
// number of the write that failed, 0 when all went. gravados grows by what the disk took.
int EscreverTudo(int descritor, const char* dados, qsizetype tamanho, qint64& gravados);

// The Portuguese reason for a system error number met while saving a file.
QString MotivoErroGravacao(int erro);

} // namespace sicom
