/*
 * Base windows that guard typed but unsaved data, plus a generic register window built on them.
 * PendentesJanela holds the datasets a window may leave pending and the save to offer for them.
 * TJanelaAbertura (a dialog) and TJanelaFilha (a widget, closed through its MDI frame when it has
 * one) both route closing through PodeSair. TJanelaCadastro lists Registro in a grid, shows its
 * current row in the bound fields while browsing, and enters edit mode through m_modo for Incluir
 * or Alterar. Confirming checks, writes, posts and applies in one transaction, then rereads the
 * list and finds the saved row again.
 */
#include "settings/JanelaCadastro.h"

#include "core/base/Dialogs.h"
#include "core/data/ClientDataSet.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/ImageList.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/ULocEmpresa.h"
#include "core/ui/uAppException.h"
#include "settings/ConsultasJanela.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace sicom {

namespace {

const QString kFechar = QStringLiteral("Fechar");
const QString kCancelar = QStringLiteral("Cancelar");

} // namespace

PendentesJanela::PendentesJanela(QWidget* janela, SaidaJanela* saida)
    : m_janela(janela)
    , m_saida(saida)
{
}

void PendentesJanela::Guardar(QList<ClientDataSet*> listas, std::function<bool()> gravar)
{
    m_pendentes = std::move(listas);
    m_gravar = std::move(gravar);
}

// With no datasets registered, only the grid cell still being edited has to post; otherwise
// pending changes are asked about.
bool PendentesJanela::PodeDeixar()
{
    if (m_pendentes.isEmpty())
        return PostarEditorAberto(m_janela);
    return LiberarPendentes(m_pendentes, m_gravar, m_janela);
}

void PendentesJanela::RecarregarAoEscolher(QComboBox* combo, std::function<void()> recarregar)
{
    // The last accepted index lives in a shared int because the connected lambda is copied and not
    // mutable; every copy reads and updates the same value.
    auto lido = std::make_shared<int>(combo->currentIndex());
    QObject::connect(combo, &QComboBox::currentIndexChanged, m_janela,
        [saida = m_saida, combo, lido, recarregar](int escolhido) {
            // While the combo is disabled, its change is accepted as it is: nothing is asked and
            // nothing is reloaded.
            if (!combo->isEnabled()) {
                *lido = escolhido;
                return;
            }
            {
                const QSignalBlocker quieto(combo);
                // Signals are blocked so this handler is not entered again; the combo sits on the
                // entry last accepted while PodeSair decides, and stays there when leaving is
                // refused.
                combo->setCurrentIndex(*lido);
            }
            if (!saida->PodeSair())
                return;
            {
                const QSignalBlocker quieto(combo);
                // Only once leaving is allowed does the new choice show again, still silently,
                // before the reload.
                combo->setCurrentIndex(escolhido);
            }
            *lido = escolhido;
            ExecutarProtegido([&recarregar] {
                recarregar();
                return true;
            });
        });
}

TJanelaAbertura::TJanelaAbertura(QWidget* parent)
    : QDialog(parent)
    , m_pendentes(this, this)
{
}

void TJanelaAbertura::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    NaPrimeiraExibicao(m_aberta, [this] { FormShow(); });
}

void TJanelaAbertura::GuardarPendentes(QList<ClientDataSet*> listas, std::function<bool()> gravar)
{
    m_pendentes.Guardar(std::move(listas), std::move(gravar));
}

void TJanelaAbertura::RecarregarAoEscolher(QComboBox* combo, std::function<void()> recarregar)
{
    m_pendentes.RecarregarAoEscolher(combo, std::move(recarregar));
}

void TJanelaAbertura::reject()
{
    // Esc and the title-bar close both end in reject, so pending data is asked about before the
    // dialog goes.
    if (PodeSair())
        QDialog::reject();
}

TJanelaFilha::TJanelaFilha(QWidget* parent)
    : QWidget(parent)
    , m_pendentes(this, this)
{
}

void TJanelaFilha::GuardarPendentes(QList<ClientDataSet*> listas, std::function<bool()> gravar)
{
    m_pendentes.Guardar(std::move(listas), std::move(gravar));
}

