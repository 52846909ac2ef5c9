/*
 * Registers the application codes in VINCODIGO (group plus code), showing them in a tree of groups
 * in place of the base grid. The group field is a search field: it looks up group names and can
 * open the group register to pick one. FormShow creates the system pair 001/001 when no group
 * exists. Returning to browse rebuilds the tree from a separate dataset that joins in the group
 * names. Selecting a tree item moves Registro, so alter and delete act on that code. Deletion is
 * refused while commitments, budget lines or accounts still use the code, and 001/001 opens with
 * only its detail field editable.
 */
#include "settings/UCadVinculo.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "core/ui/LocalizaVinculo.h"
#include "core/ui/uAppException.h"
#include "settings/CampoPesquisa.h"
#include "settings/CamposVinculados.h"
#include "settings/ConsultasJanela.h"
#include "settings/UCadVinGrupo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace sicom {

namespace {

SICOM_SQL(SqlNomeDoGrupo, "SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = ?");
SICOM_SQL(SqlVinculos, "SELECT * FROM VINCODIGO ORDER BY VINGRUPO,VINCODIGO");
// The LEFT JOIN keeps codes whose group row is missing, with a null name.
SICOM_SQL(SqlVinculosComGrupo,
    "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
    "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");
SICOM_SQL(SqlAlgumGrupo, "SELECT FIRST 1 VINGRUPO FROM VINGRUPO");
SICOM_SQL(SqlIncluiGrupo, "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (?, ?)");
SICOM_SQL(SqlIncluiVinculo,
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, "
    "CLASSE, TIPO) VALUES (?, ?, ?, ?, ?)");
// Commitments in DESPES that still carry the group and code block deletion.
SICOM_SQL(SqlVinculoEmEmpenho, "SELECT FIRST 1 VINGRUPO FROM DESPES WHERE VINGRUPO = ? AND VINCODIGO = ?");

// The seeded system pair, which SemearPrimeiroVinculo inserts and AoAlterar locks.
const QString kGrupoSistema = QStringLiteral("001");
const QString kCodigoSistema = QStringLiteral("001");

std::optional<QString> NomeDoGrupo(const QString& grupo)
{
    // nullopt means the group is not registered, and Conferir relies on that.
    return TextoDaConsulta(SqlNomeDoGrupo, { grupo });
}

} // namespace

