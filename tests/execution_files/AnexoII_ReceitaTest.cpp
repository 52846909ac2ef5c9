/*
 * Tests the REC and ARE files of Anexo II, the month's budget revenue and revenue annulments,
 * against a fixture of city-hall revenue for February 2017 and the court's revenue and source
 * tables. SetUp fills the database through PreencherReceitas, writes the court tables into a
 * folder under the fixture's folder, adds both files to CheckTXT and creates the funding-source
 * comparison. Each test then calls Rec or Are, which write REC0217.TXT or ARE0217.TXT. The checks
 * read back the decoded lines, the error log as Entrada values, the comparison rows and the
 * journal keys. Verificacoes and ChecagemDeCampoNomeiaALinhaEAJanela refill the tables before each
 * case, so one case's changes never reach the next.
 */
#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include "execution_files/AnexoII_Receita.h"

#include <QStringDecoder>

using namespace sicom;

namespace SICOM_UNITY_ID {

// The file's names apart from those of the other sources compiled with it in one batch.
namespace anexo_ii_receita_test {

namespace {

// A logged entry with its status, as the checks give them.
struct Entrada
{
    // The fields follow the log columns that Entradas reads, in this order: status from STATUS,
    // arquivo from TIPOARQUIVO, campo from ARQUIVO, then descricao, resolver and the record number
    // from REGISTRO.
    QString status, arquivo, campo, descricao, resolver;
    int registro = 0;
    // The defaulted equality compares all six fields, so an expected list must match every entry,
    // registro included, in the log's order.
    friend bool operator==(const Entrada&, const Entrada&) = default;
    // This lets googletest print a differing entry on failure as {status | arquivo | campo |
    // descricao | resolver | registro}.
    friend std::ostream& operator<<(std::ostream& os, const Entrada& e)
    {
        return os << '{' << e.status.toStdString() << " | " << e.arquivo.toStdString() << " | "
                  << e.campo.toStdString() << " | " << e.descricao.toStdString() << " | "
                  << e.resolver.toStdString() << " | " << e.registro << '}';
    }
};

// Blank padding for a layout's unused tail. For example, brancos(104) fills a REC record 11 after
// its 13-character amount.
QString brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Pads with blanks and, because truncate is true, cuts to exactly largura characters. For example,
// texto(NomeFundeb, 100) gives the 24-character name followed by 76 blanks.
QString texto(const QString& valor, int largura)
{
    return valor.leftJustified(largura, QLatin1Char(' '), true);
}

// The court's revenue table and funding-source tables of the fixture.
void GravarTabelasTce(const QString& pasta)
{
    // TIPO separates Sintética rows from Analítica ones; the Verificacoes case that moves ficha 3
    // onto 1724 expects a Sintética code with values to be rejected.
    ClientDataSet receitas;
    receitas.AddField(QStringLiteral("CODIGO"), FieldType::String, 15);
    receitas.AddField(QStringLiteral("ESPECIFICACAO"), FieldType::String, 100);
    receitas.AddField(QStringLiteral("TIPO"), FieldType::String, 10);
    receitas.CreateDataSet();
    // Some names carry surrounding blanks: the IPTU name ends in one and the FUNDEB name starts
    // with two, yet RecDoMes expects the FUNDEB name without them. 1112020001 and 1724010012 are
    // the ten-position codes used by the cutting cases.
    const QList<QStringList> linhas {
        { "1724", QStringLiteral("TRANSFERÊNCIAS MULTIGOVERNAMENTAIS"), QStringLiteral("Sintética") },
        { "11120200", QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA "),
            QStringLiteral("Analítica") },
        { "1112020001", QStringLiteral("IPTU - PARCELAMENTO"), QStringLiteral("Analítica") },
        { "13250100", QStringLiteral("REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"), QStringLiteral("Analítica") },
        { "17240100", QStringLiteral("  TRANSFERÊNCIAS DO FUNDEB"), QStringLiteral("Analítica") },
        { "1724010012", QStringLiteral("TRANSFERÊNCIAS DO FUNDEB - COMPLEMENTAÇÃO"),
            QStringLiteral("Analítica") },
        { "917210102", QStringLiteral("DEDUÇÃO DA COTA-PARTE DO FPM PARA O FUNDEB"),
            QStringLiteral("Analítica") },
        { "19909900", QStringLiteral("OUTRAS RECEITAS CORRENTES"), QStringLiteral("Analítica") },
    };
    for (const QStringList& linha : linhas)
        receitas.AppendRecord({ linha[0], linha[1], linha[2] });
    // TabelaDoTribunalComCodigosPontuados rewrites this file and TabelaDoTribunalAusente deletes
    // it.
    receitas.SaveToFile(QDir(pasta).filePath(QStringLiteral("MS_Receitas_2017.XML")));

    // The court's especificação codes are the second and third characters of a source.
    ClientDataSet fontes;
    // Only 00, 18 and 19 are listed, so the case that sets FONCODIGO to 77 is reported as a
    // specification missing from the court's table.
    fontes.AddField(QStringLiteral("Codigo"), FieldType::String, 10);
    fontes.CreateDataSet();
    for (const char* codigo : { "00", "18", "19" })
        fontes.AppendRecord({ QLatin1String(codigo) });
    fontes.SaveToFile(QDir(pasta).filePath(QStringLiteral("MS_Fontes_Recursos_2012.xml")));
    ClientDataSet indiretas;
    indiretas.AddField(QStringLiteral("Codigo"), FieldType::String, 10);
    indiretas.CreateDataSet();
    indiretas.AppendRecord({ QStringLiteral("110000") });
    indiretas.SaveToFile(QDir(pasta).filePath(QStringLiteral("MS_fonte_recursos_indireta_fundos.xml")));
}

// The city hall's revenue of January and February 2017: taxes on a bank account and on the
// cash, the FUNDEB transfer on one account with two sources, a deduction rubric, a rubric
// without forecast (its suite rubric is not analytic), a rubric with receipts in January only,
// and two annulments of the FUNDEB transfer.
void PreencherReceitas(test::TestDatabase& banco)
{
    // Deleting the five tables first makes the function repeatable. Verificacoes and
    // ChecagemDeCampoNomeiaALinhaEAJanela call it before each case to undo the previous case's
    // statements.
    for (const char* tabela : { "RECEIT", "RECDIS", "RECTAB", "DESCON_DETALHE", "DESCON" })
        banco.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    // Every rubric has level 10. TIPO A marks analytic suite rubrics and S marks 1990990000, whose
    // receipts RecDoMes expects in a record 10 with no account lines.
    const QString rubrica
        = QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO) VALUES (?, ?, 10, ?)");
    banco.Execute(rubrica, { "1112020000", "IPTU", "A" });
    banco.Execute(rubrica, { "1325010000", QStringLiteral("REMUNERAÇÃO DE DEPÓSITOS"), "A" });
    banco.Execute(rubrica, { "1724010000", QStringLiteral("TRANSFERÊNCIAS DO FUNDEB"), "A" });
    banco.Execute(rubrica, { "9172101020", QStringLiteral("DEDUÇÃO DO FPM"), "A" });
    banco.Execute(rubrica, { "1990990000", "OUTRAS RECEITAS", "S" });

