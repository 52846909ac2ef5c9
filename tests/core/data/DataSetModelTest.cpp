/*
 * Tests of DataSetModel, which shows a ClientDataSet's records and fields to Qt item views. The
 * model formats values in Brazilian style, can show a chosen subset and order of columns under its
 * own titles, and sends edits through the dataset's change log. When the dataset's visible rows
 * change, the model answers with a reset. The `fill` helper builds the three-field, two-record
 * dataset most tests share. Deferred mode and a dataset destroyed before its model are checked for
 * staying consistent: once the dataset is gone, the model gives empty or invalid answers.
 */
#include "core/data/DataSetModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {
// Fields must be added before CreateDataSet. The second record has a negative value below one and
// a null date, so the tests cover the sign, the leading zero and empty dates.
void fill(ClientDataSet& ds)
{
    ds.AddField("NOME", FieldType::String, 20);
    ds.AddField("VALOR", FieldType::Numeric, 15, 2);
    ds.AddField("DATA", FieldType::Date);
    ds.CreateDataSet();
    // VALOR arrives as text with a decimal comma and is stored in the two-decimal numeric field.
    ds.AppendRecord({ "Prefeitura", "1234567,8", QDate(2017, 1, 31) });
    ds.AppendRecord({ "Câmara", "-0,5", QVariant() });
}
} // namespace

TEST(DataSetModel, ShowsRowsWithBrazilianFormats)
{
    ClientDataSet ds("Entidades");
    fill(ds);
    DataSetModel model(&ds);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    // 1234567,8 at scale 2 reads back as 1.234.567,80: dots group the thousands, a comma marks the
    // decimals and the value is padded to the field's two decimals.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "1.234.567,80");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "-0,50");
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "31/01/2017");
    // A null date reads as an empty string, not as an invalid variant.
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "");
    // With no title set, a header is the field's name as declared.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "NOME");
}

TEST(DataSetModel, TimestampsShowTheirTimeOnlyWhenTheyHaveOne)
{
    ClientDataSet ds("Publicacoes");
    ds.AddField("DTPUB", FieldType::DateTime);
    ds.CreateDataSet();
    // A timestamp at exactly midnight shows only its date, so in the grid it cannot be told from a
    // plain date.
    ds.AppendRecord({ QDateTime(QDate(2017, 3, 5), QTime(0, 0)) });
    ds.AppendRecord({ QDateTime(QDate(2017, 3, 5), QTime(14, 37, 2)) });
    ds.AppendRecord({ QVariant() });
    DataSetModel model(&ds);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "05/03/2017");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "05/03/2017 14:37:02");
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), "");
}

