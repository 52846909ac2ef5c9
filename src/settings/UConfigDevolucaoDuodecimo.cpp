/*
 * Implements the window that links each return of a transfer between entities to the movements it
 * reverses, and the pick windows behind F3 and F4. The list loads the negative-valued rows of
 * TRANSFENTIDADE, and a pick window writes the chosen movement's ID into one of the two link
 * fields of the return it was opened for. Delete clears both links, and every change stays in the
 * dataset until "Confirmar". "Confirmar" saves all pending rows in one transaction while
 * GuardaTrava and two GuardaGatilho objects lift the journal lock and the blocking triggers. The
 * guards share DM->CdsAux3 for their lookups and put things back in their destructors if Restaurar
 * was not called first.
 */
#include "settings/UConfigDevolucaoDuodecimo.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/uAppException.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"
#include "settings/UPesqArrecExtra.h"
#include "settings/UPesqTransfDuodecimo.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace sicom {

namespace {

// Only the first row's lock date is read, but the two statements below clear and rewrite TRAVA on
// every row of CADCLI.
SICOM_SQL(SqlTrava, "SELECT FIRST 1 TRAVA FROM CADCLI");
SICOM_SQL(SqlLimpaTrava, "UPDATE CADCLI SET TRAVA = NULL");
SICOM_SQL(SqlGravaTrava, "UPDATE CADCLI SET TRAVA = ?");
// COALESCE makes a trigger whose inactive flag is null count as active (0); no row at all means
// the trigger does not exist.
SICOM_SQL(SqlGatilhoInativo,
    "SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS "
    "WHERE RDB$TRIGGER_NAME = ?");
// Only rows with a negative value are returns; ordering by the key keeps the list stable between
// reloads.
SICOM_SQL(SqlTransferencias,
    "SELECT TRANSFENTIDADE, ENTIDADEORIGEM, CONTAORIGEM, ENTIDADEDESTINO, CONTADESTINO, HISTO, "
    "DTLAN, FICHADESPESA, VALOR, IDEXTRAANULADO_MS, IDEXTRAANULADO_MS2 FROM TRANSFENTIDADE "
    "WHERE VALOR < 0 ORDER BY TRANSFENTIDADE");

} // namespace

// Set by the constructor; the destructor clears it only while it still points to that window.
TFrmConfigDevolucaoDuodecimo* FrmConfigDevolucaoDuodecimo = nullptr;

const QString TFrmConfigDevolucaoDuodecimo::TriggerReceitas = QStringLiteral("TB_RECEIT_BLOQUEIO_ENTIDADE");
const QString TFrmConfigDevolucaoDuodecimo::TriggerTransferencias = QStringLiteral("TU_TRANSFENTIDADE");

namespace {

const QString kIdOrigem = QStringLiteral("IDEXTRAANULADO_MS");
const QString kIdDestino = QStringLiteral("IDEXTRAANULADO_MS2");
const QString kChave = QStringLiteral("TRANSFENTIDADE");

// Formats the magnitude in Brazilian style for the refusal messages, e.g. -1234.5 becomes
// "1.234,50", so a negative return and a positive movement read alike.
QString Valor(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(valor), 'f', 2);
}

} // namespace

// Lines are separated with \r; each refusal in Escolher appends this text after its own value or
// account comparison.
QString CaudaRecusaDevolucao()
{
    return QStringLiteral(
        "\rRelacionamento não permitido devido à inconsistência no Arquivo AEX do SICOM: \r"
        "\"Movimentação Financeira para esta Anulação não encontrada na Movimentação Financeira "
        "da Extra-orçamentária original.\"\r\rMais informações: "
        "https://www.tce.ms.gov.br/sicom");
}

// ------------------------------------------------------------------ lock and trigger guards

GuardaTrava::GuardaTrava()
{
    // The filter is switched off so an earlier user of the shared dataset cannot hide the lock
    // row.
    SqlDataSet& aux = DM->CdsAux3;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(SqlTrava);
    if (!aux.IsEmpty() && !aux.Fields(0).IsNull())
        m_data = aux.Fields(0).AsDate();
    aux.Close();
    // Without a lock date nothing is cleared, m_pendente stays false, and both Restaurar and the
    // destructor do nothing.
    if (!m_data)
        return;
    // If this throws, m_pendente is still false, so nothing is written back and the exception
    // leaves the constructor.
    DM->Conexao.ExecuteDirect(SqlLimpaTrava);
    m_pendente = true;
}

