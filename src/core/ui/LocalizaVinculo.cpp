/*
 * Builds and drives the application-code tree. Free functions style a QTreeWidget, fill it from a
 * data set with a bold group node at each change of group text and one child per code, and move
 * the data set to the code of the current node. TFrmPesquisaVinculo reloads the shared
 * DM->CdsLocVinculo into its tree whenever its window is activated, positions that data set as the
 * current node changes, and widens itself to the longest name. Escolher reads four fields from
 * wherever the data set stands after an accepted exec, before the destructor closes it.
 */
#include "core/ui/LocalizaVinculo.h"

#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/ui/FontesRelatorio.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/uAppException.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sicom {

TFrmPesquisaVinculo* FrmPesquisaVinculo = nullptr;

const QColor TFrmPesquisaVinculo::kCorGrupo(51, 98, 115);

namespace {

// The rows come ordered by group and then code. MontarArvoreVinculos depends on this, because it
// opens a group node only when the group text differs from the previous row's, so unordered rows
// would split a group across several nodes.
const QString kConsultaVinculos
    = QStringLiteral("SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                     "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");

} // namespace

void PrepararArvoreVinculos(QTreeWidget* arvore, const QString& fonte)
{
    arvore->setHeaderHidden(true);
    arvore->setColumnCount(1);
    // Names show whole: the column takes their width, and a scroll bar the rest.
    arvore->setTextElideMode(Qt::ElideNone);
    arvore->header()->setStretchLastSection(false);
    arvore->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The user cannot collapse or expand nodes, and MontarArvoreVinculos expands them all, so
    // every code stays visible.
    arvore->setItemsExpandable(false);
    arvore->setRootIsDecorated(true);
    arvore->setSelectionBehavior(QAbstractItemView::SelectRows);
    arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    arvore->setFont(FonteRelatorio(fonte));
    arvore->setStyleSheet(
        QStringLiteral("QTreeWidget { background-color: rgb(239, 239, 230); }"
                       "QTreeWidget::item:selected { background-color: rgb(247, 222, 156); color: black; }"));
}

void MontarArvoreVinculos(QTreeWidget* arvore, ClientDataSet& ds, const QString& fonte)
{
    arvore->clear();
    QFont negrito = FonteRelatorio(fonte);
    negrito.setBold(true);
    QTreeWidgetItem* grupo = nullptr;
    QString grupoAnterior;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString vinGrupo = ds.FieldByName(QStringLiteral("VINGRUPO")).AsString();
        const QString textoGrupo
            = vinGrupo + QStringLiteral("   ") + ds.FieldByName(QStringLiteral("VINGRUPONOME")).AsString();
        // For example, rows (001, A), (001, A), (002, B) give two group nodes, with two children
        // and one child. The compared text includes the name, so the same VINGRUPO with a
        // different VINGRUPONOME starts a new node.
        if (!grupo || textoGrupo != grupoAnterior) {
            grupo = new QTreeWidgetItem(arvore, { textoGrupo });
            grupo->setBackground(0, TFrmPesquisaVinculo::kCorGrupo);
            grupo->setForeground(0, Qt::white);
            grupo->setFont(0, negrito);
        }
        // The child text starts with the group, a space and the code. PosicionarNoVinculo reads
        // the code back from offset 4 for 3 characters, so it relies on the group filling the
        // first three positions.
        new QTreeWidgetItem(grupo,
            { vinGrupo + u' ' + ds.FieldByName(QStringLiteral("VINCODIGO")).AsString() + QStringLiteral("   ")
                + ds.FieldByName(QStringLiteral("VINCODIGONOME")).AsString() });
        grupoAnterior = textoGrupo;
    }
    arvore->expandAll();
    // No node is current after a rebuild, so PosicionarNoVinculo asks the user to pick one until a
    // node is chosen.
    arvore->setCurrentItem(nullptr);
}