void TJanelaFilha::RecarregarAoEscolher(QComboBox* combo, std::function<void()> recarregar)
{
    m_pendentes.RecarregarAoEscolher(combo, std::move(recarregar));
}

void TJanelaFilha::FecharJanela()
{
    // Inside an MDI area the frame is closed, so the subwindow and its content close together.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->close();
    else
        close();
}

void TJanelaFilha::closeEvent(QCloseEvent* event)
{
    // A refusal keeps the window open; AoFechar runs only when it really closes.
    if (!PodeSair()) {
        event->ignore();
        return;
    }
    AoFechar();
    QWidget::closeEvent(event);
}

bool TJanelaCadastro::PodeSair()
{
    if (!Editando())
        return TJanelaAbertura::PodeSair();
    // While editing, m_modo decides using the current field texts, with BtnOkClick as the save it
    // may offer.
    return m_modo.PodeSair(m_campos.Textos(), [this] { BtnOkClick(); });
}

TJanelaCadastro::TJanelaCadastro(
    QWidget* parent, const QString& nomeDados, const QString& consulta, const QString& titulo)
    : TJanelaAbertura(parent)
    , m_proprio(std::make_unique<SqlDataSet>(DM->Conexao, nomeDados, consulta))
    , Registro(*m_proprio)
    , m_modo(this, kFechar, kCancelar)
{
    Montar(titulo);
}

TJanelaCadastro::TJanelaCadastro(QWidget* parent, SqlDataSet& dados, const QString& titulo)
    : TJanelaAbertura(parent)
    , Registro(dados)
    , m_modo(this, kFechar, kCancelar)
{
    Montar(titulo);
}

