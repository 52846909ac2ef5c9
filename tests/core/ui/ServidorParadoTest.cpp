// A server that stops answering at each point where the program talks to it: at start-up, while
// a window loads, during a save and its commit, the next action after a wait given up, and the
// program's exit. A real server frozen (SIGSTOP), and a port that takes the connection and never
// answers (no server at all): the wait box shows within 1.5 s, "Desistir" ends the wait within
// 2 s, the exit ends within 5 s, and what the box says after a given-up commit is what the
// database holds when read afterwards.

#include "common/ServidorFirebird.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/data/CommitOutcomeUnknown.h"
#include "core/data/Connection.h"
#include "core/data/FbClient.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/WaitGivenUp.h"
#include "core/ui/JanelaEsperaBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace SICOM_UNITY_ID {

namespace servidor_parado {

using namespace sicom;
using sicom::test::ServidorFirebird;

const QString kSenha = QStringLiteral("parado#1");
constexpr qint64 kCaixaEmMs = 1500;
constexpr qint64 kDesistirEmMs = 2000;
constexpr qint64 kSaidaEmMs = 5000;

// A port that takes connections and never answers: the kernel completes the handshake of a
// listening socket that nobody serves.
class OuvinteMudo
{
public:
    OuvinteMudo()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco {};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        endereco.sin_port = 0;
        socklen_t tamanho = sizeof endereco;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0
            || ::listen(m_socket, 64) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
            return;
        m_porta = ntohs(endereco.sin_port);
    }
    ~OuvinteMudo()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    OuvinteMudo(const OuvinteMudo&) = delete;
    OuvinteMudo& operator=(const OuvinteMudo&) = delete;
    int Porta() const { return m_porta; }

private:
    int m_socket = -1;
    int m_porta = 0;
};

// Clicks "Desistir" on the wait box the first time it shows after Armar, and notes when; calls
// aoDesistir right after the click, and naSegunda when a box shows again after that one hid.
class Desistente
{
public:
    Desistente(JanelaEsperaBanco& exibicao, QElapsedTimer& relogio)
        : m_exibicao(exibicao)
        , m_relogio(relogio)
    {
        QObject::connect(&m_olhar, &QTimer::timeout, [this] { Olhar(); });
        m_olhar.start(10);
    }
    void Armar(std::function<void()> aoDesistir = {}, std::function<void()> naSegunda = {})
    {
        mostradaEm = clicadoEm = -1;
        m_aoDesistir = std::move(aoDesistir);
        m_naSegunda = std::move(naSegunda);
        m_fase = Fase::Armado;
    }
    qint64 mostradaEm = -1;
    qint64 clicadoEm = -1;

private:
    enum class Fase { Parado, Armado, Clicado, Escondida };

    void Olhar()
    {
        TFrmEsperaBanco* janela = m_exibicao.Janela();
        const bool visivel = janela && janela->isVisible();
        switch (m_fase) {
        case Fase::Parado:
            return;
        case Fase::Armado:
            if (!visivel)
                return;
            mostradaEm = m_relogio.elapsed();
            clicadoEm = m_relogio.elapsed();
            m_fase = Fase::Clicado;
            janela->BtnDesistir->click();
            if (m_aoDesistir)
                m_aoDesistir();
            return;
        case Fase::Clicado:
            if (!visivel)
                m_fase = m_naSegunda ? Fase::Escondida : Fase::Parado;
            return;
        case Fase::Escondida:
            if (!visivel)
                return;
            m_fase = Fase::Parado;
            m_naSegunda();
            return;
        }
    }

    JanelaEsperaBanco& m_exibicao;
    QElapsedTimer& m_relogio;
    QTimer m_olhar;
    Fase m_fase = Fase::Parado;
    std::function<void()> m_aoDesistir;
    std::function<void()> m_naSegunda;
};

struct Medida
{
    qint64 mostradaEm = -1;
    qint64 clicadoEm = -1;
    qint64 fim = -1;
    std::optional<QString> desistencia; // the text of the wait given up
    bool incerta = false; // given up during a commit whose outcome could not be read back
    QString outroErro;
};

// The program's settings for a database on a server ("host/port:path").
ConnectionSettings Configuracao(const QString& banco)
{
    ConnectionSettings configuracao;
    configuracao.year = QStringLiteral("2017");
    configuracao.database = banco;
    configuracao.user = QStringLiteral("SYSDBA");
    configuracao.password = kSenha;
    return configuracao;
}

// The child program that ends: connects (or gives up connecting) and, once told, ends as the
// program does after its last window.
const char kFilhoBanco[] = "SICOM_TESTE_SAIDA_BANCO";

