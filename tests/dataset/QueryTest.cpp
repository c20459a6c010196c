#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <fstream>

#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Query.h"
#include "platform/sql/Database.h"
#include "platform/sql/OracleError.h"
#include "support/TempDir.h"

namespace duvka::dataset {
namespace {

using sql::Value;

// A products table on the embedded server, and a cached-update query over it
// whose update object writes through :OLD_ keys.
class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn.Execute(
        "CREATE TABLE DUVKA.PRODUTO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, "
        "PRECO NUMBER(12,2), CADASTRO DATE, FOTO BLOB)");
    for (int id = 1; id <= 3; ++id) {
      conn.Execute("INSERT INTO DUVKA.PRODUTO (ID, NOME, PRECO, CADASTRO) VALUES (:ID, :NOME, :PRECO, :CADASTRO)",
                   {{"ID", Value::Integer(id)},
                    {"NOME", Value::Text("Produto " + std::to_string(id))},
                    {"PRECO", Value::Float(10.5 * id)},
                    {"CADASTRO", Value::Date(EncodeDate(2024, 1, id))}});
    }
    upd.ModifySQL.SetText(
        "UPDATE DUVKA.PRODUTO SET ID = :ID, NOME = :NOME, PRECO = :PRECO\nWHERE ID = :OLD_ID");
    upd.InsertSQL.SetText("INSERT INTO DUVKA.PRODUTO (ID, NOME, PRECO) VALUES (:ID, :NOME, :PRECO)");
    upd.DeleteSQL.SetText("DELETE FROM DUVKA.PRODUTO WHERE ID = :OLD_ID");
    q.SQL.Add("SELECT ID, NOME, PRECO, CADASTRO FROM DUVKA.PRODUTO");
    q.SQL.Add("ORDER BY ID");
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
  }

  std::string NameInTable(int id) {
    const Value v = conn.QueryValue("SELECT NOME FROM DUVKA.PRODUTO WHERE ID = :ID", {{"ID", Value::Integer(id)}});
    return v.IsNull() ? "<none>" : v.AsText();
  }

  // The base forms' save: post, apply, commit; on error roll back, edit again, raise.
  void Save() {
    if (!conn.InTransaction()) conn.StartTransaction();
    try {
      q.Post();
      q.ApplyUpdates();
      if (conn.InTransaction()) conn.Commit();
    } catch (...) {
      if (conn.InTransaction()) conn.Rollback();
      q.Edit();
      throw;
    }
    q.CommitUpdates();
  }

  sql::Database db;
  sql::Connection conn{db};
  UpdateSQL upd;
  Query q{&conn, "MainTable"};
};

TEST_F(QueryTest, OpensWithTheCatalogsFieldTypes) {
  q.Open();
  EXPECT_EQ(q.FieldByName("ID").DataType(), FieldType::Largeint);
  EXPECT_EQ(q.FieldByName("NOME").DataType(), FieldType::String);
  EXPECT_EQ(q.FieldByName("NOME").Size(), 40);
  EXPECT_EQ(q.FieldByName("PRECO").DataType(), FieldType::Float);
  EXPECT_EQ(q.FieldByName("CADASTRO").DataType(), FieldType::DateTime);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "Produto 1");
  EXPECT_EQ(q.FieldByName("PRECO").AsString(), "10,5");
  EXPECT_EQ(q.FieldByName("CADASTRO").AsString(), "01/01/2024");
  EXPECT_EQ(q.RecordCount(), 3);
  q.Last();
  EXPECT_DOUBLE_EQ(q.FieldByName("PRECO").AsFloat(), 31.5);
}

TEST_F(QueryTest, ParamsStayAcrossReopenAndSqlChanges) {
  q.SQL.Clear();
  q.SQL.Add("SELECT NOME FROM DUVKA.PRODUTO WHERE ID >= :MINIMO");
  q.ParamByName("minimo").SetAsInteger(2);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);
  q.Close();
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);

  q.SQL.Add("AND ID <= :MAXIMO");
  EXPECT_FALSE(q.Active());
  q.ParamByName("MAXIMO").SetAsInteger(2);
  EXPECT_EQ(q.Params().Count(), 2);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "Produto 2");
  EXPECT_THROW(q.ParamByName("OUTRO"), EDatabaseError);
}

