#include "core/base/TraducaoQt.h"
#include "core/data/Firebird.h"

#ifdef SICOM_TEST_WIDGETS
#include "core/ui/FontesRelatorio.h"
#include "core/ui/uAppException.h"

#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// Leak checking is off: its stop-the-world scan at exit races with the threads that Qt and the
// embedded Firebird engine are still ending, and crashes at random under load. Memory errors and
// undefined behaviour are still caught in every test.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

// A fixture whose suite set-up failed (a demo that could not be built, say) has its tests
// skipped by Google Test, and ctest counts a skipped test as no failure: end the program as
// failed before the first of them is reported as skipped.
class SuiteSetUpMustNotFail : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        if (suite == nullptr || !suite->ad_hoc_test_result().Failed())
            return;
        std::fprintf(stderr, "FALHA: a preparação do conjunto %s falhou; %s não pode rodar.\n",
            test.test_suite_name(), test.name());
        std::fflush(nullptr);
        std::_Exit(1);
    }
};

} // namespace

// Built twice: the programs that test code without windows get a QCoreApplication and link no
// Qt Widgets; the window tests get a QApplication on the offscreen platform, with the global
// error handler coming in at the first configuration look-up as in the program.
int main(int argc, char** argv)
{
#ifdef SICOM_TEST_WIDGETS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sicom::InstalarAppExceptionNaConfiguracao();
    // Pages are laid out with the program's own fonts, never the machine's choice.
    if (!sicom::CarregarFontesRelatorio())
        std::fprintf(stderr, "%s\n", qUtf8Printable(sicom::MensagemFontesRelatorio()));
#else
    QCoreApplication app(argc, argv);
#endif
    // As in the program: Qt's texts in Portuguese and the Brazilian default locale, so that
    // anything of ours that took the default locale for file or report content shows here.
    sicom::InstalarTraducaoQt();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SuiteSetUpMustNotFail);
    const int result = RUN_ALL_TESTS();
    // The embedded engine's threads end with the client library.
    sicom::fb::ShutdownClientLibraries();
    return result;
}
