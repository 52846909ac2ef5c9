// The inconsistency analysis made before a monthly run: each check's cases with the exact memo
// lines they give, the tax-number and coordinate rules, the daily bank balance, a database
// error, and the run that stops with the analysis.

#include "generation/Analise.h"
#include "ExecucaoFixture.h"
#include "common/TestDatabase.h"

#include <QDate>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ExecucaoFixture;
using sicom::test::rotinaFalsa;
using sicom::test::TestDatabase;

namespace {

// The single space that stands for a blank memo line; every group opens and closes with it, so an
// expected memo must hold it and not an empty string for the exact comparisons to match.
const QString kBranco = QStringLiteral(" ");

// The memo a single check gives: its group between blank lines.
QStringList Grupo(const QString& titulo, const QStringList& linhas)
{
    // Lays out one check's group: blank, the header "########## => " plus the title, blank, the
    // check's lines, then a closing blank. For example, Grupo("X", {"a"}) gives five entries: " ",
    // "########## => X", " ", "a", " ".
    return QStringList { kBranco, QStringLiteral("########## => ") + titulo, kBranco } + linhas
        + QStringList { kBranco };
}

QString NaoInformado(const QString& inicio, const QString& rotulo)
{
    // For example, NaoInformado("Obra: 000002/2017", "Situação") gives: Obra: 000002/2017 com o
    // campo "Situação" não informado, with the label in double quotes.
    return inicio + QStringLiteral(" com o campo \"") + rotulo + QStringLiteral("\" não informado");
}

QString CoordenadaInvalida(const QString& inicio, const QString& rotulo)
{
    // Same start and quoted label as NaoInformado, then the full correction text naming the
    // GGMMSSSS layout. It is compared character by character, so accents and spacing must stay
    // exactly as the analysis writes them.
    return inicio + QStringLiteral(" com o campo \"") + rotulo
        + QStringLiteral(
            "\" inválido, efetue a correção de acordo com o Layout do SICOM GGMMSSSS(Campo Numérico - GG: "
            "Graus, MM: Minutos, SSSS: Segundos)");
}

QString ErroSaldo(const QString& data)
{
    // One balance line per day with a difference. The date is passed already formatted as
    // dd/MM/yyyy, for example "12/05/2017", and goes inside double quotes.
    return QStringLiteral("Erro de Saldo de Conta Corrente na Data: \"") + data
        + QStringLiteral(
            "\". Entre no Contas > Relatórios > Boletim de Caixa > e faça uma Analise de Inconsistências "
            "do periodo gerado.");
}

// Each number goes through both validators, so a valid CPF must fail the CNPJ rule and a valid
// CNPJ must fail the CPF rule. Punctuated and bare forms are both accepted. Repeated digits, all
// zeros, a wrong check digit, ten digits and the empty string are rejected by both.
TEST(AnaliseRegras, CpfECnpjPelasRegrasPublicadas)
{
    struct Caso
    {
        // The number under test, in whatever punctuation the case wants.
        const char* numero;
        // What CpfValido and CnpjValido must return for this number.
        bool cpf, cnpj;
    };
    const Caso casos[] = {
        { "529.982.247-25", true, false },
        { "52998224725", true, false },
        { "529.982.247-24", false, false }, // second check digit wrong
        { "111.111.111-11", false, false }, // digits all equal pass the arithmetic
        { "11.222.333/0001-81", false, true },
        { "11.222.333/0001-82", false, false },
        { "00.000.000/0000-00", false, false },
        { "5299822472", false, false }, // ten digits
        { "", false, false },
    };
    for (const Caso& caso : casos) {
        // Puts the failing number into gtest's output, so a failure shows which row of the table
        // broke.
        SCOPED_TRACE(caso.numero);
        // The table holds ASCII only, so fromLatin1 gives the same text a user would type.
        EXPECT_EQ(AnaliseInconsistencias::CpfValido(QString::fromLatin1(caso.numero)), caso.cpf);
        EXPECT_EQ(AnaliseInconsistencias::CnpjValido(QString::fromLatin1(caso.numero)), caso.cnpj);
    }
}

TEST(AnaliseRegras, CoordenadaTemOitoDigitos)
{
    // These cases show that a sign and a decimal point do not count toward the length:
    // "-20.123456" holds eight digits and passes. Seven or nine digits fail, with or without
    // punctuation.
    EXPECT_FALSE(AnaliseInconsistencias::CoordenadaValida(QStringLiteral("2012345"))); // seven
    EXPECT_TRUE(AnaliseInconsistencias::CoordenadaValida(QStringLiteral("20123456")));
    EXPECT_TRUE(AnaliseInconsistencias::CoordenadaValida(QStringLiteral("-20.123456")));
    // More than eight digits used to be cut to eight and pass.
    EXPECT_FALSE(AnaliseInconsistencias::CoordenadaValida(QStringLiteral("201234567")));
    EXPECT_FALSE(AnaliseInconsistencias::CoordenadaValida(QStringLiteral("-20.1234567")));
}

TEST(AnaliseRegras, ValorComDuasCasasNoFormatoBrasileiro)
{
    // The old mask gave "1,23450" and ",50000" for these.
    EXPECT_EQ(AnaliseInconsistencias::Valor(1234.5), QStringLiteral("1.234,50"));
    // A value below one keeps its leading zero before the comma.
    EXPECT_EQ(AnaliseInconsistencias::Valor(0.5), QStringLiteral("0,50"));
    // The expected text rounds the third decimal up, to ",89". It keeps the minus sign ahead of
    // the dot-grouped thousands: -1234567.885 becomes "-1.234.567,89".
    EXPECT_EQ(AnaliseInconsistencias::Valor(-1234567.885), QStringLiteral("-1.234.567,89"));
    // Zero still gets both decimal places.
    EXPECT_EQ(AnaliseInconsistencias::Valor(0), QStringLiteral("0,00"));
}

// ------------------------------------------------------------------ over a database

class Analise : public ::testing::Test
{
public:
    // One full-schema database serves every test of the suite. It is built once, so each SetUp
    // must empty the tables itself.
    static void SetUpTestSuite() { banco = new TestDatabase(TestDatabase::Schema::Full); }
    static void TearDownTestSuite()
    {
        // The pointer is nulled as well as freed, so nothing after the suite can reach the deleted
        // database through the static member.
        delete banco;
        banco = nullptr;
    }

