// The whole remittance of the demo municipality, run through the engine without a window as
// the window starts it: every month the journal lock closes for each entity (Annex II) and the
// Annex I remittance, with the zip switch on and off. Every file written passes the remittance
// checks and the clean demo logs nothing; the faulty demo logs its rows and still writes
// records of the right width. A file routine joins these runs by being registered.
//
// A whole remittance is the expensive part: each demo is built when a test first uses it, and
// each distinct run (demo, annex, entity, month, zip switch, checks) is made once and kept for
// every test of the program that looks at it. ctest runs the tests of one demo in one process
// (tests/CMakeLists.txt), so they share that demo and its runs there too.

#include "account_files/RotinasContas.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/Zip.h"
#include "core/data/BaseDados.h"
#include "db/tools/DemoAlteracoes.h"
#include "db/tools/DemoDatabase.h"
#include "db/tools/DemoPlanejamento.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/Analise.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/RegistroComoOPrograma.h"
#include "generation/RemessaSemJanela.h"
#include "generation/RotinasArquivos.h"
#include "generation/TelasCorrecao.h"
#include "generation/VerificacoesGeracao.h"
#include "planning_files/RotinasPlanejamento.h"
#include "verification/VerificacaoRemessa.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMultiMap>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

struct Demo
{
    QString exe; // holds GORV.INI
    ConnectionSettings conexao;
};

// What the run shows of the analysis.
class JanelaAnalise : public IJanelaGeracao
{
public:
    void MostrarAnalise(const QStringList& linhas) override { analise = linhas; }
    QStringList analise;
};

// The checks' headings among the analysis' lines.
QStringList Cabecalhos(const QStringList& analise)
{
    QStringList cabecalhos;
    for (const QString& linha : analise)
        if (linha.startsWith(QLatin1String("########## => ")))
            cabecalhos << linha.mid(14);
    return cabecalhos;
}

// What one run wrote and logged, and what the checks found in it.
struct Remessa
{
    TExecucaoGeracao::Resultado resultado = TExecucaoGeracao::Resultado::Parada;
    QStringList log;
    // The check's warnings on the month's deductions without their receipt (the demo's order
    // settled only through deductions, January to March), kept out of `log`: CtbContraCaixa
    // holds them to the cash book.
    QStringList descontos;
    // Each entry whole: "<arquivo> | <campo> | <descrição> | <como resolver>".
    QStringList entradas;
    QStringList falhas;
    QStringList arquivos; // the run's file list
    QStringList ausentes; // files of the list found neither in the folder nor in the archive
    QStringList noZip; // the archive's entries
    QString pasta; // the annex folder
    QStringList analise; // what the analysis showed when it stopped the run
    ScriptedDialogs dialogos; // what the run asked and said
    QSet<QString> semOrigem; // fields written without saying whose value they are
};

// The checks before a run that the faulty demo's log test turns off (see there).
enum class Verificacoes { Todas, SoAsDosArquivos };

// The funding-source comparison of every closed month of every entity: the rows that show
// "ERRO" among those the filter takes (entity, direction), and the files that fed any row.
struct ComparativoDasFontes
{
    QStringList erros;
    QSet<QString> arquivos;
    int linhas = 0;
};

class RemessaCompleta : public ::testing::Test
{
protected:
    // Perturbada: a clean demo of its own, for a test that changes its rows.
    enum class Qual { Limpa, Defeituosa, Inconsistente, Perturbada };

    static Demo* Gerar(const QString& nome, bool defeituosa, bool inconsistente = false)
    {
        DemoDatabaseOptions opcoes;
        opcoes.outputFolder = pasta->filePath(nome + QStringLiteral("/base"));
        opcoes.iniPath = pasta->filePath(nome + QStringLiteral("/exe/GORV.INI"));
        opcoes.schemaPath = QStringLiteral(SICOM_DB_DIR "/schema.sql");
        opcoes.faulty = defeituosa;
        opcoes.inconsistencies = inconsistente;
        QDir().mkpath(QFileInfo(opcoes.iniPath).absolutePath());
        const DemoDatabaseResult resultado = DemoDatabase::Generate(opcoes);
        auto* demo = new Demo;
        demo->exe = QFileInfo(opcoes.iniPath).absolutePath();
        demo->conexao.year = QString::number(DemoDatabase::Year);
        demo->conexao.database = resultado.databasePath;
        demo->conexao.user = QStringLiteral("SYSDBA");
        return demo;
    }

    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        anterior = DM;
    }

    static void TearDownTestSuite()
    {
        remessas.clear();
        if (dm) {
            dm->Conexao.Close();
            delete dm;
            DM = anterior;
        }
        dm = nullptr;
        delete limpa;
        delete defeituosa;
        delete inconsistente;
        delete perturbada;
        delete pasta;
        limpa = defeituosa = inconsistente = perturbada = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(QStringLiteral(SICOM_DB_DIR "/schema.sql"))) << "db/schema.sql ausente";
        QDir().mkpath(pasta->filePath(QStringLiteral("aux")));
        DefinirPastaArquivosAuxiliares(pasta->filePath(QStringLiteral("aux")));
        test::RegistrarComoOPrograma();
    }

    void TearDown() override
    {
        test::DesfazerRegistroDoPrograma();
        DefinirPastaArquivosAuxiliares(QString());
        DefinirPastaExecutavel(QString());
    }

    // The demo, built on its first use; the data module then connects to it.
    static void Usar(Qual qual)
    {
        Demo*& demo = qual == Qual::Limpa ? limpa
            : qual == Qual::Defeituosa    ? defeituosa
            : qual == Qual::Perturbada    ? perturbada
                                          : inconsistente;
        if (!demo)
            demo = qual == Qual::Limpa     ? Gerar(QStringLiteral("limpa"), false)
                : qual == Qual::Defeituosa ? Gerar(QStringLiteral("defeituosa"), true)
                : qual == Qual::Perturbada ? Gerar(QStringLiteral("perturbada"), false)
                                           : Gerar(QStringLiteral("inconsistente"), false, true);
        if (!dm) {
            dm = new TDM(demo->conexao);
            DM = dm;
        }
        emUso = demo;
        usandoDefeituosa = demo == defeituosa;
        DefinirPastaExecutavel(demo->exe);
        DM->SetConnectionOverride(demo->conexao);
    }

    // The run of the demo in use with these choices: made on the first request, then kept.
    const Remessa& Executar(
        Anexo anexo, bool zip, int entidade = 0, int mes = 0, Verificacoes verificacoes = Verificacoes::Todas)
    {
        const Chave chave { emUso, anexo, zip, entidade, mes, verificacoes };
        auto feita = remessas.find(chave);
        if (feita == remessas.end())
            feita = remessas.emplace(chave, Rodar(anexo, zip, entidade, mes, verificacoes)).first;
        return feita->second;
    }

    Remessa Rodar(Anexo anexo, bool zip, int entidade, int mes, Verificacoes verificacoes)
    {
        dialogos->records.clear();
        const GanchosGeracao ganchos = GanchosPadrao();
        if (verificacoes == Verificacoes::SoAsDosArquivos) {
            GanchosPadrao().VerificarFontesRecurso = nullptr;
            GanchosPadrao().VerificarContasBancarias = nullptr;
            GanchosPadrao().Analisar = nullptr;
        }
        DM->Conexao.ExecuteDirect(QStringLiteral("UPDATE CADCLI SET TCEMS_ZIPAR = ?"),
            { zip ? QStringLiteral("1") : QStringLiteral("0") });
        const QString saida = pasta->filePath(QStringLiteral("saida/%1").arg(++execucoes));
        QDir().mkpath(saida);
        // The law documents the user places beside the Annex I text files (the faulty demo
        // lacks the plan's).
        if (anexo == Anexo::I)
            PlaceDemoLawDocuments(saida + QStringLiteral("/PPA_LDO_LOA"), usandoDefeituosa);
        else // and the budget alterations' laws beside the month's (the faulty demo lacks one)
            PlaceDemoAlterationLawDocuments(saida + QStringLiteral("/BALANCETE"), mes, usandoDefeituosa);

        Remessa remessa;
        JanelaAnalise janela;
        TExecucaoGeracao execucao(&janela);
        MarcarTodosArquivos(execucao, anexo);
        remessa.resultado = execucao.BtnConfirmaClick(EscolhasSemJanela(anexo, saida, entidade, mes));
        GanchosPadrao() = ganchos;
        remessa.dialogos = *dialogos;
        ClientDataSet& log = execucao.Gera().CdsLog();
        for (log.First(); !log.Eof(); log.Next()) {
            const QString texto = log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString()
                + QStringLiteral(": ") + log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
            (texto.startsWith(QStringLiteral("CTB: O lançamento \""))
                        && texto.contains(QStringLiteral("é um desconto (DESCON) sem a sua"))
                    ? remessa.descontos
                    : remessa.log)
                << texto;
            remessa.entradas << QStringList { log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString(),
                log.FieldByName(QStringLiteral("ARQUIVO")).AsString(),
                log.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                log.FieldByName(QStringLiteral("RESOLVER")).AsString() }
                                    .join(QStringLiteral(" | "));
        }

        remessa.analise = janela.analise;
        remessa.semOrigem = execucao.Gera().CamposSemOrigem();
        const EstadoGeracao& estado = execucao.Estado();
        remessa.pasta = estado.PathTXT;
        const QString arquivoZip = zip ? estado.PathTXT + estado.ArqZIP + QStringLiteral(".zip") : QString();
        for (const FalhaRemessa& falha :
            VerificarRemessa(estado.PathTXT, arquivoZip, LarguraDoLeiaute(anexo), PeriodoDaRemessa(estado)))
            remessa.falhas << falha.Texto();
        QStringList noZip;
        if (zip && QFileInfo::exists(arquivoZip))
            for (const EntradaZip& entrada : ListarZip(arquivoZip))
                noZip << entrada.Nome;
        remessa.noZip = noZip;
        for (const LinhaListaArquivo& linha : execucao.Gera().LstArqs()) {
            remessa.arquivos << linha.Arquivo;
            const bool achado
                = zip ? noZip.contains(linha.Arquivo) : QFileInfo::exists(estado.PathTXT + linha.Arquivo);
            if (!achado)
                remessa.ausentes << linha.Arquivo;
        }
        return remessa;
    }

    ComparativoDasFontes Comparar()
    {
        Usar(Qual::Limpa);
        ComparativoDasFontes c;
        for (int entidade = 1; entidade <= 3; ++entidade)
            for (int mes = 1; mes <= DemoDatabase::ClosedMonths; ++mes) {
                SCOPED_TRACE(QStringLiteral("entidade %1, mês %2").arg(entidade).arg(mes).toStdString());
                const Remessa& remessa = Executar(Anexo::II, false, entidade, mes);
                EXPECT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida);
                EXPECT_TRUE(remessa.log.isEmpty()) << remessa.log.join(u'\n').toStdString();
                ClientDataSet comparativo;
                comparativo.LoadFromFile(
                    QDir(remessa.pasta).filePath(QStringLiteral("../FONTES_RECURSOS.XML")));
                for (comparativo.First(); !comparativo.Eof(); comparativo.Next()) {
                    QString linha = QStringLiteral("entidade %1, mês %2: ").arg(entidade).arg(mes);
                    for (const FieldDef& def : comparativo.FieldDefs()) {
                        const Field campo = comparativo.FieldByName(def.name);
                        if (!campo.IsNull() && !campo.AsString().isEmpty())
                            linha += def.name + u'=' + campo.AsString() + u' ';
                        if (!campo.IsNull() && TGeraSicom::ColunasComparativoFR().contains(def.name))
                            c.arquivos.insert(def.name);
                    }
                    ++c.linhas;
                    if (comparativo.FieldByName(QStringLiteral("ERRO")).AsString() == QLatin1String("ERRO"))
                        c.erros << linha;
                }
            }
        return c;
    }

    using Chave = std::tuple<const Demo*, Anexo, bool, int, int, Verificacoes>;

    static inline QTemporaryDir* pasta = nullptr;
    static inline Demo* limpa = nullptr;
    static inline Demo* defeituosa = nullptr;
    static inline Demo* inconsistente = nullptr;
    static inline Demo* perturbada = nullptr;
    static inline TDM* dm = nullptr;
    static inline TDM* anterior = nullptr;
    static inline const Demo* emUso = nullptr;
    static inline bool usandoDefeituosa = false;
    static inline std::map<Chave, Remessa> remessas;
    // Counted over the whole suite: a folder reused by a later test would still hold the law
    // documents an earlier run placed, hiding the faulty demo's missing one.
    static inline int execucoes = 0;
    ScopedScriptedDialogs dialogos;
};

