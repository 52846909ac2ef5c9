/*
 * Drives the query grid TGORVDBGridConsulta with real mouse and key events against an in-memory
 * ClientDataSet. It then reads back the dataset (sort index, cursor, mark field, change count) and
 * pixels grabbed from the painted header and viewport. The GridTest fixture builds five unsorted
 * people with every MARCA set to "N", attaches them to a shown grid and waits for exposure, so
 * geometry calls such as visualRect give real positions. Helpers turn a column or cell into a
 * click point or a sampled pixel. mostraFigura compares a cropped region with a dmBPL picture
 * drawn over a known background.
 */
#include "core/data/ClientDataSet.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/uDMBPL.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace sicom;

namespace SICOM_UNITY_ID {

using Ordem = TGORVDBGridConsulta::Ordem;

// The file's names apart from those of the other sources compiled with it in one batch.
namespace grid_test {

namespace {

// Column numbers in the fixture's field order, used both as model columns and as field indexes for
// VisibleValue.
enum Coluna { CODIGO, NOME, MARCA, OBS };

// The picture drawn over a plain background, as the grid must show it.
QImage figuraSobre(const QColor& fundo, const QPixmap& figura)
{
    // RGB32 has no alpha, so filling with the background and then drawing the pixmap blends any
    // transparent pixels of the picture into that colour, as they would look over a painted cell
    // or title.
    QImage esperado(figura.size(), QImage::Format_RGB32);
    esperado.fill(fundo);
    QPainter p(&esperado);
    p.drawPixmap(0, 0, figura);
    return esperado;
}

// Builds and sends only the double-click event, synchronously through sendEvent, so each caller
// chooses which presses and releases surround it; the global position is mapped from the widget to
// match the local one.
void enviarDuplo(QWidget* alvo, const QPoint& ponto)
{
    QMouseEvent duplo(QEvent::MouseButtonDblClick, ponto, alvo->mapToGlobal(ponto), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &duplo);
}

// What the system delivers for a double click: press, release, double click, release.
void duploClique(QWidget* alvo, const QPoint& ponto)
{
    QTest::mousePress(alvo, Qt::LeftButton, {}, ponto);
    QTest::mouseRelease(alvo, Qt::LeftButton, {}, ponto);
    enviarDuplo(alvo, ponto);
    QTest::mouseRelease(alvo, Qt::LeftButton, {}, ponto);
}

// Crops a picture-sized rectangle whose top-left corner is em and converts it to RGB32, the format
// figuraSobre produces, so the result is true only when every pixel matches.
bool mostraFigura(const QImage& tela, const QPoint& em, const QColor& fundo, const QPixmap& figura)
{
    const QImage esperado = figuraSobre(fundo, figura);
    const QImage recorte = tela.copy(QRect(em, figura.size())).convertToFormat(QImage::Format_RGB32);
    return recorte == esperado;
}

class GridTest : public ::testing::Test
{
protected:
    // Records are appended out of code order (1, 3, 5, 2, 4), so sorting by CODIGO or NOME visibly
    // reorders them. MergeChangeLog makes these rows the baseline, so ChangeCount starts at 0 and
    // CancelUpdates returns to all "N". The grid is shown and exposed before each test, so header
    // sections and cell rectangles have real geometry.
    void SetUp() override
    {
        ds.AddField("CODIGO", FieldType::Integer);
        ds.AddField("NOME", FieldType::String, 30);
        ds.AddField("MARCA", FieldType::String, 1);
        ds.AddField("OBS", FieldType::Memo);
        ds.CreateDataSet();
        ds.AppendRecord({ 1, "Carlos", "N", "x" });
        ds.AppendRecord({ 3, "Ana", "N", "y" });
        ds.AppendRecord({ 5, "Bruno", "N", "z" });
        ds.AppendRecord({ 2, "Eva", "N", "w" });
        ds.AppendRecord({ 4, "Davi", "N", "v" });
        ds.MergeChangeLog();
        ds.First();
        grid = std::make_unique<TGORVDBGridConsulta>();
        grid->SetDataSet(&ds);
        grid->resize(520, 200);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    QStringList nomes()
    {
        QStringList lista;
        // Reads names in the dataset's current visible order, so after a sort the list follows the
        // index.
        for (int i = 0; i < ds.RecordCount(); ++i)
            lista << ds.VisibleValue(i, NOME).toString();
        return lista;
    }
    QString marcas()
    {
        QString texto;
        // One letter per visible record, for example "NSNNN" when only the second row is marked.
        for (int i = 0; i < ds.RecordCount(); ++i)
            texto += ds.VisibleValue(i, MARCA).toString();
        return texto;
    }
    QModelIndex celula(int linha, int coluna) { return grid->model()->index(linha, coluna); }
    // Centre of the header section in header-viewport coordinates, which are the coordinates
    // clicarTitulo and duploClique send to the header's viewport.
    QPoint centroTitulo(int coluna)
    {
        QHeaderView* h = grid->horizontalHeader();
        return QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
    }
    void clicarTitulo(int coluna)
    {
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, centroTitulo(coluna));
    }
    void clicarCelula(int linha, int coluna)
    {
        QTest::mouseClick(
            grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celula(linha, coluna)).center());
    }
    // Samples one pixel 4 px inside the section's right edge at half the header's height, on an
    // image grabbed from the header.
    QColor corTitulo(const QImage& titulos, int coluna)
    {
        QHeaderView* h = grid->horizontalHeader();
        return titulos.pixelColor(
            h->sectionViewportPosition(coluna) + h->sectionSize(coluna) - 4, h->height() / 2);
    }
    // Samples inside the cell's top-right corner, 4 px from the right and 3 px from the top, on an
    // image grabbed from the viewport, whose coordinates match visualRect.
    QColor corCelula(const QImage& tela, int linha, int coluna)
    {
        const QRect r = grid->visualRect(celula(linha, coluna));
        return tela.pixelColor(r.right() - 4, r.top() + 3);
    }
    // SetCheckBox and SetRadioButton exclude each other, so exactly one mode is chosen here;
    // autoCheck and editar are passed through as given.
    void usarMarcas(bool checkBox, bool autoCheck, bool editar)
    {
        grid->SetCampoCK("MARCA");
        if (checkBox)
            grid->SetCheckBox(true);
        else
            grid->SetRadioButton(true);
        grid->SetAutoCheck(autoCheck);
        grid->SetCampoCKEditar(editar);
    }