    // Empties the seventeen tables the checks read, then writes a baseline that passes every check
    // on its own. The table-driven tests call this again before each case, so it must leave the
    // same state every time.
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no check runs against a database
        // without the schema.
        ASSERT_TRUE(test::EsquemaDisponivel());
        // The names are fixed literals spliced in with arg; a table missing from this list would
        // carry rows from one test or case into the next.
        for (const char* tabela : { "DESPES", "DESSUB", "DESDIS", "DESORC", "DESFOR", "CADOBRA", "CONTRATOS",
                 "ORDPAG", "SUBORD", "RATEIO_PAGAMENTO", "EXTRA", "TIPO_EXTRA", "CADUNIMEDIDA", "ORDCAI",
                 "RECEIT", "RECDIS", "DESCON" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // The entity's lines: current expenses and restos a pagar; another entity's line.
        const QString linha
            = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (?, ?, ?, ?)");
        // Ficha 1 is entity 1's current-expense line and ficha 2 its restos line, both with unit
        // 010101. Ficha 3 belongs to entity 2, so a commitment on ficha 3 stands for another
        // entity's data in later cases.
        banco->Execute(linha, { 1, 1, "010101", "522110100" });
        banco->Execute(linha, { 2, 1, "010101", "321110100" });
        banco->Execute(linha, { 3, 2, "020101", "522110100" });
        // Makes receipts on ficha 1 entity 1's, non-extra receipts; the balance cases post every
        // receipt on this ficha.
        banco->Execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')"));
        // Account "100" is entity 1's and "200" entity 2's. Movements on "200" are left out of the
        // balance check, as the first balance case shows.
        banco->Execute(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('100', 1)"));
        banco->Execute(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('200', 2)"));
        // Creditor 1 is Empenho's default CODIF. It has type "1" and a valid CNPJ, so commitments
        // pass the CPF/CNPJ check unless a test changes this row.
        banco->Execute(
            QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (1, 'BOM', ?, '1')"),
            { QStringLiteral("11.222.333/0001-81") });
    }

    // Runs the whole analysis for one month of entity "1", year "2017", and keeps the boolean
    // result in resultado. It checks that the dataset passed in is left closed with no command
    // text, then hands back the memo lines for exact comparison.
    QStringList Analisar(const QString& mes = QStringLiteral("05"), bool fornecedorContrato = false)
    {
        // The switch in the third place turns on the check that compares a commitment's creditor
        // with its contract's. The contract cases show this check ignores the month.
        AnaliseInconsistencias analise(
            DM->CdsAux, { QStringLiteral("1"), QStringLiteral("2017"), fornecedorContrato });
        // Every table-driven case asserts that this is true exactly when the memo is not empty.
        resultado = analise.ANALISAR(mes);
        EXPECT_FALSE(DM->CdsAux.Active());
        EXPECT_TRUE(DM->CdsAux.CommandText.isEmpty());
        return analise.Memo();
    }

    // Inserts one DESPES row with PKEMP and NEMPG both set to nempg, type "OR", the given ficha
    // and date, and creditor 1. Each entry of colunas replaces a default column of the same name
    // or is appended as a new one. For example, {{"ELEMENTO","51"},{"CODOBRA",7}} yields eight
    // columns.
    static void Empenho(int nempg, int ficha, const QDate& data, const QVariantMap& colunas = {})
    {
        QStringList nomes { QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("TPEM"),
            QStringLiteral("FICHA"), QStringLiteral("DATAE"), QStringLiteral("CODIF") };
        QVariantList valores { nempg, nempg, QStringLiteral("OR"), ficha, data, 1 };
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
            // Keys are matched exactly, so overriding a default needs its upper-case column name
            // as written here.
            const qsizetype existente = nomes.indexOf(it.key());
            if (existente >= 0) {
                valores[existente] = it.value();
            } else {
                nomes << it.key();
                valores << it.value();
            }
        }
        // Builds one "?" per column, so the placeholders and the bound values always line up with
        // the names in the same order.
        banco->Execute(QStringLiteral("INSERT INTO DESPES (%1) VALUES (%2)")
                           .arg(nomes.join(u','), QStringList(nomes.size(), QStringLiteral("?")).join(u',')),
            valores);
    }

    // Inserts one cash movement on an account with its debit and credit. A null transferencia
    // leaves NTRANSF empty. Two movements sharing an NTRANSF are the two ends of one transfer and
    // must cancel out within the day.
    static void Movimento(int nlanc, const char* conta, const QDate& data, double debito, double credito,
        const QVariant& transferencia = QVariant())
    {
        banco->Execute(
            QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI, NTRANSF) VALUES (?, ?, ?, "
                           "?, ?, ?)"),
            { nlanc, QString::fromLatin1(conta), data, debito, credito, transferencia });
    }

    // Static and inline so the static helpers and the lambdas in the tests reach the same database
    // SetUpTestSuite creates.
    static inline TestDatabase* banco = nullptr;
    // Set by Analisar; holds the last analysis' return value.
    bool resultado = false;
};

// Writes one consistent row for each kind of data the checks read. This proves that none of them
// reports clean data: the memo stays empty and the result is false.
TEST_F(Analise, MesSemProblemasDeixaOMemoVazio)
{
    // Data of every kind the checks read, all of it right.
    Empenho(1, 1, QDate(2017, 5, 3), { { QStringLiteral("VADEM"), 100.0 } });
    banco->Execute(QStringLiteral(
        "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES ('UN', 'UNIDADE', '01')"));
    banco->Execute(
        QStringLiteral("INSERT INTO DESORC (ID, FICHA, EMPRESA, FONGRUPO, FONCODIGO) VALUES (1, 1, 1, '1', "
                       "'00')"));
    // Ficha 1's line gets the same group and code as its budget row 1; neither has a use value, so
    // the source check finds no difference.
    banco->Execute(QStringLiteral("UPDATE DESDIS SET FONGRUPO = '1', FONCODIGO = '00' WHERE FICHA = 1"));
    // A 250 credit on the 8th matches the 250 receipt of the same day, so that day's balance
    // closes.
    Movimento(1, "100", QDate(2017, 5, 8), 0, 250.0);
    banco->Execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, ?, 250)"),
        { QDate(2017, 5, 8) });
    EXPECT_EQ(Analisar(), QStringList());
    EXPECT_FALSE(resultado);
}

