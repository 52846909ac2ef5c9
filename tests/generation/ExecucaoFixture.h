/*
 * Test fixture for the generation run. SetUp builds a temporary tree (exe, aux, base/ARQ2017,
 * saida), writes GORV.INI and TIPO_ORGAO.XML, empties the run's tables in a suite-wide embedded
 * database and seeds one municipality with three entities. It also blanks every registered file
 * routine except IDE and REC, so CTB stays empty unless ComCtb registers it. Those routines read
 * their behaviour from, and count their calls in, the single RotinaFalsa returned by
 * rotinaFalsa(), which SetUp resets. JanelaGravada records what the run asks of its window. A test
 * adjusts escolhas, may call ComCtb or LigarZip, then drives execucao.
 */
#pragma once

// A small municipality in a fresh embedded database, a GORV.INI pointing at a temporary data
// folder with TIPO_ORGAO.XML, an output folder, scripted dialogs, and two tiny file routines
// (IDE and REC) registered in the run's list whose behaviour each test chooses.

#include "common/TestDatabase.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/data/Statement.h"
#include "generation/ArquivoTextoSicom.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/RotinasArquivos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sicom::test {

// What the test's REC routine does in the middle of its file.
struct RotinaFalsa
{
    // ErroReferencia: an error of the file's own (a reference table the routine cannot read);
    // ErroDisco: the disk refuses the file, which ends the run.
    enum class Acao { Nada, Advertencia, Erro, Parar, PararNoMeio, ErroReferencia, ErroDisco, QuedaBanco };
    // The default Nada makes REC write its one line and close normally.
    Acao acao = Acao::Nada;
    // Both counters are reset by SetUp, so tests can check how many times each routine ran in the
    // current test.
    int chamadasIde = 0;
    int chamadasRec = 0;
    std::function<void(ContextoRotina&)> extra; // runs in IDE, before its file is closed
};

// Function-local static: the registered routines receive only a ContextoRotina, so this is how
// they reach per-test settings.
inline RotinaFalsa& rotinaFalsa()
{
    static RotinaFalsa r;
    return r;
}

inline void RotinaIde(ContextoRotina& contexto)
{
    ++rotinaFalsa().chamadasIde;
    TGeraSicom& gera = contexto.Gera();
    contexto.Estado().NomeARQ = QStringLiteral("IDE");
    // When Criar_Arquivo returns false the routine writes nothing and never calls Fechar_Arquivo;
    // REC and CTB follow the same pattern.
    if (!gera.Criar_Arquivo())
        return;
    gera.GravaLinha(QStringLiteral("10") + gera.Ret(QStringLiteral("S"), contexto.Estado().CodMunic, 5));
    // The hook runs after the record is written and before the close, so it sees the file open.
    if (rotinaFalsa().extra)
        rotinaFalsa().extra(contexto);
    gera.Fechar_Arquivo(0);
}