    ClientDataSet ds { "Pessoas" };
    std::unique_ptr<TGORVDBGridConsulta> grid;
};

} // namespace

TEST(Grid, PropertiesAtCreationAndExclusiveModes)
{
    TGORVDBGridConsulta grid;
    EXPECT_TRUE(grid.CampoCK().isEmpty());
    EXPECT_FALSE(grid.RadioButton());
    EXPECT_FALSE(grid.CheckBox());
    EXPECT_FALSE(grid.AutoCheck());
    EXPECT_FALSE(grid.CampoCKEditar());
    EXPECT_EQ(grid.CorImpar(), QColor(247, 247, 239));
    EXPECT_EQ(grid.CorPar(), QColor(239, 239, 230));
    EXPECT_EQ(grid.CorFoco(), QColor(247, 222, 156));
    EXPECT_EQ(grid.CorLinha(), QColor(247, 222, 156));
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(grid.tabKeyNavigation());

    // Turning one mode on clears the other, and turning the check box off falls back to radio
    // mode.
    grid.SetRadioButton(true);
    EXPECT_TRUE(grid.RadioButton());
    EXPECT_FALSE(grid.CheckBox());
    grid.SetCheckBox(true);
    EXPECT_TRUE(grid.CheckBox());
    EXPECT_FALSE(grid.RadioButton());
    grid.SetCheckBox(false);
    EXPECT_TRUE(grid.RadioButton());
}

TEST(Grid, PictureModuleBelongsToTheNewestGridAndGoesWithIt)
{
    auto primeira = std::make_unique<TGORVDBGridConsulta>();
    // dmBPL is a guarded pointer: constructing a grid reparents the shared picture module to it,
    // and destroying that grid destroys the module even though an older grid still exists.
    EXPECT_EQ(dmBPL->parent(), primeira.get());
    {
        TGORVDBGridConsulta segunda;
        EXPECT_EQ(dmBPL->parent(), &segunda);
    }
    EXPECT_TRUE(dmBPL.isNull());
    // The surviving grid makes a new one when it needs its pictures.
    ClientDataSet ds("X");
    ds.AddField("A", FieldType::String, 5);
    ds.CreateDataSet();
    ds.AppendRecord({ "S" });
    primeira->SetDataSet(&ds);
    primeira->SetCampoCK("A");
    primeira->resize(200, 100);
    // grab paints the grid; with a mark field set, the painting needs the pictures, and this
    // recreates dmBPL under the grid that painted.
    primeira->grab();
    ASSERT_FALSE(dmBPL.isNull());
    EXPECT_EQ(dmBPL->parent(), primeira.get());
    primeira.reset();
    EXPECT_TRUE(dmBPL.isNull());
}

TEST_F(GridTest, TitleClicksToggleTheOrderAndMoveTheMark)
{
    struct Passo
    {
        int coluna;
        QString indice;
        Ordem nome;
        Ordem codigo;
        QStringList ordem;
    };
    const QStringList porNome { "Ana", "Bruno", "Carlos", "Davi", "Eva" };
    QStringList porNomeDesc = porNome;
    std::reverse(porNomeDesc.begin(), porNomeDesc.end());
    // Each step is one title click with the expected index, order per column and visible names.
    // Clicking the same title toggles between ascending and descending, while clicking another
    // restarts at ascending and clears the first. By CODIGO the names follow codes 1 to 5: Carlos,
    // Eva, Ana, Davi, Bruno.
    const QList<Passo> passos {
        { NOME, "NOME", Ordem::Ascendente, Ordem::Nenhuma, porNome },
        { NOME, "NOME DESC", Ordem::Descendente, Ordem::Nenhuma, porNomeDesc },
        { NOME, "NOME", Ordem::Ascendente, Ordem::Nenhuma, porNome },
        { CODIGO, "CODIGO", Ordem::Nenhuma, Ordem::Ascendente, { "Carlos", "Eva", "Ana", "Davi", "Bruno" } },
        { CODIGO, "CODIGO DESC", Ordem::Nenhuma, Ordem::Descendente,
            { "Bruno", "Davi", "Ana", "Eva", "Carlos" } },
    };
    // Pictures 0 and 1 serve as the ascending and descending marks in this test; constructing the
    // fixture's grid gave it dmBPL.
    const QPixmap asc = dmBPL->ImageListBPL->Pixmap(0);
    const QPixmap desc = dmBPL->ImageListBPL->Pixmap(1);
    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.indice.toStdString());
        clicarTitulo(passo.coluna);
        EXPECT_EQ(ds.IndexFieldNames(), passo.indice);
        EXPECT_EQ(nomes(), passo.ordem);
        EXPECT_EQ(grid->OrdemDaColuna(NOME), passo.nome);
        EXPECT_EQ(grid->OrdemDaColuna(CODIGO), passo.codigo);
        EXPECT_EQ(grid->OrdemDaColuna(MARCA), Ordem::Nenhuma);

