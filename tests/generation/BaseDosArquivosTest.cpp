// Each file routine's declaration of its base rows, and the reconciliation of every file with
// them after it is written: a row of the base the file did not send is named with its key, and
// the run does not end as a plain success. The sweep takes its files and columns from the
// registry's declarations, so that a file declared later is covered without being named here.

#include "common/BaseDemo.h"
#include "common/TestDatabase.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/data/Statement.h"
#include "db/tools/DemoPlanejamento.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/BaseArquivo.h"
#include "generation/ContextoRotina.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/RegistroComoOPrograma.h"
#include "generation/RemessaSemJanela.h"
#include "generation/RotinasArquivos.h"
#include "generation/TabelaTrailers.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// The column of the base row's own that an expression reads first ("B.VALOR + COALESCE(B.DESCO, 0)"
// gives "VALOR"); empty for a column of another row than the base row's own (the entity read
// through the line).
QString colunaDaBase(const QString& expressao)
{
    static const QRegularExpression coluna(QStringLiteral("^B\\.([A-Z0-9_$]+)"));
    const QRegularExpressionMatch achada = coluna.match(expressao);
    return achada.hasMatch() ? achada.captured(1) : QString();
}

struct Resultado
{
    TExecucaoGeracao::Resultado fim = TExecucaoGeracao::Resultado::Parada;
    QStringList log;
    QStringList entradas; // file: field: text
    QStringList avisos;
    QSet<QString> enviadas; // the base keys the last file reported
    QSet<QString> nomeadas; // the base keys the last file named itself as left out
    bool sucesso = false; // ended with the plain success box
};

// One run of the demo in use: only the files given are ticked, without the checks before the
// run (they stop what the reconciliation must name, and are tested apart).
Resultado Rodar(Anexo anexo, const QStringList& codigos, int entidade, int mes, const QString& saida)
{
    ScopedScriptedDialogs dialogos;
    const GanchosGeracao ganchos = GanchosPadrao();
    GanchosPadrao().VerificarFontesRecurso = nullptr;
    GanchosPadrao().VerificarContasBancarias = nullptr;
    GanchosPadrao().Analisar = nullptr;
    GanchosPadrao().VerificarRateios = nullptr;
    QDir().mkpath(saida);
    // The law texts Annex I's LDO looks for beside its files: without them it warns.
    if (anexo == Anexo::I)
        PlaceDemoLawDocuments(saida + QStringLiteral("/PPA_LDO_LOA"), false);
    Resultado r;
    {
        TExecucaoGeracao execucao;
        MarcarTodosArquivos(execucao, anexo);
        for (ItemListaArquivos& item : execucao.Estado().CheckTXT) {
            bool marcado = false;
            for (const QString& codigo : codigos)
                marcado = marcado || item.Texto.left(3) == codigo.left(3);
            item.Marcado = item.Marcado && marcado;
        }
        r.fim = execucao.BtnConfirmaClick(EscolhasSemJanela(anexo, saida, entidade, mes));
        ClientDataSet& log = execucao.Gera().CdsLog();
        for (log.First(); !log.Eof(); log.Next()) {
            r.log << log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() + QStringLiteral(": ")
                    + log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
            r.entradas << log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() + QStringLiteral(": ")
                    + log.FieldByName(QStringLiteral("ARQUIVO")).AsString() + QStringLiteral(": ")
                    + log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        }
        r.enviadas = execucao.Gera().ChavesBaseEnviadas();
        r.nomeadas = execucao.Gera().ChavesBaseNomeadas();
    }
    GanchosPadrao() = ganchos;
    r.avisos = dialogos->Texts();
    // The box of a month already sent says so after the success.
    for (const QString& texto : r.avisos)
        r.sucesso = r.sucesso || texto.startsWith(QLatin1String("Arquivos Gerados com Sucesso!"));
    return r;
}

// The entry that names a base row by its table and key.
bool Nomeada(const Resultado& r, const BaseArquivo& base, const QString& chave)
{
    const QString marca = QStringLiteral("A linha de %1 de chave \"%2\"").arg(base.Tabela(), chave);
    for (const QString& linha : r.log)
        if (linha.contains(marca))
            return true;
    return false;
}

// The sweeps' runs: March of entity 1 in Annex II, the year in Annex I.
int EntidadeDaVarredura(Anexo anexo)
{
    return anexo == Anexo::I ? 0 : 1;
}
int MesDaVarredura(Anexo anexo)
{
    return anexo == Anexo::I ? 0 : 3;
}

// The keys of one base table's rows in the sweeps' run (March of entity 1, the year in Annex I),
// in the order the statement gives them.
QStringList ChavesDaBase(const BaseArquivo& base, Anexo anexo)
{
    EstadoGeracao estado;
    estado.TipoAnexo = anexo;
    estado.Exerc = QStringLiteral("2017");
    estado.Mes = anexo == Anexo::I ? QString() : QStringLiteral("03");
    estado.CodENTIDADE = QStringLiteral("1");
    SqlDataSet linhas(DM->Conexao, QStringLiteral("CdsBase"));
    linhas.Open(base.Sql(), base.Parametros(estado));
    QStringList chaves;
    for (; !linhas.Eof(); linhas.Next())
        chaves << linhas.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed();
    return chaves;
}

// The first of them that the clean run sent; empty when it sent none.
QString PrimeiraEnviada(const BaseArquivo& base, Anexo anexo, const Resultado& limpo)
{
    for (const QString& chave : ChavesDaBase(base, anexo))
        if (limpo.enviadas.contains(base.ChaveEnviada(chave)))
            return chave;
    return QString();
}

class BaseDosArquivos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::EsquemaDisponivel());
        QDir().mkpath(m_pasta.filePath(QStringLiteral("aux")));
        DefinirPastaArquivosAuxiliares(m_pasta.filePath(QStringLiteral("aux")));
        test::RegistrarComoOPrograma();
    }
    void TearDown() override
    {
        test::DesfazerRegistroDoPrograma();
        DefinirPastaArquivosAuxiliares(QString());
        DefinirPastaExecutavel(QString());
    }

    // The clean demo, its folders set as the program's.
    std::unique_ptr<test::BaseDemo> Demo()
    {
        auto demo = std::make_unique<test::BaseDemo>();
        DefinirPastaExecutavel(demo->Caminho(QStringLiteral("bin")));
        return demo;
    }
    // One table of a file's base: the first row of it the clean run sent has each of its date,
    // amount, entity and register references set NULL in turn, and the file is run again each
    // time. Returns how many columns were tried.
    int AnularColunasDaBase(
        const BaseArquivo& base, Anexo anexo, const QString& codigo, const Resultado& limpo)
    {
        const int entidade = EntidadeDaVarredura(anexo);
        const int mes = MesDaVarredura(anexo);
        int casos = 0;
        // The row: the first of the base the clean run sent.
        const QString chave = PrimeiraEnviada(base, anexo, limpo);
        EXPECT_FALSE(chave.isEmpty()) << "nenhuma linha da base enviada no mês";
        if (chave.isEmpty())
            return 0;

        QStringList colunas;
        for (const QString& coluna : { base.Data(), base.Valor(), base.Entidade() })
            if (!colunaDaBase(coluna).isEmpty())
                colunas << colunaDaBase(coluna);
        for (const ConsultaDaBase& consulta : base.Base().consultas)
            if (consulta.coluna && !colunaDaBase(QString::fromLatin1(consulta.coluna)).isEmpty())
                colunas << colunaDaBase(QString::fromLatin1(consulta.coluna));
        colunas.removeDuplicates();
        // The key's own columns name the row: set NULL, the row could not be named (nor found
        // again to be put back).
        colunas.removeIf(
            [&base](const QString& coluna) { return base.Chave().contains(QStringLiteral("B.") + coluna); });
        // A column the schema declares NOT NULL cannot hold the fault.
        colunas.removeIf([&base](const QString& coluna) {
            SqlDataSet restricao(DM->Conexao, QStringLiteral("CdsRestricao"));
            restricao.Open(
                QStringLiteral("SELECT COALESCE(F.RDB$NULL_FLAG, 0) AS NAONULO FROM RDB$RELATION_FIELDS F "
                               "WHERE TRIM(F.RDB$RELATION_NAME) = ? AND TRIM(F.RDB$FIELD_NAME) = ?"),
                { base.Tabela(), coluna });
            return !restricao.Eof() && restricao.FieldByName(QStringLiteral("NAONULO")).AsInteger() == 1;
        });
        for (const QString& coluna : colunas) {
            SCOPED_TRACE(coluna.toStdString());
            // Fixed names of the program's own declaration, never a value.
            SqlDataSet valor(DM->Conexao, QStringLiteral("CdsValor"));
            const QString tabela = QString::fromLatin1(base.Base().tabela);
            valor.Open(
                QStringLiteral("SELECT B.%1 AS V FROM %2 WHERE %3 = ?").arg(coluna, tabela, base.Chave()),
                { chave });
            const QVariant antes = valor.FieldByName(QStringLiteral("V")).Value();
            valor.Close();
            EXPECT_EQ(
                DM->Conexao.ExecuteDirect(
                    QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = ?").arg(tabela, coluna, base.Chave()),
                    { chave }),
                1);
            const Resultado r = Rodar(anexo, { codigo }, entidade, mes, Saida());
            DM->Conexao.ExecuteDirect(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(tabela, coluna, base.Chave()),
                { antes, chave });
            // Sent, or named once: by the file itself, or else by the reconciliation.
            const bool peloArquivo = r.nomeadas.contains(base.ChaveEnviada(chave));
            EXPECT_TRUE(
                r.enviadas.contains(base.ChaveEnviada(chave)) || peloArquivo || Nomeada(r, base, chave))
                << r.log.join(u'\n').toStdString();
            EXPECT_FALSE(peloArquivo && Nomeada(r, base, chave)) << r.log.join(u'\n').toStdString();
            EXPECT_FALSE(r.sucesso) << r.avisos.join(u'\n').toStdString();
            ++casos;
        }
        return casos;
    }

    QString Saida() { return m_pasta.filePath(QStringLiteral("saida/%1").arg(++m_execucoes)); }

    QTemporaryDir m_pasta;
    int m_execucoes = 0;
};

