/*
 * Prepares the accounting database for the file generation with eight correction steps that
 * FazAjustes runs in a fixed order: bank account data for the court, merging of account details,
 * unit-of-measure codes, budget alteration types, one chart-of-accounts entry, and three kinds of
 * liquidation document numbers. Each step runs in its own transaction through EmTransacao, which
 * retries the whole step while another workstation holds a row it needs or has just inserted a
 * key. Row-by-row steps go through CorrigirLinhas, which reads the rows and calls the step's
 * per-row function for the values of one prepared write statement. The numbering steps share the
 * per-entity counters in TCE_CONTROLE: step 6 creates and moves them, and step 7 starts from the
 * first month they record.
 */
#include "generation/AjustesBase.h"

#include "core/base/ErroCorrigivel.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/FbError.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace sicom {

namespace {

// ---- step 1
SICOM_SQL(SqlContasSemDadosTce,
    "SELECT CONTA, AGENCIA FROM DESCON "
    "WHERE (CONTA_XML IS NULL OR TRIM(CONTA_XML) = '') "
    "AND CLASSPI IN ('0', '1', '2') "
    "AND EXISTS (SELECT CONTATCE FROM CADCLI WHERE UPPER(TRIM(CONTATCE)) = 'S') "
    "ORDER BY CONTA");
// Writes the three TCE columns of one account, keyed by CONTA; the values come from
// DadosBancariosTce.
SICOM_SQL(
    SqlGravaDadosTce, "UPDATE DESCON SET AGENCIA_XML = ?, CONTA_XML = ?, DV_CONTA_XML = ? WHERE CONTA = ?");

// ---- step 2
SICOM_SQL(SqlDetalhesAUnificar,
    "SELECT D.CONTA, D.CONTAD FROM DESCON_DETALHE D "
    "JOIN DESCON C ON C.CONTA = D.CONTA "
    "WHERE C.EMPRESA = ? AND D.FONGRUPO = '2' AND D.FONCODIGO = '00' "
    "AND D.VINGRUPO = '000' ORDER BY D.CONTA, D.CONTAD");
// WITH LOCK keeps the entity row held until the step ends, so two workstations merging the same
// entity's details wait on each other.
SICOM_SQL(SqlTravaEntidade, "SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ? WITH LOCK");
// Written twice in step 2: null to lift the journal lock, then the date read before to put it
// back.
SICOM_SQL(SqlGravaTrava, "UPDATE TABEMPRESA SET TRAVA = ? WHERE EMPRESA = ?");
// The lowest-keyed detail of the same account under funding source 1/00/000, where a 2/00/000
// detail is merged.
SICOM_SQL(SqlDetalheDestino,
    "SELECT FIRST 1 CONTAD FROM DESCON_DETALHE WHERE CONTA = ? AND FONGRUPO = '1' "
    "AND FONCODIGO = '00' AND VINGRUPO = '000' ORDER BY CONTAD");
// Used when the account has no 1/00/000 detail: the source keeps its key and only changes funding
// group, so nothing that points to it has to move.
SICOM_SQL(SqlRenomeiaDetalhe, "UPDATE DESCON_DETALHE SET FONGRUPO = '1' WHERE CONTA = ? AND CONTAD = ?");
// The amount never leaves the database: no rounding, no text; a detail without a balance adds 0.
SICOM_SQL(SqlSomaSaldoInicial,
    "UPDATE DESCON_DETALHE SET SALDOINICIAL = COALESCE(SALDOINICIAL, 0) + "
    "COALESCE((SELECT O.SALDOINICIAL FROM DESCON_DETALHE O WHERE O.CONTA = ? AND O.CONTAD = ?), 0) "
    "WHERE CONTA = ? AND CONTAD = ?");
// Each move statement takes (target key, account, source key); the transfer tables below carry an
// origin and a destination pair, each moved by its own statement.
SICOM_SQL(SqlMoveRateio, "UPDATE RATEIO_PAGAMENTO SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?");
SICOM_SQL(SqlMoveBordero, "UPDATE BORDERO_CONVENIO_GESTAO SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?");
SICOM_SQL(SqlMoveCadConv, "UPDATE CADCONV SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?");
SICOM_SQL(SqlMoveCheqOrd, "UPDATE CHEQORD SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?");
SICOM_SQL(SqlMoveControleExtra, "UPDATE CONTROLE_EXTRA SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?");
SICOM_SQL(SqlMoveDesconRecdis, "UPDATE DESCON_RECDIS SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?");
SICOM_SQL(SqlMoveDescSub, "UPDATE DESCSUB SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?");
SICOM_SQL(SqlMoveOrdCai, "UPDATE ORDCAI SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?");
SICOM_SQL(SqlMoveOrdCre, "UPDATE ORDCRE SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?");
SICOM_SQL(SqlMoveReceit, "UPDATE RECEIT SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?");
SICOM_SQL(SqlMoveTransfEntidadeOrigem,
    "UPDATE TRANSFENTIDADE SET CONTADORIGEM = ? WHERE CONTAORIGEM = ? AND CONTADORIGEM = ?");
SICOM_SQL(SqlMoveTransfEntidadeDestino,
    "UPDATE TRANSFENTIDADE SET CONTADDESTINO = ? WHERE CONTADESTINO = ? AND CONTADDESTINO = ?");
SICOM_SQL(SqlMoveTransferenciaOrigem,
    "UPDATE TRANSFERENCIA SET CONTADORIGEM = ? WHERE CONTAORIGEM = ? AND CONTADORIGEM = ?");
SICOM_SQL(SqlMoveTransferenciaDestino,
    "UPDATE TRANSFERENCIA SET CONTADDESTINO = ? WHERE CONTADESTINO = ? AND CONTADDESTINO = ?");
// Run last for each source, after its balance has been added to the target and every reference has
// been moved, so no row is left pointing to a deleted detail.
SICOM_SQL(SqlApagaDetalhe, "DELETE FROM DESCON_DETALHE WHERE CONTA = ? AND CONTAD = ?");

// Every reference to a detail key, in the order they are moved: (target, account, source).
const SqlRegistrado* const kReferenciasDetalhe[] = { &SqlMoveRateio, &SqlMoveBordero, &SqlMoveCadConv,
    &SqlMoveCheqOrd, &SqlMoveControleExtra, &SqlMoveDesconRecdis, &SqlMoveDescSub, &SqlMoveOrdCai,
    &SqlMoveOrdCre, &SqlMoveReceit, &SqlMoveTransfEntidadeOrigem, &SqlMoveTransfEntidadeDestino,
    &SqlMoveTransferenciaOrigem, &SqlMoveTransferenciaDestino };

// ---- step 3
SICOM_SQL(
    SqlUnidadesSemCodigo, "SELECT SIGLA, DESCRICAO FROM CADUNIMEDIDA WHERE TCEMT_COD IS NULL ORDER BY SIGLA");
// The null check in the WHERE keeps a code already written from being overwritten.
SICOM_SQL(
    SqlGravaCodigoUnidade, "UPDATE CADUNIMEDIDA SET TCEMT_COD = ? WHERE SIGLA = ? AND TCEMT_COD IS NULL");

// ---- step 4
SICOM_SQL(SqlAlteracoesSemTipo,
    "SELECT A.NLANC, SUM(A.VALOR) AS VALOR, A.IE, SUM(D.DOTAC) AS DOTAC, "
    "CAST(D.CREDITO AS VARCHAR(30)) AS CREDITO "
    "FROM DESALD A LEFT JOIN DESDIS D ON D.FICHA = A.FICHA WHERE A.TIPO_MS IS NULL "
    "GROUP BY A.NLANC, A.IE, CAST(D.CREDITO AS VARCHAR(30)) ORDER BY A.NLANC");
// Keyed by NLANC alone; the read groups rows by NLANC, IE and CREDITO.
SICOM_SQL(SqlGravaTipoAlteracao, "UPDATE DESALD SET TIPO_MS = ? WHERE NLANC = ?");

// ---- step 5
SICOM_SQL(SqlIncluiConta431919700,
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, N1, N2, N3, N4, N5, N6, N7, ESCRITURACAO, "
    "CODIGO_TCE, ENVIADO_TCE, USUARIO) "
    "SELECT '431919700', TITCO, D_C, TIPO, FUNCAO, N1, N2, N3, N4, N5, '431919700', '431919700', "
    "ESCRITURACAO, "
    "CODIGO_TCE, ENVIADO_TCE, 'T' FROM CONPLA_TCE WHERE BALCO = '431910000' "
    "AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE C WHERE C.BALCO = '431919700')");

// ---- step 6
SICOM_SQL(SqlContador,
    "SELECT COALESCE(CONTROLE, '0') AS CONTROLE, MES_INICIO FROM TCE_CONTROLE "
    "WHERE UF = 'MS' AND EMPRESA = ? AND ANO = ? AND TIPO_CONTROLE = ? WITH LOCK");
// The counter as it stands, read back after a given-up commit (no lock: a read-only look).
SICOM_SQL(SqlContadorGravado,
    "SELECT COALESCE(CONTROLE, '0') FROM TCE_CONTROLE "
    "WHERE UF = 'MS' AND EMPRESA = ? AND ANO = ? AND TIPO_CONTROLE = ?");
// A new counter starts at text '0' with the run's month as its first month; step 6 keeps the real
// starting value in memory and writes it at the end of the step.
SICOM_SQL(SqlCriaContador,
    "INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
    "VALUES ('MS', ?, ?, ?, '0', ?)");
// Written for every counter at the end of step 6, moved or not.
SICOM_SQL(SqlGravaContador,
    "UPDATE TCE_CONTROLE SET CONTROLE = ? "
    "WHERE UF = 'MS' AND EMPRESA = ? AND ANO = ? AND TIPO_CONTROLE = ?");
// The month's liquidations without a document number that a counter numbers, in the order
// each counter hands its numbers out: day, commitment, liquidation. The month is a range of days
// (its first and last), which the liquidations' date index serves.
#define SICOM_DOCUMENTOS_DO_MES                                                                              \
    "FROM VIEWLIQ V "                                                                                        \
    "JOIN DESPES E ON E.PKEMP = V.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA "                                 \
    "WHERE D.EMPRESA = ? AND V.DATAE BETWEEN ? AND ? "                                                       \
    "AND V.NUMERODOC IS NULL AND (D.EXTRA = 'N' OR D.BALCO STARTING WITH '3211') AND V.VADEM > 0 "
// The same classes as kClassesDocumento; a kind not listed yields NULL, which never equals a
// counter's class, so such a liquidation is never numbered here.
#define SICOM_CLASSE_DOCUMENTO                                                                               \
    "CASE V.DOC WHEN 'NOTA FISCAL' THEN 1 WHEN 'BILHETE PASSAGEM' THEN 2 WHEN 'CONTRATO' THEN 4 "            \
    "WHEN 'DIÁRIA' THEN 4 WHEN 'RECIBO' THEN 4 WHEN 'OUTROS' THEN 4 WHEN 'FOLHA DE PAGAMEN' THEN 5 END"
// Counts the month's unnumbered liquidations of every kind, so step 6 can end before numbering
// when there are none.
SICOM_SQL(SqlHaDocumentosDoMes, "SELECT COUNT(*) AS N " SICOM_DOCUMENTOS_DO_MES);
// One counter's documents numbered in one statement: the counter's value plus each one's place
// among them. A row matches one class only, so the counters' orders are independent.
SICOM_SQL(SqlNumeraDocumentosDoMes,
    "MERGE INTO VIEWLIQ L USING (SELECT V.PKEMP, V.NUMSUB, "
    "ROW_NUMBER() OVER (ORDER BY V.DATAE, V.PKEMP, V.NUMSUB) AS ORDEM " SICOM_DOCUMENTOS_DO_MES
    "AND " SICOM_CLASSE_DOCUMENTO " = ?) N ON L.PKEMP = N.PKEMP AND L.NUMSUB = N.NUMSUB "
    "WHEN MATCHED THEN UPDATE SET L.NUMERODOC = CAST(CAST(? AS BIGINT) + N.ORDEM AS VARCHAR(20))");
#undef SICOM_DOCUMENTOS_DO_MES
#undef SICOM_CLASSE_DOCUMENTO

// ---- step 7
SICOM_SQL(SqlPrimeiroMesContadores,
    "SELECT FIRST 1 MES_INICIO FROM TCE_CONTROLE WHERE UF = 'MS' AND EMPRESA = ? "
    "AND ANO = ? AND MES_INICIO IS NOT NULL ORDER BY MES_INICIO");
// The earlier months' documents (invoices apart) numbered in one statement: the liquidation's
// commitment, its number and the last ten digits of its first note's number (leading zeros
// dropped, 0 without digits), cut to the last ten characters. The digits are taken one
// character at a time by the recursive part, by code, as a collation may not order them apart.
SICOM_SQL(SqlNumeraDocumentosAnteriores,
    "MERGE INTO VIEWLIQ L USING ("
    "WITH RECURSIVE NOTAS (PKEMP, NUMSUB, NOTA, I, DIGITOS) AS ("
    "SELECT V.PKEMP, V.NUMSUB, "
    "COALESCE((SELECT FIRST 1 N.NOTA FROM NOTA N WHERE N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB ORDER BY "
    "N.ID), '0'), 1, CAST('' AS VARCHAR(1000)) "
    "FROM VIEWLIQ V JOIN DESPES E ON E.PKEMP = V.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = ? AND EXTRACT(MONTH FROM V.DATAE) < ? "
    "AND EXTRACT(YEAR FROM V.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) "
    "AND V.NUMERODOC IS NULL AND D.EXTRA = 'N' AND V.VADEM > 0 AND COALESCE(V.DOC, '') <> 'NOTA FISCAL' "
    "UNION ALL "
    "SELECT PKEMP, NUMSUB, NOTA, I + 1, DIGITOS || IIF(ASCII_VAL(SUBSTRING(NOTA FROM I FOR 1)) BETWEEN 48 "
    "AND "
    "57, SUBSTRING(NOTA FROM I FOR 1), '') FROM NOTAS WHERE I <= CHAR_LENGTH(NOTA)) "
    "SELECT PKEMP, NUMSUB, DIGITOS FROM NOTAS WHERE I = CHAR_LENGTH(NOTA) + 1"
    ") S ON L.PKEMP = S.PKEMP AND L.NUMSUB = S.NUMSUB "
    "WHEN MATCHED THEN UPDATE SET L.NUMERODOC = "
    "RIGHT(S.PKEMP || S.NUMSUB || CAST(CAST('0' || RIGHT(S.DIGITOS, 10) AS BIGINT) AS VARCHAR(20)), 10)");

// ---- step 8
SICOM_SQL(SqlDevolucoesAdiantamento,
    "SELECT DESPES.PKEMP AS PKEMPDA, DESPES.PKEMPA AS PKEMPAD FROM DESPES "
    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE DESPES.TPEM = 'DA' AND DESDIS.EMPRESA = ? "
    "AND DESPES.DATAE BETWEEN ? AND ? "
    "AND DESPES.PKEMP IN (SELECT L.PKEMP FROM VIEWLIQ L WHERE L.NUMERODOC IS NULL) ORDER BY DESPES.PKEMP");
// The advance commitment's first liquidation (lowest NUMSUB), whose document kind and number step
// 8 copies.
SICOM_SQL(
    SqlDocumentoAdiantamento, "SELECT FIRST 1 DOC, NUMERODOC FROM VIEWLIQ WHERE PKEMP = ? ORDER BY NUMSUB");
// Keyed by commitment: every liquidation of the return commitment gets the same document.
SICOM_SQL(SqlGravaDocumentoDevolucao, "UPDATE VIEWLIQ SET DOC = ?, NUMERODOC = ? WHERE PKEMP = ?");

// " 12 " gives 12; "", "abc" or "12a" give a null value, which the queries then match against
// nothing.
QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const qint64 valor = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(valor) : QVariant();
}