TEST_F(RemessaCompleta, DemoLimpaCadaMesFechadoECadaEntidade)
{
    Usar(Qual::Limpa);
    int meses = 0;
    for (int entidade = 1; entidade <= 3; ++entidade) {
        // The months the journal lock lets the window offer; the sending register holds
        // each earlier month, so all of them run.
        const std::optional<int> ultimo = UltimoMesFechado(entidade);
        ASSERT_TRUE(ultimo.has_value());
        EXPECT_EQ(*ultimo, DemoDatabase::ClosedMonths);
        for (int mes = 1; mes <= *ultimo; ++mes)
            for (bool zip : { true, false }) {
                SCOPED_TRACE(QStringLiteral("entidade %1, mês %2, zip %3")
                                 .arg(entidade)
                                 .arg(mes)
                                 .arg(zip)
                                 .toStdString());
                const Remessa& remessa = Executar(Anexo::II, zip, entidade, mes);
                ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida)
                    << (remessa.dialogos.Texts() + remessa.analise).join(u'\n').toStdString();
                EXPECT_EQ(remessa.falhas, QStringList());
                EXPECT_EQ(remessa.log, QStringList());
                EXPECT_EQ(remessa.ausentes, QStringList());
                // At least the header files of today's routines.
                for (const QString& nome : { QStringLiteral("IDE.TXT"), QStringLiteral("ORGAO.TXT"),
                         QStringLiteral("ISI%1.TXT")
                             .arg(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))
                                 + QStringLiteral("17")),
                         QStringLiteral("UOC%1.TXT")
                             .arg(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))
                                 + QStringLiteral("17")) })
                    EXPECT_TRUE(remessa.arquivos.contains(nome)) << nome.toStdString();
                ++meses;
            }
    }
    EXPECT_EQ(meses, 3 * DemoDatabase::ClosedMonths * 2);

    // The archive holds the month's text files and the laws its budget alterations refer to,
    // whatever the case of their names, and nothing else.
    const Remessa& marco = Executar(Anexo::II, true, 1, 3);
    QStringList esperado = marco.arquivos;
    esperado << QStringLiteral("DEC002917.DOC") << QStringLiteral("ESP002717.doc")
             << QStringLiteral("PPA003117.doc") << QStringLiteral("REA002817.doc")
             << QStringLiteral("SUP002517.doc") << QStringLiteral("SUP002817.doc");
    esperado.sort(Qt::CaseInsensitive);
    QStringList noZip = marco.noZip;
    noZip.sort(Qt::CaseInsensitive);
    EXPECT_EQ(noZip, esperado);
}

// March of the city hall writes the bank balances and the chart of accounts with several records
// of every record type (one record 90 and one record 10 of the chart are all a file can hold), and
// the balances file feeds the funding-source comparison with every account and source it writes.
TEST_F(RemessaCompleta, DemoLimpaMarcoContasBancariasEPlanoDeContas)
{
    Usar(Qual::Limpa);
    const Remessa& remessa = Executar(Anexo::II, false, 1, 3);
    ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida);
    EXPECT_EQ(remessa.log, QStringList());
    const auto tipos = [&remessa](const QString& nome) {
        QFile arquivo(QDir(remessa.pasta).filePath(nome));
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome.toStdString();
        QMap<QByteArray, int> contagem;
        for (const QByteArray& linha : arquivo.readAll().split('\n'))
            if (!linha.isEmpty())
                ++contagem[linha.left(2)];
        return contagem;
    };
    const QMap<QByteArray, int> ctb = tipos(QStringLiteral("CTB0317.TXT"));
    EXPECT_GE(ctb.value("10"), 5);
    EXPECT_GT(ctb.value("11"), ctb.value("10")); // the FUNDEB account has two sources
    EXPECT_EQ(ctb.value("90"), 1);
    EXPECT_GE(ctb.value("91"), 3);
    EXPECT_EQ(ctb.value("99"), 1);
    const QMap<QByteArray, int> pct = tipos(QStringLiteral("PCT0317.TXT"));
    EXPECT_EQ(pct.value("10"), 1);
    EXPECT_GE(pct.value("11"), 5);
    EXPECT_GE(pct.value("12"), 10);

    // Every account class of the file reaches the comparison, entering and leaving.
    ClientDataSet comparativo;
    comparativo.LoadFromFile(QDir(remessa.pasta).filePath(QStringLiteral("../FONTES_RECURSOS.XML")));
    QSet<QString> classes;
    int linhasCtb = 0;
    for (comparativo.First(); !comparativo.Eof(); comparativo.Next()) {
        if (comparativo.FieldByName(QStringLiteral("CTB")).IsNull())
            continue; // a row only the other files fed
        classes.insert(comparativo.FieldByName(QStringLiteral("TIPOCONTA")).AsString());
        ++linhasCtb;
    }
    EXPECT_EQ(classes, QSet<QString>({ "1", "2", "3", "4", "5" }));
    EXPECT_EQ(linhasCtb, 2 * ctb.value("11"));
}

