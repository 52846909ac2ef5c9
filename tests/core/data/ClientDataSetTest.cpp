/*
 * Tests ClientDataSet, the in-memory table. Fields are defined with AddField and CreateDataSet, or
 * with SetData. Rows are added with AppendRecord, or changed between Edit/Append and Post. A
 * change log keeps every change pending until it is merged, reverted or cancelled. A filter and a
 * sort index shape the view that First, Next, RecNo and Locate walk, and the view must stay
 * correct as rows change. Packets are saved and loaded as XML, params included, and a failed write
 * must leave the earlier file intact. Some tests check the dataset against a plain model or a
 * table of expected accessor results.
 */
#include "core/data/ClientDataSet.h"

#include "common/DiscoPequeno.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {
// Builds three rows stored in SEQ order 3, 1, 2, one of them with a null VALOR. "10,50" is
// Brazilian text and is stored as 1050 hundredths. MergeChangeLog makes the rows count as already
// saved, so tests start with no changes pending.
void makeContas(ClientDataSet& ds)
{
    ds.ClearFields();
    ds.AddField("CONTA", FieldType::String, 12);
    ds.AddField("EVENTO", FieldType::String, 10);
    ds.AddField("VALOR", FieldType::Numeric, 15, 2);
    ds.AddField("SEQ", FieldType::Integer);
    ds.CreateDataSet();
    ds.AppendRecord({ "1001", "3.R.058", "10,50", 3 });
    ds.AppendRecord({ "1002", "1.A.001", 2.25, 1 });
    ds.AppendRecord({ "1001", "1.A.001", QVariant(), 2 });
    ds.MergeChangeLog();
}

// Walks from First until Eof, so the cursor stays past the last row; callers rely on that, as the
// RecNo of 3 after it shows.
QStringList column(ClientDataSet& ds, const QString& field)
{
    QStringList values;
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(field).AsString();
    return values;
}
} // namespace

TEST(ClientDataSet, CursorWalksEveryRowAndStopsAtEof)
{
    ClientDataSet ds("Contas");
    makeContas(ds);
    // "seq" in lower case finds the field named SEQ.
    EXPECT_EQ(column(ds, "seq"), (QStringList { "3", "1", "2" }));
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 3);

    // An empty dataset: First lands at Eof at once, and reading a field with no current row gives
    // an empty string rather than an error.
    ClientDataSet empty;
    empty.AddField("A", FieldType::String, 1);
    empty.CreateDataSet();
    empty.First();
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.FieldByName("A").AsString(), "");
}

TEST(ClientDataSet, FieldNamesIgnoreCaseAndUnknownFieldRaises)
{
    ClientDataSet ds("Contas");
    makeContas(ds);
    ds.First();
    EXPECT_EQ(ds.FieldByName("conta").AsString(), "1001");
    // FindField reports a missing field with an Index of -1, while FieldByName raises.
    EXPECT_EQ(ds.FindField("NADA").Index(), -1);
    EXPECT_THROW(ds.FieldByName("NADA"), DataSetError);
}

TEST(ClientDataSet, NumericIsExactAndAcceptsBrazilianText)
{
    ClientDataSet ds("Contas");
    makeContas(ds);
    ds.First();
    // A Numeric field with two decimals holds a scaled integer, so 10.50 is stored as 1050.
    EXPECT_EQ(ds.FieldByName("VALOR").RawValue().toLongLong(), 1050);
    EXPECT_EQ(ds.FieldByName("VALOR").AsString(), "10.50");
    ds.Edit();
    // Dots are thousands separators and the comma is the decimal mark, so "1.234,56" becomes
    // 123456.
    ds.FieldByName("VALOR").SetValue("1.234,56");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("VALOR").RawValue().toLongLong(), 123456);
    ds.Edit();
    // The double sum 0.1 + 0.2 is not exactly 0.3, but it rounds to 30 hundredths, so no binary
    // fraction is kept.
    ds.FieldByName("VALOR").SetValue(0.1 + 0.2);
    ds.Post();
    EXPECT_EQ(ds.FieldByName("VALOR").RawValue().toLongLong(), 30);
    ds.Edit();
    EXPECT_THROW(ds.FieldByName("SEQ").SetValue("abc"), DataSetError);
    // Leaves the edit that the refused value interrupted.
    ds.Cancel();
}

TEST(ClientDataSet, ChangeLogRecordsInsertsUpdatesAndDeletes)
{
    ClientDataSet ds("Contas");
    makeContas(ds);
    EXPECT_EQ(ds.ChangeCount(), 0);

    ds.First();
    ds.Edit();
    ds.FieldByName("EVENTO").SetValue("X");
    ds.Post();
    ds.Next();
    ds.Delete();
    ds.Append();
    ds.FieldByName("CONTA").SetValue("2000");
    ds.Post();

    // The list holds one entry per changed row, with the old and new values indexed by field. Here
    // the deletion comes first, ahead of the earlier edit.
    const QList<ClientDataSet::Change> changes = ds.PendingChanges();
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0].status, RowStatus::Deleted);
    EXPECT_EQ(changes[0].oldValues[0].toString(), "1002");
    EXPECT_EQ(changes[1].status, RowStatus::Modified);
    EXPECT_EQ(changes[1].oldValues[1].toString(), "3.R.058");
    EXPECT_EQ(changes[1].newValues[1].toString(), "X");
    EXPECT_EQ(changes[2].status, RowStatus::Inserted);

    // A failed change can be undone alone; a row inserted then deleted leaves nothing behind.
    ds.RevertChange(changes[0].rowId);
    EXPECT_EQ(ds.RecordCount(), 4);
    ds.Locate("CONTA", "2000");
    // Deleting the inserted row drops its entry entirely, leaving only the edit pending.
    ds.Delete();
    EXPECT_EQ(ds.ChangeCount(), 1);

    // Undoes the remaining edit, so EVENTO is back to 3.R.058 and the three original rows are
    // unchanged.
    ds.CancelUpdates();
    EXPECT_EQ(ds.ChangeCount(), 0);
    QStringList eventos = column(ds, "EVENTO");
    eventos.sort();
    EXPECT_EQ(eventos, (QStringList { "1.A.001", "1.A.001", "3.R.058" }));
    EXPECT_TRUE(ds.Locate("EVENTO", "3.R.058"));
    EXPECT_EQ(ds.RecordCount(), 3);
}

