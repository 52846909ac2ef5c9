/*
 * Lists the extra-budget accounts of one entity, or of all entities, together with the court
 * classification each is linked to. FormShow fills the entity combo, loads the list and only then
 * enables the combo. Because the combo reloads the list only while enabled, filling it loads
 * nothing twice. A double click opens the classification window for the current account, then
 * reloads and returns to the same row number. A dataset listener keeps the bold label on the
 * current account's description.
 */
#include "settings/UExtraConfig.h"

#include "core/data/BaseDados.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/uAppException.h"
#include "settings/ConsultasJanela.h"
#include "settings/MontagemJanela.h"
#include "settings/UCadTipoExtra.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

// The accounts of the ledger group 3211 are never classified for the court; nor are those with no
// ledger account (the comparison leaves them out).
const QString kListaExtra = QStringLiteral(
    "SELECT E.EMPRESA, E.EXTRA, E.BALCO, E.DESCRICAO AS DESCRICAO_EXTRA, E.VINGRUPO, E.VINCODIGO, "
    "TE.CODTIPO, TE.CODSUBTIPO, TE.CODDESDSUBTIPO, E.COD_TIPOEXTRA AS CODIGO, "
    "TE.DESCR_SUBTIPO || COALESCE(' - ' || TE.DESCR_DESDOBRA, '') AS DESCRICAO_TIPO "
    "FROM EXTRA E LEFT JOIN TIPO_EXTRA TE ON TE.CODIGO = E.COD_TIPOEXTRA "
    "WHERE E.BALCO NOT LIKE '3211%' %1"
    "ORDER BY 7, 8, 9, 11, 2");

} // namespace

TFrmExtraConfig::TFrmExtraConfig(QWidget* parent)
    : TJanelaAbertura(parent)
    , CdsExtra(DM->Conexao, QStringLiteral("CdsExtra"))
{
    PrepararJanela(this, "FrmExtraConfig", QStringLiteral("TCE - MS"), 1000, 600);
    auto* titulo = TPainelTitulo::Novo(
        this, QStringLiteral("Configuração do Tipo de Lançamento da Ficha Extra Orçamentária"));

    ComboTipoENT = new QComboBox(this);
    ComboTipoENT->setObjectName(QStringLiteral("ComboTipoENT"));
    // Kept disabled until FormShow has filled it, so the index changes made while it is being
    // filled do not reload the list.
    ComboTipoENT->setEnabled(false);
    ComboTipoENT->setMinimumWidth(360);
    auto* linhaEntidade = new QHBoxLayout();
    linhaEntidade->setContentsMargins(8, 8, 8, 4);
    linhaEntidade->addWidget(new QLabel(QStringLiteral("Tipo de Entidade"), this));
    linhaEntidade->addWidget(ComboTipoENT);
    linhaEntidade->addStretch(1);

    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->SetCorImpar(Qt::white);
    DBGrid1->SetCorPar(Qt::white);
    LabExtra = new QLabel(QStringLiteral("..."), this);
    LabExtra->setObjectName(QStringLiteral("LabExtra"));
    QFont negrito = LabExtra->font();
    negrito.setBold(true);
    LabExtra->setFont(negrito);
    LabDica = new QLabel(
        QStringLiteral("Clique 2 vezes na grade acima para ABRIR uma janela para vincular um Tipo de "
                       "Lançamento a ficha selecionada."),
        this);
    LabDica->setObjectName(QStringLiteral("LabDica"));

    QFrame* barra = NovaBarraBotoes(this);
    LayoutBarra(barra)->addStretch(1);
    BtnFechar = NovoBotao(LayoutBarra(barra), barra, "BtnFechar", QStringLiteral("Fechar"), 2);
    // Fechar rejects the dialog.
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titulo);
    layout->addLayout(linhaEntidade);
    auto* meio = new QVBoxLayout();
    meio->setContentsMargins(8, 4, 8, 4);
    meio->setSpacing(4);
    meio->addWidget(DBGrid1, 1);
    meio->addWidget(LabExtra);
    meio->addWidget(LabDica);
    layout->addLayout(meio, 1);
    layout->addWidget(barra);

    connect(ComboTipoENT, &QComboBox::currentIndexChanged, this, Protegido([this] {
        if (ComboTipoENT->isEnabled())
            Carregar();
    }));
    // A click and every dataset notification both refresh the account label.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { MostrarFicha(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Protegido([this] { DBGrid1DblClick(); }));
    m_ouvinte = CdsExtra.AddListener([this] { MostrarFicha(); });
}

