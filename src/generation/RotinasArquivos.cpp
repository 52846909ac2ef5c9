#include "generation/RotinasArquivos.h"

#include "generation/AnexoI_Identificacao.h"

#include <QHash>

#include <stdexcept>

namespace sicom {

namespace {

using PonteiroRotina = void (*)(TExecucaoGeracao&);

struct RotinaPadrao
{
    const char* codigo;
    PonteiroRotina rotina; // null while the file is not built
};

// Annex I: identification files, plan and law files, planned revenue and expense.
const RotinaPadrao AnexoI[] = {
    { "IDE", ANEXO_I_IDE },
    { "ORGAO", ANEXO_I_ORGAO },
    { "ISI", ANEXO_I_ISI },
    { "UOC", ANEXO_I_UOC },
    { "LPP", nullptr },
    { "PRO", nullptr },
    { "AMP", nullptr },
    { "LDO", nullptr },
    { "LOC", nullptr },
    { "REC", nullptr },
    { "DSP", nullptr },
};

// Annex II: budget execution first, then accounts, contracts and procurement; LNC after every
// file whose lines it refers to, CTB last, after every file that feeds the funding-source
// comparison. Routines of the libraries above this one are registered at start-up.
const RotinaPadrao AnexoII[] = {
    { "IDE", nullptr },
    { "ORGAO", nullptr },
    { "ISI", nullptr },
    { "UOC", nullptr },
    { "REC", nullptr },
    { "ARE", nullptr },
    { "AOC", nullptr },
    { "COB", nullptr },
    { "EMP", nullptr },
    { "ANL", nullptr },
    { "EOC", nullptr },
    { "LQD", nullptr },
    { "ALQ", nullptr },
    { "EXT", nullptr },
    { "AEX", nullptr },
    { "OPS", nullptr },
    { "AOP", nullptr },
    { "RSP", nullptr },
    { "CON", nullptr },
    { "CVC", nullptr },
    { "ECL", nullptr },
    { "DFR", nullptr },
    { "DIC", nullptr },
    { "DCL", nullptr },
    { "PAR", nullptr },
    { "PCT", nullptr },
    { "TRB", nullptr },
    { "TFR", nullptr },
    { "AAL", nullptr },
    { "ABL", nullptr },
    { "ARP", nullptr },
    { "DMR", nullptr },
    { "DSI", nullptr },
    { "HBL", nullptr },
    { "HML", nullptr },
    { "JGL", nullptr },
    { "LNC", nullptr },
    { "PRL", nullptr },
    { "RPL", nullptr },
    { "CTB", nullptr },
};

template <std::size_t N> QVector<EntradaRotinaArquivo> lista(const RotinaPadrao (&tabela)[N])
{
    QVector<EntradaRotinaArquivo> entradas;
    for (const RotinaPadrao& padrao : tabela)
        entradas.append(
            { QLatin1String(padrao.codigo), padrao.rotina ? RotinaArquivo(padrao.rotina) : RotinaArquivo() });
    return entradas;
}

QVector<EntradaRotinaArquivo>& listaDe(Anexo anexo)
{
    static QVector<EntradaRotinaArquivo> anexoI = lista(AnexoI);
    static QVector<EntradaRotinaArquivo> anexoII = lista(AnexoII);
    return anexo == Anexo::I ? anexoI : anexoII;
}

} // namespace

QVector<EntradaRotinaArquivo> RotinasArquivos(Anexo anexo)
{
    return listaDe(anexo);
}

QStringList OrdemArquivos(Anexo anexo)
{
    QStringList codigos;
    for (const EntradaRotinaArquivo& entrada : std::as_const(listaDe(anexo)))
        codigos.append(entrada.Codigo);
    return codigos;
}

void RegistrarRotinaArquivo(Anexo anexo, const QString& codigo, RotinaArquivo rotina)
{
    for (EntradaRotinaArquivo& entrada : listaDe(anexo))
        if (entrada.Codigo == codigo.toUpper()) {
            entrada.Rotina = std::move(rotina);
            return;
        }
    throw std::invalid_argument(
        QStringLiteral("Arquivo %1 não pertence ao anexo %2.")
            .arg(codigo, anexo == Anexo::I ? QStringLiteral("I") : QStringLiteral("II"))
            .toStdString());
}

void RestaurarRotinasArquivos()
{
    listaDe(Anexo::I) = lista(AnexoI);
    listaDe(Anexo::II) = lista(AnexoII);
}

} // namespace sicom
