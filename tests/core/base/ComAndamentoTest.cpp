/*
 * Tests the progress-reporting sorts and the helpers that empty containers in parts.
 * OrdenarComAndamento must leave exactly std::sort's order after the same number of comparisons,
 * and OrdenarEstavelComAndamento must keep equal keys in input order. Both must call back once per
 * ComparacoesPorAndamento comparisons. EsvaziarComAndamento and EsvaziarHashComAndamento free
 * ElementosPorAndamento elements per part and call back between parts, never after the last one. A
 * callback that throws stops the work, and the tests check what is left. Contado's static count of
 * live objects shows how much each part has freed.
 */
#include "core/base/ComAndamento.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Many equal keys, each element marked by its place: an unstable sort shows in the marks.
std::vector<std::pair<int, int>> Embaralhados(int quantos)
{
    // A fixed seed gives every run the same data, so the comparison counts of two sorts can be
    // compared exactly.
    std::mt19937 gerador(54);
    // Keys run from 0 to quantos/8, so each repeats about eight times; 100'000 elements give
    // 12'501 possible keys.
    std::uniform_int_distribution<int> chave(0, quantos / 8);
    std::vector<std::pair<int, int>> v;
    v.reserve(quantos);
    for (int i = 0; i < quantos; ++i)
        v.emplace_back(chave(gerador), i);
    return v;
}

struct PorChave
{
    // Points at a counter the test owns, so every copy the sort makes of the comparator adds to
    // the same total.
    long long* comparacoes;
    bool operator()(const std::pair<int, int>& a, const std::pair<int, int>& b) const
    {
        ++*comparacoes;
        return a.first < b.first;
    }
};

// A type of its own, so EXPECT_THROW proves that the stop came from the callback and not from some
// other exception.
struct Parada : std::runtime_error
{
    Parada()
        : std::runtime_error("parada")
    {
    }
};

