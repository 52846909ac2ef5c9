#include "core/Firebird.h"
#include "core/base/TraducaoQt.h"

#include <QApplication>
#include <gtest/gtest.h>

// Leak checking is off: its stop-the-world scan at exit races with the threads that Qt and the
// embedded Firebird engine are still ending, and crashes at random under load. Memory errors and
// undefined behaviour are still caught in every test.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

// Every test program runs with a QApplication so that widgets, painters and
// the event loop are available; the offscreen platform keeps it headless.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As in the program: Qt's texts in Portuguese and the Brazilian default locale, so that
    // anything of ours that took the default locale for file or report content shows here.
    sicom::InstalarTraducaoQt();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The embedded engine's threads end with the client library.
    sicom::fb::ShutdownClientLibraries();
    return result;
}