    // COD_MS links a suite rubric (CODRE) to the court's code. Only lines with EMPRESA 1 and EXTRA
    // 'N' count for REC, and TOTOR is the forecast written first among the record 10 amounts.
    const QString linha = QStringLiteral(
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, COD_MS, EXTRA, TOTOR) VALUES (?, ?, 1, ?, 'N', ?)");
    // The forecasts are IPTU 1200000.00, the deposits 12000.00, FUNDEB 4800000.00, and the
    // deduction -1920000.00, which is written positive. Ficha 5 has no forecast and is written as
    // 0000000000,00.
    banco.Execute(linha, { 1, "1112020000", "11120200", 1200000.0 });
    banco.Execute(linha, { 2, "1325010000", "13250100", 12000.0 });
    banco.Execute(linha, { 3, "1724010000", "17240100", 4800000.0 });
    banco.Execute(linha, { 4, "9172101020", "917210102", -1920000.0 });
    banco.Execute(linha, { 5, "1990990000", "19909900", test::nulo() });
    // The chamber's line and an extra-budget line never count for the city hall's budget revenue.
    banco.Execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, COD_MS, EXTRA, TOTOR) "
                                 "VALUES (7, '1112020000', 2, '11120200', 'N', 10.0)"));
    banco.Execute(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, COD_MS, EXTRA, TOTOR) "
                                 "VALUES (8, '1112020000', 1, '11120200', 'S', 10.0)"));

    // CLASSPI is the account type written after the check digit. A '1' gives the 01 that closes
    // ContaBB, and a '3' gives the 03 that closes Caixa.
    const QString conta = QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, NOME, BANCO, AGENCIA, CLASSPI) VALUES (?, 1, ?, ?, ?, ?)");
    // The cash account has no bank or agency, and RecDoMes expects it written as twenty nines plus
    // its type.
    banco.Execute(conta, { "1", "CAIXA", test::nulo(), test::nulo(), "3" });
    banco.Execute(conta, { "102340", "BB MOVIMENTO", "001", "0789", "1" });
    banco.Execute(conta, { "204561", "CEF FUNDEB", "104", "1234", "1" });
    const QString detalhe = QStringLiteral(
        "INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (?, ?, ?, ?, ?)");
    // Each detail row gives an account's source as FONGRUPO, FONCODIGO and VINGRUPO, joined into
    // six characters, e.g. 1 + 18 + 000 = 118000. Account 204561 has two rows, so its receipts
    // split by CONTAD into sources 118000 and 119000.
    banco.Execute(detalhe, { 1, "1", "1", "00", "000" });
    banco.Execute(detalhe, { 2, "102340", "1", "00", "000" });
    banco.Execute(detalhe, { 3, "204561", "1", "18", "000" });
    banco.Execute(detalhe, { 4, "204561", "1", "19", "000" });

    const QString receita
        = QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, "
                         "CONTAD, FICHADEDUZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Each receipt uses one date for both DTLAN and DTREC and leaves FICHADEDUZ null. contad picks
    // the account's source row.
    const auto receber = [&](int nlanc, int ficha, QDate dia, const QVariant& valor, const QString& historico,
                             const QString& contaReceita, int contad) {
        banco.Execute(
            receita, { nlanc, ficha, dia, dia, valor, historico, contaReceita, contad, test::nulo() });
    };
    // IPTU's 3000.00 in January counts only toward the cumulative column. The February receipts,
    // 1000.00 on the bank and 250.50 on the cash, give a month of 1250.50 and a cumulative of
    // 4250.50.
    receber(101, 1, QDate(2017, 1, 10), 3000.0, "IPTU JANEIRO", "102340", 2);
    receber(102, 1, QDate(2017, 2, 10), 1000.0, "IPTU", "102340", 2);
    receber(103, 1, QDate(2017, 2, 11), 250.5, "IPTU NO CAIXA", "1", 1);
    // Ficha 2 has receipts in January only, so its rubric has no lines at all in REC0217.
    receber(104, 2, QDate(2017, 1, 15), 800.0, "RENDIMENTOS DE JANEIRO", "204561", 3);
    // FUNDEB on one account with two sources: 800000.00 and 200000.00 make the month's 1000000.00,
    // written as one record 11 and record 12 pair per source.
    receber(105, 3, QDate(2017, 2, 5), 800000.0, "FUNDEB 60", "204561", 3);
    receber(106, 3, QDate(2017, 2, 5), 200000.0, "FUNDEB 40", "204561", 4);
    // Deduction receipts are negative. 150000.00 in January and 160000.00 in February give a
    // record 10 month of 160000,00 and a cumulative of 310000,00.
    receber(107, 4, QDate(2017, 1, 10), -150000.0, QStringLiteral("DEDUÇÃO JANEIRO"), "102340", 2);
    receber(108, 4, QDate(2017, 2, 10), -160000.0, QStringLiteral("DEDUÇÃO FEVEREIRO"), "102340", 2);
    receber(109, 5, QDate(2017, 2, 20), 75.25, "OUTRAS", "102340", 2);
    // These negative receipts of a non-deduction rubric go to ARE, whose record 10 holds their
    // sum, 500,00. REC's FUNDEB month stays 1000000,00.
    receber(110, 3, QDate(2017, 2, 25), -300.0, QStringLiteral("ANULAÇÃO FUNDEB 60"), "204561", 3);
    receber(111, 3, QDate(2017, 2, 25), -200.0, QStringLiteral("ANULAÇÃO FUNDEB 40"), "204561", 4);
    // Returned deduction: counts neither as revenue nor as an annulment.
    receber(112, 4, QDate(2017, 2, 26), 5000.0, QStringLiteral("ESTORNO DE DEDUÇÃO"), "102340", 2);
    // Ficha 7 belongs to empresa 2 and ficha 8 is extra-budget, so neither appears in REC.
    // ChavesDosLancamentosDoDiario also expects no key for receipt 113.
    receber(113, 7, QDate(2017, 2, 10), 99.0, QStringLiteral("CÂMARA"), "102340", 2);
    receber(114, 8, QDate(2017, 2, 10), 88.0, "EXTRA", "102340", 2);
    // This March receipt falls after the month, so it enters neither the month nor the cumulative
    // amount of REC0217.
    receber(115, 1, QDate(2017, 3, 1), 7000.0, QStringLiteral("IPTU MARÇO"), "102340", 2);
}

