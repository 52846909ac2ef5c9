// Every flag the files compare is read by one rule (LerFlag, UPPER(TRIM(...)) in a statement) or is
// refused before the run in any other form. The sweeps read the program's own statements and
// sources, so a comparison added later is held to the rule without anyone listing it.

#include "core/base/SqlRegistrado.h"
#include "generation/VerificacoesGeracao.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// The libraries whose statements decide what the files hold: the run, its checks and the
// file routines.
const QStringList kPastasDosArquivos { QStringLiteral("src/generation/"),
    QStringLiteral("src/execution_files/"), QStringLiteral("src/account_files/"),
    QStringLiteral("src/planning_files/") };

bool DosArquivos(const QString& origem)
{
    const QString caminho = QDir::fromNativeSeparators(origem);
    for (const QString& pasta : kPastasDosArquivos)
        if (caminho.contains(pasta))
            return true;
    return false;
}

// Columns compared raw that hold no flag a user types, each with why the raw text is what the
// files must compare.
struct ColunaCrua
{
    const char* coluna;
    const char* porque;
};
constexpr ColunaCrua kColunasCruas[] = {
    { "BALCO", "ledger account code, compared by its digits ('3211%'), written by the chart's register" },
    { "CLASSPI", "account class, one digit (VARCHAR(1)): no case and no room for a blank" },
    { "D_C", "chart nature written by the chart's import, never typed" },
    { "COD_MS", "the court's revenue code compared by prefix of digits" },
    { "CODRE", "revenue code, digits and dots" },
    { "UF", "the court's standard funding-source table, shipped with the program" },
    { "FONGRUPO", "funding-source code, digits" },
    { "FONCODIGO", "funding-source code, digits" },
    { "VINGRUPO", "funding-source code, digits" },
    { "ELEMENTO", "expense element code, digits" },
    { "FUNCAO", "function code, digits" },
    { "CODIGO_TCE", "court account code, digits" },
    { "ITEM", "payment-split item, digits ('99999')" },
    { "TIPO_TCE", "entity's balance-sheet kind, written by this program's settings" },
    { "TIPO_RELAT", "report kind, written by this program's settings" },
    { "CONTA_XML", "bank account number, compared with blank only" },
    { "DOC", "document number, compared with blank only" },
    { "ARQUIVO", "a column the statement computes itself" },
    { "FALTA", "a column the statement computes itself" },
    { "ERRO", "this program's own log table" },
    { "TIPO", "a column the statement computes itself (or RECTAB.TIPO, refused before the run)" },
};

// A column compared with a text literal: the column (with its alias) and what wraps it.
const QRegularExpression kComparacao(
    QStringLiteral(
        "(UPPER\\s*\\(\\s*TRIM\\s*\\(\\s*)?\\b(?:[A-Z_][A-Z0-9_]*\\.)?([A-Z_][A-Z0-9_]*)\\s*\\)?\\s*\\)?\\s*"
        "(?:=|<>|!=|\\bNOT\\s+IN\\b|\\bIN\\b|\\bNOT\\s+LIKE\\b|\\bLIKE\\b|\\bNOT\\s+STARTING\\s+WITH\\b|"
        "\\bSTARTING\\s+WITH\\b)\\s*\\(?\\s*'([^']*)'"),
    QRegularExpression::CaseInsensitiveOption);

// The raw comparisons of one statement: "COLUNA = 'valor'" for each one the rule does not cover.
QStringList ComparacoesCruas(const QString& sql, const QSet<QString>& permitidas)
{
    QStringList cruas;
    for (auto achado = kComparacao.globalMatch(sql); achado.hasNext();) {
        const QRegularExpressionMatch m = achado.next();
        const QString coluna = m.captured(2).toUpper();
        if (!m.captured(1).isEmpty() || m.captured(3).isEmpty() || permitidas.contains(coluna))
            continue;
        // Keywords before a literal ("THEN 'x'", "NOT LIKE 'x'") are no column; a CASE's END is
        // a value the statement computes itself.
        static const QSet<QString> palavras { QStringLiteral("THEN"), QStringLiteral("ELSE"),
            QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("WHEN"), QStringLiteral("NOT"),
            QStringLiteral("END") };
        if (palavras.contains(coluna))
            continue;
        cruas << m.captured(0).simplified();
    }
    return cruas;
}