        const QImage titulos = grid->horizontalHeader()->grab().toImage();
        const int ordenada = passo.coluna;
        // Only one column is coloured and marked at a time; the other sortable column of the step
        // must be back to the plain title colour.
        const int outra = ordenada == NOME ? CODIGO : NOME;
        EXPECT_EQ(corTitulo(titulos, ordenada), TGORVDBGridConsulta::kCorTituloOrdenado);
        EXPECT_EQ(corTitulo(titulos, outra), TGORVDBGridConsulta::kFixedColor);
        ASSERT_TRUE(grid->PosicaoMarcaOrdem(ordenada).has_value());
        EXPECT_FALSE(grid->PosicaoMarcaOrdem(outra).has_value());
        const bool descendente = passo.indice.endsWith("DESC");
        EXPECT_TRUE(mostraFigura(titulos, *grid->PosicaoMarcaOrdem(ordenada),
            TGORVDBGridConsulta::kCorTituloOrdenado, descendente ? desc : asc));
        // The opposite arrow must not match, which also requires the two pictures to differ.
        EXPECT_FALSE(mostraFigura(titulos, *grid->PosicaoMarcaOrdem(ordenada),
            TGORVDBGridConsulta::kCorTituloOrdenado, descendente ? asc : desc));
    }
}

