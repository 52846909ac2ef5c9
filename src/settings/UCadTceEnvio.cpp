/*
 * Keeps the TCE_ENVIO rows, one per UF, entity, year and month, each with its sending date, for
 * the entity chosen in a combo box. The "Visualizar" page lists that entity's rows through
 * CdsLista. The "Cadastro" page edits one row through CdsTceEnvio, which is reopened by its four
 * key values, while m_campos ties the edit fields to that row's columns. Modo switches the buttons
 * and fields between browsing and editing. Insert and change record the fields' texts in m_lidos
 * so PodeSair can tell whether anything was typed, and Ok checks the fields, posts and applies the
 * row, then reloads the list.
 */
#include "settings/UCadTceEnvio.h"
#include "core/ui/SaidaJanela.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/NavegacaoCampos.h"
#include "core/ui/uAppException.h"
#include "reports/RelatorioControleEnvio.h"
#include "settings/ConsultasJanela.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sicom {

namespace {

// The chosen entity's sendings in one UF, ordered by year and month; AbrirLista binds vsUF and the
// entity in that order.
SICOM_SQL(SqlEnviosDaEntidade,
    "SELECT * FROM TCE_ENVIO WHERE UF = ? AND EMPRESA = ? ORDER BY UF, EMPRESA, ANO, MES");
SICOM_SQL(SqlUfEAno, "select est,mexer from cadcli ");
// The printout joins each sending with its entity's name and keeps only the UF that a subquery
// reads from CADCLI, ordered by entity, name, year and month.
SICOM_SQL(SqlEnviosParaImprimir,
    "SELECT E.EMPRESA,E.NOME,T.ANO,T.MES,T.DTENVIO FROM TCE_ENVIO T INNER JOIN "
    "TABEMPRESA E ON E.EMPRESA = "
    "T.EMPRESA WHERE T.uf = ( SELECT EST FROM CADCLI ) ORDER BY 1,2,3,4");

// The single-row query behind CdsTceEnvio; CarregarLinha binds it by position as UF, entity, year,
// month.
SICOM_SQL(kChave,
    "SELECT * FROM TCE_ENVIO WHERE UF = :UF AND EMPRESA = :EMPRESA AND ANO = :ANO "
    "AND MES = :MES");

// Turning autoDefault off keeps a focused button from becoming the dialog's default button for
// Enter.
QPushButton* Botao(QHBoxLayout* barra, QWidget* pai, const char* nome, const QString& texto)
{
    auto* botao = new QPushButton(texto, pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setAutoDefault(false);
    botao->setMinimumSize(90, 28);
    barra->addWidget(botao);
    return botao;
}

} // namespace

TFrmCadTceEnvio::TFrmCadTceEnvio(QWidget* parent)
    : TJanelaAbertura(parent)
    , CdsTceEnvio(DM->Conexao, QStringLiteral("CdsTceEnvio"), kChave)
    , CdsLista(DM->Conexao, QStringLiteral("CdsLista"), SqlEnviosDaEntidade)
{
    setObjectName(QStringLiteral("FrmCadTceEnvio"));
    setWindowTitle(QStringLiteral("Controle de Envios ao TCE"));
    resize(640, 480);

    // The list page is added before the Cadastro page, so Visualizar is tab 0 and Cadastro tab 1,
    // the indexes that MostrarCadastro and the click handlers rely on; LigarSinais must come after
    // the buttons exist.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    MontarVisualizar();
    MontarCadastro();
    QHBoxLayout* barra = MontarBotoes();
    LigarSinais();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(barra);
}

// The "Visualizar" page: the entity and its months sent.
void TFrmCadTceEnvio::MontarVisualizar()
{
    TabVisualizar = new QWidget;
    TabVisualizar->setObjectName(QStringLiteral("TabVisualizar"));
    auto* visualizar = new QVBoxLayout(TabVisualizar);
    auto* linhaEntidade = new QHBoxLayout;
    linhaEntidade->addWidget(new QLabel(QStringLiteral("Indique a Entidade"), TabVisualizar));
    ComboTipoENT = new QComboBox(TabVisualizar);
    ComboTipoENT->setObjectName(QStringLiteral("ComboTipoENT"));
    ComboTipoENT->setMinimumWidth(360);
    linhaEntidade->addWidget(ComboTipoENT, 1);
    visualizar->addLayout(linhaEntidade);
    DBGrid1 = new TGORVDBGridConsulta(TabVisualizar);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetCorImpar(QColor(0xDA, 0xDA, 0xC5)); // $00C5DADA
    DBGrid1->SetCorPar(QColor(0xF9, 0xF9, 0xF7)); // $00F7F9F9
    DBGrid1->SetCorFoco(QColor(0xFF, 0xB6, 0x6C)); // $006CB6FF
    visualizar->addWidget(DBGrid1, 1);
    LabRegistros = new QLabel(TabVisualizar);
    LabRegistros->setObjectName(QStringLiteral("LabRegistros"));
    visualizar->addWidget(LabRegistros);
    PageControl->addTab(TabVisualizar, QStringLiteral(" Visualizar "));
}

// The "Cadastro" page: the row being typed.
void TFrmCadTceEnvio::MontarCadastro()
{
    TabCadastro = new QWidget;
    TabCadastro->setObjectName(QStringLiteral("TabCadastro"));
    auto* cadastro = new QGridLayout(TabCadastro);
    auto* navegacao = new NavegacaoTeclado(this);
    // Each numeric field gets its digit limit from its caption's declaration, is tied to its
    // column in m_campos and joins the keyboard navigation.
    auto numero = [&](const char* nome, const QString& campo, int digitos, const QString& rotulo) {
        QLineEdit* edit = NovoCampo(TabCadastro, nome, CampoDigitos(rotulo, digitos));
        edit->setMaximumWidth(80);
        m_campos.Vincular(edit, campo);
        navegacao->Instalar(edit);
        return edit;
    };
    EdtEmpresa = numero("EdtEmpresa", QStringLiteral("EMPRESA"), 9, QStringLiteral("Empresa"));
    // The entity comes from the combo on insert or from the row being edited, so it is shown but
    // can't be typed or reached by focus.
    EdtEmpresa->setReadOnly(true);
    EdtEmpresa->setFocusPolicy(Qt::NoFocus);
    LABELEMPRESA = new QLabel(TabCadastro);
    LABELEMPRESA->setObjectName(QStringLiteral("LABELEMPRESA"));
    EdtAno = numero("EdtAno", QStringLiteral("ANO"), 4, QStringLiteral("Ano"));
    EdtMes = numero("EdtMes", QStringLiteral("MES"), 2, QStringLiteral("Mês"));
    // The month's focus loss is watched in eventFilter to check its range.
    EdtMes->installEventFilter(this);
    EdtDtEnvio = new TCampoData(QStringLiteral("Data de Envio"), TabCadastro);
    EdtDtEnvio->setObjectName(QStringLiteral("EdtDtEnvio"));
    m_campos.Vincular(EdtDtEnvio, QStringLiteral("DTENVIO"));
    navegacao->Instalar(EdtDtEnvio);
    cadastro->addWidget(new QLabel(QStringLiteral("Empresa:"), TabCadastro), 0, 0);
    cadastro->addWidget(EdtEmpresa, 0, 1);
    cadastro->addWidget(LABELEMPRESA, 0, 2);
    cadastro->addWidget(new QLabel(QStringLiteral("Ano:"), TabCadastro), 1, 0);
    cadastro->addWidget(EdtAno, 1, 1);
    cadastro->addWidget(new QLabel(QStringLiteral("Mês:"), TabCadastro), 2, 0);
    cadastro->addWidget(EdtMes, 2, 1);
    cadastro->addWidget(new QLabel(QStringLiteral("Data de Envio:"), TabCadastro), 3, 0);
    cadastro->addWidget(EdtDtEnvio, 3, 1);
    cadastro->setColumnStretch(2, 1);
    cadastro->setRowStretch(4, 1);
    PageControl->addTab(TabCadastro, QStringLiteral(" Cadastro "));
}

QHBoxLayout* TFrmCadTceEnvio::MontarBotoes()
{
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(6, 6, 6, 6);
    BtnInserir = Botao(barra, this, "BtnInserir", QStringLiteral("&Inserir"));
    BtnAlterar = Botao(barra, this, "BtnAlterar", QStringLiteral("&Alterar"));
    BtnExcluir = Botao(barra, this, "BtnExcluir", QStringLiteral("&Excluir"));
    BtnImprimir = Botao(barra, this, "BtnImprimir", QStringLiteral("Imprim&ir"));
    barra->addStretch(1);
    BtnOk = Botao(barra, this, "BtnOk", QStringLiteral("&Ok"));
    BtnCancelar = Botao(barra, this, "BtnCancelar", QStringLiteral("&Cancelar"));
    BtnVoltar = Botao(barra, this, "BtnVoltar", QStringLiteral("&Voltar"));
    return barra;
}

void TFrmCadTceEnvio::LigarSinais()
{
    // Each of these handlers runs inside ExecutarProtegido; Voltar is connected straight to
    // reject.
    auto ligar = [this](QPushButton* botao, void (TFrmCadTceEnvio::*acao)()) {
        connect(botao, &QPushButton::clicked, this, [this, acao] {
            ExecutarProtegido([this, acao] {
                (this->*acao)();
                return true;
            });
        });
    };
    ligar(BtnInserir, &TFrmCadTceEnvio::BtnInserirClick);
    ligar(BtnAlterar, &TFrmCadTceEnvio::BtnAlterarClick);
    ligar(BtnExcluir, &TFrmCadTceEnvio::BtnExcluirClick);
    ligar(BtnImprimir, &TFrmCadTceEnvio::BtnImprimirClick);
    ligar(BtnOk, &TFrmCadTceEnvio::BtnOkClick);
    ligar(BtnCancelar, &TFrmCadTceEnvio::BtnCancelarClick);
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires on the user's choice, not when the index is changed by code.
    connect(ComboTipoENT, &QComboBox::activated, this, [this] {
        ExecutarProtegido([this] {
            ComboTipoENTChange();
            return true;
        });
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        ExecutarProtegido([this] {
            DBGrid1DblClick();
            return true;
        });
    });
}

bool TFrmCadTceEnvio::eventFilter(QObject* objeto, QEvent* evento)
{
    // The month is checked only while editing and only when focus leaves for another field as
    // SaidaParaOutroCampo judges; the event is always passed on.
    if (objeto == EdtMes && evento->type() == QEvent::FocusOut && Editando()
        && SaidaParaOutroCampo(static_cast<QFocusEvent*>(evento)->reason()))
        EdtMesExit();
    return QDialog::eventFilter(objeto, evento);
}

// Editing enables Ok, Cancelar and the three typed fields and disables Inserir, Alterar and
// Excluir; leaving editing does the reverse and also hides the Cadastro tab, back to the list.
void TFrmCadTceEnvio::Modo(bool edicao)
{
    BtnOk->setEnabled(edicao);
    BtnCancelar->setEnabled(edicao);
    BtnInserir->setEnabled(!edicao);
    BtnAlterar->setEnabled(!edicao);
    BtnExcluir->setEnabled(!edicao);
    for (QWidget* campo :
        { static_cast<QWidget*>(EdtAno), static_cast<QWidget*>(EdtMes), static_cast<QWidget*>(EdtDtEnvio) })
        campo->setEnabled(edicao);
    if (!edicao)
        MostrarCadastro(false);
}

void TFrmCadTceEnvio::MostrarCadastro(bool mostrar)
{
    // Hiding tab 1 also selects tab 0, showing it selects tab 1.
    PageControl->setTabVisible(1, mostrar);
    PageControl->setCurrentIndex(mostrar ? 1 : 0);
}

// If CADCLI has no row, only a warning is shown and vsUF and vsExercicio keep what they held;
// otherwise the first row's EST, trimmed and upper-cased, becomes vsUF and MEXER becomes
// vsExercicio.
void TFrmCadTceEnvio::FormShow()
{
    SqlDataSet& aux = DM->CdsAux2;
    aux.Close();
    aux.Open(SqlUfEAno);
    if (aux.IsEmpty()) {
        aux.Close();
        dialogs().Warning(QStringLiteral("UF Não Registrada na Entidade"));
    } else {
        vsUF = aux.FieldByName(QStringLiteral("EST")).AsString().trimmed().toUpper();
        vsExercicio = aux.FieldByName(QStringLiteral("MEXER")).AsString().trimmed();
        aux.Close();
    }
    // No list is opened here; the grid fills only once an entity is chosen.
    PreencherEntidades(ComboTipoENT);
    Modo(false);
    LabRegistros->setText(QStringLiteral(".: 0 Registros encontrados."));
}

void TFrmCadTceEnvio::AbrirLista()
{
    // The model is detached before the data set closes; with no entity chosen the grid stays empty
    // and the count label keeps its last text.
    DBGrid1->setModel(nullptr);
    CdsLista.Close();
    const std::optional<int> entidade = EntidadeEscolhida(ComboTipoENT);
    if (!entidade)
        return;
    CdsLista.SetParams({ vsUF, *entidade });
    CdsLista.Open();
    DataSetModel* modelo = DBGrid1->SetDataSet(&CdsLista);
    modelo->setColumns({ QStringLiteral("UF"), QStringLiteral("EMPRESA"), QStringLiteral("ANO"),
        QStringLiteral("MES"), QStringLiteral("DTENVIO") });
    modelo->setColumnTitle(QStringLiteral("EMPRESA"), QStringLiteral("Empresa"));
    modelo->setColumnTitle(QStringLiteral("ANO"), QStringLiteral("Ano"));
    modelo->setColumnTitle(QStringLiteral("MES"), QStringLiteral("Mês"));
    modelo->setColumnTitle(QStringLiteral("DTENVIO"), QStringLiteral("Data de Envio"));
    AjustarColunas(DBGrid1);
    LabRegistros->setText(QStringLiteral(".: %1 Registros encontrados.").arg(CdsLista.RecordCount()));
}

// While editing, choosing another entity brings the Cadastro tab to the front and the row being
// typed keeps its entity; the list below still reloads for the new choice.
void TFrmCadTceEnvio::ComboTipoENTChange()
{
    MostrarCadastro(Editando());
    if (!Editando())
        PageControl->setCurrentIndex(0);
    AbrirLista();
}

// Returns whether the key matched a row; the fields are shown either way, and the entity label
// gets empty text when NomeEntidade gives no name.
bool TFrmCadTceEnvio::CarregarLinha(
    const QVariant& uf, const QVariant& empresa, const QVariant& ano, const QVariant& mes)
{
    CdsTceEnvio.Close();
    CdsTceEnvio.SetParams({ uf, empresa, ano, mes });
    CdsTceEnvio.Open();
    m_campos.Mostrar(CdsTceEnvio);
    LABELEMPRESA->setText(NomeEntidade(empresa.toLongLong()).value_or(QString()));
    return !CdsTceEnvio.IsEmpty();
}

void TFrmCadTceEnvio::BtnInserirClick()
{
    const std::optional<int> entidade = EntidadeEscolhida(ComboTipoENT);
    if (!entidade) {
        dialogs().Warning(QStringLiteral("Escolher Entidade para inclusão!"));
        return;
    }
    // Reopens CdsTceEnvio so Append has an open data set to add the new row to.
    CarregarLinha(QStringLiteral("0"), 0, 0, 0);
    Modo(true);
    MostrarCadastro(true);
    // The new row takes its entity from the combo, its year from vsExercicio and VERSAO from the
    // build info; UF is set only when Ok saves.
    CdsTceEnvio.Append();
    CdsTceEnvio.FieldByName(QStringLiteral("EMPRESA")).SetValue(*entidade);
    CdsTceEnvio.FieldByName(QStringLiteral("ANO")).SetValue(vsExercicio);
    CdsTceEnvio.FieldByName(QStringLiteral("VERSAO")).SetValue(GetBuildInfo());
    m_campos.Mostrar(CdsTceEnvio);
    LABELEMPRESA->setText(NomeEntidade(*entidade).value_or(QString()));
    // Taken after the defaults are shown, so the defaults alone don't count as typed in PodeSair.
    m_lidos = m_campos.Textos();
    EdtMes->setFocus();
}

void TFrmCadTceEnvio::EdtMesExit()
{
    const QString texto = EdtMes->text().trimmed();
    // An empty month passes here and is refused by Ok; "13" or "0" warns and clears, and so does
    // "ab", since toInt gives 0.
    if (texto.isEmpty())
        return;
    const int mes = texto.toInt();
    if (mes >= 1 && mes <= 12)
        return;
    dialogs().Warning(QStringLiteral("Mês Inválido"));
    EdtMes->clear();
}

void TFrmCadTceEnvio::DBGrid1DblClick()
{
    // Ignored while editing, so a double-click can't replace the row being typed.
    if (!CdsLista.Active() || CdsLista.IsEmpty() || Editando())
        return;
    const bool achou = CarregarLinha(CdsLista.FieldByName(QStringLiteral("UF")).Value(),
        CdsLista.FieldByName(QStringLiteral("EMPRESA")).Value(),
        CdsLista.FieldByName(QStringLiteral("ANO")).Value(),
        CdsLista.FieldByName(QStringLiteral("MES")).Value());
    // The Cadastro tab is shown even when the row is not found, but without entering editing.
    MostrarCadastro(true);
    if (!achou)
        return;
    Modo(true);
    CdsTceEnvio.Edit();
    // A row keeps its year and month: they are its key.
    EdtAno->setEnabled(false);
    EdtMes->setEnabled(false);
    m_lidos = m_campos.Textos();
    EdtDtEnvio->setFocus();
}

void TFrmCadTceEnvio::BtnAlterarClick()
{
    if (!EntidadeEscolhida(ComboTipoENT)) {
        dialogs().Warning(QStringLiteral("Escolher Entidade para alteração!"));
        return;
    }
    // On the list page Alterar edits the grid's current row as a double-click does; on the
    // Cadastro page it edits the row already loaded.
    if (PageControl->currentIndex() == 0 && CdsLista.Active() && !CdsLista.IsEmpty()) {
        DBGrid1DblClick();
        return;
    }
    if (!CdsTceEnvio.Active() || CdsTceEnvio.IsEmpty())
        return;
    MostrarCadastro(true);
    Modo(true);
    CdsTceEnvio.Edit();
    m_campos.Mostrar(CdsTceEnvio);
    EdtAno->setEnabled(false);
    EdtMes->setEnabled(false);
    m_lidos = m_campos.Textos();
    EdtDtEnvio->setFocus();
}

bool TFrmCadTceEnvio::PodeSair()
{
    // "Voltar", Esc and the title bar's close ask about a row being typed; nothing typed drops
    // the edit unasked, as "Cancelar" does.
    if (!Editando())
        return true;
    // The texts typed are compared with those recorded when the edit began.
    if (m_campos.Textos() == m_lidos) {
        BtnCancelarClick();
        return true;
    }
    switch (PerguntarGravar()) {
    case RespostaGravar::Sim:
        BtnOkClick();
        // Returns true only if Ok ended the edit; a refused save keeps the window open with the
        // row still typed.
        return !Editando();
    case RespostaGravar::Nao:
        BtnCancelarClick();
        return true;
    // Any other answer keeps the window and the edit.
    default:
        return false;
    }
}

void TFrmCadTceEnvio::BtnOkClick()
{
    // A refusal names the field it is about by its caption, as every field's own check does.
    auto recusar = [](const QString& motivo, QWidget* campo = nullptr) {
        dialogs().Message(QStringLiteral("Atenção"),
            QStringLiteral("ERRO ao Salvar o Registro: ")
                + (campo ? QStringLiteral("campo \"%1\": ").arg(RotuloDoCampo(campo)) : QString()) + motivo,
            MessageIcon::Error);
    };
    // The entity is checked first with its own warning, then each required field in order,
    // stopping at the first empty one.
    if (EdtEmpresa->text().trimmed().isEmpty()) {
        dialogs().Warning(QStringLiteral("Código da Empresa precisa ser Informado!"));
        EdtEmpresa->setFocus();
        return;
    }
    const QList<QPair<QWidget*, QString>> obrigatorios { { EdtAno, QStringLiteral("informe o ano.") },
        { EdtMes, QStringLiteral("informe o mês, de 1 a 12.") },
        { EdtDtEnvio, QStringLiteral("informe a data de envio.") } };
    for (const auto& [campo, motivo] : obrigatorios)
        if (CamposVinculados::Texto(campo).isEmpty()) {
            recusar(motivo, campo);
            campo->setFocus();
            return;
        }
    // Year 0 or month 13 would stand for a sending that never happened.
    static const QRegularExpression quatroDigitos(QStringLiteral("^\\d{4}$"));
    const QString textoAno = EdtAno->text().trimmed();
    const int ano = textoAno.toInt();
    // "17" gives 17 and no four-digit match, so the four-digits message; "1999" matches four
    // digits, so the out-of-range message naming 1999.
    if (ano < 2000 || ano > 2099) {
        // A year of four digits out of the range is not told to have four digits.
        recusar(quatroDigitos.match(textoAno).hasMatch()
                ? QStringLiteral("o ano %1 está fora do intervalo aceito: informe um ano de 2000 a 2099.")
                      .arg(textoAno)
                : QStringLiteral("informe o ano com quatro dígitos, como 2017."),
            EdtAno);
        EdtAno->setFocus();
        return;
    }
    // Checked again here because EdtMesExit runs only when focus leaves the month.
    const int mes = EdtMes->text().trimmed().toInt();
    if (mes < 1 || mes > 12) {
        recusar(QStringLiteral("informe o mês, de 1 a 12."), EdtMes);
        EdtMes->setFocus();
        return;
    }
    // A false answer stops the save with the row still being edited.
    if (!m_campos.ConferirValores(&CdsTceEnvio))
        return;
    // A row left in browse state goes back into edit so Gravar can write the fields into it.
    if (CdsTceEnvio.State() == DataSetState::Browse)
        CdsTceEnvio.Edit();
    m_campos.Gravar(CdsTceEnvio);
    // Set last from vsUF, so each saved row carries the UF read at FormShow.
    CdsTceEnvio.FieldByName(QStringLiteral("UF")).SetValue(vsUF);
    CdsTceEnvio.Post();
    const QStringList erros = AplicarEmTransacao(CdsTceEnvio, -1);
    if (!erros.isEmpty()) {
        // Rolled back; the row stays as typed, still being edited.
        CdsTceEnvio.Edit();
        recusar(erros.join(u'\n'));
        return;
    }
    Modo(false);
    AbrirLista();
}

void TFrmCadTceEnvio::BtnExcluirClick()
{
    if (!EntidadeEscolhida(ComboTipoENT)) {
        dialogs().Warning(QStringLiteral("Escolher Entidade para exclusão!"));
        return;
    }
    // On the list page the grid's current row is loaded first and deleted; on the Cadastro page
    // the row already loaded is.
    if (PageControl->currentIndex() == 0) {
        if (!CdsLista.Active() || CdsLista.IsEmpty())
            return;
        CarregarLinha(CdsLista.FieldByName(QStringLiteral("UF")).Value(),
            CdsLista.FieldByName(QStringLiteral("EMPRESA")).Value(),
            CdsLista.FieldByName(QStringLiteral("ANO")).Value(),
            CdsLista.FieldByName(QStringLiteral("MES")).Value());
    }
    if (!CdsTceEnvio.Active() || CdsTceEnvio.IsEmpty())
        return;
    if (!dialogs().Question(
            QStringLiteral("CONTROLE TCE"), QStringLiteral("Confirma exclusão do registro ?"))) {
        // Declining also leaves editing and hides the Cadastro tab.
        Modo(false);
        return;
    }
    CdsTceEnvio.Delete();
    const QStringList erros = AplicarEmTransacao(CdsTceEnvio, 0);
    if (!erros.isEmpty()) {
        // The pending deletion is undone so the row stays as it was.
        CdsTceEnvio.CancelUpdates();
        dialogs().Message(QStringLiteral("Atenção"),
            QStringLiteral("ERRO ao Excluir o Registro: ") + erros.join(u'\n'), MessageIcon::Error);
    } else {
        LABELEMPRESA->clear();
        dialogs().Information(QStringLiteral("Controle de Envio excluído com Sucesso!"));
    }
    Modo(false);
    AbrirLista();
}

void TFrmCadTceEnvio::BtnCancelarClick()
{
    // Unapplied changes to CdsTceEnvio are dropped before the buttons go back to browsing.
    DescartarPendentes({ &CdsTceEnvio });
    Modo(false);
    LABELEMPRESA->clear();
}

void TFrmCadTceEnvio::BtnImprimirClick()
{
    // CdsAux3 is opened and closed here; the printout covers every entity of the UF, not only the
    // one chosen in the combo.
    SqlDataSet& envios = DM->CdsAux3;
    envios.Close();
    envios.Open(SqlEnviosParaImprimir);
    CabecalhoCliente cliente = LerCabecalhoCliente();
    RelatorioControleEnvio::Imprimir(envios, cliente, this);
    envios.Close();
}

} // namespace sicom
