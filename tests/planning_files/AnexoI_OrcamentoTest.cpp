#include "planning_files/PlanejamentoTeste.h"

#include "generation/Consulta.h"
#include "planning_files/AnexoI_Orcamento.h"
#include "planning_files/AnexoI_PlanoLeis.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::Brancos;
using sicom::test::Linha;
using sicom::test::MesmosBytes;

// The file's names apart from those of the other sources compiled with it in one batch.
namespace anexo_i_orcamento_test {

namespace {

// Pads the text with spaces to exactly tamanho characters and cuts anything longer. It then
// converts the result to Latin-1 so that accented names match the file's bytes. For example,
// Texto("IPTU", 100) gives "IPTU" followed by 96 spaces.
QByteArray Texto(const QString& texto, int tamanho)
{
    return texto.leftJustified(tamanho, QLatin1Char(' '), true).toLatin1();
}

// Adds two helpers to the shared planning fixture's database, context, log and file helpers: a
// per-line width check and the AMP-then-DSP sequence.
class AnexoIOrcamento : public test::PlanejamentoFixture
{
protected:
    // Records one failure for each line whose byte length differs from largura. The message prints
    // the file name and the line's first 40 bytes, so the offending record can be found.
    void ConferirLarguras(const QString& arquivo, int largura)
    {
        for (const QByteArray& linha : Linhas(arquivo))
            EXPECT_EQ(linha.size(), largura) << arquivo.toStdString() << ": " << linha.left(40).toStdString();
    }

