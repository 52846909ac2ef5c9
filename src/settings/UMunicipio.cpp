/*
 * Edits two linked settings: the court municipality, written to CADCLI.COD_MUNIC when the user
 * picks it in ComboMUN, and the organs of that municipality, kept in CdsMunOrg and saved whole to
 * the data folder's organ-type file. FormShow fills the combo from the court's list in the tables
 * folder and, once a municipality is configured, FazTipoORGAO loads the file and filters it to
 * that municipality. Incluir and Alterar switch m_modo to editing, lock the municipality widgets
 * and snapshot the typed texts. Confirmar checks the fields, posts the row and writes the file.
 * Fechar, Esc and closing all pass through PodeSair, which compares the fields with that snapshot.
 */
#include "settings/UMunicipio.h"

#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/AlteradoEmOutraEstacao.h"
#include "core/data/BaseDados.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "core/ui/NavegacaoCampos.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/uAppException.h"
#include "settings/MontagemJanela.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

SICOM_SQL(SqlGravaMunicipio, "UPDATE CADCLI SET COD_MUNIC = ?");

} // namespace

TFrmMunicipio* FrmMunicipio = nullptr;

namespace {

const QString kFechar = QStringLiteral("Fecha&r");
const QString kCancelar = QStringLiteral("Cancela&r");

// A transaction descriptor of its own for the municipality's row.
const TTransactionDesc kTransacaoMunicipio { 51, fb::Isolation::ReadCommitted };

} // namespace

