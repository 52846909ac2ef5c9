/*
 * Tests the generation of the February 2017 budget-alteration file AOC0217.TXT. The fixture fills
 * the budget lines, decrees, alterations and one PPA law in the test database, and writes the
 * court's function and subfunction tables. Each test then changes some rows, calls Gerar and
 * compares the file's lines, the log entries or the ledger keys with expected values. Preencher
 * empties and refills its tables, so tests that loop over cases call it at the start of each case
 * to begin from the same data. V and Seq build the zero-padded amount and sequence fields the
 * expected lines are assembled from.
 */
#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include "core/base/Caminhos.h"
#include "execution_files/AnexoII_AlteracaoOrcamentaria.h"
#include "generation/ChaveLnc.h"

#include "core/base/SqlRegistrado.h"

#include <QRegularExpression>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;

// The file's names apart from those of the other sources compiled with it in one batch.
namespace anexo_ii_alteracao_orcamentaria_test {

namespace {

// A reference file of the court: one Codigo column.
void GravarTabela(const QString& caminho, const QStringList& codigos)
{
    ClientDataSet tabela;
    tabela.AddField(QStringLiteral("Codigo"), FieldType::String, 10);
    tabela.CreateDataSet();
    for (const QString& codigo : codigos)
        tabela.AppendRecord({ codigo });
    // The generator looks codes up in this file through PastaTabelasTce, and a code it does not
    // list is logged as missing from the official table, as FuncaoESubFuncaoForaDaTabela shows.
    tabela.SaveToFile(caminho);
}

// This screen is named in the correction text of the law entries and of the alteration-type check.
const QString TelaDotacao
    = QStringLiteral("Contas > Despesa > Manutenção de Dotação > Suplementação ou Remanejamento");
// The law's entries name the law among the entity's changes and where its number and year are typed.
QString OrigemLei(const char* lei)
{
    return QStringLiteral(" Origem: lei %1 das alterações da entidade 1.").arg(QLatin1String(lei));
}
QString ResolverLei(const char* lei)
{
    return QStringLiteral("Corrigir em %1 (lei %2 das alterações da entidade 1): número e ano da lei")
        .arg(TelaDotacao, QLatin1String(lei));
}
// This tail is shared by the number and date messages of each law: the expected description is the
// prefix, the law as typed, this mask and then the origin.
const QString Mascara
    = QStringLiteral(" esta inválido. Mascara Padrão \"LLLLAA\" (LLLL = Numero da Lei, AA = Ano da Lei)");

// Pads an amount to 13 characters with leading zeros and keeps the comma as written, so
// V("1600,00") gives "0000001600,00". Longer strings are not cut.
QByteArray V(const char* valor)
{
    return QByteArray(valor).rightJustified(13, '0');
}

// Builds the six-digit record sequence, so Seq(13) gives "000013". Every record, the trailer
// included, takes the next number, so a skipped record shifts all later ones.
QByteArray Seq(int n)
{
    return QByteArray::number(n).rightJustified(6, '0');
}

// February 2017 at the city hall (the window's organ 01, unit 02): two actions, one altered
// three times (one of type 16), one special credit, their decrees and laws.
class AnexoIIAoc : public test::MunicipioFixture
{
protected:
    void SetUp() override
    {
        Preparar(Anexo::II);
        // Preparar can fail with an assertion, and stopping here keeps the rest of SetUp from
        // running on an unprepared fixture.
        if (HasFatalFailure())
            return;
        estado.CheckTXT.append(
            { QStringLiteral("AOC   - ARQUIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS"), true, true });
        // With this flag false, record 90 is the only law record left (the case "sem o registro 93
        // do cliente" of LeisPorTipoDeCredito), so it is turned on to get records 90, 91 and 93.
        estado.vbCheckFazReg93 = true;
        estado.PastaTabelasTce = pasta.filePath(QStringLiteral("tce"));
        QDir().mkpath(estado.PastaTabelasTce);
        // Functions 04 and 12 and subfunctions 122 and 361 are the codes of the two actions.
        // FuncaoESubFuncaoForaDaTabela relies on 99 and 998 being absent.
        GravarTabela(estado.PastaTabelasTce + QStringLiteral("/MS_Funcao.xml"), { "04", "12" });
        GravarTabela(estado.PastaTabelasTce + QStringLiteral("/MS_SubFuncao.xml"), { "122", "361" });
        Preencher();
    }