// The fixture for the Anexo II revenue files. banco, estado, pasta and gera come from
// MunicipioFixture, and each test starts from the data and court tables written in SetUp.
class AnexoIIReceita : public test::MunicipioFixture
{
protected:
    void SetUp() override
    {
        Preparar(Anexo::II);
        // When Preparar leaves no database, the rest of the setup is skipped.
        if (!banco)
            return;
        PreencherReceitas(*banco);
        // PastaTabelasTce is pointed at a tce folder under the fixture's folder, and the folder is
        // created before the tables are written into it.
        estado.PastaTabelasTce = pasta.filePath(QStringLiteral("tce"));
        QDir().mkpath(estado.PastaTabelasTce);
        GravarTabelasTce(estado.PastaTabelasTce);
        // Both files enter CheckTXT with two true flags. ArquivoDesmarcadoNaoEhCriado clears them
        // through Marcar, and then neither file is written.
        for (const char* item :
            { "REC   - ARQUIVO DAS RECEITAS DO ORÇAMENTO", "ARE   - ARQUIVO DE ANULAÇÃO DE RECEITAS" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
        // The funding-source comparison is created before any file is generated. Comparativo reads
        // its rows from CdsFR after Rec or Are.
        gera->CriarARQ_FR_Comparativo();
    }

    // Both helpers pass the given organ and unit "1" to a generator, which gives the "0101" after
    // the record type in every expected line. The empty-organ case passes an empty string here.
    void Rec(const QString& orgao = QStringLiteral("1"))
    {
        ANEXO_II_REC(Contexto(orgao, QStringLiteral("1")));
    }
    void Are(const QString& orgao = QStringLiteral("1"))
    {
        ANEXO_II_ARE(Contexto(orgao, QStringLiteral("1")));
    }

    // The lines of a written file, decoded from Windows-1252.
    QStringList Linhas(const QString& nome)
    {
        // Windows-1252 is a single-byte encoding, so each decoded character is one byte of the
        // file. The accented names then compare as QStrings, and line sizes compare directly to
        // the layout widths.
        QStringDecoder windows1252("windows-1252");
        QStringList linhas;
        for (const QByteArray& linha : test::LinhasDoArquivo(Conteudo(nome)))
            linhas << windows1252.decode(linha);
        return linhas;
    }

    // Walks the whole error log from its first record and returns every entry, in log order, for
    // an exact comparison.
    QList<Entrada> Entradas()
    {
        QList<Entrada> entradas;
        ClientDataSet& log = gera->CdsLog();
        for (log.First(); !log.Eof(); log.Next())
            entradas.append({ log.FieldByName(QStringLiteral("STATUS")).AsString(),
                log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString(),
                log.FieldByName(QStringLiteral("ARQUIVO")).AsString(),
                log.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                log.FieldByName(QStringLiteral("RESOLVER")).AsString(),
                log.FieldByName(QStringLiteral("REGISTRO")).AsInteger() });
        return entradas;
    }

    // Every line of the file as wide as its layout.
    void VerificarLargura(const QString& nome, int largura)
    {
        const QStringList linhas = Linhas(nome);
        EXPECT_FALSE(linhas.isEmpty()) << nome.toStdString();
        for (int i = 0; i < linhas.size(); ++i)
            EXPECT_EQ(linhas[i].size(), largura) << nome.toStdString() << " linha " << i + 1;
        // Beyond the decoded widths, the generator's own count of lines outside the layout must
        // also be zero.
        EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
    }

    // The funding-source comparison's rows: key and the REC and ARE amounts.
    QStringList Comparativo()
    {
        QStringList linhas;
        // Walks CdsFR from its first row. Each row becomes its seven key fields plus the REC and
        // ARE totals with two decimals, joined by |, e.g.
        // 001|0789|000000010234|0|1|ENT|100000|1000.00|0.00.
        ClientDataSet& fr = gera->CdsFR;
        for (fr.First(); !fr.Eof(); fr.Next()) {
            QStringList campos;
            for (const char* campo :
                { "BANCO", "AGENCIA", "CONTA", "DIGVERIF", "TIPOCONTA", "TIPO", "FONTERECURSO" })
                campos << fr.FieldByName(QLatin1String(campo)).AsString();
            campos << QString::number(fr.FieldByName(QStringLiteral("REC")).AsFloat(), 'f', 2)
                   << QString::number(fr.FieldByName(QStringLiteral("ARE")).AsFloat(), 'f', 2);
            linhas << campos.join(QLatin1Char('|'));
        }
        return linhas;
    }
};

// NomeIptu lacks the trailing blank of the court table's name; texto pads both to the same 100
// characters.
const QString NomeIptu = QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA");
const QString NomeFundeb = QStringLiteral("TRANSFERÊNCIAS DO FUNDEB");
const QString NomeDeducao = QStringLiteral("DEDUÇÃO DA COTA-PARTE DO FPM PARA O FUNDEB");
// Bank 001, agency 0789, account 102340 as 000000010234 with check digit 0, and type 01 make the
// 22 account characters of records 11 and 12: 3+4+12+1+2. They match the first comparison row.
const QString ContaBB = QStringLiteral("0010789000000010234001");
// The cash account: 3+4+12+1 = 20 nines, then type 03, as in the comparison row
// 999|9999|999999999999|9|3.
const QString Caixa = QString(20, QLatin1Char('9')) + QStringLiteral("03");
// Account 204561 at bank 104, agency 1234, written as 000000020456 with check digit 1 and type 01.
const QString ContaCef = QStringLiteral("1041234000000020456101");
const QString ResolverRubrica = QStringLiteral(
    "Configurações - Config. Receitas - Procure o Código de Receita e Altere para um válido.");

// The month's revenue as the court reads it: a rubric on two accounts (10, 11, 12, 11, 12);
// one account receiving a rubric from two sources (one 11 with the sum, two 12); the deduction
// rubric written with positive amounts; a rubric with receipts but no forecast written with a
// forecast of zero and, its suite rubric not being analytic, without accounts; a rubric with
// a forecast and receipts in January only not written at all.
TEST_F(AnexoIIReceita, RecDoMes)
{
    Rec();
    // Record 10 holds the type, organ and unit as 01 each, the nine-position rubric, the name in
    // 100 characters, then the forecast, month and cumulative amounts of 13 characters each, and a
    // six-digit sequence: 15+100+39+6 = 160. Records 11 and 12 repeat the first 15 characters, and
    // record 12 adds the six-character source before its amount.
    const QStringList esperado {
        "100101011120200" + texto(NomeIptu, 100)
            + "0001200000,00"
              "0000001250,50"
              "0000004250,50"
              "000001",
        "110101011120200" + ContaBB + "0000001000,00" + brancos(104) + "000002",
        "120101011120200" + ContaBB
            + "100000"
              "0000001000,00"
            + brancos(98) + "000003",
        "110101011120200" + Caixa + "0000000250,50" + brancos(104) + "000004",
        "120101011120200" + Caixa
            + "100000"
              "0000000250,50"
            + brancos(98) + "000005",
        "100101017240100" + texto(NomeFundeb, 100)
            + "0004800000,00"
              "0001000000,00"
              "0001000000,00"
              "000006",
        "110101017240100" + ContaCef + "0001000000,00" + brancos(104) + "000007",
        "120101017240100" + ContaCef
            + "118000"
              "0000800000,00"
            + brancos(98) + "000008",
        "120101017240100" + ContaCef
            + "119000"
              "0000200000,00"
            + brancos(98) + "000009",
        "100101917210102" + texto(NomeDeducao, 100)
            + "0001920000,00"
              "0000160000,00"
              "0000310000,00"
              "000010",
        "110101917210102" + ContaBB + "0000160000,00" + brancos(104) + "000011",
        "120101917210102" + ContaBB
            + "100000"
              "0000160000,00"
            + brancos(98) + "000012",
        "100101019909900" + texto(QStringLiteral("OUTRAS RECEITAS CORRENTES"), 100)
            + "0000000000,00"
              "0000000075,25"
              "0000000075,25"
              "000013",
        "99" + brancos(152) + "000014",
    };
    EXPECT_EQ(Linhas(QStringLiteral("REC0217.TXT")), esperado);
    // The untouched fixture logs nothing.
    EXPECT_EQ(Entradas(), QList<Entrada>());
    VerificarLargura(QStringLiteral("REC0217.TXT"), 160);
    // Only REC is listed, since only Rec ran here, and it ends in ComSucesso.
    ASSERT_EQ(gera->LstArqs().size(), 1);
    EXPECT_EQ(gera->LstArqs().at(0).Arquivo, QStringLiteral("REC0217.TXT"));
    EXPECT_EQ(gera->LstArqs().at(0).Estado, EstadoArquivo::ComSucesso);

    // Receipts enter their account and source; the deduction leaves it.
    const QStringList comparativo {
        "001|0789|000000010234|0|1|ENT|100000|1000.00|0.00",
        "999|9999|999999999999|9|3|ENT|100000|250.50|0.00",
        "104|1234|000000020456|1|1|ENT|118000|800000.00|0.00",
        "104|1234|000000020456|1|1|ENT|119000|200000.00|0.00",
        "001|0789|000000010234|0|1|SAI|100000|160000.00|0.00",
    };
    // Receipts enter as ENT rows per account and source with their REC totals. The deduction's
    // February 160000.00 leaves as SAI. January receipts and the returned deduction add nothing.
    EXPECT_EQ(Comparativo(), comparativo);
}

// One annulled rubric on one account with two sources: 10, 11, 12, 11, 12. A returned
// deduction (a positive receipt of a deduction rubric) is no annulment.
TEST_F(AnexoIIReceita, AreDoMes)
{
    Are();
    // The organ, the unit and the nine-position FUNDEB rubric, shared by every ARE line after its
    // record type.
    const QString inicio = QStringLiteral("0101017240100");
    // ARE lines are 289 characters wide, and record 10 puts the amount before a 255-character
    // name: 2+13+13+255+6. The 500,00 is the sum of both annulments, and each source's annulment
    // gets its own record 11 and record 12 pair.
    const QStringList esperado {
        "10" + inicio + "0000000500,00" + texto(NomeFundeb, 255) + "000001",
        "11" + inicio + ContaCef + "0000000300,00" + brancos(233) + "000002",
        "12" + inicio + ContaCef
            + "118000"
              "0000000300,00"
            + brancos(227) + "000003",
        "11" + inicio + ContaCef + "0000000200,00" + brancos(233) + "000004",
        "12" + inicio + ContaCef
            + "119000"
              "0000000200,00"
            + brancos(227) + "000005",
        "99" + brancos(281) + "000006",
    };
    EXPECT_EQ(Linhas(QStringLiteral("ARE0217.TXT")), esperado);
    EXPECT_EQ(Entradas(), QList<Entrada>());
    VerificarLargura(QStringLiteral("ARE0217.TXT"), 289);
    // Annulments appear as SAI rows, with amounts only in the ARE column.
    const QStringList comparativo {
        "104|1234|000000020456|1|1|SAI|118000|0.00|300.00",
        "104|1234|000000020456|1|1|SAI|119000|0.00|200.00",
    };
    EXPECT_EQ(Comparativo(), comparativo);
}

TEST_F(AnexoIIReceita, SemMovimentoSoOTrailer)
{
    // Entity 3 has none of the fixture's receipts, so each file holds only its trailer, numbered
    // 000001 and ended by CR LF.
    estado.CodENTIDADE = QStringLiteral("3");
    Rec();
    Are();
    EXPECT_EQ(Conteudo(QStringLiteral("REC0217.TXT")), "99" + QByteArray(152, ' ') + "000001\r\n");
    EXPECT_EQ(Conteudo(QStringLiteral("ARE0217.TXT")), "99" + QByteArray(281, ' ') + "000001\r\n");
    // With nothing to report, the first listed file is marked NenhumaInformacao rather than
    // ComSucesso, and no check logs an entry.
    EXPECT_EQ(gera->LstArqs().at(0).Estado, EstadoArquivo::NenhumaInformacao);
    EXPECT_EQ(Entradas(), QList<Entrada>());
}

TEST_F(AnexoIIReceita, ArquivoDesmarcadoNaoEhCriado)
{
    // Unmarked files are neither written nor listed.
    Marcar(QStringLiteral("REC"), false);
    Marcar(QStringLiteral("ARE"), false);
    Rec();
    Are();
    EXPECT_FALSE(Existe(QStringLiteral("REC0217.TXT")));
    EXPECT_FALSE(Existe(QStringLiteral("ARE0217.TXT")));
    EXPECT_TRUE(gera->LstArqs().isEmpty());
}

TEST_F(AnexoIIReceita, ContaNaFormaDoTribunal)
{
    // With the court-account switch the agency and account come from their court fields.
    banco->Execute(
        QStringLiteral("UPDATE DESCON SET AGENCIA_XML = '4321', CONTA_XML = '55667', DV_CONTA_XML = 'X' "
                       "WHERE CONTA = '204561'"));
    estado.ContaTce = QStringLiteral("S");
    Are();
    const QStringList linhas = Linhas(QStringLiteral("ARE0217.TXT"));
    ASSERT_EQ(linhas.size(), 6);
    // Characters 15 to 36 of records 11 and 12 hold the account built from the court fields: 104 +
    // 4321 + 000000055667 + X + 01.
    EXPECT_EQ(linhas[1].mid(15, 22), QStringLiteral("1044321000000055667X01"));
    EXPECT_EQ(linhas[2].mid(15, 22), QStringLiteral("1044321000000055667X01"));
}

TEST_F(AnexoIIReceita, ChavesDosLancamentosDoDiario)
{
    // The month's journal lines, each pointing at its receipt.
    ClientDataSet diario;
    // Each journal row points at a receipt's NLANC and carries the sequence used to ask for that
    // receipt's key.
    diario.AddField(QStringLiteral("RECEIT"), FieldType::Integer);
    diario.AddField(QStringLiteral("SEQUENCIA"), FieldType::Integer);
    diario.CreateDataSet();
    // Receipts 101 and 104 are from January and 113 is the chamber's, so sequences 6, 7 and 8 find
    // no line in REC0217.
    const QList<std::pair<int, int>> lancamentos { { 102, 1 }, { 103, 2 }, { 105, 3 }, { 108, 4 }, { 109, 5 },
        { 101, 6 }, { 104, 7 }, { 113, 8 } };
    for (const auto& [receita, sequencia] : lancamentos)
        diario.AppendRecord({ receita, sequencia });
    gera->DefinirCdsGerarLnc(&diario);

    // With vbCheckGerarPlanoConta off, no key is recorded.
    estado.vbCheckGerarPlanoConta = false;
    Rec();
    EXPECT_EQ(gera->CdsChaveLnc.RecordCount(), 0);

    estado.vbCheckGerarPlanoConta = true;
    Rec();
    // "01" and the record 10 of the receipt's rubric up to the rubric; January receipts and
    // the chamber's are not the city hall's receipts of the month.
    const QString iptu = QStringLiteral("01100101011120200");
    const QString fundeb = QStringLiteral("01100101017240100");
    const QString deducao = QStringLiteral("01100101917210102");
    const QString outras = QStringLiteral("01100101019909900");
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("1")).trimmed(), iptu);
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("2")).trimmed(), iptu);
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("3")).trimmed(), fundeb);
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("4")).trimmed(), deducao);
    EXPECT_EQ(gera->Obter_Chave_Arquivo(QStringLiteral("5")).trimmed(), outras);
    // A receipt outside the file gets just 00, compared here without trimming.
    for (const char* sequencia : { "6", "7", "8" })
        EXPECT_EQ(gera->Obter_Chave_Arquivo(QLatin1String(sequencia)), QStringLiteral("00")) << sequencia;
}

