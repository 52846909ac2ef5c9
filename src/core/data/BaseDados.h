#pragma once

// The shared data module: the connection to the year's database and the datasets that
// windows and file routines share.

#include "core/data/ClientDataSet.h"
#include "core/data/ConexaoConfig.h"
#include "core/data/FbError.h"
#include "core/data/Transaction.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace sicom {

namespace fb {
class CommitOutcomeUnknown;
class Statement;
} // namespace fb

// Transaction descriptor passed to the explicit start, commit and rollback of Conexao.
struct TTransactionDesc
{
    int TransactionID = 0;
    fb::Isolation IsolationLevel = fb::Isolation::ReadCommitted;
    int EsperaBloqueio = 0; // seconds a write waits for a held row; 0: TConexao::EsperaBloqueioSegundos
};

// The descriptor of a generation run's reading: one read-only snapshot for every file.
extern const TTransactionDesc TDLeituraRemessa;

extern TTransactionDesc TD; // the shared descriptor of the save convention
extern int Erros; // failed rows of the last save's ApplyUpdates

class SqlDataSet;
class EsperaVisivel;

// The shared connection. It stays open between fetches (reconnecting for every query is
// far too slow on large runs); the before-connect step runs at each real connection, that
// is at the first use and after the connection was closed or lost.
class TConexao
{
public:
    using BeforeConnect = std::function<ConnectionSettings()>;

    explicit TConexao(BeforeConnect beforeConnect);
    ~TConexao();

    bool Connected() const;
    void Open(); // runs the before-connect step and attaches; nothing when connected
    void Close(); // rolls back an open transaction and detaches
    void SetConnected(bool on) { on ? Open() : Close(); }

    // Seconds a write waits for a row another connection holds before the statement fails
    // (never for ever: a run must not sit silently behind another workstation).
    static inline int EsperaBloqueioSegundos = 30;

    void StartTransaction(const TTransactionDesc& td = TD); // raises when one is active
    // A commit given up while the server had it (its outcome unknown) is found out before it is
    // told: the connection is made again and the rows the transaction wrote are read back (the
    // datasets' applied changes, and what Conferencia gives). Written: the commit returns as
    // done. Not written: fb::WaitGivenUp saying so. Not known (no answer, nothing to read back):
    // fb::CommitOutcomeUnknown saying so.
    void Commit(const TTransactionDesc& td = TD);
    // How the explicit transaction's writes are read back after a given-up commit: true when
    // they are in the database, false when not, nothing when it cannot tell. Forgotten when the
    // transaction ends.
    using Conferencia = std::function<std::optional<bool>(fb::Transaction&)>;
    void ConferirGravacaoCom(Conferencia conferencia) { m_conferencia = std::move(conferencia); }
    // After a given-up commit of a transaction that applied those changes (and wrote what
    // conferencia reads back): connects again and reads them back; returns when they are in the
    // database, else raises as Commit says.
    void ConfirmacaoIncerta(const fb::CommitOutcomeUnknown& incerto,
        const std::map<SqlDataSet*, QList<int>>& aplicadas, const Conferencia& conferencia);
    void Rollback(const TTransactionDesc& td = TD);
    bool InTransaction() const;
    // The explicit transaction; raises when none is active.
    fb::Transaction& CurrentTransaction();

    // The settings of the current (or last) connection.
    const ConnectionSettings& Settings() const { return m_settings; }
    fb::Connection& Handle(); // opens when closed
    quint64 Generation() const { return m_generation; } // changes at every real connection

    // Runs work(transaction) on the explicit transaction when one is active, else on a
    // transaction of its own that is committed at the end (rolled back on error). A lost
    // connection is dropped so that the next use reconnects; the error goes on.
    void Run(const std::function<void(fb::Transaction&)>& work);

    // One statement, no rows; returns the affected rows.
    qint64 ExecuteDirect(const QString& sql, const QVariantList& params = {});

    // Changes applied inside the explicit transaction are accepted into their datasets'
    // change logs only when it commits; after a rollback they stay pending.
    void DeferAccept(SqlDataSet* dataSet, const QList<int>& rowIds);
    void ForgetDataSet(SqlDataSet* dataSet);

    // A transaction of its own on the connection (opened when closed). A link found lost when
    // it starts (the server restarted since the last use) is made again once before the error
    // is said: nothing of the caller's work has run on it yet.
    std::unique_ptr<fb::Transaction> NewTransaction(
        int lockTimeoutSeconds = 0, fb::Isolation isolation = fb::Isolation::ReadCommitted);

private:
    void DropLostConnection();

