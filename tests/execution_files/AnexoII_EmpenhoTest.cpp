/*
 * Tests, against a prepared municipal database, how the annex II monthly files EMP, ANL, EOC and
 * COB are generated, along with the helpers that map procurement modality, creditor kind and size,
 * works quantity and measurement unit. The fixture seeds budget lines, creditors, a unit
 * authoriser and works. Each test inserts commitment, reinforcement and annulment rows through
 * Empenho, runs one or more ANEXO_II_* routines with the context from Janela, and reads the
 * fixed-width lines back with Linhas. It then compares those lines and the entries from Log or
 * Descricoes with exact expected values. Looping tests clear the rows they vary and call NovoLog
 * before each run, so each case's expected log is compared on its own.
 */
#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include "execution_files/AnexoII_Comum.h"
#include "execution_files/AnexoII_Empenho.h"
#include "execution_files/RotinasExecucao.h"
#include "generation/RegrasCredor.h"
#include "generation/RotinasArquivos.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;
using sicom::test::nulo;

// The file's names apart from those of the other sources compiled with it in one batch.
namespace anexo_ii_empenho_test {

namespace {

// The works' screen, named with the works the entry is about.
QString ResolverObras(int obra)
{
    return QStringLiteral(
        "Corrigir em Contas > Cadastros Auxiliares > 15 - Cadastro de Obras (obra %1 da entidade 1).")
        .arg(obra);
}
// Suffix expected at the end of a works entry's description: a leading space, the origin naming
// the works of entity 1, and a full stop. For works 7 it yields " Origem: obra 7 da entidade 1.".
QString OrigemObra(int obra)
{
    return QStringLiteral(" Origem: obra %1 da entidade 1.").arg(obra);
}
// Commitment 15's contract: its fields are corrected in the contracts' screen.
const QString OrigemContratacao = QStringLiteral(" Origem: contratação do empenho 15 da entidade 1.");
// Prefix of the hints for contract fields. The expected text goes on with the field's name and a
// trailing space, as in ResolverContratos + "Fundam. Legal " checked after the modality cases.
const QString ResolverContratos = QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > Contratos "
                                                 "(contratação do empenho 15 da entidade 1): campo ");

// Gives n blanks, used for the blank tails of records and trailers. For example, brancos(971)
// between a trailer's "99" and its six-digit sequence fills a 979-byte EMP line.
QByteArray brancos(int n)
{
    return QByteArray(n, ' ');
}

// Left-aligns valor in a field of largura bytes by appending blanks, so texto("ME", 5) gives "ME
// ". Callers pass only values no wider than the field.
QByteArray texto(const QByteArray& valor, int largura)
{
    return valor + brancos(largura - int(valor.size()));
}

// A small budget of the city hall (entity 1, window codes 1 and 1) in February 2017: a services
// line and a works line, an extra-budget line and a line of the chamber that must not be read,
// two creditors, the unit's authoriser, a works of the city hall and one of the fund.
class AnexoIIEmpenho : public test::MunicipioFixture
{
protected:
    // Runs before each test. It prepares the fixture for annex II and then, only if a database
    // handle exists, seeds the checklist, the official code tables and the rows every test relies
    // on. Without a handle it returns before any of the seeding below touches banco.
    void SetUp() override
    {
        Preparar(Anexo::II);
        if (!banco)
            return;
        // Marks the four files under test in the checklist, each with both flags true. The labels
        // are the checklist texts exactly as written.
        for (const char* item : { "COB   - CADASTRO DE OBRAS", "EMP   - ARQUIVO DOS EMPENHOS DO MÊS",
                 "ANL   - ANULAÇÕES DOS EMPENHOS", "EOC   - VÍNCULO DE EMPENHO" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
        // The official code tables go into a tce folder inside the test folder. Only functions 04
        // and 15 and subfunctions 122 and 451 are written, so codes such as 99/999 and 88/888 used
        // later are reported as absent from the official table.
        estado.PastaTabelasTce = pasta.filePath(QStringLiteral("tce"));
        QDir().mkpath(estado.PastaTabelasTce);
        GravarTabela(QStringLiteral("MS_Funcao.xml"), { "04", "15" });
        GravarTabela(QStringLiteral("MS_SubFuncao.xml"), { "122", "451" });

        // Empties every table the tests write, so each test starts from the same rows whatever an
        // earlier test left in the database.
        for (const char* tabela : { "CADOBRAFISCAL", "CADFISCAL", "CADOBRA", "DESPES", "CONTRATOS",
                 "TABAUTORIZADOR", "DESFOR", "DESDIS" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // Budget-line template. Branch E, organ 01, unit 01 and source 1/00/000 are fixed. The
        // placeholders, in the order of the rows below, are: line, entity, function, subfunction,
        // program, action, the four parts of the economic classification, and the extra-budget
        // flag. The fixed source is what record 11 later writes as 100000.
        const QString linha
            = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
                             "PROGRAMA, PROJATIV, "
                             "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA, FONGRUPO, FONCODIGO, VINGRUPO) "
                             "VALUES (?, ?, 'E', '01', '01', ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', '00', '000')");
        banco->Execute(linha, { 1, 1, "04", "122", "0001", "2001", "3", "3", "90", "39", "N" });
        banco->Execute(linha, { 2, 1, "15", "451", "0003", "1001", "4", "4", "90", "51", "N" });
        banco->Execute(linha, { 3, 1, "04", "122", "0001", "2001", "3", "3", "90", "39", "S" });
        banco->Execute(linha, { 4, 2, "01", "031", "0004", "2004", "3", "3", "90", "39", "N" });
        // Creditor 10 is the default CODIF used by Empenho: kind code 1 with size ME, written as
        // kind 2, its 14-digit registration without punctuation, and size 4. Creditor 11 has kind
        // code 2 and no size. It is written as kind 1, with its CPF zero-filled to 14 digits and
        // size 0.
        const QString credor = QStringLiteral(
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, TIPO_EMPRESA) VALUES (?, ?, ?, ?, ?)");
        banco->Execute(credor, { 10, "PAPELARIA CENTRAL LTDA", "11.222.333/0001-81", "1", "ME" });
        banco->Execute(credor, { 11, QStringLiteral("JOSÉ DA SILVA"), "529.982.247-25", "2", nulo() });
        // The only authoriser, for unit E/01/01. Moving a budget line to another unit leaves its
        // commitments without a responsible name and CPF.
        banco->Execute(QStringLiteral("INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, NOME) "
                                      "VALUES ('E', '01', '01', '111.444.777-35', 'PAULO AUTORIZADOR')"));
        // Works 7 belongs to entity 1 (year 2016) and works 8 to entity 3 (year 2015). Tests use
        // the second to check that a city hall commitment does not pick up another entity's works.
        InserirObra(7, 1, 2016);
        InserirObra(8, 3, 2015);
    }

    // Writes a one-column dataset (Codigo, 10 characters) with one record per code to the named
    // file in the TCE folder. PastaTabelasTce must already be set and created, as SetUp does
    // first.
    void GravarTabela(const QString& nome, const QStringList& codigos)
    {
        ClientDataSet tabela;
        tabela.AddField(QStringLiteral("Codigo"), FieldType::String, 10);
        tabela.CreateDataSet();
        for (const QString& codigo : codigos)
            tabela.AppendRecord({ codigo });
        tabela.SaveToFile(QDir(estado.PastaTabelasTce).filePath(nome));
    }

    // Adds a works with number 1, the given year and entity, under the sequential code. The other
    // columns are fixed: description, address, district, coordinates 20273015 and 54371250,
    // quantity 10 and unit 05. The COB tests change them afterwards with UPDATE.
    void InserirObra(int sequencial, int empresa, int ano)
    {
        banco->Execute(
            QStringLiteral("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, EMPRESA, DESCRICAO, LOCALIZACAO, "
                           "BAIRRO, LAT_INICIAL, LONG_INICIAL, QUANT, UNIDADE) "
                           "VALUES (?, 1, ?, ?, 'PONTE', 'RUA A', 'CENTRO', '20273015', '54371250', "
                           "'10', '05')"),
            { sequencial, ano, empresa });
    }

    // A commitment row: a plain commitment, or with PKEMPA a reinforcement ("S") or annulment.
    // extra: CODIF, DESDOBRO, REFORCO, PKEMPA, CODOBRA, CONTRATO, LICIT, PROC, PROCLIC, PRODU.
    void Empenho(
        int pkEmp, int nEmpg, int ficha, const QDate& data, double valor, const QVariantList& extra = {})
    {
        // Pads extra with default QVariants up to the ten optional columns, so all 15 placeholders
        // receive a value. A null CODIF, DESDOBRO or REFORCO falls back to creditor 10,
        // sub-element 01 and N through COALESCE. For example, extra { nulo(), nulo(), "S", 100 }
        // makes a reinforcement of row 100 with the default creditor and sub-element.
        const QVariantList v = extra + QVariantList(10 - extra.size());
        banco->Execute(
            QStringLiteral(
                "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, DESDOBRO, REFORCO, PKEMPA, "
                "CODOBRA, CONTRATO, LICIT, PROC, PROCLIC, PRODU) "
                "VALUES (?, ?, ?, ?, ?, COALESCE(CAST(? AS INTEGER), 10), "
                "COALESCE(CAST(? AS VARCHAR(4)), '01'), COALESCE(CAST(? AS CHAR(1)), 'N'), ?, ?, ?, ?, "
                "?, ?, ?)"),
            QVariantList { pkEmp, nEmpg, ficha, data, valor } + v);
    }

    // Inserts a contract for entity 1 and creditor 10. Any column may be nulo() to store NULL, and
    // the modality cases rely on NULL behaving differently from an empty string.
    void Contrato(const QString& codigo, const QVariant& modalidade, const QVariant& fundamento,
        const QVariant& justificativa, const QVariant& razao, const QVariant& procLic = QVariant())
    {
        banco->Execute(
            QStringLiteral(
                "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, MODALIDADE_LIC, FUNDAMENTACAOLEGAL, "
                "JUSTIFICATIVA, RAZAOESCOLHA, PROCLIC) VALUES (?, 1, 10, ?, ?, ?, ?, ?)"),
            { codigo, modalidade, fundamento, justificativa, razao, procLic });
    }

    // Lines of a generated file without their CRLF terminators; the 979, 349 and 324 length checks
    // count data bytes only.
    QList<QByteArray> Linhas(const QString& nome) { return test::LinhasDoArquivo(Conteudo(nome)); }

    // Context with window codes 1 and 1, used by every generation run in these tests.
    test::ContextoTeste Janela() { return Contexto(QStringLiteral("1"), QStringLiteral("1")); }
};

// Default commitment date. The run covers February 2017, as the 0217 in every file name shows, so
// January and March rows fall outside it.
const QDate Fev10(2017, 2, 10);

// ------------------------------------------------------------------------- EMP

// Commitment 15 with two reinforcements in February and one in March, and commitment 16 of the
// works line; rows that must not be read: a reinforcement itself, an extra-budget line, a line
// of the chamber, a January commitment and an annulment.
TEST_F(AnexoIIEmpenho, EmpGoldenComReforcosDentroEForaDoMes)
{
    // Commitment 15: dispensation text, process 2017000123 and licitation number 000045/17. Its
    // description then gets an embedded CRLF, which record 10 writes with the break dropped and no
    // space added, as MATERIALDE EXPEDIENTE.
    Empenho(100, 15, 1, Fev10, 1000.0,
        { nulo(), nulo(), nulo(), nulo(), nulo(), nulo(), "DISPENSA", "2017000123", "000045/17" });
    banco->Execute(QStringLiteral("UPDATE DESPES SET PRODU = ? WHERE PKEMP = 100"),
        { QStringLiteral("MATERIAL\r\nDE EXPEDIENTE") });
    // The two February reinforcements (250.5 and 100.0) are added to the 1000.0, giving 1350,50 on
    // records 10 and 11. The March one (999.0) is outside the month and is not added.
    Empenho(101, 15, 1, QDate(2017, 2, 15), 250.5, { nulo(), nulo(), "S", 100 });
    Empenho(102, 15, 1, QDate(2017, 2, 20), 100.0, { nulo(), nulo(), "S", 100 });
    Empenho(103, 15, 1, QDate(2017, 3, 1), 999.0, { nulo(), nulo(), "S", 100 });
    Empenho(110, 16, 2, QDate(2017, 2, 12), 5000.0,
        { 11, "00", nulo(), nulo(), 7, nulo(), "MAT / SERV - CONCORRENCIA", "2017000200" });
    Empenho(120, 17, 3, Fev10, 10.0);
    Empenho(121, 18, 4, Fev10, 10.0);
    Empenho(122, 19, 1, QDate(2017, 1, 31), 10.0);
    Empenho(123, 15, 1, QDate(2017, 2, 25), -100.0, { nulo(), nulo(), nulo(), 100 });

    // Six lines expected: records 10 and 11 of commitment 15, records 10, 11 and 12 of commitment
    // 16 (only it has a works), and the 99 trailer.
    ANEXO_II_EMP(Janela());
    EXPECT_EQ(Log(), QList<EntradaLog>());
    const QList<QByteArray> linhas = Linhas(QStringLiteral("EMP0217.TXT"));
    ASSERT_EQ(linhas.size(), 6);
    // Identification shared by records 10, 11 and 12: program 0001, organ and unit 01 and 01,
    // function 04, subfunction 122, action 2001 split as 2 and 001, classification 339039,
    // sub-element 01, and commitment number 000015. It is 31 bytes, so fields after it start at
    // position 33.
    const QByteArray id15 = "0001"
                            "01"
                            "01"
                            "04"
                            "122"
                            "2"
                            "001"
                            "339039"
                            "01"
                            "000015";
    // Record 10 field by field: modality 10 and basis 01; justification and reason as NAO
    // INFORMADO, 213 and 282 wide; licitation 00000045 and 2017 from 000045/17; process
    // zero-filled to 20 at position 544. Then come 001, 99, 01, the date 10022017, amount 1350,50
    // and the creditor name. Kind, registration and size follow at 642 to 657, the description at
    // 658 (254 wide), the authoriser's CPF digits and name at 912, and sequence 000001 at 973.
    const QByteArray r10 = "10" + id15
        + "10"
          "01"
        + texto("NAO INFORMADO", 213) + texto("NAO INFORMADO", 282)
        + "00000045"
          "2017"
          "00000000002017000123"
          "001"
          "99"
          "01"
          "10022017"
          "0000001350,50"
        + texto("PAPELARIA CENTRAL LTDA", 50)
        + "2"
          "11222333000181"
          "4"
        + texto("MATERIALDE EXPEDIENTE", 254) + "11144477735" + texto("PAULO AUTORIZADOR", 50) + "000001";
    EXPECT_EQ(linhas[0], r10);
    // Record 11: the same identification, then source 100000 built from FONGRUPO 1, FONCODIGO 00
    // and VINGRUPO 000, the same 1350,50, and blanks. The widths add up as 2 + 31 + 6 + 13 + 921 +
    // 6 = 979.
    EXPECT_EQ(linhas[1],
        "11" + id15
            + "100000"
              "0000001350,50"
            + brancos(921) + "000002");
    const QByteArray id16 = "0003"
                            "01"
                            "01"
                            "15"
                            "451"
                            "1"
                            "001"
                            "449051"
                            "00"
                            "000016";
    // A person: creditor kind 1 and size 0; the concurrence with a works is modality 08.
    EXPECT_EQ(linhas[2].mid(33, 4), "0800");
    // Positions 642 to 657 hold the kind, the 14-character document and the size. An 11-digit CPF
    // fills the document with three leading zeros.
    EXPECT_EQ(linhas[2].mid(642, 16),
        "1"
        "00052998224725"
        "0");
    // Record 12 of commitment 16, the fifth line: 01, works 0007 and its year 2016 taken from
    // works 7, then the amount 5000,00 and blanks. The widths add up as 2 + 31 + 2 + 4 + 4 + 13 +
    // 917 + 6 = 979.
    EXPECT_EQ(linhas[4],
        "12" + id16
            + "01"
              "0007"
              "2016"
              "0000005000,00"
            + brancos(917) + "000005");
    // The trailer carries its own sequence, 000006, one past the last data line.
    EXPECT_EQ(linhas[5], "99" + brancos(971) + "000006");
    // Every line is 979 bytes wide, the trailer included.
    for (const QByteArray& linha : linhas)
        EXPECT_EQ(linha.size(), 979);
}

// An amount too wide for its field empties it on each line that carries it, and each emptied
// field is its own log entry: records 10 and 11 of one commitment are two, not one taken for the
// other's duplicate.
TEST_F(AnexoIIEmpenho, EmpValorLargoDemaisRegistradoEmCadaLinha)
{
    // 12345678901.0 formats as 12345678901,00, which is 14 characters for a 13-character field.
    // The field is therefore written as zeros and logged. The value is still below 10^12, the size
    // that stops the run altogether.
    Empenho(100, 15, 1, Fev10, 12345678901.0);
    ANEXO_II_EMP(Janela());
    const QList<QByteArray> linhas = Linhas(QStringLiteral("EMP0217.TXT"));
    // Three lines: records 10 and 11 and the trailer. There is no record 12 because the row has no
    // works.
    ASSERT_EQ(linhas.size(), 3);
    // The amount of record 11 after its 31 positions of identification and the source: empty.
    EXPECT_EQ(linhas[1].left(2), "11");
    // Position 39 is 2 + 31 + 6: it comes after the record type, the identification and the
    // six-character source.
    EXPECT_EQ(linhas[1].mid(39, 13), "0000000000,00");
    QList<int> registros;
    for (const EntradaLog& entrada : Log()) {
        EXPECT_EQ(entrada.campo, QStringLiteral("Valor Bruto do Empenho"));
        EXPECT_TRUE(entrada.descricao.contains(QStringLiteral("excede a largura do campo (13 posições)")))
            << entrada.descricao.toStdString();
        registros << entrada.registro;
    }
    // One entry for each line carrying the value, with registro 1 and 2. Entries that share field
    // and text are still kept apart by their line.
    EXPECT_EQ(registros, (QList<int> { 1, 2 }));
}

// A field check on a commitment's line names the suite's row and window where the value is kept:
// the classification is the budget line's, the sub-element the commitment's.
TEST_F(AnexoIIEmpenho, ChecagemDeCampoNomeiaALinhaEAJanelaDoSistema)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QString campo;
        QString valor;
        QString origem;
        QString janela;
    };
    // Each case stores a letter O where a zero digit belongs, in the line's program or in the
    // commitment's sub-element. The numeric-only check fires and names the row and screen to
    // correct.
    const QList<Caso> casos {
        { "programa da ficha", "UPDATE DESDIS SET PROGRAMA = '00O1' WHERE FICHA = 1",
            QStringLiteral("Código do Programa"), "00O1", QStringLiteral("ficha 1 do empenho 15"),
            QStringLiteral("Contas > Despesa > Fichas da Despesa") },
        { "subelemento do empenho", "UPDATE DESPES SET DESDOBRO = 'O1' WHERE PKEMP = 100",
            QStringLiteral("Subelemento"), "O1", QStringLiteral("empenho 15"),
            QStringLiteral("Contas > Despesa > Empenho") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Commitment rows are rebuilt for each case, but the first case's DESDIS change stays in
        // place for the second. The second case reads only entries for its own field.
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        Empenho(100, 15, 1, Fev10, 1000.0);
        banco->Execute(QString::fromLatin1(caso.alteracao));
        NovoLog();
        ANEXO_II_EMP(Janela());
        QStringList descricoes, resolver;
        // Walks the log dataset from its first record and keeps DESCRICAO and RESOLVER wherever
        // the ARQUIVO column equals the case's field name.
        ClientDataSet& log = gera->CdsLog();
        for (log.First(); !log.Eof(); log.Next())
            if (log.FieldByName(QStringLiteral("ARQUIVO")).AsString() == caso.campo) {
                descricoes << log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
                resolver << log.FieldByName(QStringLiteral("RESOLVER")).AsString();
            }
        ASSERT_EQ(descricoes.size(), 1); // the same value on records 10 to 12 is one entry
        // The description must start with the offending value in quotes, for example O valor
        // "00O1", and end with the origin. The hint combines the screen and the same origin.
        EXPECT_TRUE(descricoes.at(0).startsWith(QStringLiteral("O valor \"%1\"").arg(caso.valor)))
            << descricoes.at(0).toStdString();
        EXPECT_TRUE(descricoes.at(0).endsWith(QStringLiteral(" Origem: ") + caso.origem + u'.'))
            << descricoes.at(0).toStdString();
        EXPECT_EQ(resolver.at(0),
            QStringLiteral("Corrigir em %1 (%2): o leiaute do TCE admite somente números neste campo.")
                .arg(caso.janela, caso.origem));
    }
}

TEST_F(AnexoIIEmpenho, EmpModalidadeEFundamentoDoContrato)
{
    struct Caso
    {
        const char* nome;
        // Contract columns as stored: a value, an empty string, a blank, or nulo() for NULL. The
        // outcome differs between these.
        QVariant modalidade, fundamento, justificativa, razao, procLic;
        QStringList log;
        QByteArray campos; // modality and legal basis written
        bool justificativaEscrita;
    };
    // Expected entries when a basis that requires reasons meets an empty justification or reason.
    // Each ends with the origin of commitment 15's contract.
    const QString justificativa
        = QStringLiteral("A Justificativa para Contratação é Obrigatório") + OrigemContratacao;
    const QString razao
        = QStringLiteral("A Razão da Escolha do Fornecedor é Obrigatório") + OrigemContratacao;
    // Expected entry for inexigibility without a licitation number. The two spaces before não and
    // the space before the origin must match exactly.
    const QString processo
        = QStringLiteral("Número do Procedimento Licitatório do Empenho: \"15\"  não foi informado "
                         "para esta modalidade. (Modalidade: \"11 - Inexigibilidade de Licitação\") ")
        + OrigemContratacao;
    // How to read a case. Dispensation 10 with basis 02 writes 1002 and requires no reasons. With
    // basis 03, the empty justification and the blank reason are both logged. Inexigibility 11
    // requires the licitation number unless the contract holds one, and its justification is
    // written either way.
    const QList<Caso> casos {
        { "dispensa com fundamento 02 dispensa as razoes", "10", "02", "", nulo(), nulo(), {}, "1002",
            false },
        { "dispensa com fundamento 03 exige as razoes", "10", "03", "", " ", nulo(), { justificativa, razao },
            "1003", false },
        { "inexigibilidade exige o processo", "11", "01", "J", "R", nulo(), { processo }, "1101", true },
        { "inexigibilidade com o processo do contrato", "11", "01", "J", "R", "000077/16", {}, "1101", true },
        { "outra modalidade ignora fundamento e razoes", "08", "01", "J", "R", nulo(), {}, "0800", false },
        // "1" merely occurs inside the text "10,11"; as a code it is 01, which asks for nothing.
        { "modalidade 1 nao e dispensa", "1", "03", "J", "R", nulo(), {}, "0100", false },
        // "0" occurs inside "01,02", yet it is no legal basis that spares the reasons.
        { "fundamento 0 exige as razoes", "10", "0", "", "", nulo(), { justificativa, razao }, "1000",
            false },
        { "modalidade vazia", "", nulo(), nulo(), nulo(), nulo(),
            { QStringLiteral("A Modalidade da Licitação é Obrigatório") + OrigemContratacao }, "0000",
            false },
        { "contrato sem modalidade usa o texto do empenho", nulo(), "03", "J", "R", nulo(), {}, "1300",
            false },
        { "dispensa sem fundamento", "10", "", "J", "R", nulo(),
            { QStringLiteral("O Fundamento Legal é Obrigatório") + OrigemContratacao }, "1000", true },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Both tables are cleared, so each case has exactly one contract C1 and one commitment
        // pointing to it.
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        banco->Execute(QStringLiteral("DELETE FROM CONTRATOS"));
        Contrato(QStringLiteral("C1"), caso.modalidade, caso.fundamento, caso.justificativa, caso.razao,
            caso.procLic);
        // LICIT gives 13 only when the contract holds no modality.
        Empenho(
            100, 15, 1, Fev10, 10.0, { nulo(), nulo(), nulo(), nulo(), nulo(), "C1", "PREGÃO ELETRÔNICO" });
        NovoLog();
        ANEXO_II_EMP(Janela());
        EXPECT_EQ(Descricoes(), caso.log);
        const QList<QByteArray> linhas = Linhas(QStringLiteral("EMP0217.TXT"));
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_EQ(linhas[0].mid(33, 4), caso.campos);
        // Position 37 is the first byte of the 213-wide justification, right after modality and
        // basis. A blank there means the justification was not written.
        EXPECT_EQ(linhas[0].mid(37, 1) != " ", caso.justificativaEscrita);
        EXPECT_EQ(linhas[0].size(), 979);
    }
    // The hints name the contract field to fill.
    ASSERT_FALSE(Log().isEmpty());
    // Log() now holds the last case, dispensation without basis. Its only entry's hint points at
    // the contract's Fundam. Legal field.
    EXPECT_EQ(Log().at(0).resolver, ResolverContratos + QStringLiteral("Fundam. Legal "));
}

TEST_F(AnexoIIEmpenho, ModalidadePeloTextoDoEmpenho)
{
    // Each tuple holds the commitment's text, whether it has a works, and the modality expected
    // when the contract gives none.
    const QList<std::tuple<const char*, bool, const char*>> casos {
        { "DISPENSA", false, "10" },
        { "DISPENSA (ART. 24)", false, "10" },
        { "INEXIGIBILIDADE", false, "11" },
        { "INEXIGIBILIDADE (ART. 25)", false, "11" },
        { "LICITAÇÃO", false, "13" },
        { "MAT / SERV - CONCORRENCIA", true, "08" },
        { "MAT / SERV - CONCORRENCIA", false, "07" },
        { "MAT / SERV - CONVITE", false, "03" },
        { "MAT / SERV - TOMADA", false, "05" },
        { "OBRA CONVITE", true, "04" },
        { "OBRA TOMADA", true, "06" },
        { "OUTRO NÃO APLICÁVEL", false, "00" },
        { "PREGÃO ELETRÔNICO", false, "13" },
        { "PREGÃO PRESENCIAL  ", false, "13" },
        { "CONCURSO", false, "99" },
        { "", false, "99" },
    };
    // With std::nullopt as the contract modality, the code depends on the text alone. A works
    // turns concurrence 07 into 08 and invitation and price-taking into 04 and 06. Trailing blanks
    // do not change the match, and an unknown or empty text gives 99.
    for (const auto& [licit, obra, esperado] : casos)
        EXPECT_EQ(ModalidadeLicitacao(std::nullopt, QString::fromUtf8(licit), obra), QLatin1String(esperado))
            << licit;
    // A contract modality takes precedence: 06 is returned even though DISPENSA alone gives 10.
    EXPECT_EQ(
        ModalidadeLicitacao(QStringLiteral("06"), QStringLiteral("DISPENSA"), false), QStringLiteral("06"));
}

TEST_F(AnexoIIEmpenho, CredorEPorte)
{
    // Each tuple holds CODTIP, TIPO_EMPRESA, the expected kind and the expected size. Codes 1 and
    // 01 map to kind 2, and code 2 maps to kind 1. An empty code also gives kind 1.
    const QList<std::tuple<const char*, const char*, const char*, const char*>> casos {
        { "1", "ME", "2", "4" },
        { "01", "MEI", "2", "3" },
        { "1", "EPP", "2", "5" },
        { "1", "LTDA", "2", "8" },
        { "1", "", "2", "8" },
        // The size is a code of letters: read trimmed, in any case.
        { "1", "me", "2", "4" },
        { "1", " Mei ", "2", "3" },
        { "1", "epp", "2", "5" },
        { "2", "ME", "1", "0" },
        // Any other kind is unknown (named by the file), not a person.
        { "J", "ME", "", "4" },
        { "9", "ME", "", "4" },
        { "", "EPP", "1", "0" },
    };
    // PorteEmpresa takes the kind computed from the code. For kind 1 the size is 0 whatever the
    // text. For kind 2, ME, MEI and EPP give 4, 3 and 5, and anything else, empty included, gives
    // 8. For an unknown kind the size text is still read.
    for (const auto& [codTip, tipoEmpresa, tipo, porte] : casos) {
        EXPECT_EQ(TipoCredor(QLatin1String(codTip)), QLatin1String(tipo)) << codTip;
        EXPECT_EQ(
            PorteEmpresa(TipoCredor(QLatin1String(codTip)), QLatin1String(tipoEmpresa)), QLatin1String(porte))
            << codTip << tipoEmpresa;
    }
}

TEST_F(AnexoIIEmpenho, EmpClassificacaoFonteEAutorizador)
{
    banco->Execute(QStringLiteral("UPDATE DESDIS SET FUNCAO = '99', SUBFUNCAO = '999', UNIDADE = '02', "
                                  "VINGRUPO = '999' WHERE FICHA = 1"));
    banco->Execute(QStringLiteral(
        "UPDATE DESDIS SET FONGRUPO = NULL, FONCODIGO = NULL, VINGRUPO = NULL WHERE FICHA = 2"));
    Empenho(100, 15, 1, Fev10, 10.0);
    Empenho(110, 16, 2, Fev10, 10.0);
    ANEXO_II_EMP(Janela());
    const QString unidade = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");
    const QString arq = QStringLiteral("EMP0217.TXT");
    const QString fichaDoEmpenho = QStringLiteral("ficha da despesa do empenho %1 da entidade 1");
    // Hint for a source error: the expense-line screen with the line's origin, followed by the
    // fixed guidance text.
    const auto resolverFonte = [&](int empenho) {
        return QStringLiteral("Corrigir em Contas > Despesa > Fichas da Despesa (%1): ")
                   .arg(fichaDoEmpenho.arg(empenho))
            + QStringLiteral(
                "Analise as Despesas Orçamentárias e seus Cód. de Fontes de Recursos. Precisam ser "
                "válidos conforme \"SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS\" do Layout.");
    };
    const QString origemFicha = QStringLiteral(" Origem: ficha da despesa 1 do empenho 15 da entidade 1.");
    const QString resolverFicha = QStringLiteral(
        "Corrigir em Contas > Despesa > Fichas da Despesa (ficha da despesa 1 do empenho 15 da entidade 1).");
    const QString autorizador = QStringLiteral("autorizador da unidade ") + unidade;
    const QString origemAutorizador = QStringLiteral(" Origem: ") + autorizador + u'.';
    const QString resolverAutorizador = QStringLiteral(
        "Corrigir em Contas > Cadastros Auxiliares > Autorizador de Despesa por Unidade Orçamentária (%1).")
                                            .arg(autorizador);
    // The log keeps the first 50 characters of a field's name.
    const QString campoFonte
        = QStringLiteral("Código de Detalhamento das Fontes/Destinação de Recursos").left(50);
    const QList<EntradaLog> esperado {
        { arq, QStringLiteral("Código Função"),
            QStringLiteral("O código 99 de Função não existe na tabela oficial do TCE") + origemFicha,
            resolverFicha, 1 },
        { arq, QStringLiteral("Código Sub Função"),
            QStringLiteral("O código 999 de Sub Função não existe na tabela oficial do TCE") + origemFicha,
            resolverFicha, 1 },
        { arq, QStringLiteral("Nome do Responsável pelo Empenho"),
            QStringLiteral("O Nome do Responsável pelo Empenho 15 é Obrigatório. Unidade: ") + unidade
                + origemAutorizador,
            resolverAutorizador, 1 },
        { arq, QStringLiteral("CPF do Responsável pelo Empenho"),
            QStringLiteral("O CPF do Responsável pelo Empenho 15 é Obrigatório. Unidade: ") + unidade
                + origemAutorizador,
            resolverAutorizador, 1 },
        { arq, campoFonte,
            QStringLiteral(
                "O código de Detalhamento da Fonte de Recursos  \"100999 - (999)\" não existe na tabela "
                "oficial do TCE")
                + QStringLiteral(" Origem: ") + fichaDoEmpenho.arg(15) + u'.',
            resolverFonte(15), 1 },
        // A line without its source: no detailing at all, rather than a silent "000".
        { arq, campoFonte,
            QStringLiteral("O código de Detalhamento da Fonte de Recursos  \" - ()\" não existe na tabela "
                           "oficial do TCE")
                + QStringLiteral(" Origem: ") + fichaDoEmpenho.arg(16) + u'.',
            resolverFonte(16), 3 },
        // And its record 11 names the source code it cannot send, instead of "000000".
        { arq, QStringLiteral("Código da Fonte de Recursos"),
            QStringLiteral(
                "O campo \"Código da Fonte de Recursos\" é obrigatório no leiaute, mas o valor de "
                "origem está sem valor; o campo foi gravado em branco na linha 4. Origem: empenho 16."),
            QStringLiteral(
                "Corrigir em Contas > Despesa > Empenho (empenho 16): informe o valor de \"Código da "
                "Fonte de Recursos\"."),
            4 },
    };
    EXPECT_EQ(Log(), esperado);
    const QList<QByteArray> linhas = Linhas(QStringLiteral("EMP0217.TXT"));
    ASSERT_EQ(linhas.size(), 5);
    // Record 10 of 15 holds the authoriser at 912. With none found, it holds 11 zeros for the CPF
    // and 50 blanks for the name.
    EXPECT_EQ(linhas[0].mid(912, 61), "00000000000" + brancos(50));
    // Record 11 of 16 holds its source at 33: six blanks, since the line has none.
    EXPECT_EQ(linhas[3].mid(33, 6), brancos(6));
}

TEST_F(AnexoIIEmpenho, EmpObraDoEmpenho)
{
    struct Caso
    {
        const char* nome;
        int obra;
        QStringList log;
        QByteArray campos; // unit, works code and year of record 12
    };
    // Works 7 gives 01, 0007 and 2016. A five-digit code and a works of entity 3 both write ten
    // zeros and add a log entry.
    const QList<Caso> casos {
        { "obra da entidade", 7, {}, "0100072016" },
        { "codigo de cinco digitos", 12345,
            { QStringLiteral(
                  "O Código da Obra não pode conter mais que 4 Digitos. Empenho: \"16\" - Obra: 12345")
                + OrigemObra(12345) },
            "0000000000" },
        // Works 8 is the fund's: joined on its code alone, the city hall's commitment took its year
        // (2015) and the file named a works the city hall does not have.
        { "obra de outra entidade", 8,
            { QStringLiteral("O Código da Obra não existe no Cadastro de Obras. Empenho: \"16\" - Obra: 8")
                + OrigemObra(8) },
            "0000000000" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        Empenho(110, 16, 2, Fev10, 10.0, { nulo(), nulo(), nulo(), nulo(), caso.obra });
        NovoLog();
        ANEXO_II_EMP(Janela());
        EXPECT_EQ(Descricoes(), caso.log);
        const QList<QByteArray> linhas = Linhas(QStringLiteral("EMP0217.TXT"));
        // Four lines in every case: record 12 is still written when its works is rejected, with
        // zeros in place of code and year.
        ASSERT_EQ(linhas.size(), 4);
        EXPECT_EQ(linhas[2].left(2), "12");
        EXPECT_EQ(linhas[2].mid(33, 10), caso.campos);
    }
    // After the loop, Log() holds the last case, so this checks the hint for works 8.
    EXPECT_EQ(Log().at(0).resolver, ResolverObras(8));
}

// The description is cut to its first 200 characters and then loses its line breaks (EMP and
// ANL removed them first, so text beyond the 200th character came in); the contract's process
// number stands whenever the contract has the column, even empty (it gave way to the
// commitment's).
TEST_F(AnexoIIEmpenho, EspecificacaoEProcessoDoContrato)
{
    // 199 letters, a CRLF, then BCDEF. The first 200 characters end with the CR, and once breaks
    // are dropped only the 199 letters remain, so BCDEF reaches neither file.
    const QString produ = QString(199, u'A') + QStringLiteral("\r\nBCDEF");
    // Contract C1 with every optional column NULL; each case then sets only its NPROLI.
    Contrato(QStringLiteral("C1"), nulo(), nulo(), nulo(), nulo());
    struct Caso
    {
        const char* nome;
        QVariant nproli;
        QByteArray processo;
    };
    // NULL falls back to the commitment's process 2017000123, 555 is zero-filled to 20 digits, and
    // an empty QString gives 20 zeros.
    const Caso casos[] = {
        { "sem processo no contrato", nulo(), "00000000002017000123" },
        { "processo do contrato", QStringLiteral("555"), "00000000000000000555" },
        { "processo vazio no contrato", QString(), "00000000000000000000" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        banco->Execute(
            QStringLiteral("UPDATE CONTRATOS SET NPROLI = ? WHERE CODIGO = 'C1'"), { caso.nproli });
        Empenho(100, 15, 1, Fev10, 1000.0,
            { nulo(), nulo(), nulo(), nulo(), nulo(), "C1", "DISPENSA", "2017000123" });
        // An annulment of row 100 on the 25th, so that ANL also has a line whose description can
        // be checked.
        Empenho(130, 15, 1, QDate(2017, 2, 25), -100.0, { nulo(), nulo(), nulo(), 100 });
        // Gives the same description to every row, the commitment and its annulment alike.
        banco->Execute(QStringLiteral("UPDATE DESPES SET PRODU = ?"), { produ });
        ANEXO_II_EMP(Janela());
        ANEXO_II_ANL(Janela());
        const QByteArray emp = Linhas(QStringLiteral("EMP0217.TXT")).at(0);
        const QByteArray anl = Linhas(QStringLiteral("ANL0217.TXT")).at(0);
        // In EMP the process is at 544 and the description at 658, padded to 254. In ANL the
        // description starts at 143 and is 200 wide.
        EXPECT_EQ(emp.mid(544, 20), caso.processo);
        EXPECT_EQ(emp.mid(658, 254), texto(QByteArray(199, 'A').constData(), 254));
        EXPECT_EQ(anl.mid(143, 200), texto(QByteArray(199, 'A').constData(), 200));
    }
}

// ------------------------------------------------------------------------- ANL

TEST_F(AnexoIIEmpenho, AnlGoldenENumeroPorEmpenhoEData)
{
    // Commitment 15 of 1000.0 with January (200.0) and February (150.5) reinforcements added,
    // giving 1350,50 on the annulment's record 10. The March reinforcement is left out.
    Empenho(100, 15, 1, Fev10, 1000.0);
    Empenho(101, 15, 1, QDate(2017, 1, 20), 200.0, { nulo(), nulo(), "S", 100 }); // January: counts
    Empenho(102, 15, 1, QDate(2017, 2, 15), 150.5, { nulo(), nulo(), "S", 100 });
    Empenho(103, 15, 1, QDate(2017, 3, 1), 999.0, { nulo(), nulo(), "S", 100 }); // March: does not
    Empenho(110, 16, 2, Fev10, 5000.0, { 11, "00", nulo(), nulo(), 7 });
    // Commitment 15 annulled on the 25th, the 26th and the 25th again; commitment 16 on the 25th.
    // Numbered by the date of the row before, the third got 1 again: two annulments of one
    // commitment on one day with the same number.
    Empenho(130, 15, 1, QDate(2017, 2, 25), -100.0, { nulo(), nulo(), nulo(), 100 });
    Empenho(131, 15, 1, QDate(2017, 2, 26), -50.0, { nulo(), nulo(), nulo(), 100 });
    Empenho(132, 15, 1, QDate(2017, 2, 25), -25.0, { nulo(), nulo(), nulo(), 100 });
    // Annulment of commitment 16 (PKEMPA 110) with works 7, which gives it a record 12.
    Empenho(140, 16, 2, QDate(2017, 2, 25), -300.0, { 11, "00", nulo(), 110, 7 });
    banco->Execute(QStringLiteral("UPDATE DESPES SET PRODU = 'ANULACAO' WHERE PKEMP = 130"));

    // Ten lines: records 10 and 11 for each of commitment 15's three annulments, records 10, 11
    // and 12 for commitment 16's annulment, and the trailer.
    ANEXO_II_ANL(Janela());
    EXPECT_EQ(Log(), QList<EntradaLog>());
    const QList<QByteArray> linhas = Linhas(QStringLiteral("ANL0217.TXT"));
    ASSERT_EQ(linhas.size(), 10);
    const QByteArray id15 = "0001"
                            "01"
                            "01"
                            "04"
                            "122"
                            "2"
                            "001"
                            "339039"
                            "01"
                            "000015";
    // Annulment record 10: annulment date 25022017, number 001, commitment date 10022017,
    // commitment amount 1350,50, annulled 100,00. Then come the creditor name, kind and
    // registration, the description ANULACAO in 200 bytes, and the sequence, 349 bytes in all.
    EXPECT_EQ(linhas[0],
        "10" + id15
            + "25022017"
              "001"
              "10022017"
              "0000001350,50"
              "0000000100,00"
            + texto("PAPELARIA CENTRAL LTDA", 50)
            + "2"
              "11222333000181"
            + texto("ANULACAO", 200) + "000001");
    // Record 11 writes source 100000, then 1000,00 and 100,00. The widths add up as 2 + 31 + 8 + 3
    // + 6 + 13 + 13 + 267 + 6 = 349.
    EXPECT_EQ(linhas[1],
        "11" + id15
            + "25022017"
              "001"
              "100000"
              "0000001000,00"
              "0000000100,00"
            + brancos(267) + "000002");
    // Collects date and number (positions 33 to 43) from each record 10. Annulments are counted
    // per commitment and date: commitment 15 gets 001 and then 002 on the 25th, and commitment 16
    // starts again at 001 on the same day.
    QList<QByteArray> numeros;
    for (const QByteArray& linha : linhas)
        if (linha.startsWith("10"))
            numeros << linha.mid(33, 11);
    EXPECT_EQ(numeros, (QList<QByteArray> { "25022017001", "26022017001", "25022017002", "25022017001" }));
    const QByteArray id16 = "0003"
                            "01"
                            "01"
                            "15"
                            "451"
                            "1"
                            "001"
                            "449051"
                            "00"
                            "000016";
    // Ninth line, record 12 of commitment 16: date, number, 01, works 0007 and year 2016, annulled
    // 300,00, then 276 blanks.
    EXPECT_EQ(linhas[8],
        "12" + id16
            + "25022017"
              "001"
              "01"
              "0007"
              "2016"
              "0000000300,00"
            + brancos(276) + "000009");
    EXPECT_EQ(linhas[9], "99" + brancos(341) + "000010");
    for (const QByteArray& linha : linhas)
        EXPECT_EQ(linha.size(), 349);
}

TEST_F(AnexoIIEmpenho, AnlClassificacaoEObraDeOutraEntidade)
{
    banco->Execute(QStringLiteral("UPDATE DESDIS SET FUNCAO = '88', SUBFUNCAO = '888' WHERE FICHA = 2"));
    Empenho(110, 16, 2, Fev10, 5000.0, { nulo(), nulo(), nulo(), nulo(), 8 });
    Empenho(140, 16, 2, QDate(2017, 2, 25), -300.0, { nulo(), nulo(), nulo(), 110, 8 });
    ANEXO_II_ANL(Janela());
    EXPECT_EQ(Descricoes(),
        (QStringList { QStringLiteral("O código 88 de Função não existe na tabela oficial do TCE")
                + QStringLiteral(" Origem: ficha da despesa 2 do empenho 16 da entidade 1."),
            QStringLiteral("O código 888 de Sub Função não existe na tabela oficial do TCE")
                + QStringLiteral(" Origem: ficha da despesa 2 do empenho 16 da entidade 1.") }));
    // The fund's works gives the city hall's annulment no works record.
    const QList<QByteArray> linhas = Linhas(QStringLiteral("ANL0217.TXT"));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[2].startsWith("99"));
}

// A works code of five digits was cut to its first four ("1234", another works) in ANL, where
// EMP and COB write "0000" and log: ANL now does the same.
TEST_F(AnexoIIEmpenho, AnlObraDeCincoDigitos)
{
    // Works 12345 is registered for entity 1, so it is found and only its width is rejected; its
    // year 2016 is still written.
    InserirObra(12345, 1, 2016);
    Empenho(110, 16, 2, Fev10, 5000.0, { nulo(), nulo(), nulo(), nulo(), 12345 });
    Empenho(140, 16, 2, QDate(2017, 2, 25), -300.0, { nulo(), nulo(), nulo(), 110, 12345 });
    ANEXO_II_ANL(Janela());
    EXPECT_EQ(Descricoes(),
        QStringList {
            QStringLiteral(
                "O Código da Obra não pode conter mais que 4 Digitos. Empenho: \"16\" - Obra: 12345")
            + OrigemObra(12345) });
    EXPECT_EQ(Log().at(0).resolver, ResolverObras(12345));
    const QList<QByteArray> linhas = Linhas(QStringLiteral("ANL0217.TXT"));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[2].left(2), "12");
    // Position 44 is 33 + 8 + 3, right after the annulment's date and number.
    EXPECT_EQ(linhas[2].mid(44, 10),
        "01"
        "0000"
        "2016");
}

// ------------------------------------------------------------------------- key store and EOC

TEST_F(AnexoIIEmpenho, ChaveDosLancamentos)
{
    Empenho(100, 15, 1, Fev10, 1000.0);
    Empenho(130, 15, 1, QDate(2017, 2, 25), -100.0, { nulo(), nulo(), nulo(), 100 });
    // Journal rows link row 100 to events 2.R.001 and 3.R.004 and row 130 to 2.R.005, under
    // sequences 1, 2 and 3. Those sequences are then looked up with Obter_Chave_Arquivo.
    ClientDataSet diario;
    diario.AddField(QStringLiteral("PKEMP"), FieldType::Integer);
    diario.AddField(QStringLiteral("EVENTO"), FieldType::String, 12);
    diario.AddField(QStringLiteral("SEQUENCIA"), FieldType::Integer);
    diario.CreateDataSet();
    diario.AppendRecord({ 100, "2.R.001", 1 });
    diario.AppendRecord({ 100, "3.R.004", 2 });
    diario.AppendRecord({ 130, "2.R.005", 3 });
    gera->DefinirCdsGerarLnc(&diario);
    // Runs both files twice, with the option off and then on. The key store is recreated first so
    // keys from the first pass do not carry over.
    for (bool ligada : { false, true }) {
        SCOPED_TRACE(ligada);
        gera->RecriarChaveLnc();
        estado.vbCheckGerarPlanoConta = ligada;
        ANEXO_II_EMP(Janela());
        ANEXO_II_ANL(Janela());
        const QByteArray emp = Linhas(QStringLiteral("EMP0217.TXT")).at(0);
        const QByteArray anl = Linhas(QStringLiteral("ANL0217.TXT")).at(0);
        // With the option on, sequence 1 keys to 04 plus the first 33 bytes of EMP's record 10,
        // and sequence 3 to 05 plus ANL's. Sequence 2 stays 00 in both passes, and with the option
        // off all three are 00.
        EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("1")).trimmed(),
            ligada ? QString::fromLatin1("04" + emp.left(33)) : QStringLiteral("00"));
        EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("2")).trimmed(), QStringLiteral("00"));
        EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("3")).trimmed(),
            ligada ? QString::fromLatin1("05" + anl.left(33)) : QStringLiteral("00"));
    }
    // Clears the dataset pointer before the local diario goes out of scope.
    gera->DefinirCdsGerarLnc(nullptr);
}

