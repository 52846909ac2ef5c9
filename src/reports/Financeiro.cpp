/*
 * A dialog that asks for a month, a scope (consolidated, one entity or a group), an optional
 * application-code pair and whether reserve commitments count, then prints the financial trial
 * balance. Gerar checks the inputs and fills an EscopoBalancete and a Cabecalho. It then has
 * MontarBalancete build the revenue and expense rows while it advances the first progress bar, and
 * Montar turns those rows into a ReportDocument. Criar lays the page out as a one-row master whose
 * detail holds two side-by-side subreports from CriarLado, one per side, each grouping its rows on
 * three heading levels. The signatures, the signature date and the footer-date choice come from
 * the catalog window when there is one.
 */
#include "reports/Financeiro.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/LocalizaVinculo.h"
#include "core/ui/NavegacaoCampos.h"
#include "core/ui/UPesquisar.h"
#include "core/ui/uAppException.h"
#include "reports/CamposEscopo.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPreview.h"
#include "reports/UAnexos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

// Budget revenue lines whose level-two title is missing from the revenue table: the chart holds it
// at full length, the code's first two characters followed by zeros ("1100.00.00.00").
SICOM_SQL(SqlTitulosReceitaAusentes,
    "SELECT DISTINCT SUBSTRING(F.CODRE FROM 1 FOR 2) || '00.00.00.00' AS CODRE FROM RECDIS F "
    "WHERE COALESCE(F.EXTRA, 'N') = 'N' AND F.CODRE IS NOT NULL AND NOT EXISTS "
    "(SELECT 1 FROM RECTAB T WHERE T.CODRE = SUBSTRING(F.CODRE FROM 1 FOR 2) || '00.00.00.00') ORDER BY 1");
