/*
 * Tests the year-transition windows. TFrmCatec2012 fills in old categories and original amounts
 * for carried-over commitments. TFrmVerificarContaCorrente matches accounts against a CTB balance
 * file, and TFrmCompararContaBancaria sets account classes while showing the current and previous
 * year side by side. The fixture seeds both databases through Conta and Empenho. Each window is
 * opened with show() and driven through its buttons and grid, and the results are read from its
 * datasets, from the scripted dialog answers and by querying the databases. LerSaldosCtb and
 * SubElementoZerado are also tested on their own.
 */
#include "settings/PendentesAoFechar.h"
#include "settings/TransicaoFixture.h"

#include "account_files/LeituraCtb.h"
#include "common/DigitarNaGrade.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "settings/UCatec2012.h"
#include "settings/UCompararContaBancaria.h"
#include "settings/UVerificarContaCorrente.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::TestDatabase;
using sicom::test::TransicaoFixture;

namespace {

// Three lines as the CTB writer puts them: a bank account's source, a linked (type 4) account's
// source, and the trailer.
const char* const kCtb
    = "11010100112340000000123456011000000000000100,000000000000,000000000000,0000000000001500,00\r\n"
      "11010188888888888888888888041000000000000200,000000000000,000000000000,00-0000000000250,50\r\n"
      "99";

// With no old category, the current one loses its dots and its last two digits become 00, so
// "3.3.90.39.01" gives 33903900. When an old value is given, that value's own last two digits are
// zeroed instead: 33903901 becomes 33903900, and 31901100, which already ends in 00, stays as it
// is.
TEST(SubElementoZerado, ZeraOsDoisUltimosDigitos)
{
    const struct
    {
        const char* atual;
        const char* antiga;
        const char* esperado;
    } casos[] = {
        { "3.3.90.39.01", "", "33903900" },
        { "3.3.90.39.01", "33903901", "33903900" },
        { "3.3.90.39.01", "31901100", "31901100" },
    };
    // Both inputs are streamed into the failure, so the case that broke is named.
    for (const auto& c : casos)
        EXPECT_EQ(TFrmCatec2012::SubElementoZerado(QLatin1String(c.atual), QLatin1String(c.antiga)),
            QLatin1String(c.esperado))
            << c.atual << " " << c.antiga;
}

// Two balances come back and the trailer adds none. The first line's bank fields are split out as
// the expected strings, and a negative final balance keeps its sign, giving -250.5.
TEST(LeituraCtb, LeOsRegistros11EIgnoraOTrailer)
{
    const QList<SaldoArquivoCtb> saldos = LerSaldosCtb(QString::fromLatin1(kCtb));
    ASSERT_EQ(saldos.size(), 2);
    EXPECT_EQ(saldos[0].Banco, QStringLiteral("001"));
    EXPECT_EQ(saldos[0].Agencia, QStringLiteral("1234"));
    EXPECT_EQ(saldos[0].ContaCorrente, QStringLiteral("000000012345"));
    EXPECT_EQ(saldos[0].DigVerif, QStringLiteral("6"));
    EXPECT_EQ(saldos[0].TipoConta, QStringLiteral("01"));
    EXPECT_EQ(saldos[0].Fonte, QStringLiteral("100000"));
    EXPECT_DOUBLE_EQ(saldos[0].SaldoFinal, 1500.0);
    EXPECT_DOUBLE_EQ(saldos[1].SaldoFinal, -250.5);
    // Without the trailer and its last line break no record is lost.
    EXPECT_EQ(LerSaldosCtb(QString::fromLatin1(kCtb).section(QStringLiteral("\r\n"), 0, 1)).size(), 2);
}

// Types texto over a cell of grade as a user does and presses Enter.
QString DigitarNaGrade(TGORVDBGridConsulta* grade, int linha, const QString& campo, const QString& texto)
{
    // Maps the field name to its column through the grid's model, then hands the resulting cell
    // index to the shared typing helper.
    return test::DigitarNaGrade(
        grade, grade->model()->index(linha, grade->Model()->columnOfField(campo)), texto);
}

// Helpers that insert rows straight into either database. banco is the year shown as 2017 in the
// comparison window and anterior the year shown as 2016.
class TransicaoExercicio : public TransicaoFixture
{
protected:
    // Inserts one account of company 1 with fixed source and link groups. classe goes to CLASSPI,
    // balcoTce to BALCO_TCE, and inicial and saldo to SALDOINICIAL and SALDO.
    static void Conta(TestDatabase* base, const QString& conta, const QString& classe, const QString& banco_,
        const QString& agencia, const QString& balcoTce, double inicial, double saldo)
    {
        base->Execute(
            QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CLASSPI, BALCO_TCE, "
                           "FONGRUPO, FONCODIGO, VINGRUPO, SALDOINICIAL, SALDO) "
                           "VALUES (?, 1, ?, ?, ?, ?, '1', '00', '000', ?, ?)"),
            { conta, banco_, agencia, classe, balcoTce, inicial, saldo });
    }
    // The DESDIS row for ficha empresa*10 is matched on FICHA, so all the commitments of one
    // entity share it without a duplicate-key error. Every commitment gets the same date and the
    // current category 3.3.90.39.01. A null QVariant leaves vaoriginal or tpemResto empty.
    static void Empenho(TestDatabase* base, int pkemp, int nempg, const QString& tpem,
        const QVariant& tpemResto, int anoResto, double vadem, const QVariant& vaoriginal, int empresa = 1)
    {
        base->Execute(
            QStringLiteral("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (?, ?, '321110100') "
                           "MATCHING (FICHA)"),
            { empresa * 10, empresa });
        base->Execute(
            QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAORIGINAL, "
                           "CATEC_ANT, TPEM_RESTO, ANO_RESTO) VALUES (?, ?, ?, ?, '2017-01-02', ?, ?, "
                           "'3.3.90.39.01', ?, ?)"),
            { pkemp, nempg, tpem, empresa * 10, vadem, vaoriginal, tpemResto, anoResto });
    }
};

