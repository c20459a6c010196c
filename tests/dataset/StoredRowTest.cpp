// Two users on one record: a save or a delete compares the stored row with
// the values the user read (after a save of this user's, with what that save
// stored), inside the write transaction, and writes nothing over another
// user's change; an untouched record saves as before, this user's own writes
// in the same action are no other user's, and an edit can start from what is
// stored now. Two sessions on one database file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SaveWith.h"
#include "platform/dataset/StoredRow.h"
#include "platform/dataset/Transaction.h"
#include "platform/dataset/UpdateStatement.h"
#include "platform/sql/Database.h"
#include "support/TempDir.h"

namespace duvka::dataset {
namespace {

using sql::Value;

// How the record is written: a whole-row update object, as the order screens
// build it, or statements made for the changed columns of a named table, as
// the purchase screens have them.
enum class Writer { UpdateObject, ChangedColumns };

class StoredRowTest : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    mine.Execute(
        "CREATE TABLE DUVKA.PEDIDO (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(40), REFERENCIA VARCHAR2(20), "
        "DESCONTO NUMBER(5,2), TOTAL NUMBER(12,2), ENTREGA DATE, ADIANTAMENTO NUMBER(14,2), NUMERO_SD NUMBER(12), "
        "OBSERVACAO CLOB, SEQUENCIA NUMBER(3), FECHADO NUMBER(1), ETIQUETA BLOB, NOME_ETIQUETA VARCHAR2(40))");
    mine.Execute(
        "INSERT INTO DUVKA.PEDIDO (ID, DESCRICAO, REFERENCIA, DESCONTO, TOTAL, ENTREGA, ADIANTAMENTO, NUMERO_SD) "
        "VALUES (1, 'Original', NULL, 0, 1000, :ENTREGA, 20000000, 260012345678)",
        {{"ENTREGA", Value::Date(EncodeDate(2026, 3, 2))}});
    // A column written through an expression of its own parameter, as the container lines write one.
    upd.ModifySQL.SetText(
        "UPDATE /*PRG #7314*/ DUVKA.PEDIDO\n   SET DESCRICAO = :DESCRICAO,\n       REFERENCIA = :REFERENCIA,\n"
        "       DESCONTO = :DESCONTO,\n       TOTAL = :TOTAL,\n       ENTREGA = :ENTREGA,\n"
        "       ADIANTAMENTO = :ADIANTAMENTO,\n       NUMERO_SD = :NUMERO_SD,\n       OBSERVACAO = :OBSERVACAO,\n"
        "       SEQUENCIA = NVL(:SEQUENCIA, 1)\n WHERE ID = :OLD_ID");
    upd.DeleteSQL.SetText("DELETE FROM DUVKA.PEDIDO WHERE ID = :OLD_ID");
    // A written column shown computed under its own name, as the order list
    // shows some; the open orders only, as the list's "Abertas".
    q.SQL.SetText(
        "SELECT P.ID, P.DESCRICAO, DECODE(P.REFERENCIA, NULL, '-', P.REFERENCIA) REFERENCIA, P.DESCONTO, P.TOTAL, "
        "P.ENTREGA, P.ADIANTAMENTO, P.NUMERO_SD, P.OBSERVACAO, P.SEQUENCIA, 'x' MARCA FROM DUVKA.PEDIDO P "
        "WHERE P.FECHADO IS NULL ORDER BY ID");
    q.CachedUpdates = true;
    if (GetParam() == Writer::UpdateObject) {
      q.UpdateObject = &upd;
    } else {
      q.UpdateOptions.UpdateTableName = "DUVKA.PEDIDO";
    }
    q.Open();
    if (GetParam() == Writer::ChangedColumns) {
      q.FieldByName("ID").Flags = pfInUpdate | pfInWhere | pfInKey;
      q.FieldByName("MARCA").Flags = 0;
    }
  }

