#pragma once

// The program started once for a suite, as a user starts it: a fresh demo municipality, the
// executable's version file beside its settings, the program's own start-up (SessaoPrograma) and
// its main window shown maximized. The suites of the linked program (tests/app) derive their
// fixture from it; Base is the Google Test class the fixture needs (a parameterized one too).
// Header only: it needs the whole program, which the shared test library does not link.

#include "app/Programa.h"

#include "common/TestDatabase.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/FileVersion.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "db/tools/DemoDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sicom::test {

template <typename Base = ::testing::Test> class SessaoDoPrograma : public Base
{
protected:
    // One demo and one program session for the suite: the program starts once, as a user's does.
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        DemoDatabaseOptions opcoes;
        opcoes.outputFolder = pasta->filePath(QStringLiteral("demo"));
        opcoes.iniPath = pasta->filePath(QStringLiteral("bin/GORV.INI"));
        opcoes.schemaPath = TestDatabase::SchemaPath();
        demo = new DemoDatabaseResult(DemoDatabase::Generate(opcoes));
        QString erro;
        ASSERT_TRUE(WriteVersionedExecutable(
            pasta->filePath(QStringLiteral("bin/zorni8.exe")), { 8, 0, 0, 212 }, &erro))
            << erro.toStdString();
        DefinirPastaExecutavel(pasta->filePath(QStringLiteral("bin")));
        qApp->setQuitOnLastWindowClosed(false);
        dialogos = new ScopedScriptedDialogs;
        // The program's name has a slash, which the other suites' temporary folders cannot carry.
        nomeDoPrograma = new QString(QCoreApplication::applicationName());
        PrepararAplicacao();
        sessao = new SessaoPrograma;
        sessao->Principal().resize(1366, 768);
        sessao->Principal().showMaximized();
        // The start-up checks run queued after the first show.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // What the start-up showed, apart from what the tests show later in whatever order they run.
        mensagensDaPartida = new QStringList((*dialogos)->Texts());
    }

    static void TearDownTestSuite()
    {
        delete sessao;
        sessao = nullptr;
        for (int passo = 0; passo < 3; ++passo)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete dialogos;
        dialogos = nullptr;
        delete mensagensDaPartida;
        mensagensDaPartida = nullptr;
        DefinirPastaExecutavel(QString());
        if (nomeDoPrograma)
            QCoreApplication::setApplicationName(*nomeDoPrograma);
        delete nomeDoPrograma;
        nomeDoPrograma = nullptr;
        delete demo;
        demo = nullptr;
        delete pasta;
        pasta = nullptr;
    }

    static inline QTemporaryDir* pasta = nullptr; // the demo ("demo") and the executable's folder ("bin")
    static inline QString* nomeDoPrograma = nullptr;
    static inline DemoDatabaseResult* demo = nullptr;
    static inline ScopedScriptedDialogs* dialogos = nullptr;
    static inline SessaoPrograma* sessao = nullptr;
    static inline QStringList* mensagensDaPartida = nullptr;
};

} // namespace sicom::test