void TJanelaCadastro::Montar(const QString& titulo)
{
    setWindowTitle(QStringLiteral("TCE - MS"));
    resize(900, 560);
    TFormBase::PintarFundo(this);

    PnTitulo = TPainelTitulo::Novo(this, titulo);
    m_navegacao = new NavegacaoTeclado(this);

    auto* barraAcoes = new QFrame(this);
    barraAcoes->setObjectName(QStringLiteral("PnAcoes"));
    auto* acoes = new QHBoxLayout(barraAcoes);
    acoes->setContentsMargins(6, 5, 6, 5);
    BtnIncluir = NovoBotao(acoes, barraAcoes, "BtnIncluir", QStringLiteral("Incluir"), 4);
    BtnAlterar = NovoBotao(acoes, barraAcoes, "BtnAlterar", QStringLiteral("Alterar"), 8);
    BtnExcluir = NovoBotao(acoes, barraAcoes, "BtnExcluir", QStringLiteral("Excluir"), 6);
    acoes->addStretch(1);

    PnCampos = new QWidget(this);
    PnCampos->setObjectName(QStringLiteral("PnCampos"));
    Grade = new QGridLayout(PnCampos);
    Grade->setContentsMargins(8, 8, 8, 8);

    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Only the selected and focused cells are coloured in these grids.
    DBGrid1->SetCorImpar(Qt::white);
    DBGrid1->SetCorPar(Qt::white);
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true);
    // Dataset changes refresh the fields only in Browse state, so a notification never overwrites
    // an edit in progress.
    m_ouvinte = Registro.AddListener([this] {
        if (Registro.State() == DataSetState::Browse) {
            m_campos.Mostrar(Registro);
            MostrarNomes();
        }
    });

    QFrame* barraConfirma = NovaBarraBotoes(this);
    QHBoxLayout* confirma = LayoutBarra(barraConfirma);
    confirma->addStretch(1);
    m_modo.NovosBotoes(confirma, barraConfirma, BtnOk, BtnFechar);

    connect(BtnIncluir, &QPushButton::clicked, this, Protegido([this] { BtnIncluirClick(); }));
    connect(BtnAlterar, &QPushButton::clicked, this, Protegido([this] { BtnAlterarClick(); }));
    connect(BtnExcluir, &QPushButton::clicked, this, Protegido([this] { BtnExcluirClick(); }));
    connect(BtnOk, &QPushButton::clicked, this, Protegido([this] { BtnOkClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, Protegido([this] { BtnFecharClick(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Protegido([this] { DuploClique(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnTitulo);
    layout->addWidget(barraAcoes);
    layout->addWidget(PnCampos);
    auto* margemGrade = new QVBoxLayout();
    margemGrade->setContentsMargins(8, 0, 8, 8);
    margemGrade->addWidget(DBGrid1);
    layout->addLayout(margemGrade, 1);
    layout->addWidget(barraConfirma);
}

TJanelaCadastro::~TJanelaCadastro()
{
    // The listener captures this and must go before the window does: with a caller's dataset,
    // Registro outlives the window.
    Registro.RemoveListener(m_ouvinte);
    // A transaction left open by a failed save is not carried over to another window.
    DescartarPendentes({ &Registro });
}

void TJanelaCadastro::DefinirColunas(const QList<QPair<QString, QString>>& colunas)
{
    MostrarNaGrade(DBGrid1, &Registro, colunas);
}

QLineEdit* TJanelaCadastro::NovoNumero(const char* nome, const QString& campo, int digitos, bool semZero)
{
    QLineEdit* edit = NovoCampo(PnCampos, nome, CampoDigitos(campo, digitos, semZero));
    edit->setMaximumWidth(110);
    m_campos.Vincular(edit, campo);
    m_navegacao->Instalar(edit);
    return edit;
}

TCampoValor* TJanelaCadastro::NovoValor(
    const char* nome, const QString& campo, const QString& rotulo, QWidget* pai)
{
    auto* valor = new TCampoValor(rotulo, pai ? pai : PnCampos);
    valor->setObjectName(QLatin1String(nome));
    m_campos.Vincular(valor, campo);
    m_navegacao->Instalar(valor);
    return valor;
}

TCampoData* TJanelaCadastro::NovaData(const char* nome, const QString& campo, const QString& rotulo)
{
    auto* data = new TCampoData(rotulo, PnCampos);
    data->setObjectName(QLatin1String(nome));
    m_campos.Vincular(data, campo);
    m_navegacao->Instalar(data);
    return data;
}

CampoPesquisa& TJanelaCadastro::NovaPesquisa(
    const char* nome, const QString& campo, const char* nomeRotulo, QHBoxLayout*& linha)
{
    CampoPesquisa pesquisa;
    // The code field takes NovoNumero's default digit limit and reports its focus loss to this
    // window's eventFilter.
    pesquisa.edit = NovoNumero(nome, campo);
    pesquisa.edit->installEventFilter(this);
    pesquisa.botao = new QToolButton(PnCampos);
    // The button is named "BtnLoc" plus the field's name without its first three characters:
    // "EdtEmpresa" gives "BtnLocEmpresa".
    pesquisa.botao->setObjectName(QStringLiteral("BtnLoc") + QLatin1String(nome).mid(3));
    pesquisa.botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    pesquisa.rotulo = new QLabel(PnCampos);
    pesquisa.rotulo->setObjectName(QLatin1String(nomeRotulo));
    linha = new QHBoxLayout();
    linha->addWidget(pesquisa.edit);
    linha->addWidget(pesquisa.botao);
    linha->addWidget(pesquisa.rotulo, 1);
    QLineEdit* edit = pesquisa.edit;
    connect(pesquisa.botao, &QToolButton::clicked, this, Protegido([this, edit] { Pesquisar(edit); }));
    m_pesquisas.append(pesquisa);
    return m_pesquisas.last();
}

CampoPesquisa& TJanelaCadastro::PesquisaEntidade(const char* nome, const QString& campo, QHBoxLayout*& linha)
{
    CampoPesquisa& pesquisa = NovaPesquisa(nome, campo, "LABELEMPRESA", linha);
    pesquisa.botao->setToolTip(QStringLiteral("Pesquisar Entidades"));
    pesquisa.nomeDoCodigo = NomeEntidade;
    // Closing the search without a choice gives nullopt, which leaves the field untouched.
    pesquisa.pesquisar = [](QWidget* pai) -> std::optional<CampoPesquisa::Escolha> {
        const auto escolha = TFrmLocEmpresa::Escolher(pai);
        if (!escolha)
            return std::nullopt;
        return CampoPesquisa::Escolha { escolha->empresa, escolha->nome };
    };
    return pesquisa;
}

void TJanelaCadastro::AoSairDe(QWidget* campo, std::function<void()> acao)
{
    campo->installEventFilter(this);
    // The action runs from eventFilter when the field loses focus to another field while editing.
    m_saidas.append({ campo, std::move(acao) });
}

void TJanelaCadastro::keyPressEvent(QKeyEvent* event)
{
    // Esc goes to m_modo first; only a key it does not take reaches the dialog's own handling.
    if (!m_modo.TeclaEsc(event))
        QDialog::keyPressEvent(event);
}

bool TJanelaCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving a field for "Cancelar" (the focus has already moved when the field hears it) drops
    // the edit: the field's exit (a look-up of an unknown code) would only stand in the way.
    if (evento->type() == QEvent::FocusOut && Editando() && QApplication::focusWidget() == BtnFechar)
        return QDialog::eventFilter(objeto, evento);
    // Leaving a code field for another of this window's fields, not for the look-up it opens.
    if (evento->type() == QEvent::FocusOut && Editando() && !m_saindo
        && SaidaParaOutroCampo(static_cast<QFocusEvent*>(evento)->reason()))
        for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas))
            if (objeto == pesquisa.edit) {
                // m_saindo is set while SairDoCampo or Pesquisar runs, so focus moving to a
                // warning or search window they open does not trigger the exit again.
                QLineEdit* edit = pesquisa.edit;
                ExecutarProtegido([this, edit] {
                    SairDoCampo(edit);
                    return true;
                });
                break;
            }
    if (evento->type() == QEvent::FocusOut && Editando() && !m_saindo
        && SaidaParaOutroCampo(static_cast<QFocusEvent*>(evento)->reason()))
        for (const auto& [campo, acao] : std::as_const(m_saidas))
            if (objeto == campo) {
                ExecutarProtegido([&acao] {
                    acao();
                    return true;
                });
                break;
            }
    return QDialog::eventFilter(objeto, evento);
}

void TJanelaCadastro::SairDoCampo(QLineEdit* edit)
{
    const QScopedValueRollback<bool> saindo(m_saindo, true);
    for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas)) {
        if (pesquisa.edit != edit)
            continue;
        const QString texto = edit->text().trimmed();
        // A code with letters is refused as typed, not looked up as whatever its digits make.
        if (const QString recusa
            = RecusaDigitos(CamposVinculados::Rotulo(edit, edit->property(kDataFieldProperty).toString()),
                texto, DigitosMaximos(edit));
            !recusa.isEmpty()) {
            dialogs().Warning(recusa);
            edit->setFocus();
            edit->selectAll();
            return;
        }
        // A blank code is accepted without a look-up; a code that names no row opens the search
        // instead of being kept.
        if (!texto.isEmpty()) {
            const std::optional<QString> nome = pesquisa.nomeDoCodigo(texto.toLongLong());
            if (!nome) {
                Pesquisar(edit);
                return;
            }
            pesquisa.rotulo->setText(*nome);
        }
        // AposExit runs only once the code is blank or known.
        AposExit(edit);
        return;
    }
}

void TJanelaCadastro::Pesquisar(QLineEdit* edit)
{
    const QScopedValueRollback<bool> saindo(m_saindo, true);
    for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas)) {
        if (pesquisa.edit != edit)
            continue;
        const std::optional<CampoPesquisa::Escolha> escolha = pesquisa.pesquisar(this);
        if (escolha) {
            edit->setText(QString::number(escolha->codigo));
            pesquisa.rotulo->setText(escolha->nome);
            AposExit(edit);
        }
        // Focus returns to the code field whether or not a choice was made, unless the field is
        // disabled.
        if (edit->isEnabled())
            edit->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void TJanelaCadastro::MostrarNomes()
{
    for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas)) {
        const QString texto = pesquisa.edit->text().trimmed();
        const std::optional<QString> nome
            = texto.isEmpty() ? std::nullopt : pesquisa.nomeDoCodigo(texto.toLongLong());
        // A blank or unknown code shows semNome.
        pesquisa.rotulo->setText(nome.value_or(pesquisa.semNome));
    }
}

