#include "core/base/Dialogs.h"
#include "core/base/TraducaoQt.h"
#include "core/data/BaseDados.h"
#include "core/data/Firebird.h"
#include "core/ui/FontesRelatorio.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "core/ui/RegistroJanelas.h"
#include "core/ui/UImg.h"
#include "core/ui/uAppException.h"
#include "account_files/RotinasContas.h"
#include "execution_files/RotinasExecucao.h"
#include "planning_files/RotinasPlanejamento.h"
#include "generation/Analise.h"
#include "generation/VerificacoesGeracao.h"
#include "generation/ui/UAnalise.h"
#include "generation/ui/UGeraSicom2017.h"
#include "reports/RelatorioAnalise.h"
#include "reports/RelatorioERRO.h"
#include "reports/ReportPreview.h"
#include "reports/RegistroAnexos.h"
#include "reports/UAnexos.h"
#include "settings/RegistroConfiguracoes.h"

#include <QImage>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// The client's name, address, tax number and logo for the error-log printout.
sicom::CabecalhoCliente CabecalhoDoCliente()
{
    sicom::CabecalhoCliente cabecalho;
    sicom::SqlDataSet& cliente = sicom::DM->CdsCliente;
    if (cliente.Active() && !cliente.IsEmpty()) {
        cabecalho.nome = cliente.FieldByName(QStringLiteral("CLNT1")).AsString();
        cabecalho.endereco = cliente.FieldByName(QStringLiteral("ENDERE")).AsString();
        cabecalho.cnpj = cliente.FieldByName(QStringLiteral("CGC")).AsString();
    }
    try {
        sicom::SqlDataSet& logo = sicom::DM->CdsAux7;
        logo.Close();
        logo.Open(QStringLiteral("SELECT FIRST 1 LOGO FROM LOGO"));
        if (!logo.IsEmpty())
            cabecalho.logo = QImage::fromData(logo.FieldByName(QStringLiteral("LOGO")).Value().toByteArray());
        logo.Close();
    } catch (const std::exception& error) {
        // The printout goes without the picture.
        qWarning("Logo: %s", error.what());
    }
    return cabecalho;
}

// The windows of the subsystems above the core that the main window opens.
void RegistrarJanelas()
{
    sicom::RegistrarJanelaMdi(QStringLiteral("TFrmAnexos"), [] { return sicom::TFrmAnexos::Criar(); });
    sicom::RegistrarRelatoriosAnexos();
    sicom::RegistrarJanelaMdi(QStringLiteral("TFrmGeraSicom2017"), [] { return new sicom::TFrmGeraSicom2017(); });
    sicom::RegistrarJanelasConfiguracoes();
    sicom::TFrmAnalise::DefinirImpressao(
        [](const QString& texto, QWidget* parent) { sicom::RelatorioAnalise::Imprimir(texto, parent); });
    sicom::RegistrarVisualizadorLogErros([](sicom::ClientDataSet& log, QWidget* parent) {
        const sicom::ReportDocument documento = sicom::RelatorioERRO::Montar(log, CabecalhoDoCliente());
        sicom::ReportPreview::Preview(documento, parent, 80);
    });
}

} // namespace

int main(int argc, char** argv)
{
    sicom::TSicomApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE/MS - SICOM"));
    sicom::InstalarTraducaoQt();
    // Reports and windows draw "Arial" and the like with the fonts the program loads itself.
    if (!sicom::CarregarFontesRelatorio())
        sicom::dialogs().Warning(sicom::MensagemFontesRelatorio());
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
        // The shared data module connects to nothing yet; the main window's first show does.
        auto dm = std::make_unique<sicom::TDM>();
        sicom::DM = dm.get();
        // A broken link reported by the global handler reopens the shared connection.
        sicom::DefinirReconexao([] {
            sicom::DM->Conexao.Close();
            sicom::DM->Conexao.Open();
        });
        // The image lists, owned by the application like the data module.
        auto imagens = std::make_unique<sicom::TDMImg>();
        RegistrarJanelas();
        sicom::RegistrarRotinasPlanejamento();
        sicom::RegistrarRotinasExecucao();
        sicom::RegistrarRotinasContas();
        sicom::InstalarVerificacoesEAjustes(sicom::GanchosPadrao());
        sicom::InstalarAnalise(sicom::GanchosPadrao());

        auto principal = std::make_unique<sicom::TFrmPrincipalKelt_Sicom>();
        principal->showMaximized();

        // A start-up step may already have asked the program to end (driver missing).
        const int result = sicom::FimDaAplicacaoSolicitado() ? 0 : app.exec();
        // After the signal the engine is shutting down on its own and a detach never returns;
        // every side file is already whole on disk and the database recovers open transactions.
        if (terminadoPorSinal)
            std::_Exit(0);
        principal.reset();
        sicom::DefinirReconexao(nullptr);
        sicom::DM = nullptr;
        dm.reset();
        // The embedded engine's threads end with the client library.
        sicom::fb::SetTerminationRequestHandler({});
        sicom::fb::ShutdownClientLibraries();
        return result;
    } catch (const std::exception& error) {
        sicom::TratarExcecao(error);
        return 1;
    }
}
