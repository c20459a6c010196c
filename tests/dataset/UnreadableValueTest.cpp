// A value written past the server that its field cannot read: a text in a
// NUMBER and in a DATE column, a number beyond its column's digits, left by a
// careless import made with the database's own tool. The query opens, the
// field shows and reads as empty, the application is told which field holds
// it, and the record saves once the value is corrected; with no application to tell,
// reading it raises a sentence naming the field, never the conversion's text.
// A save leaves a value the user could neither read nor changed as stored,
// so the rest of the record saves; another user's correction of it is their
// change; a text its column refuses is named by its field.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include "platform/dataset/UpdateSQL.h"
#include "platform/sql/Database.h"
#include "support/TempDir.h"

namespace duvka::dataset {
namespace {

using sql::Value;

constexpr const char* kTextsInNumberAndDate = "UPDATE \"DUVKA.PEDIDO\" SET TOTAL = 'mil', ENTREGA = 'ontem' WHERE ID = 1";

// The order as the server wrote it, then changed by hand (`byHand`, texts in
// its total and delivery by default): the file is opened by SQLite alone,
// while no connection of the server's is open.
std::filesystem::path OrderWrittenPastTheServer(const std::filesystem::path& file,
                                                const char* byHand = kTextsInNumberAndDate) {
  {
    sql::Database db(file);
    sql::Connection server(db);
    server.Execute("CREATE TABLE DUVKA.PEDIDO (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(40), "
                   "TOTAL NUMBER(12,2), ENTREGA DATE)");
    server.Execute("INSERT INTO DUVKA.PEDIDO (ID, DESCRICAO, TOTAL, ENTREGA) VALUES (1, 'Original', 1000, SYSDATE)");
  }
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(raw, byHand, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  return file;
}

// Posts and writes the edit of `q` on `connection` in a transaction.
void SaveOn(sql::Connection& connection, Query& q) {
  Transaction transaction(connection);
  q.Post();
  q.ApplyUpdates();
  transaction.Commit();
  q.CommitUpdates();
}

class UnreadableValueTest : public ::testing::Test {
 protected:
  UnreadableValueTest() {
    SetUnreadableValueHandler([this](const Field& field, const std::string&) { told.push_back(field.FieldName()); });
    upd.ModifySQL.SetText(
        "UPDATE DUVKA.PEDIDO SET DESCRICAO = :DESCRICAO, TOTAL = :TOTAL, ENTREGA = :ENTREGA WHERE ID = :OLD_ID");
    q.SQL.SetText("SELECT ID, DESCRICAO, TOTAL, ENTREGA FROM DUVKA.PEDIDO ORDER BY ID");
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    q.Open();
  }
  ~UnreadableValueTest() override { SetUnreadableValueHandler({}); }

  void Save() { SaveOn(mine, q); }
  Value Stored(const char* column) {
    return mine.QueryValue(std::string("SELECT ") + column + " FROM DUVKA.PEDIDO WHERE ID = 1");
  }

  test::TempDir dir;
  sql::Database db{OrderWrittenPastTheServer(dir / "pedido.db")};
  sql::Connection mine{db};
  UpdateSQL upd;
  Query q{&mine};
  std::vector<std::string> told;
};

TEST_F(UnreadableValueTest, TheRecordOpensAndShowsAndReadsTheValuesAsEmpty) {
  Field& total = q.FieldByName("TOTAL");
  Field& entrega = q.FieldByName("ENTREGA");
  total.DisplayFormat = ",0.00";
  entrega.DisplayFormat = "dd/mm/yyyy";
  EXPECT_TRUE(total.Unreadable());
  EXPECT_TRUE(entrega.Unreadable());
  EXPECT_FALSE(q.FieldByName("DESCRICAO").Unreadable());
  EXPECT_EQ(total.DisplayText(), "");
  EXPECT_EQ(entrega.DisplayText(), "");
  EXPECT_EQ(total.AsString(), "");
  EXPECT_EQ(total.Value().AsText(), "mil");
  EXPECT_EQ(total.AsFloat(), 0);
  EXPECT_EQ(total.AsInteger(), 0);
  EXPECT_EQ(entrega.AsDateTime(), 0);
  EXPECT_EQ(told, (std::vector<std::string>{"TOTAL", "ENTREGA"}));
  // To compute with or to copy: nothing.
  EXPECT_TRUE(total.ReadableValue().IsNull());
  EXPECT_TRUE(entrega.ReadableValue().IsNull());
  EXPECT_EQ(q.FieldByName("DESCRICAO").ReadableValue().AsText(), "Original");
}

// Each dataset tells its user once of a value, however often it is read: a
// second window's dataset tells again (the first one's being gone, even at
// the same place in memory, did not silence it).
TEST_F(UnreadableValueTest, EachDatasetTellsOnceOfAValue) {
  for (int reads = 0; reads < 3; ++reads) q.FieldByName("TOTAL").AsFloat();
  for (int window = 0; window < 2; ++window) {
    Query other{&mine};
    other.SQL.SetText("SELECT ID, TOTAL FROM DUVKA.PEDIDO ORDER BY ID");
    other.Open();
    other.FieldByName("TOTAL").AsFloat();
    other.FieldByName("TOTAL").DisplayText();
  }
  EXPECT_EQ(told, (std::vector<std::string>{"TOTAL", "TOTAL", "TOTAL"}));
}

// A field without a label of its own is named by the caption a screen shows
// it under, once told, across closing and reopening its dataset; a control's
// label stands before a grid column's caption.
TEST_F(UnreadableValueTest, AFieldIsNamedByTheCaptionAScreenShowsItUnder) {
  EXPECT_EQ(q.FieldByName("TOTAL").DisplayLabel(), "TOTAL");
  q.KnowCaption("total", "Total");
  EXPECT_EQ(q.FieldByName("TOTAL").DisplayLabel(), "Total");
  q.Close();
  q.Open();
  EXPECT_EQ(q.FieldByName("TOTAL").DisplayLabel(), "Total");
  q.KnowLabel("TOTAL", "Valor Total");
  q.KnowCaption("TOTAL", "Tot.");
  EXPECT_EQ(q.FieldByName("TOTAL").DisplayLabel(), "Valor Total");
  q.FieldByName("TOTAL").SetDisplayLabel("Total do Pedido");
  EXPECT_EQ(q.FieldByName("TOTAL").DisplayLabel(), "Total do Pedido");
}

TEST_F(UnreadableValueTest, TheRecordSavesOnceTheValuesAreCorrected) {
  q.Edit();
  q.FieldByName("DESCRICAO").SetAsString("Corrigido");
  q.FieldByName("TOTAL").SetAsFloat(1500);
  q.FieldByName("ENTREGA").SetAsDateTime(EncodeDate(2026, 3, 2));
  Save();
  EXPECT_EQ(Stored("DESCRICAO").AsText(), "Corrigido");
  EXPECT_EQ(Stored("TOTAL").AsFloat(), 1500);
  EXPECT_EQ(Stored("ENTREGA").AsText().substr(0, 10), "2026-03-02");
  EXPECT_FALSE(q.FieldByName("TOTAL").Unreadable());
}

TEST_F(UnreadableValueTest, WithNoApplicationToTellReadingOneRaisesASentenceNamingTheField) {
  SetUnreadableValueHandler({});
  Field& total = q.FieldByName("TOTAL");
  total.SetDisplayLabel("Valor Total");
  try {
    total.AsFloat();
    ADD_FAILURE() << "read as a number";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "O valor gravado no campo \"Valor Total\" (\"mil\") não é um número válido; corrija-o.");
  }
  EXPECT_EQ(total.Value().AsText(), "mil");
}

// A date or a number read from a text field (a column of text a screen edits
// as a date) that holds neither: told with what it should hold, read as
// empty, where the conversion's own text ("'Original' is not a valid date")
// reached the user; the text itself still reads as stored.
TEST_F(UnreadableValueTest, ADateOrNumberReadFromATextThatHoldsNoneIsToldAndReadsAsEmpty) {
  std::vector<std::string> expected;
  SetUnreadableValueHandler([&](const Field& field, const std::string& what) {
    told.push_back(field.FieldName());
    expected.push_back(what);
  });
  Field& descricao = q.FieldByName("DESCRICAO");
  EXPECT_EQ(descricao.AsDateTime(), 0);
  EXPECT_EQ(descricao.AsFloat(), 0);
  EXPECT_EQ(descricao.AsString(), "Original");
  EXPECT_EQ(told, (std::vector<std::string>{"DESCRICAO", "DESCRICAO"}));
  EXPECT_EQ(expected, (std::vector<std::string>{"uma data válida", "um número válido"}));
}

// Two users of one database file, each with a connection of the server: this
// user edits the order through `q`, written through the update object or
// (`updateObject` false) through statements made for its table.
struct TwoUsers {
  TwoUsers(const std::filesystem::path& file, bool updateObject, const char* byHand = kTextsInNumberAndDate)
      : db(OrderWrittenPastTheServer(file, byHand)) {
    q.SQL.SetText("SELECT ID, DESCRICAO, TOTAL, ENTREGA FROM DUVKA.PEDIDO ORDER BY ID");
    q.CachedUpdates = true;
    upd.ModifySQL.SetText(
        "UPDATE /*pedido*/ DUVKA.PEDIDO SET DESCRICAO = :DESCRICAO, TOTAL = NVL(:TOTAL, 0), ENTREGA = :ENTREGA "
        "WHERE ID = :OLD_ID");
    if (updateObject)
      q.UpdateObject = &upd;
    else
      q.UpdateOptions.UpdateTableName = "DUVKA.PEDIDO";
    q.Open();
    q.FieldByName("ID").Flags |= pfInKey;
  }
  void Save() { SaveOn(mine, q); }
  std::string Stored(const char* column) {
    return theirs.QueryValue(std::string("SELECT ") + column + " FROM DUVKA.PEDIDO WHERE ID = 1").AsText();
  }

