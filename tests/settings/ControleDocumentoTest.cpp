#include "settings/ConfiguracoesFixture.h"
#include "settings/ContadoresTceSalvos.h"
#include "settings/PendentesAoFechar.h"

#include "common/DigitarNaGrade.h"

#include "core/data/ContagemConsultas.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "settings/UControleDocumento.h"
#include "settings/UControleTce.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::ConferirContadoresSalvos;
using sicom::test::ConfiguracoesFixture;

namespace {

// March 2017 of entity 1: two receipts-class liquidations, a payroll, a ticket, an annulled
// invoice and an invoice that stands; and what each list must leave out.
class ControleDocumento : public ConfiguracoesFixture
{
protected:
    static void SetUpTestSuite()
    {
        ConfiguracoesFixture::SetUpTestSuite();
        banco->Execute(QStringLiteral("CREATE TRIGGER DESSUB_FALHA FOR DESSUB ACTIVE BEFORE UPDATE AS BEGIN "
                                      "IF (NEW.SERIEDOC = 'FALHA') THEN EXCEPTION E_FALHA_TESTE; END"));
        RecusarAtualizacao(QStringLiteral("TCE_CONTROLE"), QStringLiteral("NEW.CONTROLE = '1799999999'"));
    }

    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        for (const char* tabela : { "NOTA", "DESSUB", "DESPES", "DESDIS", "TCE_CONTROLE" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        const QString ficha = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (?, ?, ?)");
        banco->Execute(ficha, { 1, 1, "N" });
        banco->Execute(ficha, { 2, 2, "N" });
        banco->Execute(ficha, { 3, 1, "S" });
        const QString empenho = QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (?, ?, ?, '2017-03-01', 1000)");
        for (const auto& [pkemp, nempg, fichaEmpenho] : { std::tuple { 10, 501, 1 }, { 11, 502, 1 },
                 { 12, 503, 1 }, { 13, 504, 1 }, { 14, 505, 1 }, { 20, 601, 2 }, { 30, 701, 3 } })
            banco->Execute(empenho, { pkemp, nempg, fichaEmpenho });
        const QString liquidacao = QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM, "
                                                  "DOC, NUMERODOC) VALUES (?, ?, ?, ?, ?, ?, ?)");
        const QVariant nulo;
        banco->Execute(liquidacao, { 10, 1, 1, "2017-03-05", 100.0, "RECIBO", "1700000001" });
        banco->Execute(liquidacao, { 11, 1, 1, "2017-03-06", 50.0, "CONTRATO", nulo });
        banco->Execute(liquidacao, { 12, 1, 1, "2017-03-07", 300.0, "FOLHA DE PAGAMEN", nulo });
        banco->Execute(liquidacao, { 13, 1, 1, "2017-03-08", 80.0, "BILHETE PASSAGEM", nulo });
        banco->Execute(liquidacao, { 14, 1, 1, "2017-03-09", -40.0, "NOTA FISCAL", nulo });
        banco->Execute(liquidacao, { 14, 2, 1, "2017-03-10", 40.0, "NOTA FISCAL", nulo });
        banco->Execute(liquidacao, { 10, 2, 1, "2017-04-01", 100.0, "RECIBO", nulo }); // another month
        banco->Execute(liquidacao, { 10, 3, 1, "2017-03-11", -10.0, "RECIBO", nulo }); // an annulment
        banco->Execute(liquidacao, { 20, 1, 2, "2017-03-05", 100.0, "RECIBO", nulo }); // another entity
        banco->Execute(liquidacao, { 30, 1, 3, "2017-03-05", 100.0, "RECIBO", nulo }); // extra-budget
        const QString nota
            = QStringLiteral("INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, SERIE, DTLAN) VALUES (?, ?, ?, ?, "
                             "'A', '2017-03-09')");
        banco->Execute(nota, { 1, 14, 1, "123" });
        banco->Execute(nota, { 2, 14, 2, "124" });
        const QString contador
            = QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, "
                             "MES_INICIO) VALUES ('MS', ?, ?, ?, ?, 1)");
        banco->Execute(contador, { 1, 2017, "RECIBO", "1700000001" });
        banco->Execute(contador, { 1, 2017, "FOLHA", "1700000000" });
        banco->Execute(contador, { 1, 2017, "CUPOM", "1700000000" });
        banco->Execute(contador, { 1, 2016, "RECIBO", "1600000090" });
        banco->Execute(contador, { 2, 2017, "RECIBO", "1700000005" });
    }

    void TearDown() override
    {
        delete janela.data();
        ConfiguracoesFixture::TearDown();
    }

    TFrmControleDocumento& Abrir()
    {
        janela = new TFrmControleDocumento;
        janela->show();
        return *janela;
    }

