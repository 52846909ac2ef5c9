#include "generation/TravaPastaSaida.h"

#include "core/base/GravacaoSegura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace sicom {

TravaPastaSaida::TravaPastaSaida(const QString& pasta)
    : m_pasta(pasta)
    , m_caminho(QDir(pasta).filePath(NomeArquivo))
    , m_trava(std::make_unique<QLockFile>(m_caminho))
{
    // A run can take long: only a dead holder makes a lock stale, never its age.
    m_trava->setStaleLockTime(0);
}

TravaPastaSaida::~TravaPastaSaida() = default;

bool TravaPastaSaida::Obter()
{
    m_motivo.clear();
    m_computador.clear();
    m_processoOutro = 0;
    m_computadorAbandonado.clear();
    m_desde = QDateTime();
    if (m_trava->isLocked())
        return true;
    // Who held the folder before: a lock still there when it is taken belonged to a dead process.
    qint64 anterior = 0;
    QString computadorAnterior;
    const bool havia
        = QFileInfo::exists(m_caminho) && m_trava->getLockInfo(&anterior, &computadorAnterior, nullptr);
    if (m_trava->tryLock(0)) {
        m_processoAbandonado = havia && anterior != QCoreApplication::applicationPid() ? anterior : 0;
        return true;
    }
    const QString pasta = QDir::toNativeSeparators(m_pasta);
    if (m_trava->error() == QLockFile::LockFailedError) {
        qint64 processo = 0;
        QString computador;
        const bool info = m_trava->getLockInfo(&processo, &computador, nullptr);
        QString quem = info
            ? QStringLiteral(" (computador %1, processo %2").arg(computador, QString::number(processo))
            : QString();
        if (info && computador.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0) {
            m_computador = computador;
            m_processoOutro = processo;
            m_desde = QFileInfo(m_caminho).lastModified();
            quem += QStringLiteral(", desde %1")
                        .arg(m_desde.toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")));
        }
        if (info)
            quem += u')';
        m_motivo
            = QStringLiteral("Outra geração está gravando arquivos na pasta \"%1\"%2.\r\rAguarde o fim dessa "
                             "geração ou escolha outra pasta.\r\rProcesso Cancelado!")
                  .arg(pasta, quem);
        return false;
    }
    // The folder's own reason (a full disk is not a matter of permission).
    m_motivo
        = QStringLiteral("Não foi possível criar o arquivo de bloqueio %1 na pasta \"%2\": %3.\r\rProcesso "
                         "Cancelado!")
              .arg(NomeArquivo, pasta, MotivoTravaRecusada(*m_trava));
    return false;
}

bool TravaPastaSaida::RemoverTravaDeOutroComputador()
{
    if (!DeOutroComputador() || !m_trava->removeStaleLockFile())
        return false;
    const qint64 processo = m_processoOutro;
    const QString computador = m_computador;
    if (!Obter())
        return false;
    // What that computer's run left half done is the new holder's to tidy, as after a local kill.
    m_processoAbandonado = processo;
    m_computadorAbandonado = computador;
    return true;
}

} // namespace sicom