// The month's first and last day as the bounds of a range the date indexes serve. The year is the
// database's (CADCLI.MEXER, read at the start of the run). A month or year that is no number or no
// date the database keeps: null bounds, no row, as the month and year taken out of each date
// matched none then.
QVariantList DiasDoMes(const QString& exercicio, int mes)
{
    // The year goes through inteiroOuNulo, so "2024" and " 2024 " are both accepted.
    const QVariant ano = inteiroOuNulo(exercicio);
    // The range check keeps QDate from being built from values it cannot hold.
    if (ano.isNull() || ano.toLongLong() < 1 || ano.toLongLong() > 9999 || mes < 1 || mes > 12)
        return { QVariant(), QVariant() };
    const QDate primeiro(ano.toInt(), mes, 1);
    // For exercicio "2024" and month 2 this gives 2024-02-01 and 2024-02-29, as daysInMonth counts
    // the leap day.
    return { primeiro, QDate(primeiro.year(), mes, primeiro.daysInMonth()) };
}

// The document class of each liquidation document kind.
const std::pair<const char*, int> kClassesDocumento[] = {
    { "NOTA FISCAL", 1 },
    { "BILHETE PASSAGEM", 2 },
    { "CONTRATO", 4 },
    { "DIÁRIA", 4 },
    { "RECIBO", 4 },
    { "OUTROS", 4 },
    { "FOLHA DE PAGAMEN", 5 },
};

