#pragma once

#include <QString>
#include <QStringList>

namespace sicom {

// What the generation run asks of the window it runs for, beyond the progress display of
// IGeracaoObserver: focus, enabling, pages. No widget crosses this line; every call has an
// empty default so that a test needs none.
class IJanelaGeracao
{
public:
    virtual ~IJanelaGeracao() = default;

    // Focus on the annex list (no annex chosen).
    virtual void FocarTipo() { }
    // Opens the folder dialog beside edtLocal (the output folder is missing).
    virtual void EscolherPasta() { }
    // "Confirmar".
    virtual void HabilitarConfirmar(bool /*habilitado*/) { }
    // Enables the month list and focuses it.
    virtual void HabilitarFocarMes() { }
    // Focuses the entity list.
    virtual void FocarEntidade() { }
    // Clears the organ and unit edits.
    virtual void LimparOrgaoUnidade() { }
    // Brings the first page forward and clears the query echo.
    virtual void IniciarPaginas() { }
    // Shows the "Log de Erros" page, selects the log's first entry and makes the page active.
    virtual void MostrarLogErros() { }
    // Selects the log's first entry.
    virtual void SelecionarPrimeiraEntradaLog() { }
    // The funding-source comparison was reloaded (page "Erros dos Saldos").
    virtual void ErrosSaldosCarregados() { }
    // Shows the inconsistency analysis modally (its lines), until the user closes it.
    virtual void MostrarAnalise(const QStringList& /*linhas*/) { }
    // The window's caption (the archive's folder after an archive was built).
    virtual void DefinirTitulo(const QString& /*titulo*/) { }
    // Lets the window repaint at once (end of the run).
    virtual void Repintar() { }
};

} // namespace sicom
