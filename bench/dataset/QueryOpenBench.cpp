// Opening a query over 100,000 rows and reading the first 50 must cost a
// small part (under 5%) of reading them all: rows are read as the cursor
// reaches them, and only those are held.
#include <benchmark/benchmark.h>

#include "platform/dataset/Query.h"
#include "platform/sql/Database.h"

namespace {

using duvka::dataset::Query;
using duvka::sql::Value;

constexpr int kRows = 100'000;

struct Server {
  Server() {
    conn.Execute("CREATE TABLE DUVKA.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), PESO NUMBER(12,3))");
    conn.StartTransaction();
    for (int id = 1; id <= kRows; ++id) {
      conn.Execute("INSERT INTO DUVKA.ITEM (ID, NOME, PESO) VALUES (:ID, :NOME, :PESO)",
                   {{"ID", Value::Integer(id)}, {"NOME", Value::Text("Item " + std::to_string(id))},
                    {"PESO", Value::Float(id * 1.25)}});
    }
    conn.Commit();
  }
  duvka::sql::Database db;
  duvka::sql::Connection conn{db};
};

Server& TheServer() {
  static Server server;
  return server;
}

void OpenAndRead(benchmark::State& state, int rows) {
  Query q(&TheServer().conn);
  q.SQL.Add("SELECT ID, NOME, PESO FROM DUVKA.ITEM ORDER BY ID");
  for (auto _ : state) {
    q.Open();
    double total = 0;
    for (int n = 0; n < rows && !q.Eof(); ++n, q.Next()) total += q.FieldByName("PESO").AsFloat();
    benchmark::DoNotOptimize(total);
    q.Close();
  }
}

void BM_OpenAndReadFirst50(benchmark::State& state) { OpenAndRead(state, 50); }
void BM_OpenAndReadAll(benchmark::State& state) { OpenAndRead(state, kRows); }

BENCHMARK(BM_OpenAndReadFirst50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndReadAll)->Unit(benchmark::kMillisecond);

}  // namespace
