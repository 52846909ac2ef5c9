#include "core/base/Zip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

class Zip : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }

    void Escrever(const QString& nome, const QByteArray& dados)
    {
        QDir().mkpath(QFileInfo(pasta.filePath(nome)).absolutePath());
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(dados);
    }

    QStringList Nomes(const QString& zip)
    {
        QStringList nomes;
        for (const EntradaZip& entrada : ListarZip(zip))
            nomes << entrada.Nome;
        return nomes;
    }

    const QStringList mascaras { QStringLiteral("*.DOC"), QStringLiteral("*.TXT") };
    QTemporaryDir pasta;
};

TEST_F(Zip, TextosEDocumentosDaPastaESubpastasSemNomesDePasta)
{
    QByteArray grande;
    for (int i = 0; i < 20000; ++i)
        grande += "10LINHA " + QByteArray::number(i) + "\r\n";
    Escrever(QStringLiteral("REC0617.TXT"), grande);
    Escrever(QStringLiteral("lei.doc"), QByteArray("\xD0\xCF\x11\xE0", 4));
    Escrever(QStringLiteral("b/velho.txt"), "velho");
    Escrever(QStringLiteral("a/REC0617.TXT"), "homônimo em subpasta");
    Escrever(QStringLiteral("a/c/fundo.Txt"), "fundo");
    Escrever(QStringLiteral("planilha.xls"), "fora");
    const QString zip = pasta.filePath(QStringLiteral("BALANCETE_06.zip"));

    const ResultadoZip resultado = ZiparPasta(pasta.path(), mascaras, zip);
    ASSERT_TRUE(resultado.Sucesso) << resultado.Erro.toStdString();
    EXPECT_EQ(Nomes(zip), QStringList({ "lei.doc", "REC0617.TXT", "fundo.Txt", "velho.txt" }));
    EXPECT_EQ(resultado.Ignorados, QStringList { pasta.filePath(QStringLiteral("a/REC0617.TXT")) });
    EXPECT_EQ(LerEntradaZip(zip, QStringLiteral("REC0617.TXT")), grande);
    const QList<EntradaZip> entradas = ListarZip(zip);
    EXPECT_EQ(entradas[1].Tamanho, grande.size());
    // No temporary file is left beside the archive.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST_F(Zip, SubstituiArquivoAntigoSoQuandoONovoEstaBom)
{
    Escrever(QStringLiteral("A.TXT"), "a");
    const QString zip = pasta.filePath(QStringLiteral("PPA_LDO_LOA.zip"));
    ASSERT_TRUE(ZiparPasta(pasta.path(), mascaras, zip).Sucesso);
    Escrever(QStringLiteral("B.TXT"), "b");
    ASSERT_TRUE(ZiparPasta(pasta.path(), mascaras, zip).Sucesso);
    EXPECT_EQ(Nomes(zip), QStringList({ "A.TXT", "B.TXT" }));
}

// The archive gets the permissions of the text files beside it (the umask's), not the
// owner-only ones of the temporary file it is written to.
TEST_F(Zip, ArquivoComAsPermissoesDosTextos)
{
    for (const mode_t mascara : { mode_t(022), mode_t(002), mode_t(077) }) {
        SCOPED_TRACE(mascara);
        const mode_t anterior = umask(mascara);
        const QString texto = pasta.filePath(QStringLiteral("IDE.TXT"));
        QFile::remove(texto);
        Escrever(QStringLiteral("IDE.TXT"), "01");
        const QString zip = pasta.filePath(QStringLiteral("BALANCETE_03.zip"));
        const bool sucesso = ZiparPasta(pasta.path(), mascaras, zip).Sucesso;
        umask(anterior);
        ASSERT_TRUE(sucesso);
        struct stat doTexto
        {
        };
        struct stat doZip
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(texto).constData(), &doTexto), 0);
        ASSERT_EQ(::stat(QFile::encodeName(zip).constData(), &doZip), 0);
        EXPECT_EQ(doZip.st_mode & 0777, 0666 & ~mascara);
        EXPECT_EQ(doZip.st_mode & 0777, doTexto.st_mode & 0777);
    }
}

