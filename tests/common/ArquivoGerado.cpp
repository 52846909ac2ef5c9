/*
 * Turns what a file routine wrote, and the log dataset it filled, into lists a test can compare.
 * The file's bytes become CR LF lines, optionally kept to one record prefix, and the log's rows
 * are read in cursor order into EntradaDoLog values, optionally kept to one field.
 */
#include "common/ArquivoGerado.h"

#include "core/data/ClientDataSet.h"

#include <gtest/gtest.h>

namespace sicom::test {

QList<QByteArray> LinhasDoArquivo(const QByteArray& conteudo)
{
    QList<QByteArray> linhas = conteudo.split('\n');
    // Splitting a text that ends in a newline leaves an empty last piece, which is dropped:
    // "A\r\nB\r\n" gives two lines, and an empty input gives none.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray& linha : linhas) {
        // EXPECT rather than ASSERT, so every line without its CR is reported with its text and
        // the rest are still returned.
        EXPECT_TRUE(linha.endsWith('\r')) << linha.toStdString();
        if (linha.endsWith('\r'))
            linha.chop(1);
    }
    return linhas;
}

QList<QByteArray> RegistrosDoTipo(const QList<QByteArray>& linhas, const char* tipo)
{
    QList<QByteArray> registros;
    for (const QByteArray& linha : linhas)
        if (linha.startsWith(tipo))
            registros.append(linha);
    return registros;
}

QList<EntradaDoLog> EntradasDoLog(ClientDataSet& log)
{
    QList<EntradaDoLog> entradas;
    // This walks the dataset's own cursor from First and leaves it at Eof.
    for (log.First(); !log.Eof(); log.Next())
        entradas.append({ log.FieldByName(QStringLiteral("STATUS")).AsString(),
            log.FieldByName(QStringLiteral("ARQUIVO")).AsString(),
            log.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
            log.FieldByName(QStringLiteral("RESOLVER")).AsString(),
            log.FieldByName(QStringLiteral("REGISTRO")).AsInteger() });
    return entradas;
}

QList<EntradaDoLog> EntradasDoCampo(ClientDataSet& log, const QString& campo)
{
    QList<EntradaDoLog> doCampo;
    // The whole log is read again on each call; campo holds the ARQUIVO column, so that is what is
    // compared.
    for (const EntradaDoLog& entrada : EntradasDoLog(log))
        if (entrada.campo == campo)
            doCampo.append(entrada);
    return doCampo;
}

} // namespace sicom::test