// Every routine of the registry carries its declaration; a base it reconciles names its table,
// key and columns, and its statement is one the database takes; a file without one says why.
TEST_F(BaseDosArquivos, CadaRotinaRegistradaDeclaraSuaBase)
{
    test::TestDatabase banco;
    int rotinas = 0, conferidas = 0;
    for (Anexo anexo : { Anexo::I, Anexo::II })
        for (const EntradaRotinaArquivo& entrada : RotinasArquivos(anexo)) {
            if (!entrada.Rotina)
                continue;
            ++rotinas;
            SCOPED_TRACE(entrada.Codigo.toStdString());
            ASSERT_TRUE(entrada.Base.has_value()) << "rotina sem declaração da sua base";
            const BaseArquivo& base = *entrada.Base;
            if (base.Qual() != BaseArquivo::Tipo::Conferida) {
                EXPECT_FALSE(base.Motivo().trimmed().isEmpty());
                if (base.Qual() == BaseArquivo::Tipo::NaoConferida) {
                    EXPECT_FALSE(base.Tabela().isEmpty());
                }
                continue;
            }
            ++conferidas;
            EXPECT_FALSE(base.Tabela().isEmpty());
            EXPECT_FALSE(base.Chave().isEmpty());
            EstadoGeracao estado;
            estado.TipoAnexo = anexo;
            estado.Exerc = QStringLiteral("2017");
            estado.Mes = QStringLiteral("03");
            estado.CodENTIDADE = QStringLiteral("1");
            const auto transacao = banco.Dm().Conexao.NewTransaction();
            // The lean read of a clean run and the whole one of a run that names rows alike.
            for (const bool inteira : { false, true }) {
                fb::Statement comando(*transacao, base.Sql(inteira));
                EXPECT_EQ(comando.SlotCount(), base.Parametros(estado).size())
                    << base.Sql(inteira).toStdString();
                EXPECT_EQ(comando.OutputFields().first().name, QStringLiteral("CHAVE"));
            }
        }
    // Both annexes' registries are walked: every file the program writes has a routine.
    EXPECT_EQ(rotinas, CodigosArquivos(Anexo::I).size() + CodigosArquivos(Anexo::II).size());
    EXPECT_GT(conferidas, 0);
}

// A file of two base tables is reconciled in one statement: each row says its table, the
// columns of a table with fewer references are filled, and keys equal in both tables stay apart
// as the records report them.
TEST_F(BaseDosArquivos, BaseDeDuasTabelasNumaSoConsulta)
{
    test::TestDatabase banco;
    banco.Dm().Conexao.ExecuteDirect(
        QStringLiteral("INSERT INTO RECEIT (NLANC, DTREC, VAREC) VALUES (7, '2017-03-10', 5)"));
    banco.Dm().Conexao.ExecuteDirect(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, DTLAN, VALOR) VALUES (7, '2017-03-11', 3)"));
    // Of another month: no part takes it.
    banco.Dm().Conexao.ExecuteDirect(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, DTLAN, VALOR) VALUES (8, '2017-04-11', 4)"));
    const BaseArquivo base = BaseArquivo::Conferida({
        { Tela::ContasLancamentosReceita,
            { .tabela = "RECEIT B", .chave = "B.NLANC", .data = "B.DTREC", .valor = "B.VAREC" } },
        { Tela::ContasOrdemPagamento,
            { .tabela = "RATEIO_PAGAMENTO B",
                .chave = "B.ID",
                .data = "B.DTLAN",
                .valor = "B.VALOR",
                .consultas = { { { "B.ORDPG", "ORDPAG", "ORDPG" } } } } },
    });
    EstadoGeracao estado;
    estado.TipoAnexo = Anexo::II;
    estado.Exerc = QStringLiteral("2017");
    estado.Mes = QStringLiteral("03");
    const auto transacao = banco.Dm().Conexao.NewTransaction();
    fb::Statement comando(*transacao, base.Sql());
    comando.SetParams(base.Parametros(estado));
    ClientDataSet linhas(QStringLiteral("CdsDuasTabelas"));
    comando.Fetch(*transacao, linhas);
    const std::vector<BaseArquivo> partes = base.Partes();
    ASSERT_EQ(partes.size(), 2U);
    QStringList lidas;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const BaseArquivo& parte = partes.at(size_t(linhas.FieldByName(QStringLiteral("PARTE")).AsInteger()));
        lidas << parte.ChaveEnviada(linhas.FieldByName(QStringLiteral("CHAVE")).AsString()) + u'='
                + QString::number(linhas.FieldByName(QStringLiteral("VALOR")).Value().toDouble()) + u'/'
                + linhas.FieldByName(QStringLiteral("FALTA1")).AsString();
    }
    lidas.sort();
    EXPECT_EQ(
        lidas, QStringList({ QStringLiteral("RATEIO_PAGAMENTO:7=3/2"), QStringLiteral("RECEIT:7=5/0") }));
    EXPECT_EQ(partes[1].Tabela(), QStringLiteral("RATEIO_PAGAMENTO"));
    EXPECT_EQ(partes[1].OndeCorrigir(), Tela::ContasOrdemPagamento);
}

// The amount a file gives a base row is compared with the row's own: a stand-in for EXT sends
// one receipt of March in records whose amounts the case gives; the records of a row add up,
// and a row sent with another amount is named with its key, the file's amount and the base's.
TEST_F(BaseDosArquivos, ValorEnviadoDiferenteDaBaseNomeadoComOsDoisValores)
{
    const auto demo = Demo();
    const char* oMenor = "(SELECT MIN(R.NLANC) FROM RECEIT R WHERE R.DTREC >= '2017-03-01' AND R.DTREC < "
                         "'2017-04-01' AND R.VAREC > 1)";
    SqlDataSet alvo(DM->Conexao, QStringLiteral("CdsAlvo"));
    alvo.Open(
        QStringLiteral("SELECT R.NLANC, R.VAREC FROM RECEIT R WHERE R.NLANC = ") + QLatin1String(oMenor));
    ASSERT_FALSE(alvo.Eof());
    const QString chave = alvo.FieldByName(QStringLiteral("NLANC")).AsString().trimmed();
    const double naBase = alvo.FieldByName(QStringLiteral("VAREC")).Value().toDouble();
    alvo.Close();
    const QByteArray regra = QByteArray("B.NLANC = ") + oMenor;
    const BaseArquivo base = BaseArquivo::Conferida(Tela::ContasLancamentosReceita,
        { .tabela = "RECEIT B",
            .chave = "B.NLANC",
            .data = "B.DTREC",
            .valor = "B.VAREC",
            .regra = regra.constData() });
    const auto emReais = [](double valor) { return QString::number(valor, 'f', 2).replace(u'.', u','); };

    struct Caso
    {
        const char* nome;
        QList<double> registros; // the amount each record reports (none: the key alone)
        bool nomeada;
    };
    const QList<Caso> casos {
        { "o valor da base", { naBase }, false },
        { "dois registros que somam o valor da base", { naBase - 1, 1 }, false },
        { "só a chave, sem valor", {}, false },
        { "um centavo a mais", { naBase + 0.01 }, true },
        { "dois registros que somam menos", { naBase - 1, 0.5 }, true },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        RegistrarRotinaArquivo(
            Anexo::II, QStringLiteral("EXT"),
            [&](ContextoRotina& contexto) {
                ArquivoEmGeracao arquivo(contexto, QStringLiteral("EXT") + contexto.Estado().MesAno);
                if (!arquivo.Gerar())
                    return;
                if (caso.registros.isEmpty())
                    arquivo.Gravar(arquivo.Novo(QStringLiteral("10")).Base(chave));
                for (double valor : caso.registros)
                    arquivo.Gravar(arquivo.Novo(QStringLiteral("10")).Base(chave, valor));
                arquivo.Fechar();
            },
            base);
        const Resultado r = Rodar(Anexo::II, { QStringLiteral("EXT") }, 1, 3, Saida());
        double noArquivo = 0;
        for (double valor : caso.registros)
            noArquivo += valor;
        const QString entrada
            = QStringLiteral("A linha de RECEIT de chave \"%1\" foi enviada no arquivo EXT0317.TXT "
                             "com o valor %2, mas o seu valor (VAREC) na base é %3.")
                  .arg(chave, emReais(noArquivo), emReais(naBase));
        const bool achada = std::any_of(
            r.log.begin(), r.log.end(), [&entrada](const QString& linha) { return linha.contains(entrada); });
        EXPECT_EQ(achada, caso.nomeada) << entrada.toStdString() << "\n--- log:\n"
                                        << r.log.join(u'\n').toStdString();
        if (caso.nomeada)
            EXPECT_FALSE(r.sucesso);
        else
            EXPECT_FALSE(r.log.join(u'\n').contains(QStringLiteral("Valor divergente")))
                << r.log.join(u'\n').toStdString();
    }
}

// A record that adds up a large city's month of one revenue rubric lists more keys than a
// bounded text column holds (at scale 1040 one list was 14,559 characters): 1,500 copies of one
// March annulment of a receipt are all sent by ARE, and the file is written.
TEST_F(BaseDosArquivos, GrupoDeMuitasLinhasEnviadoPorInteiro)
{
    const auto demo = Demo();
    SqlDataSet alvo(DM->Conexao, QStringLiteral("CdsAlvo"));
    alvo.Open(QStringLiteral(
        "SELECT FIRST 1 R.NLANC FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA WHERE F.EMPRESA = 1 AND "
        "F.EXTRA = 'N' AND R.VAREC < 0 AND NOT (COALESCE(F.COD_MS, '') STARTING WITH '9') AND R.DTREC >= "
        "'2017-03-01' AND R.DTREC < '2017-04-01' AND R.DTLAN >= '2017-03-01' AND R.DTLAN < '2017-04-01' "
        "ORDER BY R.NLANC"));
    ASSERT_FALSE(alvo.Eof());
    const qlonglong original = alvo.FieldByName(QStringLiteral("NLANC")).Value().toLongLong();
    alvo.Close();

    // Every stored column of the receipt, the key given anew.
    SqlDataSet colunas(DM->Conexao, QStringLiteral("CdsColunas"));
    colunas.Open(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
        "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'RECEIT' AND "
        "F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION"));
    QStringList nomes, valores;
    for (; !colunas.Eof(); colunas.Next()) {
        const QString nome = colunas.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
        nomes << nome;
        valores << (nome == QLatin1String("NLANC") ? QStringLiteral("M.MAIOR + N.I")
                                                   : QStringLiteral("R.") + nome);
    }
    colunas.Close();
    ASSERT_TRUE(nomes.contains(QStringLiteral("NLANC")));
    const int copias = 1500;
    ASSERT_EQ(DM->Conexao.ExecuteDirect(
                  QStringLiteral(
                      "INSERT INTO RECEIT (%1) SELECT %2 FROM (SELECT FIRST %3 ROW_NUMBER() OVER () AS I "
                      "FROM RDB$TYPES A CROSS JOIN RDB$TYPES B) N CROSS JOIN (SELECT MAX(NLANC) AS MAIOR "
                      "FROM RECEIT) M CROSS JOIN RECEIT R WHERE R.NLANC = ?")
                      .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")))
                      .arg(copias),
                  { original }),
        copias);

    const Resultado r = Rodar(Anexo::II, { QStringLiteral("ARE") }, 1, 3, Saida());
    EXPECT_EQ(r.fim, TExecucaoGeracao::Resultado::Concluida);
    for (const QString& linha : r.log)
        EXPECT_FALSE(linha.contains(QStringLiteral(": A linha de "))
            || linha.contains(QStringLiteral(": As linhas de ")))
            << linha.toStdString();
    EXPECT_GT(r.enviadas.size(), copias);
}

