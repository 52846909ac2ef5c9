#include "settings/GravacaoPendentes.h"
#include "core/ui/SaidaJanela.h"

#include "core/base/Dialogs.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/uAppException.h"

#include <stdexcept>

namespace sicom {

bool GravarPendentes(QWidget* janela, SqlDataSet& lista, const QString& erro, const QString& sucesso,
    const QString& tituloSucesso)
{
    if (!PostarEditorAberto(janela))
        return false;
    if (lista.Active() && lista.State() != DataSetState::Browse)
        lista.Post();
    if (!SalvarAlteracoes(lista, -1, erro))
        return false;
    dialogs().Information(sucesso, tituloSucesso);
    return true;
}

namespace {

bool PerguntarPendentes(const QList<ClientDataSet*>& listas, const std::function<bool()>& gravar)
{
    bool pendentes = false;
    for (ClientDataSet* lista : listas) {
        if (!lista || !lista->Active())
            continue;
        if (lista->State() != DataSetState::Browse) {
            try {
                lista->Post();
            } catch (const std::exception&) {
                pendentes = true; // a row the list refuses is still typed data: asked about too
                continue;
            }
        }
        pendentes = pendentes || lista->ChangeCount() > 0;
    }
    if (!pendentes)
        return true;
    switch (PerguntarGravar()) {
    case RespostaGravar::Sim:
        return gravar();
    case RespostaGravar::Nao:
        DescartarPendentes(listas);
        return true;
    default: // Cancelar, or the box closed
        return false;
    }
}

} // namespace

bool LiberarPendentes(
    const QList<ClientDataSet*>& listas, const std::function<bool()>& gravar, QWidget* janela)
{
    // A failure on the way is reported, and the window stays with what was typed.
    bool pode = false;
    // The cell still being typed counts as typed, and a cell that refuses it keeps the window.
    if (!PostarEditorAberto(janela))
        return false;
    ExecutarProtegido([&] {
        pode = PerguntarPendentes(listas, gravar);
        return true;
    });
    return pode;
}

} // namespace sicom
