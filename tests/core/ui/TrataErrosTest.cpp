/*
 * Checks how the program turns errors into the message boxes it shows. Under test are the text
 * translators TraduzErroAcessoDados, TraduzOutroErro and TraduzExcecao, the connection-failure
 * message, the global handler TratarExcecao with its reconnection hook, and the database-error
 * translator Tratar_Erro. Expected boxes are built with small helpers and compared with what
 * ScopedScriptedDialogs records, so no real dialog appears. The handler fixture installs the
 * application exception object, clears any request to end the application and counts
 * reconnections, and undoes this afterwards. The embedded-database fixture writes an ini file and
 * a fresh database into a temporary folder, so real server errors can be fed through both paths.
 */
#include "core/ui/TrataErros.h"
#include "common/TextoLegivel.h"
#include "core/base/Caminhos.h"
#include "core/base/ConversionError.h"
#include "core/base/Dialogs.h"
#include "core/base/ErroCorrigivel.h"
#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "core/data/ConexaoConfig.h"
#include "core/data/Connection.h"
#include "core/data/EsperaBanco.h"
#include "core/data/FbError.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/WaitGivenUp.h"
#include "core/ui/uAppException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Shared middle paragraph of the structure boxes, reused by tabelaBox, colunaBox and the
// field-not-found rows, so a wording change in the translator must be copied here.
const QString kAtualize
    = "Atualize a estrutura dos arquivos!!!\n"
      "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\n\n";

QString tabelaBox(const QString& t)
{
    return "A Tabela \"" + t + "\" não foi encontrada no banco de dados !! \n" + kAtualize
        + "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VELMOR\" pelo "
          "atualizador automático ou pela internet no site \""
        + kSiteFornecedor + "\" - \"Downloads\". ";
}

// The closing sentence differs from tabelaBox ("através do módulo..."), which is why the two
// expected texts are built separately.
QString colunaBox(const QString& f)
{
    return "O Campo \"" + f + "\" não foi encontrado na tabela !! \n" + kAtualize
        + "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VELMOR\" "
          "através "
          "do módulo \"atualizador automático via internet\" ou pelo site \""
        + kSiteFornecedor + "\" - \"Downloads\".";
}

// Expected texts must match the translator's output character for character, including spacing,
// missing accents and line breaks.
const QString kLockBox = "Acesso ao registro foi negado.\n\nO mesmo esta em uso por outro usuário.\n\n"
                         "Verifique, ou tente mais tarde.";
const QString kKeyBox = "Não foi possível inserir este Registro. Violação de Chave!!";
const QString kMasterBox = "Não é possivel deletar este registro.\nEstá sendo utilizado em outro(s) "
                           "cadastro(s).\n\nVerifique e tente "
                           "novamente...";
// In the expected boxes this prefix is followed by the constraint name that RETORNA extracts,
// which starts with a newline.
const QString kFkPrefix = "Atenção!!! \n\nExistem Registros que dependem do Registro que você está tentando "
                          "alterar ou excluir...\nA Operação será cancelada.\n\n Erro de chave estrangeira:";
const QString kPkPrefix
    = "Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\n\nA Operação será "
      "cancelada.\n";
// Followed by the whole raw message; its box carries a warning icon, and the same message also
// asks the application to end.
const QString kDeadlockPrefix
    = "Ocorreram Problemas e o sistema será finalizado!\n\nTente novamente! Se persistir o problema entre em "
      "contato com seu representante ou suporte técnico, informando o problema abaixo.\n\nDescrição do "
      "problema: \n";
const QString kRequiredBox
    = "Atenção!!! \n\nCampo de Preenchimento Obrigatório!!!\n\nFavor Informar um Valor";
const QString kColumnPrefix
    = "Atenção!!! \n\nCampo não encontrado na Tabela do Banco de Dados...\nEfetuar "
      "Atualização do VELMOR...\n\nPode ser Necessário Atualizar o Banco do Exercicio "
      "Anterior\n\nErro Campo Não Encontrado:";
const QString kProblemas = "Ocorreram Problemas...\n";

// Caption "Atenção" with the Information icon unless another is passed; the rows that expect
// Warning or Error pass it explicitly.
CaixaErro atencao(const QString& text, MessageIcon icon = MessageIcon::Information)
{
    return { "Atenção", text, icon };
}

// Structure boxes use their own caption but keep the Information icon.
CaixaErro estrutura(const QString& text)
{
    return { "ERRO DE ESTRUTURA", text, MessageIcon::Information };
}

// Boxes from Tratar_Erro use this caption and the Error icon.
CaixaErro erro(const QString& text)
{
    return { "Erro", text, MessageIcon::Error };
}

// Turns the recorded dialogs into CaixaErro values so a whole sequence, order included, can be
// compared with one EXPECT_EQ; fields other than caption, text and icon are dropped.
QList<CaixaErro> shown(const ScriptedDialogs& scripted)
{
    QList<CaixaErro> boxes;
    for (const auto& record : scripted.records)
        boxes.append({ record.caption, record.text, record.icon });
    return boxes;
}

} // namespace

} // namespace SICOM_UNITY_ID

namespace sicom {
inline namespace SICOM_UNITY_ID {
// Declared in sicom, the namespace of CaixaErro, so gtest finds it by argument-dependent lookup
// and prints a failing box as caption, text and icon number instead of raw bytes.
static void PrintTo(const CaixaErro& box, std::ostream* out)
{
    *out << "{" << box.caption.toStdString() << " | " << box.text.toStdString() << " | " << int(box.icon)
         << "}";
}
} // namespace SICOM_UNITY_ID
} // namespace sicom

