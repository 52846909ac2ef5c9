/*
 * Keeps the court revenue code COD_MS of each non-extra RECDIS line, listed by FICHA with its
 * RECTAB name in a grid bound to CdsConfigRec, whose edits go back to RECDIS located by FICHA. On
 * the first show, FormShow fills the codes from the court table when no line has one yet, then
 * completes the lines still blank, saving each pass through GravarPreenchimento. F3 opens a search
 * window that is created once and reused, and the code chosen there comes back through
 * GravarCodigoEscolhido; Delete clears the current code. Both stay pending until Confirmar.
 * Closing drops pending edits and closes the search window.
 */
#include "settings/UConfigReceita.h"

#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/uAppException.h"
#include "generation/TabelaReceitasTce.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"
#include "settings/UPesqReceitasTCE.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace sicom {

namespace {

// Only non-extra lines are listed. The LEFT JOIN keeps a line whose CODRE has no RECTAB row, and
// its NOMRE is then empty.
SICOM_SQL(SqlReceitas,
    "SELECT R.FICHA, R.CODRE, R.COD_MS, T.NOMRE FROM RECDIS R "
    "LEFT JOIN RECTAB T ON T.CODRE = R.CODRE WHERE R.EXTRA = 'N' ORDER BY R.FICHA");
// An empty result means no line has a code yet, and FormShow then runs the full first fill.
SICOM_SQL(SqlReceitaComCodigo, "SELECT CODRE FROM RECDIS WHERE COD_MS <> '' AND COD_MS IS NOT NULL ");
// Any row here makes FormShow run Completar for the lines still without a code.
SICOM_SQL(SqlReceitaSemCodigo,
    "SELECT CODRE FROM RECDIS WHERE (COD_MS = '' OR COD_MS IS NULL) AND (EXTRA <> 'S') ");

} // namespace

// Set by the constructor and cleared by the destructor only while it still points at the object
// being destroyed, so an older window never clears a newer one.
TFrmConfigReceita* FrmConfigReceita = nullptr;

namespace {

const QString kCodMs = QStringLiteral("COD_MS");
const QString kCodre = QStringLiteral("CODRE");

// Reuses the shared DM->CdsAux. The filter is switched off first so a filter left by another
// caller cannot hide rows, and the set is closed again so no caller finds it open.
bool ExisteLinha(const QString& sql)
{
    SqlDataSet& aux = DM->CdsAux;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(sql);
    const bool existe = !aux.IsEmpty();
    aux.Close();
    return existe;
}

} // namespace

TFrmConfigReceita::TFrmConfigReceita(QWidget* parent)
    : TJanelaFilha(parent)
    , CdsConfigRec(DM->Conexao, QStringLiteral("CdsConfigRec"), SqlReceitas)
{
    FrmConfigReceita = this;
    setAttribute(Qt::WA_DeleteOnClose);
    PrepararJanela(
        this, "FrmConfigReceita", QStringLiteral("Configurar Rúbricas de Receita do Sistema"), 1000, 600);
    // Posted edits are written to RECDIS, locating each row by FICHA; NOMRE comes from the join
    // and is only shown.
    CdsConfigRec.SetUpdateTable(QStringLiteral("RECDIS"));
    CdsConfigRec.SetKeyFields({ QStringLiteral("FICHA") });

    const PartesLista partes = MontarJanelaLista(this, windowTitle(),
        QStringLiteral(
            "F3 - Pesquisa uma Conta de Receita do TCE. / DELETE - Apaga o Código da Receita do TCE "
            "selecionada."));
    PnTitulo = partes.titulo;
    DBGrid1 = partes.grade;
    LblDica = partes.dica;
    BtnConfirmar = partes.confirmar;
    BtnFechar = partes.fechar;
    DataSetModel* modelo = DBGrid1->SetDataSet(&CdsConfigRec);
    // The column order set here is what OrdenarPorColuna maps back to fields through
    // fieldOfColumn, and the widths below follow it by position.
    modelo->setColumns({ kCodMs, kCodre, QStringLiteral("NOMRE"), QStringLiteral("FICHA") });
    modelo->setColumnTitle(kCodMs, QStringLiteral("Código Receita TCE"));
    modelo->setColumnTitle(kCodre, QStringLiteral("Código Receita Sistema"));
    modelo->setColumnTitle(
        QStringLiteral("NOMRE"), QStringLiteral("Descrição da Conta de Receita no Sistema"));
    modelo->setColumnTitle(QStringLiteral("FICHA"), QStringLiteral("Ficha de Receita Orçamento"));
    DBGrid1->setColumnWidth(0, 140);
    DBGrid1->setColumnWidth(1, 150);
    DBGrid1->setColumnWidth(2, 440);
    DBGrid1->setColumnWidth(3, 190);
    // Every title click sorts ascending and goes to the first line.
    disconnect(
        DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, DBGrid1, &TGORVDBGridConsulta::TitleClick);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int coluna) { OrdenarPorColuna(coluna); });
    // Lets eventFilter see F3 and Delete on the grid before the grid handles them.
    DBGrid1->installEventFilter(this);

    connect(BtnConfirmar, &QPushButton::clicked, this, Protegido([this] { BtnConfirmarClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, Protegido([this] { BtnFecharClick(); }));
    // Registers CdsConfigRec with BtnConfirmarClick as its saver; the lambda hands back that
    // method's success flag.
    GuardarPendentes({ &CdsConfigRec }, [this] { return BtnConfirmarClick(); });
}

TFrmConfigReceita::~TFrmConfigReceita()
{
    // QPointer::data() is null once the search window has been destroyed, and deleting null does
    // nothing.
    delete m_pesquisa.data();
    if (FrmConfigReceita == this)
        FrmConfigReceita = nullptr;
}

void TFrmConfigReceita::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Guarded by the m_mostrada flag, so showing the window again does not refill or re-save the
    // codes.
    NaPrimeiraExibicao(m_mostrada, [this] { FormShow(); });
}