TEST_F(AnexoIIReceita, GrupoDaFonteEhOPrimeiroCaractere)
{
    // The group is tested as a value: a comma stands in the list "1,2" but is no group, so a
    // search for the character in that text took it for one.
    ASSERT_TRUE(QStringLiteral("1,2").contains(QLatin1Char(',')));
    // As the cases show, a source is accepted when it starts with group 1 or 2, even the
    // single-character "1". A comma, a blank, 3 or an empty text are rejected.
    const QList<std::pair<const char*, bool>> casos { { "100000", true }, { "218000", true },
        { ",00000", false }, { "300000", false }, { " 00000", false }, { "", false }, { "1", true } };
    for (const auto& [fonte, valido] : casos)
        EXPECT_EQ(GrupoFonteRecursoValido(QLatin1String(fonte)), valido) << fonte;
}

TEST_F(AnexoIIReceita, RubricaDeNovePosicoesEmCadaArquivo)
{
    // Eight positions get a leading zero in both files, and nine positions are kept. Ten positions
    // lose the last one in REC and the first one in ARE, as the Verificacoes messages also report.
    const QList<std::pair<const char*, std::pair<const char*, const char*>>> casos {
        { "11120200", { "011120200", "011120200" } },
        { "917210102", { "917210102", "917210102" } },
        { "1724010012", { "172401001", "724010012" } },
    };
    for (const auto& [rubrica, gravadas] : casos) {
        EXPECT_EQ(RubricaREC(QLatin1String(rubrica)), QLatin1String(gravadas.first)) << rubrica;
        EXPECT_EQ(RubricaARE(QLatin1String(rubrica)), QLatin1String(gravadas.second)) << rubrica;
    }
}

