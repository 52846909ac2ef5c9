#pragma once

#include "core/base/Relogio.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportPage.h"

#include <QDateTime>
#include <QImage>

#include <memory>
#include <optional>

class QWidget;

namespace sicom {

class ClientDataSet;

// Client data printed in the header of the error-log report (CADCLI CLNT1, ENDERE, CGC).
struct CabecalhoCliente
{
    QString nome;
    QString endereco;
    QString cnpj;
    QImage logo;
};

// The printout of the generation error log (LOG_ERROS.XML): page header with the client,
// the title, the generation date and time and the run's annex, entity and month, groups by file,
// line, field and problem, and the print date and time in the page footer. A list report: its spreadsheet
// holds one row per log entry.
class RelatorioERRO
{
public:
    static constexpr const char* Titulo = "ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS";
    static constexpr const char* SemRegistros = "Não há registros para Imprimir!!!";

    static std::unique_ptr<Report> Criar(std::shared_ptr<const ReportRowSource> log,
        const CabecalhoCliente& cliente, const QString& remessa = QString());
    // The run a saved log belongs to, as its header line gives it ("ANEXO II - ENTIDADE: 0001 -
    // PREFEITURA - MÊS: 06/2017"); empty for a log that does not say.
    static QString Remessa(const ClientDataSet& log);
    static ReportDocument Montar(
        const ClientDataSet& log, const CabecalhoCliente& cliente, const QDateTime& printTime = Agora());
    // Loads the log file and lays the report out; a missing, empty or unreadable file is
    // reported to the user and gives nothing.
    static std::optional<ReportDocument> Preparar(
        const QString& logPath, const CabecalhoCliente& cliente, const QDateTime& printTime = Agora());
    // Preparar, then the preview (maximised, 80 %). False when there was nothing to print.
    static bool Imprimir(const QString& logPath, const CabecalhoCliente& cliente, QWidget* parent = nullptr);
};

} // namespace sicom