TFrmMunicipio::TFrmMunicipio(QWidget* parent)
    : QDialog(parent)
    , CdsMunOrg(QStringLiteral("CdsMunOrg"))
    , m_modo(this, kFechar, kCancelar)
{
    // Only one instance is published at a time; the destructor clears this pointer only while it
    // still points here, so a newer window keeps its own.
    FrmMunicipio = this;
    PrepararJanela(this, "FrmMunicipio",
        QStringLiteral("Configuração do Código do Municipio e dos Tipos de Orgãos"), 900, 600);

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());

    auto* grupoMunicipio = new QGroupBox(QStringLiteral("Municipio"), this);
    grupoMunicipio->setObjectName(QStringLiteral("GrupoMunicipio"));
    auto* linhaMunicipio = new QHBoxLayout(grupoMunicipio);
    ComboMUN = new QComboBox(grupoMunicipio);
    ComboMUN->setObjectName(QStringLiteral("ComboMUN"));
    ComboMUN->setMinimumWidth(400);
    linhaMunicipio->addWidget(ComboMUN);
    linhaMunicipio->addStretch(1);

    auto* grupoOrgao = new QGroupBox(QStringLiteral("Orgão"), this);
    grupoOrgao->setObjectName(QStringLiteral("GrupoOrgao"));
    auto* campos = new QGridLayout(grupoOrgao);
    EdtCodMunicipio
        = NovoCampo(grupoOrgao, "EdtCodMunicipio", CampoDigitos(QStringLiteral("Cód. Munic."), 9));
    EdtCodMunicipio->setMaximumWidth(90);
    EdtMunicipio = NovoCampo(grupoOrgao, "EdtMunicipio", CampoTexto(QStringLiteral("Municipio"), 100));
    // Letters, signs or a tenth digit are refused naming the field, never dropped while typing.
    EdtCodOrgao = NovoCampo(grupoOrgao, "EdtCodOrgao", CampoDigitos(QStringLiteral("Código do Orgão"), 9));
    EdtCodOrgao->setMaximumWidth(90);
    // As wide as the court's list writes it.
    EdtOrgao = NovoCampo(grupoOrgao, "EdtOrgao",
        CampoTexto(
            QStringLiteral("Descrição do Orgão"), ArquivoTipoOrgao::kLarguraTexto, CaixaCampo::Maiusculas));
    ComboTipoOrgao = new QComboBox(grupoOrgao);
    ComboTipoOrgao->setObjectName(QStringLiteral("ComboTipoOrgao"));
    // Item positions matter: BtnOkClick and IndiceComboTipoOrgao map the combo index to
    // TiposOrgaoTce() by position.
    ComboTipoOrgao->addItems(ItensComboTipoOrgao());
    RotuloAcima(campos, 0, 0, QStringLiteral("Cód. Munic."), EdtCodMunicipio);
    RotuloAcima(campos, 0, 1, QStringLiteral("Municipio"), EdtMunicipio);
    RotuloAcima(campos, 2, 0, QStringLiteral("Código do Orgão"), EdtCodOrgao);
    RotuloAcima(campos, 2, 1, QStringLiteral("Descrição do Orgão"), EdtOrgao);
    RotuloAcima(campos, 4, 0, QStringLiteral("Tipo de Orgão"), ComboTipoOrgao, 2);
    campos->setColumnStretch(1, 1);
    // The names bound here are CdsMunOrg field names; Mostrar, Gravar, Textos and ConferirValores
    // act on exactly these four edits.
    m_campos.Vincular(EdtCodMunicipio, QStringLiteral("CodMunicipio"));
    m_campos.Vincular(EdtMunicipio, QStringLiteral("Municipio"));
    m_campos.Vincular(EdtCodOrgao, QStringLiteral("CodOrgao"));
    m_campos.Vincular(EdtOrgao, QStringLiteral("Orgao"));
    auto* navegacao = new NavegacaoTeclado(this);
    for (QLineEdit* edit : { EdtCodMunicipio, EdtMunicipio, EdtCodOrgao, EdtOrgao })
        navegacao->Instalar(edit);

    // The field definitions must exist before CreateDataSet and before the grid columns below
    // refer to them by name.
    ArquivoTipoOrgao::DefinirCampos(CdsMunOrg);
    CdsMunOrg.CreateDataSet();
    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true);
    MostrarNaGrade(DBGrid1, &CdsMunOrg,
        { { QStringLiteral("CodMunicipio"), QStringLiteral("Cód. Munic.") },
            { QStringLiteral("Municipio"), QStringLiteral("Municipio") },
            { QStringLiteral("CodOrgao"), QStringLiteral("Cód. Orgão") },
            { QStringLiteral("Orgao"), QStringLiteral("Descrição do Orgão") },
            { QStringLiteral("CodTipoOrgao"), QStringLiteral("Tipo Orgão") },
            { QStringLiteral("TipoOrgao"), QStringLiteral("Descrição do Tipo do Orgão") } });
    DBGrid1->setColumnWidth(0, 80);
    DBGrid1->setColumnWidth(1, 160);
    DBGrid1->setColumnWidth(2, 80);
    DBGrid1->setColumnWidth(3, 260);
    DBGrid1->setColumnWidth(4, 80);
    DBGrid1->setColumnWidth(5, 260);
    connect(DBGrid1, &TGORVDBGridConsulta::cellClicked, this, [this] { DBGrid1CellClick(); });
    // A double click edits the row only when BtnAlterar is enabled, which keeps it from starting
    // an edit while m_modo is already editing.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (BtnAlterar->isEnabled())
            ExecutarProtegido([this] {
                BtnAlterarClick();
                return true;
            });
    });
    // Fields are refreshed from the current row only in Browse state; during Append or Edit the
    // notifications would otherwise overwrite what the user is typing.
    m_ouvinte = CdsMunOrg.AddListener([this] {
        if (CdsMunOrg.State() == DataSetState::Browse)
            m_campos.Mostrar(CdsMunOrg);
    });

    QFrame* barraBotoes = NovaBarraBotoes(this);
    QHBoxLayout* botoes = LayoutBarra(barraBotoes);
    BtnIncluir = NovoBotao(botoes, barraBotoes, "BtnIncluir", QStringLiteral("Incluir"), 4);
    BtnAlterar = NovoBotao(botoes, barraBotoes, "BtnAlterar", QStringLiteral("Alterar"), 8);
    BtnExcluir = NovoBotao(botoes, barraBotoes, "BtnExcluir", QStringLiteral("Excluir"), 6);
    botoes->addStretch(1);
    // m_modo creates Confirmar and Fechar, so its browse and edit states control those two buttons
    // and the captions given in the initialiser.
    m_modo.NovosBotoes(botoes, barraBotoes, BtnOk, BtnFechar);
    connect(BtnIncluir, &QPushButton::clicked, this, Protegido([this] { BtnIncluirClick(); }));
    connect(BtnAlterar, &QPushButton::clicked, this, Protegido([this] { BtnAlterarClick(); }));
    connect(BtnExcluir, &QPushButton::clicked, this, Protegido([this] { BtnExcluirClick(); }));
    connect(BtnOk, &QPushButton::clicked, this, Protegido([this] { BtnOkClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, Protegido([this] { BtnFecharClick(); }));
    // activated fires only on a user choice, not when setCurrentIndex is called, so FormShow and
    // RestaurarComboMunicipio can reposition the combo without writing to CADCLI.
    connect(ComboMUN, &QComboBox::activated, this, Protegido([this] { ComboMUNChange(); }));

    auto* corpo = new QVBoxLayout();
    corpo->setContentsMargins(8, 8, 8, 8);
    corpo->addWidget(grupoMunicipio);
    corpo->addWidget(grupoOrgao);
    corpo->addWidget(DBGrid1, 1);
    DisporJanela(this, PnTitulo, corpo, barraBotoes);
}

TFrmMunicipio::~TFrmMunicipio()
{
    // The listener is removed before CdsMunOrg, a member, is destroyed, so no notification can
    // reach this half-destroyed window.
    CdsMunOrg.RemoveListener(m_ouvinte);
    if (FrmMunicipio == this)
        FrmMunicipio = nullptr;
}

void TFrmMunicipio::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_mostrada makes FormShow run on the first show only; later shows keep the current list and
    // mode.
    NaPrimeiraExibicao(m_mostrada, [this] { FormShow(); });
}

