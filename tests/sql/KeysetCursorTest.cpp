// A list read by key on one database file while another connection (another
// user) saves in it: each row of the list once, in the list's order, with
// its values as they are when its batch is read, whatever the other user
// changed, deleted or inserted before, at or after the place read so far.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <optional>

#include "ServerFixture.h"
#include "platform/sql/KeysetCursor.h"
#include "support/TempDir.h"

namespace duvka::sql::test {
namespace {

class KeysetCursorTest : public ::testing::Test {
 protected:
  KeysetCursorTest() {
    session.Execute("CREATE TABLE DUVKA.PEDIDO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20), VALOR NUMBER(10))");
    Fill();
  }

  // Sorted by VALOR, the ids come 300, 299, ... 1.
  void Fill() {
    session.Execute("DELETE DUVKA.PEDIDO");
    session.Execute("INSERT INTO DUVKA.PEDIDO SELECT LEVEL, 'A', 1000 - LEVEL FROM DUAL CONNECT BY LEVEL <= 300");
  }

  // The ids of the rows from `from` on, and the name each has.
  static void ReadOn(KeysetCursor& list, std::size_t from, std::size_t to, std::vector<std::int64_t>& ids,
                     std::vector<std::string>& names) {
    for (std::size_t at = from; at < to; ++at)
      if (const std::vector<Value>* row = list.RowAt(at)) {
        ids.push_back((*row)[0].AsInteger());
        names.push_back((*row)[1].AsText());
      }
  }

