/*
 * Keeps the court's classifications of extra-budget accounts (type, subtype and unfolding in
 * TIPO_EXTRA) and, in link mode, writes a chosen classification onto one EXTRA account. The
 * constructor extends the base register window with a type combo, two three-digit code fields, two
 * description fields, a help panel, two extra buttons and a footer. It also wires the field exits,
 * which propose the next free codes through MAX+1 queries. Conferir applies the court's unfolding
 * rule and a duplicate check before the base class saves, and PodeExcluir refuses a classification
 * still used by an account. The helper queries all reuse DM->CdsAux2, closing it before and after
 * each use.
 */
#include "settings/UCadTipoExtra.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/FuncoesBanco.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "core/ui/uAppException.h"
#include "settings/ConsultasJanela.h"
#include "settings/MontagemJanela.h"
#include "settings/ULocSubTipo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

// The ORDER BY uses column positions, so the list follows the second to fifth columns of
// TIPO_EXTRA in whatever order the table declares them.
SICOM_SQL(SqlTiposExtra, "SELECT * FROM TIPO_EXTRA TE ORDER BY 2, 3, 4, 5");
// The inner COALESCE counts a null subtype as 0 and the outer one covers a type with no rows. A
// new type gets 1, and subtypes 1, 2 and 5 give 6, so gaps are never refilled.
SICOM_SQL(SqlProximoSubtipo,
    "SELECT COALESCE(MAX(COALESCE(TE.CODSUBTIPO, 0)), 0) + 1 FROM "
    "TIPO_EXTRA TE WHERE TE.CODTIPO = ?");
// This is the same MAX+1 rule within one type and subtype, so unfoldings are proposed from 001
// upward.
SICOM_SQL(SqlProximoDesdobramento,
    "SELECT COALESCE(MAX(COALESCE(TE.CODDESDSUBTIPO, 0)), 0) + 1 FROM TIPO_EXTRA TE "
    "WHERE TE.CODTIPO = ? AND TE.CODSUBTIPO = ?");
// This is the next CODIGO over the whole table, and 1 when the table is empty.
SICOM_SQL(SqlProximoCodigo, "SELECT COALESCE(MAX(TE.CODIGO), 0) + 1 FROM TIPO_EXTRA TE");
// Only the lowest account number using the classification is fetched, since PodeExcluir needs just
// one example to show.
SICOM_SQL(SqlExtraDoTipo, "SELECT FIRST 1 EXTRA FROM EXTRA WHERE COD_TIPOEXTRA = ? ORDER BY EXTRA");
// Both answers come back in one row, using Firebird's one-row RDB$DATABASE table. EXISTE counts
// the other rows (CODIGO <> current) with the same type, subtype and unfolding, taking a null
// unfolding as 0, so re-saving an unchanged row is not a clash. MAXIMO is the next free unfolding
// to suggest. The parameters are, in order: type, subtype, unfolding, code, type, subtype.
SICOM_SQL(SqlTiposIguais,
    "SELECT (SELECT COUNT(*) FROM TIPO_EXTRA T WHERE T.CODTIPO = ? AND T.CODSUBTIPO = ? "
    "AND COALESCE(T.CODDESDSUBTIPO, 0) = ? AND T.CODIGO <> ?) AS EXISTE, "
    "(SELECT COALESCE(MAX(COALESCE(T.CODDESDSUBTIPO, 0)), 0) + 1 FROM TIPO_EXTRA T "
    "WHERE T.CODTIPO = ? AND T.CODSUBTIPO = ?) AS MAXIMO FROM RDB$DATABASE");
// The account row is picked by its number and its entity together, so the same account number in
// another entity is untouched.
SICOM_SQL(SqlTipoDaExtra, "UPDATE EXTRA E SET E.COD_TIPOEXTRA = ? WHERE E.EXTRA = ? AND E.EMPRESA = ?");