  // The base forms' save: post and apply in a transaction (with this
  // user's own `before` writes of the same action); on a failure everything
  // is rolled back and the record is edited again.
  void Save(const std::function<void()>& before = {}) {
    try {
      Transaction transaction(mine);
      if (before) before();
      q.Post();
      q.ApplyUpdates();
      transaction.Commit();
    } catch (...) {
      q.Edit();
      throw;
    }
    q.CommitUpdates();
  }

  // The list's delete: the record out of the cache and written at once.
  void Delete() {
    try {
      Transaction transaction(mine);
      q.Delete();
      q.ApplyUpdates();
      transaction.Commit();
    } catch (...) {
      q.CancelUpdates();
      throw;
    }
    q.CommitUpdates();
  }

  Value Stored(const char* column) {
    return other.QueryValue(std::string("SELECT ") + column + " FROM DUVKA.PEDIDO WHERE ID = 1");
  }

  test::TempDir dir;
  sql::Database db{dir / "pedido.db"};
  sql::Connection mine{db};
  sql::Connection other{db};
  UpdateSQL upd;
  Query q{&mine};
};

TEST_P(StoredRowTest, ASaveOverAnotherUsersChangeWritesNothingAndKeepsTheTyping) {
  struct Case {
    const char* name;
    const char* otherUser;  // what the other user saved after this one read the record
    std::function<void(Query&)> typing;
    bool refused;
    const char* column;  // a column to check afterwards, and what it holds
    Value stored;
  };
  const auto reference = [](Query& t) { t.FieldByName("REFERENCIA").SetAsString("REF-B"); };
  const Case cases[] = {
      {"nobody else touched it", nullptr, reference, false, "REFERENCIA", Value::Text("REF-B")},
      {"the same field", "UPDATE DUVKA.PEDIDO SET REFERENCIA = 'REF-A' WHERE ID = 1", reference, true, "REFERENCIA",
       Value::Text("REF-A")},
      {"another field", "UPDATE DUVKA.PEDIDO SET DESCRICAO = 'Mudada por outro' WHERE ID = 1", reference, true,
       "DESCRICAO", Value::Text("Mudada por outro")},
      {"a discount and its derived total", "UPDATE DUVKA.PEDIDO SET DESCONTO = 5, TOTAL = 950 WHERE ID = 1",
       reference, true, "TOTAL", Value::Integer(950)},
      {"a date", "UPDATE DUVKA.PEDIDO SET ENTREGA = ENTREGA + 1 WHERE ID = 1", reference, true, "REFERENCIA",
       Value{}},
      {"the same values written again",
       "UPDATE DUVKA.PEDIDO SET DESCONTO = 0.00, TOTAL = 1000.0, DESCRICAO = 'Original', ENTREGA = ENTREGA WHERE ID = 1",
       reference, false, "REFERENCIA", Value::Text("REF-B")},
      {"the row deleted", "DELETE FROM DUVKA.PEDIDO WHERE ID = 1", reference, true, "ID", Value{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherUser) other.Execute(c.otherUser);
    q.Edit();
    c.typing(q);
    if (c.refused) {
      EXPECT_THROW(Save(), ERecordChanged);
      EXPECT_EQ(q.State(), DataSetState::Edit) << "the typing stays in the form";
      EXPECT_EQ(q.FieldByName("REFERENCIA").AsString(), "REF-B");
      EXPECT_FALSE(mine.InTransaction());
    } else {
      Save();
      EXPECT_FALSE(q.UpdatesPending());
    }
    EXPECT_TRUE(SameStoredValue(Stored(c.column), c.stored)) << Stored(c.column).AsText();
    q.Close();
    other.Execute("DROP TABLE DUVKA.PEDIDO");
    SetUp();  // the record as both users first read it
  }
}

// A second save of the record, not read again since the first: what the
// first wrote (rounded to the column's scale) is no other user's change.
TEST_P(StoredRowTest, TheUsersOwnEarlierSaveIsNoOtherUsersChange) {
  q.Edit();
  q.FieldByName("DESCONTO").SetAsFloat(2.555);
  q.FieldByName("ENTREGA").SetAsDateTime(EncodeDate(2026, 3, 9) + 0.25);
  Save();
  EXPECT_DOUBLE_EQ(Stored("DESCONTO").AsFloat(), 2.56);
  q.Edit();
  q.FieldByName("REFERENCIA").SetAsString("REF-B");
  Save();
  EXPECT_EQ(Stored("REFERENCIA").AsText(), "REF-B");
}

enum class Refusal { None, Changed, Deleted };

void ExpectRefusal(const std::function<void()>& save, Refusal refusal) {
  switch (refusal) {
    case Refusal::None: EXPECT_NO_THROW(save()); return;
    case Refusal::Changed:
      try {
        save();
        ADD_FAILURE() << "not refused";
      } catch (const ERecordDeleted&) {
        ADD_FAILURE() << "refused as deleted";
      } catch (const ERecordChanged&) {
      }
      return;
    case Refusal::Deleted: EXPECT_THROW(save(), ERecordDeleted); return;
  }
}

// On the first save of this user or on a later one (the record not read
// again since), another user's change is found however small, in whichever
// column the save writes: a number at its scale's last digit on a large
// value, a memo, a column written through an expression; and a row deleted
// says so.
TEST_P(StoredRowTest, EverySaveFindsEveryChangeOfAnotherUser) {
  struct Case {
    const char* name;
    const char* otherUser;
    const char* column;
    Value stored;
    Refusal refusal;
  };
  const Case cases[] = {
      {"an advance at its last cent", "UPDATE DUVKA.PEDIDO SET ADIANTAMENTO = 20000000.01 WHERE ID = 1",
       "ADIANTAMENTO", Value::Float(20000000.01), Refusal::Changed},
      {"a 12-digit document number", "UPDATE DUVKA.PEDIDO SET NUMERO_SD = 260012345700 WHERE ID = 1", "NUMERO_SD",
       Value::Integer(260012345700), Refusal::Changed},
      {"a memo", "UPDATE DUVKA.PEDIDO SET OBSERVACAO = 'Nota do outro' WHERE ID = 1", "OBSERVACAO",
       Value::Text("Nota do outro"), Refusal::Changed},
      {"a column written through an expression", "UPDATE DUVKA.PEDIDO SET SEQUENCIA = 2 WHERE ID = 1", "SEQUENCIA",
       Value::Integer(2), Refusal::Changed},
      {"the row deleted", "DELETE FROM DUVKA.PEDIDO WHERE ID = 1", "ID", Value{}, Refusal::Deleted},
      {"nobody else", nullptr, "REFERENCIA", Value::Text("REF-B"), Refusal::None},
  };
  for (const bool secondSave : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (secondSave ? ", on a second save" : ", on the first save"));
      if (secondSave) {  // values the column rounds, a memo and the expression's default written by this user
        q.Edit();
        q.FieldByName("DESCONTO").SetAsFloat(2.555);
        q.FieldByName("OBSERVACAO").SetAsString("Minha nota");
        Save();
      }
      if (c.otherUser) other.Execute(c.otherUser);
      q.Edit();
      q.FieldByName("REFERENCIA").SetAsString("REF-B");
      ExpectRefusal([&] { Save(); }, c.refusal);
      EXPECT_TRUE(SameStoredValue(Stored(c.column), c.stored)) << Stored(c.column).AsText();
      if (c.refusal != Refusal::None) {
        EXPECT_NE(Stored("REFERENCIA").AsText(), "REF-B") << "nothing of the save written";
      }
      q.Close();
      other.Execute("DROP TABLE DUVKA.PEDIDO");
      SetUp();
    }
  }
}