// Answering yes to the confirmation zeroes the category in the window's dataset only. The database
// keeps NULL until Gravar writes 33903900 and the success message appears.
TEST_F(TransicaoExercicio, ZerarSoGravaComGravar)
{
    Empenho(banco, 1, 10, QStringLiteral("RP"), QStringLiteral("OR"), 2016, 500, QVariant());
    TFrmCatec2012 j;
    j.show();
    ASSERT_EQ(j.CdsCatec.RecordCount(), 1);
    EXPECT_TRUE(j.CbEntidade->currentText().startsWith(QStringLiteral("0001 - PREFEITURA")));
    dialogos->questionAnswers = { true };
    j.BtnZerar->click();
    EXPECT_EQ(j.CdsCatec.FieldByName(QStringLiteral("CATEC_ANT2")).AsString(), QStringLiteral("33903900"));
    EXPECT_TRUE(banco->Scalar(QStringLiteral("SELECT CATEC_ANT2 FROM DESPES")).isNull());
    Capturar(j, QStringLiteral("catec"));
    j.BtnGravar->click();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Salvo com sucesso!")));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CATEC_ANT2 FROM DESPES")).toString(),
        QStringLiteral("33903900"));
}

// The original value is taken from the previous year's commitment with the same number and entity
// code, whatever that entity is now called. Commitment 10 (OR, 2016) takes PKEMP 100's 1234.56;
// 101 is of type GL and 103 belongs to entity 2. Commitment 20 is already a carry-over there and
// takes its VAORIGINAL, 4321, rather than its VADEM of 300.
TEST_F(TransicaoExercicio, ValorOriginalDaEntidadePeloCodigo)
{
    Empenho(banco, 1, 10, QStringLiteral("RP"), QStringLiteral("OR"), 2016, 500, QVariant());
    Empenho(banco, 2, 20, QStringLiteral("RP"), QStringLiteral("GL"), 2015, 300, QVariant());
    // The entity was renamed between the years: it is still the same entity.
    anterior->Execute(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA DE OUTRORA')"));
    anterior->Execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')"));
    Empenho(anterior, 100, 10, QStringLiteral("OR"), QVariant(), 0, 1234.56, QVariant());
    Empenho(anterior, 101, 10, QStringLiteral("GL"), QVariant(), 0, 999, QVariant()); // another type
    Empenho(anterior, 102, 20, QStringLiteral("RP"), QStringLiteral("GL"), 2015, 300, 4321.0);
    Empenho(anterior, 103, 10, QStringLiteral("OR"), QVariant(), 0, 777, QVariant(), 2); // another entity
    TFrmCatec2012 j;
    j.show();
    dialogos->questionAnswers = { true };
    j.BtnValorOriginal->click();
    ASSERT_TRUE(j.CdsCatec.Locate(QStringLiteral("PKEMP"), 1));
    EXPECT_DOUBLE_EQ(j.CdsCatec.FieldByName(QStringLiteral("VAORIGINAL")).AsFloat(), 1234.56);
    ASSERT_TRUE(j.CdsCatec.Locate(QStringLiteral("PKEMP"), 2));
    EXPECT_DOUBLE_EQ(j.CdsCatec.FieldByName(QStringLiteral("VAORIGINAL")).AsFloat(), 4321.0);
    EXPECT_TRUE(
        dialogos->Saw(QStringLiteral("Processo Efetuado ! Indique Gravar para confirmar alterações!")));
}

// The grid reads what is typed as the entry windows read it: an amount with a dot is refused
// (never stored as 300050), codes take digits only, a whole number never wraps.
TEST_F(TransicaoExercicio, GradeLeOsValoresComoAsJanelasDeDigitacao)
{
    // The stored original value starts at 3000, so the check after the save shows that no refused
    // entry reached the database.
    Empenho(banco, 1, 9005, QStringLiteral("RP"), QStringLiteral("OR"), 2016, 3000, 3000.0);
    TFrmCatec2012 j;
    j.show();
    ASSERT_EQ(j.CdsCatec.RecordCount(), 1);
    // A dot is not read as a decimal separator here. "3000.50" is refused with a message asking
    // for 1.234,56, and the helper returns the text as typed.
    EXPECT_EQ(DigitarNaGrade(j.DBGrid1, 0, QStringLiteral("VAORIGINAL"), QStringLiteral("3000.50")),
        QStringLiteral("3000.50"));
    EXPECT_TRUE(dialogos->Saw(QStringLiteral(
        "Valor inválido no campo \"VAORIGINAL\": \"3000.50\".\nInforme o valor como 1.234,56.")));
    // A negative amount is refused by name as well.
    DigitarNaGrade(j.DBGrid1, 0, QStringLiteral("VAORIGINAL"), QStringLiteral("-1"));
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("O campo \"VAORIGINAL\" não aceita valor negativo: \"-1\".")));
    // Code cells take every key and refuse aloud what is not their digits (letters and signs used
    // to be dropped: "3390ABCD3900" stored 33903900, "x1-2" stored 12).
    EXPECT_EQ(DigitarNaGrade(j.DBGrid1, 0, QStringLiteral("CATEC_ANT2"), QStringLiteral("3390ABCD3900")),
        QStringLiteral("3390ABCD3900"));
    EXPECT_TRUE(dialogos->Saw(QStringLiteral(
        "O campo \"Categ. Econ. (ANTIGA)\" aceita no máximo 8 caracteres: \"3390ABCD3900\".")));
    DigitarNaGrade(j.DBGrid1, 0, QStringLiteral("CATEC_ANT2"), QStringLiteral("3a39.039"));
    EXPECT_TRUE(dialogos->Saw(
        QStringLiteral("O campo \"Categ. Econ. (ANTIGA)\" aceita somente algarismos: \"3a39.039\".")));
    EXPECT_EQ(DigitarNaGrade(j.DBGrid1, 0, QStringLiteral("CODUNI_MS"), QStringLiteral("x1-2")),
        QStringLiteral("x1-2"));
    EXPECT_TRUE(dialogos->Saw(
        QStringLiteral("O campo \"Cod.Unidade (ANTIGA)\" aceita somente algarismos: \"x1-2\".")));
    // Both refused codes left their fields null.
    EXPECT_TRUE(j.CdsCatec.FieldByName(QStringLiteral("CATEC_ANT2")).IsNull());
    EXPECT_TRUE(j.CdsCatec.FieldByName(QStringLiteral("CODUNI_MS")).IsNull());
    DigitarNaGrade(j.DBGrid1, 0, QStringLiteral("CATEC_ANT2"), QStringLiteral("33903900"));
    DigitarNaGrade(j.DBGrid1, 0, QStringLiteral("CODUNI_MS"), QStringLiteral("12"));
    // Eleven nines do not fit a 32-bit int, so FONRO refuses them instead of wrapping, and the
    // column is still null after the save.
    EXPECT_EQ(DigitarNaGrade(j.DBGrid1, 0, QStringLiteral("FONRO"), QStringLiteral("99999999999")),
        QStringLiteral("99999999999"));
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Número inválido no campo \"FONRO\": \"99999999999\".\nInforme "
                                             "um número inteiro de 0 a 2147483647.")));
    Capturar(j, QStringLiteral("catec_grade"));
    j.BtnGravar->click();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Salvo com sucesso!")));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT VAORIGINAL FROM DESPES")).toDouble(), 3000.0);
    EXPECT_TRUE(banco->Scalar(QStringLiteral("SELECT FONRO FROM DESPES")).isNull());
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CATEC_ANT2 FROM DESPES")).toString(),
        QStringLiteral("33903900"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CODUNI_MS FROM DESPES")).toString(), QStringLiteral("12"));

    // The form 3.000,50 is accepted. Multiplying the stored value by 100 and casting it to an
    // integer checks it exactly as 300050.
    DigitarNaGrade(j.DBGrid1, 0, QStringLiteral("VAORIGINAL"), QStringLiteral("3.000,50"));
    DigitarNaGrade(j.DBGrid1, 0, QStringLiteral("FONRO"), QStringLiteral("100"));
    j.BtnGravar->click();
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT CAST(VAORIGINAL * 100 AS BIGINT) FROM DESPES")).toLongLong(),
        300050);
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT FONRO FROM DESPES")).toInt(), 100);
}