void TFrmMunicipio::keyPressEvent(QKeyEvent* event)
{
    // m_modo handles Esc first, according to its mode; only keys it declines get QDialog's default
    // handling, which turns Esc into reject().
    if (!m_modo.TeclaEsc(event))
        QDialog::keyPressEvent(event);
}

// Closes and reopens the configuration query on every call, so the value is read fresh after
// ComboMUNChange writes it. It returns 0 and sets *vazio to true when there is no row or Cod_Munic
// is null; vazio may be nullptr.
int TFrmMunicipio::CodMunicConfigurado(bool* vazio)
{
    SqlDataSet& config = DM->CdsCliConfMunic;
    config.Close();
    config.Open();
    const bool semCodigo = config.IsEmpty() || config.FieldByName(QStringLiteral("Cod_Munic")).IsNull();
    if (vazio)
        *vazio = semCodigo;
    return semCodigo ? 0 : config.FieldByName(QStringLiteral("Cod_Munic")).AsInteger();
}

void TFrmMunicipio::FormShow()
{
    ComboMUN->clear();
    // The data folder holds the organ file written by GravaXML; the tables folder holds the
    // court's list that both the combo and Preparar read.
    m_pastaDados = CaminhoDBLocal(QStringLiteral("D"));
    m_pastaTabelas = CaminhoDBLocal(QStringLiteral("TD"));
    bool semMunicipio = true;
    const int codigo = CodMunicConfigurado(&semMunicipio);

    ClientDataSet lista(QStringLiteral("MS_municipio_orgaos"));
    ArquivoTipoOrgao::CarregarListaTce(lista, m_pastaTabelas);
    // The index stays -1 unless the configured code matches an entry, so RestaurarComboMunicipio
    // then leaves the combo blank.
    IndiceComboMun = -1;
    const QList<MunicipioTce> municipios = ArquivoTipoOrgao::Municipios(lista);
    for (const MunicipioTce& municipio : municipios) {
        ComboMUN->addItem(municipio.Entrada());
        if (!semMunicipio && municipio.codigo == codigo)
            IndiceComboMun = ComboMUN->count() - 1;
    }

    ModoConsulta();
    RestaurarComboMunicipio();

    // The configuration is read again before deciding whether the municipality still has to be
    // chosen.
    CodMunicConfigurado(&semMunicipio);
    if (semMunicipio) {
        dialogs().Warning(QStringLiteral("Escolha um Municipio para listar as Opções ja cadastradas!"));
        // With no municipality, only the combo and Fechar are usable, and the combo is blanked so
        // that any pick fires activated and saves it.
        Abilita(this);
        BtnOk->setEnabled(false);
        BtnFechar->setEnabled(true);
        ComboMUN->setEnabled(true);
        ComboMUN->setCurrentIndex(-1);
        ComboMUN->setFocus();
        return;
    }
    FazTipoORGAO();
}

void TFrmMunicipio::ModoConsulta()
{
    m_modo.Consultar();
    m_incluindo = false;
}