class ServidorParado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (ServidorFirebird::Programa().isEmpty())
            GTEST_SKIP() << "pacote firebird3.0-server não instalado: scripts/install-deps.sh o instala";
        const QString falha = servidor.Iniciar({ { QStringLiteral("SYSDBA"), kSenha } });
        ASSERT_TRUE(falha.isEmpty()) << "servidor Firebird não iniciou: " << falha.toStdString();
        ASSERT_TRUE(pasta.isValid());
        banco = servidor.Servidor() + u':' + QDir(pasta.path()).filePath(QStringLiteral("PARADO.FDB"));
        fb::Connection criacao;
        criacao.Create(Parametros());
        {
            fb::Transaction ddl(criacao);
            fb::ExecuteSql(ddl,
                QStringLiteral("CREATE TABLE REGISTROS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"));
            ddl.Commit();
        }
        fb::Transaction linhas(criacao);
        fb::ExecuteSql(linhas, QStringLiteral("INSERT INTO REGISTROS (ID, NOME) VALUES (1, 'ANTES')"));
        linhas.Commit();
        criacao.Close();
        relogio.start();
    }

    void TearDown() override
    {
        servidor.Descongelar();
        servidor.Parar();
    }

    fb::ConnectParams Parametros() const
    {
        fb::ConnectParams params;
        params.database = banco;
        params.password = kSenha;
        return params;
    }

    void OutraEstacaoGrava(const QString& nome)
    {
        fb::Connection outra;
        outra.Open(Parametros());
        fb::Transaction escrita(outra);
        fb::ExecuteSql(escrita, QStringLiteral("UPDATE REGISTROS SET NOME = ? WHERE ID = 1"), { nome });
        escrita.Commit();
    }

    // The row's name as another workstation reads it.
    QString NomeNaBase()
    {
        fb::Connection outra;
        outra.Open(Parametros());
        fb::Transaction leitura(outra);
        fb::Statement consulta(leitura, QStringLiteral("SELECT NOME FROM REGISTROS WHERE ID = 1"));
        const QString nome = consulta.ExecuteSingleRow(leitura).value_or(QVariantList {}).value(0).toString();
        leitura.Commit();
        return nome;
    }

    Medida Medir(Desistente& desistente, const std::function<void()>& acao,
        std::function<void()> aoDesistir = {}, std::function<void()> naSegunda = {})
    {
        Medida medida;
        relogio.restart();
        desistente.Armar(std::move(aoDesistir), std::move(naSegunda));
        try {
            acao();
        } catch (const fb::CommitOutcomeUnknown& erro) {
            medida.desistencia = erro.Message();
            medida.incerta = true;
        } catch (const fb::WaitGivenUp& erro) {
            medida.desistencia = erro.Message();
        } catch (const std::exception& erro) {
            medida.outroErro = QString::fromUtf8(erro.what());
        }
        medida.fim = relogio.elapsed();
        medida.mostradaEm = desistente.mostradaEm;
        medida.clicadoEm = desistente.clicadoEm;
        return medida;
    }

    static void ConferirDesistencia(const Medida& medida)
    {
        EXPECT_GE(medida.mostradaEm, 0) << "a espera não foi mostrada";
        EXPECT_LE(medida.mostradaEm, kCaixaEmMs);
        ASSERT_GE(medida.clicadoEm, 0);
        EXPECT_LT(medida.fim - medida.clicadoEm, kDesistirEmMs)
            << "\"Desistir\" levou " << (medida.fim - medida.clicadoEm) << " ms";
        EXPECT_TRUE(medida.desistencia.has_value()) << medida.outroErro.toStdString();
    }

    // Runs this test program again to end as the program does; the time from "sair" to its end.
    qint64 SaidaDoFilho(const QString& bancoDoFilho, bool congelarAntes)
    {
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(kFilhoBanco), bancoDoFilho);
        ambiente.insert(QStringLiteral("SICOM_TESTE_SAIDA_SENHA"), kSenha);
        // What is left of a server that does not answer is not a leak of the program.
        ambiente.insert(QStringLiteral("ASAN_OPTIONS"),
            ambiente.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filho.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=ServidorParadoFilho.DISABLED_SaiComoOPrograma") });
        if (!filho.waitForStarted(10000))
            return -1;
        QByteArray saida;
        QElapsedTimer espera;
        espera.start();
        while (!saida.contains("ligado\n") && espera.elapsed() < 60000 && filho.state() == QProcess::Running)
            if (filho.waitForReadyRead(1000))
                saida += filho.readAllStandardOutput();
        if (!saida.contains("ligado\n")) {
            ADD_FAILURE() << "o programa filho não chegou ao ponto de sair: " << saida.toStdString();
            filho.kill();
            filho.waitForFinished(5000);
            return -1;
        }
        if (congelarAntes)
            servidor.Congelar();
        QElapsedTimer saindo;
        saindo.start();
        filho.write("sair\n");
        filho.waitForBytesWritten(1000);
        const bool terminou = filho.waitForFinished(30000);
        const qint64 tempo = saindo.elapsed();
        servidor.Descongelar();
        if (!terminou) {
            filho.kill();
            filho.waitForFinished(5000);
        }
        EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(filho.exitCode(), 0) << (saida + filho.readAllStandardOutput()).toStdString();
        return tempo;
    }

    ServidorFirebird servidor;
    QTemporaryDir pasta;
    QString banco;
    QElapsedTimer relogio;
    ScopedScriptedDialogs dialogos;
};