// The CTB file is written in lower case and still found, while the window names it CTB1216.txt.
// After the folder is picked, its path ends with a backslash. One row is built for each of the
// three accounts, and the cash account, which has no line in the file, has no bank from the file.
TEST_F(TransicaoExercicio, VerificarCasaArquivoEContas)
{
    QTemporaryDir pastaCtb;
    QFile arquivo(pastaCtb.filePath(QStringLiteral("ctb1216.TXT"))); // any case
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(kCtb);
    arquivo.close();
    Conta(banco, QStringLiteral("12345-6"), QStringLiteral("1"), QStringLiteral("001"),
        QStringLiteral("1234"), QString(), 1500, 0);
    Conta(banco, QStringLiteral("VINC1"), QStringLiteral("4"), QString(), QString(),
        QStringLiteral("111110200"), -250.5, 0);
    Conta(banco, QStringLiteral("CAIXA"), QStringLiteral("3"), QString(), QString(), QString(), 10, 0);
    TFrmVerificarContaCorrente j;
    j.show();
    EXPECT_EQ(j.LblArquivo->text(), QStringLiteral("CTB1216.txt"));
    dialogos->pickerAnswers = { pastaCtb.path() };
    j.BtnPasta->click();
    EXPECT_TRUE(j.EdtPasta->text().endsWith(u'\\'));
    j.BtnVerificar->click();
    // Only one dialog may appear over the whole run; its texts are joined into the failure
    // message.
    EXPECT_TRUE(dialogos->records.size() == 1) << dialogos->Texts().join(u'|').toStdString();
    ClientDataSet& t = j.Comparacao;
    ASSERT_EQ(t.RecordCount(), 3);
    ASSERT_TRUE(t.Locate(QStringLiteral("CONTA"), QStringLiteral("12345-6")));
    EXPECT_EQ(t.FieldByName(QStringLiteral("CONTACORRENTE1")).AsString(), QStringLiteral("000000012345"));
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("SALDOFINAL")).AsFloat(), 1500.0);
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("SALDOINICIAL")).AsFloat(), 1500.0);
    ASSERT_TRUE(t.Locate(QStringLiteral("CONTA"), QStringLiteral("VINC1")));
    EXPECT_EQ(t.FieldByName(QStringLiteral("BANCO2")).AsString(), QStringLiteral("888"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("DV2")).AsString(), QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("SALDOFINAL")).AsFloat(), -250.5);
    ASSERT_TRUE(t.Locate(QStringLiteral("CONTA"), QStringLiteral("CAIXA")));
    EXPECT_TRUE(t.FieldByName(QStringLiteral("BANCO1")).AsString().isEmpty()); // not in the file
    // Words for a reader, not field names; every column shows its whole title.
    QStringList cabecalhos;
    for (int c = 0; c < j.DBGrid1->model()->columnCount(); ++c)
        cabecalhos << j.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cabecalhos,
        (QStringList { "Banco", "Agência", "Conta Corrente", "DV", "Tipo de Conta", "Fonte de Recurso",
            "Saldo Final", "Saldo Inicial", "Fonte de Recurso", "Tipo de Conta", "DV", "Conta Corrente",
            "Agência", "Banco", "Conta" }));
    // Each header section must be at least as wide as its title measured in the header's own font.
    QHeaderView* titulos = j.DBGrid1->horizontalHeader();
    for (int c = 0; c < titulos->count(); ++c) {
        const QString titulo = j.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(titulos->sectionSize(c), titulos->fontMetrics().horizontalAdvance(titulo))
            << titulo.toStdString();
    }
    Capturar(j, QStringLiteral("verificar_contas"));
}