TFrmCadVinculo::TFrmCadVinculo(QWidget* parent)
    : TJanelaCadastro(
        parent, QStringLiteral("cdsVinCod"), SqlVinculos, QStringLiteral("   CADASTRO DE VINCULOS"))
    , m_arvore(DM->Conexao, QStringLiteral("QrAtualiza"), SqlVinculosComGrupo)
{
    setObjectName(QStringLiteral("FrmCadVinculo"));
    setWindowTitle(QStringLiteral("Cadastro de Vínculo..."));
    resize(940, 600);
    UsarTextosInserirSair();

    QHBoxLayout* linhaGrupo = nullptr;
    // NovaPesquisa returns the edit, button and name label together and fills linhaGrupo with
    // their row layout.
    CampoPesquisa& grupo = NovaPesquisa("EdtGrupo", QStringLiteral("VINGRUPO"), "LblGrupoNome", linhaGrupo);
    EdtGrupo = grupo.edit;
    DeclararCampo(EdtGrupo, CampoDigitos(QStringLiteral("VINGRUPO"), 3));
    BtnGrupo = grupo.botao;
    BtnGrupo->setToolTip(QStringLiteral("Cadastro de Grupos de Vínculos"));
    LblGrupoNome = grupo.rotulo;
    // The search field passes a number, so leading zeros are lost; padding restores them, and 5 is
    // looked up as "005".
    grupo.nomeDoCodigo
        = [](qint64 codigo) { return NomeDoGrupo(CodigoTresDigitos(QString::number(codigo))); };
    // Opens the group register modally. Cancelling, or accepting without a row, returns no choice;
    // otherwise the group comes back as a number ("007" becomes 7) with its name.
    grupo.pesquisar = [](QWidget* pai) -> std::optional<CampoPesquisa::Escolha> {
        TfrmcadVingrupo grupos(pai);
        if (grupos.exec() != QDialog::Accepted || grupos.GrupoEscolhido().isEmpty())
            return std::nullopt;
        const QString escolhido = grupos.GrupoEscolhido();
        return CampoPesquisa::Escolha { escolhido.toLongLong(), NomeDoGrupo(escolhido).value_or(QString()) };
    };
    EdtCodigo = NovoNumero("EdtCodigo", QStringLiteral("VINCODIGO"), 3);
    PreencherComZerosAoSair(EdtCodigo);
    EdtNome = NovoCampo(PnCampos, "EdtNome", CampoTexto(QStringLiteral("Nome"), 0));
    m_campos.Vincular(EdtNome, QStringLiteral("VINCODIGONOME"));
    m_navegacao->Instalar(EdtNome);
    // The two option groups store single letters: TIPO takes R, U or O and CLASSE takes D or A.
    RgTipo = new TGrupoOpcoes(QStringLiteral("Tipo Vinculação"),
        { { QStringLiteral("R"), QStringLiteral("Rec. Próprios") },
            { QStringLiteral("U"), QStringLiteral("Fundos") },
            { QStringLiteral("O"), QStringLiteral("Outros Vinculos") } },
        PnCampos);
    RgTipo->setObjectName(QStringLiteral("RgTipo"));
    m_campos.Vincular(RgTipo, QStringLiteral("TIPO"));
    RgClasse = new TGrupoOpcoes(QStringLiteral("ADMINISTRAÇÃO"),
        { { QStringLiteral("D"), QStringLiteral("Direta") },
            { QStringLiteral("A"), QStringLiteral("Indireta") } },
        PnCampos);
    RgClasse->setObjectName(QStringLiteral("RgClasse"));
    m_campos.Vincular(RgClasse, QStringLiteral("CLASSE"));
    MemoDetalhamento = new QPlainTextEdit(PnCampos);
    MemoDetalhamento->setObjectName(QStringLiteral("MemoDetalhamento"));
    MemoDetalhamento->setMaximumHeight(70);
    m_campos.Vincular(MemoDetalhamento, QStringLiteral("DETALHAMENTO"));

    RotuloAoLado(Grade, 0, 0, QStringLiteral("Grupo"), linhaGrupo, 3);
    RotuloAoLado(Grade, 1, 0, QStringLiteral("Código"), EdtCodigo);
    RotuloAoLado(Grade, 2, 0, QStringLiteral("Nome"), EdtNome, 3);
    Grade->addWidget(RgTipo, 3, 0, 1, 2);
    Grade->addWidget(RgClasse, 3, 2, 1, 2);
    RotuloAcima(Grade, 4, 0, QStringLiteral("Descrição Detalhada do Vínculo"), MemoDetalhamento, 4);

    // The locate panel stays usable while browsing.
    auto* localizar = new QGroupBox(QStringLiteral("Localizar"), PnCampos);
    localizar->setObjectName(QStringLiteral("PnLocalizar"));
    auto* linhaLocalizar = new QVBoxLayout(localizar);
    EdtLocalizar = NovoCampo(localizar, "EdtLocalizar", CampoTexto(QStringLiteral("Localizar"), 0));
    CbLocalizar = new QComboBox(localizar);
    CbLocalizar->setObjectName(QStringLiteral("CbLocalizar"));
    CbLocalizar->addItems({ QStringLiteral("Grupo e Código"), QStringLiteral("Código") });
    BtnLocalizar = new QPushButton(QStringLiteral("Localizar"), localizar);
    BtnLocalizar->setObjectName(QStringLiteral("BtnLocalizar"));
    BtnLocalizar->setToolTip(QStringLiteral("Consulta tabela do TCE"));
    BtnLocalizar->setAutoDefault(false);
    linhaLocalizar->addWidget(EdtLocalizar);
    linhaLocalizar->addWidget(CbLocalizar);
    linhaLocalizar->addWidget(BtnLocalizar);
    // The locate panel sits in column 4 beside rows 0 to 3 of the fields.
    Grade->addWidget(localizar, 0, 4, 4, 1);
    Grade->setColumnStretch(3, 1);
    connect(BtnLocalizar, &QPushButton::clicked, this, Protegido([this] { BtnLocalizarClick(); }));
    // Pressing Enter in the locate field runs the same search as the button.
    connect(EdtLocalizar, &QLineEdit::returnPressed, this, Protegido([this] { BtnLocalizarClick(); }));

    // The tree takes the grid's place.
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    PrepararArvoreVinculos(TreeView1, QStringLiteral("Tahoma"));
    // The grid is swapped out of the layout and hidden, but Registro still follows the tree
    // selection.
    layout()->replaceWidget(DBGrid1, TreeView1);
    DBGrid1->hide();
    DefinirColunas({ { QStringLiteral("VINGRUPO"), QStringLiteral("Grupo") },
        { QStringLiteral("VINCODIGO"), QStringLiteral("Código") } });
    // While CarregarArvore rebuilds the tree, m_carregando blocks repositioning on every item
    // change.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_carregando)
            ExecutarProtegido([this] { return PosicionarNoVinculo(TreeView1, Registro); });
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // A click on a group takes its first code.
        if (item && item->childCount() > 0)
            TreeView1->setCurrentItem(item->child(0));
    });
}

