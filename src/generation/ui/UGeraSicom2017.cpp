/*
 * Runs the SICOM text-file generation window: six tabs built once by the constructor, with the
 * annex, entity, month, folder and file choices on the first. On its first show the window fills
 * the entity list from TABEMPRESA and reads the saved choices from the parameters file. Each
 * entity's month list runs only up to that entity's journal lock. "Confirmar" copies the file
 * checks into the run's state, hands a snapshot of the choices to the TExecucaoGeracao member and
 * re-enables the inputs once that call returns. During the run the observer methods only record
 * labels, progress and log news and set m_pendente, and AplicarPendencias copies them to the
 * widgets when PermitirRepintura's 50 ms throttle allows or the run ends. A close asked for during
 * a run waits until the run has returned.
 */
#include "generation/ui/UGeraSicom2017.h"

#include "generation/TextosGeracao.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/IniFile.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/uAppException.h"
#include "generation/ui/UAnalise.h"
#include "generation/ui/UOpcoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sicom {

namespace {

// The court organ and unit codes of one entity; the parameter is the entity number taken from the
// entity combo.
SICOM_SQL(SqlOrgaoUnidadeDaEntidade,
    "select distinct B.EMPRESA, b.codaudesp as codorgao, b.COD_UNID as codunid from "
    "TABEMPRESA B where b.empresa = ?");
// The month of the entity's TRAVA date, or 0 when the date is null, together with the date itself;
// Habilita_MesReferencia offers months 1 up to this month.
SICOM_SQL(SqlMesDaTrava,
    "SELECT COALESCE(extract(month from TRAVA), 0) as MES, Trava FROM TabEmpresa WHERE "
    "EMPRESA = ?");

} // namespace

// Set by the constructor; the destructor clears it only while it still points at that window.
TFrmGeraSicom2017* FrmGeraSicom2017 = nullptr;