  sql::Database db;
  sql::Connection mine{db};
  sql::Connection theirs{db};
  UpdateSQL upd;
  Query q{&mine};
};

// The save wrote every column of the update object's statement, the two the
// user could not read included, and the server refused the text: each is
// left out of the update and keeps what is stored, save after save, and a
// change of the rest is written, whichever way the query writes.
TEST_F(UnreadableValueTest, ValuesNeitherReadNorChangedKeepWhatIsStoredAndTheRestSaves) {
  for (const bool updateObject : {true, false}) {
    SCOPED_TRACE(updateObject ? "update object" : "update table");
    TwoUsers users(dir / (updateObject ? "objeto.db" : "tabela.db"), updateObject);
    for (const char* descricao : {"Primeira", "Segunda"}) {
      users.q.Edit();
      users.q.FieldByName("DESCRICAO").SetAsString(descricao);
      ASSERT_NO_THROW(users.Save());
      EXPECT_EQ(users.Stored("DESCRICAO"), descricao);
      EXPECT_EQ(users.Stored("TOTAL"), "mil");
      EXPECT_EQ(users.Stored("ENTREGA"), "ontem");
      EXPECT_TRUE(users.q.FieldByName("TOTAL").Unreadable());
    }
    // Corrected, it is written.
    users.q.Edit();
    users.q.FieldByName("TOTAL").SetAsFloat(1500);
    ASSERT_NO_THROW(users.Save());
    EXPECT_EQ(users.Stored("TOTAL"), "1500");
    EXPECT_EQ(users.Stored("ENTREGA"), "ontem");
  }
}

// A number beyond the digits of its column, NUMBER(12,2), stored past the
// server: it reads and shows as empty, the user is told what the column
// holds, and every save of the record was refused by the server (ORA-01438)
// whatever the user changed: untouched, it is left out of the update, save
// after save; corrected, it is written.
TEST_F(UnreadableValueTest, ANumberBeyondItsColumnKeepsWhatIsStoredAndTheRestSaves) {
  for (const bool updateObject : {true, false}) {
    SCOPED_TRACE(updateObject ? "update object" : "update table");
    TwoUsers users(dir / (updateObject ? "objeto.db" : "tabela.db"), updateObject,
                   "UPDATE \"DUVKA.PEDIDO\" SET TOTAL = 1e20 WHERE ID = 1");
    Field& total = users.q.FieldByName("TOTAL");
    EXPECT_TRUE(total.Unreadable());
    EXPECT_EQ(total.DisplayText(), "");
    EXPECT_EQ(total.AsFloat(), 0);
    EXPECT_TRUE(total.ReadableValue().IsNull());
    SetUnreadableValueHandler({});
    total.SetDisplayLabel("Valor Total");
    try {
      total.AsFloat();
      ADD_FAILURE() << "read as a number";
    } catch (const EConvertError& error) {
      EXPECT_STREQ(error.what(),
                   "O valor gravado no campo \"Valor Total\" (\"1E20\") não é um número de até 10 dígitos antes da "
                   "vírgula; corrija-o.");
    }
    SetUnreadableValueHandler([this](const Field& field, const std::string&) { told.push_back(field.FieldName()); });
    for (const char* descricao : {"Primeira", "Segunda"}) {
      users.q.Edit();
      users.q.FieldByName("DESCRICAO").SetAsString(descricao);
      ASSERT_NO_THROW(users.Save());
      EXPECT_EQ(users.Stored("DESCRICAO"), descricao);
      EXPECT_EQ(users.theirs.QueryValue("SELECT TOTAL FROM DUVKA.PEDIDO WHERE ID = 1").AsFloat(), 1e20);
    }
    users.q.Edit();
    total.SetAsFloat(1500);
    ASSERT_NO_THROW(users.Save());
    EXPECT_EQ(users.Stored("TOTAL"), "1500");
    EXPECT_FALSE(total.Unreadable());
  }
}

// The compare with what is stored when this user saves: a value still
// unreadable as read is no other user's change, one another user corrected
// since is (nothing written, the typing kept), and the next save, once the
// record was read again, keeps their correction.
TEST_F(UnreadableValueTest, AnotherUsersCorrectionOfAValueNobodyCouldReadIsTheirChange) {
  struct Case {
    const char* name;
    const char* theirs;  // what the other user saves first, through the server
    bool changed;
  };
  const Case cases[] = {
      {"nothing saved", nullptr, false},
      {"total corrected", "UPDATE DUVKA.PEDIDO SET TOTAL = 1200 WHERE ID = 1", true},
      {"delivery corrected", "UPDATE DUVKA.PEDIDO SET ENTREGA = TO_DATE('02/03/2026', 'DD/MM/YYYY') WHERE ID = 1", true},
  };
  for (const bool updateObject : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (updateObject ? ", update object" : ", update table"));
      TwoUsers users(dir / (std::string(c.name) + (updateObject ? " objeto.db" : " tabela.db")), updateObject);
      if (c.theirs) users.theirs.Execute(c.theirs);
      const std::string total = users.Stored("TOTAL"), entrega = users.Stored("ENTREGA");
      users.q.Edit();
      users.q.FieldByName("DESCRICAO").SetAsString("Minha");
      if (!c.changed) {
        ASSERT_NO_THROW(users.Save());
        EXPECT_EQ(users.Stored("DESCRICAO"), "Minha");
        continue;
      }
      EXPECT_THROW(users.Save(), ERecordChanged);
      EXPECT_EQ(users.Stored("DESCRICAO"), "Original");
      EXPECT_EQ(users.q.FieldByName("DESCRICAO").AsString(), "Minha");
      users.q.CancelUpdates();
      users.q.RefreshRecord();
      users.q.Edit();
      users.q.FieldByName("DESCRICAO").SetAsString("Minha");
      ASSERT_NO_THROW(users.Save());
      EXPECT_EQ(users.Stored("DESCRICAO"), "Minha");
      EXPECT_EQ(users.Stored("TOTAL"), total);
      EXPECT_EQ(users.Stored("ENTREGA"), entrega);
    }
  }
}

