/*
 * Main window of the module: a top band, a scrolling group bar on the left filled from a static
 * item table, an MDI area, and a status bar with a scrolling banner and a clock. Once the window
 * is first shown, FormShow runs the start-up checks in order: open the connection, read the client
 * row, then check the year, the script, zorni8 and the default table. A refusal shows an error
 * box, is remembered, and queues the window's close. A success is cached together with the
 * connection's generation, and ConexaoLiberada reuses it or re-runs the checks before an item
 * opens its window. Items open one MDI child at a time or a modal dialog, through factories looked
 * up by class name.
 */
#include "core/ui/FrmPrincipalKelt.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/FileVersion.h"
#include "core/base/Funcoes.h"
#include "core/base/IniFile.h"
#include "core/base/Relogio.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/FuncoesBanco.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/data/VerificacoesInicio.h"
#include "core/data/WaitGivenUp.h"
#include "core/ui/BarraGrupos.h"
#include "core/ui/CriarTabelaPadrao.h"
#include "core/ui/RegistroJanelas.h"
#include "core/ui/TrataErros.h"
#include "core/ui/uAppException.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace sicom {

namespace {

// Only whether a row exists for the year and state is used; the value read is ignored.
SICOM_SQL(SqlAnoDaTabelaPadrao, "SELECT FIRST 1 ANO FROM FONTEREC_PADRAO WHERE ( ANO = ? ) AND ( UF = ? )");
SICOM_SQL(SqlContaTiposExtra, "select count(codigo) as codigo from tipo_extra");
// Touches only rows whose COD_UNID is still null, so running it on every AplicaUpdate leaves
// filled rows alone.
SICOM_SQL(SqlUnidadeDoOrgao, "UPDATE TABEMPRESA T SET T.COD_UNID = T.CODAUDESP WHERE T.COD_UNID IS null");
// First of three statements run in one transaction by CopiarTiposExtra; the later two depend on
// the rows this one creates.
SICOM_SQL(SqlCopiaTiposExtra,
    "INSERT INTO TIPO_EXTRA(CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO) SELECT "
    "TT.CODTIPO, TT.CODSUBTIPO, NULL, TT.DESCSUBTIPO FROM TCEMS_TIPOEXTRA TT");
// Points each EXTRA row at the new TIPO_EXTRA code that matches its old type and subtype.
SICOM_SQL(SqlTipoExtraNovo,
    "UPDATE EXTRA E SET E.COD_TIPOEXTRA = (SELECT TE.CODIGO FROM TIPO_EXTRA TE WHERE "
    "TE.CODTIPO = E.TIPO_TCE AND TE.CODSUBTIPO = E.SUBTIPO_TCE) WHERE E.TIPO_TCE IS NOT "
    "NULL");
// Runs last: clears the old columns only on rows that found a new code in the previous statement.
SICOM_SQL(SqlTipoExtraAntigoLimpo,
    "UPDATE EXTRA E SET E.TIPO_TCE = null, E.SUBTIPO_TCE = null WHERE E.COD_TIPOEXTRA IS "
    "NOT NULL");

} // namespace

// Set by the constructor and cleared by the destructor only while it still points at that window.
TFrmPrincipalKelt_Sicom* FrmPrincipalKelt_Sicom = nullptr;

// Used when the parameter file gives no address or cannot be read.
const QString TFrmPrincipalKelt_Sicom::EnderecoAnalisadorPadrao
    = QStringLiteral("https://www.tce.ms.gov.br/saepc/principal.jsp");