TEST_F(GridTest, SortingKeepsTheCurrentRecord)
{
    // Unsorted row 4 is the fifth record appended, Davi; after sorting by NOME he moves to row 3,
    // and the grid's current row must follow him.
    clicarCelula(4, NOME);
    ASSERT_EQ(ds.FieldByName("NOME").AsString(), "Davi");
    clicarTitulo(NOME);
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Davi");
    // Rows are 0-based and RecNo is 1-based, hence the minus one.
    EXPECT_EQ(grid->currentIndex().row(), ds.RecNo() - 1);
    EXPECT_EQ(grid->currentIndex().column(), NOME);
    EXPECT_EQ(grid->currentIndex().data().toString(), "Davi");
    clicarTitulo(CODIGO);
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Davi");
    EXPECT_EQ(grid->currentIndex().data().toString(), "Davi");
}

// A window that sorts as ORDENA_GRID does asks the grid to go to the first row after a title
// click instead of keeping the record.
TEST_F(GridTest, SortingGoesToTheFirstRowWhenAsked)
{
    // With this flag, a title click moves the cursor to record 1: ascending by NOME that is Ana,
    // and the second click, descending, puts Eva first.
    grid->SetPrimeiraLinhaAoOrdenar(true);
    clicarCelula(4, NOME);
    ASSERT_EQ(ds.FieldByName("NOME").AsString(), "Davi");
    clicarTitulo(NOME);
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Ana");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    clicarTitulo(NOME);
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Eva");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->currentIndex().data().toString(), "Eva");
}

TEST_F(GridTest, MemoColumnsAndColumnsWithoutFieldDoNotSort)
{
    // OBS is the Memo field; the click leaves no index but is still recorded as a title click.
    clicarTitulo(OBS);
    EXPECT_TRUE(ds.IndexFieldNames().isEmpty());
    EXPECT_TRUE(grid->CliqueNoTitulo());
    // Column 1 now names a field the dataset lacks, so its click must not sort, while column 0
    // maps to NOME.
    grid->Model()->setColumns({ "NOME", "NAO_EXISTE" });
    grid->TitleClick(1);
    EXPECT_TRUE(ds.IndexFieldNames().isEmpty());
    grid->TitleClick(0);
    EXPECT_EQ(ds.IndexFieldNames(), "NOME");
}

TEST_F(GridTest, ClosedDataSetIsNeitherSortedNorPainted)
{
    // With the dataset closed, neither a title click nor painting may touch its fields.
    ds.Close();
    grid->TitleClick(NOME);
    EXPECT_TRUE(ds.IndexFieldNames().isEmpty());
    EXPECT_NO_THROW(grid->grab());
    EXPECT_EQ(grid->OrdemDaColuna(NOME), Ordem::Nenhuma);
}

TEST_F(GridTest, DoubleClickOnATitleSortsOnceAndIsNoDataDoubleClick)
{
    QSignalSpy duplos(grid.get(), &QAbstractItemView::doubleClicked);
    // The press and release sort once; the double-click event itself must neither toggle to NOME
    // DESC nor emit doubleClicked.
    duploClique(grid->horizontalHeader()->viewport(), centroTitulo(NOME));
    EXPECT_EQ(ds.IndexFieldNames(), "NOME");
    EXPECT_EQ(duplos.count(), 0);

    // Until a cell is clicked, a double click arriving on the data is ignored.
    ASSERT_TRUE(grid->CliqueNoTitulo());
    const QPoint ponto = grid->visualRect(celula(1, NOME)).center();
    // The double click arrives between press and release, so no full cell click has happened yet
    // and doubleClicked stays unemitted; only after the release is the flag off.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, ponto);
    enviarDuplo(grid->viewport(), ponto);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(duplos.count(), 0);
    EXPECT_FALSE(grid->CliqueNoTitulo());
    grid->TitleClick(CODIGO);
    // A complete press, release, double click and release on the data now emits doubleClicked
    // once; the programmatic TitleClick before it does not block that.
    duploClique(grid->viewport(), ponto);
    EXPECT_FALSE(grid->CliqueNoTitulo());
    EXPECT_EQ(duplos.count(), 1);
}

