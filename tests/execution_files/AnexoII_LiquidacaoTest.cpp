#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include "core/base/Funcoes.h"
#include "core/data/LayerTiming.h"
#include "execution_files/AnexoII_Liquidacao.h"
#include "generation/ChaveLnc.h"
#include "generation/RegrasCredor.h"

#include <QMap>

#include <utility>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::nulo;

// The file's names apart from those of the other sources compiled with it in one batch.
namespace anexo_ii_liquidacao_test {

namespace {

// Golden pieces of the fixture's lines.
const QByteArray Zeros21(21, '0');
QByteArray brancos(int n)
{
    return QByteArray(n, ' ');
}
QByteArray texto(const char* valor, int largura)
{
    return QString::fromUtf8(valor).leftJustified(largura, u' ').toUtf8();
}

// Positions 1 to 15 of the city hall's liquidations 100.1 and 100.2 (program 0001, organ and unit
// 01, function 04, sub-function 122, action 2001, element 3.3.90.39, sub-element 01, commitment 15
// of 01/02/2017).
QByteArray idOrdinaria(const char* tipo, const char* liquidacao, const char* data)
{
    return QByteArray(tipo) + "0001" + "01" + "01" + "04" + "122" + "2" + "001" + "339039" + "01" + Zeros21
        + "000015" + "01022017" + liquidacao + data;
}

// The same of the restos liquidation 200.1234567 (classification of 2016: program 0002, function
// 12, sub-function 361, action 2002, element 3.1.90.11; commitment 310 of 05/11/2016).
QByteArray idRestos(const char* tipo, const char* liquidacao)
{
    return QByteArray(tipo) + "0002" + "01" + "01" + "12" + "361" + "2" + "002" + "319011" + "00" + Zeros21
        + "000310" + "05112016" + liquidacao + "15022017";
}

const QByteArray CredorEmpresa = QByteArray("11222333000181") + "2" + "000000000123456" + "000000000007890"
    + "79990000" + "MS" + texto("PAPELARIA CENTRAL LTDA", 50);
const QByteArray CredorPessoa = QByteArray("00052998224725") + "1" + "000000000000000" + "000000000000000"
    + "79990000" + "MS" + texto("JOSÉ CARLOS DA SILVA", 50);
const QByteArray ChaveNfe = "50170211222333000181550010000001231000001234";

using Entrada = test::EntradaDoLog;

// An entry about a liquidation names it by its commitment and day, and the liquidation screen.
QString LinhaLiq(const QString& emp)
{
    return QStringLiteral("liquidação do empenho %1 da entidade 1").arg(emp);
}
QString OrigemLiq(const QString& emp)
{
    return QStringLiteral(" Origem: ") + LinhaLiq(emp) + u'.';
}
QString Liquidacao(const QString& emp, const QString& dica = {})
{
    const QString tela = QStringLiteral("Corrigir em Contas > Despesa > Liquidação (%1)").arg(LinhaLiq(emp));
    return dica.isEmpty() ? tela + u'.' : tela + QStringLiteral(": ") + dica;
}
const QString NumeroLongo = QStringLiteral("O Sistema irá utilizar os ultimos 6 digitos deste numero, porem "
                                           "pode ocorrer duplicidade de registro. Evite "
                                           "Utilizar Numero de Lançamentos de Liquidação Maior que 100.");

class AnexoIILiquidacao : public test::MunicipioFixture
{
protected:
    void SetUp() override
    {
        Preparar(Anexo::II);
        if (!banco)
            return;
        for (const char* item : { "LQD   - ARQUIVO DA LIQUIDAÇÃO DE DESPESA",
                 "ALQ   - ARQUIVO DE ANULAÇÃO DA LIQUIDAÇÃO DE DESPESA" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
        estado.PastaTabelasTce = pasta.filePath(QStringLiteral("tce"));
        QDir().mkpath(estado.PastaTabelasTce);
        GravarTabela(QStringLiteral("MS_Funcao.xml"), { "04", "12" });
        GravarTabela(QStringLiteral("MS_SubFuncao.xml"), { "122", "361" });
        Preencher();
    }

    void GravarTabela(const QString& nome, const QStringList& codigos)
    {
        ClientDataSet tabela;
        tabela.AddField(QStringLiteral("Codigo"), FieldType::String, 10);
        tabela.CreateDataSet();
        for (const QString& codigo : codigos)
            tabela.AppendRecord({ codigo });
        tabela.SaveToFile(QDir(estado.PastaTabelasTce).filePath(nome));
    }

    void Sql(const QString& sql, const QVariantList& valores = {}) { banco->Execute(sql, valores); }

    void Liquidar(int pkemp, int numsub, const QVariant& numsuba, const QDate& data, double valor,
        const QVariant& doc, const QVariant& numeroDoc, const QVariant& produ)
    {
        Sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, NUMERODOC, PRODU) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { pkemp, numsub, numsuba, data, valor, doc, numeroDoc, produ });
    }

    void Nota(int id, int pkemp, int numsub, const QVariant& nota, const QVariant& serie, double valor,
        const QVariant& chave = QVariant())
    {
        Sql(QStringLiteral(
                "INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, NFE_CHAVE_ACESSO) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { id, pkemp, numsub, nota, serie, QDate(2017, 2, 10), valor, chave });
    }

    // The city hall's budget line 10 (ordinary) and its restos line 20 (ledger 3211...), their
    // authorisers, two creditors, commitment 15 (PKEMP 100) with liquidations 100.1 (an invoice
    // with two notes) and 100.2 (a receipt), the restos commitment 310 (PKEMP 200) with
    // liquidation 200.1234567 (payroll), and one annulment of each in February.
    void Preencher()
    {
        for (const char* tabela : { "NOTA", "DESSUB", "DESPES", "DESDIS", "DESFOR", "TABAUTORIZADOR" })
            Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        const QString linha = QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
            "PROJATIV, "
            "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA, BALCO, FONGRUPO, FONCODIGO, VINGRUPO) "
            "VALUES (?, 1, ?, ?, '01', ?, ?, ?, ?, '3', '3', '90', '39', 'N', ?, '1', '00', '000')");
        Sql(linha, { 10, "E", "02", "04", "122", "0001", "2001", "522110100" });
        Sql(linha, { 20, "E", "02", "04", "122", "0001", "2001", "321110000" });
        const QString autorizador = QStringLiteral(
            "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, NOME) VALUES (?, ?, ?, ?, ?)");
        Sql(autorizador, { "E", "02", "01", "529.982.247-25", QStringLiteral("JOSÉ DA SILVA") });
        Sql(autorizador, { "01", "03", "01", "200.300.400-94", "MARIA SOUZA" });
        const QString credor = QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, INEST, NIM, "
                                              "CEP, UF) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        Sql(credor,
            { 1, "PAPELARIA CENTRAL LTDA", "11.222.333/0001-81", "1", "123456", "7890", "79990-000", "MS" });
        Sql(credor,
            { 2, QStringLiteral("JOSÉ CARLOS DA SILVA"), "529.982.247-25", "2", nulo(), nulo(), "79990000",
                "MS" });
        Sql(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO) "
                           "VALUES (100, 15, 'OR', 10, ?, 1500, 1, '01')"),
            { QDate(2017, 2, 1) });
        Sql(QStringLiteral(
                "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO, CFPRO_ANT, "
                "CATEC_ANT, CODLO_ANT, FRG, FRC, VINGRUPO) VALUES (200, 310, 'OR', 20, ?, 3000, 2, '05', "
                "'12.361.0002.2002', '3.1.90.11', '010301', '1', '18', '000')"),
            { QDate(2016, 11, 5) });
        Liquidar(100, 1, nulo(), QDate(2017, 2, 10), 1000, "NOTA FISCAL", nulo(),
            QStringLiteral("COMPRA DE PAPEL\r\nA4"));
        Nota(1, 100, 1, "NF 000123", "1", 600, ChaveNfe);
        Nota(2, 100, 1, "NF 456", "A", 400);
        Liquidar(100, 2, nulo(), QDate(2017, 2, 20), 500, "RECIBO", "77", "SERVICO DE ENTREGA");
        Liquidar(
            200, 1234567, nulo(), QDate(2017, 2, 15), 2000, "FOLHA DE PAGAMEN", "33", "FOLHA DE NOVEMBRO");
        Liquidar(100, 3, 1, QDate(2017, 2, 25), -200, "NOTA FISCAL", nulo(), "ANULACAO PARCIAL");
        Liquidar(200, 1234568, 1234567, QDate(2017, 2, 26), -300, "FOLHA DE PAGAMEN", nulo(), "ANULACAO");
        // Another month's liquidation, left out.
        Liquidar(100, 4, nulo(), QDate(2017, 3, 1), 100, "RECIBO", "78", "MARCO");
    }

    void Gerar()
    {
        ANEXO_II_LQD(Contexto(QStringLiteral("1"), QStringLiteral("1")));
        ANEXO_II_ALQ(Contexto(QStringLiteral("1"), QStringLiteral("1")));
    }