// With no CTB file in the folder, a warning is shown and the database account is still listed,
// with 12345-6 shown as 000000012345 in CONTACORRENTE2.
TEST_F(TransicaoExercicio, VerificarSemArquivoAvisaESegueComAsContas)
{
    QTemporaryDir vazia;
    Conta(banco, QStringLiteral("12345-6"), QStringLiteral("1"), QStringLiteral("001"),
        QStringLiteral("1234"), QString(), 1500, 0);
    TFrmVerificarContaCorrente j;
    j.show();
    j.EdtPasta->setText(vazia.path() + u'\\');
    j.BtnVerificar->click();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Atenção! No Local Indicado, Não Achou o Arquivo CTB1216.txt "
                                             "!\nTecle OK para continuar a verificação!")));
    ASSERT_EQ(j.Comparacao.RecordCount(), 1);
    EXPECT_EQ(j.Comparacao.FieldByName(QStringLiteral("CONTACORRENTE2")).AsString(),
        QStringLiteral("000000012345"));
}

// C1 has class 1 this year and class 4 last year, and C2 exists only this year. Each grid's
// dataset holds one row, and the labels show 2017 and 2016.
TEST_F(TransicaoExercicio, CompararMostraOsDoisAnosEGravaOTipo)
{
    Conta(banco, QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("001"), QString(), QString(), 100,
        0);
    Conta(
        banco, QStringLiteral("C2"), QStringLiteral("1"), QStringLiteral("001"), QString(), QString(), 0, 0);
    Conta(anterior, QStringLiteral("C1"), QStringLiteral("4"), QStringLiteral("001"), QString(), QString(), 0,
        100);
    TFrmCompararContaBancaria j;
    j.show();
    EXPECT_EQ(j.LblAtual->text(), QStringLiteral("2017"));
    EXPECT_EQ(j.LblAnterior->text(), QStringLiteral("2016"));
    ASSERT_EQ(j.CdsAtual.RecordCount(), 1);
    ASSERT_TRUE(j.CdsAnterior);
    EXPECT_EQ(j.CdsAnterior->RecordCount(), 1);
    DataSetModel* modelo = j.DBGridAtual->Model();
    const int tipo = modelo->columnOfField(QStringLiteral("CLASSPI"));
    // Account numbers cannot be edited, so setData on the CONTA cell is refused.
    EXPECT_FALSE(modelo->setData(
        modelo->index(0, modelo->columnOfField(QStringLiteral("CONTA"))), QStringLiteral("X")));
    // The classes the bank-balance file knows are offered, and only those.
    j.DBGridAtual->setCurrentIndex(modelo->index(0, tipo));
    j.DBGridAtual->edit(modelo->index(0, tipo));
    auto* classes = j.DBGridAtual->findChild<QComboBox*>(QStringLiteral("EditorCelula"));
    ASSERT_TRUE(classes);
    QStringList oferecidas;
    for (int i = 0; i < classes->count(); ++i)
        oferecidas << classes->itemText(i);
    EXPECT_EQ(oferecidas.join(u','), QStringLiteral("1,2,3,4,5"));
    classes->setCurrentIndex(classes->findText(QStringLiteral("4")));
    QTest::keyClick(classes, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.CdsAtual.FieldByName(QStringLiteral("CLASSPI")).AsString(), QStringLiteral("4"));
    // The grid's cell reader refuses a class outside 1 to 5 and a letter.
    EXPECT_FALSE(j.DBGridAtual->LerCelula(tipo, QStringLiteral("7")).recusa.isEmpty());
    EXPECT_FALSE(j.DBGridAtual->LerCelula(tipo, QStringLiteral("a")).recusa.isEmpty());
    Capturar(j, QStringLiteral("comparar_contas"));
    j.BtnGravar->click();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Salvo com sucesso!")));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CLASSPI FROM DESCON WHERE CONTA = 'C1'")).toString(),
        QStringLiteral("4"));
    // Setting 9 straight through the model gets past the combo. The database then refuses it on
    // Gravar, an error is shown, and the stored class stays 4.
    ASSERT_TRUE(modelo->setData(modelo->index(0, tipo), QStringLiteral("9"))); // refused by the database
    j.BtnGravar->click();
    EXPECT_TRUE(dialogos->records.last().text.startsWith(QStringLiteral("Erro ao Gravar o Registro!")));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CLASSPI FROM DESCON WHERE CONTA = 'C1'")).toString(),
        QStringLiteral("4"));
}