// NOME is the name shown beside the code. MNOME is compared with "T" in Gerar to decide whether
// the second title is printed.
SICOM_SQL(SqlFinanceiroEmpresa, "SELECT NOME, MNOME FROM TABEMPRESA WHERE EMPRESA = ?");
SICOM_SQL(SqlFinanceiroGrupo, "SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = ?");
SICOM_SQL(SqlFinanceiroPesquisaEmpresa, "SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
SICOM_SQL(SqlFinanceiroPesquisaGrupo, "SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO ORDER BY GRUPO");

// The title used for every warning and message this window shows.
const QString kAviso = QString::fromUtf8(TFrmFinanceiro::TituloAviso);

// One side of the page: groups GRUPO, GRUPO2, GRUPO3 with their sums in the header, code, name,
// month and total, and the side's total.
std::shared_ptr<Report> CriarLado(
    std::shared_ptr<const LinhasBalancete> linhas, double largura, const QString& rotuloTotal, bool receita)
{
    auto lado = std::make_shared<Report>();
    lado->rows = std::move(linhas);
    // The amounts take the last 50 mm of a side. The month column starts at largura - 50 and the
    // total at largura - 25, each 24.5 mm wide, leaving 0.5 mm between them and at the right edge.
    const double colMes = largura - 50;
    const double colTotal = largura - 25;
    const QString campos[3] = { QStringLiteral("GRUPO"), QStringLiteral("GRUPO2"), QStringLiteral("GRUPO3") };

    // Adds the MES and TOTAL sums for one group level to a band. i selects the column: 0 for MES,
    // 1 for TOTAL.
    auto somas = [&](ReportBand& band, int nivel, bool negrito) {
        int i = 0;
        for (const QString& campo : { QStringLiteral("MES"), QStringLiteral("TOTAL") }) {
            ReportSum soma;
            soma.field = campo;
            soma.groupLevel = nivel;
            band.AddSum(QRectF(i == 0 ? colMes : colTotal, 0.5, 24.5, 4), soma, kMascaraDinheiro)
                .Named(QStringLiteral("Soma") + campo)
                .Font(7, negrito)
                .Align(Qt::AlignRight | Qt::AlignVCenter);
            ++i;
        }
    };
    // Level 0 is the outermost group, GRUPO. Each deeper heading is indented 2 mm more, at 0, 2
    // and 4 mm.
    for (int nivel = 0; nivel < 3; ++nivel) {
        const QString campo = campos[nivel];
        ReportGroup& grupo = lado->AddGroup(campo);
        grupo.header.height = 5;
        // A long heading ("TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS") breaks into lines.
        grupo.header.AddField(QRectF(nivel * 2.0, 0.5, colMes - nivel * 2.0 - 1, 4), campo)
            .Named(QStringLiteral("ppCabecalho") + campo)
            .Font(7, true)
            .Memo();
        somas(grupo.header, nivel, true);
        // A heading is hidden when its value is empty or equals TextoBalancete::Movimento, so its
        // sums are hidden along with it.
        grupo.header.beforePrint = [campo](BandPrint& print) {
            const QString valor = print.context.Value(campo).toString();
            print.visible = !valor.isEmpty() && valor != TextoBalancete::Movimento;
        };
        // Only the outermost group gets a footer, captioned "Total " followed by the group's
        // value.
        if (nivel == 0) {
            grupo.footer.height = 5;
            grupo.footer
                .AddComputed(QRectF(0, 0.5, colMes - 1, 4),
                    [campo](const ReportContext& context) {
                        return QStringLiteral("Total ") + context.Value(campo).toString();
                    })
                .Named(QStringLiteral("ppRodapeGRUPO"))
                .Font(7, true);
            // The expense side's footer carries the caption alone.
            if (receita)
                somas(grupo.footer, nivel, true);
            // The footer follows the same visibility rule as its header, so a hidden heading never
            // gets a total line.
            grupo.footer.beforePrint = [campo](BandPrint& print) {
                const QString valor = print.context.Value(campo).toString();
                print.visible = !valor.isEmpty() && valor != TextoBalancete::Movimento;
            };
        }
    }
    // A millimetre under every row, so that a name broken into lines never reads as one row with the
    // next (a zero line right under a two-line name did).
    lado->detail.height = 5;
    // Budget revenue shows the first two characters of its level code, however long the chart's
    // codes are; names break into lines rather than run into the amounts.
    lado->detail
        .AddComputed(QRectF(2, 0, 12, 4),
            [receita](const ReportContext& context) {
                const QString codigo = context.Text(QStringLiteral("CODIGO"));
                // Example: a revenue row whose GRUPO2 is the budget text, with code
                // "1100.00.00.00", prints "11". Expense rows and other revenue rows print the full
                // code.
                return receita
                        && context.Value(QStringLiteral("GRUPO2")).toString() == TextoBalancete::Orcamentaria
                    ? codigo.left(2)
                    : codigo;
            })
        .Named(QStringLiteral("DbCodigo"))
        .Font(7);
    lado->detail.AddField(QRectF(14, 0, colMes - 15, 4), QStringLiteral("NOME"))
        .Named(QStringLiteral("DbNome"))
        .Font(7)
        .Memo();
    // BlankWhenZero leaves the cell empty for a zero amount, in both amount columns.
    lado->detail.AddField(QRectF(colMes, 0, 24.5, 4), QStringLiteral("MES"), kMascaraDinheiro)
        .Named(QStringLiteral("DbMES"))
        .Font(7)
        .BlankWhenZero()
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    lado->detail.AddField(QRectF(colTotal, 0, 24.5, 4), QStringLiteral("TOTAL"), kMascaraDinheiro)
        .Named(QStringLiteral("DbTOTAL"))
        .Font(7)
        .BlankWhenZero()
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    // The millimetre under the row, kept under a name that grew.
    lado->detail.AddLabel(QRectF(14, 4, 1, 1), QString()).Named(QStringLiteral("DbEspaco"));

    // The side's summary draws a rule and its two totals. These sums are set without a groupLevel,
    // unlike the sums in the group bands.
    lado->summary.height = 6;
    lado->summary.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.3);
    lado->summary.AddLabel(QRectF(0, 1, colMes - 1, 4.5), rotuloTotal)
        .Named(QStringLiteral("ppTotal"))
        .Font(7, true);
    int i = 0;
    for (const QString& campo : { QStringLiteral("MES"), QStringLiteral("TOTAL") }) {
        ReportSum soma;
        soma.field = campo;
        lado->summary.AddSum(QRectF(i == 0 ? colMes : colTotal, 1, 24.5, 4.5), soma, kMascaraDinheiro)
            .Named(QStringLiteral("Total") + campo)
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
        ++i;
    }
    return lado;
}

} // namespace

