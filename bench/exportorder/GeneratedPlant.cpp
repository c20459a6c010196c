/*
 * Fills a demo folder with thousands of orders by letting SQLite multiply a few template rows,
 * instead of inserting row by row from C++. Copy joins recursive counters to a template row: the
 * ids and a few columns are computed from the counters, the others keep the template's values.
 * GeneratedPlant names a folder after the counts and passes it to MakePlant, which keeps a plant
 * still current or prepares a new one, adds sales orders, then purchase orders, and writes the
 * marker last. Parent and child rows meet through the same id formulas, so these must change
 * together.
 */
#include "GeneratedPlant.h"

#include <sqlite3.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/server/DemoDatabase.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"

namespace duvka::bench {
namespace {

namespace fs = std::filesystem;

// The demo rows every generated order copies.
constexpr int kTemplateOrder = 700;
constexpr int kTemplateInvoice = 710;
constexpr int kTemplateContainer = 720;
constexpr int kTemplateItem = 701;
constexpr int kTemplatePurchaseOrder = 901;  // of 2 items, direct
constexpr std::int64_t kFirstGeneratedPurchaseOrder = 1000000;
// Recent purchase orders are issued over this many days up to today; older
// ones over the days before the list's first 30, a year back and more.
constexpr int kRecentPurchaseDays = 14;
constexpr int kOlderPurchasesFrom = 60;

void Run(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // SQLite allocates the message, so it is copied before sqlite3_free releases it.
    const std::string text = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("bench plant: " + text + "\n" + sql);
  }
}

std::vector<std::string> ColumnsOf(sqlite3* db, const std::string& table) {
  sqlite3_stmt* st = nullptr;
  const std::string sql = "SELECT name FROM pragma_table_info('" + table + "')";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
    throw std::runtime_error("bench plant: " + std::string(sqlite3_errmsg(db)));
  std::vector<std::string> columns;
  while (sqlite3_step(st) == SQLITE_ROW) columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  if (columns.empty()) throw std::runtime_error("bench plant: no table " + table);
  return columns;
}

struct Replacement {
  std::string column;
  std::string expression;  // over the template row T and the counters of `from`
};

// INSERT INTO table SELECT its columns of the template row T, the replaced
// ones computed, FROM `from` (the counters) joined to T where `templateKey`.
void Copy(sqlite3* db, const std::string& table, const std::vector<Replacement>& replacements,
          const std::string& with, const std::string& from, const std::string& templateKey) {
  std::string names;
  std::string values;
  // The columns are read from the database, so one added to the schema is copied without a change
  // here. A replacement for a column the table lacks is silently unused, and a template key that
  // matches no row inserts nothing.
  for (const std::string& column : ColumnsOf(db, table)) {
    std::string value = "T.\"" + column + "\"";
    for (const Replacement& replacement : replacements)
      if (replacement.column == column) value = replacement.expression;
    names += (names.empty() ? "\"" : ", \"") + column + "\"";
    values += (values.empty() ? "" : ", ") + value;
  }
  // The table name holds a dot, so it is quoted as one identifier; unquoted, SQLite would take the
  // part before the dot for a database.
  Run(db, with + " INSERT INTO \"" + table + "\" (" + names + ") SELECT " + values + " FROM " + from + ", \"" +
              table + "\" T WHERE " + templateKey);
}

// A recursive table of k = 0 to last - 1: Counter("o", 3) gives 0, 1, 2. The first row has no
// condition, so a last of 0 still gives k = 0.
std::string Counter(const std::string& name, std::int64_t last) {
  return name + "(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM " + name + " WHERE k + 1 < " + std::to_string(last) + ")";
}

std::string Number(std::int64_t value) { return std::to_string(value); }

// A plant made before the server's schema or the program making it last
// changed is made again.
bool Current(const fs::path& marker) {
  if (!fs::exists(marker)) return false;
  const auto made = fs::last_write_time(marker);
  // The path leads to the running program's own file, so building the program again makes older
  // plants stale.
  if (fs::last_write_time("/proc/self/exe") > made) return false;
  for (const fs::directory_entry& script : fs::directory_iterator(DUVKA_SERVER_DDL))
    if (script.last_write_time() > made) return false;
  return true;
}

}  // namespace

// The ordinary orders take k = 0 to orders - 1, so with 10,000 of them the large one is 1010000.
std::int64_t LargeOrder(int orders) { return kFirstGeneratedOrder + orders; }