namespace {

const QString kCaptionPadrao = QStringLiteral("SICOM - 2017");
const QString kTextoRolagem = QStringLiteral("Tribunal de Contas do Estado do Mato Grosso Do Sul");
const QString kMensagemEmDesenvolvimento
    = QStringLiteral("Em desenvolvimento: \"%1\" ainda não está disponível nesta versão do módulo.");

// Passed to the bar's AdicionarItem and Fechar; the values 0 to 3 follow the order in which
// MontarBarraGrupos adds the groups.
enum GrupoBarra { GrupoSicom, GrupoConfiguracoes, GrupoCadastros, GrupoRelatorios };

// Suspends the window's drawing while child windows are replaced.
class PinturaSuspensa
{
public:
    // The destructor turns drawing back on also when the scope is left through an exception.
    explicit PinturaSuspensa(QWidget* janela)
        : m_janela(janela)
    {
        m_janela->setUpdatesEnabled(false);
    }
    ~PinturaSuspensa() { m_janela->setUpdatesEnabled(true); }

private:
    QWidget* m_janela;
};

// The caller adds the panel to the status bar; the minimum width keeps short texts from shrinking
// it.
QLabel* NovoPainelStatus(QWidget* parent, const QString& objectName, int largura)
{
    auto* painel = new QLabel(parent);
    painel->setObjectName(objectName);
    painel->setMinimumWidth(largura);
    painel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    painel->setContentsMargins(4, 0, 4, 0);
    return painel;
}

QString ArquivoNaPastaExecutavel(const QString& nome)
{
    // Windows file names: the file is found whatever the case of its name.
    const QString caminho = LocalizarArquivoSemCaixa(PastaExecutavel(), nome);
    // An empty string means no regular file of that name exists in the folder.
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

} // namespace

// Mdi opens a child in the MDI area, ModalAplicacao a modal dialog with no parent, ModalPrincipal
// a modal dialog owned by the main window; LogErros and Analisador run their own handlers.
enum class Abertura { Mdi, ModalAplicacao, ModalPrincipal, LogErros, Analisador };

struct TFrmPrincipalKelt_Sicom::Item
{
    int grupo;
    QString nome; // objectName of the item's button
    QString legenda;
    QString classe; // the window it opens
    Abertura abertura;
    // AplicaUpdate runs after the connection check passes and before the window is built.
    bool aplicaUpdate; // data fix-ups before opening
    QStyle::StandardPixmap icone;
};

TFrmPrincipalKelt_Sicom::TFrmPrincipalKelt_Sicom(QWidget* parent)
    : QMainWindow(parent)
{
    // Set first, so code reached from the rest of the constructor already finds the window through
    // the global.
    FrmPrincipalKelt_Sicom = this;
    setObjectName(QStringLiteral("FrmPrincipalKelt_Sicom"));
    setWindowTitle(kCaptionPadrao);
    // The whole screen also where no window manager honours the maximised state.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    else
        resize(1024, 700);
    // Requested after the geometry, so the window already fills the screen where maximising is
    // ignored.
    setWindowState(Qt::WindowMaximized);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    // Needs the central widget and its vertical layout set above, and must run before the body is
    // added so that the band sits on top.
    MontarTopo();

    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    auto* esquerda = new QWidget(central);
    esquerda->setObjectName(QStringLiteral("PanelEsquerdo"));
    // The bar's column keeps 250 pixels; the MDI area gets all the remaining width through its
    // stretch of 1.
    esquerda->setFixedWidth(250);
    esquerda->setAutoFillBackground(true);
    auto* colunaEsquerda = new QVBoxLayout(esquerda);
    colunaEsquerda->setContentsMargins(0, 0, 0, 0);
    // An open group taller than the screen scrolls inside the bar: its height must never become
    // the main window's minimum, which would push the window past the screen.
    auto* rolagemBarra = new QScrollArea(esquerda);
    rolagemBarra->setObjectName(QStringLiteral("RolagemBarraGrupos"));
    rolagemBarra->setFrameShape(QFrame::NoFrame);
    rolagemBarra->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagemBarra->setWidgetResizable(true);
    m_barra = new TBarraGrupos(rolagemBarra);
    m_barra->setObjectName(QStringLiteral("BarraGrupos"));
    rolagemBarra->setWidget(m_barra);
    colunaEsquerda->addWidget(rolagemBarra, 1);
    auto* logo = new QLabel(QStringLiteral("GORV 8.0\nMódulo TCE/MS - SICOM"), esquerda);
    logo->setObjectName(QStringLiteral("PanelLogo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("QLabel { color: #1f4e79; font-weight: bold; padding: 12px;"
                                       " border-top: 1px solid #9fb6cd; }"));
    colunaEsquerda->addWidget(logo);
    corpo->addWidget(esquerda);

    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("AreaMdi"));
    m_mdi->setBackground(QColor(0x5a, 0x7f, 0xa6));
    // Without scroll bars the area asks for the minimum size of its children, and a child window
    // taller than the screen would make the main window grow past it (and leave its maximised
    // state). With them the area keeps the room it has and a child larger than it scrolls.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    corpo->addWidget(m_mdi, 1);
    layout->addLayout(corpo, 1);

    MontarBarraGrupos();
    MontarBarraStatus();
    // "Sair" closes the open window first: its tip says which.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
        if (!m_sair)
            return;
        QMdiSubWindow* ativa = JanelaAtiva();
        m_sair->setToolTip(ativa && ativa->isVisible()
                ? QStringLiteral("Fechar a janela \"%1\"").arg(ativa->windowTitle())
                : QStringLiteral("Finalizar o Módulo SICOM"));
    });
    // Runs last, so a title it sets replaces the default set at the top.
    FormCreate();

    // The generation run asks here too before it uses the connection.
    m_dm = DM;
    if (m_dm)
        m_dm->VerificacaoConexao = [this] { return ConexaoLiberada(); };
}

TFrmPrincipalKelt_Sicom::~TFrmPrincipalKelt_Sicom()
{
    // Leaves no hook capturing this window once it is gone.
    if (m_dm && DM == m_dm)
        m_dm->VerificacaoConexao = nullptr;
    if (FrmPrincipalKelt_Sicom == this)
        FrmPrincipalKelt_Sicom = nullptr;
}