    // Entity 1 (or none with 0), the kind's entry (none when empty) and the month.
    void Buscar(int entidade, const QString& tipo, int mes)
    {
        janela->ComboEntidade->setCurrentIndex(entidade - 1);
        janela->ComboTipoDoc->setCurrentIndex(janela->ComboTipoDoc->findText(tipo));
        janela->ComboMes->setCurrentIndex(mes - 1);
        janela->BtnBuscar->click();
    }

    // "PKEMP/NUMSUB:NEMPG" of every row of the list shown, in its order.
    QStringList Linhas()
    {
        QStringList linhas;
        SqlDataSet* lista = janela->ListaAtual();
        if (!lista)
            return linhas;
        for (lista->First(); !lista->Eof(); lista->Next())
            linhas << QStringLiteral("%1/%2:%3")
                          .arg(lista->FieldByName(QStringLiteral("PKEMP")).AsString(),
                              lista->FieldByName(QStringLiteral("NUMSUB")).AsString(),
                              lista->FieldByName(QStringLiteral("NEMPG")).AsString());
        return linhas;
    }

    // Types a value into the grid's cell of that row and field, as the user does.
    bool Digitar(int linha, const QString& campo, const QVariant& valor)
    {
        QAbstractItemModel* modelo = janela->DBGrid1->model();
        const QModelIndex celula = modelo->index(linha, janela->DBGrid1->Model()->columnOfField(campo));
        return modelo->setData(celula, valor);
    }

    QPointer<TFrmControleDocumento> janela;
};