// The footer hint for register mode; MostrarModo picks between this and the link hint.
const QString kDicaCadastro
    = QStringLiteral("Clique 2 vezes na grade acima para alterar o código escolhido.");
const QString kDicaVinculo
    = QStringLiteral("Clique 2 vezes na grade acima para vincular o código escolhido a ficha selecionada.");

// The number typed in a three-digit code field; none when it is empty or not a number.
std::optional<int> Codigo(const QLineEdit* edit)
{
    const std::optional<qint64> numero = NumeroDigitado(edit);
    return numero ? std::optional<int>(int(*numero)) : std::nullopt;
}

// The first column of the one row of a query, as a number.
int ValorInteiro(const QString& sql, const QVariantList& parametros = {})
{
    // The shared dataset has its filter cleared and is closed first, so a filter or query left by
    // another user cannot shape this result. It is closed again afterwards so the next user starts
    // from a closed set.
    SqlDataSet& aux = DM->CdsAux2;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(sql, parametros);
    // An empty result gives 0. The MAX+1 queries here always return one row, so they never give 0.
    const int valor = aux.IsEmpty() ? 0 : aux.Fields(0).AsInteger();
    aux.Close();
    return valor;
}

QString TresDigitos(int valor)
{
    // The width is a minimum, not a limit: 7 gives "007" and 12 gives "012", while 1000 keeps all
    // four digits.
    return QStringLiteral("%1").arg(valor, 3, 10, QLatin1Char('0'));
}

// The court's rule on the unfolding of a type and subtype; empty when the unfolding is accepted.
QString RecusaDesdobramento(int tipo, int subTipo, int desdobra)
{
    // The pairs are tested in order and the first matching rule decides. Type 1 with subtypes 1 to
    // 4 accepts any non-zero unfolding: (1,2,5) passes and (1,2,0) is refused.
    if (tipo == 1 && subTipo >= 1 && subTipo <= 4)
        return desdobra == 0
            ? QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o "
                             "Tipo for 1 e o SubTipo for 001,002,003 ou 004")
            : QString();
    // Type 4, subtype 1 also accepts any non-zero unfolding.
    if (tipo == 4 && subTipo == 1)
        return desdobra == 0
            ? QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o "
                             "Tipo for 4 e o SubTipo for 001")
            : QString();
    // Type 4, subtype 3 is the only pair limited to specific values: (4,3,2) passes, while (4,3,0)
    // gets the zero message and (4,3,3) gets the second one.
    if (tipo == 4 && subTipo == 3) {
        if (desdobra == 0)
            return QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo "
                                  "for 4 e o SubTipo for 003");
        if (desdobra != 1 && desdobra != 2)
            return QStringLiteral(
                "O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 "
                "quando o Tipo for 4 e o SubTipo for 003");
        return QString();
    }
    // Every other pair must use unfolding 0: (1,5,1) is refused and (2,7,0) is accepted.
    return desdobra != 0 ? QStringLiteral("O Desdobramento de Subtipo do Lançamento precisa ser Zero.")
                         : QString();
}

// The text holds accented characters in a narrow literal, which is why the constructor reads it
// with fromUtf8.
const char* const kAjuda
    = "Tipos, Sub Tipos e Desdobramentos fixados pelo TCE-MS:\n"
      "01 - 001 INSS, 002 RPPS, 003 IRRF, 004 ISSQN: desdobramento numerado (001 em diante)\n"
      "01 - 005 em diante: desdobramento 000\n"
      "04 - 001 Câmara Municipal: 001 Duodécimo, 002 Sessão Extraordinária, 003 Inativos,\n"
      "        004 em diante outros repasses\n"
      "04 - 002 FUNDEB: desdobramento 000\n"
      "04 - 003 FMS: 001 Transferência do Fundo Nacional de Saúde ou\n"
      "        002 Transferência do Poder Executivo\n"
      "04 - 004 em diante, 02, 03 e 05: desdobramento 000";

} // namespace

