#include "core/Firebird.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs with a QApplication so that widgets, painters and
// the event loop are available; the offscreen platform keeps it headless.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The embedded engine's threads must be gone before the leak checker stops the world at
    // exit: a thread ending under its scan makes it fail.
    sicom::fb::ShutdownClientLibraries();
    return result;
}
