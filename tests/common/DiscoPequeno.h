#pragma once

// A small disk of a test's own: a tmpfs of a few hundred kilobytes mounted on a temporary folder,
// which the test may fill up to see how a save behaves on a full disk. Mounting needs root (or
// the right to mount); where it is refused the disk says why, and the test skips with that.

#include "common/PodePularNaCi.h"

#include <QString>
#include <QTemporaryDir>

namespace sicom::test {

class DiscoPequeno
{
public:
    explicit DiscoPequeno(qint64 bytes = 512 * 1024);
    ~DiscoPequeno(); // unmounted, whatever the test left on it
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    bool Montado() const { return m_montado; }
    QString PorQueNao() const { return m_motivo; } // why it could not be mounted
    QString Pasta() const { return m_pasta.path(); }
    QString Caminho(const QString& nome) const { return m_pasta.filePath(nome); }

    // Fills the disk with a filler file until a write fails, then frees `livres` bytes of it
    // (whole pages): the next save larger than that fails part way.
    void Encher(qint64 livres = 0);
    // Removes the filler: the disk has room again.
    void Esvaziar();
    // Remounts the disk read-only (true) or writable again; false when the remount was refused.
    bool SomenteLeitura(bool somenteLeitura);

private:
    QTemporaryDir m_pasta;
    bool m_montado = false;
    QString m_motivo;
};

} // namespace sicom::test

// Skips the test, saying why, when the small disk could not be mounted (a privilege the CI machine
// may not grant either).
#define EXIGIR_DISCO_PEQUENO(disco)                                                                          \
    if (!(disco).Montado()                                                                                   \
        && (::sicom::test::PodePularNaCi(                                                                    \
                "montar um disco pede um privilégio que a máquina da CI pode não dar"),                      \
            true))                                                                                           \
    GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << (disco).PorQueNao().toStdString()            \
                 << "): run the tests as root to see a save on a full disk"
