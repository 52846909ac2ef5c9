#include "generation/OrigemCampos.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Whether Adiada takes an argument of type F (a template, so that a refused call is false here
// instead of an error).
template <typename F>
concept AdiadaAceita = requires(F&& linha)
{
    OrigemCampos::Adiada(std::forward<F>(linha), QString());
};

using FuncaoDaLinha = std::function<QString()>;
using Lambda = decltype([] { return QString(); });

// A named function lives past the record; a temporary, a lambda written in the call included,
// is gone when the statement ends and must not compile.
static_assert(AdiadaAceita<FuncaoDaLinha&>);
static_assert(AdiadaAceita<const FuncaoDaLinha&>);
static_assert(!AdiadaAceita<FuncaoDaLinha>);
static_assert(!AdiadaAceita<const FuncaoDaLinha>);
static_assert(!AdiadaAceita<Lambda>);
static_assert(!AdiadaAceita<Lambda&>);

TEST(OrigemCampos, AdiadaMontaALinhaSoQuandoPedida)
{
    int chamadas = 0;
    const FuncaoDaLinha linha = [&chamadas] {
        ++chamadas;
        return QStringLiteral("conta 1111");
    };
    const OrigemCampos origem = OrigemCampos::Adiada(linha, QStringLiteral("onde"));
    EXPECT_FALSE(origem.Vazia());
    EXPECT_EQ(chamadas, 0);
    EXPECT_EQ(origem.Linha(), QStringLiteral("conta 1111"));
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(origem.onde, QStringLiteral("onde"));
}

} // namespace

} // namespace SICOM_UNITY_ID
