#pragma once

#include "generation/LinhaListaArquivo.h"

#include <QString>

namespace sicom {

// Positions of the window's two progress bars.
struct ProgressoGeracao
{
    int TotalPosicao = 0; // ProgTotal
    int TotalMaximo = 0;
    int ParcialPosicao = 0; // ProgParcial
    int ParcialMaximo = 0;
};

// What the run engine tells whoever shows it (the generation window, a test). The engine
// never touches a widget; every call has an empty default so that an observer only takes
// what it shows. The window repaints on its own schedule (at most every ~50 ms), so these
// calls must stay cheap.
class IGeracaoObserver
{
public:
    virtual ~IGeracaoObserver() = default;

    // A file was created: a new row of the file list at the given index.
    virtual void LinhaArquivoAdicionada(int /*indice*/, const LinhaListaArquivo& /*linha*/) { }
    // A row of the file list changed (the file was closed).
    virtual void LinhaArquivoAlterada(int /*indice*/, const LinhaListaArquivo& /*linha*/) { }
    // The file list was emptied at the start of writing.
    virtual void ListaArquivosLimpa() { }
    // The labels of the current file (LabArqATU) and of the current record (LabRegAtu).
    virtual void RotulosAlterados(const QString& /*arquivoAtual*/, const QString& /*registroAtual*/) { }
    virtual void ProgressoAlterado(const ProgressoGeracao& /*progresso*/) { }
    // The echo of a query for the "SQL do Arquivo" page (lines to append to Memo1).
    virtual void ConsultaExecutada(const QString& /*eco*/) { }
    // A row was appended to the error log (index of the row in CdsLog).
    virtual void EntradaLogAdicionada(int /*linhaLog*/) { }
    // The texts of LabContaErros and LabErroIgnorado.
    virtual void ContadoresLogAlterados(const QString& /*contaErros*/, const QString& /*errosIgnorados*/) { }
    // A point at which the window may repaint and handle its "Fechar" button.
    virtual void PermitirRepintura() { }
};

} // namespace sicom