// A text the server cannot read as a number or a date in the column it is
// written to (a field the query reads as text): the refusal names the field
// by its label, not the server's ORA-01722 or ORA-01858, and nothing is
// written.
TEST_F(UnreadableValueTest, ATextItsNumberOrDateColumnRefusesNamesTheField) {
  struct Case {
    const char* field;
    const char* typed;
    const char* sentence;
  };
  const Case cases[] = {
      {"TOTAL", "abc", "O campo \"Valor Total\" não aceita \"abc\", que não é um número válido. Por favor verifique."},
      {"ENTREGA", "ontem", "O campo \"Entrega\" não aceita \"ontem\", que não é uma data válida. Por favor verifique."},
      {"ENTREGA", "31/02/2026",
       "O campo \"Entrega\" não aceita \"31/02/2026\", que não é uma data válida. Por favor verifique."},
  };
  mine.Execute("INSERT INTO DUVKA.PEDIDO (ID, DESCRICAO, TOTAL, ENTREGA) VALUES (2, 'Outro', 10, SYSDATE)");
  Query texts(&mine);
  texts.SQL.SetText(
      "SELECT ID, DESCRICAO, TO_CHAR(TOTAL) TOTAL, TO_CHAR(ENTREGA, 'DD/MM/YYYY') ENTREGA FROM DUVKA.PEDIDO "
      "WHERE ID = 2");
  texts.CachedUpdates = true;
  texts.UpdateObject = &upd;
  texts.Open();
  texts.FieldByName("TOTAL").SetDisplayLabel("Valor Total");
  texts.FieldByName("ENTREGA").SetDisplayLabel("Entrega");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(texts.FieldByName(c.field).DataType(), FieldType::String);
    texts.Edit();
    texts.FieldByName(c.field).SetAsString(c.typed);
    texts.Post();
    try {
      Transaction transaction(mine);
      texts.ApplyUpdates();
      ADD_FAILURE() << "saved";
    } catch (const EDatabaseError& error) {
      EXPECT_STREQ(error.what(), c.sentence);
    }
    texts.CancelUpdates();
    EXPECT_EQ(mine.QueryValue("SELECT TOTAL FROM DUVKA.PEDIDO WHERE ID = 2").AsFloat(), 10);
  }
}

}  // namespace
}  // namespace duvka::dataset