// Without a previous-year database, the window warns and CdsAnterior stays null.
TEST_F(TransicaoExercicio, CompararSemBaseAnteriorOuEmOutroAno)
{
    ComAnterior(false);
    {
        TFrmCompararContaBancaria j;
        j.show();
        EXPECT_TRUE(
            dialogos->records.last().text.startsWith(QStringLiteral("Base de 2016 não encontrada. ")));
        EXPECT_FALSE(j.CdsAnterior);
    }
    // With CADCLI.MEXER set to 2016, the window warns that it only works in 2017 and closes
    // itself. The test waits up to 60 seconds for that.
    banco->Execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2016'"));
    TFrmCompararContaBancaria j;
    j.show();
    EXPECT_TRUE(dialogos->Saw(QStringLiteral("Configuração válida apenas no Exercício de 2017. ")));
    // The window closes itself from the event loop once the box is answered.
    EXPECT_TRUE(QTest::qWaitFor([&j] { return !j.isVisible(); }, 60000));
}

// The old category typed into the grid was lost on "Fechar", Esc or another entity chosen without
// a word.
TEST_F(TransicaoExercicio, CategoriaDigitadaPerguntaAoFecharOuTrocarEntidade)
{
    Empenho(banco, 1, 10, QStringLiteral("RP"), QStringLiteral("OR"), 2016, 500, QVariant());
    // QPointer is cleared when the window is deleted, so a dangling pointer shows up as null.
    QPointer<TFrmCatec2012> catec;
    // Gives the shared checks a way to open the window, type a category, read CATEC_ANT2 trimmed
    // (NULL read as empty text) and clear it again, plus the two values that reading can give:
    // empty and 33903900.
    const sicom::test::JanelaComGrade janela = { [&]() -> QWidget* {
                                                    catec = new TFrmCatec2012;
                                                    catec->show();
                                                    return catec;
                                                },
        [&](QWidget&) {
            EXPECT_EQ(
                DigitarNaGrade(catec->DBGrid1, 0, QStringLiteral("CATEC_ANT2"), QStringLiteral("33903900")),
                QStringLiteral("33903900"));
        },
        [this] {
            return QVariant(banco->Scalar(QStringLiteral("SELECT TRIM(COALESCE(CATEC_ANT2, '')) FROM DESPES"))
                                .toString());
        },
        [this] { banco->Execute(QStringLiteral("UPDATE DESPES SET CATEC_ANT2 = NULL")); },
        QVariant(QString()), QVariant(QStringLiteral("33903900")) };
    sicom::test::ConferirFecharComPendentes(janela, *dialogos);
    // Repeats the check by picking index 1 in CbEntidade with the category typed but not saved.
    sicom::test::ConferirTrocaComPendentes(janela, { { QStringLiteral("CbEntidade"), 1 } }, *dialogos);
}

} // namespace

} // namespace SICOM_UNITY_ID