TEST_F(QueryTest, ExecSqlBindsTextDateAndBlobFromAFile) {
  test::TempDir dir;
  std::ofstream(dir / "foto.bin", std::ios::binary) << std::string("\x01\x02\x00\x03", 4);
  Query exec(&conn);
  exec.SQL.Add("UPDATE DUVKA.PRODUTO SET FOTO = :FOTO, CADASTRO = :DATA WHERE ID = :ID");
  exec.ParamByName("FOTO").LoadFromFile((dir / "foto.bin").string());
  exec.ParamByName("DATA").SetAsDateTime(EncodeDateTime(2024, 5, 6, 7, 8, 9));
  exec.ParamByName("ID").SetAsInteger(2);
  exec.ExecSQL();
  EXPECT_EQ(exec.RowsAffected(), 1);
  EXPECT_THROW(exec.ParamByName("FOTO").LoadFromFile((dir / "missing").string()), EDatabaseError);

  Query read(&conn);
  read.SQL.Add("SELECT FOTO, CADASTRO FROM DUVKA.PRODUTO WHERE ID = 2");
  read.Open();
  EXPECT_EQ(read.FieldByName("FOTO").AsBytes(), (sql::Bytes{1, 2, 0, 3}));
  EXPECT_DOUBLE_EQ(read.FieldByName("CADASTRO").AsDateTime(), EncodeDateTime(2024, 5, 6, 7, 8, 9));
}

TEST_F(QueryTest, SaveCycleWritesThroughTheUpdateObject) {
  q.Open();
  q.Edit();
  q.FieldByName("NOME").SetAsString("Picanha");
  Save();
  EXPECT_EQ(NameInTable(1), "Picanha");
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_FALSE(conn.InTransaction());

  q.Append();
  q.FieldByName("ID").SetAsInteger(4);
  q.FieldByName("NOME").SetAsString("Cupim");
  Save();
  EXPECT_EQ(NameInTable(4), "Cupim");

  q.First();
  q.Delete();
  conn.StartTransaction();
  q.ApplyUpdates();
  conn.Commit();
  q.CommitUpdates();
  EXPECT_EQ(NameInTable(1), "<none>");
  EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(QueryTest, OldParamsFindTheRowByItsKeyAsRead) {
  q.Open();
  q.Edit();
  q.FieldByName("ID").SetAsInteger(10);
  Save();
  EXPECT_EQ(NameInTable(1), "<none>");
  EXPECT_EQ(NameInTable(10), "Produto 1");
}

TEST_F(QueryTest, AFailingRowRollsBackKeepsTheCacheAndLeavesTheRecordEditable) {
  q.Open();
  q.Edit();
  q.FieldByName("NOME").SetAsString("Alterado");
  q.Post();
  q.Append();
  q.FieldByName("ID").SetAsInteger(2);  // already taken
  q.FieldByName("NOME").SetAsString("Duplicado");

  EXPECT_THROW(Save(), sql::OracleError);
  EXPECT_FALSE(conn.InTransaction());
  EXPECT_EQ(NameInTable(1), "Produto 1");  // the first row's change was rolled back
  EXPECT_TRUE(q.UpdatesPending());
  EXPECT_EQ(q.State(), DataSetState::Edit);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "Duplicado");

  q.FieldByName("ID").SetAsInteger(5);
  Save();
  EXPECT_EQ(NameInTable(1), "Alterado");
  EXPECT_EQ(NameInTable(5), "Duplicado");
  EXPECT_FALSE(q.UpdatesPending());
}