// Only units with no TCEMT_COD are listed, one line each after the warning and the correction
// path. RS is inserted before FD, yet FD is expected first, so the lines come out in SIGLA order,
// not insertion order.
TEST_F(Analise, SoAUnidadeDeMedidaDaExatamenteSuasLinhas)
{
    banco->Execute(QStringLiteral(
        "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES ('UN', 'UNIDADE', '01')"));
    banco->Execute(QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO) VALUES ('RS', 'RESMA')"));
    banco->Execute(QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO) VALUES ('FD', 'FARDO')"));
    EXPECT_EQ(Analisar(),
        (QStringList { kBranco,
            QStringLiteral("########## => UNIDADE DE MEDIDA - Verificação da Unidade de Medida..."), kBranco,
            QStringLiteral(
                "Atenção! Existe no Cadastro de Unidade de Medida, itens sem código do TCE configurado para "
                "geração dos arquivos."),
            QStringLiteral("Corrigir em Compras > Cadastros > Produtos > Cadastro de Unidades de Medida"),
            QStringLiteral("Unidade de Medida: FD - FARDO"), QStringLiteral("Unidade de Medida: RS - RESMA"),
            kBranco }));
    // A memo with lines means the analysis found an inconsistency.
    EXPECT_TRUE(resultado);
}

// Each case swaps in creditor 42 with the given type and number and two May commitments. It
// expects either an empty memo or the single line "Fornecedor: 000042 - " plus the name and the
// case's suffix. The code is padded to six digits.
TEST_F(Analise, CpfECnpjDosFornecedoresDoMes)
{
    struct Caso
    {
        const char* nome;
        const char* tipo;
        QString numero;
        // The suffix appended after the creditor's name; which suffix depends on the type: CNPJ
        // for "1" or "01", CPF for "2", CPF/CNPJ for any other.
        const char* linha; // empty: not listed
    };
    const Caso casos[] = {
        { "empresa boa", "1", QStringLiteral("11.222.333/0001-81"), "" },
        { "empresa com dois zeros", "01", QStringLiteral("11.222.333/0001-81"), "" },
        { "empresa errada", "1", QStringLiteral("11.222.333/0001-80"), " com o CNPJ inválido" },
        { "pessoa boa", "2", QStringLiteral("529.982.247-25"), "" },
        { "pessoa de uns", "2", QStringLiteral("111.111.111-11"), " com o CPF inválido" },
        { "pessoa com CNPJ", "2", QStringLiteral("11.222.333/0001-81"), " com o CPF inválido" },
        // Another kind is checked by its number's own rule (it used to be listed whatever it held).
        { "outro tipo com CPF", "3", QStringLiteral("529.982.247-25"), "" },
        { "outro tipo com CNPJ", "J", QStringLiteral("11.222.333/0001-81"), "" },
        { "outro tipo errado", "3", QStringLiteral("529.982.247-26"), " com o CPF/CNPJ inválido" },
        { "outro tipo sem número", "", QString(), " com o CPF/CNPJ inválido" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Both tables are emptied per case, because every case reuses creditor code 42 and
        // commitment numbers 1 and 2.
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        banco->Execute(QStringLiteral("DELETE FROM DESFOR"));
        banco->Execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (42, ?, ?, ?)"),
            { QString::fromUtf8(caso.nome), caso.numero, QString::fromLatin1(caso.tipo) });
        Empenho(1, 1, QDate(2017, 5, 3), { { QStringLiteral("CODIF"), 42 } });
        // A second commitment to the same creditor in the month must not add a second line.
        Empenho(2, 1, QDate(2017, 5, 9), { { QStringLiteral("CODIF"), 42 } }); // listed once
        const QStringList memo = Analisar();
        // Tests the first character of the C string, so an empty suffix means the case expects no
        // memo at all.
        if (*caso.linha)
            EXPECT_EQ(memo,
                Grupo(QStringLiteral("VERIFICANDO CPF/CNPJ DOS FORNECEDORES"),
                    { QStringLiteral("Fornecedor: 000042 - ") + QString::fromUtf8(caso.nome)
                        + QString::fromUtf8(caso.linha) }));
        else
            EXPECT_EQ(memo, QStringList());
    }
    // A creditor of another month or of another entity is not examined.
    banco->Execute(QStringLiteral("DELETE FROM DESPES"));
    // April of the same year, which is outside the month.
    Empenho(3, 1, QDate(2017, 4, 30), { { QStringLiteral("CODIF"), 42 } });
    // Ficha 3 is entity 2's line, so this commitment is another entity's even though its date is
    // in May.
    Empenho(4, 3, QDate(2017, 5, 2), { { QStringLiteral("CODIF"), 42 } });
    // May of 2016: the year matters too, not only the month number.
    Empenho(5, 1, QDate(2016, 5, 2), { { QStringLiteral("CODIF"), 42 } });
    EXPECT_EQ(Analisar(), QStringList());
}

