/*
 * Implements the generic search picker. The caller gives a title, a statement, the field to return
 * and optional column titles, and the dialog lists the statement's rows under an in-memory filter
 * box. The focused grid column decides which field the box filters; CelulaEmFoco records it in
 * VarCampoFiltro and in the global VarTipoCampo. Each text change runs EdtFiltroChange, which
 * rebuilds the dataset's filter function and puts the current cell back in that column.
 * m_filtrando keeps that cell move from re-entering CelulaEmFoco.
 */
#include "core/ui/UPesquisar.h"

#include "core/base/Funcoes.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/uAppException.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace sicom {

// This global is shared by every search window and holds "I" for an integer filter column or "S"
// otherwise. The filter function reads it each time it tests a row, not when the function is
// built.
QString VarTipoCampo;
TFrmPesquisar* FrmPesquisar = nullptr;

TFrmPesquisar::TFrmPesquisar(QWidget* parent)
    : QDialog(parent)
    , CdsPesquisa(DM->Conexao, QStringLiteral("CdsPesquisa"))
{
    setObjectName(QStringLiteral("FrmPesquisar"));
    setWindowTitle(QStringLiteral("TCE - MS"));
    resize(620, 440);

    LabTitulo = new QLabel(QStringLiteral("Pesquisar "), this);
    LabTitulo->setObjectName(QStringLiteral("LabTitulo"));
    LabTitulo->hide(); // its text is painted by the header bar
    PnTitulo = TPainelTitulo::Novo(this, LabTitulo->text(), TPainelTitulo::Estilo::Pesquisa);

    LabDica = new QLabel(QStringLiteral("Digite abaixo para Filtrar... (Para pesquisar outras colunas basta "
                                        "clicar na coluna desejada e digitar)"),
        this);
    LabDica->setObjectName(QStringLiteral("LabDica"));
    EdtFiltro = NovoCampo(this, "EdtFiltro", CampoTexto(QStringLiteral("Pesquisa"), 0));
    // textEdited fires only for user edits, so the setText below, which emits textChanged but not
    // textEdited, does not loop back here.
    connect(EdtFiltro, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Typed letters become capitals, as the field shows them.
        QString maiusculas = texto;
        for (QChar& c : maiusculas)
            c = c.toUpper();
        if (maiusculas != texto) {
            // setText moves the cursor to the end. Upper-casing keeps the text's length, so the
            // saved position is still valid afterwards.
            const int cursor = EdtFiltro->cursorPosition();
            EdtFiltro->setText(maiusculas);
            EdtFiltro->setCursorPosition(cursor);
        }
    });
    connect(EdtFiltro, &QLineEdit::textChanged, this, [this] { EdtFiltroChange(); });

    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The focused cell alone is highlighted; the rest of its row keeps the alternating colours.
    DBGrid1->SetOnDrawColumnCell(
        [this](QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index) {
            // Only the non-focused cells of the current row are repainted here; every other cell
            // returns before any drawing.
            if (DBGrid1->CelulaEmFoco(index) || index.row() != DBGrid1->currentIndex().row())
                return;
            // row + 1 counts rows from 1. Example: row 0 counts as 1, which is odd, and gets
            // CorImpar; row 1 gets CorPar.
            option.backgroundBrush = (index.row() + 1) % 2 == 1 ? DBGrid1->CorImpar() : DBGrid1->CorPar();
            DBGrid1->DefaultDrawColumnCell(painter, option, index);
        });

    LabCampo = new QLabel(this);
    LabCampo->setObjectName(QStringLiteral("LabCampo"));
    BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    connect(BtnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    EscolherComDuploCliqueOuEnter(DBGrid1, BtnConfirmar);

    auto* filtro = new QVBoxLayout;
    filtro->setContentsMargins(6, 4, 6, 4);
    filtro->addWidget(LabDica);
    filtro->addWidget(EdtFiltro);
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(6, 6, 6, 6);
    barra->addWidget(LabCampo, 1);
    barra->addWidget(BtnConfirmar);
    barra->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnTitulo);
    layout->addLayout(filtro);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(barra);
}

TFrmPesquisar::~TFrmPesquisar()
{
    if (FrmPesquisar == this)
        FrmPesquisar = nullptr;
}