// A number with more digits than its column (PRECO NUMBER(12,2): ten before
// the comma), typed or computed, is refused with one sentence naming the
// field by its caption; the record stays in editing, the connection usable,
// and the corrected value saves. Rounding that fits is not refused.
TEST_F(QueryTest, ANumberBeyondItsColumnIsRefusedNamingTheField) {
  q.Open();
  q.FieldByName("PRECO").SetDisplayLabel("Preço Unitário");
  for (double price : {99999999999999.0, 1e10, -1e10, 9999999999.995}) {
    SCOPED_TRACE(price);
    q.Edit();
    q.FieldByName("PRECO").SetAsFloat(price);
    try {
      Save();
      ADD_FAILURE() << "a number beyond its column was saved";
    } catch (const EDatabaseError& e) {
      EXPECT_STREQ(e.what(),
                   "O campo \"Preço Unitário\" não comporta o valor informado; o máximo é de 10 dígitos antes da "
                   "vírgula. Por favor verifique.");
    }
    EXPECT_EQ(q.State(), DataSetState::Edit);
    EXPECT_EQ(conn.QueryValue("SELECT PRECO FROM DUVKA.PRODUTO WHERE ID = 1").AsFloat(), 10.5);
    q.Cancel();
    q.CancelUpdates();
  }
  q.Edit();
  q.FieldByName("PRECO").SetAsFloat(9999999999.994);
  Save();
  EXPECT_EQ(conn.QueryValue("SELECT PRECO FROM DUVKA.PRODUTO WHERE ID = 1").AsFloat(), 9999999999.99);
}

// A grid's delete written at once after the delete: a refused write brings
// the record back, with the cursor on it and nothing left in the cache, so
// the next delete is of the record the user then chooses.
TEST_F(QueryTest, ADeleteWhoseWriteIsRefusedKeepsTheRecordAndTheCursorOnIt) {
  conn.Execute("CREATE TABLE DUVKA.PRECO_PRODUTO (ID NUMBER(10) PRIMARY KEY, "
               "ID_PRODUTO NUMBER(10) REFERENCES DUVKA.PRODUTO (ID))");
  conn.Execute("INSERT INTO DUVKA.PRECO_PRODUTO (ID, ID_PRODUTO) VALUES (1, 2)");
  q.AfterDelete = [this](DataSet&) {
    q.ApplyUpdates();
    q.CommitUpdates();
  };
  q.Open();
  ASSERT_TRUE(q.Locate("ID", {Variant::Integer(2)}));
  EXPECT_THROW(q.Delete(), sql::OracleError);
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_FALSE(q.UpdatesPending());

  q.Next();
  q.Delete();
  EXPECT_EQ(NameInTable(2), "Produto 2");
  EXPECT_EQ(NameInTable(3), "<none>");
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
}

// A grid that writes each row as it is posted: a change or a new record
// whose write the server refuses is left in editing with what was typed, as
// a post its own checks refuse is, and out of the cache: Cancel shows what is
// stored, and a later change writes alone.
TEST_F(QueryTest, APostWhoseWriteIsRefusedStaysInEditingAndCancelShowsTheStoredRecords) {
  q.AfterPost = [this](DataSet&) {
    q.ApplyUpdates();
    q.CommitUpdates();
  };
  q.Open();
  ASSERT_TRUE(q.Locate("ID", {Variant::Integer(2)}));
  q.Edit();
  const std::string tooLong(41, 'x');
  q.FieldByName("NOME").SetAsString(tooLong);
  EXPECT_THROW(q.Post(), std::exception);
  EXPECT_EQ(q.State(), DataSetState::Edit);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), tooLong);
  EXPECT_FALSE(q.UpdatesPending());
  q.Cancel();
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "Produto 2");

  q.Insert();
  q.FieldByName("ID").SetAsInteger(9);  // no name: refused by NOT NULL
  EXPECT_THROW(q.Post(), std::exception);
  EXPECT_EQ(q.State(), DataSetState::Insert);
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 9);
  q.Cancel();
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_FALSE(q.Locate("ID", {Variant::Integer(9)}));

  q.Insert();
  q.FieldByName("ID").SetAsInteger(9);
  EXPECT_THROW(q.Post(), std::exception);
  q.FieldByName("NOME").SetAsString("Corrigido");
  q.Post();
  EXPECT_EQ(NameInTable(9), "Corrigido");
  EXPECT_EQ(q.RecordCount(), 4);

  ASSERT_TRUE(q.Locate("ID", {Variant::Integer(3)}));
  q.Edit();
  q.FieldByName("NOME").SetAsString("Salvo");
  q.Post();
  EXPECT_EQ(NameInTable(3), "Salvo");
  EXPECT_EQ(NameInTable(2), "Produto 2");
}

