#include "reports/RelatorioERRO.h"

#include "core/base/Dialogs.h"
#include "core/data/ClientDataSet.h"
#include "core/data/RemessaDoLog.h"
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

void MontarCabecalho(ReportBand& band, const CabecalhoCliente& cliente, const QString& remessa)
{
    MontarCabecalhoPagina(band, cliente, QString::fromUtf8(RelatorioERRO::Titulo),
        QStringLiteral("LabDataHoraGeracao"), QStringLiteral("DATA/HORA DA GERAÇÃO: "), DataHoraGeracao);
    if (remessa.isEmpty())
        return;
    // Which run the log belongs to, under the header's rule: logs of two months look alike.
    band.AddLabel(QRectF(0, band.height - 0.5, kWidth, 5), remessa)
        .Named(QStringLiteral("LabRemessa"))
        .Bold()
        .Align(Qt::AlignCenter);
    band.height += 5.5;
}

// Entries are grouped by the file they belong to, then by line and field: the field alone would
// gather one field's problems of every file under one heading. Each entry prints its own status:
// a line's errors and warnings differ, and the file's heading is printed again on every page the
// file continues on.
void MontarGrupos(Report& report)
{
    ReportGroup& arquivo = report.AddGroup(QStringLiteral("TIPOARQUIVO"));
    arquivo.keepTogether = true;
    arquivo.reprintHeader = true;
    arquivo.header.height = 8;
    arquivo.header.AddRectangle(QRectF(0, 1, kWidth, 6), kArquivoShade, 0)
        .Named(QStringLiteral("ppQuadroArquivo"));
    arquivo.header.AddField(QRectF(1.5, 1, kWidth - 3, 6), QStringLiteral("TIPOARQUIVO"))
        .Named(QStringLiteral("DbArquivo"))
        .Prefix(QStringLiteral("Arquivo: "))
        .Font(10, true);

    ReportGroup& registro = report.AddGroup(QStringLiteral("REGISTRO"));
    registro.header.height = 5.5;
    registro.header.AddLabel(QRectF(3, 0.5, 16, 4.5), QStringLiteral("Registro:")).Bold();
    registro.header.AddField(QRectF(19, 0.5, 12, 4.5), QStringLiteral("REGISTRO"))
        .Named(QStringLiteral("DbRegistro"));

    ReportGroup& campo = report.AddGroup(QStringLiteral("ARQUIVO"));
    campo.header.height = 5;
    campo.header.AddLabel(QRectF(6, 0.5, 18, 4.5), QStringLiteral("Campo:")).Bold();
    campo.header.AddField(QRectF(24, 0.5, kWidth - 24, 4.5), QStringLiteral("ARQUIVO"))
        .Named(QStringLiteral("DbCampo"));

    ReportBand& entrada = report.detail;
    entrada.height = 16.5;
    // Captions sit on the first line of their memo, however many lines it takes.
    const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
    entrada.AddLabel(QRectF(6, 0.5, 18, 4.5), QStringLiteral("Situação:")).Bold().Align(top);
    entrada.AddField(QRectF(24, 0.5, 50, 4.5), QStringLiteral("STATUS"))
        .Named(QStringLiteral("DbStatus"))
        .Bold()
        .Align(top);
    entrada.AddLabel(QRectF(6, 5.5, 18, 4.5), QStringLiteral("Problema:")).Bold().Align(top);
    entrada.AddField(QRectF(24, 5.5, kWidth - 24, 4.5), QStringLiteral("DESCRICAO"))
        .Named(QStringLiteral("DbDescricao"))
        .Memo()
        .Align(top);
    entrada.AddLabel(QRectF(6, 10.5, 18, 4.5), QStringLiteral("Solução:")).Bold().Align(top);
    entrada.AddField(QRectF(24, 10.5, kWidth - 24, 4.5), QStringLiteral("RESOLVER"))
        .Named(QStringLiteral("DbResolver"))
        .Memo()
        .Align(top);
    entrada.AddLine(QPointF(6, 15.8), QPointF(kWidth, 15.8), 0.1).color = QColor(160, 160, 160);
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
    list.AddColumn(QStringLiteral("Arquivo"), QStringLiteral("TIPOARQUIVO"));
    list.AddColumn(QStringLiteral("Registro"), QStringLiteral("REGISTRO"));
    list.AddColumn(QStringLiteral("Campo"), QStringLiteral("ARQUIVO"));
    list.AddColumn(QStringLiteral("Situação"), QStringLiteral("STATUS"));
    list.AddColumn(QStringLiteral("Problema"), QStringLiteral("DESCRICAO"));
    list.AddColumn(QStringLiteral("Solução"), QStringLiteral("RESOLVER"));
    list.AddColumn(QStringLiteral("Data"), QStringLiteral("DATA"));
    list.AddColumn(QStringLiteral("Hora"), QStringLiteral("HORA"));
}

} // namespace

QString RelatorioERRO::Remessa(const ClientDataSet& log)
{
    const QString anexo = log.PacketParam(RemessaDoLog::Anexo);
    if (anexo.isEmpty())
        return QString(); // a log saved before runs named themselves
    QStringList partes { QStringLiteral("ANEXO ") + anexo };
    const QString entidade = log.PacketParam(RemessaDoLog::NomeEntidade).trimmed();
    if (!entidade.isEmpty())
        partes << QStringLiteral("ENTIDADE: ") + entidade;
    const QString exercicio = log.PacketParam(RemessaDoLog::Exercicio);
    const QString mes = log.PacketParam(RemessaDoLog::Mes);
    if (!mes.isEmpty())
        partes << QStringLiteral("MÊS: ") + mes + u'/' + exercicio;
    else if (!exercicio.isEmpty())
        partes << QStringLiteral("EXERCÍCIO: ") + exercicio;
    return partes.join(QStringLiteral(" - "));
}

std::unique_ptr<Report> RelatorioERRO::Criar(
    std::shared_ptr<const ReportRowSource> log, const CabecalhoCliente& cliente, const QString& remessa)
{
    auto report = std::make_unique<Report>();
    report->title = QString::fromUtf8(Titulo);
    report->page.size = QPageSize::A4;
    report->page.orientation = QPageLayout::Portrait;
    report->page.margins = QMarginsF(10, 10, 10, 10);
    report->rows = std::move(log);
    MontarCabecalho(report->pageHeader, cliente, remessa);
    MontarGrupos(*report);
    MontarRodape(report->pageFooter);
    MontarLista(report->list);
    return report;
}

ReportDocument RelatorioERRO::Montar(
    const ClientDataSet& log, const CabecalhoCliente& cliente, const QDateTime& printTime)
{
    const std::unique_ptr<Report> report
        = Criar(std::make_shared<DataSetRowSource>(log), cliente, Remessa(log));
    // A run's log saved as a file is named by its entity and month, like the run's files.
    const int entidade = log.PacketParam(RemessaDoLog::Entidade).toInt();
    if (entidade > 0)
        report->entity = ReportDocument::EntityPart(entidade);
    const int exercicio = log.PacketParam(RemessaDoLog::Exercicio).toInt();
    const int mes = log.PacketParam(RemessaDoLog::Mes).toInt();
    if (exercicio > 0)
        report->period = mes > 0 ? ReportDocument::PeriodPart(exercicio, mes) : QString::number(exercicio);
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
