/*
 * Each SqlRegistrado adds its address to one static list as it is built, and destruction removes
 * nothing from that list.
 */
#include "core/base/SqlRegistrado.h"

namespace sicom {

namespace {

// A function-local list exists before any global statement's constructor appends to it, whatever
// order the source files are initialized in.
QVector<const SqlRegistrado*>& lista()
{
    static QVector<const SqlRegistrado*> registrados;
    return registrados;
}

} // namespace

SqlRegistrado::SqlRegistrado(const char* origem, const QString& texto)
    : m_origem(origem)
    , m_texto(texto)
{
    lista().append(this);
}

const QVector<const SqlRegistrado*>& SqlsRegistrados()
{
    return lista();
}

} // namespace sicom