// Sets the combo to IndiceComboMun and splits its text into Municipio. For "12 - Nome", indexOf
// gives 2 and mid(5) gives "Nome". Text without " - ", including the empty text at index -1,
// leaves the name empty.
void TFrmMunicipio::RestaurarComboMunicipio()
{
    ComboMUN->setCurrentIndex(IndiceComboMun);
    const QString texto = ComboMUN->currentText();
    Municipio.codigo = CodigoDaEntrada(texto).toInt();
    const qsizetype separador = texto.indexOf(QStringLiteral(" - "));
    Municipio.nome = separador < 0 ? QString() : texto.mid(separador + 3);
}

bool TFrmMunicipio::Editando() const
{
    return m_modo.Editando();
}

void TFrmMunicipio::ComboMUNChange()
{
    // Nothing is saved while the combo has no current entry.
    if (ComboMUN->currentIndex() < 0)
        return;
    const QString texto = ComboMUN->currentText();
    const int codigo = CodigoDaEntrada(texto).toInt();
    try {
        // The update runs and commits inside its own transaction; when it throws, the guard is
        // left without Commit, an error is shown, and the index and mode stay as they were.
        GuardaTransacao guarda(DM->Conexao, kTransacaoMunicipio);
        // CADCLI holds the installation's single row and has no key to locate it by.
        DM->Conexao.ExecuteDirect(SqlGravaMunicipio, { codigo });
        guarda.Commit();
    } catch (const std::exception& erro) {
        qWarning("Municipio: %s", erro.what());
        dialogs().Error(QStringLiteral("Erro ao Gravar o Registro do Municipio!"), QStringLiteral("Erro"));
        return;
    }
    DM->CdsCliConfMunic.Close();
    // Keeping the new index lets RestaurarComboMunicipio and later restores return to this
    // municipality, not the one read at FormShow.
    IndiceComboMun = ComboMUN->currentIndex();
    ModoConsulta();
    RestaurarComboMunicipio();
    FazTipoORGAO();
}

void TFrmMunicipio::FazTipoORGAO()
{
    const int codigo = CodMunicConfigurado(nullptr);
    // The filter is switched off while the file is loaded and the new filter function installed,
    // then switched on again. The lambda keeps codigo by value, so it stays tied to the
    // municipality read here, and rows with a null CodMunicipio are hidden.
    CdsMunOrg.SetFiltered(false);
    ArquivoTipoOrgao::Preparar(CdsMunOrg, m_pastaDados, m_pastaTabelas, codigo);
    CdsMunOrg.SetFilterFunction([codigo](const ClientDataSet& dados, const ClientDataSet::Row& linha) {
        const QVariant valor = linha.value(dados.FieldIndex(QStringLiteral("CodMunicipio")));
        return !valor.isNull() && valor.toInt() == codigo;
    });
    CdsMunOrg.SetFiltered(true);
    CdsMunOrg.First();
    // The window opens on the first organ, its type included, not on fields waiting for a click.
    m_campos.Mostrar(CdsMunOrg);
    MostrarTipoDaLinha();
}

void TFrmMunicipio::GravaXML()
{
    // The whole dataset is written, including rows of other municipalities that the filter hides
    // from the grid.
    ArquivoTipoOrgao::Gravar(CdsMunOrg, m_pastaDados);
}

// Returns false after handling either failure itself. Only on DataSetError is desfazer run; any
// other exception leaves this method for the caller's Protegido wrapper.
bool TFrmMunicipio::GravarArquivo(const std::function<void()>& desfazer, const QString& orientacao)
{
    try {
        GravaXML();
        return true;
    } catch (const AlteradoEmOutraEstacao& erro) {
        // The list now shows the file as the other workstation left it: nothing of this
        // window's typing is saved, and the user checks and saves again.
        ModoConsulta();
        RestaurarComboMunicipio();
        ComboTipoOrgao->setCurrentIndex(-1);
        m_campos.Mostrar(CdsMunOrg);
        MostrarTipoDaLinha();
        dialogs().Warning(erro.message());
        return false;
    } catch (const DataSetError& erro) {
        qWarning("TIPO_ORGAO.XML: %s", erro.what());
        desfazer();
        dialogs().Error(
            QStringLiteral("Não foi possível gravar o arquivo TIPO_ORGAO.XML na pasta de dados do "
                           "exercício:\r")
            + erro.message() + orientacao);
        return false;
    }
}

