#include "core/base/GravacaoSegura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace sicom {

namespace {
// Written to the disk in blocks of this size: a stream writer's many small pieces cost no call each.
constexpr qsizetype kBloco = 64 * 1024;

QByteArray nativo(const QString& caminho)
{
    return QFile::encodeName(caminho);
}

std::function<int(int)>& sincronizacaoDeTestes()
{
    static std::function<int(int)> sincronizar;
    return sincronizar;
}

// Syncs the descriptor to the disk: 0, or the error number.
int sincronizar(int descritor)
{
    if (const std::function<int(int)>& substituta = sincronizacaoDeTestes())
        return substituta(descritor);
    return ::fsync(descritor) == 0 ? 0 : errno;
}

// The sync, the caller called back while it lasts (when a callback is given). What the callback
// raises stops the calls and is kept for the caller: the sync goes on to its end (the
// descriptor is in use until then).
int sincronizar(int descritor, const std::function<void()>& enquantoEspera, std::exception_ptr& levantado)
{
    if (!enquantoEspera)
        return sincronizar(descritor);
    std::future<int> feito;
    try {
        feito = std::async(std::launch::async, [descritor] { return sincronizar(descritor); });
    } catch (const std::system_error&) {
        return sincronizar(descritor); // no thread to be had: the sync, without the calls
    }
    while (feito.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready) {
        if (levantado)
            continue;
        try {
            enquantoEspera();
        } catch (...) {
            levantado = std::current_exception();
        }
    }
    return feito.get();
}

QString prefixoTemporario(const QString& pasta, const QString& nome, qint64 processo)
{
    return QStringLiteral("%1/.%2.%3-").arg(pasta, nome, QString::number(processo));
}

// The rename, then the folder synced: the new name itself reaches the disk with the folder. A
// folder that cannot be synced (a share) still has the file in place.
int renomearNoLugar(const QString& temporario, const QString& caminho,
    const std::function<void()>& enquantoSincroniza, std::exception_ptr& levantado)
{
    if (::rename(nativo(temporario).constData(), nativo(caminho).constData()) != 0)
        return errno;
    const int pasta = ::open(nativo(QFileInfo(caminho).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (pasta >= 0) {
        (void)sincronizar(pasta, enquantoSincroniza, levantado);
        ::close(pasta);
    }
    return 0;
}
} // namespace

QString MascaraTemporarios(qint64 processo)
{
    return prefixoTemporario(QString(), QStringLiteral("*"), processo).mid(1) + QStringLiteral("*.tmp");
}

QString MotivoPastaRecusada(const QString& pasta)
{
    // Named as a save's temporary file: a run killed meanwhile leaves it for the next one's tidy.
    const QString sonda
        = prefixoTemporario(pasta, QStringLiteral("gravavel"), QCoreApplication::applicationPid())
        + QStringLiteral("sonda.tmp");
    int erro = 0;
    const int descritor = ::open(nativo(sonda).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descritor < 0) {
        erro = errno;
    } else {
        // About a lock file's size: a full disk refuses the first block.
        const QByteArray bloco(512, '0');
        qint64 gravados = 0;
        erro = EscreverTudo(descritor, bloco.constData(), bloco.size(), gravados);
        if (erro == 0)
            erro = sincronizar(descritor);
        ::close(descritor);
        ::unlink(nativo(sonda).constData());
    }
    return erro != 0 ? MotivoErroGravacao(erro) : QString();
}

QString MotivoTravaRecusada(const QLockFile& trava)
{
    if (trava.error() == QLockFile::LockFailedError)
        return QString();
    const QFileInfo info(trava.fileName());
    const QString motivo = MotivoPastaRecusada(info.absolutePath());
    return !motivo.isEmpty()
        ? motivo
        : QStringLiteral("o arquivo de bloqueio \"%1\" não pôde ser criado").arg(info.fileName());
}

QString TravarParaGravar(QLockFile& trava, const QString& arquivo, int esperaMs)
{
    if (trava.tryLock(esperaMs))
        return QString();
    const QString motivo = MotivoTravaRecusada(trava);
    if (motivo.isEmpty())
        return QStringLiteral("O arquivo %1 está em uso por outra estação. Tente gravar novamente em alguns "
                              "instantes.")
            .arg(QDir::toNativeSeparators(arquivo));
    QString texto = QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                        .arg(QDir::toNativeSeparators(arquivo), motivo);
    if (QFileInfo::exists(arquivo))
        texto += QStringLiteral(" O arquivo anterior foi mantido como estava.");
    return texto;
}

int ColocarNoLugar(
    const QString& temporario, const QString& caminho, const std::function<void()>& enquantoSincroniza)
{
    std::exception_ptr levantado;
    const int descritor = ::open(nativo(temporario).constData(), O_RDONLY | O_CLOEXEC);
    if (descritor < 0)
        return errno;
    int erro = sincronizar(descritor, enquantoSincroniza, levantado);
    ::close(descritor);
    if (erro == 0)
        erro = renomearNoLugar(temporario, caminho, enquantoSincroniza, levantado);
    if (levantado)
        std::rethrow_exception(levantado);
    return erro;
}

void DefinirSincronizacaoParaTestes(std::function<int(int)> sincronizar)
{
    sincronizacaoDeTestes() = std::move(sincronizar);
}

ErroGravacao::ErroGravacao(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString())
{
}

QString MotivoErroGravacao(int erro)
{
    switch (erro) {
    case ENOSPC:
        return QStringLiteral("o disco está cheio (libere espaço no disco e grave novamente)");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral(
            "a cota de espaço em disco do usuário acabou (libere espaço e grave novamente)");
#endif
    case EFBIG:
        return QStringLiteral("o arquivo é maior do que o disco aceita");
    case EACCES:
    case EPERM:
        return QStringLiteral("não há permissão para gravar na pasta");
    case EROFS:
        return QStringLiteral("o disco está protegido contra gravação");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe ou não pode ser acessada");
    case EIO:
        return QStringLiteral("houve um erro de leitura e gravação no disco");
    case EISDIR:
        return QStringLiteral("já existe uma pasta com esse nome");
    case EEXIST:
        return QStringLiteral("já existe um arquivo com esse nome");
    default:
        return QStringLiteral("erro %1 do sistema (%2)")
            .arg(erro)
            .arg(QString::fromLocal8Bit(std::strerror(erro)));
    }
}

GravacaoSegura::GravacaoSegura(const QString& caminho)
    : m_caminho(caminho)
{
}

GravacaoSegura::~GravacaoSegura()
{
    Cancelar();
}

void GravacaoSegura::Abrir()
{
    if (!open(QIODevice::WriteOnly))
        throw ErroGravacao(Mensagem());
}

bool GravacaoSegura::open(OpenMode mode)
{
    if (isOpen() || (mode & QIODevice::ReadOnly) || !(mode & QIODevice::WriteOnly))
        return false;
    m_errno = 0;
    m_motivo.clear();
    m_buffer.clear();
    m_recebidos = m_gravados = 0;
    // A link is saved through: the file it points to takes the new bytes, the link stays.
    const QFileInfo informado(m_caminho);
    if (informado.isSymLink())
        m_caminho = informado.symLinkTarget();
    const QFileInfo destino(m_caminho);
    m_existia = destino.exists();
    // What the rename would put the file over must be a file this user may replace.
    if (destino.isDir()) {
        m_existia = false;
        Falhar(EISDIR);
        return false;
    }
    if (m_existia && ::access(nativo(m_caminho).constData(), W_OK) != 0) {
        Falhar(errno);
        return false;
    }
    const QString pasta = destino.absolutePath();
    const QString prefixo = prefixoTemporario(pasta, destino.fileName(), QCoreApplication::applicationPid());
    for (int tentativa = 0; tentativa < 100 && m_descritor < 0; ++tentativa) {
        m_temporario
            = prefixo + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
        m_descritor = ::open(nativo(m_temporario).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descritor < 0 && errno != EEXIST)
            break;
    }
    if (m_descritor < 0) {
        Falhar(errno);
        m_temporario.clear();
        return false;
    }
    // The new file keeps the permissions the old one had.
    struct stat antigo;
    if (m_existia && ::stat(nativo(m_caminho).constData(), &antigo) == 0)
        (void)::fchmod(m_descritor, antigo.st_mode & 07777);
    m_buffer.reserve(kBloco);
    return QIODevice::open(mode | QIODevice::Unbuffered);
}

void GravacaoSegura::Falhar(int erro, const QString& motivo)
{
    if (Falhou())
        return; // the first reason is the one that counts
    m_errno = erro;
    m_motivo = motivo;
    setErrorString(Motivo());
}

QString GravacaoSegura::Motivo() const
{
    if (!m_motivo.isEmpty())
        return m_motivo;
    return m_errno != 0 ? MotivoErroGravacao(m_errno) : QString();
}

QString GravacaoSegura::Mensagem() const
{
    QString texto = QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                        .arg(QDir::toNativeSeparators(m_caminho), Motivo());
    if (m_existia)
        texto += QStringLiteral(" O arquivo anterior foi mantido como estava.");
    return texto;
}

qint64 GravacaoSegura::readData(char*, qint64)
{
    return -1;
}

qint64 GravacaoSegura::writeData(const char* data, qint64 size)
{
    if (m_descritor < 0 || Falhou())
        return -1;
    m_buffer.append(data, size);
    m_recebidos += size;
    if (m_buffer.size() >= kBloco && !Descarregar())
        return -1;
    return size;
}

int EscreverTudo(int descritor, const char* dados, qsizetype tamanho, qint64& gravados)
{
    qsizetype feito = 0;
    while (feito < tamanho) {
        const ssize_t parte = ::write(descritor, dados + feito, size_t(tamanho - feito));
        if (parte < 0 && errno == EINTR)
            continue;
        // A disk that takes part of a block says nothing: the rest is written again, and that
        // write says why. One that takes nothing without a reason is full, as far as the user
        // can act.
        if (parte <= 0)
            return parte < 0 ? errno : ENOSPC;
        feito += parte;
        gravados += parte;
    }
    return 0;
}

bool GravacaoSegura::Descarregar()
{
    const int erro = EscreverTudo(m_descritor, m_buffer.constData(), m_buffer.size(), m_gravados);
    if (erro != 0) {
        Falhar(erro);
        return false;
    }
    m_buffer.resize(0);
    return true;
}

void GravacaoSegura::Concluir(const std::function<void()>& enquantoSincroniza)
{
    std::exception_ptr levantado; // by the callback, raised once the file is in place
    if (m_descritor < 0) {
        if (!Falhou())
            Falhar(EBADF, QStringLiteral("o arquivo não foi aberto para gravação"));
        const QString mensagem = Mensagem();
        Cancelar();
        throw ErroGravacao(mensagem);
    }
    if (!Falhou())
        Descarregar();
    // A network share or a full disk may refuse only at the sync: that counts as a failed write.
    if (!Falhou())
        if (const int erro = sincronizar(m_descritor, enquantoSincroniza, levantado); erro != 0)
            Falhar(erro);
    struct stat gravado
    {
    };
    if (!Falhou() && ::fstat(m_descritor, &gravado) != 0)
        Falhar(errno);
    if (!Falhou() && (gravado.st_size != m_recebidos || m_gravados != m_recebidos))
        Falhar(0,
            QStringLiteral("o arquivo gravado ficou incompleto (%1 de %2 bytes)")
                .arg(qint64(gravado.st_size))
                .arg(m_recebidos));
    const int descritor = m_descritor;
    m_descritor = -1;
    if (::close(descritor) != 0 && !Falhou())
        Falhar(errno);
    if (!Falhou())
        if (const int erro = renomearNoLugar(m_temporario, m_caminho, enquantoSincroniza, levantado);
            erro != 0)
            Falhar(erro);
    if (Falhou()) {
        const QString mensagem = Mensagem();
        Cancelar();
        throw ErroGravacao(mensagem);
    }
    m_temporario.clear();
    QIODevice::close();
    if (levantado)
        std::rethrow_exception(levantado);
}

void GravacaoSegura::ApagarTemporario()
{
    if (m_descritor >= 0) {
        ::close(m_descritor);
        m_descritor = -1;
    }
    if (!m_temporario.isEmpty()) {
        ::unlink(nativo(m_temporario).constData());
        m_temporario.clear();
    }
}

void GravacaoSegura::Cancelar()
{
    ApagarTemporario();
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
}

void GravacaoSegura::close()
{
    Cancelar();
}

void GravarArquivo(const QString& caminho, const QByteArray& conteudo)
{
    GravacaoSegura arquivo(caminho);
    arquivo.Abrir();
    if (arquivo.write(conteudo) != conteudo.size() && !arquivo.Falhou())
        throw ErroGravacao(arquivo.Mensagem());
    arquivo.Concluir();
}

} // namespace sicom