// The counters of document numbers with the class they number, in the order they are read and
// written back.
const std::pair<const char*, int> kClassesContador[] = { { "RECIBO", 4 }, { "FOLHA", 5 }, { "CUPOM", 2 } };

// The counters of document numbers, in the order they are read and written back.
struct Contador
{
    // Counter type as stored in TCE_CONTROLE.TIPO_CONTROLE, taken from kClassesContador.
    const char* Tipo;
    // Document class the counter numbers, bound to SICOM_CLASSE_DOCUMENTO in the numbering
    // statement.
    int Classe;
    // Last number handed out; document numbers are this value plus each document's place in the
    // month.
    qint64 Valor = 0;
    // First month the counter numbers; a run for an earlier month leaves the counter alone.
    int MesInicio = 0;
};

// A row or key held by another workstation, waited for until its transaction ends.
bool ConflitoPassageiro(const fb::FbError& erro)
{
    // Lock conflicts and both duplicate-key codes count as passing conflicts; EmTransacao retries
    // only these and rethrows any other database error.
    return ErroDeBloqueio(erro) || erro.HasCode(fb::isc::unique_key_violation)
        || erro.HasCode(fb::isc::no_dup);
}

} // namespace

// "7" gives "0007"; a code that is no integer, such as "ab", is returned trimmed as it is. Used
// only in the subjects shown while a step runs.
QString AjustesBase::EntidadeQuatroDigitos() const
{
    bool ok = false;
    const int codigo = m_parametros.Entidade.trimmed().toInt(&ok);
    return ok ? QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0')) : m_parametros.Entidade.trimmed();
}

