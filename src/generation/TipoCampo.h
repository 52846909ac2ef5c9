#pragma once

#include <QString>

#include <optional>

namespace sicom {

// The kinds of a SICOM field, as the formatter knows them (see sicom::Ret).
enum class TipoCampo {
    S, // text, blank-padded
    N, // digits, zero-filled
    V, // amount with two decimals and a comma
    D, // date DD/MM/YYYY
    DSBarra, // date DDMMYYYY, eight blanks when empty
    CPFSemPontos, // tax number, digits only
};

// The formatter's name of a kind ("S", "N", "V", "D", "DSBarra", "CPFSemPontos").
QString NomeTipoCampo(TipoCampo tipo);
// The kind of a formatter name; none for any other name.
std::optional<TipoCampo> TipoCampoDoNome(const QString& nome);

} // namespace sicom
