// The error translation as the programs without a window use it: one text per error, the same
// words as the window's boxes.

#include "core/data/TraducaoErros.h"

#include "core/data/ClientDataSet.h"
#include "core/data/ConexaoConfig.h"
#include "core/data/FbError.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace sicom;

namespace SICOM_UNITY_ID {

// Each case builds one error, translates it with TextoDaTraducao and compares the result with the
// text a window box would show, with the case's name added to any failure.
TEST(TextoDaTraducao, UmTextoPorErro)
{
    const struct
    {
        // Printed with a failing comparison, so a broken case can be told apart from the others in
        // the same loop.
        const char* nome;
        // A lambda, so the error is only built and translated when the loop calls it inside
        // EXPECT_EQ.
        std::function<QString()> texto;
        QString esperado;
    } casos[] = {
        { "read-only database",
            [] {
                // A read-only database gets its own explanation, and the server's line is added
                // after "Mensagem do servidor:".
                return TextoDaTraducao(
                    fb::FbError({ QStringLiteral("attempted update on read-only database") },
                        { fb::isc::read_only_database }, -817,
                        QStringLiteral("UPDATE CADCLI SET TRAVA = TRAVA")));
            },
            QStringLiteral(
                "A base de dados está somente para leitura e não aceita gravações. A geração dos "
                "arquivos precisa ajustar a base antes de gerá-los (e os cadastros precisam gravar): "
                "peça ao administrador que libere a gravação na base de dados.\n\nMensagem do "
                "servidor: attempted update on read-only database") },
        { "row held by another session",
            [] {
                // A lock conflict gets a fixed text that carries no line from the server.
                return TextoDaTraducao(fb::FbError({ QStringLiteral("lock conflict on no wait transaction") },
                    { fb::isc::lock_conflict }, -913, {}));
            },
            QStringLiteral("Acesso ao registro foi negado.\n\nO mesmo esta em uso por outro usuário.\n\n"
                           "Verifique, ou tente mais tarde.") },
        { "table unknown (a structure box)",
            [] {
                // The expected text comes from TraduzExcecao's first box for the same message, so
                // both paths must give the same words; value(0) yields an empty box if none is
                // made.
                return TextoDaTraducao(
                    fb::FbError({ QStringLiteral("Dynamic SQL Error"), QStringLiteral("Table unknown"),
                                    QStringLiteral("FOO") },
                        { fb::isc::dsql_error, fb::isc::dsql_relation_err }, -204, {}));
            },
            TraduzExcecao(std::runtime_error("Table unknown\nFOO")).caixas.value(0).text },
        { "no box: the error's own text", [] { return TextoDaTraducao(DataSetError(QString())); },
            QString() },
    };
    for (const auto& caso : casos)
        EXPECT_EQ(caso.texto(), caso.esperado) << caso.nome;
    // The structure box is the Portuguese one, not the engine's line.
    EXPECT_TRUE(casos[2].esperado.startsWith(QStringLiteral("A Tabela \"FOO\" não foi encontrada")));
}

// A configuration error gives the fixed prefix, two carriage returns and its own message, while a
// refused login gives the connection text.
TEST(MensagemFalhaAbertura, ConfiguracaoOuMotivoDoServidor)
{
    ConnectionSettings settings;
    settings.database = QStringLiteral("/srv/GORV2017.FDB");
    settings.user = QStringLiteral("SYSDBA");
    settings.password = QStringLiteral("segredo");
    EXPECT_EQ(
        MensagemFalhaAbertura(settings, ConfiguracaoGorvError(QStringLiteral("Ano ausente no GORV.INI."))),
        QStringLiteral(
            "Não foi possível efetuar a conexão com a base de dados.\r\rAno ausente no GORV.INI."));
    const fb::FbError recusado(
        { QStringLiteral("Your user name and password are not defined.") }, { fb::isc::login }, -902, {});
    // Opening reuses the connection-failure wording for server errors, so the two texts must stay
    // equal.
    EXPECT_EQ(MensagemFalhaAbertura(settings, recusado), MensagemFalhaConexao(settings, recusado));
    EXPECT_TRUE(MensagemFalhaAbertura(settings, recusado)
                    .contains(QStringLiteral("\nMotivo: o servidor recusou o usuário \"SYSDBA\"")));
    // The message names the user but must never show the password.
    EXPECT_FALSE(MensagemFalhaAbertura(settings, recusado).contains(settings.password));
}

} // namespace SICOM_UNITY_ID