namespace {

// Tab indices in the order MontarJanela adds the tabs; setTabVisible and setCurrentIndex rely on
// them, so adding or reordering tabs means changing this list too.
enum Pagina { PagPrincipal = 0, PagEscolha, PagErros, PagErroSaldo, PagSQL, PagSolucoes };
// The shortest time between two widget refreshes in PermitirRepintura.
constexpr int IntervaloPintura = 50; // ms

QLabel* cabecalho(const QString& texto, QWidget* pai)
{
    auto* rotulo = new QLabel(texto, pai);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    // Bold and 1.3 times the label's default point size.
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    rotulo->setFont(fonte);
    rotulo->setWordWrap(true); // a narrow window breaks the heading rather than being widened by it
    return rotulo;
}

// The five status pictures of the file list and the legend.
QIcon figura(const QColor& cor)
{
    // A 16x16 transparent picture with a 12 px disc, outlined in a darker shade of the fill
    // colour.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter pintor(&pixmap);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(cor);
    pintor.setPen(cor.darker(150));
    pintor.drawEllipse(2, 2, 12, 12);
    return QIcon(pixmap);
}

// Lays its items out in a row and goes on in the next row when the row is full: the legend under
// the file list breaks into two rows in a narrow window instead of widening it.
class LinhasQueQuebram : public QLayout
{
public:
    // The same spacing serves between items in a row and between rows.
    explicit LinhasQueQuebram(int espaco)
        : m_espaco(espaco)
    {
    }
    ~LinhasQueQuebram() override
    {
        // Deleting a layout item does not delete its widget; the widgets stay owned by their
        // parent widget.
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }
    void addItem(QLayoutItem* item) override { m_itens.append(item); }
    int count() const override { return int(m_itens.size()); }
    // QList::value gives nullptr for an index out of range, which is what itemAt must return
    // there.
    QLayoutItem* itemAt(int i) const override { return m_itens.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_itens.size() ? m_itens.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    // Makes the parent layout ask heightForWidth, so the legend gets the height of a second row
    // when its items wrap.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override { return Arrumar(QRect(0, 0, largura, 0), false); }
    void setGeometry(const QRect& area) override
    {
        QLayout::setGeometry(area);
        Arrumar(area, true);
    }
    // The size hint is only the largest single item plus margins, so the legend never asks for the
    // width of all its items in one row.
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override
    {
        // The largest width and the largest height over all items, each taken separately: items of
        // 80x20 and 120x18 give 120x20.
        QSize tamanho;
        for (const QLayoutItem* item : m_itens)
            tamanho = tamanho.expandedTo(item->minimumSize());
        const QMargins margens = contentsMargins();
        return tamanho + QSize(margens.left() + margens.right(), margens.top() + margens.bottom());
    }

private:
    // Places the items (when posicionar) and returns the height they take.
    int Arrumar(const QRect& area, bool posicionar) const
    {
        // With margins 0, spacing 12 and two items 120x20 in a 200 px area: the first goes at x 0
        // and x becomes 132; 132 + 120 passes 200, so the second starts a new row at y 32, and the
        // height returned is 52.
        const QRect util = area.marginsRemoved(contentsMargins());
        int x = util.x();
        int y = util.y();
        int alturaLinha = 0;
        for (QLayoutItem* item : m_itens) {
            const QSize tamanho = item->sizeHint();
            // util.right() + 1 is the first pixel past the usable area; the alturaLinha test keeps
            // an item wider than the whole row on the current row instead of starting an empty
            // one.
            if (x + tamanho.width() > util.right() + 1 && alturaLinha > 0) {
                x = util.x();
                y += alturaLinha + m_espaco;
                alturaLinha = 0;
            }
            if (posicionar)
                item->setGeometry(QRect(QPoint(x, y), tamanho));
            x += tamanho.width() + m_espaco;
            alturaLinha = std::max(alturaLinha, tamanho.height());
        }
        const QMargins margens = contentsMargins();
        // The height is measured from the area's top, so it already includes the top margin and
        // adds the bottom one.
        return y + alturaLinha - area.y() + margens.bottom();
    }

    QList<QLayoutItem*> m_itens;
    int m_espaco;
};

// The file list's columns at their usual widths when the list has room for them, the untitled
// last one taking what is left; in a narrower list (a small screen, a larger scale) they share
// its width in the same proportions, none narrower than its head, instead of running past the
// list's right edge.
void AjustarColunasArquivos(QTreeWidget* lista)
{
    constexpr int kColunas = 6;
    // Usual widths of the six titled columns; the seventh, untitled column is set to 0 and takes
    // the rest of the list's width through the stretched last section.
    constexpr int larguras[kColunas] = { 250, 90, 90, 90, 100, 200 };
    const QFontMetrics medida = lista->header()->fontMetrics();
    int minimas[kColunas];
    int usuais[kColunas];
    int somaMinimas = 0;
    int somaUsuais = 0;
    for (int i = 0; i < kColunas; ++i) {
        // A column's minimum is its heading's text width plus 24 px; a usual width below that is
        // raised to it.
        minimas[i] = medida.horizontalAdvance(lista->headerItem()->text(i)) + 24;
        usuais[i] = std::max(larguras[i], minimas[i]);
        somaMinimas += minimas[i];
        somaUsuais += usuais[i];
    }
    const int livre = lista->viewport()->width();
    for (int i = 0; i < kColunas; ++i) {
        int largura = usuais[i];
        // Each column keeps its minimum plus the same share of its surplus: with minimums summing
        // 420, usual widths 820 and a 620 px viewport, a column of minimum 60 and usual width 250
        // gets 60 + 190 * 200 / 400 = 155. The second test avoids dividing by zero when every
        // column is already at its minimum.
        if (livre < somaUsuais && somaUsuais > somaMinimas)
            largura = minimas[i]
                + (usuais[i] - minimas[i]) * std::max(0, livre - somaMinimas) / (somaUsuais - somaMinimas);
        lista->setColumnWidth(i, largura);
    }
    lista->setColumnWidth(kColunas, 0); // the untitled column holds only what is left
}

} // namespace

// ------------------------------------------------------------------------- static texts

QStringList TFrmGeraSicom2017::LinhasMeses()
{
    return LinhasMesesGeracao();
}

QStringList TFrmGeraSicom2017::LinhasArquivos(Anexo anexo)
{
    return LinhasArquivosGeracao(anexo);
}

QStringList TFrmGeraSicom2017::TextoSolucoes()
{
    const QString solucao = QStringLiteral("SOLUÇÃO:");
    QStringList linhas { QStringLiteral("SOLUÇÃO DE INCONSISTÊNCIAS DO SICOM"), QString() };
    // Each entry adds the problem's lines, the "SOLUÇÃO:" line, the answer's lines and two blank
    // lines.
    auto entrada = [&](const QStringList& problema, const QStringList& resposta) {
        linhas << problema << solucao << resposta << QString() << QString();
    };
    entrada({ QStringLiteral("1. Saldo Financeiro por Fonte de Recurso da última prestação de"),
                QStringLiteral("contas não encontrado (Arquivo CTB).") },
        { QStringLiteral(
              "\"Requerer à Central de Serviços, para reprocessamento do mês anterior e reenviar a"),
            QStringLiteral("remessa novamente.”") });
    entrada({ QStringLiteral("2. Nova Fonte incluída na dotação sem a utilização do tipo de"),
                QStringLiteral("alteração 16 (Arquivo AOC).") },
        { QStringLiteral("\"Fonte de Recurso divergente com o Orçamento. Verificar as fontes de recurso"),
            QStringLiteral("gerado nos lançamentos sequenciais do AOC, e alterá-las de acordo com o enviado"),
            QStringLiteral("no PPA/LOA.”") });
    entrada({ QStringLiteral("3. Valor do Recolhimento diferente do somatório do Valor Fonte"),
                QStringLiteral("Recurso (Arquivo REC).") },
        { QStringLiteral("\"Analisar os lançamentos de dedução de receita, e conferir/alterar as fichas de"),
            QStringLiteral("dedução que devem ser de categoria respectiva à arrecadação efetuada; Exemplo:"),
            QStringLiteral(
                "Arrecadação na categoria 1721.01.02 a dedução deve ser nessa mesma categoria.”") });
    entrada({ QStringLiteral("4. Valor pago incompatível com Saldo liquidado do Empenho.") },
        { QStringLiteral("\"Em geral ocorre em Empenhos com Devolução de Adiantamentos (DA), onde é"),
            QStringLiteral(
                "necessário corrigir a data da devolução, que deve ser superior ou igual à Data de"),
            QStringLiteral("Pagamento."), QStringLiteral("Exemplo:"),
            QStringLiteral("a) Escolha o módulo Contas > Prestação de Contas > Adiantamentos > Prestação de"),
            QStringLiteral("Contas, e excluir o lançamento (reservar informações para relançamento);"),
            QStringLiteral("b) Escolha o módulo Contas > Conta Corrente > Ordem de Crédito > Devolução de"),
            QStringLiteral(
                "Adiantamento, e alterar informando data superior ou igual à Data de Pagamento do"),
            QStringLiteral("Empenho;"),
            QStringLiteral("c) Registrar a Prestação de Contas novamente conforme o item a)”") });
    entrada({ QStringLiteral("5. Valores de Entrada do Arquivo CTB incompatível com os"),
                QStringLiteral("Valores da Receita de Entrada por Conta Bancária e Fonte de"),
                QStringLiteral("Recurso") },
        { QStringLiteral("\"Em geral ocorre em Empenhos com Devolução de Adiantamentos (DA), onde é"),
            QStringLiteral("necessário corrigir a conta bancária na devolução, que deve ser igual à conta"),
            QStringLiteral("bancária do Pagamento."), QStringLiteral("Exemplo:"),
            QStringLiteral("a) Escolha o módulo Contas > Relatórios > Relação de Adiantamentos, e imprimir"),
            QStringLiteral("para obter as Prestações de Contas ocorridas no período envolvido;"),
            QStringLiteral("b) Escolha o módulo Contas > Despesa > Empenho, visualizar o empenho e obter"),
            QStringLiteral("através da Ordem de Pagamento (OP) em qual conta bancária foi registrado o"),
            QStringLiteral("pagamento;"),
            QStringLiteral("c) Escolha o módulo Contas > Conta Corrente > Ordem de Crédito > Listagem por"),
            QStringLiteral(
                "Período, e conferir a conta bancária registrada correspondente o empenho desejado."),
            QStringLiteral("d) Havendo divergência entre a conta bancária do Pagamento e a Devolução de"),
            QStringLiteral("Adiantamento, será necessário refazer a Devolução com a conta bancária correta;"),
            QStringLiteral("Escolha o módulo Contas > Prestação de Contas > Adiantamentos > Prestação de"),
            QStringLiteral("Contas, e excluir o lançamento (reservar informações para relançamento);"),
            QStringLiteral("e) Escolha o módulo Contas > Conta Corrente > Ordem de Crédito > Devolução de"),
            QStringLiteral("Adiantamento, e alterar informando a conta bancária referente do Pagamento do"),
            QStringLiteral("Empenho;"),
            QStringLiteral("f) Registrar a Prestação de Contas novamente conforme o item d)”") });
    linhas << QStringLiteral("Última atualização em: 03/04/2014");
    return linhas;
}

std::optional<QColor> TFrmGeraSicom2017::CorLinhaArquivo(const QStringList& subitens)
{
    // Only a row of five columns after the file name (type, lines, date, size, status) gets a
    // colour; the status is read from the fifth of them.
    if (subitens.size() != 5)
        return std::nullopt;
    const QString status = subitens.at(4);
    // Only the end of the status is compared, so any text before "COM ERROS!" still marks the row
    // as in error.
    if (status.right(10) == QLatin1String("COM ERROS!"))
        return QColor(0xFF, 0xE6, 0xE6); // $E6E6FF
    // A warning row takes the palette's button colour.
    if (status.right(16) == QStringLiteral("COM ADVERTÊNCIA!"))
        return QApplication::palette().color(QPalette::Button);
    return std::nullopt;
}

// ------------------------------------------------------------------------- construction

TFrmGeraSicom2017::TFrmGeraSicom2017(QWidget* parent)
    : QWidget(parent)
    , m_execucao(this)
{
    setObjectName(QStringLiteral("FrmGeraSicom2017"));
    // Closing deletes the window, and the destructor then detaches it from the run.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gerador de Arquivos Texto (SICOM) 2017"));
    // The pictures' order matters: the legend and the file list take picture i for file state i,
    // and the log grid uses picture 0 for "ERRO" entries and picture 4 for the others.
    m_figurasEstado = { figura(QColor(0xE0, 0x30, 0x30)), figura(QColor(0x30, 0xB0, 0x40)),
        figura(QColor(0xF0, 0xD0, 0x30)), figura(QColor(0xA0, 0xA0, 0xA0)),
        figura(QColor(0xF0, 0x90, 0x20)) };
    MontarJanela();
    // The observer is registered only after MontarJanela, because every callback writes to the
    // widgets it creates.
    m_execucao.DefinirObservador(this);
    FrmGeraSicom2017 = this;
}

TFrmGeraSicom2017::~TFrmGeraSicom2017()
{
    // Detached first, so no callback from the run reaches this window while it is being destroyed.
    m_execucao.DefinirObservador(nullptr);
    // A window built later may have taken over the global pointer; it is left to that window.
    if (FrmGeraSicom2017 == this)
        FrmGeraSicom2017 = nullptr;
}

void TFrmGeraSicom2017::MontarJanela()
{
    auto* layout = new QVBoxLayout(this);
    PageGeral = new QTabWidget(this);
    PageGeral->setObjectName(QStringLiteral("PageGeral"));
    // The addTab calls must stay in the order of the Pagina values.
    PageGeral->addTab(TabPrincipal = MontarPrincipal(), QStringLiteral("Geração de Arquivos"));
    PageGeral->addTab(TabEscolha = MontarEscolha(), QStringLiteral("Escolha os Arquivos"));
    PageGeral->addTab(TabErros = MontarErros(), QStringLiteral("Log de Erros"));
    PageGeral->addTab(TabErroSaldo = MontarErroSaldo(), QStringLiteral("Erros dos Saldos"));
    PageGeral->addTab(TabSQL = MontarSQL(), QStringLiteral("SQL do Arquivo"));
    PageGeral->addTab(TabSolucoes = MontarSolucoes(), QStringLiteral("Soluções"));
    layout->addWidget(PageGeral, 1);

    auto* barra = new QHBoxLayout;
    LabErroIgnorado = new QLabel(this);
    LabErroIgnorado->setObjectName(QStringLiteral("LabErroIgnorado"));
    BtnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    barra->addWidget(LabErroIgnorado, 1);
    barra->addWidget(BtnConfirma);
    barra->addWidget(BtnFechar);
    layout->addLayout(barra);

    connect(BtnConfirma, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
    connect(BtnFechar, &QPushButton::clicked, this, [this] { BtnFecharClick(); });
    auto* atalho = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10), this);
    // The shortcut fires only while the focus is inside this window, and toggles the SQL tab.
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    connect(atalho, &QShortcut::activated, this, [this] { AlternarPaginaSQL(); });
}

