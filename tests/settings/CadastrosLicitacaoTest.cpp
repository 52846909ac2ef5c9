#include "settings/ConfiguracoesFixture.h"

#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PesqLicita.h"
#include "settings/UCadDecretoPregao.h"
#include "settings/UCadLiqRestos.h"
#include "settings/UCadPublicLic.h"
#include "settings/UCompletarLicitacao.h"
#include "settings/ULocCadLic.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <optional>

using namespace sicom;
using sicom::test::ConfiguracoesFixture;

namespace {

class CadastrosLicitacao : public ConfiguracoesFixture
{
protected:
    void SetUp() override
    {
        ConfiguracoesFixture::SetUp();
        for (const char* tabela : { "CADDECRETOPREGAO", "PUBLICLIC", "TCEMS_LIQRESTOS", "CADLIC", "CADLICITACAO",
                 "DESFOR", "DESPES", "DESDIS" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        TFrmCadPublicLic::Agora = [] { return QDateTime(QDate(2017, 5, 4), QTime(14, 37, 52)); };
    }
    void TearDown() override
    {
        delete janela.data();
        TFrmCadPublicLic::Agora = [] { return QDateTime::currentDateTime(); };
        ConfiguracoesFixture::TearDown();
    }

    template <class T> T& Abrir()
    {
        auto* nova = new T;
        janela = nova;
        nova->show();
        return *nova;
    }

    int Contar(const char* tabela)
    {
        return banco->Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    }

    QPointer<QWidget> janela;
};

void Limpar(QWidget* campo)
{
    if (auto* data = qobject_cast<TCampoData*>(campo))
        data->setDate(data->minimumDate());
    else if (auto* combo = qobject_cast<QComboBox*>(campo))
        combo->setCurrentIndex(-1);
    else
        qobject_cast<QLineEdit*>(campo)->setText(QStringLiteral("   "));
}

TEST_F(CadastrosLicitacao, DecretoGravaAlteraEExclui)
{
    auto& j = Abrir<TFrmCadDecretoPregao>();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("TCE - MS"));
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_FALSE(j.EdtEmpresa->isEnabled());
    j.BtnIncluir->click();
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Cancelar"));
    j.EdtEmpresa->setText(QStringLiteral("2"));
    j.SairDoCampo(j.EdtEmpresa);
    EXPECT_EQ(j.LABELEMPRESA->text(), QStringLiteral("CAMARA MUNICIPAL"));
    j.EdtNumero->setText(QStringLiteral("45"));
    j.CbTipo->setCurrentIndex(1);
    j.EdtDataEmissao->setDate(QDate(2017, 2, 1));
    j.EdtDataPublicacao->setDate(QDate(2017, 2, 3));
    ConfiguracoesFixture::Capturar(j, QStringLiteral("decreto_pregao"));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(j.BtnFechar->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT TIPO || '-' || NUMERO || '-' || EMPRESA || '-' || DATAPUBLICACAO "
                                           "FROM CADDECRETOPREGAO"))
                  .toString(),
        QStringLiteral("2-45-2-2017-02-03"));
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 1);

    j.BtnAlterar->click();
    j.EdtNumero->setText(QStringLiteral("46"));
    j.BtnOk->click();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT NUMERO FROM CADDECRETOPREGAO")).toInt(), 46);

    dialogos->questionAnswers = { false };
    j.BtnExcluir->click();
    EXPECT_EQ(Contar("CADDECRETOPREGAO"), 1);
    dialogos->questionAnswers = { true };
    j.BtnExcluir->click();
    EXPECT_EQ(Contar("CADDECRETOPREGAO"), 0);
    dialogos->records.clear();
    j.BtnAlterar->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].text, QStringLiteral("Não há Registros para Alterar!"));
}

