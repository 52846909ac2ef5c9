// The run and its output folder: the lock that keeps a second run out, the archive of an earlier
// run, the settings file that must stay whole, and the run-log row that may fail.

#include "ExecucaoFixture.h"

#include "common/ArquivoAnteriorMantido.h"
#include "common/DialogosQueOlham.h"
#include "common/DiscoPequeno.h"
#include "core/base/GravacaoSegura.h"
#include "core/base/IniFile.h"
#include "core/base/Zip.h"
#include "generation/FornecedorSoftware.h"
#include "generation/TravaPastaSaida.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <mutex>

#include <optional>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ExecucaoFixture;
using sicom::test::RotinaFalsa;
using sicom::test::rotinaFalsa;

namespace {

const QString kZipFalhou
    = QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados manualmente");

class RunFolder : public ExecucaoFixture
{
protected:
    TExecucaoGeracao::Resultado Executar() { return execucao->BtnConfirmaClick(escolhas); }

    // The run stops on the file it cannot write, naming it.
    void ExecutarSemConseguirGravar(const QString& caminho)
    {
        try {
            Executar();
            ADD_FAILURE() << "a geração não parou";
        } catch (const DataSetError& erro) {
            EXPECT_TRUE(erro.message().startsWith(
                QStringLiteral("Não foi possível gravar o arquivo %1: ").arg(caminho)))
                << erro.message().toStdString();
        }
    }
    QString Trava() const { return Saida() + TravaPastaSaida::NomeArquivo; }

    static QByteArray Ler(const QString& caminho)
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    // An archive as an earlier run of June 2017 of entity 0001 left it.
    void ArquivoAntigo(const QString& nome)
    {
        QDir().mkpath(Balancete());
        Escrever(Balancete(QStringLiteral("ANTIGO.TXT")), QStringLiteral("mês anterior"));
        ASSERT_TRUE(ZiparArquivos({ Balancete(QStringLiteral("ANTIGO.TXT")) }, Balancete(nome), {},
            sicom::test::ComentarioDaRemessa("0001", 2017, 6))
                        .Sucesso);
        QFile::remove(Balancete(QStringLiteral("ANTIGO.TXT")));
        QFile arquivo(Balancete(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        arquivo.setFileTime(
            QDateTime(QDate(2017, 5, 31), QTime(17, 30, 5)), QFileDevice::FileModificationTime);
    }

    QStringList Zips() const { return QDir(Balancete()).entryList({ QStringLiteral("*.zip") }, QDir::Files); }

    // The lock as it stays behind a killed run: written by a holder, then that holder gone.
    // Returns the dead process's number.
    qint64 TravaAbandonada()
    {
        // A process that has ended: its number names no live process any more.
        QProcess processo;
        processo.start(QStringLiteral("true"), {});
        EXPECT_TRUE(processo.waitForStarted(10000));
        const qint64 morto = processo.processId();
        EXPECT_TRUE(processo.waitForFinished(10000));
        EXPECT_GT(morto, 0);
        QLockFile modelo(Trava());
        EXPECT_TRUE(modelo.tryLock(0));
        QByteArray abandonada = Ler(Trava());
        modelo.unlock();
        abandonada.replace(0, abandonada.indexOf('\n'), QByteArray::number(morto));
        QFile arquivo(Trava());
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(abandonada);
        return morto;
    }
};

// Two runs into one folder would mix their files: while one writes, the other is refused.
TEST_F(RunFolder, SegundaExecucaoNaMesmaPastaERecusada)
{
    sicom::test::JanelaGravada outraJanela;
    TExecucaoGeracao outra(&outraJanela);
    outra.Estado().CheckTXT = execucao->Estado().CheckTXT;
    std::optional<TExecucaoGeracao::Resultado> resultadoOutra;
    QByteArray conteudoTrava;
    rotinaFalsa().extra = [&](ContextoRotina&) {
        conteudoTrava = Ler(Trava());
        resultadoOutra = outra.BtnConfirmaClick(escolhas);
    };
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);

    ASSERT_TRUE(resultadoOutra.has_value());
    EXPECT_EQ(*resultadoOutra, TExecucaoGeracao::Resultado::Parada);
    // The lock names its holder: this host and this process.
    EXPECT_TRUE(conteudoTrava.contains(QByteArray::number(QCoreApplication::applicationPid())))
        << conteudoTrava.toStdString();
    EXPECT_TRUE(conteudoTrava.contains(QSysInfo::machineHostName().toUtf8())) << conteudoTrava.toStdString();
    const QString esperado
        = QStringLiteral("Outra geração está gravando arquivos na pasta \"%1\" (computador %2, "
                         "processo %3).\r\rAguarde o fim dessa geração ou escolha outra "
                         "pasta.\r\rProcesso Cancelado!")
              .arg(QDir::toNativeSeparators(Saida()), QSysInfo::machineHostName(),
                  QString::number(QCoreApplication::applicationPid()));
    EXPECT_TRUE(dialogos->Saw(esperado)) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(rotinaFalsa().chamadasIde, 1); // the refused run wrote nothing
    EXPECT_EQ(LinhasLogPrestacao(), 1);
    EXPECT_TRUE(outraJanela.confirmar);

    // The lock went with the run: the next run in the folder goes on.
    EXPECT_FALSE(QFileInfo::exists(Trava()));
    rotinaFalsa().extra = nullptr;
    EXPECT_EQ(outra.BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida);
}

// However the run ends (stopped, failed, finished), the folder is free afterwards.
TEST_F(RunFolder, TravaLiberadaAoFimDeQualquerExecucao)
{
    escolhas.Orgao.clear();
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
    EXPECT_FALSE(QFileInfo::exists(Trava()));
    escolhas.Orgao = QStringLiteral("01");
    rotinaFalsa().acao = RotinaFalsa::Acao::ErroDisco;
    EXPECT_THROW(Executar(), std::exception);
    EXPECT_FALSE(QFileInfo::exists(Trava()));
    TravaPastaSaida outra(Saida());
    EXPECT_TRUE(outra.Obter());
}

// A lock left by a run that was killed (its process is gone on this host) is taken over; one
// held by a live process is not.
TEST_F(RunFolder, TravaDeProcessoQueJaTerminouEAssumida)
{
    TravaAbandonada();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Arquivos Gerados com Sucesso!")));

    // A live holder (this process, through another lock object) keeps the folder.
    QLockFile viva2(Trava());
    ASSERT_TRUE(viva2.tryLock(0));
    dialogos->records.clear();
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Outra geração está gravando arquivos")));
}

// A lock left by a run of another computer (one that crashed or was switched off) is never
// guessed stale: the user is told where and since when, and may remove it after confirming that
// computer is not generating; answering No keeps it.
TEST_F(RunFolder, TravaDeOutroComputadorRemovidaSoComConfirmacao)
{
    QLockFile modelo(Trava());
    ASSERT_TRUE(modelo.tryLock(0));
    QList<QByteArray> linhas = Ler(Trava()).split('\n');
    modelo.unlock();
    ASSERT_GE(linhas.size(), 3);
    linhas[0] = "4242";
    linhas[2] = "OUTRO-PC";
    for (qsizetype i = 3; i < linhas.size(); ++i) // the machine's and the boot's ids, if written
        if (!linhas[i].isEmpty())
            linhas[i] = QByteArray(linhas[i].size(), 'f');
    {
        QFile arquivo(Trava());
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(linhas.join('\n'));
    }
    const QDateTime desde = QFileInfo(Trava()).lastModified();
    const QString pergunta = QStringLiteral(
        "A pasta \"%1\" está bloqueada por uma geração do computador OUTRO-PC, iniciada em "
        "%2.\r\rSe essa geração ainda está em andamento, responda Não e aguarde o fim dela. "
        "Se você tem certeza de que o computador OUTRO-PC não está gerando arquivos nesta "
        "pasta (ele foi desligado ou o programa fechado durante a geração), o bloqueio pode ser "
        "removido.\r\rRemover o bloqueio e gerar os arquivos?")
                                 .arg(QDir::toNativeSeparators(Saida()),
                                     desde.toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")));

    dialogos->questionAnswers = { false };
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[0].kind, QStringLiteral("question"));
    EXPECT_EQ(dialogos->records[0].text, pergunta);
    EXPECT_TRUE(QFileInfo::exists(Trava()));
    EXPECT_EQ(rotinaFalsa().chamadasIde, 0);

    dialogos->records.clear();
    dialogos->questionAnswers = { true };
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Arquivos Gerados com Sucesso!")));
    EXPECT_EQ(rotinaFalsa().chamadasIde, 1);
    EXPECT_FALSE(QFileInfo::exists(Trava()));
}

// The user removed the lock of another computer's run that died ("Pasta bloqueada" > Sim): what
// that run left half done (its partial files, the archive it was writing, the earlier archive it
// moved aside) is tidied as after a run killed on this computer, and the box says whose it was.
TEST_F(RunFolder, TravaDeOutroComputadorRemovidaArrumaOQueAGeracaoDeixou)
{
    QDir().mkpath(Balancete());
    QLockFile modelo(Trava());
    ASSERT_TRUE(modelo.tryLock(0));
    QList<QByteArray> linhas = Ler(Trava()).split('\n');
    modelo.unlock();
    ASSERT_GE(linhas.size(), 3);
    linhas[0] = "4242";
    linhas[2] = "OUTRO-PC";
    for (qsizetype i = 3; i < linhas.size(); ++i)
        if (!linhas[i].isEmpty())
            linhas[i] = QByteArray(linhas[i].size(), 'f');
    {
        QFile arquivo(Trava());
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(linhas.join('\n'));
    }
    const QString afastado = QStringLiteral("BALANCETE_06_ANTERIOR_20170531_173005.zip");
    ArquivoAntigo(afastado);
    Escrever(Balancete(QStringLiteral("BALANCETE_06.zip.4242.anterior")), afastado);
    Escrever(Balancete(QStringLiteral("REC0617.TXT.4242.parcial")), QStringLiteral("10"));
    Escrever(Balancete(QStringLiteral(".zip-4242-aB3dEf.tmp")), QStringLiteral("PK"));
    // The zip library's own temporary file beside ours, and a side file's save.
    Escrever(Balancete(QStringLiteral(".zip-4242-aB3dEf.tmp.Xy12Zw")), QStringLiteral("PK"));
    Escrever(Saida() + QStringLiteral(".FONTES_RECURSOS.XML.4242-1a2b.tmp"), QStringLiteral("<DATA"));
    Escrever(Balancete(QStringLiteral("IDE.TXT")), QStringLiteral("10 inteiro"));
    // Another run's partial file is not that run's.
    Escrever(Balancete(QStringLiteral("ORGAO.TXT.4243.parcial")), QStringLiteral("10"));

    escolhas.Orgao.clear(); // stops right after the lock: what is seen is the tidy alone
    dialogos->questionAnswers = { true };
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);

