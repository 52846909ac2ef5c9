// Two workstations on one Firebird server (the firebird3.0-server package run as a plain process
// on a free port): this program's windows on the shared connection, the other workstation on an
// attachment of its own. Also what the user reads when the server is of another kind than the
// database, or when what answers on the port is no Firebird server.

#include "common/ServidorFirebird.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/FileVersion.h"
#include "core/base/IniFile.h"
#include "core/data/BaseDados.h"
#include "core/data/Connection.h"
#include "core/data/DataSetModel.h"
#include "core/data/EsperaBanco.h"
#include "core/data/EsperaVisivel.h"
#include "core/data/ExibicaoEspera.h"
#include "core/data/FbError.h"
#include "core/data/FuncoesBanco.h"
#include "core/data/Statement.h"
#include "core/data/TraducaoErros.h"
#include "core/data/Transaction.h"
#include "core/data/WaitGivenUp.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/RegistroJanelas.h"
#include "core/ui/uAppException.h"
#include "db/tools/DemoDatabase.h"
#include "generation/AjustesBase.h"
#include "settings/GravacaoPendentes.h"
#include "settings/UControleTce.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ServidorFirebird;

namespace {

const ServidorFirebird::Login kLogin { QStringLiteral("SICOM_REDE"), QStringLiteral("Rede#2017") };
const QString kSucesso = QStringLiteral("Registro Gravado com Sucesso!!!");
const QString kEmUso = QStringLiteral("Outra estação está alterando este registro neste momento. Aguarde que "
                                      "ela termine de gravar e grave novamente.");

// "Controle TCE", with what happens between its check and its save given by the test.
class ControleTceComIntervalo : public TFrmControleTce
{
public:
    using TFrmControleTce::TFrmControleTce;
    std::function<void()> entreConferirEGravar;

protected:
    void ContadoresConferidos() override
    {
        if (entreConferirEGravar)
            entreConferirEGravar();
    }
};

class ConcorrenciaServidor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (ServidorFirebird::Programa().isEmpty())
            GTEST_SKIP() << "pacote firebird3.0-server não instalado: scripts/install-deps.sh o instala";
        const QString falha = servidor.Iniciar({ kLogin });
        ASSERT_TRUE(falha.isEmpty()) << "servidor Firebird não iniciou: " << falha.toStdString();
        ASSERT_TRUE(pasta.isValid());
        QDir().mkpath(pasta.filePath(QStringLiteral("exe")));
        QDir().mkpath(pasta.filePath(QStringLiteral("aux")));
        DemoDatabaseOptions opcoes;
        opcoes.outputFolder = pasta.filePath(QStringLiteral("gorv"));
        opcoes.iniPath = pasta.filePath(QStringLiteral("exe/GORV.INI"));
        opcoes.schemaPath = QStringLiteral(SICOM_DB_DIR "/schema.sql");
        demo = DemoDatabase::Generate(opcoes);
        ASSERT_TRUE(
            WriteVersionedExecutable(pasta.filePath(QStringLiteral("exe/zorni8.exe")), { 8, 0, 0, 212 }));
        DefinirPastaExecutavel(pasta.filePath(QStringLiteral("exe")));
        DefinirPastaArquivosAuxiliares(pasta.filePath(QStringLiteral("aux")));
        IniFile ini(opcoes.iniPath);
        const QString base = pasta.filePath(QStringLiteral("gorv")) + u'/';
        ini.WriteString(QStringLiteral("GORV"), QStringLiteral("Servidor"), servidor.Servidor());
        ini.WriteString(QStringLiteral("GORV"), QStringLiteral("Caminho_Base_Dados"), base);
        ini.WriteString(QStringLiteral("GORV"), QStringLiteral("Diretorio_Servidor"), base);
        ini.WriteString(QStringLiteral("GORV"), QStringLiteral("Usuario_BD"), kLogin.usuario);
        ini.WriteString(QStringLiteral("GORV"), QStringLiteral("Senha_BD"), kLogin.senha);
        banco = servidor.Servidor() + u':' + base + QStringLiteral("ARQ2017/GORV2017.FDB");
        qApp->setQuitOnLastWindowClosed(false);
        LimparRegistroJanelas();
        anterior = DM;
        dm = std::make_unique<TDM>();
        DM = dm.get();
        esperaAnterior = TConexao::EsperaBloqueioSegundos;