// The server frozen before each point the program talks to it.
TEST_F(ServidorParado, CadaEsperaMostradaEDesistidaNoTempo)
{
    InstalacaoEsperaBanco instalacao;
    Desistente desistente(instalacao.Exibicao(), relogio);
    struct Caso
    {
        const char* nome;
        bool ligadaAntes; // the connection made before the server freezes
        std::function<void(TDM&)> antes; // with the server frozen, before the measured action
        std::function<void(TDM&)> acao;
    };
    const auto carregar = [](TDM& dm) {
        SqlDataSet registros(
            dm.Conexao, QStringLiteral("REGISTROS"), QStringLiteral("SELECT * FROM REGISTROS"));
        registros.Open();
    };
    const Caso casos[] = {
        { "a abertura do programa", false, nullptr, [](TDM& dm) { dm.Conexao.Open(); } },
        { "a carga de uma janela", true, nullptr, carregar },
        { "uma gravação", true, nullptr,
            [](TDM& dm) {
                GuardaTransacao guarda(dm.Conexao);
                dm.Conexao.ExecuteDirect(
                    QStringLiteral("UPDATE REGISTROS SET NOME = 'GRAVADO' WHERE ID = 1"));
                guarda.Commit();
            } },
        { "a ação seguinte a uma espera desistida", true,
            [&](TDM& dm) {
                const Medida primeira = Medir(desistente, [&] { carregar(dm); });
                EXPECT_TRUE(primeira.desistencia.has_value()) << primeira.outroErro.toStdString();
            },
            carregar },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TDM dm(Configuracao(banco));
        if (caso.ligadaAntes)
            carregar(dm);
        servidor.Congelar();
        if (caso.antes)
            caso.antes(dm);
        const Medida medida = Medir(desistente, [&] { caso.acao(dm); });
        ConferirDesistencia(medida);
        servidor.Descongelar();
        // The server answers again: the next use connects anew and nothing was saved.
        carregar(dm);
        EXPECT_EQ(NomeNaBase(), QStringLiteral("ANTES"));
    }
}

// The same points against a port that never answers: no connection is ever made.
TEST_F(ServidorParado, PortaQueNuncaRespondeMostraEDesiste)
{
    OuvinteMudo ouvinte;
    ASSERT_GT(ouvinte.Porta(), 0);
    InstalacaoEsperaBanco instalacao;
    Desistente desistente(instalacao.Exibicao(), relogio);
    TDM dm(Configuracao(QStringLiteral("127.0.0.1/%1:/sicom/PARADO.FDB").arg(ouvinte.Porta())));
    SqlDataSet registros(dm.Conexao, QStringLiteral("REGISTROS"), QStringLiteral("SELECT * FROM REGISTROS"));
    const std::pair<const char*, std::function<void()>> casos[] = {
        { "a abertura do programa", [&] { dm.Conexao.Open(); } },
        { "a carga de uma janela", [&] { registros.Open(); } },
        { "a ação seguinte a uma espera desistida", [&] { registros.Open(); } },
        { "uma gravação", [&] { GuardaTransacao guarda(dm.Conexao); } },
    };
    for (const auto& [nome, acao] : casos) {
        SCOPED_TRACE(nome);
        ConferirDesistencia(Medir(desistente, acao));
        EXPECT_FALSE(dm.Conexao.Connected());
    }
}