TEST(ClientDataSet, RequiredFieldMustHaveAValue)
{
    ClientDataSet ds("Log");
    // The fifth member makes ID required: Post refuses null, while 0 counts as a value.
    ds.AddField(FieldDef { "ID", FieldType::Integer, 0, 0, true });
    ds.CreateDataSet();
    ds.Append();
    EXPECT_THROW(ds.Post(), DataSetError);
    ds.FieldByName("ID").SetValue(0);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST(ClientDataSet, SettingAFieldOutsideEditRaises)
{
    ClientDataSet ds("Contas");
    makeContas(ds);
    ds.First();
    // The cursor is browsing, not editing, so setting a value raises instead of changing the row
    // silently.
    EXPECT_THROW(ds.FieldByName("CONTA").SetValue("9"), DataSetError);
}

// One filter expression, whether text comparisons ignore case, and the SEQ values expected in
// stored order.
struct FilterCase
{
    const char* expression;
    bool caseInsensitive;
    QStringList expectedSeq;
};

class ClientDataSetFilter : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(ClientDataSetFilter, SelectsTheMatchingRows)
{
    ClientDataSet ds("Contas");
    makeContas(ds);
    ds.SetFilterText(QString::fromUtf8(GetParam().expression), GetParam().caseInsensitive);
    ds.SetFiltered(true);
    EXPECT_EQ(column(ds, "SEQ"), GetParam().expectedSeq);
}

// The rows are SEQ 3 (1001, 3.R.058, 10.50), SEQ 1 (1002, 1.A.001, 2.25) and SEQ 2 (1001, 1.A.001,
// null). Field names and spacing are free, text compares with case unless the flag is set, IS NULL
// and LIKE with % are supported, and a doubled quote stands for one quote in a literal.
INSTANTIATE_TEST_SUITE_P(Expressions, ClientDataSetFilter,
    ::testing::Values(FilterCase { " Conta   = '1001' and Evento = '3.R.058' ", false, { "3" } },
        FilterCase { "CONTA = '1001'", false, { "3", "2" } }, FilterCase { "evento = '3.r.058'", false, {} },
        FilterCase { "evento = '3.r.058'", true, { "3" } },
        FilterCase { "SEQ >= 2 or CONTA <> '1001'", false, { "3", "1", "2" } },
        FilterCase { "not (SEQ > 1)", false, { "1" } }, FilterCase { "VALOR is null", false, { "2" } },
        FilterCase { "EVENTO LIKE '1.%'", false, { "1", "2" } },
        FilterCase { "CONTA = 'O''Neil'", false, {} }));

TEST(ClientDataSet, BadFilterOrUnknownFieldRaises)
{
    ClientDataSet ds("Contas");
    makeContas(ds);
    // A missing operand, an unknown field and an unclosed string are refused when the text is set,
    // not later when rows are filtered.
    EXPECT_THROW(ds.SetFilterText("CONTA = "), DataSetError);
    EXPECT_THROW(ds.SetFilterText("NADA = '1'"), DataSetError);
    EXPECT_THROW(ds.SetFilterText("CONTA = 'aberto"), DataSetError);
}

TEST(ClientDataSet, SortsOnSeveralFieldsWithDescendingAndNullsFirst)
{
    ClientDataSet ds("Contas");
    makeContas(ds);
    // CONTA ascending, then SEQ descending within it: 1001 gives 3 then 2, and 1002 gives 1.
    ds.SetIndexFieldNames("CONTA;SEQ DESC");
    EXPECT_EQ(column(ds, "SEQ"), (QStringList { "3", "2", "1" }));
    // Nulls sort first, so the order is null (SEQ 2), 2.25 (SEQ 1), 10.50 (SEQ 3).
    ds.SetIndexFieldNames("VALOR");
    EXPECT_EQ(column(ds, "SEQ"), (QStringList { "2", "1", "3" }));
    // A row posted into a sorted dataset lands in its place and becomes current.
    ds.Append();
    ds.FieldByName("VALOR").SetValue(5);
    ds.FieldByName("SEQ").SetValue(9);
    // VALOR 5 falls between 2.25 and 10.50, so the new row is third in the view and the cursor
    // sits on it.
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(column(ds, "SEQ"), (QStringList { "2", "1", "9", "3" }));
}

TEST(ClientDataSet, LocateAndLookup)
{
    ClientDataSet ds("Contas");
    makeContas(ds);
    // Several fields are separated by ";" and matched against a list of values in the same order.
    EXPECT_TRUE(ds.Locate("CONTA;EVENTO", { "1001", "1.A.001" }));
    EXPECT_EQ(ds.FieldByName("SEQ").AsInteger(), 2);
    // With no options "3.r" matches nothing. With both options set it finds 3.R.058, which differs
    // in case and is longer.
    EXPECT_FALSE(ds.Locate("EVENTO", "3.r", {}));
    EXPECT_TRUE(ds.Locate("EVENTO", "3.r", { true, true }));
    EXPECT_EQ(ds.FieldByName("SEQ").AsInteger(), 3);
    // The text "1" matches the Integer SEQ value 1.
    EXPECT_TRUE(ds.Locate("SEQ", "1"));
    ds.First();
    EXPECT_EQ(ds.Lookup("SEQ", { 1 }, "CONTA").toString(), "1002");
    EXPECT_EQ(ds.RecNo(), 1); // lookup does not move the cursor
}

TEST(ClientDataSet, PacketRoundTripKeepsTypesAndValues)
{
    ClientDataSet ds("Tudo");
    ds.AddField("TEXTO", FieldType::String, 20);
    ds.AddField("INTEIRO", FieldType::Integer);
    ds.AddField("GRANDE", FieldType::LargeInt);
    ds.AddField("REAL", FieldType::Float);
    ds.AddField("EXATO", FieldType::Numeric, 15, 2);
    ds.AddField("FLAG", FieldType::Boolean);
    ds.AddField("DIA", FieldType::Date);
    ds.AddField("HORA", FieldType::Time);
    ds.AddField("MOMENTO", FieldType::DateTime);
    ds.AddField("MEMO", FieldType::Memo);
    ds.CreateDataSet();
    ds.AppendRecord({ QString::fromUtf8("Ação \"Ó–ç\" <&>"), -7, qint64(1) << 40, 1.0 / 3, "-0,05", true,
        QDate(2017, 2, 28), QTime(13, 5, 9), QDateTime(QDate(2017, 12, 31), QTime(23, 59, 58)),
        QString(5000, u'x') });
    // The second row gives seven values for ten fields; the three not given are null too.
    ds.AppendRecord({ QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() });

    QTemporaryDir dir;
    const QString path = dir.filePath("tudo.xml");
    ds.SaveToFile(path);
    ClientDataSet back("Lido");
    back.LoadFromFile(path);
    ASSERT_EQ(back.FieldCount(), 10);
    ASSERT_EQ(back.RecordCount(), 2);
    back.First();
    for (int i = 0; i < ds.FieldCount(); ++i)
        EXPECT_EQ(back.Fields(i).RawValue(), ds.VisibleValue(0, i)) << ds.FieldDefs()[i].name.toStdString();
    EXPECT_EQ(back.FieldByName("EXATO").AsString(), "-0.05");
    back.Next();
    EXPECT_TRUE(back.FieldByName("INTEIRO").IsNull());
    EXPECT_TRUE(back.FieldByName("DIA").IsNull());
}

TEST(ClientDataSet, ReadsOlderPacketsInTheWindowsCodePage)
{
    // An older packet that is not in UTF-8. Its accented text must load as the expected string,
    // and the declared WIDTH of 200 for the string.uni field must come back as a size of 100.
    const QByteArray packet
        = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
          "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"15\"/>"
          "<FIELD attrname=\"ESPECIFICACAO\" fieldtype=\"string.uni\" WIDTH=\"200\"/>"
          "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
          "<FIELD attrname=\"DATA\" fieldtype=\"date\"/></FIELDS><PARAMS/></METADATA>"
          "<ROWDATA><ROW RowState=\"4\" CODIGO=\"1112\" ESPECIFICACAO=\"Receita Tribut\xe1ria\" "
          "VALOR=\"12.3\" DATA=\"20170131\"/></ROWDATA></DATAPACKET>";
    ClientDataSet ds;
    ds.LoadFromXml(packet, "MS_Receitas_2017.XML");
    ds.First();
    EXPECT_EQ(ds.FieldByName("especificacao").AsString(), QString::fromUtf8("Receita Tributária"));
    EXPECT_EQ(ds.FieldByName("ESPECIFICACAO").Def().size, 100);
    // "12.3" in a fixed field with two decimals is stored as 1230 hundredths.
    EXPECT_EQ(ds.FieldByName("VALOR").RawValue().toLongLong(), 1230);
    // The packet writes dates as yyyymmdd.
    EXPECT_EQ(ds.FieldByName("DATA").AsDate(), QDate(2017, 1, 31));
}

TEST(ClientDataSet, MalformedPacketRaisesNamingTheFileAndLoadsNothing)
{
    ClientDataSet ds("Contas");
    makeContas(ds);
    // Cases: an unclosed document, an unknown field type, a non-numeric i4 value, a wrong root
    // element, and empty input.
    const QList<QByteArray> bad = {
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" "
        "fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW A=\"1\"/>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" "
        "fieldtype=\"zz\"/></FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA>"
        "<ROWDATA><ROW A=\"um\"/></ROWDATA></DATAPACKET>",
        "<OUTRO/>",
        "",
    };
    for (const QByteArray& xml : bad) {
        try {
            ds.LoadFromXml(xml, "LOG_ERROS.XML");
            ADD_FAILURE() << "accepted: " << xml.constData();
        } catch (const DataSetError& error) {
            EXPECT_TRUE(error.message().contains("LOG_ERROS.XML")) << error.message().toStdString();
        }
        // A refused load leaves the earlier three rows and four fields in place: loading is all or
        // nothing.
        EXPECT_EQ(ds.RecordCount(), 3);
        EXPECT_EQ(ds.FieldCount(), 4);
    }
    EXPECT_THROW(ds.LoadFromFile("/nao/existe/arquivo.xml"), DataSetError);
}

TEST(ClientDataSet, ListenersHearChanges)
{
    ClientDataSet ds("Contas");
    int calls = 0;
    // The listener is added before makeContas, so building the rows must already notify it.
    const int id = ds.AddListener([&] { ++calls; });
    makeContas(ds);
    EXPECT_GT(calls, 0);
    ds.RemoveListener(id);
    const int before = calls;
    ds.Next();
    EXPECT_EQ(calls, before);
}

// A dataset destroyed tells each listener still there that it goes, once; one removed hears nothing.
TEST(ClientDataSet, ListenersHearTheDataSetGo)
{
    int goneKept = 0;
    int goneRemoved = 0;
    {
        ClientDataSet ds("Contas");
        // The second callback runs when the dataset is destroyed, and only for listeners still
        // registered.
        ds.AddListener([] {}, [&] { ++goneKept; });
        const int removed = ds.AddListener([] {}, [&] { ++goneRemoved; });
        ds.AddListener([] {}); // hears changes only
        makeContas(ds);
        ds.RemoveListener(removed);
        EXPECT_EQ(goneKept, 0);
    }
    EXPECT_EQ(goneKept, 1);
    EXPECT_EQ(goneRemoved, 0);
}

// A text wider than its String field is cut to the width however it arrives, so that no row
// breaks the width the packet's metadata declares (a 13-character account in a 12-wide field
// would otherwise make a row of its own). Fields without a width and memos keep everything.
TEST(ClientDataSet, TextLongerThanItsFieldIsCutToTheWidth)
{
    ClientDataSet ds("FR");
    ds.AddField("CONTA", FieldType::String, 12);
    ds.AddField("LIVRE", FieldType::String);
    ds.AddField("MEMO", FieldType::Memo);
    ds.AddField("VALOR", FieldType::Numeric, 15, 2);
    ds.CreateDataSet();
    // Thirteen characters for a field twelve wide, so every path below must cut one character.
    const QString longa = QStringLiteral("1234567890123"); // 13 characters
    const struct
    {
        const char* nome;
        std::function<void()> gravar;
    } casos[] = {
        { "SetAsString",
            [&] {
                ds.Append();
                ds.FieldByName("CONTA").SetAsString(longa);
                ds.Post();
            } },
        { "SetValue",
            [&] {
                ds.Append();
                ds.FieldByName("CONTA").SetValue(QVariant(longa));
                ds.Post();
            } },
        { "AppendRecord", [&] { ds.AppendRecord({ longa }); } },
        { "número", [&] { ds.AppendRecord({ qint64(1234567890123) }); } },
    };
    for (const auto& caso : casos) {
        caso.gravar();
        ds.Last();
        EXPECT_EQ(ds.FieldByName("CONTA").AsString(), "123456789012") << caso.nome;
    }
    // LIVRE has no width and MEMO is a memo, so both keep all 26 characters.
    ds.AppendRecord({ "CURTA", longa + longa, longa + longa, "1,5" });
    ds.Last();
    EXPECT_EQ(ds.FieldByName("CONTA").AsString(), "CURTA");
    EXPECT_EQ(ds.FieldByName("LIVRE").AsString(), longa + longa);
    EXPECT_EQ(ds.FieldByName("MEMO").AsString(), longa + longa);

    // The cut value is the key: adding under the long account finds the row of the cut one.
    ds.MergeChangeLog();
    // Only the cut value exists, so Locate succeeds on the twelve-character account. That makes 4
    // cut rows plus CURTA, 5 in all.
    EXPECT_TRUE(ds.Locate("CONTA", QVariantList { QStringLiteral("123456789012") }));
    EXPECT_EQ(ds.RecordCount(), 5);

    QTemporaryDir dir;
    ds.SaveToFile(dir.filePath("fr.xml"));
    ClientDataSet lido;
    lido.LoadFromFile(dir.filePath("fr.xml"));
    // The saved and reloaded packet holds no account wider than the field.
    for (lido.First(); !lido.Eof(); lido.Next())
        EXPECT_LE(lido.FieldByName("CONTA").AsString().size(), 12);
}

// Currency fields keep ten-thousandths exactly (no binary fraction creeps in over many sums)
// and travel in packets as the currency type: "r8" of subtype "Money".
TEST(ClientDataSet, CurrencyIsExactAndWrittenAsMoney)
{
    ClientDataSet ds("CdsFR");
    ds.AddField("CONTA", FieldType::String, 12);
    // A currency field, which reads back as Numeric with scale 4, so one raw unit is 0.0001.
    ds.AddField(CurrencyField("CTB"));
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("CONTA").SetAsString("1");
    qint64 soma = 0;
    for (int i = 0; i < 1000; ++i) {
        soma += 1; // 0.0001 each time
        // SetAsScaled writes the raw integer, so 1000 additions of one unit give exactly 1000,
        // that is 0.1.
        ds.FieldByName("CTB").SetAsScaled(ds.FieldByName("CTB").RawValue().toLongLong() + 1);
    }
    ds.Post();
    EXPECT_EQ(ds.FieldByName("CTB").RawValue().toLongLong(), soma);
    // "123456789,1234" is stored as 1234567891234 units and -0.5 as -5000.
    ds.AppendRecord({ "2", "123456789,1234" });
    ds.AppendRecord({ "3", -0.5 });
    ds.AppendRecord({ "4", QVariant() });

    const QByteArray xml = ds.SaveToXml();
    // Written as the currency type, with no DECIMALS attribute and with plain decimal values such
    // as "0.1".
    EXPECT_TRUE(xml.contains("attrname=\"CTB\" fieldtype=\"r8\" SUBTYPE=\"Money\"")) << xml.constData();
    EXPECT_FALSE(xml.contains("DECIMALS"));
    EXPECT_TRUE(xml.contains("CTB=\"0.1\"")) << xml.constData();
    EXPECT_TRUE(xml.contains("CTB=\"123456789.1234\"")) << xml.constData();
    EXPECT_TRUE(xml.contains("CTB=\"-0.5\"")) << xml.constData();

    ClientDataSet lido;
    lido.LoadFromXml(xml);
    const FieldDef& def = lido.FieldDefs()[lido.FieldIndex("CTB")];
    // Loading the Money subtype brings back a currency Numeric with scale 4, not a floating-point
    // field.
    EXPECT_TRUE(def.currency);
    EXPECT_EQ(def.type, FieldType::Numeric);
    EXPECT_EQ(def.scale, 4);
    const qint64 esperados[] = { 1000, 1234567891234, -5000 };
    lido.First();
    for (const qint64 esperado : esperados) {
        EXPECT_EQ(lido.FieldByName("CTB").RawValue().toLongLong(), esperado);
        lido.Next();
    }
    EXPECT_TRUE(lido.FieldByName("CTB").IsNull());
}

// The errors the program's own dataset raises say what kind they are, and name the dataset
// and the field, whatever language their text is in.
TEST(ClientDataSet, ErrorsCarryTheirKind)
{
    ClientDataSet ds("CdsLog");
    // STATUS is required, so the Post below fails naming it.
    ds.AddField({ "STATUS", FieldType::String, 10, 0, true });
    ds.AddField("LINHA", FieldType::Integer);
    const auto kindOf
        = [](const std::function<void()>& acao, QString* campo = nullptr, QString* conjunto = nullptr) {
              try {
                  acao();
              } catch (const DataSetError& erro) {
                  if (campo)
                      *campo = erro.fieldName();
                  if (conjunto)
                      *conjunto = erro.dataSetName();
                  return erro.kind();
              }
              ADD_FAILURE() << "nenhum DataSetError";
              return DataSetError::Kind::Other;
          };
    // Before CreateDataSet the dataset is closed, and moving the cursor raises DataSetClosed.
    EXPECT_EQ(kindOf([&] { ds.First(); }), DataSetError::Kind::DataSetClosed);
    ds.CreateDataSet();
    QString campo, conjunto;
    EXPECT_EQ(
        kindOf([&] { ds.FieldByName("RESOLVER"); }, &campo, &conjunto), DataSetError::Kind::FieldNotFound);
    EXPECT_EQ(campo, "RESOLVER");
    EXPECT_EQ(conjunto, "CdsLog");
    // An unknown sort field reports the field's name, just as FieldByName does.
    EXPECT_EQ(kindOf([&] { ds.SetIndexFieldNames("NADA"); }, &campo), DataSetError::Kind::FieldNotFound);
    EXPECT_EQ(campo, "NADA");
    EXPECT_EQ(kindOf([&] { ds.FieldByName("LINHA").SetAsInteger(1); }), DataSetError::Kind::NotEditing);
    // The dataset is open but empty, so Edit and Delete find no current row.
    EXPECT_EQ(kindOf([&] { ds.Edit(); }), DataSetError::Kind::NoCurrentRecord);
    EXPECT_EQ(kindOf([&] { ds.Delete(); }), DataSetError::Kind::NoCurrentRecord);
    ds.Append();
    EXPECT_EQ(kindOf([&] { ds.FieldByName("LINHA").SetAsString("doze"); }, &campo),
        DataSetError::Kind::InvalidValue);
    EXPECT_EQ(campo, "LINHA");
    // LINHA was refused above and STATUS never set, so the required STATUS stops the Post.
    EXPECT_EQ(kindOf([&] { ds.Post(); }, &campo), DataSetError::Kind::FieldRequired);
    EXPECT_EQ(campo, "STATUS");
}

namespace {

// The rows of a dataset as a plain list, for checking the dataset's view against it.
struct LinhaModelo
{
    // The sort key; keys are drawn from 0 to 6, so ties are frequent.
    int chave;
    // Mirrors VISIVEL, which is "S" or "N"; only "S" rows pass the filter.
    bool visivel;
    // A unique number for each row, used to find the model row that the dataset's current row
    // stands for.
    int valor;
};

// The view the dataset must show: the visible rows by key (descending when asked), ties in the
// order the rows were stored.
QList<int> vistaEsperada(const std::vector<LinhaModelo>& linhas, bool decrescente)
{
    std::vector<LinhaModelo> vista;
    for (const LinhaModelo& linha : linhas)
        if (linha.visivel)
            vista.push_back(linha);
    // A stable sort keeps tied keys in storage order, the tie order the dataset must reproduce.
    std::stable_sort(vista.begin(), vista.end(), [&](const LinhaModelo& a, const LinhaModelo& b) {
        return decrescente ? a.chave > b.chave : a.chave < b.chave;
    });
    QList<int> valores;
    for (const LinhaModelo& linha : vista)
        valores << linha.valor;
    return valores;
}

QList<int> vistaAtual(ClientDataSet& ds)
{
    QList<int> valores;
    // Reads column 2, VALOR, of each row in the dataset's current view.
    for (int i = 0; i < ds.RecordCount(); ++i)
        valores << ds.VisibleValue(i, 2).toInt();
    return valores;
}

} // namespace

// Appends, edits and deletes on a filtered and sorted dataset keep the view that filtering and
// sorting every row again would give, and the cursor on the row just posted.
TEST(ClientDataSet, ViewFollowsEveryPostEditAndDelete)
{
    for (const bool decrescente : { false, true }) {
        SCOPED_TRACE(decrescente ? "CHAVE DESC" : "CHAVE");
        ClientDataSet ds("Vista");
        ds.AddField("CHAVE", FieldType::Integer);
        ds.AddField("VISIVEL", FieldType::String, 1);
        ds.AddField("VALOR", FieldType::Integer);
        ds.CreateDataSet();
        ds.SetFilterText("VISIVEL = 'S'");
        ds.SetFiltered(true);
        ds.SetIndexFieldNames(decrescente ? "CHAVE DESC" : "CHAVE");

        std::vector<LinhaModelo> modelo;
        // A fixed seed makes the 600 steps the same on every run, so a failure can be repeated.
        std::mt19937 sorteio(54);
        int proximo = 0;
        for (int passo = 0; passo < 600; ++passo) {
            const unsigned acao = sorteio() % 4;
            // Actions 0 and 1 append, 2 edits and 3 deletes. An empty view forces an append, since
            // there is no row to pick.
            if (acao <= 1 || ds.IsEmpty()) {
                // About two in three appended rows pass the filter; the cursor check applies only
                // to those.
                const LinhaModelo linha { int(sorteio() % 7), sorteio() % 3 != 0, proximo++ };
                ds.AppendRecord({ linha.chave, linha.visivel ? "S" : "N", linha.valor });
                modelo.push_back(linha);
                if (linha.visivel) {
                    EXPECT_EQ(ds.FieldByName("VALOR").AsInteger(), linha.valor) << "cursor on the new row";
                }
            } else {
                // Picks a visible row by a 1-based record number and finds its model row by VALOR.
                ds.SetRecNo(int(sorteio() % ds.RecordCount()) + 1);
                const int valor = ds.FieldByName("VALOR").AsInteger();
                const auto linha = std::find_if(
                    modelo.begin(), modelo.end(), [&](const LinhaModelo& l) { return l.valor == valor; });
                ASSERT_NE(linha, modelo.end());
                if (acao == 2) {
                    linha->chave = int(sorteio() % 7);
                    // An edit can hide a row, so its position in the view and its visibility both
                    // change.
                    linha->visivel = sorteio() % 4 != 0;
                    ds.Edit();
                    ds.FieldByName("CHAVE").SetAsInteger(linha->chave);
                    ds.FieldByName("VISIVEL").SetAsString(linha->visivel ? "S" : "N");
                    ds.Post();
                    if (linha->visivel) {
                        EXPECT_EQ(ds.FieldByName("VALOR").AsInteger(), valor) << "cursor on the edited row";
                    }
                } else {
                    ds.Delete();
                    modelo.erase(linha);
                }
            }
            // After every step the view must equal the model's view, filtered and stably sorted.
            ASSERT_EQ(vistaAtual(ds), vistaEsperada(modelo, decrescente)) << "after step " << passo;
        }
        // Filtering and sorting everything again gives the same view.
        ds.SetIndexFieldNames(QString());
        ds.SetIndexFieldNames(decrescente ? "CHAVE DESC" : "CHAVE");
        EXPECT_EQ(vistaAtual(ds), vistaEsperada(modelo, decrescente));
    }
}

// A routine that appends row after row to a filtered dataset pays for each row once: posting
// tests the new row against the filter, not every row already there.
TEST(ClientDataSet, AppendTestsOnlyTheNewRowAgainstTheFilter)
{
    ClientDataSet ds("Contagem");
    ds.AddField("N", FieldType::Integer);
    ds.CreateDataSet();
    int avaliacoes = 0;
    // Counts every time the filter is called; only even N pass.
    ds.SetFilterFunction([&avaliacoes](const ClientDataSet&, const ClientDataSet::Row& linha) {
        ++avaliacoes;
        return linha[0].toInt() % 2 == 0;
    });
    ds.SetFiltered(true);
    ds.SetIndexFieldNames("N DESC");
    constexpr int Linhas = 2000;
    for (int i = 0; i < Linhas; ++i)
        ds.AppendRecord({ i });
    // Of 0 to 1999 the 1000 even values are visible; sorted descending, the first is 1998.
    EXPECT_EQ(ds.RecordCount(), Linhas / 2);
    EXPECT_EQ(ds.VisibleValue(0, 0).toInt(), Linhas - 2);
    // At most one evaluation per appended row: posting never filters the rows already there again.
    EXPECT_LE(avaliacoes, Linhas);
}

namespace {
// Rows SEQ 1..quantos, in that order.
void fillSequence(ClientDataSet& ds, int quantos)
{
    QList<ClientDataSet::Row> rows;
    for (int i = 1; i <= quantos; ++i)
        rows.append({ QStringLiteral("conta %1").arg(i), i });
    // Replaces the fields and rows in one call: CONTA "conta i" and SEQ i.
    ds.SetData({ FieldDef { "CONTA", FieldType::String, 20 }, FieldDef { "SEQ", FieldType::Integer } }, rows);
}
} // namespace

TEST(ClientDataSet, EmptyingInPartsCallsBackBetweenPartsWithNoRowInSight)
{
    ClientDataSet ds("Grande");
    // 230 rows in parts of 100. The callback runs twice, between parts, and each time the view
    // already shows no row.
    fillSequence(ds, 2 * 100 + 30);
    ds.SetRecNo(150);
    std::vector<int> visibleAtEachCall;
    ds.EmptyDataSet(100, [&] {
        visibleAtEachCall.push_back(ds.RecordCount());
        // The cursor is at Eof during the callback, so nothing can read a row that is about to be
        // freed.
        EXPECT_TRUE(ds.Eof());
    });
    EXPECT_EQ(visibleAtEachCall, (std::vector<int> { 0, 0 }));
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Active());
    // Still usable: rows appended after come alone.
    ds.AppendRecord({ "nova", 1 });
    EXPECT_EQ(column(ds, "CONTA"), QStringList { "nova" });
}

