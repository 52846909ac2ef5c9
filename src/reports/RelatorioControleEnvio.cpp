/*
 * Builds the printout of the months each entity has sent, and reads the client's page-header data
 * from CADCLI and LOGO. Criar only defines the report: a page header with the print date and time,
 * a group per EMPRESA with column captions, one detail line per month, a footer rule with the
 * system name, and the spreadsheet columns. Montar wraps a dataset as the report's rows, stamps
 * the day into the file name and lays the pages out. Imprimir runs Montar and opens the preview.
 */
#include "reports/RelatorioControleEnvio.h"

#include "core/data/BaseDados.h"
#include "reports/CabecalhoPagina.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPreview.h"

namespace sicom {

namespace {

constexpr double kWidth = 190.0; // A4 portrait less 10 mm margins

// Builds the shared page header with this report's title and a caption that shows the print time,
// read from the layout's context when the page is drawn.
void MontarCabecalho(ReportBand& band, const CabecalhoCliente& cliente)
{
    MontarCabecalhoPagina(band, cliente, QString::fromUtf8(RelatorioControleEnvio::Titulo),
        QStringLiteral("LabDataHora"), QStringLiteral("DATA/HORA DA IMPRESSÃO: "),
        [](const ReportContext& context) { return FormatarDataHora(context.printTime); });
}

} // namespace

CabecalhoCliente LerCabecalhoCliente()
{
    CabecalhoCliente cabecalho;
    // The dataset is reused for two queries in a row, so it is closed before each use and again
    // after reading.
    SqlDataSet& aux = DM->CdsAux7;
    aux.Close();
    // FIRST 1 takes a single client row; on an empty table the name, address and tax number stay
    // empty strings.
    aux.Open(QStringLiteral("SELECT FIRST 1 CLNT1, ENDERE, CGC FROM CADCLI"));
    if (!aux.IsEmpty()) {
        cabecalho.nome = aux.FieldByName(QStringLiteral("CLNT1")).AsString();
        cabecalho.endereco = aux.FieldByName(QStringLiteral("ENDERE")).AsString();
        cabecalho.cnpj = aux.FieldByName(QStringLiteral("CGC")).AsString();
    }
    aux.Close();
    // Only the logo is guarded. An error while reading it leaves the logo a null image, and the
    // header prints without it.
    try {
        aux.Open(QStringLiteral("SELECT FIRST 1 LOGO FROM LOGO"));
        if (!aux.IsEmpty())
            cabecalho.logo = QImage::fromData(aux.FieldByName(QStringLiteral("LOGO")).Value().toByteArray());
        aux.Close();
    } catch (const std::exception& error) {
        // The printout goes without the picture.
        qWarning("Logo: %s", error.what());
    }
    return cabecalho;
}

// Only defines the layout and spreadsheet columns over the given rows; nothing is read or laid out
// until ReportEngine::Layout runs.
std::unique_ptr<Report> RelatorioControleEnvio::Criar(
    std::shared_ptr<const ReportRowSource> envios, const CabecalhoCliente& cliente)
{
    auto report = std::make_unique<Report>();
    report->title = QString::fromUtf8(Titulo);
    report->page.size = QPageSize::A4;
    report->page.orientation = QPageLayout::Portrait;
    report->page.margins = QMarginsF(10, 10, 10, 10);
    report->rows = std::move(envios);
    MontarCabecalho(report->pageHeader, cliente);

    ReportGroup& entidade = report->AddGroup(QStringLiteral("EMPRESA"));
    // The header is 13 mm: the entity line at 1 mm, the captions at 7 mm and the rule at 12.5 mm
    // under them.
    entidade.header.height = 13;
    entidade.header.AddLabel(QRectF(0, 1, 18, 5), QStringLiteral("Entidade: ")).Bold();
    entidade.header.AddField(QRectF(18, 1, 14, 5), QStringLiteral("EMPRESA"))
        .Named(QStringLiteral("DbEmpresa"))
        .Bold();
    // The name takes the rest of the 190 mm body after the 18 mm caption and the 14 mm code.
    entidade.header.AddField(QRectF(32, 1, kWidth - 32, 5), QStringLiteral("NOME"))
        .Named(QStringLiteral("DbNome"))
        .Bold();
    entidade.header.AddLabel(QRectF(6, 7, 30, 5), QStringLiteral("Período")).Bold();
    entidade.header.AddLabel(QRectF(40, 7, 40, 5), QStringLiteral("Data de Envio")).Bold();
    entidade.header.AddLine(QPointF(6, 12.5), QPointF(80, 12.5), 0.2);

    report->detail.height = 5;
    report->detail
        .AddComputed(QRectF(6, 0, 30, 5),
            [](const ReportContext& context) {
                // MES "06" and ANO "2017" print as "06 /2017".
                return context.Text(QStringLiteral("MES")) + QStringLiteral(" /")
                    + context.Text(QStringLiteral("ANO"));
            })
        .Named(QStringLiteral("DbPeriodo"));
    report->detail.AddField(QRectF(40, 0, 40, 5), QStringLiteral("DTENVIO"))
        .Named(QStringLiteral("DbDtEnvio"));

    report->pageFooter.height = 7;
    report->pageFooter.AddLine(QPointF(0, 1), QPointF(kWidth, 1), 0.3);
    report->pageFooter.AddLabel(QRectF(0, 2, kWidth, 4.5), QStringLiteral("SICOM TCE/MS"))
        .Named(QStringLiteral("LabSistema"));

    // The spreadsheet lists every row flat under these five captions, with no grouping.
    report->list.sheetName = QStringLiteral("Controle de Envios");
    report->list.AddColumn(QStringLiteral("Entidade"), QStringLiteral("EMPRESA"));
    report->list.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    report->list.AddColumn(QStringLiteral("Ano"), QStringLiteral("ANO"));
    report->list.AddColumn(QStringLiteral("Mês"), QStringLiteral("MES"));
    report->list.AddColumn(QStringLiteral("Data de Envio"), QStringLiteral("DTENVIO"));
    return report;
}

ReportDocument RelatorioControleEnvio::Montar(
    const ClientDataSet& envios, const CabecalhoCliente& cliente, const QDateTime& printTime)
{
    // The rows are read through DataSetRowSource over the caller's dataset, which must outlive the
    // layout.
    const std::unique_ptr<Report> report = Criar(std::make_shared<DataSetRowSource>(envios), cliente);
    // Every entity's sends as they stood that day: the day names the file, so that a later list
    // does not overwrite an earlier one.
    report->period = printTime.date().toString(QStringLiteral("yyyy-MM-dd"));
    return ReportEngine::Layout(*report, printTime);
}

void RelatorioControleEnvio::Imprimir(
    const ClientDataSet& envios, const CabecalhoCliente& cliente, QWidget* parent)
{
    // printTime takes its default, so the header and the file name carry the moment of printing;
    // 80 is passed on to the preview.
    ReportPreview::Preview(Montar(envios, cliente), parent, 80);
}

} // namespace sicom
