// Rows that a filter on a code or a flag, a join to a register whose row is missing, or a
// commitment's date or number would keep out of the files: on a copy of the clean demo, each
// perturbed in one row, the whole remittance names the row (in the error log or the analysis)
// and never ends as a plain success. The clean copy itself ends as one but for the warning on its
// March deduction without receipt (its only entry), so the other entries come from the
// perturbation alone.

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/Zip.h"
#include "core/data/BaseDados.h"
#include "core/data/ContagemConsultas.h"
#include "db/tools/DemoAlteracoes.h"
#include "db/tools/DemoDatabase.h"
#include "db/tools/DemoPlanejamento.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/RegistroComoOPrograma.h"
#include "generation/RemessaSemJanela.h"
#include "generation/RotinasArquivos.h"
#include "generation/TabelaTrailers.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

const QDate kInicioMarco(2017, 3, 1);
const QDate kFimMarco(2017, 3, 31);

// What a run showed: its log entries ("file: description"), the analysis and the dialogs' texts.
struct Execucao
{
    QStringList log;
    QStringList analise;
    QStringList mensagens;
    QVector<LinhaListaArquivo> arquivos; // the run's file list
    QString Tudo() const { return (log + analise).join(u'\n'); }
};

// A value of the first row of a query on the database in use.
QVariant Valor(const QString& sql, const QVariantList& parametros, const char* coluna)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsLinhaDoCaso"));
    consulta.Open(sql, parametros);
    EXPECT_FALSE(consulta.IsEmpty()) << sql.toStdString();
    const QVariant valor
        = consulta.IsEmpty() ? QVariant() : consulta.FieldByName(QLatin1String(coluna)).Value();
    consulta.Close();
    return valor;
}

// The entity's commitments of March on budget lines, neither reinforcements nor annulments,
// liquidated in March: what EMP, LQD and OPS all carry.
const QString kEmpenhosDoMes = QStringLiteral(
    "SELECT E.PKEMP, E.NEMPG, E.FICHA FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = 1 AND D.EXTRA = 'N' AND COALESCE(D.BALCO, '') NOT LIKE '3211%' AND E.VADEM > 0 "
    "AND E.REFORCO = 'N' AND E.PKEMPA IS NULL AND E.DATAE BETWEEN ? AND ? "
    "AND EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP AND S.DATAE BETWEEN ? AND ?) "
    "ORDER BY E.PKEMP");

class LinhasNomeadas : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        DemoDatabaseOptions opcoes;
        opcoes.outputFolder = pasta->filePath(QStringLiteral("base"));
        opcoes.iniPath = pasta->filePath(QStringLiteral("exe/GORV.INI"));
        opcoes.schemaPath = QStringLiteral(SICOM_DB_DIR "/schema.sql");
        QDir().mkpath(QFileInfo(opcoes.iniPath).absolutePath());
        const DemoDatabaseResult resultado = DemoDatabase::Generate(opcoes);
        original = new QString(resultado.databasePath);
        exe = new QString(QFileInfo(opcoes.iniPath).absolutePath());
        anterior = DM;
    }

    static void TearDownTestSuite()
    {
        delete original;
        delete exe;
        delete pasta;
        original = exe = nullptr;
        pasta = nullptr;
    }

    void SetUp() override
    {
        QDir().mkpath(pasta->filePath(QStringLiteral("aux")));
        DefinirPastaArquivosAuxiliares(pasta->filePath(QStringLiteral("aux")));
        DefinirPastaExecutavel(*exe);
        test::RegistrarComoOPrograma();
    }

    void TearDown() override
    {
        if (dm) {
            dm->Conexao.Close();
            dm.reset();
        }
        DM = anterior;
        test::DesfazerRegistroDoPrograma();
        DefinirPastaArquivosAuxiliares(QString());
        DefinirPastaExecutavel(QString());
    }

    // A fresh copy of the clean demo, connected.
    void Copiar(const QString& nome)
    {
        const QString copia = pasta->filePath(nome + QStringLiteral(".FDB"));
        ASSERT_TRUE(QFile::copy(*original, copia));
        ConnectionSettings conexao;
        conexao.year = QString::number(DemoDatabase::Year);
        conexao.database = copia;
        conexao.user = QStringLiteral("SYSDBA");
        if (!dm)
            dm = std::make_unique<TDM>(conexao);
        DM = dm.get();
        DM->SetConnectionOverride(conexao);
    }

    // preparar: what the test sets on the run before it starts.
    Execucao Rodar(
        Anexo anexo, const QString& nome, const std::function<void(TExecucaoGeracao&)>& preparar = {})
    {
        dialogos->records.clear();
        const QString saida = pasta->filePath(QStringLiteral("saida/") + nome);
        QDir().mkpath(saida);
        if (anexo == Anexo::I)
            PlaceDemoLawDocuments(saida + QStringLiteral("/PPA_LDO_LOA"), false);
        else
            PlaceDemoAlterationLawDocuments(saida + QStringLiteral("/BALANCETE"), 3, false);
        Execucao execucao;
        JanelaSemTela janela;
        TExecucaoGeracao run(&janela);
        MarcarTodosArquivos(run, anexo);
        if (preparar)
            preparar(run);
        run.BtnConfirmaClick(
            EscolhasSemJanela(anexo, saida, anexo == Anexo::I ? 0 : 1, anexo == Anexo::I ? 0 : 3));
        ClientDataSet& log = run.Gera().CdsLog();
        for (log.First(); !log.Eof(); log.Next())
            execucao.log << log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() + QStringLiteral(": ")
                    + log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        execucao.analise = janela.Analise;
        execucao.arquivos = run.Gera().LstArqs();
        for (const ScriptedDialogs::Record& registro : dialogos->records)
            execucao.mensagens << registro.text;
        return execucao;
    }

    static inline QTemporaryDir* pasta = nullptr;
    static inline QString* original = nullptr;
    static inline QString* exe = nullptr;
    static inline TDM* anterior = nullptr;
    std::unique_ptr<TDM> dm;
    ScopedScriptedDialogs dialogos;
};

const QString kSucesso = QStringLiteral("Arquivos Gerados com Sucesso!");
const QString kAdvertencias
    = QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!");

