/*
 * Shows every row of the data module's entity dataset in a grid beside a form for the current row,
 * and lets one row at a time be edited and saved, with its court organ picked from the organ file.
 * The constructor builds the grid, the form and the button bar, then connects the signals. The
 * first showing (FormShow) reopens the entities and, only when the organ file exists, enables the
 * organ list refresh (Pesquisar_Orgao) that runs on each row change. Alterar puts the row in edit
 * and records the texts read, so a close can ask about changes. Choosing an organ writes its code
 * and type into the row. Confirmar checks the organ, the CNPJ and the declared fields before it
 * posts and saves; Fechar while editing discards the row's pending changes.
 */
#include "settings/UEntidade.h"

#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/DocumentoPessoa.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/NavegacaoCampos.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/uAppException.h"
#include "settings/MontagemJanela.h"
#include "settings/TipoOrgao.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

namespace sicom {

namespace {

// Yields a row only when an entity with a different EMPRESA already holds the given organ code;
// one match is enough, so FIRST 1 stops there.
SICOM_SQL(
    SqlOrgaoDeOutraEntidade, "SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? AND EMPRESA <> ?");

} // namespace

// The constructor points this at the window it builds. The destructor clears it only while it
// still points at that window, so an older window being destroyed never clears a newer one's
// pointer.
TFrmEntidade* FrmEntidade = nullptr;

namespace {

// These two captions are handed to the edit mode (m_modo) together with the window.
const QString kFechar = QStringLiteral("Fechar");
const QString kCancelar = QStringLiteral("Cancelar");

} // namespace

// Shown in the type label when the window is built, and whenever no listed organ matches the
// entity's code.
QString TFrmEntidade::TextoSemOrgao()
{
    return QStringLiteral("Nenhum Orgão foi escolhido...");
}

TFrmEntidade::TFrmEntidade(QWidget* parent)
    : TJanelaFilha(parent)
    , m_modo(this, kFechar, kCancelar)
{
    FrmEntidade = this;
    PrepararJanela(this, "FrmEntidade", QStringLiteral("Configurações da Entidade"), 1000, 640);
    // Closing deletes the window, so the destructor runs and detaches the dataset listener and the
    // global pointer.
    setAttribute(Qt::WA_DeleteOnClose);

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());
    MontarLista();
    MontarDados();
    QFrame* barraBotoes = MontarBotoes();
    // Signals are connected last because they need every widget built above, including BtnOk and
    // BtnFechar, which only exist after MontarBotoes.
    LigarSinais();

    auto* corpo = new QHBoxLayout();
    corpo->setContentsMargins(8, 8, 8, 8);
    corpo->addWidget(DBGrid1, 2);
    // The grid and the data page share the width 2 to 3.
    corpo->addWidget(PageControl1, 3);
    DisporJanela(this, PnTitulo, corpo, barraBotoes);
}

// The entities, over the data module's list.
void TFrmEntidade::MontarLista()
{
    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true);
    // The grid works over the shared entity dataset itself, so moving its current row moves the
    // dataset cursor that the form and the checks read.
    DataSetModel* modelo = DBGrid1->SetDataSet(&DM->CdsEntidade);
    modelo->setColumns({ QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP"),
        QStringLiteral("COD_UNID") });
    modelo->setColumnTitle(QStringLiteral("EMPRESA"), QStringLiteral("Entidade"));
    modelo->setColumnTitle(QStringLiteral("NOME"), QStringLiteral("Nome da Entidade"));
    modelo->setColumnTitle(QStringLiteral("CODAUDESP"), QStringLiteral("Cod. Orgão"));
    modelo->setColumnTitle(QStringLiteral("COD_UNID"), QStringLiteral("Cód. Unid."));
    // The indices follow the setColumns order: 0 EMPRESA, 1 NOME, 2 CODAUDESP, 3 COD_UNID.
    DBGrid1->setColumnWidth(0, 60);
    DBGrid1->setColumnWidth(1, 250);
    DBGrid1->setColumnWidth(2, 75);
    DBGrid1->setColumnWidth(3, 75);
    // The name takes what the codes leave, so every column stays inside the grid at any width.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

