#pragma once

// A window test that needs a screen of its own (a size, a scale factor) runs again in a child
// of this test program: Qt reads the screen only when the application starts.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sicom::testing {

// Set in the child: the test is already on the screen it asked for.
inline constexpr char kVariavelTelaPropria[] = "SICOM_TESTE_TELA_PROPRIA";

inline bool NaTelaPropria()
{
    return qEnvironmentVariableIsSet(kVariavelTelaPropria);
}

struct TelaDeTeste
{
    int largura = 1366;
    int altura = 768;
    double escala = 1.0; // the device pixel ratio of the screen
};

// Runs the current test again in a child program whose offscreen screen is the one given, and
// fails the test here when it fails (or runs no test) there.
inline void RodarNaTela(const TelaDeTeste& tela)
{
    const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(teste, nullptr);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The offscreen platform's screen list: its geometry in logical pixels and its scale.
    const QString configuracao = pasta.filePath(QStringLiteral("telas.json"));
    QFile arquivo(configuracao);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(
        QStringLiteral("{ \"screens\": [ { \"name\": \"tela\", \"x\": 0, \"y\": 0, \"width\": %1, "
                       "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": %3 } ] }")
            .arg(tela.largura)
            .arg(tela.altura)
            .arg(tela.escala)
            .toUtf8());
    arquivo.close();

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(
        QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configuracao);
    ambiente.insert(QString::fromLatin1(kVariavelTelaPropria), QStringLiteral("1"));
    // The scale comes from the screen alone.
    for (const char* variavel : { "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING" })
        ambiente.remove(QString::fromLatin1(variavel));
    QProcess filho;
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    const QString filtro
        = QStringLiteral("--gtest_filter=%1.%2")
              .arg(QString::fromUtf8(teste->test_suite_name()), QString::fromUtf8(teste->name()));
    filho.start(QCoreApplication::applicationFilePath(), { filtro });
    ASSERT_TRUE(filho.waitForStarted(30000));
    const bool terminou = filho.waitForFinished(300000);
    const QString saida = QString::fromUtf8(filho.readAll());
    ASSERT_TRUE(terminou) << saida.toStdString();
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
}

} // namespace sicom::testing