QSet<QString> ColunasPermitidas()
{
    QSet<QString> colunas;
    for (const QString& conferida : VerificacoesGeracao::ColunasConferidasNaForma())
        colunas.insert(conferida.section(u'.', -1));
    for (const ColunaCrua& crua : kColunasCruas)
        colunas.insert(QString::fromLatin1(crua.coluna));
    return colunas;
}

TEST(LeituraDeFlags, CadaComparacaoPassaPelaRegra)
{
    const QSet<QString> permitidas = ColunasPermitidas();
    int lidas = 0;
    for (const SqlRegistrado* consulta : SqlsRegistrados()) {
        if (!DosArquivos(consulta->Origem()))
            continue;
        ++lidas;
        const QStringList cruas = ComparacoesCruas(consulta->Texto(), permitidas);
        EXPECT_TRUE(cruas.isEmpty()) << consulta->Origem().toStdString() << ": "
                                     << cruas.join(QLatin1String(" | ")).toStdString();
    }
    // The sweep saw the file routines' statements, not an empty list.
    EXPECT_GT(lidas, 150);
}

// The sweep catches what it must: each raw form of a flag the files once compared.
TEST(LeituraDeFlags, AVarreduraApontaAComparacaoCrua)
{
    const QSet<QString> permitidas = ColunasPermitidas();
    struct Caso
    {
        const char* sql;
        bool crua;
    };
    const Caso casos[] = {
        { "SELECT 1 FROM ORDCAI WHERE (CHEQN IS NULL OR CHEQN <> 'DESCON')", true },
        { "SELECT 1 FROM ORDCAI WHERE NOME NOT STARTING WITH 'Receita Desc.'", true },
        { "SELECT 1 FROM CADPRO_FINAL F WHERE F.SUBEM = '1'", true },
        { "SELECT 1 FROM CADLIC L WHERE L.COMP = '3'", true },
        { "SELECT 1 FROM CADCLI WHERE contatce = 'S'", true },
        { "SELECT 1 FROM RECEIT R WHERE R.HISTO LIKE 'Receita Desc.%'", true },
        { "SELECT 1 FROM ORDCAI WHERE UPPER(TRIM(CHEQN)) <> 'DESCON'", false },
        { "SELECT 1 FROM CADPRO_FINAL F WHERE UPPER(TRIM(F.SUBEM)) = '1'", false },
        { "SELECT 1 FROM DESDIS D WHERE D.EXTRA = 'N'", false },
        { "SELECT 1 FROM DESCON H WHERE H.CLASSPI = '3'", false },
        { "SELECT CASE WHEN X = 1 THEN 'A' ELSE 'B' END FROM T", false },
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(!ComparacoesCruas(QString::fromLatin1(caso.sql), permitidas).isEmpty(), caso.crua)
            << caso.sql;
}

// In the code: a column's text compared with a literal without the rule ("AsString() == "), and
// the court-account switch, a bool read once through it.
TEST(LeituraDeFlags, CodigoNaoComparaColunaCrua)
{
    const QString raiz = QStringLiteral(SICOM_DB_DIR "/..");
    const QRegularExpression crua(QStringLiteral(
        "AsString\\(\\)(\\.trimmed\\(\\))?\\s*(==|!=)\\s*(QLatin1String|QStringLiteral|u'|\")"));
    int arquivos = 0;
    for (const QString& pasta : kPastasDosArquivos) {
        QDirIterator fontes(raiz + u'/' + pasta, { QStringLiteral("*.cpp"), QStringLiteral("*.h") },
            QDir::Files, QDirIterator::Subdirectories);
        while (fontes.hasNext()) {
            QFile fonte(fontes.next());
            ASSERT_TRUE(fonte.open(QIODevice::ReadOnly)) << fonte.fileName().toStdString();
            ++arquivos;
            const QStringList linhas = QString::fromUtf8(fonte.readAll()).split(u'\n');
            for (qsizetype i = 0; i < linhas.size(); ++i)
                EXPECT_FALSE(crua.match(linhas[i]).hasMatch())
                    << fonte.fileName().toStdString() << ":" << i + 1 << ": " << linhas[i].toStdString();
        }
    }
    EXPECT_GT(arquivos, 50);
}

} // namespace

} // namespace SICOM_UNITY_ID
