#pragma once

#include <utility>

namespace sicom::test {

// Sets a setting the program keeps in a static for one test and puts the earlier value back when
// the scope ends, an exception or a failed ASSERT included: the next test (in any order) finds
// the program's own value.
template <typename T> class ValorRestaurado
{
public:
    ValorRestaurado(T& variavel, T valor)
        : m_variavel(variavel)
        , m_anterior(std::exchange(variavel, std::move(valor)))
    {
    }
    ~ValorRestaurado() { m_variavel = std::move(m_anterior); }
    ValorRestaurado(const ValorRestaurado&) = delete;
    ValorRestaurado& operator=(const ValorRestaurado&) = delete;

private:
    T& m_variavel;
    T m_anterior;
};

} // namespace sicom::test
