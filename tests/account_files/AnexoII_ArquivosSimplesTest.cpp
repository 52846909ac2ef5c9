/*
 * Tests the AAL file of Annex II and the files that carry only a trailer, on the fixture's
 * database. Alteracao inserts a change of organ with origin 1/2 and destination 3/14, and takes
 * its ID from a counter that only grows. GerarAal sets the month, runs the routine and reads the
 * lines back, asserting that each line is 287 wide and that none falls outside the layout. Trailer
 * builds the single line of a file with nothing to send.
 */
#include "account_files/ContratosFixture.h"

#include "account_files/AnexoII_ArquivosSimples.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;
using sicom::test::nulo;

namespace {

class AnexoIIArquivosSimples : public test::ContratosFixture
{
protected:
    void Alteracao(int empresa, const QDate& inicio, const QVariant& fim,
        const QString& justificativa = QStringLiteral("REFORMA ADMINISTRATIVA"))
    {
        // The ID comes from a counter that never goes back, so IDs stay unique even after the rows
        // are deleted.
        banco->Execute(
            QStringLiteral("INSERT INTO TCEMS_ALT_ORGAO (ID, EMPRESA, ORGAO_ORI, UNID_ORI, ORGAO_DEST, "
                           "UNID_DEST, DATA_INICIO, DATA_FIM, JUSTIFICATIVA) "
                           "VALUES (?, ?, 1, 2, 3, 14, ?, ?, ?)"),
            { ++alteracao, empresa, inicio, fim, justificativa });
    }

    QList<QByteArray> GerarAal(int mes)
    {
        Mes(mes);
        ANEXO_II_AAL(Contexto(QStringLiteral("1"), QStringLiteral("2")));
        const QList<QByteArray> linhas
            = Linhas(QStringLiteral("AAL") + estado.MesAno + QStringLiteral(".TXT"));
        for (const QByteArray& linha : linhas)
            EXPECT_EQ(linha.size(), 287) << linha.toStdString();
        EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
        return linhas;
    }

    // The width is brancos + 8: Trailer(279) is 287 wide, the width of AAL.
    static QByteArray Trailer(int brancos) { return "99" + QByteArray(brancos, ' ') + "000001"; }

