#include "generation/MunicipioTeste.h"

#include "core/base/Funcoes.h"
#include "execution_files/AnexoII_Liquidacao.h"
#include "generation/ChaveLnc.h"

using namespace sicom;
using sicom::test::nulo;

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

struct Entrada
{
    QString status, campo, descricao, resolver;
    int registro = 0;
    friend bool operator==(const Entrada&, const Entrada&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Entrada& e)
    {
        return os << '{' << e.status.toStdString() << " | " << e.campo.toStdString() << " | "
                  << e.descricao.toStdString() << " | " << e.resolver.toStdString() << " | " << e.registro << '}';
    }
};

const QString Liquidacao = QStringLiteral("Contas > Despesa > Liquidação");
const QString NumeroLongo = QStringLiteral(
    "O Sistema irá utilizar os ultimos 6 digitos deste numero, porem pode ocorrer duplicidade de registro. Evite "
    "Utilizar Numero de Lançamentos de Liquidação Maior que 100.");

class AnexoIILiquidacao : public test::MunicipioFixture
{
protected:
    void SetUp() override
    {
        Preparar(Anexo::II);
        if (!banco)
            return;
        for (const char* item :
            { "LQD   - ARQUIVO DA LIQUIDAÇÃO DE DESPESA", "ALQ   - ARQUIVO DE ANULAÇÃO DA LIQUIDAÇÃO DE DESPESA" })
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

    void Liquidar(int pkemp, int numsub, const QVariant& numsuba, const QDate& data, double valor, const QVariant& doc,
        const QVariant& numeroDoc, const QVariant& produ)
    {
        Sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, NUMERODOC, PRODU) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { pkemp, numsub, numsuba, data, valor, doc, numeroDoc, produ });
    }

    void Nota(int id, int pkemp, int numsub, const QVariant& nota, const QVariant& serie, double valor,
        const QVariant& chave = QVariant())
    {
        Sql(QStringLiteral("INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, NFE_CHAVE_ACESSO) "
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
            "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
            "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA, BALCO, FONGRUPO, FONCODIGO, VINGRUPO) "
            "VALUES (?, 1, ?, ?, '01', ?, ?, ?, ?, '3', '3', '90', '39', 'N', ?, '1', '00', '000')");
        Sql(linha, { 10, "E", "02", "04", "122", "0001", "2001", "522110100" });
        Sql(linha, { 20, "E", "02", "04", "122", "0001", "2001", "321110000" });
        const QString autorizador
            = QStringLiteral("INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, NOME) VALUES (?, ?, ?, ?, ?)");
        Sql(autorizador, { "E", "02", "01", "529.982.247-25", QStringLiteral("JOSÉ DA SILVA") });
        Sql(autorizador, { "01", "03", "01", "200.300.400-94", "MARIA SOUZA" });
        const QString credor = QStringLiteral(
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, INEST, NIM, CEP, UF) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        Sql(credor, { 1, "PAPELARIA CENTRAL LTDA", "11.222.333/0001-81", "1", "123456", "7890", "79990-000", "MS" });
        Sql(credor, { 2, QStringLiteral("JOSÉ CARLOS DA SILVA"), "529.982.247-25", "2", nulo(), nulo(), "79990000",
                         "MS" });
        Sql(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO) "
                           "VALUES (100, 15, 'OR', 10, ?, 1500, 1, '01')"),
            { QDate(2017, 2, 1) });
        Sql(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, DESDOBRO, CFPRO_ANT, "
                           "CATEC_ANT, CODLO_ANT, FRG, FRC, VINGRUPO) VALUES (200, 310, 'OR', 20, ?, 3000, 2, '05', "
                           "'12.361.0002.2002', '3.1.90.11', '010301', '1', '18', '000')"),
            { QDate(2016, 11, 5) });
        Liquidar(100, 1, nulo(), QDate(2017, 2, 10), 1000, "NOTA FISCAL", nulo(),
            QStringLiteral("COMPRA DE PAPEL\r\nA4"));
        Nota(1, 100, 1, "NF 000123", "1", 600, ChaveNfe);
        Nota(2, 100, 1, "NF 456", "A", 400);
        Liquidar(100, 2, nulo(), QDate(2017, 2, 20), 500, "RECIBO", "77", "SERVICO DE ENTREGA");
        Liquidar(200, 1234567, nulo(), QDate(2017, 2, 15), 2000, "FOLHA DE PAGAMEN", "33", "FOLHA DE NOVEMBRO");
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
        QList<QByteArray> linhas = Conteudo(nome).split('\n');
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        for (QByteArray& linha : linhas) {
            EXPECT_TRUE(linha.endsWith('\r'));
            linha.chop(1);
            linha = QString::fromLatin1(linha).toUtf8();
        }
        return linhas;
    }

    QList<Entrada> Entradas()
    {
        QList<Entrada> entradas;
        ClientDataSet& log = gera->CdsLog();
        for (log.First(); !log.Eof(); log.Next())
            entradas.append({ log.FieldByName(QStringLiteral("STATUS")).AsString(),
                log.FieldByName(QStringLiteral("ARQUIVO")).AsString(),
                log.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                log.FieldByName(QStringLiteral("RESOLVER")).AsString(),
                log.FieldByName(QStringLiteral("REGISTRO")).AsInteger() });
        return entradas;
    }
};

