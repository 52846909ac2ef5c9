/*
 * Exercises the error log of a generation run. Each `gera->Log` call either adds a row to the log
 * dataset or, when an entry with the same status, field and description already exists, counts it
 * as an ignored duplicate. The observer's labels and the state counters follow every call.
 * `Registrar` sets `estado.Advertencia` just before `Log`, because `Log` reads that flag to choose
 * the row's status and then clears it. Further tests cover column truncation, per-file versus
 * per-run counts around `Criar_Arquivo`/`Fechar_Arquivo`, and the XML that `SalvarLog` writes,
 * which `IniciarEscrita` then deletes.
 */
#include "GeracaoFixture.h"
#include "core/base/Relogio.h"

#include "core/data/ClientDataSet.h"

#include <QDate>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::GeracaoFixture;

namespace {

class LogErros : public GeracaoFixture
{
protected:
    // The file name and resolver text are fixed here, so only the status, field and description
    // can change between calls. The line number varies but is not part of the duplicate key.
    void Registrar(const QString& descricao, bool advertencia = false, int linha = 1,
        const QString& campo = QStringLiteral("Codigo do Banco"))
    {
        // Set right before each call because `Log` spends the flag, so it holds for one entry
        // only.
        estado.Advertencia = advertencia;
        gera->Log(QStringLiteral("REC0617.TXT"), campo, descricao, QStringLiteral("Contas > Conta Corrente"),
            linha);
    }
    ClientDataSet& Log() { return gera->CdsLog(); }
};

TEST_F(LogErros, MesmoProblemaEmVariasLinhasEntraUmaVez)
{
    Registrar(QStringLiteral("Banco inválido"), false, 3);
    Registrar(QStringLiteral("Banco inválido"), false, 7);
    Registrar(QStringLiteral("Banco inválido"), false, 9);
    ASSERT_EQ(Log().RecordCount(), 1);
    Log().First();
    EXPECT_EQ(Log().FieldByName(QStringLiteral("REGISTRO")).AsInteger(), 3); // first occurrence
    EXPECT_EQ(estado.ErrosGeral, 1);
    // Three calls give one row: the first counts in ErrosGeral, and the two repeats count in
    // ErroIgnorado.
    EXPECT_EQ(estado.ErroIgnorado, 2);
    EXPECT_EQ(observador.contaErros, QStringLiteral("1 Erro Encontrado."));
    EXPECT_EQ(observador.errosIgnorados, QStringLiteral("2 Erros Ignorados Duplicados."));
}

TEST_F(LogErros, RotulosNoSingularENoPlural)
{
    Registrar(QStringLiteral("A"));
    Registrar(QStringLiteral("A"));
    // With a count of 1 the noun turns singular, but "Ignorados Duplicados" stays plural; the test
    // pins that exact text.
    EXPECT_EQ(observador.errosIgnorados, QStringLiteral("1 Erro Ignorados Duplicados."));
    Registrar(QStringLiteral("B"));
    EXPECT_EQ(observador.contaErros, QStringLiteral("2 Erros Encontrados."));
    EXPECT_EQ(gera->LogErros().TextoContaErros(), QStringLiteral("2 Erros Encontrados."));
}

TEST_F(LogErros, ChaveDeDuplicidade)
{
    struct Caso
    {
        const char* nome;
        bool advertencia;
        QString campo;
        QString descricao;
        bool entra;
    };
    Registrar(QStringLiteral("Problema"));
    const QList<Caso> casos {
        { "mesmo tudo", false, QStringLiteral("Codigo do Banco"), QStringLiteral("Problema"), false },
        { "outro status", true, QStringLiteral("Codigo do Banco"), QStringLiteral("Problema"), true },
        { "outro campo", false, QStringLiteral("Codigo da Agencia"), QStringLiteral("Problema"), true },
        { "outra descricao", false, QStringLiteral("Codigo do Banco"), QStringLiteral("problema"), true },
    };
    int linhas = 1;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Registrar(caso.descricao, caso.advertencia, 99, caso.campo);
        // The expected row count grows only for cases that differ from the baseline in status,
        // field or description, including case alone.
        linhas += caso.entra ? 1 : 0;
        EXPECT_EQ(Log().RecordCount(), linhas);
    }
    // The three errors are the baseline plus "outro campo" and "outra descricao".
    EXPECT_EQ(estado.ErrosGeral, 3); // the warning counts nothing
}