void TFrmConfigReceita::AbrirLinhas()
{
    // Closing first makes the open reread the rows even when the set is already open.
    CdsConfigRec.Close();
    CdsConfigRec.Open();
}

void TFrmConfigReceita::FormShow()
{
    AbrirLinhas();
    // The court table is read from the local TD path at most once, and only if a pass needs it.
    // When every line already has a code, it is never read.
    std::optional<TabelaReceitasTce> tabela;
    auto lerTabela = [&tabela]() -> const TabelaReceitasTce& {
        if (!tabela)
            tabela.emplace(CaminhoDBLocal(QStringLiteral("TD")));
        return *tabela;
    };
    // Example: if every line's COD_MS is blank, this query finds nothing, so every line is filled
    // from the table and saved; lines the lookup left blank are then handled by Completar below.
    if (!ExisteLinha(SqlReceitaComCodigo)) {
        PrimeiroPreenchimento(lerTabela());
        // After a refused save the filled codes wait on the screen; completing them would only
        // be refused again.
        if (!GravarPreenchimento()) {
            CdsConfigRec.First();
            return;
        }
    }
    // Also runs right after a successful first fill; the cached table is not read a second time.
    if (ExisteLinha(SqlReceitaSemCodigo)) {
        Completar(lerTabela());
        GravarPreenchimento();
    }
    // Both passes leave the cursor at Eof, so it is put back on the first row.
    CdsConfigRec.First();
}

void TFrmConfigReceita::PrimeiroPreenchimento(const TabelaReceitasTce& tabela)
{
    // The field handles are taken once and read whichever row is current as the loop moves.
    const Field rubrica = CdsConfigRec.FieldByName(kCodre);
    Field codigo = CdsConfigRec.FieldByName(kCodMs);
    for (CdsConfigRec.First(); !CdsConfigRec.Eof(); CdsConfigRec.Next()) {
        const QString achado = RETORNA_RECEITA(tabela, rubrica.AsString());
        // The comparison is trimmed, so a row already holding the found code gains no pending
        // change. A CODRE the table does not return clears any code the row had.
        if (achado == codigo.AsString().trimmed())
            continue;
        CdsConfigRec.Edit();
        if (achado.isEmpty())
            codigo.Clear();
        else
            codigo.SetValue(achado);
        CdsConfigRec.Post();
    }
}

void TFrmConfigReceita::Completar(const TabelaReceitasTce& tabela)
{
    const Field rubrica = CdsConfigRec.FieldByName(kCodre);
    Field codigo = CdsConfigRec.FieldByName(kCodMs);
    for (CdsConfigRec.First(); !CdsConfigRec.Eof(); CdsConfigRec.Next()) {
        // Only blank codes are touched; codes set by the user or by the first pass are kept.
        if (!Empty(codigo.AsString()))
            continue;
        const QString achado = CodigoPorAscendente(tabela, rubrica.AsString());
        // No code from the table leaves the row as it is, adding nothing pending.
        if (achado.isEmpty())
            continue;
        CdsConfigRec.Edit();
        codigo.SetValue(achado);
        CdsConfigRec.Post();
    }
}

