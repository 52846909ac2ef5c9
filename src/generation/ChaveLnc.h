#pragma once

#include "core/data/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sicom {

// Which journal lines (rows of CdsGerarLnc, the month's CONDIA_TCE) a written record claims:
// equality on one column (answered from an index) plus an optional further condition.
struct CriterioLnc
{
    QString Coluna; // "Receit", "DesAld", "PKEmp", "OrdPgSeq", "Conta"
    QString Valor;
    ClientDataSet::FilterFunction Condicao; // may be empty

    // Filters as the file routines registered them.
    static CriterioLnc Receita(const QString& nLanc); //  Receit = 'x'
    static CriterioLnc AlteracaoOrcamentaria(const QString& nLanc); //  DesAld = 'x'
    static CriterioLnc Empenho(const QString& pkEmp); //  PKEmp = 'x' AND Evento like '2.R%'
    static CriterioLnc Liquidacao(const QString& pkEmp, const QString& numSub);
    static CriterioLnc AnulacaoLiquidacao(const QString& pkEmp, const QString& numSubA);
    static CriterioLnc OrdemPagamento(const QString& nroOp); //  OrdPgSeq = 'x'
    static CriterioLnc Transferencia(const QString& conta); //  Conta = 'x' and Evento = '3.R.058'
};

// Whether a journal key names the liquidation pkEmp.numSub: the two numbers joined by a point,
// neither of them running on into further digits of the key ("X77.1Y" names 77.1; "112.3" and
// "12.31" do not name 12.3). An empty number names nothing.
bool ChaveNomeiaLiquidacao(const QString& chave, const QString& pkEmp, const QString& numSub);

// The events of the journal that a liquidation claims.
const QStringList& EventosLiquidacao();

// The file code and key length each key-registering file uses (REC "01"/15 ... TRB "15"/58).
struct RegistroChaveLnc
{
    QString Codigo;
    int Tamanho = 0;
};
std::optional<RegistroChaveLnc> RegistroChaveLncDoArquivo(const QString& codigoArquivo);

} // namespace sicom
