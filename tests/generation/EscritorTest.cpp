/*
 * Tests of the SICOM text-file writer, run through the fixture's generator `gera` and its shared
 * `estado`. A writing test sets NomeARQ, opens the file with Criar_Arquivo, writes records with
 * GravaLinha or fields with Ret, and closes with Fechar_Arquivo. It then reads the bytes back with
 * Conteudo and checks the list of files (LstArqs), the log (CdsLog) and what the observer was
 * told. Fechar_Arquivo's argument is the trailer's count of blanks; without it, the count comes
 * from the trailer table for the file's code, and 0 writes no trailer. Other tests call
 * ArquivoTextoSicom's encoder directly, count lines with QuantasLin, check the trailer table per
 * annex and code, and compress large remittance files before the zip is built.
 */
#include "GeracaoFixture.h"
#include "core/base/Relogio.h"
#include "core/base/Zip.h"

#include "core/data/ClientDataSet.h"
#include "generation/ArquivoTextoSicom.h"
#include "generation/TabelaTrailers.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::GeracaoFixture;

namespace {

// Adds nothing to the fixture; the tests use its members (estado, gera, pasta, dialogos,
// observador) as they stand.
class Escritor : public GeracaoFixture
{
};

TEST_F(Escritor, ArquivoSemDadosEhSoOTrailer)
{
    // Fixes the writer's "now", so the list's Data column is known in advance and not taken from
    // the system clock.
    const RelogioDeTeste relogio(QDateTime(QDate(2017, 4, 3), QTime(23, 59, 59)));
    estado.NomeARQ = QStringLiteral("REC0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    gera->Fechar_Arquivo(152);

    // With no records the file is only the trailer: "99", the 152 blanks asked for, sequence
    // 000001 and CR LF, which is 2 + 152 + 6 + 2 = 162 bytes.
    const QByteArray esperado = "99" + QByteArray(152, ' ') + "000001\r\n";
    EXPECT_EQ(Conteudo(QStringLiteral("REC0617.TXT")), esperado);
    ASSERT_EQ(gera->LstArqs().size(), 1);
    const LinhaListaArquivo& linha = gera->LstArqs().first();
    EXPECT_EQ(linha.Arquivo, QStringLiteral("REC0617.TXT"));
    EXPECT_EQ(linha.TipoArquivo, QStringLiteral("BALANCETE_06"));
    // Linhas counts the trailer too, so a file with no records still reports one line.
    EXPECT_EQ(linha.Linhas, QStringLiteral("1"));
    // Only the trailer was written, so the file is marked as carrying no information rather than
    // as a success.
    EXPECT_EQ(linha.Estado, EstadoArquivo::NenhumaInformacao);
    EXPECT_EQ(linha.Status, QString());
    EXPECT_EQ(linha.Data, QStringLiteral("03/04/2017"));
    // The size is shown in kilobytes with a decimal comma and three places: 162 / 1024 = 0.158.
    EXPECT_EQ(linha.Tamanho, QStringLiteral("0,158 Kb")); // 162 bytes
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
}

// Fechar_Arquivo with no argument takes the blank count from the trailer table by the file's code:
// EMP has 971, so the line is 2 + 971 + 6 = 979 characters plus CR LF.
TEST_F(Escritor, TrailerDaTabelaPeloCodigoDoArquivo)
{
    estado.NomeARQ = QStringLiteral("EMP0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    gera->Fechar_Arquivo();
    EXPECT_EQ(Conteudo(QStringLiteral("EMP0617.TXT")).size(), 979 + 2);
}

TEST_F(Escritor, BytesEmWindows1252ComCrLfSemBom)
{
    estado.NomeARQ = QStringLiteral("ORGAO");
    ASSERT_TRUE(gera->Criar_Arquivo());
    // Ret with "S" fills the text out to 10 places (this text is exactly 10 characters), and Ret
    // with "N" pads the sequence with zeros: Seq 1 becomes "000001".
    const QString registro = QStringLiteral("10")
        + gera->Ret(QStringLiteral("S"), QStringLiteral("ÓRGÃO – Ç€"), 10)
        + gera->Ret(QStringLiteral("N"), QString::number(estado.Seq), 6);
    gera->GravaLinha(registro);
    gera->Fechar_Arquivo(10);

    const QByteArray bytes = Conteudo(QStringLiteral("ORGAO.TXT"));
    // Each of the ten characters becomes one Windows-1252 byte, with no byte order mark before the
    // line and CR LF after it.
    const QByteArray linha1 = QByteArray("10") + "\xD3RG\xC3O \x96 \xC7\x80" + "000001\r\n";
    // The trailer's sequence is one past the last record's, here 000002.
    const QByteArray linha2 = "99" + QByteArray(10, ' ') + "000002\r\n";
    EXPECT_EQ(bytes, linha1 + linha2);
    // VsLinha keeps the last line written, here the trailer, without its CR LF.
    EXPECT_EQ(estado.VsLinha, QStringLiteral("99          000002"));
    // QtdLinha counts records and trailer together.
    EXPECT_EQ(estado.QtdLinha, 2);
    EXPECT_EQ(gera->LstArqs().first().Linhas, QStringLiteral("2"));
    EXPECT_EQ(gera->LstArqs().first().Estado, EstadoArquivo::ComSucesso);
}

TEST_F(Escritor, CaractereForaDoCodigoViraInterrogacaoUmPorUm)
{
    // Codificar encodes one line and appends CR LF; a character the code page lacks becomes a
    // single "?".
    EXPECT_EQ(ArquivoTextoSicom::Codificar(QStringLiteral("a≥b")), QByteArray("a?b\r\n"));
    // A character outside the basic plane takes two positions in the line and keeps them.
    EXPECT_EQ(ArquivoTextoSicom::Codificar(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x??y\r\n"));
}

// Control characters (a TAB typed into a name, a NUL from ASCII_CHAR(0)) and the code points
// Windows-1252 leaves undefined never reach the court's reader as such: they keep the line's
// width as a blank or a "?".
TEST_F(Escritor, ControleViraBrancoEIndefinidoViraInterrogacao)
{
    // One encoding case: a name for the trace, the text, and the bytes expected with the CR LF.
    struct Caso
    {
        const char* nome;
        QString entrada;
        QByteArray esperado;
    };
    const Caso casos[] = {
        { "tab", QStringLiteral("A\tB"), QByteArray("A B\r\n") },
        { "nul", QString(QStringLiteral("A")) + QChar(0) + QStringLiteral("B"), QByteArray("A B\r\n") },
        { "del e unidade",
            QStringLiteral("A\x7F\x1F"
                           "B"),
            QByteArray("A  B\r\n") },
        { "indefinidos", QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"), QByteArray("?????\r\n") },
        { "definidos ficam", QString::fromUtf16(u"\u20AC\u00E7\u00C3"), QByteArray("\x80\xE7\xC3\r\n") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // SCOPED_TRACE tags any failure with the case's name, so one broken case among five can be
        // told apart.
        EXPECT_EQ(ArquivoTextoSicom::Codificar(caso.entrada), caso.esperado);
    }
    // The same through the writer's own buffer.
    estado.NomeARQ = QStringLiteral("ORGAO");
    ASSERT_TRUE(gera->Criar_Arquivo());
    // The same mapping applies through GravaLinha: TAB and NUL become blanks, and U+0081 becomes
    // "?".
    gera->GravaLinha(QString(QStringLiteral("10\tX")) + QChar(0) + QChar(0x81));
    // A blank count of 0 writes no trailer, so the file holds just the one record.
    gera->Fechar_Arquivo(0);
    EXPECT_EQ(Conteudo(QStringLiteral("ORGAO.TXT")), QByteArray("10 X ?\r\n"));
}

TEST_F(Escritor, QuebraDeLinhaSoltaNaoPartiORegistro)
{
    estado.NomeARQ = QStringLiteral("ORGAO");
    ASSERT_TRUE(gera->Criar_Arquivo());
    // A lone LF or CR inside a record becomes a blank, so what was handed over as one record stays
    // one line of the file.
    gera->GravaLinha(QStringLiteral("10A\nB\rC"));
    gera->Fechar_Arquivo(0);
    EXPECT_EQ(Conteudo(QStringLiteral("ORGAO.TXT")), QByteArray("10A B C\r\n"));
}

// Each character lands on its own byte wherever it stands in the line (the plain ASCII runs are
// copied in blocks), across many buffer flushes, and the list counts the lines as they are written.
TEST_F(Escritor, CaractereEmQualquerPosicaoELinhasContadasAoGravar)
{
    // One character, and the byte expected where it stands in a line of "A"s.
    struct Caso
    {
        char16_t caractere;
        char byte;
    };
    // The cases cover an accented letter, the euro sign, a character the code page lacks, TAB, CR,
    // LF, DEL, tilde, a blank and the no-break space, which passes as its own byte.
    const Caso casos[] = { { u'ç', '\xE7' }, { u'\u20AC', '\x80' }, { u'\u4E2D', '?' }, { u'\t', ' ' },
        { u'\r', ' ' }, { u'\n', ' ' }, { u'\x7F', ' ' }, { u'~', '~' }, { u' ', ' ' }, { u'\xA0', '\xA0' } };
    estado.NomeARQ = QStringLiteral("ORGAO");
    ASSERT_TRUE(gera->Criar_Arquivo());
    QByteArray esperado;
    int linhas = 0;
    // Ten characters at each of 50 positions make 500 lines of 50 bytes plus CR LF.
    constexpr int Largura = 50;
    for (const Caso& caso : casos)
        for (int posicao = 0; posicao < Largura; ++posicao) {
            QString linha(Largura, QLatin1Char('A'));
            // Moving the character through every position tests it at the start, middle and end of
            // the plain ASCII runs around it.
            linha[posicao] = QChar(caso.caractere);
            gera->GravaLinha(linha);
            QByteArray bytes(Largura, 'A');
            bytes[posicao] = caso.byte;
            esperado += bytes + "\r\n";
            ++linhas;
            if (caso.caractere == u'\r') {
                // For CR, VsLinha already holds the line with the CR turned into a blank, the same
                // text the file receives.
                EXPECT_EQ(estado.VsLinha, QString(linha).replace(QLatin1Char('\r'), QLatin1Char(' ')));
            }
        }
    // Over two megabytes: the buffer is written out several times.
    const QString longa = QString(1000, QLatin1Char('x')) + QStringLiteral("é");
    // 2100 lines of 1001 characters, 1003 bytes each with CR LF, add 2,106,300 bytes.
    for (int i = 0; i < 2100; ++i, ++linhas) {
        gera->GravaLinha(longa);
        // The "é" at the end of each long line becomes its single code-page byte.
        esperado += QByteArray(1000, 'x') + "\xE9\r\n";
    }
    gera->Fechar_Arquivo(0);
    const QByteArray conteudo = Conteudo(QStringLiteral("ORGAO.TXT"));
    // Checking the sizes first gives a short failure message; the full comparison uses EXPECT_TRUE
    // so two megabytes of bytes are not printed.
    EXPECT_EQ(conteudo.size(), esperado.size());
    EXPECT_TRUE(conteudo == esperado);
    // Linhas is 500 + 2100 = 2600; with a blank count of 0 no trailer is added.
    EXPECT_EQ(gera->LstArqs().first().Linhas, QString::number(linhas));
    // QuantasLin reports one less than the lines in the file (see its own test below), hence the +
    // 1.
    EXPECT_EQ(TGeraSicom::QuantasLin(QDir(estado.PathTXT).filePath(QStringLiteral("ORGAO.TXT"))) + 1, linhas);
}

TEST_F(Escritor, IdeSemDadosEhArquivoVazioComUmaLinhaNaLista)
{
    estado.NomeARQ = QStringLiteral("IDE");
    ASSERT_TRUE(gera->Criar_Arquivo());
    // IDE takes no trailer: a blank count of 0 closes it with nothing written.
    gera->Fechar_Arquivo(0);
    EXPECT_TRUE(QFileInfo::exists(QDir(estado.PathTXT).filePath(QStringLiteral("IDE.TXT"))));
    EXPECT_TRUE(Conteudo(QStringLiteral("IDE.TXT")).isEmpty());
    // Even an empty IDE file is listed as one line and as a success, unlike an empty REC.
    EXPECT_EQ(gera->LstArqs().first().Linhas, QStringLiteral("1"));
    EXPECT_EQ(gera->LstArqs().first().Estado, EstadoArquivo::ComSucesso);
}

TEST_F(Escritor, SequenciaDoTrailerEhLinhasMaisUm)
{
    estado.NomeARQ = QStringLiteral("TRB0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    // Three records of "10", 69 blanks and the current Seq; each GravaLinha moves Seq on,
    // numbering them 1 to 3.
    for (int i = 0; i < 3; ++i)
        gera->GravaLinha(QStringLiteral("10") + gera->Ret(QStringLiteral("S"), QString(), 69)
            + gera->Ret(QStringLiteral("N"), QString::number(estado.Seq), 6));
    // 69 blanks is TRB's trailer width in the table, so no line falls outside the layout.
    gera->Fechar_Arquivo(69);
    const QList<QByteArray> linhas = Conteudo(QStringLiteral("TRB0617.TXT")).split('\n');
    ASSERT_EQ(linhas.size(), 5); // four lines and the empty text after the last CR LF
    // The records keep their own numbers, and the trailer is numbered 4, one past them.
    EXPECT_TRUE(linhas[0].endsWith("000001\r"));
    EXPECT_TRUE(linhas[2].endsWith("000003\r"));
    EXPECT_TRUE(linhas[3].startsWith("99"));
    EXPECT_TRUE(linhas[3].endsWith("000004\r"));
    EXPECT_EQ(gera->LstArqs().first().Linhas, QStringLiteral("4"));
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
}

TEST_F(Escritor, ArquivoDesmarcadoNaoECriadoEPreservaCopiaAntiga)
{
    // Unticks REC in the run's list of files, so the writer must refuse it.
    Marcar(QStringLiteral("REC"), false);
    const QString caminho = QDir(estado.PathTXT).filePath(QStringLiteral("REC0617.TXT"));
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        // A copy from an earlier run that an unticked file must not overwrite or remove.
        antigo.write("antigo");
    }
    estado.NomeARQ = QStringLiteral("REC0617");
    // Criar_Arquivo returns false for an unticked file and adds nothing to the list or to the
    // observer.
    EXPECT_FALSE(gera->Criar_Arquivo());
    EXPECT_TRUE(gera->LstArqs().isEmpty());
    EXPECT_TRUE(observador.adicionadas.isEmpty());
    EXPECT_EQ(Conteudo(QStringLiteral("REC0617.TXT")), QByteArray("antigo"));
}

TEST_F(Escritor, ArquivoNaoListadoAvisaEPula)
{
    estado.NomeARQ = QStringLiteral("XYZ0617");
    // A code missing from the list of files makes Criar_Arquivo warn with the name and its code
    // and return false.
    EXPECT_FALSE(gera->Criar_Arquivo());
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Arquivo não Listado. Nome: XYZ0617 (XYZ)")));
    EXPECT_TRUE(gera->LstArqs().isEmpty());
}

TEST_F(Escritor, BotaoFecharPulaOsArquivosSeguintes)
{
    estado.NomeARQ = QStringLiteral("REC0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    estado.Fechar = true; // pressed while REC is written: REC is finished normally
    gera->Fechar_Arquivo(152);
    estado.NomeARQ = QStringLiteral("EMP0617");
    // Once Fechar is set, every later Criar_Arquivo returns false, so EMP is never created.
    EXPECT_FALSE(gera->Criar_Arquivo());
    EXPECT_EQ(gera->LstArqs().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(estado.PathTXT).filePath(QStringLiteral("EMP0617.TXT"))));
    // REC is still complete: the 162 bytes of a trailer-only file.
    EXPECT_EQ(Conteudo(QStringLiteral("REC0617.TXT")).size(), 162);
}

TEST_F(Escritor, RotinaQueFalhaNaoDeixaArquivoParcial)
{
    estado.NomeARQ = QStringLiteral("REC0617");
    const QString caminho = QDir(estado.PathTXT).filePath(QStringLiteral("REC0617.TXT"));
    // ExecutarRotinaArquivo runs the file's routine and lets its exception out, after removing
    // what the routine left half written.
    EXPECT_THROW(gera->ExecutarRotinaArquivo([&] {
        ASSERT_TRUE(gera->Criar_Arquivo());
        gera->GravaLinha(QStringLiteral("10 meio do arquivo"));
        EXPECT_FALSE(QFileInfo::exists(caminho)); // not under its real name while written
        throw std::runtime_error("falha no banco");
    }),
        std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(caminho));
    // After the failure, neither the real name nor this process's partial name is left.
    EXPECT_FALSE(QFileInfo::exists(ArquivoTextoSicom::CaminhoTemporario(caminho)));
    // The folder is empty: the failed routine leaves no other file either.
    EXPECT_TRUE(QDir(estado.PathTXT).entryList(QDir::Files).isEmpty());
}

// Two programs writing the same file in one folder never share the partial file: its name is
// this process's own, and another process's partial file of the same text is left alone.
TEST_F(Escritor, ArquivoParcialTemNomeDoProcesso)
{
    const QString caminho = QDir(estado.PathTXT).filePath(QStringLiteral("ORGAO.TXT"));
    const QString nosso = ArquivoTextoSicom::CaminhoTemporario(caminho);
    // The partial name is the final path, a dot, this process's id and ".parcial".
    EXPECT_EQ(nosso,
        caminho + u'.' + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".parcial"));
    // A partial file of another process id and one with no id at all; the write and close below
    // must leave both untouched.
    const QString alheio = caminho + QStringLiteral(".1.parcial");
    const QString antigo = caminho + QStringLiteral(".parcial");
    for (const QString& outro : { alheio, antigo }) {
        QFile arquivo(outro);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("10 do outro processo\r\n");
    }
    estado.NomeARQ = QStringLiteral("ORGAO");
    ASSERT_TRUE(gera->Criar_Arquivo());
    gera->GravaLinha(QStringLiteral("10 nosso"));
    // While the file is open the records go to the partial name, not the final one.
    EXPECT_TRUE(QFileInfo::exists(nosso));
    gera->Fechar_Arquivo(0);
    for (const QString& outro : { alheio, antigo }) {
        QFile arquivo(outro);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << outro.toStdString();
        EXPECT_EQ(arquivo.readAll(), QByteArray("10 do outro processo\r\n"));
    }
    // The close moves our partial file to the final name.
    EXPECT_TRUE(Conteudo(QStringLiteral("ORGAO.TXT")).startsWith("10 nosso"));
}

TEST_F(Escritor, PastaInexistenteLevantaErroDeArquivo)
{
    estado.PathTXT = pasta.filePath(QStringLiteral("nao/existe"));
    estado.NomeARQ = QStringLiteral("REC0617");
    // A missing folder is an error thrown by Criar_Arquivo, not a false return like an unticked
    // file.
    EXPECT_THROW(gera->Criar_Arquivo(), ErroArquivo);
}

TEST_F(Escritor, StatusDoArquivo)
{
    struct Caso
    {
        const char* nome;
        QList<bool> entradas; // true = warning
        bool comRegistro;
        const char* status;
        EstadoArquivo estadoEsperado;
    };
    // Status comes from the entries logged while the file was open. Only warnings give "COM
    // ADVERTÊNCIA!". Any error gives the error count: two errors and then a warning give "2
    // REGISTROS COM ERROS!", and the warning is not counted. With no record at all, the file shows
    // no information, even with an error.
    const QList<Caso> casos {
        { "sem entradas", {}, true, "", EstadoArquivo::ComSucesso },
        { "so advertencias", { true, true }, true, "COM ADVERTÊNCIA!", EstadoArquivo::ComAdvertencia },
        { "erros e depois advertencia", { false, false, true }, true, "2 REGISTROS COM ERROS!",
            EstadoArquivo::DadosIncorretos },
        { "erro e so o trailer", { false }, false, "1 REGISTROS COM ERROS!",
            EstadoArquivo::NenhumaInformacao },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Called before each case so the counts of errors and warnings start again; the list keeps
        // growing, so each case reads its last line.
        gera->IniciarEscrita();
        estado.NomeARQ = QStringLiteral("REC0617");
        ASSERT_TRUE(gera->Criar_Arquivo());
        int n = 0;
        for (bool advertencia : caso.entradas) {
            // Advertencia, as set at the moment of the Log call, decides whether that entry counts
            // as a warning or as an error.
            estado.Advertencia = advertencia;
            gera->Log(estado.Arq, QStringLiteral("Campo"),
                QStringLiteral("Problema %1 %2").arg(caso.nome).arg(++n), QStringLiteral("Onde"), estado.Seq);
        }
        if (caso.comRegistro)
            gera->GravaLinha(
                QStringLiteral("10") + QString(152, QLatin1Char(' ')) + QStringLiteral("000001"));
        gera->Fechar_Arquivo(152);
        const LinhaListaArquivo linha = gera->LstArqs().last();
        EXPECT_EQ(linha.Status, QString::fromUtf8(caso.status));
        EXPECT_EQ(linha.Estado, caso.estadoEsperado);
        ASSERT_FALSE(observador.alteradas.isEmpty());
        // The observer's last change notice carries the same status the list shows.
        EXPECT_EQ(observador.alteradas.last().second.Status, linha.Status);
    }
}

// A number too wide is never cut (that would be another number, perhaps another real one): it is
// written empty and logged.
TEST_F(Escritor, RetQueNaoCabeEsvaziaNumeroERegistraErro)
{
    estado.NomeARQ = QStringLiteral("REC0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    struct Caso
    {
        const char* tipo;
        QString valor;
        int tamanho;
        QString gravado;
        bool erro;
    };
    // A value wider than its field gives the empty form and one error. Blanks after the digits are
    // cut with no error: "12  " in 4 places becomes "0012". "-123,45" is 7 characters for 6
    // places, so "000,00" is written.
    const QList<Caso> casos {
        { "N", QStringLiteral("1234567"), 4, QStringLiteral("0000"), true },
        { "N", QStringLiteral("12  "), 4, QStringLiteral("0012"), false }, // only blanks cut
        { "V", QStringLiteral("-123,45"), 6, QStringLiteral("000,00"), true },
        { "CPFSemPontos", QStringLiteral("123456789012"), 11, QStringLiteral("00000000000"), true },
        { "N", QStringLiteral("42"), 6, QStringLiteral("000042"), false },
    };
    int erros = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor.toStdString());
        EXPECT_EQ(
            gera->Ret(QString::fromLatin1(caso.tipo), caso.valor, caso.tamanho, QStringLiteral("Valor")),
            caso.gravado);
        // ErrosGeral grows by exactly one for each refused value, and is checked after every call.
        erros += caso.erro ? 1 : 0;
        EXPECT_EQ(estado.ErrosGeral, erros);
    }
    ClientDataSet& log = gera->CdsLog();
    // The first log entry belongs to "1234567". It gives the file's name, the field name passed to
    // Ret, the current sequence 1, and the value in quotes.
    log.First();
    EXPECT_EQ(log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString(), QStringLiteral("REC0617.TXT"));
    EXPECT_EQ(log.FieldByName(QStringLiteral("ARQUIVO")).AsString(), QStringLiteral("Valor"));
    EXPECT_EQ(log.FieldByName(QStringLiteral("REGISTRO")).AsInteger(), 1);
    EXPECT_TRUE(
        log.FieldByName(QStringLiteral("DESCRICAO")).AsString().contains(QStringLiteral("\"1234567\"")));
    gera->Fechar_Arquivo(152);
}

// A field the court would refuse, or a value the formatter cannot read, is pointed out on its
// field and line; an unreadable value is written in its empty form so the run goes on.
TEST_F(Escritor, CampoComValorQueOTribunalRecusaERegistrado)
{
    estado.NomeARQ = QStringLiteral("REC0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    struct Caso
    {
        TipoCampo tipo;
        QString valor;
        int tamanho;
        QString gravado;
        const char* erro; // part of the description; empty: no entry
    };
    // Text that is not digits in a numeric field is written as given and only logged. An
    // unreadable value, date or number gives its empty form, zeros or blanks. "-1.234,5" in 10
    // places becomes "-" + "001234" + ",50". A readable number that needs more places than it has
    // is emptied: "1e+15" with two decimals takes 19 places against 16.
    const QList<Caso> casos {
        { TipoCampo::N, QStringLiteral("7999-00X"), 8, QStringLiteral("7999-00X"), "não são dígitos" },
        { TipoCampo::CPFSemPontos, QStringLiteral("123.456.789-0A"), 11, QStringLiteral("1234567890A"),
            "não são dígitos" },
        { TipoCampo::N, QStringLiteral("-5"), 3, QStringLiteral("0-5"), "não são dígitos" },
        { TipoCampo::V, QStringLiteral("12,3X"), 8, QStringLiteral("00000,00"),
            "não é um valor numérico válido" },
        { TipoCampo::D, QStringLiteral("31/02/2017"), 10, QString(10, QLatin1Char(' ')),
            "não é uma data válida" },
        { TipoCampo::DSBarra, QStringLiteral("ontem"), 8, QString(8, QLatin1Char(' ')),
            "não é uma data válida" },
        { TipoCampo::N, QStringLiteral("00123"), 5, QStringLiteral("00123"), "" },
        { TipoCampo::V, QStringLiteral("-1.234,5"), 10, QStringLiteral("-001234,50"), "" },
        // a number, too large for its field: said so, and the empty form written
        { TipoCampo::V, QStringLiteral("1e+15"), 16, QStringLiteral("0000000000000,00"),
            "do campo \"Campo X\" excede a largura do campo (16 posições) e o campo foi gravado vazio" },
        { TipoCampo::V, QStringLiteral("1000000000000000.00"), 16, QStringLiteral("0000000000000,00"),
            "excede a largura do campo (16 posições)" },
        { TipoCampo::V, QStringLiteral("123456789,5"), 8, QStringLiteral("00000,00"),
            "excede a largura do campo (8 posições)" },
        { TipoCampo::V, QStringLiteral("-12345,5"), 8, QStringLiteral("00000,00"),
            "excede a largura do campo (8 posições)" },
        // a number wider than its field, cut, could be another real one (commitment 214748)
        { TipoCampo::N, QStringLiteral("2147483647"), 6, QStringLiteral("000000"),
            "do campo \"Campo X\" excede a largura do campo (6 posições) e o campo foi gravado vazio" },
        { TipoCampo::N, QStringLiteral("1.234.567,89"), 8, QStringLiteral("00000000"),
            "excede a largura do campo (8 posições)" },
        { TipoCampo::CPFSemPontos, QStringLiteral("123.456.789-012"), 11, QStringLiteral("00000000000"),
            "excede a largura do campo (11 posições)" },
        // blanks after the digits are no part of the number: cut without a word
        { TipoCampo::N, QStringLiteral("12   "), 4, QStringLiteral("0012"), "" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor.toStdString());
        // The log's count before the call lets each case require exactly one new entry, or none.
        const int antes = gera->CdsLog().RecordCount();
        EXPECT_EQ(gera->Ret(caso.tipo, caso.valor, caso.tamanho, QStringLiteral("Campo X")), caso.gravado);
        const QString esperado = QString::fromUtf8(caso.erro);
        if (esperado.isEmpty()) {
            // A value written as it should be adds no entry.
            EXPECT_EQ(gera->CdsLog().RecordCount(), antes);
            continue;
        }
        ClientDataSet& log = gera->CdsLog();
        // Exactly one entry for the field, even when its value is both wrong and too wide.
        ASSERT_EQ(log.RecordCount(), antes + 1);
        log.Last();
        EXPECT_EQ(log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString(), QStringLiteral("REC0617.TXT"));
        EXPECT_EQ(log.FieldByName(QStringLiteral("ARQUIVO")).AsString(), QStringLiteral("Campo X"));
        EXPECT_EQ(log.FieldByName(QStringLiteral("REGISTRO")).AsInteger(), 1);
        EXPECT_TRUE(log.FieldByName(QStringLiteral("DESCRICAO")).AsString().contains(esperado))
            << log.FieldByName(QStringLiteral("DESCRICAO")).AsString().toStdString();
        // Every description also quotes the value as it was given.
        EXPECT_TRUE(log.FieldByName(QStringLiteral("DESCRICAO")).AsString().contains(caso.valor));
    }
    gera->Fechar_Arquivo(152);
}

// A text the court would read wrongly went out in silence: a character Windows-1252 lacks as
// "?", a text stored as UTF-8 bytes as "Ã‰" for "É". It still goes out as it stands, and each
// such field is named with its line and its text.
TEST_F(Escritor, TextoQueOTribunalLeriaErradoERegistrado)
{
    estado.NomeARQ = QStringLiteral("EMP0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    // The UTF-8 bytes of a name, read back as Windows-1252 (as the database hands them over).
    const auto utf8LidoComo1252 = [](const char* texto) -> QString {
        QStringDecoder decodificador("windows-1252");
        return decodificador.decode(QByteArray(texto));
    };
    struct Caso
    {
        QString valor;
        QString descricao; // empty: no entry
    };
    // The description for characters the code page lacks quotes the text with each one shown as
    // "?".
    const QString foraDoCodigo = QStringLiteral(
        "O texto \"%1\" do campo \"Campo X\" tem caracteres que não existem em Windows-1252 e foram "
        "gravados como \"?\" na linha 1.");
    // The description for UTF-8 read back as Windows-1252 quotes the text as read and as it was
    // meant.
    const QString utf8
        = QStringLiteral("O texto \"%1\" do campo \"Campo X\" está gravado na base de dados em "
                         "UTF-8 (\"%2\") e o TCE o lerá como está, na linha 1.");
    // Characters the code page holds, such as the en dash and the euro sign, give no entry. U+0081
    // and U+009D are lacking and become "?". A UTF-8 byte pair read as two characters is named
    // once per field. The longer cases place the text after long ASCII runs.
    const QList<Caso> casos {
        { QStringLiteral("ÓRGÃO – Ç€ SÃO JOÃO"), QString() },
        { QStringLiteral("JOSÉ ÂNGELO"), QString() },
        { QStringLiteral("AB") + QChar(0x81) + QStringLiteral("C") + QChar(0x9D),
            foraDoCodigo.arg(QStringLiteral("AB?C?")) },
        { QStringLiteral("a≥b"), foraDoCodigo.arg(QStringLiteral("a?b")) },
        { utf8LidoComo1252("JOS\xC3\x89"), utf8.arg(QStringLiteral("JOSÃ‰"), QStringLiteral("JOSÉ")) },
        { utf8LidoComo1252("CONCEI\xC3\x87\xC3\x83O"),
            utf8.arg(QStringLiteral("CONCEIÃ‡ÃƒO"), QStringLiteral("CONCEIÇÃO")) },
        // After a long stretch of plain ASCII, and across the sixteenth character.
        { QStringLiteral("RUA DAS FLORES, 1 JOSÉ"), QString() },
        { QStringLiteral("RUA DAS FLORES, 12 a≥b"),
            foraDoCodigo.arg(QStringLiteral("RUA DAS FLORES, 12 a?b")) },
        { QStringLiteral("RUA DAS FLORES ") + utf8LidoComo1252("\xC3\x89"),
            utf8.arg(QStringLiteral("RUA DAS FLORES Ã‰"), QStringLiteral("RUA DAS FLORES É")) },
        { QStringLiteral("RUA DAS FLORES, 1234 ") + utf8LidoComo1252("JOS\xC3\x89"),
            utf8.arg(
                QStringLiteral("RUA DAS FLORES, 1234 JOSÃ‰"), QStringLiteral("RUA DAS FLORES, 1234 JOSÉ")) },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor.toStdString());
        const int antes = gera->CdsLog().RecordCount();
        EXPECT_EQ(
            gera->Ret(TipoCampo::S, caso.valor, 30, QStringLiteral("Campo X")), caso.valor.leftJustified(30));
        ClientDataSet& log = gera->CdsLog();
        if (caso.descricao.isEmpty()) {
            EXPECT_EQ(log.RecordCount(), antes);
            continue;
        }
        ASSERT_EQ(log.RecordCount(), antes + 1);
        log.Last();
        EXPECT_EQ(log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString(), QStringLiteral("EMP0617.TXT"));
        EXPECT_EQ(log.FieldByName(QStringLiteral("ARQUIVO")).AsString(), QStringLiteral("Campo X"));
        EXPECT_EQ(log.FieldByName(QStringLiteral("REGISTRO")).AsInteger(), 1);
        // The whole description is compared, so the text, the field and the line number all take
        // part.
        EXPECT_EQ(log.FieldByName(QStringLiteral("DESCRICAO")).AsString(), caso.descricao);
    }
    gera->Fechar_Arquivo(152);
}

TEST_F(Escritor, LinhaForaDaLarguraDoArquivoEContada)
{
    estado.NomeARQ = QStringLiteral("REC0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    // 13 characters against REC's width: the record is still written, but counted as out of
    // layout.
    gera->GravaLinha(QStringLiteral("10curta000001"));
    gera->Fechar_Arquivo(152);
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 1);
}

TEST_F(Escritor, ListaDeExclusaoDoZip)
{
    // With vbCheckZipar set before IniciarEscrita, each closed file is entered with its full path
    // in CdsNomesArquivos.
    estado.vbCheckZipar = true;
    gera->IniciarEscrita();
    for (const char* nome : { "REC0617", "EMP0617" }) {
        estado.NomeARQ = QString::fromLatin1(nome);
        ASSERT_TRUE(gera->Criar_Arquivo());
        gera->Fechar_Arquivo();
    }
    ClientDataSet& lista = gera->CdsNomesArquivos();
    ASSERT_EQ(lista.RecordCount(), 2);
    lista.First();
    EXPECT_EQ(lista.FieldByName(QStringLiteral("Endereco")).AsString(),
        QDir(estado.PathTXT).filePath(QStringLiteral("REC0617.TXT")));
    // ApagarArquivosListados deletes every file in that list, which here leaves the folder empty.
    gera->ApagarArquivosListados();
    EXPECT_TRUE(QDir(estado.PathTXT).entryList(QDir::Files).isEmpty());
}

TEST_F(Escritor, SemZipNadaEListado)
{
    estado.NomeARQ = QStringLiteral("REC0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    gera->Fechar_Arquivo();
    // Without the zip flag the list is never filled, and may not even be open.
    EXPECT_TRUE(!gera->CdsNomesArquivos().Active() || gera->CdsNomesArquivos().IsEmpty());
}

TEST_F(Escritor, RotulosEProgresso)
{
    const int marcados = 6; // seven lines, the vetoed one unticked
    // TotalMaximo is the number of ticked files plus one.
    EXPECT_EQ(observador.progresso.TotalMaximo, marcados + 1);
    estado.NomeARQ = QStringLiteral("REC0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    EXPECT_EQ(observador.rotuloArquivo, QStringLiteral("Gerando o Arquivo \"REC0617.TXT\" "));
    EXPECT_EQ(observador.rotuloRegistro, QStringLiteral("Iniciando Registro... "));
    // Each Criar_Arquivo moves the overall progress on by one.
    EXPECT_EQ(observador.progresso.TotalPosicao, 1);
    gera->DefinirTotalParcial(3);
    // The partial bar runs within the file: DefinirTotalParcial sets its maximum and each
    // PassoParcial adds one.
    gera->PassoParcial();
    EXPECT_EQ(observador.progresso.ParcialPosicao, 1);
    EXPECT_EQ(observador.progresso.ParcialMaximo, 3);
    ASSERT_EQ(observador.adicionadas.size(), 1);
    // A file enters the observer's list while it is being filled, before Fechar_Arquivo gives it a
    // final state.
    EXPECT_EQ(observador.adicionadas.first().second.Estado, EstadoArquivo::SendoPreenchido);
    gera->Fechar_Arquivo();
}

TEST(QuantasLin, ContaLinhasMenosUma)
{
    QTemporaryDir pasta;
    struct Caso
    {
        QByteArray conteudo;
        int esperado;
    };
    // QuantasLin counts lines, with a last line lacking its end counted too, less one. CR LF, a
    // lone LF and a lone CR each end one line: "A\r\nB" is two lines, giving 1. An empty file
    // gives 0.
    const QList<Caso> casos { { "", 0 }, { "A", 0 }, { "A\r\n", 0 }, { "A\r\nB\r\n", 1 }, { "A\r\nB", 1 },
        { "A\nB\nC\n", 2 }, { "A\rB\r", 1 }, { "\r\n\r\n", 1 } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.conteudo.toStdString());
        const QString caminho = pasta.filePath(QStringLiteral("x.txt"));
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(caso.conteudo);
        arquivo.close();
        EXPECT_EQ(TGeraSicom::QuantasLin(caminho), caso.esperado);
    }
    // A file that does not exist counts as 0.
    EXPECT_EQ(TGeraSicom::QuantasLin(pasta.filePath(QStringLiteral("nao.txt"))), 0);

    // Line ends split across the 1 MiB read blocks.
    const QByteArray cheio((1 << 20) - 1, 'x');
    // cheio fills the read block but for one byte. So the CR of "\r\n" is the block's last byte
    // and the LF is the next block's first, and the pair must still count once; a lone CR there
    // must not wait for an LF.
    const QList<Caso> blocos { { cheio + "\r\nB\r\n", 1 }, { cheio + "\rB\r\n", 1 }, { cheio + "\r", 0 },
        { cheio + "x\r\n", 0 } };
    for (const Caso& caso : blocos) {
        const QString caminho = pasta.filePath(QStringLiteral("grande.txt"));
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(caso.conteudo);
        arquivo.close();
        EXPECT_EQ(TGeraSicom::QuantasLin(caminho), caso.esperado) << caso.conteudo.right(4).toStdString();
    }
}

TEST(TabelaTrailers, LarguraDeCadaArquivo)
{
    struct Caso
    {
        Anexo anexo;
        const char* codigo;
        int brancos;
    };
    // Blanks of each file's trailer, per annex; IDE has none in either annex.
    const QList<Caso> casos { { Anexo::I, "IDE", 0 }, { Anexo::I, "ORGAO", 15 }, { Anexo::I, "ISI", 526 },
        { Anexo::I, "UOC", 56 }, { Anexo::I, "LPP", 310 }, { Anexo::I, "PRO", 415 }, { Anexo::I, "AMP", 600 },
        { Anexo::I, "LDO", 310 }, { Anexo::I, "LOC", 310 }, { Anexo::I, "REC", 128 }, { Anexo::I, "DSP", 41 },
        { Anexo::II, "IDE", 0 }, { Anexo::II, "ORGAO", 405 }, { Anexo::II, "ISI", 630 },
        { Anexo::II, "UOC", 382 }, { Anexo::II, "REC", 152 }, { Anexo::II, "ARE", 281 },
        { Anexo::II, "AOC", 78 }, { Anexo::II, "COB", 316 }, { Anexo::II, "EMP", 971 },
        { Anexo::II, "ANL", 341 }, { Anexo::II, "EOC", 69 }, { Anexo::II, "LQD", 349 },
        { Anexo::II, "ALQ", 234 }, { Anexo::II, "EXT", 82 }, { Anexo::II, "AEX", 70 },
        { Anexo::II, "OPS", 420 }, { Anexo::II, "AOP", 383 }, { Anexo::II, "RSP", 149 },
        { Anexo::II, "CON", 931 }, { Anexo::II, "TRB", 69 }, { Anexo::II, "TFR", 51 },
        { Anexo::II, "CTB", 88 }, { Anexo::II, "PCT", 177 }, { Anexo::II, "CVC", 254 },
        { Anexo::II, "ECL", 68 }, { Anexo::II, "DFR", 205 }, { Anexo::II, "DIC", 208 },
        { Anexo::II, "DCL", 82 }, { Anexo::II, "PAR", 45 }, { Anexo::II, "AAL", 279 },
        { Anexo::II, "LNC", 1034 }, { Anexo::II, "DMR", 27 }, { Anexo::II, "ABL", 1026 },
        { Anexo::II, "RPL", 389 }, { Anexo::II, "HBL", 901 }, { Anexo::II, "JGL", 321 },
        { Anexo::II, "HML", 321 }, { Anexo::II, "PRL", 330 }, { Anexo::II, "ARP", 670 },
        { Anexo::II, "DSI", 1038 } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        EXPECT_EQ(TamanhoTrailer(caso.anexo, QString::fromLatin1(caso.codigo)), caso.brancos);
    }
    EXPECT_EQ(CodigosArquivos(Anexo::I).size(), 11);
    EXPECT_EQ(CodigosArquivos(Anexo::II).size(), 40);
    // A code absent from an annex has no trailer, rather than a width of zero.
    EXPECT_FALSE(TamanhoTrailer(Anexo::I, QStringLiteral("EMP")).has_value());
    EXPECT_FALSE(LarguraRegistro(Anexo::II, QStringLiteral("IDE")).has_value());
    // A record's width is the trailer's blanks plus 8 for "99" and the six-digit sequence: LNC has
    // 1034 + 8 = 1042.
    EXPECT_EQ(LarguraRegistro(Anexo::II, QStringLiteral("LNC")), 1042);
    // CodigoDoArquivo drops the month and year after the code; a name with no such digits is its
    // own code.
    EXPECT_EQ(CodigoDoArquivo(QStringLiteral("REC0617")), QStringLiteral("REC"));
    EXPECT_EQ(CodigoDoArquivo(QStringLiteral("ORGAO")), QStringLiteral("ORGAO"));
}

} // namespace

// Every character of the basic plane comes out as the code page's encoder writes it when the
// code page holds it as a printable character, as a blank when it is a control character and as
// "?" otherwise: the writer's own one-pass table agrees with the general converter.
TEST_F(Escritor, CadaCaractereComoOCodigoDePaginaOEscreve)
{
    // Checks each character of the basic plane, one at a time.
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // halves of a pair, covered above
        const QString texto = QString(QChar(char16_t(c)));
        // A converter per character: an error stays with the converter that met it.
        QStringEncoder codificador("windows-1252");
        QStringDecoder decodificador("windows-1252");
        const QByteArray convertido = codificador.encode(texto);
        // volta holds only when the converter writes a single byte with no error and that byte
        // reads back as the same character; anything it would approximate or replace fails it.
        const bool volta
            = convertido.size() == 1 && !codificador.hasError() && decodificador.decode(convertido) == texto;
        // C0 controls and DEL must come out as a blank.
        const bool controle = c < 0x20 || c == 0x7F;
        // U+0080 to U+009F must become "?" even where the converter maps them to a byte, since the
        // table writes them as "?".
        const bool c1 = c >= 0x80 && c <= 0x9F;
        const QByteArray esperado = (controle              ? QByteArray(" ")
                                            : volta && !c1 ? convertido
                                                           : QByteArray("?"))
            + QByteArray("\r\n");
        // ASSERT stops at the first mismatch, with the code point in hex, instead of possibly
        // thousands of failures.
        ASSERT_EQ(ArquivoTextoSicom::Codificar(texto), esperado) << "U+" << std::hex << unsigned(c);
    }
}

// A file of the remittance larger than the writer's buffer is compressed while it is written
// and its archive entry comes from there; a small file, a file not meant for the archive and a
// discarded file leave nothing behind.
TEST(EscritorCompressao, ArquivoGrandeDaRemessaChegaComprimidoAoArquivo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Drops compressions kept by earlier tests, so Guardadas counts only this test's files.
    CompressaoAntecipada::DescartarTodas();
    // paraArquivar is passed to Abrir and marks the file for the archive; concluir chooses between
    // Fechar and Descartar.
    const auto escrever = [&](const QString& nome, int linhas, bool paraArquivar, bool concluir) {
        ArquivoTextoSicom arquivo;
        arquivo.Abrir(pasta.filePath(nome), paraArquivar);
        for (int i = 0; i < linhas; ++i)
            arquivo.EscreverLinha(QStringLiteral("10%1 LANÇAMENTO %2")
                                      .arg(i, 9, 10, QLatin1Char('0'))
                                      .arg(i * 7919 % 100003, 80));
        if (concluir)
            arquivo.Fechar();
        else
            arquivo.Descartar();
    };
    escrever(QStringLiteral("LNC0317.TXT"), 30000, true, true);
    // Only the large file meant for the archive has its compression kept.
    EXPECT_EQ(CompressaoAntecipada::Guardadas(), 1);
    escrever(QStringLiteral("EMP0317.TXT"), 100, true, true);
    escrever(QStringLiteral("OPS0317.TXT"), 30000, false, true);
    escrever(QStringLiteral("LQD0317.TXT"), 30000, true, false);
    // A small file, a file not for the archive and a discarded file add nothing, so the count
    // stays at 1.
    EXPECT_EQ(CompressaoAntecipada::Guardadas(), 1);

    const QString zip = pasta.filePath(QStringLiteral("BALANCETE_03.zip"));
    const ResultadoZip resultado = ZiparPasta(pasta.path(), { QStringLiteral("*.TXT") }, zip);
    ASSERT_TRUE(resultado.Sucesso) << resultado.Erro.toStdString();
    // Zipping the folder uses the kept compression and releases it, leaving none.
    EXPECT_EQ(CompressaoAntecipada::Guardadas(), 0);
    for (const QString& nome :
        { QStringLiteral("LNC0317.TXT"), QStringLiteral("EMP0317.TXT"), QStringLiteral("OPS0317.TXT") }) {
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        // Each entry reads back byte for byte as the file on disk, whether its data came from the
        // early compression or from zipping at the end.
        EXPECT_EQ(LerEntradaZip(zip, nome), arquivo.readAll()) << nome.toStdString();
    }
    EXPECT_EQ(resultado.Arquivos.size(), 3); // the discarded file is not there
}

} // namespace SICOM_UNITY_ID