AjustesBase::AjustesBase(TConexao& conexao, ParametrosAjuste parametros)
    : m_conexao(conexao)
    , m_parametros(std::move(parametros))
{
}

// Runs one step in a fresh transaction, commits it and leaves at the first success. The step
// function may run several times, so it must read everything again inside the transaction and keep
// no state from a failed turn.
void AjustesBase::EmTransacao(const QString& assunto, const std::function<void(fb::Transaction&)>& passo)
{
    Andamento();
    if (m_assunto)
        m_assunto(assunto);
    // One bound for the whole step: rows another workstation holds are waited for in short
    // turns, each ending in a conflict that names the holder, until the bound has passed. A
    // conflict that ends when the holder commits (the counters it wrote, a key it inserted) is
    // waited for the same way: the step starts again and reads what the holder left.
    QElapsedTimer espera;
    espera.start();
    // The total wait for the step comes from the connection's lock-wait setting, in seconds.
    const qint64 limiteMs = qint64(TConexao::EsperaBloqueioSegundos) * 1000;
    // Duplicate-key conflicts are counted across turns; lock conflicts are not.
    int chavesDuplicadas = 0;
    for (;;) {
        // A copy of TD per turn, so each turn's wait is set afresh.
        TTransactionDesc td = TD;
        const qint64 restanteMs = limiteMs - espera.elapsed();
        // The remaining time is rounded up to whole seconds and cut to between 1 and
        // VoltaEsperaSegundos: 800 ms left gives 1 s, 12 400 ms left gives 13 s unless the cap is
        // smaller.
        td.EsperaBloqueio = int(std::clamp<qint64>((restanteMs + 999) / 1000, 1, VoltaEsperaSegundos));
        QElapsedTimer volta;
        volta.start();
        try {
            // GuardaTransacao owns the transaction; leaving through an exception without Commit
            // ends it, and the next turn starts a new one.
            GuardaTransacao guarda(m_conexao, td);
            passo(guarda.Transacao());
            guarda.Commit();
            break;
        } catch (const fb::FbError& erro) {
            // Any other error, or a conflict after the whole bound has passed, leaves the step and
            // FazAjustes.
            if (!ConflitoPassageiro(erro) || espera.elapsed() >= limiteMs)
                throw;
            // A key another workstation inserted meanwhile is there once it committed: a few
            // turns, not the whole bound.
            if (!ErroDeBloqueio(erro) && ++chavesDuplicadas >= TentativasChaveDuplicada)
                throw;
            // Only lock conflicts report who holds the row; a duplicate key has no holder to name.
            if (ErroDeBloqueio(erro) && m_bloqueio)
                m_bloqueio(QuemBloqueia(m_conexao, erro));
        }
        if (volta.elapsed() < 100)
            QThread::msleep(100); // a conflict raised at once: no busy turns
        Andamento();
    }
    // Clears the subject only after a commit; an exception leaves it as it was.
    if (m_assunto)
        m_assunto(QString());
    Andamento();
}

// Reads every row of leitura, then runs gravacao once for each row whose values function returns a
// list. colunas is called once per step, after the fetch, so it can bind the result's fields
// before the loop moves the cursor.
void AjustesBase::CorrigirLinhas(const QString& assunto, const QString& leitura, const QString& gravacao,
    const std::function<ValoresDaLinha(ClientDataSet&)>& colunas)
{
    EmTransacao(assunto, [&](fb::Transaction& transacao) {
        ClientDataSet linhas;
        fb::FetchSql(transacao, leitura, linhas);
        // With no rows the write statement is never prepared.
        if (linhas.IsEmpty())
            return;
        fb::Statement grava(transacao, gravacao);
        // The returned function reads the current row through fields bound to linhas, so it must
        // be called only while the cursor is on a row.
        const ValoresDaLinha valores = colunas(linhas);
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            Andamento();
            // A row the function cannot correct returns nullopt and keeps its old values; the next
            // run reads it again.
            const std::optional<QVariantList> parametros = valores();
            if (!parametros)
                continue;
            grava.SetParams(*parametros);
            grava.Execute(transacao);
        }
    });
}

// The order matters: step 6 creates the counters with their first month, step 7 runs only in that
// month, and step 8 copies document numbers that steps 6 and 7 may have just written.
void AjustesBase::FazAjustes()
{
    PreencherDadosBancarios();
    UnificarDetalhamento();
    CodificarUnidadesMedida();
    ClassificarAlteracoes();
    IncluirConta431919700();
    NumerarDocumentosDoMes();
    NumerarMesesAnteriores();
    NumerarDevolucoesAdiantamento();
}

// ------------------------------------------------------------------ step 1

AjustesBase::DadosBancarios AjustesBase::DadosBancariosTce(const QString& agencia, const QString& conta)
{
    // The three parts of an account's TCE data, filled from the DESCON agency and account number.
    DadosBancarios dados;
    // Only the first four digits of the agency are kept, then padded by StrZero to four.
    dados.Agencia = StrZero(OnlyDigit(agencia).left(4), 4);
    // The account text after OnlyDigit_Carac, trimmed; its last character is taken as the check
    // digit.
    const QString filtrada = AllTrim(OnlyDigit_Carac(conta));
    dados.Digito = filtrada.right(1);
    // Everything before the check digit, reduced to digits and padded to twelve; an empty account
    // gives an empty digit.
    dados.Conta = StrZero(OnlyDigit(filtrada.left(filtrada.size() - 1)), 12);
    return dados;
}