  duvka::test::TempDir folder;
  Database db{folder / "server.db"};
  Connection session{db};
  Connection other{db};
};

TEST_F(KeysetCursorTest, EveryRowOnceInTheListsOrderWhateverAnotherUserSaves) {
  // The list has given the rows of ids 300..151 (positions 0..149), the
  // batches of positions 0..199 read; id 101 is at position 199, the last
  // of the batch read last, id 100 the first of the next one.
  struct Case {
    const char* change;
    const char* sql;
    std::vector<std::int64_t> left;  // ids no longer given
    std::int64_t renamed;            // id whose name shows the change; 0: none
  };
  const std::vector<Case> cases = {
      {"nothing", "UPDATE DUVKA.PEDIDO SET NOME = 'A' WHERE ID = 0", {}, 0},
      {"the last row given changed", "UPDATE DUVKA.PEDIDO SET NOME = 'B' WHERE ID = 151", {}, 0},
      {"the last row of the batch read changed", "UPDATE DUVKA.PEDIDO SET NOME = 'B' WHERE ID = 101", {}, 0},
      {"the first row of the next batch changed", "UPDATE DUVKA.PEDIDO SET NOME = 'B' WHERE ID = 100", {}, 100},
      {"a row given went", "DELETE DUVKA.PEDIDO WHERE ID = 200", {}, 0},
      {"a row not given went", "DELETE DUVKA.PEDIDO WHERE ID = 50", {50}, 0},
      {"rows came before the place", "INSERT INTO DUVKA.PEDIDO SELECT 1000 + LEVEL, 'N', 0 FROM DUAL CONNECT BY LEVEL <= 5", {}, 0},
      {"rows came after the place", "INSERT INTO DUVKA.PEDIDO SELECT 1000 + LEVEL, 'N', 2000 FROM DUAL CONNECT BY LEVEL <= 5", {}, 0},
      {"a row not given moved before the place", "UPDATE DUVKA.PEDIDO SET VALOR = 0, NOME = 'B' WHERE ID = 20", {}, 20},
      {"a row given moved after the place", "UPDATE DUVKA.PEDIDO SET VALOR = 5000, NOME = 'B' WHERE ID = 250", {}, 0},
      {"a row no longer in the list", "UPDATE DUVKA.PEDIDO SET NOME = 'FORA' WHERE ID = 10", {10}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Fill();
    std::optional<KeysetCursor> list = KeysetCursor::Open(
        session, "SELECT ID, NOME, VALOR FROM DUVKA.PEDIDO WHERE NOME <> 'FORA' ORDER BY VALOR", {}, {"ID"});
    ASSERT_TRUE(list);
    ASSERT_EQ(list->KeyCount(), 300u);
    std::vector<std::int64_t> ids;
    std::vector<std::string> names;
    ReadOn(*list, 0, 150, ids, names);
    // Between two batches the session holds no read of the database.
    EXPECT_EQ(sqlite3_txn_state(session.Handle(), nullptr), SQLITE_TXN_NONE);
    other.Execute(c.sql);
    ReadOn(*list, 150, list->KeyCount(), ids, names);

    std::vector<std::int64_t> expected(300);
    std::iota(expected.rbegin(), expected.rend(), 1);
    std::erase_if(expected, [&c](std::int64_t id) { return std::count(c.left.begin(), c.left.end(), id) > 0; });
    EXPECT_EQ(ids, expected);
    for (std::size_t at = 0; at < ids.size(); ++at)
      EXPECT_EQ(names[at], ids[at] == c.renamed ? "B" : "A") << "id " << ids[at];
  }
}

// A list in the order of an index takes the keys of its first batch when it
// opens and the rest once a row beyond them is asked for: another user's
// save, insert or delete in between still leaves each row once, in order;
// a row that came or moved before the place since waits for the list to be
// read again, never shown out of order after the rows of the first batch,
// and a row given that moved after the place stays where it was given.
TEST_F(KeysetCursorTest, EveryRowOnceInOrderWhenTheRestOfTheKeysIsTakenLater) {
  session.Execute("CREATE INDEX DUVKA.IX_PEDIDO_VALOR ON DUVKA.PEDIDO (VALOR)");
  const auto ids = [](std::int64_t from, std::int64_t to) {  // from, from - 1, ... to
    std::vector<std::int64_t> run;
    for (std::int64_t id = from; id >= to; --id) run.push_back(id);
    return run;
  };
  const auto joined = [](std::initializer_list<std::vector<std::int64_t>> runs) {
    std::vector<std::int64_t> all;
    for (const auto& run : runs) all.insert(all.end(), run.begin(), run.end());
    return all;
  };
  const std::vector<std::int64_t> came = {1001, 1002, 1003};
  struct Case {
    const char* change;
    const char* sql;
    std::vector<std::int64_t> expected;
    std::int64_t renamed;  // id whose name shows the change; 0: none
  };
  const std::vector<Case> cases = {
      {"nothing", "UPDATE DUVKA.PEDIDO SET NOME = 'A' WHERE ID = 0", ids(300, 1), 0},
      {"the last row taken changed", "UPDATE DUVKA.PEDIDO SET NOME = 'B' WHERE ID = 201", ids(300, 1), 0},
      {"the first row after them changed", "UPDATE DUVKA.PEDIDO SET NOME = 'B' WHERE ID = 200", ids(300, 1), 200},
      {"a row taken went", "DELETE DUVKA.PEDIDO WHERE ID = 250", ids(300, 1), 0},
      {"a row not taken went", "DELETE DUVKA.PEDIDO WHERE ID = 50", joined({ids(300, 51), ids(49, 1)}), 0},
      {"rows came before the place",
       "INSERT INTO DUVKA.PEDIDO SELECT 1000 + LEVEL, 'N', 0 FROM DUAL CONNECT BY LEVEL <= 3", ids(300, 1), 0},
      {"rows came among the rows given",
       "INSERT INTO DUVKA.PEDIDO SELECT 1000 + LEVEL, 'N', 750 FROM DUAL CONNECT BY LEVEL <= 3", ids(300, 1), 0},
      {"rows came after the place",
       "INSERT INTO DUVKA.PEDIDO SELECT 1000 + LEVEL, 'N', 2000 FROM DUAL CONNECT BY LEVEL <= 3",
       joined({ids(300, 1), came}), 0},
      {"a row not taken moved before the place", "UPDATE DUVKA.PEDIDO SET VALOR = 0, NOME = 'B' WHERE ID = 20",
       joined({ids(300, 21), ids(19, 1)}), 0},
      {"the last row taken moved to the end", "UPDATE DUVKA.PEDIDO SET VALOR = 5000, NOME = 'B' WHERE ID = 201",
       ids(300, 1), 0},
      {"a row taken moved after the place", "UPDATE DUVKA.PEDIDO SET VALOR = 5000, NOME = 'B' WHERE ID = 250",
       ids(300, 1), 0},
      {"a row no longer in the list", "UPDATE DUVKA.PEDIDO SET NOME = 'FORA' WHERE ID = 10",
       joined({ids(300, 11), ids(9, 1)}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Fill();
    const std::uint64_t before = session.StatementsRun();
    std::optional<KeysetCursor> list = KeysetCursor::Open(
        session, "SELECT ID, NOME, VALOR FROM DUVKA.PEDIDO WHERE NOME <> 'FORA' ORDER BY VALOR", {}, {"ID"});
    ASSERT_TRUE(list);
    std::vector<std::int64_t> read;
    std::vector<std::string> names;
    ReadOn(*list, 0, KeysetCursor::kBatchRows, read, names);
    EXPECT_EQ(session.StatementsRun() - before, 2u) << "the keys of the first batch, then the batch";
    EXPECT_EQ(sqlite3_txn_state(session.Handle(), nullptr), SQLITE_TXN_NONE);
    other.Execute(c.sql);
    for (std::size_t at = KeysetCursor::kBatchRows; list->Reaches(at); ++at) ReadOn(*list, at, at + 1, read, names);
    EXPECT_FALSE(list->RestUnfit());
    EXPECT_EQ(read, c.expected);
    for (std::size_t at = 0; at < read.size(); ++at)
      EXPECT_EQ(names[at], read[at] == c.renamed ? "B" : read[at] > 1000 ? "N" : "A") << "id " << read[at];
  }
}

// A key that proves null only after the first batch ends the list read by
// key with the keys taken first (the caller reads on otherwise); a key given
// twice after it has a place for each of its rows.
TEST_F(KeysetCursorTest, ANullKeyAfterTheFirstBatchEndsTheListThereAndARepeatedOneShowsEachRow) {
  struct Case {
    const char* key;
    bool unfit;
  };
  for (const Case& c : {Case{"DECODE(ID, 50, NULL, ID)", true}, Case{"DECODE(ID, 50, 51, ID)", false}}) {
    SCOPED_TRACE(c.key);
    std::optional<KeysetCursor> list = KeysetCursor::Open(
        session, std::string("SELECT ID, ") + c.key + " CHAVE FROM DUVKA.PEDIDO ORDER BY ID DESC", {}, {"CHAVE"});
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->RestUnfit());
    ASSERT_NE(list->RowAt(99), nullptr);
    EXPECT_EQ((*list->RowAt(99))[0].AsInteger(), 201);
    EXPECT_EQ(list->Reaches(100), !c.unfit);
    EXPECT_EQ(list->RestUnfit(), c.unfit);
    if (c.unfit) {
      EXPECT_EQ(list->KeyCount(), KeysetCursor::kBatchRows);
      continue;
    }
    std::vector<std::int64_t> ids;
    for (std::size_t at = 0; list->Reaches(at); ++at)
      if (const std::vector<Value>* row = list->RowAt(at)) ids.push_back((*row)[0].AsInteger());
    std::vector<std::int64_t> expected(300);
    std::iota(expected.rbegin(), expected.rend(), 1);
    EXPECT_EQ(ids, expected);
  }
}

// The keys are taken in one statement; each batch is one more, the last read
// alone, and a row of a batch read last costs none.
TEST_F(KeysetCursorTest, ABatchIsOneStatementWhereverItIsInTheList) {
  const std::uint64_t before = session.StatementsRun();
  std::optional<KeysetCursor> list =
      KeysetCursor::Open(session, "SELECT * FROM DUVKA.PEDIDO ORDER BY NOME, VALOR", {}, {"ID"});
  ASSERT_TRUE(list);
  EXPECT_EQ(session.StatementsRun() - before, 1u);
  ASSERT_NE(list->RowAt(299), nullptr);
  EXPECT_EQ((*list->RowAt(299))[0].AsInteger(), 1);
  EXPECT_EQ((*list->RowAt(200))[0].AsInteger(), 100);
  EXPECT_EQ(session.StatementsRun() - before, 2u);
  EXPECT_EQ((*list->RowAt(0))[0].AsInteger(), 300);
  EXPECT_EQ(session.StatementsRun() - before, 3u);
}

// A list whose key is null is not read by key; nor is one that takes a
// sequence's next value as it reads. A key that repeats (NOME) has a place
// for each of its rows. Binds reach both the
// keys' statement and the batches'; a key of several columns finds its rows.
TEST_F(KeysetCursorTest, OnlyKeysThatTellTheRowsApartReadByKey) {
  session.Execute("CREATE SEQUENCE DUVKA.SEQ_PEDIDO");
  struct Case {
    const char* list;
    std::vector<std::string> key;
    std::size_t rows;  // 0: not read by key
  };
  const std::vector<Case> cases = {
      {"SELECT ID, NOME FROM DUVKA.PEDIDO WHERE ID <= :ATE", {"ID"}, 10},
      {"SELECT ID, NOME FROM DUVKA.PEDIDO WHERE ID <= :ATE", {"NOME"}, 10},
      {"SELECT ID, NOME, VALOR FROM DUVKA.PEDIDO WHERE ID <= :ATE", {"NOME", "VALOR"}, 10},
      {"SELECT ID, DECODE(ID, 3, NULL, ID) CHAVE FROM DUVKA.PEDIDO WHERE ID <= :ATE", {"CHAVE"}, 0},
      {"SELECT ID, NOME FROM DUVKA.PEDIDO WHERE ID <= :ATE", {"CODIGO"}, 0},
      {"SELECT ID, DUVKA.SEQ_PEDIDO.NEXTVAL N FROM DUVKA.PEDIDO WHERE ID <= :ATE", {"ID"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    std::optional<KeysetCursor> list = KeysetCursor::Open(session, c.list, {{"ATE", Value::Integer(10)}}, c.key);
    ASSERT_EQ(list.has_value(), c.rows > 0);
    if (!list) continue;
    EXPECT_EQ(list->KeyCount(), c.rows);
    std::vector<std::int64_t> ids;
    for (std::size_t at = 0; at < c.rows; ++at) {
      ASSERT_NE(list->RowAt(at), nullptr) << at;
      ids.push_back((*list->RowAt(at))[0].AsInteger());
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, std::vector<std::int64_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "each row once";
  }
}

// A list that reaches its buyers by a code two buyer rows share gives those
// orders twice. Read by the order's key, the rest of the keys taken after
// another user's save, it shows each row the statement gives once: the
// rows of an order told apart by their buyer, whether the order's places lie
// in the first batch, across its edge or after it, and whatever buyer rows
// or orders came or went meanwhile (a row new before the place, an order or
// a buyer of an order given, waits for the list to be read again).
TEST_F(KeysetCursorTest, AKeyTheStatementRepeatsShowsEachOfItsRowsOnce) {
  session.Execute("CREATE TABLE DUVKA.COMPRADOR (CODIGO NUMBER(10), NOME VARCHAR2(20))");
  session.Execute("CREATE INDEX DUVKA.IX_COMPRADOR_CODIGO ON DUVKA.COMPRADOR (CODIGO)");
  constexpr const char* kList =
      "SELECT P.ID, C.NOME FROM DUVKA.PEDIDO P, DUVKA.COMPRADOR C WHERE C.CODIGO(+) = P.ID ORDER BY P.ID DESC";
  using Pair = std::pair<std::int64_t, std::string>;
  const auto pairsOf = [](const std::vector<Value>& row) {
    return Pair{row[0].AsInteger(), row[1].IsNull() ? "" : row[1].AsText()};
  };
  struct Case {
    const char* change;
    const char* sql;          // :NOME is the buyer shown at the first batch's last place (order 202)
    bool shownBeforeItWent;  // that buyer row is gone, shown before
  };
  const std::vector<Case> cases = {
      {"nothing", "UPDATE DUVKA.PEDIDO SET NOME = 'A' WHERE ID = 0 AND NOME = :NOME", false},
      {"a buyer came for an order after the place", "INSERT INTO DUVKA.COMPRADOR VALUES (150, 'E' || :NOME)", false},
      {"a buyer of an order after the place went", "DELETE DUVKA.COMPRADOR WHERE CODIGO = 150 AND NOME <> :NOME",
       false},
      {"the buyer shown at the first batch's last place went",
       "DELETE DUVKA.COMPRADOR WHERE CODIGO = 202 AND NOME = :NOME", true},
      {"the other buyer of that order went", "DELETE DUVKA.COMPRADOR WHERE CODIGO = 202 AND NOME <> :NOME", false},
      {"a buyer came for an order given (it waits)", "INSERT INTO DUVKA.COMPRADOR VALUES (290, 'E' || :NOME)", false},
      {"an order of two buyers came before the place",
       "INSERT INTO DUVKA.PEDIDO SELECT 1000, :NOME, 0 FROM DUAL", false},
      {"an order of two buyers came after the place", "INSERT INTO DUVKA.PEDIDO SELECT 0, :NOME, 0 FROM DUAL", false},
      {"an order of two buyers went", "DELETE DUVKA.PEDIDO WHERE ID = 150 AND NOME <> :NOME", false},
      {"an order after the place went", "DELETE DUVKA.PEDIDO WHERE ID = 100 AND NOME <> :NOME", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Fill();
    session.Execute("DELETE DUVKA.COMPRADOR");
    session.Execute("INSERT INTO DUVKA.COMPRADOR SELECT LEVEL - 1, 'C' FROM DUAL CONNECT BY LEVEL <= 301");
    session.Execute("INSERT INTO DUVKA.COMPRADOR SELECT CODIGO, 'D' FROM DUVKA.COMPRADOR WHERE CODIGO IN (0, 150, 202, 290)");
    session.Execute("INSERT INTO DUVKA.COMPRADOR VALUES (1000, 'C')");
    session.Execute("INSERT INTO DUVKA.COMPRADOR VALUES (1000, 'D')");
    std::optional<KeysetCursor> list = KeysetCursor::Open(session, kList, {}, {"ID"});
    ASSERT_TRUE(list);
    std::vector<Pair> shown;
    for (std::size_t at = 0; at < KeysetCursor::kBatchRows; ++at)
      if (const std::vector<Value>* row = list->RowAt(at)) shown.push_back(pairsOf(*row));
    ASSERT_EQ(shown.size(), KeysetCursor::kBatchRows);
    ASSERT_EQ(shown.back().first, 202) << "the first of order 202's places ends the first batch";
    const Pair edge = shown.back();
    other.Execute(c.sql, {{"NOME", Value::Text(edge.second)}});
    for (std::size_t at = KeysetCursor::kBatchRows; list->Reaches(at); ++at)
      if (const std::vector<Value>* row = list->RowAt(at)) shown.push_back(pairsOf(*row));

    std::vector<Pair> expected;
    for (Cursor row = session.Prepare(kList).Open(); row.Next();)
      if (const Pair pair = pairsOf(row.Row()); pair.first <= 300 && !(pair.first == 290 && pair.second[0] == 'E'))
        expected.push_back(pair);
    if (c.shownBeforeItWent) expected.push_back(edge);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const Pair& a, const Pair& b) { return a.first > b.first; }))
        << "in the list's order";
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
  }
}

// The ids of the whole list, in its order.
std::vector<std::int64_t> IdsOf(KeysetCursor& list) {
  std::vector<std::int64_t> ids;
  for (std::size_t at = 0; list.Reaches(at); ++at)
    if (const std::vector<Value>* row = list.RowAt(at)) ids.push_back((*row)[0].AsInteger());
  return ids;
}

constexpr const char* kSortedByValue = "SELECT ID, NOME, VALOR FROM DUVKA.PEDIDO WHERE NOME <> :FORA ORDER BY VALOR, ID";

// Rows this session wrote are placed again where the statement now puts
// them, in a few two-row reads, as a fresh pass would list them; the other
// rows keep the places the sorting pass gave them.
TEST_F(KeysetCursorTest, RowsThisSessionWroteArePlacedAgainWithoutSortingAgain) {
  const Binds binds = {{"FORA", Value::Text("FORA")}};
  struct Case {
    const char* change;
    std::vector<const char*> sql;
    std::vector<std::int64_t> written;
  };
  const std::vector<Case> cases = {
      {"nothing written", {}, {}},
      {"written unchanged", {}, {150}},
      {"moved to the start", {"UPDATE DUVKA.PEDIDO SET VALOR = 0 WHERE ID = 20"}, {20}},
      {"moved to the end", {"UPDATE DUVKA.PEDIDO SET VALOR = 5000 WHERE ID = 250"}, {250}},
      {"moved between two rows", {"UPDATE DUVKA.PEDIDO SET VALOR = 850 WHERE ID = 3"}, {3}},
      {"the first row moved one on", {"UPDATE DUVKA.PEDIDO SET VALOR = 701 WHERE ID = 300"}, {300}},
      {"no longer in the list", {"UPDATE DUVKA.PEDIDO SET NOME = 'FORA' WHERE ID = 10"}, {10}},
      {"deleted", {"DELETE DUVKA.PEDIDO WHERE ID = 77"}, {77}},
      {"inserted", {"INSERT INTO DUVKA.PEDIDO VALUES (1001, 'N', 850)"}, {1001}},
      {"inserted out of the list", {"INSERT INTO DUVKA.PEDIDO VALUES (1001, 'FORA', 850)"}, {1001}},
      {"two moved past each other",
       {"UPDATE DUVKA.PEDIDO SET VALOR = 0 WHERE ID = 1", "UPDATE DUVKA.PEDIDO SET VALOR = 5000 WHERE ID = 300"},
       {1, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Fill();
    std::optional<KeysetCursor> list = KeysetCursor::Open(session, kSortedByValue, binds, {"ID"});
    ASSERT_TRUE(list);
    IdsOf(*list);
    for (const char* sql : c.sql) session.Execute(sql);
    // Not written through the list: keeps the place the pass gave it.
    session.Execute("UPDATE DUVKA.PEDIDO SET VALOR = 1 WHERE ID = 200");
    for (std::int64_t id : c.written) list->Written({Value::Float(static_cast<double>(id))});
    const std::uint64_t before = session.StatementsRun();
    ASSERT_TRUE(list->PlaceWrittenAgain());
    EXPECT_LE(session.StatementsRun() - before, c.written.size() * 10) << "two-row reads, at most log2(300) + 1 each";

    session.Execute("UPDATE DUVKA.PEDIDO SET VALOR = 800 WHERE ID = 200");
    std::optional<KeysetCursor> fresh = KeysetCursor::Open(session, kSortedByValue, binds, {"ID"});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(IdsOf(*list), IdsOf(*fresh));
  }
}

// The keys stay as they are, and the caller reads the list again, when
// another session committed since the sorting pass (any row may have moved),
// when a row of the list is gone, and when no pass sorted the keys.
TEST_F(KeysetCursorTest, ListsThatCannotBePlacedAgainStayAsTaken) {
  const Binds binds = {{"FORA", Value::Text("FORA")}};
  struct Case {
    const char* why;
    const char* list;
    const char* otherSaves;    // by the other connection, or null
    const char* sessionSaves;  // by this session, not through the list, or null
  };
  const std::vector<Case> cases = {
      {"another session's commit", kSortedByValue, "UPDATE DUVKA.PEDIDO SET NOME = 'B' WHERE ID = 299", nullptr},
      {"a row of the list gone", kSortedByValue, nullptr, "DELETE DUVKA.PEDIDO WHERE ID <= 151"},
      {"no sorting pass", "SELECT ID, NOME, VALOR FROM DUVKA.PEDIDO WHERE NOME <> :FORA ORDER BY ID DESC", nullptr,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Fill();
    std::optional<KeysetCursor> list = KeysetCursor::Open(session, c.list, binds, {"ID"});
    ASSERT_TRUE(list);
    ASSERT_EQ(list->KeyCount(), 300u);
    session.Execute("UPDATE DUVKA.PEDIDO SET VALOR = 0 WHERE ID = 20");
    if (c.otherSaves) other.Execute(c.otherSaves);
    if (c.sessionSaves) session.Execute(c.sessionSaves);
    list->Written({Value::Integer(20)});
    EXPECT_FALSE(list->PlaceWrittenAgain());
    ASSERT_EQ(list->KeyCount(), 300u);
    EXPECT_EQ(list->KeyAt(280)->AsInteger(), 20) << "the keys as the pass took them";
  }
}

}  // namespace
}  // namespace duvka::sql::test
