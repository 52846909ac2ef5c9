#pragma once

#include <QString>

namespace sicom {

// Where the values of a record's fields come from, so that a field check says whose value it is
// and where the user corrects it: the row ("GESTOR código 3 da entidade 2") and the window of
// this program or the other system's table ("SICOM > Configurações > Responsáveis").
struct OrigemCampos
{
    QString linha;
    QString onde;
    bool Vazia() const { return linha.isEmpty() && onde.isEmpty(); }
};

} // namespace sicom
