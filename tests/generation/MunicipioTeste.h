/*
 * Sets up a small municipality for generation tests and compares what the engine writes against
 * expected bytes. PreencherMunicipio empties the tables and refills the rows, and GravarTipoOrgao
 * writes the organ-type file. MunicipioFixture::Preparar fills the suite's one shared database and
 * sets up a temporary output tree. It also fills an EstadoGeracao for the chosen annex, then
 * builds the TGeraSicom engine and calls IniciarEscrita. The other fixture methods read back what
 * that engine produced: output files, log rows and descriptions. Golden and MesmosBytes give the
 * expected bytes and a line-level diff, both dated by the same fixed clock the fixture installs.
 */
#pragma once

#include "generation/ContextoTeste.h"

// A small municipality (court code 77, year 2017) for the identification and header files of
// both annexes: four entities, plan laws and actions, the city hall's five responsible
// persons and the organ-type file. Shared by tests/generation and tests/execution_files.

#include "common/TestDatabase.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Dialogs.h"
#include "core/base/Relogio.h"
#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "generation/EstadoGeracao.h"
#include "generation/FornecedorSoftware.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace sicom::test {

// One row of the engine's log, as the tests compare it. The defaulted operator== lets EXPECT_EQ
// compare whole lists, and operator<< makes gtest print each entry on one line on failure.
struct EntradaLog
{
    QString arquivo, campo, descricao, resolver;
    int registro = 0;
    friend bool operator==(const EntradaLog&, const EntradaLog&) = default;
    friend std::ostream& operator<<(std::ostream& os, const EntradaLog& e)
    {
        return os << '{' << e.arquivo.toStdString() << " | " << e.campo.toStdString() << " | "
                  << e.descricao.toStdString() << " | " << e.resolver.toStdString() << " | " << e.registro
                  << '}';
    }
};

// An invalid QVariant, used in the parameter lists below where a column gets no value.
inline QVariant nulo()
{
    return QVariant();
}

// The responsible persons of an entity, one row each.
inline void InserirPessoa(TestDatabase& banco, int empresa, int codigo, const QString& tipo,
    const QString& nome, const QString& cpf, const QString& provimento, const QVariant& crc = QVariant(),
    const QVariant& ufCrc = QVariant(), const QVariant& cnpjTerc = QVariant(),
    const QVariant& razaoTerc = QVariant())
{
    banco.Execute(
        QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, PROVIMENTO, CPF, "
                       "ENDERECO, NUMERO, BAIRRO, MUNICIPIO, ESTADO, CEP, DDDFONE, FONE, EMAIL, DATA_INICIO, "
                       "DATA_FIM, CRC, UF_CRC, CNPJ_EMPRESA_TERC, RAZAO_EMPRESA_TERC, ATIVO) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { empresa, codigo, nome, QStringLiteral("CARGO ") + tipo, tipo, provimento, cpf,
            QStringLiteral("RUA DAS FLORES"), QString::number(codigo * 10), QStringLiteral("CENTRO"),
            QStringLiteral("SÃO JOÃO"), QStringLiteral("MS"), QStringLiteral("79990000"),
            QStringLiteral("67"), QStringLiteral("3421100") + QString::number(codigo),
            QStringLiteral("p%1@saojoao.ms.gov.br").arg(codigo), QDate(2017, 1, 1), QDate(2020, 12, 31), crc,
            ufCrc, cnpjTerc, razaoTerc, QStringLiteral("S") });
}

inline void LimparMunicipio(TestDatabase& banco)
{
    // Actions go before the laws they name by CODLEI, and persons before the entities they name by
    // EMPRESA, so every table ends up empty.
    for (const char* tabela : { "RESPONSAVEIS", "PPA_ACOES", "PPA_CADASTRO", "TABEMPRESA", "CADCLI" })
        banco.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
}

