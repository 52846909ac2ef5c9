// A run killed in the middle of a file (kill -9, a power cut) and the run after it: the folder
// ends as a clean run leaves it. The killed run is a real process: this test program started
// again on its hidden child test, which stops for good in the middle of REC.

#include "ExecucaoFixture.h"

#include "core/base/Zip.h"
#include "generation/ArquivoTextoSicom.h"
#include "generation/RemessaSemJanela.h"
#include "generation/TravaPastaSaida.h"
#include "verification/VerificacaoRemessa.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ExecucaoFixture;

namespace {

const char* const kPastaDoFilho = "SICOM_TESTE_PASTA_GERACAO_MORTA";
const char* const kMesDoFilho = "SICOM_TESTE_MES_GERACAO_MORTA"; // "03"; June when absent
const char* const kArquivoDoFilho = "SICOM_TESTE_ARQUIVO_GERACAO_MORTA"; // "CTB"; REC when absent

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

    static QStringList Nomes(const QString& zip)
    {
        QStringList nomes;
        for (const EntradaZip& entrada : ListarZip(zip))
            nomes << entrada.Nome;
        nomes.sort();
        return nomes;
    }

    // The choices of a month of the city hall, with the previous month's sending registered.
    void Mes(int mes)
    {
        escolhas.IndiceMes = mes - 1;
        escolhas.TextoMes = QStringLiteral("%1 - MÊS").arg(mes, 2, 10, QLatin1Char('0'));
        if (mes <= 1)
            return;
        banco->Execute(QStringLiteral("DELETE FROM TCE_ENVIO WHERE EMPRESA = 1 AND MES = ?"), { mes - 1 });
        RegistrarEnvio(1, mes - 1);
    }

    // This test program again, as the run killed in folder `pasta` in the middle of `arquivo` of
    // month `mes`: returns once the partial file is there and the process is dead; false (with
    // the child's output as the failure) when it never got there.
    bool MatarGeracao(const QString& saida, int mes, const QString& arquivo)
    {
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QLatin1String(kPastaDoFilho), saida);
        ambiente.insert(QLatin1String(kMesDoFilho), QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
        ambiente.insert(QLatin1String(kArquivoDoFilho), arquivo.left(3));
        const QString temporarios = pasta.filePath(QStringLiteral("tmp-filho"));
        QDir().mkpath(temporarios);
        ambiente.insert(QStringLiteral("TMPDIR"), temporarios); // its database goes with this test's folder
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filho.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=MorteDaGeracao.DISABLED_Filho"),
                QStringLiteral("--gtest_also_run_disabled_tests") });
        if (!filho.waitForStarted(30000)) {
            ADD_FAILURE() << "o processo filho não começou";
            return false;
        }
        const QString parcial = saida + QStringLiteral("BALANCETE/") + arquivo
            + ArquivoTextoSicom::SufixoTemporario(filho.processId());
        QElapsedTimer relogio;
        relogio.start();
        while (
            !QFileInfo::exists(parcial) && filho.state() == QProcess::Running && relogio.elapsed() < 300000)
            QThread::msleep(50);
        const bool chegou = QFileInfo::exists(parcial);
        filho.kill(); // SIGKILL: nothing of the run's own ending happens
        filho.waitForFinished(30000);
        if (!chegou)
            ADD_FAILURE() << filho.readAllStandardOutput().toStdString();
        return chegou;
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
    const QString codigo = qEnvironmentVariableIsEmpty(kArquivoDoFilho)
        ? QStringLiteral("REC")
        : qEnvironmentVariable(kArquivoDoFilho);
    if (codigo == QLatin1String("CTB"))
        ComCtb();
    RegistrarRotinaArquivo(Anexo::II, codigo, [codigo](ContextoRotina& contexto) {
        contexto.Estado().NomeARQ = codigo + contexto.Estado().MesAno;
        if (!contexto.Gera().Criar_Arquivo())
            return;
        contexto.Gera().GravaLinha(QStringLiteral("10 no meio do arquivo"));
        for (;;)
            QThread::msleep(100); // killed here
    });
    if (!qEnvironmentVariableIsEmpty(kMesDoFilho))
        Mes(qEnvironmentVariable(kMesDoFilho).toInt());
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

    ASSERT_TRUE(MatarGeracao(morta, 6, QStringLiteral("REC0617.TXT")));
    const QStringList parciais
        = QDir(morta + QStringLiteral("BALANCETE")).entryList({ QStringLiteral("REC0617.TXT.*.parcial") });
    ASSERT_EQ(parciais.size(), 1);
    const QString parcial = morta + QStringLiteral("BALANCETE/") + parciais[0];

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

