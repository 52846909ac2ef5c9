// The commitment files over the demo municipality: the clean demo's March gives every record
// type of COB, EMP and ANL several times and nothing to log; the faulty demo reports each check.

#include "common/BaseDemo.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "execution_files/AnexoII_Empenho.h"
#include "generation/ContextoTeste.h"
#include "generation/GeraSicom.h"
#include "generation/TabelaTrailers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Unlike the header fixture, this one builds its demo base inside each test through Usar, so a
// test can choose the clean base or the faulty one. Gerar then writes one entity's four files, and
// Registros and Log inspect them.
class EmpenhoDemo : public ::testing::Test
{
protected:
    // Must be the first call in each test, because Gerar and TearDown depend on the base and state
    // it sets up.
    void Usar(bool defeituosa)
    {
        base = std::make_unique<test::BaseDemo>(1, defeituosa);

        DefinirPastaArquivosAuxiliares(base->Caminho(QStringLiteral("aux")));
        QDir().mkpath(base->Caminho(QStringLiteral("aux")));
        estado.TipoAnexo = Anexo::II;
        estado.Exerc = QStringLiteral("2017");
        // Month 03 makes MesAno 0317, so the files are named COB0317.TXT, EMP0317.TXT, ANL0317.TXT
        // and EOC0317.TXT.
        estado.Mes = QStringLiteral("03");
        estado.MesAno = QStringLiteral("0317");
        estado.CodMunic = QString::number(DemoDatabase::MunicipalityCode);
        estado.PastaDados = base->Resultado().dataFolder;
        // The reference tables folder comes from the generated base. Checks against the official
        // tables read from it.
        estado.PastaTabelasTce = base->Resultado().referenceFolder;
        estado.PastaSaida = base->Caminho(QStringLiteral("saida")) + u'/';
        for (const char* item :
            { "COB   - OBRAS", "EMP   - EMPENHOS", "ANL   - ANULAÇÕES", "EOC   - VÍNCULOS" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
    }

    void TearDown() override
    {
        // The generator is released before the base it wrote from, then the auxiliary folder
        // registration is cleared.
        gera.reset();
        base.reset();
        DefinirPastaArquivosAuxiliares(QString());
    }

    // Writes the four files of an entity; the window's codes are the entity's, zero-filled.
    void Gerar(int entidade)
    {
        // Each call builds a new generator. After Gerar(n), Log and Registros see only entity n,
        // whose files go to BALANCETE<n>/.
        estado.CodENTIDADE = QString::number(entidade);
        estado.PathTXT = estado.PastaSaida + QStringLiteral("BALANCETE%1/").arg(entidade);
        QDir().mkpath(estado.PathTXT);
        gera = std::make_unique<TGeraSicom>(estado);
        gera->IniciarEscrita();
        // Zero-fills to two digits, so entity 2 gives "02" for both the organ and the unit.
        const QString codigo = QStringLiteral("%1").arg(entidade, 2, 10, QLatin1Char('0'));
        for (auto rotina : { ANEXO_II_COB, ANEXO_II_EMP, ANEXO_II_ANL, ANEXO_II_EOC }) {
            // Each routine receives its own context, and the routines always run in the order COB,
            // EMP, ANL, EOC.
            test::ContextoTeste contexto(*gera, DM->Conexao, codigo, codigo);
            rotina(contexto);
        }
    }

    // Record types of a file (the trailer left out), after checking every line's width and
    // sequence number.
    std::map<QByteArray, int> Registros(const QString& nome)
    {
        std::map<QByteArray, int> tipos;
        QFile arquivo(estado.CaminhoNoAnexo(nome));
        // EXPECT rather than ASSERT. A file that fails to open reads as empty, so this returns an
        // empty map instead of stopping the test.
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome.toStdString();
        QList<QByteArray> linhas = arquivo.readAll().split('\n');
        linhas.removeLast();
        const std::optional<int> largura
            = LarguraRegistro(Anexo::II, CodigoDoArquivo(nome.section(u'.', 0, 0)));
        for (int i = 0; i < linhas.size(); ++i) {
            // chopped(1) drops the CR, so the width and the last six characters are measured
            // without it.
            const QByteArray linha = linhas.at(i).chopped(1);
            // value_or(-1) makes any file without a known width fail on every line.
            EXPECT_EQ(linha.size(), largura.value_or(-1)) << nome.toStdString() << " linha " << i + 1;
            EXPECT_EQ(linha.right(6), QByteArray::number(i + 1).rightJustified(6, '0'));
            // Lines starting with "99" are the trailer and are not counted. Every other line
            // counts under its first two characters, so a line "10...000001" adds one to "10".
            if (!linha.startsWith("99"))
                ++tipos[linha.left(2)];
        }
        return tipos;
    }

    // Builds the same "TIPOARQUIVO: DESCRICAO" list as the header fixture, from the current
    // generator's log.
    QStringList Log()
    {
        QStringList entradas;
        ClientDataSet& log = gera->CdsLog();
        for (log.First(); !log.Eof(); log.Next())
            entradas << log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() + QStringLiteral(": ")
                    + log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return entradas;
    }

    // Owned per test and created by Usar, so the clean and faulty bases never coexist within one
    // test.
    std::unique_ptr<test::BaseDemo> base;
    EstadoGeracao estado;
    ScopedScriptedDialogs dialogos;
    std::unique_ptr<TGeraSicom> gera;
};

TEST_F(EmpenhoDemo, DemoLimpaTemCadaRegistroSemLog)
{
    Usar(false);
    Gerar(1);
    EXPECT_EQ(Log(), QStringList());
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
    // Registros also checks every line's width and sequence number, so these three calls already
    // fail on any bad line.
    const auto cob = Registros(QStringLiteral("COB0317.TXT"));
    const auto emp = Registros(QStringLiteral("EMP0317.TXT"));
    const auto anl = Registros(QStringLiteral("ANL0317.TXT"));
    EXPECT_EQ(cob, (std::map<QByteArray, int> { { "10", 3 } }));
    for (const char* tipo : { "10", "11", "12" }) {
        // Checking count first keeps at() from throwing when a type is missing. A missing type
        // counts as zero.
        EXPECT_GE(emp.count(tipo) ? emp.at(tipo) : 0, 3) << "EMP " << tipo;
        EXPECT_GE(anl.count(tipo) ? anl.at(tipo) : 0, 3) << "ANL " << tipo;
    }
    // EMP and ANL must have as many type 11 records as type 10 records.
    EXPECT_EQ(emp.at("10"), emp.at("11"));
    EXPECT_EQ(anl.at("10"), anl.at("11"));
    // An empty map means the EOC file holds nothing beyond its trailer.
    EXPECT_TRUE(Registros(QStringLiteral("EOC0317.TXT")).empty());

    // The chamber (no works) and the fund (a works, contracts, annulments) log nothing either.
    for (int entidade : { 2, 3 }) {
        SCOPED_TRACE(entidade);
        // Gerar replaces the generator, so the log checked below belongs only to entity 2, and
        // then only to entity 3.
        Gerar(entidade);
        EXPECT_EQ(Log(), QStringList());
        EXPECT_FALSE(Registros(QStringLiteral("EMP0317.TXT")).empty());
    }
}

TEST_F(EmpenhoDemo, DemoDefeituosaRelataCadaVerificacao)
{
    Usar(true);
    Gerar(1);
    // Even in the faulty base, every written line keeps its layout width.
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
    for (const QString& nome :
        { QStringLiteral("COB0317.TXT"), QStringLiteral("EMP0317.TXT"), QStringLiteral("ANL0317.TXT") })
        EXPECT_FALSE(Registros(nome).empty());
    // The log is joined into one text and each message is looked up as a substring. Neither the
    // order of the entries nor any extra entries affect the result.
    const QString log = Log().join(u'\n');
    const QStringList esperados {
        QStringLiteral("COB0317.TXT: O Código da Obra não pode conter mais que 4 Digitos. Obra: 12345"),
        QStringLiteral("COB0317.TXT: O Endereço da Obra não pode ser vazio. Obra: 12345"),
        QStringLiteral("COB0317.TXT: O Bairro da Obra não pode ser vazio. Obra: 12345"),
        QStringLiteral("COB0317.TXT: O Fiscal de Obra precisa ser cadastrado para a Obra: 12345"),
        QStringLiteral("COB0317.TXT: A Unidade de Medida da Obra não pode ser vazio. Obra: 12345"),
        QStringLiteral(
            "COB0317.TXT: A Quantidade da Obra (\"CEM\") não é um número inteiro positivo. Obra: 12345"),
        QStringLiteral("COB0317.TXT: A Latitude da Obra não pode ser negativa"),
        QStringLiteral("COB0317.TXT: O Nome do Fiscal de Obra não pode ser vazio. Obra: 5"),
        QStringLiteral("COB0317.TXT: A Unidade de Medida da Obra é Inválida. Obra: 5"),
        QStringLiteral("COB0317.TXT: A Longitude da Obra não pode ser negativa"),
        QStringLiteral("COB0317.TXT: O CPF do Fiscal de Obra não pode ser vazio. Obra: 6"),
        QStringLiteral("COB0317.TXT: O CPF do Fiscal de Obra é inválido. Obra: 7"),
        QStringLiteral("EMP0317.TXT: O código 99 de Função não existe na tabela oficial do TCE"),
        QStringLiteral("EMP0317.TXT: O código 999 de Sub Função não existe na tabela oficial do TCE"),
        QStringLiteral("EMP0317.TXT: A Modalidade da Licitação é Obrigatório"),
        QStringLiteral("EMP0317.TXT: O Fundamento Legal é Obrigatório"),
        QStringLiteral("EMP0317.TXT: Número do Procedimento Licitatório do Empenho: \"9003\""),
        QStringLiteral("EMP0317.TXT: A Justificativa para Contratação é Obrigatório"),
        QStringLiteral("EMP0317.TXT: A Razão da Escolha do Fornecedor é Obrigatório"),
        QStringLiteral("EMP0317.TXT: O Nome do Responsável pelo Empenho 9001 é Obrigatório."),
        QStringLiteral("EMP0317.TXT: O CPF do Responsável pelo Empenho 9001 é Obrigatório."),
        QStringLiteral("EMP0317.TXT: O código de Detalhamento da Fonte de Recursos  \"100999 - (999)\""),
        QStringLiteral("EMP0317.TXT: O Código da Obra não pode conter mais que 4 Digitos. Empenho: \"9004\" "
                       "- Obra: 12345"),
        QStringLiteral(
            "EMP0317.TXT: O Código da Obra não existe no Cadastro de Obras. Empenho: \"9005\" - Obra: 4"),
        QStringLiteral(
            "EMP0317.TXT: O Empenho \"9006\" de 10/03/2017 não tem credor informado e não foi enviado."),
        QStringLiteral("ANL0317.TXT: O código 99 de Função não existe na tabela oficial do TCE"),
        QStringLiteral("ANL0317.TXT: O código 999 de Sub Função não existe na tabela oficial do TCE"),
    };
    for (const QString& esperado : esperados)
        EXPECT_TRUE(log.contains(esperado)) << esperado.toStdString() << "\n--- log:\n" << log.toStdString();
}

} // namespace

} // namespace SICOM_UNITY_ID
