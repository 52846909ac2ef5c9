// The program against a real Firebird server (the firebird3.0-server package run as a plain
// process on a free port): GORV.INI names the server and a folder written with '/', the
// program's login lives in the server's security database, and the start-up checks and a
// header remittance run over the network exactly as on a workstation.

#include "common/ServidorFirebird.h"
#include "common/ArquivoAnteriorMantido.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/FileVersion.h"
#include "core/base/IniFile.h"
#include "core/base/Zip.h"
#include "core/data/BaseDados.h"
#include "core/data/Connection.h"
#include "core/data/DataSetModel.h"
#include "core/data/FbError.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/WaitGivenUp.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/JanelaEsperaBanco.h"
#include "core/ui/RegistroJanelas.h"
#include "core/ui/uAppException.h"
#include "db/tools/DemoDatabase.h"
#include "execution_files/AnexoII_Cabecalho.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/IGeracaoObserver.h"
#include "generation/RotinasArquivos.h"
#include "generation/TextosGeracao.h"
#include "generation/VerificacoesGeracao.h"
#include "settings/ContadoresTceSalvos.h"
#include "settings/UControleDocumento.h"
#include "settings/UControleTce.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ServidorFirebird;

namespace {

const QString kConexao = QStringLiteral("Não foi possível efetuar a conexão com a base de dados");
// The program's built-in login and one set in GORV.INI.
const ServidorFirebird::Login kPadrao { QStringLiteral("QDLGORV8"), QStringLiteral("tazq") };
const ServidorFirebird::Login kDoIni { QStringLiteral("SICOM_REDE"), QStringLiteral("Rede#2017") };

// Whatever becomes of a test that froze the server, the server goes on: at Terminar (or when
// this goes away), or after 40 s at the latest, so that no wait of the test program lasts for ever.
class DescongelarAoFim
{
public:
    explicit DescongelarAoFim(ServidorFirebird& servidor)
        : m_vigia([this, &servidor] {
            std::unique_lock<std::mutex> guarda(m_trava);
            m_fim.wait_for(guarda, std::chrono::seconds(40), [this] { return m_acabou; });
            servidor.Descongelar();
        })
    {
    }
    ~DescongelarAoFim() { Terminar(); }
    DescongelarAoFim(const DescongelarAoFim&) = delete;
    DescongelarAoFim& operator=(const DescongelarAoFim&) = delete;

    void Terminar()
    {
        {
            const std::lock_guard<std::mutex> guarda(m_trava);
            m_acabou = true;
        }
        m_fim.notify_all();
        if (m_vigia.joinable())
            m_vigia.join();
    }

private:
    std::mutex m_trava;
    std::condition_variable m_fim;
    bool m_acabou = false;
    std::thread m_vigia; // last: started once the members it uses exist
};

class ServidorFirebirdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (ServidorFirebird::Programa().isEmpty())
            GTEST_SKIP() << "pacote firebird3.0-server não instalado: scripts/install-deps.sh o instala";
        const QString falha = servidor.Iniciar({ kPadrao, kDoIni });
        ASSERT_TRUE(falha.isEmpty()) << "servidor Firebird não iniciou: " << falha.toStdString();

        // The demo municipality, built on this machine; the server then opens the same file.
        ASSERT_TRUE(pasta.isValid());
        QDir().mkpath(pasta.filePath(QStringLiteral("exe")));
        DemoDatabaseOptions opcoes;
        opcoes.outputFolder = pasta.filePath(QStringLiteral("gorv"));
        opcoes.iniPath = Ini();
        opcoes.schemaPath = QStringLiteral(SICOM_DB_DIR "/schema.sql");
        demo = DemoDatabase::Generate(opcoes);
        ASSERT_TRUE(
            WriteVersionedExecutable(pasta.filePath(QStringLiteral("exe/zorni8.exe")), { 8, 0, 0, 212 }));