    // DSP after this run's AMP, the log holding only DSP's entries.
    void DspComAmp()
    {
        // AMP runs first because it writes the plan's action list and sets FezAMP, and DSP needs
        // both before it can compare its sums with the plan.
        ANEXO_I_AMP(Contexto());
        // Because this is an ASSERT inside a helper, it stops the helper before DSP runs when AMP
        // did not mark itself done.
        ASSERT_TRUE(estado.FezAMP);
        NovoLog();
        // FezAMP is set again after NovoLog, so that DSP sees the plan as produced in this run
        // whatever NovoLog leaves in the state.
        estado.FezAMP = true;
        ANEXO_I_DSP(Contexto());
    }
};

// Resolution text that closes the entry for an unknown source specification on a revenue. The
// expense cases below use the same wording with "Despesas".
const QString ResolverFonteReceita = QStringLiteral("Analise as Receitas Orçamentárias e seus Cód. de Fontes "
                                                    "de Recursos. Precisam ser válidos conforme \"SUBANEXO V "
                                                    "- FONTES/DESTINAÇÃO DE RECURSOS\" do Layout.");

// With the untouched data, IPTU has sources 100 and 114, whose values 700,00 + 300,50 add up to
// the revenue's 1000,50. The fund's revenue has a single source, 219, which carries the whole
// 80,00. No entries are logged.
TEST_F(AnexoIOrcamento, RecReceitaPrevistaEFontes)
{
    ANEXO_I_REC(Contexto());
    // Record 10 holds the 15-byte key, the 100-byte description and the 15-byte value. Record 11
    // repeats the key with "11" and adds a 3-byte source, its value and 97 blanks. Both bodies are
    // therefore 130 bytes, like the trailer's "99" plus 128 blanks.
    const QByteArray esperado = Linha("100101011120200" + Texto("IPTU", 100) + "000000001000,50", 1)
        + Linha("110101011120200"
                "100"
                "000000000700,00"
                + Brancos(97),
            2)
        + Linha("110101011120200"
                "114"
                "000000000300,50"
                + Brancos(97),
            3)
        + Linha("100403017213311" + Texto("SUS - PAB FIXO", 100) + "000000000080,00", 4)
        + Linha("110403017213311"
                "219"
                "000000000080,00"
                + Brancos(97),
            5)
        + Linha("99" + Brancos(128), 6);
    // MesmosBytes compares the whole file, so any extra, missing or shifted byte fails here.
    EXPECT_TRUE(MesmosBytes(esperado, Conteudo(QStringLiteral("REC2017.TXT"))));
    EXPECT_TRUE(Entradas().isEmpty()) << Entradas().join(u'\n').toStdString();
}

TEST_F(AnexoIOrcamento, RecCasos)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QStringList log;
        QByteArray linha4; // start of the fund's record 10 ("" when it has none)
    };
    // Resolution text used by the case where the rubric is not in the TCE table.
    const QString rubricaNaoEncontrada
        = QStringLiteral("Procure o Código de Receita e Altere para um válido.");
    // "<text> Origem: <row>." and "Corrigir em <screen> (<row>)<detail>".
    const auto onde = [](const QString& origem, const QString& tela, const QString& detalhe) {
        // The origin appears twice: after "Origem:" and again in parentheses after the screen.
        // detalhe is appended right after the closing parenthesis, so it must carry its own ": "
        // or "." at the start.
        return QStringLiteral(" Origem: ") + origem + QStringLiteral(". | Corrigir em ") + tela
            + QStringLiteral(" (") + origem + QStringLiteral(")") + detalhe;
    };
    const QString receitas = QStringLiteral("Configurações > Config. Receitas");
    const QString fichas = QStringLiteral("Módulo Orçamento > Fichas da Receita");
    const QString fontes = QStringLiteral("fontes do orçamento da rubrica 17213311 da entidade 3");
    const QList<Caso> casos {
        { "previsto zero", "UPDATE RECORC SET TOTOR = 0 WHERE FICHA = 2", {}, "99" },
        { "previsto negativo", "UPDATE RECORC SET TOTOR = -500 WHERE FICHA = 2", {},
            "100403017213311" + Texto("SUS - PAB FIXO", 100) + "000000000500,00" },
        { "rubrica sintética", "UPDATE RECDIS SET COD_MS = '11' WHERE FICHA = 2",
            { QStringLiteral(
                  "ERRO | Rubrica não pode aceitar Valor | O Código da Receita \"11\" não  pode aceitar "
                  "valores por ser uma conta \"Sintética\"")
                + onde(QStringLiteral("rubrica 11"), receitas,
                    QStringLiteral(": Procure o Código de Receita e Altere para uma Conta Analitica."))
                + QStringLiteral(" | 4") },
            "100403000000011" + Texto(QStringLiteral("IMPOSTOS"), 100) },
        { "rubrica fora da tabela", "UPDATE RECDIS SET COD_MS = '17999999' WHERE FICHA = 2",
            { QStringLiteral(
                  "ERRO | Rubrica não Encontrada | O Código da Receita \"17999999\" não foi encontrada na "
                  "tabela de Receitas do TCE")
                + onde(
                    QStringLiteral("rubrica 17999999"), receitas, QStringLiteral(": ") + rubricaNaoEncontrada)
                + QStringLiteral(" | 4") },
            "100403017999999" + Brancos(100) + "000000000080,00" },
        { "unidade zero", "UPDATE TABEMPRESA SET COD_UNID = 0 WHERE EMPRESA = 3",
            { QStringLiteral(
                "ERRO | Código da Unidade | O código da unidade não pode ser igual a zero.  Origem: entidade "
                "3. | "
                "Corrigir em Configurações > Entidades (entidade 3): campo Unidade. Orgão: 4 | 4") },
            "100400017213311" },
        { "unidade vazia", "UPDATE TABEMPRESA SET COD_UNID = NULL WHERE EMPRESA = 3",
            { QStringLiteral(
                  "ERRO | Código da Unidade | O código da unidade  não pode ser vazio Origem: entidade 3. "
                  "| Corrigir em Configurações > Entidades (entidade 3): campo Unidade | 4"),
                QStringLiteral(
                    "ERRO | Código da Unidade | O código da unidade não pode ser igual a zero.  Origem: "
                    "entidade 3. | "
                    "Corrigir em Configurações > Entidades (entidade 3): campo Unidade. Orgão: 4 | 4") },
            "100400017213311" },
        { "órgão vazio", "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 3",
            { QStringLiteral("ERRO | Código do Órgão | O código do órgão não pode ser vazio Origem: entidade "
                             "3. | Corrigir em "
                             "Configurações > Entidades (entidade 3): campo Órgão | 4") },
            "100003017213311" },
        { "fonte de grupo e especificação desconhecidos",
            "UPDATE RECORC SET FONGRUPO = '3', FONCODIGO = '77' WHERE ID = 3",
            { QStringLiteral(
                  "ERRO | Código do Grupo da Fonte Recursos | O código do Grupo das Fontes de Recursos \"3\" "
                  "não existe na tabela oficial do TCE")
                    + onde(fontes, fichas, QStringLiteral(".")) + QStringLiteral(" | 5"),
                QStringLiteral("ERRO | Código da Especificação da Fonte Recursos | O código da Especificação "
                               "da Fonte de "
                               "Recursos  \"77\" não existe na tabela oficial do TCE")
                    + onde(fontes, fichas, QStringLiteral(": ") + ResolverFonteReceita)
                    + QStringLiteral(" | 5") },
            "100403017213311" },
        { "fonte vazia", "UPDATE RECORC SET FONGRUPO = NULL WHERE ID = 3",
            { QStringLiteral(
                  "ERRO | Código do Grupo da Fonte Recursos | O código do Grupo das Fontes de Recursos \"\" "
                  "não existe na tabela oficial do TCE")
                    + onde(fontes, fichas, QStringLiteral(".")) + QStringLiteral(" | 5"),
                QStringLiteral("ERRO | Código da Especificação da Fonte Recursos | O código da Especificação "
                               "da Fonte de "
                               "Recursos  \"\" não existe na tabela oficial do TCE")
                    + onde(fontes, fichas, QStringLiteral(": ") + ResolverFonteReceita)
                    + QStringLiteral(" | 5") },
            "100403017213311" },
    };
    // SCOPED_TRACE adds the case name to every failure raised inside the loop body.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Municipality and planning data are filled before every change, because the cases alter
        // TABEMPRESA as well as RECORC and RECDIS.
        test::PreencherMunicipio(*banco);
        PreencherPlanejamento();
        banco->Execute(QString::fromUtf8(caso.alteracao));
        // The log is started after the SQL change, so Entradas holds only what REC reports.
        NovoLog();
        ANEXO_I_REC(Contexto());
        EXPECT_EQ(Entradas(), caso.log);
        const QList<QByteArray> linhas = Linhas(QStringLiteral("REC2017.TXT"));
        // An ASSERT returns from the whole test, so if a file has fewer than four lines, the
        // remaining cases are not run.
        ASSERT_GE(linhas.size(), 4);
        // Checking only the line's start lets each case fix just the fields it changes; a failure
        // prints the first 40 bytes.
        EXPECT_TRUE(linhas[3].startsWith(caso.linha4)) << linhas[3].left(40).toStdString();
        // Every record must stay 136 wide whether a field is emptied, zeroed or missing from a
        // table.
        ConferirLarguras(QStringLiteral("REC2017.TXT"), 136);
    }
}