// The demo's March holds an order settled only through deductions, whose cash-book row is a
// deduction without the deduction's receipt: the check before the run names it, as a warning, and
// it is the clean copy's only entry.
bool SoDescontosSemReceita(const QStringList& log)
{
    return !log.isEmpty() && std::all_of(log.cbegin(), log.cend(), [](const QString& linha) {
        return linha.startsWith(QStringLiteral("CTB: O lançamento \""))
            && linha.contains(QStringLiteral("é um desconto (DESCON) sem a sua"));
    });
}

// A box of the run begins with this text: the demo's months are registered as sent, so the box
// goes on to say so.
bool Comeca(const QStringList& mensagens, const QString& inicio)
{
    return std::any_of(mensagens.cbegin(), mensagens.cend(),
        [&inicio](const QString& texto) { return texto.startsWith(inicio); });
}

// The run ended in plain success (and, for a month registered as sent, said so).
bool TerminouComSucesso(const QStringList& mensagens)
{
    return Comeca(mensagens, kSucesso);
}

TEST_F(LinhasNomeadas, CopiaLimpaTerminaComoSucesso)
{
    Copiar(QStringLiteral("limpa"));
    const Execucao execucao = Rodar(Anexo::II, QStringLiteral("limpa"));
    EXPECT_TRUE(SoDescontosSemReceita(execucao.log)) << execucao.Tudo().toStdString();
    EXPECT_TRUE(execucao.analise.isEmpty()) << execucao.Tudo().toStdString();
    EXPECT_TRUE(Comeca(execucao.mensagens, kAdvertencias)) << execucao.mensagens.join(u'\n').toStdString();
}

// Each case perturbs one row of its own copy and returns the texts its entry must hold.
struct Caso
{
    const char* nome;
    Anexo anexo;
    std::function<QStringList()> perturbar;
};

