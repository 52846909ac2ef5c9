#include "planning_files/PlanejamentoTeste.h"

#include "core/data/FbError.h"
#include "generation/Consulta.h"
#include "planning_files/AcoesPlano.h"
#include "planning_files/AnexoI_PlanoLeis.h"

#include <QFile>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::Brancos;
using sicom::test::Linha;
using sicom::test::MesmosBytes;

// The file's names apart from those of the other sources compiled with it in one batch.
namespace anexo_i_plano_leis_test {

namespace {

// Returns the text's Latin-1 bytes without padding, for comparing the start of a field.
QByteArray L1(const QString& texto)
{
    return texto.toLatin1();
}

// Pads with spaces up to tamanho, cuts longer text, then converts to Latin-1, the same as the
// budget tests' helper.
QByteArray Texto(const QString& texto, int tamanho)
{
    return texto.leftJustified(tamanho, QLatin1Char(' '), true).toLatin1();
}

// Fixture for this file; it adds only a per-line width check to the shared planning fixture.
class AnexoIPlanoLeis : public test::PlanejamentoFixture
{
protected:
    // Records a failure for each line that is not exactly largura bytes, printing the line's first
    // 40 bytes.
    void ConferirLarguras(const QString& arquivo, int largura)
    {
        for (const QByteArray& linha : Linhas(arquivo))
            EXPECT_EQ(linha.size(), largura) << arquivo.toStdString() << ": " << linha.left(40).toStdString();
    }
};

// The plan's law gives records 10 and 11. Of its alterations, only the latest one in force on 1
// January gives records 20 and 21.
TEST_F(AnexoIPlanoLeis, LppLeiDoPlanoEUltimaAlteracao)
{
    ANEXO_I_LPP(Contexto());
    // Dates are written as day, month and year in eight digits ("28112013"). Record 11 holds a
    // 300-byte publication vehicle and a date, so every body is 312 bytes, like "99" plus 310
    // blanks.
    const QByteArray esperado = Linha("10001234"
                                      "28112013"
                                        + Brancos(296),
                                    1)
        + Linha("1104" + Texto(QStringLiteral("DIÁRIO OFICIAL"), 300) + "02122013", 2)
        // The latest alteration in force on 1 January, its empty publication date as zeros.
        + Linha("20001100"
                "03102016"
                + Brancos(296),
            3)
        + Linha("2104" + Texto("B", 300) + "00000000", 4) + Linha("99" + Brancos(310), 5);
    EXPECT_TRUE(MesmosBytes(esperado, Conteudo(QStringLiteral("LPP2017.TXT"))));
    EXPECT_TRUE(Entradas().isEmpty()) << Entradas().join(u'\n').toStdString();
}

// Each case breaks one field of the plan's law. The file keeps its five lines, and the broken
// number or date is written as zeros.
TEST_F(AnexoIPlanoLeis, LppFalhasDaLei)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QStringList log;
        QByteArray linha1, linha2;
    };
    // The day after the test clock's date, so that a publication date can lie in the future.
    const QString futura = test::kAgoraDosTestes.date().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString publicacao = QStringLiteral(
        "ERRO | Data Lei Publicação PPA | A data de publicação da Lei do PPA não pode ser "
        "maior que a data atual ou "
        "vazia Origem: lei do PPA 001234. | Corrigir em Módulo PPA/LDO > Lei do PPA (lei do PPA "
        "001234): campo Data de Publicação | 2");
    const QList<Caso> casos {
        { "sem número", "UPDATE PPA_CADASTRO SET LEI = NULL WHERE CODLEI = 1",
            { QStringLiteral(
                "ERRO | Número Lei PPA | O número da Lei do PPA não pode ser vazio Origem: lei do PPA. | "
                "Corrigir em Módulo PPA/LDO > Lei do PPA (lei do PPA): campo Lei | 1") },
            "10000000"
            "28112013",
            "1104" },
        { "sem data", "UPDATE PPA_CADASTRO SET DTLEI = NULL WHERE CODLEI = 1",
            { QStringLiteral(
                "ERRO | Data Lei PPA | A data da Lei do PPA não pode ser vazio Origem: lei do PPA 001234. | "
                "Corrigir em Módulo PPA/LDO > Lei do PPA (lei do PPA 001234): campo Data da Lei | 1") },
            "10001234"
            "00000000",
            "1104" },
        { "publicação vazia", "UPDATE PPA_CADASTRO SET DTPUBL = NULL WHERE CODLEI = 1", { publicacao },
            "10001234", "1104" + Texto(QStringLiteral("DIÁRIO OFICIAL"), 300) + "00000000" },
        { "publicação futura", "UPDATE PPA_CADASTRO SET DTPUBL = '@' WHERE CODLEI = 1", { publicacao },
            "10001234", "1104" + Texto(QStringLiteral("DIÁRIO OFICIAL"), 300) + "00000000" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PreencherPlanejamento();
        // '@' in the SQL is replaced by the future date, inside the quotes the statement already
        // has.
        banco->Execute(QString::fromLatin1(caso.alteracao).replace(u'@', futura));
        NovoLog();
        ANEXO_I_LPP(Contexto());
        EXPECT_EQ(Entradas(), caso.log);
        const QList<QByteArray> linhas = Linhas(QStringLiteral("LPP2017.TXT"));
        // An ASSERT ends the whole test if the line count changes, so later cases are not run.
        ASSERT_EQ(linhas.size(), 5);
        EXPECT_TRUE(linhas[0].startsWith(caso.linha1)) << linhas[0].left(20).toStdString();
        EXPECT_TRUE(linhas[1].startsWith(caso.linha2)) << linhas[1].right(20).toStdString();
        ConferirLarguras(QStringLiteral("LPP2017.TXT"), 318);
    }
}

// Only the PPA law is deleted and its alterations are kept, yet no record 20 or 21 is written
// without a record 10.
TEST_F(AnexoIPlanoLeis, LppSemLeiDoPlanoSoTrailerMesmoComAlteracoes)
{
    banco->Execute(QStringLiteral("DELETE FROM PPA_CADASTRO WHERE MODULO = 'PPA'"));
    ANEXO_I_LPP(Contexto());
    EXPECT_EQ(Conteudo(QStringLiteral("LPP2017.TXT")), Linha("99" + Brancos(310), 1));
}

// After the 50-byte name and 300-byte objective come four 15-byte resources, one per plan year.
// Program 0001's fourth resource, 460,00, is the city hall's 420,00 plus the chamber's 40,00.
TEST_F(AnexoIPlanoLeis, ProProgramasComRecursosDosQuatroAnos)
{
    ANEXO_I_PRO(Contexto());
    // Program 0001 sums the actions of two entities; name and objective lose their line breaks.
    const QByteArray esperado = Linha("1000011" + Texto(QStringLiteral("GESTÃOADMINISTRATIVA"), 50)
                                        + Texto(QStringLiteral("Manteros serviços."), 300) + "000000000110,00"
                                        + "000000000220,00" + "000000000330,00" + "000000000460,00",
                                    1)
        + Linha("1000021" + Texto(QStringLiteral("SAÚDE"), 50) + Brancos(300) + "000000000050,00"
                + "000000000060,00" + "000000000070,00" + "000000000080,50",
            2)
        + Linha("99" + Brancos(415), 3);
    EXPECT_TRUE(MesmosBytes(esperado, Conteudo(QStringLiteral("PRO2017.TXT"))));
    EXPECT_TRUE(Entradas().isEmpty());
}

// AMP writes one record per action and then saves the action list that DSP later compares against.
TEST_F(AnexoIPlanoLeis, AmpAcoesEListaDoPlano)
{
    ANEXO_I_AMP(Contexto());
    // Three actions plus the trailer.
    const QList<QByteArray> linhas = Linhas(QStringLiteral("AMP2017.TXT"));
    ASSERT_EQ(linhas.size(), 4);
    // Function 10 is of the social-security budget (sphere 2); the unit of measure keeps two
    // characters of the court's code.
    EXPECT_EQ(linhas[2],
        "1000020403103011002"
        "2" + Texto(QStringLiteral("CONSTRUÇÃO DE POSTO"), 200)
            + Brancos(200) + Texto("POSTOS", 60) + "15"
            + "000000000001,00"
              "000000000002,00"
              "000000000003,00"
              "000000000004,00"
            + "000000000050,00"
              "000000000060,00"
              "000000000070,00"
              "000000000080,50"
            + "000003");
    EXPECT_TRUE(linhas[0].startsWith("100001010104122"
                                     "2001"
                                     "1"
        + L1(QStringLiteral("MANUTENÇÃO DA ADMINISTRAÇÃO"))));
    // The 60-byte unit field therefore starts at offset 420: 20 bytes plus 200 plus 200.
    EXPECT_EQ(linhas[0].mid(420, 60).trimmed(), L1(QStringLiteral("SERVIÇOS MANTIDOS E PAGOS EM D")));
    EXPECT_TRUE(linhas[1].startsWith("100001020201031"
                                     "2001"
                                     "1"));
    // Every record, trailer included, is 608 wide.
    ConferirLarguras(QStringLiteral("AMP2017.TXT"), 608);
    EXPECT_TRUE(Entradas().isEmpty()) << Entradas().join(u'\n').toStdString();
    // FezAMP is set because actions were written; the test without actions shows it left false.
    EXPECT_TRUE(estado.FezAMP);

    // Loads the list that AMP saved in PastaDados.
    AcoesPlano lista;
    lista.Carregar(estado.PastaDados);
    EXPECT_EQ(lista.Quantidade(), 3);
    const ChaveAcaoPlano posto { "0002", "4", "3", "10", "301", "1", "002" };
    EXPECT_TRUE(lista.Contem(posto));
    EXPECT_DOUBLE_EQ(lista.Recurso(posto, 4), 80.5);
    EXPECT_DOUBLE_EQ(lista.Recurso(posto, 1), 50);
    // The same key with unit 1 instead of 3 is absent: every part must match.
    EXPECT_FALSE(lista.Contem({ "0002", "4", "1", "10", "301", "1", "002" }));
}

// A run with no actions writes only the trailer and leaves both the saved list and FezAMP as they
// were.
TEST_F(AnexoIPlanoLeis, AmpSemAcoesMantemListaAnterior)
{
    ANEXO_I_AMP(Contexto());
    // Path of the list saved by the first run; its bytes are kept for comparison after the second
    // run.
    const QString lista = QDir(estado.PastaDados).filePath(AcoesPlano::NomeArquivo);
    QFile arquivo(lista);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray anterior = arquivo.readAll();
    arquivo.close();

    banco->Execute(QStringLiteral("DELETE FROM PPA_ACOES"));
    // Cleared so the test can see whether the second run sets it.
    estado.FezAMP = false;
    ANEXO_I_AMP(Contexto());
    EXPECT_FALSE(estado.FezAMP);
    // The trailer alone is the file: "99" plus 600 blanks.
    EXPECT_EQ(Conteudo(QStringLiteral("AMP2017.TXT")), Linha("99" + Brancos(600), 1));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The list file is byte-identical, so the previous run's list survives a run without actions.
    EXPECT_EQ(arquivo.readAll(), anterior);
}

TEST_F(AnexoIPlanoLeis, AmpFalhasDaAcao)
{
    struct Caso
    {
        const char* nome;
        QStringList alteracoes;
        QStringList log;
    };
    // Fragment used in the two description entries. Its two leading spaces follow the message's
    // final period.
    const QString programaAcao = QStringLiteral("  Programa: 0002 Ação: 1.002");
    const QList<Caso> casos {
        { "sem órgão", { "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 3" },
            { QStringLiteral(
                "ERRO | Código do Órgão | O código do órgão não pode ser vazio. Programa: 0002 Origem: ação "
                "1.002 do "
                "programa 0002. | Corrigir em Módulo PPA/LDO > Programas PPA > Ações (ação 1.002 do programa "
                "0002): órgão da ação | 3") } },
        { "órgão duplicado", { "UPDATE TABEMPRESA SET CODAUDESP = 1 WHERE EMPRESA = 3" },
            { QStringLiteral(
                "ERRO | Código do Órgão | Existe código de órgão Duplicado entre as Entidades. Origem: "
                "entidades "
                "com o mesmo código de órgão. | Corrigir em Configurações > Entidades (entidades com o mesmo "
                "código de órgão): campo Órgão | 1") } },
        { "sem descrições", { "UPDATE TABPROJATIV SET NOME = NULL, INDICADOR = ' ' WHERE PROJATIV = '1002'" },
            { QStringLiteral(
                  "ERRO | Descrição Ação Detalhada | A descrição da Ação Detalhada não pode ser vazio.")
                    + programaAcao
                    + QStringLiteral(" Origem: ação 1.002 do programa 0002. | Corrigir em Módulo PPA/LDO > "
                                     "Tabelas Auxiliares > Proj.Ativ. (ação 1.002 do programa 0002): campo "
                                     "Descrição | 3"),
                QStringLiteral(
                    "ERRO | Descrição Ação Reduzida | A descrição da ação reduzida não pode ser vazio.")
                    + programaAcao
                    + QStringLiteral(" Origem: ação 1.002 do programa 0002. | Corrigir em Módulo PPA/LDO > "
                                     "Tabelas Auxiliares > Proj.Ativ. (ação 1.002 do programa 0002): campo "
                                     "Indicador | 3") } },
        { "sem unidade de medida", { "UPDATE TABPROJATIV SET UNIDADE = 'XX' WHERE PROJATIV = '1002'" },
            { QStringLiteral(
                "ERRO | Unidade Medida | Referência inválida à Tabela de Unidade de Medida do TCE. "
                "Programa: 0002 Ação: 1.002 Origem: ação 1.002 do programa 0002. | Corrigir em Contas > "
                "Cadastros Auxiliares > 12-Produtos (ação 1.002 do programa 0002): Unidade de Medida de "
                "Produtos | 3") } },
        { "função e subfunção fora da tabela",
            { "UPDATE PPA_ACOES SET FUNCAO = '9', SUBFUNCAO = '77' WHERE ID = 3" },
            { QStringLiteral(
                  "ERRO | Código Função | O código 9 de Função não existe na tabela oficial do TCE. "
                  "Programa: "
                  "0002 Origem: ação 1.002 do programa 0002. | Corrigir em Módulo PPA/LDO > Programas PPA > "
                  "Ações (ação 1.002 do programa 0002): Altere para um código válido conforme PORTARIA Nº "
                  "42, "
                  "DE 14 DE ABRIL DE 1999. | 3"),
                QStringLiteral(
                    "ERRO | Código Sub Função | O código 77 de Sub Função não existe na tabela oficial do "
                    "TCE. "
                    "Programa: 0002 Origem: ação 1.002 do programa 0002. | Corrigir em Módulo PPA/LDO > "
                    "Programas PPA > Ações (ação 1.002 do programa 0002): Altere para um código válido "
                    "conforme PORTARIA Nº 42, DE 14 DE ABRIL DE 1999. | 3") } },
        { "recurso negativo", { "UPDATE PPA_ACOES SET ANO2 = -1500 WHERE ID = 3" },
            { QStringLiteral(
                "ERRO | Valor Recursos do 2º Ano | O Valor do Recursos esta NEGATIVO (Valor: -1.500,00). "
                "Programa: 0002 Origem: ação 1.002 do programa 0002. | Corrigir em Módulo PPA/LDO > "
                "Programas PPA > Ações (ação 1.002 do programa 0002). | 3") } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        test::PreencherMunicipio(*banco);
        PreencherPlanejamento();
        // alteracoes is a list, so a case could apply several statements; each case here uses one.
        for (const QString& alteracao : caso.alteracoes)
            banco->Execute(alteracao);
        NovoLog();
        ANEXO_I_AMP(Contexto());
        EXPECT_EQ(Entradas(), caso.log);
        ConferirLarguras(QStringLiteral("AMP2017.TXT"), 608);
    }
}

// The five-character PROJATIV "20061" splits into nature "2" and action "0061", one character more
// than the three-position field.
TEST_F(AnexoIPlanoLeis, AmpNumeroDaAcaoMaiorQueOCampoRegistradoSemEncerrarAGeracao)
{
    // A project/activity row for the new code is added first, so that the action can refer to it.
    banco->Execute(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES "
                                  "('20061', 'PRAÇAS', 'PRAÇAS', 'UN')"));
    banco->Execute(QStringLiteral("UPDATE PPA_ACOES SET PROJATIV = '20061' WHERE ID = 3"));

    // The statement as it was, casting the action number to its three positions, failed in the
    // database for a five-character code, and the error ended the whole run.
    test::ContextoTeste contexto = Contexto();
    // This statement reproduces the earlier three-character cast. The database raises fb::FbError
    // on it for the new code.
    Consulta antiga(contexto,
        QStringLiteral("SELECT CAST(SUBSTRING(A.PROJATIV FROM 2 FOR 4) AS VARCHAR(3)) "
                       "FROM PPA_LISTA_ACOES(?, ?) A"));
    EXPECT_THROW(antiga.Abrir({ "A", QDate(2017, 1, 1) }), fb::FbError);

    // AMP must now finish and write all its lines despite the long code.
    ANEXO_I_AMP(Contexto());
    const QList<QByteArray> linhas = Linhas(QStringLiteral("AMP2017.TXT"));
    ASSERT_EQ(linhas.size(), 4);
    // Never cut to another action's number: the empty form.
    EXPECT_TRUE(linhas[2].startsWith("1000020403103012000")) << linhas[2].left(30).toStdString();
    ConferirLarguras(QStringLiteral("AMP2017.TXT"), 608);
    ASSERT_EQ(Entradas().size(), 1);
    EXPECT_EQ(Entradas().at(0),
        QStringLiteral(
            "ERRO | Número do Projeto/Atividade | O valor \"0061\" do campo \"Número do "
            "Projeto/Atividade\" excede a largura do campo (3 posições) e o campo foi gravado vazio na linha "
            "3. Origem: ação 2.0061 do programa 0002. | Corrigir em Módulo PPA/LDO > Programas PPA > Ações "
            "(ação "
            "2.0061 do programa 0002): o leiaute do TCE admite no máximo 3 posições neste campo. | 3"));
}

// The three documents are created first, with names in varying letter case, so LDO finds them and
// warns about none.
TEST_F(AnexoIPlanoLeis, LdoLeiMetasFiscaisEBimestrais)
{
    // The files are created empty; these tests rely only on their presence.
    for (const char* documento : { "LDO07717.doc", "loa07717.DOC", "Ppa07717.Doc" }) {
        QFile arquivo(QDir(estado.PathTXT).filePath(QLatin1String(documento)));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    ANEXO_I_LDO(Contexto());
    // Record 20 holds five 15-byte fiscal targets. Record 21 holds six bimonthly targets of
    // 100,00, whose sum, 600,00, equals record 20's first value, the "Receita Total" target of 600
    // named in the failure cases.
    const QByteArray esperado = Linha("10001456"
                                      "14072016"
                                        + Brancos(296),
                                    1)
        + Linha("1104" + Texto(QStringLiteral("JORNAL DO MUNICÍPIO"), 300) + "18072016", 2)
        // The net consolidated debt has no row: zeros; "Outra meta" is not a field.
        + Linha("20"
                "000000000600,00"
                "000000000590,25"
                "000000000009,75"
                "000000000000,00"
                "000000000000,00"
                + Brancos(235),
            3)
        + Linha("21" + QByteArray("000000000100,00").repeated(6) + Brancos(220), 4)
        + Linha("99" + Brancos(310), 5);
    EXPECT_TRUE(MesmosBytes(esperado, Conteudo(QStringLiteral("LDO2017.TXT"))));
    // The documents are found whatever the case of their names.
    EXPECT_TRUE(Entradas().isEmpty()) << Entradas().join(u'\n').toStdString();
}

TEST_F(AnexoIPlanoLeis, LdoDocumentosDasLeisAusentes)
{
    QFile ldo(QDir(estado.PathTXT).filePath(QStringLiteral("LDO07717.doc")));
    ASSERT_TRUE(ldo.open(QIODevice::WriteOnly));
    ldo.close();
    ANEXO_I_LDO(Contexto());
    const QString resolver
        = QStringLiteral("O Vinculo deste arquivo deve ser feito manualmente pelo usuário.");
    EXPECT_EQ(Entradas(),
        QStringList({ QStringLiteral(
                          "ADVERTENCIA | Arquivo \"LOA07717.DOC\" da LOA | Deve-se apresentar juntamente com "
                          "estes arquivos os textos das leis que traduzam a Lei do LOA. Origem: documento "
                          "LOA07717.DOC da pasta PPA_LDO_LOA. | Corrigir em SICOM > Gerar TXT (documento "
                          "LOA07717.DOC da pasta PPA_LDO_LOA): ")
                + resolver + QStringLiteral(" | 1"),
            QStringLiteral(
                "ADVERTENCIA | Arquivo \"PPA07717.DOC\" da PPA | Deve-se apresentar juntamente com estes "
                "arquivos os textos das leis que traduzam a Lei do PPA. Origem: documento PPA07717.DOC da "
                "pasta PPA_LDO_LOA. | Corrigir em SICOM > Gerar TXT (documento PPA07717.DOC da pasta "
                "PPA_LDO_LOA): ")
                + resolver + QStringLiteral(" | 1") }));
    // Warnings do not count in ErrosGeral.
    EXPECT_EQ(estado.ErrosGeral, 0);
}

TEST_F(AnexoIPlanoLeis, LdoFalhasDasMetas)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QStringList log;
        int linhas;
    };
    // Screen named in every targets entry. Only the tab, passed to onde, differs between cases.
    const QString resolver = QStringLiteral("Módulo PPA/LDO > Lei da LDO");
    const QString meta = QStringLiteral("meta \"Receita Total\" das metas fiscais da LDO");
    const QString bimestrais = QStringLiteral("metas bimestrais da LDO de 2017");
    const auto onde = [&](const QString& origem, const QString& aba) {
        return QStringLiteral(" Origem: ") + origem + QStringLiteral(". | Corrigir em ") + resolver
            + QStringLiteral(" (") + origem + QStringLiteral("): aba ") + aba;
    };
    const QString fiscais = QStringLiteral("Metas Fiscais e Bimestrais");
    const QList<Caso> casos {
        // A second "Receita Total" row used to replace the first without a word.
        { "meta repetida", "INSERT INTO LDO_META (ID, ESP, VCRRA) VALUES (9, 'Receita Total', 600.5)",
            { QStringLiteral(
                  "ERRO | Metas Fiscais da LDO | A meta \"Receita Total\" foi digitada mais de uma vez nas "
                  "Metas Fiscais da LDO (600 e 600,5); foi usado o último valor.")
                    + onde(meta, fiscais) + QStringLiteral(" | 3"),
                QStringLiteral(
                    "ERRO | Soma das Metas Bimestrais da LDO | A Soma das Metas Bimestrais: 600,00 está "
                    "diferente do Resultado da Receita que foi digitada na LDO Metas: 600,5")
                    + onde(bimestrais, fiscais) + QStringLiteral(" | 4") },
            5 },
        { "soma diferente", "UPDATE LDO_METASBIM SET BIM06 = 100.25",
            { QStringLiteral(
                  "ERRO | Soma das Metas Bimestrais da LDO | A Soma das Metas Bimestrais: 600,25 está "
                  "diferente do Resultado da Receita que foi digitada na LDO Metas: 600")
                + onde(bimestrais, fiscais) + QStringLiteral(" | 4") },
            5 },
        { "sem metas bimestrais", "DELETE FROM LDO_METASBIM",
            { QStringLiteral(
                  "ERRO | Metas Bimestrais da LDO | As Metas Bimestrais não foram digitadas na LDO")
                + onde(bimestrais, QStringLiteral("Metas Bimestrais")) + QStringLiteral(" | 4") },
            4 },
        { "sem metas fiscais", "DELETE FROM LDO_META",
            { QStringLiteral(
                  "ERRO | Soma das Metas Bimestrais da LDO | A Soma das Metas Bimestrais: 600,00 está "
                  "diferente do Resultado da Receita que foi digitada na LDO Metas: ")
                + onde(bimestrais, fiscais) + QStringLiteral(" | 3") },
            4 },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PreencherPlanejamento();
        banco->Execute(QString::fromUtf8(caso.alteracao));
        // The three documents are created under NomeDocumentoLei names for municipality "77" and
        // 2017, so no document warning mixes into the expected entries.
        for (const char* lei : { "LDO", "LOA", "PPA" }) {
            QFile documento(
                QDir(estado.PathTXT).filePath(NomeDocumentoLei(QLatin1String(lei), "77", "2017")));
            ASSERT_TRUE(documento.open(QIODevice::WriteOnly));
        }
        NovoLog();
        ANEXO_I_LDO(Contexto());
        EXPECT_EQ(Entradas(), caso.log);
        // Line count: 5 with both target records, 4 when one of them is omitted.
        EXPECT_EQ(Linhas(QStringLiteral("LDO2017.TXT")).size(), caso.linhas);
        ConferirLarguras(QStringLiteral("LDO2017.TXT"), 318);
    }
    // With the repeated target the later value is written.
    PreencherPlanejamento();
    // A second "Receita Total" row is added with the value 600.5.
    banco->Execute(
        QStringLiteral("INSERT INTO LDO_META (ID, ESP, VCRRA) VALUES (9, 'Receita Total', 600.5)"));
    ANEXO_I_LDO(Contexto());
    // Record 20's first field is 600,50, the value of the second row.
    EXPECT_TRUE(Linhas(QStringLiteral("LDO2017.TXT")).at(2).startsWith("20000000000600,50"));
}

