#include "common/PodePularNaCi.h"
#include "core/base/TraducaoQt.h"
#include "core/data/FbClient.h"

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
#include <cstring>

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

// What the program ends with when a test skipped and none failed: the ctest entries take it as
// "Not Run" (their SKIP_RETURN_CODE), never as passed.
constexpr int kCodigoPulou = 77;

// The CI machine says so in its environment (CI=true).
bool NaCi()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return ci == "true" || ci == "1";
}

// Counts the skipped tests. On the CI machine, which installs everything the tests use, a skip
// fails the program unless the test said why it may skip there (PodePularNaCi).
class Pulos : public ::testing::EmptyTestEventListener
{
public:
    int pulados = 0;
    int semMotivoNaCi = 0;

private:
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const ::testing::TestResult& resultado = *test.result();
        if (!resultado.Skipped())
            return;
        ++pulados;
        if (!NaCi())
            return;
        for (int i = 0; i < resultado.test_property_count(); ++i)
            if (std::strcmp(resultado.GetTestProperty(i).key(), sicom::test::kPodePularNaCi) == 0)
                return;
        ++semMotivoNaCi;
        std::fprintf(stderr,
            "FALHA: %s.%s foi pulado na CI sem dizer por que pode ser pulado lá (PodePularNaCi).\n",
            test.test_suite_name(), test.name());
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
    auto* pulos = new Pulos; // owned by the listener list
    ::testing::UnitTest::GetInstance()->listeners().Append(pulos);
    const int result = RUN_ALL_TESTS();
    const int codigo = result != 0 || pulos->semMotivoNaCi > 0 ? 1 : pulos->pulados > 0 ? kCodigoPulou : 0;
    // The embedded engine's threads end with the client library; one still waiting on a server
    // that does not answer would hold the exit in the library's own exit handlers.
    if (!sicom::fb::ShutdownClientLibraries()) {
        std::fflush(nullptr);
        std::_Exit(codigo);
    }
    return codigo;
}