// March of the city hall writes both transfer files and the accounting entries with several records
// of every record type; the entries carry the keys of every file that registers them, and with the
// transfer files the funding-source comparison balances on every row.
TEST_F(RemessaCompleta, DemoLimpaMarcoTransferenciasELancamentos)
{
    Usar(Qual::Limpa);
    const Remessa& remessa = Executar(Anexo::II, false, 1, 3);
    ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida);
    EXPECT_EQ(remessa.log, QStringList());
    const auto linhas = [&remessa](const QString& nome) {
        QFile arquivo(QDir(remessa.pasta).filePath(nome));
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome.toStdString();
        QList<QByteArray> lidas = arquivo.readAll().split('\n');
        if (!lidas.isEmpty() && lidas.last().isEmpty())
            lidas.removeLast();
        return lidas;
    };
    const auto tipos = [](const QList<QByteArray>& lidas) {
        QMap<QByteArray, int> contagem;
        for (const QByteArray& linha : lidas)
            ++contagem[linha.left(2)];
        return contagem;
    };
    for (const char* nome : { "TRB0317.TXT", "TFR0317.TXT" }) {
        const QMap<QByteArray, int> contagem = tipos(linhas(QLatin1String(nome)));
        EXPECT_GE(contagem.value("10"), 2) << nome;
        EXPECT_GE(contagem.value("11"), 2) << nome;
        EXPECT_EQ(contagem.value("99"), 1) << nome;
    }
    const QList<QByteArray> lnc = linhas(QStringLiteral("LNC0317.TXT"));
    const QMap<QByteArray, int> contagem = tipos(lnc);
    EXPECT_GE(contagem.value("10"), 10);
    EXPECT_GT(contagem.value("11"), contagem.value("10"));
    QMap<QByteArray, int> codigos;
    for (const QByteArray& linha : lnc)
        if (linha.startsWith("11"))
            ++codigos[linha.mid(62, 2)];
    for (const char* codigo : { "00", "01", "03", "04", "05", "06", "07", "10", "15" })
        EXPECT_GT(codigos.value(codigo), 0) << codigo;
    // Entry by entry: every record 11 has a nature and each entry's debits equal its credits,
    // reversals (negative amounts, kept on their own column) included.
    QMap<QByteArray, qint64> debitos, creditos;
    QByteArray entrada;
    int negativos = 0;
    for (const QByteArray& linha : lnc) {
        if (linha.startsWith("10"))
            entrada = linha.mid(2, 15);
        if (!linha.startsWith("11"))
            continue;
        const char natureza = linha.at(48);
        EXPECT_TRUE(natureza == 'D' || natureza == 'C') << linha.left(80).toStdString();
        const qint64 valor = linha.mid(49, 13).replace(",", "").toLongLong();
        negativos += valor < 0;
        (natureza == 'D' ? debitos : creditos)[entrada] += valor;
        creditos[entrada] += 0;
        debitos[entrada] += 0;
    }
    EXPECT_GT(negativos, 0);
    EXPECT_GE(debitos.size(), 10);
    for (auto d = debitos.cbegin(); d != debitos.cend(); ++d)
        EXPECT_EQ(d.value(), creditos.value(d.key())) << "lançamento " << d.key().toStdString();

    // Every row the transfers feed without another file's amounts balances against the balances
    // file: both sides of a transfer between accounts under the destination's source (TRB), the
    // origin account's move between sources (TFR) and the balances file's cross-source pass.
    ClientDataSet comparativo;
    comparativo.LoadFromFile(QDir(remessa.pasta).filePath(QStringLiteral("../FONTES_RECURSOS.XML")));
    const auto vazio = [&comparativo](const char* campo) {
        return comparativo.FieldByName(QLatin1String(campo)).IsNull();
    };
    int soTransferencias = 0;
    for (comparativo.First(); !comparativo.Eof(); comparativo.Next()) {
        const bool outros = !vazio("REC") || !vazio("ARE") || !vazio("EXT") || !vazio("AEX") || !vazio("OPS")
            || !vazio("AOP");
        if (outros || (vazio("TRB") && vazio("TFR")))
            continue;
        ++soTransferencias;
        QString linha;
        for (const char* campo : { "CONTA", "FONTERECURSO", "TIPO", "CTB", "TRB", "TFR" })
            linha += QLatin1String(campo) + u'=' + comparativo.FieldByName(QLatin1String(campo)).AsString()
                + u' ';
        EXPECT_TRUE(comparativo.FieldByName(QStringLiteral("ERRO")).AsString().isEmpty())
            << linha.toStdString();
    }
    EXPECT_GE(soTransferencias, 3);
}

// March's payment orders of the city hall carry the kind of their commitment's line: "2" for the
// year's budget, "3" for the restos a pagar (the commitments of earlier years, kept on extra-budget
// lines of a restos account) and "9" for the other extra-budget payments, which name no
// commitment and no inscription date.
TEST_F(RemessaCompleta, DemoLimpaMarcoTipoDaOrdemPelaFicha)
{
    Usar(Qual::Limpa);
    const Remessa& remessa = Executar(Anexo::II, false, 1, 3);
    ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida);
    QFile ops(QDir(remessa.pasta).filePath(QStringLiteral("OPS0317.TXT")));
    ASSERT_TRUE(ops.open(QIODevice::ReadOnly));
    QMap<QByteArray, int> porTipo;
    for (const QByteArray& linha : ops.readAll().split('\n')) {
        if (!linha.startsWith("10"))
            continue;
        // Commitment (6), order (6), type (1) and inscription date (ddMMyyyy) after the classification.
        const QByteArray ano = linha.mid(65, 4);
        const QByteArray esperado = ano == "0000" ? "9" : ano < "2017" ? "3" : "2";
        EXPECT_EQ(linha.mid(60, 1), esperado) << linha.left(80).toStdString();
        ++porTipo[esperado];
    }
    EXPECT_GE(porTipo.value("2"), 10);
    EXPECT_GE(porTipo.value("3"), 3);
    EXPECT_GE(porTipo.value("9"), 2);
}

// March's annulment of a restos liquidation, on an extra-budget line of the restos account,
// reaches ALQ once, as restos a pagar, naming the liquidation as LQD sent it: the court gets the
// annulment of every liquidation it was sent.
TEST_F(RemessaCompleta, DemoLimpaMarcoAnulacaoDeRestos)
{
    Usar(Qual::Limpa);
    const Remessa& remessa = Executar(Anexo::II, false, 1, 3);
    ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida);
    const auto registros10 = [&remessa](const QString& nome) {
        QFile arquivo(QDir(remessa.pasta).filePath(nome));
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome.toStdString();
        QMultiMap<QByteArray, QByteArray> porEmpenho;
        for (const QByteArray& linha : arquivo.readAll().split('\n'))
            if (linha.startsWith("10"))
                porEmpenho.insert(linha.mid(48, 6), linha);
        return porEmpenho;
    };
    const QMultiMap<QByteArray, QByteArray> lqd = registros10(QStringLiteral("LQD0317.TXT"));
    const QMultiMap<QByteArray, QByteArray> alq = registros10(QStringLiteral("ALQ0317.TXT"));

    // The annulments as the liquidation table holds them.
    SqlDataSet anulacoes(DM->Conexao, QStringLiteral("CdsAnulacoesRestos"));
    anulacoes.Open(
        QStringLiteral("SELECT b.NEMPG, -a.VADEM AS ANULADO FROM DESSUB a JOIN DESPES b ON b.PKEMP = a.PKEMP "
                       "JOIN DESDIS c ON c.FICHA = b.FICHA WHERE c.EMPRESA = 1 AND c.EXTRA = 'S' "
                       "AND c.BALCO LIKE '3211%' AND a.VADEM < 0 AND a.DATAE BETWEEN ? AND ?"),
        { QDate(DemoDatabase::Year, 3, 1), QDate(DemoDatabase::Year, 3, 31) });
    int vistas = 0;
    for (anulacoes.First(); !anulacoes.Eof(); anulacoes.Next(), ++vistas) {
        const QByteArray empenho
            = QByteArray::number(anulacoes.FieldByName(QStringLiteral("NEMPG")).AsInteger())
                  .rightJustified(6, '0');
        const QByteArray anulado
            = QString::number(anulacoes.FieldByName(QStringLiteral("ANULADO")).AsFloat(), 'f', 2)
                  .replace(u'.', u',')
                  .rightJustified(13, u'0')
                  .toLatin1();
        SCOPED_TRACE(empenho.toStdString());
        const QList<QByteArray> linhas = alq.values(empenho);
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0].mid(90, 1), "2");
        EXPECT_EQ(linhas[0].mid(104, 13), anulado);
        ASSERT_EQ(lqd.count(empenho), 1);
        EXPECT_EQ(linhas[0].mid(2, 74), lqd.value(empenho).mid(2, 74)); // the liquidation LQD sent
    }
    EXPECT_EQ(vistas, 1);
}