// A refused text comes back in the cell's editor for correction, on a later turn of the loop (a
// user's next key comes after it): waited for, so that the next keys go there as a user's do.
bool Reaberta(QAbstractItemView& grade, const QModelIndex& celula, const QString& texto)
{
    const auto reaberta = [&] {
        auto* aberto = qobject_cast<QLineEdit*>(grade.indexWidget(celula));
        return aberto && aberto->text() == texto;
    };
    for (QDeadlineTimer prazo(30000); !reaberta() && !prazo.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return reaberta();
}

TEST_F(ControleDocumento, AbreComEntidadesTiposDeContadorENfAnulada)
{
    TFrmControleDocumento& j = Abrir();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Controle de Documentos da Liquidação"));
    ASSERT_EQ(j.ComboEntidade->count(), 3);
    EXPECT_EQ(j.ComboEntidade->itemText(0), QStringLiteral("0001 - PREFEITURA MUNICIPAL"));
    QStringList tipos;
    for (int i = 0; i < j.ComboTipoDoc->count(); ++i)
        tipos << j.ComboTipoDoc->itemText(i);
    EXPECT_EQ(tipos.size(), 4) << tipos.join(u',').toStdString();
    EXPECT_EQ(tipos.last(), QStringLiteral("NF ANULADA"));
    for (const char* tipo : { "RECIBO", "FOLHA", "CUPOM" })
        EXPECT_TRUE(tipos.contains(QLatin1String(tipo))) << tipo;
    EXPECT_EQ(j.ComboMes->count(), 12);
    EXPECT_EQ(j.ComboMes->itemText(0), QStringLiteral("01-Janeiro"));
    EXPECT_EQ(j.ComboMes->itemText(11), QStringLiteral("12-Dezembro"));
    EXPECT_EQ(j.ComboMes->currentIndex(), -1);
}

TEST_F(ControleDocumento, BuscarSemEntidadePedeUmaEmVezDeFalhar)
{
    TFrmControleDocumento& j = Abrir();
    Buscar(0, QStringLiteral("RECIBO"), 3);
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Escolher uma Entidade !") });
    EXPECT_EQ(j.ListaAtual(), nullptr);
}

TEST_F(ControleDocumento, BuscarSemPeriodoPedeUm)
{
    TFrmControleDocumento& j = Abrir();
    Buscar(1, QStringLiteral("RECIBO"), 0);
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Escolher um período !") });
    EXPECT_EQ(j.ListaAtual(), nullptr);
}

// Each counter lists the documents it numbers, with their commitment numbers.
TEST_F(ControleDocumento, CadaTipoTemSuaPropriaLista)
{
    const struct
    {
        const char* tipo;
        QStringList linhas;
    } casos[] = {
        { "RECIBO", { "10/1:501", "11/1:502" } },
        { "FOLHA", { "12/1:503" } },
        { "CUPOM", { "13/1:504" } },
        { "", { "10/1:501", "11/1:502", "12/1:503", "13/1:504" } },
        { "NF ANULADA", { "14/1:505" } },
    };
    Abrir();
    for (const auto& caso : casos) {
        Buscar(1, QLatin1String(caso.tipo), 3);
        EXPECT_EQ(Linhas(), caso.linhas) << caso.tipo;
    }
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(janela->ListaAtual(), &janela->CdsNot);
    EXPECT_EQ(janela->CdsNot.FieldByName(QStringLiteral("NOTA")).AsString(), QStringLiteral("123"));
    ConfiguracoesFixture::Capturar(*janela, QStringLiteral("controle_documento_nf"));
    Buscar(1, QStringLiteral("RECIBO"), 3);
    ConfiguracoesFixture::Capturar(*janela, QStringLiteral("controle_documento"));
}

TEST_F(ControleDocumento, MesSemDocumentosNadaAListar)
{
    Abrir();
    Buscar(1, QStringLiteral("FOLHA"), 4);
    EXPECT_TRUE(Linhas().isEmpty());
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Nada a listar!") });
}

// The commitment numbers come with the list: showing more rows costs no more round trips.
TEST_F(ControleDocumento, NumeroDoEmpenhoVemComAPropriaLista)
{
    Abrir();
    auto custo = [this](const QString& tipo) {
        const quint64 antes = ConsultasAoBanco();
        Buscar(1, tipo, 3);
        janela->DBGrid1->grab(); // every row painted
        return ConsultasAoBanco() - antes;
    };
    const quint64 umaLinha = custo(QStringLiteral("FOLHA"));
    const quint64 quatroLinhas = custo(QString());
    ASSERT_EQ(Linhas().size(), 4);
    EXPECT_EQ(quatroLinhas, umaLinha);
    EXPECT_LE(umaLinha, 1u);
}

TEST_F(ControleDocumento, SalvarGravaNumeroESerieDasLiquidacoes)
{
    TFrmControleDocumento& j = Abrir();
    Buscar(1, QStringLiteral("RECIBO"), 3);
    ASSERT_EQ(Linhas().size(), 2);
    ASSERT_TRUE(Digitar(1, QStringLiteral("NUMERODOC"), QStringLiteral("1700000002")));
    ASSERT_TRUE(Digitar(1, QStringLiteral("SERIEDOC"), QStringLiteral("U")));
    EXPECT_FALSE(Digitar(1, QStringLiteral("NEMPG"), 999)); // shown, never written
    j.BtnSalvar->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Registro Gravado com Sucesso!!!") });
    EXPECT_EQ(
        banco
            ->Scalar(QStringLiteral("SELECT NUMERODOC || '/' || SERIEDOC FROM DESSUB WHERE PKEMP = 11 AND "
                                    "NUMSUB = 1"))
            .toString(),
        QStringLiteral("1700000002/U"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT NEMPG FROM DESPES WHERE PKEMP = 11")).toInt(), 502);
    EXPECT_EQ(Linhas().size(), 2); // the list was opened again
}

TEST_F(ControleDocumento, SalvarGravaNumeroESerieTceDaNotaAnulada)
{
    TFrmControleDocumento& j = Abrir();
    Buscar(1, QStringLiteral("NF ANULADA"), 3);
    ASSERT_EQ(Linhas().size(), 1);
    ASSERT_TRUE(Digitar(0, QStringLiteral("NUMERODOC_TCE"), QStringLiteral("1700000123")));
    ASSERT_TRUE(Digitar(0, QStringLiteral("SERIEDOC_TCE"), QStringLiteral("1")));
    j.BtnSalvar->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Registro NF Gravado com Sucesso!!!") });
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT NUMERODOC_TCE || '/' || SERIEDOC_TCE FROM NOTA WHERE ID = 1"))
            .toString(),
        QStringLiteral("1700000123/1"));
    EXPECT_TRUE(banco->Scalar(QStringLiteral("SELECT NUMERODOC_TCE FROM NOTA WHERE ID = 2")).isNull());
}

// Letters typed in the court's document number were saved with the success message; then the
// cell dropped them ("12ab34" stored 1234, "-5" stored 5) and took 20 digits where the liquidation
// file holds 10. Every key goes in now, and the cell refuses aloud what is not a number of at most
// ten digits, keeping its value.
TEST_F(ControleDocumento, NumeroDocumentoTceSoComDigitos)
{
    TFrmControleDocumento& j = Abrir();
    const struct
    {
        const char* teclas;
        const char* aviso; // empty: taken
    } casos[] = {
        { "12ab34", "O campo \"Nº Documento TCE\" aceita somente algarismos: \"12ab34\"." },
        { "-5", "O campo \"Nº Documento TCE\" aceita somente algarismos: \"-5\"." },
        { "12345678901", "O campo \"Nº Documento TCE\" aceita no máximo 10 algarismos: \"12345678901\"." },
        { "1700000123", "" },
    };
    for (const char* tipo : { "RECIBO", "NF ANULADA" }) {
        SCOPED_TRACE(tipo);
        Buscar(1, QLatin1String(tipo), 3);
        const bool notas = QLatin1String(tipo) == QLatin1String("NF ANULADA");
        const QString campo = notas ? QStringLiteral("NUMERODOC_TCE") : QStringLiteral("NUMERODOC");
        const QString gravado = notas
            ? QStringLiteral("SELECT NUMERODOC_TCE FROM NOTA WHERE ID = 1")
            : QStringLiteral("SELECT NUMERODOC FROM DESSUB WHERE PKEMP = 10 AND NUMSUB = 1");
        const QString antes = banco->Scalar(gravado).toString();
        QAbstractItemModel* modelo = j.DBGrid1->model();
        const QModelIndex celula = modelo->index(0, j.DBGrid1->Model()->columnOfField(campo));
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.teclas);
            j.DBGrid1->setCurrentIndex(celula);
            j.DBGrid1->edit(celula);
            // The cell's own editor (after a refusal, the one opened again with the refused text).
            auto* editor = qobject_cast<QLineEdit*>(j.DBGrid1->indexWidget(celula));
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->objectName(), QStringLiteral("EditorNumeroDoc"));
            // Declared with its column's title, which what checks the field names (it had none).
            EXPECT_EQ(RotuloDoCampo(editor), QStringLiteral("Nº Documento TCE"));
            editor->clear();
            QTest::keyClicks(editor, QLatin1String(caso.teclas));
            EXPECT_EQ(editor->text(), QLatin1String(caso.teclas)); // every key went in
            dialogos->records.clear();
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(dialogos->Texts().join(u'|'), QString::fromUtf8(caso.aviso));
            if (QByteArray(caso.aviso).isEmpty()) {
                EXPECT_EQ(celula.data().toString(), QLatin1String(caso.teclas));
            } else {
                EXPECT_EQ(celula.data().toString(), antes);
                EXPECT_TRUE(Reaberta(*j.DBGrid1, celula, QLatin1String(caso.teclas)));
            }
        }
        dialogos->records.clear();
        j.BtnSalvar->click();
        EXPECT_EQ(banco->Scalar(gravado).toString(), QStringLiteral("1700000123"))
            << dialogos->Texts().join(u'|').toStdString();

        // A value that reaches the row otherwise is not saved either.
        for (const char* colado : { "12ab34", "12345678901" }) {
            ASSERT_TRUE(Digitar(0, campo, QLatin1String(colado)));
            dialogos->records.clear();
            j.BtnSalvar->click();
            // One row refused stops the save of the others, and the message says so.
            const QString motivo = QLatin1String(colado) == QLatin1String("12ab34")
                ? QStringLiteral("O Nº Documento TCE deve ter somente dígitos: \"12ab34\".")
                : QStringLiteral("O Nº Documento TCE aceita no máximo 10 dígitos: \"12345678901\".");
            EXPECT_EQ(dialogos->Texts(),
                QStringList { motivo
                    + QStringLiteral("\nNenhuma linha foi gravada: corrija esta para gravar as demais.") });
            EXPECT_EQ(banco->Scalar(gravado).toString(), QStringLiteral("1700000123"));
            j.ListaAtual()->CancelUpdates();
        }
    }
}

