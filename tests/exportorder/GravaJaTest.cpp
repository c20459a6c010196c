// The editor's grids write their cached rows at once: every row or none, and
// inside a transaction the caller opened, that caller decides.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ExportOrderServer.h"
#include "exportorder/EditorSupport.h"
#include "platform/dataset/Query.h"
#include "platform/sql/OracleError.h"

namespace duvka::exportorder::test {
namespace {

class GravaJaTest : public ExportOrderServer {
 protected:
  GravaJaTest() {
    // The test's ports are numbered from 9900 up, and this query and the count in Gravados use the
    // same limit.
    portos.SQL.SetText("SELECT SEQUENCIAL_PORTO, DESCRICAO FROM DUVKA_VEN.PORTO WHERE SEQUENCIAL_PORTO >= 9900");
    // Posted rows stay in memory until GravaJa writes them.
    portos.CachedUpdates = true;
    portos.UpdateOptions.UpdateTableName = "DUVKA_VEN.PORTO";
    portos.Open();
  }
  void Acrescenta(std::initializer_list<std::pair<int, const char*>> linhas) {
    for (const auto& [id, descricao] : linhas) {
      portos.Append();
      portos.FieldByName("SEQUENCIAL_PORTO").SetAsInteger(id);
      portos.FieldByName("DESCRICAO").SetAsString(descricao);
      portos.Post();
    }
  }
  // The ports of the test as another session sees them.
  std::int64_t Gravados() {
    // A second connection sees only committed rows, which tells a row merely written by the first
    // session from one that is final.
    sql::Connection outra(server.Db());
    return outra.QueryValue("SELECT COUNT(*) FROM DUVKA_VEN.PORTO WHERE SEQUENCIAL_PORTO >= 9900").AsInteger();
  }

  dataset::Query portos{session.get(), "Q_Portos"};
};

TEST_F(GravaJaTest, ARowTheDatabaseRefusesLeavesTheOtherRowsUnwrittenAndStillPending) {
  Acrescenta({{9901, "PORTO A"}, {9902, "PORTO B"}});
  // Takes number 9902 behind the cached rows. 9901 alone could be stored, so a count of 1 instead
  // of 2 proves it was undone when 9902 was refused.
  session->Execute("INSERT INTO DUVKA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO) VALUES (9902, 'JA EXISTE')");
  EXPECT_THROW(GravaJa(portos), sql::OracleError);
  EXPECT_EQ(Gravados(), 1) << "only the row that was there";
  EXPECT_TRUE(portos.UpdatesPending());
  EXPECT_FALSE(session->InTransaction());
}

TEST_F(GravaJaTest, InsideTheCallersTransactionTheRowsWaitForItsCommit) {
  session->StartTransaction();
  Acrescenta({{9901, "PORTO A"}, {9902, "PORTO B"}});
  GravaJa(portos);
  // The rows have left the cache and are written, yet the other session still counts 0 until the
  // caller commits.
  EXPECT_FALSE(portos.UpdatesPending());
  EXPECT_TRUE(session->InTransaction());
  EXPECT_EQ(Gravados(), 0);
  session->Commit();
  EXPECT_EQ(Gravados(), 2);
}

}  // namespace
}  // namespace duvka::exportorder::test
