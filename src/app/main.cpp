#include "app/Programa.h"
#include "core/base/FimAplicacao.h"
#include "core/data/FbClient.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "core/ui/uAppException.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <optional>

int main(int argc, char** argv)
{
    sicom::TSicomApplication app(argc, argv);
    sicom::PrepararAplicacao();
    // A logout or a kill ends the program (also with a message box open) instead of only
    // dropping the database connections.
    static std::atomic<bool> terminadoPorSinal { false };
    sicom::fb::SetTerminationRequestHandler([] {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        terminadoPorSinal = true;
        QMetaObject::invokeMethod(
            application,
            [] {
                sicom::SolicitarFimDaAplicacao();
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    });

    try {
        std::optional<sicom::SessaoPrograma> sessao;
        sessao.emplace();
        sessao->Principal().showMaximized();

        // A start-up step may already have asked the program to end (driver missing).
        const int result = sicom::FimDaAplicacaoSolicitado() ? 0 : app.exec();
        // After the signal the engine is shutting down on its own and a detach never returns;
        // every side file is already whole on disk and the database recovers open transactions.
        if (terminadoPorSinal)
            std::_Exit(0);
        // Closing the connection ends whatever the server does: a server that does not answer
        // is left to roll back what the program leaves.
        sessao.reset();
        // The embedded engine's threads end with the client library. A library still waiting
        // on a server that does not answer would hold the exit in its own exit handlers.
        sicom::fb::SetTerminationRequestHandler({});
        if (!sicom::fb::ShutdownClientLibraries())
            std::_Exit(result);
        return result;
    } catch (const std::exception& error) {
        sicom::TratarExcecao(error);
        return 1;
    }
}