TFrmCadVinculo::~TFrmCadVinculo()
{
    // The tree's dataset is closed when the window is destroyed.
    m_arvore.Close();
}

void TFrmCadVinculo::FormShow()
{
    // Seeding happens before the base show, so the first load already contains the seeded row.
    SemearPrimeiroVinculo();
    TJanelaCadastro::FormShow();
}

void TFrmCadVinculo::SemearPrimeiroVinculo()
{
    // If any group exists, nothing is seeded, even when no code exists.
    if (TextoDaConsulta(SqlAlgumGrupo, {}))
        return;
    // Both inserts run under one guard and are committed together at the end.
    GuardaTransacao guarda(DM->Conexao, TD, GuardaTransacao::Inicio::AdotarAtiva);
    DM->Conexao.ExecuteDirect(SqlIncluiGrupo, { kGrupoSistema, QStringLiteral("ORDINÁRIO") });
    // Its class is one the window offers ("Direta"), so that altering it shows what it holds.
    DM->Conexao.ExecuteDirect(SqlIncluiVinculo,
        { kGrupoSistema, kCodigoSistema, QStringLiteral("Recurso Próprio Município"), QStringLiteral("D"),
            QStringLiteral("R") });
    guarda.Commit();
}

void TFrmCadVinculo::CarregarArvore()
{
    // The flag returns to its previous value when the method exits, including by an exception.
    QScopedValueRollback<bool> carregando(m_carregando, true);
    m_arvore.Close();
    m_arvore.Open();
    // Repainting is suspended while the tree is rebuilt.
    TreeView1->setUpdatesEnabled(false);
    MontarArvoreVinculos(TreeView1, m_arvore, QStringLiteral("Tahoma"));
    TreeView1->setUpdatesEnabled(true);
    // The dataset is open only while the tree is being built.
    m_arvore.Close();
}

void TFrmCadVinculo::AoVoltarConsulta()
{
    // Back in browse mode the tree is reloaded so saved or deleted codes appear. The locate
    // controls are then re-enabled and reset to "Grupo e Código".
    CarregarArvore();
    EdtLocalizar->setEnabled(true);
    CbLocalizar->setEnabled(true);
    CbLocalizar->setCurrentIndex(0);
}

QList<QPair<QWidget*, QString>> TFrmCadVinculo::Obrigatorios() const
{
    // Both codes are padded before the base class checks the required list, so "5" is checked and
    // saved as "005".
    EdtGrupo->setText(CodigoTresDigitos(EdtGrupo->text()));
    EdtCodigo->setText(CodigoTresDigitos(EdtCodigo->text()));
    return { { EdtGrupo, QStringLiteral("Grupo deve ser preenchido! Verifique!") },
        { EdtCodigo, QStringLiteral("Código deve ser preenchido! Verifique!") },
        { RgTipo, QStringLiteral("O Tipo deve ser informado.!") } };
}