    void Preencher()
    {
        // Emptying the tables first lets this run again within a test. Only the PPA rows of module
        // ALT are removed.
        for (const char* tabela : { "DESALD", "CADDECRETO", "DESDIS", "PARAMORC" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        banco->Execute(QStringLiteral("DELETE FROM PPA_CADASTRO WHERE MODULO = 'ALT'"));
        // Budget law 999 matches no decree. The case "lei do orcamento" sets it to 123, and D1's
        // law then gets no record 90.
        banco->Execute(QStringLiteral("INSERT INTO PARAMORC (LEI) VALUES ('999')"));
        Linha(1, "0001", "04", "122", "2001", "3", "3", "90", "39", "00", 1000.0, "SU");
        Linha(2, "0001", "04", "122", "2001", "3", "3", "90", "30", "00", 500.0, "SU");
        Linha(3, "0002", "12", "361", "1002", "4", "4", "90", "52", "18", 0.0, "ES");
        // D1 has law 123 dated 01/02/2017 and D2 has law 45 dated 02/01/2017. In the file they
        // become 012317 and 004517: the number padded to four digits, then the year's last two
        // digits.
        Decreto("D1", "123", QDate(2017, 2, 1), QDate(2017, 2, 3));
        Decreto("D2", "45", QDate(2017, 1, 2), QDate(2017, 2, 10));
        // Alteration 10 is from January. It gets no record of its own, but it raises the action's
        // balance before February to 1600 and counts in D1's total of 600.
        Alteracao(10, 1, "D1", 100.0, QDate(2017, 1, 20), "01 - SUPLEMENTAR");
        Alteracao(11, 1, "D1", 200.0, QDate(2017, 2, 3), "01 - SUPLEMENTAR");
        // This reduction is reported as 50, with the balance falling from 1300 to 1250. It is left
        // out of the decree's total.
        Alteracao(12, 1, "D1", -50.0, QDate(2017, 2, 3), "01 - SUPLEMENTAR");
        // Type 16 is written as a zeroed 16 pair followed by the same change as type 01 (records 6
        // to 9).
        Alteracao(13, 2, "D1", 300.0, QDate(2017, 2, 10), "16 - SUPERAVIT");
        Alteracao(14, 3, "D2", 400.0, QDate(2017, 2, 10), "03 - CREDITO ESPECIAL");
        // PPA law 0031 dated 05/02/2017 is the only law of record 93, written as 003117.
        banco->Execute(
            QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTINIALT) "
                           "VALUES (90, 'ALT', 'AL', '0031', ?, ?)"),
            { QDate(2017, 2, 5), QDate(2017, 2, 5) });
        // Each law needs a text file in PathTXT named by a prefix and the law as it appears in its
        // record, or a warning is logged (see DocumentoDaLei). Creating all three keeps the log of
        // ArquivoDoMes empty.
        for (const char* documento : { "SUP012317.doc", "ESP004517.doc", "PPA003117.doc" })
            CriarDocumento(QLatin1String(documento));
    }

    void Linha(int ficha, const char* programa, const char* funcao, const char* subFuncao,
        const char* projAtiv, const char* categoria, const char* grupo, const char* modalidade,
        const char* elemento, const char* fonte, double dotacao, const QVariant& credito)
    {
        // Source group 1 is written in front of the source code in records 12, so source 00
        // becomes 100 and source 18 becomes 118.
        banco->Execute(
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, PROGRAMA, FUNCAO, SUBFUNCAO, "
                           "PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONGRUPO, FONCODIGO, DOTAC, "
                           "CREDITO) VALUES (?, 1, '01', ?, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?, ?)"),
            { ficha, programa, funcao, subFuncao, projAtiv, categoria, grupo, modalidade, elemento, fonte,
                dotacao, credito });
    }

