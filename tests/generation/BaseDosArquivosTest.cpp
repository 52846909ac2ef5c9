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
#include "core/data/Firebird.h"
#include "db/tools/DemoPlanejamento.h"
#include "generation/BaseArquivo.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/RegistroComoOPrograma.h"
#include "generation/RemessaSemJanela.h"
#include "generation/RotinasArquivos.h"
#include "generation/TabelaTrailers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// The column's name without its alias ("B.DATAE" gives "DATAE"); empty for a column of another
// row than the base row's own (the entity read through the line).
QString colunaDaBase(const QString& expressao)
{
    return expressao.startsWith(QLatin1String("B.")) ? expressao.mid(2) : QString();
}

struct Resultado
{
    TExecucaoGeracao::Resultado fim = TExecucaoGeracao::Resultado::Parada;
    QStringList log;
    QStringList avisos;
    QSet<QString> enviadas; // the base keys the last file reported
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
        for (log.First(); !log.Eof(); log.Next())
            r.log << log.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() + QStringLiteral(": ")
                    + log.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        r.enviadas = execucao.Gera().ChavesBaseEnviadas();
    }
    GanchosPadrao() = ganchos;
    r.avisos = dialogos->Texts();
    for (const QString& texto : r.avisos)
        r.sucesso = r.sucesso || texto == QLatin1String("Arquivos Gerados com Sucesso!");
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
            fb::Statement comando(*transacao, base.Sql());
            EXPECT_EQ(comando.SlotCount(), base.Parametros(estado).size()) << base.Sql().toStdString();
            EXPECT_EQ(comando.OutputFields().first().name, QStringLiteral("CHAVE"));
        }
    // Both annexes' registries are walked: every file the program writes has a routine.
    EXPECT_EQ(rotinas, CodigosArquivos(Anexo::I).size() + CodigosArquivos(Anexo::II).size());
    EXPECT_GT(conferidas, 0);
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

// For every file reconciled with its base, in turn: one row the file sends in March has its
// date, its amount, its entity and each register reference (not its key) set NULL; the run then either sends
// the row or names it with its key, and never ends as a plain success. The clean run first:
// the file sends every base row and the log stays empty.
TEST_F(BaseDosArquivos, VazioEmCadaColunaDaBaseNomeadoOuEnviado)
{
    const auto demo = Demo();
    int casos = 0;
    for (Anexo anexo : { Anexo::I, Anexo::II })
        for (const EntradaRotinaArquivo& entrada : RotinasArquivos(anexo)) {
            if (!entrada.Rotina || !entrada.Base || entrada.Base->Qual() != BaseArquivo::Tipo::Conferida)
                continue;
            const BaseArquivo& base = *entrada.Base;
            SCOPED_TRACE(entrada.Codigo.toStdString());
            const int entidade = anexo == Anexo::I ? 0 : 1;
            const int mes = anexo == Anexo::I ? 0 : 3;
            const Resultado limpo = Rodar(anexo, { entrada.Codigo }, entidade, mes, Saida());
            EXPECT_TRUE(limpo.log.isEmpty()) << limpo.log.join(u'\n').toStdString();

            // The row: the first of the base the clean run sent.
            EstadoGeracao estado;
            estado.TipoAnexo = anexo;
            estado.Exerc = QStringLiteral("2017");
            estado.Mes = anexo == Anexo::I ? QString() : QStringLiteral("03");
            estado.CodENTIDADE = QStringLiteral("1");
            SqlDataSet linhas(DM->Conexao, QStringLiteral("CdsBase"));
            linhas.Open(base.Sql(), base.Parametros(estado));
            QString chave;
            for (; !linhas.Eof() && chave.isEmpty(); linhas.Next())
                if (limpo.enviadas.contains(linhas.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed()))
                    chave = linhas.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed();
            linhas.Close();
            ASSERT_FALSE(chave.isEmpty()) << "nenhuma linha da base enviada no mês";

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
            colunas.removeIf([&base](const QString& coluna) {
                return base.Chave().contains(QStringLiteral("B.") + coluna);
            });
            // A column the schema declares NOT NULL cannot hold the fault.
            colunas.removeIf([&base](const QString& coluna) {
                SqlDataSet restricao(DM->Conexao, QStringLiteral("CdsRestricao"));
                restricao.Open(
                    QStringLiteral(
                        "SELECT COALESCE(F.RDB$NULL_FLAG, 0) AS NAONULO FROM RDB$RELATION_FIELDS F "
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
                ASSERT_EQ(DM->Conexao.ExecuteDirect(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = ?")
                                                        .arg(tabela, coluna, base.Chave()),
                              { chave }),
                    1);
                const Resultado r = Rodar(anexo, { entrada.Codigo }, entidade, mes, Saida());
                DM->Conexao.ExecuteDirect(
                    QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(tabela, coluna, base.Chave()),
                    { antes, chave });
                EXPECT_TRUE(r.enviadas.contains(chave) || Nomeada(r, base, chave))
                    << r.log.join(u'\n').toStdString();
                EXPECT_FALSE(r.sucesso) << r.avisos.join(u'\n').toStdString();
                ++casos;
            }
        }
    EXPECT_GT(casos, 0);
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

#undef ACAO_DO_PLANO
#undef EMPENHO_DO_MES
#undef MARCO

} // namespace

} // namespace SICOM_UNITY_ID