TEST(ClientDataSet, EmptyingInPartsStoppedKeepsTheRowsNotYetFreed)
{
    ClientDataSet ds("Grande");
    fillSequence(ds, 250);
    int calls = 0;
    // 250 rows: the last 100 go before the first call (150 left) and 100 more before the second
    // (50 left). The throw on the second call stops the emptying there.
    EXPECT_THROW(ds.EmptyDataSet(100,
                     [&] {
                         if (++calls == 2)
                             throw std::runtime_error("parada");
                     }),
        std::runtime_error);
    // The last 100 went before each call: the first 50 are left, in order, the cursor on the first.
    ASSERT_EQ(ds.RecordCount(), 50);
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(ds.FieldByName("SEQ").AsInteger(), 1);
    ds.Last();
    EXPECT_EQ(ds.FieldByName("SEQ").AsInteger(), 50);
}

// A whole number an Integer field cannot hold is refused, never wrapped into another number;
// a 64-bit field holds it.
TEST(ClientDataSetInteiros, ForaDoAlcanceRecusado)
{
    ClientDataSet ds("CdsInteiros");
    // FONRO is 32-bit. Values outside -2147483648 to 2147483647, text with decimals such as
    // "1,00", and doubles too large are refused. A whole double within range is accepted.
    ds.AddField("FONRO", FieldType::Integer);
    ds.AddField("GRANDE", FieldType::LargeInt);
    ds.CreateDataSet();
    ds.Append();
    const struct
    {
        QVariant valor;
        bool aceito;
    } casos[] = {
        { QStringLiteral("99999999999"), false },
        { QStringLiteral("2147483648"), false },
        { QStringLiteral("-2147483649"), false },
        { QStringLiteral("1,00"), false },
        { QVariant(qint64(99999999999)), false },
        { QVariant(1e11), false },
        { QVariant(1e300), false },
        { QStringLiteral("2147483647"), true },
        { QStringLiteral("-2147483648"), true },
        { QVariant(2147483647.0), true },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        // Clearing first makes a refused value visible as a field that stayed null.
        ds.FieldByName("FONRO").Clear();
        bool recusado = false;
        try {
            ds.FieldByName("FONRO").SetValue(c.valor);
        } catch (const DataSetError& erro) {
            recusado = erro.kind() == DataSetError::Kind::InvalidValue;
        }
        EXPECT_EQ(recusado, !c.aceito);
        if (c.aceito)
            EXPECT_EQ(ds.FieldByName("FONRO").AsLargeInt(), c.valor.toLongLong());
        else
            EXPECT_TRUE(ds.FieldByName("FONRO").IsNull());
    }
    // The same eleven-digit text that FONRO refused fits in the 64-bit field.
    ds.FieldByName("GRANDE").SetValue(QStringLiteral("99999999999"));
    EXPECT_EQ(ds.FieldByName("GRANDE").AsLargeInt(), Q_INT64_C(99999999999));
}