// The series cell cut what was typed to its width, and a character the database lacks was
// refused naming the column (SERIEDOC) rather than the heading the user sees.
TEST_F(ControleDocumento, SerieRecusadaPeloTituloDaColuna)
{
    TFrmControleDocumento& j = Abrir();
    Buscar(1, QStringLiteral("RECIBO"), 3);
    const QModelIndex celula
        = j.DBGrid1->model()->index(0, j.DBGrid1->Model()->columnOfField(QStringLiteral("SERIEDOC")));
    dialogos->records.clear();
    EXPECT_EQ(test::DigitarNaGrade(
                  j.DBGrid1, celula, QStringLiteral("ABCDEFGHI"), QStringLiteral("serie_digitada")),
        QStringLiteral("ABCDEFGHI"));
    EXPECT_EQ(dialogos->Texts().join(u'|'),
        QStringLiteral("O campo \"Série\" aceita no máximo 8 caracteres: \"ABCDEFGHI\"."));
    EXPECT_TRUE(Reaberta(*j.DBGrid1, celula, QStringLiteral("ABCDEFGHI")));
    EXPECT_EQ(j.CdsLiq.ChangeCount(), 0);
    // A character the database lacks is named with the heading too (the keyboard helper types
    // Latin-1 only: the cell's reading is asked directly).
    EXPECT_EQ(j.DBGrid1->LerCelula(celula.column(), QString::fromUtf8("AŁ")).recusa,
        QString::fromUtf8("O campo \"Série\" contém o caractere \"Ł\", que não pode ser gravado."));
    dialogos->records.clear();
    test::DigitarNaGrade(j.DBGrid1, celula, QStringLiteral("ABCDEFGH"));
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    j.BtnSalvar->click();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT SERIEDOC FROM DESSUB WHERE PKEMP = 10 AND NUMSUB = 1"))
                  .toString()
                  .trimmed(),
        QStringLiteral("ABCDEFGH"));
}

