/*
 * Tests for IniFile: case-insensitive lookup, quote dropping, defaults, Windows-1252, UTF-8 and
 * UTF-16 files, and writes that keep every untouched line byte for byte. Each test writes raw
 * bytes into a temporary folder, opens an IniFile on that path, and checks both what it reads and
 * the bytes left on disk afterwards. Writes can be refused before anything is written
 * (IniValorRecusado, when the file's encoding cannot hold a value) or fail while saving
 * (ErroGravacao, for files too large or unreadable, or a full disk). In every refused or failed
 * case the earlier file stays as it was.
 */
#include "core/base/IniFile.h"

#include "common/DiscoPequeno.h"
#include "core/base/GravacaoSegura.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace SICOM_UNITY_ID {

using sicom::IniFile;

namespace {
// Always names the file GORV.INI, so a second call in the same folder replaces the first file's
// bytes; QIODevice::WriteOnly truncates.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("GORV.INI"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}
} // namespace

TEST(IniFile, KeysAndSectionsIgnoreCaseAndValuesKeepBackslashes)
{
    QTemporaryDir dir;
    // Spaces around the key and the value are trimmed ("ano = 2017 " gives "2017"), and the
    // trailing backslash of a Windows path is kept as data.
    IniFile ini(writeFile(dir, "[gorv]\r\nano = 2017 \r\nCaminho_Base_Dados=C:\\GORV_8\\\r\n"));
    EXPECT_EQ(ini.ReadString("GORV", "ANO", "x"), "2017");
    EXPECT_EQ(ini.ReadString("Gorv", "caminho_base_dados", ""), "C:\\GORV_8\\");
    EXPECT_TRUE(ini.SectionExists("GORV"));
}

