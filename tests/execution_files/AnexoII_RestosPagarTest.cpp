/*
 * Tests the Anexo II RSP file of restos a pagar movements, built from commitments (DESPES), their
 * liquidations (DESSUB) and payments (RATEIO_PAGAMENTO), with creditors (DESFOR) and budget lines
 * (DESDIS). The fixture seeds creditors and lines once per test. Each test then inserts its own
 * movements, picks the month with Mes and calls Gerar, which runs ANEXO_II_RSP and returns the
 * lines of RSPmmyy.TXT. Mes must come before Gerar, because the file name is read from
 * estado.MesAno. The log is checked for rejected values, and the output must not be written when a
 * value is too large.
 */
#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include "execution_files/AnexoII_RestosPagar.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

// The file's names apart from those of the other sources compiled with it in one batch.
namespace anexo_ii_restos_pagar_test {

namespace {

// Filler placed right after the two-character organ code in every identification block.
const QByteArray Zeros21(21, '0');

// Six-digit line counter that ends each record, e.g. 9 gives "000009".
QByteArray seq(int linha)
{
    return QByteArray::number(linha).rightJustified(6, '0');
}

// Pads a creditor name with spaces to the 50 positions the record reserves for it; longer names
// are not cut.
QByteArray nome(const char* texto)
{
    return QByteArray(texto).leftJustified(50, ' ');
}

// A commitment of the restos line, with what it moved this year.
struct Resto
{
    int pkemp = 1;
    int nempg = 15;
    QDate data = QDate(2016, 11, 5);
    double valor = 1000.00;
    double inicial = 1200.00;
    int credor = 1;
    QVariant cfproAnt = QStringLiteral("04.122.0001.2001");
    QVariant catecAnt = QStringLiteral("3.3.90.39.00");
    // A default QVariant leaves the column unset, so the file falls back to catecAnt and to the
    // unit taken from codloAnt.
    QVariant catecAnt2;
    QVariant codloAnt = QStringLiteral("010203");
    QVariant codUniMs;
    int ficha = 2;
};

// Every test sees two creditors and three lines, 1 and 2 of entity 1 and 3 of entity 2. It adds
// its own movements before generating.
class RestosPagar : public test::MunicipioFixture
{
protected:
    void SetUp() override
    {
        Preparar(Anexo::II);
        // Seeding on top of a failed preparation would only add failures that hide the real one.
        if (HasFatalFailure())
            return;
        estado.CheckTXT.append(
            { QStringLiteral("RSP   - ARQUIVO DOS MOVIMENTOS DE RESTOS A PAGAR"), true, true });
        // All five tables are emptied so that each expected file reflects only the rows the test
        // itself inserts.
        for (const char* tabela : { "RATEIO_PAGAMENTO", "DESSUB", "DESPES", "DESDIS", "DESFOR" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        const QString credor = QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (?, ?)");
        banco->Execute(credor, { 1, "PAPELARIA CENTRAL LTDA" });
        banco->Execute(credor, { 2, "CONSTRUTORA HORIZONTE LTDA" });
        const QString linha
            = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (?, ?, 'N', ?)");
        banco->Execute(linha, { 1, 1, "522110100" }); // the year's budget
        banco->Execute(linha, { 2, 1, "321110100" }); // restos a pagar
        banco->Execute(linha, { 3, 2, "321110100" }); // the chamber's restos
    }

    // Every commitment is inserted with TPEM 'OR'. Unset QVariant fields are bound as they are.
    void Inserir(const Resto& r)
    {
        banco->Execute(
            QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAORIGINAL, CODIF, "
                           "CFPRO_ANT, CATEC_ANT, CATEC_ANT2, CODLO_ANT, CODUNI_MS) "
                           "VALUES (?, ?, 'OR', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { r.pkemp, r.nempg, r.ficha, r.data, r.valor, r.inicial, r.credor, r.cfproAnt, r.catecAnt,
                r.catecAnt2, r.codloAnt, r.codUniMs });
    }

    // NUMSUB is fixed at 1, so each payment belongs to liquidation 1 of its commitment. The id
    // must differ between the payments of one test.
    void Pagar(int pkemp, int id, double valor, const QDate& data)
    {
        banco->Execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, VALOR, DTLAN) "
                                      "VALUES (?, ?, 1, ?, ?)"),
            { id, pkemp, valor, data });
    }

