#include "core/base/GravacaoSegura.h"

#include "common/DiscoPequeno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace SICOM_UNITY_ID {

using sicom::DefinirSincronizacaoParaTestes;
using sicom::ErroGravacao;
using sicom::GravacaoSegura;
using sicom::GravarArquivo;
using sicom::test::DiscoPequeno;

namespace {
QByteArray ler(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
}

void escrever(const QString& caminho, const QByteArray& bytes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_EQ(arquivo.write(bytes), bytes.size());
}

// Every name in the folder but the test disk's filler.
QStringList nomes(const QString& pasta)
{
    QStringList lista = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    lista.removeAll(QStringLiteral(".enchimento"));
    return lista;
}

// A disk whose sync takes this long, or fails with this error, while the test runs.
class DiscoLento
{
public:
    // Given a count of the caller's callbacks, a sync also lasts until the caller has been called
    // back `minimo` times in all (60 s at most): on a loaded machine the waiting thread may not run
    // at all while a fixed delay passes.
    explicit DiscoLento(std::chrono::milliseconds demora, int erro = 0,
        const std::atomic<int>* chamadas = nullptr, int minimo = 0)
    {
        DefinirSincronizacaoParaTestes([demora, erro, chamadas, minimo](int descritor) {
            std::this_thread::sleep_for(demora);
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (chamadas && chamadas->load() < minimo && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return erro != 0 ? erro : (::fsync(descritor) == 0 ? 0 : errno);
        });
    }
    ~DiscoLento() { DefinirSincronizacaoParaTestes({}); }
    DiscoLento(const DiscoLento&) = delete;
    DiscoLento& operator=(const DiscoLento&) = delete;
};

QByteArray conteudo(qsizetype tamanho)
{
    QByteArray bytes;
    bytes.reserve(tamanho);
    for (qsizetype i = 0; i < tamanho; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
}

// A save of 1,000 bytes begun over an earlier file, in a folder of its own.
struct SalvamentoIniciado
{
    SalvamentoIniciado(const char* nome, const QByteArray& anterior)
        : caminho(pasta.filePath(QLatin1String(nome)))
        , arquivo(caminho)
    {
        escrever(caminho, anterior);
        arquivo.Abrir();
        arquivo.write(conteudo(1000));
    }

    QTemporaryDir pasta;
    QString caminho;
    GravacaoSegura arquivo;
};
} // namespace

TEST(GravacaoSegura, ReplacesTheFileWholeKeepingItsPermissionsAndLeavesNothingElse)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("TIPO_ORGAO.XML"));
    escrever(caminho, "velho");
    // Not what a new file gets (no group read): the old file's own.
    ASSERT_TRUE(QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QFile::Permissions permissoes = QFile::permissions(caminho);
    ASSERT_FALSE(permissoes & QFile::ReadGroup);
    // Larger than one block, given in small pieces as a stream writer gives them.
    const QByteArray novo = conteudo(300 * 1024 + 7);
    GravacaoSegura arquivo(caminho);
    arquivo.Abrir();
    for (qsizetype i = 0; i < novo.size(); i += 1000)
        ASSERT_EQ(arquivo.write(novo.mid(i, 1000)), qMin<qsizetype>(1000, novo.size() - i));
    EXPECT_EQ(ler(caminho), QByteArray("velho")) << "the old file stays until the save is concluded";
    arquivo.Concluir();
    EXPECT_EQ(ler(caminho), novo);
    EXPECT_EQ(QFile::permissions(caminho), permissoes);
    EXPECT_EQ(nomes(pasta.path()), QStringList { QStringLiteral("TIPO_ORGAO.XML") });
}

TEST(GravacaoSegura, ASaveNotConcludedLeavesTheEarlierFileAndNoOther)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("LOG_ERROS.XML"));
    escrever(caminho, "anterior");
    {
        GravacaoSegura arquivo(caminho);
        arquivo.Abrir();
        arquivo.write(conteudo(100 * 1024));
    }
    {
        GravacaoSegura arquivo(caminho);
        arquivo.Abrir();
        arquivo.write("x");
        arquivo.Cancelar();
    }
    EXPECT_EQ(ler(caminho), QByteArray("anterior"));
    EXPECT_EQ(nomes(pasta.path()), QStringList { QStringLiteral("LOG_ERROS.XML") });
}

