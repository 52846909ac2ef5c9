#pragma once

#include <algorithm>
#include <iterator>

namespace sicom {

// Work on hundreds of thousands of rows that would otherwise hold the window still: a sort, or
// the freeing of a large container, calls andamento every so often (the window repaints, a stop
// raises). What andamento raises ends the work at once.

// Comparisons between two calls of andamento: well under a millisecond of comparing.
inline constexpr int ComparacoesPorAndamento = 4096;
// Elements freed between two calls of andamento.
inline constexpr int ElementosPorAndamento = 4096;

namespace detail {

// The caller's comparison, counted: andamento every ComparacoesPorAndamento comparisons. The
// count lives outside, since the sort copies its comparison freely.
template <typename Menor, typename Andamento>
auto ContandoComparacoes(Menor& menor, Andamento& andamento, int& desdeAndamento)
{
    return [&menor, &andamento, &desdeAndamento](const auto& a, const auto& b) {
        if (++desdeAndamento == ComparacoesPorAndamento) {
            desdeAndamento = 0;
            andamento();
        }
        return menor(a, b);
    };
}

} // namespace detail

// std::sort with andamento between comparisons: the same comparisons, so the same order (elements
// that compare equal included). When andamento raises, the range's elements are left valid but
// in no defined state: the sort is abandoned with them.
template <typename Iterador, typename Menor, typename Andamento>
void OrdenarComAndamento(Iterador inicio, Iterador fim, Menor menor, Andamento andamento)
{
    int desdeAndamento = 0;
    std::sort(inicio, fim, detail::ContandoComparacoes(menor, andamento, desdeAndamento));
}

// std::stable_sort with andamento between comparisons, as OrdenarComAndamento.
template <typename Iterador, typename Menor, typename Andamento>
void OrdenarEstavelComAndamento(Iterador inicio, Iterador fim, Menor menor, Andamento andamento)
{
    int desdeAndamento = 0;
    std::stable_sort(inicio, fim, detail::ContandoComparacoes(menor, andamento, desdeAndamento));
}

// Empties a sequence container (QVector, QList, std::vector) from its end, porParte elements at
// a time with andamento between two parts. When andamento raises, the elements not yet freed
// stay in the container.
template <typename Conteiner, typename Andamento>
void EsvaziarComAndamento(Conteiner& conteiner, Andamento andamento, int porParte = ElementosPorAndamento)
{
    porParte = std::max(1, porParte);
    for (;;) {
        const auto tamanho = std::ssize(conteiner);
        const auto parte = std::min<decltype(tamanho)>(tamanho, porParte);
        conteiner.erase(conteiner.end() - parte, conteiner.end());
        if (std::ssize(conteiner) == 0)
            return;
        andamento();
    }
}

// Empties a QHash: its values are freed first, ElementosPorAndamento at a time with andamento
// between two parts, then its keys at once (erasing entry by entry stalled for tens of
// milliseconds on some hashes). When andamento raises, the hash keeps every key, some of them
// with an empty value.
template <typename Hash, typename Andamento> void EsvaziarHashComAndamento(Hash& hash, Andamento andamento)
{
    int desdeAndamento = 0;
    for (auto it = hash.begin(); it != hash.end(); ++it) {
        it.value() = typename Hash::mapped_type();
        if (++desdeAndamento == ElementosPorAndamento) {
            desdeAndamento = 0;
            andamento();
        }
    }
    hash.clear();
}

} // namespace sicom