void TFrmPrincipalKelt_Sicom::MontarTopo()
{
    auto* topo = new QWidget(centralWidget());
    topo->setObjectName(QStringLiteral("PanelTopo"));
    topo->setFixedHeight(64);
    topo->setStyleSheet(QStringLiteral(
        "#PanelTopo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e79, stop:1 #5591cc); }"
        "#PanelTopo QLabel { color: white; background: transparent; }"));
    auto* linha = new QHBoxLayout(topo);
    linha->setContentsMargins(12, 4, 12, 4);

    auto* imagem = new QLabel(topo);
    imagem->setObjectName(QStringLiteral("ImgTopo"));
    imagem->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(40, 40));
    linha->addWidget(imagem);

    auto* titulo = new QLabel(QStringLiteral("SICOM"), topo);
    titulo->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold;"));
    linha->addWidget(titulo);

    // Two labels, one over the other, draw the year with a shadow.
    auto* ano = new QWidget(topo);
    ano->setFixedSize(120, 44);
    m_labAno2 = new QLabel(QStringLiteral("- 2017"), ano);
    m_labAno2->setObjectName(QStringLiteral("LabANO2"));
    m_labAno2->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold; color: #0d2b45;"));
    m_labAno2->move(2, 2);
    m_labAno1 = new QLabel(QStringLiteral("- 2017"), ano);
    m_labAno1->setObjectName(QStringLiteral("LabANO1"));
    m_labAno1->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold;"));
    m_labAno1->move(0, 0);
    linha->addWidget(ano);
    linha->addStretch(1);

    m_sair = new QToolButton(topo);
    m_sair->setObjectName(QStringLiteral("SpeedButton5"));
    m_sair->setText(QStringLiteral("Sair"));
    m_sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_sair->setIconSize(QSize(24, 24));
    m_sair->setAutoRaise(true);
    // Under the mouse the button stays white on the band's blue.
    m_sair->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-weight: bold; padding: 2px 10px; border: 1px solid transparent; }"
        "QToolButton:hover { color: white; background: #2d6aa3; border: 1px solid #cfe0f1; border-radius: "
        "3px; }"
        "QToolButton:pressed { color: white; background: #173b5c; }"));
    m_sair->setToolTip(QStringLiteral("Finalizar o Módulo SICOM"));
    connect(m_sair, &QToolButton::clicked, this, &TFrmPrincipalKelt_Sicom::SpeedButton5Click);
    linha->addWidget(m_sair);

    // Relies on the QVBoxLayout the constructor gave the central widget before calling this
    // method.
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(topo);
}