// A rubric code longer than its nine positions must be logged and written as an empty field rather
// than widening the record.
TEST_F(AnexoIOrcamento, RecCodigoDeDezPosicoesGravadoVazioERegistrado)
{
    banco->Execute(QStringLiteral("UPDATE RECDIS SET COD_MS = '1721331100' WHERE FICHA = 2"));
    // The formatter alone never cuts a digits field, so the record came out 137 wide.
    EXPECT_EQ(Ret(QStringLiteral("N"), QStringLiteral("1721331100"), 9).size(), 10);

    ANEXO_I_REC(Contexto());
    ConferirLarguras(QStringLiteral("REC2017.TXT"), 136);
    // Records 10 and 11 both carry the code: each emptied field has its own entry.
    const auto corte = [](int linha) {
        return QStringLiteral(
            "ERRO | Código da Receita | O valor \"1721331100\" do campo "
            "\"Código da Receita\" excede a largura do campo (9 posições) e o "
            "campo foi gravado vazio na linha %1. Origem: rubrica 1721331100. | Corrigir em "
            "Configurações > Config. Receitas (rubrica 1721331100): o leiaute do TCE admite no máximo 9 "
            "posições neste campo. | %1")
            .arg(linha);
    };
    EXPECT_EQ(Entradas(),
        QStringList(
            { QStringLiteral("ERRO | Rubrica não Encontrada | O Código da Receita \"1721331100\" não foi "
                             "encontrada na tabela de Receitas do TCE Origem: rubrica 1721331100. | Corrigir "
                             "em Configurações > Config. Receitas (rubrica 1721331100): Procure o Código de "
                             "Receita e Altere para um válido. | 4"),
                corte(4), corte(5) }));
    // ErroIgnorado stays 0: neither cut entry is dropped as a repeat of the other.
    EXPECT_EQ(estado.ErroIgnorado, 0);
    // Never cut to another revenue's code: the empty form.
    EXPECT_TRUE(Linhas(QStringLiteral("REC2017.TXT")).at(4).startsWith("110403000000000219"));
}

