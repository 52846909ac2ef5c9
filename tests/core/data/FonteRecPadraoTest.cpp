/*
 * Tests the builder of the standard revenue-source table for the MS state. It turns fixed lists of
 * groups, specifications and breakdowns, plus a list of nature rows, into table rows and writes
 * them to FONTEREC_PADRAO for one year. The pure tests parse single rows through the static Linha*
 * functions and check the shipped lists. The database tests run FontePadraoMS against a
 * TestDatabase and check four things: repeated runs replace only the rows of that year and state,
 * blanks are stored as expected, a failed insert keeps the old rows, and a bad nature file is
 * refused before any write.
 */
#include "common/TestDatabase.h"
#include "core/data/UClasseFonteRecPadrao.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SICOM_UNITY_ID {

using sicom::FonteRecPadraoError;
using sicom::LinhaFontePadrao;
using sicom::TClasseFonteRecPadrao;
using sicom::test::TestDatabase;

namespace {

const QString kAno = QStringLiteral("2017");

// Counts the stored rows of one year and state, so a test can see both what a run wrote and what
// it left alone.
int CountRows(TestDatabase& db, const QString& ano, const QString& uf)
{
    return db
        .Scalar(QStringLiteral("SELECT COUNT(*) FROM FONTEREC_PADRAO WHERE ANO = ? AND UF = ?"), { ano, uf })
        .toInt();
}

// The category rank of a nature row in insertion order.
int CategoryRank(const QString& row)
{
    // Gives the position of the row's first digit in "17289", which is the order the categories
    // must follow: "1112…" ranks 0, "7112…" ranks 1, "9111…" ranks 4. Any other first digit ranks
    // -1 and would fail the ordering check.
    return QStringLiteral("17289").indexOf(row.at(0));
}

} // namespace

TEST(FonteRecPadraoLists, HoldEveryGrupoEspecificacaoAndDetalhamento)
{
    // The list sizes 2, 43 and 47 are also the fixed part of the row count expected by the
    // database tests.
    EXPECT_EQ(TClasseFonteRecPadrao::Grupos().size(), 2);
    EXPECT_EQ(TClasseFonteRecPadrao::Especificacoes().size(), 43);
    EXPECT_EQ(TClasseFonteRecPadrao::Detalhamentos().size(), 47);
    EXPECT_EQ(TClasseFonteRecPadrao::Especificacoes().first(), QStringLiteral("00 Recursos Ordinários"));
    EXPECT_EQ(TClasseFonteRecPadrao::Detalhamentos().last(),
        QStringLiteral("505 Recursos de transferências do Estado não classificáveis nos itens anteriores"));
}

TEST(FonteRecPadraoLists, DescriptionRowsKeepTheirTextWithoutTheCode)
{
    // Group row: the leading code goes to fonGrupo and the rest becomes the description. All the
    // other code columns stay empty.
    const LinhaFontePadrao grupo
        = TClasseFonteRecPadrao::LinhaGrupo(kAno, TClasseFonteRecPadrao::Grupos().at(1));
    EXPECT_EQ(grupo.fonGrupo, QStringLiteral("2"));
    EXPECT_EQ(grupo.descricao, QStringLiteral("Recursos do Tesouro - Exercícios Anteriores"));
    EXPECT_TRUE(grupo.fonCodigo.isEmpty() && grupo.vinGrupo.isEmpty() && grupo.naturezaRec.isEmpty());

    // A specification splits at its first blank, "02" into fonCodigo. The en dash and accents must
    // survive unchanged in the description.
    const LinhaFontePadrao especificacao = TClasseFonteRecPadrao::LinhaEspecificacao(
        kAno, QStringLiteral("02 Receitas de Impostos e de Transferência de Impostos – Saúde"));
    EXPECT_EQ(especificacao.fonCodigo, QStringLiteral("02"));
    EXPECT_EQ(especificacao.descricao,
        QStringLiteral("Receitas de Impostos e de Transferência de Impostos – Saúde"));
    EXPECT_TRUE(especificacao.fonGrupo.isEmpty());

    // A breakdown code such as "504" goes to vinGrupo. The long text is checked only at both ends,
    // so the numbers and symbols inside it must pass through intact.
    const LinhaFontePadrao detalhamento = TClasseFonteRecPadrao::LinhaDetalhamento(kAno,
        QStringLiteral(
            "504 Transferências de Recursos do Fundo Estadual de Assistência Social (FEAS) Decreto nº "
            "13.111 artigo 1º, 3º §4º."));
    EXPECT_EQ(detalhamento.vinGrupo, QStringLiteral("504"));
    EXPECT_TRUE(detalhamento.descricao.startsWith(QStringLiteral("Transferências de Recursos")));
    EXPECT_TRUE(detalhamento.descricao.endsWith(QStringLiteral("1º, 3º §4º.")));

    // A description longer than 200 characters is cut at 200.
    const LinhaFontePadrao longa
        = TClasseFonteRecPadrao::LinhaGrupo(kAno, QStringLiteral("1 ") + QString(250, QLatin1Char('x')));
    // "1 " plus 250 letters gives a description of 250 characters, and it comes back cut to 200.
    EXPECT_EQ(longa.descricao.size(), 200);
}