TEST_F(LinhasNomeadas, CadaLinhaDeixadaDeForaNomeadaNaRemessa)
{
    const QVariantList marco { kInicioMarco, kFimMarco, kInicioMarco, kFimMarco };
    const auto empenho = [&marco](const char* coluna) { return Valor(kEmpenhosDoMes, marco, coluna); };
    // The first payment-split row of March of a budget order of the city hall.
    const auto rateio = [](const char* coluna) {
        return Valor(QStringLiteral(
                         "SELECT FIRST 1 R.ID, R.ORDPG, R.ORDPGSEQ, R.NEMPG, R.PKEMP, R.NUMSUB "
                         "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES C ON C.PKEMP = R.PKEMP "
                         "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                         "WHERE D.EMPRESA = 1 AND D.EXTRA = 'N' AND R.VALOR > 0 AND R.DTLAN BETWEEN ? AND ? "
                         "ORDER BY R.ID"),
            { kInicioMarco, kFimMarco }, coluna);
    };
    // The first budget receipt of March of the city hall.
    const auto receita = [] {
        return Valor(QStringLiteral("SELECT FIRST 1 R.NLANC FROM RECEIT R INNER JOIN RECDIS D "
                                    "ON D.FICHA = R.FICHA WHERE D.EMPRESA = 1 AND D.EXTRA = 'N' "
                                    "AND R.DTLAN BETWEEN ? AND ? ORDER BY R.NLANC"),
            { kInicioMarco, kFimMarco }, "NLANC");
    };
    const auto executar = [](const QString& sql, const QVariantList& parametros) {
        EXPECT_EQ(DM->Conexao.ExecuteDirect(sql, parametros), 1) << sql.toStdString();
    };
    const Caso casos[] = {
        { "reforco-minusculo", Anexo::II,
            [&] {
                const QVariant pkemp = empenho("PKEMP");
                const QString numero = empenho("NEMPG").toString();
                executar(QStringLiteral("UPDATE DESPES SET REFORCO = 'n' WHERE PKEMP = ?"), { pkemp });
                return QStringList { QStringLiteral("Codigos: Empenho ") + numero + u' ',
                    QStringLiteral(" Ent: 1 com o valor \"n\"") };
            } },
        { "extra-da-despesa-minusculo", Anexo::II,
            [&] {
                const QVariant ficha = empenho("FICHA");
                executar(QStringLiteral("UPDATE DESDIS SET EXTRA = 'n' WHERE FICHA = ?"), { ficha });
                return QStringList { QStringLiteral("Codigos: Ficha de Despesa ") + ficha.toString()
                    + QStringLiteral(" Ent: 1 com o valor \"n\"") };
            } },
        { "extra-da-despesa-nulo", Anexo::II,
            [&] {
                const QVariant ficha = empenho("FICHA");
                executar(QStringLiteral("UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = ?"), { ficha });
                return QStringList { QStringLiteral("Codigos: Ficha de Despesa ") + ficha.toString()
                    + QStringLiteral(" Ent: 1 sem valor") };
            } },
        { "extra-da-receita-minusculo", Anexo::II,
            [&] {
                const QVariant ficha
                    = Valor(QStringLiteral("SELECT FIRST 1 D.FICHA FROM RECDIS D WHERE D.EMPRESA = 1 "
                                           "AND D.EXTRA = 'N' AND EXISTS (SELECT 1 FROM RECEIT R "
                                           "WHERE R.FICHA = D.FICHA AND R.DTLAN BETWEEN ? AND ?) "
                                           "ORDER BY D.FICHA"),
                        { kInicioMarco, kFimMarco }, "FICHA");
                executar(QStringLiteral("UPDATE RECDIS SET EXTRA = 'n' WHERE FICHA = ?"), { ficha });
                return QStringList { QStringLiteral("Codigos: Ficha de Receita ") + ficha.toString()
                    + QStringLiteral(" Ent: 1 com o valor \"n\"") };
            } },
        { "modalidade-apos-branco", Anexo::II,
            [&] {
                const QVariant processo = Valor(QStringLiteral("SELECT FIRST 1 PROCLIC FROM CADLIC "
                                                               "WHERE LICIT = 'DISPENSA' ORDER BY NUMLIC"),
                    {}, "PROCLIC");
                executar(
                    QStringLiteral("UPDATE CADLIC SET LICIT = ' DISPENSA' WHERE PROCLIC = ?"), { processo });
                return QStringList { QStringLiteral("Codigos: Licitação ") + processo.toString(),
                    QStringLiteral(" com o valor \" DISPENSA\"") };
            } },
        { "acao-do-plano-minuscula", Anexo::I,
            [&] {
                const QVariant id = Valor(
                    QStringLiteral("SELECT FIRST 1 ID FROM PPA_ACOES WHERE TIPO_LANC = 'NV' ORDER BY ID"), {},
                    "ID");
                executar(QStringLiteral("UPDATE PPA_ACOES SET TIPO_LANC = 'nv' WHERE ID = ?"), { id });
                return QStringList { QStringLiteral("Codigos: Ação (Programa/Proj.Ativ.) "),
                    QStringLiteral("com o valor \"nv\"") };
            } },
        { "empenho-fora-do-exercicio", Anexo::II,
            [&] {
                const QVariant pkemp = empenho("PKEMP");
                const QString numero
                    = QStringLiteral("%1").arg(empenho("NEMPG").toInt(), 6, 10, QLatin1Char('0'));
                executar(QStringLiteral("UPDATE DESPES SET DATAE = ? WHERE PKEMP = ?"),
                    { QDate(2018, 3, 10), pkemp });
                return QStringList { QStringLiteral("Empenho: ") + numero, QStringLiteral("Data: 10/03/2018"),
                    QStringLiteral("fora do exercício de 2017") };
            } },
        { "anulacao-sem-empenho", Anexo::II,
            [&] {
                const QVariant pkemp
                    = Valor(QStringLiteral("SELECT FIRST 1 A.PKEMP FROM DESPES A INNER JOIN DESDIS D "
                                           "ON D.FICHA = A.FICHA WHERE D.EMPRESA = 1 AND "
                                           "D.EXTRA = 'N' AND A.VADEM < 0 AND A.PKEMPA IS NOT NULL "
                                           "AND A.DATAE BETWEEN ? AND ? ORDER BY A.PKEMP"),
                        { kInicioMarco, kFimMarco }, "PKEMP");
                const QVariant numero
                    = Valor(QStringLiteral("SELECT NEMPG FROM DESPES WHERE PKEMP = ?"), { pkemp }, "NEMPG");
                executar(QStringLiteral("UPDATE DESPES SET PKEMPA = NULL WHERE PKEMP = ?"), { pkemp });
                return QStringList { QStringLiteral("ANL0317.TXT: O Empenho \"") + numero.toString() + u'"',
                    QStringLiteral("não informa o empenho que anula") };
            } },
        { "dois-empenhos-com-um-numero", Anexo::II,
            [&] {
                SqlDataSet dois(DM->Conexao, QStringLiteral("CdsDoisEmpenhos"));
                dois.Open(kEmpenhosDoMes, marco);
                const QVariant numero = dois.FieldByName(QStringLiteral("NEMPG")).Value();
                dois.Next();
                EXPECT_FALSE(dois.Eof());
                const QVariant segundo = dois.FieldByName(QStringLiteral("PKEMP")).Value();
                dois.Close();
                executar(QStringLiteral("UPDATE DESPES SET NEMPG = ? WHERE PKEMP = ?"), { numero, segundo });
                return QStringList { QStringLiteral("EMP0317.TXT: Os Empenhos de "),
                    QStringLiteral(" têm o mesmo número \"") + numero.toString()
                        + QStringLiteral("\" no mês.") };
            } },
        // Rows a file reads through a join to a register whose row is missing.
        { "ordem-de-pagamento-apagada", Anexo::II,
            [&] {
                const QVariant ordem = rateio("ORDPG");
                const QString numero = rateio("ORDPGSEQ").toString();
                executar(QStringLiteral("DELETE FROM ORDPAG WHERE ORDPG = ?"), { ordem });
                return QStringList { QStringLiteral("OPS: O rateio de pagamento da Ordem de Pagamento \"")
                        + numero + QStringLiteral("\" do Empenho \"") + rateio("NEMPG").toString() + u'"',
                    QStringLiteral(" Ent: 1 tem a ordem de pagamento de código \"") + ordem.toString()
                        + QStringLiteral("\", que não existe no cadastro, e ficaria fora do arquivo.") };
            } },
        { "detalhamento-da-conta-do-pagamento-apagado", Anexo::II,
            [&] {
                executar(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET CONTAD = 987654 WHERE ID = ?"),
                    { rateio("ID") });
                return QStringList { QStringLiteral("OPS: O rateio de pagamento da Ordem de Pagamento \"")
                        + rateio("ORDPGSEQ").toString(),
                    QStringLiteral(
                        "tem o detalhamento da conta corrente de código \"987654\", que não existe") };
            } },
        { "entidade-do-pagamento-nula", Anexo::II,
            [&] {
                executar(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET EMPRESA = NULL WHERE ID = ?"),
                    { rateio("ID") });
                return QStringList { QStringLiteral("OPS: O rateio de pagamento da Ordem de Pagamento \"")
                        + rateio("ORDPGSEQ").toString(),
                    QStringLiteral(" Ent: 1 não informa a entidade, e ficaria fora do arquivo.") };
            } },
        { "ficha-extra-do-pagamento-fora-do-cadastro", Anexo::II,
            [&] {
                const QVariant ficha = Valor(
                    QStringLiteral("SELECT FIRST 1 D.FICHA FROM RATEIO_PAGAMENTO R INNER JOIN DESPES C "
                                   "ON C.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                                   "WHERE D.EMPRESA = 1 AND D.EXTRA = 'S' AND D.BALCO NOT LIKE '3211%' "
                                   "AND R.DTLAN BETWEEN ? AND ? ORDER BY R.ID"),
                    { kInicioMarco, kFimMarco }, "FICHA");
                executar(QStringLiteral("UPDATE DESDIS SET FICHA_EXTRA = 424242 WHERE FICHA = ?"), { ficha });
                return QStringList { QStringLiteral("EXT: O rateio de pagamento da Ordem de Pagamento \""),
                    QStringLiteral("tem a ficha extra-orçamentária de código \"424242\", que não existe") };
            } },
        { "decreto-da-alteracao-fora-do-cadastro", Anexo::II,
            [&] {
                const QVariant lancamento = Valor(
                    QStringLiteral("SELECT FIRST 1 A.NLANC FROM DESALD A INNER JOIN DESDIS B "
                                   "ON B.FICHA = A.FICHA WHERE B.EMPRESA = 1 AND A.DTLAN BETWEEN ? AND ? "
                                   "ORDER BY A.NLANC"),
                    { kInicioMarco, kFimMarco }, "NLANC");
                executar(
                    QStringLiteral("UPDATE DESALD SET DECRETO = 'XX/99' WHERE NLANC = ?"), { lancamento });
                return QStringList { QStringLiteral("AOC: A alteração orçamentária do Lançamento \"")
                        + lancamento.toString() + u'"',
                    QStringLiteral("tem o decreto de código \"XX/99\", que não existe no cadastro") };
            } },
        { "detalhamento-da-transferencia-apagado", Anexo::II,
            [&] {
                const QVariant numero = Valor(
                    QStringLiteral("SELECT FIRST 1 T.NTRANSF FROM TRANSFERENCIA T WHERE T.EMPRESA = 1 "
                                   "AND T.DTLAN BETWEEN ? AND ? ORDER BY T.NTRANSF"),
                    { kInicioMarco, kFimMarco }, "NTRANSF");
                executar(QStringLiteral("UPDATE TRANSFERENCIA SET CONTADORIGEM = 31313 WHERE NTRANSF = ?"),
                    { numero });
                return QStringList { QStringLiteral("TRB: A transferência de número \"") + numero.toString()
                        + u'"',
                    QStringLiteral("tem o detalhamento da conta corrente de código \"31313\", que não existe "
                                   "no cadastro") };
            } },
        { "conta-da-receita-fora-do-cadastro", Anexo::II,
            [&] {
                const QVariant lancamento = receita();
                executar(QStringLiteral("UPDATE RECEIT SET CONTA = 'X99' WHERE NLANC = ?"), { lancamento });
                return QStringList { QStringLiteral("REC: A receita do Lançamento \"")
                        + lancamento.toString(),
                    QStringLiteral("tem a conta corrente de código \"X99\", que não existe no cadastro") };
            } },
        { "liquidacao-da-parcela-paga-apagada", Anexo::II,
            [&] {
                executar(QStringLiteral("UPDATE DESSUB SET NUMLIQ = 777 WHERE PKEMP = ? AND NUMSUB = ?"),
                    { rateio("PKEMP"), rateio("NUMSUB") });
                return QStringList { QStringLiteral("OPS: O rateio de pagamento da Ordem de Pagamento \"")
                        + rateio("ORDPGSEQ").toString() + QStringLiteral("\" do Empenho \"")
                        + rateio("NEMPG").toString() + u'"',
                    QStringLiteral("tem a liquidação de código \"777\", que não existe no cadastro") };
            } },
        // A commitment paid in February and annulled in March: March's AOP reads February's
        // payment through the account detail that is gone.
        { "detalhamento-do-pagamento-anterior-do-empenho-anulado-apagado", Anexo::II,
            [&] {
                const QString sql = QStringLiteral(
                    "SELECT FIRST 1 R.ID, R.ORDPGSEQ, R.NEMPG FROM DESPES A INNER JOIN DESDIS AD "
                    "ON AD.FICHA = A.FICHA INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = A.PKEMPA "
                    "WHERE A.TPEM = 'DA' AND AD.EMPRESA = 1 AND A.DATAE BETWEEN ? AND ? ORDER BY R.ID");
                const QVariantList mes { kInicioMarco, kFimMarco };
                const QDate fevereiro(2017, 2, 9);
                executar(
                    QStringLiteral("UPDATE RATEIO_PAGAMENTO SET DTLAN = ?, CONTAD = 987654 WHERE ID = ?"),
                    { fevereiro, Valor(sql, mes, "ID") });
                return QStringList { QStringLiteral("AOP: O rateio de pagamento da Ordem de Pagamento \"")
                        + Valor(sql, mes, "ORDPGSEQ").toString() + QStringLiteral("\" do Empenho \"")
                        + Valor(sql, mes, "NEMPG").toString() + QStringLiteral("\" de 09/02/2017 Ent: 1"),
                    QStringLiteral(
                        "tem o detalhamento da conta corrente de código \"987654\", que não existe") };
            } },
        // The receipt's revenue line is gone: its account tells whose it is.
        { "ficha-da-receita-apagada", Anexo::II,
            [&] {
                const QVariant lancamento = receita();
                executar(QStringLiteral("UPDATE RECEIT SET FICHA = 989898 WHERE NLANC = ?"), { lancamento });
                return QStringList { QStringLiteral("REC: A receita do Lançamento \"") + lancamento.toString()
                        + u'"',
                    QStringLiteral(" Ent: 1 tem a ficha de receita de código \"989898\", que não existe") };
            } },
        { "projeto-da-acao-fora-do-cadastro", Anexo::I,
            [&] {
                const QVariant id = Valor(QStringLiteral("SELECT MIN(ID) AS ID FROM PPA_ACOES"), {}, "ID");
                const QVariant programa = Valor(
                    QStringLiteral("SELECT PROGRAMA FROM PPA_ACOES WHERE ID = ?"), { id }, "PROGRAMA");
                executar(QStringLiteral("UPDATE PPA_ACOES SET PROJATIV = '9999' WHERE ID = ?"), { id });
                return QStringList { QStringLiteral("AMP: A ação (Programa/Proj.Ativ.) \"")
                        + programa.toString() + QStringLiteral("/9999\""),
                    QStringLiteral(
                        "tem o projeto/atividade de código \"9999\", que não existe no cadastro") };
            } },
        { "codigo-da-previsao-fora-do-cadastro", Anexo::I,
            [&] {
                const QVariant id = Valor(QStringLiteral("SELECT MIN(ID) AS ID FROM RECORC"), {}, "ID");
                const QVariant ficha
                    = Valor(QStringLiteral("SELECT FICHA FROM RECORC WHERE ID = ?"), { id }, "FICHA");
                executar(QStringLiteral("UPDATE RECORC SET CODRE = '9.9.9.9' WHERE ID = ?"), { id });
                return QStringList { QStringLiteral("REC: A previsão da receita da Ficha \"")
                        + ficha.toString(),
                    QStringLiteral("tem o código de receita de código \"9.9.9.9\", que não existe") };
            } },
        { "entidade-da-dotacao-fora-do-cadastro", Anexo::I,
            [&] {
                const QVariant id = Valor(QStringLiteral("SELECT MIN(ID) AS ID FROM DESORC"), {}, "ID");
                const QVariant ficha
                    = Valor(QStringLiteral("SELECT FICHA FROM DESORC WHERE ID = ?"), { id }, "FICHA");
                executar(QStringLiteral("UPDATE DESORC SET EMPRESA = 77 WHERE ID = ?"), { id });
                return QStringList { QStringLiteral("DSP: A dotação da despesa da Ficha \"")
                    + ficha.toString()
                    + QStringLiteral("\" Ent: 77 tem a entidade de código \"77\", que não existe") };
            } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Copiar(QString::fromLatin1(caso.nome));
        const QStringList esperados = caso.perturbar();
        const Execucao execucao = Rodar(caso.anexo, QString::fromLatin1(caso.nome));
        const QString tudo = execucao.Tudo();
        // The texts of one entry (or one analysis line).
        bool achado = false;
        for (const QString& linha : execucao.log + execucao.analise) {
            bool todos = true;
            for (const QString& esperado : esperados)
                todos = todos && linha.contains(esperado);
            achado = achado || todos;
        }
        EXPECT_TRUE(achado) << esperados.join(QLatin1String(" | ")).toStdString() << "\n"
                            << tudo.toStdString();
        EXPECT_FALSE(TerminouComSucesso(execucao.mensagens)) << tudo.toStdString();
    }
}

// The files of a run, by name: every entry of the remittance's archive.
QHash<QString, QByteArray> ArquivosDaRemessa(const QString& pasta)
{
    const QString zip = pasta + QStringLiteral("/BALANCETE/BALANCETE_03.zip");
    QHash<QString, QByteArray> arquivos;
    for (const EntradaZip& entrada : ListarZip(zip))
        arquivos.insert(entrada.Nome, LerEntradaZip(zip, entrada.Nome));
    return arquivos;
}

// Rows the old checks stopped the run on, though no file would lose them, and flags the files
// read in another case or after a blank: each on its own copy, the run goes through as a plain
// success and writes every file as the clean copy's run does. Before, each of these stopped the
// month (or Annex I), or changed CTB, OPS, EXT or a procurement file in silence.
TEST_F(LinhasNomeadas, LinhasQueNenhumArquivoPerdeNaoParam)
{
    const auto executar = [](const QString& sql, const QVariantList& parametros = {}) {
        EXPECT_GE(DM->Conexao.ExecuteDirect(sql, parametros), 1) << sql.toStdString();
    };
    // A copy of a table's row with some columns changed, under a new key.
    const auto copiar = [](const QString& tabela, const QString& chave, const QVariant& de,
                            const QHash<QString, QString>& trocas) {
        SqlDataSet colunas(DM->Conexao, QStringLiteral("CdsColunas"));
        colunas.Open(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_FIELDS "
                                    "WHERE RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION"),
            { tabela });
        QStringList nomes, valores;
        for (; !colunas.Eof(); colunas.Next()) {
            const QString nome = colunas.FieldByName(QStringLiteral("NOME")).AsString();
            nomes << nome;
            valores << (nome == chave ? QStringLiteral("(SELECT MAX(%1) + 1 FROM %2)").arg(chave, tabela)
                                      : trocas.value(nome, nome));
        }
        colunas.Close();
        EXPECT_EQ(
            DM->Conexao.ExecuteDirect(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = ?")
                                          .arg(tabela, nomes.join(u','), valores.join(u','), chave),
                { de }),
            1);
    };
    struct CasoSegue
    {
        const char* nome;
        Anexo anexo;
        std::function<void()> perturbar;
    };
    const CasoSegue casos[] = {
        { "acao-al-sem-projeto", Anexo::I,
            [&] {
                copiar(QStringLiteral("PPA_ACOES"), QStringLiteral("ID"),
                    Valor(QStringLiteral("SELECT MIN(ID) AS ID FROM PPA_ACOES"), {}, "ID"),
                    { { QStringLiteral("TIPO_LANC"), QStringLiteral("'AL'") },
                        { QStringLiteral("PROJATIV"), QStringLiteral("'9999'") } });
            } },
        { "receita-extra-com-conta-propria-desconhecida", Anexo::II,
            [&] {
                executar(QStringLiteral("UPDATE RECEIT SET CONTA = 'X99' WHERE NLANC = ?"),
                    { Valor(QStringLiteral("SELECT FIRST 1 R.NLANC FROM RECEIT R INNER JOIN RECDIS D "
                                           "ON D.FICHA = R.FICHA WHERE D.EMPRESA = 1 AND D.EXTRA = 'S' "
                                           "AND R.DTLAN BETWEEN ? AND ? ORDER BY R.NLANC"),
                        { kInicioMarco, kFimMarco }, "NLANC") });
            } },
        { "rateio-de-valor-zero-com-conta-desconhecida", Anexo::II,
            [&] {
                copiar(QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("ID"),
                    Valor(QStringLiteral("SELECT FIRST 1 R.ID FROM RATEIO_PAGAMENTO R INNER JOIN DESPES C "
                                         "ON C.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                                         "WHERE D.EMPRESA = 1 AND D.EXTRA = 'N' AND R.VALOR > 0 "
                                         "AND R.DTLAN BETWEEN ? AND ? ORDER BY R.ID"),
                        { kInicioMarco, kFimMarco }, "ID"),
                    { { QStringLiteral("VALOR"), QStringLiteral("0") },
                        { QStringLiteral("CONTA"), QStringLiteral("'X99'") },
                        { QStringLiteral("CONTAD"), QStringLiteral("987654") } });
            } },
        { "descontos-do-livro-caixa-em-minusculas", Anexo::II,
            [&] { executar(QStringLiteral("UPDATE ORDCAI SET CHEQN = 'descon' WHERE CHEQN = 'DESCON'")); } },
        { "receita-desc-em-maiusculas", Anexo::II,
            [&] {
                executar(QStringLiteral(
                    "UPDATE ORDCAI SET NOME = UPPER(NOME) WHERE NOME STARTING WITH 'Receita Desc.'"));
                DM->Conexao.ExecuteDirect(QStringLiteral(
                    "UPDATE RECEIT SET HISTO = UPPER(HISTO) WHERE HISTO STARTING WITH 'Receita Desc.'"));
            } },
        { "deducoes-do-rateio-em-minusculas", Anexo::II,
            [&] {
                executar(QStringLiteral(
                    "UPDATE RATEIO_PAGAMENTO SET CHEQN = 'desconto' WHERE CHEQN = 'DESCONTO'"));
            } },
        { "retencao-compensada-em-minuscula", Anexo::II,
            [&] { executar(QStringLiteral("UPDATE DESCSUB SET COMP = 's' WHERE COMP = 'S'")); } },
        { "licitacao-encerrada-apos-branco", Anexo::II,
            [&] { executar(QStringLiteral("UPDATE CADLIC SET COMP = ' 3' WHERE COMP = '3'")); } },
        { "conta-do-tce-minuscula", Anexo::II,
            [&] { executar(QStringLiteral("UPDATE CADCLI SET CONTATCE = LOWER(CONTATCE)")); } },
    };
    // The clean copy's Annex II, to compare with (its Annex I ends as a success in every case).
    Copiar(QStringLiteral("segue-limpa"));
    const Execucao limpa = Rodar(Anexo::II, QStringLiteral("segue-limpa"));
    ASSERT_TRUE(SoDescontosSemReceita(limpa.log)) << limpa.Tudo().toStdString();
    ASSERT_TRUE(Comeca(limpa.mensagens, kAdvertencias)) << limpa.Tudo().toStdString();
    const QHash<QString, QByteArray> limpo
        = ArquivosDaRemessa(pasta->filePath(QStringLiteral("saida/segue-limpa")));
    ASSERT_GT(limpo.size(), 20);
    for (const CasoSegue& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Copiar(QString::fromLatin1(caso.nome));
        caso.perturbar();
        const Execucao execucao = Rodar(caso.anexo, QString::fromLatin1(caso.nome));
        if (caso.anexo != Anexo::II) {
            EXPECT_TRUE(execucao.log.isEmpty()) << execucao.Tudo().toStdString();
            EXPECT_TRUE(TerminouComSucesso(execucao.mensagens))
                << execucao.mensagens.join(u'\n').toStdString();
            continue;
        }
        EXPECT_EQ(execucao.log, limpa.log) << execucao.Tudo().toStdString();
        EXPECT_TRUE(Comeca(execucao.mensagens, kAdvertencias))
            << execucao.mensagens.join(u'\n').toStdString();
        const QHash<QString, QByteArray> arquivos
            = ArquivosDaRemessa(pasta->filePath(QStringLiteral("saida/") + QString::fromLatin1(caso.nome)));
        EXPECT_EQ(arquivos.keys().size(), limpo.size());
        for (auto arquivo = limpo.cbegin(); arquivo != limpo.cend(); ++arquivo)
            EXPECT_TRUE(arquivos.value(arquivo.key()) == arquivo.value()) << arquivo.key().toStdString();
    }
}