TEST_F(AnexoIIEmpenho, EocSoTrailerEArquivosVazios)
{
    // No commitments exist, so each file holds only its trailer: 99, blanks and sequence 000001,
    // followed by CRLF.
    ANEXO_II_EOC(Janela());
    ANEXO_II_EMP(Janela());
    ANEXO_II_ANL(Janela());
    // COB runs for entity 2, which has none of the works seeded for entities 1 and 3.
    estado.CodENTIDADE = QStringLiteral("2"); // the chamber has no works
    ANEXO_II_COB(Janela());
    // Widths by file: EOC 77, EMP 979, ANL 349 and COB 324, each made of 2 + blanks + 6.
    EXPECT_EQ(Conteudo(QStringLiteral("EOC0217.TXT")), "99" + brancos(69) + "000001\r\n");
    EXPECT_EQ(Conteudo(QStringLiteral("EMP0217.TXT")), "99" + brancos(971) + "000001\r\n");
    EXPECT_EQ(Conteudo(QStringLiteral("ANL0217.TXT")), "99" + brancos(341) + "000001\r\n");
    EXPECT_EQ(Conteudo(QStringLiteral("COB0217.TXT")), "99" + brancos(316) + "000001\r\n");
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

TEST_F(AnexoIIEmpenho, RegistradosNaOrdemDoAnexoII)
{
    // Restores the registry both before and after, so registering the execution routines here
    // leaves no state behind for other tests.
    RestaurarRotinasArquivos();
    RegistrarRotinasExecucao();
    const QStringList ordem = OrdemArquivos(Anexo::II);
    const qsizetype cob = ordem.indexOf(QStringLiteral("COB"));
    // COB comes right after AOC and opens the run COB, EMP, ANL, EOC, LQD. The loop then requires
    // a routine for the first four of these, not for LQD.
    EXPECT_EQ(ordem.indexOf(QStringLiteral("AOC")) + 1, cob);
    EXPECT_EQ(ordem.mid(cob, 5),
        (QStringList { QStringLiteral("COB"), QStringLiteral("EMP"), QStringLiteral("ANL"),
            QStringLiteral("EOC"), QStringLiteral("LQD") }));
    for (const EntradaRotinaArquivo& entrada : RotinasArquivos(Anexo::II)) {
        if (ordem.mid(cob, 4).contains(entrada.Codigo)) {
            EXPECT_TRUE(bool(entrada.Rotina)) << entrada.Codigo.toStdString();
        }
    }
    RestaurarRotinasArquivos();
}

// ------------------------------------------------------------------------- COB

TEST_F(AnexoIIEmpenho, CobGoldenComFiscalDaMesmaPessoa)
{
    // Works 7 gets an address with surrounding blanks, unit ' 1' and quantity 12,6, to check
    // trimming, unit format and rounding.
    banco->Execute(QStringLiteral(
        "UPDATE CADOBRA SET DESCRICAO = 'PAVIMENTACAO DA RUA A', UNIDADE = ' 1', "
        "QUANT = '12,6', LOCALIZACAO = '  RUA A, 100  ', BAIRRO = 'JARDIM' WHERE SEQUENCIAL = 7"));
    // Two inspectors: the one with the lower code is written, name and CPF both his, although
    // his CPF is missing and the other's is filled.
    banco->Execute(QStringLiteral(
        "INSERT INTO CADFISCAL (CODIGO, NOME, CPF) VALUES (2, 'ANA FISCAL', '529.982.247-25')"));
    banco->Execute(
        QStringLiteral("INSERT INTO CADFISCAL (CODIGO, NOME, CPF) VALUES (1, 'BRUNO FISCAL', NULL)"));
    // Works 7 is linked to both inspectors, with code 2 inserted first; works 9 is linked only to
    // code 2.
    banco->Execute(QStringLiteral("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL) VALUES (7, 2)"));
    banco->Execute(QStringLiteral("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL) VALUES (7, 1)"));
    InserirObra(9, 1, 2017);
    banco->Execute(QStringLiteral("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL) VALUES (9, 2)"));

    ANEXO_II_COB(Janela());
    const QString arq = QStringLiteral("COB0217.TXT");
    // The only entry is inspector 1's missing CPF, and its hint points at the inspectors' register
    // rather than the works screen.
    const QList<EntradaLog> esperado { { arq, QStringLiteral("CPF do Fiscal de Obra"),
        QStringLiteral(
            "O CPF do Fiscal de Obra não pode ser vazio. Obra: 7 Origem: fiscal da obra 7 da entidade 1."),
        QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > 15 - Cadastro de Fiscais de Obra "
                       "(fiscal da obra 7 da entidade 1)."),
        1 } };
    EXPECT_EQ(Log(), esperado);
    const QList<QByteArray> linhas = Linhas(arq);
    ASSERT_EQ(linhas.size(), 3);
    // Unit "1" passes (01) and is written as it stands; 12,6 rounds to 13.
    EXPECT_EQ(linhas[0],
        "10"
        "01"
        "01"
        "0007"
        "2016"
            + texto("PAVIMENTACAO DA RUA A", 100)
            + "20273015"
              "54371250"
            + "1 "
              "00013"
            + texto("RUA A, 100", 100) + texto("JARDIM", 20) + texto("BRUNO FISCAL", 50)
            + "00000000000"
              "000001");
    // The second line is works 9. Its only inspector is code 2, whose name and CPF digits fill
    // positions 257 to 317.
    EXPECT_EQ(linhas[1].mid(6, 4), "0009");
    EXPECT_EQ(linhas[1].mid(257, 67),
        texto("ANA FISCAL", 50)
            + "52998224725"
              "000002");
    EXPECT_EQ(linhas[2], "99" + brancos(316) + "000003");
}