// Built once and never changed, so references to its items stay valid for the program's life;
// MontarBarraGrupos' button handlers keep such references.
const QList<TFrmPrincipalKelt_Sicom::Item>& TFrmPrincipalKelt_Sicom::ItensBarra()
{
    using I = Item;
    using A = Abertura;
    static const QList<I> itens {
        { GrupoSicom, QStringLiteral("BtnGerarTxt"), QStringLiteral("Gerar TXT"),
            QStringLiteral("TFrmGeraSicom2017"), A::Mdi, true, QStyle::SP_FileDialogNewFolder },
        { GrupoSicom, QStringLiteral("BtnErros"), QStringLiteral("Log de Erros"), QString(), A::LogErros,
            false, QStyle::SP_MessageBoxWarning },
        { GrupoSicom, QStringLiteral("BtnAnalisador"), QStringLiteral("Analisador Web"), QString(),
            A::Analisador, false, QStyle::SP_DriveNetIcon },
        { GrupoConfiguracoes, QStringLiteral("BtnEntidades"), QStringLiteral("Entidades"),
            QStringLiteral("TFrmEntidade"), A::Mdi, true, QStyle::SP_DirHomeIcon },
        { GrupoConfiguracoes, QStringLiteral("BtnResponsaveis"), QStringLiteral("Responsáveis"),
            QStringLiteral("TFrmCadResponsavel"), A::ModalAplicacao, false,
            QStyle::SP_FileDialogContentsView },
        { GrupoConfiguracoes, QStringLiteral("BtnAltOrgUnid"), QStringLiteral("Alterar Orgão/Unidade"),
            QStringLiteral("TFrmAltOrgUnid"), A::ModalPrincipal, false, QStyle::SP_BrowserReload },
        { GrupoConfiguracoes, QStringLiteral("BtnMunicipio"), QStringLiteral("Municipio/Orgão"),
            QStringLiteral("TFrmMunicipio"), A::ModalPrincipal, false, QStyle::SP_DirIcon },
        { GrupoConfiguracoes, QStringLiteral("BtnFichaExtra"), QStringLiteral("Ficha Extra"),
            QStringLiteral("TFrmExtraConfig"), A::ModalAplicacao, true, QStyle::SP_FileIcon },
        { GrupoConfiguracoes, QStringLiteral("BtnConfigReceitas"), QStringLiteral("Config. Receitas"),
            QStringLiteral("TFrmConfigReceita"), A::Mdi, false, QStyle::SP_FileDialogListView },
        { GrupoConfiguracoes, QStringLiteral("BtnCatec"), QStringLiteral("Categ. Econ de Restos a Pagar"),
            QStringLiteral("TFrmCatec2012"), A::ModalAplicacao, false, QStyle::SP_FileDialogInfoView },
        { GrupoConfiguracoes, QStringLiteral("BtnDotacoes"), QStringLiteral("Dotações"),
            QStringLiteral("TFrmDotacao"), A::ModalAplicacao, false, QStyle::SP_FileDialogDetailedView },
        { GrupoConfiguracoes, QStringLiteral("BtnDevolucaoDuod"), QStringLiteral("Devolução Duod./Transf."),
            QStringLiteral("TFrmConfigDevolucaoDuodecimo"), A::Mdi, false, QStyle::SP_ArrowBack },
        { GrupoConfiguracoes, QStringLiteral("BtnFonteRecurso"), QStringLiteral(" Fonte Recurso"),
            QStringLiteral("TFrmConfigFonteRecurso"), A::Mdi, false, QStyle::SP_DriveHDIcon },
        { GrupoCadastros, QStringLiteral("BtnLicitacaoEmp"), QStringLiteral("Licitação no Emp."),
            QStringLiteral("TFrmCompletarLicitacao"), A::ModalAplicacao, false,
            QStyle::SP_FileDialogContentsView },
        { GrupoCadastros, QStringLiteral("BtnDecretoPregao"), QStringLiteral("Decreto Pregão"),
            QStringLiteral("TFrmCadDecretoPregao"), A::ModalPrincipal, false, QStyle::SP_FileIcon },
        { GrupoCadastros, QStringLiteral("BtnCompararContas"), QStringLiteral("Comparar Contas"),
            QStringLiteral("TFrmCompararContaBancaria"), A::ModalAplicacao, false, QStyle::SP_BrowserReload },
        { GrupoCadastros, QStringLiteral("BtnPublicacoesLic"), QStringLiteral("Publicações Lic."),
            QStringLiteral("TFrmCadPublicLic"), A::ModalPrincipal, false, QStyle::SP_FileDialogListView },
        { GrupoCadastros, QStringLiteral("BtnLiqRestos"), QStringLiteral("Liq.Restos"),
            QStringLiteral("TFrmCadLiqRestos"), A::ModalPrincipal, false, QStyle::SP_FileDialogDetailedView },
        { GrupoCadastros, QStringLiteral("BtnVerificarContas"), QStringLiteral("Verificar Contas"),
            QStringLiteral("TFrmVerificarContaCorrente"), A::ModalAplicacao, false,
            QStyle::SP_DialogApplyButton },
        { GrupoCadastros, QStringLiteral("BtnPcasp"), QStringLiteral("PCASP"), QStringLiteral("TFrmPcasp"),
            A::ModalAplicacao, false, QStyle::SP_FileDialogInfoView },
        { GrupoCadastros, QStringLiteral("BtnControleEnvios"), QStringLiteral("Controle de Envios"),
            QStringLiteral("TFrmCadTceEnvio"), A::ModalAplicacao, false, QStyle::SP_ArrowForward },
        { GrupoCadastros, QStringLiteral("BtnControleDocumentos"), QStringLiteral("Controle de Documentos"),
            QStringLiteral("TFrmControleDocumento"), A::ModalPrincipal, false, QStyle::SP_FileIcon },
        { GrupoCadastros, QStringLiteral("BtnVinculoBG"), QStringLiteral("Vínculo com o B.G."),
            QStringLiteral("TFrmConfigVinculo"), A::ModalAplicacao, false, QStyle::SP_DirLinkIcon },
        { GrupoRelatorios, QStringLiteral("BtnAnexos"), QStringLiteral("Impressão dos Anexos"),
            QStringLiteral("TFrmAnexos"), A::Mdi, false, QStyle::SP_FileDialogDetailedView },
    };
    return itens;
}

// Names come out in table order, one per item.
QStringList TFrmPrincipalKelt_Sicom::NomesDosItens()
{
    QStringList nomes;
    for (const Item& item : ItensBarra())
        nomes << item.nome;
    return nomes;
}

void TFrmPrincipalKelt_Sicom::MontarBarraGrupos()
{
    m_barra->AdicionarGrupo(QStringLiteral("GrupoSICOM"), QStringLiteral("SICOM"));
    m_barra->AdicionarGrupo(QStringLiteral("GrupoConfiguracoes"), QStringLiteral("Configurações"));
    m_barra->AdicionarGrupo(QStringLiteral("GrupoCadastros"), QStringLiteral("Cadastros"));
    m_barra->AdicionarGrupo(QStringLiteral("GrupoRelatorios"), QStringLiteral("Relatórios"));
    for (const Item& item : ItensBarra()) {
        QToolButton* botao
            = m_barra->AdicionarItem(item.grupo, item.nome, item.legenda, style()->standardIcon(item.icone));
        // The reference capture points into the static list from ItensBarra, never into a
        // temporary.
        connect(botao, &QToolButton::clicked, this, [this, &item] { ItemClick(item); });
    }
    m_barra->FecharTodos();
}