// A rubric missing from the court's table is written with its own name (its rubric's name in
// the suite): the name of the rubric checked before it (here the FUNDEB transfer) belongs to
// another rubric and would tell the court a wrong revenue.
TEST_F(AnexoIIReceita, RubricaAusenteGravadaComSeuProprioNome)
{
    // Ficha 5 gets a court code absent from the table; it is checked after the FUNDEB rubric, in
    // REC's order.
    banco->Execute(QStringLiteral("UPDATE RECDIS SET COD_MS = '19909999' WHERE FICHA = 5"));
    Rec();
    const QStringList linhas = Linhas(QStringLiteral("REC0217.TXT"));
    ASSERT_EQ(linhas.size(), 14);
    // Index 12 is the suite rubric's record 10, the last line before the trailer. Its name is the
    // suite's NOMRE, "OUTRAS RECEITAS".
    EXPECT_TRUE(linhas[12].startsWith(QStringLiteral("100101019909999")));
    EXPECT_EQ(linhas[12].mid(15, 100), texto(QStringLiteral("OUTRAS RECEITAS"), 100));
    EXPECT_EQ(linhas[5].mid(15, 100), texto(NomeFundeb, 100));
    EXPECT_NE(linhas[12].mid(15, 100), linhas[5].mid(15, 100));
    // The missing rubric is logged once, as an error with registro 1.
    const QList<Entrada> esperado { { "ERRO", "REC0217.TXT", QStringLiteral("Rubrica não Encontrada"),
        QStringLiteral("O Código da Receita \"19909999\" não foi encontrada na tabela de Receitas do TCE"),
        ResolverRubrica, 1 } };
    EXPECT_EQ(Entradas(), esperado);
}