    EXPECT_EQ(QDir(Balancete()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { "BALANCETE_06.zip", "IDE.TXT", "ORGAO.TXT.4243.parcial" }));
    EXPECT_EQ(LerEntradaZip(Balancete(QStringLiteral("BALANCETE_06.zip")), QStringLiteral("ANTIGO.TXT")),
        QStringLiteral("mês anterior").toUtf8());
    ASSERT_GE(dialogos->records.size(), 2) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[0].kind, QStringLiteral("question"));
    EXPECT_EQ(dialogos->records[1].caption, QStringLiteral("Geração anterior interrompida"));
    EXPECT_EQ(dialogos->records[1].text,
        QStringLiteral(
            "Uma geração anterior nesta pasta foi interrompida sem terminar (a do computador "
            "OUTRO-PC, processo 4242, cujo bloqueio foi removido). O que ela deixou foi "
            "arrumado:\r\r- foram apagados os arquivos incompletos que ela deixou: "
            ".FONTES_RECURSOS.XML.4242-1a2b.tmp, .zip-4242-aB3dEf.tmp, .zip-4242-aB3dEf.tmp.Xy12Zw, "
            "REC0617.TXT.4242.parcial;\r- o arquivo \"BALANCETE_06.zip\", "
            "de antes dessa geração, voltou ao seu nome (estava como \"%1\").")
            .arg(afastado));
    EXPECT_FALSE(QFileInfo::exists(Trava()));
    EXPECT_FALSE(QFileInfo::exists(Saida() + QStringLiteral(".FONTES_RECURSOS.XML.4242-1a2b.tmp")));
}

// A run killed (power cut, kill -9) leaves its partial files and the earlier archive it moved
// aside; the run that takes over its lock tidies them and says so. The earlier archive goes
// back under its name, or away when a newer archive of that name exists.
TEST_F(RunFolder, TravaAbandonadaArrumaOQueAGeracaoMortaDeixou)
{
    const QString afastado = QStringLiteral("BALANCETE_06_ANTERIOR_20170531_173005.zip");
    struct Caso
    {
        const char* nome;
        bool novoExiste; // the dead run had made its new archive already
    };
    for (const Caso& caso : { Caso { "sem arquivo novo", false }, Caso { "com arquivo novo", true } }) {
        SCOPED_TRACE(caso.nome);
        QDir(Balancete()).removeRecursively();
        ArquivoAntigo(QStringLiteral("BALANCETE_06.zip"));
        ASSERT_TRUE(QFile::rename(Balancete(QStringLiteral("BALANCETE_06.zip")), Balancete(afastado)));
        const qint64 morto = TravaAbandonada();
        ASSERT_FALSE(HasFailure());
        const QString sufixo = u'.' + QString::number(morto);
        Escrever(
            Balancete(QStringLiteral("BALANCETE_06.zip") + sufixo + QStringLiteral(".anterior")), afastado);
        Escrever(Balancete(QStringLiteral("REC0617.TXT") + sufixo + QStringLiteral(".parcial")),
            QStringLiteral("10"));
        // The archive it was writing when it died, and another process's.
        Escrever(Balancete(QStringLiteral(".zip-%1-aB3dEf.tmp").arg(morto)), QStringLiteral("PK"));
        Escrever(Balancete(QStringLiteral(".zip-1-aB3dEf.tmp")), QStringLiteral("PK"));
        // The zip library's own temporary file beside it, and a side file's save cut short; and
        // another process's.
        Escrever(Balancete(QStringLiteral(".zip-%1-aB3dEf.tmp.Xy12Zw").arg(morto)), QStringLiteral("PK"));
        Escrever(
            Saida() + QStringLiteral(".FONTES_RECURSOS.XML.%1-1a2b.tmp").arg(morto), QStringLiteral("<D"));
        Escrever(Saida() + QStringLiteral(".FONTES_RECURSOS.XML.1-1a2b.tmp"), QStringLiteral("<D"));
        Escrever(Balancete(QStringLiteral("IDE.TXT")), QStringLiteral("10 inteiro"));
        // Another process's partial file is not the dead run's.
        Escrever(Balancete(QStringLiteral("ORGAO.TXT.1.parcial")), QStringLiteral("10"));
        if (caso.novoExiste)
            Escrever(Balancete(QStringLiteral("BALANCETE_06.zip")), QStringLiteral("novo"));

        escolhas.Orgao.clear(); // stops right after the lock: what is seen is the tidy alone
        dialogos->records.clear();
        EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);

        EXPECT_EQ(QDir(Balancete()).entryList(QDir::Files | QDir::Hidden),
            (QStringList { ".zip-1-aB3dEf.tmp", "BALANCETE_06.zip", "IDE.TXT", "ORGAO.TXT.1.parcial" }));
        EXPECT_EQ(QDir(Saida()).entryList({ QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral(".FONTES_RECURSOS.XML.1-1a2b.tmp") });
        if (caso.novoExiste)
            EXPECT_EQ(Ler(Balancete(QStringLiteral("BALANCETE_06.zip"))), QByteArray("novo"));
        else
            EXPECT_EQ(
                LerEntradaZip(Balancete(QStringLiteral("BALANCETE_06.zip")), QStringLiteral("ANTIGO.TXT")),
                QStringLiteral("mês anterior").toUtf8());
        const QString inicio = QStringLiteral(
            "Uma geração anterior nesta pasta foi interrompida sem terminar (o processo %1 deste "
            "computador não está mais em execução). O que ela deixou foi arrumado:\r\r- foram "
            "apagados os arquivos incompletos que ela deixou: .FONTES_RECURSOS.XML.%1-1a2b.tmp, "
            ".zip-%1-aB3dEf.tmp, .zip-%1-aB3dEf.tmp.Xy12Zw, REC0617.TXT%2.parcial;\r- ")
                                   .arg(morto)
                                   .arg(sufixo);
        const QString esperado = caso.novoExiste ? inicio
                + QStringLiteral(
                    "o arquivo \"%1\", de antes dessa geração, foi apagado: já existe um arquivo "
                    "\"BALANCETE_06.zip\" mais novo.")
                      .arg(afastado)
                                                 : inicio
                + QStringLiteral("o arquivo \"BALANCETE_06.zip\", de antes dessa geração, voltou ao seu nome "
                                 "(estava como \"%1\").")
                      .arg(afastado);
        ASSERT_FALSE(dialogos->records.isEmpty());
        EXPECT_EQ(dialogos->records[0].text, esperado);
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Geração anterior interrompida"));
        escolhas.Orgao = QStringLiteral("01");
    }
}

