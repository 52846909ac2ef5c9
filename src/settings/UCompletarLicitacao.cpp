/*
 * Lists non-extra, non-reinforcement commitments above zero whose legal basis or modality mentions
 * INEXIGIBILIDADE, filtered by entity and month, and lets each be linked to a procurement picked
 * from the procurement search. The constructor builds filters, grid, data panel and buttons, and
 * leaves the panel disabled. A listener on Cds mirrors the current row into the read-only fields
 * whenever the dataset is browsing. The flow is: Alterar puts the row into edit, the search fills
 * NUMLIC, PROCLIC, NUMLICMOD, LICIT and FUNDLEGAL, and Confirmar posts, applies in a transaction
 * and refreshes.
 */
#include "settings/UCompletarLicitacao.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/PesqLicita.h"
#include "core/ui/UFormBase.h"
#include "core/ui/uAppException.h"
#include "settings/ConsultasJanela.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

// Callers append the entity, the month and ORDER BY to this base query, which is why it ends with
// a space.
SICOM_SQL(kSelect,
    "SELECT A.PKEMP,NEMPG,DATAE,TPEM,PROCLIC,VADEM,LICIT,NUMLIC,NUMLICMOD,FUNDLEGAL FROM DESPES A "
    "INNER JOIN desdis B ON B.ficha = A.ficha WHERE B.extra = 'N' AND (A.reforco = 'N' or A.REFORCO IS NULL) "
    "AND (CAST(coalesce(A.vadem,0) AS numeric(14,2)) > 0 ) "
    "AND (A.FUNDLEGAL LIKE 'INEXIGIBILIDADE%' OR A.LICIT LIKE 'INEXIGIBILIDADE%') ");

// Indexed by month minus one to build the period items.
const QStringList kMeses { QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
    QStringLiteral("ABRIL"), QStringLiteral("MAIO"), QStringLiteral("JUNHO"), QStringLiteral("JULHO"),
    QStringLiteral("AGOSTO"), QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),
    QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO") };

} // namespace

// The digits of the procurement number, cut to their last four: "12345" gives "2345". Then "/" and
// the two characters at positions 7 and 8 of PROCLIC follow, and a short PROCLIC leaves that part
// empty.
QString TFrmCompletarLicitacao::NumeroModalidade(const QString& licitacao, const QString& proclic)
{
    return StrZero(OnlyDigit(licitacao), 4).right(4) + u'/' + proclic.mid(7, 2);
}

TFrmCompletarLicitacao::TFrmCompletarLicitacao(QWidget* parent)
    : TJanelaAbertura(parent)
    , Cds(DM->Conexao, QStringLiteral("Cds"))
{
    PrepararJanela(this, "FrmCompletarLicitacao", QStringLiteral("TCE - MS"), 900, 560);
    Cds.SetUpdateTable(QStringLiteral("DESPES"));
    Cds.SetKeyFields({ QStringLiteral("PKEMP") });

    auto* titulo = TPainelTitulo::Novo(
        this, QStringLiteral("Configuração de Licitação Relacionada no Empenho - ( Inexigibilidade )"));

    QHBoxLayout* filtros = MontarFiltros();
    MontarGrade();
    MontarDados();
    QFrame* barraFrame = MontarBotoes();
    LigarSinais();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titulo);
    layout->addLayout(filtros);
    auto* margem = new QVBoxLayout;
    margem->setContentsMargins(8, 0, 8, 4);
    margem->addWidget(DBGrid1);
    layout->addLayout(margem, 1);
    layout->addWidget(PnDados);
    layout->addWidget(barraFrame);
    // Panel and Confirmar stay disabled until Alterar.
    HabilitarDados(false);
}