QWidget* TFrmGeraSicom2017::MontarPrincipal()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("PainelPrincipal"));
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(cabecalho(QStringLiteral("Gerador de Arquivos Texto (SICOM) 2017"), pagina));

    auto* escolhas = new QGridLayout;
    ComboTipo = new QComboBox(pagina);
    ComboTipo->setObjectName(QStringLiteral("ComboTipo"));
    ComboTipo->addItems({ SUBANEXO_I, SUBANEXO_II });
    ComboTipoENT = new QComboBox(pagina);
    ComboTipoENT->setObjectName(QStringLiteral("ComboTipoENT"));
    // A long entity name is cut in the closed box rather than widening the window.
    ComboTipoENT->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboTipoENT->setMinimumContentsLength(20);
    ComboMes = new QComboBox(pagina);
    ComboMes->setObjectName(QStringLiteral("ComboMes"));
    ComboMes->setMaxVisibleItems(12);
    // Shown while the month list has no current item.
    ComboMes->setPlaceholderText(QStringLiteral("< Sem finalização do Diario >"));
    ComboMes->setToolTip(
        QStringLiteral("Somente Aparecerá os periodos em que foi finalizado o diario.\n\n< Sem "
                       "finalização do Diario > = Necessário entrar no modulo DIARIO e executar a "
                       "rotina Mensal."));
    LabDiario = new QLabel(pagina);
    LabDiario->setObjectName(QStringLiteral("LabDiario"));
    LabDiario->setStyleSheet(QStringLiteral("color: blue; font-style: italic;"));
    edtLocal = NovoCampo(pagina, "edtLocal", CampoTexto(QStringLiteral("Pasta"), 0));
    edtLocal->setReadOnly(true);
    sb = new QToolButton(pagina);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setText(QStringLiteral("..."));
    Button1 = new QPushButton(QStringLiteral("+ Opções"), pagina);
    Button1->setObjectName(QStringLiteral("Button1"));

    PanelOrgao = new QWidget(pagina);
    PanelOrgao->setObjectName(QStringLiteral("PanelOrgao"));
    auto* orgao = new QHBoxLayout(PanelOrgao);
    EdtOrgao = NovoCampo(PanelOrgao, "EdtOrgao", CampoTexto(QStringLiteral("Orgão"), 0));
    EdtUnidade = NovoCampo(PanelOrgao, "EdtUnidade", CampoTexto(QStringLiteral("Unidade"), 0));
    orgao->addWidget(EdtOrgao);
    orgao->addWidget(EdtUnidade);
    // Hidden, but its two fields still carry the organ and unit codes into Escolhas.
    PanelOrgao->hide();

    escolhas->addWidget(new QLabel(QStringLiteral("Tipo de Geração"), pagina), 0, 0);
    escolhas->addWidget(ComboTipo, 0, 1, 1, 2);
    escolhas->addWidget(Button1, 0, 3);
    escolhas->addWidget(new QLabel(QStringLiteral("Entidade"), pagina), 1, 0);
    escolhas->addWidget(ComboTipoENT, 1, 1, 1, 2);
    escolhas->addWidget(new QLabel(QStringLiteral("Mês de Referência"), pagina), 2, 0);
    escolhas->addWidget(ComboMes, 2, 1);
    escolhas->addWidget(LabDiario, 2, 2, 1, 2);
    escolhas->addWidget(new QLabel(QStringLiteral("Local"), pagina), 3, 0);
    escolhas->addWidget(edtLocal, 3, 1, 1, 2);
    escolhas->addWidget(sb, 3, 3, Qt::AlignLeft);
    escolhas->addWidget(PanelOrgao, 4, 1);
    escolhas->setColumnStretch(2, 1);
    layout->addLayout(escolhas);

    lstArqs = new QTreeWidget(pagina);
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    lstArqs->setRootIsDecorated(false);
    lstArqs->setHeaderLabels(
        { QStringLiteral("Arquivo"), QStringLiteral("Tipo de Arquivo"), QStringLiteral("Linhas"),
            QStringLiteral("Data"), QStringLiteral("Tamanho"), QStringLiteral("Status"), QString() });
    lstArqs->header()->setStretchLastSection(true);
    // A minimum section size of 0 lets AjustarColunasArquivos give the untitled column a width of
    // 0.
    lstArqs->header()->setMinimumSectionSize(0);
    AjustarColunasArquivos(lstArqs);
    // eventFilter refits the columns on every resize of the list's viewport.
    lstArqs->viewport()->installEventFilter(this);
    layout->addWidget(lstArqs, 1);

    LabArqATU = new QLabel(QStringLiteral("Arquivo Atual"), pagina);
    LabArqATU->setObjectName(QStringLiteral("LabArqATU"));
    ProgTotal = new QProgressBar(pagina);
    ProgTotal->setObjectName(QStringLiteral("ProgTotal"));
    ProgParcial = new QProgressBar(pagina);
    ProgParcial->setObjectName(QStringLiteral("ProgParcial"));
    LabRegAtu = new QLabel(QStringLiteral("Registro Atual"), pagina);
    LabRegAtu->setObjectName(QStringLiteral("LabRegAtu"));
    for (QProgressBar* barra : { ProgTotal, ProgParcial })
        barra->setValue(0);
    // A long line (a wait's detail, a long path) breaks within the window's width instead of
    // widening the window and pushing its buttons off the screen.
    for (QLabel* rotulo : { LabArqATU, LabRegAtu }) {
        rotulo->setWordWrap(true);
        // An ignored horizontal policy keeps the label's text width out of the window's minimum
        // width.
        rotulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    layout->addWidget(LabArqATU);
    layout->addWidget(ProgTotal);
    layout->addWidget(ProgParcial);
    layout->addWidget(LabRegAtu);

    auto* legenda = new QHBoxLayout;
    auto* estados = new LinhasQueQuebram(12);
    // One entry per file state, five in all, matching the five pictures in m_figurasEstado.
    for (int i = 0; i < 5; ++i) {
        // Each picture with its caption, kept together when the row breaks.
        auto* entrada = new QWidget(pagina);
        auto* par = new QHBoxLayout(entrada);
        par->setContentsMargins(0, 0, 0, 0);
        auto* desenho = new QLabel(entrada);
        desenho->setPixmap(m_figurasEstado[i].pixmap(16, 16));
        par->addWidget(desenho);
        par->addWidget(new QLabel(LegendaEstadoArquivo(EstadoArquivo(i)), entrada));
        estados->addWidget(entrada);
    }
    legenda->addLayout(estados, 1);
    LabContaErros = new QLabel(QStringLiteral("..."), pagina);
    LabContaErros->setObjectName(QStringLiteral("LabContaErros"));
    legenda->addWidget(LabContaErros, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(legenda);

    connect(ComboTipo, &QComboBox::activated, this, [this] { ComboTipoChange(); });
    connect(ComboTipoENT, &QComboBox::activated, this, [this] { ComboTipoENTChange(); });
    // Reloading the list blocks its signals, so only a choice of the user's lands here.
    connect(ComboMes, &QComboBox::currentIndexChanged, this, [this](int indice) {
        bool ok = false;
        // The item's first two characters are read as the month number, so a text starting with
        // "03" gives 3; an index of -1 or a text that is not a month leaves m_mesEscolhido as it
        // was.
        const int mes = indice >= 0 ? ComboMes->itemText(indice).left(2).toInt(&ok) : 0;
        if (ok && mes >= 1 && mes <= 12)
            m_mesEscolhido = mes;
    });
    connect(sb, &QToolButton::clicked, this, [this] { sbClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // On a screen too small for the page (a larger scale), the page scrolls inside the window,
    // which keeps to the room it is given with its buttons in sight.
    auto* rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("TabPrincipal"));
    rolagem->setFrameShape(QFrame::NoFrame);
    // The page grows with the scroll area and scrolls only when the area is smaller than the
    // page's minimum size.
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(pagina);
    return rolagem;
}

QWidget* TFrmGeraSicom2017::MontarEscolha()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabEscolha"));
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(cabecalho(QStringLiteral("Escolha os Arquivos a serem gerados. (Opcional)"), pagina));
    CheckTXT = new QListWidget(pagina);
    CheckTXT->setObjectName(QStringLiteral("CheckTXT"));
    // Items fill a column from top to bottom and go on in a new column, and are laid out again
    // whenever the list is resized.
    CheckTXT->setFlow(QListView::TopToBottom);
    CheckTXT->setWrapping(true);
    CheckTXT->setResizeMode(QListView::Adjust);
    layout->addWidget(CheckTXT, 1);
    auto* aviso = new QLabel(
        QStringLiteral(
            "  Mesmo marcando todos os Arquivos o sistema só irá gerar os que forem referentes ao Tipo "
            "escolhido."),
        pagina);
    aviso->setWordWrap(true);
    layout->addWidget(aviso);
    CheckBoxTXT = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), pagina);
    CheckBoxTXT->setObjectName(QStringLiteral("CheckBoxTXT"));
    // Starts checked, so on the first show every file that is not vetoed is checked.
    CheckBoxTXT->setChecked(true);
    layout->addWidget(CheckBoxTXT);
    connect(CheckBoxTXT, &QCheckBox::clicked, this, [this] { CheckBoxTXTClick(); });

    // The two hidden templates the file list is filled from.
    CheckPPA = new QListWidget(pagina);
    CheckPPA->setObjectName(QStringLiteral("CheckPPA"));
    // The file names of each annex; PreencheEscolheArq copies one of the two lists into CheckTXT.
    CheckPPA->addItems(LinhasArquivos(Anexo::I));
    CheckPPA->hide();
    CheckBal = new QListWidget(pagina);
    CheckBal->setObjectName(QStringLiteral("CheckBal"));
    CheckBal->addItems(LinhasArquivos(Anexo::II));
    CheckBal->hide();
    return pagina;
}