    void Liquidar(int pkemp, int numsub, double valor, const QDate& data)
    {
        banco->Execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, ?, ?, ?)"),
            { pkemp, numsub, data, valor });
    }

    // The year is fixed at 17, so Mes(3) gives Mes "03", MesAno "0317" and the file RSP0317.TXT.
    void Mes(int mes)
    {
        estado.Mes = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        estado.MesAno = estado.Mes + QStringLiteral("17");
    }

    // The organ is passed through Contexto, and an empty string is how the tests give an entity
    // with no organ.
    QList<QByteArray> Gerar(const QString& orgao = QStringLiteral("1"))
    {
        ANEXO_II_RSP(Contexto(orgao, QStringLiteral("1")));
        return test::LinhasDoArquivo(Conteudo(QStringLiteral("RSP%1.TXT").arg(estado.MesAno)));
    }

    // Four restos: of 2016 without movement (A), of 2015 with its second former category and its
    // own court unit, liquidated in March (B), of 2016 paid in March (C) and without former
    // classification (D); and a commitment of the year on the restos line (never written).
    void Cenario()
    {
        // A is liquidated and paid never, so it moves in no month.
        Inserir({}); // A
        Resto b;
        b.pkemp = 2;
        b.nempg = 7;
        b.data = QDate(2015, 6, 30);
        b.catecAnt2 = QStringLiteral("3.3.90.30.00");
        b.codUniMs = QStringLiteral("5");
        b.credor = 2;
        // Original and current values are equal here, so B's record 10 shows 800,00 twice.
        b.valor = b.inicial = 800.00;
        Inserir(b);
        Liquidar(2, 1, 500.00, QDate(2017, 3, 10));
        Resto c;
        c.pkemp = 3;
        c.nempg = 21;
        c.valor = c.inicial = 300.00;
        Inserir(c);
        // C's liquidation falls in 2016, so in 2017 only its March payment of 300 counts as
        // movement.
        Liquidar(3, 1, 300.00, QDate(2016, 12, 1));
        Pagar(3, 1, 300.00, QDate(2017, 3, 15));
        Pagar(3, 2, 999.00, QDate(2017, 2, 15)); // February's payment does not count in March
        Resto d;
        d.pkemp = 4;
        d.nempg = 30;
        // D's program is cleared, which is what empties the whole former classification in its
        // records.
        d.cfproAnt = QVariant();
        Inserir(d);
        Resto doAno;
        doAno.pkemp = 5;
        doAno.nempg = 1;
        doAno.data = QDate(2017, 1, 10);
        // Dated 2017 and on ficha 2, this commitment is paid in March yet appears in neither
        // month's expected file.
        Inserir(doAno);
        Pagar(5, 3, 1000.00, QDate(2017, 3, 20));
    }
};

// Positions 3 to 112 of records 10 and 12.
QByteArray identificacao(const QByteArray& dotacao, const char* empenho, const char* data, const char* credor)
{
    // 2 + 21 + 23 + 6 + 8 + 50 characters fill exactly the 110 positions from 3 to 112.
    return "01" + Zeros21 + dotacao + empenho + data + nome(credor);
}

// 23 characters built from resto A's former program, unit and category "3.3.90.39.00", which
// appears as 339039.
const QByteArray DotacaoA = "0001"
                            "01"
                            "04"
                            "122"
                            "2"
                            "001"
                            "339039"
                            "00";
// Differs from DotacaoA only where B sets codUniMs "5" (05) and catecAnt2 "3.3.90.30.00" (339030).
const QByteArray DotacaoB = "0001"
                            "05"
                            "04"
                            "122"
                            "2"
                            "001"
                            "339030"
                            "00"; // its own unit, second category