TEST_F(LogErros, AdvertenciaValeSoParaAProximaEntradaMesmoDuplicada)
{
    Registrar(QStringLiteral("Aviso"), true);
    EXPECT_FALSE(estado.Advertencia);
    // TipoERRO keeps the last entry's status even after the flag is cleared.
    EXPECT_EQ(estado.TipoERRO, QStringLiteral("ADVERTENCIA"));
    // `Log` is called directly with an empty resolver text and is still a duplicate, so the
    // resolver text is not in the key.
    estado.Advertencia = true;
    gera->Log(QStringLiteral("REC0617.TXT"), QStringLiteral("Codigo do Banco"), QStringLiteral("Aviso"),
        QString(), 4); // a duplicate: ignored, and the flag is spent on it
    EXPECT_FALSE(estado.Advertencia);
    EXPECT_EQ(estado.ErroIgnorado, 1);
    Registrar(QStringLiteral("Erro depois"));
    EXPECT_EQ(estado.TipoERRO, QStringLiteral("ERRO"));
    // Counts only "Erro depois": neither the warning nor the ignored duplicate adds to ErrosGeral
    // or QtdErros.
    EXPECT_EQ(estado.ErrosGeral, 1);
    EXPECT_EQ(estado.QtdErros, 1);
    // Rows keep insertion order: the warning comes first and the error last.
    Log().Last();
    EXPECT_EQ(Log().FieldByName(QStringLiteral("STATUS")).AsString(), QStringLiteral("ERRO"));
    Log().First();
    EXPECT_EQ(Log().FieldByName(QStringLiteral("STATUS")).AsString(), QStringLiteral("ADVERTENCIA"));
}

TEST_F(LogErros, CamposDaEntradaETamanhos)
{
    // The fixed clock makes DATA and HORA predictable. The 900 ms check that HORA drops the
    // fraction rather than rounding up to 23:59:59.
    const RelogioDeTeste relogio(QDateTime(QDate(2017, 4, 3), QTime(23, 59, 58, 900)));
    // Every text is longer than its column: 60 and 70 characters against 50-wide columns, 6000 and
    // 5001 against 5000. The sizes below show truncation.
    gera->Log(QString(60, QLatin1Char('F')), QString(70, QLatin1Char('C')), QString(6000, QLatin1Char('d')),
        QString(5001, QLatin1Char('r')), 12);
    Log().First();
    EXPECT_EQ(Log().FieldByName(QStringLiteral("TIPOARQUIVO")).AsString().size(), 50);
    EXPECT_EQ(Log().FieldByName(QStringLiteral("ARQUIVO")).AsString().size(), 50);
    EXPECT_EQ(Log().FieldByName(QStringLiteral("DESCRICAO")).AsString().size(), 5000);
    EXPECT_EQ(Log().FieldByName(QStringLiteral("RESOLVER")).AsString().size(), 5000);
    EXPECT_EQ(Log().FieldByName(QStringLiteral("REGISTRO")).AsInteger(), 12);
    EXPECT_EQ(Log().FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2017, 4, 3));
    EXPECT_EQ(Log().FieldByName(QStringLiteral("HORA")).AsTime(), QTime(23, 59, 58)); // whole seconds
    QStringList nomes;
    for (const FieldDef& def : Log().FieldDefs())
        nomes << def.name;
    // Column order is fixed; index 4 is DESCRICAO, which the XML test reads by position.
    EXPECT_EQ(nomes,
        QStringList(
            { "STATUS", "TIPOARQUIVO", "ARQUIVO", "REGISTRO", "DESCRICAO", "RESOLVER", "DATA", "HORA" }));
}