void AddOrders(sql::Connection& connection, int orders) {
  sqlite3* db = connection.Handle();
  const std::string first = Number(kFirstGeneratedOrder);
  // Orders k = 0..orders (the last one the large order).
  const std::string with = "WITH RECURSIVE " + Counter("o", orders + 1) + ", " + Counter("v", kInvoicesPerOrder) + ", " +
                           Counter("c", kContainersPerOrder / kInvoicesPerOrder);
  const std::string order = "(" + first + " + o.k)";
  // Order k = 3 gets the invoices 1000006 and 1000007. The containers below use this expression
  // again: invoice 1000006 gets 3000012 and 3000013, and 1000007 the next two. Their factor 2 is
  // the number of containers per invoice and must follow the constants.
  const std::string invoice = "(" + first + " + o.k * " + Number(kInvoicesPerOrder) + " + v.k)";
  Run(db, "BEGIN IMMEDIATE");
  Copy(db, "DUVKA_VEN.ORDEM_VENDA",
       {{"ID_ORDEM_VENDA", order},
        {"DESCRICAO", "'PEDIDO GERADO ' || o.k"},
        {"NUMERO_REFERENCIA_CLIENTE", "'REF-' || o.k"},
        {"DATA_CONCLUSAO_EXPEDICAO", "NULL"},
        {"CODIGO_AGENTE", "NULL"}},
       with, "o", "T.ID_ORDEM_VENDA = " + Number(kTemplateOrder));
  // Ids advance by 500 per order, even for orders of 20 items, so the large order's items cannot
  // run into another's: order k = 1 has 1000500 to 1000519.
  const auto items = [&](const std::string& orderCounter, int count) {
    const std::string itemWith = "WITH RECURSIVE " + orderCounter + ", " + Counter("i", count);
    Copy(db, "DUVKA_VEN.ORDEM_VENDA_ITEM",
         {{"ID_ORDEM_VENDA_ITEM", "(" + first + " + o.k * " + Number(kItemsOfTheLargeOrder) + " + i.k)"},
          {"ID_ORDEM_VENDA", order},
          {"NOME", "T.NOME || ' ' || i.k"}},
         itemWith, "o, i", "T.ID_ORDEM_VENDA_ITEM = " + Number(kTemplateItem));
  };
  items(Counter("o", orders), kItemsPerOrder);
  // Here o is a single row, k = orders. The call before stops at orders - 1, so the large order
  // gets its 500 items only once.
  items("o(k) AS (SELECT " + Number(orders) + ")", kItemsOfTheLargeOrder);
  Copy(db, "DUVKA_VEN.INVOICE",
       {{"ID_INVOICE", invoice}, {"ID_ORDEM_VENDA", order}, {"NUMERO_INVOICE", "'GEN-' || " + invoice}}, with,
       "o, v", "T.ID_INVOICE = " + Number(kTemplateInvoice));
  Copy(db, "DUVKA_VEN.CONTAINER",
       {{"ID_CONTAINER", "(" + first + " + " + invoice + " * 2 + c.k)"},
        {"ID_INVOICE", invoice},
        {"NUMERO_CONTAINER", "'GEN' || (" + invoice + " * 2 + c.k)"}},
       with, "o, v, c", "T.ID_CONTAINER = " + Number(kTemplateContainer));
  // The head office produces every order (a direct export with contract is
  // saved only with a production company).
  Run(db, with + " INSERT INTO \"DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO\" (ID_ORDEM_VENDA_LINHA_PRODUCAO, "
              "ID_ORDEM_VENDA, CODIGO_EMPRESA) SELECT " + order + ", " + order + ", 1 FROM o");
  // Inserting explicit ids does not move the sequences. Each is set to the highest id plus one, so
  // that the next order or item saved does not collide with a generated row.
  for (const char* table : {"ORDEM_VENDA", "ORDEM_VENDA_ITEM", "INVOICE", "CONTAINER", "ORDEM_VENDA_LINHA_PRODUCAO"}) {
    const std::string name = std::string("DUVKA_VEN.") + table;
    const std::string key = "ID_" + std::string(table);
    Run(db, "UPDATE \"SYS.SEQUENCES\" SET NEXT_VALUE = (SELECT MAX(" + key + ") + 1 FROM \"" + name +
                "\") WHERE NAME = 'DUVKA_VEN.SQ_" + table + "'");
  }
  Run(db, "COMMIT");
}

void CopyOrderRow(sql::Connection& connection, std::int64_t order, std::int64_t copy) {
  // No counters are needed: the one-row subquery yields a single copy.
  Copy(connection.Handle(), "DUVKA_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", Number(copy)}}, "", "(SELECT 1)",
       "T.ID_ORDEM_VENDA = " + Number(order));
}