void TFrmMunicipio::MostrarTipoDaLinha()
{
    // On an empty filtered list the type combo is cleared, since FieldByName would have no current
    // row to read.
    if (CdsMunOrg.IsEmpty()) {
        ComboTipoOrgao->setCurrentIndex(-1);
        return;
    }
    ComboTipoOrgao->setCurrentIndex(
        IndiceComboTipoOrgao(CdsMunOrg.FieldByName(QStringLiteral("CodTipoOrgao")).AsInteger()));
}

void TFrmMunicipio::DBGrid1CellClick()
{
    MostrarTipoDaLinha();
}

void TFrmMunicipio::BtnIncluirClick()
{
    m_modo.Editar();
    // The municipality fields are locked while editing because the new row always takes the chosen
    // municipality.
    for (QWidget* campo : { static_cast<QWidget*>(ComboMUN), static_cast<QWidget*>(EdtCodMunicipio),
             static_cast<QWidget*>(EdtMunicipio) })
        campo->setEnabled(false);
    m_incluindo = true;
    // A null original code makes Conferir check the typed code against the file with no exception
    // for the row itself.
    m_codigoOriginal = QVariant();
    CdsMunOrg.Append();
    CdsMunOrg.FieldByName(QStringLiteral("CodMunicipio")).SetValue(Municipio.codigo);
    CdsMunOrg.FieldByName(QStringLiteral("Municipio")).SetValue(Municipio.nome);
    m_campos.Mostrar(CdsMunOrg);
    // The type is blanked so the user has to pick one; Conferir refuses index -1.
    ComboTipoOrgao->setCurrentIndex(-1);
    // The snapshot is taken after the fields show the new row, so PodeSair counts only what the
    // user types afterwards as a change.
    m_modo.GuardarLidos(TextosDigitados());
    EdtCodOrgao->setFocus();
}

void TFrmMunicipio::BtnAlterarClick()
{
    if (CdsMunOrg.IsEmpty()) {
        dialogs().Message(QStringLiteral("Informação"),
            QStringLiteral("Não existem registros para alterar!!!"), MessageIcon::Information);
        return;
    }
    m_modo.Editar();
    m_incluindo = false;
    // The code is captured before Edit so Conferir can tell whether the row kept its own code. For
    // example, 10 kept as 10 skips the duplicate check, while 10 changed to 11 is refused if 11 is
    // already in the file.
    m_codigoOriginal = CdsMunOrg.FieldByName(QStringLiteral("CodOrgao")).Value();
    CdsMunOrg.Edit();
    m_campos.Mostrar(CdsMunOrg);
    MostrarTipoDaLinha();
    for (QWidget* campo : { static_cast<QWidget*>(ComboMUN), static_cast<QWidget*>(EdtCodMunicipio),
             static_cast<QWidget*>(EdtMunicipio) })
        campo->setEnabled(false);
    m_modo.GuardarLidos(TextosDigitados());
    EdtCodOrgao->setFocus();
}

QStringList TFrmMunicipio::TextosDigitados() const
{
    // The type combo's text is appended last, so picking a different type counts as a change just
    // like editing a field.
    return m_campos.Textos() << ComboTipoOrgao->currentText();
}

void TFrmMunicipio::reject()
{
    if (PodeSair())
        QDialog::reject();
}

bool TFrmMunicipio::PodeSair()
{
    return m_modo.PodeSair(TextosDigitados(), [this] { BtnOkClick(); });
}

