#pragma once

// Reading back what a file routine wrote: the file's lines and the rows of the run's log.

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

// The rows of the log of one field (its label), in order.
QList<EntradaDoLog> EntradasDoCampo(ClientDataSet& log, const QString& campo);

} // namespace sicom::test