inline void PreencherMunicipio(TestDatabase& banco)
{
    // Clearing first lets every test refill the one shared database without duplicate rows from a
    // previous test.
    LimparMunicipio(banco);
    banco.Execute(QStringLiteral("INSERT INTO CADCLI (MEXER, EST, COD_MUNIC) VALUES ('2017', 'MS', 77)"));

    const QString entidade = QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP, COD_UNID, COD_TCE, TIPO_TCE, CPF_AUTORID, "
        "DATA_EXT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The entities differ on purpose. Entity 2 has no authority CPF, entity 3 has a court code
    // with a leading zero ("07"), and entity 4 has no CNPJ and was extinguished on 2016-06-30.
    banco.Execute(entidade,
        { 1, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), "11.222.333/0001-81", 1, 1, nulo(), "1",
            "529.982.247-25", nulo() });
    banco.Execute(entidade,
        { 2, QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOÃO"), "22.333.444/0001-81", 2, 2, "3", "2", nulo(),
            nulo() });
    banco.Execute(entidade,
        { 3, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"), "33.444.555/0001-81", 4, 3, "07", "10",
            "111.444.777-35", nulo() });
    banco.Execute(entidade,
        { 4, QStringLiteral("AUTARQUIA EXTINTA"), nulo(), 3, 4, nulo(), "5", "123.456.789-09",
            QDate(2016, 6, 30) });

    const QString lei = QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, ANOFIM, "
                                       "DTINIALT) VALUES (?, ?, ?, ?, ?, ?)");
    // Laws 3 and 4 are both inclusions ("IN") of the same plan period. Law 3 takes effect on
    // 2017-03-01 and law 4 on 2016-12-01.
    banco.Execute(lei, { 1, "PPA", "NV", 2014, 2017, QDate(2014, 1, 1) });
    banco.Execute(lei, { 2, "LDO", "NV", 2017, 2017, QDate(2017, 1, 1) });
    banco.Execute(lei, { 3, "PPA", "IN", 2015, 2018, QDate(2017, 3, 1) });
    banco.Execute(lei, { 4, "PPA", "IN", 2015, 2018, QDate(2016, 12, 1) });
    const QString acao
        = QStringLiteral("INSERT INTO PPA_ACOES (ID, EMPRESA, CODLEI, TIPO_LANC) VALUES (?, ?, ?, ?)");
    banco.Execute(acao, { 1, 1, 1, "NV" });
    banco.Execute(acao, { 2, 1, 1, "NV" });
    banco.Execute(acao, { 3, 2, 3, "IN" }); // included after 1 January: does not count
    banco.Execute(acao, { 4, 3, 4, "IN" });
    // The action of the extinct entity 4, under the plan law in force.
    banco.Execute(acao, { 5, 4, 1, "NV" });

    InserirPessoa(banco, 1, 1, "GESTOR", QStringLiteral("JOSÉ DA SILVA"), "529.982.247-25",
        QStringLiteral("CARGO COMISSÃO"));
    InserirPessoa(banco, 1, 2, "ORDENADOR", "MARIA SOUZA", "200.300.400-94", "CARGO EFETIVO");
    // The accountant is the only person with a third-party company (CNPJ and name) as well as a
    // CRC. The legal sector, below, carries a CRC and UF without a company.
    InserirPessoa(banco, 1, 3, "CONTADOR", "ANA PAULA LIMA", "300.400.500-09", "TERC.PESSOA JURIDICA",
        "MS-012345", "MS", "44.555.666/0001-81", QStringLiteral("CONTABILIDADE ÔMEGA LTDA"));
    InserirPessoa(
        banco, 1, 4, "CONTROLE INTERNO", QStringLiteral("PEDRO ÁLVARES"), "400.500.600-07", "CARGO EFETIVO");
    InserirPessoa(banco, 1, 5, "SETOR JURIDICO", QStringLiteral("LÚCIA FERNANDES"), "500.600.700-13",
        QStringLiteral("CARGO COMISSÃO"), "12345678", "MS");
}

