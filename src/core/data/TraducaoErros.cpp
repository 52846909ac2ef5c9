/*
 * Turns exceptions from the Firebird layer, from datasets, from conversions and from anything else
 * into Portuguese message boxes: a TraducaoErro carries a list of CaixaErro and the reconectar
 * flag. TraduzExcecao dispatches on the exception's dynamic type. An FbError is judged by its
 * codes and server lines, a DataSetError by its kind, and any other exception by fragments of its
 * text in TraduzErroAcessoDados or TraduzOutroErro. Several Firebird codes are mapped onto the
 * legacy English texts that TraduzErroAcessoDados matches, so both routes show the same box.
 * MensagemFalhaConexao and MensagemFalhaAbertura build the multi-line text of a failed attachment,
 * with a reason the user can act on when the codes give one.
 */
#include "core/data/TraducaoErros.h"

#include "core/base/ErroCorrigivel.h"

#include "core/base/ConversionError.h"
#include "core/data/ClientDataSet.h"
#include "core/data/ConexaoConfig.h"
#include "core/data/FbError.h"
#include "core/data/WaitGivenUp.h"

#include <QRegularExpression>

#include <climits>
#include <optional>
#include <stdexcept>

namespace sicom {

// Named in the structure-error boxes as the place to download the table definitions from.
const QString kSiteFornecedor = QStringLiteral("www.quendral.com.br");

// The 1-based position of sub in text, or 0 when it is absent, because indexOf's -1 plus one is 0.
// Example: pos("to", "abc to") is 5. The offsets in mensagemFaixa and TraduzErroAcessoDados are
// counted on this basis.
int traducao::pos(const QString& sub, const QString& text)
{
    return int(text.indexOf(sub)) + 1;
}

// Drops every leading and trailing character up to U+0020, control characters included. An
// all-blank text gives an empty one.
QString traducao::apara(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] <= u' ')
        ++begin;
    while (end > begin && text[end - 1] <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

namespace {

using traducao::apara;
using traducao::pos;

const QString kAtencao = QStringLiteral("Atenção");
// The engine's lines on one line of a box: each is a sentence of its own ("erro ao tentar abrir o
// arquivo; arquivo ou pasta inexistente"), which a blank alone would run together.
QString linhasDoServidor(const QStringList& linhas)
{
    // An empty list gives an empty text. The separator is chosen by the last character of the text
    // so far, so a line ending in '.' is followed by a blank and any other line by "; ".
    QString texto;
    for (const QString& linha : linhas) {
        if (!texto.isEmpty())
            texto
                += QStringView(u".:;!?").contains(texto.back()) ? QStringLiteral(" ") : QStringLiteral("; ");
        texto += linha;
    }
    return texto;
}
const QString kErro = QStringLiteral("Erro");
const QString kErroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
// The connection message is appended to this directly, so callers start it with a newline or a
// blank when they want one.
const QString kFalhaConexao = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// count characters from the 1-based index; out-of-range parts are simply shorter.
QString copy(const QString& text, int index, int count = INT_MAX)
{
    // An index below 1 is treated as 1, and a zero or negative count gives an empty text. A count
    // below 0 arises when a caller's pos found nothing. Example: copy("abcdef", 5, 10) is mid(4,
    // min(10, 2)), which gives "ef".
    if (index < 1)
        index = 1;
    if (count <= 0 || index > text.size())
        return QString();
    return text.mid(index - 1, qMin<qsizetype>(count, text.size() - (index - 1)));
}

// Text from a 1-based position up to (not including) the next stop character, or to the end.
QString ateCaractere(const QString& text, int index, QChar stop, int maxCount = INT_MAX)
{
    // Example: for "CLIENTES: Field 'NOME' not found", position 18 is the N, and the stop '\''
    // yields "NOME".
    const QString rest = copy(text, index);
    const qsizetype end = rest.indexOf(stop);
    return (end < 0 ? rest : rest.left(end)).left(maxCount);
}

// A translation with a single box. The icon defaults to Information.
TraducaoErro uma(const QString& caption, const QString& text, MessageIcon icon = MessageIcon::Information)
{
    TraducaoErro traducao;
    traducao.caixas.append({ caption, text, icon });
    return traducao;
}

TraducaoErro falhaConexao(const QString& message)
{
    // A failure, not a notice: the error icon.
    TraducaoErro traducao = uma(kAtencao, kFalhaConexao + message, MessageIcon::Error);
    // Only this helper sets reconectar. It is reached from lost or refused connections and from
    // texts containing "UNABLE TO COMPLETE".
    traducao.reconectar = true;
    return traducao;
}

// The paragraph shared by the three structure boxes that follow. It comes after their first
// sentence and before the text about the table definitions.
QString rodapeAtualizacao()
{
    return QStringLiteral(
        "Atualize a estrutura dos arquivos!!!\n"
        "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\n\n");
}

CaixaErro campoNaoEncontradoNaTabela(const QString& campo, const QString& tabela)
{
    return { kErroEstrutura,
        QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") + tabela
            + QStringLiteral("!! \n") + rodapeAtualizacao()
            + QStringLiteral(
                "Caso a atualização não resolver o problema, atualize a \"Definição das "
                "tabelas\"-\"VELMOR\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"")
            + kSiteFornecedor + QStringLiteral("\" - \"Downloads\"."),
        MessageIcon::Information };
}

CaixaErro tabelaDesconhecida(const QString& tabela)
{
    return { kErroEstrutura,
        QStringLiteral("A Tabela \"") + tabela
            + QStringLiteral("\" não foi encontrada no banco de dados !! \n") + rodapeAtualizacao()
            + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                             "tabelas\"-\"VELMOR\" pelo atualizador automático ou pela internet no site \"")
            + kSiteFornecedor + QStringLiteral("\" - \"Downloads\". "),
        MessageIcon::Information };
}

CaixaErro colunaDesconhecida(const QString& campo)
{
    return { kErroEstrutura,
        QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela !! \n")
            + rodapeAtualizacao()
            + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                             "tabelas\"-\"VELMOR\" através do módulo \"atualizador automático via internet\" "
                             "ou pelo site \"")
            + kSiteFornecedor + QStringLiteral("\" - \"Downloads\"."),
        MessageIcon::Information };
}

// Callers that have the bare name wrap it in single quotes. The texts cut out of messages already
// carry their quotes.
QString campoObrigatorio(const QString& nome)
{
    return QStringLiteral("O Campo ") + nome + QStringLiteral(" deve ser preenchido!!");
}

// Only these two names have a label. Any other is shown as it came.
QString nomeDeCampoAmigavel(const QString& nome)
{
    if (nome == QStringLiteral("PercConsumo"))
        return QStringLiteral("Percentual de Consumo");
    if (nome == QStringLiteral("PercPerda"))
        return QStringLiteral("Percentual da Perda");
    return nome;
}

// Expects "V is not a valid value for field 'NAME'. The allowed range is L to H". The phrase is 30
// characters long, so p+32 is past it, a blank and the opening quote, and the count stops three
// characters before "The". Example: "150 is not a valid value for field 'PercPerda'. The allowed
// range is 0 to 100" gives p=5, q=49 and r=72. The pieces are v "150", c "PercPerda" (shown as
// "Percentual da Perda"), l "0" and h "100". r is the first "to" anywhere in the message.
QString mensagemFaixa(const QString& message)
{
    const int p = pos(QStringLiteral("is not a valid value for field"), message);
    const int q = pos(QStringLiteral("The allowed range is"), message);
    const int r = pos(QStringLiteral("to"), message);
    const QString v = apara(copy(message, 1, p - 1));
    const QString c = nomeDeCampoAmigavel(apara(copy(message, p + 32, q - p - 35)));
    const QString l = apara(copy(message, q + 20, r - q - 20));
    const QString h = apara(copy(message, r + 2));
    return QStringLiteral("O Valor Informado de: <") + v
        + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + c
        + QStringLiteral(">  deve estar entre  <") + l + QStringLiteral(">  e  <") + h + QStringLiteral("%>");
}

// The name after the given status line ("Table unknown" / "Column unknown" are followed by it).
QString linhaSeguinte(const QStringList& lines, const QString& line)
{
    // The line must match whole, without regard to case. The last line cannot match because no
    // line follows it, and an absent line gives an empty name.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].compare(line, Qt::CaseInsensitive) == 0)
            return lines[i + 1];
    return QString();
}

// The last double-quoted name of a text: "T"."C" gives C.
QString ultimoNomeEntreAspas(const QString& text)
{
    const qsizetype close = text.lastIndexOf(u'"');
    // close <= 0 covers both no quote at all and a single quote at the very start, where no
    // opening quote can precede it.
    if (close <= 0)
        return QString();
    const qsizetype open = text.lastIndexOf(u'"', close - 1);
    return open < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// A foreign key that refuses to delete or change a master with details (as opposed to a
// detail whose master does not exist).
bool ehMestreComDetalhes(const fb::FbError& error)
{
    // The foreign_key code is raised both for a master with details and for a detail without a
    // master. Only the text tells them apart.
    return error.HasCode(fb::isc::foreign_key)
        && error.Message().contains(QStringLiteral("references are present"), Qt::CaseInsensitive);
}

} // namespace

bool EhConflitoDeBloqueio(const fb::FbError& error)
{
    // All three codes mean that another transaction holds or changed the row, and they get the
    // single "record in use" box.
    return error.HasCode(fb::isc::lock_conflict) || error.HasCode(fb::isc::deadlock)
        || error.HasCode(fb::isc::update_conflict);
}

bool EhChaveUnica(const fb::FbError& error)
{
    return error.HasCode(fb::isc::unique_key_violation) || error.HasCode(fb::isc::no_dup);
}

bool EhValorNuloObrigatorio(const fb::FbError& error)
{
    // not_valid also covers other validation failures. Only the "*** null ***" value marks a
    // required value left empty.
    return error.HasCode(fb::isc::not_valid) && error.Message().contains(QStringLiteral("*** null ***"));
}

// Only a-z are changed, so accented letters keep their case and the result has the same length as
// the text. A position found in the upper-cased text therefore indexes the original one, as in
// TraduzOutroErro.
QString MaiusculaAscii(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

// The text from position up to and including the next double quote, or to the end, with a newline
// before it. Example: RETORNA(1, "nome\" x") gives "\nnome\"".
QString RETORNA(int position, const QString& text)
{
    const QString rest = copy(text, position);
    const qsizetype quote = rest.indexOf(u'"');
    return QStringLiteral("\n") + (quote < 0 ? rest : rest.left(quote + 1));
}

TraducaoErro TraduzErroAcessoDados(const QString& message)
{
    // "NOT FOUND", "IS NOT OF THE EXPECTED TYPE" and "UNABLE TO COMPLETE" are matched in any case.
    // Every other fragment is matched case-sensitively on the message itself.
    const QString upper = MaiusculaAscii(message);
    const auto contains
        = [&message](const char* fragment) { return message.contains(QLatin1String(fragment)); };

    // Example: "CLIENTES: Field 'NOME' not found" gives f=11, so the field is read from position
    // 18 up to the next quote. The table is copy(1, 8), which gives "CLIENTES" and drops the ": "
    // before "Field".
    if (contains("Field") && upper.contains(QStringLiteral("NOT FOUND"))) {
        const int f = pos(QStringLiteral("Field"), message);
        TraducaoErro traducao;
        traducao.caixas.append(
            campoNaoEncontradoNaTabela(ateCaractere(message, f + 7, u'\''), copy(message, 1, f - 3)));
        return traducao;
    }
    if (contains("Field") && upper.contains(QStringLiteral("IS NOT OF THE EXPECTED TYPE"))) {
        const int f = pos(QStringLiteral("Field"), message);
        return uma(kErroEstrutura,
            QStringLiteral("O Tipo do Campo \"") + ateCaractere(message, f + 7, u'\'')
                + QStringLiteral("\" foi modificado !!  \nAtualize a estrutura dos arquivos!!!\n"
                                 "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                                 "Dados\" - \"Correção da Estrutura\"!!!\n\n"
                                 "Caso a atualização não resolver o problema, atualize a \"Definição das "
                                 "tabelas\"."));
    }
    // The exact text gets this short box. A message that merely contains "Key violation" falls to
    // the later test and keeps its own text below the notice, so the order of the two tests
    // matters.
    if (message == QStringLiteral("Key violation"))
        return uma(kAtencao, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
            MessageIcon::Warning);
    if (message == QStringLiteral("Master has detail records. Cannot delete or modify."))
        return uma(kAtencao,
            QStringLiteral("Não é possivel deletar este registro.\nEstá sendo utilizado em outro(s) "
                           "cadastro(s).\n\nVerifique e tente novamente..."));
    if (contains("a valid date"))
        return uma(kAtencao, QStringLiteral("Data inválida, favor redigitá-la."));
    if (contains("must have a value")) {
        // Example: "Field 'NOME' must have a value" gives m=14, and copy(7, 6) is "'NOME'", quotes
        // included. The first six characters are skipped.
        const int m = pos(QStringLiteral("must have a value"), message);
        return uma(kAtencao, campoObrigatorio(copy(message, 7, m - 8)));
    }
    if (contains("Record locked by another user"))
        return uma(kAtencao,
            QStringLiteral("Acesso ao registro foi negado.\n\nO mesmo esta em uso por outro usuário.\n\n"
                           "Verifique, ou tente mais tarde."));
    if (message == QStringLiteral("Record/Key deleted"))
        return uma(kAtencao, QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (contains("Field value required")) {
        // g+7 skips "Field:" and one blank. The count only matters at the text's end, where copy
        // shortens it.
        const int g = pos(QStringLiteral("Field:"), message);
        return uma(kAtencao, campoObrigatorio(copy(message, g + 7, g + 27)));
    }
    if (message == QStringLiteral("Cannot perform this operation on a closed dataset"))
        return uma(kAtencao, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (contains("There is no default printer currently selected"))
        return uma(
            kAtencao, QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (contains("Table does not exist")) {
        const int h = pos(QStringLiteral("File:"), message);
        return uma(kAtencao, QStringLiteral("O Arquivo não existe. -> ") + copy(message, h + 6));
    }
    if (contains("Dataset not in edit or insert mode"))
        return uma(kAtencao, QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (contains("Cannot focus a disable"))
        return uma(kAtencao, QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (contains("empty dataset"))
        return uma(kAtencao, QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (contains("Circular datalinks are not"))
        return uma(kAtencao, QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (contains("is not a valid floating point"))
        return uma(kAtencao, QStringLiteral("Número inválido favor redigitá-lo!"));
    if (contains("Key violation"))
        return uma(kAtencao,
            QStringLiteral("Violação de chave primária! Código já existe! Verifique! \n") + message);
    if (contains("Invalid input value."))
        return uma(kAtencao,
            QStringLiteral(
                "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                "conteúdo anterior"));
    if (contains("is not a valid value for field"))
        return uma(kAtencao, mensagemFaixa(message));
    // Tested after every known text, so only an otherwise unrecognised message becomes a
    // connection failure.
    if (upper.contains(QStringLiteral("UNABLE TO COMPLETE")))
        return falhaConexao(message);
    // No boxes at all. TextoDaTraducao then falls back to what().
    if (message.isEmpty())
        return {};
    return uma(kAtencao, message);
}

namespace {

// The database file is held by another process: an engine of another program that opened it
// alone ("lock" operation refused), not a file that is missing.
bool emUsoPorOutroPrograma(const fb::FbError& error)
{
    // already_opened alone is enough. An io_error counts only when a line names the "lock"
    // operation, so any other io_error reaches the missing-file reason in motivoDaConexao.
    if (error.HasCode(fb::isc::already_opened))
        return true;
    if (!error.HasCode(fb::isc::io_error))
        return false;
    for (const QString& linha : error.Lines())
        if (linha.contains(QStringLiteral("\"lock\" operation")))
            return true;
    return false;
}

} // namespace

namespace {

// Codes of a failed attachment that only the connection's box explains.
constexpr qint64 kOdsIncompativel = 335544379; // unsupported on-disk structure
constexpr qint64 kConexaoRejeitada = 335544421; // the port's program is no Firebird server

// The structure versions of an "unsupported on-disk structure" line: found and supported.
std::optional<std::pair<QString, QString>> versoesOds(const fb::FbError& error)
{
    // Compiled once. The first matching line wins, and each version is returned as "major.minor".
    static const QRegularExpression versoes(QStringLiteral("found (\\d+)\\.(\\d+), support (\\d+)\\.(\\d+)"));
    for (const QString& linha : error.Lines()) {
        const QRegularExpressionMatch achado = versoes.match(linha);
        if (achado.hasMatch())
            return std::pair { achado.captured(1) + u'.' + achado.captured(2),
                achado.captured(3) + u'.' + achado.captured(4) };
    }
    return std::nullopt;
}

// Why an attachment failed or was lost, in the user's words, for the causes a user can mend;
// empty for any other.
QString motivoDaConexao(const fb::FbError& error, const QString& usuario)
{
    // The specific codes come first. The lock test must precede the plain io_error test, because
    // both carry io_error. IsConnectionLost comes last, so a lost connection that also carries a
    // more specific code gets that code's reason.
    if (error.HasCode(fb::isc::login))
        return QStringLiteral("o servidor recusou o usuário \"%1\" ou a sua senha. Confira "
                              "Usuario_BD e Senha_BD no GORV.INI.")
            .arg(usuario);
    if (error.HasCode(kConexaoRejeitada))
        return QStringLiteral(
            "o programa que atende na porta indicada em Servidor no GORV.INI não é um servidor "
            "Firebird. Confira a porta (sem porta indicada, o Firebird atende na 3050) e se o "
            "Firebird está em execução nesse computador.");
    if (error.HasCode(kOdsIncompativel)) {
        // Only the major numbers are compared. Example: found 11.2, support 12.0 means an old
        // base. Found 13.0, support 12.0, equal majors, or no versions found all take the
        // newer-base text, which adds the versions only when they were read.
        const auto versoes = versoesOds(error);
        if (versoes
            && versoes->first.section(u'.', 0, 0).toInt() < versoes->second.section(u'.', 0, 0).toInt())
            return QStringLiteral(
                "a base de dados tem uma estrutura antiga (versão %1) que este servidor "
                "Firebird não abre mais (ele abre a versão %2). Peça ao suporte a conversão da "
                "base para a versão do servidor.")
                .arg(versoes->first, versoes->second);
        return QStringLiteral(
            "a base de dados foi criada ou convertida por uma versão do Firebird mais nova que a "
            "deste servidor%1. Abra-a num servidor dessa versão mais nova, ou peça ao suporte "
            "uma cópia convertida para a versão deste servidor.")
            .arg(versoes ? QStringLiteral(" (estrutura %1; este servidor abre até a %2)")
                               .arg(versoes->first, versoes->second)
                         : QString());
    }
    if (error.HasCode(fb::isc::network_error))
        return QStringLiteral("o servidor não respondeu. Confira Servidor no GORV.INI e se o "
                              "Firebird está em execução nele.");
    if (emUsoPorOutroPrograma(error))
        return QStringLiteral("o arquivo da base de dados está bloqueado por outro programa, que o "
                              "mantém aberto só para si. Feche esse programa (ou aguarde o fim de uma "
                              "cópia de segurança em andamento) e abra o módulo novamente.");
    if (error.HasCode(fb::isc::io_error))
        return QStringLiteral("o arquivo da base de dados não foi encontrado ou não pôde ser "
                              "aberto. Confira Caminho_Base_Dados e Ano no GORV.INI.");
    if (error.HasCode(fb::isc::bad_db_format))
        return QStringLiteral("o arquivo não é uma base de dados do Firebird que este programa "
                              "possa abrir.");
    if (error.IsConnectionLost())
        return QStringLiteral("a conexão com a base de dados foi perdida (o servidor parou, a rede caiu ou a "
                              "conexão foi encerrada no servidor).");
    return QString();
}

} // namespace

// Builds the fixed first line, the database line, and then either the server's lines as the reason
// or the reason followed by the server's lines.
QString MensagemFalhaConexao(const ConnectionSettings& settings, const std::exception& error)
{
    QStringList linhas { QStringLiteral("Não foi possível efetuar a conexão com a base de dados"),
        QStringLiteral("Base de dados: ") + settings.database };
    QString motivo;
    QStringList servidor;
    if (const auto* fbError = dynamic_cast<const fb::FbError*>(&error)) {
        servidor = fbError->Lines();
        // The layer's own first line repeats the database already named above.
        if (!servidor.isEmpty()
            && servidor.first().startsWith(QStringLiteral("Não foi possível conectar à base de dados")))
            servidor.removeFirst();
        // A connection that could not be made is no connection lost: only the causes above.
        if (!fbError->IsConnectionLost() || fbError->HasCode(fb::isc::network_error))
            motivo = motivoDaConexao(*fbError, settings.user);
    } else {
        // Exceptions other than FbError offer only what(), whose non-empty lines become the
        // server's lines.
        servidor = QString::fromUtf8(error.what()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Empty lines would give doubled "; " separators in linhasDoServidor.
    servidor.removeAll(QString());
    // Without a reason of its own, the server's lines are themselves shown as the reason.
    if (motivo.isEmpty())
        return (linhas << QStringLiteral("Motivo: ") + linhasDoServidor(servidor)).join(u'\n');
    linhas << QStringLiteral("Motivo: ") + motivo;
    if (!servidor.isEmpty())
        linhas << QStringLiteral("Mensagem do servidor: ") + linhasDoServidor(servidor);
    return linhas.join(u'\n');
}

QString MensagemFalhaAbertura(const ConnectionSettings& settings, const std::exception& error)
{
    // A configuration error is no database error. Its own message is shown after the fixed
    // sentence and a blank line.
    if (const auto* configuracao = dynamic_cast<const ConfiguracaoGorvError*>(&error))
        return QStringLiteral("Não foi possível efetuar a conexão com a base de dados.\r\r")
            + configuracao->message();
    return MensagemFalhaConexao(settings, error);
}

TraducaoErro TraduzErroConversao(const QString& message)
{
    // The conversion's message follows the colon with no blank between them.
    return uma(kAtencao,
        QStringLiteral("Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa "
                       "permitida! O seguinte Erro Ocorreu:")
            + message);
}

TraducaoErro TraduzOutroErro(const QString& message)
{
    const QString upper = MaiusculaAscii(message);
    // The table name is taken from the 15th character up to the end of its line.
    if (upper.contains(QStringLiteral("TABLE UNKNOWN"))) {
        TraducaoErro traducao;
        traducao.caixas.append(tabelaDesconhecida(ateCaractere(message, 15, u'\n')));
        return traducao;
    }
    if (upper.contains(QStringLiteral("COLUMN UNKNOWN"))) {
        // The position is found in the upper-cased text and used on the original one, which
        // MaiusculaAscii keeps at the same length. u+8 skips "UNKNOWN" and one separator, and at
        // most 19999 characters of the name are kept.
        const int u = pos(QStringLiteral("UNKNOWN"), upper);
        TraducaoErro traducao;
        traducao.caixas.append(colunaDesconhecida(ateCaractere(message, u + 8, u'\n', 19999)));
        return traducao;
    }
    if (upper.contains(QStringLiteral("UNABLE TO COMPLETE")))
        return falhaConexao(message);
    // Anything unrecognised is shown whole, under the error icon.
    return uma(kAtencao, QStringLiteral("O seguinte erro ocorreu...\nErro:") + message, MessageIcon::Error);
}

TraducaoErro TraduzErroFirebird(const fb::FbError& error)
{
    const QString message = error.Message();
    // The user gave the wait up: no fault to report, only what became of what was in course.
    if (dynamic_cast<const fb::WaitGivenUp*>(&error))
        return uma(kAtencao, message, MessageIcon::Warning);
    // The server's own lines say the same as the texts the rules were written for; the
    // codes pick the box, the lines give the names.
    // The fixed first sentence, then why in Portuguese, then the server's own words.
    if (error.IsConnectionLost() || error.HasCode(kOdsIncompativel) || error.HasCode(kConexaoRejeitada)) {
        // No user name is at hand here, unlike in MensagemFalhaConexao.
        const QString motivo = motivoDaConexao(error, QString());
        return falhaConexao(motivo.isEmpty() ? message
                                             : QStringLiteral("\nMotivo: ") + motivo
                    + QStringLiteral("\nMensagem do servidor: ") + linhasDoServidor(error.Lines()));
    }
    if (error.HasCode(fb::isc::dsql_relation_err)) {
        TraducaoErro traducao;
        traducao.caixas.append(
            tabelaDesconhecida(linhaSeguinte(error.Lines(), QStringLiteral("Table unknown"))));
        return traducao;
    }
    if (error.HasCode(fb::isc::dsql_field_err)) {
        TraducaoErro traducao;
        traducao.caixas.append(
            colunaDesconhecida(linhaSeguinte(error.Lines(), QStringLiteral("Column unknown"))));
        return traducao;
    }
    if (error.HasCode(fb::isc::read_only_database))
        return uma(kAtencao,
            QStringLiteral("A base de dados está somente para leitura e não aceita gravações. A geração dos "
                           "arquivos precisa ajustar a base antes de gerá-los (e os cadastros precisam "
                           "gravar): peça ao administrador que libere a gravação na base de dados.\n\n"
                           "Mensagem do servidor: ")
                + message,
            MessageIcon::Warning);
    // The next three rules reuse the legacy texts, so a Firebird error shows exactly the box
    // TraduzErroAcessoDados gives for those texts.
    if (EhConflitoDeBloqueio(error))
        return TraduzErroAcessoDados(QStringLiteral("Record locked by another user"));
    if (EhChaveUnica(error))
        return TraduzErroAcessoDados(QStringLiteral("Key violation"));
    if (ehMestreComDetalhes(error))
        return TraduzErroAcessoDados(QStringLiteral("Master has detail records. Cannot delete or modify."));
    if (EhValorNuloObrigatorio(error)) {
        // For a first line such as: validation error for column "T"."C", value "*** null ***".
        // Cutting at the first comma leaves the column part, so the name found is C.
        const QString linha = error.Lines().isEmpty() ? message : error.Lines().first();
        return uma(kAtencao,
            campoObrigatorio(u'\'' + ultimoNomeEntreAspas(linha.left(linha.indexOf(u','))) + u'\''));
    }
    return TraduzOutroErro(message);
}

TraducaoErro TraduzErroConjuntoDados(const DataSetError& error)
{
    // Each known kind shows the same text as the matching legacy message in TraduzErroAcessoDados.
    switch (error.kind()) {
    case DataSetError::Kind::FieldNotFound: {
        TraducaoErro traducao;
        traducao.caixas.append(campoNaoEncontradoNaTabela(error.fieldName(), error.dataSetName()));
        return traducao;
    }
    case DataSetError::Kind::DataSetClosed:
        return uma(kAtencao, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    case DataSetError::Kind::FieldRequired:
        return uma(kAtencao, campoObrigatorio(u'\'' + error.fieldName() + u'\''));
    case DataSetError::Kind::NotEditing:
        return uma(kAtencao, QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    case DataSetError::Kind::NoCurrentRecord:
        return uma(kAtencao, QStringLiteral("Operação inválida em uma tabela vazia!!"));
    case DataSetError::Kind::InvalidValue:
        return TraduzErroConversao(error.message());
    case DataSetError::Kind::Other:
        break;
    }
    // Kind Other, or any kind outside the switch, is judged by its text.
    return TraduzErroAcessoDados(error.message());
}

TraducaoErro TraduzExcecao(const std::exception& error)
{
    // Tested first: WaitGivenUp, being an FbError, is handled inside TraduzErroFirebird.
    if (const auto* fbError = dynamic_cast<const fb::FbError*>(&error))
        return TraduzErroFirebird(*fbError);
    const QString message = QString::fromUtf8(error.what());
    if (const auto* dataSetError = dynamic_cast<const DataSetError*>(&error))
        return TraduzErroConjuntoDados(*dataSetError);
    // Shown as written, under "Erro" with the error icon.
    if (dynamic_cast<const ErroCorrigivel*>(&error))
        return uma(kErro, message, MessageIcon::Error);
    // Only a typed value that does not convert is the user's to correct; std::invalid_argument
    // and std::out_of_range come from the program itself and are reported as they are.
    if (dynamic_cast<const ConversionError*>(&error))
        return TraduzErroConversao(message);
    return TraduzOutroErro(message);
}

QString TextoDaTraducao(const std::exception& error)
{
    QStringList textos;
    for (const CaixaErro& caixa : TraduzExcecao(error).caixas)
        textos << caixa.text;
    // The boxes are joined with a blank line between them. A translation with no boxes gives the
    // exception's raw text instead.
    return textos.isEmpty() ? QString::fromUtf8(error.what()) : textos.join(QStringLiteral("\n\n"));
}

} // namespace sicom