// One case per check: the rows that trip it and the exact group it writes.
TEST_F(Analise, CadaVerificacaoComSuasLinhas)
{
    struct Caso
    {
        const char* nome;
        // Writes the case's rows after SetUp has reset the tables; it captures by reference so it
        // can use maio and the fixture's helpers.
        std::function<void()> dados;
        QStringList memo;
        // Passed as Analisar's third argument; only the creditor-of-contract cases set it.
        bool fornecedorContrato = false;
    };
    // Day 10 of the month analysed, used wherever a case only needs a date inside May 2017.
    const QDate maio(2017, 5, 10);
    const Caso casos[] = {
        { "empenho de obras sem obra",
            [&] {
                // Element "51" with no CODOBRA is listed. Commitment 13 names a work, and 14 has
                // element "39", so neither is listed.
                Empenho(12, 1, maio, { { QStringLiteral("ELEMENTO"), "51" } });
                Empenho(
                    13, 1, maio, { { QStringLiteral("ELEMENTO"), "51" }, { QStringLiteral("CODOBRA"), 7 } });
                Empenho(14, 1, maio, { { QStringLiteral("ELEMENTO"), "39" } });
            },
            Grupo(QStringLiteral("VERIFICANDO EMPENHOS DE OBRAS"),
                { NaoInformado(QStringLiteral("Empenho: 000012/OR"), QStringLiteral("Obra")) }) },
        { "reforço no mês, de qualquer ano",
            [&] {
                // Dated May 2016 but still listed, since this check matches the month in any year;
                // its value shows through Valor as "1.234,50". Number 22 has zero value and 23 is
                // dated June, so neither is listed.
                Empenho(21, 1, QDate(2016, 5, 4),
                    { { QStringLiteral("REFORCO"), "S" }, { QStringLiteral("VADEM"), 1234.5 } });
                Empenho(
                    22, 1, maio, { { QStringLiteral("REFORCO"), "S" }, { QStringLiteral("VADEM"), 0.0 } });
                Empenho(23, 1, QDate(2017, 6, 1),
                    { { QStringLiteral("REFORCO"), "S" }, { QStringLiteral("VADEM"), 10.0 } });
            },
            Grupo(QStringLiteral("VERIFICANDO EMPENHOS DE REFORÇO"),
                { QStringLiteral(
                      "Encontrados Empenhos de Reforço dentro do mês. Procedimento não permitido pelo SAEPC "
                      "(Sistema de Análise e Envio de Prestação de Contas)"),
                    QStringLiteral("Solução: Zerar o valor dos empenhos abaixo."),
                    QStringLiteral("Empenho: 000021/OR   Data: 04/05/2016   Ficha: 1   Valor: 1.234,50") }) },
        { "unidade da obra diferente da do empenho",
            [&] {
                // A commitment names its work by the register's key; the work's own number (72 here)
                // is another work's key, and a work of another entity is never the entity's.
                const QString obra = QStringLiteral("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, EMPRESA, "
                                                    "CODLO, SITUACAO, DESCRICAO, LOCALIZACAO, LAT_INICIAL, "
                                                    "LONG_INICIAL, UNIDADE, QUANT) VALUES (?, ?, 2017, ?, ?, "
                                                    "'1', 'D', 'L', '20123456', '54123456', 'M2', 10)");
                // Work key 70 has unit 010299, which differs from ficha 1's 010101, so commitment
                // 31 is listed with both units. Key 72 matches, so 32 passes. Key 73 is entity 2's
                // work, so 33 is not listed.
                banco->Execute(obra, { 70, 72, 1, "010299" });
                banco->Execute(obra, { 72, 1, 1, "010101" });
                banco->Execute(obra, { 73, 73, 2, "020101" });
                Empenho(
                    31, 1, maio, { { QStringLiteral("ELEMENTO"), "51" }, { QStringLiteral("CODOBRA"), 70 } });
                Empenho(
                    32, 1, maio, { { QStringLiteral("ELEMENTO"), "51" }, { QStringLiteral("CODOBRA"), 72 } });
                Empenho(
                    33, 1, maio, { { QStringLiteral("ELEMENTO"), "51" }, { QStringLiteral("CODOBRA"), 73 } });
            },
            Grupo(QStringLiteral("VERIFICANDO A UNIDADE EXECUTORA DA OBRA COM A DO EMPENHO"),
                { QStringLiteral(
                    "Empenho: 000031/OR - Unid.Executora da Obra (010299) diferente da Unid.Executora do "
                    "Empenho (010101)") }) },
        { "cadastro de obras",
            [&] {
                const QString obra = QStringLiteral("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, EMPRESA, "
                                                    "CODLO, SITUACAO, DESCRICAO, LOCALIZACAO, "
                                                    "LAT_INICIAL, LONG_INICIAL, UNIDADE, QUANT) VALUES (?, "
                                                    "?, 2017, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                // Work 1 is complete. Work 2 lacks every field and gives eight lines in field
                // order. Work 3 has blanks and a zero quantity, which the expected memo accepts,
                // but 7- and 9-digit coordinates. Work 4 is entity 2's and is skipped.
                banco->Execute(
                    obra, { 1, 1, 1, "010101", "1", "D", "L", "20123456", "54123456", "M2", 10.0 });
                banco->Execute(obra,
                    { 2, 2, 1, QVariant(), QVariant(), "", QVariant(), QVariant(), "", QVariant(),
                        QVariant() });
                // Seven digits and nine digits (nine were cut to eight and passed); blanks are a value.
                banco->Execute(obra, { 3, 3, 1, "01  ", " ", " ", " ", "2012345", "541234567", "M2", 0.0 });
                banco->Execute(obra, { 4, 4, 2, QVariant(), QVariant(), "", "", "", "", "", QVariant() });
            },
            Grupo(QStringLiteral("VERIFICANDO CADASTRO DE OBRAS"),
                { NaoInformado(QStringLiteral("Obra: 000002/2017"), QStringLiteral("Situação")),
                    NaoInformado(QStringLiteral("Obra: 000002/2017"), QStringLiteral("Unidade Executora")),
                    NaoInformado(QStringLiteral("Obra: 000002/2017"), QStringLiteral("Descrição da Obra")),
                    NaoInformado(QStringLiteral("Obra: 000002/2017"), QStringLiteral("Localização da Obra")),
                    NaoInformado(QStringLiteral("Obra: 000002/2017"), QStringLiteral("Latitude Inicial")),
                    NaoInformado(QStringLiteral("Obra: 000002/2017"), QStringLiteral("Longitude Inicial")),
                    NaoInformado(QStringLiteral("Obra: 000002/2017"), QStringLiteral("Unidade de Medida")),
                    NaoInformado(QStringLiteral("Obra: 000002/2017"), QStringLiteral("Quantidade")),
                    CoordenadaInvalida(
                        QStringLiteral("Obra: 000003/2017"), QStringLiteral("Latitude Inicial")),
                    CoordenadaInvalida(
                        QStringLiteral("Obra: 000003/2017"), QStringLiteral("Longitude Inicial")) }) },
        { "fornecedor do contrato, chave desligada",
            [&] {
                // With the switch off, a creditor that differs from the contract's is not
                // reported.
                banco->Execute(
                    QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF) VALUES ('C1', 1, 9)"));
                Empenho(41, 1, QDate(2017, 2, 1), { { QStringLiteral("CONTRATO"), "C1" } });
            },
            {} },
        { "fornecedor do contrato, chave ligada, de qualquer mês",
            [&] {
                // With the switch on, commitment 41 from February is listed with both creditor
                // codes and an unpadded number. Commitment 42 names the contract's creditor 9 and
                // passes.
                banco->Execute(
                    QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF) VALUES ('C1', 1, 9)"));
                Empenho(41, 1, QDate(2017, 2, 1), { { QStringLiteral("CONTRATO"), "C1" } });
                Empenho(
                    42, 1, maio, { { QStringLiteral("CONTRATO"), "C1" }, { QStringLiteral("CODIF"), 9 } });
            },
            Grupo(QStringLiteral("CONTRATOS - Verificação dos Fornecedores"),
                { QStringLiteral(
                    "Empenho: 41 - Contrato: C1 fornecedor do empenho (1) diferente do fornecedor do "
                    "contrato (9).") }),
            true },
        { "vigência invertida",
            [&] {
                const QString contrato = QStringLiteral(
                    "INSERT INTO CONTRATOS (CODIGO, EMPRESA, VIGENI, VIGENF) VALUES (?, ?, ?, ?)");
                // C2 starts after it ends and is listed. C3 is in order. C4 is also inverted but
                // belongs to entity 2.
                banco->Execute(contrato, { "C2", 1, QDate(2017, 12, 31), QDate(2017, 1, 1) });
                banco->Execute(contrato, { "C3", 1, QDate(2017, 1, 1), QDate(2017, 12, 31) });
                banco->Execute(contrato, { "C4", 2, QDate(2017, 12, 31), QDate(2017, 1, 1) });
            },
            Grupo(QStringLiteral("CONTRATOS - Verificação da Data de Vigência..."),
                { QStringLiteral("Contrato: C2 com a Data Inicial maior que a Data Final da Vigência.") }) },
        { "publicação depois do exercício, uma vez por empenho do mês",
            [&] {
                // A 2018 publication is past the 2017 exercise. The line repeats once for each May
                // commitment on the contract: 51 and 52 give two identical lines, and 53 in April
                // adds none.
                banco->Execute(
                    QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTPUBL) VALUES ('C5', 1, ?)"),
                    { QDate(2018, 2, 1) });
                Empenho(51, 1, maio, { { QStringLiteral("CONTRATO"), "C5" } });
                Empenho(52, 1, maio, { { QStringLiteral("CONTRATO"), "C5" } });
                Empenho(53, 1, QDate(2017, 4, 1), { { QStringLiteral("CONTRATO"), "C5" } });
            },
            Grupo(QStringLiteral("CONTRATOS - Verificação da Data de Publicação..."),
                { QStringLiteral(
                      "Contrato: C5 com a Data de Publicação (01/02/2018) maior que o exercício atual."),
                    QStringLiteral("Contrato: C5 com a Data de Publicação (01/02/2018) maior que o exercício "
                                   "atual.") }) },
        { "ordem sem histórico, uma vez por ligação",
            [&] {
                // Order 1 has a history of three spaces, which counts as empty, and shows under
                // its ORDPGSEQ 77. It is linked twice in SUBORD, so the line appears twice. Order
                // 2 has a history and passes.
                Empenho(61, 1, QDate(2017, 4, 1));
                const QString ordem = QStringLiteral(
                    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, PRODU) VALUES (?, ?, 1, ?, ?)");
                banco->Execute(ordem, { 1, 77, maio, "   " });
                banco->Execute(ordem, { 2, 78, maio, "PAGAMENTO" });
                const QString ligacao
                    = QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, 61, ?)");
                banco->Execute(ligacao, { 1, 1 });
                banco->Execute(ligacao, { 1, 2 });
                banco->Execute(ligacao, { 2, 1 });
            },
            Grupo(QStringLiteral("ORDENS DE PAGAMENTO - Histórico da OP"),
                { QStringLiteral("Ordem de Pagamento: 77 com o campo Histórico vazio."),
                    QStringLiteral("Ordem de Pagamento: 77 com o campo Histórico vazio.") }) },
        // The payment file reads the month by the split rows: an order whose row kept only its key
        // goes out there with a blank history, so the check finds it by them too.
        { "ordem só com a chave, paga no mês pelo rateio",
            [&] {
                // Orders 3 and 4 carry only their key; the sequence number and date come from
                // RATEIO_PAGAMENTO. Row 1 is dated May and gives the line for 79. Row 2 is dated
                // April, so 80 is not listed.
                Empenho(62, 1, QDate(2017, 4, 1));
                banco->Execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG) VALUES (?)"), { 3 });
                banco->Execute(
                    QStringLiteral("INSERT INTO ORDPAG (ORDPG) VALUES (?)"), { 4 }); // paid in April
                const QString ligacao
                    = QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, 62, 1)");
                banco->Execute(ligacao, { 3 });
                banco->Execute(ligacao, { 4 });
                const QString rateio
                    = QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, ORDPG, "
                                     "ORDPGSEQ, VALOR, DTLAN) VALUES (?, 62, 1, ?, ?, 10, ?)");
                banco->Execute(rateio, { 1, 3, 79, maio });
                banco->Execute(rateio, { 2, 4, 80, QDate(2017, 4, 20) });
            },
            Grupo(QStringLiteral("ORDENS DE PAGAMENTO - Histórico da OP"),
                { QStringLiteral("Ordem de Pagamento: 79 com o campo Histórico vazio.") }) },
        { "fichas extra sem tipo completo",
            [&] {
                // Type 1 has all three levels. Type 2 lacks subtype and breakdown, giving two
                // lines for ficha 11. Ficha 12 has no type and gets three lines. Ficha 13's BALCO
                // falls outside the lines this check reads. The group ends with a blank and the
                // correction hint.
                banco->Execute(
                    QStringLiteral("INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO) "
                                   "VALUES (1, 1, 1, 1)"));
                banco->Execute(QStringLiteral("INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO) VALUES (2, 2)"));
                const QString extra = QStringLiteral(
                    "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, COD_TIPOEXTRA) VALUES (?, ?, ?, ?)");
                banco->Execute(extra, { 10, 1, "218810101", 1 });
                banco->Execute(extra, { 11, 1, "218810102", 2 });
                banco->Execute(extra, { 12, 1, "218810103", QVariant() });
                banco->Execute(extra, { 13, 1, "321100000", QVariant() }); // restos: not examined
            },
            Grupo(QStringLiteral("VERIFICANDO FICHAS EXTRA-ORÇAMENTÁRIA"),
                { QStringLiteral("Ficha Extra: 11 sem informação do SubTipo."),
                    QStringLiteral("Ficha Extra: 11 sem informação do Desdobramento do SubTipo."),
                    QStringLiteral("Ficha Extra: 12 sem informação do Tipo."),
                    QStringLiteral("Ficha Extra: 12 sem informação do SubTipo."),
                    QStringLiteral("Ficha Extra: 12 sem informação do Desdobramento do SubTipo."), kBranco,
                    QStringLiteral(
                        "==> Para Corrigir (Neste Sistema) abra Menu Configurações - Tipo Ficha Extra - "
                        "Procure os campos que estiverem faltando informação na coluna Tipo, SubTipo e "
                        "Desdobramento do Subtipo") }) },
        { "restos a pagar sem a classificação anterior",
            [&] {
                // Restos on ficha 2, dated March 2016, are examined even though they fall outside
                // the month. 71 has a five-digit unit with a trailing space, and 72 a short
                // funcional and a null category, each giving a line. 73 is valid. Lines read
                // number/2016, then the shared hint.
                Empenho(71, 2, QDate(2016, 3, 1),
                    { { QStringLiteral("ANO_RESTO"), 2016 }, { QStringLiteral("CODLO_ANT"), "01010 " },
                        { QStringLiteral("CFPRO_ANT"), "04.122.0001.2.001.000" },
                        { QStringLiteral("CATEC_ANT"), "3.3.90.39.00" } });
                Empenho(72, 2, QDate(2016, 3, 1),
                    { { QStringLiteral("ANO_RESTO"), 2016 }, { QStringLiteral("CODLO_ANT"), "010101" },
                        { QStringLiteral("CFPRO_ANT"), "04.122.0001.2.001" },
                        { QStringLiteral("CATEC_ANT"), QVariant() } });
                Empenho(73, 2, QDate(2016, 3, 1),
                    { { QStringLiteral("ANO_RESTO"), 2016 }, { QStringLiteral("CODLO_ANT"), "010101" },
                        { QStringLiteral("CFPRO_ANT"), "04.122.0001.2.001.000" },
                        { QStringLiteral("CATEC_ANT"), "3.3.90.39.00" } });
            },
            Grupo(QStringLiteral("VERIFICANDO RESTOS À PAGAR"),
                { QStringLiteral("Empenho: 71/2016 com Unidade Executora inválida."),
                    QStringLiteral("Empenho: 72/2016 com Funcional inválida."),
                    QStringLiteral("Empenho: 72/2016 com Categoria Econômica inválida."),
                    QStringLiteral(
                        "==> Para Corrigir abra o contas - Empenho - Quadro do Dados do Resto a Pagar - "
                        "Campos Local, Funcional e Natureza") }) },
        { "empenho fora do exercício liquidado ou pago no mês",
            [&] {
                // One liquidation, sub 1, of 10 with nothing paid; the second and third values are
                // its date and payment date.
                const QString liquidacao = QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, DTPAG, "
                                                          "VADEM, VAPAG) VALUES (?, 1, ?, ?, 10, 0)");
                // 81 is dated 2018 and liquidated in May. 82 is from 2016 and paid in May. 83 is
                // from 2016 and paid on the commitment itself with no liquidation. All three are
                // listed. 84 has nothing in May. 85 is restos on ficha 2, 86 is entity 2's, and 87
                // falls in 2017, so none of these is listed.
                Empenho(81, 1, QDate(2018, 1, 5), { { QStringLiteral("VADEM"), 500.0 } });
                banco->Execute(liquidacao, { 81, maio, QVariant() }); // liquidated in the month
                Empenho(82, 1, QDate(2016, 12, 30), { { QStringLiteral("VADEM"), 20.0 } });
                banco->Execute(liquidacao, { 82, QDate(2017, 4, 3), maio }); // paid in the month
                Empenho(83, 1, QDate(2016, 12, 30),
                    { { QStringLiteral("VADEM"), 30.0 },
                        { QStringLiteral("DTPAG"), maio } }); // no liquidation
                Empenho(84, 1, QDate(2018, 2, 1)); // nothing in the month
                banco->Execute(liquidacao, { 84, QDate(2017, 4, 3), QVariant() });
                Empenho(85, 2, QDate(2016, 5, 2),
                    { { QStringLiteral("CODLO_ANT"), "010101" },
                        { QStringLiteral("CFPRO_ANT"), "041220001200100000000" },
                        { QStringLiteral("CATEC_ANT"), "339039000000" } }); // restos a pagar
                banco->Execute(liquidacao, { 85, maio, maio });
                Empenho(86, 3, QDate(2018, 5, 2)); // another entity
                banco->Execute(liquidacao, { 86, maio, maio });
                Empenho(87, 1, maio); // in the year
                banco->Execute(liquidacao, { 87, maio, maio });
            },
            Grupo(QStringLiteral("EMPENHOS - Verificação da Data do Empenho..."),
                { QStringLiteral(
                      "Empenho: 000081/OR   Data: 05/01/2018   Ficha: 1   Valor: 500,00 fora do exercício "
                      "de 2017: liquidado ou pago no mês, não seria enviado em EMP, e LQD e OPS o "
                      "enviariam."),
                    QStringLiteral(
                        "Empenho: 000082/OR   Data: 30/12/2016   Ficha: 1   Valor: 20,00 fora do exercício "
                        "de 2017: liquidado ou pago no mês, não seria enviado em EMP, e LQD e OPS o "
                        "enviariam."),
                    QStringLiteral(
                        "Empenho: 000083/OR   Data: 30/12/2016   Ficha: 1   Valor: 30,00 fora do exercício "
                        "de 2017: liquidado ou pago no mês, não seria enviado em EMP, e LQD e OPS o "
                        "enviariam."),
                    QStringLiteral("==> Para Corrigir abra o contas - Empenho - Campo Data do Empenho") }) },
        { "fonte da despesa divergente do orçamento",
            [&] {
                // Ficha 1's line gets group 1, code 00; ficha 2's line keeps no source fields.
                banco->Execute(
                    QStringLiteral("UPDATE DESDIS SET FONGRUPO = '1', FONCODIGO = '00' WHERE FICHA = 1"));
                const QString orcamento = QStringLiteral("INSERT INTO DESORC (ID, FICHA, EMPRESA, FONINDUSO, "
                                                         "FONGRUPO, FONCODIGO) VALUES (?, ?, ?, ?, ?, ?)");
                // Each listed line shows the budget row's use, group and code joined. Row 2 gives
                // "1"+"1"+"00" = "1100" against ficha 1's "100", and row 3 gives "118" for ficha
                // 2. Row 1 agrees, and row 4 is entity 2's.
                banco->Execute(orcamento, { 1, 1, 1, QVariant(), "1", "00" }); // agrees, both without use
                banco->Execute(orcamento, { 2, 1, 1, "1", "1", "00" });
                banco->Execute(orcamento, { 3, 2, 1, QVariant(), "1", "18" });
                banco->Execute(orcamento, { 4, 4, 2, QVariant(), "1", "18" }); // another entity
                // No group or especificação on either side (the line of ficha 2 has none): listed.
                banco->Execute(orcamento, { 5, 2, 1, QVariant(), QVariant(), QVariant() });
            },
            Grupo(QStringLiteral("DESPESAS - Verificação da Fonte de Recurso..."),
                { QStringLiteral(
                      "Atenção! Existe Despesa com a configuração da Fonte de Recurso divergente com o "
                      "orçamento."),
                    QStringLiteral("Corrigir em Contas > Despesa > Fichas da Despesa > Manutenção de Ficha."),
                    QStringLiteral("Ficha: 1 - 1100"), QStringLiteral("Ficha: 2 - 118"),
                    QStringLiteral("Ficha: 2 - ") }) },
    };
    // TEST_F runs SetUp only once before the body, so each case calls it again to clear what the
    // previous case wrote. Otherwise the cases would add to one another's memos.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        caso.dados();
        EXPECT_EQ(Analisar(QStringLiteral("05"), caso.fornecedorContrato), caso.memo);
        // The return value must agree with the memo: true only when some group was written.
        EXPECT_EQ(resultado, !caso.memo.isEmpty());
    }
}

