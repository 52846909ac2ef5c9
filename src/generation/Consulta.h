#pragma once

#include "core/data/ClientDataSet.h"

#include <QString>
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

private:
    ContextoRotina& m_contexto;
    QString m_sql;
    std::unique_ptr<fb::Statement> m_comando;
    ClientDataSet m_dados;
};

} // namespace sicom