// Only 01/001–004 and 04/001–003 have fixed names. Every other pair gives nullopt, so the user's
// own description is kept.
std::optional<QString> DescricaoFixaSubTipo(int tipo, int subTipo)
{
    if (tipo == 1) {
        // The array is indexed by subtype minus one, so subtype 3 reads "IRRF".
        static const char* const nomes[] = { "INSS", "RPPS", "IRRF", "ISSQN" };
        if (subTipo >= 1 && subTipo <= 4)
            return QString::fromLatin1(nomes[subTipo - 1]);
    } else if (tipo == 4) {
        if (subTipo == 1)
            return QStringLiteral("Câmara Municipal");
        if (subTipo == 2)
            return QStringLiteral("FUNDEB");
        if (subTipo == 3)
            return QStringLiteral("FMS");
    }
    return std::nullopt;
}

bool DesdobramentoNumerado(int tipo, int subTipo)
{
    // These are the same pairs for which RecusaDesdobramento refuses 0. EdtSubTipoExit uses this
    // to choose between proposing the next number and proposing 000.
    return (tipo == 1 && subTipo >= 1 && subTipo <= 4) || (tipo == 4 && (subTipo == 1 || subTipo == 3));
}

TFrmCadTipoExtra::TFrmCadTipoExtra(QWidget* parent, bool vincular)
    : TJanelaCadastro(parent, QStringLiteral("CdsTipoExtra"), SqlTiposExtra,
        QStringLiteral("Cadastro de Tipo, Sub Tipo e Desdobramento de Ficha Extra-Orçamentária"))
    , m_vincular(vincular)
{
    setObjectName(QStringLiteral("FrmCadTipoExtra"));
    resize(1140, 660);
    // These are the texts the base window shows when there are no rows, and after saving or
    // deleting.
    m_textos.semRegistrosAlterar = QStringLiteral("Não existem registros para alterar!!!");
    m_textos.semRegistrosExcluir = QStringLiteral("Não existem registros para excluir!!!");
    m_textos.tituloSemRegistros = QStringLiteral("Informação");
    m_textos.iconeSemRegistros = MessageIcon::Information;
    m_textos.sucessoGravar = QStringLiteral("Salvo com sucesso!");
    m_textos.erroExcluir = QStringLiteral("Erro ao Excluir o Registro!!!");
    m_textos.sucessoExcluir = QStringLiteral("Registro Excluído com Sucesso!!!");
    m_textos.tituloSucessoExcluir = QStringLiteral("Informação");

    CbTipo = new QComboBox(PnCampos);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    const QStringList tipos = { QStringLiteral("01 - Depósitos e Consignações"),
        QStringLiteral("02 - Débitos de Tesouraria"), QStringLiteral("03 - Ativo Realizável"),
        QStringLiteral("04 - Transferências Financeiras"), QStringLiteral("05 - Diversos") };
    // Each item carries i + 1 as its data, so the data is the court type code 1 to 5 that
    // TipoEscolhido returns.
    for (int i = 0; i < tipos.size(); ++i)
        CbTipo->addItem(tipos[i], i + 1);
    m_campos.Vincular(CbTipo, QStringLiteral("CODTIPO"));
    m_navegacao->Instalar(CbTipo);
    EdtSubTipo = NovoNumero("EdtSubTipo", QStringLiteral("CODSUBTIPO"), 3);
    EdtDesdobra = NovoNumero("EdtDesdobra", QStringLiteral("CODDESDSUBTIPO"), 3);
    EdtSubTipo->setMinimumWidth(70);
    EdtDesdobra->setMinimumWidth(70);
    // Each description field is created, bound to its column and added to keyboard navigation the
    // same way. The subtype description is forced to upper case and the unfolding description is
    // left free.
    auto descricao = [this](const char* nome, const QString& campo, CaixaCampo caixa) {
        QLineEdit* edit = NovoCampo(PnCampos, nome, CampoTexto(campo, 0, caixa));
        edit->setMinimumWidth(300);
        m_campos.Vincular(edit, campo);
        m_navegacao->Instalar(edit);
        return edit;
    };
    EdtDescrSubTipo = descricao("EdtDescrSubTipo", QStringLiteral("DESCR_SUBTIPO"), CaixaCampo::Maiusculas);
    EdtDescrDesdobra = descricao("EdtDescrDesdobra", QStringLiteral("DESCR_DESDOBRA"), CaixaCampo::Livre);

    LabAjuda = new QLabel(QString::fromUtf8(kAjuda), PnCampos);
    LabAjuda->setObjectName(QStringLiteral("LabAjuda"));
    LabAjuda->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    LabAjuda->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The type row spans three columns. The help panel fills column 4 down rows 0 to 3, and column
    // 3 and row 3 take the extra space.
    RotuloAoLado(Grade, 0, 0, QStringLiteral("Tipo"), CbTipo, 3);
    RotuloAoLado(Grade, 1, 0, QStringLiteral("Sub Tipo"), EdtSubTipo);
    RotuloAoLado(Grade, 1, 2, QStringLiteral("Descrição do SubTipo"), EdtDescrSubTipo);
    RotuloAoLado(Grade, 2, 0, QStringLiteral("Desdobram."), EdtDesdobra);
    RotuloAoLado(Grade, 2, 2, QStringLiteral("Descrição do Desdobramento"), EdtDescrDesdobra);
    Grade->addWidget(LabAjuda, 0, 4, 4, 1);
    Grade->setColumnStretch(3, 1);
    Grade->setRowStretch(3, 1);

    // The base window's action row is reached through BtnIncluir's parent and is assumed to be a
    // horizontal box layout.
    auto* acoes = static_cast<QHBoxLayout*>(BtnIncluir->parentWidget()->layout());
    BtnLocalizar
        = NovoBotao(acoes, BtnIncluir->parentWidget(), "BtnLocalizar", QStringLiteral("Localizar"), 8);
    // The search button is placed at position 3 of that action row.
    acoes->insertWidget(3, BtnLocalizar);
    BtnAdicionarAlterar = NovoBotao(
        acoes, BtnIncluir->parentWidget(), "BtnAdicionarAlterar", QStringLiteral("Adicionar/Alterar"), 4);
    connect(BtnLocalizar, &QPushButton::clicked, this, Protegido([this] { BtnLocalizarClick(); }));
    connect(
        BtnAdicionarAlterar, &QPushButton::clicked, this, Protegido([this] { BtnAdicionarAlterarClick(); }));

    // The footer shows the account being linked in bold on the left and the mode hint on the
    // right.
    LabFicha = new QLabel(this);
    LabFicha->setObjectName(QStringLiteral("LabFicha"));
    QFont negrito = LabFicha->font();
    negrito.setBold(true);
    LabFicha->setFont(negrito);
    LabDica = new QLabel(this);
    LabDica->setObjectName(QStringLiteral("LabDica"));
    auto* rodape = new QHBoxLayout();
    rodape->setContentsMargins(10, 0, 10, 6);
    rodape->addWidget(LabFicha);
    rodape->addStretch(1);
    rodape->addWidget(LabDica);
    // Above the bar of "Confirmar" and "Fechar", below the grid.
    auto* principal = static_cast<QVBoxLayout*>(layout());
    principal->insertLayout(principal->count() - 1, rodape);
    // Applied once here so the initial visibility matches the vincular argument before the window
    // is shown.
    MostrarModo();

    // The handler reacts only while editing and only when the combo has focus. A programmatic
    // change, such as loading a row, therefore does not overwrite the subtype, while a user's pick
    // proposes a subtype at once instead of waiting for the field to be left.
    connect(CbTipo, &QComboBox::currentIndexChanged, this, Protegido([this] {
        if (Editando() && CbTipo->hasFocus())
            CbTipoExit();
    }));
    // Leaving each field runs its exit handler, which fills proposals and fixed descriptions.
    AoSairDe(CbTipo, [this] { CbTipoExit(); });
    AoSairDe(EdtSubTipo, [this] { EdtSubTipoExit(); });
    AoSairDe(EdtDescrSubTipo, [this] { EdtDescrSubTipoExit(); });
    AoSairDe(EdtDesdobra, [this] { EdtDesdobraExit(); });

    DefinirColunas({ { QStringLiteral("CODIGO"), QStringLiteral("Código") },
        { QStringLiteral("CODTIPO"), QStringLiteral("Tipo") },
        { QStringLiteral("CODSUBTIPO"), QStringLiteral("SubTipo") },
        { QStringLiteral("CODDESDSUBTIPO"), QStringLiteral("Desdobram.") },
        { QStringLiteral("DESCR_SUBTIPO"), QStringLiteral("Descrição do SubTipo") },
        { QStringLiteral("DESCR_DESDOBRA"), QStringLiteral("Descrição do Desdobramento do SubTipo") } });
}