// The entity and the period whose commitments are listed.
QHBoxLayout* TFrmCompletarLicitacao::MontarFiltros()
{
    auto* filtros = new QHBoxLayout;
    filtros->setContentsMargins(8, 8, 8, 4);
    ComboEntidade = new QComboBox(this);
    ComboEntidade->setObjectName(QStringLiteral("ComboEntidade"));
    ComboEntidade->setMinimumWidth(320);
    ComboPeriodo = new QComboBox(this);
    ComboPeriodo->setObjectName(QStringLiteral("ComboPeriodo"));
    // Items read "01 - JANEIRO"; CarregarLista takes the month back from their first two
    // characters.
    for (int mes = 1; mes <= 12; ++mes)
        ComboPeriodo->addItem(
            QStringLiteral("%1 - %2").arg(mes, 2, 10, QLatin1Char('0')).arg(kMeses[mes - 1]));
    // No month is chosen at first, so no month filter is applied until one is.
    ComboPeriodo->setCurrentIndex(-1);
    filtros->addWidget(new QLabel(QStringLiteral("Tipo de Entidade"), this));
    filtros->addWidget(ComboEntidade);
    filtros->addSpacing(12);
    filtros->addWidget(new QLabel(QStringLiteral("Período"), this));
    filtros->addWidget(ComboPeriodo);
    filtros->addStretch(1);
    return filtros;
}

void TFrmCompletarLicitacao::MontarGrade()
{
    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DataSetModel* modelo = DBGrid1->SetDataSet(&Cds);
    modelo->setColumns({ QStringLiteral("NEMPG"), QStringLiteral("DATAE"), QStringLiteral("TPEM"),
        QStringLiteral("PROCLIC"), QStringLiteral("VADEM"), QStringLiteral("LICIT"), QStringLiteral("NUMLIC"),
        QStringLiteral("NUMLICMOD"), QStringLiteral("FUNDLEGAL") });
    modelo->setColumnTitle(QStringLiteral("NEMPG"), QStringLiteral("Empenho"));
    modelo->setColumnTitle(QStringLiteral("DATAE"), QStringLiteral("Emissão"));
    modelo->setColumnTitle(QStringLiteral("TPEM"), QStringLiteral("Tipo"));
    modelo->setColumnTitle(QStringLiteral("PROCLIC"), QStringLiteral("Proc. Licit."));
    modelo->setColumnTitle(QStringLiteral("VADEM"), QStringLiteral("Valor"));
    modelo->setColumnTitle(QStringLiteral("LICIT"), QStringLiteral("Modalidade"));
    modelo->setColumnTitle(QStringLiteral("NUMLIC"), QStringLiteral("Licitação"));
    modelo->setColumnTitle(QStringLiteral("NUMLICMOD"), QStringLiteral("Nº Modalidade"));
    modelo->setColumnTitle(QStringLiteral("FUNDLEGAL"), QStringLiteral("Fundamento Legal"));
    // The panel is refreshed only in Browse, so notifications during an edit do not overwrite it;
    // the id is kept for removal in the destructor.
    m_ouvinte = Cds.AddListener([this] {
        if (Cds.State() == DataSetState::Browse)
            MostrarLinha();
    });
}

// The chosen commitment's data and the procurement search.
void TFrmCompletarLicitacao::MontarDados()
{
    PnDados = new QWidget(this);
    PnDados->setObjectName(QStringLiteral("PnDados"));
    auto* dados = new QGridLayout(PnDados);
    dados->setContentsMargins(8, 4, 8, 4);
    // These fields only display the row; their text comes from MostrarLinha and
    // BtnConsultaLicClick.
    auto somenteLeitura = [this](const char* nome) {
        QLineEdit* edit = NovoCampo(PnDados, nome, CampoTexto(QString(), 0));
        edit->setReadOnly(true);
        edit->setMaximumWidth(140);
        return edit;
    };
    EdtTipo = somenteLeitura("EdtTipo");
    EdtNumEmp = somenteLeitura("EdtNumEmp");
    EdtDataEmissao = somenteLeitura("EdtDataEmissao");
    EdtValor = somenteLeitura("EdtValor");
    EdtProcLic = somenteLeitura("EdtProcLic");
    BtnConsultaLic = new QPushButton(QStringLiteral("Consulta tabela de licitações"), PnDados);
    BtnConsultaLic->setObjectName(QStringLiteral("BtnConsultaLic"));
    BtnConsultaLic->setAutoDefault(false);
    const QList<QPair<QString, QLineEdit*>> campos { { QStringLiteral("Tipo"), EdtTipo },
        { QStringLiteral("Número do Empenho"), EdtNumEmp },
        { QStringLiteral("Data de Emissão"), EdtDataEmissao },
        { QStringLiteral("Valor do Empenho"), EdtValor }, { QStringLiteral("Nº Proc. Licit."), EdtProcLic } };
    int coluna = 0;
    // Labels go in row 0 and fields in row 1, one column each; the button follows, and the column
    // after it takes the slack.
    for (const auto& [rotulo, edit] : campos) {
        dados->addWidget(new QLabel(rotulo, PnDados), 0, coluna);
        dados->addWidget(edit, 1, coluna++);
    }
    dados->addWidget(BtnConsultaLic, 1, coluna++);
    dados->setColumnStretch(coluna, 1);
}