TFrmExtraConfig::~TFrmExtraConfig()
{
    // The listener captures this window, so it is removed before the window goes.
    CdsExtra.RemoveListener(m_ouvinte);
}

void TFrmExtraConfig::FormShow()
{
    PreencherEntidades(ComboTipoENT, EntidadeInicial::UltimaExecucao);
    Carregar();
    ComboTipoENT->setEnabled(true);
}

void TFrmExtraConfig::Carregar()
{
    const std::optional<int> entidade = EntidadeEscolhida(ComboTipoENT);
    // The grid is detached before the dataset closes, and MostrarNaGrade attaches it again once
    // the dataset has reopened.
    DBGrid1->setModel(nullptr);
    CdsExtra.Close();
    // %1 is either an entity filter with one parameter or nothing. The LEFT JOIN keeps accounts
    // with no classification, showing them with empty type columns. ORDER BY 7, 8, 9, 11, 2 sorts
    // by CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCRICAO_TIPO and then EXTRA.
    if (entidade)
        CdsExtra.Open(kListaExtra.arg(QStringLiteral("AND E.EMPRESA = ? ")), { *entidade });
    else
        CdsExtra.Open(kListaExtra.arg(QString()));
    // Only these columns, in this order and with these titles, are shown; E.EMPRESA's other
    // selected fields stay hidden.
    MostrarNaGrade(DBGrid1, &CdsExtra,
        { { QStringLiteral("EMPRESA"), QStringLiteral("Empresa") },
            { QStringLiteral("EXTRA"), QStringLiteral("Extra") },
            { QStringLiteral("DESCRICAO_EXTRA"), QStringLiteral("Descrição da Ficha") },
            { QStringLiteral("CODTIPO"), QStringLiteral("Tipo") },
            { QStringLiteral("CODSUBTIPO"), QStringLiteral("SubTipo") },
            { QStringLiteral("CODDESDSUBTIPO"), QStringLiteral("Desdobr.") },
            { QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Descrição do SubTipo e do Desdobramento") },
            { QStringLiteral("CODIGO"), QStringLiteral("Código") },
            { QStringLiteral("BALCO"), QStringLiteral("Balco") },
            { QStringLiteral("VINGRUPO"), QStringLiteral("VinGrupo") },
            { QStringLiteral("VINCODIGO"), QStringLiteral("VinCodigo") } });
    AjustarColunas(DBGrid1);
    MostrarFicha();
}

void TFrmExtraConfig::MostrarFicha()
{
    // Shows "..." when there is no row or the description is blank.
    const QString descricao = CdsExtra.Active() && !CdsExtra.IsEmpty()
        ? CdsExtra.FieldByName(QStringLiteral("DESCRICAO_EXTRA")).AsString().trimmed()
        : QString();
    LabExtra->setText(
        descricao.isEmpty() ? QStringLiteral("...") : QStringLiteral("Descr. Ficha Extra: ") + descricao);
}

void TFrmExtraConfig::DBGrid1DblClick()
{
    const QString ficha = CdsExtra.Active() && !CdsExtra.IsEmpty()
        ? CdsExtra.FieldByName(QStringLiteral("EXTRA")).AsString()
        : QString();
    // The row number is taken before the classification window can change the data, so the same
    // position can be restored after the reload.
    const int posicao = CdsExtra.Active() ? CdsExtra.RecNo() : 0;
    {
        // The block ends the classification window before the list is reloaded. A missing entity
        // (all entities chosen) is passed on as empty.
        TFrmCadTipoExtra vinculo(this, true);
        vinculo.Ficha = ficha;
        vinculo.Entidade = EntidadeEscolhida(ComboTipoENT);
        vinculo.exec();
    }
    Carregar();
    // The old row number is restored only while it still falls within 1..RecordCount of the
    // reloaded list.
    if (posicao > 0 && posicao <= CdsExtra.RecordCount())
        CdsExtra.SetRecNo(posicao);
}

} // namespace sicom
