/*
 * Tests the writing of the EXT and AEX files of annex II, which hold the extra-budget movements
 * and their reversals, against a municipality fixture. SetUp empties the tables the generators
 * read and writes the court tables of sources. It then inserts one extra-budget line whose
 * receipts go through ficha 50 and whose payments go through ficha 60, all on bank account 12345.
 * Each test adds or changes rows, runs GerarExt or GerarAex, and compares the fixed-width lines
 * written, the log entries and, where CriarARQ_FR_Comparativo ran first, the totals in CdsFR.
 * RegrasDosTipos alone calls the type rules without the database.
 */
#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include "core/data/LayerTiming.h"
#include "execution_files/AnexoII_ExtraOrcamentaria.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;

// The file's names apart from those of the other sources compiled with it in one batch.
namespace anexo_ii_extra_orcamentaria_test {

namespace {

// Writes a dataset with one 10-character Codigo field and one record per code, as a court table
// the generator finds under PastaTabelasTce. An empty list writes a table with no records.
void GravarTabela(const QString& caminho, const QStringList& codigos)
{
    ClientDataSet tabela;
    tabela.AddField(QStringLiteral("Codigo"), FieldType::String, 10);
    tabela.CreateDataSet();
    for (const QString& codigo : codigos)
        tabela.AppendRecord({ codigo });
    tabela.SaveToFile(caminho);
}

// Money field of the records: the text, with a comma as decimal mark, padded on the left with
// zeros to 13 bytes, so V("250,00") gives 0000000250,00.
QByteArray V(const char* valor)
{
    return QByteArray(valor).rightJustified(13, '0');
}

// Sequence number that closes each line, in six digits: Seq(11) gives 000011, and the trailer 99
// takes the last one.
QByteArray Seq(int n)
{
    return QByteArray::number(n).rightJustified(6, '0');
}

// The account 12345 of bank 001, agency 0789, as records 11 and 12 write it after the window's
// unit code 02.
const QByteArray Conta = "02"
                         "001"
                         "0789"
                         "000000001234"
                         "5"
                         "01";
// The court classification of an extra-budget line, linked in this program's window.
QString ResolverTipo(const char* ficha, const char* tela = "Configurações > Ficha Extra")
{
    // %2 appears twice, so the ficha fills both the parenthesis and the quoted search text. tela
    // defaults to the window of the type.
    return QStringLiteral("Corrigir em %1 (ficha extra %2 da entidade 1): Procure por FICHA: \"%2\" ")
        .arg(QString::fromUtf8(tela), QLatin1String(ficha));
}

QString DaFichaExtra(const char* ficha)
{
    // Suffix the expected messages carry for a problem found on the extra-budget line of a ficha,
    // joined after the message text.
    return QStringLiteral(" Origem: ficha extra %1 da entidade 1.").arg(QLatin1String(ficha));
}

// February 2017 at the city hall: INSS retentions received (one discounted, one with a deposit
// under its number) and paid over in two sources, and their reversals.
class AnexoIIExtra : public test::MunicipioFixture
{
protected:
    // VerificacoesDoArquivoExt runs this again inside one test. Every table the generators read is
    // emptied before the inserts, so a second run does not meet the rows of the first.
    void SetUp() override
    {
        // SetUp ends early when Preparar failed fatally, so no row is inserted after a failed
        // preparation.
        Preparar(Anexo::II);
        if (HasFatalFailure())
            return;
        estado.CheckTXT.append({ QStringLiteral("EXT   - ARQUIVO DAS EXTRAORÇAMENTÁRIAS"), true, true });
        estado.CheckTXT.append(
            { QStringLiteral("AEX   - ARQUIVO DE ANULAÇÃO DAS EXTRAORÇAMENTÁRIAS"), true, true });
        // The court tables sit in a tce folder inside the test's folder. The source table lists
        // only codes 00 and 18, which the "fonte desconhecida" case relies on when it sets code
        // 77.
        estado.PastaTabelasTce = pasta.filePath(QStringLiteral("tce"));
        QDir().mkpath(estado.PastaTabelasTce);
        GravarTabela(estado.PastaTabelasTce + QStringLiteral("/MS_Fontes_Recursos_2012.xml"), { "00", "18" });
        GravarTabela(estado.PastaTabelasTce + QStringLiteral("/MS_fonte_recursos_indireta_fundos.xml"), {});
        for (const char* tabela : { "RECEIT", "RECDIS", "RATEIO_PAGAMENTO", "DESPES", "DESDIS", "EXTRA",
                 "TIPO_EXTRA", "ORDCRE", "DESCON_DETALHE", "DESCON", "TRANSFENTIDADE" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // The account's own source is group 1, code 00 and VINGRUPO 000, which the records write
        // as 100000. DESCON_DETALHE gives CONTAD 1 that source and gives CONTAD 2 code 18, written
        // as 118000.
        banco->Execute(
            QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, CLASSPI, BANCO, AGENCIA, FONGRUPO, "
                           "FONCODIGO, VINGRUPO) VALUES ('12345', 1, '1', '001', '0789', '1', '00', '000')"));
        const QString detalhe = QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, "
                                               "FONCODIGO, VINGRUPO) VALUES (?, '12345', ?, ?, '000')");
        banco->Execute(detalhe, { 1, "1", "00" });
        banco->Execute(detalhe, { 2, "1", "18" });
        Tipo(1, 1, 1, 1, "INSS SERVIDORES");
        Tipo(2, 4, 1, 1, "REPASSE");
        banco->Execute(
            QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, COD_TIPOEXTRA) VALUES "
                           "(1, 1, '218810101', 'INSS RETIDO', 1)"));
        banco->Execute(
            QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (50, 1, 'S', 1)"));
        banco->Execute(
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (60, 1, 'S', 1)"));
        // Receipt 100 is matched with the deposit order 100 inserted below, which holds 250 under
        // CONTAD 2. Receipt 101 produces only a record 10 in EXT.
        Receita(100, QDate(2017, 2, 6), 1000.50, "RETENCAO INSS", 7);
        Receita(101, QDate(2017, 2, 7), 300.0, "Receita Desc. INSS", 8);
        banco->Execute(
            QStringLiteral(
                "INSERT INTO ORDCRE (ORDCRE, CONTAD, VALOR, DTLAN, NOME) VALUES (100, 2, 250, ?, ?)"),
            { QDate(2017, 2, 6), QStringLiteral("Depósito de receita nesta data") });
        banco->Execute(
            QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, PRODU) VALUES (200, 60, 'RECOLHIMENTO INSS')"));
        // Order 300 pays 600, plus a discount of 10, from CONTAD 1 and 150 from CONTAD 2. No
        // expected total in ArquivoExt includes the 99 of the row with document DESCONTO.
        Rateio(1, 1, 600.0, 10.0, QDate(2017, 2, 15), "TED1");
        Rateio(2, 2, 150.0, 0.0, QDate(2017, 2, 15), "TED2");
        Rateio(3, 1, 99.0, 0.0, QDate(2017, 2, 15), "DESCONTO");
    }

    void Tipo(int codigo, const QVariant& tipo, const QVariant& subTipo, const QVariant& desdobramento,
        const QVariant& descricao)
    {
        banco->Execute(QStringLiteral("INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, "
                                      "DESCR_DESDOBRA) VALUES (?, ?, ?, ?, ?)"),
            { codigo, tipo, subTipo, desdobramento, descricao });
    }

    // Inserts a receipt of ficha 50 on account 12345 and CONTAD 1, with DTREC on the given date
    // and DTLAN one day later. AEX writes DTLAN, so a reversal on 20 Feb appears as 21022017. A
    // negative value whose anulada names a receipt number reverses that receipt. deposito fills
    // ORDCRE.
    void Receita(int nLanc, const QDate& data, double valor, const char* historico, const QVariant& deposito,
        const QVariant& anulada = QVariant())
    {
        banco->Execute(
            QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD, "
                           "ORDCRE, NLANC_ANULA) VALUES (?, 50, ?, ?, ?, ?, '12345', 1, ?, ?)"),
            { nLanc, data.addDays(1), data, valor, historico, deposito, anulada });
    }