TEST_F(AnexoIIEmpenho, CobVerificacoes)
{
    struct Caso
    {
        const char* nome;
        QStringList alteracoes;
        QStringList fiscal; // name and CPF of its inspector; none when empty
        QList<EntradaLog> log;
        int posicao; // a field of the record and what it holds
        QByteArray valor;
    };
    const QString arq = QStringLiteral("COB0217.TXT");
    // Hint used when the inspector link or name is missing: the works screen and its Fiscais
    // button. An invalid CPF instead points at the inspectors' register.
    const QString resolverFiscal
        = QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > 15 - Cadastro de Obras "
                         "(obra 7 da entidade 1): Edite a Obra > Botão \"Fiscais\" ");
    const QString origemFiscal = QStringLiteral(" Origem: fiscal da obra 7 da entidade 1.");
    const QString resolverCadFiscal
        = QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > 15 - Cadastro de Fiscais de Obra "
                         "(fiscal da obra 7 da entidade 1).");
    const QStringList fiscalBom { QStringLiteral("ANA"), QStringLiteral("529.982.247-25") };
    // Positions checked: 257 for inspector name and CPF, 307 for CPF, 6 for works code, 137 for
    // address and district, 114 for coordinates and unit, 130 for unit, and 132 for quantity.
    const QList<Caso> casos {
        { "sem fiscal", {}, {},
            { { arq, "Fiscal de Obra",
                QStringLiteral("O Fiscal de Obra precisa ser cadastrado para a Obra: 7") + OrigemObra(7),
                resolverFiscal, 1 } },
            257, brancos(50) + "00000000000" },
        { "fiscal sem nome", {}, { " ", "529.982.247-25" },
            { { arq, "Nome do Fiscal de Obra",
                QStringLiteral("O Nome do Fiscal de Obra não pode ser vazio. Obra: 7") + OrigemObra(7),
                resolverFiscal, 1 } },
            307, "52998224725" },
        { "cpf invalido", {}, { "ANA", "529.982.247-26" },
            { { arq, "CPF do Fiscal de Obra",
                QStringLiteral("O CPF do Fiscal de Obra é inválido. Obra: 7") + origemFiscal,
                resolverCadFiscal, 1 } },
            307, "52998224726" },
        { "codigo longo",
            { "UPDATE CADOBRA SET SEQUENCIAL = 12345", "UPDATE CADOBRAFISCAL SET NUMOBRA = 12345" },
            fiscalBom,
            { { arq, QStringLiteral("Código da Obra"),
                QStringLiteral("O Código da Obra não pode conter mais que 4 Digitos. Obra: 12345")
                    + OrigemObra(12345),
                ResolverObras(12345), 1 } },
            6, "0000" },
        { "sem endereco nem bairro", { "UPDATE CADOBRA SET LOCALIZACAO = NULL, BAIRRO = '  '" }, fiscalBom,
            { { arq, QStringLiteral("Endereço da Obra"),
                  QStringLiteral("O Endereço da Obra não pode ser vazio. Obra: 7") + OrigemObra(7),
                  ResolverObras(7), 1 },
                { arq, "Bairro da Obra",
                    QStringLiteral("O Bairro da Obra não pode ser vazio. Obra: 7") + OrigemObra(7),
                    ResolverObras(7), 1 } },
            137, brancos(120) },
        { "sem unidade de medida", { "UPDATE CADOBRA SET UNIDADE = NULL" }, fiscalBom,
            { { arq, "Unidade de Medida",
                QStringLiteral("A Unidade de Medida da Obra não pode ser vazio. Obra: 7") + OrigemObra(7),
                ResolverObras(7), 1 } },
            114,
            "20273015"
            "54371250"
            "  " },
        // Zero-filled as digits only, "M2" passed as "02" and was written as letters.
        { "unidade de medida fora da tabela", { "UPDATE CADOBRA SET UNIDADE = 'M2'" }, fiscalBom,
            { { arq, "Unidade de Medida",
                QStringLiteral("A Unidade de Medida da Obra é Inválida. Obra: 7") + OrigemObra(7),
                ResolverObras(7), 1 } },
            130, "M2" },
        // The quantity was cast inside the query: one word typed in the register ended the run.
        { "quantidade que nao e numero", { "UPDATE CADOBRA SET QUANT = 'CEM'" }, fiscalBom,
            { { arq, "Quantidade da Obra",
                QStringLiteral("A Quantidade da Obra (\"CEM\") não é um número inteiro positivo. Obra: 7")
                    + OrigemObra(7),
                ResolverObras(7), 1 } },
            132, "00000" },
        // With its sign the field became "0-202730", a numeric field holding a minus.
        { "latitude negativa", { "UPDATE CADOBRA SET LAT_INICIAL = '-20273015', LONG_INICIAL = '-54.3712'" },
            fiscalBom,
            { { arq, "Latitude da Obra",
                  QStringLiteral(
                      "A Latitude da Obra não pode ser negativa: informe-a sem sinal, no formato GGMMSSSS "
                      "(GG: Graus, MM: Minutos, SSSS: Segundos). Obra: 7")
                      + OrigemObra(7),
                  ResolverObras(7), 1 },
                { arq, "Longitude da Obra",
                    QStringLiteral(
                        "A Longitude da Obra não pode ser negativa: informe-a sem sinal, no formato GGMMSSSS "
                        "(GG: Graus, MM: Minutos, SSSS: Segundos). Obra: 7")
                        + OrigemObra(7),
                    ResolverObras(7), 1 } },
            114,
            "20273015"
            "00543712" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Resets the works tables and inserts works 7 again. The case's inspector, if any, gets
        // code 1 and is linked to works 7.
        for (const char* tabela : { "CADOBRAFISCAL", "CADFISCAL", "CADOBRA" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        InserirObra(7, 1, 2016);
        if (!caso.fiscal.isEmpty()) {
            banco->Execute(QStringLiteral("INSERT INTO CADFISCAL (CODIGO, NOME, CPF) VALUES (1, ?, ?)"),
                { caso.fiscal.at(0), caso.fiscal.at(1) });
            banco->Execute(QStringLiteral("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL) VALUES (7, 1)"));
        }
        // Applied after the inserts, so these statements override the defaults from InserirObra
        // and the inspector rows.
        for (const QString& alteracao : caso.alteracoes)
            banco->Execute(alteracao);
        NovoLog();
        ANEXO_II_COB(Janela());
        EXPECT_EQ(Log(), caso.log);
        const QList<QByteArray> linhas = Linhas(arq);
        // Two lines, the works record and the trailer, whatever is logged.
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[0].size(), 324);
        EXPECT_EQ(linhas[0].mid(caso.posicao, caso.valor.size()), caso.valor);
    }
}

TEST_F(AnexoIIEmpenho, QuantidadeEUnidadeDeMedida)
{
    // Each pair holds a stored text and the expected result. Blanks give an empty QString, numbers
    // give a rounded whole number cut to five digits, and anything that is not a positive number
    // gives std::nullopt. For example, 12,5 rounds up to 13, 12.4 down to 12, and 123456 keeps
    // 12345.
    const QList<std::pair<const char*, std::optional<QString>>> quantidades {
        { "", QString() },
        { "  ", QString() },
        { "1500", QStringLiteral("1500") },
        { "12,5", QStringLiteral("13") },
        { "12.4", QStringLiteral("12") },
        { "123456", QStringLiteral("12345") },
        { "1.234,56", QStringLiteral("1") },
        { "CEM", std::nullopt },
        { "-5", std::nullopt },
        { "1/2", std::nullopt },
    };
    for (const auto& [valor, esperado] : quantidades)
        EXPECT_EQ(QuantidadeObra(QLatin1String(valor)), esperado) << valor;
    // Accepted codes may have or lack a leading zero, may be surrounded by blanks, or may be
    // followed by a description as in 05 - M2. The codes 08, 10 and 63, letters, and blanks are
    // rejected.
    for (const char* valida : { "1", "01", "07", "62", "99", " 5 ", "05 - M2" })
        EXPECT_TRUE(UnidadeMedidaObraValida(QLatin1String(valida))) << valida;
    for (const char* invalida : { "", "  ", "08", "10", "M2", "UN", "63" })
        EXPECT_FALSE(UnidadeMedidaObraValida(QLatin1String(invalida))) << invalida;
}

} // namespace