void TJanelaCadastro::DuploClique()
{
    if (BtnAlterar->isEnabled())
        BtnAlterarClick();
}

bool TJanelaCadastro::Editando() const
{
    return m_modo.Editando();
}

void TJanelaCadastro::ModoConsulta()
{
    m_modo.Consultar();
    m_incluindo = false;
}

void TJanelaCadastro::DefinirTextosFechar(const QString& fechar, const QString& cancelar)
{
    m_modo.DefinirTextos(fechar, cancelar);
}

void TJanelaCadastro::UsarTextosInserirSair()
{
    BtnIncluir->setText(QStringLiteral("&Inserir"));
    BtnAlterar->setText(QStringLiteral("&Alterar"));
    BtnExcluir->setText(QStringLiteral("&Excluir"));
    BtnOk->setText(QStringLiteral("&Confirmar"));
    DefinirTextosFechar(QStringLiteral("Sair (Esc)"), QStringLiteral("Cancela&r"));
}

bool TJanelaCadastro::PodeExcluir()
{
    return dialogs().Question(
        QStringLiteral("Atenção"), QStringLiteral("Deseja realmente Excluir o Registro?"));
}

void TJanelaCadastro::DesfazerPendentes()
{
    if (!Registro.Active())
        return;
    if (Registro.State() != DataSetState::Browse)
        Registro.Cancel();
    // Cancel drops the row being edited; CancelUpdates then drops every change not yet applied.
    Registro.CancelUpdates();
}

