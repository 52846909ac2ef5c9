#include "core/ui/CriarTabelaPadrao.h"

#include "core/data/UClasseFonteRecPadrao.h"
#include "core/ui/Aguarde.h"

#include <QLabel>

#include <memory>

namespace sicom {

void CriarTabelaPadraoFonteRecurso(const QString& ano)
{
    // Freed on every way out, so that a failed rebuild never leaves it on top of everything.
    auto aguarde = std::make_unique<TFrmAguarde>();
    aguarde->Label1->setText(QStringLiteral("Fontes de Recursos"));
    aguarde->label_detalhe->setText(QStringLiteral("Criando Tabela Padrão"));
    aguarde->MostrarAgora();
    TClasseFonteRecPadrao construtor;
    construtor.FontePadraoMS(ano);
    aguarde->close();
}

} // namespace sicom