// Without an LDO law, only the trailer is written and the documents are not looked for, so no
// warning appears even though none were created.
TEST_F(AnexoIPlanoLeis, LdoSemLeiSoTrailerSemVerificarDocumentos)
{
    banco->Execute(QStringLiteral("DELETE FROM PPA_CADASTRO WHERE MODULO = 'LDO'"));
    ANEXO_I_LDO(Contexto());
    EXPECT_EQ(Conteudo(QStringLiteral("LDO2017.TXT")), Linha("99" + Brancos(310), 1));
    EXPECT_TRUE(Entradas().isEmpty());
}

// Record 10 holds the law's number, its date and three six-byte values. Record 11 holds the
// vehicle with a zero date.
TEST_F(AnexoIPlanoLeis, LocLeiOrcamentaria)
{
    ANEXO_I_LOC(Contexto());
    // Body length: 8 + 8 + 6 + 6 + 6 + 278 = 312 bytes, the same as the trailer's.
    const QByteArray esperado = Linha("10001502"
                                      "15122016"
                                      "010,00"
                                      "000,00"
                                      "000,00"
                                        + Brancos(278),
                                    1)
        + Linha("1104" + Texto(QStringLiteral("DIÁRIO OFICIAL"), 300) + "00000000", 2)
        + Linha("99" + Brancos(310), 3);
    EXPECT_TRUE(MesmosBytes(esperado, Conteudo(QStringLiteral("LOC2017.TXT"))));
    EXPECT_TRUE(Entradas().isEmpty());
}