void TFrmCadTipoExtra::FormShow()
{
    // The mode is applied again after the base show, so the visibility set by the mode is what
    // remains on screen.
    TJanelaCadastro::FormShow();
    MostrarModo();
}

void TFrmCadTipoExtra::MostrarModo()
{
    // In link mode the insert, alter, delete and confirm buttons and the field panel are hidden,
    // so no edit can start there.
    for (QWidget* parte : { static_cast<QWidget*>(BtnIncluir), static_cast<QWidget*>(BtnAlterar),
             static_cast<QWidget*>(BtnExcluir), PnCampos, static_cast<QWidget*>(BtnOk) })
        parte->setVisible(!m_vincular);
    LabDica->setText(m_vincular ? kDicaVinculo : kDicaCadastro);
    // The account number is shown in quotes in link mode; register mode clears the label.
    LabFicha->setText(m_vincular ? QStringLiteral("Vinculando na FICHA: \"%1\"").arg(Ficha) : QString());
    // Activating the layout makes it recompute at once after the visibility changes.
    if (layout())
        layout()->activate();
}

void TFrmCadTipoExtra::BtnAdicionarAlterarClick()
{
    if (Editando())
        BtnFecharClick(); // an edit in progress is not left behind a hidden panel
    // Each click flips between link and register mode.
    m_vincular = !m_vincular;
    MostrarModo();
}