        DefinirPastaExecutavel(pasta.filePath(QStringLiteral("exe")));
        DefinirPastaArquivosAuxiliares(pasta.filePath(QStringLiteral("aux")));
        QDir().mkpath(pasta.filePath(QStringLiteral("aux")));
        qApp->setQuitOnLastWindowClosed(false);
        LimparRegistroJanelas();
        LimparFimDaAplicacao();
        anterior = DM;
        dm = std::make_unique<TDM>(); // settings from GORV.INI, as the program reads them
        DM = dm.get();
    }

    void TearDown() override
    {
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
        LimparFimDaAplicacao();
        if (rotinasTrocadas)
            RestaurarRotinasArquivos();
        servidor.Parar();
    }

    QString Ini() const { return pasta.filePath(QStringLiteral("exe/GORV.INI")); }
    QString Base() const { return pasta.filePath(QStringLiteral("gorv")) + u'/'; }

    // The workstation's GORV.INI for the server: the server's folder written with '/', no
    // SO_Servidor (so the suite's Windows default), and the share that the workstation sees.
    void ConfigurarServidor(const std::optional<ServidorFirebird::Login>& login)
    {
        IniFile ini(Ini());
        ini.WriteString(QStringLiteral("GORV"), QStringLiteral("Servidor"), servidor.Servidor());
        ini.WriteString(QStringLiteral("GORV"), QStringLiteral("Caminho_Base_Dados"), Base());
        ini.WriteString(QStringLiteral("GORV"), QStringLiteral("Diretorio_Servidor"), Base());
        if (login) {
            ini.WriteString(QStringLiteral("GORV"), QStringLiteral("Usuario_BD"), login->usuario);
            ini.WriteString(QStringLiteral("GORV"), QStringLiteral("Senha_BD"), login->senha);
        }
    }

    // A run of Annex II over the server with only the header files ticked; every other routine is
    // registered (TearDown puts the real ones back), so a file missing from the list would be
    // asked about.
    std::unique_ptr<TExecucaoGeracao> ExecucaoDosCabecalhos()
    {
        ConfigurarServidor(std::nullopt);
        for (Anexo anexo : { Anexo::I, Anexo::II })
            for (const QString& codigo : OrdemArquivos(anexo))
                RegistrarRotinaArquivo(anexo, codigo, RotinaArquivo());
        RegistrarRotinasExecucao();
        rotinasTrocadas = true;
        auto execucao = std::make_unique<TExecucaoGeracao>();
        for (const QString& linha : LinhasArquivosGeracao(Anexo::II)) {
            const bool cabecalho = QStringList { "IDE", "ORG", "ISI", "UOC" }.contains(linha.left(3));
            execucao->Estado().CheckTXT.append({ linha, cabecalho, true });
        }
        return execucao;
    }

    // The window's choices for the city hall's trial balances of March.
    EscolhasGeracao EscolhasDeMarco() const
    {
        EscolhasGeracao escolhas;
        escolhas.IndiceTipo = 1;
        escolhas.TextoTipo = QStringLiteral("SUBANEXO II - BALANCETES");
        escolhas.Local = pasta.filePath(QStringLiteral("saida")) + u'/';
        QDir().mkpath(escolhas.Local);
        escolhas.Orgao = QStringLiteral("01");
        escolhas.Unidade = QStringLiteral("01");
        escolhas.IndiceMes = 2;
        escolhas.TextoMes = QStringLiteral("03 - MARÇO");
        escolhas.IndiceEntidade = 0;
        escolhas.TextoEntidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL");
        return escolhas;
    }

    QString BancoNoServidor() const
    {
        return servidor.Servidor() + QStringLiteral(":") + Base() + QStringLiteral("ARQ2017/GORV2017.FDB");
    }

    // Who the open connection is and how it reached the engine.
    QStringList QuemEstaConectado()
    {
        SqlDataSet& aux = DM->CdsAux;
        aux.Open(QStringLiteral("SELECT CURRENT_USER AS USUARIO, TRIM(MON$REMOTE_PROTOCOL) AS PROTOCOLO "
                                "FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        const QStringList quem { aux.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed(),
            aux.FieldByName(QStringLiteral("PROTOCOLO")).AsString() };
        aux.Close();
        return quem;
    }

    ServidorFirebird servidor;
    QTemporaryDir pasta;
    DemoDatabaseResult demo;
    ScopedScriptedDialogs dialogos;
    std::unique_ptr<TDM> dm;
    TDM* anterior = nullptr;
    bool rotinasTrocadas = false; // file routines replaced by ExecucaoDosCabecalhos
};

TEST_F(ServidorFirebirdTest, StartUpChecksPassOverTheServerWithTheLoginOfGorvIni)
{
    ConfigurarServidor(kDoIni);
    TFrmPrincipalKelt_Sicom janela;
    janela.FormShow();

    EXPECT_TRUE(dialogos->Texts().isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_FALSE(janela.FechamentoSolicitado());
    EXPECT_FALSE(FimDaAplicacaoSolicitado());
    EXPECT_EQ(janela.AnoATU, QStringLiteral("2017"));
    ASSERT_TRUE(DM->Conexao.Connected());
    EXPECT_EQ(DM->Conexao.Settings().database, BancoNoServidor());
    EXPECT_EQ(QuemEstaConectado(), QStringList({ kDoIni.usuario, QStringLiteral("TCPv4") }));
}

TEST_F(ServidorFirebirdTest, HeaderRemittanceOfAnnexIIOverTheServerWithTheBuiltInLogin)
{
    auto execucao = ExecucaoDosCabecalhos();
    const EscolhasGeracao escolhas = EscolhasDeMarco();

    ASSERT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida)
        << dialogos->Texts().join(u'|').toStdString();
    // March is registered as sent in the demo: the success box says it is generated again.
    ASSERT_EQ(dialogos->Texts().size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogos->Texts()[0].startsWith(QStringLiteral("Arquivos Gerados com Sucesso!")
        + sicom::test::AvisoMesEnviado(3, QDate(2017, 4, 20))))
        << dialogos->Texts()[0].toStdString();
    EXPECT_EQ(execucao->Gera().CdsLog().RecordCount(), 0);
    EXPECT_EQ(DM->Conexao.Settings().database, BancoNoServidor());
    EXPECT_EQ(QuemEstaConectado(), QStringList({ kPadrao.usuario, QStringLiteral("TCPv4") }));

    const QString zip = escolhas.Local + QStringLiteral("BALANCETE/BALANCETE_03.zip");
    ASSERT_TRUE(QFileInfo::exists(zip));
    QStringList nomes;
    for (const EntradaZip& entrada : ListarZip(zip))
        nomes << entrada.Nome;
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, QStringList({ "IDE.TXT", "ISI0317.TXT", "ORGAO.TXT", "UOC0317.TXT" }));
    // The entity's organ with its trailer; its unit, five persons and the trailer.
    EXPECT_EQ(LerEntradaZip(zip, QStringLiteral("ORGAO.TXT")).count('\n'), 2);
    EXPECT_EQ(LerEntradaZip(zip, QStringLiteral("UOC0317.TXT")).count('\n'), 7);
    EXPECT_TRUE(LerEntradaZip(zip, QStringLiteral("IDE.TXT")).startsWith("10"));
}