    // Inserts one split of the payment of commitment 200 under order 300, the number the records
    // write as 000300. documento fills CHEQN, and a negative valor is a payment reversal that AEX
    // writes.
    void Rateio(int id, int contaD, double valor, double desconto, const QDate& data, const char* documento)
    {
        banco->Execute(
            QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, ORDPG, EMPRESA, CONTA, CONTAD, "
                           "CHEQN, VALOR, DESCO, DTLAN) VALUES (?, 200, 300, 1, '12345', ?, ?, ?, ?, ?)"),
            { id, contaD, documento, valor, desconto, data });
    }

    // Both generators run for entity code 01 and unit 02, the two fields that follow the record
    // type on every line.
    void GerarExt() { ANEXO_II_EXT(Contexto(QStringLiteral("01"), QStringLiteral("02"))); }
    void GerarAex() { ANEXO_II_AEX(Contexto(QStringLiteral("01"), QStringLiteral("02"))); }

    // Splits the named output file of the last generation into lines so they can be compared.
    QList<QByteArray> Linhas(const char* nome)
    {
        return test::LinhasDoArquivo(Conteudo(QLatin1String(nome)));
    }
};

// Calls RegrasTipoExtra directly with raw codes. Each case lists the zero-padded codes written
// back and the errors in their order. A code judged wrong comes back empty: type 1, subtype 2 and
// breakdown 0 give 01|002| with DesdobramentoZeroTipo1.
TEST_F(AnexoIIExtra, RegrasDosTipos)
{
    using enum ErroTipoExtra;
    struct Caso
    {
        const char* tipo;
        const char* subTipo;
        const char* desdobramento;
        const char* escritos; // type, subtype and breakdown written, joined by "|"
        // The whole vector is compared, so both the errors and their order matter, as TipoInvalido
        // before DesdobramentoDeveSerZero.
        QVector<ErroTipoExtra> erros;
    };
    const QList<Caso> casos {
        { "1", "1", "1", "01|001|001", {} },
        { "1", "2", "0", "01|002|", { DesdobramentoZeroTipo1 } },
        { "2", "1", "5", "02|001|", { DesdobramentoDeveSerZero } },
        { "2", "1", "0", "02|001|000", {} },
        // An invalid type is left blank; the breakdown is then judged as for any other type.
        { "7", "1", "0", "|001|000", { TipoInvalido } },
        { "7", "1", "5", "|001|", { TipoInvalido, DesdobramentoDeveSerZero } },
        { "", "1", "0", "|001|000", { TipoVazio } },
        { "3", "", "0", "03||000", { SubTipoVazio } },
        { "3", "0", "0", "03||000", { SubTipoZero } },
        { "3", "1", "", "03|001|", { DesdobramentoVazio } },
        { "4", "1", "0", "04|001|", { DesdobramentoZeroTipo4Sub1 } },
        { "4", "1", "7", "04|001|007", {} },
        { "4", "3", "0", "04|003|", { DesdobramentoZeroTipo4Sub3 } },
        { "4", "3", "5", "04|003|", { DesdobramentoForaTipo4Sub3 } },
        { "4", "3", "2", "04|003|002", {} },
        { "4", "2", "0", "04|002|000", {} },
        { "5", "4", "0", "05|004|000", {} },
        { "1", "5", "3", "01|005|", { DesdobramentoDeveSerZero } },
    };
    for (const Caso& caso : casos) {
        const CodigosTipoExtra codigos = RegrasTipoExtra(
            QLatin1String(caso.tipo), QLatin1String(caso.subTipo), QLatin1String(caso.desdobramento));
        // Joining with | keeps an empty code visible as an empty slot, so 03||000 shows subtype 0
        // left blank.
        EXPECT_EQ(QStringList({ codigos.tipo, codigos.subTipo, codigos.desdobramento }).join(u'|'),
            QLatin1String(caso.escritos))
            << caso.tipo << "/" << caso.subTipo << "/" << caso.desdobramento;
        EXPECT_EQ(codigos.erros, caso.erros) << caso.tipo << "/" << caso.subTipo << "/" << caso.desdobramento;
    }
}

