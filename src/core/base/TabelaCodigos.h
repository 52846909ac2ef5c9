#pragma once

#include <QString>

#include <cstddef>

namespace sicom {

// One row of a table of the court's codes looked up by a text of the database.
struct CodigoDoTexto
{
    const char* Texto; // UTF-8
    const char* Codigo;
};

// The code of the first row whose text equals texto exactly; nullptr when no row does.
template <std::size_t N> const char* ProcurarCodigo(const CodigoDoTexto (&tabela)[N], const QString& texto)
{
    for (const CodigoDoTexto& linha : tabela)
        if (texto == QString::fromUtf8(linha.Texto))
            return linha.Codigo;
    return nullptr;
}

} // namespace sicom
