#pragma once

// Scripted answers that let a test look at the program whenever a message comes up: what the
// window or the output folder shows while the box waits for the user.

#include "core/base/Dialogs.h"

#include <functional>

namespace sicom::test {

class DialogosQueOlham : public ScriptedDialogs
{
public:
    std::function<void(const QString&)> aoMostrar; // called with the box's text before it is recorded

    void Message(const QString& caption, const QString& text, MessageIcon icon) override
    {
        if (aoMostrar)
            aoMostrar(text);
        ScriptedDialogs::Message(caption, text, icon);
    }
};

} // namespace sicom::test