TEST_F(AnexoIILiquidacao, LinhasDoMes)
{
    Gerar();
    const QByteArray id1 = idOrdinaria("10", "000001", "10022017");
    const QList<QByteArray> lqd = Arquivo(QStringLiteral("LQD0217.TXT"));
    const QList<QByteArray> esperado {
        // 100.1: an invoice with two notes; the description loses its line break.
        id1 + "1" + "0000001000,00" + texto("JOSÉ DA SILVA", 50) + "52998224725" + texto("COMPRA DE PAPELA4", 200)
            + "000001",
        idOrdinaria("11", "000001", "10022017") + "100000" + "0000001000,00" + brancos(256) + "000002",
        // The invoice's number without letters and leading zeros, the series the liquidation's key.
        idOrdinaria("12", "000001", "10022017") + "01" + "0000000123" + "1001    " + "10022017" + ChaveNfe
            + "0000000600,00" + "0000000600,00" + CredorEmpresa + brancos(72) + "000003",
        idOrdinaria("12", "000001", "10022017") + "01" + "0000000456" + "1001    " + "10022017"
            + QByteArray(44, '0') + "0000000400,00" + "0000000400,00" + CredorEmpresa + brancos(72) + "000004",
        // 100.2: a receipt without notes: its own number, series U, the liquidation's value.
        idOrdinaria("10", "000002", "20022017") + "1" + "0000000500,00" + texto("JOSÉ DA SILVA", 50) + "52998224725"
            + texto("SERVICO DE ENTREGA", 200) + "000005",
        idOrdinaria("11", "000002", "20022017") + "100000" + "0000000500,00" + brancos(256) + "000006",
        idOrdinaria("12", "000002", "20022017") + "04" + "0000000077" + "U       " + "20022017" + QByteArray(44, '0')
            + "0000000500,00" + "0000000500,00" + CredorEmpresa + brancos(72) + "000007",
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

    const auto idAnulacao = [](const char* tipo) {
        return idOrdinaria(tipo, "000001", "10022017") + "000001" + "25022017";
    };
    const auto idAnulacaoRestos = [](const char* tipo) {
        return idRestos(tipo, "234567") + "234567" + "26022017";
    };
    const QList<QByteArray> alq = Arquivo(QStringLiteral("ALQ0217.TXT"));
    const QList<QByteArray> esperadoAlq {
        idAnulacao("10") + "1" + "0000001000,00" + "0000000200,00" + brancos(119) + "000001",
        idAnulacao("11") + "100000" + "0000001000,00" + "0000000200,00" + brancos(114) + "000002",
        // An invoice annulled without a note of its own: number 0, the series the annulled key.
        idAnulacao("12") + "01" + "0000000000" + "1001    " + "10022017" + "0000000200,00" + CredorEmpresa
            + "000003",
        idAnulacaoRestos("10") + "2" + "0000002000,00" + "0000000300,00" + brancos(119) + "000004",
        idAnulacaoRestos("11") + "100000" + "0000000300,00" + "0000000300,00" + brancos(114) + "000005",
        idAnulacaoRestos("12") + "05" + "0000000033" + "U       " + "15022017" + "0000000300,00" + CredorPessoa
            + "000006",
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
            QStringLiteral("O Numero da Liquidação do Empenho: ") + restos + " Excedeu o limite de 6 digitos.",
            NumeroLongo, 8 },
        { "ADVERTENCIA", QStringLiteral("Numero da Liquidação"),
            QStringLiteral("O Numero da Liquidação do Empenho: ") + restos + " Excedeu o limite de 6 digitos.",
            NumeroLongo, 4 },
        { "ADVERTENCIA", QStringLiteral("Numero da Anulação da Liquidação"),
            QStringLiteral("O Numero da Anulação da Liquidação do Empenho: ") + restos
                + " Excedeu o limite de 6 digitos.",
            NumeroLongo, 4 },
    };
    EXPECT_EQ(Entradas(), log);
    EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
}

} // namespace
