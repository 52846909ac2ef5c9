#pragma once

#include "core/base/Relogio.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportPage.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

class QWidget;

namespace sicom {

// The printout of the inconsistency analysis: the caption at the top of every page and the
// analysis window's text under it, line by line (a long line wraps at word boundaries). A list
// report: its spreadsheet holds one row per line.
class RelatorioAnalise
{
public:
    static constexpr const char* Titulo = "RESULTADO DA ANÁLISE DE INCONSISTÊNCIAS";

    static std::unique_ptr<Report> Criar(const QString& texto);
    static ReportDocument Montar(const QString& texto, const QDateTime& printTime = Agora());
    // The preview (maximised, 80 %), from where it is printed or exported; entity and period name
    // the proposed files (ReportDocument::FileName).
    static void Imprimir(
        const QString& texto, const QString& entidade, const QString& periodo, QWidget* parent = nullptr);
};

} // namespace sicom