TEST_F(ServidorFirebirdTest, WrongPasswordSaysWhichDatabaseAndWhyWithoutThePassword)
{
    const ServidorFirebird::Login errado { kDoIni.usuario, QStringLiteral("senha-errada") };
    ConfigurarServidor(errado);
    TFrmPrincipalKelt_Sicom janela;
    janela.FormShow();

    ASSERT_FALSE(dialogos->Texts().isEmpty());
    const QString mensagem = dialogos->Texts().first();
    const QStringList linhas = mensagem.split(u'\n');
    ASSERT_GE(linhas.size(), 3) << mensagem.toStdString();
    EXPECT_EQ(linhas[0], kConexao);
    EXPECT_EQ(linhas[1], QStringLiteral("Base de dados: ") + BancoNoServidor());
    EXPECT_EQ(linhas[2],
        QStringLiteral("Motivo: o servidor recusou o usuário \"SICOM_REDE\" ou a sua senha. Confira "
                       "Usuario_BD e Senha_BD no GORV.INI."));
    for (const QString& texto : dialogos->Texts()) {
        EXPECT_FALSE(texto.contains(errado.senha)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(kDoIni.senha)) << texto.toStdString();
    }
    EXPECT_FALSE(DM->Conexao.Connected());
    EXPECT_TRUE(janela.AnoATU.isEmpty());
}

// The fixture's own promise: the server it started is gone once it is stopped.
// The server restarted since the connection was last used: the next read or save makes the
// connection again and goes on, instead of saying that the server does not answer.
TEST_F(ServidorFirebirdTest, DepoisDeOServidorReiniciarALigacaoEFeitaDeNovo)
{
    ConfigurarServidor(std::nullopt);
    struct Caso
    {
        const char* nome;
        std::function<void()> uso;
    };
    const Caso casos[] = {
        { "uma leitura", [&] { EXPECT_EQ(QuemEstaConectado().value(0), kPadrao.usuario); } },
        { "uma gravação",
            [&] {
                GuardaTransacao guarda(DM->Conexao);
                EXPECT_EQ(fb::ExecuteSql(guarda.Transacao(),
                              QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = ?"), { 1 }),
                    1);
                guarda.Commit();
            } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_EQ(QuemEstaConectado().value(0), kPadrao.usuario);
        const quint64 ligacao = DM->Conexao.Generation();
        const QString falha = servidor.Reiniciar();
        ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
        try {
            caso.uso();
        } catch (const std::exception& erro) {
            ADD_FAILURE() << erro.what();
        }
        EXPECT_GT(DM->Conexao.Generation(), ligacao);
    }
}

// A server that stops answering while a window loads its data, outside any run: the wait box
// says so with its seconds, and "Desistir" ends the wait within two seconds; once the server
// answers again the next read connects anew.
TEST_F(ServidorFirebirdTest, ServidorQueNaoRespondeForaDaGeracaoMostraAEsperaEDesiste)
{
    ConfigurarServidor(std::nullopt);
    InstalacaoEsperaBanco instalacao;
    ASSERT_EQ(QuemEstaConectado().value(0), kPadrao.usuario);
    servidor.Congelar();
    DescongelarAoFim vigia(servidor);

    const QString semResposta = QStringLiteral("O servidor da base de dados não responde…");
    QStringList vistos;
    QElapsedTimer relogio;
    relogio.start();
    qint64 desistiuEm = -1;
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout, [&] {
        TFrmEsperaBanco* janela = instalacao.Exibicao().Janela();
        if (!janela || !janela->isVisible() || desistiuEm >= 0)
            return;
        if (vistos.isEmpty() || vistos.last() != janela->LblEspera->text())
            vistos << janela->LblEspera->text();
        if (janela->LblEspera->text().startsWith(semResposta)) {
            desistiuEm = relogio.elapsed();
            janela->BtnDesistir->click();
        }
    });
    olhar.start(20);
    std::optional<QString> desistencia;
    try {
        DM->CdsEntidade.Open();
    } catch (const fb::WaitGivenUp& erro) {
        desistencia = erro.Message();
    }
    const qint64 terminou = relogio.elapsed();
    olhar.stop();
    vigia.Terminar();

    ASSERT_GE(desistiuEm, 0) << vistos.join(u'\n').toStdString();
    EXPECT_LT(terminou - desistiuEm, 2000) << "Desistir levou " << (terminou - desistiuEm) << " ms";
    EXPECT_LT(desistiuEm, 15000) << vistos.join(u'\n').toStdString();
    ASSERT_TRUE(desistencia);
    EXPECT_TRUE(
        desistencia->contains(QStringLiteral("aguardando o servidor da base de dados, que não respondia")))
        << desistencia->toStdString();
    EXPECT_EQ(QuemEstaConectado().value(0), kPadrao.usuario);
}

TEST_F(ServidorFirebirdTest, ServerEndsWhenStopped)
{
    ASSERT_TRUE(servidor.EmExecucao());
    const int porta = servidor.Porta();
    servidor.Parar();
    EXPECT_FALSE(servidor.EmExecucao());
    fb::Connection conexao;
    fb::ConnectParams params;
    params.database = QStringLiteral("localhost/%1:%2").arg(porta).arg(demo.databasePath);
    params.user = kPadrao.usuario;
    params.password = kPadrao.senha;
    try {
        conexao.Open(params);
        FAIL() << "conectou a um servidor parado";
    } catch (const fb::FbError& error) {
        EXPECT_TRUE(error.HasCode(fb::isc::network_error)) << error.what();
    }
}

} // namespace