// Every month of the year, the city hall's CTB chains: each record's closing balance is the
// opening plus the entries less the exits, each month's opening the month before's closing; and
// the closing balances of each account class are the cash book's balance at the month's end,
// summed here straight from it, less the retentions' "Receita Desc." and 'DESCON' rows (read as
// flags), which move no money out of the bank. What of them does not cancel out (the demo's
// orders settled only through deductions, 311,00 to 313,00 a month) is the cash book's fault.
TEST_F(RemessaCompleta, DemoLimpaSaldosDasContasEncadeiamMesAMes)
{
    Usar(Qual::Limpa);
    // Cents of an amount field of the file: "-000001234,50".
    const auto centavos
        = [](const QByteArray& campo) { return campo.trimmed().replace(",", "").toLongLong(); };
    struct Saldo
    {
        qint64 inicial = 0, final = 0;
    };
    QList<QMap<QByteArray, Saldo>> porFonte; // of each month: account and source -> balances
    for (int mes = 1; mes <= DemoDatabase::ClosedMonths; ++mes) {
        SCOPED_TRACE(mes);
        const Remessa& remessa = Executar(Anexo::II, false, 1, mes);
        ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida);
        QFile arquivo(QDir(remessa.pasta)
                          .filePath(QStringLiteral("CTB%1%2.TXT")
                                        .arg(mes, 2, 10, QLatin1Char('0'))
                                        .arg(DemoDatabase::Year % 100)));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        QMap<QByteArray, Saldo> fontes;
        QMap<QByteArray, qint64> finalPorClasse;
        for (const QByteArray& linha : arquivo.readAll().split('\n')) {
            if (linha.startsWith("10")) {
                const qint64 inicial = centavos(linha.mid(28, 13)), entradas = centavos(linha.mid(41, 13)),
                             saidas = centavos(linha.mid(54, 13)), final = centavos(linha.mid(67, 13));
                EXPECT_EQ(final, inicial + entradas - saidas) << linha.left(80).toStdString();
                finalPorClasse[linha.mid(26, 2)] += final;
            } else if (linha.startsWith("11")) {
                const qint64 inicial = centavos(linha.mid(34, 13)), entradas = centavos(linha.mid(47, 13)),
                             saidas = centavos(linha.mid(60, 13)), final = centavos(linha.mid(73, 17));
                EXPECT_EQ(final, inicial + entradas - saidas) << linha.left(90).toStdString();
                fontes.insert(linha.mid(6, 28), { inicial, final });
            }
        }
        ASSERT_FALSE(fontes.isEmpty());
        porFonte << fontes;

        // The cash book's balance at the month's end of the accounts open at its start, by class.
        SqlDataSet livro(DM->Conexao, QStringLiteral("CdsLivroCaixa"));
        livro.Open(
            QStringLiteral(
                "SELECT D.CLASSPI, SUM(CAST(COALESCE(O.CREDI, 0) AS NUMERIC(14, 2))) "
                "- SUM(CAST(COALESCE(O.DEBIT, 0) AS NUMERIC(14, 2))) AS SALDO FROM ORDCAI O "
                "JOIN DESCON_DETALHE L ON L.CONTAD = O.CONTAD JOIN DESCON D ON D.CONTA = L.CONTA "
                "WHERE D.EMPRESA = 1 AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= ?) "
                "AND O.DTLAN <= ? AND NOT (COALESCE(UPPER(TRIM(O.NOME)), '') STARTING WITH "
                "'RECEITA DESC.' OR COALESCE(UPPER(TRIM(O.CHEQN)), '') = 'DESCON') GROUP BY D.CLASSPI"),
            { QDate(DemoDatabase::Year, mes, 1),
                QDate(DemoDatabase::Year, mes, 1).addMonths(1).addDays(-1) });
        QMap<QByteArray, qint64> livroPorClasse;
        for (livro.First(); !livro.Eof(); livro.Next())
            livroPorClasse[livro.FieldByName(QStringLiteral("CLASSPI"))
                               .AsString()
                               .trimmed()
                               .rightJustified(2, u'0')
                               .toLatin1()]
                = qRound64(livro.FieldByName(QStringLiteral("SALDO")).AsFloat() * 100);
        EXPECT_EQ(finalPorClasse, livroPorClasse);
    }
    for (int mes = 1; mes < porFonte.size(); ++mes) {
        SCOPED_TRACE(mes);
        const QMap<QByteArray, Saldo>& antes = porFonte[mes - 1];
        const QMap<QByteArray, Saldo>& depois = porFonte[mes];
        for (auto f = antes.cbegin(); f != antes.cend(); ++f)
            EXPECT_EQ(depois.value(f.key()).inicial, f->final) << f.key().toStdString();
        for (auto f = depois.cbegin(); f != depois.cend(); ++f)
            EXPECT_EQ(antes.value(f.key()).final, f->inicial) << f.key().toStdString();
    }
}

// March's bidders are written by their creditor's person kind, typed with or without its leading
// zero: the companies as kind 2 and the person as kind 1, each with its tax number's digits; only
// the cooperative, of another kind, goes by its creditor code.
TEST_F(RemessaCompleta, DemoLimpaMarcoDocumentoDosFornecedores)
{
    Usar(Qual::Limpa);
    const Remessa& remessa = Executar(Anexo::II, false, 1, 3);
    ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida);
    QFile hbl(QDir(remessa.pasta).filePath(QStringLiteral("HBL0317.TXT")));
    ASSERT_TRUE(hbl.open(QIODevice::ReadOnly));
    QMap<QByteArray, QByteArray> documentos; // name: kind (1 position) and number (14)
    for (const QByteArray& linha : hbl.readAll().split('\n'))
        if (linha.startsWith("10"))
            documentos.insert(linha.mid(37, 100).trimmed(), linha.mid(22, 15));
    ASSERT_EQ(documentos.size(), 4);
    EXPECT_EQ(documentos.value("PAPELARIA CENTRAL LTDA"), "212345678000195");
    EXPECT_EQ(documentos.value("CONSTRUTORA HORIZONTE LTDA"), "223456789000195");
    EXPECT_EQ(documentos.value("JOAO BATISTA SOARES"), "100012345678909");
    EXPECT_EQ(documentos.value("COOPERATIVA DOS PRODUTORES").left(1), "3");
}

// What every file moved through each account, source and direction agrees with the balances
// file, in every closed month of every entity.
TEST_F(RemessaCompleta, DemoLimpaComparativoDasFontesSemErro)
{
    const ComparativoDasFontes c = Comparar();
    EXPECT_TRUE(c.erros.isEmpty()) << c.erros.join(u'\n').toStdString();
    EXPECT_GT(c.linhas, 3 * DemoDatabase::ClosedMonths);
    // Every file that feeds the comparison took part, so each of their amounts was weighed.
    for (const char* arquivo : { "CTB", "REC", "ARE", "EXT", "AEX", "OPS", "AOP", "TRB", "TFR" })
        EXPECT_TRUE(c.arquivos.contains(QLatin1String(arquivo))) << arquivo;
}

TEST_F(RemessaCompleta, DemoLimpaAnexoI)
{
    Usar(Qual::Limpa);
    for (bool zip : { true, false }) {
        SCOPED_TRACE(zip);
        const Remessa& remessa = Executar(Anexo::I, zip);
        ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida);
        EXPECT_EQ(remessa.falhas, QStringList());
        EXPECT_EQ(remessa.log, QStringList());
        EXPECT_EQ(remessa.ausentes, QStringList());
        for (const char* nome : { "IDE.TXT", "ORGAO.TXT", "ISI2017.TXT", "UOC2017.TXT", "LPP2017.TXT",
                 "PRO2017.TXT", "AMP2017.TXT", "LDO2017.TXT", "LOC2017.TXT", "REC2017.TXT", "DSP2017.TXT" })
            EXPECT_TRUE(remessa.arquivos.contains(QLatin1String(nome))) << nome;
        EXPECT_EQ(remessa.arquivos.size(), 11);
        // The archive takes the law documents with the text files, whatever the case of their names.
        if (zip) {
            for (const char* documento : { "LDO14217.doc", "LOA14217.doc", "ppa14217.DOC" }) {
                EXPECT_TRUE(remessa.noZip.contains(QLatin1String(documento))) << documento;
            }
        }
    }
}

// Every field of every file says whose value it is and where it is corrected, so that any check
// that fails on it points the user to the row and the window (or the accounting system's table).
// The faulty demo's runs of the files' own checks reach the records the clean demo has no row for.
TEST_F(RemessaCompleta, CadaCampoDizDeOndeVem)
{
    QSet<QString> semOrigem;
    for (const Qual qual : { Qual::Limpa, Qual::Defeituosa }) {
        Usar(qual);
        const Verificacoes verificacoes
            = qual == Qual::Limpa ? Verificacoes::Todas : Verificacoes::SoAsDosArquivos;
        semOrigem += Executar(Anexo::I, false, 0, 0, verificacoes).semOrigem;
        for (int entidade = 1; entidade <= 3; ++entidade)
            for (const int mes : { 3, 12 })
                semOrigem += Executar(Anexo::II, false, entidade, mes, verificacoes).semOrigem;
    }
    QStringList lista(semOrigem.cbegin(), semOrigem.cend());
    lista.sort();
    EXPECT_EQ(lista, QStringList()) << lista.join(u'\n').toStdString();
}