void TFrmCadTipoExtra::BtnLocalizarClick()
{
    // The window moves only when the search is accepted with a code. If Posicionar does not find
    // the code, the current row stays.
    TFrmLocSubTipo pesquisa(this);
    if (pesquisa.exec() == QDialog::Accepted)
        if (const auto codigo = pesquisa.CodigoEscolhido())
            Posicionar(*codigo);
}

bool TFrmCadTipoExtra::Posicionar(int codigo)
{
    // The list moves only while browsing, so an edit in progress is never displaced. The result is
    // false when the set is inactive, editing, or has no such CODIGO.
    return Registro.Active() && Registro.State() == DataSetState::Browse
        && Registro.Locate(QStringLiteral("CODIGO"), codigo);
}

QWidget* TFrmCadTipoExtra::PrimeiroCampo() const
{
    return CbTipo;
}

int TFrmCadTipoExtra::TipoEscolhido() const
{
    // A combo with no selection (index -1) gives 0; otherwise the item's data gives 1 to 5.
    return CbTipo->currentIndex() < 0 ? 0 : CbTipo->currentData().toInt();
}

int TFrmCadTipoExtra::ProximoSubTipo(int tipo) const
{
    return ValorInteiro(SqlProximoSubtipo, { tipo });
}

int TFrmCadTipoExtra::ProximoDesdobramento(int tipo, int subTipo) const
{
    return ValorInteiro(SqlProximoDesdobramento, { tipo, subTipo });
}