    // The file's lines in Windows-1252, compared with golden texts written in UTF-8.
    QList<QByteArray> Arquivo(const QString& nome)
    {
        QList<QByteArray> linhas = test::LinhasDoArquivo(Conteudo(nome));
        for (QByteArray& linha : linhas)
            linha = QString::fromLatin1(linha).toUtf8();
        return linhas;
    }

    QList<Entrada> Entradas() { return test::EntradasDoLog(gera->CdsLog()); }
};

TEST_F(AnexoIILiquidacao, LinhasDoMes)
{
    Gerar();
    const QByteArray id1 = idOrdinaria("10", "000001", "10022017");
    const QList<QByteArray> lqd = Arquivo(QStringLiteral("LQD0217.TXT"));
    const QList<QByteArray> esperado {
        // 100.1: an invoice with two notes; the description loses its line break.
        id1 + "1" + "0000001000,00" + texto("JOSÉ DA SILVA", 50) + "52998224725"
            + texto("COMPRA DE PAPELA4", 200) + "000001",
        idOrdinaria("11", "000001", "10022017") + "100000" + "0000001000,00" + brancos(256) + "000002",
        // The invoice's number without letters and leading zeros, the series the liquidation's key.
        idOrdinaria("12", "000001", "10022017") + "01" + "0000000123" + "1001    " + "10022017" + ChaveNfe
            + "0000000600,00" + "0000000600,00" + CredorEmpresa + brancos(72) + "000003",
        idOrdinaria("12", "000001", "10022017") + "01" + "0000000456" + "1001    " + "10022017"
            + QByteArray(44, '0') + "0000000400,00" + "0000000400,00" + CredorEmpresa + brancos(72)
            + "000004",
        // 100.2: a receipt without notes: its own number, series U, the liquidation's value.
        idOrdinaria("10", "000002", "20022017") + "1" + "0000000500,00" + texto("JOSÉ DA SILVA", 50)
            + "52998224725" + texto("SERVICO DE ENTREGA", 200) + "000005",
        idOrdinaria("11", "000002", "20022017") + "100000" + "0000000500,00" + brancos(256) + "000006",
        idOrdinaria("12", "000002", "20022017") + "04" + "0000000077" + "U       " + "20022017"
            + QByteArray(44, '0') + "0000000500,00" + "0000000500,00" + CredorEmpresa + brancos(72)
            + "000007",
        // 200.1234567: restos a pagar, number cut to its last six, source of the commitment.
        idRestos("10", "234567") + "2" + "0000002000,00" + texto("MARIA SOUZA", 50) + "20030040094"
            + texto("FOLHA DE NOVEMBRO", 200) + "000008",
        idRestos("11", "234567") + "118000" + "0000002000,00" + brancos(256) + "000009",
        idRestos("12", "234567") + "05" + "0000000033" + "U       " + "15022017" + QByteArray(44, '0')
            + "0000002000,00" + "0000002000,00" + CredorPessoa + brancos(72) + "000010",
        "99" + brancos(349) + "000011",
    };
    ASSERT_EQ(lqd.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(lqd[i].toStdString(), esperado[i].toStdString());
    }

    const auto idAnulacao
        = [](const char* tipo) { return idOrdinaria(tipo, "000001", "10022017") + "000001" + "25022017"; };
    const auto idAnulacaoRestos
        = [](const char* tipo) { return idRestos(tipo, "234567") + "234567" + "26022017"; };
    const QList<QByteArray> alq = Arquivo(QStringLiteral("ALQ0217.TXT"));
    const QList<QByteArray> esperadoAlq {
        idAnulacao("10") + "1" + "0000001000,00" + "0000000200,00" + brancos(119) + "000001",
        idAnulacao("11") + "100000" + "0000001000,00" + "0000000200,00" + brancos(114) + "000002",
        // An invoice annulled without a note of its own: number 0, the series the annulled key.
        idAnulacao("12") + "01" + "0000000000" + "1001    " + "10022017" + "0000000200,00" + CredorEmpresa
            + "000003",
        idAnulacaoRestos("10") + "2" + "0000002000,00" + "0000000300,00" + brancos(119) + "000004",
        // The annulled restos liquidation's own value (it was the annulled amount), with the
        // source LQD sent it with (the commitment's).
        idAnulacaoRestos("11") + "118000" + "0000002000,00" + "0000000300,00" + brancos(114) + "000005",
        idAnulacaoRestos("12") + "05" + "0000000033" + "U       " + "15022017" + "0000000300,00"
            + CredorPessoa + "000006",
        "99" + brancos(234) + "000007",
    };
    EXPECT_EQ(alq.size(), esperadoAlq.size());
    for (int i = 0; i < qMin(alq.size(), esperadoAlq.size()); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(alq[i].toStdString(), esperadoAlq[i].toStdString());
    }

    const QString restos = QStringLiteral("\"310\" com Data de liquidação: \"15/02/2017\"");
    const QList<Entrada> log {
        { "ADVERTENCIA", QStringLiteral("Numero da Liquidação"),
            QStringLiteral("O Numero da Liquidação do Empenho: ") + restos + " Excedeu o limite de 6 digitos."
                + OrigemLiq(restos),
            Liquidacao(restos, NumeroLongo), 8 },
        { "ADVERTENCIA", QStringLiteral("Numero da Liquidação"),
            QStringLiteral("O Numero da Liquidação do Empenho: ") + restos + " Excedeu o limite de 6 digitos."
                + OrigemLiq(restos),
            Liquidacao(restos, NumeroLongo), 4 },
        { "ADVERTENCIA", QStringLiteral("Numero da Anulação da Liquidação"),
            QStringLiteral("O Numero da Anulação da Liquidação do Empenho: ") + restos
                + " Excedeu o limite de 6 digitos." + OrigemLiq(restos),
            Liquidacao(restos, NumeroLongo), 4 },
    };
    EXPECT_EQ(Entradas(), log);
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
}

// Each check of LQD as a change to the fixture and the entries it adds to those of the clean
// fixture (the restos liquidation's number warning).
// A sub-element is a code: typed " 1" or "1 " it is the "01" the commitment file sends, not a
// field too wide for its two positions, written "00" and logged.
TEST_F(AnexoIILiquidacao, SubelementoLidoComoCodigo)
{
    QList<QList<QByteArray>> arquivos;
    QList<QList<Entrada>> logs;
    for (const char* digitado : { "01", " 1", "1 ", "1" }) {
        SCOPED_TRACE(digitado);
        Sql(QStringLiteral("UPDATE DESPES SET DESDOBRO = ? WHERE PKEMP = 100"), { QLatin1String(digitado) });
        NovoLog();
        Gerar();
        arquivos << Arquivo(QStringLiteral("LQD0217.TXT")) + Arquivo(QStringLiteral("ALQ0217.TXT"));
        logs << Entradas();
        EXPECT_EQ(arquivos.last(), arquivos.first());
        EXPECT_EQ(logs.last(), logs.first());
    }
}