// A run's own note of the archive it moved aside goes with the run, however it ends.
TEST_F(RunFolder, MarcaDoArquivoAfastadoNaoFicaNaPasta)
{
    LigarZip();
    ArquivoAntigo(QStringLiteral("BALANCETE_06.zip"));
    QStringList duranteAEscrita;
    rotinaFalsa().extra = [&](ContextoRotina&) {
        duranteAEscrita = QDir(Balancete()).entryList({ QStringLiteral("*.anterior") }, QDir::Files);
    };
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_EQ(duranteAEscrita,
        QStringList {
            QStringLiteral("BALANCETE_06.zip.%1.anterior").arg(QCoreApplication::applicationPid()) });
    EXPECT_TRUE(QDir(Balancete()).entryList({ QStringLiteral("*.anterior") }, QDir::Files).isEmpty());
}

// An earlier run's archive is moved aside when the run starts: it never sits next to the new
// texts looking like theirs. A new archive replaces it; a run stopped by an error puts it back and
// says so; a run whose zip failed keeps it under the name that says it is the earlier one (its
// box names it, see ZipQueFalhaTerminaEmErroENomeiaOArquivoAnterior); a run without the zip switch
// leaves it aside and tells the user.
TEST_F(RunFolder, ArquivoAnteriorAfastadoNoInicio)
{
    const QString afastado = QStringLiteral("BALANCETE_06_ANTERIOR_20170531_173005.zip");
    const QString aviso
        = QStringLiteral("O arquivo \"BALANCETE_06.zip\", de uma geração anterior, foi renomeado "
                         "para \"%1\" e nenhum arquivo novo foi criado nesta geração.\r\rNão "
                         "envie o arquivo anterior como se fosse desta geração.")
              .arg(afastado);
    struct Caso
    {
        const char* nome;
        bool zip;
        RotinaFalsa::Acao acao;
        bool semArquivos; // nothing to pack: the zip fails
        QStringList zips; // left in the annex folder
        bool avisa;
        bool mantido; // put back, and a box says so
    };
    const Caso casos[] = {
        { "novo arquivo substitui", true, RotinaFalsa::Acao::Nada, false, { "BALANCETE_06.zip" }, false,
            false },
        { "zip que falha", true, RotinaFalsa::Acao::Nada, true, { afastado }, false, false },
        { "sem zip", false, RotinaFalsa::Acao::Nada, false, { afastado }, true, false },
        { "erro na escrita", true, RotinaFalsa::Acao::ErroDisco, false, { "BALANCETE_06.zip" }, false, true },
        { "erro na escrita, sem zip", false, RotinaFalsa::Acao::ErroDisco, false, { "BALANCETE_06.zip" },
            false, true },
    };
    const QString mantido
        = QStringLiteral("O arquivo \"BALANCETE_06.zip\", de uma geração anterior, foi mantido como estava.");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(Balancete()).removeRecursively();
        ArquivoAntigo(QStringLiteral("BALANCETE_06.zip"));
        banco->Execute(QStringLiteral("UPDATE CADCLI SET TCEMS_ZIPAR = ?"),
            { caso.zip ? QStringLiteral("1") : QStringLiteral("0") });
        for (ItemListaArquivos& item : execucao->Estado().CheckTXT)
            item.Marcado = !caso.semArquivos && item.Habilitado;
        rotinaFalsa().acao = caso.acao;
        // What the folder holds while the files are written.
        QStringList duranteAEscrita;
        rotinaFalsa().extra = [&](ContextoRotina&) { duranteAEscrita = Zips(); };
        dialogos->records.clear();
        try {
            Executar();
        } catch (const std::exception&) {
            EXPECT_EQ(caso.acao, RotinaFalsa::Acao::ErroDisco);
        }
        if (!caso.semArquivos) {
            EXPECT_EQ(duranteAEscrita, QStringList { afastado });
        }
        EXPECT_EQ(Zips(), caso.zips);
        EXPECT_EQ(dialogos->Saw(aviso), caso.avisa) << dialogos->Texts().join(u'|').toStdString();
        if (caso.zips.contains(afastado)) { // the moved archive is the earlier one, whole
            EXPECT_EQ(LerEntradaZip(Balancete(afastado), QStringLiteral("ANTIGO.TXT")),
                QStringLiteral("mês anterior").toUtf8());
        }
        if (caso.mantido) {
            EXPECT_EQ(
                LerEntradaZip(Balancete(QStringLiteral("BALANCETE_06.zip")), QStringLiteral("ANTIGO.TXT")),
                QStringLiteral("mês anterior").toUtf8());
        }
        EXPECT_EQ(dialogos->Texts().join(u'|').contains(mantido), caso.mantido)
            << dialogos->Texts().join(u'|').toStdString();
        if (caso.avisa) {
            // Told after the outcome; when an error stops the run, before the box that says the
            // error comes next, so that nothing stands between that box and the error.
            QStringList legendas;
            for (const ScriptedDialogs::Record& record : dialogos->records)
                legendas << record.caption;
            const qsizetype interrupcao = legendas.indexOf(QStringLiteral("Geração interrompida"));
            if (interrupcao < 0)
                EXPECT_EQ(dialogos->records.constLast().text, aviso);
            else
                EXPECT_EQ(dialogos->Texts().indexOf(aviso), interrupcao - 1);
        }
    }
}

// "Fechar" in the middle of a zipped run: no archive of part of the remittance, the earlier
// archive as it was, the whole files kept, the missing ones named, the run-log row marked.
TEST_F(RunFolder, FecharNaoGeraArquivoCompactado)
{
    LigarZip();
    ComCtb();
    ArquivoAntigo(QStringLiteral("BALANCETE_06.zip"));
    rotinaFalsa().acao = RotinaFalsa::Acao::PararNoMeio;
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Interrompida);

    EXPECT_EQ(Zips(), QStringList { QStringLiteral("BALANCETE_06.zip") });
    EXPECT_EQ(LerEntradaZip(Balancete(QStringLiteral("BALANCETE_06.zip")), QStringLiteral("ANTIGO.TXT")),
        QStringLiteral("mês anterior").toUtf8());
    EXPECT_EQ(QDir(Balancete()).entryList(QDir::Files), (QStringList { "BALANCETE_06.zip", "IDE.TXT" }));
    const QString esperado = QStringLiteral(
        "A geração foi interrompida pelo botão \"Fechar\" e a remessa está incompleta.\r\rArquivos não "
        "gerados: REC0617.TXT, CTB0617.TXT.\r\rArquivos gravados por completo (mantidos na pasta): "
        "IDE.TXT.\r\rNenhum arquivo compactado foi gerado. O arquivo \"BALANCETE_06.zip\", de uma "
        "geração anterior, foi mantido como estava.\r\rGere a remessa novamente antes de enviá-la.");
    ASSERT_FALSE(dialogos->records.isEmpty());
    EXPECT_EQ(dialogos->records.constLast().text, esperado) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records.constLast().caption, QStringLiteral("Geração interrompida"));
    EXPECT_EQ(dialogos->records.constLast().icon, MessageIcon::Warning);
    EXPECT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT OBS FROM LOG_PRESTACAO_CONTAS")).toString(),
        QStringLiteral("TIPOBAL: 0001 - PREFEITURA MUNICIPAL; Arquivos Gerados: SUBANEXO II - BALANCETES;")
            + TExecucaoGeracao::MarcaInterrompida);
}