// On a full disk a packet that cannot be saved whole leaves the earlier file as it was (never an
// empty or cut one in its place) and the error says why. Both ways of writing a packet: whole
// (a small one fits in the write buffer, so only the last write fails) and row by row.
TEST(ClientDataSet, OnAFullDiskThePacketKeepsTheEarlierFileAndSaysWhy)
{
    const struct
    {
        const char* caso;
        int linhas;
        // Bytes left free on the small disk before the second save; 0 fails the first write, and
        // 64 KiB lets part of a large packet through.
        qint64 livres;
        bool aosPoucos;
    } casos[] = {
        { "small packet, no room", 3, 0, false },
        { "large packet, room for part", 4000, 64 * 1024, false },
        { "row by row, no room", 3, 0, true },
        { "row by row, room for part", 4000, 64 * 1024, true },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sicom::test::DiscoPequeno disco;
        EXIGIR_DISCO_PEQUENO(disco);
        const QString caminho = disco.Caminho("TIPO_ORGAO.XML");
        ClientDataSet ds("TIPO_ORGAO");
        ds.AddField("CodOrgao", FieldType::Integer);
        ds.AddField("Orgao", FieldType::String, 60);
        ds.CreateDataSet();
        ds.AppendRecord({ 1, QStringLiteral("PREFEITURA MUNICIPAL") });
        // The earlier, good file with one row, which every failed save must leave byte for byte.
        ds.SaveToFile(caminho);
        QFile antes(caminho);
        ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
        const QByteArray anterior = antes.readAll();
        antes.close();
        ASSERT_FALSE(anterior.isEmpty());

        for (int i = 2; i <= c.linhas; ++i)
            ds.AppendRecord(
                { i, QStringLiteral("ÓRGÃO %1 COM UM NOME BEM COMPRIDO PARA OCUPAR ESPAÇO").arg(i) });
        // Fills the disk so that only c.livres bytes remain free.
        disco.Encher(c.livres);
        try {
            if (c.aosPoucos) {
                // Writes the packet one row at a time; Commit is where a complete file would
                // replace the earlier one.
                PacketFileWriter escritor(caminho, ds.FieldDefs());
                for (ds.First(); !ds.Eof(); ds.Next())
                    escritor.Append({ ds.FieldByName("CodOrgao").Value(), ds.FieldByName("Orgao").Value() });
                escritor.Commit();
            } else {
                ds.SaveToFile(caminho);
            }
            // Reaching here means the save claimed success on a full disk.
            FAIL() << "a packet was reported as saved on a full disk";
        } catch (const DataSetError& erro) {
            EXPECT_TRUE(erro.message().startsWith(
                QStringLiteral("Não foi possível gravar o arquivo %1: o disco está cheio").arg(caminho)))
                << erro.what();
            EXPECT_TRUE(erro.message().contains(QStringLiteral("O arquivo anterior foi mantido")))
                << erro.what();
        }
        QFile depois(caminho);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(depois.readAll(), anterior);
        ClientDataSet lido("Lido");
        lido.LoadFromFile(caminho);
        EXPECT_EQ(lido.RecordCount(), 1);
        // Apart from the filler file, only the packet is left: no partial or temporary file
        // remains beside it.
        QStringList nomes = QDir(disco.Pasta()).entryList(QDir::Files | QDir::Hidden);
        nomes.removeAll(".enchimento");
        EXPECT_EQ(nomes, QStringList { "TIPO_ORGAO.XML" });
    }
}