// A memo typed alone is a change like any other: written only over the record as read.
TEST_P(StoredRowTest, AMemoChangedAloneIsCompared) {
  other.Execute("UPDATE DUVKA.PEDIDO SET DESCRICAO = 'Mudada por outro' WHERE ID = 1");
  q.Edit();
  q.FieldByName("OBSERVACAO").SetAsString("Minha nota");
  EXPECT_THROW(Save(), ERecordChanged);
  EXPECT_TRUE(Stored("OBSERVACAO").IsNull());
}

// After a save, the record holds what is stored: the column's rounding and
// the expression's value, read back in the same transaction.
TEST_P(StoredRowTest, ASavedRecordHoldsWhatIsStored) {
  q.Edit();
  q.FieldByName("DESCONTO").SetAsFloat(2.555);
  Save();
  EXPECT_DOUBLE_EQ(q.FieldByName("DESCONTO").AsFloat(), 2.56);
  if (GetParam() == Writer::UpdateObject) {
    EXPECT_EQ(q.FieldByName("SEQUENCIA").AsInteger(), 1);
  }
  EXPECT_EQ(q.FieldByName("REFERENCIA").AsString(), "-") << "as the query shows it";
}

// A delete of a record another user changed or deleted since is refused with
// the same sentences as a save, and writes nothing.
TEST_P(StoredRowTest, ADeleteOverAnotherUsersChangeIsRefused) {
  struct Case {
    const char* name;
    const char* otherUser;
    Refusal refusal;
    bool stored;
  };
  const Case cases[] = {
      {"changed", "UPDATE DUVKA.PEDIDO SET TOTAL = 1000.01 WHERE ID = 1", Refusal::Changed, true},
      {"deleted", "DELETE FROM DUVKA.PEDIDO WHERE ID = 1", Refusal::Deleted, false},
      {"nobody else", nullptr, Refusal::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherUser) other.Execute(c.otherUser);
    ExpectRefusal([&] { Delete(); }, c.refusal);
    EXPECT_EQ(!Stored("ID").IsNull(), c.stored);
    q.Close();
    other.Execute("DROP TABLE DUVKA.PEDIDO");
    SetUp();
  }
}