// Every entry a run can write names its row ("Origem: ...") and the screen where it is
// corrected ("Corrigir em" a screen of the screens' table): the clean and the faulty demo, both
// annexes, every entity, with the checks before the run (those months the faulty rows stop on
// too) and with the files' own checks alone, which reach the rows the checks before would stop on.
TEST_F(RemessaCompleta, CadaEntradaNomeiaALinhaEATela)
{
    QStringList semLinha;
    QStringList semTela;
    int entradas = 0;
    const auto examinar = [&](const Remessa& remessa) {
        for (const QString& entrada : remessa.entradas) {
            ++entradas;
            const QStringList partes = entrada.split(QStringLiteral(" | "));
            if (!partes.value(2).contains(QLatin1String("Origem: ")))
                semLinha << entrada;
            if (!TelaNomeadaEm(partes.value(3)))
                semTela << entrada;
        }
    };
    for (const Qual qual : { Qual::Limpa, Qual::Defeituosa }) {
        Usar(qual);
        for (const Verificacoes verificacoes : { Verificacoes::Todas, Verificacoes::SoAsDosArquivos }) {
            examinar(Executar(Anexo::I, false, 0, 0, verificacoes));
            for (int entidade = 1; entidade <= 3; ++entidade)
                for (const int mes : { 1, 2, 3, 12 })
                    examinar(Executar(Anexo::II, false, entidade, mes, verificacoes));
        }
    }
    EXPECT_GT(entradas, 100); // the faulty demo's rows reached the checks
    semLinha.removeDuplicates();
    semTela.removeDuplicates();
    EXPECT_EQ(semLinha, QStringList()) << semLinha.join(u'\n').toStdString();
    EXPECT_EQ(semTela, QStringList()) << semTela.join(u'\n').toStdString();
}

TEST_F(RemessaCompleta, DemoDefeituosaRegistraNoLogEManteALargura)
{
    Usar(Qual::Defeituosa);
    // The files' own checks: the checks of sources and accounts and the analysis before a run
    // would stop the city hall's runs on the very rows some of them are written for (those
    // stops have tests of their own). One run per annex and entity serves its cases.
    struct Caso
    {
        Anexo anexo;
        int entidade;
        const char* noLog; // a piece of one expected log entry
    };
    const Caso casos[] = {
        { Anexo::II, 1, "CPF" }, // the internal controller without CPF
        { Anexo::II, 2, "CEP" }, // the head's CEP with a letter
        { Anexo::II, 3, "CNPJ" }, // the fund without CNPJ
        { Anexo::I, 0, "CPF do gestor" }, // the chamber's authority without CPF
        { Anexo::I, 0, "Lei do PPA não pode ser maior" }, // the plan law published "in the future"
        { Anexo::I, 0, "NEGATIVO" }, // a plan action with a negative second year
        { Anexo::I, 0, "Número do Projeto/Atividade" }, // a five-character action code
        { Anexo::I, 0, "Lei do PPA." }, // the plan's law document missing
        { Anexo::I, 0, "mais de uma vez nas Metas Fiscais" }, // the total revenue target typed twice
        { Anexo::I, 0, "O número da LOA" }, // the budget law without number
        { Anexo::I, 0, "Sintética" }, // revenue planned under a summary code
        { Anexo::I, 0, "Grupo das Fontes" }, // a source of an unknown group
        { Anexo::I, 0, "Esta chave não existe" }, // a budget line of an action the plan lacks
        { Anexo::I, 0, "O somatório dos Recursos do DSP" }, // an action planned above its budget
        { Anexo::II, 1, "99 de Fun" }, // a budget line of an unknown function (AOC)
        { Anexo::II, 1, "A Data da Lei da Suplementa" }, // a law without its date (AOC)
        { Anexo::II, 1,
            "traduzam a Lei de Credito Especial." }, // the special credit's law document missing (AOC)
        { Anexo::II, 1, "do TIPO do Lan" }, // an extra-budget type of 7 (EXT)
        { Anexo::II, 1, "PKEMP/Ficha Extra" }, // a payment without bank movement (EXT)
        { Anexo::II, 1, "identificado origem do estorno" }, // a reversal without origin (AEX)
        { Anexo::II, 1, "LQD0317.TXT: O código 99 de Função" }, // the liquidations' faulty budget line
        { Anexo::II, 1, "ALQ0317.TXT: O Numero da Anulação da Liquidação" }, // an annulment typed by hand
        { Anexo::II, 1, "EMP0317.TXT: O Empenho \"9006\" de 10/03/2017 não tem credor informado" },
        { Anexo::II, 1, "LQD0317.TXT: O Empenho de Restos a Pagar: " }, // restos without a source
        { Anexo::II, 1, "ALQ0317.TXT: O Empenho de Restos a Pagar: " }, // and its annulment
        { Anexo::II, 1, "CON0317.TXT: A Data da Firmatura do Contrato \"01/01/0001\"" },
        { Anexo::II, 1, "CON0317.TXT: A Data Final da Vigência \"31/12/9999\"" },
        { Anexo::II, 1, "AOP0317.TXT: O Numero da Liquidação da Ordem Pagto" }, // seven digits (warning)
        { Anexo::II, 1,
            "AOP0317.TXT: O Tipo da Conta Corrente" }, // an annulment into an account without class
        { Anexo::II, 1, "AOP0317.TXT: A anulação da Ordem Pagto" }, // a restos annulment without liquidation
        { Anexo::II, 1,
            "CON0317.TXT: A Modalidade da Licitação é Obrigatório" }, // a contract without modality
        { Anexo::II, 1,
            "CON0317.TXT: O Fundamento Legal é Obrigatório. Contrato: \"091/17\"" }, // a dispensation
        { Anexo::II, 1, "CON0317.TXT: A Justificativa para Contratação é Obrigatório. Contrato: \"091/17\"" },
        { Anexo::II, 1, "CON0317.TXT: A Razão da Escolha do Fornecedor é Obrigatório. Contrato: \"091/17\"" },
        { Anexo::II, 1, "CON0317.TXT: Numero/Ano da Licitação do Contrato é Obrigatório" }, // no process
        { Anexo::II, 1, "CON0317.TXT: O Ano do Contrato está Incorreto. Contrato: \"090/17\"" }, // two digits
        { Anexo::II, 1, "CON0317.TXT: O código do Sub Assunto do contrato não pode ficar em branco" },
        { Anexo::II, 1,
            "CON0317.TXT: O valor \"123456\" do campo \"Número do Termo Aditivo\" excede a largura do campo "
            "(4 "
            "posições)" }, // a term of six digits
        { Anexo::II, 1, "ABL: Licitação: 000110 - Data de publicação do edital" }, // no publication
        { Anexo::II, 1, "DSI: Modalidade: 20 - Data de Publicação do Termo" }, // no publication (DSI)
        { Anexo::II, 1,
            "\"123456\" do campo \"nroAtoNomeacao\" excede a largura do campo (5 posições)" }, // a long act
                                                                                               // number
        { Anexo::II, 1,
            "TFR0317.TXT: O código da Fonte de Recurso é inválido. Conta: \"102340\"" }, // a short source
        { Anexo::II, 1,
            "LNC: Balco: 113819900 - Não relacionado ao Plano do TCEMS. Chave: AJUSTE.3" }, // no court code
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.entidade);
        const Remessa& remessa = Executar(
            caso.anexo, true, caso.entidade, caso.anexo == Anexo::II ? 3 : 0, Verificacoes::SoAsDosArquivos);
        ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida)
            << (remessa.dialogos.Texts() + remessa.log + remessa.analise).join(u'\n').toStdString();
        EXPECT_EQ(remessa.falhas, QStringList());
        ASSERT_FALSE(remessa.log.isEmpty());
        EXPECT_TRUE(remessa.log.join(u'\n').contains(QString::fromUtf8(caso.noLog)))
            << caso.noLog << "\n"
            << remessa.log.join(u'\n').toStdString();
    }
}

// The faulty demo's health fund keeps a unit type that differs from the court's organ-type file:
// the chart of accounts' organ check reports it, and both account files keep their layout.
TEST_F(RemessaCompleta, DemoDefeituosaContasBancariasEPlanoDeContas)
{
    Usar(Qual::Defeituosa);
    const Remessa& remessa = Executar(Anexo::II, false, 3, 3);
    ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida);
    EXPECT_EQ(remessa.falhas, QStringList());
    EXPECT_TRUE(
        remessa.log.contains(QStringLiteral("PCT0317.TXT: O Tipo da Unidade Orçamentária da Entidade \"3\" "
                                            "esta diferente dos relacionados pelo TCE (Informado: \"5\" - o "
                                            "Certo: \"10\"). Origem: entidade 3.")))
        << remessa.log.join(u'\n').toStdString();
    EXPECT_TRUE(remessa.arquivos.contains(QStringLiteral("CTB0317.TXT")));
}