namespace {

// What another workstation does through its own attachment to the server, committed.
template <class Acao> auto NaOutraEstacao(const QString& banco, Acao acao)
{
    fb::ConnectParams params;
    params.database = banco;
    params.user = kPadrao.usuario;
    params.password = kPadrao.senha;
    fb::Connection conexao;
    conexao.Open(params);
    fb::Transaction transacao(conexao);
    auto resultado = acao(transacao);
    transacao.Commit();
    return resultado;
}

// A statement of another workstation; the rows it affected.
qint64 OutraEstacao(const QString& banco, const QString& sql, const QVariantList& valores = {})
{
    return NaOutraEstacao(
        banco, [&](fb::Transaction& transacao) { return fb::ExecuteSql(transacao, sql, valores); });
}

// The first row another workstation reads (empty when none).
QVariantList LidoPorOutraEstacao(const QString& banco, const QString& sql, const QVariantList& valores = {})
{
    return NaOutraEstacao(banco, [&](fb::Transaction& transacao) {
        ClientDataSet linhas;
        fb::FetchSql(transacao, sql, linhas, valores);
        QVariantList linha;
        linhas.First();
        for (int coluna = 0; !linhas.Eof() && coluna < linhas.FieldCount(); ++coluna)
            linha << linhas.Fields(coluna).Value();
        return linha;
    });
}

} // namespace

// Two workstations on one server: a document number that one writes after the other read its
// list is not put back by the other's save.
TEST_F(ServidorFirebirdTest, ControleDeDocumentosNaoDesfazONumeroDeOutraEstacao)
{
    ConfigurarServidor(kDoIni);
    // A liquidation the window lists (entity, month): the first of the demo municipality's.
    SqlDataSet& aux = DM->CdsAux;
    aux.Open(QStringLiteral(
        "SELECT FIRST 1 C.EMPRESA, EXTRACT(MONTH FROM A.DATAE) AS MES, A.PKEMP, A.NUMSUB FROM VIEWLIQ A "
        "JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA WHERE C.EXTRA = 'N' AND "
        "A.DOC IN ('CONTRATO','DIÁRIA','RECIBO','OUTROS') AND EXTRACT(YEAR FROM A.DATAE) = 2017 AND "
        "CAST(A.VADEM AS NUMERIC(14,2)) > 0 ORDER BY A.DATAE, B.NEMPG"));
    ASSERT_FALSE(aux.IsEmpty()) << "a base de demonstração não tem liquidações listadas";
    const int entidade = aux.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
    const int mes = aux.FieldByName(QStringLiteral("MES")).AsInteger();
    const QVariantList chave { aux.FieldByName(QStringLiteral("PKEMP")).Value(),
        aux.FieldByName(QStringLiteral("NUMSUB")).Value() };
    aux.Close();

    TFrmControleDocumento janela;
    janela.show();
    for (int i = 0; i < janela.ComboEntidade->count(); ++i)
        if (janela.ComboEntidade->itemData(i).toInt() == entidade)
            janela.ComboEntidade->setCurrentIndex(i);
    janela.ComboMes->setCurrentIndex(mes - 1);
    janela.BtnBuscar->click();
    ASSERT_TRUE(janela.CdsLiq.Active());
    ASSERT_TRUE(janela.CdsLiq.Locate(QStringLiteral("PKEMP;NUMSUB"), chave));

    // The other workstation's run numbers it meanwhile.
    ASSERT_EQ(OutraEstacao(BancoNoServidor(),
                  QStringLiteral("UPDATE DESSUB SET NUMERODOC = '1799999999' WHERE PKEMP = ? AND NUMSUB = ?"),
                  chave),
        1);
    DataSetModel* modelo = janela.DBGrid1->Model();
    const int linha = janela.CdsLiq.RecNo() - 1;
    ASSERT_TRUE(modelo->setData(modelo->index(linha, modelo->columnOfField(QStringLiteral("NUMERODOC"))),
        QStringLiteral("1700000001")));
    dialogos->records.clear();
    janela.BtnSalvar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("alterado por outro usuário")))
        << dialogos->records[0].text.toStdString();
    DM->CdsAux.Open(QStringLiteral("SELECT NUMERODOC FROM DESSUB WHERE PKEMP = ? AND NUMSUB = ?"), chave);
    EXPECT_EQ(DM->CdsAux.Fields(0).AsString(), QStringLiteral("1799999999"));
    DM->CdsAux.Close();
}

