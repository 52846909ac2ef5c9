#pragma once

// What the generation window chooses for a run, made without the window: for the
// command-line checker, the generation benchmark and the whole-remittance test.

#include "generation/EscolhasGeracao.h"
#include "generation/EstadoGeracao.h"
#include "generation/IJanelaGeracao.h"

#include <QString>

#include <functional>
#include <optional>

namespace sicom {

class TExecucaoGeracao;

// The window's choices for an annex: for Annex II the entity item, its organ and unit codes
// from the entity register (zero-filled to two digits, as the window fills them) and the month
// item. local is the output folder. Raises std::invalid_argument (Portuguese message) for an
// entity not in the register or a month outside 1..12.
EscolhasGeracao EscolhasSemJanela(Anexo anexo, const QString& local, int entidade = 0, int mes = 0);

// Marks every file of the annex's list, as "Marcar todos" does (vetoed files stay unmarked).
void MarcarTodosArquivos(TExecucaoGeracao& execucao, Anexo anexo);

// The record width of a written file by its name ("UOC0317.TXT"), from the trailer table; the
// shape the remittance checks take (nothing for IDE, which has no trailer).
std::function<std::optional<int>(const QString& nomeArquivo)> LarguraDoLeiaute(Anexo anexo);

// The archive a finished run made (its path), or empty when the zip switch was off.
QString ArquivoZipDaRemessa(const EstadoGeracao& estado);

// The period a run's file names carry: month and year ("0317") for Annex II, the year for Annex I.
QString PeriodoDaRemessa(const EstadoGeracao& estado);

// The window of a run without one: keeps the analysis lines the run would show.
class JanelaSemTela : public IJanelaGeracao
{
public:
    void MostrarAnalise(const QStringList& linhas) override { Analise = linhas; }
    QStringList Analise;
};

// Why a run stopped before its files, for a console: the inconsistency analysis lines it
// found and the error-log entries the checks left ("Análise: ..." and "Log de erros: ...").
QStringList MotivosDaParada(TExecucaoGeracao& execucao, const JanelaSemTela& janela);

// The last month the entity's journal lock (TRAVA) closes; nothing when there is none.
std::optional<int> UltimoMesFechado(int entidade);

} // namespace sicom