TEST_F(CadastrosLicitacao, DecretoRepetidoERecusadoSemPerderOQueFoiDigitado)
{
    banco->Execute(QStringLiteral("INSERT INTO CADDECRETOPREGAO VALUES (1, 10, '1', '2017-01-02', '2017-01-03')"));
    auto& j = Abrir<TFrmCadDecretoPregao>();
    j.BtnIncluir->click();
    j.EdtEmpresa->setText(QStringLiteral("1"));
    j.EdtNumero->setText(QStringLiteral("10"));
    j.CbTipo->setCurrentIndex(0);
    j.EdtDataEmissao->setDate(QDate(2017, 3, 1));
    j.EdtDataPublicacao->setDate(QDate(2017, 3, 2));
    j.BtnOk->click();
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_TRUE(dialogos->records[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!\n\n")));
    EXPECT_GT(dialogos->records[0].text.size(), QStringLiteral("Erro ao Gravar o Registro!\n\n").size());
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(j.BtnOk->isEnabled());
    EXPECT_EQ(j.EdtNumero->text(), QStringLiteral("10"));
    EXPECT_FALSE(DM->Conexao.InTransaction());
    EXPECT_EQ(Contar("CADDECRETOPREGAO"), 1);

    dialogos->records.clear();
    j.EdtNumero->setText(QStringLiteral("11"));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(Contar("CADDECRETOPREGAO"), 2);
}

TEST_F(CadastrosLicitacao, ConfirmarConfereOsCamposNaOrdem)
{
    banco->Execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC) VALUES (15, '000015/17')"));
    struct Caso
    {
        int janela; // 0 decree, 1 publication, 2 liquidation
        const char* campo; // left empty (blanks only)
        const char* mensagem;
    };
    const Caso casos[] = {
        { 0, "EdtEmpresa", "Campo Empresa Obrigatório!" },
        { 0, "EdtNumero", "Campo Número Obrigatório!" },
        { 0, "CbTipo", "Campo Tipo Obrigatório!" },
        { 0, "EdtDataEmissao", "Campo Data de Emissão Obrigatório!" },
        { 0, "EdtDataPublicacao", "Campo Data de Publicação Obrigatório!" },
        { 1, "EdtNumLic", "Número da Licitação Obrigatório!" },
        { 1, "EdtNroPubl", "Número da Publicação Obrigatório!" },
        { 1, "CbTipoPubl", "Tipo Obrigatório!" },
        { 1, "EdtDtPub", "Data de Publicação Obrigatório!" },
        { 2, "EdtEmpresa", "Campo Empresa Obrigatório!" },
        { 2, "EdtNumEmp", "Campo Empenho Obrigatório!" },
        { 2, "EdtNumOp", "Campo OP Obrigatório!" },
        { 2, "EdtNumLiq", "Campo Liquidação Obrigatório!" },
        { 2, "EdtDataLiq", "Campo Data de Liquidação Obrigatório!" },
    };
    for (const Caso& caso : casos) {
        delete janela.data();
        TJanelaCadastro* j = nullptr;
        if (caso.janela == 0) {
            auto& d = Abrir<TFrmCadDecretoPregao>();
            d.BtnIncluir->click();
            d.EdtEmpresa->setText(QStringLiteral("1"));
            d.EdtNumero->setText(QStringLiteral("7"));
            d.CbTipo->setCurrentIndex(0);
            d.EdtDataEmissao->setDate(QDate(2017, 1, 2));
            d.EdtDataPublicacao->setDate(QDate(2017, 1, 3));
            j = &d;
        } else if (caso.janela == 1) {
            auto& p = Abrir<TFrmCadPublicLic>();
            p.BtnIncluir->click();
            p.EdtNumLic->setText(QStringLiteral("15"));
            p.EdtNroPubl->setText(QStringLiteral("123"));
            p.CbTipoPubl->setCurrentIndex(0);
            j = &p;
        } else {
            auto& l = Abrir<TFrmCadLiqRestos>();
            l.BtnIncluir->click();
            l.EdtEmpresa->setText(QStringLiteral("1"));
            l.EdtNumEmp->setText(QStringLiteral("100"));
            l.EdtNumOp->setText(QStringLiteral("200"));
            l.EdtNumLiq->setText(QStringLiteral("300"));
            l.EdtDataLiq->setDate(QDate(2016, 12, 20));
            j = &l;
        }
        QWidget* vazio = j->findChild<QWidget*>(QLatin1String(caso.campo));
        ASSERT_NE(vazio, nullptr) << caso.campo;
        Limpar(vazio);
        dialogos->records.clear();
        j->BtnOk->click();
        ASSERT_EQ(dialogos->records.size(), 1) << caso.campo;
        EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
        EXPECT_TRUE(j->BtnOk->isEnabled()) << caso.campo;
    }
    EXPECT_EQ(Contar("CADDECRETOPREGAO") + Contar("PUBLICLIC") + Contar("TCEMS_LIQRESTOS"), 0);
}

TEST_F(CadastrosLicitacao, PublicacaoNumeraPelaMaiorSequenciaEPadroesDeInclusao)
{
    banco->Execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC, LICIT) VALUES (15, '000015/17', 'PREGAO')"));
    banco->Execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (8, 'JORNAL DA CIDADE')"));
    auto& j = Abrir<TFrmCadPublicLic>();
    auto incluir = [&](const QString& numero) {
        j.BtnIncluir->click();
        EXPECT_EQ(j.CbEdital->currentData().toString(), QStringLiteral("N"));
        EXPECT_EQ(j.EdtHorPub->text(), QStringLiteral("14:37"));
        EXPECT_EQ(j.EdtDtPub->date(), QDate(2017, 5, 4));
        j.EdtNumLic->setText(QStringLiteral("15"));
        j.SairDoCampo(j.EdtNumLic);
        j.EdtNroPubl->setText(numero);
        j.CbTipoPubl->setCurrentIndex(1);
        j.EdtCodif->setText(QStringLiteral("8"));
        j.SairDoCampo(j.EdtCodif);
        j.BtnOk->click();
    };
    incluir(QStringLiteral("A1"));
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(j.LabFornecedor->text(), QStringLiteral("JORNAL DA CIDADE"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CODPUBL || '|' || TIPOPUBL || '|' || HORPUB || '|' || EDITAL || "
                                           "'|' || CODIF FROM PUBLICLIC"))
                  .toString(),
        QStringLiteral("1|Diário Oficial do Estado|14:37|N|8"));
    incluir(QStringLiteral("A2"));
    incluir(QStringLiteral("A3"));
    banco->Execute(QStringLiteral("DELETE FROM PUBLICLIC WHERE CODPUBL = 2"));
    j.FormShow();
    incluir(QStringLiteral("A4"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CODPUBL FROM PUBLICLIC WHERE NROPUBL = 'A4'")).toInt(), 4);
    EXPECT_EQ(Contar("PUBLICLIC"), 3);
    ConfiguracoesFixture::Capturar(j, QStringLiteral("publicacao_licitacao"));
}

TEST_F(CadastrosLicitacao, PublicacaoTomaASequenciaAoGravarNaoAoDigitar)
{
    banco->Execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC) VALUES (15, '000015/17')"));
    auto& j = Abrir<TFrmCadPublicLic>();
    j.BtnIncluir->click();
    j.EdtNumLic->setText(QStringLiteral("15"));
    j.SairDoCampo(j.EdtNumLic);
    EXPECT_EQ(j.EdtCodPubl->text(), QStringLiteral("1"));
    // Another workstation saves the first publication meanwhile.
    banco->Execute(QStringLiteral("INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, NROPUBL) VALUES (15, 1, 'OUTRA')"));
    j.EdtNroPubl->setText(QStringLiteral("MINHA"));
    j.CbTipoPubl->setCurrentIndex(0);
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT CODPUBL FROM PUBLICLIC WHERE NROPUBL = 'MINHA'")).toInt(), 2);
}