// Every side file the run will write is checked before its first file: one that cannot be
// written stops the run there with the error its writing gives (as LOG_ERROS.XML always did),
// instead of throwing the run away after many files.
TEST_F(RunFolder, ArquivoLateralQueNaoPodeSerGravadoParaAntesDoPrimeiroArquivo)
{
    struct Caso
    {
        const char* nome;
        std::function<QString()> preparar; // the side file's path
    };
    const QString auxiliar = pasta.filePath(QStringLiteral("aux")) + u'/';
    const Caso casos[] = {
        { "log de erros", [&] { return LogErros(); } },
        { "chaves do LNC",
            [&] {
                execucao->Estado().CheckTXT.append(
                    { QStringLiteral("LNC   - ARQUIVO DOS LANÇAMENTOS"), true, true });
                RegistrarRotinaArquivo(Anexo::II, QStringLiteral("LNC"), [](ContextoRotina&) {});
                return auxiliar + TGeraSicom::NomeChaveLnc;
            } },
        { "comparativo das fontes",
            [&] {
                execucao->Estado().CheckBoxTXT = true;
                return Saida() + TGeraSicom::NomeComparativoFR;
            } },
        { "arquivo de uma rotina",
            [&] {
                RegistrarArquivosLaterais(Anexo::II, QStringLiteral("REC"), [auxiliar](const EstadoGeracao&) {
                    return QStringList { auxiliar + QStringLiteral("temporario1.XML") };
                });
                return auxiliar + QStringLiteral("temporario1.XML");
            } },
    };
    struct Limpeza
    {
        ~Limpeza() { RegistrarArquivosLaterais(Anexo::II, QStringLiteral("REC"), nullptr); }
    } limpeza;
    const auto checkTxt = execucao->Estado().CheckTXT;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        execucao->Estado().CheckTXT = checkTxt;
        execucao->Estado().CheckBoxTXT = false;
        rotinaFalsa() = RotinaFalsa();
        const QString caminho = caso.preparar();
        // A folder where the file goes: it can be neither removed nor replaced.
        ASSERT_TRUE(QDir().mkpath(caminho + QStringLiteral("/dentro")));
        ExecutarSemConseguirGravar(caminho);
        EXPECT_EQ(rotinaFalsa().chamadasIde, 0);
        EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT"))));
        EXPECT_EQ(LinhasLogPrestacao(), 0);
        QDir(caminho).removeRecursively();
    }
}

#ifdef __linux__
// Sets or clears the immutable attribute of a file or folder (only root may).
bool Imutavel(const QString& caminho, bool imutavel)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int atributos = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &atributos) == 0;
    if (ok) {
        atributos = imutavel ? atributos | FS_IMMUTABLE_FL : atributos & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &atributos) == 0;
    }
    ::close(fd);
    return ok;
}
bool Root()
{
    return ::geteuid() == 0;
}
#else
bool Imutavel(const QString&, bool)
{
    return false;
}
bool Root()
{
    return false;
}
#endif

// Makes a file or folder that this process cannot write, or gives it back. Permissions alone do
// not stop root, so as root the entry is also made immutable. False when neither holds here.
bool BloquearEscrita(const QString& caminho, bool bloquear)
{
    const bool pasta = QFileInfo(caminho).isDir();
    const QFile::Permissions leitura = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup
        | QFile::ReadOther
        | (pasta ? QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther
                 : QFile::Permissions());
    const QFile::Permissions escrita = QFile::WriteOwner | QFile::WriteUser;
    if (!bloquear && Root() && !Imutavel(caminho, false))
        return false;
    if (!QFile::setPermissions(caminho, bloquear ? leitura : leitura | escrita))
        return false;
    return !bloquear || !Root() || Imutavel(caminho, true);
}

// Everything under a path as it stands: each file's relative name and content, each folder's name.
QStringList Retrato(const QString& raiz)
{
    const QFileInfo info(raiz);
    if (info.isFile()) {
        QFile arquivo(raiz);
        return { QStringLiteral("="),
            arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString() };
    }
    QStringList retrato;
    QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QString linha = QDir(raiz).relativeFilePath(caminho);
        if (it.fileInfo().isFile()) {
            QFile arquivo(caminho);
            linha += u'='
                + (arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString());
        }
        retrato << linha;
    }
    retrato.sort();
    return retrato;
}

// The check before the first file tests a side file without rewriting it: a file that cannot be
// replaced (read-only) or a folder that takes no new file stops the run there with the write's
// error, and the folder and the file are left exactly as they were (no temporary file behind).
// Permissions do not stop root, and without CAP_LINUX_IMMUTABLE (a container's default) no
// attribute does either; a folder in the file's place, or a plain file in the folder's place,
// stops every process.
TEST_F(RunFolder, ArquivoLateralSomenteLeituraOuPastaSemGravacaoParaAntes)
{
    struct Caso
    {
        const char* nome;
        bool arquivoExiste;
        bool bloquearPasta; // else the file itself
    };
    const Caso casos[] = {
        { "arquivo somente leitura", true, false },
        { "pasta sem gravação, arquivo ausente", false, true },
        { "pasta sem gravação, arquivo presente", true, true },
    };
    const QString raiz = pasta.filePath(QStringLiteral("aux-travada"));
    const QString auxiliar = raiz + u'/';
    const QString caminho = auxiliar + QStringLiteral("temporario1.XML");
    const QByteArray conteudo("<DATAPACKET Version=\"2.0\"/>");
    struct Limpeza
    {
        ~Limpeza() { RegistrarArquivosLaterais(Anexo::II, QStringLiteral("REC"), nullptr); }
    } limpeza;
    RegistrarArquivosLaterais(Anexo::II, QStringLiteral("REC"),
        [caminho](const EstadoGeracao&) { return QStringList { caminho }; });
    const auto escrever = [&conteudo](const QString& arquivo) {
        QFile saida(arquivo);
        return saida.open(QIODevice::WriteOnly) && saida.write(conteudo) == conteudo.size();
    };
    // Each case blocked both ways: by a path no process can write (always), and by permissions and
    // the immutable attribute where this process may set them.
    for (const Caso& caso : casos)
        for (const bool porAtributos : { false, true }) {
            SCOPED_TRACE(caso.nome);
            SCOPED_TRACE(porAtributos ? "permissões e atributo imutável" : "caminho sem gravação possível");
            rotinaFalsa() = RotinaFalsa();
            ASSERT_TRUE(QDir().mkpath(auxiliar));
            if (caso.arquivoExiste) {
                ASSERT_TRUE(escrever(caminho));
            }
            const QString bloqueado = caso.bloquearPasta ? auxiliar : caminho;
            if (porAtributos && !BloquearEscrita(bloqueado, true)) {
                // Not allowed here (root without CAP_LINUX_IMMUTABLE): the other way covered it.
                QDir(raiz).removeRecursively();
                continue;
            }
            if (!porAtributos && caso.bloquearPasta) {
                // A plain file in the folder's place: the side file's parent is a file.
                ASSERT_TRUE(QDir(raiz).removeRecursively());
                ASSERT_TRUE(escrever(raiz));
            } else if (!porAtributos) {
                // A folder in the file's place, with a file of its own.
                ASSERT_TRUE(QFile::remove(caminho));
                ASSERT_TRUE(QDir().mkpath(caminho));
                ASSERT_TRUE(escrever(caminho + QStringLiteral("/dentro")));
            }
            const QStringList antes = Retrato(raiz);
            ExecutarSemConseguirGravar(caminho);
            EXPECT_EQ(Retrato(raiz), antes);
            EXPECT_EQ(rotinaFalsa().chamadasIde, 0);
            EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT"))));
            if (porAtributos) {
                ASSERT_TRUE(BloquearEscrita(bloqueado, false));
                if (caso.arquivoExiste) {
                    QFile arquivo(caminho);
                    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
                    EXPECT_EQ(arquivo.readAll(), conteudo);
                }
            }
            if (QFileInfo(raiz).isDir())
                QDir(raiz).removeRecursively();
            else
                QFile::remove(raiz);
        }
}

