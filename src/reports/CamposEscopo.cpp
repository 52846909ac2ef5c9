/*
 * Builds and checks the code fields of the report windows. A typed entity or group code is turned
 * into a name by NomeCadastrado, which runs a statement on the shared auxiliary dataset DM->CdsAux
 * and closes it again. The look-up buttons open a search list or the application-code tree, and
 * the choice is written back into the fields. The application-code pair is matched by prefix with
 * LIKE: the typed text is escaped and given a trailing '%'.
 */
#include "reports/CamposEscopo.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/LocalizaVinculo.h"
#include "core/ui/UPesquisar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace sicom {

namespace {

// A whole code and its '%' are longer than the column: the pattern gets a type of its own.
SICOM_SQL(SqlVinGrupo,
    "SELECT * FROM VINGRUPO WHERE VINGRUPO LIKE CAST(? AS VARCHAR(20)) ESCAPE '\\' ORDER BY VINGRUPO");
// Both prefixes are matched here, so a code is found only under a group that starts with the group
// field's text.
SICOM_SQL(SqlVinCodigo,
    "SELECT * FROM VINCODIGO WHERE VINGRUPO LIKE CAST(? AS VARCHAR(20)) ESCAPE '\\' "
    "AND VINCODIGO LIKE CAST(? AS VARCHAR(20)) "
    "ESCAPE '\\' ORDER BY VINGRUPO, VINCODIGO");

} // namespace

QLineEdit* NovoCampoCodigo(QWidget* pai, const char* nome, const QString& rotulo, int digitos, int largura)
{
    QLineEdit* campo = NovoCampo(pai, nome, CampoDigitos(rotulo, digitos));
    campo->setMaximumWidth(largura);
    return campo;
}

QToolButton* NovoBotaoPesquisa(QWidget* pai, const char* nome, const QString& dica)
{
    auto* botao = new QToolButton(pai);
    botao->setObjectName(QLatin1String(nome));
    // The icon comes from the parent's style, so the button follows the look of the running
    // platform.
    botao->setIcon(pai->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    if (!dica.isEmpty())
        botao->setToolTip(dica);
    return botao;
}

void DisporLinhaCodigo(QWidget* painel, const QString& rotulo, QWidget* campo, QWidget* botao, QLabel* nome)
{
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    auto* legenda = new QLabel(rotulo, painel);
    legenda->setBuddy(campo); // the caption a refusal of the code names
    linha->addWidget(legenda);
    linha->addWidget(campo);
    linha->addWidget(botao);
    linha->addWidget(nome, 1);
}

QString NomeCadastrado(const QString& sql, const QVariantList& valores, const QString& coluna)
{
    // The shared auxiliary dataset is closed both before opening and after reading, so callers
    // never find it left open on this statement's rows.
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(sql, valores);
    // Only the first row is read. With no rows the result is an empty string, which every caller
    // here takes to mean the code is not registered.
    const QString valor = aux.IsEmpty() ? QString() : aux.FieldByName(coluna).AsString();
    aux.Close();
    return valor;
}

bool MostrarNomeDoCodigo(QLineEdit* campo, QLabel* nome, const QString& sql, const QString& coluna)
{
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty())
        return true;
    // ConferirCampo reports the refusal itself. The name is cleared so that no stale name stays
    // beside a refused code.
    if (!ConferirCampo(campo)) {
        nome->clear();
        return true; // said, and left for correction: no code is read from its digits
    }
    // The text goes through OnlyDigit and is bound as a 64-bit number. A conversion that fails
    // gives 0, which is then looked up like any other code.
    const QString achado = NomeCadastrado(sql, { OnlyDigit(texto).toLongLong() }, coluna);
    nome->setText(achado);
    return !achado.isEmpty();
}

bool PesquisarCodigoNoCampo(
    QWidget* janela, const QString& titulo, const QString& sql, const QString& coluna, QLineEdit* campo)
{
    // The searches of entities and groups head their columns with the window's words.
    static const QHash<QString, QString> titulos { { QStringLiteral("EMPRESA"), QStringLiteral("Entidade") },
        { QStringLiteral("NOME"), QStringLiteral("Nome") },
        { QStringLiteral("GRUPO"), QStringLiteral("Grupo") },
        { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição") } };
    // The map renames the search grid's column headings. A nullopt choice is a cancel and leaves
    // campo untouched.
    const std::optional<QVariant> escolha = TFrmPesquisar::Escolher(titulo, sql, coluna, janela, titulos);
    if (!escolha)
        return false;
    // Only the text is set here. Callers run their own exit handler afterwards to show the chosen
    // code's name.
    campo->setText(escolha->toString());
    return true;
}

bool ConferirGrupoVinculo(const CamposVinculo& campos, const QString& tituloAviso)
{
    // The untrimmed text is escaped for LIKE and given a trailing '%'. Typing 1 therefore matches
    // every group starting with 1 and shows the name of the first one in VINGRUPO order.
    const QString grupo = campos.grupo->text();
    if (grupo.trimmed().isEmpty())
        return true;
    if (!ConferirCampo(campos.grupo))
        return true; // said, and left for correction
    const QString nome
        = NomeCadastrado(SqlVinGrupo, { EscapaLike(grupo) + u'%' }, QStringLiteral("VINGRUPONOME"));
    campos.nomeGrupo->setText(nome);
    if (!nome.isEmpty())
        return true;
    // The warning quotes the group text exactly as typed.
    dialogs().Warning(QStringLiteral("Não existem vinculos iniciando com ") + grupo, tituloAviso);
    return false;
}

bool ConferirCodigoVinculo(const CamposVinculo& campos, const QString& tituloAviso)
{
    const QString grupo = campos.grupo->text();
    const QString codigo = campos.codigo->text();
    if (codigo.trimmed().isEmpty())
        return true;
    if (!ConferirCampo(campos.codigo))
        return true; // said, and left for correction
    // Both prefixes are bound even when the group field is empty. An empty group becomes '%' alone
    // and matches every group.
    const QString nome = NomeCadastrado(SqlVinCodigo, { EscapaLike(grupo) + u'%', EscapaLike(codigo) + u'%' },
        QStringLiteral("VINCODIGONOME"));
    campos.nomeCodigo->setText(nome);
    if (!nome.isEmpty())
        return true;
    dialogs().Warning(
        QStringLiteral("Não existem vinculos iniciando com grupo \"%1\" and subgrupo iniciando com \"%2\"")
            .arg(grupo, codigo),
        tituloAviso);
    return false;
}

bool EscolherVinculo(QWidget* janela, const CamposVinculo& campos)
{
    // The tree gives back all four values, so the names are filled in directly without another
    // database look-up.
    const std::optional<TFrmPesquisaVinculo::Escolha> escolha = TFrmPesquisaVinculo::Escolher(janela);
    if (!escolha)
        return false;
    campos.grupo->setText(escolha->vinGrupo);
    campos.codigo->setText(escolha->vinCodigo);
    campos.nomeGrupo->setText(escolha->vinGrupoNome);
    campos.nomeCodigo->setText(escolha->vinCodigoNome);
    return true;
}

} // namespace sicom
