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