// A routine registered without a declaration (a stand-in) is what the registry check finds.
TEST_F(BaseDosArquivos, RotinaSemDeclaracaoApareceNoRegistro)
{
    RegistrarRotinaArquivo(Anexo::II, QStringLiteral("CVC"), [](ContextoRotina&) {});
    bool achada = false;
    for (const EntradaRotinaArquivo& entrada : RotinasArquivos(Anexo::II))
        if (entrada.Codigo == QLatin1String("CVC"))
            achada = entrada.Rotina && !entrada.Base.has_value();
    EXPECT_TRUE(achada);
}

// A file reconciled with its base, as the registry declares it.
struct ArquivoConferido
{
    Anexo anexo;
    QString codigo;
};

void PrintTo(const ArquivoConferido& arquivo, std::ostream* saida)
{
    *saida << arquivo.codigo.toStdString();
}

// Every file the program's registry reconciles: the sweep below runs each as a test of its own,
// so that a file declared later is covered by itself and ctest runs the files side by side.
std::vector<ArquivoConferido> ArquivosConferidos()
{
    test::RegistrarComoOPrograma();
    std::vector<ArquivoConferido> arquivos;
    for (Anexo anexo : { Anexo::I, Anexo::II })
        for (const EntradaRotinaArquivo& entrada : RotinasArquivos(anexo))
            if (entrada.Rotina && entrada.Base && entrada.Base->Qual() == BaseArquivo::Tipo::Conferida)
                arquivos.push_back({ anexo, entrada.Codigo });
    test::DesfazerRegistroDoPrograma();
    return arquivos;
}

// The file's declaration in the registry.
std::optional<BaseArquivo> Declarada(const ArquivoConferido& arquivo)
{
    for (const EntradaRotinaArquivo& entrada : RotinasArquivos(arquivo.anexo))
        if (entrada.Codigo == arquivo.codigo)
            return entrada.Base;
    return std::nullopt;
}

std::string NomeDoArquivoConferido(const ::testing::TestParamInfo<ArquivoConferido>& info)
{
    return (info.param.anexo == Anexo::I ? std::string("I_") : std::string("II_"))
        + info.param.codigo.toStdString();
}

// A sweep over the files the registry reconciles, each file a test of its own: the file's
// declaration and its clean run first.
class CadaArquivoConferido : public BaseDosArquivos, public ::testing::WithParamInterface<ArquivoConferido>
{
protected:
    void SetUp() override
    {
        BaseDosArquivos::SetUp();
        m_demo = Demo();
        m_declarada = Declarada(GetParam());
        ASSERT_TRUE(m_declarada.has_value());
        m_limpo = Rodar(GetParam().anexo, { GetParam().codigo }, m_entidade, m_mes, Saida());
    }

    std::unique_ptr<test::BaseDemo> m_demo;
    std::optional<BaseArquivo> m_declarada;
    const int m_entidade = EntidadeDaVarredura(GetParam().anexo);
    const int m_mes = MesDaVarredura(GetParam().anexo);
    Resultado m_limpo;
};

class VazioNaBase : public CadaArquivoConferido
{
};