TEST_F(QueryTest, RowsWrittenWhileTheCursorIsOpenDoNotComeBackAsNewRecords) {
  q.Open();  // only the first row has been read
  q.Insert();
  q.FieldByName("ID").SetAsInteger(9);
  q.FieldByName("NOME").SetAsString("Novo");
  q.Post();
  q.ApplyUpdates();
  q.CommitUpdates();
  EXPECT_EQ(q.RecordCount(), 4);

  Query direct(&conn);
  direct.SQL.Add("SELECT ID, NOME FROM DUVKA.PRODUTO ORDER BY ID");
  direct.UpdateOptions.UpdateTableName = "DUVKA.PRODUTO";
  direct.Open();
  direct.Insert();
  direct.FieldByName("ID").SetAsInteger(8);
  direct.FieldByName("NOME").SetAsString("Direto");
  direct.Post();
  EXPECT_EQ(direct.RecordCount(), 5);
}

// Saving a new record reads the rows not read yet only when the query would
// give that record again: read through its cursor (its key told only once
// open) that was opened after the session's transaction first wrote. A
// query read by key never gives a row its keys did not have when it opened.
// Each row read reads the clock once.
TEST_F(QueryTest, ASaveReadsTheRestOfTheRowsOnlyWhenTheCursorWouldGiveItsWrites) {
  int clockReads = 0;
  db.SetClock([&clockReads] {
    ++clockReads;
    return EncodeDate(2024, 5, 17);
  });
  conn.Execute("INSERT INTO DUVKA.PRODUTO (ID, NOME) SELECT 3 + LEVEL, 'Produto' FROM DUAL CONNECT BY LEVEL <= 147");
  q.SQL.SetText("SELECT ID, NOME, PRECO, SYSDATE AGORA FROM DUVKA.PRODUTO");
  for (const bool byKey : {false, true}) {
    q.UpdateObject = byKey ? &upd : nullptr;
    q.UpdateOptions.UpdateTableName = byKey ? "" : "DUVKA.PRODUTO";
    for (const bool afterAWrite : {false, true}) {
      SCOPED_TRACE(std::string(byKey ? "read by key, " : "read through its cursor, ") +
                   (afterAWrite ? "opened after the transaction's first write" : "opened before any write"));
      conn.Execute("DELETE DUVKA.PRODUTO WHERE ID = 999");
      if (afterAWrite) {
        conn.StartTransaction();
        conn.Execute("UPDATE DUVKA.PRODUTO SET PRECO = 1 WHERE ID = 3");
      }
      q.Open();  // not every row has been read
      if (!byKey) q.FieldByName("ID").Flags |= pfInKey;
      q.Insert();
      q.FieldByName("ID").SetAsInteger(999);
      q.FieldByName("NOME").SetAsString("Novo");
      clockReads = 0;
      Save();
      EXPECT_EQ(clockReads >= 2, afterAWrite && !byKey);
      std::vector<std::int64_t> ids;
      for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName("ID").AsInteger());
      std::sort(ids.begin(), ids.end());
      std::vector<std::int64_t> expected(150);
      std::iota(expected.begin(), expected.end(), 1);
      expected.push_back(999);
      EXPECT_EQ(ids, expected);
      q.Close();
    }
  }
}

// A list shown in part (as a grid shows its first rows) while other users
// save all day: it holds no read of the database while it waits, so a full
// checkpoint of another session truncates the -wal file; its own session's
// write reads none of its other rows; and scrolled on, it gives each row
// once, in order, as the database holds it then.
TEST_F(QueryTest, AListShownInPartHoldsNoReadOfTheDatabaseWhileItWaits) {
  conn.Execute("INSERT INTO DUVKA.PRODUTO (ID, NOME) SELECT 3 + LEVEL, 'Produto' FROM DUAL CONNECT BY LEVEL <= 297");
  sql::Connection other{db};
  Query list(&conn);
  list.SQL.SetText("SELECT ID, NOME FROM DUVKA.PRODUTO ORDER BY ID");
  list.Open();
  const std::size_t shown = list.VisibleRecords(100).size();
  for (int save = 0; save < 50; ++save)
    other.Execute("UPDATE DUVKA.PRODUTO SET NOME = 'Salvo' WHERE ID = :ID", {{"ID", Value::Integer(200 + save)}});
  int walFrames = -1;
  int copied = -1;
  sqlite3_busy_timeout(other.Handle(), 0);
  EXPECT_EQ(sqlite3_wal_checkpoint_v2(other.Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &walFrames, &copied), SQLITE_OK);
  EXPECT_EQ(std::filesystem::file_size(db.File().string() + "-wal"), 0u);

  conn.Execute("UPDATE DUVKA.PRODUTO SET PRECO = 1 WHERE ID = 1");
  EXPECT_EQ(list.VisibleRecords(0).size(), shown);
  EXPECT_FALSE(list.AllRecordsRead());

  std::vector<std::int64_t> ids;
  std::vector<std::string> names;
  for (list.First(); !list.Eof(); list.Next()) {
    ids.push_back(list.FieldByName("ID").AsInteger());
    names.push_back(list.FieldByName("NOME").AsString());
  }
  std::vector<std::int64_t> expected(300);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(names[220], "Salvo");  // read after the saves: as saved
}

