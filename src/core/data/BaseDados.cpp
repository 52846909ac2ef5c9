/*
 * Wraps a database client connection (TConexao) that holds at most one current transaction. It
 * also holds query datasets (SqlDataSet) that prepare, fetch, execute and apply their pending
 * changes through that connection, the data module TDM with its named datasets, and a save
 * convention built on GuardaTransacao and AplicarEmTransacao. Datasets do their work through
 * TConexao::Run, which joins the open transaction or makes and commits one of its own. Rows
 * applied inside an open transaction are accepted in their datasets only when it commits; a
 * rollback, close or lost link forgets them, so they stay pending. A commit whose outcome the
 * server did not report is settled by reading the rows back, and a lost link is dropped so the
 * next call connects again.
 */
#include "core/data/BaseDados.h"
#include "core/data/ContagemConsultas.h"
#include "core/data/EsperaBanco.h"
#include "core/data/TraducaoErros.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/CommitOutcomeUnknown.h"
#include "core/data/Connection.h"
#include "core/data/EsperaVisivel.h"
#include "core/data/FbApply.h"
#include "core/data/FbError.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/WaitGivenUp.h"
#include "core/data/WhileWaiting.h"

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sicom {

namespace {

SICOM_SQL(SqlConfiguracaoMunicipio,
    "select Cod_Munic,ContaTce, TCEMS_Zipar, TCEMS_Dotacao, TCEMS_RegAoc, TCEMS_Licitacao, "
    "TCEMS_PlanoConta, TCEMS_FornContrato, TCEMS_Extra from cadcli");
// Every link code with its group's name; the left join keeps codes whose group row is missing.
// Ordered by group, then code.
SICOM_SQL(SqlVinculos,
    "select VINCODIGO.VINGRUPO, VINGRUPO.VINGRUPONOME, VINCODIGO.VINCODIGO, "
    "VINCODIGO.VINCODIGONOME from VINCODIGO left join VINGRUPO on "
    "VINCODIGO.VINGRUPO=VINGRUPO.VINGRUPO order by VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO");

} // namespace

TTransactionDesc TD;
// A read-only snapshot, so everything read under it comes from one consistent view of the data.
const TTransactionDesc TDLeituraRemessa { 2, fb::Isolation::ReadOnlySnapshot };
// Failure count of the last AplicarEmTransacao: what ApplyUpdates returned, or 1 when it raised.
int Erros = 0;
// The global module; TDM's destructor clears it, and DescartarPendentes rolls back through it.
TDM* DM = nullptr;

namespace {

// Commands that define or run procedural code; their text is not searched for named parameters, so
// they get no slots.
bool carriesPsqlBody(const QString& sql)
{
    static const QRegularExpression psql(
        QStringLiteral("^\\s*(CREATE|ALTER|RECREATE|DECLARE|EXECUTE\\s+BLOCK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return psql.match(sql).hasMatch();
}

// Parameter slots of a command text, as the prepared statement numbers them.
QStringList slotNames(const QString& sql)
{
    QStringList names;
    if (carriesPsqlBody(sql))
        return names;
    // An empty name is kept at every place it appears; a repeated name, compared without case, is
    // kept once at its first place, so ":X ... :x" gives one slot.
    for (const QString& name : fb::TranslateNamedParams(sql).names)
        if (name.isEmpty() || !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    return names;
}

} // namespace

// ================================================================ TConexao

TConexao::TConexao(BeforeConnect beforeConnect)
    : m_beforeConnect(std::move(beforeConnect))
{
}

TConexao::~TConexao()
{
    // Closing also drops the deferred accepts and releases the transaction.
    Close();
}

bool TConexao::Connected() const
{
    return m_connection && m_connection->Connected();
}

void TConexao::Open()
{
    // Already connected: the settings are not fetched again, so a changed override takes effect
    // only after Close.
    if (Connected())
        return;
    // The settings are asked for on each new connection, so TDM's override and ExercicioAtual
    // follow the latest BeforeConnect.
    m_settings = m_beforeConnect();
    fb::ConnectParams params;
    params.database = m_settings.database;
    params.user = m_settings.user;
    params.password = m_settings.password;
    params.clientLibrary = m_settings.clientLibrary;
    auto connection = std::make_unique<fb::Connection>();
    // Opened before anything is replaced: a failed open raises and leaves the old transaction and
    // deferred accepts untouched.
    connection->Open(params);
    m_transaction.reset();
    m_deferred.clear();
    m_connection = std::move(connection);
    // Bumped on each connection made, so statements prepared on an earlier one are prepared again
    // (PreparedStatement compares it).
    ++m_generation;
}

void TConexao::Close()
{
    // Rows applied in a transaction that closes uncommitted are not accepted; they stay pending in
    // their datasets.
    m_deferred.clear();
    m_conferencia = nullptr;
    // Closing ends whatever the server does (the program's exit closes too): a rollback the
    // server does not answer is left to it, as is the detach (fb::Connection::Close).
    if (m_connection && fb::IsRemoteDatabase(m_connection->Params().database)) {
        try {
            // A failure within the deadline is swallowed so the close goes on and the connection
            // is still released.
            fb::WithinDeadline(fb::Connection::CloseDeadlineMilliseconds, [&] { m_transaction.reset(); });
        } catch (const fb::FbError&) {
        }
    }
    m_transaction.reset();
    if (m_connection)
        m_connection->Close();
    m_connection.reset();
}

fb::Connection& TConexao::Handle()
{
    // Connects on demand, so callers may use the handle without calling Open first.
    Open();
    return *m_connection;
}

bool TConexao::InTransaction() const
{
    // Holding a transaction object is not enough; it must still be Active.
    return m_transaction && m_transaction->Active();
}

fb::Transaction& TConexao::CurrentTransaction()
{
    if (!InTransaction())
        throw fb::FbError(QStringLiteral("Nenhuma transação ativa na conexão com a base de dados."));
    return *m_transaction;
}

void TConexao::StartTransaction(const TTransactionDesc& td)
{
    // One transaction per connection: a second start is refused, not joined (GuardaTransacao's
    // AdotarAtiva joins instead).
    if (InTransaction())
        throw fb::FbError(QStringLiteral("Já existe uma transação ativa na conexão com a base de dados."));
    // A descriptor with no lock wait of its own (0 or less) falls back to EsperaBloqueioSegundos.
    m_transaction = NewTransaction(
        td.EsperaBloqueio > 0 ? td.EsperaBloqueio : EsperaBloqueioSegundos, td.IsolationLevel);
}

std::unique_ptr<fb::Transaction> TConexao::NewTransaction(int lockTimeoutSeconds, fb::Isolation isolation)
{
    // Noted before Handle() may connect: only a connection that existed before is worth a retry.
    const bool connected = Connected();
    try {
        return std::make_unique<fb::Transaction>(Handle(), true, lockTimeoutSeconds, isolation);
    } catch (const fb::FbError& error) {
        // An open connection may have been lost while idle: it is dropped and one fresh connection
        // is tried below. Errors other than a lost link go straight up.
        if (!error.IsConnectionLost())
            throw;
        DropLostConnection();
        if (!connected)
            throw; // a connection just made: the server is really out of reach
    }
    try {
        return std::make_unique<fb::Transaction>(Handle(), true, lockTimeoutSeconds, isolation);
    } catch (const fb::FbError& error) {
        // The second failure is final; a lost link is still dropped so the next call reconnects.
        if (error.IsConnectionLost())
            DropLostConnection();
        throw;
    }
}

void TConexao::Commit(const TTransactionDesc&)
{
    if (!InTransaction())
        throw fb::FbError(QStringLiteral("Nenhuma transação ativa para confirmar."));
    try {
        m_transaction->Commit();
    } catch (const fb::CommitOutcomeUnknown& incerto) {
        // Returns when the rows are in the database.
        const std::map<SqlDataSet*, QList<int>> aplicadas = m_deferred;
        const Conferencia conferencia = m_conferencia;
        ConfirmacaoIncerta(incerto, aplicadas, conferencia);
        m_deferred = aplicadas; // accepted below
    } catch (const fb::FbError& error) {
        if (error.IsConnectionLost())
            DropLostConnection();
        throw;
    }
    // Reached only after a commit that succeeded or was confirmed by reading back. The map is
    // moved out and cleared before the datasets accept their rows.
    m_transaction.reset();
    m_conferencia = nullptr;
    auto deferred = std::move(m_deferred);
    m_deferred.clear();
    for (auto& [dataSet, rowIds] : deferred)
        for (int rowId : rowIds)
            dataSet->AcceptChange(rowId);
}

void TConexao::ConfirmacaoIncerta(const fb::CommitOutcomeUnknown& incerto,
    const std::map<SqlDataSet*, QList<int>>& aplicadas, const Conferencia& conferencia)
{
    // The commit's link is in doubt, so it is dropped and the check runs on a new connection.
    DropLostConnection();
    std::optional<bool> gravada;
    try {
        // The reading is a wait like any other: shown, and it can be given up again.
        const EsperaVisivel espera(*this);
        // Lock wait 0 is passed straight to the transaction; the EsperaBloqueioSegundos fallback
        // of StartTransaction is not applied here.
        const std::unique_ptr<fb::Transaction> leitura = NewTransaction(0, fb::Isolation::ReadOnlySnapshot);
        // The caller's check goes first; then datasets are asked in turn about their first applied
        // row. A nullopt lets the next one try; a true or false ends the loop.
        if (conferencia)
            gravada = conferencia(*leitura);
        // One row tells for the whole transaction: a commit is all or nothing.
        for (auto it = aplicadas.begin(); !gravada && it != aplicadas.end(); ++it)
            if (!it->second.isEmpty())
                gravada = it->first->ChangeInDatabase(*leitura, it->second.first());
    } catch (const std::exception&) {
        gravada.reset(); // the server still does not answer, or the reading was given up
    }
    // True returns as if the commit had succeeded; false means nothing was written; no answer
    // raises CommitOutcomeUnknown again with a message saying the outcome is unknown.
    if (gravada == true)
        return;
    if (gravada == false) {
        // Nothing written: a stop that is not the user's "Desistir" (a run's "Fechar") goes on
        // as it came.
        if (incerto.Cause()) {
            try {
                // A cause other than WaitGivenUp leaves the rethrow unchanged; only a given-up
                // wait falls through to the Portuguese WaitGivenUp below.
                std::rethrow_exception(incerto.Cause());
            } catch (const fb::WaitGivenUp&) {
            }
        }
        throw fb::WaitGivenUp(
            MensagemConfirmacaoDesistida(incerto.Interruption(), DesfechoGravacao::NaoGravada),
            incerto.Interruption());
    }
    throw fb::CommitOutcomeUnknown(
        MensagemConfirmacaoDesistida(incerto.Interruption(), DesfechoGravacao::Desconhecido),
        incerto.Interruption());
}

void TConexao::Rollback(const TTransactionDesc&)
{
    m_deferred.clear(); // those changes stay pending in their datasets
    m_conferencia = nullptr;
    if (!m_transaction)
        return;
    // Moved out first, so the connection holds no transaction even when the rollback raises.
    auto transaction = std::move(m_transaction);
    try {
        transaction->Rollback();
    } catch (const fb::FbError& error) {
        if (error.IsConnectionLost())
            DropLostConnection();
        throw;
    }
}

void TConexao::DropLostConnection()
{
    // Clears everything tied to the lost link; the next Handle() or Open connects again.
    m_deferred.clear();
    m_conferencia = nullptr;
    if (m_connection)
        m_connection->Abandon();
    m_transaction.reset();
    m_connection.reset();
}

namespace {
// Counts calls to Run only; ApplyUpdates without an open transaction does not go through Run.
std::atomic<quint64> g_consultas { 0 };
} // namespace

quint64 ConsultasAoBanco()
{
    return g_consultas.load();
}

void TConexao::Run(const std::function<void(fb::Transaction&)>& work)
{
    ++g_consultas;
    const EsperaVisivel espera(*this);
    try {
        // Inside the caller's transaction: the work joins it, and the caller commits or rolls
        // back.
        if (InTransaction()) {
            work(*m_transaction);
            return;
        }
        // A transaction of its own, committed only when the work returns; when the work raises it
        // is released uncommitted.
        const std::unique_ptr<fb::Transaction> transaction = NewTransaction();
        work(*transaction);
        transaction->Commit();
    } catch (const fb::FbError& error) {
        if (error.IsConnectionLost())
            DropLostConnection();
        throw;
    }
}

qint64 TConexao::ExecuteDirect(const QString& sql, const QVariantList& params)
{
    qint64 affected = 0;
    Run([&](fb::Transaction& transaction) { affected = fb::ExecuteSql(transaction, sql, params); });
    return affected;
}

void TConexao::DeferAccept(SqlDataSet* dataSet, const QList<int>& rowIds)
{
    // Appended, so two applies in one transaction are both accepted at commit.
    m_deferred[dataSet].append(rowIds);
}

void TConexao::ForgetDataSet(SqlDataSet* dataSet)
{
    // Called when a dataset is reopened, executed again or destroyed, so Commit never reaches rows
    // that were replaced or a dataset that is gone.
    m_deferred.erase(dataSet);
}

// ================================================================ SqlDataSet

SqlDataSet::SqlDataSet(TConexao& connection, const QString& name, const QString& commandText)
    : ClientDataSet(name)
    , CommandText(commandText)
    , m_connection(connection)
{
}

SqlDataSet::~SqlDataSet()
{
    m_connection.ForgetDataSet(this);
}

void SqlDataSet::SyncParams()
{
    // Parsed again only when CommandText changed; a new text resets every value, the same text
    // keeps the values set before.
    if (m_paramsParsed && m_paramsText == CommandText)
        return;
    QList<SqlParam> params;
    for (const QString& name : slotNames(CommandText)) {
        SqlParam param;
        param.m_name = name;
        params.append(param);
    }
    m_params = params;
    m_paramsText = CommandText;
    m_paramsParsed = true;
}

SqlParam& SqlDataSet::ParamByName(const QString& name)
{
    SyncParams();
    for (SqlParam& param : m_params)
        if (param.m_name.compare(name, Qt::CaseInsensitive) == 0)
            return param;
    throw DataSetError(QStringLiteral("Parâmetro \"%1\" não encontrado em %2.").arg(name, Name()));
}

QList<SqlParam>& SqlDataSet::Params()
{
    SyncParams();
    return m_params;
}

void SqlDataSet::SetParams(const QVariantList& values)
{
    SyncParams();
    // Values are positional, in slot order: a command using :A twice and :B takes two values.
    if (values.size() != m_params.size())
        throw DataSetError(QStringLiteral("%1 espera %2 parâmetro(s), mas recebeu %3.")
                               .arg(Name())
                               .arg(m_params.size())
                               .arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        m_params[i].m_value = values[i];
}

QVariantList SqlDataSet::ParamValues() const
{
    QVariantList values;
    for (const SqlParam& param : m_params)
        values.append(param.m_value);
    return values;
}

fb::Statement& SqlDataSet::PreparedStatement(fb::Transaction& transaction)
{
    if (CommandText.trimmed().isEmpty())
        throw DataSetError(QStringLiteral("Nenhum comando SQL definido em %1.").arg(Name()));
    // Prepared again when the text changed, the connection is a newer one (Generation) or the
    // statement is no longer valid; otherwise the earlier preparation is reused.
    if (!m_statement || m_statementText != CommandText || m_statementGeneration != m_connection.Generation()
        || !m_statement->Valid()) {
        m_statement.reset();
        m_statement = std::make_unique<fb::Statement>(transaction, CommandText);
        m_statementText = CommandText;
        m_statementGeneration = m_connection.Generation();
    }
    SyncParams();
    // Values are bound on every call, so ParamByName changes made since the last run take effect.
    m_statement->SetParams(ParamValues());
    return *m_statement;
}

void SqlDataSet::Open()
{
    // Rows waiting for a commit are forgotten first: their ids would not match the rows fetched
    // again.
    ClientDataSet::Close();
    m_connection.ForgetDataSet(this);
    m_connection.Run([&](fb::Transaction& transaction) {
        fb::Statement& statement = PreparedStatement(transaction);
        // A command that returns no rows is refused after preparing, without executing it.
        if (!statement.ReturnsRows())
            throw DataSetError(QStringLiteral("O comando de %1 não retorna registros.").arg(Name()));
        statement.Fetch(transaction, *this);
    });
}

void SqlDataSet::Open(const QString& sql, const QVariantList& params)
{
    CommandText = sql;
    SetParams(params);
    Open();
}

qint64 SqlDataSet::Execute()
{
    ClientDataSet::Close();
    m_connection.ForgetDataSet(this);
    qint64 affected = 0;
    m_connection.Run([&](fb::Transaction& transaction) {
        affected = PreparedStatement(transaction).Execute(transaction);
    });
    return affected;
}

qint64 SqlDataSet::Execute(const QString& sql, const QVariantList& params)
{
    CommandText = sql;
    SetParams(params);
    return Execute();
}

void SqlDataSet::Refresh()
{
    Open();
}

QString SqlDataSet::UpdateTable() const
{
    // An update table that was set wins; otherwise the first table the command names.
    return m_updateTable.isEmpty() ? FirstTableOf(CommandText) : m_updateTable;
}

int SqlDataSet::ApplyUpdates(int maxErrors)
{
    m_lastApplyErrors.clear();
    // Nothing pending: the connection is not touched and no errors are reported.
    if (ChangeCount() == 0)
        return 0;
    fb::ApplyOptions options;
    options.table = UpdateTable();
    options.keyFields = m_keyFields;
    options.maxErrors = maxErrors;
    // ApplyChanges does not accept rows itself; acceptance waits for the commit, below or through
    // DeferAccept.
    options.acceptApplied = false;
    if (options.table.isEmpty())
        throw DataSetError(
            QStringLiteral("Não foi possível determinar a tabela de %1 para gravar as alterações.")
                .arg(Name()));

    fb::ApplyResult result;
    auto apply = [&](fb::Transaction& transaction) {
        // Key fields that were not set come from the table's primary key, read on the applying
        // transaction.
        if (options.keyFields.isEmpty())
            options.keyFields = fb::PrimaryKeyFields(transaction, options.table);
        result = fb::ApplyChanges(transaction, *this, options);
    };

    if (m_connection.InTransaction()) {
        // Accepted when the caller commits; after a rollback they are still pending.
        m_connection.Run(apply);
        m_connection.DeferAccept(this, result.appliedRowIds);
    } else {
        // On its own: too many failures undo every row, as nothing would be half written.
        const EsperaVisivel espera(m_connection);
        try {
            const std::unique_ptr<fb::Transaction> transaction = m_connection.NewTransaction();
            apply(*transaction);
            // A stopped apply is rolled back, so no row is accepted and all stay pending;
            // result.failed is still returned.
            if (result.stopped) {
                transaction->Rollback();
            } else {
                try {
                    transaction->Commit();
                } catch (const fb::CommitOutcomeUnknown& incerto) {
                    // Returns when the rows are in the database, else says what became of them.
                    m_connection.ConfirmacaoIncerta(incerto, { { this, result.appliedRowIds } }, nullptr);
                }
                // Reached only after a commit or a confirmed write; ConfirmacaoIncerta raises in
                // the other cases, skipping the acceptance.
                for (int rowId : result.appliedRowIds)
                    AcceptChange(rowId);
            }
        } catch (const fb::FbError& error) {
            if (error.IsConnectionLost())
                m_connection.Close();
            throw;
        }
    }
    // The reasons are kept for LastApplyErrors; a returned 0 is what AplicarEmTransacao takes as
    // success.
    m_lastApplyErrors = result.errors;
    return result.failed;
}

namespace {

// A value read back against the one written: numbers by value, anything else by its text.
bool MesmoValor(const QVariant& lido, const QVariant& escrito)
{
    // Two nulls are the same; a null and a value are not.
    if (lido.isNull() || escrito.isNull())
        return lido.isNull() == escrito.isNull();
    bool numeroLido = false, numeroEscrito = false;
    // Compared through their text, so "10.50" read back and 10.5 written are the same value.
    const double a = lido.toString().toDouble(&numeroLido);
    const double b = escrito.toString().toDouble(&numeroEscrito);
    if (numeroLido && numeroEscrito)
        return std::abs(a - b) < 1e-9 * std::max(1.0, std::abs(a));
    // Not both numbers: text after trimming, so blank padding read back does not count.
    return lido.toString().trimmed() == escrito.toString().trimmed();
}

} // namespace

std::optional<bool> SqlDataSet::ChangeInDatabase(fb::Transaction& transaction, int rowId)
{
    // A row with no pending change cannot be checked: nullopt.
    const QList<Change> changes = PendingChanges();
    const auto change
        = std::find_if(changes.begin(), changes.end(), [rowId](const Change& c) { return c.rowId == rowId; });
    if (change == changes.end())
        return std::nullopt;
    const QString table = UpdateTable();
    const QStringList keys = m_keyFields.isEmpty() ? fb::PrimaryKeyFields(transaction, table) : m_keyFields;
    // Without a table or a key the row cannot be found again.
    if (table.isEmpty() || keys.isEmpty())
        return std::nullopt;
    // The row is looked for by the key it has if written (a deleted row by its old key).
    const Row& chave = change->status == RowStatus::Deleted ? change->oldValues : change->newValues;
    QStringList condicoes;
    QVariantList valores;
    for (const QString& key : keys) {
        const int indice = FieldIndex(key);
        if (indice < 0)
            return std::nullopt;
        const QVariant valor = chave.value(indice);
        // A key the database gives (a trigger on 0 or NULL) says nothing of the row written.
        if (valor.isNull()
            || (change->status == RowStatus::Inserted && valor.toString() == QStringLiteral("0")))
            return std::nullopt;
        condicoes << fb::QuoteIdentifier(key) + QStringLiteral(" = ?");
        valores << valor;
    }
    // Read through the given transaction, so the answer follows what that transaction sees.
    ClientDataSet lido;
    fb::FetchSql(transaction,
        QStringLiteral("SELECT * FROM %1 WHERE %2")
            .arg(fb::QuoteIdentifier(table), condicoes.join(QStringLiteral(" AND "))),
        lido, valores);
    // A delete is written when no row with the old key is left.
    if (change->status == RowStatus::Deleted)
        return lido.IsEmpty();
    // An insert not found was not written; a modified row not found may have been deleted since,
    // so nothing can be told.
    if (lido.IsEmpty())
        return change->status == RowStatus::Inserted ? std::optional<bool>(false) : std::nullopt;
    // The written fields the table has: all as written, or (a change) all as before.
    bool comoEscrito = true, comoAntes = change->status == RowStatus::Modified;
    for (int i = 0; i < FieldCount(); ++i) {
        const int coluna = lido.FieldIndex(FieldDefs().at(i).name);
        if (coluna < 0)
            continue;
        const QVariant valor = lido.Fields(coluna).Value();
        const QVariant novo = change->newValues.value(i);
        // Nulls an insert left for the database to fill prove nothing.
        if (change->status == RowStatus::Inserted && novo.isNull())
            continue;
        // Fields the change left as they were prove nothing either way.
        if (change->status == RowStatus::Modified && MesmoValor(change->oldValues.value(i), novo))
            continue;
        comoEscrito = comoEscrito && MesmoValor(valor, novo);
        if (change->status == RowStatus::Modified)
            comoAntes = comoAntes && MesmoValor(valor, change->oldValues.value(i));
    }
    if (comoEscrito)
        return true;
    if (comoAntes)
        return false;
    return std::nullopt; // changed since by another workstation
}

void SqlDataSet::OnNewRecord()
{
    if (m_onNewRecord)
        m_onNewRecord(*this);
}

QString FirstTableOf(const QString& sql)
{
    // String literals could hold the words we look for.
    QString text = sql;
    // String literals become '' first: in "where a = 'from x'" the FROM inside the quotes is not
    // matched.
    text.replace(QRegularExpression(QStringLiteral("'([^']|'')*'")), QStringLiteral("''"));
    // The first name after FROM, INTO or a leading UPDATE: "insert into clientes ..." and "update
    // clientes set ..." both give CLIENTES.
    static const QRegularExpression table(
        QStringLiteral("(?:\\bFROM|\\bINTO|^\\s*UPDATE)\\s+(\"(?:[^\"]|\"\")+\"|[A-Za-z_][A-Za-z0-9_$]*)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = table.match(text);
    if (!match.hasMatch())
        return QString();
    const QString name = match.captured(1);
    // Unquoted names are folded to upper case; quoted ones keep their quotes and case.
    return name.startsWith(u'"') ? name : name.toUpper();
}

bool ErroDeBloqueio(const fb::FbError& erro)
{
    // Any of four conflict codes counts: lock conflict, deadlock, update conflict or lock wait
    // timeout.
    return erro.HasCode(fb::isc::lock_conflict) || erro.HasCode(fb::isc::deadlock)
        || erro.HasCode(fb::isc::update_conflict) || erro.HasCode(fb::isc::lock_timeout);
}

std::optional<QString> QuemBloqueia(TConexao& conexao, const fb::FbError& erro)
{
    if (!ErroDeBloqueio(erro))
        return std::nullopt;
    // The engine names the transaction that holds the row; the monitoring tables tell whose it is
    // (an ordinary login sees its own attachments only).
    static const QRegularExpression numero(
        QStringLiteral("concurrent transaction number is (\\d+)"), QRegularExpression::CaseInsensitiveOption);
    // The transaction number comes from the message text; a message without it names no holder.
    const QRegularExpressionMatch achado = numero.match(erro.Message());
    if (!achado.hasMatch())
        return std::nullopt;
    try {
        // Its own read-only transaction, without lock wait, separate from any transaction the
        // connection holds.
        fb::Transaction leitura(conexao.Handle(), true, 0, fb::Isolation::ReadOnlySnapshot);
        ClientDataSet quem;
        fb::FetchSql(leitura,
            QStringLiteral("SELECT TRIM(A.MON$USER), TRIM(A.MON$REMOTE_ADDRESS), TRIM(A.MON$REMOTE_PROCESS), "
                           "T.MON$TIMESTAMP FROM MON$TRANSACTIONS T JOIN MON$ATTACHMENTS A ON "
                           "A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID WHERE T.MON$TRANSACTION_ID = ?"),
            quem, { achado.captured(1).toLongLong() });
        // The holder's attachment cannot be seen, or its transaction is gone: no one to name.
        if (quem.IsEmpty())
            return std::nullopt;
        const auto texto = [&](int i) {
            const QString valor = quem.Fields(i).AsString().trimmed();
            // Empty fields read "(não informado)" rather than leaving a gap in the sentence.
            return valor.isEmpty() ? QStringLiteral("(não informado)") : valor;
        };
        return QStringLiteral("usuário %1, estação %2, programa %3, transação aberta em %4")
            .arg(texto(0), texto(1), texto(2),
                quem.Fields(3).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    } catch (const std::exception&) {
        return std::nullopt; // the holder is told when it can be; the error itself still is
    }
}

// ================================================================ TDM

TDM::TDM(std::optional<ConnectionSettings> settings)
    : Conexao([this] { return BeforeConnect(); })
    , CdsAux(Conexao, QStringLiteral("CdsAux"))
    , CdsAux2(Conexao, QStringLiteral("CdsAux2"))
    , CdsAux3(Conexao, QStringLiteral("CdsAux3"))
    , CdsAux4(Conexao, QStringLiteral("CdsAux4"))
    , CdsAux5(Conexao, QStringLiteral("CdsAux5"))
    , CdsAux6(Conexao, QStringLiteral("CdsAux6"))
    , CdsAux7(Conexao, QStringLiteral("CdsAux7"))
    , CdsGerarLnc(Conexao, QStringLiteral("CdsGerarLnc"))
    , CdsGerarLnc2(Conexao, QStringLiteral("CdsGerarLnc2"))
    , Query_DEVOLVIDO(Conexao, QStringLiteral("Query_DEVOLVIDO"))
    , QueryReceit(Conexao, QStringLiteral("QueryReceit"))
    , Query_Sub(Conexao, QStringLiteral("Query_Sub"))
    , Query_Emp(Conexao, QStringLiteral("Query_Emp"))
    , QueryDebCred(Conexao, QStringLiteral("QueryDebCred"))
    , QueryTransf(Conexao, QStringLiteral("QueryTransf"))
    , QrAtualiza(Conexao, QStringLiteral("QrAtualiza"))
    , CdsCliente(Conexao, QStringLiteral("CdsCliente"), QStringLiteral("SELECT * FROM CADCLI"))
    , QrCliente(Conexao, QStringLiteral("QrCliente"), QStringLiteral("SELECT * FROM CADCLI"))
    , CdsCliConfMunic(Conexao, QStringLiteral("CdsCliConfMunic"), SqlConfiguracaoMunicipio)
    , CDSLOGSICOM(Conexao, QStringLiteral("CDSLOGSICOM"),
          QStringLiteral("select a.* from LOG_PRESTACAO_CONTAS a where a.id = -1"))
    , CdsLocVinculo(Conexao, QStringLiteral("CdsLocVinculo"), SqlVinculos)
    , CdsEntidade(Conexao, QStringLiteral("CdsEntidade"),
          QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA ASC"))
    , CdsEmpresa(
          Conexao, QStringLiteral("CdsEmpresa"), QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY NOME"))
    , CdsAltOrg(Conexao, QStringLiteral("CdsAltOrg"), QStringLiteral("SELECT * FROM TCEMS_ALT_ORGAO"))
    , CdsEnt(QStringLiteral("CdsEnt"))
    , CdsPesqRec(QStringLiteral("CdsPesqRec"))
    , CdsPesqFuncao(QStringLiteral("CdsPesqFuncao"))
    , CdsPesqSubFuncao(QStringLiteral("CdsPesqSubFuncao"))
    , CdsPesqFontesRecursos(QStringLiteral("CdsPesqFontesRecursos"))
    , CdsNomesArquivos(QStringLiteral("CdsNomesArquivos"))
    , Cabecalho(QStringLiteral("Cabecalho"))
    , CdsAssinatura(QStringLiteral("CdsAssinatura"))
    , m_override(std::move(settings))
{
    // Fields of the in-memory lists and the new-record handlers are set here; the connection opens
    // only on first use, through BeforeConnect.
    SetupDataSets();
}

TDM::~TDM()
{
    // A transaction still open here is ended by Close, not committed.
    Conexao.Close();
    // Cleared only when it points to this module, so destroying another module leaves DM alone.
    if (DM == this)
        DM = nullptr;
}

void TDM::SetupDataSets()
{
    CdsNomesArquivos.AddField(QStringLiteral("Endereco"), FieldType::String, 100);
    Cabecalho.AddField(QStringLiteral("NOME_ENTIDADE"), FieldType::String, 255);
    Cabecalho.AddField(QStringLiteral("ENDERECO_ENTIDADE"), FieldType::String, 255);
    Cabecalho.AddField(QStringLiteral("CNPJ_ENTIDADE"), FieldType::String, 255);

    // New rows carry key 0; the schema's trigger assigns the real one.
    auto keyZero = [](SqlDataSet& dataSet) { dataSet.FieldByName(QStringLiteral("ID")).SetValue(0); };
    CDSLOGSICOM.SetOnNewRecord(keyZero);
    CdsAltOrg.SetOnNewRecord(keyZero);
}

void TDM::SetConnectionOverride(const ConnectionSettings& settings)
{
    // Closed first, since Open keeps a live connection and would never ask BeforeConnect for the
    // new settings.
    Conexao.Close();
    m_override = settings;
}

void TDM::ClearConnectionOverride()
{
    Conexao.Close();
    m_override.reset();
}

ConnectionSettings TDM::BeforeConnect()
{
    ConnectionSettings settings = m_override ? *m_override : ConexaoBeforeConnect();
    // Each new connection records its year in ExercicioAtual.
    ExercicioAtual = settings.year;
    return settings;
}

// ================================================================ save convention

GuardaTransacao::GuardaTransacao(TConexao& conexao, const TTransactionDesc& td, Inicio inicio)
    : m_conexao(conexao)
    , m_td(td)
{
    // The wait is held for the guard's whole life, from start to commit or rollback.
    m_espera = std::make_unique<EsperaVisivel>(conexao, EsperaVisivel::SemExibicao::ManterJanelasVivas);
    // Nova always starts one, raising if one is active; AdotarAtiva joins an active transaction
    // and starts one only when there is none.
    if (inicio == Inicio::Nova || !m_conexao.InTransaction())
        m_conexao.StartTransaction(m_td);
}

GuardaTransacao::~GuardaTransacao()
{
    // After Commit or Rollback there is nothing left to undo.
    if (!m_ativa)
        return;
    try {
        // Leaving scope without Commit, by return or exception, rolls back.
        m_conexao.Rollback(m_td);
    } catch (...) {
        // Already unwinding from the error that matters, the link is gone (nothing kept) or
        // the wait was stopped.
    }
}

void GuardaTransacao::Commit()
{
    m_conexao.Commit(m_td);
    // Cleared only after the commit succeeds: a failed commit leaves the guard active, so its
    // destructor rolls back.
    m_ativa = false;
}

void GuardaTransacao::Rollback()
{
    // Cleared before: a rollback that raises is not tried again by the destructor.
    m_ativa = false;
    m_conexao.Rollback(m_td);
}

QStringList AplicarEmTransacao(SqlDataSet& dados, int maxErros, const std::function<void()>& antes)
{
    QStringList motivos;
    try {
        // A transaction the caller already has is joined, and this guard's commit or rollback ends
        // it.
        GuardaTransacao guarda(dados.Connection(), TD, GuardaTransacao::Inicio::AdotarAtiva);
        if (antes)
            antes();
        Erros = dados.ApplyUpdates(maxErros);
        if (Erros == 0) {
            guarda.Commit();
            return motivos;
        }
        motivos = dados.LastApplyErrors();
        // A failure with no stated reason still gets one, so an empty list means the commit went
        // through.
        if (motivos.isEmpty())
            motivos << QStringLiteral("O banco de dados recusou a gravação.");
    } catch (const std::exception& erro) {
        // An exception, including a failed commit, counts as one failure.
        Erros = 1;
        // A lost connection in Portuguese, not as the engine's English line alone.
        const auto* falha = dynamic_cast<const fb::FbError*>(&erro);
        motivos << (falha && falha->IsConnectionLost() ? TextoDaTraducao(erro)
                                                       : QString::fromUtf8(erro.what()));
    }
    return motivos; // the guard rolled back what was refused
}

QString MotivoDaRecusa(const QStringList& motivos)
{
    // A blank line, then one reason per line: {"a", "b"} gives "\n\na\nb", ready to append to a
    // message.
    return motivos.isEmpty() ? QString() : QStringLiteral("\n\n") + motivos.join(u'\n');
}

bool SalvarAlteracoes(SqlDataSet& dataSet, int maxErrors, const QString& errorText)
{
    const QStringList motivos = AplicarEmTransacao(dataSet, maxErrors);
    if (motivos.isEmpty())
        return true;
    dialogs().Error(errorText + MotivoDaRecusa(motivos), QStringLiteral("Erro"));
    return false;
}

void DescartarPendentes(const QList<ClientDataSet*>& listas) noexcept
{
    // Each list is handled on its own: a failure is logged and the rest still run, since nothing
    // may leave a noexcept function.
    for (ClientDataSet* lista : listas) {
        try {
            if (!lista || !lista->Active())
                continue;
            // An edit or insert in progress is cancelled before the pending changes are.
            if (lista->State() != DataSetState::Browse)
                lista->Cancel();
            lista->CancelUpdates();
        } catch (const std::exception& erro) {
            qWarning("Alterações não descartadas: %s", erro.what());
        } catch (...) {
            qWarning("Alterações não descartadas");
        }
    }
    try {
        // Then the global module's open transaction, if any, is rolled back.
        if (DM && DM->Conexao.InTransaction())
            DM->Conexao.Rollback();
    } catch (const std::exception& erro) {
        // The server drops what a lost link held open.
        qWarning("Transação não desfeita: %s", erro.what());
    } catch (...) {
        qWarning("Transação não desfeita");
    }
}

} // namespace sicom