QFrame* TFrmCompletarLicitacao::MontarBotoes()
{
    QFrame* barraFrame = NovaBarraBotoes(this);
    QHBoxLayout* barra = LayoutBarra(barraFrame);
    BtnAlterar = NovoBotao(barra, barraFrame, "BtnAlterar", QStringLiteral("Alterar"), 8);
    barra->addStretch(1);
    BtnOk = NovoBotao(barra, barraFrame, "BtnOk", QStringLiteral("Confirmar"), 0);
    BtnFechar = NovoBotao(barra, barraFrame, "BtnFechar", QStringLiteral("Fechar"), 2);
    return barraFrame;
}

void TFrmCompletarLicitacao::LigarSinais()
{
    connect(BtnAlterar, &QPushButton::clicked, this, Protegido([this] { BtnAlterarClick(); }));
    // Double-clicking a row does the same as Alterar.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Protegido([this] { BtnAlterarClick(); }));
    connect(BtnConsultaLic, &QPushButton::clicked, this, Protegido([this] { BtnConsultaLicClick(); }));
    connect(BtnOk, &QPushButton::clicked, this, Protegido([this] { BtnOkClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmCompletarLicitacao::~TFrmCompletarLicitacao()
{
    // The listener is removed first, so closing the dataset does not call MostrarLinha on a window
    // being destroyed; an open edit is cancelled before closing.
    Cds.RemoveListener(m_ouvinte);
    if (Cds.Active() && Cds.State() != DataSetState::Browse)
        Cds.Cancel();
    Cds.Close();
}

void TFrmCompletarLicitacao::FormShow()
{
    // Blocks the entity combo's signals while it is filled, so filling does not trigger a load;
    // the grid stays empty until an entity or period is chosen.
    const QSignalBlocker bloqueio(ComboEntidade);
    PreencherEntidades(ComboEntidade);
    ComboEntidade->setEnabled(true);
    ComboPeriodo->setEnabled(true);
    // A procurement picked and not saved is asked about before another entity or period is read,
    // as closing asks.
    RecarregarAoEscolher(ComboEntidade, [this] { CarregarLista(); });
    RecarregarAoEscolher(ComboPeriodo, [this] { CarregarLista(); });
    // The close guard calls BtnOkClick for a pending procurement, and its result says whether
    // saving worked.
    GuardarPendentes({ &Cds }, [this] { return BtnOkClick(); });
}

void TFrmCompletarLicitacao::HabilitarDados(bool sim)
{
    PnDados->setEnabled(sim);
    // Each child is switched as well as the panel.
    for (QWidget* filho : PnDados->findChildren<QWidget*>())
        filho->setEnabled(sim);
    BtnOk->setEnabled(sim);
}

void TFrmCompletarLicitacao::MostrarLinha()
{
    // With no open or non-empty dataset, every field is cleared.
    const bool comLinha = Cds.Active() && !Cds.IsEmpty();
    auto texto = [&](const char* campo) {
        return comLinha ? Cds.FieldByName(QLatin1String(campo)).AsString() : QString();
    };
    EdtTipo->setText(texto("TPEM"));
    EdtNumEmp->setText(texto("NEMPG"));
    EdtDataEmissao->setText(comLinha
            ? Cds.FieldByName(QStringLiteral("DATAE")).AsDate().toString(QStringLiteral("dd/MM/yyyy"))
            : QString());
    EdtValor->setText(comLinha ? Formatar(Cds.FieldByName(QStringLiteral("VADEM")).AsFloat(),
                          QStringLiteral("###.###.###.##0,00"))
                                     .trimmed()
                               : QString());
    EdtProcLic->setText(texto("PROCLIC"));
}

void TFrmCompletarLicitacao::CarregarLista()
{
    QString sql = kSelect;
    QVariantList parametros;
    if (const std::optional<int> entidade = EntidadeEscolhida(ComboEntidade)) {
        sql += QStringLiteral(" AND B.EMPRESA = ?");
        parametros << *entidade;
    }
    if (ComboPeriodo->currentIndex() >= 0) {
        sql += QStringLiteral(" AND EXTRACT(MONTH FROM A.DATAE) = ?");
        parametros << ComboPeriodo->currentText().left(2).toInt();
    }
    // Orders by the selected columns in positions 2 to 5: NEMPG, DATAE, TPEM, PROCLIC.
    sql += QStringLiteral(" ORDER BY  2,3,4,5 ");
    // An unfinished edit is cancelled before the reopen, so Close never meets a dataset in edit.
    if (Cds.Active() && Cds.State() != DataSetState::Browse)
        Cds.Cancel();
    Cds.Close();
    Cds.Open(sql, parametros);
    AjustarColunas(DBGrid1);
    // A fresh list leaves no row in edit, so the panel goes back to disabled.
    HabilitarDados(false);
    MostrarLinha();
}

void TFrmCompletarLicitacao::BtnAlterarClick()
{
    if (!Cds.Active() || Cds.IsEmpty()) {
        dialogs().Warning(QStringLiteral("Não há Registros para Alterar!"));
        return;
    }
    HabilitarDados(true);
    // A row already in edit, for example after a failed save, is left as it is.
    if (Cds.State() == DataSetState::Browse)
        Cds.Edit();
}

void TFrmCompletarLicitacao::BtnConsultaLicClick()
{
    if (!Cds.Active() || Cds.IsEmpty())
        return;
    TFrmPesqLicita pesquisa(this);
    // Cancelling the search leaves the commitment's procurement as it was.
    if (pesquisa.exec() != QDialog::Accepted || !pesquisa.Query1.Active() || pesquisa.Query1.IsEmpty())
        return;
    const QString proclic = pesquisa.Query1.FieldByName(QStringLiteral("PROCLIC")).AsString().trimmed();
    bool numerica = false;
    // NLICITACAO is stored when it parses as a whole number; otherwise the search's own NUMLIC
    // value is used.
    const qint64 numero = pesquisa.Query1.FieldByName(QStringLiteral("NLICITACAO"))
                              .AsString()
                              .trimmed()
                              .toLongLong(&numerica);
    if (Cds.State() == DataSetState::Browse)
        Cds.Edit();
    Cds.FieldByName(QStringLiteral("NUMLIC"))
        .SetValue(numerica ? numero : pesquisa.Query1.FieldByName(QStringLiteral("NUMLIC")).Value());
    Cds.FieldByName(QStringLiteral("PROCLIC")).SetValue(proclic);
    Cds.FieldByName(QStringLiteral("NUMLICMOD"))
        .SetValue(
            NumeroModalidade(pesquisa.Query1.FieldByName(QStringLiteral("LICITACAO")).AsString(), proclic));
    Cds.FieldByName(QStringLiteral("LICIT"))
        .SetValue(pesquisa.Query1.FieldByName(QStringLiteral("MODALIDADE")).AsString());
    // Every linked commitment gets this fixed legal basis text.
    Cds.FieldByName(QStringLiteral("FUNDLEGAL")).SetValue(QStringLiteral("INEXIGIBILIDADE (ART. 25)"));
    // The listener refreshes only in Browse, so the field is set by hand while editing.
    EdtProcLic->setText(proclic);
}

bool TFrmCompletarLicitacao::BtnOkClick()
{
    if (Cds.State() != DataSetState::Browse)
        Cds.Post();
    // An empty list means the apply succeeded; otherwise it holds the reasons.
    const QStringList motivos = AplicarEmTransacao(Cds, -1);
    if (!motivos.isEmpty()) {
        // Edit is reopened on failure, so the user can correct the row and confirm again, and
        // false tells the close guard that saving failed.
        Cds.Edit();
        dialogs().Error(QStringLiteral("Erro ao Gravar o Registro!\n\n") + motivos.join(u'\n'));
        return false;
    }
    // Refresh can move the cursor, so the row number is restored when it is still within range;
    // for example, row 5 of a list that shrank to 4 stays wherever Refresh left it.
    const int linha = Cds.RecNo();
    Cds.Refresh();
    if (linha > 0 && linha <= Cds.RecordCount())
        Cds.SetRecNo(linha);
    HabilitarDados(false);
    MostrarLinha();
    return true;
}

} // namespace sicom