// One nature row as it appears in the list, with the four column values it must split into.
struct NatureCase
{
    const char* text;
    const char* natureza;
    const char* grupo;
    const char* codigo;
    const char* detalhamento;
};

class FonteRecPadraoNature : public ::testing::TestWithParam<NatureCase>
{
};

TEST_P(FonteRecPadraoNature, SplitsTheRowIntoItsColumns)
{
    const NatureCase& c = GetParam();
    // The year is passed through, and the state is always "MS", whatever the text holds.
    const LinhaFontePadrao linha = TClasseFonteRecPadrao::LinhaNatureza(kAno, QString::fromUtf8(c.text));
    EXPECT_EQ(linha.naturezaRec, QString::fromUtf8(c.natureza));
    EXPECT_EQ(linha.fonGrupo, QString::fromUtf8(c.grupo));
    EXPECT_EQ(linha.fonCodigo, QString::fromUtf8(c.codigo));
    EXPECT_EQ(linha.vinGrupo, QString::fromUtf8(c.detalhamento));
    EXPECT_EQ(linha.ano, kAno);
    EXPECT_EQ(linha.uf, QStringLiteral("MS"));
    // Nature rows leave the description and the two unused columns empty.
    EXPECT_TRUE(linha.fonInduso.isEmpty() && linha.vinCodigo.isEmpty() && linha.descricao.isEmpty());
}

// Rows of categories 1, 2 and 7 have the form "dddd.dd.dd", and the dots are dropped: "1112.02.00"
// becomes "11120200". Rows starting with 9 put the dots after the fifth and ninth characters, so
// "91112.0200" gives nine digits. When the source part after the blank is all blanks, the blanks
// are kept, at widths 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(TellingRows, FonteRecPadraoNature,
    ::testing::Values(NatureCase { "1112.02.00 1.00.XXX", "11120200", "1", "00", "XXX" },
        NatureCase { "1210.29.01 1.03.000", "12102901", "1", "03", "000" },
        NatureCase { "1210.99.00         ", "12109900", " ", "  ", "   " },
        NatureCase { "2300.40.00 1.94.5XX", "23004000", "1", "94", "5XX" },
        NatureCase { "2114.01.00 1.90.021", "21140100", "1", "90", "021" },
        NatureCase { "7112.02.00 1.00.XXX", "71120200", "1", "00", "XXX" },
        NatureCase { "91112.0200 1.00.XXX", "911120200", "1", "00", "XXX" },
        NatureCase { "91328.1000 1.03.000", "913281000", "1", "03", "000" },
        NatureCase { "91321.0000         ", "913210000", " ", "  ", "   " }));

TEST(FonteRecPadraoLists, RejectsRowsNotInTheNatureForm)
{
    // Each entry breaks the form in one way: a short last segment, a two-character breakdown,
    // dashes instead of dots, the five-digit layout under a first digit of 8, a breakdown starting
    // with 6, no source part at all, and an empty text.
    const QStringList bad { QStringLiteral("1112.02.0  1.00.XXX"), QStringLiteral("1112.02.00 1.00.XX"),
        QStringLiteral("1112-02-00 1.00.XXX"), QStringLiteral("81112.0200 1.00.XXX"),
        QStringLiteral("1112.02.00 1.00.6XX"), QStringLiteral("1112.02.00"), QString() };
    for (const QString& text : bad) {
        EXPECT_THROW(TClasseFonteRecPadrao::LinhaNatureza(kAno, text), FonteRecPadraoError)
            << text.toStdString();
    }
}