// "Desistir" while the server holds the commit: the box says what the database holds, as read
// by another workstation once the server answers. The server answers again at once after the
// click, or only once the program, having cut the link, connects anew to find out.
TEST_F(ServidorParado, DesistirDaConfirmacaoDizOQueABaseTem)
{
    InstalacaoEsperaBanco instalacao;
    Desistente desistente(instalacao.Exibicao(), relogio);
    struct Caso
    {
        const char* nome;
        bool aoDesistir; // the server answers right after the click
    };
    const Caso casos[] = {
        { "o servidor responde logo depois de \"Desistir\"", true },
        { "o servidor só responde quando o programa confere", false },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        OutraEstacaoGrava(QStringLiteral("ANTES"));
        TDM dm(Configuracao(banco));
        SqlDataSet registros(
            dm.Conexao, QStringLiteral("REGISTROS"), QStringLiteral("SELECT * FROM REGISTROS"));
        registros.Open();
        auto guarda = std::make_unique<GuardaTransacao>(dm.Conexao);
        registros.First();
        registros.Edit();
        registros.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("GRAVADO"));
        registros.Post();
        ASSERT_EQ(registros.ApplyUpdates(0), 0);
        servidor.Congelar();
        const auto descongelar = [this] { servidor.Descongelar(); };
        const Medida medida = caso.aoDesistir
            ? Medir(
                desistente, [&] { guarda->Commit(); }, descongelar)
            : Medir(
                desistente, [&] { guarda->Commit(); }, nullptr, descongelar);
        guarda.reset();
        servidor.Descongelar();
        EXPECT_GE(medida.mostradaEm, 0);
        EXPECT_LE(medida.mostradaEm, kCaixaEmMs);
        EXPECT_TRUE(medida.outroErro.isEmpty()) << medida.outroErro.toStdString();
        const QString naBase = NomeNaBase();
        const std::string texto = medida.desistencia.value_or(QStringLiteral("(salvo)")).toStdString();
        if (!medida.desistencia) {
            // Told as saved: it is, and the typed change is no longer pending.
            EXPECT_EQ(naBase, QStringLiteral("GRAVADO"));
            EXPECT_EQ(registros.ChangeCount(), 0);
        } else if (!medida.incerta) {
            // Told as not saved: it is not, and what was typed stays.
            EXPECT_EQ(naBase, QStringLiteral("ANTES")) << texto;
            EXPECT_TRUE(medida.desistencia->contains(QStringLiteral("foi gravado"))) << texto;
            EXPECT_EQ(registros.ChangeCount(), 1);
        } else {
            EXPECT_TRUE(medida.desistencia->contains(QStringLiteral("não foi possível conferir"))) << texto;
        }
    }
}

// The program's exit, with the server frozen while a transaction is open, and after a connection
// given up on a port that never answers.
TEST_F(ServidorParado, SaidaDoProgramaTerminaEmCincoSegundos)
{
    const qint64 congelado = SaidaDoFilho(banco, true);
    EXPECT_GE(congelado, 0);
    EXPECT_LT(congelado, kSaidaEmMs);
    OuvinteMudo ouvinte;
    ASSERT_GT(ouvinte.Porta(), 0);
    const qint64 mudo
        = SaidaDoFilho(QStringLiteral("127.0.0.1/%1:/sicom/PARADO.FDB").arg(ouvinte.Porta()), false);
    EXPECT_GE(mudo, 0);
    EXPECT_LT(mudo, kSaidaEmMs);
}

// Run only as the child of SaidaDoProgramaTerminaEmCincoSegundos (so disabled here).
TEST(ServidorParadoFilho, DISABLED_SaiComoOPrograma)
{
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    if (banco.isEmpty())
        GTEST_SKIP() << "só como programa filho";
    ScopedScriptedDialogs dialogos;
    auto instalacao = std::make_unique<InstalacaoEsperaBanco>();
    auto dm = std::make_unique<TDM>(Configuracao(banco));
    QElapsedTimer relogio;
    relogio.start();
    Desistente desistente(instalacao->Exibicao(), relogio);
    desistente.Armar();
    try {
        // A window's save in course when the program ends.
        dm->Conexao.StartTransaction();
        dm->Conexao.ExecuteDirect(QStringLiteral("UPDATE REGISTROS SET NOME = 'SAINDO' WHERE ID = 1"));
    } catch (const fb::WaitGivenUp&) {
        // A port that never answers: given up, its attempt left running.
    }
    std::cout << "ligado" << std::endl;
    std::string linha;
    std::getline(std::cin, linha);
    // As main() ends.
    dm.reset();
    instalacao.reset();
    if (!fb::ShutdownClientLibraries()) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    std::exit(0);
}

} // namespace servidor_parado

} // namespace SICOM_UNITY_ID