// The faulty demo's rows for the checks before a run: a revenue line the court's table does not
// allow (a warning; the run goes on), an account closed in February without its court
// classification (the chamber's January stops; from February on it is no longer examined), a
// budget line whose source the court does not know (every run of the city hall stops) and an
// allocation that differs from its payment (the question stops the run by default).
TEST_F(RemessaCompleta, DemoDefeituosaVerificacoesAntesDaGeracao)
{
    Usar(Qual::Defeituosa);
    struct Caso
    {
        int entidade;
        int mes;
        TExecucaoGeracao::Resultado resultado;
        const char* noLog; // empty: nothing expected from these checks
        const char* naPergunta; // empty: no allocation question
    };
    const Caso casos[] = {
        { 3, 3, TExecucaoGeracao::Resultado::Concluida,
            "FonteDeRecurso: Entidade/Ficha de Receita: 3 / 7 Fonte de "
            "Recurso não é compatível",
            "" },
        { 2, 1, TExecucaoGeracao::Resultado::Parada,
            "CTB: Classificação da Conta Corrente para o SICOM-MS não "
            "definida na conta: 507894 / Ent: 2",
            "" },
        { 2, 2, TExecucaoGeracao::Resultado::Concluida, "", "" }, // closed before February's end
        // The city hall's budget line with a detailing of source outside the court's table.
        { 1, 2, TExecucaoGeracao::Resultado::Parada,
            "FonteDeRecurso: Entidade/Ficha de DESPESA no Contas - Ficha: 1/90", "" },
        { 3, 1, TExecucaoGeracao::Resultado::Parada, "", "Empenhos com problemas no rateio" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QStringLiteral("entidade %1, mês %2").arg(caso.entidade).arg(caso.mes).toStdString());
        const Remessa& remessa = Executar(Anexo::II, false, caso.entidade, caso.mes);
        EXPECT_EQ(remessa.resultado, caso.resultado);
        const QString log = remessa.log.join(u'\n');
        if (*caso.noLog) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(caso.noLog))) << log.toStdString();
        }
        const bool parouPorConfiguracao
            = remessa.dialogos.Saw(QStringLiteral("Existem Configurações Inválidas!"));
        EXPECT_EQ(parouPorConfiguracao,
            caso.resultado == TExecucaoGeracao::Resultado::Parada && *caso.naPergunta == 0);
        bool perguntou = false;
        for (const ScriptedDialogs::Record& registro : remessa.dialogos.records)
            if (registro.caption == QLatin1String("DIARIO TCE"))
                perguntou = registro.text.contains(QString::fromUtf8(caso.naPergunta));
        EXPECT_EQ(perguntou, *caso.naPergunta != 0) << remessa.dialogos.Texts().join(u'\n').toStdString();
    }
}

// The demo with the analysis rows: the city hall's March trips every check and writes nothing;
// its February only the checks of the whole entity; the chamber's March only the units of
// measure, which are every entity's.
TEST_F(RemessaCompleta, DemoInconsistenteParaNaAnalise)
{
    Usar(Qual::Inconsistente);
    const QStringList todas { QStringLiteral("VERIFICANDO CPF/CNPJ DOS FORNECEDORES"),
        QStringLiteral("VERIFICANDO EMPENHOS DE OBRAS"), QStringLiteral("VERIFICANDO EMPENHOS DE REFORÇO"),
        QStringLiteral("VERIFICANDO A UNIDADE EXECUTORA DA OBRA COM A DO EMPENHO"),
        QStringLiteral("VERIFICANDO CADASTRO DE OBRAS"),
        QStringLiteral("CONTRATOS - Verificação dos Fornecedores"),
        QStringLiteral("CONTRATOS - Verificação da Data de Vigência..."),
        QStringLiteral("CONTRATOS - Verificação da Data de Publicação..."),
        QStringLiteral("ORDENS DE PAGAMENTO - Histórico da OP"),
        QStringLiteral("VERIFICANDO FICHAS EXTRA-ORÇAMENTÁRIA"), QStringLiteral("VERIFICANDO RESTOS À PAGAR"),
        QStringLiteral("VERIFICANDO SALDO DAS CONTAS CORRENTES"),
        QStringLiteral("UNIDADE DE MEDIDA - Verificação da Unidade de Medida..."),
        QStringLiteral("DESPESAS - Verificação da Fonte de Recurso...") };
    const QStringList daEntidade { todas[4], todas[5], todas[6], todas[9], todas[10], todas[12], todas[13] };
    struct Caso
    {
        int entidade, mes;
        QStringList cabecalhos;
    };
    const Caso casos[] = { { 1, 3, todas }, { 1, 2, daEntidade }, { 2, 3, { todas[12] } } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QStringLiteral("entidade %1, mês %2").arg(caso.entidade).arg(caso.mes).toStdString());
        const Remessa& remessa = Executar(Anexo::II, true, caso.entidade, caso.mes);
        EXPECT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Parada);
        EXPECT_EQ(Cabecalhos(remessa.analise), caso.cabecalhos) << remessa.analise.join(u'\n').toStdString();
        EXPECT_TRUE(remessa.arquivos.isEmpty());
        if (caso.entidade == 2) {
            EXPECT_EQ(remessa.analise,
                (QStringList { QStringLiteral(" "), QStringLiteral("########## => ") + todas[12],
                    QStringLiteral(" "),
                    QStringLiteral(
                        "Atenção! Existe no Cadastro de Unidade de Medida, itens sem código do TCE "
                        "configurado para geração dos arquivos."),
                    QStringLiteral(
                        "Corrigir em Compras > Cadastros > Produtos > Cadastro de Unidades de Medida"),
                    QStringLiteral("Unidade de Medida: RS - RESMA"), QStringLiteral(" ") }));
        }
    }
    // The March memo's lines that the faults mended show: a creditor of its own kind with a good
    // CPF passes, the longitude of nine digits is reported, the reinforcement's amount has two
    // decimals. The analysis stops the run before the zip switch plays any part: the run above serves.
    const QString memo = Executar(Anexo::II, true, 1, 3).analise.join(u'\n');
    EXPECT_FALSE(memo.contains(QLatin1String("PRODUTOR RURAL")));
    EXPECT_TRUE(memo.contains(QStringLiteral("ASSOCIAÇÃO SEM DOCUMENTO com o CPF/CNPJ inválido")));
    EXPECT_TRUE(memo.contains(QStringLiteral("com o campo \"Longitude Inicial\" inválido")));
    EXPECT_TRUE(memo.contains(QStringLiteral("Valor: 1.234,50")));
    EXPECT_TRUE(memo.contains(QStringLiteral("Erro de Saldo de Conta Corrente na Data: \"28/03/2017\"")));
}

} // namespace