namespace SICOM_UNITY_ID {

// ---- the data-access texts

TEST(TrataErrosLiteral, DataAccessTable)
{
    // Each row gives a message, the boxes expected (an empty list means nothing is shown) and
    // whether a reconnection is asked for. A missing closing quote makes the field name run to the
    // end of the message. The range message is rewritten with a readable field name and a percent
    // sign. Only the network failure asks to reconnect. An unknown message is shown unchanged,
    // while an empty one shows nothing.
    const struct
    {
        QString message;
        QList<CaixaErro> expected;
        bool reconnect;
    } cases[] = {
        { "CdsX: Field 'NOME' not found",
            { estrutura("O Campo \"NOME\" não foi encontrado na tabela CdsX!! \n" + kAtualize
                + "Caso a atualização não resolver o problema, atualize a \"Definição das "
                  "tabelas\"-\"VELMOR\" "
                  "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \""
                + kSiteFornecedor + "\" - \"Downloads\".") },
            false },
        // No closing quote: the name runs to the end of the message.
        { "CdsX: Field 'NOME not found",
            { estrutura("O Campo \"NOME not found\" não foi encontrado na tabela CdsX!! \n" + kAtualize
                + "Caso a atualização não resolver o problema, atualize a \"Definição das "
                  "tabelas\"-\"VELMOR\" "
                  "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \""
                + kSiteFornecedor + "\" - \"Downloads\".") },
            false },
        { "CdsX: Field 'VALOR' is not of the expected type",
            { estrutura(
                "O Tipo do Campo \"VALOR\" foi modificado !!  \nAtualize a estrutura dos arquivos!!!\n"
                "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                "\"Correção da Estrutura\"!!!\n\nCaso a atualização não resolver o problema, atualize a "
                "\"Definição das tabelas\".") },
            false },
        { "Key violation", { atencao(kKeyBox, MessageIcon::Warning) }, false },
        { "Master has detail records. Cannot delete or modify.", { atencao(kMasterBox) }, false },
        { "'31/02/2017' is not a valid date", { atencao("Data inválida, favor redigitá-la.") }, false },
        { "Field 'NOME' must have a value", { atencao("O Campo 'NOME' deve ser preenchido!!") }, false },
        { "Record locked by another user. Table: X", { atencao(kLockBox) }, false },
        { "Record/Key deleted", { atencao("Este registro foi excluído por outro usuário!!") }, false },
        { "Field value required. Field: NOME", { atencao("O Campo NOME deve ser preenchido!!") }, false },
        { "Cannot perform this operation on a closed dataset",
            { atencao("Um Arquivo utilizado por esta janela não está Aberto!!") }, false },
        { "There is no default printer currently selected",
            { atencao("ATENÇÃO! Não existe impressora instala ou definida como padrão.") }, false },
        { "Table does not exist. File: C:\\X.DB", { atencao("O Arquivo não existe. -> C:\\X.DB") }, false },
        { "Dataset not in edit or insert mode",
            { atencao("O Arquivo não está em modo edição ou inserção!!") }, false },
        { "Cannot focus a disabled or invisible window",
            { atencao("Não é possível focar uma janela invisível ou inexistente!!") }, false },
        { "Cannot perform this operation on an empty dataset",
            { atencao("Operação inválida em uma tabela vazia!!") }, false },
        { "Circular datalinks are not allowed", { atencao("Ocorreu um Circular Datalink!!") }, false },
        { "'1,2,3' is not a valid floating point value", { atencao("Número inválido favor redigitá-lo!") },
            false },
        { "Key violation on X",
            { atencao("Violação de chave primária! Código já existe! Verifique! \nKey violation on X") },
            false },
        { "Invalid input value.  Use escape key",
            { atencao(
                "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
                "anterior") },
            false },
        { "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100",
            { atencao(
                "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve "
                "estar entre  <0>  e  <100%>") },
            false },
        { "7 is not a valid value for field 'PercPerda'. The allowed range is 1 to 5",
            { atencao(
                "O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve "
                "estar entre  <1>  e  <5%>") },
            false },
        { "Unable to complete network request to host \"srv\"",
            { atencao("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\"",
                MessageIcon::Error) },
            true },
        { "Mensagem qualquer", { atencao("Mensagem qualquer") }, false },
        { "", {}, false },
    };
    // The message is streamed on failure so the failing row can be identified.
    for (const auto& c : cases) {
        const TraducaoErro traducao = TraduzErroAcessoDados(c.message);
        EXPECT_EQ(traducao.caixas, c.expected) << c.message.toStdString();
        EXPECT_EQ(traducao.reconectar, c.reconnect) << c.message.toStdString();
    }
}

TEST(TrataErrosLiteral, OtherErrorsTable)
{
    // Table and column names are taken from the line after "Table unknown" or "Column unknown";
    // the position line after them is dropped. The column rule also matches lower case and keeps a
    // qualified name such as "X.NOME" whole. Any other text, even an empty one, gets the generic
    // error box, unlike TraduzErroAcessoDados, which shows nothing for an empty message.
    const struct
    {
        QString message;
        CaixaErro expected;
        bool reconnect;
    } cases[] = {
        { "Table unknown\nFOO\nAt line 1, column 15", estrutura(tabelaBox("FOO")), false },
        { "Table unknown\nFOO", estrutura(tabelaBox("FOO")), false },
        { "Column unknown\nNOME\nAt line 1, column 8", estrutura(colunaBox("NOME")), false },
        { "column unknown\nX.NOME", estrutura(colunaBox("X.NOME")), false },
        { "Unable to complete network request",
            atencao("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete "
                    "network request",
                MessageIcon::Error),
            true },
        { "algo deu errado", atencao("O seguinte erro ocorreu...\nErro:algo deu errado", MessageIcon::Error),
            false },
        { "", atencao("O seguinte erro ocorreu...\nErro:", MessageIcon::Error), false },
    };
    for (const auto& c : cases) {
        const TraducaoErro traducao = TraduzOutroErro(c.message);
        // ASSERT rather than EXPECT, so caixas[0] is never read from an empty list.
        ASSERT_EQ(traducao.caixas.size(), 1) << c.message.toStdString();
        EXPECT_EQ(traducao.caixas[0], c.expected) << c.message.toStdString();
        EXPECT_EQ(traducao.reconectar, c.reconnect) << c.message.toStdString();
    }
}

// TraduzExcecao picks the rule by the class of the exception, so the same text can give different
// boxes depending on what was thrown.
TEST(TrataErrosLiteral, ClassOfTheErrorChoosesTheTable)
{
    const QString conversao
        = "Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa "
          "permitida! O seguinte Erro Ocorreu:";
    // A conversion error gets the "data or number invalid" prefix followed by its own text.
    EXPECT_EQ(TraduzExcecao(ConversionError(ConversionError::Kind::Integer, "'x' não é um número")).caixas,
        QList<CaixaErro> { atencao(conversao + "'x' não é um número") });
    // A programming error is reported as it is, not blamed on what the user typed.
    EXPECT_EQ(TraduzExcecao(std::invalid_argument("stoi")).caixas,
        QList<CaixaErro> { atencao("O seguinte erro ocorreu...\nErro:stoi", MessageIcon::Error) });
    // A standard library exception is shown raw under the generic heading, with the Error icon.
    EXPECT_EQ(
        TraduzExcecao(std::out_of_range("vector::_M_range_check: __n (which is 7) >= this->size()")).caixas,
        QList<CaixaErro> { atencao(
            "O seguinte erro ocorreu...\nErro:vector::_M_range_check: __n (which is 7) >= this->size()",
            MessageIcon::Error) });
    // Only a DataSetError goes through the data-access rules: the same "Key violation" text thrown
    // as runtime_error below gets the generic box.
    EXPECT_EQ(TraduzExcecao(DataSetError("Key violation")).caixas,
        QList<CaixaErro> { atencao(kKeyBox, MessageIcon::Warning) });
    // An empty DataSetError gives no box, following the empty row of the data-access table.
    EXPECT_TRUE(TraduzExcecao(DataSetError("")).caixas.isEmpty());
    EXPECT_EQ(TraduzExcecao(std::runtime_error("Key violation")).caixas,
        QList<CaixaErro> { atencao("O seguinte erro ocorreu...\nErro:Key violation", MessageIcon::Error) });
    // A fault in the user's data that says where to correct it: as it is, in an error box.
    const CaixaErro corrigivel { "Erro", "O contador não é um número.", MessageIcon::Error };
    // A correctable error keeps its text exactly, with caption "Erro" and the Error icon.
    EXPECT_EQ(
        TraduzExcecao(ErroCorrigivel("O contador não é um número.")).caixas, QList<CaixaErro> { corrigivel });
}

// The dataset's own errors, raised for real and in Portuguese, reach the boxes meant for them:
// a field the database lacks is a structure error that tells the user to update the database.
TEST(TrataErrosLiteral, DatasetErrorsAreRecognisedByTheirKind)
{
    // Runs the action and translates what it throws. If nothing is thrown, it records a failure
    // and returns an empty list, so the comparison fails too.
    const auto traducaoDe = [](const std::function<void()>& acao) {
        try {
            acao();
        } catch (const std::exception& erro) {
            return TraduzExcecao(erro).caixas;
        }
        ADD_FAILURE() << "nenhum erro";
        return QList<CaixaErro>();
    };
    // The dataset name appears in the structure box. Per the expected boxes, the flag on CLNT1
    // makes it a field that must be filled.
    ClientDataSet ds("CdsCliente");
    ds.AddField({ "CLNT1", FieldType::String, 60, 0, true });
    ds.AddField("COD_MUNIC", FieldType::Integer);
    const QString conversao
        = "Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa "
          "permitida! O seguinte Erro Ocorreu:";
    // The rows run in order on one shared dataset. The first runs before CreateDataSet, so the set
    // is still closed. The second opens it. The later rows rely on it being open, then empty, then
    // holding the appended record. Reordering the rows changes which error each one raises.
    const struct
    {
        const char* caso;
        std::function<void()> acao;
        QList<CaixaErro> esperadas;
    } casos[] = {
        { "conjunto fechado", [&] { ds.First(); },
            { atencao("Um Arquivo utilizado por esta janela não está Aberto!!") } },
        { "campo inexistente",
            [&] {
                ds.CreateDataSet();
                ds.FieldByName("TCEMS_ZIPAR");
            },
            { estrutura("O Campo \"TCEMS_ZIPAR\" não foi encontrado na tabela CdsCliente!! \n" + kAtualize
                + "Caso a atualização não resolver o problema, atualize a \"Definição das "
                  "tabelas\"-\"VELMOR\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \""
                + kSiteFornecedor + "\" - \"Downloads\".") } },
        { "fora de edição", [&] { ds.FieldByName("COD_MUNIC").SetAsInteger(5); },
            { atencao("O Arquivo não está em modo edição ou inserção!!") } },
        { "tabela vazia", [&] { ds.Delete(); }, { atencao("Operação inválida em uma tabela vazia!!") } },
        { "campo obrigatório",
            [&] {
                ds.Append();
                ds.Post();
            },
            { atencao("O Campo 'CLNT1' deve ser preenchido!!") } },
        { "valor inválido", [&] { ds.FieldByName("COD_MUNIC").SetAsString("abc"); },
            { atencao(conversao + "'abc' não é um valor válido para o campo COD_MUNIC.") } },
    };
    // Each action goes through a real throw and TraduzExcecao, not a hand-built error.
    for (const auto& caso : casos)
        EXPECT_EQ(traducaoDe(caso.acao), caso.esperadas) << caso.caso;
    // An error of no particular kind keeps the text rules.
    EXPECT_EQ(TraduzExcecao(DataSetError("Key violation")).caixas,
        QList<CaixaErro> { atencao(kKeyBox, MessageIcon::Warning) });
}

// The connection box names the database and why it failed, in Portuguese where the user can
// mend the cause, followed by the server's own words; never the password.
TEST(TrataErrosLiteral, ConnectionFailureTable)
{
    // The password is only here so the loop can check that no message ever contains it.
    ConnectionSettings settings;
    settings.database = "localhost/30550:/srv/gorv/ARQ2017/GORV2017.FDB";
    settings.user = "QDLGORV8";
    settings.password = "tazq";
    // primeira is the fixed head naming the database. camada is the first line the connection
    // layer puts in each error; the expected texts show that line dropped. The remaining server
    // lines are joined by a space after a full stop and by "; " otherwise.
    const QString primeira = "Não foi possível efetuar a conexão com a base de dados\n"
                             "Base de dados: localhost/30550:/srv/gorv/ARQ2017/GORV2017.FDB\n";
    const QString camada = "Não foi possível conectar à base de dados \"" + settings.database + "\".";
    // The reason is chosen by the status codes. Login, network, file-not-found, file-held and
    // bad-format each get a Portuguese explanation plus "Mensagem do servidor". An unrecognised
    // code such as shutdown, or an error built from a plain string, has its text used as the
    // reason itself.
    const struct
    {
        const char* name;
        fb::FbError error;
        QString expected;
    } cases[] = {
        { "login refused",
            fb::FbError({ camada,
                            "Your user name and password are not defined. Ask your database "
                            "administrator to set up a Firebird login." },
                { fb::isc::login }, -902, {}),
            primeira
                + "Motivo: o servidor recusou o usuário \"QDLGORV8\" ou a sua senha. Confira Usuario_BD e "
                  "Senha_BD no GORV.INI.\nMensagem do servidor: Your user name and password are not "
                  "defined. Ask your database administrator to set up a Firebird login." },
        { "server not answering",
            fb::FbError({ camada, "Unable to complete network request to host \"localhost\".",
                            "Failed to establish a connection." },
                { fb::isc::network_error, 335544722 }, -902, {}),
            primeira
                + "Motivo: o servidor não respondeu. Confira Servidor no GORV.INI e se o Firebird está em "
                  "execução nele.\nMensagem do servidor: Unable to complete network request to host "
                  "\"localhost\". Failed to establish a connection." },
        { "file not found",
            fb::FbError({ camada, "I/O error during \"open\" operation for file \"/srv/x.FDB\"",
                            "Error while trying to open file", "No such file or directory" },
                { fb::isc::io_error, 335544734 }, -902, {}),
            primeira
                + "Motivo: o arquivo da base de dados não foi encontrado ou não pôde ser aberto. Confira "
                  "Caminho_Base_Dados e Ano no GORV.INI.\nMensagem do servidor: I/O error during \"open\" "
                  "operation for file \"/srv/x.FDB\"; Error while trying to open file; No such file or "
                  "directory" },
        { "file held by another program",
            fb::FbError({ camada, "I/O error during \"lock\" operation for file \"/srv/x.FDB\"",
                            "Database already opened with engine instance, incompatible with current" },
                { fb::isc::io_error, fb::isc::already_opened }, -902, {}),
            primeira
                + "Motivo: o arquivo da base de dados está bloqueado por outro programa, que o mantém aberto "
                  "só para si. Feche esse programa (ou aguarde o fim de uma cópia de segurança em andamento) "
                  "e abra o módulo novamente.\nMensagem do servidor: I/O error during \"lock\" operation "
                  "for file \"/srv/x.FDB\"; Database already opened with engine instance, incompatible with "
                  "current" },
        { "not a database",
            fb::FbError(
                { camada, "file /srv/x.FDB is not a valid database" }, { fb::isc::bad_db_format }, -902, {}),
            primeira
                + "Motivo: o arquivo não é uma base de dados do Firebird que este programa possa abrir.\n"
                  "Mensagem do servidor: file /srv/x.FDB is not a valid database" },
        { "other server error", fb::FbError({ camada, "database shutdown" }, { fb::isc::shutdown }, -902, {}),
            primeira + "Motivo: database shutdown" },
        { "client library missing",
            fb::FbError("Não foi possível carregar a biblioteca cliente do Firebird \"libfbclient.so.2\": x"),
            primeira
                + "Motivo: Não foi possível carregar a biblioteca cliente do Firebird \"libfbclient.so.2\": "
                  "x" },
    };
    // Both the exact text and the absence of the password are checked for every row.
    for (const auto& c : cases) {
        const QString mensagem = MensagemFalhaConexao(settings, c.error);
        EXPECT_EQ(mensagem, c.expected) << c.name;
        EXPECT_FALSE(mensagem.contains(settings.password)) << c.name;
    }
    // For an error that is not a server error, its newline becomes "; " inside the reason.
    EXPECT_EQ(MensagemFalhaConexao(settings, std::runtime_error("falhou\nde vez")),
        primeira + "Motivo: falhou; de vez");
}

// A database that another program holds open is reported as held, not as a missing file: the
// engine's own error, met here with a second process holding the file.
TEST(MensagemFalhaConexao, BaseAbertaPorOutroProgramaDizQueEstaBloqueada)
{
    // Needs the Firebird command-line tool to hold the file from a second process; without it the
    // test is skipped.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb ausente (firebird3.0-utils)";
    QTemporaryDir pasta;
    const QString base = pasta.filePath(QStringLiteral("GORV2017.FDB"));
    QProcess criar;
    // isql reads the create script from standard input; closing that input makes it finish, so
    // waitForFinished can return.
    criar.start(isql, { QStringLiteral("-q") });
    ASSERT_TRUE(criar.waitForStarted(10000));
    criar.write(QStringLiteral("create database '%1' user 'SYSDBA';\ncommit;\n").arg(base).toUtf8());
    criar.closeWriteChannel();
    ASSERT_TRUE(criar.waitForFinished(60000));
    ASSERT_TRUE(QFileInfo::exists(base)) << criar.readAllStandardError().toStdString();

    QProcess outro; // holds the file open until its input ends
    outro.start(isql, { QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), base });
    ASSERT_TRUE(outro.waitForStarted(10000));
    // The query only proves the attachment is open: the loop reads until its answer appears, or
    // until a 30-second wait passes with no output, and the assert then reports the tool's errors.
    outro.write("select 'aberta' from rdb$database;\n");
    QByteArray saida;
    while (!saida.contains("aberta") && outro.waitForReadyRead(30000))
        saida += outro.readAllStandardOutput();
    ASSERT_TRUE(saida.contains("aberta")) << outro.readAllStandardError().toStdString();