namespace {

// A first run of March that did not end whole (stopped with "Fechar", killed, stopped by an
// error) leaves its whole files in the folder; a run of February into the same folder then makes
// an archive of February's files alone, names March's file left behind, and passes the
// remittance check.
TEST_F(MorteDaGeracao, OutroMesNaMesmaPastaDepoisDeUmaGeracaoQueNaoTerminou)
{
    enum class Fim { Fechar, Morte, Erro };
    struct Caso
    {
        const char* nome;
        Fim fim;
    };
    const Caso casos[] = { { "Fechar", Fim::Fechar }, { "kill -9", Fim::Morte }, { "erro", Fim::Erro } };
    const auto checkTxt = execucao->Estado().CheckTXT;
    const auto novaExecucao = [&] {
        execucao = std::make_unique<TExecucaoGeracao>(&janela);
        execucao->Estado().CheckTXT = checkTxt;
        ComCtb();
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString saida = pasta.filePath(QStringLiteral("saida-%1").arg(++n)) + u'/';
        ASSERT_TRUE(QDir().mkpath(saida));
        escolhas.Local = saida;
        novaExecucao();
        LigarZip();
        banco->Execute(QStringLiteral("DELETE FROM TCE_ENVIO"));

        // March: IDE and REC whole, CTB never finished.
        Mes(3);
        if (caso.fim == Fim::Morte) {
            ASSERT_TRUE(MatarGeracao(saida, 3, QStringLiteral("CTB0317.TXT")));
        } else {
            const Fim fim = caso.fim;
            RegistrarRotinaArquivo(Anexo::II, QStringLiteral("CTB"), [fim](ContextoRotina& contexto) {
                contexto.Estado().NomeARQ = QStringLiteral("CTB") + contexto.Estado().MesAno;
                if (!contexto.Gera().Criar_Arquivo())
                    return;
                if (fim == Fim::Erro)
                    throw ErroArquivo(QStringLiteral("Erro de teste no meio do arquivo."));
                contexto.Estado().Fechar = true; // as the window's "Fechar" does
                contexto.Gera().PassoParcial();
            });
            if (caso.fim == Fim::Erro)
                EXPECT_THROW(execucao->BtnConfirmaClick(escolhas), ErroArquivo);
            else
                EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Interrompida);
        }
        EXPECT_TRUE(QFileInfo::exists(saida + QStringLiteral("BALANCETE/REC0317.TXT")));

        // February, whole, into the same folder.
        Mes(2);
        novaExecucao();
        dialogos->records.clear();
        ASSERT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida)
            << dialogos->Texts().join(u'|').toStdString();

        const QString zip = saida + QStringLiteral("BALANCETE/BALANCETE_02.zip");
        ASSERT_TRUE(QFileInfo::exists(zip));
        EXPECT_EQ(Nomes(zip), (QStringList { "CTB0217.TXT", "IDE.TXT", "REC0217.TXT" }));
        EXPECT_EQ(execucao->ArquivosForaDoZip(), QStringList { QStringLiteral("REC0317.TXT") });
        EXPECT_TRUE(QFileInfo::exists(saida + QStringLiteral("BALANCETE/REC0317.TXT")));
        EXPECT_TRUE(dialogos->records.constLast().text.startsWith(
            QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!")))
            << dialogos->Texts().join(u'|').toStdString();
        EXPECT_TRUE(dialogos->records.constLast().text.contains(QStringLiteral(": REC0317.TXT.")));
        // The remittance check finds nothing wrong with the archive (the test's own IDE line has
        // no sequence number: only the archive's faults are looked at).
        const EstadoGeracao& estado = execucao->Estado();
        QStringList falhas;
        for (const FalhaRemessa& falha :
            VerificarRemessa(estado.PathTXT, zip, LarguraDoLeiaute(Anexo::II), PeriodoDaRemessa(estado)))
            if (falha.Arquivo == QLatin1String("BALANCETE_02.zip"))
                falhas << falha.Texto();
        EXPECT_EQ(falhas, QStringList());
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
