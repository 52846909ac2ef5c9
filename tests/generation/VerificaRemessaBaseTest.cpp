// The command-line checker (the program's run without a window) on a database it cannot open or
// cannot write: it prints the messages the window shows, in Portuguese, not the engine's English
// text; and its run keeps an earlier archive as the window's does.

#include "common/ArquivoAnteriorMantido.h"
#include "common/BaseDemo.h"
#include "core/base/FileVersion.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

#ifdef SICOM_VERIFICA_REMESSA

struct Execucao
{
    int status = -1;
    QString saida;
};

// The March balance sheet of entity 1: a run that adjusts the database before it writes.
Execucao VerificarRemessa(const QString& ini, const QString& pastaSaida)
{
    QProcess programa;
    programa.start(QStringLiteral(SICOM_VERIFICA_REMESSA),
        { QStringLiteral("--ini"), ini, QStringLiteral("--anexo"), QStringLiteral("II"),
            QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--entidade"), QStringLiteral("1"),
            QStringLiteral("--output"), pastaSaida });
    if (!programa.waitForStarted(10000) || !programa.waitForFinished(300000))
        return {};
    return { programa.exitCode(),
        QString::fromUtf8(programa.readAllStandardOutput() + programa.readAllStandardError()) };
}

// Holds the database open from another process (the embedded engine keeps the file to itself)
// until destroyed.
class OutroProcessoComABase
{
public:
    explicit OutroProcessoComABase(const QString& base)
    {
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        if (isql.isEmpty())
            return;
        m_isql.start(isql, { QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), base });
        if (!m_isql.waitForStarted(10000))
            return;
        m_isql.write("select 'aberta' from rdb$database;\n");
        QByteArray saida;
        while (!saida.contains("aberta") && m_isql.waitForReadyRead(30000))
            saida += m_isql.readAllStandardOutput();
        m_aberta = saida.contains("aberta");
    }
    ~OutroProcessoComABase()
    {
        m_isql.closeWriteChannel();
        if (!m_isql.waitForFinished(30000))
            m_isql.kill();
    }
    bool Aberta() const { return m_aberta; }

private:
    QProcess m_isql;
    bool m_aberta = false;
};

TEST(VerificaRemessaBase, BaseBloqueadaPorOutroProgramaDizOMotivoEmPortugues)
{
    test::BaseDemo demo;
    OutroProcessoComABase outro(demo.Resultado().databasePath);
    if (!outro.Aberta())
        GTEST_SKIP() << "isql-fb ausente ou não abriu a base (firebird3.0-utils)";
    const Execucao execucao = VerificarRemessa(
        demo.Caminho(QStringLiteral("bin/GORV.INI")), demo.Caminho(QStringLiteral("saida")));
    EXPECT_EQ(execucao.status, 1) << execucao.saida.toStdString();
    EXPECT_TRUE(execucao.saida.contains(
        QStringLiteral("Mensagem: Não foi possível efetuar a conexão com a base de dados\nBase de dados: ")
        + demo.Resultado().databasePath
        + QStringLiteral("\nMotivo: o arquivo da base de dados está bloqueado "
                         "por outro programa, que o mantém aberto só para si.")))
        << execucao.saida.toStdString();
    EXPECT_TRUE(execucao.saida.contains(QStringLiteral("\nMensagem do servidor: ")))
        << execucao.saida.toStdString();
}