void TFrmCadTipoExtra::AoIncluir()
{
    // A new row gets the next CODIGO, type 1 and the next subtype of type 1. If type 1 already has
    // subtypes up to 004, it gets 5.
    Registro.FieldByName(QStringLiteral("CODIGO")).SetValue(ValorInteiro(SqlProximoCodigo));
    Registro.FieldByName(QStringLiteral("CODTIPO")).SetValue(1);
    Registro.FieldByName(QStringLiteral("CODSUBTIPO")).SetValue(ProximoSubTipo(1));
}

void TFrmCadTipoExtra::CbTipoExit()
{
    const int tipo = TipoEscolhido();
    // A subtype is proposed only while inserting or when the subtype is empty, so changing the
    // type on a saved row keeps its subtype.
    if (tipo == 0 || !(m_incluindo || EdtSubTipo->text().trimmed().isEmpty()))
        return;
    // For example, type 4 with subtypes 001 to 003 already used gets "004".
    EdtSubTipo->setText(TresDigitos(ProximoSubTipo(tipo)));
}

void TFrmCadTipoExtra::EdtSubTipoExit()
{
    const int tipo = TipoEscolhido();
    const std::optional<int> subTipo = Codigo(EdtSubTipo);
    // Nothing to propose until both are known; "Confirmar" refuses the row as it stands.
    if (tipo == 0 || !subTipo || !(m_incluindo || EdtDesdobra->text().trimmed().isEmpty()))
        return;
    // The typed subtype is written back padded ("5" becomes "005"), and the fixed description is
    // applied. The unfolding is then proposed: for 01/002 it is the next free number, and for
    // 01/005 it is "000".
    EdtSubTipo->setText(TresDigitos(*subTipo));
    EdtDescrSubTipoExit();
    EdtDesdobra->setText(
        TresDigitos(DesdobramentoNumerado(tipo, *subTipo) ? ProximoDesdobramento(tipo, *subTipo) : 0));
}

void TFrmCadTipoExtra::EdtDescrSubTipoExit()
{
    const std::optional<int> subTipo = Codigo(EdtSubTipo);
    // Without a numeric subtype, the description is left as typed.
    if (!subTipo)
        return;
    // Only pairs with a court-fixed name overwrite the description; for any other pair the typed
    // text stays.
    if (const auto fixa = DescricaoFixaSubTipo(TipoEscolhido(), *subTipo))
        EdtDescrSubTipo->setText(*fixa);
}

void TFrmCadTipoExtra::EdtDesdobraExit()
{
    // An empty unfolding description takes the subtype description; a filled one is kept.
    if (EdtDescrDesdobra->text().trimmed().isEmpty())
        EdtDescrDesdobra->setText(EdtDescrSubTipo->text());
}

bool TFrmCadTipoExtra::PodeExcluir()
{
    // The base class's own checks run first, and a refusal there stops this method before any
    // query runs.
    if (!TJanelaCadastro::PodeExcluir())
        return false;
    // Accounts still classified by it would point at nothing and go to the files with no type.
    const std::optional<QString> conta
        = TextoDaConsulta(SqlExtraDoTipo, { Registro.FieldByName(QStringLiteral("CODIGO")).Value() });
    // The value is the lowest account number using the classification, quoted in the warning.
    if (conta) {
        dialogs().Warning(
            QStringLiteral("Não pode ser eliminado! Esse Tipo é usado por fichas extra-orçamentárias "
                           "(ficha %1).")
                .arg(*conta));
        return false;
    }
    return true;
}