// A pair of quotes around the whole value is dropped on reading, as Windows does; anything
// else keeps its quotes.
TEST(IniFile, QuotesAroundTheValueAreDropped)
{
    QTemporaryDir dir;
    IniFile ini(writeFile(dir,
        "[GORV]\r\n"
        "Caminho_Base_Dados=\"C:\\GORV_8\\\"\r\n"
        "Servidor = 'srv' \r\n"
        "Ano=\"2017\"\r\n"
        "Aberta=\"C:\\x\r\n"
        "Misturada=\"x'\r\n"
        "Meio=a\"b\"c\r\n"
        "Uma=\"\r\n"
        "Vazia=\"\"\r\n"
        "Dupla=\"\"x\"\"\r\n"));
    // Only one pair of the same quote at both ends is dropped: "Uma" (a lone quote) and
    // "Misturada" (double then single) keep theirs. "Dupla" loses just the outer pair.
    const struct
    {
        const char* key;
        const char* expected;
    } cases[] = {
        { "Caminho_Base_Dados", "C:\\GORV_8\\" },
        { "Servidor", "srv" },
        { "Ano", "2017" },
        { "Aberta", "\"C:\\x" },
        { "Misturada", "\"x'" },
        { "Meio", "a\"b\"c" },
        { "Uma", "\"" },
        { "Vazia", "" },
        { "Dupla", "\"x\"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString("GORV", c.key, "padrão"), QString::fromUtf8(c.expected)) << c.key;
    // The quotes are dropped before the integer is parsed, so "\"2017\"" reads as 2017.
    EXPECT_EQ(ini.ReadInteger("GORV", "Ano", 0), 2017);
}

TEST(IniFile, MissingFileSectionOrKeyGivesDefaults)
{
    QTemporaryDir dir;
    // A file that does not exist is not an error here; every read falls back to its default.
    IniFile missing(dir.filePath("NADA.INI"));
    EXPECT_EQ(missing.ReadString("GORV", "SO_Servidor", "WINDOWS"), "WINDOWS");
    IniFile other(writeFile(dir, "[OUTRA]\nAno=2016\n"));
    // The key exists only under OUTRA, so GORV gives the default.
    EXPECT_EQ(other.ReadString("GORV", "Ano", ""), "");
    EXPECT_EQ(other.ReadInteger("OUTRA", "Ano", 0), 2016);
    EXPECT_EQ(other.ReadInteger("OUTRA", "Inexistente", 7), 7);
}

TEST(IniFile, WindowsCodePageIsRead)
{
    QTemporaryDir dir;
    // A lone 0xE9 byte is not valid UTF-8, so the file is read as Windows-1252 and the value comes
    // back as "José".
    IniFile ini(writeFile(dir, "[TCEMS]\nNOME=Jos\xe9\n"));
    EXPECT_EQ(ini.ReadString("TCEMS", "NOME", ""), QString::fromUtf8("José"));
}

TEST(IniFile, WritingKeepsOtherLinesAndAddsSections)
{
    QTemporaryDir dir;
    // The comment, the blank line and OUTRA must survive. GORV is written as "gorv" to check
    // section matching, and TCEMS does not exist yet, so it must be added.
    const QString path = writeFile(dir, "; comentário\r\n[GORV]\r\nAno=2017\r\n\r\n[OUTRA]\r\nX=1\r\n");
    {
        IniFile ini(path);
        ini.WriteString("gorv", "ANO", "2018");
        ini.WriteString("GORV", "Servidor", "srv");
        ini.WriteInteger("TCEMS", "COMBOMES", 3);
    }
    IniFile again(path);
    EXPECT_EQ(again.ReadString("GORV", "Ano", ""), "2018");
    EXPECT_EQ(again.ReadString("GORV", "Servidor", ""), "srv");
    EXPECT_EQ(again.ReadString("OUTRA", "X", ""), "1");
    EXPECT_EQ(again.ReadInteger("TCEMS", "COMBOMES", 0), 3);
    // Keys come back in file order with their spelling in the file, "Ano", though it was written
    // as "ANO".
    EXPECT_EQ(again.ReadSection("GORV"), (QStringList { "Ano", "Servidor" }));
}

// Several values in one replacement of the file: each lands as one write of it would put it,
// and a value the encoding cannot hold leaves the file, and the values before it, as they were.
TEST(IniFile, SeveralValuesAreWrittenTogetherOrNotAtAll)
{
    QTemporaryDir dir;
    const QByteArray before = "[TCEMS]\r\nCAMINHO=/velho/\r\n\r\n[OUTRA]\r\nX=1\r\n";
    const QString path = writeFile(dir, before);
    IniFile ini(path);
    // The first pair alone could be written, but "Ł" cannot be held by this file's encoding, so
    // the whole batch is refused. The bytes on disk and the value held in memory both stay as
    // before.
    EXPECT_THROW(
        ini.WriteStrings("TCEMS", { { "CAMINHO", "/novo/" }, { "EDTORGAO", QString::fromUtf8("Ł") } }),
        sicom::IniValorRecusado);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    EXPECT_EQ(ini.ReadString("TCEMS", "CAMINHO", ""), "/velho/");

    // Lower-case names find the existing section and key, which keep their spelling. New keys go
    // in the order given, after the section's last key and before the blank line ahead of OUTRA.
    ini.WriteStrings("tcems", { { "caminho", "/novo/" }, { "EDTORGAO", "02" }, { "COMBOMES", "3" } });
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
        QByteArray("[TCEMS]\r\nCAMINHO=/novo/\r\nEDTORGAO=02\r\nCOMBOMES=3\r\n\r\n[OUTRA]\r\nX=1\r\n"));
}

namespace {
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
} // namespace

// A run rewrites the settings file: every line it does not change keeps its bytes (encoding,
// line ends, a last line without its end), and the changed line takes the file's encoding.
TEST(IniFile, WritingKeepsEveryOtherLineByteForByte)
{
    struct Case
    {
        const char* name;
        QByteArray before;
        QString value;
        QByteArray after;
    };
    // String literals are split after a hex escape such as "\xed" because the following "d" and
    // "a" are hex digits and would otherwise be read into the escape.
    const Case cases[] = {
        { "windows-1252, LF ends, no last end", "[FORNECEDOR]\nNome=Jos\xe9\n[TCEMS]\nCAMINHO=x\nEDTORGAO=01",
            QString::fromUtf8("/saída/"),
            "[FORNECEDOR]\nNome=Jos\xe9\n[TCEMS]\nCAMINHO=/sa\xed"
            "da/\nEDTORGAO=01" },
        { "utf-8 with characters Windows-1252 lacks",
            "[FORNECEDOR]\r\nNome=\xc5\x81\xc3\xb3"
            "d\xc5\xba\r\n[TCEMS]\r\nCAMINHO=x\r\n",
            QString::fromUtf8("/Łódź/"),
            "[FORNECEDOR]\r\nNome=\xc5\x81\xc3\xb3"
            "d\xc5\xba\r\n[TCEMS]\r\nCAMINHO=/\xc5\x81\xc3\xb3"
            "d\xc5\xba/\r\n" },
        { "byte-order mark, new key after the section's last line",
            "\xef\xbb\xbf[TCEMS]\r\nA=1\r\n\r\n[OUTRA]\r\nB=\xc3\xa9\r\n", QStringLiteral("/tmp/"),
            "\xef\xbb\xbf[TCEMS]\r\nA=1\r\nCAMINHO=/tmp/\r\n\r\n[OUTRA]\r\nB=\xc3\xa9\r\n" },
        { "mixed line ends, spaces and comments kept", "; c\xe9u\r\n[TCEMS]\nCAMINHO = velho  \r\n  X = 1 \n",
            QStringLiteral("novo"), "; c\xe9u\r\n[TCEMS]\nCAMINHO=novo\r\n  X = 1 \n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = writeFile(dir, c.before);
        IniFile ini(path);
        ini.WriteString("TCEMS", "CAMINHO", c.value);
        EXPECT_EQ(readBytes(path), c.after);
        // A fresh IniFile checks that what landed on disk reads back as the value written.
        EXPECT_EQ(IniFile(path).ReadString("TCEMS", "CAMINHO", ""), c.value);
    }
}

TEST(IniFile, AValueTheEncodingCannotHoldIsRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QByteArray before = "[FORNECEDOR]\r\nNome=Jos\xe9\r\n[TCEMS]\r\nCAMINHO=/saida/\r\n";
    const QString path = dir.filePath(QStringLiteral("TCEMSPARAM.INI"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    IniFile ini(path);
    // The single non-ASCII byte 0xE9 decides the encoding, as at the Windows-1252 read test above.
    EXPECT_EQ(ini.CodificacaoArquivo(), IniFile::Codificacao::Windows1252);
    const QString folder = QString::fromUtf8("/saída/Łódź/");
    // MotivoRecusa gives the reason without writing anything. It names only the characters the
    // encoding lacks, "Łź", since "ó" and "í" are held.
    const QString reason = ini.MotivoRecusa("CAMINHO", folder);
    EXPECT_EQ(reason,
        QString::fromUtf8(
            "O valor \"/saída/Łódź/\" de CAMINHO não pode ser gravado em TCEMSPARAM.INI, que usa "
            "a codificação Windows-1252: ela não tem os caracteres \"Łź\". Use um nome só com "
            "letras, números e acentos do português."));
    try {
        ini.WriteString("TCEMS", "CAMINHO", folder);
        FAIL() << "no error";
    } catch (const sicom::IniValorRecusado& error) {
        // The exception carries exactly the text MotivoRecusa returned.
        EXPECT_EQ(error.message(), reason);
    }
    EXPECT_EQ(readBytes(path), before);
    // The refused value is not kept in memory either.
    EXPECT_EQ(ini.ReadString("TCEMS", "CAMINHO", ""), "/saida/");

    // Line breaks cannot be held by any encoding; Portuguese accents can.
    EXPECT_FALSE(ini.MotivoRecusa("CAMINHO", "a\nb").isEmpty());
    EXPECT_THROW(ini.WriteString("TCEMS", "CAMINHO", "a\r\nb"), sicom::IniValorRecusado);
    // Windows-1252 holds Portuguese accents, "ü" and "€", so nothing is refused.
    EXPECT_TRUE(ini.MotivoRecusa("CAMINHO", QString::fromUtf8("/Gestão/Ação Ç ü €/")).isEmpty());
    // In a UTF-8 file every character can be written, pairs of surrogates included.
    IniFile utf8(writeFile(dir, "[TCEMS]\nNOME=\xc5\x81\n"));
    EXPECT_EQ(utf8.CodificacaoArquivo(), IniFile::Codificacao::Utf8);
    // The emoji is a surrogate pair in a QString and must still be accepted.
    EXPECT_TRUE(utf8.MotivoRecusa("CAMINHO", QString::fromUtf8("/Łódź/😀/")).isEmpty());
}

// A file saved as UTF-16 with its byte-order mark (a text editor's "Unicode"): its values are
// read, and a value written goes back in UTF-16, the mark and every other line as they were.
TEST(IniFile, Utf16ComMarcaLidoEGravadoNaMesmaCodificacao)
{
    struct Caso
    {
        const char* nome;
        QStringEncoder::Encoding codificacao;
        QByteArray marca;
        IniFile::Codificacao esperada;
    };
    // FF FE and FE FF are the UTF-16 little- and big-endian byte-order marks. The encoder writes
    // none by default, so the mark is prepended by hand.
    const Caso casos[] = {
        { "UTF-16LE", QStringEncoder::Utf16LE, QByteArray("\xFF\xFE", 2), IniFile::Codificacao::Utf16LE },
        { "UTF-16BE", QStringEncoder::Utf16BE, QByteArray("\xFE\xFF", 2), IniFile::Codificacao::Utf16BE },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TCEMSPARAM.INI"));
        const QString texto
            = QString::fromUtf8("[FORNECEDOR]\r\nNOME=João & Łukasz\r\n[TCEMS]\r\nCAMINHO=/antigo/\r\n");
        QStringEncoder codificador(caso.codificacao);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(caso.marca + QByteArray(codificador.encode(texto)));
        }
        IniFile ini(path);
        EXPECT_EQ(ini.CodificacaoArquivo(), caso.esperada);
        EXPECT_EQ(ini.ReadString("FORNECEDOR", "NOME", ""), QString::fromUtf8("João & Łukasz"));
        // Unlike Windows-1252, UTF-16 can hold "Ł".
        EXPECT_TRUE(ini.MotivoRecusa("CAMINHO", QString::fromUtf8("/Łódź/")).isEmpty());
        ini.WriteString("TCEMS", "CAMINHO", QString::fromUtf8("/Gestão/"));
        // A fresh encoder builds the expected bytes, so no state carries over from the first
        // encoding.
        QStringEncoder outro(caso.codificacao);
        EXPECT_EQ(readBytes(path),
            caso.marca
                + QByteArray(outro.encode(QString::fromUtf8(
                    "[FORNECEDOR]\r\nNOME=João & Łukasz\r\n[TCEMS]\r\nCAMINHO=/Gestão/\r\n"))));
        EXPECT_EQ(IniFile(path).ReadString("TCEMS", "CAMINHO", ""), QString::fromUtf8("/Gestão/"));
    }
}

// Windows writes CR LF, other editors LF, an old Mac editor a lone CR: each file reads alike, and a
// value written keeps the file's own line ends.
TEST(IniFile, LineEndsOfEveryKindReadAlike)
{
    const struct
    {
        const char* nome;
        QByteArray fim;
    } casos[] = { { "CR LF", "\r\n" }, { "LF", "\n" }, { "CR", "\r" } };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QByteArray& f = caso.fim;
        QTemporaryDir dir;
        // The last line, "COMBOMES=2", has no end, and "Servidor = srv " has spaces that must
        // survive untouched.
        const QString path = writeFile(dir,
            "; GORV" + f + "[GORV]" + f + "Ano=2017" + f + "Servidor = srv " + f + f + "[TCEMS]" + f
                + "COMBOMES=2");
        IniFile ini(path);
        EXPECT_EQ(ini.ReadString("GORV", "Ano", ""), "2017");
        EXPECT_EQ(ini.ReadString("GORV", "Servidor", ""), "srv");
        EXPECT_EQ(ini.ReadInteger("TCEMS", "COMBOMES", 0), 2);
        EXPECT_EQ(ini.ReadSection("GORV"), (QStringList { "Ano", "Servidor" }));
        ini.WriteString("GORV", "Ano", "2018");
        ini.WriteString("GORV", "DLL", "fbclient");
        ini.WriteString("TCEMS", "CAMINHO", "x");
        // The new key DLL goes after Servidor and before the blank line. COMBOMES=2 gains the
        // file's own line end so that CAMINHO=x can follow it.
        EXPECT_EQ(readBytes(path),
            "; GORV" + f + "[GORV]" + f + "Ano=2018" + f + "Servidor = srv " + f + "DLL=fbclient" + f + f
                + "[TCEMS]" + f + "COMBOMES=2" + f + "CAMINHO=x" + f);
    }
}

// No settings file comes near 1 MB: a larger one is refused at once, unread, with the reason, and
// never written over.
TEST(IniFile, AFileFarLargerThanAnySettingsFileIsRefusedUnread)
{
    QTemporaryDir dir;
    QByteArray bytes = "[GORV]\r\nAno=2017\r\n";
    const QByteArray linha = "; comentário comentário comentário comentário comentário\r\n";
    // Grows the file by whole comment lines until it passes 45 × 1024 × 1024 bytes, which the
    // message reports as "45,0 MB".
    while (bytes.size() <= 45 * 1024 * 1024)
        bytes += linha;
    const QString path = writeFile(dir, bytes);
    QElapsedTimer relogio;
    relogio.start();
    IniFile ini(path);
    // The time limit checks that the size alone decides the refusal, without parsing the content.
    EXPECT_LT(relogio.elapsed(), 5000) << "a 45 MB file took this long to refuse";
    EXPECT_EQ(ini.ReadString("GORV", "Ano", "nada"), "nada");
    EXPECT_TRUE(
        ini.ErroLeitura().startsWith(QStringLiteral("O arquivo de configuração %1 tem 45,0 MB").arg(path)))
        << ini.ErroLeitura().toStdString();
    EXPECT_TRUE(ini.ErroLeitura().contains(QStringLiteral("até 1 MB"))) << ini.ErroLeitura().toStdString();
    // A file refused on reading is never replaced, so the write fails and the bytes on disk keep
    // their full size.
    EXPECT_THROW(ini.WriteString("GORV", "Ano", "2018"), sicom::ErroGravacao);
    EXPECT_EQ(readBytes(path).size(), bytes.size());

    // Up to the limit a file is read.
    QByteArray limite = "[GORV]\r\nAno=2017\r\n";
    // Builds the largest file of whole lines that does not exceed TamanhoMaximo. It is written as
    // GORV.INI, replacing the 45 MB file.
    while (limite.size() + linha.size() <= IniFile::TamanhoMaximo)
        limite += linha;
    IniFile grande(writeFile(dir, limite));
    EXPECT_TRUE(grande.ErroLeitura().isEmpty());
    EXPECT_EQ(grande.ReadString("GORV", "Ano", ""), "2017");
}

TEST(IniFile, AFileThatCannotBeReadIsSaidAndNeverWrittenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TCEMSPARAM.INI"));
    // Creates a folder at the file's own path, so the path exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file should be
    IniFile ini(path);
    EXPECT_EQ(ini.ErroLeitura(),
        QStringLiteral("O arquivo de configuração %1 não pôde ser lido (não é um arquivo).").arg(path));
    EXPECT_THROW(ini.WriteString("TCEMS", "CAMINHO", "x"), sicom::ErroGravacao);
    // A missing file gives no read error, unlike the folder above.
    EXPECT_TRUE(IniFile(dir.filePath(QStringLiteral("NADA.INI"))).ErroLeitura().isEmpty());
}

// On a full disk a setting that cannot be saved leaves the file as it was and says why.
TEST(IniFile, OnAFullDiskTheFileStaysAsItWasAndTheErrorSaysWhy)
{
    sicom::test::DiscoPequeno disco;
    EXIGIR_DISCO_PEQUENO(disco);
    const QByteArray antes = "[FORNECEDOR]\r\nCNPJ=12345678000190\r\n[TCEMS]\r\nCAMINHO=/velho/\r\n";
    const QString path = disco.Caminho(QStringLiteral("TCEMSPARAM.INI"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(antes);
    }
    // Fills the small disk after the file is written, so only the save of the new value runs out
    // of room.
    disco.Encher();
    IniFile ini(path);
    try {
        ini.WriteString("TCEMS", "CAMINHO", "/novo/");
        FAIL() << "a setting was reported as saved on a full disk";
    } catch (const std::runtime_error& erro) {
        EXPECT_TRUE(
            QString::fromUtf8(erro.what())
                .startsWith(
                    QStringLiteral("Não foi possível gravar o arquivo %1: o disco está cheio").arg(path)))
            << erro.what();
    }
    EXPECT_EQ(readBytes(path), antes);
    // A fresh read shows the other section is whole as well.
    EXPECT_EQ(IniFile(path).ReadString("FORNECEDOR", "CNPJ", ""), "12345678000190");
}

} // namespace SICOM_UNITY_ID
