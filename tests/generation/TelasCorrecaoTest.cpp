#include "generation/TelasCorrecao.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

// One spelling per screen: no two rows share a name, and each row is found again by its name.
TEST(TelasCorrecao, CadaTelaTemUmNomeSoQueAChamaDeVolta)
{
    QSet<QString> nomes;
    for (const DadosTela& tela : TabelaTelas()) {
        const QString caminho = tela.Caminho();
        SCOPED_TRACE(caminho.toStdString());
        EXPECT_FALSE(nomes.contains(caminho));
        nomes.insert(caminho);
        EXPECT_EQ(&DadosDaTela(tela.tela), &tela);
        const std::optional<Tela> achada
            = TelaNomeadaEm(CorrigirEm(tela.tela) + QStringLiteral(" (entidade 1)."));
        ASSERT_TRUE(achada.has_value());
        EXPECT_EQ(*achada, tela.tela);
    }
}

// The longest name wins ("... > Empenho > Quadro Dados do Resto a Pagar" is not "... > Empenho"),
// and a hint without "Corrigir em", or with a screen the table lacks, names none.
TEST(TelasCorrecao, TelaNomeadaNaDica)
{
    EXPECT_EQ(
        TelaNomeadaEm(u"Corrigir em Contas > Despesa > Empenho > Quadro Dados do Resto a Pagar (empenho 3)."),
        Tela::ContasRestosPagar);
    EXPECT_EQ(TelaNomeadaEm(u"Corrigir em Contas > Despesa > Empenho (empenho 3)."), Tela::ContasEmpenho);
    EXPECT_EQ(
        TelaNomeadaEm(u"Corrigir em Configurações > Entidades (entidade 2): campo Órgão"), Tela::Entidades);
    EXPECT_FALSE(TelaNomeadaEm(u"SICOM > Configurações > Entidade > Campo Órgão "));
    EXPECT_FALSE(TelaNomeadaEm(u"Corrigir em SICOM > Configurações > Entidade (entidade 2)."));
    EXPECT_FALSE(TelaNomeadaEm(u"Corrigir em Contas > Receitas > Lançamentos."));
    EXPECT_FALSE(TelaNomeadaEm(u"Corrigir o dado de origem."));
}

} // namespace SICOM_UNITY_ID
