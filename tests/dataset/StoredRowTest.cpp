// Two users on one record: a save compares the stored row with the values
// the user read, inside the write transaction, and writes nothing over
// another user's change; an untouched record saves as before, and an edit can
// start from what is stored now. Two sessions on one database file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Query.h"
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
        "DESCONTO NUMBER(5,2), TOTAL NUMBER(12,2), ENTREGA DATE)");
    mine.Execute(
        "INSERT INTO DUVKA.PEDIDO (ID, DESCRICAO, REFERENCIA, DESCONTO, TOTAL, ENTREGA) "
        "VALUES (1, 'Original', NULL, 0, 1000, :ENTREGA)",
        {{"ENTREGA", Value::Date(EncodeDate(2026, 3, 2))}});
    upd.ModifySQL.SetText(
        "UPDATE /*PRG #7314*/ DUVKA.PEDIDO\n   SET DESCRICAO = :DESCRICAO,\n       REFERENCIA = :REFERENCIA,\n"
        "       DESCONTO = :DESCONTO,\n       TOTAL = :TOTAL,\n       ENTREGA = :ENTREGA\n WHERE ID = :OLD_ID");
    // A written column shown computed under its own name, as the order list shows some.
    q.SQL.SetText(
        "SELECT P.ID, P.DESCRICAO, DECODE(P.REFERENCIA, NULL, '-', P.REFERENCIA) REFERENCIA, P.DESCONTO, P.TOTAL, "
        "P.ENTREGA, 'x' MARCA FROM DUVKA.PEDIDO P ORDER BY ID");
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

  // The base forms' save: post and apply in a transaction; on a failure
  // everything is rolled back and the record is edited again.
  void Save() {
    try {
      Transaction transaction(mine);
      q.Post();
      q.ApplyUpdates();
      transaction.Commit();
    } catch (...) {
      q.Edit();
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
  q.RefreshRecord();
  EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "Mudada por outro") << "a record gone stays as read";
}

INSTANTIATE_TEST_SUITE_P(Writers, StoredRowTest, ::testing::Values(Writer::UpdateObject, Writer::ChangedColumns),
                         [](const auto& info) {
                           return std::string(info.param == Writer::UpdateObject ? "UpdateObject" : "ChangedColumns");
                         });

TEST(SameStoredValueTest, ComparesAsTheServerDoes) {
  const sql::ColumnType number52 = sql::ParseColumnType("NUMBER(5,2)"), fixed = sql::ParseColumnType("CHAR(3)");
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
       "DUVKA_VEN.INVOICE", {{"NAVIO", "NAVIO"}, {"SEQ", ""}}, "ID_INVOICE = :OLD_ID_INVOICE"},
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

}  // namespace
}  // namespace duvka::dataset