void TFrmPrincipalKelt_Sicom::MontarBarraStatus()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar"));
    barra->setSizeGripEnabled(false);
    m_rolagem = NovoPainelStatus(barra, QStringLiteral("LetreiroStatus"), 300);
    // The panel holds the whole text, which turns round inside it; a fixed width keeps the
    // turning text from pushing the panels beside it.
    const QMargins margens = m_rolagem->contentsMargins();
    // Worked example: with a text advance of 330, margins 4 and 4, and a frame of 1, the width is
    // max(300, 330 + 8 + 2 + 8) = 348; a short text still gets 300.
    m_rolagem->setFixedWidth(std::max(300,
        m_rolagem->fontMetrics().horizontalAdvance(kTextoRolagem + QStringLiteral("     ")) + margens.left()
            + margens.right() + 2 * m_rolagem->frameWidth() + 8));
    m_data = NovoPainelStatus(barra, QStringLiteral("DataStatus"), 230);
    m_hora = NovoPainelStatus(barra, QStringLiteral("HoraStatus"), 70);
    m_exerc = NovoPainelStatus(barra, QStringLiteral("Exerc"), 50);
    m_cliente = NovoPainelStatus(barra, QStringLiteral("SCliente"), 160);
    m_versao = NovoPainelStatus(barra, QStringLiteral("Vrs"), 90);
    barra->addWidget(m_rolagem);
    barra->addWidget(m_data);
    barra->addWidget(m_hora);
    barra->addWidget(m_exerc);
    // Stretch 1 lets the client panel take any spare width of the bar.
    barra->addWidget(m_cliente, 1);
    barra->addWidget(m_versao);

    // The five trailing spaces leave a gap between the end of the text and its next start as it
    // turns round.
    m_textoRolagem = kTextoRolagem + QStringLiteral("     ");
    m_rolagem->setText(kTextoRolagem);
    m_letreiro = new QTimer(this);
    connect(m_letreiro, &QTimer::timeout, this, &TFrmPrincipalKelt_Sicom::RolarTexto);
    // Moves the text one character every 250 ms.
    m_letreiro->start(250);
    m_relogio = new QTimer(this);
    connect(m_relogio, &QTimer::timeout, this, &TFrmPrincipalKelt_Sicom::AtualizarRelogio);
    m_relogio->start(1000);
    // Fills date and time at once instead of leaving them blank until the first tick one second
    // later.
    AtualizarRelogio();
}

void TFrmPrincipalKelt_Sicom::AtualizarRelogio()
{
    const QDateTime agora = Agora();
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    m_data->setText(brasil.toString(agora.date(), QLocale::LongFormat));
    // The hour has no leading zero: 9 h 5 min 7 s shows as 9:05:07.
    m_hora->setText(agora.time().toString(QStringLiteral("H:mm:ss")));
}

void TFrmPrincipalKelt_Sicom::RolarTexto()
{
    // Moves the first character to the end: "abc  " becomes "bc  a"; the text is never empty,
    // since it starts from a constant.
    m_textoRolagem = m_textoRolagem.mid(1) + m_textoRolagem.left(1);
    m_rolagem->setText(m_textoRolagem);
}

void TFrmPrincipalKelt_Sicom::FormCreate()
{
    // When the file is absent, the constructor's default title stays.
    const QString atualizador = ArquivoNaPastaExecutavel(QStringLiteral("Vexlor2017.exe"));
    if (atualizador.isEmpty())
        return;
    const QDateTime modificado = QFileInfo(atualizador).lastModified();
    setWindowTitle(QStringLiteral("GORV 8.0 - MÓDULO TCE/MS (SICOM) - Atualizado dia ")
        + modificado.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - Versão : ")
        + GetBuildInfo());
}

void TFrmPrincipalKelt_Sicom::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Queued so that FormShow runs after the show event has finished and the window is on screen.
    if (!m_formShowExecutado)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again because several shows can queue several calls before the first one
                // runs.
                if (!m_formShowExecutado)
                    FormShow();
            },
            Qt::QueuedConnection);
}

// ---- start-up

void TFrmPrincipalKelt_Sicom::FormShow()
{
    m_formShowExecutado = true;
    // true closes the bar's groups in MostrarDadosCliente; later checks pass false.
    VerificarConexao(true);
}

bool TFrmPrincipalKelt_Sicom::VerificarConexao(bool inicio)
{
    // Every flag is reset, so a re-check reports only what it finds itself.
    m_bancoRecusado = false;
    m_verificacaoFalhou = false;
    m_mensagemRecusa.clear();
    m_liberada = false;
    try {
        // A connection that failed ends the start-up at its own message: reading the client row
        // would only fail again and put the engine's technical text in a second box.
        if (!Conectar())
            return false;
        if (!AbrirCliente())
            return false;
        // The return values of these checks are not tested here; a refusal shows later through
        // m_verificacaoFalhou.
        VerificarAno();
        // Must run before VerificarScript and VerificarZorni8, which read the exercise from the
        // m_exerc panel it fills.
        MostrarDadosCliente(inicio);
        VerificarScript();
        VerificarZorni8();
        VerificarTabelaPadrao();
    } catch (const std::exception& error) {
        TratarExcecao(error);
        return false;
    }
    // Granted only when no check refused and the connection is still open.
    m_liberada = !m_verificacaoFalhou && DM->Conexao.Connected();
    // The generation recorded here lets ConexaoLiberada notice that the connection was opened
    // again since.
    m_geracaoLiberada = DM->Conexao.Generation();
    return m_liberada;
}