// "Controle TCE" over the server, open with RECIBO at 1700000900 from month 1, while another
// workstation numbers a receipt of February 1700000900 (March's still without numbers). A save that
// puts RECIBO back to 1700000000 and moves its first month to 3 is refused (March's run would give
// February's numbers again); the counter, read by another attachment, is as it was.
TEST_F(ServidorFirebirdTest, ControleTceNaoVoltaOContadorSobreNumerosDoAno)
{
    ConfigurarServidor(kDoIni);
    const QString banco = BancoNoServidor();
    OutraEstacao(banco,
        QStringLiteral("UPDATE OR INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, "
                       "MES_INICIO) VALUES ('MS', 1, 2017, 'RECIBO', '1700000900', 1) "
                       "MATCHING (UF, EMPRESA, ANO, TIPO_CONTROLE)"));
    TFrmControleTce janela(nullptr, 1);
    janela.show();
    ASSERT_TRUE(janela.CdsControle.Active()) << dialogos->Texts().join(u'|').toStdString();

    const QString recibos = QStringLiteral("('CONTRATO', 'DIÁRIA', 'RECIBO', 'OUTROS')");
    const QVariantList liquidacao = LidoPorOutraEstacao(banco,
        QStringLiteral("SELECT FIRST 1 A.PKEMP, A.NUMSUB FROM VIEWLIQ A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                       "JOIN DESDIS C ON C.FICHA = B.FICHA WHERE C.EMPRESA = 1 AND A.DOC IN %1 AND "
                       "A.DATAE >= ? AND A.DATAE < ? ORDER BY A.DATAE, A.PKEMP, A.NUMSUB")
            .arg(recibos),
        { QDate(2017, 2, 1), QDate(2017, 3, 1) });
    ASSERT_EQ(liquidacao.size(), 2) << "a base de demonstração não tem recibos de fevereiro";
    ASSERT_EQ(OutraEstacao(banco,
                  QStringLiteral("UPDATE DESSUB SET NUMERODOC = '1700000900' WHERE PKEMP = ? AND NUMSUB = ?"),
                  liquidacao),
        1);
    // The year's highest receipt number is February's, and nothing from March on comes near it
    // (the months a check from the new first month would look at).
    const QString maior = QStringLiteral(
        "SELECT MAX(CAST(S.NUMERODOC AS BIGINT)) FROM DESSUB S JOIN DESPES B ON B.PKEMP = S.PKEMP "
        "JOIN DESDIS C ON C.FICHA = B.FICHA WHERE C.EMPRESA = 1 AND S.DOC IN %1 AND "
        "S.NUMERODOC SIMILAR TO '[0-9]{1,18}' AND S.DATAE >= ? AND S.DATAE < ?")
                              .arg(recibos);
    ASSERT_EQ(
        LidoPorOutraEstacao(banco, maior, { QDate(2017, 1, 1), QDate(2018, 1, 1) }).value(0).toLongLong(),
        1700000900);
    ASSERT_LT(
        LidoPorOutraEstacao(banco, maior, { QDate(2017, 3, 1), QDate(2018, 1, 1) }).value(0).toLongLong(),
        1700000000);

    sicom::test::ConferirContadoresSalvos(janela, *dialogos, 1,
        {
            { 2017, "RECIBO", "1700000000", 3, "1700000900" },
            { 2017, "RECIBO", "1700000900", 3, nullptr },
        },
        [&](const QString& sql, const QVariantList& valores) {
            return LidoPorOutraEstacao(banco, sql, valores).value(0).toString();
        });
}

// A run over the server keeps an earlier archive of another entity or year, or of March as another
// workstation registered it sent ("Controle de Envios") while this one was connected.
TEST_F(ServidorFirebirdTest, ArquivoDeOutraEntidadeOuDeMesEnviadoMantidoPeloServidor)
{
    auto execucao = ExecucaoDosCabecalhos();
    const EscolhasGeracao escolhas = EscolhasDeMarco();
    const QDateTime feito(QDate(2017, 4, 10), QTime(17, 30, 5));
    sicom::test::ConferirArquivosAnteriores(
        escolhas.Local + QStringLiteral("BALANCETE"), 3, feito, sicom::test::CasosArquivoAnterior(3, feito),
        [&](const QDate& enviado) {
            OutraEstacao(BancoNoServidor(),
                QStringLiteral(
                    "DELETE FROM TCE_ENVIO WHERE UF = 'MS' AND EMPRESA = 1 AND ANO = 2017 AND MES = 3"));
            if (enviado.isValid())
                OutraEstacao(BancoNoServidor(),
                    QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES ('MS', 1, "
                                   "2017, 3, ?)"),
                    { enviado });
        },
        [&] {
            dialogos->records.clear();
            EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida)
                << dialogos->Texts().join(u'|').toStdString();
            return dialogos->records;
        });
    EXPECT_EQ(DM->Conexao.Settings().database, BancoNoServidor());
}

