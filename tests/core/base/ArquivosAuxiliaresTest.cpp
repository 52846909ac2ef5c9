/*
 * Tests where auxiliary files go and how they are found. By default they go next to the executable
 * when that folder takes files, otherwise into the user's application data folder, and a folder
 * set by the test overrides both. A file name is also looked up without regard to case. Each test
 * overrides folders through the setters, and the fixture clears both afterwards.
 */
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

class ArquivosAuxiliares : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Empty values restore the default lookup, so the next test does not keep a folder that
        // QTemporaryDir deletes along with this fixture.
        DefinirPastaExecutavel(QString());
        DefinirPastaArquivosAuxiliares(QString());
    }
    QTemporaryDir pasta;
};

TEST_F(ArquivosAuxiliares, AoLadoDoExecutavelQuandoGravavel)
{
    DefinirPastaExecutavel(pasta.path());
    EXPECT_EQ(QDir(PastaArquivosAuxiliares()).absolutePath(), QDir(pasta.path()).absolutePath());
    // The check that the folder takes files must leave no file behind.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList()); // the probe leaves nothing
}

TEST_F(ArquivosAuxiliares, PastaDoUsuarioQuandoOExecutavelNaoRecebeArquivos)
{
    // The folder is created: in Qt's test area, never in the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Test mode is switched off by a local destructor, so an ASSERT that returns early still
    // leaves QStandardPaths in normal mode for the tests that follow.
    struct FimDoModoDeTeste
    {
        ~FimDoModoDeTeste() { QStandardPaths::setTestModeEnabled(false); }
    } fim;
    const QString doUsuario = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_TRUE(doUsuario.contains(QLatin1String("/.qttest/"))) << doUsuario.toStdString();
    // A folder that does not exist cannot take files, which forces the fallback to the user's
    // folder.
    DefinirPastaExecutavel(pasta.filePath(QStringLiteral("nao/existe")));
    EXPECT_EQ(PastaArquivosAuxiliares(), doUsuario);
    EXPECT_TRUE(QDir(PastaArquivosAuxiliares()).exists());
}

TEST_F(ArquivosAuxiliares, PastaDefinidaPeloTesteVence)
{
    DefinirPastaArquivosAuxiliares(pasta.path());
    EXPECT_EQ(CaminhoArquivoAuxiliar(QStringLiteral("LOG_ERROS.XML")),
        pasta.filePath(QStringLiteral("LOG_ERROS.XML")));
}

TEST_F(ArquivosAuxiliares, ArquivoEncontradoSemDiferencaDeCaixa)
{
    QFile arquivo(pasta.filePath(QStringLiteral("ms_receitas_2017.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    struct Caso
    {
        const char* pedido;
        QString achado;
    };
    const QList<Caso> casos {
        { "MS_Receitas_2017.XML", pasta.filePath(QStringLiteral("ms_receitas_2017.xml")) },
        { "ms_receitas_2017.xml", pasta.filePath(QStringLiteral("ms_receitas_2017.xml")) },
        { "MS_Funcao.xml", pasta.filePath(QStringLiteral("MS_Funcao.xml")) }, // missing: the name as asked
    };
    // The third case has no file on disk, so the result is the folder joined with the name in the
    // case it was asked.
    for (const Caso& caso : casos)
        EXPECT_EQ(LocalizarArquivoSemCaixa(pasta.path(), QString::fromLatin1(caso.pedido)), caso.achado)
            << caso.pedido;
}

} // namespace

} // namespace SICOM_UNITY_ID