bool TFrmPrincipalKelt_Sicom::ConexaoLiberada()
{
    // A remembered refusal repeats its first message without checking the database again.
    if (m_verificacaoFalhou) {
        MensagemFalha(m_mensagemRecusa);
        return false;
    }
    // The cached answer is reused only while the same connection generation is still open.
    if (m_liberada && DM->Conexao.Connected() && DM->Conexao.Generation() == m_geracaoLiberada)
        return true;
    // false keeps the bar's groups as the user left them.
    return VerificarConexao(false);
}

bool TFrmPrincipalKelt_Sicom::Conectar()
{
    m_configuracaoInvalida = false;
    try {
        DM->Conexao.Open();
        return true;
    } catch (const ConfiguracaoGorvError& error) {
        // Lets the rest of the window know that the failure came from the configuration and not
        // from the server.
        m_configuracaoInvalida = true;
        MensagemFalha(MensagemFalhaAbertura(DM->Conexao.Settings(), error));
        return false;
    } catch (const std::exception& error) {
        const QString mensagem = MensagemFalhaAbertura(DM->Conexao.Settings(), error);
        qWarning("%s", qUtf8Printable(mensagem));
        MensagemFalha(mensagem);
        QCoreApplication::processEvents();
        return false;
    }
}

bool TFrmPrincipalKelt_Sicom::AbrirCliente()
{
    try {
        // Closing first makes Open read the client row again instead of keeping an old copy.
        DM->CdsCliente.Close();
        DM->CdsCliente.Open();
        return true;
    } catch (const std::exception& error) {
        TratarExcecao(error);
        return false;
    }
}

bool TFrmPrincipalKelt_Sicom::VerificarAno()
{
    SqlDataSet& cliente = DM->CdsCliente;
    // With no client row the year is empty, and MotivoRecusaAno judges it like any other value.
    AnoATU = cliente.IsEmpty() ? QString() : cliente.FieldByName(QStringLiteral("MEXER")).AsString();
    const QString motivo = MotivoRecusaAno(AnoATU);
    if (motivo.isEmpty())
        return true;
    // Which database was opened and where it is named, so that the user knows what to check.
    Recusar(motivo
        + QStringLiteral(
            "\r\rBase de dados aberta: %1 (exercício %2). Confira no arquivo GORV.INI, na pasta do "
            "programa, as chaves Ano e Caminho_Base_Dados: devem indicar a base de dados de %3.")
              .arg(QDir::toNativeSeparators(DM->Conexao.Settings().database),
                  AnoATU.isEmpty() ? QStringLiteral("não informado") : AnoATU)
              .arg(AnoPermitidoSicom));
    m_bancoRecusado = true;
    // The close is queued, so the remaining checks in VerificarConexao still run first.
    SolicitarFechamento();
    return false;
}

void TFrmPrincipalKelt_Sicom::MostrarDadosCliente(bool fecharGrupos)
{
    SqlDataSet& cliente = DM->CdsCliente;
    const bool vazio = cliente.IsEmpty();
    m_labAno1->setText(QStringLiteral("- ") + AnoATU + QStringLiteral(" "));
    m_labAno2->setText(m_labAno1->text());
    m_cliente->setText(vazio ? QString() : cliente.FieldByName(QStringLiteral("CLNT1")).AsString());
    m_exerc->setText(vazio ? QString() : cliente.FieldByName(QStringLiteral("MEXER")).AsString());
    m_versao->setText(QStringLiteral("Vrs.") + GetBuildInfo());
    // A later check (at the first use of a new connection) leaves the bar as the user has it.
    if (!fecharGrupos)
        return;
    // Cadastros is the one group left open.
    m_barra->Fechar(GrupoSicom);
    m_barra->Fechar(GrupoConfiguracoes);
    m_barra->Fechar(GrupoRelatorios);
}

bool TFrmPrincipalKelt_Sicom::VerificarScript()
{
    const QString motivo = MotivoRecusaScript(m_exerc->text());
    if (motivo.isEmpty())
        return true;
    Recusar(motivo);
    m_bancoRecusado = true;
    SolicitarFechamento();
    return false;
}

void TFrmPrincipalKelt_Sicom::VerificarZorni8()
{
    // The tool belongs to the suite: any failure to read it is not this module's business.
    try {
        const QString motivo = MotivoRecusaZorni8(m_exerc->text());
        if (motivo.isEmpty())
            return;
        // A refusal here does not set m_bancoRecusado, so the default table may still be written.
        Recusar(motivo);
        SolicitarFechamento();
    } catch (const std::exception& error) {
        qWarning("zorni8: %s", error.what());
    }
}

void TFrmPrincipalKelt_Sicom::VerificarTabelaPadrao()
{
    // Never write the table into a database that was just refused.
    if (m_bancoRecusado)
        return;
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    // The search uses AnoPermitido and the fixed state MS, not the year read from the client row.
    aux.Open(SqlAnoDaTabelaPadrao, { QString::number(AnoPermitido), QStringLiteral("MS") });
    const bool vazia = aux.IsEmpty();
    aux.Close();
    if (!vazia)
        return;
    CriarTabelaPadraoFonteRecurso(QString::number(AnoPermitido));
    // Records that this start-up created the table.
    m_tabelaPadraoCriada = true;
}