// A save's own checks can ask first whether the record is still stored: a
// record another user deleted is said to be deleted, one only out of the
// query's conditions is not.
TEST_P(StoredRowTest, ARecordAnotherUserDeletedIsToldFromOneOutOfTheQuery) {
  q.Edit();
  EXPECT_NO_THROW(q.CheckStillStored());
  other.Execute("UPDATE DUVKA.PEDIDO SET FECHADO = 1 WHERE ID = 1");
  EXPECT_NO_THROW(q.CheckStillStored());
  other.Execute("DELETE FROM DUVKA.PEDIDO WHERE ID = 1");
  EXPECT_THROW(q.CheckStillStored(), ERecordDeleted);
}

// One user alone: an action that writes the record by a statement of its own
// (closing it, which takes it out of the open orders the query shows) and
// then saves it in the same transaction is no other user's change; another
// user's change before the action still is.
TEST_P(StoredRowTest, TheActionsOwnWriteIsNoOtherUsersChange) {
  const auto close = [&] { mine.Execute("UPDATE DUVKA.PEDIDO SET FECHADO = 1 WHERE ID = 1"); };
  q.Edit();
  q.FieldByName("DESCRICAO").SetAsString("Fechada");
  try { Save(close); } catch (const std::exception& e) { ADD_FAILURE() << e.what(); }
  EXPECT_EQ(Stored("FECHADO").AsInteger(), 1);
  EXPECT_EQ(Stored("DESCRICAO").AsText(), "Fechada");
  q.Edit();
  q.FieldByName("DESCRICAO").SetAsString("Fechada de novo");
  EXPECT_NO_THROW(Save()) << "a second save of the record the query no longer shows";
  EXPECT_EQ(Stored("DESCRICAO").AsText(), "Fechada de novo");

  q.Close();
  other.Execute("DROP TABLE DUVKA.PEDIDO");
  SetUp();
  other.Execute("UPDATE DUVKA.PEDIDO SET TOTAL = 999 WHERE ID = 1");
  q.Edit();
  q.FieldByName("DESCRICAO").SetAsString("Fechada");
  EXPECT_THROW(Save(close), ERecordChanged);
  EXPECT_TRUE(Stored("FECHADO").IsNull());
}

