// The screens' statements at a plant's scale: no statement the library
// sends reads a whole table once for each row of its outer query (every key
// it joins or filters on in a per-row subquery has an index).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "QueryList.h"
#include "ServerFixture.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/QueryPlan.h"
#include "platform/sql/Quoting.h"

namespace duvka {
namespace {

// The table that `scanned` (SQLite's name for a scan: the table's name or
// its alias, then the index it walks, if any) stands for in `translated`,
// where a table is written "SCHEMA.TABLE" [AS] ALIAS.
std::string ScannedTable(const std::string& translated, const std::string& scanned) {
  const std::string name = sql::Upper(scanned.substr(0, scanned.find(' ')));
  if (name.find('.') != std::string::npos) return name;
  const auto word = [&](std::size_t& at) {
    while (at < translated.size() && translated[at] == ' ') ++at;
    std::size_t start = at;
    while (at < translated.size() && (std::isalnum(static_cast<unsigned char>(translated[at])) || translated[at] == '_' || translated[at] == '"')) ++at;
    std::string w = sql::Upper(translated.substr(start, at - start));
    std::erase(w, '"');
    return w;
  };
  for (std::size_t open = translated.find('"'); open != std::string::npos; open = translated.find('"', open + 1)) {
    const std::size_t close = translated.find('"', open + 1);
    if (close == std::string::npos) break;
    const std::string table = translated.substr(open + 1, close - open - 1);
    std::size_t at = close + 1;
    std::string alias = word(at);
    if (alias == "AS") alias = word(at);
    if (table.find('.') != std::string::npos && alias == name) return table;
    open = close;
  }
  return name;
}

std::string ScansOncePerRow(sql::Connection& conn, const std::string& statement) {
  std::string found;
  const std::string translated = conn.Prepare(statement).Translated();
  for (const std::string& scanned : sql::ScansPerRow(sql::QueryPlan(conn, statement)))
    found += "  SCAN " + scanned + " (" + ScannedTable(translated, scanned) + ") once per row\n";
  return found;
}

TEST(QueryPlans, NoLibraryStatementScansATableOncePerRow) {
  auto conn = test::DemoServer::Instance().Connect();
  std::string failures;
  for (const std::string& statement : test::LibraryQueries()) {
    const std::string scans = ScansOncePerRow(*conn, statement);
    if (!scans.empty()) failures += statement.substr(0, 300) + "\n" + scans + "\n";
  }
  EXPECT_EQ(failures, "");
}

// The order list's own statement: its per-order counts of invoices and
// containers, its item names and its integration state are index searches.
TEST(QueryPlans, TheOrderListReadsEachOrdersChildrenThroughIndexes) {
  auto conn = test::DemoServer::Instance().Connect();
  const std::string statement = test::LibraryQuery({"qtd_invoice", "status_integracao", "descricao_produto"});
  std::string plan;
  for (const sql::PlanStep& step : sql::QueryPlan(*conn, statement)) plan += std::string(2 * step.depth, ' ') + step.detail + "\n";
  for (const char* index : {"IX_INVOICE_ORDEM_VENDA", "IX_CONTAINER_INVOICE", "IX_ORDEM_VENDA_ITEM_OV", "IX_INTEGRACAO_OSGT_CHAVE"})
    EXPECT_NE(plan.find(std::string("INDEX DUVKA_VEN.") + index), std::string::npos) << index << "\n" << plan;
  EXPECT_EQ(ScansOncePerRow(*conn, statement), "") << plan;
}

std::string PlanText(sql::Connection& conn, const std::string& statement) {
  std::string plan;
  for (const sql::PlanStep& step : sql::QueryPlan(conn, statement)) plan += std::string(2 * step.depth, ' ') + step.detail + "\n";
  return plan;
}

// What needs every row of the order list (Ctrl+End, a sort by a column)
// reads each order's product names and its invoices from indexes alone.
TEST(QueryPlans, TheOrderListNamesProductsAndCountsInvoicesFromIndexesAlone) {
  auto conn = test::DemoServer::Instance().Connect();
  const std::string plan = PlanText(*conn, test::LibraryQuery({"qtd_invoice", "status_integracao", "descricao_produto"}));
  for (const char* index : {"IX_ORDEM_VENDA_ITEM_OV", "IX_INVOICE_ORDEM_VENDA"})
    EXPECT_NE(plan.find(std::string("COVERING INDEX DUVKA_VEN.") + index), std::string::npos) << index << "\n" << plan;
}

// The purchase list of a period, of every company or of one, finds the
// period's purchase orders through their issue dates, and the list of an
// export order's purchase orders finds them through the order: a purchase
// order the list does not show is never read from the table.
TEST(QueryPlans, ThePurchaseListReadsTheOrdersItShowsAlone) {
  auto conn = test::DemoServer::Instance().Connect();
  const std::string statement = test::LibraryQuery({"V_ORDEM_COMPRA_DIRETA", "SELECIONADO"});
  const sql::Value from = sql::Value::Date(sql::DateFromParts(2026, 11, 1));
  const sql::Value to = sql::Value::Date(sql::DateFromParts(2026, 11, 30));
  const struct {
    std::int64_t company;
    const char* origin;
    sql::Value exportOrder;
    const char* firstStep;
  } lists[] = {
      {0, "C", sql::Value(), "SEARCH OC USING INDEX DUVKA_MAT.IX_ORDEM_COMPRA_EMISSAO (DATA_EMISSAO>? AND DATA_EMISSAO<?)"},
      {1, "C", sql::Value(), "SEARCH OC USING INDEX DUVKA_MAT.IX_ORDEM_COMPRA_EMISSAO (DATA_EMISSAO>? AND DATA_EMISSAO<?)"},
      {1, "O", sql::Value::Integer(7), "SEARCH OC USING INDEX DUVKA_MAT.IX_ORDEM_COMPRA_ORDEM_VENDA (ID_ORDEM_VENDA=?)"},
  };
  for (const auto& list : lists) {
    const sql::Binds binds{{"CODIGO_EMPRESA", sql::Value::Integer(list.company)},
                           {"DATA_INICIAL", from},
                           {"DATA_FINAL", to},
                           {"ORIGEM", sql::Value::Text(list.origin)},
                           {"ID_ORDEM_VENDA", list.exportOrder}};
    std::string plan;
    for (const sql::PlanStep& step : sql::QueryPlan(*conn, statement, binds)) plan += step.detail + "\n";
    EXPECT_EQ(plan.find(list.firstStep), 0u) << list.company << " " << list.origin << "\n" << plan;
  }
}

}  // namespace
}  // namespace duvka