// A write waits a bounded time for a row another workstation holds, and the holder is named
// where the engine tells (the same login sees its other attachments in the monitoring tables).
TEST_F(ServidorFirebirdTest, EscritaEsperaTempoLimitadoEDizQuemBloqueia)
{
    ConfigurarServidor(kDoIni);
    const int esperaAnterior = TConexao::EsperaBloqueioSegundos;
    TConexao::EsperaBloqueioSegundos = 2;
    struct Restaurar
    {
        int valor;
        ~Restaurar() { TConexao::EsperaBloqueioSegundos = valor; }
    } restaurar { esperaAnterior };

    fb::ConnectParams params;
    params.database = BancoNoServidor();
    params.user = kDoIni.usuario;
    params.password = kDoIni.senha;
    fb::Connection outra;
    outra.Open(params);
    {
        fb::Transaction contador(outra);
        fb::ExecuteSql(contador,
            QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
                           "VALUES ('MS', 1, 2017, 'BLOQUEIO', '1700000001', 1)"));
        contador.Commit();
    }
    // The other workstation's uncommitted update holds the counter.
    fb::Transaction segura(outra);
    ASSERT_EQ(fb::ExecuteSql(segura,
                  QStringLiteral(
                      "UPDATE TCE_CONTROLE SET CONTROLE = '1700000002' WHERE TIPO_CONTROLE = 'BLOQUEIO'")),
        1);

    QElapsedTimer relogio;
    relogio.start();
    DM->Conexao.StartTransaction();
    std::optional<fb::FbError> erro;
    try {
        DM->Conexao.ExecuteDirect(QStringLiteral(
            "UPDATE TCE_CONTROLE SET CONTROLE = '1700000003' WHERE TIPO_CONTROLE = 'BLOQUEIO'"));
    } catch (const fb::FbError& e) {
        erro = e;
    }
    DM->Conexao.Rollback();
    ASSERT_TRUE(erro) << "a escrita não esperou pelo registro em uso";
    EXPECT_LT(relogio.elapsed(), 20000);
    EXPECT_TRUE(ErroDeBloqueio(*erro)) << erro->Message().toStdString();
    const std::optional<QString> quem = QuemBloqueia(DM->Conexao, *erro);
    ASSERT_TRUE(quem) << erro->Message().toStdString();
    EXPECT_TRUE(quem->startsWith(QStringLiteral("usuário ") + kDoIni.usuario + QStringLiteral(", estação ")))
        << quem->toStdString();
    segura.Rollback();
    outra.Close();
}

// "Fechar" pressed while the run checks or adjusts the database stops it: no file is written.
TEST_F(ServidorFirebirdTest, FecharDuranteOsAjustesParaAGeracao)
{
    auto execucao = ExecucaoDosCabecalhos();
    // As the window's "Fechar" does while the adjustments run.
    execucao->Ganchos().AjustarBaseDados = [](TExecucaoGeracao& e) { e.Estado().Fechar = true; };
    const EscolhasGeracao escolhas = EscolhasDeMarco();

    EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Parada);
    EXPECT_FALSE(QFileInfo::exists(escolhas.Local + QStringLiteral("BALANCETE/BALANCETE_03.zip")));
    EXPECT_TRUE(QDir(escolhas.Local + QStringLiteral("BALANCETE")).entryList(QDir::Files).isEmpty());
}

namespace {

// What a run shows while it waits, and a hand on "Fechar": the observer is called back as the
// window would be (labels, repaint points).
class ObservadorDeEspera : public IGeracaoObserver
{
public:
    void RotulosAlterados(const QString& arquivo, const QString& registro) override
    {
        if (rotulos.isEmpty() || rotulos.last() != arquivo + u'|' + registro)
            rotulos << arquivo + u'|' + registro;
        ultimoArquivo = arquivo;
    }
    void PermitirRepintura() override
    {
        if (aCada)
            aCada();
    }
    // The seconds shown by the labels that start with inicio, in the order shown.
    QList<int> Segundos(const QString& inicio) const
    {
        static const QRegularExpression segundos(QStringLiteral("… (\\d+) s\\|"));
        QList<int> vistos;
        for (const QString& rotulo : rotulos)
            if (rotulo.startsWith(inicio))
                if (const auto achado = segundos.match(rotulo); achado.hasMatch())
                    vistos << achado.captured(1).toInt();
        return vistos;
    }

    QStringList rotulos;
    QString ultimoArquivo;
    std::function<void()> aCada;
};

} // namespace

// Another workstation's uncommitted update holding the entity's document counters; what the run
// must leave as it was.
class EsperaPeloContador : public ServidorFirebirdTest
{
protected:
    // The March run of the city hall with the real database adjustments and nothing else.
    std::unique_ptr<TExecucaoGeracao> ExecucaoComAjustes()
    {
        auto execucao = ExecucaoDosCabecalhos();
        GanchosGeracao ganchos;
        InstalarVerificacoesEAjustes(ganchos);
        execucao->Ganchos() = GanchosGeracao();
        execucao->Ganchos().AjustarBaseDados = ganchos.AjustarBaseDados;
        return execucao;
    }

    fb::ConnectParams Estacao(const ServidorFirebird::Login& login) const
    {
        fb::ConnectParams params;
        params.database = BancoNoServidor();
        params.user = login.usuario;
        params.password = login.senha;
        return params;
    }

    // The counters of the city hall (created when missing, as a run would) and the month's
    // document numbers, read by another attachment.
    QStringList Contadores()
    {
        fb::Connection leitura;
        leitura.Open(Estacao(kPadrao));
        fb::Transaction transacao(leitura);
        for (const char* tipo : { "RECIBO", "FOLHA", "CUPOM" })
            fb::ExecuteSql(transacao,
                QStringLiteral(
                    "INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
                    "SELECT 'MS', 1, 2017, CAST(? AS VARCHAR(20)), '1700000000', 1 FROM RDB$DATABASE "
                    "WHERE NOT EXISTS (SELECT 1 FROM TCE_CONTROLE WHERE UF = 'MS' AND EMPRESA = 1 "
                    "AND ANO = 2017 AND TIPO_CONTROLE = CAST(? AS VARCHAR(20)))"),
                { QString::fromLatin1(tipo), QString::fromLatin1(tipo) });
        ClientDataSet linhas;
        fb::FetchSql(transacao,
            QStringLiteral("SELECT TIPO_CONTROLE, CONTROLE, MES_INICIO FROM TCE_CONTROLE WHERE EMPRESA = 1 "
                           "ORDER BY TIPO_CONTROLE"),
            linhas);
        transacao.Commit();
        QStringList valores;
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            valores << linhas.Fields(0).AsString().trimmed() + u'=' + linhas.Fields(1).AsString() + u'/'
                    + linhas.Fields(2).AsString();
        return valores;
    }