    void Decreto(const char* decreto, const QVariant& lei, const QVariant& dataLei, const QDate& data)
    {
        // DTLEI supplies the law's year and is the date LeisSemData clears. DTLAN is the decree's
        // own date.
        banco->Execute(
            QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (?, ?, ?, ?)"),
            { decreto, lei, dataLei, data });
    }

    void Alteracao(
        int nLanc, int ficha, const char* decreto, double valor, const QDate& data, const char* tipo)
    {
        // Only the first two characters of the type reach the file (01, 16, 03), as the "0X -
        // ESPECIAL" case of ChecagemDeCampoNomeiaALinhaEAJanela shows.
        banco->Execute(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN, TIPO_MS) "
                                      "VALUES (?, ?, ?, 1, ?, ?, ?)"),
            { nLanc, ficha, decreto, valor, data, tipo });
    }

    void CriarDocumento(const QString& nome)
    {
        QFile documento(QDir(estado.PathTXT).filePath(nome));
        // An empty file is enough for the generator to find a law's text. ASSERT_TRUE here ends
        // only this helper, not the calling test.
        ASSERT_TRUE(documento.open(QIODevice::WriteOnly));
    }

    void Gerar() { ANEXO_II_AOC(Contexto(QStringLiteral("01"), QStringLiteral("02"))); }

    // The file name carries the fixture's month 02 and year 17.
    QList<QByteArray> Linhas() { return test::LinhasDoArquivo(Conteudo(QStringLiteral("AOC0217.TXT"))); }

    // The records of one type.
    QList<QByteArray> Registros(const char* tipo) { return test::RegistrosDoTipo(Linhas(), tipo); }
};

