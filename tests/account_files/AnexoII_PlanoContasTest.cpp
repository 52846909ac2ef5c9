/*
 * Tests the annex II chart-of-accounts file, PCT. The fixture seeds CONPLA_TCE for March with the
 * chart option on. Gerar runs ANEXO_II_PCT and reads back PCT plus MesAno plus .TXT, checking that
 * every line is 185 bytes and that none fell outside the layout. Registro11 and Registro12 rebuild
 * expected records so tests can compare whole files. Each test changes the database or the state
 * before calling Gerar.
 */
#include "account_files/ContasFixture.h"

#include "account_files/AnexoII_PlanoContas.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;

namespace {

class AnexoIIPlanoContas : public test::ContasFixture
{
protected:
    void SetUp() override
    {
        ContasFixture::SetUp();
        // Without a database from the base fixture, no rows are seeded and the test body runs
        // against nothing.
        if (!banco)
            return;
        estado.vbCheckGerarPlanoConta = true;
        // March matters: accounts whose sending month is 01 to 03 are written, so the tests expect
        // accounts from every month up to this one.
        Mes(3);
        // BALCO, title, kind, nature, level codes N1 to N6, court code, sending month, surplus indicator.
        const QString conta
            = QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, "
                             "CODIGO_TCE, ENVIADO_TCE, "
                             "IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const auto inserir
            = [&](const QString& balco, const QString& titulo, const char* tipo, const QVariant& natureza,
                  const QVariant& codigo, const QVariant& enviado, const QVariant& indicador = QVariant()) {
                  // Each level's code is the account's digits up to that level, zero-filled to nine.
                  const int fim[] = { 1, 2, 3, 4, 5, 7, 9 };
                  QVariantList valores { balco, titulo, QLatin1String(tipo), natureza };
                  // For BALCO 111110101, n = 7 gives 1111101 plus two zeros, 111110100, and n = 9
                  // gives the account itself, so N7 always equals BALCO here.
                  for (int n : fim)
                      valores << (balco.left(n) + QString(9 - n, QLatin1Char('0')));
                  // A missing indicator stays a null QVariant, so the column is stored as NULL;
                  // the expected records turn it into indicator '0'.
                  valores << codigo << enviado << indicador;
                  banco->Execute(conta, valores);
              };
        inserir("100000000", QStringLiteral("ATIVO"), "S", "D", "100000000", "01");
        inserir("110000000", QStringLiteral("ATIVO CIRCULANTE"), "S", QVariant(), "110000000", "01");
        inserir("111110100", QStringLiteral("CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL"), "A", "D",
            "111110100", "02");
        // The CR LF and the accent in this title are expected to come out as CAIXAGERAL UNICO in
        // record 12.
        inserir("111110101", QStringLiteral("CAIXA\r\nGERAL ÚNICO"), "A", "D", "111110101", "03", "F");
        // Four accounts follow that must not be written: null court code, blank court code, null
        // sending month and month N.
        inserir("121000000", QStringLiteral("SEM CÓDIGO DO TCE"), "S", "D", QVariant(), "01");
        inserir("122000000", QStringLiteral("CÓDIGO EM BRANCO"), "S", "D", " ", "01");
        inserir("131000000", QStringLiteral("SEM MÊS"), "S", "D", "131000000", QVariant());
        inserir("132000000", QStringLiteral("NÃO ENVIADA"), "S", "D", "132000000", "N");
        inserir("211110101", QStringLiteral("FORNECEDORES"), "A", "C", "211110101", "04", "P");
        inserir("218810101", QStringLiteral("INSS RETIDO"), "A", "C", "218810101", "02", "P");
        // The last synthetic account of the chart: no analytic account after it to take a nature from.
        inserir("300000000", QStringLiteral("VARIAÇÃO PATRIMONIAL DIMINUTIVA"), "S", QVariant(), "300000000",
            "02");
    }

    QList<QByteArray> Gerar()
    {
        ANEXO_II_PCT(Contexto(QStringLiteral("1"), QStringLiteral("1")));
        const QList<QByteArray> linhas
            = Linhas(QStringLiteral("PCT") + estado.MesAno + QStringLiteral(".TXT"));
        for (const QByteArray& linha : linhas)
            EXPECT_EQ(linha.size(), 185) << linha.toStdString();
        EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
        return linhas;
    }

