// The revenue files of the demo municipality, written by the run as the window starts it: the
// clean demo gives every record type of REC and ARE several times and logs nothing; the faulty
// demo logs each check of the two files.

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "db/tools/DemoAlteracoes.h"
#include "db/tools/DemoDatabase.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/RemessaSemJanela.h"
#include "generation/RotinasArquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// One generated demo: the folder holding its GORV.INI, which serves as the executable folder, and
// the connection settings for its database.
struct Demo
{
    QString exe;
    ConnectionSettings conexao;
};

struct Remessa
{
    // Each line is stored without its CR LF, so the sizes checked later are the records' own
    // widths.
    QStringList rec, are; // lines without CR LF
    QStringList log; // "file | field | description"
};

// Fixture that generates a clean demo and a faulty demo once per suite, both in one temporary
// folder. It swaps the global DM for one connected to the clean demo. Each test then runs the full
// Annex II run against the demo it chooses through Executar.
class ReceitaDemo : public ::testing::Test
{
protected:
    // The INI's folder is created first so that generation can write GORV.INI there. The returned
    // Demo is owned by the suite and deleted in TearDownTestSuite.
    static Demo* Gerar(const QString& nome, bool defeituosa)
    {
        DemoDatabaseOptions opcoes;
        opcoes.outputFolder = pasta->filePath(nome + QStringLiteral("/base"));
        opcoes.iniPath = pasta->filePath(nome + QStringLiteral("/exe/GORV.INI"));
        opcoes.schemaPath = QStringLiteral(SICOM_DB_DIR "/schema.sql");
        opcoes.faulty = defeituosa;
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
        limpa = Gerar(QStringLiteral("limpa"), false);
        defeituosa = Gerar(QStringLiteral("defeituosa"), true);
        // The previous DM is kept so that TearDownTestSuite can put it back.
        anterior = DM;
        dm = new TDM(limpa->conexao);
        DM = dm;
    }

    static void TearDownTestSuite()
    {
        // The connection is closed before its module is deleted, and DM is restored before the
        // demos and the temporary folder go away.
        dm->Conexao.Close();
        delete dm;
        DM = anterior;
        delete limpa;
        delete defeituosa;
        delete pasta;
    }

    void SetUp() override
    {
        QDir().mkpath(pasta->filePath(QStringLiteral("aux")));
        DefinirPastaArquivosAuxiliares(pasta->filePath(QStringLiteral("aux")));
        // The routine table is restored before the execution routines are registered, so each test
        // starts from the same table.
        RestaurarRotinasArquivos();
        RegistrarRotinasExecucao();
    }

    void TearDown() override
    {
        RestaurarRotinasArquivos();
        DefinirPastaArquivosAuxiliares(QString());
        DefinirPastaExecutavel(QString());
    }

    // Decodes as Latin-1 and splits on CR LF, dropping the empty piece after the final line. A
    // missing file gives an empty list, so absent records show up as failed counts rather than a
    // crash.
    static QStringList Linhas(const QString& caminho)
    {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            return {};
        QStringList linhas = QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }

    Remessa Executar(const Demo& demo, int entidade, int mes)
    {
        DefinirPastaExecutavel(demo.exe);
        DM->SetConnectionOverride(demo.conexao);
        // Turning the zip switch off keeps the REC and ARE files in PathTXT, where the lines below
        // read them.
        DM->Conexao.ExecuteDirect(QStringLiteral("UPDATE CADCLI SET TCEMS_ZIPAR = '0'"));
        // Each run gets its own output folder, numbered by this fixture's run count.
        const QString saida = pasta->filePath(QStringLiteral("saida/%1").arg(++execucoes));
        QDir().mkpath(saida);
        // The budget alterations' law documents, which the user places beside the month's files.
        PlaceDemoAlterationLawDocuments(saida + QStringLiteral("/BALANCETE"), mes, &demo == defeituosa);
        TExecucaoGeracao execucao;
        // Marks every Annex II file, so the whole remittance runs, not only REC and ARE.
        MarcarTodosArquivos(execucao, Anexo::II);
        EXPECT_EQ(execucao.BtnConfirmaClick(EscolhasSemJanela(Anexo::II, saida, entidade, mes)),
            TExecucaoGeracao::Resultado::Concluida);
        const EstadoGeracao& estado = execucao.Estado();
        Remessa remessa;
        // The path is built from the state after the run. For March that gives REC0317.TXT, the
        // name the log uses.
        remessa.rec = Linhas(estado.PathTXT + QStringLiteral("REC") + estado.MesAno + QStringLiteral(".TXT"));
        remessa.are = Linhas(estado.PathTXT + QStringLiteral("ARE") + estado.MesAno + QStringLiteral(".TXT"));
        ClientDataSet& log = execucao.Gera().CdsLog();
        // Each log row becomes "TIPOARQUIVO | ARQUIVO | DESCRICAO", the form the faulty test
        // searches.
        for (log.First(); !log.Eof(); log.Next())
            remessa.log << QStringList { log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString(),
                log.FieldByName(QStringLiteral("ARQUIVO")).AsString(),
                log.FieldByName(QStringLiteral("DESCRICAO")).AsString() }
                               .join(QStringLiteral(" | "));
        return remessa;
    }