QWidget* TFrmGeraSicom2017::MontarErros()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabErros"));
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(cabecalho(QStringLiteral("Log de Erros"), pagina));
    DBGrid1 = new TGORVDBGridConsulta(pagina);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The status column's cells are painted by DBGrid1DrawColumnCell.
    DBGrid1->SetOnDrawColumnCell([this](QPainter* p, QStyleOptionViewItem& o, const QModelIndex& i) {
        DBGrid1DrawColumnCell(p, o, i);
    });
    // eventFilter uses key releases to show the entry under the cursor after keyboard navigation.
    DBGrid1->installEventFilter(this);
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true); // a title click sorts as ORDENA_GRID does
    connect(DBGrid1, &TGORVDBGridConsulta::cellClicked, this,
        [this](const QModelIndex& indice) { MostrarEntradaNoMemo(indice); });
    // The grid takes three parts of the height and the memo one.
    layout->addWidget(DBGrid1, 3);
    Memo3 = new QPlainTextEdit(pagina);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    layout->addWidget(Memo3, 1);
    return pagina;
}

QWidget* TFrmGeraSicom2017::MontarErroSaldo()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabErroSaldo"));
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(cabecalho(QStringLiteral("Erros dos Saldos"), pagina));
    DBGrid2 = new TGORVDBGridConsulta(pagina);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetPrimeiraLinhaAoOrdenar(true);
    layout->addWidget(DBGrid2, 1);
    return pagina;
}

// The new page is returned through the reference parameter and its memo as the result; the memo's
// key presses go through eventFilter for Ctrl+A.
QPlainTextEdit* TFrmGeraSicom2017::PaginaMemo(QWidget*& pagina, const char* nomePagina, const char* nomeMemo)
{
    pagina = new QWidget;
    pagina->setObjectName(QLatin1String(nomePagina));
    auto* layout = new QVBoxLayout(pagina);
    auto* memo = new QPlainTextEdit(pagina);
    memo->setObjectName(QLatin1String(nomeMemo));
    memo->setReadOnly(true);
    memo->installEventFilter(this);
    layout->addWidget(memo);
    return memo;
}

QWidget* TFrmGeraSicom2017::MontarSQL()
{
    QWidget* pagina;
    Memo1 = PaginaMemo(pagina, "TabSQL", "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return pagina;
}

QWidget* TFrmGeraSicom2017::MontarSolucoes()
{
    QWidget* pagina;
    Memo4 = PaginaMemo(pagina, "TabSolucoes", "Memo4");
    // One line per entry of TextoSolucoes.
    Memo4->setPlainText(TextoSolucoes().join(u'\n'));
    return pagina;
}

// ------------------------------------------------------------------------- opening and closing

void TFrmGeraSicom2017::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    NaPrimeiraExibicao(m_mostrada, [this] { FormShow(); });
}