// A write of its own beside the record's save (a file's bytes, a child row,
// a side table), whichever comes first, goes with the save: another user's
// change of the record in between refuses the whole action, nothing of it is
// written and the other user's values stay; with nobody else, all of it is
// written. One row per screen path that writes so.
TEST_P(StoredRowTest, AWriteBesideTheSaveIsRefusedWithIt) {
  mine.Execute("CREATE TABLE DUVKA.PEDIDO_ITEM (ID_PEDIDO NUMBER(10), QUANTIDADE NUMBER(5))");
  const auto label = [&] {
    const std::string text = "meu arquivo";
    mine.Execute("UPDATE DUVKA.PEDIDO SET ETIQUETA = :A WHERE ID = 1",
                 {{"A", Value::Blob(sql::Bytes(text.begin(), text.end()))}});
  };
  const auto child = [&] { mine.Execute("INSERT INTO DUVKA.PEDIDO_ITEM VALUES (1, 10)"); };
  // The record written at once, as a row posted in a grid or a record form's save writes it.
  const auto save = [&] {
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
  };
  const auto apply = [&] {
    q.Post();
    q.ApplyUpdates();
  };
  struct Case {
    const char* path;
    std::function<void()> action;  // in the action's transaction, the record being edited
    bool labelWritten, childWritten, recordWritten;  // when nobody else changed the record
  };
  const Case cases[] = {
      {"\"Carregar\" of the item form: the item saved, the label file's bytes, the file's name saved",
       [&] {
         SaveWith(q, save, [&] {
           label();
           q.Edit();
           q.FieldByName("REFERENCIA").SetAsString("meu.bmp");
           save();
         });
       },
       true, false, true},
      {"a picture's file: the row's name saved, its bytes", [&] { SaveWith(q, save, label); }, true, false, true},
      {"a new item's template label file with the item's write", [&] { SaveWith(q, nullptr, [&] { apply(); label(); }); },
       true, false, true},
      {"the proforma's items replaced with the header's write, or a counter-mark's items with it", [&] { SaveWith(q, nullptr, [&] { apply(); child(); }); },
       false, true, true},
      {"the production distribution written by the header's checks, then the header's write",
       [&] {
         SaveWith(q, nullptr, child);
         apply();
       },
       false, true, true},
      {"the production distribution written at a post that saves nothing yet, a purchase order tied or untied, a "
       "proforma's production lines",
       [&] { SaveWith(q, nullptr, child); },
       false, true, false},
      {"the instalments drawn again after the order's save, or a container's indirect-export notes deleted after "
       "its save",
       [&] { SaveWith(q, save, child); }, false, true, true},
  };
  for (const bool anotherUser : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.path) + (anotherUser ? ", another user in between" : ", nobody else"));
      q.Edit();
      q.FieldByName("DESCONTO").SetAsFloat(2);
      if (anotherUser)
        other.Execute("UPDATE DUVKA.PEDIDO SET DESCRICAO = 'Mudada por outro', NOME_ETIQUETA = 'outro.bmp', "
                      "ETIQUETA = 'arquivo do outro' WHERE ID = 1");
      ExpectRefusal(
          [&] {
            Transaction transaction(mine);
            c.action();
            transaction.Commit();
          },
          anotherUser ? Refusal::Changed : Refusal::None);
      EXPECT_FALSE(mine.InTransaction());
      const std::int64_t children = other.QueryValue("SELECT COUNT(*) FROM DUVKA.PEDIDO_ITEM").AsInteger();
      if (anotherUser) {
        EXPECT_EQ(children, 0) << "nothing of the action written";
        EXPECT_DOUBLE_EQ(Stored("DESCONTO").AsFloat(), 0);
        EXPECT_EQ(Stored("DESCRICAO").AsText(), "Mudada por outro");
        EXPECT_EQ(Stored("NOME_ETIQUETA").AsText(), "outro.bmp");
        EXPECT_EQ(Stored("ETIQUETA").AsText(), "arquivo do outro");
      } else {
        EXPECT_EQ(children, c.childWritten ? 1 : 0);
        EXPECT_DOUBLE_EQ(Stored("DESCONTO").AsFloat(), c.recordWritten ? 2 : 0);
        EXPECT_EQ(Stored("ETIQUETA").IsNull(), !c.labelWritten);
      }
      q.Cancel();
      q.CancelUpdates();
      q.Close();
      other.Execute("DROP TABLE DUVKA.PEDIDO");
      other.Execute("DELETE FROM DUVKA.PEDIDO_ITEM");
      SetUp();
    }
  }
}