TEST(FonteRecPadraoLists, NatureRowsComeByCategoryOneSevenTwoEightNine)
{
    // NaturezasReceita is called on an instance because the list can come from a data file set on
    // that builder.
    const TClasseFonteRecPadrao builder;
    const QStringList rows = builder.NaturezasReceita();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), QStringLiteral("1112.02.00 1.00.XXX"));
    // Categories must never go back in rank. Within one category, rows must be in strictly
    // ascending order, which also rules out duplicate rows.
    for (int i = 1; i < rows.size(); ++i) {
        ASSERT_LE(CategoryRank(rows.at(i - 1)), CategoryRank(rows.at(i))) << rows.at(i).toStdString();
        if (CategoryRank(rows.at(i - 1)) == CategoryRank(rows.at(i))) {
            EXPECT_LT(rows.at(i - 1), rows.at(i)) << "ascending within a category";
        }
    }
    // Every shipped row is a valid nature row of 19 characters (trailing blanks restored).
    for (const QString& row : rows) {
        EXPECT_EQ(row.size(), 19) << row.toStdString();
        EXPECT_NO_THROW(TClasseFonteRecPadrao::LinhaNatureza(kAno, row)) << row.toStdString();
    }
    QStringList cat7;
    // AdicionarCat7 appends the category-7 rows to the given list. This checks only that every
    // appended row belongs to category 7.
    builder.AdicionarCat7(cat7);
    for (const QString& row : cat7)
        EXPECT_TRUE(row.startsWith(QLatin1Char('7')));
    // A row with a blank source part keeps its trailing blanks at full length in the list.
    EXPECT_TRUE(rows.contains(QStringLiteral("1210.99.00         ")));
}

class FonteRecPadraoDb : public ::testing::Test
{
protected:
    TestDatabase db;
    TClasseFonteRecPadrao builder;

    // A row of another year and of another state, and a stale row of 2017/MS.
    void SeedOtherRows()
    {
        // Fills only ANO, UF, NATUREZAREC and DESCRICAO, which is enough for the count and
        // description checks below.
        const QString insert = QStringLiteral("INSERT INTO FONTEREC_PADRAO (ANO, UF, NATUREZAREC, DESCRICAO) "
                                              "VALUES (?, ?, ?, ?)");
        db.Execute(insert,
            { QStringLiteral("2016"), QStringLiteral("MS"), QStringLiteral("1"), QStringLiteral("a") });
        db.Execute(insert, { kAno, QStringLiteral("MT"), QStringLiteral("2"), QStringLiteral("b") });
        db.Execute(insert, { kAno, QStringLiteral("MS"), QStringLiteral("3"), QStringLiteral("velha") });
    }
};

TEST_F(FonteRecPadraoDb, TwoRunsLeaveTheSameRowsAndTouchNoOtherYearOrState)
{
    SeedOtherRows();
    // Linhas gives every row a run would write, so its size is the exact count expected in the
    // table afterwards.
    const int expected = builder.Linhas(kAno).size();
    EXPECT_EQ(expected, 2 + 43 + 47 + builder.NaturezasReceita().size());
    builder.FontePadraoMS(kAno);
    EXPECT_EQ(CountRows(db, kAno, QStringLiteral("MS")), expected);
    // The second run must replace the rows rather than add to them, and the stale "velha" row must
    // be gone after the first run.
    builder.FontePadraoMS(kAno);
    EXPECT_EQ(CountRows(db, kAno, QStringLiteral("MS")), expected);
    // The rows of 2016/MS and 2017/MT are left exactly as seeded.
    EXPECT_EQ(CountRows(db, QStringLiteral("2016"), QStringLiteral("MS")), 1);
    EXPECT_EQ(CountRows(db, kAno, QStringLiteral("MT")), 1);
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM FONTEREC_PADRAO WHERE DESCRICAO = 'velha'")).toInt(),
        0);
}

TEST_F(FonteRecPadraoDb, StoresBlanksForNatureWithoutSourceAndEmptyTextsElsewhere)
{
    builder.FontePadraoMS(kAno);
    const auto value = [&](const QString& column, const QString& where, const QVariantList& params) {
        return db.Scalar(
            QStringLiteral("SELECT ") + column + QStringLiteral(" FROM FONTEREC_PADRAO WHERE ") + where,
            params);
    };
    const QString nature = QStringLiteral("NATUREZAREC = ?");
    // The nature row "1210.99.00" has no source, so its three code columns keep one, two and three
    // blanks.
    EXPECT_EQ(value(QStringLiteral("FONGRUPO"), nature, { QStringLiteral("12109900") }).toString(),
        QStringLiteral(" "));
    EXPECT_EQ(value(QStringLiteral("FONCODIGO"), nature, { QStringLiteral("12109900") }).toString(),
        QStringLiteral("  "));
    EXPECT_EQ(value(QStringLiteral("VINGRUPO"), nature, { QStringLiteral("12109900") }).toString(),
        QStringLiteral("   "));
    // The nine-digit nature of a category-9 row is stored as parsed, with "XXX" as the breakdown.
    EXPECT_EQ(value(QStringLiteral("VINGRUPO"), nature, { QStringLiteral("911120200") }).toString(),
        QStringLiteral("XXX"));

    // Group rows keep '' (not null) in the columns they do not use.
    const QString group = QStringLiteral("FONGRUPO = ? AND DESCRICAO <> ''");
    // Nature rows also have FONGRUPO "1" but an empty description, so the non-empty description
    // picks out the group row.
    const QVariant codigo = value(QStringLiteral("FONCODIGO"), group, { QStringLiteral("1") });
    EXPECT_FALSE(codigo.isNull());
    EXPECT_EQ(codigo.toString(), QString());
    EXPECT_EQ(value(QStringLiteral("DESCRICAO"), QStringLiteral("FONCODIGO = ?"), { QStringLiteral("80") })
                  .toString(),
        QStringLiteral(
            "Transferências do Estado – FUNDERSUL- Lei Estadual nº 1.963/1999 e Art. 2º, I, II, III e "
            "Art. 4º § 1º da Lei Estadual nº 3.140/2005."));
    // No row of any kind stores a null or a text in FONINDUSO or VINCODIGO.
    EXPECT_EQ(db.Scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM FONTEREC_PADRAO WHERE FONINDUSO <> '' OR VINCODIGO <> '' "
                            "OR FONINDUSO IS NULL OR VINCODIGO IS NULL"))
                  .toInt(),
        0);
}