// With no parent given, the catalog window becomes the parent. The order of the calls sets the
// vertical layout, and signals are connected only once every widget they use exists.
TFrmFinanceiro::TFrmFinanceiro(TFrmAnexos* catalogo, QWidget* parent)
    : QDialog(parent ? parent : catalogo)
    , m_catalogo(catalogo)
{
    setWindowTitle(QStringLiteral("Financeiro"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(MontarMes());
    raiz->addWidget(MontarEntidade());
    CkVinculo = new QCheckBox(QStringLiteral("Especificar vinculo"), this);
    raiz->addWidget(CkVinculo);
    raiz->addWidget(MontarVinculo());
    raiz->addWidget(MontarReserva());

    EV = new QProgressBar(this);
    Ev2 = new QProgressBar(this);
    // EV shows MontarBalancete's step on a 0 to 100 scale. Ev2 gets its range only after the
    // balance has been built.
    EV->setRange(0, 100);
    EV->setValue(0);
    Ev2->setValue(0);
    raiz->addWidget(EV);
    raiz->addWidget(Ev2);
    raiz->addLayout(MontarBotoes());
    LigarSinais();

    // The month starts from the catalog's current selection whenever a catalog exists.
    if (m_catalogo)
        EdtMes->setCurrentIndex(m_catalogo->EdtMes->currentIndex());
    // Both handlers run once so the panels match the starting choices. Consolidated shows no code
    // line, and the unchecked box hides the application-code panel.
    REntidadeClick();
    CkVinculoClick();
}

QGroupBox* TFrmFinanceiro::MontarMes()
{
    auto* gbMes = new QGroupBox(QStringLiteral("Mês"), this);
    auto* layoutMes = new QHBoxLayout(gbMes);
    EdtMes = new QComboBox(gbMes);
    EdtMes->addItems(TFrmAnexos::LinhasMeses());
    layoutMes->addWidget(EdtMes);
    return gbMes;
}

// Consolidated, one entity or a group, with the code lines of the last two.
QGroupBox* TFrmFinanceiro::MontarEntidade()
{
    REntidade = new QGroupBox(QStringLiteral("Entidade"), this);
    auto* layoutEntidade = new QVBoxLayout(REntidade);
    auto* opcoes = new QHBoxLayout();
    RbConsolidado = new QRadioButton(QStringLiteral("Consolidado"), REntidade);
    RbEntidade = new QRadioButton(QStringLiteral("Entidade"), REntidade);
    RbGrupo = new QRadioButton(QStringLiteral("Grupo"), REntidade);
    RbConsolidado->setChecked(true);
    for (QRadioButton* botao : { RbConsolidado, RbEntidade, RbGrupo }) {
        opcoes->addWidget(botao);
        // Only the button being turned on runs the handler, so a change of choice runs it once and
        // not twice.
        connect(botao, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                REntidadeClick();
        });
    }
    layoutEntidade->addLayout(opcoes);
    // Builds one code line and hands its widgets back through the pointers. The code field takes
    // at most nine digits.
    auto painel = [this](QWidget** pn, QLineEdit** edit, QToolButton** busca, QLabel** nome) {
        *pn = new QWidget(REntidade);
        auto* linha = new QHBoxLayout(*pn);
        linha->setContentsMargins(0, 0, 0, 0);
        *edit = NovoCampo(*pn, "", CampoDigitos(QString(), 9));
        (*edit)->setMaximumWidth(70);
        *busca = new QToolButton(*pn);
        (*busca)->setText(QStringLiteral("..."));
        *nome = new QLabel(*pn);
        linha->addWidget(*edit);
        linha->addWidget(*busca);
        linha->addWidget(*nome, 1);
    };
    painel(&PnEntidade, &EdtEntidade, &SpEntidade, &LbEntidade);
    painel(&PnGrupo, &EdtGrupo, &SpGrupo, &LbGrupo);
    layoutEntidade->addWidget(PnEntidade);
    layoutEntidade->addWidget(PnGrupo);
    return REntidade;
}

// The application code that "Especificar vinculo" asks for.
QWidget* TFrmFinanceiro::MontarVinculo()
{
    PnVinculo = new QWidget(this);
    auto* layoutVinculo = new QGridLayout(PnVinculo);
    // Both fields take at most three digits and name "Vínculo" when they refuse a text.
    editvincpre = NovoCampo(PnVinculo, "editvincpre", CampoDigitos(QStringLiteral("Vínculo"), 3));
    editvinccod = NovoCampo(PnVinculo, "editvinccod", CampoDigitos(QStringLiteral("Vínculo"), 3));
    editvincpre->setMaximumWidth(50);
    editvinccod->setMaximumWidth(50);
    BtnVinculo = new QToolButton(PnVinculo);
    BtnVinculo->setText(QStringLiteral("..."));
    LbVinGrupo = new QLabel(PnVinculo);
    LbVinCodigo = new QLabel(PnVinculo);
    layoutVinculo->addWidget(new QLabel(QStringLiteral("Grupo:"), PnVinculo), 0, 0);
    layoutVinculo->addWidget(editvincpre, 0, 1);
    // The look-up button sits only on the group row; the code row leaves column 2 empty.
    layoutVinculo->addWidget(BtnVinculo, 0, 2);
    layoutVinculo->addWidget(LbVinGrupo, 0, 3);
    layoutVinculo->addWidget(new QLabel(QStringLiteral("Código:"), PnVinculo), 1, 0);
    layoutVinculo->addWidget(editvinccod, 1, 1);
    layoutVinculo->addWidget(LbVinCodigo, 1, 3);
    layoutVinculo->setColumnStretch(3, 1);
    return PnVinculo;
}

QGroupBox* TFrmFinanceiro::MontarReserva()
{
    GbReserva = new QGroupBox(QStringLiteral("  EMPENHOS RESERVA  "), this);
    auto* layoutReserva = new QHBoxLayout(GbReserva);
    CkReserva = new QCheckBox(QStringLiteral("Entra no Balancete"), GbReserva);
    CkReserva->setChecked(true);
    layoutReserva->addWidget(CkReserva);
    return GbReserva;
}

QHBoxLayout* TFrmFinanceiro::MontarBotoes()
{
    auto* botoes = new QHBoxLayout();
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botoes->addStretch(1);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BtnCancelar);
    return botoes;
}