void TFrmGeraSicom2017::FormShow()
{
    ComboMes->clear();
    const QString pastaDados = CaminhoDBLocal(QStringLiteral("D"));
    // Without the organ-type table the window cannot generate: it warns, sets the state's Fechar
    // flag and closes itself.
    if (!QFileInfo::exists(LocalizarArquivoSemCaixa(pastaDados, TGeraSicom::NomeTipoOrgao))) {
        dialogs().Message(QStringLiteral("Atenção"),
            QStringLiteral(
                "Cadastro de TIPO DE ORGAO ainda não definido.\r\rEntre em Configurações > "
                "\"Municipio/Tipo de Orgão\" para criar a nova tabela de inserção de Códigos e volte a "
                "abrir esta janela."),
            MessageIcon::Warning);
        m_execucao.Estado().Fechar = true;
        // Closed once the showing is over: a window cannot go away inside its own show.
        QTimer::singleShot(0, this, [this] { FecharJanela(); });
        return;
    }
    // The error, balance-error and SQL tabs start hidden; the run's log, Ctrl+F10 or debug mode
    // bring them back.
    for (int pagina : { int(PagErroSaldo), int(PagErros), int(PagSQL) })
        PageGeral->setTabVisible(pagina, false);
    PageGeral->setCurrentIndex(PagPrincipal);
    ComboTipo->setCurrentIndex(1);

    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA "));
    ComboTipoENT->clear();
    // One item per entity, ordered by its number; ComboTipoENTChange and Habilita_MesReferencia
    // read the number back from the item's first four characters.
    for (aux.First(); !aux.Eof(); aux.Next())
        ComboTipoENT->addItem(TextoEntidadeGeracao(aux.FieldByName(QStringLiteral("EMPRESA")).AsInteger(),
            aux.FieldByName(QStringLiteral("NOME")).AsString()));
    aux.Close();

    // LerParametros goes through ComboTipoChange, which rebuilds the file list unchecked, so
    // CheckBoxTXTClick must come after it to apply the master checkbox.
    LerParametros();
    CheckBoxTXTClick();
    if (TExecucaoGeracao::ModoDepuracao())
        PageGeral->setTabVisible(PagSQL, true);
}

void TFrmGeraSicom2017::LerParametros()
{
    const IniFile ini(TExecucaoGeracao::CaminhoParametros());
    const QString secao = TExecucaoGeracao::SecaoParametros;
    edtLocal->setText(ini.ReadString(secao, QStringLiteral("CAMINHO"), QString()));
    EdtOrgao->setText(ini.ReadString(secao, QStringLiteral("EDTORGAO"), QString()));
    EdtUnidade->setText(ini.ReadString(secao, QStringLiteral("EDTUNIDADE"), QString()));
    const int tipo = ini.ReadInteger(secao, QStringLiteral("COMBOTIPO"), 1);
    // Any saved value other than 0 selects Annex II.
    ComboTipo->setCurrentIndex(tipo == 0 ? 0 : 1);
    // The month list runs from January, so the saved index is the month less one.
    m_mesEscolhido = ini.ReadInteger(secao, QStringLiteral("COMBOMES"), 0) + 1;
    // ComboTipoChange resets the entity to the first one and rebuilds the month list, so the saved
    // entity is applied after it.
    ComboTipoChange();
    if (ComboTipo->currentIndex() == 1) {
        const int entidade = ini.ReadInteger(secao, QStringLiteral("COMBOTIPOENT"), 0);
        // A saved index that is no longer in the list, after entities were removed for instance,
        // falls back to the first entity.
        ComboTipoENT->setCurrentIndex(entidade >= 0 && entidade < ComboTipoENT->count() ? entidade : 0);
        ComboTipoENTChange();
    }
}

void TFrmGeraSicom2017::FecharJanela()
{
    // Inside an MDI area the surrounding frame is closed, and this widget closes with it;
    // otherwise the widget closes itself.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->close();
    else
        close();
}