        // The other workstation, and entity 1's receipt counter of 2017 as a run left it.
        fb::ConnectParams params;
        params.database = banco;
        params.user = kLogin.usuario;
        params.password = kLogin.senha;
        outra.Open(params);
        OutraEstacao(QStringLiteral(
            "UPDATE OR INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
            "VALUES ('MS', 1, 2017, 'RECIBO', '1700000100', 1) MATCHING (UF, EMPRESA, ANO, TIPO_CONTROLE)"));
    }

    void TearDown() override
    {
        TConexao::EsperaBloqueioSegundos = esperaAnterior;
        janela.reset();
        segura.reset();
        if (outra.Connected())
            outra.Close();
        if (dm)
            dm->Conexao.Close();
        if (DM == dm.get())
            DM = anterior;
        dm.reset();
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DefinirPastaArquivosAuxiliares(QString());
        DefinirPastaExecutavel(QString());
        LimparRegistroJanelas();
        servidor.Parar();
    }

    // A statement the other workstation commits.
    qint64 OutraEstacao(const QString& sql, const QVariantList& valores = {})
    {
        fb::Transaction transacao(outra);
        const qint64 linhas = fb::ExecuteSql(transacao, sql, valores);
        transacao.Commit();
        return linhas;
    }

    // The other workstation changes the receipt counter and keeps its transaction open.
    void OutraEstacaoSeguraOContador()
    {
        segura = std::make_unique<fb::Transaction>(outra);
        ASSERT_EQ(fb::ExecuteSql(*segura,
                      QStringLiteral("UPDATE TCE_CONTROLE SET MES_INICIO = MES_INICIO WHERE EMPRESA = 1 AND "
                                     "ANO = 2017 AND TIPO_CONTROLE = 'RECIBO'")),
            1);
    }

    QString ReciboGravado()
    {
        fb::Transaction transacao(outra);
        ClientDataSet linha;
        fb::FetchSql(transacao,
            QStringLiteral("SELECT CONTROLE FROM TCE_CONTROLE WHERE EMPRESA = 1 AND ANO = 2017 AND "
                           "TIPO_CONTROLE = 'RECIBO'"),
            linha);
        return linha.IsEmpty() ? QString() : linha.Fields(0).AsString();
    }

    // "Controle TCE" of entity 1 with the receipt counter of 2017 typed (not yet saved).
    void DigitarRecibo(const QString& valor)
    {
        janela = std::make_unique<ControleTceComIntervalo>(nullptr, 1);
        janela->show();
        ASSERT_TRUE(janela->CdsControle.Active());
        SqlDataSet& lista = janela->CdsControle;
        int linha = -1;
        for (lista.First(); !lista.Eof(); lista.Next())
            if (lista.FieldByName(QStringLiteral("ANO")).AsInteger() == 2017
                && lista.FieldByName(QStringLiteral("TIPO_CONTROLE")).AsString().trimmed()
                    == QStringLiteral("RECIBO"))
                linha = lista.RecNo() - 1;
        ASSERT_GE(linha, 0);
        DataSetModel* modelo = janela->DBGrid1->Model();
        ASSERT_TRUE(
            modelo->setData(modelo->index(linha, modelo->columnOfField(QStringLiteral("CONTROLE"))), valor));
    }

    ServidorFirebird servidor;
    QTemporaryDir pasta;
    DemoDatabaseResult demo;
    QString banco;
    ScopedScriptedDialogs dialogos;
    std::unique_ptr<TDM> dm;
    TDM* anterior = nullptr;
    int esperaAnterior = 30;
    fb::Connection outra;
    std::unique_ptr<fb::Transaction> segura;
    std::unique_ptr<ControleTceComIntervalo> janela;
};

