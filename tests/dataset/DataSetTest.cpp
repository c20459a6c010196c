/*
 * Exercises the in-memory dataset through the states a screen takes it through: browsing, editing
 * or inserting, then posting or cancelling. Field writes depend on that state, and event handlers
 * can fill in defaults, refuse a value or abort a step. The tests on products start from the same
 * three records with the cursor on the first, and several results depend on where the cursor
 * stands. Calculated fields, filters, searches, bookmarks and cached updates are checked on top of
 * that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/FloatText.h"
#include "platform/dataset/MemDataSet.h"

namespace duvka::dataset {
namespace {

// Three products in memory, with a calculated total.
class ProductsTest : public ::testing::Test {
 protected:
  // The definitions must be there before CreateDataSet builds the fields, and AppendRecord takes
  // its values in the same order. Alcatra has quantity 0 and no date, which the filter and null
  // checks rely on. The closing First undoes the cursor moves made by the appends.
  void SetUp() override {
    products.FieldDefs = {{"CODIGO", FieldType::Integer},
                          {"NOME", FieldType::String, 30},
                          {"PRECO", FieldType::Float},
                          {"QUANTIDADE", FieldType::Integer},
                          {"VALIDADE", FieldType::Date}};
    products.CreateDataSet();
    products.AppendRecord({Variant::Integer(1), Variant::Text("Picanha"), Variant::Float(59.9),
                           Variant::Integer(2), Variant::Date(45000)});
    products.AppendRecord({Variant::Integer(2), Variant::Text("Alcatra"), Variant::Float(42.5),
                           Variant::Integer(0), Variant{}});
    products.AppendRecord({Variant::Integer(3), Variant::Text("Acém"), Variant::Float(29),
                           Variant::Integer(5), Variant::Date(45100)});
    products.First();
  }

  // Walks the whole dataset, so it moves the cursor and leaves it at the end. It sees just the
  // records that pass the filter in force.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (products.First(); !products.Eof(); products.Next()) {
      names.push_back(products.FieldByName("NOME").AsString());
    }
    return names;
  }

  MemDataSet products{"cdsProdutos"};
};

TEST_F(ProductsTest, ReadsFieldsByNameAndPositionWithTypedAccess) {
  EXPECT_EQ(products.FieldCount(), 5);
  // Names are matched without regard to case, and access by name or by position gives the same
  // Field object.
  Field& preco = products.FieldByName("preco");
  EXPECT_EQ(&preco, &products.Fields(2));
  EXPECT_EQ(preco.Index(), 2);
  // Numbers turn into text with a decimal comma.
  EXPECT_EQ(preco.AsString(), "59,9");
  EXPECT_EQ(products.FieldByName("CODIGO").AsFloat(), 1.0);
  // Dates are day counts from 30/12/1899, so 45000 is 15/03/2023.
  EXPECT_EQ(products.FieldByName("VALIDADE").AsString(), "15/03/2023");
  // FindField answers an unknown name with null, where FieldByName throws.
  EXPECT_EQ(products.FindField("NOPE"), nullptr);
  EXPECT_THROW(products.FieldByName("NOPE"), EDatabaseError);

  products.Next();
  EXPECT_TRUE(products.FieldByName("VALIDADE").IsNull());
  // A null date reads as an empty text and as 0, so IsNull is what tells it from a real value.
  EXPECT_EQ(products.FieldByName("VALIDADE").AsString(), "");
  EXPECT_EQ(products.FieldByName("VALIDADE").AsDateTime(), 0);
}

TEST_F(ProductsTest, NavigatesWithBofEofAndRecNo) {
  EXPECT_TRUE(products.Bof());
  EXPECT_EQ(products.RecNo(), 1);
  products.Prior();
  EXPECT_TRUE(products.Bof());
  // From record 1 only two steps are possible, so the result is 2, the distance really moved. Eof
  // is then set while the cursor stays on record 3.
  EXPECT_EQ(products.MoveBy(5), 2);
  EXPECT_TRUE(products.Eof());
  EXPECT_EQ(products.RecNo(), 3);
  products.SetRecNo(2);
  EXPECT_EQ(products.FieldByName("CODIGO").AsInteger(), 2);
  EXPECT_EQ(products.RecordCount(), 3);
  EXPECT_FALSE(products.IsEmpty());
  products.EmptyDataSet();
  EXPECT_TRUE(products.IsEmpty());
  // An empty dataset is at its beginning and its end at once, so a loop until Eof runs no round.
  EXPECT_TRUE(products.Bof() && products.Eof());
}

TEST_F(ProductsTest, EditPostAndCancelFollowTheStates) {
  std::vector<std::string> calls;
  products.BeforeEdit = [&](DataSet&) { calls.push_back("BeforeEdit"); };
  products.AfterEdit = [&](DataSet&) { calls.push_back("AfterEdit"); };
  products.BeforePost = [&](DataSet&) { calls.push_back("BeforePost"); };
  products.AfterPost = [&](DataSet&) { calls.push_back("AfterPost"); };
  products.BeforeInsert = [&](DataSet&) { calls.push_back("BeforeInsert"); };
  // Handlers may write fields here because the dataset is already in Insert state.
  products.OnNewRecord = [&](DataSet& d) {
    calls.push_back("OnNewRecord");
    d.FieldByName("QUANTIDADE").SetAsInteger(1);
  };
  products.AfterInsert = [&](DataSet&) { calls.push_back("AfterInsert"); };

  // Browse state accepts no writes; Edit or Insert has to come first.
  EXPECT_THROW(products.FieldByName("NOME").SetAsString("x"), EDatabaseError);
  products.Edit();
  EXPECT_EQ(products.State(), DataSetState::Edit);
  products.FieldByName("NOME").SetAsString("Picanha Premium");
  // The old value stays available while the edit is open.
  EXPECT_EQ(products.FieldByName("NOME").OldValue().AsText(), "Picanha");
  products.Post();
  EXPECT_EQ(products.State(), DataSetState::Browse);
  EXPECT_EQ(products.FieldByName("NOME").AsString(), "Picanha Premium");

  products.Insert();
  EXPECT_EQ(products.State(), DataSetState::Insert);
  EXPECT_EQ(products.FieldByName("QUANTIDADE").AsInteger(), 1);
  products.FieldByName("NOME").SetAsString("Fraldinha");
  // Cancelling an insert removes the new record, so the count is back at three.
  products.Cancel();
  EXPECT_EQ(products.RecordCount(), 3);

  // OnNewRecord runs between BeforeInsert and AfterInsert. Neither the refused write nor the
  // Cancel adds a call to the recorded ones.
  EXPECT_EQ(calls, (std::vector<std::string>{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost",
                                             "BeforeInsert", "OnNewRecord", "AfterInsert"}));
}

TEST_F(ProductsTest, InsertGoesBeforeTheCurrentRecordAndAppendAtTheEnd) {
  products.Next();
  // The cursor is on Alcatra, record 2. The new record takes that position and Alcatra moves to 3.
  products.Insert();
  products.FieldByName("NOME").SetAsString("Maminha");
  products.Post();
  EXPECT_EQ(products.RecNo(), 2);
  products.Append();
  products.FieldByName("NOME").SetAsString("Cupim");
  products.Next();  // moving on posts the pending record
  EXPECT_EQ(Names(), (std::vector<std::string>{"Picanha", "Maminha", "Alcatra", "Acém", "Cupim"}));
}

TEST_F(ProductsTest, SilentAbortInBeforePostKeepsTheRecordInEdit) {
  products.BeforePost = [](DataSet& d) {
    if (d.FieldByName("QUANTIDADE").AsInteger() < 0) Abort();
  };
  products.Edit();
  products.FieldByName("QUANTIDADE").SetAsInteger(-1);
  // The handler's Abort leaves Post as an EAbort before anything is stored, so the user's -1 is
  // still there to be corrected.
  EXPECT_THROW(products.Post(), EAbort);
  EXPECT_EQ(products.State(), DataSetState::Edit);
  EXPECT_EQ(products.FieldByName("QUANTIDADE").AsInteger(), -1);

  // Dispatched from a user action, the abort ends the handler and reaches no one.
  int shown = 0;
  SetApplicationExceptionHandler([&](std::exception_ptr) { ++shown; });
  // DispatchEvent gives false for any exception that ends the handler, but passes only real errors
  // on: EAbort leaves the counter at 0, the EDatabaseError raises it to 1.
  EXPECT_FALSE(DispatchEvent([&] { products.Post(); }));
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(DispatchEvent([] { throw EDatabaseError("boom"); }));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(DispatchEvent([] {}));
  // The installed handler refers to the local counter, so it must be removed before this test
  // returns.
  SetApplicationExceptionHandler(nullptr);
}

TEST_F(ProductsTest, SilentAbortInBeforeInsertLeavesNoRecord) {
  products.BeforeInsert = [](DataSet&) { Abort(); };
  // The abort comes before a record is made, so there is nothing to cancel afterwards.
  EXPECT_THROW(products.Insert(), EAbort);
  EXPECT_EQ(products.State(), DataSetState::Browse);
  EXPECT_EQ(products.RecordCount(), 3);
}

TEST_F(ProductsTest, RequiredAndReadOnlyFieldsAreEnforced) {
  products.FieldByName("NOME").Required = true;
  products.FieldByName("CODIGO").ReadOnly = true;
  products.Edit();
  // ReadOnly holds even in Edit state.
  EXPECT_THROW(products.FieldByName("CODIGO").SetAsInteger(9), EDatabaseError);
  // An empty text is stored as null in a string field, so it does not satisfy Required.
  products.FieldByName("NOME").SetAsString("");
  EXPECT_TRUE(products.FieldByName("NOME").IsNull());
  try {
    products.Post();
    FAIL() << "posted without a required value";
  } catch (const EDatabaseError& e) {
    // The message names the dataset and the field. The record stays in Edit, so the missing value
    // can still be filled in.
    EXPECT_STREQ(e.what(), "cdsProdutos: Field 'NOME' must have a value");
  }
  EXPECT_EQ(products.State(), DataSetState::Edit);
}

// What the program asks and the dataset's state does not allow is told apart
// from what the user left out: the error dialog says the first in a sentence.
TEST_F(ProductsTest, WhatTheStateDoesNotAllowIsADataSetStateError) {
  products.FieldByName("NOME").Required = true;
  products.Edit();
  products.FieldByName("NOME").Clear();
  try {
    products.Post();
    // EDataSetState is a kind of EDatabaseError, so its handler has to stand first; the other way
    // round it would never be reached.
    FAIL() << "posted without a required value";
  } catch (const EDataSetState&) {
    FAIL() << "a value left out is the user's to mend";
  } catch (const EDatabaseError&) {
  }
  // Back to Browse state, which the first of the following requests needs in order to be refused.
  products.Cancel();
  // The order matters: the first request needs Browse state, the second leaves the dataset in
  // Edit, and the last one closes it, after which the others would fail for a different reason.
  const std::pair<const char*, std::function<void()>> asked[] = {
      {"a write outside editing", [&] { products.FieldByName("QUANTIDADE").SetAsInteger(1); }},
      {"a read-only field written", [&] {
         products.FieldByName("CODIGO").ReadOnly = true;
         products.Edit();
         products.FieldByName("CODIGO").SetAsInteger(9);
       }},
      {"a field not there", [&] { products.FieldByName("NOPE"); }},
      {"an index not there", [&] { products.Fields(99); }},
      {"a closed dataset read", [&] {
         products.Close();
         products.First();
       }}};
  for (const auto& [what, ask] : asked) {
    SCOPED_TRACE(what);
    EXPECT_THROW(ask(), EDataSetState);
  }
}

// What OnNewRecord and AfterInsert give a new record are its defaults: left
// untouched, the record is dropped when the cursor leaves it; touched, it is
// posted; and an explicit Post posts it either way.
TEST_F(ProductsTest, ANewRecordHoldingOnlyItsDefaultsIsDroppedWhenTheCursorLeavesIt) {
  // The defaults come from both events, so neither a write in OnNewRecord nor one in AfterInsert
  // may count as the user's input.
  products.OnNewRecord = [](DataSet& d) { d.FieldByName("QUANTIDADE").SetAsInteger(1); };
  products.AfterInsert = [](DataSet& d) { d.FieldByName("NOME").SetAsString("NOVO"); };
  struct Case {
    const char* what;
    std::function<void()> then;
    int added;
  };
  const Case cases[] = {
      {"untouched, the cursor moved", [&] { products.First(); }, 0},
      {"a value typed, the cursor moved", [&] {
         products.FieldByName("CODIGO").SetAsInteger(77);
         products.First();
       }, 1},
      {"untouched, posted", [&] { products.Post(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew each round because records added earlier remain: the count goes from 3 to 3, then
    // to 4, then to 5.
    const int before = products.RecordCount();
    products.Append();
    c.then();
    EXPECT_EQ(products.State(), DataSetState::Browse);
    EXPECT_EQ(products.RecordCount(), before + c.added);
  }
}

TEST_F(ProductsTest, FieldValidationSeesTheNewValueAndCanRefuseIt) {
  Field& quantidade = products.FieldByName("QUANTIDADE");
  std::vector<std::int64_t> changes;
  // The handler already reads the new value through the field. If it throws, the old value comes
  // back.
  quantidade.OnValidate = [](Field& f) {
    if (f.AsInteger() > 100) throw EDatabaseError("Quantidade acima do limite");
  };
  quantidade.OnChange = [&](Field& f) { changes.push_back(f.AsInteger()); };
  products.Edit();
  quantidade.SetAsInteger(50);
  EXPECT_THROW(quantidade.SetAsInteger(500), EDatabaseError);
  EXPECT_EQ(quantidade.AsInteger(), 50);
  // The refused 500 never reached OnChange; just the accepted 50 did.
  EXPECT_EQ(changes, std::vector<std::int64_t>{50});
  EXPECT_TRUE(products.Modified());
}

TEST_F(ProductsTest, EditOnAnEmptyDatasetInsertsAndDeleteMovesOn) {
  products.Next();
  // Deleting the middle record moves the cursor to the next one, Acém. Deleting that last record
  // moves it back to Picanha.
  products.Delete();
  EXPECT_EQ(products.FieldByName("NOME").AsString(), "Acém");
  products.Delete();
  EXPECT_EQ(products.FieldByName("NOME").AsString(), "Picanha");
  products.Delete();
  EXPECT_TRUE(products.IsEmpty());
  EXPECT_THROW(products.Delete(), EDatabaseError);
  // With no record to change, Edit starts a new one, so callers must not take the Edit state for
  // granted.
  products.Edit();
  EXPECT_EQ(products.State(), DataSetState::Insert);
}

TEST(CalculatedFieldsTest, AreFilledOnReadAndAfterEveryChange) {
  MemDataSet items;
  items.AddField("PRECO", FieldType::Float);
  items.AddField("QUANTIDADE", FieldType::Integer);
  Field& total = items.AddField("TOTAL", FieldType::Float, 0, FieldKind::Calculated);
  total.DisplayFormat = ",0.00";
  int runs = 0;
  // During this handler the state is CalcFields, in which the calculated field can be written but
  // the stored PRECO cannot.
  items.OnCalcFields = [&](DataSet& d) {
    ++runs;
    EXPECT_EQ(d.State(), DataSetState::CalcFields);
    EXPECT_THROW(d.FieldByName("PRECO").SetAsFloat(1), EDatabaseError);
    d.FieldByName("TOTAL").SetAsFloat(d.FieldByName("PRECO").AsFloat() *
                                      static_cast<double>(d.FieldByName("QUANTIDADE").AsInteger()));
  };
  items.Open();
  items.AppendRecord({Variant::Float(1500.5), Variant::Integer(2)});
  // 1500.5 times 2 is 3001, shown with the format's grouping and two decimals.
  EXPECT_EQ(total.DisplayText(), "3.001,00");
  items.Edit();
  items.FieldByName("QUANTIDADE").SetAsInteger(3);
  // The total follows a change before it is posted: 1500.5 times 3 is 4501.5. Cancel brings back
  // the quantity 2 and with it 3001.
  EXPECT_DOUBLE_EQ(total.AsFloat(), 4501.5);
  items.Cancel();
  EXPECT_DOUBLE_EQ(total.AsFloat(), 3001);
  EXPECT_GT(runs, 0);
  // Outside the handler a calculated field accepts no writes.
  EXPECT_THROW(total.SetAsFloat(1), EDatabaseError);
  items.AppendRecord({Variant::Float(2), Variant::Integer(5)});
  items.First();
  // Calculated values can be searched and filtered like stored ones: 2 times 5 gives the 10 found
  // here, and just the record with 3001 passes the filter.
  EXPECT_TRUE(items.Locate("TOTAL", {Variant::Float(10)}));
  items.SetFilter("TOTAL > 100");
  items.SetFiltered(true);
  EXPECT_EQ(items.RecordCount(), 1);
  items.SetFiltered(false);

  // Declared fields stay across close and reopen, display settings included.
  items.Close();
  items.Open();
  EXPECT_EQ(&items.FieldByName("TOTAL"), &total);
  EXPECT_EQ(total.DisplayFormat, ",0.00");
}

TEST_F(ProductsTest, LocatesByOneOrSeveralFields) {
  EXPECT_TRUE(products.Locate("NOME", {Variant::Text("alcatra")}, loCaseInsensitive));
  EXPECT_EQ(products.RecNo(), 2);
  // Without the option the comparison respects case. A failed search leaves the cursor where it
  // was, on record 2.
  EXPECT_FALSE(products.Locate("NOME", {Variant::Text("alcatra")}));
  EXPECT_EQ(products.RecNo(), 2);
  // loPartialKey accepts the beginning of a text, so "Pic" finds Picanha.
  EXPECT_TRUE(products.Locate("NOME", {Variant::Text("Pic")}, loPartialKey));
  EXPECT_EQ(products.RecNo(), 1);
  // Several fields are separated by semicolons and matched with the values in order. The text "3"
  // is compared as the integer it stands for, and every field has to match, as the failing search
  // with quantity 4 shows.
  EXPECT_TRUE(products.Locate("CODIGO;QUANTIDADE", {Variant::Text("3"), Variant::Integer(5)}));
  EXPECT_EQ(products.FieldByName("NOME").AsString(), "Acém");
  EXPECT_FALSE(products.Locate("CODIGO;QUANTIDADE", {Variant::Integer(3), Variant::Integer(4)}));
  EXPECT_TRUE(products.Locate("VALIDADE", {Variant::Text("15/03/2023")}));
  EXPECT_EQ(products.FieldByName("CODIGO").AsInteger(), 1);
  // A null key finds the record whose date is null, Alcatra.
  EXPECT_TRUE(products.Locate("VALIDADE", {Variant{}}));
  EXPECT_EQ(products.FieldByName("CODIGO").AsInteger(), 2);
}

TEST_F(ProductsTest, FiltersByValue) {
  // The filter text takes a decimal comma. Picanha at 59.9 just meets the limit, and Alcatra falls
  // out with quantity 0.
  products.SetFilter("QUANTIDADE > 0 AND PRECO <= 59,9");
  products.SetFiltered(true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Picanha", "Acém"}));
  // While filtering is on, a new filter text takes effect at once.
  products.SetFilter("NOME = 'Alcatra'");
  EXPECT_EQ(products.RecordCount(), 1);
  // Unlike in SQL, comparing with = NULL matches the null values.
  products.SetFilter("VALIDADE = NULL");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alcatra"}));
  // The handler works together with the filter text: Alcatra passes the text but is refused here
  // as code 2, so nothing is left.
  products.OnFilterRecord = [](DataSet& d) { return d.FieldByName("CODIGO").AsInteger() != 2; };
  EXPECT_EQ(products.RecordCount(), 0);
  products.SetFiltered(false);
  EXPECT_EQ(products.RecordCount(), 3);
  // A filter that cannot be read is refused when it is set, even with filtering off.
  EXPECT_THROW(products.SetFilter("NOME ~ 'x'"), EDatabaseError);
}

TEST_F(ProductsTest, BookmarksComeBackToTheirRecord) {
  products.Next();
  // The mark belongs to the record, not its position: the insert before the first record pushes
  // Alcatra from 2 to 3, and the mark still leads to it.
  const Bookmark mark = products.GetBookmark();
  products.First();
  products.Insert();
  products.FieldByName("NOME").SetAsString("Novo");
  products.Post();
  EXPECT_TRUE(products.BookmarkValid(mark));
  products.GotoBookmark(mark);
  EXPECT_EQ(products.FieldByName("NOME").AsString(), "Alcatra");
  products.Delete();
  // Once the record is deleted the mark is dead, so BookmarkValid should be asked before going to
  // it.
  EXPECT_FALSE(products.BookmarkValid(mark));
  EXPECT_THROW(products.GotoBookmark(mark), EDatabaseError);
}

TEST_F(ProductsTest, DisabledControlsHearOneChangeWhenEnabledAgain) {
  std::vector<DataEvent> heard;
  const int link = products.AddDataLink([&](DataEvent e) { heard.push_back(e); });
  products.DisableControls();
  // Every step of this loop would otherwise reach the link; while controls are disabled the moves
  // are kept back and end in one DataSetChanged.
  for (products.First(); !products.Eof(); products.Next()) {
  }
  EXPECT_TRUE(heard.empty());
  products.EnableControls();
  EXPECT_EQ(heard, std::vector<DataEvent>{DataEvent::DataSetChanged});
  products.RemoveDataLink(link);
  // The link is gone, so this move is not heard and the count stays at one.
  products.First();
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ProductsTest, FieldsConvertTextsAndKeepDisplaySettings) {
  products.Edit();
  Field& preco = products.FieldByName("PRECO");
  preco.SetAsString("1234,5");
  EXPECT_DOUBLE_EQ(preco.AsFloat(), 1234.5);
  // A text that is no number raises a conversion error, not a database error.
  EXPECT_THROW(preco.SetAsString("abc"), EConvertError);
  products.FieldByName("VALIDADE").SetAsString("31/12/2024");
  EXPECT_EQ(products.FieldByName("VALIDADE").AsString(), "31/12/2024");
  products.FieldByName("CODIGO").SetAsString("42");
  EXPECT_EQ(products.FieldByName("CODIGO").AsInteger(), 42);
  // In the pattern a comma asks for grouping and a point marks the decimals; the output uses the
  // local signs, so 1234.5 becomes 1.234,500. The part after the semicolon is for negative
  // numbers.
  preco.DisplayFormat = "#,0.000;-#,0.000";
  EXPECT_EQ(preco.DisplayText(), "1.234,500");
  products.FieldByName("VALIDADE").DisplayFormat = "mmmm/yyyy";
  EXPECT_EQ(products.FieldByName("VALIDADE").DisplayText(), "dezembro/2024");
  // The 0 between the semicolons says that the mask's literals are not stored, so the points and
  // the dash appear in DisplayText while AsString keeps the bare digits.
  products.FieldByName("NOME").EditMask = "!000\\.000\\.000\\-00;0; ";
  products.FieldByName("NOME").SetAsString("12345678901");
  EXPECT_EQ(products.FieldByName("NOME").DisplayText(), "123.456.789-01");
  EXPECT_EQ(products.FieldByName("NOME").AsString(), "12345678901");
  // Until a label is set, the field's name serves as one.
  EXPECT_EQ(preco.DisplayLabel(), "PRECO");
  preco.SetDisplayLabel("Preço");
  EXPECT_EQ(preco.DisplayLabel(), "Preço");
}

TEST_F(ProductsTest, TheCacheKeepsChangesUntilCommittedOrCancelled) {
  // From here on Post and Delete only gather changes, which CommitUpdates or CancelUpdates settles
  // later.
  products.CachedUpdates = true;
  products.Edit();
  products.FieldByName("PRECO").SetAsFloat(61);
  products.Post();
  EXPECT_TRUE(products.UpdatesPending());
  EXPECT_EQ(products.GetUpdateStatus(), UpdateStatus::Modified);
  // The old value survives the Post and stays the one from before the cached change.
  EXPECT_DOUBLE_EQ(products.FieldByName("PRECO").OldValue().AsFloat(), 59.9);
  products.Next();
  products.Delete();
  products.Append();
  products.FieldByName("NOME").SetAsString("Cupim");
  products.Post();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Picanha", "Acém", "Cupim"}));

  products.First();
  // Takes back the cached change of the current record, Picanha. CancelUpdates then brings back
  // the deleted Alcatra and drops the appended Cupim.
  products.RevertRecord();
  EXPECT_DOUBLE_EQ(products.FieldByName("PRECO").AsFloat(), 59.9);
  products.CancelUpdates();
  EXPECT_FALSE(products.UpdatesPending());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Picanha", "Alcatra", "Acém"}));

  products.First();
  products.Delete();
  // Committing makes the deletion final, so nothing is pending and Picanha is gone for good.
  products.CommitUpdates();
  EXPECT_FALSE(products.UpdatesPending());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alcatra", "Acém"}));
}

TEST(BlobFieldTest, TellsWhenItWasWritten) {
  MemDataSet docs;
  docs.FieldDefs = {{"ANEXO", FieldType::Blob}, {"NOME", FieldType::String, 10}};
  docs.CreateDataSet();
  docs.Append();
  EXPECT_FALSE(docs.FieldByName("ANEXO").Modified());
  docs.FieldByName("ANEXO").SetAsBytes({1, 2, 3});
  EXPECT_TRUE(docs.FieldByName("ANEXO").Modified());
  docs.Post();
  // Modified speaks of writes since the last Post: posting clears it while the bytes stay.
  EXPECT_FALSE(docs.FieldByName("ANEXO").Modified());
  EXPECT_EQ(docs.FieldByName("ANEXO").AsBytes(), (sql::Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace duvka::dataset