TEST_F(AnexoIILiquidacao, VerificacoesDoLqd)
{
    struct Caso
    {
        const char* nome;
        QStringList alteracoes;
        QList<Entrada> log; // besides the clean fixture's warning
    };
    const QString emp1 = QStringLiteral("\"15\" com Data de liquidação: \"10/02/2017\"");
    const QString emp2 = QStringLiteral("\"15\" com Data de liquidação: \"20/02/2017\"");
    const QString unidade = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO");
    const QString origemAutorizador = QStringLiteral(" Origem: autorizador da unidade ") + unidade + u'.';
    const QString autorizador
        = QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > Autorizador de Despesa "
                         "por Unidade Orçamentária (autorizador da unidade %1).")
              .arg(unidade);
    // The supplier's document is corrected in the supplier's record.
    const auto credorDaLiq = [](const QString& emp) { return QStringLiteral("credor da ") + LinhaLiq(emp); };
    const auto OrigemCredor
        = [&](const QString& emp) { return QStringLiteral(" Origem: ") + credorDaLiq(emp) + u'.'; };
    const auto Fornecedores = [&](const QString& emp) {
        return QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > Fornecedores (%1).")
            .arg(credorDaLiq(emp));
    };
    const QString origemFicha = QStringLiteral(" Origem: ficha da despesa do empenho 15 da entidade 1.");
    const QString resolverFicha = QStringLiteral(
        "Corrigir em Contas > Despesa > Fichas da Despesa (ficha da despesa do empenho 15 da entidade 1).");
    const QList<Caso> casos {
        { "funcao fora da tabela", { "UPDATE DESDIS SET FUNCAO = '99' WHERE FICHA = 10" },
            { { "ERRO", QStringLiteral("Código Função"),
                QStringLiteral("O código 99 de Função não existe na tabela oficial do TCE") + origemFicha,
                resolverFicha, 1 } } },
        { "subfuncao fora da tabela", { "UPDATE DESDIS SET SUBFUNCAO = '999' WHERE FICHA = 10" },
            { { "ERRO", QStringLiteral("Código Sub Função"),
                QStringLiteral("O código 999 de Sub Função não existe na tabela oficial do TCE")
                    + origemFicha,
                resolverFicha, 1 } } },
        { "sem autorizador", { "DELETE FROM TABAUTORIZADOR WHERE PODER = 'E'" },
            { { "ERRO", QStringLiteral("Nome do Responsável pela Liquidação"),
                  QStringLiteral("O Nome do Responsável pela Liquidação é Obrigatório. Unidade: ") + unidade
                      + origemAutorizador,
                  autorizador, 1 },
                { "ERRO", QStringLiteral("CPF do Responsável pela Liquidação"),
                    QStringLiteral("O CPF do Responsável pela Liquidação é Obrigatório. Unidade: ") + unidade
                        + origemAutorizador,
                    autorizador, 1 } } },
        { "sem especificacao",
            { "UPDATE DESSUB SET PRODU = ASCII_CHAR(13) || ASCII_CHAR(10) WHERE NUMSUB = 2" },
            { { "ERRO", QStringLiteral("Especificação da Liquidação"),
                QStringLiteral("A Especificação do Empenho: ") + emp2
                    + QStringLiteral(" é Obrigatorio informar.") + OrigemLiq(emp2),
                Liquidacao(emp2), 5 } } },
        { "nota sem numero nem serie", { "UPDATE NOTA SET NOTA = '', SERIE = ' ' WHERE ID = 2" },
            { { "ERRO", QStringLiteral("Numero do Documento Fiscal"),
                  QStringLiteral("O Numero do Documento Fiscal do Empenho: ") + emp1
                      + QStringLiteral(" é Obrigatorio.") + OrigemLiq(emp1),
                  Liquidacao(emp1), 3 },
                { "ERRO", QStringLiteral("Série do Documento Fiscal"),
                    QStringLiteral("A Série do Documento Fiscal do Empenho: ") + emp1
                        + QStringLiteral(" é Obrigatorio.") + OrigemLiq(emp1),
                    Liquidacao(emp1), 3 } } },
        { "documento desconhecido", { "UPDATE DESSUB SET DOC = 'BOLETO' WHERE NUMSUB = 2" },
            { { "ERRO", QStringLiteral("Tipo do Documento Fiscal"),
                QStringLiteral("O Tipo do Documento Fiscal do Empenho: ") + emp2
                    + QStringLiteral(" é Obrigatorio.") + OrigemLiq(emp2),
                Liquidacao(emp2), 7 } } },
        { "nota de valor zero", { "UPDATE NOTA SET VALOR = 0 WHERE ID = 2" },
            { { "ERRO", QStringLiteral("Valor do Documento Fiscal"),
                QStringLiteral("O Valor do Documento Fiscal do Empenho: ") + emp1
                    + QStringLiteral(" é Obrigatorio.") + OrigemLiq(emp1),
                Liquidacao(emp1), 4 } } },
        { "credor sem documento", { "UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 1" },
            { { "ERRO", QStringLiteral("CNPJ/CPF do Credor"),
                  QStringLiteral("O CNPJ/CPF do credor precisa ser informado. Empenho: ") + emp1 + "."
                      + OrigemCredor(emp1),
                  Fornecedores(emp1), 3 },
                { "ERRO", QStringLiteral("CNPJ/CPF do Credor"),
                    QStringLiteral("O CNPJ/CPF do credor precisa ser informado. Empenho: ") + emp2 + "."
                        + OrigemCredor(emp2),
                    Fornecedores(emp2), 7 } } },
        { "cpf invalido", { "UPDATE DESFOR SET INSMF = '529.982.247-26' WHERE CODIF = 2" },
            { { "ERRO", QStringLiteral("CPF do Credor"),
                QStringLiteral(
                    "O CNPJ/CPF do credor precisa ser válido. Empenho: \"310\" com Data de liquidação: "
                    "\"15/02/2017\".")
                    + OrigemCredor(QStringLiteral("\"310\" com Data de liquidação: \"15/02/2017\"")),
                Fornecedores(QStringLiteral("\"310\" com Data de liquidação: \"15/02/2017\"")), 10 } } },
        { "cnpj invalido",
            { "UPDATE DESFOR SET INSMF = '11222333000182' WHERE CODIF = 1", "DELETE FROM NOTA" },
            { { "ERRO", QStringLiteral("CNPJ do Credor"),
                  QStringLiteral("O CNPJ do credor precisa ser válido. Empenho: ") + emp1 + "."
                      + OrigemCredor(emp1),
                  Fornecedores(emp1), 3 },
                { "ERRO", QStringLiteral("CNPJ do Credor"),
                    QStringLiteral("O CNPJ do credor precisa ser válido. Empenho: ") + emp2 + "."
                        + OrigemCredor(emp2),
                    Fornecedores(emp2), 6 } } },
        { "diaria sem nota", { "UPDATE DESSUB SET DOC = 'DIÁRIA' WHERE NUMSUB = 2" },
            { { "ADVERTENCIA", QStringLiteral("Diária"),
                QStringLiteral(
                    "Não foi informado Nota Fiscal correspondente à Diárias. Pode ocorrer duplicidade de "
                    "informação no empenho: 15")
                    + OrigemLiq(emp2),
                Liquidacao(emp2, QStringLiteral("Complementar a Nota Fiscal")), 7 } } },
        { "diaria com nota",
            { "UPDATE DESSUB SET DOC = 'DIÁRIA' WHERE NUMSUB = 2",
                "INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, SERIE, VALOR) VALUES (9, 100, 2, '55', 'D', "
                "500)" },
            {} },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Preencher();
        for (const QString& alteracao : caso.alteracoes)
            Sql(alteracao);
        NovoLog();
        ANEXO_II_LQD(Contexto(QStringLiteral("1"), QStringLiteral("1")));
        QList<Entrada> entradas = Entradas();
        const auto aviso = [](const Entrada& e) {
            return e.descricao.startsWith(QStringLiteral("O Numero da Liquidação do Empenho: \"310\""));
        };
        EXPECT_EQ(entradas.removeIf(aviso), 1);
        EXPECT_EQ(entradas, caso.log);
        for (const QByteArray& linha : Arquivo(QStringLiteral("LQD0217.TXT")))
            EXPECT_EQ(QString::fromUtf8(linha).size(), 357);
    }
}