// A code the layout requires whose column is NULL or of a kind no file knows is named with its
// row, never written as another code: before, the element went to EMP as 004490 and to OPS as
// 000000, a NULL program, function, organ or subelement as zeros, and a creditor of kind 9 as a
// person.
TEST_F(LinhasNomeadas, CodigoObrigatorioSemValorNomeado)
{
    const QVariantList marco { kInicioMarco, kFimMarco, kInicioMarco, kFimMarco };
    const auto empenho = [&marco](const char* coluna) { return Valor(kEmpenhosDoMes, marco, coluna); };
    const auto executar = [](const QString& sql, const QVariantList& parametros) {
        EXPECT_GE(DM->Conexao.ExecuteDirect(sql, parametros), 1) << sql.toStdString();
    };
    const Caso casos[] = {
        { "elemento-nulo", Anexo::II,
            [&] {
                const QVariant ficha = empenho("FICHA");
                executar(QStringLiteral("UPDATE DESDIS SET ELEMENTO = NULL WHERE FICHA = ?"), { ficha });
                return QStringList { QStringLiteral(
                                         "EMP0317.TXT: O campo \"Elemento da Despesa\" é obrigatório"),
                    QStringLiteral("a coluna ELEMENTO está sem valor"),
                    QStringLiteral("ficha ") + ficha.toString() };
            } },
        { "elemento-nulo-na-ordem", Anexo::II,
            [&] {
                executar(QStringLiteral("UPDATE DESDIS SET ELEMENTO = NULL WHERE FICHA = ?"),
                    { empenho("FICHA") });
                return QStringList { QStringLiteral(
                    "OPS0317.TXT: O campo \"Elemento Despesa\" é obrigatório") };
            } },
        { "programa-nulo", Anexo::II,
            [&] {
                const QVariant ficha = empenho("FICHA");
                executar(QStringLiteral("UPDATE DESDIS SET PROGRAMA = NULL WHERE FICHA = ?"), { ficha });
                return QStringList { QStringLiteral(
                                         "EMP0317.TXT: O campo \"Código do Programa\" é obrigatório"),
                    QStringLiteral("ficha ") + ficha.toString() };
            } },
        { "funcao-nula", Anexo::II,
            [&] {
                const QVariant ficha = empenho("FICHA");
                executar(QStringLiteral("UPDATE DESDIS SET FUNCAO = NULL WHERE FICHA = ?"), { ficha });
                return QStringList { QStringLiteral("EMP0317.TXT: O campo \"Código Função\" é obrigatório"),
                    QStringLiteral("ficha ") + ficha.toString() };
            } },
        // An organ left NULL stops the run before any file (the entity's check); a budget line's
        // program reaches DSP.
        { "programa-nulo-no-orcamento", Anexo::I,
            [&] {
                executar(QStringLiteral("UPDATE DESORC SET PROGRAMA = NULL WHERE ID = ?"),
                    { Valor(QStringLiteral("SELECT MIN(ID) AS ID FROM DESORC"), {}, "ID") });
                return QStringList { QStringLiteral(
                                         "DSP2017.TXT: O campo \"Código do Programa\" é obrigatório"),
                    QStringLiteral("orçamento da despesa da entidade") };
            } },
        // A field of digits whose label names no code takes the rule too: a commitment's
        // subelement left NULL went to EMP as "00" before.
        { "subelemento-nulo", Anexo::II,
            [&] {
                const QVariant pkemp = empenho("PKEMP");
                executar(QStringLiteral("UPDATE DESPES SET DESDOBRO = NULL WHERE PKEMP = ?"), { pkemp });
                return QStringList { QStringLiteral("EMP0317.TXT: O campo \"Subelemento\" é obrigatório"),
                    QStringLiteral("o valor de origem está sem valor") };
            } },
        { "credor-de-tipo-desconhecido", Anexo::II,
            [&] {
                executar(QStringLiteral("UPDATE DESFOR SET CODTIP = '9' WHERE CODIF = "
                                        "(SELECT CODIF FROM DESPES WHERE PKEMP = ?)"),
                    { empenho("PKEMP") });
                return QStringList { QStringLiteral("EMP0317.TXT: O campo \"Tipo do Credor\" é obrigatório"),
                    QStringLiteral("CODTIP") };
            } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Copiar(QString::fromLatin1(caso.nome));
        const QStringList esperados = caso.perturbar();
        const Execucao execucao = Rodar(caso.anexo, QString::fromLatin1(caso.nome));
        bool achado = false;
        for (const QString& linha : execucao.log) {
            bool todos = true;
            for (const QString& esperado : esperados)
                todos = todos && linha.contains(esperado);
            achado = achado || todos;
        }
        EXPECT_TRUE(achado) << esperados.join(QLatin1String(" | ")).toStdString() << "\n"
                            << execucao.Tudo().toStdString() << "\n"
                            << execucao.mensagens.join(u'\n').toStdString();
        EXPECT_FALSE(TerminouComSucesso(execucao.mensagens));
    }
}

// Every field of digits of every file routine of both registries takes the required-code rule
// unless the routine opted it out through NumeroOuZero: with every such value read as NULL (the
// program's own switch for this sweep), the formatter sees no field of digits that took neither
// way, each file names its code fields with their lines and writes them blank, never as zeros,
// keeps its lines, and the run does not end as a success. A routine or a field added later is
// swept without being named here.
TEST_F(LinhasNomeadas, CadaCampoDeDigitosDeCadaRotinaPassaPelaRegra)
{
    const auto arquivosDa = [](Anexo anexo, const QString& nome) {
        const QString zip = pasta->filePath(QStringLiteral("saida/") + nome)
            + (anexo == Anexo::I ? QStringLiteral("/PPA_LDO_LOA/PPA_LDO_LOA.zip")
                                 : QStringLiteral("/BALANCETE/BALANCETE_03.zip"));
        QHash<QString, QByteArray> arquivos;
        for (const EntradaZip& entrada : ListarZip(zip))
            arquivos.insert(entrada.Nome, LerEntradaZip(zip, entrada.Nome));
        return arquivos;
    };
    int varridos = 0, comCodigos = 0;
    for (Anexo anexo : { Anexo::I, Anexo::II }) {
        const QString sufixo = anexo == Anexo::I ? QStringLiteral("-i") : QStringLiteral("-ii");
        SCOPED_TRACE(sufixo.toStdString());
        Copiar(QStringLiteral("digitos-limpa") + sufixo);
        const Execucao limpa = Rodar(anexo, QStringLiteral("digitos-limpa") + sufixo);
        // Annex II's March: only the order settled through deductions the check before the run names.
        ASSERT_TRUE(anexo == Anexo::I ? limpa.log.isEmpty() : SoDescontosSemReceita(limpa.log))
            << limpa.Tudo().toStdString();
        const QHash<QString, QByteArray> limpos = arquivosDa(anexo, QStringLiteral("digitos-limpa") + sufixo);

        Copiar(QStringLiteral("digitos-nulos") + sufixo);
        CodigosComoSemValor(true);
        const auto desligar = qScopeGuard([] { CodigosComoSemValor(false); });
        const Execucao nulos = Rodar(anexo, QStringLiteral("digitos-nulos") + sufixo);
        CodigosComoSemValor(false);
        // Every field of digits of every file took the rule or NumeroOuZero: none went out
        // formatted from a value the sweep emptied.
        const QHash<QString, int> foraDaRegra = DigitosForaDaRegra();
        for (auto fora = foraDaRegra.cbegin(); fora != foraDaRegra.cend(); ++fora)
            ADD_FAILURE() << fora.key().toStdString() << ": " << fora.value()
                          << " campo(s) de dígitos fora da regra";
        EXPECT_TRUE(Comeca(nulos.mensagens, QStringLiteral("Existem Arquivos Gerados com Erro!")))
            << nulos.mensagens.join(u'\n').toStdString();
        const QHash<QString, QByteArray> vazios = arquivosDa(anexo, QStringLiteral("digitos-nulos") + sufixo);

        for (const EntradaRotinaArquivo& entrada : RotinasArquivos(anexo)) {
            if (!entrada.Rotina)
                continue;
            for (auto arquivo = limpos.cbegin(); arquivo != limpos.cend(); ++arquivo) {
                const QString nome = arquivo.key();
                if (!nome.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive)
                    || CodigoDoArquivo(nome.section(u'.', 0, 0)) != entrada.Codigo)
                    continue;
                SCOPED_TRACE(nome.toStdString());
                // The clean file's records, and the lines the sweep's run named a field of.
                QSet<int> linhas;
                int numero = 0;
                for (const QByteArray& linha : arquivo.value().split('\n')) {
                    ++numero;
                    if (!linha.trimmed().isEmpty() && !linha.startsWith("99"))
                        linhas.insert(numero);
                }
                if (linhas.isEmpty())
                    continue;
                ++varridos;
                QSet<int> nomeadas;
                const QString marca = nome + QStringLiteral(": O campo \"");
                const QRegularExpression naLinha(QStringLiteral(
                    "é obrigatório no leiaute, mas .* sem valor; o campo foi gravado em branco "
                    "na linha (\\d+)\\."));
                for (const QString& entradaLog : nulos.log) {
                    if (!entradaLog.startsWith(marca))
                        continue;
                    const QRegularExpressionMatch achado = naLinha.match(entradaLog);
                    if (achado.hasMatch())
                        nomeadas.insert(achado.captured(1).toInt());
                }
                if (!nomeadas.isEmpty())
                    ++comCodigos;
                // Each line named is one of the file's records, and the file keeps its lines.
                EXPECT_TRUE((nomeadas - linhas).isEmpty());
                EXPECT_EQ(vazios.value(nome).count('\n'), arquivo.value().count('\n'));
            }
        }
    }
    // Both annexes' files with records were swept, and nearly all carry a code (organ, unit,
    // program...): each of those named its fields.
    EXPECT_GT(varridos, 20);
    EXPECT_GT(comCodigos, 20);
}

