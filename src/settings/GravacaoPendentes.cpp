#include "settings/GravacaoPendentes.h"

#include "core/base/Dialogs.h"
#include "core/data/Firebird.h"
#include "core/data/TraducaoErros.h"
#include "core/ui/uAppException.h"

#include <stdexcept>

namespace sicom {

// The database's reason for a refused save, on its own lines after the message.
QString MotivoDaRecusa(const QStringList& motivos)
{
    return motivos.isEmpty() ? QString() : QStringLiteral("\n\n") + motivos.join(u'\n');
}

QStringList AplicarEmTransacao(SqlDataSet& dados, int maxErros, const std::function<void()>& antes)
{
    QStringList motivos;
    try {
        GuardaTransacao guarda(dados.Connection(), TD, GuardaTransacao::Inicio::AdotarAtiva);
        if (antes)
            antes();
        Erros = dados.ApplyUpdates(maxErros);
        if (Erros == 0) {
            guarda.Commit();
            return motivos;
        }
        motivos = dados.LastApplyErrors();
        if (motivos.isEmpty())
            motivos << QStringLiteral("O banco de dados recusou a gravação.");
    } catch (const std::exception& erro) {
        Erros = 1;
        // A lost connection in Portuguese, not as the engine's English line alone.
        const auto* falha = dynamic_cast<const fb::FbError*>(&erro);
        motivos << (falha && falha->IsConnectionLost() ? TextoDaTraducao(erro)
                                                       : QString::fromUtf8(erro.what()));
    }
    return motivos; // the guard rolled back what was refused
}

bool GravarPendentes(
    SqlDataSet& lista, const QString& erro, const QString& sucesso, const QString& tituloSucesso)
{
    if (lista.Active() && lista.State() != DataSetState::Browse)
        lista.Post();
    const QStringList motivos = AplicarEmTransacao(lista, -1);
    if (!motivos.isEmpty()) {
        dialogs().Error(erro + MotivoDaRecusa(motivos), QStringLiteral("Erro"));
        return false;
    }
    dialogs().Information(sucesso, tituloSucesso);
    return true;
}

const QString kPerguntaPendentes = QStringLiteral("Gravar as alterações?");
const QStringList kRespostasPendentes
    = { QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar") };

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
    enum { Sim, Nao, Cancelar };
    switch (dialogs().Choose(QStringLiteral("Atenção"), kPerguntaPendentes, MessageIcon::Question,
        kRespostasPendentes, Cancelar)) {
    case Sim:
        return gravar();
    case Nao:
        for (ClientDataSet* lista : listas) {
            if (!lista || !lista->Active())
                continue;
            if (lista->State() != DataSetState::Browse)
                lista->Cancel();
            lista->CancelUpdates();
        }
        if (DM->Conexao.InTransaction())
            DM->Conexao.Rollback();
        return true;
    default: // Cancelar, or the box closed
        return false;
    }
}

} // namespace

bool LiberarPendentes(const QList<ClientDataSet*>& listas, const std::function<bool()>& gravar)
{
    // A failure on the way is reported, and the window stays with what was typed.
    bool pode = false;
    ExecutarProtegido([&] {
        pode = PerguntarPendentes(listas, gravar);
        return true;
    });
    return pode;
}

} // namespace sicom
