// The checks of a written remittance: each fault a file or an archive can carry is found, with
// its file and line, and a sound file passes.

#include "verification/VerificacaoRemessa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// A record of the given width: its type, filler, and its sequence number last.
QByteArray registro(const QByteArray& tipo, int largura, int sequencia, char preenchimento = 'A')
{
    // The filler width leaves room for the type and a six-digit sequence, so registro("10", 20, 1)
    // is "10", twelve 'A' and then "000001", 20 bytes in all; the CR LF is added by callers and is
    // not counted in the width.
    QByteArray linha = tipo;
    linha += QByteArray(largura - 6 - tipo.size(), preenchimento);
    // rightJustified pads with zeros but does not cut, so a sequence above 999999 would make the
    // record longer than the requested width.
    return linha + QByteArray::number(sequencia).rightJustified(6, '0');
}

// The trailer is type "99" filled with blanks, so its text between the type and the sequence is
// blank and the tests can plant a stray character there.
QByteArray trailer(int largura, int sequencia)
{
    return registro("99", largura, sequencia, ' ');
}

// Two data records numbered 1 and 2, then the trailer numbered 3, each 20 bytes wide and ended by
// CR LF; it is the baseline that every fault case departs from.
QByteArray arquivoBom()
{
    return registro("10", 20, 1) + "\r\n" + registro("10", 20, 2) + "\r\n" + trailer(20, 3) + "\r\n";
}

// largura set to nullopt means no fixed width is given, and then the lines must only agree with
// each other; linha is 0 for faults of the whole file, such as an empty file or a missing final CR
// LF.
struct Caso
{
    const char* nome;
    QByteArray conteudo;
    std::optional<int> largura;
    int linha; // of the one fault
    const char* trecho; // in its description
};

class ArquivoSicom : public ::testing::TestWithParam<Caso>
{
};

TEST(ArquivoSicomBom, PassaSemFalha)
{
    EXPECT_TRUE(VerificarArquivoSicom(QStringLiteral("REC0317.TXT"), arquivoBom(), 20).isEmpty());
    // IDE: no trailer, one width for all lines.
    EXPECT_TRUE(VerificarArquivoSicom(QStringLiteral("IDE.TXT"), registro("10", 30, 1) + "\r\n", std::nullopt)
                    .isEmpty());
    // Accented letters of Windows-1252 are text.
    QByteArray acentos = registro("10", 20, 1);
    // Indexes 3 and 4 fall in the 'A' filler, which runs from index 2 to 13, so neither the type
    // nor the sequence is disturbed.
    acentos[3] = char(0xC7); // Ç
    acentos[4] = char(0xE3); // ã
    EXPECT_TRUE(
        VerificarArquivoSicom(QStringLiteral("UOC0317.TXT"), acentos + "\r\n" + trailer(20, 2) + "\r\n", 20)
            .isEmpty());
}

TEST_P(ArquivoSicom, AcusaAFalhaNaLinha)
{
    const Caso& caso = GetParam();
    const QVector<FalhaRemessa> falhas
        = VerificarArquivoSicom(QStringLiteral("REC0317.TXT"), caso.conteudo, caso.largura);
    // Exactly one fault is required; when there are more, the first one's text is printed to show
    // what was found instead.
    ASSERT_EQ(falhas.size(), 1) << (falhas.isEmpty() ? std::string() : falhas.first().Texto().toStdString());
    EXPECT_EQ(falhas.first().Arquivo, QStringLiteral("REC0317.TXT"));
    EXPECT_EQ(falhas.first().Linha, caso.linha);
    EXPECT_TRUE(falhas.first().Descricao.contains(QString::fromUtf8(caso.trecho)))
        << falhas.first().Texto().toStdString();
}

// The text is taken by value, so the shared builders stay unchanged; the position is 0-based, so
// the tab at index 4 is reported as "coluna 5".
QByteArray trocar(QByteArray texto, int posicao, char c)
{
    texto[posicao] = c;
    return texto;
}

