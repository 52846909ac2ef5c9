// The demo municipality that the README's run command builds gives complete identification
// and header files for both annexes: every record of its layout's width, no data problem.

#include "common/BaseDemo.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "execution_files/AnexoII_Cabecalho.h"
#include "generation/ContextoTeste.h"
#include "generation/GeraSicom.h"
#include "generation/TabelaTrailers.h"
#include "planning_files/AnexoI_Identificacao.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Fixture whose tests share one demo base for the whole suite. Each test calls Preparar to build a
// fresh generator for an annex, runs the file routines through Contexto, then checks the written
// files with VerificarArquivos and the generator's log with Log.
class CabecalhoDemo : public ::testing::Test
{
protected:
    // Built once and kept in a static, so every test reads the same data folder and writes below
    // the same base paths.
    static void SetUpTestSuite() { base = new test::BaseDemo; }
    static void TearDownTestSuite()
    {
        delete base;
        // Reset to null so the static never points at a freed base between suites.
        base = nullptr;
    }

    void SetUp() override
    {
        // The auxiliary folder is registered before it is created. TearDown clears the
        // registration with an empty string.
        DefinirPastaArquivosAuxiliares(base->Caminho(QStringLiteral("aux")));
        QDir().mkpath(base->Caminho(QStringLiteral("aux")));
        estado.Exerc = QStringLiteral("2017");
        estado.CodMunic = QString::number(DemoDatabase::MunicipalityCode);
        estado.PastaDados = base->Resultado().dataFolder;
        // The trailing slash matters because Preparar appends the annex folder name directly to
        // this path.
        estado.PastaSaida = base->Caminho(QStringLiteral("saida")) + u'/';
        // The four entries name the files these tests run, each with both flags set to true.
        for (const char* item : { "IDE   - IDENTIFICAÇÃO DO MUNICÍPIO", "ORGAO - ARQUIVO DE ÓRGÃOS",
                 "ISI   - INFORMAÇÕES DO SISTEMA DE INFORMÁTICA", "UOC   - UNIDADES ORÇAMENTÁRIAS" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
    }

    void TearDown() override { DefinirPastaArquivosAuxiliares(QString()); }

    // Dereferences gera, so Preparar must already have run. The organ and unit codes default to
    // empty strings for the routines that take none.
    test::ContextoTeste Contexto(const QString& orgao = QString(), const QString& unidade = QString())
    {
        return test::ContextoTeste(*gera, DM->Conexao, orgao, unidade);
    }

    // Replaces any earlier generator. Within one test, each Preparar call therefore starts a new
    // log and file list, and IniciarEscrita runs before any routine writes.
    void Preparar(Anexo anexo, const QString& pastaAnexo)
    {
        estado.TipoAnexo = anexo;
        estado.PathTXT = estado.PastaSaida + pastaAnexo + u'/';
        QDir().mkpath(estado.PathTXT);
        gera = std::make_unique<TGeraSicom>(estado);
        gera->IniciarEscrita();
    }

    // Every line of each written file has its layout's width and the next sequence number.
    void VerificarArquivos(const QStringList& nomes)
    {
        for (const QString& nome : nomes) {
            SCOPED_TRACE(nome.toStdString());
            QFile arquivo(estado.CaminhoNoAnexo(nome));
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
            // A file ending in a newline splits into lines plus one empty last element. The check
            // below requires that element to be empty, then removes it.
            QList<QByteArray> linhas = arquivo.readAll().split('\n');
            ASSERT_TRUE(linhas.last().isEmpty());
            linhas.removeLast();
            ASSERT_FALSE(linhas.isEmpty());
            // When no width is known for the file's code, only the sequence numbers are checked.
            const std::optional<int> largura = LarguraRegistro(estado.TipoAnexo, CodigoDoArquivo(nome));
            for (int i = 0; i < linhas.size(); ++i) {
                const QByteArray& linha = linhas.at(i);
                ASSERT_TRUE(linha.endsWith('\r'));
                if (largura) {
                    // The width leaves out the trailing CR.
                    EXPECT_EQ(linha.size() - 1, *largura) << "linha " << i + 1;
                }
                // The six characters just before the CR hold the line's number. For example, the
                // third line must end in "000003\r".
                EXPECT_EQ(linha.mid(linha.size() - 7, 6), QByteArray::number(i + 1).rightJustified(6, '0'));
            }
        }
        EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
    }

    // Walks the log dataset from First until Eof and turns each row into "TIPOARQUIVO: DESCRICAO".
    // An empty list means the run logged nothing.
    QStringList Log()
    {
        QStringList entradas;
        ClientDataSet& log = gera->CdsLog();
        for (log.First(); !log.Eof(); log.Next())
            entradas << log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() + QStringLiteral(": ")
                    + log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return entradas;
    }

    // Static and shared by the suite. The other members belong to each test instance.
    static inline test::BaseDemo* base = nullptr;
    EstadoGeracao estado;
    ScopedScriptedDialogs dialogos;
    std::unique_ptr<TGeraSicom> gera;
};

// In Annex I, the ISI and UOC file names carry the exercise year, 2017.
TEST_F(CabecalhoDemo, AnexoI)
{
    Preparar(Anexo::I, QStringLiteral("PPA_LDO_LOA"));
    ANEXO_I_IDE(Contexto());
    ANEXO_I_ORGAO(Contexto());
    ANEXO_I_ISI(Contexto());
    ANEXO_I_UOC(Contexto());
    VerificarArquivos({ "IDE.TXT", "ORGAO.TXT", "ISI2017.TXT", "UOC2017.TXT" });
    EXPECT_EQ(Log(), QStringList());
    // The three entities, each with its plan actions.
    ASSERT_EQ(gera->LstArqs().size(), 4);
    // The line counts in the file list are compared as strings.
    EXPECT_EQ(gera->LstArqs().at(1).Linhas, QStringLiteral("4"));
    EXPECT_EQ(gera->LstArqs().at(3).Linhas, QStringLiteral("4"));
}

TEST_F(CabecalhoDemo, AnexoIIDeCadaEntidade)
{
    // The month fields are set once before the loop and stay the same for all three entities.
    estado.Mes = QStringLiteral("03");
    estado.MesAno = QStringLiteral("0317");
    estado.DataINI = QStringLiteral("01/03/2017");
    estado.DataFIM = QStringLiteral("31/03/2017");
    for (int entidade = 1; entidade <= 3; ++entidade) {
        SCOPED_TRACE(entidade);
        // Each entity writes into its own BALANCETE1 to BALANCETE3 folder, so one entity's files
        // never overwrite another's.
        Preparar(Anexo::II, QStringLiteral("BALANCETE%1").arg(entidade));
        estado.CodENTIDADE = QString::number(entidade);
        // The window's codes: the entity's organ and unit codes of the register.
        // The window fills the organ and unit codes zero-filled to two digits.
        const OrgaoUnidadeJanela janela { QStringLiteral("%1").arg(entidade, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(entidade, 2, 10, QLatin1Char('0')) };
        // IDE and ISI get no organ or unit. ORGAO and UOC get the window's codes, for example "03"
        // and "03" for entity 3.
        ANEXO_II_IDE(Contexto());
        ANEXO_II_ORGAO(Contexto(janela.Orgao, janela.Unidade));
        ANEXO_II_ISI(Contexto());
        ANEXO_II_UOC(Contexto(janela.Orgao, janela.Unidade));
        // In Annex II, the ISI and UOC file names carry MesAno, 0317, instead of the year.
        VerificarArquivos({ "IDE.TXT", "ORGAO.TXT", "ISI0317.TXT", "UOC0317.TXT" });
        EXPECT_EQ(Log(), QStringList());
        ASSERT_EQ(gera->LstArqs().size(), 4);
        EXPECT_EQ(gera->LstArqs().at(1).Linhas, QStringLiteral("2")); // the organ and its trailer
        EXPECT_EQ(gera->LstArqs().at(3).Linhas, QStringLiteral("7")); // unit, five persons, trailer
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