// A window opened before another workstation's run moved the counter does not set it back.
TEST_F(ConcorrenciaServidor, ControleTceNaoGravaSobreContadorMovidoPorOutraEstacao)
{
    DigitarRecibo(QStringLiteral("1700000200"));
    ASSERT_EQ(
        OutraEstacao(QStringLiteral("UPDATE TCE_CONTROLE SET CONTROLE = '1700001250' WHERE EMPRESA = 1 AND "
                                    "ANO = 2017 AND TIPO_CONTROLE = 'RECIBO'")),
        1);
    janela->BtnSalvar->click();
    EXPECT_EQ(dialogos->Texts(),
        QStringList {
            QStringLiteral("O contador \"RECIBO\" de 2017 foi alterado em outra estação (último número "
                           "agora 1700001250); confira e grave novamente.") });
    EXPECT_EQ(ReciboGravado(), QStringLiteral("1700001250"));
    EXPECT_FALSE(DM->Conexao.InTransaction());
}

// A run of another workstation numbers the entity's documents between the window's check and its
// save (the run's own numbering step, on a connection of its own): the save holds the counters
// from its check on, so the run waits for it, then numbers from the counter saved. The typed
// counter goes in and the run's numbers stand above it; none is given twice.
TEST_F(ConcorrenciaServidor, NumeracaoEntreAConferenciaEAGravacaoEsperaOContadorGravado)
{
    // A February receipt of entity 1 without its number: the run's step numbers it.
    fb::Transaction leitura(outra);
    ClientDataSet recibo;
    fb::FetchSql(leitura,
        QStringLiteral(
            "SELECT FIRST 1 V.PKEMP, V.NUMSUB FROM VIEWLIQ V JOIN DESPES E ON E.PKEMP = V.PKEMP JOIN "
            "DESDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA = 1 AND D.EXTRA = 'N' AND V.DOC = 'RECIBO' "
            "AND V.VADEM > 0 AND V.DATAE >= ? AND V.DATAE < ? ORDER BY V.DATAE, V.PKEMP, V.NUMSUB"),
        recibo, { QDate(2017, 2, 1), QDate(2017, 3, 1) });
    leitura.Commit();
    ASSERT_FALSE(recibo.IsEmpty()) << "a base de demonstração não tem recibos de fevereiro";
    const QVariantList chave { recibo.Fields(0).Value(), recibo.Fields(1).Value() };
    ASSERT_EQ(OutraEstacao(
                  QStringLiteral("UPDATE DESSUB SET NUMERODOC = NULL WHERE PKEMP = ? AND NUMSUB = ?"), chave),
        1);
    const auto numero = [&] {
        fb::Transaction transacao(outra);
        ClientDataSet linha;
        fb::FetchSql(transacao, QStringLiteral("SELECT NUMERODOC FROM DESSUB WHERE PKEMP = ? AND NUMSUB = ?"),
            linha, chave);
        return linha.Fields(0).AsString().trimmed();
    };
    DigitarRecibo(QStringLiteral("1700000200"));

    TConexao estacao([configuracao = DM->Conexao.Settings()] { return configuracao; });
    std::atomic<bool> terminou { false };
    std::string erro;
    std::unique_ptr<std::thread> numeracao;
    bool esperouOContador = false;
    janela->entreConferirEGravar = [&] {
        numeracao = std::make_unique<std::thread>([&] {
            try {
                AjustesBase(estacao, { QStringLiteral("1"), QStringLiteral("2017"), QStringLiteral("02") })
                    .NumerarDocumentosDoMes();
            } catch (const std::exception& e) {
                erro = e.what();
            }
            terminou = true;
        });
        // The run's read of a counter stands waiting for the window's lock (the monitoring tables
        // show it), or the run is over: only then does the window save.
        const auto esperando = [&] {
            fb::Transaction monitor(outra);
            ClientDataSet linha;
            fb::FetchSql(monitor,
                QStringLiteral(
                    "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
                    "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'TIPO_CONTROLE = ? WITH LOCK'"),
                linha);
            return linha.Fields(0).AsInteger() > 0;
        };
        QDeadlineTimer limite(std::chrono::seconds(60));
        while (!terminou.load() && !(esperouOContador = esperando()) && !limite.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    janela->BtnSalvar->click();
    ASSERT_TRUE(numeracao);
    numeracao->join();
    estacao.Close();
    EXPECT_TRUE(esperouOContador) << "a numeração não esperou a gravação da janela";
    EXPECT_EQ(erro, std::string());
    EXPECT_EQ(dialogos->Texts(), QStringList { kSucesso });
    // The run numbered after the save, from the counter typed: the receipt's number is above it
    // and the counter stands at the last number given.
    const QString dado = numero();
    EXPECT_GT(dado.toLongLong(), 1700000200LL) << dado.toStdString();
    EXPECT_GE(ReciboGravado().trimmed().toLongLong(), dado.toLongLong()) << ReciboGravado().toStdString();
    fb::Transaction conferencia(outra);
    ClientDataSet maior;
    fb::FetchSql(conferencia,
        QStringLiteral(
            "SELECT MAX(CAST(S.NUMERODOC AS BIGINT)) FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP "
            "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EMPRESA = 1 AND S.DOC IN ('CONTRATO', "
            "'DIÁRIA', 'RECIBO', 'OUTROS') AND S.NUMERODOC SIMILAR TO '[0-9]{1,18}' AND S.DATAE >= ? "
            "AND S.DATAE < ?"),
        maior, { QDate(2017, 1, 1), QDate(2018, 1, 1) });
    conferencia.Commit();
    EXPECT_EQ(maior.Fields(0).AsLargeInt(), ReciboGravado().trimmed().toLongLong());
}

// The save locates the row by the values it read: a counter moved between the check and the
// save's own statement is not written over either.
TEST_F(ConcorrenciaServidor, GravacaoDoContadorComparaOValorLidoNaPropriaInstrucao)
{
    DigitarRecibo(QStringLiteral("1700000200"));
    ASSERT_EQ(
        OutraEstacao(QStringLiteral("UPDATE TCE_CONTROLE SET CONTROLE = '1700001250' WHERE EMPRESA = 1 AND "
                                    "ANO = 2017 AND TIPO_CONTROLE = 'RECIBO'")),
        1);
    // The window's save statement itself, without the check that comes before it.
    const QStringList motivos = AplicarEmTransacao(janela->CdsControle, -1);
    ASSERT_EQ(motivos.size(), 1);
    EXPECT_TRUE(motivos[0].contains(QStringLiteral("alterado por outro usuário")))
        << motivos[0].toStdString();
    EXPECT_EQ(ReciboGravado(), QStringLiteral("1700001250"));
}

// A save behind a row the other workstation holds: the window keeps working while it waits (a
// timer of the program runs, and here ends the other's transaction), and the save then goes in.
TEST_F(ConcorrenciaServidor, GravacaoQueEsperaOutraEstacaoMantemAJanelaViva)
{
    TConexao::EsperaBloqueioSegundos = 20;
    DigitarRecibo(QStringLiteral("1700000200"));
    OutraEstacaoSeguraOContador();
    bool gravando = false;
    bool liberouDuranteAGravacao = false;
    QTimer::singleShot(300, [&] {
        liberouDuranteAGravacao = gravando;
        segura->Rollback();
    });
    QElapsedTimer relogio;
    relogio.start();
    gravando = true;
    janela->BtnSalvar->click();
    gravando = false;
    QCoreApplication::processEvents(); // an old code's late timer: too late to count
    EXPECT_TRUE(liberouDuranteAGravacao);
    EXPECT_LT(relogio.elapsed(), 10000);
    EXPECT_EQ(dialogos->Texts(), QStringList { kSucesso });
    EXPECT_EQ(ReciboGravado(), QStringLiteral("1700000200"));
}

// A save that gives up waiting says so in Portuguese: another workstation is changing the row,
// save again once it has saved. The window stayed live meanwhile.
TEST_F(ConcorrenciaServidor, GravacaoQueDesisteDeEsperarDizEmPortugues)
{
    TConexao::EsperaBloqueioSegundos = 2;
    DigitarRecibo(QStringLiteral("1700000200"));
    OutraEstacaoSeguraOContador();
    int batidas = 0;
    QTimer relogioDaJanela;
    QObject::connect(&relogioDaJanela, &QTimer::timeout, [&batidas] { ++batidas; });
    relogioDaJanela.start(100);
    janela->BtnSalvar->click();
    const int batidasNaEspera = batidas;
    relogioDaJanela.stop();
    EXPECT_GE(batidasNaEspera, 5);
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Erro ao Gravar o Registro!\n\n") + kEmUso);
    EXPECT_FALSE(dialogos->records[0].text.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive));
    segura->Rollback();
    EXPECT_EQ(ReciboGravado(), QStringLiteral("1700000100"));
    // Saved again once the other workstation is done, it goes in.
    dialogos->records.clear();
    janela->BtnSalvar->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { kSucesso });
    EXPECT_EQ(ReciboGravado(), QStringLiteral("1700000200"));
}

