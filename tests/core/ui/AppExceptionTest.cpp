#include "core/ui/uAppException.h"

#include "common/CaminhosFixture.h"
#include "core/base/Caminhos.h"

#include <gtest/gtest.h>

using namespace sicom;
using namespace sicom::test;

namespace SICOM_UNITY_ID {

// The handler comes in at the first configuration look-up through the hook that the window
// layer puts on it; without the hook a look-up installs nothing.
TEST_F(CaminhosFixture, InstallsTheGlobalHandler)
{
    const GanchoConfiguracao before = DefinirGanchoConfiguracao(GanchoConfiguracao());
    RemoverAppException();
    camIniUsuario("GORV.INI", false);
    EXPECT_FALSE(AppExceptionInstalado());

    InstalarAppExceptionNaConfiguracao();
    camIniUsuario("GORV.INI", false);
    EXPECT_TRUE(AppExceptionInstalado());

    DefinirGanchoConfiguracao(before);
}

} // namespace SICOM_UNITY_ID