TEST_F(GridTest, WideCaptionWidensItsColumnOnce)
{
    // The column is first made 10 px wider than its caption. The first sorting click widens it to
    // texto + 26, 16 px more, and a second click after repainting must leave that width alone
    // while still toggling to descending.
    grid->Model()->setColumnTitle("NOME", "Nome completo da pessoa");
    const int texto = grid->horizontalHeader()->fontMetrics().horizontalAdvance("Nome completo da pessoa");
    grid->horizontalHeader()->resizeSection(NOME, texto + 10);
    clicarTitulo(NOME);
    EXPECT_EQ(grid->columnWidth(NOME), texto + 26);
    grid->horizontalHeader()->grab();
    QCoreApplication::processEvents();
    clicarTitulo(NOME);
    grid->horizontalHeader()->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->columnWidth(NOME), texto + 26);
    EXPECT_EQ(ds.IndexFieldNames(), "NOME DESC");
}

TEST_F(GridTest, ZebraRowsCurrentRowAndFocusedCell)
{
    // Row 1 becomes current, with NOME as the focused cell. Colours alternate by 1-based row
    // number: rows 0, 2 and 4 take the odd colour and row 3 the even one. In row 1 the focused
    // cell takes the focus colour and the other cells the line colour set here.
    grid->SetCorLinha(QColor(200, 230, 255));
    grid->setCurrentIndex(celula(1, NOME));
    struct Caso
    {
        int linha;
        int coluna;
        QColor cor;
    };
    const QList<Caso> casos {
        { 0, NOME, TGORVDBGridConsulta::kCorImparPadrao },
        { 1, NOME, TGORVDBGridConsulta::kCorFocoPadrao },
        { 1, MARCA, QColor(200, 230, 255) },
        { 2, MARCA, TGORVDBGridConsulta::kCorImparPadrao },
        { 3, NOME, TGORVDBGridConsulta::kCorParPadrao },
        { 4, NOME, TGORVDBGridConsulta::kCorImparPadrao },
    };
    const QImage tela = grid->viewport()->grab().toImage();
    for (const Caso& caso : casos) {
        // Encodes the case as row * 10 + column; for example, row 3 in NOME gives 31.
        SCOPED_TRACE(caso.linha * 10 + caso.coluna);
        // Checks both the colour the grid reports and the pixel it actually painted.
        EXPECT_EQ(grid->CorFundoCelula(celula(caso.linha, caso.coluna)), caso.cor);
        EXPECT_EQ(corCelula(tela, caso.linha, caso.coluna), caso.cor);
    }
}