TEST(DataSetModel, ChosenColumnsTitlesAndEditsGoThroughTheChangeLog)
{
    ClientDataSet ds("Entidades");
    fill(ds);
    // Merging drops the two appended records from the log, so ChangeCount below counts only the
    // model's edit.
    ds.MergeChangeLog();
    DataSetModel model(&ds);
    // Names match regardless of case ("nome" finds NOME), and the list order is the column order,
    // so NOME becomes column 1.
    model.setColumns({ "DATA", "nome" });
    // The title is keyed by field name, not by column position.
    model.setColumnTitle("NOME", "Nome da Entidade");
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Nome da Entidade");
    EXPECT_TRUE(model.setData(model.index(1, 1), "Fundo"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Fundo");
    EXPECT_EQ(ds.ChangeCount(), 1);
    // Text that is not a date makes setData throw DataSetError rather than return false. The check
    // after it shows the dataset is not left in an edit state.
    EXPECT_THROW(model.setData(model.index(0, 0), "não é data"), DataSetError);
    EXPECT_EQ(ds.State(), DataSetState::Browse);
}

TEST(DataSetModel, ResetsWhenRowsComeAndGo)
{
    ClientDataSet ds("Entidades");
    fill(ds);
    DataSetModel model(&ds);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Setting the filter text and switching filtering on may each reset the model, hence at least
    // one reset.
    ds.SetFilterText("NOME = 'Câmara'");
    ds.SetFiltered(true);
    EXPECT_GE(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString::fromUtf8("Câmara"));
}

// Deferred, a model tells its views nothing while rows are appended (a long run logs many) and
// keeps showing the rows they know; applying shows every row at once, in one reset.
TEST(DataSetModel, DeferredChangesWaitUntilApplied)
{
    ClientDataSet ds("CdsLog");
    fill(ds);
    DataSetModel model(&ds);
    // The spies are created after the switch, so only signals caused by the appends are counted.
    model.setDeferredChanges(true);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    for (int i = 0; i < 50; ++i)
        ds.AppendRecord({ QStringLiteral("Fundo %1").arg(i), "1", QVariant() });
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    // The model still reports the two rows its views were last told about.
    EXPECT_EQ(model.rowCount(), 2);
    model.applyDeferredChanges();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 52);
    EXPECT_EQ(model.data(model.index(51, 0)).toString(), QStringLiteral("Fundo 49"));
    model.applyDeferredChanges(); // nothing new: no signal
    EXPECT_EQ(resets.count(), 1);

    // Redefined while deferred (the log is recreated at a run's start): still consistent.
    ds.Close();
    ds.ClearFields();
    ds.AddField("STATUS", FieldType::String, 10);
    ds.CreateDataSet();
    // While deferred, the model keeps its old row count and three columns even though the dataset
    // now has one field. Cells and headers beyond that field come back invalid or empty instead of
    // reading a field that no longer exists.
    EXPECT_EQ(model.rowCount(), 52);
    EXPECT_FALSE(model.data(model.index(51, 2)).isValid());
    EXPECT_TRUE(model.headerData(2, Qt::Horizontal).toString().isEmpty());
    // Turning deferral off applies the pending change: the redefined dataset shows empty with one
    // column, and later appends show at once.
    model.setDeferredChanges(false);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 1);
    ds.AppendRecord({ "ERRO" });
    EXPECT_EQ(model.rowCount(), 1);
}

// A model can outlive its dataset (a window's grid dies after the window's datasets): the views
// hear of a reset while the rows are still readable and then find nothing; the model, dropped
// later, leaves the dead dataset alone.
TEST(DataSetModel, DataSetDestroyedFirstLeavesAnEmptyModel)
{
    auto ds = std::make_unique<ClientDataSet>("Entidades");
    fill(*ds);
    auto model = std::make_unique<DataSetModel>(ds.get());
    model->setColumns({ "NOME", "VALOR" });
    int rowsBeforeReset = -1;
    // The slot runs while the reset is announced, so it records how many rows were readable just
    // before they vanished.
    QObject::connect(model.get(), &QAbstractItemModel::modelAboutToBeReset, model.get(),
        [&] { rowsBeforeReset = model->rowCount(); });
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);

    // Destroying the dataset alone must make the model reset.
    ds.reset();
    EXPECT_EQ(rowsBeforeReset, 2);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model->dataSet(), nullptr);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->columnCount(), 0);
    EXPECT_FALSE(model->data(model->index(0, 0)).isValid());
    // -1 is the answer for "no such field" and "no such column".
    EXPECT_EQ(model->fieldOfColumn(0), -1);
    EXPECT_EQ(model->columnOfField("NOME"), -1);
    EXPECT_FALSE(model->setData(model->index(0, 0), "Fundo"));
    // Switching modes and choosing columns after the loss must not reach the destroyed dataset.
    model->setDeferredChanges(true);
    model->setDeferredChanges(false);
    model->setColumns({ "NOME" });
    EXPECT_EQ(model->rowCount(), 0);
    // Dropping the model last must leave the destroyed dataset alone.
    model.reset();
}

} // namespace SICOM_UNITY_ID