// The chosen entity's fields; Enter moves between those that can be typed in.
void TFrmEntidade::MontarDados()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The page scrolls when the window is given less room than its fields need (a small screen,
    // a larger scale), and a label too long for the room puts its field under it, so the window
    // keeps to the room it is given.
    auto* rolagem = new QScrollArea(PageControl1);
    rolagem->setObjectName(QStringLiteral("RolagemDados"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    auto* pagina = new QWidget(rolagem);
    pagina->setObjectName(QStringLiteral("TabDados"));
    rolagem->setWidget(pagina);
    PageControl1->addTab(rolagem, QStringLiteral("Dados da Entidade"));
    auto* formulario = new QFormLayout(pagina);
    formulario->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formulario->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // A text bounded by its column, unless declared otherwise.
    auto edit = [&](const char* nome, const QString& rotulo, const QString& campo,
                    const DeclaracaoCampo& declaracao = {}) {
        QLineEdit* e = NovoCampo(pagina, nome, declaracao);
        formulario->addRow(rotulo, e);
        // Binding a field to its column is what lets m_campos show it, write it into the row and
        // collect its text for the change check.
        m_campos.Vincular(e, campo);
        return e;
    };
    EdtEMPRESA = edit("EdtEMPRESA", QStringLiteral("Entidade:"), QStringLiteral("EMPRESA"),
        CampoDigitos(QStringLiteral("Entidade"), 9));
    EdtNOME = edit("EdtNOME", QStringLiteral("Nome:"), QStringLiteral("NOME"));
    // These two are read-only from the start, and Alterar also disables them.
    EdtEMPRESA->setReadOnly(true);
    EdtNOME->setReadOnly(true);
    EdtCGC = edit(
        "EdtCGC", QStringLiteral("CNPJ:"), QStringLiteral("CGC"), CampoCnpjCpf(QStringLiteral("CNPJ")));
    EdtENDERECO = edit("EdtENDERECO", QStringLiteral("Endereço:"), QStringLiteral("ENDERECO"));
    EdtBAIRRO = edit("EdtBAIRRO", QStringLiteral("Bairro:"), QStringLiteral("BAIRRO"));
    EdtCEP = edit(
        "EdtCEP", QStringLiteral("CEP:"), QStringLiteral("CEP"), CampoCodigo(QStringLiteral("CEP"), 8));
    EdtFONE = edit("EdtFONE", QStringLiteral("Fone:"), QStringLiteral("FONE"));
    EdtFAX = edit("EdtFAX", QStringLiteral("Fax:"), QStringLiteral("FAX"));

    // The organ combo is bound to no column: CbEntChange writes the choice into CODAUDESP and
    // TIPO_TCE. The event filter watches it losing focus.
    CbEnt = new QComboBox(pagina);
    CbEnt->setObjectName(QStringLiteral("CbEnt"));
    CbEnt->installEventFilter(this);
    formulario->addRow(QStringLiteral("Orgão:"), CbEnt);
    LblTipoOrgao = new QLabel(TextoSemOrgao(), pagina);
    LblTipoOrgao->setObjectName(QStringLiteral("LblTipoOrgao"));
    formulario->addRow(QStringLiteral("Tipo do Orgão:"), LblTipoOrgao);
    // Bound to TIPO_TCE like the other fields; CbEntChange also sets its text directly.
    EdtTIPO_TCE = edit("EdtTIPO_TCE", QStringLiteral("Tipo Orgão TCE:"), QStringLiteral("TIPO_TCE"));
    // The court's files carry the unit and the consolidation number in two digits.
    EdtCOD_UNID = edit("EdtCOD_UNID", QStringLiteral("Unid. Orçam.:"), QStringLiteral("COD_UNID"),
        CampoDigitos(QStringLiteral("Unid. Orçam."), 2));
    EdtCOD_TCE = edit("EdtCOD_TCE", QStringLiteral("Num. Consolid.:"), QStringLiteral("COD_TCE"),
        CampoDigitos(QStringLiteral("Num. Consolid."), 2));
    EdtCOD_TCE->setToolTip(QStringLiteral(
        "Informar com 00, EXCETO SE o tipo de órgão = 01(Poder Executivo) E tipo de unidade = 04 (Fundos "
        "Especiais). Neste caso, deverá ser informado o número de consolidação dos balancetes, a partir do "
        "número 51."));
    for (QLineEdit* e : { EdtTIPO_TCE, EdtCOD_UNID, EdtCOD_TCE })
        e->setMaximumWidth(120);
    CbTIPO_TCE2 = new QComboBox(pagina);
    CbTIPO_TCE2->setObjectName(QStringLiteral("CbTIPO_TCE2"));
    // Each item's visible text is paired with its stored value, and the combo is bound to
    // TIPO_TCE2 further down.
    for (const TipoEntidadeBalanco& tipo : TiposEntidadeBalanco())
        CbTIPO_TCE2->addItem(tipo.item, tipo.valor);
    // Long entries (organs' names) are cut in the closed box rather than widening the window.
    for (QComboBox* combo : { CbEnt, CbTIPO_TCE2 }) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(16);
    }
    formulario->addRow(QStringLiteral("Definição da Entidade para o Balanço Geral:"), CbTIPO_TCE2);
    m_campos.Vincular(CbTIPO_TCE2, QStringLiteral("TIPO_TCE2"));

    // Only the line edits that can be typed in while editing are in the Enter chain; the code, the
    // name and both combos are left out.
    auto* navegacao = new NavegacaoTeclado(this);
    for (QLineEdit* e :
        { EdtCGC, EdtENDERECO, EdtBAIRRO, EdtCEP, EdtFONE, EdtFAX, EdtTIPO_TCE, EdtCOD_UNID, EdtCOD_TCE })
        navegacao->Instalar(e);
}

QFrame* TFrmEntidade::MontarBotoes()
{
    QFrame* barraBotoes = NovaBarraBotoes(this);
    QHBoxLayout* botoes = LayoutBarra(barraBotoes);
    BtnAlterar = NovoBotao(botoes, barraBotoes, "BtnAlterar", QStringLiteral("Alterar"), 8);
    botoes->addStretch(1);
    // The edit mode creates the confirm and close buttons and fills BtnOk and BtnFechar through
    // these references.
    m_modo.NovosBotoes(botoes, barraBotoes, BtnOk, BtnFechar);
    return barraBotoes;
}

void TFrmEntidade::LigarSinais()
{
    connect(BtnAlterar, &QPushButton::clicked, this, Protegido([this] { BtnAlterarClick(); }));
    connect(BtnOk, &QPushButton::clicked, this, Protegido([this] { BtnOkClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, Protegido([this] { BtnFecharClick(); }));
    connect(CbEnt, &QComboBox::activated, this, Protegido([this] { CbEntChange(); }));
    // A double click acts as Alterar, but only while that button is enabled.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Protegido([this] {
        if (BtnAlterar->isEnabled())
            BtnAlterarClick();
    }));
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Protegido([this] {
        // The organ list is rebuilt on a row change only while viewing, and only once the organ
        // file was found. During an edit the combo keeps the user's choice.
        if (!Editando() && m_arquivoPronto)
            Pesquisar_Orgao();
    }));
    // Reshows the fields whenever the dataset notifies in Browse state, so values being typed
    // during an edit are not overwritten. The handle is kept for the destructor.
    m_ouvinte = DM->CdsEntidade.AddListener([this] {
        if (DM->CdsEntidade.State() == DataSetState::Browse)
            m_campos.Mostrar(DM->CdsEntidade);
    });
}

