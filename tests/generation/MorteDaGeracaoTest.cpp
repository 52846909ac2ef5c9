// A run killed in the middle of a file (kill -9, a power cut) and the run after it: the folder
// ends as a clean run leaves it. The killed run is a real process: this test program started
// again on its hidden child test, which stops for good in the middle of REC.

#include "ExecucaoFixture.h"

#include "core/base/Zip.h"
#include "generation/ArquivoTextoSicom.h"
#include "generation/TravaPastaSaida.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

using namespace sicom;
using sicom::test::ExecucaoFixture;

namespace {

const char* const kPastaDoFilho = "SICOM_TESTE_PASTA_GERACAO_MORTA";

class MorteDaGeracao : public ExecucaoFixture
{
protected:
    // An earlier month's archive in the annex folder of a remittance folder.
    static void ArquivoAnterior(const QString& saida)
    {
        const QString anexo = saida + QStringLiteral("BALANCETE/");
        ASSERT_TRUE(QDir().mkpath(anexo));
        Escrever(anexo + QStringLiteral("ANTIGO.TXT"), QStringLiteral("mês anterior"));
        ASSERT_TRUE(
            ZiparPasta(anexo, { QStringLiteral("ANTIGO.TXT") }, anexo + QStringLiteral("BALANCETE_06.zip"))
                .Sucesso);
        QFile::remove(anexo + QStringLiteral("ANTIGO.TXT"));
    }

    // Every file under a folder, by its path inside it.
    static QStringList Arquivos(const QString& pasta)
    {
        QStringList nomes;
        QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            nomes << QDir(pasta).relativeFilePath(it.next());
        nomes.sort();
        return nomes;
    }

    static QStringList Entradas(const QString& zip)
    {
        QStringList nomes;
        for (const EntradaZip& entrada : ListarZip(zip))
            nomes << entrada.Nome + u'=' + QString::fromUtf8(LerEntradaZip(zip, entrada.Nome));
        nomes.sort();
        return nomes;
    }
};

// The killed run: writes IDE whole, starts REC and never ends. Runs only when started by the
// test below, in the folder it gives.
TEST_F(MorteDaGeracao, DISABLED_Filho)
{
    const QString pastaFilho = qEnvironmentVariable(kPastaDoFilho);
    if (pastaFilho.isEmpty())
        GTEST_SKIP() << "só como processo filho";
    LigarZip();
    RegistrarRotinaArquivo(Anexo::II, QStringLiteral("REC"), [](ContextoRotina& contexto) {
        contexto.Estado().NomeARQ = QStringLiteral("REC") + contexto.Estado().MesAno;
        if (!contexto.Gera().Criar_Arquivo())
            return;
        contexto.Gera().GravaLinha(QStringLiteral("10 no meio do arquivo"));
        for (;;)
            QThread::msleep(100); // killed here
    });
    escolhas.Local = pastaFilho;
    execucao->BtnConfirmaClick(escolhas);
    ADD_FAILURE() << "o filho não devia terminar";
}

TEST_F(MorteDaGeracao, ExecucaoSeguinteDeixaAPastaComoUmaExecucaoLimpa)
{
    const QString morta = pasta.filePath(QStringLiteral("morta")) + u'/';
    const QString limpa = pasta.filePath(QStringLiteral("limpa")) + u'/';
    ArquivoAnterior(morta);
    ArquivoAnterior(limpa);

    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QLatin1String(kPastaDoFilho), morta);
    const QString temporarios = pasta.filePath(QStringLiteral("tmp-filho"));
    ASSERT_TRUE(QDir().mkpath(temporarios));
    ambiente.insert(QStringLiteral("TMPDIR"), temporarios); // its database goes with this test's folder
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=MorteDaGeracao.DISABLED_Filho"),
            QStringLiteral("--gtest_also_run_disabled_tests") });
    ASSERT_TRUE(filho.waitForStarted(30000));
    const QString parcial = morta + QStringLiteral("BALANCETE/REC0617.TXT")
        + ArquivoTextoSicom::SufixoTemporario(filho.processId());
    QElapsedTimer relogio;
    relogio.start();
    while (!QFileInfo::exists(parcial) && filho.state() == QProcess::Running && relogio.elapsed() < 300000)
        QThread::msleep(50);
    const bool chegouAoRec = QFileInfo::exists(parcial);
    filho.kill(); // SIGKILL: nothing of the run's own ending happens
    filho.waitForFinished(30000);
    ASSERT_TRUE(chegouAoRec) << filho.readAllStandardOutput().toStdString();

    // What the killed run left: its lock, its partial file, the earlier archive moved aside.
    EXPECT_TRUE(QFileInfo::exists(morta + TravaPastaSaida::NomeArquivo));
    EXPECT_TRUE(QFileInfo::exists(parcial));
    EXPECT_FALSE(QFileInfo::exists(morta + QStringLiteral("BALANCETE/BALANCETE_06.zip")));

    LigarZip();
    escolhas.Local = morta;
    EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Arquivos Gerados com Sucesso!")))
        << dialogos->Texts().join(u'|').toStdString();

    TExecucaoGeracao outra(&janela);
    outra.Estado().CheckTXT = execucao->Estado().CheckTXT;
    escolhas.Local = limpa;
    EXPECT_EQ(outra.BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida);

    EXPECT_EQ(Arquivos(morta), Arquivos(limpa));
    EXPECT_EQ(Arquivos(limpa),
        (QStringList { QStringLiteral("BALANCETE/BALANCETE_06.zip"), TGeraSicom::NomeComparativoFR }));
    EXPECT_EQ(Entradas(morta + QStringLiteral("BALANCETE/BALANCETE_06.zip")),
        Entradas(limpa + QStringLiteral("BALANCETE/BALANCETE_06.zip")));
}

} // namespace