TEST_F(AnexoIILiquidacao, VerificacoesDoAlq)
{
    struct Caso
    {
        const char* nome;
        QStringList alteracoes;
        QList<Entrada> log; // besides the clean fixture's two warnings of the restos annulment
    };
    const QString emp = QStringLiteral("\"15\" com Data de liquidação: \"10/02/2017\"");
    const QString credor
        = QStringLiteral(" Credor/Fornecedor: \"11.222.333/0001-81 - PAPELARIA CENTRAL LTDA\" no "
                         "Empenho: ")
        + emp + u'.';
    const QString semCredor
        = QStringLiteral(" Credor/Fornecedor sem CNPJ/CPF nem nome no Empenho: ") + emp + u'.';
    const QString credorDaLiq = QStringLiteral("credor da ") + LinhaLiq(emp);
    const QString origemCredor = QStringLiteral(" Origem: ") + credorDaLiq + u'.';
    const QString fornecedores
        = QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > Fornecedores (%1).").arg(credorDaLiq);
    const QList<Caso> casos {
        { "documento desconhecido", { "UPDATE DESSUB SET DOC = 'BOLETO' WHERE PKEMP = 100 AND NUMSUB = 1" },
            { { "ERRO", QStringLiteral("Tipo do Documento Fiscal"),
                QStringLiteral("O Tipo do Documento Fiscal do Empenho: ") + emp
                    + QStringLiteral(" é Obrigatorio.") + OrigemLiq(emp),
                Liquidacao(emp), 3 } } },
        { "credor sem UF nem CEP", { "UPDATE DESFOR SET UF = NULL, CEP = ' ' WHERE CODIF = 1" },
            { { "ERRO", QStringLiteral("UF do Credor"),
                  QStringLiteral("A UF do Credor precisa ser Informado.") + credor + origemCredor,
                  fornecedores, 3 },
                { "ERRO", QStringLiteral("CEP do Credor"),
                    QStringLiteral("O CEP do Credor precisa ser Informado.") + credor + origemCredor,
                    fornecedores, 3 } } },
        { "credor sem documento nem nome",
            { "UPDATE DESFOR SET UF = NULL, CEP = ' ', INSMF = NULL, NOME = NULL WHERE CODIF = 1" },
            { { "ERRO", QStringLiteral("UF do Credor"),
                  QStringLiteral("A UF do Credor precisa ser Informado.") + semCredor + origemCredor,
                  fornecedores, 3 },
                { "ERRO", QStringLiteral("CEP do Credor"),
                    QStringLiteral("O CEP do Credor precisa ser Informado.") + semCredor + origemCredor,
                    fornecedores, 3 } } },
        { "nota da anulacao de valor zero",
            { "INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, SERIE, VALOR) VALUES (9, 100, 3, '123', '1', 0)" },
            { { "ERRO", QStringLiteral("Valor Anulado do Documento Fiscal"),
                QStringLiteral("O Valor Anulado do Documento Fiscal do Empenho: ") + emp
                    + QStringLiteral(" é Obrigatorio.") + OrigemLiq(emp),
                Liquidacao(emp), 3 } } },
        { "anulacao sem liquidacao", { "UPDATE DESSUB SET NUMSUBA = NULL WHERE PKEMP = 100 AND NUMSUB = 3" },
            { { "ADVERTENCIA", QStringLiteral("Numero da Anulação da Liquidação"),
                  QStringLiteral(
                      "O Numero da Anulação da Liquidação do Empenho: \"15\" com Data de liquidação: \"\" "
                      "esta vazio pois o lançamento foi feito manualmente.")
                      + OrigemLiq(QStringLiteral("\"15\" com Data de liquidação: \"\"")),
                  Liquidacao(QStringLiteral("\"15\" com Data de liquidação: \"\""),
                      QStringLiteral(
                          "O SICOM não aceitará lançamentos de anulação feitos manualmente. Providencie a "
                          "anulação da Liquidação pelo botão de \"Anular\" da tela de liquidação.")),
                  1 },
                // The numbers the annulment has not are named and written blank (they went as
                // zeros, a liquidation and an annulment that do not exist).
                { "ERRO", QStringLiteral("Número da Liquidação"),
                    QStringLiteral(
                        "O campo \"Número da Liquidação\" é obrigatório no leiaute, mas o valor de "
                        "origem está sem valor; o campo foi gravado em branco na linha 1. Origem: "
                        "liquidação  do empenho 15."),
                    QStringLiteral("Corrigir em Contas > Despesa > Liquidação (liquidação  do empenho 15): "
                                   "informe o valor de \"Número da Liquidação\"."),
                    1 },
                { "ERRO", QStringLiteral("Número da Anulação da Liquidação"),
                    QStringLiteral(
                        "O campo \"Número da Anulação da Liquidação\" é obrigatório no leiaute, mas o "
                        "valor de origem está sem valor; o campo foi gravado em branco na linha 1. "
                        "Origem: anulação de 25/02/2017 da liquidação  do empenho 15."),
                    QStringLiteral("Corrigir em Contas > Despesa > Liquidação (anulação de 25/02/2017 da "
                                   "liquidação  do empenho 15): informe o valor de \"Número da Anulação da "
                                   "Liquidação\"."),
                    1 } } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Preencher();
        for (const QString& alteracao : caso.alteracoes)
            Sql(alteracao);
        NovoLog();
        ANEXO_II_ALQ(Contexto(QStringLiteral("1"), QStringLiteral("1")));
        QList<Entrada> entradas = Entradas();
        ASSERT_GE(entradas.size(), 2);
        entradas.removeLast();
        entradas.removeLast();
        EXPECT_EQ(entradas, caso.log);
        for (const QByteArray& linha : Arquivo(QStringLiteral("ALQ0217.TXT")))
            EXPECT_EQ(QString::fromUtf8(linha).size(), 242);
    }
}

// A restos annulment was keyed on the commitment's PKEMPA, which restos do not have: record 11
// showed the annulled amount as liquidated, the invoice went out with number 0 and a blank
// series, and the liquidation was numbered PKEMP followed by NUMSUBA ("2011") where LQD sent the
// same liquidation as "000001". It is now keyed on its own commitment and numbered as LQD does.
TEST_F(AnexoIILiquidacao, AnulacaoDeRestosPareadaComALiquidacao)
{
    Sql(QStringLiteral("DELETE FROM DESSUB WHERE PKEMP <> 100"));
    Sql(QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO, CFPRO_ANT, "
            "CATEC_ANT, CODLO_ANT, FRG, FRC, VINGRUPO) VALUES (201, 311, 'OR', 20, ?, 900, 1, '05', "
            "'12.361.0002.2002', '3.1.90.11', '010301', '1', '18', '000')"),
        { QDate(2016, 11, 5) });
    Liquidar(201, 1, nulo(), QDate(2017, 2, 15), 800, "NOTA FISCAL", nulo(), "MATERIAL");
    Nota(5, 201, 1, "NF 77", "X", 800);
    Liquidar(201, 2, 1, QDate(2017, 2, 27), -250, "NOTA FISCAL", nulo(), "ANULACAO");
    Gerar();
    QByteArray lqd10, alq10, alq11, alq12;
    for (const QByteArray& linha : Arquivo(QStringLiteral("LQD0217.TXT")))
        if (linha.startsWith("10") && linha.mid(48, 6) == "000311")
            lqd10 = linha;
    for (const QByteArray& linha : Arquivo(QStringLiteral("ALQ0217.TXT")))
        if (linha.mid(48, 6) == "000311")
            (linha.startsWith("10") ? alq10 : linha.startsWith("11") ? alq11 : alq12) = linha;
    ASSERT_FALSE(lqd10.isEmpty());
    ASSERT_FALSE(alq12.isEmpty());
    EXPECT_EQ(lqd10.mid(62, 6), "000001");
    EXPECT_EQ(alq10.mid(62, 14), lqd10.mid(62, 14)); // liquidation number and date
    EXPECT_EQ(alq10.mid(76, 14),
        "000001"
        "27022017"); // the annulled liquidation's number, as OR
    EXPECT_EQ(alq10.mid(90, 27),
        "2"
        "0000000800,00"
        "0000000250,00");
    // The commitment's own source, as LQD sent the liquidation with.
    EXPECT_EQ(alq11.mid(90, 32),
        "118000"
        "0000000800,00"
        "0000000250,00");
    // The liquidation's invoice: its number, the series its key (PKEMP 201, liquidation 1).
    EXPECT_EQ(alq12.mid(90, 41),
        "01"
        "0000000077"
        "2011    "
        "15022017"
        "0000000250,00");
    EXPECT_EQ(alq12.size(), 242);
}

// Two annulments of one liquidation on two days of the month: the source and document queries
// took the whole month, so each record 10 was followed by records 11 and 12 carrying both
// annulments' sum.
TEST_F(AnexoIILiquidacao, DuasAnulacoesDaLiquidacaoEmDoisDias)
{
    Liquidar(100, 5, 1, QDate(2017, 2, 27), -50, "NOTA FISCAL", nulo(), "SEGUNDA ANULACAO");
    ANEXO_II_ALQ(Contexto(QStringLiteral("1"), QStringLiteral("1")));
    QList<QByteArray> linhas;
    for (const QByteArray& linha : Arquivo(QStringLiteral("ALQ0217.TXT")))
        if (linha.mid(48, 6) == "000015")
            linhas << linha.left(2) + " " + linha.mid(76, 14) + " " + linha.mid(90, 41);
    const auto linha = [](const char* tipo, const char* dia, const QByteArray& resto) {
        return QByteArray(tipo) + " 000001" + dia + "2017 " + resto;
    };
    const QList<QByteArray> esperado {
        linha("10", "2502",
            "1"
            "0000001000,00"
            "0000000200,00"
                + brancos(14)),
        linha("11", "2502",
            "100000"
            "0000001000,00"
            "0000000200,00"
                + brancos(9)),
        linha("12", "2502",
            "01"
            "0000000000"
            "1001    "
            "10022017"
            "0000000200,00"),
        linha("10", "2702",
            "1"
            "0000001000,00"
            "0000000050,00"
                + brancos(14)),
        linha("11", "2702",
            "100000"
            "0000001000,00"
            "0000000050,00"
                + brancos(9)),
        linha("12", "2702",
            "01"
            "0000000000"
            "1001    "
            "10022017"
            "0000000050,00"),
    };
    EXPECT_EQ(linhas, esperado);
}

// A restos line (ledger 3211) with EXTRA = 'N' passed both halves of the liquidation query: the
// first had no ledger filter, the second no EXTRA filter, and UNION ALL kept both rows, so the
// liquidation was written twice. The first half now leaves restos lines to the second.
TEST_F(AnexoIILiquidacao, RestosEscritoUmaVez)
{
    const QString comum = QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ a JOIN DESPES b ON b.PKEMP = a.PKEMP "
                                         "JOIN DESDIS c ON c.FICHA = b.FICHA "
                                         "WHERE a.PKEMP = 200 AND a.VADEM > 0 AND c.EMPRESA = 1 AND ");
    const auto contar
        = [&](const char* filtro) { return banco->Scalar(comum + QLatin1String(filtro)).toInt(); };
    EXPECT_EQ(contar("c.EXTRA = 'N'"), 1); // the old first half
    EXPECT_EQ(contar("c.BALCO LIKE '3211%'"), 1); // the second half
    ANEXO_II_LQD(Contexto(QStringLiteral("1"), QStringLiteral("1")));
    int restos = 0;
    for (const QByteArray& linha : Arquivo(QStringLiteral("LQD0217.TXT")))
        if (linha.startsWith("10") && linha.mid(48, 6) == "000310")
            ++restos;
    EXPECT_EQ(restos, 1);
}