TEST_F(Analise, SaldoDiarioDasContas)
{
    struct Caso
    {
        const char* nome;
        std::function<void()> dados;
        QStringList linhas;
    };
    const QDate dia(2017, 5, 12);
    // A commitment on ficha 1 of the given value, with one liquidation paid in full on the date
    // given; the debit side of the account must match it.
    const auto pagamento = [](int pkemp, const QDate& data, double valor) {
        Empenho(pkemp, 1, QDate(2017, 5, 2), { { QStringLiteral("VADEM"), valor } });
        banco->Execute(
            QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, VAPAG, DTPAG) VALUES (?, 1, ?, ?, ?)"),
            { pkemp, valor, valor, data });
    };
    // A commitment paid on itself (VAPAG and DTPAG on DESPES, SUBEM "0") with no liquidation row;
    // type "DA" with negative values stands for an advance returned.
    const auto adiantamento
        = [](int pkemp, const QDate& data, const QString& tipo, double vadem, double vapag) {
              Empenho(pkemp, 1, QDate(2017, 5, 2),
                  { { QStringLiteral("TPEM"), tipo }, { QStringLiteral("SUBEM"), "0" },
                      { QStringLiteral("VADEM"), vadem }, { QStringLiteral("VAPAG"), vapag },
                      { QStringLiteral("DTPAG"), data } });
          };
    // A receipt on ficha 1, which SetUp made a non-extra line of entity 1, so it must be matched
    // by a credit the same day.
    const auto receita = [](int nlanc, const QDate& data, double valor) {
        banco->Execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (?, 1, ?, ?)"),
            { nlanc, data, valor });
    };
    const Caso casos[] = {
        { "pagamentos, devolução, receitas e transferências que fecham",
            [&] {
                // The day's debit 1300.10 equals the payments 1000.10 + 300. The credit 850 equals
                // the 800 receipt plus the 50 advance returned. Transfer 9 debits and credits 2000
                // on the same account, and the 70 on account "200" belongs to entity 2. So nothing
                // is reported.
                pagamento(1, dia, 1000.10);
                adiantamento(
                    2, dia, QStringLiteral("OR"), 300.0, 300.0); // commitment paid without liquidation
                adiantamento(3, dia, QStringLiteral("DA"), -50.0, -50.0); // advance returned
                receita(1, dia, 800.0);
                Movimento(1, "100", dia, 1000.10 + 300.0, 0);
                Movimento(2, "100", dia, 0, 800.0 + 50.0);
                Movimento(3, "100", dia, 2000.0, 0, 9);
                Movimento(4, "100", dia, 0, 2000.0, 9);
                Movimento(5, "200", dia, 70.0, 0); // another entity's account
            },
            {} },
        { "débito sem pagamento",
            [&] {
                // One cent more debited than paid is enough for a line on 12/05/2017.
                pagamento(1, dia, 100.0);
                Movimento(1, "100", dia, 100.01, 0);
            },
            { ErroSaldo(QStringLiteral("12/05/2017")) } },
        { "receita sem crédito", [&] { receita(1, QDate(2017, 5, 3), 10.0); },
            { ErroSaldo(QStringLiteral("03/05/2017")) } },
        { "transferência sem a outra ponta", [&] { Movimento(1, "100", QDate(2017, 5, 31), 500.0, 0, 3); },
            { ErroSaldo(QStringLiteral("31/05/2017")) } },
        { "pagamento de empenho sem liquidação sem débito, em dois dias",
            [&] {
                // Each day's unmatched payment gives its own line, in date order.
                adiantamento(1, QDate(2017, 5, 4), QStringLiteral("OR"), 40.0, 40.0);
                adiantamento(2, QDate(2017, 5, 5), QStringLiteral("OR"), 40.0, 40.0);
            },
            { ErroSaldo(QStringLiteral("04/05/2017")), ErroSaldo(QStringLiteral("05/05/2017")) } },
        { "diferença de outro mês não conta", [&] { Movimento(1, "100", QDate(2017, 6, 1), 5.0, 0); }, {} },
        { "centavos além de dois arredondados",
            [&] {
                // 100.004 rounds to 100.00 at two decimals, so it matches the 100.0 debit.
                pagamento(1, dia, 100.004);
                Movimento(1, "100", dia, 100.0, 0);
            },
            {} },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        caso.dados();
        const QStringList memo = Analisar();
        // An empty expectation means no group at all, not even the header.
        if (caso.linhas.isEmpty())
            EXPECT_EQ(memo, QStringList());
        else
            EXPECT_EQ(memo, Grupo(QStringLiteral("VERIFICANDO SALDO DAS CONTAS CORRENTES"), caso.linhas));
    }
}

