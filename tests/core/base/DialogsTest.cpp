#include "core/base/Dialogs.h"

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