    ConnectionSettings settings;
    settings.database = base;
    settings.user = QStringLiteral("SYSDBA");
    // Only the database path is set; this open is expected to be refused while the other process
    // holds the file.
    fb::Connection conexao;
    fb::ConnectParams params;
    params.database = base;
    QString mensagem;
    try {
        conexao.Open(params);
        ADD_FAILURE() << "a base aberta por outro processo foi aberta";
    } catch (const fb::FbError& erro) {
        mensagem = MensagemFalhaConexao(settings, erro);
    }
    // Ending its input lets the other process exit and release the file before the temporary
    // folder is removed.
    outro.closeWriteChannel();
    outro.waitForFinished(30000);
    EXPECT_TRUE(
        mensagem.contains(QStringLiteral("Motivo: o arquivo da base de dados está bloqueado por outro "
                                         "programa")))
        << mensagem.toStdString();
    // The reason must not send the user to the path setting, as it would for a missing file.
    EXPECT_FALSE(mensagem.contains(QStringLiteral("Caminho_Base_Dados"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Mensagem do servidor: "))) << mensagem.toStdString();

    // The engine's own words, as a box shows them, are Portuguese too: none of its English is left.
    ScopedScriptedDialogs caixas;
    // The text is read as the scripted box recorded it, so the Portuguese server lines are checked
    // in what the user would see.
    dialogs().Error(mensagem);
    ASSERT_EQ(caixas->records.size(), 1);
    const QString mostrado = caixas->records[0].text;
    // section(..., 1) keeps everything after the first "Mensagem do servidor: " marker.
    const QString servidor = mostrado.section(QStringLiteral("Mensagem do servidor: "), 1);
    EXPECT_TRUE(
        servidor.startsWith(QStringLiteral("erro de entrada/saída (operação \"lock\") no arquivo \"")))
        << mostrado.toStdString();
    EXPECT_TRUE(servidor.endsWith(
        QStringLiteral("\"; a base de dados já está aberta por outro programa, com outra instância do banco "
                       "de dados")))
        << mostrado.toStdString();
}

// A database set read-only: the user learns why the run cannot go on and whom to ask, with the
// engine's text after it (no longer the bare English line under an information icon).
TEST(TraduzErroFirebird, BaseSomenteLeitura)
{
    // Built directly with the read-only status code and the failing statement; the box must be a
    // warning with an explanation first and the server line after it.
    const fb::FbError erro({ QStringLiteral("attempted update on read-only database") },
        { fb::isc::read_only_database }, -817, QStringLiteral("UPDATE CADCLI SET TRAVA = TRAVA"));
    const TraducaoErro traducao = TraduzExcecao(erro);
    ASSERT_EQ(traducao.caixas.size(), 1);
    EXPECT_EQ(traducao.caixas[0].icon, MessageIcon::Warning);
    EXPECT_EQ(traducao.caixas[0].text,
        QStringLiteral("A base de dados está somente para leitura e não aceita gravações. A geração dos "
                       "arquivos precisa ajustar a base antes de gerá-los (e os cadastros precisam gravar): "
                       "peça ao administrador que libere a gravação na base de dados.\n\nMensagem do "
                       "servidor: attempted update on read-only database"));
}

TEST(TrataErrosLiteral, Retorna)
{
    // Worked from these rows: counting from 1, copying starts at the given position and goes up to
    // and including the first double quote. With no quote, copying runs to the end. Past the end,
    // the result is only the leading newline.
    EXPECT_EQ(RETORNA(3, "abFK_X\" on \"T\""), "\nFK_X\"");
    EXPECT_EQ(RETORNA(3, "abFK_X sem aspas"), "\nFK_X sem aspas");
    EXPECT_EQ(RETORNA(50, "curto"), "\n");
}

TEST(TrataErrosLiteral, AsciiUpperCaseKeepsAccents)
{
    // Only ASCII letters are raised, so "ç" and "ã" stay lower case; expected texts built with
    // MaiusculaAscii depend on this.
    EXPECT_EQ(MaiusculaAscii("Operação não permitida"), "OPERAçãO NãO PERMITIDA");
}

// ---- the global handler

class TrataErrosHandler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reinstalls the application exception object in case an earlier test removed it, and
        // clears any end request left by a deadlock case.
        verificaAppException();
        LimparFimDaAplicacao();
        // The hook only counts calls, so tests can check whether and how often a reconnection was
        // asked for.
        DefinirReconexao([this] { ++m_reconnections; });
    }
    void TearDown() override
    {
        // Clears the hook so the lambda holding this fixture is not called after the fixture is
        // gone.
        DefinirReconexao(nullptr);
        LimparFimDaAplicacao();
    }
    int m_reconnections = 0;
};

TEST_F(TrataErrosHandler, ShowsTheTranslationAndReconnects)
{
    ScopedScriptedDialogs scripted;
    // A network failure shows its box and then calls the reconnection hook exactly once.
    TratarExcecao(std::runtime_error("Unable to complete network request"));
    EXPECT_EQ(shown(*scripted),
        QList<CaixaErro> { atencao(
            "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request", MessageIcon::Error) });
    EXPECT_EQ(m_reconnections, 1);
}

// A wait the user gave up with "Desistir" is no error of the program's: its own sentence, under a
// warning, without the generic error heading and without a reconnection.
TEST_F(TrataErrosHandler, AWaitGivenUpSaysWhatBecameOfItAsAWarning)
{
    const QString texto
        = MensagemEsperaDesistida(12, QStringLiteral("o servidor da base de dados, que não respondia"));
    ScopedScriptedDialogs scripted;
    // The text built for a given-up wait is shown unchanged, with a warning icon and no
    // reconnection.
    TratarExcecao(fb::WaitGivenUp(texto));
    EXPECT_EQ(shown(*scripted), QList<CaixaErro> { atencao(texto, MessageIcon::Warning) });
    EXPECT_EQ(m_reconnections, 0);
}

TEST_F(TrataErrosHandler, EmptyDataAccessMessageShowsNothing)
{
    ScopedScriptedDialogs scripted;
    // Matches TraduzExcecao giving no box for an empty data-access message.
    TratarExcecao(DataSetError(""));
    EXPECT_TRUE(scripted->records.isEmpty());
}

TEST_F(TrataErrosHandler, FailedReconnectionGoesToThePlainBoxOnce)
{
    // A hook that throws. The handler shows the first box, then the hook's exception raw in a
    // plain error box, and does not retry: one call, two records.
    DefinirReconexao([this] {
        ++m_reconnections;
        throw std::runtime_error("Unable to complete network request again");
    });
    ScopedScriptedDialogs scripted;
    TratarExcecao(std::runtime_error("Unable to complete network request"));
    EXPECT_EQ(m_reconnections, 1);
    ASSERT_EQ(scripted->records.size(), 2);
    EXPECT_EQ(scripted->records[1].text, "Unable to complete network request again");
    EXPECT_EQ(scripted->records[1].icon, MessageIcon::Error);
}

// A broken link whose reconnection fails: the box is the one the main window shows when the
// connection fails at start-up, with the database and the reason, not the engine's bare text.
TEST_F(TrataErrosHandler, FailedReconnectionSaysTheStartUpMessageWithItsReason)
{
    QTemporaryDir pasta;
    ConnectionSettings settings;
    // A file name in an empty temporary folder, so reopening fails with the file-not-found reason.
    settings.database = pasta.filePath(QStringLiteral("NAOEXISTE.FDB"));
    settings.user = QStringLiteral("SYSDBA");
    // TConexao takes a function that returns its settings; ReabrirConexao inside the hook uses
    // them and throws.
    TConexao conexao([settings] { return settings; });
    DefinirReconexao([this, &conexao] {
        ++m_reconnections;
        ReabrirConexao(conexao);
    });
    ScopedScriptedDialogs scripted;
    TratarExcecao(std::runtime_error("Unable to complete network request"));
    EXPECT_EQ(m_reconnections, 1);
    ASSERT_EQ(scripted->records.size(), 2);
    // The second box uses the application name as caption, as the start-up connection failure
    // does.
    EXPECT_EQ(scripted->records[1].caption, QCoreApplication::applicationName());
    EXPECT_TRUE(scripted->records[1].text.startsWith(
        QStringLiteral("Não foi possível efetuar a conexão com a base de dados\nBase de dados: ")
        + settings.database
        + QStringLiteral(
            "\nMotivo: o arquivo da base de dados não foi encontrado ou não pôde ser aberto. Confira "
            "Caminho_Base_Dados e Ano no GORV.INI.\nMensagem do servidor: ")))
        << scripted->records[1].text.toStdString();
    EXPECT_EQ(scripted->records[1].icon, MessageIcon::Error);
    // The failed reopen leaves the connection closed.
    EXPECT_FALSE(conexao.Connected());
}

TEST_F(TrataErrosHandler, ErrorEscapingAnEventHandlerIsCaught)
{
    ScopedScriptedDialogs scripted;
    // What the application's notify() does around every event.
    EXPECT_FALSE(ExecutarProtegido([]() -> bool { throw std::runtime_error("Table unknown\nFOO"); }));
    EXPECT_EQ(shown(*scripted), QList<CaixaErro> { estrutura(tabelaBox("FOO")) });
    // A thrown value that is not a std::exception is still caught and still shows a box, which is
    // the second record.
    EXPECT_FALSE(ExecutarProtegido([]() -> bool { throw 42; }));
    EXPECT_EQ(scripted->records.size(), 2);
    // When nothing is thrown, the action's own return value passes through.
    EXPECT_TRUE(ExecutarProtegido([] { return true; }));
}

TEST_F(TrataErrosHandler, BeforeInstallationThePlainBoxIsShown)
{
    // With the exception object removed, the handler falls back to a plain error box with the raw
    // text. verificaAppException at the end puts it back for later tests.
    RemoverAppException();
    ScopedScriptedDialogs scripted;
    TratarExcecao(std::runtime_error("Key violation"));
    ASSERT_EQ(scripted->records.size(), 1);
    EXPECT_EQ(scripted->records[0].text, "Key violation");
    EXPECT_EQ(scripted->records[0].icon, MessageIcon::Error);
    verificaAppException();
}

// ---- the database-error translator, on texts

TEST_F(TrataErrosHandler, TratarErroTextTable)
{
    // Server texts for a foreign key and a unique index violation; the constraint name follows the
    // first quote.
    const QString fk = "violation of FOREIGN KEY constraint \"FK_PAI\" on table \"FILHO\"";
    const QString dup
        = "attempt to store duplicate value (visible to active transactions) in unique index \"IX\"";
    // ends tells whether Tratar_Erro asks the application to end. A text matching both the FK_ and
    // PK_ rules gives both boxes in that order: "FK_A\" e PK_B" yields "\nFK_A\"" and then "FK_A\"
    // E PK_B". A deadlock gives a warning box plus the FK box and asks to end. The primary-key and
    // column boxes carry the ASCII-uppercased message.
    const struct
    {
        QString message;
        QList<CaixaErro> expected;
        bool ends;
    } cases[] = {
        { fk, { erro(kFkPrefix + "\nFK_PAI\"") }, false },
        { dup, { erro(kPkPrefix + MaiusculaAscii(dup)) }, false },
        { "FK_A\" e PK_B", { erro(kFkPrefix + "\nFK_A\""), erro(kPkPrefix + "FK_A\" E PK_B") }, false },
        { "deadlock\n" + fk,
            { atencao(kDeadlockPrefix + "deadlock\n" + fk, MessageIcon::Warning),
                erro(kFkPrefix + "\nFK_PAI\"") },
            true },
        { "exception VALOR_MENOR_ANULADO\" x",
            { erro(
                "Atenção!!! \n\nErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                "existir uma anulação! \nA Operação será cancelada.\n\n Checagem:\nVALOR_MENOR_ANULADO\"") },
            false },
        { "Field NOME must have a value", { erro(kRequiredBox) }, false },
        { "Column unknown\nNOME", { erro(kColumnPrefix + "COLUMN UNKNOWN\nNOME") }, false },
        { "outra coisa", { erro(kProblemas + "outra coisa") }, false },
        { "", { erro(kProblemas) }, false },
    };
    for (const auto& c : cases) {
        // Cleared before each row, because the deadlock row sets the end request.
        LimparFimDaAplicacao();
        ScopedScriptedDialogs scripted;
        // Tratar_Erro returns true for every row.
        EXPECT_TRUE(Tratar_Erro(c.message));
        EXPECT_EQ(shown(*scripted), c.expected) << c.message.toStdString();
        EXPECT_EQ(FimDaAplicacaoSolicitado(), c.ends) << c.message.toStdString();
    }
}

// ---- real errors of an embedded database

namespace {

// Builds a temporary executable folder with an ini file and a new database holding a few tables,
// so real server errors can go through both the handler and Tratar_Erro.
class EmbeddedDatabase : public TrataErrosHandler
{
protected:
    void SetUp() override
    {
        TrataErrosHandler::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(m_dir.path() + "/exe");
        QDir().mkpath(m_dir.path() + "/ARQ2017");
        // Points the program's ini lookup at the temporary folder; LockedDatabaseReadsCadcli
        // removes the ini there to make the translator's own connection fail.
        DefinirPastaExecutavel(m_dir.path() + "/exe");
        QFile ini(m_dir.path() + "/exe/GORV.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The year, base path and user point at the same database file created below, which lets
        // Tratar_Erro open its own connection to read CADCLI and CONFIG_GORV.
        ini.write(("[GORV]\r\nAno=2017\r\nCaminho_Base_Dados=" + m_dir.path()
            + "/\r\nSO_Servidor=LINUX\r\n"
              "Usuario_BD=SYSDBA\r\nDLL=fbclient.dll\r\n")
                      .toUtf8());
        ini.close();
        m_params.database = m_dir.path() + "/ARQ2017/GORV2017.FDB";
        m_params.user = "SYSDBA";
        // Create makes a new database file at the path above for each test.
        m_connection.Create(m_params);
        // PAI and FILHO give key and foreign-key violations. SEMNOME has an unnamed primary key,
        // so the server names the constraint. CADCLI and CONFIG_GORV hold the rows Tratar_Erro
        // reads.
        for (const char* ddl :
            {
                "CREATE TABLE PAI (ID INTEGER NOT NULL, NOME VARCHAR(20) NOT NULL, CONSTRAINT PK_PAI PRIMARY "
                "KEY (ID))",
                "CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER, CONSTRAINT FK_FILHO_PAI "
                "FOREIGN KEY (PAI) REFERENCES PAI (ID))",
                "CREATE TABLE SEMNOME (ID INTEGER NOT NULL PRIMARY KEY)",
                "CREATE TABLE CADCLI (BLOQBANCO CHAR(1), BLOQNOME VARCHAR(30), BLOQMSG VARCHAR(80))",
                "CREATE TABLE CONFIG_GORV (MODULO VARCHAR(20), PARAMETRO VARCHAR(40), VALOR VARCHAR(20))",
            })
            run(ddl);
        // One master row with one detail, so deleting the master breaks the foreign key, and an
        // existing ID in each table for duplicate inserts.
        run("INSERT INTO PAI (ID, NOME) VALUES (1, 'A')");
        run("INSERT INTO FILHO (ID, PAI) VALUES (1, 1)");
        run("INSERT INTO SEMNOME (ID) VALUES (1)");
    }
    void TearDown() override
    {
        // The attachment is closed before the temporary folder, and the database in it, is
        // removed.
        m_connection.Close();
        DefinirPastaExecutavel(QString());
        TrataErrosHandler::TearDown();
    }

    // Each statement runs in its own committed transaction, so the translator's separate
    // connection sees the rows.
    void run(const QString& sql, const QVariantList& params = {})
    {
        fb::Transaction transaction(m_connection);
        fb::ExecuteSql(transaction, sql, params);
        transaction.Commit();
    }

    // The error a statement raises.
    fb::FbError errorOf(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const fb::FbError& error) {
            return error;
        }
        ADD_FAILURE() << "no error";
        return fb::FbError(QString());
    }
    fb::FbError errorOf(const QString& sql)
    {
        return errorOf([&] { run(sql); });
    }