namespace {
// What each As* accessor gives for a value of each field type: the value read, or a refusal
// (marked by kRecusado). Whole numbers of amounts round half away from zero.
const QVariant kRecusado = QStringLiteral("<recusado>");

// A refusal is marked by a string equal to kRecusado's text, so a real value never counts as one.
bool recusado(const QVariant& esperado)
{
    return esperado.typeId() == QMetaType::QString && esperado.toString() == kRecusado.toString();
}

// One field type with its stored value and what each accessor must return: AsString, then
// AsLargeInt, AsFloat, AsBoolean, AsDate, AsTime and AsDateTime in that order.
struct Leitura
{
    const char* caso;
    FieldDef def;
    QVariant guardado;
    QString texto;
    QVariant inteiro;
    QVariant real;
    QVariant logico;
    QVariant data;
    QVariant hora;
    QVariant momento;
};

// Every field is named "C", and a refusal's error must name it.
FieldDef campo(FieldType type, int size = 0, int scale = 0)
{
    FieldDef def;
    def.name = QStringLiteral("C");
    def.type = type;
    def.size = size;
    def.scale = scale;
    return def;
}

const QDate kDia(2017, 1, 31);
const QTime kHora(14, 30, 5);
const QDate kDiaZero(1899, 12, 30); // the day a time alone falls on

const Leitura kLeituras[] = {
    { "texto numérico", campo(FieldType::String, 20), " 12 ", " 12 ", qint64(12), 12.0, false, kRecusado,
        QTime(), kRecusado },
    { "texto de valor", campo(FieldType::String, 20), "1.234,5", "1.234,5", kRecusado, 1234.5, false,
        kRecusado, QTime(), kRecusado },
    { "texto de data", campo(FieldType::String, 20), "31/01/2017", "31/01/2017", kRecusado, kRecusado, false,
        kDia, QTime(), QDateTime(kDia, QTime(0, 0)) },
    { "texto de hora", campo(FieldType::String, 20), "14:30:05", "14:30:05", kRecusado, kRecusado, false,
        kRecusado, kHora, kRecusado },
    { "texto em branco", campo(FieldType::String, 20), "  ", "  ", kRecusado, kRecusado, false, QDate(),
        QTime(), QDateTime(QDate(), QTime(0, 0)) },
    { "marca S", campo(FieldType::String, 1), "s", "s", kRecusado, kRecusado, true, kRecusado, QTime(),
        kRecusado },
    { "memo numérico", campo(FieldType::Memo), "12", "12", qint64(12), 12.0, true, kRecusado, kRecusado,
        kRecusado },
    { "memo de data", campo(FieldType::Memo), "31/01/2017", "31/01/2017", kRecusado, kRecusado, true, kDia,
        kRecusado, QDateTime(kDia, QTime(0, 0)) },
    { "inteiro", campo(FieldType::Integer), -7, "-7", qint64(-7), -7.0, true, kRecusado, kRecusado,
        kRecusado },
    { "inteiro zero", campo(FieldType::Integer), 0, "0", qint64(0), 0.0, false, kRecusado, kRecusado,
        kRecusado },
    { "inteiro longo", campo(FieldType::LargeInt), qint64(9000000000), "9000000000", qint64(9000000000), 9e9,
        true, kRecusado, kRecusado, kRecusado },
    { "real", campo(FieldType::Float), 2.5, "2.5", qint64(3), 2.5, true, kRecusado, kRecusado, kRecusado },
    { "real negativo", campo(FieldType::Float), -2.5, "-2.5", qint64(-3), -2.5, true, kRecusado, kRecusado,
        kRecusado },
    { "valor", campo(FieldType::Numeric, 15, 2), "1.234,56", "1234.56", qint64(1235), 1234.56, true,
        kRecusado, kRecusado, kRecusado },
    { "valor de meio centavo", campo(FieldType::Numeric, 15, 2), "-0,50", "-0.50", qint64(-1), -0.5, true,
        kRecusado, kRecusado, kRecusado },
    { "moeda", CurrencyField(QStringLiteral("C")), "10,5", "10.5", qint64(11), 10.5, true, kRecusado,
        kRecusado, kRecusado },
    { "lógico", campo(FieldType::Boolean), true, "True", qint64(1), 1.0, true, kRecusado, kRecusado,
        kRecusado },
    { "lógico falso", campo(FieldType::Boolean), false, "False", qint64(0), 0.0, false, kRecusado, kRecusado,
        kRecusado },
    { "data", campo(FieldType::Date), kDia, "31/01/2017", kRecusado, kRecusado, false, kDia, kRecusado,
        QDateTime(kDia, QTime(0, 0)) },
    { "hora", campo(FieldType::Time), kHora, "14:30:05", kRecusado, kRecusado, false, kRecusado, kHora,
        QDateTime(kDiaZero, kHora) },
    { "momento", campo(FieldType::DateTime), QDateTime(kDia, kHora), "31/01/2017 14:30:05", kRecusado,
        kRecusado, false, kDia, kHora, QDateTime(kDia, kHora) },
    { "momento à meia-noite", campo(FieldType::DateTime), QDateTime(kDia, QTime(0, 0)), "31/01/2017",
        kRecusado, kRecusado, false, kDia, QTime(0, 0), QDateTime(kDia, QTime(0, 0)) },
    { "blob", campo(FieldType::Blob), QByteArray("abc"), "abc", kRecusado, kRecusado, true, kRecusado,
        kRecusado, kRecusado },
};

// Runs one accessor and compares it with the expectation (a refusal carries the field's name).
template <typename Acesso> void conferir(const char* acessor, const QVariant& esperado, Acesso&& acesso)
{
    SCOPED_TRACE(acessor);
    // A refused read must raise InvalidValue naming the field; any value returned counts as a
    // failure.
    if (recusado(esperado)) {
        try {
            acesso();
            ADD_FAILURE() << "not refused";
        } catch (const DataSetError& erro) {
            EXPECT_EQ(erro.kind(), DataSetError::Kind::InvalidValue);
            EXPECT_EQ(erro.fieldName(), QStringLiteral("C"));
        }
        return;
    }
    // Wrapping in QVariant compares the type too, which is why AsInteger's result is widened to
    // qint64 to match the table.
    EXPECT_EQ(QVariant(acesso()), esperado);
}
} // namespace

