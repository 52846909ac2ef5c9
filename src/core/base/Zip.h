#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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
// (count, names, sizes, CRC against the files on disk) and only then renamed into place, so
// an archive under its real name is always complete. Files of the folder itself come first,
// then those of the subfolders in name order; a name met again in a subfolder is left out.
// An older archive of the same name is replaced only when the new one is good.
// aCada, when given, is called now and then while the archive is written and checked (a large
// remittance takes seconds), so that a window can show it is working; it must not throw.
ResultadoZip ZiparPasta(const QString& pasta, const QStringList& mascaras, const QString& arquivoZip,
    const std::function<void()>& aCada = {});

// The entries of an archive, in archive order; raises std::runtime_error when it cannot be read.
QList<EntradaZip> ListarZip(const QString& arquivoZip);

// The bytes of one entry; raises std::runtime_error when absent or unreadable.
QByteArray LerEntradaZip(const QString& arquivoZip, const QString& nome);

} // namespace sicom