void TFrmPesquisar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Escolher sets LabTitulo after the window is built, so the header text is refreshed here
    // rather than in the constructor.
    PnTitulo->SetTexto(LabTitulo->text());
    ExecutarProtegido([this] {
        // The caller's statement runs as given; only the text typed in the filter box stays out of
        // statements.
        CdsPesquisa.CommandText = VarPesqSQL;
        ReabrirNaGrade(DBGrid1, CdsPesquisa);
        if (DataSetModel* modelo = DBGrid1->Model()) {
            for (auto it = Titulos.cbegin(); it != Titulos.cend(); ++it)
                modelo->setColumnTitle(it.key(), it.value());
        }
        // The caller's columns are unknown here: each takes the width of its texts (measured on
        // the first rows only), within bounds.
        DBGrid1->horizontalHeader()->setResizeContentsPrecision(200);
        // Example: a column measured at 500 pixels gets 512 and is clamped to 420; an empty column
        // measured at 20 gets 32 and is raised to 60.
        DBGrid1->resizeColumnsToContents();
        for (int c = 0; c < DBGrid1->model()->columnCount(); ++c)
            DBGrid1->setColumnWidth(c, std::clamp(DBGrid1->columnWidth(c) + 12, 60, 420));
        // The selection model exists only once the grid has a model, so this connection is made
        // after the reload.
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { CelulaEmFoco(atual); });
        // Takes the filter column from the current cell before the first filter runs.
        CelulaEmFoco(DBGrid1->currentIndex());
        EdtFiltroChange();
        return true;
    });
    EdtFiltro->setFocus();
}

void TFrmPesquisar::CelulaEmFoco(const QModelIndex& index)
{
    // Ignored while EdtFiltroChange moves the current cell, and for an invalid index, for example
    // when the grid has no current cell.
    if (m_filtrando || !index.isValid())
        return;
    DataSetModel* modelo = DBGrid1->Model();
    // A grid column need not be a dataset field: fieldOfColumn maps the column back to a field and
    // gives -1 when there is none.
    const int campo = modelo ? modelo->fieldOfColumn(index.column()) : -1;
    if (campo < 0)
        return;
    const FieldDef& def = CdsPesquisa.FieldDefs()[campo];
    VarCampoFiltro = def.name;
    VarTipoCampo = def.type == FieldType::Integer ? QStringLiteral("I") : QStringLiteral("S");
    // Titulos keys were upper-cased in Escolher, so the lookup upper-cases the field name; an
    // untitled field shows its own name.
    LabCampo->setText(
        QStringLiteral("Pesquisando por ") + Titulos.value(VarCampoFiltro.toUpper(), VarCampoFiltro));
}

void TFrmPesquisar::EdtFiltroChange()
{
    if (!CdsPesquisa.Active())
        return;
    // The rollback restores m_filtrando on every exit from this method, including one by
    // exception.
    QScopedValueRollback<bool> filtrando(m_filtrando, true);
    // Filtering is switched off first, so an empty box, an unknown field or an unusable number
    // leaves every row visible.
    CdsPesquisa.SetFiltered(false);
    const QString texto = EdtFiltro->text();
    const int campo = CdsPesquisa.FieldIndex(VarCampoFiltro);
    if (!Empty(texto) && campo >= 0) {
        // In memory, so nothing typed reaches a statement or an expression: an integer
        // column is compared by value, any other by the text the grid shows, without case.
        const FieldDef def = CdsPesquisa.FieldDefs()[campo];
        bool numero = false;
        // Trimming lets " 42 " parse as 42, while "4a" sets numero to false.
        const qint64 valor = texto.trimmed().toLongLong(&numero);
        if (VarTipoCampo == QLatin1String("I") && !numero) {
            // Letters typed for a number column: no filter can be made; every row stays.
        } else {
            CdsPesquisa.SetFilterFunction([=](const ClientDataSet&, const ClientDataSet::Row& row) {
                const QVariant& v = row.at(campo);
                if (VarTipoCampo == QLatin1String("I"))
                    return !v.isNull() && v.toLongLong() == valor;
                // Example: typing "sil" matches a row whose field is shown as "SILVA".
                return DataSetModel::displayText(def, v).contains(texto, Qt::CaseInsensitive);
            });
            CdsPesquisa.SetFiltered(true);
        }
    }
    // The filter column stays where the user put it.
    DataSetModel* modelo = DBGrid1->Model();
    const int coluna = modelo && !VarCampoFiltro.isEmpty() ? modelo->columnOfField(VarCampoFiltro) : -1;
    if (coluna >= 0 && modelo->rowCount() > 0 && DBGrid1->currentIndex().column() != coluna)
        DBGrid1->setCurrentIndex(modelo->index(std::max(0, CdsPesquisa.RecNo() - 1), coluna));
}

std::optional<QVariant> TFrmPesquisar::Escolher(const QString& titulo, const QString& pesqSql,
    const QString& campo, QWidget* parent, const QHash<QString, QString>& titulos)
{
    TFrmPesquisar janela(parent);
    janela.LabTitulo->setText(titulo);
    janela.VarPesqSQL = pesqSql;
    for (auto it = titulos.cbegin(); it != titulos.cend(); ++it)
        janela.Titulos.insert(it.key().toUpper(), it.value());
    if (janela.exec() != QDialog::Accepted || !janela.CdsPesquisa.Active() || janela.CdsPesquisa.IsEmpty())
        return std::nullopt;
    // Reads campo from the row that is current when the dialog closes; campo should name a column
    // of pesqSql's result.
    return janela.CdsPesquisa.FieldByName(campo).Value();
}

} // namespace sicom