namespace {

// A row of March that a file reads through a join to a register, broken on a clean demo of its
// own as a town's database has it. `alvo` picks the row before any change: CHAVE (bound to
// `alteracao`), NUMERO as its records carry it, EMPENHO and DATA as the log names it, VALOR
// summed straight from the tables.
struct LinhaPerturbada
{
    const char* nome;
    const char* alvo;
    const char* alteracao;
    const char* arquivo;
    QList<QByteArray> registros; // the records that carry the number; the first carries the value
    int numero, largura; // the number's place in those records
    int valor; // the value's place (13 wide) in the first record; 0: a record without value
    int credor; // the creditor's name (50 wide), blank, in the first record; 0: kept
    QStringList mensagens; // the file's log entries: %1 NUMERO, %2 EMPENHO, %3 DATA, %4 ITEM
    const char* noLog = nullptr; // the file's name in the log, when not its own
};

#define ALVO_MARCO "BETWEEN '2017-03-01' AND '2017-03-31' "
// A budget commitment of the city hall paid in March by one split row.
#define ALVO_PAGO_UMA_VEZ(SKIP)                                                                              \
    "SELECT FIRST 1 SKIP " SKIP " C.PKEMP AS CHAVE, R.ORDPGSEQ AS NUMERO, C.NEMPG AS EMPENHO, "              \
    "C.DATAE AS DATA, CAST(R.VALOR AS NUMERIC(18,2)) AS VALOR FROM RATEIO_PAGAMENTO R "                      \
    "JOIN DESPES C ON C.PKEMP = R.PKEMP JOIN DESDIS D ON D.FICHA = C.FICHA WHERE D.EMPRESA = 1 "             \
    "AND D.EXTRA = 'N' AND R.VALOR > 0 AND R.DTLAN " ALVO_MARCO                                              \
    "AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO Y WHERE Y.PKEMP = R.PKEMP AND Y.ID <> R.ID) ORDER BY "   \
    "R.ID"
// A final-result row of a procurement the city hall ratified in March, other than a price
// registration; CHAVE names it by procurement, creditor and item.
#define ALVO_RESULTADO(CODIGO, CONDICAO)                                                                     \
    "SELECT FIRST 1 F.NUMLIC || '/' || F.CODIF || '/' || F.ITEMP AS CHAVE, " CODIGO " AS NUMERO, "           \
    "C.PROCLIC AS EMPENHO, L.DTHOM AS DATA, F.ITEMP AS ITEM, "                                               \
    "CAST(CASE WHEN F.SUBEM = '1' THEN F.VATOF ELSE F.VAUNF END AS NUMERIC(18,2)) AS VALOR "                 \
    "FROM CADPRO_FINAL F JOIN CADLIC L ON L.NUMLIC = F.NUMLIC JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC "   \
    "WHERE L.EMPRESA = 1 AND L.COMP = '3' AND L.DTHOM " ALVO_MARCO "AND L.REGISTROPRECO <> 'S' "             \
    "AND F.VAUNF > 0 AND " CONDICAO " ORDER BY F.NUMLIC, F.CODIF, F.ITEMP"
// That row and the proposal it takes from its last session moved to a creditor code the register
// does not have, as when the supplier is deleted.
#define FORA_DO_CADASTRO(CODIGO)                                                                             \
    "UPDATE CADPRO_PROPOSTA P SET P.CODIF = " CODIGO " WHERE P.NUMLIC || '/' || P.CODIF || '/' || P.ITEMP "  \
    "= ? AND P.SESSAO = (SELECT F.ULT_SESSAO FROM CADPRO_FINAL F WHERE F.NUMLIC = P.NUMLIC "                 \
    "AND F.CODIF = P.CODIF AND F.ITEMP = P.ITEMP);"                                                          \
    "UPDATE CADPRO_FINAL SET CODIF = " CODIGO " WHERE NUMLIC || '/' || CODIF || '/' || ITEMP = ?"
// A contract of the city hall committed in March; its number is the code's first three digits.
#define ALVO_CONTRATO(SKIP)                                                                                  \
    "SELECT FIRST 1 SKIP " SKIP " A.CODIGO AS CHAVE, CAST(SUBSTRING(A.CODIGO FROM 1 FOR 3) AS INTEGER) "     \
    "AS NUMERO, A.CODIGO AS EMPENHO, A.DTASSI AS DATA, CAST(A.VALCON AS NUMERIC(18,2)) AS VALOR "            \
    "FROM CONTRATOS A WHERE A.EMPRESA = 1 AND A.CODIGO IN (SELECT E.CONTRATO FROM DESPES E "                 \
    "JOIN DESDIS B ON B.FICHA = E.FICHA WHERE B.EXTRA = 'N' AND E.VADEM > 0 AND E.DATAE " ALVO_MARCO         \
    ") ORDER BY A.CODIGO"

const QString ForaDoCadastro
    = QStringLiteral("tem o credor de código \"99999\", que não existe no cadastro de fornecedores, e foi ");

// Every row of these reaches its file, with the register's fields blank, and its entry in the log;
// the run ends with errors, never as a success. They had fallen out of their files in silence.
TEST_F(RemessaCompleta, DemoPerturbadaCadaLinhaNoArquivoOuNoLog)
{
    Usar(Qual::Perturbada);
    const QList<LinhaPerturbada> casos {
        { "pagamento de empenho sem credor", ALVO_PAGO_UMA_VEZ("0"),
            "UPDATE DESPES SET CODIF = NULL WHERE PKEMP = ?", "OPS0317.TXT", { "10", "11", "12", "13" }, 54,
            6, 77, 90,
            { QStringLiteral("A Ordem de Pagamento \"%1\" do Empenho \"%2\" não tem credor informado e foi "
                             "enviada sem o credor.") } },
        { "pagamento de empenho com credor fora do cadastro", ALVO_PAGO_UMA_VEZ("1"),
            "UPDATE DESPES SET CODIF = 99999 WHERE PKEMP = ?", "OPS0317.TXT", { "10", "11", "12", "13" }, 54,
            6, 77, 90,
            { QStringLiteral("A Ordem de Pagamento \"%1\" do Empenho \"%2\" ") + ForaDoCadastro
                + QStringLiteral("enviada sem o credor.") } },
        // The order's row null but for its key: its history and payment date are gone, and with
        // the date the month's reading of its retentions and deductions.
        { "ordem só com a chave",
            "SELECT FIRST 1 R.ORDPG AS CHAVE, R.ORDPGSEQ AS NUMERO, C.NEMPG AS EMPENHO, C.DATAE AS DATA, "
            "CAST((SELECT SUM(X.VALOR) FROM RATEIO_PAGAMENTO X WHERE X.ORDPG = R.ORDPG AND X.PKEMP = R.PKEMP "
            "AND X.VALOR > 0) AS NUMERIC(18,2)) AS VALOR FROM RATEIO_PAGAMENTO R "
            "JOIN DESPES C ON C.PKEMP = R.PKEMP JOIN DESDIS D ON D.FICHA = C.FICHA WHERE D.EMPRESA = 1 "
            "AND D.EXTRA = 'N' AND R.CHEQN = 'DESCONTO' AND R.DTLAN " ALVO_MARCO "ORDER BY R.ID",
            "UPDATE ORDPAG SET ORDPGSEQ = NULL, EMPRESA = NULL, COMP = NULL, DATAE = NULL, DTPAG = NULL, "
            "VALOR = NULL, DESCO = NULL, PRODU = NULL WHERE ORDPG = ?",
            "OPS0317.TXT", { "10", "11", "12", "13" }, 54, 6, 77, 0,
            { QStringLiteral("A Ordem de Pagamento \"%1\" está com o campo Histórico vazio."),
                QStringLiteral("A Ordem de Pagamento \"%1\" não tem a data de pagamento informada; suas "
                               "retenções e deduções não foram enviadas.") } },
        { "resto a pagar sem credor",
            "SELECT FIRST 1 C.PKEMP AS CHAVE, C.NEMPG AS NUMERO, C.NEMPG AS EMPENHO, C.DATAE AS DATA, "
            "CAST((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = C.PKEMP AND "
            "R.DTLAN " ALVO_MARCO
            ") AS NUMERIC(18,2)) AS VALOR FROM DESPES C JOIN DESDIS D ON D.FICHA = C.FICHA "
            "WHERE D.EMPRESA = 1 AND D.BALCO LIKE '3211%' AND C.VADEM > 0 AND C.DATAE < '2017-01-01' "
            "AND EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = C.PKEMP AND R.DTLAN " ALVO_MARCO
            ") ORDER BY C.PKEMP",
            "UPDATE DESPES SET CODIF = NULL WHERE PKEMP = ?", "RSP0317.TXT", { "10" }, 48, 6, 138, 62,
            { QStringLiteral("O Empenho de Restos a Pagar \"%2\" de %3 não tem credor informado e foi "
                             "enviado sem o credor.") } },
        { "ordem anulada de empenho sem credor",
            "SELECT FIRST 1 S.PKEMP AS CHAVE, (SELECT MIN(R.ORDPGSEQ) FROM RATEIO_PAGAMENTO R "
            "WHERE R.ORDPG = SO.ORDPG) AS NUMERO, CV.NEMPG AS EMPENHO, CV.DATAE AS DATA, "
            "CAST((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = SO.ORDPG AND R.PKEMP = "
            "S.PKEMP "
            "AND R.VALOR > 0) AS NUMERIC(18,2)) AS VALOR FROM ORDPAG O2 JOIN SUBORD S ON S.ORDPG = O2.ORDPG "
            "JOIN DESSUB DS ON DS.PKEMP = S.PKEMP AND DS.NUMSUB = S.NUMSUB "
            "JOIN SUBORD SO ON SO.PKEMP = DS.PKEMP AND SO.NUMSUB = DS.NUMSUBA "
            "JOIN DESPES CV ON CV.PKEMP = S.PKEMP JOIN DESDIS DV ON DV.FICHA = CV.FICHA "
            "WHERE O2.EMPRESA = 1 AND O2.DTPAG " ALVO_MARCO "AND O2.VALOR + COALESCE(O2.DESCO, 0) < 0 "
            "AND DV.EXTRA = 'N' ORDER BY SO.ORDPG",
            "UPDATE DESPES SET CODIF = NULL WHERE PKEMP = ?", "AOP0317.TXT", { "10" }, 54, 6, 88, 114,
            { QStringLiteral("A Ordem de Pagamento \"%1\" do Empenho \"%2\", anulada no mês, não tem credor "
                             "informado e foi enviada sem o credor.") } },
        { "ordem de empenho anulado com credor fora do cadastro",
            "SELECT FIRST 1 A.PKEMPA AS CHAVE, O.ORDPGSEQ AS NUMERO, C.NEMPG AS EMPENHO, C.DATAE AS DATA, "
            "CAST((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = A.PKEMPA AND R.ORDPG = "
            "O.ORDPG) "
            "AS NUMERIC(18,2)) AS VALOR FROM DESPES A JOIN DESDIS AD ON AD.FICHA = A.FICHA "
            "JOIN DESPES C ON C.PKEMP = A.PKEMPA JOIN RATEIO_PAGAMENTO P ON P.PKEMP = C.PKEMP "
            "JOIN ORDPAG O ON O.ORDPG = P.ORDPG WHERE A.TPEM = 'DA' AND AD.EMPRESA = 1 AND A.VADEM <> 0 "
            "AND A.DATAE " ALVO_MARCO "ORDER BY A.PKEMP, P.ID",
            "UPDATE DESPES SET CODIF = 99999 WHERE PKEMP = ?", "AOP0317.TXT", { "10" }, 54, 6, 88, 114,
            { QStringLiteral("A Ordem de Pagamento \"%1\" do Empenho \"%2\", anulada no mês, ")
                + ForaDoCadastro + QStringLiteral("enviada sem o credor.") } },
        { "contrato sem credor", ALVO_CONTRATO("0"), "UPDATE CONTRATOS SET CODIF = NULL WHERE CODIGO = ?",
            "CON0317.TXT", { "10" }, 6, 20, 333, 346,
            { QStringLiteral("O Contrato \"%2\" não tem credor informado e foi enviado sem o credor.") } },
        { "contrato com credor fora do cadastro", ALVO_CONTRATO("1"),
            "UPDATE CONTRATOS SET CODIF = 99999 WHERE CODIGO = ?", "CON0317.TXT", { "10" }, 6, 20, 333, 346,
            { QStringLiteral("O Contrato \"%2\" ") + ForaDoCadastro
                + QStringLiteral("enviado sem o credor.") } },
        // A bidder goes out by its creditor code (the third kind of document).
        { "licitante fora do cadastro",
            "SELECT FIRST 1 L.NUMLIC AS CHAVE, 99999 AS NUMERO, C.PROCLIC AS EMPENHO, L.DTHOM AS DATA, "
            "0 AS VALOR FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC WHERE L.EMPRESA = 1 "
            "AND L.COMP = '3' AND L.DTHOM " ALVO_MARCO "AND EXISTS (SELECT 1 FROM PROLIC H "
            "WHERE H.NUMLIC = L.NUMLIC) AND EXISTS (SELECT 1 FROM CADPRO_FINAL G WHERE G.NUMLIC = L.NUMLIC "
            "AND G.SUBEM = '1') ORDER BY C.PROCLIC, L.NUMLIC",
            "UPDATE PROLIC SET CODIF = 99999 WHERE NUMLIC = ? "
            "AND CODIF = (SELECT MIN(P.CODIF) FROM PROLIC P WHERE P.NUMLIC = PROLIC.NUMLIC)",
            "HBL0317.TXT", { "10" }, 23, 14, 0, 37,
            { QStringLiteral(
                "O licitante da Licitação \"%2\" tem o credor de código \"99999\", que não existe "
                "no cadastro de fornecedores, e foi enviado sem o nome, com o código no lugar do "
                "documento.") },
            "HBL" },
        // A price, a winner and a waiver's supplier go out by their creditor code in place of the
        // document, each with its own code.
        { "preço de fornecedor fora do cadastro", ALVO_RESULTADO("99997", "F.SUBEM <> '1'"),
            FORA_DO_CADASTRO("99997"), "JGL0317.TXT", { "10" }, 23, 14, 295, 0,
            { QStringLiteral(
                "O preço do item \"%4\" da Licitação \"%2\" tem o credor de código \"99997\", que "
                "não existe no cadastro de fornecedores, e foi enviado com o código no lugar do "
                "documento.") } },
        { "vencedor fora do cadastro",
            ALVO_RESULTADO("99998",
                "F.SUBEM = '1' AND L.LICIT NOT IN ('INEXIGIBILIDADE', 'DISPENSA', "
                "'OBRA DISPENSA')"),
            FORA_DO_CADASTRO("99998"), "HML0317.TXT", { "10", "30" }, 23, 14, 310, 0,
            { QStringLiteral(
                "O vencedor do item \"%4\" da Licitação \"%2\" tem o credor de código \"99998\", "
                "que não existe no cadastro de fornecedores, e foi enviado com o código no lugar "
                "do documento.") } },
        { "fornecedor de dispensa fora do cadastro",
            ALVO_RESULTADO("99996", "F.SUBEM = '1' AND L.LICIT = 'DISPENSA' AND L.CHAMADAPUB = 'N'"),
            FORA_DO_CADASTRO("99996"), "DSI0317.TXT", { "14" }, 16, 14, 261, 38,
            { QStringLiteral(
                "O fornecedor do item \"%4\" da Licitação \"%2\" tem o credor de código "
                "\"99996\", que não existe no cadastro de fornecedores, e foi enviado sem o nome, "
                "com o código no lugar do documento.") },
            "DSI" },
    };

    // Every row picked on the clean data, then every change made.
    struct Alvo
    {
        QVariant chave;
        QByteArray numero, valor;
        QStringList mensagens;
    };
    QList<Alvo> alvos;
    for (const LinhaPerturbada& caso : casos) {
        SqlDataSet alvo(DM->Conexao, QStringLiteral("CdsAlvo"));
        alvo.Open(QString::fromUtf8(caso.alvo));
        ASSERT_FALSE(alvo.Eof()) << caso.nome;
        const auto coluna = [&alvo](const char* nome) { return alvo.FieldByName(QLatin1String(nome)); };
        Alvo a { coluna("CHAVE").RawValue(),
            QByteArray::number(coluna("NUMERO").AsInteger()).rightJustified(caso.largura, '0'),
            QString::number(coluna("VALOR").AsFloat(), 'f', 2)
                .replace(u'.', u',')
                .rightJustified(13, u'0')
                .toLatin1(),
            {} };
        for (const QString& mensagem : caso.mensagens) {
            QString texto = QString(mensagem)
                                .replace(QLatin1String("%1"), coluna("NUMERO").AsString())
                                .replace(QLatin1String("%2"), coluna("EMPENHO").AsString())
                                .replace(QLatin1String("%3"),
                                    coluna("DATA").AsDate().toString(QStringLiteral("dd/MM/yyyy")));
            if (texto.contains(QLatin1String("%4")))
                texto.replace(QLatin1String("%4"), coluna("ITEM").AsString());
            a.mensagens << QString::fromLatin1(caso.noLog ? caso.noLog : caso.arquivo) + QStringLiteral(": ")
                    + texto;
        }
        alvos << a;
    }
    // An alteration of several statements (separated by ';') binds the key to each.
    for (int i = 0; i < casos.size(); ++i)
        for (const QString& alteracao : QString::fromUtf8(casos[i].alteracao).split(u';'))
            ASSERT_EQ(DM->Conexao.ExecuteDirect(alteracao, { alvos[i].chave }), 1) << casos[i].nome;

    const Remessa& remessa = Executar(Anexo::II, false, 1, 3, Verificacoes::SoAsDosArquivos);
    ASSERT_EQ(remessa.resultado, TExecucaoGeracao::Resultado::Concluida)
        << (remessa.dialogos.Texts() + remessa.log).join(u'\n').toStdString();
    EXPECT_EQ(remessa.falhas, QStringList());
    const QStringList avisos = remessa.dialogos.Texts();
    EXPECT_TRUE(std::any_of(avisos.begin(), avisos.end(), [](const QString& texto) {
        return texto.startsWith(QLatin1String("Existem Arquivos Gerados com Erro!"));
    })) << avisos.join(u'\n').toStdString();
    for (const QString& texto : avisos)
        EXPECT_FALSE(texto.contains(QLatin1String("Sucesso"))) << texto.toStdString();

    for (int i = 0; i < casos.size(); ++i) {
        const LinhaPerturbada& caso = casos[i];
        const Alvo& alvo = alvos[i];
        SCOPED_TRACE(caso.nome);
        QFile arquivo(QDir(remessa.pasta).filePath(QString::fromLatin1(caso.arquivo)));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        QMap<QByteArray, int> daLinha;
        QByteArray primeiro;
        for (const QByteArray& linha : arquivo.readAll().split('\n')) {
            if (linha.mid(caso.numero, caso.largura) != alvo.numero
                || !caso.registros.contains(linha.left(2)))
                continue;
            const bool principal = linha.startsWith(caso.registros.first());
            if (principal && caso.credor && linha.mid(caso.credor, 50).trimmed().size() > 0)
                continue; // another record of that number, with its creditor
            if (++daLinha[linha.left(2)] == 1 && principal)
                primeiro = linha;
        }
        for (const QByteArray& registro : caso.registros)
            EXPECT_GE(daLinha.value(registro), 1) << "registro " << registro.toStdString();
        EXPECT_EQ(daLinha.value(caso.registros.first()), 1);
        if (caso.valor) {
            EXPECT_EQ(primeiro.mid(caso.valor, 13), alvo.valor);
        }
        // Each entry keeps its text word for word and names its row after it.
        for (const QString& mensagem : alvo.mensagens)
            EXPECT_TRUE(std::any_of(remessa.log.begin(), remessa.log.end(),
                [&mensagem](const QString& entrada) {
                    return entrada.startsWith(mensagem + QStringLiteral(" Origem: "));
                }))
                << mensagem.toStdString() << "\n--- log:\n"
                << remessa.log.join(u'\n').toStdString();
    }

    // With the checks before the run, the order without its history stops it: the analysis finds
    // the month's orders by their payments, as the file does.
    const Remessa& comAnalise = Executar(Anexo::II, false, 1, 3);
    EXPECT_EQ(comAnalise.resultado, TExecucaoGeracao::Resultado::Parada);
    EXPECT_TRUE(comAnalise.analise.contains(
        QStringLiteral("Ordem de Pagamento: %1 com o campo Histórico vazio.").arg(alvos[2].numero.toInt())))
        << comAnalise.analise.join(u'\n').toStdString();
}

#undef ALVO_CONTRATO
#undef FORA_DO_CADASTRO
#undef ALVO_RESULTADO
#undef ALVO_PAGO_UMA_VEZ
#undef ALVO_MARCO

} // namespace

} // namespace SICOM_UNITY_ID
