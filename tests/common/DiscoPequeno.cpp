/*
 * Mounts a tmpfs of the given size over the object's temporary folder, or records why it could
 * not. Encher and Esvaziar add and delete a single filler file in it, and SomenteLeitura remounts
 * it only once it is mounted.
 */
#include "common/DiscoPequeno.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace sicom::test {

namespace {
const char* const kEnchimento = ".enchimento";
}

DiscoPequeno::DiscoPequeno(qint64 bytes)
{
    if (!m_pasta.isValid()) {
        m_motivo = QStringLiteral("no temporary folder");
        return;
    }
    // With the default size this is "size=524288"; mode=0777 lets any user write in the disk's
    // root.
    const QByteArray opcoes = "size=" + QByteArray::number(bytes) + ",mode=0777";
    if (::mount("tmpfs", QFile::encodeName(m_pasta.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
            opcoes.constData())
        != 0) {
        m_motivo = QStringLiteral("mount: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_montado = true;
}

DiscoPequeno::~DiscoPequeno()
{
    // A detached unmount also succeeds while files on the disk are still open.
    if (m_montado)
        ::umount2(QFile::encodeName(m_pasta.path()).constData(), MNT_DETACH);
}

void DiscoPequeno::Encher(qint64 livres)
{
    const QByteArray caminho = QFile::encodeName(Caminho(QString::fromLatin1(kEnchimento)));
    const int descritor = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descritor < 0)
        return;
    // Large blocks, then smaller ones, until not even a byte goes in.
    const QByteArray bloco(64 * 1024, 'x');
    // Each size is written until write fails, so the final 1-byte pass stops at the last byte that
    // fits.
    for (qsizetype tamanho : { qsizetype(64 * 1024), qsizetype(4096), qsizetype(1) })
        while (::write(descritor, bloco.constData(), size_t(tamanho)) > 0) { }
    if (livres > 0) {
        // For example, 300000 bytes written with livres 4096 leaves 295904; a livres larger than
        // the file empties it.
        const off_t ocupado = ::lseek(descritor, 0, SEEK_END);
        (void)::ftruncate(descritor, ocupado > livres ? ocupado - livres : 0);
    }
    ::close(descritor);
}

void DiscoPequeno::Esvaziar()
{
    QFile::remove(Caminho(QString::fromLatin1(kEnchimento)));
}

bool DiscoPequeno::SomenteLeitura(bool somenteLeitura)
{
    const unsigned long opcoes = MS_REMOUNT | MS_NOSUID | MS_NODEV | (somenteLeitura ? MS_RDONLY : 0);
    // An unmounted disk returns false without calling mount.
    return m_montado
        && ::mount(nullptr, QFile::encodeName(m_pasta.path()).constData(), nullptr, opcoes, nullptr) == 0;
}

} // namespace sicom::test
