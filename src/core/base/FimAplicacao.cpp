/*
 * Keeps one process-wide end-request flag: requesting sets it and, when an application object
 * exists, queues that object's quit; the clearing call resets it.
 */
#include "core/base/FimAplicacao.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace sicom {

namespace {
bool fimSolicitado = false;
} // namespace

void SolicitarFimDaAplicacao()
{
    fimSolicitado = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool FimDaAplicacaoSolicitado()
{
    return fimSolicitado;
}

void LimparFimDaAplicacao()
{
    fimSolicitado = false;
}

} // namespace sicom
