#pragma once

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <utility>

namespace sicom {

class ClientDataSet;
class TConexao;

namespace fb {
class Transaction;
}

// What the adjustments need of the run: the run's entity, the year and the month (empty for
// Annex I, which numbers no document).
struct ParametrosAjuste
{
    QString Entidade; // CodENTIDADE
    QString Exercicio; // four digits
    QString Mes; // two digits; empty for Annex I
};

// The database adjustments made before every run, so that the later files find the court's
// codes in place. Each step runs in one transaction of its own: a failure anywhere in a step
// leaves the database as it was before that step (the earlier steps stay done) and raises
// the database error. The entity's journal lock, cleared while the funding-source details are
// folded, is restored in the same transaction, so no failure or kill can leave it cleared.
class AjustesBase
{
public:
    AjustesBase(TConexao& conexao, ParametrosAjuste parametros);

    // Called between statements and within the steps' loops, so that the window stays live
    // while the adjustments run (a single statement cannot report while it runs).
    void DefinirAndamento(std::function<void()> aCada) { m_andamento = std::move(aCada); }
    // What a step may wait for, in words ("o controle de documentos da entidade 0001"), told as
    // the step starts (empty once it is done), and who holds it after each conflict: the
    // holder's user, station and program where the engine shows them, nothing otherwise.
    void DefinirAvisoEspera(std::function<void(const QString& assunto)> assunto,
        std::function<void(const std::optional<QString>& quem)> bloqueio)
    {
        m_assunto = std::move(assunto);
        m_bloqueio = std::move(bloqueio);
    }

    // Every step in order.
    void FazAjustes();

    // 1. The court's bank fields (agency, account, check digit) of the accounts without them.
    void PreencherDadosBancarios();
    // 2. The funding-source detail 2/00/000 of the entity's accounts folded into 1/00/000.
    void UnificarDetalhamento();
    // 3. The court's unit codes of the units of measure without one.
    void CodificarUnidadesMedida();
    // 4. The court's type of the budget alterations without one.
    void ClassificarAlteracoes();
    // 5. The chart-of-accounts row 431919700, copied from 431910000 once.
    void IncluirConta431919700();
    // 6. This month's receipts, payrolls and tickets numbered from the entity's counters.
    void NumerarDocumentosDoMes();
    // 7. The earlier months' documents numbered once, in the counters' first month.
    void NumerarMesesAnteriores();
    // 8. Advance returns take the document of the advance they return.
    void NumerarDevolucoesAdiantamento();

    // The court's unit code of a unit of measure; empty when the map has none.
    static QString CodigoUnidadeMedida(const QString& descricao, const QString& sigla);
    // The court's type of a budget alteration from its sums, resource indicator and the
    // credit kind of its line (dotacao and ie may be absent: no line, no indicator).
    static QString TipoAlteracao(
        double somaValor, std::optional<double> somaDotacao, std::optional<int> ie, const QString& credito);
    // The document class of a liquidation's document kind: 1 invoice, 2 ticket, 4 receipt,
    // 5 payroll, 0 none.
    static int ClasseDocumento(const QString& doc);
    // The document-number counters of TCE_CONTROLE ("RECIBO", "FOLHA", "CUPOM"), in the order
    // they are read and written back.
    static QStringList TiposDeContador();
    // The document kinds (VIEWLIQ.DOC) that the counter of that kind numbers; none for an
    // unknown kind.
    static QStringList DocumentosDoContador(const QString& tipoControle);
    // Agency, account and check digit in the court's layout, from the account's own fields.
    struct DadosBancarios
    {
        QString Agencia, Conta, Digito;
    };
    static DadosBancarios DadosBancariosTce(const QString& agencia, const QString& conta);
    // The value of a document counter of TCE_CONTROLE; a text that is not a whole number (dots,
    // blanks, empty) raises an error naming the entity and the counter.
    static qint64 ValorDoContador(const QString& controle, const QString& entidade, const QString& tipo);
    // The number of an earlier month's document: note number, commitment and liquidation.
    static QString NumeroDocumentoAnterior(const QString& nota, const QString& pkemp, const QString& numsub);

    // Seconds of each turn a step waits for rows another workstation holds; the step waits
    // TConexao::EsperaBloqueioSegundos in all.
    static constexpr int VoltaEsperaSegundos = 2;
    // Times a step starts again after a key another workstation inserted meanwhile.
    static constexpr int TentativasChaveDuplicada = 10;

private:
    // Runs passo in one transaction; commits when it returns. Rows held by another connection
    // are waited for at most TConexao::EsperaBloqueioSegundos for the whole step.
    void EmTransacao(const QString& assunto, const std::function<void(fb::Transaction&)>& passo);
    QString EntidadeQuatroDigitos() const;
    // The values of the update for the current row of the rows read; none leaves the row as it is.
    using ValoresDaLinha = std::function<std::optional<QVariantList>()>;
    // In one transaction, the update gravacao once per row that leitura reads (prepared once,
    // when there is a row). colunas resolves the columns of the rows read once and gives the
    // values of each row.
    void CorrigirLinhas(const QString& assunto, const QString& leitura, const QString& gravacao,
        const std::function<ValoresDaLinha(ClientDataSet&)>& colunas);
    void Andamento() const
    {
        if (m_andamento)
            m_andamento();
    }

    TConexao& m_conexao;
    ParametrosAjuste m_parametros;
    std::function<void()> m_andamento;
    std::function<void(const QString&)> m_assunto;
    std::function<void(const std::optional<QString>&)> m_bloqueio;
};

} // namespace sicom