// Only accounts of classes 0, 1 and 2 without CONTA_XML are read, and only when some CADCLI row
// has the TCE account switch on, so with the switch off no account is touched.
void AjustesBase::PreencherDadosBancarios()
{
    CorrigirLinhas(QStringLiteral("as contas bancárias"), SqlContasSemDadosTce, SqlGravaDadosTce,
        [](ClientDataSet& contas) -> ValoresDaLinha {
            const Field conta = contas.FieldByName(QStringLiteral("CONTA"));
            const Field agencia = contas.FieldByName(QStringLiteral("AGENCIA"));
            return [=]() -> std::optional<QVariantList> {
                const DadosBancarios dados = DadosBancariosTce(agencia.AsString(), conta.AsString());
                // The last value binds the WHERE key, the untouched DESCON account number.
                return QVariantList { dados.Agencia, dados.Conta, dados.Digito, conta.AsString() };
            };
        });
}

// ------------------------------------------------------------------ step 2

void AjustesBase::UnificarDetalhamento()
{
    // Merges each account detail of funding source 2/00/000 in the entity into the account's
    // 1/00/000 detail. The read list is fixed at the start, but the lookups see this transaction's
    // own changes: an account with details 5 and 8 under 2/00/000 and none under 1/00/000 has 5
    // renamed first, and then 8 merged into 5.
    EmTransacao(QStringLiteral("as contas e a trava do diário da entidade ") + EntidadeQuatroDigitos(),
        [this](fb::Transaction& transacao) {
            ClientDataSet origens;
            // An entity code that is no integer binds null and reads no details, so the step does
            // nothing.
            fb::FetchSql(transacao, SqlDetalhesAUnificar, origens, { inteiroOuNulo(m_parametros.Entidade) });
            // Without details to merge, the journal lock is neither read nor touched.
            if (origens.IsEmpty())
                return;

            // The journal lock would refuse the changes to closed months; it is back before the
            // commit, so nobody ever sees the entity unlocked.
            ClientDataSet trava;
            // Read after the details, inside the same transaction, and locked for its whole
            // length.
            fb::FetchSql(transacao, SqlTravaEntidade, trava, { inteiroOuNulo(m_parametros.Entidade) });
            const QVariant dataTrava
                = trava.IsEmpty() ? QVariant() : trava.FieldByName(QStringLiteral("TRAVA")).Value();
            // The entity is treated as locked only when TRAVA holds a value; a missing entity row
            // or a null date leaves the lock alone.
            const bool travada = dataTrava.isValid() && !dataTrava.isNull();
            if (travada)
                fb::ExecuteSql(
                    transacao, SqlGravaTrava, { QVariant(), inteiroOuNulo(m_parametros.Entidade) });

            fb::Statement destino(transacao, SqlDetalheDestino);
            fb::Statement renomeia(transacao, SqlRenomeiaDetalhe);
            fb::Statement soma(transacao, SqlSomaSaldoInicial);
            fb::Statement apaga(transacao, SqlApagaDetalhe);
            // All fourteen move statements are prepared once per step and rebound for each source.
            std::vector<std::unique_ptr<fb::Statement>> referencias;
            for (const SqlRegistrado* sql : kReferenciasDetalhe)
                referencias.push_back(std::make_unique<fb::Statement>(transacao, *sql));

            const Field conta = origens.FieldByName(QStringLiteral("CONTA"));
            const Field contad = origens.FieldByName(QStringLiteral("CONTAD"));
            for (origens.First(); !origens.Eof(); origens.Next()) {
                Andamento();
                const QString numeroConta = conta.AsString();
                const int origem = contad.AsInteger();
                destino.SetParams({ numeroConta });
                // Returns the first row only, the lowest-keyed target.
                const std::optional<QVariantList> alvo = destino.ExecuteSingleRow(transacao);
                if (!alvo) {
                    renomeia.SetParams({ numeroConta, origem });
                    renomeia.Execute(transacao);
                    continue;
                }
                const int chaveDestino = alvo->value(0).toInt();
                // Adds the source balance to the target while the source row still exists; the SQL
                // reads it by (account, source key).
                soma.SetParams({ numeroConta, origem, numeroConta, chaveDestino });
                soma.Execute(transacao);
                // Each referencing table is moved in kReferenciasDetalhe order, all with the same
                // (target, account, source) values.
                for (const auto& referencia : referencias) {
                    referencia->SetParams({ chaveDestino, numeroConta, origem });
                    referencia->Execute(transacao);
                    Andamento();
                }
                apaga.SetParams({ numeroConta, origem });
                apaga.Execute(transacao);
            }

            // Puts back the date read at the start, before the commit.
            if (travada)
                fb::ExecuteSql(transacao, SqlGravaTrava, { dataTrava, inteiroOuNulo(m_parametros.Entidade) });
        });
}

// ------------------------------------------------------------------ step 3

QString AjustesBase::CodigoUnidadeMedida(const QString& descricao, const QString& sigla)
{
    struct Linha
    {
        const char* Codigo;
        std::vector<const char*> Descricoes;
        std::vector<const char*> Siglas;
    };
    // Codes the court takes for units of measure; a code can list several descriptions and
    // symbols. Lookups go in table order, so the first row with a matching text wins.
    static const std::vector<Linha> mapa {
        { "01", { "unidade" }, { "un" } },
        { "02", { "milheiro" }, { "mil" } },
        { "03", { "conjunto" }, { "cj" } },
        { "04", { "porcentagem" }, { "%" } },
        { "05", { "barra" }, { "br" } },
        { "06", { "litro" }, { "l" } },
        { "07", { "mililitro" }, { "ml" } },
        { "11", { "metro" }, { "m" } },
        { "12", { "m²" }, { "m²" } },
        { "13", { "m³" }, { "m³" } },
        { "14", { "centímetro" }, { "cm" } },
        { "15", { "cm³", "centímetro cúbico" }, { "cm³" } },
        { "16", { "decímetro" }, { "dm" } },
        { "17", { "dm³", "decímetro cúbico" }, { "dm³" } },
        { "21", { "quilograma" }, { "kg" } },
        { "22", { "grama" }, { "g" } },
        { "23", { "tonelada" }, { "t" } },
        { "24", { "tonelada por quilometro" }, { "t/km" } },
        { "31", { "quilometro" }, { "km" } },
        { "32", { "hectare" }, { "ha" } },
        { "33", { "quilometro quadrado" }, { "km²" } },
        { "41", { "hora" }, { "h" } },
        { "42", { "minutos" }, { "min" } },
        { "51", { "dia" }, { "d" } },
        { "52", { "semana" }, { "s" } },
        { "53", { "mês" }, { "m" } },
        { "54", { "ano" }, { "a" } },
        { "61", { "real" }, { "r$" } },
        { "62", { "dólar" }, { "u$" } },
        { "99", { "grupo" }, { "gp" } },
    };
    // The description says what the unit is; the symbol decides only when no description
    // matches. Symbol first would give "Mês" with symbol "m" the metre's code.
    const QString d = descricao.trimmed().toLower();
    const QString s = sigla.trimmed().toLower();
    // Description "Mês" with symbol "m" matches "mês" here and gives 53.
    for (const Linha& linha : mapa)
        for (const char* texto : linha.Descricoes)
            if (d == QString::fromUtf8(texto))
                return QString::fromLatin1(linha.Codigo);
    // Description "Metros" with symbol "M" matches no description; the symbol "m" then gives 11,
    // the first row listing it, and never 53.
    for (const Linha& linha : mapa)
        for (const char* texto : linha.Siglas)
            if (s == QString::fromUtf8(texto))
                return QString::fromLatin1(linha.Codigo);
    // No match: the unit keeps a null code.
    return QString();
}