TEST_F(Analise, DiferencaEmPrimeiroDeJaneiroNaoEApontada)
{
    // Both days carry an unmatched 5.00 debit, yet only 02/01/2017 is expected when January is
    // analysed.
    Movimento(1, "100", QDate(2017, 1, 1), 5.0, 0);
    Movimento(2, "100", QDate(2017, 1, 2), 5.0, 0);
    EXPECT_EQ(Analisar(QStringLiteral("01")),
        Grupo(QStringLiteral("VERIFICANDO SALDO DAS CONTAS CORRENTES"),
            { ErroSaldo(QStringLiteral("02/01/2017")) }));
}

TEST_F(Analise, GruposNaOrdemDasVerificacoes)
{
    // Trips three checks at once: a unit with no code, a works commitment with no work, and
    // creditor 1's number, which is set to "1" and so is no valid CNPJ.
    banco->Execute(QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO) VALUES ('RS', 'RESMA')"));
    Empenho(12, 1, QDate(2017, 5, 10), { { QStringLiteral("ELEMENTO"), "51" } });
    banco->Execute(QStringLiteral("UPDATE DESFOR SET INSMF = '1' WHERE CODIF = 1"));
    // Only the header lines are compared, so each group's body does not matter here.
    const QStringList memo = Analisar();
    QStringList cabecalhos;
    for (const QString& linha : memo)
        if (linha.startsWith(QLatin1String("##########")))
            cabecalhos << linha;
    // Groups appear in the order the checks run, not in the order the data was written: CPF/CNPJ,
    // then works, then unit of measure.
    EXPECT_EQ(cabecalhos,
        (QStringList { QStringLiteral("########## => VERIFICANDO CPF/CNPJ DOS FORNECEDORES"),
            QStringLiteral("########## => VERIFICANDO EMPENHOS DE OBRAS"),
            QStringLiteral("########## => UNIDADE DE MEDIDA - Verificação da Unidade de Medida...") }));
}

