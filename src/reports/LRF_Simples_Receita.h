#pragma once

// "RECEITA - LRF Simples - Dados para Digitação": per level-6 revenue rubric, the updated forecast
// and the revenue collected in the bimester and in the bimester before, as the fiscal-responsibility
// system asks them to be typed in.

#include "reports/RelatorioERRO.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace sicom {

struct PedidoAnexo;

// A bimester's period and the one before it. The first bimester's previous period is November
// and December of the year before (the real previous bimester).
struct PeriodoLrf
{
    int bimestre = 0;
    QDate inicio;
    QDate fim;
    QDate inicioAnterior;
    QDate fimAnterior;
    static PeriodoLrf DoBimestre(int ano, int bimestre);
};

// Which entities a report of the catalogue takes: every one, one, or a group's members.
struct EntidadesLrf
{
    int entidade = 0;
    QList<int> membros;
    bool Inclui(int empresa) const
    {
        if (!membros.isEmpty())
            return membros.contains(empresa);
        return entidade == 0 || entidade == empresa;
    }
};

struct LinhaLrfReceita
{
    QString n6;
    QString nome6;
    double orcadaAtual = 0;
    double mesAnterior = 0;
    double mesAtual = 0;
};

// The rows of the current period, in rubric order; the previous period's amounts are those of the
// same entities.
QList<LinhaLrfReceita> LerLrfReceita(const PeriodoLrf& periodo, const EntidadesLrf& entidades);

class RelatorioLrfReceita
{
public:
    static constexpr const char* Titulo = "RECEITA - LRF Simples - Dados para Digitação";
    static std::unique_ptr<Report> Criar(const QList<LinhaLrfReceita>& linhas,
        const CabecalhoCliente& cabecalho, const QString& periodo, const QString& dataAssinatura,
        const Assinaturas& assinaturas, bool dataRodape);
};

// The print of an LRF simplified report from the catalogue: the bimester's period, the chosen
// entity or group, the header and the period line go to `montar`, which reads the rows and lays
// the report out; a failed read is said (naming `parte`, "a receita") and nothing prints.
// The page header of the LRF simplified reports: the client's name, address and CNPJ, the title
// and the period (27 mm).
void MontarCabecalhoLrf(ReportBand& topo, double largura, const CabecalhoCliente& cabecalho,
    const QString& titulo, const QString& periodo);

using MontarLrfSimples = std::function<std::unique_ptr<Report>(const PeriodoLrf& periodo,
    const EntidadesLrf& entidades, const CabecalhoCliente& cabecalho, const QString& textoPeriodo)>;
void ImprimirLrfSimples(const PedidoAnexo& pedido, const QString& parte, const MontarLrfSimples& montar);

// The catalogue's print entry ("TLrfSimplesReceita"); the bimester is the request's tag.
void ImprimirLrfSimplesReceita(const PedidoAnexo& pedido);

} // namespace sicom