// Only units with a null court code are read; a unit whose description and symbol both fail to
// match is skipped and read again on the next run.
void AjustesBase::CodificarUnidadesMedida()
{
    CorrigirLinhas(QStringLiteral("as unidades de medida"), SqlUnidadesSemCodigo, SqlGravaCodigoUnidade,
        [](ClientDataSet& unidades) -> ValoresDaLinha {
            const Field sigla = unidades.FieldByName(QStringLiteral("SIGLA"));
            const Field descricao = unidades.FieldByName(QStringLiteral("DESCRICAO"));
            return [=]() -> std::optional<QVariantList> {
                const QString codigo = CodigoUnidadeMedida(descricao.AsString(), sigla.AsString());
                // Skipping leaves TCEMT_COD null, as the write statement is not run for this row.
                if (codigo.isEmpty())
                    return std::nullopt;
                return QVariantList { codigo, sigla.AsString() };
            };
        });
}

// ------------------------------------------------------------------ step 4

QString AjustesBase::TipoAlteracao(
    double somaValor, std::optional<double> somaDotacao, std::optional<int> ie, const QString& credito)
{
    // Amounts are compared in cents, as the suite compares them.
    const qint64 valor = qRound64(somaValor * 100.0);
    // A null budget sum stays null, so neither credit group below can match; only the annulment or
    // extraordinary type is then possible.
    const std::optional<qint64> dotacao
        = somaDotacao ? std::optional<qint64>(qRound64(*somaDotacao * 100.0)) : std::nullopt;
    // The credit kind is compared trimmed, so "EX " counts as extraordinary.
    const bool extraordinario = credito.trimmed() == QLatin1String("EX");
    const auto indicador = [&](std::initializer_list<int> valores) {
        return ie && std::find(valores.begin(), valores.end(), *ie) != valores.end();
    };
    // Indicator 1 and every indicator from 8 up count as annulment; a null indicator matches
    // nothing.
    const bool anulacao = ie && (*ie == 1 || *ie >= 8);

    // Checked before the extraordinary kind: a sum of -150.00 with indicator 9 gives 09 even when
    // the credit is "EX".
    if (valor < 0 && anulacao)
        return QStringLiteral("09 - Anulação de Dotação Orçamentária");
    // An extraordinary credit takes 11 whatever the budget and indicator, unless the case above
    // matched.
    if (extraordinario)
        return QStringLiteral("11 - Crédito Extraordinário");
    // With a budget above zero, 200.00 with indicator 3 gives 01; indicators 5, 6 and 7 fall
    // through to the empty type.
    if (dotacao && *dotacao > 0) {
        if (indicador({ 3 }))
            return QStringLiteral("01 - Suplementação - Superávit Financeiro");
        if (indicador({ 2 }))
            return QStringLiteral("02 - Suplementação - Excesso de Arrecadação");
        if (anulacao)
            return QStringLiteral("03 - Suplementação - Anulação de Dotações");
        if (indicador({ 4 }))
            return QStringLiteral("04 - Suplementação - Operação de Crédito");
    }
    // A budget of exactly zero cents selects the special-credit types: 200.00 with indicator 2
    // gives 06.
    if (dotacao && *dotacao == 0) {
        if (indicador({ 3 }))
            return QStringLiteral("05 - Créditos Especiais - Superávit Financeiro");
        if (indicador({ 2 }))
            return QStringLiteral("06 - Créditos Especiais - Excesso de Arrecadação");
        if (anulacao)
            return QStringLiteral("07 - Créditos Especiais - Anulação de Dotações");
        if (indicador({ 4 }))
            return QStringLiteral("08 - Créditos Especiais - Operação de Crédito");
    }
    return QString(); // computed once: the empty type is not computed again
}

// Every grouped row gets a type, empty or not, so TIPO_MS is no longer null and the row is not
// read again.
void AjustesBase::ClassificarAlteracoes()
{
    CorrigirLinhas(QStringLiteral("as alterações orçamentárias"), SqlAlteracoesSemTipo, SqlGravaTipoAlteracao,
        [](ClientDataSet& alteracoes) -> ValoresDaLinha {
            const Field nlanc = alteracoes.FieldByName(QStringLiteral("NLANC"));
            const Field valor = alteracoes.FieldByName(QStringLiteral("VALOR"));
            const Field ie = alteracoes.FieldByName(QStringLiteral("IE"));
            const Field dotac = alteracoes.FieldByName(QStringLiteral("DOTAC"));
            const Field credito = alteracoes.FieldByName(QStringLiteral("CREDITO"));
            return [=]() -> std::optional<QVariantList> {
                // Null budget and indicator columns are passed as nullopt, not 0; a 0 budget would
                // select the special-credit types.
                const QString tipo = TipoAlteracao(valor.AsFloat(),
                    dotac.IsNull() ? std::nullopt : std::optional<double>(dotac.AsFloat()),
                    ie.IsNull() ? std::nullopt : std::optional<int>(ie.AsInteger()), credito.AsString());
                return QVariantList { tipo, nlanc.AsInteger() };
            };
        });
}