TEST_F(AnexoIIExtra, ArquivoExt)
{
    // Must run before the generation so that CdsFR exists to receive the EXT totals checked at the
    // end. Every EXT line is 90 bytes: record 10 is 2+13+6+50+13+6 and the trailer is 2+82+6.
    gera->CriarARQ_FR_Comparativo();
    GerarExt();
    // Record key of a receipt: entity 01, unit 02, category 0, then type 01, subtype 001 and
    // breakdown 001. A payment differs only in category 1, which the log calls Despesa.
    const QByteArray receita = "01"
                               "02"
                               "0"
                               "01"
                               "001"
                               "001";
    const QByteArray despesa = "01"
                               "02"
                               "1"
                               "01"
                               "001"
                               "001";
    // The description of record 10 is padded with spaces to 50 bytes.
    const QByteArray descricao = QByteArray("INSS SERVIDORES").leftJustified(50, ' ');
    // Receipt 100's own 1000,50 goes under source 100000 of CONTAD 1. The 250 of order 100 goes
    // under source 118000 of CONTAD 2.
    const QList<QByteArray> esperado {
        "10" + receita + "000100" + descricao + V("1000,50") + Seq(1),
        // The receipt's own account and source, then the deposit under its number.
        "11" + receita + "000100" + Conta + V("1000,50") + QByteArray(26, ' ') + Seq(2),
        "12" + receita + "000100" + Conta + "100000" + V("1000,50") + QByteArray(20, ' ') + Seq(3),
        "11" + receita + "000100" + Conta + V("250,00") + QByteArray(26, ' ') + Seq(4),
        "12" + receita + "000100" + Conta + "118000" + V("250,00") + QByteArray(20, ' ') + Seq(5),
        // A discounted receipt keeps its record 10 alone.
        "10" + receita + "000101" + descricao + V("300,00") + Seq(6),
        // The payment's record 10 carries the discounts; the account and its sources do not.
        "10" + despesa + "000300" + descricao + V("760,00") + Seq(7),
        "11" + despesa + "000300" + Conta + V("750,00") + QByteArray(26, ' ') + Seq(8),
        "12" + despesa + "000300" + Conta + "100000" + V("600,00") + QByteArray(20, ' ') + Seq(9),
        "12" + despesa + "000300" + Conta + "118000" + V("150,00") + QByteArray(20, ' ') + Seq(10),
        "99" + QByteArray(82, ' ') + Seq(11),
    };
    // Sequences 9 and 10 hold the 600 of CONTAD 1 and the 150 of CONTAD 2, which sum to record
    // 11's 750. Record 10's 760 adds the discount of 10.
    EXPECT_EQ(Linhas("EXT0217.TXT"), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);

    // Receipts enter the account and source, payments leave it.
    ClientDataSet& fr = gera->CdsFR;
    // Keys of a CdsFR row: the account as records 11 and 12 write it, the six-digit source, and
    // ENT or SAI.
    const QString chaves = QStringLiteral("BANCO;AGENCIA;CONTA;DIGVERIF;TIPOCONTA;FONTERECURSO;TIPO");
    // ENT of source 100000 holds receipt 100's 1000,50, and SAI of source 118000 holds the 150
    // paid from CONTAD 2.
    ASSERT_TRUE(fr.Locate(chaves, { "001", "0789", "000000001234", "5", "1", "100000", "ENT" }));
    EXPECT_DOUBLE_EQ(fr.FieldByName(QStringLiteral("EXT")).AsFloat(), 1000.50);
    ASSERT_TRUE(fr.Locate(chaves, { "001", "0789", "000000001234", "5", "1", "118000", "SAI" }));
    EXPECT_DOUBLE_EQ(fr.FieldByName(QStringLiteral("EXT")).AsFloat(), 150.0);
}