// Restos a pagar are held on extra-budget lines (EXTRA 'S', ledger 3211) as well as on budget
// lines. LQD took a restos liquidation on either, but ALQ's restos part kept only EXTRA 'N'
// lines, so the annulment of a liquidation sent on an extra-budget restos line never reached
// the court. Each restos annulment is now written once, on either kind of line, and the
// ordinary part still leaves restos lines alone.
TEST_F(AnexoIILiquidacao, AnulacaoDeRestosEmFichaExtraOrcamentaria)
{
    Sql(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA, BALCO, FONGRUPO, FONCODIGO, VINGRUPO) "
        "VALUES (30, 1, 'E', '02', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', 'S', "
        "'321110100', '1', '00', '000')"));
    Sql(QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO, CFPRO_ANT, "
            "CATEC_ANT, CODLO_ANT, FRG, FRC, VINGRUPO) VALUES (202, 312, 'OR', 30, ?, 900, 2, '05', "
            "'12.361.0002.2002', '3.1.90.11', '010301', '1', '18', '000')"),
        { QDate(2016, 11, 7) });
    Liquidar(202, 1, nulo(), QDate(2017, 2, 14), 700, "RECIBO", "44", "MATERIAL DE 2016");
    Liquidar(202, 2, 1, QDate(2017, 2, 28), -150, "RECIBO", nulo(), "ANULACAO");
    Gerar();

    // Records 10, 11 and 12 of each commitment, by commitment number.
    const auto porEmpenho = [this](const QString& nome) {
        QMap<QByteArray, QList<QByteArray>> linhas;
        for (const QByteArray& linha : Arquivo(nome))
            if (!linha.startsWith("99"))
                linhas[linha.mid(48, 6)] << linha;
        return linhas;
    };
    const QMap<QByteArray, QList<QByteArray>> lqd = porEmpenho(QStringLiteral("LQD0217.TXT"));
    const QMap<QByteArray, QList<QByteArray>> alq = porEmpenho(QStringLiteral("ALQ0217.TXT"));
    ASSERT_EQ(lqd.value("000312").size(), 3);
    const QByteArray liquidacao = lqd.value("000312").first();

    // TPLIQUIDACAO, then the liquidated and the annulled amounts, as the fixture entered them.
    const QList<std::pair<QByteArray, QByteArray>> casos {
        { "000312", QByteArray("2") + "0000000700,00" + "0000000150,00" }, // extra-budget restos line
        { "000310", QByteArray("2") + "0000002000,00" + "0000000300,00" }, // budget restos line
        { "000015", QByteArray("1") + "0000001000,00" + "0000000200,00" }, // the year's commitment
    };
    for (const auto& [empenho, tipoEValores] : casos) {
        SCOPED_TRACE(empenho.toStdString());
        const QList<QByteArray> linhas = alq.value(empenho);
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_EQ(linhas[0].left(2), "10");
        EXPECT_EQ(linhas[1].left(2), "11");
        EXPECT_EQ(linhas[2].left(2), "12");
        EXPECT_EQ(linhas[0].mid(90, 27), tipoEValores);
    }
    // The annulment names the liquidation as LQD sent it, with its own number and day.
    const QByteArray anulacao = alq.value("000312").first();
    EXPECT_EQ(anulacao.mid(2, 74), liquidacao.mid(2, 74));
    EXPECT_EQ(anulacao.mid(76, 14),
        "000001"
        "28022017");
    EXPECT_EQ(alq.value("000312")[2].mid(90, 2), "04");
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
}

// An invoice number was read as a 64-bit number, and one without digits ("S/N") raised a
// conversion error that ended the run. It is now logged and sent as 0.
TEST_F(AnexoIILiquidacao, NotaSemNumeroLegivel)
{
    EXPECT_THROW(StrToInt(QStringLiteral("S/N")), std::exception); // the old reading
    Sql(QStringLiteral("UPDATE NOTA SET NOTA = 'S/N' WHERE ID = 2"));
    ASSERT_NO_THROW(ANEXO_II_LQD(Contexto(QStringLiteral("1"), QStringLiteral("1"))));
    const QList<QByteArray> linhas = Arquivo(QStringLiteral("LQD0217.TXT"));
    ASSERT_EQ(linhas.size(), 11);
    // Notes in the order of their numbers: "NF 000123" then "S/N".
    EXPECT_EQ(linhas[3].mid(76, 12), "010000000000");
    const Entrada esperada { "ERRO", QStringLiteral("Numero do Documento Fiscal"),
        QStringLiteral(
            "O Numero do Documento Fiscal do Empenho: \"15\" com Data de liquidação: \"10/02/2017\" não é "
            "um número (S/N). Será enviado como 0.")
            + OrigemLiq(QStringLiteral("\"15\" com Data de liquidação: \"10/02/2017\"")),
        Liquidacao(QStringLiteral("\"15\" com Data de liquidação: \"10/02/2017\"")), 4 };
    EXPECT_TRUE(Entradas().contains(esperada));
}

// The creditor kind was decided by the text test CODTIP = '1' here while the other files read
// CODTIP as a number: a creditor stored as "01" or " 1" was a company in EMP and a person in
// LQD and ALQ of the same remittance.
TEST_F(AnexoIILiquidacao, TipoCredorComoNumero)
{
    struct Caso
    {
        const char* codTip;
        char tipo;
    };
    const Caso casos[]
        = { { "1", '2' }, { "01", '2' }, { " 1", '2' }, { "2", '1' }, { "11", ' ' }, { "J", ' ' } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codTip);
        Sql(QStringLiteral("UPDATE DESFOR SET CODTIP = ? WHERE CODIF = 1"),
            { QString::fromLatin1(caso.codTip) });
        Gerar();
        const QList<QByteArray> lqd = Arquivo(QStringLiteral("LQD0217.TXT"));
        const QList<QByteArray> alq = Arquivo(QStringLiteral("ALQ0217.TXT"));
        ASSERT_GE(lqd.size(), 3);
        ASSERT_GE(alq.size(), 3);
        // Record 12 of liquidation 100.1 and of its annulment, both of creditor 1.
        EXPECT_EQ(lqd[2].mid(174, 15), QByteArray("11222333000181") + caso.tipo);
        EXPECT_EQ(alq[2].mid(131, 15), QByteArray("11222333000181") + caso.tipo);
        // A kind neither company nor person is no person: the field goes out blank, named.
        EXPECT_EQ(TipoCredor(QString::fromLatin1(caso.codTip)), QString(QLatin1Char(caso.tipo)).trimmed());
    }
}

TEST(NumeroNotaFiscal, DigitosSemZerosAEsquerda)
{
    struct Caso
    {
        const char* nota;
        const char* numero;
    };
    const Caso casos[] = { { "NF 000123", "123" }, { "0", "0" }, { "12345678901234", "5678901234" },
        { "00000000000000000001", "1" }, { "S/N", "" }, { "", "" } };
    for (const Caso& caso : casos)
        EXPECT_EQ(NumeroNotaFiscal(QString::fromUtf8(caso.nota)), QString::fromUtf8(caso.numero))
            << caso.nota;
}

TEST(TipoDocFiscal, MapaDoTribunal)
{
    struct Caso
    {
        const char* doc;
        int tipo;
    };
    const Caso casos[] = { { "FOLHA DE PAGAMEN", 5 }, { "CONTRATO", 4 }, { "DIÁRIA", 4 },
        { "NOTA FISCAL", 1 }, { "RECIBO", 4 }, { "BILHETE PASSAGEM", 2 }, { "OUTROS", 4 }, { "DIARIA", 0 },
        { "nota fiscal", 0 }, { "", 0 } };
    for (const Caso& caso : casos)
        EXPECT_EQ(TipoDocFiscal(QString::fromUtf8(caso.doc)), caso.tipo) << caso.doc;
}

TEST(NumeroLiquidacaoSicom, UltimosSeis)
{
    EXPECT_EQ(NumeroLiquidacaoSicom(QStringLiteral("123456")), QStringLiteral("123456"));
    EXPECT_EQ(NumeroLiquidacaoSicom(QStringLiteral("1234567")), QStringLiteral("234567"));
    EXPECT_EQ(NumeroLiquidacaoSicom(QStringLiteral("7")), QStringLiteral("7"));
}