TEST_F(RestosPagar, JaneiroTodosComEncampacao)
{
    Cenario();
    // January writes every resto dated before the year, whether it moved or not, each followed by
    // its record 12.
    Mes(1);
    const QByteArray idB = identificacao(DotacaoB, "000007", "30062015", "CONSTRUTORA HORIZONTE LTDA");
    const QByteArray idA = identificacao(DotacaoA, "000015", "05112016", "PAPELARIA CENTRAL LTDA");
    const QByteArray idC = identificacao(DotacaoA, "000021", "05112016", "PAPELARIA CENTRAL LTDA");
    // Without former classification: "0", written as 23 zeros.
    const QByteArray idD = identificacao(QByteArray(23, '0'), "000030", "05112016", "PAPELARIA CENTRAL LTDA");
    const QByteArray vazio = "0000000000,00";
    // Every record is 157 characters long. Record 10 holds original value, current value and paid
    // in the month; record 12 holds "02", "01", "02", the original value and 20 spaces. The
    // expected order is B, A, C, D, and the trailer numbers the last line.
    const QList<QByteArray> esperado {
        "10" + idB
            + "0000000800,00"
              "0000000800,00"
            + vazio + seq(1),
        "12" + idB
            + "02"
              "01"
              "02"
              "0000000800,00"
            + QByteArray(20, ' ') + seq(2),
        "10" + idA
            + "0000001200,00"
              "0000001000,00"
            + vazio + seq(3),
        "12" + idA
            + "02"
              "01"
              "02"
              "0000001200,00"
            + QByteArray(20, ' ') + seq(4),
        "10" + idC
            + "0000000300,00"
              "0000000300,00"
            + vazio + seq(5),
        "12" + idC
            + "02"
              "01"
              "02"
              "0000000300,00"
            + QByteArray(20, ' ') + seq(6),
        "10" + idD
            + "0000001200,00"
              "0000001000,00"
            + vazio + seq(7),
        "12" + idD
            + "02"
              "01"
              "02"
              "0000001200,00"
            + QByteArray(20, ' ') + seq(8),
        "99" + QByteArray(149, ' ') + seq(9),
    };
    EXPECT_EQ(Gerar(), esperado);
    EXPECT_TRUE(Log().isEmpty());
    // Beyond matching the text, no produced line may stray from the record lengths of the layout.
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
}