// For the file: one row of each of its base tables that it sends in March has its date, its
// amount, its entity and each register reference (not its key) set NULL in turn; the run then
// either sends the row or names it with its key (the file's own entry or the reconciliation's,
// never both), and never ends as a plain success. The clean
// run first: the file sends every base row, and the reconciliation names none.
TEST_P(VazioNaBase, NomeadoOuEnviado)
{
    const ArquivoConferido& arquivo = GetParam();
    // The file's own notices may stand (AOC's law documents); no base row is named.
    for (const QString& linha : m_limpo.log)
        EXPECT_FALSE(linha.contains(QStringLiteral(": A linha de "))
            || linha.contains(QStringLiteral(": As linhas de ")))
            << linha.toStdString();

    // A table whose every column is its key or NOT NULL has nothing to set NULL (ORGAO's).
    for (const BaseArquivo& base : m_declarada->Partes()) {
        SCOPED_TRACE(base.Tabela().toStdString());
        AnularColunasDaBase(base, arquivo.anexo, arquivo.codigo, m_limpo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CadaArquivo, VazioNaBase, ::testing::ValuesIn(ArquivosConferidos()), NomeDoArquivoConferido);

// An entity extinct before the year still sends, each month of Annex II, its organ, its unit and
// its responsible persons: its other files still send its unit whenever it has rows.
TEST_F(BaseDosArquivos, EntidadeExtintaSegueNoOrgaoENaUnidadeDoMes)
{
    const auto demo = Demo();
    ASSERT_EQ(DM->Conexao.ExecuteDirect(
                  QStringLiteral("UPDATE TABEMPRESA SET DATA_EXT = '2016-06-30' WHERE EMPRESA = 1")),
        1);
    QSet<QString> pessoas;
    SqlDataSet responsaveis(DM->Conexao, QStringLiteral("CdsResponsaveis"));
    responsaveis.Open(QStringLiteral("SELECT R.CODIGO FROM RESPONSAVEIS R WHERE R.EMPRESA = 1"));
    for (; !responsaveis.Eof(); responsaveis.Next())
        pessoas.insert(QStringLiteral("RESPONSAVEIS:1.")
            + responsaveis.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed());
    responsaveis.Close();
    ASSERT_FALSE(pessoas.isEmpty());

    const Resultado orgao = Rodar(Anexo::II, { QStringLiteral("ORGAO") }, 1, 3, Saida());
    EXPECT_TRUE(orgao.log.isEmpty()) << orgao.log.join(u'\n').toStdString();
    EXPECT_EQ(orgao.enviadas, QSet<QString> { QStringLiteral("1") });
    const Resultado unidade = Rodar(Anexo::II, { QStringLiteral("UOC") }, 1, 3, Saida());
    EXPECT_TRUE(unidade.log.isEmpty()) << unidade.log.join(u'\n').toStdString();
    EXPECT_EQ(unidade.enviadas, pessoas + QSet<QString> { QStringLiteral("TABEMPRESA:1") });
}

// The changes a careful accountant made to copies of the demo, which sent less behind a success:
// each row is now named with its key on its file, and the run does not end as a success.
struct Mudanca
{
    const char* nome;
    Anexo anexo;
    const char* arquivo; // the file that must name the row
    const char* tabela; // the file's base table, as the entry names it
    const char* alvo; // CHAVE: the base row's key; ALVO: the key the change binds
    const char* alteracao;
};

#define MARCO "BETWEEN '2017-03-01' AND '2017-03-31' "
#define EMPENHO_DO_MES(salto)                                                                                \
    "SELECT FIRST 1 SKIP " salto " D.PKEMP AS CHAVE, D.PKEMP AS ALVO FROM DESPES D JOIN DESDIS F ON "        \
    "F.FICHA = D.FICHA WHERE F.EMPRESA = 1 AND F.EXTRA = 'N' AND D.VADEM > 0 AND D.DATAE " MARCO             \
    "AND COALESCE(D.REFORCO, 'N') = 'N' ORDER BY D.PKEMP"

#define LICITACAO_DO_MES "L.EMPRESA = 1 AND L.DTHOM " MARCO
// A final-result row of a procurement of the month; the pen is item 2 of every procurement that
// is not of works, the cement item 1 of those that are.
#define CHAVE_FINAL                                                                                          \
    "CAST(F.NUMLIC AS VARCHAR(12)) || '.' || CAST(F.CODIF AS VARCHAR(12)) || '.' || CAST(F.ITEMP AS "        \
    "VARCHAR(12))"
#define FINAL_DO_MES(alvo, condicao)                                                                         \
    "SELECT FIRST 1 " CHAVE_FINAL " AS CHAVE, " alvo " AS ALVO FROM CADPRO_FINAL F JOIN CADLIC L ON "        \
    "L.NUMLIC = F.NUMLIC JOIN CADPRO_PROPOSTA P ON P.NUMLIC = F.NUMLIC AND P.SESSAO = F.ULT_SESSAO AND "     \
    "P.CODIF = F.CODIF AND P.ITEMP = F.ITEMP JOIN CADPROLIC I ON I.NUMLIC = P.NUMLIC AND I.ITEM = P.ITEM "   \
    "WHERE " LICITACAO_DO_MES "AND " condicao " ORDER BY F.NUMLIC, F.ITEMP DESC, F.CODIF"
// An item of a price survey of a procurement of the month (item 2: the pen).
#define PESQUISA_DO_MES(condicao)                                                                            \
    "SELECT FIRST 1 O.NUMORC || '.' || CAST(Q.ITEM AS VARCHAR(12)) AS CHAVE, I.CADPRO AS ALVO FROM ICADORC " \
    "Q JOIN CADORC O ON O.NUMORC = Q.NUMORC JOIN CADLIC L ON L.NUMLIC = O.NUMLIC JOIN CADPROLIC I ON "       \
    "I.NUMLIC = O.NUMLIC AND I.ITEMORC = Q.ITEM WHERE " LICITACAO_DO_MES "AND " condicao                     \
    " ORDER BY O.NUMORC, Q.ITEM DESC"
#define UNIDADE_AUSENTE "UPDATE CADEST SET UNID1 = 'SEM-UN' WHERE CADPRO = ?"
// A resto a pagar of the entity liquidated in March (its payments are other rows' business).
#define RESTO_DO_MES(salto)                                                                                  \
    "SELECT FIRST 1 SKIP " salto " C.PKEMP AS CHAVE, C.PKEMP AS ALVO FROM DESPES C JOIN DESDIS F ON "        \
    "F.FICHA = C.FICHA WHERE F.EMPRESA = 1 AND F.BALCO LIKE '3211%' AND C.DATAE < '2017-01-01' AND "         \
    "C.VADEM > 0 AND EXISTS (SELECT 1 FROM VIEWLIQ V WHERE V.PKEMP = C.PKEMP AND V.DATAE " MARCO ") "        \
    "ORDER BY C.PKEMP"
// A transfer of the entity in March, by its two sides' accounts (OL, DL) and details (OD, DD).
#define TRANSFERENCIA_DO_MES(condicao)                                                                       \
    "SELECT FIRST 1 T.NTRANSF AS CHAVE, T.NTRANSF AS ALVO FROM TRANSFERENCIA T "                             \
    "JOIN DESCON_DETALHE OD ON OD.CONTAD = T.CONTADORIGEM JOIN DESCON OL ON OL.CONTA = OD.CONTA "            \
    "JOIN DESCON_DETALHE DD ON DD.CONTAD = T.CONTADDESTINO JOIN DESCON DL ON DL.CONTA = DD.CONTA "           \
    "WHERE OL.EMPRESA = 1 AND T.DTLAN " MARCO "AND " condicao " ORDER BY T.NTRANSF"
// An addendum of March of a contract of the entity committed in March, as the record of the
// given type reports it.
#define ADITIVO_DO_MES(registro, alvo, condicao)                                                             \
    "SELECT FIRST 1 CAST(T.ID AS VARCHAR(12)) || ' (registro " registro ")' AS CHAVE, " alvo " AS ALVO "     \
    "FROM CONTRATOSADITAMENTO T JOIN CONTRATOS C ON C.CODIGO = T.CONTRATO WHERE C.EMPRESA = 1 AND "          \
    "T.DTLAN " MARCO "AND EXISTS (SELECT 1 FROM DESPES E WHERE E.CONTRATO = T.CONTRATO AND E.VADEM > 0 "     \
    "AND E.DATAE " MARCO ") AND " condicao " ORDER BY T.ID"
#define ACAO_DO_PLANO                                                                                        \
    "SELECT FIRST 1 COALESCE(TRIM(A.PROGRAMA), '') || '/' || COALESCE(CAST(A.EMPRESA AS VARCHAR(12)), '') "  \
    "|| '/' || COALESCE(TRIM(A.FUNCAO), '') || '/' || COALESCE(TRIM(A.SUBFUNCAO), '') || '/' "               \
    "|| COALESCE(TRIM(A.PROJATIV), '') AS CHAVE, A.ID AS ALVO FROM PPA_ACOES A ORDER BY A.ID DESC"

TEST_F(BaseDosArquivos, MudancasDoDemoNomeadasComSuaChave)
{
    const auto demo = Demo();
    const QList<Mudanca> mudancas {
        { "empenho de valor nulo", Anexo::II, "EMP0317.TXT", "DESPES", EMPENHO_DO_MES("0"),
            "UPDATE DESPES SET VADEM = NULL WHERE PKEMP = ?" },
        { "empenho de valor zero", Anexo::II, "EMP0317.TXT", "DESPES", EMPENHO_DO_MES("1"),
            "UPDATE DESPES SET VADEM = 0 WHERE PKEMP = ?" },
        { "empenho cuja ficha não existe", Anexo::II, "EMP0317.TXT", "DESPES", EMPENHO_DO_MES("2"),
            "UPDATE DESPES SET FICHA = 999999 WHERE PKEMP = ?" },
        { "empenho sem data", Anexo::II, "EMP0317.TXT", "DESPES", EMPENHO_DO_MES("3"),
            "UPDATE DESPES SET DATAE = NULL WHERE PKEMP = ?" },
        { "liquidação de empenho de valor nulo", Anexo::II, "LQD0317.TXT", "DESSUB",
            "SELECT FIRST 1 CAST(S.PKEMP AS VARCHAR(12)) || '.' || CAST(S.NUMSUB AS VARCHAR(12)) AS CHAVE, "
            "S.PKEMP AS ALVO FROM DESSUB S JOIN DESPES D ON D.PKEMP = S.PKEMP JOIN DESDIS F ON F.FICHA = "
            "D.FICHA "
            "WHERE F.EMPRESA = 1 AND F.EXTRA = 'N' AND S.VADEM > 0 AND S.DATAE " MARCO
            "ORDER BY S.PKEMP DESC, S.NUMSUB",
            "UPDATE DESPES SET VADEM = NULL WHERE PKEMP = ?" },
        { "anulação de liquidação de empenho de valor zero", Anexo::II, "ALQ0317.TXT", "DESSUB",
            "SELECT FIRST 1 CAST(S.PKEMP AS VARCHAR(12)) || '.' || CAST(S.NUMSUB AS VARCHAR(12)) AS CHAVE, "
            "S.PKEMP AS ALVO FROM DESSUB S JOIN DESPES D ON D.PKEMP = S.PKEMP JOIN DESDIS F ON F.FICHA = "
            "D.FICHA WHERE F.EMPRESA = 1 AND F.EXTRA = 'N' AND S.VADEM < 0 AND S.DATAE " MARCO
            "ORDER BY S.PKEMP, S.NUMSUB",
            "UPDATE DESPES SET VADEM = 0 WHERE PKEMP = ?" },
        { "contrato sem entidade", Anexo::II, "CON0317.TXT", "CONTRATOS",
            "SELECT FIRST 1 C.CODIGO AS CHAVE, C.CODIGO AS ALVO FROM CONTRATOS C WHERE C.EMPRESA = 1 AND "
            "EXISTS "
            "(SELECT 1 FROM DESPES E JOIN DESDIS B ON B.FICHA = E.FICHA WHERE E.CONTRATO = C.CODIGO AND "
            "B.EXTRA = 'N' AND E.VADEM > 0 AND E.DATAE " MARCO ") ORDER BY C.CODIGO",
            "UPDATE CONTRATOS SET EMPRESA = NULL WHERE CODIGO = ?" },
        { "parcela de pagamento sem data", Anexo::II, "OPS0317.TXT", "RATEIO_PAGAMENTO",
            "SELECT FIRST 1 R.ID AS CHAVE, R.ID AS ALVO FROM RATEIO_PAGAMENTO R JOIN DESPES C ON C.PKEMP = "
            "R.PKEMP JOIN DESDIS D ON D.FICHA = C.FICHA WHERE D.EMPRESA = 1 AND R.VALOR > 0 AND "
            "R.DTLAN " MARCO "ORDER BY R.ID DESC",
            "UPDATE RATEIO_PAGAMENTO SET DTLAN = NULL WHERE ID = ?" },
        { "entidade extinta antes do exercício com fichas no orçamento", Anexo::I, "ORGAO.TXT", "TABEMPRESA",
            "SELECT FIRST 1 E.EMPRESA AS CHAVE, E.EMPRESA AS ALVO FROM TABEMPRESA E WHERE EXISTS "
            "(SELECT 1 FROM DESORC D WHERE D.EMPRESA = E.EMPRESA) ORDER BY E.EMPRESA DESC",
            "UPDATE TABEMPRESA SET DATA_EXT = '2016-06-30' WHERE EMPRESA = ?" },
        // The procurement files (ABL, ARP, DSI, HBL, HML, JGL, PRL, RPL): a product whose unit of
        // measure is not in the register takes its items' lines from five files; a situation or a
        // winner's mark left blank, an opinion's signer kind left blank and a commission gone
        // drop their rows from the others.
        { "item de licitação cuja unidade não está no cadastro (mapa de preços)", Anexo::II, "JGL0317.TXT",
            "CADPRO_FINAL", FINAL_DO_MES("I.CADPRO", "F.VAUNF > 0 AND L.LICIT = 'MAT / SERV - CONVITE'"),
            UNIDADE_AUSENTE },
        { "item de licitação cuja unidade não está no cadastro (vencedores)", Anexo::II, "HML0317.TXT",
            "CADPRO_FINAL", FINAL_DO_MES("I.CADPRO", "F.SUBEM = '1' AND L.LICIT = 'MAT / SERV - CONVITE'"),
            UNIDADE_AUSENTE },
        { "item de licitação cuja unidade não está no cadastro (dispensa)", Anexo::II, "DSI0317.TXT",
            "CADPRO_FINAL", FINAL_DO_MES("I.CADPRO", "F.SUBEM = '1' AND L.LICIT = 'DISPENSA'"),
            UNIDADE_AUSENTE },
        { "item de licitação cuja unidade não está no cadastro (pesquisa de preços)", Anexo::II,
            "ABL0317.TXT", "ICADORC", PESQUISA_DO_MES("L.LICIT = 'MAT / SERV - CONVITE'"), UNIDADE_AUSENTE },
        { "item de licitação cuja unidade não está no cadastro (adesão)", Anexo::II, "ARP0317.TXT", "ICADORC",
            PESQUISA_DO_MES("L.REGISTROPRECO = 'S'"), UNIDADE_AUSENTE },
        { "licitação homologada no mês com a situação em branco", Anexo::II, "HBL0317.TXT", "PROLIC",
            "SELECT FIRST 1 CAST(H.NUMLIC AS VARCHAR(12)) || '.' || CAST(H.CODIF AS VARCHAR(12)) AS CHAVE, "
            "H.NUMLIC AS ALVO FROM PROLIC H JOIN CADLIC L ON L.NUMLIC = H.NUMLIC WHERE " LICITACAO_DO_MES
            "AND L.LICIT = 'MAT / SERV - TOMADA' ORDER BY H.NUMLIC, H.CODIF",
            "UPDATE CADLIC SET COMP = NULL WHERE NUMLIC = ?" },
        { "vencedor de item com a marca de vencedor em branco", Anexo::II, "HML0317.TXT", "CADPRO_FINAL",
            FINAL_DO_MES(CHAVE_FINAL, "F.SUBEM = '1' AND F.ITEMP = 1 AND L.LICIT = 'OBRA CONCORRENCIA'"),
            "UPDATE CADPRO_FINAL SET SUBEM = NULL WHERE CAST(NUMLIC AS VARCHAR(12)) || '.' || CAST(CODIF AS "
            "VARCHAR(12)) || '.' || CAST(ITEMP AS VARCHAR(12)) = ?" },
        { "parecer de licitação sem o tipo do documento do responsável", Anexo::II, "PRL0317.TXT",
            "PARECERLIC",
            "SELECT FIRST 1 CAST(R.NUMLIC AS VARCHAR(12)) || '.' || CAST(R.CODIGO AS VARCHAR(12)) AS CHAVE, "
            "R.NUMLIC AS ALVO FROM PARECERLIC R JOIN CADLIC L ON L.NUMLIC = R.NUMLIC WHERE " LICITACAO_DO_MES
            "AND L.LICIT = 'INEXIGIBILIDADE' AND R.CODIGO = 1",
            "UPDATE PARECERLIC SET PARECERRESPTPDOC = NULL WHERE NUMLIC = ? AND CODIGO = 1" },
        { "comissão de licitação que não existe no cadastro", Anexo::II, "RPL0317.TXT", "LICITCOMISS",
            "SELECT FIRST 1 CAST(C.NUMLIC AS VARCHAR(12)) || '.99999' AS CHAVE, C.NUMLIC AS ALVO FROM "
            "LICITCOMISS C JOIN CADLIC L ON L.NUMLIC = C.NUMLIC WHERE " LICITACAO_DO_MES
            "AND L.LICIT = 'OBRA DISPENSA'",
            "UPDATE LICITCOMISS SET COMISSAO = 99999 WHERE NUMLIC = ?" },
        // LNC and CTB: a journal line without its entity (the December entry inscribing the
        // restos a pagar, named in every run of the year), a cash-book row whose detail is gone.
        { "linha da inscrição dos restos a pagar sem entidade", Anexo::II, "LNC0317.TXT", "CONDIA_TCE",
            "SELECT FIRST 1 C.ID AS CHAVE, C.ID AS ALVO FROM CONDIA_TCE C WHERE C.UG = 1 "
            "AND C.CHAVE STARTING WITH 'INSCRP' AND C.DATAE BETWEEN '2017-12-01' AND '2017-12-31' "
            "ORDER BY C.ID",
            "UPDATE CONDIA_TCE SET UG = NULL WHERE ID = ?" },
        { "lançamento do caixa cujo detalhamento não existe", Anexo::II, "CTB0317.TXT", "ORDCAI",
            "SELECT FIRST 1 O.NLANC AS CHAVE, O.NLANC AS ALVO FROM ORDCAI O "
            "JOIN DESCON_DETALHE L ON L.CONTAD = O.CONTAD JOIN DESCON D ON D.CONTA = L.CONTA "
            "WHERE D.EMPRESA = 1 AND O.CREDI > 0 AND O.CHEQN IS NULL AND O.NOME IS NULL "
            "AND O.DTLAN " MARCO "ORDER BY O.NLANC",
            "UPDATE ORDCAI SET CONTAD = 99999 WHERE NLANC = ?" },
        // RSP, ORGAO and UOC of Annex II, PCT, TRB, TFR and AOP.
        { "resto a pagar de valor zero liquidado no mês", Anexo::II, "RSP0317.TXT", "DESPES",
            RESTO_DO_MES("0"), "UPDATE DESPES SET VADEM = 0 WHERE PKEMP = ?" },
        { "resto a pagar cuja ficha não existe", Anexo::II, "RSP0317.TXT", "DESPES", RESTO_DO_MES("1"),
            "UPDATE DESPES SET FICHA = 999999 WHERE PKEMP = ?" },
        { "gestor cadastrado em minúsculas", Anexo::II, "ORGAO.TXT", "TABEMPRESA",
            "SELECT 1 AS CHAVE, R.CODIGO AS ALVO FROM RESPONSAVEIS R WHERE R.EMPRESA = 1 AND R.TIPO_RELAT = "
            "'GESTOR'",
            "UPDATE RESPONSAVEIS SET TIPO_RELAT = 'gestor' WHERE EMPRESA = 1 AND CODIGO = ?" },
        { "controle interno com o papel escrito de outro modo", Anexo::II, "UOC0317.TXT", "RESPONSAVEIS",
            "SELECT R.EMPRESA || '.' || R.CODIGO AS CHAVE, R.CODIGO AS ALVO FROM RESPONSAVEIS R WHERE "
            "R.EMPRESA = 1 AND R.TIPO_RELAT = 'CONTROLE INTERNO'",
            "UPDATE RESPONSAVEIS SET TIPO_RELAT = 'Controle Interno' WHERE EMPRESA = 1 AND CODIGO = ?" },
        { "conta do plano correlacionada sem mês de envio", Anexo::II, "PCT0317.TXT", "CONPLA_TCE",
            "SELECT FIRST 1 C.BALCO AS CHAVE, C.BALCO AS ALVO FROM CONPLA_TCE C WHERE C.ENVIADO_TCE = '02' "
            "AND TRIM(C.CODIGO_TCE) <> '' ORDER BY C.BALCO",
            "UPDATE CONPLA_TCE SET ENVIADO_TCE = NULL WHERE BALCO = ?" },
        { "transferência entre contas cuja conta de origem não existe", Anexo::II, "TRB0317.TXT",
            "TRANSFERENCIA", TRANSFERENCIA_DO_MES("OL.CONTA_XML <> DL.CONTA_XML"),
            "UPDATE TRANSFERENCIA SET CONTADORIGEM = 999999 WHERE NTRANSF = ?" },
        { "transferência entre fontes sem data", Anexo::II, "TFR0317.TXT", "TRANSFERENCIA",
            TRANSFERENCIA_DO_MES("OL.CONTA_XML = DL.CONTA_XML AND OD.FONCODIGO <> DD.FONCODIGO"),
            "UPDATE TRANSFERENCIA SET DTLAN = NULL WHERE NTRANSF = ?" },
        { "ordem que anula pagamentos sem data de pagamento", Anexo::II, "AOP0317.TXT", "ORDPAG",
            "SELECT FIRST 1 O.ORDPG AS CHAVE, O.ORDPG AS ALVO FROM ORDPAG O WHERE O.EMPRESA = 1 AND O.VALOR "
            "< 0 "
            "AND O.DTPAG " MARCO "ORDER BY O.ORDPG",
            "UPDATE ORDPAG SET DTPAG = NULL WHERE ORDPG = ?" },
        { "anulação de empenho pago sem valor", Anexo::II, "AOP0317.TXT", "DESPES",
            "SELECT FIRST 1 A.PKEMP AS CHAVE, A.PKEMP AS ALVO FROM DESPES A JOIN DESDIS F ON F.FICHA = "
            "A.FICHA "
            "WHERE F.EMPRESA = 1 AND A.TPEM = 'DA' AND A.DATAE " MARCO "ORDER BY A.PKEMP",
            "UPDATE DESPES SET VADEM = NULL WHERE PKEMP = ?" },
        // EXT, AEX: an extra-budget line without its account (EXTRA.BALCO) takes its receipts,
        // payments and their reversals out of both files.
        { "receita extra de ficha sem conta", Anexo::II, "EXT0317.TXT", "RECEIT",
            "SELECT FIRST 1 R.NLANC AS CHAVE, X.EXTRA AS ALVO FROM RECEIT R JOIN RECDIS F ON F.FICHA = "
            "R.FICHA "
            "JOIN EXTRA X ON X.EXTRA = F.FICHA_EXTRA WHERE F.EMPRESA = 1 AND F.EXTRA = 'S' AND R.VAREC > 0 "
            "AND X.BALCO NOT LIKE '3211%' AND R.DTREC " MARCO "ORDER BY R.NLANC",
            "UPDATE EXTRA SET BALCO = NULL WHERE EXTRA = ?" },
        { "pagamento extra de ficha sem conta", Anexo::II, "EXT0317.TXT", "RATEIO_PAGAMENTO",
            "SELECT FIRST 1 P.ID AS CHAVE, X.EXTRA AS ALVO FROM RATEIO_PAGAMENTO P JOIN DESPES D ON D.PKEMP "
            "= "
            "P.PKEMP JOIN DESDIS F ON F.FICHA = D.FICHA JOIN EXTRA X ON X.EXTRA = F.FICHA_EXTRA WHERE "
            "F.EMPRESA = 1 AND F.EXTRA = 'S' AND P.VALOR > 0 AND X.BALCO NOT LIKE '3211%' AND "
            "UPPER(TRIM(COALESCE(P.CHEQN, ''))) <> 'DESCONTO' AND P.DTLAN " MARCO "ORDER BY P.ID DESC",
            "UPDATE EXTRA SET BALCO = NULL WHERE EXTRA = ?" },
        { "anulação de pagamento extra de ficha sem conta", Anexo::II, "AEX0317.TXT", "RATEIO_PAGAMENTO",
            "SELECT FIRST 1 P.ID AS CHAVE, X.EXTRA AS ALVO FROM RATEIO_PAGAMENTO P JOIN DESPES D ON D.PKEMP "
            "= "
            "P.PKEMP JOIN DESDIS F ON F.FICHA = D.FICHA JOIN EXTRA X ON X.EXTRA = F.FICHA_EXTRA WHERE "
            "F.EMPRESA = 1 AND F.EXTRA = 'S' AND P.VALOR < 0 AND X.BALCO NOT LIKE '3211%' AND P.DTLAN " MARCO
            "ORDER BY P.ID",
            "UPDATE EXTRA SET BALCO = NULL WHERE EXTRA = ?" },
        // REC: a revenue code marked synthetic that holds receipts loses its records 11 and 12.
        { "receita de rubrica marcada sintética", Anexo::II, "REC0317.TXT", "RECEIT",
            "SELECT FIRST 1 R.NLANC AS CHAVE, T.CODRE AS ALVO FROM RECEIT R JOIN RECDIS F ON F.FICHA = "
            "R.FICHA "
            "JOIN RECTAB T ON T.CODRE = F.CODRE WHERE F.EMPRESA = 1 AND F.EXTRA = 'N' AND R.VAREC > 0 AND "
            "R.HISTO IS NOT NULL AND NOT (COALESCE(F.COD_MS, '') STARTING WITH '9') AND R.DTLAN " MARCO
            "ORDER BY R.NLANC",
            "UPDATE RECTAB SET TIPO = 'S' WHERE CODRE = ?" },
        // Annex I: AMP, PRO, DSP and REC. An action whose law is not in the plan left AMP and PRO
        // in silence when no budget line used it; a budget line of an entity gone from the
        // register left DSP, a budgeted revenue of a code gone from the revenue table left REC.
        { "ação cuja lei não está no plano (AMP)", Anexo::I, "AMP2017.TXT", "PPA_ACOES", ACAO_DO_PLANO,
            "UPDATE PPA_ACOES SET CODLEI = 999 WHERE ID = ?" },
        { "ação cuja lei não está no plano (PRO)", Anexo::I, "PRO2017.TXT", "PPA_ACOES", ACAO_DO_PLANO,
            "UPDATE PPA_ACOES SET CODLEI = 999 WHERE ID = ?" },
        { "ficha do orçamento de entidade inexistente", Anexo::I, "DSP2017.TXT", "DESORC",
            "SELECT FIRST 1 D.ID AS CHAVE, D.ID AS ALVO FROM DESORC D ORDER BY D.ID",
            "UPDATE DESORC SET EMPRESA = 99 WHERE ID = ?" },
        { "receita orçada de código fora da tabela", Anexo::I, "REC2017.TXT", "RECORC",
            "SELECT FIRST 1 R.ID AS CHAVE, R.ID AS ALVO FROM RECORC R WHERE R.TOTOR <> 0 ORDER BY R.ID",
            "UPDATE RECORC SET CODRE = 'X.9' WHERE ID = ?" },
        // ABL, ARP and DSI (h98g): the procurement or survey itself, the record that opens it in
        // its file, which the file's joins and flags left out in silence.
        { "licitação do mês cujo processo não está no cadastro (ABL)", Anexo::II, "ABL0317.TXT", "CADLIC",
            "SELECT FIRST 1 L.NUMLIC AS CHAVE, L.NUMLIC AS ALVO FROM CADLIC L WHERE " LICITACAO_DO_MES
            "AND L.LICIT STARTING WITH 'LEIL' ORDER BY L.NUMLIC",
            "UPDATE CADLICITACAO SET NUMLIC = NUMLIC + 100000 WHERE NUMLIC = ?" },
        { "adesão cuja última ata de registro de preços tem a marca em branco", Anexo::II, "ARP0317.TXT",
            "CADORC",
            "SELECT FIRST 1 O.NUMORC AS CHAVE, O.NUMLIC AS ALVO FROM CADORC O JOIN CADLIC L ON L.NUMLIC = "
            "O.NUMLIC WHERE " LICITACAO_DO_MES "AND L.REGISTROPRECO = 'S' ORDER BY O.NUMORC",
            "UPDATE REGPRECODOC SET ULTIMA = NULL WHERE NUMLIC = ? AND ULTIMA = 'S'" },
        { "inexigibilidade do mês cujo processo não está no cadastro (DSI)", Anexo::II, "DSI0317.TXT",
            "CADLIC",
            "SELECT FIRST 1 L.NUMLIC AS CHAVE, L.NUMLIC AS ALVO FROM CADLIC L WHERE " LICITACAO_DO_MES
            "AND L.LICIT = 'INEXIGIBILIDADE' ORDER BY L.NUMLIC",
            "UPDATE CADLICITACAO SET NUMLIC = NUMLIC + 100000 WHERE NUMLIC = ?" },
        // CON records 21 to 23, CTB record 10 and REC record 10 (h98i): an extension whose work is
        // gone, a value addendum without its value and a rescinded contract's addendum without
        // its value (written as 0); a bank account whose entity is left empty, which took its
        // balance out of CTB; a revenue line of a rubric collected in the month whose code is
        // marked synthetic, whose forecast the rubric's record 10 left out.
        { "prorrogação do mês de contrato cuja obra não está no cadastro", Anexo::II, "CON0317.TXT",
            "CONTRATOSADITAMENTO", ADITIVO_DO_MES("21", "T.CONTRATO", "C.NUMOBRA IS NOT NULL"),
            "UPDATE CONTRATOS SET NUMOBRA = 9999 WHERE CODIGO = ?" },
        { "termo aditivo de valor do mês com o valor em branco", Anexo::II, "CON0317.TXT",
            "CONTRATOSADITAMENTO", ADITIVO_DO_MES("22", "T.ID", "T.VALOR > 0"),
            "UPDATE CONTRATOSADITAMENTO SET VALOR = NULL WHERE ID = ?" },
        { "termo aditivo de contrato rescindido no mês com o valor em branco", Anexo::II, "CON0317.TXT",
            "CONTRATOSADITAMENTO",
            "SELECT FIRST 1 CAST(T.ID AS VARCHAR(12)) || ' (registro 23)' AS CHAVE, T.ID AS ALVO FROM "
            "CONTRATOSADITAMENTO T JOIN CONTRATOS C ON C.CODIGO = T.CONTRATO WHERE C.EMPRESA = 1 AND "
            "C.DTANULA " MARCO "AND T.VALOR > 0 ORDER BY T.ID",
            "UPDATE CONTRATOSADITAMENTO SET VALOR = NULL WHERE ID = ?" },
        { "conta bancária sem entidade", Anexo::II, "CTB0317.TXT", "DESCON",
            "SELECT FIRST 1 D.CONTA AS CHAVE, D.CONTA AS ALVO FROM DESCON D WHERE D.EMPRESA = 1 "
            "AND D.DATA_ENCERRA IS NULL AND EXISTS (SELECT 1 FROM ORDCAI O WHERE O.CONTA = D.CONTA AND "
            "O.DTLAN < '2017-03-01') ORDER BY D.CONTA DESC",
            "UPDATE DESCON SET EMPRESA = NULL WHERE CONTA = ?" },
        { "previsão de ficha de rubrica arrecadada no mês marcada sintética", Anexo::II, "REC0317.TXT",
            "RECDIS",
            "SELECT FIRST 1 F.FICHA AS CHAVE, F.CODRE AS ALVO FROM RECDIS F JOIN RECTAB T ON T.CODRE = "
            "F.CODRE WHERE F.EMPRESA = 1 AND F.EXTRA = 'N' AND T.TIPO = 'A' AND F.TOTOR <> 0 AND NOT "
            "(COALESCE(F.COD_MS, '') STARTING WITH '9') AND EXISTS (SELECT 1 FROM RECEIT R WHERE R.FICHA = "
            "F.FICHA AND R.VAREC > 0 AND R.DTLAN " MARCO ") ORDER BY F.FICHA DESC",
            "UPDATE RECTAB SET TIPO = 'S' WHERE CODRE = ?" },
    };
    // Every row picked on the clean data, then every change made.
    QStringList chaves;
    QVariantList alvos;
    for (const Mudanca& m : mudancas) {
        SqlDataSet alvo(DM->Conexao, QStringLiteral("CdsAlvo"));
        alvo.Open(QString::fromUtf8(m.alvo));
        ASSERT_FALSE(alvo.Eof()) << m.nome;
        chaves << alvo.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed();
        alvos << alvo.FieldByName(QStringLiteral("ALVO")).Value();
    }
    for (int i = 0; i < mudancas.size(); ++i)
        ASSERT_EQ(DM->Conexao.ExecuteDirect(QString::fromUtf8(mudancas[i].alteracao), { alvos[i] }), 1)
            << mudancas[i].nome;

    std::map<Anexo, Resultado> execucoes;
    for (Anexo anexo : { Anexo::I, Anexo::II }) {
        QStringList codigos;
        for (const Mudanca& m : mudancas)
            if (m.anexo == anexo)
                codigos << CodigoDoArquivo(QString::fromLatin1(m.arquivo).section(u'.', 0, 0));
        execucoes[anexo]
            = Rodar(anexo, codigos, anexo == Anexo::I ? 0 : 1, anexo == Anexo::I ? 0 : 3, Saida());
        EXPECT_FALSE(execucoes[anexo].sucesso) << execucoes[anexo].avisos.join(u'\n').toStdString();
        EXPECT_EQ(execucoes[anexo].fim, TExecucaoGeracao::Resultado::Concluida);
    }
    for (int i = 0; i < mudancas.size(); ++i) {
        const Mudanca& m = mudancas[i];
        SCOPED_TRACE(m.nome);
        const Resultado& r = execucoes[m.anexo];
        const QString marca
            = QStringLiteral("%1: A linha de %2 de chave \"%3\"")
                  .arg(QString::fromLatin1(m.arquivo), QString::fromLatin1(m.tabela), chaves[i]);
        EXPECT_TRUE(std::any_of(
            r.log.begin(), r.log.end(), [&marca](const QString& linha) { return linha.startsWith(marca); }))
            << marca.toStdString() << "\n--- log:\n"
            << r.log.join(u'\n').toStdString();
    }
}

// The amounts the files send, each compared with its base rows' (EMP, Annex I REC): a change
// that leaves a row sent with another amount than its base gives is named "Valor divergente"
// with the row's key, the file's amount and the base's, both taken here by their own SQL; one
// that the layout's rule takes in (a reinforcement of the month) is not named.
struct ValorMudado
{
    const char* nome;
    Anexo anexo;
    const char* arquivo; // the file that sends the row
    const char* tabela; // the file's base table, as the entry names it
    const char* alvo; // CHAVE: the base row's key; ALVO: the key the change binds
    const char* alteracao;
    // After the change, from the key (bound twice at most): NOARQUIVO, the amount the layout
    // sends; NABASE, the base row's own amount (the file's base, by its own rule).
    const char* valores;
    bool nomeada;
};

TEST_F(BaseDosArquivos, ValorDivergenteNomeadoComSuaChave)
{
    const auto demo = Demo();
    // A commitment of March of entity 1 without reinforcements (the n-th).
#define EMPENHO_SEM_REFORCO(salto)                                                                           \
    "SELECT FIRST 1 SKIP " salto " D.PKEMP AS CHAVE, D.PKEMP AS ALVO FROM DESPES D JOIN DESDIS F ON "        \
    "F.FICHA = D.FICHA WHERE F.EMPRESA = 1 AND F.EXTRA = 'N' AND D.VADEM > 0 AND D.DATAE " MARCO             \
    "AND COALESCE(D.REFORCO, 'N') = 'N' AND NOT EXISTS (SELECT 1 FROM DESPES X WHERE X.PKEMPA = D.PKEMP) "   \
    "ORDER BY D.PKEMP"
    // A reinforcement of 250,00 of the commitment, on its day, flagged as the case says.
#define REFORCO(marca)                                                                                       \
    "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, CODIF, PKEMPA, REFORCO) SELECT "           \
    "(SELECT MAX(PKEMP) + 1 FROM DESPES), D.NEMPG, D.TPEM, D.FICHA, D.DATAE, 250, D.CODIF, D.PKEMP, '" marca \
    "' FROM DESPES D WHERE D.PKEMP = ?"
    // The commitment's amount with its reinforcements of any flag (the base's), and with those
    // flagged 'S' alone (the layout's).
#define VALORES_EMPENHO                                                                                      \
    "SELECT D.VADEM + COALESCE((SELECT SUM(X.VADEM) FROM DESPES X WHERE X.PKEMPA = D.PKEMP AND "             \
    "X.REFORCO = 'S'), 0) AS NOARQUIVO, D.VADEM + COALESCE((SELECT SUM(X.VADEM) FROM DESPES X WHERE "        \
    "X.PKEMPA = D.PKEMP AND UPPER(X.REFORCO) = 'S'), 0) AS NABASE FROM DESPES D WHERE D.PKEMP = ?"
    const QList<ValorMudado> casos {
        { "reforço do mês com a marca em minúsculas", Anexo::II, "EMP0317.TXT", "DESPES",
            EMPENHO_SEM_REFORCO("0"), REFORCO("s"), VALORES_EMPENHO, true },
        { "reforço do mês", Anexo::II, "EMP0317.TXT", "DESPES", EMPENHO_SEM_REFORCO("1"), REFORCO("S"),
            VALORES_EMPENHO, false },
        // The only line of its court revenue code of entity 1 (not a deduction), its forecast
        // typed negative: the file sends it as a positive amount.
        { "receita orçada negativa de rubrica que não é dedução", Anexo::I, "REC2017.TXT", "RECORC",
            "SELECT FIRST 1 R.ID AS CHAVE, R.ID AS ALVO FROM RECORC R JOIN RECDIS D ON D.FICHA = R.FICHA "
            "WHERE R.TOTOR > 0 AND NOT (D.COD_MS STARTING WITH '9') AND (SELECT COUNT(*) FROM RECORC S JOIN "
            "RECDIS E ON E.FICHA = S.FICHA WHERE S.EMPRESA = R.EMPRESA AND SUBSTRING(E.COD_MS FROM 1 FOR 10) "
            "= SUBSTRING(D.COD_MS FROM 1 FOR 10)) = 1 ORDER BY R.ID",
            "UPDATE RECORC SET TOTOR = -TOTOR WHERE ID = ?",
            "SELECT -R.TOTOR AS NOARQUIVO, R.TOTOR AS NABASE FROM RECORC R WHERE R.ID = ?", true },
    };
#undef VALORES_EMPENHO
#undef REFORCO
#undef EMPENHO_SEM_REFORCO
    // Every row picked on the clean data, then every change made.
    QStringList chaves;
    QVariantList alvos;
    for (const ValorMudado& m : casos) {
        SqlDataSet alvo(DM->Conexao, QStringLiteral("CdsAlvo"));
        alvo.Open(QString::fromUtf8(m.alvo));
        ASSERT_FALSE(alvo.Eof()) << m.nome;
        chaves << alvo.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed();
        alvos << alvo.FieldByName(QStringLiteral("ALVO")).Value();
    }
    for (int i = 0; i < casos.size(); ++i)
        ASSERT_EQ(DM->Conexao.ExecuteDirect(QString::fromUtf8(casos[i].alteracao), { alvos[i] }), 1)
            << casos[i].nome;

    std::map<Anexo, Resultado> execucoes;
    for (Anexo anexo : { Anexo::I, Anexo::II }) {
        QStringList codigos;
        for (const ValorMudado& m : casos)
            if (m.anexo == anexo)
                codigos << CodigoDoArquivo(QString::fromLatin1(m.arquivo).section(u'.', 0, 0));
        execucoes[anexo]
            = Rodar(anexo, codigos, anexo == Anexo::I ? 0 : 1, anexo == Anexo::I ? 0 : 3, Saida());
        EXPECT_FALSE(execucoes[anexo].sucesso) << execucoes[anexo].avisos.join(u'\n').toStdString();
        EXPECT_EQ(execucoes[anexo].fim, TExecucaoGeracao::Resultado::Concluida);
    }
    const auto emReais = [](double valor) { return QString::number(valor, 'f', 2).replace(u'.', u','); };
    for (int i = 0; i < casos.size(); ++i) {
        const ValorMudado& m = casos[i];
        SCOPED_TRACE(m.nome);
        SqlDataSet valores(DM->Conexao, QStringLiteral("CdsValores"));
        valores.Open(QString::fromUtf8(m.valores), { alvos[i] });
        ASSERT_FALSE(valores.Eof());
        const double noArquivo = valores.FieldByName(QStringLiteral("NOARQUIVO")).Value().toDouble();
        const double naBase = valores.FieldByName(QStringLiteral("NABASE")).Value().toDouble();
        valores.Close();
        EXPECT_EQ(qRound64(noArquivo * 100) != qRound64(naBase * 100), m.nomeada);
        const Resultado& r = execucoes[m.anexo];
        const QString marca
            = QStringLiteral("%1: Valor divergente: A linha de %2 de chave \"%3\" foi enviada no "
                             "arquivo %1 com o valor %4, mas o seu valor")
                  .arg(QString::fromLatin1(m.arquivo), QString::fromLatin1(m.tabela), chaves[i],
                      emReais(noArquivo));
        const bool achada = std::any_of(r.entradas.begin(), r.entradas.end(), [&](const QString& linha) {
            return linha.startsWith(marca)
                && linha.contains(QStringLiteral(" na base é %1.").arg(emReais(naBase)));
        });
        EXPECT_EQ(achada, m.nomeada) << marca.toStdString() << "\n--- log:\n"
                                     << r.entradas.join(u'\n').toStdString();
        if (!m.nomeada) {
            for (const QString& linha : r.entradas)
                EXPECT_FALSE(linha.contains(QStringLiteral("chave \"%1\"").arg(chaves[i])))
                    << linha.toStdString();
        }
    }
}

// A row a file leaves out for want of its data and names itself is named once: by the file's own
// entry, which says why, and not again by the reconciliation. LNC's journal lines without an
// event, an amount or an account, EMP's commitment and ANL's annulment it cannot send, UOC's
// person without a role: the entries that name each row (the file's by its own text, the
// reconciliation's by the row's key) are counted.
struct DeixadaPeloArquivo
{
    const char* nome;
    const char* tabela; // the base table, as the reconciliation names it
    const char* alvo; // CHAVE: the base row's key; ALVO: the key the change binds; DADO: of the row
    const char* alteracao;
    const char* texto; // what the file's own entry says, DADO as %1
};

#define LINHA_DO_DIARIO(salto)                                                                               \
    "SELECT FIRST 1 SKIP " salto " C.ID AS CHAVE, C.ID AS ALVO, C.SEQUENCIA || ' - Chave: ' || C.CHAVE AS "  \
    "DADO FROM CONDIA_TCE C WHERE C.UG = 1 AND C.DATAE " MARCO                                               \
    "AND C.CHAVE IS NOT NULL AND C.EVENTO IS NOT "                                                           \
    "NULL AND C.CODIGO_PAT IS NULL ORDER BY C.ID"

TEST_F(BaseDosArquivos, LinhaDeixadaForaPeloArquivoNomeadaUmaSoVez)
{
    const auto demo = Demo();
    const QList<DeixadaPeloArquivo> casos {
        { "LNC: chave sem evento", "CONDIA_TCE", LINHA_DO_DIARIO("0"),
            "UPDATE CONDIA_TCE SET EVENTO = NULL WHERE ID = ?",
            "Linha do Diário com Chave e sem Evento, não enviada. Sequência: %1" },
        { "LNC: sem valor a débito nem a crédito", "CONDIA_TCE", LINHA_DO_DIARIO("1"),
            "UPDATE CONDIA_TCE SET DEBIT = 0, CREDI = 0 WHERE ID = ?",
            "Linha do Diário sem valor a Débito nem a Crédito, não enviada. Sequência: %1" },
        { "LNC: sem conta", "CONDIA_TCE", LINHA_DO_DIARIO("2"),
            "UPDATE CONDIA_TCE SET BALCO = NULL WHERE ID = ?",
            "Linha do Diário sem conta, não enviada. Sequência: %1" },
        { "EMP: empenho cujo credor não está no cadastro", "DESPES",
            "SELECT FIRST 1 D.PKEMP AS CHAVE, D.PKEMP AS ALVO, '' AS DADO FROM DESPES D JOIN DESDIS F ON "
            "F.FICHA = D.FICHA WHERE F.EMPRESA = 1 AND F.EXTRA = 'N' AND D.VADEM > 0 AND D.DATAE " MARCO
            "AND COALESCE(D.REFORCO, 'N') = 'N' ORDER BY D.PKEMP",
            "UPDATE DESPES SET CODIF = 999999 WHERE PKEMP = ?",
            "tem o credor de código \"999999\", que não existe no cadastro de fornecedores, e não foi "
            "enviado%1" },
        { "ANL: anulação de um empenho que não existe", "DESPES",
            "SELECT FIRST 1 D.PKEMP AS CHAVE, D.PKEMP AS ALVO, '' AS DADO FROM DESPES D JOIN DESDIS F ON "
            "F.FICHA = D.FICHA WHERE F.EMPRESA = 1 AND F.EXTRA = 'N' AND D.VADEM < 0 AND D.DATAE " MARCO
            "ORDER BY D.PKEMP",
            "UPDATE DESPES SET PKEMPA = 999999 WHERE PKEMP = ?",
            "anula o empenho de chave 999999, que não existe, e não foi enviado em EMP nem em ANL%1" },
        { "UOC: responsável sem tipo", "RESPONSAVEIS",
            "SELECT FIRST 1 R.EMPRESA || '.' || R.CODIGO AS CHAVE, R.CODIGO AS ALVO, TRIM(R.NOME) AS DADO "
            "FROM "
            "RESPONSAVEIS R WHERE R.EMPRESA = 1 AND R.TIPO_RELAT = 'ORDENADOR' ORDER BY R.CODIGO",
            "UPDATE RESPONSAVEIS SET TIPO_RELAT = NULL WHERE EMPRESA = 1 AND CODIGO = ?",
            "O responsável %1 não tem tipo" },
    };
    // Every row picked on the clean data, then every change made.
    QStringList chaves, textos;
    QVariantList alvos;
    for (const DeixadaPeloArquivo& caso : casos) {
        SqlDataSet alvo(DM->Conexao, QStringLiteral("CdsAlvo"));
        alvo.Open(QString::fromUtf8(caso.alvo));
        ASSERT_FALSE(alvo.Eof()) << caso.nome;
        chaves << alvo.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed();
        alvos << alvo.FieldByName(QStringLiteral("ALVO")).Value();
        textos << QString::fromUtf8(caso.texto).arg(alvo.FieldByName(QStringLiteral("DADO")).AsString());
    }
    for (int i = 0; i < casos.size(); ++i)
        ASSERT_EQ(DM->Conexao.ExecuteDirect(QString::fromUtf8(casos[i].alteracao), { alvos[i] }), 1)
            << casos[i].nome;

    const Resultado r = Rodar(Anexo::II,
        { QStringLiteral("LNC"), QStringLiteral("EMP"), QStringLiteral("ANL"), QStringLiteral("UOC") }, 1, 3,
        Saida());
    EXPECT_FALSE(r.sucesso) << r.avisos.join(u'\n').toStdString();
    const auto quantas = [&r](const QString& texto) {
        return std::count_if(
            r.log.begin(), r.log.end(), [&texto](const QString& linha) { return linha.contains(texto); });
    };
    for (int i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nome);
        const QString daConferencia = QStringLiteral("A linha de %1 de chave \"%2\"")
                                          .arg(QString::fromLatin1(casos[i].tabela), chaves[i]);
        EXPECT_EQ(quantas(textos[i]), 1) << r.log.join(u'\n').toStdString();
        EXPECT_EQ(quantas(daConferencia), 0) << r.log.join(u'\n').toStdString();
    }
}

// The run ended with the error box (a file with errors), not with success.
bool TerminouComErro(const Resultado& r)
{
    return std::any_of(r.avisos.begin(), r.avisos.end(), [](const QString& texto) {
        return texto.startsWith(QLatin1String("Existem Arquivos Gerados com Erro!"));
    });
}

// The other way round: a key a file reports that is not among its base rows of the run is named
// with its key on that file. A stand-in for EXT reports every base row of March (taken here by
// its own SQL) and one more key: a receipt of April, one of another entity, one the layout's rule
// leaves out (a negative amount), a payment split that exists in no row (a base of two tables:
// the key says its table).
TEST_F(BaseDosArquivos, ChaveEnviadaForaDaBaseNomeadaComSuaChave)
{
    const auto demo = Demo();
    const BaseArquivo base = BaseArquivo::Conferida({
        { Tela::ContasLancamentosReceita,
            { .tabela = "RECEIT B",
                .chave = "B.NLANC",
                .data = "B.DTREC",
                .valor = "B.VAREC",
                .entidade = "F.EMPRESA",
                .juncaoEntidade = "LEFT JOIN RECDIS F ON F.FICHA = B.FICHA",
                // The demo's budget receipts without a day received are not this case's.
                .regra = "B.VAREC > 0 AND B.DTREC IS NOT NULL" } },
        { Tela::ContasOrdemPagamento,
            { .tabela = "RATEIO_PAGAMENTO B",
                .chave = "B.ID",
                .data = "B.DTLAN",
                .valor = "B.VALOR",
                .regra = "B.VALOR > 0" } },
    });
    const auto chaves = [](const QString& sql) {
        SqlDataSet linhas(DM->Conexao, QStringLiteral("CdsChaves"));
        linhas.Open(sql);
        QStringList lidas;
        for (; !linhas.Eof(); linhas.Next())
            lidas << linhas.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed();
        return lidas;
    };
    const QString receitas = QStringLiteral(
        "SELECT R.NLANC AS CHAVE FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA WHERE F.EMPRESA = %1 AND "
        "R.VAREC %2 0 AND R.DTREC >= '%3' AND R.DTREC < '%4' ORDER BY R.NLANC");
    QStringList daBase;
    for (const QString& chave :
        chaves(receitas.arg(1).arg(QStringLiteral(">")).arg("2017-03-01", "2017-04-01")))
        daBase << BaseArquivo::ChaveDaTabela(QStringLiteral("RECEIT"), chave);
    for (const QString& chave : chaves(QStringLiteral("SELECT P.ID AS CHAVE FROM RATEIO_PAGAMENTO P WHERE "
                                                      "P.VALOR > 0 AND P.DTLAN >= '2017-03-01' AND P.DTLAN "
                                                      "< '2017-04-01'")))
        daBase << BaseArquivo::ChaveDaTabela(QStringLiteral("RATEIO_PAGAMENTO"), chave);
    ASSERT_GT(daBase.size(), 2);
    const auto primeira = [&chaves](const QString& sql) {
        const QStringList lidas = chaves(sql);
        return lidas.isEmpty() ? QString() : lidas.first();
    };

    struct Caso
    {
        const char* nome;
        QString tabela;
        QString chave; // empty: the base rows alone
        QString execucao; // what the entry says of the run
    };
    const QString marco = QStringLiteral("período de 01/03/2017 a 31/03/2017");
    const QList<Caso> casos {
        { "só as linhas da base", QString(), QString(), QString() },
        { "receita de abril", QStringLiteral("RECEIT"),
            primeira(receitas.arg(1).arg(QStringLiteral(">")).arg("2017-04-01", "2017-05-01")),
            marco + QStringLiteral(", entidade 1") },
        { "receita de outra entidade", QStringLiteral("RECEIT"),
            primeira(receitas.arg(2).arg(QStringLiteral(">")).arg("2017-03-01", "2017-04-01")),
            marco + QStringLiteral(", entidade 1") },
        { "receita que a regra deixa de fora", QStringLiteral("RECEIT"),
            primeira(receitas.arg(1).arg(QStringLiteral("<")).arg("2017-03-01", "2017-04-01")),
            marco + QStringLiteral(", entidade 1") },
        { "parcela que não existe", QStringLiteral("RATEIO_PAGAMENTO"),
            primeira(QStringLiteral("SELECT MAX(P.ID) + 1000 AS CHAVE FROM RATEIO_PAGAMENTO P")), marco },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_EQ(caso.tabela.isEmpty(), caso.chave.isEmpty()) << "linha do caso não encontrada no demo";
        RegistrarRotinaArquivo(
            Anexo::II, QStringLiteral("EXT"),
            [&](ContextoRotina& contexto) {
                ArquivoEmGeracao arquivo(contexto, QStringLiteral("EXT") + contexto.Estado().MesAno);
                if (!arquivo.Gerar())
                    return;
                for (const QString& chave : daBase)
                    arquivo.Gravar(arquivo.Novo(QStringLiteral("10")).Base(chave));
                if (!caso.chave.isEmpty())
                    arquivo.Gravar(arquivo.Novo(QStringLiteral("10"))
                                       .Base(BaseArquivo::ChaveDaTabela(caso.tabela, caso.chave)));
                arquivo.Fechar();
            },
            base);
        const Resultado r = Rodar(Anexo::II, { QStringLiteral("EXT") }, 1, 3, Saida());
        EXPECT_EQ(r.fim, TExecucaoGeracao::Resultado::Concluida);
        if (caso.chave.isEmpty()) {
            EXPECT_TRUE(r.log.isEmpty()) << r.log.join(u'\n').toStdString();
            EXPECT_FALSE(TerminouComErro(r)) << r.avisos.join(u'\n').toStdString();
            continue;
        }
        const QString entrada = QStringLiteral(
            "EXT0317.TXT: A linha de %1 de chave \"%2\" foi enviada no arquivo EXT0317.TXT, mas não está "
            "entre as linhas que o arquivo devia enviar nesta remessa (%3): é de outro período ou de outra "
            "entidade, de um tipo que o arquivo não leva, ou não existe.")
                                    .arg(caso.tabela, caso.chave, caso.execucao);
        // Named once, as the only entry: every row of the base was sent.
        ASSERT_EQ(r.log.size(), 1) << r.log.join(u'\n').toStdString();
        EXPECT_TRUE(r.log.first().startsWith(entrada)) << r.log.first().toStdString() << "\n--- esperada:\n"
                                                       << entrada.toStdString();
        EXPECT_TRUE(TerminouComErro(r)) << r.avisos.join(u'\n').toStdString();
    }
}

// TRB and TFR read the month's transfers by their dates: a transfer of the same day of the year
// before (its copy, of the same accounts and amount) is another year's run's row, neither sent
// nor named, while the month's own goes out. They read it by the month's number alone before,
// and sent it.
TEST_F(BaseDosArquivos, TransferenciaDoMesmoMesDoAnoAnteriorForaDoArquivo)
{
    const auto demo = Demo();
    struct Caso
    {
        const char* codigo;
        const char* alvo;
    };
    const QList<Caso> casos {
        { "TRB", TRANSFERENCIA_DO_MES("OL.CONTA_XML <> DL.CONTA_XML") },
        { "TFR", TRANSFERENCIA_DO_MES("OL.CONTA_XML = DL.CONTA_XML AND OD.FONCODIGO <> DD.FONCODIGO") },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        SqlDataSet alvo(DM->Conexao, QStringLiteral("CdsAlvo"));
        alvo.Open(QString::fromUtf8(caso.alvo));
        ASSERT_FALSE(alvo.Eof());
        const QString original = alvo.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed();
        alvo.Close();
        SqlDataSet novo(DM->Conexao, QStringLiteral("CdsNovo"));
        novo.Open(QStringLiteral("SELECT MAX(NTRANSF) + 1 AS NOVO FROM TRANSFERENCIA"));
        const QString copia = novo.FieldByName(QStringLiteral("NOVO")).AsString().trimmed();
        novo.Close();
        ASSERT_EQ(
            DM->Conexao.ExecuteDirect(
                QStringLiteral("INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADESTINO, "
                               "CONTADORIGEM, CONTADDESTINO, VALOR, DTLAN, HISTO) SELECT ?, EMPRESA, "
                               "CONTAORIGEM, CONTADESTINO, CONTADORIGEM, CONTADDESTINO, VALOR, "
                               "DATEADD(-1 YEAR TO DTLAN), HISTO FROM TRANSFERENCIA WHERE NTRANSF = ?"),
                { copia, original }),
            1);
        const Resultado r = Rodar(Anexo::II, { QString::fromLatin1(caso.codigo) }, 1, 3, Saida());
        EXPECT_TRUE(r.enviadas.contains(original));
        EXPECT_FALSE(r.enviadas.contains(copia));
        EXPECT_TRUE(r.log.isEmpty()) << r.log.join(u'\n').toStdString();
        EXPECT_FALSE(TerminouComErro(r)) << r.avisos.join(u'\n').toStdString();
    }
}

// For each file the registry reconciles: one row of each of its base tables that the clean run
// sent in March is moved out of the run's base in turn, its date a year back where the base
// reads the period by the row's own date, its entity to another where the row holds its own;
// the file then leaves the row out, or sends it and names it with its key, and such a run is
// not a success. The clean run names no key outside the base.
class ForaDaBase : public CadaArquivoConferido
{
};

TEST_P(ForaDaBase, NaoEnviadaOuNomeada)
{
    const ArquivoConferido& arquivo = GetParam();
    for (const QString& linha : m_limpo.log)
        EXPECT_FALSE(linha.contains(QStringLiteral("mas não está entre as linhas"))) << linha.toStdString();

    for (const BaseArquivo& base : m_declarada->Partes()) {
        SCOPED_TRACE(base.Tabela().toStdString());
        const QString chave = PrimeiraEnviada(base, arquivo.anexo, m_limpo);
        if (chave.isEmpty())
            continue; // the empty-column sweep fails a base none of whose rows was sent
        // Each move: the column and the value it takes (fixed text of the declaration).
        QList<std::pair<QString, QString>> movimentos;
        const QString data = colunaDaBase(base.Data());
        if (!data.isEmpty() && !base.Base().periodo)
            movimentos.append({ data, QStringLiteral("DATEADD(-1 YEAR TO B.%1)").arg(data) });
        const QString daEntidade = colunaDaBase(base.Entidade());
        if (!daEntidade.isEmpty() && m_entidade != 0)
            movimentos.append({ daEntidade, QStringLiteral("%1").arg(m_entidade + 1) });
        const QString tabela = QString::fromLatin1(base.Base().tabela);
        for (const auto& [coluna, movida] : movimentos) {
            SCOPED_TRACE(coluna.toStdString());
            // The key's own columns name the row: moved, it could not be found again.
            if (base.Chave().contains(QStringLiteral("B.") + coluna))
                continue;
            SqlDataSet valor(DM->Conexao, QStringLiteral("CdsValor"));
            valor.Open(
                QStringLiteral("SELECT B.%1 AS V FROM %2 WHERE %3 = ?").arg(coluna, tabela, base.Chave()),
                { chave });
            const QVariant antes = valor.FieldByName(QStringLiteral("V")).Value();
            valor.Close();
            ASSERT_EQ(DM->Conexao.ExecuteDirect(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = ?")
                                                    .arg(tabela, coluna, movida, base.Chave()),
                          { chave }),
                1);
            // Moved out of the run's base indeed.
            const bool segueNaBase = ChavesDaBase(base, arquivo.anexo).contains(chave);
            const Resultado r = Rodar(arquivo.anexo, { arquivo.codigo }, m_entidade, m_mes, Saida());
            DM->Conexao.ExecuteDirect(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(tabela, coluna, base.Chave()),
                { antes, chave });
            EXPECT_FALSE(segueNaBase);
            const bool enviada = r.enviadas.contains(base.ChaveEnviada(chave));
            EXPECT_TRUE(!enviada || Nomeada(r, base, chave)) << r.log.join(u'\n').toStdString();
            if (enviada) {
                EXPECT_TRUE(TerminouComErro(r)) << r.avisos.join(u'\n').toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    CadaArquivo, ForaDaBase, ::testing::ValuesIn(ArquivosConferidos()), NomeDoArquivoConferido);

#undef LINHA_DO_DIARIO
#undef UNIDADE_AUSENTE
#undef PESQUISA_DO_MES
#undef FINAL_DO_MES
#undef CHAVE_FINAL
#undef LICITACAO_DO_MES
#undef TRANSFERENCIA_DO_MES
#undef RESTO_DO_MES
#undef ACAO_DO_PLANO
#undef ADITIVO_DO_MES
#undef EMPENHO_DO_MES
#undef MARCO

} // namespace

} // namespace SICOM_UNITY_ID