TEST_F(AnexoIOrcamento, DspDespesaOrcadaEFontes)
{
    ANEXO_I_DSP(Contexto());
    // Program, organ, unit, function, sub-function, nature, action and element of each line.
    const QByteArray prefeitura = "0001"
                                  "01"
                                  "01"
                                  "04"
                                  "122"
                                  "2"
                                  "001";
    const QByteArray camara = "0001"
                              "02"
                              "02"
                              "01"
                              "031"
                              "2"
                              "001";
    const QByteArray fundo = "0002"
                             "04"
                             "03"
                             "10"
                             "301"
                             "1"
                             "002";
    // Record 10 is "10", the 17-byte key, the 6-byte element, the 15-byte value and 3 blanks.
    // Record 11 places the 3-byte source before its value instead. Both bodies are therefore 43
    // bytes, the same as "99" plus 41 blanks.
    const QByteArray esperado = Linha("10" + prefeitura
                                        + "319011"
                                          "000000000300,00"
                                        + Brancos(3),
                                    1)
        + Linha("11" + prefeitura
                + "319011"
                  "100"
                  "000000000300,00",
            2)
        + Linha("10" + prefeitura
                + "339039"
                  "000000000120,00"
                + Brancos(3),
            3)
        + Linha("11" + prefeitura
                + "339039"
                  "100"
                  "000000000100,00",
            4)
        + Linha("11" + prefeitura
                + "339039"
                  "114"
                  "000000000020,00",
            5)
        + Linha("10" + camara
                + "319011"
                  "000000000040,00"
                + Brancos(3),
            6)
        + Linha("11" + camara
                + "319011"
                  "100"
                  "000000000040,00",
            7)
        + Linha("10" + fundo
                + "449051"
                  "000000000080,50"
                + Brancos(3),
            8)
        + Linha("11" + fundo
                + "449051"
                  "114"
                  "000000000080,50",
            9)
        + Linha("99" + Brancos(41), 10);
    // The city hall's two budget lines sum to 300,00 + 120,00 = 420,00, the value that the
    // integrity cases compare with the plan.
    EXPECT_TRUE(MesmosBytes(esperado, Conteudo(QStringLiteral("DSP2017.TXT"))));
    EXPECT_TRUE(Entradas().isEmpty()) << Entradas().join(u'\n').toStdString();
}

// With AMP run first on the same data, every budget key exists in the plan and each action's sum
// matches its plan value, so DSP logs nothing.
TEST_F(AnexoIOrcamento, DspConfereComOPlanoDestaGeracao)
{
    DspComAmp();
    EXPECT_TRUE(Entradas().isEmpty()) << Entradas().join(u'\n').toStdString();
}