    QStringList DocumentosDoMes()
    {
        fb::Connection leitura;
        leitura.Open(Estacao(kPadrao));
        fb::Transaction transacao(leitura, true, 0, fb::Isolation::ReadOnlySnapshot);
        ClientDataSet linhas;
        fb::FetchSql(transacao,
            QStringLiteral("SELECT L.PKEMP, L.NUMSUB, COALESCE(L.NUMERODOC, '-') FROM VIEWLIQ L "
                           "JOIN DESPES D ON D.PKEMP = L.PKEMP JOIN DESDIS F ON F.FICHA = D.FICHA "
                           "WHERE F.EMPRESA = 1 AND EXTRACT(MONTH FROM L.DATAE) = 3 ORDER BY 1, 2"),
            linhas);
        QStringList valores;
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            valores << linhas.Fields(0).AsString() + u'/' + linhas.Fields(1).AsString() + u'='
                    + linhas.Fields(2).AsString();
        return valores;
    }

    // Holds the counters with an uncommitted update of the given login.
    void Segurar(const ServidorFirebird::Login& login)
    {
        outra.Open(Estacao(login));
        segura = std::make_unique<fb::Transaction>(outra);
        ASSERT_GE(fb::ExecuteSql(*segura,
                      QStringLiteral("UPDATE TCE_CONTROLE SET CONTROLE = CONTROLE WHERE EMPRESA = 1")),
            3);
    }

    void Soltar()
    {
        if (segura && segura->Active())
            segura->Rollback();
    }

    void TearDown() override
    {
        Soltar();
        segura.reset();
        outra.Close();
        TConexao::EsperaBloqueioSegundos = esperaAnterior;
        ServidorFirebirdTest::TearDown();
    }

    fb::Connection outra;
    std::unique_ptr<fb::Transaction> segura;
    const int esperaAnterior = TConexao::EsperaBloqueioSegundos;
};