TEST(GravacaoSegura, ALinkIsSavedThrough)
{
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("real.ini"));
    const QString link = pasta.filePath(QStringLiteral("GORV.INI"));
    escrever(alvo, "a");
    ASSERT_TRUE(QFile::link(alvo, link));
    GravarArquivo(link, "b");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ler(alvo), QByteArray("b"));
}

TEST(GravacaoSegura, AFolderThatIsNotThereIsNamedInTheMessage)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("sumiu/TCEMSPARAM.INI"));
    try {
        GravarArquivo(caminho, "x");
        FAIL() << "saved into a folder that does not exist";
    } catch (const ErroGravacao& erro) {
        EXPECT_TRUE(erro.Mensagem().contains(QStringLiteral("a pasta não existe"))) << erro.what();
        EXPECT_TRUE(erro.Mensagem().contains(QStringLiteral("TCEMSPARAM.INI"))) << erro.what();
    }
}

// A device whose every write fails as a full disk's does: the write routine says so, with the
// reason the user reads.
TEST(GravacaoSegura, AWriteToAFullDeviceReportsTheFullDisk)
{
    const int descritor = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (descritor < 0)
        GTEST_SKIP() << "no /dev/full here";
    qint64 gravados = 0;
    const QByteArray bytes = conteudo(10);
    const int erro = sicom::EscreverTudo(descritor, bytes.constData(), bytes.size(), gravados);
    ::close(descritor);
    EXPECT_EQ(erro, ENOSPC);
    EXPECT_EQ(gravados, 0);
    EXPECT_TRUE(sicom::MotivoErroGravacao(erro).startsWith(QStringLiteral("o disco está cheio")));
}