// Each check of the two files: what the data lacks, and the exact entries logged. Every line
// still has its layout's width.
TEST_F(AnexoIIReceita, Verificacoes)
{
    // One check: the statements that break the fixture, which file to generate, the organ to pass,
    // and every log entry expected, in order.
    struct Caso
    {
        const char* nome;
        QStringList alteracoes;
        // The same flag chooses the width that the loop checks: 160 for REC, 289 for ARE.
        bool rec; // REC, else ARE
        QString orgao;
        QList<Entrada> entradas;
    };
    const QString rec = QStringLiteral("REC0217.TXT");
    const QString are = QStringLiteral("ARE0217.TXT");
    const QString um = QStringLiteral("1");
    const QString grupo = QStringLiteral("Código do Grupo da Fonte Recursos");
    const QString contaBB = QStringLiteral("conta bancária 001/0789/000000010234-0");
    const QString resolverContaBB = QStringLiteral("Corrigir em Contas > Conta Corrente > Manutenção (")
        + contaBB + QStringLiteral("): o leiaute do TCE admite no máximo 6 posições neste campo.");
    const QList<Caso> casos {
        { "dedução sem ficha de dedução",
            { "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO) VALUES ('9511000000', 'DEDUÇÃO FUNDEB', 10, "
              "'A')",
                "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, COD_MS, EXTRA) VALUES (9, '9511000000', 1, "
                "'917210102', "
                "'N')",
                "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CONTA, CONTAD) "
                "VALUES (120, 9, '2017-02-15', -10, 'DEDUÇÃO', '102340', 2)" },
            true, um,
            { { "ADVERTENCIA", rec, QStringLiteral("Codigo de Dedução"),
                QStringLiteral("O Nº Lançto de Receita: \"120\" esta sem informar a Ficha de Dedução."),
                QStringLiteral(
                    "CONTAS > Receitas > Lançamentos > Campo \"Retenção Referente a Ficha de Receita\""),
                1 } } },
        { "rubrica fora da tabela do tribunal", { "UPDATE RECDIS SET COD_MS = '11130500' WHERE FICHA = 1" },
            true, um,
            { { "ERRO", rec, QStringLiteral("Rubrica não Encontrada"),
                QStringLiteral(
                    "O Código da Receita \"11130500\" não foi encontrada na tabela de Receitas do TCE"),
                ResolverRubrica, 1 } } },
        { "rubrica sintética com valor", { "UPDATE RECDIS SET COD_MS = '1724' WHERE FICHA = 3" }, true, um,
            { { "ERRO", rec, QStringLiteral("Rubrica não pode aceitar Valor"),
                QStringLiteral(
                    "O Código da Receita \"1724\" não  pode aceitar valores por ser uma conta \"Sintética\""),
                QStringLiteral(
                    "Configurações - Config. Receitas - Procure o Código de Receita e Altere para uma "
                    "Conta Analitica."),
                1 } } },
        { "fonte incompleta", { "UPDATE DESCON_DETALHE SET FONCODIGO = NULL WHERE CONTAD = 2" }, true, um,
            { { "ERRO", rec, grupo,
                QStringLiteral(
                    "Os códigos das Fontes de Recursos da Conta \"102340\" precisam ser todos informados."),
                QStringLiteral("Contas > Conta Corrente > Manutenção"), 1 } } },
        { "grupo da fonte inexistente", { "UPDATE DESCON_DETALHE SET FONGRUPO = '3' WHERE CONTAD = 2" }, true,
            um,
            { { "ERRO", rec, grupo,
                QStringLiteral(
                    "O código do Grupo das Fontes de Recursos \"3\" não existe na tabela oficial do TCE"),
                QString(), 1 } } },
        { "vírgula no lugar do grupo", { "UPDATE DESCON_DETALHE SET FONGRUPO = ',' WHERE CONTAD = 2" }, true,
            um,
            { { "ERRO", rec, grupo,
                QStringLiteral(
                    "O código do Grupo das Fontes de Recursos \",\" não existe na tabela oficial do TCE"),
                QString(), 1 } } },
        { "especificação da fonte inexistente",
            { "UPDATE DESCON_DETALHE SET FONCODIGO = '77' WHERE CONTAD = 2" }, true, um,
            { { "ERRO", rec, QStringLiteral("Código da Especificação da Fonte Recursos"),
                QStringLiteral(
                    "O código da Especificação da Fonte de Recursos  \"77\" não existe na tabela oficial "
                    "do TCE"),
                QStringLiteral(
                    "Analise as Contas Bancárias e seus Cód. de Fontes de Recursos. Precisam ser válidos "
                    "conforme \"SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS\" do Layout."),
                1 } } },
        { "conta sem classificação", { "UPDATE DESCON SET CLASSPI = NULL WHERE CONTA = '102340'" }, true, um,
            { { "ERRO", rec, QStringLiteral("Tipo de Conta Corrente"),
                QStringLiteral("O Tipo da Conta Corrente \"102340\" da Empresa \"1\" não foi informado"),
                QStringLiteral(
                    "Contas > Conta Corrente > Manutenção > Campo Classificação das Contas Correntes"),
                1 } } },
        { "receita sem valor",
            { "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CONTA, CONTAD) "
              "VALUES (130, 1, '2017-02-12', NULL, 'IPTU', '102340', 2)" },
            true, um,
            { { "ERRO", rec, QStringLiteral("Valor da Receita"),
                QStringLiteral("O Lançamento de Receita \"130\" está sem valor e foi considerado como zero."),
                QStringLiteral("CONTAS > Receitas > Lançamentos > Campo Valor"), 1 } } },
        { "receita sem histórico", { "UPDATE RECEIT SET HISTO = NULL WHERE NLANC = 102" }, true, um,
            { { "ERRO", rec, QStringLiteral("Histórico da Receita"),
                QStringLiteral(
                    "O Lançamento de Receita \"102\" está sem histórico e o seu valor não foi somado nas "
                    "contas bancárias (registros 11 e 12) da rubrica."),
                QStringLiteral("CONTAS > Receitas > Lançamentos > Campo Histórico"), 1 } } },
        { "rubrica de dez posições no REC", { "UPDATE RECDIS SET COD_MS = '1112020001' WHERE FICHA = 1" },
            true, um,
            { { "ERRO", rec, QStringLiteral("Rubrica"),
                QStringLiteral(
                    "O Código da Receita \"1112020001\" tem 10 posições, mas o leiaute do TCE admite 9; no "
                    "arquivo REC foi gravado \"111202000\"."),
                ResolverRubrica, 1 } } },
        { "fonte mais longa que o campo", { "UPDATE DESCON_DETALHE SET FONCODIGO = '0001' WHERE CONTAD = 2" },
            true, um,
            // The account's source is written on two lines of the file: each emptied field is told.
            { { "ERRO", rec, QStringLiteral("Código da Fonte de Recursos"),
                  QStringLiteral(
                      "O valor \"10001000\" do campo \"Código da Fonte de Recursos\" excede a "
                      "largura do campo (6 posições) e o campo foi gravado vazio na linha 3. Origem: ")
                      + contaBB + u'.',
                  resolverContaBB, 3 },
                { "ERRO", rec, QStringLiteral("Código da Fonte de Recursos"),
                    QStringLiteral(
                        "O valor \"10001000\" do campo \"Código da Fonte de Recursos\" excede a "
                        "largura do campo (6 posições) e o campo foi gravado vazio na linha 12. Origem: ")
                        + contaBB + u'.',
                    resolverContaBB, 12 } } },
        { "órgão vazio", {}, false, QString(),
            { { "ERRO", are, QStringLiteral("Código do Órgão"),
                QStringLiteral("O código do órgão não pode ser vazio"),
                QStringLiteral("SICOM > Configurações > Entidade > Campo Órgão "), 1 } } },
        { "especificação da receita vazia", { "UPDATE RECDIS SET COD_MS = '17240199' WHERE FICHA = 3" },
            false, um,
            { { "ERRO", are, QStringLiteral("Especificação"),
                QStringLiteral("A especificação da receita é de preenchimento obrigatório"), QString(),
                1 } } },
        { "fonte vazia na anulação", { "UPDATE DESCON_DETALHE SET FONCODIGO = NULL WHERE CONTAD = 3" }, false,
            um,
            { { "ERRO", are, QStringLiteral("Códigos da Fonte de Recurso"),
                QStringLiteral("O código da Fonte de Recurso não pode ser vazio. Conta: \"204561\" "),
                QStringLiteral("Contas > Conta Corrente > Manutenção > Fonte de Recurso "), 3 } } },
        { "fonte curta na anulação", { "UPDATE DESCON_DETALHE SET FONCODIGO = '0' WHERE CONTAD = 4" }, false,
            um,
            { { "ERRO", are, QStringLiteral("Códigos da Fonte de Recurso"),
                QStringLiteral("O código da Fonte de Recurso é inválido. Conta: \"204561\" "),
                QStringLiteral("Contas > Conta Corrente > Manutenção > Fonte de Recurso "), 3 } } },
        { "conta sem classificação na anulação", { "UPDATE DESCON SET CLASSPI = '' WHERE CONTA = '204561'" },
            false, um,
            { { "ERRO", are, QStringLiteral("Tipo de Conta Corrente"),
                QStringLiteral("O Tipo da Conta Corrente \"204561\" da Empresa \"1\" não foi informado"),
                QStringLiteral(
                    "Contas > Conta Corrente > Manutenção > Campo Classificação das Contas Correntes"),
                2 } } },
        { "rubrica de dez posições no ARE", { "UPDATE RECDIS SET COD_MS = '1724010012' WHERE FICHA = 3" },
            false, um,
            { { "ERRO", are, QStringLiteral("Rubrica"),
                QStringLiteral(
                    "O Código da Receita \"1724010012\" tem 10 posições, mas o leiaute do TCE admite 9; no "
                    "arquivo ARE foi gravado \"724010012\"."),
                ResolverRubrica, 1 } } },
    };
    // Each case runs under its name, so a failure names the case.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Refilling the tables undoes the previous case's statements. The court tables in the
        // folder stay as SetUp wrote them.
        PreencherReceitas(*banco);
        for (const QString& alteracao : caso.alteracoes)
            banco->Execute(alteracao);
        // A fresh log per case means only this run's entries are compared.
        NovoLog();
        if (caso.rec)
            Rec(caso.orgao);
        else
            Are(caso.orgao);
        EXPECT_EQ(Entradas(), caso.entradas);
        // Even with bad data every line keeps its width: 160 for REC, 289 for ARE.
        VerificarLargura(caso.rec ? rec : are, caso.rec ? 160 : 289);
    }
}