TEST_F(AnexoIIExtra, ArquivoAex)
{
    // Receipt 102 reverses 200 of receipt 100 with DTREC 20 Feb, and TED4 reverses 100 of order
    // 300 from CONTAD 1 on 22 Feb.
    Receita(102, QDate(2017, 2, 20), -200.0, "ESTORNO", 9, 100);
    Rateio(4, 1, -100.0, 0.0, QDate(2017, 2, 22), "TED4");
    gera->CriarARQ_FR_Comparativo();
    GerarAex();
    // AEX lines are 78 bytes. This key is 27 bytes with the number and date, so record 10 is
    // 2+27+13+30+6 and the trailer is 2+70+6. The receipt's date is 21022017, its DTLAN, one day
    // after the DTREC that Receita set.
    const QByteArray receita = "01"
                               "02"
                               "0"
                               "01"
                               "001"
                               "001"
                               "000100"
                               "21022017";
    const QByteArray despesa = "01"
                               "02"
                               "1"
                               "01"
                               "001"
                               "001"
                               "000300"
                               "22022017";
    // Reversed amounts are written without their minus sign.
    const QList<QByteArray> esperado {
        "10" + receita + V("200,00") + QByteArray(30, ' ') + Seq(1),
        "11" + receita + Conta + V("200,00") + QByteArray(6, ' ') + Seq(2),
        "12" + receita + Conta + "100000" + V("200,00") + Seq(3),
        "10" + despesa + V("100,00") + QByteArray(30, ' ') + Seq(4),
        "11" + despesa + Conta + V("100,00") + QByteArray(6, ' ') + Seq(5),
        "12" + despesa + Conta + "100000" + V("100,00") + Seq(6),
        "99" + QByteArray(70, ' ') + Seq(7),
    };
    EXPECT_EQ(Linhas("AEX0217.TXT"), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
    // AEX totals run the other way from EXT. The reversed receipt counts as SAI and the reversed
    // payment as ENT, both under source 100000.
    ClientDataSet& fr = gera->CdsFR;
    ASSERT_TRUE(fr.Locate(QStringLiteral("FONTERECURSO;TIPO"), { "100000", "SAI" }));
    EXPECT_DOUBLE_EQ(fr.FieldByName(QStringLiteral("AEX")).AsFloat(), 200.0);
    ASSERT_TRUE(fr.Locate(QStringLiteral("FONTERECURSO;TIPO"), { "100000", "ENT" }));
    EXPECT_DOUBLE_EQ(fr.FieldByName(QStringLiteral("AEX")).AsFloat(), 100.0);
}

// The movements of every receipt, order and reversal of the month are read in one query per
// kind, not one per row: more rows run no more queries, and each row still gets only its own
// movements (the deposit under receipt 104 is not receipt 100's).
TEST_F(AnexoIIExtra, MovimentosLidosDeUmaVezParaOMes)
{
    // Counts the queries one generation runs, as the growth of fb::Timing().executions across the
    // call.
    const auto consultas = [](const auto& gerar) {
        const qint64 antes = fb::Timing().executions;
        gerar();
        return fb::Timing().executions - antes;
    };
    const auto ext = [this] { GerarExt(); };
    const auto aex = [this] { GerarAex(); };
    // The baseline already holds one receipt reversal and one payment reversal, so every kind of
    // row exists before the first count.
    Receita(102, QDate(2017, 2, 20), -200.0, "ESTORNO", 9, 100);
    Rateio(4, 1, -100.0, 0.0, QDate(2017, 2, 22), "TED4");
    const qint64 consultasExt = consultas(ext);
    const qint64 consultasAex = consultas(aex);

    // Adds a receipt with its own deposit order 104, its reversal on 24 Feb, and order 301 with
    // one payment and one reversal, all on the same account.
    Receita(104, QDate(2017, 2, 10), 40.0, "RETENCAO INSS", 104);
    banco->Execute(
        QStringLiteral("INSERT INTO ORDCRE (ORDCRE, CONTAD, VALOR, DTLAN, NOME) VALUES (104, 2, 15, ?, ?)"),
        { QDate(2017, 2, 10), QStringLiteral("Depósito de receita nesta data") });
    Receita(105, QDate(2017, 2, 24), -40.0, "ESTORNO", 9, 104);
    banco->Execute(
        QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, PRODU) VALUES (201, 60, 'RECOLHIMENTO INSS')"));
    const QString rateio = QStringLiteral(
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, ORDPG, EMPRESA, CONTA, CONTAD, CHEQN, VALOR, DESCO, DTLAN) "
        "VALUES (?, 201, 301, 1, '12345', 2, ?, ?, 0, ?)");
    banco->Execute(rateio, { 5, "TED5", 70.0, QDate(2017, 2, 16) });
    banco->Execute(rateio, { 6, "TED6", -30.0, QDate(2017, 2, 23) });
    // Equal counts after the new rows show that the queries do not grow with the number of rows.
    EXPECT_EQ(consultas(ext), consultasExt);
    EXPECT_EQ(consultas(aex), consultasAex);
    EXPECT_EQ(Log(), QList<EntradaLog>());

    // The records of a number (columns 16 to 21 of a line), without the sequence number.
    const auto doNumero = [this](const char* arquivo, const char* numero) {
        QList<QByteArray> linhas;
        for (const QByteArray& linha : Linhas(arquivo))
            if (linha.mid(15, 6) == numero)
                linhas << linha.left(linha.size() - 6);
        return linhas;
    };
    const QByteArray receita = "0102001001001";
    const QByteArray despesa = "0102101001001";
    const QByteArray descricao = QByteArray("INSS SERVIDORES").leftJustified(50, ' ');
    // Receipt 100 keeps exactly its five records from ArquivoExt. The 15 deposited under order 104
    // appears only under receipt 104.
    EXPECT_EQ(doNumero("EXT0217.TXT", "000100"),
        QList<QByteArray>({ "10" + receita + "000100" + descricao + V("1000,50"),
            "11" + receita + "000100" + Conta + V("1000,50") + QByteArray(26, ' '),
            "12" + receita + "000100" + Conta + "100000" + V("1000,50") + QByteArray(20, ' '),
            "11" + receita + "000100" + Conta + V("250,00") + QByteArray(26, ' '),
            "12" + receita + "000100" + Conta + "118000" + V("250,00") + QByteArray(20, ' ') }));
    EXPECT_EQ(doNumero("EXT0217.TXT", "000104"),
        QList<QByteArray>({ "10" + receita + "000104" + descricao + V("40,00"),
            "11" + receita + "000104" + Conta + V("40,00") + QByteArray(26, ' '),
            "12" + receita + "000104" + Conta + "100000" + V("40,00") + QByteArray(20, ' '),
            "11" + receita + "000104" + Conta + V("15,00") + QByteArray(26, ' '),
            "12" + receita + "000104" + Conta + "118000" + V("15,00") + QByteArray(20, ' ') }));
    // Order 301 pays only from CONTAD 2, so its single record 12 carries source 118000.
    EXPECT_EQ(doNumero("EXT0217.TXT", "000301"),
        QList<QByteArray>({ "10" + despesa + "000301" + descricao + V("70,00"),
            "11" + despesa + "000301" + Conta + V("70,00") + QByteArray(26, ' '),
            "12" + despesa + "000301" + Conta + "118000" + V("70,00") + QByteArray(20, ' ') }));
    // Receipt 105 has DTREC 24 Feb, so its reversal is dated 25022017, under source 100000 of
    // CONTAD 1.
    EXPECT_EQ(doNumero("AEX0217.TXT", "000104"),
        QList<QByteArray>({ "10" + receita + "000104" + "25022017" + V("40,00") + QByteArray(30, ' '),
            "11" + receita + "000104" + "25022017" + Conta + V("40,00") + QByteArray(6, ' '),
            "12" + receita + "000104" + "25022017" + Conta + "100000" + V("40,00") }));
    // The reversal of order 301 comes from CONTAD 2, yet it is written under 100000, the account's
    // own source in DESCON. EXT wrote 118000 for the same order.
    EXPECT_EQ(doNumero("AEX0217.TXT", "000301"),
        QList<QByteArray>({ "10" + despesa + "000301" + "23022017" + V("30,00") + QByteArray(30, ' '),
            "11" + despesa + "000301" + "23022017" + Conta + V("30,00") + QByteArray(6, ' '),
            "12" + despesa + "000301" + "23022017" + Conta + "100000" + V("30,00") }));
    // The new rows add 5 records for receipt 104 and 3 for order 301 to EXT, and 3 each to AEX.
    EXPECT_EQ(Linhas("EXT0217.TXT").size(), 11 + 8);
    EXPECT_EQ(Linhas("AEX0217.TXT").size(), 7 + 6);
}