// A search window asks whether its result holds one row to choose it at
// once: a result of hundreds is told from one and from none by two rows read.
TEST_F(QueryTest, WhetherAResultHoldsOneRecordIsToldByTwoRowsRead) {
  conn.Execute("INSERT INTO DUVKA.PRODUTO (ID, NOME) SELECT 3 + LEVEL, 'Produto' FROM DUAL CONNECT BY LEVEL <= 297");
  Query found(&conn);
  found.SQL.SetText("SELECT ID, NOME FROM DUVKA.PRODUTO WHERE ID >= :DESDE ORDER BY ID");
  const struct {
    int from;
    bool one;
    int read;
  } cases[] = {{1, false, 2}, {300, true, 1}, {301, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    found.ParamByName("DESDE").SetAsInteger(c.from);
    found.Open();
    EXPECT_EQ(found.HasOneRecord(), c.one);
    EXPECT_EQ(found.RecordsRead(), c.read);
    found.Close();
  }
}

// A list read by key counts its records by their keys, taking those after
// its first batch when it must and reading its last batch alone, and so does
// its last record; a row another user deleted before the keys were taken is
// not among them, one he saved shows as saved, and every other record comes
// once, in order, the batches before it read as they are reached.
TEST_F(QueryTest, AListReadByKeyKnowsItsRecordsAndReadsItsLastBatchAlone) {
  conn.Execute("INSERT INTO DUVKA.PRODUTO (ID, NOME) SELECT 3 + LEVEL, 'Produto' FROM DUAL CONNECT BY LEVEL <= 997");
  sql::Connection other{db};
  const std::uint64_t opening = conn.StatementsRun();
  q.Open();
  EXPECT_EQ(conn.StatementsRun() - opening, 2u) << "the keys of the first batch, then the first batch";
  other.Execute("DELETE DUVKA.PRODUTO WHERE ID IN (950, 1000, 500)");
  other.Execute("UPDATE DUVKA.PRODUTO SET NOME = 'Salvo' WHERE ID IN (990, 400)");
  std::uint64_t before = conn.StatementsRun();
  EXPECT_EQ(q.RecordCount(), 997) << "the keys after the first batch taken as stored now";
  q.Last();
  EXPECT_EQ(conn.StatementsRun() - before, 2u) << "the rest of the keys, then the last batch";
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 999);
  q.MoveBy(-9);
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 990);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "Salvo");
  EXPECT_EQ(conn.StatementsRun() - before, 2u);
  other.Execute("DELETE DUVKA.PRODUTO WHERE ID = 300");

  std::vector<std::int64_t> ids;
  for (q.First(); !q.Eof(); q.Next()) {
    ids.push_back(q.FieldByName("ID").AsInteger());
    if (ids.back() == 400) {
      EXPECT_EQ(q.FieldByName("NOME").AsString(), "Salvo");
    }
  }
  std::vector<std::int64_t> expected(1000);
  std::iota(expected.begin(), expected.end(), 1);
  std::erase_if(expected, [](std::int64_t id) { return id == 300 || id == 500 || id == 950 || id == 1000; });
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(q.RecordCount(), 996);
  EXPECT_EQ(conn.StatementsRun() - before, 12u) << "each batch from the first on";
}