TEST_F(RestosPagar, MarcoSoOsQueMoveram)
{
    Cenario();
    // Only B and C are expected. A and D did not move, C's February payment is left out, and the
    // 2017 commitment never appears.
    Mes(3);
    const QList<QByteArray> esperado {
        // Liquidated in March, not paid: zero in the month's payments.
        "10" + identificacao(DotacaoB, "000007", "30062015", "CONSTRUTORA HORIZONTE LTDA")
            + "0000000800,00"
              "0000000800,00"
              "0000000000,00"
            + seq(1),
        "10" + identificacao(DotacaoA, "000021", "05112016", "PAPELARIA CENTRAL LTDA")
            + "0000000300,00"
              "0000000300,00"
              "0000000300,00"
            + seq(2),
        "99" + QByteArray(149, ' ') + seq(3),
    };
    EXPECT_EQ(Gerar(), esperado);
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(RestosPagar, SemRestosSoTrailer)
{
    Mes(3);
    EXPECT_EQ(Gerar(), QList<QByteArray> { "99" + QByteArray(149, ' ') + seq(1) });
}

// Two commitments alike in every column the file names them by are one record: nothing written
// would tell them apart.
TEST_F(RestosPagar, IguaisNasColunasDescritivasSomam)
{
    Inserir({});
    Resto gemeo;
    gemeo.pkemp = 9;
    gemeo.valor = 50.00;
    gemeo.inicial = 60.00;
    // The twin matches A in every written column and differs only in pkemp and amounts.
    Inserir(gemeo);
    Pagar(1, 1, 10.00, QDate(2017, 3, 2));
    Pagar(9, 2, 5.00, QDate(2017, 3, 3));
    Mes(3);
    const QList<QByteArray> linhas = Gerar();
    ASSERT_EQ(linhas.size(), 2);
    // Positions 113 to 151 hold the sums 1200+60, 1000+50 and 10+5. With two lines in all, the
    // twins became one record.
    EXPECT_EQ(linhas[0].mid(112, 39),
        "0000001260,00"
        "0000001050,00"
        "0000000015,00");
}

TEST_F(RestosPagar, OrgaoVazioVaiAoLogEGravaALinha)
{
    Inserir({});
    Mes(1);
    // January with one resto gives records 10 and 12 and the trailer. The empty organ is written
    // as "00" and is logged, not fatal.
    const QList<QByteArray> linhas = Gerar(QString());
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].mid(2, 2), "00");
    EXPECT_EQ(Log(),
        (QList<test::EntradaLog> { { QStringLiteral("RSP0117.TXT"), QStringLiteral("Código do Órgão"),
            QStringLiteral("O código do órgão não pode ser vazio Origem: entidade 1."),
            QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): campo Órgão"), 1 } }));
}

// An amount no statement can hold stopped the run with the engine's English overflow text; the
// resto or its payment is now named in Portuguese, with the record and field it goes to.
TEST_F(RestosPagar, ValorImpossivelNomeiaOResto)
{
    // The field name and the 13-position width are filled in per case. The liquidation case uses
    // its own wording about a sum.
    const QString fim = QStringLiteral(" excede o maior valor que o campo \"%1\" do registro 10 do arquivo "
                                       "RSP0317.TXT (13 posições) admite.");
    struct Caso
    {
        const char* nome;
        const char* sql;
        double valor;
        QString linha;
    };
    // The payment case also sets ORDPG = 41, which is how the message can cite the payment order.
    // Its amount appears written out in full, while the others appear as 1e+300.
    const QList<Caso> casos {
        { "empenho 1e300", "UPDATE DESPES SET VADEM = ? WHERE PKEMP = 1", 1e300,
            QStringLiteral("O valor 1e+300 do Empenho \"15\" de 05/11/2016")
                + fim.arg(QStringLiteral("Valor do Empenho")) },
        { "valor original 1e300", "UPDATE DESPES SET VAORIGINAL = ? WHERE PKEMP = 1", 1e300,
            QStringLiteral("O valor original 1e+300 do Empenho \"15\" de 05/11/2016")
                + fim.arg(QStringLiteral("Valor Original")) },
        { "pagamento 1,2e17", "UPDATE RATEIO_PAGAMENTO SET VALOR = ?, ORDPG = 41", 1.2e17,
            QStringLiteral(
                "O valor 120000000000000000,00 do Pagamento de 15/03/2017 da Ordem de Pagamento 41 (da "
                "Liquidação 1 do Empenho \"15\" de 05/11/2016)")
                + fim.arg(QStringLiteral("Valor Pago no Mês")) },
        { "liquidação 1e300", "UPDATE DESSUB SET VADEM = ?", 1e300,
            QStringLiteral(
                "O valor 1e+300 da Liquidação 1 de 10/03/2017 do Empenho \"15\" de 05/11/2016 excede o "
                "maior valor que a soma \"Valor Liquidado no Mês\" do arquivo RSP0317.TXT admite.") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Creditors and lines from SetUp are kept; only movements are rebuilt, so each case starts
        // from A with a 500 liquidation and a 300 payment in March.
        for (const char* tabela : { "RATEIO_PAGAMENTO", "DESSUB", "DESPES" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        Inserir({});
        Liquidar(1, 1, 500.00, QDate(2017, 3, 10));
        Pagar(1, 1, 300.00, QDate(2017, 3, 15));
        // Each UPDATE has no key filter beyond pkemp 1, which is fine because only one row of each
        // table exists at this point.
        banco->Execute(QString::fromLatin1(caso.sql), { caso.valor });
        Mes(3);
        // A fresh log per case makes the single expected entry belong to this run alone.
        NovoLog();
        QString mensagem;
        try {
            // Called directly rather than through Gerar, since the file must not exist to be read.
            ANEXO_II_RSP(Contexto(QStringLiteral("1"), QStringLiteral("1")));
        } catch (const std::exception& erro) {
            mensagem = QString::fromUtf8(erro.what());
        }
        EXPECT_EQ(mensagem,
            QStringLiteral("O arquivo RSP0317.TXT não pôde ser gerado:\n") + caso.linha
                + QStringLiteral("\n\nCorrija o valor na base de dados e gere a remessa novamente."));
        ASSERT_EQ(Log().size(), 1);
        EXPECT_EQ(Log().first().descricao,
            caso.linha + QStringLiteral(" O arquivo não foi gerado. Origem: empenho 15 de 05/11/2016."));
        // A failed run must leave no partial RSP0317.TXT behind.
        EXPECT_FALSE(Existe(QStringLiteral("RSP0317.TXT")));
    }
}

// A field the court cannot read names the row it comes from and the window that corrects it: the
// entity's organ, the resto's former classification, its commitment and its creditor.
TEST_F(RestosPagar, CampoInvalidoNomeiaALinhaEAJanela)
{
    struct Caso
    {
        const char* nome;
        const char* sql;
        QString orgao, campo, descricao, resolver;
    };
    // Shared tail of the fix hint for the three numeric fields.
    const QString soNumeros = QStringLiteral("o leiaute do TCE admite somente números neste campo.");
    const QList<Caso> casos {
        { "orgao da entidade", nullptr, QStringLiteral("O1"), QStringLiteral("Código do Órgão"),
            QStringLiteral("O valor \"O1\" do campo numérico \"Código do Órgão\" tem caracteres que não são "
                           "dígitos e foi gravado como \"O1\". Origem: entidade 1."),
            QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): ") + soNumeros },
        { "categoria do resto", "UPDATE DESPES SET CATEC_ANT = '3.3.90.39.O0'", QStringLiteral("1"),
            QStringLiteral("Dotação Original"),
            QStringLiteral("O valor \"000101041222001339039O0\" do campo numérico \"Dotação Original\" tem "
                           "caracteres que não são dígitos e foi gravado como \"000101041222001339039O0\". "
                           "Origem: empenho 15/2016."),
            QStringLiteral("Corrigir em Configurações > Categ. Econ de Restos a Pagar (empenho "
                           "15/2016): ")
                + soNumeros },
        { "unidade anterior do empenho", "UPDATE DESPES SET CODLO_ANT = '01O203'", QStringLiteral("1"),
            QStringLiteral("Código da Unidade Anterior"),
            QStringLiteral(
                "O valor \"O2\" do campo numérico \"Código da Unidade Anterior\" tem caracteres que "
                "não são dígitos e foi gravado como \"O2\". Origem: empenho 15/2016."),
            QStringLiteral("Corrigir em Contas > Despesa > Empenho (empenho 15/2016): ") + soNumeros },
        { "nome do credor", "UPDATE DESFOR SET NOME = 'CAFÃ© CENTRAL LTDA' WHERE CODIF = 1",
            QStringLiteral("1"), QStringLiteral("Nome do Credor"),
            QStringLiteral(
                "O texto \"CAFÃ© CENTRAL LTDA\" do campo \"Nome do Credor\" está gravado na base de "
                "dados em UTF-8 (\"CAFé CENTRAL LTDA\") e o TCE o lerá como está, na linha 1. "
                "Origem: credor 1 do empenho 15/2016."),
            QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > Fornecedores (credor 1 do empenho "
                           "15/2016): regravar o texto com a acentuação correta.") },
    };
    Mes(1); // January sends every resto, and the takeover record 12 of those up to 2016
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Only the commitment and the creditor's name are restored. The organ comes from each
        // case's Gerar argument.
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        banco->Execute(QStringLiteral("UPDATE DESFOR SET NOME = 'PAPELARIA CENTRAL LTDA' WHERE CODIF = 1"));
        Inserir({});
        // The organ case has no SQL; its bad value "O1" travels through the Contexto instead.
        if (caso.sql)
            banco->Execute(QString::fromUtf8(caso.sql));
        NovoLog();
        // Exactly one record 12 must still be written, so an invalid field is logged without
        // stopping the file.
        ASSERT_EQ(test::RegistrosDoTipo(Gerar(caso.orgao), "12").size(), 1);
        // Entries are filtered by field name, and the whole log is printed if the count is wrong,
        // to show what was logged instead.
        const QList<test::EntradaDoLog> entradas = test::EntradasDoCampo(gera->CdsLog(), caso.campo);
        ASSERT_EQ(entradas.size(), 1) << ::testing::PrintToString(test::EntradasDoLog(gera->CdsLog()));
        EXPECT_EQ(entradas.first().descricao, caso.descricao);
        EXPECT_EQ(entradas.first().resolver, caso.resolver);
    }
}

} // namespace

} // namespace anexo_ii_restos_pagar_test

} // namespace SICOM_UNITY_ID
