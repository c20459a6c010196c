// A join-heavy statement through the Oracle dialect layer against the same
// statement written by hand for SQLite, on the same 100,000 orders. The
// translation is cached (prepared once); BM_DialectOverRaw runs both in
// turns and reports the median ratio of their times (target: at most 1.05).
// BM_LongChain translates and runs a statement of 5,000 terms each time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "platform/sql/SqliteSupport.h"
#include "platform/sql/translate/Translator.h"

namespace {

using namespace duvka::sql;

// V.ATIVO(+) = 1 is part of the outer join: an order whose seller is inactive or absent still
// comes back.
constexpr const char* kOracle =
    "SELECT P.ID_PEDIDO, C.NOME, CI.NOME CIDADE, P.VALOR, P.DATA "
    "FROM DUVKA_VEN.PEDIDO P, DUVKA_VEN.CLIENTE C, DUVKA_GER.CIDADE CI, DUVKA_VEN.VENDEDOR V "
    "WHERE P.ID_CLIENTE = C.ID_CLIENTE AND CI.ID_CIDADE(+) = C.ID_CIDADE AND V.ID_VENDEDOR(+) = P.ID_VENDEDOR "
    "AND V.ATIVO(+) = 1 AND P.SITUACAO = :SITUACAO";

// Has to stay equivalent to kOracle, with the same five columns in the same order. V.ATIVO = 1
// sits in the ON clause because in WHERE it would drop the orders without an active seller. The
// quotes make schema, dot and table one SQLite identifier.
constexpr const char* kSqlite =
    "SELECT P.ID_PEDIDO, C.NOME, CI.NOME AS CIDADE, P.VALOR, P.DATA "
    "FROM \"DUVKA_VEN.PEDIDO\" P JOIN \"DUVKA_VEN.CLIENTE\" C ON P.ID_CLIENTE = C.ID_CLIENTE "
    "LEFT JOIN \"DUVKA_GER.CIDADE\" CI ON CI.ID_CIDADE = C.ID_CIDADE "
    "LEFT JOIN \"DUVKA_VEN.VENDEDOR\" V ON V.ID_VENDEDOR = P.ID_VENDEDOR AND V.ATIVO = 1 "
    "WHERE P.SITUACAO = ?1";

// db is declared before conn because conn is built on it and must be destroyed first.
struct Server {
  Database db;
  Connection conn{db};
  Server() {
    conn.ExecuteScript(R"(
      CREATE TABLE DUVKA_GER.CIDADE (ID_CIDADE NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40));
      CREATE TABLE DUVKA_VEN.CLIENTE (ID_CLIENTE NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), ID_CIDADE NUMBER(10));
      CREATE TABLE DUVKA_VEN.VENDEDOR (ID_VENDEDOR NUMBER(10) PRIMARY KEY, ATIVO NUMBER(1));
      CREATE TABLE DUVKA_VEN.PEDIDO (ID_PEDIDO NUMBER(10) PRIMARY KEY, ID_CLIENTE NUMBER(10), ID_VENDEDOR NUMBER(10),
                                     VALOR NUMBER(12,2), DATA DATE, SITUACAO CHAR(1));
    )");
    // One transaction holds all 110,250 inserts; SQLite would otherwise commit each one
    // separately.
    conn.StartTransaction();
    for (int i = 1; i <= 200; ++i)
      conn.Execute("INSERT INTO DUVKA_GER.CIDADE VALUES (:1, 'Cidade ' || :1)", {{"1", Value::Integer(i)}});
    // Every third seller is inactive, 16 of the 50.
    for (int i = 1; i <= 50; ++i)
      conn.Execute("INSERT INTO DUVKA_VEN.VENDEDOR VALUES (:1, :2)", {{"1", Value::Integer(i)}, {"2", Value::Integer(i % 3 != 0)}});
    Statement cliente = conn.Prepare("INSERT INTO DUVKA_VEN.CLIENTE VALUES (:1, :2, :3)");
    // i % 250 runs from 0 to 249 while cities run from 1 to 200, so clients 201 to 250 have no
    // city and exercise the outer join.
    for (int i = 1; i <= 10000; ++i)
      cliente.Bind(1, Value::Integer(i)).Bind(2, Value::Text("Cliente " + std::to_string(i))).Bind(3, Value::Integer(i % 250)).Execute();
    Statement pedido = conn.Prepare("INSERT INTO DUVKA_VEN.PEDIDO VALUES (:1, :2, :3, :4, :5, :6)");
    // Every order has an existing client (1 to 10000), but sellers 0 and 51 to 59 don't exist.
    // Each fourth order is "C", which leaves 75,000 orders in "A" for the benchmarks to read.
    for (int i = 1; i <= 100000; ++i)
      pedido.Bind(1, Value::Integer(i))
          .Bind(2, Value::Integer(i % 10000 + 1))
          .Bind(3, Value::Integer(i % 60))
          .Bind(4, Value::Float(i * 1.25))
          .Bind(5, Value::Date(DateFromParts(2024, 1, 1) + i % 365))
          .Bind(6, Value::Text(i % 4 ? "A" : "C"))
          .Execute();
    conn.Commit();
  }
};