// A list whose key proves null after its first batch reads on through its
// statement, leaving out the records of the keys it gave: another user's
// insert before the place and delete among the records given neither
// repeat a record nor skip one (reading on by counting the records given
// skipped the one after them and never showed the new one).
TEST_F(QueryTest, AListWhoseKeyProvesNullReadsOnByKeyNeverByCount) {
  conn.Execute("INSERT INTO DUVKA.PRODUTO (ID, NOME) SELECT 3 + LEVEL, 'Produto' FROM DUAL CONNECT BY LEVEL <= 297");
  sql::Connection other{db};
  q.SQL.SetText("SELECT DECODE(P.ID, 250, NULL, P.ID) ID, P.NOME FROM DUVKA.PRODUTO P ORDER BY P.ID");
  q.Open();
  std::vector<std::int64_t> ids;
  for (int read = 0; read < 100; ++read) {
    if (read) q.Next();
    ids.push_back(q.FieldByName("ID").AsInteger());
  }
  other.Execute("DELETE DUVKA.PRODUTO WHERE ID = 10");
  other.Execute("INSERT INTO DUVKA.PRODUTO (ID, NOME) VALUES (0, 'Novo')");
  for (q.Next(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName("ID").IsNull() ? -1 : q.FieldByName("ID").AsInteger());
  std::vector<std::int64_t> expected(100);
  std::iota(expected.begin(), expected.end(), 1);
  expected.push_back(0);
  for (std::int64_t id = 101; id <= 300; ++id) expected.push_back(id == 250 ? -1 : id);
  EXPECT_EQ(ids, expected);

}

// Another user deleted the record: deleting it (from the cache or at once)
// or reading it again before editing raises ERecordDeleted and the record
// leaves the records, the cursor on the next one; a record the list no
// longer shows but still stored stays as read.
TEST_F(QueryTest, ARecordAnotherUserDeletedLeavesTheRecordsOnDeleteOrRefresh) {
  sql::Connection other{db};
  struct Case {
    const char* step;
    const char* change;
    std::function<void(Query&)> action;
    bool gone;
  };
  const std::vector<Case> cases = {
      {"Delete, ApplyUpdates, CancelUpdates", "DELETE DUVKA.PRODUTO WHERE ID = 2",
       [](Query& query) {
         query.Delete();
         try {
           query.ApplyUpdates();
         } catch (...) {
           query.CancelUpdates();
           throw;
         }
       },
       true},
      {"Delete written at once", "DELETE DUVKA.PRODUTO WHERE ID = 2",
       [](Query& query) {
         query.CachedUpdates = false;
         query.Delete();
       },
       true},
      {"RefreshRecord", "DELETE DUVKA.PRODUTO WHERE ID = 2", [](Query& query) { query.RefreshRecord(); }, true},
      {"RefreshRecord of a record the list no longer shows", "UPDATE DUVKA.PRODUTO SET NOME = 'FORA' WHERE ID = 2",
       [](Query& query) { query.RefreshRecord(); }, false},
  };
  q.SQL.SetText("SELECT ID, NOME, PRECO, CADASTRO FROM DUVKA.PRODUTO WHERE NOME <> 'FORA' ORDER BY ID");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    conn.Execute("DELETE DUVKA.PRODUTO WHERE ID > 3");
    conn.Execute("INSERT INTO DUVKA.PRODUTO (ID, NOME) SELECT ID, 'Produto 2' FROM (SELECT 2 ID FROM DUAL) "
                 "WHERE NOT EXISTS (SELECT 1 FROM DUVKA.PRODUTO WHERE ID = 2)");
    conn.Execute("UPDATE DUVKA.PRODUTO SET NOME = 'Produto 2' WHERE ID = 2");
    q.CachedUpdates = true;
    q.Open();
    ASSERT_TRUE(q.Locate("ID", {Value::Integer(2)}));
    other.Execute(c.change);
    if (c.gone)
      EXPECT_THROW(c.action(q), ERecordDeleted);
    else
      EXPECT_NO_THROW(c.action(q));
    std::vector<std::int64_t> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName("ID").AsInteger());
    EXPECT_EQ(ids, (c.gone ? std::vector<std::int64_t>{1, 3} : std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(q.RecordCount(), c.gone ? 2 : 3);
    q.Close();
  }
}

// Locate by the key the list is read by places the records not read yet and
// reads the batch of the one it finds alone; by any other field it reads
// the batches in turn up to the record it finds.
TEST_F(QueryTest, LocateByTheKeyReadsTheBatchOfTheRecordFoundAlone) {
  conn.Execute("INSERT INTO DUVKA.PRODUTO (ID, NOME) SELECT 3 + LEVEL, 'Produto ' || TO_CHAR(3 + LEVEL) "
               "FROM DUAL CONNECT BY LEVEL <= 997");
  struct Case {
    const char* fields;
    std::vector<Value> values;
    LocateOptions options;
    std::int64_t found;  // 0: none
    std::uint64_t statements;
  };
  const std::vector<Case> cases = {
      {"ID", {Value::Integer(950)}, 0, 950, 2},
      {"id", {Value::Float(950)}, 0, 950, 2},
      {"ID", {Value::Text("950")}, 0, 950, 2},
      {"ID", {Value::Integer(5000)}, 0, 0, 1},
      {"NOME", {Value::Text("Produto 950")}, 0, 950, 10},
      {"ID;NOME", {Value::Integer(950), Value::Text("PRODUTO 950")}, loCaseInsensitive, 950, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    q.Open();
    const std::uint64_t before = conn.StatementsRun();
    EXPECT_EQ(q.Locate(c.fields, c.values, c.options), c.found != 0);
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), c.found ? c.found : 1);
    EXPECT_EQ(conn.StatementsRun() - before, c.statements);
    if (c.found) {
      EXPECT_EQ(q.RecNo(), c.found);
      q.Next();
      EXPECT_EQ(q.FieldByName("ID").AsInteger(), c.found + 1);
      q.Prior();
      q.Prior();
      EXPECT_EQ(q.FieldByName("ID").AsInteger(), c.found - 1);
    }
    q.Close();
  }
}