void AddPurchaseOrders(sql::Connection& connection, PurchaseOrders purchases) {
  sqlite3* db = connection.Handle();
  const int count = purchases.recent + purchases.older;
  // Without this return, Counter would still give k = 0 and add one order.
  if (count == 0) return;
  // Purchase orders k = 0..count: the recent ones first.
  const std::string with = "WITH RECURSIVE " + Counter("o", count);
  const std::string recent = Number(purchases.recent);
  // Recent orders cycle through 0 to 13 days back. Older ones go 50 to a day by integer division:
  // with 5,000 recent ones, k = 5,000 to 5,049 fall 60 days back and k = 5,050 begins day 61.
  const std::string daysBack = "(CASE WHEN o.k < " + recent + " THEN o.k % " + Number(kRecentPurchaseDays) + " ELSE " +
                               Number(kOlderPurchasesFrom) + " + (o.k - " + recent + ") / 50 END)";
  const std::string issued = "datetime('now', 'localtime', 'start of day', '-' || " + daysBack + " || ' days')";
  const std::string number = "(" + Number(kFirstGeneratedPurchaseOrder) + " + o.k)";
  // Taken from the issue date, so that the year agrees with it when the days back cross a new
  // year.
  const std::string year = "CAST(strftime('%Y', " + issued + ") AS INTEGER)";
  Run(db, "BEGIN IMMEDIATE");
  Copy(db, "DUVKA_MAT.ORDEM_COMPRA",
       {{"SEQUENCIAL_ORDEM_COMPRA", number},
        {"ANO_ORDEM_COMPRA", year},
        {"NUMERO_ORDEM_COMPRA", number},
        {"NUMERO_ORDEM", year + " || '/' || " + number},
        {"CODIGO_EMPRESA", "1"},
        {"DATA_EMISSAO", issued},
        {"DATA_CRIACAO", issued}},
       with, "o", "T.SEQUENCIAL_ORDEM_COMPRA = " + Number(kTemplatePurchaseOrder));
  // The key matches both template items, so each order gets two. The last digit of the template's
  // id keeps them apart: one ending in 1 becomes 1000031 for k = 3.
  Copy(db, "DUVKA_MAT.ITEM_COMPRA",
       {{"ID_ITEM_COMPRA", "(" + Number(kFirstGeneratedPurchaseOrder) + " + o.k * 10 + T.ID_ITEM_COMPRA % 10)"},
        {"ANO_ORDEM_COMPRA", year},
        {"NUMERO_ORDEM_COMPRA", number}},
       with, "o", "T.NUMERO_ORDEM_COMPRA = " + Number(kTemplatePurchaseOrder));
  Run(db, "UPDATE \"SYS.SEQUENCES\" SET NEXT_VALUE = (SELECT MAX(ID_ITEM_COMPRA) + 1 FROM \"DUVKA_MAT.ITEM_COMPRA\") "
          "WHERE NAME = 'DUVKA_MAT.SQ_ITEM_COMPRA'");
  Run(db, "COMMIT");
}

void RemoveOlderPurchaseOrders(sql::Connection& connection, PurchaseOrders purchases) {
  sqlite3* db = connection.Handle();
  // Relies on the recent orders having the lowest numbers, so `purchases` must be what
  // AddPurchaseOrders was given: with 5,000 recent ones, deletion starts at 1005000.
  const std::string older = "NUMERO_ORDEM_COMPRA >= " + Number(kFirstGeneratedPurchaseOrder + purchases.recent);
  Run(db, "BEGIN IMMEDIATE");
  Run(db, "DELETE FROM \"DUVKA_MAT.ITEM_COMPRA\" WHERE " + older);
  Run(db, "DELETE FROM \"DUVKA_MAT.ORDEM_COMPRA\" WHERE " + older);
  Run(db, "COMMIT");
}

void MakePlant(const fs::path& folder, int orders, PurchaseOrders purchases) {
  const fs::path marker = folder / "orders";
  if (Current(marker)) return;
  // Only a folder with the marker is deleted; any other folder with content is refused, so a
  // mistyped path loses nothing.
  if (fs::exists(marker))
    fs::remove_all(folder);
  else if (fs::exists(folder) && !fs::is_empty(folder))
    throw std::runtime_error("bench plant: " + folder.string() + " is not empty and holds no plant");
  const server::DemoFolder demo = server::PrepareDemoFolder(folder);
  {
    // The block closes the connection before the marker is written.
    const std::shared_ptr<sql::Database> database = sql::Database::Shared(demo.database);
    sql::Connection connection(*database);
    AddOrders(connection, orders);
    AddPurchaseOrders(connection, purchases);
  }
  // Written last, so a run that failed midway leaves no marker and its folder is refused next
  // time. Only the file's time is checked, not the count in it: asking for other counts in the
  // same folder returns the plant already there.
  std::ofstream(marker) << orders << '\n';
}

fs::path GeneratedPlant(int orders, PurchaseOrders purchases) {
  // The counts are part of the name because MakePlant does not compare them: 1,000 orders with
  // 5,000 and 100,000 purchases give plant-1000-purchases-5000-100000.
  std::string name = "plant-" + std::to_string(orders);
  if (purchases.recent + purchases.older > 0)
    name += "-purchases-" + std::to_string(purchases.recent) + "-" + std::to_string(purchases.older);
  const fs::path folder = fs::path(DUVKA_BENCH_PLANTS) / name;
  MakePlant(folder, orders, purchases);
  return folder;
}

}  // namespace duvka::bench