// A run without a window meets the counters held for long by another workstation: it gives up
// after the one bound of its step (not once per retry) and says how long it really waited, who
// holds the rows where the engine tells and how to find them where it does not.
TEST_F(EsperaPeloContador, UmLimiteParaOPassoEOTempoVerdadeiroNaMensagem)
{
    struct Caso
    {
        const char* nome;
        int limite;
        ServidorFirebird::Login quemSegura;
        QString esperado;
    };
    const Caso casos[] = {
        { "o mesmo login, visto pelo motor", 6, kPadrao,
            QStringLiteral("Em uso por: usuário QDLGORV8, estação ") },
        { "outro login, que o motor não mostra", 6, kDoIni,
            QStringLiteral("procure a estação que está com a janela de controle de documentos") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto execucao = ExecucaoComAjustes();
        const QStringList contadores = Contadores();
        const QStringList documentos = DocumentosDoMes();
        ASSERT_TRUE(std::any_of(documentos.begin(), documentos.end(), [](const QString& documento) {
            return documento.endsWith(QStringLiteral("=-"));
        })) << "nenhum documento de março sem número: nada que o passo numeraria";
        Segurar(caso.quemSegura);
        TConexao::EsperaBloqueioSegundos = caso.limite;

        QElapsedTimer relogio;
        relogio.start();
        std::optional<fb::FbError> erro;
        try {
            execucao->BtnConfirmaClick(EscolhasDeMarco());
        } catch (const fb::FbError& e) {
            erro = e;
        }
        const qint64 decorrido = relogio.elapsed();
        Soltar();
        outra.Close();

        ASSERT_TRUE(erro) << "a geração não parou pela espera";
        EXPECT_LT(decorrido, (caso.limite + 10) * 1000);
        static const QRegularExpression esperou(QStringLiteral("^A geração esperou (\\d+) segundos "));
        const auto achado = esperou.match(erro->Message());
        ASSERT_TRUE(achado.hasMatch()) << erro->Message().toStdString();
        const int segundos = achado.captured(1).toInt();
        EXPECT_GE(segundos, caso.limite - 1);
        EXPECT_LE(segundos, (decorrido + 1500) / 1000) << "decorrido " << decorrido << " ms";
        EXPECT_TRUE(erro->Message().contains(QStringLiteral("(o controle de documentos da entidade 0001)")))
            << erro->Message().toStdString();
        EXPECT_TRUE(erro->Message().contains(caso.esperado)) << erro->Message().toStdString();
        EXPECT_EQ(Contadores(), contadores);
        EXPECT_EQ(DocumentosDoMes(), documentos);
    }
}

// "Fechar" while the run waits for the held counters: the window said what it waited for, who
// holds it and for how long (a clock that moves), and the run ends within two seconds, numbering
// nothing, even once the holder lets go, and says it was stopped.
TEST_F(EsperaPeloContador, FecharDuranteAEsperaTerminaEmDoisSegundosSemGravar)
{
    auto execucao = ExecucaoComAjustes();
    const QStringList contadores = Contadores();
    const QStringList documentos = DocumentosDoMes();
    Segurar(kPadrao);

    ObservadorDeEspera observador;
    execucao->DefinirObservador(&observador);
    const QString aguardando
        = QStringLiteral("Aguardando outra estação liberar o controle de documentos da entidade 0001…");
    QElapsedTimer relogio;
    relogio.start();
    qint64 fecharEm = -1;
    observador.aCada = [&] {
        // "Fechar" once the wait naming the holder was shown for three seconds or more, up to at
        // least its fourth (or, failing that, at 20 s): on a busy machine the holder may be named
        // only in the wait's third second. The holder lets go a while after, so that a run that did
        // not stop goes on and numbers.
        const QList<int> mostrados = observador.Segundos(aguardando);
        if (fecharEm < 0
            && ((observador.ultimoArquivo.startsWith(aguardando) && mostrados.size() >= 3
                    && mostrados.last() >= 4)
                || relogio.elapsed() > 20000)) {
            fecharEm = relogio.elapsed();
            execucao->Estado().Fechar = true;
        }
        if (fecharEm >= 0 && relogio.elapsed() - fecharEm > 5000)
            Soltar();
    };
    const TExecucaoGeracao::Resultado resultado = execucao->BtnConfirmaClick(EscolhasDeMarco());
    const qint64 terminou = relogio.elapsed();
    execucao->DefinirObservador(nullptr);
    Soltar();
    outra.Close();

    ASSERT_GE(fecharEm, 0);
    EXPECT_LT(terminou - fecharEm, 2000) << "Fechar levou " << (terminou - fecharEm) << " ms";
    EXPECT_EQ(resultado, TExecucaoGeracao::Resultado::Parada);
    const QList<int> segundos = observador.Segundos(aguardando);
    ASSERT_GE(segundos.size(), 3) << observador.rotulos.join(u'\n').toStdString();
    EXPECT_TRUE(std::is_sorted(segundos.begin(), segundos.end()));
    EXPECT_GE(segundos.last(), 4);
    EXPECT_TRUE(std::any_of(observador.rotulos.begin(), observador.rotulos.end(), [&](const QString& r) {
        return r.startsWith(aguardando)
            && r.contains(QStringLiteral("|Em uso por: usuário QDLGORV8, estação "))
            && r.contains(QStringLiteral("Aguardando desde "));
    })) << observador.rotulos.join(u'\n').toStdString();
    ASSERT_FALSE(dialogos->records.isEmpty());
    EXPECT_TRUE(dialogos->records.last().text.startsWith(
        QStringLiteral("A geração foi interrompida pelo botão \"Fechar\" enquanto aguardava outra estação "
                       "liberar o controle de documentos da entidade 0001.")))
        << dialogos->records.last().text.toStdString();
    EXPECT_EQ(Contadores(), contadores);
    EXPECT_EQ(DocumentosDoMes(), documentos);
    const QString saida = EscolhasDeMarco().Local + QStringLiteral("BALANCETE");
    EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}

// A server that stops answering (its process frozen) while the run waits on it: the window says
// the server does not answer, and "Fechar" ends the run within two seconds all the same.
TEST_F(EsperaPeloContador, ServidorQueNaoRespondeEFecharTerminaEmDoisSegundos)
{
    auto execucao = ExecucaoComAjustes();
    const auto ajustar = execucao->Ganchos().AjustarBaseDados;
    execucao->Ganchos().AjustarBaseDados = [&](TExecucaoGeracao& e) {
        servidor.Congelar();
        ajustar(e);
    };
    DescongelarAoFim vigia(servidor);

    ObservadorDeEspera observador;
    execucao->DefinirObservador(&observador);
    const QString semResposta = QStringLiteral("O servidor da base de dados não responde…");
    QElapsedTimer relogio;
    relogio.start();
    qint64 fecharEm = -1;
    observador.aCada = [&] {
        if (fecharEm < 0 && (observador.ultimoArquivo.startsWith(semResposta) || relogio.elapsed() > 25000)) {
            fecharEm = relogio.elapsed();
            execucao->Estado().Fechar = true;
        }
    };
    const TExecucaoGeracao::Resultado resultado = execucao->BtnConfirmaClick(EscolhasDeMarco());
    const qint64 terminou = relogio.elapsed();
    vigia.Terminar();
    execucao->DefinirObservador(nullptr);

    ASSERT_GE(fecharEm, 0);
    EXPECT_LT(terminou - fecharEm, 2000) << "Fechar levou " << (terminou - fecharEm) << " ms";
    EXPECT_LT(fecharEm, 15000) << observador.rotulos.join(u'\n').toStdString();
    EXPECT_EQ(resultado, TExecucaoGeracao::Resultado::Parada);
    EXPECT_TRUE(std::any_of(observador.rotulos.begin(), observador.rotulos.end(), [&](const QString& r) {
        return r.startsWith(semResposta) && r.contains(QStringLiteral("Aguardando desde "));
    })) << observador.rotulos.join(u'\n').toStdString();
    ASSERT_FALSE(dialogos->records.isEmpty());
    EXPECT_TRUE(dialogos->records.last().text.startsWith(QStringLiteral(
        "A geração foi interrompida pelo botão \"Fechar\" enquanto aguardava o servidor da base "
        "de dados, que não respondia.")))
        << dialogos->records.last().text.toStdString();
    // The connection was given up: the next use connects again and finds the server at work.
    EXPECT_FALSE(DM->Conexao.Connected());
    servidor.Descongelar();
    EXPECT_EQ(QuemEstaConectado().value(0), kPadrao.usuario);
}

} // namespace SICOM_UNITY_ID