// A query closed before its last row, its statement kept prepared, leaves
// the session reading what other sessions commit after it.
TEST_F(QueryTest, AClosedQueryKeepsNoStateOfTheDatabase) {
  sql::Connection other{db};
  q.Prepare();
  q.Open();  // only the first row has been read
  q.Close();
  other.Execute("INSERT INTO DUVKA.PRODUTO (ID, NOME) VALUES (7, 'Outra')");
  EXPECT_EQ(conn.QueryValue("SELECT COUNT(*) FROM DUVKA.PRODUTO").AsInteger(), 4);
  q.Open();
  q.Last();
  EXPECT_EQ(q.RecordCount(), 4);
}

TEST_F(QueryTest, AnUpdateThatFindsNoRowFails) {
  q.Open();
  conn.Execute("DELETE FROM DUVKA.PRODUTO WHERE ID = 1");
  q.Edit();
  q.FieldByName("NOME").SetAsString("Sumiu");
  q.Post();
  EXPECT_THROW(q.ApplyUpdates(), EDatabaseError);
  EXPECT_TRUE(q.UpdatesPending());
}

TEST_F(QueryTest, ApplyUpdatesWithAnErrorLimitCountsTheFailures) {
  q.UpdateObject = nullptr;
  q.UpdateOptions.UpdateTableName = "DUVKA.PRODUTO";
  q.Open();
  for (int i = 0; i < q.FieldCount(); ++i) {
    Field& f = q.Fields(i);
    f.Flags = f.FieldName() == "ID" ? (pfInUpdate | pfInWhere | pfInKey) : (f.Flags & ~pfInWhere);
  }
  conn.Execute("DELETE FROM DUVKA.PRODUTO WHERE ID = 1");
  q.Edit();
  q.FieldByName("NOME").SetAsString("Sumiu");
  q.Next();
  q.Edit();
  q.FieldByName("PRECO").SetAsFloat(99);
  q.Next();
  q.Delete();

  EXPECT_EQ(q.ApplyUpdates(-1), 1);
  EXPECT_DOUBLE_EQ(conn.QueryValue("SELECT PRECO FROM DUVKA.PRODUTO WHERE ID = 2").AsFloat(), 99);
  EXPECT_EQ(NameInTable(3), "<none>");
  q.First();
  EXPECT_EQ(q.RowError(), ERecordDeleted().what());
  q.Next();
  EXPECT_EQ(q.RowError(), "");

  conn.Execute("UPDATE DUVKA.PRODUTO SET PRECO = 1 WHERE ID = 2");
  EXPECT_EQ(q.ApplyUpdates(0), 1);  // stops at the first failure
  EXPECT_DOUBLE_EQ(conn.QueryValue("SELECT PRECO FROM DUVKA.PRODUTO WHERE ID = 2").AsFloat(), 1);
  EXPECT_TRUE(q.UpdatesPending());
}