// ------------------------------------------------------------------ step 5

void AjustesBase::IncluirConta431919700()
{
    // The insert copies account 431910000 under code 431919700 only when that code is absent, so
    // running it again adds nothing, and without the source account nothing is inserted.
    EmTransacao(QStringLiteral("o plano de contas"),
        [](fb::Transaction& transacao) { fb::ExecuteSql(transacao, SqlIncluiConta431919700); });
}

// ------------------------------------------------------------------ step 6

int AjustesBase::ClasseDocumento(const QString& doc)
{
    // Trailing blanks are cut before matching, as the kinds are matched in full.
    const QString tipo = RTrim(doc);
    for (const auto& [nome, classe] : kClassesDocumento)
        if (tipo == QString::fromUtf8(nome))
            return classe;
    // A kind not listed gives class 0, which no counter numbers.
    return 0;
}

// Gives RECIBO, FOLHA, CUPOM, the kClassesContador order.
QStringList AjustesBase::TiposDeContador()
{
    QStringList tipos;
    for (const auto& [tipo, classe] : kClassesContador)
        tipos << QString::fromLatin1(tipo);
    return tipos;
}

// "RECIBO" gives CONTRATO, DIÁRIA, RECIBO and OUTROS (class 4), "CUPOM" gives BILHETE PASSAGEM and
// "FOLHA" gives FOLHA DE PAGAMEN; any other type, or NOTA FISCAL's class 1, gives an empty list.
QStringList AjustesBase::DocumentosDoContador(const QString& tipoControle)
{
    QStringList documentos;
    for (const auto& [tipo, classe] : kClassesContador) {
        // Matched trimmed against the type, so " RECIBO " is the RECIBO counter.
        if (tipoControle.trimmed() != QLatin1String(tipo))
            continue;
        for (const auto& [nome, classeDocumento] : kClassesDocumento)
            if (classeDocumento == classe)
                documentos << QString::fromUtf8(nome);
    }
    return documentos;
}

qint64 AjustesBase::ValorDoContador(const QString& controle, const QString& entidade, const QString& tipo)
{
    // A counter read as 0 would number the month's documents again from the first number, so
    // anything but digits stops the step (rolled back) and the run.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,18}$"));
    // One to eighteen digits always fit a qint64: "2400000012" is read as it is, while "", "-5" or
    // "12a" throw.
    if (digitos.match(controle.trimmed()).hasMatch())
        return controle.trimmed().toLongLong();
    throw ErroCorrigivel(QStringLiteral(
        "O contador de documentos \"%1\" da entidade %2 não é um número inteiro: \"%3\".\n"
        "Corrija o último número em Cadastros > Controle de Documentos > Controle (somente dígitos) "
        "e gere novamente.")
                             .arg(tipo, entidade.trimmed(), controle)
                             .toStdString());
}

// Reads and locks the three counters, numbers the month's unnumbered liquidations of each
// counter's class, and writes every counter back, all in one transaction.
void AjustesBase::NumerarDocumentosDoMes()
{
    // Without a month, steps 6 to 8 do nothing.
    if (m_parametros.Mes.trimmed().isEmpty())
        return;
    const int mes = m_parametros.Mes.toInt();
    const QVariant entidade = inteiroOuNulo(m_parametros.Entidade);
    const QVariant ano = inteiroOuNulo(m_parametros.Exercicio);
    const QVariantList dias = DiasDoMes(m_parametros.Exercicio, mes);

    // Another workstation numbering the same entity holds the counters until it commits; this
    // one then reads its counters again from the start (within the step's one bound).
    EmTransacao(QStringLiteral("o controle de documentos da entidade ") + EntidadeQuatroDigitos(),
        [&](fb::Transaction& transacao) {
            // Rebuilt on each turn, so a retry never reuses values from a rolled-back turn.
            std::vector<Contador> contadores;
            for (const auto& [tipo, classe] : kClassesContador)
                contadores.push_back({ tipo, classe });
            for (Contador& contador : contadores) {
                Andamento();
                const QString tipo = QString::fromLatin1(contador.Tipo);
                ClientDataSet linha;
                // Counters are locked in the fixed kClassesContador order, so workstations
                // numbering the same entity wait in the same order.
                fb::FetchSql(transacao, SqlContador, linha, { entidade, ano, tipo });
                if (!linha.IsEmpty()) {
                    contador.Valor = ValorDoContador(linha.FieldByName(QStringLiteral("CONTROLE")).AsString(),
                        m_parametros.Entidade, tipo);
                    contador.MesInicio = linha.FieldByName(QStringLiteral("MES_INICIO")).AsInteger();
                    continue;
                }
                // A missing counter is created with the run's month as its first month, then read
                // again to lock the new row.
                fb::ExecuteSql(transacao, SqlCriaContador, { entidade, ano, tipo, mes });
                fb::FetchSql(transacao, SqlContador, linha, { entidade, ano, tipo }); // now locked
                // The first value is the year's last two digits followed by eight zeros: "2024"
                // gives 2400000000, so the first document numbered is 2400000001.
                contador.Valor = (Right(m_parametros.Exercicio, 2) + QStringLiteral("00000000")).toLongLong();
                contador.MesInicio = mes;
            }

            ClientDataSet documentos;
            fb::FetchSql(transacao, SqlHaDocumentosDoMes, documentos, QVariantList { entidade } + dias);
            // Ends the step before any counter is moved or written.
            if (documentos.FieldByName(QStringLiteral("N")).AsInteger() == 0)
                return; // the counters keep what they hold
            // One statement per counter, whatever the month's size.
            std::vector<std::pair<QString, std::pair<qint64, qint64>>> movidos; // counter: before, after
            for (Contador& contador : contadores) {
                // A counter whose first month is later than the run's month numbers nothing and
                // keeps its value.
                if (mes < contador.MesInicio)
                    continue;
                const qint64 antes = contador.Valor;
                // ExecuteSql's result is taken as the number of documents numbered: a counter at
                // 2400000000 numbering three documents gives them 2400000001 to 2400000003,
                // ordered by date, commitment and liquidation, and ends at 2400000003.
                contador.Valor += fb::ExecuteSql(transacao, SqlNumeraDocumentosDoMes,
                    QVariantList { entidade } + dias + QVariantList { contador.Classe, contador.Valor });
                if (contador.Valor != antes)
                    movidos.push_back({ QString::fromLatin1(contador.Tipo), { antes, contador.Valor } });
                Andamento();
            }
            // Every counter is written, including ones that did not move and ones just created.
            fb::Statement gravaContador(transacao, SqlGravaContador);
            for (const Contador& contador : contadores) {
                gravaContador.SetParams(
                    { QString::number(contador.Valor), entidade, ano, QString::fromLatin1(contador.Tipo) });
                gravaContador.Execute(transacao);
            }
            // A commit given up while the server had it is read back by the counters it moved:
            // at the new value the numbers were given, at the old one they were not.
            m_conexao.ConferirGravacaoCom(
                [movidos, entidade, ano](fb::Transaction& leitura) -> std::optional<bool> {
                    // True when every moved counter reads its new value, false when every one
                    // reads its old value, and nullopt for any other value or a mix of the two.
                    std::optional<bool> gravado;
                    for (const auto& [tipo, valores] : movidos) {
                        fb::Statement consulta(leitura, SqlContadorGravado);
                        consulta.SetParams({ entidade, ano, tipo });
                        const qint64 agora = consulta.ExecuteSingleRow(leitura)
                                                 .value_or(QVariantList {})
                                                 .value(0)
                                                 .toString()
                                                 .toLongLong();
                        // A missing row reads as 0, which matches neither value unless one of them
                        // is 0.
                        const std::optional<bool> este = agora == valores.second ? std::optional<bool>(true)
                            : agora == valores.first                             ? std::optional<bool>(false)
                                                                                 : std::nullopt;
                        if (!este || (gravado && *gravado != *este))
                            return std::nullopt;
                        gravado = este;
                    }
                    // With no moved counters nothing is set, and the answer is nullopt.
                    return gravado;
                });
        });
}