TEST_F(AnexoIPlanoLeis, LocSemParametros)
{
    banco->Execute(QStringLiteral("DELETE FROM PARAMORC"));
    ANEXO_I_LOC(Contexto());
    EXPECT_EQ(Conteudo(QStringLiteral("LOC2017.TXT")), Linha("99" + Brancos(310), 1));
    EXPECT_EQ(Entradas(),
        QStringList { QStringLiteral(
            "ERRO | Número LOA | O número da LOA não pode ser vazio Origem: lei do orçamento "
            "(LOA) de 2017. | Corrigir em Módulo Orçamento > Parâmetros > Orçamentário (lei do "
            "orçamento (LOA) de 2017). | 1") });
}

// The municipality is zero-padded to three digits and the year is cut to its last two: "12" and
// "2017" give "LDO01217.doc", while "142" stays as it is.
TEST(NomeDocumentoLei, MunicipioEmTresDigitosEAnoEmDois)
{
    EXPECT_EQ(NomeDocumentoLei(QStringLiteral("LDO"), QStringLiteral("12"), QStringLiteral("2017")),
        QStringLiteral("LDO01217.doc"));
    EXPECT_EQ(NomeDocumentoLei(QStringLiteral("PPA"), QStringLiteral("142"), QStringLiteral("2017")),
        QStringLiteral("PPA14217.doc"));
}