void TJanelaCadastro::FormShow()
{
    ModoConsulta();
    Registro.Close();
    // Closed and opened again, so the list reflects the table each time the window is shown.
    Registro.Open();
    AjustarColunas(DBGrid1);
    m_campos.Mostrar(Registro);
    MostrarNomes();
    AoVoltarConsulta();
}

void TJanelaCadastro::BtnIncluirClick()
{
    m_modo.Editar();
    m_incluindo = true;
    // Appending first puts the dataset in Insert, so Mostrar shows the new row, with whatever
    // AoIncluir set, instead of clearing the fields.
    Registro.Append();
    AoIncluir();
    m_campos.Mostrar(Registro);
    // The texts as shown are kept so m_modo can later tell whether anything was typed.
    m_modo.GuardarLidos(m_campos.Textos());
    for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas))
        pesquisa.rotulo->setText(pesquisa.semNome);
    PrimeiroCampo()->setFocus();
}

void TJanelaCadastro::BtnAlterarClick()
{
    if (!Registro.Active() || Registro.IsEmpty()) {
        dialogs().Message(
            m_textos.tituloSemRegistros, m_textos.semRegistrosAlterar, m_textos.iconeSemRegistros);
        return;
    }
    // The row as the table holds it now: another workstation may have changed it since the list
    // was read, and an edit must not start from (nor put back) the old values.
    QVariantList linhaLida;
    for (const QString& campo : CamposDaLinha())
        linhaLida.append(Registro.FieldByName(campo).Value());
    // The same row is found again by its key values, or failing that by its old position; if the
    // table is now empty there is nothing to edit.
    RelerLista(linhaLida, Registro.RecNo());
    if (Registro.IsEmpty())
        return;
    m_modo.Editar();
    m_incluindo = false;
    Registro.Edit();
    m_campos.Mostrar(Registro);
    MostrarNomes();
    m_modo.GuardarLidos(m_campos.Textos());
    PrimeiroCampo()->setFocus();
    AoAlterar();
}