// Receipt 103 is negative but names no receipt it reverses. The generation logs it and writes no
// AEX record at all, not even for reversal 102, which does name receipt 100.
TEST_F(AnexoIIExtra, EstornoSemOrigemDeixaOAexSoComOTrailer)
{
    Receita(102, QDate(2017, 2, 20), -200.0, "ESTORNO", 9, 100);
    Receita(103, QDate(2017, 2, 21), -5.0, "ESTORNO MANUAL", 10);
    GerarExt();
    GerarAex();
    EXPECT_EQ(Linhas("AEX0217.TXT"), QList<QByteArray>({ "99" + QByteArray(70, ' ') + Seq(1) }));
    // Negative receipts add nothing to EXT, which keeps the 11 lines of ArquivoExt.
    EXPECT_EQ(Linhas("EXT0217.TXT").size(), 11);
    const QList<EntradaLog> esperado { { "AEX0217.TXT", "AEX",
        "Não identificado origem do estorno de receita extra Origem: estorno de receita extra do lançamento "
        "103 "
        "da entidade 1.",
        "Corrigir em Contas > Receita > Lançamentos (estorno de receita extra do lançamento 103 da entidade "
        "1): "
        "O Estorno de Receita Extra, Lançamento nro: 103 deve ser realizado através da opção Estorno",
        0 } };
    EXPECT_EQ(Log(), esperado);
}