void TFrmFinanceiro::LigarSinais()
{
    // Every handler except cancel is wrapped in Protegido. Cancel connects straight to reject.
    connect(CkVinculo, &QCheckBox::toggled, this, Protegido([this] { CkVinculoClick(); }));
    connect(EdtEntidade, &QLineEdit::editingFinished, this, Protegido([this] { EdtEntidadeExit(); }));
    connect(EdtGrupo, &QLineEdit::editingFinished, this, Protegido([this] { EdtGrupoExit(); }));
    connect(SpEntidade, &QToolButton::clicked, this, Protegido([this] { SpEntidadeClick(); }));
    connect(SpGrupo, &QToolButton::clicked, this, Protegido([this] { SpGrupoClick(); }));
    connect(editvincpre, &QLineEdit::editingFinished, this, Protegido([this] { editvincpreExit(); }));
    connect(editvinccod, &QLineEdit::editingFinished, this, Protegido([this] { editvinccodExit(); }));
    connect(BtnVinculo, &QToolButton::clicked, this, Protegido([this] { BtnVinculoClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, Protegido([this] { BitBtn1Click(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Enter and Down go to the next control, Up to the previous one.
    auto* navegacao = new NavegacaoTeclado(this);
    for (QWidget* campo : { static_cast<QWidget*>(EdtEntidade), static_cast<QWidget*>(EdtGrupo),
             static_cast<QWidget*>(editvincpre), static_cast<QWidget*>(editvinccod) })
        navegacao->Instalar(campo);
}

TFrmFinanceiro::~TFrmFinanceiro() = default;

// QPointer guards the deletion: if the dialog was destroyed during exec, data() is null and the
// delete does nothing.
void TFrmFinanceiro::Abrir(const PedidoAnexo& pedido)
{
    QPointer<TFrmFinanceiro> janela = new TFrmFinanceiro(&pedido.catalogo);
    janela->exec();
    delete janela.data();
}

// Each code line is visible only while its radio button is checked; consolidated hides both lines.
void TFrmFinanceiro::REntidadeClick()
{
    PnEntidade->setVisible(RbEntidade->isChecked());
    PnGrupo->setVisible(RbGrupo->isChecked());
}

// Toggling either way clears the pair and its names. Gerar reads these fields whatever the box
// says, so a hidden panel never carries codes into the scope.
void TFrmFinanceiro::CkVinculoClick()
{
    PnVinculo->setVisible(CkVinculo->isChecked());
    editvincpre->clear();
    editvinccod->clear();
    LbVinGrupo->clear();
    LbVinCodigo->clear();
}

// A code missing from the register (false) is cleared and the search list is opened. An empty or
// refused field returns true and is left as it is.
void TFrmFinanceiro::EdtEntidadeExit()
{
    if (MostrarNomeDoCodigo(EdtEntidade, LbEntidade, SqlFinanceiroEmpresa, QStringLiteral("NOME")))
        return;
    EdtEntidade->clear();
    SpEntidadeClick();
}

void TFrmFinanceiro::EdtGrupoExit()
{
    if (MostrarNomeDoCodigo(EdtGrupo, LbGrupo, SqlFinanceiroGrupo, QStringLiteral("DESCRICAO")))
        return;
    EdtGrupo->clear();
    SpGrupoClick();
}

// After a choice, the exit handler runs again to show the chosen entity's name.
void TFrmFinanceiro::SpEntidadeClick()
{
    if (PesquisarCodigoNoCampo(this, QStringLiteral("Pesquisar Entidade"), SqlFinanceiroPesquisaEmpresa,
            QStringLiteral("EMPRESA"), EdtEntidade))
        EdtEntidadeExit();
}

void TFrmFinanceiro::SpGrupoClick()
{
    if (PesquisarCodigoNoCampo(this, QStringLiteral("Pesquisar Grupo de Entidade"),
            SqlFinanceiroPesquisaGrupo, QStringLiteral("GRUPO"), EdtGrupo))
        EdtGrupoExit();
}

// When no group starts with the typed prefix, the tree is opened so that one can be picked.
void TFrmFinanceiro::editvincpreExit()
{
    if (!ConferirGrupoVinculo(Vinculo(), kAviso))
        BtnVinculoClick();
}

void TFrmFinanceiro::editvinccodExit()
{
    if (!ConferirCodigoVinculo(Vinculo(), kAviso))
        BtnVinculoClick();
}

void TFrmFinanceiro::BtnVinculoClick()
{
    EscolherVinculo(this, Vinculo());
}

CamposVinculo TFrmFinanceiro::Vinculo() const
{
    return { editvincpre, editvinccod, LbVinGrupo, LbVinCodigo };
}

// Collects every missing level-two title in code order. Gerar only warns with the list and goes on
// building the report.
QStringList TFrmFinanceiro::TitulosReceitaAusentes()
{
    QStringList codigos;
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(SqlTitulosReceitaAusentes);
    for (aux.First(); !aux.Eof(); aux.Next())
        codigos << aux.FieldByName(QStringLiteral("CODRE")).AsString();
    aux.Close();
    return codigos;
}

std::optional<ReportDocument> TFrmFinanceiro::Gerar(const QDateTime& printTime)
{
    const QStringList ausentes = TitulosReceitaAusentes();
    if (!ausentes.isEmpty())
        dialogs().Warning(
            QStringLiteral("Foram encontradas receitas que o título não foi encontrado na tabela da "
                           "receita! Isso poderá causar problemas no relatório!SOLUÇÃO: Entre nos "
                           "cadastros auxíliares - tabela da receita e cadastre os seguintes Títulos "
                           "de receita: ")
                + u'\r' + ausentes.join(u'\r'),
            kAviso);
    // An empty month list, or no selection, stops here before anything is read.
    if (EdtMes->currentIndex() < 0) {
        dialogs().Warning(QStringLiteral("Especifique o mês de referencia!"), kAviso);
        return std::nullopt;
    }

    EscopoBalancete escopo;
    escopo.ano = AnoDosRelatorios();
    // currentIndex is 0-based, so the first line of the month list gives mes 1.
    escopo.mes = EdtMes->currentIndex() + 1;
    escopo.empenhosReserva = CkReserva->isChecked();
    // Only non-blank pair fields go into the scope, and their text is kept untrimmed.
    if (!editvincpre->text().trimmed().isEmpty())
        escopo.vinGrupo = editvincpre->text();
    if (!editvinccod->text().trimmed().isEmpty())
        escopo.vinCodigo = editvinccod->text();

    Cabecalho cabecalho;
    // Consolidated leaves the scope's entity and group untouched, uses entity 0 for the header and
    // prints "CONSOLIDADO" as the second title.
    QString segundo = QStringLiteral("CONSOLIDADO");
    int entidadeCabecalho = 0;
    if (RbEntidade->isChecked()) {
        if (EdtEntidade->text().trimmed().isEmpty()) {
            dialogs().Warning(QStringLiteral("Selecione uma Entidade!"), kAviso);
            return std::nullopt;
        }
        const QString codigo = CodigoEntidadeCabecalho(EdtEntidade->text());
        escopo.entidade = codigo.toInt();
        entidadeCabecalho = escopo.entidade;
        const QString nome
            = NomeCadastrado(SqlFinanceiroEmpresa, { escopo.entidade }, QStringLiteral("NOME"));
        // An entity printed under its own name in the header needs no second title.
        const bool nomeProprio
            = NomeCadastrado(SqlFinanceiroEmpresa, { escopo.entidade }, QStringLiteral("MNOME"))
            == QStringLiteral("T");
        // With MNOME equal to "T" the second title is empty, and Criar then leaves that line out.
        segundo = nomeProprio ? QString() : codigo + QStringLiteral(" - ") + nome;
    } else if (RbGrupo->isChecked()) {
        if (EdtGrupo->text().trimmed().isEmpty()) {
            dialogs().Warning(QStringLiteral("Selecione um Grupo de Entidades!"), kAviso);
            return std::nullopt;
        }
        // A group with no members only shows an information message. escopo.grupo stays unset and
        // the second title stays "CONSOLIDADO", but the report is still built.
        const int grupo = OnlyDigit(EdtGrupo->text()).toInt();
        if (MembrosGrupo(QString::number(grupo)).isEmpty()) {
            dialogs().Message(kAviso,
                QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"),
                MessageIcon::Information);
        } else {
            escopo.grupo = grupo;
            segundo = NomeCadastrado(SqlFinanceiroGrupo, { grupo }, QStringLiteral("DESCRICAO"));
        }
    }

    // Entity 0 (consolidated or group) or the chosen entity supplies the client block of the
    // header.
    cabecalho.cliente = Retorna_Entidade(entidadeCabecalho);
    cabecalho.ano = escopo.ano;
    // mid(4) drops the first four characters of the month line before it is upper-cased into the
    // title.
    cabecalho.titulo = QStringLiteral("BALANCETE FINANCEIRO DE ")
        + EdtMes->currentText().mid(4).trimmed().toUpper() + QStringLiteral(" DE ")
        + QString::number(escopo.ano);
    cabecalho.segundoTitulo = segundo;
    if (m_catalogo) {
        cabecalho.dataAssinatura = m_catalogo->vsDataAssinatura;
        cabecalho.assinaturas = m_catalogo->AssinaturasDaImpressao();
        cabecalho.dataRodape = m_catalogo->CheckData->isChecked();
    }

    // The Cursor guard restores the cursor on every way out of Gerar, including an exception from
    // MontarBalancete or Montar.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor
    {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // processEvents, with user input excluded, repaints the progress bar without letting clicks
    // reach the window during the build.
    const Balancete balancete = MontarBalancete(escopo, ModeloBalancete::Financeiro, [this](int passo) {
        EV->setValue(passo);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Ev2 is filled at once to the combined row count. The count is kept at least 1, so the range
    // never collapses to 0 to 0.
    Ev2->setRange(0, qMax(1, balancete.receita->RowCount() + balancete.despesa->RowCount()));
    Ev2->setValue(Ev2->maximum());
    ReportDocument documento = Montar(balancete, cabecalho, printTime);
    documento.entity = ReportDocument::EntityPart(escopo.entidade, escopo.grupo);
    documento.period = ReportDocument::PeriodPart(escopo.ano, escopo.mes);
    EV->setValue(100);
    return documento;
}

void TFrmFinanceiro::BitBtn1Click()
{
    // Nothing is previewed when Gerar refused the inputs and gave nullopt.
    const std::optional<ReportDocument> documento = Gerar();
    if (documento)
        ReportPreview::Preview(*documento, this, kZoomRelatorios);
}

std::unique_ptr<Report> TFrmFinanceiro::Criar(const Balancete& balancete, const Cabecalho& cabecalho)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("BALANCETE FINANCEIRO");
    // Letter portrait with 8 mm margins. metade splits the body into two equal sides with a 3 mm
    // gutter between them.
    report->page.size = QPageSize::Letter;
    report->page.orientation = QPageLayout::Portrait;
    report->page.margins = QMarginsF(8, 8, 8, 8);
    const double largura = report->page.BodyWidth();
    const double metade = (largura - 3) / 2;

    // A single-row master makes the detail band, and with it the two subreports, print once. Each
    // subreport then runs over its own rows.
    auto mestre = std::make_shared<TableRowSource>(QStringList { QStringLiteral("LINHA") });
    mestre->AddRow({ 1 });
    report->rows = mestre;

    ReportBand& topo = report->pageHeader;
    double esquerda = 0;
    if (!cabecalho.cliente.logo.isNull()) {
        topo.AddImage(QRectF(0, 0, 20, 15), cabecalho.cliente.logo).Named(QStringLiteral("ppLogo"));
        esquerda = 23;
    }
    // The client lines leave 45 mm at the right for the year and the page number.
    topo.AddLabel(QRectF(esquerda, 0, largura - esquerda - 45, 5.5), cabecalho.cliente.nome)
        .Named(QStringLiteral("ppEntidade"))
        .Font(10, true);
    topo.AddLabel(QRectF(esquerda, 5.5, largura - esquerda - 45, 4.5), cabecalho.cliente.endereco)
        .Named(QStringLiteral("ppEndereco"))
        .Font(8);
    topo.AddLabel(QRectF(esquerda, 10, largura - esquerda - 45, 4.5),
            QStringLiteral("CNPJ: ") + cabecalho.cliente.cnpj)
        .Named(QStringLiteral("ppCnpj"))
        .Font(8);
    topo.AddLabel(
            QRectF(largura - 45, 0, 45, 5), QStringLiteral("Exercício: ") + QString::number(cabecalho.ano))
        .Named(QStringLiteral("ppExercicio"))
        .Font(8, true)
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    topo.AddPageText(QRectF(largura - 45, 5, 45, 5),
            [](const ReportContext& context) {
                // Both numbers are zero-padded to two digits: page 3 of 12 prints "Pag. 03 de 12".
                return QStringLiteral("Pag. %1 de %2")
                    .arg(context.page, 2, 10, QChar(u'0'))
                    .arg(context.pageCount, 2, 10, QChar(u'0'));
            })
        .Named(QStringLiteral("ppPagina"))
        .Font(8)
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    topo.AddLabel(QRectF(0, 16, largura, 5.5), cabecalho.titulo)
        .Named(QStringLiteral("ppTitulo"))
        .Font(11, true)
        .Align(Qt::AlignCenter);
    // y tracks the next free height. The optional second title pushes the side headings and rules
    // down by 5 mm.
    double y = 21.5;
    if (!cabecalho.segundoTitulo.isEmpty()) {
        topo.AddLabel(QRectF(0, y, largura, 5), cabecalho.segundoTitulo)
            .Named(QStringLiteral("ppSegundoTitulo"))
            .Font(9, true)
            .Align(Qt::AlignCenter);
        y += 5;
    }
    topo.AddLine(QPointF(0, y + 0.5), QPointF(largura, y + 0.5), 0.3);
    const QString lados[2] = { QStringLiteral("R E C E I T A"), QStringLiteral("D E S P E S A") };
    for (int i = 0; i < 2; ++i) {
        // The expense side starts metade + 3 to the right. The PERIODO and TOTAL captions sit over
        // the same columns CriarLado uses, at width - 50 and width - 25.
        const double x = i * (metade + 3);
        topo.AddLabel(QRectF(x, y + 1, metade, 5), lados[i]).Font(9, true).Align(Qt::AlignCenter);
        topo.AddLabel(QRectF(x + metade - 50, y + 6, 24.5, 4), QStringLiteral("PERIODO"))
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
        topo.AddLabel(QRectF(x + metade - 25, y + 6, 24.5, 4), QStringLiteral("TOTAL"))
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    }
    topo.AddLine(QPointF(0, y + 10.5), QPointF(largura, y + 10.5), 0.3);
    // The band ends 1 mm below the rule drawn at y + 10.5.
    topo.height = y + 11.5;

    auto receita = std::make_shared<SubReport>();
    receita->report = CriarLado(balancete.receita, metade, QStringLiteral("TOTAL DA RECEITA"), true);
    auto despesa = std::make_shared<SubReport>();
    despesa->report = CriarLado(balancete.despesa, metade, QStringLiteral("TOTAL DA DESPESA"), false);
    // The detail band and both subreports start 1 mm high and grow with their rows. The dividing
    // line sits in the middle of the gutter and is stretched to the band's bottom.
    report->detail.height = 1;
    report->detail.AddSubReport(QRectF(0, 0, metade, 1), receita).Named(QStringLiteral("ppSubReceita"));
    report->detail.AddSubReport(QRectF(metade + 3, 0, metade, 1), despesa)
        .Named(QStringLiteral("ppSubDespesa"));
    report->detail.AddLine(QPointF(metade + 1.5, 0), QPointF(metade + 1.5, 1), 0.2).ToBandBottom();

    // The summary's height is whatever the check notice placed from 1 mm down takes, plus 1 mm.
    report->summary.height = AdicionarAvisoConferencia(report->summary, 1, largura, balancete.aviso) + 1;

    ReportBand& rodape = report->pageFooter;
    rodape.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.2);
    // The signature block starts at 2 mm, under the rule. The print-date line goes right under the
    // block, and 4.5 mm is then added for it.
    rodape.height
        = 2 + AdicionarBlocoAssinaturas(rodape, 2, largura, cabecalho.dataAssinatura, cabecalho.assinaturas);
    AdicionarDataImpressao(rodape, QRectF(0, rodape.height, largura / 2, 4), cabecalho.dataRodape);
    rodape.height += 4.5;
    return report;
}

ReportDocument TFrmFinanceiro::Montar(
    const Balancete& balancete, const Cabecalho& cabecalho, const QDateTime& printTime)
{
    // The Report built by Criar is destroyed when Montar returns; only the laid-out document is
    // handed back.
    const std::unique_ptr<Report> report = Criar(balancete, cabecalho);
    return ReportEngine::Layout(*report, printTime);
}

} // namespace sicom
