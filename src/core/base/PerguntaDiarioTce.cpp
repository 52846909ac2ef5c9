#include "core/base/PerguntaDiarioTce.h"

#include "core/base/Dialogs.h"

namespace sicom {

RespostaDiarioTce PerguntaDiarioTce(const QString& texto)
{
    // A run without anyone to answer (a headless run) takes the default and stops: a
    // remittance with a known allocation problem is not written unattended.
    const int botao = dialogs().Choose(QStringLiteral("DIARIO TCE"), texto, MessageIcon::Information,
        { QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!") }, 0);
    switch (botao) {
    case 0:
        return RespostaDiarioTce::VouEfetuar;
    case 1:
        return RespostaDiarioTce::JaEfetuei;
    default:
        return RespostaDiarioTce::Fechada;
    }
}

} // namespace sicom
