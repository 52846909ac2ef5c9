#pragma once

#include "generation/BaseArquivo.h"
#include "generation/ContextoRotina.h"
#include "generation/EstadoGeracao.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <span>

namespace sicom {

// A file routine as the run calls it (a plain routine, or a test's stand-in).
using RotinaArquivo = std::function<void(ContextoRotina&)>;

struct EntradaRotinaArquivo
{
    QString Codigo;
    RotinaArquivo Rotina; // empty while the file is not built
    // The rows the file had to send (its base table), which the run reconciles the file with
    // after writing it. The file libraries' tables cannot give a routine without one; only a
    // test's stand-in routine has none.
    std::optional<BaseArquivo> Base;
};

// The run's one list of file routines: the files of each annex in the fixed order in which the
// run writes them (LNC after every file its lines refer to, CTB last), each with its routine.
// A code without a routine is skipped by the run; nothing stands in for a file not built.
//
// Adding a routine: the file libraries above the engine (planning_files for Annex I,
// execution_files and account_files for Annex II) each keep a table of their routines and give
// them with RegistrarRotinas from their registration function, which the program calls at
// start-up. The engine itself knows no routine.
QVector<EntradaRotinaArquivo> RotinasArquivos(Anexo anexo);

// The codes of an annex in the run's order.
// (Every code has its "99" trailer width in TabelaTrailers; a test holds the two together.)
QStringList OrdemArquivos(Anexo anexo);

// Gives a file its routine (replacing any earlier one) and the declaration of its base rows.
// Raises std::invalid_argument for a code the annex does not have, so that a misspelt code
// cannot be silently never called.
void RegistrarRotinaArquivo(
    Anexo anexo, const QString& codigo, RotinaArquivo rotina, std::optional<BaseArquivo> base = std::nullopt);

// A row of a file library's table of routines: a file's code, its routine and its base rows
// (BaseArquivo has no default: a row cannot leave it out).
struct RotinaDaTabela
{
    const char* codigo;
    PonteiroRotinaArquivo rotina;
    BaseArquivo base;
};
// Gives each file of the table its routine, as RegistrarRotinaArquivo does one by one.
void RegistrarRotinas(Anexo anexo, std::span<const RotinaDaTabela> rotinas);

// The side files a file routine writes besides its text file (full paths, from the run state),
// so that the run can check, before its first file, that each of them can be written.
using ArquivosLateraisRotina = std::function<QStringList(const EstadoGeracao&)>;
void RegistrarArquivosLaterais(Anexo anexo, const QString& codigo, ArquivosLateraisRotina arquivos);
QStringList ArquivosLaterais(Anexo anexo, const QString& codigo, const EstadoGeracao& estado);

// Puts the list back as this library builds it (tests that registered routines of their own).
void RestaurarRotinasArquivos();

} // namespace sicom