// Each case changes the plan, runs AMP and DSP in sequence, and checks DSP's entries and how many
// repeated entries were counted as ignored.
TEST_F(AnexoIOrcamento, DspCasosDaIntegridadeComAmp)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QStringList log;
        int ignorados;
    };
    // Resolution text that closes every integrity entry in these cases.
    const QString conferir = QStringLiteral("Efetuar conferência no sistema entre Orçamento e PPA.");
    // The budget line missing from the plan is corrected in the budget; a different sum, in the action.
    const auto onde = [&](const QString& tela, const QString& origem) {
        return QStringLiteral(" Origem: ") + origem + QStringLiteral(". | Corrigir em ") + tela
            + QStringLiteral(" (") + origem + QStringLiteral("): ") + conferir;
    };
    const QString despesa = QStringLiteral("Módulo Orçamento > Fichas da Despesa");
    const QString acoes = QStringLiteral("Módulo PPA/LDO > Programas PPA > Ações");
    const QString rotulo = QStringLiteral("ERRO | Integridade entre os arquivos AMP e DSP | ");
    const QList<Caso> casos {
        // One entry per budget line of the missing action; no resource entry for it.
        { "ação fora do plano", "DELETE FROM PPA_ACOES WHERE ID = 3",
            { rotulo
                + QStringLiteral(
                    "Empresa: 3 , PROGRAMA: 0002 , ORG/UNID: 4 , FUNÇÃO: 10 , SUBFUNÇÃO: 301 , NAT.AÇÃO: "
                    "1 , PROJ.ATIV.: 002 , ELEM.DESP.: 449051 , VALOR RECURSO: 80,5. Esta chave não "
                    "existe dentro do arquivo de Ações e Metas do PPA.")
                + onde(despesa,
                    QStringLiteral(
                        "orçamento da despesa da entidade 3, programa 0002, ação 1002, elemento 449051"))
                + QStringLiteral(" | 8") },
            0 },
        // Both lines of the action give the same entry: the second is counted as ignored.
        { "valor do plano diferente", "UPDATE PPA_ACOES SET ANO4 = 400 WHERE ID = 1",
            { rotulo
                + QStringLiteral(
                    "O somatório dos Recursos do DSP é diferente dos Recursos do 4º ano no AMP. ENT: 1, "
                    "PROGR: 0001, ORG/UNID: 1, FUNÇÃO: 04, SUBFUNÇÃO: 122, NAT.AÇÃO: 2, PROJ.ATIV: 001. "
                    "Valor AMP: 400,00 - Valor DSP: 420,00")
                + onde(acoes, QStringLiteral("ação 2001 do programa 0001 da entidade 1"))
                + QStringLiteral(" | 1") },
            1 },
        { "plano de outro período", "UPDATE PPA_CADASTRO SET ANOINI = 2012 WHERE CODLEI = 1",
            { rotulo
                    + QStringLiteral(
                        "O somatório dos Recursos do DSP é diferente dos Recursos do 0º ano no AMP. ENT: 1, "
                        "PROGR: 0001, ORG/UNID: 1, FUNÇÃO: 04, SUBFUNÇÃO: 122, NAT.AÇÃO: 2, PROJ.ATIV: "
                        "001. Valor AMP: 0,00 - Valor DSP: 420,00")
                    + onde(acoes, QStringLiteral("ação 2001 do programa 0001 da entidade 1"))
                    + QStringLiteral(" | 1"),
                rotulo
                    + QStringLiteral(
                        "O somatório dos Recursos do DSP é diferente dos Recursos do 0º ano no AMP. ENT: 2, "
                        "PROGR: 0001, ORG/UNID: 2, FUNÇÃO: 01, SUBFUNÇÃO: 031, NAT.AÇÃO: 2, PROJ.ATIV: "
                        "001. Valor AMP: 0,00 - Valor DSP: 40,00")
                    + onde(acoes, QStringLiteral("ação 2001 do programa 0001 da entidade 2"))
                    + QStringLiteral(" | 6"),
                rotulo
                    + QStringLiteral(
                        "O somatório dos Recursos do DSP é diferente dos Recursos do 0º ano no AMP. ENT: 3, "
                        "PROGR: 0002, ORG/UNID: 4, FUNÇÃO: 10, SUBFUNÇÃO: 301, NAT.AÇÃO: 1, PROJ.ATIV: "
                        "002. Valor AMP: 0,00 - Valor DSP: 80,50")
                    + onde(acoes, QStringLiteral("ação 1002 do programa 0002 da entidade 3"))
                    + QStringLiteral(" | 8") },
            1 },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Only the planning data is filled again, because these changes touch the PPA tables only.
        PreencherPlanejamento();
        banco->Execute(QString::fromUtf8(caso.alteracao));
        // DspComAmp clears the log between AMP and DSP, so the expected entries are DSP's alone.
        DspComAmp();
        EXPECT_EQ(Entradas(), caso.log);
        // In the changed-sum case, the count of 1 comes from the city hall's two budget lines
        // sharing one action.
        EXPECT_EQ(estado.ErroIgnorado, caso.ignorados);
        // Every record stays 49 wide whatever is reported.
        ConferirLarguras(QStringLiteral("DSP2017.TXT"), 49);
    }
}

// A plan list left on disk by an earlier run must not be used. Without FezAMP, DSP skips the
// comparison, so deleting every action gives no entries.
TEST_F(AnexoIOrcamento, DspSemAmpNestaGeracaoNaoConfere)
{
    ANEXO_I_AMP(Contexto()); // a list on disk from an earlier run
    banco->Execute(QStringLiteral("DELETE FROM PPA_ACOES"));
    // FezAMP false stands for a run in which AMP did not execute in this generation.
    estado.FezAMP = false;
    NovoLog();
    ANEXO_I_DSP(Contexto());
    EXPECT_TRUE(Entradas().isEmpty()) << Entradas().join(u'\n').toStdString();
}