bool TFrmMunicipio::Conferir()
{
    // Each refusal warns, moves focus and returns false so the caller can return it directly.
    auto recusar = [](const QString& texto, QWidget* foco) {
        dialogs().Warning(texto);
        foco->setFocus();
        return false;
    };
    if (Empty(EdtCodMunicipio->text()))
        return recusar(QStringLiteral("Campo \"Código do Municipio\" Obrigatório!!!"), EdtCodOrgao);
    if (Empty(EdtMunicipio->text()))
        return recusar(QStringLiteral("Campo \"Municipio\" Obrigatório!!!"), EdtCodOrgao);
    if (Empty(EdtCodOrgao->text()))
        return recusar(QStringLiteral("Campo \"Código do Orgão\" Obrigatório!!!"), EdtCodOrgao);
    if (Empty(EdtOrgao->text()))
        return recusar(QStringLiteral("Campo \"Descrição do Orgão\" Obrigatório!!!"), EdtOrgao);
    if (ComboTipoOrgao->currentIndex() < 0)
        return recusar(QStringLiteral("Campo \"Tipo de Orgão\" Obrigatório!!!"), ComboTipoOrgao);
    // A text longer than its column is refused by its label, never cut behind a success.
    if (!m_campos.ConferirValores(&CdsMunOrg))
        return false;
    // Organ codes stay unique on a change too: the row keeps its own code, but may not take
    // another row's.
    const int codigo = EdtCodOrgao->text().trimmed().toInt();
    const bool mesmoCodigo = !m_incluindo && !m_codigoOriginal.isNull() && m_codigoOriginal.toInt() == codigo;
    // Duplicates are checked against the saved file in the data folder, not against the filtered
    // rows in memory.
    if (!mesmoCodigo && ArquivoTipoOrgao::CodigoOrgaoNoArquivo(m_pastaDados, codigo))
        return recusar(QStringLiteral("O Código do Orgão informado ja existe no Cadastro!!!"), EdtCodOrgao);
    return true;
}

void TFrmMunicipio::BtnOkClick()
{
    if (!Conferir())
        return;
    if (CdsMunOrg.State() == DataSetState::Browse)
        CdsMunOrg.Edit(); // after a failed write the row is posted but not yet in the file
    m_campos.Gravar(CdsMunOrg);
    // at() is safe here because Conferir already refused index -1.
    const TipoOrgaoTce& tipo = TiposOrgaoTce().at(ComboTipoOrgao->currentIndex());
    CdsMunOrg.FieldByName(QStringLiteral("CodTipoOrgao")).SetValue(tipo.codigo);
    // Typed rows store the same description as the rows seeded from the court's list.
    CdsMunOrg.FieldByName(QStringLiteral("TipoOrgao")).SetValue(tipo.descricao);
    // The row is posted before the file is written; if the write fails, the undo puts the row back
    // in Edit so the user can correct it and confirm again.
    CdsMunOrg.Post();
    if (!GravarArquivo([this] { CdsMunOrg.Edit(); },
            QStringLiteral("\r\rVerifique a pasta e confirme novamente, ou cancele.")))
        return;
    ModoConsulta();
    RestaurarComboMunicipio();
    ComboTipoOrgao->setCurrentIndex(-1);
    m_campos.Mostrar(CdsMunOrg);
    dialogs().Information(QStringLiteral("Registro Gravado com Sucesso!!!"));
}

void TFrmMunicipio::BtnExcluirClick()
{
    if (CdsMunOrg.IsEmpty()) {
        dialogs().Warning(QStringLiteral("Não há Registros para Excluir!"));
        return;
    }
    if (!dialogs().Question(
            QStringLiteral("Atenção"), QStringLiteral("Deseja realmente Excluir o Registro?")))
        return;
    // The deletion happens in memory first; if the file cannot be written, CancelUpdates brings
    // the row back.
    CdsMunOrg.Delete();
    if (!GravarArquivo(
            [this] { CdsMunOrg.CancelUpdates(); }, QStringLiteral("\r\rO registro não foi excluído.")))
        return;
    ComboTipoOrgao->setCurrentIndex(-1);
    dialogs().Information(QStringLiteral("Registro Excluído com Sucesso!!!"));
    // After a deletion the button shows the Fechar caption again.
    BtnFechar->setText(kFechar);
}

void TFrmMunicipio::BtnFecharClick()
{
    // In browse mode this button closes the window through reject, and therefore through PodeSair;
    // while editing it cancels the edit instead.
    if (!Editando()) {
        reject();
        return;
    }
    if (CdsMunOrg.State() != DataSetState::Browse)
        CdsMunOrg.Cancel();
    // A row posted by a confirmation whose file write failed is not in the file: undo it.
    CdsMunOrg.CancelUpdates();
    ModoConsulta();
    RestaurarComboMunicipio();
    // The type chosen for the abandoned row goes with it.
    m_campos.Mostrar(CdsMunOrg);
    MostrarTipoDaLinha();
}

} // namespace sicom