// ------------------------------------------------------------------ step 7

QString AjustesBase::NumeroDocumentoAnterior(const QString& nota, const QString& pkemp, const QString& numsub)
{
    // The same number the step 7 statement builds: digits of the note, last ten kept, leading
    // zeros dropped; with pkemp "15", numsub "2" and note digits "001234" the number is 1234 and
    // the result "1521234".
    const QString numeroNota = QString::number(StrZero(Right(OnlyDigit(nota), 10), 10).toLongLong());
    // Longer values keep the last ten characters: pkemp "123456", numsub "7", note 98765 give
    // "123456798765", cut to "3456798765".
    return Right(pkemp + numsub + numeroNota, 10);
}

// Numbers the budget liquidations of the months before the counters' first month in the database's
// year, apart from invoices, without using a counter.
void AjustesBase::NumerarMesesAnteriores()
{
    if (m_parametros.Mes.trimmed().isEmpty())
        return;
    const int mes = m_parametros.Mes.toInt();
    const QVariant entidade = inteiroOuNulo(m_parametros.Entidade);
    EmTransacao(QStringLiteral("os documentos dos meses anteriores da entidade ") + EntidadeQuatroDigitos(),
        [&](fb::Transaction& transacao) {
            ClientDataSet primeiro;
            fb::FetchSql(transacao, SqlPrimeiroMesContadores, primeiro,
                { entidade, inteiroOuNulo(m_parametros.Exercicio) });
            const int mesInicio
                = primeiro.IsEmpty() ? 0 : primeiro.FieldByName(QStringLiteral("MES_INICIO")).AsInteger();
            // Runs only in the counters' first month, so earlier months are numbered once; with no
            // counter, or none with a first month, nothing is done.
            if (mesInicio == 0 || mesInicio != mes)
                return;
            // Months are compared with the run's month, and the year is CADCLI.MEXER, not the
            // run's exercise.
            fb::ExecuteSql(transacao, SqlNumeraDocumentosAnteriores, { entidade, mes });
        });
}

// ------------------------------------------------------------------ step 8

void AjustesBase::NumerarDevolucoesAdiantamento()
{
    if (m_parametros.Mes.trimmed().isEmpty())
        return;
    // For each advance-return commitment of the entity in the month that still has an unnumbered
    // liquidation, copies the document kind and number of its advance's first liquidation.
    EmTransacao(QStringLiteral("as devoluções de adiantamento da entidade ") + EntidadeQuatroDigitos(),
        [&](fb::Transaction& transacao) {
            ClientDataSet devolucoes;
            const int mes = m_parametros.Mes.toInt();
            // Bound as entity, first day, last day, matching the statement's three markers.
            fb::FetchSql(transacao, SqlDevolucoesAdiantamento, devolucoes,
                QVariantList { inteiroOuNulo(m_parametros.Entidade) }
                    + DiasDoMes(m_parametros.Exercicio, mes));
            if (devolucoes.IsEmpty())
                return;
            fb::Statement adiantamento(transacao, SqlDocumentoAdiantamento);
            fb::Statement grava(transacao, SqlGravaDocumentoDevolucao);
            const Field devolucao = devolucoes.FieldByName(QStringLiteral("PKEMPDA"));
            const Field adiantado = devolucoes.FieldByName(QStringLiteral("PKEMPAD"));
            for (devolucoes.First(); !devolucoes.Eof(); devolucoes.Next()) {
                Andamento();
                // A return without an advance commitment is left as it is.
                if (adiantado.IsNull())
                    continue;
                adiantamento.SetParams({ adiantado.AsInteger() });
                const std::optional<QVariantList> documento = adiantamento.ExecuteSingleRow(transacao);
                // An advance with no liquidation, or whose first liquidation has no number or only
                // blanks, gives nothing to copy; the return stays unnumbered and is read again on
                // the next run.
                if (!documento || documento->value(1).isNull() || Empty(documento->value(1).toString()))
                    continue;
                // Writes every liquidation of the return commitment, including any that already
                // had a number.
                grava.SetParams({ documento->value(0), documento->value(1), devolucao.AsInteger() });
                grava.Execute(transacao);
            }
        });
}

} // namespace sicom
