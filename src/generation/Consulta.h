#pragma once

#include "core/data/ClientDataSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace sicom {

namespace fb {
class Statement;
}

class ContextoRotina;

// One query of a file routine: prepared once when the routine starts, run as often as the
// routine needs with new values (always bound), its rows read through its own cursor. Columns
// are resolved once (Coluna) before the loop, not looked up by name for every row.
class Consulta
{
public:
    Consulta(ContextoRotina& contexto, const QString& sql);
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    // Runs the query with these values and stands on its first row. The statement and its
    // values are echoed to the "SQL do Arquivo" page. While the rows are read, the window may
    // repaint and "Fechar" stops the file (GeracaoInterrompida).
    Consulta& Abrir(const QVariantList& parametros = {});
    // Runs the query and reads its rows in blocks of at most linhasPorBloco: each block in turn is
    // the query's rows (Fim, Proxima, the columns) while porBloco runs, so that a long result is
    // never held whole. Echo, repaint and "Fechar" as in Abrir.
    void AbrirEmBlocos(
        const QVariantList& parametros, int linhasPorBloco, const std::function<void()>& porBloco);

    // Frees the rows read, a part at a time, the window live between the parts and "Fechar"
    // heard (GeracaoInterrompida): for a result of many rows, whose freeing at the end of the
    // routine would hold the window still. The query may be run again.
    void Liberar();

    // A column of the result, valid for every later Abrir. Raises DataSetError naming the
    // column when the query has none of that name (a fault of the routine, met at once).
    Field Coluna(const QString& nome);

    bool Vazia() const { return m_dados.IsEmpty(); }
    int Quantidade() const { return m_dados.RecordCount(); }
    bool Fim() const { return m_dados.Eof(); }
    void Proxima() { m_dados.Next(); }
    void Primeira() { m_dados.First(); }
    ClientDataSet& Dados() { return m_dados; }
    const QString& Sql() const { return m_sql; }
    ContextoRotina& Contexto() { return m_contexto; }

private:
    ContextoRotina& m_contexto;
    QString m_sql;
    std::unique_ptr<fb::Statement> m_comando;
    ClientDataSet m_dados;
};

// A query read once for the whole file whose rows are then taken by key: for a routine that
// needs, for each row of its main query, the rows of another query that belong to it, without
// a statement per row. The query returns the key columns and orders by them first, so that the
// rows of one key come together in the order the routine writes them. A key is compared as the
// database compares a bound value with the column: a row whose key has a null matches nothing.
class ConsultaPorChave
{
public:
    ConsultaPorChave(ContextoRotina& contexto, const QString& sql, const QStringList& colunasChave);

    // Runs the query once and indexes its rows by key. Preparar, when given, works the rows
    // before they are indexed (merges rows, say), keeping them ordered by the key.
    void Abrir(const QVariantList& parametros = {}, const std::function<void(ClientDataSet&)>& preparar = {});
    // As Abrir, with rows given instead of running the query (rows another query of the routine
    // read already, say): in the query's columns and ordered by the key.
    void AbrirCom(QList<ClientDataSet::Row> linhas, const std::function<void(ClientDataSet&)>& preparar = {});
    Field Coluna(const QString& nome) { return m_consulta.Coluna(nome); }
    // The query itself, for what resolves its columns from a Consulta.
    Consulta& Resultado() { return m_consulta; }

    // Stands on the first row of this key; with none, Fim() at once.
    void Da(const QVariantList& chave);
    bool Fim() const { return m_restantes <= 0; }
    void Proxima();
    // The rows of the key given last.
    int Quantidade() const { return m_quantidade; }

private:
    void Indexar(const std::function<void(ClientDataSet&)>& preparar);

    struct Faixa
    {
        int Primeira = 0; // RecNo
        int Quantidade = 0;
    };
    Consulta m_consulta;
    QStringList m_colunas;
    QHash<QString, Faixa> m_indice;
    int m_restantes = 0;
    int m_quantidade = 0;
};

} // namespace sicom