TEST_F(AnexoIIAoc, ArquivoDoMes)
{
    Gerar();
    // These are the action's codes as they open records 10, 11 and 12, with function 04,
    // subfunction 122 and the project/activity 2001 written as 2 then 001.
    const QByteArray acaoA = "0001010204122"
                             "2"
                             "001";
    const QByteArray acaoB = "0002010212361"
                             "1"
                             "002";
    const QByteArray zero = V("0,00");
    // Record 10 opens each action with the balance before and after the month. Each alteration
    // gives a record 11 and a detail record 12 holding the element (category 3, group 3, modality
    // 90 and element 39 give 339039), the date, the number and the type; record 12 adds the
    // source. Both carry the amount, the balance before and the balance after. The law records
    // follow, and 99 closes the file.
    const QList<QByteArray> esperado {
        // The action's balance counts each altered line's allocation once: 1000 + 500 before
        // the month's alterations (plus January's 100), however many alterations each had.
        "10" + acaoA + V("1600,00") + V("2050,00") + QByteArray(35, ' ') + Seq(1),
        // Two alterations on 03/02 are numbered 1 and 2; balances follow the order of entry.
        "11" + acaoA
            + "339039"
              "03022017"
              "001"
              "01"
            + V("200,00") + V("1100,00") + V("1300,00") + "   " + Seq(2),
        "12" + acaoA
            + "339039"
              "03022017"
              "001"
              "01"
              "100"
            + V("200,00") + V("1100,00") + V("1300,00") + Seq(3),
        "11" + acaoA
            + "339039"
              "03022017"
              "002"
              "01"
            + V("50,00") + V("1300,00") + V("1250,00") + "   " + Seq(4),
        "12" + acaoA
            + "339039"
              "03022017"
              "002"
              "01"
              "100"
            + V("50,00") + V("1300,00") + V("1250,00") + Seq(5),
        // Type 16: four records with one number, zeroed as 16 and with the amounts as 01.
        "11" + acaoA
            + "339030"
              "10022017"
              "001"
              "16"
            + zero + zero + zero + "   " + Seq(6),
        "12" + acaoA
            + "339030"
              "10022017"
              "001"
              "16"
              "100"
            + zero + zero + zero + Seq(7),
        "11" + acaoA
            + "339030"
              "10022017"
              "001"
              "01"
            + V("300,00") + V("500,00") + V("800,00") + "   " + Seq(8),
        "12" + acaoA
            + "339030"
              "10022017"
              "001"
              "01"
              "100"
            + V("300,00") + V("500,00") + V("800,00") + Seq(9),
        "10" + acaoB + zero + V("400,00") + QByteArray(35, ' ') + Seq(10),
        // The next action keeps counting on the same date, after the two numbers of type 16.
        "11" + acaoB
            + "449052"
              "10022017"
              "003"
              "03"
            + V("400,00") + zero + V("400,00") + "   " + Seq(11),
        "12" + acaoB
            + "449052"
              "10022017"
              "003"
              "03"
              "118"
            + V("400,00") + zero + V("400,00") + Seq(12),
        // Decree D1 counted once: its increases 100 + 200 + 300, though four of its alteration
        // rows join the law.
        "90"
        "012317"
        "01022017"
            + V("600,00") + QByteArray(51, ' ') + Seq(13),
        "91"
        "004517"
        "02012017"
            + V("400,00") + QByteArray(51, ' ') + Seq(14),
        "93"
        "003117"
        "05022017"
            + QByteArray(64, ' ') + Seq(15),
        "99" + QByteArray(78, ' ') + Seq(16),
    };
    // The lines are compared in order, so both the order of the records and their sequence numbers
    // count.
    EXPECT_EQ(Linhas(), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
}

TEST_F(AnexoIIAoc, DatasVaoAoBancoComoParametros)
{
    // A date pasted into a statement as text depends on how the machine writes dates; the
    // statements of these files take every date as a bound value.
    const QRegularExpression dataColada(QStringLiteral("'[0-9]{1,4}[./-][0-9]{1,2}[./-][0-9]{1,4}'"));
    int vistas = 0;
    for (const SqlRegistrado* consulta : SqlsRegistrados()) {
        if (!consulta->Origem().contains(QLatin1String("AnexoII_AlteracaoOrcamentaria"))
            && !consulta->Origem().contains(QLatin1String("AnexoII_ExtraOrcamentaria")))
            continue;
        ++vistas;
        EXPECT_FALSE(dataColada.match(consulta->Texto()).hasMatch()) << consulta->Texto().toStdString();
        // Statements from these sources may not take a year with EXTRACT(YEAR either.
        EXPECT_FALSE(consulta->Texto().contains(QLatin1String("EXTRACT(YEAR")))
            << consulta->Texto().toStdString();
    }
    // Requiring at least 30 statements keeps the test from passing on an empty loop when no origin
    // matches the two names.
    EXPECT_GE(vistas, 30);
}

TEST_F(AnexoIIAoc, NumeroDaLei)
{
    struct Caso
    {
        const char* lei;
        const char* data;
        const char* esperado;
    };
    // Worked example: 123 with 15/03/2017 gives 0123 followed by 17. With no date only the padded
    // number is left (0045), and with no number its digits are zeros (000017). A number typed with
    // its year, 123/2017, gives 123217.
    const Caso casos[] = {
        { "123", "15/03/2017", "012317" },
        { "123/2017", "15/03/2017", "123217" },
        { "45", "02/01/2017", "004517" },
        { "45", "", "0045" },
        { "", "02/01/2017", "000017" },
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(
            NumeroLeiAoc(QLatin1String(caso.lei), QLatin1String(caso.data)), QLatin1String(caso.esperado))
            << caso.lei << " " << caso.data;
}

TEST_F(AnexoIIAoc, LeisSemData)
{
    // Clearing every law date makes both the number check and the date check of each law fail,
    // giving two log entries per law.
    banco->Execute(QStringLiteral("UPDATE CADDECRETO SET DTLEI = NULL"));
    banco->Execute(QStringLiteral("UPDATE PPA_CADASTRO SET DTLEI = NULL WHERE MODULO = 'ALT'"));
    // These documents are named by the law without a year, matching the numbers written when the
    // date is blank, so the log holds no document warnings.
    for (const char* documento : { "SUP0123.doc", "PPA0031.doc" })
        CriarDocumento(QLatin1String(documento));
    Gerar();
    // Records 90 and 93 are written with the date blank; record 91 is not written.
    const QList<QByteArray> linhas = Linhas();
    // There are 16 lines in ArquivoDoMes; this run leaves out record 91, so record 93 takes
    // sequence 14 and the trailer takes 15.
    ASSERT_EQ(linhas.size(), 15);
    EXPECT_EQ(linhas[12],
        "90"
        "000123"
        "        "
            + V("600,00") + QByteArray(51, ' ') + Seq(13));
    EXPECT_EQ(linhas[13],
        "93"
        "000031"
        "        "
            + QByteArray(64, ' ') + Seq(14));
    // Law 45 is still checked and logged, even though its record 91 is left out.
    const QList<EntradaLog> esperado {
        { "AOC0217.TXT", "Lei da Suplementação/Remanejamento",
            "O Numero da Lei da Suplementação/Remanejamento (Lei: 123" + Mascara + OrigemLei("123"),
            ResolverLei("123"), 1 },
        { "AOC0217.TXT", "Lei da Suplementação/Remanejamento",
            "A Data da Lei da Suplementação/Remanejamento (Lei: 123" + Mascara + OrigemLei("123"),
            ResolverLei("123"), 1 },
        { "AOC0217.TXT", "Lei do Credito Especial",
            "O Numero da Lei do Credito Especial (Lei: 45" + Mascara + OrigemLei("45"), ResolverLei("45"),
            1 },
        { "AOC0217.TXT", "Lei do Credito Especial",
            "A Data da Lei do Credito Especial (Lei: 45" + Mascara + OrigemLei("45"), ResolverLei("45"), 1 },
        { "AOC0217.TXT", "Lei de Alteração do PPA",
            "O Numero da Lei de Alteração do PPA (Lei: 0031" + Mascara + OrigemLei("0031"),
            ResolverLei("0031"), 1 },
        { "AOC0217.TXT", "Lei de Alteração do PPA",
            "A Data da Lei de Alteração do PPA (Lei: 0031" + Mascara + OrigemLei("0031"), ResolverLei("0031"),
            1 },
    };
    EXPECT_EQ(Log(), esperado);
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
}

TEST_F(AnexoIIAoc, LeisPorTipoDeCredito)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        bool registro93;
        QList<QByteArray> tipos; // the law records written, in order
    };
    const QList<Caso> casos {
        { "todas", nullptr, true, { "90", "91", "93" } },
        { "sem o registro 93 do cliente", nullptr, false, { "90" } },
        // A null kind of credit fails the supplementation test.
        { "credito nulo", "UPDATE DESDIS SET CREDITO = NULL WHERE FICHA IN (1, 2)", true,
            { "91", "92", "93" } },
        { "realocacao", "UPDATE DESDIS SET CREDITO = 'RE' WHERE FICHA = 2", true,
            { "90", "91", "92", "93" } },
        { "decreto", "UPDATE DESDIS SET CREDITO = 'DEC' WHERE FICHA = 3", true, { "90", "93", "94" } },
        { "lei do orcamento", "UPDATE PARAMORC SET LEI = '123'", true, { "91", "93" } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts again from the fixture's rows and an empty log. The documents created
        // earlier stay in PathTXT.
        Preencher();
        NovoLog();
        if (caso.alteracao)
            banco->Execute(QString::fromLatin1(caso.alteracao));
        estado.vbCheckFazReg93 = caso.registro93;
        // These are the texts for law 123 under record 92 and law 45 under record 94, so those
        // records log no missing document.
        CriarDocumento(QStringLiteral("REA012317.doc"));
        CriarDocumento(QStringLiteral("DEC004517.doc"));
        Gerar();
        QList<QByteArray> tipos;
        for (const QByteArray& linha : Linhas())
            if (linha.startsWith('9') && !linha.startsWith("99"))
                tipos << linha.left(2);
        EXPECT_EQ(tipos, caso.tipos);
        EXPECT_EQ(Log(), QList<EntradaLog>());
    }
}

TEST_F(AnexoIIAoc, DocumentoDaLei)
{
    // Without SUP012317.doc the law of record 90 has no text. The record is still written, and one
    // warning points to record 13, that record's sequence.
    QFile::remove(QDir(estado.PathTXT).filePath(QStringLiteral("SUP012317.doc")));
    Gerar();
    ClientDataSet& log = gera->CdsLog();
    ASSERT_EQ(log.RecordCount(), 1);
    log.First();
    const auto campo = [&](const char* nome) { return log.FieldByName(QLatin1String(nome)).AsString(); };
    EXPECT_EQ(campo("STATUS"), QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(campo("ARQUIVO"), QStringLiteral("Arquivo \"SUP012317.DOC\" da Suplementação"));
    EXPECT_EQ(campo("DESCRICAO"),
        QStringLiteral(
            "Deve-se apresentar juntamente com estes arquivos os textos das leis que traduzam a Lei de "
            "Suplementação. Origem: documento SUP012317.DOC da pasta da remessa."));
    EXPECT_EQ(campo("RESOLVER"),
        QStringLiteral(
            "Corrigir em SICOM > Gerar TXT (documento SUP012317.DOC da pasta da remessa): O Vinculo "
            "deste arquivo deve ser feito manualmente pelo usuário."));
    EXPECT_EQ(log.FieldByName(QStringLiteral("REGISTRO")).AsInteger(), 13);
    EXPECT_EQ(Registros("90").size(), 1);
}

TEST_F(AnexoIIAoc, DocumentoProvisorioComMarcaDeDepuracao)
{
    QFile::remove(QDir(estado.PathTXT).filePath(QStringLiteral("SUP012317.doc")));
    const QString exe = pasta.filePath(QStringLiteral("exe"));
    QDir().mkpath(exe);
    // With this marker file in the executable's folder, the missing document is created with the
    // text Teste and no warning is logged.
    QFile marca(QDir(exe).filePath(QStringLiteral("morvelindebug.crc")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    DefinirPastaExecutavel(exe);
    Gerar();
    // The executable folder is reset right after Gerar, so later tests do not see the marker.
    DefinirPastaExecutavel(QString());
    QFile documento(QDir(estado.PathTXT).filePath(QStringLiteral("SUP012317.doc")));
    ASSERT_TRUE(documento.open(QIODevice::ReadOnly));
    EXPECT_EQ(documento.readAll(), QByteArray("Teste"));
    EXPECT_EQ(gera->CdsLog().RecordCount(), 0);
}

TEST_F(AnexoIIAoc, FuncaoESubFuncaoForaDaTabela)
{
    banco->Execute(QStringLiteral("UPDATE DESDIS SET FUNCAO = '99', SUBFUNCAO = '998' WHERE FICHA = 3"));
    Gerar();
    const QString origem = QStringLiteral(" Origem: fichas da despesa da ação 0002.99.998.1002.");
    const QString resolver = QStringLiteral(
        "Corrigir em Contas > Despesa > Fichas da Despesa (fichas da despesa da ação 0002.99.998.1002).");
    const QList<EntradaLog> esperado {
        { "AOC0217.TXT", "Código Função",
            QStringLiteral("O código 99 de Função não existe na tabela oficial do TCE") + origem, resolver,
            10 },
        { "AOC0217.TXT", "Código Sub Função",
            QStringLiteral("O código 998 de Sub Função não existe na tabela oficial do TCE") + origem,
            resolver, 10 },
    };
    EXPECT_EQ(Log(), esperado);
    EXPECT_EQ(Registros("10").size(), 2);
}

TEST_F(AnexoIIAoc, MesSemAlteracoesNaoTemLeis)
{
    // Every alteration from 01/02 on moves to April. January's alteration 10 stays but is outside
    // the month, so only the trailer is written, with sequence 1.
    banco->Execute(QStringLiteral("UPDATE DESALD SET DTLAN = ? WHERE DTLAN >= ?"),
        { QDate(2017, 4, 1), QDate(2017, 2, 1) });
    Gerar();
    EXPECT_EQ(Linhas(), QList<QByteArray>({ "99" + QByteArray(78, ' ') + Seq(1) }));
}

TEST_F(AnexoIIAoc, ChavesDosLancamentosContabeis)
{
    // This dataset maps alteration entries (DesAld) to ledger sequence numbers. Each sequence is
    // expected to get the key of the action its alteration belongs to.
    ClientDataSet diario;
    diario.AddField(QStringLiteral("DesAld"), FieldType::String, 20);
    diario.AddField(QStringLiteral("Sequencia"), FieldType::Integer);
    diario.CreateDataSet();
    diario.AppendRecord({ "11", 501 });
    diario.AppendRecord({ "14", 502 });
    diario.AppendRecord({ "10", 503 }); // January's alteration: not of this month
    gera->DefinirCdsGerarLnc(&diario);
    gera->RecriarChaveLnc();
    estado.vbCheckGerarPlanoConta = true;
    Gerar();
    // Entry 11 is on action A and entry 14 on action B. Each key is 0310 followed by the action's
    // codes as they open record 10.
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("501")),
        QStringLiteral("03100001010204122"
                       "2001"));
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("502")),
        QStringLiteral("03100002010212361"
                       "1002"));
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("503")), QStringLiteral("00")); // no key
    // diario is local to this test, so clearing the pointer keeps the generator from holding its
    // address after the test ends.
    gera->DefinirCdsGerarLnc(nullptr);
}

