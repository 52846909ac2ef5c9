// The shape every file routine is written in: a context, queries of its own, a file scope
// that cannot be left open, records built field by field.

#include "generation/GeracaoFixture.h"
#include "generation/MunicipioTeste.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Statement.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/RotinasArquivos.h"
#include "generation/TabelaTrailers.h"

#include <QDir>

#include <stdexcept>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

class RotinaArquivo : public test::MunicipioFixture
{
protected:
    void SetUp() override { Preparar(Anexo::II); }

    QStringList Arquivos() const { return QDir(estado.PathTXT).entryList(QDir::Files); }
};

// "Fechar" pressed at the apertarEm-th repaint (never with 0), as the window's button is handled.
class ApertaFecharNaRepintura : public test::ObservadorGravado
{
public:
    explicit ApertaFecharNaRepintura(EstadoGeracao& e)
        : estado(e)
    {
    }
    void PermitirRepintura() override
    {
        if (++repinturas == apertarEm)
            estado.Fechar = true;
    }
    EstadoGeracao& estado;
    int apertarEm = 0;
};

// Three rows, the second with an unreadable amount and an impossible date: both are logged on
// their field and line, the fields are written empty, and the rows after it still come out.
TEST_F(RotinaArquivo, ValorIlegivelNumaLinhaNaoEncerraOArquivo)
{
    test::ContextoTeste contexto = Contexto();
    const QStringList valores { QStringLiteral("10,50"), QStringLiteral("1O,5O"), QStringLiteral("7") };
    const QStringList datas { QStringLiteral("01/02/2017"), QStringLiteral("30/02/2017"),
        QStringLiteral("28/02/2017") };
    gera->ExecutarRotinaArquivo([&] {
        ArquivoEmGeracao arquivo(contexto, QStringLiteral("ORGAO"));
        ASSERT_TRUE(arquivo.Gerar());
        for (int i = 0; i < valores.size(); ++i) {
            arquivo.Gravar(arquivo.Novo(QStringLiteral("10"))
                               .Campo(TipoCampo::V, valores[i], 8, QStringLiteral("Valor do Mês"))
                               .Campo(TipoCampo::D, datas[i], 10, QStringLiteral("Data do Mês")));
            arquivo.Progresso();
        }
        arquivo.Fechar();
    });
    const QList<QByteArray> linhas = Conteudo(QStringLiteral("ORGAO.TXT")).split('\n');
    ASSERT_GE(linhas.size(), 4);
    EXPECT_EQ(linhas[0], QByteArray("1000010,5001/02/2017000001\r"));
    EXPECT_EQ(linhas[1], QByteArray("1000000,00          000002\r"));
    EXPECT_EQ(linhas[2], QByteArray("1000007,0028/02/2017000003\r"));
    EXPECT_TRUE(linhas[3].startsWith("99"));

    const QList<test::EntradaLog> log = Log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].campo, QStringLiteral("Valor do Mês"));
    EXPECT_EQ(log[0].registro, 2);
    EXPECT_TRUE(log[0].descricao.contains(QStringLiteral("\"1O,5O\"")));
    EXPECT_EQ(log[1].campo, QStringLiteral("Data do Mês"));
    EXPECT_EQ(log[1].registro, 2);
}

// A field given no label is named in the log by its record and columns, not by its width alone
// (three fields of one width would be told apart by nothing): a value that does not fit, a value
// that is not a number and a text with a character the court cannot read.
TEST_F(RotinaArquivo, CampoSemRotuloNomeadoPeloRegistroEColunas)
{
    test::ContextoTeste contexto = Contexto();
    gera->ExecutarRotinaArquivo([&] {
        ArquivoEmGeracao arquivo(contexto, QStringLiteral("ORGAO"));
        ASSERT_TRUE(arquivo.Gerar());
        arquivo.Gravar(arquivo.Novo(QStringLiteral("11"))
                           .Campo(TipoCampo::S, QStringLiteral("AB"), 2)
                           .Campo(TipoCampo::V, QStringLiteral("1e+300"), 13)
                           .Campo(TipoCampo::V, QStringLiteral("1O,5O"), 13)
                           .Campo(TipoCampo::S, QStringLiteral("NOME \u4E2D"), 50));
        arquivo.Fechar();
    });
    QStringList campos;
    for (const test::EntradaLog& entrada : Log())
        campos << entrada.campo;
    EXPECT_EQ(campos,
        QStringList({ QStringLiteral("Campo das colunas 5 a 17 do registro 11"),
            QStringLiteral("Campo das colunas 18 a 30 do registro 11"),
            QStringLiteral("Campo das colunas 31 a 80 do registro 11") }));
}