// A refused row undoes the whole save: no success message, nothing written, nothing typed lost.
TEST_F(ControleDocumento, GravacaoRecusadaDesfazTudoEAvisa)
{
    TFrmControleDocumento& j = Abrir();
    Buscar(1, QStringLiteral("RECIBO"), 3);
    ASSERT_TRUE(Digitar(1, QStringLiteral("NUMERODOC"), QStringLiteral("1700000002")));
    ASSERT_TRUE(Digitar(0, QStringLiteral("SERIEDOC"), QStringLiteral("FALHA")));
    j.BtnSalvar->click();
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!")));
    EXPECT_TRUE(dialogos->records[0].text.contains(QStringLiteral("falha de teste")));
    EXPECT_TRUE(banco->Scalar(QStringLiteral("SELECT NUMERODOC FROM DESSUB WHERE PKEMP = 11 AND NUMSUB = 1"))
                    .isNull());
    EXPECT_FALSE(DM->Conexao.InTransaction());
    EXPECT_EQ(j.CdsLiq.ChangeCount(), 2);
}

// A number another workstation (or a run) wrote after the list was read is never put back by a
// save from the old list: that row is refused as changed and the other rows stay unsaved too.
TEST_F(ControleDocumento, SalvarRecusaLinhaAlteradaDesdeALeitura)
{
    TFrmControleDocumento& j = Abrir();
    Buscar(1, QStringLiteral("RECIBO"), 3);
    ASSERT_EQ(Linhas().size(), 2);
    // Another connection numbers liquidation 10/1 meanwhile and commits.
    banco->Execute(
        QStringLiteral("UPDATE DESSUB SET NUMERODOC = '1700000009' WHERE PKEMP = 10 AND NUMSUB = 1"));
    ASSERT_TRUE(Digitar(0, QStringLiteral("NUMERODOC"), QStringLiteral("1700000001")));
    ASSERT_TRUE(Digitar(0, QStringLiteral("SERIEDOC"), QStringLiteral("U")));
    j.BtnSalvar->click();
    ASSERT_EQ(dialogos->records.size(), 1) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(dialogos->records[0].text.toStdString(),
        QStringLiteral("Erro ao Gravar o Registro!\n\nRegistro não encontrado ou alterado por outro usuário "
                       "(tabela \"VIEWLIQ\").")
            .toStdString());
    EXPECT_EQ(banco
                  ->Scalar(QStringLiteral("SELECT NUMERODOC || '/' || COALESCE(SERIEDOC, '-') FROM DESSUB "
                                          "WHERE PKEMP = 10 AND NUMSUB = 1"))
                  .toString(),
        QStringLiteral("1700000009/-"));
    // Read again (the refused changes given up when asked), the row is saved.
    dialogos->choiceAnswers = { 1 };
    j.BtnBuscar->click();
    ASSERT_TRUE(Digitar(0, QStringLiteral("SERIEDOC"), QStringLiteral("U")));
    dialogos->records.clear();
    j.BtnSalvar->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Registro Gravado com Sucesso!!!") });
    EXPECT_EQ(
        banco
            ->Scalar(QStringLiteral("SELECT NUMERODOC || '/' || SERIEDOC FROM DESSUB WHERE PKEMP = 10 AND "
                                    "NUMSUB = 1"))
            .toString(),
        QStringLiteral("1700000009/U"));
}

class ControleTce : public ControleDocumento
{
protected:
    void TearDown() override
    {
        delete contadores.data();
        ControleDocumento::TearDown();
    }

    // "ANO/TIPO=CONTROLE" of the rows shown.
    QStringList Contadores()
    {
        QStringList linhas;
        SqlDataSet& lista = contadores->CdsControle;
        for (lista.First(); !lista.Eof(); lista.Next())
            linhas << QStringLiteral("%1/%2=%3")
                          .arg(lista.FieldByName(QStringLiteral("ANO")).AsString(),
                              lista.FieldByName(QStringLiteral("TIPO_CONTROLE")).AsString().trimmed(),
                              lista.FieldByName(QStringLiteral("CONTROLE")).AsString());
        return linhas;
    }

    QPointer<TFrmControleTce> contadores;
};

