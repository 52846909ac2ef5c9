#include "app/Programa.h"

#include "account_files/RotinasContas.h"
#include "core/base/Dialogs.h"
#include "core/base/TraducaoQt.h"
#include "core/data/BaseDados.h"
#include "core/ui/FontesRelatorio.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "core/ui/JanelaEsperaBanco.h"
#include "core/ui/RegistroJanelas.h"
#include "core/ui/UImg.h"
#include "core/ui/uAppException.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/Analise.h"
#include "generation/VerificacoesGeracao.h"
#include "generation/ui/UAnalise.h"
#include "generation/ui/UGeraSicom2017.h"
#include "planning_files/RotinasPlanejamento.h"
#include "reports/RegistroAnexos.h"
#include "reports/RelatorioAnalise.h"
#include "reports/RelatorioERRO.h"
#include "reports/ReportPreview.h"
#include "reports/UAnexos.h"
#include "settings/RegistroConfiguracoes.h"

#include <QApplication>
#include <QImage>

#include <exception>

namespace sicom {

namespace {

// The client's name, address, tax number and logo for the error-log printout.
CabecalhoCliente CabecalhoDoCliente()
{
    CabecalhoCliente cabecalho;
    SqlDataSet& cliente = DM->CdsCliente;
    if (cliente.Active() && !cliente.IsEmpty()) {
        cabecalho.nome = cliente.FieldByName(QStringLiteral("CLNT1")).AsString();
        cabecalho.endereco = cliente.FieldByName(QStringLiteral("ENDERE")).AsString();
        cabecalho.cnpj = cliente.FieldByName(QStringLiteral("CGC")).AsString();
    }
    try {
        SqlDataSet& logo = DM->CdsAux7;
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
    RegistrarJanelaMdi(QStringLiteral("TFrmAnexos"), [] { return TFrmAnexos::Criar(); });
    RegistrarRelatoriosAnexos();
    RegistrarJanelaMdi(QStringLiteral("TFrmGeraSicom2017"), [] { return new TFrmGeraSicom2017(); });
    RegistrarJanelasConfiguracoes();
    TFrmAnalise::DefinirImpressao(
        [](const QString& texto, const TFrmAnalise::Remessa& remessa, QWidget* parent) {
            RelatorioAnalise::Imprimir(texto, ReportDocument::EntityPart(remessa.entidade),
                remessa.mes > 0 ? ReportDocument::PeriodPart(remessa.exercicio, remessa.mes)
                                : QString::number(remessa.exercicio),
                parent);
        });
    RegistrarVisualizadorLogErros([](ClientDataSet& log, QWidget* parent) {
        const ReportDocument documento = RelatorioERRO::Montar(log, CabecalhoDoCliente());
        ReportPreview::Preview(documento, parent, 80);
    });
}

} // namespace

void PrepararAplicacao()
{
    QApplication::setApplicationName(QStringLiteral("TCE/MS - SICOM"));
    InstalarTraducaoQt();
    // Reports and windows draw "Arial" and the like with the fonts the program loads itself.
    if (!CarregarFontesRelatorio())
        dialogs().Warning(MensagemFontesRelatorio());
}

SessaoPrograma::SessaoPrograma()
{
    // The shared data module connects to nothing yet; the main window's first show does.
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    // A long wait on the database outside a run says what it waits for and can be given up.
    m_espera = std::make_unique<InstalacaoEsperaBanco>();
    // A broken link reported by the global handler reopens the shared connection.
    DefinirReconexao([] { ReabrirConexao(DM->Conexao); });
    // The image lists, owned by the application like the data module.
    m_imagens = std::make_unique<TDMImg>();
    RegistrarJanelas();
    RegistrarRotinasPlanejamento();
    RegistrarRotinasExecucao();
    RegistrarRotinasContas();
    InstalarVerificacoesEAjustes(GanchosPadrao());
    InstalarAnalise(GanchosPadrao());
    m_principal = std::make_unique<TFrmPrincipalKelt_Sicom>();
}

SessaoPrograma::~SessaoPrograma()
{
    m_principal.reset();
    DefinirReconexao(nullptr);
    DM = nullptr;
    m_dm.reset();
}

} // namespace sicom