// What the lines carry when the data is bad: nothing widens a line, an account without class
// is written with no other account's data, a ten-position rubric is cut as each file says.
TEST_F(AnexoIIReceita, LinhasComDadosRuins)
{
    // Three bad values at once: the BB account without class, FUNDEB with a ten-position code, and
    // the cash IPTU receipt without an amount.
    banco->Execute(QStringLiteral("UPDATE DESCON SET CLASSPI = NULL WHERE CONTA = '102340'"));
    banco->Execute(QStringLiteral("UPDATE RECDIS SET COD_MS = '1724010012' WHERE FICHA = 3"));
    banco->Execute(QStringLiteral("UPDATE RECEIT SET VAREC = NULL WHERE NLANC = 103"));
    Rec();
    const QStringList linhas = Linhas(QStringLiteral("REC0217.TXT"));
    // There are two lines fewer than the fixture's 14, and index 3 is already FUNDEB's record 10,
    // so IPTU keeps only its BB pair.
    ASSERT_EQ(linhas.size(), 12);
    // IPTU: the cash receipt without amount counts zero; the account without class gets no
    // bank data of its own, and none of the account normalised before it.
    EXPECT_EQ(linhas[0].mid(115, 39),
        QStringLiteral("0001200000,00"
                       "0000001000,00"
                       "0000004000,00"));
    // Nineteen zeros, a blank check digit and 00 fill the 22 account characters of the account
    // without class.
    EXPECT_EQ(linhas[1].mid(15, 22), QString(19, QLatin1Char('0')) + QStringLiteral(" 00"));
    // The following record 12 still carries source 100000 after that blank account.
    EXPECT_EQ(linhas[2].mid(15, 28), QString(19, QLatin1Char('0')) + QStringLiteral(" 00100000"));
    // The ten-position code 1724010012 is written in REC as 172401001.
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("100101172401001")));
    VerificarLargura(QStringLiteral("REC0217.TXT"), 160);

    Are();
    const QStringList anulacao = Linhas(QStringLiteral("ARE0217.TXT"));
    ASSERT_EQ(anulacao.size(), 6);
    // In ARE the same code is written as 724010012.
    EXPECT_TRUE(anulacao[0].startsWith(QStringLiteral("100101724010012")));
    VerificarLargura(QStringLiteral("ARE0217.TXT"), 289);
}