TEST_F(CadastrosLicitacao, PesquisaDeLicitacaoPreencheONumero)
{
    banco->Execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (15, 1, '000015/17')"));
    banco->Execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (16, 1, '000016/17')"));
    auto& j = Abrir<TFrmCadPublicLic>();
    j.BtnIncluir->click();
    QuandoAbrir<TFrmLocCadLic>([](TFrmLocCadLic& pesquisa) {
        ASSERT_TRUE(pesquisa.Lista->Locate(QStringLiteral("NUMLIC"), 16));
        pesquisa.BtnConfirmar->click();
    });
    j.Pesquisar(j.EdtNumLic);
    EXPECT_EQ(j.EdtNumLic->text(), QStringLiteral("16"));
    EXPECT_EQ(j.EdtCodPubl->text(), QStringLiteral("1"));
    EXPECT_TRUE(j.LabLicitacao->text().contains(QStringLiteral("000016/17")));
}

TEST_F(CadastrosLicitacao, LiquidacaoDeRestosGravaValorELocalizaPelosValoresLidos)
{
    banco->Execute(QStringLiteral("INSERT INTO TCEMS_LIQRESTOS VALUES (1, 100, 200, 300, '2016-12-20', 50)"));
    auto& j = Abrir<TFrmCadLiqRestos>();
    EXPECT_EQ(j.EdtValorLiq->text(), QStringLiteral("50,00"));
    j.BtnIncluir->click();
    EXPECT_TRUE(j.EdtValorLiq->text().isEmpty());
    j.EdtEmpresa->setText(QStringLiteral("1"));
    j.EdtNumEmp->setText(QStringLiteral("100"));
    j.EdtNumOp->setText(QStringLiteral("201"));
    j.EdtNumLiq->setText(QStringLiteral("301"));
    j.EdtDataLiq->setDate(QDate(2016, 12, 21));
    j.EdtValorLiq->setText(QStringLiteral("1.234,56"));
    ConfiguracoesFixture::Capturar(j, QStringLiteral("liquidacao_restos"));
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(banco->Scalar(QStringLiteral("SELECT VALORLIQ FROM TCEMS_LIQRESTOS WHERE NUMOP = 201")).toDouble(),
        1234.56);
    // Changing one of two rows of the same commitment touches only that row.
    ASSERT_TRUE(j.Registro.Locate(QStringLiteral("NUMOP"), 200));
    j.BtnAlterar->click();
    j.EdtNumLiq->setText(QStringLiteral("399"));
    j.BtnOk->click();
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT NUMLIQ FROM TCEMS_LIQRESTOS WHERE NUMOP = 200")).toInt(), 399);
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT NUMLIQ FROM TCEMS_LIQRESTOS WHERE NUMOP = 201")).toInt(), 301);
}