// Each line ends in its six-digit sequence number; a number past six digits is written as the
// formatter writes a number that does not fit (zeros, and logged), not cut to another number.
TEST_F(RotinaArquivo, SequenciaDeSeisDigitosAteOFim)
{
    test::ContextoTeste contexto = Contexto();
    gera->ExecutarRotinaArquivo([&] {
        ArquivoEmGeracao arquivo(contexto, QStringLiteral("ORGAO"));
        ASSERT_TRUE(arquivo.Gerar());
        arquivo.Gravar(arquivo.Novo(QStringLiteral("10")).Campo(TipoCampo::S, QStringLiteral("A"), 2));
        for (const int seq : { 9, 10, 123456, 999999, 1000000 }) {
            arquivo.Estado().Seq = seq;
            arquivo.Gravar(arquivo.Novo(QStringLiteral("10")).Campo(TipoCampo::S, QStringLiteral("B"), 2));
        }
        arquivo.Estado().Seq = 7;
        arquivo.Fechar();
    });
    const QList<QByteArray> linhas = Conteudo(QStringLiteral("ORGAO.TXT")).split('\n');
    ASSERT_GE(linhas.size(), 7);
    EXPECT_EQ(linhas[0], QByteArray("10A 000001\r"));
    EXPECT_EQ(linhas[1], QByteArray("10B 000009\r"));
    EXPECT_EQ(linhas[2], QByteArray("10B 000010\r"));
    EXPECT_EQ(linhas[3], QByteArray("10B 123456\r"));
    EXPECT_EQ(linhas[4], QByteArray("10B 999999\r"));
    EXPECT_EQ(linhas[5], QByteArray("10B 000000\r"));
    EXPECT_TRUE(linhas[6].startsWith("99"));
    EXPECT_TRUE(linhas[6].endsWith("000007\r"));
    const QList<test::EntradaLog> log = Log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].campo, QStringLiteral("Sequencial"));
    EXPECT_EQ(log[0].registro, 1000000);
}

// A routine that returns with its file still open is a fault of the routine: nothing is left
// that looks like a file, the user is told which file is missing, the run goes on.
TEST_F(RotinaArquivo, RotinaQueNaoFechaOArquivoEReportada)
{
    test::ContextoTeste contexto = Contexto();
    gera->ExecutarRotinaArquivo([&] {
        ArquivoEmGeracao arquivo(contexto, QStringLiteral("ORGAO"));
        arquivo.Gravar(arquivo.Novo(QStringLiteral("10")).Campo(TipoCampo::S, QStringLiteral("X"), 3));
        // no Fechar()
    });
    EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(u',').toStdString();
    const QList<test::EntradaLog> log = Log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].arquivo, QStringLiteral("ORGAO.TXT"));
    EXPECT_TRUE(log[0].descricao.contains(QStringLiteral("terminou sem fechá-lo")));
    EXPECT_EQ(estado.ErrosGeral, 1);

    // The next routine writes normally.
    gera->ExecutarRotinaArquivo([&] {
        ArquivoEmGeracao arquivo(contexto, QStringLiteral("IDE"));
        arquivo.Gravar(arquivo.Novo(QStringLiteral("10")));
        arquivo.Fechar();
    });
    EXPECT_EQ(Arquivos(), QStringList { QStringLiteral("IDE.TXT") });
}

