/*
 * Lets the user set the court's alteration type (DESALD.TIPO_MS) on each budget alteration dated
 * in the year held by CADCLI.MEXER, joined to its budget line (DESDIS) and entity (TABEMPRESA).
 * The constructor builds the window and binds CdsDes to DESALD, with TIPO_MS as the only editable
 * grid column, edited through a combo delegate. FormShow fills the entity combo, restores the
 * month, loads, and only then enables both filters. Each later choice calls Carregar, which drops
 * unsaved edits and reopens the query. BtnGravarClick saves pending edits and reloads, and is also
 * handed to GuardarPendentes.
 */
#include "settings/UDotacao.h"

#include "core/base/Dialogs.h"
#include "core/base/IniFile.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/uAppException.h"
#include "generation/ExecucaoGeracao.h"
#include "settings/ConsultasJanela.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace sicom {

namespace {

// Carregar appends its filters with " AND ...", so this text must keep ending inside the WHERE
// clause. The year is the MEXER of the first CADCLI row.
SICOM_SQL(SqlAlteracoesDoAno,
    "SELECT A.NLANC, A.FICHA, B.PROGRAMA, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV, B.CATEC, A.DECRETO, A.IE, "
    "A.VALOR, A.DTLAN, A.TIPO_MS FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
    "WHERE EXTRACT(YEAR FROM A.DTLAN) = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI)");

// One name serves as the grid column, the only editable field and the column the combo delegate is
// set on, so they cannot drift apart.
const QString kTipoMs = QStringLiteral("TIPO_MS");

// The alteration type column is chosen from the court's list, never typed.
class CelulaTipoAlteracao : public QStyledItemDelegate
{
public:
    // Painted as the grid paints its other cells.
    explicit CelulaTipoAlteracao(QAbstractItemView* grade)
        : QStyledItemDelegate(grade)
        , m_pintura(grade->itemDelegate())
    {
    }

    // Drawing goes to the view's general delegate, taken in the constructor. The combo therefore
    // exists only while a cell is being edited.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_pintura->paint(painter, option, index);
    }

    // A fresh combo is made for each edit, parented to the view's editor area, and offers the
    // court types in list order.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->addItems(TFrmDotacao::TiposAlteracao());
        return combo;
    }
    // For example, a stored "99 - X" is put at index 0 and selected. For an empty stored value,
    // findText finds nothing, so no item is selected and setModelData writes nothing unless the
    // user picks one.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        const QString guardado = index.data(Qt::EditRole).toString().trimmed();
        // A stored type the list lacks is offered first, as it stands, so that Enter keeps it.
        if (!guardado.isEmpty() && combo->findText(guardado) < 0)
            combo->insertItem(0, guardado);
        // The trimmed stored text is kept on the editor so that setModelData can compare the final
        // choice against it.
        combo->setProperty("guardado", guardado);
        combo->setCurrentIndex(combo->findText(guardado));
        // The list opens at once, so a double click or a key press goes straight to choosing.
        combo->showPopup();
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // The cell is written only when an item is selected and it differs from what was stored.
        // Re-confirming the same type therefore does not mark the row as changed.
        if (combo->currentIndex() >= 0 && combo->currentText() != combo->property("guardado").toString())
            model->setData(index, combo->currentText(), Qt::EditRole);
    }

private:
    QAbstractItemDelegate* m_pintura;
};

} // namespace

// The list is built once, on first call. The full text, number included, is what setModelData
// stores in TIPO_MS.
const QStringList& TFrmDotacao::TiposAlteracao()
{
    static const QStringList tipos = { QStringLiteral("01 - Suplementação – Superávit Financeiro"),
        QStringLiteral("02 - Suplementação – Excesso de Arrecadação"),
        QStringLiteral("03 - Suplementação – Anulação de Dotações"),
        QStringLiteral("04 - Suplementação – Operação de Crédito"),
        QStringLiteral("05 - Créditos Especiais – Superávit Financeiro"),
        QStringLiteral("06 - Créditos Especiais – Excesso de Arrecadação"),
        QStringLiteral("07 - Créditos Especiais – Anulação de Dotações"),
        QStringLiteral("08 - Créditos Especiais – Operação de Crédito"),
        QStringLiteral("09 - Anulação de Dotação Orçamentária"), QStringLiteral("10 - Limitação Empenho"),
        QStringLiteral("11 - Crédito Extraordinário"),
        QStringLiteral("12 - Reversão de Limitação de Empenho"), QStringLiteral("13 - Correção de Orçamento"),
        QStringLiteral("14 - Anulação de Dotação Orçamentária para Realocação"),
        QStringLiteral("15 - Transposição de Recursos – Anulação de Dotações"),
        QStringLiteral("16 - Suplementação - Nova Fonte de Recurso") };
    return tipos;
}