// A field check names the row its value comes from and the screen where it is corrected: the
// action's codes are its budget lines', the element and source the altered line's, the type the
// alteration entry's.
TEST_F(AnexoIIAoc, ChecagemDeCampoNomeiaALinhaEAJanela)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QString campo, valor, origem, janela;
    };
    const QString fichas = QStringLiteral("Contas > Despesa > Fichas da Despesa");
    // Each value has a non-digit: the letter O in 00O2, and X in the source and in the type. The
    // source is checked as 1X8, with the line's source group in front, and the type as the two
    // characters before the dash.
    const QList<Caso> casos {
        { "programa da acao", "UPDATE DESDIS SET PROGRAMA = '00O2' WHERE FICHA = 3",
            QStringLiteral("Código do Programa"), "00O2",
            QStringLiteral("fichas da despesa da ação 00O2.12.361.1002"), fichas },
        { "fonte da ficha alterada", "UPDATE DESDIS SET FONCODIGO = 'X8' WHERE FICHA = 3",
            QStringLiteral("Fonte de Recurso"), "1X8", QStringLiteral("ficha da despesa do lançamento 14"),
            fichas },
        { "tipo da alteracao", "UPDATE DESALD SET TIPO_MS = '0X - ESPECIAL' WHERE NLANC = 14",
            QStringLiteral("Tipo da Alteração"), "0X",
            QStringLiteral("alteração orçamentária lançamento 14 de 10/02/2017"), TelaDotacao },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Preencher();
        banco->Execute(QString::fromLatin1(caso.alteracao));
        // The log is reset after the change and before Gerar, so it holds only this case's
        // entries.
        NovoLog();
        Gerar();
        QList<EntradaLog> doCampo;
        // The record number is zeroed on both sides, so the comparison ignores which record an
        // entry points to.
        for (const EntradaLog& entrada : Log())
            if (entrada.campo == caso.campo)
                doCampo << EntradaLog { entrada.arquivo, entrada.campo, entrada.descricao, entrada.resolver,
                    0 };
        const test::ChecagemComOrigem checagem
            = test::NaoNumerico(caso.campo, caso.valor, caso.valor, caso.origem, caso.janela);
        const EntradaLog esperada { "AOC0217.TXT", caso.campo, checagem.descricao, checagem.resolver, 0 };
        // The same value on several records is one entry.
        EXPECT_EQ(doCampo, QList<EntradaLog> { esperada });
    }
}

} // namespace

} // namespace anexo_ii_alteracao_orcamentaria_test

} // namespace SICOM_UNITY_ID