// A database set read-only in the engine (gfix -mode read_only), which root cannot write either.
TEST(VerificaRemessaBase, BaseSomenteLeituraDizOMotivoEmPortugues)
{
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gfix.isEmpty())
        GTEST_SKIP() << "gfix ausente (firebird3.0-utils)";
    test::BaseDemo demo;
    QProcess somenteLeitura;
    somenteLeitura.start(gfix,
        { QStringLiteral("-mode"), QStringLiteral("read_only"), QStringLiteral("-user"),
            QStringLiteral("SYSDBA"), demo.Resultado().databasePath });
    ASSERT_TRUE(somenteLeitura.waitForFinished(60000));
    ASSERT_EQ(somenteLeitura.exitCode(), 0) << somenteLeitura.readAllStandardError().toStdString();
    // The suite's tool the start-up checks look for beside the program.
    ASSERT_TRUE(WriteVersionedExecutable(demo.Caminho(QStringLiteral("bin/zorni8.exe")), { 8, 0, 0, 212 }));

    const Execucao execucao = VerificarRemessa(
        demo.Caminho(QStringLiteral("bin/GORV.INI")), demo.Caminho(QStringLiteral("saida")));
    EXPECT_EQ(execucao.status, 1) << execucao.saida.toStdString();
    EXPECT_TRUE(execucao.saida.contains(QStringLiteral(
        "Erro: A base de dados está somente para leitura e não aceita gravações. A geração dos "
        "arquivos precisa ajustar a base antes de gerá-los (e os cadastros precisam gravar): "
        "peça ao administrador que libere a gravação na base de dados.\n\nMensagem do servidor: ")))
        << execucao.saida.toStdString();
}

// The checker's run keeps an earlier archive as the window's run does, asking nothing: another
// entity's March, and March's archive from before the day the month was registered as sent.
TEST(VerificaRemessaBase, ArquivoDeOutraEntidadeOuDeMesEnviadoMantidoSemJanela)
{
    test::BaseDemo demo;
    ASSERT_TRUE(WriteVersionedExecutable(demo.Caminho(QStringLiteral("bin/zorni8.exe")), { 8, 0, 0, 212 }));
    const QDateTime feito(QDate(2017, 4, 10), QTime(17, 30, 5));
    QList<test::CasoArquivoAnterior> casos;
    for (const test::CasoArquivoAnterior& caso : test::CasosArquivoAnterior(3, feito))
        if (qstrcmp(caso.nome, "de outra entidade") == 0
            || qstrcmp(caso.nome, "enviado depois de feito") == 0)
            casos << caso;
    ASSERT_EQ(casos.size(), 2);
    test::ConferirArquivosAnteriores(
        demo.Caminho(QStringLiteral("saida/BALANCETE")), 3, feito, casos,
        [](const QDate& enviado) {
            // Written and let go before the checker opens the database (the embedded engine keeps
            // the file to one process).
            DM->Conexao.ExecuteDirect(
                QStringLiteral("DELETE FROM TCE_ENVIO WHERE EMPRESA = 1 AND ANO = 2017 AND MES = 3"));
            if (enviado.isValid())
                DM->Conexao.ExecuteDirect(
                    QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) "
                                   "VALUES ('MS', 1, 2017, 3, ?)"),
                    { enviado });
            DM->Conexao.Close();
        },
        [&] {
            const Execucao execucao = VerificarRemessa(
                demo.Caminho(QStringLiteral("bin/GORV.INI")), demo.Caminho(QStringLiteral("saida")));
            // Run to its end and its files checked (the demo's March leaves notes in the log,
            // hence status 1), with no fault of a file or the archive.
            EXPECT_TRUE(execucao.saida.contains(QStringLiteral(" arquivo(s), ")))
                << execucao.saida.toStdString();
            EXPECT_FALSE(execucao.saida.contains(QStringLiteral("\nFalha: ")))
                << execucao.saida.toStdString();
            // Each box the run showed, as the checker prints it.
            QList<ScriptedDialogs::Record> caixas;
            static const QString mensagem = QStringLiteral("Mensagem: ");
            for (const QString& linha : execucao.saida.split(u'\n'))
                if (linha.startsWith(mensagem))
                    caixas.append({ QStringLiteral("message"), QString(), linha.mid(mensagem.size()) });
            return caixas;
        });
}

#endif

} // namespace

} // namespace SICOM_UNITY_ID