// The organ-type file of the municipality: organ code -> court organ type.
inline void GravarTipoOrgao(const QString& pasta)
{
    // The fields must all be added before CreateDataSet, and records can only be appended after
    // it. Every column is a 60-character string.
    ClientDataSet tabela;
    for (const char* campo :
        { "CodMunicipio", "Municipio", "CodOrgao", "Orgao", "CodTipoOrgao", "TipoOrgao" })
        tabela.AddField(QLatin1String(campo), FieldType::String, 60);
    tabela.CreateDataSet();
    tabela.AppendRecord({ "77", QStringLiteral("SÃO JOÃO"), "1", "PREFEITURA", "1", "EXECUTIVO" });
    tabela.AppendRecord(
        { "77", QStringLiteral("SÃO JOÃO"), "2", QStringLiteral("CÂMARA"), "2", "LEGISLATIVO" });
    tabela.AppendRecord({ "77", QStringLiteral("SÃO JOÃO"), "3", "AUTARQUIA", "5", "AUTARQUIA" });
    tabela.AppendRecord({ "77", QStringLiteral("SÃO JOÃO"), "4", "FUNDO", "10", "FUNDO" });
    tabela.SaveToFile(QDir(pasta).filePath(QStringLiteral("TIPO_ORGAO.XML")));
}

// "Now" for every test of the fixture below: one second before midnight, so that a date taken
// from the machine's clock instead would differ.
inline const QDateTime kAgoraDosTestes(QDate(2017, 4, 3), QTime(23, 59, 59));

// A golden file of tests/fixtures/cabecalho with its placeholders filled: DDMMAAAA is the
// tests' date (the files carry the day they are written) and #VERSAO### the program's version
// field (ten characters).
inline QByteArray Golden(const QString& nome)
{
    // If the golden file is missing, a readable marker is returned instead, so the comparison
    // fails and names the file.
    QFile arquivo(QStringLiteral(SICOM_FIXTURE_DIR "/cabecalho/") + nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        return QByteArray("(golden ausente: ") + nome.toUtf8() + ')';
    QByteArray conteudo = arquivo.readAll();
    // The tests' date 2017-04-03 becomes "03042017".
    conteudo.replace("DDMMAAAA", kAgoraDosTestes.date().toString(QStringLiteral("ddMMyyyy")).toLatin1());
    // The placeholder is ten characters and Ret is asked for width 10, so the lines of the golden
    // file keep their length.
    conteudo.replace("#VERSAO###", Ret(QStringLiteral("S"), VersaoProgramaISI(), 10).toLatin1());
    return conteudo;
}

// Byte-for-byte comparison that names the first line that differs.
inline ::testing::AssertionResult MesmosBytes(const QByteArray& esperado, const QByteArray& obtido)
{
    // Equal contents skip the line-by-line walk.
    if (esperado == obtido)
        return ::testing::AssertionSuccess();
    const QList<QByteArray> a = esperado.split('\n');
    const QList<QByteArray> b = obtido.split('\n');
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray la = a.value(i), lb = b.value(i);
        if (la != lb)
            return ::testing::AssertionFailure()
                << "linha " << i + 1 << " difere\n esperado (" << la.size() << "): [" << la.toStdString()
                << "]\n obtido   (" << lb.size() << "): [" << lb.toStdString() << "]";
    }
    return ::testing::AssertionFailure() << "conteúdos diferentes";
}