// A destructor cannot report to the user, so a failed restore is only logged.
GuardaTrava::~GuardaTrava()
{
    const QString falha = Restaurar();
    if (!falha.isEmpty())
        qWarning().noquote() << "Trava do movimento não restaurada:" << falha;
}

// Returns an empty string when there is nothing to do or the date was written back.
QString GuardaTrava::Restaurar()
{
    if (!m_pendente)
        return QString();
    try {
        DM->Conexao.ExecuteDirect(SqlGravaTrava, { *m_data });
        m_pendente = false;
        return QString();
    } catch (const std::exception& erro) {
        // Pending is cleared on failure too, so the destructor after an explicit Restaurar does
        // not retry or report the same failure twice.
        m_pendente = false; // reported once
        return QString::fromUtf8(erro.what());
    }
}

GuardaGatilho::GuardaGatilho(const QString& nome)
    : m_nome(nome)
{
    // A refusal leaves the trigger as it was: the save then meets it and reports its refusal.
    try {
        SqlDataSet& aux = DM->CdsAux3;
        aux.SetFiltered(false);
        aux.Close();
        aux.Open(SqlGatilhoInativo, { nome });
        // An empty result (missing trigger) or a nonzero flag (already inactive) leaves m_pendente
        // false, so the trigger is never switched on by this guard.
        const bool ativo = !aux.IsEmpty() && aux.Fields(0).AsInteger() == 0;
        aux.Close();
        if (!ativo)
            return;
        // The trigger name is placed in the statement text, since the statement takes no bound
        // value for it.
        DM->Conexao.ExecuteDirect(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(nome));
        m_pendente = true;
    } catch (const std::exception& erro) {
        qWarning().noquote() << "Gatilho" << nome << "não desativado:" << erro.what();
    }
}

GuardaGatilho::~GuardaGatilho()
{
    const QString falha = Restaurar();
    if (!falha.isEmpty())
        qWarning().noquote() << "Gatilho" << m_nome << "não reativado:" << falha;
}

QString GuardaGatilho::Restaurar()
{
    if (!m_pendente)
        return QString();
    // Cleared before the attempt, so a failure is reported only by this call and never retried by
    // the destructor.
    m_pendente = false;
    try {
        DM->Conexao.ExecuteDirect(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(m_nome));
        return QString();
    } catch (const std::exception& erro) {
        return QString::fromUtf8(erro.what());
    }
}

// ------------------------------------------------------------------ the returns' list

TFrmConfigDevolucaoDuodecimo::TFrmConfigDevolucaoDuodecimo(QWidget* parent)
    : TJanelaFilha(parent)
    , CdsTransfEntidade(DM->Conexao, QStringLiteral("CdsTransfEntidade"), SqlTransferencias)
{
    FrmConfigDevolucaoDuodecimo = this;
    setAttribute(Qt::WA_DeleteOnClose);
    PrepararJanela(
        this, "FrmConfigDevolucaoDuodecimo", QStringLiteral("Configurar Devolução de Duodécimo"), 1200, 600);
    // Posted rows are written back to TRANSFENTIDADE and located by its key; without these the
    // save could not tell which row to update.
    CdsTransfEntidade.SetUpdateTable(QStringLiteral("TRANSFENTIDADE"));
    CdsTransfEntidade.SetKeyFields({ kChave });

    const PartesLista partes = MontarJanelaLista(this,
        QStringLiteral("Configurar Devolução de Duodécimo com a Transferência Realizada "),
        QStringLiteral(
            "F3/F4 - Pesquisa transferência realizada / DELETE - Apaga a identificação da transferência "
            "selecionada."));
    PnTitulo = partes.titulo;
    DBGrid1 = partes.grade;
    LblDica = partes.dica;
    BtnConfirmar = partes.confirmar;
    BtnFechar = partes.fechar;
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true);
    DataSetModel* modelo = MostrarNaGrade(DBGrid1, &CdsTransfEntidade,
        { { kChave, QStringLiteral("Id.Devolução") },
            { QStringLiteral("ENTIDADEORIGEM"), QStringLiteral("Ent.Origem") },
            { QStringLiteral("CONTAORIGEM"), QStringLiteral("Conta Origem") },
            { QStringLiteral("ENTIDADEDESTINO"), QStringLiteral("Ent.Destino") },
            { QStringLiteral("CONTADESTINO"), QStringLiteral("Conta Destino") },
            { QStringLiteral("HISTO"), QStringLiteral("Histórico Devolução") },
            { QStringLiteral("DTLAN"), QStringLiteral("Data Devolução") },
            { QStringLiteral("FICHADESPESA"), QStringLiteral("Ficha") },
            { QStringLiteral("VALOR"), QStringLiteral("Valor Devolução") },
            { kIdOrigem, QStringLiteral("Id.Ent.Origem(F3)") },
            { kIdDestino, QStringLiteral("Id.Ent.Destino(F4)") } });
    // The grid is read-only, so the links change only through the pick windows and Delete.
    modelo->setReadOnly(true);
    // Filtering the grid's keys lets F3, F4 and Delete reach this window before the grid handles
    // them.
    DBGrid1->installEventFilter(this);
    connect(BtnConfirmar, &QPushButton::clicked, this, Protegido([this] { BtnConfirmarClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, Protegido([this] { BtnFecharClick(); }));
    // Registers the dataset with BtnConfirmarClick as its save action, whose boolean result says
    // whether the save succeeded.
    GuardarPendentes({ &CdsTransfEntidade }, [this] { return BtnConfirmarClick(); });
}

TFrmConfigDevolucaoDuodecimo::~TFrmConfigDevolucaoDuodecimo()
{
    // QPointer gives null for a pick window already destroyed, and deleting null does nothing.
    delete m_pagamentos.data();
    delete m_recebimentos.data();
    if (FrmConfigDevolucaoDuodecimo == this)
        FrmConfigDevolucaoDuodecimo = nullptr;
}

void TFrmConfigDevolucaoDuodecimo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_mostrada makes FormShow run only on the first show, not each time the window is shown
    // again.
    NaPrimeiraExibicao(m_mostrada, [this] { FormShow(); });
}