TFrmEntidade::~TFrmEntidade()
{
    SqlDataSet& entidades = DM->CdsEntidade;
    // The listener goes first, so no change the discard makes to the dataset can reach a lambda
    // that captures this window.
    entidades.RemoveListener(m_ouvinte);
    DescartarPendentes({ &entidades });
    if (FrmEntidade == this)
        FrmEntidade = nullptr;
}

void TFrmEntidade::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_mostrada is the flag handed to NaPrimeiraExibicao to tie FormShow to the showing.
    NaPrimeiraExibicao(m_mostrada, [this] { FormShow(); });
}

bool TFrmEntidade::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == CbEnt && evento->type() == QEvent::FocusOut && Editando()
        && SaidaParaOutroCampo(static_cast<QFocusEvent*>(evento)->reason()))
        ExecutarProtegido([this] {
            CbEntExit();
            return true;
        });
    return QWidget::eventFilter(objeto, evento);
}

bool TFrmEntidade::Editando() const
{
    return m_modo.Editando();
}

void TFrmEntidade::ModoConsulta()
{
    m_modo.Consultar();
    // Viewing mode also locks the organ combo, which the edit mode does not handle.
    CbEnt->setEnabled(false);
}

void TFrmEntidade::FormShow()
{
    // Cleared first so the row changes caused by the reopen below do not rebuild the organ list
    // before the folder is set and the file is checked.
    m_arquivoPronto = false;
    m_pastaDados = CaminhoDBLocal(QStringLiteral("D"));
    ModoConsulta();
    SqlDataSet& entidades = DM->CdsEntidade;
    // Closing and reopening rereads the table, so the grid shows the rows as they are stored now.
    entidades.Close();
    entidades.Open();
    PageControl1->setCurrentIndex(0);
    m_campos.Mostrar(entidades);
    // Without the organ file the window only warns and closes; m_arquivoPronto stays false, so no
    // row change tries to read the file.
    if (!ArquivoTipoOrgao::Existe(m_pastaDados)) {
        dialogs().Warning(QStringLiteral(
            "Cadastro de TIPO DE ORGAO ainda não definido.\r\rEntre em Configurações > \"Municipio/Tipo de "
            "Orgão\" para criar a nova tabela de inserção de Códigos e volte a abrir esta janela."));
        // Closed once the showing is over: a window cannot go away inside its own show.
        QTimer::singleShot(0, this, [this] { FecharJanela(); });
        return;
    }
    m_arquivoPronto = true;
    Pesquisar_Orgao();
}