// A side file already there and writable is not rewritten by the check: the run goes on.
TEST_F(RunFolder, ArquivoLateralGravavelNaoEReescritoPelaVerificacao)
{
    const QString caminho = pasta.filePath(QStringLiteral("aux-livre/temporario1.XML"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(caminho).absolutePath()));
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("antes");
    }
    const QDateTime modificado = QDateTime::currentDateTime().addDays(-3);
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        ASSERT_TRUE(arquivo.setFileTime(modificado, QFileDevice::FileModificationTime));
    }
    struct Limpeza
    {
        ~Limpeza() { RegistrarArquivosLaterais(Anexo::II, QStringLiteral("REC"), nullptr); }
    } limpeza;
    RegistrarArquivosLaterais(Anexo::II, QStringLiteral("REC"),
        [caminho](const EstadoGeracao&) { return QStringList { caminho }; });
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    // The fake routines do not write it: what is there is what the check left.
    EXPECT_EQ(QFileInfo(caminho).lastModified().toSecsSinceEpoch(), modificado.toSecsSinceEpoch());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("antes"));
    EXPECT_EQ(QDir(QFileInfo(caminho).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// An earlier archive of another entity or year, or of a month sent, kept beside the new one.
TEST_F(RunFolder, ArquivoDeOutraEntidadeOuJaEnviadoNaoESubstituido)
{
    LigarZip();
    const QDateTime feito(QDate(2017, 7, 10), QTime(17, 30, 5));
    sicom::test::ConferirArquivosAnteriores(
        Balancete(), 6, feito, sicom::test::CasosArquivoAnterior(6, feito),
        [this](const QDate& enviado) {
            banco->Execute(QStringLiteral("DELETE FROM TCE_ENVIO WHERE MES = 6"));
            if (enviado.isValid())
                banco->Execute(QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES "
                                              "('MS', 1, 2017, 6, ?)"),
                    { enviado });
        },
        [this] {
            dialogos->records.clear();
            EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
            return dialogos->records;
        });
}

// February of entity 0001 generated again once it is registered as sent: the end box says so and
// names the later months that opened on February's closing (registered as sent, or generated by
// the run log), never "Arquivos Gerados com Sucesso!" alone. Other entities', other years' and
// stopped runs' months are not named; a February not registered ends in the plain success.
TEST_F(RunFolder, MesEnviadoGeradoDeNovoDizQuaisMesesSeguintesMudam)
{
    escolhas.IndiceMes = 1;
    escolhas.TextoMes = QStringLiteral("02 - FEVEREIRO");
    struct Geracao
    {
        int empresa;
        int ano;
        int mes;
        bool interrompida = false;
    };
    struct Caso
    {
        const char* nome;
        QList<int> enviados; // months of entity 1 registered as sent
        QList<Geracao> geracoes; // the run log's rows
        QList<std::pair<int, int>> outrosEnvios; // entity, month
        QString seguintes; // what the box says of the later months; none: the box says nothing more
        bool fevereiroEnviado = true;
    };
    const QString inicio = QStringLiteral(
        "\r\rOs saldos iniciais dos meses seguintes vêm do fechamento deste mês (as contas bancárias do CTB "
        "e a "
        "receita acumulada do REC). Foram feitos com o fechamento anterior e mudam se ele mudou: ");
    const QString fim
        = QStringLiteral(". Gere-os de novo depois desta remessa e envie ao TCE os que mudarem.");
    const Caso casos[] = {
        { "março a dezembro gerados e enviados", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 },
            { { 1, 2017, 3 }, { 1, 2017, 4 }, { 1, 2017, 12 } }, {},
            inicio + QStringLiteral("os meses 03, 04, 05, 06, 07, 08, 09, 10, 11 e 12, já enviados") + fim },
        { "março e abril enviados, maio e junho só gerados", { 1, 2, 3, 4 },
            { { 1, 2017, 3 }, { 1, 2017, 5 }, { 1, 2017, 6 }, { 1, 2017, 6 } }, {},
            inicio
                + QStringLiteral(
                    "os meses 03 e 04, já enviados; os meses 05 e 06, já gerados e não registrados "
                    "como enviados")
                + fim },
        { "março só gerado, abril interrompido", { 1, 2 }, { { 1, 2017, 3 }, { 1, 2017, 4, true } }, {},
            inicio + QStringLiteral("o mês 03, já gerado e não registrado como enviado") + fim },
        { "meses seguintes só de outra entidade ou de outro ano", { 1, 2 },
            { { 2, 2017, 3 }, { 1, 2016, 5 } }, { { 2, 3 }, { 2, 4 } }, QString() },
        { "fevereiro não registrado como enviado", { 1, 3 }, { { 1, 2017, 3 } }, {}, QString(), false },
    };
    const QDate envio(2017, 3, 10);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->Execute(QStringLiteral("DELETE FROM TCE_ENVIO"));
        banco->Execute(QStringLiteral("DELETE FROM LOG_PRESTACAO_CONTAS"));
        const QString envio1 = QStringLiteral(
            "INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES ('MS', ?, 2017, ?, ?)");
        for (int mes : caso.enviados)
            banco->Execute(envio1, { 1, mes, mes == 2 ? envio : envio.addMonths(mes - 2) });
        for (const auto& [empresa, mes] : caso.outrosEnvios)
            banco->Execute(envio1, { empresa, mes, envio.addMonths(mes - 2) });
        int id = 0;
        for (const Geracao& geracao : caso.geracoes)
            banco->Execute(
                QStringLiteral("INSERT INTO LOG_PRESTACAO_CONTAS (ID, MODULO, EXERCICIO, ESTADO, "
                               "EMPRESA, DATA, OBS, MES_REF) VALUES (?, 'SICOM', ?, 'MS', ?, ?, ?, ?)"),
                { ++id, geracao.ano, geracao.empresa, QDate(geracao.ano, geracao.mes, 28),
                    QStringLiteral("TIPOBAL: 0001 - PREFEITURA MUNICIPAL; Arquivos Gerados: SUBANEXO II;")
                        + (geracao.interrompida ? TExecucaoGeracao::MarcaInterrompida : QString()),
                    geracao.mes });
        dialogos->records.clear();
        ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida)
            << dialogos->Texts().join(u'|').toStdString();
        ASSERT_FALSE(dialogos->records.isEmpty());
        const QString esperado = caso.fevereiroEnviado ? QStringLiteral("Arquivos Gerados com Sucesso!")
                + sicom::test::AvisoMesEnviado(2, envio) + caso.seguintes
                                                       : QStringLiteral("Arquivos Gerados com Sucesso!");
        EXPECT_EQ(dialogos->Texts(), QStringList { esperado });
    }
}