TEST(ClientDataSet, EachAccessorReadsEachFieldType)
{
    for (const Leitura& l : kLeituras) {
        SCOPED_TRACE(l.caso);
        ClientDataSet ds("Leituras");
        ds.AddField(l.def);
        ds.CreateDataSet();
        ds.AppendRecord({ l.guardado });
        Field f = ds.Fields(0);
        EXPECT_EQ(f.AsString(), l.texto);
        conferir("AsLargeInt", l.inteiro, [&] { return f.AsLargeInt(); });
        // AsInteger is checked only when the value fits in an int, so 9000000000 is left to
        // AsLargeInt.
        if (recusado(l.inteiro) || std::abs(l.inteiro.toLongLong()) <= std::numeric_limits<int>::max())
            conferir("AsInteger", l.inteiro, [&] { return qint64(f.AsInteger()); });
        conferir("AsFloat", l.real, [&] { return f.AsFloat(); });
        conferir("AsBoolean", l.logico, [&] { return f.AsBoolean(); });
        conferir("AsDate", l.data, [&] { return f.AsDate(); });
        conferir("AsTime", l.hora, [&] { return f.AsTime(); });
        conferir("AsDateTime", l.momento, [&] { return f.AsDateTime(); });

        // Null reads as each accessor's empty value, whatever the type.
        ds.AppendRecord({ QVariant() });
        ASSERT_TRUE(f.IsNull());
        EXPECT_EQ(f.AsString(), QString());
        EXPECT_EQ(f.AsLargeInt(), 0);
        EXPECT_EQ(f.AsInteger(), 0);
        EXPECT_EQ(f.AsFloat(), 0.0);
        EXPECT_FALSE(f.AsBoolean());
        EXPECT_FALSE(f.AsDate().isValid());
        EXPECT_FALSE(f.AsTime().isValid());
        EXPECT_FALSE(f.AsDateTime().isValid());
    }
}

