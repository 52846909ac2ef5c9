#pragma once

// Reading back what a file routine wrote: the file's lines and the rows of the run's log.

#include "common/TextoLegivel.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <ostream>

namespace sicom {
class ClientDataSet;
}

namespace sicom::test {

// The lines of a written file, each without the CR LF that ends it (every line of the court's
// files ends so; a line without its CR fails the calling test). The bytes stay as written.
QList<QByteArray> LinhasDoArquivo(const QByteArray& conteudo);

// The lines of one record type (those that start with it).
QList<QByteArray> RegistrosDoTipo(const QList<QByteArray>& linhas, const char* tipo);

// One row of the run's log: its status, the field, the text, what to do, the record.
struct EntradaDoLog
{
    QString status, campo, descricao, resolver;
    int registro = 0;
    friend bool operator==(const EntradaDoLog&, const EntradaDoLog&) = default;
    friend std::ostream& operator<<(std::ostream& os, const EntradaDoLog& e)
    {
        return os << '{' << e.status.toStdString() << " | " << e.campo.toStdString() << " | "
                  << e.descricao.toStdString() << " | " << e.resolver.toStdString() << " | " << e.registro
                  << '}';
    }
};

// Every row of the log, in order.
QList<EntradaDoLog> EntradasDoLog(ClientDataSet& log);

// The description and hint of the entry a numeric field holding other characters gives, naming
// the row its value comes from (origem) and the screen where it is corrected (janela).
struct ChecagemComOrigem
{
    QString descricao, resolver;
};
inline ChecagemComOrigem NaoNumerico(const QString& campo, const QString& valor, const QString& gravado,
    const QString& origem, const QString& janela)
{
    return { QStringLiteral(
                 "O valor \"%1\" do campo numérico \"%2\" tem caracteres que não são dígitos e foi "
                 "gravado como \"%3\". Origem: %4.")
                 .arg(valor, campo, gravado, origem),
        QStringLiteral("Corrigir em %1 (%2): o leiaute do TCE admite somente números neste campo.")
            .arg(janela, origem) };
}
// The rows of the log of one field (its label), in order.
QList<EntradaDoLog> EntradasDoCampo(ClientDataSet& log, const QString& campo);

} // namespace sicom::test