bool PosicionarNoVinculo(QTreeWidget* arvore, ClientDataSet& ds)
{
    QTreeWidgetItem* item = arvore->currentItem();
    if (!item) {
        dialogs().Message(QStringLiteral("Atenção"),
            QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"), MessageIcon::Warning);
        arvore->setFocus();
        return false;
    }
    if (item->childCount() > 0)
        return true;
    // The node above is either the group node or a sibling code node. Both texts begin with
    // VINGRUPO, so the first three characters of either give the group.
    QTreeWidgetItem* acima = arvore->itemAbove(item);
    const QString grupo = acima ? acima->text(0).left(3) : QString();
    const QString codigo = item->text(0).mid(4, 3);
    if (grupo.isEmpty() || codigo.isEmpty())
        return true;
    if (ds.Active())
        ds.Locate(QStringLiteral("VINGRUPO;VINCODIGO"), { grupo, codigo });
    return true;
}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));
    resize(460, 520);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    PrepararArvoreVinculos(TreeView1, QStringLiteral("Arial"));

    const RodapeOkCancela rodape
        = NovoRodapeOkCancela(this, TreeView1, QStringLiteral("Ok"), QStringLiteral("Cancela"));
    BtnOk = rodape.ok;
    BtnCancela = rodape.cancela;
    // m_carregando stays true for the whole of CARREGA, so the current-item changes raised by
    // clear() and setCurrentItem(nullptr) during a rebuild do not position the data set.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_carregando)
            ExecutarProtegido([this] {
                PEGA();
                return true;
            });
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, &TFrmPesquisaVinculo::Clique);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(rodape.linha);
}

TFrmPesquisaVinculo::~TFrmPesquisaVinculo()
{
    // The shared data set is closed here, so Escolher must read its fields before its stack window
    // goes out of scope. The check on DM lets the window be destroyed when DM is null.
    if (DM)
        DM->CdsLocVinculo.Close();
    if (FrmPesquisaVinculo == this)
        FrmPesquisaVinculo = nullptr;
}

bool TFrmPesquisaVinculo::event(QEvent* event)
{
    // The tree is read again every time the window comes to the front.
    if (event->type() == QEvent::WindowActivate)
        ExecutarProtegido([this] {
            CARREGA();
            TreeView1->setFocus();
            return true;
        });
    return QDialog::event(event);
}

void TFrmPesquisaVinculo::CARREGA()
{
    // The rollback restores m_carregando even when Open throws inside ExecutarProtegido.
    QScopedValueRollback<bool> carregando(m_carregando, true);
    SqlDataSet& ds = DM->CdsLocVinculo;
    ds.Close();
    ds.CommandText = kConsultaVinculos;
    ds.Open();
    ds.SetIndexFieldNames(QStringLiteral("VINGRUPO;VINCODIGO"));

    MontarArvoreVinculos(TreeView1, ds, QStringLiteral("Arial"));
    // The window widens to its longest name, within the screen.
    TreeView1->resizeColumnToContents(0);
    // Example: a 380-pixel column, a 17-pixel scroll bar and 1-pixel frames give 380 + 17 + 2 + 24
    // = 423. The window only grows, and never beyond nine tenths of the available screen width.
    const int largura = TreeView1->columnWidth(0) + TreeView1->verticalScrollBar()->sizeHint().width()
        + 2 * TreeView1->frameWidth() + 24;
    // With no screen, the cap equals the wanted width, so the resize is not limited.
    const int tela = screen() ? screen()->availableGeometry().width() * 9 / 10 : largura;
    if (largura > width())
        resize(std::min(largura, tela), height());
}

void TFrmPesquisaVinculo::PEGA()
{
    // The data set is reopened only when a node is current. PosicionarNoVinculo skips Locate when
    // the set is closed.
    if (TreeView1->currentItem() && !DM->CdsLocVinculo.Active())
        DM->CdsLocVinculo.Open();
    PosicionarNoVinculo(TreeView1, DM->CdsLocVinculo);
}

void TFrmPesquisaVinculo::Clique(QTreeWidgetItem* item)
{
    // A click on a group takes its first code.
    if (item && item == TreeView1->currentItem() && item->childCount() > 0)
        TreeView1->setCurrentItem(item->child(0));
}

std::optional<TFrmPesquisaVinculo::Escolha> TFrmPesquisaVinculo::Escolher(QWidget* parent)
{
    TFrmPesquisaVinculo janela(parent);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    SqlDataSet& ds = DM->CdsLocVinculo;
    if (!ds.Active() || ds.IsEmpty())
        return std::nullopt;
    // A data set standing past its last row is moved back onto that row before its fields are
    // read.
    if (ds.Eof())
        ds.Last();
    return Escolha { ds.FieldByName(QStringLiteral("VINGRUPO")).AsString(),
        ds.FieldByName(QStringLiteral("VINCODIGO")).AsString(),
        ds.FieldByName(QStringLiteral("VINGRUPONOME")).AsString(),
        ds.FieldByName(QStringLiteral("VINCODIGONOME")).AsString() };
}

} // namespace sicom