// Values about the data as a whole travel in the packet's PARAMS element and come back on
// loading; a packet without them is written as before.
TEST(ClientDataSet, PacketParamsRoundTrip)
{
    ClientDataSet dados;
    dados.AddField(QStringLiteral("NOME"), FieldType::String, 10);
    dados.CreateDataSet();
    dados.AppendRecord({ QStringLiteral("A") });
    const QByteArray semParametros = dados.SaveToXml();
    // With no params the packet holds an empty PARAMS element.
    EXPECT_TRUE(semParametros.contains("<PARAMS/>"));

    dados.SetPacketParam(QStringLiteral("ANEXO"), QStringLiteral("II"));
    dados.SetPacketParam(QStringLiteral("ENTIDADE"), QStringLiteral("0003 - \"FUNDO\" & <SAÚDE>"));
    // Param names ignore case, so this replaces ANEXO, and "Anexo" reads back "I".
    dados.SetPacketParam(QStringLiteral("anexo"), QStringLiteral("I")); // the same name, another case
    ClientDataSet lido;
    lido.LoadFromXml(dados.SaveToXml());
    EXPECT_EQ(lido.PacketParam(QStringLiteral("Anexo")), QStringLiteral("I"));
    // Quotes, & and < survive the XML round trip unchanged.
    EXPECT_EQ(lido.PacketParam(QStringLiteral("ENTIDADE")), QStringLiteral("0003 - \"FUNDO\" & <SAÚDE>"));
    EXPECT_TRUE(lido.PacketParam(QStringLiteral("MES")).isEmpty());
    ASSERT_EQ(lido.RecordCount(), 1);

    // Loading another packet replaces them.
    lido.LoadFromXml(semParametros);
    // A packet without params clears those of the packet loaded before.
    EXPECT_TRUE(lido.PacketParam(QStringLiteral("ANEXO")).isEmpty());
    dados.ClearPacketParams();
    // Once cleared, the packet is written byte for byte as it was before any param was set.
    EXPECT_EQ(dados.SaveToXml(), semParametros);
}

} // namespace SICOM_UNITY_ID