TEST_F(FonteRecPadraoDb, AnErrorHalfwayLeavesTheOldTableAsItWas)
{
    SeedOtherRows();
    // The trigger raises an exception on inserting the category-9 row "91321.0000", which comes
    // late in the run. By then the old rows have been replaced and many new rows written.
    db.RunScript(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha de teste';\n"
                                "SET TERM ^ ;\n"
                                "CREATE TRIGGER T_FALHA FOR FONTEREC_PADRAO BEFORE INSERT AS\n"
                                "BEGIN IF (NEW.NATUREZAREC = '913210000') THEN EXCEPTION E_TESTE; END^\n"
                                "SET TERM ; ^\n"));
    EXPECT_ANY_THROW(builder.FontePadraoMS(kAno));
    // Only the stale seeded row remains, so the removal and every insert before the failure were
    // rolled back together.
    EXPECT_EQ(CountRows(db, kAno, QStringLiteral("MS")), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DESCRICAO FROM FONTEREC_PADRAO WHERE ANO = ? AND UF = ?"),
                    { kAno, QStringLiteral("MS") })
                  .toString(),
        QStringLiteral("velha"));
}

TEST_F(FonteRecPadraoDb, ABadDataFileIsRefusedBeforeTheTableIsTouched)
{
    SeedOtherRows();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("naturezas.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The third line has a two-character breakdown, so the whole file is refused even though its
    // other row is valid.
    file.write("# comentario\n1112.02.00 1.00.XXX\n1112.02.00 1.00.XX\n");
    file.close();
    builder.DefinirArquivoNaturezas(path);
    EXPECT_THROW(builder.FontePadraoMS(kAno), FonteRecPadraoError);
    EXPECT_EQ(CountRows(db, kAno, QStringLiteral("MS")), 1);

    builder.DefinirArquivoNaturezas(dir.filePath(QStringLiteral("nao_existe.txt")));
    // A missing file is refused with the same error, and the seeded row still stands.
    EXPECT_THROW(builder.FontePadraoMS(kAno), FonteRecPadraoError);
    EXPECT_EQ(CountRows(db, kAno, QStringLiteral("MS")), 1);
}

TEST_F(FonteRecPadraoDb, ReadsTheRowsOfAnotherDataFileWithStrippedBlanks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("naturezas.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The lines end with CRLF and the file ends with a blank line.
    file.write("9111.0000\r\n7112.02.00\r\n1112.02.00 1.00.XXX\r\n\r\n");
    file.close();
    builder.DefinirArquivoNaturezas(path);
    // "9111.0000" is 9 characters: not a nature row.
    EXPECT_THROW(builder.Linhas(kAno), FonteRecPadraoError);

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("7112.02.00\r\n1112.02.00 1.00.XXX\r\n\r\n");
    file.close();
    builder.DefinirArquivoNaturezas(path);
    // The short "7112.02.00" line is padded with blanks to 19 characters. The rows are also put in
    // category order, so the category-1 row comes first although it was written second.
    EXPECT_EQ(builder.NaturezasReceita(),
        QStringList({ QStringLiteral("1112.02.00 1.00.XXX"), QStringLiteral("7112.02.00         ") }));
    builder.FontePadraoMS(kAno);
    // The blank line adds no row: the count is the fixed 92 rows plus the two nature rows.
    EXPECT_EQ(CountRows(db, kAno, QStringLiteral("MS")), 2 + 43 + 47 + 2);
}

} // namespace SICOM_UNITY_ID
