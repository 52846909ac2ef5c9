/*
 * Turns an error into a box for the user. For an exception, Tratar_Erro reads the Firebird codes
 * into SinaisFirebird; tratarErro then tests the upper-cased text and those flags in a series of
 * independent steps, so one message can show several boxes, and a message that no step handled
 * gets the general "Ocorreram Problemas" box. Two steps query the database through a connection
 * opened just for that query, and a deadlock also asks the program to end. Each path returns true.
 */
#include "core/ui/TrataErros.h"

#include "core/base/FimAplicacao.h"
#include "core/data/ConexaoConfig.h"
#include "core/data/Connection.h"
#include "core/data/FbError.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <optional>

namespace sicom {

namespace {

using traducao::apara;
using traducao::pos;

const QString kAtencao = QStringLiteral("Atenção");
const QString kErro = QStringLiteral("Erro");

// The translator's own short-lived connection, with the settings of the shared one.
class ConexaoPropria
{
public:
    ConexaoPropria()
    {
        // Reads the same settings as the shared connection; a failure to open escapes the
        // constructor, and the callers catch it as std::exception.
        const ConnectionSettings settings = LerConfiguracaoConexao();
        fb::ConnectParams params;
        params.database = settings.database;
        params.user = settings.user;
        params.password = settings.password;
        params.clientLibrary = settings.clientLibrary;
        m_connection.Open(params);
    }
    // The destructor closes the connection when the step's scope ends, including when a query
    // throws.
    ~ConexaoPropria() { m_connection.Close(); }