// A save cut by the server's death reads in Portuguese, not as the engine's English line alone.
TEST_F(ConcorrenciaServidor, GravacaoCortadaPelaQuedaDoServidorDizEmPortugues)
{
    DigitarRecibo(QStringLiteral("1700000200"));
    const fb::FbError queda(QStringList { QStringLiteral("Error reading data from the connection.") },
        { fb::isc::net_read_error }, -902, QString());
    const QStringList motivos = AplicarEmTransacao(janela->CdsControle, -1, [&] { throw queda; });
    ASSERT_EQ(motivos.size(), 1);
    EXPECT_EQ(motivos[0], TextoDaTraducao(queda));
    EXPECT_TRUE(motivos[0].startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")))
        << motivos[0].toStdString();
    EXPECT_EQ(ReciboGravado(), QStringLiteral("1700000100"));
}

// A fix-up statement given up while another workstation holds its row: the caller gets the
// given-up wait (what became of it, and nothing opened after it), not "Erro no processo de
// gravação do registro.".
TEST_F(ConcorrenciaServidor, AjusteQueDesisteDeEsperarNaoEErroDeGravacao)
{
    struct DesisteAoMostrar : ExibicaoEspera
    {
        void ManterVivo() override { }
        void Mostrar(const EsperaBanco::Rotulos&) override { mostrada = true; }
        void Esconder() override { mostrada = false; }
        bool Desistiu() override { return mostrada; }
        bool mostrada = false;
    } exibicao;
    ExibicaoEspera* anterior = ExibicaoEsperaInstalada();
    DefinirExibicaoEspera(&exibicao);
    const auto restaurar = qScopeGuard([anterior] { DefinirExibicaoEspera(anterior); });
    TConexao::EsperaBloqueioSegundos = 20;
    OutraEstacaoSeguraOContador();
    try {
        ExecSQL(
            QStringLiteral("UPDATE TCE_CONTROLE SET CONTROLE = '1700000300' WHERE EMPRESA = 1 AND ANO = 2017 "
                           "AND TIPO_CONTROLE = 'RECIBO'"));
        ADD_FAILURE() << "o ajuste não foi interrompido";
    } catch (const fb::WaitGivenUp& desistida) {
        EXPECT_TRUE(desistida.Message().startsWith(
            QStringLiteral("A espera foi interrompida pelo botão \"Desistir\" depois de ")))
            << desistida.Message().toStdString();
    }
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'\n').toStdString();
    segura->Rollback();
    EXPECT_EQ(ReciboGravado(), QStringLiteral("1700000100"));
}

