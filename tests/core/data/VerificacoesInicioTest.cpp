// The start-up checks shared by the main window and the command-line checker.

#include "core/data/VerificacoesInicio.h"
#include "core/base/Caminhos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

TEST(VerificacoesInicio, AnoDaBase)
{
    // Only "2017" is accepted; any other year, even an empty one, gets the refusal ending in that
    // year.
    EXPECT_EQ(MotivoRecusaAno(QStringLiteral("2017")), QString());
    for (const char* ano : { "1900", "2018", "" })
        EXPECT_EQ(MotivoRecusaAno(QLatin1String(ano)),
            QStringLiteral("Atenção! Execução permitida somente para bases de 2017! Exercício Atual: ")
                + QLatin1String(ano))
            << ano;
}

TEST(VerificacoesInicio, Zorni8Ausente)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Points the executable folder at an empty temporary folder, so ZORNI8 cannot be found there.
    DefinirPastaExecutavel(pasta.path());
    EXPECT_EQ(MotivoRecusaZorni8(QStringLiteral("2017")),
        QStringLiteral(
            "Arquivo \"ZORNI8\" (GORV - Auxiliares(Velmor)) não foi encontrado.\r\rAtualize seu sistema."));
    // Resets the folder so later tests do not look in the deleted temporary folder.
    DefinirPastaExecutavel(QString());
}

} // namespace

} // namespace SICOM_UNITY_ID