TEST_F(CadastrosLicitacao, LiquidacaoDeRestosSoGravaValorNaFormaBrasileira)
{
    struct Caso
    {
        const char* digitado;
        std::optional<double> gravado; // none with aceito: stored as null
        bool aceito;
    };
    const Caso casos[]
        = { { "1.234,56", 1234.56, true }, { "1234,5", 1234.5, true }, { "4300", 4300.0, true },
              { "-12,30", -12.3, true }, { "", std::nullopt, true }, { "4300.50", std::nullopt, false },
              { "4.4OO,00", std::nullopt, false }, { "1.23,00", std::nullopt, false },
              { "12,345", std::nullopt, false }, { "1,2,3", std::nullopt, false } };
    for (const Caso& caso : casos) {
        banco->Execute(QStringLiteral("DELETE FROM TCEMS_LIQRESTOS"));
        delete janela.data();
        auto& j = Abrir<TFrmCadLiqRestos>();
        j.BtnIncluir->click();
        j.EdtEmpresa->setText(QStringLiteral("1"));
        j.EdtNumEmp->setText(QStringLiteral("100"));
        j.EdtNumOp->setText(QStringLiteral("200"));
        j.EdtNumLiq->setText(QStringLiteral("300"));
        j.EdtDataLiq->setDate(QDate(2016, 12, 20));
        j.EdtNumOp->setFocus();
        j.EdtValorLiq->setText(QLatin1String(caso.digitado));
        dialogos->records.clear();
        j.BtnOk->click();
        if (caso.aceito) {
            EXPECT_TRUE(dialogos->records.isEmpty()) << caso.digitado;
            ASSERT_EQ(Contar("TCEMS_LIQRESTOS"), 1) << caso.digitado;
            const QVariant gravado = banco->Scalar(QStringLiteral("SELECT VALORLIQ FROM TCEMS_LIQRESTOS"));
            EXPECT_EQ(gravado.isNull(), !caso.gravado.has_value()) << caso.digitado;
            if (caso.gravado)
                EXPECT_DOUBLE_EQ(gravado.toDouble(), *caso.gravado) << caso.digitado;
        } else {
            ASSERT_EQ(dialogos->records.size(), 1) << caso.digitado;
            EXPECT_EQ(dialogos->records[0].text,
                QStringLiteral(
                    "Valor inválido no campo \"Valor da Liquidação\": \"%1\".\nInforme o valor como "
                    "1.234,56.")
                    .arg(QLatin1String(caso.digitado)));
            EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
            EXPECT_EQ(j.focusWidget(), j.EdtValorLiq) << caso.digitado;
            EXPECT_TRUE(j.BtnOk->isEnabled()) << caso.digitado;
            EXPECT_EQ(j.EdtValorLiq->text(), QLatin1String(caso.digitado));
            EXPECT_EQ(Contar("TCEMS_LIQRESTOS"), 0) << caso.digitado;
        }
    }
}

TEST(NumeroModalidade, DigitosEmQuatroCasasEAnoDoProcesso)
{
    const struct
    {
        const char* licitacao;
        const char* proclic;
        const char* esperado;
    } casos[] = { { "7", "000123/17", "0007/17" }, { "12/2017", "000001/16", "2017/16" },
        { "0045", "000002/17", "0045/17" } };
    for (const auto& caso : casos)
        EXPECT_EQ(TFrmCompletarLicitacao::NumeroModalidade(QLatin1String(caso.licitacao), QLatin1String(caso.proclic)),
            QLatin1String(caso.esperado));
}