// A copy of the year's database as a newer engine would have left it (its structure version
// raised): the connection's box says why in Portuguese, before the server's own words.
TEST_F(ConcorrenciaServidor, BaseDeVersaoMaisNovaDoFirebirdDizPorQue)
{
    const QString copia = pasta.filePath(QStringLiteral("gorv/NOVA.FDB"));
    ASSERT_TRUE(QFile::copy(demo.databasePath, copia));
    {
        QFile arquivo(copia);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        // The header page's structure version: the engine's flag and major version 13.
        ASSERT_TRUE(arquivo.seek(18));
        const char versao[] = { 0x0D, char(0x80) };
        ASSERT_EQ(arquivo.write(versao, 2), 2);
    }
    ConnectionSettings settings;
    settings.database = servidor.Servidor() + u':' + copia;
    settings.user = kLogin.usuario;
    fb::ConnectParams params;
    params.database = settings.database;
    params.user = kLogin.usuario;
    params.password = kLogin.senha;
    fb::Connection conexao;
    try {
        conexao.Open(params);
        FAIL() << "a base de estrutura mais nova foi aberta";
    } catch (const fb::FbError& erro) {
        const QStringList linhas = MensagemFalhaConexao(settings, erro).split(u'\n');
        ASSERT_EQ(linhas.size(), 4) << linhas.join(u'\n').toStdString();
        // The version the server opens is the installed engine's own (12.x for Firebird 3).
        EXPECT_TRUE(linhas[2].startsWith(QStringLiteral(
            "Motivo: a base de dados foi criada ou convertida por uma versão do Firebird mais nova "
            "que a deste servidor (estrutura 13.0; este servidor abre até a 12.")))
            << linhas.join(u'\n').toStdString();
        EXPECT_TRUE(linhas[2].endsWith(QStringLiteral("). Abra-a num servidor dessa versão mais nova, ou "
                                                      "peça ao suporte uma cópia convertida para a versão "
                                                      "deste servidor.")))
            << linhas.join(u'\n').toStdString();
        EXPECT_TRUE(
            linhas[3].startsWith(QStringLiteral("Mensagem do servidor: unsupported on-disk structure")));
        // Met while the program runs (a reconnection), the connection failure box says the same first.
        const TraducaoErro traducao = TraduzExcecao(erro);
        ASSERT_EQ(traducao.caixas.size(), 1);
        EXPECT_TRUE(traducao.caixas[0].text.startsWith(QStringLiteral(
            "FALHA DE CONEXÃO. TENTE NOVAMENTE!!\nMotivo: a base de dados foi criada ou convertida "
            "por uma versão do Firebird mais nova")))
            << traducao.caixas[0].text.toStdString();
    }
}