TEST(CnpjValido, RegraPublicada)
{
    EXPECT_TRUE(CnpjValido(QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(CnpjValido(QStringLiteral("11222333000181")));
    EXPECT_FALSE(CnpjValido(QStringLiteral("11222333000182")));
    EXPECT_FALSE(CnpjValido(QStringLiteral("11222333000191")));
    EXPECT_FALSE(CnpjValido(QStringLiteral("00000000000000")));
    EXPECT_FALSE(CnpjValido(QStringLiteral("1122233300018")));
}

// With the chart-of-accounts switch on, each record 10 claims its own journal lines only. The
// journal names an annulment's lines after the liquidation it annuls (100.3 annuls 100.1,
// 200.1234568 annuls 200.1234567).
TEST_F(AnexoIILiquidacao, ChavesDoDiario)
{
    ClientDataSet diario;
    diario.AddField(QStringLiteral("PKEMP"), FieldType::Integer);
    diario.AddField(QStringLiteral("EVENTO"), FieldType::String, 12);
    diario.AddField(QStringLiteral("CHAVE"), FieldType::String, 40);
    diario.AddField(QStringLiteral("SEQUENCIA"), FieldType::Integer);
    diario.CreateDataSet();
    diario.AppendRecord({ 100, "3.R.004", "100.1", 1 });
    diario.AppendRecord({ 100, "3.R.004", "100.11", 2 }); // another liquidation's key
    diario.AppendRecord({ 100, "3.R.099", "100.2", 3 }); // not a liquidation event, nothing annulled
    diario.AppendRecord({ 100, "3.R.005", "100.1", 4 }); // the annulment's line
    diario.AppendRecord({ 200, "3.R.004", "200.1234567", 5 });
    diario.AppendRecord({ 200, "3.R.005", "200.1234567", 6 }); // the restos annulment's line
    diario.AppendRecord({ 100, "3.R.005", "100.3", 7 }); // named after the annulment itself
    diario.AppendRecord({ 100, "4.R.005", "100.1", 8 }); // not a budget-execution event
    gera->DefinirCdsGerarLnc(&diario);
    estado.vbCheckGerarPlanoConta = true;
    Gerar();
    const QList<QByteArray> lqd = Arquivo(QStringLiteral("LQD0217.TXT"));
    QList<QByteArray> alq10;
    for (const QByteArray& linha : Arquivo(QStringLiteral("ALQ0217.TXT")))
        if (linha.startsWith("10"))
            alq10 << linha;
    ASSERT_EQ(alq10.size(), 2); // the ordinary annulment, then the restos one
    struct Caso
    {
        const char* sequencia;
        QString chave;
    };
    const Caso casos[] = {
        { "1", QStringLiteral("06") + QString::fromUtf8(lqd[0].left(76)) }, // the liquidation comes first
        { "2", QStringLiteral("00") },
        { "3", QStringLiteral("00") },
        { "4", QStringLiteral("07") + QString::fromUtf8(alq10[0].left(90)) },
        { "5", QStringLiteral("06") + QString::fromUtf8(lqd[7].left(76)) },
        { "6", QStringLiteral("07") + QString::fromUtf8(alq10[1].left(90)) },
        { "7", QStringLiteral("00") },
        { "8", QStringLiteral("00") },
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(gera->Obter_Chave_Arquivo(QLatin1String(caso.sequencia)), caso.chave) << caso.sequencia;
}

TEST_F(AnexoIILiquidacao, SemChavesComOPlanoDeContasDesligado)
{
    ClientDataSet diario;
    diario.AddField(QStringLiteral("PKEMP"), FieldType::Integer);
    diario.AddField(QStringLiteral("EVENTO"), FieldType::String, 12);
    diario.AddField(QStringLiteral("CHAVE"), FieldType::String, 40);
    diario.AddField(QStringLiteral("SEQUENCIA"), FieldType::Integer);
    diario.CreateDataSet();
    diario.AppendRecord({ 100, "3.R.004", "100.1", 1 });
    gera->DefinirCdsGerarLnc(&diario);
    estado.vbCheckGerarPlanoConta = false;
    Gerar();
    EXPECT_TRUE(gera->CdsChaveLnc.IsEmpty());
}

// Bad input: a liquidation whose commitment does not exist, a document without number and a
// creditor without tax number write what they can and log; nothing ends the run.
TEST_F(AnexoIILiquidacao, DadosIncompletos)
{
    Liquidar(999, 1, nulo(), QDate(2017, 2, 12), 50, "RECIBO", nulo(), "SEM EMPENHO");
    Liquidar(999, 2, 1, QDate(2017, 2, 13), -50, "RECIBO", nulo(), "SEM EMPENHO");
    Sql(QStringLiteral("UPDATE DESSUB SET NUMERODOC = NULL WHERE PKEMP = 100 AND NUMSUB = 2"));
    Sql(QStringLiteral("UPDATE DESPES SET CODIF = NULL WHERE PKEMP = 200"));
    ASSERT_NO_THROW(Gerar());
    const QList<QByteArray> lqd = Arquivo(QStringLiteral("LQD0217.TXT"));
    ASSERT_EQ(lqd.size(), 11); // the liquidation without commitment is not in the file
    EXPECT_EQ(lqd[6].mid(76, 12), "040000000000");
    EXPECT_EQ(lqd[9].mid(174, 14), "00000000000000");
    EXPECT_EQ(Arquivo(QStringLiteral("ALQ0217.TXT")).size(), 7);
    bool semDocumento = false;
    for (const Entrada& e : Entradas())
        semDocumento |= e.campo == QStringLiteral("CNPJ/CPF do Credor");
    EXPECT_TRUE(semDocumento);
}

TEST_F(AnexoIILiquidacao, MesSemLiquidacoesSoTrailer)
{
    estado.Mes = QStringLiteral("04");
    estado.MesAno = QStringLiteral("0417");
    Gerar();
    EXPECT_EQ(Conteudo(QStringLiteral("LQD0417.TXT")), "99" + brancos(349) + "000001\r\n");
    EXPECT_EQ(Conteudo(QStringLiteral("ALQ0417.TXT")), "99" + brancos(234) + "000001\r\n");
    EXPECT_TRUE(Entradas().isEmpty());
}

TEST_F(AnexoIILiquidacao, ArquivoNaoMarcado)
{
    Marcar(QStringLiteral("LQD"), false);
    Gerar();
    EXPECT_FALSE(Existe(QStringLiteral("LQD0217.TXT")));
    EXPECT_TRUE(Existe(QStringLiteral("ALQ0217.TXT")));
}

} // namespace

namespace {

// ALQ reads the month's annulment sources and documents once: the same statements for one
// annulment of a liquidation as for seven (a query per annulment made the file as long as the
// month).
TEST_F(AnexoIILiquidacao, AlqNaoConsultaPorAnulacao)
{
    const auto gerar = [this] {
        const qint64 antes = fb::Timing().executions;
        ANEXO_II_ALQ(Contexto(QStringLiteral("1"), QStringLiteral("1")));
        const qint64 comandos = fb::Timing().executions - antes;
        int registros10 = 0;
        for (const QByteArray& linha : Arquivo(QStringLiteral("ALQ0217.TXT")))
            registros10 += linha.startsWith("10") ? 1 : 0;
        return std::make_pair(comandos, registros10);
    };
    const auto [comandosAntes, registrosAntes] = gerar();
    // Six more annulments of liquidation 100.1, each on its own day: six more records 10.
    for (int n = 0; n < 6; ++n)
        Liquidar(100, 10 + n, 1, QDate(2017, 2, 11 + n), -10, "NOTA FISCAL", nulo(), "OUTRA ANULACAO");
    const auto [comandosDepois, registrosDepois] = gerar();
    EXPECT_EQ(registrosDepois, registrosAntes + 6);
    EXPECT_EQ(comandosDepois, comandosAntes);
}

} // namespace

namespace {

// An amount read straight from the database, as an ALQ field of kind V (13) writes it.
QByteArray valorV13(const QVariant& valor)
{
    return QString::number(valor.toDouble(), 'f', 2).replace(u'.', u',').rightJustified(13, u'0').toLatin1();
}

// Two partial annulments of one liquidation on one day are one record 10: its liquidated value
// was the sum of the annulled liquidation over both annulment rows (twice the liquidation),
// while record 11 and LQD sent it once. Each case adds a second annulment on the day of the
// fixture's own; the values are checked against the liquidation and annulment rows themselves.
// The commitment without a kind (TPEM null) is an ordinary one, and a restos annulment's record
// 11 carries the annulled liquidation's value, as record 10 does.
TEST_F(AnexoIILiquidacao, DuasAnulacoesNoMesmoDia)
{
    struct Caso
    {
        const char* nome;
        const char* alteracao; // before the second annulment
        int pkemp, liquidacao, anulacao;
        QDate dia;
        QByteArray empenho;
    };
    const Caso casos[] = {
        { "ordinaria", "", 100, 1, 5, QDate(2017, 2, 25), "000015" },
        { "ordinaria sem tipo", "UPDATE DESPES SET TPEM = NULL WHERE PKEMP = 100", 100, 1, 5,
            QDate(2017, 2, 25), "000015" },
        { "restos", "", 200, 1234567, 1234569, QDate(2017, 2, 26), "000310" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Preencher();
        if (*caso.alteracao)
            Sql(QString::fromLatin1(caso.alteracao));
        Liquidar(caso.pkemp, caso.anulacao, caso.liquidacao, caso.dia, -40, "RECIBO", nulo(), "SEGUNDA");
        NovoLog();
        ANEXO_II_ALQ(Contexto(QStringLiteral("1"), QStringLiteral("1")));
        const QByteArray liquidado = valorV13(
            banco->Scalar(QStringLiteral("SELECT VADEM FROM DESSUB WHERE PKEMP = ? AND NUMSUB = ?"),
                { caso.pkemp, caso.liquidacao }));
        const QByteArray anulado = valorV13(banco->Scalar(
            QStringLiteral("SELECT -SUM(VADEM) FROM DESSUB WHERE PKEMP = ? AND NUMSUBA = ? AND DATAE = ?"),
            { caso.pkemp, caso.liquidacao, caso.dia }));
        QList<QByteArray> r10, r11;
        for (const QByteArray& linha : Arquivo(QStringLiteral("ALQ0217.TXT"))) {
            if (linha.mid(48, 6) != caso.empenho)
                continue;
            if (linha.startsWith("10"))
                r10 << linha;
            else if (linha.startsWith("11"))
                r11 << linha;
        }
        ASSERT_EQ(r10.size(), 1);
        ASSERT_EQ(r11.size(), 1);
        EXPECT_EQ(r10[0].mid(91, 26), liquidado + anulado);
        EXPECT_EQ(r11[0].mid(96, 26), liquidado + anulado);
    }
}

} // namespace

namespace {

// A restos liquidation went out with the commitment's source and its annulment with the budget
// line's, so the court could not net them; a commitment without a source of its own went out as
// 000000 in silence. Both files now take the commitment's source, else its line's, and name the
// commitment when neither holds one.
TEST_F(AnexoIILiquidacao, FonteDosRestosIgualNaLiquidacaoENaAnulacao)
{
    const QString restos = QStringLiteral("\"310\" com Data de liquidação: \"15/02/2017\"");
    const Entrada semFonte { "ERRO", QStringLiteral("Código da Fonte de Recursos"),
        QStringLiteral("O Empenho de Restos a Pagar: ") + restos
            + QStringLiteral(" não tem Fonte de Recursos: nem o empenho nem a sua ficha a informam.")
            + OrigemLiq(restos),
        QStringLiteral("Corrigir em Configurações > Categ. Econ de Restos a Pagar (%1).")
            .arg(LinhaLiq(restos)),
        0 };
    struct Caso
    {
        const char* nome;
        QStringList alteracoes;
        QByteArray fonte;
        bool erro;
    };
    const QList<Caso> casos {
        { "fonte do empenho", {}, "118000", false },
        { "fonte da ficha", { "UPDATE DESPES SET FRG = NULL, FRC = NULL WHERE PKEMP = 200" }, "100000",
            false },
        { "fonte da ficha, empenho em branco",
            { "UPDATE DESPES SET FRG = '', FRC = '', VINGRUPO = '' WHERE PKEMP = 200" }, "100000", false },
        { "sem fonte",
            { "UPDATE DESPES SET FRG = NULL WHERE PKEMP = 200",
                "UPDATE DESDIS SET FONGRUPO = NULL, FONCODIGO = NULL, VINGRUPO = NULL WHERE FICHA = 20" },
            "000000", true },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Preencher();
        for (const QString& alteracao : caso.alteracoes)
            Sql(alteracao);
        NovoLog();
        Gerar();
        QByteArray fonteLqd, fonteAlq;
        for (const QByteArray& linha : Arquivo(QStringLiteral("LQD0217.TXT")))
            if (linha.startsWith("11") && linha.mid(48, 6) == "000310")
                fonteLqd = linha.mid(76, 6);
        for (const QByteArray& linha : Arquivo(QStringLiteral("ALQ0217.TXT")))
            if (linha.startsWith("11") && linha.mid(48, 6) == "000310")
                fonteAlq = linha.mid(90, 6);
        EXPECT_EQ(fonteLqd, caso.fonte);
        EXPECT_EQ(fonteAlq, caso.fonte);
        QList<Entrada> erros;
        for (Entrada e : Entradas())
            if (e.campo == semFonte.campo) {
                e.registro = 0;
                erros << e;
            }
        const QList<Entrada> esperados = caso.erro ? QList<Entrada> { semFonte, semFonte } : QList<Entrada>();
        EXPECT_EQ(erros, esperados);
    }
}

} // namespace

namespace {

// A liquidation of an amount no cast holds stopped LQD and ALQ with the engine's overflow; the
// message and the log now name the file, the record and the liquidation with its commitment.
TEST_F(AnexoIILiquidacao, ValorImpossivelNomeiaALiquidacao)
{
    Liquidar(100, 6, nulo(), QDate(2017, 2, 21), 1e300, "RECIBO", "79", "VALOR ERRADO");
    struct Caso
    {
        void (*rotina)(ContextoRotina&);
        const char* arquivo;
        const char* campo;
    };
    const Caso casos[] = {
        { ANEXO_II_LQD, "LQD0217.TXT", "Valor Liquidado" },
        { ANEXO_II_ALQ, "ALQ0217.TXT", "Valor Anulado" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        NovoLog();
        QString mensagem;
        try {
            caso.rotina(Contexto(QStringLiteral("1"), QStringLiteral("1")));
        } catch (const std::exception& erro) {
            mensagem = QString::fromUtf8(erro.what());
        }
        const QString linha
            = QStringLiteral("O valor 1e+300 da Liquidação 6 de 21/02/2017 do Empenho \"15\" de "
                             "01/02/2017 excede o maior valor que o campo \"%1\" do registro 10 do "
                             "arquivo %2 (13 posições) admite.")
                  .arg(QLatin1String(caso.campo), QLatin1String(caso.arquivo));
        EXPECT_EQ(mensagem,
            QStringLiteral("O arquivo %1 não pôde ser gerado:\n").arg(QLatin1String(caso.arquivo)) + linha
                + QStringLiteral("\n\nCorrija o valor na base de dados e gere a remessa novamente."));
        const Entrada esperada { "ERRO", QString::fromLatin1(caso.campo),
            linha + QStringLiteral(" O arquivo não foi gerado. Origem: empenho 15 de 01/02/2017."),
            QStringLiteral(
                "Corrigir em Contas > Despesa > Liquidação (empenho 15 de 01/02/2017): Corrigir o valor."),
            1 };
        EXPECT_EQ(Entradas(), QList<Entrada> { esperada });
        EXPECT_FALSE(Existe(QString::fromLatin1(caso.arquivo)));
    }
}

// A creditor name stored as UTF-8 bytes went out as mojibake without a word; the field, the
// line and the text are now named (the line is still written as it stands).
TEST_F(AnexoIILiquidacao, NomeDoCredorEmUtf8Registrado)
{
    Sql(QStringLiteral("UPDATE DESFOR SET NOME = ? WHERE CODIF = 2"), { QStringLiteral("JOSÃ‰ CARLOS") });
    NovoLog();
    ANEXO_II_LQD(Contexto(QStringLiteral("1"), QStringLiteral("1")));
    QList<Entrada> entradas = Entradas();
    entradas.removeIf([](const Entrada& e) { return e.status == QLatin1String("ADVERTENCIA"); });
    const Entrada esperada { "ERRO", QStringLiteral("Nome do Credor"),
        QStringLiteral(
            "O texto \"JOSÃ‰ CARLOS\" do campo \"Nome do Credor\" está gravado na base de dados em "
            "UTF-8 (\"JOSÉ CARLOS\") e o TCE o lerá como está, na linha 10. Origem: credor do empenho 310."),
        QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > Fornecedores (credor do empenho 310): "
                       "regravar o texto com a acentuação correta."),
        10 };
    EXPECT_EQ(entradas, QList<Entrada> { esperada });
}

} // namespace

namespace {

// A liquidation annulment made through a commitment of kind DA (with a number of its own,
// referring by PKEMPA to commitment 15) names by NUMSUBA the liquidation of commitment 15 it
// annuls. It went out once per liquidation of commitment 15, each time with the whole annulled
// amount, and without records 11 and 12; it is now sent once, against the liquidation it names,
// with that liquidation's value, its source and its document. Values are checked against the
// liquidation and annulment rows.
TEST_F(AnexoIILiquidacao, AnulacaoDeEmpenhoDAComNumeroProprio)
{
    Sql(QStringLiteral("DELETE FROM DESSUB WHERE VADEM < 0"));
    Sql(QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO, PKEMPA) "
            "VALUES (300, 16, 'DA', 10, ?, -100, 1, '01', 100)"),
        { QDate(2017, 2, 27) });
    Liquidar(300, 1, 2, QDate(2017, 2, 27), -100, "RECIBO", nulo(), "ANULACAO DA");
    ANEXO_II_ALQ(Contexto(QStringLiteral("1"), QStringLiteral("1")));
    const QByteArray liquidado = valorV13(
        banco->Scalar(QStringLiteral("SELECT VADEM FROM DESSUB WHERE PKEMP = 100 AND NUMSUB = 2")));
    const QByteArray anulado
        = valorV13(banco->Scalar(QStringLiteral("SELECT -SUM(VADEM) FROM DESSUB WHERE PKEMP = 300")));
    const auto id
        = [](const char* tipo) { return idOrdinaria(tipo, "000002", "20022017") + "000002" + "27022017"; };
    const QList<QByteArray> esperado {
        id("10") + "1" + liquidado + anulado + brancos(119) + "000001",
        id("11") + "100000" + liquidado + anulado + brancos(114) + "000002",
        // The annulled liquidation's receipt: its number, series U.
        id("12") + "04" + "0000000077" + "U       " + "20022017" + anulado + CredorEmpresa + "000003",
        "99" + brancos(234) + "000004",
    };
    const QList<QByteArray> alq = Arquivo(QStringLiteral("ALQ0217.TXT"));
    EXPECT_EQ(alq.size(), esperado.size());
    for (int i = 0; i < qMin(alq.size(), esperado.size()); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(alq[i].toStdString(), esperado[i].toStdString());
    }
    EXPECT_TRUE(Entradas().isEmpty());
}

// A DA annulment that names no liquidation carries the number 1: it goes out once, against
// liquidation 1 of the commitment it refers to, with a warning that it names none.
TEST_F(AnexoIILiquidacao, AnulacaoDeEmpenhoDASemLiquidacaoNomeada)
{
    Sql(QStringLiteral("DELETE FROM DESSUB WHERE VADEM < 0"));
    Sql(QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO, PKEMPA) "
            "VALUES (300, 15, 'DA', 10, ?, -100, 1, '01', 100)"),
        { QDate(2017, 2, 27) });
    Liquidar(300, 1, nulo(), QDate(2017, 2, 27), -100, "NOTA FISCAL", nulo(), "ANULACAO DA");
    ANEXO_II_ALQ(Contexto(QStringLiteral("1"), QStringLiteral("1")));
    const QByteArray liquidado = valorV13(
        banco->Scalar(QStringLiteral("SELECT VADEM FROM DESSUB WHERE PKEMP = 100 AND NUMSUB = 1")));
    const QByteArray anulado
        = valorV13(banco->Scalar(QStringLiteral("SELECT -SUM(VADEM) FROM DESSUB WHERE PKEMP = 300")));
    const auto id
        = [](const char* tipo) { return idOrdinaria(tipo, "000001", "10022017") + "000001" + "27022017"; };
    const QList<QByteArray> esperado {
        id("10") + "1" + liquidado + anulado + brancos(119) + "000001",
        id("11") + "100000" + liquidado + anulado + brancos(114) + "000002",
        // An invoice annulled without a note of its own: number 0, the series the annulled key.
        id("12") + "01" + "0000000000" + "1001    " + "10022017" + anulado + CredorEmpresa + "000003",
        "99" + brancos(234) + "000004",
    };
    const QList<QByteArray> alq = Arquivo(QStringLiteral("ALQ0217.TXT"));
    EXPECT_EQ(alq.size(), esperado.size());
    for (int i = 0; i < qMin(alq.size(), esperado.size()); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(alq[i].toStdString(), esperado[i].toStdString());
    }
    const Entrada aviso { "ADVERTENCIA", QStringLiteral("Numero da Anulação da Liquidação"),
        QStringLiteral(
            "O Numero da Anulação da Liquidação do Empenho: \"15\" com Data de liquidação: "
            "\"10/02/2017\" esta vazio pois o lançamento foi feito manualmente. Origem: liquidação do "
            "empenho \"15\" com Data de liquidação: \"10/02/2017\" da entidade 1."),
        QStringLiteral("Corrigir em Contas > Despesa > Liquidação (liquidação do empenho \"15\" com Data de "
                       "liquidação: \"10/02/2017\" da entidade 1): O SICOM não aceitará lançamentos de "
                       "anulação feitos manualmente. Providencie a "
                       "anulação da Liquidação pelo botão de \"Anular\" da tela de liquidação."),
        1 };
    EXPECT_EQ(Entradas(), QList<Entrada> { aviso });
}