    // Right-pads with zeros to thirty bytes, so "1" and "100000000" give the same code.
    static QByteArray Codigo(const QByteArray& conta) { return conta + QByteArray(30 - conta.size(), '0'); }

    static QByteArray Registro12(const QByteArray& conta, char indicador, const QByteArray& superior,
        const QByteArray& nivel, const QByteArray& descricao, char natureza, char tipo,
        const QByteArray& pcasp)
    {
        // Offsets: 1201 takes bytes 0 to 3, the code 4 to 33, the indicator 34, the superior 35 to
        // 64 and the level 65 to 66. The description is padded to 100 from byte 67, then come
        // nature and kind, the PCASP code at 169 and the indicator again at 178. That makes 179
        // bytes, plus a 6-digit sequence gives 185.
        return "1201" + Codigo(conta) + indicador
            + (superior.isEmpty() ? QByteArray(30, '0') : Codigo(superior)) + nivel + descricao
            + QByteArray(100 - descricao.size(), ' ') + natureza + tipo + pcasp + indicador;
    }

    static QByteArray Registro11(const char* nivelDigitos)
    {
        // The four digits are two for the level and two for its digit count, for example 0702.
        // With 1101 and 171 spaces that makes 179 bytes before the sequence.
        return "1101" + QByteArray(nivelDigitos) + QByteArray(171, ' ');
    }
};

// March sends every account of January to March again; a synthetic account without nature takes
// that of the next analytic account; the chart's last synthetic account, with none after it, and
// the accounts without court code or sending month are left out.
TEST_F(AnexoIIPlanoContas, MarcoReenviaOsMesesAnteriores)
{
    // One record 11 per level in use (1, 2, 6, 7), then records 12 in account order. Indicator F
    // maps to 1, P to 2 and none to 0. Sequence numbers run on from the header through the
    // trailer.
    const QList<QByteArray> esperado {
        "10012" + QByteArray(174, ' ') + "000001",
        Registro11("0101") + "000002",
        Registro11("0201") + "000003",
        Registro11("0602") + "000004",
        Registro11("0702") + "000005",
        Registro12("100000000", '0', "", "01", "ATIVO", 'D', 'S', "100000000") + "000006",
        Registro12("110000000", '0', "100000000", "02", "ATIVO CIRCULANTE", 'D', 'S', "110000000") + "000007",
        Registro12("111110100", '0', "111110000", "06", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL",
            'D', 'A', "111110100")
            + "000008",
        Registro12("111110101", '1', "111110100", "07", "CAIXAGERAL UNICO", 'D', 'A', "111110101") + "000009",
        Registro12("218810101", '2', "218810100", "07", "INSS RETIDO", 'C', 'A', "218810101") + "000010",
        "99" + QByteArray(177, ' ') + "000011",
    };
    EXPECT_EQ(Gerar(), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// A value the court cannot read names the row it came from and the window where it is corrected:
// the unit type is the entity's (one entry for every record), an account's codes the chart's
// correspondence.
TEST_F(AnexoIIPlanoContas, CampoNomeiaALinhaEAJanela)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao;
        QString campo;
        QStringList esperadas;
    };
    const Caso casos[] = {
        { "tipo da unidade", "UPDATE TABEMPRESA SET TIPO_TCE = 'O2' WHERE EMPRESA = 1",
            QStringLiteral("Tipo da Unidade"),
            { test::EntradaNaoNumerica("O2", "Tipo da Unidade", "entidade 1",
                QStringLiteral("SICOM > Configurações > Entidade")) } },
        { "conta do PCASP", "UPDATE CONPLA_TCE SET CODIGO_TCE = '21881O101' WHERE BALCO = '218810101'",
            QStringLiteral("Conta do PCASP"),
            { test::EntradaNaoNumerica("21881O101", "Conta do PCASP", "conta 218810101",
                QStringLiteral("SICOM > Cadastros > PCASP")) } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The database keeps each case's change, so both fields are reset before the next case
        // applies its own.
        banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE = '1' WHERE EMPRESA = 1"));
        banco->Execute(QStringLiteral("UPDATE CONPLA_TCE SET CODIGO_TCE = BALCO WHERE BALCO = '218810101'"));
        banco->Execute(QLatin1String(caso.alteracao));
        // Clears the log so only this case's entries are compared.
        NovoLog();
        // The unreadable value is still written: all 11 lines stay.
        ASSERT_EQ(Gerar().size(), 11);
        EXPECT_EQ(EntradasDoCampo(caso.campo), test::Entradas(caso.esperadas));
    }
}

TEST_F(AnexoIIPlanoContas, JaneiroSoOMes)
{
    Mes(1);
    // In January only accounts with sending month 01 qualify, leaving levels 1 and 2 and a 6-line
    // file.
    const QList<QByteArray> esperado {
        "10010" + QByteArray(174, ' ') + "000001",
        Registro11("0101") + "000002",
        Registro11("0201") + "000003",
        Registro12("100000000", '0', "", "01", "ATIVO", 'D', 'S', "100000000") + "000004",
        Registro12("110000000", '0', "100000000", "02", "ATIVO CIRCULANTE", 'D', 'S', "110000000") + "000005",
        "99" + QByteArray(177, ' ') + "000006",
    };
    EXPECT_EQ(Gerar(), esperado);
}

TEST_F(AnexoIIPlanoContas, OpcaoDesligadaSoTrailer)
{
    // With the chart option off, only the trailer is written, numbered 000001.
    estado.vbCheckGerarPlanoConta = false;
    EXPECT_EQ(Gerar(), QList<QByteArray>({ "99" + QByteArray(177, ' ') + "000001" }));
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// An account equal to none of N1 to N6 is level 7 under N6, two digits per level.
TEST_F(AnexoIIPlanoContas, NivelSete)
{
    // Only 111110101 remains. N6 is set to seven digits that differ from it, and month 03 keeps it
    // within March.
    banco->Execute(QStringLiteral("DELETE FROM CONPLA_TCE WHERE BALCO <> '111110101'"));
    banco->Execute(QStringLiteral("UPDATE CONPLA_TCE SET N6 = '1111101', ENVIADO_TCE = '03'"));
    const QList<QByteArray> linhas = Gerar();
    ASSERT_EQ(linhas.size(), 4);
    // Level 7 with two digits, and its superior is the N6 code padded to thirty.
    EXPECT_EQ(linhas[1].left(8), "11010702");
    EXPECT_EQ(linhas[2].left(67), "1201" + Codigo("111110101") + "1" + Codigo("1111101") + "07");
}

TEST_F(AnexoIIPlanoContas, EntidadeSemTipoDeUnidade)
{
    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE = NULL WHERE EMPRESA = 1"));
    const QList<QByteArray> linhas = Gerar();
    ASSERT_EQ(linhas.size(), 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(linhas[i].mid(2, 2), "00") << i;
    // A null unit type gives one entry, not one per record.
    const QList<EntradaLog> esperado { { "PCT0317.TXT", QStringLiteral("Tipo da Unidade Orçamentária"),
        QStringLiteral("O Tipo da Unidade Orçamentária da entidade \"1\" não pode ser vazio"),
        QStringLiteral("SICOM > Configurações > Entidade > Campo Órgão "), 1 } };
    EXPECT_EQ(Log(), esperado);
}

// Two accounts whose codes fill to the same thirty digits: the first in level order stays.
TEST_F(AnexoIIPlanoContas, MesmoCodigoPreenchido)
{
    banco->Execute(
        QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, CODIGO_TCE, ENVIADO_TCE) "
                       "VALUES ('1', 'ATIVO CURTO', 'S', 'D', '1', '1', '01')"));
    const QList<QByteArray> linhas = Gerar();
    ASSERT_EQ(linhas.size(), 11);
    EXPECT_EQ(linhas[5].mid(4, 30), Codigo("1"));
    EXPECT_EQ(linhas[5].mid(67, 12), "ATIVO CURTO ");
    EXPECT_EQ(linhas[5].mid(169, 9), "000000001");
}

} // namespace

} // namespace SICOM_UNITY_ID