    // Counts lines by their first two characters. Unlike the commitment fixture, this count
    // includes the "99" trailer.
    static std::map<QString, int> Tipos(const QStringList& linhas)
    {
        std::map<QString, int> tipos;
        for (const QString& linha : linhas)
            ++tipos[linha.left(2)];
        return tipos;
    }

    static inline QTemporaryDir* pasta = nullptr;
    static inline Demo* limpa = nullptr;
    static inline Demo* defeituosa = nullptr;
    static inline TDM* dm = nullptr;
    static inline TDM* anterior = nullptr;
    int execucoes = 0;
    ScopedScriptedDialogs dialogos;
};

// Runs the prefecture in DemoDatabase::DetailedMonths. Each REC record type must appear at least
// three times and each ARE type at least twice.
TEST_F(ReceitaDemo, MarcoDaPrefeituraComTodosOsRegistros)
{
    const Remessa remessa = Executar(*limpa, 1, DemoDatabase::DetailedMonths);
    EXPECT_EQ(remessa.log, QStringList());
    const std::map<QString, int> rec = Tipos(remessa.rec);
    const std::map<QString, int> are = Tipos(remessa.are);
    for (const char* tipo : { "10", "11", "12" }) {
        EXPECT_GE(rec.count(QLatin1String(tipo)) ? rec.at(QLatin1String(tipo)) : 0, 3) << "REC " << tipo;
        EXPECT_GE(are.count(QLatin1String(tipo)) ? are.at(QLatin1String(tipo)) : 0, 2) << "ARE " << tipo;
    }
    // Widths exclude CR LF: 160 for REC and 289 for ARE.
    for (const QString& linha : remessa.rec)
        EXPECT_EQ(linha.size(), 160);
    for (const QString& linha : remessa.are)
        EXPECT_EQ(linha.size(), 289);
    // The deduction rubric, with its positive amounts.
    EXPECT_EQ(remessa.rec.filter(QRegularExpression(QStringLiteral("^10....917210102"))).size(), 1);
}

// Each expected text is matched as a substring of the joined log, so only the start of each
// description needs to be given.
TEST_F(ReceitaDemo, DefeituosaRegistraCadaVerificacao)
{
    const Remessa remessa = Executar(*defeituosa, 1, DemoDatabase::DetailedMonths);
    const QString log = remessa.log.join(u'\n');
    for (const char* trecho :
        {
            "REC0317.TXT | Codigo de Dedução | O Nº Lançto de Receita",
            "REC0317.TXT | Rubrica não Encontrada | O Código da Receita \"11199900\"",
            "REC0317.TXT | Rubrica não pode aceitar Valor | O Código da Receita \"17\"",
            "REC0317.TXT | Código do Grupo da Fonte Recursos | Os códigos das Fontes de Recursos da Conta "
            "\"102340\"",
            "REC0317.TXT | Código do Grupo da Fonte Recursos | O código do Grupo das Fontes de Recursos "
            "\",\"",
            "REC0317.TXT | Código da Especificação da Fonte Recursos | O código da Especificação da Fonte de "
            "Recursos  \"77\"",
            "REC0317.TXT | Tipo de Conta Corrente | O Tipo da Conta Corrente \"508894\"",
            "REC0317.TXT | Valor da Receita |",
            "REC0317.TXT | Histórico da Receita |",
            "REC0317.TXT | Rubrica | O Código da Receita \"1112020001\" tem 10 posições",
            "ARE0317.TXT | Especificação | A especificação da receita é de preenchimento obrigatório",
            "ARE0317.TXT | Códigos da Fonte de Recurso | O código da Fonte de Recurso não pode ser vazio",
            "ARE0317.TXT | Códigos da Fonte de Recurso | O código da Fonte de Recurso é inválido",
            "ARE0317.TXT | Tipo de Conta Corrente | O Tipo da Conta Corrente \"508894\"",
            "ARE0317.TXT | Rubrica | O Código da Receita \"1112020001\" tem 10 posições",
        })
        EXPECT_TRUE(log.contains(QString::fromUtf8(trecho))) << trecho << "\n" << log.toStdString();
    // Records keep their widths even when the faulty data triggers every check.
    for (const QString& linha : remessa.rec)
        EXPECT_EQ(linha.size(), 160);
    for (const QString& linha : remessa.are)
        EXPECT_EQ(linha.size(), 289);
}

} // namespace

} // namespace SICOM_UNITY_ID