// A plain test without the fixture: it builds its own database with no schema, so the first query
// the analysis makes fails.
TEST(AnaliseErro, ErroDoBancoFechaACadeiaESegueAdiante)
{
    // A database without the tables: the first query fails.
    TestDatabase vazio(TestDatabase::Schema::None);
    AnaliseInconsistencias analise(DM->CdsAux, { QStringLiteral("1"), QStringLiteral("2017"), false });
    // ANALISAR throws instead of returning a result. Even then the dataset is left closed with no
    // command text, as the next two lines check.
    EXPECT_ANY_THROW(analise.ANALISAR(QStringLiteral("05")));
    EXPECT_FALSE(DM->CdsAux.Active());
    EXPECT_TRUE(DM->CdsAux.CommandText.isEmpty());
}

// ------------------------------------------------------------------ in the run

class AnaliseNaExecucao : public ExecucaoFixture
{
protected:
    // Prepares a full monthly run with the analysis installed in its hooks. The units table is
    // emptied first, so the run's base data passes the analysis unless a test adds a row.
    void SetUp() override
    {
        ExecucaoFixture::SetUp();
        // An ASSERT inside the base SetUp only leaves that function, so this check keeps the rest
        // from running on a broken fixture.
        if (HasFatalFailure())
            return;
        banco->Execute(QStringLiteral("DELETE FROM CADUNIMEDIDA"));
        InstalarAnalise(execucao->Ganchos());
    }
};