TEST_F(GridTest, CurrentRowFollowsTheDataSetCursorBothWays)
{
    // Moving the cursor updates the current row (RecNo 4 gives row 3), and setting the current
    // index moves the cursor (row 1 gives RecNo 2), both without a click.
    ds.SetRecNo(4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    grid->setCurrentIndex(celula(1, CODIGO));
    EXPECT_EQ(ds.RecNo(), 2);
    ds.Next();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    clicarCelula(0, MARCA);
    EXPECT_EQ(ds.RecNo(), 1);
}

TEST_F(GridTest, CheckModeClicks)
{
    struct Caso
    {
        const char* nome;
        bool autoCheck;
        bool editar;
        int coluna;
        QString depoisDoPrimeiro;
        QString depoisDoSegundo;
    };
    // Each case clicks row 2 twice. On the mark column a click toggles N and S; on another column
    // only AutoCheck toggles; with CampoCKEditar off nothing changes. Row 1 must stay N in every
    // case.
    const QList<Caso> casos {
        { "mark column", false, true, MARCA, "S", "N" },
        { "other column", false, true, NOME, "N", "N" },
        { "other column, AutoCheck", true, true, NOME, "S", "N" },
        { "not editable", true, false, MARCA, "N", "N" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Reverts the previous case's changes to the merged baseline.
        ds.CancelUpdates();
        usarMarcas(true, caso.autoCheck, caso.editar);
        clicarCelula(2, caso.coluna);
        EXPECT_EQ(ds.VisibleValue(2, MARCA).toString(), caso.depoisDoPrimeiro);
        clicarCelula(2, caso.coluna);
        EXPECT_EQ(ds.VisibleValue(2, MARCA).toString(), caso.depoisDoSegundo);
        EXPECT_EQ(ds.VisibleValue(1, MARCA).toString(), "N");
    }
}

TEST_F(GridTest, CheckModeMarksRowsIndependently)
{
    usarMarcas(true, false, true);
    clicarCelula(0, MARCA);
    clicarCelula(3, MARCA);
    // Check mode leaves earlier marks in place, one pending change per marked row.
    EXPECT_EQ(marcas(), "SNNSN");
    EXPECT_EQ(ds.ChangeCount(), 2);
}

TEST_F(GridTest, RadioModeKeepsOneUnappliedMark)
{
    // Radio mode keeps a single pending mark. Moving it to row 2 reverts row 0, leaving one
    // change, and puts the cursor on record 3. Clicking the marked row again keeps it.
    usarMarcas(false, false, true);
    clicarCelula(0, MARCA);
    EXPECT_EQ(marcas(), "SNNNN");
    clicarCelula(2, MARCA);
    EXPECT_EQ(marcas(), "NNSNN");
    EXPECT_EQ(ds.ChangeCount(), 1);
    EXPECT_EQ(ds.RecNo(), 3);
    clicarCelula(2, MARCA);
    EXPECT_EQ(marcas(), "NNSNN");

    // A mark already applied is not undone by a later click.
    ds.MergeChangeLog();
    // After the merge, row 2's S is part of the baseline and is not reverted when row 4 takes the
    // new pending mark.
    clicarCelula(4, MARCA);
    EXPECT_EQ(marcas(), "NNSNS");
}

TEST_F(GridTest, RadioModeOnASortedGridMarksTheClickedRecord)
{
    // After sorting by NOME, row 3 is Davi; the mark must land on that record, not on the fourth
    // record in insertion order.
    usarMarcas(false, true, true);
    clicarTitulo(NOME);
    clicarCelula(3, NOME);
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Davi");
    EXPECT_EQ(ds.FieldByName("MARCA").AsString(), "S");
    EXPECT_EQ(grid->currentIndex().data().toString(), "Davi");
}

TEST_F(GridTest, NavigationKeysActAsAClick)
{
    // Radio mode with AutoCheck: Down, Up and PageDown each count as a cell click and move the
    // mark, while Right only changes column. Four clicks are emitted, the last on row 4, which
    // PageDown reaches from row 1 in this five-row grid.
    usarMarcas(false, true, true);
    grid->setFocus();
    grid->setCurrentIndex(celula(0, NOME));
    QSignalSpy cliques(grid.get(), &TGORVDBGridConsulta::cellClicked);
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(marcas(), "NSNNN");
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(marcas(), "NNSNN");
    QTest::keyClick(grid.get(), Qt::Key_Right); // not a clicking key
    EXPECT_EQ(marcas(), "NNSNN");
    QTest::keyClick(grid.get(), Qt::Key_Up);
    EXPECT_EQ(marcas(), "NSNNN");
    QTest::keyClick(grid.get(), Qt::Key_PageDown);
    EXPECT_EQ(marcas(), "NNNNS");
    EXPECT_EQ(cliques.count(), 4);
    EXPECT_EQ(cliques.last().at(0).value<QModelIndex>().row(), 4);
}

TEST_F(GridTest, TabAndEnterActAsAClick)
{
    // Check mode: Tab moves to MARCA and the arrival counts as a click there, marking row 1;
    // Return clicks the same cell again and unmarks it.
    usarMarcas(true, false, true);
    grid->setFocus();
    grid->setCurrentIndex(celula(1, NOME));
    QTest::keyClick(grid.get(), Qt::Key_Tab);
    EXPECT_EQ(grid->currentIndex().column(), MARCA);
    EXPECT_EQ(marcas(), "NSNNN");
    QTest::keyClick(grid.get(), Qt::Key_Return);
    EXPECT_EQ(marcas(), "NNNNN");
}

TEST_F(GridTest, EmptyDataSetGivesNoMarkingAndNoError)
{
    usarMarcas(false, true, true);
    // The dataset is empty but open. Keys, an invalid index and painting must neither throw nor
    // change anything, yet the title click still sets the index, unlike on a closed dataset.
    ds.EmptyDataSet();
    grid->setFocus();
    EXPECT_NO_THROW({
        QTest::keyClick(grid.get(), Qt::Key_Down);
        QTest::keyClick(grid.get(), Qt::Key_Return);
        grid->CellClick(QModelIndex());
        grid->TitleClick(NOME);
        grid->grab();
    });
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ds.IndexFieldNames(), "NOME");
}

TEST_F(GridTest, MarkColumnShowsCheckOrRadioPictures)
{
    // Record 2, shown on row 1, gets S; the current cell then moves to row 0, so the checked cells
    // are not on the current row.
    grid->SetCampoCK("MARCA");
    ds.SetRecNo(2);
    ds.Edit();
    ds.FieldByName("MARCA").SetAsString("S");
    ds.Post();
    grid->setCurrentIndex(celula(0, NOME));
    struct Caso
    {
        bool checkBox;
        int linha;
        int figura;
    };
    // The picture index follows from the data: row 1 holds S and rows 2 and 3 hold N. So in check
    // mode 2 is drawn for a set mark and 3 for a clear one, and in radio mode 4 and 5.
    const QList<Caso> casos { { true, 1, 2 }, { true, 2, 3 }, { false, 1, 4 }, { false, 3, 5 } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.figura);
        if (caso.checkBox)
            grid->SetCheckBox(true);
        else
            grid->SetRadioButton(true);
        const QImage tela = grid->viewport()->grab().toImage();
        const QRect r = grid->visualRect(celula(caso.linha, MARCA));
        const QPoint em = grid->PosicaoMarcaCK(r, MARCA);
        // The 16-pixel picture is centred horizontally and placed 1 px below the cell top; for a
        // 60 px column starting at x 200, x = 200 + 30 - 8 = 222.
        EXPECT_EQ(em, QPoint(r.left() + grid->columnWidth(MARCA) / 2 - 8, r.top() + 1));
        const QColor fundo = grid->CorFundoCelula(celula(caso.linha, MARCA));
        EXPECT_TRUE(mostraFigura(tela, em, fundo, dmBPL->ImageListBPL->Pixmap(caso.figura)));
        // Pairs 2 with 3 and 4 with 5, so the picture for the opposite state must not match.
        const int outra = caso.figura % 2 == 0 ? caso.figura + 1 : caso.figura - 1;
        EXPECT_FALSE(mostraFigura(tela, em, fundo, dmBPL->ImageListBPL->Pixmap(outra)));
    }
}