    // The single row of a query, or nothing.
    std::optional<QVariantList> Linha(const QString& sql, const QVariantList& params)
    {
        // Each query runs in its own transaction, committed after the row is read.
        fb::Transaction transaction(m_connection);
        fb::Statement statement(transaction, sql);
        statement.SetParams(params);
        auto row = statement.ExecuteSingleRow(transaction);
        transaction.Commit();
        return row;
    }

private:
    fb::Connection m_connection;
};

QString textoDe(const std::optional<QVariantList>& row, int column)
{
    // A missing row or column gives an empty text, so the callers compare without checking first.
    if (!row || column >= row->size())
        return QString();
    return row->at(column).toString();
}

QString valorConfigGorv(ConexaoPropria& conexao, const QString& parametro)
{
    // Only VALOR is read; the rest of the row is of no interest here.
    const auto row = conexao.Linha(QStringLiteral("SELECT A.VALOR FROM CONFIG_GORV A WHERE A.modulo = ? AND "
                                                  "A.parametro = ?"),
        { QStringLiteral("CONTAS"), parametro });
    return apara(textoDe(row, 0));
}

bool contemTodos(const QString& text, std::initializer_list<const char*> fragments)
{
    // Every fragment must appear; an empty list gives true.
    for (const char* fragment : fragments)
        if (!text.contains(QLatin1String(fragment)))
            return false;
    return true;
}

void mostrar(const QString& caption, const QString& text, MessageIcon icon)
{
    dialogs().Message(caption, text, icon);
}

// Step of the unique detail key on payment discounts: true when it showed its box.
bool tratarDetalheDesconto(const QString& message)
{
    try {
        ConexaoPropria conexao;
        const QString receitaDetalhe = valorConfigGorv(conexao, QStringLiteral("RECEITA_DETALHE"));
        const QString ctaPagDesco = valorConfigGorv(conexao, QStringLiteral("CTA_PAG_DESCO"));
        // The box is shown only when one of the two parameters is "N"; a failure to read either
        // makes the step report false, so the later steps decide.
        if (receitaDetalhe != QStringLiteral("N") && ctaPagDesco != QStringLiteral("N"))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    mostrar(kAtencao,
        QStringLiteral(
            "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\n\n"
            "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto pelo "
            "Detalhamento da Ficha de Receita. \n\n"
            "Verifique se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de "
            "Receita. \n\n"
            "OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente possuir data "
            "de encerramento. \n\n"
            "Descrição do problema: \n")
            + message,
        MessageIcon::Warning);
    return true;
}

// Step of the database locked for maintenance: false when the look-up failed.
bool tratarBancoBloqueado(const QString& message)
{
    try {
        ConexaoPropria conexao;
        const auto row = conexao.Linha(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"), {});
        // A BLOQBANCO of "S" adds the user and message from BLOQNOME and BLOQMSG; any other value
        // shows the plain message. The step returns true after showing either box.
        if (apara(textoDe(row, 0)) == QStringLiteral("S"))
            mostrar(kErro,
                QStringLiteral("Atenção!!! \n\nOperação não permitida, banco de dados bloqueado para "
                               "manutenção!\n\nA Operação será cancelada.\n\nUsuário responsável pelo "
                               "bloqueio: ")
                    + textoDe(row, 1) + QStringLiteral("\nMensagem do usuário: ") + textoDe(row, 2)
                    + QStringLiteral("\n\nErro:") + message,
                MessageIcon::Error);
        else
            mostrar(kErro, message, MessageIcon::Error);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The codes of a Firebird error stand in for the texts the steps look for.
struct SinaisFirebird
{
    bool deadlock = false;
    bool chaveEstrangeira = false;
    bool chaveUnica = false;
    bool valorObrigatorio = false;
    bool colunaDesconhecida = false;
};

bool tratarErro(const QString& message, const SinaisFirebird& sinais)
{
    // Upper-cased once, for every text match below; boxes that show `upper` show this form.
    const QString upper = MaiusculaAscii(message);
    bool handled = false;

    // All four fragments of the constraint's name must appear before the configuration is read.
    if (contemTodos(upper, { "UNQ1_DESCON_DETALHE", "_RECEIT_DESCON_DETALHE", "_DESCSUB", "_SUBORD" })
        && tratarDetalheDesconto(message))
        handled = true;

    if (upper.contains(QStringLiteral("DEADLOCK")) || sinais.deadlock) {
        mostrar(kAtencao,
            QStringLiteral(
                "Ocorreram Problemas e o sistema será finalizado!\n\nTente novamente! Se persistir o "
                "problema entre em contato com seu representante ou suporte técnico, informando o "
                "problema abaixo.\n\nDescrição do problema: \n")
                + message,
            MessageIcon::Warning);
        // Asked only after the user has closed the box.
        SolicitarFimDaAplicacao();
        handled = true;
    }

    // The position goes to RETORNA together with the original message; the checks take a position
    // above zero as found.
    const int anulado = pos(QStringLiteral("VALOR_MENOR_ANULADO"), upper);
    if (anulado > 0) {
        mostrar(kErro,
            QStringLiteral(
                "Atenção!!! \n\nErro de checagem! Com essa alteração o valor poderá ficar negativo "
                "devido já existir uma anulação! \nA Operação será cancelada.\n\n Checagem:")
                + RETORNA(anulado, message),
            MessageIcon::Error);
        handled = true;
    }

    int fk = pos(QStringLiteral("FK_"), upper);
    if (fk == 0 && sinais.chaveEstrangeira)
        fk = pos(QStringLiteral("\""), message) + 1; // the constraint's own name
    if (fk > 0) {
        mostrar(kErro,
            QStringLiteral("Atenção!!! \n\nExistem Registros que dependem do Registro que você está tentando "
                           "alterar ou excluir...\nA Operação será cancelada.\n\n Erro de chave estrangeira:")
                + RETORNA(fk, message),
            MessageIcon::Error);
        handled = true;
    }

    // A text match or a unique-key code is enough, and the box shows the upper-cased text.
    if (upper.contains(QStringLiteral("UNIQUE INDEX")) || upper.contains(QStringLiteral("PK_"))
        || sinais.chaveUnica) {
        mostrar(kErro,
            QStringLiteral(
                "Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\n\nA Operação será "
                "cancelada.\n")
                + upper,
            MessageIcon::Error);
        handled = true;
    }

    if (upper.contains(QStringLiteral("MUST HAVE A VALUE")) || sinais.valorObrigatorio) {
        mostrar(kErro,
            QStringLiteral("Atenção!!! \n\nCampo de Preenchimento Obrigatório!!!\n\nFavor Informar um Valor"),
            MessageIcon::Error);
        handled = true;
    }

    if (upper.contains(QStringLiteral("COLUMN UNKNOWN")) || sinais.colunaDesconhecida) {
        mostrar(kErro,
            QStringLiteral("Atenção!!! \n\nCampo não encontrado na Tabela do Banco de Dados...\nEfetuar "
                           "Atualização do VELMOR...\n\nPode ser Necessário Atualizar o Banco do Exercicio "
                           "Anterior\n\nErro Campo Não Encontrado:")
                + upper,
            MessageIcon::Error);
        handled = true;
    }

    // The server keeps accented letters in lower case after upper-casing.
    if (upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || upper.contains(QStringLiteral("FALHA CATASTRóFICA")))
        handled = tratarBancoBloqueado(message);

    // When the blocked-database text matched, handled is now that step's result and replaces the
    // earlier value, so a failed look-up there brings the general box even after other boxes.
    if (!handled)
        mostrar(kErro, QStringLiteral("Ocorreram Problemas...\n") + message, MessageIcon::Error);
    // True whatever was shown.
    return true;
}

} // namespace

bool Tratar_Erro(const QString& message)
{
    // With no codes, every flag is false and only text matches count.
    return tratarErro(message, SinaisFirebird());
}

bool Tratar_Erro(const std::exception& error)
{
    const auto* fbError = dynamic_cast<const fb::FbError*>(&error);
    // Other exceptions go through their what() text, read as UTF-8.
    if (!fbError)
        return Tratar_Erro(QString::fromUtf8(error.what()));
    SinaisFirebird sinais;
    sinais.deadlock = EhConflitoDeBloqueio(*fbError);
    sinais.chaveEstrangeira = fbError->HasCode(fb::isc::foreign_key);
    sinais.chaveUnica = EhChaveUnica(*fbError);
    sinais.valorObrigatorio = EhValorNuloObrigatorio(*fbError);
    sinais.colunaDesconhecida = fbError->HasCode(fb::isc::dsql_field_err);
    // The flags come from the error's codes, while the text steps still read Message().
    return tratarErro(fbError->Message(), sinais);
}

} // namespace sicom