// A field check names the row its value comes from and the screen where it is corrected: the
// classification is the budget line's (for restos a pagar the commitment's earlier-year columns,
// their element and unit in this program's window), the sub-element the commitment's, the responsible person
// the unit's authoriser, the access key the liquidation's and the registrations the creditor's.
TEST_F(AnexoIILiquidacao, ChecagemDeCampoNomeiaALinhaEAJanela)
{
    struct Caso
    {
        const char* nome;
        void (*rotina)(ContextoRotina&);
        const char* alteracao;
        QString campo, valor, gravado, origem, janela;
    };
    const QString chave = QString::fromLatin1(ChaveNfe.left(43)) + u'X';
    const QList<Caso> casos {
        { "programa da ficha", ANEXO_II_LQD, "UPDATE DESDIS SET PROGRAMA = '00O1' WHERE FICHA = 10",
            QStringLiteral("Código do Programa"), "00O1", "00O1",
            QStringLiteral("ficha da despesa do empenho 15"),
            QStringLiteral("Contas > Despesa > Fichas da Despesa") },
        { "programa de restos", ANEXO_II_LQD,
            "UPDATE DESPES SET CFPRO_ANT = '12.361.00O2.2002' WHERE PKEMP = 200",
            QStringLiteral("Código do Programa"), "00O2", "00O2",
            QStringLiteral("empenho 310 (restos a pagar)"),
            QStringLiteral("Contas > Despesa > Empenho > Quadro Dados do Resto a Pagar") },
        // The classification as the payment files name it: the element of restos and a unit of
        // their own are kept in this program's window.
        { "elemento da ficha", ANEXO_II_LQD, "UPDATE DESDIS SET ELEMENTO = '3O' WHERE FICHA = 10",
            QStringLiteral("Elemento Despesa"), "33903O", "33903O",
            QStringLiteral("ficha da despesa do empenho 15"),
            QStringLiteral("Contas > Despesa > Fichas da Despesa") },
        { "elemento de restos", ANEXO_II_LQD, "UPDATE DESPES SET CATEC_ANT = '3.1.90.1X' WHERE PKEMP = 200",
            QStringLiteral("Elemento Despesa"), "31901X", "31901X", QStringLiteral("empenho 310"),
            QStringLiteral("Configurações > Categ. Econ de Restos a Pagar") },
        { "unidade de restos", ANEXO_II_ALQ, "UPDATE DESPES SET CODUNI_MS = '0X' WHERE PKEMP = 200",
            QStringLiteral("Código da Unidade"), "0X", "0X", QStringLiteral("empenho 310"),
            QStringLiteral("Configurações > Categ. Econ de Restos a Pagar") },
        { "subelemento do empenho", ANEXO_II_LQD, "UPDATE DESPES SET DESDOBRO = 'O1' WHERE PKEMP = 100",
            QStringLiteral("Subelemento"), "O1", "O1", QStringLiteral("empenho 15"),
            QStringLiteral("Contas > Despesa > Empenho") },
        { "cpf do autorizador", ANEXO_II_LQD,
            "UPDATE TABAUTORIZADOR SET CPF = '529.982.247-2X' WHERE PODER = 'E'",
            QStringLiteral("CPF do Responsável pela Liquidação"), "529.982.247-2X", "5299822472X",
            QStringLiteral("autorizador de despesa da unidade do empenho 15"),
            QStringLiteral(
                "Contas > Cadastros Auxiliares > Autorizador de Despesa por Unidade Orçamentária") },
        { "chave da nota", ANEXO_II_LQD, "UPDATE NOTA SET NFE_CHAVE_ACESSO = ? WHERE ID = 1",
            QStringLiteral("Chave da NFE do Documento Fiscal"), chave, chave,
            QStringLiteral("liquidação 1 do empenho 15"), QStringLiteral("Contas > Despesa > Liquidação") },
        { "inscricao do credor", ANEXO_II_LQD, "UPDATE DESFOR SET INEST = '12345X' WHERE CODIF = 1",
            QStringLiteral("Inscrição Estadual do Credor"), "12345X", "00000000012345X",
            QStringLiteral("credor do empenho 15"),
            QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores") },
        { "inscricao do credor na anulacao", ANEXO_II_ALQ,
            "UPDATE DESFOR SET INEST = '12345X' WHERE CODIF = 1",
            QStringLiteral("Inscrição Estadual do Credor"), "12345X", "00000000012345X",
            QStringLiteral("credor do empenho 15"),
            QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores") },
        { "programa de restos na anulacao", ANEXO_II_ALQ,
            "UPDATE DESPES SET CFPRO_ANT = '12.361.00O2.2002' WHERE PKEMP = 200",
            QStringLiteral("Código do Programa"), "00O2", "00O2",
            QStringLiteral("empenho 310 (restos a pagar)"),
            QStringLiteral("Contas > Despesa > Empenho > Quadro Dados do Resto a Pagar") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Preencher();
        const QString alteracao = QString::fromLatin1(caso.alteracao);
        Sql(alteracao, alteracao.contains(u'?') ? QVariantList { chave } : QVariantList {});
        NovoLog();
        caso.rotina(Contexto(QStringLiteral("1"), QStringLiteral("1")));
        QList<Entrada> doCampo;
        for (const Entrada& entrada : Entradas())
            if (entrada.campo == caso.campo)
                doCampo << Entrada { entrada.status, entrada.campo, entrada.descricao, entrada.resolver, 0 };
        const test::ChecagemComOrigem checagem
            = test::NaoNumerico(caso.campo, caso.valor, caso.gravado, caso.origem, caso.janela);
        const Entrada esperada { "ERRO", caso.campo, checagem.descricao, checagem.resolver, 0 };
        // The same value on several records of a row is one entry.
        EXPECT_EQ(doCampo, QList<Entrada> { esperada });
    }
}

} // namespace

} // namespace anexo_ii_liquidacao_test

} // namespace SICOM_UNITY_ID