// A field check names the row its value comes from and the screen where it is corrected: each
// law's number its law's, a program's code the program's, an action's unit of measure its
// project or activity's.
TEST_F(AnexoIPlanoLeis, ChecagemDeCampoNomeiaALinhaEAJanela)
{
    // Each case sets a value with a letter among digits. The unit-of-measure case names
    // project/activity 2.001 as the origin, not the action.
    const QList<CasoDeOrigem> casos {
        { "lei do plano", ANEXO_I_LPP, "UPDATE PPA_CADASTRO SET LEI = '00123X' WHERE CODLEI = 1",
            QStringLiteral("Número Lei PPA"), "00123X", "00123X", QStringLiteral("lei do PPA 00123X"),
            QStringLiteral("Módulo PPA/LDO > Lei do PPA") },
        { "lei de diretrizes", ANEXO_I_LDO, "UPDATE PPA_CADASTRO SET LEI = '0014X6' WHERE CODLEI = 2",
            QStringLiteral("Número Lei LDO"), "0014X6", "0014X6", QStringLiteral("lei da LDO 0014X6"),
            QStringLiteral("Módulo PPA/LDO > Lei da LDO") },
        { "lei do orcamento", ANEXO_I_LOC, "UPDATE PARAMORC SET LEI = '0015X2'", QStringLiteral("Número LOA"),
            "0015X2", "0015X2", QStringLiteral("lei do orçamento (LOA) 0015X2"),
            QStringLiteral("Módulo Orçamento > Parâmetros > Orçamentário") },
        { "programa", ANEXO_I_PRO, "UPDATE PPA_ACOES SET PROGRAMA = '00O2' WHERE ID = 3",
            QStringLiteral("Código do Programa"), "00O2", "00O2", QStringLiteral("programa 00O2"),
            QStringLiteral("Módulo PPA/LDO > Programas PPA") },
        { "unidade de medida", ANEXO_I_AMP, "UPDATE CADUNIMEDIDA SET TCEMT_COD = '0X' WHERE SIGLA = 'UN'",
            QStringLiteral("Unidade Medida"), "0X", "0X", QStringLiteral("projeto/atividade 2.001"),
            QStringLiteral("Módulo PPA/LDO > Tabelas Auxiliares > Proj.Ativ.") },
    };
    for (const CasoDeOrigem& caso : casos)
        ConferirOrigem(caso);
}

} // namespace