bool TFrmCadTipoExtra::Conferir()
{
    // Shows the message, puts focus on the offending field and returns false, so each check can
    // simply return its result.
    auto recusar = [](QWidget* campo, const QString& texto, MessageIcon icone) {
        dialogs().Message(QString(), texto, icone);
        campo->setFocus();
        return false;
    };
    const int tipo = TipoEscolhido();
    // The checks run in field order, and the first failure stops the save.
    if (tipo == 0)
        return recusar(CbTipo, QStringLiteral("Selecione o Tipo de Lançamento!!!"), MessageIcon::Information);
    const std::optional<int> subTipo = Codigo(EdtSubTipo);
    if (!subTipo)
        return recusar(
            EdtSubTipo, QStringLiteral("Informe o Código do SubTipo!!!"), MessageIcon::Information);
    // A subtype of 0 is always refused, while an unfolding of 0 is accepted or refused by the
    // court rule below.
    if (*subTipo == 0)
        return recusar(EdtSubTipo,
            QStringLiteral("O Códido do SubTipo do Lançamento Extra não pode ser ZERO."), MessageIcon::None);
    const std::optional<int> desdobra = Codigo(EdtDesdobra);
    if (!desdobra)
        return recusar(EdtDesdobra, QStringLiteral("Informe o Código do Desdobramento do SubTipo!!!"),
            MessageIcon::Information);
    const QString recusa = RecusaDesdobramento(tipo, *subTipo, *desdobra);
    if (!recusa.isEmpty())
        return recusar(EdtDesdobra, recusa, MessageIcon::None);

    // The same classification twice would make the accounts' link ambiguous, whether the row is
    // new or changed into it (an unfolding left empty counts as 000).
    SqlDataSet& aux = DM->CdsAux2;
    // The shared dataset is reset here the same way as in ValorInteiro.
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(SqlTiposIguais,
        { tipo, *subTipo, *desdobra, Registro.FieldByName(QStringLiteral("CODIGO")).AsInteger(), tipo,
            *subTipo });
    const int existe = aux.FieldByName(QStringLiteral("EXISTE")).AsInteger();
    // If 01/001 already has unfoldings 1 and 2, MAXIMO is 3 and is offered in the message.
    const int maximo = aux.FieldByName(QStringLiteral("MAXIMO")).AsInteger();
    aux.Close();
    if (existe != 0)
        return recusar(EdtDesdobra,
            QStringLiteral(
                "Este código de Desdobramento já foi utilizado!\nCódigo indicado para utilização: \"%1\"")
                .arg(maximo),
            MessageIcon::Information);
    // The description is trimmed before returning true, which lets the base class save the row.
    EdtDescrSubTipo->setText(EdtDescrSubTipo->text().trimmed());
    return true;
}

void TFrmCadTipoExtra::DuploClique()
{
    // An entity is required in both modes, before any other double-click action.
    if (!Entidade) {
        dialogs().Warning(QStringLiteral("Indique a Entidade para configurar!"));
        return;
    }
    // In register mode the base class handles the double click.
    if (!m_vincular) {
        TJanelaCadastro::DuploClique();
        return;
    }
    // A link needs a current row and a non-empty account number.
    if (!Registro.Active() || Registro.IsEmpty() || Ficha.trimmed().isEmpty()) {
        dialogs().Warning(
            QStringLiteral("É necessário escolher um código antes de gravar!\nProcesso Cancelado!"),
            QStringLiteral("Atenção"));
        return;
    }
    // A refused link is reported by ExecSQL; the window stays open to try again or close.
    if (!ExecSQL(SqlTipoDaExtra,
            { Registro.FieldByName(QStringLiteral("CODIGO")).AsInteger(), Ficha.trimmed().toInt(),
                *Entidade }))
        return;
    // Set only after the UPDATE succeeds, so the opening window can tell that a link was written.
    Vinculou = true;
    dialogs().Information(
        QStringLiteral("Gravação na Ficha Extra \"%1\" efetuada com Sucesso!").arg(Ficha.trimmed()));
    // Accepting closes the dialog with Accepted after the success message.
    accept();
}

} // namespace sicom
