#pragma once

// "COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA" per bimester (consolidated only): per rubric of
// the revenue chart, the bimester's forecast against the revenue collected in it and the year's
// budget against the revenue collected from 1 January to the end of the bimester.

#include "reports/RelatorioERRO.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <memory>

namespace sicom {

struct PedidoAnexo;

// A row of the comparison.
struct LinhaComparativo
{
    QString codre;
    QString nome;
    double orc1 = 0;
    double arr1 = 0;
    double difmais1 = 0;
    double difmenos1 = 0;
    double orc2 = 0;
    double arr2 = 0;
    double difmais2 = 0;
    double difmenos2 = 0;
};

// What the comparison reads, already grouped by the database.
struct DadosComparativo
{
    struct Rubrica
    {
        QString codre;
        int nivel = 0;
        QString nome;
    };
    struct Valor
    {
        QString codre;
        int nivel = 0;
        double valor = 0;
    };
    QList<Rubrica> rubricas; // the chart (without 95... and 9999...), codes descending
    QList<Valor> orcado; // year's budget of the rubrics not like 9...
    QList<Valor> previsto; // the bimester's forecast
    QList<Valor> arrecadadoBimestre;
    QList<Valor> arrecadadoAno;
    // Per deduction: the rubric it deducts from and its amount.
    QList<Valor> deducoesOrcadas;
    QList<Valor> deducoesBimestre;
    QList<Valor> deducoesAno;
    QList<QString> rubricasDeducao; // rubrics with a budgeted deduction (row creation)
};

struct TotaisComparativo
{
    double orc1 = 0, arr1 = 0, orc2 = 0, arr2 = 0;
};

class ComparativoReceita
{
public:
    static constexpr const char* RaizDeducoes = "90000.00.00.00";

    // The ancestor of a code at a level 1 to 6: the level's leading characters, the rest of the
    // digits turned to zeros (points kept).
    static QString Ancestral(const QString& codigo, int nivel);
    // The deduction rows of a deducted rubric, levels 1 to 6: "9" + the ancestor's first 13
    // characters; a level whose ancestor is not in the chart ends the chain.
    static QStringList CodigosDeducao(const QString& rubrica, const QMap<QString, QString>& nomes);
    // The rubric a deduction rubric (9...) deducts from: the chart's rubric whose digits follow the
    // 9 (the closest one); empty when the chart has none.
    static QString RubricaDeduzida(const QString& deducao, const QList<DadosComparativo::Rubrica>& rubricas);

    static QList<LinhaComparativo> Calcular(const DadosComparativo& dados, TotaisComparativo* totais);
};

// The bimester (1 to 6) of a month and its first and last days.
struct PeriodoBimestre
{
    int bimestre = 0;
    QDate inicio;
    QDate fim;
    static PeriodoBimestre DoMes(int ano, int mes);
};

// Reads the chart, budget, forecast and receipts of the consolidated municipality.
DadosComparativo LerDadosComparativo(const PeriodoBimestre& periodo);

class RelatorioAnexo10
{
public:
    static std::unique_ptr<Report> Criar(const QList<LinhaComparativo>& linhas,
        const TotaisComparativo& totais, const CabecalhoCliente& cabecalho, const PeriodoBimestre& periodo,
        const QString& dataAssinatura, const Assinaturas& assinaturas, bool dataRodape = false);
};

// The catalogue's print entry ("TFrmAnexo10"); refuses an entity or a group.
void ImprimirAnexo10(const PedidoAnexo& pedido);

} // namespace sicom