    int alteracao = 0;
};

TEST_F(AnexoIIArquivosSimples, AlteracaoDeMarco)
{
    Alteracao(
        1, QDate(2017, 3, 15), QDate(2017, 12, 31), QStringLiteral("REORGANIZAÇÃO DA SECRETARIA DE SAÚDE"));
    const QByteArray justificativa = QStringLiteral("REORGANIZAÇÃO DA SECRETARIA DE SAÚDE").toLatin1();
    // The widths add up to 287: "10" and the four codes of two digits (2 + 8), the start and end
    // dates (8 + 8), the justification padded to 255, and the sequence (6). The trailer is 2 + 279
    // + 6.
    const QList<QByteArray> esperado {
        "10" + QByteArray("01020314") + "15032017" + "31122017" + justificativa
            + QByteArray(255 - justificativa.size(), ' ') + "000001",
        "99" + QByteArray(279, ' ') + "000002",
    };
    EXPECT_EQ(GerarAal(3), esperado);
    // A change that starts in March is not sent again in April, so April's file holds only its
    // trailer.
    EXPECT_EQ(GerarAal(4), QList<QByteArray>({ Trailer(279) }));
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// A value the court cannot take names the change it came from and the window where it is kept.
TEST_F(AnexoIIArquivosSimples, CampoNomeiaALinhaEAJanela)
{
    Alteracao(1, QDate(2017, 3, 15), QDate(2017, 12, 31));
    // 123 does not fit the destination's two digits; the line is still written, and the log names
    // the change and the window.
    banco->Execute(QStringLiteral("UPDATE TCEMS_ALT_ORGAO SET ORGAO_DEST = 123"));
    ASSERT_EQ(GerarAal(3).size(), 2);
    EXPECT_EQ(EntradasDoCampo(QStringLiteral("Órgão de Destino")),
        test::Entradas({ test::EntradaLarga("123", "Órgão de Destino", 2, 1,
            QStringLiteral("alteração do órgão 1 unidade 2 iniciada em 15/03/2017"),
            QStringLiteral("SICOM > Configurações > Alterar Orgão/Unidade")) }));
}

// A change is sent in the month it starts, if it has not ended before that month. A change
// without end date used to be sent in no month at all.
TEST_F(AnexoIIArquivosSimples, MesesEmQueAAlteracaoEEnviada)
{
    struct Caso
    {
        const char* nome;
        QDate inicio;
        QVariant fim;
        int empresa;
        QList<int> meses; // of February to April, those that send it
    };
    const Caso casos[] = {
        { "março a dezembro", QDate(2017, 3, 15), QDate(2017, 12, 31), 1, { 3 } },
        { "só março", QDate(2017, 3, 1), QDate(2017, 3, 31), 1, { 3 } },
        { "sem data de fim", QDate(2017, 3, 20), nulo(), 1, { 3 } },
        { "fim antes do início", QDate(2017, 3, 10), QDate(2017, 2, 28), 1, {} },
        { "fim no mesmo mês, antes do início", QDate(2017, 3, 10), QDate(2017, 3, 5), 1, { 3 } },
        { "de fevereiro", QDate(2017, 2, 28), QDate(2017, 12, 31), 1, { 2 } },
        { "do ano anterior", QDate(2016, 3, 15), QDate(2017, 12, 31), 1, {} },
        { "de outra entidade", QDate(2017, 3, 15), QDate(2017, 12, 31), 3, {} },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The table is emptied for each case, so only that case's change exists.
        banco->Execute(QStringLiteral("DELETE FROM TCEMS_ALT_ORGAO"));
        Alteracao(caso.empresa, caso.inicio, caso.fim);
        for (int mes = 2; mes <= 4; ++mes) {
            const QList<QByteArray> linhas = GerarAal(mes);
            EXPECT_EQ(linhas.size(), caso.meses.contains(mes) ? 2 : 1) << mes;
            if (linhas.size() == 2) {
                // mid(10, 16) skips "10" and the eight code digits and takes both dates; a null
                // end is written as eight blanks.
                EXPECT_EQ(linhas[0].mid(10, 16),
                    caso.inicio.toString(QStringLiteral("ddMMyyyy")).toLatin1()
                        + (caso.fim.isNull()
                                ? QByteArray(8, ' ')
                                : caso.fim.toDate().toString(QStringLiteral("ddMMyyyy")).toLatin1()));
            }
        }
    }
}

// Several changes of the month, by their start.
TEST_F(AnexoIIArquivosSimples, VariasAlteracoes)
{
    Alteracao(1, QDate(2017, 3, 20), nulo(), QStringLiteral("B"));
    Alteracao(1, QDate(2017, 3, 2), QDate(2017, 6, 30), QStringLiteral("A"));
    const QList<QByteArray> linhas = GerarAal(3);
    ASSERT_EQ(linhas.size(), 3);
    // mid(26, 1) is the first character of the justification. A (2 March) comes before B (20
    // March) although B was inserted first, because the lines are ordered by start.
    EXPECT_EQ(linhas[0].mid(26, 1) + linhas[0].right(6), "A000001");
    EXPECT_EQ(linhas[1].mid(26, 1) + linhas[1].right(6), "B000002");
    EXPECT_EQ(linhas[2], "99" + QByteArray(279, ' ') + "000003");
}

// The files with nothing to send: their single trailer line, of their own width.
TEST_F(AnexoIIArquivosSimples, SomenteTrailer)
{
    struct Caso
    {
        const char* codigo;
        void (*rotina)(ContextoRotina&);
        int largura;
    };
    const Caso casos[] = {
        { "CVC", ANEXO_II_CVC, 262 },
        { "ECL", ANEXO_II_ECL, 76 },
        { "DFR", ANEXO_II_DFR, 213 },
        { "DIC", ANEXO_II_DIC, 216 },
        { "DCL", ANEXO_II_DCL, 90 },
        { "PAR", ANEXO_II_PAR, 53 },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        caso.rotina(Contexto(QStringLiteral("1"), QStringLiteral("2")));
        const QString nome = QLatin1String(caso.codigo) + QStringLiteral("0317.TXT");
        // For example, PAR is 53 wide, which leaves 45 blanks between "99" and "000001".
        EXPECT_EQ(Conteudo(nome), Trailer(caso.largura - 8) + "\r\n");
        // Once the file is unmarked and the old file removed, running the routine again writes no
        // file at all.
        Marcar(QLatin1String(caso.codigo), false);
        QFile::remove(QDir(estado.PathTXT).filePath(nome));
        caso.rotina(Contexto(QStringLiteral("1"), QStringLiteral("2")));
        EXPECT_FALSE(Existe(nome));
    }
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

TEST_F(AnexoIIArquivosSimples, ParEUmaLinha)
{
    ANEXO_II_PAR(Contexto());
    // Even with a context given no arguments, PAR writes its one trailer line of 53 characters.
    EXPECT_EQ(Conteudo(QStringLiteral("PAR0317.TXT")), "99" + QByteArray(45, ' ') + "000001\r\n");
}

} // namespace

} // namespace SICOM_UNITY_ID