TEST_F(ControleTce, ListaOsContadoresDaEntidadeEGravaCorrecao)
{
    contadores = new TFrmControleTce;
    contadores->show();
    EXPECT_EQ(contadores->windowTitle(), QStringLiteral("Controle TCE"));
    EXPECT_FALSE(contadores->CdsControle.Active());
    contadores->ComboEntidade->setCurrentIndex(0);
    contadores->ComboEntidadeChange();
    EXPECT_EQ(Contadores(),
        QStringList({ "2016/RECIBO=1600000090", "2017/CUPOM=1700000000", "2017/FOLHA=1700000000",
            "2017/RECIBO=1700000001" }));
    ConfiguracoesFixture::Capturar(*contadores, QStringLiteral("controle_tce"));
    QAbstractItemModel* modelo = contadores->DBGrid1->model();
    ASSERT_TRUE(modelo->setData(
        modelo->index(3, contadores->DBGrid1->Model()->columnOfField(QStringLiteral("CONTROLE"))),
        "1700000010"));
    contadores->BtnSalvar->click();
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Registro Gravado com Sucesso!!!") });
    EXPECT_EQ(
        banco
            ->Scalar(QStringLiteral("SELECT CONTROLE FROM TCE_CONTROLE WHERE EMPRESA = 1 AND ANO = 2017 AND "
                                    "TIPO_CONTROLE = 'RECIBO'"))
            .toString(),
        QStringLiteral("1700000010"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CONTROLE FROM TCE_CONTROLE WHERE EMPRESA = 2")).toString(),
        QStringLiteral("1700000005"));
}

// The list is the chosen entity's counters: its entity is not typed (a counter typed over to
// entity 123, which does not exist, was stored and left the list).
TEST_F(ControleTce, EntidadeDoContadorNaoSeDigita)
{
    contadores = new TFrmControleTce;
    contadores->show();
    contadores->ComboEntidade->setCurrentIndex(0);
    contadores->ComboEntidadeChange();
    QAbstractItemModel* modelo = contadores->DBGrid1->model();
    ASSERT_NE(modelo, nullptr);
    const DataSetModel* campos = contadores->DBGrid1->Model();
    const QModelIndex entidade = modelo->index(3, campos->columnOfField(QStringLiteral("EMPRESA")));
    EXPECT_FALSE(modelo->flags(entidade).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(modelo->setData(entidade, 123));
    // The counter's own values are still typed.
    for (const char* campo : { "CONTROLE", "MES_INICIO" })
        EXPECT_TRUE(modelo->flags(modelo->index(3, campos->columnOfField(QLatin1String(campo))))
                        .testFlag(Qt::ItemIsEditable))
            << campo;
    contadores->BtnSalvar->click();
    EXPECT_EQ(
        banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM TCE_CONTROLE WHERE EMPRESA = 1")).toInt(), 4);
}

TEST_F(ControleTce, UltimoNumeroSoComDigitos)
{
    contadores = new TFrmControleTce;
    contadores->show();
    contadores->ComboEntidade->setCurrentIndex(0);
    contadores->ComboEntidadeChange();
    QAbstractItemModel* modelo = contadores->DBGrid1->model();
    const QModelIndex celula
        = modelo->index(3, contadores->DBGrid1->Model()->columnOfField(QStringLiteral("CONTROLE")));
    // The cell's editor takes every key, and refuses aloud what is not digits (it used to drop
    // the other keys and store the rest).
    contadores->DBGrid1->setCurrentIndex(celula);
    contadores->DBGrid1->edit(celula);
    auto* editor = contadores->DBGrid1->findChild<QLineEdit*>(QStringLiteral("EditorControle"));
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("1.700a000015"));
    EXPECT_EQ(editor->text(), QStringLiteral("1.700a000015"));
    ConfiguracoesFixture::Capturar(*contadores, QStringLiteral("controle_tce_edicao"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogos->Texts(),
        QStringList { QStringLiteral("O campo \"%1\" aceita somente algarismos: \"1.700a000015\".")
                          .arg(modelo->headerData(celula.column(), Qt::Horizontal).toString()) });
    EXPECT_EQ(celula.data().toString(), QStringLiteral("1700000001"));
    dialogos->records.clear();

    // A value that reaches the row otherwise is not saved.
    ASSERT_TRUE(modelo->setData(celula, "1.700.000.015"));
    contadores->BtnSalvar->click();
    EXPECT_EQ(dialogos->Texts(),
        QStringList { QStringLiteral("O \"Último Número\" do contador \"RECIBO\" de 2017 deve ter somente "
                                     "dígitos: \"1.700.000.015\".") });
    EXPECT_EQ(
        banco
            ->Scalar(QStringLiteral("SELECT CONTROLE FROM TCE_CONTROLE WHERE EMPRESA = 1 AND ANO = 2017 AND "
                                    "TIPO_CONTROLE = 'RECIBO'"))
            .toString(),
        QStringLiteral("1700000001"));
    EXPECT_FALSE(DM->Conexao.InTransaction());
}

// A counter may not go below the highest number already given to a document it numbers (of
// the entity and the counter's year, in any month: a first month moved on does not take back
// what the months before it sent): the next run would give it again.
TEST_F(ControleTce, ContadorAbaixoDoMaiorNumeroDadoERecusado)
{
    banco->Execute(
        QStringLiteral("UPDATE DESSUB SET NUMERODOC = '1700000250' WHERE PKEMP = 10 AND NUMSUB = 1"));
    // February's receipt, sent with the highest number of the kind.
    banco->Execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM, DOC, NUMERODOC) "
                                  "VALUES (10, 4, 1, '2017-02-10', 100, 'RECIBO', '1700000300')"));
    banco->Execute(
        QStringLiteral("UPDATE DESSUB SET NUMERODOC = '1700000007' WHERE PKEMP = 12 AND NUMSUB = 1"));
    // Numbers that do not count: another entity's, an invoice's (no counter numbers it) and
    // text that is no counter's number.
    banco->Execute(
        QStringLiteral("UPDATE DESSUB SET NUMERODOC = '1799999999' WHERE PKEMP = 20 AND NUMSUB = 1"));
    banco->Execute(
        QStringLiteral("UPDATE DESSUB SET NUMERODOC = '1799999998' WHERE PKEMP = 14 AND NUMSUB = 2"));
    banco->Execute(
        QStringLiteral("UPDATE DESSUB SET NUMERODOC = 'A1799999997' WHERE PKEMP = 11 AND NUMSUB = 1"));
    contadores = new TFrmControleTce;
    contadores->show();
    contadores->ComboEntidade->setCurrentIndex(0);
    contadores->ComboEntidadeChange();
    ConferirContadoresSalvos(*contadores, *dialogos, 1,
        {
            { 2017, "RECIBO", "1700000100", 1, "1700000300" },
            // Above March's numbers, below February's: March's run would give February's again.
            { 2017, "RECIBO", "1700000280", 3, "1700000300" },
            { 2017, "FOLHA", "1700000006", 1, "1700000007" },
            { 2017, "RECIBO", "1700000300", 3, nullptr },
            { 2017, "CUPOM", "1700000001", 1, nullptr },
            { 2016, "RECIBO", "1600000001", 1, nullptr },
        },
        [](const QString& sql, const QVariantList& valores) {
            return banco->Scalar(sql, valores).toString();
        });
}

