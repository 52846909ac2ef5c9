#pragma once

#include "generation/EstadoGeracao.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace sicom {

class TExecucaoGeracao;

// A file routine: writes one SICOM text file of the run (ANEXO_I_IDE, ANEXO_II_REC...).
using RotinaArquivo = std::function<void(TExecucaoGeracao&)>;

struct EntradaRotinaArquivo
{
    QString Codigo;
    RotinaArquivo Rotina; // empty while the file is not built
};

// The run's one list of file routines: the files of each annex in the fixed order in which the
// run writes them (LNC after every file its lines refer to, CTB last), each with its routine.
// A code without a routine is skipped by the run; nothing stands in for a file not built.
//
// Adding a routine:
//  - routines of this library (Annex I) go into the table at the top of RotinasArquivos.cpp;
//  - routines of the libraries above it (Annex II files) are given with RegistrarRotinaArquivo
//    from that library's registration function, which the program calls at start-up.
QVector<EntradaRotinaArquivo> RotinasArquivos(Anexo anexo);

// The codes of an annex in the run's order.
QStringList OrdemArquivos(Anexo anexo);

// Gives a file its routine (replacing any earlier one). Raises std::invalid_argument for a
// code the annex does not have, so that a misspelt code cannot be silently never called.
void RegistrarRotinaArquivo(Anexo anexo, const QString& codigo, RotinaArquivo rotina);

// Puts the list back as this library builds it (tests that registered routines of their own).
void RestaurarRotinasArquivos();

} // namespace sicom