// The court may write its codes with "." separators: the lines' digits-only codes still find
// them, with their names and kinds.
TEST_F(AnexoIIReceita, TabelaDoTribunalComCodigosPontuados)
{
    // Reloads the table written in SetUp and rewrites each code of six or more characters as four
    // digits, a dot, two digits, a dot and the rest. 11120200 becomes 1112.02.00 and 917210102
    // becomes 9172.10.102, while 1724 stays as it is.
    const QString caminho = QDir(estado.PastaTabelasTce).filePath(QStringLiteral("MS_Receitas_2017.XML"));
    ClientDataSet receitas;
    receitas.LoadFromFile(caminho);
    for (receitas.First(); !receitas.Eof(); receitas.Next()) {
        const QString codigo = receitas.FieldByName(QStringLiteral("CODIGO")).AsString();
        receitas.Edit();
        receitas.FieldByName(QStringLiteral("CODIGO"))
            .SetValue(
                codigo.size() < 6 ? codigo : codigo.left(4) + u'.' + codigo.mid(4, 2) + u'.' + codigo.mid(6));
        receitas.Post();
    }
    // The edits are merged into the data before SaveToFile, so the dotted codes are what the
    // generator reads.
    receitas.MergeChangeLog();
    receitas.SaveToFile(caminho);
    Rec();
    const QStringList linhas = Linhas(QStringLiteral("REC0217.TXT"));
    // The lookups still succeed: all 14 lines are written, records 10 carry the court's names, and
    // nothing is logged.
    ASSERT_EQ(linhas.size(), 14);
    EXPECT_EQ(linhas[0].mid(15, 100), texto(NomeIptu, 100));
    EXPECT_EQ(linhas[9].mid(15, 100), texto(NomeDeducao, 100));
    EXPECT_EQ(Entradas(), QList<Entrada>());
}

TEST_F(AnexoIIReceita, TabelaDoTribunalAusente)
{
    // Without the revenue table, Rec throws and no REC file is left behind.
    QFile::remove(QDir(estado.PastaTabelasTce).filePath(QStringLiteral("MS_Receitas_2017.XML")));
    EXPECT_ANY_THROW(Rec());
    EXPECT_FALSE(Existe(QStringLiteral("REC0217.TXT")));
}

// A field check names the row its value comes from and the screen where it is corrected: organ
// and unit are the entity's, the rubric's code its revenue lines', an account's source the
// account's.
TEST_F(AnexoIIReceita, ChecagemDeCampoNomeiaALinhaEAJanela)
{
    // One non-numeric value per case: the field it lands in, the value as read and as written, its
    // origin, and the screen named for correcting it.
    struct Caso
    {
        const char* nome;
        bool anulacao;
        const char* alteracao;
        QString orgao, campo, valor, gravado, origem, janela;
    };
    const QString conta = QStringLiteral("conta bancária 104/1234/000000020456-1");
    const QString manutencao = QStringLiteral("Contas > Conta Corrente > Manutenção");
    // Rubric 1724O100 is padded to nine as 01724O100. Source X8 on CONTAD 3 makes 1X8000 in both
    // files. The organ O1 is passed directly, so that case has an empty statement and none is run.
    const QList<Caso> casos {
        { "rubrica", false, "UPDATE RECDIS SET COD_MS = '1724O100' WHERE FICHA = 3", QStringLiteral("1"),
            QStringLiteral("Rubrica"), "1724O100", "01724O100", QStringLiteral("rubrica 1724O100"),
            QStringLiteral("SICOM > Configurações > Config. Receitas") },
        { "fonte da conta", false, "UPDATE DESCON_DETALHE SET FONCODIGO = 'X8' WHERE CONTAD = 3",
            QStringLiteral("1"), QStringLiteral("Código da Fonte de Recursos"), "1X8000", "1X8000", conta,
            manutencao },
        { "fonte da conta na anulacao", true, "UPDATE DESCON_DETALHE SET FONCODIGO = 'X8' WHERE CONTAD = 3",
            QStringLiteral("1"), QStringLiteral("Código da Fonte de Recursos"), "1X8000", "1X8000", conta,
            manutencao },
        { "orgao da entidade", true, "", QStringLiteral("O1"), QStringLiteral("Código do Órgão"), "O1", "O1",
            QStringLiteral("entidade 1"), QStringLiteral("SICOM > Configurações > Entidade") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PreencherReceitas(*banco);
        if (*caso.alteracao)
            banco->Execute(QString::fromLatin1(caso.alteracao));
        // Recreates the log so entries from earlier cases are gone.
        gera->LogErros().Recriar();
        if (caso.anulacao)
            Are(caso.orgao);
        else
            Rec(caso.orgao);
        // Keeps only the entries for this field, with registro zeroed, since the value may sit on
        // several records.
        QList<Entrada> doCampo;
        for (const Entrada& entrada : Entradas())
            if (entrada.campo == caso.campo)
                doCampo << Entrada { entrada.status, entrada.arquivo, entrada.campo, entrada.descricao,
                    entrada.resolver, 0 };
        // test::NaoNumerico builds the expected description and resolution for a non-numeric field
        // from its value, written form, origin and window.
        const test::ChecagemComOrigem checagem
            = test::NaoNumerico(caso.campo, caso.valor, caso.gravado, caso.origem, caso.janela);
        const Entrada esperada { "ERRO",
            caso.anulacao ? QStringLiteral("ARE0217.TXT") : QStringLiteral("REC0217.TXT"), caso.campo,
            checagem.descricao, checagem.resolver, 0 };
        // The same value on several records is one entry.
        EXPECT_EQ(doCampo, QList<Entrada> { esperada });
    }
}

} // namespace

} // namespace anexo_ii_receita_test

} // namespace SICOM_UNITY_ID