// A counter a run moved after the window read it is not put back: the save is refused naming
// it, and the window shows the counters anew.
TEST_F(ControleTce, ContadorAlteradoDepoisDeLidoERecusado)
{
    contadores = new TFrmControleTce;
    contadores->show();
    contadores->ComboEntidade->setCurrentIndex(0);
    contadores->ComboEntidadeChange();
    banco->Execute(QStringLiteral("UPDATE TCE_CONTROLE SET CONTROLE = '1700001250' WHERE EMPRESA = 1 AND ANO "
                                  "= 2017 AND TIPO_CONTROLE = 'RECIBO'"));
    QAbstractItemModel* modelo = contadores->DBGrid1->model();
    ASSERT_TRUE(modelo->setData(
        modelo->index(3, contadores->DBGrid1->Model()->columnOfField(QStringLiteral("CONTROLE"))),
        "1700000100"));
    contadores->BtnSalvar->click();
    EXPECT_EQ(dialogos->Texts(),
        QStringList {
            QStringLiteral("O contador \"RECIBO\" de 2017 foi alterado em outra estação (último número "
                           "agora 1700001250); confira e grave novamente.") });
    EXPECT_EQ(
        banco
            ->Scalar(QStringLiteral("SELECT CONTROLE FROM TCE_CONTROLE WHERE EMPRESA = 1 AND ANO = 2017 AND "
                                    "TIPO_CONTROLE = 'RECIBO'"))
            .toString(),
        QStringLiteral("1700001250"));
    EXPECT_EQ(Contadores(),
        QStringList({ "2016/RECIBO=1600000090", "2017/CUPOM=1700000000", "2017/FOLHA=1700000000",
            "2017/RECIBO=1700001250" }));
    EXPECT_EQ(contadores->CdsControle.ChangeCount(), 0);
    ConfiguracoesFixture::Capturar(*contadores, QStringLiteral("controle_tce_recarregado"));
}

TEST_F(ControleTce, BotaoControleAbreOsContadoresDaEntidadeEscolhida)
{
    TFrmControleDocumento& j = Abrir();
    j.ComboEntidade->setCurrentIndex(1);
    QStringList vistos;
    QuandoAbrir<TFrmControleTce>([&vistos](TFrmControleTce& aberta) {
        for (SqlDataSet& lista = aberta.CdsControle; !lista.Eof(); lista.Next())
            vistos << lista.FieldByName(QStringLiteral("CONTROLE")).AsString();
        vistos << aberta.ComboEntidade->currentText();
        aberta.BtnFechar->click();
    });
    j.BtnControle->click();
    EXPECT_EQ(vistos, QStringList({ "1700000005", "0002 - CAMARA MUNICIPAL" }));
}

