/*
 * Keeps, for each annex, one editable list of file codes in the fixed order of the constant
 * tables, into which each file library's registration writes the file's routine and base
 * declaration; RotinasArquivos and OrdemArquivos then read that list. The lists are function-local
 * statics built from the tables on the first call to listaDe and changed in place by
 * RegistrarRotinaArquivo, so routines have to be registered before a run takes its copy.
 * RestaurarRotinasArquivos rebuilds both lists from the tables. Side-file functions live apart, in
 * a hash keyed by annex and upper-cased code.
 */
#include "generation/RotinasArquivos.h"

#include <QHash>

#include <stdexcept>

namespace sicom {

namespace {

// Holds only the code: lista gives every entry an empty routine and no base until a registration
// fills them.
struct RotinaPadrao
{
    const char* codigo;
};

// Annex I: identification files, plan and law files, planned revenue and expense.
const RotinaPadrao AnexoI[] = {
    { "IDE" },
    { "ORGAO" },
    { "ISI" },
    { "UOC" },
    { "LPP" },
    { "PRO" },
    { "AMP" },
    { "LDO" },
    { "LOC" },
    { "REC" },
    { "DSP" },
};

// Annex II: budget execution first, then accounts, contracts and procurement; LNC after every
// file whose lines it refers to, CTB last, after every file that feeds the funding-source
// comparison.
const RotinaPadrao AnexoII[] = {
    { "IDE" },
    { "ORGAO" },
    { "ISI" },
    { "UOC" },
    { "REC" },
    { "ARE" },
    { "AOC" },
    { "COB" },
    { "EMP" },
    { "ANL" },
    { "EOC" },
    { "LQD" },
    { "ALQ" },
    { "EXT" },
    { "AEX" },
    { "OPS" },
    { "AOP" },
    { "RSP" },
    { "CON" },
    { "CVC" },
    { "ECL" },
    { "DFR" },
    { "DIC" },
    { "DCL" },
    { "PAR" },
    { "PCT" },
    { "TRB" },
    { "TFR" },
    { "AAL" },
    { "ABL" },
    { "ARP" },
    { "DMR" },
    { "DSI" },
    { "HBL" },
    { "HML" },
    { "JGL" },
    { "LNC" },
    { "PRL" },
    { "RPL" },
    { "CTB" },
};

template <std::size_t N> QVector<EntradaRotinaArquivo> lista(const RotinaPadrao (&tabela)[N])
{
    QVector<EntradaRotinaArquivo> entradas;
    for (const RotinaPadrao& padrao : tabela)
        entradas.append({ QLatin1String(padrao.codigo), RotinaArquivo(), std::nullopt });
    return entradas;
}

// Returns a reference so that registration writes into the very list every later reader sees; each
// static is built from its table on the first call.
QVector<EntradaRotinaArquivo>& listaDe(Anexo anexo)
{
    static QVector<EntradaRotinaArquivo> anexoI = lista(AnexoI);
    static QVector<EntradaRotinaArquivo> anexoII = lista(AnexoII);
    return anexo == Anexo::I ? anexoI : anexoII;
}

QHash<QString, ArquivosLateraisRotina>& arquivosLaterais()
{
    static QHash<QString, ArquivosLateraisRotina> tabela;
    return tabela;
}

// Case does not matter and the annexes do not collide: "rec" in Annex II and "REC" in Annex II
// share "II:REC", while Annex I's REC is "I:REC".
QString chaveLateral(Anexo anexo, const QString& codigo)
{
    return (anexo == Anexo::I ? QStringLiteral("I:") : QStringLiteral("II:")) + codigo.toUpper();
}

} // namespace

void RegistrarArquivosLaterais(Anexo anexo, const QString& codigo, ArquivosLateraisRotina arquivos)
{
    // A second registration for the same annex and code replaces the first.
    arquivosLaterais().insert(chaveLateral(anexo, codigo), std::move(arquivos));
}

QStringList ArquivosLaterais(Anexo anexo, const QString& codigo, const EstadoGeracao& estado)
{
    const auto arquivos = arquivosLaterais().constFind(chaveLateral(anexo, codigo));
    // An empty function is treated like no registration at all: both give an empty list.
    return arquivos == arquivosLaterais().constEnd() || !*arquivos ? QStringList() : (*arquivos)(estado);
}

QVector<EntradaRotinaArquivo> RotinasArquivos(Anexo anexo)
{
    // Hands out a copy, so a registration made after this call does not reach the copy already
    // taken.
    return listaDe(anexo);
}

QStringList OrdemArquivos(Anexo anexo)
{
    QStringList codigos;
    for (const EntradaRotinaArquivo& entrada : std::as_const(listaDe(anexo)))
        codigos.append(entrada.Codigo);
    return codigos;
}

void RegistrarRotinaArquivo(
    Anexo anexo, const QString& codigo, RotinaArquivo rotina, std::optional<BaseArquivo> base)
{
    // Entries hold the codes as the tables write them, in capitals, and the caller's code is
    // upper-cased, so "emp" finds EMP.
    for (EntradaRotinaArquivo& entrada : listaDe(anexo))
        if (entrada.Codigo == codigo.toUpper()) {
            entrada.Rotina = std::move(rotina);
            entrada.Base = std::move(base);
            return;
        }
    // The message quotes the code as the caller wrote it, not upper-cased.
    throw std::invalid_argument(
        QStringLiteral("Arquivo %1 não pertence ao anexo %2.")
            .arg(codigo, anexo == Anexo::I ? QStringLiteral("I") : QStringLiteral("II"))
            .toStdString());
}

void RegistrarRotinas(Anexo anexo, std::span<const RotinaDaTabela> rotinas)
{
    // A bad code throws part-way through, and the rows before it stay registered.
    for (const RotinaDaTabela& rotina : rotinas)
        RegistrarRotinaArquivo(anexo, QLatin1String(rotina.codigo), rotina.rotina, rotina.base);
}

void RestaurarRotinasArquivos()
{
    // Drops every routine and base registered so far; the side-file hash is left as it is.
    listaDe(Anexo::I) = lista(AnexoI);
    listaDe(Anexo::II) = lista(AnexoII);
}

} // namespace sicom