// Reloads the organ file into CdsEnt and reopens the municipal settings to read Cod_Munic. It then
// lists only that municipality's organs and selects the one whose code equals the entity's trimmed
// CODAUDESP. Example: municipality "12" and CODAUDESP 3; a file row with CodMunicipio "12",
// CodOrgao "3" and Orgao "Camara" becomes "3 - Camara", is selected, and the label shows its type.
// With no settings row the municipality is empty and the combo stays empty.
void TFrmEntidade::Pesquisar_Orgao()
{
    ClientDataSet& orgaos = DM->CdsEnt;
    ArquivoTipoOrgao::Carregar(orgaos, m_pastaDados);
    SqlDataSet& config = DM->CdsCliConfMunic;
    config.Close();
    config.Open();
    const QString municipio
        = config.IsEmpty() ? QString() : config.FieldByName(QStringLiteral("Cod_Munic")).AsString().trimmed();
    CbEnt->clear();
    LblTipoOrgao->setText(TextoSemOrgao());

    SqlDataSet& entidades = DM->CdsEntidade;
    const QString orgaoEntidade = entidades.IsEmpty()
        ? QString()
        : entidades.FieldByName(QStringLiteral("CODAUDESP")).AsString().trimmed();
    int escolhido = -1;
    for (orgaos.First(); !orgaos.Eof(); orgaos.Next()) {
        if (municipio.isEmpty() || orgaos.FieldByName(QStringLiteral("CodMunicipio")).AsString() != municipio)
            continue;
        const QString codigo = orgaos.FieldByName(QStringLiteral("CodOrgao")).AsString();
        CbEnt->addItem(
            codigo + QStringLiteral(" - ") + orgaos.FieldByName(QStringLiteral("Orgao")).AsString());
        if (!orgaoEntidade.isEmpty() && orgaoEntidade == codigo) {
            LblTipoOrgao->setText(orgaos.FieldByName(QStringLiteral("CodTipoOrgao")).AsString()
                + QStringLiteral(" - ") + orgaos.FieldByName(QStringLiteral("TipoOrgao")).AsString());
            escolhido = CbEnt->count() - 1;
        }
    }
    // An organ the file does not list shows as none chosen: showing another organ would let the
    // entity keep its stored code while the checks test the code shown.
    CbEnt->setCurrentIndex(escolhido);
    if (escolhido < 0)
        LblTipoOrgao->setText(TextoSemOrgao());
}