TEST_F(QueryTest, WithoutTheCachePostWritesAtOnce) {
  q.CachedUpdates = false;
  q.UpdateObject = nullptr;
  q.UpdateOptions.UpdateTableName = "DUVKA.PRODUTO";
  q.Open();
  q.FieldByName("ID").Flags |= pfInKey;
  q.Edit();
  q.FieldByName("NOME").SetAsString("Direto");
  q.Post();
  EXPECT_EQ(NameInTable(1), "Direto");
  EXPECT_FALSE(q.UpdatesPending());
  q.Insert();
  q.FieldByName("ID").SetAsInteger(7);
  EXPECT_THROW(q.Post(), sql::OracleError);  // NOME is NOT NULL
  EXPECT_EQ(q.State(), DataSetState::Insert);
  q.Cancel();
  q.Delete();
  EXPECT_EQ(NameInTable(1), "<none>");

  Query readOnly(&conn);
  readOnly.SQL.Add("SELECT NOME FROM DUVKA.PRODUTO");
  readOnly.Open();
  readOnly.Edit();
  readOnly.FieldByName("NOME").SetAsString("x");
  EXPECT_THROW(readOnly.Post(), EDatabaseError);
}

TEST_F(QueryTest, AnUpdateObjectOfCommentsKeepsChangesInTheCacheOnly) {
  UpdateSQL comments;
  comments.ModifySQL.Add("/* inserido para permitir alterar */");
  comments.InsertSQL.Add("/* inserido para permitir inserir */");
  comments.DeleteSQL.Add("/* inserido para permitir excluir */");
  Query criteria(&conn);
  criteria.SQL.Add("SELECT NOME, PRECO FROM DUVKA.PRODUTO WHERE 1 = 0");
  criteria.CachedUpdates = true;
  criteria.UpdateObject = &comments;
  criteria.Open();
  EXPECT_TRUE(criteria.IsEmpty());
  criteria.Append();
  criteria.FieldByName("NOME").SetAsString("campo");
  criteria.Post();
  criteria.ApplyUpdates();
  criteria.CommitUpdates();
  EXPECT_EQ(criteria.RecordCount(), 1);
  EXPECT_EQ(conn.QueryValue("SELECT COUNT(*) FROM DUVKA.PRODUTO").AsInteger(), 3);
}

TEST(ParamTest, TypedSettersSetTheTypeAndPlainValuesKeepIt) {
  ParamList row;
  Param& price = row.CreateParam(FieldType::Float, "PRECO");
  price.SetValue(Value::Text("10,5"));
  EXPECT_EQ(price.DataType(), FieldType::Float);
  EXPECT_EQ(price.AsString(), "10,5");
  price.SetAsInteger(3);
  EXPECT_EQ(price.DataType(), FieldType::Integer);
  Param& day = row.CreateParam(FieldType::Unknown, "DIA");
  day.SetAsDate(EncodeDateTime(2024, 5, 6, 7, 8, 9));
  EXPECT_EQ(day.DataType(), FieldType::Date);
  EXPECT_EQ(day.AsString(), "06/05/2024");
  EXPECT_EQ(&row.ParamByName("dia"), &day);
  EXPECT_EQ(row.Count(), 2);
}

TEST(ParseParamNamesTest, FindsEachNameOnceOutsideQuotesAndComments) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"SELECT :A, :b FROM T WHERE X = :a", {"A", "b"}},
      {"SELECT ':X', \":Y\" FROM T -- :Z\nWHERE Q = :Q /* :W */", {"Q"}},
      {"BEGIN v := :P; x::y; END;", {"P"}},
      {"UPDATE T SET ID = :ID WHERE ID = :OLD_ID", {"ID", "OLD_ID"}},
  };
  for (const auto& [sql, names] : cases) EXPECT_EQ(ParseParamNames(sql), names) << sql;
}

}  // namespace
}  // namespace duvka::dataset