void TJanelaCadastro::BtnOkClick()
{
    for (const auto& [campo, mensagem] : Obrigatorios())
        if (CamposVinculados::Texto(campo).isEmpty()) {
            dialogs().Warning(mensagem);
            campo->setFocus();
            return;
        }
    // Passing Registro adds the column-width test to the declaration checks.
    if (!m_campos.ConferirValores(&Registro))
        return;
    // A code whose search was closed without a choice names no row: refused, never stored.
    for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas)) {
        const QString texto = pesquisa.edit->text().trimmed();
        // Blank, disabled or read-only code fields are not checked.
        if (texto.isEmpty() || !pesquisa.edit->isEnabled() || pesquisa.edit->isReadOnly()
            || pesquisa.nomeDoCodigo(texto.toLongLong()))
            continue;
        dialogs().Warning(QStringLiteral("O campo \"%1\" não corresponde a nenhum registro: \"%2\".")
                              .arg(CamposVinculados::Rotulo(
                                       pesquisa.edit, pesquisa.edit->property(kDataFieldProperty).toString()),
                                  texto));
        pesquisa.edit->setFocus();
        pesquisa.edit->selectAll();
        return;
    }
    if (!Conferir())
        return;
    if (Registro.State() == DataSetState::Browse)
        Registro.Edit(); // a save that failed left the row posted and pending
    // Gravar may throw on an unreadable date or amount, which leaves here before Post with the row
    // still in edit mode.
    m_campos.Gravar(Registro);
    Registro.Post();
    const QStringList motivos = AplicarEmTransacao(Registro, -1, [this] { AntesDeAplicar(); });
    if (!motivos.isEmpty()) {
        // Rolled back: the row stays pending with what was typed, in edit mode.
        Registro.Edit();
        dialogs().Error(m_textos.erroGravar + MotivoDaRecusa(motivos));
        return;
    }
    // The row as saved, found again in the list read anew.
    QVariantList linhaGravada;
    for (const QString& campo : CamposDaLinha())
        linhaGravada.append(Registro.FieldByName(campo).Value());
    // The row is located by the values just saved; when none match, RelerLista falls back to its
    // default position.
    RelerLista(linhaGravada);
    ModoConsulta();
    m_campos.Mostrar(Registro);
    MostrarNomes();
    if (!m_textos.sucessoGravar.isEmpty())
        dialogs().Message(m_textos.tituloSucessoGravar, m_textos.sucessoGravar, MessageIcon::Information);
    AoVoltarConsulta();
}

void TJanelaCadastro::BtnExcluirClick()
{
    if (!Registro.Active() || Registro.IsEmpty()) {
        dialogs().Message(
            m_textos.tituloSemRegistros, m_textos.semRegistrosExcluir, m_textos.iconeSemRegistros);
        return;
    }
    if (!PodeExcluir())
        return;
    const int linha = Registro.RecNo();
    Registro.Delete();
    const QStringList motivos = AplicarEmTransacao(Registro, 0);
    if (!motivos.isEmpty()) {
        // Undoes the Delete, so the row stays in the list as it was.
        Registro.CancelUpdates();
        dialogs().Error(m_textos.erroExcluir + MotivoDaRecusa(motivos));
        return;
    }
    // Read again, so the list shows what the table holds; on the row that took the deleted one's place.
    RelerLista({}, linha);
    m_campos.Mostrar(Registro);
    MostrarNomes();
    if (!m_textos.sucessoExcluir.isEmpty())
        dialogs().Message(m_textos.tituloSucessoExcluir, m_textos.sucessoExcluir, MessageIcon::Information);
    AoVoltarConsulta();
}

QStringList TJanelaCadastro::CamposDaLinha() const
{
    return Registro.KeyFields().isEmpty() ? m_campos.Nomes() : Registro.KeyFields();
}

void TJanelaCadastro::RelerLista(const QVariantList& valores, int linha)
{
    Registro.Close();
    Registro.Open();
    AjustarColunas(DBGrid1);
    if (Registro.IsEmpty())
        return;
    const QStringList campos = CamposDaLinha();
    // Locate is tried only with one value per field, the field names joined by ';'.
    if (!valores.isEmpty() && valores.size() == campos.size() && Registro.Locate(campos.join(u';'), valores))
        return;
    // Record numbers start at 1; 0 or less keeps the position Open gave.
    if (linha > 0)
        Registro.SetRecNo(std::min(linha, Registro.RecordCount()));
}

void TJanelaCadastro::BtnFecharClick()
{
    if (!Editando()) {
        // When not editing, the button closes through reject, which still asks about pending
        // lists.
        reject();
        return;
    }
    ModoConsulta();
    // When editing, the button cancels: the typed row and any changes left pending by a failed
    // save are dropped, and the current row is shown again.
    DescartarPendentes({ &Registro });
    m_campos.Mostrar(Registro);
    MostrarNomes();
    AoVoltarConsulta();
}

} // namespace sicom
