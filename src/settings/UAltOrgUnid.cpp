#include "settings/UAltOrgUnid.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/data/BaseDados.h"
#include "core/data/DataSetModel.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/ULocEmpresa.h"
#include "core/ui/uAppException.h"

#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace sicom {

TFrmAltOrgUnid* FrmAltOrgUnid = nullptr;

namespace {

const QString kFechar = QStringLiteral("Fechar");
const QString kCancelar = QStringLiteral("Cancelar");

} // namespace

TFrmAltOrgUnid::TFrmAltOrgUnid(QWidget* parent)
    : QDialog(parent)
{
    FrmAltOrgUnid = this;
    setObjectName(QStringLiteral("FrmAltOrgUnid"));
    setWindowTitle(QStringLiteral("TCE - MS"));
    resize(900, 560);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, TFormBase::kCorFundo);
    setPalette(paleta);
    setAutoFillBackground(true);

    PnTitulo = new TPainelTitulo(this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->SetTexto(QStringLiteral("Alteração de Orgão / Unidade Orçamentária"));

    auto* campos = new QWidget(this);
    campos->setObjectName(QStringLiteral("PnCampos"));
    auto* grade = new QGridLayout(campos);
    grade->setContentsMargins(8, 8, 8, 8);
    auto* somenteDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this);
    auto codigo = [&](const char* nome, const QString& campo) {
        auto* e = new QLineEdit(campos);
        e->setObjectName(QLatin1String(nome));
        e->setValidator(somenteDigitos);
        e->setMaximumWidth(90);
        m_campos.Vincular(e, campo);
        return e;
    };
    EdtEmpresa = codigo("EdtEmpresa", QStringLiteral("EMPRESA"));
    EdtEmpresa->installEventFilter(this);
    BtnLocEmpresa = new QToolButton(campos);
    BtnLocEmpresa->setObjectName(QStringLiteral("BtnLocEmpresa"));
    BtnLocEmpresa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BtnLocEmpresa->setToolTip(QStringLiteral("Pesquisar Entidades"));
    LABELEMPRESA = new QLabel(QStringLiteral("???"), campos);
    LABELEMPRESA->setObjectName(QStringLiteral("LABELEMPRESA"));
    EdtOrgaoOri = codigo("EdtOrgaoOri", QStringLiteral("ORGAO_ORI"));
    EdtUnidOri = codigo("EdtUnidOri", QStringLiteral("UNID_ORI"));
    EdtOrgaoDest = codigo("EdtOrgaoDest", QStringLiteral("ORGAO_DEST"));
    EdtUnidDest = codigo("EdtUnidDest", QStringLiteral("UNID_DEST"));
    EdtDataInicio = new QDateEdit(campos);
    EdtDataInicio->setObjectName(QStringLiteral("EdtDataInicio"));
    EdtDataFim = new QDateEdit(campos);
    EdtDataFim->setObjectName(QStringLiteral("EdtDataFim"));
    for (QDateEdit* data : { EdtDataInicio, EdtDataFim }) {
        PrepararDataOpcional(data);
        data->setMinimumWidth(120);
    }
    m_campos.Vincular(EdtDataInicio, QStringLiteral("DATA_INICIO"));
    m_campos.Vincular(EdtDataFim, QStringLiteral("DATA_FIM"));
    EdtJustificativa = new QLineEdit(campos);
    EdtJustificativa->setObjectName(QStringLiteral("EdtJustificativa"));
    EdtJustificativa->setMaxLength(255);
    connect(EdtJustificativa, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int posicao = EdtJustificativa->cursorPosition();
        EdtJustificativa->setText(texto.toUpper());
        EdtJustificativa->setCursorPosition(posicao);
    });
    m_campos.Vincular(EdtJustificativa, QStringLiteral("JUSTIFICATIVA"));

    auto rotulo = [&](const QString& texto) { return new QLabel(texto, campos); };
    auto* linhaEmpresa = new QHBoxLayout();
    linhaEmpresa->addWidget(EdtEmpresa);
    linhaEmpresa->addWidget(BtnLocEmpresa);
    linhaEmpresa->addWidget(LABELEMPRESA, 1);
    grade->addWidget(rotulo(QStringLiteral("Entidade")), 0, 0);
    grade->addLayout(linhaEmpresa, 0, 1, 1, 5);
    grade->addWidget(rotulo(QStringLiteral("Orgão Origem")), 1, 0);
    grade->addWidget(EdtOrgaoOri, 1, 1);
    grade->addWidget(rotulo(QStringLiteral("Unidade Origem")), 1, 2);
    grade->addWidget(EdtUnidOri, 1, 3);
    grade->addWidget(rotulo(QStringLiteral("Data Inicio")), 1, 4);
    grade->addWidget(EdtDataInicio, 1, 5);
    grade->addWidget(rotulo(QStringLiteral("Orgão Destino")), 2, 0);
    grade->addWidget(EdtOrgaoDest, 2, 1);
    grade->addWidget(rotulo(QStringLiteral("Unidade Destino")), 2, 2);
    grade->addWidget(EdtUnidDest, 2, 3);
    grade->addWidget(rotulo(QStringLiteral("Data Fim")), 2, 4);
    grade->addWidget(EdtDataFim, 2, 5);
    grade->addWidget(rotulo(QStringLiteral("Justificativa")), 3, 0);
    grade->addWidget(EdtJustificativa, 3, 1, 1, 5);
    grade->setColumnStretch(6, 1);

    auto* navegacao = new NavegacaoTeclado(this);
    for (QLineEdit* e : { EdtEmpresa, EdtOrgaoOri, EdtUnidOri, EdtOrgaoDest, EdtUnidDest, EdtJustificativa })
        navegacao->Instalar(e);

    SqlDataSet& registro = DM->CdsAltOrg;
    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Only the selected and focused cells are coloured in this grid.
    DBGrid1->SetCorImpar(Qt::white);
    DBGrid1->SetCorPar(Qt::white);
    DataSetModel* modelo = DBGrid1->SetDataSet(&registro);
    const QList<QPair<QString, QString>> colunas { { QStringLiteral("EMPRESA"), QStringLiteral("Entidade") },
        { QStringLiteral("ORGAO_ORI"), QStringLiteral("Orgão Origem") },
        { QStringLiteral("UNID_ORI"), QStringLiteral("Unid. Origem") },
        { QStringLiteral("ORGAO_DEST"), QStringLiteral("Orgão Destino") },
        { QStringLiteral("UNID_DEST"), QStringLiteral("Unid. Destino") },
        { QStringLiteral("DATA_INICIO"), QStringLiteral("Data Inicio") },
        { QStringLiteral("DATA_FIM"), QStringLiteral("Data Fim") },
        { QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Justificativa") } };
    QStringList nomes;
    for (const auto& [campo, titulo] : colunas) {
        nomes << campo;
        modelo->setColumnTitle(campo, titulo);
    }
    modelo->setColumns(nomes);
    m_ouvinte = registro.AddListener([this] {
        if (DM->CdsAltOrg.State() == DataSetState::Browse)
            m_campos.Mostrar(DM->CdsAltOrg);
    });

    auto* barraBotoes = new QFrame(this);
    barraBotoes->setObjectName(QStringLiteral("PnBotoes"));
    barraBotoes->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* botoes = new QHBoxLayout(barraBotoes);
    botoes->setContentsMargins(6, 5, 6, 5);
    BtnIncluir = NovoBotao(botoes, barraBotoes, "BtnIncluir", QStringLiteral("Incluir"), 4);
    BtnAlterar = NovoBotao(botoes, barraBotoes, "BtnAlterar", QStringLiteral("Alterar"), 8);
    BtnExcluir = NovoBotao(botoes, barraBotoes, "BtnExcluir", QStringLiteral("Excluir"), 6);
    botoes->addStretch(1);
    BtnOk = NovoBotao(botoes, barraBotoes, "BtnOk", QStringLiteral("Confirmar"), 0);
    BtnFechar = NovoBotao(botoes, barraBotoes, "BtnFechar", kFechar, 2);
    auto protegido = [](std::function<void()> acao) {
        return [acao] {
            ExecutarProtegido([&acao] {
                acao();
                return true;
            });
        };
    };
    connect(BtnIncluir, &QPushButton::clicked, this, protegido([this] { BtnIncluirClick(); }));
    connect(BtnAlterar, &QPushButton::clicked, this, protegido([this] { BtnAlterarClick(); }));
    connect(BtnExcluir, &QPushButton::clicked, this, protegido([this] { BtnExcluirClick(); }));
    connect(BtnOk, &QPushButton::clicked, this, protegido([this] { BtnOkClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, protegido([this] { BtnFecharClick(); }));
    connect(BtnLocEmpresa, &QToolButton::clicked, this, protegido([this] { BtnLocEmpresaClick(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, protegido([this] {
        if (BtnAlterar->isEnabled())
            BtnAlterarClick();
    }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnTitulo);
    layout->addWidget(campos);
    auto* margemGrade = new QVBoxLayout();
    margemGrade->setContentsMargins(8, 0, 8, 8);
    margemGrade->addWidget(DBGrid1);
    layout->addLayout(margemGrade, 1);
    layout->addWidget(barraBotoes);
}

TFrmAltOrgUnid::~TFrmAltOrgUnid()
{
    DM->CdsAltOrg.RemoveListener(m_ouvinte);
    DesfazerPendentes();
    if (FrmAltOrgUnid == this)
        FrmAltOrgUnid = nullptr;
}

void TFrmAltOrgUnid::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    try {
        FormShow();
    } catch (const std::exception& erro) {
        TratarExcecao(erro);
    }
}

void TFrmAltOrgUnid::keyPressEvent(QKeyEvent* event)
{
    // Esc is the close button: it cancels an edit instead of closing the window behind its back.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (BtnFechar->isEnabled())
            BtnFechar->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFrmAltOrgUnid::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the field for another of this window's fields, not for another window (the search
    // it opens itself would call it again while it is still open).
    if (objeto == EdtEmpresa && evento->type() == QEvent::FocusOut && Editando() && !m_saindoEmpresa
        && SaidaParaOutroCampo(static_cast<QFocusEvent*>(evento)->reason())) {
        const QScopedValueRollback<bool> saindo(m_saindoEmpresa, true);
        ExecutarProtegido([this] {
            EdtEmpresaExit();
            return true;
        });
    }
    return QDialog::eventFilter(objeto, evento);
}

bool TFrmAltOrgUnid::Editando() const
{
    return BtnOk->isEnabled();
}

void TFrmAltOrgUnid::ModoConsulta()
{
    Desabilita(this);
    BtnFechar->setEnabled(true);
    BtnFechar->setText(kFechar);
    m_incluindo = false;
}

void TFrmAltOrgUnid::DesfazerPendentes()
{
    SqlDataSet& registro = DM->CdsAltOrg;
    if (!registro.Active())
        return;
    if (registro.State() != DataSetState::Browse)
        registro.Cancel();
    registro.CancelUpdates();
}

void TFrmAltOrgUnid::FormShow()
{
    ModoConsulta();
    SqlDataSet& registro = DM->CdsAltOrg;
    registro.Close();
    registro.Open();
    m_campos.Mostrar(registro);
}

void TFrmAltOrgUnid::BtnIncluirClick()
{
    Abilita(this);
    m_incluindo = true;
    DM->CdsAltOrg.Append(); // ID 0: the database gives the key
    m_campos.Mostrar(DM->CdsAltOrg);
    LABELEMPRESA->setText(QStringLiteral("???"));
    EdtEmpresa->setFocus();
    BtnFechar->setText(kCancelar);
    BtnFechar->setEnabled(true);
}

void TFrmAltOrgUnid::BtnAlterarClick()
{
    SqlDataSet& registro = DM->CdsAltOrg;
    if (registro.IsEmpty()) {
        dialogs().Warning(QStringLiteral("Não há Registros para Alterar!"));
        return;
    }
    Abilita(this);
    m_incluindo = false;
    registro.Edit();
    m_campos.Mostrar(registro);
    EdtEmpresa->setFocus();
    BtnFechar->setText(kCancelar);
    BtnFechar->setEnabled(true);
}

void TFrmAltOrgUnid::EdtEmpresaExit()
{
    const QString texto = EdtEmpresa->text().trimmed();
    if (texto.isEmpty())
        return;
    SqlDataSet& aux = DM->CdsAux2;
    aux.SetFiltered(false);
    aux.Close();
    // The typed entity travels as a bound value.
    aux.Open(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, COD_UNID FROM TABEMPRESA WHERE EMPRESA = ?"),
        { texto.toLongLong() });
    if (aux.IsEmpty()) {
        aux.Close();
        BtnLocEmpresaClick();
        return;
    }
    LABELEMPRESA->setText(aux.FieldByName(QStringLiteral("NOME")).AsString());
    if (m_incluindo) {
        EdtOrgaoOri->setText(aux.FieldByName(QStringLiteral("CODAUDESP")).AsString());
        EdtUnidOri->setText(aux.FieldByName(QStringLiteral("COD_UNID")).AsString());
    }
    aux.Close();
}

void TFrmAltOrgUnid::BtnLocEmpresaClick()
{
    const std::optional<TFrmLocEmpresa::Escolha> escolha = TFrmLocEmpresa::Escolher(this);
    if (!escolha)
        return;
    EdtEmpresa->setText(QString::number(escolha->empresa));
    LABELEMPRESA->setText(escolha->nome);
}

void TFrmAltOrgUnid::BtnOkClick()
{
    auto recusar = [](const QString& texto, QWidget* foco) {
        dialogs().Warning(texto);
        foco->setFocus();
    };
    const QList<QPair<QWidget*, QString>> obrigatorios {
        { EdtOrgaoOri, QStringLiteral("Campo Orgão Origem Obrigatório!") },
        { EdtUnidOri, QStringLiteral("Campo Unidade Origem Obrigatório!") },
        { EdtOrgaoDest, QStringLiteral("Campo Orgão Destino Obrigatório!") },
        { EdtUnidDest, QStringLiteral("Campo Unidade Destino Obrigatório!") },
        { EdtDataInicio, QStringLiteral("Data Inicio Obrigatório!") },
        { EdtDataFim, QStringLiteral("Data Fim Obrigatório!") },
        { EdtEmpresa, QStringLiteral("Campo Entidade Obrigatório!") },
    };
    for (const auto& [campo, mensagem] : obrigatorios)
        if (CamposVinculados::Texto(campo).isEmpty()) {
            recusar(mensagem, campo);
            return;
        }
    // A change cannot end before it starts: the AAL file would never report it.
    if (EdtDataFim->date() < EdtDataInicio->date()) {
        recusar(QStringLiteral("A Data Fim (%1) é anterior à Data Inicio (%2). Informe uma Data Fim igual ou "
                               "posterior à Data Inicio.")
                    .arg(EdtDataFim->date().toString(QStringLiteral("dd/MM/yyyy")),
                        EdtDataInicio->date().toString(QStringLiteral("dd/MM/yyyy"))),
            EdtDataFim);
        return;
    }
    SqlDataSet& registro = DM->CdsAltOrg;
    if (registro.State() == DataSetState::Browse)
        registro.Edit(); // a save that failed left the row posted and pending
    m_campos.Gravar(registro);
    if (!Empty(EdtJustificativa->text()))
        registro.FieldByName(QStringLiteral("JUSTIFICATIVA")).SetValue(EdtJustificativa->text().trimmed().toUpper());
    registro.Post();
    if (!SalvarAlteracoes(registro, -1)) {
        registro.Edit();
        return;
    }
    registro.Refresh();
    ModoConsulta();
    m_campos.Mostrar(registro);
}

void TFrmAltOrgUnid::BtnExcluirClick()
{
    SqlDataSet& registro = DM->CdsAltOrg;
    if (registro.IsEmpty()) {
        dialogs().Warning(QStringLiteral("Não há Registros para Excluir!"));
        return;
    }
    if (!dialogs().Question(QStringLiteral("Atenção"), QStringLiteral("Deseja realmente Excluir o Registro?")))
        return;
    GuardaTransacao guarda(DM->Conexao, TD, GuardaTransacao::Inicio::AdotarAtiva);
    registro.Delete();
    int erros = 0;
    try {
        erros = registro.ApplyUpdates(0);
    } catch (const std::exception& erro) {
        qWarning("TCEMS_ALT_ORGAO: %s", erro.what());
        erros = 1;
    }
    if (erros != 0) {
        guarda.Rollback();
        registro.CancelUpdates();
        dialogs().Error(QStringLiteral("Erro ao Excluir o Registro!"));
        return;
    }
    guarda.Commit();
}

void TFrmAltOrgUnid::BtnFecharClick()
{
    if (!Editando()) {
        reject();
        return;
    }
    ModoConsulta();
    DesfazerPendentes();
    if (DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
    m_campos.Mostrar(DM->CdsAltOrg);
}

} // namespace sicom