TEST_F(LogErros, QtdErrosEhPorArquivoErrosGeralPorExecucao)
{
    estado.NomeARQ = QStringLiteral("REC0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    Registrar(QStringLiteral("A"));
    gera->Fechar_Arquivo();
    estado.NomeARQ = QStringLiteral("EMP0617");
    ASSERT_TRUE(gera->Criar_Arquivo());
    // Creating the second file reset the per-file count.
    EXPECT_EQ(estado.QtdErros, 0);
    Registrar(QStringLiteral("B"));
    gera->Fechar_Arquivo();
    // QtdErros holds only the second file's error, while ErrosGeral keeps both.
    EXPECT_EQ(estado.QtdErros, 1);
    EXPECT_EQ(estado.ErrosGeral, 2);
}

TEST_F(LogErros, LogErrosXmlIdaEVolta)
{
    // Accents, curly quotes, an en dash and ç check that the encoding survives the XML round trip.
    Registrar(QStringLiteral("Órgão “inválido” – ç"), false, 5);
    Registrar(QStringLiteral("Aviso"), true, 6);
    gera->SalvarLog();
    const QString caminho = CaminhoArquivoAuxiliar(QStringLiteral("LOG_ERROS.XML"));
    EXPECT_TRUE(caminho.startsWith(pasta.path()));
    ClientDataSet lido;
    lido.LoadFromFile(caminho);
    ASSERT_EQ(lido.RecordCount(), 2);
    lido.First();
    // The lowercase name still finds the DESCRICAO field of the loaded set.
    EXPECT_EQ(
        lido.FieldByName(QStringLiteral("descricao")).AsString(), QStringLiteral("Órgão “inválido” – ç"));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("REGISTRO")).AsInteger(), 5);
    lido.Next();
    EXPECT_EQ(lido.FieldByName(QStringLiteral("STATUS")).AsString(), QStringLiteral("ADVERTENCIA"));
    // The 5000-character width survives in the saved field definitions.
    EXPECT_EQ(lido.FieldDefs().at(4).size, 5000);

    gera->IniciarEscrita(); // the start of writing deletes the previous log file
    EXPECT_FALSE(QFile::exists(caminho));
}

// The saved log says which run it belongs to: its annex, entity and month travel with it.
TEST_F(LogErros, LogErrosXmlDizAExecucao)
{
    estado.TipoAnexo = Anexo::II;
    estado.CodENTIDADE = QStringLiteral("3");
    estado.LOGNOMEEMP = QStringLiteral("0003 - FUNDO MUNICIPAL DE SAÚDE");
    estado.Exerc = QStringLiteral("2017");
    estado.Mes = QStringLiteral("04");
    Registrar(QStringLiteral("Banco inválido"));
    gera->SalvarLog();
    ClientDataSet lido;
    lido.LoadFromFile(CaminhoArquivoAuxiliar(QStringLiteral("LOG_ERROS.XML")));
    EXPECT_EQ(lido.RecordCount(), 1);
    // The annex is stored as its roman-numeral text.
    EXPECT_EQ(lido.PacketParam(QStringLiteral("ANEXO")), QStringLiteral("II"));
    EXPECT_EQ(lido.PacketParam(QStringLiteral("ENTIDADE")), QStringLiteral("3"));
    EXPECT_EQ(lido.PacketParam(QStringLiteral("NOMEENTIDADE")), estado.LOGNOMEEMP);
    EXPECT_EQ(lido.PacketParam(QStringLiteral("EXERCICIO")), QStringLiteral("2017"));
    EXPECT_EQ(lido.PacketParam(QStringLiteral("MES")), QStringLiteral("04"));

    // Annex I has no month.
    estado.TipoAnexo = Anexo::I;
    // Overwrites the same file. MES comes out empty even though `estado.Mes` still holds "04".
    gera->SalvarLog();
    lido.LoadFromFile(CaminhoArquivoAuxiliar(QStringLiteral("LOG_ERROS.XML")));
    EXPECT_EQ(lido.PacketParam(QStringLiteral("ANEXO")), QStringLiteral("I"));
    EXPECT_TRUE(lido.PacketParam(QStringLiteral("MES")).isEmpty());
}

} // namespace

} // namespace SICOM_UNITY_ID