// The name generator uses each case's nome, so names must be unique and valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Falhas, ArquivoSicom,
    ::testing::Values(
        Caso { "SoLF", registro("10", 20, 1) + "\n" + trailer(20, 2) + "\r\n", 20, 1, "sem CR" },
        Caso { "SemCRLFNoFim", registro("10", 20, 1) + "\r\n" + trailer(20, 2), 20, 0, "CR LF" },
        Caso { "Vazio", QByteArray(), 20, 0, "vazio" },
        Caso {
            "LarguraErrada", registro("10", 21, 1) + "\r\n" + trailer(20, 2) + "\r\n", 20, 1, "largura 21" },
        Caso { "LarguraDiferenteSemLeiaute", registro("10", 20, 1) + "\r\n" + registro("10", 19, 2) + "\r\n",
            std::nullopt, 2, "diferente" },
        Caso { "SequenciaPulada", registro("10", 20, 1) + "\r\n" + trailer(20, 3) + "\r\n", 20, 2,
            "sequencial" },
        Caso { "SequenciaNaoComecaEmUm", registro("10", 20, 0) + "\r\n" + trailer(20, 2) + "\r\n", 20, 1,
            "sequencial" },
        Caso { "TrailerAntesDoFim",
            trailer(20, 1) + "\r\n" + registro("10", 20, 2) + "\r\n" + trailer(20, 3) + "\r\n", 20, 1,
            "antes do fim" },
        Caso { "SemTrailer", registro("10", 20, 1) + "\r\n" + registro("10", 20, 2) + "\r\n", 20, 2,
            "não é o registro 99" },
        Caso { "TrailerComTexto", registro("10", 20, 1) + "\r\n" + trocar(trailer(20, 2), 5, 'X') + "\r\n",
            20, 2, "além de brancos" },
        Caso { "Tabulacao", trocar(registro("10", 20, 1), 4, '\t') + "\r\n" + trailer(20, 2) + "\r\n", 20, 1,
            "tabulação na coluna 5" },
        Caso { "Controle", trocar(registro("10", 20, 1), 3, '\x01') + "\r\n" + trailer(20, 2) + "\r\n", 20, 1,
            "controle 0x01" },
        Caso { "CRSolto", trocar(registro("10", 20, 1), 3, '\r') + "\r\n" + trailer(20, 2) + "\r\n", 20, 1,
            "CR solto" },
        Caso { "ByteForaDo1252",
            trocar(registro("10", 20, 1), 3, char(0x81)) + "\r\n" + trailer(20, 2) + "\r\n", 20, 1,
            "Windows-1252" },
        Caso { "Utf8",
            trocar(trocar(registro("10", 20, 1), 3, char(0xC3)), 4, char(0xA7)) + "\r\n" + trailer(20, 2)
                + "\r\n",
            20, 1, "UTF-8" }),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// An annex folder and its archive, built entry by entry.
