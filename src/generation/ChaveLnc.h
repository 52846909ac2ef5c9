#pragma once

#include "core/data/ClientDataSet.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

namespace sicom {

class DiarioLnc;

// Which journal lines (the month's CONDIA_TCE) a written record claims: equality on one column
// (answered from an index) plus an optional further condition on the line's event and key.
struct CriterioLnc
{
    using FuncaoCondicao = std::function<bool(const DiarioLnc& diario, int linha)>;

    QString Coluna; // "Receit", "DesAld", "PKEmp", "OrdPgSeq", "Conta"
    QString Valor;
    FuncaoCondicao Condicao; // may be empty

    // Filters as the file routines registered them.
    static CriterioLnc Receita(const QString& nLanc); //  Receit = 'x'
    static CriterioLnc AlteracaoOrcamentaria(const QString& nLanc); //  DesAld = 'x'
    static CriterioLnc Empenho(const QString& pkEmp); //  PKEmp = 'x' AND Evento like '2.R%'
    static CriterioLnc Liquidacao(const QString& pkEmp, const QString& numSub);
    static CriterioLnc AnulacaoLiquidacao(const QString& pkEmp, const QString& numSubA);
    static CriterioLnc OrdemPagamento(const QString& nroOp); //  OrdPgSeq = 'x'
    static CriterioLnc Transferencia(const QString& conta); //  Conta = 'x' and Evento = '3.R.058'
};

// The month's journal as the claims read it, and nothing more: a month of a large city has
// hundreds of thousands of lines, so instead of rows of every column each line keeps its
// sequence, its event (one shared text per distinct event), its key (UTF-8 bytes in one block)
// and, per column a criterion can name, its place in the chain of lines of equal value.
class DiarioLnc
{
public:
    // The columns are those of the source (names in any case); a column absent there answers no
    // line, an absent event or key reads empty.
    explicit DiarioLnc(const QVector<FieldDef>& campos);
    // The rows of a dataset, in its order (tests, and journals handed over as a dataset).
    static DiarioLnc DoConjunto(ClientDataSet& dados);

    // One source row, in the source's columns.
    void Acrescentar(const ClientDataSet::Row& linha);

    int Linhas() const { return int(m_sequencias.size()); }
    bool TemSequencia() const { return m_campoSequencia >= 0; }
    int Sequencia(int linha) const { return m_sequencias[std::size_t(linha)]; }
    const QString& Evento(int linha) const { return m_eventos.at(m_eventoDaLinha[std::size_t(linha)]); }
    QString Chave(int linha) const;

    // Calls porLinha for each line whose column equals valor (compared as the column's type
    // compares), in journal order.
    void ParaCadaLinha(
        const QString& coluna, const QString& valor, const std::function<void(int)>& porLinha) const;

private:
    struct Cadeia
    {
        int primeira = -1;
        int ultima = -1;
    };
    struct Indice
    {
        QString nome; // upper case
        int campo = -1; // in the source's columns
        FieldDef def;
        bool numerico = false;
        QHash<QString, Cadeia> porValor; // text columns: comparable form -> first and last line
        QHash<quint64, Cadeia> porNumero; // number columns: the number's key -> first and last line
        std::vector<int> proxima; // line -> next line of the same value, -1 at the end
    };

    QVector<FieldDef> m_campos;
    int m_campoSequencia = -1, m_campoEvento = -1, m_campoChave = -1;
    std::vector<Indice> m_indices;
    std::vector<int> m_sequencias;
    std::vector<int> m_eventoDaLinha;
    QVector<QString> m_eventos;
    QHash<QString, int> m_eventoPorTexto;
    QByteArray m_chaves; // every line's key, UTF-8, one after the other
    std::vector<quint32> m_fimChave; // line -> end of its key in m_chaves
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