// The folder of a February registered as sent on 10/03/2017 holds four archives of it from
// earlier runs: the one under its name, a correction made after the sending whose file's date is
// older than the sending; two an earlier version named as sent by the file's date, one made
// before a later archive of the month and one without this program's comment; and the one really
// sent (made last before the sending, by its comment) under another name. Generated again: only
// the sent one is named so, the others say what they are, none is lost but the correction it
// replaces, and the box names each change.
TEST_F(RunFolder, SoOArquivoEnviadoPeloRegistroDoProgramaFicaComoEnviado)
{
    LigarZip();
    escolhas.IndiceMes = 1;
    escolhas.TextoMes = QStringLiteral("02 - FEVEREIRO");
    banco->Execute(QStringLiteral("DELETE FROM TCE_ENVIO"));
    for (int mes = 1; mes <= 12; ++mes)
        banco->Execute(
            QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES ('MS', 1, "
                           "2017, ?, ?)"),
            { mes, QDate(2017, 3, 10).addMonths(mes - 2) });
    struct Anterior
    {
        QString nome;
        QString qual; // its QUAL.TXT, to tell it under its new name
        QDateTime gerado; // its comment's; none: no comment (its IDE.TXT says entity 0001)
        QDateTime arquivo; // the file's date
    };
    const Anterior anteriores[] = {
        { QStringLiteral("BALANCETE_02.zip"), QStringLiteral("correção depois do envio"),
            QDateTime(QDate(2017, 4, 20), QTime(10, 0, 0)), QDateTime(QDate(2017, 3, 1), QTime(8, 0, 0)) },
        { QStringLiteral("BALANCETE_02_ENVIADO_20170310.zip"), QStringLiteral("versão de antes da enviada"),
            QDateTime(QDate(2017, 3, 5), QTime(9, 0, 0)), QDateTime(QDate(2017, 3, 5), QTime(9, 0, 0)) },
        { QStringLiteral("BALANCETE_02_ENVIADO_20170310_2.zip"), QStringLiteral("sem comentário"),
            QDateTime(), QDateTime(QDate(2017, 3, 8), QTime(11, 0, 0)) },
        { QStringLiteral("BALANCETE_02_ANTERIOR_20170412_101500.zip"), QStringLiteral("enviada"),
            QDateTime(QDate(2017, 3, 9), QTime(16, 45, 0)), QDateTime(QDate(2017, 4, 12), QTime(10, 15, 0)) },
    };
    QDir().mkpath(Balancete());
    for (const Anterior& anterior : anteriores) {
        Escrever(Balancete(QStringLiteral("QUAL.TXT")), anterior.qual);
        QStringList dentro { Balancete(QStringLiteral("QUAL.TXT")) };
        if (!anterior.gerado.isValid()) {
            QFile ide(Balancete(QStringLiteral("IDE.TXT")));
            ASSERT_TRUE(ide.open(QIODevice::WriteOnly));
            ide.write(sicom::test::IdeDaRemessa(1, 2017, 2));
            dentro << ide.fileName();
        }
        ASSERT_TRUE(ZiparArquivos(dentro, Balancete(anterior.nome), {},
            anterior.gerado.isValid() ? sicom::test::ComentarioDaRemessa("0001", 2017, 2, anterior.gerado)
                                      : QString())
                        .Sucesso);
        for (const QString& arquivo : dentro)
            QFile::remove(arquivo);
        QFile zip(Balancete(anterior.nome));
        ASSERT_TRUE(zip.open(QIODevice::ReadWrite));
        ASSERT_TRUE(zip.setFileTime(anterior.arquivo, QFileDevice::FileModificationTime));
    }

    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida)
        << dialogos->Texts().join(u'|').toStdString();

    const QDir pasta(Balancete());
    EXPECT_EQ(pasta.entryList({ QStringLiteral("*.zip") }, QDir::Files, QDir::Name),
        QStringList(
            { QStringLiteral("BALANCETE_02.zip"), QStringLiteral("BALANCETE_02_ANTERIOR_20170305_090000.zip"),
                QStringLiteral("BALANCETE_02_ENVIADO_20170310.zip"),
                QStringLiteral("BALANCETE_02_SEM_DATA_DE_GERACAO.zip") }));
    const auto qual = [&](const QString& nome) {
        return QString::fromUtf8(LerEntradaZip(pasta.filePath(nome), QStringLiteral("QUAL.TXT")));
    };
    EXPECT_EQ(qual(QStringLiteral("BALANCETE_02_ENVIADO_20170310.zip")), QStringLiteral("enviada"));
    EXPECT_EQ(qual(QStringLiteral("BALANCETE_02_ANTERIOR_20170305_090000.zip")),
        QStringLiteral("versão de antes da enviada"));
    EXPECT_EQ(qual(QStringLiteral("BALANCETE_02_SEM_DATA_DE_GERACAO.zip")), QStringLiteral("sem comentário"));
    // The new archive is this run's, and says when it was made.
    const OrigemRemessa nova
        = OrigemRemessa::DoComentario(ComentarioZip(pasta.filePath(QStringLiteral("BALANCETE_02.zip"))));
    EXPECT_EQ(nova.Entidade, 1);
    EXPECT_EQ(nova.Mes, QStringLiteral("02"));
    EXPECT_TRUE(nova.Gerado.isValid());
    for (const EntradaZip& entrada : ListarZip(pasta.filePath(QStringLiteral("BALANCETE_02.zip"))))
        EXPECT_NE(entrada.Nome, QStringLiteral("QUAL.TXT"));

    const QStringList textos = dialogos->Texts();
    ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Arquivos Gerados com Sucesso!")
        + sicom::test::AvisoMesEnviado(2, QDate(2017, 3, 10))))
        << textos[0].toStdString();
    EXPECT_TRUE(
        textos[0].contains(QStringLiteral("os meses 03, 04, 05, 06, 07, 08, 09, 10, 11 e 12, já enviados")))
        << textos[0].toStdString();
    EXPECT_EQ(textos[1],
        QStringLiteral(
            "Arquivos deste mês que estavam na pasta foram renomeados pelo registro deste programa de quando "
            "cada "
            "um foi gerado:\r\r"
            "- \"BALANCETE_02_ENVIADO_20170310.zip\" passou a se chamar "
            "\"BALANCETE_02_ANTERIOR_20170305_090000.zip\": "
            "não é o enviado ao TCE em 10/03/2017, pelo registro deste programa: foi gerado em 05/03/2017 às "
            "09:00:00, e outro arquivo do mês foi gerado depois dele e antes do envio;\r"
            "- \"BALANCETE_02_ENVIADO_20170310_2.zip\" passou a se chamar "
            "\"BALANCETE_02_SEM_DATA_DE_GERACAO.zip\": "
            "não diz quando foi gerado (não tem o registro deste programa) e por isso não pode ser dado como "
            "o "
            "enviado ao TCE em 10/03/2017;\r"
            "- \"BALANCETE_02_ANTERIOR_20170412_101500.zip\" passou a se chamar "
            "\"BALANCETE_02_ENVIADO_20170310.zip\": "
            "é o enviado ao TCE em 10/03/2017, pelo registro deste programa: foi gerado em 09/03/2017 às "
            "16:45:00, "
            "o último antes do envio."));
}

// The archive reaches the disk before the texts it holds are deleted: its bytes are synced under
// its temporary name, it is renamed, its folder synced, and only then do the texts go (a power cut
// right after the success box must not leave an empty archive and no texts).
TEST_F(RunFolder, ArquivoCompactadoNoDiscoAntesDeApagarOsTextos)
{
    LigarZip();
    struct Sincronia
    {
        QString alvo;
        bool zip; // the archive under its name
        bool textos; // the texts it holds
    };
    std::mutex trava;
    QList<Sincronia> sincronias;
    const QString zip = Balancete(QStringLiteral("BALANCETE_06.zip"));
    const QString texto = Balancete(QStringLiteral("REC0617.TXT"));
    struct Restaurar
    {
        ~Restaurar() { DefinirSincronizacaoParaTestes({}); }
    } restaurar;
    DefinirSincronizacaoParaTestes([&](int descritor) {
        const QString alvo = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(descritor)).symLinkTarget();
        {
            const std::lock_guard<std::mutex> guarda(trava);
            sincronias.append({ alvo, QFileInfo::exists(zip), QFileInfo::exists(texto) });
        }
        return ::fsync(descritor) == 0 ? 0 : errno;
    });

    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);

    const QString pastaAnexo = QFileInfo(Balancete()).canonicalFilePath();
    qsizetype doZip = -1;
    for (qsizetype i = 0; i < sincronias.size() && doZip < 0; ++i)
        if (QFileInfo(sincronias[i].alvo).fileName().startsWith(QStringLiteral(".zip-")))
            doZip = i;
    ASSERT_GE(doZip, 0) << "the archive was never synced";
    EXPECT_FALSE(sincronias[doZip].zip) << "synced after its rename";
    EXPECT_TRUE(sincronias[doZip].textos);
    qsizetype daPasta = -1;
    for (qsizetype i = doZip + 1; i < sincronias.size() && daPasta < 0; ++i)
        if (sincronias[i].alvo == pastaAnexo)
            daPasta = i;
    ASSERT_GT(daPasta, doZip) << "the folder was not synced after the archive's rename";
    EXPECT_TRUE(sincronias[daPasta].zip);
    EXPECT_TRUE(sincronias[daPasta].textos) << "the texts went before the folder was synced";
    EXPECT_FALSE(QFileInfo::exists(texto));
    EXPECT_TRUE(QFileInfo::exists(zip));
}

// Why the archive could not be made is in the box, not on the console only.
TEST_F(RunFolder, MotivoDoZipQueFalhaNaCaixa)
{
    LigarZip();
    for (ItemListaArquivos& item : execucao->Estado().CheckTXT)
        item.Marcado = false;
    QDir().mkpath(Balancete());
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    QString texto;
    for (const auto& registro : dialogos->records)
        if (registro.text.startsWith(kZipFalhou))
            texto = registro.text;
    ASSERT_FALSE(texto.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(texto, kZipFalhou + QStringLiteral("\r\rMotivo: ") + execucao->ErroZip());
    EXPECT_FALSE(execucao->ErroZip().isEmpty());
}

// An archive that cannot be made ends the run in an error box (never a success: the remittance is
// not ready to send), the text files stay, and the run-log row says the remittance was not packed.
TEST_F(RunFolder, ZipQueFalhaAvisadoAntesDoResultadoEMarcadoNoRegistro)
{
    LigarZip();
    // A folder where the archive goes, which the run does not replace.
    rotinaFalsa().extra
        = [this](ContextoRotina&) { QDir().mkpath(Balancete(QStringLiteral("BALANCETE_06.zip/dentro"))); };
    ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    const QStringList textos = dialogos->Texts();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.constLast().startsWith(kZipFalhou)) << textos.join(u'|').toStdString();
    EXPECT_EQ(dialogos->records.constLast().icon, MessageIcon::Error);
    EXPECT_FALSE(dialogos->Saw(QStringLiteral("Arquivos Gerados com Sucesso!")))
        << textos.join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT"))));
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT OBS FROM LOG_PRESTACAO_CONTAS")).toString(),
        QStringLiteral("TIPOBAL: 0001 - PREFEITURA MUNICIPAL; Arquivos Gerados: SUBANEXO II - BALANCETES;")
            + TExecucaoGeracao::MarcaSemArquivoCompactado);
}