class PastaRemessa : public ::testing::Test
{
protected:
    // The folder must exist before any helper writes into it; a failure here stops the test before
    // its body runs.
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }

    // A fatal assertion in a void helper only returns from the helper, so the test goes on even if
    // the file was not written.
    void Texto(const QString& nome, const QByteArray& conteudo)
    {
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }

    // ZIP_TRUNCATE rebuilds the archive on each call, so each call replaces the previous entries
    // instead of adding to them. With freep 0, libzip does not own the buffers; it reads them at
    // zip_close, and they stay alive because the caller's list outlives this call.
    void Zip(const QList<QPair<QString, QByteArray>>& entradas)
    {
        int erro = 0;
        zip_t* arquivo
            = zip_open(QFile::encodeName(ArquivoZip()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        ASSERT_NE(arquivo, nullptr);
        for (const auto& [nome, bytes] : entradas) {
            zip_source_t* fonte
                = zip_source_buffer(arquivo, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            ASSERT_NE(fonte, nullptr);
            ASSERT_GE(zip_file_add(arquivo, nome.toUtf8().constData(), fonte, 0), 0) << nome.toStdString();
        }
        ASSERT_EQ(zip_close(arquivo), 0);
    }

    // The fault texts for the archive begin with this file name followed by ": ".
    QString ArquivoZip() const { return pasta.filePath(QStringLiteral("BALANCETE_03.zip")); }

    // IDE files get no fixed width and all others get 20. An empty periodo leaves the period check
    // off.
    QStringList Verificar(const QString& zip, const QString& periodo = QString())
    {
        QStringList textos;
        const auto largura = [](const QString& nome) {
            return nome.startsWith(QLatin1String("IDE")) ? std::nullopt : std::optional<int>(20);
        };
        for (const FalhaRemessa& falha : VerificarRemessa(pasta.path(), zip, largura, periodo))
            textos << falha.Texto();
        return textos;
    }

    QTemporaryDir pasta;
};

// An empty archive path checks only the folder; adding UOC0317.TXT without a trailer gives one
// fault, at its only line.
TEST_F(PastaRemessa, PastaSemZip)
{
    Texto(QStringLiteral("REC0317.TXT"), arquivoBom());
    Texto(QStringLiteral("IDE.TXT"), registro("10", 30, 1) + "\r\n");
    EXPECT_EQ(Verificar(QString()), QStringList());
    Texto(QStringLiteral("UOC0317.TXT"), registro("10", 20, 1) + "\r\n");
    EXPECT_EQ(Verificar(QString()),
        QStringList({ "UOC0317.TXT, linha 1: a última linha não é o registro 99 (trailer)" }));
}

TEST_F(PastaRemessa, PastaVazia)
{
    // Even an empty folder yields a fault, for having no text file to check.
    ASSERT_EQ(Verificar(QString()).size(), 1);
    EXPECT_TRUE(Verificar(QString()).first().contains(QStringLiteral("nenhum arquivo texto")));
}

TEST_F(PastaRemessa, ZipIgualAosTextos)
{
    Texto(QStringLiteral("REC0317.TXT"), arquivoBom());
    Zip({ { QStringLiteral("REC0317.TXT"), arquivoBom() } });
    EXPECT_EQ(Verificar(ArquivoZip()), QStringList());
    // Texts removed after packing: the entries themselves are checked.
    QFile::remove(pasta.filePath(QStringLiteral("REC0317.TXT")));
    // With no text file left to compare against, a sound entry still passes.
    EXPECT_EQ(Verificar(ArquivoZip()), QStringList());
    // A bad entry is reported under the entry's own name and line, like a text file.
    Zip({ { QStringLiteral("REC0317.TXT"), registro("10", 20, 1) + "\r\n" } });
    EXPECT_EQ(Verificar(ArquivoZip()),
        QStringList({ "REC0317.TXT, linha 1: a última linha não é o registro 99 (trailer)" }));
}

// Each case rewrites the archive next to the same sound REC0317.TXT, so only the archive's content
// changes between cases: an extra CR LF, an entry with a folder in its name, the same name in
// another case, or a folder file missing from the archive.
TEST_F(PastaRemessa, FalhasDoZip)
{
    struct CasoZip
    {
        const char* nome;
        QList<QPair<QString, QByteArray>> entradas;
        const char* falha;
    };
    const QList<CasoZip> casos {
        { "diferente", { { "REC0317.TXT", arquivoBom() + "\r\n" } }, "difere do arquivo texto" },
        { "ausente da pasta", { { "REC0317.TXT", arquivoBom() }, { "X/REC0317.TXT", arquivoBom() } },
            "traz pasta no nome" },
        { "repetida", { { "REC0317.TXT", arquivoBom() }, { "rec0317.txt", arquivoBom() } },
            "mais de uma vez" },
        { "faltando", { { "IDE.TXT", registro("10", 30, 1) + "\r\n" } }, "não está no compactado" },
    };
    Texto(QStringLiteral("REC0317.TXT"), arquivoBom());
    for (const CasoZip& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Zip(caso.entradas);
        const QStringList falhas = Verificar(ArquivoZip());
        ASSERT_FALSE(falhas.isEmpty());
        EXPECT_TRUE(falhas.first().startsWith(QStringLiteral("BALANCETE_03.zip: ")))
            << falhas.join(u'\n').toStdString();
        EXPECT_TRUE(falhas.join(u'\n').contains(QString::fromUtf8(caso.falha)))
            << falhas.join(u'\n').toStdString();
    }
    // With the archive gone, that absence is the only fault reported.
    QFile::remove(ArquivoZip());
    EXPECT_EQ(Verificar(ArquivoZip()), QStringList({ "BALANCETE_03.zip: arquivo compactado ausente" }));
}

// An archive of March's remittance holds March's files alone: an entry of another month is a
// fault, while another month's text file left in the folder (and kept out) is none.
TEST_F(PastaRemessa, EntradaDeOutroPeriodo)
{
    const QByteArray ide = registro("10", 30, 1) + "\r\n";
    Texto(QStringLiteral("REC0317.TXT"), arquivoBom());
    Texto(QStringLiteral("IDE.TXT"), ide);
    Texto(QStringLiteral("ANL0217.TXT"), arquivoBom());
    Zip({ { QStringLiteral("IDE.TXT"), ide }, { QStringLiteral("REC0317.TXT"), arquivoBom() },
        { QStringLiteral("LEI0001.doc"), "texto da lei" } });
    // With period 0317, ANL0217.TXT left in the folder is kept out, and the .doc entry raises no
    // fault either.
    EXPECT_EQ(Verificar(ArquivoZip(), QStringLiteral("0317")), QStringList());
    // Without the period the file left out is a fault, as it always was.
    EXPECT_EQ(Verificar(ArquivoZip()),
        QStringList({ "BALANCETE_03.zip: o arquivo \"ANL0217.TXT\" da pasta não está no compactado" }));

    // Entries of period 0217 are faults whatever the case of their names, and they are listed in
    // archive order.
    Zip({ { QStringLiteral("IDE.TXT"), ide }, { QStringLiteral("REC0317.TXT"), arquivoBom() },
        { QStringLiteral("ANL0217.TXT"), arquivoBom() }, { QStringLiteral("aoc0217.txt"), arquivoBom() } });
    EXPECT_EQ(Verificar(ArquivoZip(), QStringLiteral("0317")),
        QStringList({ "BALANCETE_03.zip: a entrada \"ANL0217.TXT\" é de outro período (a remessa é de 0317)",
            "BALANCETE_03.zip: a entrada \"aoc0217.txt\" é de outro período (a remessa é de 0317)" }));
}

} // namespace

} // namespace SICOM_UNITY_ID