// Does nothing without an open, non-empty entity dataset.
void TFrmEntidade::BtnAlterarClick()
{
    SqlDataSet& entidades = DM->CdsEntidade;
    if (!entidades.Active() || entidades.IsEmpty())
        return;
    m_modo.Editar();
    // The code and the name belong to the accounting system: shown, never editable here.
    EdtEMPRESA->setEnabled(false);
    EdtNOME->setEnabled(false);
    CbEnt->setEnabled(true);
    entidades.Edit();
    PageControl1->setCurrentIndex(0);
    EdtCGC->setFocus();
    // The organ list is rebuilt from the row now being edited. The texts read, with the combo's
    // entry last, are recorded after that, so PodeSair compares against what the user actually
    // saw.
    Pesquisar_Orgao();
    TextoEnt = CbEnt->currentText();
    m_modo.GuardarLidos(m_campos.Textos() << TextoEnt);
}

bool TFrmEntidade::PodeSair()
{
    // Builds the texts in the same order as BtnAlterarClick recorded them, so a change in a field
    // or in the organ counts. BtnOkClick is what the edit mode is given to save with.
    return m_modo.PodeSair(m_campos.Textos() << CbEnt->currentText(), [this] { BtnOkClick(); });
}

// Splits the code out of the chosen entry and looks it up among the organs of the municipality. It
// uses CdsEnt and CdsCliConfMunic as Pesquisar_Orgao last left them. Example: entry "105 - Fundo"
// stores CODAUDESP 105 and that organ's type in TIPO_TCE. With no match nothing changes and
// TextoEnt is kept.
void TFrmEntidade::CbEntChange()
{
    const QString entrada = CbEnt->currentText();
    const QString codigo = CodigoDaEntrada(entrada);
    SqlDataSet& entidades = DM->CdsEntidade;
    ClientDataSet& orgaos = DM->CdsEnt;
    SqlDataSet& config = DM->CdsCliConfMunic;
    const QString municipio
        = config.IsEmpty() ? QString() : config.FieldByName(QStringLiteral("Cod_Munic")).AsString().trimmed();
    for (orgaos.First(); !orgaos.Eof(); orgaos.Next()) {
        if (orgaos.FieldByName(QStringLiteral("CodMunicipio")).AsString() != municipio
            || orgaos.FieldByName(QStringLiteral("CodOrgao")).AsString() != codigo)
            continue;
        const QString tipo = orgaos.FieldByName(QStringLiteral("CodTipoOrgao")).AsString();
        if (entidades.State() == DataSetState::Browse)
            entidades.Edit();
        entidades.FieldByName(QStringLiteral("CODAUDESP")).SetValue(codigo.toInt());
        entidades.FieldByName(QStringLiteral("TIPO_TCE")).SetValue(tipo);
        // Set by hand because the dataset listener reshows fields only in Browse, and the row is
        // being edited here.
        EdtTIPO_TCE->setText(tipo);
        LblTipoOrgao->setText(
            tipo + QStringLiteral(" - ") + orgaos.FieldByName(QStringLiteral("TipoOrgao")).AsString());
        TextoEnt = entrada;
        return;
    }
}

