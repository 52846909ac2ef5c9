// A wait on the database outside a run: the box says what the program waits for and counts the
// seconds, "Desistir" ends the wait at once, and nothing of what was in course is written.
// Over an embedded database: a row another connection holds (a register save), and a read the
// engine takes long over (a window loading its data).

#include "common/ValorRestaurado.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/data/Connection.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/WaitGivenUp.h"
#include "core/ui/JanelaEsperaBanco.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Rows whose four-way combinations keep the engine busy for many seconds.
constexpr int Numeros = 100;

class EsperaBancoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        params.database = QDir(pasta.path()).filePath(QStringLiteral("ESPERA.FDB"));
        {
            fb::Connection criacao;
            criacao.Create(params);
            fb::Transaction ddl(criacao);
            fb::ExecuteSql(
                ddl, QStringLiteral("CREATE TABLE CONTA (ID INTEGER NOT NULL PRIMARY KEY, SALDO INTEGER)"));
            fb::ExecuteSql(ddl, QStringLiteral("CREATE TABLE NUMEROS (N INTEGER NOT NULL PRIMARY KEY)"));
            ddl.Commit();
            fb::Transaction dados(criacao);
            fb::ExecuteSql(dados, QStringLiteral("INSERT INTO CONTA (ID, SALDO) VALUES (1, 100)"));
            fb::Statement insercao(dados, QStringLiteral("INSERT INTO NUMEROS (N) VALUES (?)"));
            for (int n = 0; n < Numeros; ++n) {
                insercao.SetParams({ n });
                insercao.Execute(dados);
            }
            dados.Commit();
        }
        ConnectionSettings settings;
        settings.database = params.database;
        settings.user = params.user;
        conexao = std::make_unique<TConexao>([settings] { return settings; });
        outra.Open(params);
    }

    void TearDown() override
    {
        segura.reset();
        outra.Close();
        conexao.reset();
    }

    // Another workstation changes the row and keeps its transaction open.
    void OutraEstacaoSeguraAConta()
    {
        segura = std::make_unique<fb::Transaction>(outra);
        fb::ExecuteSql(*segura, QStringLiteral("UPDATE CONTA SET SALDO = 150 WHERE ID = 1"));
    }

    int SaldoGravado()
    {
        fb::Transaction leitura(outra);
        fb::Statement consulta(leitura, QStringLiteral("SELECT SALDO FROM CONTA WHERE ID = 1"));
        return consulta.ExecuteSingleRow(leitura).value_or(QVariantList { -1 }).value(0).toInt();
    }

    // Runs what waits; while it does, watches the box and presses "Desistir" once it has counted
    // `segundos` seconds. Returns what the box said it waits for, each text once (the details go
    // to `detalhes`).
    QStringList EsperarEDesistir(int segundos, const std::function<void()>& oQueEspera)
    {
        static const QRegularExpression contagem(QStringLiteral("… (\\d+) s$"));
        QStringList vistos;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            TFrmEsperaBanco* janela = instalacao.Exibicao().Janela();
            if (!janela || !janela->isVisible() || !janela->BtnDesistir->isEnabled())
                return;
            const QString texto = janela->LblEspera->text();
            if (vistos.isEmpty() || vistos.last() != texto) {
                vistos << texto;
                detalhes << janela->LblDetalhe->text();
            }
            const auto achado = contagem.match(texto);
            if (achado.hasMatch() && achado.captured(1).toInt() >= segundos) {
                centroDaCaixa = janela->frameGeometry().center();
                desistiuEm = relogio.elapsed();
                janela->BtnDesistir->click();
            }
        });
        vigia.start(20);
        relogio.start();
        try {
            oQueEspera();
        } catch (const fb::WaitGivenUp& e) {
            desistencia = e.Message();
        }
        terminouEm = relogio.elapsed();
        return vistos;
    }

    QTemporaryDir pasta;
    fb::ConnectParams params;
    fb::Connection outra;
    std::unique_ptr<fb::Transaction> segura;
    std::unique_ptr<TConexao> conexao;
    InstalacaoEsperaBanco instalacao;
    ScopedScriptedDialogs dialogos;
    QElapsedTimer relogio;
    qint64 desistiuEm = -1;
    qint64 terminouEm = -1;
    std::optional<QString> desistencia;
    QStringList detalhes;
    QPoint centroDaCaixa;
};