void TFrmConfigDevolucaoDuodecimo::FormShow()
{
    // Closing before opening reloads the rows even when the dataset was already open.
    CdsTransfEntidade.Close();
    CdsTransfEntidade.Open();
    AjustarColunas(DBGrid1);
}

bool TFrmConfigDevolucaoDuodecimo::eventFilter(QObject* objeto, QEvent* evento)
{
    // The three keys are consumed (true) so the grid never sees them; any other key or object goes
    // to the base filter.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F3 || tecla == Qt::Key_F4 || tecla == Qt::Key_Delete) {
            ExecutarProtegido([this, tecla] {
                if (tecla == Qt::Key_F3)
                    AbrirPagamentos();
                else if (tecla == Qt::Key_F4)
                    AbrirRecebimentos();
                else
                    ApagarVinculos();
                return true;
            });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

TFrmPesqDevolucao* TFrmConfigDevolucaoDuodecimo::AbrirPesquisa(
    QPointer<TFrmPesqDevolucao>& janela, bool pagamentos)
{
    // Nothing opens over an empty or closed list, because Abrir reads the current row's fields.
    if (!CdsTransfEntidade.Active() || CdsTransfEntidade.IsEmpty())
        return nullptr;
    // Each side's window is created once and reused; Abrir reloads it for whatever return is
    // current at each opening.
    if (!janela) {
        if (pagamentos)
            janela = new TFrmPesqTransfDuodecimo(this);
        else
            janela = new TFrmPesqArrecExtra(this);
    }
    janela->Abrir();
    janela->show();
    janela->raise();
    janela->activateWindow();
    return janela.data();
}

TFrmPesqDevolucao* TFrmConfigDevolucaoDuodecimo::AbrirPagamentos()
{
    return AbrirPesquisa(m_pagamentos, true);
}

TFrmPesqDevolucao* TFrmConfigDevolucaoDuodecimo::AbrirRecebimentos()
{
    return AbrirPesquisa(m_recebimentos, false);
}

void TFrmConfigDevolucaoDuodecimo::ApagarVinculos()
{
    // Clearing only when both IDs are present leaves a half-made link (one side picked) untouched
    // by Delete.
    if (!CdsTransfEntidade.Active() || CdsTransfEntidade.IsEmpty())
        return;
    // Only a return linked on both sides is cleared: one side alone is a link being made.
    if (Empty(CdsTransfEntidade.FieldByName(kIdOrigem).AsString())
        || Empty(CdsTransfEntidade.FieldByName(kIdDestino).AsString()))
        return;
    // The cleared fields stay in the dataset until "Confirmar" writes them.
    CdsTransfEntidade.Edit();
    CdsTransfEntidade.FieldByName(kIdOrigem).Clear();
    CdsTransfEntidade.FieldByName(kIdDestino).Clear();
    CdsTransfEntidade.Post();
}

bool TFrmConfigDevolucaoDuodecimo::GravarVinculo(int devolucao, const QString& campo, int movimento)
{
    if (!CdsTransfEntidade.Active())
        return false;
    // An open edit is posted first so Locate and the Edit below start from browse state.
    if (CdsTransfEntidade.State() != DataSetState::Browse)
        CdsTransfEntidade.Post();
    // Skips Locate when the cursor is already on the return. Example: a window opened for return
    // 15 while the user moved to 20 gives atual 20, so 15 is located; if it is gone, false.
    const int atual = CdsTransfEntidade.IsEmpty() ? 0 : CdsTransfEntidade.FieldByName(kChave).AsInteger();
    if (atual != devolucao && !CdsTransfEntidade.Locate(kChave, devolucao))
        return false;
    CdsTransfEntidade.Edit();
    CdsTransfEntidade.FieldByName(campo).SetValue(movimento);
    CdsTransfEntidade.Post();
    return true;
}

bool TFrmConfigDevolucaoDuodecimo::BtnConfirmarClick()
{
    // A closed dataset has nothing to save, which counts as success.
    if (!CdsTransfEntidade.Active())
        return true;
    if (CdsTransfEntidade.State() != DataSetState::Browse)
        CdsTransfEntidade.Post();
    // The switches below commit on their own: a transaction left open would swallow them.
    DescartarPendentes();
    QStringList motivos;
    QStringList naoRestaurados;
    {
        // If the lock cannot be lifted, the exception leaves here before any trigger is touched.
        // Destroyed in reverse order, the guards restore only what an escaping exception left
        // pending.
        GuardaTrava trava;
        GuardaGatilho receitas(TriggerReceitas);
        GuardaGatilho transferencias(TriggerTransferencias);
        // Every link or none: a refused row rolls back the others.
        motivos = AplicarEmTransacao(CdsTransfEntidade, -1);
        // The lock is written back before the triggers are switched on again, in the order of the
        // messages.
        if (const QString falha = trava.Restaurar(); !falha.isEmpty())
            naoRestaurados << QStringLiteral("a trava do movimento (%1): %2")
                                  .arg(trava.Data()->toString(QStringLiteral("dd/MM/yyyy")), falha);
        for (GuardaGatilho* gatilho : { &receitas, &transferencias }) {
            const QString nome = gatilho == &receitas ? TriggerReceitas : TriggerTransferencias;
            if (const QString falha = gatilho->Restaurar(); !falha.isEmpty())
                naoRestaurados << QStringLiteral("o gatilho %1: %2").arg(nome, falha);
        }
    }
    if (!motivos.isEmpty())
        dialogs().Error(
            QStringLiteral("Erro ao Gravar o Registro!\n\n") + motivos.join(u'\n'), QStringLiteral("Erro"));
    else
        dialogs().Message(QString(), QStringLiteral("Salvo com sucesso!"), MessageIcon::Information);
    // A failed restore is reported apart from the save result, because the lock or a trigger is
    // left lifted.
    if (!naoRestaurados.isEmpty())
        dialogs().Error(
            QStringLiteral("Não foi possível restaurar %1.\n\nRestaure-os antes de continuar o trabalho "
                           "no sistema de contabilidade (ou peça ao administrador do banco de dados).")
                .arg(naoRestaurados.join(QStringLiteral("; "))),
            QStringLiteral("Erro"));
    // The same result tells GuardarPendentes whether the save succeeded.
    return motivos.isEmpty();
}

void TFrmConfigDevolucaoDuodecimo::BtnFecharClick()
{
    FecharJanela();
}

void TFrmConfigDevolucaoDuodecimo::AoFechar()
{
    // Unsaved links are dropped and the pick windows closed with the list, since they write into
    // its dataset.
    DescartarPendentes({ &CdsTransfEntidade });
    if (m_pagamentos)
        m_pagamentos->close();
    if (m_recebimentos)
        m_recebimentos->close();
}

// ------------------------------------------------------------------ pick windows

TFrmPesqDevolucao::TFrmPesqDevolucao(TFrmConfigDevolucaoDuodecimo* dono, Lado lado)
    : QDialog(dono, Qt::Window)
    , CdsPesquisa(DM->Conexao, QStringLiteral("CdsPesquisa"))
    , m_dono(dono)
    , m_lado(std::move(lado))
{
    setObjectName(QLatin1String(m_lado.nomeJanela));
    setWindowTitle(m_lado.titulo);
    // Non-modal, so the list stays usable while the pick window is open.
    setModal(false);
    resize(760, 420);
    const PartesEscolha partes = MontarJanelaEscolha(this, m_lado.titulo);
    DBGrid1 = partes.grade;
    partes.cancelar->setText(QStringLiteral("Fechar"));
    // Confirm no longer accepts the dialog at once; Escolher closes it only when the link was
    // recorded.
    disconnect(partes.confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(partes.confirmar, &QPushButton::clicked, this, Protegido([this] { Escolher(); }));
    MostrarNaGrade(DBGrid1, &CdsPesquisa,
        { { QStringLiteral("ID"), QStringLiteral("Id.Transferência") },
            { QStringLiteral("CONTA"), QStringLiteral("Conta Banc.") },
            { QStringLiteral("VALOR"), QStringLiteral("Valor Transferência") },
            { QStringLiteral("DTLAN"), QStringLiteral("Data Transferência") },
            { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Ficha") } });
    LblDica = new QLabel(
        QStringLiteral("Selecione a grade e tecle: ESC - Sair / ENTER ou DUPLO CLICK - Transferir."), this);
    LblDica->setObjectName(QStringLiteral("LblDica"));
    LblDica->setContentsMargins(8, 4, 8, 4);
    // The hint goes in at position 2 of the layout built by MontarJanelaEscolha.
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, LblDica);
}

void TFrmPesqDevolucao::Abrir()
{
    SqlDataSet& lista = m_dono->CdsTransfEntidade;
    // The return's key, value and account are kept, so a later choice links to this return even if
    // the list's cursor moves.
    m_devolucao = lista.FieldByName(QStringLiteral("TRANSFENTIDADE")).AsInteger();
    m_valor = lista.FieldByName(QStringLiteral("VALOR")).AsFloat();
    m_conta = lista.FieldByName(m_lado.conta).AsString().trimmed();
    const int entidade = lista.FieldByName(m_lado.entidade).AsInteger();
    const int ficha = lista.FieldByName(QStringLiteral("FICHADESPESA")).AsInteger();
    const QDate data = lista.FieldByName(QStringLiteral("DTLAN")).AsDate();
    CdsPesquisa.Close();
    Consultar(entidade, ficha, data);
    AjustarColunas(DBGrid1);
    DBGrid1->setFocus();
}

void TFrmPesqDevolucao::Consultar(int entidade, int ficha, const QDate& data)
{
    QString sql = m_lado.consulta;
    QVariantList parametros;
    if (entidade != 0) {
        sql += m_lado.porEntidade;
        parametros << entidade;
    }
    if (ficha != 0) {
        sql += m_lado.porFicha;
        parametros << ficha;
    }
    if (data.isValid()) {
        sql += m_lado.ateData;
        parametros << data;
    }
    CdsPesquisa.Open(sql + m_lado.ordem, parametros);
}

bool TFrmPesqDevolucao::Escolher()
{
    if (!CdsPesquisa.Active() || CdsPesquisa.IsEmpty())
        return false;
    const double valor = CdsPesquisa.FieldByName(QStringLiteral("VALOR")).AsFloat();
    const QString conta = CdsPesquisa.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
    // Magnitudes are compared: a movement of 100 against a return of -150 is refused, while one of
    // 150 or more passes.
    if (std::fabs(valor) < std::fabs(m_valor)) {
        dialogs().Warning(
            m_lado.valorDe + Valor(valor) + m_lado.menorQue + Valor(m_valor) + CaudaRecusaDevolucao());
        return false;
    }
    // The account must match exactly after trimming both sides.
    if (conta != m_conta) {
        dialogs().Warning(m_lado.contaDe + conta + m_lado.diferenteDe + m_conta + CaudaRecusaDevolucao());
        return false;
    }
    // The owner rejects the link when the return is no longer in its list, so the window stays
    // open.
    if (!m_dono->GravarVinculo(
            m_devolucao, m_lado.campo, CdsPesquisa.FieldByName(QStringLiteral("ID")).AsInteger())) {
        dialogs().Warning(
            QStringLiteral("A devolução %1 não está mais na lista. Abra a pesquisa de novo a partir "
                           "da devolução desejada.")
                .arg(m_devolucao));
        return false;
    }
    close();
    return true;
}

void TFrmPesqDevolucao::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window like the Fechar button; other keys keep the dialog's default
    // handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace sicom