    // The same error goes through the global handler here and through Tratar_Erro below, each
    // recorded by its own scripted dialogs.
    QList<CaixaErro> handlerBoxes(const std::exception& error)
    {
        ScopedScriptedDialogs scripted;
        TratarExcecao(error);
        return shown(*scripted);
    }
    QList<CaixaErro> translatorBoxes(const std::exception& error)
    {
        ScopedScriptedDialogs scripted;
        Tratar_Erro(error);
        return shown(*scripted);
    }

    QTemporaryDir m_dir;
    fb::ConnectParams m_params;
    fb::Connection m_connection;
};

} // namespace

TEST_F(EmbeddedDatabase, UniqueKey)
{
    // A duplicate primary key gives the key box from the handler and the primary-key box with the
    // uppercased server text from the translator.
    const fb::FbError pk = errorOf("INSERT INTO PAI (ID, NOME) VALUES (1, 'B')");
    EXPECT_EQ(handlerBoxes(pk), QList<CaixaErro> { atencao(kKeyBox, MessageIcon::Warning) });
    EXPECT_EQ(translatorBoxes(pk), QList<CaixaErro> { erro(kPkPrefix + MaiusculaAscii(pk.Message())) });

    // A constraint named by the server carries neither "PK_" nor "UNIQUE INDEX": the code decides.
    const fb::FbError integ = errorOf("INSERT INTO SEMNOME (ID) VALUES (1)");
    // Checks the premise of the comment above, so the next two checks really depend on the error
    // code.
    ASSERT_FALSE(MaiusculaAscii(integ.Message()).contains("PK_"));
    EXPECT_EQ(handlerBoxes(integ), QList<CaixaErro> { atencao(kKeyBox, MessageIcon::Warning) });
    EXPECT_EQ(translatorBoxes(integ), QList<CaixaErro> { erro(kPkPrefix + MaiusculaAscii(integ.Message())) });
}

TEST_F(EmbeddedDatabase, ForeignKey)
{
    // Deleting the master while a detail exists is reported by the handler as a master with
    // details.
    const fb::FbError masterDelete = errorOf("DELETE FROM PAI WHERE ID = 1");
    EXPECT_EQ(handlerBoxes(masterDelete), QList<CaixaErro> { atencao(kMasterBox) });
    EXPECT_EQ(translatorBoxes(masterDelete), QList<CaixaErro> { erro(kFkPrefix + "\nFK_FILHO_PAI\"") });

    // A detail without its master is not "master has details": the raw text is shown.
    const fb::FbError orphan = errorOf("INSERT INTO FILHO (ID, PAI) VALUES (2, 99)");
    EXPECT_EQ(handlerBoxes(orphan),
        QList<CaixaErro> {
            atencao("O seguinte erro ocorreu...\nErro:" + orphan.Message(), MessageIcon::Error) });
    EXPECT_EQ(translatorBoxes(orphan), QList<CaixaErro> { erro(kFkPrefix + "\nFK_FILHO_PAI\"") });
}

TEST_F(EmbeddedDatabase, RequiredValue)
{
    // Inserting NULL into the NOT NULL column NOME.
    const fb::FbError null = errorOf("INSERT INTO PAI (ID, NOME) VALUES (5, NULL)");
    EXPECT_EQ(handlerBoxes(null), QList<CaixaErro> { atencao("O Campo 'NOME' deve ser preenchido!!") });
    EXPECT_EQ(translatorBoxes(null), QList<CaixaErro> { erro(kRequiredBox) });
}

TEST_F(EmbeddedDatabase, LockConflictBetweenTwoTransactions)
{
    // Two transactions of one attachment: the second waits for the first until the server's
    // deadlock detection refuses it (about ten seconds) as an update conflict.
    fb::Transaction first(m_connection);
    fb::ExecuteSql(first, "UPDATE PAI SET NOME = 'X' WHERE ID = 1");
    fb::Transaction other(m_connection);
    const fb::FbError conflict
        = errorOf([&] { fb::ExecuteSql(other, "UPDATE PAI SET NOME = 'Y' WHERE ID = 1"); });
    // Both are rolled back before the checks, so no row stays locked for the rest of the test or
    // for TearDown.
    other.Rollback();
    first.Rollback();
    // The conflict must carry the update-conflict code for the rest of the test to mean anything.
    ASSERT_TRUE(conflict.HasCode(fb::isc::update_conflict)) << conflict.what();

    EXPECT_EQ(handlerBoxes(conflict), QList<CaixaErro> { atencao(kLockBox) });
    // The engine's own words follow the prefix, read in Portuguese.
    const QList<CaixaErro> caixas = translatorBoxes(conflict);
    ASSERT_EQ(caixas.size(), 1);
    // Tratar_Erro treats the conflict as a deadlock: warning icon, the deadlock prefix, and a
    // request to end the application.
    EXPECT_TRUE(caixas[0].text.startsWith(kDeadlockPrefix));
    EXPECT_EQ(caixas[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(
        caixas[0].text.contains(QStringLiteral("a alteração conflita com outra alteração simultânea")))
        << caixas[0].text.toStdString();
    EXPECT_FALSE(caixas[0].text.contains(QStringLiteral("update conflicts"))) << caixas[0].text.toStdString();
    EXPECT_TRUE(FimDaAplicacaoSolicitado());
}

TEST_F(EmbeddedDatabase, LostConnectionReconnects)
{
    fb::Connection killer;
    // A second attachment deletes every attachment but its own from the monitoring table, which
    // ends the fixture's attachment; the commit makes that take effect.
    killer.Open(m_params);
    {
        fb::Transaction transaction(killer);
        fb::ExecuteSql(
            transaction, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
        transaction.Commit();
    }
    killer.Close();
    const fb::FbError lost = errorOf("UPDATE PAI SET NOME = 'Z'");
    // The next statement on the fixture's connection must fail as a lost connection.
    ASSERT_TRUE(lost.IsConnectionLost()) << lost.what();
    // The fixed sentence first, then why in Portuguese, then the engine's own words, each line
    // kept apart from the next.
    const QList<CaixaErro> caixas = handlerBoxes(lost);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].icon, MessageIcon::Error);
    const QString inicio
        = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!\nMotivo: a conexão com a base de "
                         "dados foi perdida (o servidor parou, a rede caiu ou a conexão foi "
                         "encerrada no servidor).\nMensagem do servidor: ");
    ASSERT_TRUE(caixas[0].text.startsWith(inicio)) << caixas[0].text.toStdString();
    const QString servidor = caixas[0].text.mid(inicio.size());
    ASSERT_FALSE(lost.Lines().isEmpty());
    EXPECT_TRUE(servidor.startsWith(lost.Lines().first())) << servidor.toStdString();
    EXPECT_TRUE(servidor.endsWith(lost.Lines().last())) << servidor.toStdString();
    // Worked: a line ending in "." is followed by a space and the next line; otherwise "; "
    // separates them.
    for (int i = 1; i < lost.Lines().size(); ++i) {
        const QString& anterior = lost.Lines()[i - 1];
        const QString separador = anterior.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral("; ");
        EXPECT_TRUE(servidor.contains(anterior + separador + lost.Lines()[i])) << servidor.toStdString();
    }
    EXPECT_EQ(m_reconnections, 1);
    // The hook only counts calls, so the fixture's connection is reopened by hand before TearDown
    // closes it.
    m_connection.Close();
    m_connection.Open(m_params);
}

TEST_F(EmbeddedDatabase, UnknownTableAndColumn)
{
    const fb::FbError table = errorOf("SELECT * FROM NAO_EXISTE");
    EXPECT_EQ(handlerBoxes(table), QList<CaixaErro> { estrutura(tabelaBox("NAO_EXISTE")) });
    // Tratar_Erro has no unknown-table rule, so it shows the generic box with the raw text, while
    // the handler gives the structure box.
    EXPECT_EQ(translatorBoxes(table), QList<CaixaErro> { erro(kProblemas + table.Message()) });

    const fb::FbError column = errorOf("SELECT NAO_EXISTE FROM PAI");
    EXPECT_EQ(handlerBoxes(column), QList<CaixaErro> { estrutura(colunaBox("NAO_EXISTE")) });
    // For a column, Tratar_Erro gives the column prefix with the ASCII-uppercased server text.
    EXPECT_EQ(
        translatorBoxes(column), QList<CaixaErro> { erro(kColumnPrefix + MaiusculaAscii(column.Message())) });
}

TEST_F(EmbeddedDatabase, LockedDatabaseReadsCadcli)
{
    const QString message = "Operação não permitida, banco de dados bloqueado!";
    // A CADCLI row flagged 'S' makes Tratar_Erro report the block with the user and note from that
    // row.
    run("INSERT INTO CADCLI (BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('S', 'ANA', 'Fechamento')");
    {
        ScopedScriptedDialogs scripted;
        Tratar_Erro(message);
        EXPECT_EQ(shown(*scripted),
            QList<CaixaErro> {
                erro("Atenção!!! \n\nOperação não permitida, banco de dados bloqueado para manutenção!"
                     "\n\nA Operação será cancelada.\n\nUsuário responsável pelo bloqueio: ANA\n"
                     "Mensagem do usuário: Fechamento\n\nErro:"
                    + message) });
    }
    run("UPDATE CADCLI SET BLOQBANCO = 'N'");
    {
        ScopedScriptedDialogs scripted;
        // With the flag off, a message containing this text is shown unchanged in one error box.
        Tratar_Erro("x FALHA CATASTRóFICA");
        EXPECT_EQ(shown(*scripted), QList<CaixaErro> { erro("x FALHA CATASTRóFICA") });
    }
    // Own connection impossible: the look-up fails and the last box takes over.
    QFile::remove(m_dir.path() + "/exe/GORV.INI");
    ScopedScriptedDialogs scripted;
    Tratar_Erro(message);
    EXPECT_EQ(shown(*scripted), QList<CaixaErro> { erro(kProblemas + message) });
}

TEST_F(EmbeddedDatabase, DiscountDetailKeyReadsConfigGorv)
{
    const QString message = "UNQ1_DESCON_DETALHE _RECEIT_DESCON_DETALHE _DESCSUB _SUBORD";
    const QString box
        = "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\n\nConforme "
          "parametrizado, o sistema está controlando o saldo financeiro do desconto pelo "
          "Detalhamento da Ficha de Receita. \n\nVerifique se existe Detalhamento da Conta Corrente "
          "igual o Detalhamento da Ficha de Receita. \n\nOBS: Esta verificação ocorre independente "
          "do Detalhamento da Conta Corrente possuir data de encerramento. \n\nDescrição do "
          "problema: \n"
        + message;
    // With RECEITA_DETALHE at 'S' and CTA_PAG_DESCO at ' N ', padding included, the discount
    // explanation appears as a warning.
    run("INSERT INTO CONFIG_GORV VALUES ('CONTAS', 'RECEITA_DETALHE', 'S')");
    run("INSERT INTO CONFIG_GORV VALUES ('CONTAS', 'CTA_PAG_DESCO', ' N ')");
    {
        ScopedScriptedDialogs scripted;
        Tratar_Erro(message);
        EXPECT_EQ(shown(*scripted), QList<CaixaErro> { atencao(box, MessageIcon::Warning) });
    }
    // Once every VALOR is 'S', the same message falls back to the generic box.
    run("UPDATE CONFIG_GORV SET VALOR = 'S'");
    ScopedScriptedDialogs scripted;
    Tratar_Erro(message);
    EXPECT_EQ(shown(*scripted), QList<CaixaErro> { erro(kProblemas + message) });
}

} // namespace SICOM_UNITY_ID