TEST_F(Zip, FalhasNaoDeixamArquivo)
{
    struct Caso
    {
        const char* nome;
        QString origem;
        QString destino;
    };
    Escrever(QStringLiteral("dados/A.TXT"), "a");
    QDir().mkpath(pasta.filePath(QStringLiteral("vazia")));
    const QList<Caso> casos {
        { "pasta de destino inexistente", pasta.filePath(QStringLiteral("dados")),
            pasta.filePath(QStringLiteral("nao/existe/X.zip")) },
        { "pasta de origem inexistente", pasta.filePath(QStringLiteral("nada")),
            pasta.filePath(QStringLiteral("Y.zip")) },
        { "nada para compactar", pasta.filePath(QStringLiteral("vazia")),
            pasta.filePath(QStringLiteral("Z.zip")) },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const ResultadoZip resultado = ZiparPasta(caso.origem, mascaras, caso.destino);
        EXPECT_FALSE(resultado.Sucesso);
        EXPECT_FALSE(resultado.Erro.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(caso.destino));
    }
    EXPECT_THROW(ListarZip(pasta.filePath(QStringLiteral("dados/A.TXT"))), std::runtime_error);
}

} // namespace

// A large remittance takes seconds to pack and check: the caller hears from the packing now and
// then (compressing, then reading back every megabyte), and the archive is the same.
TEST_F(Zip, ArquivoGrandeAvisaOAndamento)
{
    QByteArray grande;
    for (int i = 0; grande.size() < 4 * 1024 * 1024; ++i)
        grande += "11LINHA DE LANCAMENTO " + QByteArray::number(i * 7919) + "\r\n";
    Escrever(QStringLiteral("LNC0617.TXT"), grande);
    const QString zip = pasta.filePath(QStringLiteral("BALANCETE_06.zip"));
    int avisos = 0;
    const ResultadoZip resultado = ZiparPasta(pasta.path(), mascaras, zip, [&avisos] { ++avisos; });
    ASSERT_TRUE(resultado.Sucesso) << resultado.Erro.toStdString();
    EXPECT_EQ(LerEntradaZip(zip, QStringLiteral("LNC0617.TXT")), grande);
    EXPECT_GE(avisos, 8); // at least the 4 megabytes read back twice (file and entry)
}

// A month's journal is most of the archive but one entry among forty: the compression of that
// entry alone must call back often, not once per fortieth of the work.
TEST_F(Zip, EntradaGrandeEntreMuitasPequenasAvisaDuranteACompressao)
{
    for (int i = 0; i < 40; ++i)
        Escrever(QStringLiteral("ARQ%1.TXT").arg(i, 2, 10, QLatin1Char('0')), "10PEQUENO\r\n");
    QByteArray grande;
    quint32 semente = 12345;
    while (grande.size() < 16 * 1024 * 1024) {
        semente = semente * 1103515245u + 12345u;
        grande += "11" + QByteArray::number(semente) + "\r\n";
    }
    Escrever(QStringLiteral("LNC0617.TXT"), grande);
    const QString zip = pasta.filePath(QStringLiteral("BALANCETE_06.zip"));
    int avisos = 0;
    const ResultadoZip resultado = ZiparPasta(pasta.path(), mascaras, zip, [&avisos] { ++avisos; });
    ASSERT_TRUE(resultado.Sucesso) << resultado.Erro.toStdString();
    EXPECT_EQ(LerEntradaZip(zip, QStringLiteral("LNC0617.TXT")), grande);
    // Reading the 16 megabytes back (file and entry) calls back 32 times; the compression must
    // call back at least every 100 kilobytes of the entry on top of that.
    EXPECT_GE(avisos, 32 + 160);
}

namespace {

// The archive's deflate level, zlib's default.
constexpr int kNivel = 6;

// Whether a file's bytes come out smaller deflated at the archive's level (raw stream, the
// library's memory level): those the archive compresses, the rest it leaves to the library.
bool EncolheNoNivel(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dados = arquivo.readAll();
    if (dados.isEmpty())
        return false;
    z_stream fluxo {};
    if (deflateInit2(&fluxo, kNivel, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    QByteArray saida(int(deflateBound(&fluxo, uLong(dados.size()))), Qt::Uninitialized);
    fluxo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    fluxo.avail_in = uInt(dados.size());
    fluxo.next_out = reinterpret_cast<Bytef*>(saida.data());
    fluxo.avail_out = uInt(saida.size());
    const bool fim = deflate(&fluxo, Z_FINISH) == Z_STREAM_END;
    const qsizetype tamanho = qsizetype(fluxo.total_out);
    deflateEnd(&fluxo);
    return fim && tamanho < dados.size();
}

// The archive as the library writes it when given each file to compress itself, in the order
// and under the names the packing uses: told the archive's level for each file that shrinks at
// it, left to its defaults for the others.
QByteArray ArquivoDaBiblioteca(const QStringList& arquivos, const QString& destino)
{
    int codigo = 0;
    zip_t* zip = zip_open(QFile::encodeName(destino).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!zip)
        return QByteArray();
    for (const QString& caminho : arquivos) {
        zip_source_t* fonte = zip_source_file(zip, QFile::encodeName(caminho).constData(), 0, -1);
        const zip_int64_t indice = fonte
            ? zip_file_add(zip, QFileInfo(caminho).fileName().toUtf8().constData(), fonte, ZIP_FL_ENC_GUESS)
            : -1;
        if (indice < 0
            || (EncolheNoNivel(caminho)
                && zip_set_file_compression(zip, zip_uint64_t(indice), ZIP_CM_DEFLATE, kNivel) < 0)) {
            if (fonte && indice < 0)
                zip_source_free(fonte);
            zip_discard(zip);
            return QByteArray();
        }
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return QByteArray();
    }
    QFile arquivo(destino);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// The archive must be, byte for byte, the one the library makes of the same files.
void EsperarOArquivoDaBiblioteca(const QStringList& arquivos, const QString& zip)
{
    QTemporaryDir outra;
    ASSERT_TRUE(outra.isValid());
    const QByteArray referencia = ArquivoDaBiblioteca(arquivos, outra.filePath(QStringLiteral("ref.zip")));
    ASSERT_FALSE(referencia.isEmpty());
    QFile nosso(zip);
    ASSERT_TRUE(nosso.open(QIODevice::ReadOnly));
    const QByteArray feito = nosso.readAll();
    ASSERT_EQ(feito.size(), referencia.size());
    EXPECT_TRUE(feito == referencia);
}

} // namespace

// The files are compressed several at a time ahead of the archive: the archive must still be,
// byte for byte, the one the library makes compressing each file itself — whatever the file:
// empty, too small or too random to shrink, a line of accented Windows-1252 text, a long month
// crossing many read blocks, read-only, in a subfolder.
TEST_F(Zip, CompressaoEmParaleloDaOMesmoArquivoQueABiblioteca)
{
    QByteArray mes;
    quint32 semente = 7;
    for (int i = 0; mes.size() < 5 * 1024 * 1024 + 123; ++i) {
        semente = semente * 1103515245u + 12345u;
        mes += "10" + QByteArray::number(i).rightJustified(9, '0') + "PAGAMENTO A FORNECEDOR "
            + QByteArray::number(semente % 100000) + ",\xE7\xE3o S\xC3O JO\xC3O" + QByteArray(40, ' ')
            + "\r\n";
    }
    QByteArray aleatorio;
    for (int i = 0; i < 20000; ++i) {
        semente = semente * 1103515245u + 12345u;
        aleatorio += char(semente >> 24);
    }
    struct Caso
    {
        QString nome;
        QByteArray dados;
    };
    const QList<Caso> casos {
        { QStringLiteral("LNC0317.TXT"), mes },
        { QStringLiteral("VAZIO.TXT"), QByteArray() },
        { QStringLiteral("IDE.TXT"), QByteArray("01") },
        { QStringLiteral("RUIDO.TXT"), aleatorio },
        { QStringLiteral("CURTO.TXT"), aleatorio.left(300) },
        { QStringLiteral("ACENTOS.TXT"), QByteArray("10A\xC7\xC3O \xC9 CORA\xC7\xC3O\r\n") },
        { QStringLiteral("OPS0317.TXT"), mes.left(1024 * 1024) + mes.left(65536 * 3 + 17) },
        { QStringLiteral("sub/lei.doc"), QByteArray("\xD0\xCF\x11\xE0", 4) + aleatorio.left(9000) },
    };
    for (const Caso& caso : casos)
        Escrever(caso.nome, caso.dados);
    QFile::setPermissions(pasta.filePath(QStringLiteral("IDE.TXT")), QFile::ReadOwner | QFile::ReadGroup);
    const QString zip = pasta.filePath(QStringLiteral("BALANCETE_03.zip"));
    const ResultadoZip resultado = ZiparPasta(pasta.path(), mascaras, zip);
    ASSERT_TRUE(resultado.Sucesso) << resultado.Erro.toStdString();
    ASSERT_EQ(resultado.Arquivos.size(), casos.size());
    for (const Caso& caso : casos)
        EXPECT_EQ(LerEntradaZip(zip, QFileInfo(caso.nome).fileName()), caso.dados) << caso.nome.toStdString();

    EsperarOArquivoDaBiblioteca(resultado.Arquivos, zip);
}

namespace {

// The lines of a large month: text that compresses like the court's files, not trivially. Two
// megabytes of lines, repeated with a number of their own in every copy.
QByteArray LinhasDoMes(qsizetype tamanho, quint32 semente)
{
    QByteArray bloco;
    for (int i = 0; bloco.size() < std::min<qsizetype>(tamanho, 2 * 1024 * 1024); ++i) {
        semente = semente * 1103515245u + 12345u;
        bloco += "10" + QByteArray::number(i).rightJustified(9, '0') + "LANCAMENTO "
            + QByteArray::number(semente % 100000) + ",\xE7\xE3o" + QByteArray(int(semente % 37), ' ')
            + "\r\n";
    }
    QByteArray mes;
    mes.reserve(tamanho + bloco.size());
    for (int copia = 0; mes.size() < tamanho; ++copia) {
        const qsizetype inicio = mes.size();
        mes += bloco;
        for (qsizetype k = inicio; k + 8 < mes.size(); k += 4099)
            std::memcpy(mes.data() + k,
                QByteArray::number(copia * 131 + k % 977).rightJustified(8, '0').constData(), 8);
    }
    mes.truncate(tamanho);
    return mes;
}

// Writes the file in blocks of uneven sizes, telling an early compression after each how much
// is in the file, as a writer does; the compression is concluded under the file's name.
void EscreverComprimindo(const QString& caminho, const QByteArray& dados, const QList<qsizetype>& blocos)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    CompressaoAntecipada compressao(caminho);
    qsizetype feito = 0;
    for (int i = 0; feito < dados.size(); ++i) {
        const qsizetype parte = std::min(blocos[i % blocos.size()], dados.size() - feito);
        ASSERT_EQ(arquivo.write(dados.constData() + feito, parte), parte);
        feito += parte;
        compressao.Gravados(feito);
    }
    arquivo.close();
    compressao.Concluir(caminho);
}

} // namespace

// A large file is compressed while it is written; the archive takes those bytes, and must still
// be, byte for byte, the one the library makes compressing each file itself: whatever the sizes
// of the blocks written, also when the writer runs far ahead of the compression (40 megabytes
// written at full speed), for a file that does not shrink, next to files the archive compresses
// itself.
TEST_F(Zip, CompressaoAntecipadaDaOMesmoArquivoQueABiblioteca)
{
    CompressaoAntecipada::DescartarTodas();
    const QByteArray mes = LinhasDoMes(40 * 1024 * 1024 + 5, 3);
    QByteArray ruido;
    quint32 semente = 99;
    for (int i = 0; i < 3 * 1024 * 1024; ++i) {
        semente = semente * 1103515245u + 12345u;
        ruido += char(semente >> 24);
    }
    EscreverComprimindo(pasta.filePath(QStringLiteral("LNC0317.TXT")), mes, { 1024 * 1024 });
    EscreverComprimindo(pasta.filePath(QStringLiteral("OPS0317.TXT")), mes.left(5 * 1024 * 1024 + 77),
        { 1, 65536 * 3 + 17, 1024 * 1024 + 3, 5000 });
    EscreverComprimindo(pasta.filePath(QStringLiteral("RUIDO.TXT")), ruido, { 1024 * 1024 });
    Escrever(QStringLiteral("IDE.TXT"), "01");
    Escrever(QStringLiteral("EMP0317.TXT"), mes.left(300000));
    ASSERT_EQ(CompressaoAntecipada::Guardadas(), 3);

    const QString zip = pasta.filePath(QStringLiteral("BALANCETE_03.zip"));
    const ResultadoZip resultado = ZiparPasta(pasta.path(), mascaras, zip);
    ASSERT_TRUE(resultado.Sucesso) << resultado.Erro.toStdString();
    EXPECT_EQ(CompressaoAntecipada::Guardadas(), 0); // taken by the archive
    EXPECT_EQ(LerEntradaZip(zip, QStringLiteral("LNC0317.TXT")), mes);
    EXPECT_EQ(LerEntradaZip(zip, QStringLiteral("RUIDO.TXT")), ruido);

    EsperarOArquivoDaBiblioteca(resultado.Arquivos, zip);
}

// The bytes compressed early belong to the file as it was completed: a file written again
// afterwards is compressed again by the archive, also when it keeps its size and its
// modification time is put back.
TEST_F(Zip, CompressaoAntecipadaDeArquivoMudadoNaoEntraNoArquivo)
{
    CompressaoAntecipada::DescartarTodas();
    const QByteArray antes = LinhasDoMes(3 * 1024 * 1024, 5);
    const QByteArray depois = LinhasDoMes(3 * 1024 * 1024, 6);
    ASSERT_NE(antes, depois);
    const QString caminho = pasta.filePath(QStringLiteral("LNC0317.TXT"));
    const QString zip = pasta.filePath(QStringLiteral("BALANCETE_03.zip"));

    EscreverComprimindo(caminho, antes, { 1024 * 1024 });
    Escrever(QStringLiteral("LNC0317.TXT"), depois + "X"); // another size
    ResultadoZip resultado = ZiparPasta(pasta.path(), mascaras, zip);
    ASSERT_TRUE(resultado.Sucesso) << resultado.Erro.toStdString();
    EXPECT_EQ(LerEntradaZip(zip, QStringLiteral("LNC0317.TXT")), depois + "X");

    EscreverComprimindo(caminho, antes, { 1024 * 1024 });
    struct stat original
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &original), 0);
    {
        QFile arquivo(caminho); // same file, same size, written in place
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        ASSERT_EQ(arquivo.write(depois), depois.size());
    }
    const struct timespec tempos[2] = { original.st_atim, original.st_mtim };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), tempos, 0), 0);
    resultado = ZiparPasta(pasta.path(), mascaras, zip);
    ASSERT_TRUE(resultado.Sucesso) << resultado.Erro.toStdString();
    EXPECT_EQ(LerEntradaZip(zip, QStringLiteral("LNC0317.TXT")), depois);
    EXPECT_EQ(CompressaoAntecipada::Guardadas(), 0);
}

// A compression never concluded (the file was discarded) keeps nothing; those concluded and
// never packed are dropped when a new run starts.
TEST_F(Zip, CompressaoAntecipadaAbandonadaOuDescartadaNaoFicaGuardada)
{
    CompressaoAntecipada::DescartarTodas();
    const QByteArray mes = LinhasDoMes(36 * 1024 * 1024, 8);
    {
        Escrever(QStringLiteral("LQD0317.TXT"), mes);
        CompressaoAntecipada abandonada(pasta.filePath(QStringLiteral("LQD0317.TXT")));
        abandonada.Gravados(mes.size());
    } // stops well before 36 megabytes are compressed
    EXPECT_EQ(CompressaoAntecipada::Guardadas(), 0);

    EscreverComprimindo(pasta.filePath(QStringLiteral("LNC0317.TXT")), mes.left(2 * 1024 * 1024), { 65536 });
    {
        CompressaoAntecipada semArquivo(pasta.filePath(QStringLiteral("NAOEXISTE.TXT")));
        semArquivo.Gravados(1000);
        semArquivo.Concluir(pasta.filePath(QStringLiteral("NAOEXISTE.TXT")));
    }
    EXPECT_EQ(CompressaoAntecipada::Guardadas(), 1);
    CompressaoAntecipada::DescartarTodas();
    EXPECT_EQ(CompressaoAntecipada::Guardadas(), 0);
}

namespace {

QByteArray Deflacionar(const QByteArray& dados)
{
    z_stream fluxo {};
    EXPECT_EQ(deflateInit2(&fluxo, 6, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray saida(int(deflateBound(&fluxo, uLong(dados.size()))), Qt::Uninitialized);
    fluxo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    fluxo.avail_in = uInt(dados.size());
    fluxo.next_out = reinterpret_cast<Bytef*>(saida.data());
    fluxo.avail_out = uInt(saida.size());
    EXPECT_EQ(deflate(&fluxo, Z_FINISH), Z_STREAM_END);
    saida.resize(qsizetype(fluxo.total_out));
    deflateEnd(&fluxo);
    return saida;
}

quint32 Crc(const QByteArray& dados)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(dados.constData()), uInt(dados.size())));
}

} // namespace

// A stream compressed here is taken into the archive only when it inflates back to the file:
// a stream cut short, with a byte changed or with bytes after its end does not, nor one that
// gives another size or content.
TEST(DeflacaoDevolve, SoOFluxoQueDevolveOArquivoInteiro)
{
    const QByteArray dados = LinhasDoMes(3 * 1024 * 1024 + 11, 4);
    const QByteArray fluxo = Deflacionar(dados);
    ASSERT_GT(fluxo.size(), 1000);
    QByteArray trocado = fluxo;
    trocado[trocado.size() / 2] = char(trocado[trocado.size() / 2] ^ 0x20);
    struct Caso
    {
        const char* nome;
        QByteArray fluxo;
        qint64 tamanho;
        quint32 crc;
        bool devolve;
    };
    const QList<Caso> casos {
        { "inteiro", fluxo, dados.size(), Crc(dados), true },
        { "cortado no fim", fluxo.left(fluxo.size() - 1), dados.size(), Crc(dados), false },
        { "cortado ao meio", fluxo.left(fluxo.size() / 2), dados.size(), Crc(dados), false },
        { "um byte trocado", trocado, dados.size(), Crc(dados), false },
        { "bytes depois do fim", fluxo + "X", dados.size(), Crc(dados), false },
        { "outro tamanho", fluxo, dados.size() - 1, Crc(dados), false },
        { "outro conteudo", fluxo, dados.size(), Crc(dados) ^ 1u, false },
        { "vazio", QByteArray(), dados.size(), Crc(dados), false },
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(DeflacaoDevolve(caso.fluxo, caso.tamanho, caso.crc), caso.devolve) << caso.nome;
}

namespace {

// Where an entry's stored bytes begin in an archive, from its local header.
qsizetype InicioDosDados(const QByteArray& zip, const QByteArray& nome)
{
    const auto le16 = [&](qsizetype i) { return int(quint8(zip[i])) | int(quint8(zip[i + 1])) << 8; };
    for (qsizetype i = zip.indexOf("PK\x03\x04"); i >= 0; i = zip.indexOf("PK\x03\x04", i + 1)) {
        const int tamanhoNome = le16(i + 26);
        if (zip.mid(i + 30, tamanhoNome) == nome)
            return i + 30 + tamanhoNome + le16(i + 28);
    }
    return -1;
}

} // namespace

// The archive is checked after it is written, also the entries whose bytes were compressed and
// inflated back before: one stored byte changed in an entry compressed while its file was
// written, in one compressed with the archive, or in one the library keeps itself, and no archive
// is made (the earlier one stays as it was), nor a temporary file left.
TEST_F(Zip, UmByteMudadoNoArquivoGravadoNaoPassaNaConferencia)
{
    const QByteArray mes = LinhasDoMes(4 * 1024 * 1024, 12);
    QByteArray ruido;
    quint32 semente = 5;
    for (int i = 0; i < 20000; ++i) {
        semente = semente * 1103515245u + 12345u;
        ruido += char(semente >> 24);
    }
    const QString zip = pasta.filePath(QStringLiteral("BALANCETE_03.zip"));
    Escrever(QStringLiteral("IDE.TXT"), "01");
    ASSERT_TRUE(ZiparPasta(pasta.path(), mascaras, zip).Sucesso);
    QFile anterior(zip);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    const QByteArray bytesAnteriores = anterior.readAll();
    anterior.close();

    for (const char* nome : { "LNC0317.TXT", "EMP0317.TXT", "RUIDO.TXT" }) {
        CompressaoAntecipada::DescartarTodas();
        EscreverComprimindo(pasta.filePath(QStringLiteral("LNC0317.TXT")), mes, { 1024 * 1024 });
        Escrever(QStringLiteral("EMP0317.TXT"), mes.left(300000));
        Escrever(QStringLiteral("RUIDO.TXT"), ruido);
        bool mudado = false;
        DefinirAntesDaConferenciaParaTestes([&](const QString& temporario) {
            QFile arquivo(temporario);
            if (!arquivo.open(QIODevice::ReadWrite))
                return;
            QByteArray bytes = arquivo.readAll();
            const qsizetype inicio = InicioDosDados(bytes, nome);
            if (inicio < 0)
                return;
            const qsizetype onde = inicio + 300;
            bytes[onde] = char(bytes[onde] ^ 0x04);
            arquivo.seek(onde);
            mudado = arquivo.write(bytes.constData() + onde, 1) == 1;
        });
        const ResultadoZip resultado = ZiparPasta(pasta.path(), mascaras, zip);
        DefinirAntesDaConferenciaParaTestes({});
        ASSERT_TRUE(mudado) << nome;
        EXPECT_FALSE(resultado.Sucesso) << nome;
        EXPECT_TRUE(resultado.Erro.contains(QLatin1String(nome))) << resultado.Erro.toStdString();
        QFile depois(zip);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_TRUE(depois.readAll() == bytesAnteriores) << nome;
        EXPECT_TRUE(
            QDir(pasta.path()).entryList({ QStringLiteral(".zip-*") }, QDir::Files | QDir::Hidden).isEmpty())
            << nome;
    }

    // Left alone, the same files make a good archive.
    CompressaoAntecipada::DescartarTodas();
    EscreverComprimindo(pasta.filePath(QStringLiteral("LNC0317.TXT")), mes, { 1024 * 1024 });
    const ResultadoZip resultado = ZiparPasta(pasta.path(), mascaras, zip);
    ASSERT_TRUE(resultado.Sucesso) << resultado.Erro.toStdString();
    EXPECT_EQ(LerEntradaZip(zip, QStringLiteral("LNC0317.TXT")), mes);
    EsperarOArquivoDaBiblioteca(resultado.Arquivos, zip);
}

} // namespace SICOM_UNITY_ID