// The comparison must group DSP sums by organ and unit, not by organ alone.
TEST_F(AnexoIOrcamento, DspOrgaoComVariasUnidadesComparaPorUnidade)
{
    // The chamber becomes a second unit of organ 1, with an action keyed like the city hall's.
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 1 WHERE EMPRESA = 2"));
    banco->Execute(QStringLiteral("UPDATE PPA_ACOES SET FUNCAO = '04', SUBFUNCAO = '122' WHERE ID = 2"));
    banco->Execute(QStringLiteral("UPDATE DESORC SET FUNCAO = '04', SUBFUNCAO = '122' WHERE EMPRESA = 2"));

    // The total as it was taken, over every unit of the organ: 420 + 40, equal to neither
    // unit's plan (420 and 40), so both units were reported although each agrees with its plan.
    test::ContextoTeste contexto = Contexto();
    Consulta porOrgao(contexto,
        QStringLiteral(
            "SELECT SUM(A.DOTAC) AS RECURSO FROM DESORC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
            "WHERE A.PROGRAMA = ? AND B.CODAUDESP = ? AND A.FUNCAO = ? AND A.SUBFUNCAO = ? "
            "AND CAST(SUBSTRING(A.PROJATIV FROM 1 FOR 1) AS VARCHAR(1)) = ? "
            "AND CAST(SUBSTRING(A.PROJATIV FROM 2 FOR 4) AS VARCHAR(3)) = ?"));
    // The parameters follow the placeholders in order: program, organ, function, sub-function, the
    // first character of PROJATIV, and the characters from the second onward cast to three.
    porOrgao.Abrir({ "0001", 1, "04", "122", "2", "001" });
    // The sum is 460: 420 from the city hall plus 40 from the chamber, which now share organ 1 and
    // the same key.
    EXPECT_DOUBLE_EQ(porOrgao.Coluna(QStringLiteral("RECURSO")).AsFloat(), 460);

    // When the sums are taken per unit, each unit matches its own plan value (420 and 40), so
    // nothing is logged.
    DspComAmp();
    EXPECT_TRUE(Entradas().isEmpty()) << Entradas().join(u'\n').toStdString();
}

// Each case breaks one field of a budget line or of its entity, then checks the entries and the
// line count. Every case keeps 10 lines, so a bad field is reported without any record being
// dropped.
TEST_F(AnexoIOrcamento, DspCasosDaLinha)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QStringList log;
        int linhas;
    };
    // Expense counterpart of ResolverFonteReceita; it closes the entry for an unknown source
    // specification.
    const QString resolverFonte = QStringLiteral(
        "Analise as Despesas Orçamentárias e seus Cód. de Fontes de Recursos. Precisam ser válidos conforme "
        "\"SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS\" do Layout.");
    const QList<Caso> casos {
        // Two entries for the entity without organ; its sources are still written.
        { "órgão vazio", "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 3",
            { QStringLiteral(
                  "ERRO | Código do Órgão | O código do órgão da entidade FUNDO MUNICIPAL DE SAÚDE não pode "
                  "ser vazio Origem: entidade 3. | Corrigir em Configurações > Entidades (entidade 3): campo "
                  "Órgão "
                  "| 8"),
                QStringLiteral(
                    "ERRO | Código do Órgão | O código do órgão não pode ser vazio Origem: entidade 3. | "
                    "Corrigir em Configurações > Entidades (entidade 3): campo Órgão | 8") },
            10 },
        { "função e subfunção fora da tabela",
            "UPDATE DESORC SET FUNCAO = '9', SUBFUNCAO = '77' WHERE ID = 5",
            { QStringLiteral(
                  "ERRO | Código Função | O código 9 de Função não existe na tabela oficial do TCE Origem: "
                  "orçamento da despesa da entidade 3, programa 0002, ação 1002, elemento 449051. | Corrigir "
                  "em Módulo Orçamento > Fichas da Despesa (orçamento da despesa da entidade 3, programa "
                  "0002, ação 1002, elemento 449051). | 8"),
                QStringLiteral(
                    "ERRO | Código Sub Função | O código 77 de Sub Função não existe na tabela "
                    "oficial do TCE Origem: orçamento da despesa da entidade 3, programa 0002, ação 1002, "
                    "elemento 449051. | Corrigir em Módulo Orçamento > Fichas da Despesa (orçamento da "
                    "despesa da entidade 3, programa 0002, ação 1002, elemento 449051). | 8") },
            10 },
        { "fonte desconhecida", "UPDATE DESORC SET FONGRUPO = '3', FONCODIGO = '55' WHERE ID = 5",
            { QStringLiteral(
                  "ERRO | Código do Grupo da Fonte Recursos | O código do Grupo das Fontes de Recursos \"3\" "
                  "não existe na tabela oficial do TCE Origem: fontes do orçamento da despesa da entidade 3, "
                  "programa 0002, ação 1002, elemento 449051. | Corrigir em Módulo Orçamento > Fichas da "
                  "Despesa (fontes do orçamento da despesa da entidade 3, programa 0002, ação 1002, elemento "
                  "449051). | 9"),
                QStringLiteral(
                    "ERRO | Código da Especificação da Fonte Recursos | O código da Especificação "
                    "da Fonte de "
                    "Recursos  \"55\" não existe na tabela oficial do TCE Origem: fontes do orçamento da "
                    "despesa da entidade 3, programa 0002, ação 1002, elemento 449051. | Corrigir em Módulo "
                    "Orçamento > Fichas da Despesa (fontes do orçamento da despesa da entidade 3, programa "
                    "0002, ação 1002, elemento 449051): ")
                    + resolverFonte + QStringLiteral(" | 9") },
            10 },
    };
    // Municipality data is filled for each case too, because the organ case alters TABEMPRESA.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        test::PreencherMunicipio(*banco);
        PreencherPlanejamento();
        banco->Execute(QString::fromUtf8(caso.alteracao));
        NovoLog();
        ANEXO_I_DSP(Contexto());
        EXPECT_EQ(Entradas(), caso.log);
        // 10 is the baseline count: nine records plus the trailer.
        EXPECT_EQ(Linhas(QStringLiteral("DSP2017.TXT")).size(), caso.linhas);
        ConferirLarguras(QStringLiteral("DSP2017.TXT"), 49);
    }
}