// On a disk with no room left the bytes of a small file still fit in the write buffer: only the
// last write (at the end of the save) fails. On one with a little room the file is cut part way.
// Either way the earlier file stays whole, no temporary file is left and the message says why.
TEST(GravacaoSegura, OnAFullDiskTheEarlierFileStaysWholeAndTheMessageSaysWhy)
{
    const struct
    {
        const char* caso;
        qint64 livres;
        qsizetype tamanho;
        bool existia;
    } casos[] = {
        { "no room, a small file", 0, 975, true },
        { "room for part of the file", 64 * 1024, 300 * 1024, true },
        { "no room, a new file", 0, 975, false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DiscoPequeno disco;
        EXIGIR_DISCO_PEQUENO(disco);
        const QString caminho = disco.Caminho(QStringLiteral("TIPO_ORGAO.XML"));
        const QByteArray anterior = conteudo(975);
        if (c.existia)
            escrever(caminho, anterior);
        disco.Encher(c.livres);
        GravacaoSegura arquivo(caminho);
        try {
            arquivo.Abrir();
            arquivo.write(conteudo(c.tamanho));
            arquivo.Concluir();
            FAIL() << "a save on a full disk was reported as done";
        } catch (const ErroGravacao& erro) {
            const QString mensagem = erro.Mensagem();
            EXPECT_TRUE(mensagem.startsWith(
                QStringLiteral("Não foi possível gravar o arquivo %1: o disco está cheio").arg(caminho)))
                << erro.what();
            EXPECT_EQ(mensagem.contains(QStringLiteral("O arquivo anterior foi mantido")), c.existia)
                << erro.what();
        }
        EXPECT_EQ(ler(caminho), c.existia ? anterior : QByteArray("<ausente>"));
        EXPECT_EQ(nomes(disco.Pasta()),
            c.existia ? QStringList { QStringLiteral("TIPO_ORGAO.XML") } : QStringList());
        // With room again the same save goes through.
        disco.Esvaziar();
        GravarArquivo(caminho, conteudo(c.tamanho));
        EXPECT_EQ(ler(caminho), conteudo(c.tamanho));
    }
}

// A slow sync (a busy disk, a share) calls the caller back on its own thread the while, and the
// file is in place after it.
TEST(GravacaoSegura, ASlowSyncCallsTheCallerBackUntilTheFileIsInPlace)
{
    std::atomic<int> chamadas = 0;
    const DiscoLento disco(std::chrono::milliseconds(300), 0, &chamadas, 10);
    SalvamentoIniciado salvamento("CHAVE_LNC.XML", "velho");
    const QString& caminho = salvamento.caminho;
    bool outraThread = false;
    QByteArray naPrimeira;
    const std::thread::id desta = std::this_thread::get_id();
    salvamento.arquivo.Concluir([&] {
        if (chamadas++ == 0)
            naPrimeira = ler(caminho);
        outraThread = outraThread || std::this_thread::get_id() != desta;
    });
    EXPECT_EQ(naPrimeira, QByteArray("velho")) << "in place only once synced";
    EXPECT_GE(chamadas.load(), 10); // called back all along the syncs
    EXPECT_FALSE(outraThread);
    EXPECT_EQ(ler(caminho), conteudo(1000));
    EXPECT_EQ(nomes(salvamento.pasta.path()), QStringList { QStringLiteral("CHAVE_LNC.XML") });
}

// What the callback raises during the sync (the user's stop) comes after the sync: the file is
// whole and in place, and the callback is not called again.
TEST(GravacaoSegura, WhatTheCallbackRaisesComesOnceTheFileIsInPlace)
{
    std::atomic<int> chamadas = 0;
    const DiscoLento disco(std::chrono::milliseconds(150), 0, &chamadas, 1);
    SalvamentoIniciado salvamento("COMPARATIVO_FR.XML", "velho");
    EXPECT_THROW(salvamento.arquivo.Concluir([&] {
        ++chamadas;
        throw std::runtime_error("parada");
    }),
        std::runtime_error);
    EXPECT_EQ(chamadas.load(), 1);
    EXPECT_EQ(ler(salvamento.caminho), conteudo(1000));
    EXPECT_EQ(nomes(salvamento.pasta.path()), QStringList { QStringLiteral("COMPARATIVO_FR.XML") });
}

// A disk that refuses at the sync: the save fails with the reason and the earlier file stays,
// whether or not the caller is called back meanwhile.
TEST(GravacaoSegura, ASyncThatFailsKeepsTheEarlierFile)
{
    for (const bool comChamadas : { false, true }) {
        SCOPED_TRACE(comChamadas ? "called back" : "not called back");
        std::atomic<int> chamadas = 0;
        const DiscoLento disco(std::chrono::milliseconds(50), EIO, comChamadas ? &chamadas : nullptr, 1);
        SalvamentoIniciado salvamento("GORV.INI", "anterior");
        try {
            salvamento.arquivo.Concluir(
                comChamadas ? std::function<void()>([&] { ++chamadas; }) : std::function<void()>());
            ADD_FAILURE() << "the save should fail";
        } catch (const ErroGravacao& erro) {
            EXPECT_TRUE(
                erro.Mensagem().contains(QStringLiteral("houve um erro de leitura e gravação no disco")))
                << erro.Mensagem().toStdString();
            EXPECT_TRUE(erro.Mensagem().contains(QStringLiteral("O arquivo anterior foi mantido")));
        }
        EXPECT_EQ(chamadas > 0, comChamadas);
        EXPECT_EQ(ler(salvamento.caminho), QByteArray("anterior"));
        EXPECT_EQ(nomes(salvamento.pasta.path()), QStringList { QStringLiteral("GORV.INI") });
    }
}

} // namespace SICOM_UNITY_ID