void TFrmEntidade::CbEntExit()
{
    SqlDataSet& entidades = DM->CdsEntidade;
    // The organ code is copied into the budget unit only when the unit is blank and the row has a
    // code; a unit already typed is kept.
    if (Empty(EdtCOD_UNID->text()) && !entidades.FieldByName(QStringLiteral("CODAUDESP")).IsNull())
        EdtCOD_UNID->setText(entidades.FieldByName(QStringLiteral("CODAUDESP")).AsString());
}

bool TFrmEntidade::VerificaSeExisteOrgao()
{
    // The organ code is the whole code part of the entry (organs above 99 have three digits), and
    // any other entity holding it counts, not only the first one found.
    const QString codigo = CodigoDaEntrada(CbEnt->currentText());
    // The auxiliary dataset's filter is switched off before the query and closed after it, so it
    // holds nothing for its next user. Example: entity 2 choosing organ 105 while entity 5 has
    // CODAUDESP 105 returns a row, so the result is true.
    SqlDataSet& aux = DM->CdsAux;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(SqlOrgaoDeOutraEntidade,
        { codigo.toInt(), DM->CdsEntidade.FieldByName(QStringLiteral("EMPRESA")).AsInteger() });
    const bool existe = !aux.IsEmpty();
    aux.Close();
    return existe;
}

void TFrmEntidade::BtnOkClick()
{
    // Checks run in this order: an organ is chosen, no other entity uses it, the CNPJ is valid
    // when it has any digits, and the declared fields pass. The first one that fails stops the
    // save.
    if (CbEnt->currentIndex() < 0) {
        dialogs().Error(QStringLiteral(
            "O campo Orgão da Entidade é de preenchimento obrigatório para validação dos arquivos SICOM"));
        CbEnt->setFocus();
        return;
    }
    if (VerificaSeExisteOrgao()) {
        dialogs().Error(QStringLiteral(
            "Este Código de Orgão ja esta sendo utilizado por outra Entidade. Escolha Outro!"));
        PageControl1->setCurrentIndex(0);
        CbEnt->setFocus();
        return;
    }
    if (!OnlyDigit(EdtCGC->text()).isEmpty() && !CnpjValido(EdtCGC->text())) {
        dialogs().Warning(QStringLiteral("CNPJ da Entidade Inválido!"));
        PageControl1->setCurrentIndex(0);
        EdtCGC->setFocus();
        return;
    }
    SqlDataSet& entidades = DM->CdsEntidade;
    if (!m_campos.ConferirValores(&entidades))
        return;
    if (entidades.State() == DataSetState::Browse)
        entidades.Edit(); // a save that failed left the row posted and pending
    m_campos.Gravar(entidades);
    // The row is posted before SalvarAlteracoes; when the save fails, the row goes back into edit
    // so the user can correct it and confirm again.
    entidades.Post();
    if (!SalvarAlteracoes(entidades, 0)) {
        entidades.Edit();
        return;
    }
    TextoEnt = CbEnt->currentText();
    ModoConsulta();
    m_campos.Mostrar(entidades);
    // After a save the combo holds only the saved entry. The full list comes back with the next
    // row change or Alterar.
    CbEnt->clear();
    CbEnt->addItem(TextoEnt);
    CbEnt->setCurrentIndex(0);
}

void TFrmEntidade::BtnFecharClick()
{
    // While viewing, Fechar closes the window.
    if (!Editando()) {
        FecharJanela();
        return;
    }
    SqlDataSet& entidades = DM->CdsEntidade;
    const QVariant empresa = entidades.FieldByName(QStringLiteral("EMPRESA")).Value();
    DescartarPendentes({ &entidades });
    entidades.Locate(QStringLiteral("EMPRESA"), empresa); // undoing moves the cursor
    ModoConsulta();
    m_campos.Mostrar(entidades);
    // The organ list is rebuilt from the restored row, so the combo again shows the stored organ.
    Pesquisar_Orgao();
}

} // namespace sicom