// A register save behind a row another workstation holds: the box counts the seconds and
// "Desistir" ends the save at once, nothing written, what was typed still pending and the save's
// error box saying why.
TEST_F(EsperaBancoTest, GravacaoAtrasDeRegistroEmUsoMostraAEsperaEDesiste)
{
    // Put back on every way out: a 20 s lock wait left behind would hold the next test.
    const test::ValorRestaurado espera(TConexao::EsperaBloqueioSegundos, 20);
    SqlDataSet conta(*conexao, QStringLiteral("CdsConta"), QStringLiteral("SELECT * FROM CONTA"));
    conta.Open();
    conta.Edit();
    conta.FieldByName(QStringLiteral("SALDO")).SetValue(200);
    conta.Post();
    OutraEstacaoSeguraAConta();

    bool salvou = true;
    const QStringList vistos = EsperarEDesistir(2, [&] { salvou = SalvarAlteracoes(conta, 0); });
    EXPECT_FALSE(salvou);
    // The save reports the giving up itself, as any failure of the database.
    if (dialogos->records.size() == 1)
        desistencia = dialogos->records[0].text.section(u'\n', 2);

    ASSERT_GE(desistiuEm, 0) << "nenhuma espera mostrada: " << vistos.join(u'\n').toStdString();
    EXPECT_LT(terminouEm - desistiuEm, 2000) << "Desistir levou " << (terminouEm - desistiuEm) << " ms";
    EXPECT_EQ(vistos,
        QStringList({ QStringLiteral("Aguardando a base de dados… 1 s"),
            QStringLiteral("Aguardando a base de dados… 2 s") }));
    ASSERT_FALSE(detalhes.isEmpty());
    EXPECT_TRUE(detalhes[0].startsWith(QStringLiteral("Aguardando desde "))) << detalhes[0].toStdString();
    ASSERT_TRUE(desistencia) << "a gravação não foi interrompida";
    EXPECT_TRUE(desistencia->startsWith(
        QStringLiteral("A espera foi interrompida pelo botão \"Desistir\" depois de ")))
        << desistencia->toStdString();
    EXPECT_FALSE(instalacao.Exibicao().Janela()->isVisible());
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!\n\n")));
    // What was typed waits for the next save; the other workstation's change is the one left.
    EXPECT_EQ(conta.ChangeCount(), 1);
    segura->Commit();
    segura.reset();
    EXPECT_EQ(SaldoGravado(), 150);
    // Saved again with the row free, it goes in over the same connection.
    EXPECT_TRUE(SalvarAlteracoes(conta, 0));
    EXPECT_EQ(SaldoGravado(), 200);
}

// A window loading data the engine takes long to produce: the same box, and "Desistir" cancels
// the read; the connection serves the next read.
TEST_F(EsperaBancoTest, LeituraDemoradaMostraAEsperaEDesiste)
{
    SqlDataSet consulta(*conexao, QStringLiteral("CdsLonga"),
        QStringLiteral("SELECT COUNT(*) FROM NUMEROS A, NUMEROS B, NUMEROS C, NUMEROS D"));
    const QStringList vistos = EsperarEDesistir(1, [&] { consulta.Open(); });

    ASSERT_GE(desistiuEm, 0) << "nenhuma espera mostrada: " << vistos.join(u'\n').toStdString();
    EXPECT_LT(terminouEm - desistiuEm, 2000) << "Desistir levou " << (terminouEm - desistiuEm) << " ms";
    ASSERT_FALSE(vistos.isEmpty());
    EXPECT_EQ(vistos[0], QStringLiteral("Aguardando a base de dados… 1 s"));
    ASSERT_TRUE(desistencia) << "a leitura não foi interrompida";
    EXPECT_TRUE(desistencia->contains(QStringLiteral("aguardando a base de dados.")))
        << desistencia->toStdString();
    EXPECT_FALSE(consulta.Active());
    SqlDataSet conta(*conexao, QStringLiteral("CdsConta"), QStringLiteral("SELECT SALDO FROM CONTA"));
    conta.Open();
    EXPECT_EQ(conta.FieldByName(QStringLiteral("SALDO")).AsInteger(), 100);
}

// The box appears over the window the user works in, not at a corner of the screen where it would
// be missed while the program seems frozen.
TEST_F(EsperaBancoTest, AEsperaApareceSobreAJanelaEmUso)
{
    QWidget principal;
    principal.setGeometry(300, 200, 700, 500);
    principal.show();
    principal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));

    SqlDataSet consulta(*conexao, QStringLiteral("CdsLonga"),
        QStringLiteral("SELECT COUNT(*) FROM NUMEROS A, NUMEROS B, NUMEROS C, NUMEROS D"));
    EsperarEDesistir(1, [&] { consulta.Open(); });

    ASSERT_GE(desistiuEm, 0) << "nenhuma espera mostrada";
    const QPoint centro = principal.frameGeometry().center();
    EXPECT_LE((centroDaCaixa - centro).manhattanLength(), 4)
        << "caixa em " << centroDaCaixa.x() << "," << centroDaCaixa.y() << "; janela em " << centro.x() << ","
        << centro.y();
}

} // namespace

} // namespace SICOM_UNITY_ID