namespace {

// A commitment (or an annulment) without a creditor, or with a creditor code the register does
// not hold, fell out of the join and out of EMP (ANL) without a word, and the run ended "with
// success". The file still leaves it out; the log names it, so the run ends with errors.
TEST_F(AnexoIIEmpenho, SemCredorNomeadoNoLog)
{
    struct Caso
    {
        const char* nome;
        QVariant codif;
        QString emp, anl, tela, origemEmp, origemAnl; // each entry names its row and the screen
    };
    // CODIF NULL and CODIF 99 (absent from DESFOR) produce different texts and screens: the
    // commitment screen for no creditor, the suppliers' register for an unknown one.
    const QList<Caso> casos {
        { "sem credor", nulo(),
            QStringLiteral("O Empenho \"16\" de 12/02/2017 não tem credor informado e não foi enviado."),
            QStringLiteral(
                "A Anulação de 25/02/2017 do Empenho \"15\" não tem credor informado e não foi enviado."),
            QStringLiteral("Contas > Despesa > Empenho"), QStringLiteral("Empenho \"16\" de 12/02/2017"),
            QStringLiteral("Anulação de 25/02/2017 do Empenho \"15\"") },
        { "credor fora do cadastro", 99,
            QStringLiteral(
                "O Empenho \"16\" de 12/02/2017 tem o credor de código \"99\", que não existe no cadastro "
                "de fornecedores, e não foi enviado."),
            QStringLiteral(
                "A Anulação de 25/02/2017 do Empenho \"15\" tem o credor de código \"99\", que não existe "
                "no cadastro de fornecedores, e não foi enviado."),
            QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores"),
            QStringLiteral("credor 99 do Empenho \"16\" de 12/02/2017"),
            QStringLiteral("credor 99 da Anulação de 25/02/2017 do Empenho \"15\"") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        Empenho(100, 15, 1, Fev10, 1000.0);
        Empenho(110, 16, 1, QDate(2017, 2, 12), 41980.0);
        Empenho(120, 15, 1, QDate(2017, 2, 25), -100.0, { nulo(), nulo(), nulo(), 100 });
        Empenho(121, 15, 1, QDate(2017, 2, 26), -50.0, { nulo(), nulo(), nulo(), 100 });
        // Only rows 110 and 120 change creditor; rows 100 and 121 keep creditor 10.
        banco->Execute(
            QStringLiteral("UPDATE DESPES SET CODIF = ? WHERE PKEMP IN (110, 120)"), { caso.codif });
        NovoLog();
        ANEXO_II_EMP(Janela());
        ANEXO_II_ANL(Janela());
        const QList<QByteArray> emp = Linhas(QStringLiteral("EMP0217.TXT"));
        ASSERT_EQ(emp.size(), 3); // commitment 15 alone, and the trailer
        EXPECT_EQ(emp[0].mid(27, 6), "000015");
        const QList<QByteArray> anl = Linhas(QStringLiteral("ANL0217.TXT"));
        ASSERT_EQ(anl.size(), 3); // the second annulment alone, numbered 1 for its day
        EXPECT_EQ(anl[0].mid(33, 11), "26022017001");
        const auto origem = [](const QString& linha) { return QStringLiteral(" Origem: ") + linha + u'.'; };
        const auto resolver = [&](const QString& linha) {
            return QStringLiteral("Corrigir em %1 (%2).").arg(caso.tela, linha);
        };
        // The EMP entry carries 3, the line after commitment 15's records 10 and 11, and the ANL
        // entry carries 1.
        const QList<EntradaLog> esperado {
            { QStringLiteral("EMP0217.TXT"), QStringLiteral("Credor do Empenho"),
                caso.emp + origem(caso.origemEmp), resolver(caso.origemEmp), 3 },
            { QStringLiteral("ANL0217.TXT"), QStringLiteral("Credor do Empenho"),
                caso.anl + origem(caso.origemAnl), resolver(caso.origemAnl), 1 },
        };
        EXPECT_EQ(Log(), esperado);
    }
}

} // namespace

namespace {

// An amount of 10^12 or more stopped the run with the engine's English overflow, naming no row.
// The run still stops (no file goes out without the row), but the message and the log name the
// file, the record and the commitment.
TEST_F(AnexoIIEmpenho, ValorImpossivelNomeiaOEmpenho)
{
    struct Caso
    {
        const char* nome;
        double valor;
        QString texto;
    };
    // Each value formats differently in the message. 123456789012345678.0 is not exact as a double
    // and prints as 123456789012345680,00, 1e300 keeps scientific notation, and 1e17 prints in
    // full.
    const QList<Caso> casos {
        { "dezoito digitos", 123456789012345678.0, QStringLiteral("123456789012345680,00") },
        { "1e300", 1e300, QStringLiteral("1e+300") },
        { "cem quatrilhoes", 1e17, QStringLiteral("100000000000000000,00") },
    };
    const QString emp
        = QStringLiteral("O valor %1 do Empenho \"16\" de 12/02/2017 excede o maior valor que o campo "
                         "\"Valor Bruto do Empenho\" do registro 10 do arquivo EMP0217.TXT (13 "
                         "posições) admite.");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        Empenho(100, 15, 1, Fev10, 1000.0);
        Empenho(110, 16, 1, QDate(2017, 2, 12), caso.valor);
        NovoLog();
        // mensagem stays empty if nothing is thrown, and the comparison below then fails.
        QString mensagem;
        try {
            ANEXO_II_EMP(Janela());
        } catch (const std::exception& erro) {
            mensagem = QString::fromUtf8(erro.what());
        }
        const QString linha = emp.arg(caso.texto);
        // The message names the file, the value, the field and the record, and ends with the
        // instruction to correct the data and generate again.
        EXPECT_EQ(mensagem,
            QStringLiteral("O arquivo EMP0217.TXT não pôde ser gerado:\n") + linha
                + QStringLiteral("\n\nCorrija o valor na base de dados e gere a remessa novamente."));
        ASSERT_EQ(Log().size(), 1);
        EXPECT_EQ(Log().first(),
            (EntradaLog { QStringLiteral("EMP0217.TXT"), QStringLiteral("Valor Bruto do Empenho"),
                linha + QStringLiteral(" O arquivo não foi gerado. Origem: empenho 16 de 12/02/2017."),
                QStringLiteral(
                    "Corrigir em Contas > Despesa > Empenho (empenho 16 de 12/02/2017): Corrigir o valor."),
                1 }));
        // No EMP0217.TXT is left after the exception, not even the lines of commitment 15.
        EXPECT_FALSE(Existe(QStringLiteral("EMP0217.TXT")));
    }
}

} // namespace

} // namespace anexo_ii_empenho_test

} // namespace SICOM_UNITY_ID