// A write beside a save outside the save's transaction would stand alone: refused.
TEST_P(StoredRowTest, TheCompareBeforeAWriteBesideTheSaveNeedsItsTransaction) {
  q.Edit();
  EXPECT_THROW(q.CompareStored(), EDataSetState);
}

// "Altera" reads the record again: what another user saved is what the edit
// starts from; a change not written yet stays, and so does a deleted record
// (its save is refused).
TEST_P(StoredRowTest, RefreshingTheRecordShowsWhatAnotherUserSaved) {
  other.Execute("UPDATE DUVKA.PEDIDO SET DESCRICAO = 'Mudada por outro', DESCONTO = 5 WHERE ID = 1");
  EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "Original");
  q.RefreshRecord();
  EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "Mudada por outro");
  EXPECT_EQ(q.FieldByName("MARCA").AsString(), "x");
  q.Edit();
  q.FieldByName("REFERENCIA").SetAsString("REF-B");
  Save();
  EXPECT_EQ(Stored("DESCRICAO").AsText(), "Mudada por outro");
  EXPECT_EQ(Stored("REFERENCIA").AsText(), "REF-B");
  EXPECT_DOUBLE_EQ(Stored("DESCONTO").AsFloat(), 5);

  q.Edit();
  q.FieldByName("REFERENCIA").SetAsString("REF-C");
  q.Post();
  other.Execute("UPDATE DUVKA.PEDIDO SET DESCRICAO = 'De novo' WHERE ID = 1");
  q.RefreshRecord();
  EXPECT_EQ(q.FieldByName("REFERENCIA").AsString(), "REF-C") << "a change not written yet is kept";
  q.CancelUpdates();

  other.Execute("DELETE FROM DUVKA.PEDIDO WHERE ID = 1");
  EXPECT_THROW(q.RefreshRecord(), ERecordDeleted) << "a record gone says so";
  EXPECT_FALSE(q.Locate("ID", {Value::Integer(1)})) << "and leaves the records";
}