// A document number typed and not saved was thrown away by "Fechar", Esc or another "Buscar".
TEST_F(ControleDocumento, FecharComNumeroDigitadoPergunta)
{
    const QString numero
        = QStringLiteral("SELECT COALESCE(NUMERODOC, 0) FROM DESSUB WHERE PKEMP = 11 AND NUMSUB = 1");
    sicom::test::ConferirFecharComPendentes(
        { [this]() -> QWidget* {
             Abrir();
             Buscar(1, QStringLiteral("RECIBO"), 3);
             return janela;
         },
            [this](QWidget&) {
                ASSERT_TRUE(Digitar(1, QStringLiteral("NUMERODOC"), QStringLiteral("1700000002")));
            },
            [&] { return banco->Scalar(numero); },
            [this] { banco->Execute(QStringLiteral("UPDATE DESSUB SET NUMERODOC = NULL WHERE PKEMP = 11")); },
            QVariant(0), QVariant(1700000002) },
        *dialogos);
}

TEST_F(ControleDocumento, BuscarOutraListaComNumeroDigitadoPergunta)
{
    TFrmControleDocumento& j = Abrir();
    Buscar(1, QStringLiteral("RECIBO"), 3);
    ASSERT_TRUE(Digitar(1, QStringLiteral("NUMERODOC"), QStringLiteral("1700000002")));
    dialogos->records.clear();
    dialogos->choiceAnswers = { 2 }; // Cancelar: the typed number stays on the screen
    Buscar(1, QStringLiteral("NF ANULADA"), 3);
    EXPECT_EQ(dialogos->Texts(), QStringList { QStringLiteral("Gravar as alterações?") });
    EXPECT_EQ(j.ListaAtual(), &j.CdsLiq);
    EXPECT_EQ(j.CdsLiq.ChangeCount(), 1);
    dialogos->records.clear();
    dialogos->choiceAnswers = { 0 }; // Sim: saved, then the other list
    Buscar(1, QStringLiteral("NF ANULADA"), 3);
    EXPECT_EQ(dialogos->Texts(),
        QStringList(
            { QStringLiteral("Gravar as alterações?"), QStringLiteral("Registro Gravado com Sucesso!!!") }));
    EXPECT_EQ(j.ListaAtual(), &j.CdsNot);
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT NUMERODOC FROM DESSUB WHERE PKEMP = 11 AND NUMSUB = 1"))
                  .toLongLong(),
        1700000002);
}

// A counter typed was lost on "Fechar", Esc or another entity chosen without a word.
TEST_F(ControleTce, FecharOuTrocarEntidadeComContadorDigitadoPergunta)
{
    const QString controle = QStringLiteral(
        "SELECT CONTROLE FROM TCE_CONTROLE WHERE EMPRESA = 1 AND ANO = 2017 AND TIPO_CONTROLE = 'RECIBO'");
    const sicom::test::JanelaComGrade janela = { [this]() -> QWidget* {
                                                    contadores = new TFrmControleTce;
                                                    contadores->show();
                                                    contadores->ComboEntidade->setCurrentIndex(0);
                                                    contadores->ComboEntidadeChange();
                                                    return contadores;
                                                },
        [this](QWidget&) {
            QAbstractItemModel* modelo = contadores->DBGrid1->model();
            ASSERT_TRUE(modelo->setData(
                modelo->index(3, contadores->DBGrid1->Model()->columnOfField(QStringLiteral("CONTROLE"))),
                "1700000010"));
        },
        [&] { return banco->Scalar(controle).toString(); },
        [this] {
            banco->Execute(QStringLiteral("UPDATE TCE_CONTROLE SET CONTROLE = '1700000001' WHERE EMPRESA = 1 "
                                          "AND ANO = 2017 AND TIPO_CONTROLE = 'RECIBO'"));
        },
        QVariant(QStringLiteral("1700000001")), QVariant(QStringLiteral("1700000010")), true,
        [this](QWidget&) {
            EXPECT_EQ(sicom::test::DigitarSemSair(contadores->DBGrid1,
                          contadores->DBGrid1->model()->index(
                              3, contadores->DBGrid1->Model()->columnOfField(QStringLiteral("CONTROLE"))),
                          QStringLiteral("1700000010")),
                QStringLiteral("1700000010"));
        } };
    sicom::test::ConferirFecharComPendentes(janela, *dialogos);
    sicom::test::ConferirTrocaComPendentes(
        janela, { { QStringLiteral("ComboEntidade"), 1 } }, *dialogos, [this](QWidget&) {
            QAbstractItemModel* modelo = contadores->DBGrid1->model();
            ASSERT_TRUE(modelo->setData(
                modelo->index(3, contadores->DBGrid1->Model()->columnOfField(QStringLiteral("CONTROLE"))),
                "1799999999")); // refused by the database
        });
}

} // namespace

} // namespace SICOM_UNITY_ID
