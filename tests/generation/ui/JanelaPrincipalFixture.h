#pragma once

// The main window's start-up on a run fixture, for the tests that open real child windows from
// the group bar in a child process of their own screen.

#include "common/ProcessoDeTela.h"
#include "generation/ExecucaoFixture.h"

#include "core/base/Caminhos.h"
#include "core/base/FileVersion.h"
#include "core/ui/RegistroJanelas.h"
#include "generation/ui/UGeraSicom2017.h"
#include "settings/RegistroConfiguracoes.h"

#include <QApplication>
#include <QDir>

namespace sicom::test {

class JanelaPrincipalFixture : public ExecucaoFixture
{
protected:
    void SetUp() override
    {
        if (!sicom::testing::NaTelaPropria())
            return; // the parent process only starts the children
        ExecucaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A database and tool that pass the start-up checks.
        banco->Execute(QStringLiteral("DELETE FROM VERSAO"));
        banco->Execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (9085)"));
        ASSERT_TRUE(WriteVersionedExecutable(
            QDir(PastaExecutavel()).filePath(QStringLiteral("zorni8.exe")), { 8, 0, 0, 212 }));
        qApp->setQuitOnLastWindowClosed(false);
        LimparRegistroJanelas();
        RegistrarJanelaMdi(QStringLiteral("TFrmGeraSicom2017"), [] { return new TFrmGeraSicom2017(); });
        RegistrarJanelasConfiguracoes();
    }

    void TearDown() override
    {
        if (!sicom::testing::NaTelaPropria())
            return;
        LimparRegistroJanelas();
        ExecucaoFixture::TearDown();
    }
};

} // namespace sicom::test