// A write refused over another user's change or delete is held as such for
// as long as the user holds the change it refused (in editing, or in the
// cache), so that leaving asks about it whichever write it was: a save, a
// row written at once as it is posted, a delete. Dropping that change, or
// reading the query again, ends it; a save nobody else touched holds none,
// nor does finding the record gone while nothing was typed.
TEST_P(StoredRowTest, ARefusedWriteIsHeldAsAnotherUsersChangeWhileItsChangeIs) {
  const auto type = [this] {
    q.Edit();
    q.FieldByName("REFERENCIA").SetAsString("REF-B");
  };
  const auto refused = [](const std::function<void()>& write) {
    try {
      write();
      ADD_FAILURE() << "not refused";
    } catch (const ERecordChanged&) {
    }
  };
  struct Case {
    const char* name;
    const char* otherUser;
    std::function<void()> write;
    AnotherUsersChange held;
    std::function<void()> drop;
  };
  const char* change = "UPDATE DUVKA.PEDIDO SET DESCRICAO = 'Mudada por outro' WHERE ID = 1";
  const char* deletion = "DELETE FROM DUVKA.PEDIDO WHERE ID = 1";
  const Case cases[] = {
      {"a save nobody else touched", nullptr, [&] {
         type();
         Save();
       }, AnotherUsersChange::None, [] {}},
      {"a save, the typing dropped", change, [&] {
         type();
         refused([&] { Save(); });
       }, AnotherUsersChange::Changed,
       [this] { q.CancelUpdates(); }},
      {"a save, the cancel of the editing alone", change,
       [&] {
         type();
         refused([&] { Save(); });
         q.Cancel();  // the change stays in the cache
       },
       AnotherUsersChange::Changed, [this] { q.CancelUpdates(); }},
      {"a save over a delete, the query read again", deletion, [&] {
         type();
         refused([&] { Save(); });
       },
       AnotherUsersChange::Deleted,
       [this] {
         q.Close();
         q.Open();
       }},
      {"a row written as it is posted, Esc", change,
       [&] {
         q.AfterPost = [](DataSet& posted) { static_cast<Query&>(posted).ApplyUpdates(); };
         type();
         refused([&] { q.Post(); });
         EXPECT_EQ(q.State(), DataSetState::Edit);
       },
       AnotherUsersChange::Changed, [this] { q.Cancel(); }},
      {"a delete", change,
       [&] {
         q.Delete();
         refused([&] { q.ApplyUpdates(); });
       },
       AnotherUsersChange::Changed, [this] { q.CancelUpdates(); }},
      {"the record found gone, nothing typed", deletion,
       [&] {
         q.Edit();
         EXPECT_THROW(q.CheckStillStored(), ERecordDeleted);
       },
       AnotherUsersChange::None, [this] { q.Cancel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherUser) other.Execute(c.otherUser);
    c.write();
    EXPECT_EQ(q.RefusedByAnotherUser(), c.held);
    c.drop();
    EXPECT_EQ(q.RefusedByAnotherUser(), AnotherUsersChange::None) << "dropped";
    q.AfterPost = nullptr;
    q.Close();
    other.Execute("DROP TABLE DUVKA.PEDIDO");
    SetUp();
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, StoredRowTest, ::testing::Values(Writer::UpdateObject, Writer::ChangedColumns),
                         [](const auto& info) {
                           return std::string(info.param == Writer::UpdateObject ? "UpdateObject" : "ChangedColumns");
                         });

TEST(SameStoredValueTest, ComparesAsTheServerDoes) {
  const sql::ColumnType number52 = sql::ParseColumnType("NUMBER(5,2)"), fixed = sql::ParseColumnType("CHAR(3)");
  const sql::ColumnType number142 = sql::ParseColumnType("NUMBER(14,2)"), number12 = sql::ParseColumnType("NUMBER(12)");
  const double day = EncodeDate(2026, 3, 2);
  struct Case {
    const char* name;
    Value stored, read;
    sql::ColumnType type;
    bool same;
  };
  const Case cases[] = {
      {"null and empty text", Value{}, Value::Text(""), {}, true},
      {"null and a text", Value{}, Value::Text("a"), {}, false},
      {"an integer and its float", Value::Integer(5), Value::Float(5.0), {}, true},
      {"a number rounded to the scale", Value::Float(2.56), Value::Float(2.555), number52, true},
      {"another number", Value::Float(2.56), Value::Float(2.54), number52, false},
      {"a date within the second", Value::Date(day), Value::Date(day + 0.2 / 86400), {}, true},
      {"another second", Value::Date(day), Value::Date(day + 1.0 / 86400), {}, false},
      {"fixed text and its padding", Value::Text("AB "), Value::Text("AB"), fixed, true},
      {"text with a trailing blank", Value::Text("AB "), Value::Text("AB"), {}, false},
      {"text case", Value::Text("ab"), Value::Text("AB"), {}, false},
      {"a large value at its last cent", Value::Float(20000000.01), Value::Float(20000000.00), number142, false},
      {"a large value rounded to its cent", Value::Float(20000000.01), Value::Float(20000000.0149), number142, true},
      {"a 12-digit number", Value::Integer(260012345700), Value::Integer(260012345678), number12, false},
      {"a 12-digit number read as a float", Value::Integer(260012345700), Value::Float(260012345678.0), number12,
       false},
      {"an unconstrained number exactly", Value::Float(0.1 + 0.2), Value::Float(0.3), {}, false},
      {"an unconstrained number the same", Value::Float(0.1 + 0.2), Value::Float(0.1 + 0.2), {}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(SameStoredValue(c.stored, c.read, c.type), c.same) << c.name;
}

// What an update statement writes, as the check reads it.
TEST(UpdateStatementTest, ReadsTheTableTheColumnsFromFieldsAndTheCondition) {
  struct Case {
    const char* sql;
    const char* table;
    std::vector<std::pair<std::string, std::string>> assignments;
    const char* where;
  };
  const Case cases[] = {
      {"UPDATE /*PROG# 7313*/ DUVKA_VEN.INVOICE\n   SET NAVIO = :NAVIO,\n       SEQ = NVL(:SEQ, 1)\n"
       " WHERE ID_INVOICE = :OLD_ID_INVOICE",
       "DUVKA_VEN.INVOICE", {{"NAVIO", "NAVIO"}, {"SEQ", "SEQ"}}, "ID_INVOICE = :OLD_ID_INVOICE"},
      {"update duvka_ven.desconto d set d.valor = :valor, d.obs = 'a, where', d.data = sysdate "
       "where d.id = :old_id -- fim",
       "duvka_ven.desconto d", {{"valor", "valor"}, {"obs", ""}, {"data", ""}}, "d.id = :old_id -- fim"},
      {"UPDATE T SET A = DECODE(:B, 1, 'x,y', :C) WHERE (ID = :OLD_ID)", "T", {{"A", ""}},
       "(ID = :OLD_ID)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const std::optional<UpdateStatement> update = ReadUpdate(c.sql);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->table, c.table);
    std::vector<std::pair<std::string, std::string>> assignments;
    for (const Assignment& a : update->assignments) assignments.emplace_back(a.column, a.param);
    EXPECT_EQ(assignments, c.assignments);
    EXPECT_EQ(update->where, c.where);
  }
  for (const char* other : {"BEGIN X.Y(:A); END;", "UPDATE T SET A = :A", "INSERT INTO T VALUES (:A)", ""})
    EXPECT_FALSE(ReadUpdate(other)) << other;
}

// A statement without some of its assignments: the rest as written, its
// comments and condition kept; none when nothing would be assigned.
TEST(UpdateStatementTest, LeavesOutTheAssignmentsPickedAndKeepsTheRestAsWritten) {
  const std::string sql =
      "UPDATE /*PROG# 7313*/ DUVKA_VEN.INVOICE\n   SET NAVIO = :NAVIO,\n       SEQ = NVL(:SEQ, 1), OBS = 'a, b'\n"
      " WHERE ID_INVOICE = :OLD_ID_INVOICE";
  struct Case {
    std::vector<std::string> leftOut;
    std::optional<std::string> written;
  };
  const Case cases[] = {
      {{}, "UPDATE /*PROG# 7313*/ DUVKA_VEN.INVOICE\n   SET NAVIO = :NAVIO, SEQ = NVL(:SEQ, 1), OBS = 'a, b' "
           "WHERE ID_INVOICE = :OLD_ID_INVOICE"},
      {{"NAVIO"}, "UPDATE /*PROG# 7313*/ DUVKA_VEN.INVOICE\n   SET SEQ = NVL(:SEQ, 1), OBS = 'a, b' "
                  "WHERE ID_INVOICE = :OLD_ID_INVOICE"},
      {{"SEQ"}, "UPDATE /*PROG# 7313*/ DUVKA_VEN.INVOICE\n   SET NAVIO = :NAVIO, OBS = 'a, b' "
                "WHERE ID_INVOICE = :OLD_ID_INVOICE"},
      {{"OBS"}, "UPDATE /*PROG# 7313*/ DUVKA_VEN.INVOICE\n   SET NAVIO = :NAVIO, SEQ = NVL(:SEQ, 1) "
                "WHERE ID_INVOICE = :OLD_ID_INVOICE"},
      {{"NAVIO", "SEQ", "OBS"}, std::nullopt},
  };
  const std::optional<UpdateStatement> update = ReadUpdate(sql);
  ASSERT_TRUE(update);
  for (const Case& c : cases) {
    const auto leftOut = [&](const Assignment& a) {
      return std::find(c.leftOut.begin(), c.leftOut.end(), a.column) != c.leftOut.end();
    };
    EXPECT_EQ(WithoutAssignments(sql, *update, leftOut), c.written);
  }
}

}  // namespace
}  // namespace duvka::dataset