void TFrmPrincipalKelt_Sicom::SolicitarFechamento()
{
    m_fechamentoSolicitado = true;
    // Queued so that the caller and the checks still running finish before closeEvent runs.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFrmPrincipalKelt_Sicom::MensagemFalha(const QString& texto)
{
    // Every start-up box is a failure (no connection, a database or tool refused): the error icon.
    dialogs().Message(QCoreApplication::applicationName(), texto, MessageIcon::Error);
}

void TFrmPrincipalKelt_Sicom::Recusar(const QString& texto)
{
    MensagemFalha(texto);
    // The first refusal is the one repeated when the connection is used later.
    if (!m_verificacaoFalhou)
        m_mensagemRecusa = texto;
    m_verificacaoFalhou = true;
}

// ---- data fix-ups

void TFrmPrincipalKelt_Sicom::AplicaUpdate()
{
    SqlDataSet& aux = DM->CdsAux;
    // Removes any filter left on the shared data set, so the count sees the real result.
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(SqlContaTiposExtra);
    const int tipos = aux.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    aux.Close();
    // Copies only when TIPO_EXTRA has no rows at all, so existing types are never copied twice; a
    // failed copy has already been told to the user and does not stop the unit update below.
    if (tipos == 0)
        CopiarTiposExtra();
    ExecSQL(SqlUnidadeDoOrgao);
}

bool TFrmPrincipalKelt_Sicom::CopiarTiposExtra()
{
    // The old type columns are cleared only together with a successful copy, and only on the
    // rows whose type found its new code.
    try {
        // The three statements share one transaction, so the old columns are cleared only when the
        // copy and the mapping ran in it too.
        DM->Conexao.Run([](fb::Transaction& transacao) {
            fb::ExecuteSql(transacao, SqlCopiaTiposExtra);
            fb::ExecuteSql(transacao, SqlTipoExtraNovo);
            fb::ExecuteSql(transacao, SqlTipoExtraAntigoLimpo);
        });
        return true;
    } catch (const fb::WaitGivenUp&) {
        // Reaches ItemClick's handler, which reports it, and the window is not opened.
        throw; // told as a given-up wait, and the window is not opened
    } catch (const std::exception& error) {
        qWarning("AplicaUpdate: %s", error.what());
        dialogs().Message(QStringLiteral("Atenção"),
            QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"),
            MessageIcon::Error);
        return false;
    }
}

// ---- group bar items

void TFrmPrincipalKelt_Sicom::ItemClick(const Item& item)
{
    try {
        switch (item.abertura) {
        case Abertura::LogErros:
            BtnErrosClick();
            return;
        case Abertura::Analisador:
            BtnAnalisadorClick();
            return;
        case Abertura::Mdi:
            // The factory is checked before the connection, so an item without a window never
            // triggers the start-up checks.
            if (!FabricaMdi(item.classe)) {
                AvisarEmDesenvolvimento(item.legenda.trimmed());
                return;
            }
            // Items of the report group open without checking the connection.
            if (item.grupo != GrupoRelatorios && !ConexaoLiberada())
                return;
            if (item.aplicaUpdate)
                AplicaUpdate();
            AbrirJanelaMdi(item.classe);
            return;
        case Abertura::ModalAplicacao:
        case Abertura::ModalPrincipal:
            if (!FabricaModal(item.classe)) {
                AvisarEmDesenvolvimento(item.legenda.trimmed());
                return;
            }
            if (item.grupo != GrupoRelatorios && !ConexaoLiberada())
                return;
            if (item.aplicaUpdate)
                AplicaUpdate();
            AbrirJanelaModal(item.classe, item.abertura == Abertura::ModalPrincipal);
            return;
        }
    } catch (const std::exception& error) {
        TratarExcecao(error);
    }
}

void TFrmPrincipalKelt_Sicom::AvisarEmDesenvolvimento(const QString& legenda)
{
    dialogs().Message(
        QStringLiteral("Atenção"), kMensagemEmDesenvolvimento.arg(legenda), MessageIcon::Information);
}

QMdiSubWindow* TFrmPrincipalKelt_Sicom::JanelaAtiva() const
{
    // currentSubWindow also answers while the application is not the active one.
    QMdiSubWindow* ativa = m_mdi->currentSubWindow();
    // Falls back to the last child in creation order when none is current.
    if (!ativa && !m_mdi->subWindowList().isEmpty())
        ativa = m_mdi->subWindowList().constLast();
    return ativa;
}

bool TFrmPrincipalKelt_Sicom::FecharJanelaAtiva()
{
    QPointer<QMdiSubWindow> ativa = JanelaAtiva();
    // Nothing to close counts as success, so callers can go on.
    if (!ativa || !ativa->isVisible())
        return true;
    // false when the child refuses to close, for example after asking the user.
    if (!ativa->close())
        return false;
    // Closed windows destroy themselves later; destroy it now so that its global is clear.
    if (ativa)
        delete ativa.data();
    return true;
}

void TFrmPrincipalKelt_Sicom::closeEvent(QCloseEvent* event)
{
    // A window open over the program goes first, the innermost first, each asking about what was
    // typed in it (its own close), as the session's end closes them.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        // Stops at the main window itself or at a hidden modal, which would otherwise be closed
        // over and over.
        if (modal == this || !modal->isVisible())
            break;
        if (!modal->close()) {
            // A refused dialog keeps the whole program open.
            event->ignore();
            return;
        }
    }
    if (!FecharJanelaAtiva()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

QWidget* TFrmPrincipalKelt_Sicom::AbrirJanelaMdi(const QString& classe)
{
    const FabricaJanelaMdi fabrica = FabricaMdi(classe);
    if (!fabrica) {
        AvisarEmDesenvolvimento(classe);
        return nullptr;
    }
    // Only one child at a time: the one in place closes first, and a refusal cancels the opening.
    if (!FecharJanelaAtiva())
        return nullptr;
    QWidget* janela = nullptr;
    {
        PinturaSuspensa suspensa(this);
        janela = fabrica();
        QMdiSubWindow* filha = m_mdi->addSubWindow(janela);
        // One deletion per close: a child that deletes itself takes its frame along when it is
        // gone; were the frame's deletion pending too, a wait for the server inside the child's
        // destructor (its statements freed) would let the frame delete the child a second time.
        filha->setAttribute(Qt::WA_DeleteOnClose, !janela->testAttribute(Qt::WA_DeleteOnClose));
        connect(janela, &QObject::destroyed, filha, &QObject::deleteLater);
        filha->showMaximized();
    }
    QCoreApplication::processEvents();
    return janela;
}

void TFrmPrincipalKelt_Sicom::AbrirJanelaModal(const QString& classe, bool donoJanelaPrincipal)
{
    const FabricaJanelaModal fabrica = FabricaModal(classe);
    if (!fabrica) {
        AvisarEmDesenvolvimento(classe);
        return;
    }
    if (donoJanelaPrincipal) {
        QPointer<QDialog> janela = fabrica(this);
        // The QPointer becomes null when the dialog deleted itself during exec, so deleteLater is
        // skipped.
        janela->exec();
        if (janela)
            janela->deleteLater();
        return;
    }
    // With no parent, the dialog is deleted by the unique_ptr when the method returns.
    std::unique_ptr<QDialog> janela(fabrica(nullptr));
    // Owned by the application, but it belongs over this window: without a transient parent Qt
    // centres a parentless dialog on the whole screen, wherever the main window is.
    janela->winId();
    if (QWindow* propria = janela->windowHandle())
        propria->setTransientParent(window()->windowHandle());
    janela->exec();
}

// ---- error log, web analyser, exit

void TFrmPrincipalKelt_Sicom::BtnErrosClick()
{
    try {
        // Opens the client data set when it is not already open.
        if (!DM->CdsCliente.Active())
            DM->CdsCliente.Open();
        // The run saves the log in the side-file folder, which is not the program's folder
        // when that one is read-only: look where the run wrote it.
        const QString caminho = CaminhoArquivoAuxiliar(QStringLiteral("LOG_ERROS.XML"));
        bool temRegistros = false;
        if (QFileInfo::exists(caminho)) {
            CdsLOG1.LoadFromFile(caminho);
            CdsLOG1.SetFiltered(false);
            CdsLOG1.First();
            temRegistros = !CdsLOG1.IsEmpty();
        }
        // A missing file and a file with no records give the same message.
        if (!temRegistros) {
            dialogs().Message(QStringLiteral("Atenção"), QStringLiteral("Não há registros para Imprimir!!!"),
                MessageIcon::Information);
            return;
        }
        // With no viewer registered, the item is reported as not yet available.
        if (const VisualizadorLogErros visualizar = VisualizadorLog())
            visualizar(CdsLOG1, this);
        else
            AvisarEmDesenvolvimento(QStringLiteral("Log de Erros"));
    } catch (const std::exception& error) {
        TratarExcecao(error);
    }
}

QString TFrmPrincipalKelt_Sicom::EnderecoAnalisadorWeb()
{
    try {
        const IniFile parametros(CaminhoDBLocal(QStringLiteral("D")) + QStringLiteral("TCEMSPARAM.INI"));
        const QString endereco
            = parametros.ReadString(QStringLiteral("TCEMS"), QStringLiteral("Analisador_Web"), QString())
                  .trimmed();
        // A value made only of spaces counts as empty and falls through to the default.
        if (!endereco.isEmpty())
            return endereco;
    } catch (const std::exception& error) {
        // A read failure only logs and falls back to the default address.
        qWarning("Analisador_Web: %s", error.what());
    }
    return EnderecoAnalisadorPadrao;
}

void TFrmPrincipalKelt_Sicom::BtnAnalisadorClick()
{
    dialogs().OpenUrl(EnderecoAnalisadorWeb()); // a failure is told by the dialogs
}

void TFrmPrincipalKelt_Sicom::SpeedButton5Click()
{
    QMdiSubWindow* ativa = JanelaAtiva();
    // With a visible child, Sair closes only that child; the question about ending comes with no
    // child open.
    if (ativa && ativa->isVisible()) {
        FecharJanelaAtiva();
        return;
    }
    if (dialogs().Question(QStringLiteral("Atenção"), QStringLiteral("Deseja Finalizar o Módulo SICOM?")))
        SolicitarFimDaAplicacao();
}

} // namespace sicom