// Generation state over temporary folders, the engine and a database holding the municipality
// (one database per test suite, refilled for every test).
class MunicipioFixture : public ::testing::Test
{
protected:
    // The database is built only when the schema is available. Otherwise banco stays null, and
    // Preparar's first assertion stops the test before banco is used.
    static void SetUpTestSuite()
    {
        if (TestDatabase::SchemaAvailable())
            banco = new TestDatabase(TestDatabase::Schema::Full);
    }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }

    // Must run at the start of each test: Contexto, Log, Descricoes and NovoLog all go through
    // gera, which is null until the end of this method.
    void Preparar(Anexo anexo)
    {
        ASSERT_TRUE(EsquemaDisponivel());
        ASSERT_TRUE(pasta.isValid());
        // The auxiliary folder is set before the database is filled and before the engine is built
        // from the state.
        DefinirPastaArquivosAuxiliares(pasta.filePath(QStringLiteral("aux")));
        QDir().mkpath(pasta.filePath(QStringLiteral("aux")));
        PreencherMunicipio(*banco);

        estado.TipoAnexo = anexo;
        estado.Exerc = QStringLiteral("2017");
        estado.CodMunic = QStringLiteral("77");
        estado.CodENTIDADE = QStringLiteral("1");
        estado.PastaSaida = pasta.path() + QLatin1Char('/');
        estado.PastaDados = pasta.filePath(QStringLiteral("dados"));
        QDir().mkpath(estado.PastaDados);
        GravarTipoOrgao(estado.PastaDados);
        if (anexo == Anexo::I) {
            estado.PathTXT = pasta.filePath(QStringLiteral("PPA_LDO_LOA")) + QLatin1Char('/');
            estado.ArqZIP = QStringLiteral("PPA_LDO_LOA");
        } else {
            estado.Mes = QStringLiteral("02");
            estado.MesAno = QStringLiteral("0217");
            estado.DataINI = QStringLiteral("01/02/2017");
            estado.DataFIM = QStringLiteral("28/02/2017");
            estado.PathTXT = pasta.filePath(QStringLiteral("BALANCETE")) + QLatin1Char('/');
            estado.ArqZIP = QStringLiteral("BALANCETE_02");
        }
        QDir().mkpath(estado.PathTXT);
        // The four header files, both flags set. Marcar finds them by the code at the start of
        // each text.
        for (const char* item : { "IDE   - IDENTIFICAÇÃO DO MUNICÍPIO", "ORGAO - ARQUIVO DE ÓRGÃOS",
                 "ISI   - INFORMAÇÕES DO SISTEMA DE INFORMÁTICA", "UOC   - UNIDADES ORÇAMENTÁRIAS" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
        // The engine is built only after every state field above is set.
        gera = std::make_unique<TGeraSicom>(estado);
        gera->IniciarEscrita();
    }

    void TearDown() override
    {
        // The engine is released before the auxiliary folder is cleared.
        gera.reset();
        DefinirPastaArquivosAuxiliares(QString());
    }

    // The context a routine gets from the run, with the window's organ and unit codes.
    ContextoTeste Contexto(const QString& orgao = QString(), const QString& unidade = QString())
    {
        return ContextoTeste(*gera, DM->Conexao, orgao, unidade);
    }

    QByteArray Conteudo(const QString& nome) const
    {
        QFile arquivo(QDir(estado.PathTXT).filePath(nome));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(arquivo ausente)");
    }

    bool Existe(const QString& nome) const { return QFile::exists(QDir(estado.PathTXT).filePath(nome)); }

    void Marcar(const QString& codigo, bool marcado)
    {
        // A prefix match: "IDE" toggles "IDE   - IDENTIFICAÇÃO DO MUNICÍPIO". A code that starts
        // no item changes nothing.
        for (ItemListaArquivos& item : estado.CheckTXT)
            if (item.Texto.startsWith(codigo))
                item.Marcado = marcado;
    }

    QList<EntradaLog> Log()
    {
        QList<EntradaLog> entradas;
        ClientDataSet& log = gera->CdsLog();
        // Walks the log from its first row. Every row is expected to have STATUS "ERRO". Note that
        // `arquivo` takes the TIPOARQUIVO column and `campo` takes the ARQUIVO column.
        for (log.First(); !log.Eof(); log.Next()) {
            EXPECT_EQ(log.FieldByName(QStringLiteral("STATUS")).AsString(), QStringLiteral("ERRO"));
            entradas.append({ log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString(),
                log.FieldByName(QStringLiteral("ARQUIVO")).AsString(),
                log.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                log.FieldByName(QStringLiteral("RESOLVER")).AsString(),
                log.FieldByName(QStringLiteral("REGISTRO")).AsInteger() });
        }
        return entradas;
    }

    QStringList Descricoes()
    {
        QStringList textos;
        for (const EntradaLog& entrada : Log())
            textos << entrada.descricao;
        return textos;
    }

    void NovoLog()
    {
        // The error log is recreated and the counters restarted, so that the next generation
        // step's entries are compared on their own.
        gera->LogErros().Recriar();
        estado.IniciarContadores();
    }

    // Shared by every test of the suite, and refilled by each Preparar.
    static inline TestDatabase* banco = nullptr;
    QTemporaryDir pasta;
    EstadoGeracao estado;
    ScopedScriptedDialogs dialogos;
    // Fixes "now" at kAgoraDosTestes for the fixture's lifetime, the same date Golden writes into
    // the expected files.
    RelogioDeTeste relogio { kAgoraDosTestes };
    std::unique_ptr<TGeraSicom> gera;
};

} // namespace sicom::test
