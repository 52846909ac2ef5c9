/*
 * Finds a widget's SaidaJanela by dynamic_cast, and asks the save question through the installed
 * dialogs.
 */
#include "core/ui/SaidaJanela.h"

#include "core/base/Dialogs.h"

#include <QWidget>

namespace sicom {

SaidaJanela* SaidaDe(QWidget* widget)
{
    return dynamic_cast<SaidaJanela*>(widget);
}

RespostaGravar PerguntarGravar()
{
    switch (dialogs().Choose(QStringLiteral("Atenção"), QStringLiteral("Gravar as alterações?"),
        MessageIcon::Question, { QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar") },
        2)) {
    case 0:
        return RespostaGravar::Sim;
    case 1:
        return RespostaGravar::Nao;
    default: // Cancelar, or the box closed
        return RespostaGravar::Cancelar;
    }
}

} // namespace sicom