bool TFrmConfigReceita::GravarPreenchimento()
{
    // Silent when it works; a failure is said, and the filled codes stay on the screen for
    // "Confirmar" to save.
    return SalvarAlteracoes(CdsConfigRec, 0,
        QStringLiteral("Não foi possível gravar os códigos de receita do TCE preenchidos automaticamente.\r"
                       "Os códigos continuam na tela: confira-os e clique em Confirmar para gravá-los."));
}

// Sorts ascending by the field behind the clicked column. A closed set, or a column with no field
// (campo < 0), is ignored. Example: a click on column 0 sorts by COD_MS and selects row 0 of that
// column.
void TFrmConfigReceita::OrdenarPorColuna(int coluna)
{
    const int campo = DBGrid1->Model()->fieldOfColumn(coluna);
    if (!CdsConfigRec.Active() || campo < 0)
        return;
    // FieldDefs is indexed by the field position that fieldOfColumn returned.
    CdsConfigRec.SetIndexFieldNames(CdsConfigRec.FieldDefs()[campo].name);
    CdsConfigRec.First();
    if (DBGrid1->model()->rowCount() > 0)
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, coluna));
}

bool TFrmConfigReceita::eventFilter(QObject* objeto, QEvent* evento)
{
    // Acts only on key presses on the grid itself. Returning true consumes F3 and Delete so the
    // grid does not also act on them.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F3) {
            Protegido([this] { AbrirPesquisa(); })();
            return true;
        }
        if (tecla == Qt::Key_Delete) {
            Protegido([this] { ApagarCodigo(); })();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrmConfigReceita::AbrirPesquisa()
{
    if (!CdsConfigRec.Active())
        return;
    // The QPointer turns null if the window is destroyed, so the next F3 creates a new one.
    if (!m_pesquisa)
        m_pesquisa = new TFrmPesqReceitasTCE(this);
    // The search starts from the current line's CODRE, or from an empty text when there are no
    // lines.
    m_pesquisa->Abrir(CdsConfigRec.IsEmpty() ? QString() : CdsConfigRec.FieldByName(kCodre).AsString());
    m_pesquisa->show();
    m_pesquisa->raise();
    m_pesquisa->activateWindow();
}

void TFrmConfigReceita::ApagarCodigo()
{
    // Returns without an open set, a current row or a code, so no edit that changes nothing is
    // posted.
    if (!CdsConfigRec.Active() || CdsConfigRec.IsEmpty()
        || Empty(CdsConfigRec.FieldByName(kCodMs).AsString()))
        return;
    CdsConfigRec.Edit();
    CdsConfigRec.FieldByName(kCodMs).Clear();
    CdsConfigRec.Post();
}

void TFrmConfigReceita::GravarCodigoEscolhido(const QString& codigo)
{
    if (!CdsConfigRec.Active() || CdsConfigRec.IsEmpty())
        return;
    CdsConfigRec.Edit();
    CdsConfigRec.FieldByName(kCodMs).SetValue(codigo);
    CdsConfigRec.Post();
}

TFrmPesqReceitasTCE* TFrmConfigReceita::Pesquisa() const
{
    return m_pesquisa.data();
}

bool TFrmConfigReceita::TemPendentes() const
{
    // Pending means rows posted to CdsConfigRec that have not been saved yet.
    return CdsConfigRec.Active() && CdsConfigRec.ChangeCount() > 0;
}

bool TFrmConfigReceita::BtnConfirmarClick()
{
    // A closed set has nothing to save, and returning true lets the pending guard close the
    // window.
    if (!CdsConfigRec.Active())
        return true;
    // A refused save returns false, and no success message is shown.
    if (!SalvarAlteracoes(CdsConfigRec, 0))
        return false;
    dialogs().Message(QString(), QStringLiteral("Salvo com sucesso!"), MessageIcon::Information);
    return true;
}

void TFrmConfigReceita::BtnFecharClick()
{
    FecharJanela();
}

void TFrmConfigReceita::AoFechar()
{
    // Unsaved codes are dropped when the window closes, and the search window is closed with it.
    DescartarPendentes({ &CdsConfigRec });
    if (m_pesquisa)
        m_pesquisa->close();
}

} // namespace sicom
