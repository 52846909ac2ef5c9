/*
 * One replaceable clock for the whole process. Agora() calls the installed function when one is
 * set and the system clock otherwise. Each RelogioDeTeste swaps its own function in and restores
 * the previous one when destroyed, so nested clocks unwind in order.
 */
#include "core/base/Relogio.h"

#include <utility>

namespace sicom {

namespace {

std::function<QDateTime()>& relogio()
{
    static std::function<QDateTime()> atual;
    return atual;
}

} // namespace

QDateTime Agora()
{
    return relogio() ? relogio()() : QDateTime::currentDateTime();
}

QDate Hoje()
{
    return Agora().date();
}

RelogioDeTeste::RelogioDeTeste(const QDateTime& agora)
    : RelogioDeTeste(std::function<QDateTime()>([agora] { return agora; }))
{
}

RelogioDeTeste::RelogioDeTeste(std::function<QDateTime()> novo)
    : m_anterior(std::exchange(relogio(), std::move(novo)))
{
}

RelogioDeTeste::~RelogioDeTeste()
{
    relogio() = std::move(m_anterior);
}

} // namespace sicom