// Built on the first call and shared by all the benchmarks, which call it ahead of their timed
// loops so that filling the tables isn't measured.
Server& Shared() {
  static Server server;
  return server;
}

std::size_t RunDialect(Statement& st) {
  std::size_t rows = 0;
  for (Cursor c = st.Open(); c.Next();) rows += !c[0].IsNull();
  return rows;
}

std::size_t RunRaw(sqlite3_stmt* st) {
  std::size_t rows = 0;
  // A statement that has been stepped must be reset before it can be bound or run again.
  sqlite3_reset(st);
  // SQLITE_STATIC makes SQLite keep the pointer without copying, which a string literal allows.
  sqlite3_bind_text(st, 1, "A", 1, SQLITE_STATIC);
  // Follows the select list of kSqlite; a column added or moved there needs the same change here.
  const ColumnKind kinds[] = {ColumnKind::Number, ColumnKind::Text, ColumnKind::Text, ColumnKind::Number, ColumnKind::Date};
  std::vector<Value> row(5);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int i = 0; i < 5; ++i) row[static_cast<std::size_t>(i)] = ColumnValue(st, i, kinds[i]);
    rows += !row[0].IsNull();
  }
  return rows;
}

void BM_Dialect(benchmark::State& state) {
  Statement st = Shared().conn.Prepare(kOracle);
  st.Bind("SITUACAO", Value::Text("A"));
  for (auto _ : state) benchmark::DoNotOptimize(RunDialect(st));
}

void BM_HandWritten(benchmark::State& state) {
  SqliteStatement st(Shared().conn.Handle(), kSqlite);
  for (auto _ : state) benchmark::DoNotOptimize(RunRaw(st.Get()));
}

void BM_DialectOverRaw(benchmark::State& state) {
  Statement dialect = Shared().conn.Prepare(kOracle);
  dialect.Bind("SITUACAO", Value::Text("A"));
  SqliteStatement raw(Shared().conn.Handle(), kSqlite);
  std::vector<double> ratios;
  // Both statements run back to back in each iteration, so a slow spell of the machine tends to
  // weigh on both sides of a ratio.
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::size_t a = RunDialect(dialect);
    auto t1 = std::chrono::steady_clock::now();
    std::size_t b = RunRaw(raw.Get());
    auto t2 = std::chrono::steady_clock::now();
    // Differing row counts mean the two texts no longer ask the same thing, and their ratio would
    // say nothing.
    if (a != b) state.SkipWithError("the two statements returned different rows");
    ratios.push_back(std::chrono::duration<double>(t1 - t0).count() / std::chrono::duration<double>(t2 - t1).count());
  }
  std::sort(ratios.begin(), ratios.end());
  // With 21 ratios this takes index 10 of the sorted list, with ten on either side, so a few
  // outliers don't move it.
  state.counters["median_ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

void BM_LongChain(benchmark::State& state) {
  std::string sql = "SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE ID_PEDIDO < 10 AND (VALOR";
  // Adds 1 to 2499, 3,123,750 in total, so the comparison with 0 holds for every generated order
  // and the count is 9, orders 1 to 9.
  for (int i = 1; i < 2500; ++i) sql += " + " + std::to_string(i);
  sql += " > 0 OR SITUACAO = 'X'";
  for (int i = 1; i < 2500; ++i) sql += " OR ID_CLIENTE = " + std::to_string(i);
  sql += ")";
  Connection& conn = Shared().conn;
  for (auto _ : state) {
    // Without clearing, later iterations could reuse the cached translation and the long chain
    // would be translated only once.
    conn.Db().Translations().Clear();
    benchmark::DoNotOptimize(conn.QueryValue(sql));
  }
}

BENCHMARK(BM_Dialect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWritten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongChain)->Unit(benchmark::kMillisecond);
// A fixed odd number of iterations gives the median a single middle ratio.
BENCHMARK(BM_DialectOverRaw)->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace
