// The archive of an annex folder on its own, without a run: the earlier archive moved aside and
// put back or dropped, the zip of what a run wrote, the files left out and the tidy after a run
// that died. The run's own tests (RunFolderTest.cpp, RunTest.cpp) check the boxes around it.

#include "generation/CompactacaoRemessa.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Dialogs.h"
#include "core/base/Zip.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

class CompactacaoRemessaTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(raiz.isValid()); }

    QString Pasta(const QString& nome = QString()) const
    {
        const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("BALANCETE"));
        QDir().mkpath(pasta);
        return nome.isEmpty() ? pasta : QDir(pasta).filePath(nome);
    }
    static void Escrever(const QString& caminho, const QByteArray& conteudo)
    {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }
    static QByteArray Ler(const QString& caminho)
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
    // The remittance of June 2017 of entity 1.
    static OrigemRemessa Remessa()
    {
        return { 1, QStringLiteral("2017"), QStringLiteral("06"), QDate(), {}, {} };
    }
    // An archive as an earlier run of Remessa() left it, holding ANTIGO.TXT, dated 31/05/2017 17:30:05.
    void ArquivoAntigo()
    {
        Escrever(Pasta(QStringLiteral("ANTIGO.TXT")), "mês anterior");
        ASSERT_TRUE(ZiparArquivos({ Pasta(QStringLiteral("ANTIGO.TXT")) },
            Pasta(QStringLiteral("BALANCETE_06.zip")), {}, Remessa().Comentario())
                        .Sucesso);
        QFile::remove(Pasta(QStringLiteral("ANTIGO.TXT")));
        QFile arquivo(Pasta(QStringLiteral("BALANCETE_06.zip")));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        arquivo.setFileTime(
            QDateTime(QDate(2017, 5, 31), QTime(17, 30, 5)), QFileDevice::FileModificationTime);
    }
    QStringList Arquivos() const { return QDir(Pasta()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static QStringList Entradas(const QString& zip)
    {
        QStringList nomes;
        for (const EntradaZip& entrada : ListarZip(zip))
            nomes << entrada.Nome;
        return nomes;
    }

    QTemporaryDir raiz;
    ScopedScriptedDialogs dialogos;
};

const QString kAfastado = QStringLiteral("BALANCETE_06_ANTERIOR_20170531_173005.zip");

TEST_F(CompactacaoRemessaTest, NomeDoArquivoAnteriorLevaADataDele)
{
    EXPECT_EQ(CompactacaoRemessa::NomeArquivoAnterior(QStringLiteral("/saida/BALANCETE/BALANCETE_06.zip"),
                  QDateTime(QDate(2017, 5, 31), QTime(17, 30, 5))),
        QStringLiteral("/saida/BALANCETE/") + kAfastado);
}

// Moved aside at the start with its note beside it; at the end it goes back (no new archive in
// its place), goes away (this run's archive replaced it) or stays under the name that says it is
// the earlier one (the zip failed). The note never stays.
TEST_F(CompactacaoRemessaTest, ArquivoAnteriorAfastadoVoltaSaiOuFicaAoFim)
{
    const QString marca
        = QStringLiteral("BALANCETE_06.zip.%1.anterior").arg(QCoreApplication::applicationPid());
    enum class Fim { Restaura, ZipaComArquivo, ZipaSemArquivo };
    struct Caso
    {
        const char* nome;
        Fim fim;
        QStringList ficam; // the folder after ArrumarAoFim
        QString guardado; // what ArrumarAoFim returns
    };
    const Caso casos[] = {
        { "restaurado", Fim::Restaura, { "BALANCETE_06.zip" }, QString() },
        { "substituído", Fim::ZipaComArquivo, { "BALANCETE_06.zip", "REC0617.TXT" }, QString() },
        { "zip que falha", Fim::ZipaSemArquivo, { kAfastado }, kAfastado },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(Pasta()).removeRecursively();
        ArquivoAntigo();
        CompactacaoRemessa compactacao;
        compactacao.NovaExecucao();
        compactacao.DefinirRemessa(Remessa());
        compactacao.NovaEscrita();
        compactacao.AfastarAnterior(Pasta(), QStringLiteral("BALANCETE_06"));
        EXPECT_EQ(Arquivos(), (QStringList { marca, kAfastado }));
        EXPECT_EQ(Ler(Pasta(marca)), kAfastado.toUtf8());
        EXPECT_EQ(compactacao.NomeAnterior(), QStringLiteral("BALANCETE_06.zip"));

        switch (caso.fim) {
        case Fim::Restaura:
            EXPECT_TRUE(compactacao.RestaurarAnterior());
            break;
        case Fim::ZipaComArquivo:
            Escrever(Pasta(QStringLiteral("REC0617.TXT")), "10");
            EXPECT_TRUE(compactacao.Zipar(
                Pasta(), QStringLiteral("BALANCETE_06"), { QStringLiteral("REC0617.TXT") }));
            EXPECT_TRUE(compactacao.ArquivoNovoExiste());
            EXPECT_FALSE(compactacao.RestaurarAnterior()); // the new one stands under the name
            break;
        case Fim::ZipaSemArquivo:
            EXPECT_FALSE(compactacao.Zipar(Pasta(), QStringLiteral("BALANCETE_06"), {}));
            EXPECT_EQ(compactacao.ErroZip(),
                QStringLiteral("Nenhum arquivo foi gravado por completo nesta geração."));
            EXPECT_FALSE(compactacao.ArquivoNovoExiste());
            break;
        }
        EXPECT_EQ(compactacao.ArrumarAoFim(), caso.guardado);
        EXPECT_EQ(Arquivos(), caso.ficam);
        const QString anterior
            = caso.fim == Fim::ZipaSemArquivo ? Pasta(kAfastado) : Pasta(QStringLiteral("BALANCETE_06.zip"));
        if (caso.fim == Fim::ZipaComArquivo)
            EXPECT_EQ(Entradas(anterior), QStringList { QStringLiteral("REC0617.TXT") });
        else
            EXPECT_EQ(LerEntradaZip(anterior, QStringLiteral("ANTIGO.TXT")), QByteArray("mês anterior"));
        EXPECT_EQ(compactacao.ArrumarAoFim(), QString()); // once only
    }
}

// An earlier archive already under the dated name: the second one takes a number.
TEST_F(CompactacaoRemessaTest, NomeDoArquivoAnteriorJaUsadoGanhaNumero)
{
    ArquivoAntigo();
    Escrever(Pasta(kAfastado), "mais antigo");
    CompactacaoRemessa compactacao;
    compactacao.DefinirRemessa(Remessa());
    compactacao.AfastarAnterior(Pasta(), QStringLiteral("BALANCETE_06"));
    EXPECT_EQ(Ler(Pasta(kAfastado)), QByteArray("mais antigo"));
    EXPECT_EQ(LerEntradaZip(Pasta(QStringLiteral("BALANCETE_06_ANTERIOR_20170531_173005_2.zip")),
                  QStringLiteral("ANTIGO.TXT")),
        QByteArray("mês anterior"));
    EXPECT_EQ(compactacao.ArrumarAoFim(), QStringLiteral("BALANCETE_06_ANTERIOR_20170531_173005_2.zip"));
}

// The archive takes what the run wrote whole and the documents it attached, nothing else; the
// folder's other text files, in subfolders too, are named as left out.
TEST_F(CompactacaoRemessaTest, ZipLevaSoOQueAExecucaoGravouEOsDocumentos)
{
    Escrever(Pasta(QStringLiteral("REC0617.TXT")), "10 deste mês");
    Escrever(Pasta(QStringLiteral("IDE.TXT")), "10 identificação");
    Escrever(Pasta(QStringLiteral("REC0517.TXT")), "10 do mês anterior");
    Escrever(Pasta(QStringLiteral("LEIS/LDO.TXT")), "texto solto");
    const QString documento = QDir(raiz.path()).filePath(QStringLiteral("docs/LDO091017.doc"));
    Escrever(documento, "lei");
    QStringList titulos;
    CompactacaoRemessa compactacao([&](const QString& pasta) { titulos << pasta; });
    compactacao.NovaEscrita();
    compactacao.AnexarDocumento(documento);
    compactacao.AnexarDocumento(documento); // once in the archive
    compactacao.AnexarDocumento(QDir(raiz.path()).filePath(QStringLiteral("docs/nao-existe.doc")));

    ASSERT_TRUE(compactacao.Zipar(Pasta(), QStringLiteral("BALANCETE_06"),
        { QStringLiteral("REC0617.TXT"), QStringLiteral("IDE.TXT") }));
    EXPECT_EQ(compactacao.NomeArquivoZip(), Pasta(QStringLiteral("BALANCETE_06.zip")));
    EXPECT_EQ(titulos, QStringList { QDir::toNativeSeparators(Pasta()) });
    EXPECT_EQ(
        Entradas(compactacao.NomeArquivoZip()), (QStringList { "IDE.TXT", "LDO091017.doc", "REC0617.TXT" }));
    const QStringList fora { QStringLiteral("REC0517.TXT"),
        QDir::toNativeSeparators(QStringLiteral("LEIS/LDO.TXT")) };
    EXPECT_EQ(compactacao.ArquivosForaDoZip(), fora);
    EXPECT_EQ(compactacao.TextoArquivosForaDoZip(),
        QStringLiteral(
            "\r\rArquivos da pasta que não foram gravados por esta geração e ficaram fora do arquivo "
            "compactado \"BALANCETE_06.zip\": %1. Apague-os ou mova-os para que não sejam confundidos "
            "com esta remessa.")
            .arg(fora.join(QStringLiteral(", "))));

    // A new run's files start from nothing.
    compactacao.NovaEscrita();
    EXPECT_TRUE(compactacao.ArquivosForaDoZip().isEmpty());
    EXPECT_EQ(compactacao.TextoArquivosForaDoZip(), QString());
    EXPECT_FALSE(compactacao.ArquivoNovoExiste());
}

// A file already under the archive's name is replaced only when the user says so.
TEST_F(CompactacaoRemessaTest, ArquivoDeMesmoNomeSoSubstituidoComConfirmacao)
{
    const QString zip = Pasta(QStringLiteral("BALANCETE_06.zip"));
    const QString pergunta = QStringLiteral("Substituir Arquivo Existente: ") + zip + u'?';
    for (const bool sim : { false, true }) {
        SCOPED_TRACE(sim);
        Escrever(zip, "existente");
        dialogos->records.clear();
        dialogos->questionAnswers = { sim };
        CompactacaoRemessa compactacao;
        EXPECT_EQ(
            compactacao.SetNewZipFile(Pasta(QStringLiteral("BALANCETE_06")), true), sim ? zip : QString());
        EXPECT_TRUE(dialogos->Saw(pergunta));
        EXPECT_EQ(QFile::exists(zip), !sim);
    }
    // Without novoArquivo nothing is asked and the file stays.
    Escrever(zip, "existente");
    dialogos->records.clear();
    CompactacaoRemessa compactacao;
    EXPECT_EQ(compactacao.SetNewZipFile(zip, false), zip);
    EXPECT_TRUE(dialogos->records.isEmpty());
    EXPECT_TRUE(QFile::exists(zip));
}

// What a dead run left: its partial files and half-written archive go, the archive it moved aside
// goes back (or away when a newer one stands under the name), another process's files stay.
TEST_F(CompactacaoRemessaTest, GeracaoAbandonadaArrumada)
{
    const qint64 morto = 4242;
    const QString sufixo = QStringLiteral(".4242");
    struct Caso
    {
        const char* nome;
        bool novoExiste;
        QString computador;
        QString esperado;
        QString afastado = kAfastado;
        bool manter = false; // the run had moved aside an archive it must never drop
    };
    const QString mantido = QStringLiteral("BALANCETE_06_ENTIDADE_0002_2017.zip");
    const QString inicio
        = QStringLiteral("foram apagados os arquivos incompletos que ela deixou: .zip-4242-aB3dEf.tmp, "
                         "REC0617.TXT.4242.parcial;\r- ");
    const Caso casos[] = {
        { "sem arquivo novo", false, QString(),
            QStringLiteral(
                "Uma geração anterior nesta pasta foi interrompida sem terminar (o processo 4242 deste "
                "computador não está mais em execução). O que ela deixou foi arrumado:\r\r- ")
                + inicio
                + QStringLiteral("o arquivo \"BALANCETE_06.zip\", de antes dessa geração, voltou ao seu nome "
                                 "(estava como \"%1\").")
                      .arg(kAfastado) },
        { "com arquivo novo, de outro computador", true, QStringLiteral("CONTAB2"),
            QStringLiteral(
                "Uma geração anterior nesta pasta foi interrompida sem terminar (a do computador CONTAB2, "
                "processo 4242, cujo bloqueio foi removido). O que ela deixou foi arrumado:\r\r- ")
                + inicio
                + QStringLiteral(
                    "o arquivo \"%1\", de antes dessa geração, foi apagado: já existe um arquivo "
                    "\"BALANCETE_06.zip\" mais novo.")
                      .arg(kAfastado) },
        { "com arquivo novo, o anterior mantido", true, QString(),
            QStringLiteral(
                "Uma geração anterior nesta pasta foi interrompida sem terminar (o processo 4242 deste "
                "computador não está mais em execução). O que ela deixou foi arrumado:\r\r- ")
                + inicio
                + QStringLiteral(
                    "o arquivo \"%1\", de antes dessa geração, foi mantido com esse nome ao lado "
                    "do arquivo \"BALANCETE_06.zip\" mais novo.")
                      .arg(mantido),
            mantido, true },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(Pasta()).removeRecursively();
        ArquivoAntigo();
        ASSERT_TRUE(QFile::rename(Pasta(QStringLiteral("BALANCETE_06.zip")), Pasta(caso.afastado)));
        Escrever(Pasta(QStringLiteral("BALANCETE_06.zip") + sufixo + QStringLiteral(".anterior")),
            (caso.manter ? caso.afastado + QStringLiteral("\nMANTER") : caso.afastado).toUtf8());
        Escrever(Pasta(QStringLiteral("REC0617.TXT") + sufixo + QStringLiteral(".parcial")), "10");
        Escrever(Pasta(QStringLiteral(".zip-4242-aB3dEf.tmp")), "PK");
        Escrever(Pasta(QStringLiteral(".zip-1-aB3dEf.tmp")), "PK");
        Escrever(Pasta(QStringLiteral("ORGAO.TXT.1.parcial")), "10");
        if (caso.novoExiste)
            Escrever(Pasta(QStringLiteral("BALANCETE_06.zip")), "novo");

        EXPECT_EQ(
            CompactacaoRemessa::ArrumarGeracaoAbandonada(raiz.path(), morto, caso.computador), caso.esperado);
        QStringList ficam { ".zip-1-aB3dEf.tmp", "BALANCETE_06.zip", "ORGAO.TXT.1.parcial" };
        if (caso.manter)
            ficam.insert(2, caso.afastado);
        EXPECT_EQ(Arquivos(), ficam);
        if (caso.manter) {
            EXPECT_EQ(LerEntradaZip(Pasta(caso.afastado), QStringLiteral("ANTIGO.TXT")),
                QByteArray("mês anterior"));
        }
        if (caso.novoExiste)
            EXPECT_EQ(Ler(Pasta(QStringLiteral("BALANCETE_06.zip"))), QByteArray("novo"));
        else
            EXPECT_EQ(LerEntradaZip(Pasta(QStringLiteral("BALANCETE_06.zip")), QStringLiteral("ANTIGO.TXT")),
                QByteArray("mês anterior"));
        // Nothing of that process is left: a second tidy has nothing to say.
        EXPECT_EQ(
            CompactacaoRemessa::ArrumarGeracaoAbandonada(raiz.path(), morto, caso.computador), QString());
    }
}

// The side files a dead run of this computer was saving beside the program (the key store of a
// large month) go with its other leftovers, and are named; another process's stay, and a run of
// another computer saved its own elsewhere.
TEST_F(CompactacaoRemessaTest, GeracaoAbandonadaArrumaOsAuxiliaresAoLadoDoPrograma)
{
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    DefinirPastaArquivosAuxiliares(programa.path());
    const auto restaurar = qScopeGuard([] { DefinirPastaArquivosAuxiliares(QString()); });
    QDir().mkpath(Pasta());
    const auto escreverAuxiliares = [&] {
        Escrever(QDir(programa.path()).filePath(QStringLiteral(".CHAVE_LNC.XML.4242-aB3dEf.tmp")), "<x/>");
        Escrever(QDir(programa.path()).filePath(QStringLiteral(".CHAVE_LNC.XML.1-aB3dEf.tmp")), "<x/>");
        Escrever(QDir(programa.path()).filePath(QStringLiteral("CHAVE_LNC.XML")), "<x/>");
    };
    const auto ficam
        = [&] { return QDir(programa.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    escreverAuxiliares();
    EXPECT_EQ(CompactacaoRemessa::ArrumarGeracaoAbandonada(raiz.path(), 4242, QStringLiteral("CONTAB2")),
        QString());
    EXPECT_EQ(ficam(),
        QStringList({ ".CHAVE_LNC.XML.1-aB3dEf.tmp", ".CHAVE_LNC.XML.4242-aB3dEf.tmp", "CHAVE_LNC.XML" }));
    EXPECT_EQ(CompactacaoRemessa::ArrumarGeracaoAbandonada(raiz.path(), 4242),
        QStringLiteral(
            "Uma geração anterior nesta pasta foi interrompida sem terminar (o processo 4242 deste "
            "computador não está mais em execução). O que ela deixou foi arrumado:\r\r- foram "
            "apagados os arquivos auxiliares incompletos que ela deixou na pasta %1: "
            ".CHAVE_LNC.XML.4242-aB3dEf.tmp.")
            .arg(QDir::toNativeSeparators(QDir(programa.path()).absolutePath())));
    EXPECT_EQ(ficam(), QStringList({ ".CHAVE_LNC.XML.1-aB3dEf.tmp", "CHAVE_LNC.XML" }));
}

// Only the placeholders a debug run created are deleted, never a document the user placed.
TEST_F(CompactacaoRemessaTest, SoOsDocumentosProvisoriosSaoApagados)
{
    const QString provisorio = Pasta(QStringLiteral("LDO091017.doc"));
    const QString doUsuario = Pasta(QStringLiteral("LOA091017.doc"));
    Escrever(provisorio, "provisório");
    Escrever(doUsuario, "do usuário");
    CompactacaoRemessa compactacao;
    compactacao.RegistrarDocumentoProvisorio(provisorio);
    compactacao.AnexarDocumento(doUsuario);
    Escrever(Pasta(QStringLiteral("REC0617.TXT")), "10");
    ASSERT_TRUE(
        compactacao.Zipar(Pasta(), QStringLiteral("BALANCETE_06"), { QStringLiteral("REC0617.TXT") }));
    EXPECT_EQ(Entradas(compactacao.NomeArquivoZip()),
        (QStringList { "LDO091017.doc", "LOA091017.doc", "REC0617.TXT" }));
    compactacao.ApagarDocumentosProvisorios();
    EXPECT_FALSE(QFile::exists(provisorio));
    EXPECT_TRUE(QFile::exists(doUsuario));
}

} // namespace

// Whose an archive without our comment is, from the first line of its IDE.TXT: the monthly line's
// court type and year, the planning line's year (the city hall's); anything else cannot be told.
TEST(OrigemRemessaTest, IdentificacaoDizDeQuemEOArquivo)
{
    const QHash<int, int> entidades { { 1, 1 }, { 2, 2 }, { 10, 3 }, { 5, 0 } };
    struct Caso
    {
        const char* nome;
        QByteArray ide;
        int entidade;
        QString ano;
        QString mes;
    };
    const Caso casos[] {
        { "mensal da câmara", "1012340220170310072017000001\r\n", 2, "2017", "03" },
        { "mensal do fundo, tipo de dois dígitos", "1012341020160610072016000001\r\n", 3, "2016", "06" },
        { "planejamento: a prefeitura", "40123420172014201710072017000001\r\n", 1, "2017", "" },
        { "tipo sem entidade na base", "1012340720170310072017000001\r\n", 0, "2017", "03" },
        { "tipo de duas entidades", "1012340520170310072017000001\r\n", 0, "2017", "03" },
        { "mês fora do ano", "1012340220171310072017000001\r\n", 0, "", "" },
        { "linha curta", "10123402", 0, "", "" },
        { "outro registro", "9912340220170310072017000001\r\n", 0, "", "" },
        { "vazio", "", 0, "", "" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const OrigemRemessa origem = OrigemRemessa::DaIdentificacao(caso.ide, entidades);
        EXPECT_EQ(origem.Entidade, caso.entidade);
        if (caso.entidade != 0) {
            EXPECT_EQ(origem.Ano, caso.ano);
            EXPECT_EQ(origem.Mes, caso.mes);
        }
    }
}

// The comment says when the program made the archive, and reads back so; a comment of before
// (without it), or another program's, says nothing of when.
TEST(OrigemRemessaTest, ComentarioDizQuandoOArquivoFoiGerado)
{
    OrigemRemessa remessa;
    remessa.Entidade = 1;
    remessa.Ano = QStringLiteral("2017");
    remessa.Mes = QStringLiteral("02");
    remessa.Gerado = QDateTime(QDate(2017, 3, 9), QTime(16, 45, 7));
    EXPECT_EQ(remessa.Comentario(),
        QStringLiteral("SICOM;ENTIDADE=0001;ANO=2017;MES=02;GERADO=2017-03-09T16:45:07"));
    const OrigemRemessa lida = OrigemRemessa::DoComentario(remessa.Comentario());
    EXPECT_EQ(lida.Entidade, 1);
    EXPECT_EQ(lida.Mes, QStringLiteral("02"));
    EXPECT_EQ(lida.Gerado, remessa.Gerado);
    EXPECT_FALSE(
        OrigemRemessa::DoComentario(QStringLiteral("SICOM;ENTIDADE=0001;ANO=2017;MES=02")).Gerado.isValid());
    EXPECT_FALSE(
        OrigemRemessa::DoComentario(QStringLiteral("SICOM;ENTIDADE=0001;ANO=2017;MES=02;GERADO=ontem"))
            .Gerado.isValid());
}

// The archive sent is the last one the program made on or before the day the month was sent;
// one that does not say when it was made is never it.
TEST(OrigemRemessaTest, EnviadoEOUltimoGeradoAteODiaDoEnvio)
{
    const auto gerado = [](int dia, int hora) {
        OrigemRemessa origem;
        origem.Entidade = 1;
        if (dia > 0)
            origem.Gerado = QDateTime(QDate(2017, 3, dia), QTime(hora, 0));
        return origem;
    };
    struct Caso
    {
        const char* nome;
        QList<OrigemRemessa> arquivos;
        QDate enviado;
        int esperado;
    };
    const QDate dia10(2017, 3, 10);
    const Caso casos[] {
        { "o último antes do envio", { gerado(5, 9), gerado(9, 16), gerado(20, 10) }, dia10, 1 },
        { "fora de ordem", { gerado(20, 10), gerado(9, 16), gerado(5, 9) }, dia10, 1 },
        { "feito no dia do envio", { gerado(9, 16), gerado(10, 23) }, dia10, 1 },
        { "todos depois do envio", { gerado(11, 0), gerado(20, 10) }, dia10, -1 },
        { "sem data de geração", { gerado(0, 0), gerado(20, 10) }, dia10, -1 },
        { "mês não enviado", { gerado(5, 9) }, QDate(), -1 },
        { "nenhum arquivo", {}, dia10, -1 },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(CompactacaoRemessa::EnviadoPelosRegistros(caso.arquivos, caso.enviado), caso.esperado);
    }
}

} // namespace SICOM_UNITY_ID