// A re-run whose archive cannot be made: the earlier archive keeps the name that says it is the
// earlier one (under the month's name, beside this run's texts, it could be sent by mistake), the
// last box is an error that names it, and no box speaks of success, with or without warnings.
TEST_F(RunFolder, ZipQueFalhaTerminaEmErroENomeiaOArquivoAnterior)
{
    const QString afastado = QStringLiteral("BALANCETE_06_ANTERIOR_20170531_173005.zip");
    for (const RotinaFalsa::Acao acao : { RotinaFalsa::Acao::Nada, RotinaFalsa::Acao::Advertencia }) {
        SCOPED_TRACE(acao == RotinaFalsa::Acao::Nada ? "sem advertências" : "com advertências");
        QDir(Balancete()).removeRecursively();
        LigarZip();
        ArquivoAntigo(QStringLiteral("BALANCETE_06.zip"));
        rotinaFalsa().acao = acao;
        rotinaFalsa().extra = [this](ContextoRotina&) {
            QDir().mkpath(Balancete(QStringLiteral("BALANCETE_06.zip/dentro")));
        };
        dialogos->records.clear();
        janela.chamadas.clear();
        ASSERT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);

        EXPECT_EQ(Zips(), QStringList { afastado });
        EXPECT_EQ(LerEntradaZip(Balancete(afastado), QStringLiteral("ANTIGO.TXT")),
            QStringLiteral("mês anterior").toUtf8());
        const QStringList textos = dialogos->Texts();
        for (const QString& texto : textos) {
            EXPECT_FALSE(texto.contains(QStringLiteral("Sucesso"))) << texto.toStdString();
        }
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_EQ(textos.constLast(),
            kZipFalhou + QStringLiteral("\r\rMotivo: ") + execucao->ErroZip()
                + QStringLiteral("\r\rO arquivo \"%1\" é de uma geração anterior, não desta: não o envie "
                                 "como se fosse desta geração.")
                      .arg(afastado));
        EXPECT_EQ(dialogos->records.constLast().icon, MessageIcon::Error);
        EXPECT_EQ(janela.chamadas.contains(QStringLiteral("MostrarLogErros")),
            acao == RotinaFalsa::Acao::Advertencia);
        QDir(Balancete(QStringLiteral("BALANCETE_06.zip"))).removeRecursively();
    }
}

// While the run's last box waits for "OK", the folder is already as it will stay: no note of the
// moved archive, no lock, and no earlier archive beside the new one unless the box names it.
TEST_F(RunFolder, PastaArrumadaEnquantoACaixaFinalEspera)
{
    const QString afastado = QStringLiteral("BALANCETE_06_ANTERIOR_20170531_173005.zip");
    struct Caso
    {
        const char* nome;
        RotinaFalsa::Acao acao;
        bool zipFalha;
        QStringList pasta; // the annex folder's files (hidden ones too) at the last box
    };
    const Caso casos[] = {
        { "novo arquivo", RotinaFalsa::Acao::Nada, false, { "BALANCETE_06.zip" } },
        { "novo arquivo, com advertências", RotinaFalsa::Acao::Advertencia, false, { "BALANCETE_06.zip" } },
        { "zip que falha", RotinaFalsa::Acao::Nada, true, { afastado, "IDE.TXT", "REC0617.TXT" } },
        { "Fechar", RotinaFalsa::Acao::PararNoMeio, false, { "BALANCETE_06.zip", "IDE.TXT" } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(Balancete()).removeRecursively();
        LigarZip();
        ArquivoAntigo(QStringLiteral("BALANCETE_06.zip"));
        rotinaFalsa().acao = caso.acao;
        rotinaFalsa().extra = [&](ContextoRotina&) {
            if (caso.zipFalha)
                QDir().mkpath(Balancete(QStringLiteral("BALANCETE_06.zip/dentro")));
        };
        struct Visto
        {
            QString texto;
            QStringList pasta;
            bool trava;
        };
        QList<Visto> vistos;
        auto* olhos = new sicom::test::DialogosQueOlham;
        olhos->aoMostrar = [&](const QString& texto) {
            vistos.append({ texto, QDir(Balancete()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                QFileInfo::exists(Trava()) });
        };
        std::unique_ptr<Dialogs> anteriores = installDialogs(std::unique_ptr<Dialogs>(olhos));
        try {
            Executar();
        } catch (...) {
            installDialogs(std::move(anteriores));
            throw;
        }
        installDialogs(std::move(anteriores));

        ASSERT_FALSE(vistos.isEmpty());
        EXPECT_EQ(vistos.constLast().pasta, caso.pasta);
        for (const Visto& visto : vistos) {
            SCOPED_TRACE(visto.texto.toStdString());
            EXPECT_FALSE(visto.trava);
            for (const QString& nome : visto.pasta) {
                EXPECT_FALSE(nome.endsWith(QStringLiteral(".anterior"))) << nome.toStdString();
                EXPECT_FALSE(nome.startsWith(u'.')) << nome.toStdString();
                if (nome.contains(QStringLiteral("_ANTERIOR_"))) {
                    EXPECT_TRUE(visto.texto.contains(nome)) << nome.toStdString();
                }
            }
        }
        QDir(Balancete(QStringLiteral("BALANCETE_06.zip"))).removeRecursively();
    }
}

// An error at the very end, after the archive was made (the error log cannot be saved), comes
// before any success box, and the box says what is really in the folder.
TEST_F(RunFolder, ErroNoFimDepoisDoArquivoCompactadoDizOQueHaNaPasta)
{
    LigarZip();
    rotinaFalsa().acao = RotinaFalsa::Acao::Advertencia; // the log is saved at the end
    // After the check before the first file, a folder takes the log's place.
    rotinaFalsa().extra = [this](ContextoRotina&) { QDir().mkpath(LogErros() + QStringLiteral("/dentro")); };
    EXPECT_THROW(Executar(), std::exception);
    QDir(LogErros()).removeRecursively();

    const QStringList textos = dialogos->Texts();
    for (const QString& texto : textos)
        EXPECT_FALSE(texto.startsWith(QStringLiteral("Concluido com Sucesso"))) << texto.toStdString();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos.constLast(),
        QStringLiteral(
            "A geração foi interrompida por um erro, descrito na mensagem seguinte.\r\rArquivos "
            "gravados por completo: IDE.TXT, REC0617.TXT.\r\rO arquivo compactado "
            "\"BALANCETE_06.zip\" desta geração foi gravado e conferido antes do erro; os arquivos "
            "texto continuam também na pasta. Corrija o problema e gere a remessa novamente."));
    ASSERT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("BALANCETE_06.zip"))));
    EXPECT_EQ(ListarZip(Balancete(QStringLiteral("BALANCETE_06.zip"))).size(), 2);
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
}

// A run-log row the database refuses (a read-only database) is told before the outcome, and
// the run still ends normally.
TEST_F(RunFolder, RegistroDaGeracaoRecusadoAvisadoAntesDoSucesso)
{
    banco->RunScript(
        QStringLiteral("CREATE EXCEPTION E_SOMENTE_LEITURA 'base somente leitura';\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER T_SOMENTE_LEITURA FOR LOG_PRESTACAO_CONTAS BEFORE INSERT AS\n"
                       "BEGIN EXCEPTION E_SOMENTE_LEITURA; END^\n"
                       "SET TERM ; ^\n"));
    struct Limpeza
    {
        test::TestDatabase* banco;
        ~Limpeza()
        {
            banco->RunScript(
                QStringLiteral("DROP TRIGGER T_SOMENTE_LEITURA;\nDROP EXCEPTION E_SOMENTE_LEITURA;\n"));
        }
    } limpeza { banco };

    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    const QStringList textos = dialogos->Texts();
    ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString();
    EXPECT_TRUE(
        textos[0].startsWith(QStringLiteral("Os arquivos foram gerados, mas não foi possível gravar o "
                                            "registro desta geração no banco de dados")))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("base somente leitura"))) << textos[0].toStdString();
    EXPECT_EQ(dialogos->records[0].icon, MessageIcon::Error);
    EXPECT_EQ(textos[1], QStringLiteral("Arquivos Gerados com Sucesso!"));
    EXPECT_EQ(LinhasLogPrestacao(), 0);
    EXPECT_TRUE(janela.confirmar);
    EXPECT_FALSE(execucao->Executando());
    EXPECT_TRUE(QFileInfo::exists(Balancete(QStringLiteral("REC0617.TXT"))));
}

