#include "core/base/Dialogs.h"

#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace sicom;

TEST(Dialogs, ScriptedDialogsRecordAndAnswerInOrderWithNoAsDefault)
{
    ScopedScriptedDialogs scripted;
    scripted->questionAnswers = { true };
    dialogs().Warning("Informe o mês.");
    EXPECT_TRUE(dialogs().Question("Atenção", "Continuar?"));
    EXPECT_FALSE(dialogs().Question("Atenção", "De novo?"));
    ASSERT_EQ(scripted->records.size(), 3);
    EXPECT_EQ(scripted->records[0].caption, "Atenção");
    EXPECT_EQ(scripted->records[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(scripted->Saw("De novo?"));
}

TEST(Dialogs, ScopeRestoresThePreviousImplementation)
{
    Dialogs* before = &dialogs();
    {
        ScopedScriptedDialogs scripted;
        EXPECT_NE(&dialogs(), before);
    }
    EXPECT_EQ(&dialogs(), before);
}

// Whatever asks to open a page or a file, a failure reaches the user once, in an error box
// naming what did not open; a success says nothing.
TEST(Dialogs, AberturaQueFalhaEAvisadaUmaVez)
{
    struct Caso
    {
        QString url;
        bool abre;
        QString nomeado; // what the box names
        QString pista;
    };
    const QString arquivo = QDir::temp().filePath(QStringLiteral("Anexo III.xlsx"));
    const Caso casos[] = {
        { QStringLiteral("https://www.tce.ms.gov.br/"), false, QStringLiteral("https://www.tce.ms.gov.br/"),
            QStringLiteral("navegador") },
        { QUrl::fromLocalFile(arquivo).toString(), false, QDir::toNativeSeparators(arquivo),
            QStringLiteral("O arquivo foi gravado") },
        { QStringLiteral("https://www.tce.ms.gov.br/"), true, QString(), QString() },
    };
    for (const Caso& caso : casos) {
        ScopedScriptedDialogs scripted;
        scripted->openUrlResult = caso.abre;
        EXPECT_EQ(dialogs().OpenUrl(caso.url), caso.abre);
        ASSERT_EQ(scripted->records.size(), caso.abre ? 1 : 2) << caso.url.toStdString();
        EXPECT_EQ(scripted->records[0].kind, QStringLiteral("url"));
        if (caso.abre)
            continue;
        const ScriptedDialogs::Record& aviso = scripted->records[1];
        EXPECT_EQ(aviso.caption, QStringLiteral("Erro"));
        EXPECT_EQ(aviso.icon, MessageIcon::Error);
        EXPECT_TRUE(aviso.text.startsWith(QStringLiteral("Não foi possível abrir")))
            << aviso.text.toStdString();
        EXPECT_TRUE(aviso.text.contains(caso.nomeado)) << aviso.text.toStdString();
        EXPECT_TRUE(aviso.text.contains(caso.pista)) << aviso.text.toStdString();
    }
}

// Until a program installs its own implementation, nothing may wait for a person: questions get
// No, pickers nothing, a choice its default button.
TEST(Dialogs, WithoutAnInstalledImplementationNothingWaits)
{
    std::unique_ptr<Dialogs> previous = installDialogs(nullptr);
    Dialogs& console = dialogs();
    EXPECT_NE(dynamic_cast<ConsoleDialogs*>(&console), nullptr);
    console.Warning("Informe o mês.");
    EXPECT_FALSE(console.Question("Atenção", "Continuar?"));
    EXPECT_EQ(console.ChooseFolder("Pasta", "/tmp"), "");
    EXPECT_EQ(console.ChooseSaveFile("Salvar", "/tmp/a.pdf", "PDF (*.pdf)"), "");
    EXPECT_EQ(console.ChooseOpenFile("Abrir", "/tmp", "XML (*.xml)"), "");
    EXPECT_FALSE(console.OpenUrl("https://exemplo.invalid"));
    EXPECT_EQ(
        console.Choose("Confirmação", "Gravar?", MessageIcon::Question, { "Sim", "Não", "Cancelar" }, 2), 2);
    installDialogs(std::move(previous));
}