TFrmDotacao::TFrmDotacao(QWidget* parent)
    : TJanelaAbertura(parent)
    , CdsDes(DM->Conexao, QStringLiteral("CdsDes"))
{
    PrepararJanela(this, "FrmDotacao", QStringLiteral("TCE - MS"), 1180, 640);
    // Saving writes to DESALD only, finding each row by NLANC. The columns that come from DESDIS
    // are shown but never written.
    CdsDes.SetUpdateTable(QStringLiteral("DESALD"));
    CdsDes.SetKeyFields({ QStringLiteral("NLANC") });

    auto* titulo = TPainelTitulo::Novo(
        this, QStringLiteral("Parametrizar Tipo de Alteração Orçamentária para Dotação"));
    auto* nota = new QLabel(QStringLiteral("Esta correlação é referente ao arquivo AOC"), this);
    nota->setObjectName(QStringLiteral("LabNota"));
    QFont negrito = nota->font();
    negrito.setBold(true);
    nota->setFont(negrito);

    ComboTipoENT = new QComboBox(this);
    ComboTipoENT->setObjectName(QStringLiteral("ComboTipoENT"));
    ComboTipoENT->setMinimumWidth(340);
    // Both filters stay disabled until FormShow has filled and positioned them.
    ComboTipoENT->setEnabled(false);
    ComboMes = new QComboBox(this);
    ComboMes->setObjectName(QStringLiteral("ComboMes"));
    ComboMes->setMinimumWidth(160);
    ComboMes->setEnabled(false);
    static const char* const meses[] = { "JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
        "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO" };
    // Each item carries its month number as data, which Carregar passes as a parameter. For
    // example, index 2 shows "03 - MARÇO" and carries 3.
    for (int mes = 1; mes <= 12; ++mes)
        ComboMes->addItem(QStringLiteral("%1 - %2")
                              .arg(mes, 2, 10, QLatin1Char('0'))
                              .arg(QString::fromUtf8(meses[mes - 1])),
            mes);
    auto* filtros = new QHBoxLayout();
    filtros->setContentsMargins(8, 8, 8, 4);
    filtros->addWidget(new QLabel(QStringLiteral("Tipo de Entidade"), this));
    filtros->addWidget(ComboTipoENT);
    filtros->addSpacing(16);
    filtros->addWidget(new QLabel(QStringLiteral("Período"), this));
    filtros->addWidget(ComboMes);
    filtros->addStretch(1);
    filtros->addWidget(nota);

    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetCorImpar(Qt::white);
    DBGrid1->SetCorPar(Qt::white);
    DataSetModel* modelo = MostrarNaGrade(DBGrid1, &CdsDes,
        { { QStringLiteral("NLANC"), QStringLiteral("Nº Lanc.") },
            { QStringLiteral("FICHA"), QStringLiteral("Ficha") },
            { QStringLiteral("PROGRAMA"), QStringLiteral("Progr.") },
            { QStringLiteral("FUNCAO"), QStringLiteral("Funç.") },
            { QStringLiteral("SUBFUNCAO"), QStringLiteral("Subf.") },
            { QStringLiteral("PROJATIV"), QStringLiteral("Ação") },
            { QStringLiteral("CATEC"), QStringLiteral("Categoria") },
            { QStringLiteral("DECRETO"), QStringLiteral("Decreto") },
            { QStringLiteral("IE"), QStringLiteral("Oper.") },
            { QStringLiteral("VALOR"), QStringLiteral("Valor") },
            { QStringLiteral("DTLAN"), QStringLiteral("Data Lanç.") },
            { kTipoMs, QStringLiteral("Tipo de Alteração") } });
    // The model is opened for editing but limited to TIPO_MS. Every other column stays read-only.
    modelo->setReadOnly(false);
    modelo->setEditableFields({ kTipoMs });
    DBGrid1->setItemDelegateForColumn(modelo->columnOfField(kTipoMs), new CelulaTipoAlteracao(DBGrid1));
    // The budget line's columns are looked up, not columns of the alterations: they do not sort.
    disconnect(
        DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, DBGrid1, &TGORVDBGridConsulta::TitleClick);
    // The clicked view column is mapped back to its dataset field. Columns with no field (-1) and
    // the looked-up budget-line columns are ignored. Any other column sorts through the grid's
    // usual TitleClick.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, modelo](int coluna) {
        static const QStringList buscadas = { QStringLiteral("PROGRAMA"), QStringLiteral("FUNCAO"),
            QStringLiteral("SUBFUNCAO"), QStringLiteral("PROJATIV"), QStringLiteral("CATEC") };
        const int campo = modelo->fieldOfColumn(coluna);
        if (campo >= 0 && !buscadas.contains(CdsDes.FieldDefs().at(campo).name, Qt::CaseInsensitive))
            DBGrid1->TitleClick(coluna);
    });
    // AnyKeyPressed lets typing on a selected TIPO_MS cell open the combo directly.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

    QFrame* barra = NovaBarraBotoes(this);
    QHBoxLayout* botoes = LayoutBarra(barra);
    botoes->addStretch(1);
    BtnGravar = NovoBotao(botoes, barra, "BtnGravar", QStringLiteral("Gravar"), 0);
    BtnFechar = NovoBotao(botoes, barra, "BtnFechar", QStringLiteral("Fechar"), 2);
    connect(BtnGravar, &QPushButton::clicked, this, Protegido([this] { BtnGravarClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmDotacao::reject);
    GuardarPendentes({ &CdsDes }, [this] { return BtnGravarClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titulo);
    layout->addLayout(filtros);
    auto* corpo = new QVBoxLayout();
    corpo->setContentsMargins(8, 4, 8, 8);
    corpo->addWidget(DBGrid1, 1);
    layout->addLayout(corpo, 1);
    layout->addWidget(barra);

    for (QComboBox* combo : { ComboTipoENT, ComboMes })
        RecarregarAoEscolher(combo, [this] { Carregar(); });
}

void TFrmDotacao::FormShow()
{
    PreencherEntidades(ComboTipoENT, EntidadeInicial::UltimaExecucao);
    const IniFile ini(TExecucaoGeracao::CaminhoParametros());
    // COMBOMES holds a combo index, not a month number. For example, 11 selects DEZEMBRO, while
    // 12, -1 or a missing key (0) select JANEIRO.
    const int mes = ini.ReadInteger(TExecucaoGeracao::SecaoParametros, QStringLiteral("COMBOMES"), 0);
    ComboMes->setCurrentIndex(mes >= 0 && mes < ComboMes->count() ? mes : 0);
    Carregar();
    // Enabling the filters only after the first load keeps them from being changed while the
    // window is still being filled.
    ComboTipoENT->setEnabled(true);
    ComboMes->setEnabled(true);
}

void TFrmDotacao::Carregar()
{
    // Changes typed and not saved belong to the list being left.
    if (CdsDes.Active())
        CdsDes.CancelUpdates();
    QString sql = SqlAlteracoesDoAno;
    QVariantList parametros;
    // The entity filter is added only when EntidadeEscolhida yields a value. Otherwise every
    // entity of the year is listed.
    if (const std::optional<int> entidade = EntidadeEscolhida(ComboTipoENT)) {
        sql += QStringLiteral(" AND C.EMPRESA = ?");
        parametros << *entidade;
    }
    // After FormShow the month combo always has a selection, so the month filter is in practice
    // always present. A full query reads: base + " AND C.EMPRESA = ? AND EXTRACT(MONTH FROM
    // A.DTLAN) = ?" with parameters [entity, 3].
    if (ComboMes->currentIndex() >= 0) {
        sql += QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) = ?");
        parametros << ComboMes->currentData().toInt();
    }
    CdsDes.Close();
    // ORDER BY must come after the appended filters, which is why it is added here and not in the
    // base text.
    CdsDes.Open(sql + QStringLiteral(" ORDER BY A.NLANC, A.FICHA, A.DECRETO, A.IE"), parametros);
    AjustarColunas(DBGrid1, 360);
}

bool TFrmDotacao::BtnGravarClick()
{
    // With no open dataset there is nothing to save, and this counts as success for the caller.
    if (!CdsDes.Active())
        return true;
    // On failure the method returns false and leaves the edits pending, so the user can retry. On
    // success the list is reloaded so that the grid shows what was stored.
    if (!GravarPendentes(this, CdsDes, QStringLiteral("Erro ao Gravar o Registro!"),
            QStringLiteral("Salvo com sucesso!"), QString()))
        return false;
    Carregar();
    return true;
}

} // namespace sicom