    BeforeConnect m_beforeConnect;
    Conferencia m_conferencia;
    ConnectionSettings m_settings;
    std::unique_ptr<fb::Connection> m_connection;
    std::unique_ptr<fb::Transaction> m_transaction;
    std::map<SqlDataSet*, QList<int>> m_deferred;
    quint64 m_generation = 0;
};

// One parameter of a query chain's command text.
class SqlParam
{
public:
    QString Name() const { return m_name; }
    QVariant Value() const { return m_value; }
    void SetValue(const QVariant& value) { m_value = value; }
    void SetAsString(const QString& value) { m_value = value; }
    void SetAsInteger(int value) { m_value = value; }
    void SetAsFloat(double value) { m_value = value; }
    void SetAsDate(const QDate& value) { m_value = value; }
    void Clear() { m_value = QVariant(); }
    bool IsNull() const { return m_value.isNull(); }

private:
    friend class SqlDataSet;
    QString m_name;
    QVariant m_value;
};

// A query chain: query, provider and client dataset in one. Opening fetches every row into
// memory (cursor at First); Execute runs a statement that returns no rows; ApplyUpdates
// writes the change log to the first table of the query. Outside an explicit transaction of
// the connection every statement commits on its own.
class SqlDataSet : public ClientDataSet
{
public:
    SqlDataSet(TConexao& connection, const QString& name, const QString& commandText = QString());
    ~SqlDataSet() override;

    QString CommandText; // named parameters ":NAME" or positional "?"

    // Parameters of the current command text (slots: each '?' and each distinct name).
    SqlParam& ParamByName(const QString& name); // raises DataSetError when absent
    QList<SqlParam>& Params();
    void SetParams(const QVariantList& values); // in slot order

    void Open(); // fetches every row; the cursor is at First
    void Open(const QString& sql, const QVariantList& params = {});
    qint64 Execute(); // no rows kept: a SELECT runs and leaves the dataset closed
    qint64 Execute(const QString& sql, const QVariantList& params = {});
    void Refresh(); // Close + Open with the same text and parameters

    // Applies the change log; returns the number of failed rows (see ApplyOptions::maxErrors).
    int ApplyUpdates(int maxErrors);
    QStringList LastApplyErrors() const { return m_lastApplyErrors; }

    // The table ApplyUpdates writes: set, else the first table after FROM of the command text.
    void SetUpdateTable(const QString& table) { m_updateTable = table; }
    QString UpdateTable() const;
    // Key fields locating UPDATE/DELETE rows: set, else the table's primary key.
    void SetKeyFields(const QStringList& fields) { m_keyFields = fields; }
    QStringList KeyFields() const { return m_keyFields; }

    // After a given-up commit: whether the applied change of rowId is in the database (true),
    // is not (false), or cannot be told (a row whose key the database assigns, a row changed
    // since by someone else).
    std::optional<bool> ChangeInDatabase(fb::Transaction& transaction, int rowId);

    // Runs after Append/Insert (new records get their key 0 here).
    void SetOnNewRecord(std::function<void(SqlDataSet&)> handler) { m_onNewRecord = std::move(handler); }
    TConexao& Connection() { return m_connection; }

protected:
    void OnNewRecord() override;

private:
    void SyncParams();
    fb::Statement& PreparedStatement(fb::Transaction& transaction);
    QVariantList ParamValues() const;

    TConexao& m_connection;
    QList<SqlParam> m_params;
    QString m_paramsText; // command text the params were parsed from
    bool m_paramsParsed = false;
    std::unique_ptr<fb::Statement> m_statement;
    QString m_statementText;
    quint64 m_statementGeneration = 0;
    QString m_updateTable;
    QStringList m_keyFields;
    QStringList m_lastApplyErrors;
    std::function<void(SqlDataSet&)> m_onNewRecord;
};

// The first table after FROM (or INTO / UPDATE) of a statement, upper-cased unless quoted.
QString FirstTableOf(const QString& sql);

// For a write that gave up waiting for a row another connection holds: who holds it, as far as
// the engine's monitoring tables tell this login ("usuário ..., estação ..., programa ..."); none
// when the error is no such wait or the holder cannot be seen.
std::optional<QString> QuemBloqueia(TConexao& conexao, const fb::FbError& erro);
// Whether the error is a write that waited for a row another transaction holds.
bool ErroDeBloqueio(const fb::FbError& erro);