namespace {

// The plan's list is searched in memory, text against text: a value never becomes part of a
// filter expression, so quotes or operators in it cannot change what is matched.
TEST(AcoesPlano, ChavesComparadasComoTextoEmMemoria)
{
    // The temporary folder is removed when pasta goes out of scope at the end of the test.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // One object builds and saves the list and a second one loads it, so every query below reads
    // what the file holds.
    AcoesPlano escrita;
    escrita.Iniciar();
    escrita.Acrescentar({ "0001", "1", "1", "04", "122", "2", "001" }, { 1, 2, 3, 4 });
    // A second row of the same key (descriptions differ in the plan) adds to it.
    escrita.Acrescentar({ "0001", "1", "1", "04", "122", "2", "001" }, { 10, 20, 30, 40 });
    // Parts longer than their fields are kept cut, as the file holds them.
    escrita.Acrescentar({ "00022", "1", "1", "04", "122", "2", "0061" }, { 0, 0, 0, 5 });
    escrita.Salvar(pasta.path());

    AcoesPlano lida;
    lida.Carregar(pasta.path());
    // Quantidade is 3 after three additions, even though two of them share a key.
    EXPECT_EQ(lida.Quantidade(), 3);
    const ChaveAcaoPlano chave { "0001", "1", "1", "04", "122", "2", "001" };
    EXPECT_TRUE(lida.Contem(chave));
    // Year 4 sums both rows of the key: 4 + 40 = 44.
    EXPECT_DOUBLE_EQ(lida.Recurso(chave, 4), 44);
    // Year 5 lies outside the four plan years and gives 0.
    EXPECT_DOUBLE_EQ(lida.Recurso(chave, 5), 0);
    EXPECT_FALSE(lida.Contem({ "1", "1", "1", "04", "122", "2", "001" })); // "1" is not "0001"
    // A quote, or "1 OR" in the organ part, is compared as plain text and matches no stored key.
    EXPECT_FALSE(lida.Contem({ "0001", "1", "1", "04", "122", "'", "001" }));
    EXPECT_FALSE(lida.Contem({ "0001", "1 OR", "1", "04", "122", "2", "001" }));
    // An empty action part does not match the stored "001".
    EXPECT_FALSE(lida.Contem({ "0001", "1", "1", "04", "122", "2", "" }));
    // The cut key "0002"/"006" matches the row that was added as "00022"/"0061".
    EXPECT_TRUE(lida.Contem({ "0002", "1", "1", "04", "122", "2", "006" }));
    // The uncut key finds the same row and gives its year-4 resource, 5.
    EXPECT_DOUBLE_EQ(lida.Recurso({ "00022", "1", "1", "04", "122", "2", "0061" }, 4), 5);
}

} // namespace

} // namespace anexo_i_plano_leis_test

} // namespace SICOM_UNITY_ID
