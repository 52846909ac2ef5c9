#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace sicom {

// One entry of an archive as read back from it.
struct EntradaZip
{
    QString Nome;
    qint64 Tamanho = 0;
    quint32 Crc = 0;
};

// The outcome of packing a folder.
struct ResultadoZip
{
    bool Sucesso = false;
    QString Erro; // why it failed (Portuguese), empty on success
    QStringList Arquivos; // full paths of the files packed, in archive order
    QStringList Ignorados; // files left out because an earlier file had the same name
};

// Packs every file of `pasta` and its subfolders whose name matches one of `mascaras`
// ("*.TXT", "*.DOC"; matched without case) into the archive `arquivoZip`, without folder
// names. The archive is written under a temporary name, re-opened and checked entry by entry
// (count, names, sizes, CRC against the files on disk) and only then put in place (synced, renamed,
// its folder synced: ColocarNoLugar), so an archive under its real name is always complete. Files of the
// folder itself come first, then those of the subfolders in name order; a name met again in a subfolder is
// left out. An older archive of the same name is replaced only when the new one is good. aCada, when given,
// is called now and then while the archive is written and checked (a large remittance takes seconds), so that
// a window can show it is working; it must not throw.
ResultadoZip ZiparPasta(const QString& pasta, const QStringList& mascaras, const QString& arquivoZip,
    const std::function<void()>& aCada = {});

// Packs the files given (full paths) into the archive `arquivoZip`, without folder names, in
// the order given, with the same temporary name, check and rename as ZiparPasta; a name met
// again (without case) is left out and reported in Ignorados. `comentario`, when given, is the
// archive's comment (read back by ComentarioZip).
ResultadoZip ZiparArquivos(const QStringList& arquivos, const QString& arquivoZip,
    const std::function<void()>& aCada = {}, const QString& comentario = {});

// The archive's comment; empty when it has none or cannot be read.
QString ComentarioZip(const QString& arquivoZip);

// The name masks of the temporary files an archive being written by process `processo` has
// beside it: what a killed run leaves behind.
QStringList MascarasTemporariosZip(qint64 processo);

// The files ZiparPasta would take from `pasta` and its subfolders, in its order (full paths).
QStringList ArquivosDaPasta(const QString& pasta, const QStringList& mascaras);

// A file's bytes deflated while the file is being written, on a thread of its own and exactly as
// the archive would compress them: when the folder is packed, the archive takes these bytes
// instead of compressing the file again (a large city's month has a file of hundreds of
// megabytes, seconds of deflate). They are taken only while the file on
// disk is still the one written (same file, size, modification and change times); otherwise,
// or when the compression could not be done, the archive compresses the file itself.
class CompressaoAntecipada
{
public:
    // `caminho`: the file being written (under its temporary name); it is read back from the
    // system's cache behind the writer, on a thread of its own.
    explicit CompressaoAntecipada(const QString& caminho);
    ~CompressaoAntecipada(); // not concluded: abandoned
    CompressaoAntecipada(const CompressaoAntecipada&) = delete;
    CompressaoAntecipada& operator=(const CompressaoAntecipada&) = delete;

    // How many bytes the file holds now (written and no longer changed); never waits.
    void Gravados(qint64 tamanho);
    // The file is complete and in place under `caminho`: its compressed bytes are kept for
    // the archive (the compression may still be finishing).
    void Concluir(const QString& caminho);
    // The file was not completed: the compression stops and nothing is kept.
    void Abandonar();

    // Drops every result kept and not yet taken (a new run starts).
    static void DescartarTodas();
    // How many results are kept and not yet taken.
    static int Guardadas();

    struct Trabalho;

private:
    std::shared_ptr<Trabalho> m_trabalho;
};

// The entries of an archive, in archive order; raises std::runtime_error when it cannot be read.
QList<EntradaZip> ListarZip(const QString& arquivoZip);

// The bytes of one entry; raises std::runtime_error when absent or unreadable.
QByteArray LerEntradaZip(const QString& arquivoZip, const QString& nome);

// Whether a raw deflate stream (as an entry stores it) gives back exactly `tamanho` bytes whose
// CRC-32 is `crc`, with nothing after its end. `seguir`, when given, is asked between blocks:
// false gives up (and gives false). Raises nothing but what `seguir` raises.
bool DeflacaoDevolve(
    const QByteArray& comprimido, qint64 tamanho, quint32 crc, const std::function<bool()>& seguir = {});

// Called with the archive's temporary file once it is written and before it is checked, for
// tests that damage it there; an empty function removes it.
void DefinirAntesDaConferenciaParaTestes(std::function<void(const QString& temporario)> antes);

} // namespace sicom