// A statement the server refuses while a file is written is that file's error, whichever routine
// runs it. For every file routine of both registries, the first statement run while its file is
// open fails (the statement layer's switch for tests): each of those files is named in the log
// with the server's error and where it happened, and discarded; the run goes on to the next
// file, makes no archive of a partial set and ends "com Erro". With one file failing, every
// other file is written whole. A routine added later is swept without being named here.
TEST_F(LinhasNomeadas, ErroDoServidorEmCadaRotinaTerminaComErro)
{
    const auto desligar = qScopeGuard([] { fb::FalharExecucoesQuando({}); });
    // Fails the first statement run while each file (or only `alvo`) is open.
    const auto falharEm = [](QStringList& falhados, const QString& alvo) {
        return [&falhados, alvo](TExecucaoGeracao& run) {
            fb::FalharExecucoesQuando([&run, &falhados, alvo](const QString&) {
                const QString arquivo = run.Estado().Arq;
                if (!run.Gera().ArquivoAberto() || falhados.contains(arquivo)
                    || (!alvo.isEmpty() && arquivo != alvo))
                    return false;
                falhados << arquivo;
                return true;
            });
        };
    };
    const auto conferir = [](const Execucao& execucao, const QStringList& falhados, const QString& pastaAnexo,
                              const QString& zip, const QString& onde) {
        EXPECT_TRUE(Comeca(execucao.mensagens, QStringLiteral("Existem Arquivos Gerados com Erro!")))
            << execucao.mensagens.join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(zip)) << zip.toStdString();
        int inteiros = 0;
        for (const LinhaListaArquivo& linha : execucao.arquivos) {
            SCOPED_TRACE(linha.Arquivo.toStdString());
            const bool falhou = falhados.contains(linha.Arquivo);
            EXPECT_EQ(QFileInfo::exists(QDir(pastaAnexo).filePath(linha.Arquivo)), !falhou);
            EXPECT_EQ(linha.Status == TGeraSicom::StatusInterrompidoErro, falhou);
            inteiros += falhou ? 0 : 1;
            if (!falhou)
                continue;
            const QString inicio = linha.Arquivo + QStringLiteral(": A geração do arquivo ") + linha.Arquivo
                + QStringLiteral(" parou ") + onde;
            const bool nomeado
                = std::any_of(execucao.log.cbegin(), execucao.log.cend(), [&](const QString& e) {
                      return e.startsWith(inicio) && e.contains(QStringLiteral("(truncamento de texto)"))
                          && e.contains(QStringLiteral("Mensagem do servidor: arithmetic exception"));
                  });
            EXPECT_TRUE(nomeado) << execucao.Tudo().toStdString();
        }
        // No text file of the annex's folder is left but the whole ones.
        EXPECT_EQ(QDir(pastaAnexo).entryList({ QStringLiteral("*.TXT") }, QDir::Files).size(), inteiros);
    };
    for (Anexo anexo : { Anexo::I, Anexo::II }) {
        const QString nome = anexo == Anexo::I ? QStringLiteral("falhas-i") : QStringLiteral("falhas-ii");
        SCOPED_TRACE(nome.toStdString());
        const QString pastaAnexo = pasta->filePath(QStringLiteral("saida/") + nome)
            + (anexo == Anexo::I ? QStringLiteral("/PPA_LDO_LOA") : QStringLiteral("/BALANCETE"));
        const QString zip = pastaAnexo
            + (anexo == Anexo::I ? QStringLiteral("/PPA_LDO_LOA.zip") : QStringLiteral("/BALANCETE_03.zip"));
        Copiar(nome);
        QStringList falhados;
        const Execucao execucao = Rodar(anexo, nome, falharEm(falhados, QString()));
        fb::FalharExecucoesQuando({});
        conferir(execucao, falhados, pastaAnexo, zip, QStringLiteral("ao montar o registro"));
        // Every routine of the registry that wrote a file was reached (none stopped the run), and
        // nearly all run a statement while their file is open.
        QSet<QString> codigos;
        for (const LinhaListaArquivo& linha : execucao.arquivos)
            codigos.insert(CodigoDoArquivo(linha.Arquivo.section(u'.', 0, 0)));
        int rotinas = 0;
        for (const EntradaRotinaArquivo& entrada : RotinasArquivos(anexo))
            rotinas += entrada.Rotina ? 1 : 0;
        EXPECT_GT(falhados.size(), anexo == Anexo::I ? 8 : 30) << falhados.join(u' ').toStdString();
        EXPECT_GT(codigos.size(), rotinas * 3 / 4);
    }
    // One file fails in the middle of Annex II: the files before and after it are written whole.
    Copiar(QStringLiteral("falha-rec"));
    QStringList falhados;
    const Execucao execucao
        = Rodar(Anexo::II, QStringLiteral("falha-rec"), falharEm(falhados, QStringLiteral("REC0317.TXT")));
    fb::FalharExecucoesQuando({});
    ASSERT_EQ(falhados, QStringList { QStringLiteral("REC0317.TXT") });
    const QString pastaAnexo = pasta->filePath(QStringLiteral("saida/falha-rec/BALANCETE"));
    conferir(execucao, falhados, pastaAnexo, pastaAnexo + QStringLiteral("/BALANCETE_03.zip"),
        QStringLiteral("ao montar o registro"));
    EXPECT_GT(execucao.arquivos.size(), 30);
    EXPECT_NE(execucao.arquivos.constFirst().Arquivo, QStringLiteral("REC0317.TXT"));
    EXPECT_NE(execucao.arquivos.constLast().Arquivo, QStringLiteral("REC0317.TXT"));
    EXPECT_TRUE(std::any_of(execucao.mensagens.cbegin(), execucao.mensagens.cend(), [](const QString& m) {
        return m.contains(QStringLiteral("A geração de REC0317.TXT falhou e o arquivo foi descartado"));
    })) << execucao.mensagens.join(u'\n').toStdString();
    // The same file failing in its reconciliation, once written whole: it is taken away too.
    Copiar(QStringLiteral("falha-rec-base"));
    QStringList naBase;
    const Execucao base
        = Rodar(Anexo::II, QStringLiteral("falha-rec-base"), [&naBase](TExecucaoGeracao& run) {
              fb::FalharExecucoesQuando([&run, &naBase](const QString&) {
                  const QVector<LinhaListaArquivo>& linhas = run.Gera().LstArqs();
                  if (!naBase.isEmpty() || run.Gera().ArquivoAberto() || linhas.isEmpty()
                      || linhas.constLast().Arquivo != QStringLiteral("REC0317.TXT")
                      || linhas.constLast().Estado == EstadoArquivo::SendoPreenchido)
                      return false;
                  naBase << linhas.constLast().Arquivo;
                  return true;
              });
          });
    fb::FalharExecucoesQuando({});
    ASSERT_EQ(naBase, QStringList { QStringLiteral("REC0317.TXT") });
    const QString pastaBase = pasta->filePath(QStringLiteral("saida/falha-rec-base/BALANCETE"));
    conferir(base, naBase, pastaBase, pastaBase + QStringLiteral("/BALANCETE_03.zip"),
        QStringLiteral("ao conferir o arquivo gravado com sua base"));
}

} // namespace

} // namespace SICOM_UNITY_ID