// One unit with no code stops the run before any file. The window gets 7 lines: blank, header,
// blank, warning, correction path, the unit line at index 5, and a closing blank. No routine call,
// log line or trial balance file follows.
TEST_F(AnaliseNaExecucao, InconsistenciaParaAntesDeQualquerArquivo)
{
    banco->Execute(QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO) VALUES ('RS', 'RESMA')"));
    EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Parada);
    ASSERT_EQ(janela.analise.size(), 7);
    EXPECT_EQ(janela.analise.at(5), QStringLiteral("Unidade de Medida: RS - RESMA"));
    EXPECT_TRUE(janela.confirmar);
    EXPECT_EQ(rotinaFalsa().chamadasIde, 0);
    EXPECT_EQ(LinhasLogPrestacao(), 0);
    EXPECT_FALSE(QFileInfo::exists(Balancete()));
}

// With no inconsistency, the window gets no analysis lines and the run goes on to call the routine
// once.
TEST_F(AnaliseNaExecucao, MesConsistenteSegue)
{
    EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_TRUE(janela.analise.isEmpty());
    EXPECT_EQ(rotinaFalsa().chamadasIde, 1);
}

TEST_F(AnaliseNaExecucao, AnexoINaoAnalisa)
{
    banco->Execute(QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO) VALUES ('RS', 'RESMA')"));
    // Choosing the type at index 0 skips the analysis: the same uncoded unit that stops the
    // monthly run leaves this run to complete.
    escolhas.IndiceTipo = 0;
    escolhas.TextoTipo = QStringLiteral("SUBANEXO I - PPA - LDO - LOA");
    EXPECT_EQ(execucao->BtnConfirmaClick(escolhas), TExecucaoGeracao::Resultado::Concluida);
    EXPECT_TRUE(janela.analise.isEmpty());
}

} // namespace

namespace {

// The window stays live through the analysis: it is told between the checks and within a
// check's rows, so a check of many rows reports about once a row.
TEST_F(Analise, AvisaOAndamentoDentroDeUmaVerificacao)
{
    // Two hundred uncoded units give the unit check that many rows to walk, each listed once.
    constexpr int kUnidades = 200;
    for (int n = 0; n < kUnidades; ++n)
        banco->Execute(QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO) VALUES (?, 'SEM CODIGO')"),
            { QStringLiteral("U%1").arg(n) });
    AnaliseInconsistencias analise(DM->CdsAux, { QStringLiteral("1"), QStringLiteral("2017"), false });
    int chamadas = 0;
    // Counts every progress callback the analysis makes while it runs.
    analise.DefinirAndamento([&chamadas] { ++chamadas; });
    EXPECT_TRUE(analise.ANALISAR(QStringLiteral("05")));
    // At least one call per unit row plus 2 * 14 more, so 228 calls in all, must reach the window.
    // This shows the calls come from inside the check's rows and not only between checks.
    EXPECT_GE(chamadas, kUnidades + 2 * 14);
    // The progress calls must not change the memo: every one of the 200 units appears exactly
    // once.
    EXPECT_EQ(analise.Memo().filter(QStringLiteral("Unidade de Medida: U")).size(), kUnidades);
}

} // namespace

} // namespace SICOM_UNITY_ID
