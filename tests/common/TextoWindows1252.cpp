/*
 * Checks that a connection stores text as Windows programs do, byte for byte, in both a WIN1252
 * column and a NONE column. It creates the caller's table and inserts one row from raw bytes and
 * one from a QString. For each row it compares the decoded text with kTextoAcentuado and the
 * untranslated OCTETS bytes with the raw bytes. Row 1 is then written back unchanged and searched
 * by text. Each helper opens and commits its own transaction, so every step sees the earlier
 * steps' writes.
 */
#include "common/TextoWindows1252.h"

#include "core/data/Connection.h"
#include "core/data/FbScript.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <gtest/gtest.h>

namespace sicom::test {

const QString kTextoAcentuado = QStringLiteral("AÇÃO – nº");

namespace {

// "AÇÃO – nº" in Windows-1252, as the suite's Windows programs store it.
const QByteArray kBytesWindows1252("A\xC7\xC3O \x96 n\xBA");

// Returns the single row's values, or an empty list when no row came back. The callers' ASSERT_EQ
// on the size then reports a failure instead of indexing past the end.
QVariantList linha(fb::Connection& conexao, const QString& sql, const QVariantList& valores = {})
{
    fb::Transaction transacao(conexao);
    fb::Statement comando(transacao, sql);
    if (!valores.isEmpty())
        comando.SetParams(valores);
    const auto resultado = comando.ExecuteSingleRow(transacao);
    transacao.Commit();
    return resultado.value_or(QVariantList());
}

void executar(fb::Connection& conexao, const QString& sql, const QVariantList& valores)
{
    fb::Transaction transacao(conexao);
    fb::ExecuteSql(transacao, sql, valores);
    transacao.Commit();
}

} // namespace

void ConferirTextoWindows1252(fb::Connection& conexao, const QString& tabela)
{
    fb::RunScript(conexao,
        QStringLiteral(
            "CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, SEM VARCHAR(20) CHARACTER SET NONE, "
            "WIN VARCHAR(20) CHARACTER SET WIN1252, FIXO CHAR(12) CHARACTER SET NONE);")
            .arg(tabela));
    // Row 1 as a Windows program left it (the raw bytes); row 2 written by this program.
    executar(conexao, QStringLiteral("INSERT INTO %1 (ID, SEM, WIN, FIXO) VALUES (1, ?, ?, ?)").arg(tabela),
        { kBytesWindows1252, kBytesWindows1252, kBytesWindows1252 });
    // Row 2 hands over a QString, so the connection's own conversion chooses the bytes, and the
    // checks below require them to equal row 1's.
    executar(conexao, QStringLiteral("INSERT INTO %1 (ID, SEM, WIN, FIXO) VALUES (2, ?, ?, ?)").arg(tabela),
        { kTextoAcentuado, kTextoAcentuado, kTextoAcentuado });

    for (const int id : { 1, 2 }) {
        // Both rows run the same checks, so the trace tells which origin a failure belongs to.
        SCOPED_TRACE(id == 1 ? "gravado por um programa do Windows" : "gravado por este programa");
        const QVariantList texto = linha(
            conexao, QStringLiteral("SELECT SEM, WIN, FIXO FROM %1 WHERE ID = ?").arg(tabela), { id });
        // ASSERT_EQ returns from the function on a wrong column count, so the indexing below only
        // runs on three columns.
        ASSERT_EQ(texto.size(), 3);
        EXPECT_EQ(texto[0].toString(), kTextoAcentuado) << "coluna NONE";
        EXPECT_EQ(texto[1].toString(), kTextoAcentuado) << "coluna WIN1252";
        // FIXO is CHAR(12) and the text has nine characters, so it comes back padded with three
        // blanks.
        EXPECT_EQ(texto[2].toString(), kTextoAcentuado + QStringLiteral("   ")) << "CHAR NONE";

        // The bytes in the columns, seen without any translation.
        const QVariantList bytes = linha(conexao,
            QStringLiteral("SELECT CAST(SEM AS VARCHAR(20) CHARACTER SET OCTETS), "
                           "CAST(WIN AS VARCHAR(20) CHARACTER SET OCTETS) FROM %1 WHERE ID = ?")
                .arg(tabela),
            { id });
        ASSERT_EQ(bytes.size(), 2);
        // The OCTETS cast bypasses any character set translation, and toLatin1 turns the returned
        // text back into a byte array that can be compared with the raw bytes.
        EXPECT_EQ(bytes[0].toString().toLatin1(), kBytesWindows1252) << "coluna NONE";
        EXPECT_EQ(bytes[1].toString().toLatin1(), kBytesWindows1252) << "coluna WIN1252";
    }

    // Read and written back: the row keeps its bytes, and a search by the text finds it.
    const QVariantList lido
        = linha(conexao, QStringLiteral("SELECT SEM, WIN FROM %1 WHERE ID = 1").arg(tabela));
    ASSERT_EQ(lido.size(), 2);
    // Writing back exactly what was read means that any character lost or changed in decoding
    // would show up as different bytes in the check that follows.
    executar(conexao, QStringLiteral("UPDATE %1 SET SEM = ?, WIN = ? WHERE ID = 1").arg(tabela),
        { lido[0], lido[1] });
    const QVariantList devolvido = linha(conexao,
        QStringLiteral("SELECT CAST(SEM AS VARCHAR(20) CHARACTER SET OCTETS), "
                       "CAST(WIN AS VARCHAR(20) CHARACTER SET OCTETS) FROM %1 WHERE ID = 1")
            .arg(tabela));
    ASSERT_EQ(devolvido.size(), 2);
    EXPECT_EQ(devolvido[0].toString().toLatin1(), kBytesWindows1252);
    EXPECT_EQ(devolvido[1].toString().toLatin1(), kBytesWindows1252);
    const QVariantList achado
        = linha(conexao, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEM = ? AND WIN = ?").arg(tabela),
            { kTextoAcentuado, kTextoAcentuado });
    ASSERT_EQ(achado.size(), 1);
    // A count of 2 means the text parameter matches the stored bytes of both rows: the ones
    // written raw and the ones this program wrote.
    EXPECT_EQ(achado[0].toInt(), 2);
}

} // namespace sicom::test