// An output folder whose name the settings file cannot hold stops the run before anything is
// written, and the file keeps every byte.
TEST_F(RunFolder, PastaQueOArquivoDeParametrosNaoGuardaERecusada)
{
    const QByteArray antes = "[FORNECEDOR]\r\nNOME=Jos\xe9 da Silva\r\n[TCEMS]\r\nCAMINHO=/antigo/\r\n";
    {
        QFile arquivo(PastaDados() + QStringLiteral("TCEMSPARAM.INI"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(antes);
    }
    escolhas.Local = Saida() + QString::fromUtf8("Łódź/");
    ASSERT_TRUE(QDir().mkpath(escolhas.Local));
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text,
        TExecucaoGeracao::MotivoRecusaPasta(escolhas.Local) + QStringLiteral("\r\rProcesso Cancelado!"));
    EXPECT_TRUE(dialogos->records[0].text.contains(QString::fromUtf8("\"Łź\"")));
    EXPECT_TRUE(janela.chamadas.contains(QStringLiteral("EscolherPasta")));
    EXPECT_EQ(Ler(PastaDados() + QStringLiteral("TCEMSPARAM.INI")), antes);
    EXPECT_EQ(rotinaFalsa().chamadasIde, 0);

    // An accented name of Portuguese is saved, in the file's own encoding, other lines as they were.
    escolhas.Local = Saida() + QString::fromUtf8("Gestão/");
    ASSERT_TRUE(QDir().mkpath(escolhas.Local));
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Concluida);
    const QByteArray depois = Ler(PastaDados() + QStringLiteral("TCEMSPARAM.INI"));
    EXPECT_TRUE(depois.startsWith("[FORNECEDOR]\r\nNOME=Jos\xe9 da Silva\r\n[TCEMS]\r\nCAMINHO="));
    EXPECT_TRUE(depois.contains("Gest\xe3o/\r\n")) << depois.toStdString();
    EXPECT_FALSE(depois.contains('\x1a'));
}

// A run whose year's data folder is on a full disk: the settings file cannot be saved. The run
// stops there with the reason, the settings file (with the supplier ISI names) keeps every byte,
// no text file is written and no box speaks of success.
// An output folder whose disk is full or read-only stops the run before anything is written, and
// the box gives the disk's reason, not a question of permission.
TEST_F(RunFolder, PastaDeSaidaEmDiscoCheioOuSomenteLeituraDizOMotivo)
{
    sicom::test::DiscoPequeno disco;
    EXIGIR_DISCO_PEQUENO(disco);
    escolhas.Local = disco.Pasta();
    const struct
    {
        const char* nome;
        std::function<bool()> preparar;
        std::function<void()> desfazer;
        const char* motivo;
    } casos[] = {
        { "disco cheio",
            [&] {
                disco.Encher();
                return true;
            },
            [&] { disco.Esvaziar(); }, "o disco está cheio (libere espaço no disco e grave novamente)" },
        { "somente leitura", [&] { return disco.SomenteLeitura(true); }, [&] { disco.SomenteLeitura(false); },
            "o disco está protegido contra gravação" },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(caso.preparar());
        dialogos->records.clear();
        EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
        caso.desfazer();
        EXPECT_EQ(dialogos->Texts(),
            QStringList { QStringLiteral("Não foi possível criar o arquivo de bloqueio %1 na pasta \"%2\": "
                                         "%3.\r\rProcesso Cancelado!")
                              .arg(TravaPastaSaida::NomeArquivo, QDir::toNativeSeparators(disco.Pasta()),
                                  QString::fromUtf8(caso.motivo)) });
        EXPECT_EQ(
            QDir(disco.Pasta()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

TEST_F(RunFolder, DiscoCheioNaPastaDeDadosParaAGeracaoEMantemOsParametros)
{
    sicom::test::DiscoPequeno disco;
    EXIGIR_DISCO_PEQUENO(disco);
    const QString dados = disco.Caminho(QStringLiteral("ARQ2017")) + u'/';
    ASSERT_TRUE(QDir().mkpath(dados));
    Escrever(pasta.filePath(QStringLiteral("exe/GORV.INI")),
        QStringLiteral("[GORV]\r\nAno=2017\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/\r\n")
            .arg(disco.Pasta()));
    Escrever(dados + QStringLiteral("TIPO_ORGAO.XML"), QStringLiteral("<DATAPACKET/>"));
    const QString parametros = dados + QStringLiteral("TCEMSPARAM.INI");
    const QByteArray antes = "[FORNECEDOR]\r\nCNPJ=12345678000190\r\nRAZAOSOCIAL=OUTRO FORNECEDOR LTDA\r\n"
                             "[TCEMS]\r\nCAMINHO=/antigo/\r\nCOMBOMES=2\r\n";
    {
        QFile arquivo(parametros);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(antes);
    }
    disco.Encher();
    try {
        Executar();
        ADD_FAILURE() << "a run on a full data folder went on";
    } catch (const std::runtime_error& erro) {
        EXPECT_TRUE(QString::fromUtf8(erro.what())
                        .startsWith(QStringLiteral("Não foi possível gravar o arquivo %1: o disco está cheio")
                                        .arg(parametros)))
            << erro.what();
    }
    EXPECT_EQ(Ler(parametros), antes);
    EXPECT_EQ(FornecedorSoftware::Ler(parametros).RazaoSocial, QStringLiteral("OUTRO FORNECEDOR LTDA"));
    EXPECT_EQ(rotinaFalsa().chamadasIde, 0);
    EXPECT_FALSE(QFileInfo::exists(Balancete(QStringLiteral("IDE.TXT"))));
    for (const QString& texto : dialogos->Texts()) {
        EXPECT_FALSE(texto.contains(QStringLiteral("Sucesso"))) << texto.toStdString();
    }
    EXPECT_EQ(LinhasLogPrestacao(), 0);
    EXPECT_FALSE(QFileInfo::exists(Trava()));
}

// The run uses the connection only when the start-up checks passed on it.
TEST_F(RunFolder, ConexaoSemAsVerificacoesNaoGera)
{
    int perguntas = 0;
    DM->VerificacaoConexao = [&] {
        ++perguntas;
        return false;
    };
    struct Restaurar
    {
        ~Restaurar() { DM->VerificacaoConexao = nullptr; }
    } restaurar;
    EXPECT_EQ(Executar(), TExecucaoGeracao::Resultado::Parada);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(rotinaFalsa().chamadasIde, 0);
    EXPECT_FALSE(QFileInfo::exists(PastaDados() + QStringLiteral("TCEMSPARAM.INI")));
    EXPECT_EQ(LinhasLogPrestacao(), 0);
    EXPECT_TRUE(janela.confirmar);
}

// The supplier ISI names comes from the settings file: one that is there but cannot be read (a
// folder in its place, a file far too large) stops the file with the reason, instead of sending
// the built-in supplier in its place. A missing file or section keeps the built-in one.
TEST(FornecedorSoftwareIsi, ArquivoQueNaoPodeSerLidoNaoViraOFornecedorPadrao)
{
    QTemporaryDir pastaTeste;
    const QString caminho = pastaTeste.filePath(QStringLiteral("TCEMSPARAM.INI"));
    EXPECT_EQ(FornecedorSoftware::Ler(caminho).Cnpj, FornecedorSoftware().Cnpj);
    const QByteArray fornecedor = "[FORNECEDOR]\r\nCNPJ=12345678000190\r\n";
    const struct
    {
        const char* caso;
        std::function<void()> preparar;
    } casos[] = {
        { "pasta no lugar do arquivo", [&] { ASSERT_TRUE(QDir().mkpath(caminho)); } },
        { "arquivo grande demais",
            [&] {
                QFile arquivo(caminho);
                ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
                arquivo.write(fornecedor + QByteArray(2 * 1024 * 1024, ';'));
            } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QDir(caminho).removeRecursively();
        QFile::remove(caminho);
        c.preparar();
        try {
            const FornecedorSoftware lido = FornecedorSoftware::Ler(caminho);
            ADD_FAILURE() << "read as " << lido.Cnpj.toStdString();
        } catch (const std::runtime_error& erro) {
            const QString texto = QString::fromUtf8(erro.what());
            EXPECT_TRUE(texto.startsWith(QStringLiteral("O arquivo de configuração %1").arg(caminho)))
                << erro.what();
            EXPECT_TRUE(
                texto.contains(QStringLiteral("Os dados do fornecedor do sistema (seção [FORNECEDOR]) não "
                                              "puderam ser lidos para o arquivo ISI")))
                << erro.what();
        }
    }
    QDir(caminho).removeRecursively();
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(fornecedor);
    arquivo.close();
    EXPECT_EQ(FornecedorSoftware::Ler(caminho).Cnpj, QStringLiteral("12345678000190"));
}

} // namespace

} // namespace SICOM_UNITY_ID
