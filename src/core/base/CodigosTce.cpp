/*
 * Canonical court code: the text passed through OnlyDigit.
 */
#include "core/base/CodigosTce.h"

#include "core/base/Funcoes.h"

namespace sicom {

QString CodigoTceCanonico(const QString& codigo)
{
    return OnlyDigit(codigo);
}

} // namespace sicom