TEST_F(AnexoIIExtra, MesSemMovimento)
{
    // Moving every receipt and payment date to May leaves February empty. Each file still gets its
    // trailer, with sequence 1.
    banco->Execute(QStringLiteral("UPDATE RECEIT SET DTREC = ?"), { QDate(2017, 5, 2) });
    banco->Execute(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET DTLAN = ?"), { QDate(2017, 5, 2) });
    GerarExt();
    GerarAex();
    EXPECT_EQ(Linhas("EXT0217.TXT"), QList<QByteArray>({ "99" + QByteArray(82, ' ') + Seq(1) }));
    EXPECT_EQ(Linhas("AEX0217.TXT"), QList<QByteArray>({ "99" + QByteArray(70, ' ') + Seq(1) }));
}

// ComboDescrExtra chooses the source of record 10's description. Form 0 uses the breakdown
// description of TIPO_EXTRA, form 1 the receipt's HISTO or the commitment's PRODU, and form 2 the
// DESCRICAO of EXTRA.
TEST_F(AnexoIIExtra, FormaDaDescricao)
{
    struct Caso
    {
        int forma;
        const char* receita;
        const char* despesa;
    };
    const Caso casos[] = {
        { 0, "INSS SERVIDORES", "INSS SERVIDORES" },
        { 1, "RETENCAO INSS", "RECOLHIMENTO INSS" },
        { 2, "INSS RETIDO", "INSS RETIDO" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.forma);
        estado.ComboDescrExtra = caso.forma;
        GerarExt();
        const QList<QByteArray> linhas = Linhas("EXT0217.TXT");
        ASSERT_EQ(linhas.size(), 11);
        // Indexes 0 and 6 are the record 10 of receipt 100 and of order 300. The description takes
        // the 50 bytes after the 2-byte type, the 13-byte key and the 6-byte number.
        EXPECT_EQ(linhas[0].mid(21, 50).trimmed(), QByteArray(caso.receita));
        EXPECT_EQ(linhas[6].mid(21, 50).trimmed(), QByteArray(caso.despesa));
    }
}

TEST_F(AnexoIIExtra, VerificacoesDoArquivoExt)
{
    const QString comFicha50 = ResolverTipo("50");
    const QString comFicha60 = ResolverTipo("60");
    // Extra advice appended only to the specification entry of the unknown-source case. The group
    // entry's resolver ends at the account.
    const QString resolverFonte = QStringLiteral("Analise as Contas Bancárias e seus Cód. de Fontes de "
                                                 "Recursos. Precisam ser válidos conforme \"SUBANEXO V - "
                                                 "FONTES/DESTINAÇÃO DE RECURSOS\" do Layout.");
    struct Caso
    {
        const char* nome;
        QStringList alteracoes;
        // Set as ComboDescrExtra. The missing-description case uses 2, so EXTRA's DESCRICAO is the
        // text read.
        int forma;
        QList<EntradaLog> log;
    };
    // The log enters a problem once per file, field and text; the text names its extra-budget
    // line, so the payments' line (ficha 60) has its own entries after the receipts' (ficha 50).
    const QList<Caso> casos {
        { "tipo invalido", { "UPDATE TIPO_EXTRA SET CODTIPO = 7 WHERE CODIGO = 1" }, 0,
            { { "EXT0217.TXT", "Tipo do Lançamento Extra",
                  QStringLiteral("O Código do TIPO do Lançamento Extra é inválido.") + DaFichaExtra("50"),
                  comFicha50, 1 },
                { "EXT0217.TXT", "Desdobramento do Subtipo",
                    QStringLiteral("O Desdobramento de Subtipo do Lançamento precisa ser Zero.")
                        + DaFichaExtra("50"),
                    comFicha50, 1 },
                { "EXT0217.TXT", "Tipo do Lançamento Extra",
                    QStringLiteral("O Códido do TIPO do Lançamento Extra é inválido.") + DaFichaExtra("60"),
                    comFicha60, 7 },
                { "EXT0217.TXT", "Desdobramento do Subtipo",
                    QStringLiteral("O Desdobramento de Subtipo do Lançamento precisa ser Zero.")
                        + DaFichaExtra("60"),
                    comFicha60, 7 } } },
        { "subtipo zero", { "UPDATE TIPO_EXTRA SET CODSUBTIPO = 0, CODDESDSUBTIPO = 0 WHERE CODIGO = 1" }, 0,
            { { "EXT0217.TXT", "SubTipo do Lançamento Extra",
                  QStringLiteral("O Código do SubTipo do Lançamento Extra não pode ser ZERO.")
                      + DaFichaExtra("50"),
                  comFicha50, 1 },
                { "EXT0217.TXT", "SubTipo do Lançamento Extra",
                    QStringLiteral("O Códido do SubTipo do Lançamento Extra não pode ser ZERO.")
                        + DaFichaExtra("60"),
                    comFicha60, 7 } } },
        { "sem desdobramento",
            { "UPDATE TIPO_EXTRA SET CODDESDSUBTIPO = NULL, DESCR_DESDOBRA = 'X' WHERE CODIGO = 1" }, 0,
            { { "EXT0217.TXT", "Desdobramento de SubTipo",
                  QStringLiteral("O Desdobramento do SubTipo do Lançamento Extra não foi informado")
                      + DaFichaExtra("50"),
                  comFicha50, 1 },
                { "EXT0217.TXT", "Desdobramento de SubTipo",
                    QStringLiteral("O Desdobramento do SubTipo do Lançamento Extra não foi informado")
                        + DaFichaExtra("60"),
                    comFicha60, 7 } } },
        { "sem descricao do desdobramento", { "UPDATE TIPO_EXTRA SET DESCR_DESDOBRA = NULL" }, 0,
            { { "EXT0217.TXT", "Descrição do Desdobramento do Subtipo",
                  QStringLiteral(
                      "A Descrição do Desdobramento de Subtipo do Lançamento precisa ser informado.")
                      + DaFichaExtra("50"),
                  comFicha50, 1 },
                { "EXT0217.TXT", "Descrição do Desdobramento do Subtipo",
                    QStringLiteral(
                        "A Descrição do Desdobramento de Subtipo do Lançamento precisa ser informado.")
                        + DaFichaExtra("60"),
                    comFicha60, 7 } } },
        { "sem descricao da ficha", { "UPDATE EXTRA SET DESCRICAO = ''" }, 2,
            { { "EXT0217.TXT", "Descrição da Ficha Extra",
                  QStringLiteral("A Descrição da Ficha Extra do Lançamento precisa ser informado.")
                      + DaFichaExtra("50"),
                  ResolverTipo("50", "Contas > Fichas Extras"), 1 },
                { "EXT0217.TXT", "Descrição da Ficha Extra",
                    QStringLiteral("A Descrição da Ficha Extra do Lançamento precisa ser informado.")
                        + DaFichaExtra("60"),
                    ResolverTipo("60", "Contas > Fichas Extras"), 7 } } },
        { "fonte desconhecida",
            { "UPDATE DESCON_DETALHE SET FONGRUPO = '3', FONCODIGO = '77' WHERE CONTAD = 2" }, 0,
            { { "EXT0217.TXT", "Código do Grupo da Fonte Recursos",
                  "O código do Grupo das Fontes de Recursos \"3\" não existe na tabela oficial do TCE "
                  "Origem: "
                  "conta bancária 001/0789/12345.",
                  "Corrigir em Contas > Conta Corrente > Manutenção (conta bancária 001/0789/12345).", 5 },
                { "EXT0217.TXT", "Código da Especificação da Fonte Recursos",
                    "O código da Especificação da Fonte de Recursos  \"77\" não existe na tabela oficial do "
                    "TCE Origem: conta bancária 001/0789/12345.",
                    "Corrigir em Contas > Conta Corrente > Manutenção (conta bancária 001/0789/12345): "
                        + resolverFonte,
                    5 } } },
        { "pagamento sem movimento", { "UPDATE RATEIO_PAGAMENTO SET CONTAD = 99" }, 0,
            { { "EXT0217.TXT", "Movimentação Financeira (Reg.11)",
                "Este registro é obrigatório para a Categoria = \"1\" (Despesa) e Tipo Lançamento = \"01\" "
                "(Depósitos "
                "e Consignações) ou \"04\" (Transferências Financeiras). PKEMP/Ficha Extra: 00/60 Origem: "
                "pagamento extra 00 da ficha extra 60 da entidade 1.",
                "Corrigir em Contas > Ordem de Pagamento (pagamento extra 00 da ficha extra 60 da entidade "
                "1): "
                "informe a conta bancária do pagamento",
                8 } } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The fixture already ran SetUp once. Calling it again for each case resets the rows the
        // previous case changed, and TearDown closes each call.
        SetUp();
        for (const QString& alteracao : caso.alteracoes)
            banco->Execute(alteracao);
        estado.ComboDescrExtra = caso.forma;
        GerarExt();
        EXPECT_EQ(Log(), caso.log);
        EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
        TearDown();
    }
}

// A field the court cannot read names the row it comes from and the window that corrects it: the
// entity's unit, the receipt, the order and the bank account, in EXT and in AEX.
TEST_F(AnexoIIExtra, CampoInvalidoNomeiaALinhaEAJanela)
{
    struct Caso
    {
        const char* nome;
        bool aex;
        int forma; // how the description is taken
        // Unit passed to Contexto. "O2", starting with a letter O, is a unit code with a
        // non-digit.
        const char* unidade;
        // SQL applied to the fixture's rows before generating, or null when only the unit differs.
        const char* sql;
        // The written source joins FONGRUPO, FONCODIGO and VINGRUPO, so FONGRUPO 'I' gives I00000.
        // The EXT case changes DESCON_DETALHE of CONTAD 1, and the AEX case changes DESCON,
        // matching where each file takes its source.
        QString campo, descricao, resolver;
    };
    // Endings shared by several expected resolver texts.
    const QString soNumeros = QStringLiteral("o leiaute do TCE admite somente números neste campo.");
    const QString acentuacao = QStringLiteral("regravar o texto com a acentuação correta.");
    const QString conta = QStringLiteral("conta bancária 001/0789/12345");
    const QList<Caso> casos {
        { "unidade da entidade", false, 0, "O2", nullptr, QStringLiteral("Código da Unidade"),
            QStringLiteral(
                "O valor \"O2\" do campo numérico \"Código da Unidade\" tem caracteres que não são "
                "dígitos e foi gravado como \"O2\". Origem: entidade 1."),
            QStringLiteral("Corrigir em Configurações > Entidades (entidade 1): ") + soNumeros },
        { "historico da receita", false, 1, "02",
            "UPDATE RECEIT SET HISTO = 'RETENCAO CAFÃ©' WHERE NLANC = 100",
            QStringLiteral("Descrição Extra Orçamentária"),
            QStringLiteral(
                "O texto \"RETENCAO CAFÃ©\" do campo \"Descrição Extra Orçamentária\" está gravado "
                "na base de dados em UTF-8 (\"RETENCAO CAFé\") e o TCE o lerá como está, na linha 1. "
                "Origem: receita extra 100 da ficha 50."),
            QStringLiteral("Corrigir em Contas > Receita > Lançamentos (receita extra 100 da ficha "
                           "50): ")
                + acentuacao },
        { "historico da ordem", false, 1, "02", "UPDATE DESPES SET PRODU = 'RECOLHIMENTO CAFÃ©'",
            QStringLiteral("Descrição Extra Orçamentária"),
            QStringLiteral("O texto \"RECOLHIMENTO CAFÃ©\" do campo \"Descrição Extra Orçamentária\" está "
                           "gravado na base de dados em UTF-8 (\"RECOLHIMENTO CAFé\") e o TCE o lerá como "
                           "está, na linha 7. Origem: ordem de pagamento 300 da ficha 60."),
            QStringLiteral("Corrigir em Contas > Ordem de Pagamento (ordem de pagamento 300 da ficha 60): ")
                + acentuacao },
        { "fonte da conta", false, 0, "02", "UPDATE DESCON_DETALHE SET FONGRUPO = 'I' WHERE CONTAD = 1",
            QStringLiteral("Fonte de Recurso"),
            QStringLiteral(
                "O valor \"I00000\" do campo numérico \"Fonte de Recurso\" tem caracteres que não são "
                "dígitos e foi gravado como \"I00000\". Origem: ")
                + conta + u'.',
            QStringLiteral("Corrigir em Contas > Conta Corrente > Manutenção (") + conta
                + QStringLiteral("): ") + soNumeros },
        { "fonte da conta do estorno", true, 0, "02", "UPDATE DESCON SET FONGRUPO = 'I'",
            QStringLiteral("Fonte de Recurso"),
            QStringLiteral(
                "O valor \"I00000\" do campo numérico \"Fonte de Recurso\" tem caracteres que não são "
                "dígitos e foi gravado como \"I00000\". Origem: ")
                + conta + u'.',
            QStringLiteral("Corrigir em Contas > Conta Corrente > Manutenção (") + conta
                + QStringLiteral("): ") + soNumeros },
    };
    // Both reversals are added once, so the AEX case has a receipt reversal and a payment reversal
    // to write.
    Receita(102, QDate(2017, 2, 20), -200.0, "ESTORNO", 9, 100);
    Rateio(4, 1, -100.0, 0.0, QDate(2017, 2, 22), "TED4");
    // Runs once before the loop, so every generation below has CdsFR to write to.
    gera->CriarARQ_FR_Comparativo();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case alters the fixture's rows alone.
        banco->Execute(QStringLiteral("UPDATE RECEIT SET HISTO = 'RETENCAO INSS' WHERE NLANC = 100"));
        banco->Execute(QStringLiteral("UPDATE DESPES SET PRODU = 'RECOLHIMENTO INSS'"));
        banco->Execute(QStringLiteral("UPDATE DESCON_DETALHE SET FONGRUPO = '1'"));
        banco->Execute(QStringLiteral("UPDATE DESCON SET FONGRUPO = '1'"));
        if (caso.sql)
            banco->Execute(QString::fromUtf8(caso.sql));
        estado.ComboDescrExtra = caso.forma;
        // Each case expects exactly one entry for its field, so the log starts anew before every
        // generation.
        NovoLog();
        // The generators are called directly so that the case's unit, not 02, reaches Contexto.
        if (caso.aex)
            ANEXO_II_AEX(Contexto(QStringLiteral("01"), QLatin1String(caso.unidade)));
        else
            ANEXO_II_EXT(Contexto(QStringLiteral("01"), QLatin1String(caso.unidade)));
        // Only the entries of the case's field are counted, so entries of other fields do not fail
        // the case.
        const QList<test::EntradaDoLog> entradas = test::EntradasDoCampo(gera->CdsLog(), caso.campo);
        // On failure, prints the whole log to show what was written instead.
        ASSERT_EQ(entradas.size(), 1) << ::testing::PrintToString(test::EntradasDoLog(gera->CdsLog()));
        EXPECT_EQ(entradas.first().descricao, caso.descricao);
        EXPECT_EQ(entradas.first().resolver, caso.resolver);
    }
}

} // namespace

} // namespace anexo_ii_extra_orcamentaria_test

} // namespace SICOM_UNITY_ID
