// A value written past the server that its field cannot read: a text in a
// NUMBER and in a DATE column, left by a careless import made with the
// database's own tool. The query opens, the field shows the value as stored
// and reads as empty, the application is told which field holds it, and the
// record saves once the value is corrected; with no application to tell,
// reading it raises a sentence naming the field, never the conversion's text.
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

// The order as the server wrote it, then changed by hand: the file is opened
// by SQLite alone, while no connection of the server's is open.
std::filesystem::path OrderWrittenPastTheServer(const std::filesystem::path& file) {
  {
    sql::Database db(file);
    sql::Connection server(db);
    server.Execute("CREATE TABLE DUVKA.PEDIDO (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(40), "
                   "TOTAL NUMBER(12,2), ENTREGA DATE)");
    server.Execute("INSERT INTO DUVKA.PEDIDO (ID, DESCRICAO, TOTAL, ENTREGA) VALUES (1, 'Original', 1000, SYSDATE)");
  }
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(raw, "UPDATE \"DUVKA.PEDIDO\" SET TOTAL = 'mil', ENTREGA = 'ontem' WHERE ID = 1", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  return file;
}

class UnreadableValueTest : public ::testing::Test {
 protected:
  UnreadableValueTest() {
    SetUnreadableValueHandler([this](const Field& field) { told.push_back(field.FieldName()); });
    upd.ModifySQL.SetText(
        "UPDATE DUVKA.PEDIDO SET DESCRICAO = :DESCRICAO, TOTAL = :TOTAL, ENTREGA = :ENTREGA WHERE ID = :OLD_ID");
    q.SQL.SetText("SELECT ID, DESCRICAO, TOTAL, ENTREGA FROM DUVKA.PEDIDO ORDER BY ID");
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    q.Open();
  }
  ~UnreadableValueTest() override { SetUnreadableValueHandler({}); }

  void Save() {
    Transaction transaction(mine);
    q.Post();
    q.ApplyUpdates();
    transaction.Commit();
    q.CommitUpdates();
  }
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

TEST_F(UnreadableValueTest, TheRecordOpensShowsTheValuesAsStoredAndReadsThemAsEmpty) {
  Field& total = q.FieldByName("TOTAL");
  Field& entrega = q.FieldByName("ENTREGA");
  total.DisplayFormat = ",0.00";
  entrega.DisplayFormat = "dd/mm/yyyy";
  EXPECT_TRUE(total.Unreadable());
  EXPECT_TRUE(entrega.Unreadable());
  EXPECT_FALSE(q.FieldByName("DESCRICAO").Unreadable());
  EXPECT_EQ(total.DisplayText(), "mil");
  EXPECT_EQ(entrega.DisplayText(), "ontem");
  EXPECT_EQ(total.AsString(), "mil");
  EXPECT_EQ(total.AsFloat(), 0);
  EXPECT_EQ(total.AsInteger(), 0);
  EXPECT_EQ(entrega.AsDateTime(), 0);
  EXPECT_EQ(told, (std::vector<std::string>{"TOTAL", "ENTREGA", "TOTAL", "TOTAL", "ENTREGA"}));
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
  EXPECT_EQ(total.AsString(), "mil");
}

}  // namespace
}  // namespace duvka::dataset