void TFrmGeraSicom2017::closeEvent(QCloseEvent* event)
{
    if (m_execucao.Executando()) {
        // The run still uses this window; it closes once the run has returned.
        m_fecharAoTerminar = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFrmGeraSicom2017::BtnFecharClick()
{
    // The state's Fechar flag is set before closing, whether or not closeEvent then defers the
    // close.
    m_execucao.Estado().Fechar = true;
    FecharJanela();
}

// ------------------------------------------------------------------------- choices

void TFrmGeraSicom2017::ComboTipoChange()
{
    if (ComboTipo->currentIndex() == 1) {
        ComboTipoENT->setEnabled(true);
        ComboTipoENT->setCurrentIndex(ComboTipoENT->count() > 0 ? 0 : -1);
        ComboMes->setEnabled(true);
        {
            // Blocked so that moving the list to its first item does not overwrite the user's
            // m_mesEscolhido through the currentIndexChanged handler.
            const QSignalBlocker semEscolha(ComboMes);
            ComboMes->setCurrentIndex(ComboMes->count() > 0 ? 0 : -1);
        }
        Habilita_MesReferencia();
        EdtOrgao->setEnabled(true);
        EdtUnidade->setEnabled(true);
        // The file list comes from the Annex II template before the entity's organ and unit are
        // loaded.
        PreencheEscolheArq();
        ComboTipoENTChange();
        return;
    }
    LabDiario->clear();
    ComboTipoENT->setEnabled(false);
    // An index of -1 leaves the entity and month texts empty, so Escolhas hands empty texts to the
    // run.
    ComboTipoENT->setCurrentIndex(-1);
    ComboMes->setEnabled(false);
    {
        const QSignalBlocker semEscolha(ComboMes);
        ComboMes->setCurrentIndex(-1);
    }
    EdtOrgao->setEnabled(false);
    EdtOrgao->clear();
    EdtUnidade->setEnabled(false);
    EdtUnidade->clear();
    PreencheEscolheArq();
}

void TFrmGeraSicom2017::ComboTipoENTChange()
{
    const QString texto = ComboTipoENT->currentText();
    if (Empty(texto))
        return;
    bool ok = false;
    // The entity number comes from the text's first four characters, trimmed: "  12" gives 12.
    // Text that does not parse leaves the state and the fields as they were.
    const int codigo = texto.left(4).trimmed().toInt(&ok);
    if (!ok)
        return;
    m_execucao.Estado().CodENTIDADE = QString::number(codigo);
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(SqlOrgaoUnidadeDaEntidade, { codigo });
    // When the entity has no TABEMPRESA row, the organ and unit fields keep their previous values.
    if (!aux.IsEmpty()) {
        EdtOrgao->setText(CodigoOrgaoUnidadeGeracao(aux.FieldByName(QStringLiteral("codorgao")).AsString()));
        EdtUnidade->setText(CodigoOrgaoUnidadeGeracao(aux.FieldByName(QStringLiteral("codunid")).AsString()));
    }
    Habilita_MesReferencia();
    aux.Close();
}

void TFrmGeraSicom2017::Habilita_MesReferencia()
{
    const QString texto = ComboTipoENT->currentText();
    // Empty entity text: a message and an empty month list, so Escolhas then hands no month to the
    // run.
    if (Empty(texto)) {
        // Without an entity there is no month to offer, and so no run can start.
        dialogs().Message(QCoreApplication::applicationName(), QStringLiteral("Entidade Não Identificada!"),
            MessageIcon::None);
        ComboMes->clear();
        return;
    }
    bool ok = false;
    const int codigo = texto.left(4).trimmed().toInt(&ok);
    if (!ok)
        return;
    m_execucao.Estado().CodENTIDADE = QString::number(codigo);

    SqlDataSet& aux = DM->CdsAux2;
    aux.Close();
    aux.Open(SqlMesDaTrava, { codigo });
    // No row, or a null TRAVA, gives month 0, which offers only the "no journal closing" item.
    const int mes = aux.IsEmpty() ? 0 : aux.FieldByName(QStringLiteral("MES")).AsInteger();
    const QDate trava = aux.IsEmpty() ? QDate() : aux.FieldByName(QStringLiteral("TRAVA")).AsDate();
    aux.Close();

    // Held until the method returns, so clearing and reloading the list never overwrite
    // m_mesEscolhido.
    const QSignalBlocker semEscolha(ComboMes);
    ComboMes->clear();
    if (mes <= 0) {
        LabDiario->clear();
        ComboMes->addItem(TExecucaoGeracao::SemFinalizacaoDiario);
        ComboMes->setCurrentIndex(0);
        return;
    }
    LabDiario->setText(
        QStringLiteral("Diario finalizado em \"") + trava.toString(QStringLiteral("dd/MM/yyyy")) + u'"');
    // At most twelve months; with the journal locked in May, January to May are offered, a saved
    // month of 3 selects index 2, and a saved month of 7 selects January.
    const int meses = qMin(mes, 12);
    ComboMes->addItems(LinhasMeses().mid(0, meses));
    // The chosen month stays while the journal is closed up to it; past the lock the list
    // starts again from January, and the choice comes back with an entity locked later.
    ComboMes->setCurrentIndex(m_mesEscolhido >= 1 && m_mesEscolhido <= meses ? m_mesEscolhido - 1 : 0);
    ComboMes->update();
}

void TFrmGeraSicom2017::PreencheEscolheArq()
{
    CheckTXT->clear();
    // Index 0 (Annex I) copies CheckPPA; any other index copies CheckBal.
    QListWidget* modelo = ComboTipo->currentIndex() == 0 ? CheckPPA : CheckBal;
    for (int i = 0; i < modelo->count(); ++i) {
        auto* item = new QListWidgetItem(modelo->item(i)->text(), CheckTXT);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // Every item starts unchecked; CheckBoxTXTClick then applies the master checkbox and the
        // vetoes.
        item->setCheckState(Qt::Unchecked);
    }
    CheckBoxTXTClick();
}

void TFrmGeraSicom2017::CheckBoxTXTClick()
{
    const bool marcar = CheckBoxTXT->isChecked();
    for (int i = 0; i < CheckTXT->count(); ++i) {
        QListWidgetItem* item = CheckTXT->item(i);
        // A vetoed file is unchecked and can no longer be checked; it stays that way until
        // PreencheEscolheArq rebuilds the list.
        if (ArquivoVetado(item->text())) {
            item->setCheckState(Qt::Unchecked);
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
        } else {
            item->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TFrmGeraSicom2017::sbClick()
{
    const QString pasta = dialogs().ChooseFolder(QStringLiteral("Local"), edtLocal->text());
    if (pasta.isEmpty())
        return;
    // Native separators and a trailing separator: a chosen "C:/Sicom" becomes "C:\Sicom\" on
    // Windows.
    QString local = QDir::toNativeSeparators(pasta);
    if (!local.endsWith(QDir::separator()))
        local += QDir::separator();
    // The run saves the folder in TCEMSPARAM.INI: a name the file cannot hold is not taken.
    const QString motivo = TExecucaoGeracao::MotivoRecusaPasta(local);
    if (!motivo.isEmpty()) {
        dialogs().Warning(
            motivo + QStringLiteral("\r\rEscolha ou crie outra pasta."), QStringLiteral("Atenção"));
        return;
    }
    edtLocal->setText(local);
}

void TFrmGeraSicom2017::Button1Click()
{
    // Modal, and destroyed when the method returns.
    TFrmOpcoes opcoes(this);
    opcoes.exec();
}

void TFrmGeraSicom2017::AlternarPaginaSQL()
{
    // Ctrl+F10 hides a visible SQL tab and returns to the main page, or shows a hidden one.
    if (PageGeral->isTabVisible(PagSQL)) {
        PageGeral->setTabVisible(PagSQL, false);
        PageGeral->setCurrentIndex(PagPrincipal);
        return;
    }
    PageGeral->setTabVisible(PagSQL, true);
    PageGeral->setCurrentIndex(PagErroSaldo);
}

bool TFrmGeraSicom2017::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((objeto == Memo1 || objeto == Memo4) && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Only Ctrl with no other modifier selects the memo's whole text, and the key press is
        // consumed.
        if (tecla->key() == Qt::Key_A && tecla->modifiers() == Qt::ControlModifier) {
            static_cast<QPlainTextEdit*>(objeto)->selectAll();
            return true;
        }
    }
    // The key release is not consumed; it only updates the memo with the current row after
    // navigation.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyRelease)
        MostrarEntradaNoMemo(DBGrid1->currentIndex());
    if (lstArqs && objeto == lstArqs->viewport() && evento->type() == QEvent::Resize)
        AjustarColunasArquivos(lstArqs);
    // Apart from Ctrl+A, every event still reaches its target.
    return QWidget::eventFilter(objeto, evento);
}

// The whole entry, whichever of its cells was chosen: the grid's columns show only the start of
// a description or a hint, and the hint is what the user acts on.
void TFrmGeraSicom2017::MostrarEntradaNoMemo(const QModelIndex& indice)
{
    DataSetModel* modelo = DBGrid1->Model();
    if (!indice.isValid() || !modelo)
        return;
    const auto valor = [&](const char* campo) {
        // The column is found by field name, so a field the grid does not show gives an empty
        // text.
        const int coluna = modelo->columnOfField(QLatin1String(campo));
        return coluna < 0 ? QString() : indice.siblingAtColumn(coluna).data(Qt::DisplayRole).toString();
    };
    Memo3->setPlainText(
        QStringLiteral("Arquivo: %1    Campo: %2    Nrº Linha: %3\n\nDescrição do Erro:\n%4\n\n"
                       "Como Resolver:\n%5")
            .arg(valor("TIPOARQUIVO"), valor("ARQUIVO"), valor("REGISTRO"), valor("DESCRICAO"),
                valor("RESOLVER")));
}

void TFrmGeraSicom2017::DBGrid1DrawColumnCell(
    QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index)
{
    DataSetModel* modelo = DBGrid1->Model();
    // Only the cells of the dataset's first field are painted here.
    if (!modelo || modelo->fieldOfColumn(index.column()) != 0)
        return;
    // An "ERRO" entry gets picture 0 and any other entry picture 4, drawn 15 px from the cell's
    // left edge over the grid's background colour.
    const bool erro = index.data(Qt::DisplayRole).toString() == QLatin1String("ERRO");
    painter->fillRect(option.rect, DBGrid1->CorFundoCelula(index));
    const QIcon& icone = m_figurasEstado[erro ? 0 : 4];
    painter->drawPixmap(option.rect.left() + 15, option.rect.top(), icone.pixmap(16, 16));
}

// ------------------------------------------------------------------------- the run

EscolhasGeracao TFrmGeraSicom2017::Escolhas() const
{
    // A copy taken when the run starts; an index of -1 gives an empty text.
    EscolhasGeracao escolhas;
    escolhas.IndiceTipo = ComboTipo->currentIndex();
    escolhas.TextoTipo = ComboTipo->currentText();
    escolhas.Local = edtLocal->text();
    escolhas.Orgao = EdtOrgao->text();
    escolhas.Unidade = EdtUnidade->text();
    escolhas.IndiceMes = ComboMes->currentIndex();
    escolhas.TextoMes = ComboMes->currentIndex() >= 0 ? ComboMes->currentText() : QString();
    escolhas.IndiceEntidade = ComboTipoENT->currentIndex();
    escolhas.TextoEntidade = ComboTipoENT->currentIndex() >= 0 ? ComboTipoENT->currentText() : QString();
    return escolhas;
}

void TFrmGeraSicom2017::SincronizarListaArquivos()
{
    EstadoGeracao& estado = m_execucao.Estado();
    estado.CheckTXT.clear();
    for (int i = 0; i < CheckTXT->count(); ++i) {
        const QListWidgetItem* item = CheckTXT->item(i);
        // Each entry carries the file's text, whether it is checked, and whether it is enabled;
        // vetoed files are the disabled ones.
        estado.CheckTXT.append(
            { item->text(), item->checkState() == Qt::Checked, bool(item->flags() & Qt::ItemIsEnabled) });
    }
    estado.CheckBoxTXT = CheckBoxTXT->isChecked();
}

void TFrmGeraSicom2017::BtnConfirmaClick()
{
    // processEvents runs during the run and can deliver a second click; it is ignored.
    if (m_execucao.Executando())
        return;
    SincronizarListaArquivos();
    // The throttle counts from here, so the first PermitirRepintura of the run waits the full 50
    // ms.
    m_ultimaPintura.start();
    // While files are written only "Fechar" stays live: changing the entity, the month or the
    // file list would change what the run is reading.
    QList<QWidget*> desabilitados;
    for (QWidget* entrada : std::initializer_list<QWidget*> { ComboTipo, ComboTipoENT, ComboMes, edtLocal, sb,
             EdtOrgao, EdtUnidade, Button1, CheckTXT, CheckBoxTXT, BtnConfirma })
        if (entrada && entrada->isEnabled()) {
            entrada->setEnabled(false);
            desabilitados.append(entrada);
        }
    // The guard re-enables the inputs on every way out, including after a handled exception.
    const auto reabilitar = qScopeGuard([&] {
        for (QWidget* entrada : std::as_const(desabilitados))
            entrada->setEnabled(true);
    });
    // The bars of the last run are no news while this one checks and waits before writing.
    m_progressoPendente = ProgressoGeracao();
    for (QProgressBar* barra : { ProgTotal, ProgParcial }) {
        barra->setRange(0, 1);
        barra->setValue(0);
    }
    try {
        m_execucao.BtnConfirmaClick(Escolhas());
    } catch (const std::exception& erro) {
        // The last recorded progress and log are shown before the error is reported; the second
        // AplicarPendencias below then finds nothing pending.
        AplicarPendencias();
        TratarExcecao(erro);
    }
    AplicarPendencias();
    // Out of a run the log grid follows its dataset at once again (sorting, for one).
    if (DataSetModel* modelo = DBGrid1->Model())
        modelo->setDeferredChanges(false);
    // The close that closeEvent deferred during the run happens after this slot has returned.
    if (m_fecharAoTerminar)
        QTimer::singleShot(0, this, [this] { FecharJanela(); });
}

void TFrmGeraSicom2017::FocarTipo()
{
    ComboTipo->setFocus();
}

void TFrmGeraSicom2017::EscolherPasta()
{
    // The same folder choice as the "..." button.
    sbClick();
}

void TFrmGeraSicom2017::HabilitarConfirmar(bool habilitado)
{
    BtnConfirma->setEnabled(habilitado);
}

void TFrmGeraSicom2017::HabilitarFocarMes()
{
    ComboMes->setEnabled(true);
    ComboMes->setFocus();
}

void TFrmGeraSicom2017::FocarEntidade()
{
    ComboTipoENT->setFocus();
}

void TFrmGeraSicom2017::LimparOrgaoUnidade()
{
    EdtOrgao->clear();
    EdtUnidade->clear();
}

void TFrmGeraSicom2017::IniciarPaginas()
{
    PageGeral->setCurrentIndex(PagPrincipal);
    Memo1->clear();
    // The log grid follows the run's entries, refreshed with the rest of the window (at most
    // every ~50 ms), not once per entry.
    LigarGradeLog()->setDeferredChanges(true);
    // Log news recorded before this point is not applied to the new run's grid.
    m_logPendente = false;
    Memo3->clear();
}

DataSetModel* TFrmGeraSicom2017::LigarGradeLog()
{
    // Binds the grid to the run's log dataset again on each call, then applies the titles and
    // widths.
    DataSetModel* modelo = DBGrid1->SetDataSet(&m_execucao.Gera().CdsLog());
    modelo->setColumnTitle(QStringLiteral("STATUS"), QStringLiteral("STATUS"));
    modelo->setColumnTitle(QStringLiteral("TIPOARQUIVO"), QStringLiteral("Arquivo"));
    modelo->setColumnTitle(QStringLiteral("ARQUIVO"), QStringLiteral("Campo"));
    modelo->setColumnTitle(QStringLiteral("REGISTRO"), QStringLiteral("Nrº Linha"));
    modelo->setColumnTitle(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Erro"));
    modelo->setColumnTitle(QStringLiteral("RESOLVER"), QStringLiteral("Como Resolver"));
    modelo->setColumnTitle(QStringLiteral("DATA"), QStringLiteral("Data de Geração"));
    modelo->setColumnTitle(QStringLiteral("HORA"), QStringLiteral("Hora"));
    // A column is never narrower than its head.
    QHeaderView* cabecalho = DBGrid1->horizontalHeader();
    const QFontMetrics medida = cabecalho->fontMetrics();
    for (int c = 0; c < modelo->columnCount(); ++c) {
        // Each column is at least its heading's width plus 24 px; wider columns keep their width.
        const int cabe = medida.horizontalAdvance(modelo->headerData(c, Qt::Horizontal).toString()) + 24;
        if (DBGrid1->columnWidth(c) < cabe)
            DBGrid1->setColumnWidth(c, cabe);
    }
    // The description and the hint share the width the other columns leave, so that as much of
    // them shows as the window allows.
    for (const char* campo : { "DESCRICAO", "RESOLVER" })
        if (const int c = modelo->columnOfField(QLatin1String(campo)); c >= 0)
            cabecalho->setSectionResizeMode(c, QHeaderView::Stretch);
    return modelo;
}

void TFrmGeraSicom2017::MostrarLogErros()
{
    PageGeral->setTabVisible(PagErros, true);
    LigarGradeLog();
    m_logPendente = false;
    SelecionarPrimeiraEntradaLog();
    PageGeral->setCurrentIndex(PagErros);
}

void TFrmGeraSicom2017::SelecionarPrimeiraEntradaLog()
{
    // The dataset moves to its first record and the grid's first row becomes current, with its
    // entry shown in the memo.
    ClientDataSet& log = m_execucao.Gera().CdsLog();
    if (log.Active())
        log.First();
    if (DBGrid1->model() && DBGrid1->model()->rowCount() > 0) {
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, 0));
        MostrarEntradaNoMemo(DBGrid1->currentIndex());
    }
}

void TFrmGeraSicom2017::ErrosSaldosCarregados()
{
    DataSetModel* modelo = DBGrid2->SetDataSet(&m_execucao.Gera().CdsFR);
    // Only these fields are shown, in this order, three of them with shortened titles.
    modelo->setColumns({ QStringLiteral("BANCO"), QStringLiteral("AGENCIA"), QStringLiteral("CONTA"),
        QStringLiteral("DIGVERIF"), QStringLiteral("TIPOCONTA"), QStringLiteral("TIPO"),
        QStringLiteral("FONTERECURSO"), QStringLiteral("CTB"), QStringLiteral("EXT"), QStringLiteral("AEX"),
        QStringLiteral("REC"), QStringLiteral("ARE"), QStringLiteral("OPS"), QStringLiteral("AOP"),
        QStringLiteral("TRB"), QStringLiteral("TFR"), QStringLiteral("ERRO") });
    modelo->setColumnTitle(QStringLiteral("DIGVERIF"), QStringLiteral("DF"));
    modelo->setColumnTitle(QStringLiteral("TIPOCONTA"), QStringLiteral("TC"));
    modelo->setColumnTitle(QStringLiteral("FONTERECURSO"), QStringLiteral("FR"));
    // Only the CTB and ERRO columns are painted here, each with its own background and the cell's
    // text; the lambda keeps the model pointer this call received.
    DBGrid2->SetOnDrawColumnCell([modelo](QPainter* p, QStyleOptionViewItem& o, const QModelIndex& i) {
        const int campo = modelo->fieldOfColumn(i.column());
        if (campo < 0)
            return;
        const QString nome = modelo->dataSet()->FieldDefs().at(campo).name;
        if (nome == QLatin1String("CTB") || nome == QLatin1String("ERRO")) {
            p->fillRect(
                o.rect, nome == QLatin1String("CTB") ? QColor(0xA6, 0xCA, 0xF0) : QColor(0x00, 0xFF, 0xFF));
            p->drawText(o.rect.adjusted(2, 0, -2, 0), int(o.displayAlignment), i.data().toString());
        }
    });
}

void TFrmGeraSicom2017::MostrarAnalise(const QStringList& linhas)
{
    TFrmAnalise analise(this);
    analise.AdicionarLinhas(linhas);
    const EstadoGeracao& estado = m_execucao.Estado();
    analise.DefinirRemessa({ estado.CodENTIDADE.toInt(), estado.Exerc.toInt(),
        estado.TipoAnexo == Anexo::I ? 0 : estado.Mes.toInt() });
    // Modal; the dialog lives on the stack and is destroyed when this method returns.
    analise.exec();
}

void TFrmGeraSicom2017::DefinirTitulo(const QString& titulo)
{
    setWindowTitle(titulo);
}

void TFrmGeraSicom2017::Repintar()
{
    AplicarPendencias();
    // Unlike PermitirRepintura, this refreshes at once, without the 50 ms throttle.
    QCoreApplication::processEvents();
}

// ------------------------------------------------------------------------- progress display

void TFrmGeraSicom2017::PreencherLinha(QTreeWidgetItem* item, const LinhaListaArquivo& linha)
{
    const QStringList colunas
        = { linha.Arquivo, linha.TipoArquivo, linha.Linhas, linha.Data, linha.Tamanho, linha.Status };
    for (int i = 0; i < colunas.size(); ++i)
        item->setText(i, colunas[i]);
    for (int i = 1; i <= 3; ++i)
        item->setTextAlignment(i, Qt::AlignCenter);
    item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(5, Qt::AlignCenter);
    // A state with no picture gets an empty icon.
    item->setIcon(0, m_figurasEstado.value(int(linha.Estado)));
    const std::optional<QColor> cor = CorLinhaArquivo(colunas.mid(1));
    for (int i = 0; i < lstArqs->columnCount(); ++i)
        item->setBackground(i, cor ? QBrush(*cor) : QBrush());
}

void TFrmGeraSicom2017::LinhaArquivoAdicionada(int /*indice*/, const LinhaListaArquivo& linha)
{
    auto* item = new QTreeWidgetItem(lstArqs);
    PreencherLinha(item, linha);
    // The newest row is scrolled into sight.
    lstArqs->scrollToItem(item);
}

void TFrmGeraSicom2017::LinhaArquivoAlterada(int indice, const LinhaListaArquivo& linha)
{
    // An index with no row is ignored.
    if (QTreeWidgetItem* item = lstArqs->topLevelItem(indice))
        PreencherLinha(item, linha);
}

void TFrmGeraSicom2017::ListaArquivosLimpa()
{
    lstArqs->clear();
}

void TFrmGeraSicom2017::RotulosAlterados(const QString& arquivoAtual, const QString& registroAtual)
{
    // The observer methods below only record the news; the labels change when AplicarPendencias
    // next runs.
    m_rotuloArquivo = arquivoAtual;
    m_rotuloRegistro = registroAtual;
    m_pendente = true;
}

void TFrmGeraSicom2017::ProgressoAlterado(const ProgressoGeracao& progresso)
{
    m_progressoPendente = progresso;
    m_pendente = true;
}

void TFrmGeraSicom2017::ConsultaExecutada(const QString& eco)
{
    // The SQL echo goes to the memo at once, outside the deferred refresh.
    Memo1->appendPlainText(eco);
}

void TFrmGeraSicom2017::ContadoresLogAlterados(const QString& contaErros, const QString& errosIgnorados)
{
    m_contaErros = contaErros;
    m_errosIgnorados = errosIgnorados;
    m_pendente = true;
}

void TFrmGeraSicom2017::EntradaLogAdicionada(int /*linhaLog*/)
{
    m_logPendente = true;
    m_pendente = true;
}

void TFrmGeraSicom2017::AplicarPendencias()
{
    // Nothing recorded since the last refresh: no widget is touched.
    if (!m_pendente)
        return;
    m_pendente = false;
    if (m_logPendente) {
        m_logPendente = false;
        // The page shows up with the first entry, so the user can read them during the run.
        PageGeral->setTabVisible(PagErros, true);
        if (DataSetModel* modelo = DBGrid1->Model())
            modelo->applyDeferredChanges();
    }
    LabArqATU->setText(m_rotuloArquivo);
    LabRegAtu->setText(m_rotuloRegistro);
    LabContaErros->setText(m_contaErros);
    LabErroIgnorado->setText(m_errosIgnorados);
    // Each bar keeps a maximum of at least 1, so a reported maximum of 0 shows an empty bar with
    // range 0..1; a position past the maximum shows a full bar.
    ProgTotal->setMaximum(qMax(1, m_progressoPendente.TotalMaximo));
    ProgTotal->setValue(qMin(m_progressoPendente.TotalPosicao, ProgTotal->maximum()));
    ProgParcial->setMaximum(qMax(1, m_progressoPendente.ParcialMaximo));
    ProgParcial->setValue(qMin(m_progressoPendente.ParcialPosicao, ProgParcial->maximum()));
}

void TFrmGeraSicom2017::PermitirRepintura()
{
    // Called per row: the widgets are updated and events handled at most every ~50 ms.
    if (m_ultimaPintura.isValid() && m_ultimaPintura.elapsed() < IntervaloPintura)
        return;
    // A timer never started (isValid false) lets the first call through; each refresh restarts it.
    m_ultimaPintura.start();
    AplicarPendencias();
    QCoreApplication::processEvents();
}

} // namespace sicom