TEST_F(GridTest, WindowCellPaintingRunsAfterTheStandardOne)
{
    int chamadas = 0;
    // The window's callback runs for each cell after the standard painting; repainting row 3 with
    // a red background through DefaultDrawColumnCell must replace what was drawn there.
    grid->SetOnDrawColumnCell([&](QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index) {
        ++chamadas;
        if (index.row() == 3) {
            option.backgroundBrush = QColor(255, 0, 0);
            grid->DefaultDrawColumnCell(painter, option, index);
        }
    });
    const QImage tela = grid->viewport()->grab().toImage();
    // At least one call per cell: 5 rows times 4 columns.
    EXPECT_GE(chamadas, 5 * 4);
    EXPECT_EQ(corCelula(tela, 3, NOME), QColor(255, 0, 0));
    EXPECT_EQ(corCelula(tela, 2, NOME), TGORVDBGridConsulta::kCorImparPadrao);
}

namespace {
// A window as the register windows are built: its dataset a member, the grid a child widget,
// so that the dataset goes before the grid and its model.
class JanelaComGrade : public QWidget
{
public:
    // grade is owned as a Qt child and deleted by the QWidget destructor, which runs after the
    // member dados has been destroyed.
    JanelaComGrade()
    {
        dados.AddField("NOME", FieldType::String, 30);
        dados.CreateDataSet();
        dados.AppendRecord({ "Ana" });
        dados.AppendRecord({ "Bruno" });
        grade = new TGORVDBGridConsulta(this);
        grade->SetDataSet(&dados);
    }
    ClientDataSet dados { "Lista" };
    TGORVDBGridConsulta* grade;
};
} // namespace

TEST(Grid, WindowDestroyedWithItsGridStillShowingAMemberDataSet)
{
    auto janela = std::make_unique<JanelaComGrade>();
    janela->resize(300, 150);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    // Making row 1 current moves the dataset to record 2, so the cursor is away from the start
    // when the window goes.
    janela->grade->setCurrentIndex(janela->grade->model()->index(1, 0));
    EXPECT_EQ(janela->dados.RecNo(), 2);
    // QPointer turns null when the model is destroyed, which shows the model went away with the
    // grid.
    QPointer<DataSetModel> modelo = janela->grade->Model();
    janela.reset(); // no window code lets go of the grid first
    EXPECT_TRUE(modelo.isNull());
}

} // namespace grid_test

} // namespace SICOM_UNITY_ID