class TDM
{
public:
    // Connects through ConexaoBeforeConnect(), or through the given settings (tests).
    explicit TDM(std::optional<ConnectionSettings> settings = std::nullopt);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    void SetConnectionOverride(const ConnectionSettings& settings); // closes the connection
    void ClearConnectionOverride(); // back to GORV.INI; closes the connection

    // Whether the connection may be used for a generation run: the main window's start-up
    // checks decide (and show why not). Without a main window (tools, tests) it may.
    std::function<bool()> VerificacaoConexao;
    bool ConexaoLiberada() const { return !VerificacaoConexao || VerificacaoConexao(); }

    TConexao Conexao;
    QString ExercicioAtual; // the configured year, refreshed at each connection

    // Scratch chains.
    SqlDataSet CdsAux, CdsAux2, CdsAux3, CdsAux4, CdsAux5, CdsAux6, CdsAux7;
    // Command-text chains.
    SqlDataSet CdsGerarLnc, CdsGerarLnc2;
    SqlDataSet Query_DEVOLVIDO, QueryReceit, Query_Sub, Query_Emp, QueryDebCred, QueryTransf;
    SqlDataSet QrAtualiza;
    // Fixed-SQL chains over shared tables.
    SqlDataSet CdsCliente, QrCliente, CdsCliConfMunic, CDSLOGSICOM, CdsLocVinculo;
    SqlDataSet CdsEntidade, CdsEmpresa, CdsAltOrg;
    // File-loaded datasets (court reference files, organ-type file).
    ClientDataSet CdsEnt, CdsPesqRec, CdsPesqFuncao, CdsPesqSubFuncao, CdsPesqFontesRecursos;
    // In-memory lists with their fields defined (CreateDataSet to use).
    ClientDataSet CdsNomesArquivos, Cabecalho, CdsAssinatura;

private:
    void SetupDataSets();
    ConnectionSettings BeforeConnect();

    std::optional<ConnectionSettings> m_override;
};

extern TDM* DM;

// The save guard of windows and adjustments: starts (or takes over) the connection's explicit
// transaction and rolls it back when it leaves scope uncommitted, so
// an error or an early return never leaves half a save in the database. While a statement of
// the save waits (a row another workstation holds), the program's windows keep repainting, and a
// long wait is shown and can be given up (EsperaVisivel); a run that keeps its own window live
// keeps it.
class GuardaTransacao
{
public:
    enum class Inicio {
        Nova, // starts the transaction (raises when one is already active)
        AdotarAtiva, // takes over the transaction already active, if any, else starts one
    };

    explicit GuardaTransacao(
        TConexao& conexao, const TTransactionDesc& td = TD, Inicio inicio = Inicio::Nova);
    ~GuardaTransacao();
    GuardaTransacao(const GuardaTransacao&) = delete;
    GuardaTransacao& operator=(const GuardaTransacao&) = delete;

    fb::Transaction& Transacao() { return m_conexao.CurrentTransaction(); }
    void Commit();
    void Rollback();

private:
    std::unique_ptr<EsperaVisivel> m_espera;
    TConexao& m_conexao;
    TTransactionDesc m_td;
    bool m_ativa = true;
};

// Applies the pending changes of dados in one transaction of its connection (taken over when one
// is active), after antes (run inside it). Commits when every row was written; otherwise rolls
// back, leaving the changes pending, and returns why (never empty then): the rows the database
// refused, or the failure that stopped the save. Never throws. maxErros as ApplyUpdates: 0 stops
// at the first refused row, -1 tries every row and reports each refusal. Erros := failed rows.
QStringList AplicarEmTransacao(SqlDataSet& dados, int maxErros = 0, const std::function<void()>& antes = {});

// The database's reason for a refused save, on its own lines after the message.
QString MotivoDaRecusa(const QStringList& motivos);

// The save of a list in the register and settings windows: AplicarEmTransacao, and a refusal
// shows errorText with the database's reason captioned "Erro" (the changes stay pending).
// Returns true when committed; the caller says it was saved. A failure of the database never
// reaches the caller.
bool SalvarAlteracoes(SqlDataSet& dataSet, int maxErrors,
    const QString& errorText = QStringLiteral("Erro ao Gravar o Registro!"));

// Drops what was typed in listas and not saved (the row being edited, then every pending change)
// and rolls back what the shared connection holds open. It never throws: windows call it from
// their destructors and close handlers, and a rollback the server can no longer take (the link
// gone) leaves nothing to keep there.
void DescartarPendentes(const QList<ClientDataSet*>& listas = {}) noexcept;

} // namespace sicom