inline void RotinaRec(ContextoRotina& contexto)
{
    ++rotinaFalsa().chamadasRec;
    TGeraSicom& gera = contexto.Gera();
    EstadoGeracao& estado = contexto.Estado();
    // The name carries MesAno, so the REC file name follows the chosen month.
    estado.NomeARQ = QStringLiteral("REC") + estado.MesAno;
    if (!gera.Criar_Arquivo())
        return;
    estado.DescrREG = QStringLiteral("10 – Receitas");
    gera.GravaLinha(QStringLiteral("10") + gera.Ret(QStringLiteral("S"), QStringLiteral("RECEITA"), 152)
        + gera.Ret(QStringLiteral("N"), QString::number(estado.Seq), 6));
    switch (rotinaFalsa().acao) {
    case RotinaFalsa::Acao::Nada:
        break;
    case RotinaFalsa::Acao::Advertencia:
        // Differs from Erro only in raising estado.Advertencia before the same Log call, letting
        // tests compare how the run treats each.
        estado.Advertencia = true;
        gera.Log(
            estado.Arq, QStringLiteral("Campo"), QStringLiteral("Aviso de teste"), QStringLiteral("Nada"), 1);
        break;
    case RotinaFalsa::Acao::Erro:
        gera.Log(
            estado.Arq, QStringLiteral("Campo"), QStringLiteral("Erro de teste"), QStringLiteral("Nada"), 1);
        break;
    case RotinaFalsa::Acao::Parar:
        estado.Fechar = true; // as the window's "Fechar" does in the middle of a file
        break;
    case RotinaFalsa::Acao::PararNoMeio:
        estado.Fechar = true;
        gera.PassoParcial(); // the stop reaches the file before its end: it is discarded
        break;
    case RotinaFalsa::Acao::ErroReferencia:
        gera.Valida_Campos_Arquivos(QStringLiteral("100000"), QStringLiteral("F"));
        break;
    case RotinaFalsa::Acao::ErroDisco:
        // Thrown before Fechar_Arquivo, so the file is still open when the exception leaves the
        // routine.
        throw ErroArquivo(
            QStringLiteral("Não foi possível gravar o arquivo %1: disco cheio.").arg(estado.Arq));
    case RotinaFalsa::Acao::QuedaBanco: {
        // Another attachment throws this one out, as a server restart would.
        fb::Connection outra;
        // A second connection as SYSDBA to the same database file the run's connection uses.
        fb::ConnectParams params;
        params.database = DM->Conexao.Settings().database;
        params.user = QStringLiteral("SYSDBA");
        outra.Open(params);
        {
            fb::Transaction transacao(outra);
            // In Firebird, deleting rows of MON$ATTACHMENTS disconnects those attachments; every
            // one but this connection goes, including DM->Conexao.
            fb::Statement(transacao,
                QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"))
                .Execute(transacao);
            transacao.Commit();
        }
        outra.Close();
        // The next query on the run's own dataset then meets the lost connection.
        gera.ExecutaSQL(QStringLiteral("SELECT FICHA FROM RECDIS"), DM->CdsAux);
        break;
    }
    }
    // Reached only by the cases that do not throw.
    gera.Fechar_Arquivo();
}

// The last file of Annex II, for tests that need a file after REC.
inline void RotinaCtb(ContextoRotina& contexto)
{
    TGeraSicom& gera = contexto.Gera();
    contexto.Estado().NomeARQ = QStringLiteral("CTB") + contexto.Estado().MesAno;
    if (!gera.Criar_Arquivo())
        return;
    gera.Fechar_Arquivo();
}

// Records what the run asks of its window.
class JanelaGravada : public IJanelaGeracao
{
public:
    void FocarTipo() override { chamadas << QStringLiteral("FocarTipo"); }
    void EscolherPasta() override { chamadas << QStringLiteral("EscolherPasta"); }
    void HabilitarConfirmar(bool h) override
    {
        // Keeps the last value requested; starts true.
        confirmar = h;
        chamadas << (h ? QStringLiteral("Habilitar") : QStringLiteral("Desabilitar"));
    }
    void HabilitarFocarMes() override { chamadas << QStringLiteral("FocarMes"); }
    void FocarEntidade() override { chamadas << QStringLiteral("FocarEntidade"); }
    void MostrarLogErros() override { chamadas << QStringLiteral("MostrarLogErros"); }
    // Each call replaces the lines, so only the latest analysis is kept.
    void MostrarAnalise(const QStringList& linhas) override { analise = linhas; }

    QStringList chamadas;
    QStringList analise;
    bool confirmar = true;
};

class ExecucaoFixture : public ::testing::Test
{
protected:
    // One database per suite; SetUp clears and reseeds the tables for each test.
    static void SetUpTestSuite() { banco = new TestDatabase(TestDatabase::Schema::Full); }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }

    void SetUp() override
    {
        // An ASSERT failing in SetUp skips the test body.
        ASSERT_TRUE(EsquemaDisponivel());
        ASSERT_TRUE(pasta.isValid());
        DM->SetConnectionOverride(banco->Settings());
        for (const char* sub : { "exe", "aux", "base/ARQ2017", "saida" })
            QDir().mkpath(pasta.filePath(QLatin1String(sub)));
        DefinirPastaExecutavel(pasta.filePath(QStringLiteral("exe")));
        DefinirPastaArquivosAuxiliares(pasta.filePath(QStringLiteral("aux")));
        // CRLF line endings, and the base path ends in a slash.
        Escrever(pasta.filePath(QStringLiteral("exe/GORV.INI")),
            QStringLiteral("[GORV]\r\nAno=2017\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/\r\n")
                .arg(pasta.filePath(QStringLiteral("base"))));
        Escrever(PastaDados() + QStringLiteral("TIPO_ORGAO.XML"), QStringLiteral("<DATAPACKET/>"));

        // Cleared before seeding so rows from earlier tests cannot leak in.
        for (const char* tabela : { "TCE_ENVIO", "LOG_PRESTACAO_CONTAS", "RECDIS", "TABEMPRESA", "CADCLI" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        banco->Execute(
            QStringLiteral("INSERT INTO CADCLI (MEXER, EST, CLNT1, COD_MUNIC, CONTATCE, TCEMS_ZIPAR, "
                           "TCEMS_EXTRA) VALUES ('2017', 'MS', 'MUNICIPIO', 91, 'N', '0', '')"));
        const QString entidade = QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, COD_UNID, "
                                                "TIPO_TCE, TRAVA) VALUES (?, ?, ?, ?, ?, ?)");
        // Entity 1 has TRAVA 2017-06-30, entity 2 has no COD_UNID and TRAVA 2017-06-15, and entity
        // 3 has no TRAVA.
        banco->Execute(entidade, { 1, "PREFEITURA MUNICIPAL", 1, 1, "1", QDate(2017, 6, 30) });
        banco->Execute(entidade, { 2, "CAMARA MUNICIPAL", 7, QVariant(), "2", QDate(2017, 6, 15) });
        banco->Execute(entidade, { 3, "FUNDO SEM DIARIO", 3, 1, "3", QVariant() });

        // Also clears extra and acao left by the previous test.
        rotinaFalsa() = RotinaFalsa();
        // Only the test's own routines run, whatever routines the list holds by now.
        for (Anexo anexo : { Anexo::I, Anexo::II })
            for (const QString& codigo : OrdemArquivos(anexo))
                RegistrarRotinaArquivo(anexo, codigo, RotinaArquivo());
        RegistrarRotinaArquivo(Anexo::II, QStringLiteral("IDE"), RotinaIde);
        RegistrarRotinaArquivo(Anexo::II, QStringLiteral("REC"), RotinaRec);
        RegistrarRotinaArquivo(Anexo::I, QStringLiteral("IDE"), RotinaIde);

        execucao = std::make_unique<TExecucaoGeracao>(&janela);
        for (const QString& linha : { QStringLiteral("IDE   - IDENTIFICAÇÃO DO MUNICÍPIO"),
                 QStringLiteral("REC   - ARQUIVO DAS RECEITAS"),
                 QStringLiteral("BLC   - ARQUIVO DO BALANCETE CONTÁBIL (vetado)") })
            execucao->Estado().CheckTXT.append({ linha, !linha.startsWith(u'B'), !linha.startsWith(u'B') });
        escolhas.IndiceTipo = 1;
        escolhas.TextoTipo = QStringLiteral("SUBANEXO II - BALANCETES");
        escolhas.Local = Saida();
        escolhas.Orgao = QStringLiteral("01");
        escolhas.Unidade = QStringLiteral("01");
        // Zero-based: index 5 is June, matching TextoMes.
        escolhas.IndiceMes = 5;
        escolhas.TextoMes = QStringLiteral("06 - JUNHO");
        escolhas.IndiceEntidade = 0;
        escolhas.TextoEntidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL");
        // Seeds a TCE_ENVIO row for entity 1 with MES 5.
        RegistrarEnvio(1, 5);
    }

    void TearDown() override
    {
        // The run is destroyed before the routine list and folders it uses are restored.
        execucao.reset();
        RestaurarRotinasArquivos();
        DefinirPastaArquivosAuxiliares(QString());
        DefinirPastaExecutavel(QString());
        // Rolls back any transaction a test left open on the shared connection.
        if (DM && DM->Conexao.InTransaction())
            DM->Conexao.Rollback();
    }

    static void Escrever(const QString& caminho, const QString& texto)
    {
        QFile arquivo(caminho);
        // In gtest, an ASSERT inside a helper returns only from the helper; the caller keeps going
        // unless it checks for failure.
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(texto.toUtf8());
    }

    void RegistrarEnvio(int empresa, int mes)
    {
        banco->Execute(
            QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES ('MS', ?, "
                           "2017, ?, CURRENT_DATE)"),
            { empresa, mes });
    }

    // CTB ticked in the file list and written by RotinaCtb.
    void ComCtb()
    {
        execucao->Estado().CheckTXT.append(
            { QStringLiteral("CTB   - ARQUIVO DAS CONTAS BANCÁRIAS"), true, true });
        // CTB is appended after the unticked BLC line and registered after SetUp's blanking, so it
        // is the only extra routine.
        RegistrarRotinaArquivo(Anexo::II, QStringLiteral("CTB"), RotinaCtb);
    }

    // Updates the single CADCLI row seeded in SetUp.
    void LigarZip() { banco->Execute(QStringLiteral("UPDATE CADCLI SET TCEMS_ZIPAR = '1'")); }

    // The trailing slash lets callers append file names directly.
    QString PastaDados() const { return pasta.filePath(QStringLiteral("base/ARQ2017")) + u'/'; }
    QString Saida() const { return pasta.filePath(QStringLiteral("saida")) + u'/'; }
    QString Balancete(const QString& nome = QString()) const
    {
        // With no name this returns the BALANCETE folder itself.
        return Saida() + QStringLiteral("BALANCETE/") + nome;
    }
    QString LogErros() const { return pasta.filePath(QStringLiteral("aux/LOG_ERROS.XML")); }
    int LinhasLogPrestacao() const
    {
        // Counts rows added since SetUp emptied the table.
        return banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM LOG_PRESTACAO_CONTAS")).toInt();
    }

    static TestDatabase* banco;
    QTemporaryDir pasta;
    // Keeps the scripted dialogs active for the whole test.
    ScopedScriptedDialogs dialogos;
    JanelaGravada janela;
    std::unique_ptr<TExecucaoGeracao> execucao;
    EscolhasGeracao escolhas;
};

// An inline static member definition, so the header can be included by several test files.
inline TestDatabase* ExecucaoFixture::banco = nullptr;

} // namespace sicom::test