class CompletarLicitacao : public CadastrosLicitacao
{
protected:
    void SetUp() override
    {
        CadastrosLicitacao::SetUp();
        banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')"));
        banco->Execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 2, 'N')"));
        const QString empenho = QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, LICIT, "
                                               "FUNDLEGAL, PROCLIC, NUMLIC, NUMLICMOD) VALUES (?, ?, ?, ?, ?, 'OR', ?, ?, "
                                               "'000009/17', 9, '0001/17')");
        banco->Execute(empenho, { 1, 10, 1, QDate(2017, 3, 5), 100.0, "INEXIGIBILIDADE", QVariant() });
        banco->Execute(empenho, { 2, 11, 1, QDate(2017, 4, 5), 200.0, "CONVITE", "INEXIGIBILIDADE (ART. 25)" });
        banco->Execute(empenho, { 3, 12, 1, QDate(2017, 4, 6), 300.0, "PREGAO", QVariant() });
        banco->Execute(empenho, { 4, 13, 2, QDate(2017, 4, 7), 400.0, "INEXIGIBILIDADE", QVariant() });
        banco->Execute(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, MODLIC, PROCLIC, NLICITACAO, LICITACAO, "
                                      "EMPRESA) VALUES (55, 'IN', '000123/17', '55', '7', 1)"));
    }
};

TEST_F(CompletarLicitacao, ListaFiltraPorEntidadeEMes)
{
    auto& j = Abrir<TFrmCompletarLicitacao>();
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 0);
    EXPECT_FALSE(j.PnDados->isEnabled());
    EXPECT_FALSE(j.BtnConsultaLic->isEnabled());
    j.ComboEntidade->setCurrentIndex(0); // entity 1, month empty
    EXPECT_EQ(j.Cds.RecordCount(), 2);
    j.ComboPeriodo->setCurrentIndex(3); // April
    ASSERT_EQ(j.Cds.RecordCount(), 1);
    EXPECT_EQ(j.Cds.FieldByName(QStringLiteral("NEMPG")).AsInteger(), 11);
    EXPECT_EQ(j.EdtValor->text(), QStringLiteral("200,00"));
    ConfiguracoesFixture::Capturar(j, QStringLiteral("completar_licitacao"));
}

TEST_F(CompletarLicitacao, ConsultaPreencheEConfirmarGrava_CancelarNaoApaga)
{
    auto& j = Abrir<TFrmCompletarLicitacao>();
    j.ComboEntidade->setCurrentIndex(0);
    j.ComboPeriodo->setCurrentIndex(2); // March: commitment 10
    ASSERT_EQ(j.Cds.RecordCount(), 1);
    j.BtnAlterar->click();
    EXPECT_TRUE(j.BtnConsultaLic->isEnabled());
    EXPECT_TRUE(j.BtnOk->isEnabled());

    QuandoAbrir<TFrmPesqLicita>([](TFrmPesqLicita& pesquisa) { pesquisa.reject(); });
    j.BtnConsultaLicClick();
    EXPECT_EQ(j.Cds.FieldByName(QStringLiteral("NUMLICMOD")).AsString(), QStringLiteral("0001/17"));
    EXPECT_EQ(j.Cds.FieldByName(QStringLiteral("PROCLIC")).AsString(), QStringLiteral("000009/17"));
    EXPECT_EQ(j.Cds.FieldByName(QStringLiteral("NUMLIC")).AsInteger(), 9);

    QuandoAbrir<TFrmPesqLicita>([](TFrmPesqLicita& pesquisa) {
        pesquisa.Pesquisar();
        ASSERT_FALSE(pesquisa.Query1.IsEmpty());
        pesquisa.accept();
    });
    j.BtnConsultaLicClick();
    j.BtnOk->click();
    EXPECT_TRUE(dialogos->records.isEmpty()) << dialogos->Texts().join(u'|').toStdString();
    EXPECT_FALSE(j.BtnOk->isEnabled());
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT NUMLIC || '|' || PROCLIC || '|' || NUMLICMOD || '|' || FUNDLEGAL "
                                           "FROM DESPES WHERE PKEMP = 1"))
                  .toString(),
        QStringLiteral("55|000123/17|0007/17|INEXIGIBILIDADE (ART. 25)"));
    EXPECT_EQ(banco->Scalar(QStringLiteral("SELECT NUMLICMOD FROM DESPES WHERE PKEMP = 2")).toString(),
        QStringLiteral("0001/17"));
}

} // namespace
