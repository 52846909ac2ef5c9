/*
 * Gives a file routine the run state by asking the engine it was built over.
 */
#include "generation/ContextoRotina.h"

#include "generation/GeraSicom.h"

namespace sicom {

EstadoGeracao& ContextoRotina::Estado() const
{
    return m_gera.Estado();
}

} // namespace sicom