TEST(OrdenarComAndamento, LeavesStdSortsOrderAndCallsBackEveryBlockOfComparisons)
{
    const auto original = Embaralhados(100'000);
    auto esperado = original;
    long long comparacoesStd = 0;
    std::sort(esperado.begin(), esperado.end(), PorChave { &comparacoesStd });

    auto v = original;
    long long comparacoes = 0;
    long long chamadas = 0;
    OrdenarComAndamento(v.begin(), v.end(), PorChave { &comparacoes }, [&] { ++chamadas; });

    EXPECT_EQ(v, esperado); // equal keys in the very order std::sort leaves them
    // The same count as std::sort shows that the wrapper makes no comparisons beyond the ones it
    // passes to PorChave.
    EXPECT_EQ(comparacoes, comparacoesStd);
    EXPECT_GT(chamadas, 100);
    // Truncating division gives one call per complete block and none for a trailing partial block;
    // 2.5 blocks' worth of comparisons would mean two calls.
    EXPECT_EQ(chamadas, comparacoes / ComparacoesPorAndamento);
}

TEST(OrdenarComAndamento, StableVariantKeepsEqualKeysInTheirOrder)
{
    auto v = Embaralhados(50'000);
    long long comparacoes = 0;
    long long chamadas = 0;
    OrdenarEstavelComAndamento(v.begin(), v.end(), PorChave { &comparacoes }, [&] { ++chamadas; });

    for (size_t i = 1; i < v.size(); ++i) {
        ASSERT_LE(v[i - 1].first, v[i].first) << i;
        if (v[i - 1].first == v[i].first) {
            // With equal keys, the original positions kept in .second must rise. A sort that
            // reordered equal keys would break this.
            ASSERT_LT(v[i - 1].second, v[i].second) << i;
        }
    }
    EXPECT_GT(chamadas, 10);
    EXPECT_EQ(chamadas, comparacoes / ComparacoesPorAndamento);
}

TEST(OrdenarComAndamento, AStopRaisedByTheCallbackEndsTheSort)
{
    // Both variants run. In each, a throw on the first callback leaves the count one short of a
    // block, so the callback fires before the block's last comparison reaches PorChave.
    for (const bool estavel : { false, true }) {
        auto v = Embaralhados(50'000);
        long long comparacoes = 0;
        const auto parar = [] { throw Parada(); };
        if (estavel) {
            EXPECT_THROW(
                OrdenarEstavelComAndamento(v.begin(), v.end(), PorChave { &comparacoes }, parar), Parada);
        } else {
            EXPECT_THROW(OrdenarComAndamento(v.begin(), v.end(), PorChave { &comparacoes }, parar), Parada);
        }
        // It ran until the first call back, and no further.
        EXPECT_EQ(comparacoes, ComparacoesPorAndamento - 1) << estavel;
    }
}

TEST(OrdenarComAndamento, ShortSortNeverCallsBack)
{
    std::vector<int> v { 3, 1, 2 };
    int chamadas = 0;
    // Three elements take far fewer comparisons than one block, so no callback is due.
    OrdenarComAndamento(v.begin(), v.end(), std::less<>(), [&] { ++chamadas; });
    EXPECT_EQ(v, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(chamadas, 0);
}

// Counts the elements alive, to see what a container has freed.
struct Contado
{
    // Each test that reads this counter resets it first, because the counter lives across tests.
    static inline int vivos = 0;
    QString texto = QStringLiteral("x");
    Contado() { ++vivos; }
    // A copy counts as a new live object, so copies made while a container grows or detaches keep
    // the count exact.
    Contado(const Contado& o)
        : texto(o.texto)
    {
        ++vivos;
    }
    // Assignment neither creates nor destroys an object, so the count stays as it is.
    Contado& operator=(const Contado&) = default;
    ~Contado() { --vivos; }
};

template <typename Conteiner> void EsvaziaEmPartes()
{
    Contado::vivos = 0;
    // Three full parts plus five elements (E = ElementosPorAndamento). After each full part, the
    // live count drops by E: 2E+5, then E+5, then 5 at the third callback. The last five are then
    // freed with no callback after them.
    Conteiner c(3 * ElementosPorAndamento + 5);
    ASSERT_EQ(Contado::vivos, 3 * ElementosPorAndamento + 5);
    std::vector<int> vivosAcadaChamada;
    EsvaziarComAndamento(c, [&] { vivosAcadaChamada.push_back(Contado::vivos); });
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(Contado::vivos, 0);
    // Between the parts, and not after the last one.
    EXPECT_EQ(vivosAcadaChamada,
        (std::vector<int> { 2 * ElementosPorAndamento + 5, ElementosPorAndamento + 5, 5 }));
}

TEST(EsvaziarComAndamento, FreesAPartBetweenTwoCallsBack)
{
    // The helper is a template over the container, so all three container types run the same
    // check.
    EsvaziaEmPartes<QVector<Contado>>();
    EsvaziaEmPartes<QList<Contado>>();
    EsvaziaEmPartes<std::vector<Contado>>();
}

TEST(EsvaziarComAndamento, EmptyOrSmallContainerNeverCallsBack)
{
    // Up to one full part is freed in a single step, and nothing calls back after the last part,
    // so none of these sizes reach the callback.
    for (const int quantos : { 0, 1, ElementosPorAndamento }) {
        std::vector<int> v(quantos, 7);
        int chamadas = 0;
        EsvaziarComAndamento(v, [&] { ++chamadas; });
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(chamadas, 0) << quantos;
    }
}

TEST(EsvaziarComAndamento, AStopLeavesTheRestInTheContainer)
{
    std::vector<int> v(2 * ElementosPorAndamento + 1);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = int(i);
    // The throw at the first callback leaves E+1 elements. Front 0 and back E show that the first
    // part was cut from the end, values E+1 to 2E.
    EXPECT_THROW(EsvaziarComAndamento(v, [] { throw Parada(); }), Parada);
    ASSERT_EQ(v.size(), size_t(ElementosPorAndamento + 1));
    EXPECT_EQ(v.front(), 0);
    EXPECT_EQ(v.back(), ElementosPorAndamento);
}

TEST(EsvaziarHashComAndamento, FreesTheValuesAPartBetweenTwoCallsBackThenTheKeys)
{
    Contado::vivos = 0;
    QHash<QString, QVector<Contado>> hash;
    // With 2E+7 keys, each holding three Contado, the first part frees E keys' values, leaving
    // 3*(E+7) live. The second part leaves the 3*7 values of seven keys. The last seven values and
    // then the keys are freed with no callback.
    const int chaves = 2 * ElementosPorAndamento + 7;
    for (int i = 0; i < chaves; ++i)
        hash.insert(QString::number(i), QVector<Contado>(3));
    ASSERT_EQ(Contado::vivos, 3 * chaves);
    std::vector<int> vivosAcadaChamada;
    EsvaziarHashComAndamento(hash, [&] { vivosAcadaChamada.push_back(Contado::vivos); });
    EXPECT_TRUE(hash.isEmpty());
    EXPECT_EQ(Contado::vivos, 0);
    EXPECT_EQ(vivosAcadaChamada, (std::vector<int> { 3 * (chaves - ElementosPorAndamento), 3 * 7 }));
}

TEST(EsvaziarHashComAndamento, AStopLeavesTheKeysWithTheValuesNotYetFreed)
{
    QHash<int, int> hash;
    const int chaves = ElementosPorAndamento + 10;
    for (int i = 0; i < chaves; ++i)
        hash.insert(i, i + 1);
    EXPECT_THROW(EsvaziarHashComAndamento(hash, [] { throw Parada(); }), Parada);
    ASSERT_EQ(hash.size(), chaves);
    // Values here are key+1, which is never 0 for keys from 0 upward. A 0 therefore marks a value
    // the first part reset before the stop, while every key stays in the hash.
    int zerados = 0;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        if (it.value() == 0)
            ++zerados;
        else
            EXPECT_EQ(it.value(), it.key() + 1);
    }
    EXPECT_EQ(zerados, ElementosPorAndamento);
}

} // namespace

} // namespace SICOM_UNITY_ID