bool TFrmCadVinculo::Conferir()
{
    // The group must already exist in VINGRUPO, not merely be filled in.
    if (!NomeDoGrupo(EdtGrupo->text())) {
        dialogs().Warning(QStringLiteral("Grupo não cadastrado! Cadastre o grupo ou escolha um existente."));
        EdtGrupo->setFocus();
        return false;
    }
    return true;
}

void TFrmCadVinculo::AposExit(QLineEdit* edit)
{
    // Only the group field is padded here; the code field pads itself through its own
    // editingFinished connection.
    if (edit == EdtGrupo)
        EdtGrupo->setText(CodigoTresDigitos(EdtGrupo->text()));
}

void TFrmCadVinculo::AoAlterar()
{
    // Every pair other than 001/001 returns at once and is edited normally.
    if (Registro.FieldByName(QStringLiteral("VINGRUPO")).AsString() != kGrupoSistema
        || Registro.FieldByName(QStringLiteral("VINCODIGO")).AsString() != kCodigoSistema)
        return;
    dialogs().Warning(
        QStringLiteral("Atenção esse vinculo não pode ser modificado devido ser um vínculo de controle "
                       "interno do sistema!\rNo caso esta liberado apenas o campo \"Vínculo TCE\"!!!"));
    for (QWidget* campo :
        std::initializer_list<QWidget*> { EdtGrupo, BtnGrupo, EdtCodigo, EdtNome, RgTipo, RgClasse })
        campo->setEnabled(false);
    MemoDetalhamento->setFocus();
}

bool TFrmCadVinculo::PodeExcluir()
{
    if (!dialogs().Question(QStringLiteral("Confirma"), QStringLiteral("Excluir Vinculo?")))
        return false;
    // The key is compared as text in every usage query below.
    const QVariantList chave { Registro.FieldByName(QStringLiteral("VINGRUPO")).AsString(),
        Registro.FieldByName(QStringLiteral("VINCODIGO")).AsString() };
    if (TextoDaConsulta(SqlVinculoEmEmpenho, chave)) {
        dialogs().Warning(QStringLiteral("Não pode ser eliminado! Esse Vinculo possui empenhos cadastrados"));
        return false;
    }
    // Budget lines and accounts keep the code as well: deleting it would leave them pointing nowhere.
    for (const char* tabela : { "DESDIS", "RECDIS", "DESCON" })
        if (TextoDaConsulta(
                QStringLiteral("SELECT FIRST 1 VINGRUPO FROM %1 WHERE VINGRUPO = ? AND VINCODIGO = ?")
                    .arg(QLatin1String(tabela)),
                chave)) {
            // The first table with a match stops the loop and refuses the deletion.
            dialogs().Warning(
                QStringLiteral("Não pode ser eliminado! Esse Vinculo é usado por fichas da despesa, "
                               "fichas da receita ou contas bancárias."));
            return false;
        }
    return true;
}

void TFrmCadVinculo::BtnLocalizarClick()
{
    const QString filtro = EdtLocalizar->text().trimmed();
    // An empty filter or no selected mode does nothing.
    if (filtro.isEmpty() || CbLocalizar->currentIndex() < 0)
        return;
    TreeView1->setFocus();
    const bool grupoECodigo = CbLocalizar->currentIndex() == 0;
    // The tree is walked top-down and only leaves (codes) are compared, with the first match
    // selected. In "Grupo e Código" mode the filter must equal the item's first seven characters;
    // in "Código" mode it must equal the three characters from position 4.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        const QString texto = (*it)->text(0);
        if ((*it)->childCount() == 0
            && (grupoECodigo ? texto.left(7) == filtro : texto.mid(4, 3) == filtro)) {
            TreeView1->setCurrentItem(*it);
            return;
        }
    }
}

} // namespace sicom
