#include "reports/RelatorioERRO.h"

#include "core/base/Dialogs.h"
#include "core/data/ClientDataSet.h"
#include "reports/CabecalhoPagina.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPreview.h"

#include <QFileInfo>

namespace sicom {

namespace {

constexpr double kWidth = 190.0; // A4 portrait less 10 mm margins
const QColor kArquivoShade(220, 220, 220);

// Date and time of the generation: those of the log's first entry.
QString DataHoraGeracao(const ReportContext& context)
{
    if (!context.rows || context.rows->RowCount() == 0)
        return QString();
    const int data = context.rows->ColumnIndex(QStringLiteral("DATA"));
    const int hora = context.rows->ColumnIndex(QStringLiteral("HORA"));
    const QString date = data < 0 ? QString() : FormatarValor(context.rows->Value(0, data));
    const QString time = hora < 0 ? QString() : FormatarValor(context.rows->Value(0, hora));
    return (date + u' ' + time).trimmed();
}

void MontarCabecalho(ReportBand& band, const CabecalhoCliente& cliente)
{
    MontarCabecalhoPagina(band, cliente, QString::fromUtf8(RelatorioERRO::Titulo),
        QStringLiteral("LabDataHoraGeracao"), QStringLiteral("DATA/HORA DA GERAÇÃO: "), DataHoraGeracao);
}

void MontarGrupos(Report& report)
{
    ReportGroup& arquivo = report.AddGroup(QStringLiteral("ARQUIVO"));
    arquivo.keepTogether = true;
    arquivo.header.height = 8;
    arquivo.header.AddRectangle(QRectF(0, 1, kWidth, 6), kArquivoShade, 0)
        .Named(QStringLiteral("ppQuadroArquivo"));
    arquivo.header.AddField(QRectF(1.5, 1, kWidth - 3, 6), QStringLiteral("ARQUIVO"))
        .Named(QStringLiteral("DbArquivo"))
        .Prefix(QStringLiteral("Arquivo: "))
        .Font(10, true);

    ReportGroup& registro = report.AddGroup(QStringLiteral("REGISTRO"));
    registro.header.height = 5.5;
    registro.header.AddLabel(QRectF(3, 0.5, 16, 4.5), QStringLiteral("Registro:")).Bold();
    registro.header.AddField(QRectF(19, 0.5, 12, 4.5), QStringLiteral("REGISTRO"))
        .Named(QStringLiteral("DbRegistro"));
    registro.header.AddField(QRectF(32, 0.5, 50, 4.5), QStringLiteral("STATUS"))
        .Named(QStringLiteral("DbStatus"))
        .Bold();

    ReportGroup& descricao = report.AddGroup(QStringLiteral("DESCRICAO"));
    descricao.header.height = 11.5;
    // Captions sit on the first line of their memo, however many lines it takes.
    const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
    descricao.header.AddLabel(QRectF(6, 0.5, 18, 4.5), QStringLiteral("Problema:")).Bold().Align(top);
    descricao.header.AddField(QRectF(24, 0.5, kWidth - 24, 4.5), QStringLiteral("DESCRICAO"))
        .Named(QStringLiteral("DbDescricao"))
        .Memo()
        .Align(top);
    descricao.header.AddLabel(QRectF(6, 5.5, 18, 4.5), QStringLiteral("Solução:")).Bold().Align(top);
    descricao.header.AddField(QRectF(24, 5.5, kWidth - 24, 4.5), QStringLiteral("RESOLVER"))
        .Named(QStringLiteral("DbResolver"))
        .Memo()
        .Align(top);
    descricao.header.AddLine(QPointF(6, 10.8), QPointF(kWidth, 10.8), 0.1).color = QColor(160, 160, 160);
}

void MontarRodape(ReportBand& band)
{
    band.height = 7;
    band.AddLine(QPointF(0, 1), QPointF(kWidth, 1), 0.3);
    band.AddComputed(QRectF(0, 2, 50, 4.5),
            [](const ReportContext& context) { return FormatarData(context.printTime.date()); })
        .Prefix(QStringLiteral("Data: "))
        .Named(QStringLiteral("LabData"));
    band.AddComputed(QRectF(50, 2, 50, 4.5),
            [](const ReportContext& context) { return FormatarHora(context.printTime.time()); })
        .Prefix(QStringLiteral("Hora: "))
        .Named(QStringLiteral("LabHora"));
}

// The spreadsheet lists the entries one per row under the captions of the printout, in the
// sheet named as the report is in the menu (the printed title is longer than a sheet name).
void MontarLista(ReportList& list)
{
    list.sheetName = QStringLiteral("Log de Erros");
    list.AddColumn(QStringLiteral("Arquivo"), QStringLiteral("ARQUIVO"));
    list.AddColumn(QStringLiteral("Registro"), QStringLiteral("REGISTRO"));
    list.AddColumn(QStringLiteral("Situação"), QStringLiteral("STATUS"));
    list.AddColumn(QStringLiteral("Problema"), QStringLiteral("DESCRICAO"));
    list.AddColumn(QStringLiteral("Solução"), QStringLiteral("RESOLVER"));
    list.AddColumn(QStringLiteral("Data"), QStringLiteral("DATA"));
    list.AddColumn(QStringLiteral("Hora"), QStringLiteral("HORA"));
}

} // namespace

std::unique_ptr<Report> RelatorioERRO::Criar(
    std::shared_ptr<const ReportRowSource> log, const CabecalhoCliente& cliente)
{
    auto report = std::make_unique<Report>();
    report->title = QString::fromUtf8(Titulo);
    report->page.size = QPageSize::A4;
    report->page.orientation = QPageLayout::Portrait;
    report->page.margins = QMarginsF(10, 10, 10, 10);
    report->rows = std::move(log);
    MontarCabecalho(report->pageHeader, cliente);
    MontarGrupos(*report);
    MontarRodape(report->pageFooter);
    MontarLista(report->list);
    return report;
}

ReportDocument RelatorioERRO::Montar(
    const ClientDataSet& log, const CabecalhoCliente& cliente, const QDateTime& printTime)
{
    const std::unique_ptr<Report> report = Criar(std::make_shared<DataSetRowSource>(log), cliente);
    return ReportEngine::Layout(*report, printTime);
}

std::optional<ReportDocument> RelatorioERRO::Preparar(
    const QString& logPath, const CabecalhoCliente& cliente, const QDateTime& printTime)
{
    if (!QFileInfo::exists(logPath)) {
        dialogs().Information(QString::fromUtf8(SemRegistros));
        return std::nullopt;
    }
    ClientDataSet log(QStringLiteral("CdsLOG1"));
    try {
        log.LoadFromFile(logPath);
        log.SetFiltered(false);
        log.First();
    } catch (const DataSetError& error) {
        dialogs().Error(error.message());
        return std::nullopt;
    }
    if (log.IsEmpty()) {
        dialogs().Information(QString::fromUtf8(SemRegistros));
        return std::nullopt;
    }
    return Montar(log, cliente, printTime);
}

bool RelatorioERRO::Imprimir(const QString& logPath, const CabecalhoCliente& cliente, QWidget* parent)
{
    const std::optional<ReportDocument> document = Preparar(logPath, cliente);
    if (!document)
        return false;
    ReportPreview::Preview(*document, parent, 80);
    return true;
}

} // namespace sicom