// An error in the middle of a file (the database, the disk) discards it and goes on to the
// caller: no partial file under any name.
TEST_F(RotinaArquivo, ErroNoMeioDescartaOArquivo)
{
    test::ContextoTeste contexto = Contexto();
    EXPECT_THROW(gera->ExecutarRotinaArquivo([&] {
        ArquivoEmGeracao arquivo(contexto, QStringLiteral("ORGAO"));
        arquivo.Gravar(arquivo.Novo(QStringLiteral("10")));
        Consulta(contexto, QStringLiteral("SELECT NADA FROM TABEMPRESA"));
    }),
        fb::FbError);
    EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(u',').toStdString();
    EXPECT_TRUE(Log().isEmpty());
}

// A file's routine ends by an error: the row says whether the user stopped it ("Fechar" pressed
// while the server was awaited cancels the call, which ends the routine by an error of its own)
// or it failed.
TEST_F(RotinaArquivo, ArquivoParadoPeloFecharNaoDizErro)
{
    struct Caso
    {
        const char* nome;
        bool fechar;
        QString status;
    };
    const QList<Caso> casos {
        { "erro", false, QStringLiteral("INTERROMPIDO POR ERRO") },
        { "chamada cancelada pelo Fechar", true, QStringLiteral("INTERROMPIDO PELO USUÁRIO") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        estado.Fechar = false;
        gera->IniciarEscrita();
        test::ContextoTeste contexto = Contexto();
        struct Cancelada
        {
        };
        EXPECT_THROW(gera->ExecutarRotinaArquivo([&] {
            ArquivoEmGeracao arquivo(contexto, QStringLiteral("ORGAO"));
            arquivo.Gravar(arquivo.Novo(QStringLiteral("10")));
            estado.Fechar = caso.fechar;
            throw Cancelada();
        }),
            Cancelada);
        ASSERT_EQ(gera->LstArqs().size(), 1);
        EXPECT_EQ(gera->LstArqs().first().Status, caso.status);
        EXPECT_EQ(gera->ArquivoInterrompidoPorErro().isEmpty(), caso.fechar);
    }
    estado.Fechar = false;
}

// "Fechar" pressed while a long file is written: the file stops at the next progress call, is
// discarded and marked in the list, and every later file is skipped.
TEST_F(RotinaArquivo, FecharParaDentroDoArquivo)
{
    class ApertaFechar : public test::ObservadorGravado
    {
    public:
        explicit ApertaFechar(EstadoGeracao& e)
            : estado(e)
        {
        }
        void PermitirRepintura() override
        {
            if (progresso.ParcialPosicao == 2)
                estado.Fechar = true; // the window's button, handled while it repaints
        }
        EstadoGeracao& estado;
    } observador(estado);
    gera->DefinirObservador(&observador);

    test::ContextoTeste contexto = Contexto();
    int linhasEscritas = 0;
    gera->ExecutarRotinaArquivo([&] {
        ArquivoEmGeracao arquivo(contexto, QStringLiteral("ORGAO"));
        arquivo.DefinirTotal(1000);
        for (int i = 0; i < 1000; ++i) {
            arquivo.Gravar(arquivo.Novo(QStringLiteral("10")));
            ++linhasEscritas;
            arquivo.Progresso();
        }
        arquivo.Fechar();
    });
    EXPECT_EQ(linhasEscritas, 2);
    EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(u',').toStdString();
    ASSERT_EQ(gera->LstArqs().size(), 1);
    EXPECT_EQ(gera->LstArqs().first().Status, QStringLiteral("INTERROMPIDO PELO USUÁRIO"));

    bool chamouUoc = false;
    gera->ExecutarRotinaArquivo([&] {
        ArquivoEmGeracao arquivo(contexto, QStringLiteral("UOC0217"));
        chamouUoc = arquivo.Gerar();
    });
    EXPECT_FALSE(chamouUoc);
    gera->DefinirObservador(nullptr);
}

// A query is prepared once and run again with new values; its columns are resolved before the
// first run; the echo shows the values it ran with.
TEST_F(RotinaArquivo, ConsultaPreparadaUmaVezComColunasResolvidas)
{
    test::ObservadorGravado observador;
    gera->DefinirObservador(&observador);
    test::ContextoTeste contexto = Contexto();
    Consulta entidade(
        contexto, QStringLiteral("SELECT E.EMPRESA, E.NOME FROM TABEMPRESA E WHERE E.EMPRESA = ?"));
    const Field nome = entidade.Coluna(QStringLiteral("NOME"));
    EXPECT_THROW(entidade.Coluna(QStringLiteral("NOME_ERRADO")), DataSetError);

    entidade.Abrir({ 1 });
    ASSERT_EQ(entidade.Quantidade(), 1);
    const QString prefeitura = nome.AsString();
    entidade.Abrir({ 2 });
    ASSERT_EQ(entidade.Quantidade(), 1);
    EXPECT_NE(nome.AsString(), prefeitura);
    entidade.Abrir({ 999 });
    EXPECT_TRUE(entidade.Vazia());
    EXPECT_TRUE(entidade.Fim());

    ASSERT_EQ(observador.ecos.size(), 3);
    EXPECT_TRUE(observador.ecos[1].endsWith(QStringLiteral("\n-- Parâmetros: 1 = 2")))
        << observador.ecos[1].toStdString();
    gera->DefinirObservador(nullptr);
}

// A long result keeps the window live while it is read, and "Fechar" pressed meanwhile stops
// the file there, not only once its rows are written.
TEST_F(RotinaArquivo, ConsultaLongaDeixaAJanelaViva)
{
    ApertaFecharNaRepintura observador(estado);
    gera->DefinirObservador(&observador);
    test::ContextoTeste contexto = Contexto();
    Consulta numeros(contexto,
        QStringLiteral("WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N "
                       "WHERE I < ?) SELECT I FROM N"));
    numeros.Abrir({ 1000 });
    EXPECT_EQ(numeros.Quantidade(), 1000);
    EXPECT_GE(observador.repinturas, 3); // while the rows came

    observador.repinturas = 0;
    observador.apertarEm = 1;
    EXPECT_THROW(numeros.Abrir({ 1000 }), GeracaoInterrompida);
    EXPECT_EQ(observador.repinturas, 1);
    estado.Fechar = false;
    gera->DefinirObservador(nullptr);
}

// Rows taken by key are indexed with the window live, and "Fechar" pressed meanwhile stops
// there: rows handed over (no fetch to call back), so every look at the window is the index's.
TEST_F(RotinaArquivo, IndiceDaConsultaPorChaveDeixaAJanelaViva)
{
    ApertaFecharNaRepintura observador(estado);
    gera->DefinirObservador(&observador);
    test::ContextoTeste contexto = Contexto();
    ConsultaPorChave numeros(contexto, QStringLiteral("SELECT CAST(NULL AS INTEGER) AS I FROM RDB$DATABASE"),
        { QStringLiteral("I") });
    const auto linhas = [] {
        QList<ClientDataSet::Row> linhas;
        for (int i = 1; i <= 1000; ++i)
            linhas << ClientDataSet::Row { i };
        return linhas;
    };
    numeros.AbrirCom(linhas());
    EXPECT_GE(observador.repinturas, 3);
    numeros.Da({ 777 });
    EXPECT_EQ(numeros.Quantidade(), 1);

    observador.repinturas = 0;
    observador.apertarEm = 1;
    EXPECT_THROW(numeros.AbrirCom(linhas()), GeracaoInterrompida);
    EXPECT_EQ(observador.repinturas, 1);
    estado.Fechar = false;
    gera->DefinirObservador(nullptr);
}

// Every file of a remittance reads one picture of the database: a change committed by another
// workstation after the run started is seen by none of its files.
TEST_F(RotinaArquivo, TodosOsArquivosLeemOMesmoRetrato)
{
    test::ContextoTeste contexto = Contexto();
    Consulta nome(contexto, QStringLiteral("SELECT E.NOME FROM TABEMPRESA E WHERE E.EMPRESA = 1"));
    const QString antes = nome.Abrir().Coluna(QStringLiteral("NOME")).AsString();

    banco->Execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'OUTRO NOME' WHERE EMPRESA = 1"));
    EXPECT_EQ(nome.Abrir().Coluna(QStringLiteral("NOME")).AsString(), antes);
    Consulta outra(contexto, QStringLiteral("SELECT E.NOME FROM TABEMPRESA E WHERE E.EMPRESA = ?"));
    EXPECT_EQ(outra.Abrir({ 1 }).Coluna(QStringLiteral("NOME")).AsString(), antes);

    test::ContextoTeste depois = Contexto();
    Consulta nova(depois, QStringLiteral("SELECT E.NOME FROM TABEMPRESA E WHERE E.EMPRESA = 1"));
    EXPECT_EQ(nova.Abrir().Coluna(QStringLiteral("NOME")).AsString(), QStringLiteral("OUTRO NOME"));

    // Read-only: a routine cannot change the data it sends.
    EXPECT_THROW(fb::ExecuteSql(contexto.Contexto().Leitura(),
                     QStringLiteral("UPDATE TABEMPRESA SET NOME = 'X' WHERE EMPRESA = 1")),
        fb::FbError);
}

// The run's fixed order and the table of "99" trailers name the same files.
TEST(OrdemDosArquivos, OrdemETrailersTemOsMesmosCodigos)
{
    for (Anexo anexo : { Anexo::I, Anexo::II }) {
        QStringList ordem = OrdemArquivos(anexo);
        QStringList trailers = CodigosArquivos(anexo);
        EXPECT_EQ(ordem.size(), QSet<QString>(ordem.begin(), ordem.end()).size());
        ordem.sort();
        trailers.sort();
        EXPECT_EQ(ordem, trailers) << (anexo == Anexo::I ? "anexo I" : "anexo II");
    }
}

void RotinaCon(ContextoRotina&) { }
void RotinaCvc(ContextoRotina&) { }

// A library's table gives each of its files its own routine and no other file one; a code the
// annex does not have is refused.
TEST(OrdemDosArquivos, TabelaDeRotinasRegistraCadaArquivo)
{
    RestaurarRotinasArquivos();
    const RotinaDaTabela tabela[] = { { "CON", RotinaCon, BaseArquivo::NaoConferida("CONTRATOS") },
        { "CVC", RotinaCvc, BaseArquivo::SemTabela("só o encerramento") } };
    RegistrarRotinas(Anexo::II, tabela);
    int registradas = 0;
    for (const EntradaRotinaArquivo& entrada : RotinasArquivos(Anexo::II)) {
        if (!entrada.Rotina)
            continue;
        ++registradas;
        const PonteiroRotinaArquivo* rotina = entrada.Rotina.target<PonteiroRotinaArquivo>();
        ASSERT_NE(rotina, nullptr) << entrada.Codigo.toStdString();
        EXPECT_EQ(*rotina, entrada.Codigo == QLatin1String("CON") ? &RotinaCon : &RotinaCvc)
            << entrada.Codigo.toStdString();
        // Each with its own declaration of its base rows.
        ASSERT_TRUE(entrada.Base.has_value());
        EXPECT_EQ(entrada.Base->Qual(),
            entrada.Codigo == QLatin1String("CON") ? BaseArquivo::Tipo::NaoConferida
                                                   : BaseArquivo::Tipo::SemTabela);
    }
    EXPECT_EQ(registradas, 2);
    for (const EntradaRotinaArquivo& entrada : RotinasArquivos(Anexo::I))
        EXPECT_FALSE(bool(entrada.Rotina)) << entrada.Codigo.toStdString();
    EXPECT_THROW(RegistrarRotinas(Anexo::I, tabela), std::invalid_argument);
    RestaurarRotinasArquivos();
}

} // namespace

} // namespace SICOM_UNITY_ID