// GORV.INI's Servidor names a port where another program (here a bare socket that answers and
// hangs up) listens: the box says it is no Firebird server, not that the server did not answer.
TEST_F(ConcorrenciaServidor, PortaDeOutroProgramaDizQueNaoEUmServidorFirebird)
{
    const int escuta = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(escuta, 0);
    sockaddr_in endereco {};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    ASSERT_EQ(listen(escuta, 4), 0);
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(getsockname(escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);
    const int porta = ntohs(endereco.sin_port);
    std::atomic<bool> parar { false };
    std::thread outroPrograma([escuta, &parar] {
        while (!parar) {
            const int cliente = accept(escuta, nullptr, nullptr);
            if (cliente < 0)
                return;
            char pedido[512];
            (void)recv(cliente, pedido, sizeof pedido, 0);
            const char resposta[] = "HTTP/1.1 400 Bad Request\r\n\r\n";
            (void)send(cliente, resposta, sizeof resposta - 1, MSG_NOSIGNAL);
            close(cliente);
        }
    });

    ConnectionSettings settings;
    settings.database = QStringLiteral("localhost/%1:%2").arg(porta).arg(demo.databasePath);
    settings.user = kLogin.usuario;
    fb::ConnectParams params;
    params.database = settings.database;
    params.user = kLogin.usuario;
    params.password = kLogin.senha;
    fb::Connection conexao;
    QString mensagem;
    try {
        conexao.Open(params);
        ADD_FAILURE() << "conectou a um programa que não é o Firebird";
    } catch (const fb::FbError& erro) {
        mensagem = MensagemFalhaConexao(settings, erro);
    }
    parar = true;
    shutdown(escuta, SHUT_RDWR);
    close(escuta);
    outroPrograma.join();
    const QStringList linhas = mensagem.split(u'\n');
    ASSERT_GE(linhas.size(), 3) << mensagem.toStdString();
    EXPECT_EQ(linhas[2],
        QStringLiteral(
            "Motivo: o programa que atende na porta indicada em Servidor no GORV.INI não é um servidor "
            "Firebird. Confira a porta (sem porta indicada, o Firebird atende na 3050) e se o Firebird "
            "está em execução nesse computador."));
}

} // namespace

} // namespace SICOM_UNITY_ID