TEST_F(AnexoIOrcamento, SemLinhasSoTrailer)
{
    banco->Execute(QStringLiteral("DELETE FROM DESORC"));
    banco->Execute(QStringLiteral("DELETE FROM RECORC"));
    ANEXO_I_REC(Contexto());
    ANEXO_I_DSP(Contexto());
    // Plain equality is enough here, since the trailer is the whole expected content.
    EXPECT_EQ(Conteudo(QStringLiteral("REC2017.TXT")), Linha("99" + Brancos(128), 1));
    EXPECT_EQ(Conteudo(QStringLiteral("DSP2017.TXT")), Linha("99" + Brancos(41), 1));
}

// A field check names the row its value comes from and the screen where it is corrected: a
// revenue code its rubric's, an expense line's program and source the entity's expense budget.
TEST_F(AnexoIOrcamento, ChecagemDeCampoNomeiaALinhaEAJanela)
{
    // %1 takes the program code. The program case replaces it, and the source case keeps 0002.
    const QString orcamento
        = QStringLiteral("orçamento da despesa da entidade 3, programa %1, ação 1002, elemento 449051");
    // The bad values mix letters into digits: an O in the rubric and the program, an X in the
    // source. For the rubric, the sixth member is the code zero-padded to the nine positions of
    // record 10 ("01112O200"). For the source, it is the code prefixed by the fund's group 1
    // ("1X4").
    const QList<CasoDeOrigem> casos {
        { "rubrica", ANEXO_I_REC, "UPDATE RECDIS SET COD_MS = '1112O200' WHERE FICHA = 1",
            QStringLiteral("Código da Receita"), "1112O200", "01112O200", QStringLiteral("rubrica 1112O200"),
            QStringLiteral("Configurações > Config. Receitas") },
        { "programa da despesa", ANEXO_I_DSP, "UPDATE DESORC SET PROGRAMA = '00O2' WHERE ID = 5",
            QStringLiteral("Código do Programa"), "00O2", "00O2", orcamento.arg(QStringLiteral("00O2")),
            QStringLiteral("Módulo Orçamento > Fichas da Despesa") },
        { "fonte da despesa", ANEXO_I_DSP, "UPDATE DESORC SET FONCODIGO = 'X4' WHERE ID = 5",
            QStringLiteral("Fonte de Recursos"), "1X4", "1X4", orcamento.arg(QStringLiteral("0002")),
            QStringLiteral("Módulo Orçamento > Fichas da Despesa") },
    };
    for (const CasoDeOrigem& caso : casos)
        ConferirOrigem(caso);
}

} // namespace

} // namespace anexo_i_orcamento_test

} // namespace SICOM_UNITY_ID
